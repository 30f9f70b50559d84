#include "OrbAPI/OpeningGuard.h"

#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayObject.h"

namespace OrbAPI {

bool OpeningGuard::IsClosed(const rt::DisplayObject& ui) {
    return !ui.visible();
}

void OpeningGuard::AfterThrowingCall(rt::DisplayObject& ui, std::string_view sCall,
                                     const std::exception& error, const LineSink& line) {
    // A closed screen the failing call left closed was not opening: nothing to take back.
    if (!ui.visible()) return;
    CloseFailedOpening(ui, sCall, error, line);
}

void OpeningGuard::CloseFailedOpening(rt::DisplayObject& ui, std::string_view sCall,
                                      const std::exception& error, const LineSink& line) {
    rt::Tween::killTweensOf(&ui);
    ui.setVisible(false);
    if (line) {
        line("Proc == " + std::string(sCall) + " Error : " + error.what() +
             " : closed while opening");
    }
}

}  // namespace OrbAPI
