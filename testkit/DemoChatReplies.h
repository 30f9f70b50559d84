// What the demo world sends for the chat screens: over the lobby a friend invitation, a bulletin
// line and an incoming coin transfer; at the dice table the player put in a guild, the guild's
// history page for every page asked, and a guild mission announcement. Packets only: the demo's
// run sends them and reads the player's answers off the gateway.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Value.h"
#include "testkit/TestGateway.h"

namespace testkit {

inline constexpr int32_t kDemoGuildID = 7;
inline constexpr const char* kDemoCoinSeq = "DEMO-SEQ-1";

// The guild history page for every GCT2GWY_REQ_GUILD_LINE: the newest page (a date line and two
// players' lines) for index 0, then one older page that ends the history.
void ScriptDemoChatReplies(TestGateway& gateway);

rt::Json DemoFriendInvitation();
rt::Json DemoBulletin();
rt::Json DemoCoinOffer();
rt::Json DemoNewbieGuild();
rt::Json DemoGuildMission();

}  // namespace testkit
