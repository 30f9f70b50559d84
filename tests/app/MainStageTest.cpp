/*
 * Drives the shell with what reaches it from outside: the back key, the app leaving and returning,
 * links that open it, and answers to the exit and rating questions. A test sets the state a rule
 * depends on, such as the work name, platform or flags, sends the event, and compares the recorded
 * hook calls, boxes, pages and counters. The application object is shared by the whole process, so
 * the fixture resets it at the end of a test. Loops over cases also take the old root off the
 * stage before the next one is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Encoding.h"
#include "runtime/native/Device.h"
#include "runtime/text/TextField.h"
#include "testkit/TestGateway.h"

namespace {

// The shipped settings as a test build ("RR", whose gateway hosts are listed) reads them.
rt::Json TestBuildSettings(bool bLive) {
    rt::Json settings = ShippedSettings();
    // Only this flag separates the two builds; the rest stays as shipped, so the live case of the
    // link test differs from the good one in nothing else.
    settings["OrbParam"]["bIsOLMode"] = bLive;
    return settings;
}

class MainStage : public ShellFixture {
protected:
    // Placed in the destructor, the reset also happens after an ASSERT has ended the test early.
    ~MainStage() override { rt::Application::current().reset(); }
    RecordingMain& Started(bool bLive = false) {
        MakeRoot();
        // Loaded before the root joins the stage, so that the start-up already runs with these
        // settings.
        root->g_mOrbParam->LoadBuildSettings(TestBuildSettings(bLive), "Linux");
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        return *root;
    }
    // Records each named hook called on `obj` into `calls`.
    void Hook(rt::Object& obj, const std::string& name) {
        // The entry is the name plus the first argument, as in "SetSoundMediaVol true"; further
        // arguments are not recorded. The lambda keeps a plain pointer to the fixture, so a hooked
        // object must not be called after the fixture is gone.
        obj.setDynamicMethod(name, [this, name](const rt::Args& a) {
            calls.push_back(a.empty() ? name : name + " " + a[0].toString());
            return rt::Value();
        });
    }
    std::vector<std::string> calls;
};

TEST_F(MainStage, BackKeyFollowsTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        const char* work;
        bool blocked;
        // 2 while the loading page is up, 1 when it is away.
        int32_t page;
        bool webView;
        bool box;
        bool guildChat;
        const char* expected;  // the call, "exit" for the exit question, "" for nothing
    };
    // Rows that meet several conditions pin the order of the rules. "box over the lobby" also has
    // the guild chat open, yet expects BackKeyProc alone; "language error with a box" is blocked
    // and on a loading page, yet the key still reaches the box.
    const Case cases[] = {
        {"web view beats a loading page", "LobbyUI", false, 2, true, false, false,
         "HideStageWebView,HiddenStoreBanner,page 1"},
        {"loading page blocks", "LobbyUI", false, 2, false, true, false, ""},
        {"blocked key", "LoginUI", true, 1, false, false, false, ""},
        {"network check asks even when blocked", "DoCheckNet", false, 2, false, false, false,
         "exit"},
        {"language error passes a loading page", "DoLoadLangError", false, 2, false, false, false,
         "exit"},
        {"language error with a box", "DoLoadLangError", true, 2, false, true, false,
         "BackKeyProc"},
        {"patch screen", "PatchUI", false, 1, false, true, false, ""},
        {"lobby return", "BackLobbyUI", false, 1, false, false, false, ""},
        {"box over the lobby", "LobbyUI", false, 1, false, true, true, "BackKeyProc"},
        {"guild chat", "LobbyUI", false, 1, false, false, true, "LeaveGuildChat"},
        {"login asks", "LoginUI", false, 1, false, false, false, "exit"},
        {"lobby hears the key", "LobbyUI", false, 1, false, false, false,
         "ezRevMobileKeyEvent 16777238"},
        {"other works ignore it", "DoLoadPatch", false, 1, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Started();
        m.g_mLobbyParam->sPlatform = "android";
        calls.clear();
        for (const char* hook : {"HideStageWebView", "LeaveGuildChat"}) Hook(m, hook);
        // Bare sprites are enough for the lobby and the box, because the shell calls their methods
        // by name.
        auto lobby = std::make_shared<rt::Sprite>();
        Hook(*lobby, "HiddenStoreBanner");
        Hook(*lobby, "ezRevMobileKeyEvent");
        m.g_mLobbyUI_mc = lobby;
        auto box = std::make_shared<rt::Sprite>();
        Hook(*box, "BackKeyProc");
        // The box object exists in every case; its visibility alone says whether a box is open.
        box->setVisible(c.box);
        m.g_mMsgBoxUI_mc = box;
        m.bc_g_mGCTParam->sNowWorkName = c.work;
        m.bc_g_mGCTParam->iLoadingStatus = c.page;
        m.g_mMainInfo->bBlockBackKey = c.blocked;
        m.g_mMainInfo->bOpenLine = c.guildChat;
        m.g_mWebStageViewObj["bIsShow"] = c.webView;
        m.g_mLanguageObj["Comman1"] = "leave?";

        EXPECT_FALSE(stage.keyDown(rt::Keyboard::BACK));  // the system's close is always cancelled
        // Pages and the exit question are appended after the hook calls, so the joined text gives
        // the order among the hooks but not between a hook and a page.
        for (int32_t page : m.pages) calls.push_back("page " + std::to_string(page));
        if (!m.boxes.empty()) {
            EXPECT_EQ(m.boxes[0].sType, "Normal");
            EXPECT_EQ(m.boxes[0].iBtnMode, 1);
            // The login screen asks with the text from the language table. The network check and
            // the language error use the built-in message, which needs no language file.
            const bool builtIn = std::string(c.work) != "LoginUI";
            EXPECT_EQ(m.boxes[0].sMeg, builtIn ? m.g_mMainInfo->MainMsg(12) : "leave?");
            calls.push_back("exit");
        }
        std::string joined;
        for (const auto& call : calls) joined += (joined.empty() ? "" : ",") + call;
        EXPECT_EQ(joined, c.expected);
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainStage, BackKeyGuardAndWhichKeysCount) {
    auto& m = Started();
    m.bc_g_mGCTParam->sNowWorkName = "LoginUI";
    m.g_mLobbyParam->sPlatform = "android";
    // keyDown returns true when the shell leaves the key alone and false when it cancels it.
    EXPECT_TRUE(stage.keyDown(rt::Keyboard::BACKSPACE));  // not the back key off "pc"
    EXPECT_TRUE(stage.keyDown(65));
    EXPECT_TRUE(m.boxes.empty());
    stage.keyDown(rt::Keyboard::BACK);
    // The guard lasts 1000 ms from the last accepted press: with the first at 0, the press at 999
    // is refused and the one at 1000 counts. The refused press must not restart the guard, or the
    // third would come only 1 ms after it.
    loop.advance(999);
    stage.keyDown(rt::Keyboard::BACK);
    EXPECT_EQ(m.boxes.size(), 1u);  // the second came too soon
    loop.advance(1);
    stage.keyDown(rt::Keyboard::BACK);
    EXPECT_EQ(m.boxes.size(), 2u);
    m.g_mLobbyParam->sPlatform = "pc";
    loop.advance(1000);
    EXPECT_FALSE(stage.keyDown(rt::Keyboard::BACKSPACE));
    EXPECT_EQ(m.boxes.size(), 3u);
    // In an input field with the focus Backspace deletes there, and is no back key.
    auto field = std::make_shared<rt::TextField>();
    field->setType(rt::TextFieldType::INPUT);
    field->setText("ab");
    // The caret stands behind "ab", so one Backspace leaves "a".
    field->setSelection(2, 2);
    stage.addChild(field);
    stage.setFocus(field.get());
    // Lets the guard run out first, so that the unchanged box count is due to the focus and not to
    // a press that came too soon.
    loop.advance(1000);
    EXPECT_TRUE(stage.keyDown(rt::Keyboard::BACKSPACE));
    EXPECT_EQ(m.boxes.size(), 3u);
    EXPECT_EQ(field->text(), "a");
    loop.advance(1000);
    stage.keyDown(rt::Keyboard::BACK);
    EXPECT_EQ(m.boxes.size(), 4u) << "the phone's back key still counts there";
    stage.removeChild(field.get());
}

TEST_F(MainStage, ExitQuestionIsDeclinableAndItsYesReleasesTheClient) {
    auto& m = Started();
    m.g_mLobbyParam->sPlatform = "pc";
    m.bc_g_mGCTParam->sNowWorkName = "LoginUI";
    m.AskAPPExitNativeDialog();
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].sType, "Normal");  // a "Release" box would reset the core on showing
    EXPECT_EQ(m.releases, 0);
    // Calls the handler of the yes answer directly, without a click on the box.
    m.ExitDialogCallbackProc();
    EXPECT_EQ(m.releases, 1);
    EXPECT_TRUE(rt::Application::current().exitCode().has_value());
}

TEST_F(MainStage, BackgroundAndReturnTellTheScreenAndReconnectOnlyAfterALiveSocket) {
    auto& m = Started();
    m.g_mLobbyParam->sPlatform = "android";
    m.bc_g_mLocalSetting->sBGMusic = "3";
    m.bc_g_mLocalSetting->sSoundEff = "0";
    Hook(m, "SetSoundMediaVol");
    auto lobby = std::make_shared<rt::Sprite>();
    Hook(*lobby, "ezStageDeactivate");
    Hook(*lobby, "ezStageActivate");
    m.g_mLobbyUI_mc = lobby;
    m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    auto& app = rt::Application::current();

    // Socket closed when leaving: coming back starts no re-login.
    m.g_mMainInfo->bNetIsConnect = true;
    // bNetIsConnect is not enough by itself: no socket is open, so bHaveDeactivate stays false and
    // the return has nothing to reconnect.
    app.raiseDeactivate();
    EXPECT_TRUE(m.g_mMainInfo->bAppIsBackground);
    EXPECT_FALSE(m.g_mMainInfo->bHaveDeactivate);
    app.raiseDeactivate();  // only one of the two handlers listens at a time
    app.raiseActivate();
    EXPECT_FALSE(m.g_mMainInfo->bAppIsBackground);
    EXPECT_EQ(m.autoLogins, 0);
    // Each direction gives one volume call for the music (true), three for effects (false) and
    // then one to the lobby. That makes five entries out and five back, so the repeated deactivate
    // added none.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetSoundMediaVol true", "SetSoundMediaVol false",
                                               "SetSoundMediaVol false", "SetSoundMediaVol false",
                                               "ezStageDeactivate", "SetSoundMediaVol true",
                                               "SetSoundMediaVol false", "SetSoundMediaVol false",
                                               "SetSoundMediaVol false", "ezStageActivate"}));

    // Connected when leaving, the network gone on return in the lobby: box closed, re-login.
    testkit::TestGateway gateway;
    m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
    // The connection is made on the loop, so leaving has to wait until the socket is really up.
    ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
    app.raiseDeactivate();
    EXPECT_TRUE(m.g_mMainInfo->bHaveDeactivate);
    m.g_mMainInfo->bNetIsConnect = false;
    app.raiseActivate();
    EXPECT_EQ(m.hides, 1);
    EXPECT_EQ(m.autoLogins, 1);
    // The return uses the flag up, so one departure cannot lead to a second re-login.
    EXPECT_FALSE(m.g_mMainInfo->bHaveDeactivate);

    // The same return in a start-up work only logs.
    app.raiseDeactivate();
    // The work changes between leaving and returning, which shows that the work at the return
    // decides.
    m.bc_g_mGCTParam->sNowWorkName = "DoLoadPatch";
    app.raiseActivate();
    EXPECT_EQ(m.autoLogins, 1);
    // Closed by hand while the gateway, a local of this test, still exists.
    m.bcDoSocketClose(false);
}

TEST_F(MainStage, OnAndroidLeavingAfterHandingTheLoginOverReleasesTheClient) {
    for (const char* platform : {"android", "ios"}) {
        SCOPED_TRACE(platform);
        auto& m = Started();
        m.g_mLobbyParam->sPlatform = platform;
        m.g_mMainInfo->bDoCallAnotherGame = true;
        rt::Application::current().raiseDeactivate();
        EXPECT_FALSE(m.g_mMainInfo->bDoCallAnotherGame);
        // Both platforms clear the flag, but only "android" releases the client: one release
        // there, none on "ios".
        EXPECT_EQ(m.releases, std::string(platform) == "android" ? 1 : 0);
        rt::Application::current().raiseActivate();
        stage.removeChild(root.get());
        root.reset();
    }
}

// Wraps the record as the shell expects it: JSON text, then Base64, in the data parameter. Nothing
// is percent-encoded, so "=" padding arrives as it is.
std::string Link(const rt::Json& record) {
    return "vexacasino://callme?data=" + rt::base64Encode(std::string_view(record.dump()));
}

TEST_F(MainStage, IncomingLinksGoodAndBad) {
    const rt::Json good = {{"status", "ChangeGame"},
                           {"key", "c0ffee-session-proof"},
                           {"ip", "127.0.0.1"},
                           {"port", 9100},
                           {"id", 42},
                           {"account", "p1"},
                           {"sGoGameType", "Dice"}};
    // Changes a copy, so each bad record differs from the good one in a single field and its
    // refusal can be laid to that field.
    auto with = [&good](const char* key, const rt::Json& value) {
        rt::Json r = good;
        r[key] = value;
        return r;
    };
    struct Case {
        const char* name;
        // The address comes first, then optionally the id of the app that sent it. The Facebook
        // row carries good data, so its refusal rests on that id alone.
        std::vector<std::string> args;
        const char* work;
        bool used;
        bool backToLogin;
        bool live = false;  // the live environment lists no gateway host
    };
    // A good link is kept in all three of the first works, but during start-up the shell does not
    // call BackToLoginUI. A port given as "9100" is refused because its type is checked and text
    // is not converted.
    const Case cases[] = {
        {"good at the login", {Link(good)}, "LoginUI", true, true},
        {"good at a table", {Link(good)}, "GameUI", true, true},
        {"good during start-up", {Link(good)}, "DoCheckNet", true, false},
        {"Facebook coming back", {Link(good), "com.facebook.Facebook"}, "LoginUI", false, false},
        {"no data", {"vexacasino://callme"}, "LobbyUI", false, false},
        {"not Base64", {"vexacasino://callme?data=%%%"}, "LobbyUI", false, false},
        {"not JSON",
         {"x://callme?data=" + rt::base64Encode(std::string_view("{oops"))},
         "LobbyUI",
         false,
         false},
        {"not a record",
         {"x://callme?data=" + rt::base64Encode(std::string_view("[1]"))},
         "LobbyUI",
         false,
         false},
        {"other status", {Link(with("status", "Other"))}, "LobbyUI", false, false},
        {"no key", {Link(with("key", ""))}, "LobbyUI", false, false},
        {"port as text", {Link(with("port", "9100"))}, "LobbyUI", false, false},
        {"foreign gateway", {Link(with("ip", "203.0.113.9"))}, "LobbyUI", false, false},
        {"live build without gateway hosts", {Link(good)}, "LobbyUI", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Started(c.live);
        calls.clear();
        Hook(m, "BackToLoginUI");
        m.bc_g_mGCTParam->sNowWorkName = c.work;
        rt::Application::current().raiseInvoke(c.args, "openUrl");
        // Holds for refused links as well: the opening is skipped whatever the link carries.
        EXPECT_TRUE(m.g_bNoOpening);
        EXPECT_EQ(m.g_mMainInfo->bIsChangeGame, c.used);
        // The default "?" tells a missing field from an empty one: after a refusal sGoGameType
        // must be present and empty, since a record without it would give "?" and fail.
        EXPECT_EQ(m.g_mMainInfo->mChangeGameData.value("sGoGameType", "?"), c.used ? "Dice" : "");
        EXPECT_EQ(calls, c.backToLogin ? std::vector<std::string>{"BackToLoginUI"}
                                       : std::vector<std::string>{});
        // The start of the good record's key must not appear in the lines, whether the link was
        // used or refused.
        for (const auto& line : m.lines) EXPECT_EQ(line.find("c0ffee"), std::string::npos) << line;
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainStage, ALinkThatStartedTheAppSkipsTheOpening) {
    // Raised before the root exists, so the event has to be kept until the root can hear it. The
    // link carries no data and still skips the opening.
    rt::Application::current().raiseInvoke({"vexacasino://callme"}, "launch");
    auto& m = MakeRoot();
    EXPECT_TRUE(m.g_bNoOpening);
}

TEST_F(MainStage, RatingAnswersTakeTheLoadingPageAwayOnlyForLaterAndNever) {
    auto& m = Started();
    // Five pairs of kind and choice are sent and exactly two may ask for page 1; the recorded
    // pages do not show which pair asked.
    for (auto [kind, choice] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}})
        m.RateBoxRateRsp(kind, choice);
    EXPECT_EQ(m.pages, (std::vector<int32_t>{1, 1}));
}

}  // namespace
