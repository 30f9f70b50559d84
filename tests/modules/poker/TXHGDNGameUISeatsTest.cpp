// The table layer's seats on the manual clock: the seat mapping of both seat modes, the chip
// panels, my own seat, the spotlight's swing, the think-time ring's phases and reports (also after
// a keep), the seat pictures from the test web server, and a release mid-flight.
#include <algorithm>
#include <functional>

#include "runtime/anim/Owned.h"
#include "runtime/anim/Tween.h"
#include "testkit/TestWebServer.h"
#include "tests/modules/poker/TableFixture.h"
#include "tests/modules/poker/ViewDoubles.h"
#include "tests/modules/poker/ViewLayerFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace pokertest {
namespace {

using modules::poker::TXHGAvatarData;

std::shared_ptr<TXHGAvatarData> Avatar(int64_t id, const std::string& file,
                                       const std::string& status = "SIT_PLAYING",
                                       const std::string& role = "1001", bool me = false) {
    auto a = std::make_shared<TXHGAvatarData>();
    a->iHstID = id;
    a->sFileName = file;
    a->sStatus = status;
    a->sRoleSoundID = role;
    a->sNickname = "P" + std::to_string(id);
    a->bIsMe = me;
    return a;
}

rt::Value Obj(const std::shared_ptr<TXHGAvatarData>& a) {
    return rt::Value(std::static_pointer_cast<rt::Object>(a));
}

TEST(ViewLayerClass, IsRegisteredAgainAfterTheRecordingDoubles) {
    {
        ViewDoubles doubles;
        EXPECT_NE(std::dynamic_pointer_cast<ViewDouble>(rt::ClassRegistry::create("TXHGDNGameUI")), nullptr);
    }
    EXPECT_NE(std::dynamic_pointer_cast<modules::poker::TXHGDNGameUI>(rt::ClassRegistry::create("TXHGDNGameUI")),
              nullptr);
}

TEST_F(ViewLayer, SeatModesMapShowIndexesOntoSeatsChipsDealerSpotlightAndPanelSide) {
    struct Case {
        int32_t mode, idx;
        int32_t chip;          // the bet chip's layout position
        double dealerX, dealerY, angle, scaleY;
        const char* side;      // the name panel's count picture
    };
    const Case cases[] = {
        {0, 0, 0, 198, 209, 0, 1, "LCoin"},      {0, 3, 3, 81, 96, 105, 2.2, "LCoin"},
        {0, 4, 4, 179, 75, 135, 1.3, "LCoin"},   {0, 5, 5, 286, 74, 225, 1.3, "RCoin"},
        {0, 8, 8, 318, 208, -50, 1.6, "RCoin"},  {1, 0, 0, 198, 209, 0, 1, "LCoin"},
        {1, 1, 2, 63, 188, 80, 2.2, "LCoin"},    {1, 3, 5, 286, 74, 225, 1.3, "LCoin"},
        {1, 4, 7, 397, 191, -80, 2.2, "LCoin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " index " + std::to_string(c.idx));
        stage->removeChild(view.get());
        view = MakeView();
        Init(c.mode);
        const auto& pos = param->mPlayerSeatPos[static_cast<size_t>(c.idx)];
        EXPECT_EQ(Mc("Player" + std::to_string(c.idx) + "_mc")->x(), pos[0]);
        EXPECT_EQ(Mc("PlayerAnime" + std::to_string(c.idx) + "_mc")->y(), pos[1]);
        Call("SetPlayerChipStatus", {I(c.idx), S("BET"), I(10), B(true)});
        for (int p = 0; p < 9; ++p)
            EXPECT_EQ(Mc("Chip" + std::to_string(p) + "_mc")->visible(), p == c.chip) << p;
        Call("SetDealerPos", {B(true), B(true), I(c.idx)});
        EXPECT_EQ(Mc("Dealer_mc")->x(), c.dealerX);
        EXPECT_EQ(Mc("Dealer_mc")->y(), c.dealerY);
        Call("SetPlayerBGLight", {I(c.idx)});
        EXPECT_DOUBLE_EQ(Mc("BGLight_mc")->rotation(), c.angle > 180 ? c.angle - 360 : c.angle);
        EXPECT_DOUBLE_EQ(Mc("BGLight_mc")->scaleY(), c.scaleY);
        Call("UpdateTablePlayerChip", {I(c.idx), I(1500)});
        const std::string info = "Player" + std::to_string(c.idx) + "_mc.Info_mc";
        EXPECT_EQ(Mc(info)->currentLabel(), c.side);
        EXPECT_EQ(Text(info + ".Chip_txt"), "1,500");
        Call("UpdateTablePlayerChip", {I(c.idx), I(-2)});
        EXPECT_EQ(Mc(info)->currentLabel(), std::string(c.side[0] == 'L' ? "LAllIn" : "RAllIn"));
        EXPECT_FALSE(view->childAs<rt::TextField>(info + ".Chip_txt")->visible());
    }
    // Five seats: the other four seat clips are gone and a sixth seat's chip is refused.
    for (int i = 5; i < 9; ++i) EXPECT_EQ(view->child("Player" + std::to_string(i) + "_mc"), nullptr);
    Call("ResetHandUI");
    Call("SetPlayerChipStatus", {I(5), S("BET"), I(10), B(true)});
    Call("SetPlayerChipAnime", {B(true), B(true), I(5)});
    for (int p = 0; p < 9; ++p) EXPECT_FALSE(Mc("Chip" + std::to_string(p) + "_mc")->visible()) << p;
}

TEST_F(ViewLayer, ChipCountsAndMyOwnSeat) {
    Init(0);
    const std::string info = "Player2_mc.Info_mc";
    struct Case {
        int64_t chips;
        const char* text;
        const char* label;
        bool bTextShown;
    };
    // In turn on one seat: each count, all-in and the hidden panel follow any other.
    for (const Case& c :
         {Case{0, "0", "LCoin", true}, Case{-1, "", "Hide", true}, Case{1500, "1,500", "LCoin", true},
          Case{-2, "", "LAllIn", false}, Case{-2, "", "LAllIn", false}, Case{300, "300", "LCoin", true},
          Case{123456789012LL, "123,456,789,012", "LCoin", true}, Case{-2, "", "LAllIn", false},
          Case{-1, "", "Hide", true}}) {
        Call("UpdateTablePlayerChip", {I(2), I(c.chips)});
        EXPECT_EQ(Text(info + ".Chip_txt"), c.text) << c.chips;
        EXPECT_EQ(view->childAs<rt::TextField>(info + ".Chip_txt")->visible(), c.bTextShown) << c.chips;
        EXPECT_EQ(Mc(info)->currentLabel(), c.label) << c.chips;
    }
    Call("UpdateTablePlayerChip", {I(6), I(-2)});
    EXPECT_EQ(Mc("Player6_mc.Info_mc")->currentLabel(), "RAllIn");
    Call("UpdateTablePlayerChip", {I(6), I(40)});
    EXPECT_EQ(Mc("Player6_mc.Info_mc")->currentLabel(), "RCoin");
    // My seat shows neither name nor count; my chips are in my own panel, only while seated.
    Call("UpdateMyChip", {I(700), B(true)});
    EXPECT_FALSE(Mc("MyChip_mc")->visible());
    Call("SetTablePlayer", {B(true), I(0), I(5000), Obj(Avatar(9, "Default", "SIT_PLAYING", "1001", true))});
    EXPECT_EQ(Text("Player0_mc.Info_mc.Nickname_txt"), "");
    EXPECT_EQ(Text("Player0_mc.Info_mc.Chip_txt"), "");
    Call("UpdateMyChip", {I(5000)});
    EXPECT_TRUE(Mc("MyChip_mc")->visible());
    EXPECT_EQ(Text("MyChip_mc.Chip_txt"), "5,000");
    Call("SetMyAllInStatus", {B(true)});
    EXPECT_FALSE(Mc("MyChip_mc")->visible());
    EXPECT_TRUE(Mc("AllInStatus_mc")->visible());
    Call("SetMyAllInStatus", {B(false)});
    EXPECT_FALSE(Mc("MyChip_mc")->visible()) << "switching the badge off does not show the panel";
    Call("SetTablePlayer", {B(true), I(4), I(800), Obj(Avatar(4, "Default"))});
    EXPECT_EQ(Text("Player4_mc.Info_mc.Nickname_txt"), "P4");
    EXPECT_EQ(Text("Player4_mc.Info_mc.Chip_txt"), "800");
    // Leaving my seat: not seated any more, so the panel stays hidden.
    Call("SetTablePlayer", {B(false), I(0), I(-1), Obj(Avatar(9, "Default", "", "", true))});
    Call("UpdateMyChip", {I(5000)});
    EXPECT_FALSE(Mc("MyChip_mc")->visible());
    EXPECT_FALSE(Mc("Player0_mc")->visible());
}

// The layer keeps its seat clips between look-ups: a clip that gives up a seat's name to another
// is not drawn into any more, and the clip now bearing the name is.
TEST_F(ViewLayer, ASeatsClipIsLookedUpAgainOnceAnotherTakesItsName) {
    Init(0);
    auto first = Mc("Player3_mc");
    Call("SetTablePlayer", {B(true), I(3), I(900)});
    ASSERT_TRUE(first->visible());
    auto second = Mc("Player4_mc");
    ASSERT_FALSE(second->visible());
    first->setName("Player3_was_mc");
    second->setName("Player3_mc");
    Call("SetTablePlayer", {B(true), I(3), I(700)});
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(view->childAs<rt::TextField>("Player3_mc.Info_mc.Chip_txt")->text(), "700");
    Call("SetTablePlayer", {B(false), I(3), I(-1)});
    EXPECT_FALSE(second->visible());
    EXPECT_TRUE(first->visible()) << "the clip that left the name is not cleared";
    EXPECT_EQ(view->childAs<rt::TextField>("Player3_was_mc.Info_mc.Chip_txt")->text(), "900");
}

TEST_F(ViewLayer, SpotlightSwingsInFromThePositionBeforeItsTargetAndAnyClearHidesIt) {
    Init(0);
    Call("SetPlayerBGLight", {I(6)});
    auto light = Mc("BGLight_mc");
    EXPECT_TRUE(light->visible());
    EXPECT_DOUBLE_EQ(light->rotation(), -105);
    Call("SetPlayerBGLight", {I(2)});
    EXPECT_DOUBLE_EQ(light->rotation(), 50) << "jumps to position 1 first";
    Run(150);
    EXPECT_NEAR(light->rotation(), 65, 3);
    Run(200);
    EXPECT_DOUBLE_EQ(light->rotation(), 80);
    EXPECT_DOUBLE_EQ(light->scaleY(), 2.2);
    Call("SetPlayerBGLight", {I(0)});
    EXPECT_DOUBLE_EQ(light->rotation(), -50) << "position 0 swings from position 8";
    Run(400);
    EXPECT_DOUBLE_EQ(light->rotation(), 0);
    Call("SetTablePlayer", {B(false), I(7), I(-1)});
    EXPECT_FALSE(light->visible()) << "clearing another seat hides it";
}

// The ring's reports with the time each first came, relative to the start.
struct RingRun {
    std::vector<std::pair<int64_t, std::string>> reports;
    std::vector<std::pair<int64_t, int32_t>> pictures;  // light picture changes
};

TEST_F(ViewLayer, FourSecondRingPhasesTicksWarningAndTimeOut) {
    Init(0);
    struct Case {
        int32_t idx;
        std::vector<std::pair<int64_t, std::string>> want;  // (ms, report)
    };
    const Case cases[] = {
        {0, {{2000, "10,6"}, {2000, "10,9"}, {3000, "10,6"}}},
        {3, {{2000, "10,9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        reports.clear();
        timeouts.clear();
        Call("SetTimerLight", {B(true), I(4), I(c.idx)});
        auto timer = Mc("PlayerTimer_mc");
        auto light = Mc("PlayerTimer_mc.TimerLight_mc");
        EXPECT_TRUE(timer->visible());
        EXPECT_NEAR(timer->x(), param->mPlayerSeatPos[static_cast<size_t>(c.idx)][0] - 6.1, 1e-9);
        const int64_t start = loop.getTimer();
        RingRun run;
        size_t seen = 0;
        int32_t picture = light->currentFrame();
        run.pictures.push_back({0, picture});
        while (loop.getTimer() - start < 4200) {
            loop.advance(5);
            for (; seen < reports.size(); ++seen) run.reports.push_back({loop.getTimer() - start, reports[seen]});
            if (light->currentFrame() != picture) {
                picture = light->currentFrame();
                run.pictures.push_back({loop.getTimer() - start, picture});
            }
        }
        // Each comes on the first frame at or after its time (two due at once in either order).
        ASSERT_EQ(run.reports.size(), c.want.size());
        for (const auto& want : c.want) {
            const int64_t at = want.first;
            const std::string& what = want.second;
            const bool found = std::any_of(run.reports.begin(), run.reports.end(), [&](const auto& r) {
                return r.second == what && r.first >= at && r.first < at + 50;
            });
            EXPECT_TRUE(found) << what << " at " << at;
        }
        ASSERT_EQ(run.pictures.size(), 3u);
        EXPECT_EQ(run.pictures[1].second, 2);
        EXPECT_NEAR(double(run.pictures[1].first), 2000, 50);
        EXPECT_EQ(run.pictures[2].second, 3);
        EXPECT_NEAR(double(run.pictures[2].first), 3000, 50);
        ASSERT_EQ(timeouts.size(), 1u);
        EXPECT_EQ(timeouts[0]["mExtendInfo"]["iIndex"], c.idx);
        Call("SetTimerLight", {B(false)});
        EXPECT_FALSE(timer->visible());
    }
    // Off stops it silently: no time-out and no more reports.
    reports.clear();
    timeouts.clear();
    Call("SetTimerLight", {B(true), I(4), I(0)});
    Run(500);
    Call("SetTimerLight", {B(false)});
    Run(5000);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(timeouts.empty());
}

TEST_F(ViewLayer, RingMovedWithKeepReportsForTheSeatItWasMovedTo) {
    Init(0);
    // My turn started at show index 2; the seats rotate when I sit, and the ring moves to 0.
    Call("SetTimerLight", {B(true), I(4), I(2)});
    Run(1000);
    EXPECT_TRUE(reports.empty());
    Call("SetTimerLight", {B(true), I(0), I(0), B(true)});
    EXPECT_NEAR(Mc("PlayerTimer_mc")->x(), param->mPlayerSeatPos[0][0] - 6.1, 1e-9);
    Run(1100);
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{"10,6", "10,9"})) << "the countdown kept its start";
    Run(2000);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "10,6"), 2);
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0]["mExtendInfo"]["iIndex"], 0);
    // Before UIInit (or after the release) the ring does nothing.
    stage->removeChild(view.get());
    reports.clear();
    Call("SetTimerLight", {B(true), I(4), I(0)});
    Run(5000);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(Mc("PlayerTimer_mc")->visible());
}

// Each hand start clears every empty seat again: whatever reached the seat since its last clear
// (an effect, a text, a drawing, a clip that came back as a fresh object) is put out again, and
// the seat ends as that clear left it.
TEST_F(ViewLayer, AnEmptySeatClearedAgainEndsAsItsFirstClearLeftIt) {
    Init(0);
    // What a clear sets on the seat, as found by name now.
    auto dump = [&] {
        std::string out;
        auto clip = [&](const std::string& path) {
            auto mc = view->childAs<rt::MovieClip>(path);
            if (!mc) return out += path + " none\n", void();
            out += path + (mc->visible() ? " shown" : " hidden") + " frame " +
                   std::to_string(mc->currentFrame()) + (mc->isPlaying() ? " playing" : "") +
                   (rt::Tween::isTweening(mc.get()) ? " tweening" : "") + "\n";
        };
        for (const char* path : {"Player3_mc", "PlayerAnime3_mc", "PlayerAnime3_mc.MoodMsg_mc",
                                 "Player3_mc.Info_mc", "Player3_mc.Image_mc.Avatar_mc",
                                 "Player3_mc.WinLight_mc", "PlayerAnime3_mc.WinLaurel_mc",
                                 "PlayerAnime3_mc.WinExp_mc"})
            clip(path);
        out += "name \"" + Text("Player3_mc.Info_mc.Nickname_txt") + "\" chips \"" +
               Text("Player3_mc.Info_mc.Chip_txt") + "\"" +
               (view->childAs<rt::TextField>("Player3_mc.Info_mc.Chip_txt")->visible() ? "" : " hidden");
        return out;
    };
    auto replace = [](rt::DisplayObjectContainer& holder, const std::string& name,
                      std::shared_ptr<rt::DisplayObject> fresh) {
        auto old = holder.getChildByName(name);
        ASSERT_TRUE(old);
        const int32_t at = holder.getChildIndex(old.get());
        holder.removeChild(old.get());
        fresh->setName(name);
        holder.addChildAt(fresh, at);
    };
    Call("ClearAllTablePlayer");
    const std::string cleared = dump();
    Call("ClearAllTablePlayer");
    ASSERT_EQ(dump(), cleared);
    std::shared_ptr<rt::MovieClip> light;
    std::shared_ptr<rt::TextField> name;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;  // none: the seat's dump is the cleared one
    } const cases[] = {
        {"a laurel", [&] { Call("SetPlayerLaurelEffect", {B(true), I(3)}); }, {}},
        {"a win light", [&] { Call("SetPlayerWinLightStatus", {B(true), I(3)}); },
         [&] {
             EXPECT_EQ(dump(), cleared);
             EXPECT_FALSE(Mc("Player3_mc.WinLight_mc")->isPlaying());
         }},
        {"an experience counter", [&] { Call("SetWinEXPAnimeStatus", {B(true), I(3), I(120)}); }, {}},
        {"a mood message", [&] { Call("ShowMoodMessage", {I(3), S("hi")}); },
         [&] {
             EXPECT_EQ(dump(), cleared);
             EXPECT_FALSE(rt::Tween::isTweening(Mc("PlayerAnime3_mc.MoodMsg_mc").get()));
         }},
        {"chips", [&] { Call("UpdateTablePlayerChip", {I(3), I(500)}); }, {}},
        {"all in", [&] { Call("UpdateTablePlayerChip", {I(3), I(-2)}); }, {}},
        {"a name", [&] { Call("SetTablePlayerNickname", {I(3), S("x")}); }, {}},
        {"the seat shown", [&] { Mc("Player3_mc")->setVisible(true); }, {}},
        {"a player drawn", [&] { Call("SetTablePlayer", {B(true), I(3), I(900), Obj(Avatar(9, "Default"))}); }, {}},
        {"a fresh win light under the same name",
         [&] {
             light = std::make_shared<rt::MovieClip>();
             replace(*Mc("Player3_mc"), "WinLight_mc", light);
         },
         [&] { EXPECT_FALSE(light->visible()); }},
        {"a fresh name field",
         [&] {
             name = std::make_shared<rt::TextField>();
             name->setText("old");
             replace(*Mc("Player3_mc.Info_mc"), "Nickname_txt", name);
         },
         [&] { EXPECT_EQ(name->text(), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Run(50);
        Call("ClearAllTablePlayer");
        if (c.check) {
            c.check();
        } else {
            EXPECT_EQ(dump(), cleared);
        }
    }
}

// ---- seat pictures ------------------------------------------------------------------------------

testkit::Reply Png(int w, int h) {
    const auto bytes = testpics::makePng(w, h, [](int, int) { return 0xff3366cc; });
    testkit::Reply r = testkit::Reply::text(std::string(bytes.begin(), bytes.end()));
    r.contentType = "image/png";
    return r;
}

struct SeatPictures : ViewLayer {
    testkit::TestWebServer web;
    std::vector<std::string> done;  // "callback:status,seat"

    SeatPictures() {
        web.on("/ok.png", Png(116, 116));
        web.on("/missing.png", testkit::Reply::text("no", 404));
        web.on("/silent.png", testkit::Reply::silence());
        Init(0);
    }
    rt::Value Done(const std::string& name) {
        return rt::Value(rt::Callback([this, name](const rt::Args& a) {
            done.push_back(name + ":" + a[0].toString() + "," + a[1].toString());
            return rt::Value();
        }));
    }
    std::string AvatarPicture(int i) { return Mc("Player" + std::to_string(i) + "_mc.Image_mc.Avatar_mc")->currentLabel(); }
    bool Ended() { return !done.empty(); }
    size_t Asked(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : web.requests()) n += r.path == path;
        return n;
    }
};

TEST_F(SeatPictures, LoadedFailedTimedOutAndDefaultPictures) {
    struct Case {
        const char* path;  // null: "Default"
        const char* role;
        const char* status;
        const char* picture;  // the avatar clip's picture at the end
        size_t asked;
        int64_t advance;  // manual time the case needs
    };
    const Case cases[] = {
        {"/ok.png", "1001", "Success", "avatar999", 1, 0},
        {"/missing.png", "1002", "Fail", "avatar1002", 3, 0},
        {"/missing.png", "7777", "Fail", "avatar1000", 3, 0},
        {"/silent.png", "1003", "Timeout", "avatar1003", 1, 20000},
        {nullptr, "1001", "Default", "avatar1001", 0, 0},
    };
    int64_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "Default");
        done.clear();
        const size_t before = c.path ? Asked(c.path) : web.requestCount();
        const std::string file = c.path ? web.url(c.path) : "Default";
        Call("SetTablePlayer", {B(true), I(3), I(900), Obj(Avatar(++id, file, "SIT_WATCHING", c.role)), Done("cb")});
        EXPECT_TRUE(Mc("Player3_mc")->visible());
        if (c.path) {
            EXPECT_EQ(AvatarPicture(3), "Loading");
            // Touches stay off while the picture loads.
            Mouse(*Mc("Player3_mc.Image_mc"), rt::MouseEvent::CLICK);
            EXPECT_TRUE(reports.empty());
        }
        if (c.advance) {
            ASSERT_TRUE(loop.pumpUntil([&] { return Asked(c.path) > before; }));
            loop.advance(c.advance - 1);
            EXPECT_TRUE(done.empty());
            loop.advance(1);
        }
        ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
        EXPECT_EQ(done, (std::vector<std::string>{std::string("cb:") + c.status + ",3"}));
        EXPECT_EQ(AvatarPicture(3), c.picture);
        EXPECT_EQ((c.path ? Asked(c.path) : web.requestCount()) - before, c.asked);
        auto loader = view->g_mPicLoader[3];
        const bool shown = loader->parent() == Mc("Player3_mc.Image_mc.Pic_mc").get();
        EXPECT_EQ(shown, std::string(c.status) == "Success");
        if (shown) {
            EXPECT_DOUBLE_EQ(loader->scaleX(), 0.5);
        }
        // The seat takes touches now, and its look follows its status.
        EXPECT_DOUBLE_EQ(Mc("Player3_mc")->alpha(), 0.5);
        Mouse(*Mc("Player3_mc.Image_mc"), rt::MouseEvent::CLICK);
        Mouse(*Mc("Player3_mc.Info_mc"), rt::MouseEvent::MOUSE_DOWN);
        Mouse(*Mc("Player3_mc.Info_mc"), rt::MouseEvent::MOUSE_UP);
        Mouse(*Mc("Player3_mc"), rt::MouseEvent::MOUSE_OUT);
        EXPECT_EQ(reports, (std::vector<std::string>{"1,3", "2,0", "2,1", "2,2"}));
        reports.clear();
        Call("SetTablePlayer", {B(false), I(3), I(-1)});
        EXPECT_EQ(AvatarPicture(3), "avatar999");
        Mouse(*Mc("Player3_mc.Image_mc"), rt::MouseEvent::CLICK);
        EXPECT_TRUE(reports.empty()) << "a cleared seat takes no touches";
    }
}

// My seat's touches (its avatar, its name panel, the seat itself, my chip panel and all-in badge):
// clearing the seat turns every one off and unbooks it; clearing it again, as each hand start
// clears every seat, finds nothing to turn off and leaves the book as it is.
TEST_F(SeatPictures, ClearingASeatTurnsOffEachTouchItListensForAndNothingElse) {
    const size_t before = view->ezListenList() ? view->ezListenList()->size() : 0;
    Call("SetTablePlayer",
         {B(true), I(0), I(900), Obj(Avatar(401, "Default", "SIT_PLAYING", "1001", true))});
    const struct {
        const char* path;
        std::string_view type;
        const char* report;
    } touches[] = {
        {"Player0_mc.Image_mc", rt::MouseEvent::CLICK, "1,0"},
        {"Player0_mc.Info_mc", rt::MouseEvent::MOUSE_DOWN, "2,0"},
        {"Player0_mc.Info_mc", rt::MouseEvent::MOUSE_UP, "2,1"},
        {"Player0_mc", rt::MouseEvent::MOUSE_OUT, "2,2"},
        {"MyChip_mc", rt::MouseEvent::MOUSE_DOWN, "2,0"},
        {"MyChip_mc", rt::MouseEvent::MOUSE_UP, "2,1"},
        {"MyChip_mc", rt::MouseEvent::MOUSE_OUT, "2,2"},
        {"AllInStatus_mc", rt::MouseEvent::MOUSE_DOWN, "2,0"},
        {"AllInStatus_mc", rt::MouseEvent::MOUSE_UP, "2,1"},
        {"AllInStatus_mc", rt::MouseEvent::MOUSE_OUT, "2,2"},
    };
    std::vector<std::string> expected;
    for (const auto& t : touches) {
        Mouse(*Mc(t.path), t.type);
        expected.push_back(t.report);
    }
    EXPECT_EQ(reports, expected);
    ASSERT_TRUE(view->ezListenList());
    EXPECT_EQ(view->ezListenList()->size(), before + std::size(touches));

    reports.clear();
    Call("SetTablePlayer", {B(false), I(0), I(-1)});
    for (const auto& t : touches) {
        SCOPED_TRACE(std::string(t.path) + " " + std::string(t.type));
        EXPECT_FALSE(Mc(t.path)->hasEventListener(t.type));
        Mouse(*Mc(t.path), t.type);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(view->ezListenList()->size(), before);
    const std::vector<std::string> book = *view->ezListenList();
    const size_t written = lines.size();
    Call("SetTablePlayer", {B(false), I(0), I(-1)});
    EXPECT_EQ(*view->ezListenList(), book);
    for (size_t i = written; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("Fail"), std::string::npos) << lines[i];
}

TEST_F(SeatPictures, ALoadEndingAfterItsSeatWasClearedIsNotHeard) {
    web.on("/slow.png", [](const testkit::LoggedRequest&) {
        testkit::Reply r = Png(58, 58);
        r.delayMs = 200;
        return r;
    });
    // Cleared before, as every hand start clears the empty seats: the load still ends with the
    // next clear.
    Call("SetTablePlayer", {B(false), I(1), I(-1)});
    Call("SetTablePlayer", {B(true), I(1), I(10), Obj(Avatar(201, web.url("/slow.png"))), Done("cb")});
    ASSERT_TRUE(loop.pumpUntil([&] { return Asked("/slow.png") > 0; }));
    Call("SetTablePlayer", {B(false), I(1), I(-1)});
    loop.pumpUntil([] { return false; }, 600);
    loop.advance(30000);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(AvatarPicture(1), "avatar999");
    EXPECT_EQ(view->g_mPicLoader[1]->parent(), nullptr);
}

// A hand start draws a seat whose picture failed again: the same player at the same address is
// asked for again and his seat keeps taking touches while it loads; another player's load runs
// with the seat's touches off, as every first load does.
TEST_F(SeatPictures, AFailedPictureIsAskedForAgainAndThePlayerWhoStaysKeepsHisTouches) {
    const std::string missing = web.url("/missing.png");
    auto keep = [&](int64_t id) {
        return rt::Value(
            rt::Json::array({{{"iIndex", 3}, {"iHstID", id}, {"sFileName", missing}}}));
    };
    auto click = [&] {
        reports.clear();
        Mouse(*Mc("Player3_mc.Image_mc"), rt::MouseEvent::CLICK);
        return reports;
    };
    Call("SetTablePlayer", {B(true), I(3), I(900), Obj(Avatar(601, missing)), Done("first")});
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    const size_t asks = Asked("/missing.png");

    done.clear();
    Call("ClearAllTablePlayer", {keep(601)});
    Call("SetTablePlayer", {B(true), I(3), I(900), Obj(Avatar(601, missing)), Done("again")});
    EXPECT_EQ(AvatarPicture(3), "Loading");
    EXPECT_EQ(click(), std::vector<std::string>{"1,3"});
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    EXPECT_EQ(done, std::vector<std::string>{"again:Fail,3"});
    EXPECT_EQ(Asked("/missing.png"), 2 * asks);
    EXPECT_EQ(AvatarPicture(3), "avatar1001");
    EXPECT_EQ(click(), std::vector<std::string>{"1,3"}) << "each touch once";

    // The seat held for its player, then drawn with another (one who sat down since).
    done.clear();
    Call("ClearAllTablePlayer", {keep(601)});
    Call("SetTablePlayer", {B(true), I(3), I(900), Obj(Avatar(602, missing)), Done("new")});
    EXPECT_EQ(AvatarPicture(3), "Loading");
    EXPECT_TRUE(click().empty()) << "a new player's seat takes no touches while it loads";
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    EXPECT_EQ(click(), std::vector<std::string>{"1,3"});
}

// A seat drawn again keeps its touches without booking them again, unless the clip that takes a
// touch is a new one under the same name: that one gets it.
TEST_F(SeatPictures, ASeatDrawnAgainTurnsOnTheTouchesOfANewClipUnderTheSameName) {
    const struct {
        int32_t seat;
        bool me;
        const char* holder;  // the replaced clip's holder, "" for the layer
        const char* name;
        std::string_view type;
        const char* report;
    } cases[] = {
        {3, false, "Player3_mc", "Image_mc", rt::MouseEvent::CLICK, "1,3"},
        {0, true, "", "MyChip_mc", rt::MouseEvent::MOUSE_DOWN, "2,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::Value avatar = Obj(Avatar(700 + c.seat, "Default", "SIT_PLAYING", "1001", c.me));
        const rt::Value keep(rt::Json::array(
            {{{"iIndex", c.seat}, {"iHstID", 700 + c.seat}, {"sFileName", "Default"}}}));
        Call("SetTablePlayer", {B(true), I(c.seat), I(900), avatar});
        Call("ClearAllTablePlayer", {keep});
        Call("SetTablePlayer", {B(true), I(c.seat), I(900), avatar});
        auto holder = std::string(c.holder).empty()
                          ? std::static_pointer_cast<rt::DisplayObjectContainer>(view)
                          : std::static_pointer_cast<rt::DisplayObjectContainer>(Mc(c.holder));
        auto old = holder->getChildByName(c.name);
        ASSERT_NE(old, nullptr);
        auto fresh = std::make_shared<rt::MovieClip>();
        fresh->setName(c.name);
        holder->addChildAt(fresh, holder->getChildIndex(old.get()));
        holder->removeChild(old.get());
        Call("ClearAllTablePlayer", {keep});
        Call("SetTablePlayer", {B(true), I(c.seat), I(900), avatar});
        reports.clear();
        Mouse(*fresh, c.type);
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        Call("SetTablePlayer", {B(false), I(c.seat), I(-1), avatar});
    }
}

TEST_F(SeatPictures, TwoSeatsShareTheOneDoneSlotAndCachedBytesAreReused) {
    Call("SetTablePlayer", {B(true), I(1), I(10), Obj(Avatar(301, web.url("/silent.png"))), Done("first")});
    Call("SetTablePlayer", {B(true), I(2), I(10), Obj(Avatar(302, web.url("/ok.png"))), Done("second")});
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    loop.advance(25000);  // the first load times out too
    EXPECT_EQ(done, (std::vector<std::string>{"second:Success,2"}));
    EXPECT_EQ(AvatarPicture(1), "avatar1001");

    // The next hand draws player 302 again: from the cache, without a download.
    Call("ClearAllTablePlayer");
    done.clear();
    Call("SetTablePlayer", {B(true), I(5), I(10), Obj(Avatar(302, web.url("/ok.png"))), Done("again")});
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    EXPECT_EQ(done, (std::vector<std::string>{"again:Success,5"}));
    EXPECT_EQ(Asked("/ok.png"), 1u);
    EXPECT_NE(view->callMethod("GetTablePlayerBitmap", {I(5)}).toObject(), nullptr);
    EXPECT_EQ(view->callMethod("GetTablePlayerBitmap", {I(1)}).toObject(), nullptr);
    // A table change makes new loaders; the old one leaves the display and the bytes stay.
    Call("ClearAllTablePlayer");
    Init(0);
    done.clear();
    Call("SetTablePlayer", {B(true), I(5), I(10), Obj(Avatar(302, web.url("/ok.png"))), Done("changed")});
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    EXPECT_EQ(Asked("/ok.png"), 1u);
    EXPECT_EQ(Mc("Player5_mc.Image_mc.Pic_mc")->numChildren(), 1);
    // Once the player's label is cleared the picture is downloaded again.
    Call("ClearPicLoaderCache", {I(302)});
    done.clear();
    Call("SetTablePlayer", {B(true), I(5), I(10), Obj(Avatar(302, web.url("/ok.png"))), Done("fresh")});
    ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
    EXPECT_EQ(Asked("/ok.png"), 2u);
    // The player's picture at another address is his picture now, not the bytes cached for him.
    web.on("/new.png", Png(58, 58));
    for (const char* path : {"/new.png", "/ok.png"}) {
        SCOPED_TRACE(path);
        Call("ClearAllTablePlayer");
        done.clear();
        const size_t before = Asked(path);
        Call("SetTablePlayer", {B(true), I(5), I(10), Obj(Avatar(302, web.url(path))), Done("moved")});
        ASSERT_TRUE(loop.pumpUntil([&] { return Ended(); }));
        EXPECT_EQ(done, (std::vector<std::string>{"moved:Success,5"}));
        EXPECT_EQ(Asked(path), before + 1);
    }
}

TEST_F(SeatPictures, AReleaseMidFlightLeavesNothingOfTheLayerRunning) {
    Call("SetTablePlayer", {B(true), I(1), I(10), Obj(Avatar(401, web.url("/silent.png"))), Done("cb")});
    Call("SetTimerLight", {B(true), I(4), I(0)});
    Call("SetDealerPos", {B(true), B(false), I(4)});
    Call("SetPlayerBGLight", {I(2)});
    Call("SetPlayerBGLight", {I(5)});
    Call("SetPlayerChipStatus", {I(2), S("CALL"), I(50)});
    Call("SetPlayerChipAnime", {B(true), B(false), I(2)});
    Call("SetPlayerRaiseChipAnime", {B(true), I(3), S("RAISE"), I(200)});
    Call("SetMySitEffect", {B(true)});
    Call("SetMySitEffect", {B(false), B(true), B(true)});
    EXPECT_TRUE(Mc("SitEffect_mc")->visible()) << "fading";
    Run(100);
    const double sitY = Mc("SitEffect_mc")->y();
    EXPECT_GT(rt::countOwned(&moduleKey).total(), 0u) << "the layer's work is the module's";
    // The controller's release: everything the module scheduled is cancelled and the layer is
    // disposed in the same turn.
    rt::killOwned(&moduleKey);
    const double dealerX = Mc("Dealer_mc")->x();
    Call("DisposeUI", {S("TXHGameUI")});
    loop.advance(30000);
    EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(timeouts.empty());
    EXPECT_TRUE(done.empty()) << "the picture's time-out never reaches the layer";
    EXPECT_EQ(Mc("Dealer_mc")->x(), dealerX);
    EXPECT_FALSE(Mc("Chip3_mc")->visible()) << "the cut flight never lands";
    EXPECT_EQ(Mc("SitEffect_mc")->y(), sitY) << "the fade never runs on";
}

}  // namespace
}  // namespace pokertest

// ---- the layer under the real controller ---------------------------------------------------------

namespace pokertest {
namespace {

using modules::poker::TXHGDNGameUI;
using modules::poker::TXHGPlayerData;

// The table module entered by the shell's road with the real layer in the design's place.
class RealTableView : public TableFixture {
protected:
    void SetUp() override {
        const auto& real = doubles.saved.at("TXHGDNGameUI");
        ASSERT_TRUE(real.has_value());
        rt::ClassRegistry::add("TXHGDNGameUI", real->factory, real->clipClass);
        TableFixture::SetUp();
    }

    std::vector<std::string> reports;  // the layer's reports, "kind,index"

    // The real layer set up by the controller's table record in nine-seat mode, the controller's
    // nine seats empty and player 500 the player.
    std::shared_ptr<TXHGDNGameUI> InitLayer(modules::poker::TXHGameUI& t) {
        auto view = std::dynamic_pointer_cast<TXHGDNGameUI>(t.ViewAt("DNGameUI_mc"));
        if (!view) return nullptr;
        auto& p = *t.g_mTXHParam;
        p.mPlayerSeatPos = p.mNormalPlayerSeatPos;
        view->callMethod("UIInit", {rt::Value(int64_t{0}), rt::Value(std::static_pointer_cast<rt::Object>(t.g_mTXHParam)),
                                    rt::Value(rt::Callback([this](const rt::Args& a) {
                                        reports.push_back(a[0].toString() + "," + a[1].toString());
                                        return rt::Value();
                                    })),
                                    rt::Value(rt::Callback([](const rt::Args&) { return rt::Value(); }))});
        p.iMyHstID = 500;
        p.iTablePlayersMax = 9;
        t.g_mPlayerData.clear();
        for (int32_t i = 0; i < 9; ++i) {
            auto seat = std::make_shared<TXHGPlayerData>();
            seat->iShowIndex = i;
            t.g_mPlayerData.push_back(seat);
        }
        return view;
    }
};

TEST_F(RealTableView, TheControllerDrawsClearsAndReleasesTheRealLayer) {
    EnterTable();
    ASSERT_TRUE(WaitForSoundPack());
    auto t = Table();
    t->g_mTXHParam->iBigBlind = 20;
    auto view = InitLayer(*t);
    ASSERT_NE(view, nullptr);
    for (int32_t i : {0, 4}) {
        TXHGPlayerData& seat = *t->g_mPlayerData[static_cast<size_t>(i)];
        seat.iHstID = i == 0 ? 500 : 504;
        seat.iSeatID = i;
        seat.sNickname = "p" + std::to_string(seat.iHstID);
        seat.iChip = 1500 + i;
        seat.sStatus = "SIT_PLAYING";
    }
    t->DoLoadAllPlayerPic();
    loop.runUntilIdle();
    EXPECT_TRUE(view->childAs<rt::MovieClip>("Player4_mc")->visible());
    EXPECT_EQ(view->childAs<rt::TextField>("Player4_mc.Info_mc.Nickname_txt")->text(), "p504");
    EXPECT_EQ(view->childAs<rt::TextField>("Player4_mc.Info_mc.Chip_txt")->text(), "1,504");
    EXPECT_EQ(view->childAs<rt::TextField>("Player0_mc.Info_mc.Nickname_txt")->text(), "");
    t->DoLoadAllPlayerPic();  // the rebuild at a hand's start: my panel shows while I sit
    loop.runUntilIdle();
    EXPECT_TRUE(view->childAs<rt::MovieClip>("MyChip_mc")->visible());
    EXPECT_EQ(view->childAs<rt::TextField>("MyChip_mc.Chip_txt")->text(), "1,500");
    t->DoUnloadPlayerPic(504);
    EXPECT_FALSE(view->childAs<rt::MovieClip>("Player4_mc")->visible());

    // Mid-flight: the ring runs, a chip flies, the dealer button moves; then the table is left.
    t->CallView("DNGameUI_mc", "SetTimerLight", {rt::Value(true), rt::Value(int64_t{4}), rt::Value(int64_t{0})});
    t->CallView("DNGameUI_mc", "SetDealerPos", {rt::Value(true), rt::Value(false), rt::Value(int64_t{4})});
    t->CallView("DNGameUI_mc", "SetPlayerRaiseChipAnime",
                {rt::Value(true), rt::Value(int64_t{0}), rt::Value("RAISE"), rt::Value(int64_t{40})});
    loop.advance(100);
    const void* key = Module()->ezOwnerKey();
    EXPECT_GT(rt::countOwned(key).total(), 0u);
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    loop.advance(30000);
    EXPECT_TRUE(reports.empty());
    // Every call reached an operation of the layer.
    EXPECT_EQ(ViewErrors(), std::vector<std::string>{});
}


// A hand start draws every seat again: a seat that shows the same player at the same address
// keeps its loaded picture without asking the host again, a failed one is asked for again; a new
// player or a new address loads again, and a seat that emptied is cleared.
TEST_F(RealTableView, AHandStartKeepsThePicturesOfSeatsThatStayTheSame) {
    testkit::TestWebServer web;
    web.on("/fb/44/picture", Png(116, 116));
    web.on("/fb/22/picture", Png(116, 116));
    web.on("/fb/23/picture", Png(58, 58));
    web.on("/fb/66/picture", testkit::Reply::text("no", 404));
    auto asked = [&](const std::string& path) {
        size_t n = 0;
        for (const auto& r : web.requests()) n += r.path == path;
        return n;
    };
    EnterTable();
    ASSERT_TRUE(WaitForSoundPack());
    auto t = Table();
    auto view = InitLayer(*t);
    ASSERT_NE(view, nullptr);
    root->g_mLobbyPathList->sFBPersonalPic = web.url("/fb/");
    t->g_mTXHParam->sFBPersonalPic = web.url("/fb/");
    auto sit = [&](int32_t i, int64_t id, const std::string& facebook) {
        TXHGPlayerData& seat = *t->g_mPlayerData[static_cast<size_t>(i)];
        seat.iHstID = id;
        seat.iSeatID = i;
        seat.sNickname = "p" + std::to_string(id);
        seat.iChip = 1000 + id;
        seat.sStatus = "SIT_PLAYING";
        seat.sFacebookID = facebook;
    };
    sit(2, 502, "22");
    sit(4, 504, "44");
    sit(6, 506, "66");
    auto picture = [&](int32_t i) { return view->g_mPicLoader[static_cast<size_t>(i)]->GetSwfControl(); };
    auto shown = [&](int32_t i) {
        return view->g_mPicLoader[static_cast<size_t>(i)]->parent() ==
               view->child("Player" + std::to_string(i) + "_mc.Image_mc.Pic_mc").get();
    };
    auto label = [&](int32_t i) {
        return view->childAs<rt::MovieClip>("Player" + std::to_string(i) + "_mc.Image_mc.Avatar_mc")->currentLabel();
    };
    auto settled = [&] { return picture(2) && picture(4) && label(6) != "Loading"; };
    t->DoLoadAllPlayerPic();
    ASSERT_TRUE(loop.pumpUntil(settled));
    loop.runUntilIdle();
    const auto first = picture(4);
    const auto second = picture(2);
    ASSERT_TRUE(shown(4));
    EXPECT_EQ(label(6), "avatar1000") << "the failed picture's stand-in";
    const size_t failedAsks = asked("/fb/66/picture");
    ASSERT_GT(failedAsks, 0u);

    // The next hand: the same players, one with a new chip count and name.
    t->g_mPlayerData[4]->iChip = 777;
    t->g_mPlayerData[4]->sNickname = "p504b";
    t->DoLoadAllPlayerPic();
    EXPECT_EQ(label(6), "Loading") << "the failed picture is asked for again";
    ASSERT_TRUE(loop.pumpUntil([&] { return label(6) != "Loading"; }));
    loop.runUntilIdle();
    EXPECT_EQ(picture(4), first) << "the same picture object";
    EXPECT_TRUE(shown(4));
    EXPECT_EQ(label(4), "avatar999");
    EXPECT_EQ(label(6), "avatar1000");
    EXPECT_EQ(asked("/fb/44/picture"), 1u);
    EXPECT_EQ(asked("/fb/66/picture"), 2 * failedAsks);
    EXPECT_TRUE(view->childAs<rt::MovieClip>("Player4_mc")->visible());
    EXPECT_EQ(view->childAs<rt::TextField>("Player4_mc.Info_mc.Nickname_txt")->text(), "p504b");
    EXPECT_EQ(view->childAs<rt::TextField>("Player4_mc.Info_mc.Chip_txt")->text(), "777");
    EXPECT_EQ(view->childAs<rt::MovieClip>("Player4_mc.Info_mc")->currentLabel(), "LCoin");
    // The kept seat takes each touch once.
    rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
    view->childAs<rt::MovieClip>("Player4_mc.Image_mc")->dispatchEvent(click);
    EXPECT_EQ(reports, std::vector<std::string>{"1,4"});

    // A new address, new players at the same addresses, and a seat that emptied.
    t->g_mPlayerData[2]->sFacebookID = "23";
    sit(4, 514, "44");
    sit(5, 505, "66");
    t->g_mPlayerData[6]->ResetParam(true);
    reports.clear();
    t->DoLoadAllPlayerPic();
    EXPECT_EQ(label(4), "Loading");
    view->childAs<rt::MovieClip>("Player4_mc.Image_mc")->dispatchEvent(click);
    EXPECT_TRUE(reports.empty()) << "a seat loading its new player's picture takes no touches";
    ASSERT_TRUE(loop.pumpUntil([&] { return picture(4) && picture(2) && label(5) != "Loading"; }));
    loop.runUntilIdle();
    EXPECT_NE(picture(4), first) << "the new player's picture";
    EXPECT_TRUE(shown(4));
    EXPECT_EQ(asked("/fb/44/picture"), 2u);
    EXPECT_NE(picture(2), second) << "the new address was loaded";
    EXPECT_EQ(asked("/fb/23/picture"), 1u);
    EXPECT_EQ(asked("/fb/66/picture"), 3 * failedAsks) << "the new player's picture is asked for";
    EXPECT_EQ(view->childAs<rt::TextField>("Player4_mc.Info_mc.Nickname_txt")->text(), "p514");
    EXPECT_FALSE(view->childAs<rt::MovieClip>("Player6_mc")->visible());
    EXPECT_EQ(view->childAs<rt::TextField>("Player6_mc.Info_mc.Nickname_txt")->text(), "");
    EXPECT_EQ(view->childAs<rt::TextField>("Player6_mc.Info_mc.Chip_txt")->text(), "");
    EXPECT_EQ(view->childAs<rt::MovieClip>("Player6_mc.Info_mc")->currentLabel(), "Hide");
    EXPECT_EQ(label(6), "avatar999");
    EXPECT_EQ(picture(6), nullptr);
    EXPECT_EQ(ViewErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pokertest
