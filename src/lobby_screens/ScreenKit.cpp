#include "lobby_screens/ScreenKit.h"

#include "lobby_screens/ScreenArt.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/package/ApplicationDomain.h"

namespace lobby_screens {

std::shared_ptr<rt::Object> MakeOverPackage(
    std::string_view sName, const std::function<std::shared_ptr<rt::Object>()>& bare) {
    // The package symbol is instanced through the registry again: the inner call makes the bare
    // class, which takes the symbol's timeline while it is constructed.
    thread_local bool building = false;
    if (!building) {
        building = true;
        auto made = PackageInstance(rt::ApplicationDomain::application(), sName);
        building = false;
        if (made) return made;
    }
    return bare();
}

}  // namespace lobby_screens
