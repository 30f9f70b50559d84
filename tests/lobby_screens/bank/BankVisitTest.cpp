// A whole bank visit against the test bank peer: the first password set in two steps on the
// peer's shuffled layout, a login the peer decrypts and maps back, a wrong password, a change, a
// friend transfer with its count-down, a guild-fund payment behind its own password and an offer
// accepted on the banner; then nothing the client wrote holds a password in any form.
#include "BankFixture.h"

#include "BasicClient/DebugLog.h"
#include "BasicClient/Parameters/WatchMan.h"
#include "runtime/kernel/Console.h"

namespace banktest {
namespace {

// The key-index text of `digits` on a layout of ten digits.
std::string IndicesOn(const std::string& layout, const std::string& digits) {
    std::string out;
    for (char d : digits) out += static_cast<char>('0' + layout.find(d));
    return out;
}

class BankVisit : public BankFixture {
protected:
    void SetUp() override {
        BankFixture::SetUp();
        UseRealBanner();
        previousSink = rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
        testkit::TestBankPeer::Account account;
        account.iCoin = 500000;
        account.sGuildName = "Dragons";
        account.iChairman = 1;
        account.iGuildCoin = 80000;
        account.bSendToMember = true;
        account.bSendToGuild = true;
        peer.SetAccount(account);
        peer.SetReceivers({{2001, "Bo", 1}, {2002, "Cy", 2}, {2003, "Di", 3}});
        peer.SetLimit(200000);
        peer.SetCountDown(5);
        root->g_mPlayerParam->sGuildName = "Dragons";
    }
    void TearDown() override {
        rt::Console::setSink(previousSink);
        BankFixture::TearDown();
    }
    // Every text the client wrote or keeps for its reports.
    std::vector<std::string> Written() const {
        std::vector<std::string> all = root->lines;
        all.insert(all.end(), console.begin(), console.end());
        const auto& kept = root->bc_g_mDebugLog->g_sDebugClientMeg;
        all.insert(all.end(), kept.begin(), kept.end());
        if (auto* w = root->watchRecord()) {
            all.insert(all.end(), w->sLastDebugMeg.begin(), w->sLastDebugMeg.end());
            all.insert(all.end(), w->iPrevRevPacketName.begin(), w->iPrevRevPacketName.end());
        }
        for (const auto& report : Sent("GCT2GWY_REQ_LOG")) all.push_back(report.dump());
        return all;
    }
    std::vector<std::string> console;
    rt::Console::Sink previousSink;
};

TEST_F(BankVisit, ScriptedVisitLeavesThePasswordInNoForm) {
    // Enter with no password: the first setting, two steps on the peer's layout.
    EnterBank();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M0");
    ASSERT_TRUE(RunUntil([&] { return Faces().size() == 10; }));
    EXPECT_EQ(Faces(), peer.Layouts().back()) << "face i shows field i of the peer's layout";
    Type("246810");
    Confirm();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M1");
    Type("246810");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordsSet() == 1; }));
    EXPECT_TRUE(peer.PasswordIs(kPlayer, "enter_bank", "246810"));

    // A wrong password brings a new layout and keeps the reason in the prompt.
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 2 && Faces() == peer.Layouts()[1]; }));
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M5");
    const size_t layouts = peer.Layouts().size();
    Type("111111");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == layouts + 1; }));
    ASSERT_TRUE(RunUntil([&] { return Faces() == peer.Layouts().back(); }));
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "รหัสผ่านไม่ถูกต้อง");
    EXPECT_EQ(Text("Password_mc.Passwords_txt"), "");
    EXPECT_EQ(peer.LoginsRefused(), 1);

    // The login the peer maps back through the layout it sent last.
    Type("246810");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "CommandPage"; }));
    EXPECT_EQ(peer.LoginsAccepted(), 1);

    // A password change, then back to the commands.
    Click("Command_mc.CommandFun4_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "PasswordPage"; }));
    ASSERT_TRUE(RunUntil([&] { return Faces() == peer.Layouts().back(); }));
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M11");
    Type("975310");
    Confirm();
    Type("975310");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordIs(kPlayer, "enter_bank", "975310"); }));
    ASSERT_TRUE(RunUntil([&] { return Text("Password_mc.Rule_txt") == "M11"; }));
    Click("Password_mc.PWFun3_btn");
    ASSERT_EQ(bank->g_sWorkPageName, "CommandPage");

    // A friend transfer: receiver, limit, amount, confirm, count-down, completion.
    peer.SetTransferEnd(testkit::TestBankPeer::TransferEnd::Hold);
    Click("Command_mc.CommandFun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    Click("NameList_mc.LisBar_mc.0.namelist_btn");
    Click("NameList_mc.NameListFun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
    for (int n : {5, 0, 0, 0}) Click("EnterMoney_mc.InputNum" + std::to_string(n) + "_btn");
    EXPECT_EQ(Text("EnterMoney_mc.InputMoney_txt"), "5,000");
    Click("EnterMoney_mc.EnterMoneyFun0_btn");
    ASSERT_EQ(bank->g_sWorkPageName, "SendMegPage");
    EXPECT_EQ(Text("MegWin_mc.Message_txt"),
              "ผู้โอน     Tester\rจำนวนเหรียญ 5000\rผู้รับ Bo\rข้อมูลการโอน โบนัส\r");
    Click("MegWin_mc.Fun0_btn");
    ASSERT_EQ(bank->g_sWorkPageName, "WaitMegPage");
    ASSERT_TRUE(RunUntil([&] { return peer.Transfers().size() == 1; }));
    EXPECT_EQ(peer.Transfers()[0].value("receiver_id", 0), 2001);
    EXPECT_EQ(peer.Transfers()[0].value("coin_transfer", 0), 5000);
    loop.advance(1000);
    EXPECT_EQ(Text("MegWin_mc.Timer_txt"), "4");
    peer.CompleteHeld();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
    EXPECT_EQ(Text("MegWin_mc.MegTitle_txt"), "M31");
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 495000);
    Click("MegWin_mc.Fun5_btn");
    ASSERT_EQ(bank->g_sWorkPageName, "CommandPage");

    // The guild-fund payment behind the guild-fund password.
    peer.SetTransferEnd(testkit::TestBankPeer::TransferEnd::Complete);
    peer.SetPassword(kPlayer, "send_to_member", "864209");
    Click("Command_mc.CommandFun2_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "GuildPasswordPage"; }));
    ASSERT_TRUE(RunUntil([&] { return Faces() == peer.Layouts().back(); }));
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "請輸入Dragons的軍團基金密碼(6~12個數字)");
    Type("864209");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    Steps();
    size_t memberLists = 0;
    for (const auto& p : Sent("GCT2GWY_REQ_ENTER_TRANSFER_SEND"))
        memberLists += p.value("remit_type", "") == "send_to_member";
    EXPECT_EQ(memberLists, 1u) << "one login reply, one payment started";
    Click("NameList_mc.LisBar_mc.1.namelist_btn");
    Click("NameList_mc.NameListFun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
    for (int n : {3, 0, 0, 0}) Click("EnterMoney_mc.InputNum" + std::to_string(n) + "_btn");
    Click("EnterMoney_mc.EnterMoneyFun0_btn");
    Click("MegWin_mc.Fun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "FinishMegPage"; }));
    EXPECT_EQ(peer.Transfers().back().value("receiver_id", 0), 2002);
    EXPECT_EQ(Text("BankMeg1_txt"), "軍團 : Dragons\t基金 : 77,000");
    Click("MegWin_mc.Fun5_btn");

    // An offer accepted on the banner while the bank shows: the completion only refreshes.
    // Amounts past 2^53 stay whole on their way to the screen.
    const int64_t kTotal = 9007199254740993, kNet = 9007199254740991;
    const std::string seq = peer.SendOffer("Eve", kTotal, kNet);
    ASSERT_TRUE(RunUntil([&] { return bank->g_bIsRevicer && CoinAsked(); }));
    EXPECT_EQ(bank->g_iGetTotalCoin, kTotal);
    EXPECT_EQ(bank->g_iGetRealCoin, kNet);
    EXPECT_EQ(BannerText(lobby_screens::RealTimeMsgUI::Banner::Coin),
              "Eve sends 9007199254740993, you get 9007199254740991");
    TapCoin(0);
    ASSERT_TRUE(RunUntil([&] { return peer.Answers().size() == 1; }));
    Steps();
    loop.advance(600);
    EXPECT_EQ(peer.Answers()[0], (std::pair<std::string, std::string>{"YES", seq}));
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage") << "no result window for the offer";
    EXPECT_EQ(view->ShownBanner(), std::nullopt) << "no notice banner inside the bank";

    // A report of this session, then the scan.
    root->bc_g_mGCTParam->bReportDebugPkt = true;
    root->bc_g_mGCTParam->bDebugMode = false;
    root->bcCriticalErrorHappend("bank visit scan", false);
    ASSERT_TRUE(RunUntil([&] { return !Sent("GCT2GWY_REQ_LOG").empty(); }));
    std::vector<std::string> forms = {"246810", "975310", "864209", "111111"};
    for (const auto& layout : peer.Layouts()) {
        forms.push_back(layout);
        std::string hint;
        for (size_t i = 0; i < layout.size(); ++i) hint += (i ? "&" : "") + std::string(1, layout[i]);
        forms.push_back(hint);
        for (const char* pw : {"246810", "975310", "864209"}) forms.push_back(IndicesOn(layout, pw));
    }
    for (const char* proto : {"GCT2GWY_REQ_BANK_LOGIN", "GCT2GWY_REQ_BANK_SET_PASS"})
        for (const auto& p : Sent(proto)) forms.push_back(p.value("password_scrumbled", ""));
    for (const auto& line : Written()) {
        for (const auto& form : forms) {
            // A kept process line is quoted only through the report's masking.
            ASSERT_EQ(line.find(form), std::string::npos) << "\"" << form << "\" in: " << line;
        }
    }
}

}  // namespace
}  // namespace banktest
