#include "lobby_screens/ScreenKit.h"

#include <exception>

#include "runtime/display/DisplayObject.h"
#include "runtime/package/ApplicationDomain.h"

namespace lobby_screens {

std::shared_ptr<rt::Object> MakeOverPackage(
    std::string_view sName, const std::function<std::shared_ptr<rt::Object>()>& bare) {
    // The package symbol is instanced through the registry again: the inner call makes the bare
    // class, which takes the symbol's timeline while it is constructed.
    thread_local bool building = false;
    if (!building) {
        auto domain = rt::ApplicationDomain::application();
        if (domain && domain->hasDefinition(sName)) {
            building = true;
            try {
                auto made = domain->instance(sName);
                building = false;
                if (made) return made;
            } catch (const std::exception&) {
                building = false;  // a broken symbol leaves the screen without its clips
            }
        }
    }
    return bare();
}

int32_t ButtonNumber(std::string_view sName) {
    if (sName.rfind("Fun", 0) != 0) return -1;
    const size_t end = sName.find("_mc");
    if (end == std::string_view::npos || end <= 3 || end - 3 > 4) return -1;
    int32_t n = 0;
    for (char c : sName.substr(3, end - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

void PlayButtonSound(const std::shared_ptr<rt::DisplayObject>& mShell) {
    if (mShell && mShell->hasMethod("PlayLobbySE"))
        mShell->callMethod("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
}

}  // namespace lobby_screens
