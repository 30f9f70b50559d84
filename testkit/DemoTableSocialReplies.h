// The demo world's poker table around its hand: the other players' gift to the table, an emote
// and a quick-chat phrase, the treasure raid's soldiers flying after the showdown, the player
// card asked for by a seat touch, the raid panel's weekly lists, and what a person does at the
// window: the gift shop and the gift he sends from it, his own emote and phrase. It wraps the
// table's rules installed before it, so the hand itself plays as before.
#pragma once

#include <string>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoTableSocialWorld {
    std::string sPhrase = "สวัสดีครับ";  // the first quick-chat phrase of the poker language file
    int32_t iMood = 3;
    int32_t iGiftType = 1;
    int32_t iGiftNo = 2;
    int32_t iRaiders = 5;  // soldiers flying into the chest after the showdown
};

// Installs the table's social rules over those already on `gateway` (after the table's own).
void ScriptDemoTableSocialReplies(TestGateway& gateway, const DemoTableWorld& table,
                                  const DemoTableSocialWorld& social = {});
// The raid's weekly soldier lists (this week's and last week's), as the packet `sProto`: the
// table's answer and the zone's in the lobby carry the same lists.
rt::Json DemoWeeklyPotBots(const std::string& sProto);

}  // namespace testkit
