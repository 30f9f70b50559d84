// The bank keypad against the test bank peer: the layout of each hint, entries as key indices,
// the key limits and the confirm key, the two-step setting, refusals that bring a new layout,
// cancel by mode, the forgotten-password page and the first-visit help.
#include "BankFixture.h"

#include "BasicClient/Parameters/WatchMan.h"
#include "lobby_screens/BankHelpPanel.h"
#include "runtime/io/Encoding.h"

namespace banktest {
namespace {

using lobby_screens::BankHelpPanel;

TEST_F(BankFixture, SameDigitsOnTwoLayoutsAreTwoEntriesOfTheSameDigits) {
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    EnterBank();
    // The enter reply's layout, then the hint reply's.
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 2 && Faces() == peer.Layouts()[1]; }));
    Type("123456");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 3 && Faces() == peer.Layouts()[2]; }));
    EXPECT_NE(peer.Layouts()[1], peer.Layouts()[2]);
    Type("123456");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.LoginsRefused() == 2; }));
    const auto logins = Sent("GCT2GWY_REQ_BANK_LOGIN");
    ASSERT_EQ(logins.size(), 2u);
    const auto first = peer.EntryOf(logins[0].value("password_scrumbled", ""));
    const auto second = peer.EntryOf(logins[1].value("password_scrumbled", ""));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const auto& [entry, layout] : {std::pair{*first, peer.Layouts()[1]},
                                        std::pair{*second, peer.Layouts()[2]}}) {
        std::string digits;
        for (char c : entry) digits += layout[static_cast<size_t>(c - '0')];
        EXPECT_EQ(digits, "123456");
    }
    // Each refusal asked for the next layout as an error retry of the login's type.
    const auto hints = Sent("GCT2GWY_REQ_PASSWORD_HINT");
    ASSERT_GE(hints.size(), 2u);
    EXPECT_TRUE(hints.back().value("is_error", false));
    EXPECT_EQ(hints.back().value("enter_type", ""), "enter_bank");
}

TEST_F(BankFixture, TwelveKeysAtMostAndConfirmFromTheSixth) {
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    EnterBank();
    const size_t sounds = Count("shell.PlayLobbySE(BankClick");
    for (int k = 1; k <= 13; ++k) {
        Click("Password_mc.PassNum" + std::to_string(k % 10) + "_btn");
        EXPECT_EQ(Armed("Password_mc.PWFun1_btn"), k >= 6) << k;
    }
    EXPECT_EQ(Text("Password_mc.Passwords_txt"), std::string(12, '*'));
    EXPECT_EQ(bank->EnteredKeys(), 12u);
    EXPECT_EQ(Count("shell.PlayLobbySE(BankClick") - sounds, 12u) << "the 13th key is silent";
    for (int k = 0; k < 7; ++k) Click("Password_mc.PWFun5_btn");  // delete to five keys
    EXPECT_EQ(Text("Password_mc.Passwords_txt"), "*****");
    EXPECT_FALSE(Visible("Password_mc.PWFun1_btn"));
    Click("Password_mc.PassNum0_btn");
    EXPECT_TRUE(Armed("Password_mc.PWFun1_btn"));
    Click("Password_mc.PWFun4_btn");  // clear
    EXPECT_EQ(Text("Password_mc.Passwords_txt"), "");
    EXPECT_FALSE(Visible("Password_mc.PWFun1_btn"));
    EXPECT_EQ(bank->EnteredKeys(), 0u);
}

// While a login or a setting is out, the cover lies over the ten keys and takes their touches, so
// no key is added to an entry the reply then empties (the keypad would show confirm over it).
TEST_F(BankFixture, CoverTakesTheKeysTouchesUntilTheReplyUncoversThem) {
    root->g_mMainInfo->bFirstGoBank = false;  // no first-visit help over the keys
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    EnterBank();
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 2 && Faces() == peer.Layouts()[1]; }));
    auto key = bank->childAs<rt::DisplayObject>("Password_mc.PassNum3_btn");
    ASSERT_TRUE(key);
    const rt::Rectangle box = key->getBounds(&stage);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    auto touch = [&] {
        stage.touchBegin(0, x, y);
        stage.touchEnd(0, x, y);
    };
    Type("246802");
    Confirm();
    touch();
    EXPECT_EQ(bank->EnteredKeys(), 6u) << "a key under the cover";
    EXPECT_FALSE(Visible("Password_mc.PWFun1_btn"));
    // The refusal's new layout uncovers the keys and empties the entry: the same touch types.
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 3 && Faces() == peer.Layouts()[2]; }));
    Steps();
    ASSERT_EQ(bank->EnteredKeys(), 0u);
    touch();
    EXPECT_EQ(bank->EnteredKeys(), 1u);
}

TEST_F(BankFixture, SettingInTwoStepsWithItsMismatchAndLengthPrompts) {
    EnterBank();
    ASSERT_TRUE(RunUntil([&] { return Faces().size() == 10; }));
    struct Step {
        const char* digits;
        const char* prompt;
    };
    // A mismatch makes the next entry a new first entry.
    const Step steps[] = {{"123456", "M1"}, {"123457", "M9"}, {"654321", "M1"},
                          {"65432", nullptr}, {"1234567", "M9"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.digits);
        Type(s.digits);
        if (!s.prompt) {
            // Five keys: confirm is not offered, so the entry is cleared by hand.
            EXPECT_FALSE(Visible("Password_mc.PWFun1_btn"));
            Click("Password_mc.PWFun4_btn");
            continue;
        }
        Confirm();
        EXPECT_EQ(Text("Password_mc.Rule_txt"), s.prompt);
        EXPECT_EQ(Text("Password_mc.Passwords_txt"), "");
    }
    EXPECT_EQ(peer.PasswordsSet(), 0);
    Type("777777");
    Confirm();
    Type("777777");
    Confirm();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M4");
    EXPECT_FALSE(Visible("Password_mc.PWFun0_btn")) << "the forgotten-password key goes";
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordIs(kPlayer, "enter_bank", "777777"); }));
    EXPECT_TRUE(RunUntil([&] { return !root->g_bNoBankPassword; })) << "the set reply clears it";
}

TEST_F(BankFixture, RefusedSettingBringsANewLayoutAndStartsAgain) {
    EnterBank();
    ASSERT_TRUE(RunUntil([&] { return Faces().size() == 10; }));
    peer.RefuseNext("GCT2GWY_REQ_BANK_SET_PASS", "too simple");
    Type("111111");
    Confirm();
    Type("111111");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 2 && Faces() == peer.Layouts()[1]; }));
    Steps();
    const auto hint = Sent("GCT2GWY_REQ_PASSWORD_HINT");
    ASSERT_FALSE(hint.empty());
    EXPECT_TRUE(hint.back().value("is_error", false));
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "too simple");
    EXPECT_EQ(bank->childAs<rt::MovieClip>("Password_mc.PasswordMask_mc")->currentFrame(), 1)
        << "the keypad is uncovered";
    Type("246802");
    Confirm();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M1") << "the setting starts at its first entry";
}

TEST_F(BankFixture, CancelLeavesInLoginModeAndReturnsInChangeMode) {
    EnterAndLogIn();
    Click("Command_mc.CommandFun4_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "PasswordPage"; }));
    EXPECT_TRUE(Visible("Password_mc.PWFun3_btn"));
    EXPECT_FALSE(Visible("Password_mc.PWFun2_btn"));
    Click("Password_mc.PWFun3_btn");
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage");
    EXPECT_TRUE(Sent("GCT2GWY_NTF_BANK_LOGOUT").empty());

    // A new visit: cancel in login mode leaves the bank.
    Click("Command_mc.CommandFun6_btn");
    ASSERT_TRUE(Reaches("GCT2GWY_NTF_BANK_LOGOUT", 1));
    loop.advance(800);
    EnterBank();
    ASSERT_TRUE(RunUntil([&] { return Visible("Password_mc.PWFun3_btn"); }));
    Click("Password_mc.PWFun3_btn");
    EXPECT_TRUE(Reaches("GCT2GWY_NTF_BANK_LOGOUT", 2));
    EXPECT_EQ(lobby->GetNowWorkName(), "Service");
    EXPECT_EQ(root->g_sBankSeqCheck, "");
}

TEST_F(BankFixture, ForgottenPasswordOpensTheSignedResetPageAndLeaves) {
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    EnterBank();
    Click("Password_mc.PWFun0_btn");
    ASSERT_EQ(Count("shell.ShowStageWebView("), 1u);
    const std::string& call = calls.back();
    const std::string url = root->g_mLobbyPathList->sForgetBankPasswordUrl;
    ASSERT_EQ(call.rfind("shell.ShowStageWebView(" + url + "data=", 0), 0u) << call;
    EXPECT_NE(call.find(",0,0,480,320,PasswordForget)"), std::string::npos) << call;
    const size_t from = call.find("data=") + 5;
    const std::string b64 = call.substr(from, call.find('|', from) - from);
    const auto plain = rt::base64Decode(b64);
    ASSERT_TRUE(plain);
    const std::string query(plain->begin(), plain->end());
    EXPECT_EQ(query.rfind("hstID1=1001&hstID2=1001&sessionkeyhash=", 0), 0u) << query;
    EXPECT_TRUE(Reaches("GCT2GWY_NTF_BANK_LOGOUT", 1));
}

TEST_F(BankFixture, FirstVisitHelpOpensOnceAndTheSaveKeepsItShown) {
    ASSERT_TRUE(root->g_mMainInfo->bFirstGoBank);
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    EnterBank();
    auto help = bank->childAs<BankHelpPanel>("helpinfo_mc");
    ASSERT_TRUE(help);
    ASSERT_TRUE(RunUntil([&] { return help->IsOpen(); }));
    EXPECT_EQ(help->childAs<rt::MovieClip>("info_mc")->currentFrame(), 1);
    EXPECT_EQ(help->childAs<rt::TextField>("info_mc.bankinfo_txt")->text(), "Welcometo the bank");
    EXPECT_FALSE(root->g_mMainInfo->bFirstGoBank);
    Click("helpinfo_mc.close_btn");
    EXPECT_FALSE(help->IsOpen());

    // A later visit (another hint) leaves it closed; the help button opens its own text.
    Click("Password_mc.PWFun2_btn");
    loop.advance(800);
    EnterBank();
    Steps();
    EXPECT_FALSE(help->IsOpen());
    Click("Help_btn");
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(help->childAs<rt::MovieClip>("info_mc")->currentFrame(), 2);
    EXPECT_EQ(help->childAs<rt::TextField>("info_mc.bankinfo_txt")->text(), "Help");

    // After a restart the local save still says the help was seen.
    auto next = std::make_shared<RecordingMain>();
    next->g_mOrbParam->LoadBuildSettings(ShippedSettings(), "Linux");
    next->bcLoadLocalSetting(next->bc_g_mLocalSetting->sFileName);
    EXPECT_FALSE(next->g_mMainInfo->bFirstGoBank);
}

TEST(BankHelpMarkup, EachPieceIsOneRunInItsColour) {
    EXPECT_EQ(BankHelpPanel::HelpRichText("Welcome#ff0000|to the bank#00aa00"),
              "<font color='#ff0000'>Welcome</font><font color='#00aa00'>to the bank</font>");
    EXPECT_EQ(BankHelpPanel::HelpRichText("One piece#123456"),
              "<font color='#123456'>One piece</font>");
}

}  // namespace
}  // namespace banktest

namespace banktest {
namespace {

TEST_F(BankFixture, GuildFundPasswordIsSetFirstByTheChairmanThenChangedFromTheMemberList) {
    ASSERT_NO_FATAL_FAILURE(OpenGuildFundKeypad(1));
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "第一次使用銀行，請設定Owls軍團基金密碼(6~12個數字)");
    EXPECT_TRUE(Visible("Password_mc.PWFun3_btn"));
    EXPECT_FALSE(Visible("Password_mc.PWFun2_btn"));
    Type("864209");
    Confirm();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M6");
    const size_t layouts = peer.Layouts().size();
    Type("864209");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordIs(kPlayer, "send_to_member", "864209"); }));
    ASSERT_TRUE(RunUntil([&] { return !root->g_bNoBankGuildPassword; }));
    // The set reply asks for a new layout; the login is typed on it.
    ASSERT_TRUE(RunUntil([&] {
        return peer.Layouts().size() == layouts + 1 && Faces() == peer.Layouts().back();
    }));
    Type("864209");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    // The chairman's change key on the member list: a hint of the fund's type, then the setting.
    Click("NameList_mc.NameListFun6_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "PasswordPage"; }));
    EXPECT_EQ(Sent("GCT2GWY_REQ_PASSWORD_HINT").back().value("enter_type", ""), "send_to_member");
    ASSERT_TRUE(RunUntil([&] { return Text("Password_mc.Rule_txt") == "M12"; }));
    Type("975311");
    Confirm();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M6");
    Type("975311");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordIs(kPlayer, "send_to_member", "975311"); }));
    Click("Password_mc.PWFun3_btn");
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage");
}

// A member who does not chair the guild is asked to enter the fund's password, yet while the fund
// has none, confirm runs the two-step setting of the fund's password all the same.
TEST_F(BankFixture, GuildFundWithoutPasswordIsSetFirstByAMemberBehindTheEntryPrompt) {
    ASSERT_NO_FATAL_FAILURE(OpenGuildFundKeypad(0));
    ASSERT_TRUE(root->g_bNoBankGuildPassword);
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "請輸入Owls的軍團基金密碼(6~12個數字)");
    Type("864209");
    Confirm();
    EXPECT_EQ(Sent("GCT2GWY_REQ_BANK_LOGIN").size(), 1u) << "no guild-fund login is tried";
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M6");
    Type("864209");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordIs(kPlayer, "send_to_member", "864209"); }));
    const auto set = Sent("GCT2GWY_REQ_BANK_SET_PASS");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].value("password_type", ""), "send_to_member");
    ASSERT_TRUE(RunUntil([&] { return !root->g_bNoBankGuildPassword; }));
    // The fund's new layout asks for its password; the login with it opens the member list,
    // where a member has neither the withdraw nor the change key.
    ASSERT_TRUE(RunUntil([&] {
        return Text("Password_mc.Rule_txt") == "請輸入Owls的軍團基金密碼 (6~12個數字)" &&
               Faces() == peer.Layouts().back();
    }));
    Type("864209");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    EXPECT_EQ(Sent("GCT2GWY_REQ_BANK_LOGIN").back().value("login_type", ""), "send_to_member");
    EXPECT_FALSE(Visible("NameList_mc.NameListFun5_btn"));
    EXPECT_FALSE(Visible("NameList_mc.NameListFun6_btn"));
}

}  // namespace
}  // namespace banktest
