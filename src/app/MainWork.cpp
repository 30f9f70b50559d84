// The work-name state machine: the four switch operations between the patch, login, lobby and
// table screens, the unload table they apply to the work being left, and the lookups by work name
// (placement records, screens) that every module uses through GetInterface.
#include <algorithm>
#include <array>
#include <exception>

#include "app/Main.h"
#include "runtime/native/Device.h"
#include "runtime/package/ClassRegistry.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The works during which a screen is up or being put up. Others, such as "DoCheckNet", are steps
// without a screen of their own, and JudgeNeedDoNetFinishProc depends on that difference.
constexpr std::array<std::string_view, 6> kScreenWorks = {
    "PatchUI", "LoginUI", "LobbyUI", "GameUI", "BackLobbyUI", "PatchBackLobbyUI"};
// For these two InterfaceFinishProc ends the watches but leaves the loading page alone.
constexpr std::array<std::string_view, 2> kWebViewWorks = {"PatchUI", "LoginUI"};

// The length is deduced, so one helper serves both lists.
template <size_t N>
bool IsIn(const std::array<std::string_view, N>& list, std::string_view work) {
    return std::find(list.begin(), list.end(), work) != list.end();
}

}  // namespace

// ---- lookups -----------------------------------------------------------------------------

std::string Main::GetUIObjName(const std::string& sWorkName) {
    // Several works can share one placement record: the three lobby names differ in how the lobby
    // was reached, not in the screen they show. An unknown name is logged and gives an empty
    // string, which UIObjOf turns into null.
    if (sWorkName == "PatchUI") return "g_mPatchUIObj";
    if (sWorkName == "LoginUI") return "g_mLoginUIObj";
    if (sWorkName == "LobbyUI" || sWorkName == "BackLobbyUI" || sWorkName == "PatchBackLobbyUI")
        return "g_mLobbyUIObj";
    if (sWorkName == "GameUI") return "g_mGameUIObj";
    bcPushDebugMeg(Tagged("Proc == GetUIObjName : No Define " + sWorkName));
    return "";
}

// The pointer refers to a member of this object: callers do not own it and must test it for null.
const Main::UIObj* Main::UIObjOf(const std::string& sWorkName) {
    const std::string name = GetUIObjName(sWorkName);
    if (name == "g_mPatchUIObj") return &g_mPatchUIObj;
    if (name == "g_mLoginUIObj") return &g_mLoginUIObj;
    if (name == "g_mLobbyUIObj") return &g_mLobbyUIObj;
    if (name == "g_mGameUIObj") return &g_mGameUIObj;
    return nullptr;
}

// Gives the object that is put on a layer. For the table that is the loader of the current game
// type, while GetInterface gives the control inside it; mixing them up would place or call the
// wrong object.
std::shared_ptr<rt::DisplayObject> Main::MemberByName(const std::string& sName) {
    if (sName == "g_mPatchUI_mc") return g_mPatchUI_mc;
    if (sName == "g_mLoginUI_mc") return g_mLoginUI_mc;
    if (sName == "g_mLobbyUI_mc") return g_mLobbyUI_mc;
    if (sName == "g_mGameUI_mc") {
        // The table module goes on the layer inside its loader.
        auto it = g_mGameUI_mc.find(g_mOrbParam->sGameType);
        // find is used instead of the index operator, so asking for a game type that was never
        // loaded does not add an empty entry.
        return it == g_mGameUI_mc.end() ? nullptr : it->second;
    }
    return nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> Main::LayerByName(const std::string& sName) {
    if (sName == "g_mMainLayer_mc") return g_mMainLayer_mc;
    // An unknown layer gives null, and SetUIToStageStatus then neither adds nor removes.
    return nullptr;
}

// Null means either an unknown work name or a screen that does not exist at the moment, so callers
// have to test the result.
std::shared_ptr<rt::DisplayObject> Main::GetInterface(const std::string& sName, bool bLog) {
    if (bLog) {
        bcPushDebugMeg(
            Tagged("Proc == GetInterface : " + sName + " sGameType = " + g_mOrbParam->sGameType));
    }
    const UIObj* obj = UIObjOf(sName);
    if (!obj) return nullptr;
    if (sName == "GameUI") return TableControl();
    return MemberByName(obj->sUIname);
}

std::shared_ptr<rt::DisplayObject> Main::TableControl() const {
    auto it = g_mGameUI_mc.find(g_mOrbParam->sGameType);
    // Covers both a game type without an entry and an entry whose loader is empty.
    return it == g_mGameUI_mc.end() || !it->second ? nullptr : it->second->GetSwfControl();
}

bool Main::IsScreenWork(std::string_view sWork) {
    return IsIn(kScreenWorks, sWork);
}

bool Main::JudgeNeedDoNetFinishProc() {
    // True only between screens and with the socket down. In "LobbyUI" it is false even when the
    // connection is lost; in "DoCheckNet" without a connection it is true.
    return !IsScreenWork(bc_g_mGCTParam->sNowWorkName) && !bcGetSocketConnected();
}

// ---- putting screens up and down -----------------------------------------------------------

void Main::SetUIToStageStatus(const std::string& sParent, const std::string& sUIName, int32_t iX,
                              int32_t iY, bool bAdd) {
    // An empty parent name means the main layer when adding, and whatever container currently
    // holds the screen when removing. A named parent is used for both directions.
    auto screen = MemberByName(sUIName);
    auto layer = sParent.empty() ? g_mMainLayer_mc : LayerByName(sParent);
    // The number in the text tells the four cases apart: 1 and 2 for a named parent, 3 and 4 for
    // none, odd for adding and even for removing.
    const char* code = sParent.empty()
                           ? (bAdd ? "Add Child Error 3 : " : "Remove Child Error 4 : ")
                           : (bAdd ? "Add Child Error 1 : " : "Remove Child Error 2 : ");
    try {
        if (!screen) return;
        if (bAdd) {
            // A screen that already has a parent is left alone, position included, so repeated
            // calls do not add it twice.
            if (!layer || screen->parent()) return;
            screen->setX(iX);
            screen->setY(iY);
            layer->addChild(screen);
        } else if (rt::DisplayObjectContainer* holder = screen->parent()) {
            if (sParent.empty()) {
                holder->removeChild(screen.get());
            } else if (layer) {
                layer->removeChild(screen.get());
            }
        }
    } catch (const std::exception& e) {
        const std::string text =
            code + std::string(e.what()) + " ParentName = " + sParent + " UIName = " + sUIName;
        bcPushDebugMeg(Tagged("Proc == SetUIToStageStatus : " + text));
        bcCriticalErrorHappend(text, false);
    }
}

// The caller must already have set sNowWorkName and started the load watch, because the finish
// step reads the name and stops the watch. For the table the bNowLoadUI hold outlives this call.
void Main::LoadInterface(const std::string& sWorkName) {
    const UIObj* obj = UIObjOf(sWorkName);
    if (!obj) return;
    auto& p = *bc_g_mGCTParam;
    p.bNowLoadUI = true;
    if (sWorkName == "GameUI") {
        // The table-module load clears the hold and finishes the switch once the module is up.
        if (!tryCallMethod("LoadGameUI"))
            bcPushDebugMeg(Tagged("Proc == LoadInterface : No LoadGameUI"));
        return;
    }
    SetUIToStageStatus(obj->sParentUIname, obj->sUIname, obj->iPosX, obj->iPosY, true);
    p.bNowLoadUI = false;
    InterfaceFinishProc(p.sNowWorkName);
}

void Main::UnloadInterface(const std::string& sWorkName, bool bRelease, bool bKill) {
    // Runs before the name is looked up, so leaving any work, even an unknown one, drops the lobby
    // mask or, failing that, at least frees the back key.
    if (!tryCallMethod("SetLobbyMaskStatus", {rt::Value(false)}))
        g_mMainInfo->bBlockBackKey = false;
    const UIObj* obj = UIObjOf(sWorkName);
    if (!obj) return;
    try {
        if (sWorkName == "GameUI") {
            if (!tryCallMethod("ReleaseGameUIProc"))
                bcPushDebugMeg(Tagged("Proc == UnloadInterface : No ReleaseGameUIProc"));
        } else {
            // The -1 positions are placeholders; removing does not read them.
            SetUIToStageStatus(obj->sParentUIname, obj->sUIname, -1, -1, false);
            // Points at the owning member itself, so the reset below really drops this object's
            // reference. The lobby is the fallback because its three work names share one screen.
            std::shared_ptr<rt::DisplayObject>* member = sWorkName == "PatchUI"   ? &g_mPatchUI_mc
                                                         : sWorkName == "LoginUI" ? &g_mLoginUI_mc
                                                                                  : &g_mLobbyUI_mc;
            // bRelease disposes of the screen and bKill then lets go of it, so EnsureScreen builds
            // a new one next time. bKill alone has no effect, and the table ignores both flags.
            // With bRelease false the screen only leaves the stage and is reused.
            if (bRelease && *member) {
                (*member)->tryCallMethod("DisposeUI", {rt::Value(kClassTag)});
                if (bKill) member->reset();
            }
        }
    } catch (const std::exception& e) {
        bcPushDebugMeg(Tagged("Proc == UnloadInterface Fail : " + sWorkName + " " + e.what()));
        // Outside the online mode the failure is thrown on, which stops the switch and skips the
        // memory clean-up below. In online mode it is reported and the switch goes on.
        if (!g_mOrbParam->bIsOLMode) {
            throw rt::Error("UnloadInterface " + obj->sUIname + " : " + e.what());
        }
        bcCriticalErrorHappend("UnloadInterface Fail : " + sWorkName + " " + e.what(), false);
    }
    bcHackClearMemory();
    tryCallMethod("CleariOSMemory");
}

// Last step of a switch: ends the load watch and brings the new screen up to date. LoadInterface
// calls it directly, except for the table, whose load finishes later.
void Main::InterfaceFinishProc(const std::string& sWorkName) {
    bcPushDebugMeg(Tagged("Proc == InterfaceFinishProc : " + sWorkName));
    if (IsIn(kWebViewWorks, sWorkName)) {
        // These screens take their loading page away themselves.
        bcKillWatchLoadUI(false);
        bcKillWatchRevPacket(false);
    } else {
        bcKillWatchLoadUI(true);
    }
    if (GetUIObjName(sWorkName).empty()) return;
    if (sWorkName == "LoginUI") {
        g_mMainInfo->bBlockBackKey = false;
    } else if (sWorkName == "GameUI") {
        auto module = GetInterface("GameUI");
        if (!module) return;
        if (module->hasMethod("ezUpdateNetConnectStatus")) {
            // The "pc" platform counts as connected to a network whatever bNetIsConnect says; the
            // socket state is passed separately.
            const bool bNet = g_mLobbyParam->sPlatform == "pc" || g_mMainInfo->bNetIsConnect;
            try {
                module->callMethod("ezUpdateNetConnectStatus",
                                   {rt::Value(bNet), rt::Value(bcGetSocketConnected())});
            } catch (const std::exception& e) {
                // An error in the module is only logged, so the ping value below is still
                // delivered.
                bcPushDebugMeg(Tagged("Proc == InterfaceFinishProc : ezUpdateNetConnectStatus " +
                                      std::string(e.what())));
            }
        }
        module->tryCallMethod("ezUpdateRspPingInfo", {rt::Value(g_mMainInfo->iNetPingAverage)});
    }
}

// ---- the switches --------------------------------------------------------------------------

void Main::EnsureScreen(std::shared_ptr<rt::DisplayObject>& member, const std::string& sClass) {
    // An existing screen is kept, which is why a lobby unloaded without release returns as the
    // same object.
    if (member) return;
    // A class that is unknown or is not a display object leaves the member null, and the missing
    // name is logged.
    member = std::dynamic_pointer_cast<rt::DisplayObject>(rt::ClassRegistry::create(sClass));
    if (!member) bcPushDebugMeg(Tagged("Proc == EnsureScreen : No Class " + sClass));
}

void Main::ShowLeaveGameMsg() {
    g_mLobbyToGame->ShowLeaveGameMsg();
    g_mLobbyToGame->GetGameNeedSaveData();
    tryCallMethod("SetRealTimeMsgAnime", {rt::Value(false)});
}

void Main::SendSocialTalkPacket(const std::string& sProto) {
    // The value stays in a local for the whole call because module is only a raw pointer taken
    // from it. If the social module is not there, the packet is dropped silently.
    rt::Value root = getProperty("g_mSocialTalkUI_main");
    rt::Object* module = root.objectPtr();
    if (!module) return;
    if (!module->tryCallMethod("ezRevProtocol", {rt::Value(rt::Json{{"proto", sProto}})}))
        bcPushDebugMeg(Tagged("Proc == SendSocialTalkPacket : No ezRevProtocol " + sProto));
}

void Main::EnterToPatchUIProc(const std::string& sPrevWork) {
    if (sPrevWork == "LobbyUI") UnloadInterface("LobbyUI", false);
    bcPrintListenList("EnterToPatchUIProc");
    auto& p = *bc_g_mGCTParam;
    p.sNowWorkName = "PatchUI";
    // Page 5 is for the time before the game patch is loaded; afterwards it is 2 without a game
    // list and 4 with one.
    if (!g_mMainInfo->bLoadGamePatch) {
        bcSetLoadingPage(5);
    } else {
        bcSetLoadingPage(g_mOrbParam->bNoGameList ? 2 : 4);
    }
    // Started before LoadInterface, because that runs straight through to InterfaceFinishProc,
    // which stops the watch. Started afterwards, it would run out on a screen that is already up.
    bcStartWatchLoadUI("PatchUI");
    EnsureScreen(g_mPatchUI_mc, "MobilePatchUI");
    LoadInterface("PatchUI");
}

void Main::EnterToLoginUIProc(const std::string& sPrevWork) {
    if (sPrevWork == "LoginUI") {
        // Login to login takes the screen off the stage without disposing of it, and LoadInterface
        // then puts the same object back.
        UnloadInterface("LoginUI", false);
    } else if (sPrevWork == "PatchUI") {
        UnloadInterface("PatchUI", true, true);
    } else if (sPrevWork == "LobbyUI") {
        UnloadInterface("LobbyUI", false);
        tryCallMethod("EnterSocialTalkUI", {rt::Value(false)});
    } else if (sPrevWork == "GameUI") {
        UnloadInterface("GameUI", true, true);
        ShowLeaveGameMsg();
    }
    bcPrintListenList("EnterToLoginUIProc");
    auto& p = *bc_g_mGCTParam;
    p.sNowWorkName = "LoginUI";
    if (sPrevWork == "PatchUI" || sPrevWork.empty()) {
        bcSetLoadingPage(2);
    } else if (g_mLobbyParam->bDoAutoLogin) {
        // After a lost connection bcAutoDoLoginProc sets this flag before the return starts, so
        // the player sees the "Loading5" text instead of the plain page. A first start or a return
        // from the patch screen takes the branch above, even with the flag set.
        bcSetLoadingPage(2, GetShownLanguageText("Loading5"));
    } else {
        bcSetLoadingPage(4);
    }
    bcStartWatchLoadUI("LoginUI");
    EnsureScreen(g_mLoginUI_mc, "MobileLoginUI");
    LoadInterface("LoginUI");
}

void Main::EnterToLobbyUIProc(const std::string& sPrevWork, bool bGameBack, bool bPatchGameBack) {
    auto& p = *bc_g_mGCTParam;
    if (sPrevWork == "LoginUI") {
        p.sPrevWorkName = {"LoginUI"};
        if (g_mOrbParam->bNeedSocialTalkUI) {
            // The module must be loaded before the login packet, which SendSocialTalkPacket would
            // otherwise drop.
            tryCallMethod("LoadSocialTalkUI");
            SendSocialTalkPacket("OrbLobbyLogin");
        }
    } else if (sPrevWork == "PatchUI") {
        p.sPrevWorkName = {"PatchUI"};
    } else if (sPrevWork == "LobbyUI") {
        UnloadInterface("LobbyUI", false);
        // A lobby entered from the lobby is recorded as "ChangeGame", not under its own name.
        // Coming from the table leaves the earlier entry untouched.
        p.sPrevWorkName = {"ChangeGame"};
    } else if (sPrevWork == "GameUI") {
        UnloadInterface("GameUI", true, true);
        ShowLeaveGameMsg();
    }
    bcPushDebugMeg(Tagged("Proc == EnterToLobbyUIProc : " + sPrevWork));
    if (g_mLobbyParam->sPlatform == "ios") rt::Application::current().setExecuteInBackground(false);
    // bGameBack wins if both flags are set. The three names lead to the same screen and record,
    // but stay distinct for code that reads sNowWorkName.
    p.sNowWorkName = bGameBack ? "BackLobbyUI" : bPatchGameBack ? "PatchBackLobbyUI" : "LobbyUI";
    // A copy, so that the watch and the load get the same name even if a call in between changes
    // the shared one.
    const std::string work = p.sNowWorkName;
    bcSetLoadingPage(g_mOrbParam->bNoGameList ? 2 : 4);
    bcStartWatchLoadUI(work);
    tryCallMethod("SetRTMsgWorkName", {rt::Value("LobbyUI")});
    EnsureScreen(g_mLobbyUI_mc, "MobileLobbyUI");
    LoadInterface(work);
}

void Main::EnterToGameUIProc(const std::string& sPrevWork, int32_t iLoadingPage,
                             const std::string& sTip) {
    // An empty tip is replaced by the "Loading2" text.
    const std::string tip = sTip.empty() ? GetShownLanguageText("Loading2") : sTip;
    if (sPrevWork == "LoginUI") {
        UnloadInterface("LoginUI", true, true);
    } else if (sPrevWork == "LobbyUI") {
        // The lobby is kept for the way back, while the login screen above is disposed of and
        // released.
        UnloadInterface("LobbyUI", false);
        tryCallMethod("SetRealTimeMsgAnime", {rt::Value(false)});
    }
    // A game chosen by an incoming link is used up by this table.
    g_mMainInfo->mChangeGameData["sGoGameType"] = "";
    // On iOS background execution is on for the table and switched off again by
    // EnterToLobbyUIProc.
    if (g_mLobbyParam->sPlatform == "ios") rt::Application::current().setExecuteInBackground(true);
    bcPushDebugMeg(Tagged("Proc == EnterToGameUIProc : " + sPrevWork));
    auto& p = *bc_g_mGCTParam;
    p.sNowWorkName = "GameUI";
    g_mLobbyToGame->UpdateGameStageVO();
    bcSetLoadingPage(iLoadingPage, tip);
    bcStartWatchLoadUI("GameUI");
    tryCallMethod("SetRTMsgWorkName", {rt::Value("GameUI")});
    // There is no EnsureScreen here: the table module comes from LoadGameUI, and the watch started
    // above keeps running until that load reaches InterfaceFinishProc.
    LoadInterface("GameUI");
}

}  // namespace app
