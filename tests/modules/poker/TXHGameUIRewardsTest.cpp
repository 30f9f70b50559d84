// The table's side features on the real shell with the table package's own clips: the jackpot
// balance by table type and blind into the shell's login record, the seat lights, the winners
// list handed to the rules panel, the raid's progress bar and winner banner, the treasure chest's
// countdown, digits and timer, and the level-up queue that waits for the hand's result.
#include <gtest/gtest.h>

#include "runtime/anim/Owned.h"
#include "runtime/text/TextField.h"
#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

// Seats the player at a poker table through server packets and checks what the table's side
// features leave in the clips, text fields, timers and shared records. A test calls At to enter a
// table and apply its info, hands packets to Deliver, moves the loop's time by hand with advance,
// and then reads the recorded view calls or the clips themselves. The shell object root and its
// records outlive a single table, so a test that visits several tables calls Leave between them
// and sets the records it depends on anew in each case.
class TableRewards : public SeatFixture {
protected:
    // Seated at seat 0 with the others at their own seats.
    std::shared_ptr<modules::poker::TXHGameUI> At(const std::string& sType, int64_t iBigBlind,
                                                   const std::vector<int32_t>& others = {}) {
        auto t = Entered();
        // The minimum and maximum buy-in follow from the blind: a big blind of 100 gives 200 and
        // 2000.
        Apply(Info(Config(sType, iBigBlind, iBigBlind * 2, iBigBlind * 20), Player(0, kMe),
                   Players(others)));
        // Entering and seating make view calls of their own. They are dropped here so that a test
        // counts only what its own packets cause.
        ViewCalls().clear();
        return t;
    }
    // Lists the player at seat 0 first, then one player per given seat with the id seat * 11, so
    // seat 3 holds player 33. Seat 0 must not be among the others, or it would be listed twice.
    static rt::Json Players(const std::vector<int32_t>& others) {
        rt::Json players = rt::Json::array({Player(0, kMe)});
        for (int32_t seat : others) players.push_back(Player(seat, seat * 11));
        return players;
    }
    void Leave() {
        root->EnterToLobbyUIProc("GameUI", true);
        // Runs the work queued by the change of page, so that the next At starts from a finished
        // return to the lobby.
        loop.runUntilIdle();
    }
    template <class T = rt::MovieClip>
    std::shared_ptr<T> Clip(modules::poker::TXHGameUI& t, const std::string& path) {
        // The cast gives null both for a missing path and for a clip of another type. Either one
        // is recorded as a failure with the path, but the test runs on, so a caller that goes on
        // to use the pointer should check it first.
        auto c = std::dynamic_pointer_cast<T>(t.ViewAt(path));
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    std::string ChestTime(modules::poker::TXHGameUI& t) {
        auto txt = Clip<rt::TextField>(t, "DownUI_mc.Chestfun_mc.time_txt");
        // The placeholder matches no expected time, so a missing text field fails the comparison
        // instead of crashing.
        return txt ? txt->text() : "<none>";
    }
    bool ChestShown(modules::poker::TXHGameUI& t) {
        auto c = t.ViewAt("DownUI_mc.Chestfun_mc");
        // A chest that is missing from the view counts as not shown.
        return c && c->visible();
    }
};

TEST_F(TableRewards, TheJackpotBalanceCountsOnlyAtOrdinaryTablesOfBigBlind100) {
    struct Case {
        const char* sType;
        int64_t iBigBlind;
        bool bTaken;
    };
    // Type and blind must both fit: "txhguild" at 200 fails by its type alone and "txhpoker" at 50
    // by its blind alone. "txhallin" at 200 shows that blinds above 100 count as well.
    const Case cases[] = {{"txhpoker", 100, true}, {"txhallin", 200, true}, {"txhpoker", 50, false},
                          {"txhguild", 200, false}, {"txhrace", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " " << c.iBigBlind);
        // The 5 is neither the delivered balance nor 0, so a record that was left alone can be
        // told from one that was overwritten or reset.
        root->g_mMainInfo->mLogin2 = {{"jackpot_txh", 5}};
        auto t = At(c.sType, c.iBigBlind);
        // The balance does not fit into 32 bits, so a narrowing anywhere on its way to the
        // parameter, the animation or the login record would show.
        Deliver({{{"proto", "TXH2GCT_NTF_SHOW_JP_BALANCE_PL"}, {"jp_balance", 12345678901LL}}});
        EXPECT_EQ(t->g_mTXHParam->iJackpot, c.bTaken ? 12345678901LL : 0);
        const auto rolls = Calls("Bonus_mc.InGameRunBonusAnime");
        ASSERT_EQ(rolls.size(), c.bTaken ? 1u : 0u);
        if (c.bTaken) {
            EXPECT_EQ(rolls[0].args.at(0).toInt(), 12345678901LL);
            EXPECT_TRUE(rolls[0].args.at(1).toBool());
        }
        // The login record is compared only after leaving, and the table's own parameter before
        // it.
        Leave();
        EXPECT_EQ(root->g_mMainInfo->mLogin2["jackpot_txh"], c.bTaken ? 12345678901LL : 5)
            << "read back after the return to the lobby";
    }
}

TEST_F(TableRewards, TheSeatLightsFollowTheSeatedCountAndTheAllLightsPlayOncePerRunOfFive) {
    // With the player at seat 0 this makes five seated, the number at which all five lights and
    // the all-lights clip play.
    auto t = At("txhpoker", 100, {1, 2, 3, 4});
    // Looks the light up on whatever table t holds at the time of the call.
    auto light = [&](int i) { return Clip(*t, "UpUI_mc.Bonus_mc.shing" + std::to_string(i) + "_mc"); };
    auto all = Clip(*t, "UpUI_mc.Bonus_mc.AllLights_mc");
    auto count = Clip(*t, "UpUI_mc.Bonus_mc.showSitPlayer_mc");
    auto ring = Clip(*t, "UpUI_mc.Bonus_mc.LightRound_mc");
    ASSERT_TRUE(all && count && ring);
    // Applies a whole new table info, which replaces the seated players, and then refreshes the
    // lights from it.
    auto seats = [&](const std::vector<int32_t>& others) {
        Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe), Players(others)));
        t->showJPPlayerLights();
    };
    seats({1, 2, 3, 4});
    // The counter's frame is the number seated plus one: five give frame 6, and the three seated
    // further down give frame 4.
    EXPECT_EQ(count->currentFrame(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(light(i)->visible() && light(i)->isPlaying()) << i;
    EXPECT_TRUE(all->visible() && all->isPlaying());
    EXPECT_TRUE(ring->isPlaying());
    // Parks the clip on frame 1, so that a second start would be visible as a change of frame.
    all->gotoAndStop(1);
    seats({1, 2, 3, 4});
    EXPECT_EQ(all->currentFrame(), 1) << "not again within the same run of five";
    // Three seated leave lights 0 to 2 on and turn 3 and 4 off. Dropping below five also ends the
    // run, which lets the all-lights clip play at the next five.
    seats({1, 2});
    EXPECT_EQ(count->currentFrame(), 4);
    EXPECT_TRUE(light(2)->visible());
    EXPECT_FALSE(light(3)->visible());
    EXPECT_FALSE(light(4)->visible());
    EXPECT_FALSE(all->visible());
    // The ring has to be both rewound and stopped, as a clip that still played could merely be
    // passing frame 1.
    EXPECT_EQ(ring->currentFrame(), 1);
    EXPECT_FALSE(ring->isPlaying());
    seats({1, 2, 3, 4});
    EXPECT_TRUE(light(3)->visible() && light(4)->visible());
    EXPECT_TRUE(all->visible() && all->isPlaying()) << "the second run of five plays it again";
    Leave();

    // A hidden counter (big blind below 100) is left alone.
    t = At("txhpoker", 50, {1, 2, 3, 4});
    // Fetched again because the earlier pointer belongs to the clips of the table just left.
    count = Clip(*t, "UpUI_mc.Bonus_mc.showSitPlayer_mc");
    t->showJPPlayerLights();
    // Five are seated here too, so an update would have moved the counter to frame 6.
    EXPECT_EQ(count->currentFrame(), 1);
}

TEST_F(TableRewards, TheWinnersListOpensTheRulesPanelOnThePageOfTheTable) {
    struct Case {
        const char* sType;
        int64_t iPage;  // -1: not opened
    };
    // The page goes by table type. For "txhrace" the request is still sent and answered, and only
    // the opening of the panel is left out.
    const Case cases[] = {{"txhpoker", 0}, {"txhguild", 1}, {"txhrace", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sType);
        auto t = At(c.sType, 100);
        std::vector<rt::Args> opened;
        // Puts a recorder in the place of the panel's opener. It writes to a vector local to this
        // case, and the table is left before that vector goes out of scope.
        t->setDynamicMethod("SetJPRuleUIStatus", [&](const rt::Args& a) {
            opened.push_back(a);
            return rt::Value();
        });
        // Sent keeps the packets of the earlier cases, so the new request is recognised by the
        // count growing by one.
        const size_t sent = Sent("GCT2GWY_REQ_COMMUNITY_LIST").size();
        t->Pkt_GCT2GWY_REQ_COMMUNITY_LIST();
        ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_COMMUNITY_LIST"));
        const auto req = Sent("GCT2GWY_REQ_COMMUNITY_LIST");
        ASSERT_EQ(req.size(), sent + 1);
        EXPECT_EQ(req.back()["label_type"], "TXH_RANK");
        // The payload travels as JSON text inside the packet. It is parsed before comparing so
        // that the order of its keys does not matter.
        EXPECT_EQ(rt::Json::parse(req.back()["payload"].get<std::string>()),
                  (rt::Json{{"proto", "GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL"}, {"sort_type", 45}}));
        const rt::Json reply = {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH"},
                                {"rank_payload", rt::Json{{"players", rt::Json::array()}}.dump()}};
        Deliver({reply});
        ASSERT_EQ(opened.size(), c.iPage >= 0 ? 1u : 0u);
        if (c.iPage >= 0) {
            EXPECT_TRUE(opened[0].at(0).toBool());
            EXPECT_EQ(opened[0].at(1).toInt(), c.iPage);
            // The panel gets the reply's payload as it came, still as text and not as a parsed
            // object.
            EXPECT_EQ(opened[0].at(2).toJson()["rank_payload"], reply["rank_payload"]);
        }
        Leave();
    }
}

TEST_F(TableRewards, TheRaidBarFillsByItsTargetAndTheWinnerBannerGoesAfter7s) {
    auto t = At("txhpoker", 100, {1, 2, 3, 4});
    std::vector<rt::Args> panels;
    t->setDynamicMethod("SetRaiderUIStatus", [&](const rt::Args& a) {
        panels.push_back(a);
        return rt::Value();
    });
    // Called before any raid notice has arrived, so it must send nothing. The count of 0 after the
    // cases below covers this call.
    t->Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL();
    auto bar = t->ViewAt("DownUI_mc.Raiderfun_mc.Progress_mc.Progress_mc");
    auto raider = Clip(*t, "DownUI_mc.Raiderfun_mc");
    ASSERT_TRUE(bar && raider);
    EXPECT_EQ(raider->currentFrame(), 1) << "five seated at big blind 100";
    struct Case {
        int64_t iTotal, iTarget;
        double x;
    };
    // The bar's x runs from -69 when empty to -23 when full, which is -69 + 46 * total / target:
    // 50 of 100 gives -46. 150 of 100 stops at -23, and a target of 0 or less gives an empty bar
    // instead of a division.
    const Case cases[] = {{150, 100, -23}, {50, 100, -46}, {0, 100, -69}, {30, 0, -69}, {30, -5, -69}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iTotal << " of " << c.iTarget);
        Deliver({{{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL"},
                  {"total_bots", c.iTotal},
                  {"target_bots", c.iTarget},
                  {"flying_bots", rt::Json::array({{{"bots", 3}}})},
                  {"my_bots", -1},
                  {"winner_banner", rt::Json::array()}}});
        EXPECT_DOUBLE_EQ(bar->x(), c.x);
    }
    EXPECT_TRUE(t->g_mTXHParam->bRaiderBOTPlay);
    // Taken from the "bots" value of the notice's "flying_bots" entry.
    EXPECT_EQ(t->g_mTXHParam->iPlayerRaiderCountForAnime, 3);
    EXPECT_EQ(t->g_mTXHParam->iPlayerRaiderCount, 0) << "-1 is not given";
    // The weekly request goes only once a notice has come.
    EXPECT_EQ(Actions("GCT2TXH_REQ_WEEKLY_POT_BOTS_PL").size(), 0u);
    // The same call as at the start of the test. Now that notices have arrived it does send,
    // asking for 100 rows.
    t->Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL();
    const auto weekly = Actions("GCT2TXH_REQ_WEEKLY_POT_BOTS_PL", 1);
    ASSERT_EQ(weekly.size(), 1u);
    EXPECT_EQ(weekly[0]["rows"], 100);
    Deliver({{{"proto", "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL"}, {"this_week", rt::Json::object()}}});
    // The panel opens on the reply and not on the request, and exactly once.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(panels[0].at(0).toBool());

    // Dropped so that the chest sound found below can only come from the banner's notice.
    mixer.clearRecords();
    // The banner is a list of the winner's name and then the prize as ready text. The earlier
    // notices carried an empty list and so showed no winner.
    Deliver({{{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL"},
              {"total_bots", 0},
              {"target_bots", 100},
              {"flying_bots", rt::Json::array()},
              {"my_bots", 12},
              {"winner_banner", rt::Json::array({"Somchai", "50,000"})}}});
    EXPECT_EQ(t->g_mTXHParam->iPlayerRaiderCount, 12);
    // Frame 3 shows the winner and frame 1 is the resting state at this table. The text fields are
    // looked up only after the switch to frame 3.
    EXPECT_EQ(raider->currentFrame(), 3);
    auto name = Clip<rt::TextField>(*t, "DownUI_mc.Raiderfun_mc.RaiderWin_mc.TxtGroup_mc.Name_txt");
    auto prize = Clip<rt::TextField>(*t, "DownUI_mc.Raiderfun_mc.RaiderWin_mc.TxtGroup_mc.Prize_txt");
    ASSERT_TRUE(name && prize);
    EXPECT_EQ(name->text(), "Somchai");
    EXPECT_EQ(prize->text(), "50,000");
    bool opened = false;
    for (const auto& r : mixer.records()) opened |= r.sound == "TXH_SE_RaiderOpenChest";
    EXPECT_TRUE(opened);
    // One millisecond short of 7 s the banner must still stand, and the next millisecond takes it
    // away.
    loop.advance(6999);
    EXPECT_EQ(raider->currentFrame(), 3);
    loop.advance(1);
    EXPECT_EQ(raider->currentFrame(), 1);
}

TEST_F(TableRewards, TheChestCountsDownShowsItsCoinsAndStopsWithTheTable) {
    auto t = At("txhpoker", 100);
    auto notice = [&](int64_t s) {
        Deliver({{{"proto", "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL"}, {"next_open_seconds", s}}});
    };
    // Timers are counted by their owner. The key is taken once up front, so the count can still be
    // asked for after the table has been left.
    const void* key = Module()->ezOwnerKey();
    struct Case {
        int64_t iSeconds;
        const char* sText;
        const char* sAfterOne;  // one second later
        size_t iTimers;
    };
    // The time is minutes, a colon and two digits of seconds, so 125 s reads 2:05. A notice of 0
    // shows 0:00 and starts no timer.
    const Case cases[] = {{125, "2:05", "2:04", 1}, {60, "1:00", "0:59", 1}, {9, "0:09", "0:08", 1},
                          {1, "0:01", "0:00", 1},   {0, "0:00", "0:00", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iSeconds);
        // From the second case on, the notice usually arrives while the previous countdown still
        // runs. It has to replace that timer, as two running together would take two seconds off
        // at each tick.
        notice(c.iSeconds);
        EXPECT_EQ(ChestTime(*t), c.sText);
        EXPECT_EQ(rt::Timer::countRunning(key), c.iTimers) << "one timer at a time";
        loop.advance(1000);
        EXPECT_EQ(ChestTime(*t), c.sAfterOne);
    }
    // At big blind 100 the chest stays visible at zero.
    EXPECT_TRUE(ChestShown(*t));
    EXPECT_EQ(rt::Timer::countRunning(key), 0u) << "the chest timer never runs below 0";
    // A negative time hides the chest and leaves no timer, unlike 0, which keeps it on screen.
    notice(-1);
    EXPECT_FALSE(ChestShown(*t));
    EXPECT_EQ(rt::Timer::countRunning(key), 0u);

    // The opening: the open request, the coins won and the next countdown.
    t->GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL();
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO"));
    const auto open = Sent("GCT2GWY_REQ_GAME2_DBAINFO");
    // The chest request is wrapped as JSON text in the gateway's packet, so its own name is found
    // only after parsing.
    EXPECT_EQ(rt::Json::parse(open.back()["payload"].get<std::string>())["proto"],
              "GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL");
    Deliver({{{"proto", "DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL"},
              {"result", Result(0)},
              {"get_treasure_chest_coin", 4567},
              {"next_open_seconds", 300}}});
    auto coin = Clip(*t, "DownUI_mc.Chestfun_mc.coin_mc");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->currentFrame(), 2);
    // Each digit clip stands on the digit's value plus one, with Num0 the leading digit: 4567 puts
    // Num0 to Num3 on frames 5, 6, 7 and 8.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Clip(*t, "DownUI_mc.Chestfun_mc.coin_mc.Num" + std::to_string(i) + "_mc")->currentFrame(),
                  5 + i);
    EXPECT_EQ(ChestTime(*t), "5:00");
    // The notice of -1 had ended the countdown, so this timer was started by the reply itself.
    EXPECT_EQ(rt::Timer::countRunning(key), 1u);
    const size_t boxes = root->boxes.size();
    // The failed reply carries no next time. It must only show its message and leave the running
    // countdown of 300 s alone.
    Deliver({{{"proto", "DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL"}, {"result", Result(-3, "not yet")}}});
    ASSERT_EQ(root->boxes.size(), boxes + 1);
    EXPECT_EQ(root->boxes.back().sMeg, "not yet");
    EXPECT_EQ(rt::Timer::countRunning(key), 1u) << "a failure leaves the countdown";

    Leave();
    EXPECT_EQ(rt::Timer::countRunning(key), 0u) << "the release stops the chest";
    // A tick left behind would fire within these five seconds, after the table is gone.
    loop.advance(5000);
}

TEST_F(TableRewards, AChestAtBigBlind10StaysHiddenAtZero) {
    auto t = At("txhpoker", 10);
    auto chest = t->ViewAt("DownUI_mc.Chestfun_mc");
    // Made visible by hand, so that a hidden chest below is the notice's doing and not just its
    // starting state.
    chest->setVisible(true);
    Deliver({{{"proto", "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL"}, {"next_open_seconds", 0}}});
    EXPECT_FALSE(chest->visible());
    // The countdown still runs at this blind: its text reaches 0:00 after two seconds while the
    // chest stays out of sight.
    Deliver({{{"proto", "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL"}, {"next_open_seconds", 2}}});
    loop.advance(2000);
    EXPECT_FALSE(chest->visible()) << "the ticks keep it hidden too";
    EXPECT_EQ(ChestTime(*t), "0:00");
}

TEST_F(TableRewards, LevelUpsAndAchievementsWaitForTheResultThenPlay3200msApart) {
    auto t = At("txhpoker", 100);
    Deliver({{{"proto", "DBA2GCT_NTF_LEVEL_UP_PL"}, {"new_level_id", 12}},
             {{"proto", "DBA2GCT_NTF_ACHIEVEMENT_PL"}, {"achievement_no", "a7"}, {"tip", "won"}}});
    // Longer than three spacings of 3200 ms, so a queue that started by itself would have played
    // both entries by now.
    loop.advance(10000);
    EXPECT_TRUE(Calls("DownUI_mc.SetAchievementAnime").empty()) << "queued without a start";
    EXPECT_EQ(t->g_mAchieveAnimeSchedule->GetAnimeListLength(), 2u);
    // The result's step (10, 2) starts the queue.
    t->g_mAchieveAnimeSchedule->PlayAnime();
    // Collects the index and data of the entries played so far. Calls with a negative index are
    // left out, as they show no entry.
    auto shown = [&] {
        std::vector<std::pair<int64_t, rt::Json>> out;
        for (const auto& c : Calls("DownUI_mc.SetAchievementAnime"))
            if (c.args.at(0).toInt() >= 0) out.emplace_back(c.args.at(0).toInt(), c.args.at(1).toJson());
        return out;
    };
    // The first entry plays at once within PlayAnime, with no time passed.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].first, 0);
    EXPECT_EQ(shown()[0].second["iLevelID"], 12);
    // The second entry is due exactly 3200 ms after the first, so it must be absent at 3199 and
    // present one millisecond later.
    loop.advance(3199);
    EXPECT_EQ(shown().size(), 1u);
    loop.advance(1);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].first, 1);
    // The notice's "achievement_no" and "tip" reach the clip under these names, and the index
    // follows the order of arrival.
    EXPECT_EQ(shown()[1].second, (rt::Json{{"sAchievement", "a7"}, {"sMsg", "won"}}));
}

TEST_F(TableRewards, TheCitationsFirstButtonLeavesForATableTheZoneChooses) {
    for (int32_t button : {0, 1}) {
        SCOPED_TRACE(button);
        // Button 0 sets this flag in the shell's zone record, which outlives the table. Without
        // the erase the check for button 1 would find the value of the case before.
        root->g_mZoneParam->mZoneInfo.erase("bAutoRaceintoPoker");
        auto t = At("txhrace", 100);
        t->SetCitationAnimeStatus(true, {{"iRank", 3}, {"sNickname", "me"}, {"iType", 0}});
        auto opens = Calls("CitationAnime_mc.UIStartAnime");
        ASSERT_EQ(opens.size(), 1u);
        // Plays the part of the citation clip: the callback it was given as its second argument is
        // called with the pressed button as the second value.
        opens[0].args.at(1).toCallback()({rt::Value(int64_t{0}), rt::Value(int64_t{button}),
                                          rt::Value(rt::Json::object())});
        const auto masks = Calls("DownUI_mc.SetDNUIMaskStatus");
        ASSERT_FALSE(masks.empty());
        EXPECT_FALSE(masks.back().args.at(0).toBool()) << "the cover goes with the citation";
        // Leaving by button 0 is not finished when the callback returns, so time and queued work
        // must pass before the table is looked for. Button 1 gets the same wait, to show that
        // nothing leaves late.
        loop.advance(3000);
        loop.runUntilIdle();
        if (button == 0) {
            EXPECT_EQ(Table(), nullptr) << "the table was left";
            // The default of false makes a missing flag fail the check as well.
            EXPECT_EQ(root->g_mZoneParam->mZoneInfo.value("bAutoRaceintoPoker", false), true);
        } else {
            EXPECT_NE(Table(), nullptr);
            EXPECT_FALSE(root->g_mZoneParam->mZoneInfo.contains("bAutoRaceintoPoker"));
            // Only button 1 still has a table to leave.
            Leave();
        }
    }
}

}  // namespace
}  // namespace pokertest
