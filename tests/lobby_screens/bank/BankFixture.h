// The bank screen on the real root object and the real lobby controller, over the bank's clip
// package, against the test bank peer on the loopback gateway. The shell's web view and sounds are
// recorded at the edge; the real-time banner is recorded too for the tests about the bank alone,
// and the tests of an offer's way put the real banner view in its place (`UseRealBanner`). The
// manual clock runs the count-downs. Helpers press the controls as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "app/MainInfo.h"
#include "lobby_screens/BankUI.h"
#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "testkit/TestBankPeer.h"
#include "testkit/TestGateway.h"
#include "tests/app/ShellFixture.h"
#include "tests/lobby_screens/chat/ChatShell.h"
#include "tests/lobby_screens/chat/ShellBanner.h"

namespace banktest {

inline void LoadBankPackage() {
    static const bool loaded = [] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_bank.json"));
        return true;
    }();
    (void)loaded;
}

constexpr int64_t kPlayer = 1001;

class BankFixture : public ShellFixture {
protected:
    void SetUp() override {
        LoadBankPackage();
        StartRoot();
        auto& gct = *root->bc_g_mGCTParam;
        gct.iMobileStageW = 480;
        gct.iMobileStageH = 320;
        gct.iMobileScale = 1;
        gct.sNickname = "Tester";
        root->g_mPlayerParam->iHstID = kPlayer;
        root->g_mPlayerParam->iPlayCoin = 500000;
        root->g_mOrbParam->sDevLang = "th";
        root->bc_g_mLocalSetting->sSessionKey = "bank-session-key";
        auto& lang = root->g_mLanguageObj;
        for (int i = 0; i <= 60; ++i) lang["BankMsg" + std::to_string(i)] = "M" + std::to_string(i);
        lang["BankMsg59"] = "Welcome#ff0000|to the bank#00aa00";
        lang["BankMsg60"] = "Help#0000ff";
        lang["RecoveCoin0"] = "%s sends %s, you get %s";
        lang["RecoveCoin1"] = "guild %s sends %s, you get %s";
        lang["RecoveCoin2"] = "received %s";
        // The shell's edge: the banner view, the web view and the sounds are recorded.
        banner = std::make_shared<rt::Sprite>();
        Record(*banner, "banner", {"SetBankSeq", "AddRealTimerRecoveCoinMsg", "AddRealTimerMsg"});
        root->g_mRTMsgUI_mc = banner;
        Record(*root, "shell", {"PlayLobbySE", "ShowStageWebView"});
        // The lobby controller as the shell makes it; its start runs with no lobby work to do.
        gct.sNowWorkName = "BankTest";
        lobby = std::make_shared<MobileLobby::MobileLobbyUI>();
        root->g_mLobbyUI_mc = lobby;
        root->addChild(lobby);
        gct.sNowWorkName = "LobbyUI";
        bank = std::dynamic_pointer_cast<lobby_screens::BankUI>(lobby->g_mBank_mc);
        ASSERT_TRUE(bank);
        peer.SetPlayer(kPlayer);
        root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, 1));
    }
    void TearDown() override {
        if (root) root->bcDoSocketClose(false);
    }

    void Record(rt::Object& obj, const std::string& who, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const std::string key = who + "." + n;
            obj.setDynamicMethod(n, [this, key](const rt::Args& a) {
                std::string call = key + "(";
                for (size_t i = 0; i < a.size(); ++i)
                    call += (i ? "," : "") + (a[i].isJson() ? a[i].toJson().dump() : a[i].toString());
                calls.push_back(call + ")");
                return rt::Value();
            });
        }
    }
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    // Pumps the connection and runs the core's steps until `done` holds (bounded).
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            loop.pumpUntil([&] { return !root->bc_g_mGCTParam->sPacketBuffer.empty() || done(); },
                           10);
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
        return done();
    }
    // Steps the client a few times so that replies already sent are handled.
    void Steps(int n = 20) {
        for (int i = 0; i < n; ++i) {
            loop.pumpUntil([&] { return !root->bc_g_mGCTParam->sPacketBuffer.empty(); }, 5);
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
    }

    // ---- the banner ----------------------------------------------------------------------------
    // The client's banner view over its own package, on the shell's banner layer, in place of
    // the recorder.
    void UseRealBanner() {
        view = chattest::PutRealBanner(*root);
        ASSERT_TRUE(view);
    }
    bool CoinAsked() const { return view->ShownBanner() == lobby_screens::RealTimeMsgUI::Banner::Coin; }
    std::string BannerText(lobby_screens::RealTimeMsgUI::Banner b) const {
        return chattest::ChatShell::Text(*view->Clip(b), "Msg_txt");
    }
    // A finger on the coin question's button 0 (yes) or 1 (no), once its banner is in.
    void TapCoin(int button) {
        loop.advance(600);
        auto b = view->Clip(lobby_screens::RealTimeMsgUI::Banner::Coin)
                     ->childAs<rt::MovieClip>(button == 0 ? "Fun0_mc" : "Fun1_mc");
        ASSERT_TRUE(b);
        chattest::ChatShell::Tap(*b);
    }

    // ---- the screen as a player sees it --------------------------------------------------------
    std::string Text(const std::string& path) const {
        auto t = bank->childAs<rt::TextField>(path);
        return t ? t->text() : "<none>";
    }
    bool Visible(const std::string& path) const {
        auto o = bank->childAs<rt::DisplayObject>(path);
        return o && o->visible();
    }
    bool Armed(const std::string& path) const {
        auto o = bank->childAs<rt::DisplayObject>(path);
        return o && o->visible() && o->hasEventListener(rt::MouseEvent::CLICK);
    }
    void Click(const std::string& path) {
        auto o = bank->childAs<rt::DisplayObject>(path);
        ASSERT_TRUE(o) << path;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        o->dispatchEvent(e);
    }
    // The ten digits the faces show, key 0 first.
    std::string Faces() const {
        std::string s;
        for (int i = 0; i < 10; ++i) s += Text("Password_mc.PasswordOpt" + std::to_string(i) + "_mc.Num_txt");
        return s;
    }
    // Presses, for each digit, the key whose face shows it.
    void Type(const std::string& digits) {
        const std::string faces = Faces();
        for (char d : digits) {
            const size_t key = faces.find(d);
            ASSERT_NE(key, std::string::npos) << "no face shows " << d;
            Click("Password_mc.PassNum" + std::to_string(key) + "_btn");
        }
    }
    void Confirm() { Click("Password_mc.PWFun1_btn"); }

    // The service menu's bank button's call: the lobby slides the bank in and asks to enter.
    void EnterBank() {
        lobby->callMethod("EnterBankUI");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "PasswordPage"; }));
        loop.advance(600);
    }
    // Enters with a password set and logs in with it.
    void EnterAndLogIn(const std::string& digits = "135790") {
        peer.SetPassword(kPlayer, "enter_bank", digits);
        EnterBank();
        ASSERT_TRUE(RunUntil([&] { return Faces().size() == 10 && !Faces().empty(); }));
        Type(digits);
        Confirm();
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "CommandPage"; }));
    }
    // Logs into the bank of a member (or the chairman) of the guild "Owls", whose fund holds
    // 50,000, and presses the guild-fund command: the fund's keypad on the peer's layout.
    void OpenGuildFundKeypad(int32_t iChairman) {
        testkit::TestBankPeer::Account account;
        account.iChairman = iChairman;
        account.iGuildCoin = 50000;
        account.sGuildName = "Owls";
        account.bSendToMember = true;
        peer.SetAccount(account);
        EnterAndLogIn();
        Click("Command_mc.CommandFun2_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "GuildPasswordPage"; }));
        ASSERT_TRUE(RunUntil([&] { return Faces() == peer.Layouts().back(); }));
    }
    // True once the gateway has had `n` packets named `proto` (bounded wait).
    bool Reaches(const std::string& proto, size_t n) {
        return RunUntil([&] { return Sent(proto).size() >= n; }) && Sent(proto).size() == n;
    }
    std::vector<rt::Json> Sent(const std::string& proto) const {
        std::vector<rt::Json> out;
        for (const auto& t : gateway.received()) {
            auto j = rt::Json::parse(t, nullptr, false);
            if (j.is_object() && j.value("proto", "") == proto) out.push_back(j);
        }
        return out;
    }

    testkit::TestGateway gateway;
    testkit::TestBankPeer peer{gateway};
    std::shared_ptr<MobileLobby::MobileLobbyUI> lobby;
    std::shared_ptr<lobby_screens::BankUI> bank;
    std::shared_ptr<rt::Sprite> banner;
    std::shared_ptr<lobby_screens::RealTimeMsgUI> view;
    std::vector<std::string> calls;
};

}  // namespace banktest
