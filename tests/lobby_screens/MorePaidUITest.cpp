// The more-deposit menu: what each button asks of the lobby controller.
#include "lobby_screens/MorePaidUI.h"

#include "tests/lobby_screens/ScreenShell.h"

namespace screentest {
namespace {

using lobby_screens::MorePaidUI;

// The menu goes on stage through the lobby clip, so a test can take it off again with
// `lobby->removeChild`.
struct MorePaidUITest : ScreenShell {
    std::shared_ptr<MorePaidUI> menu = Make<MorePaidUI>("MorePaidUI");
    MorePaidUITest() {
        stage->addChild(lobby);
        lobby->addChild(menu);
        // Drops whatever was recorded while the menu went on stage, so the first button starts
        // from an empty list.
        Take();
    }
};

TEST_F(MorePaidUITest, EachButtonAsksItsOperation) {
    // Row i belongs to the clip `Fun<i>_mc`. The click sound is left out here because the loop
    // checks and removes it first.
    const std::vector<std::string> expected[] = {
        {"Lobby.LeaveEnterMorePaidUI()"},
        {"Lobby.EnterMobileStore(Lobby)"},
        {"Lobby.EnterWebMoreDespoit(yoe_stored)"},
        {"Lobby.EnterWebMoreDespoit(orbcdkey_stored)"},
        {"Lobby.EnterWebMoreDespoit2()"},
        {},  // no offer wall behind it
        {"Lobby.EnterWebRefillRecords()"},
        {"Lobby.EnterWebCoinRecords()"},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        auto btn = menu->childAs<rt::MovieClip>("MorePaidFun_mc.Fun" + std::to_string(i) + "_mc");
        ASSERT_NE(btn, nullptr);
        // Frame 2 is set beforehand so that frame 1 after the click proves the click moved the
        // clip.
        btn->gotoAndStop(rt::Value(2));
        Click(*btn);
        auto made = Take(true);
        // `front()` and `erase` below need at least one entry.
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made.front(), "Main.PlayLobbySE(BtnSE,false)");
        made.erase(made.begin());
        EXPECT_EQ(made, expected[i]);
        EXPECT_EQ(btn->currentFrame(), 1);
    }
    // Button 0 answered in the loop, so silence now comes from the removal.
    lobby->removeChild(menu.get());
    Click(*menu->child("MorePaidFun_mc.Fun0_mc"));
    EXPECT_TRUE(Take(true).empty());
}

}  // namespace
}  // namespace screentest
