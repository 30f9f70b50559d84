// The race table's message panel: the catalogue of its displays (text, status, buttons, top), the
// displays replacing one another, the prompt buttons, and the leave routine's order with each of
// its groups failing alone.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/anim/Owned.h"

#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

// Every test here goes through the real table, by taps, delivered packets or its public fields,
// and then reads the panel back from the display tree.
class RaceMessages : public RaceTableFixture {
public:
    // One display of the panel, compared as a whole. okX is part of it because OK has two places:
    // -168 when Cancel is shown beside it, and -72 when it stands alone. A display that forgets to
    // move the button therefore differs even if its text and status are right.
    struct Look {
        std::string text;
        int32_t status;
        bool ok, cannel;
        double okX;
        bool top;
        // okX is compared exactly, not within a tolerance, so the panel has to end on the very
        // whole numbers listed in the cases.
        bool bOk(const Look& o) const {
            return text == o.text && status == o.status && ok == o.ok && cannel == o.cannel &&
                   okX == o.okX && top == o.top;
        }
    };
    // `top` is true when the panel is the table's last child, since later children are drawn over
    // earlier ones. The table must exist, as it is dereferenced at once.
    Look Panel() {
        auto t = Table();
        return {TextAt("g_Message.txt"),   t->g_messageStatus,
                Visible("g_Message.ok"),   Visible("g_Message.cannel"),
                t->Clip("g_Message.ok")->x(), t->getChildAt(t->numChildren() - 1) == t->g_Message};
    }
};

// Lets the catalogue print both the panel it got and the one it wanted, because a bare failure of
// bOk would not tell which field differs.
std::ostream& operator<<(std::ostream& o, const RaceMessages::Look& l) {
    return o << "{" << l.text << ", status " << l.status << ", ok " << l.ok << ", cancel " << l.cannel
             << ", okX " << l.okX << ", top " << l.top << "}";
}

// One table serves the whole catalogue, so each round first clears what the round before left: the
// open panel, the auto-play flag and the stacking order.
TEST_F(RaceMessages, TheCatalogueOfDisplays) {
    struct Case {
        const char* what;
        std::function<void(RaceMessages&)> trigger;
        Look look;
    };
    // Each look lists text, status, OK, Cancel, okX and top, in the order of the struct. Status 10
    // is the one under which OK leaves the table, as the later tests show by tapping it.
    const Case cases[] = {
        {"close-table button", [](RaceMessages& f) { f.Tap("backPanel_mc.gameClose_btn"); },
         {"leave the table?", 8, true, true, -168, true}},
        {"close-table button in server auto-play",
         [](RaceMessages& f) {
             // Set directly on the table instead of through a packet. The same button then gives
             // the auto-play wording, while status, buttons and place stay as in the case before.
             f.Table()->g_AFS_open = true;
             f.Tap("backPanel_mc.gameClose_btn");
         },
         {"stop the auto-play and leave?", 8, true, true, -168, true}},
        {"leave button", [](RaceMessages& f) { f.Tap("backPanel_mc.gameOut_btn"); },
         {"leave the table?", 10, true, true, -168, false}},
        {"disconnect notice",
         [](RaceMessages& f) { f.Deliver({{{"proto", "EQN2CLT_NTF_DISCONNECT_PL"}, {"reason", "ปิด<br>"}}}); },
         {"ปิด<br>", 10, true, false, -72, true}},
        {"game status 6",
         [](RaceMessages& f) {
             f.Deliver({{{"proto", "EQN2CLT_NTF_GAME_STATUS_PL"}, {"game_status", 6}, {"AFS", 0}}});
         },
         {"game server 有嚴重錯誤，已暫停遊戲", 0, true, false, -72, true}},
        {"game status 3 in server auto-play",
         [](RaceMessages& f) {
             // The same packet as in the case before, but with AFS 1, gives another text and does
             // not raise the panel: top is false here and true for status 6.
             f.Deliver({{{"proto", "EQN2CLT_NTF_GAME_STATUS_PL"}, {"game_status", 3}, {"AFS", 1},
                         {"credit_now", 500}}});
         },
         {"the server plays for you", 0, true, false, -72, false}},
        {"single stake refused",
         [](RaceMessages& f) {
             // A refused stake keeps whatever status it finds, as the next test shows with 10. The
             // 0 expected here depends on no leave being pending when the packet arrives.
             f.Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", -2}, {"bet_item", 3},
                         {"in_bet_money", 0}, {"sub_credit_money", 0}, {"reason", "ไม่ได้"}}});
         },
         {"ไม่ได้", 0, true, false, -72, true}},
        {"group stake refused",
         [](RaceMessages& f) {
             f.Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BETALL_PL"}, {"result", -2},
                         {"in_bet_moneys", rt::Json::array()}, {"sub_credit_money", 0},
                         {"reason", "ไม่ได้ทั้งหมด"}}});
         },
         {"ไม่ได้ทั้งหมด", 0, true, false, -72, true}},
    };
    auto t = Granted();
    // Something above the panel, as a community panel opened later would be.
    auto above = std::make_shared<rt::Sprite>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the status 10 of the disconnect notice would carry over into displays that
        // leave the status alone.
        t->CloseMessage();
        t->g_AFS_open = false;
        // Adding the sprite again puts it back at the end, over the panel. The auto-play case
        // raises the panel and the leave button case after it expects top to be false, so adding
        // the sprite once before the loop would not do.
        t->addChild(above);
        c.trigger(*this);
        const Look got = Panel();
        EXPECT_TRUE(got.bOk(c.look)) << got << " wanted " << c.look;
        EXPECT_TRUE(t->g_Message->visible());
        // This second text field is shown only with the out-of-chips prompt for the "simple"
        // class, tested further down.
        EXPECT_FALSE(Visible("g_Message.txt_1"));
    }
}

// Displays share one panel and set only part of it, so what one leaves behind can show through the
// next. Both orders here start from a status of 10.
TEST_F(RaceMessages, ADisplayKeepingTheStatusInheritsAPendingLeave) {
    auto t = Granted();
    // A refused stake over the disconnect notice: its text, the leave still pending.
    Deliver({{{"proto", "EQN2CLT_NTF_DISCONNECT_PL"}, {"reason", "bye"}}});
    Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 0}, {"bet_item", 1}, {"reason", "no"}}});
    EXPECT_EQ(TextAt("g_Message.txt"), "no");
    EXPECT_EQ(t->g_messageStatus, 10);
    // The disconnect notice over a leave confirmation: OK keeps its place, Cancel goes.
    t->CloseMessage();
    Tap("backPanel_mc.gameOut_btn");
    Deliver({{{"proto", "EQN2CLT_NTF_DISCONNECT_PL"}, {"reason", "bye"}}});
    EXPECT_FALSE(Visible("g_Message.cannel"));
    // From a closed panel the same notice puts OK at -72, as in the catalogue. Over the
    // confirmation it only hides Cancel, so OK stays at -168, and a tap on it still leaves.
    EXPECT_DOUBLE_EQ(t->Clip("g_Message.ok")->x(), -168);
    Tap("g_Message.ok");
    EXPECT_NE(Work(), "GameUI");
}

// The player's class decides which prompt a stake without chips brings up, and each round presses
// a different button of it: the game list, the store, or the close button.
TEST_F(RaceMessages, TheOutOfChipsPromptsAndTheirButtons) {
    struct Case {
        const char* cls;
        const char* button;
        bool bLeaves;
        const char* goGame;
        bool bStore;
    };
    for (const Case& c : {Case{"simple", "g_Message.gotoGameList_btn", true, "gameList", false},
                          Case{"pay_VIP", "g_Message.gold_btn", true, "", true},
                          Case{"pay_A", "g_Message.x_btn", false, "", false}}) {
        SCOPED_TRACE(c.cls);
        root->g_mPlayerParam->sId_level = c.cls;
        root->g_mGameParam->bBackToLobbyStore = false;
        root->g_mMainInfo->mChangeGameData = {{"sGoGameType", ""}};
        root->lines.clear();
        root->g_mLobbyParam->sPlatform = "ios";  // the store opens on a phone only
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Granted();
        // Both amounts are emptied after the grant, so that the tap on the stake button meets a
        // player with nothing left and brings up the prompt.
        t->g_totalChip = 0;
        t->g_coin = 0;
        Tap("betPanel_mc.btn1");
        // Only "simple" gets the short text, the game list button and the extra text line. The two
        // pay classes share the VIP wording without them.
        const bool bMode3 = std::string(c.cls) == "simple";
        EXPECT_EQ(TextAt("g_Message.txt"), bMode3 ? "out of chips" : "out of chips, VIP");
        EXPECT_FALSE(Visible("g_Message.ok"));
        EXPECT_EQ(Visible("g_Message.gotoGameList_btn"), bMode3);
        EXPECT_EQ(Visible("g_Message.txt_1"), bMode3);
        EXPECT_TRUE(Visible("g_Message.x_btn"));
        EXPECT_TRUE(Visible("g_Message.gold_btn"));
        Tap(c.button);
        EXPECT_EQ(Work() != "GameUI", c.bLeaves);
        // The fallback "?" tells a missing key from an empty one: the store and close rounds
        // expect the key to be there still and to hold "".
        EXPECT_EQ(root->g_mMainInfo->mChangeGameData.value("sGoGameType", "?"), c.goGame);
        // The lobby, ready within the same step, opened the store and cleared the flag.
        EXPECT_EQ(HasLine("ChangeUIPosAnime : MobileStore Lobby"), c.bStore);
        EXPECT_FALSE(root->g_mGameParam->bBackToLobbyStore);
        // The close button keeps the player at the table, so the round has to return to the lobby
        // itself before the next one opens a table.
        if (!c.bLeaves) {
            EXPECT_FALSE(t->g_Message->visible());
            EXPECT_FALSE(Visible("g_Message.gold_btn"));
            root->EnterToLobbyUIProc("GameUI", true);
        }
        loop.runUntilIdle();
    }
}

// Each case damages one thing the leave routine may touch. The table must still be emptied and the
// lobby reached, and only the notice that needs the missing record may be absent.
TEST_F(RaceMessages, LeavingSendsBothNoticesInOrderAndReachesTheLobbyWhateverGroupFails) {
    struct Case {
        const char* what;
        // Runs after the grant, so that the table opens undamaged and only the way out meets the
        // fault.
        std::function<void(RaceMessages&)> breakIt;
        bool bTableNotice, bZoneNotice;
    };
    const Case cases[] = {
        {"nothing fails", [](RaceMessages&) {}, true, true},
        {"no zone record", [](RaceMessages& f) { f.root->g_mZoneParam.reset(); }, true, false},
        {"a cell is gone",
         [](RaceMessages& f) {
             // The local pointer keeps the cell alive while it is taken from its parent, so the
             // removal never works on a freed object.
             auto cell = f.Table()->Cell(5);
             cell->parent()->removeChild(cell.get());
         },
         true, true},
        {"no sound module loaded",
         [](RaceMessages& f) {
             for (auto& h : f.Table()->g_mBGM) h.reset();
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew each round because the second case drops the record. Its zone 3 is what the
        // zone notice must carry.
        root->g_mZoneParam = std::make_shared<GameLinkData::ZoneParam>();
        root->g_mZoneParam->EQ_ZoneID = 3;
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        // The gateway's log grows over all rounds. Counting from here keeps an earlier round's
        // notices out of this round's order.
        const size_t from = gateway.received().size();
        auto t = Granted();
        // Taken while the table is still open, since the count of owned objects is asked for by
        // this key after the table has gone.
        const void* key = Module()->ezOwnerKey();
        c.breakIt(*this);
        // A weak pointer, so that the test does not itself keep the sound clip alive. In the case
        // that resets the sounds it is empty from the start and the check on its parent is
        // skipped.
        std::weak_ptr<rt::DisplayObject> sound = t->g_mBGM[EQTableMain::bgm06_mc];
        Tap("backHome_btn");
        EXPECT_TRUE(t->backPanel_mc->visible());
        Tap("backPanel_mc.gameOut_btn");
        EXPECT_FALSE(t->backPanel_mc->visible());
        Tap("g_Message.ok");
        EXPECT_NE(Work(), "GameUI");
        EXPECT_EQ(Table(), nullptr);
        // The test's own pointer keeps the table object readable after the game has let go of it,
        // which is how its children can still be counted.
        EXPECT_EQ(t->numChildren(), 0) << "emptied";
        EXPECT_EQ(rt::countOwned(key).total(), 0u);
        if (auto s = sound.lock()) {
            EXPECT_EQ(s->parent(), nullptr);
        }
        // The notices, and what follows them on the wire, have arrived once the lobby's own do.
        loop.pumpUntil([&] { return !Sent("GCT2GWY_NTF_LEAVE_ZONE", from).empty(); },
                       c.bZoneNotice ? 3000 : 200);
        std::vector<std::string> order;
        for (size_t i = from; i < gateway.received().size(); ++i) {
            rt::Json j = rt::Json::parse(gateway.received()[i], nullptr, false);
            const std::string proto = j.value("proto", "");
            if (proto == "GCT2GWY_SLTGAME_ACTION") {
                // The action travels as JSON text inside the envelope, so it needs a second parse
                // before its own proto can be read.
                rt::Json a = rt::Json::parse(j.value("action", ""), nullptr, false);
                if (a.value("proto", "") == "CLT2EQN_NTF_LEAVE_TABLE_PL") {
                    EXPECT_EQ(a, (rt::Json{{"hst_id", 9001}, {"proto", "CLT2EQN_NTF_LEAVE_TABLE_PL"}}));
                    EXPECT_EQ(j.value("gms_id", 0), 7);
                    order.push_back("table");
                }
            } else if (proto == "GCT2GWY_NTF_LEAVE_ZONE") {
                EXPECT_EQ(j, (rt::Json{{"proto", "GCT2GWY_NTF_LEAVE_ZONE"}, {"zone_id", 3}}));
                order.push_back("zone");
            }
        }
        // The order counts, not just the presence: with nothing broken it is table, then zone.
        // Without the zone record the list is table alone.
        std::vector<std::string> want;
        if (c.bTableNotice) want.push_back("table");
        if (c.bZoneNotice) want.push_back("zone");
        EXPECT_EQ(order, want);
        loop.runUntilIdle();
    }
}

}  // namespace
}  // namespace racetest
