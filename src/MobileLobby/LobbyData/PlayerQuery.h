// The player fields every lobby web page and reward request is opened with, before signing: the
// history id, the Facebook uid or avatar code (whichever the login route uses), the device language,
// the web game type and a time stamp that keeps each request fresh.
#pragma once

#include <string>

class OrbParam;

namespace MobileLobby::LobbyData {

class PlayerParam;

std::string PlayerQueryInfo(const PlayerParam& player, const OrbParam& orb);

}  // namespace MobileLobby::LobbyData
