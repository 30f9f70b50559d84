/*
 * Takes a recording client through start-up on a manual clock: the stage size settles, the design
 * is fitted to it, the configuration file is read, and the hooks run in a fixed order. Later tests
 * cover how configuration errors end in a release box, and how debug lines are filtered, masked,
 * cut and kept for reports. The rest deals with the book of registered listeners and with small
 * date and JSON wrappers. Because the clock is manual, the tests can check the exact millisecond
 * at which a step happens.
 */
#include <gtest/gtest.h>

#include "RecordingClient.h"
#include "runtime/kernel/Timer.h"
#include "runtime/kernel/Utf16.h"

namespace coretest {
namespace {

using StartUp = CoreFixture;

TEST_F(StartUp, FitsAfterTheSizeIsStillAndThenLoadsTheConfiguration) {
    writeConfig(kShippedConfig);
    auto c = makeClient();
    c->bcDetectMobileSize();
    stage.setStageSize(800, 600);  // at 0 ms
    loop.advance(1000);
    stage.setStageSize(812, 375);
    loop.advance(1000);
    // Each change starts the 1500 ms of quiet anew. The last one is at 2000 ms, so the fit is due
    // at 3500 ms: not yet after 1499 ms more, but after the next one.
    stage.setStageSize(960, 640);  // the last change, at 2000 ms
    loop.advance(1499);
    EXPECT_EQ(c->bc_g_mGCTParam->iMobileScale, 0);
    EXPECT_FALSE(c->called("bcClientInit"));
    loop.advance(1);
    EXPECT_EQ(c->bc_g_mGCTParam->iMobileResizeW, 960);
    // 960 / 480 and 640 / 320 are both 2.
    EXPECT_EQ(c->bc_g_mGCTParam->iMobileScale, 2);
    EXPECT_TRUE(c->called("bcClientInit"));
    loop.advance(10);  // the configuration file is read between handlers
    ASSERT_TRUE(c->bcClientIsReady());
    EXPECT_EQ(c->calls,
              (std::vector<std::string>{"bcClientInit", "bcSetGCTConfigData", "bcClientStartUp"}));
    EXPECT_EQ(c->bc_g_mGCTParam->sGamePath, "app:/");
    EXPECT_DOUBLE_EQ(c->scaleX(), 2);
    // A size change after the fit no longer restarts anything.
    stage.setStageSize(1000, 500);
    loop.advance(3000);
    EXPECT_EQ(c->bc_g_mGCTParam->iMobileResizeW, 960);
}

TEST_F(StartUp, FitsTheDesignToTheScreen) {
    // The design is 480 by 320 and the smaller ratio wins. For 960x540 the ratios are 2 and
    // 1.6875, so the stage is 960 / 1.6875 = 569 wide after rounding, and the offset is (569 -
    // 480) / 2 = 44.5. For 800x600 the width decides, the stage is 360 high, and the offset is
    // (360 - 320) / 2 = 20. An offset of -1 was not set by the fit, and equal ratios count as not
    // wide.
    struct Case {
        double w, h;
        double scale, stageW, stageH, posX, posY;
        bool wide;
    } cases[] = {
        {960, 540, 1.6875, 569, 320, 44.5, -1, true},
        {800, 600, 800.0 / 480.0, 480, 360, -1, 20, false},
        {960, 640, 2, 480, 320, -1, 0, false},
        {812, 375, 1.171875, 693, 320, 106.5, -1, true},
    };
    for (const auto& k : cases) {
        // A new client for each size, because a fit leaves the offset of the other direction as it
        // was.
        auto c = makeClient();
        c->bcModifyMobileCurrentSize(k.w, k.h);
        const auto& p = *c->bc_g_mGCTParam;
        EXPECT_DOUBLE_EQ(p.iMobileScale, k.scale) << k.w << "x" << k.h;
        EXPECT_EQ(p.iMobileStageW, k.stageW) << k.w << "x" << k.h;
        EXPECT_EQ(p.iMobileStageH, k.stageH) << k.w << "x" << k.h;
        EXPECT_EQ(p.iMobileModifyPosX, k.posX) << k.w << "x" << k.h;
        EXPECT_EQ(p.iMobileModifyPosY, k.posY) << k.w << "x" << k.h;
        EXPECT_EQ(p.bIsWidthScreen, k.wide) << k.w << "x" << k.h;
        EXPECT_DOUBLE_EQ(c->scaleY(), k.scale);
    }
}

TEST_F(StartUp, RepeatedSizeChangesNothingAndATallFitKeepsTheWideOffset) {
    auto c = makeClient();
    c->bcModifyMobileCurrentSize(960, 540);
    // A value no fit would produce here. If the repeated size were fitted again, it would be
    // overwritten with 1.6875.
    c->setScaleX(5);
    c->bcModifyMobileCurrentSize(960, 540);
    EXPECT_EQ(c->scaleX(), 5);  // untouched
    c->bcModifyMobileCurrentSize(800, 600);
    const auto& p = *c->bc_g_mGCTParam;
    EXPECT_FALSE(p.bIsWidthScreen);
    EXPECT_EQ(p.iMobileModifyPosY, 20);
    // Left from the wide fit, as is the stage width below. Code that reads an offset therefore has
    // to look at bIsWidthScreen first to know which one is current.
    EXPECT_EQ(p.iMobileModifyPosX, 44.5);
    EXPECT_EQ(p.iMobileStageW, 569);
}

TEST_F(StartUp, ScreenFitOperationsDoNothingAfterTheRelease) {
    auto c = makeClient();
    c->bcModifyMobileCurrentSize(960, 540);
    c->bcDisposeUI();
    const size_t lines = console.size();
    // A size that would change the scale before the release; the scale must stay at 1.6875 and no
    // console line may appear.
    c->bcModifyMobileCurrentSize(800, 600);
    c->callMethod("bcPrintMobileScreen");
    EXPECT_DOUBLE_EQ(c->scaleX(), 1.6875);
    EXPECT_EQ(console.size(), lines);
}

// ---- configuration --------------------------------------------------------------------------

class Config : public CoreFixture {
protected:
    std::shared_ptr<RecordingClient> startWith(const std::string& text) {
        writeConfig(text);
        auto c = makeClient();
        c->bcDetectMobileSize();
        // The 1500 ms of quiet plus 100 ms for reading and applying the file. The client is
        // returned even if start-up failed, so callers check whether it is ready.
        loop.advance(1600);
        return c;
    }
};

TEST_F(Config, TheShippedFileSetsEveryRecord) {
    auto c = startWith(kShippedConfig);
    ASSERT_TRUE(c->bcClientIsReady());
    const auto& p = *c->bc_g_mGCTParam;
    const auto& w = *c->watchRecord();
    const auto& n = *c->socketRecord();
    EXPECT_TRUE(p.bOpenPing);
    EXPECT_TRUE(p.bRspPingMode);
    EXPECT_EQ(p.iPingTimerMax, 30);
    EXPECT_EQ(p.iSendPktErrMax, 5);
    EXPECT_FALSE(p.bAutoMemoryClear);
    EXPECT_TRUE(p.bLocalLogin);
    EXPECT_FALSE(p.bIsOLMode);
    EXPECT_EQ(n.sProxyIP, "127.0.0.1");
    EXPECT_EQ(n.iProxyPort, 8401);
    EXPECT_EQ(w.iLoadUITimeOut, 40);
    EXPECT_EQ(w.iRevNormalTimeOut, 40);
    EXPECT_EQ(w.iReconnectTimeOut, 120);
    EXPECT_EQ(w.iPackLowPowValMax, 10);
    EXPECT_EQ(w.iMemLowPowValMax, 26);
    EXPECT_EQ(w.iLowPowJudegMax, 1);
    EXPECT_EQ(w.iProcessTimeOut, 30);
    EXPECT_TRUE(c->boxes.empty());
}

// Ties the constant used by these tests to the real asset. Parsed values are compared, so a
// different layout of the file does not matter.
TEST_F(Config, TheFileInTheAssetsIsTheShippedOne) {
    std::FILE* f = std::fopen(CASINO_SOURCE_DIR "/assets/Config.txt", "rb");
    ASSERT_NE(f, nullptr);
    // The buffer limits what is read: a file above 4096 bytes would be cut and would then fail to
    // parse.
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    EXPECT_EQ(rt::Json::parse(text), rt::Json::parse(kShippedConfig));
}

TEST_F(Config, MissingOrMistypedKeysKeepTheirBuiltInValues) {
    // One missing key and three of the wrong type: text for a number, text for a flag, a number
    // for a flag. None of them may stop start-up; the built-in value stays and a line names the
    // key.
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"Con3":true,"Con16":true})", "Con5"},
        {R"({"Con5":"30","Con3":true})", "Con5"},
        {R"({"Con3":"yes","Con5":12})", "Con3"},
        {R"({"Con16":1})", "Con16"},
    };
    for (const auto& k : cases) {
        console.clear();
        auto c = startWith(k.text);
        ASSERT_TRUE(c->bcClientIsReady()) << k.text;
        const auto& p = *c->bc_g_mGCTParam;
        if (std::string(k.key) == "Con5") {
            EXPECT_EQ(p.iPingTimerMax, 30) << k.text;
        } else if (std::string(k.key) == "Con3") {
            EXPECT_TRUE(p.bOpenPing) << k.text;
        } else {
            EXPECT_TRUE(p.bRspPingMode) << k.text;
        }
        // The blank after the key keeps a longer key that begins the same way from matching.
        EXPECT_GE(shownCount(std::string(k.key) + " "), 1u) << k.text;
        EXPECT_EQ(shownCount("built-in value kept") > 0, true);
    }
    // Con19 may be left out silently.
    console.clear();
    auto c = startWith(R"({"Con3":true})");
    EXPECT_EQ(shownCount("Con19"), 0u);
    EXPECT_FALSE(c->bc_g_mGCTParam->bAutoMemoryClear);
}

TEST_F(Config, AFileThatCannotBeAppliedEndsInTheReleaseBox) {
    // The last two are valid JSON but no objects, and are refused like text that does not parse.
    // The configuration hook must not run for any of them.
    const char* bad[] = {"", "   ", "{not json", "[1,2]", "42"};
    for (const char* text : bad) {
        auto c = startWith(text);
        EXPECT_FALSE(c->bcClientIsReady()) << text;
        EXPECT_FALSE(c->called("bcSetGCTConfigData")) << text;
        ASSERT_EQ(c->boxes.size(), 1u) << text;
        EXPECT_EQ(c->boxes[0].type, "Release");
        EXPECT_EQ(c->boxes[0].buttons, 0);
    }
}

TEST_F(Config, StartUpHookFailureShowsTheConfigurationBox) {
    writeConfig(kShippedConfig);
    auto c = makeClient();
    c->bc_g_mGCTParam->bDebugMode = false;
    // An exception from the shell's start-up hook is caught by the core and ends in the
    // configuration box instead of leaving the event loop.
    c->onStartUp = [] { throw rt::Error("shell failed"); };
    c->bcDetectMobileSize();
    loop.advance(1600);
    ASSERT_EQ(c->boxes.size(), 1u);
    EXPECT_EQ(c->boxes[0].type, "Release");
    EXPECT_EQ(c->boxes[0].text, c->bc_g_mSystemMegObj["LOAD_CONFIG_ERROR"].get<std::string>());
}

TEST_F(Config, AMissingFileIsTriedSixTimesThenReleases) {
    auto c = makeClient();
    // In debug mode the critical report would be held back, and the lines counted below would not
    // appear.
    c->bc_g_mGCTParam->bDebugMode = false;
    c->bcDetectMobileSize();
    loop.advance(1600);
    // The text loader's own five retries: six requests in all.
    EXPECT_EQ(consoleCount("TxtLoader Load : app:/Config.txt"), 6u);
    // The critical report releases (its lines are dropped: there is no connection yet), then
    // the configuration box replaces the report's box.
    EXPECT_EQ(consoleCount("Proc == bcCriticalErrorHappend : true Load Config Error : "
                           "app:/Config.txt"),
              1u);
    // A critical report consists of two lines, and each is dropped separately.
    EXPECT_EQ(consoleCount("Socket Not Connected, Log Dropped"), 2u);
    ASSERT_EQ(c->boxes.size(), 2u);
    EXPECT_EQ(c->boxes[0].type, "Release");
    EXPECT_EQ(c->boxes[0].text, c->bc_g_mSystemMegObj["LOAD_DATA_ERROR"].get<std::string>() +
                                    " Load Config Error : app:/Config.txt");
    EXPECT_EQ(c->boxes[1].type, "Release");
    EXPECT_EQ(c->boxes[1].text, "遊戲設定檔讀取有誤，請先退出遊戲APP再重新開啟試試。");
    EXPECT_FALSE(c->called("bcSetGCTConfigData"));
}

// ---- debug lines ----------------------------------------------------------------------------

TEST_F(StartUp, DebugModesFilterLines) {
    // Modes 0 and 9 let everything through. Mode 1 passes the socket lines, mode 2 lines written
    // while the game UI is the current work, and mode 3 those written elsewhere. Mode 4 passes the
    // keywords set below and received data, but a jackpot packet is refused even when a keyword
    // matches.
    struct Case {
        int mode;
        const char* work;
        const char* line;
        bool passes;
    } cases[] = {
        {0, "LobbyUI", "Proc == anything", true},
        {9, "LobbyUI", "Proc == anything", true},
        {1, "LobbyUI", "Proc == bcDoSocketSend : x", true},
        {1, "LobbyUI", "Rev == OnNetData : 3 ms x", true},
        {1, "LobbyUI", "Proc == other", false},
        {2, "GameUI", "Proc == other", true},
        {2, "LobbyUI", "Proc == other", false},
        {3, "LobbyUI", "Proc == other", true},
        {3, "GameUI", "Proc == other", false},
        {4, "LobbyUI", "Proc == ADMOB shown", true},
        {4, "LobbyUI", "Rev == OnNetData : x", true},
        {4, "LobbyUI", "Proc == ADMOB GWY2GCT_NTF_JACKPOT", false},
        {4, "LobbyUI", "Proc == other", false},
    };
    auto c = makeClient();
    auto& p = *c->bc_g_mGCTParam;
    p.sGameUIWorkName = "GameUI";
    p.mDefLogKeyWordList = {"bcRevHTTPRsp", "ADMOB", "Test Debug", "大頭照"};
    for (const auto& k : cases) {
        p.iShowDebugLogMode = k.mode;
        p.sNowWorkName = k.work;
        c->shown.clear();
        c->bcPushDebugMeg(k.line);
        ASSERT_EQ(c->shown.size(), k.passes ? 1u : 0u) << k.mode << " " << k.line;
        if (k.passes) {
            // A line that passes gets the current work name added at its end.
            EXPECT_EQ(c->shown[0], std::string(k.line) + " WN : " + k.work);
        }
    }
}

TEST_F(StartUp, KeepsTheLastFiveProcessLinesUnlessAReportIsUnderWay) {
    auto c = makeClient();
    auto& kept = c->watchRecord()->sLastDebugMeg;
    kept.clear();
    // Seven lines, 0 to 6, in a list of five: 0 and 1 drop out at the front.
    for (int i = 0; i < 7; ++i) c->bcPushDebugMeg("Proc == line " + std::to_string(i));
    // The kind is the first word up to the blank. Here that word is "Proc==", so the line is not
    // kept.
    c->bcPushDebugMeg("Proc== glued");  // another kind word
    c->bcPushDebugMeg("UI == not a process line");
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept.front(), "Proc == line 2 WN : BasicCient");
    EXPECT_EQ(kept.back(), "Proc == line 6 WN : BasicCient");
    // While a report is under way the list is frozen, so lines written by the report itself cannot
    // push out the ones it has to quote. They are still shown.
    c->bc_g_mGCTParam->bIsErrorHappend = true;
    c->bcPushDebugMeg("Proc == during report");
    EXPECT_EQ(kept.back(), "Proc == line 6 WN : BasicCient");
    EXPECT_EQ(c->shown.back(), "Proc == during report WN : BasicCient");
}

TEST_F(StartUp, MasksCredentialsInDebugLinesAndTheConsole) {
    auto c = makeClient();
    c->bcPushDebugMeg(
        R"(Proc == x : {"proto":"GCT2GWY_REQ_LOGIN","one_time_pass":"OTP123","id":7})");
    ASSERT_FALSE(c->shown.empty());
    EXPECT_NE(c->shown.back().find(R"("one_time_pass":"***")"), std::string::npos);
    EXPECT_EQ(c->shown.back().find("OTP123"), std::string::npos);
    // Written past the client's debug function, so this shows that the console does its own
    // masking.
    rt::trace(R"(direct {"access_token":"TOKEN9"})");
    EXPECT_EQ(console.back(), R"(direct {"access_token":"***"})");
    c->bcDisposeUI();
    // After the release lines still pass the mask, and go to the console unextended.
    c->bcPushDebugMeg(R"(Proc == late {"password":"pw"})");
    EXPECT_EQ(console.back(), R"(trace ==> Proc == late {"password":"***"})");
}

TEST_F(StartUp, CutsALongLineOnACharacterBoundaryInTheLogAndOnTheConsole) {
    auto c = makeClient();
    // Three-byte characters after one ASCII byte: byte 4096 falls inside a character.
    std::string text = "Proc == x";
    while (text.size() < 50000) text += "ก";
    text += R"({"password":"tail-secret"})";
    c->bcPushDebugMeg(text);
    const std::string kept = c->bc_g_mDebugLog->g_sDebugClientMeg.back();
    // The length noted is the masked line's: "tail-secret" became "***".
    const size_t full = text.size() - std::string("tail-secret").size() + 3;
    const std::string note = " ... [cut, " + std::to_string(full) + " bytes in all]";
    for (const std::string& line : {kept, console.back(), c->shown.back()}) {
        ASSERT_NE(line.find(note), std::string::npos) << line.substr(line.size() - 80);
        // The 200 bytes are room for the note and for what the log and the console add around the
        // line.
        EXPECT_LT(line.size(), 4096u + 200u);
        EXPECT_TRUE(rt::utf16::isValidUtf8(line));
        EXPECT_EQ(line.find("tail-secret"), std::string::npos);
    }
    // A line at the limit is left whole.
    c->bcPushDebugMeg("Proc == " + std::string(4096 - 8, 'a'));
    EXPECT_EQ(c->shown.back().find("[cut,"), std::string::npos);
}

TEST_F(StartUp, AFailingDebugHookNeverReachesTheWriter) {
    struct Throwing : RecordingClient {
        // Debug lines are written from many places in the core, so an exception from the view must
        // end inside bcPushDebugMeg.
        void bcShowDebugMeg(const std::string&) override { throw rt::Error("view broke"); }
    };
    auto c = std::make_shared<Throwing>();
    EXPECT_NO_THROW(c->bcPushDebugMeg("Proc == hello"));
}

// ---- listener book --------------------------------------------------------------------------

TEST_F(StartUp, BooksListenersByNameOrPlace) {
    auto c = makeClient();
    c->bcPushDebugMeg("Proc == start");
    const auto baseline = c->listenBook();  // the start-up's own registrations
    rt::Timer timer(1000);
    rt::Listener fn([](rt::Event&) {});
    c->bcSetUIObjListen(true, &timer, "timer", fn);
    c->bcSetUIObjListen(true, &timer, "timer", fn);  // again: one registration, one key
    EXPECT_EQ(timer.listenerCount("timer"), 1u);
    auto book = c->listenBook();
    ASSERT_EQ(book.size(), baseline.size() + 1);
    // A key is the object's name or place, "&" and the event. A timer has no name, hence "NoName".
    EXPECT_EQ(book.back(), "NoName&timer");

    auto box = std::make_shared<rt::MovieClip>();
    box->setName("Box");
    auto win = std::make_shared<rt::MovieClip>();
    win->setName("MsgWin_mc");
    auto btn = std::make_shared<rt::MovieClip>();
    btn->setName("Fun0_btn");
    box->addChild(win);
    win->addChild(btn);
    c->bcSetUIObjListen(true, btn.get(), "click", fn);
    // The place is built from the names of the parents, outermost first. Two buttons of the same
    // name in different windows therefore get different keys.
    EXPECT_EQ(c->listenBook().back(), "Box_MsgWin_mc_Fun0_btn&click");
    c->bcSetUIObjListen(false, btn.get(), "click", fn);
    c->bcSetUIObjListen(false, &timer, "timer", fn);
    EXPECT_EQ(c->listenBook(), baseline);
    EXPECT_FALSE(timer.hasEventListener("timer"));

    // A handler registered directly stays: both the addition and the removal say so, and the
    // removal keeps the key.
    rt::Listener other([](rt::Event&) {});
    // Added without the book, so the book's calls cannot remove it. The timer still has a listener
    // for the event after their removal, which is what the "Remove Fail" lines report.
    timer.addEventListener("timer", other);
    c->shown.clear();
    // The last argument replaces the object's name in the key, giving "T&timer".
    c->bcSetUIObjListen(true, &timer, "timer", fn, "T");
    EXPECT_EQ(shownCount("Proc == bcSetUIObjListen Remove Fail 0 : "), 1u);
    c->bcSetUIObjListen(false, &timer, "timer", fn, "T");
    // The list of shown lines is not cleared in between, so this is one from adding and one from
    // removing.
    EXPECT_EQ(shownCount("Proc == bcSetUIObjListen Remove Fail 0 : "), 2u);
    EXPECT_EQ(shownCount("Proc == bcSetUIObjListen Remove Fail : "), 1u);
    EXPECT_EQ(c->listenBook().back(), "T&timer");
}

TEST_F(StartUp, PrintsAnEmptyBookInThreeLines) {
    auto c = makeClient();
    // Takes out the one entry a new client has. The listener passed is a new one, so the book
    // finds the entry by its key.
    c->bcSetUIObjListen(false, c.get(), "addedToStage", rt::Listener([](rt::Event&) {}), "Init");
    ASSERT_TRUE(c->listenBook().empty());
    c->shown.clear();
    c->bcPrintListenList(" UI : X");
    EXPECT_EQ(c->shown, (std::vector<std::string>{
                            "=========== Check Listen =============  UI : X WN : BasicCient",
                            "No Record Listen WN : BasicCient",
                            "========================================  WN : BasicCient"}));
}

// ---- small wrappers -------------------------------------------------------------------------

TEST_F(StartUp, CountsCalendarDaysBetweenLocalDates) {
    // Seven hours ahead of UTC. At 0:30 local time the UTC date is still the day before, so
    // counting by UTC dates would give wrong results.
    clock->setTzOffsetMinutes(420);
    clock->setWallStart(rt::Clock::fromCalendar({2027, 3, 10, 0, 30, 0, 0, 3}, 420));
    auto c = makeClient();
    // Months count from 0 in this call, so 2 is March, whereas fromCalendar above takes 3 for
    // March.
    EXPECT_EQ(c->bcGetDifferenceDays(2027, 2, 9), 1);  // yesterday, though only 24.5 h passed
    EXPECT_EQ(c->bcGetDifferenceDays(2027, 2, 10), 0);
    // Midnight of the 12th is 47.5 hours away. Dividing the hours and cutting off the rest would
    // give -1, but by calendar it is two days.
    EXPECT_EQ(c->bcGetDifferenceDays(2027, 2, 12), -2);
    EXPECT_EQ(c->bcGetDifferenceDays(2026, 2, 10), 365);
    EXPECT_EQ(c->bcGetDifferenceDays(2026, 14, 10), 0);  // month 14 of 2026 is March 2027
    EXPECT_EQ(c->bcGetLogNowHrMinSec(), "3/10 0:30:0");
}

TEST_F(StartUp, JsonWrappersFollowTheirModes) {
    auto c = makeClient();
    EXPECT_EQ(c->bcMakeJSONString(nullptr), "");
    EXPECT_EQ(c->bcMakeJSONString(rt::Json{{"proto", "A"}}), R"({"proto":"A"})");
    // A mode without an encoder gives an empty string and no error; decoding with an unknown mode
    // gives null in the same way.
    EXPECT_EQ(c->bcMakeJSONString(rt::Json{{"proto", "A"}}, 2), "");
    EXPECT_TRUE(c->bcDecodeJSONString("").is_null());
    // Broken text throws, while empty text is taken as "nothing there" and gives null, so callers
    // have to handle both.
    EXPECT_THROW(c->bcDecodeJSONString("{x"), rt::Error);
    EXPECT_TRUE(c->bcDecodeJSONString(R"({"a":1})", 5).is_null());
    // Calls by name reach the same members.
    rt::Value r = c->callMethod("bcMakeJSONString", {rt::Value(rt::Json{{"k", 1}})});
    EXPECT_EQ(r.toString(), R"({"k":1})");
    // The property hands out the client's own record and not a copy, so a change made through the
    // name is seen by the core.
    EXPECT_EQ(c->getProperty("bc_g_mGCTParam").objectPtr(), c->bc_g_mGCTParam.get());
}

}  // namespace
}  // namespace coretest
