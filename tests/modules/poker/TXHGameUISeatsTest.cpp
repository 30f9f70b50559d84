// Buying in, sitting down and standing up on the real shell: the first sit's amount, the
// automatic buy-in's refill amount, the sit and buy-in replies by result, the held sit-down
// notices, the buy-in notice during a result, and the stand-up reply that finishes a buy-in change.
#include <gtest/gtest.h>

#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

// Checks how a table turns the server's sit, buy-in and stand-up packets into seat records,
// drawing calls, message boxes and follow-up requests. A test enters a table, applies a table info
// with the player standing or seated, delivers a reply or notice, and compares the records with
// the view calls and the requests sent. The shell, its settings and the list of sent actions are
// shared by the cases of a test, so new requests are measured against a count taken beforehand and
// each case ends by leaving the table.
class TableSeats : public SeatFixture {
protected:
    void Leave() {
        root->EnterToLobbyUIProc("GameUI", true);
        // Finishes the return to the lobby before the next case enters a table.
        loop.runUntilIdle();
    }
    // A table info where the player stands, the other players seated as given.
    void StandingAt(const std::string& sType, int64_t iBigBlind, int64_t iMin, int64_t iMax,
                    int64_t iCoin, const rt::Json& players = rt::Json::array()) {
        // Standing takes the place of a seated player as the player's own record, so he holds
        // coins but no seat.
        Apply(Info(Config(sType, iBigBlind, iMin, iMax), Standing(iCoin), players));
    }
};

TEST_F(TableSeats, TheFirstSitBringsTheDefaultTheMinimumOrFifty) {
    struct Case {
        const char* sType;
        int64_t iBigBlind, iMin, iMax, iCoin;
        int64_t iBring;
    };
    // Each row isolates one rule. With a maximum of 2000 the half is 1000: 900 coins fall back to
    // the minimum of 200, while 1000 coins just reach it. The amount asked for can exceed the
    // coins, as 40 coins ask for 50 in the fourth row.
    const Case cases[] = {
        {"txhpoker", 100, 200, 2000, 5000, 2000},  // the maximum on "txhpoker"
        {"txhallin", 100, 200, 2000, 900, 200},    // the half (1000) is more than the coins
        {"txhallin", 100, 200, 2000, 1000, 1000},  // exactly the half
        {"txhpoker", 10, 100, 1000, 40, 50},       // below 50 coins at big blind 10
        {"txhpoker", 20, 100, 1000, 40, 100},      // ... at any other blind the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " coins " << c.iCoin);
        auto t = Entered();
        // The sent actions of earlier cases are still listed, so both counts are taken before the
        // table info triggers new ones.
        const size_t before = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").size();
        const size_t autos = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size();
        // Applying the info is enough to send the sit request, with no further call. Seat 3 is
        // occupied so that the choice of a free seat can be checked.
        StandingAt(c.sType, c.iBigBlind, c.iMin, c.iMax, c.iCoin, rt::Json::array({Player(3, 33)}));
        const auto sits = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", before + 1);
        ASSERT_EQ(sits.size(), before + 1);
        EXPECT_EQ(sits.back()["money_buy_in"], c.iBring);
        EXPECT_NE(sits.back()["seat_id"], 3) << "a free seat";
        EXPECT_EQ(Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size(), autos + 1) << "sent first";
        // No reply is delivered in this test, so the first sit must still count as pending.
        EXPECT_TRUE(t->g_mTXHParam->bFirstSitProc) << "until the sit reply";
        Leave();
    }
}

TEST_F(TableSeats, TheAutomaticBuyInAsksForTheSavedLevelAtMostTheMaximum) {
    struct Case {
        rt::Json level;  // null: no level saved
        bool bOn;
        int64_t iBuyIn;
    };
    // With a minimum of 200 the amounts follow 200 * (level + 1): level 3 gives 800 and level 7
    // gives 1600. Level 100 would give 20200 and is held at the maximum of 2000. A missing or
    // negative level ends at the minimum, and a switched-off buy-in sends -1.
    const Case cases[] = {{3, true, 800},     {0, true, 200},     {rt::Json(), true, 200},
                          {100, true, 2000},  {7, true, 1600},    {3, false, -1},
                          {-4, true, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.dump() + (c.bOn ? " on" : " off"));
        // These settings belong to the shell and carry over from case to case, so the saved level
        // is erased first and only set again when the case has one.
        auto& ext = root->bc_g_mLocalSetting->mExtendParam;
        ext.erase("iUsedBlindlevel");
        if (!c.level.is_null()) ext["iUsedBlindlevel"] = c.level;
        ext["bAutoBuyIn"] = c.bOn;
        Entered();
        const size_t before = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size();
        // The coins are far above the maximum, so they cannot be what limits the amount.
        StandingAt("txhpoker", 20, 200, 2000, 100000);
        const auto autos = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL", before + 1);
        ASSERT_EQ(autos.size(), before + 1);
        // The notice goes out when the automatic buy-in is off as well, with -1 as its amount.
        EXPECT_EQ(autos.back()["buy_in"], c.iBuyIn);
        Leave();
    }
}

TEST_F(TableSeats, TheSitReplySeatsThePlayerOrShowsWhyAndEndsTheFirstSit) {
    struct Case {
        int64_t iResult;
        bool bSeated;
        const char* sBoxType;  // empty: no box
        int32_t iBtnMode;
        const char* sBoxText;
    };
    // A result of -107 adds the question about the store to the server's text and offers a choice,
    // while another failure shows the text alone. The -1 in the first row is never compared, as no
    // box opens.
    const Case cases[] = {{0, true, "", -1, ""},
                          {-107, false, "Normal", 1, "no coins to the store?"},
                          {-3, false, "Normal", 0, "no coins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iResult);
        auto t = Entered();
        StandingAt("txhpoker", 100, 200, 2000, 5000, rt::Json::array({Player(1, 11)}));
        const auto sit = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", 1);
        ASSERT_FALSE(sit.empty());
        // The table picks the seat itself, so the reply has to name the one from the request.
        const int32_t seat = sit.back()["seat_id"];
        const size_t boxes = root->boxes.size();
        // The calls and sounds of entering are dropped, so what is found below comes from the
        // reply.
        ViewCalls().clear();
        mixer.clearRecords();
        // The player's own record travels as JSON text. It is present in the failed replies too,
        // where it must not seat him.
        Deliver({{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                  {"result", Result(c.iResult, "no coins")},
                  {"self", Player(seat, kMe, 3000, 2000).dump()}}});
        EXPECT_EQ(t->g_mMyDataTmp->iSeatID, c.bSeated ? seat : -1);
        // The first sit ends with the reply whatever its result, so a refusal does not leave it
        // pending.
        EXPECT_FALSE(t->g_mTXHParam->bFirstSitProc);
        EXPECT_EQ(root->pages.back(), 1) << "the loading page is closed";
        if (c.bSeated) {
            // The player's own seat is drawn at show index 0, whichever seat number he got.
            EXPECT_EQ(t->g_mPlayerData[static_cast<size_t>(seat)]->iShowIndex, 0);
            EXPECT_EQ(root->boxes.size(), boxes);
            bool sitSound = false;
            for (const auto& r : mixer.records()) sitSound |= r.sound == "TXH_SE_Sit";
            EXPECT_TRUE(sitSound);
            const auto effect = Calls("DNGameUI_mc.SetMySitEffect");
            ASSERT_FALSE(effect.empty());
            EXPECT_TRUE(effect.back().args.at(0).toBool());
        } else {
            // A refusal opens exactly one box on top of those already shown.
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            EXPECT_EQ(root->boxes.back().sType, c.sBoxType);
            EXPECT_EQ(root->boxes.back().iBtnMode, c.iBtnMode);
            EXPECT_EQ(root->boxes.back().sMeg, c.sBoxText);
            // Nothing of the attempted sit stays: every seat is drawn again.
            EXPECT_FALSE(Calls("DNGameUI_mc.ClearAllTablePlayer").empty());
        }
        if (c.iResult == -107) {
            // Confirming the store prompt leaves for the store.
            ASSERT_TRUE(root->boxes.back().mFun);
            // Calls the box's confirm handler directly, as pressing its button would.
            root->boxes.back().mFun({});
            EXPECT_TRUE(root->g_mGameParam->bBackToLobbyStore);
            EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_TABLE"));
            // The change of page is not immediate after the leave packet, so time has to pass
            // before the page is checked.
            loop.advance(2100);
            loop.runUntilIdle();
            EXPECT_NE(Work(), "GameUI");
            // The flag lives in the shell and would otherwise carry over into the next case. Leave
            // is not called here because the prompt has already led away from the table.
            root->g_mGameParam->bBackToLobbyStore = false;
        } else {
            Leave();
        }
    }
}

TEST_F(TableSeats, ABuyInReplyTakesTheChipsOrOpensTheBeginnersPanelOrTheStore) {
    struct Case {
        int64_t iResult;
        int32_t iLevel;
        int64_t iBigBlind;
        const char* sExpect;  // "chips", "beginners", "store", "box"
    };
    // The beginners' panel needs both a low level and a low blind: level 3 at blind 20 gets it,
    // while level 4 at 20 and level 3 at 40 go to the store. A failure other than -107 shows its
    // text alone, even at level 3 and blind 20.
    const Case cases[] = {{0, 5, 20, "chips"},
                          {-107, 3, 20, "beginners"},
                          {-107, 4, 20, "store"},
                          {-107, 3, 40, "store"},
                          {-9, 3, 20, "box"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iResult << " level " << c.iLevel);
        // Set on the shell's player before entering, since the result -107 is judged by it.
        root->g_mPlayerParam->iPlayerLevelID = c.iLevel;
        auto t = Entered();
        // The player is already seated with 100 chips, so each reply changes an existing seat
        // record.
        Apply(Info(Config("txhpoker", c.iBigBlind, 200, 2000), Player(4, kMe, 9000, 100),
                   rt::Json::array({Player(4, kMe, 9000, 100)})));
        const size_t boxes = root->boxes.size();
        ViewCalls().clear();
        // The record with 2100 chips comes with the failed replies too. The chips must stay at 100
        // there, so the result decides whether it is used.
        Deliver({{{"proto", "TXH2GCT_RSP_BUY_IN_PL"},
                  {"result", Result(c.iResult, "short")},
                  {"self", Player(4, kMe, 7000, 2100).dump()}}});
        const std::string expect = c.sExpect;
        EXPECT_EQ(t->g_mPlayerData[4]->iChip, expect == "chips" ? 2100 : 100);
        if (expect == "chips") {
            EXPECT_EQ(t->g_mPlayerData[4]->iCoin, 7000);
            const auto chip = Calls("DNGameUI_mc.UpdateMyChip");
            ASSERT_FALSE(chip.empty());
            EXPECT_EQ(chip.back().args.at(0).toInt(), 2100);
            ASSERT_FALSE(Calls("DNGameUI_mc.SetAvatarMask").empty());
            EXPECT_FALSE(Calls("DNGameUI_mc.SetAvatarMask").back().args.at(0).toBool());
        }
        const auto beginners = Calls("NewHandGoing_mc.SetUIStatus");
        // The panel's status may also be set to false, so only a call with true counts as opening
        // it.
        EXPECT_EQ(std::any_of(beginners.begin(), beginners.end(),
                              [](const ViewCall& v) { return v.args.at(0).toBool(); }),
                  expect == "beginners");
        if (expect == "store" || expect == "box") {
            ASSERT_EQ(root->boxes.size(), boxes + 1);
            // The store prompt is the server's text with the question added, and it has the
            // two-way button mode 1.
            EXPECT_EQ(root->boxes.back().sMeg, expect == "store" ? "short to the store?" : "short");
            EXPECT_EQ(root->boxes.back().iBtnMode, expect == "store" ? 1 : 0);
        } else {
            EXPECT_EQ(root->boxes.size(), boxes);
        }
        root->lines.clear();
        Leave();
    }
}

TEST_F(TableSeats, ASitDownNoticeForATakenSeatIsHeldThenReplayedOrDropped) {
    auto t = Entered();
    StandingAt("txhpoker", 100, 200, 2000, 0, rt::Json::array({Player(2, 22)}));
    // Builds the notice as the server sends it, with the player as JSON text inside the packet.
    auto sitDown = [](const rt::Json& player) {
        return rt::Json{{"proto", "TXH2GCT_NTF_PLAYER_SIT_DOWN_PL"}, {"player", player.dump()}};
    };
    // Seat 2 is taken: both notices are held, in arrival order.
    Deliver({sitDown(Player(2, 31)), sitDown(Player(2, 32))});
    EXPECT_EQ(t->g_mTXHParam->mCachePlayerPktList.size(), 2u);
    // A notice for a taken seat must not overwrite the player who still sits there.
    EXPECT_EQ(t->g_mPlayerData[2]->iHstID, 22);
    // Player 32 stands up before the next hand: his held notice goes, he is never drawn.
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_STAND_UP_PL"}, {"hst_id", 32}}});
    EXPECT_EQ(t->g_mTXHParam->mCachePlayerPktList.size(), 1u);
    // Player 22 leaves; the next hand reset replays the notice of 31, who now gets the seat.
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_LEAVE_PL"}, {"hst_id", 22}, {"seat_id", 2}}});
    EXPECT_EQ(t->g_mPlayerData[2]->iSeatID, -1);
    // Only the departed player's picture is dropped, and the call names him by id.
    const auto dropped = Calls("DNGameUI_mc.ClearPicLoaderCache");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].args.at(0).toInt(), 22);
    // Cleared so that the seats checked below are the ones drawn from the reset onwards.
    ViewCalls().clear();
    // Replays the held notices against the seats as they are now. Seat 2 is free, so player 31 is
    // seated and the list ends empty.
    t->ResetHandData();
    EXPECT_EQ(t->g_mPlayerData[2]->iHstID, 31);
    EXPECT_TRUE(t->g_mTXHParam->mCachePlayerPktList.empty());
    for (const ViewCall& v : Calls("DNGameUI_mc.SetTablePlayer"))
        EXPECT_NE(v.args.at(3).toObject()->getProperty("iHstID").toInt(), 32);
    // A notice whose seat is still taken at the reset is dropped then.
    Deliver({sitDown(Player(2, 41))});
    EXPECT_EQ(t->g_mTXHParam->mCachePlayerPktList.size(), 1u);
    t->ResetHandData();
    EXPECT_TRUE(t->g_mTXHParam->mCachePlayerPktList.empty());
    EXPECT_EQ(t->g_mPlayerData[2]->iHstID, 31);
    EXPECT_EQ(t->GetTablePlayerIndex(41), -1);
    // A notice of seat -1 or of a seat the table lacks seats nobody and is not held.
    Deliver({sitDown(Player(-1, 51)), sitDown(Player(9, 52))});
    EXPECT_TRUE(t->g_mTXHParam->mCachePlayerPktList.empty());
    // Player 31 is the only one left: none of the refused, dropped or misdirected notices added a
    // seat.
    EXPECT_EQ(t->GetTotalPlayers(), 1);
}

TEST_F(TableSeats, ABuyInNoticeUpdatesTheSeatAndDuringAResultNotTheScreen) {
    auto t = Entered();
    StandingAt("txhpoker", 100, 200, 2000, 0, rt::Json::array({Player(6, 66, 100, 50)}));
    // The notice carries no player id, so the seat number alone says whose chips change.
    auto notice = [](int32_t iSeat, int64_t iChip) {
        return rt::Json{{"proto", "TXH2GCT_NTF_PLAYER_BUY_IN_PL"},
                        {"player", rt::Json{{"seat_id", iSeat},
                                            {"money_in_pocket", 80},
                                            {"money_in_table", iChip},
                                            {"status", "SIT_PLAY"}}
                                       .dump()}};
    };
    // Status 7 is the result and 3 a time outside it. The record must change in both, but only
    // status 3 may redraw the chips.
    for (int32_t status : {3, 7}) {
        SCOPED_TRACE(status);
        t->g_mTXHParam->iGameStatus = status;
        ViewCalls().clear();
        // The amount differs for each status, 503 and then 507, so the second check cannot pass on
        // the value left by the first.
        Deliver({notice(6, 500 + status)});
        EXPECT_EQ(t->g_mPlayerData[6]->iChip, 500 + status);
        EXPECT_EQ(t->g_mPlayerData[6]->sStatus, "SIT_PLAY");
        EXPECT_EQ(Calls("DNGameUI_mc.UpdateTablePlayerChip").size(), status == 7 ? 0u : 1u);
    }
    // An empty seat and a seat the table lacks change nothing.
    Deliver({notice(1, 999), notice(11, 999)});
    EXPECT_EQ(t->g_mPlayerData[1]->iChip, 0);
    EXPECT_EQ(t->g_mPlayerData[1]->iSeatID, -1);
}

TEST_F(TableSeats, AStandUpNoticeEmptiesTheSeatFoundByPlayerOrNoneForABadSeat) {
    struct Case {
        const char* sType;
        rt::Json seat;      // the notice's "seat_id"; null: absent
        bool bKnockedOut;   // the player's show index is marked knocked out
        bool bEmptied;
    };
    // Without a seat the player is found by his id. A seat number out of range is not replaced by
    // that search and empties nothing. At a "txhrace" table a knocked-out player keeps his seat
    // record, while one who is not marked is removed as elsewhere.
    const Case cases[] = {{"txhpoker", 6, false, true},
                          {"txhpoker", rt::Json(), false, true},
                          {"txhpoker", 12, false, false},
                          {"txhpoker", -7, false, false},
                          {"txhrace", 6, true, false},
                          {"txhrace", 6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " " << c.seat.dump() << " " << c.bKnockedOut);
        auto t = Entered();
        StandingAt(c.sType, 100, 200, 2000, 0, rt::Json::array({Player(6, 66)}));
        // The list holds show indexes and not seat numbers. With the player standing, seat 6 is
        // shown at index 6, so both numbers agree here.
        if (c.bKnockedOut) t->g_mTXHParam->mRaceOutPlayerIndex = {6};
        rt::Json notice = {{"proto", "TXH2GCT_NTF_PLAYER_STAND_UP_PL"}, {"hst_id", 66}};
        // The key is left out altogether for the absent case, as a null value would be a different
        // packet.
        if (!c.seat.is_null()) notice["seat_id"] = c.seat;
        ViewCalls().clear();
        Deliver({notice});
        EXPECT_EQ(t->g_mPlayerData[6]->iSeatID, c.bEmptied ? -1 : 6);
        // Neither the record nor the drawing of a seat is touched when the notice names no seat.
        EXPECT_EQ(Calls("DNGameUI_mc.SetTablePlayer").empty(), !c.bEmptied);
        EXPECT_EQ(t->GetTablePlayerIndex(66), c.bEmptied ? -1 : 6);
        Leave();
    }
}

TEST_F(TableSeats, TheStandUpReplyFinishesABuyInChange) {
    struct Case {
        int64_t iResult;
        bool bNoticeFirst;      // a stand-up notice emptied the seat before the reply
        const char* sRequest;   // what the buy-in change then sends
    };
    // A change of buy-in stands the player up and sits him down again with the new amount. If
    // standing up is refused he still has his seat, so the same amount goes out as a plain buy-in.
    const Case cases[] = {{0, false, "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL"},
                          {0, true, "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL"},
                          {-2, false, "GCT2TXH_REQ_BUY_IN_PL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iResult << " " << c.bNoticeFirst);
        auto t = Entered();
        Apply(Info(Config("txhpoker", 100, 200, 2000), Player(5, kMe, 9000, 300),
                   rt::Json::array({Player(5, kMe, 9000, 300)})));
        auto& p = *t->g_mTXHParam;
        // Puts the table into the middle of a buy-in change, with the player still seated and 1800
        // chosen, as if the stand-up request were already on its way.
        p.bIsAutoBuyStandSit = true;
        p.iIsAutoBuyInValue = 1800;
        // Counted by the request this case expects, since the actions of earlier cases are still
        // listed.
        const size_t sits = Actions(c.sRequest).size();
        const size_t autos = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size();
        // The notice empties the player's own seat first. The reply must then still finish the
        // change, though it finds no seat to clear.
        if (c.bNoticeFirst) Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_STAND_UP_PL"}, {"hst_id", kMe}}});
        Deliver({{{"proto", "TXH2GCT_RSP_STAND_UP_PL"},
                  {"result", Result(c.iResult, "busy")},
                  {"money_in_pocket", 9300}}});
        // Cleared for either result, so a later stand-up does not trigger another buy-in.
        EXPECT_FALSE(p.bIsAutoBuyStandSit);
        EXPECT_EQ(t->g_mMyDataTmp->iSeatID, c.iResult == 0 ? -1 : 5);
        if (c.iResult == 0) {
            // The new balance is the reply's "money_in_pocket": the 9000 coins and the 300 chips
            // brought back from the table.
            EXPECT_EQ(t->g_mMyDataTmp->iCoin, 9300);
            EXPECT_EQ(t->g_mMyDataTmp->iChip, 0);
            EXPECT_EQ(t->g_mPlayerData[5]->iSeatID, -1);
        } else {
            EXPECT_EQ(root->boxes.back().sMeg, "busy");
        }
        const auto sent = Actions(c.sRequest, sits + 1);
        ASSERT_EQ(sent.size(), sits + 1);
        // The chosen amount survives the stand-up and its reply, including the refused one.
        EXPECT_EQ(sent.back()["money_buy_in"], 1800);
        EXPECT_EQ(Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL", autos + 1).size(), autos + 1);
        EXPECT_EQ(root->pages.back(), 4) << "the small overlay";
        Leave();
    }
}

}  // namespace
}  // namespace pokertest
