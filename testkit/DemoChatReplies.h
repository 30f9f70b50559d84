// What the demo world sends for the chat screens: over the lobby a friend invitation and a
// bulletin line (the coin transfer that follows is the bank peer's own offer); at the dice table
// the player put in a guild, the guild's history page for every page asked, and a guild mission
// announcement. Packets only: the demo's run sends them and reads the player's answers off the
// gateway.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Value.h"
#include "testkit/TestGateway.h"

namespace testkit {

inline constexpr int32_t kDemoGuildID = 7;
// The friend's coin transfer over the lobby: what he sends and what the player gets after the fee.
inline constexpr const char* kDemoCoinSender = "Somchai";
inline constexpr int64_t kDemoCoinSent = 20000;
inline constexpr int64_t kDemoCoinNet = 19000;

// The guild history page for every GCT2GWY_REQ_GUILD_LINE: the newest page (a date line and two
// players' lines) for index 0, then one older page that ends the history.
void ScriptDemoChatReplies(TestGateway& gateway);

rt::Json DemoFriendInvitation();
rt::Json DemoBulletin();
rt::Json DemoNewbieGuild();
rt::Json DemoGuildMission();

}  // namespace testkit
