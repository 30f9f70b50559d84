// The race table's match sequence and envelope against the test gateway: grants with numbers and
// with texts, refusals (the fixed text, the reason's "th" text, the raw payload), the match
// answer's result 1 against the others, the envelope's gms_id, and the dispatcher's small cases.
#include <gtest/gtest.h>

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

class RaceProtocol : public RaceTableFixture {};

// The server number comes from the grant's mis_id, not from the match request. The envelope sent
// before the grant and the one after it show the change from 0 to 7.
TEST_F(RaceProtocol, AGrantAsksForTheSnapshotAndEveryLaterEnvelopeCarriesItsServer) {
    struct Case {
        rt::Json payload;
    };
    // The same grant with its values as numbers and as texts. Both must lead to the number 7 in
    // the packets sent, not to the text "7".
    for (const Case& c : {Case{rt::Json{{"table_id", 0}, {"mis_id", 7}}},
                          Case{rt::Json{{"table_id", "0"}, {"mis_id", "7"}}}}) {
        SCOPED_TRACE(c.payload.dump());
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        const size_t from = gateway.received().size();
        auto t = Started();
        // An envelope before the grant carries server 0.
        t->send_CLT2EQN_REQ_START_AFS_PL();
        // Emptied so that the check below sees only the page call the grant brings, not those made
        // while the table started.
        root->pages.clear();
        Deliver({{{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", c.payload.dump()}}});
        auto info = gateway.expectPacket(loop, "GCT2GWY_REQ_TABLE_INFO");
        ASSERT_TRUE(info);
        EXPECT_EQ(*info, (rt::Json{{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", 7}, {"table_id", 0}}));
        EXPECT_EQ(t->g_mark_A->parent(), nullptr) << "the cover is gone";
        EXPECT_FALSE(t->g_Message->visible());
        EXPECT_EQ(root->pages, std::vector<int32_t>{1}) << "the loading page closes";
        t->send_CLT2EQN_REQ_PLAYER_BET_PL(4, 50);
        loop.pumpUntil([&] { return Sent("GCT2GWY_SLTGAME_ACTION", from).size() >= 2; });
        std::vector<int64_t> servers;
        // The fallback is -1 because 0 is a right answer for the first envelope. A missing gms_id
        // would otherwise pass for it.
        for (const rt::Json& env : Sent("GCT2GWY_SLTGAME_ACTION", from)) servers.push_back(env.value("gms_id", int64_t{-1}));
        EXPECT_EQ(servers, (std::vector<int64_t>{0, 7}));
        // The last one is taken because the second round finds the first round's stake in the log
        // as well.
        EXPECT_EQ(Actions("CLT2EQN_REQ_PLAYER_BET_PL").back().second,
                  (rt::Json{{"bet_item", 4}, {"bet_money", 50}, {"hst_id", 9001},
                            {"proto", "CLT2EQN_REQ_PLAYER_BET_PL"}}));
        // A second grant asks again and finds no cover to remove.
        Deliver({{{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", c.payload.dump()}}});
        // The wait ends at two requests, and the count after it makes sure that the two grants
        // brought exactly two.
        loop.pumpUntil([&] { return Sent("GCT2GWY_REQ_TABLE_INFO", from).size() >= 2; });
        EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_INFO", from).size(), 2u);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

// The table counts as refused unless the payload carries both a table_id of 0 and a mis_id. The
// text shown then depends on how much of the payload can be read.
TEST_F(RaceProtocol, ARefusalShowsItsTextAsPlainTextAndOkLeavesTheTable) {
    struct Case {
        rt::Json payload;  // sent as its text, or as given when it is a text itself
        // Null means that no text could be found and the payload is shown just as it was sent.
        const char* shown;
    };
    // A table_id other than 0 gives the fixed text. A reason is itself JSON text, and its "th"
    // entry is shown with the markup left as characters. What is not JSON, has no "th", or lacks
    // the mis_id is shown raw.
    const Case cases[] = {
        {rt::Json{{"table_id", 3}, {"mis_id", 7}}, "同樣機台遊戲已超過登入上限"},
        {rt::Json{{"reason", rt::Json{{"th", "<b>เต็มแล้ว</b>"}}.dump()}}, "<b>เต็มแล้ว</b>"},
        {rt::Json("not json {"), "not json {"},
        {rt::Json{{"reason", rt::Json{{"en", "full"}}.dump()}}, nullptr},
        {rt::Json{{"table_id", 0}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.dump());
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        const size_t from = gateway.received().size();
        auto t = Started();
        // Dumping a text value would add quotation marks around it, so the case that is not JSON
        // is passed on as it stands.
        const std::string text = c.payload.is_string() ? c.payload.get<std::string>() : c.payload.dump();
        Deliver({{{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", text}}});
        EXPECT_EQ(TextAt("g_Message.txt"), c.shown ? std::string(c.shown) : text);
        EXPECT_TRUE(t->g_Message->visible());
        EXPECT_EQ(t->getChildAt(t->numChildren() - 1), t->g_Message) << "raised to the top";
        EXPECT_TRUE(Visible("g_Message.ok"));
        EXPECT_DOUBLE_EQ(t->Clip("g_Message.ok")->x(), -72);
        EXPECT_FALSE(Visible("g_Message.cannel"));
        EXPECT_EQ(t->g_messageStatus, 10);
        // A refusal must not go on to ask for the table's snapshot, which only a grant does.
        EXPECT_TRUE(Sent("GCT2GWY_REQ_TABLE_INFO", from).empty());
        EXPECT_EQ(t->g_mark_A->parent(), t.get()) << "the table stays covered";
        Tap("g_Message.ok");
        EXPECT_NE(Work(), "GameUI");
        EXPECT_EQ(Table(), nullptr) << "released within the tap";
        loop.pumpUntil([&] { return !Sent("GCT2GWY_NTF_LEAVE_ZONE", from).empty(); });
        EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_ZONE", from).size(), 1u);
        loop.runUntilIdle();
    }
}

// Result 0 is tried beside -3 to show that leaving is not tied to negative values: only 1 gives
// status 0 and lets the player stay.
TEST_F(RaceProtocol, AMatchAnswerOfResultOneOnlyInformsAnyOtherLeaves) {
    struct Case {
        int result;
        int32_t status;
        bool bStays;
    };
    for (const Case& c : {Case{1, 0, true}, Case{-3, 10, false}, Case{0, 10, false}}) {
        SCOPED_TRACE(c.result);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Started();
        root->pages.clear();
        // JSON text within JSON text: the outer object's reason must be parsed again to reach the
        // languages, and "th" is chosen although "en" is there too.
        const std::string reason =
            rt::Json{{"reason", rt::Json{{"th", "รอสักครู่"}, {"en", "wait"}}.dump()}}.dump();
        Deliver({{{"proto", "GWY2GCT_RSP_MATCH_TABLE"}, {"result", c.result}, {"reason", reason}}});
        EXPECT_EQ(root->pages, std::vector<int32_t>{1});
        EXPECT_EQ(TextAt("g_Message.txt"), "รอสักครู่");
        EXPECT_EQ(t->g_messageStatus, c.status);
        Tap("g_Message.ok");
        EXPECT_EQ(Work() == "GameUI", c.bStays);
        // Only here is the player still in the game after OK, so the round has to leave by itself.
        if (c.result == 1) {
            EXPECT_FALSE(t->g_Message->visible()) << "OK only closes the panel";
            root->EnterToLobbyUIProc("GameUI", true);
        }
        loop.runUntilIdle();
    }
}

TEST_F(RaceProtocol, TheSmallHandlersAndUnknownNames) {
    auto t = Granted();
    // Clears the sounds played so far, so that an empty last sound further down means that none of
    // the three packets played on that channel.
    ResetSounds();
    Deliver({{{"proto", "EQN2CLT_NTF_BET_HIT_PL"}, {"x", 1}},
             {{"proto", "EQN2CLT_NTF_HOT_HIT_PL"}, {"solo_hit", 12}},
             {{"proto", "EQN2CLT_RSP_CANCEL_BET_PL"}, {"result", 1}}});
    EXPECT_EQ(t->g_solo_hit, 12);
    EXPECT_EQ(LastSound(EQTableMain::bgm02_mc), "");
    // The cancel answer has no case of its own in the dispatcher. It ends in the default branch,
    // which logs the name and leaves the table running.
    EXPECT_TRUE(HasLine("Proc == ezRevProtocol default (封包過濾): EQN2CLT_RSP_CANCEL_BET_PL"));
    // The player list, in contrast, does play a sound on the channel that was silent until now.
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_LIST_PL"}, {"package_total", 1}, {"package_index", 0}}});
    EXPECT_EQ(LastSound(EQTableMain::bgm02_mc), "EQE04");
    EXPECT_EQ(Work(), "GameUI");
}

TEST_F(RaceProtocol, WithoutTheZoneRecordTheMatchRequestGoesWithoutAZone) {
    // Dropped before the table starts, because the match request goes out during the start.
    root->g_mZoneParam.reset();
    auto t = Started();
    auto match = Sent("GCT2GWY_REQ_MATCH_TABLE");
    ASSERT_EQ(match.size(), 1u);
    // The key is left out altogether, not sent as 0, while the payload still goes with the
    // request.
    EXPECT_FALSE(match[0].contains("zone_id"));
    EXPECT_TRUE(match[0].contains("payload"));
}

}  // namespace
}  // namespace racetest
