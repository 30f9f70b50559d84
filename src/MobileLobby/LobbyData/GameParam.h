// The hand-over flags and ids of the trip from the lobby through a zone to a table and back.
// Data only; the lobby, the zones and the tables read and write it by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

class GameParam : public rt::Object {
    RT_OBJECT(GameParam, rt::Object)

public:
    void PrintParam() const;

    // ---- flow flags ----------------------------------------------------------------------------
    bool bIsReenterTable = false;
    bool bMatchTableAgain = false;
    bool bBackToWaitTable = false;
    bool bBackToLobbyRate = false;
    bool bBackToLobbyStore = false;
    bool bNeedWaitZoneList = false;

    // ---- table hand-over -----------------------------------------------------------------------
    int64_t iGameID = -1;  // game server id of the granted table
    int64_t iTableID = -1;
    std::string sRoleSoundPath = "RoleSound/";
    std::string sGameSoundPath = "GameSound/";

    static void bindMembers(rt::ClassBinder<GameParam>& b);
};

}  // namespace MobileLobby::LobbyData
