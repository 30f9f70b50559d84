// A tournament table on the real shell: race info before and after the start with a race name
// that holds markup characters, the re-buy replies by result, the citation by prize, the fee
// failure's single leave, and the invitation's notice with its join paths, the zone's flags read
// back after the return to the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/text/TextField.h"
#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

using Names = std::vector<std::string>;

// Sets up tables whose race id, name and language match the packets built below, so that a test
// only has to state what differs. Calls to the views and sounds are recorded, and the tests read
// those records.
class TableRace : public SeatFixture {
protected:
    void SetUp() override {
        SeatFixture::SetUp();
        auto& lang = root->g_mLanguageObj;
        // The marks #0 and #1 enclose the coloured part, the colour follows the equals sign, and
        // &p0, &p1 and so on are values. With the name A<B&C this gives a red font tag around the
        // escaped name, then "starts in &p1 s": the seconds stay open because they are passed on
        // separately.
        lang["GameMsg4"] = "#0&p0#1 starts in &p1 s=ff0000";
        lang["GameMsg13"] = "buy #0&p3#1 chips for &p0 of &p1, &p2 left, &p4 s=00ff00";
        lang["GameMsg43"] = "out! buy &p3 for &p0=00ff00";
        lang["GameMsg18"] = "coins short";
        lang["GameMsg19"] = "no chances";
        lang["GameMsg22"] = "coins";
        lang["GameMsg25"] = "gems";
        lang["GameMsg27"] = "after this hand";
        // The invitation carries one text per language; with "th" set here its Thai entry is the
        // one to be shown.
        root->g_mOrbParam->sGateWayLang = "th";
        root->g_mOrbParam->sDevLang = "th";
    }
    // Seat 2 always holds player 22, and the own player takes seat 0 or stands, with 50000 either
    // way. The records are cleared last, so that what the entry itself caused does not count in
    // the tests.
    std::shared_ptr<modules::poker::TXHGameUI> At(const std::string& sType, bool bSeated = true,
                                                   int32_t iMatchType = 0) {
        auto t = Entered();
        rt::Json config = Config(sType, 100, 200, 2000);
        config["race_id"] = 9;
        // The two characters would break the markup if the name were inserted unescaped.
        config["racename"] = "A<B&C";
        config["match_type"] = iMatchType;
        rt::Json players = rt::Json::array({Player(2, 22)});
        if (bSeated) players.push_back(Player(0, kMe, 50000));
        Apply(Info(config, bSeated ? Player(0, kMe, 50000) : Standing(50000), players));
        ViewCalls().clear();
        mixer.clearRecords();
        return t;
    }
    void Leave() {
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    Names Sounds() const {
        Names out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r.sound);
        return out;
    }
    // The default race id 9 is that of the tables made by At; any other id stands for a different
    // tournament. A countdown above 0 means before the start, 0 means running.
    static rt::Json RaceInfo(int64_t iCountdown, int64_t iRaceTime, rt::Json blinds,
                             int64_t iRace = 9) {
        return {{"proto", "TXH2GCT_NTF_RACE_INFO_PL"}, {"race_id", iRace},
                {"count_down_race_time", iCountdown},  {"rank", 3},
                {"total_player_count", 40},            {"amount", 12},
                {"race_time", iRaceTime},              {"blind_info", std::move(blinds)},
                {"prize_coin", 1500},                  {"tip", "tip"}};
    }
    // Chips of -1 mean that the reply does not change the stack. The price of 3000 coins for 5000
    // chips and the balance of 40000 are fixed, and they reappear with separators in the offer
    // texts.
    static rt::Json Rebuy(int64_t iResult, int64_t iLeft, int64_t iChips = -1) {
        return {{"proto", "TXH2GCT_RSP_RACE_REBUYIN_PL"}, {"hst_id", kMe},
                {"result", Result(iResult, "why")},      {"chips_in_table", iChips},
                {"balance", 40000},                      {"left_chances", iLeft},
                {"coins", 3000},                         {"chips", 5000}};
    }
};

TEST_F(TableRace, RaceInfoCountsDownBeforeTheStartAndRunsTheClockAfter) {
    At("txhpoker");
    Deliver({RaceInfo(30, 0, rt::Json::array())});
    EXPECT_TRUE(Calls("DownUI_mc.SetStayRaceTime").empty()) << "only at tournament tables";
    Leave();

    At("txhrace");
    Deliver({RaceInfo(30, 0, rt::Json::array(), 8)});
    EXPECT_TRUE(Calls("DownUI_mc.SetStayRaceTime").empty()) << "another tournament";
    Deliver({RaceInfo(30, 0, rt::Json::array())});
    const auto stay = Calls("DownUI_mc.SetStayRaceTime");
    ASSERT_EQ(stay.size(), 1u);
    EXPECT_EQ(stay[0].args.at(0).toString(),
              "<font color='#ff0000'>A&lt;B&amp;C</font> starts in &p1 s")
        << "the name as text, only the template's own marks as markup";
    EXPECT_EQ(stay[0].args.at(1).toInt(), 30);
    auto box = Calls("RaceInfo_mc.SetUIData");
    ASSERT_EQ(box.size(), 1u);
    // The same packet gives two different fields: before the start the rank stands against all 40
    // players, after it against the 12 in amount, hence "3 / 12" further down.
    EXPECT_EQ(box[0].args.at(0).toJson()["sRank"], "3 / 40");

    ViewCalls().clear();
    Deliver({RaceInfo(0, 0, {"10/20", "next 20/40"})});
    const auto lines = Calls("DownUI_mc.SetRaceMessage");
    // The order matters: the first call, without arguments, clears the old message, and the second
    // sets the new one with the two blind lines joined by a line break.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].args.empty()) << "cleared at race time 0";
    EXPECT_EQ(lines[1].args.at(0).toString(), "10/20\nnext 20/40");
    EXPECT_EQ(lines[1].args.at(1).toDouble(), 7);
    EXPECT_EQ(lines[1].args.at(2).toInt(), 1);
    EXPECT_EQ(lines[1].args.at(3).toInt(), 14);
    EXPECT_EQ(Sounds(), Names{"TXH_SE_Race1"});
    ASSERT_EQ(Calls("UpRightUI_mc.SetRaceTime").size(), 1u);
    EXPECT_EQ(Calls("UpRightUI_mc.SetRaceTime")[0].args.at(1).toDouble(), 0);
    box = Calls("RaceInfo_mc.SetUIData");
    EXPECT_EQ(box.back().args.at(0).toJson()["sRank"], "3 / 12");
    EXPECT_EQ(box.back().args.at(0).toJson()["sPrize"], "1,500");
}

TEST_F(TableRace, TheRebuyReplyByResult) {
    struct Case {
        int64_t iResult, iLeft, iChips;
        bool bOut;
        int32_t iCount;        // chances afterwards
        const char* sPanel;    // the offer text, or empty when no panel opens
        const char* sBox;      // the box shown, or empty
        bool bButton;          // the re-buy button's last state
        int64_t iMyChip;
    };
    // For -136 the offer fills in chips, price, balance and chances, and leaves &p4 open for the
    // panel. A player already out gets the shorter text instead, and with 0 chances a box replaces
    // the panel. Results -137, -141 and -5 drop the chances to 0 although the reply says 3, while
    // -139 keeps them and the button. An unlisted failure such as -5 shows the server's own
    // reason.
    const Case cases[] = {
        {0, 2, 9000, false, 2, "", "", true, 9000},
        {0, 2, -1, true, 2, "", "", false, 2000},  // chips unchanged
        {-136, 1, -1, false, 1,
         "buy <font color='#00ff00'>5,000</font> chips for 3,000 of 40,000, 1 left, &p4 s", "", true, 0},
        {-136, 1, -1, true, 1, "out! buy 5,000 for 3,000", "", false, 0},
        {-136, 0, -1, false, 0, "", "no chances", false, 0},
        {-137, 3, -1, false, 0, "", "", false, 0},
        {-139, 3, -1, false, 3, "", "", true, 0},
        {-141, 3, 7000, false, 0, "", "", false, 7000},
        {-5, 3, -1, false, 0, "", "why", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iResult << " out " << c.bOut);
        auto t = At("txhrace");
        auto& me = *t->g_mMyDataTmp;
        me.iCoin = c.iResult == -136 ? 40000 : me.iCoin;
        // Must be set before the reply is delivered, since it chooses between the two offer texts.
        t->g_mTXHParam->bIsBeenOut = c.bOut;
        const size_t boxes = root->boxes.size();
        Deliver({Rebuy(c.iResult, c.iLeft, c.iChips)});
        EXPECT_EQ(t->g_mTXHParam->iRaceBuyInCount, c.iCount);
        const auto panels = Calls("RaceBuy_mc.SetUIStatus");
        std::string opened;
        // Calls with false close the panel and are passed over, so the string stays empty when the
        // panel was only closed.
        for (const auto& p : panels)
            if (p.args.at(0).toBool()) opened = p.args.at(1).toString();
        EXPECT_EQ(opened, c.sPanel);
        if (*c.sBox) {
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            EXPECT_EQ(root->boxes.back().sMeg, c.sBox);
        } else {
            EXPECT_EQ(root->boxes.size(), boxes);
        }
        const auto button = Calls("DownUI_mc.SetRaceReBuyInBtnStatus");
        ASSERT_FALSE(button.empty());
        // Only the last state counts; the button may change several times while one reply is
        // handled.
        EXPECT_EQ(button.back().args.at(0).toBool(), c.bButton);
        if (c.iMyChip) {
            EXPECT_EQ(me.iChip, c.iMyChip);
        }
        if (c.iResult == -141) {
            const auto tips = Calls("DNGameUI_mc.SetMyAbnormalActionTip");
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0].args.at(1).toInt(), 2);
            // The second call is the closing of the tip, made by a timer, which is why the loop
            // has to advance before the table is left.
            loop.advance(10000);
            ASSERT_EQ(Calls("DNGameUI_mc.SetMyAbnormalActionTip").size(), 2u) << "closed after 10 s";
        }
        Leave();
    }
}

TEST_F(TableRace, TheCitationByRankAndPrize) {
    struct Case {
        int64_t iHstID;
        int32_t iRank;
        int64_t iCoins, iGems;
        int32_t iMatchType;
        int32_t iType;  // -1: no citation
        const char* sPrize;
        const char* sSound;
    };
    // With a prize, rank 5 still gets type 0 and rank 6 gets type 1; rank 9 without a prize gets
    // type 2. Each type has its own sound. Coins and gems together become two lines, and an amount
    // of 0 is left out. Another player's prize shows nothing, nor does the own one at match type
    // 8.
    const Case cases[] = {
        {kMe, 5, 100, 0, 0, 0, "100 coins", "TXH_SE_Race7"},
        {kMe, 6, 100, 0, 0, 1, "100 coins", "TXH_SE_Race8"},
        {kMe, 9, 0, 0, 0, 2, "", "TXH_SE_Race9"},
        {kMe, 2, 0, 300, 0, 0, "300 gems", "TXH_SE_Race7"},
        {kMe, 2, 1500, 2, 0, 0, "1,500 coins\n2 gems", "TXH_SE_Race7"},
        {22, 1, 100, 0, 0, -1, "", ""},
        {kMe, 1, 100, 0, 8, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iHstID << " rank " << c.iRank);
        auto t = At("txhrace", true, c.iMatchType);
        // Seat 0 is the own one. Once the citation shows, it must be gone from this list while
        // seat 2 remains.
        t->g_mTXHParam->mRaceOutPlayerIndex = {0, 2};
        // The winners arrive as an array of strings, each holding JSON of its own, so the entry is
        // dumped before it is put in.
        const rt::Json entry = {{"hst_id", c.iHstID}, {"nickname", "me"}, {"number", c.iRank},
                                {"prize_money", c.iCoins}, {"prize_card", c.iGems}};
        Deliver({{{"proto", "TXH2GCT_NTF_RACE_WINNER_PRIZE_PL"},
                  {"winners", rt::Json::array({entry.dump()})}}});
        const auto shown = Calls("CitationAnime_mc.UIStartAnime");
        ASSERT_EQ(shown.size(), c.iType >= 0 ? 1u : 0u);
        if (c.iType >= 0) {
            const rt::Json data = shown[0].args.at(0).toJson();
            EXPECT_EQ(data["iType"], c.iType);
            EXPECT_EQ(data["sPrize"], c.sPrize);
            EXPECT_EQ(data["iRank"], c.iRank);
            // The name is handed over raw here, unlike in the countdown line, where it goes into
            // markup and is escaped.
            EXPECT_EQ(data["sRaceName"], "A<B&C");
            EXPECT_EQ(Sounds(), Names{c.sSound});
            EXPECT_EQ(t->g_mTXHParam->mRaceOutPlayerIndex, std::vector<int32_t>{2})
                << "I stay at the table to the end of the hand";
        }
        Leave();
    }
}

TEST_F(TableRace, AFeeFailureLeavesOnceAfter5s) {
    for (bool bByHand : {false, true}) {
        SCOPED_TRACE(bByHand);
        At("txhrace");
        const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
        const size_t boxes = root->boxes.size();
        Deliver({{{"proto", "TXH2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL"}, {"result", Result(-1, "no fee")}}});
        ASSERT_EQ(root->boxes.size(), boxes + 1);
        EXPECT_EQ(root->boxes.back().sMeg, "no fee");
        // Counts the log lines that record a kick. The log keeps growing over both rounds, so only
        // the difference from the earlier count is meaningful.
        auto kicks = [&] {
            return std::count_if(root->lines.begin(), root->lines.end(), [](const std::string& l) {
                return l.find("Proc == DoKickOutGame") != std::string::npos;
            });
        };
        const auto before = kicks();
        loop.advance(4999);
        EXPECT_EQ(kicks(), before) << "not before 5 s";
        EXPECT_NE(Table(), nullptr);
        // Leaving by hand one millisecond before the timer is due must cancel its effect: the kick
        // count then stays the same, where the other round adds one.
        if (bByHand) Leave();
        loop.advance(1);
        loop.advance(3000);
        loop.runUntilIdle();
        EXPECT_EQ(Table(), nullptr);
        EXPECT_EQ(kicks(), before + (bByHand ? 0 : 1));
        if (!bByHand) {
            ASSERT_TRUE(loop.pumpUntil([&] { return Sent("GCT2GWY_NTF_LEAVE_TABLE").size() > leaves; }));
        }
        // The condition is never true, so this simply waits its full time and gives a second leave
        // packet the chance to appear.
        loop.pumpUntil([] { return false; }, 100);
        EXPECT_LE(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), leaves + 1) << "never twice";
    }
}

TEST_F(TableRace, TheInvitationsNoticeAndItsJoinPaths) {
    // The controller makes the notice itself, from the real class.
    auto invite = [&](int64_t iSeconds) {
        Deliver({{{"proto", "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
                  {"msg", ""},
                  {"i18n_string", rt::Json{{"th", "cup starts|soon"}, {"en", "x"}}.dump()},
                  {"seconds", iSeconds},
                  {"table_id", 4321}}});
    };
    struct Case {
        bool bSeated;
        bool bLeaves;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.bSeated);
        // Without this the flag set in the first round would still be there and would satisfy the
        // last check of the second.
        root->g_mZoneParam->mZoneInfo = rt::Json::object();
        auto t = At("txhpoker", c.bSeated);
        invite(0);
        // The notice and its text fields are fetched once and read again after later invitations,
        // so the test also relies on the controller reusing the same object.
        auto notice = t->g_mRaceNoticeUI_mc;
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(notice->parent(), nullptr);
        EXPECT_EQ(notice->parent()->name(), "RaceNoticeLayer_mc");
        auto msg = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(notice)->childAs<rt::TextField>("Msg_txt");
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->text(), "cup starts|soon") << "no countdown: the whole text";
        invite(3);
        // With a countdown only the part before the bar is shown, so "cup starts|soon" becomes
        // "cup starts".
        EXPECT_EQ(msg->text(), "cup starts");
        auto time = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(notice)->childAs<rt::TextField>("Time_txt");
        ASSERT_NE(time, nullptr);
        loop.advance(3500);
        EXPECT_EQ(time->text(), "0") << "counted down and closed itself";
        // A second notice counts down again.
        invite(2);
        EXPECT_EQ(time->text(), "2");
        loop.advance(1000);
        EXPECT_EQ(time->text(), "1");
        const size_t boxes = root->boxes.size();
        // Calls the handler directly with the table id as a string, and the zone keeps it as that
        // string.
        t->RaceNoticeUIBtnProc(0, 0, {{"sTableID", "4321"}});
        EXPECT_EQ(root->g_mZoneParam->mZoneInfo["sRaceTableID"], "4321");
        loop.advance(3000);
        loop.runUntilIdle();
        if (c.bLeaves) {
            EXPECT_EQ(Table(), nullptr) << "watching: the table is left at once";
        } else {
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            EXPECT_EQ(root->boxes.back().sMeg, "after this hand");
            EXPECT_NE(Table(), nullptr) << "the next hand's start leaves";
            // The seated player is still at the table, so the return to the lobby is made by hand.
            // After that both rounds can check the same flag.
            Leave();
        }
        EXPECT_EQ(root->g_mZoneParam->mZoneInfo["bDoAutoJoinRace"], true)
            << "read back after the return to the lobby";
    }
}

}  // namespace
}  // namespace pokertest
