// The table's own pop-up panels through the real controller and the real panels: the game menu's
// leave, change and stand-up by the free-to-leave rule and the all-in lock, its items per table
// type, each settings switch applied and saved and the saved settings read again by the next
// table, the buy-in panel's reports, the card choice, the tournament notice made from its symbol
// and the guild-war board.
#include <gtest/gtest.h>

#include "tests/modules/poker/TableHudFixture.h"

namespace pokertest {
namespace {

// Tables come and go within a test while the gateway's record of packets, the boxes and the root
// object carry on. Tests here therefore take a count before the action and compare the growth
// afterwards, instead of expecting absolute numbers.
class TablePanels : public TableHudFixture {
protected:
    // The own seat's state in the hand.
    static void Hand(modules::poker::TXHGameUI& t, int32_t iSeat, const std::string& sStatus,
                     const std::string& sFinal, int32_t iState, int64_t iChip = 2000) {
        // The seat must already hold a player, as its entry is dereferenced unchecked. The last
        // field, iGameStatus, belongs to the whole table and not to the seat, so a later call for
        // another seat would overwrite it.
        auto& seat = *t.g_mPlayerData[static_cast<size_t>(iSeat)];
        seat.sStatus = sStatus;
        seat.sFinalBetAction = sFinal;
        seat.iChip = iChip;
        t.g_mTXHParam->iGameStatus = iState;
    }
    // Sends the upper left panel's report directly instead of pressing a button. The ASSERT ends
    // only this helper when it fails, so the calling test carries on with its next line.
    void OpenMenu() {
        Report("UpLeftUI_mc", 0, 0);
        ASSERT_TRUE(Shows("UpLeftFunUI_mc.GameFunUI_mc"));
    }
    std::vector<int> MenuItems() {
        std::vector<int> out;
        // The items come out in ascending order, so callers can compare with a sorted list. The
        // greyed Fun4Dis_mc has another name and is not counted here.
        for (int i = 0; i < 6; ++i)
            if (Shows("UpLeftFunUI_mc.GameFunUI_mc.Fun" + std::to_string(i) + "_btn")) out.push_back(i);
        return out;
    }
    // Waits a little for the gateway to have received more than `iBefore` packets of `proto`.
    size_t SentAfter(const std::string& proto, size_t iBefore) {
        // The result of the wait is dropped on purpose: when nothing is expected the full 300 runs
        // out and the difference is 0. The subtraction is unsigned, so iBefore must be a size read
        // earlier from the same record.
        loop.pumpUntil([&] { return Sent(proto).size() > iBefore; }, 300);
        return Sent(proto).size() - iBefore;
    }
    size_t ActionsAfter(const std::string& proto, size_t iBefore) {
        return Actions(proto, iBefore + 1).size() - iBefore;
    }
};

TEST_F(TablePanels, TheMenuLeavesChangesAndStandsUpByTheFreedomToLeaveAndTheAllInLock) {
    struct Case {
        const char* name;
        const char* sType;
        std::vector<int32_t> others;
        bool bSeated;
        const char* sStatus;
        const char* sFinal;
        int32_t iState;
        int32_t iItem;
        const char* sOutcome;  // "leave", "change", "stand" or the box's text
    };
    const std::vector<int32_t> two = {5, 7};
    // Rows differ from a neighbour in one thing. CALL in state 4 asks before item 0 leaves, but
    // the same seat with nobody else at the table leaves at once. ALLIN is held back in states 2,
    // 4 and 6, one per item, and is free again in state 7. At the tournament table even a seat
    // with no action, in state 8, still gets the question.
    const Case cases[] = {
        {"standing", "txhpoker", two, false, "", "", 4, 0, "leave"},
        {"folded", "txhpoker", two, true, "SIT_PLAYING", "FOLD", 4, 0, "leave"},
        {"folded", "txhpoker", two, true, "SIT_PLAYING", "FOLD", 4, 1, "change"},
        {"folded", "txhpoker", two, true, "SIT_PLAYING", "FOLD", 4, 2, "stand"},
        {"in the hand", "txhpoker", two, true, "SIT_PLAYING", "CALL", 4, 0, "leave the table?"},
        {"in the hand", "txhpoker", two, true, "SIT_PLAYING", "CALL", 4, 1, "change table?"},
        {"in the hand", "txhpoker", two, true, "SIT_PLAYING", "CALL", 4, 2, "stand up?"},
        {"all in", "txhpoker", two, true, "SIT_PLAYING", "ALLIN", 4, 0, "all in: wait"},
        {"all in", "txhpoker", two, true, "SIT_PLAYING", "ALLIN", 2, 1, "all in: wait"},
        {"all in", "txhpoker", two, true, "SIT_PLAYING", "ALLIN", 6, 2, "all in: wait"},
        {"all in at the showdown", "txhpoker", two, true, "SIT_PLAYING", "ALLIN", 7, 0, "leave"},
        {"watching", "txhpoker", two, true, "SIT_WATCHING", "NONE", 4, 2, "stand"},
        {"alone", "txhpoker", {}, true, "SIT_PLAYING", "CALL", 4, 0, "leave"},
        {"tournament between hands", "txhrace", two, true, "SIT_PLAYING", "NONE", 8, 0,
         "leave the table?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " item " << c.iItem);
        // Seat -1 leaves the own player standing. Seat 3 then has no player, so Hand may only run
        // for the seated rows.
        auto t = At(c.bSeated ? 3 : -1, c.others, c.sType);
        if (c.bSeated) {
            // An all-in player has put everything in, so the seat gets 0 chips and not the 2000 of
            // the other rows.
            const bool allIn = std::string(c.sFinal) == "ALLIN";
            Hand(*t, 3, c.sStatus, c.sFinal, c.iState, allIn ? 0 : 2000);
        }
        const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
        const size_t changes = Actions("GCT2TXH_REQ_CHANGE_TABLE_PL").size();
        const size_t stands = Actions("GCT2TXH_REQ_STAND_UP_PL").size();
        const size_t boxes = root->boxes.size();
        OpenMenu();
        Press("UpLeftFunUI_mc.GameFunUI_mc.Fun" + std::to_string(c.iItem) + "_btn");
        EXPECT_FALSE(Shows("UpLeftFunUI_mc.GameFunUI_mc")) << "the menu closes itself";
        const std::string outcome = c.sOutcome;
        // This check has to come first: it pumps the loop, which lets a change or stand-up request
        // arrive too. The two checks below read their counts without asking for a further one. For
        // the rows that do not leave, the whole waiting time is spent here.
        EXPECT_EQ(SentAfter("GCT2GWY_NTF_LEAVE_TABLE", leaves), outcome == "leave" ? 1u : 0u);
        EXPECT_EQ(Actions("GCT2TXH_REQ_CHANGE_TABLE_PL").size() - changes, outcome == "change" ? 1u : 0u);
        EXPECT_EQ(Actions("GCT2TXH_REQ_STAND_UP_PL").size() - stands, outcome == "stand" ? 1u : 0u);
        // Whatever is not one of the three outcome words is the text of a box. The empty list in
        // the other rows also proves that a permitted action asks nothing.
        const bool box = outcome != "leave" && outcome != "change" && outcome != "stand";
        EXPECT_EQ(BoxTexts(boxes), box ? std::vector<std::string>{outcome} : std::vector<std::string>{});
        Leave();
    }
}

TEST_F(TablePanels, TheMenuShowsItsItemsByTableTypeAndTheOwnSeat) {
    struct Case {
        const char* sType;
        bool bSeated;
        const char* sStatus;
        const char* sFinal;
        std::vector<int> items;
        bool bGreyBuyIn;  // the greyed buy-in item under item 4
    };
    // Tournament and guild tables offer only items 0 and 3, whatever the seat is doing. At the
    // other tables item 4 needs an own seat that is not in the hand: CALL hides it, FOLD and
    // watching show it, and standing hides it again. The greyed version stays on in the rows where
    // item 4 shows, since it lies underneath.
    const Case cases[] = {
        {"txhrace", true, "SIT_WATCHING", "NONE", {0, 3}, false},
        {"txhguild", true, "SIT_PLAYING", "FOLD", {0, 3}, false},
        {"txhpoker", false, "", "", {0, 1, 2, 3, 5}, true},
        {"txhpoker", true, "SIT_PLAYING", "CALL", {0, 1, 2, 3, 5}, true},
        {"txhallin", true, "SIT_WATCHING", "NONE", {0, 1, 2, 3, 4, 5}, true},
        {"txhpoker", true, "SIT_PLAYING", "FOLD", {0, 1, 2, 3, 4, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sType << " " << c.sStatus << " " << c.sFinal);
        auto t = At(c.bSeated ? 3 : -1, {5}, c.sType);
        if (c.bSeated) Hand(*t, 3, c.sStatus, c.sFinal, 4);
        OpenMenu();
        EXPECT_EQ(MenuItems(), c.items);
        EXPECT_EQ(Shows("UpLeftFunUI_mc.GameFunUI_mc.Fun4Dis_mc"), c.bGreyBuyIn);
        Leave();
    }
}

TEST_F(TablePanels, EachSettingsSwitchIsAppliedSavedAndReadAgainByTheNextTable) {
    auto& setting = *root->bc_g_mLocalSetting;
    // Everything starts switched on, so the first press of each switch must turn it off. The
    // values are set before the table is made because a table takes its settings from here when it
    // starts.
    setting.sBGMusic = setting.sSoundEff = setting.sVoice = "3";
    setting.mExtendParam["bShakeEff"] = true;
    setting.mExtendParam["bAutoBuyIn"] = true;
    auto t = At(3, {5});
    // With a real amount in place, the -1 expected at the end can only be the mark for switched
    // off.
    t->g_mTXHParam->iBringDefMoney = 1500;
    OpenMenu();
    Press("UpLeftFunUI_mc.GameFunUI_mc.Fun3_btn");
    ASSERT_TRUE(Shows("UpLeftFunUI_mc.SystemUI_mc"));
    auto& p = *t->g_mTXHParam;
    const size_t autoBuyIns = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size();
    // A voice sounding at seat 5, so that the voices' switch has a channel to turn down.
    Deliver({{{"proto", "TXH2GCT_NTF_SHOW_BET_PL"}, {"target_hst_id", 15}, {"action", "CALL"},
              {"money_bet", 100}, {"money_in_table", 1900}, {"bet_limit", 0}, {"total_pot", 200}}});
    // The volume each playing channel of a group was set to by the press, and the click's.
    auto turned = [&](const std::string& sPrefix) {
        // Only Transform records count, that is volume changes on a channel; rfind with position 0
        // is a plain test for the prefix. The result has one entry per record, so its size also
        // tells how many channels were touched.
        std::vector<double> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Transform && r.sound.rfind(sPrefix, 0) == 0)
                out.push_back(r.effective);
        return out;
    };
    // Returns the volume of the first button click, or -1 when none was played. That keeps a click
    // played silently, which gives 0, apart from a click that was left out.
    auto click = [&] {
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play && r.sound == "TXH_SE_Btn") return r.effective;
        return -1.0;
    };
    const double kOn = 0.6;  // level 3 on the mixer
    using Volumes = std::vector<double>;
    struct Case {
        int32_t iSwitch;
        std::function<bool()> applied;
        const char* sGroup;  // the channels the switch turns, or empty
        Volumes volumes;     // what each playing channel of the group was set to
        double fClick;       // the press's own click
    };
    // The rows run in order on one table and build on each other. The click is heard at 0.6 up to
    // and including the press that turns effects off, and at 0 from the next row on, so moving a
    // row changes its expected click. The last row presses switch 1 a second time and must bring
    // back level 3, not just any level above 0.
    const Case cases[] = {
        {0, [&] { return !p.bShakeEff && setting.mExtendParam["bShakeEff"] == false; }, "", {}, kOn},
        {1, [&] { return p.sBGMusic == "0" && setting.sBGMusic == "0"; }, "TXH_BGM_", {0}, kOn},
        // The click of this very press sounds, then every effect channel goes silent.
        {2, [&] { return p.sSoundEff == "0" && setting.sSoundEff == "0"; }, "TXH_SE_", {0, 0}, kOn},
        {3, [&] { return p.sVoice == "0" && setting.sVoice == "0"; }, "TXH_RS_", {0}, 0},
        {4, [&] { return !p.bAutoBuyIn && setting.mExtendParam["bAutoBuyIn"] == false; }, "", {}, 0},
        // Music off and on again: saved twice, and on at the end.
        {1, [&] { return p.sBGMusic == "3" && setting.sBGMusic == "3"; }, "TXH_BGM_", {kOn}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iSwitch);
        const int before = saves;
        // Without this the records of earlier presses would be counted again, and click() would
        // return the first row's volume every time.
        mixer.clearRecords();
        Press("UpLeftFunUI_mc.SystemUI_mc.Fun" + std::to_string(c.iSwitch) + "_mc");
        EXPECT_TRUE(c.applied());
        // Exactly one save per press: a switch that forgets to save and one that saves twice both
        // fail here.
        EXPECT_EQ(saves, before + 1);
        if (*c.sGroup) {
            const Volumes got = turned(c.sGroup);
            // The sizes must match before the loop, which indexes c.volumes by the length of got.
            ASSERT_EQ(got.size(), c.volumes.size()) << c.sGroup;
            for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.volumes[i], 1e-9) << i;
        }
        EXPECT_NEAR(click(), c.fClick, 1e-9);
    }
    // The automatic buy-in goes to the server as switched off.
    const auto sent = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL", autoBuyIns + 1);
    // The exact count shows that none of the other switches sent this notice, and it guards the
    // back() below.
    ASSERT_EQ(sent.size(), autoBuyIns + 1);
    EXPECT_EQ(sent.back()["buy_in"], -1);

    // The next table module starts from what was saved.
    Leave();
    auto next = At(3, {5}, "txhpoker", 100000, false);
    // These are the new table's own parameters. Music reads 3 because the last row turned it on
    // again, while the other four keep their off state.
    const auto& q = *next->g_mTXHParam;
    EXPECT_FALSE(q.bShakeEff);
    EXPECT_EQ(q.sBGMusic, "3");
    EXPECT_EQ(q.sSoundEff, "0");
    EXPECT_EQ(q.sVoice, "0");
    EXPECT_FALSE(q.bAutoBuyIn);
    Leave();
}

TEST_F(TablePanels, TheBuyInPanelsReportsSitBuyStandOrSendNothing) {
    struct Case {
        const char* name;
        int32_t iMySeat;
        std::vector<int32_t> others;
        bool bChangeMode;  // opened to change the amount (the menu's buy-in item)
        bool bAllIn;
        int32_t iButton;   // 0 cancel, 1 confirm
        const char* sSends;  // the inner request sent, or empty
        const char* sBox;
    };
    const std::vector<int32_t> two = {5, 7};
    const std::vector<int32_t> eight = {0, 1, 2, 4, 5, 6, 7, 8};
    const std::vector<int32_t> nine = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Eight others plus the own seat fill the table, yet a seated player can still buy; nine
    // others leave no seat for a standing one, who gets the box. In change mode a confirm stands
    // the player up first instead of buying, is refused while all in, and does nothing for someone
    // who has no seat to give up.
    const Case cases[] = {
        {"cancel seated", 3, two, false, false, 0, "GCT2TXH_REQ_STAND_UP_PL", ""},
        {"cancel standing", -1, two, false, false, 0, "", ""},
        {"cancel a change", 3, two, true, false, 0, "", ""},
        {"confirm standing", -1, two, false, false, 1, "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", ""},
        {"confirm seated", 3, eight, false, false, 1, "GCT2TXH_REQ_BUY_IN_PL", ""},
        {"confirm without a free seat", -1, nine, false, false, 1, "", "no free seat"},
        {"confirm a change", 3, two, true, false, 1, "GCT2TXH_REQ_STAND_UP_PL", ""},
        {"confirm a change all in", 3, two, true, true, 1, "", "all in: wait"},
        {"confirm a change standing", -1, two, true, false, 1, "", ""},
    };
    const char* kRequests[] = {"GCT2TXH_REQ_STAND_UP_PL", "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL",
                               "GCT2TXH_REQ_BUY_IN_PL"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = At(c.iMySeat, c.others);
        auto& p = *t->g_mTXHParam;
        // Seat 3 is fixed here, so a row with bAllIn must also have iMySeat 3.
        if (c.bAllIn) Hand(*t, 3, "SIT_PLAYING", "ALLIN", 4, 0);
        std::map<std::string, size_t> before;
        // The three requests are counted separately, so each row can also prove that the two it
        // does not expect stayed away.
        for (const char* r : kRequests) before[r] = Actions(r).size();
        const size_t autoBuyIns = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size();
        const size_t boxes = root->boxes.size();
        // This flag alone tells a change of amount from an ordinary buy-in, and it must be set
        // before the panel opens and its button is pressed.
        p.bIsAutoBuyStandSit = c.bChangeMode;
        t->SetBuyInUIStatus(true);
        ASSERT_TRUE(Shows("DownUI_mc.BuyInUI_mc"));
        // Opening the panel may have recorded pages of its own; only those caused by the button
        // are compared below.
        root->pages.clear();
        Press("DownUI_mc.BuyInUI_mc.Fun" + std::to_string(c.iButton) + "_btn");
        // A change of amount ends with the panel, unless its stand-up went out: the reply
        // buys in again with the amount kept.
        EXPECT_EQ(p.bIsAutoBuyStandSit, std::string(c.name) == "confirm a change");
        for (const char* r : kRequests) {
            // Only the expected request is read with a target of one more than before; the others
            // are taken as they stand, so no time is spent on packets that should not come.
            const size_t n = std::string(r) == c.sSends ? Actions(r, before[r] + 1).size()
                                                        : Actions(r).size();
            EXPECT_EQ(n - before[r], std::string(r) == c.sSends ? 1u : 0u) << r;
        }
        // The text BUY_IN occurs in both buying requests and not in the stand-up. Each purchase
        // must bring exactly one automatic buy-in notice with it, and a cancel or stand-up none.
        const bool buys = std::string(c.sSends).find("BUY_IN") != std::string::npos;
        EXPECT_EQ(Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL", buys ? autoBuyIns + 1 : 0).size() - autoBuyIns,
                  buys ? 1u : 0u);
        if (buys) {
            const auto sent = Actions(c.sSends);
            EXPECT_EQ(sent.back()["money_buy_in"], 200) << "the minimum at level 0";
        }
        if (c.iButton == 1) {
            // The small overlay shows, and goes again when nothing was sent.
            const bool sends = *c.sSends != 0;
            // Page 4 is the overlay and page 1 follows when it is taken away. After a request went
            // out it stays, so the list is just 4; in the refused rows, such as the one without a
            // free seat, it is 4 and then 1.
            const std::vector<int32_t> pages = sends ? std::vector<int32_t>{4} : std::vector<int32_t>{4, 1};
            EXPECT_EQ(root->pages, pages);
            EXPECT_FALSE(Shows("DownUI_mc.BuyInUI_mc"));
        }
        // The minimum of 200 is kept here because the purchase itself has not been sent yet: it
        // has to wait for the reply to the stand-up.
        if (std::string(c.name) == "confirm a change") {
            EXPECT_EQ(p.iIsAutoBuyInValue, 200);
        }
        EXPECT_EQ(BoxTexts(boxes), *c.sBox ? std::vector<std::string>{c.sBox}
                                           : std::vector<std::string>{});
        if (std::string(c.name) == "confirm a change standing") {
            // The next confirm sits the player as any other.
            t->SetBuyInUIStatus(true);
            // The change flag is deliberately not set again. Had the first confirm left it on,
            // this one would send nothing either, and the player could not sit down.
            Press("DownUI_mc.BuyInUI_mc.Fun1_btn");
            const char* sit = "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL";
            EXPECT_EQ(Actions(sit, before[sit] + 1).size(), before[sit] + 1);
        }
        Leave();
    }
}

TEST_F(TablePanels, TheCardChoiceClicksSendsItsPicksAndClosesTheMenu) {
    struct Case {
        int32_t iPicks;
        std::vector<std::string> sounds;
        bool bSends;
    };
    // One card is enough for a message; only an empty choice sends nothing. Each pick has its own
    // sound, by its order: Action14 for the first and Action15 for the second.
    const Case cases[] = {{2, {"Action14", "Action15"}, true}, {1, {"Action14"}, true}, {0, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iPicks);
        auto t = At(3, {5});
        OpenMenu();
        const size_t sent = Actions("GCT2TXH_NTF_MY_POCKET_CARDS_PL").size();
        // The menu is opened beforehand so that the next check shows the card panel closing it,
        // and not merely that it was never open.
        t->SetSelectCardUIStatus(true, {{"mCards", {"AS", "KS", "2D", "3C"}}});
        EXPECT_FALSE(Shows("UpLeftFunUI_mc.GameFunUI_mc"));
        ASSERT_TRUE(Shows("DownUI_mc.SelectCardUI_mc"));
        mixer.clearRecords();
        for (int k = 0; k < c.iPicks; ++k) Press("DownUI_mc.SelectCardUI_mc.Card" + std::to_string(k) + "_mc");
        // No confirm button is pressed. The picks go out once the panel's time is over, and 6100
        // ms is enough for that.
        loop.advance(6100);
        EXPECT_EQ(Sounds(), c.sounds);
        // Sent by the hand's request when it is there, else its name is asked for.
        const std::string asked = "Proc == Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL : No Handler";
        if (t->hasMethod("Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL")) {
            const auto picks = Actions("GCT2TXH_NTF_MY_POCKET_CARDS_PL", c.bSends ? sent + 1 : 0);
            ASSERT_EQ(picks.size(), sent + (c.bSends ? 1 : 0));
            if (c.bSends) {
                // The number of cards sent must equal the number picked, not the four offered.
                // Reading back() relies on the size check above.
                EXPECT_EQ(picks.back()["pocket_cards"].size(), static_cast<size_t>(c.iPicks));
            }
        } else {
            EXPECT_EQ(HasLine(asked), c.bSends);
        }
        Leave();
    }
}

TEST_F(TablePanels, EveryTournamentNoticeCountsDownAndClosesItselfAndJoinWaitsForTheHand) {
    auto t = At(3, {5});
    const rt::Json notice = {{"iTime", 3}, {"iTableID", 88}, {"sMsg", "the cup starts"}};
    // The second round matters most: it shows that the countdown and the closing start afresh
    // after the notice has already closed itself once.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        mixer.clearRecords();
        t->SetRaceNoticeUIStatus(true, notice);
        auto ui = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(t->g_mRaceNoticeUI_mc);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(std::string(ui->className()), "TXHGRaceNoticeUI") << "made from its symbol";
        EXPECT_EQ(ui->parent(), t->ViewAt("UPFunUI_mc.RaceNoticeLayer_mc").get());
        EXPECT_EQ(Sounds(), std::vector<std::string>{"Race4"});
        auto time = ui->childAs<rt::TextField>("Time_txt");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->text(), "3");
        loop.advance(1000);
        EXPECT_EQ(time->text(), "2") << "each showing counts down";
        loop.advance(2000);
        EXPECT_EQ(time->text(), "0");
        // The text reaches 0 after 3000 ms in all; the extra time lets the closing finish, which
        // is read from the alpha value.
        loop.advance(1500);
        EXPECT_EQ(ui->alpha(), 0) << "closed by itself at the end";
    }
    // Joining while playing a hand against another player waits for the next hand's start.
    const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
    const size_t boxes = root->boxes.size();
    t->SetRaceNoticeUIStatus(true, notice);
    // 400 ms is well within the three seconds of the countdown, so the button is pressed while the
    // notice is still up.
    loop.advance(400);
    Press("UPFunUI_mc.RaceNoticeLayer_mc.RaceNoticeUI_mc.Fun0_btn");
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{"finish the hand first"});
    EXPECT_EQ(SentAfter("GCT2GWY_NTF_LEAVE_TABLE", leaves), 0u);
    // Closing takes it out of its layer.
    t->SetRaceNoticeUIStatus(false);
    EXPECT_EQ(t->g_mRaceNoticeUI_mc->parent(), nullptr);
    Leave();
}

TEST_F(TablePanels, TheBeginnersPanelsGoButtonLeavesForTheZonesOwnChoiceOfTable) {
    // Button 0 leaves and sets the zone's flag. Button 1 gives the same click sound but must do
    // neither.
    for (int32_t button : {1, 0}) {
        SCOPED_TRACE(button);
        // The zone's data outlives the table, so it is emptied for each round. A missing key then
        // reads as false through value().
        root->g_mZoneParam->mZoneInfo = rt::Json::object();
        auto t = At(3, {5});
        const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
        t->SetNewHandGoingUIStatus(true);
        Report("DownUI_mc.NewHandGoing_mc", 0, button);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"Btn"});
        EXPECT_EQ(SentAfter("GCT2GWY_NTF_LEAVE_TABLE", leaves), button == 0 ? 1u : 0u);
        EXPECT_EQ(root->g_mZoneParam->mZoneInfo.value("bAutoRaceintoPoker", false), button == 0);
        Leave();
    }
}

TEST_F(TablePanels, TheGuildWarBoardHidesTheTableAndLeavesByItsReports) {
    const char* kLayers[] = {"UpUI_mc",   "UpLeftUI_mc", "UpRightUI_mc",   "DownUI_mc",
                             "DNGameUI_mc", "UpLeftFunUI_mc", "BGTableUI_mc", "UPFunUI_mc"};
    struct Case {
        const char* name;
        int64_t iPressAfterMs;  // play again pressed then; -1 the countdown runs out
        bool bMatchAgain;
    };
    for (const Case& c : {Case{"countdown", -1, false}, Case{"play again", 500, true}}) {
        SCOPED_TRACE(c.name);
        auto t = At(1, {2}, "txhguild");
        const size_t leaves = Sent("GCT2GWY_NTF_LEAVE_TABLE").size();
        // iTime is the length of the countdown in seconds, after which the board leaves the table
        // without any press.
        t->SetGuildScoreUIStatus(true, {{"mPlayerInfo", rt::Json::array()}, {"iTime", 3},
                                        {"bReconnectTable", false}});
        for (const char* layer : kLayers) EXPECT_FALSE(Shows(layer)) << layer;
        EXPECT_TRUE(Shows("GuildScoreUI_mc"));
        if (c.iPressAfterMs >= 0) {
            loop.advance(c.iPressAfterMs);
            Press("GuildScoreUI_mc.Fun1_btn");
        } else {
            // 2900 ms is just short of the three seconds, so nothing may have been sent. The next
            // 1300 ms carry the clock to 4200 ms, past the end.
            loop.advance(2900);
            EXPECT_EQ(Sent("GCT2GWY_NTF_LEAVE_TABLE").size(), leaves) << "not before the end";
            loop.advance(1300);
        }
        EXPECT_EQ(SentAfter("GCT2GWY_NTF_LEAVE_TABLE", leaves), 1u);
        EXPECT_EQ(root->g_mGameParam->bMatchTableAgain, c.bMatchAgain);
        if (c.bMatchAgain) {
            EXPECT_NE(Work(), "GameUI") << "matching again returns at once";
        } else {
            // Closing the board leaves the table hidden.
            t->SetGuildScoreUIStatus(false);
            // Bringing the layers back here would show the old table again for a moment, although
            // the leave has already been sent.
            EXPECT_FALSE(Shows("DNGameUI_mc"));
        }
        // The flag sits on the root object and would otherwise still be set when the table is left
        // and in whatever follows.
        root->g_mGameParam->bMatchTableAgain = false;
        Leave();
    }
}

}  // namespace
}  // namespace pokertest
