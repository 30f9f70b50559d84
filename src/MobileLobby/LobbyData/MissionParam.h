// The newbie mission step and list of the logged-in player. Data only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

class MissionParam : public rt::Object {
    RT_OBJECT(MissionParam, rt::Object)

public:
    // Back to "nothing received", on every return to the login screen.
    void ClearData();
    void PrintParam(int32_t iNo = 0) const;

    // ---- fields --------------------------------------------------------------------------------
    int64_t iHstID = 0;
    int32_t iMissionStep = -1;  // -1: no step received yet
    rt::Json mMissionList = rt::Json::array();

    static void bindMembers(rt::ClassBinder<MissionParam>& b);
};

}  // namespace MobileLobby::LobbyData
