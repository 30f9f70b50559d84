// The bank screen as a whole: the page switch, the message window's kinds and buttons, the info
// line, the amount grouping, the one-time layout fit, a refused entry, the idle kick and the back
// key.
#include "BankFixture.h"

namespace banktest {
namespace {

using lobby_screens::BankUI;

// The hand-written "kept" is a marker: it would not survive a fresh showing of the command page,
// so finding it again proves that asking for the shown page does nothing.
TEST_F(BankFixture, PageSwitchKeepsTheShownPageAndRebuildsTheResult) {
    EnterAndLogIn();
    bank->childAs<rt::TextField>("Command_mc.Rule_txt")->setText("kept");
    bank->SetBankFunPage("CommandPage");
    EXPECT_EQ(Text("Command_mc.Rule_txt"), "kept") << "the page shown is not shown again";

    // The result window is the exception to that rule. Two errors in a row land on the same page,
    // and the second text must still replace the first.
    bank->SetWinErrorMeg("first");
    EXPECT_EQ(Text("MegWin_mc.Message_txt"), "first");
    bank->SetWinErrorMeg("second");
    EXPECT_EQ(Text("MegWin_mc.Message_txt"), "second") << "the result window is rebuilt";

    // An unknown name is stored as the current page all the same, and every page clip ends up
    // hidden.
    bank->SetBankFunPage("NoSuchPage");
    EXPECT_EQ(bank->g_sWorkPageName, "NoSuchPage");
    for (const char* page : {"Password_mc", "Command_mc", "NameList_mc", "EnterMoney_mc", "MegWin_mc"})
        EXPECT_FALSE(Visible(page)) << page;
}

TEST_F(BankFixture, WindowButtonsArmedHiddenAndGreyed) {
    EnterAndLogIn();
    bank->SetWinErrorMeg("refused");
    EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M32");
    // A refusal window offers only continue (4) and back (5). Buttons 0 to 3 must have no click
    // listener at all, not merely be invisible.
    for (int i = 0; i < 6; ++i) {
        const std::string b = "MegWin_mc.Fun" + std::to_string(i) + "_btn";
        EXPECT_EQ(Armed(b), i == 4 || i == 5) << b;
        if (i != 4 && i != 5) {
            auto o = bank->childAs<rt::DisplayObject>(b);
            EXPECT_FALSE(o->hasEventListener(rt::MouseEvent::CLICK)) << "a hidden button is not armed";
        }
    }
    // Continue greys itself before it acts: visible, inert, each colour the mean of R, G, B.
    Click("MegWin_mc.Fun4_btn");
    auto cont = bank->childAs<rt::MovieClip>("MegWin_mc.Fun4_btn");
    ASSERT_FALSE(cont->filters().empty());
    // The colour matrix has four rows of five, so entry (row, col) sits at row * 5 + col. The loop
    // covers 0-2, 5-7 and 10-12, and alpha's own factor is 3 * 5 + 3 = 18.
    const auto& m = cont->filters()[0].matrix;
    ASSERT_EQ(m.size(), 20u);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_NEAR(m[static_cast<size_t>(row * 5 + col)], 1.0 / 3, 1e-6);
    EXPECT_EQ(m[18], 1.0) << "alpha unchanged";
    EXPECT_TRUE(cont->visible());
    EXPECT_FALSE(cont->hasEventListener(rt::MouseEvent::CLICK));
}

TEST_F(BankFixture, InfoLineNamesTheGuildOnlyFromThePlayerRecord) {
    testkit::TestBankPeer::Account account;
    account.sGuildName = "FromReply";
    peer.SetAccount(account);
    EnterAndLogIn();
    EXPECT_EQ(Text("BankMeg1_txt"), "ชื่อเล่น : Tester\tเหรียญ : 500,000\t");
    root->g_mPlayerParam->sGuildName = "Owls";
    // The detour through the password page is needed because switching to the page already shown
    // would not rebuild the info line.
    bank->SetBankFunPage("PasswordPage");
    bank->SetBankFunPage("CommandPage");
    EXPECT_EQ(Text("BankMeg1_txt"), "ชื่อเล่น : Tester\t軍團 : Owls\tเหรียญ : 500,000\t");
}

TEST(BankMoney, GroupsByThreesFromTheRight) {
    // The cases cover the edges of the grouping: nothing to group, exactly three digits, the first
    // comma, a short leading group, and full groups only, where no comma may lead.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"999", "999"}, {"1000", "1,000"}, {"1234567", "1,234,567"}, {"123456789", "123,456,789"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(BankUI::SetMoneyShowFormat(in), out) << in;
}

TEST_F(BankFixture, LayoutFitsOnceAndTextsAreReadOnEveryEntry) {
    // The layout values must be in place before the first entry, since the fit is done once and a
    // later change would not be picked up.
    root->bc_g_mGCTParam->bIsWidthScreen = true;
    root->bc_g_mGCTParam->iMobileModifyPosX = 40;
    EnterAndLogIn();
    const double x = bank->childAs<rt::DisplayObject>("Password_mc")->x();
    EXPECT_EQ(x, 40);
    EXPECT_EQ(bank->childAs<rt::DisplayObject>("Fun0_mc")->x(), 4) << "the close button stays";
    Click("Fun0_mc");
    ASSERT_TRUE(Reaches("GCT2GWY_NTF_BANK_LOGOUT", 1));
    loop.advance(800);
    EXPECT_EQ(bank->parent(), nullptr) << "the slide out takes the screen off the display";
    root->g_mLanguageObj["BankMsg5"] = "enter it";
    EnterBank();
    ASSERT_TRUE(RunUntil([&] { return Text("Password_mc.Rule_txt") == "enter it"; }));
    // Still 40 on the second visit: a fit repeated on each entry would have moved the page to 80.
    EXPECT_EQ(bank->childAs<rt::DisplayObject>("Password_mc")->x(), 40);
}

TEST_F(BankFixture, RefusedEntryShowsTheReasonAndNeverShowsTheScreen) {
    peer.RefuseNext("GCT2GWY_REQ_ENTER_BANK", "bank closed");
    lobby->callMethod("EnterBankUI");
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    EXPECT_EQ(root->boxes.back().sMeg, "bank closed");
    EXPECT_EQ(bank->parent(), nullptr);
    EXPECT_EQ(bank->g_sWorkPageName, "");
    EXPECT_EQ(lobby->GetNowWorkName(), "Service");
}

TEST_F(BankFixture, IdleKickLeavesWithoutALogout) {
    EnterAndLogIn();
    // Both values are taken before the kick, because leaving by the close path empties them, as
    // the back key test shows. Finding them unchanged proves that the kick took another way out.
    const std::string seq = root->g_sBankSeqCheck;
    const std::string line = Text("BankMeg1_txt");
    peer.IdleKick();
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    EXPECT_EQ(root->boxes.back().sMeg, "M13");
    EXPECT_EQ(lobby->GetNowWorkName(), "Service");
    Steps();
    EXPECT_TRUE(Sent("GCT2GWY_NTF_BANK_LOGOUT").empty());
    EXPECT_EQ(root->g_sBankSeqCheck, seq);
    EXPECT_EQ(Text("BankMeg1_txt"), line);
}

TEST_F(BankFixture, BackKeyLeavesAsTheCloseButtonDoes) {
    EnterAndLogIn();
    lobby->ezRevMobileKeyEvent(16777238);
    ASSERT_TRUE(Reaches("GCT2GWY_NTF_BANK_LOGOUT", 1));
    EXPECT_EQ(lobby->GetNowWorkName(), "Service");
    EXPECT_EQ(Text("BankMeg1_txt"), "");
    EXPECT_EQ(root->g_sBankSeqCheck, "");
}

}  // namespace
}  // namespace banktest
