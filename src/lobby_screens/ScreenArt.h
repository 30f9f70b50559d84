// What the lobby's own screens share: taking their artwork from the lobby screens' package, the
// number in a button's name, the pressed look of clip buttons, the panel fit, the button sound,
// calls by name on the lobby controller, the signed player query of the lobby's web pages, and
// the shell's full-stage web view. Screens stay free of each other; these helpers hold no state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Value.h"

namespace OrbAPI {
class EasyUI;
}
namespace bc {
class GCTParameter;
}

namespace rt {
class ApplicationDomain;
}

namespace lobby_screens {

// An instance of a package symbol from `domain`; null when the domain, the symbol or its building
// fails, so that a screen then stays bare instead of failing.
std::shared_ptr<rt::DisplayObject> PackageInstance(const std::shared_ptr<rt::ApplicationDomain>& domain,
                                                   std::string_view sSymbol);

// Moves the children of the package symbol `sArtSymbol` into `self`, so a screen made bare by
// class name carries the same named children as one placed from the package. False when the
// package (or the symbol) is not loaded: the screen then stays empty and every lookup is a miss.
bool TakeArt(rt::MovieClip& self, std::string_view sArtSymbol);

// The number between "Fun" and "_mc" (or "_btn") of a control's name; -1 when there is none.
int32_t FunNumber(std::string_view sName);
// "Fun" + the number + "_mc".
std::string FunName(int32_t iIndex);

// The pressed look of a clip button: the clip takes the pointer itself and shows frame 2 while
// pressed, frame 1 after a pointer-out; listeners go through the screen's listener book.
void SetPressLook(OrbAPI::EasyUI& ui, rt::MovieClip& mBtn, bool bOn);

// A sub-screen's panel moved by the screen fit: on a wide screen x takes iMobileModifyPosX, on a
// tall one y takes iMobileModifyPosY, each only when the fit set it (not -1).
void FitPanel(rt::DisplayObject& mPanel, const bc::GCTParameter& gct);

// The lobby sound of a button press, through the shell.
void PlayBtnSE(OrbAPI::EasyUI& ui);

// Calls an operation of the lobby controller by name. An absent controller or operation is a
// debug line of the screen; the result is null then.
rt::Value CallLobby(OrbAPI::EasyUI& ui, std::string_view sName, const rt::Args& aArgs = {});

// The player query of the lobby's web pages, signed with the web session key: "data=..." or
// empty when the shell cannot sign.
std::string SignedPlayerQuery(OrbAPI::EasyUI& ui);

// The shell's web view over the whole stage, opened on an address under a form name.
void ShowFullStageWebView(OrbAPI::EasyUI& ui, const std::string& sUrl, std::string_view sForm);

}  // namespace lobby_screens
