/*
 * Loads the patch list from a local web server and follows the road the shell takes from there: to
 * the patch screen, to the login, or to a box that stops or offers a retry. A test starts a shell,
 * sets the stored patch version, registers the server's reply and calls LoadPatchList, then runs
 * the loop until the work name changes or a box appears. The remaining tests cover the values read
 * from the list, the load-time report, the automatic login and a retry after a failed fetch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobilePatchUI.h"
#include "ShellFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestWebServer.h"

namespace {

using testkit::Reply;

class MainPatchList : public ShellFixture {
protected:
    // The real screens, also when another test has put its own under their names.
    MainPatchList() {
        Register<MobileLobby::MobilePatchUI>("MobilePatchUI");
        Register<MobileLobby::MobileLoginUI>("MobileLoginUI");
    }
    // Registers T under the given name, replacing what stood there for this test. The last
    // argument tells the registry whether T is a MovieClip, worked out at compile time from its
    // base classes.
    template <class T>
    static void Register(const char* name) {
        rt::ClassRegistry::add(
            name, [] { return std::make_shared<T>(); }, std::is_base_of_v<rt::MovieClip, T>);
    }
    // Makes a new root and brings it to the state in which LoadPatchList may be called. The caller
    // must take an older root off the stage first.
    RecordingMain& Started() {
        auto& m = MakeRoot();
        stage.addChild(root);
        // Start-up runs on the loop's timers, so the clock is moved 1600 ms ahead before the
        // client is expected to be ready.
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        // The list's version is compared with this one, so the cases below are all to be read
        // against 2.0.15.
        m.bc_g_mGCTParam->sClientVer = "2.0.15";
        // Gives each message a text that names its own key, so a box shows which message it was
        // built from.
        for (const char* key : {"MainMsg9", "MainMsg10", "MainMsg17", "MainMsg20"})
            m.g_mLanguageObj[key] = std::string("text of ") + key;
        return m;
    }
    // Runs the loop on both clocks until `done` or about 20 s of the loop's time.
    bool RunUntil(const std::function<bool()>& done) {
        // 400 turns of 50 ms make the 20 s. Each turn also waits briefly in real time, because the
        // web replies come over a real connection that the loop's own clock cannot speed up.
        for (int i = 0; i < 400 && !done(); ++i) {
            loop.advance(50);
            loop.pumpUntil(done, 20);
        }
        // Asks once more, so a condition met in the very last turn still counts.
        return done();
    }
    // Builds a list with three files of versions 5, 8 and 9. The 8 is written as a string, so the
    // reader has to accept both forms.
    static rt::Json List(const std::string& version, rt::Json extra = rt::Json::object()) {
        rt::Json list = {{"AndroidNewVer", version},
                         {"UpdateMsg", "update"},
                         {"ListVer", 9},
                         {"DataList",
                          {{{"iVer", 5}, {"sFile", "VAZider/TH/a.txt"}},
                           {{"iVer", "8"}, {"sFile", "VAZider/TH/b.txt"}},
                           {{"iVer", 9}, {"sFile", "VAZider/TH/c.txt"}}}}};
        // Extra keys are added last and would replace a default of the same name.
        for (auto& [k, v] : extra.items()) list[k] = v;
        return list;
    }

    testkit::TestWebServer web;
};

// The lobby list's outcomes: a forced update, a refused device model, newer files (the patch
// screen), nothing newer (the login), and the failures with their retry box.
TEST_F(MainPatchList, TheLobbyListDecidesTheRoad) {
    struct Case {
        const char* what;
        Reply reply;
        // Decides which files are new: with 7 stored, version 5 is dropped and 8 and 9 remain;
        // with 9 stored nothing remains and the road leads to the login.
        int32_t storedVer;
        const char* work;     // the work the road ends in
        const char* boxType;  // nullptr: no box
        const char* boxText;
        int32_t boxMode;
        std::vector<std::string> patchList;
        bool stopped;  // the client refuses to run on
    };
    // Against client 2.0.15, version 3.0.0 forces the update and stops the client, while 2.0.16
    // only offers it: box mode 1, and the login opens as well. 2.0.9 counts as older, although a
    // plain text comparison would put it after 2.0.15, so the parts must be compared as numbers.
    const Case cases[] = {
        {"forced update",
         Reply::text(List("3.0.0").dump()),
         7,
         "DoLoadPatch",
         "Release",
         "text of MainMsg17",
         0,
         {},
         true},
        {"refused model",
         Reply::text(List("2.0.15", {{"NoSupportDevice", {"Pixel 9"}}}).dump()),
         7,
         "DoLoadPatch",
         "Release",
         "text of MainMsg20",
         0,
         {},
         false},
        {"newer files",
         Reply::text(List("2.0.15").dump()),
         7,
         "PatchUI",
         nullptr,
         "",
         0,
         {"VAZider/TH/b.txt", "VAZider/TH/c.txt"},
         false},
        {"optional update",
         Reply::text(List("2.0.16").dump()),
         9,
         "LoginUI",
         "Release",
         "text of MainMsg17",
         1,
         {},
         false},
        {"nothing newer",
         Reply::text(List("2.0.9").dump()),
         9,
         "LoginUI",
         nullptr,
         "",
         0,
         {},
         false},
        {"no entry above the stored version",
         Reply::text(List("2.0.15").dump()),
         9,
         "LoginUI",
         nullptr,
         "",
         0,
         {},
         false},
        {"empty list",
         Reply::text(""),
         7,
         "DoLoadPatch",
         "ReloadPatch",
         "text of MainMsg9",
         0,
         {},
         false},
        {"not an object",
         Reply::text("[1,2]"),
         7,
         "DoLoadPatch",
         "ReloadPatch",
         "text of MainMsg9",
         0,
         {},
         false},
        {"fetch fails",
         Reply::text("gone", 404),
         7,
         "DoLoadPatch",
         "ReloadPatch",
         "text of MainMsg10",
         0,
         {},
         false},
    };
    // Gives each row its own path on the shared server, so a reply registered for an earlier row
    // cannot answer a later one.
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row has no root yet. Later rows must take the old one off the stage before
        // Started() makes the next.
        if (root) {
            stage.removeChild(root.get());
            root.reset();
        }
        auto& m = Started();
        // Fixes the device model for all rows. It has an effect just in the row whose list names
        // Pixel 9 as not supported.
        m.setDynamicMethod("GetSystemProperties",
                           [](const rt::Args&) { return rt::Value("Pixel 9"); });
        m.g_mMainInfo->iPatchVer = c.storedVer;
        const std::string path = "/list" + std::to_string(++serial) + "/PatchList.txt";
        web.on(path, c.reply);
        // The server counts requests over all rows, so the attempts of this row are the difference
        // from here.
        const size_t before = web.requestCount();
        m.LoadPatchList(web.url(path));
        EXPECT_EQ(Work(), "DoLoadPatch");
        // Either event ends the wait: a failure leaves the work name as it is and shows a box,
        // while a good list changes the work.
        EXPECT_TRUE(RunUntil([&] { return !m.boxes.empty() || Work() != "DoLoadPatch"; }));
        EXPECT_EQ(Work(), c.work);
        if (c.boxType) {
            ASSERT_FALSE(m.boxes.empty());
            EXPECT_EQ(m.boxes[0].sType, c.boxType);
            // Checks only that the text begins with the message, since a box may add details after
            // it.
            EXPECT_EQ(m.boxes[0].sMeg.rfind(c.boxText, 0), 0u) << m.boxes[0].sMeg;
            EXPECT_EQ(m.boxes[0].iBtnMode, c.boxMode);
        } else {
            // The message part is evaluated only when the check fails, and then there is a box to
            // read, so index 0 is valid there.
            EXPECT_TRUE(m.boxes.empty()) << m.boxes[0].sType;
        }
        EXPECT_EQ(m.g_mMainInfo->sPatchList, rt::Json(c.patchList));
        EXPECT_EQ(m.g_mMainInfo->bDontRunClient, c.stopped);
        // The stored version changes only once the patch screen has written the files.
        EXPECT_EQ(m.g_mMainInfo->iPatchVer, c.storedVer);
        if (std::string(c.work) == "PatchUI") {
            EXPECT_EQ(m.g_mMainInfo->iNewPatchVer, 9);
            ASSERT_NE(m.g_mPatchUI_mc, nullptr);
            EXPECT_EQ(m.g_mPatchUI_mc->parent(), m.g_mMainLayer_mc.get());
            EXPECT_EQ(m.g_mGAReport["2"], "版本更新");
        }
        if (std::string(c.what) == "fetch fails") {
            // Six attempts, then the loader is dropped for the retry's fresh one.
            EXPECT_EQ(web.requestCount() - before, 6u);
            EXPECT_EQ(m.g_mTxtLoader, nullptr);
        }
        if (std::string(c.what) == "empty list") {
            // An empty reply still was a finished fetch, so unlike after a failed one the loader
            // is kept.
            EXPECT_NE(m.g_mTxtLoader, nullptr);
        }
        // Whatever the outcome, no timeout may be left running, or it could fire later in another
        // work.
        EXPECT_EQ(m.g_mMainInfo->iCheckProcTimeoutID, 0u);
    }
}

TEST_F(MainPatchList, TheListIsReadIntoTheSharedRecords) {
    auto& m = Started();
    m.g_mMainInfo->iPatchVer = 9;
    // The reply starts with a UTF-8 byte order mark, which has to be skipped before the text is
    // parsed as JSON.
    web.on("/PatchList.txt",
           Reply::text("\xEF\xBB\xBF" + List("2.0.15", {{"SignalList", {300, 600, 900, 1200}},
                                                        {"Deposid", "1"},
                                                        {"IOSDeposid", 2},
                                                        {"UpdateLink", "https://store/app"},
                                                        {"iOSAPPId", 42}})
                                            .dump()));
    m.LoadPatchList(web.url("/PatchList.txt"));
    ASSERT_TRUE(RunUntil([&] { return Work() != "DoLoadPatch"; }));
    // Taken from the last of the four signal steps, 300, 600, 900 and 1200.
    EXPECT_EQ(m.g_mMainInfo->iNetOKPing, 1200);
    EXPECT_EQ(m.g_mLobbyParam->iNetSignalList, (rt::Json{300, 600, 900, 1200}));
    // The string "1" switches this on, while the number 2 leaves the iOS switch off: a value that
    // is merely not zero is not enough there.
    EXPECT_TRUE(m.g_mLobbyParam->bMoreDeposit);
    EXPECT_FALSE(m.g_mLobbyParam->bOpenIOSDeposit);
    EXPECT_EQ(m.g_mMainInfo->sUpdateLink, "https://store/app");
    // The list gives the id as the number 42, the record keeps it as text.
    EXPECT_EQ(m.g_mOrbParam->siOSAppId, "42");
    EXPECT_EQ(m.g_mMainInfo->sPatchClientVer, "2.0.15");
    EXPECT_EQ(m.milestones.back(), "Load_Patch_OK");
    // The address carries the clock, so no cache answers it.
    EXPECT_EQ(web.requests().back().query.rfind("v=", 0), 0u);
}

// The lobby language file switches the load-time report: only a switch it gives turns it off.
TEST_F(MainPatchList, AMissingReportSwitchLeavesTheLoadTimeReportOn) {
    web.on("/report", Reply::text("ok"));
    web.on("/PatchList.txt", Reply::text(List("2.0.15").dump()));
    // The null entry stands for a language file without the switch, which is not the same as one
    // that says "0".
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"0", false}, {"1", true}};
    for (const auto& [given, on] : cases) {
        SCOPED_TRACE(given ? given : "(missing)");
        if (root && root->parent()) stage.removeChild(root.get());
        auto& m = Started();
        m.g_mMainInfo->iPatchVer = 9;
        // Points the report at the local server, where the test can see it arrive.
        m.g_mLanguageObj["MainMsg24"] = web.url("/report");
        if (given) m.g_mLanguageObj["MainMsg25"] = given;
        m.LoadPatchList(web.url("/PatchList.txt"));
        ASSERT_TRUE(RunUntil([&] { return Work() != "DoLoadPatch"; }));
        // Counted after the list has been loaded, so the requests made for the list are left out
        // of the search below.
        const size_t before = web.requestCount();
        // The measurement has to be opened before a report on it can be sent.
        m.StartRecordITLog("Test");
        m.SendReportITLog("Load_Lang_OK", "Test");
        // A report sent closes its measurement; a skipped one leaves it open.
        EXPECT_EQ(m.g_mMainInfo->sReportItLogTimeInfo.empty(), on);
        const auto reported = [&] {
            // Keeps one copy of the requests, because both ends of the search must come from the
            // same container while the server may still be adding to its own.
            const auto got = web.requests();
            return std::any_of(got.begin() + static_cast<std::ptrdiff_t>(before), got.end(),
                               [](const auto& r) { return r.path == "/report"; });
        };
        // Waits only where a report is due. With the switch at "0" the measurement that stayed
        // open shows that it was skipped.
        if (on) {
            EXPECT_TRUE(RunUntil(reported));
        }
    }
}

TEST_F(MainPatchList, ASavedLoginSourceLogsInAutomatically) {
    // A login screen that leaves the automatic-login mark for the test to read.
    Register<rt::Sprite>("MobileLoginUI");
    auto& m = Started();
    // A saved source from an earlier login is what sets the mark; the patch version of 9 makes
    // sure the road goes to the login and not to the patch screen.
    m.g_mPlayerParam->sLoginFrom = "LOGIN_FROM_GUEST";
    m.g_mMainInfo->iPatchVer = 9;
    web.on("/PatchList.txt", Reply::text(List("2.0.15").dump()));
    m.LoadPatchList(web.url("/PatchList.txt"));
    ASSERT_TRUE(RunUntil([&] { return Work() != "DoLoadPatch"; }));
    EXPECT_EQ(Work(), "LoginUI");
    EXPECT_TRUE(m.g_mLobbyParam->bDoAutoLogin);
}

}  // namespace

namespace {

// The retry box loads the list again: after a fetch that failed for good, the next load makes a
// fresh loader and the road goes on.
TEST_F(MainPatchList, ARetryAfterAFailedFetchStartsAfresh) {
    auto& m = Started();
    m.g_mMainInfo->iPatchVer = 9;
    web.on("/gone/PatchList.txt", Reply::text("gone", 404));
    m.LoadPatchList(web.url("/gone/PatchList.txt"));
    // Waits for the box and not for a new work, since the work stays at DoLoadPatch after a failed
    // fetch.
    ASSERT_TRUE(RunUntil([&] { return !m.boxes.empty(); }));
    EXPECT_EQ(m.boxes[0].sType, "ReloadPatch");
    EXPECT_EQ(m.g_mTxtLoader, nullptr);

    web.on("/PatchList.txt", Reply::text(List("2.0.15").dump()));
    // Called directly on the same shell, without a new start, so the method itself has to make the
    // loader that the failure dropped.
    m.LoadPatchList(web.url("/PatchList.txt"));
    // The first box is still in the record, so a wait for a box would end at once; the change of
    // work is the sign to wait for.
    ASSERT_TRUE(RunUntil([&] { return Work() != "DoLoadPatch"; }));
    EXPECT_EQ(Work(), "LoginUI");
    // Still the one box from the failed fetch: the second load must not add another.
    EXPECT_EQ(m.boxes.size(), 1u);
}

}  // namespace
