// Choosing a game: the game's addresses on the patch host and in the two folders, its language
// file, the install folder's copy of its patch list (which seeds the stored version on a fresh
// install), the reading of its patch list with the patch decision, and its module addresses.
// The decision rules themselves are PatchList's.
#include "app/Main.h"
#include "app/PatchList.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/net/LoadPolicy.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The file below its root, or empty when `path` does not start with the root.
std::string BelowRoot(const std::string& path, const std::string& root) {
    return !root.empty() && path.rfind(root, 0) == 0 ? path.substr(root.size()) : std::string();
}

bool ExistsBelow(rt::RootKind kind, const std::string& relative) {
    if (relative.empty()) return false;
    const rt::ResolvedPath resolved = rt::Paths::confine(kind, relative);
    return resolved && rt::Files::exists(resolved.native);
}

}  // namespace

void Main::SetGameSelectLoadingPage() {
    bcSetLoadingPage(g_mOrbParam->bNoGameList ? 2 : 4);
}

// ---- selecting a game --------------------------------------------------------------------------

void Main::EnterSelectGameProc(const std::string& sGamePatchPath) {
    auto& orb = *g_mOrbParam;
    auto& paths = *g_mLobbyPathList;
    auto& info = *g_mMainInfo;
    bcPushDebugMeg(Tagged("Proc == EnterSelectGameProc : " + sGamePatchPath));
    SetGameSelectLoadingPage();
    if (!setProperty("g_bBlockPublicNote", rt::Value(false)))
        bcPushDebugMeg(Tagged("Proc == EnterSelectGameProc : No g_bBlockPublicNote"));
    if (sGamePatchPath.empty()) {
        // No folder: every address would point at the patch folder itself.
        bcPushDebugMeg(Tagged("Proc == EnterSelectGameProc : no game folder"));
        bcSetLoadingPage(1);
        return;
    }
    if (orb.sPatchGamePath.find(sGamePatchPath) != std::string::npos) {
        if (!g_mLobbyUI_mc ||
            !g_mLobbyUI_mc->tryCallMethod("ezNotifyUIAction",
                                          {rt::Value(rt::Json{{"sCommand", "LeaveGameListUI"}})})) {
            bcPushDebugMeg(Tagged("Proc == EnterSelectGameProc : No LobbyUI"));
        }
        info.bHaveChangeGame = false;
        bcSetLoadingPage(1);
        return;
    }
    const std::string& lang = info.sPatchLangPath;
    orb.sNowGamePath = sGamePatchPath;
    paths.sWritsGameSWFPath = sGamePatchPath + "/";
    orb.sPatchGamePath = paths.sPatchFilePath + sGamePatchPath + "/" + lang;
    const bool bLocal = info.bLoadLocalGameFile;
    orb.sLoadAppFilePath = bLocal ? orb.sLocalAppFilePath : orb.sStorageAppFilePath;
    const std::string listName = paths.LastPathElement(paths.sGamePatchConfigFileName);
    const std::string langName = paths.LastPathElement(paths.sGameLanguageInfoFile);
    const std::string gameFolder = paths.sLocalExternalPath + sGamePatchPath + "/" + lang;
    paths.sLocalGameInfoFileName = orb.sLocalAppFilePath + gameFolder + listName;
    paths.sGamePatchConfigFileName =
        bLocal ? paths.sLocalGameInfoFileName : orb.sPatchGamePath + listName;
    paths.sGameLanguageInfoFile =
        bLocal ? orb.sLoadAppFilePath + gameFolder + langName : orb.sPatchGamePath + langName;
    info.bHaveChangeGame = true;
    // Once the language file is in, the language step reads the game's list (install copy first).
    LoadLanguageInfo(paths.sGameLanguageInfoFile, true);
}

void Main::BuildLoadGamePath(const std::string& sLoadPath, bool bIsLocalGame) {
    auto& orb = *g_mOrbParam;
    auto& paths = *g_mLobbyPathList;
    const std::string& lang = g_mMainInfo->sPatchLangPath;
    const std::string root =
        bIsLocalGame ? sLoadPath + paths.sLocalExternalPath + orb.sNowGamePath + "/" + lang
                     : sLoadPath + lang + orb.sNowGamePath + "/";
    paths.BuildGameModulePaths(root, orb.sGameSWFPath);
    bcPushDebugMeg(Tagged("Proc == BuildLoadGamePath : " + root));
}

bool Main::CheckiOSIsLocalVer(const std::string& sLocalVer, const std::string& sLangVer) {
    return PatchList::CheckiOSIsLocalVer(sLocalVer, sLangVer);
}

// ---- the install folder's copy of the list -----------------------------------------------------

void Main::LoadiOSLocalGameInfo(const std::string& sFileName) {
    bcPushDebugMeg(Tagged("Proc == LoadiOSLocalGameInfo : " + sFileName));
    SetGameSelectLoadingPage();
    if (!g_mTxtLoader) g_mTxtLoader = std::make_shared<bc::TxtLoader>();
    SetiOSLocalGameInfoListen(true);
    // A stamp would become part of a local file's name.
    const std::string file =
        rt::LoadPolicy::isLocalAddress(sFileName)
            ? sFileName
            : sFileName + "?v=" + std::to_string(rt::EventLoop::current().clock().processMs());
    g_mTxtLoader->Load(file, false, 3, true, false, 20);
}

void Main::SetiOSLocalGameInfoListen(bool bAdd) {
    if (!g_mTxtLoader) return;
    bc::TxtLoader* loader = g_mTxtLoader.get();
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_COMPLETE,
                     rt::Listener(this, &Main::onLoadiOSLocalGameInfoComplete), "iOSLocalGameInfo");
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_ERROR,
                     rt::Listener(this, &Main::onLoadiOSLocalGameInfoError), "iOSLocalGameInfo");
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_TIMEOUT,
                     rt::Listener(this, &Main::onLoadiOSLocalGameInfoError), "iOSLocalGameInfo");
}

void Main::onLoadiOSLocalGameInfoComplete(rt::Event&) {
    SetiOSLocalGameInfoListen(false);
    const std::string text = g_mTxtLoader ? g_mTxtLoader->GetTxtData() : std::string();
    const std::optional<rt::Json> list = PatchList::Decode(text);
    if (!list) {
        // The game stays chosen; choosing it again only closes the menu.
        bcSetMegBoxStatus(
            true, "Normal",
            GetShownLanguageText("MainMsg9") + "(code:1)" + g_mMainInfo->sLinkGuestService, 0);
        bcSetLoadingPage(1);
        return;
    }
    const PatchList::GameList game = PatchList::ReadGameList(*list);
    auto& info = *g_mMainInfo;
    if (!info.iGamePatchVer.contains(game.gameType)) {
        // A fresh install counts the install folder's copies as the stored version.
        info.iGamePatchVer[game.gameType] = game.listVer;
        info.iNewPatchVer = game.listVer;
        SaveLocalSetting();
    }
    if (!tryCallMethod("LoadPatchList", {rt::Value(g_mLobbyPathList->sGamePatchConfigFileName),
                                         rt::Value(false), rt::Value(true)})) {
        bcPushDebugMeg(Tagged("Proc == onLoadiOSLocalGameInfoComplete : No LoadPatchList"));
    }
}

void Main::onLoadiOSLocalGameInfoError(rt::Event& e) {
    bcPushDebugMeg(Tagged("Event == onLoadiOSLocalGameInfoError : " + e.type()));
    ClearProcTimeout();
    SetiOSLocalGameInfoListen(false);
    DropTxtLoader();
    // Cleared, so that choosing the same game again starts the selection anew.
    g_mOrbParam->sPatchGamePath.clear();
    bcSetMegBoxStatus(
        true, "Normal",
        GetShownLanguageText("MainMsg10") + "(code:1)" + g_mMainInfo->sLinkGuestService, 0);
    bcSetLoadingPage(1);
}

// ---- the game's list ---------------------------------------------------------------------------

void Main::GamePatchProc(const rt::Json& mList) {
    auto& orb = *g_mOrbParam;
    auto& paths = *g_mLobbyPathList;
    auto& info = *g_mMainInfo;
    const PatchList::GameList game = PatchList::ReadGameList(mList);
    orb.sGameType = game.gameType;
    orb.sGameTypeWeb = game.webGameType;
    orb.sGameLabel = game.sGameLabel;
    orb.sHelpPageUrl = game.gameHelp;
    orb.UpdateOrbParam();
    g_mLobbyParam->sSocialRankTabData = game.social;
    bc_g_mGCTParam->sGameName = game.gameType + "_Mobile";
    // The new game type's own settings take effect.
    bcLoadLocalSetting(bc_g_mLocalSetting->sFileName);
    std::optional<int64_t> stored;
    auto entry = info.iGamePatchVer.find(game.gameType);
    if (entry != info.iGamePatchVer.end()) stored = PatchList::IntegerReading(*entry, 0);
    if (!stored) info.iGamePatchVer[game.gameType] = 0;
    if (orb.bDirectToPrevLobby) info.sPrevGamePath = orb.sNowGamePath;
    SaveLocalSetting();

    // Where the table module would lie in the storage folder, and whether the install folder
    // carries the game's list.
    orb.sLoadAppFilePath = orb.sStorageAppFilePath;
    BuildLoadGamePath(orb.sStorageAppFilePath, info.bLoadLocalGameFile);
    const bool bTableExists = ExistsBelow(
        rt::RootKind::Storage, BelowRoot(paths.sGameUIFileName, orb.sStorageAppFilePath));
    const bool bInstallList = ExistsBelow(
        rt::RootKind::Install, BelowRoot(paths.sLocalGameInfoFileName, orb.sLocalAppFilePath));
    const PatchList::GameDecision decision = PatchList::DecideGamePatch(
        game, stored, info.bLoadLocalGameFile, orb.bForcedGamePatch, bTableExists, bInstallList);
    const std::string work = bc_g_mGCTParam->sNowWorkName;
    bcPushDebugMeg(Tagged("Proc == GamePatchProc : " + game.gameType +
                          " listVer = " + std::to_string(game.listVer) +
                          " iPatch = " + std::to_string(decision.sPatchList.size())));
    if (decision.iNewPatchVer) info.iNewPatchVer = *decision.iNewPatchVer;
    // The rules give a new version to store either for a due patch or for install-folder mode.
    const bool bDue = decision.iNewPatchVer && !decision.bLoadFromInstall;
    if (bDue) {
        // A missing table module means every file of the list is fetched again.
        if (!bTableExists) ResetPatchVer(1);
        info.sPatchList = rt::Json(decision.sPatchList);
        if (decision.bPatch) {
            EnterToPatchUIProc(work);
            return;
        }
        SetGameSelectLoadingPage();
        EnterToLobbyUIProc(work, false, true);
        return;
    }
    SetGameSelectLoadingPage();
    if (info.bLoadLocalGameFile) {
        orb.sLoadAppFilePath = orb.sLocalAppFilePath;
        BuildLoadGamePath(orb.sLocalAppFilePath, true);
        info.iGamePatchVer[game.gameType] = game.listVer;
        SaveLocalSetting();
    } else if (decision.bLoadFromInstall) {
        orb.sLoadAppFilePath = orb.sLocalAppFilePath;
        BuildLoadGamePath(orb.sLocalAppFilePath, true);
    } else {
        BuildLoadGamePath(orb.sStorageAppFilePath, false);
    }
    EnterToLobbyUIProc(work, false, true);
}

}  // namespace app
