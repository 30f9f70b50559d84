// What a broken or hostile gateway can still do at the poker table on the real shell: lists far
// longer than the table can show, balances no amount can hold, a leave notice while the module
// loads, and a sit reply whose result cannot be read. Each row checks what the player sees and
// what the client sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

using Json = rt::Json;

class TableHostileFrames : public SeatFixture {
protected:
    void Leave() {
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    size_t LinesWith(const std::string& part) const {
        return static_cast<size_t>(std::count_if(root->lines.begin(), root->lines.end(),
                                                 [&](const std::string& l) {
                                                     return l.find(part) != std::string::npos;
                                                 }));
    }
    // A seated player's record without a nickname: each one the table decodes writes one line.
    static Json Nameless(int32_t iSeat, int64_t iHstID) {
        Json p = Player(iSeat, iHstID);
        p.erase("nickname");
        return p;
    }
    static Json StartHand(const Json& info) {
        return {{"proto", "TXH2GCT_NTF_START_HAND_PL"},
                {"hand_id", "h-1"},
                {"seq_in_race", 0},
                {"table_info", info},
                {"dealer", {{"target_hst_id", 22}}},
                {"small_blinds", Json::array()},
                {"big_blinds", Json::array()},
                {"total_pot", 0}};
    }
};

// A list of 2,000 records costs what a list of the records the table can use costs: as many
// records are decoded (each writes its one line for the missing field), as many rows are built
// and handed to the view, and the rest is skipped with one line.
TEST_F(TableHostileFrames, AListLongerThanTheTableCostsOnlyWhatItShows) {
    constexpr size_t kLong = 2000;
    struct Case {
        const char* sName;
        size_t iUsed;  // what the table can use of the list
        std::function<void(size_t)> send;
        const char* sDecoded;  // the line each decoded record writes
        const char* sSkipped;  // the list named in the skip line
        std::function<size_t()> built;  // rows handed to the view
    };
    const Case cases[] = {
        {"table info", 9,
         [this](size_t n) {
             Json players = Json::array();
             for (size_t i = 0; i < n; ++i)
                 players.push_back(Nameless(static_cast<int32_t>(i % 9), 1000 + static_cast<int64_t>(i)));
             Apply(Info(Config("txhpoker", 100, 200, 2000), Standing(5000), players));
         },
         "field \"nickname\" is missing", "players_in_seat",
         [] { return Calls("DNGameUI_mc.SetTablePlayer").size(); }},
        {"hand start", 9,
         [this](size_t n) {
             Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe),
                          Json::array({Player(0, kMe), Player(1, 22)})));
             ViewCalls().clear();
             root->lines.clear();
             Json players = Json::array({Player(0, kMe)});
             for (size_t i = 1; i < n; ++i) players.push_back(Nameless(static_cast<int32_t>(i % 9), 22));
             Deliver({StartHand(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe), players))});
         },
         "field \"nickname\" is missing", "players_in_seat",
         [] { return Calls("DNGameUI_mc.UpdateTablePlayerChip").size(); }},
        {"guild-war result", 5,
         [this](size_t n) {
             Apply(Info(Config("txhguild", 100, 200, 2000), Player(0, kMe),
                          Json::array({Player(0, kMe), Player(2, 22)})));
             ViewCalls().clear();
             root->lines.clear();
             Json winners = Json::array();
             for (size_t i = 0; i < n; ++i)
                 winners.push_back(Json{{"hst_id", 2000 + static_cast<int64_t>(i)},
                                        {"is_disconnected", 0}, {"number", 1}, {"add_point", 3},
                                        {"left_coins", 10}, {"exp", 1}, {"score", 1},
                                        {"avatar", ""}, {"pic_type", 1}}
                                       .dump());
             Deliver({{{"proto", "TXH2GCT_NTF_GUILD_WINNER_PRIZE_PL"}, {"time", 15},
                         {"winners", winners}}});
         },
         "field \"nickname\" is missing", "winners",
         [] {
             const auto board = Calls("GuildScoreUI_mc.SetUIStatus");
             return board.empty() ? size_t{0} : board.back().args.at(1).toJson()["mPlayerInfo"].size();
         }},
        {"raid ranking", 100,
         [this](size_t n) {
             Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe),
                          Json::array({Player(0, kMe)})));
             ViewCalls().clear();
             root->lines.clear();
             Json rows = Json::array();
             for (size_t i = 0; i < n; ++i)
                 rows.push_back(Json::array({i + 1, "p" + std::to_string(i), 5, 100}));
             Deliver({{{"proto", "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL"},
                         {"this_week", {{"duration", "1-7"}, {"my_rank", 3}, {"top_rank", rows}}}}});
         },
         "", "top_rank",
         [] {
             const auto panel = Calls("RaiderUI_mc.SetUIStatus");
             if (panel.empty()) return size_t{0};
             const Json week = panel.back().args.at(4).toJson()["this_week"];
             EXPECT_EQ(week["duration"], "1-7") << "the week's other fields go with it";
             return week["top_rank"].size();
         }},
        {"table info pots", 9,
         [this](size_t n) {
             Json info = Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe),
                              Json::array({Player(0, kMe), Player(1, 22)}));
             for (size_t i = 0; i < n; ++i)  // each without its pot id
                 info["pots"].push_back(Json{{"money_pot", 10}, {"competitors", {kMe, 22}}}.dump());
             Apply(info);
         },
         "field \"pot_id\" is missing", "pots",
         [this] { return Table()->g_mTXHParam->mPotData.size(); }},
        {"a pot's competitors", 9,
         [this](size_t n) {
             Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe),
                        Json::array({Player(0, kMe), Player(1, 22)})));
             Json ids = Json::array();
             for (size_t i = 0; i < n; ++i) ids.push_back(1000 + static_cast<int64_t>(i));
             Deliver({{{"proto", "TXH2GCT_NTF_SHOW_POTS_PL"},
                       {"pots", Json::array({Json{{"money_pot", 10}, {"pot_id", 1},
                                                  {"competitors", ids}}.dump()})}}});
         },
         "", "competitors",
         [this] {
             const auto& pots = Table()->g_mTXHParam->mPotData;
             return pots.empty() ? size_t{0} : pots[0]->mContributorsID.size();
         }},
        {"raid notice flights", 1,
         [this](size_t n) {
             Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe),
                        Json::array({Player(0, kMe)})));
             Json flights = Json::array();
             for (size_t i = 0; i < n; ++i) flights.push_back(Json{{"bots", 3}});
             Deliver({{{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL"}, {"total_bots", 5},
                       {"target_bots", 10}, {"flying_bots", flights}, {"box_seq", 4},
                       {"other", Json::array({1, 2, 3})}}});
         },
         "", "flying_bots",
         [this] {
             const Json& kept = Table()->g_mTXHParam->mRaiderObj;
             EXPECT_EQ(kept.value("box_seq", 0), 4) << "the panel's fields are kept";
             EXPECT_FALSE(kept.contains("other")) << "no list the table does not read";
             return kept["flying_bots"].size();
         }},
        {"raid notice banner", 2,
         [this](size_t n) {
             Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe),
                        Json::array({Player(0, kMe)})));
             Json banner = Json::array();
             for (size_t i = 0; i < n; ++i) banner.push_back("t" + std::to_string(i));
             Deliver({{{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL"}, {"total_bots", 5},
                       {"target_bots", 10}, {"flying_bots", Json::array()},
                       {"winner_banner", banner}}});
         },
         "", "winner_banner",
         [this] { return Table()->g_mTXHParam->mRaiderObj["winner_banner"].size(); }},
        {"tournament blinds", 2,
         [this](size_t n) {
             Json config = Config("txhrace", 100, 200, 2000);
             config["race_id"] = 9;
             Apply(Info(config, Player(0, kMe), Json::array({Player(0, kMe)})));
             ViewCalls().clear();
             Json blinds = Json::array();
             for (size_t i = 0; i < n; ++i) blinds.push_back("b" + std::to_string(i));
             Deliver({{{"proto", "TXH2GCT_NTF_RACE_INFO_PL"}, {"race_id", 9},
                       {"count_down_race_time", 0}, {"rank", 3}, {"amount", 12},
                       {"race_time", 60}, {"blind_info", blinds}, {"prize_coin", 1500},
                       {"tip", "tip"}}});
         },
         "", "blind_info",
         [] {
             const auto lines = Calls("DownUI_mc.SetRaceMessage");
             if (lines.empty() || lines.back().args.empty()) return size_t{0};
             const std::string text = lines.back().args.at(0).toString();
             return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        size_t decoded[2] = {0, 0};
        size_t built[2] = {0, 0};
        size_t skipped[2] = {0, 0};
        const size_t sizes[2] = {c.iUsed, kLong};
        for (int k = 0; k < 2; ++k) {
            Entered();
            root->lines.clear();
            c.send(sizes[k]);
            decoded[k] = *c.sDecoded ? LinesWith(c.sDecoded) : 0;
            built[k] = c.built();
            skipped[k] = LinesWith("list \"" + std::string(c.sSkipped) + "\" has");
            Leave();
        }
        EXPECT_EQ(decoded[1], decoded[0]) << "records decoded";
        EXPECT_EQ(built[1], built[0]) << "rows built";
        EXPECT_GT(built[0], 0u);
        EXPECT_EQ(skipped[0], 0u);
        EXPECT_EQ(skipped[1], 1u) << "one line for the rest";
    }
}

// A balance no amount can hold reads as unreadable: the seat's and the player's own chips stay as
// shown, each with its one line, where the reader's empty value would show 0.
TEST_F(TableHostileFrames, AnUnreadableBalanceKeepsTheShownOne) {
    for (const Json& bad : {Json(1e300), Json("NaN"), Json("lots")}) {
        SCOPED_TRACE(bad.dump());
        auto t = Entered();
        Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe, 100000, 2000),
                   Json::array({Player(0, kMe, 100000, 2000), Player(7, 77, 50000, 3000)})));
        ViewCalls().clear();
        root->lines.clear();
        Json me = Player(0, kMe, 100000, 2000);
        me["money_in_table"] = bad;
        Json other = Player(7, 77, 50000, 3000);
        other["money_in_table"] = bad;
        other["money_in_pocket"] = bad;
        Deliver({StartHand(Info(Config("txhpoker", 100, 200, 2000), me, Json::array({me, other})))});
        EXPECT_EQ(t->g_mMyDataTmp->iChip, 2000);
        EXPECT_EQ(t->g_mPlayerData[7]->iChip, 3000);
        EXPECT_EQ(t->g_mPlayerData[7]->iCoin, 50000);
        const auto mine = Calls("DNGameUI_mc.UpdateMyChip");
        ASSERT_FALSE(mine.empty());
        EXPECT_EQ(mine.back().args.at(0).toInt(), 2000) << "the player's own chips as shown";
        const auto seat = Calls("DNGameUI_mc.UpdateTablePlayerChip");
        ASSERT_FALSE(seat.empty());
        EXPECT_EQ(seat.back().args.at(0).toInt(), t->g_mPlayerData[7]->iShowIndex);
        EXPECT_EQ(seat.back().args.at(1).toInt(), 3000) << "seat 7 keeps its chips";
        EXPECT_GT(LinesWith("field \"money_in_table\" is not a whole number"), 0u);

        // A showdown's win back read once stays as shown when a repeat cannot be read, missing
        // or not.
        auto showdown = [&](const Json& back) {
            Json win = {{"hst_id", kMe}, {"money_in_table", 7000}, {"add_point", 0},
                        {"show_all_in_kills", false}};
            if (!back.is_null()) win["money_back"] = back;
            return Json{{"proto", "TXH2GCT_NTF_SHOW_SHOWDOWN_PL"},
                        {"result", Json{{"result", 0}}.dump()},
                        {"player_pocket_cards", Json::array()},
                        {"experiences", Json::array()},
                        {"money_wins", Json::array({win})},
                        {"pots", Json::array()}};
        };
        for (const Json& back : {bad, Json()}) {
            Deliver({showdown(5000)});
            Deliver({showdown(back)});
            EXPECT_EQ(t->g_mPlayerData[0]->iWinPotChip, 5000);
            const auto steps = Calls("DNGameUI_mc.SetResultAnimeProc");
            ASSERT_FALSE(steps.empty());
            const Json changes = steps.back().args.at(2).toJson();
            const size_t at = static_cast<size_t>(t->g_mPlayerData[0]->iShowIndex);
            ASSERT_LT(at, changes.size());
            EXPECT_EQ(changes[at].value("iTotalWinBack", int64_t{-1}), 5000) << "my win as shown";
        }
        Leave();
    }
}

// A leave notice that reaches the table while its module loads is obeyed: after it no request of
// the table goes out, although the gateway goes on answering as a table would, no reply watch is
// armed, and the lobby comes after the leave's wait.
TEST_F(TableHostileFrames, ALeaveNoticeDuringTheLoadIsObeyed) {
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [](const Json&) {
        return std::vector<std::string>{
            Json{{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                 {"table_info", Info(Config("txhpoker", 100, 2000, 20000), Standing(50000),
                                     Json::array({Player(2, 22)}))
                                    .dump()}}
                .dump()};
    });
    gateway.onPacket("GCT2GWY_ACTION", [](const Json& env) {
        const Json inner = Json::parse(env.value("action", ""), nullptr, false);
        if (!inner.is_object() || inner.value("proto", "") != "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL")
            return std::vector<std::string>{};
        return std::vector<std::string>{
            Json{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                 {"result", Result(0)},
                 {"self", Player(inner.value("seat_id", -1), kMe, 30000, 20000).dump()}}
                .dump()};
    });
    root->EnterToGameUIProc("LobbyUI");
    gateway.send(Json{{"proto", "GWY2GCT_NTF_LEAVE_TABLE"},
                      {"table_id", 42},
                      {"reason", Result(0)},
                      {"leave_type", 0}}
                     .dump());
    // The notice waits in the core's buffer while the module loads.
    ASSERT_TRUE(loop.pumpUntil([&] {
        auto t = Table();
        return t && t->stage() != nullptr;
    })) << "the table module did not show";
    // The sound pack in, the table asks for its table info: the notice is still to be handled.
    ASSERT_TRUE(WaitForSoundPack());
    auto& gct = *root->bc_g_mGCTParam;
    for (int i = 0; i < 400 && Table(); ++i) {
        loop.pumpUntil([&] { return !gct.sPacketBuffer.empty() || !Table(); }, 10);
        gct.iMainLastTime = loop.getTimer() - 150;
        stage.pulse();
        loop.advance(50);
    }
    EXPECT_EQ(Table(), nullptr) << "the table was left";
    EXPECT_NE(Work(), "GameUI");
    const auto notice = std::find_if(root->lines.begin(), root->lines.end(), [](const std::string& l) {
        return l.find("ezRevProtocol : GWY2GCT_NTF_LEAVE_TABLE") != std::string::npos;
    });
    ASSERT_NE(notice, root->lines.end());
    for (auto it = notice; it != root->lines.end(); ++it) {
        EXPECT_FALSE(it->find("bcDoSendPktProc") != std::string::npos &&
                     it->find("TXHGameUI") != std::string::npos)
            << "sent after the leave: " << *it;
        EXPECT_EQ(it->find("bcStartWatchRevPacket"), std::string::npos) << "armed after the leave";
    }
    EXPECT_TRUE(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").empty()) << "no sit";

    // At a running table a second leave within the wait still sends its notice; a request does not.
    auto t = Entered();
    Apply(Info(Config("txhpoker", 100, 200, 2000), Player(3, kMe), Json::array({Player(3, kMe)})));
    t->DoKickOutGame("");
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_TABLE"));
    const size_t notices = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    t->Pkt_GCT2SRV_REQ_STAND_UP_PL();
    t->DoKickOutGame("");
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_TABLE"));
    EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), notices + 1);
    EXPECT_TRUE(Actions("GCT2TXH_REQ_STAND_UP_PL").empty());
    Leave();
}

// A sit reply whose result cannot be read is no answer the table can take: the first sit's
// loading page stays and the reply watch runs on, so the sit ends in the watch's own failure
// rather than an empty box over a table the player is not seated at.
TEST_F(TableHostileFrames, ASitReplyWhoseResultCannotBeReadEndsAsNoReply) {
    for (const Json& bad : {Json("not json"), Json(0), Json(Json{{"result", "x"}}.dump())}) {
        SCOPED_TRACE(bad.dump());
        auto t = Entered();
        Apply(Info(Config("txhpoker", 100, 200, 2000), Standing(5000), Json::array({Player(1, 11)})));
        const auto sit = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", 1);
        ASSERT_FALSE(sit.empty());
        const size_t boxes = root->boxes.size();
        const size_t pages = root->pages.size();
        Deliver({{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                  {"result", bad},
                  {"self", Player(sit.back()["seat_id"], kMe, 3000, 2000).dump()}}});
        EXPECT_EQ(root->boxes.size(), boxes) << "no empty box";
        EXPECT_EQ(root->pages.size(), pages) << "the loading page stays";
        EXPECT_TRUE(root->bcWatchArmed()) << "the reply watch runs on";
        EXPECT_EQ(t->g_mMyDataTmp->iSeatID, -1);
        EXPECT_TRUE(t->g_mTXHParam->bFirstSitProc);
        EXPECT_TRUE(HasLine("SetBuyInThenSit Error"));
        Leave();
    }
}

}  // namespace
}  // namespace pokertest
