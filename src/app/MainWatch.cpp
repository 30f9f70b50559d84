// What the shell does when a watch of the core runs out (a screen load, an awaited reply, the
// keep-alive, or a screen's named process watch), the one-shot load time-out it arms itself, and
// the automatic re-login that every loss of the connection leads to.
#include <string_view>
#include <vector>

#include "MobileLobby/MobileLoginUI.h"
#include "app/Main.h"
#include "runtime/kernel/EventLoop.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The fields of a process-watch name joined by "&"; missing fields are empty.
std::vector<std::string> Fields(const std::string& sName) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t cut = sName.find('&', start);
        out.push_back(sName.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    while (out.size() < 3) out.emplace_back();
    return out;
}

bool IsLobbyWork(std::string_view work) {
    return work == "LobbyUI" || work == "BackLobbyUI" || work == "GameUI";
}

// The social screen's list texts by its sort or board number ("0" to "4").
std::string SocialListKey(const std::string& sBoard) {
    if (sBoard.size() != 1 || sBoard[0] < '0' || sBoard[0] > '4') return {};
    return "SocialMsg" + std::to_string(sBoard[0] - '0' + 3);
}

constexpr int32_t kDefaultProcTimeoutMs = 20000;

}  // namespace

void Main::ShowRelogin(const std::string& sText) {
    bcSetMegBoxStatus(true, "Relogin", sText, 0);
}

// ---- the core's watches ----------------------------------------------------------------------

void Main::bcWatchManTimeoutProc(const std::string& sErrorStatus, const std::string& sErrorMsg) {
    bcPushDebugMeg(Tagged("Proc == bcWatchManTimeoutProc : " + sErrorStatus + " " + sErrorMsg));
    auto& p = *bc_g_mGCTParam;
    const bool bDebug = p.bDebugMode;
    auto shown = [&](std::string_view sKey) {
        std::string text = SystemMeg(sKey);
        return bDebug ? text + " " + sErrorMsg : text;
    };
    bcSetLoadingPage(2);
    if (sErrorStatus == "LoadUI") {
        ShowRelogin(shown("LOAD_UI_TIMEOUT"));
        return;
    }
    if (sErrorStatus != "RevPacket" && sErrorStatus != "Ping") {
        bcPushDebugMeg(Tagged("Proc == bcWatchManTimeoutProc : No Define " + sErrorStatus));
        return;
    }
    if (sErrorStatus == "RevPacket" && !bDebug) {
        if (sErrorMsg == "GCT2GWY_REQ_LOGIN") {
            SendReportITLog("Packet_TimeOut=" + sErrorMsg, "bcWatchManTimeoutProc");
        } else if (sErrorMsg.empty()) {
            // An empty name is a web login reply that never came.
            SendReportITLog("WebLogin_TimeOut=" + g_mPlayerParam->sLoginFrom,
                            "bcWatchManTimeoutProc");
        }
    }
    const std::string text = shown("PACKET_TIMEOUT");
    if (p.sNowWorkName == "LoginUI") {
        ShowRelogin(text);
    } else {
        bcAutoDoLoginProc(true, text);
    }
}

bool Main::bcWatchProcessTimeout(const std::string& sProcess) {
    bcPushDebugMeg(Tagged("Proc == bcWatchProcessTimeout : " + sProcess));
    const std::vector<std::string> f = Fields(sProcess);
    const auto& p = *bc_g_mGCTParam;
    const bool bLoading = p.iLoadingStatus > 1;
    auto lobby = g_mLobbyUI_mc;
    auto lobbyCall = [&](std::string_view sName) {
        if (!lobby || !lobby->tryCallMethod(sName))
            bcPushDebugMeg(Tagged("Proc == bcWatchProcessTimeout : No " + std::string(sName)));
    };
    auto box = [&](std::string_view sKey) {
        bcSetMegBoxStatus(true, "Normal", GetShownLanguageText(std::string(sKey)), 0);
    };
    if (f[0] == "Normal") {
        bcSetLoadingPage(1);
        box("MainMsg18");
    } else if (f[0] == "Social") {
        // Outside the lobby works the social lists are gone: nothing to close or explain.
        if (!IsLobbyWork(p.sNowWorkName) || !lobby) return false;
        std::string key;
        if (f[1] == "FRIEND") {
            if (bLoading) {
                lobbyCall("LeaveServiceUI");
                bcSetLoadingPage(1);
            } else {
                lobbyCall("CloseSocialMask");
            }
            key = "SocialMsg1";
        } else {
            lobbyCall("CloseSocialMask");
            key = f[1] == "GUILD" ? "SocialMsg2" : SocialListKey(f[2]);
        }
        bcSetMegBoxStatus(true, "Normal", key.empty() ? "" : GetShownLanguageText(key), 0);
    } else if (f[0] == "Profile") {
        if (IsLobbyWork(p.sNowWorkName) && lobby &&
            (f[1] == "Lobby" || (f[1] == "Social" && f[2] != "Ctrl")))
            lobbyCall("LeaveProfileUI");
        if (bLoading) bcSetLoadingPage(1);
        box("ProfileMsg0");
    } else if (sProcess == kBankEnterWatch) {
        BankEnterTimeout();
    } else if (f[0] == "InviteCode") {
        if (bLoading) bcSetLoadingPage(1);
        box("SocialMsg20");
    } else if (f[0] == "StageWebView") {
        if (!tryCallMethod("HideStageWebView"))
            bcPushDebugMeg(Tagged("Proc == bcWatchProcessTimeout : No HideStageWebView"));
        bcKillWatchLoadUI(false);
        bcKillWatchRevPacket(false);
        bcSetLoadingPage(1);
        if (g_mLanguageObj.is_object() && !g_mLanguageObj.empty()) box("MainMsg15");
    } else if (f[0] == "ZendaLoginKey") {
        if (!tryCallMethod("HideStageWebView"))
            bcPushDebugMeg(Tagged("Proc == bcWatchProcessTimeout : No HideStageWebView"));
        bcSetLoadingPage(1);
        if (g_mLanguageObj.is_object() && g_mLanguageObj.contains("LoginMsg9")) box("LoginMsg9");
    } else if (f[0] == "FakerLoading") {
        bcSetLoadingPage(1);
        bcKillWatchRevPacket(false);
    } else {
        bcPushDebugMeg(Tagged("Proc == bcWatchProcessTimeout : No Define " + sProcess));
    }
    // The core keeps its watchdog running.
    return false;
}

// ---- the shell's own load time-out -------------------------------------------------------------

void Main::StartProcTimeout(const std::string& sType) {
    ClearProcTimeout();
    const int32_t configured = g_mMainInfo->iCheckProcTimeoutMax;
    const int32_t ms = configured > 0 ? configured : kDefaultProcTimeoutMs;
    g_mMainInfo->iCheckProcTimeoutID = rt::EventLoop::current().setTimeout(
        [this, sType] {
            g_mMainInfo->iCheckProcTimeoutID = 0;
            DoProcTimeoutFun(sType);
        },
        ms, this);
}

// ---- automatic re-login ------------------------------------------------------------------------

void Main::bcAutoDoLoginProc(bool bShowMsgBox, const std::string& sMsg) {
    bcPushDebugMeg(Tagged(
        "Proc == bcAutoDoLoginProc : " + std::string(bShowMsgBox ? "true" : "false") + " " + sMsg));
    if (g_mMainInfo->bIsRelease) return;
    bcSetLoadingPage(2);
    using MobileLobby::MobileLoginUI;
    const std::string& from = g_mPlayerParam->sLoginFrom;
    bool bAuto = !from.empty();
    if (g_mMainInfo->bHaveDoChangeGame) {
        // A handed-over login replays only the routes whose credentials were handed over.
        bAuto = from == MobileLoginUI::LOGIN_FROM_ACCOUNT_PASSWORD ||
                from == MobileLoginUI::LOGIN_FROM_UDID;
        g_mMainInfo->bHaveDoChangeGame = false;
    }
    g_mLobbyParam->bDoAutoLogin = bAuto;
    bcSetMegBoxStatus(false, "", "", 0, {}, true);
    if (!tryCallMethod("BackToLoginUI"))
        bcPushDebugMeg(Tagged("Proc == bcAutoDoLoginProc : No BackToLoginUI"));
    // The caller's reason is shown once the return has started, but never over the network
    // check's own box, which says more.
    if (bShowMsgBox && !sMsg.empty() && bc_g_mGCTParam->sNowWorkName != "DoCheckNet")
        bcSetMegBoxStatus(true, "Normal", sMsg, 0);
}

}  // namespace app
