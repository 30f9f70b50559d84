// The base of the lobby's profile card, account link panel and service menu: their function
// buttons (clips named "Fun<n>_mc" with an up frame 1 and a pressed frame 2), the language texts
// and the calls on the lobby controller by name. A press shows frame 2, leaving shows frame 1 and
// a click plays the button sound, shows frame 1 and runs the screen's action for that number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace lobby_screens {

class FunScreen : public OrbAPI::EasyUI {
    RT_OBJECT(FunScreen, OrbAPI::EasyUI)

protected:
    // Arms (touches off on its children, frame 1, listeners with the hand cursor) or disarms one
    // function button.
    void SetFunListen(rt::MovieClip& mBtn, bool bAdd);
    // The action of button `n`, run by a click.
    virtual void DoFunAction(int32_t n);
    // The language text of a key; the key itself when the table lacks it.
    std::string Lang(std::string_view sKey);
    // Calls the lobby controller; a debug line when it or the operation is absent.
    void CallLobby(std::string_view sName, const rt::Args& aArgs = {});

private:
    void onFunDown(rt::Event& e);
    void onFunOut(rt::Event& e);
    void onFunClick(rt::Event& e);
};

}  // namespace lobby_screens
