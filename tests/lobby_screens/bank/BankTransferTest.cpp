// The bank's commands and transfers against the test bank peer: which commands show, double
// presses, the count-down on the manual clock, the result window's continue and back, the error
// path of each reply, offers in and out of the bank, and an offer during the player's own
// transfer (whose completion stays the player's, and whose wait answers no offer).
#include "BankFixture.h"

namespace banktest {
namespace {

using testkit::TestBankPeer;

// Adds a peer with two receivers and a transfer limit of 200000. Bo comes first, so he is row 0 of
// the name list that the tests click.
class BankTransfer : public BankFixture {
protected:
    void SetUp() override {
        BankFixture::SetUp();
        peer.SetReceivers({{2001, "Bo", 1}, {2002, "Cy", 2}});
        peer.SetLimit(200000);
    }
    // From the command page to the waiting window of a friend transfer of 5000 to Bo.
    void SendToBo() {
        // Must start on the command page. The name list and the amount page wait for a reply from
        // the peer, hence RunUntil; the confirm and waiting windows open within the click and are
        // checked at once. A failed ASSERT here leaves only this helper, so the calling test runs
        // on and fails at its own next check.
        Click("Command_mc.CommandFun0_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
        Click("NameList_mc.LisBar_mc.0.namelist_btn");
        Click("NameList_mc.NameListFun0_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
        for (int n : {5, 0, 0, 0}) Click("EnterMoney_mc.InputNum" + std::to_string(n) + "_btn");
        Click("EnterMoney_mc.EnterMoneyFun0_btn");
        ASSERT_EQ(bank->g_sWorkPageName, "SendMegPage");
        Click("MegWin_mc.Fun0_btn");
        ASSERT_EQ(bank->g_sWorkPageName, "WaitMegPage");
    }
};

// Each row changes little against the "10000 coins" row, so a difference in the result points at
// one condition. Character n of the expected text stands for command n: "1011101" means that 0, 2,
// 3, 4 and 6 are armed.
TEST_F(BankTransfer, CommandsShowByCoinsGuildAndFund) {
    EnterAndLogIn();
    struct Case {
        const char* what;
        int64_t coins, fund;
        int guildStatus, chairman, memberFlag, guildFlag;
        const char* shown;  // commands 0 to 6
    };
    // Read down the columns: commands 4 and 6 show in every row, 1 and 5 in none. Command 0 needs
    // 10000 coins. Command 3 needs them too, and goes with guild status 0 or the flags off.
    // Command 2 needs a fund above 0, goes with the flags off, and with status 0 is lost to the
    // chairman but not to a plain member.
    const Case cases[] = {
        {"9999 coins", 9999, 100, 1, 0, 1, 1, "0010101"},
        {"10000 coins", 10000, 100, 1, 0, 1, 1, "1011101"},
        {"chairman, status 0", 10000, 100, 0, 1, 1, 1, "1000101"},
        {"member, status 0", 10000, 100, 0, 0, 1, 1, "1010101"},
        {"fund 0", 10000, 0, 1, 0, 1, 1, "1001101"},
        {"flags off", 10000, 100, 1, 0, 0, 0, "1000101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaving the command page first makes each case build it anew; without this the page
        // would count as already shown and keep the buttons of the previous case.
        bank->SetBankFunPage("PasswordPage");
        // The login reply is handed straight to the screen, so each case chooses its fields
        // without a new visit or a change to the peer's account.
        bank->BankLoginFinish({{"login_type", "enter_bank"},
                               {"coin_balance", c.coins},
                               {"guild_coin_balance", c.fund},
                               {"guild_status", c.guildStatus},
                               {"is_chairman", c.chairman},
                               {"send_to_member_flag", c.memberFlag},
                               {"send_to_guild_flag", c.guildFlag}});
        std::string shown;
        for (int n = 0; n < 7; ++n)
            shown += Armed("Command_mc.CommandFun" + std::to_string(n) + "_btn") ? '1' : '0';
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(BankTransfer, ACommandIsTakenOnce) {
    EnterAndLogIn();
    // All three clicks come before any reply can be handled. The first takes the command; the
    // repeat must not send a second transfer entry, and command 4, the password change, must not
    // ask for another password hint.
    Click("Command_mc.CommandFun0_btn");
    Click("Command_mc.CommandFun0_btn");
    Click("Command_mc.CommandFun4_btn");
    ASSERT_TRUE(Reaches("GCT2GWY_REQ_ENTER_TRANSFER_SEND", 1));
    Steps();
    EXPECT_EQ(Sent("GCT2GWY_REQ_PASSWORD_HINT").size(), 1u) << "only the entry's own hint";
}

TEST_F(BankTransfer, CountDownThenCompletionThenContinueAndBack) {
    // With Hold the peer leaves the transfer open until CompleteHeld, so the whole count-down can
    // be watched without a completion cutting it short.
    peer.SetTransferEnd(TestBankPeer::TransferEnd::Hold);
    EnterAndLogIn();
    SendToBo();
    EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M29");
    EXPECT_EQ(Text("MegWin_mc.Message_txt"), "M26");
    ASSERT_TRUE(RunUntil([&] { return peer.Transfers().size() == 1; }));
    // 900 ms stops short of the first tick, so every later step of 1000 ms crosses exactly one
    // tick. The first value shown is therefore 19 and not 20, and twenty steps lead down to 0.
    loop.advance(900);
    EXPECT_EQ(Text("MegWin_mc.Timer_txt"), "") << "blank in the first second";
    for (int shown = 19; shown >= 0; --shown) {
        loop.advance(1000);
        ASSERT_EQ(Text("MegWin_mc.Timer_txt"), std::to_string(shown));
    }
    // Running out of time is not a result by itself: the client neither goes below 0 nor leaves
    // the waiting window until the peer reports the end.
    loop.advance(5000);
    EXPECT_EQ(Text("MegWin_mc.Timer_txt"), "0") << "it stays at 0 until the bank answers";
    EXPECT_EQ(bank->g_sWorkPageName, "WaitMegPage");

    peer.CompleteHeld();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
    EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M31");
    EXPECT_EQ(Text("MegWin_mc.Message_txt"), "M34");
    // The info line is refreshed by the completion: 500,000 less the 5,000 sent.
    EXPECT_EQ(Text("BankMeg1_txt"), "ชื่อเล่น : Tester\tเหรียญ : 495,000\t");
    // Continue starts the same function again without leaving it first.
    Click("MegWin_mc.Fun4_btn");
    // The count includes the entry made in SendToBo, so 2 means exactly one new request from
    // continue.
    ASSERT_TRUE(Reaches("GCT2GWY_REQ_ENTER_TRANSFER_SEND", 2));
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    EXPECT_TRUE(Sent("GCT2GWY_NTF_LEAVE_TRANSFER").empty());
    // Back (here the list's cancel) leaves the open function first.
    Click("NameList_mc.NameListFun1_btn");
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage");
    EXPECT_TRUE(Reaches("GCT2GWY_NTF_LEAVE_TRANSFER", 1));
}

// The rows fail one step later each time: opening the list, asking for the limit, sending the
// coins, and waiting for the end. All of them run in one bank visit, so each row must finish on
// the command page for the next one to start.
TEST_F(BankTransfer, EachRefusedReplyShowsItsReasonInTheResultWindow) {
    struct Case {
        const char* proto;  // the request whose reply is refused ("" for a transfer time-out)
        const char* reason;
    };
    const Case cases[] = {{"GCT2GWY_REQ_ENTER_TRANSFER_SEND", "no receivers"},
                          {"GCT2GWY_REQ_TRANSFER_LIMIT", "no limit"},
                          {"GCT2GWY_REQ_SEND_COIN", "not sent"},
                          {"", "transfer timed out"}};
    EnterAndLogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // *c.proto is the first character of the name. For the empty name that is the terminating
        // zero, so this row alone gets the time-out, and the line below it arms no refusal.
        peer.SetTransferEnd(*c.proto ? TestBankPeer::TransferEnd::Complete
                                     : TestBankPeer::TransferEnd::Timeout);
        if (*c.proto) peer.RefuseNext(c.proto, c.reason);
        Click("Command_mc.CommandFun0_btn");
        // Either page ends the wait, because a refused reply goes straight to the result window.
        // The two blocks that follow are then skipped or run according to how far this row got.
        // With "no limit", for example, the list is used but the amount page never opens.
        ASSERT_TRUE(RunUntil([&] {
            return bank->g_sWorkPageName == "NameListPage" || bank->g_sWorkPageName == "FinishMegPage";
        }));
        if (bank->g_sWorkPageName == "NameListPage") {
            Click("NameList_mc.LisBar_mc.0.namelist_btn");
            Click("NameList_mc.NameListFun0_btn");
            ASSERT_TRUE(RunUntil([&] {
                return bank->g_sWorkPageName == "EnterMoneyPage" ||
                       bank->g_sWorkPageName == "FinishMegPage";
            }));
        }
        if (bank->g_sWorkPageName == "EnterMoneyPage") {
            // One press of this key already gives an amount that can be confirmed.
            Click("EnterMoney_mc.InputNum12_btn");
            Click("EnterMoney_mc.EnterMoneyFun0_btn");
            Click("MegWin_mc.Fun0_btn");
        }
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
        EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M32");
        EXPECT_EQ(Text("MegWin_mc.Message_txt"), c.reason);
        // A count-down still running would write a number after one second, so three seconds of
        // blank text show that it has ended with the wait. This matters most for the last two
        // rows, which failed while it was running.
        loop.advance(3000);
        EXPECT_EQ(Text("MegWin_mc.Timer_txt"), "") << "the count-down stopped";
        Click("MegWin_mc.Fun5_btn");
        ASSERT_EQ(bank->g_sWorkPageName, "CommandPage");
    }
}

TEST_F(BankTransfer, RefusedGuildFundEntryReturnsToTheCommandsOnContinue) {
    testkit::TestBankPeer::Account account;
    // A fund above 0 and the member flag are what make command 2 available to click.
    account.iGuildCoin = 5000;
    account.bSendToMember = true;
    peer.SetAccount(account);
    EnterAndLogIn();
    // The refusal is armed only after the login because the first entry uses the same request.
    // Armed earlier, it would have refused the visit itself.
    peer.RefuseNext("GCT2GWY_REQ_ENTER_BANK", "fund locked");
    Click("Command_mc.CommandFun2_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
    EXPECT_EQ(Text("MegWin_mc.Message_txt"), "fund locked");
    // The mark changes what continue does. Normally it starts the same function again; with the
    // mark set it clears the mark and goes back to the commands, so no transfer entry is sent.
    EXPECT_TRUE(bank->g_bPasswordError);
    Click("MegWin_mc.Fun4_btn");
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage");
    EXPECT_FALSE(bank->g_bPasswordError);
    Steps();
    EXPECT_TRUE(Sent("GCT2GWY_REQ_ENTER_TRANSFER_SEND").empty()) << "no restart";
}

// ---- offers, on the client's banner ---------------------------------------------------------

using Banner = lobby_screens::RealTimeMsgUI::Banner;

// Two independent waits overlap here: the player's transfer, held open by the peer, and the
// question about Eve's offer. The test checks that neither one ends, answers or relabels the
// other.
TEST_F(BankTransfer, OfferDuringTheOwnTransferLeavesItsCompletionAndAnswersNothing) {
    UseRealBanner();
    peer.SetTransferEnd(TestBankPeer::TransferEnd::Hold);
    EnterAndLogIn();
    SendToBo();
    ASSERT_TRUE(RunUntil([&] { return peer.Transfers().size() == 1; }));
    const std::string seq = peer.SendOffer("Eve", 10000, 9500);
    // The offer has to reach both places, the bank screen, which marks itself as receiver, and the
    // banner, which asks. The waiting window stays where it is.
    ASSERT_TRUE(RunUntil([&] { return bank->g_bIsRevicer && CoinAsked(); }));
    EXPECT_EQ(BannerText(Banner::Coin), "Eve sends 10000, you get 9500");
    EXPECT_EQ(root->g_sBankSeqCheck, seq);
    // The wait's 20 s and the question's 20 s both run out; neither answers.
    for (int s = 0; s < 25; ++s) loop.advance(1000);
    Steps();
    // The unanswered offer closes its question without sending YES or NO, while the player's own
    // wait stays open at 0.
    EXPECT_EQ(Text("MegWin_mc.Timer_txt"), "0");
    EXPECT_FALSE(CoinAsked()) << "the question closed unanswered";
    EXPECT_TRUE(Sent("GCT2GWY_RSP_RECEIVE_COIN").empty()) << "no answer to the offer";
    EXPECT_EQ(bank->g_sWorkPageName, "WaitMegPage");
    peer.CompleteHeld();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
    EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M31") << "the player's own success";
    // 500000 - 5000 = 495000. None of the 9500 offered is added, as the offer was never accepted.
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 495000);
    // Continue with the mark: the mark goes and the commands show.
    Click("MegWin_mc.Fun4_btn");
    // Compare the count-down test, where continue opens a new transfer. The receiver mark left by
    // the offer turns it into a return to the commands, which also leaves the open function.
    EXPECT_FALSE(bank->g_bIsRevicer);
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage");
    EXPECT_TRUE(Reaches("GCT2GWY_NTF_LEAVE_TRANSFER", 1));
}

TEST_F(BankTransfer, OfferAcceptedOnTheBannerWhileTheBankShowsOnlyRefreshes) {
    UseRealBanner();
    EnterAndLogIn();
    const std::string seq = peer.SendOffer("Eve", 10000, 9500);
    ASSERT_TRUE(RunUntil([&] { return bank->g_bIsRevicer && CoinAsked(); }));
    EXPECT_EQ(BannerText(Banner::Coin), "Eve sends 10000, you get 9500");
    TapCoin(0);
    ASSERT_TRUE(RunUntil([&] { return peer.Answers().size() == 1; }));
    EXPECT_EQ(peer.Answers()[0], (std::pair<std::string, std::string>{"YES", seq}));
    // The net amount is credited, not the amount sent: 500000 + 9500 = 509500.
    ASSERT_TRUE(RunUntil([&] { return root->g_mPlayerParam->iPlayCoin == 509500; }));
    // An absence proves something only after enough time. The same 600 ms is enough for the notice
    // to appear in the test with offers outside the bank, so by now it would be visible here too.
    loop.advance(600);
    Steps();
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage") << "no result window for the offer";
    EXPECT_EQ(view->ShownBanner(), std::nullopt) << "no notice banner inside the bank";
    EXPECT_TRUE(view->g_sRealTimerMsgList.empty());
}

TEST_F(BankTransfer, TheShownOfferIsAnsweredWithItsOwnSeq) {
    UseRealBanner();
    // The seq returned by the peer identifies this offer. The rest of the test moves the shell's
    // current seq away from it twice, so an answer built from the shell's value would carry the
    // wrong one.
    const std::string seq = peer.SendOffer("Eve", 10000, 9500);
    ASSERT_TRUE(RunUntil([&] { return CoinAsked(); }));
    // An offer the banner cannot word is not asked, and the bank's own replies move the shell's
    // seq on: the question shown still answers for its own offer.
    gateway.send(rt::Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"}, {"seq", "unworded"},
                          {"payload", rt::Json{{"hst_nickname_sender", "Mo"}}.dump()}}
                     .dump());
    // The payload named only a sender and no amounts, so no question could be worded, yet the
    // shell still took over its seq.
    ASSERT_TRUE(RunUntil([&] { return root->g_sBankSeqCheck == "unworded"; }));
    EnterBank();
    // Entering the bank brings replies of its own, which move the seq a second time. Eve's
    // question must still be on the banner with its text unchanged.
    ASSERT_TRUE(RunUntil([&] { return root->g_sBankSeqCheck != "unworded"; }));
    EXPECT_EQ(BannerText(Banner::Coin), "Eve sends 10000, you get 9500");
    // Button 1 declines and button 0 accepts. The answer must pair NO with the seq of the offer
    // being shown.
    TapCoin(1);
    ASSERT_TRUE(RunUntil([&] { return peer.Answers().size() == 1; }));
    EXPECT_EQ(peer.Answers()[0], (std::pair<std::string, std::string>{"NO", seq}));
}

TEST_F(BankTransfer, OffersOutsideTheBankOnlyAskOnTheBannerAndTheLastOneCounts) {
    UseRealBanner();
    // Both offers go out before the loop runs on, so the second arrives while the first is
    // unanswered or not yet shown.
    const std::string first = peer.SendOffer("Eve", 10000, 9500);
    const std::string second = peer.SendOffer("Guild", 20000, 19000, true, "Owls");
    // Waiting for the second seq as well as the question avoids stopping at the first offer, whose
    // question would also satisfy CoinAsked.
    ASSERT_TRUE(RunUntil([&] { return root->g_sBankSeqCheck == second && CoinAsked(); }));
    EXPECT_FALSE(bank->g_bIsRevicer) << "away from the bank the mark stays as it was";
    EXPECT_EQ(BannerText(Banner::Coin), "guild Guild sends 20000, you get 19000");
    // The shell keeps the net amount of the latest offer, and the notice after the completion is
    // worded from it. Of the 20000 sent, 19000 arrives.
    EXPECT_EQ(root->g_iRealCoin, 19000);
    // The second replaces the first, which gets no answer; the completion's notice names the
    // last net amount.
    TapCoin(0);
    ASSERT_TRUE(RunUntil([&] { return peer.Answers().size() == 1; }));
    EXPECT_EQ(peer.Answers()[0], (std::pair<std::string, std::string>{"YES", second}));
    // 500000 + 19000 = 519000, so only the second offer was credited.
    ASSERT_TRUE(RunUntil([&] { return root->g_mPlayerParam->iPlayCoin == 519000; }));
    loop.advance(600);
    Steps();
    // Outside the bank the completion is announced on the broadcast banner; inside it, the same
    // event only refreshes the bank screen.
    ASSERT_EQ(view->ShownBanner(), Banner::Broadcast);
    EXPECT_EQ(BannerText(Banner::Broadcast), "received 19000");
    EXPECT_EQ(peer.Answers().size(), 1u) << first << " is never answered";
}

}  // namespace
}  // namespace banktest

namespace banktest {
namespace {

// Runs the same four windows (confirm, wait, refusal, success) for each kind of transfer, setting
// the screen's fields directly instead of clicking through the lists. The peer holds every
// transfer, so no completion of its own can replace a window while its text is being checked.
TEST_F(BankTransfer, WindowTextsByKind) {
    peer.SetTransferEnd(TestBankPeer::TransferEnd::Hold);
    EnterAndLogIn();
    struct Case {
        const char* kind;
        const char* rule;
        const char* message;  // the confirm window's
        const char* waitTitle;
        const char* waitMessage;
        const char* doneTitle;
        const char* doneMessage;
        const char* failTitle;
    };
    // The kinds differ in more than the title. A payment to the guild names the fund as receiver
    // and puts a sentence before its success message. A withdrawal names the player as receiver,
    // has no sender line, and uses its own titles for waiting, success and failure. Amounts are
    // shown without grouping here: 3000, not 3,000.
    const Case cases[] = {
        {"send_to_friend", "M22",
         "ผู้โอน     Tester\rจำนวนเหรียญ 3000\rผู้รับ Bo\rข้อมูลการโอน รางวัล\r", "M29", "M26",
         "M31", "M34", "M32"},
        {"send_to_member", "M23",
         "ผู้โอน     Tester\rจำนวนเหรียญ 3000\rผู้รับ Bo\rข้อมูลการโอน รางวัล\r", "M29", "M26",
         "M31", "M35", "M32"},
        {"send_to_guild", "M52",
         "ผู้โอน     Tester\rจำนวนเหรียญ 3000\rผู้รับ Owls軍團基金\rข้อมูลการโอน รางวัล\r", "M29",
         "M27", "M31", "Tester匯給Owls軍團 3000金幣M34", "M32"},
        {"withdraw_from_guild", "M54", "ผู้รับ     Tester\rจำนวนเหรียญ 3000\rข้อมูลการโอน รางวัล\r",
         "M55", "M27", "M56", "M34", "M58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Returning to the commands first separates the cases, so the confirm window of the next
        // kind is not built on top of the last result window.
        bank->SetBankFunPage("CommandPage");
        bank->g_sSelectBankFunType = c.kind;
        bank->g_sFriendNickName = "Bo";
        bank->g_iFriendHstID = 2001;
        bank->g_sMyGuildName = "Owls";
        bank->g_sInputMoney = "3000";
        bank->g_sSendCoinMeg = "รางวัล";
        // The status must be set before the page switch, because the window picks its texts from
        // it while it is being built. The same order is needed for "TradeFinish" below.
        bank->g_sMegWinStatusType = "SenderMeg";
        bank->SetBankFunPage("SendMegPage");
        EXPECT_EQ(Text("MegWin_mc.Rule_txt"), c.rule);
        EXPECT_EQ(Text("MegWin_mc.Message_txt"), c.message);
        // This click sends a real request to the peer, one for each kind. The receivers are
        // checked from these requests after the loop.
        Click("MegWin_mc.Fun0_btn");
        EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), c.waitTitle);
        EXPECT_EQ(Text("MegWin_mc.Message_txt"), c.waitMessage);
        // The refusal is tried before the success on purpose: the success window must then replace
        // the failed title completely.
        bank->SetWinErrorMeg("refused");
        EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), c.failTitle);
        bank->g_sMegWinStatusType = "TradeFinish";
        bank->SetBankFunPage("FinishMegPage");
        EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), c.doneTitle);
        EXPECT_EQ(Text("MegWin_mc.Message_txt"), c.doneMessage);
    }
    // The requests are only queued by the clicks, so all four are awaited here before they are
    // compared in table order.
    ASSERT_TRUE(RunUntil([&] { return peer.Transfers().size() == 4; }));
    const auto sent = peer.Transfers();
    // Only the friend and member transfers carry the chosen receiver. The two guild fund kinds
    // send 0, although the friend id is still 2001 on the screen. The default of -1 keeps a
    // missing field from passing as that 0.
    const int64_t receivers[] = {2001, 2001, 0, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sent[i].value("receiver_id", -1), receivers[i]) << i;
}

// A withdrawal is started from the member list, so continue has to go back to that list and not
// straight into another withdrawal.
TEST_F(BankTransfer, ContinueAfterAWithdrawalOpensTheMemberList) {
    TestBankPeer::Account account;
    account.iChairman = 1;
    account.iGuildCoin = 50000;
    account.sGuildName = "Owls";
    account.bSendToMember = true;
    peer.SetAccount(account);
    // The guild fund has its own password, stored under the name of the transfer kind and separate
    // from the one used to enter the bank.
    peer.SetPassword(kPlayer, "send_to_member", "864209");
    EnterAndLogIn();
    Click("Command_mc.CommandFun2_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "GuildPasswordPage"; }));
    // The page can open before its keypad layout arrives. Typing must wait until the key faces
    // match the peer's latest layout, or the digits would be entered on the wrong keys.
    ASSERT_TRUE(RunUntil([&] { return Faces() == peer.Layouts().back(); }));
    Type("864209");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    EXPECT_TRUE(Armed("NameList_mc.NameListFun5_btn")) << "the chairman may withdraw";
    Click("NameList_mc.NameListFun5_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
    for (int n : {2, 0, 0, 0}) Click("EnterMoney_mc.InputNum" + std::to_string(n) + "_btn");
    Click("EnterMoney_mc.EnterMoneyFun0_btn");
    Click("MegWin_mc.Fun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
    EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M56");
    // 500000 + 2000 = 502000: a withdrawal credits the player, and the fund shown at the end drops
    // by the same amount, 50,000 to 48,000.
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 502000);
    Click("MegWin_mc.Fun4_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    // Continue has changed the selected kind back from the withdrawal to the member payment, which
    // is what the reopened list serves. The info line accordingly shows the guild and its fund,
    // not the player's name and coins.
    EXPECT_EQ(bank->g_sSelectBankFunType, "send_to_member");
    EXPECT_EQ(Text("BankMeg1_txt"), "軍團 : Owls\t基金 : 48,000");
}

}  // namespace
}  // namespace banktest
