// Choosing a game on the real shell: its addresses, its language file from the patch server, the
// install folder's copy of its list, and what the game's list decides (patch screen or lobby,
// with the module addresses below the storage or the install folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/io/Files.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

namespace {

namespace fs = std::filesystem;
using testkit::Reply;

const char* kDiceList =
    R"({"gameType":"DCEZON","webGameType":"DCE","gameKind":"2","gameHelp":"/QFR/Thi/DCE/rules/intro.html",)"
    R"("social":"Level=34=0","listVer":15,"dataList":[{"iVer":15,"sFile":"TH/GameModule/TableMain.pkg"}]})";

// The pokers list as the cases need it: versions 13 and 14 of its files.
std::string PokerList(int64_t listVer) {
    return R"({"gameType":"TXHZON","webGameType":"TXH","gameKind":"1","gameHelp":"/QFR/Thi/TXH/rules/intro.html",)"
           R"("social":"Level=34=0&JP=45=7","listVer":)" +
           std::to_string(listVer) +
           R"(,"dataList":[{"iVer":13,"sFile":"TH/GameModule/TableMain.pkg"},)"
           R"({"iVer":"14","sFile":"TH/GameModule/ZoneUI.pkg"},{"iVer":14,"sFile":"TH/RoleSound/a.mp3"}]})";
}

struct MainGameSelectTest : ShellFixture {
    testkit::TestWebServer patch;
    std::shared_ptr<rt::Sprite> lobby = std::make_shared<rt::Sprite>();
    std::vector<std::string> lobbyCommands;

    void SetUp() override {
        MakeRoot();
        stage.addChild(root);
        loop.advance(1600);
        ASSERT_TRUE(root->bcClientIsReady());
        root->g_mLobbyPathList->sPatchFilePath = patch.url("/MobilePatch/");
        root->g_mLanguageObj["MainMsg9"] = "empty list";
        root->g_mLanguageObj["MainMsg10"] = "no list";
        root->g_mMainInfo->sLinkGuestService = "[service]";
        lobby->setDynamicMethod("ezNotifyUIAction", [this](const rt::Args& a) {
            lobbyCommands.push_back(a[0].toJson().value("sCommand", ""));
            return rt::Value(rt::Json::object());
        });
        root->g_mLobbyUI_mc = lobby;
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    }
    void Write(rt::RootKind kind, const std::string& relative, const std::string& text) {
        const fs::path to =
            dir / (kind == rt::RootKind::Install ? "install" : "storage") / relative;
        fs::create_directories(to.parent_path());
        ASSERT_TRUE(rt::Files::writeText(to, text));
    }
    std::string LanguageZip() {
        auto bytes =
            rt::Files::readBytes(CASINO_BINARY_DIR "/assets/patch/VAZider/TH/LangMsgIOS.zip");
        EXPECT_TRUE(bytes);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    Reply Zip() {
        Reply r = Reply::text(LanguageZip());
        r.contentType = "application/zip";
        return r;
    }
    bool LinesHold(const std::string& text) const {
        for (const auto& line : root->lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(MainGameSelectTest, SelectionOutcomes) {
    // The same game only closes the menu and reads nothing.
    root->g_mOrbParam->sPatchGamePath = patch.url("/MobilePatch/TRIDIE/TH/");
    root->EnterSelectGameProc("TRIDIE");
    EXPECT_EQ(lobbyCommands, (std::vector<std::string>{"LeaveGameListUI"}));
    EXPECT_FALSE(root->g_mMainInfo->bHaveChangeGame);
    EXPECT_EQ(root->pages, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(patch.requestCount(), 0u);

    // No folder word: nothing is pointed anywhere.
    root->pages.clear();
    root->EnterSelectGameProc("");
    EXPECT_EQ(root->pages.back(), 1);
    EXPECT_TRUE(root->g_mOrbParam->sNowGamePath.empty());
    EXPECT_EQ(patch.requestCount(), 0u);

    // Another game: its language file from the patch server, then the install folder's copy of
    // its list, which seeds the stored version of a game never patched.
    patch.on("/MobilePatch/TXH/TH/IosLangMsg.zip", Zip());
    patch.on("/MobilePatch/TXH/TH/iOSPatchList.txt", Reply::text(PokerList(13)));
    Write(rt::RootKind::Install, "External/TXH/TH/iOSPatchList.txt", PokerList(13));
    root->pages.clear();
    root->EnterSelectGameProc("TXH");
    auto& orb = *root->g_mOrbParam;
    auto& paths = *root->g_mLobbyPathList;
    EXPECT_EQ(orb.sNowGamePath, "TXH");
    EXPECT_EQ(orb.sPatchGamePath, patch.url("/MobilePatch/TXH/TH/"));
    EXPECT_EQ(paths.sGamePatchConfigFileName, patch.url("/MobilePatch/TXH/TH/iOSPatchList.txt"));
    EXPECT_EQ(paths.sLocalGameInfoFileName, "./External/TXH/TH/iOSPatchList.txt");
    EXPECT_TRUE(root->g_mMainInfo->bHaveChangeGame);
    ASSERT_TRUE(
        loop.pumpUntil([&] { return root->g_mMainInfo->iGamePatchVer.contains("TXHZON"); }));
    loop.runUntilIdle();
    EXPECT_EQ(root->g_mMainInfo->iGamePatchVer["TXHZON"], 13);
    EXPECT_EQ(root->g_mMainInfo->iNewPatchVer, 13);
    EXPECT_TRUE(root->boxes.empty());
    // The patch host's list comes next, through the shared list loader, and decides the game;
    // the install folder's copy never comes from the server.
    EXPECT_TRUE(LinesHold("Proc == LoadPatchList : " + paths.sGamePatchConfigFileName));
    ASSERT_TRUE(loop.pumpUntil([&] { return Work() != "LobbyUI"; }));
    ASSERT_EQ(patch.requestCount(), 2u);
    EXPECT_EQ(patch.requests()[0].path, "/MobilePatch/TXH/TH/IosLangMsg.zip");
    EXPECT_EQ(patch.requests()[1].path, "/MobilePatch/TXH/TH/iOSPatchList.txt");

    // Choosing it again while it is set up only closes the menu; a new choice re-points paths
    // without stacking them.
    root->EnterSelectGameProc("TXH");
    EXPECT_EQ(lobbyCommands.size(), 2u);

    // Install-folder mode: both files come from the install folder, nothing from the server.
    Write(rt::RootKind::Install, "External/TRIDIE/TH/IosLangMsg.zip", LanguageZip());
    root->g_mMainInfo->bLoadLocalGameFile = true;
    root->lines.clear();
    root->EnterSelectGameProc("TRIDIE");
    EXPECT_EQ(orb.sLoadAppFilePath, orb.sLocalAppFilePath);
    EXPECT_EQ(paths.sGamePatchConfigFileName, "./External/TRIDIE/TH/iOSPatchList.txt");
    EXPECT_EQ(paths.sGameLanguageInfoFile, "./External/TRIDIE/TH/IosLangMsg.zip");
    ASSERT_TRUE(loop.pumpUntil([&] {
        return LinesHold("Proc == LoadPatchList : ./External/TRIDIE/TH/iOSPatchList.txt");
    }));
    EXPECT_EQ(patch.requestCount(), 2u);
}

TEST_F(MainGameSelectTest, TheInstallCopyOfTheListFailingOrEmptyShowsItsBox) {
    patch.on("/gone.txt", Reply::text("no", 404));
    patch.on("/empty.txt", Reply::text(""));
    patch.on("/notjson.txt", Reply::text("[1, 2]"));
    struct Case {
        const char* file;
        const char* box;
        bool pathKept;
    };
    const Case cases[] = {
        {"/gone.txt", "no list(code:1)[service]", false},
        {"/empty.txt", "empty list(code:1)[service]", true},
        {"/notjson.txt", "empty list(code:1)[service]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        root->boxes.clear();
        root->pages.clear();
        root->g_mOrbParam->sPatchGamePath = "set";
        root->LoadiOSLocalGameInfo(patch.url(c.file));
        ASSERT_TRUE(loop.pumpUntil([&] { return !root->boxes.empty(); }));
        EXPECT_EQ(root->boxes[0].sType, "Normal");
        EXPECT_EQ(root->boxes[0].sMeg, c.box);
        EXPECT_EQ(root->pages.back(), 1);
        EXPECT_EQ(root->g_mOrbParam->sPatchGamePath.empty(), !c.pathKept);
        EXPECT_EQ(root->g_mTxtLoader != nullptr, c.pathKept) << "a failed loader is dropped";
    }
}

TEST_F(MainGameSelectTest, ThePatchHostsListFailingOrEmptyLeavesTheLobbyWithItsBox) {
    // Each try is one request at a server that keeps no connection (on a kept one, a reset GET
    // is sent once more by the HTTP layer, within the same try).
    patch.keepConnections(false);
    patch.on("/MobilePatch/TXH/TH/IosLangMsg.zip", Zip());
    const char* list = "/MobilePatch/TXH/TH/iOSPatchList.txt";
    struct Case {
        const char* name;
        Reply reply;
        const char* box;
        size_t attempts;
        bool pathKept;
    };
    const Case cases[] = {
        // The box's text key: the game's language file (the lobby's here) has merged into the
        // table by then, with its own texts for both.
        {"not found", Reply::text("gone", 404), "MainMsg10", 4, false},
        {"the server closes", Reply::resetConnection(), "MainMsg10", 4, false},
        {"empty", Reply::text(""), "MainMsg9", 1, true},
        {"not an object", Reply::text("[1, 2]"), "MainMsg9", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        patch.on(list, c.reply);
        const size_t before = patch.requestCount();
        root->boxes.clear();
        root->pages.clear();
        root->EnterSelectGameProc("TXH");
        ASSERT_TRUE(loop.pumpUntil([&] { return !root->boxes.empty(); }));
        ASSERT_EQ(root->boxes.size(), 1u);
        EXPECT_EQ(root->boxes[0].sType, "Normal");
        EXPECT_EQ(root->boxes[0].sMeg, root->GetLanguageText(c.box) + "[service]");
        EXPECT_NE(root->GetLanguageText("MainMsg9"), root->GetLanguageText("MainMsg10"));
        EXPECT_EQ(root->pages.back(), 1);
        EXPECT_EQ(Work(), "LobbyUI");
        const auto logged = patch.requests();
        size_t tries = 0;
        for (size_t i = before; i < logged.size(); ++i) tries += logged[i].path == list;
        EXPECT_EQ(tries, c.attempts);
        EXPECT_EQ(root->g_mOrbParam->sPatchGamePath.empty(), !c.pathKept);
        // A game left set up only closes the menu when chosen again; a cleared one starts anew.
        const size_t commands = lobbyCommands.size();
        root->EnterSelectGameProc("TXH");
        if (c.pathKept) {
            EXPECT_EQ(lobbyCommands.size(), commands + 1);
            EXPECT_EQ(root->boxes.size(), 1u);
        } else {
            EXPECT_EQ(lobbyCommands.size(), commands);
            ASSERT_TRUE(loop.pumpUntil([&] { return root->boxes.size() == 2; }));
        }
        root->g_mOrbParam->sPatchGamePath.clear();
    }
}

TEST_F(MainGameSelectTest, TheGameListDecidesBetweenThePatchScreenAndTheLobby) {
    struct Case {
        const char* name;
        std::optional<int64_t> stored;
        int64_t listVer;
        bool tableStored, installList, localMode;
        const char* work;
        std::vector<std::string> patchList;
        int64_t storedAfter;
        const char* table;  // the table module's address afterwards
    };
    const std::string stored = "app-storage:/TH/TXH/GameModule/TableMain.pkg";
    const std::string install = "./External/TXH/TH/GameModule/TableMain.pkg";
    const Case cases[] = {
        {"newer list",
         13,
         14,
         true,
         false,
         false,
         "PatchUI",
         {"TH/GameModule/ZoneUI.pkg", "TH/RoleSound/a.mp3"},
         13,
         stored.c_str()},
        {"table missing, patch due",
         13,
         14,
         false,
         false,
         false,
         "PatchUI",
         {"TH/GameModule/TableMain.pkg", "TH/GameModule/ZoneUI.pkg", "TH/RoleSound/a.mp3"},
         0,
         stored.c_str()},
        {"up to date", 14, 14, true, true, false, "PatchBackLobbyUI", {}, 14, stored.c_str()},
        {"table missing, install copy",
         14,
         14,
         false,
         true,
         false,
         "PatchBackLobbyUI",
         {},
         14,
         install.c_str()},
        {"install-folder mode",
         3,
         14,
         false,
         true,
         true,
         "PatchBackLobbyUI",
         {},
         14,
         install.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir / "storage" / "TH", ec);
        fs::remove_all(dir / "install" / "External", ec);
        if (c.tableStored) Write(rt::RootKind::Storage, "TH/TXH/GameModule/TableMain.pkg", "pkg");
        if (c.installList) Write(rt::RootKind::Install, "External/TXH/TH/iOSPatchList.txt", "{}");
        auto& info = *root->g_mMainInfo;
        info.iGamePatchVer = rt::Json::object();
        if (c.stored) info.iGamePatchVer["TXHZON"] = *c.stored;
        // Reading the list reloads the saved settings, so the versions are saved as the shell
        // keeps them.
        root->SaveLocalSetting();
        info.bLoadLocalGameFile = c.localMode;
        info.sPatchList = rt::Json::array();
        root->g_mOrbParam->sNowGamePath = "TXH";
        root->g_mLobbyPathList->sLocalGameInfoFileName = "./External/TXH/TH/iOSPatchList.txt";
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        root->callMethod("GamePatchProc", {rt::Value(rt::Json::parse(PokerList(c.listVer)))});
        EXPECT_EQ(Work(), c.work);
        EXPECT_EQ(info.sPatchList, rt::Json(c.patchList));
        EXPECT_EQ(info.iGamePatchVer["TXHZON"], c.storedAfter);
        EXPECT_EQ(root->g_mLobbyPathList->sGameUIFileName, c.table);
        if (std::string(c.work) == "PatchUI") {
            EXPECT_EQ(info.iNewPatchVer, c.listVer);
            root->UnloadInterface("PatchUI", true, true);
        }
    }
    // What the list sets for the chosen game.
    auto& orb = *root->g_mOrbParam;
    EXPECT_EQ(orb.sGameType, "TXHZON");
    EXPECT_EQ(orb.sGameTypeWeb, "TXH");
    EXPECT_EQ(orb.sGameLabel, "game1");
    EXPECT_TRUE(orb.bSupportReenterTable);
    EXPECT_EQ(root->g_mLobbyParam->sSocialRankTabData, "Level=34=0&JP=45=7");
    EXPECT_EQ(root->bc_g_mGCTParam->sGameName, "TXHZON_Mobile");
    // A game with no stored version starts at 0; its kind 2 turns re-entry off.
    root->g_mMainInfo->bLoadLocalGameFile = false;
    root->GamePatchProc(rt::Json::parse(kDiceList));
    EXPECT_FALSE(orb.bSupportReenterTable);
    EXPECT_EQ(Work(), "PatchUI");
    EXPECT_EQ(root->g_mMainInfo->iGamePatchVer["DCEZON"], 0);
}

// The operator's list names a game's modules below "GameModule"; the patch screen writes them
// there and the load-path step reads them from the client's module folder, so a patched game is
// found at once, without a second download.
TEST_F(MainGameSelectTest, APatchedGamesTableIsFoundByTheLoadPathWithoutASecondDownload) {
    const char* kFile = "TH/GameModule/TableMain.pkg";
    const fs::path served = dir / "served";
    fs::create_directories(served / "TXH/TH/GameModule");
    fs::copy_file(CASINO_BINARY_DIR "/assets/packages/testkit_table.pkg", served / "TXH" / kFile);
    const std::string tableBytes = rt::Files::readText(served / "TXH" / kFile).value_or("");
    patch.serveFolder("/MobilePatch/", served);
    const rt::Json list = {{"gameType", "TXHZON"},
                           {"webGameType", "TXH"},
                           {"gameKind", "1"},
                           {"listVer", 14},
                           {"dataList", rt::Json::array({{{"iVer", 14}, {"sFile", kFile}}})}};
    auto& info = *root->g_mMainInfo;
    info.iGamePatchVer = {{"TXHZON", 13}};
    root->SaveLocalSetting();
    info.sPatchList = rt::Json::array();
    root->g_mOrbParam->sNowGamePath = "TXH";
    root->g_mOrbParam->sPatchGamePath = patch.url("/MobilePatch/TXH/TH/");
    root->g_mLobbyPathList->sWritsGameSWFPath = "TXH/";
    info.bLoadGamePatch = true;  // the game's list was asked for, as a game choice does

    root->GamePatchProc(list);
    ASSERT_EQ(Work(), "PatchUI");
    ASSERT_TRUE(loop.pumpUntil([&] { return info.iGamePatchVer.value("TXHZON", 0) == 14; }));
    loop.runUntilIdle();
    EXPECT_EQ(rt::Files::readText(dir / "storage" / "TH/TXH/GameModule/TableMain.pkg"), tableBytes);
    const size_t downloads = patch.requestCount();

    // The same list again: up to date, and the table is where the load path looks.
    root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    root->GamePatchProc(list);
    EXPECT_EQ(Work(), "PatchBackLobbyUI");
    EXPECT_EQ(info.sPatchList, rt::Json::array());
    EXPECT_EQ(root->g_mLobbyPathList->sGameUIFileName,
              "app-storage:/TH/TXH/GameModule/TableMain.pkg");
    EXPECT_EQ(patch.requestCount(), downloads);
}

}  // namespace
