// The tournament's re-buy offer through its operations by name, with real touches, inside a
// stand-in table that holds the top-right bar's tournament clock and the table record: the
// seconds left from 700 s and past 720 s, a player who is out, the button layouts, the box, the
// backdrop and the buttons, and the countdown that outlives a close.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGRaceBuyUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGRaceBuyUI;

struct RaceBuyTest : PanelFixture {
    std::shared_ptr<modules::poker::TXHParam> param = std::make_shared<modules::poker::TXHParam>();
    std::shared_ptr<rt::MovieClip> table = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> clockBar = std::make_shared<rt::MovieClip>();
    std::shared_ptr<TXHGRaceBuyUI> offer = Make<TXHGRaceBuyUI>("TXHGRaceBuyUI");

    RaceBuyTest() {
        table->setDynamicProperty("g_mTXHParam", rt::Value(std::static_pointer_cast<rt::Object>(param)));
        clockBar->setName("UpRightUI_mc");
        table->addChild(clockBar);
        auto bar = std::make_shared<rt::MovieClip>();
        bar->setName("DownUI_mc");
        table->addChild(bar);
        offer->setName("RaceBuy_mc");
        offer->setX(115);
        offer->setY(60);
        bar->addChild(offer);
        shell->addChild(table);
    }
    ~RaceBuyTest() override { offer->DisposeUI(" UI : Test"); }
    void Open(int64_t raceTime, const std::string& msg = "Buy back in, &p4 s left (&p4)", int64_t layout = 1) {
        clockBar->setDynamicProperty("g_iRaceTime", rt::Value(raceTime));
        offer->callMethod("SetUIStatus", {rt::Value(true), rt::Value(msg), rt::Value(layout), Recorder(),
                                          rt::Value(false)});
    }
    std::string Msg() { return Text(*offer, "Msg_txt"); }
    void Touch(const std::string& path) {
        auto obj = offer->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    size_t Timers() { return rt::countOwned(&owner).timers; }
};

TEST_F(RaceBuyTest, TheSecondsLeftCountDownToZero) {
    struct Case {
        int64_t raceTime;
        bool bOut;
        const char* first;  // the text at opening
        const char* later;  // one second later
        bool bCounts;
    };
    for (const Case c : {Case{700, false, "Buy back in, 20 s left (20)", "Buy back in, 19 s left (19)", true},
                         Case{700, true, "Buy back in, &p4 s left (&p4)", "Buy back in, 19 s left (19)", true},
                         Case{720, false, "Buy back in, 0 s left (0)", "Buy back in, 0 s left (0)", true},
                         Case{725, false, "Buy back in, 0 s left (0)", "Buy back in, 0 s left (0)", false}}) {
        SCOPED_TRACE(c.raceTime);
        param->bIsBeenOut = c.bOut;
        Open(c.raceTime);
        EXPECT_EQ(Msg(), c.first);
        EXPECT_EQ(Timers() > 0, c.bCounts);
        loop.advance(1000);
        EXPECT_EQ(Msg(), c.later);
        loop.advance(60000);
        EXPECT_EQ(Timers(), 0u) << "the countdown ends";
        EXPECT_EQ(Msg(), "Buy back in, 0 s left (0)");
        offer->callMethod("SetUIStatus", {rt::Value(false)});
    }
    // From 700 s it shows every second down to 0 and stays there.
    param->bIsBeenOut = false;
    Open(700, "&p4");
    std::vector<std::string> seen;
    for (int s = 0; s < 22; ++s) {
        loop.advance(1000);
        seen.push_back(Msg());
    }
    std::vector<std::string> expect;
    for (int t = 19; t >= 0; --t) expect.push_back(std::to_string(t));
    expect.push_back("0");
    expect.push_back("0");
    EXPECT_EQ(seen, expect);
    EXPECT_EQ(Timers(), 0u);
}

TEST_F(RaceBuyTest, TheControllersMarkupShowsAsFormattedText) {
    Open(710, "<font color=\"#ffcc00\">Re-buy</font> 1,000 &amp; &p4 s");
    EXPECT_EQ(Msg(), "Re-buy 1,000 & 10 s");
    loop.advance(1000);
    EXPECT_EQ(Msg(), "Re-buy 1,000 & 9 s");
    // Without a colour the text is plain, tags and all, until the first tick.
    Open(710, "<b>&p4</b>");
    EXPECT_EQ(Msg(), "<b>10</b>");
}

TEST_F(RaceBuyTest, TouchesByLayout) {
    Open(700, "offer", 1);
    EXPECT_FALSE(offer->child("Fun0_btn")->visible());
    EXPECT_TRUE(offer->child("Fun1_btn")->visible());
    EXPECT_TRUE(offer->child("Fun2_btn")->visible());
    // The box and its text are not the backdrop.
    Touch("BG_mc");
    Touch("Msg_txt");
    EXPECT_TRUE(offer->visible());
    EXPECT_TRUE(TakeReports().empty());
    // Buying: the offer has hidden itself before it reports.
    bool bHiddenAtReport = false;
    offer->callMethod("SetUIStatus", {rt::Value(true), rt::Value("offer"), rt::Value(int64_t{1}),
                                      rt::Value(rt::Callback([&](const rt::Args& a) {
                                          bHiddenAtReport = !offer->visible();
                                          reports.push_back({a[0].toInt(), a[1].toInt(), a[2].toJson()});
                                          return rt::Value();
                                      }))});
    Touch("Fun2_btn");
    EXPECT_TRUE(bHiddenAtReport);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 2, rt::Json::object()}}));
    EXPECT_TRUE(offer->ezListenList()->empty()) << "its listeners are off";
    // The backdrop: (0, 0) without data.
    Open(700, "offer", 0);
    EXPECT_TRUE(offer->child("Fun0_btn")->visible());
    EXPECT_FALSE(offer->child("Fun1_btn")->visible());
    EXPECT_FALSE(offer->child("Fun2_btn")->visible());
    stage->click(20, 20);
    EXPECT_FALSE(offer->visible());
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, nullptr}}));
    Open(700, "offer", 0);
    Touch("Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json::object()}}));
    // Without a callback it still closes.
    offer->callMethod("SetUIStatus", {rt::Value(true), rt::Value("offer"), rt::Value(int64_t{1})});
    Touch("Fun1_btn");
    EXPECT_FALSE(offer->visible());
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(RaceBuyTest, AClosedOfferCountsOnUntilTheNextOpening) {
    Open(700, "&p4");
    loop.advance(3000);
    Touch("Fun1_btn");
    TakeReports();
    loop.advance(3000);
    EXPECT_EQ(Msg(), "14") << "the hidden text goes on";
    Open(712, "&p4");
    EXPECT_EQ(Msg(), "8");
    loop.advance(2000);
    EXPECT_EQ(Msg(), "6");
    offer->DisposeUI(" UI : Test");
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);
    EXPECT_FALSE(offer->visible());
}

}  // namespace
}  // namespace pokertest
