#include "GameLinkData/LobbyToGame.h"

#include "runtime/kernel/Console.h"

namespace GameLinkData {

namespace {
const std::string kTag = " : LobbyToGame";
}

void LobbyToGame::PushDebug(const std::string& line) {
    if (root_ && root_->hasMethod("bcPushDebugMeg")) {
        root_->callMethod("bcPushDebugMeg", {line});
    } else {
        rt::trace(line);
    }
}

void LobbyToGame::SetLeaveGameMsgBox(std::string_view sMeg, std::string_view sMsgType) {
    sMsg = std::string(sMeg);
    sType = std::string(sMsgType);
    bHaveMsg = true;
    PushDebug("Proc == SetLeaveGameMsgBox : " + sType + kTag);
}

void LobbyToGame::ShowLeaveGameMsg() {
    if (!bHaveMsg) return;
    bHaveMsg = false;
    if (root_ && root_->hasMethod("bcSetMegBoxStatus")) {
        root_->callMethod("bcSetMegBoxStatus", {true, sType, sMsg, 0});
    } else {
        rt::trace("Proc == ezSetMegBoxStatus Error : " + sType + kTag);
    }
}

void LobbyToGame::GetGameNeedSaveData() {
    if (!root_) {
        rt::trace("Proc == GetGameNeedSaveData Error : no root" + kTag);
        return;
    }
    PushDebug("Proc == GetGameNeedSaveData" + kTag);
}

void LobbyToGame::UpdateGameStageVO() {
    if (!root_) {
        rt::trace("Proc == UpdateGameStageVO Error : no root" + kTag);
        return;
    }
    PushDebug("Proc == UpdateGameStageVO" + kTag);
}

void LobbyToGame::ezDoInit() {
    PushDebug("UI == ezDoInit" + kTag);
}

void LobbyToGame::ezDoRelease() {
    PushDebug("UI == ezDoRelease" + kTag);
    // What is still bound is in the core's listener book.
    if (root_ && root_->hasMethod("bcPrintListenList")) {
        root_->callMethod("bcPrintListenList", {"LobbyToGame"});
    }
}

void LobbyToGame::DisposeUI(std::string_view caller) {
    ezDoRelease();
    bHaveMsg = false;
    sMsg.clear();
    sType.clear();
    removeAllEventListeners();
    PushDebug("UI == DisposeUI caller : " + std::string(caller) + kTag);
    root_ = nullptr;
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
