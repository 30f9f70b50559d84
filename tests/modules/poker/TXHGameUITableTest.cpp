// The table info on the real shell: the seats turned to the seated player and drawn at their
// places, the layout, background and default buy-in by table type, the blind names, the board,
// pots and bets of a running hand, the state it puts the table in, the seat ids it refuses, and
// the hand redrawn when the player sits during a showdown.
#include <gtest/gtest.h>

#include <map>

#include "modules/poker/table/TXHGAvatarData.h"
#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGAvatarData;
using Names = std::vector<std::string>;

// Reads the turn of the whole table at once. A show index counts the seats from the own one: (seat
// - own + seats) % seats, so with the player at seat 6 of nine, seat 0 shows at 3 and seat 7 at 1.
// While the player stands, the show index is the seat index.
class TableInfo : public SeatFixture {
protected:
    // The show index of every seat, by seat index.
    static std::vector<int32_t> ShowIndexes(const modules::poker::TXHGameUI& t) {
        std::vector<int32_t> out;
        for (const auto& s : t.g_mPlayerData) out.push_back(s->iShowIndex);
        return out;
    }
};

TEST_F(TableInfo, ASeatedSelfTurnsTheSeatsAndMakesNoFirstSit) {
    struct Case {
        const char* sType;
        int32_t iMatchType;
        int32_t iSeat;
        std::vector<int32_t> shows;  // by seat index
    };
    const Case cases[] = {
        {"txhpoker", 0, 6, {3, 4, 5, 6, 7, 8, 0, 1, 2}},
        {"txhpoker", 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"txhguild", 0, 2, {3, 4, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " seat " << c.iSeat);
        auto t = Entered();
        // Packets of earlier cases stay in the record, so the count before the table info is kept
        // and compared with the one after it.
        const size_t sent = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").size();
        rt::Json config = Config(c.sType, 100, 2000, 20000);
        config["match_type"] = c.iMatchType;
        // The neighbour's seat wraps round at the table's size, and he is expected at show index 1
        // in all three cases.
        const int32_t other = (c.iSeat + 1) % static_cast<int32_t>(c.shows.size());
        // The own record is passed twice, as the player himself and in the list of players; both
        // must name the same seat.
        const rt::Json me = Player(c.iSeat, kMe, 5000, 3000);
        Apply(Info(config, me, rt::Json::array({me, Player(other, 77)})));
        ASSERT_TRUE(t->g_mTXHParam->bTableInfoFinish);
        EXPECT_EQ(ShowIndexes(*t), c.shows);
        EXPECT_EQ(t->g_mMyDataTmp->iSeatID, c.iSeat);
        EXPECT_FALSE(t->g_mTXHParam->bFirstSitProc);
        EXPECT_EQ(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").size(), sent) << "no first sit";
        // The view is set up for the layout, and both players are drawn at their turned places.
        const auto init = Calls("DNGameUI_mc.UIInit");
        ASSERT_FALSE(init.empty());
        // The view is told the layout by number: 1 for five seats, 0 for nine.
        EXPECT_EQ(init.back().args.at(0).toInt(), c.shows.size() == 5 ? 1 : 0);
        std::map<int64_t, int64_t> drawnAt;
        for (const ViewCall& v : Calls("DNGameUI_mc.SetTablePlayer")) {
            // A call with false takes a seat's player away, so it says nothing about where someone
            // is drawn.
            if (!v.args.at(0).toBool()) continue;
            auto avatar = std::dynamic_pointer_cast<TXHGAvatarData>(v.args.at(3).toObject());
            ASSERT_NE(avatar, nullptr);
            // A later draw of the same player replaces the earlier one, so the map holds his final
            // place.
            drawnAt[avatar->iHstID] = v.args.at(1).toInt();
        }
        EXPECT_EQ(drawnAt[kMe], 0);
        EXPECT_EQ(drawnAt[77], c.shows[static_cast<size_t>(other)]);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(TableInfo, FiveSeatsStandAtTheirNineSeatPlaces) {
    auto t = Entered();
    // The list of players is empty: the own record alone seats the player and turns the table.
    Apply(Info(Config("txhguild", 100, 2000, 20000), Player(2, kMe), rt::Json::array()));
    const auto& p = *t->g_mTXHParam;
    // There is one place per seat of this table, although the places are picked out of the
    // nine-seat set.
    ASSERT_EQ(p.mPlayerSeatPos.size(), 5u);
    // Seats 2, 3, 4, 0, 1 at show indexes 0 to 4, drawn at nine-seat places 0, 2, 4, 5, 7.
    const int32_t nine[] = {0, 2, 4, 5, 7};
    for (int32_t show = 0; show < 5; ++show)
        EXPECT_EQ(p.mPlayerSeatPos[static_cast<size_t>(show)],
                  p.mNormalPlayerSeatPos[static_cast<size_t>(nine[show])])
            << show;
}

TEST_F(TableInfo, ATournamentsSeatCountStaysWithinItsLayout) {
    // A count from 1 to 5 is taken as it is, so 3 gives three seats. The counts 0, 7 and -2 fall
    // back to the full five.
    for (int32_t count : {5, 3, 0, 7, -2}) {
        SCOPED_TRACE(count);
        auto t = Entered();
        rt::Json config = Config("txhrace", 100, 200, 2000);
        // Match type 8 is what gives a tournament the five-seat layout; with type 3 the next test
        // expects nine seats.
        config["match_type"] = 8;
        config["race_player_number"] = count;
        Apply(Info(config, Standing(0), rt::Json::array()));
        const size_t seats = count >= 1 && count <= 5 ? static_cast<size_t>(count) : 5u;
        EXPECT_EQ(t->g_mPlayerData.size(), seats);
        EXPECT_EQ(t->g_mTXHParam->iTablePlayersMax, static_cast<int32_t>(seats));
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(TableInfo, TypeAndBlindsSetLayoutBackgroundDefaultBuyInAndBars) {
    struct Case {
        const char* sType;
        int32_t iMatchType;
        int64_t iBigBlind, iMax;
        const char* sLabel;
        size_t iSeats;
        int64_t iDefault;
        bool bJackpot, bRaceInfo;
        bool bFirstSit;
    };
    // The default buy-in is the maximum for txhpoker and txhwork and half of it, rounded down, for
    // the other types: 4001 gives 2000. The big blind decides too: txhpoker at 100 has the second
    // background and the jackpot bar, at 50 neither. Tournaments and guild tables make no first
    // sit.
    const Case cases[] = {
        {"txhpoker", 0, 100, 20000, "txhpoker2", 9, 20000, true, false, true},
        {"txhpoker", 0, 50, 10000, "txhpoker", 9, 10000, false, false, true},
        {"txhwork", 0, 20, 4001, "", 9, 4001, false, false, true},
        {"txhallin", 0, 200, 4001, "txhallin", 9, 2000, true, false, true},
        {"txhrace", 8, 100, 3000, "txhrace", 5, 1500, false, true, false},
        {"txhrace", 3, 100, 3000, "txhrace", 9, 1500, false, true, false},
        {"txhguild", 0, 100, 3000, "txhguild", 5, 1500, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " " << c.iMatchType << " " << c.iBigBlind);
        auto t = Entered();
        rt::Json config = Config(c.sType, c.iBigBlind, c.iBigBlind * 10, c.iMax);
        config["match_type"] = c.iMatchType;
        // Set for every row, but it matters just for match type 8: the tournament of type 3 still
        // has nine seats.
        config["race_player_number"] = 5;
        // Counted before the table info, since requests of earlier cases stay in the record; a
        // first sit adds exactly one.
        const size_t sits = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").size();
        Apply(Info(config, Standing(1000000), rt::Json::array()));
        const auto& p = *t->g_mTXHParam;
        EXPECT_EQ(t->g_mPlayerData.size(), c.iSeats);
        EXPECT_EQ(p.mPlayerSeatPos.size(), c.iSeats);
        EXPECT_EQ(p.iBringDefMoney, c.iDefault);
        auto bg = std::dynamic_pointer_cast<rt::MovieClip>(t->ViewAt("BGTableUI_mc"));
        // The design has no background of its own for every type the server may send.
        if (*c.sLabel) {
            EXPECT_EQ(bg->currentLabel(), c.sLabel);
        }
        EXPECT_EQ(t->ViewAt("UpUI_mc.Bonus_mc")->visible(), c.bJackpot);
        EXPECT_EQ(t->ViewAt("UpUI_mc.RaceInfo_mc")->visible(), c.bRaceInfo);
        EXPECT_EQ(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", c.bFirstSit ? sits + 1 : 0).size(),
                  sits + (c.bFirstSit ? 1u : 0u));
        const auto round = Calls("UpRightUI_mc.SetGuildWarRound");
        ASSERT_FALSE(round.empty());
        // The view is told about the round on other tables as well, with false, so that the guild
        // display is switched off there.
        EXPECT_EQ(round.back().args.at(0).toBool(), std::string(c.sType) == "txhguild");
        if (std::string(c.sType) == "txhguild") {
            EXPECT_EQ(round.back().args.at(1).toString(), "0/10");
        }
        EXPECT_EQ(ViewErrors(), Names{});
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(TableInfo, TheBlindNameComesFromTheListOrHalfAndWholeOnTournaments) {
    struct Case {
        const char* sType;
        int64_t iBigBlind;
        const char* sName;
        const char* sLabel;  // the top-left bar's label
    };
    // On a normal table the name is looked up and not worked out: a big blind of 4 is called
    // "5/10", and 5, which the list lacks, gives an empty name. A tournament halves the big blind
    // instead, keeping the fraction, so the same 5 gives "2.5/5".
    const Case cases[] = {{"txhpoker", 4, "5/10", ""},       {"txhpoker", 2000, "1000/2000", ""},
                          {"txhpoker", 5, "", ""},           {"txhrace", 5, "2.5/5", "cup"},
                          {"txhrace", 50, "25/50", "cup"},   {"txhrace", 100, "50/100", "cup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " " << c.iBigBlind);
        auto t = Entered();
        Apply(Info(Config(c.sType, c.iBigBlind, 100, 1000), Standing(0), rt::Json::array()));
        EXPECT_EQ(t->g_mTXHParam->sBlindName, c.sName);
        const auto info = Calls("UpLeftUI_mc.SetGameInfo");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].args.at(0).toInt(), 42);
        EXPECT_EQ(info[0].args.at(1).toString(), c.sName);
        EXPECT_EQ(info[0].args.at(2).toString(), c.sLabel);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(TableInfo, TheBoardPotsAndBetsOfARunningHandAndTheStateTheyGive) {
    struct Case {
        std::vector<std::string> flop;
        const char* sTurn;
        const char* sRiver;
        int64_t iDealer;
        size_t iCards;
        int32_t iStatus;
    };
    // The state follows from the dealer and the number of cards. Without a dealer it is 1; with
    // one it is 3 before the flop, then 4, 5 and 6 for three, four and five cards. An unseated
    // dealer gives 1 again, yet the five cards are still kept.
    const Case cases[] = {
        {{}, "None", "None", 0, 0, 1},
        {{}, "None", "None", 77, 0, 3},
        {{"AS", "KD", "2C"}, "None", "None", 77, 3, 4},
        {{"AS", "KD", "2C"}, "9H", "None", 77, 4, 5},
        {{"AS", "KD", "2C"}, "9H", "TD", 77, 5, 6},
        // A dealer who is not seated: no button, no hand.
        {{"AS", "KD", "2C"}, "9H", "TD", 4242, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iCards << " cards, dealer " << c.iDealer);
        auto t = Entered();
        rt::Json info = Info(Config("txhpoker", 100, 2000, 20000), Player(4, kMe),
                             rt::Json::array({Player(4, kMe), Player(7, 77), Player(8, 88)}));
        info["dealer_player"] = c.iDealer;
        info["flop_cards"] = c.flop;
        info["turn_card"] = c.sTurn;
        info["river_card"] = c.sRiver;
        // Each pot travels as JSON text inside the array. The second has a single competitor, so
        // nobody can win it from him and it is handled as chips going back.
        info["pots"] = rt::Json::array(
            {rt::Json{{"pot_id", 1}, {"money_pot", 300}, {"competitors", {kMe, 77, 88}}}.dump(),
             rt::Json{{"pot_id", 2}, {"money_pot", 50}, {"competitors", {77}}}.dump()});
        // The three rows cover chips under the action "NONE", a check without chips, and a player
        // who is not at the table.
        info["bets_this_round"] = rt::Json::array(
            {{{"hst_id", 77}, {"money_bet", 200}, {"bet_action", "NONE"}},
             {{"hst_id", 88}, {"money_bet", 0}, {"bet_action", "CHECK"}},
             {{"hst_id", 4242}, {"money_bet", 900}, {"bet_action", "RAISE"}}});
        Apply(info);
        const auto& p = *t->g_mTXHParam;
        EXPECT_EQ(p.mTableCards.size(), c.iCards);
        EXPECT_FALSE(HasLine("is no card")) << "\"None\" is a street not dealt yet";
        EXPECT_EQ(p.iGameStatus, c.iStatus);
        const auto dealer = Calls("DNGameUI_mc.SetDealerPos");
        if (c.iDealer == 77) {
            ASSERT_FALSE(dealer.empty());
            // Seat 7 with the player at seat 4 is show index 3, placed at once.
            EXPECT_EQ(dealer.back().args.at(2).toInt(), 3);
            EXPECT_TRUE(dealer.back().args.at(1).toBool());
        } else {
            EXPECT_TRUE(dealer.empty());
        }
        // Of the two pots sent just the first stays a pot; the 50 of the second are booked as
        // chips returned to player 77.
        ASSERT_EQ(p.mPotData.size(), 1u);
        EXPECT_EQ(p.mPotData[0]->iPotChips, 300);
        ASSERT_EQ(p.mPotBackData.size(), 1u);
        EXPECT_EQ(p.mPotBackData[0]->iPlayersID, 77);
        EXPECT_EQ(p.mPotBackData[0]->iBackChips, 50);
        // The total counts the returned chips too: 300 + 50 = 350. The pile on the table shows the
        // same sum.
        EXPECT_EQ(t->g_mTableBetData->iTotalPotsChip, 350);
        const auto pile = Calls("DNGameUI_mc.SetChipPotAnime");
        ASSERT_EQ(pile.size(), 1u);
        EXPECT_EQ(pile[0].args.at(1).toInt(), 350);
        EXPECT_FALSE(pile[0].args.at(2).toBool()) << "shown at once";
        // "NONE" with chips is a bet; a bet of a player who is not seated is skipped.
        EXPECT_EQ(t->g_mPlayerData[7]->sBetAction, "BET");
        EXPECT_EQ(t->g_mPlayerData[7]->sFinalBetAction, "BET");
        EXPECT_EQ(t->g_mPlayerData[7]->iMoneyBet, 200);
        // The bet table goes by seat index, not by show index: player 77 is at entry 7 although he
        // is drawn at 3.
        EXPECT_EQ(t->g_mTableBetData->sBetStatus[7], "BET");
        EXPECT_EQ(t->g_mTableBetData->iBetChip[7], 200);
        EXPECT_EQ(t->g_mTableBetData->sBetStatus[8], "CHECK");
        // Seat 0 is empty, so its entries keep their start values.
        EXPECT_EQ(t->g_mTableBetData->sBetStatus[0], "NONE");
        EXPECT_EQ(t->g_mTableBetData->iBlindsStatus[0], -1);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(TableInfo, ASeatIdOutsideTheTableSeatsNobodyAndTouchesNoRecord) {
    auto t = Entered();
    // Begins as a standing player, so the seat id set next is the one thing wrong with the record.
    rt::Json self = Standing(5000);
    self["seat_id"] = 9;  // a tenth seat on a nine-seat table
    Apply(Info(Config("txhpoker", 100, 2000, 20000), self,
               rt::Json::array({Player(9, 91), Player(12, 92), Player(-5, 93), Player(3, 94)})));
    ASSERT_TRUE(t->g_mTXHParam->bTableInfoFinish);
    // Nine seats have the ids 0 to 8. The ids 9, 12 and -5 fall outside on both sides, and players
    // carrying them are left out instead of being moved to another seat.
    EXPECT_EQ(t->GetTotalPlayers(), 1) << "only seat 3";
    EXPECT_EQ(t->g_mPlayerData[3]->iHstID, 94);
    EXPECT_EQ(t->GetTablePlayerIndex(91), -1);
    EXPECT_EQ(t->g_mMyDataTmp->iSeatID, -1);
    // The record sent holds 5000 coins; a 0 here shows that the whole record was refused, not just
    // its seat.
    EXPECT_EQ(t->g_mMyDataTmp->iCoin, 0) << "the own record is not taken from it";
    // Each refused id must leave its own line in the log.
    for (const char* seat : {"No Seat 9", "No Seat 12", "No Seat -5"}) EXPECT_TRUE(HasLine(seat)) << seat;
    // The player stands, so the first sit looks for a free seat.
    EXPECT_EQ(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", 1).size(), 1u);
}

// The start of a tournament hand whose blinds changed passes its table info in the update-only
// mode: the configuration is taken, the seats and the screen are left as they are.
TEST_F(TableInfo, TheUpdateOnlyModeTakesTheConfigurationAndLeavesTheSeats) {
    auto t = Entered();
    Apply(Info(Config("txhrace", 100, 200, 2000), Player(1, kMe),
               rt::Json::array({Player(1, kMe), Player(4, 44)})));
    // A copy of the list of pointers. The comparison further down therefore fails if the update
    // puts new records in place of the old ones, even with equal contents.
    const auto seats = t->g_mPlayerData;
    ViewCalls().clear();
    rt::Json config = Config("txhrace", 400, 800, 8000);
    config["think_time"] = 9;
    // The info passed has the player standing and nobody seated. Taken in full it would empty the
    // table, so the seats found afterwards prove that the true flag held that part back.
    t->SetGameTableInfo(Info(config, Standing(0), rt::Json::array()), true);
    const auto& p = *t->g_mTXHParam;
    EXPECT_EQ(p.iBigBlind, 400);
    EXPECT_EQ(p.iThinkTime, 9);
    EXPECT_EQ(t->g_mPlayerData, seats) << "the same seat records";
    EXPECT_EQ(t->g_mMyDataTmp->iSeatID, 1);
    // Player 44 is still found at seat 4 though the new info does not list him.
    EXPECT_EQ(t->GetTablePlayerIndex(44), 4);
    EXPECT_TRUE(Calls("DNGameUI_mc.UIInit").empty());
    EXPECT_TRUE(Calls("DNGameUI_mc.SetTablePlayer").empty());
}

TEST_F(TableInfo, FreeSeatChoiceFindsTheOneFreeSeatAndNoneWhenAllAreTaken) {
    auto t = Entered();
    rt::Json players = rt::Json::array();
    for (int32_t s = 0; s < 9; ++s)
        if (s != 5) players.push_back(Player(s, 100 + s));
    Apply(Info(Config("txhpoker", 100, 2000, 20000), Standing(0), players));
    // Thirty tries, so that a choice that varies from call to call would show itself.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(t->FindTableEmptySeatIndex(), 5);
    // Setting the seat id alone makes the seat taken, without a player id. The search and the
    // total below both go by it: eight players and this seat make nine.
    t->g_mPlayerData[5]->iSeatID = 5;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(t->FindTableEmptySeatIndex(), -1);
    EXPECT_EQ(t->GetTotalPlayers(), 9);
}

// The player sits while a result is on show: the winners' places follow the turn.
TEST_F(TableInfo, SittingDuringAShowdownMovesTheWinnersWithTheSeats) {
    auto t = Entered();
    Apply(Info(Config("txhpoker", 100, 2000, 20000), Standing(0),
               rt::Json::array({Player(2, 22), Player(7, 77)})));
    auto& p = *t->g_mTXHParam;
    // The state is set by hand to put a result on show without playing a hand up to it.
    p.iGameStatus = 7;
    // Winners at seats 2 and 7 (show indexes 2 and 7 before the turn) and one at seat 6, who
    // has just left the seat the player now takes.
    p.mGameResultData = {std::make_shared<modules::poker::TXHGResultData>()};
    // The winners are kept as show indexes, so they have to be converted when the seats turn.
    p.mGameResultData[0]->mWinnerIndex = {7, 6, 2};
    t->g_mPlayerData[7]->iWinPotChip = 900;
    ViewCalls().clear();
    t->InsertTablePlayerData(Player(6, kMe), true);
    // With the player at seat 6, seat 7 goes to show index 1 and seat 2 to (2 - 6 + 9) % 9 = 5.
    // The winner who left becomes -1 and keeps his position in the list, so the order of the
    // winners does not change.
    EXPECT_EQ(p.mGameResultData[0]->mWinnerIndex, (std::vector<int32_t>{1, -1, 5}));
    const auto update = Calls("DNGameUI_mc.UpadteGameResult");
    ASSERT_EQ(update.size(), 1u);
    const rt::Json changes = update[0].args.at(1).toJson();
    // There is one entry per show index, empty seats included. The own player is at 0 after the
    // turn.
    ASSERT_EQ(changes.size(), 9u);
    EXPECT_EQ(changes[1]["iTotalWinBack"], 900) << "seat 7 is at show index 1 now";
    EXPECT_EQ(changes[0]["bIsMe"], true);
    // The previous show index is needed just for the turn itself; a value left behind would be
    // taken for a turn still going on.
    for (const auto& seat : t->g_mPlayerData) EXPECT_EQ(seat->iPrevShowIndex, -1);
}

// The turn's redraw of a betting round: held cards, bets at once, and the running ring moved.
TEST_F(TableInfo, SittingDuringABettingRoundRedrawsTheRoundAndMovesTheRing) {
    auto t = Entered();
    Apply(Info(Config("txhpoker", 100, 2000, 20000), Standing(0),
               rt::Json::array({Player(1, 11), Player(3, 33, 0, 900, "SIT_WATCHING")})));
    auto& p = *t->g_mTXHParam;
    // State 4 is the betting round after the flop, as the test of the running hand shows.
    p.iGameStatus = 4;
    // Player 11 is to act. While the own player stands, his seat index and show index are both 1.
    p.iNowPlayerIndex = 1;
    // A blind already paid counts as a bet in the redraw: these 100 chips come back below as the
    // action "BET" and as the money bet.
    t->g_mPlayerData[1]->iBlindsChip = 100;
    ViewCalls().clear();
    t->InsertTablePlayerData(Player(5, kMe), true);
    // Seat 1 is show index 5 now, seat 3 show index 7.
    EXPECT_EQ(t->g_mPlayerData[1]->sBetAction, "BET");
    EXPECT_EQ(t->g_mPlayerData[1]->iMoneyBet, 100);
    EXPECT_EQ(t->g_mTableBetData->iBetChip[1], 100);
    bool held = false, cleared = false;
    // The redraw may set the cards of other seats too, so the two calls looked for are accepted in
    // any order.
    for (const ViewCall& v : Calls("DNGameUI_mc.SetPlayerCardsAnimeStatus")) {
        held |= v.args.at(0).toInt() == 5 && v.args.at(1).toString() == "a2";
        cleared |= v.args.at(0).toInt() == 7 && v.args.at(1).toString() == "a0";
    }
    EXPECT_TRUE(held);
    EXPECT_TRUE(cleared) << "a watching seat holds no cards";
    const auto ring = Calls("DNGameUI_mc.SetTimerLight");
    // Exactly one call: the ring goes to show index 5 along with the player to act.
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_TRUE(ring[0].args.at(0).toBool());
    EXPECT_EQ(ring[0].args.at(2).toInt(), 5);
    EXPECT_TRUE(ring[0].args.at(3).toBool()) << "moved, not restarted";
}

}  // namespace
}  // namespace pokertest
