// The one message a table leaves for the lobby (or the login screen) to show after the table is
// gone. At most one waits; a later one replaces it. It draws nothing of its own: it shows the
// message through the shell's message box, which it reaches by name on its root object.
// Until the screen base class is in place it is an event dispatcher whose root the shell sets.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/EventDispatcher.h"

namespace GameLinkData {

class LobbyToGame : public rt::EventDispatcher {
    RT_OBJECT(LobbyToGame, rt::EventDispatcher)

public:
    // ---- fields ------------------------------------------------------------------------
    bool bHaveMsg = false;
    std::string sMsg;
    std::string sType;  // message-box type

    // ---- shell ---------------------------------------------------------------------------
    // The root object that offers bcSetMegBoxStatus and bcPushDebugMeg; it outlives this record.
    void SetRoot(rt::Object* root) { root_ = root; }

    // ---- messages ------------------------------------------------------------------------
    void SetLeaveGameMsgBox(std::string_view sMeg, std::string_view sMsgType);
    // Shows a waiting message once, with its type and one button, then forgets it.
    void ShowLeaveGameMsg();
    bool IsHaveLeaveGameMsg() const { return bHaveMsg; }
    // Where a game's data would be taken over; this system hands none.
    void GetGameNeedSaveData();
    void UpdateGameStageVO();

    // ---- screen hooks ----------------------------------------------------------------------
    void ezDoInit();
    void ezDoRelease();
    void DisposeUI(std::string_view caller);

    static void bindMembers(rt::ClassBinder<LobbyToGame>& b);

private:
    void PushDebug(const std::string& line);

    rt::Object* root_ = nullptr;
};

}  // namespace GameLinkData
