// The store screen over its clip package on the real root: rows and their marks, taps and drags,
// the ticker's cycle, the offer buttons, the list buttons and the pay pad's banner. The lobby is a
// recorder at the edge.
#include "lobby_screens/StoreUI.h"

#include <gtest/gtest.h>

#include "BasicClient/Parameters/GCTParameter.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "tests/app/ShellFixture.h"

namespace {

using lobby_screens::StoreUI;

// Runs the store screen on the real root, with a plain sprite standing in as the lobby. SetUp
// loads the clip package, sets the stage size, creates the screen and connects two logs: calls
// takes what the screen asks of the lobby, and picks takes what it reports to the selection
// function. Tests feed rows through SetStoreSelectData or open an offer panel, then act by a
// direct Click or by mouse events on the stage. Time moves only by loop.advance, so the ticker and
// drag checks can name exact moments.
class StoreUITest : public ShellFixture {
protected:
    void SetUp() override {
        // A static initialiser runs once per process, so the package is added a single time
        // although SetUp runs before each test. It has to come before the class registry is asked
        // for StoreUI.
        static const bool loaded = [] {
            rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
                std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_store.json"));
            return true;
        }();
        (void)loaded;
        StartRoot();
        auto& gct = *root->bc_g_mGCTParam;
        gct.iMobileStageW = 480;
        gct.iMobileStageH = 320;
        gct.iMobileResizeW = 480;
        gct.iMobileResizeH = 320;
        lobbyRec = std::make_shared<rt::Sprite>();
        // Each lambda copies the pointer n, which stays valid after the loop because it points at
        // a string literal.
        for (const char* n : {"LeaveMobileStore", "EnterWebRefillRecords", "EnterWebCoinRecords",
                              "LeaveMobileStoreBanner"})
            lobbyRec->setDynamicMethod(n, [this, n](const rt::Args& a) {
                // Logs the bare name for a call without arguments, otherwise the name with its
                // first argument, as in "LeaveMobileStore(Lobby)".
                calls.push_back(std::string(n) + (a.empty() ? "" : "(" + a[0].toString() + ")"));
                return rt::Value();
            });
        root->g_mLobbyUI_mc = lobbyRec;
        screen = std::dynamic_pointer_cast<StoreUI>(rt::ClassRegistry::create("StoreUI"));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use screen
        // without checking it again.
        ASSERT_TRUE(screen);
        root->addChild(screen);
        // The second number tells the sources apart: a tap on list row 1 arrives as {1, 0}, and an
        // offer panel's buttons arrive as {0, 1} and {1, 1}.
        screen->SetStoreSelectProc("Lobby", [this](int32_t i, int32_t m) { picks.push_back({i, m}); });
    }
    // isHot and coinPic are taken as JSON values so that a case can send either a number or a
    // string, as records with 3 and "3" do.
    static rt::Json Row(const std::string& price, rt::Json isHot, rt::Json coinPic, const std::string& bonus = "") {
        return {{"id", "101"}, {"name", "Coins"}, {"price", price}, {"detailMsg", "d"},
                {"bonusPct", bonus}, {"coinPic", coinPic}, {"isHot", isHot}};
    }
    // An empty part gives the row itself, otherwise the clip at that dotted path inside it. A row
    // number out of range throws and fails the test.
    std::shared_ptr<rt::MovieClip> RowClip(int32_t i, const std::string& part = "") const {
        auto row = screen->Rows().at(i);
        return part.empty() ? row : row->childAs<rt::MovieClip>(part);
    }
    // Sends CLICK straight to the object, with no hit test on the stage. It shows whether a
    // listener answers, even on a hidden clip, but not whether a finger could reach it.
    void Click(const std::shared_ptr<rt::DisplayObject>& o) {
        // A null object ends only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(o);
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        o->dispatchEvent(e);
    }
    double TickerAlpha() const { return screen->childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt")->alpha(); }

    std::shared_ptr<rt::Sprite> lobbyRec;
    std::shared_ptr<StoreUI> screen;
    std::vector<std::string> calls;
    std::vector<std::pair<int32_t, int32_t>> picks;
};

TEST_F(StoreUITest, RowsShowPriceMarksCoinsAndBonusAsTheRecordSays) {
    struct Case {
        rt::Json rec;
        const char* price;
        int32_t rowMark, priceMark, coins;
        bool bonus;
    };
    // "35.00" is shown as "35" while "179.50" keeps its decimals. A mark of 3 lands on the row
    // (frame 4), 5 and 7 land on the price (frames 2 and 4), and 0 and 8 leave both on frame 1.
    // The coin picture takes 2, "3" and 4 as frames, while "12" and 99 fall back to 1. An empty
    // bonus hides the Special clip.
    const Case cases[] = {
        {Row("35.00", 0, 2, "10%"), "35", 1, 1, 2, true},
        {Row("35", 3, "12"), "35", 4, 1, 1, false},
        {Row("0.99", 5, 99), "0.99", 1, 2, 1, false},
        {Row("179.50", 7, "3", "5%"), "179.50", 1, 4, 3, true},
        {Row("", 8, 4), "", 1, 1, 4, false},
    };
    rt::Json recs = rt::Json::array();
    for (const Case& c : cases) recs.push_back(c.rec);
    screen->SetStoreSelectData(true, recs, {"t"});
    // Must hold before the loop, which looks up a row for each case.
    ASSERT_EQ(screen->Rows().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        const int32_t n = static_cast<int32_t>(i);
        EXPECT_EQ(RowClip(n)->name(), "ProductItem_" + std::to_string(i));
        EXPECT_EQ(RowClip(n)->childAs<rt::TextField>("price_mc.price_txt")->text(), c.price);
        EXPECT_EQ(RowClip(n, "Hot_mc")->currentFrame(), c.rowMark);
        EXPECT_EQ(RowClip(n, "price_mc.Hot_mc")->currentFrame(), c.priceMark);
        EXPECT_EQ(RowClip(n, "CoinPic_mc")->currentFrame(), c.coins);
        EXPECT_EQ(RowClip(n, "Special")->visible(), c.bonus);
    }
    // Stacked with an overlap of 8.
    EXPECT_DOUBLE_EQ(RowClip(1)->y() - RowClip(0)->y(), RowClip(0)->height() - 8);
    // Every list is made of new rows.
    auto first = RowClip(0);
    screen->SetStoreSelectData(true, rt::Json::array({Row("1", 0, 1)}), {"t"});
    // first still owns the old row, so its address cannot be reused by a new one and the
    // comparison proves a different object.
    EXPECT_NE(RowClip(0), first);
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(StoreUITest, ATapPicksItsRowAndATapThatEndsADragPicksNone) {
    rt::Json recs = rt::Json::array();
    for (int i = 0; i < 8; ++i) recs.push_back(Row("35", 0, 1));
    screen->SetStoreSelectData(true, recs, {"t"});
    loop.advance(50);
    // Row 1's middle on the stage (the list area is scaled to the stage).
    const rt::Point at = RowClip(1)->localToGlobal({200, 25});
    // Press and release at one point count as a tap, reported with the row's index and 0 for the
    // list.
    stage.mouseDown(at.x, at.y);
    stage.mouseUp(at.x, at.y);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], std::make_pair(1, 0));
    stage.mouseDown(at.x, at.y);
    // Eight steps of 10 upwards, 16 ms apart, carry the pointer 80 away in 128 ms. The release
    // comes at the last of these points, so the drag alone decides that no row is picked.
    for (int i = 1; i <= 8; ++i) {
        loop.advance(16);
        stage.mouseMove(at.x, at.y - 10 * i);
    }
    stage.mouseUp(at.x, at.y - 80);
    // Three seconds let the list come to rest before the next press, which must count as a new
    // tap.
    loop.advance(3000);
    EXPECT_EQ(picks.size(), 1u) << "the drag's release picked a row";
    stage.mouseDown(at.x, at.y);
    stage.mouseUp(at.x, at.y);
    // Only the number of picks is compared, because the drag may have brought another row under
    // the same point.
    EXPECT_EQ(picks.size(), 2u) << "rows listen again after the drag";
}

TEST_F(StoreUITest, OneTickerTextFadesInAndOutEvery5Point6Seconds) {
    screen->SetStoreSelectData(true, rt::Json::array({Row("1", 0, 1)}), {"Only"});
    EXPECT_DOUBLE_EQ(TickerAlpha(), 0);
    loop.advance(300);
    EXPECT_DOUBLE_EQ(TickerAlpha(), 1);
    // The hold runs from 300 ms to 5300 ms, so this lands on the last moment of full alpha, just
    // before the fade-out.
    loop.advance(5000);
    EXPECT_DOUBLE_EQ(TickerAlpha(), 1) << "held 5 s";
    // At 5600 ms the fade-out ends and the next cycle starts: 300 in, 5000 held, 300 out. Alpha is
    // 0 at this moment and rises again straight after.
    loop.advance(300);
    EXPECT_DOUBLE_EQ(TickerAlpha(), 0);
    loop.advance(300);
    EXPECT_DOUBLE_EQ(TickerAlpha(), 1) << "the next cycle, 5.6 s after the first";
    // With a single text the ticker comes round to the same one.
    EXPECT_EQ(screen->childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt")->text(), "Only");
    screen->SetStoreSelectData(false);
    loop.advance(6000);
    EXPECT_DOUBLE_EQ(TickerAlpha(), 1) << "stopped";
}

TEST_F(StoreUITest, TheOfferButtonsReportBuyAndCancelWhateverTheFrame) {
    using Setter = void (StoreUI::*)(bool);
    // The three setters share one signature, so the loop can call them through member pointers.
    // Each opens the same SuperDiscount_mc clip on a frame of its own.
    const std::pair<Setter, int32_t> panels[] = {{&StoreUI::SetSuperDiscountStatus, 1},
                                                 {&StoreUI::SetVIPSuperDiscountStatus, 2},
                                                 {&StoreUI::SetNewbieDiscountStatus, 5}};
    for (const auto& [set, frame] : panels) {
        // Emptied for each panel so that the exact list and the count of 2 below refer to this
        // panel alone.
        picks.clear();
        ((*screen).*set)(true);
        EXPECT_TRUE(screen->childAs<rt::DisplayObject>("SuperDiscount_mc")->visible());
        EXPECT_EQ(screen->childAs<rt::MovieClip>("SuperDiscount_mc.PrizeFun_mc")->currentFrame(), frame);
        Click(screen->childAs<rt::MovieClip>("SuperDiscount_mc.PrizeFun_mc.Fun0_mc"));
        Click(screen->childAs<rt::MovieClip>("SuperDiscount_mc.PrizeFun_mc.Fun1_mc"));
        EXPECT_EQ(picks, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}})) << frame;
        ((*screen).*set)(false);
        // Click reaches the button even though the panel is hidden, so the unchanged count comes
        // from the button no longer answering and not from its being out of sight.
        Click(screen->childAs<rt::MovieClip>("SuperDiscount_mc.PrizeFun_mc.Fun0_mc"));
        EXPECT_EQ(picks.size(), 2u) << "a hidden panel's buttons do not listen";
    }
}

TEST_F(StoreUITest, TheListButtonsAndTheBannerCallTheLobby) {
    // No list has been set here, so these buttons answer without any product rows.
    Click(screen->childAs<rt::MovieClip>("Items_mc.Fun0_mc"));
    Click(screen->childAs<rt::MovieClip>("Items_mc.Fun1_mc"));
    Click(screen->childAs<rt::MovieClip>("Items_mc.Fun2_mc"));
    auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ClassRegistry::create("StoreBannerUI"));
    ASSERT_TRUE(banner);
    root->addChild(banner);
    Click(banner->childAs<rt::MovieClip>("ItemBanner_mc"));
    // The whole log is compared, so order and number matter too. Only the first call carries an
    // argument, the "Lobby" given to SetStoreSelectProc in SetUp.
    EXPECT_EQ(calls, (std::vector<std::string>{"LeaveMobileStore(Lobby)", "EnterWebRefillRecords",
                                               "EnterWebCoinRecords", "LeaveMobileStoreBanner"}));
    // Released, the screen forgets the selection function.
    root->removeChild(screen.get());
    // The test's own pointer keeps the screen alive after its removal, so it can still be called.
    // An offer button would otherwise report {0, 1} here.
    screen->SetSuperDiscountStatus(true);
    Click(screen->childAs<rt::MovieClip>("SuperDiscount_mc.PrizeFun_mc.Fun0_mc"));
    EXPECT_TRUE(picks.empty());
}

}  // namespace
