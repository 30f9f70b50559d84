// The demo world's answers for the race table's community: the zone's players for the table's
// players request, the rank boards for the rank panel's requests (the patch list's boards 34, 6
// and 7), and the invitation-code service on the demo web host. Other community lists go to the
// rule that answered them before. It only scripts the demo's peers; the panels are the client's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace testkit {

// The path of the invitation-code service on the operator's web host.
inline constexpr const char* kDemoInviteCodePath = "/mobile/cc/inviteByHstid.php";

struct DemoZonePlayer {
    std::string sNickname, sLevel, sGuild;
    int64_t iCoin = 0;
    int64_t iHstID = 0;
};

// The zone's players as the zone server lists them (not in level order).
std::vector<DemoZonePlayer> DemoRaceZonePlayers();
// The "reason" the invitation-code service gives for a code.
std::string DemoInviteCodeReason(const std::string& sCode);
// The invitation-code service's answer for the race table's code (the query's signed "hstID2").
// The lobby's social window asks the same service; testkit/DemoSocialReplies.cpp answers the
// lobby's code and hands every other code here.
Reply DemoRaceInviteCodeReply(const LoggedRequest& req);
// The code of a signed invitation-code query: its "hstID2", or empty.
std::string DemoInviteCodeOf(const LoggedRequest& req);

// Answers "PLAYERS" and "RANK" lists over the earlier rule for the name, and scripts the
// invitation-code service on web.web(); the profile service answers the zone players with their
// own names and coins (after InstallDemoLobbyProfile, whose answers it keeps for the others).
void ScriptDemoRaceCommunityReplies(TestGateway& gateway, DemoWeb& web);

}  // namespace testkit
