/*
 * Checks how an EasyUI screen reaches the application's root object: it looks a published member
 * up by name, then hands it over or calls it, and when the member is missing it writes a fallback
 * line and gives an empty result. The tests publish members on the shell double and compare its
 * logs of debug lines, console lines and calls. Those logs pile up, so they are cleared between
 * steps that compare them whole. The fallback has to be checked before the member is published,
 * since a published name stays on the shell for the rest of the test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "OrbAPI/EasyUI.h"
#include "tests/OrbAPI/ShellDouble.h"

namespace {

using OrbAPI::EasyUI;

// The expected lines in these tests carry this tag twice at their end, and they are compared as
// whole lines.
const std::string kEzTag(EasyUI::kClassTag);

struct ShellAccessTest : ShellDouble {
    std::shared_ptr<EasyUI> screen = std::make_shared<EasyUI>();
    void SetUp() override {
        // The base set-up has to come first: it makes the shell the stage's first child, where
        // screens look for it, and the screen then lands behind it. Clearing the log afterwards
        // lets each test start without lines written while the screen was being added.
        ShellDouble::SetUp();
        stage->addChild(screen);
        debug.clear();
    }
};

// One record accessor with the shell member it reads and the start of the line it writes when that
// member is missing. The pointer to member lets one loop run the whole table.
struct RecordCase {
    const char* member;
    rt::Value (EasyUI::*accessor)();
    const char* fallback;
};

// The texts must match to the character, including the two spaces before ezGetLobbyPathList and
// the bc_ at the front of some member names.
const RecordCase kRecords[] = {
    {"g_mLanguageObj", &EasyUI::ezGetLanguageObj, "Proc == ezGetLanguageObj : No Find Parame "},
    {"g_mOrbParam", &EasyUI::ezGetOrbParam, "Proc == ezGetOrbParam : No Find Parame "},
    {"g_mLobbyPathList", &EasyUI::ezGetLobbyPathList,
     "Proc ==  ezGetLobbyPathList : No Find Parame "},
    {"g_mPlayerParam", &EasyUI::ezGetPlayerParam, "Proc == ezGetPlayerParam : No Find Parame "},
    {"g_mMissionParam", &EasyUI::ezGetMissionParam, "Proc == ezGetMissionParam : No Find Parame "},
    {"g_mLobbyParam", &EasyUI::ezGetLobbyParam, "Proc == ezGetLobbyParam : No Find Parame "},
    {"g_mZoneParam", &EasyUI::ezGetZoneParam, "Proc == ezGetZoneParam : No Find Parame "},
    {"g_mGameParam", &EasyUI::ezGetGameParam, "Proc == ezGetGameParam : No Find Parame "},
    {"g_mMainInfo", &EasyUI::ezGetMainInfo, "Proc == ezGetMainInfo : No Find Parame "},
    {"bc_g_mGCTParam", &EasyUI::ezGetGCTParam, "Proc == ezGetGCTParam : No Find Parame "},
    {"g_mLobbyToGame", &EasyUI::ezGetLobbyToGame, "Proc == ezGetLobbyToGame : No Find Parame "},
    {"g_mFBAPI", &EasyUI::ezGetFBAPI, "Proc == ezGetFBAPI : No Find Parame "},
    {"bc_g_mLocalSetting", &EasyUI::ezGetLocalSetting,
     "Proc == ezGetLocalSetting : No Find Parame "},
};

TEST_F(ShellAccessTest, RecordAccessorsHandOverTheShellsObjectOrFallBack) {
    for (const auto& c : kRecords) {
        SCOPED_TRACE(c.member);
        debug.clear();
        EXPECT_TRUE(((*screen).*c.accessor)().isNull());
        // Comparing the whole log shows that exactly one line is written, not just that the line
        // is among others.
        EXPECT_EQ(debug, std::vector<std::string>{c.fallback + kEzTag + kEzTag});

        // Published but empty: null without a line.
        debug.clear();
        Publish(c.member, rt::Value());
        EXPECT_TRUE(((*screen).*c.accessor)().isNull());
        EXPECT_TRUE(debug.empty());

        auto record = std::make_shared<rt::Object>();
        Publish(c.member, rt::Value(record));
        // Compares addresses, so an accessor that returned an equal copy would fail.
        EXPECT_EQ(((*screen).*c.accessor)().objectPtr(), record.get());
    }
}

TEST_F(ShellAccessTest, RecordsAreSharedNotCopiedAndReachableOffTheDisplay) {
    auto game = std::make_shared<rt::Object>();
    game->setDynamicProperty("bNeedWaitZoneList", rt::Value(false));
    Publish("g_mGameParam", rt::Value(game));
    auto other = std::make_shared<EasyUI>();
    stage->addChild(other);
    // Written through one screen and read through the other: the value would still be false if
    // either accessor had made a copy.
    screen->ezGetGameParam().objectPtr()->setProperty("bNeedWaitZoneList", rt::Value(true));
    EXPECT_TRUE(OrbAPI::RecordField(other->ezGetGameParam(), "bNeedWaitZoneList").toBool());

    Publish("bc_g_mGCTParam", rt::Value(Fit(true, 569, 320, 44.5, -1)));
    // This screen was on the stage before and still finds the records after leaving it, while the
    // one in the JSON test that was never added finds no shell.
    stage->removeChild(other.get());
    EXPECT_FALSE(other->ezGetUIStageStatus());
    EXPECT_FALSE(other->ezGetGCTParam().isNull());
}

TEST_F(ShellAccessTest, RecordMapsAndListsReadByNameAreTheRecordsOwn) {
    auto zone = std::make_shared<GameLinkData::ZoneParam>();
    auto mission = std::make_shared<MobileLobby::LobbyData::MissionParam>();
    // The cast to the base type shares ownership with the typed pointer, so the test can look at
    // the same record's own fields while the screen reads it by name.
    Publish("g_mZoneParam", rt::Value(std::static_pointer_cast<rt::Object>(zone)));
    Publish("g_mMissionParam", rt::Value(std::static_pointer_cast<rt::Object>(mission)));

    rt::Value info = OrbAPI::RecordField(screen->ezGetZoneParam(), "mZoneInfo");
    // The value read by name refers to the record's map, so setting a key through it changes
    // zone->mZoneInfo directly.
    EXPECT_TRUE(info.set("iSelectZoneIndex", 3));
    EXPECT_EQ(zone->mZoneInfo["iSelectZoneIndex"], 3);
    rt::Value list = OrbAPI::RecordField(screen->ezGetMissionParam(), "mMissionList");
    EXPECT_TRUE(list.push(rt::Value(rt::Json{{"prize_status", 1}})));
    ASSERT_EQ(mission->mMissionList.size(), 1u);
    // The record's own reset is what every later reader sees.
    mission->callMethod("ClearData");
    EXPECT_EQ(list.size(), 0u);

    // Publishing null drops the shell's hold on the record and the reset drops the test's. The
    // list value must not keep the record alive: it then reads as null and refuses a push.
    Publish("g_mMissionParam", rt::Value());
    mission.reset();
    EXPECT_TRUE(list.toJson().is_null());
    EXPECT_FALSE(list.push(1));
}

// Walks through the three states of the key: no settings record, a record whose key is still
// empty, and a granted key. The first two both give null and differ only in the line written.
TEST_F(ShellAccessTest, SessionKeyIsReadFromTheSettingsRecord) {
    EXPECT_TRUE(screen->ezGetSessionKey().isNull());
    EXPECT_EQ(debug, std::vector<std::string>{"Proc == ezGetSessionKey : No Find Parame " + kEzTag +
                                              kEzTag});
    auto setting = std::make_shared<rt::Object>();
    setting->setDynamicProperty("sSessionKey", rt::Value(""));
    Publish("bc_g_mLocalSetting", rt::Value(setting));
    debug.clear();
    // Empty before the gateway login: refused with a line, so nothing signs with it.
    EXPECT_TRUE(screen->ezGetSessionKey().isNull());
    EXPECT_EQ(debug, std::vector<std::string>{"Proc == ezGetSessionKey : No Session Key " + kEzTag +
                                              kEzTag});
    setting->setDynamicProperty("sSessionKey", rt::Value("granted"));
    EXPECT_EQ(screen->ezGetSessionKey().toString(), "granted");
}

// One forwarder with a sample call, the line it writes on entry, the line it writes when the shell
// lacks the member, and the call the shell should see. The recorded text also shows defaults:
// ezSetMegBoxStatus is called with four arguments and reaches the shell with seven, the last three
// being null, false and null.
struct ForwardCase {
    const char* member;
    std::function<void(EasyUI&)> call;
    const char* entry;  // "" when the forwarder writes none
    const char* fallback;
    const char* recorded;
};

const ForwardCase kForwards[] = {
    {"bcHackClearMemory", [](EasyUI& s) { s.ezHackClearMemory(); }, "Proc == ezHackClearMemory : ",
     "Proc == ezHackClearMemory : No Find Parame ", "bcHackClearMemory()"},
    {"bcSetLoadingPage", [](EasyUI& s) { s.ezSetLoadingPage(3); }, "Proc == ezSetLoadingPage : 3 ",
     "Proc == ezSetLoadingPage Error : 3", "bcSetLoadingPage(3,)"},
    {"bcSetMegBoxStatus", [](EasyUI& s) { s.ezSetMegBoxStatus(true, "Normal", "hi", 1); },
     "Proc == ezSetMegBoxStatus : true Normal hi 1 null false null",
     "Proc == ezSetMegBoxStatus Error : ", "bcSetMegBoxStatus(true,Normal,hi,1,null,false,null)"},
    {"bcStartWatchLoadUI", [](EasyUI& s) { s.ezStartWatchLoadUI("LobbyUI"); },
     "Proc == ezStartWatchLoadUI : LobbyUI",
     "Proc == ezStartWatchLoadUI Error : ", "bcStartWatchLoadUI(LobbyUI)"},
    {"bcStartWatchRevPacket", [](EasyUI& s) { s.ezStartWatchRevPacket(true); },
     "Proc == ezStartWatchRevPacket : true",
     "Proc == ezStartWatchRevPacket Error : ", "bcStartWatchRevPacket(true)"},
    {"bcStartWatchProcess", [](EasyUI& s) { s.ezStartWatchProcess("Normal&x", 10, "Bank"); },
     "Proc == ezStartWatchProcess : Normal&x 10 Bank",
     "Proc == ezStartWatchProcess Error : ", "bcStartWatchProcess(Normal&x,10,Bank)"},
    {"bcKillWatchLoadUI", [](EasyUI& s) { s.ezKillWatchLoadUI(true); },
     "Proc == ezKillWatchLoadUI : true",
     "Proc == ezKillWatchLoadUI Error : ", "bcKillWatchLoadUI(true)"},
    {"bcKillWatchRevPacket", [](EasyUI& s) { s.ezKillWatchRevPacket(false); },
     "Proc == ezKillWatchRevPacket : false",
     "Proc == ezKillWatchRevPacket Error : ", "bcKillWatchRevPacket(false)"},
    {"bcKillWatchProcess", [](EasyUI& s) { s.ezKillWatchProcess(); },
     "Proc == ezKillWatchProcess : ", "Proc == ezKillWatchProcess Error : ",
     "bcKillWatchProcess()"},
    // The shell ignores the status: the forwarder passes it on as given.
    {"SetLobbyMaskStatus", [](EasyUI& s) { s.ezSetLobbyMaskStatus(true, 1); },
     "Proc == ezSetLobbyMaskStatus : true 1",
     "Proc == ezSetLobbyMaskStatus Error : ", "SetLobbyMaskStatus(true,1)"},
    {"SetDebugViewMsg", [](EasyUI& s) { s.ezSetDebugViewMsg("m"); }, "",
     "Proc == ezSetDebugViewMsg Error : ", "SetDebugViewMsg(m)"},
    {"bcCriticalErrorHappend", [](EasyUI& s) { s.ezCriticalErrorHappend("boom"); }, "",
     "Proc == ezCriticalErrorHappend Error : ", "bcCriticalErrorHappend(boom,false)"},
    {"bcDoSendPktProc",
     [](EasyUI& s) {
         // The packet is recorded through its JSON dump, so the expected call holds the serialized
         // object without spaces after the colon.
         s.ezDoSendPktProc({{"proto", "GCT2GWY_REQ_GAME_LIST"}}, " UI : T");
     },
     "", "Proc == ezDoSendPktProc Error : ",
     "bcDoSendPktProc({\"proto\":\"GCT2GWY_REQ_GAME_LIST\"}, UI : T)"},
    {"GetInterface", [](EasyUI& s) { EXPECT_EQ(s.ezGetInterface("GameUI"), nullptr); },
     "Proc == ezGetInterface : GameUI",
     "Proc == ezGetInterface Error : ", "GetInterface(GameUI,false)"},
};

TEST_F(ShellAccessTest, ForwardersPassTheirArgumentsOnOrFallBack) {
    for (const auto& c : kForwards) {
        SCOPED_TRACE(c.member);
        std::vector<std::string> entry;
        // Tests the first character, so a forwarder with an empty entry text expects no line of
        // its own here.
        if (*c.entry) entry.push_back(c.entry + kEzTag + kEzTag);

        debug.clear();
        c.call(*screen);
        auto expected = entry;
        // With the member missing, the entry line comes first and the fallback line second; the
        // vectors are compared in that order.
        expected.push_back(c.fallback + kEzTag + kEzTag);
        EXPECT_EQ(debug, expected);

        debug.clear();
        calls.clear();
        // From here the member exists, so the same call must write the entry line alone and reach
        // the shell exactly once.
        Record(c.member);
        c.call(*screen);
        EXPECT_EQ(debug, entry);
        EXPECT_EQ(calls, std::vector<std::string>{c.recorded});
    }
}

TEST_F(ShellAccessTest, ResultForwardersReturnTheShellsAnswer) {
    EXPECT_TRUE(screen->ezGetProtocol().isNull());
    EXPECT_TRUE(screen->ezMakeWebURLEncode("{}", "key").isNull());
    // Searches for the line instead of comparing the whole log, because both calls above have
    // written to it.
    EXPECT_TRUE(HasLine(debug, "Proc == ezGetProtocol : No Find Parame " + kEzTag + kEzTag));

    Record("GetProtocol", rt::Value("Protocol"));
    Record("MakeWebURLEncode", rt::Value("data=e30=|sig"));
    EXPECT_EQ(screen->ezGetProtocol().toString(), "Protocol");
    EXPECT_EQ(screen->ezMakeWebURLEncode("{}", "key").toString(), "data=e30=|sig");
    // The caller gives two arguments; the third, false, is the forwarder's default.
    EXPECT_TRUE(Called("MakeWebURLEncode({},key,false)"));
}

TEST_F(ShellAccessTest, JsonWithoutTheCoreGivesEmptyResults) {
    auto lonely = std::make_shared<EasyUI>();  // never added: no shell at all
    // Without a shell, encoding gives an empty string and decoding gives null.
    EXPECT_EQ(lonely->ezJSONEncode(rt::Value(rt::Json{{"a", 1}})), "");
    EXPECT_TRUE(lonely->ezJSONDecode("{\"a\":1}").isNull());
    // With no shell to take debug lines, both the entry line and the fallback line go to the
    // console behind the "No Main" prefix.
    for (const char* line : {"Proc == ezJSONEncode : ", "Proc == ezJSONEncode : No Find Function ",
                             "Proc == ezJSONDecode : ", "Proc == ezJSONDecode : No Find Function "})
        EXPECT_TRUE(HasLine(console,
                            "ezPushDebugMeg No Main : null " + std::string(line) + kEzTag + kEzTag))
            << line;

    // Encoding is the shell's work: the screen returns whatever the recorded member answers, and
    // passes 0 as a second argument.
    Record("bcMakeJSONString", rt::Value("{\"a\":1}"));
    EXPECT_EQ(screen->ezJSONEncode(rt::Value(rt::Json{{"a", 1}})), "{\"a\":1}");
    EXPECT_TRUE(Called("bcMakeJSONString({\"a\":1},0)"));
}

TEST_F(ShellAccessTest, PageCount) {
    // Pages are rounded up: 20 rows at 10 a page need 2 pages and 21 need 3. No rows still count
    // as one page, and a page size of 0 gives 0 pages instead of a division by zero.
    const struct {
        int32_t total, perPage, pages;
    } cases[] = {{0, 10, 1}, {5, 10, 1}, {20, 10, 2}, {21, 10, 3}, {7, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(screen->ezGetPageMax(c.total, c.perPage), c.pages) << c.total << "/" << c.perPage;
    // This line has no space between its last number and the tag, unlike several others.
    EXPECT_TRUE(HasLine(debug, "Proc == ezGetPageMax : 21 10" + kEzTag + kEzTag));
}

}  // namespace
