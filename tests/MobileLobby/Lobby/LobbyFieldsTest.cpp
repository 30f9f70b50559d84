/*
 * Sends an entered lobby packets that each lack one field and checks that the lobby neither stalls
 * nor invents a value. A table of rows gives the packet, the missing key, the expected rule, a
 * condition that ends the wait and a final check. One test walks the rows over a single lobby, so
 * it resets the logs, the balance and the guild before each packet. The packet then goes through
 * the gateway, the loop runs until the row's condition holds, and the line the shell showed is
 * matched against the rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LobbyShell.h"

namespace lobbytest {
namespace {

using rt::Json;

// What must follow a lobby packet with one field removed, sent by the gateway.
enum class Then {
    GoesOn,      // the field reads as its empty value, one line names packet and field
    Dropped,     // a missing selecting id: nothing is acted on, the line says so
    RecordEnds,  // the player record's own rule: handling ends there, stores made stay
};

// The two functions capture the running test by reference, so a row is valid only inside the test
// body that builds it.
struct Row {
    const char* what;
    Json packet;
    const char* key;
    Then then;
    std::function<bool()> done;  // the handler has run this far (the loop is pumped until it)
    std::function<void()> check;
};

class LobbyFields : public EnteredLobby {
protected:
    // Counts lines, not occurrences. With the default empty also, find returns 0 for each line, so
    // that condition always holds and just the packet and field have to match.
    size_t LinesNaming(const std::string& proto, const std::string& key,
                       const std::string& also = {}) {
        size_t n = 0;
        const std::string what = proto + ": field \"" + key + "\"";
        for (const auto& line : shell->shown)
            n += line.find(what) != std::string::npos && line.find(also) != std::string::npos;
        return n;
    }
};

TEST_F(LobbyFields, AMissingFieldFollowsTheOneRule) {
    const std::vector<Row> rows = {
        {"game entry reply without its game type",
         {{"proto", "GWY2GCT_RSP_ENTER_GAME"}, {"result", 0}}, "game_type", Then::GoesOn,
         [&] { return ReceivedCount("GCT2GWY_REQ_REENTER_TABLE") > 0; },
         [&] {
             EXPECT_TRUE(shell->boxes.empty());
             // The empty game type leaves the bare label; LobbyEntryTest sees TXHZON before the
             // same word.
             EXPECT_EQ(ShellCount("Shell.CallGAnalytics(大廳,6)"), 1u);
         }},
        {"leave-guild reply without its reason",
         {{"proto", "WEB2GCT_QUIT_GUILD"}, {"result", 1}}, "reason", Then::GoesOn,
         [&] { return !shell->boxes.empty(); },
         [&] {
             // The guild goes from 5 to -1, so leaving takes effect even though the box has no
             // reason to show.
             EXPECT_EQ(player->iGuildID, -1);
             EXPECT_EQ(LastBox()->type, "Normal");
             EXPECT_EQ(LastBox()->text, "");
         }},
        {"harvest reply without the harvested coins",
         {{"proto", "DBA2GCT_RSP_COIN_HARVEST_PL"},
          {"planted_time", 3600},
          {"player_coin", 3000000000LL}},
         "harvest_coin", Then::GoesOn, [&] { return player->iPlantTime == 3600; },
         [&] {
             // The missing amount is shown as 0, while the balance that did arrive is still
             // stored.
             EXPECT_EQ(CountCalls("LobbyUI.GetPlantMoney(0)"), 1u);
             EXPECT_EQ(player->iPlayCoin, 3000000000LL);
         }},
        {"hen reply without the player's balance",
         {{"proto", "DBA2GCT_RSP_CHICKEN_COIN_PL"},
          {"chicken_pl", Json::array()},
          {"deposit_time", -1},
          {"chicken_coin", 0}},
         "player_coin", Then::GoesOn, [&] { return player->iDepositTime == -1; },
         [&] {
             // No balance is made up: the player's stays.
             EXPECT_EQ(player->iPlayCoin, 9000000000LL);
             EXPECT_EQ(CountCalls("LobbyUI.ShowChicken(false,1)"), 1u);
         }},
        {"account record without its player", {{"proto", "WEB2GCT_ACCOUNT_INFO"}}, "hstid",
         Then::Dropped, [&] { return LinesNaming("WEB2GCT_ACCOUNT_INFO", "hstid") > 0; },
         [&] { EXPECT_EQ(CountCalls("AccountManageUI.SetPlayerInfo"), 0u); }},
        {"player record without its coins",
         {{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}, {"hst_nickname", "Nok"}}, "coin",
         Then::RecordEnds, [&] { return shell->bc_g_mGCTParam->sNickname == "Nok"; },
         [&] {
             // The nickname is stored before the coins are read, so it is already Nok while the
             // balance keeps its old value and the zone module hears nothing.
             EXPECT_EQ(player->iPlayCoin, 9000000000LL);
             EXPECT_EQ(ShellCount("NotifyZoneAction"), 0u);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Calls().clear();
        shellCalls.clear();
        shell->shown.clear();
        shell->boxes.clear();
        // Rows must not inherit from each other: the harvest row leaves 3000000000, and the hen
        // row after it expects 9000000000 to be untouched.
        player->iPlayCoin = 9000000000LL;
        player->iGuildID = 5;
        // The row's own condition may already hold from earlier traffic, so the wait also demands
        // a packet that was not there before.
        const size_t before = shell->packets.size();
        gateway.send(row.packet.dump());
        ASSERT_TRUE(RunUntil([&] { return shell->packets.size() > before && row.done(); }));
        const std::string proto = row.packet["proto"];
        switch (row.then) {
            case Then::GoesOn:
                // Exactly one line: zero would mean the gap passed silently, two that it was
                // reported twice.
                EXPECT_EQ(LinesNaming(proto, row.key), 1u);
                break;
            case Then::Dropped:
                EXPECT_EQ(LinesNaming(proto, row.key, "dropped"), 1u);
                break;
            case Then::RecordEnds:
                EXPECT_EQ(LinesNaming(proto, row.key, "ezRevProtocol Error"), 1u);
                break;
        }
        row.check();
    }
}

}  // namespace
}  // namespace lobbytest
