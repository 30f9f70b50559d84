// The table layer's showdown steps on the manual clock: the (time, report) schedules of one pot,
// a split pot, a returned pot, two pots of one winner, a hand without showdown, a tournament
// table and a showdown without records; the recovery after a seat rotation in each step class;
// a stop; the digit counters; my chips during the steps; my win effects; a release mid-flight.
#include "modules/poker/table/TXHGPlayerData.h"
#include "runtime/anim/Owned.h"
#include "tests/modules/poker/ResultRecords.h"
#include "tests/modules/poker/ViewLayerFixture.h"

namespace pokertest {
namespace {

using Json = rt::Json;

// A pot record as the controller builds it, by its field names.
Json Pot(const std::vector<int>& winners, const std::vector<int64_t>& chips, int64_t over,
         bool cards = true, bool back = false) {
    // The m-lists run in parallel: entry k of each belongs to winner k, so chips needs at least as
    // many entries as winners, since the loop reads chips[k] without a check. Pot({2, 5}, {150,
    // 2500}, 0) gives the IDs 1002 and 1005, the amounts 150 and 2500 and the pot totals 5150 and
    // 7500.
    Json r = {{"bIsBack", back}, {"iOverChips", over}, {"iTotalChips", 0}};
    r["mWinnerIndex"] = Json::array();
    r["mWinnerID"] = Json::array();
    r["mWinChip"] = Json::array();
    r["mWinnerPotTotalChip"] = Json::array();
    r["mWinPublicCards"] = Json::array();
    r["mWinHandCards"] = Json::array();
    for (size_t k = 0; k < winners.size(); ++k) {
        r["mWinnerIndex"].push_back(winners[k]);
        r["mWinnerID"].push_back(1000 + winners[k]);
        r["mWinChip"].push_back(chips[k]);
        r["mWinnerPotTotalChip"].push_back(5000 + chips[k]);
        // Each winner's best board cards and the pocket card it used.
        r["mWinPublicCards"].push_back(cards ? Json{"AS", "KS", "QS"} : Json::array());
        // The used pocket card differs by seat: winner 5 used 9H, another winner 2H. Changes deals
        // 2H and 9H to each seated hand in that order, so the highlight has to leave the first
        // card of seat 2 bright and the second card of seat 5.
        r["mWinHandCards"].push_back(cards ? Json::array({winners[k] == 5 ? "9H" : "2H"}) : Json::array());
    }
    return r;
}

// The fixture turns the layer's callbacks into lists that tests compare. Start connects the report
// callback and seats the players, Show sets the zero point and starts the steps, and RunTo moves
// the clock to a time counted from that point. Start clears neither got nor laurels, so a test
// that compares them over several cases clears them itself.
struct TableShowdown : ViewLayer {
    // ms counts from t0. report joins the first two callback arguments, as in "10,7"; data holds
    // the third one, or a null value when the report came with two.
    struct Got {
        int64_t ms;
        std::string report;
        rt::Json data;
    };
    std::vector<Got> got;
    std::vector<std::string> laurels;
    int64_t t0 = 0;
    // The controller's record of my own seat, read through the layer's parent.
    std::shared_ptr<modules::poker::TXHGPlayerData> me = std::make_shared<modules::poker::TXHGPlayerData>();

    TableShowdown() {
        stage->setFrameRate(100);
        me->iSeatID = 0;
        me->sStatus = "SIT_PLAYING";
        stage->setDynamicProperty("g_mMyDataTmp", rt::Value(std::static_pointer_cast<rt::Object>(me)));
        view->setDynamicMethod("SetPlayerLaurelEffect", [this](const rt::Args& a) {
            if (a[0].toBool()) laurels.push_back(a[1].toString());
            return rt::Value();
        });
    }
    // Tests call this again for a further case on the same layer. The seats start with 4000 chips,
    // which differs from both later sources of a count, 5000 plus the winnings in Pot and 6000
    // plus the seat in Changes, so a shown number tells where it came from.
    void Start(const std::string& type = "txhpoker") {
        param->sTableType = type;
        param->iBigBlind = 100;
        param->mPlayerSeatPos = param->mNormalPlayerSeatPos;
        Call("UIInit", {I(0), rt::Value(std::static_pointer_cast<rt::Object>(param)),
                        rt::Value(rt::Callback([this](const rt::Args& a) {
                            got.push_back({loop.getTimer() - t0, a[0].toString() + "," + a[1].toString(),
                                           a.size() > 2 ? a[2].toJson() : Json()});
                            return rt::Value();
                        })),
                        rt::Value(rt::Callback([](const rt::Args&) { return rt::Value(); }))});
        // The seats at the table, with their hands face down.
        for (int i : {0, 2, 5}) {
            Call("SetTablePlayer", {B(true), I(i), I(4000)});
            Call("SetPlayerCardsAnimeStatus", {I(i), S("a2")});
        }
        // The first three cards are the ones Pot names as winning, so a highlight keeps places 0
        // to 2 bright and dims 3 and 4.
        Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KS", "QS", "2C", "3D"})});
        Call("SetChipPotAnime", {B(true), I(500), B(false)});  // the swept pot
    }
    // One entry per show index: 2 and 5 hold hands, 0 is me.
    static Json Changes(int64_t win2 = 300, int64_t win5 = 0) {
        Json list = Json::array();
        // An empty seat keeps its place in the list, with iSeatID -1, no chips, no cards and
        // bNoShowCard set, so position and show index stay equal. Seat 5 gets iChip 6005 and
        // STRAIGHT, seat 2 gets 6002 and FLUSH.
        for (int i = 0; i < 9; ++i) {
            const bool seated = i == 0 || i == 2 || i == 5;
            list.push_back({{"iSeatID", seated ? i : -1},
                            {"iTotalWinBack", i == 2 ? win2 : i == 5 ? win5 : 0},
                            {"iChip", seated ? 6000 + i : 0},
                            {"iWinEXP", seated ? 12 : 0},
                            {"mHandCards", seated ? Json{"2H", "9H"} : Json::array()},
                            {"sHandCardsType", i == 5 ? "STRAIGHT" : "FLUSH"},
                            {"iCardPower", 50},
                            {"bIsMe", i == 0},
                            {"bNoShowCard", !seated}});
        }
        return list;
    }
    // Hands the records over as the controller does: its own list, by reference.
    void Show(const Json& records, const Json& changes) {
        param->mGameResultData = RecordsFrom(records);
        // The zero point is taken before the call because the showdown begins inside it: my pair
        // is already thrown in when the call returns.
        t0 = loop.getTimer();
        Call("SetResultAnimeProc", {B(true), param->getProperty("mGameResultData"), rt::Value(changes)});
    }
    void Update(const Json& changes) {
        // Unlike Show, this builds no new records. It hands over those the steps have worked on,
        // with the fields they emptied, and leaves t0 alone, so times after a rotation still count
        // from the start of the showdown.
        Call("UpadteGameResult", {param->getProperty("mGameResultData"), rt::Value(changes)});
    }
    // "ms:kind,index" of every report so far, from `from` ms on.
    std::vector<std::string> Schedule(int64_t from = 0) const {
        std::vector<std::string> out;
        for (const Got& g : got) {
            // The bound is inclusive, so a report sent at the very moment of a rotation is kept:
            // with `from` at 200 the first entry can read "200:10,0".
            if (g.ms >= from) out.push_back(std::to_string(g.ms) + ":" + g.report);
        }
        return out;
    }
    // ms is a time since t0, not a duration: after RunTo(450), RunTo(1050) runs another 600 ms.
    // The targets within one showdown therefore have to rise.
    void RunTo(int64_t ms) { Run(t0 + ms - loop.getTimer()); }
    bool Visible(const std::string& path) const { return Mc(path)->visible(); }
};

using Sched = std::vector<std::string>;

TEST_F(TableShowdown, SchedulesOfEachKindOfShowdown) {
    struct Case {
        const char* name;
        Json records;
        bool fold;
        const char* type;
        Sched want;
        size_t entries = 9;  // of the chip-change list
    };
    // From the last 10,7 on the gaps repeat: 10,2 after 700 ms, 10,3 after 3000 more and, at a
    // txhpoker table, 10,4 after 1400 and 10,5 after 20000. What comes before varies. A returned
    // pot in front shifts the one-pot times by 600, so 400 becomes 1000. A second pot of the same
    // winner adds no second 10,1, just another 10,7 after 1700 ms. A hand without showdown sends
    // neither 10,0 nor 10,1. The tournament table adds 10,8 and sends 10,4 300 ms later.
    const Case cases[] = {
        {"one pot",
         Json::array({Pot({2}, {300}, 0)}),
         false,
         "txhpoker",
         {"400:10,0", "1000:10,1", "2000:10,7", "2700:10,2", "5700:10,3", "7100:10,4", "27100:10,5"}},
        {"a split pot",
         Json::array({Pot({2, 5}, {150, 150}, 0)}),
         false,
         "txhpoker",
         {"400:10,0", "1000:10,1", "2000:10,7", "2700:10,2", "5700:10,3", "7100:10,4", "27100:10,5"}},
        {"a returned pot, then a pot with cards",
         Json::array({Pot({5}, {50}, 300, false, true), Pot({2}, {300}, 0)}),
         false,
         "txhpoker",
         {"600:10,7", "1000:10,0", "1600:10,1", "2600:10,7", "3300:10,2", "6300:10,3", "7700:10,4",
          "27700:10,5"}},
        {"two pots of one winner",
         Json::array({Pot({2}, {300}, 100), Pot({2}, {100}, 0)}),
         false,
         "txhpoker",
         {"400:10,0", "1000:10,1", "2000:10,7", "3700:10,7", "4400:10,2", "7400:10,3", "8800:10,4",
          "28800:10,5"}},
        {"a hand without showdown",
         Json::array({Pot({2}, {300}, 0, false)}),
         true,
         "txhpoker",
         {"1300:10,7", "2000:10,2", "5000:10,3", "6400:10,4", "26400:10,5"}},
        {"one pot at a tournament table",
         Json::array({Pot({2}, {300}, 0)}),
         false,
         "txhrace",
         {"400:10,0", "1000:10,1", "2000:10,7", "2700:10,2", "5700:10,3", "7000:10,8", "7400:10,4",
          "27400:10,5"}},
        {"a chip-change list shorter than the seats",
         Json::array({Pot({5}, {300}, 0)}),
         false,
         "txhpoker",
         {"400:10,0", "1000:10,1", "2000:10,7", "2700:10,2", "5700:10,3", "7100:10,4", "27100:10,5"},
         3},
        {"no pot record at all",
         Json::array(),
         false,
         "txhpoker",
         {"500:10,2", "3500:10,3", "4900:10,4", "24900:10,5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        got.clear();
        Start(c.type);
        param->bIsFoldRound = c.fold;
        Json changes = Changes();
        // With 3 entries the list ends at index 2 while the winner sits at 5, and the schedule
        // must still equal that of one pot. With the default of 9 the erased range is empty.
        changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(c.entries), changes.end());
        Show(c.records, changes);
        // The latest end report in the table comes at 28800, so running to 40000 also catches a
        // report too many.
        RunTo(40000);
        EXPECT_EQ(Schedule(), c.want);
        Call("ResetHandUI");
    }
}

// My pair is thrown in at the start, and my large cards put down when the hands come up, only
// while I sit in the hand: read from the controller's own record as from any record by name.
TEST_F(TableShowdown, MyCardsLeaveOnlyWhileISitInTheHand) {
    struct Case {
        bool bByName;
        int32_t iSeatID;
        const char* sStatus;
        const char* sFinalBetAction;
        bool bThrownIn;  // my pair at a4 after the start
        bool bPutDown;   // my large cards at a0 once the hands are up
    };
    const std::vector<Case> cases = {
        {false, 0, "SIT_PLAYING", "CALL", true, true},  {false, 0, "SIT_WATCHING", "CALL", false, true},
        {false, -1, "SIT_PLAYING", "CALL", false, false}, {false, 0, "SIT_PLAYING", "FOLD", true, false},
        {true, 0, "SIT_PLAYING", "CALL", true, true},   {true, 0, "SIT_WATCHING", "CALL", false, true},
        {true, -1, "SIT_PLAYING", "CALL", false, false},  {true, 0, "SIT_PLAYING", "FOLD", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bByName ? "by name " : "typed ") + std::to_string(c.iSeatID) + " " +
                     c.sStatus + " " + c.sFinalBetAction);
        std::shared_ptr<rt::Object> record = me;
        me->iSeatID = c.iSeatID;
        me->sStatus = c.sStatus;
        me->sFinalBetAction = c.sFinalBetAction;
        // The by-name record is a plain object with just these three properties. The typed one
        // gets values that would lead to true and true, which differs from what the last three
        // by-name rows expect, so reading the wrong record fails the test.
        if (c.bByName) {
            record = std::make_shared<rt::Object>();
            record->setDynamicProperty("iSeatID", I(c.iSeatID));
            record->setDynamicProperty("sStatus", S(c.sStatus));
            record->setDynamicProperty("sFinalBetAction", S(c.sFinalBetAction));
            me->iSeatID = 0;  // what the typed read would find instead
            me->sStatus = "SIT_PLAYING";
            me->sFinalBetAction = "CALL";
        }
        stage->setDynamicProperty("g_mMyDataTmp", rt::Value(record));
        Start();
        Call("SetPlayerCardsAnimeStatus", {I(0), S("a2"), B(true)});
        Call("SetPlayerCardsAnimeStatus", {I(0), S("a2")});
        Show(Json::array({Pot({2}, {300}, 0)}), Changes());
        EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard0_mc")->currentLabel() == "a4", c.bThrownIn);
        // The large cards and their label are put in the visible state by hand, so that a0 at 450
        // has to come from the step that reports 10,0 at 400.
        Mc("MyCard_mc")->gotoAndStop(rt::Value("a2"));
        Mc("MyCard_mc.CardStyle_mc")->setVisible(true);
        RunTo(450);
        EXPECT_EQ(Mc("MyCard_mc")->currentLabel() == "a0", c.bPutDown);
        EXPECT_EQ(Mc("MyCard_mc.CardStyle_mc")->visible(), !c.bPutDown) << "my hand's label goes with them";
        Call("ResetHandUI");
    }
}

TEST_F(TableShowdown, SplitPotFliesBothChipsAddsUpAndLightsBothWinners) {
    Start();
    Show(Json::array({Pot({2, 5}, {150, 2500}, 0)}), Changes(150, 2500));
    EXPECT_TRUE(Visible("WinChipAnime_mc"));
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard0_mc")->currentLabel(), "a4") << "my pair is thrown in";
    RunTo(450);  // the hands are up with their labels, mine among them
    for (int i : {0, 2, 5}) EXPECT_TRUE(Visible("PlayerTableItem_mc.ShowCard" + std::to_string(i) + "_mc")) << i;
    EXPECT_FALSE(Visible("PlayerTableItem_mc.ShowCard1_mc"));

    RunTo(1050);  // the pot's start
    // Two reports are due by now, 10,0 at 400 and 10,1 at 1000. Asserts are used because the
    // following lines index got[1] and read its data as an object.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[1].data.is_object());
    EXPECT_EQ(got[1].data.size(), 1u);
    EXPECT_EQ(got[1].data.value("sHandCardsType", ""), "FLUSH") << "the first winner's hand";
    // The board follows the first winner's cards; each hand its own pocket card.
    for (int i = 0; i < 5; ++i) {
        // Frame 1 of a mask leaves the card bright, frame 2 dims it.
        EXPECT_EQ(Mc("PublicCard" + std::to_string(i) + "_mc.Card_mc.Mask_mc")->currentFrame(), i < 3 ? 1 : 2) << i;
    }
    EXPECT_EQ(Mc("PlayerTableItem_mc.ShowCard2_mc.Card0_mc.Mask_mc")->currentFrame(), 1);  // 2H
    EXPECT_EQ(Mc("PlayerTableItem_mc.ShowCard2_mc.Card1_mc.Mask_mc")->currentFrame(), 2);
    EXPECT_EQ(Mc("PlayerTableItem_mc.ShowCard5_mc.Card0_mc.Mask_mc")->currentFrame(), 2);
    EXPECT_EQ(Mc("PlayerTableItem_mc.ShowCard5_mc.Card1_mc.Mask_mc")->currentFrame(), 1);  // 9H
    EXPECT_NE(Mc("PlayerTableItem_mc.CardStyle2_mc.WinAnime_mc")->currentFrame(), 1);
    EXPECT_EQ(Mc("PlayerTableItem_mc.CardStyle2_mc.WinAnime_mc.Type_mc")->currentLabel(), "FLUSH");
    EXPECT_EQ(Mc("PlayerTableItem_mc.CardStyle5_mc.WinAnime_mc.Type_mc")->currentLabel(), "STRAIGHT");

    RunTo(2150);  // both chips in the air at once, each with its own pile picture
    auto layer = Mc("WinChipAnime_mc");
    // The flight begins with the 10,7 report at 2000 and is over by 2450, so 2150 lies inside it.
    // The count has to be right before the two children are fetched by position.
    ASSERT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(std::static_pointer_cast<rt::MovieClip>(layer->getChildAt(0))->currentLabel(), "c0");
    EXPECT_EQ(std::static_pointer_cast<rt::MovieClip>(layer->getChildAt(1))->currentLabel(), "c2");
    EXPECT_FALSE(Visible("ChipPot_mc")) << "a remainder of 0 hides the pile at once";
    RunTo(2450);  // landed
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(Text("Player2_mc.chiptemp_mc.Chip_mc.Value_txt"), "150");
    EXPECT_EQ(Text("Player5_mc.chiptemp_mc.Chip_mc.Value_txt"), "2500");
    EXPECT_TRUE(Visible("Player5_mc.chiptemp_mc"));
    EXPECT_TRUE(Visible("Player2_mc.WinLight_mc"));
    EXPECT_TRUE(Visible("Player5_mc.WinLight_mc"));
    EXPECT_EQ(laurels, (std::vector<std::string>{"2", "5"}));

    RunTo(2750);  // the winnings: the totals go, each seat's amount shows
    EXPECT_FALSE(Visible("Player2_mc.chiptemp_mc"));
    EXPECT_EQ(Text("Player2_mc.chiptemp_mc.Chip_mc.Value_txt"), "0");
    EXPECT_TRUE(Visible("PlayerAnime5_mc.WinChip_mc"));
    EXPECT_FALSE(Visible("PlayerAnime0_mc.WinChip_mc")) << "nothing won";
    EXPECT_TRUE(param->mGameResultData[0]->mWinnerIndex.empty()) << "emptied in the controller's list";
    RunTo(5750);  // the experience and the chip counts after the hand
    EXPECT_FALSE(Visible("Player2_mc.WinLight_mc"));
    EXPECT_FALSE(Visible("PlayerAnime5_mc.WinChip_mc"));
    EXPECT_TRUE(Visible("PlayerAnime5_mc.WinExp_mc"));
    // The iChip of the change list, 6000 + 5, replaces the 4000 set at the start.
    EXPECT_EQ(Text("Player5_mc.Info_mc.Chip_txt"), "6,005");
    EXPECT_FALSE(Visible("PlayerAnime1_mc.WinExp_mc")) << "an empty seat";
}

TEST_F(TableShowdown, ReturnedPotGivesItsOwnerTheCountAfterTheReturn) {
    Start();
    Show(Json::array({Pot({5}, {50}, 300, false, true), Pot({2}, {300}, 0)}), Changes());
    // The return's 10,7 comes at 600, so 650 catches the chips in flight. The pile already shows
    // that record's iOverChips, 300.
    RunTo(650);  // the returned chips in the air; the pile shows what is left
    EXPECT_EQ(Mc("WinChipAnime_mc")->numChildren(), 1);
    EXPECT_EQ(Text("ChipPot_mc.Chip_txt"), "300");
    RunTo(1050);
    // The count comes from the record's mWinnerPotTotalChip, 5000 + 50, and not from the change
    // list, where seat 5 holds 6005 for the end of the hand.
    EXPECT_EQ(Text("Player5_mc.Info_mc.Chip_txt"), "5,050");
    EXPECT_FALSE(Visible("Player5_mc.chiptemp_mc")) << "a return adds to no running total";
    EXPECT_TRUE(laurels.empty());
    EXPECT_EQ(Mc("PlayerTableItem_mc.CardStyle5_mc.WinAnime_mc")->currentFrame(), 1);
}

// The next hand's reset after a showdown: the board and the shown pairs lifted, the lights out.
TEST_F(TableShowdown, TheHandsResetLiftsTheBoardAndPairsAndPutsOutTheWinLights) {
    Start();
    Show(Json::array({Pot({2, 5}, {150, 2500}, 0)}), Changes(150, 2500));
    RunTo(2450);
    // These two asserts prove there is something to undo; without them the checks after the reset
    // would also pass on a table that was never dimmed or lit.
    ASSERT_EQ(Mc("PublicCard3_mc.Card_mc.Mask_mc")->currentFrame(), 2);
    ASSERT_TRUE(Visible("Player2_mc.WinLight_mc"));
    Call("ResetHandUI");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Mc("PublicCard" + std::to_string(i) + "_mc.Card_mc.Mask_mc")->currentFrame(), 1) << i;
        EXPECT_EQ(Mc("PublicCard" + std::to_string(i) + "_mc.Card_mc")->currentFrame(), 1) << i;
    }
    for (int i : {2, 5}) {
        const std::string n = std::to_string(i);
        EXPECT_FALSE(Visible("Player" + n + "_mc.WinLight_mc")) << i;
        EXPECT_EQ(Mc("Player" + n + "_mc.WinLight_mc")->currentFrame(), 1) << i;
        EXPECT_FALSE(Visible("PlayerTableItem_mc.ShowCard" + n + "_mc")) << i;
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(Mc("PlayerTableItem_mc.ShowCard" + n + "_mc.Card" + std::to_string(k) + "_mc.Mask_mc")
                          ->currentFrame(),
                      1)
                << i << " " << k;
    }
}

// A pair hidden when the winning cards are highlighted shows later with both masks dimmed, as
// the rest; the next reset lifts it, and a pair shown after that reset shows lifted.
TEST_F(TableShowdown, APairHiddenAtTheHighlightShowsDimmedAndTheResetLiftsIt) {
    Start();
    // The hand start before: the pairs nobody showed are as its reset left them.
    Call("ResetHandUI");
    // The reset puts the board cards back on their first frame, so the board is laid again before
    // the showdown highlights it.
    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KS", "QS", "2C", "3D"})});
    Show(Json::array({Pot({2, 5}, {150, 2500}, 0)}), Changes(150, 2500));
    RunTo(1050);  // the pot's start: the highlight
    const std::string late = "PlayerTableItem_mc.ShowCard7_mc";
    ASSERT_FALSE(Visible(late));
    const Json cards = {{"mCards", {"5C", "6C"}}, {"bAnimeQuick", true}};
    // Reads a pair's two masks as one string: "12" is a bright first and a dimmed second card,
    // "22" both dimmed, "11" both bright.
    auto masks = [&](const std::string& pair) {
        return std::to_string(Mc(pair + ".Card0_mc.Mask_mc")->currentFrame()) +
               std::to_string(Mc(pair + ".Card1_mc.Mask_mc")->currentFrame());
    };
    Call("SetPlayerCardResult", {B(true), I(7), rt::Value(cards)});
    EXPECT_EQ(masks(late), "22");
    EXPECT_EQ(masks("PlayerTableItem_mc.ShowCard2_mc"), "12");

    Call("ResetHandUI");
    for (int i = 0; i < 9; ++i) {
        const std::string pair = "PlayerTableItem_mc.ShowCard" + std::to_string(i) + "_mc";
        EXPECT_FALSE(Visible(pair)) << i;
        EXPECT_DOUBLE_EQ(Mc(pair)->scaleX(), 1) << i;
        EXPECT_EQ(masks(pair), "11") << i;
        EXPECT_EQ(Mc(pair + ".Card0_mc")->currentFrame(), 1) << i;
    }
    // Seat 7 was shown dimmed before the reset, while seat 3 was not shown at any point in this
    // test, so the two cover a lifted mask and one that stayed out of sight.
    for (int i : {3, 7}) {
        const std::string pair = "PlayerTableItem_mc.ShowCard" + std::to_string(i) + "_mc";
        Call("SetPlayerCardResult", {B(true), I(i), rt::Value(cards)});
        EXPECT_EQ(masks(pair), "11") << i;
    }
}

// The showdown's clips are kept between look-ups; one replaced by a new clip under its name is
// the one drawn next, at a step and at the hand reset.
TEST_F(TableShowdown, AShowdownClipReplacedUnderItsNameIsTheOneDrawn) {
    Start();
    auto shown = [](rt::MovieClip& c) { return c.visible(); };
    auto hidden = [](rt::MovieClip& c) { return !c.visible(); };
    // Each row names a clip, a call that makes the layer draw it and a check that it was drawn.
    // For chiptemp_mc the drawing is the reset itself, so drawn means hidden. For PublicCard2_mc
    // the winning list holds just 9C, which is not on the board, so drawn means a dimmed mask.
    const struct {
        const char* holder;
        const char* name;
        const char* symbol;
        std::function<void()> draw;
        std::function<bool(rt::MovieClip&)> drawn;
    } clips[] = {
        {"Player2_mc", "WinLight_mc", "TXHGDNWinLight",
         [&] { Call("SetPlayerWinLightStatus", {B(true), I(2)}); }, shown},
        {"Player2_mc", "chiptemp_mc", "TXHGDNChipTemp", [&] { Call("ResetHandUI"); }, hidden},
        {"PlayerAnime2_mc", "WinChip_mc", "TXHGDNWinChip",
         [&] { Call("SetWinChipAnimeStatus", {B(true), I(2), I(500)}); }, shown},
        {"PlayerAnime2_mc", "WinExp_mc", "TXHGDNWinExp",
         [&] { Call("SetWinEXPAnimeStatus", {B(true), I(2), I(12)}); }, shown},
        {"", "PublicCard2_mc", "TXHGDNPublicCard",
         [&] { Call("SetWinPublicCardsMask", {B(true), rt::Value(Json{"9C"})}); },
         [](rt::MovieClip& c) { return c.childAs<rt::MovieClip>("Card_mc.Mask_mc")->currentFrame() == 2; }},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        Call("ResetHandUI");
        c.draw();  // the clip is kept
        Call("ResetHandUI");
        // An empty holder name stands for the table layer itself, which has the board card as a
        // direct child.
        rt::DisplayObjectContainer& holder = *c.holder ? *Mc(c.holder) : *view;
        auto old = holder.childAs<rt::MovieClip>(c.name);
        ASSERT_NE(old, nullptr);
        auto fresh = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(c.symbol));
        ASSERT_NE(fresh, nullptr);
        fresh->setName(c.name);
        // Not as the drawing leaves it.
        if (c.drawn(*fresh)) fresh->setVisible(!fresh->visible());
        ASSERT_FALSE(c.drawn(*fresh));
        // The new clip goes in before the old one leaves, because the index is asked for the old
        // one, which must still be a child then. After the removal the new clip stands at the same
        // depth.
        holder.addChildAt(fresh, holder.getChildIndex(old.get()));
        holder.removeChild(old.get());
        // A layer that trusted its kept clip would draw on the removed one here and leave fresh as
        // it was.
        c.draw();
        EXPECT_TRUE(c.drawn(*fresh));
    }
}

TEST_F(TableShowdown, HandWithoutShowdownRevealsNothingButLightsTheWinner) {
    Start();
    param->bIsFoldRound = true;
    Json changes = Changes();
    // Replaces the fixture's values so that seats 2 and 5 keep their cards hidden and mine is the
    // one entry still allowed to show.
    for (auto& e : changes) e["bNoShowCard"] = !e["bIsMe"].get<bool>();
    Show(Json::array({Pot({2}, {300}, 0, false)}), changes);
    // Without showdown the flight starts at 1300 and the winnings follow at 2000, so at 1900 the
    // chips have landed and the winner's light is on.
    RunTo(1900);
    EXPECT_FALSE(Visible("PlayerTableItem_mc.ShowCard2_mc"));
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard0_mc")->currentLabel(), "a2") << "my pair stays";
    EXPECT_EQ(Mc("PublicCard0_mc.Card_mc.Mask_mc")->currentFrame(), 1);
    EXPECT_EQ(Mc("PublicCard3_mc.Card_mc.Mask_mc")->currentFrame(), 1) << "no highlight";
    EXPECT_TRUE(Visible("Player2_mc.WinLight_mc"));
    EXPECT_EQ(laurels, (std::vector<std::string>{"2"}));
}

// Two pots of different winners with cards; M = 9. Without a rotation the steps run
// 0 0.1 0.4 (10,0) | 1.0 (10,1) 2.0 (10,7) 2.4 | 2.7 (10,1) 3.7 (10,7) 4.1 | 4.4 (10,2) 7.4 (10,3)
// 8.7 8.8 (10,4) 28.8 (10,5).
TEST_F(TableShowdown, RecoveryInEachStepClassGoesOnWithTheNextPot) {
    struct Case {
        const char* name;
        int64_t at;
        Sched want;  // reports from the rotation on
        int64_t check;  // after the last pot landed, before the winnings
        const char* total2;  // seat 2's running total then
        const char* pile = nullptr;  // the pot pile right after the rotation; "" hidden
    };
    // A rotation before the pots jumps straight to 10,0, at 200 instead of 400. Between a pot's
    // start and its landing that pot is not flown again: the next one starts at once, the first
    // winner's total stays 0 and the pile shows the remainder of 200. After the landing the 300 is
    // kept. After the winnings 10,3 comes at once, at 5000 instead of 7400. A null pile or total
    // skips that check, while an empty pile asks for a hidden one.
    const Case cases[] = {
        {"before the pots", 200,
         {"200:10,0", "800:10,1", "1800:10,7", "2500:10,1", "3500:10,7", "4200:10,2", "7200:10,3",
          "8600:10,4", "28600:10,5"},
         4000, "300"},
        {"after a pot's start", 1500,
         {"1500:10,1", "2500:10,7", "3200:10,2", "6200:10,3", "7600:10,4", "27600:10,5"}, 3000, "0", "200"},
        {"with the chips in flight", 2200,
         {"2200:10,1", "3200:10,7", "3900:10,2", "6900:10,3", "8300:10,4", "28300:10,5"}, 3700, "0", "200"},
        {"after the chips landed", 2500,
         {"2500:10,1", "3500:10,7", "4200:10,2", "7200:10,3", "8600:10,4", "28600:10,5"}, 4000, "300", "200"},
        {"after the winnings", 5000, {"5000:10,3", "6400:10,4", "26400:10,5"}, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        got.clear();
        laurels.clear();
        Start();
        Show(Json::array({Pot({2}, {300}, 200), Pot({5}, {200}, 0)}), Changes(300, 200));
        RunTo(c.at);
        Update(Changes(300, 200));
        EXPECT_EQ(Mc("WinChipAnime_mc")->numChildren(), 0) << "no flight survives";
        if (c.pile) {
            const std::string pile = c.pile;
            EXPECT_EQ(Visible("ChipPot_mc"), !pile.empty()) << "the record's remainder";
            if (!pile.empty()) {
                EXPECT_EQ(Text("ChipPot_mc.Chip_txt"), pile);
            }
        }
        if (c.total2) {
            // The check lies 500 ms after the last 10,7, when the chips are down, and 200 ms
            // before 10,2, which clears the totals. In the first case these times are 3500, 4000
            // and 4200.
            RunTo(c.check);
            EXPECT_EQ(Text("Player2_mc.chiptemp_mc.Chip_mc.Value_txt"), c.total2);
            EXPECT_TRUE(Visible("Player2_mc.WinLight_mc")) << "both winners lit at the last pot";
            EXPECT_TRUE(Visible("Player5_mc.WinLight_mc"));
            EXPECT_EQ(laurels.back(), "5");
        }
        RunTo(40000);
        // None of the rotation times falls on a report of the undisturbed schedule, so the
        // inclusive bound lets no earlier report in.
        EXPECT_EQ(Schedule(c.at), c.want);
        Call("ResetHandUI");
    }
}

TEST_F(TableShowdown, StopSendsNoEndReportAndLaterDataChangesNothing) {
    Start();
    Show(Json::array({Pot({2}, {300}, 0)}), Changes());
    RunTo(2150);
    Call("SetResultAnimeProc", {B(false)});
    EXPECT_FALSE(Visible("WinChipAnime_mc"));
    EXPECT_EQ(Mc("WinChipAnime_mc")->numChildren(), 0);
    EXPECT_TRUE(param->mGameResultData[0]->mWinChip.empty()) << "the current record is emptied";
    const size_t before = got.size();
    // In a running showdown this call would start the steps again; after a stop there is nothing
    // to recover, so it must send no report even over the following minute.
    Update(Changes());
    RunTo(60000);
    EXPECT_EQ(got.size(), before);
    EXPECT_FALSE(Visible("Player2_mc.WinLight_mc"));
    // The stop leaves the highlight in place; lifting it is the work of ResetHandUI.
    EXPECT_EQ(Mc("PublicCard3_mc.Card_mc.Mask_mc")->currentFrame(), 2) << "nothing redrawn";
}

TEST_F(TableShowdown, ReleaseMidFlightLeavesNothingRunning) {
    Start();
    Show(Json::array({Pot({2}, {300}, 0)}), Changes());
    RunTo(2150);
    Call("DisposeUI", {S("test")});
    // Counts what is still owned under the module's key right after the release. The long run
    // below then confirms that no report arrives late.
    EXPECT_EQ(rt::countOwned(&moduleKey).total(), 0u);
    const size_t before = got.size();
    RunTo(60000);
    EXPECT_EQ(got.size(), before);
}

TEST_F(TableShowdown, AmountWonAndExperienceCounters) {
    Start();
    struct Won {
        int64_t amount;
        const char* places;  // "" when the counter stays hidden
        bool dot0, dot1;
    };
    // The amount sits right-aligned in eight places, with a plus in front and X for an unused
    // place. 12345678 needs the eight places for its digits, so the plus drops out, and nine
    // digits do not fit, so the counter stays hidden. 1234 shows the first dot, 1234567 both.
    for (const Won& c : {Won{5, "XXXXXX+5", false, false}, Won{999, "XXXX+999", false, false},
                         Won{1234, "XXX+1234", true, false}, Won{1234567, "+1234567", true, true},
                         Won{12345678, "12345678", true, true}, Won{123456789, "", false, false}}) {
        SCOPED_TRACE(c.amount);
        Call("SetWinChipAnimeStatus", {B(true), I(3), I(c.amount)});
        auto counter = Mc("PlayerAnime3_mc.WinChip_mc");
        const std::string places = c.places;
        ASSERT_EQ(counter->visible(), !places.empty());
        if (places.empty()) continue;
        const double b = static_cast<double>(std::count(places.begin(), places.end(), 'X'));
        for (int d = 0; d < 8; ++d) {
            auto num = Mc("PlayerAnime3_mc.WinChip_mc.Num" + std::to_string(d) + "_mc");
            EXPECT_EQ(num->currentLabel(), std::string("n") + places[static_cast<size_t>(d)]) << d;
            // Places are 17 apart, and half a place per blank moves the row left, which keeps the
            // visible part centred. For 5 there are six blanks: the plus lands at -56 + 102 - 51 =
            // -5 and the digit at 12, centre 3.5. Eight used places run from -56 to 63, centre 3.5
            // as well.
            EXPECT_DOUBLE_EQ(num->x(), -56 + 17 * d - 8.5 * b) << d;
        }
        EXPECT_EQ(Visible("PlayerAnime3_mc.WinChip_mc.Dot0_mc"), c.dot0);
        EXPECT_EQ(Visible("PlayerAnime3_mc.WinChip_mc.Dot1_mc"), c.dot1);
        EXPECT_DOUBLE_EQ(Mc("PlayerAnime3_mc.WinChip_mc.Dot0_mc")->x(), 20 - 8.5 * b);
    }
    // It grows, holds, then shrinks away.
    Call("SetWinChipAnimeStatus", {B(true), I(3), I(5)});
    auto counter = Mc("PlayerAnime3_mc.WinChip_mc");
    EXPECT_DOUBLE_EQ(counter->scaleX(), 0.5);
    // The checks fall 1010, 4400 and 4900 ms after the call: grown from 0.5 to 0.8, still opaque,
    // then faded out.
    Run(1010);
    EXPECT_DOUBLE_EQ(counter->scaleX(), 0.8);
    Run(3390);
    EXPECT_DOUBLE_EQ(counter->alpha(), 1);
    Run(500);
    EXPECT_DOUBLE_EQ(counter->alpha(), 0);

    struct Exp {
        int64_t exp;
        std::vector<std::string> labels;  // empty: hidden
    };
    // The digits fill four places from the left, and nn marks an unused one. 12345 has a digit too
    // many and hides the counter, yet the chip count passed along is still written.
    for (const Exp& c : {Exp{7, {"n7", "nn", "nn", "nn"}}, Exp{9999, {"n9", "n9", "n9", "n9"}}, Exp{12345, {}}}) {
        SCOPED_TRACE(c.exp);
        Call("SetWinEXPAnimeStatus", {B(true), I(3), I(c.exp), I(12345678)});
        EXPECT_EQ(Text("Player3_mc.Info_mc.Chip_txt"), "12,345,678") << "the count after the hand";
        ASSERT_EQ(Visible("PlayerAnime3_mc.WinExp_mc"), !c.labels.empty());
        for (size_t d = 0; d < c.labels.size(); ++d)
            EXPECT_EQ(Mc("PlayerAnime3_mc.WinExp_mc.Num" + std::to_string(d) + "_mc")->currentLabel(), c.labels[d]);
    }
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ShowLabel Error") != std::string::npos;
    })) << "every place's character is a picture";
}

TEST_F(TableShowdown, MyChipsDuringTheSteps) {
    Start();
    Call("SetTablePlayer", {B(true), I(0), I(0),
                            rt::Value(std::static_pointer_cast<rt::Object>([] {
                                auto a = std::make_shared<modules::poker::TXHGAvatarData>();
                                a->bIsMe = true;
                                return a;
                            }()))});
    Call("UpdateMyResultChip", {I(0), I(999)});  // nothing handed over yet: nothing happens
    EXPECT_EQ(Text("MyChip_mc.Chip_txt"), "");
    Json changes = Changes();
    changes[0]["iTotalWinBack"] = 400;
    Show(Json::array({Pot({0}, {400}, 0)}), changes);
    // 2400 less the 400 of iTotalWinBack in my entry; the full count would give the win away
    // before the steps show it.
    Call("UpdateMyResultChip", {I(0), I(2400)});
    EXPECT_EQ(Text("MyChip_mc.Chip_txt"), "2,000") << "less the winnings still to show";
    // With the third argument true the text stays at 2,000 instead of going to 2,600. The 3000 is
    // not lost: the experience step at 5700 shows it.
    Call("UpdateMyResultChip", {I(0), I(3000), B(true)});
    EXPECT_EQ(Text("MyChip_mc.Chip_txt"), "2,000") << "kept";
    Call("UpdateMyResultChip", {I(12), I(1)});  // past the list: nothing
    RunTo(5750);
    EXPECT_EQ(Text("MyChip_mc.Chip_txt"), "3,000") << "the experience step shows the full count";
    // Once the experience step has run nothing is held back any more, so the text is 3,500 and not
    // 3,100.
    Call("UpdateMyResultChip", {I(0), I(3500)});
    EXPECT_EQ(Text("MyChip_mc.Chip_txt"), "3,500");
}

// Only the table's own list, handed over in the shared parameters, is taken: a list lent by
// another holder, or handed over as data, is copied, and the parameters' list stays theirs.
TEST_F(TableShowdown, AChipChangeListFromAnotherHolderIsCopiedAndLeftAsItIs) {
    Start();
    const Json theirs = Changes(300), held = Changes(0, 700);
    for (const bool bLent : {true, false}) {
        SCOPED_TRACE(bLent ? "lent" : "data");
        // Both inputs are set again in each round, because the stop that ends a round empties the
        // current record.
        param->mChipChangeList = held;
        param->mGameResultData = RecordsFrom(Json::array({Pot({2}, {300}, 0)}));
        {
            // The loan ends with this block, so the comparison after it also shows that the layer
            // does not depend on the lent list staying alive.
            const rt::JsonLoan loan(theirs);
            Call("SetResultAnimeProc", {B(true), param->getProperty("mGameResultData"),
                                        bLent ? loan.value() : rt::Value(theirs)});
        }
        EXPECT_EQ(view->g_mChipChangeList, theirs);
        EXPECT_EQ(param->mChipChangeList, held);
        Call("UpdateMyResultChip", {I(0), I(2400)});
        EXPECT_EQ(view->g_mChipChangeList[0]["iChip"], 2400) << "the layer edits its own copy";
        EXPECT_EQ(theirs[0]["iChip"], 6000);
        Call("SetResultAnimeProc", {B(false)});
    }
}

TEST_F(TableShowdown, MyWinEffectsAndTheJackpotBanners) {
    Start();
    param->iGotbanners = {"a", "b", "同花順", "d", "e"};
    Call("SetMyWinAnime", {B(true), I(4), I(100), B(true)});
    EXPECT_TRUE(Visible("MyWinAnime_mc"));
    EXPECT_NE(Mc("MyWinAnime_mc.Eff4_mc")->currentFrame(), 1);
    // The third banner goes to a field of its own, show_txt_FH, and show_txt_2 stays empty; the
    // fourth goes by its index, d in show_txt_3.
    EXPECT_EQ(Text("MyWinAnime_mc.Eff4_mc.Coin_mc.show_txt_FH"), "同花順");
    EXPECT_EQ(Text("MyWinAnime_mc.Eff4_mc.Coin_mc.show_txt_2"), "");
    EXPECT_EQ(Text("MyWinAnime_mc.Eff4_mc.Coin_mc.show_txt_3"), "d");
    Call("SetMyWinAnime", {B(true), I(1)});
    EXPECT_EQ(Mc("MyWinAnime_mc.Eff4_mc")->currentFrame(), 1);
    EXPECT_EQ(Mc("MyWinAnime_mc.Eff1_mc")->currentFrame(), 2);
    Call("ResetHandUI");
    EXPECT_FALSE(Visible("MyWinAnime_mc"));
    EXPECT_EQ(Mc("MyWinAnime_mc.Eff1_mc")->currentFrame(), 1);
}

}  // namespace
}  // namespace pokertest
