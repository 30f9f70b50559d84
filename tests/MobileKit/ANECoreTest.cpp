/*
 * Drives the start sequence of ANECore against scripted doubles of the device services, on a clock
 * moved by hand, so time limits are reached without real waiting. Make builds the core and runs
 * DoInit and the pre-execution; Start then begins the chain and sorts its reports into finishes
 * and notices. A double must be scripted before the step that asks it. Tests that loop over cases
 * renew both the bridge and the core for each case, so nothing scripted for one leaks into the
 * next.
 */
#include "MobileKit/ANECore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"

namespace {

namespace n = rt::native;

constexpr const char* kVendorId = "A1B2C3D4-0000-4000-8000-00000000FAKE";
constexpr const char* kAdvertisingId = "6D92078A-8246-4BA4-AE5B-76104861E7DC";

// The order of the members matters: the loop takes the clock, so the clock is built first, and the
// core stands last so that it is destroyed while the loop and the bridge still exist.
struct ANECoreTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::NativeBridge bridge;
    std::vector<std::string> debug;
    std::vector<std::pair<std::string, std::string>> notices;
    int finishes = 0;
    std::unique_ptr<MobileKit::ANECore> core;

    void SetUp() override { rt::FakeServices::installAll(bridge); }
    void TearDown() override {
        // A test may already have dropped its core, so the pointer can be null here.
        if (core) core->Dispose(" Test");
    }

    // Looks the double up anew on each call. The looping tests uninstall and reinstall the
    // doubles, so a pointer kept from an earlier round may no longer be the one the core talks to.
    template <class T = rt::ScriptedExtension>
    std::shared_ptr<T> fake(std::string_view id) {
        return rt::FakeServices::find<T>(bridge, id);
    }

    void Make(const std::string& os, rt::Json settings = rt::Json::object(),
              rt::Json mode = rt::Json()) {
        core = std::make_unique<MobileKit::ANECore>(
            os, [this](const std::string& l) { debug.push_back(l); }, nullptr, mode);
        // Defaults fill only the keys a test left out. A test that passes sGooglePlayKey as "play"
        // keeps that value and still gets the other three.
        if (!settings.contains("sFacebookAppID")) settings["sFacebookAppID"] = "fb-app";
        if (!settings.contains("sLineChannelID")) settings["sLineChannelID"] = "line-channel";
        if (!settings.contains("sADMobAppID")) settings["sADMobAppID"] = "ads-app";
        if (!settings.contains("sGooglePlayKey")) settings["sGooglePlayKey"] = "play-key";
        // A failed assertion returns from this helper only. The pre-execution is then skipped, but
        // the calling test runs on to its next statement.
        ASSERT_EQ(core->DoInit(settings), "InitFinish");
        core->DoANEPreExecution();
    }
    void Start() {
        // Finish is counted and not stored, so notices holds the other reports in their order of
        // arrival. A record without sMsg is kept with an empty text.
        core->DoANEStart([this](std::string status, rt::Json record) {
            if (status == "Finish")
                ++finishes;
            else
                notices.emplace_back(status, record.value("sMsg", std::string()));
        });
    }
    bool Noticed(const std::string& text) const {
        for (const auto& [status, msg] : notices)
            if (msg == text) return true;
        return false;
    }
};

// Every service of the pre-execution and of the start chain, missing from the build, failing and
// silent. A silent service that the chain waits for holds it for exactly the bound; one asked
// only whether it is supported gives no answer and counts as unsupported at once. The chain ends
// in one Finish with one line per failure in its error log.
TEST_F(ANECoreTest, StartChainReportsEachOutcomeInItsErrorLog) {
    enum class Outcome { Missing, Failing, Silent };
    using Setup = std::function<void(rt::ScriptedExtension&)>;
    const Setup refuseInit = [](rt::ScriptedExtension& f) { f.fail("isSupported", "no package"); };
    struct Service {
        std::string_view id;
        const char* missing;  // the error log after its leading line feed, per outcome
        Setup fail;
        const char* failing;
        const char* silentCall;  // answered with nothing; null: isSupported
        const char* silent;
        bool waits;       // a silent answer is waited for, up to the bound
        const char* uid;  // the device UID afterwards; null: not checked
    };
    // Describes a service that is only asked whether it is supported. Missing, failing and silent
    // then come to the same log line, and none of them holds the chain.
    auto plain = [&refuseInit](std::string_view id, const char* text) {
        return Service{id, text, refuseInit, text, nullptr, text, false, nullptr};
    };
    const Service services[] = {
        plain(n::application::kId, "Application API初始化失敗"),
        plain(n::dialog::kId, "Dialog API初始化失敗"),
        plain(n::volume::kId, "Volume API初始化失敗"),
        plain(n::analytics::kGoogleId, "GAnalytics API初始化失敗"),
        plain(n::network::kId, "NetworkInfo API初始化失敗"),
        plain(n::message::kId, "Message API初始化失敗"),
        plain(n::ads::kId, "Advers API初始化失敗"),
        plain(n::vibration::kId, "Vibration API初始化失敗"),
        plain(n::rater::kId, "Rate API初始化失敗"),
        plain(n::signin::kFacebookId, "Facebook API初始化失敗"),
        plain(n::signin::kAppleId, "AppleSignIn API初始化失敗"),
        plain(n::battery::kId, "Battery API初始化失敗"),
        plain(n::zip::kId, "ZipUtils API初始化失敗"),
        {n::billing::kId, "Billing API初始化失敗\nBillingService建立失敗",
         [](rt::ScriptedExtension& f) {
             // Here the service is present and only its setup is refused, so one line is expected,
             // where a missing service logs two.
             f.state()["setupAnswer"] = rt::Json{{"code", "3"}, {"message", "unavailable"}};
         },
         "BillingService建立失敗", "setup", "BillingService建立逾時", true, nullptr},
        {n::push::kId, "Push Notifications API初始化失敗\n推播註冊錯誤",
         [](rt::ScriptedExtension& f) { f.state()["registerAnswer"] = "fail"; }, "推播註冊失敗",
         "register", "推播註冊逾時", true, nullptr},
        {n::signin::kLineId, "Line API不支援", refuseInit, "Line API不支援", "init",
         "Line API回應逾時", true, nullptr},
        // Without an advertising identifier the vendor's identifier is taken; nothing is logged.
        {n::deviceid::kId, "",
         [](rt::ScriptedExtension& f) { f.state()["advertisingIdFails"] = true; }, "",
         "getAdvertisingId", "DeviceID API回應逾時", true, kVendorId},
    };
    for (const Service& s : services) {
        for (Outcome outcome : {Outcome::Missing, Outcome::Failing, Outcome::Silent}) {
            const char* names[] = {"missing", "failing", "silent"};
            SCOPED_TRACE(std::string(s.id) + " " + names[static_cast<int>(outcome)]);
            // The old core is disposed while the doubles it was started with are still installed;
            // only then are the bridge and the doubles renewed.
            if (core) core->Dispose(" Test");
            core.reset();
            bridge.restart();
            // Everything known is removed before the install, so each round begins with fresh
            // doubles, including the one that the round before may have uninstalled.
            for (std::string_view id : rt::FakeServices::knownIds()) bridge.uninstall(id);
            rt::FakeServices::installAll(bridge);
            notices.clear();
            finishes = 0;
            // Both permissions are granted so that the chain gets as far as the push registration
            // and the advertising identifier, which some of the cases script to fail or stay
            // silent.
            fake(n::push::kId)->state()["authorisation"] = "authorized";
            fake(n::deviceid::kId)->state()["trackingStatus"] = "authorized";
            const char* log = s.missing;
            bool waits = false;
            switch (outcome) {
                case Outcome::Missing:
                    bridge.uninstall(s.id);
                    break;
                case Outcome::Failing:
                    s.fail(*fake(s.id));
                    log = s.failing;
                    break;
                case Outcome::Silent:
                    // A null answer stands for silence: the call is accepted and no result
                    // follows.
                    fake(s.id)->answer(s.silentCall ? s.silentCall : "isSupported", rt::Json());
                    log = s.silent;
                    waits = s.waits;
                    break;
            }
            Make("ios");
            Start();
            if (waits) {
                // Stops one millisecond short of the bound, where the chain must still be waiting.
                // The 200 ms below then cross it, leaving 199 ms for the steps that follow the
                // timeout.
                loop.advance(MobileKit::ANECore::kStartWaitMs - 1);
                EXPECT_EQ(finishes, 0) << "held for the whole bound";
            }
            loop.advance(200);
            EXPECT_EQ(finishes, 1);
            // Each log entry begins with a line feed, which the table leaves out for the first
            // one. A missing billing service thus gives a line feed, its first text, another line
            // feed and its second text, while an empty table text means a wholly empty log.
            EXPECT_EQ(core->GetErrorLog(), *log ? "\n" + std::string(log) : std::string());
            if (s.uid) {
                EXPECT_EQ(core->GetDeviceUID(), s.uid);
            }
            // A further minute gives any timer left over from the chain the chance to fire; a
            // second Finish would show here.
            loop.advance(60000);
            EXPECT_EQ(finishes, 1);
            EXPECT_EQ(core->GetWebViewMode(), "velm");
        }
    }
    // With every service present and answering, the log stays empty.
    core->Dispose(" Test");
    core.reset();
    bridge.restart();
    for (std::string_view id : rt::FakeServices::knownIds()) bridge.uninstall(id);
    rt::FakeServices::installAll(bridge);
    fake(n::push::kId)->state()["authorisation"] = "authorized";
    finishes = 0;
    Make("ios");
    Start();
    loop.advance(200);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(core->GetErrorLog(), "");
}

TEST_F(ANECoreTest, AllPresentRunsTheChainInOrderAndKeepsSecretsOutOfLines) {
    fake(n::push::kId)->state()["authorisation"] = "authorized";
    fake(n::deviceid::kId)->state()["trackingStatus"] = "authorized";
    Make("ios");
    Start();
    loop.advance(100);
    ASSERT_EQ(finishes, 1);
    std::vector<std::string> texts;
    for (const auto& [status, msg] : notices) texts.push_back(status + ":" + msg);
    const std::vector<std::string> expected = {
        "ShowMsg1:DeviceID API取得的UID = ****E7DC", "ShowMsg:存入的UID = ****E7DC",
        "ShowMsg:Line API初始化完成", "ShowMsg:推播註冊成功(Success)"};
    // Compares order as well as wording: the identifier comes first, then Line, then push. The
    // identifier is shown by its last four characters only, so the one ending in 61E7DC appears as
    // ****E7DC.
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(core->GetDeviceUID(), kAdvertisingId);
    EXPECT_EQ(core->GetPNRegisterID(), "fake-push-token");
    // billing after push, then Finish
    EXPECT_EQ(fake(n::billing::kId)->argsOf("setup").size(), 1u);

    core->StartANECoreAPI([](int32_t, int32_t, rt::Json) {});
    core->ShowAPIInfo("Proc");
    // Debug lines and notices are separate channels, so both are gathered, after the two calls
    // above have had their chance to add lines.
    std::vector<std::string> everything = debug;
    for (const auto& [status, msg] : notices) everything.push_back(msg);
    for (const std::string& line : everything) {
        // Searches for the whole value, so the masked form ****E7DC passes while the full
        // identifier would fail.
        for (const char* secret : {kAdvertisingId, kVendorId, "fake-push-token",
                                   "player@example.com", "fake-fb-token", "10001"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(ANECoreTest, FinishIsReportedOnceWhenThePushTokenChangesLater) {
    fake(n::push::kId)->state()["authorisation"] = "authorized";
    Make("android");
    Start();
    loop.advance(100);
    ASSERT_EQ(finishes, 1);
    std::vector<int32_t> events;
    core->StartANECoreAPI([&events](int32_t type, int32_t index, rt::Json) {
        EXPECT_EQ(index, 0);
        events.push_back(type);
    });
    // The network event is delivered inside StartANECoreAPI itself, as the loop has not been
    // advanced since.
    ASSERT_EQ(events, std::vector<int32_t>{MobileKit::ANECore::kEventNetwork});
    // The same new token arrives twice, as a change and as a successful registration. The list
    // below expects a single token event for the pair, and the finished chain must not report
    // Finish again.
    fake(n::push::kId)->raise(std::string(n::push::kTokenChanged), rt::Json{{"token", "renewed"}});
    fake(n::push::kId)
        ->raise(std::string(n::push::kRegisterSuccess), rt::Json{{"token", "renewed"}});
    loop.advance(100);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(core->GetPNRegisterID(), "renewed");
    EXPECT_EQ(events, (std::vector<int32_t>{MobileKit::ANECore::kEventNetwork,
                                            MobileKit::ANECore::kEventPushTokenChanged}));
}

// The shell keeps its own reference to the purchase wrapper: an answer that comes after the
// owner is gone must not reach it.
TEST_F(ANECoreTest, ALateBillingAnswerAfterTheOwnerIsGoneReachesNothing) {
    fake(n::push::kId)->state()["authorisation"] = "authorized";
    // Setup stays unanswered, so the chain can finish only by running into the time limit, and the
    // real answer is still outstanding afterwards.
    fake(n::billing::kId)->answer("setup", rt::Json());
    Make("android");
    Start();
    loop.advance(MobileKit::ANECore::kStartWaitMs + 100);
    ASSERT_EQ(finishes, 1);
    // This second reference keeps the wrapper alive when the core goes. Without it the late answer
    // would have no receiver and the test would prove nothing.
    std::shared_ptr<MobileKit::AppBillingAPI> kept = core->g_mBillingAPI;
    ASSERT_TRUE(kept);
    core.reset();  // dropped without its Dispose
    // The wrapper is still there to hear this, but its owner has been destroyed. A callback that
    // still led to the owner would touch freed memory or count a second Finish.
    fake(n::billing::kId)->raise(std::string(n::billing::kSetupSuccess));
    loop.advance(100);
    EXPECT_EQ(finishes, 1);
    // The core went without its Dispose, so the wrapper is disposed by hand.
    kept->Dispose(" Test");
}

TEST_F(ANECoreTest, DeviceUIDChoiceOrder) {
    struct Case {
        const char* os;
        const char* langMode;
        const char* keychain;  // nullptr: nothing stored
        const char* tracking;
        const char* expectedUID;
        const char* expectedKeychain;  // nullptr: keychain untouched
        bool advertiserTracking;
    };
    // The first row shows a stored identifier winning even though tracking is denied; in the
    // second the stored value is replaced by the advertising identifier. Without a stored value,
    // iOS in TH mode takes the vendor's identifier when tracking is denied. HK and EN take the
    // vendor's even when it is authorized, and so does Android, which leaves the keychain alone.
    const Case cases[] = {
        {"ios", "TH", "KEPT-UID-0001", "denied", "KEPT-UID-0001", "KEPT-UID-0001", false},
        {"ios", "TH", "00000000-0000-0000-0000-000000000000", "authorized", kAdvertisingId,
         kAdvertisingId, true},
        {"ios", "TH", nullptr, "denied", kVendorId, kVendorId, false},
        {"ios", "TH", nullptr, "notDetermined", kAdvertisingId, kAdvertisingId, true},
        {"ios", "HK", nullptr, "authorized", kVendorId, kVendorId, false},
        {"ios", "EN", nullptr, "authorized", kVendorId, kVendorId, false},
        {"android", "TH", nullptr, "authorized", kVendorId, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + c.langMode + " " + c.tracking);
        if (core) core->Dispose(" Test");
        core.reset();
        bridge.restart();
        for (std::string_view id : rt::FakeServices::knownIds()) bridge.uninstall(id);
        rt::FakeServices::installAll(bridge);
        finishes = 0;
        // Fetched after the reinstall and kept for the round, because the keychain it holds is
        // read again once the chain has finished.
        auto app = fake(n::application::kId);
        if (c.keychain) {
            // The keychain entry is named after the language mode. Stored under another label, the
            // value would not be found and the row would behave as if nothing had been kept.
            std::string label = std::string(c.langMode) == "TH"   ? "TH"
                                : std::string(c.langMode) == "HK" ? "Zenda"
                                                                  : "Orbicon";
            app->state()["keychain"][label] = c.keychain;
        }
        fake(n::deviceid::kId)->state()["trackingStatus"] = c.tracking;
        Make(c.os, rt::Json::object(), rt::Json{{"sLangMode", c.langMode}});
        Start();
        loop.advance(200);
        ASSERT_EQ(finishes, 1);
        EXPECT_EQ(core->GetDeviceUID(), c.expectedUID);
        rt::Json keychain = app->state()["keychain"];
        if (c.expectedKeychain) {
            // Exactly one entry means that a replaced identifier overwrites the old one under the
            // same label instead of being added beside it.
            ASSERT_EQ(keychain.size(), 1u);
            EXPECT_EQ(keychain.begin().value(), c.expectedKeychain);
        } else {
            // The counts show that the keychain was not even read, which an unchanged content
            // alone would not prove.
            EXPECT_EQ(app->countOf("getKeychain"), 0u);
            EXPECT_EQ(app->countOf("setKeychain"), 0u);
        }
        // The flag passed on to Facebook is true in just the rows that end with the advertising
        // identifier.
        EXPECT_EQ(fake(n::signin::kFacebookId)->state()["advertiserTracking"].get<bool>(),
                  c.advertiserTracking);
        // The tracking status is asked for only on iOS in TH mode, so the HK and EN rows expect no
        // query although their double would answer "authorized". The row with a stored identifier
        // still asks.
        bool asksTracking = std::string(c.os) == "ios" && std::string(c.langMode) == "TH";
        EXPECT_EQ(fake(n::deviceid::kId)->countOf("getTrackingAuthorisationStatus") > 0,
                  asksTracking);
    }
}

TEST_F(ANECoreTest, TheShellDrivesTheStartByName) {
    auto owner = std::make_shared<MobileKit::ANECore>("android");
    // Going through the base reference keeps the test on the by-name route, so a method or field
    // that is not published under its name fails here even if the direct C++ call works.
    rt::Object& o = *owner;
    EXPECT_EQ(o.callMethod("DoInit", {rt::Value(rt::Json{{"sFacebookAppID", "fb"}})}).toString(),
              "InitFinish");
    o.callMethod("DoANEPreExecution", {});
    std::vector<std::string> statuses;
    o.callMethod("DoANEStart", {rt::Value(rt::Callback([&statuses](const rt::Args& a) {
                     statuses.push_back(a.at(0).toString());
                     return rt::Value();
                 }))});
    loop.advance(100);
    ASSERT_FALSE(statuses.empty());
    // Other statuses may come before it, but Finish has to be the last one reported.
    EXPECT_EQ(statuses.back(), "Finish");
    for (const char* field :
         {"g_mApplicationAPI", "g_mMessageAPI", "g_mVibrationAPI", "g_mFBAPI", "g_mBillingAPI",
          "g_mRateAPI", "g_mBatteryAPI", "g_mAppleSignInAPI", "g_mDialogAPI", "g_mWebView"})
        EXPECT_TRUE(o.getProperty(field).objectPtr()) << field;
    rt::Object* fb = o.getProperty("g_mFBAPI").objectPtr();
    EXPECT_TRUE(fb->callMethod("GetReadyStatus", {}).toBool());
    EXPECT_EQ(o.callMethod("GetDeviceUID", {}).toString(), kVendorId);
    EXPECT_EQ(o.callMethod("GetPNRegisterID", {}).toString(), "fake-push-token");
    // This core is held in a local pointer and not in the fixture's member, so TearDown will not
    // dispose it.
    o.callMethod("Dispose", {rt::Value(" Main")});
}

TEST_F(ANECoreTest, HuaweiKeySkipsPushAndBuildsTheHuaweiStore) {
    // Both store keys are given, so the test also settles which one wins: the setup below must
    // name the Huawei store.
    Make("android", rt::Json{{"sGooglePlayKey", "play"}, {"sHuaweiAppGalleryKey", "huawei"}});
    Start();
    loop.advance(100);
    EXPECT_EQ(finishes, 1);
    // Not even the permission is queried, so push is skipped as a whole rather than merely left
    // unregistered.
    EXPECT_EQ(fake(n::push::kId)->countOf("getAuthorisationStatus"), 0u);
    auto setup = fake(n::billing::kId)->argsOf("setup");
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(setup[0][1], "HUAWEI");
}

TEST_F(ANECoreTest, CoreFailuresAndThePcStart) {
    bridge.uninstall(n::core::kId);
    core = std::make_unique<MobileKit::ANECore>("ios");
    EXPECT_EQ(core->DoInit(), "InitError");
    EXPECT_EQ(core->GetErrorLog(), "NSK核心初始化失敗");
    // Starting after the failed DoInit reports StartFail within the call, without the loop being
    // advanced, and does not count as a Finish.
    Start();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(std::string("StartFail"), std::string("核心尚未初始化")));

    core = std::make_unique<MobileKit::ANECore>("pc");
    notices.clear();
    // The PC start needs neither DoInit nor the core service, which is still uninstalled here, and
    // it reports Finish before it returns. It leaves the device UID empty but does create the web
    // view.
    core->DoANEStartForPC([this](std::string status, rt::Json) {
        if (status == "Finish") ++finishes;
    });
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(core->GetDeviceUID(), "");
    EXPECT_EQ(core->GetWebViewMode(), "velm");
    EXPECT_TRUE(core->g_mWebView);
}

TEST_F(ANECoreTest, NetIPInfoSplitsTheServiceAnswer) {
    auto ipv6 = fake(n::ipv6::kId);
    ipv6->state()["answers"] = {
        {"v6.host", "64:ff9b::1&&ipv6"}, {"empty", ""}, {"bare", "10.0.0.1"}};
    core = std::make_unique<MobileKit::ANECore>("ios");
    EXPECT_EQ(core->GetNetIPInfo("v6.host"), (rt::Json{{"sIP", "64:ff9b::1"}, {"sIPVer", "ipv6"}}));
    EXPECT_EQ(core->GetNetIPInfo("empty"), (rt::Json{{"sIP", ""}, {"sIPVer", ""}}));
    EXPECT_EQ(core->GetNetIPInfo("bare"), (rt::Json{{"sIP", "10.0.0.1"}}));
    // DoInit has not run on this core, so the call returns an error text and creates no object.
    EXPECT_EQ(core->BuildADAPI(), "InfoError0");
    EXPECT_FALSE(core->g_mADAPI);
}

TEST_F(ANECoreTest, EventsBeforeTheEventCallbackAreDropped) {
    Make("ios");
    auto volume = fake<rt::FakeVolume>(n::volume::kId);
    // Muting before a callback is registered must leave no trace: the event is neither kept nor
    // replayed later.
    volume->setMuted(true);
    std::vector<rt::Json> mutes;
    core->StartANECoreAPI([&mutes](int32_t type, int32_t, rt::Json record) {
        // The callback receives other kinds of event too, such as the network event sent at
        // registration, so only the mute switch is collected.
        if (type == MobileKit::ANECore::kEventMuteSwitch) mutes.push_back(record);
    });
    volume->setMuted(false);
    // One record, and it is the unmuting, which proves that the earlier change was dropped and not
    // merely delayed.
    ASSERT_EQ(mutes.size(), 1u);
    EXPECT_EQ(mutes[0]["sVolumeStateType"], "Unmute");
}

}  // namespace
