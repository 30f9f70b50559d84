// The shell's patch-list operations: loading the lobby's (or a game's) list through the shared text
// loader under the process watch, and acting on the lobby list: the values it sets, the stop for a
// refused device model or a forced update, the update prompt, and the patch screen or the login.
// The rules themselves are PatchList's.
#include <algorithm>
#include <limits>

#include "app/Main.h"
#include "app/PatchList.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/net/LoadPolicy.h"

namespace app {

namespace {

// The load-time report's switch text when the language file names none.
constexpr const char* kReportSwitchOn = "1";

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The one recipient the debug view's log mail offers in debug builds.
constexpr const char* kDebugMailRecipient = "RD";

int32_t ClampVersion(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Sets a field of a record by name, keeping it as a plain member when the record has none yet.
void SetRecordField(rt::Object& record, std::string_view name, const rt::Value& value) {
    if (!record.setProperty(name, value)) record.setDynamicProperty(std::string(name), value);
}

std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

// ---- loading ---------------------------------------------------------------------------------

void Main::LoadPatchList(const std::string& sFileName, bool bLogout, bool bIsGame) {
    bcPushDebugMeg(Tagged("Proc == LoadPatchList : " + sFileName +
                          " bLogout = " + (bLogout ? "true" : "false") +
                          " bIsGame = " + (bIsGame ? "true" : "false")));
    g_mMainInfo->bLoadGamePatch = bIsGame;
    if (bLogout) {
        bcSetLoadingPage(4, GetShownLanguageText("Loading6"));
    } else if (bIsGame) {
        bcSetLoadingPage(g_mOrbParam->bNoGameList ? 2 : 4);
    }
    if (!g_mTxtLoader) g_mTxtLoader = std::make_shared<bc::TxtLoader>();
    SetPatchListListen(true);
    // The clock in the address keeps any cached copy out; a file of the app's own has none.
    const std::string file =
        rt::LoadPolicy::isLocalAddress(sFileName)
            ? sFileName
            : sFileName + "?v=" + std::to_string(rt::EventLoop::current().clock().processMs());
    if (bIsGame) {
        g_mTxtLoader->Load(file, false, 3, true, false, 20);
        return;
    }
    StartRecordITLog("LoadPatchList");
    bc_g_mGCTParam->sNowWorkName = "DoLoadPatch";
    StartProcTimeout("CheckPatch");
    g_mTxtLoader->Load(file, false, 5, true, false, -1);
}

void Main::SetPatchListListen(bool bAdd) {
    if (!g_mTxtLoader) return;
    bc::TxtLoader* loader = g_mTxtLoader.get();
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_COMPLETE,
                     rt::Listener(this, &Main::onLoadPatchListComplete), "PatchList");
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_ERROR,
                     rt::Listener(this, &Main::onLoadPatchListError), "PatchList");
    // Only after a game's language file does the loader's own time-out count as a failure.
    const bool bTimeout = bAdd ? g_bLoadGameLang : g_bPatchListenTimeout;
    if (bTimeout) {
        bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_TIMEOUT,
                         rt::Listener(this, &Main::onLoadPatchListError), "PatchList");
    }
    g_bPatchListenTimeout = bAdd && bTimeout;
}

void Main::ShowReloadPatchBox(const std::string& sKey) {
    bcSetMegBoxStatus(true, "ReloadPatch",
                      GetShownLanguageText(sKey) + g_mMainInfo->sLinkGuestService, 0);
}

void Main::onLoadPatchListComplete(rt::Event&) {
    const bool bIsGame = g_mMainInfo->bLoadGamePatch;
    ClearProcTimeout();
    SetPatchListListen(false);
    if (!bIsGame) SendReportITLog("Load_Patch_OK", "onLoadPatchListComplete");
    const std::string text = g_mTxtLoader ? g_mTxtLoader->GetTxtData() : std::string();
    bcPushDebugMeg(
        Tagged("Proc == onLoadPatchListComplete : iLength = " + std::to_string(text.size())));
    const std::optional<rt::Json> list = PatchList::Decode(text);
    if (bIsGame) {
        if (!list) {
            bcSetMegBoxStatus(true, "Normal",
                              GetShownLanguageText("MainMsg9") + g_mMainInfo->sLinkGuestService, 0);
            bcSetLoadingPage(1);
            return;
        }
        if (!tryCallMethod("GamePatchProc", {rt::Value(*list)}))
            bcPushDebugMeg(Tagged("Proc == onLoadPatchListComplete : No GamePatchProc"));
        return;
    }
    // An empty or unreadable list keeps the loader for the retry.
    if (!list) {
        ShowReloadPatchBox("MainMsg9");
        return;
    }
    LobbyPatchProc(*list);
}

void Main::onLoadPatchListError(rt::Event& e) {
    const bool bIsGame = g_mMainInfo->bLoadGamePatch;
    bcPushDebugMeg(Tagged("Proc == onLoadPatchListError : " + e.type()));
    ClearProcTimeout();
    SetPatchListListen(false);
    DropTxtLoader();
    if (bIsGame) {
        // The same game may then be chosen again.
        g_mOrbParam->sPatchGamePath.clear();
        bcSetMegBoxStatus(true, "Normal",
                          GetShownLanguageText("MainMsg10") + g_mMainInfo->sLinkGuestService, 0);
        bcSetLoadingPage(1);
        return;
    }
    ShowReloadPatchBox("MainMsg10");
}

// ---- the lobby list --------------------------------------------------------------------------

void Main::LobbyPatchProc(const rt::Json& mList) {
    auto& orb = *g_mOrbParam;
    auto& info = *g_mMainInfo;
    auto& lobby = *g_mLobbyParam;
    auto& p = *bc_g_mGCTParam;
    const bool bPC = lobby.sPlatform == "pc";
    const bool bIOS = lobby.sDeviceOS.find("iOS") != std::string::npos;
    const PatchList::LobbyList read = PatchList::ReadLobbyList(mList, bIOS, orb.bOrbapk);

    info.sPatchClientVer = read.sPatchClientVer;
    info.sPatchClientMsg = read.sPatchClientMsg;
    if (read.sUpdateLink) info.sUpdateLink = *read.sUpdateLink;
    if (read.siOSAppId) orb.siOSAppId = *read.siOSAppId;
    if (!bPC) SetANEAPIFunction();
    if (p.bDebugMode && g_mDebugView && g_mDebugView->visible()) {
        g_mDebugView->SetMailBoxList(bIOS ? "iOS" : "Android", {kDebugMailRecipient});
    } else {
        info.sRDName = read.sRDName;
    }
    lobby.iNetSignalList = read.iNetSignalList;
    if (read.iNetOKPing) info.iNetOKPing = *read.iNetOKPing;
    orb.sNoSupportDevice = read.sNoSupportDevice;
    rt::Value model;
    if (!tryCallMethod("GetSystemProperties", {rt::Value("sModel")}, &model))
        bcPushDebugMeg(Tagged("Proc == LobbyPatchProc : No GetSystemProperties"));
    g_mPlayerParam->sDeviceModel = model.isNull() ? "" : model.toString();
    lobby.bMoreDeposit = read.bMoreDeposit;
    lobby.bOpenIOSDeposit = read.bOpenIOSDeposit;

    bool bMarker = false;
    if (info.bLoadLocalGameFile && !info.sLoadGameBuildFilePath.empty()) {
        const rt::ResolvedPath marker =
            rt::Paths::confine(rt::RootKind::Storage, info.sLoadGameBuildFilePath);
        bMarker = marker && rt::Files::exists(marker.native);
    }
    const PatchList::LobbyDecision decision =
        PatchList::DecideLobbyPatch(read, p.sClientVer, g_mPlayerParam->sDeviceModel,
                                    info.iPatchVer, info.bLoadLocalGameFile, bMarker);
    using Next = PatchList::LobbyDecision::Next;
    bcPushDebugMeg(Tagged("Proc == LobbyPatchProc : sPatchClientVer = " + info.sPatchClientVer +
                          " iListVer = " + std::to_string(read.iListVer) +
                          " iPatchVer = " + std::to_string(info.iPatchVer)));
    if (decision.eNext == Next::NoSupportDevice) {
        bcSetMegBoxStatus(true, "Release", GetShownLanguageText("MainMsg20"), 0);
        info.bIsNoSupportDevice = true;
        return;
    }

    // The load-time report's settings.
    rt::Json urls = rt::Json::array();
    for (const std::string& url : SplitAt(GetLanguageText("MainMsg24"), '&')) urls.push_back(url);
    SetRecordField(info, "sReportItLogURL", rt::Value(urls));
    // Only a switch the language file gives can turn the report off; without the key it runs.
    const bool bSwitchGiven = g_mLanguageObj.contains("MainMsg25");
    SetRecordField(info, "bIsReportITLog",
                   rt::Value(bSwitchGiven ? GetLanguageText("MainMsg25") : kReportSwitchOn));
    rt::Json reportTime = GetLanguageText("MainMsg26");
    SetRecordField(info, "iNeedReportITLogTime",
                   rt::Value(PatchList::IntegerReading(reportTime, 0)));

    rt::Callback openStore = [this](const rt::Args&) {
        onAPPDialogUpdateClient();
        return rt::Value();
    };
    if (decision.eUpdate == PatchList::Update::Forced) {
        if (!tryCallMethod("SetLobbyMaskStatus", {rt::Value(true), rt::Value(1)})) {
            bcPushDebugMeg(Tagged("Proc == LobbyPatchProc : No SetLobbyMaskStatus"));
            info.bBlockBackKey = true;
        }
        info.bDontRunClient = true;
        if (bPC) {
            bcSetMegBoxStatus(true, "Release", GetShownLanguageText("MainMsg17"), 0);
        } else {
            bcSetMegBoxStatus(true, "Normal", info.sPatchClientMsg, 0, rt::Value(), false,
                              openStore);
        }
        return;
    }
    if (decision.eUpdate == PatchList::Update::Optional) {
        if (bPC) {
            bcSetMegBoxStatus(true, "Release", GetShownLanguageText("MainMsg17"), 1);
        } else {
            bcSetMegBoxStatus(true, "Normal", info.sPatchClientMsg, 1, rt::Value(), false,
                              openStore);
        }
    }

    if (decision.iNewPatchVer) info.iNewPatchVer = ClampVersion(*decision.iNewPatchVer);
    if (decision.eNext == Next::Patch) {
        rt::Json files = rt::Json::array();
        for (const std::string& f : decision.sPatchList) files.push_back(f);
        info.sPatchList = files;
        CallGAnalytics("版本更新", "2");
        EnterToPatchUIProc("");
        return;
    }
    info.sPatchList = rt::Json::array();
    if (decision.iStorePatchVer) {
        if (*decision.iStorePatchVer == 0) {
            ResetPatchVer(0);
        } else {
            info.iPatchVer = ClampVersion(*decision.iStorePatchVer);
            SaveLocalSetting();
        }
    }
    LobbyPatchFinishToLogin();
}

void Main::LobbyPatchFinishToLogin() {
    bcPushDebugMeg(Tagged("Proc == LobbyPatchFinishToLogin"));
    if (!g_mPlayerParam->sLoginFrom.empty()) g_mLobbyParam->bDoAutoLogin = true;
    EnterToLoginUIProc(bc_g_mGCTParam->sNowWorkName == "PatchUI" ? "PatchUI" : "");
}

}  // namespace app
