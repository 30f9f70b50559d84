// The registration that gives the lobby's profile, account-link and service screens the clips of
// their package symbol (the button number, sound and controller calls are in ScreenArt.h). It holds
// no state; the screens own their clips.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"
#include "runtime/package/ClassRegistry.h"

namespace lobby_screens {

// ---- screens made by class name ------------------------------------------------------------
// Registers `T` under `sName` so that ClassRegistry::create(sName), the way the lobby controller
// makes its screens, gives the class over the application package's symbol of the same name
// (its frames and named children); without such a symbol it gives the bare class.
std::shared_ptr<rt::Object> MakeOverPackage(std::string_view sName,
                                            const std::function<std::shared_ptr<rt::Object>()>& bare);
template <class T>
struct ScreenRegistration {
    explicit ScreenRegistration(std::string sName) {
        rt::ClassRegistry::add(
            sName, [sName] { return MakeOverPackage(sName, [] { return std::make_shared<T>(); }); },
            true);
    }
};

}  // namespace lobby_screens

namespace lobby_screens {

// Makes the profile card, the account link panel and the service menu (and their registrations)
// part of the program; a caller that makes them only by class name calls it once.
void LinkProfileScreens();

}  // namespace lobby_screens
