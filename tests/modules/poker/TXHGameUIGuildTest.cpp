// A guild-war table on the real shell: the war's info with its hand count and banner size, the
// points announced on the seats, and the result board's rows, picture addresses and buttons, the
// match flag read back after the return to the lobby.
#include <gtest/gtest.h>

#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

class TableGuild : public SeatFixture {
protected:
    // Applies a table information with me and players 22 and 44 seated, then empties the view's
    // record, so tests count only what their own packets cause. The avatar folder is set on the
    // lobby's path list before the table is entered.
    std::shared_ptr<modules::poker::TXHGameUI> At(const std::string& sType = "txhguild") {
        root->g_mLobbyPathList->sOrbAvatarPic = "https://patch.test:18444/avatars/";
        auto t = Entered();
        Apply(Info(Config(sType, 100, 200, 2000), Player(0, kMe),
                   rt::Json::array({Player(0, kMe), Player(2, 22), Player(4, 44)})));
        ViewCalls().clear();
        return t;
    }
    // Runs the loop until idle so the old table is gone before At enters the next one; the loops
    // in the tests below depend on it.
    void Leave() {
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    // The avatar text has 1042 at item 19, counted from 0, with one more item behind it, so a
    // reader that took the last item would get 20.
    static rt::Json Winner(int64_t iHstID, int32_t iPicType, const std::string& sFacebook) {
        return {{"hst_id", iHstID},      {"nickname", "n" + std::to_string(iHstID)},
                {"is_disconnected", 0},  {"number", 2},
                {"add_point", 30},       {"left_coins", 1234567},
                {"exp", 5},              {"score", -3},
                {"avatar", "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-1042-20"},
                {"pic_type", iPicType},  {"facebook_id", sFacebook}};
    }
};

TEST_F(TableGuild, TheWarsInfoSetsTheHandsAndShowsTheBannerLargeAfterAHandStart) {
    At("txhpoker");
    Deliver({{{"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"}, {"hand_info", "3/10"}}});
    EXPECT_TRUE(Calls("UpRightUI_mc.SetGuildWarRound").empty()) << "guild-war tables only";
    Leave();

    for (bool bAfterStart : {false, true}) {
        SCOPED_TRACE(bAfterStart);
        auto t = At();
        // Sets the name of the packet before this one by hand, because the banner's look depends
        // on it: after a hand start the size is 30 and the flag 1, otherwise 14 and 0.
        if (bAfterStart) t->g_mGameProtocol->sPrevProtocolName = "TXH2GCT_NTF_START_HAND_PL";
        Deliver({{{"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"},
                  {"prize_coin", 90000},
                  {"total_player_count", 5},
                  {"hand_info", "3/10"},
                  {"banner_info", "hand 3"}}});
        // "3/10" is split at the slash into the hand now played and the last one, both kept as
        // text, while the round display gets it whole.
        EXPECT_EQ(t->g_mTXHParam->sNowGuildRound, "3");
        EXPECT_EQ(t->g_mTXHParam->sGuildRoundMax, "10");
        const auto round = Calls("UpRightUI_mc.SetGuildWarRound");
        ASSERT_EQ(round.size(), 1u);
        EXPECT_EQ(round[0].args.at(1).toString(), "3/10");
        const auto line = Calls("DownUI_mc.SetRaceMessage");
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].args.at(0).toString(), "hand 3");
        EXPECT_EQ(line[0].args.at(1).toDouble(), 2);
        EXPECT_EQ(line[0].args.at(2).toInt(), bAfterStart ? 1 : 0);
        EXPECT_EQ(line[0].args.at(3).toInt(), bAfterStart ? 30 : 14);
        const auto prize = Calls("Bonus_mc.InGameRunBonusAnime");
        ASSERT_EQ(prize.size(), 1u);
        EXPECT_EQ(prize[0].args.at(0).toInt(), 90000);
        Leave();
    }
}

TEST_F(TableGuild, PointsGoOnTheSeatsOfPlayersStillAtTheTable) {
    auto t = At();
    Deliver({{{"proto", "TXH2GCT_NTF_SHOW_ADD_POINT_PL"},
              {"add_points", rt::Json::array({{{"hst_id", 99}, {"add_point", 5}},
                                              {{"hst_id", 44}, {"add_point", 7}}})}}});
    // Player 99 is not at the table, so his entry is passed over and just the 7 points of player
    // 44 are shown and stored in his record.
    const auto shown = Calls("DNGameUI_mc.SetPlayerGuildWarPoint");
    ASSERT_EQ(shown.size(), 1u);
    const int32_t index = t->GetTablePlayerIndex(44);
    EXPECT_EQ(shown[0].args.at(0).toInt(), t->g_mPlayerData[static_cast<size_t>(index)]->iShowIndex);
    EXPECT_EQ(shown[0].args.at(1).toInt(), 7);
    EXPECT_EQ(t->g_mPlayerData[static_cast<size_t>(index)]->iGuildWarPoint, 7);
}

TEST_F(TableGuild, TheBoardsRowsPicturesAndButtons) {
    for (bool bReconnect : {false, true}) {
        SCOPED_TRACE(bReconnect);
        // The flag lives on the root and outlasts a table, and the first pass ends with it true,
        // so it is cleared for the second pass to prove anything.
        root->g_mGameParam->bMatchTableAgain = false;
        auto t = At();
        t->g_mTXHParam->bReconnectTable = bReconnect;
        const rt::Json winners = rt::Json::array({Winner(12045, 3, "").dump(), Winner(22, 1, "").dump(),
                                                  Winner(44, 1, "1000123").dump(),
                                                  Winner(45, 1, "12ab").dump(),
                                                  Winner(1234, 3, "").dump()});
        Deliver({{{"proto", "TXH2GCT_NTF_GUILD_WINNER_PRIZE_PL"}, {"time", 15}, {"winners", winners}}});
        for (const char* layer : {"UpUI_mc", "DownUI_mc", "DNGameUI_mc", "BGTableUI_mc", "UPFunUI_mc"})
            EXPECT_FALSE(t->ViewAt(layer)->visible()) << layer;
        const auto board = Calls("GuildScoreUI_mc.SetUIStatus");
        ASSERT_EQ(board.size(), 1u);
        const rt::Json data = board[0].args.at(1).toJson();
        EXPECT_EQ(data["iTime"], 15);
        EXPECT_EQ(data["bReconnectTable"], bReconnect) << "the board hides play again on re-entry";
        const rt::Json& rows = data["mPlayerInfo"];
        ASSERT_EQ(rows.size(), 5u);
        // The folder is the id's last three digits as a number: 12045 gives 45, without the
        // leading zero, and 1234 gives 234. Picture type 3 takes this path; type 1 needs an
        // all-digit Facebook id and otherwise falls to Default.
        EXPECT_EQ(rows[0]["sPicUrl"], "https://patch.test:18444/avatars/45/12045.png");
        EXPECT_EQ(rows[1]["sPicUrl"], "Default");
        EXPECT_EQ(rows[2]["sPicUrl"],
                  "https://graph.pictures.test/1000123/picture?width=200&height=200");
        EXPECT_EQ(rows[3]["sPicUrl"], "Default") << "an id not all digits is no Facebook id";
        EXPECT_EQ(rows[4]["sPicUrl"], "https://patch.test:18444/avatars/234/1234.png");
        EXPECT_EQ(rows[0]["sCoin"], "1,234,567");
        EXPECT_EQ(rows[0]["sRoleSoundID"], "1042");
        EXPECT_EQ(rows[0]["iScore"], -3);
        EXPECT_EQ(rows[0]["iGWPoint"], 30);
        // Play again on the first showing, the countdown's end on the second.
        board[0].args.at(2).toCallback()({rt::Value(int64_t{bReconnect ? 1 : 0}),
                                          rt::Value(int64_t{bReconnect ? 0 : 1}), rt::Value()});
        loop.advance(3000);
        loop.runUntilIdle();
        EXPECT_EQ(Table(), nullptr) << "the table was left";
        // Only the first pass answers with play again, so the flag must be true after it and still
        // false after the countdown's end. It is read once the table is gone, which the 3000 ms
        // and the idle run above bring about.
        EXPECT_EQ(root->g_mGameParam->bMatchTableAgain, !bReconnect)
            << "read back after the return to the lobby";
    }
}

TEST_F(TableGuild, TheBoardsFriendButtonSendsTheRequestAndTheAnswerMarksTheRow) {
    auto t = At();
    // The board's button is reported directly, and the request is looked for inside the
    // GCT2GWY_ACTION envelope. The mark is looked for after the server's notice, and it is set by
    // player id, 22, not by row.
    t->GuildScoreUIBtnProc(0, 0, {});
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_ACTION"));
    EXPECT_EQ(Actions("GCT2TXH_NTF_ADD_FRIEND_PL", 1).size(), 1u);
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_ADD_FRIEND_PL"}, {"hst_id", 22}}});
    const auto marks = Calls("GuildScoreUI_mc.ShowAddFriendAnime");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].args.at(0).toInt(), 22);
}

}  // namespace
}  // namespace pokertest
