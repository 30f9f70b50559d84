// The table layer's gift, mood and reward effects through its operations by name, on the manual
// clock at 100 frames a second: gift flights at nine- and five-seat tables, a gift during a
// flight and the turn's end, the first gift's and the emotes' own picture-75 scripts, the speech
// bubble's pop, stay and fade, the raid's schedule by count and its release mid-flight, the
// guild-war badges and the laurel.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGAvatarData.h"
#include "runtime/anim/Owned.h"
#include "tests/modules/poker/ViewLayerFixture.h"

namespace pokertest {
namespace {

using Json = rt::Json;

// Drives the table layer through calls by name and reads the result back from its clips, its log
// lines and its reports. The fixture hangs the layer in a controller clip beside a bottom bar,
// because a raid also hides a button that lies outside the layer. A test calls Init first, then
// Call to start an effect, then Run to move the manual clock, one picture every 10 ms. The view,
// the log and the reports last for a whole test, so cases that run in a loop rely on the case
// before them having cleaned up. Many tests end by counting what the module still owns, which
// shows that no tween or timer was left behind.
struct TableEffects : ViewLayer {
    // The table's controller clip holding the layer beside a bottom bar with its chest button.
    std::shared_ptr<rt::MovieClip> table = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> chestBtn = std::make_shared<rt::MovieClip>();

    TableEffects() {
        stage->setFrameRate(100);
        auto bar = std::make_shared<rt::MovieClip>();
        bar->setName("DownUI_mc");
        auto raider = std::make_shared<rt::MovieClip>();
        raider->setName("Raiderfun_mc");
        chestBtn->setName("Chest_btn");
        raider->addChild(chestBtn);
        bar->addChild(raider);
        table->addChild(bar);
        stage->addChild(table);
        table->addChild(view);
    }
    // The gift holders: on the gift layer, at which picture and where.
    std::shared_ptr<rt::MovieClip> Holder(size_t j) const { return view->g_mGiftAnime.at(j); }
    // Compares the parent itself, so a holder that was taken off the layer counts as off even
    // though g_mGiftAnime still keeps it.
    bool OnLayer(size_t j) const { return Holder(j)->parent() == view->child("GiftAnimeLayer_mc").get(); }
    // Where a gift starts and lands: 11.4 right of and 25 below the seat clip's own position. It
    // is read from the clip at each call, so it follows the seat mode of the last Init.
    rt::Point Corner(int i) const {
        auto seat = view->child("Player" + std::to_string(i) + "_mc");
        return {seat->x() + 11.4, seat->y() + 25};
    }
    // Builds a full gift record; the defaults suit tests that care only about the targets.
    // iPlayerMax stays 9 even at a five-seat table, so a refusal there comes from the mode given
    // to Init and not from this field.
    void Gift(Json targets, int64_t source = 0, int64_t type = 1, int64_t no = 2) {
        Call("SetGiftAnime", {B(true), rt::Value(Json{{"iSourceIndex", source},
                                                      {"iTargetIndex", std::move(targets)},
                                                      {"iGiftType", type},
                                                      {"iGiftNo", no},
                                                      {"iPlayerMax", 9}})});
    }
    void ExpectAt(size_t j, rt::Point p) const {
        EXPECT_NEAR(Holder(j)->x(), p.x, 1e-6) << "holder " << j;
        EXPECT_NEAR(Holder(j)->y(), p.y, 1e-6) << "holder " << j;
    }
    // Searches every line logged since the fixture began, so an earlier case in the same test can
    // satisfy it too.
    bool Logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TableEffects, AGiftToTheTableSendsOneHolderToEachOtherSeat) {
    struct Case {
        int mode;
        int seats;
    };
    for (const Case c : {Case{0, 9}, Case{1, 5}}) {
        SCOPED_TRACE(c.seats);
        Init(c.mode, c.mode == 1 ? "txhrace" : "txhpoker");
        const int giver = 2;
        Json targets = Json::array();
        // Leaves the giver out: with giver 2, nine seats give the eight targets 0, 1, 3 to 8, and
        // five seats give 0, 1, 3, 4.
        for (int i = 0; i < c.seats; ++i)
            if (i != giver) targets.push_back(i);
        Gift(targets, giver, 3, 9);
        EXPECT_TRUE(view->child("GiftAnimeLayer_mc")->visible());
        const size_t used = static_cast<size_t>(c.seats - 1);
        // All eight holders are checked in both modes, so at five seats holders 4 to 7 must be off
        // the layer.
        for (size_t j = 0; j < 8; ++j) {
            EXPECT_EQ(OnLayer(j), j < used) << j;
            if (j < used) {
                EXPECT_EQ(Holder(j)->currentLabel(), "g3_9");
                EXPECT_DOUBLE_EQ(Holder(j)->scaleX(), 0.66);
                ExpectAt(j, Corner(giver));
            }
        }
        // A flight takes 600 ms, so 300 ms is its middle. The first target is seat 0, as the giver
        // is seat 2.
        Run(300);
        const rt::Point from = Corner(giver), to = Corner(targets[0].get<int>());
        ExpectAt(0, {(from.x + to.x) / 2, (from.y + to.y) / 2});  // halfway, linear
        Run(300);
        for (size_t j = 0; j < used; ++j) ExpectAt(j, Corner(targets[j].get<int>()));
        // The turn's end, its gift's own animation still playing: every holder off, at "gn".
        Call("SetGiftAnime", {B(false), rt::Value(Json::object())});
        EXPECT_FALSE(view->child("GiftAnimeLayer_mc")->visible());
        for (size_t j = 0; j < 8; ++j) {
            EXPECT_FALSE(OnLayer(j));
            EXPECT_EQ(Holder(j)->currentLabel(), "gn");
        }
        EXPECT_EQ(rt::countOwned(&moduleKey).tweens, 0u);
    }
}

TEST_F(TableEffects, AGiftDuringAFlightStartsOverFromGn) {
    Init(0);
    Gift(Json::array({1, 3, 5, 7}), 0);
    // Stops halfway through the 600 ms flight, so that all four holders are still moving when the
    // next gift comes.
    Run(300);
    Gift(Json::array({8}), 4, 0, 3);
    for (size_t j = 1; j < 4; ++j) EXPECT_EQ(Holder(j)->currentLabel(), "gn") << j;
    EXPECT_EQ(Holder(0)->currentLabel(), "g0_3");
    ExpectAt(0, Corner(4));
    // Taken after the second gift has reset the holders. The 600 ms that follow would have
    // finished the old flight, so holder 1 would be elsewhere if its tween had survived.
    const rt::Point stopped{Holder(1)->x(), Holder(1)->y()};
    Run(600);
    ExpectAt(0, Corner(8));
    // The old flights stopped where the reset found them.
    ExpectAt(1, stopped);
}

TEST_F(TableEffects, TheFirstGiftClearsItselfAtItsPicture75AndTheOthersStay) {
    Init(0);
    Gift(Json::array({1}), 0, 0, 0);
    // 700 ms is 70 pictures: the flight has landed at 600 ms, but the animation is still short of
    // picture 75.
    Run(700);
    ASSERT_EQ(Holder(0)->currentLabel(), "g0_0");
    Run(100);  // past the animation's 75th picture
    EXPECT_EQ(Holder(0)->currentFrame(), 1);
    // The same seats with another gift: 2000 ms is far past picture 75, yet the label must remain.
    Gift(Json::array({1}), 0, 2, 4);
    Run(2000);
    EXPECT_EQ(Holder(0)->currentLabel(), "g2_4");
}

TEST_F(TableEffects, ABadGiftRecordDrawsNothing) {
    Init(0);
    // Each record breaks one rule: no fields, no targets, a type without a picture, a giver beyond
    // seat 8, a target that is not a number, no giver. In the fifth, the good target 3 must not be
    // drawn either, so a record is refused as a whole.
    const std::vector<Json> bad = {
        Json::object(),
        {{"iSourceIndex", 0}, {"iTargetIndex", Json::array()}, {"iGiftType", 1}, {"iGiftNo", 1}},
        {{"iSourceIndex", 0}, {"iTargetIndex", Json::array({3})}, {"iGiftType", 4}, {"iGiftNo", 0}},
        {{"iSourceIndex", 9}, {"iTargetIndex", Json::array({3})}, {"iGiftType", 1}, {"iGiftNo", 1}},
        {{"iSourceIndex", 0}, {"iTargetIndex", Json::array({3, "x"})}, {"iGiftType", 1}, {"iGiftNo", 1}},
        {{"iTargetIndex", Json::array({3})}, {"iGiftType", 1}, {"iGiftNo", 1}},
    };
    for (const Json& record : bad) {
        SCOPED_TRACE(record.dump());
        Call("SetGiftAnime", {B(true), rt::Value(record)});
        EXPECT_FALSE(view->child("GiftAnimeLayer_mc")->visible());
        for (size_t j = 0; j < 8; ++j) EXPECT_FALSE(OnLayer(j));
    }
    EXPECT_TRUE(Logged("SetGiftAnime Error : no gift picture g4_0"));
    EXPECT_TRUE(Logged("SetGiftAnime Error : no seat 9"));
    // Five seats: a show index beyond them is no seat either.
    Init(1, "txhrace");
    // Seat 5 exists in nine-seat mode but not here, where show indexes run from 0 to 4.
    Gift(Json::array({5}), 0);
    EXPECT_FALSE(OnLayer(0));
}

TEST_F(TableEffects, AnEmotePlaysAndClearsItself) {
    Init(0);
    auto holder = Mc("PlayerAnime3_mc.MoodEff_mc");
    Call("ShowMoodEffect", {I(3), I(23)});
    EXPECT_EQ(holder->currentLabel(), "m23");
    Run(700);
    EXPECT_EQ(holder->currentLabel(), "m23");
    Run(100);
    EXPECT_EQ(holder->currentFrame(), 1) << "the performance's picture 75";
    // Cuts the emote off after 10 pictures, long before it would clear itself, so only the -1 can
    // have brought the holder back to picture 1.
    Call("ShowMoodEffect", {I(3), I(4)});
    Run(100);
    Call("ShowMoodEffect", {I(3), I(-1)});
    EXPECT_EQ(holder->currentFrame(), 1) << "cleared at once";
    // My seat cleared clears my emote.
    Call("ShowMoodEffect", {I(0), I(1)});
    auto me = std::make_shared<modules::poker::TXHGAvatarData>();
    me->bIsMe = true;
    // The avatar goes along with the clearing call, marked as me, so this covers the clearing of
    // my own seat.
    Call("SetTablePlayer", {B(false), I(0), I(0), rt::Value(std::static_pointer_cast<rt::Object>(me))});
    EXPECT_EQ(Mc("PlayerAnime0_mc.MoodEff_mc")->currentFrame(), 1);
    // Outside the layout: refused with a line.
    Call("ShowMoodEffect", {I(9), I(1)});
    Call("ShowMoodMessage", {I(-1), S("hi")});
    EXPECT_TRUE(Logged("ShowMoodEffect Error : No Seat 9"));
    EXPECT_TRUE(Logged("ShowMoodMessage Error : No Seat -1"));
}

TEST_F(TableEffects, TheBubblePopsStaysAndFades) {
    Init(0);
    auto bubble = Mc("PlayerAnime2_mc.MoodMsg_mc");
    // "$&" stands for the matched text in a regex replacement; reading it back unchanged shows the
    // phrase is put in literally.
    Call("ShowMoodMessage", {I(2), S("Nice hand $&")});
    EXPECT_TRUE(bubble->visible());
    EXPECT_DOUBLE_EQ(bubble->scaleX(), 0.5);
    EXPECT_EQ(Text("PlayerAnime2_mc.MoodMsg_mc.Msg_txt"), "Nice hand $&");
    Run(1000);
    EXPECT_DOUBLE_EQ(bubble->scaleX(), 1);
    Run(3000);
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1);
    // The bubble is still fully opaque at 4000 ms and hidden at 4300, so 4150 ms is mid-fade and
    // alpha should be near 0.5.
    Run(150);
    EXPECT_GT(bubble->alpha(), 0.3);
    EXPECT_LT(bubble->alpha(), 0.7);
    Run(150);
    EXPECT_FALSE(bubble->visible()) << "hidden 4.3 s after the pop";
    // A new phrase restarts it; an empty one hides it at once.
    Call("ShowMoodMessage", {I(2), S("one")});
    Run(3000);
    Call("ShowMoodMessage", {I(2), S("two")});
    EXPECT_DOUBLE_EQ(bubble->scaleX(), 0.5);
    // The first phrase would have faded 1000 to 1300 ms into this wait. The second ends its stay
    // exactly here, so full alpha shows that only the new timing counts.
    Run(4000);
    EXPECT_TRUE(bubble->visible());
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1) << "the first phrase's fade is gone";
    Call("ShowMoodMessage", {I(2), S("")});
    EXPECT_FALSE(bubble->visible());
    EXPECT_EQ(rt::countOwned(&moduleKey).tweens, 0u);
}

// What the raid shows, as "what@ms" in order: reports, each soldier's arrival on the layer, the
// clear.
std::vector<std::string> RunRaid(TableEffects& t, int64_t ms) {
    std::vector<std::string> seen;
    auto layer = t.view->childAs<rt::MovieClip>("RaiderAnimeLayer_mc");
    // Counting starts from what is already there, so reports and clips from before the call are
    // not listed.
    size_t reports = t.reports.size();
    int32_t clips = layer->numChildren();
    // Steps one picture at a time and stamps an event with the end of its step: something seen in
    // the step from 90 to 100 ms is "@100". Reports are listed before layer changes of the same
    // step, which is why "10,10@100" precedes "RaiderAnimation0@100".
    for (int64_t now = 0; now < ms; now += 10) {
        t.Run(10);
        const std::string at = "@" + std::to_string(now + 10);
        for (; reports < t.reports.size(); ++reports) seen.push_back(t.reports[reports] + at);
        // Names only the topmost clip, so two soldiers added in one step would show as one; they
        // come 200 ms apart.
        if (layer->numChildren() > clips) {
            seen.push_back(layer->getChildAt(layer->numChildren() - 1)->name() + at);
        } else if (layer->numChildren() < clips) {
            seen.push_back("clear" + at);
        }
        clips = layer->numChildren();
    }
    return seen;
}

TEST_F(TableEffects, TheRaidShowsItsSoldiersByCountAndClearsAt3Point5Seconds) {
    struct Case {
        int count;
        int clips;
    };
    Init(0);
    view->setProperty("g_iRaiderLocationfix", rt::Value(Json::array({20, 10})));
    auto chest = Mc("ChestAnime_mc");
    // The number of soldiers does not simply rise with the count: 2 gives two clips, 3 gives one
    // and 40 gives six. The cases share one view, so each raid must give back the chest, the
    // button and an empty layer for the next.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 1}, Case{5, 3}, Case{10, 4}, Case{40, 6}}) {
        SCOPED_TRACE(c.count);
        param->iPlayerRaiderCountForAnime = c.count;
        Call("SetRaiderAnimeStatus");
        EXPECT_TRUE(chest->visible());
        EXPECT_FALSE(chestBtn->visible());
        std::vector<std::string> expect = {"10,10@100"};
        for (int k = 0; k < c.clips; ++k) expect.push_back("RaiderAnimation" + std::to_string(k) + "@" + std::to_string(100 + 200 * k));
        std::vector<std::string> arrivals;
        // A soldier arrives 960 ms after it appears: the first at 1060 ms, the second at 1260.
        for (int k = 0; k < c.clips; ++k) arrivals.push_back("10,11@" + std::to_string(1060 + 200 * k));
        // The displays and the arrivals interleave by time.
        std::vector<std::string> merged;
        // Both lists are already in time order, as std::merge requires. With six soldiers the last
        // appears at 1100 ms, after the first arrival at 1060, so simply joining the lists would
        // give the wrong order. The times are compared as numbers because as text "1060" sorts
        // before "300".
        std::merge(expect.begin(), expect.end(), arrivals.begin(), arrivals.end(), std::back_inserter(merged),
                   [](const std::string& a, const std::string& b) {
                       return std::stoi(a.substr(a.find('@') + 1)) < std::stoi(b.substr(b.find('@') + 1));
                   });
        merged.push_back("clear@3500");
        EXPECT_EQ(RunRaid(*this, 3600), merged);
        EXPECT_FALSE(chest->visible());
        EXPECT_TRUE(chestBtn->visible());
        EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
    }
}

TEST_F(TableEffects, SoldiersStartTogetherAndEachArrivalBumpsTheChest) {
    Init(0);
    view->setProperty("g_iRaiderLocationfix", rt::Value(Json::array({20, 10})));
    param->iPlayerRaiderCountForAnime = 2;
    Call("SetRaiderAnimeStatus");
    // The second soldier has only just appeared at 300 ms, while the first, on the layer since 100
    // ms, must still be at the starting point.
    Run(300);
    for (const char* name : {"RaiderAnimeLayer_mc.RaiderAnimation0", "RaiderAnimeLayer_mc.RaiderAnimation1"}) {
        auto raider = Mc(name);
        EXPECT_EQ(raider->x(), 237);
        EXPECT_EQ(raider->y(), 192);
        EXPECT_DOUBLE_EQ(raider->scaleX(), 0.66);
    }
    // Brings the first raid to 3600 ms, past its clear at 3500, so the next one starts on an empty
    // layer.
    Run(3300);
    // One soldier: its arrival grows the chest in 0.1 s, which then shrinks back in 0.1 s.
    param->iPlayerRaiderCountForAnime = 1;
    Call("SetRaiderAnimeStatus");
    auto chest = Mc("ChestAnime_mc");
    // Ends 10 ms before the arrival at 1060 ms. The later steps read the chest at 1110 ms while it
    // grows, at 1160 at its largest, and at 1280 after it has shrunk back.
    Run(1050);
    EXPECT_DOUBLE_EQ(chest->scaleX(), 1);
    Run(60);
    EXPECT_GT(chest->scaleX(), 1);
    Run(50);  // 1.16 s
    EXPECT_DOUBLE_EQ(chest->scaleX(), 1.8);
    EXPECT_DOUBLE_EQ(chest->scaleY(), 1.8);
    Run(120);
    EXPECT_DOUBLE_EQ(chest->scaleX(), 1);
    // No count, no raid.
    Run(3000);
    param->iPlayerRaiderCountForAnime = 0;
    Call("SetRaiderAnimeStatus");
    EXPECT_FALSE(chest->visible());
    EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
}

TEST_F(TableEffects, AReleaseMidRaidLeavesNothingToRun) {
    Init(0);
    param->iPlayerRaiderCountForAnime = 10;
    Call("SetRaiderAnimeStatus");
    // All four soldiers for a count of 10 are out by 700 ms and none has arrived before 1060, so
    // the release cuts every flight.
    Run(1000);
    ASSERT_EQ(Mc("RaiderAnimeLayer_mc")->numChildren(), 4);
    // Drops the report made at the raid's start, so anything found later must come from work that
    // outlived the release.
    reports.clear();
    table->removeChild(view.get());  // the layer's release
    EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
    // Runs well past 3500 ms, when the raid would have cleared itself, to catch late arrivals or a
    // second clear.
    Run(5000);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Mc("RaiderAnimeLayer_mc")->numChildren(), 0);
    EXPECT_FALSE(Mc("ChestAnime_mc")->visible());
    EXPECT_TRUE(chestBtn->visible()) << "the chest button is given back";
}

TEST_F(TableEffects, GuildWarBadges) {
    Init(1, "txhguild");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Mc("PlayerAnime" + std::to_string(i) + "_mc.GuildPoint_mc")->visible());
        EXPECT_EQ(Text("PlayerAnime" + std::to_string(i) + "_mc.GuildPoint_mc.Point_txt"), "0");
    }
    struct Case {
        int64_t points;
        bool pop;
        const char* text;  // nullptr: hidden
        double startScale;
    };
    auto badge = Mc("PlayerAnime3_mc.GuildPoint_mc");
    // Zero points do not pop even when asked to, so that badge starts at full scale. A negative
    // count hides the badge instead of showing a number.
    for (const Case c : {Case{25, true, "25", 0.5}, Case{0, true, "0", 1}, Case{7, false, "7", 1},
                         Case{-1, true, nullptr, 1}}) {
        SCOPED_TRACE(c.points);
        Call("SetPlayerGuildWarPoint", {I(3), I(c.points), B(c.pop)});
        EXPECT_EQ(badge->visible(), c.text != nullptr);
        if (!c.text) continue;
        EXPECT_EQ(Text("PlayerAnime3_mc.GuildPoint_mc.Point_txt"), c.text);
        EXPECT_DOUBLE_EQ(badge->scaleX(), c.startScale);
        Run(1000);
        EXPECT_DOUBLE_EQ(badge->scaleX(), 1);
    }
    Call("SetPlayerGuildWarPoint", {I(1), I(40)});  // pop by default
    EXPECT_DOUBLE_EQ(Mc("PlayerAnime1_mc.GuildPoint_mc")->scaleX(), 0.5);
    // Released while seat 1's pop is still at its starting scale, so the count below also shows
    // that a running pop is cancelled.
    view->ezDoRelease();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Mc("PlayerAnime" + std::to_string(i) + "_mc.GuildPoint_mc")->visible());
    EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
}

TEST_F(TableEffects, TheLaurelRunsOnUntilTurnedOff) {
    Init(0);
    auto laurel = Mc("PlayerAnime5_mc.WinLaurel_mc");
    EXPECT_FALSE(laurel->visible());
    Call("SetPlayerLaurelEffect", {B(true), I(5)});
    EXPECT_TRUE(laurel->visible());
    EXPECT_EQ(laurel->currentFrame(), 2);
    // Four pictures on from picture 2, so a laurel that wrongly restarted on the second call would
    // be told apart from one that carries on.
    Run(40);
    const int32_t running = laurel->currentFrame();
    ASSERT_GT(running, 2);
    Call("SetPlayerLaurelEffect", {B(true), I(5)});
    EXPECT_EQ(laurel->currentFrame(), running) << "a running laurel carries on";
    Call("ResetHandUI");
    EXPECT_FALSE(laurel->visible());
    EXPECT_EQ(laurel->currentFrame(), 1);
    Call("SetPlayerLaurelEffect", {B(true), I(5)});
    Call("SetTablePlayer", {B(false), I(5), I(0)});
    EXPECT_FALSE(laurel->visible()) << "the seat's clear";
}

}  // namespace
}  // namespace pokertest
