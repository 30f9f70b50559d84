/*
 * Joins the player record and the device settings into an unsigned query string, stamped with the
 * event loop's timer at the moment of the call.
 */
#include "MobileLobby/LobbyData/PlayerQuery.h"

#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "runtime/kernel/EventLoop.h"

namespace MobileLobby::LobbyData {

std::string PlayerQueryInfo(const PlayerParam& player, const OrbParam& orb) {
    const std::string now = std::to_string(rt::EventLoop::current().getTimer());
    std::string info = "hstID1=" + std::to_string(player.iHstID);
    // One identity field carries a value and the other is -1: a Facebook login sends its uid with
    // avatar_id=-1, any other route sends fb_uid=-1 with the avatar code.
    if (player.sLoginFrom == "LOGIN_FROM_FACEBOOK") {
        info += "&fb_uid=" + player.sFBUid + "&lang=" + orb.sDevLang +
                "&avatar_id=-1&gameType=" + orb.sGameTypeWeb + "&timeStamp=" + now;
    } else {
        info += "&fb_uid=-1&avatar_id=" + player.sAvatarID + "&lang=" + orb.sDevLang +
                "&gameType=" + orb.sGameTypeWeb + "&timeStamp=" + now;
    }
    return info;
}

}  // namespace MobileLobby::LobbyData
