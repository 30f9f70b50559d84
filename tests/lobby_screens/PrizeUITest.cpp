// The prize popup: how its lines build up, its zoom-in on the manual clock and its button.
#include "lobby_screens/PrizeUI.h"

#include "tests/lobby_screens/ScreenShell.h"

namespace screentest {
namespace {

using lobby_screens::PrizeUI;

struct PrizeUITest : ScreenShell {
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<PrizeUI> popup = Make<PrizeUI>("PrizeUI");

    // The popup is made but not added, so a test can fill it off stage and choose when it is first
    // shown on `layer`.
    PrizeUITest() {
        stage->addChild(lobby);
        lobby->addChild(layer);
    }
    std::string Msg() { return Text(*popup, "PrizeFun_mc.Msg_txt"); }
    std::string Tip() { return Text(*popup, "PrizeFun_mc.Tip_txt"); }
    rt::MovieClip& Panel() { return *popup->childAs<rt::MovieClip>("PrizeFun_mc"); }
    rt::MovieClip& Btn() { return *popup->childAs<rt::MovieClip>("PrizeFun_mc.Fun0_mc"); }
};

TEST_F(PrizeUITest, LinesBuildUpUntilTheButtonClearsThem) {
    // The rows run in order on one popup, so each result rests on the rows before it. Row 2 passes
    // no prize and keeps "A", giving "AC" with no break. Row 3 shows only "D", yet row 4, with
    // both texts empty, gives "DC": the coin text from row 2 was still held. An empty tip leaves
    // the shown one alone, and so does mode 2, even with "V".
    const struct {
        int mode;
        const char* prize;
        const char* coin;
        const char* tip;
        const char* msg;
        const char* shownTip;
    } steps[] = {
        {0, "A", "B", "T", "A\rB", "T"},  // the field keeps line breaks as "\r"
        {0, "", "C", "T", "AC", "T"},
        {1, "D", "", "", "D", "T"},
        {0, "", "", "U", "DC", "U"},
        {1, "", "X", "", "", "U"},
        {2, "E", "F", "V", "", "U"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.prize) + "/" + s.coin);
        popup->SetMsgData(s.mode, s.prize, s.coin, s.tip);
        EXPECT_EQ(Msg(), s.msg);
        EXPECT_EQ(Tip(), s.shownTip);
    }
}

TEST_F(PrizeUITest, ZoomInShowsThePanelAndArmsTheButtonAtItsEnd) {
    // This offset is the x at which the panel must rest once the zoom-in is over.
    gct->iMobileModifyPosX = 30;
    popup->SetMsgData(0, "A", "B", "T");
    layer->addChild(popup);
    EXPECT_FALSE(Panel().visible());
    // `Click` dispatches straight to the button, so a hidden panel does not block it; the silence
    // shows that the button is not armed yet.
    Click(Btn());
    EXPECT_TRUE(Take(true).empty());

    popup->StartAnime();
    EXPECT_TRUE(popup->g_bIsRunAnime);
    EXPECT_EQ(Panel().scaleX(), 0.2);
    popup->StartAnime();  // a second start while running only logs
    // The panel stays hidden for the first 1000 ms: still unseen at 999, shown at 1000. The
    // zoom-in is then over by 1400.
    loop.advance(999);
    EXPECT_FALSE(Panel().visible());
    loop.advance(1);
    EXPECT_TRUE(Panel().visible());
    Click(Btn());
    EXPECT_TRUE(Take(true).empty());  // not before the zoom-in ends
    loop.advance(400);
    EXPECT_EQ(Panel().scaleX(), 1);
    EXPECT_EQ(Panel().x(), 30);

    // The order matters here: the sound first, then leaving the popup, then the public note.
    Click(Btn());
    EXPECT_EQ(Take(true), (std::vector<std::string>{"Main.PlayLobbySE(BtnSE,false)",
                                                    "Lobby.LeavePrizeUI()",
                                                    "Lobby.ShowPublicNote()"}));
    EXPECT_TRUE(popup->g_sPrize.empty());
    EXPECT_TRUE(popup->g_sMachiCoin.empty());

    // The next showing starts hidden and waits for its own zoom-in again.
    layer->removeChild(popup.get());
    // Removal resets the running flag even though the popup object itself lives on and is added
    // again.
    EXPECT_FALSE(popup->g_bIsRunAnime);
    layer->addChild(popup);
    EXPECT_FALSE(Panel().visible());
    Click(Btn());
    EXPECT_TRUE(Take(true).empty());
}

TEST_F(PrizeUITest, RemovalDuringTheZoomInStopsIt) {
    layer->addChild(popup);
    popup->StartAnime();
    // 500 ms falls inside the hidden wait. The further 1000 ms after removal reaches 1500, past
    // the moments when the panel would appear and finish growing, so a timer still running would
    // show up in the checks.
    loop.advance(500);
    layer->removeChild(popup.get());
    loop.advance(1000);
    EXPECT_FALSE(Panel().visible());
    EXPECT_EQ(Panel().scaleX(), 0.2);
}

}  // namespace
}  // namespace screentest
