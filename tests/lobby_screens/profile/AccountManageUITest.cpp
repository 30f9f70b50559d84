// The account link panel on the real root object: the link state by login source and account
// system, the linked account's record, and the linked password kept out of every debug line and
// every saved file but the secure store.
#include "ProfileScreenShell.h"

#include "lobby_screens/AccountManageUI.h"
#include "runtime/io/SecureStore.h"
#include "runtime/io/SharedObject.h"

namespace {

using screentest::ScreenFixture;

class AccountPanel : public ScreenFixture {
protected:
    // Counts the account checks the web server has received so far. The number only grows, so a
    // test compares it with a count taken earlier.
    size_t AccountRequests() {
        size_t n = 0;
        // The comparison counts as 1 or 0, so matching requests add up.
        for (const auto& r : web.requests())
            n += r.path == "/orbm_login/login_checkAccountTransfer.action";
        return n;
    }
};

TEST_F(AccountPanel, LinkStateByLoginSourceAndAccountSystem) {
    // The first three fields are what the panel reads and the rest is what it must show. asks
    // tells whether the panel should call the web service.
    struct Case {
        const char* login;
        const char* system;
        const char* state;
        std::string status, info;
        bool linkButton, asks;
    };
    // State 0 offers the link, except for a Facebook or Yahoo login under Zenda and for an account
    // and password login. State 2 shows its own status and asks the web service for the account.
    // The expected texts come from the fixture's language table, where &p0 in the link text
    // becomes the nickname: Tester gives "Link now, Tester!".
    const Case cases[] = {
        {"LOGIN_FROM_UDID", "Orbicon", "0", "SM1", "Link now, Tester!", true, false},
        {"LOGIN_FROM_FACEBOOK", "Orbicon", "0", "SM1", "Link now, Tester!", true, false},
        {"LOGIN_FROM_FACEBOOK", "Zenda", "0", "", "", false, false},
        {"LOGIN_FROM_YAHOO", "Zenda", "0", "", "", false, false},
        {"LOGIN_FROM_UDID", "Zenda", "0", "SM1", "Link now, Tester!", true, false},
        {"LOGIN_FROM_ACCOUNT_PASSWORD", "Orbicon", "1", "", "", false, false},
        {"LOGIN_FROM_ACCOUNT_PASSWORD", "Orbicon", "0", "", "", false, false},
        {"LOGIN_FROM_UDID", "Orbicon", "2", "SM2", "", false, true},
    };
    // No record comes back, so the texts checked are those the panel sets by itself.
    web.on("/orbm_login/login_checkAccountTransfer.action", testkit::Reply::silence());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + c.system + " " + c.state);
        // The login values must be in place before Show, because the panel chooses its state when
        // it is put on display.
        root->g_mPlayerParam->sLoginFrom = c.login;
        root->g_mPlayerParam->sIsAccountLink = c.state;
        root->g_mOrbParam->sLoginType = c.system;
        const size_t before = AccountRequests();
        // Show replaces the card pointer but does not take the old panel off the layer, so it is
        // removed here first.
        if (card && card->parent()) card->parent()->removeChild(card.get());
        Show("AccountManageUI");
        EXPECT_EQ(Text("AccountManageFun_mc.Nickname_txt"), "Tester");
        EXPECT_EQ(Text("AccountManageFun_mc.Status_txt"), c.status);
        EXPECT_EQ(Text("AccountManageFun_mc.Info_txt"), c.info);
        EXPECT_EQ(Visible("AccountManageFun_mc.Fun1_mc"), c.linkButton);
        if (c.asks) {
            // The request travels over a real socket, so the loop is pumped until the server has
            // seen it.
            ASSERT_TRUE(PumpUntil([&] { return AccountRequests() == before + 1; }));
        } else {
            loop.advance(100);
            // When nothing should be asked there is no event to wait for, so a short run of the
            // clock stands in for it.
            EXPECT_EQ(AccountRequests(), before);
        }
    }
}

TEST_F(AccountPanel, LinkedPasswordReachesOnlyTheSecureStore) {
    // A distinctive text, so that a match in a file or a log line can only come from this record.
    const std::string password = "Zq81-linked-Secret";
    root->g_mPlayerParam->sLoginFrom = "LOGIN_FROM_UDID";
    root->g_mPlayerParam->sIsAccountLink = "0";
    root->g_mOrbParam->sLoginType = "Orbicon";
    Show("AccountManageUI");
    // The hstid equals the player id set up by the fixture.
    const rt::Json record = {{"proto", "WEB2GCT_ACCOUNT_INFO"}, {"hstid", 1001},
                             {"account", "linked@example.com"}, {"password", password},
                             {"nickname", "Linked"}, {"phone", "0812345678"},
                             {"username", "Somchai"}, {"email", "linked@example.com"},
                             {"reason", "done"}};
    card->callMethod("SetPlayerInfo", {rt::Value("2"), rt::Value(record)});

    EXPECT_EQ(Text("AccountManageFun_mc.Info_txt"),
              "帳號: linked@example.com\r手機 : 0812345678\r姓名 : Somchai\rE-mail : "
              "linked@example.com");
    // Once the account is linked there is nothing left to offer, so the link button goes.
    EXPECT_FALSE(Visible("AccountManageFun_mc.Fun1_mc"));
    EXPECT_EQ(root->bc_g_mGCTParam->sNickname, "Linked");
    const auto& p = *root->g_mPlayerParam;
    // The record fills both the current account and the UDID account, so both pairs must agree.
    EXPECT_EQ(p.sMyAccount, "linked@example.com");
    EXPECT_EQ(p.sMyPassword, password);
    EXPECT_EQ(p.sUDIDAccount, "linked@example.com");
    EXPECT_EQ(p.sUDIDPassword, password);
    EXPECT_EQ(p.sUDIDNickName, "Linked");
    EXPECT_EQ(BoxesWith("done"), 1u);

    // Every file the save wrote, the log file among them, and every line: no password, except
    // in the secure store.
    root->bcDoSaveDebugMeg();
    const auto secure = rt::SecureStore::defaultFile();
    // The secure store is left out of the search below, so it must really exist at this path for
    // that exception to mean anything.
    ASSERT_TRUE(std::filesystem::exists(secure));
    size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path() == secure) continue;
        ++files;
        EXPECT_EQ(screentest::ReadText(e.path()).find(password), std::string::npos) << e.path();
    }
    // A search over no files would pass too, so more than one must have been read.
    EXPECT_GT(files, 1u);
    // Checks the lines kept by the root object and those sent to the console separately, as they
    // are collected in two places.
    for (const auto& l : root->lines) EXPECT_EQ(l.find(password), std::string::npos) << l;
    for (const auto& l : console) EXPECT_EQ(l.find(password), std::string::npos) << l;
}

TEST_F(AccountPanel, ALinkRecordWithoutANicknameKeepsBothNicknames) {
    root->g_mPlayerParam->sLoginFrom = "LOGIN_FROM_UDID";
    root->g_mPlayerParam->sIsAccountLink = "0";
    root->g_mOrbParam->sLoginType = "Orbicon";
    // The fixture has already set the session's nickname. With this one set as well, an empty
    // value written over either would be noticed.
    root->g_mPlayerParam->sUDIDNickName = "Tester";
    Show("AccountManageUI");
    // The lobby hands over the web service's account record; this one names no nickname.
    const rt::Json record = {{"proto", "WEB2GCT_ACCOUNT_INFO"}, {"hstid", 1001},
                             {"account", "linked@example.com"}, {"password", "Pw-linked-1"},
                             {"reason", "done"}};
    card->callMethod("SetPlayerInfo", {rt::Value("2"), rt::Value(record)});
    const auto& p = *root->g_mPlayerParam;
    // Shows that the record was taken in, so the unchanged nicknames are not just the result of a
    // refused record.
    EXPECT_EQ(p.sUDIDAccount, "linked@example.com");
    EXPECT_EQ(root->bc_g_mGCTParam->sNickname, "Tester");
    EXPECT_EQ(p.sUDIDNickName, "Tester");
    auto store = rt::SharedObject::getLocal("Setting");
    // The settings are stored as JSON text under one key, so they are parsed a second time here.
    const rt::Json saved = rt::Json::parse(store->data().value("setting", std::string("{}")));
    // The saved copy must keep the nickname too, or it would be lost at the next load.
    EXPECT_EQ(saved["sUDIDNickName"], "Tester");
}

TEST_F(AccountPanel, VoiceNamesByAccountSystem) {
    using lobby_screens::AccountManageUI;
    // The flag picks between two sets of names for the same code, and a code without a name gives
    // an empty text.
    EXPECT_EQ(AccountManageUI::RoleSoundName("1006", false), "寶氣男");
    EXPECT_EQ(AccountManageUI::RoleSoundName("1006", true), "Rapper");
    EXPECT_EQ(AccountManageUI::RoleSoundName("1012", false), "");
    root->g_mOrbParam->sLoginType = "Zenda";
    Show("AccountManageUI");
    card->callMethod("UpdateRoleSound", {rt::Value("1006")});
    // The panel picks the set by account system: under Zenda it shows the name that the flag true
    // gives.
    EXPECT_EQ(Text("AccountManageFun_mc.RoleSound_txt"), "Rapper");
    card->callMethod("UpdateRoleSound", {rt::Value("9999")});
    // An unknown code leaves the earlier name standing instead of blanking the field.
    EXPECT_EQ(Text("AccountManageFun_mc.RoleSound_txt"), "Rapper");
}

}  // namespace
