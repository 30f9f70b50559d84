// The dice table's histories and notices from the gateway: the histories rebuilt whole or kept,
// the draw-history query at the show, the system message's codes, the activity notice's tiers,
// the bet-record bar, and the table's shake on the manual clock.
#include <gtest/gtest.h>

#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;

// Feeds gateway notices to a running dice table and checks what each leaves in the table's state
// and on its views. SetUp supplies the language texts that the handlers look up, and the static
// builders make the packets, some with entries the table has to pass over. Two parameterized
// fixtures derive from this one, so the system messages and activity titles run as tables of cases
// on the same setup. The animated parts, the bar and the shake, are read at chosen points of the
// manual clock.
class DiceNotices : public DiceTableFixture {
protected:
    // GameMsg28 lists the tier names in rising order, so a name's place in it, 0 to 2, selects
    // among GameMsg22 to GameMsg24. The coin zone has its own name and texts in GameMsg35,
    // GameMsg31 and GameMsg32. GameMsg29 is the amount that fills the bet bar once.
    void SetUp() override {
        DiceTableFixture::SetUp();
        auto& lang = root->g_mLanguageObj;
        lang["GameMsg13"] = "the table closes for maintenance";
        lang["GameMsg22"] = "tier zero";
        lang["GameMsg23"] = "tier one";
        lang["GameMsg24"] = "tier two";
        lang["GameMsg31"] = "coin tier zero";
        lang["GameMsg32"] = "coin tier two";
        lang["GameMsg28"] = "Bronze=Silver=Gold";
        lang["GameMsg35"] = "Grand";
        lang["GameMsg29"] = "10000000";
    }
    // The TXH entry with a prize of 1 comes first, so a handler that took the first entry instead
    // of searching by game_type would show up. The other arguments let a test spoil the type or
    // the game.
    static rt::Json BetRecord(const rt::Json& prize, int64_t iType = 6, const char* game = "DCE") {
        return {{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                {"info_type", iType},
                {"infos",
                 {{{"game_type", "TXH"}, {"prize", 1}}, {{"game_type", game}, {"prize", prize}}}}};
    }
    // msg is JSON text inside the JSON packet, so the table has to parse it a second time to reach
    // the prize.
    static rt::Json Activity(const std::string& title, const std::string& prize = "500 coins") {
        return {{"proto", "DBA2GCT_NTF_ACTIVITY_PL"},
                {"activity_title", title},
                {"msg", rt::Json{{"msg", prize}}.dump()}};
    }
    // The mask's vertical scale is the filled share of the bar: 0 empty, 1 full.
    double BarScale(const std::shared_ptr<DCEGameUI>& t) {
        return t->ViewAt("DNInfo_mc.BetBar_mc.BarMask_mc")->scaleY();
    }
};

// Times lose all but hour and minute: "6:14:21:05:09" becomes "21:05". The dice mode follows the
// faces: 2-2-2 gives 2, 3-5-0 with its zero gives 3, and 6-5-1 gives 1. The award's bet part is
// the win less the wheel money, 5000 - 1000 = 4000.
TEST_F(DiceNotices, HistoriesAreRebuiltWholeOrKept) {
    rt::Json snap = Snapshot();
    snap["draw_times"] = {"6:14:21:05:09", "6:14:21:04:09"};
    snap["draw_dice"] = {{2, 2, 2}, {3, 5, 0}};
    snap["award_times"] = {"6:14:21:05:09"};
    snap["award_dice"] = {{1, 2, 4}};
    snap["award_win_money"] = {5000};
    snap["award_gw_money"] = {1000};
    auto t = Running(snap);
    auto& p = *t->g_mDCEParam;
    ASSERT_EQ(p.mOpenPrizeData.size(), 2u);
    EXPECT_EQ(p.mOpenPrizeData[0].sTime, "21:05");
    EXPECT_EQ(p.mOpenPrizeData[0].iDiceMode, 2);
    EXPECT_EQ(p.mOpenPrizeData[0].iTotalPoint, 6);
    EXPECT_EQ(p.mOpenPrizeData[1].iDiceMode, 3);
    EXPECT_EQ(p.mOpenPrizeData[1].iTotalPoint, 8);
    ASSERT_EQ(p.mGetPrizeData.size(), 1u);
    EXPECT_EQ(p.mGetPrizeData[0].iBetWin, 4000);
    EXPECT_EQ(p.mGetPrizeData[0].sAwardInfo, "4000:1000:5000");

    // An answer with one row that cannot be built changes nothing; a good one replaces all.
    DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL"},
                {"draw_times", {"1:1:9:00:00", "1:1:9:01:00"}},
                {"draw_dice", {{1, 2, 3}, "bad"}}});
    // The refused answer also had two rows, so the size alone could not tell it from the old list;
    // the old time does.
    EXPECT_EQ(p.mOpenPrizeData.size(), 2u);
    EXPECT_EQ(p.mOpenPrizeData[0].sTime, "21:05");
    DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL"}, {"draw_dice", {{1, 2, 3}}}});
    EXPECT_EQ(p.mOpenPrizeData.size(), 2u) << "no time list: the answer fails at once";
    DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL"},
                {"draw_times", {"1:1:9:00:00"}},
                {"draw_dice", {{6, 5, 1}}}});
    // One row, not three: the answer replaces the list instead of adding to it.
    ASSERT_EQ(p.mOpenPrizeData.size(), 1u);
    EXPECT_EQ(p.mOpenPrizeData[0].iDiceMode, 1);
    // Bad history answers must not put the player out of the table.
    EXPECT_FALSE(LeftTable());
}

TEST_F(DiceNotices, AResultWithoutItsDrawHistoryAsksForItAtTheShow) {
    auto t = Running();
    DeliverOne(Roll());
    loop.advance(3000);
    DeliverOne(StartBet(501, 3));
    // Steps until the game status is 2, at most five times, so a status that never comes cannot
    // hang the test.
    for (int i = 0; i < 5 && t->g_mDCEParam->iGameStatus != 2; ++i) loop.advance(930);
    // An otherwise complete result, so the two erased lists are the only cause of the query.
    rt::Json result = GameResult(501);
    result.erase("draw_times");
    result.erase("draw_dice");
    DeliverOne(result);
    EXPECT_TRUE(Sent("GCT2DCE_ACTION_QUERY_DRAW_HISTORY_PL").empty());
    EXPECT_EQ(t->GetRoundTimeInfo(1), "10:05");
    EXPECT_EQ(t->GetRoundTimeInfo(0), "12/28 10:05:30");
    DeliverOne(ShowResult(501));
    ASSERT_TRUE(
        loop.pumpUntil([&] { return !Sent("GCT2DCE_ACTION_QUERY_DRAW_HISTORY_PL").empty(); }));
    EXPECT_EQ(Sent("GCT2DCE_ACTION_QUERY_DRAW_HISTORY_PL")[0].value("hst_id", int64_t{0}), kMe);
    // Both time forms are built from sRoundTime, so an empty one has to give an empty text rather
    // than a broken split.
    t->g_mDCEParam->sRoundTime.clear();
    EXPECT_EQ(t->GetRoundTimeInfo(1), "");
}

// One message and where it may appear. Both flags false means that it is swallowed, as with a code
// the table does not know.
struct SysCase {
    const char* name;
    std::string msg;
    bool box;
    bool banner;
};

class DiceSystemMsg : public DiceNotices, public ::testing::WithParamInterface<SysCase> {};

TEST_P(DiceSystemMsg, CodesBoxOrBanner) {
    const SysCase& c = GetParam();
    std::vector<std::string> shown;
    // Stands in for the shell's banner and records the text, which is the second argument of
    // AddRealTimerMsg.
    auto banner = std::make_shared<rt::Sprite>();
    banner->setDynamicMethod("AddRealTimerMsg", [&shown](const rt::Args& a) {
        shown.push_back(a[1].toString());
        return rt::Value();
    });
    root->g_mRTMsgUI_mc = banner;
    auto t = Running();
    // Drops the boxes from the table's start, so that boxes[0] can only come from the message
    // under test.
    root->boxes.clear();
    DeliverOne({{"proto", "DCE2GCT_GAMEPLAY_SYS_MSG_PL"}, {"msg", c.msg}});
    EXPECT_EQ(!root->boxes.empty(), c.box);
    if (c.box) {
        EXPECT_EQ(root->boxes[0].sMeg, "the table closes for maintenance");
    }
    // Searched for rather than compared whole, since the banner may have received other lines too.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), c.msg) != shown.end(), c.banner);
}

// Text after a second "@" does not reach the player: "@-101@soon" shows the same box as "@-101". A
// message without a leading "@" goes to the banner as it stands.
INSTANTIATE_TEST_SUITE_P(
    Messages, DiceSystemMsg,
    ::testing::Values(SysCase{"Maintenance", "@-101", true, false},
                      SysCase{"MaintenanceWithText", "@-101@soon", true, false},
                      SysCase{"OtherCode", "@-5", false, false},
                      SysCase{"Banner", "the jackpot was won", false, true}),
    [](const ::testing::TestParamInfo<SysCase>& i) { return std::string(i.param.name); });

// code is put into iGameCode and picture is the frame label expected on the dialog's clip. For a
// case that is not shown, text and picture are never read.
struct TierCase {
    const char* name;
    int32_t code;
    std::string title;
    bool shown;
    std::string text;
    std::string picture;
};

class DiceActivity : public DiceNotices, public ::testing::WithParamInterface<TierCase> {};

TEST_P(DiceActivity, PicksTheTierFromTheTitle) {
    const TierCase& c = GetParam();
    auto t = Running();
    t->g_mDCEParam->iGameCode = c.code;
    DeliverOne(Activity(c.title));
    auto dialog = t->ViewAt("MFunUI0_mc.ActivityPrize_mc");
    ASSERT_EQ(dialog->visible(), c.shown);
    EXPECT_EQ(t->ViewAt("MFunUI0_mc.Mask_mc")->visible(), c.shown);
    // With the dialog closed there is nothing more to compare; the mask was checked along with it
    // above.
    if (!c.shown) return;
    EXPECT_EQ(Text(t, "MFunUI0_mc.ActivityPrize_mc.Msg_txt"), c.text);
    EXPECT_EQ(Text(t, "MFunUI0_mc.ActivityPrize_mc.Prize_txt"), "500 coins");
    EXPECT_EQ(t->ClipAt("MFunUI0_mc.ActivityPrize_mc.Anime_mc")->currentFrameLabel(), c.picture);
    // The round's result closes it.
    t->SetActivityPrizeUIStatus(false);
    EXPECT_FALSE(t->ViewAt("MFunUI0_mc.Mask_mc")->visible());
}

// The title must name DCE, or even "Gold" shows nothing. Codes 0 and 2 go by the names in
// GameMsg28, and a title with none of them falls to tier two. For code 1 only "Grand" gives the
// upper tier; "Gold" means nothing there and gives p0.
INSTANTIATE_TEST_SUITE_P(
    Titles, DiceActivity,
    ::testing::Values(TierCase{"NotDice", 0, "week=TXH Gold", false, "", ""},
                      TierCase{"Gold", 0, "week=DCE Gold", true, "tier two", "p2"},
                      TierCase{"Silver", 0, "week=DCE Silver", true, "tier one", "p1"},
                      TierCase{"Bronze", 2, "week=DCE Bronze", true, "tier zero", "p0"},
                      TierCase{"NoneNamed", 0, "week=DCE", true, "tier two", "p2"},
                      TierCase{"CoinGrand", 1, "week=DCE Grand", true, "coin tier two", "p2"},
                      TierCase{"CoinOther", 1, "week=DCE Gold", true, "coin tier zero", "p0"}),
    [](const ::testing::TestParamInfo<TierCase>& i) { return std::string(i.param.name); });

// The bar shows what is left of the prize after whole units: 25,000,000 over a unit of 10,000,000
// leaves 5,000,000, half a bar. A remainder of 0 is ambiguous, so 20,000,000 has to read as full
// and 0 as empty.
TEST_F(DiceNotices, TheBetRecordFillsTheBar) {
    auto t = Running();
    auto& p = *t->g_mDCEParam;
    DeliverOne(BetRecord(25000000));
    EXPECT_TRUE(t->ViewAt("DNInfo_mc.BetBar_mc")->visible());
    EXPECT_EQ(p.iBarValue, 5000000);
    EXPECT_EQ(p.iRuleBarValue, 5000000);
    EXPECT_LT(BarScale(t), 0.5) << "a hidden bar grows in";
    loop.advance(400);
    EXPECT_DOUBLE_EQ(BarScale(t), 0.5);
    DeliverOne(BetRecord(20000000));
    EXPECT_DOUBLE_EQ(BarScale(t), 1) << "an exact multiple is a full bar, set at once";
    DeliverOne(BetRecord(0));
    // The bar is now at 0, while each refused record below carries 25,000,000 and would set it to
    // a half, so a wrongly accepted one is seen.
    EXPECT_DOUBLE_EQ(BarScale(t), 0);
    // Not the bet record, no dice entry, or no usable unit: the bar stays.
    DeliverOne(BetRecord(25000000, 5));
    DeliverOne(BetRecord(25000000, 6, "TXH2"));
    root->g_mLanguageObj["GameMsg29"] = "0";
    DeliverOne(BetRecord(25000000));
    root->g_mLanguageObj["GameMsg29"] = "ten";
    DeliverOne(BetRecord(25000000));
    EXPECT_DOUBLE_EQ(BarScale(t), 0);
    EXPECT_EQ(p.iBarValue, 0);
    // The coin zone's bar counts in 5,000,000 and its dialog in 50,000,000.
    p.iGameCode = 1;
    // GameMsg29 still holds "ten" here, so the coin zone's units cannot come from it. 62,500,000
    // leaves 2,500,000 over 5,000,000, half a bar, and 12,500,000 over 50,000,000 for the dialog.
    DeliverOne(BetRecord(int64_t{62500000}));
    EXPECT_EQ(p.iBarValue, 2500000);
    EXPECT_EQ(p.iRuleBarValue, 12500000);
    EXPECT_DOUBLE_EQ(BarScale(t), 0.5);
}

TEST_F(DiceNotices, TheShakeRunsFromRestAndComesBack) {
    auto t = Running();
    auto wheel = t->ViewAt("UPAnime_mc.GoldWheel_mc");
    // The resting place, read before any shake; the later positions are compared with it.
    const double x = wheel->x(), y = wheel->y();
    int done = 0;
    std::vector<rt::Value> got;
    t->TweenShakeEff(wheel, 3,
                     [&](const std::vector<rt::Value>& a) {
                         ++done;
                         got = a;
                     },
                     {rt::Value("arg")});
    // The clock reads 50, 150, 350 and 450 ms at the checks that follow: inside the wait, in the
    // first run, before the last run ends and after it. The callback must come once, at the end,
    // and not after each run.
    loop.advance(50);
    EXPECT_DOUBLE_EQ(wheel->x(), x) << "it waits 0.1 s";
    loop.advance(100);
    EXPECT_LT(wheel->x(), x);
    EXPECT_GE(wheel->x(), x - 6);
    loop.advance(200);
    EXPECT_EQ(done, 0) << "two of the three runs";
    loop.advance(100);
    EXPECT_EQ(done, 1) << "after the third run";
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].toString(), "arg");
    // The callback's position is not checked; the wheel is given another 200 ms to come to rest
    // first.
    loop.advance(200);
    EXPECT_DOUBLE_EQ(wheel->x(), x);
    EXPECT_DOUBLE_EQ(wheel->y(), y);

    // The wheel's stop on several lamps shakes it; a release cuts the shake.
    t->GoldWheelAnimeProc(1, 51);
    // Past the 0.1 s wait, so the wheel is off its place when the next call cuts the shake.
    loop.advance(150);
    EXPECT_LT(wheel->x(), x);
    t->TweenShakeEff(wheel, 0);
    loop.advance(1000);
    EXPECT_LT(wheel->x(), x) << "times 0 only stops it where it is";
    // A null target has to be passed over; the test only needs the call to return.
    t->TweenShakeEff(nullptr, 3);
}

}  // namespace
}  // namespace dicetest
