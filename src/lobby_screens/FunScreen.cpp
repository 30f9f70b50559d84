/*
 * Routes the mouse events of a screen's function buttons to one virtual call. SetFunListen ties
 * the three handlers to a clip, each handler gets the clip back from the event's current target,
 * and onFunClick turns the clip's name into the number that DoFunAction receives. Lang and
 * CallLobby are helpers for the derived screens and keep no state here.
 */
#include "lobby_screens/FunScreen.h"

#include "lobby_screens/ScreenArt.h"
#include "runtime/display/DisplayEvents.h"

namespace lobby_screens {

namespace {

// The current target is the object the listener was added to. Null when that object is not a movie
// clip, which the handlers take as nothing to do.
rt::MovieClip* Target(rt::Event& e) {
    return dynamic_cast<rt::MovieClip*>(e.currentTarget());
}

}  // namespace

void FunScreen::SetFunListen(rt::MovieClip& mBtn, bool bAdd) {
    if (bAdd) {
        mBtn.setMouseChildren(false);
        mBtn.gotoAndStop(rt::Value(1));
    }
    ezSetUIMCListen(bAdd, mBtn, rt::MouseEvent::MOUSE_DOWN,
                    rt::Listener(this, &FunScreen::onFunDown), bAdd);
    ezSetUIMCListen(bAdd, mBtn, rt::MouseEvent::ROLL_OUT, rt::Listener(this, &FunScreen::onFunOut),
                    bAdd);
    ezSetUIMCListen(bAdd, mBtn, rt::MouseEvent::CLICK, rt::Listener(this, &FunScreen::onFunClick),
                    bAdd);
}

void FunScreen::DoFunAction(int32_t) {}

std::string FunScreen::Lang(std::string_view sKey) {
    const rt::Value lang = ezGetLanguageObj();
    if (!lang.isJson()) return std::string(sKey);
    const rt::Json j = lang.toJson();
    // end() stands both for a table that is not an object and for a missing key, so the one test
    // below covers the two; a value that is not a string gives the key back too.
    auto it = j.is_object() ? j.find(sKey) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string(sKey);
}

void FunScreen::CallLobby(std::string_view sName, const rt::Args& aArgs) {
    lobby_screens::CallLobby(*this, sName, aArgs);
}

void FunScreen::onFunDown(rt::Event& e) {
    if (auto* mc = Target(e)) mc->gotoAndStop(rt::Value(2));
}
void FunScreen::onFunOut(rt::Event& e) {
    if (auto* mc = Target(e)) mc->gotoAndStop(rt::Value(1));
}
void FunScreen::onFunClick(rt::Event& e) {
    auto* mc = Target(e);
    if (!mc) return;
    PlayBtnSE(*this);
    mc->gotoAndStop(rt::Value(1));
    DoFunAction(FunNumber(mc->name()));
}

}  // namespace lobby_screens
