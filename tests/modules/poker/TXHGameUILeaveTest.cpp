// Leaving the table on the real shell: the gateway's leave notice by result and type, leaves
// close together returning once, the confirmation boxes, the change of table applied and failed,
// the flags the table leaves for the lobby and the zone read back after the return, and the whole
// road from the table info through the automatic sit to the leave notice.
#include <gtest/gtest.h>

#include <map>

#include "modules/poker/table/TXHGAvatarData.h"
#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGAvatarData;

// Thai for "you have been asked to leave the table". LeaveNotice puts it in only when the result
// is not 0, so a box that shows it proves the text came through the notice's nested JSON unharmed.
constexpr const char* kThai = "คุณถูกเชิญออกจากโต๊ะ";

// The shell, the gateway and the lists of boxes and packets outlive a single table, so a test that
// goes through several cases takes its counts before each action and compares the difference, and
// it must get back to the lobby before it seats the player again.
class TableLeave : public SeatFixture {
protected:
    // Puts the player at seat 3 with one opponent at seat 6 and replaces the shell's return by a
    // counting wrapper. The wrapper stays on the shell after the table is gone, which is why the
    // looping tests remove it after each case. The count itself is not reset here, so a test that
    // seats twice clears it first.
    std::shared_ptr<modules::poker::TXHGameUI> Seated(const std::string& sType = "txhpoker") {
        auto t = Entered();
        Apply(Info(Config(sType, 100, 200, 2000), Player(3, kMe),
                   rt::Json::array({Player(3, kMe), Player(6, 66)})));
        // Every return to the lobby, counted on its way to the shell's own.
        root->setDynamicMethod("EnterToLobbyUIProc", [this](const rt::Args& a) {
            ++returns;
            // The qualified name runs the shell's own method directly and so cannot enter this
            // wrapper again. Tests make the same qualified call to get out of a table without
            // raising the count.
            root->app::Main::EnterToLobbyUIProc(a.at(0).toString(), a.at(1).toBool());
            return rt::Value();
        });
        return t;
    }
    // A notice for table 77, a number the tests can recognise when it is taken over. With result 0
    // the reason carries no text.
    static rt::Json LeaveNotice(int64_t iResult, int32_t iType) {
        return {{"proto", "GWY2GCT_NTF_LEAVE_TABLE"},
                {"table_id", 77},
                {"reason", Result(iResult, iResult == 0 ? "" : kThai)},
                {"leave_type", iType}};
    }
    // A box's confirm as the message box does it: the table's part, then the shell's.
    void Confirm(const ShownBox& box, int32_t iBtn) {
        // The box's own callback may be empty, hence the check. The button number goes to the
        // shell as it is: 1 confirms a box with two buttons, 2 cancels it, and 0 is the button of
        // a box with just one.
        if (box.mFun) box.mFun({});
        root->DoMsgBoxBtnProc(iBtn, box.sType, {});
    }
    // Counts just the returns that go through the wrapper set in Seated.
    int returns = 0;
};

// Type 0 returns to the lobby, after the wait or at once when the player is matching again. Types
// 1 and 2 keep the table open, and type 2 leaves a "Relogin" message behind even when the result
// is 0.
TEST_F(TableLeave, TheLeaveNoticeByResultAndType) {
    struct Case {
        int64_t iResult;
        int32_t iType;
        bool bMatchAgain;
        // The test tells apart 0, a positive number and -1. The 2000 is not compared itself: the
        // player must still be at the table after 1900 ms and gone after 3900 ms.
        int64_t iReturnAfter;   // ms; -1: the table stays
        const char* sBoxType;   // the box the lobby shows after the return, or empty
        const char* sBoxText;
    };
    const Case cases[] = {
        {-1, 0, false, 2000, "Noraml", kThai},
        {-1, 0, true, 0, "", ""},
        {-1, 2, false, -1, "Relogin", kThai},
        {-1, 1, false, -1, "", ""},
        {0, 0, false, 2000, "", ""},
        {0, 2, false, -1, "Relogin", ""},
        {0, 1, false, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iResult << " type " << c.iType << " match "
                                        << c.bMatchAgain);
        root->g_mGameParam->bMatchTableAgain = c.bMatchAgain;
        auto t = Seated();
        returns = 0;
        // The gateway's record grows from case to case, so the number already there is the
        // baseline for "no leave notice back".
        const size_t notices = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
        const size_t boxes = root->boxes.size();
        Deliver({LeaveNotice(c.iResult, c.iType)});
        if (c.iReturnAfter == 0) {
            EXPECT_EQ(returns, 1) << "at once";
        } else {
            EXPECT_EQ(t->g_mTXHParam->iTableID, 77) << "the table id is taken over";
            loop.advance(1900);
            EXPECT_EQ(Work(), "GameUI");
            loop.advance(2000);
            loop.runUntilIdle();
            EXPECT_EQ(returns, c.iReturnAfter > 0 ? 1 : 0);
        }
        // Asks for one packet more than have come so far, which gives an unwanted leave notice the
        // chance to arrive. Without this pause the count below could match just because the packet
        // was still on its way.
        gateway.waitForReceived(loop, gateway.receivedCount() + 1, 100);
        EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), notices) << "no leave notice back";
        if (c.iReturnAfter < 0) {
            EXPECT_EQ(Work(), "GameUI");
            // The message waits for the shell's next leave of the table module.
            root->app::Main::EnterToLobbyUIProc("GameUI", true);
            loop.runUntilIdle();
        }
        EXPECT_NE(Work(), "GameUI");
        // The type decides whether there is a box, not the text: result 0 with type 2 shows a
        // "Relogin" box with an empty text, while result -1 with type 1 shows none although its
        // notice has a text.
        if (*c.sBoxType) {
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            EXPECT_EQ(root->boxes.back().sType, c.sBoxType);
            EXPECT_EQ(root->boxes.back().sMeg, c.sBoxText);
        } else {
            EXPECT_EQ(root->boxes.size(), boxes);
        }
        root->removeDynamicMember("EnterToLobbyUIProc");
        root->g_mGameParam->bMatchTableAgain = false;
    }
}

TEST_F(TableLeave, TheReasonTextIsTheGatewayLanguagesOrNone) {
    auto t = Seated();
    const rt::Json reason = {{"th", "ไทย"}, {"en", "English"}};
    struct Case {
        const char* sLang;
        const char* sText;
    };
    // The order matters: the last case leaves "zh" set, and the kick after the loop relies on it
    // because its reason has just "th" and "en".
    for (const Case& c : {Case{"th", "ไทย"}, Case{"en", "English"}, Case{"zh", ""}}) {
        root->g_mOrbParam->sGateWayLang = c.sLang;
        EXPECT_EQ(t->GetShowMessage(reason), c.sText) << c.sLang;
    }
    // A kick whose reason lacks the language leaves no message for the lobby.
    Deliver({{{"proto", "GWY2GCT_NTF_LEAVE_TABLE"},
              {"table_id", 1},
              {"reason", rt::Json{{"result", -1}, {"reason", reason.dump()}}.dump()},
              {"leave_type", 0}}});
    loop.advance(2100);
    loop.runUntilIdle();
    EXPECT_NE(Work(), "GameUI");
    EXPECT_FALSE(root->g_mLobbyToGame->bHaveMsg);
    root->g_mOrbParam->sGateWayLang = "th";
}

// The leaves come at 0, 1000 and 1500 ms, so the one return is due at 3500 ms. The checks stand at
// 3400 ms, with no return yet, and at 3600 ms, with exactly one.
TEST_F(TableLeave, SeveralLeavesWithinTwoSecondsReturnOnceAndMatchingAgainAtOnce) {
    auto t = Seated();
    t->DoKickOutGame("");
    loop.advance(1000);
    t->DoKickOutGame("");
    loop.advance(500);
    t->DoLeaveGame();
    loop.advance(1900);
    EXPECT_EQ(returns, 0) << "each leave restarts the wait";
    loop.advance(200);
    loop.runUntilIdle();
    EXPECT_EQ(returns, 1);
    // Long enough for a timer left over from the first two leaves to fire and show up as a second
    // return.
    loop.advance(5000);
    EXPECT_EQ(returns, 1);

    auto again = Seated();
    returns = 0;
    // The loop is not advanced after these two calls, so the return has to happen inside them, and
    // once for both.
    again->DoMatchTableAgain();
    again->DoKickOutGame("");
    EXPECT_EQ(returns, 1) << "matching again returns at once";
    EXPECT_NE(Work(), "GameUI");
    // The flag is there for the zone after the return.
    EXPECT_TRUE(root->g_mGameParam->bMatchTableAgain);
    root->g_mGameParam->bMatchTableAgain = false;
}

TEST_F(TableLeave, TheZoneFlagsAreReadBackInTheLobby) {
    struct Case {
        const char* sType;
        const char* sWaitFor;    // the tournament table an invitation chose
        bool bStillJoins;        // bDoAutoJoinRace after the return
    };
    // The automatic join is dropped just when the table is a tournament and its id is the awaited
    // one. Id 42 against "42" on "txhrace" clears the flag, "43" keeps it, and "txhpoker" keeps it
    // even with the same id. The awaited id stays in the zone's data in each case.
    const Case cases[] = {{"txhrace", "42", false}, {"txhrace", "43", true},
                          {"txhpoker", "42", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " waiting for " << c.sWaitFor);
        root->g_mZoneParam->mZoneInfo = {{"bDoAutoJoinRace", true}, {"sRaceTableID", c.sWaitFor}};
        auto t = Seated(c.sType);
        rt::Json notice = LeaveNotice(-1, 0);
        // Replaces the notice's usual 77, since it is this id that is held against sRaceTableID.
        notice["table_id"] = 42;
        Deliver({notice});
        loop.advance(2100);
        loop.runUntilIdle();
        ASSERT_NE(Work(), "GameUI");
        EXPECT_EQ(root->g_mZoneParam->mZoneInfo["bDoAutoJoinRace"], c.bStillJoins);
        EXPECT_EQ(root->g_mZoneParam->mZoneInfo["sRaceTableID"], c.sWaitFor);
        root->removeDynamicMember("EnterToLobbyUIProc");
    }
    // The citation's way back to an ordinary table.
    root->g_mZoneParam->mZoneInfo = rt::Json::object();
    auto t = Seated("txhrace");
    // Starting from an empty zone object shows that bAutoRaceintoPoker is set by this road and was
    // not left by an earlier case. It returns after the two seconds too.
    t->CitationAnimeBtnProc(0, 0, {});
    loop.advance(2100);
    loop.runUntilIdle();
    ASSERT_NE(Work(), "GameUI");
    EXPECT_EQ(root->g_mZoneParam->mZoneInfo["bAutoRaceintoPoker"], true);
}

TEST_F(TableLeave, EachConfirmationBoxShowsItsTextAndConfirmsItsAction) {
    struct Case {
        int32_t iKind;
        const char* sType;
        const char* sText;
        const char* sSends;  // what the confirm sends (an inner request or a gateway packet)
        bool bLeavesAtOnce;
    };
    const Case cases[] = {{0, "Normal", "stand up?", "GCT2TXH_REQ_STAND_UP_PL", false},
                          {1, "LeaveGame", "leave the table?", "GCT2GWY_NTF_LEAVE_TABLE", true},
                          {2, "LeaveGame", "no free seat", "GCT2GWY_NTF_LEAVE_TABLE", true},
                          {3, "Normal", "change table?", "GCT2TXH_REQ_CHANGE_TABLE_PL", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iKind);
        auto t = Seated();
        returns = 0;
        // Tells by the prefix how the confirm travels. A "GCT2TXH" request goes inside a gateway
        // action and is looked up with Actions, while "GCT2GWY_NTF_LEAVE_TABLE" is a packet of its
        // own and is looked up with Sent.
        const bool inner = std::string(c.sSends).rfind("GCT2TXH", 0) == 0;
        const size_t before = inner ? Actions(c.sSends).size() : Sent(c.sSends).size();
        t->ShowLeaveGameMsgBox(c.iKind);
        ASSERT_FALSE(root->boxes.empty());
        const ShownBox box = root->boxes.back();
        EXPECT_EQ(box.sType, c.sType);
        EXPECT_EQ(box.sMeg, c.sText);
        EXPECT_EQ(box.iBtnMode, 1) << "confirm and cancel";
        // Kinds 0, 1 and 3 also store their text, which is what the end of this test falls back on
        // when the language table is gone. The no-seat box is left out of this check.
        if (c.iKind != 2) {
            EXPECT_EQ(t->g_mTXHParam->sLeaveGameMsg, c.sText);
        }
        // Cancel does nothing.
        root->DoMsgBoxBtnProc(2, box.sType, {});
        EXPECT_EQ(Work(), "GameUI");
        Confirm(box, 1);
        if (inner) {
            EXPECT_EQ(Actions(c.sSends, before + 1).size(), before + 1);
        } else {
            EXPECT_TRUE(gateway.expectPacket(loop, c.sSends));
        }
        // The shell's own handling of a confirmed leave returns at once.
        EXPECT_EQ(Work() != "GameUI", c.bLeavesAtOnce);
        // Standing up and asking for another table leave the player in the table module, so the
        // test goes back to the lobby itself before the next case.
        if (Work() == "GameUI") root->app::Main::EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
        root->removeDynamicMember("EnterToLobbyUIProc");
    }
    // Without the language table the stored text serves; the no-seat box shows nothing.
    auto t = Seated();
    DropPokerTexts();
    root->g_mLanguageObj = rt::Json::object();
    t->g_mTXHParam->sLeaveGameMsg = "stored";
    const size_t boxes = root->boxes.size();
    t->ShowLeaveGameMsgBox(2);
    EXPECT_EQ(root->boxes.size(), boxes);
    t->ShowLeaveGameMsgBox(1);
    ASSERT_EQ(root->boxes.size(), boxes + 1);
    EXPECT_EQ(root->boxes.back().sMeg, "stored");
}

TEST_F(TableLeave, AChangeOfTableAppliesTheNewTableOrLeavesThroughItsBox) {
    struct Case {
        int64_t iResult;
        bool bInfo;
        bool bApplied;
    };
    // Both parts are needed for a change: result 0 without a table info fails just as -4 with a
    // complete one does.
    const Case cases[] = {{0, true, true}, {0, false, false}, {-4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iResult << " " << c.bInfo);
        auto t = Seated();
        const size_t sits = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").size();
        const size_t changes = Actions("GCT2TXH_REQ_CHANGE_TABLE_PL").size();
        t->Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL();
        EXPECT_EQ(Actions("GCT2TXH_REQ_CHANGE_TABLE_PL", changes + 1).size(), changes + 1);
        EXPECT_EQ(root->pages.back(), 2);
        rt::Json config = Config("txhpoker", 100, 200, 2000);
        config["table_id"] = 43;
        const size_t boxes = root->boxes.size();
        Deliver({{{"proto", "TXH2GCT_RSP_CHANGE_TABLE_PL"},
                  {"result", Result(c.iResult, "full")},
                  {"table_info", c.bInfo ? Info(config, Standing(5000), rt::Json::array()).dump()
                                         : std::string()}}});
        // The flag tells the two outcomes apart: set once the new table's info has been applied,
        // and clear while the table is reset and waits for its box.
        EXPECT_EQ(t->g_mTXHParam->bTableInfoFinish, c.bApplied);
        if (c.bApplied) {
            EXPECT_EQ(t->g_mTXHParam->iTableID, 43);
            // The new table's first sit.
            EXPECT_EQ(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", sits + 1).size(), sits + 1);
            EXPECT_EQ(root->boxes.size(), boxes);
            root->app::Main::EnterToLobbyUIProc("GameUI", true);
        } else {
            EXPECT_EQ(t->g_mMyDataTmp->iSeatID, 3) << "the own record is not the seats'";
            EXPECT_EQ(t->GetTotalPlayers(), 0) << "the seats are cleared";
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            const ShownBox box = root->boxes.back();
            EXPECT_EQ(box.sType, "Normal");
            EXPECT_EQ(box.iBtnMode, 0);
            // The reply carries "full" in every case, but the box shows it just for the failing
            // result. With result 0 and no table info the box comes up empty.
            EXPECT_EQ(box.sMeg, c.iResult == 0 ? "" : "full");
            // Its button leaves the reset table for the lobby, with the leave notice.
            Confirm(box, 0);
            EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_TABLE"));
            // This box is of type "Normal", so its button goes through the two-second wait, unlike
            // the "LeaveGame" boxes, where the shell returns at once.
            loop.advance(2100);
        }
        loop.runUntilIdle();
        EXPECT_NE(Work(), "GameUI");
        root->removeDynamicMember("EnterToLobbyUIProc");
    }
}

TEST_F(TableLeave, AGuildWarPlayerKnockedOutWithRoundsLeftIsOfferedTheWayOut) {
    struct Case {
        const char* sType;
        bool bMeOut;
        const char* sRound;
        bool bBox;
    };
    // The offer needs all three: a guild table, the player himself among those knocked out, and a
    // round before the last. The rounds are strings, and as text "3" sorts after "10", so a plain
    // string less-than would fail the first case.
    const Case cases[] = {{"txhguild", true, "3", true},
                          {"txhguild", true, "10", false},  // the last round
                          {"txhguild", false, "3", false},
                          {"txhrace", true, "3", false}};
    root->g_mLanguageObj["GameMsg28"] = "knocked out: leave?";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " " << c.bMeOut << " " << c.sRound);
        // Entered is used in place of Seated because the returns are not counted here, so there is
        // no wrapper to remove at the end.
        auto t = Entered();
        Apply(Info(Config(c.sType, 100, 200, 2000), Player(1, kMe),
                   rt::Json::array({Player(1, kMe), Player(2, 22), Player(3, 33), Player(4, 44)})));
        auto& p = *t->g_mTXHParam;
        p.sNowGuildRound = c.sRound;
        p.sGuildRoundMax = "10";
        // Seat 2 is show index 1 with the player at seat 1; seat 1 is show index 0.
        p.mRaceOutPlayerIndex = c.bMeOut ? std::vector<int32_t>{0, 1} : std::vector<int32_t>{1};
        const size_t boxes = root->boxes.size();
        t->RemoveKnockedOutPlayers();
        EXPECT_TRUE(p.mRaceOutPlayerIndex.empty());
        // Seat 2 is emptied in each case, which shows that the removal itself depends neither on
        // the table type nor on the round. Just the box does.
        EXPECT_EQ(t->g_mPlayerData[2]->iSeatID, -1);
        EXPECT_EQ(t->g_mMyDataTmp->iSeatID, c.bMeOut ? -1 : 1);
        ASSERT_EQ(root->boxes.size(), boxes + (c.bBox ? 1 : 0));
        if (c.bBox) {
            const ShownBox box = root->boxes.back();
            EXPECT_EQ(box.sType, "LeaveGame");
            EXPECT_EQ(box.sMeg, "knocked out: leave?");
            Confirm(box, 1);
            EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_TABLE"));
            EXPECT_NE(Work(), "GameUI") << "the shell returns at once";
        } else {
            root->app::Main::EnterToLobbyUIProc("GameUI", true);
        }
        loop.runUntilIdle();
    }
}

// The whole road: the table asks for its table info, seats the standing player with the
// automatic buy-in, turns the seats to him and goes back to the lobby on the gateway's leave
// notice, every seat drawn at its turned place with its picture address.
TEST_F(TableLeave, TheStandingPlayerIsSeatedTurnedToAndLeavesOnTheGatewaysNotice) {
    // Level 2 enters the automatic buy-in checked below: 2000 from the table's config plus 2 * 10
    // * 100 gives 4000. The sit asks for 20000, so the two amounts cannot be mistaken for each
    // other.
    root->bc_g_mLocalSetting->mExtendParam["iUsedBlindlevel"] = 2;
    const rt::Json others = rt::Json::array(
        {Player(2, 22), Player(6, 66), [] {
             rt::Json fb = Player(8, 88);
             fb["facebook_id"] = "100004";
             return fb;
         }()});
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [others](const rt::Json& req) {
        rt::Json config = Config("txhpoker", 100, 2000, 20000);
        config["gms_id"] = req.value("gms_id", 0LL);
        config["table_id"] = req.value("table_id", 0LL);
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                     {"table_info", Info(config, Standing(50000), others).dump()}}
                .dump()};
    });
    gateway.onPacket("GCT2GWY_ACTION", [](const rt::Json& env) {
        // Parsing without exceptions turns a malformed action into a value that is not an object,
        // which the next line rejects. Actions other than the sit, such as the automatic buy-in
        // notice, get no answer.
        const rt::Json inner = rt::Json::parse(env.value("action", ""), nullptr, false);
        if (!inner.is_object() || inner.value("proto", "") != "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL")
            return std::vector<std::string>{};
        // Seats the player wherever he asked to sit, with the chips he asked for. The 30000 is
        // what remains of his 50000 after a buy-in of 20000.
        return std::vector<std::string>{
            rt::Json{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                     {"result", Result(0)},
                     {"self", Player(inner.value("seat_id", -1), kMe, 30000,
                                     inner.value("money_buy_in", 0LL))
                                  .dump()}}
                .dump()};
    });
    EnterTable();
    auto t = Table();
    auto& gct = *root->bc_g_mGCTParam;
    // Drives the table by hand: wait for a buffered packet, set the main loop's last time 150 ms
    // back, then pulse one frame. It gives up after 300 rounds without failing the test, so the
    // caller has to assert the result.
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            loop.pumpUntil([&] { return !gct.sPacketBuffer.empty() || done(); }, 20);
            gct.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
        return done();
    };
    ASSERT_TRUE(step([&] { return t->g_mMyDataTmp->iSeatID != -1; }));
    const auto autoBuyIn = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL");
    ASSERT_EQ(autoBuyIn.size(), 1u);
    EXPECT_EQ(autoBuyIn[0]["buy_in"], 2000 + 2 * 10 * 100);
    const auto sit = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL");
    ASSERT_EQ(sit.size(), 1u);
    EXPECT_EQ(sit[0]["money_buy_in"], 20000) << "the table's default on \"txhpoker\"";
    // The table picks the seat, and six of the nine are free, so the expectations below are worked
    // out from this number and not from a fixed seat.
    const int32_t mine = sit[0]["seat_id"];
    EXPECT_TRUE(mine != 2 && mine != 6 && mine != 8);
    EXPECT_EQ(t->g_mMyDataTmp->iChip, 20000);
    EXPECT_FALSE(t->g_mTXHParam->bFirstSitProc);
    EXPECT_EQ(root->pages.back(), 1);

    // The last drawing of every seat: at its turned show index, with its picture address.
    std::map<int64_t, std::pair<int64_t, std::string>> drawn;
    for (const ViewCall& v : Calls("DNGameUI_mc.SetTablePlayer")) {
        auto avatar = std::dynamic_pointer_cast<TXHGAvatarData>(v.args.at(3).toObject());
        ASSERT_NE(avatar, nullptr);
        // A later drawing of the same player overwrites the earlier one, so what remains is his
        // final place after the seats have turned.
        if (v.args.at(0).toBool()) drawn[avatar->iHstID] = {v.args.at(1).toInt(), avatar->sFileName};
    }
    // Shared by the three players without a facebook_id. The player at seat 8 has one, and his
    // expected address is built from it.
    const std::string avt13 = "https://patch.test:18444/OrbImage/personal_images/th/avt_13.jpg";
    // The player's own seat becomes show index 0 and the others follow round the table. Were he at
    // seat 3, seat 2 would be at (2 - 3 + 9) % 9 = 8, seat 6 at 3 and seat 8 at 5. The added 9
    // keeps the remainder from going negative.
    const std::map<int64_t, std::pair<int64_t, std::string>> expected = {
        {kMe, {0, avt13}},
        {22, {(2 - mine + 9) % 9, avt13}},
        {66, {(6 - mine + 9) % 9, avt13}},
        {88, {(8 - mine + 9) % 9,
              "https://graph.pictures.test/100004/picture?width=200&height=200"}}};
    EXPECT_EQ(drawn, expected);
    // Empty seats turn as well, so all nine are checked and not just the four that were drawn.
    for (size_t s = 0; s < 9; ++s)
        EXPECT_EQ(t->g_mPlayerData[s]->iShowIndex, (static_cast<int32_t>(s) - mine + 9) % 9) << s;

    // The gateway's leave notice brings him back to the lobby two seconds later.
    gateway.send(LeaveNotice(0, 0).dump());
    // Waits for the line that shows the notice was received, since the two seconds cannot start
    // before that. The player is still at the table at this point.
    ASSERT_TRUE(step([&] { return HasLine("Pkt == ezRevProtocol : GWY2GCT_NTF_LEAVE_TABLE"); }));
    EXPECT_EQ(Work(), "GameUI");
    loop.advance(2100);
    loop.runUntilIdle();
    EXPECT_NE(Work(), "GameUI");
    EXPECT_EQ(root->GetInterface("GameUI"), nullptr) << "the module is unloaded";
    EXPECT_TRUE(Sent("GCT2GWY_NTF_LEAVE_TABLE").empty()) << "the gateway's own leave";
    EXPECT_EQ(ViewErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pokertest
