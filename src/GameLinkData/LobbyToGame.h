// The one message a table leaves for the lobby (or the login screen) to show after the table is
// gone. At most one waits; a later one replaces it. It draws nothing of its own: it is a screen so
// that, once the shell adds it to its display, it reaches the shell's message box like any screen.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace GameLinkData {

class LobbyToGame : public OrbAPI::EasyUI {
    RT_OBJECT(LobbyToGame, OrbAPI::EasyUI)

public:
    // ---- fields ------------------------------------------------------------------------
    bool bHaveMsg = false;
    std::string sMsg;
    std::string sType;  // message-box type

    // ---- messages ------------------------------------------------------------------------
    void SetLeaveGameMsgBox(std::string_view sMeg, std::string_view sMsgType);
    // Shows a waiting message once, with its type and one button, then forgets it.
    void ShowLeaveGameMsg();
    bool IsHaveLeaveGameMsg() const { return bHaveMsg; }
    // Where a game's data would be taken over; this system hands none.
    void GetGameNeedSaveData();
    void UpdateGameStageVO();

    // ---- screen hooks ----------------------------------------------------------------------
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view caller) override;

    static void bindMembers(rt::ClassBinder<LobbyToGame>& b);
};

}  // namespace GameLinkData
