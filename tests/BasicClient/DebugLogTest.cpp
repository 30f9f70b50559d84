/*
 * Feeds lines to bc::DebugLog under a clock set by hand and checks what is buffered, echoed to the
 * console and stored on the device. Lines collect in a buffer; going over the limit or calling
 * SaveDebugMeg turns them into a stored entry that ends with a footer of identity fields. The
 * fixture gives each test its own storage folder and console sink, and the fixed clock makes time
 * stamps and entry names predictable.
 */
#include "BasicClient/DebugLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/io/Paths.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/Kernel.h"

namespace {

namespace fs = std::filesystem;

struct DebugLogTest : ::testing::Test {
    // Must be declared before the loop, which is built from it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    fs::path base;
    std::vector<std::string> console;
    rt::Console::Sink oldSink;
    bc::DebugLog log;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "debuglog-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable string, not
        // a literal.
        base = ::mkdtemp(tmpl.data());
        rt::Paths::setStorageRoot(base);
        // 09:05:07 local time on the device (UTC+7).
        clock->setTzOffsetMinutes(420);
        // The offset has to be in place before this conversion: at 420 minutes, 09:05:07 local is
        // 02:05:07 UTC.
        clock->setWallStart(clock->fromLocal({2026, 3, 4, 9, 5, 7, 0, 3}));
        oldSink = rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
    }
    void TearDown() override {
        // The sink points at this fixture and its vector, so it has to go before they do.
        rt::Console::setSink(oldSink);
        fs::remove_all(base);
    }
    std::string storedText(const std::string& name) {
        auto store = rt::SharedObject::getLocal(name);
        return store && store->data().contains("meg") ? store->data()["meg"].get<std::string>()
                                                      : "<none>";
    }
};

TEST_F(DebugLogTest, The121stLineSavesAnEntryWithTheLinesAndTheFooter) {
    log.SetDebugLogParamater("", "", "", "", "1.0.3");
    // Exactly 120 lines still fit: nothing is stored and the buffer is full. The next line is the
    // one that triggers the save.
    for (int i = 0; i < 120; ++i) log.DebugMeg("Proc == Line : " + std::to_string(i));
    EXPECT_TRUE(bc::DebugLog::StoredEntryNames().empty());
    EXPECT_EQ(log.g_sDebugClientMeg.size(), 120u);
    clock->setProcessMs(80567);
    // Process time is added to the wall start, so the 80567 ms are subtracted here to make the
    // current time exactly 14:03:09.
    clock->setWallStart(clock->fromLocal({2026, 3, 4, 14, 3, 9, 0, 3}) - 80567);
    log.DebugMeg("Proc == Line : 120");
    EXPECT_TRUE(log.g_sDebugClientMeg.empty());
    // The name is built from the unpadded hour, minute and second and the process time. Nothing
    // precedes the "=" because round and id are empty.
    ASSERT_EQ(bc::DebugLog::StoredEntryNames(), std::vector<std::string>{"=Meg_14_3_9_80567"});
    std::string text = storedText("=Meg_14_3_9_80567");
    // Lines keep the stamp of the moment they were logged, so the first ones still show 9:5:7 in
    // an entry saved at 14:3:9.
    EXPECT_TRUE(text.starts_with("[9:5:7] Proc == Line : 0\n[9:5:7] Proc == Line : 1\n")) << text;
    EXPECT_NE(text.find("[14:3:9] Proc == Line : 120\n\nGameClientVer : 1.0.3\nFreeId : \n"
                        "NickName : \nGateWay Server Info : \nGame Round : "),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("Game Round : "));
}

TEST_F(DebugLogTest, KindWordsAreFilteredAndEchoedByTheSwitches) {
    log.g_bEventLog = false;
    log.DebugMeg("Event == onClick : Fun1_btn");
    log.DebugMeg("Proc==NoBlank : x");
    log.DebugMeg("UI == Show");
    // The Event line is gone from buffer and console alike. Buffered lines carry a line break,
    // echoed ones don't.
    EXPECT_EQ(log.g_sDebugClientMeg,
              (std::vector<std::string>{"[9:5:7] Proc==NoBlank : x\n", "[9:5:7] UI == Show\n"}));
    EXPECT_EQ(console,
              (std::vector<std::string>{"[9:5:7] Proc==NoBlank : x", "[9:5:7] UI == Show"}));

    log.g_bProcLog = false;
    log.g_bUILog = false;
    log.g_bOpenTrace = false;
    console.clear();
    log.DebugMeg("Proc == Dropped");
    log.DebugMeg("UI == Dropped");
    log.DebugMeg("Rev == Kept");
    // Two lines from before plus the Rev line, which the three kind switches don't stop. With the
    // trace off it is stored but not echoed.
    EXPECT_EQ(log.g_sDebugClientMeg.size(), 3u);
    EXPECT_TRUE(console.empty());
}

TEST_F(DebugLogTest, WriteSwitchOffEchoesOnlyAndASaveHoldsTheFooterAlone) {
    log.g_bWriteDebugMsg = false;
    log.DebugMeg("Proc == Echoed");
    EXPECT_TRUE(log.g_sDebugClientMeg.empty());
    EXPECT_EQ(console.back(), "[9:5:7] Proc == Echoed");
    log.SaveDebugMeg();
    auto names = bc::DebugLog::StoredEntryNames();
    ASSERT_EQ(names.size(), 1u);
    // An empty buffer still makes an entry; the text opens with the line break that otherwise
    // separates the lines from the footer.
    EXPECT_TRUE(storedText(names[0]).starts_with("\nGameClientVer : "));
}

TEST_F(DebugLogTest, LogOffDoesNothingAndASaveOnlyEmptiesTheBuffer) {
    log.DebugMeg("Proc == Before");
    log.g_bDebugMeg = false;
    console.clear();
    log.DebugMeg("Proc == Ignored");
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(log.g_sDebugClientMeg.size(), 1u);
    // With the log off, a save discards the line buffered earlier instead of storing it.
    log.SaveDebugMeg();
    EXPECT_TRUE(log.g_sDebugClientMeg.empty());
    EXPECT_TRUE(bc::DebugLog::StoredEntryNames().empty());
}

TEST_F(DebugLogTest, IdentityKeepsSetFieldsAndNamesTheEntry) {
    log.SetDebugLogParamater("1001", "Nick", "10.0.0.1:9000", "R77", "2.0");
    // Empty arguments leave the stored values alone, so a caller can update some fields without
    // knowing the rest.
    log.SetDebugLogParamater("", "", "", "", "");
    EXPECT_EQ(log.g_sNickName, "Nick");
    log.SaveDebugMeg();
    auto names = bc::DebugLog::StoredEntryNames();
    ASSERT_EQ(names.size(), 1u);
    // Round and id, joined by "_", come before the "=", which lets an entry be matched to a player
    // and round by its name.
    EXPECT_TRUE(names[0].starts_with("R77_1001=Meg_9_5_7_")) << names[0];
    EXPECT_TRUE(storedText(names[0]).ends_with(
        "GameClientVer : 2.0\nFreeId : 1001\nNickName : Nick\nGateWay Server Info : "
        "10.0.0.1:9000\nGame Round : R77"));
}

TEST_F(DebugLogTest, TwoSavesInTheSameMillisecondKeepBothEntries) {
    // An overflow save and a report's save can fall in the same millisecond: both must stay.
    log.g_iRecordCountMax = 1;
    // The clock stands still from here on, so both saves get the same time parts for their names
    // and would collide if nothing else told them apart.
    clock->setProcessMs(5000);
    log.DebugMeg("Proc == First");
    log.DebugMeg("Proc == Second");  // the overflow saves both lines
    log.DebugMeg("Proc == Third");
    log.SaveDebugMeg();  // the report's save, at the same instant
    auto names = bc::DebugLog::StoredEntryNames();
    // Names come back oldest first: the overflow entry, then the report's.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(storedText(names[0]).find("Proc == First"), std::string::npos);
    EXPECT_NE(storedText(names[1]).find("Proc == Third"), std::string::npos);
}

TEST_F(DebugLogTest, OnlyTheNewestTwentyEntriesStayOnTheDevice) {
    for (int i = 0; i < 25; ++i) {
        // Moves the process time on by a second per save, so the entries have distinct times.
        clock->setProcessMs(1000 * (i + 1));
        log.DebugMeg("Proc == Save " + std::to_string(i));
        log.SaveDebugMeg();
    }
    auto names = bc::DebugLog::StoredEntryNames();
    ASSERT_EQ(names.size(), bc::DebugLog::kMaxStoredEntries);
    EXPECT_NE(storedText(names.back()).find("Save 24"), std::string::npos);
    // Of the saves 0 to 24 the first five are dropped, so the oldest one left is 5 and the newest
    // 24, twenty in all.
    EXPECT_NE(storedText(names.front()).find("Save 5"), std::string::npos);
}

}  // namespace
