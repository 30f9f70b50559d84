// The game menu and a game's module chain, loaded from the patch server: the order, the failure
// table, the kept modules of the keep-loaded mode, and the game switch of the other mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "LobbyShell.h"

namespace lobbytest {
namespace {

class LobbyChain : public LobbyFixture {
protected:
    // A chain from a game selection, waited for up to its game-list request.
    void RunChain(size_t gameLists = 1) {
        Show("PatchBackLobbyUI");
        ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST", gameLists));
    }
    // Keeps the patch requests under one game's folder, in the order they came, and cuts the
    // folder off: for "TXH" five characters go, so "/TXH/ZoneUI.pkg" becomes "ZoneUI.pkg".
    // Repeated requests stay in the list.
    std::vector<std::string> GameRequests(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& p : PatchPaths())
            if (p.rfind("/" + folder + "/", 0) == 0) out.push_back(p.substr(folder.size() + 2));
        return out;
    }
};

TEST_F(LobbyChain, ModulesLoadInOrderThenTheNoteRecoveryAndEntryRequestsFollow) {
    RunChain();
    // The whole list is compared, so an extra request fails the test just as a wrong order does.
    EXPECT_EQ(GameRequests("TXH"), (std::vector<std::string>{"LobbyBG.pkg", "ZoneUI.pkg",
                                                             "SettingUI.pkg", "MissionUI.pkg"}));
    const auto sent = Sent();
    // Has to be an ASSERT: the next step indexes the second packet.
    ASSERT_EQ(Protos(sent),
              (std::vector<std::string>{"GCT2GWY_REQ_GAME_LIST", "GCT2GWY_REQ_DBAINFO"}));
    const rt::Json payload = rt::Json::parse(sent[1]["payload"].get<std::string>());
    // The second packet is an envelope: the request meant for the database travels as text in its
    // payload, with a protocol name of its own and the full game code, not the folder name.
    EXPECT_EQ(payload, (rt::Json{{"proto", "GCT2DBA_REQ_MULTIPLE_INFO_PL"},
                                 {"info_type", 1},
                                 {"game_type", "TXHZON"}}));
    // The note's file name is put together from the game's folder and the device's system, on the
    // web server and not on the patch server.
    EXPECT_EQ(
        ShellCount("Shell.LoadNoteInfo(" + web.url("/rank/announce/") + "mobile_TXH_android.txt)"),
        1u);
    // The lobby was shown as "PatchBackLobbyUI" but goes by "LobbyUI" once the chain is through.
    EXPECT_EQ(shell->bc_g_mGCTParam->sNowWorkName, "LobbyUI");
    auto zoneRoot = ctl->GetModuleRoot("ZoneUI");
    ASSERT_NE(zoneRoot, nullptr);
    EXPECT_NE(zoneRoot->stage(), nullptr) << "the zone list is on display";
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");
    EXPECT_NE(ctl->GetModuleRoot("SettingUI"), nullptr);
    EXPECT_NE(ctl->GetModuleRoot("MissionUI"), nullptr);
}

// A kick, ban or lost connection takes the lobby off the display while a game's module is still
// loading: the chain ends there. The module's reply, let through afterwards, reaches no one, and
// neither the game list nor its reply watch follows.
TEST_F(LobbyChain, ALobbyTakenOffWhileAModuleLoadsEndsItsChain) {
    for (const char* module : {"ZoneUI", "SettingUI", "MissionUI"}) {
        SCOPED_TRACE(module);
        // The gate holds back the reply until the test opens it. The handler gets its own copy of
        // the shared future, so it can wait on it whatever becomes of this pass's variables.
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> opened = gate->get_future().share();
        const std::string path = std::string("/held/") + module + ".pkg";
        const std::filesystem::path file = patchRoot / "TXH" / (std::string(module) + ".pkg");
        // The handler blocks until the gate opens and then sends the real package, so the load
        // does succeed: what ends the chain is the lobby's absence and not a broken file.
        patch->on(path, [opened, file](const testkit::LoggedRequest&) {
            opened.wait();
            std::ifstream in(file, std::ios::binary);
            testkit::Reply r = testkit::Reply::text(std::string(
                (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
            r.contentType = "application/octet-stream";
            return r;
        });
        // Must come before the three lines below: it puts the paths of all modules back to the
        // game's folder, which also undoes the held path of the pass before.
        PointGameAt("TXH");
        if (std::string(module) == "ZoneUI") paths->sZoneUIFileName = patch->url(path);
        if (std::string(module) == "SettingUI") paths->sSettingUIFileName = patch->url(path);
        if (std::string(module) == "MissionUI") paths->sMissionUIFileName = patch->url(path);
        // The server's count runs on through the three passes, so the check compares with the
        // count at the start of this pass and not with zero.
        const size_t lists = ReceivedCount("GCT2GWY_REQ_GAME_LIST");
        Show("PatchBackLobbyUI");
        // The lobby may be taken off only after the request has reached the server; earlier, the
        // test would cover a load that never began.
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& p : PatchPaths())
                if (p == path) return true;
            return false;
        }));
        Hide();
        gate->set_value();
        // Long enough for the rest of the chain on the local server, had it gone on.
        loop.pumpUntil(
            [&] {
                if (!shell->bc_g_mGCTParam->sPacketBuffer.empty()) stepFrame(1);
                loop.runUntilIdle();
                return false;
            },
            600);
        EXPECT_EQ(ReceivedCount("GCT2GWY_REQ_GAME_LIST"), lists);
        EXPECT_FALSE(shell->watchRecord()->bWatchPacketTimeOut) << "no reply watch";
        EXPECT_EQ(ctl->GetModuleRoot(module), nullptr);
        // The controller is disposed of and let go, so the next module's pass starts with a new
        // one that has no modules kept from this pass.
        ctl->DisposeUI("test");
        ctl.reset();
    }
}

// Both settings are needed for the case: the system name starts with "iOS" and deposits are
// closed. The chain itself still runs to its game-list request.
TEST_F(LobbyChain, AnIOSDeviceWithDepositsClosedLoadsNoNote) {
    lobby->sDeviceOS = "iOS 16";
    lobby->bOpenIOSDeposit = false;
    RunChain();
    EXPECT_EQ(ShellCount("Shell.LoadNoteInfo"), 0u);
}

// One row of the failure table: which module fails, in what way, and what the player then sees.
struct FailCase {
    const char* module;  // file name under the game folder, or the menu
    // True: the server never answers and the clock has to run out. False: the server answers 404.
    bool timeout;
    const char* box;   // expected box type, "" for none
    const char* text;  // expected box text
    // True only for the background, which the lobby can do without. The test then expects no box,
    // so `box` and `text` stay empty and are not compared.
    bool chainGoesOn;
};

class LobbyChainFailure : public LobbyChain, public ::testing::WithParamInterface<FailCase> {};

// Points one module at a path that fails, starts the load and checks the outcome. The modules
// before it keep their good paths, so the chain does get as far as the failing one.
TEST_P(LobbyChainFailure, ShowsItsBoxAndStopsOrGoesOn) {
    const FailCase& k = GetParam();
    const bool menu = std::string(k.module) == "GameListUI";
    const std::string path = "/broken/" + std::string(k.module) + ".pkg";
    if (k.timeout) patch->on(path, testkit::Reply::silence());
    // (An unscripted path answers 404: an error after the loader's retries.)
    const std::string address = patch->url(path);
    if (menu) paths->sGameMenuFileName = address;
    if (std::string(k.module) == "LobbyBG") paths->sLobbyBGFileName = address;
    if (std::string(k.module) == "ZoneUI") paths->sZoneUIFileName = address;
    if (std::string(k.module) == "SettingUI") paths->sSettingUIFileName = address;
    if (std::string(k.module) == "MissionUI") paths->sMissionUIFileName = address;

    // The clock jumps past the load's time-out: the core's watchdog would take the unanswered
    // keep-alive for a lost connection.
    if (k.timeout) shell->watchRecord()->mWatchManTimer->stop();
    // The menu is loaded by the first lobby, the other modules by the chain that follows a game
    // selection.
    Show(menu ? "LobbyUI" : "PatchBackLobbyUI");
    // The request has to be out before the clock is moved, or the jump would pass before there is
    // a load to time out.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& p : PatchPaths())
            if (p == path) return true;
        return false;
    }));
    if (k.timeout) {
        // The background's wait ends after 30000 and the others' after 120000; the condition
        // before the question mark is read as a whole, so the menu also gets the long one.
        loop.advance(menu || std::string(k.module) != "LobbyBG" ? 120000 : 30000);
        loop.runUntilIdle();
    }
    if (k.chainGoesOn) {
        ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST"));
        EXPECT_TRUE(shell->boxes.empty());
        // The failed background leaves no root, while the mission module, last in the order, is
        // there: the chain went on past the gap.
        EXPECT_EQ(ctl->GetModuleRoot("LobbyBG"), nullptr);
        EXPECT_NE(ctl->GetModuleRoot("MissionUI"), nullptr);
        return;
    }
    // In the error cases this also waits out the loader's retries, as the box comes only after the
    // last one.
    ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(LastBox()->type, k.box);
    EXPECT_EQ(LastBox()->text, k.text);
    // A box without buttons cannot be dismissed by the player, in keeping with a lobby that cannot
    // go on.
    EXPECT_EQ(LastBox()->buttons, 0);
    EXPECT_EQ(ReceivedCount("GCT2GWY_REQ_GAME_LIST"), 0u);
    // Nothing after the failing module is asked for.
    const auto asked = PatchPaths();
    // Retries ask for the same path again, so the last request stays the failing module's however
    // many there were; a later module would show up here.
    EXPECT_EQ(asked.back(), path);
    // The menu's root goes by "GameList", not by its file name, so the menu case asks for that.
    EXPECT_EQ(ctl->GetModuleRoot(menu ? "GameList" : k.module), nullptr);
}

// The letter tells the kind of failure, M5 for an error and M6 for a time-out, and the code tells
// the module: 0 for the menu, then 1, 2 and 3 for zone, settings and mission. An error of the menu
// has a box type of its own, while the time-outs share "Relogin".
INSTANTIATE_TEST_SUITE_P(
    Table, LobbyChainFailure,
    ::testing::Values(FailCase{"GameListUI", false, "FileNotExist1", "M5(Code:0)", false},
                      FailCase{"GameListUI", true, "Relogin", "M6(Code:0)", false},
                      FailCase{"LobbyBG", false, "", "", true},
                      FailCase{"LobbyBG", true, "", "", true},
                      FailCase{"ZoneUI", false, "FileNotExist2", "M5(Code:1)", false},
                      FailCase{"ZoneUI", true, "Relogin", "M6(Code:1)", false},
                      FailCase{"SettingUI", false, "FileNotExist2", "M5(Code:2)", false},
                      FailCase{"MissionUI", false, "FileNotExist2", "M5(Code:3)", false},
                      FailCase{"MissionUI", true, "Relogin", "M6(Code:3)", false}));

TEST_F(LobbyChain, KeepLoadedModeRebuildsKeptModulesAndLoadsOneThatFailedBefore) {
    // Mode 0 is the keep-loaded mode: modules stay in memory over a change of game and are built
    // again from there.
    orb->iLoadSWFUIMode = 0;
    paths->sMissionUIFileName = patch->url("/broken/MissionUI.pkg");
    Show("PatchBackLobbyUI");
    // Only the last module is broken, so when its box comes the zone and the settings are loaded
    // and built, as the two counts below confirm.
    ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(LastBox()->text, "M5(Code:3)");
    EXPECT_EQ(CountCalls("Zone.BuildSWFUI"), 1u);
    EXPECT_EQ(CountCalls("Setting.BuildSWFUI"), 1u);

    // The same game again after a change of game: the kept zone and settings are rebuilt, the
    // background comes again, and the mission module that failed is loaded now.
    PointGameAt("TXH");
    Hide();
    Calls().clear();
    // The number of requests so far marks where those of the second run begin in the list.
    const size_t before = PatchPaths().size();
    mainInfo->bHaveChangeGame = true;
    Show("PatchBackLobbyUI");
    ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST"));
    const auto asked = PatchPaths();
    EXPECT_EQ(std::vector<std::string>(asked.begin() + static_cast<long>(before), asked.end()),
              (std::vector<std::string>{"/TXH/LobbyBG.pkg", "/TXH/MissionUI.pkg"}));
    // The order matters: everything old is disposed of before anything is built. The mission
    // module has no DisposeUI because its first load failed and there was nothing to dispose of.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "BG.DisposeUI()", "ProfileUI.ClearProfileInfoUI(TXHZON)",
                           "Zone.DisposeUI()", "Setting.DisposeUI()", "Zone.BuildSWFUI()",
                           "Setting.BuildSWFUI()", "Mission.BuildSWFUI()"}));
    // The mark is used up by the entry that acted on it; left set, the next showing would rebuild
    // the modules again.
    EXPECT_FALSE(mainInfo->bHaveChangeGame);
    EXPECT_NE(ctl->GetModuleRoot("ZoneUI")->stage(), nullptr);
}

TEST_F(LobbyChain, ReleaseModeUnloadsTheOldGameAndKeepsTheGamesApart) {
    RunChain();
    // Holding the old root keeps it alive, so the comparison at the end of the second run cannot
    // be fooled by a new object at the same address.
    auto txhZone = ctl->GetModuleRoot("ZoneUI");
    Hide();
    // A change of game takes three things before the lobby is shown again: the game's code, its
    // module paths and the mark that a change has happened.
    orb->sGameType = "DCEZON";
    PointGameAt("DCE");
    mainInfo->bHaveChangeGame = true;
    // Stands for zone data of the old game; it must be gone once the new game's zone is in.
    zone->mZoneInfo = {{"kept", 1}};
    RunChain(2);
    EXPECT_EQ(GameRequests("DCE").size(), 4u);
    EXPECT_EQ(txhZone->stage(), nullptr);
    EXPECT_TRUE(zone->mZoneInfo.empty());
    EXPECT_NE(ctl->GetModuleRoot("ZoneUI"), txhZone);

    Hide();
    orb->sGameType = "TXHZON";
    PointGameAt("TXH");
    mainInfo->bHaveChangeGame = true;
    RunChain(3);
    // Four modules on the first visit and four on the return: in this mode nothing of the first
    // game was kept.
    EXPECT_EQ(GameRequests("TXH").size(), 8u) << "every module of the first game again";
}

TEST_F(LobbyChain, FirstLobbyShowsTheMenuAndReleasesTheLoginScreenUnderIt) {
    // The list names the screens still to be released. The login screen stays on it until the menu
    // can cover the display.
    shell->bc_g_mGCTParam->sPrevWorkName = {"LoginUI"};
    Show("LobbyUI");
    EXPECT_FALSE(ctl->visible()) << "the login screen stays on show while the menu loads";
    ASSERT_TRUE(RunUntil([&] { return ShellCount("Shell.UnloadInterface") > 0; }));
    // The release is the last shell call, so the login screen goes only after everything else the
    // first showing asks of the shell.
    EXPECT_EQ(shellCalls.back(), "Shell.UnloadInterface(LoginUI,true,true)");
    EXPECT_TRUE(ctl->visible());
    EXPECT_TRUE(shell->bc_g_mGCTParam->sPrevWorkName.empty());
    EXPECT_EQ(shell->pages.back(), 1);
    EXPECT_EQ(CountCalls("Menu.UIStartAnime(false)"), 1u) << "shown without a button press";
    EXPECT_NE(ctl->g_mGameListUI_pldr->stage(), nullptr);
    // No previous game is set, so none is selected by itself and the menu waits for the player.
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc"), 0u);
}

TEST_F(LobbyChain, TheLastGameIsSelectedOnceTheMenuIsThereAndTheMenuIsKept) {
    // A path left by an earlier game makes the lobby select that game as soon as the menu is
    // loaded.
    mainInfo->sPrevGamePath = "TXH/";
    Show("LobbyUI");
    ASSERT_TRUE(RunUntil([&] { return ShellCount("Shell.EnterSelectGameProc") > 0; }));
    EXPECT_EQ(shellCalls.back(), "Shell.EnterSelectGameProc(TXH/)");
    Hide();
    Show("LobbyUI");
    // The second showing needs no wait: the menu is already in memory, so the selection follows at
    // once. The one patch request below confirms that it was not loaded again.
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc"), 2u);
    EXPECT_EQ(PatchPaths().size(), 1u) << "the menu is loaded once";
}

TEST_F(LobbyChain, NoMenuModeEntersTheGameTheMenuNamesOrReportsItMissing) {
    orb->bNoGameList = true;
    TestModule::menuPath = "TXH/";
    Show("LobbyUI");
    ASSERT_TRUE(RunUntil([&] { return ShellCount("Shell.EnterSelectGameProc") > 0; }));
    EXPECT_EQ(shellCalls.back(), "Shell.EnterSelectGameProc(TXH/)");

    // With no path the menu names no game. As it is already loaded, the second showing only sets
    // the page.
    TestModule::menuPath.clear();
    Hide();
    Show("LobbyUI");
    EXPECT_TRUE(shell->boxes.empty()) << "a menu loaded before only hides the page";
    EXPECT_EQ(shell->pages.back(), 1);
}

}  // namespace
}  // namespace lobbytest
