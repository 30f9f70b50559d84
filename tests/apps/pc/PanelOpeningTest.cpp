// A panel that fails while it opens closes again: a real panel of the real poker zone module,
// opened by the player's press with a reply its art cannot show. (Where the panel itself learns
// to show such a reply, it opens whole instead; either way it never sits shown and deaf.)
#include <string>
#include <vector>

#include "tests/apps/pc/HeldAtZoneList.h"

namespace {

using PanelOpening = HeldAtZoneList;

TEST_F(PanelOpening, AJackpotWinnerWithACardTheArtLacksLeavesTheZoneListToThePlayer) {
    // The winners' reply names a card the panel's art has no picture for.
    gateway->onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [](const rt::Json&) {
        const rt::Json players = rt::Json::array({{{"time", "2026-12-27 21:40:12"},
                                                   {"name", "Somchai"},
                                                   {"coin", 1250000},
                                                   {"level", "AS KS QS JS ZZ"}}});
        return testkit::One({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"},
                             {"rank_payload", rt::Json{{"players", players}}.dump()}});
    });
    auto zone = Zone();
    auto panel = zone->ViewAt("ZoneList_mc.JPRuleUI_mc");
    auto bonus = zone->ViewAt("ZoneList_mc.Bonus_mc");
    ASSERT_TRUE(panel && bonus);
    ASSERT_FALSE(panel->visible());
    ASSERT_TRUE(run->PressControl(*bonus));
    Steps(40);
    EXPECT_EQ(zone->g_sNowWorkName, "ZoneList");
    // The panel opens whole or not at all: it is never shown without taking its own touches.
    if (panel->visible()) {
        EXPECT_TRUE(panel->hasEventListener("click")) << "shown, it takes its touches";
        EXPECT_EQ(Logged("closed while opening"), 0u) << Tail();
    } else {
        EXPECT_EQ(Logged("UIStartAnime Error : "), 1u) << Tail();
        EXPECT_EQ(Logged("closed while opening"), 1u) << Tail();
        // The zone list itself takes the player's touches again, not only the lobby's bar.
        const rt::Rectangle box = bonus->getBounds(nullptr);
        const rt::DisplayObject* hit =
            stage->hitTarget(box.x + box.width / 2, box.y + box.height / 2);
        bool reached = false;
        for (; hit && !reached; hit = hit->parent()) reached = hit == bonus.get();
        EXPECT_TRUE(reached) << "a touch on the jackpot counter reaches it";
    }
    const testkit::Liveness live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
}

}  // namespace
