#include "MobileLobby/LobbyData/GameParam.h"

#include "runtime/kernel/Console.h"

namespace MobileLobby::LobbyData {

void GameParam::PrintParam() const {
    auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    rt::trace("Proc == bIsReenterTable=" + flag(bIsReenterTable) + " bMatchTableAgain=" +
              flag(bMatchTableAgain) + " bNeedWaitZoneList=" + flag(bNeedWaitZoneList) +
              " iGameID=" + std::to_string(iGameID) + " iTableID=" + std::to_string(iTableID) +
              " : GameParam");
}

void GameParam::bindMembers(rt::ClassBinder<GameParam>& b) {
    b.field("bIsReenterTable", &GameParam::bIsReenterTable)
        .field("bMatchTableAgain", &GameParam::bMatchTableAgain)
        .field("bBackToWaitTable", &GameParam::bBackToWaitTable)
        .field("bBackToLobbyRate", &GameParam::bBackToLobbyRate)
        .field("bBackToLobbyStore", &GameParam::bBackToLobbyStore)
        .field("bNeedWaitZoneList", &GameParam::bNeedWaitZoneList)
        .field("iGameID", &GameParam::iGameID)
        .field("iTableID", &GameParam::iTableID)
        .field("sRoleSoundPath", &GameParam::sRoleSoundPath)
        .field("sGameSoundPath", &GameParam::sGameSoundPath);
    b.method("PrintParam", &GameParam::PrintParam);
}

}  // namespace MobileLobby::LobbyData
