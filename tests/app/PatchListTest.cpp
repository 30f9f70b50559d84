/*
 * Checks the update and patch rules of PatchList by calling its static functions directly, with no
 * shell, socket or event loop. The first group covers the single steps: comparing versions,
 * decoding a list text, reading its fields and picking the files that are due. The second group
 * hands built lists to DecideLobbyPatch and DecideGamePatch and checks the decision that comes
 * back. A version to store is an optional field of that decision, so an empty one means there is
 * nothing to write yet.
 */
#include "app/PatchList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::PatchList;
using Update = PatchList::Update;

// A part left out counts as 0, so 2.1 equals 2.1.0 but is below 2.1.1. The arguments have a
// direction: an app ahead of the list gives None, even across a major number.
TEST(PatchListRules, UpdateRuleComparesEachPartAsAnInteger) {
    struct Case {
        const char* app;
        const char* list;
        Update expected;
    };
    const Case cases[] = {
        {"2.0.9", "2.0.15", Update::Optional},  // 15 is newer than 9, not "0.15" below "0.9"
        {"2.0.15", "2.0.9", Update::None},
        {"2.0.9", "2.0.10", Update::Optional},
        {"2.0.5", "2.0.50", Update::Optional},
        {"2.0.15", "2.0.15", Update::None},
        {"2.1", "2.1.0", Update::None},
        {"2.1", "2.1.1", Update::Optional},
        {"2.0.15", "2.1.0", Update::Optional},
        {"2.3.1", "3.0.0", Update::Forced},  // only a newer major number forces
        {"3.0.0", "2.9.9", Update::None},
        {"2.0.15", "2.000", Update::None},  // the default before any list is read
        {"2.0.15", "0", Update::None},      // a list without a version for this platform
        {"2.0.15", "x.y", Update::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatchList::CheckUpdate(c.app, c.list), c.expected) << c.app << " vs " << c.list;
    }
}

TEST(PatchListRules, InstallFolderIsUsedOnlyWhileTheAppIsNewerThanItsData) {
    struct Case {
        const char* app;
        const char* data;
        bool expected;
    };
    const Case cases[] = {
        {"2.0.16", "2.0.15", true}, {"2.0.15", "2.0.15", false}, {"2.1", "2.1.3", true},
        {"2.0.15", "2.1.0", false}, {"3.0.0", "2.9.9", true},    {"1.9.9", "2.0.0", false},
        {"2.0.x", "2.0.1", true},   {"2.0.15", "2.0.9", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatchList::CheckiOSIsLocalVer(c.app, c.data), c.expected)
            << c.app << " vs " << c.data;
    }
}

// Valid JSON is not enough: an array, a string and null parse, yet are refused because the top
// level must be an object.
TEST(PatchListRules, EmptyBrokenAndNonObjectTextsDecodeAsNothing) {
    for (const char* text : {"", "   ", "{", "[1,2]", "\"PatchList\"", "null"}) {
        EXPECT_FALSE(PatchList::Decode(text)) << text;
    }
    // The three leading bytes are the UTF-8 byte order mark, which must not make a list
    // unreadable.
    auto withBom = PatchList::Decode("\xEF\xBB\xBF{\"ListVer\": 3}");
    ASSERT_TRUE(withBom);
    EXPECT_EQ((*withBom)["ListVer"], 3);
}

TEST(PatchListRules, LobbyListReadsThisPlatformsTextsAndTheSwitches) {
    // Numbers arrive both bare and as text: ListVer and Deposid are strings here while iOSAPPId is
    // a number, and each must still read.
    auto list = PatchList::Decode(R"({
        "iOSNewVer": "2.0.20", "AndroidNewVer": "2.0.18", "iOSMsg": "ios text",
        "UpdateMsg": "android text", "iOSUpdateLink": "", "UpdateLink": "market://x",
        "iOSAPPId": 123456, "RDName": ["dev"], "SignalList": [300, 600, 900, 1200],
        "NoSupportDevice": ["Phone1,1"], "Deposid": "1", "IOSDeposid": 2,
        "ListVer": "9", "DataList": [{"iVer": 5, "sFile": "VAZider/TH/a"}]})");
    ASSERT_TRUE(list);

    // The first flag picks the iOS fields over the Android ones; the second marks the operator's
    // own package.
    auto ios = PatchList::ReadLobbyList(*list, true, false);
    EXPECT_EQ(ios.sPatchClientVer, "2.0.20");
    EXPECT_EQ(ios.sPatchClientMsg, "ios text");
    // An empty link is still a link that was given, which differs from the unset optional checked
    // further down.
    EXPECT_EQ(ios.sUpdateLink, std::optional<std::string>(""));
    EXPECT_EQ(ios.siOSAppId, std::optional<std::string>("123456"));
    // Taken from the fourth SignalList entry, 1200; without that list the value stays unset.
    EXPECT_EQ(ios.iNetOKPing, std::optional<int64_t>(1200));
    EXPECT_EQ(ios.sNoSupportDevice, rt::Json::array({"Phone1,1"}));
    EXPECT_TRUE(ios.bMoreDeposit);
    EXPECT_FALSE(ios.bOpenIOSDeposit);
    EXPECT_EQ(ios.iListVer, 9);
    EXPECT_EQ(ios.DataList.size(), 1u);

    auto android = PatchList::ReadLobbyList(*list, false, false);
    EXPECT_EQ(android.sPatchClientVer, "2.0.18");
    EXPECT_EQ(android.sPatchClientMsg, "android text");
    EXPECT_EQ(android.sUpdateLink, std::optional<std::string>("market://x"));
    EXPECT_FALSE(PatchList::ReadLobbyList(*list, false, true).sUpdateLink)
        << "the operator's own package keeps its link";

    // With no keys the version reads as "0", which CheckUpdate treats as no update.
    auto empty = PatchList::ReadLobbyList(rt::Json::object(), false, false);
    EXPECT_EQ(empty.sPatchClientVer, "0");
    EXPECT_FALSE(empty.iNetOKPing);
    EXPECT_FALSE(empty.siOSAppId);
    EXPECT_FALSE(empty.bMoreDeposit);
    EXPECT_EQ(empty.iListVer, 0);
}

TEST(PatchListRules, DepositSwitchIsOnOnlyForTheIntegerOne) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"Deposid": 1})", true},     {R"({"Deposid": "1"})", true},
        {R"({"Deposid": 0})", false},    {R"({"Deposid": 2})", false},
        {R"({"Deposid": ""})", false},   {R"({})", false},
        {R"({"Deposid": "1x"})", false},
    };
    for (const auto& [text, on] : cases) {
        // Decode's result is dereferenced unchecked, so each row must be a well-formed object.
        EXPECT_EQ(PatchList::ReadLobbyList(*PatchList::Decode(text), false, false).bMoreDeposit, on)
            << text;
    }
}

TEST(PatchListRules, OnlyEntriesNewerThanTheStoredVersionAreDueInListOrder) {
    auto list = rt::Json::parse(R"([
        {"iVer": 5, "sFile": "VAZider/TH/five"},
        {"iVer": "8", "sFile": "VAZider/TH/eight"},
        {"iVer": 9, "sFile": "VAZider/TH/nine"},
        {"iVer": 7, "sFile": "VAZider/TH/seven"},
        {"iVer": 12},
        "not an entry"])");
    // Against stored version 7, entries 5 and 7 drop out and the text "8" counts as the number 8.
    // Entry 12 is newer but names no file, so it is skipped like the plain string.
    EXPECT_EQ(PatchList::FilesToPatch(list, 7),
              (std::vector<std::string>{"VAZider/TH/eight", "VAZider/TH/nine"}));
    EXPECT_TRUE(PatchList::FilesToPatch(list, 9).empty());
    // Nothing is above 99, yet the four usable entries return; the two malformed ones stay out
    // even when forced.
    EXPECT_EQ(PatchList::FilesToPatch(list, 99, true).size(), 4u) << "a forced patch takes all";
}

TEST(PatchListRules, GameListAndItsRankTabs) {
    // The byte order mark sits in its own literal because a raw string does not process escapes.
    auto list = PatchList::Decode(
        "\xEF\xBB\xBF"
        R"({"gameType": "SLTEQ", "webGameType": "EQN",
        "gameKind": 2, "gameHelp": "/QFR/Thi/EQN/rules/intro.html",
        "social": "LEVEL=34=0&ยอดชนะใน7วัน=6=6&JP=7=7 ", "listVer": 8})");
    ASSERT_TRUE(list);
    auto game = PatchList::ReadGameList(*list);
    EXPECT_EQ(game.gameType, "SLTEQ");
    EXPECT_EQ(game.webGameType, "EQN");
    EXPECT_EQ(game.sGameLabel, "game2");
    EXPECT_EQ(game.listVer, 8);
    EXPECT_TRUE(game.dataList.empty());

    // "&" parts the tabs and "=" parts title, board and kind, so "LEVEL=34=0" gives board 34 and
    // kind 0.
    auto tabs = PatchList::ReadRankTabs(game.social);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].sTitle, "LEVEL");
    EXPECT_EQ(tabs[0].iBoard, 34);
    EXPECT_EQ(tabs[1].sTitle, "ยอดชนะใน7วัน");
    EXPECT_EQ(tabs[1].iKind, 6);
    EXPECT_EQ(tabs[2].sTitle, "JP");
    EXPECT_EQ(tabs[2].iBoard, 7);
    EXPECT_EQ(tabs[2].iKind, 7) << "the trailing blank still reads";

    auto two = PatchList::ReadRankTabs("Level=34");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].iKind, 0);
    EXPECT_EQ(PatchList::ReadGameList(*PatchList::Decode(R"({"gameKind": "1"})")).sGameLabel,
              "game1");
}

}  // namespace

namespace {

using Next = PatchList::LobbyDecision::Next;

// The list version is set apart from the entries, whose newest is 9, so a case can put it above
// every file.
PatchList::LobbyList LobbyList(const char* ver, int64_t listVer) {
    PatchList::LobbyList l;
    l.sPatchClientVer = ver;
    l.iListVer = listVer;
    l.sNoSupportDevice = rt::Json::array({"Phone1,1"});
    l.DataList = rt::Json::parse(R"([{"iVer": 5, "sFile": "VAZider/TH/a"},
        {"iVer": "8", "sFile": "VAZider/TH/b"}, {"iVer": 9, "sFile": "VAZider/TH/c"}])");
    return l;
}

TEST(PatchListDecisions, LobbyListStopsUpdatesPatchesOrGoesToLogin) {
    auto refused =
        PatchList::DecideLobbyPatch(LobbyList("3.0.0", 9), "2.0.15", "Phone1,1", 7, false, false);
    EXPECT_EQ(refused.eNext, Next::NoSupportDevice) << "checked before any version";

    // Files 8 and 9 are newer than the stored 7, but a forced update leaves the patch list empty.
    auto forced =
        PatchList::DecideLobbyPatch(LobbyList("3.0.0", 9), "2.3.1", "Other", 7, false, false);
    EXPECT_EQ(forced.eNext, Next::ForcedUpdate);
    EXPECT_TRUE(forced.sPatchList.empty());

    auto patch =
        PatchList::DecideLobbyPatch(LobbyList("2.0.15", 9), "2.0.9", "Other", 7, false, false);
    EXPECT_EQ(patch.eUpdate, PatchList::Update::Optional) << "the box does not wait";
    EXPECT_EQ(patch.eNext, Next::Patch);
    EXPECT_EQ(patch.sPatchList, (std::vector<std::string>{"VAZider/TH/b", "VAZider/TH/c"}));
    EXPECT_EQ(patch.iNewPatchVer, std::optional<int64_t>(9));
    EXPECT_FALSE(patch.iStorePatchVer) << "stored only once the files are written";

    // List version 12 is above the stored 9, but no entry is, so login follows and the stored
    // version is left alone.
    auto nothingAbove =
        PatchList::DecideLobbyPatch(LobbyList("2.0.9", 12), "2.0.9", "", 9, false, false);
    EXPECT_EQ(nothingAbove.eNext, Next::Login);
    EXPECT_FALSE(nothingAbove.iStorePatchVer);

    // The last two flags are install-folder mode and whether its marker was found. With the marker
    // the list version 12 is stored, without it 0.
    auto marker = PatchList::DecideLobbyPatch(LobbyList("2.0.9", 12), "2.0.9", "", 10, true, true);
    EXPECT_EQ(marker.eNext, Next::Login);
    EXPECT_TRUE(marker.sPatchList.empty()) << "install-folder mode patches nothing";
    EXPECT_EQ(marker.iStorePatchVer, std::optional<int64_t>(12));
    auto noMarker =
        PatchList::DecideLobbyPatch(LobbyList("2.0.9", 12), "2.0.9", "", 10, true, false);
    EXPECT_EQ(noMarker.iStorePatchVer, std::optional<int64_t>(0));
}

TEST(PatchListDecisions, GameListPatchesNewerFilesOrLoadsFromTheRightRoot) {
    PatchList::GameList poker;
    poker.gameType = "TXHZON";
    poker.listVer = 14;
    poker.dataList = rt::Json::parse(R"([{"iVer": 13, "sFile": "TH/GameModule/ZoneUI"},
        {"iVer": 14, "sFile": "TH/GameModule/TableMain"}, {"iVer": "14", "sFile": "TH/x.mp3"}])");

    // After the stored version come local mode, forced patch, table in storage and table in the
    // install folder. Entry 13 equals the stored version, so only the two at 14 are due.
    auto newer = PatchList::DecideGamePatch(poker, 13, false, false, true, true);
    EXPECT_TRUE(newer.bPatch);
    EXPECT_EQ(newer.sPatchList, (std::vector<std::string>{"TH/GameModule/TableMain", "TH/x.mp3"}));
    EXPECT_EQ(newer.iNewPatchVer, std::optional<int64_t>(14));
    EXPECT_FALSE(newer.iStoreGameVer);

    // A due patch with no table in storage resets the stored version to 0, which puts all three
    // entries above it.
    auto missingTable = PatchList::DecideGamePatch(poker, 13, false, false, false, true);
    EXPECT_EQ(missingTable.iStoreGameVer, std::optional<int64_t>(0));
    EXPECT_EQ(missingTable.sPatchList.size(), 3u) << "every file is fetched again";

    // Stored 14 equals the list version, so the absent table does not trigger a download.
    auto current = PatchList::DecideGamePatch(poker, 14, false, false, false, true);
    EXPECT_FALSE(current.bPatch);
    EXPECT_TRUE(current.bLoadFromInstall) << "no table in storage, the install folder has one";
    EXPECT_FALSE(
        PatchList::DecideGamePatch(poker, 14, false, false, false, false).bLoadFromInstall);

    // No stored version is handled as 0, even though the table is in storage.
    auto fresh = PatchList::DecideGamePatch(poker, std::nullopt, false, false, true, false);
    EXPECT_EQ(fresh.iStoreGameVer, std::optional<int64_t>(0));
    EXPECT_EQ(fresh.sPatchList.size(), 3u);

    // Local mode downloads nothing although 3 is below 14, and records the list version at once.
    auto local = PatchList::DecideGamePatch(poker, 3, true, false, false, true);
    EXPECT_FALSE(local.bPatch);
    EXPECT_TRUE(local.bLoadFromInstall);
    EXPECT_EQ(local.iStoreGameVer, std::optional<int64_t>(14));

    auto forced = PatchList::DecideGamePatch(poker, 99, false, true, true, false);
    EXPECT_TRUE(forced.bPatch);
    EXPECT_EQ(forced.sPatchList.size(), 3u);
}

}  // namespace
