/*
 * Moves the shell between its patch, login, lobby and table screens and checks the state each
 * switch leaves behind. Test screens are registered under the class names the shell creates by,
 * and they write each init and dispose to one shared log. A test calls Started(), then an
 * EnterTo...UIProc method with the work name it comes from, and compares work name, loading page,
 * tip, watch, layer and log. The table has no test screen, so entering it adds nothing to the
 * layer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "ShellFixture.h"
#include "runtime/native/Device.h"
#include "runtime/package/ClassRegistry.h"

namespace {

// What the test screens saw, in order: "MobileLobbyUI init", "MobilePatchUI dispose", ...
std::vector<std::string>& ScreenLog() {
    // One list for all screens, whoever creates them. It lives as long as the program, so the
    // fixture empties it before each test.
    static std::vector<std::string> log;
    return log;
}

class TestScreen : public OrbAPI::EasyUI {
public:
    explicit TestScreen(std::string name) : name_(std::move(name)) {}
    void ezDoInit() override {
        OrbAPI::EasyUI::ezDoInit();
        ScreenLog().push_back(name_ + " init");
    }
    void DisposeUI(std::string_view sName) override {
        // Logged before the base runs, and joined without a space because the reason brings its
        // own: " UI : Main" gives "MobilePatchUI dispose UI : Main".
        ScreenLog().push_back(name_ + " dispose" + std::string(sName));
        OrbAPI::EasyUI::DisposeUI(sName);
    }

private:
    std::string name_;
};

constexpr const char* kScreens[] = {"MobilePatchUI", "MobileLoginUI", "MobileLobbyUI"};

class MainWork : public ShellFixture {
protected:
    MainWork() {
        ScreenLog().clear();
        for (const char* name : kScreens) {
            // Capturing the pointer by value is enough: it points to a string literal, which
            // outlives the loop and the fixture.
            rt::ClassRegistry::add(name, [name] { return std::make_shared<TestScreen>(name); });
        }
    }
    ~MainWork() override {
        // The registry is shared by the whole program, so the names are taken out again for the
        // tests that follow.
        for (const char* name : kScreens) rt::ClassRegistry::remove(name);
    }
    RecordingMain& Started() {
        MakeRoot();
        stage.addChild(root);
        loop.advance(1600);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in
        // a function that returns a reference.
        EXPECT_TRUE(root->bcClientIsReady());
        return *root;
    }
    // The screens on the main layer, by their member.
    std::vector<std::string> OnLayer() const {
        std::vector<std::string> out;
        const auto* layer = root->g_mMainLayer_mc.get();
        auto on = [&](const std::shared_ptr<rt::DisplayObject>& s) {
            // The shell can keep a screen it has taken down, so a set member alone does not count;
            // its parent has to be the main layer.
            return s && s->parent() == layer;
        };
        // Always in this order, so the result tells which screens are up but not which one lies on
        // top.
        if (on(root->g_mPatchUI_mc)) out.push_back("patch");
        if (on(root->g_mLoginUI_mc)) out.push_back("login");
        if (on(root->g_mLobbyUI_mc)) out.push_back("lobby");
        return out;
    }
};

TEST_F(MainWork, SwitchesFollowTheTransitionTable) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(RecordingMain&)> before;  // brings the shell to the "from" state
        std::function<void(RecordingMain&)> trigger;
        const char* work;
        int32_t page;
        const char* tip;
        const char* watch;
        Strings onLayer;
        Strings log;  // screen events of the trigger
        Strings prevWork;
    };
    auto none = [](RecordingMain&) {};
    auto toLogin = [](RecordingMain& m) { m.EnterToLoginUIProc(""); };
    auto toLobby = [](RecordingMain& m) {
        m.EnterToLoginUIProc("");
        m.EnterToLobbyUIProc("LoginUI");
    };
    // The flag has to be set before the patch screen is entered. It marks a game patch, which
    // shows page 4 where the start-up patch shows page 5.
    auto toGamePatch = [toLobby](RecordingMain& m) {
        toLobby(m);
        m.g_mMainInfo->bLoadGamePatch = true;
        m.EnterToPatchUIProc("LobbyUI");
    };
    // The login screen, once up, stays on the layer through the later switches. A lobby that is
    // left goes off the layer without a dispose and logs an init again on its return; only the
    // start-up patch screen is disposed. Entering from the lobby with the third argument set gives
    // PatchBackLobbyUI, and coming back from the table gives BackLobbyUI.
    const Case cases[] = {
        {"start, files to fetch",
         none,
         [](RecordingMain& m) { m.EnterToPatchUIProc(""); },
         "PatchUI",
         5,
         "",
         "PatchUI",
         {"patch"},
         {"MobilePatchUI init"},
         {}},
        {"start, nothing to fetch",
         none,
         toLogin,
         "LoginUI",
         2,
         "",
         "LoginUI",
         {"login"},
         {"MobileLoginUI init"},
         {}},
        {"lobby patch written",
         [](RecordingMain& m) { m.EnterToPatchUIProc(""); },
         [](RecordingMain& m) { m.EnterToLoginUIProc("PatchUI"); },
         "LoginUI",
         2,
         "",
         "LoginUI",
         {"login"},
         {"MobilePatchUI dispose UI : Main", "MobileLoginUI init"},
         {}},
        {"gateway login",
         toLogin,
         [](RecordingMain& m) { m.EnterToLobbyUIProc("LoginUI"); },
         "LobbyUI",
         4,
         "",
         "LobbyUI",
         {"login", "lobby"},
         {"MobileLobbyUI init"},
         {"LoginUI"}},
        {"game chosen, files to fetch",
         toLobby,
         [](RecordingMain& m) {
             m.g_mMainInfo->bLoadGamePatch = true;
             m.EnterToPatchUIProc("LobbyUI");
         },
         "PatchUI",
         4,
         "",
         "PatchUI",
         {"patch", "login"},
         {"MobilePatchUI init"},
         {"LoginUI"}},
        {"game chosen, nothing to fetch",
         toLobby,
         [](RecordingMain& m) { m.EnterToLobbyUIProc("LobbyUI", false, true); },
         "PatchBackLobbyUI",
         4,
         "",
         "PatchBackLobbyUI",
         {"login", "lobby"},
         {"MobileLobbyUI init"},
         {"ChangeGame"}},
        {"game patch written",
         toGamePatch,
         [](RecordingMain& m) { m.EnterToLobbyUIProc("PatchUI", false, true); },
         "PatchBackLobbyUI",
         4,
         "",
         "PatchBackLobbyUI",
         {"patch", "login", "lobby"},
         {"MobileLobbyUI init"},
         {"PatchUI"}},
        {"table given",
         toLobby,
         [](RecordingMain& m) { m.EnterToGameUIProc("LobbyUI"); },
         "GameUI",
         2,
         "TableTip",
         "GameUI",
         {"login"},
         {},
         {"LoginUI"}},
        {"table left",
         [toLobby](RecordingMain& m) {
             toLobby(m);
             m.EnterToGameUIProc("LobbyUI");
         },
         [](RecordingMain& m) { m.EnterToLobbyUIProc("GameUI", true); },
         "BackLobbyUI",
         4,
         "",
         "BackLobbyUI",
         {"login", "lobby"},
         {"MobileLobbyUI init"},
         {"LoginUI"}},
        {"re-login from the lobby with auto login",
         [toLobby](RecordingMain& m) {
             toLobby(m);
             m.g_mLobbyParam->bDoAutoLogin = true;
         },
         [](RecordingMain& m) { m.EnterToLoginUIProc("LobbyUI"); },
         "LoginUI",
         2,
         "AutoTip",
         "LoginUI",
         {"login"},
         {},
         {"LoginUI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Started();
        // The two tips a switch can show here: the table takes Loading2 and an automatic login
        // Loading5. The other rows expect an empty tip.
        m.g_mLanguageObj = {{"Loading2", "TableTip"}, {"Loading5", "AutoTip"}};
        c.before(m);
        // Cleared after the preparing switches, so the log, pages and tips hold only what the
        // trigger did.
        ScreenLog().clear();
        m.pages.clear();
        m.tips.clear();
        c.trigger(m);
        EXPECT_EQ(Work(), c.work);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(m.pages.empty());
        EXPECT_EQ(m.pages.back(), c.page);
        EXPECT_EQ(m.tips.back(), c.tip);
        EXPECT_EQ(m.watchRecord()->sDebugLoadFileName, c.watch);
        EXPECT_EQ(OnLayer(), c.onLayer);
        EXPECT_EQ(ScreenLog(), c.log);
        EXPECT_EQ(m.bc_g_mGCTParam->sPrevWorkName, c.prevWork);
        // Only a table holds the receive queue after the switch: its module is still loading.
        EXPECT_EQ(m.bc_g_mGCTParam->bNowLoadUI, std::string(c.work) == "GameUI");
        // Each row needs a shell that has not switched yet, so this one is taken off the stage and
        // released.
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainWork, ReleaseWithKillDropsTheScreenAndTheNextEntryMakesANewOne) {
    auto& m = Started();
    m.EnterToPatchUIProc("");
    // This copy keeps the old screen alive, so the new one cannot be given the same address and
    // the comparison below means something.
    const auto first = m.g_mPatchUI_mc;
    m.EnterToLoginUIProc("PatchUI");
    EXPECT_EQ(m.g_mPatchUI_mc, nullptr);
    m.EnterToPatchUIProc("");
    ASSERT_NE(m.g_mPatchUI_mc, nullptr);
    EXPECT_NE(m.g_mPatchUI_mc, first);
}

TEST_F(MainWork, TableSwitchesHandTheLeaveMessageAndTheTableHooksOn) {
    auto& m = Started();
    std::vector<std::string> calls;
    for (const char* hook : {"LoadGameUI", "ReleaseGameUIProc"}) {
        m.setDynamicMethod(hook, [&calls, hook](const rt::Args&) {
            calls.push_back(hook);
            return rt::Value();
        });
    }
    // Any text will do: the check is that entering the table empties it.
    m.g_mMainInfo->mChangeGameData["sGoGameType"] = "Dice";
    m.EnterToLoginUIProc("");
    m.EnterToLobbyUIProc("LoginUI");
    m.EnterToGameUIProc("LobbyUI");
    EXPECT_EQ(m.g_mMainInfo->mChangeGameData["sGoGameType"], "");
    // Stored while the table is up and shown as a box only when the shell is back in the lobby.
    m.g_mLobbyToGame->SetLeaveGameMsgBox("left the table", "Normal");
    m.EnterToLobbyUIProc("GameUI", true);
    // The release hook runs on leaving the table, not before, so the order of the two is fixed.
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadGameUI", "ReleaseGameUIProc"}));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].sMeg, "left the table");
}

TEST_F(MainWork, LookupsByWorkName) {
    auto& m = Started();
    m.EnterToLoginUIProc("");
    m.EnterToLobbyUIProc("LoginUI");
    EXPECT_EQ(m.GetInterface("LobbyUI"), m.g_mLobbyUI_mc);
    EXPECT_EQ(m.GetInterface("BackLobbyUI"), m.g_mLobbyUI_mc);
    EXPECT_EQ(m.GetInterface("PatchBackLobbyUI"), m.g_mLobbyUI_mc);
    EXPECT_EQ(m.GetInterface("LoginUI"), m.g_mLoginUI_mc);
    // No patch screen was entered in this test, so there is nothing to return; the unknown name
    // "Service" gives null as well.
    EXPECT_EQ(m.GetInterface("PatchUI"), nullptr);
    EXPECT_EQ(m.GetInterface("GameUI"), nullptr);  // no table module loaded
    EXPECT_EQ(m.GetInterface("Service"), nullptr);
    // By name, as the modules ask.
    EXPECT_EQ(m.callMethod("GetInterface", {rt::Value("LobbyUI")}).objectPtr(),
              m.g_mLobbyUI_mc.get());
}

TEST_F(MainWork, PuttingUpAScreenTwiceAddsItOnceButFinishesAgain) {
    auto& m = Started();
    m.EnterToLoginUIProc("");
    // Set by hand so that the finish step has something to clear. The empty log shows that the
    // screen was not initialised a second time.
    m.g_mMainInfo->bBlockBackKey = true;
    ScreenLog().clear();
    m.LoadInterface("LoginUI");
    EXPECT_TRUE(ScreenLog().empty());
    EXPECT_FALSE(m.g_mMainInfo->bBlockBackKey);  // the login screen's finish frees the key
}

TEST_F(MainWork, UnloadOfAMarkerOnlyFreesTheBackKey) {
    auto& m = Started();
    m.EnterToLoginUIProc("");
    m.EnterToLobbyUIProc("LoginUI");
    m.g_mMainInfo->bBlockBackKey = true;
    ScreenLog().clear();
    // "ChangeGame" stands among the previous work names but has no screen behind it, so even with
    // both flags set nothing is disposed and the layer stays as it was.
    m.UnloadInterface("ChangeGame", true, true);
    EXPECT_FALSE(m.g_mMainInfo->bBlockBackKey);
    EXPECT_TRUE(ScreenLog().empty());
    EXPECT_EQ(OnLayer(), (std::vector<std::string>{"login", "lobby"}));
}

TEST_F(MainWork, LaterLoginsTellALoadedSocialTalkModule) {
    auto& m = Started();
    int loads = 0;
    m.setDynamicMethod("LoadSocialTalkUI", [&loads](const rt::Args&) {
        ++loads;
        return rt::Value();
    });
    m.EnterToLoginUIProc("");
    m.EnterToLobbyUIProc("LoginUI");  // first login: the module only starts loading
    EXPECT_EQ(loads, 1);

    auto module = std::make_shared<TestScreen>("SocialTalk");
    std::vector<rt::Json> packets;
    module->setDynamicMethod("ezRevProtocol", [&packets](const rt::Args& a) {
        packets.push_back(a.at(0).toJson());
        return rt::Value();
    });
    // Put in by hand as if the load had finished, between the first login and the second.
    m.g_mSocialTalkUI_main = module;
    m.EnterToLoginUIProc("LobbyUI");
    m.EnterToLobbyUIProc("LoginUI");
    // The load is asked for at each login, but the login packet went out once: at the first login
    // there was no module to take it.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(packets, (std::vector<rt::Json>{{{"proto", "OrbLobbyLogin"}}}));
}

TEST_F(MainWork, OnIosTheLobbyStopsBackgroundRunningAndATableStartsIt) {
    auto& m = Started();
    m.g_mLobbyParam->sPlatform = "ios";
    auto& app = rt::Application::current();
    m.EnterToLoginUIProc("");
    m.EnterToLobbyUIProc("LoginUI");
    // The lobby switches background running off and the table switches it on, so both are read
    // right after their switch.
    EXPECT_FALSE(app.executeInBackground());
    m.EnterToGameUIProc("LobbyUI");
    EXPECT_TRUE(app.executeInBackground());
    // The application object is shared with the other tests, so the setting is put back to off.
    app.setExecuteInBackground(false);
}

}  // namespace
