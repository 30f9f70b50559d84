// The shell's language file: the language choice and lobby paths, loading a lobby or game file
// through the shared text loader, filling the language table, the steps after a lobby file (system
// texts, local-file decision, local settings, app-open count) and the failure boxes.
#include <array>
#include <utility>

#include "OrbAPI/LanguageText.h"
#include "app/LanguageFile.h"
#include "app/Main.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/native/Device.h"
#include "runtime/net/LoadPolicy.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The core's system messages and the lobby file's keys that replace them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kSystemMegKeys = {{
    {"LOAD_DATA_ERROR", "BCMsg0"},
    {"EFFECT_OVER_ERROR", "BCMsg1"},
    {"LOAD_CONFIG_ERROR", "BCMsg2"},
    {"LOGIN_INFO_ERROR", "BCMsg3"},
    {"LOAD_UI_TIMEOUT", "BCMsg4"},
    {"PACKET_TIMEOUT", "BCMsg5"},
    {"PACKET_OVER_ERROR", "BCMsg6"},
    {"MEM_OVER_ERROR", "BCMsg7"},
    {"DOBULE_GCT_ERROR", "BCMsg8"},
    {"PACKET_BROKEN_ERROR", "BCMsg9"},
    {"DISCONNECT_ERROR", "BCMsg10"},
    {"CONNECT_IO_ERROR", "BCMsg11"},
    {"CONNECT_SECURITY_ERROR", "BCMsg12"},
    {"PACKET_COUNT_ERROR", "BCMsg13"},
    {"PACKET_BLOW_PING_ERROR", "BCMsg14"},
}};

// The part of `path` after `marker`, or empty when it has none.
std::string After(const std::string& path, std::string_view marker) {
    const size_t at = path.find(marker);
    return at == std::string::npos ? std::string() : path.substr(at + marker.size());
}

}  // namespace

std::string Main::DevicePlatform() const {
    const std::string maker = rt::Device::manufacturer();
    if (maker.find("Windows") != std::string::npos) return "pc";
    if (maker.find("iOS") != std::string::npos) return "ios";
    if (maker == rt::Device::kMakerAndroid) return "android";
    return "";
}

std::string Main::GetLanguageText(const std::string& sKey) const {
    auto it = g_mLanguageObj.find(sKey);
    return it != g_mLanguageObj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Main::GetShownLanguageText(const std::string& sKey) const {
    auto it = g_mLanguageObj.find(sKey);
    return it != g_mLanguageObj.end() && it->is_string()
               ? it->get<std::string>()
               : std::string(OrbAPI::kMissingLanguageText);
}

void Main::DetectClientLanguage() {
    auto& orb = *g_mOrbParam;
    auto& paths = *g_mLobbyPathList;
    const auto langs = rt::Device::languages();
    const std::string key = (langs.empty() ? std::string() : langs[0]) + ":" +
                            (langs.size() > 1 ? langs[1] : rt::Device::language());
    // The build always runs in its own language; the device's choice is only logged.
    bcPushDebugMeg(Tagged("Proc == DetectClientLanguage : sKey = " + key +
                          " sLang = " + paths.FindLanguage(key) + " bIsLockDevLang = " +
                          (orb.bIsLockDevLang ? "true" : "false") + " sDevLang = " + orb.sDevLang));
    if (orb.sDevLang == "zh-HK" || orb.sDevLang == "zh-TW") {
        orb.sGateWayLang = "CT";
    } else {
        bcPushDebugMeg(Tagged("Proc == DetectClientLanguage : No Define Lang " + orb.sDevLang));
    }
    const std::string lang = orb.sPatchLangPath;
    g_mMainInfo->sPatchLangPath = lang;
    paths.sPatchLobbyPath += lang;
    paths.sSocialTalkFileName =
        orb.sLoadAppFilePath + lang + paths.sWritsLobbySWFPath + paths.sSocialTalkFileName;
    if (orb.bLoadLocalGameList) {
        paths.sGameMenuFileName = orb.sLocalAppFilePath + paths.sWritsLobbySWFPath +
                                  paths.LastPathElement(paths.sGameMenuFileName);
    } else {
        paths.sGameMenuFileName =
            orb.sLoadAppFilePath + lang + paths.sWritsLobbySWFPath + paths.sGameMenuFileName;
    }
    paths.sLanguageInfoFile = paths.sPatchLobbyPath + paths.sLanguageInfoFile;
    paths.sPatchConfigFileName = paths.sPatchLobbyPath + paths.sPatchConfigFileName;
}

void Main::LoadLanguageInfo(const std::string& sFileName, bool bIsGame, bool bZipBoolean,
                            bool bLoadZipXmlBoolean) {
    bcPushDebugMeg(Tagged("Proc == LoadLanguageInfo : " + sFileName +
                          " bIsGame = " + (bIsGame ? "true" : "false")));
    g_bLoadGameLang = bIsGame;
    if (!g_mTxtLoader) g_mTxtLoader = std::make_shared<bc::TxtLoader>();
    SetLanguageListen(true, bIsGame);
    // The clock in the address keeps any cached copy out; a file in the app's own folders has no
    // cache, and a stamp would become part of its name.
    const std::string file =
        rt::LoadPolicy::isLocalAddress(sFileName)
            ? sFileName
            : sFileName + "?v=" + std::to_string(rt::EventLoop::current().clock().processMs());
    if (!bIsGame) {
        StartRecordITLog("LoadLanguageInfo");
        bc_g_mGCTParam->sNowWorkName = "DoLoadLang";
        StartProcTimeout("CheckLang");
        g_mTxtLoader->Load(file, true, 5, true, bLoadZipXmlBoolean, -1);
    } else {
        g_mTxtLoader->Load(file, bZipBoolean, 3, true, bLoadZipXmlBoolean, 20);
    }
}

void Main::SetLanguageListen(bool bAdd, bool bIsGame) {
    if (!g_mTxtLoader) return;
    bc::TxtLoader* loader = g_mTxtLoader.get();
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_COMPLETE,
                     rt::Listener(this, &Main::onLoadLanguageComplete), "LoadLanguageInfo");
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_ERROR,
                     rt::Listener(this, &Main::onLoadLanguageError), "LoadLanguageInfo");
    // Only a game's file has a loader time-out; it counts as a load error.
    if (bIsGame) {
        bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_TIMEOUT,
                         rt::Listener(this, &Main::onLoadLanguageError), "LoadLanguageInfo");
    }
}

void Main::DropTxtLoader() {
    if (!g_mTxtLoader) return;
    SetLanguageListen(false, true);
    g_mTxtLoader->Dispose();
    g_mTxtLoader.reset();
}

void Main::ClearProcTimeout() {
    if (g_mMainInfo->iCheckProcTimeoutID != 0) {
        rt::EventLoop::current().clearTimeout(g_mMainInfo->iCheckProcTimeoutID);
        g_mMainInfo->iCheckProcTimeoutID = 0;
    }
}

void Main::onLoadLanguageComplete(rt::Event&) {
    const bool bIsGame = g_bLoadGameLang;
    ClearProcTimeout();
    SetLanguageListen(false, true);
    if (!bIsGame) SendReportITLog("Load_Lang_OK", "onLoadLanguageComplete");
    std::string text = g_mTxtLoader ? g_mTxtLoader->GetTxtData() : std::string();
    bcPushDebugMeg(Tagged(
        "Proc == onLoadLanguageComplete : bIsGame = " + std::string(bIsGame ? "true" : "false") +
        " iLength = " + std::to_string(text.size())));
    // An unreadable document counts as an empty one.
    if (!ReadLanguageText(std::move(text), g_mOrbParam->sGameChtName, g_mLanguageObj)) {
        LanguageLoadFailed(bIsGame, 1, true);
        return;
    }
    if (bIsGame) {
        GameLanguageSteps();
    } else {
        LobbyLanguageSteps();
    }
}

void Main::onLoadLanguageError(rt::Event& e) {
    const bool bIsGame = g_bLoadGameLang;
    bcPushDebugMeg(Tagged("Proc == onLoadLanguageError : " + e.type()));
    if (!bIsGame) ClearProcTimeout();
    LanguageLoadFailed(bIsGame, 2, false);
}

void Main::LanguageLoadFailed(bool bIsGame, size_t iMsgIndex, bool bEmpty) {
    DropTxtLoader();
    const std::string text = g_mMainInfo->MainMsg(iMsgIndex) + g_mMainInfo->sLinkGuestService;
    if (bIsGame) {
        // After a failed load the same game may be chosen again; an empty file keeps it chosen.
        if (!bEmpty) g_mOrbParam->sPatchGamePath.clear();
        bcSetMegBoxStatus(true, "Normal", text, 0);
        bcSetLoadingPage(1);
        return;
    }
    if (!bEmpty) bc_g_mGCTParam->sNowWorkName = "DoLoadLangError";
    bcSetMegBoxStatus(true, "ReloadLanguage", text, 0);
}

void Main::DoProcTimeoutFun(const std::string& sType) {
    bcPushDebugMeg(Tagged("Proc == DoProcTimeoutFun : " + sType));
    ClearProcTimeout();
    if (sType == "CheckPatch") {
        if (!g_mMainInfo->bLoadGamePatch) SendReportITLog("Load_Patch_TimeOut", "DoProcTimeoutFun");
        if (g_mTxtLoader) {
            // The late list must find nobody listening.
            g_mTxtLoader->removeAllEventListeners();
            g_mTxtLoader->Dispose();
            g_mTxtLoader.reset();
        }
        bcSetMegBoxStatus(true, "ReloadPatch",
                          GetShownLanguageText("MainMsg13") + g_mMainInfo->sLinkGuestService, 0);
        return;
    }
    if (sType != "CheckLang") return;
    SendReportITLog("Load_Lang_TimeOut", "DoProcTimeoutFun");
    DropTxtLoader();
    bc_g_mGCTParam->sNowWorkName = "DoLoadLangError";
    std::string text = g_mMainInfo->MainMsg(3);
    if (g_mOrbParam->sLoginType != "Zenda") text += g_mMainInfo->sLinkGuestService;
    bcSetMegBoxStatus(true, "ReloadLanguage", text, 0);
}

void Main::UpdateSystemMeg() {
    bcUpdeteLangData(g_mLanguageObj);
    // Debug builds keep the core's own texts, so their wording shows which message fired.
    if (bc_g_mGCTParam->bDebugMode) return;
    for (const auto& [message, key] : kSystemMegKeys) {
        const std::string text = GetLanguageText(std::string(key));
        if (!text.empty()) bc_g_mSystemMegObj[std::string(message)] = text;
    }
}

void Main::LobbyLanguageSteps() {
    UpdateSystemMeg();
    g_mMainInfo->sLocalGameVer = GetLanguageText("LocalGameMsg0");
    if (rt::Device::manufacturer().find("Window") != std::string::npos ||
        !g_mOrbParam->biOSLocalGameTest) {
        LocalFileDecision();
    } else {
        g_mOrbParam->sLoadAppFilePath = g_mOrbParam->sStorageAppFilePath;
    }
    LoadLocalSetting();
    if (g_iAppOpenStatus == 0) {
        g_iAppOpenStatus = 1;
        ++g_mMainInfo->iAppOpenCount;
        SaveLocalSetting();
    }
}

void Main::LocalFileDecision() {
    auto& orb = *g_mOrbParam;
    auto& paths = *g_mLobbyPathList;
    auto& info = *g_mMainInfo;
    if (orb.biOSLocalGameTest) CopyLocalTestFiles();
    bool bLocal = false;
    if (!info.sLocalGameVer.empty()) {
        rt::Value answer;
        if (tryCallMethod("CheckiOSIsLocalVer",
                          {rt::Value(bc_g_mGCTParam->sClientVer), rt::Value(info.sLocalGameVer)},
                          &answer)) {
            bLocal = answer.toBool();
        } else {
            bcPushDebugMeg(Tagged("Proc == LocalFileDecision : No CheckiOSIsLocalVer"));
        }
    }
    if (!bLocal) {
        orb.sLoadAppFilePath = orb.sStorageAppFilePath;
        return;
    }
    info.bLoadLocalGameFile = true;
    orb.sLoadAppFilePath = orb.sLocalAppFilePath;
    const std::string lang = info.sPatchLangPath;
    const std::string localLobby =
        orb.sLocalAppFilePath + paths.sLocalExternalPath + paths.sLocalLobbyPath + lang;
    for (std::string* module : {&paths.sGameMenuFileName, &paths.sSocialTalkFileName}) {
        if (module->rfind(orb.sStorageAppFilePath, 0) == 0)
            *module = localLobby + After(*module, paths.sWritsLobbySWFPath);
    }
    if (!orb.sPatchIP.empty() &&
        paths.sPatchConfigFileName.find(orb.sPatchIP) != std::string::npos) {
        info.sLoadGameBuildFilePath =
            lang + bc_g_mGCTParam->sClientVer + "_" + orb.sLocalAppBuildFileName;
        paths.sPatchConfigFileName = localLobby + paths.LastPathElement(paths.sPatchConfigFileName);
    }
    if (info.sLoadGameBuildFilePath.empty()) return;
    // Every path below stays under its root: the names come from the lobby file and the build.
    const rt::ResolvedPath marker =
        rt::Paths::confine(rt::RootKind::Storage, info.sLoadGameBuildFilePath);
    if (!marker) {
        bcPushDebugMeg(Tagged("Proc == LocalFileDecision : bad marker path " + marker.error));
        return;
    }
    if (rt::Files::exists(marker.native)) return;
    // The first start of this app version: the install folder's lobby copy replaces the stored one.
    const std::string langRoot = lang.substr(0, lang.find('/'));
    const rt::ResolvedPath storedLang = rt::Paths::confine(rt::RootKind::Storage, langRoot);
    const rt::ResolvedPath from = rt::Paths::confine(
        rt::RootKind::Install, paths.sLocalExternalPath + paths.sLocalLobbyPath + lang);
    const rt::ResolvedPath to =
        rt::Paths::confine(rt::RootKind::Storage, lang + paths.sWritsLobbySWFPath);
    const rt::ResolvedPath builtMarker = rt::Paths::confine(
        rt::RootKind::Install, paths.sLocalExternalPath + orb.sLocalAppBuildFileName);
    if (!storedLang || langRoot.empty() || !from || !to || !builtMarker) {
        bcPushDebugMeg(Tagged("Proc == LocalFileDecision : bad local folder"));
        return;
    }
    rt::Files::remove(storedLang.native);
    if (rt::Files::exists(from.native)) rt::Files::copy(from.native, to.native);
    const rt::IoResult written = rt::Files::exists(builtMarker.native)
                                     ? rt::Files::copy(builtMarker.native, marker.native)
                                     : rt::Files::writeText(marker.native, "");
    if (!written) bcPushDebugMeg(Tagged("Proc == LocalFileDecision : marker " + written.error));
}

void Main::GameLanguageSteps() {
    auto& paths = *g_mLobbyPathList;
    const bool bPatchFlow = rt::Device::manufacturer().find("Window") != std::string::npos ||
                            !g_mOrbParam->biOSLocalGameTest;
    auto loadPatchList = [this, &paths] {
        if (!tryCallMethod("LoadPatchList", {rt::Value(paths.sGamePatchConfigFileName),
                                             rt::Value(false), rt::Value(true)})) {
            bcPushDebugMeg(Tagged("Proc == GameLanguageSteps : No LoadPatchList"));
        }
    };
    if (!bPatchFlow || g_mMainInfo->bLoadLocalGameFile) {
        loadPatchList();
        return;
    }
    const std::string local = After(paths.sLocalGameInfoFileName, g_mOrbParam->sLocalAppFilePath);
    const rt::ResolvedPath listed = rt::Paths::confine(rt::RootKind::Install, local);
    if (!local.empty() && listed && rt::Files::exists(listed.native) &&
        tryCallMethod("LoadiOSLocalGameInfo", {rt::Value(paths.sLocalGameInfoFileName)})) {
        return;
    }
    loadPatchList();
}

// ---- public notes ------------------------------------------------------------------------

void Main::LoadNoteInfo(const std::string& sFileName) {
    bcPushDebugMeg(Tagged("Proc == LoadNoteInfo : " + sFileName));
    if (!g_mNoteLoader) g_mNoteLoader = std::make_shared<bc::TxtLoader>();
    SetNoteListen(true);
    g_mNoteLoader->Load(sFileName, false, 2, true, false, 15);
}

void Main::SetNoteListen(bool bAdd) {
    if (!g_mNoteLoader) return;
    bc::TxtLoader* loader = g_mNoteLoader.get();
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_COMPLETE,
                     rt::Listener(this, &Main::onLoadNoteComplete), "LoadNoteInfo");
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_ERROR,
                     rt::Listener(this, &Main::onLoadNoteError), "LoadNoteInfo");
    bcSetUIObjListen(bAdd, loader, bc::TxtLoader::TXT_LOAD_TIMEOUT,
                     rt::Listener(this, &Main::onLoadNoteError), "LoadNoteInfo");
}

void Main::onLoadNoteComplete(rt::Event&) {
    SetNoteListen(false);
    const std::string text = g_mNoteLoader ? g_mNoteLoader->GetTxtData() : std::string();
    if (text.empty()) {
        g_mNoteLoader.reset();
        return;
    }
    // The notes are a courtesy: a bad text or a missing lobby changes nothing.
    try {
        const rt::Json notes = bcDecodeJSONString(text);
        auto lobby = GetInterface("LobbyUI");
        if (!notes.is_object() || !lobby ||
            !lobby->tryCallMethod("SetPublicNote", {rt::Value(notes)})) {
            bcPushDebugMeg(Tagged("Proc == onLoadNoteComplete : notes not shown"));
        }
    } catch (const std::exception& e) {
        bcPushDebugMeg(Tagged("Proc == onLoadNoteComplete Error : " + std::string(e.what())));
    }
}

void Main::onLoadNoteError(rt::Event&) {
    SetNoteListen(false);
    g_mNoteLoader.reset();
}

}  // namespace app
