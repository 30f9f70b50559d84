#include "MobileLobby/LobbyData/MissionParam.h"

#include "runtime/kernel/Console.h"

namespace MobileLobby::LobbyData {

void MissionParam::ClearData() {
    iMissionStep = -1;
    mMissionList = rt::Json::array();
}

void MissionParam::PrintParam(int32_t iNo) const {
    rt::trace("Proc == iMissionStep=" + std::to_string(iMissionStep) + " missions=" +
              std::to_string(mMissionList.size()) + " : MissionParam " + std::to_string(iNo));
}

void MissionParam::bindMembers(rt::ClassBinder<MissionParam>& b) {
    b.field("iHstID", &MissionParam::iHstID)
        .field("iMissionStep", &MissionParam::iMissionStep)
        .field("mMissionList", &MissionParam::mMissionList);
    b.method("ClearData", &MissionParam::ClearData)
        .method("PrintParam", &MissionParam::PrintParam, {0});
}

}  // namespace MobileLobby::LobbyData
