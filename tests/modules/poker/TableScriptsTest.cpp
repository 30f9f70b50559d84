// Whole visits to a tournament table and to a guild-war table on the real shell, as the game
// server plays them: the gateway sends each packet, the real panels and the top-right bar (with
// its tournament clock) show them on the manual clock, the player presses the panels' own
// buttons, and the zone's flags are read back after the return to the lobby. The other layers
// stay recording doubles.
#include <gtest/gtest.h>

#include "runtime/text/TextField.h"
#include "tests/modules/poker/TableHudFixture.h"

namespace pokertest {
namespace {

using Names = std::vector<std::string>;

constexpr int64_t kSeat2 = 22;  // on the left
constexpr int64_t kSeat4 = 44;  // on the right

class TableScripts : public TableHudFixture {
protected:
    void SetUp() override {
        TableHudFixture::SetUp();
        // The tournament panels and the top-right bar are the real ones too.
        for (const char* cls : {"TXHGRaceBuyUI", "TXHGRaceInfoUI", "TXHGCitationAnime",
                                "TXHGNewHandGoing", "TXHGUPRUI"}) {
            const auto& real = doubles.saved.at(cls);
            ASSERT_TRUE(real) << cls;
            rt::ClassRegistry::add(cls, real->factory, real->clipClass);
        }
        auto& lang = root->g_mLanguageObj;
        lang["GameMsg4"] = "#0&p0#1 starts in &p1 s=ff0000";
        lang["GameMsg13"] = "buy #0&p3#1 chips for &p0, &p2 left, &p4 s=00ff00";
        lang["GameMsg43"] = "out! buy &p3 for &p0, &p4 s=00ff00";
        lang["GameMsg22"] = "coins";
        lang["GameMsg25"] = "gems";
        root->g_mOrbParam->sGateWayLang = "th";
        root->g_mLobbyPathList->sOrbAvatarPic = "https://patch.test:18444/avatars/";
    }

    static rt::Json TableConfig(const std::string& sType, int64_t iBigBlind) {
        rt::Json c = Config(sType, iBigBlind, 200, 2000);
        if (sType == "txhrace") {
            c["race_id"] = 9;
            c["racename"] = "Cup<1>";
        }
        return c;
    }
    static rt::Json Players(bool bRight) {
        rt::Json players = rt::Json::array({Player(0, kMe, 50000), Player(2, kSeat2)});
        if (bRight) players.push_back(Player(4, kSeat4));
        return players;
    }
    // The table of `sType` entered and its table info applied, me at seat 0 with two others.
    std::shared_ptr<modules::poker::TXHGameUI> At(const std::string& sType) {
        auto t = Entered();
        Apply(Info(TableConfig(sType, 100), Player(0, kMe, 50000), Players(true)));
        const auto init = Calls("DNGameUI_mc.UIInit");
        if (!init.empty()) viewReport = init.back().args.at(2).toCallback();
        for (const auto& c : Calls("DownUI_mc.SetUIInit")) barReport = c.args.at(2).toCallback();
        t->g_mTXHParam->sSoundEff = "3";
        ViewCalls().clear();
        mixer.clearRecords();
        return t;
    }
    static rt::Json StartHand(const std::string& sType, int64_t iBigBlind, bool bRight,
                              const std::string& sHand) {
        return {{"proto", "TXH2GCT_NTF_START_HAND_PL"},
                {"hand_id", sHand},
                {"seq_in_race", 0},
                {"table_info", Info(TableConfig(sType, iBigBlind), Player(0, kMe, 50000),
                                    Players(bRight))},
                {"dealer", {{"target_hst_id", kSeat2}}},
                {"small_blinds", rt::Json::array()},
                {"big_blinds", rt::Json::array()},
                {"total_pot", 0}};
    }
    // The table view's last result step: the hand is over.
    void HandEnds() {
        ASSERT_TRUE(viewReport);
        viewReport({rt::Value(int64_t{10}), rt::Value(int64_t{5}), rt::Value()});
    }
    void BarReport(int64_t iKind, int64_t iIndex) {
        ASSERT_TRUE(barReport);
        barReport({rt::Value(iKind), rt::Value(iIndex), rt::Value()});
    }
    std::string Text(const std::string& sPath) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Table()->ViewAt(sPath));
        EXPECT_NE(t, nullptr) << sPath;
        return t ? t->text() : "";
    }
    bool Seated(modules::poker::TXHGameUI& t, int64_t iHstID) {
        const int32_t index = t.GetTablePlayerIndex(iHstID);
        return index != -1 && t.g_mPlayerData[static_cast<size_t>(index)]->iSeatID != -1;
    }
    // Runs the client until the shell is back in the lobby (bounded).
    bool BackInTheLobby() {
        loop.advance(3000);
        return loop.pumpUntil([&] { return Table() == nullptr && Work() != "GameUI"; });
    }
    rt::Callback barReport;
};

TEST_F(TableScripts, ATournamentFromItsCountdownToThePrizeAndBackToAnOrdinaryTable) {
    root->g_mZoneParam->mZoneInfo = rt::Json::object();
    auto t = At("txhrace");
    auto& p = *t->g_mTXHParam;
    EXPECT_EQ(Text("UpUI_mc.RaceInfo_mc.Rank_txt"), "-- / --");
    EXPECT_EQ(Text("UpUI_mc.RaceInfo_mc.Prize_txt"), "0");
    auto raceInfo = [](int64_t iCountdown, int64_t iRaceTime, const rt::Json& blinds) {
        return rt::Json{{"proto", "TXH2GCT_NTF_RACE_INFO_PL"}, {"race_id", 9},
                        {"count_down_race_time", iCountdown}, {"rank", 3},
                        {"total_player_count", 40}, {"amount", 12}, {"race_time", iRaceTime},
                        {"blind_info", blinds}, {"prize_coin", 1500}, {"tip", "tip"}};
    };

    // Before the start: the stay text counts down in the bar; the box counts the registered.
    Deliver({raceInfo(30, 0, rt::Json::array())});
    const auto stay = Calls("DownUI_mc.SetStayRaceTime");
    ASSERT_EQ(stay.size(), 1u);
    EXPECT_EQ(stay[0].args.at(0).toString(), "<font color='#ff0000'>Cup&lt;1&gt;</font> starts in &p1 s");
    EXPECT_EQ(stay[0].args.at(1).toInt(), 30);
    EXPECT_EQ(Text("UpUI_mc.RaceInfo_mc.Rank_txt"), "3 / 40");

    // The start: the clock runs from the race time, the blinds show, the box counts those left.
    Deliver({raceInfo(0, 0, {"blinds 50/100"})});
    EXPECT_EQ(Text("UpRightUI_mc.RaceTime_mc.Msg_txt"), "00:00");
    loop.advance(1000);
    EXPECT_EQ(Text("UpRightUI_mc.RaceTime_mc.Msg_txt"), "00:01");
    EXPECT_EQ(Text("UpUI_mc.RaceInfo_mc.Rank_txt"), "3 / 12");
    EXPECT_EQ(Text("UpUI_mc.RaceInfo_mc.Prize_txt"), "1,500");
    EXPECT_EQ(Calls("DownUI_mc.SetRaceMessage").back().args.at(0).toString(), "blinds 50/100");
    EXPECT_EQ(Sounds(), Names{"Race1"});

    // A hand with a risen blind at 700 s of tournament time, in which the right-hand player and
    // I are knocked out: the seats go when the hand's result has played.
    Deliver({StartHand("txhrace", 200, true, "h-1")});
    EXPECT_EQ(p.iBigBlind, 200);
    EXPECT_EQ(p.sBlindName, "100/200");
    ASSERT_FALSE(Calls("UpLeftUI_mc.SetGameInfo").empty());
    EXPECT_EQ(Calls("UpLeftUI_mc.SetGameInfo").back().args.at(1).toString(), "100/200");
    Deliver({raceInfo(0, 700, rt::Json::array())});
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_ELIMINATE"}, {"hst_ids", rt::Json::array({kSeat4, kMe})}}});
    EXPECT_TRUE(p.bIsBeenOut);
    EXPECT_TRUE(Seated(*t, kSeat4)) << "stays to the end of the hand";
    EXPECT_EQ(Calls("DownUI_mc.SetRaceReBuyInBtnStatus").back().args.at(0).toBool(), false);

    // The server's re-buy offer to the player who is out; he buys on the panel.
    mixer.clearRecords();
    auto offer = [](int64_t iResult, int64_t iLeft, int64_t iChips) {
        return rt::Json{{"proto", "TXH2GCT_RSP_RACE_REBUYIN_PL"}, {"hst_id", kMe},
                        {"result", Result(iResult, "why")}, {"chips_in_table", iChips},
                        {"balance", iResult == 0 ? 47000 : 50000}, {"left_chances", iLeft},
                        {"coins", 3000}, {"chips", 5000}};
    };
    Deliver({offer(-136, 2, -1)});
    ASSERT_TRUE(Shows("DownUI_mc.RaceBuy_mc"));
    EXPECT_EQ(Text("DownUI_mc.RaceBuy_mc.Msg_txt"), "out! buy 5,000 for 3,000, &p4 s");
    EXPECT_EQ(Calls("DownUI_mc.SetRaceReBuyInBtnStatus").back().args.at(0).toBool(), false)
        << "the bar's button stays off for a player who is out";
    loop.advance(1000);
    EXPECT_EQ(Text("DownUI_mc.RaceBuy_mc.Msg_txt"), "out! buy 5,000 for 3,000, 19 s");
    const size_t asked = Actions("GCT2TXH_REQ_RACE_REBUYIN_PL").size();
    Press("DownUI_mc.RaceBuy_mc.Fun2_btn");
    EXPECT_FALSE(Shows("DownUI_mc.RaceBuy_mc"));
    EXPECT_EQ(Sounds(), Names{"Btn"});
    const auto buy = Actions("GCT2TXH_REQ_RACE_REBUYIN_PL", asked + 1);
    ASSERT_EQ(buy.size(), asked + 1);
    EXPECT_EQ(buy.back()["coins"], 3000);
    EXPECT_EQ(buy.back()["hst_id"], kMe);
    Deliver({offer(0, 1, 7000)});
    EXPECT_EQ(t->g_mMyDataTmp->iChip, 7000);
    EXPECT_EQ(t->g_mMyDataTmp->iCoin, 47000);
    EXPECT_EQ(p.iRaceBuyInCount, 1);
    EXPECT_FALSE(p.bIsBeenOut);
    EXPECT_EQ(Calls("DownUI_mc.SetRaceReBuyInBtnStatus").back().args.at(0).toBool(), true);
    HandEnds();
    EXPECT_FALSE(Seated(*t, kSeat4));
    // The server seats the player again with his new chips at the next hand.
    rt::Json next = StartHand("txhrace", 200, false, "h-2");
    next["table_info"]["self"]["money_in_table"] = 7000;
    next["table_info"]["players_in_seat"][0]["money_in_table"] = 7000;
    Deliver({next});
    EXPECT_TRUE(Seated(*t, kMe));

    // The bar's re-buy button asks again; the offer goes when the clock reaches 720 s.
    BarReport(0, 7);
    const auto ask = Actions("GCT2TXH_REQ_RACE_REBUYIN_PL", asked + 2);
    ASSERT_EQ(ask.size(), asked + 2);
    EXPECT_EQ(ask.back()["coins"], 0);
    Deliver({offer(-136, 1, -1)});
    ASSERT_TRUE(Shows("DownUI_mc.RaceBuy_mc"));
    EXPECT_EQ(Text("DownUI_mc.RaceBuy_mc.Msg_txt"), "buy 5,000 chips for 3,000, 1 left, 19 s");
    loop.advance(18000);
    EXPECT_TRUE(Shows("DownUI_mc.RaceBuy_mc")) << "open at 719 s";
    loop.advance(1000);
    EXPECT_EQ(Text("UpRightUI_mc.RaceTime_mc.Msg_txt"), "12:00");
    EXPECT_FALSE(Shows("DownUI_mc.RaceBuy_mc")) << "the re-buy time is over";
    EXPECT_EQ(Calls("DownUI_mc.SetRaceReBuyInBtnStatus").back().args.at(0).toBool(), false);

    // The prize: the citation with rank, name and prize; its buttons armed after the growth.
    mixer.clearRecords();
    const rt::Json prize = {{"hst_id", kMe}, {"nickname", "me"}, {"number", 3},
                            {"prize_money", 1500}, {"prize_card", 0}};
    Deliver({{{"proto", "TXH2GCT_NTF_RACE_WINNER_PRIZE_PL"},
              {"winners", rt::Json::array({prize.dump()})}}});
    ASSERT_TRUE(Shows("DownUI_mc.CitationAnime_mc"));
    EXPECT_EQ(Text("DownUI_mc.CitationAnime_mc.RaceName_txt"), "Cup<1>");
    EXPECT_EQ(Text("DownUI_mc.CitationAnime_mc.Prize_txt"), "1,500 coins");
    EXPECT_EQ(Sounds(), Names{"Race7"});
    EXPECT_EQ(Calls("DownUI_mc.SetDNUIMaskStatus").back().args.at(0).toBool(), true);
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    Press("DownUI_mc.CitationAnime_mc.Fun0_btn");
    EXPECT_TRUE(Shows("DownUI_mc.CitationAnime_mc")) << "not armed while it grows";
    loop.advance(300);
    Press("DownUI_mc.CitationAnime_mc.Fun0_btn");
    EXPECT_EQ(Calls("DownUI_mc.SetDNUIMaskStatus").back().args.at(0).toBool(), false);
    ASSERT_TRUE(loop.pumpUntil([&] { return Sent("GCT2GWY_NTF_LEAVE_TABLE").size() > leaves; }));
    ASSERT_TRUE(BackInTheLobby());
    EXPECT_EQ(root->g_mZoneParam->mZoneInfo.value("bAutoRaceintoPoker", false), true)
        << "the zone picks an ordinary table";
    EXPECT_FALSE(root->g_mZoneParam->mZoneInfo.value("bDoAutoJoinRace", false));
    EXPECT_FALSE(root->g_mGameParam->bMatchTableAgain);
}

TEST_F(TableScripts, AGuildWarFromItsRoundsToTheBoardAndTheLeaveAtItsCountdownsEnd) {
    root->g_mZoneParam->mZoneInfo = rt::Json::object();
    root->g_mGameParam->bMatchTableAgain = false;
    auto t = At("txhguild");
    auto& p = *t->g_mTXHParam;
    auto warInfo = [](const std::string& sHands) {
        return rt::Json{{"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"}, {"prize_coin", 90000},
                        {"total_player_count", 3}, {"hand_info", sHands},
                        {"banner_info", "hand " + sHands}};
    };

    // Each round: the hand's start, the war's info with the banner large, the points.
    struct Round {
        const char* sHands;
        bool bRight;
        int32_t iLeftPoints;
    };
    for (const Round& r : {Round{"1/2", true, 5}, Round{"2/2", false, 9}}) {
        SCOPED_TRACE(r.sHands);
        ViewCalls().clear();
        Deliver({StartHand("txhguild", 100, r.bRight, std::string("h-") + r.sHands)});
        Deliver({warInfo(r.sHands)});
        EXPECT_EQ(Text("UpRightUI_mc.GuildWarRound_mc.Msg_txt"), r.sHands);
        EXPECT_TRUE(Shows("UpRightUI_mc.GuildWarRound_mc"));
        EXPECT_EQ(p.sGuildRoundMax, "2");
        const auto banner = Calls("DownUI_mc.SetRaceMessage");
        ASSERT_FALSE(banner.empty());
        EXPECT_EQ(banner.back().args.at(0).toString(), std::string("hand ") + r.sHands);
        EXPECT_EQ(banner.back().args.at(3).toInt(), 30) << "large right after the hand's start";
        const auto prize = Calls("Bonus_mc.InGameRunBonusAnime");
        ASSERT_EQ(prize.size(), 1u);
        EXPECT_EQ(prize[0].args.at(0).toInt(), 90000);
        // Points for a player who has left are skipped.
        ViewCalls().clear();
        Deliver({{{"proto", "TXH2GCT_NTF_SHOW_ADD_POINT_PL"},
                  {"add_points", rt::Json::array({{{"hst_id", 99}, {"add_point", 1}},
                                                  {{"hst_id", kSeat2}, {"add_point", r.iLeftPoints}}})}}});
        const auto points = Calls("DNGameUI_mc.SetPlayerGuildWarPoint");
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].args.at(1).toInt(), r.iLeftPoints);
        if (r.bRight) {
            Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_ELIMINATE"}, {"hst_ids", rt::Json::array({kSeat4})}}});
        }
        HandEnds();
        EXPECT_FALSE(Seated(*t, kSeat4));
    }

    // The result board replaces the table; its countdown's end leaves for the lobby.
    auto winner = [](int64_t iHstID, int32_t iRank, int32_t iPoints, int32_t iScore) {
        return rt::Json{{"hst_id", iHstID}, {"nickname", "n" + std::to_string(iHstID)},
                        {"is_disconnected", 0}, {"number", iRank}, {"add_point", iPoints},
                        {"left_coins", 1234567}, {"exp", 5}, {"score", iScore},
                        {"avatar", "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-1042-20"},
                        {"pic_type", 1}, {"facebook_id", ""}}
            .dump();
    };
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    Deliver({{{"proto", "TXH2GCT_NTF_GUILD_WINNER_PRIZE_PL"},
              {"time", 3},
              {"winners", rt::Json::array({winner(kSeat2, 1, 14, 20), winner(kMe, 2, 3, -4)})}}});
    ASSERT_TRUE(Shows("GuildScoreUI_mc"));
    for (const char* layer : {"UpUI_mc", "UpRightUI_mc", "DownUI_mc", "DNGameUI_mc", "BGTableUI_mc"})
        EXPECT_FALSE(Shows(layer)) << layer;
    EXPECT_TRUE(Shows("GuildScoreUI_mc.Fun1_btn")) << "play again on a first visit";
    loop.advance(700);
    EXPECT_EQ(Text("GuildScoreUI_mc.Info_mc.Player0_mc.Name_txt"), "n22");
    EXPECT_EQ(Text("GuildScoreUI_mc.Info_mc.Player0_mc.Coin_txt"), "14");
    EXPECT_EQ(Text("GuildScoreUI_mc.Info_mc.Player1_mc.Name_txt"), "n500");
    EXPECT_EQ(Text("GuildScoreUI_mc.Info_mc.Player1_mc.Score_txt"), "-4");
    loop.advance(2000);
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), leaves) << "not before the countdown's end";
    loop.advance(1500);
    ASSERT_TRUE(loop.pumpUntil([&] { return Sent("GCT2GWY_NTF_LEAVE_TABLE").size() > leaves; }));
    ASSERT_TRUE(BackInTheLobby());
    EXPECT_FALSE(root->g_mGameParam->bMatchTableAgain) << "the countdown asks for no new match";
    EXPECT_FALSE(root->g_mZoneParam->mZoneInfo.value("bAutoRaceintoPoker", false));
    EXPECT_FALSE(root->g_mZoneParam->mZoneInfo.value("bDoAutoJoinRace", false));
}

// The controller's openings reach the real tournament and beginner panels, and their own buttons
// come back to it.
TEST_F(TableScripts, TheControllersOpeningsReachTheRealTournamentAndBeginnerPanels) {
    auto t = At("txhrace");
    // The offer opened alone: no text and its single button, which only closes it.
    t->SetRaceBuyUIStatus(true);
    ASSERT_TRUE(Shows("DownUI_mc.RaceBuy_mc"));
    EXPECT_TRUE(Shows("DownUI_mc.RaceBuy_mc.Fun0_btn"));
    EXPECT_FALSE(Shows("DownUI_mc.RaceBuy_mc.Fun1_btn"));
    EXPECT_FALSE(Shows("DownUI_mc.RaceBuy_mc.Fun2_btn"));
    EXPECT_EQ(Text("DownUI_mc.RaceBuy_mc.Msg_txt"), "");
    const size_t asked = Actions("GCT2TXH_REQ_RACE_REBUYIN_PL").size();
    Press("DownUI_mc.RaceBuy_mc.Fun0_btn");
    EXPECT_FALSE(Shows("DownUI_mc.RaceBuy_mc"));
    EXPECT_EQ(Sounds(), Names{"Btn"});
    EXPECT_EQ(Actions("GCT2TXH_REQ_RACE_REBUYIN_PL").size(), asked);

    // The info box's press hides the pot total and its release shows it again.
    auto box = Table()->ViewAt("UpUI_mc.RaceInfo_mc");
    ASSERT_NE(box, nullptr);
    ViewCalls().clear();
    for (std::string_view type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP}) {
        rt::MouseEvent e{std::string(type)};
        box->dispatchEvent(e);
    }
    const auto pot = Calls("DNGameUI_mc.SetTotalPotStatus");
    ASSERT_EQ(pot.size(), 2u);
    EXPECT_FALSE(pot[0].args.at(0).toBool());
    EXPECT_TRUE(pot[1].args.at(0).toBool());

    // A citation without a prize: its close button only closes it.
    const rt::Json entry = {{"hst_id", kMe}, {"nickname", "me"}, {"number", 30},
                            {"prize_money", 0}, {"prize_card", 0}};
    Deliver({{{"proto", "TXH2GCT_NTF_RACE_WINNER_PRIZE_PL"},
              {"winners", rt::Json::array({entry.dump()})}}});
    ASSERT_TRUE(Shows("DownUI_mc.CitationAnime_mc"));
    EXPECT_FALSE(Shows("DownUI_mc.CitationAnime_mc.Prize_txt"));
    loop.advance(300);
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    Press("DownUI_mc.CitationAnime_mc.Fun1_btn");
    EXPECT_FALSE(Shows("DownUI_mc.CitationAnime_mc"));
    loop.pumpUntil([] { return false; }, 200);
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), leaves);
    EXPECT_NE(Table(), nullptr);
    Leave();

    // At an ordinary table the tournament panels are hidden.
    root->g_mZoneParam->mZoneInfo = rt::Json::object();
    root->g_mPlayerParam->iPlayerLevelID = 3;
    auto cash = Entered();
    Apply(Info(Config("txhpoker", 20, 200, 2000), Player(4, kMe, 9000, 100),
               rt::Json::array({Player(4, kMe, 9000, 100), Player(2, kSeat2)})));
    for (const char* panel : {"UpUI_mc.RaceInfo_mc", "DownUI_mc.RaceBuy_mc", "DownUI_mc.CitationAnime_mc"})
        EXPECT_FALSE(Shows(panel)) << panel;
    // A beginner short of coins at the smallest blind is offered the zone's own choice of table.
    Deliver({{{"proto", "TXH2GCT_RSP_BUY_IN_PL"}, {"result", Result(-107, "short")},
              {"self", Player(4, kMe, 9000, 100).dump()}}});
    ASSERT_TRUE(Shows("DownUI_mc.NewHandGoing_mc"));
    const size_t before = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    Press("DownUI_mc.NewHandGoing_mc.Fun0_btn");
    EXPECT_FALSE(Shows("DownUI_mc.NewHandGoing_mc"));
    ASSERT_TRUE(loop.pumpUntil([&] { return Sent("GCT2GWY_NTF_LEAVE_TABLE").size() > before; }));
    ASSERT_TRUE(BackInTheLobby());
    EXPECT_EQ(root->g_mZoneParam->mZoneInfo.value("bAutoRaceintoPoker", false), true);
}

}  // namespace
}  // namespace pokertest
