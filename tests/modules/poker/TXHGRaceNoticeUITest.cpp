// The race-starting notice through its operations by name, on the manual clock and with real
// touches: the countdown of 10 s and of 0 s, the slide-in that arms the buttons, the fade-out,
// a second notice after one closed by itself, one without countdown during a countdown, and the
// table id its reports carry.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGRaceNoticeUI.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGRaceNoticeUI;

struct RaceNoticeTest : PanelFixture {
    std::shared_ptr<TXHGRaceNoticeUI> notice = Make<TXHGRaceNoticeUI>("TXHGRaceNoticeUI");

    void Open(int64_t iTime, rt::Json iTableID = 2001, const char* sMsg = "The race starts") {
        notice->callMethod("UIInit", {rt::Value(rt::Json{{"sMsg", sMsg}, {"iTime", iTime},
                                                          {"iTableID", std::move(iTableID)}}),
                                      Recorder()});
    }
    void Touch(const std::string& path) {
        auto obj = notice->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::string Time() { return Text(*notice, "Time_txt"); }
    bool Shown(const char* btn) { return notice->childAs<rt::SimpleButton>(btn)->visible(); }
    static rt::Json Id(const char* id) { return {{"sTableID", id}}; }
};

TEST_F(RaceNoticeTest, ATenSecondNoticeCountsDownAndClosesElevenSecondsAfterOpening) {
    EXPECT_EQ(notice->alpha(), 0);
    EXPECT_EQ(notice->y(), -notice->height()) << "waits above the layer";
    Open(10);
    EXPECT_EQ(Text(*notice, "Msg_txt"), "The race starts");
    EXPECT_EQ(Time(), "10");
    EXPECT_TRUE(Shown("Fun0_btn"));
    EXPECT_TRUE(Shown("Fun1_btn"));
    EXPECT_TRUE(Clip(*notice, "Anime_mc")->visible());
    EXPECT_TRUE(Clip(*notice, "Anime_mc")->isPlaying());
    loop.advance(300);
    EXPECT_EQ(notice->y(), 50);
    EXPECT_EQ(notice->alpha(), 1);
    std::vector<std::string> seen;
    for (int s = 1; s <= 10; ++s) {
        loop.advance(1000);
        seen.push_back(Time());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(notice->alpha(), 1) << "still open at 0";
    loop.advance(699);
    EXPECT_EQ(notice->alpha(), 1) << "still open just before 11 s";
    loop.advance(1);  // 11 s after opening
    EXPECT_EQ(Time(), "0");
    loop.advance(150);
    EXPECT_GT(notice->alpha(), 0);
    EXPECT_LT(notice->alpha(), 1) << "fading out";
    loop.advance(150);
    EXPECT_EQ(notice->alpha(), 0);
    EXPECT_EQ(notice->g_mTimerControl, nullptr) << "released";
    EXPECT_TRUE(notice->ezListenList()->empty());
    EXPECT_TRUE(TakeReports().empty()) << "closing by itself reports nothing";
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);

    // A second notice after that counts down and closes by itself the same way.
    Open(3, 2002);
    loop.advance(3000);
    EXPECT_EQ(Time(), "0");
    EXPECT_EQ(notice->alpha(), 1);
    loop.advance(1300);
    EXPECT_EQ(notice->alpha(), 0);
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);
    EXPECT_EQ(notice->g_sRaceTableID, "2002");
}

TEST_F(RaceNoticeTest, ANoticeWithoutCountdownWaitsForItsCloseButton) {
    Open(0);
    EXPECT_EQ(Time(), "");
    EXPECT_FALSE(Shown("Fun0_btn"));
    EXPECT_TRUE(Shown("Fun1_btn"));
    EXPECT_FALSE(Clip(*notice, "Anime_mc")->visible());
    loop.advance(60000);
    EXPECT_EQ(notice->alpha(), 1);
    Touch("Msg_txt");
    Touch("Anime_mc");
    EXPECT_TRUE(TakeReports().empty());
    Touch("Fun1_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, Id("0")}})) << "no notice with a countdown yet";
    loop.advance(300);
    EXPECT_EQ(notice->alpha(), 0);
}

TEST_F(RaceNoticeTest, ReportsCarryTheIdOfTheLastNoticeWithACountdown) {
    Open(30, 2001);
    loop.advance(300);
    Touch("Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, Id("2001")}}));
    Touch("Fun0_btn");
    EXPECT_TRUE(TakeReports().empty()) << "closing: the buttons are off";
    loop.advance(300);
    // One without a countdown keeps the earlier id; ids beyond 32 bits and texts come as text.
    Open(0, 99);
    loop.advance(300);
    Touch("Fun1_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, Id("2001")}}));
    loop.advance(300);
    Open(5, 5000000000LL);
    loop.advance(300);
    Touch("Fun1_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, Id("5000000000")}}));
    loop.advance(300);
    Open(5, "R-7");
    loop.advance(300);
    Touch("Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, Id("R-7")}}));
}

TEST_F(RaceNoticeTest, ButtonsWaitForTheSlideIn) {
    Open(20);
    loop.advance(300);
    Touch("Fun1_btn");
    TakeReports();
    loop.advance(300);  // closed
    Open(20);
    loop.advance(100);
    Touch("Fun0_btn");
    Touch("Fun1_btn");
    EXPECT_TRUE(TakeReports().empty()) << "during the slide-in";
    loop.advance(200);
    Touch("Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, Id("2001")}}));
    // A missing record does nothing.
    loop.advance(300);
    notice->callMethod("UIInit", {rt::Value(), Recorder()});
    EXPECT_EQ(notice->alpha(), 0);
}

TEST_F(RaceNoticeTest, ANoticeWithoutCountdownStopsTheOneRunning) {
    Open(10, 2001, "first");
    loop.advance(3000);
    ASSERT_EQ(Time(), "7");
    Open(0, 3003, "second");
    loop.advance(20000);
    EXPECT_EQ(Text(*notice, "Msg_txt"), "second");
    EXPECT_EQ(Time(), "") << "the older countdown writes no time";
    EXPECT_EQ(notice->alpha(), 1) << "nor closes it";
    // A notice with a countdown during one restarts it from its own time.
    Open(10, 2001);
    loop.advance(4000);
    Open(5, 2005, "third");
    loop.advance(1000);
    EXPECT_EQ(Time(), "4");
    loop.advance(5300);
    EXPECT_EQ(notice->alpha(), 0);
    EXPECT_TRUE(TakeReports().empty());
    // The module's kill stops a running countdown.
    Open(10);
    rt::killOwned(&owner);
    loop.advance(20000);
    EXPECT_EQ(Time(), "10");
}

}  // namespace
}  // namespace pokertest
