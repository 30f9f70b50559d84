// The table module of the current game type: loading it through its picture loader when the work
// becomes "GameUI", showing it on the main layer, and on leaving either unloading it (load mode 1)
// or keeping it loaded and disposed for the next table of that game (mode 0).
#include <exception>

#include "app/Main.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Stage.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

}  // namespace

// ---- loading -----------------------------------------------------------------------------------

void Main::LoadGameUI() {
    const std::string& type = g_mOrbParam->sGameType;
    auto loaded = g_bLoadGameUI.find(type);
    if (loaded != g_bLoadGameUI.end() && loaded->second) {
        // A kept module of this game: no download, only the rebuild and the show.
        ShowGameUI();
        return;
    }
    auto& loader = g_mGameUI_mc[type];
    if (!loader) loader = std::make_shared<bc::PicLoader>();
    SetGameLoaderListen(true);
    const int32_t mode = g_mOrbParam->iLoadSWFUIMode;
    const std::string& file = g_mLobbyPathList->sGameUIFileName;
    bcPushDebugMeg(
        Tagged("Proc == LoadGameUI : iLoadSWFUIMode = " + std::to_string(mode) + " " + file));
    loader->Load(type + "_Game", file, true, false, true, false, mode, 2, 10);
}

void Main::SetGameLoaderListen(bool bAdd) {
    auto it = g_mGameUI_mc.find(g_mOrbParam->sGameType);
    if (it == g_mGameUI_mc.end() || !it->second) return;
    bc::PicLoader* loader = it->second.get();
    bcSetUIObjListen(bAdd, loader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &Main::onLoadGameFinish), "GameLoader");
    bcSetUIObjListen(bAdd, loader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &Main::onLoadGameError), "GameLoader");
    bcSetUIObjListen(bAdd, loader, bc::PicLoader::PIC_LOAD_TIMEOUT,
                     rt::Listener(this, &Main::onLoadGameTimeout), "GameLoader");
}

void Main::onLoadGameFinish(rt::Event&) {
    ShowGameUI();
}

void Main::ShowGameUI() {
    SetGameLoaderListen(false);
    const std::string type = g_mOrbParam->sGameType;
    auto module = GetInterface("GameUI");
    if (g_mOrbParam->iLoadSWFUIMode == 0 && module && module->hasMethod("BuildSWFUI")) {
        module->callMethod("BuildSWFUI");
    }
    g_bLoadGameUI[type] = true;
    // The module's ezDoInit runs as it joins the layer.
    SetUIToStageStatus(g_mGameUIObj.sParentUIname, g_mGameUIObj.sUIname, g_mGameUIObj.iPosX,
                       g_mGameUIObj.iPosY, true);
    // Packets held while the module loaded now reach it, in their order.
    bc_g_mGCTParam->bNowLoadUI = false;
    InterfaceFinishProc(bc_g_mGCTParam->sNowWorkName);
}

void Main::ClearHandOverPause() {
    // A zone paused the packet step and the core's checks for the table it handed over to; with
    // no table coming, nothing else would lift them. A pause the packet step set itself after a
    // handler failed stays.
    if (PacketStepStoppedByError()) return;
    bc_g_mGCTParam->bPausePktRun = false;
    bc_g_mGCTParam->bPauseMainLoopCheck = false;
}

void Main::onLoadGameError(rt::Event& e) {
    bcPushDebugMeg(Tagged("Event == onLoadGameError : " + e.type()));
    // The load's own watch ends with the load: left running it would replace this box with its
    // time-out's, whose way back keeps the broken file.
    bcKillWatchLoadUI(false);
    ReleaseGameUI();
    ClearHandOverPause();
    // Its button resets the game's patch version, so the files are fetched again next time.
    bcSetMegBoxStatus(true, "FileNotExist2", GetShownLanguageText("MainMsg5") + "(Code:4)", 0);
}

void Main::onLoadGameTimeout(rt::Event& e) {
    bcPushDebugMeg(Tagged("Event == onLoadGameTimeout : " + e.type()));
    bcKillWatchLoadUI(false);
    ReleaseGameUI();
    ClearHandOverPause();
    bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("MainMsg6") + "(Code:4)", 0);
}

// ---- release -----------------------------------------------------------------------------------

void Main::ReleaseGameUIProc() {
    const std::string type = g_mOrbParam->sGameType;
    bcPushDebugMeg(Tagged("Proc == ReleaseGameUIProc : " + type));
    // A zone may have paused the core's checks while it entered the table.
    bc_g_mGCTParam->bPauseMainLoopCheck = false;
    if (g_mOrbParam->bSetGameAspectRatioAny) {
        if (rt::Stage* s = stage()) s->setAspectRatio(rt::StageAspectRatio::LANDSCAPE);
        if (!tryCallMethod("manualResetLeaveGameOrientation"))
            bcPushDebugMeg(
                Tagged("Proc == ReleaseGameUIProc : No manualResetLeaveGameOrientation"));
    }
    if (auto module = GetInterface("GameUI")) module->tryCallMethod("ezLeaveGameProcess");
    auto it = g_mGameUI_mc.find(type);
    if (it != g_mGameUI_mc.end() && it->second) rt::Tween::killTweensInside(it->second.get());
    auto loaded = g_bLoadGameUI.find(type);
    const bool bKept = loaded != g_bLoadGameUI.end() && loaded->second;
    if (g_mOrbParam->iLoadSWFUIMode != 0 || !bKept) {
        ReleaseGameUI();
        return;
    }
    // Mode 0: the module stays loaded for the next table; only its screens are taken apart.
    SetGameLoaderListen(false);
    SetUIToStageStatus(g_mGameUIObj.sParentUIname, g_mGameUIObj.sUIname, -1, -1, false);
    if (auto module = GetInterface("GameUI")) {
        if (!module->tryCallMethod("DisposeUI", {rt::Value(kClassTag)}))
            bcPushDebugMeg(Tagged("Proc == ReleaseGameUIProc : No DisposeUI"));
    }
}

void Main::ReleaseGameUI() {
    const std::string type = g_mOrbParam->sGameType;
    auto it = g_mGameUI_mc.find(type);
    if (it == g_mGameUI_mc.end() || !it->second) return;
    bcPushDebugMeg(Tagged("Proc == ReleaseGameUI : " + type));
    SetGameLoaderListen(false);
    SetUIToStageStatus(g_mGameUIObj.sParentUIname, g_mGameUIObj.sUIname, -1, -1, false);
    // Keep the loader alive through its own release, then forget it.
    std::shared_ptr<bc::PicLoader> loader = it->second;
    g_mGameUI_mc.erase(it);
    g_bLoadGameUI[type] = false;
    loader->Unload();
    loader->Dispose();
}

}  // namespace app

namespace app {

// The table module's hooks, the sound bridge and the game selection, as modules call them.
void Main::bindTableModMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.method("LoadGameUI", &C::LoadGameUI)
        .method("ReleaseGameUIProc", &C::ReleaseGameUIProc)
        .method("ReleaseGameUI", &C::ReleaseGameUI)
        .method("PlaySoundMedia", &C::PlaySoundMedia, {false})
        .method("SetSoundMediaVol", &C::SetSoundMediaVol)
        .method("StopSoundMedia", &C::StopSoundMedia)
        .method("PlayLobbySE", &C::PlayLobbySE, {false})
        .method("NotifyZoneAction", &C::NotifyZoneAction)
        .method("NotifyGameAction", &C::NotifyGameAction)
        .method("CleariOSMemory", &C::CleariOSMemory)
        .method("setTiroStatus", &C::setTiroStatus)
        .method("GetShowNumberData", &C::GetShowNumberData)
        .method("PrintObjData", &C::PrintObjData)
        .method("SetFPSInfo", &C::SetFPSInfo)
        .method("EnterSelectGameProc", &C::EnterSelectGameProc)
        .method("BuildLoadGamePath", &C::BuildLoadGamePath)
        .method("CheckiOSIsLocalVer", &C::CheckiOSIsLocalVer)
        .method("LoadiOSLocalGameInfo", &C::LoadiOSLocalGameInfo)
        .method("GamePatchProc", &C::GamePatchProc);
}

}  // namespace app
