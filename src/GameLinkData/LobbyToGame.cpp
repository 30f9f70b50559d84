/*
 * Keeps a message and its type behind the flag bHaveMsg: storing raises the flag, showing lowers
 * it and passes both texts to the message box. DisposeUI runs the release hook, empties this state
 * and then hands over to the base class. The two data methods check for a main loop and write a
 * line, nothing more.
 */
#include "GameLinkData/LobbyToGame.h"

#include "runtime/kernel/Console.h"

namespace GameLinkData {

namespace {
const std::string kTag = " : LobbyToGame";
}

void LobbyToGame::SetLeaveGameMsgBox(std::string_view sMeg, std::string_view sMsgType) {
    sMsg = std::string(sMeg);
    sType = std::string(sMsgType);
    bHaveMsg = true;
    ezPushDebugMeg("Proc == SetLeaveGameMsgBox : " + sType + kTag);
}

void LobbyToGame::ShowLeaveGameMsg() {
    if (!bHaveMsg) return;
    // Lowered before the box is opened, so a further call made meanwhile shows nothing. The texts
    // themselves stay until the next message or DisposeUI.
    bHaveMsg = false;
    ezSetMegBoxStatus(true, sType, sMsg, 0);
}

void LobbyToGame::GetGameNeedSaveData() {
    // With no main loop the line goes straight to the console.
    if (!ezGetMainLoop()) {
        rt::trace("Proc == GetGameNeedSaveData Error : no root" + kTag);
        return;
    }
    ezPushDebugMeg("Proc == GetGameNeedSaveData" + kTag);
}

void LobbyToGame::UpdateGameStageVO() {
    if (!ezGetMainLoop()) {
        rt::trace("Proc == UpdateGameStageVO Error : no root" + kTag);
        return;
    }
    ezPushDebugMeg("Proc == UpdateGameStageVO" + kTag);
}

void LobbyToGame::ezDoInit() {
    ezPushDebugMeg("UI == ezDoInit" + kTag);
}

void LobbyToGame::ezDoRelease() {
    ezPushDebugMeg("UI == ezDoRelease" + kTag);
    ezPrintListenList("LobbyToGame");
}

void LobbyToGame::DisposeUI(std::string_view caller) {
    ezDoRelease();
    bHaveMsg = false;
    sMsg.clear();
    sType.clear();
    ezPushDebugMeg("UI == DisposeUI caller : " + std::string(caller) + kTag);
    // Comes last, so the release hook and the line above still run on a screen the base class has
    // not yet disposed.
    ezDisposeUI(caller);
}

void LobbyToGame::bindMembers(rt::ClassBinder<LobbyToGame>& b) {
    b.field("bHaveMsg", &LobbyToGame::bHaveMsg)
        .field("sMsg", &LobbyToGame::sMsg)
        .field("sType", &LobbyToGame::sType)
        .method("SetLeaveGameMsgBox", &LobbyToGame::SetLeaveGameMsgBox)
        .method("ShowLeaveGameMsg", &LobbyToGame::ShowLeaveGameMsg)
        .method("IsHaveLeaveGameMsg", &LobbyToGame::IsHaveLeaveGameMsg)
        .method("GetGameNeedSaveData", &LobbyToGame::GetGameNeedSaveData)
        .method("UpdateGameStageVO", &LobbyToGame::UpdateGameStageVO)
        .method("ezDoInit", &LobbyToGame::ezDoInit)
        .method("ezDoRelease", &LobbyToGame::ezDoRelease)
        .method("DisposeUI", &LobbyToGame::DisposeUI);
}

}  // namespace GameLinkData
