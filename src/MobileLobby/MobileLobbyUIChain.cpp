// The lobby's module loading: the game menu (once per controller), the chain of a game's four
// modules in the fixed order lobby background, zone, settings, mission, its failures, the kept
// modules of the keep-loaded mode, the release of a game's modules and the purchase-recovery
// check that ends the chain.
#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"

namespace MobileLobby {

using namespace login_text;
using bc::PicLoader;
using LobbyData::LobbyPathList;

// What each module loads and how its failure is shown.
struct MobileLobbyUI::ModulePlan {
    // What follows is read through PlanOf by the start, listen and failure steps, so a new module
    // needs one entry here and one case in each switch below.
    std::string_view sLabel;  // after "<type>_", or the whole label for the game menu
    std::string LobbyPathList::*mFile;
    int32_t iDomainMode;  // -1: the build's load mode
    int32_t iTimeout;     // seconds; -1: g_LoadingTimeout
    int32_t iCode;        // -1: no box
    std::string_view sErrorBox;
    std::string_view sReleaseName;
};

namespace {
constexpr int32_t kRetries = 2;
constexpr int32_t kOutcomeComplete = 0;
constexpr int32_t kOutcomeError = 1;
constexpr int32_t kOutcomeTimeout = 2;
}  // namespace

// The plans are function statics, built on the first call and never changed, so the returned
// reference stays valid. Mission leaves the switch by break and is also the fallback after it. The
// entries for LobbyBG's code and box are not read, because ModuleFailed returns for that module
// before it reaches them.
const MobileLobbyUI::ModulePlan& MobileLobbyUI::PlanOf(Module m) {
    static const ModulePlan kGameList{
        "GameList", &LobbyPathList::sGameMenuFileName, 0, -1, 0, "FileNotExist1", "GameList"};
    static const ModulePlan kLobbyBG{"LobbyBG", &LobbyPathList::sLobbyBGFileName, 1, 30, -1, "",
                                     "LobbyBG"};
    static const ModulePlan kZone{
        "Zone", &LobbyPathList::sZoneUIFileName, -1, -1, 1, "FileNotExist2", "ZoneUI"};
    static const ModulePlan kSetting{
        "SettingUI", &LobbyPathList::sSettingUIFileName, -1, -1, 2, "FileNotExist2", "SettingUI"};
    static const ModulePlan kMission{
        "MissionUI", &LobbyPathList::sMissionUIFileName, -1, -1, 3, "FileNotExist2", "MissionUI"};
    switch (m) {
        case Module::GameList:
            return kGameList;
        case Module::LobbyBG:
            return kLobbyBG;
        case Module::Zone:
            return kZone;
        case Module::Setting:
            return kSetting;
        case Module::Mission:
            break;
    }
    return kMission;
}

// Returns the slot itself, not a copy, so that StartModuleLoad can fill it and FullRelease can
// empty it. The game menu and the background have one slot each, while the other three have one
// per game type. The key is g_sNowGameType at the time of the call, and asking for a game that has
// no entry yet adds an empty one.
std::shared_ptr<PicLoader>& MobileLobbyUI::LoaderOf(Module m) {
    switch (m) {
        case Module::GameList:
            return g_mGameListUI_pldr;
        case Module::LobbyBG:
            return g_mLobbyBG_pldr;
        case Module::Zone:
            return g_mZoneUI_pldr[g_sNowGameType];
        case Module::Setting:
            return g_mSettingUI_pldr[g_sNowGameType];
        case Module::Mission:
            break;
    }
    return g_mMission_pldr[g_sNowGameType];
}

// A module counts as loaded only when its flag is set and its slot holds a loader. The loader
// alone is not enough, since it is already in the slot while the package is still loading. The
// flags are looked up with find, so a question about an unknown game adds no entry to them.
bool MobileLobbyUI::IsLoaded(Module m) {
    const auto inMap = [this](const std::unordered_map<std::string, bool>& map) {
        auto it = map.find(g_sNowGameType);
        return it != map.end() && it->second;
    };
    switch (m) {
        case Module::GameList:
            return g_mGameListUI_pldr && g_bLoadGameListUI;
        case Module::LobbyBG:
            return g_mLobbyBG_pldr && g_bLoadLobbyBG;
        case Module::Zone:
            return inMap(g_bLoadZoneUI) && LoaderOf(m);
        case Module::Setting:
            return inMap(g_bLoadSettingUI) && LoaderOf(m);
        case Module::Mission:
            break;
    }
    return inMap(g_bLoadMissionUI) && LoaderOf(m);
}

// The three per-game flags are written for the current game type only, so the flags of other games
// keep their values.
void MobileLobbyUI::SetLoaded(Module m, bool bLoaded) {
    switch (m) {
        case Module::GameList:
            g_bLoadGameListUI = bLoaded;
            return;
        case Module::LobbyBG:
            g_bLoadLobbyBG = bLoaded;
            return;
        case Module::Zone:
            g_bLoadZoneUI[g_sNowGameType] = bLoaded;
            return;
        case Module::Setting:
            g_bLoadSettingUI[g_sNowGameType] = bLoaded;
            return;
        case Module::Mission:
            g_bLoadMissionUI[g_sNowGameType] = bLoaded;
            return;
    }
}

// Takes the release names of the plans, not the labels: "ZoneUI" finds the zone module, while
// "Zone" gives null. Being const it uses find instead of LoaderOf, and it does not ask whether the
// load has completed, so callers must be ready for a null root.
std::shared_ptr<rt::DisplayObject> MobileLobbyUI::GetModuleRoot(std::string_view sModule) const {
    const auto inMap = [this](const auto& map) -> std::shared_ptr<rt::DisplayObject> {
        auto it = map.find(g_sNowGameType);
        return it == map.end() || !it->second ? nullptr : it->second->GetSwfControl();
    };
    if (sModule == "ZoneUI") return inMap(g_mZoneUI_pldr);
    if (sModule == "SettingUI") return inMap(g_mSettingUI_pldr);
    if (sModule == "MissionUI") return inMap(g_mMission_pldr);
    if (sModule == "LobbyBG") return g_mLobbyBG_pldr ? g_mLobbyBG_pldr->GetSwfControl() : nullptr;
    if (sModule == "GameList")
        return g_mGameListUI_pldr ? g_mGameListUI_pldr->GetSwfControl() : nullptr;
    return nullptr;
}

std::shared_ptr<rt::DisplayObject> MobileLobbyUI::ZoneRoot() const {
    return GetModuleRoot("ZoneUI");
}

// ---- one module's load ------------------------------------------------------------------------

void MobileLobbyUI::SetModuleListen(Module m, bool bAdd) {
    // Adding and removing go through the same three calls, so both use the same handlers and name.
    // The loader comes from the slot, so listeners must be removed before the slot is emptied;
    // afterwards this call does nothing.
    auto& loader = LoaderOf(m);
    if (!loader) return;
    const std::string name(PlanOf(m).sLabel);
    ezSetUIObjListen(bAdd, *loader, PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &MobileLobbyUI::onModuleLoadComplete), name);
    ezSetUIObjListen(bAdd, *loader, PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &MobileLobbyUI::onModuleLoadError), name);
    ezSetUIObjListen(bAdd, *loader, PicLoader::PIC_LOAD_TIMEOUT,
                     rt::Listener(this, &MobileLobbyUI::onModuleLoadTimeout), name);
}

void MobileLobbyUI::StartModuleLoad(Module m) {
    const ModulePlan& plan = PlanOf(m);
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto orb = As<OrbParam>(ezGetOrbParam());
    // Without both records nothing is started, so no outcome event follows and the chain stops
    // here with a log line only.
    if (!paths || !orb) {
        ezPushDebugMeg("Proc == StartModuleLoad : No Records" + std::string(kTag));
        return;
    }
    auto& loader = LoaderOf(m);
    // A loader still in the slot is used again; after FullRelease the slot is empty and a new one
    // is made.
    if (!loader) loader = std::make_shared<PicLoader>();
    // For a game type "abc" the zone's label becomes "abc_Zone", while the menu, which belongs to
    // no game, stays "GameList".
    const std::string label = m == Module::GameList
                                  ? std::string(plan.sLabel)
                                  : g_sNowGameType + "_" + std::string(plan.sLabel);
    // The zone has -1 in both fields and so takes iLoadSWFUIMode and g_LoadingTimeout. The
    // background has its own values, 1 and 30, whatever the build or the global timeout say.
    const int32_t domain = plan.iDomainMode == -1 ? orb->iLoadSWFUIMode : plan.iDomainMode;
    const int32_t timeout = plan.iTimeout == -1 ? g_LoadingTimeout : plan.iTimeout;
    ezPushDebugMeg("Proc == StartModuleLoad : " + label + std::string(kTag));
    // Listeners and the pending entry must both be in place before Load. An outcome can arrive
    // while Load is still running, and ModuleLoadEnded ignores a loader that has no pending entry.
    SetModuleListen(m, true);
    g_mPendingLoad[loader.get()] = m;
    // Hold the loader: a listener may release it before Load returns.
    std::shared_ptr<PicLoader> held = loader;
    held->Load(label, (*paths).*plan.mFile, true, false, true, false, domain, kRetries, timeout);
}

void MobileLobbyUI::onModuleLoadComplete(rt::Event& e) {
    ModuleLoadEnded(e, kOutcomeComplete);
}
void MobileLobbyUI::onModuleLoadError(rt::Event& e) {
    ModuleLoadEnded(e, kOutcomeError);
}
void MobileLobbyUI::onModuleLoadTimeout(rt::Event& e) {
    ModuleLoadEnded(e, kOutcomeTimeout);
}

// The three outcome handlers meet here. The event carries only the loader, so the pending map
// tells which module it was loading.
void MobileLobbyUI::ModuleLoadEnded(rt::Event& e, int32_t iOutcome) {
    auto it = g_mPendingLoad.find(e.target());
    if (it == g_mPendingLoad.end()) return;
    // The module is copied out before the erase ends the iterator. The erase comes before any
    // follow-up, because a success may start the next load, which writes to the same map, and a
    // second outcome of this load must find nothing.
    const Module m = it->second;
    g_mPendingLoad.erase(it);
    // An outcome for a loader the game switch has replaced belongs to no chain now.
    if (LoaderOf(m).get() != e.target()) return;
    if (iOutcome == kOutcomeComplete)
        ModuleLoaded(m);
    else
        ModuleFailed(m, iOutcome == kOutcomeTimeout);
}

// Only mode 0 builds the screen by an explicit call. It is also the mode in which
// ReleaseGamesRelatedUI keeps a module and takes its screen apart with DisposeUI, so a kept module
// needs this call again before it is shown.
void MobileLobbyUI::BuildModule(Module m) {
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!orb || orb->iLoadSWFUIMode != 0) return;
    auto& loader = LoaderOf(m);
    if (auto root = loader ? loader->GetSwfControl() : nullptr) root->tryCallMethod("BuildSWFUI");
}

// A success moves the chain on by one module. The next step goes through LoadChainStep rather than
// straight to a load, so a module that is already there is passed over.
void MobileLobbyUI::ModuleLoaded(Module m) {
    // The loader stays in its slot after success, so its listeners are taken off here and not by a
    // release.
    SetModuleListen(m, false);
    const std::string rate = std::to_string(static_cast<int64_t>(LoaderOf(m)->g_iLoadedRate));
    switch (m) {
        case Module::GameList:
            CallShell("SendReportITLog",
                      {rt::Value("Load_GameList_OK_Local_Rate:" + rate + "%"), rt::Value(kTag)});
            SetLoaded(m, true);
            GameListReady(true);
            return;
        case Module::LobbyBG:
            SetLoaded(m, true);
            // The background is shown before the zone starts to load, so it is already up during
            // the rest of the chain.
            SetLobbyBGStatus(true);
            LoadChainStep(Module::Zone);
            return;
        case Module::Zone:
            BuildModule(m);
            SetLoaded(m, true);
            SetLobbyUIStatus(true);
            LoadChainStep(Module::Setting);
            return;
        case Module::Setting:
            BuildModule(m);
            SetLoaded(m, true);
            LoadChainStep(Module::Mission);
            return;
        case Module::Mission:
            BuildModule(m);
            SetLoaded(m, true);
            LoadGameModuleFinish();
            return;
    }
}

void MobileLobbyUI::ModuleFailed(Module m, bool bTimeout) {
    const ModulePlan& plan = PlanOf(m);
    ezPushDebugMeg("Proc == ModuleFailed : " + std::string(plan.sLabel) +
                   (bTimeout ? " TimeOut" : " Error") + std::string(kTag));
    // The loaded rate is read before FullRelease below, which empties the slot it is read from.
    if (m == Module::GameList && bTimeout) {
        const std::string rate =
            std::to_string(static_cast<int64_t>(g_mGameListUI_pldr->g_iLoadedRate));
        CallShell("SendReportITLog",
                  {rt::Value("Load_GameList_TimeOut_Local_Rate:" + rate + "%"), rt::Value(kTag)});
    }
    // Releasing first leaves an empty slot and a cleared flag, so a later chain sees the module as
    // missing and loads it with a new loader.
    FullRelease(m);
    if (m == Module::LobbyBG) {
        // A lobby without its background still works.
        LoadChainStep(Module::Zone);
        return;
    }
    // If the zone times out, the box is "Relogin" and the text ends in "(Code:1)"; if its file
    // fails to load, the box is "FileNotExist2" with the same code. Nothing starts the next module
    // on this path, so the chain ends here.
    const std::string code = "(Code:" + std::to_string(plan.iCode) + ")";
    if (bTimeout)
        ShowBox("Relogin", LangText("MainMsg6") + code);
    else
        ShowBox(plan.sErrorBox, LangText("MainMsg5") + code);
}

// Ends a module whether it is loaded, still loading or absent. With no loader only the reset and
// the flag remain to be done, so a repeated call does no harm.
void MobileLobbyUI::FullRelease(Module m) {
    auto& slot = LoaderOf(m);
    // This second owner keeps the loader alive after the slot is reset, and the deferred call
    // below takes it over.
    std::shared_ptr<PicLoader> loader = slot;
    if (loader) {
        // Listeners and pending entry go before Unload and Dispose, so that an event raised by the
        // teardown cannot be taken for a load outcome and restart the chain.
        SetModuleListen(m, false);
        g_mPendingLoad.erase(loader.get());
        if (m == Module::Zone) SetZoneUIStatus(false);
        if (m == Module::Setting) SetSettingUIStatus(false);
        if (m == Module::Mission) SetMissionUIStatus(false);
        if (m == Module::GameList) loader->setVisible(false);
        RemoveFrom(loader);
        loader->Unload();
        loader->Dispose();
        // A release from the loader's own outcome event must not free it under that event.
        if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().callLater([loader] {});
    }
    slot.reset();
    SetLoaded(m, false);
}

// ---- the game menu ------------------------------------------------------------------------------

void MobileLobbyUI::LoadGameListUI() {
    // A menu that is already loaded skips the load and its reports. The false tells GameListReady
    // that an empty path is not a failed load.
    if (IsLoaded(Module::GameList)) return GameListReady(false);
    SetMainInfo("iReportItLogStartTime", rt::Value(-5000));
    CallShell("SendReportITLog", {rt::Value("Load_GameList_Start_Local"), rt::Value(kTag)});
    CallShell("StartRecordITLog", {rt::Value(kTag)});
    StartModuleLoad(Module::GameList);
}

// Reached after a fresh load and on a return to a loaded menu. With the menu in use it enters the
// list; in the mode without one it asks the module for the path of the configured game.
void MobileLobbyUI::GameListReady(bool bFreshLoad) {
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    if (!orb || !gct) return;
    std::string sPath;
    if (!orb->bNoGameList) {
        EnterGameListUI();
    } else {
        rt::Json command = {{"sCommand", "GetGameAllPath"}, {"sGameType", orb->sGameType}};
        const rt::Value answer = CallOn(GetModuleRoot("GameList"), "Game List", "ezNotifyUIAction",
                                        {rt::Value(command)});
        sPath = TextOf(answer.toJson(), "sPath");
    }
    // Clearing the list makes the unloading happen once per return; a later call with an empty
    // list leaves both the previous work and the visibility alone.
    if (!gct->sPrevWorkName.empty()) {
        const std::string prev = gct->sPrevWorkName.front();
        CallShell("UnloadInterface", {rt::Value(prev), rt::Value(true), rt::Value(true)});
        gct->sPrevWorkName.clear();
        setVisible(true);
    }
    if (!orb->bNoGameList) {
        // A remembered path leads straight back into that game; without one the player stays at
        // the menu.
        const std::string last = MainText("sPrevGamePath");
        if (!last.empty())
            CallShell("EnterSelectGameProc", {rt::Value(last)});
        else
            ezSetLoadingPage(1);
        return;
    }
    // An empty path is reported as an error only right after a load. On a return with the module
    // already loaded it only sets the loading page.
    if (!sPath.empty()) {
        CallShell("EnterSelectGameProc", {rt::Value(sPath)});
    } else if (bFreshLoad) {
        ezSetLoadingPage(2);
        ShowBox("Relogin",
                "無選單模式發生異常 : 遊戲類型 = " + orb->sGameType + " 取得的路徑 = " + sPath);
    } else {
        ezSetLoadingPage(1);
    }
}

// ---- a game's module chain ------------------------------------------------------------------

void MobileLobbyUI::EnterSelectGame() {
    if (ezGetMainInfo().isNull()) {
        ezPushDebugMeg("Proc == EnterSelectGame : No MainInfo" + std::string(kTag));
        return;
    }
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!orb) return;
    // The release must run before g_sNowGameType is changed below. Slots and flags are found by
    // that name, so with the new game already set, the old game's modules would stay loaded and
    // the new game's would be released.
    if (MainInfo("bHaveChangeGame").toBool()) {
        for (const char* name : {"LobbyBG", "ProfileUI", "ZoneUI", "SettingUI", "MissionUI"})
            ReleaseGamesRelatedUI(name);
        if (auto zone = As<GameLinkData::ZoneParam>(ezGetZoneParam()))
            zone->mZoneInfo = rt::Json::object();
        // Cleared so that entering the same game again keeps its modules and its zone data.
        SetMainInfo("bHaveChangeGame", rt::Value(false));
    }
    ezHackClearMemory();
    g_sNowGameType = orb->sGameType;
    LoadChainStep(Module::LobbyBG);
}

// Walks the chain from the given module. A missing one starts a load and the walk returns;
// ModuleLoaded takes it up again when the package arrives. Loaded ones are passed in the same
// call, so a fully loaded chain finishes without an event.
void MobileLobbyUI::LoadChainStep(Module m) {
    if (!IsLoaded(m)) return StartModuleLoad(m);
    switch (m) {
        case Module::GameList:
            return GameListReady(false);
        case Module::LobbyBG:
            SetLobbyBGStatus(true);
            return LoadChainStep(Module::Zone);
        case Module::Zone:
            // A loaded zone means an earlier chain got at least this far, and its kept screens may
            // have been taken apart, so they are rebuilt before the chain goes on.
            return KeepLoadedShortcut();
        case Module::Setting:
            return LoadChainStep(Module::Mission);
        case Module::Mission:
            return LoadGameModuleFinish();
    }
}

void MobileLobbyUI::KeepLoadedShortcut() {
    // With zone and mission kept but settings missing, the two are built here and settings is
    // loaded; its success then finds the mission loaded and finishes the chain.
    for (Module m : {Module::Zone, Module::Setting, Module::Mission})
        if (IsLoaded(m)) BuildModule(m);
    // A settings or mission module that failed in an earlier chain is loaded now, so that its
    // screen never opens without it.
    if (!IsLoaded(Module::Setting)) return StartModuleLoad(Module::Setting);
    if (!IsLoaded(Module::Mission)) return StartModuleLoad(Module::Mission);
    LoadGameModuleFinish();
}

// Every path below ends in RecoverReceiptCallbackProc, directly or through the callback, because
// that is where the game list is requested. A path that skipped it would leave the lobby without a
// list.
void MobileLobbyUI::LoadGameModuleFinish() {
    ezPushDebugMeg("Proc == LoadGameModuleFinish : " + g_sNowGameType + std::string(kTag));
    SetLobbyUIStatus(true);
    auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    // The note is left out only on iOS with deposits closed. For web type "abc" and platform "p"
    // the file asked for is "mobile_abc_p.txt" under the note address.
    if (lobby && orb && paths && !(Contains(lobby->sDeviceOS, "iOS") && !lobby->bOpenIOSDeposit)) {
        CallShell("LoadNoteInfo", {rt::Value(paths->sNoteLinkUrl + "mobile_" + orb->sGameTypeWeb +
                                             "_" + lobby->sPlatform + ".txt")});
    }
    // A store visit holds the purchase wrapper and runs a recovery of its own: a run of the
    // lobby's would share the wrapper's answer slots and close its service under the visit.
    if (StoreVisitOn()) return RecoverReceiptCallbackProc("Pass");
    if (g_mRecoverBilling && g_mRecoverBilling->hasMethod("CheckAndRecoverReceipt")) {
        // The answer may come later and with fewer arguments than expected: a missing status
        // becomes an empty string and a missing detail an empty value.
        rt::Callback done = [this](const rt::Args& a) {
            RecoverReceiptCallbackProc(a.empty() ? std::string() : a[0].toString(),
                                       a.size() > 1 ? a[1] : rt::Value());
            return rt::Value();
        };
        g_mRecoverBilling->callMethod(
            "CheckAndRecoverReceipt",
            {rt::Value(false), rt::Value(done),
             rt::Value(rt::Json{{"mProductIDList", rt::Json::array()}, {"iRecoverTimeout", 15}})});
        return;
    }
    RecoverReceiptCallbackProc("Pass");
}

bool MobileLobbyUI::StoreVisitOn() const {
    return g_mMobileStoreUI_mc && g_mMobileStoreUI_mc->getProperty("g_bInStoreNow").toBool();
}

// Without a wrapper, or when the call does not succeed, the answer is false.
bool MobileLobbyUI::IsReceiptRecoverRunning() {
    rt::Value running;
    return g_mRecoverBilling && g_mRecoverBilling->tryCallMethod("IsRunning", {}, &running) &&
           running.toBool();
}

void MobileLobbyUI::AbandonModuleChain() {
    // A lobby taken off the display (kick, ban, lost connection) ends its module chain: a
    // package still loading is dropped, so no later step asks for the game list.
    std::vector<Module> loading;
    // The modules are copied out first, because FullRelease erases from g_mPendingLoad and would
    // break a loop running over it.
    for (const auto& [loader, m] : g_mPendingLoad) loading.push_back(m);
    for (Module m : loading) {
        ezPushDebugMeg("Proc == AbandonModuleChain : " + std::string(PlanOf(m).sLabel) +
                       std::string(kTag));
        FullRelease(m);
    }
}

// The status is only logged: whatever the purchase check answered, the lobby goes on to ask for
// the game list.
void MobileLobbyUI::RecoverReceiptCallbackProc(const std::string& sStatus, const rt::Value&) {
    ezPushDebugMeg("Proc == RecoverReceiptCallbackProc : " + sStatus + std::string(kTag));
    if (!stage()) return;  // the lobby went while the purchase check ran
    // The visit's release closes the service when the visit ends.
    if (g_mRecoverBilling && !StoreVisitOn()) g_mRecoverBilling->tryCallMethod("CloseService");
    Pkt_GCT2GWY_REQ_GAME_LIST();
    // The time is taken just before the information request, so that it marks the start of that
    // request.
    g_iGetDBAInfoT1 = static_cast<double>(rt::EventLoop::current().getTimer());
    Pkt_GCT2DBA_REQ_MULTIPLE_INFO_PL(1);
}

// Must be called while g_sNowGameType still names the game being left. The background is always
// released in full, the profile only clears that game's data, and an unknown name does nothing.
void MobileLobbyUI::ReleaseGamesRelatedUI(const std::string& sName) {
    ezPushDebugMeg("Proc == ReleaseGamesRelatedUI : " + sName + " " + g_sNowGameType +
                   std::string(kTag));
    if (sName == "LobbyBG") return FullRelease(Module::LobbyBG);
    if (sName == "ProfileUI") {
        CallOn(g_mProfileUI_mc, "Profile", "ClearProfileInfoUI", {rt::Value(g_sNowGameType)});
        return;
    }
    Module m;
    if (sName == "ZoneUI")
        m = Module::Zone;
    else if (sName == "SettingUI")
        m = Module::Setting;
    else if (sName == "MissionUI")
        m = Module::Mission;
    else
        return;
    auto orb = As<OrbParam>(ezGetOrbParam());
    // A module that is not loaded may still be loading, so it takes the full release, which also
    // drops its pending load.
    if (!orb || orb->iLoadSWFUIMode != 0 || !IsLoaded(m)) return FullRelease(m);
    // Kept loaded: only the module's screen is taken apart; the next chain rebuilds it.
    std::shared_ptr<PicLoader> loader = LoaderOf(m);
    // Slot and flag stay as they are, so IsLoaded remains true and the next chain for this game
    // takes the shortcut instead of loading again.
    RemoveFrom(loader);
    if (auto root = loader->GetSwfControl()) root->tryCallMethod("DisposeUI", {rt::Value(kTag)});
}

}  // namespace MobileLobby
