// The race game's settings plug-in asks the account service about the player's linked account
// each time it shows (the shell's web request; the lobby hands the answer to its account screen
// and the view itself takes nothing of it): every answer the web can give, none, and the
// connection reset, through the real race lobby, settings plug-in and shell of the held demo run,
// the account service on the testkit's web server. Each row ends past every watch with the
// player able to act on the settings view, which the request never leaves.
#include <functional>
#include <string>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PluginDocument.h"
#include "OrbAPI/SettingViewBase.h"
#include "tests/apps/pc/HeldDemoRun.h"

namespace {

constexpr const char* kAccountPage = "/orbm_login/login_checkAccountTransfer.action";
// Past the web request's time-out and the reply watch.
constexpr int64_t kAccountWatch = 150000;

struct AccountRow {
    const char* name;
    // The web's answer, given the player's id.
    std::function<testkit::Reply(int64_t)> reply;
};

void PrintTo(const AccountRow& row, std::ostream* os) {
    *os << row.name;
}

class SettingAccount : public demorun::HeldDemoRun,
                       public ::testing::WithParamInterface<AccountRow> {
protected:
    // The race package's root is its view; another game's document holds one.
    std::shared_ptr<OrbAPI::SettingViewBase> Settings() {
        auto root = Lobby() ? Lobby()->GetModuleRoot("SettingUI") : nullptr;
        auto view = std::dynamic_pointer_cast<OrbAPI::SettingViewBase>(root);
        if (auto doc = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(root))
            view = std::dynamic_pointer_cast<OrbAPI::SettingViewBase>(doc->ezController());
        return view && ShownAlong(*view) ? view : nullptr;
    }
    bool ZoneShown() {
        auto zone = Lobby() ? Lobby()->GetModuleRoot("ZoneUI") : nullptr;
        return Work() == "LobbyUI" && zone && ShownAlong(*zone) && Settled();
    }
    // The race game's lobby, its settings opened from the service screen as the player opens
    // them, with the player's account linked through a login other than the account's own.
    void OpenRaceSettings() {
        ASSERT_TRUE(MenuShown()) << out.str();
        ASSERT_TRUE(PressGameRow(testkit::DemoGames::kGames[2])) << "the race row is out of reach";
        ASSERT_TRUE(RunUntil([&] { return ZoneShown(); }, kAccountWatch)) << Work();
        Run(2000);
        ClosePopUps();
        auto& player = *Root().g_mPlayerParam;
        player.sIsAccountLink = "1";
        player.sLoginFrom = "LOGIN_FROM_FACEBOOK";
        Root().g_mLobbyPathList->sAccountLinkInfoUrl = web.url(std::string(kAccountPage) + "?");
        Lobby()->EnterServiceUI();
        Run(1500);
        auto service = Lobby()->g_mServiceUI_mc;
        ASSERT_TRUE(service && ShownAlong(*service)) << "the service screen did not open";
        ASSERT_TRUE(Press(FindNamed(*service, "Fun2_mc"))) << "the settings button is out of reach";
        ASSERT_TRUE(RunUntil([&] { return Settings() != nullptr && Settled(); }, 10000))
            << "the settings did not open";
        Run(1500);  // the slide in
    }

    testkit::TestWebServer web;
};

TEST_P(SettingAccount, ThePlayerCanActOnTheSettingsWhateverTheAccountServiceAnswers) {
    const AccountRow& row = GetParam();
    web.on(kAccountPage, row.reply(Root().g_mPlayerParam->iHstID));
    OpenRaceSettings();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(web.waitForRequests(1)) << "the settings did not ask for the account";
    Run(kAccountWatch);
    EXPECT_FALSE(BoxShown()) << BoxType();
    EXPECT_EQ(Root().bc_g_mGCTParam->iLoadingStatus, 1);
    EXPECT_NE(Settings(), nullptr) << "the settings view is no longer shown";
    const testkit::Liveness live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find("of LobbyUI"), std::string::npos) << live.how;
}

testkit::Reply AccountRecord(const rt::Json& record) {
    return testkit::Reply::text(record.dump());
}

const AccountRow kAccountRows[] = {
    {"Answered",
     [](int64_t me) {
         return AccountRecord({{"proto", "WEB2GCT_ACCOUNT_INFO"}, {"hstid", me}});
     }},
    {"Refused", [](int64_t) { return testkit::Reply::text("", 500); }},
    {"NotJson", [](int64_t) { return testkit::Reply::text("<html>"); }},
    {"WithoutThePlayer",
     [](int64_t) {
         return AccountRecord({{"proto", "WEB2GCT_ACCOUNT_INFO"}});
     }},
    {"ForAnotherPlayer",
     [](int64_t me) {
         return AccountRecord({{"proto", "WEB2GCT_ACCOUNT_INFO"}, {"hstid", me + 1}});
     }},
    {"NoReply", [](int64_t) { return testkit::Reply::silence(); }},
    {"ConnectionReset", [](int64_t) { return testkit::Reply::resetConnection(); }},
};

INSTANTIATE_TEST_SUITE_P(Replies, SettingAccount, ::testing::ValuesIn(kAccountRows),
                         [](const ::testing::TestParamInfo<AccountRow>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
