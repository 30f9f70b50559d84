// The bank's receiver list and amount pad: which replies a page takes, paging over three pages,
// the tabs, the purpose radios, the confirm gates, the pad and the amount checks.
#include "BankFixture.h"

#include "lobby_screens/BankHelpPanel.h"

namespace banktest {
namespace {

using testkit::TestBankPeer;

// Fixture for the receiver list and the amount pad. It starts with one receiver of type 1, one of
// type 2 and an account that may pay into a guild, so the friend, member and guild functions can
// all be opened. A test that needs another list calls SetReceivers before it opens the page.
class BankNameList : public BankFixture {
protected:
    void SetUp() override {
        BankFixture::SetUp();
        peer.SetReceivers({{2001, "Bo", 1}, {2002, "Cy", 2}});
        testkit::TestBankPeer::Account account;
        account.bSendToGuild = true;
        account.sGuildName = "Owls";
        peer.SetAccount(account);
    }
    // Builds a reply to hand straight to ReceiverListDataProc, with no server in between. It holds
    // the same three rows, ids 3000 to 3002, whatever `page` and `total` say.
    rt::Json ListReply(const std::string& type, int page, int total) {
        rt::Json list = rt::Json::array();
        for (int i = 0; i < 3; ++i)
            list.push_back({{"hst_id", 3000 + i}, {"hst_nickname", "P" + std::to_string(i)}, {"type", 1}});
        return {{"remit_type", type}, {"total", total}, {"page", page}, {"receiver_list", list}};
    }
    // A missing layer counts as 0 rows, the same as an empty list.
    size_t Bars() const {
        auto layer = bank->childAs<rt::DisplayObjectContainer>("NameList_mc.LisBar_mc");
        return layer ? static_cast<size_t>(layer->numChildren()) : 0;
    }
    // Both signs are needed: half alpha and no click listener. A control that isn't found gives
    // false, so a false answer alone doesn't prove that the key is armed.
    bool Dimmed(const std::string& key) const {
        auto o = bank->childAs<rt::DisplayObject>(key);
        return o && o->alpha() == 0.5 && !o->hasEventListener(rt::MouseEvent::CLICK);
    }
    void OpenFriendList() {
        Click("Command_mc.CommandFun0_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    }
};

// Each row gives the function chosen, the page shown when the reply comes, the reply's remit_type
// and the page expected after it. A reply opens the list only if its type is the chosen function
// and the page is one that waits for it: a member list is taken on GuildPasswordPage but ignored
// on CommandPage, and a late friend list doesn't pull the player off EnterMoneyPage.
TEST_F(BankNameList, ReplyIsTakenByRemitTypeAndPage) {
    EnterAndLogIn();
    struct Case {
        const char* fun;
        const char* page;
        const char* type;
        const char* after;
    };
    const Case cases[] = {
        {"send_to_friend", "CommandPage", "send_to_friend", "NameListPage"},
        {"send_to_friend", "FinishMegPage", "send_to_friend", "NameListPage"},
        {"send_to_friend", "EnterMoneyPage", "send_to_friend", "EnterMoneyPage"},
        {"send_to_member", "GuildPasswordPage", "send_to_member", "NameListPage"},
        {"send_to_member", "CommandPage", "send_to_member", "CommandPage"},
        {"send_to_guild", "CommandPage", "send_to_guild", "NameListPage"},
        {"send_to_guild", "NameListPage", "send_to_guild", "NameListPage"},
        {"", "CommandPage", "send_to_friend", "CommandPage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " on " + c.page);
        // Passing through SendMegPage makes each case enter its page from a different one. Without
        // it the guild case on NameListPage would start on the page the case before it ended on.
        bank->SetBankFunPage("SendMegPage");
        bank->SetBankFunPage(c.page);
        // Set after both page changes, so the reply is judged against this row's function.
        bank->g_sSelectBankFunType = c.fun;
        bank->ReceiverListDataProc(ListReply(c.type, 0, 3));
        EXPECT_EQ(bank->g_sWorkPageName, c.after);
    }
    // The deposit into the guild fund keeps no receivers and needs none: confirm shows at once.
    bank->SetBankFunPage("CommandPage");
    Click("Command_mc.CommandFun3_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    EXPECT_EQ(Bars(), 0u);
    EXPECT_TRUE(Armed("NameList_mc.NameListFun0_btn"));
    EXPECT_FALSE(Visible("NameList_mc.NameListFun4_btn"));
    EXPECT_FALSE(Visible("NameList_mc.NameListFun7_btn"));
}

// With twelve rows to a page, 25 receivers make pages 0, 1 and 2 of 12, 12 and 1 rows. The back
// key is dimmed on the first page and the next key on the last.
TEST_F(BankNameList, TwentyFiveReceiversPageThroughThreePagesAndBack) {
    std::vector<TestBankPeer::Receiver> list;
    for (int i = 0; i < 25; ++i) list.push_back({4000 + i, "R" + std::to_string(i), 1});
    peer.SetReceivers(list);
    EnterAndLogIn();
    OpenFriendList();
    EXPECT_EQ(Bars(), 12u);
    EXPECT_TRUE(Dimmed("NameList_mc.NameListFun2_btn"));
    EXPECT_TRUE(Armed("NameList_mc.NameListFun3_btn"));
    const int pages[] = {1, 2};
    for (int page : pages) {
        Click("NameList_mc.NameListFun3_btn");
        // Pages 0 and 1 both show 12 rows, so the row count alone can't tell that the page has
        // turned; the page number is checked with it.
        ASSERT_TRUE(RunUntil([&] { return bank->g_iNameListNowPage == page && Bars() == (page == 2 ? 1u : 12u); }));
    }
    EXPECT_TRUE(Dimmed("NameList_mc.NameListFun3_btn"));
    EXPECT_FALSE(Dimmed("NameList_mc.NameListFun2_btn"));
    Click("NameList_mc.NameListFun2_btn");
    Click("NameList_mc.NameListFun2_btn");  // before the reply: page 1 asks for page 0
    // Two requests came from the presses forward and two from the presses back, so indexes 2 and 3
    // are the way back. The list's opening page isn't among them, as it is asked for with a
    // different request. The second press counts from the page already asked for, not from the one
    // still shown.
    ASSERT_TRUE(RunUntil([&] { return Sent("GCT2GWY_REQ_BANK_RECEIVER_LIST").size() == 4; }));
    const auto asked = Sent("GCT2GWY_REQ_BANK_RECEIVER_LIST");
    EXPECT_EQ(asked[2].value("page", -1), 1);
    EXPECT_EQ(asked[3].value("page", -1), 0) << "page 0 is reached again";
    ASSERT_TRUE(RunUntil([&] { return bank->g_iNameListNowPage == 0 && Bars() == 12u; }));
    EXPECT_TRUE(Dimmed("NameList_mc.NameListFun2_btn"));

    // An empty reply after them: no pages, both keys dimmed, nothing shown.
    peer.SetReceivers({});
    // The list was emptied only on the peer's side. This key makes the bank ask again, and the
    // page maximum reaching 0 tells that the new reply was handled.
    Click("NameList_mc.NameListFun4_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_iNameListPageMax == 0; }));
    EXPECT_EQ(Bars(), 0u);
    EXPECT_TRUE(Dimmed("NameList_mc.NameListFun2_btn") && Dimmed("NameList_mc.NameListFun3_btn"));
}

// Type 1 shows on the first tab, type 2 on the second and type 3 on both, so "Both" is the
// receiver that can be followed from one tab to the other.
TEST_F(BankNameList, TabsFilterByTypeAndKeepTheChosenReceiver) {
    peer.SetReceivers({{2001, "Friend", 1}, {2002, "Member", 2}, {2003, "Both", 3}});
    EnterAndLogIn();
    OpenFriendList();
    auto names = [&] {
        std::string s;
        auto layer = bank->childAs<rt::DisplayObjectContainer>("NameList_mc.LisBar_mc");
        for (int i = 0; i < layer->numChildren(); ++i) {
            auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(i));
            s += (i ? "," : "") + bar->childAs<rt::TextField>("NameList0_txt")->text();
        }
        return s;
    };
    EXPECT_EQ(names(), "Friend,Both");
    // Rows are named by the receiver's index in the whole list, not by their place on the tab:
    // "Both" is row 2 though it is the second of two shown.
    EXPECT_EQ(bank->childAs<rt::DisplayObject>("NameList_mc.LisBar_mc.2")->x(), 121);
    Click("NameList_mc.LisBar_mc.2.namelist_btn");
    EXPECT_TRUE(Armed("NameList_mc.NameListFun0_btn"));
    Click("NameList_mc.NameListFun8_btn");
    EXPECT_EQ(names(), "Member,Both");
    // The row is back on frame 1 after the change of tab. The choice itself is kept in
    // g_iFriendHstID, which is why confirm stays armed.
    EXPECT_EQ(bank->childAs<rt::MovieClip>("NameList_mc.LisBar_mc.2")->currentFrame(), 1);
    EXPECT_EQ(bank->g_iFriendHstID, 2003) << "the receiver stays chosen";
    EXPECT_TRUE(Armed("NameList_mc.NameListFun0_btn"));
}

TEST_F(BankNameList, PurposeRadiosAndTheOwnText) {
    EnterAndLogIn();
    OpenFriendList();
    auto own = bank->childAs<rt::TextField>("NameList_mc.msginfo_txt");
    EXPECT_EQ(own->text(), "พิมพ์ข้อความ");
    Click("NameList_mc.radio4_btn");
    EXPECT_EQ(own->text(), "");
    // 10066329 is 0x999999, a mid grey.
    EXPECT_EQ(own->textColor(), 10066329u);
    // Frame 2 marks the chosen radio and frame 1 one that isn't chosen.
    EXPECT_EQ(bank->childAs<rt::MovieClip>("NameList_mc.radio4_mc")->currentFrame(), 2);
    EXPECT_EQ(bank->childAs<rt::MovieClip>("NameList_mc.radio0_mc")->currentFrame(), 1);
    // An empty own text sends an empty purpose.
    Click("NameList_mc.LisBar_mc.0.namelist_btn");
    Click("NameList_mc.NameListFun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
    // Keys 1, 0, 0, 0 make 1000, an amount the checks accept, so the transfer really goes out.
    Click("EnterMoney_mc.InputNum1_btn");
    for (int k = 0; k < 3; ++k) Click("EnterMoney_mc.InputNum0_btn");
    Click("EnterMoney_mc.EnterMoneyFun0_btn");
    Click("MegWin_mc.Fun0_btn");
    ASSERT_TRUE(RunUntil([&] { return peer.Transfers().size() == 1; }));
    // The "?" default tells a missing field from an empty one; only a purpose that was sent empty
    // passes.
    EXPECT_EQ(peer.Transfers()[0].value("transfer_message", "?"), "");
}

TEST_F(BankNameList, ConfirmNeedsAReceiverAndAPurposeText) {
    EnterAndLogIn();
    OpenFriendList();
    EXPECT_FALSE(Visible("NameList_mc.NameListFun0_btn")) << "no receiver yet";
    // Running the check by hand must not open the gate while no receiver is chosen.
    bank->CheckConfirmEnable();
    EXPECT_FALSE(Visible("NameList_mc.NameListFun0_btn"));
    Click("NameList_mc.LisBar_mc.0.namelist_btn");
    EXPECT_TRUE(Armed("NameList_mc.NameListFun0_btn"));
    // With the drop-down on its placeholder the deposit's gate stays shut.
    Click("NameList_mc.NameListFun1_btn");
    // The deposit needs no receiver, so what keeps its confirm hidden here is the placeholder
    // text, which counts as no purpose chosen.
    bank->childAs<rt::TextField>("NameList_mc.ComboBox_mc.SelectName_txt")->setText("請選擇或打字");
    Click("Command_mc.CommandFun3_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    EXPECT_FALSE(Visible("NameList_mc.NameListFun0_btn"));
}

TEST_F(BankNameList, PadAndAmountChecks) {
    peer.SetLimit(200000);
    EnterAndLogIn();
    OpenFriendList();
    Click("NameList_mc.LisBar_mc.0.namelist_btn");
    Click("NameList_mc.NameListFun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
    // Takes digits only, as each character becomes a key number from 0 to 9. Keys 10 to 12 are
    // clicked by name, and an empty string presses nothing.
    auto press = [&](const std::string& keys) {
        for (char k : keys) Click("EnterMoney_mc.InputNum" + std::to_string(k - '0') + "_btn");
    };
    // Clicks on the way here may have sounded too, so only the difference is compared: nine
    // presses, eight sounds.
    const size_t sounds = Count("shell.PlayLobbySE(BankClick");
    press("123456789");
    EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "12,345,678");
    EXPECT_EQ(Count("shell.PlayLobbySE(BankClick") - sounds, 8u) << "a ninth digit is silent";
    Click("EnterMoney_mc.InputNum10_btn");
    EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "0");
    // A digit typed after a lone 0 replaces it, so "05" reads 5 and not 05.
    press("05");
    EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "5");
    Click("EnterMoney_mc.InputNum11_btn");
    EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "0");

    struct Check {
        const char* amount;
        const char* rule;  // nullptr: accepted
    };
    // 500 is under the minimum, 201000 over the limit of 200000 and the empty amount is no amount:
    // all get M21. 1500 is in range but not a whole thousand, which gets M49. 500 isn't a whole
    // thousand either, so its M21 shows that the range is checked first. 1000 and 200000 are
    // accepted, so both ends belong to the range.
    const Check checks[] = {{"500", "M21"}, {"1500", "M49"}, {"201000", "M21"}, {"", "M21"},
                            {"1000", nullptr}, {"200000", nullptr}};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.amount);
        press(c.amount);
        Click("EnterMoney_mc.EnterMoneyFun0_btn");
        if (c.rule) {
            EXPECT_EQ(Text("EnterMoney_mc.Rule_txt"), c.rule);
            // A refusal empties the field and stays on the page, so the next amount is typed from
            // nothing.
            EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "");
            EXPECT_EQ(bank->g_sWorkPageName, "EnterMoneyPage");
            continue;
        }
        EXPECT_EQ(bank->g_sWorkPageName, "SendMegPage");
        // The kept amount is plain digits; the commas are only in the field's text.
        EXPECT_EQ(bank->g_sInputMoney, c.amount);
        Click("MegWin_mc.Fun1_btn");  // cancel: back to the commands, then here again
        Steps();
        // The receiver has to be picked again after a cancel. Going the whole way back also leaves
        // the last case on EnterMoneyPage, where the limit key below is pressed.
        OpenFriendList();
        Click("NameList_mc.LisBar_mc.0.namelist_btn");
        Click("NameList_mc.NameListFun0_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
    }
    // The limit key types the whole limit, more than eight digits too.
    bank->SetRevPlayerCoinLimit(123456789, 1);
    Click("EnterMoney_mc.InputNum12_btn");
    EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "123,456,789");
}

}  // namespace
}  // namespace banktest
