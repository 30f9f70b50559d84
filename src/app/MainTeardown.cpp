// Ending or restarting a phase: re-entering a running table, the teardown of a session to the
// login state, the lobby patch list's load time-out, the hidden debug commands typed at login,
// and the small services other screens ask of the root object (device properties, points).
#include <algorithm>

#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "app/Main.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// A JSON string comes back bare, without its quotes, and any other value as its JSON text: "abc"
// gives abc, 30 gives 30, null gives null.
std::string FieldText(const rt::Json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

// The table is entered under whatever work name is current at the call, so this must run before
// anything renames the work; BackToLoginUI, for one, sets it to "ReInit".
void Main::ReEnterTableProc() {
    bcPushDebugMeg(Tagged("Proc == ReEnterTableProc"));
    EnterToGameUIProc(bc_g_mGCTParam->sNowWorkName);
}

// Works in a fixed order: the logout notice, the resets of session state, the socket close, the
// unload of the current work, the rename to "ReInit", then one of two ways on. With bSendLogout
// true the patch list is loaded again; with false only the network status check runs.
void Main::BackToLoginUI(bool bSendLogout) {
    // Set ahead of the release check, so it takes effect even when the call returns early there
    // and tears nothing down.
    g_bBlockPublicNote = true;
    if (g_mMainInfo->bIsRelease) {
        bcPushDebugMeg(Tagged("Proc == BackToLoginUI : the client is released"));
        return;
    }
    bcPushDebugMeg(Tagged("Proc == BackToLoginUI : bSendLogout = " +
                          std::string(bSendLogout ? "true" : "false")));
    auto& p = *bc_g_mGCTParam;
    // The test also guards front(), which is undefined on an empty container.
    if (!p.sPrevWorkName.empty()) {
        UnloadInterface(p.sPrevWorkName.front(), true, true);
        p.sPrevWorkName.clear();
    }
    if (bSendLogout) {
        bcSetLoadingPage(4);
        // Only a real logout forgets where the login came from and the previous game path; the
        // other branch leaves both as they were.
        g_mPlayerParam->sLoginFrom.clear();
        g_mMainInfo->sPrevGamePath.clear();
        // The notice goes out before the connection closes below.
        if (!tryCallMethod("Pkt_GCT2GWY_NTF_LOGOUT"))
            bcPushDebugMeg(Tagged("Proc == BackToLoginUI : No Pkt_GCT2GWY_NTF_LOGOUT"));
    } else {
        bcSetLoadingPage(2);
    }
    // The cast gives null when the object is absent or of another type, and the reset is then
    // skipped. The same holds for the game parameters below.
    if (auto mission = std::dynamic_pointer_cast<MobileLobby::LobbyData::MissionParam>(
            ShellObject("g_mMissionParam")))
        mission->ClearData();
    // The null test comes first and short-circuits, so the log line covers both a lobby that is
    // not there and one without the method.
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("ResetSelectZone", {rt::Value(true)}))
        bcPushDebugMeg(Tagged("Proc == BackToLoginUI : No ResetSelectZone"));
    if (auto game = std::dynamic_pointer_cast<MobileLobby::LobbyData::GameParam>(
            ShellObject("g_mGameParam"))) {
        // With all three cleared, no wish to re-enter, match again or return to a waiting table
        // outlives the session.
        game->bIsReenterTable = false;
        game->bMatchTableAgain = false;
        game->bBackToWaitTable = false;
    }
    bcResetBasicClientParam();
    bcDoSocketClose(bcGetSocketMode(), false);
    // The Yahoo login page stays: the login continues on it.
    if (g_mWebStageViewObj.value("sFormUI", "") != "YahooLogin") HideStageWebView();
    SendSocialTalkPacket("OrbLobbyBackToLogin");
    bcOpenWatchMan();
    LeaveGuildChat();
    // The name comes back through the third argument, and && lets it be read only after the call
    // succeeded. The bank's own logout is asked for only while "Bank" is the lobby's current work.
    if (g_mLobbyUI_mc) {
        rt::Value sub;
        if (g_mLobbyUI_mc->tryCallMethod("GetNowWorkName", {}, &sub) && sub.toString() == "Bank") {
            rt::Object* bank = g_mLobbyUI_mc->getProperty("g_mBank_mc").objectPtr();
            if (!bank || !bank->tryCallMethod("SendBankLogout"))
                bcPushDebugMeg(Tagged("Proc == BackToLoginUI : No SendBankLogout"));
        }
    }
    // A copy, so the comparisons and the unload calls keep working on the same name even if the
    // stored one changes during an unload.
    const std::string work = p.sNowWorkName;
    // A name outside these four unloads nothing. A second call that still finds "ReInit" from the
    // first therefore passes straight through.
    if (work == "LoginUI" || work == "LobbyUI") {
        UnloadInterface(work, false);
    } else if (work == "PatchUI") {
        UnloadInterface(work, true, true);
    } else if (work == "GameUI") {
        UnloadInterface(work, true, true);
        ShowLeaveGameMsg();
    }
    // Must follow the branches above, which need the old name, and precede the calls below, so
    // that the restart begins with "ReInit" as the current work.
    p.sNowWorkName = "ReInit";
    if (bSendLogout) {
        if (!tryCallMethod("LoadPatchList",
                           {rt::Value(g_mLobbyPathList->sPatchConfigFileName), rt::Value(true)}))
            bcPushDebugMeg(Tagged("Proc == BackToLoginUI : No LoadPatchList"));
    } else {
        CheckNetStatusProcess();
    }
}

// ---- special commands -----------------------------------------------------------------------

void Main::DoSpecialCommand(const std::string& sCmd) {
    const auto& words = g_mOrbParam->Secrets().mSpecialCommands;
    std::string kind;
    // The loop does not stop at a match: a word listed under two kinds selects the one visited
    // last. An empty command matches nothing, even if a list holds an empty word.
    for (const auto& [k, list] : words) {
        if (!sCmd.empty() && std::find(list.begin(), list.end(), sCmd) != list.end()) kind = k;
    }
    // The words are access codes: only the kind they select is logged.
    bcPushDebugMeg(Tagged("Proc == DoSpecialCommand : " + (kind.empty() ? "none" : kind)));
    auto& orb = *g_mOrbParam;
    // Shared by "all" and "debugView". The debug flags are set before the view is built, so they
    // are already on while its constructor runs.
    auto newDebugView = [&] {
        orb.bDebugMode = true;
        bc_g_mGCTParam->bDebugMode = true;
        orb.bOpenDebugView = true;
        g_mDebugView = std::make_shared<DebugView>();
        auto layer =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ShellObject("g_mDebugLayer_mc"));
        // Without a debug layer, or with one that is no container, the view goes on the root
        // object itself.
        if (layer) {
            layer->addChild(g_mDebugView);
        } else {
            addChild(g_mDebugView);
        }
        std::vector<std::string> names;
        for (const auto& n : g_mMainInfo->sRDName)
            if (n.is_string()) names.push_back(n.get<std::string>());
        // A substring test: "iOS 9" selects "iOS", while any text without it, the empty one
        // included, selects "Android".
        const bool ios = g_mLobbyParam->sDeviceOS.find("iOS") != std::string::npos;
        g_mDebugView->SetMailBoxList(ios ? "iOS" : "Android", names);
    };
    auto showFps = [&] {
        orb.bShowFPS = true;
        if (!tryCallMethod("SetFPSInfo", {rt::Value(true)}))
            bcPushDebugMeg(Tagged("Proc == DoSpecialCommand : No SetFPSInfo"));
    };
    if (kind == "attribution") {
        DoADAPITrace("SpecialCommandTest");
    } else if (kind == "all") {
        newDebugView();
        showFps();
        // Unlike the calls elsewhere here, these two ignore the result, so a missing method leaves
        // no log line.
        if (auto core = NativeServicesOwner()) {
            core->tryCallMethod("ShowAPIInfo");
            core->tryCallMethod("BuildFirebaseAnalyticsAPI");
        } else {
            bcPushDebugMeg(Tagged("Proc == DoSpecialCommand : No g_mANECoreAPI"));
        }
    } else if (kind == "debugView") {
        newDebugView();
    } else if (kind == "fps") {
        showFps();
    } else if (kind == "uidHelp") {
        const rt::Json& records = g_mMainInfo->mUIDRecord;
        // Returning here keeps an empty message box from being shown.
        if (!records.is_array() || records.empty()) {
            bcPushDebugMeg(Tagged("Proc == DoSpecialCommand : no UID records"));
            return;
        }
        std::string text;
        for (const auto& r : records) {
            // The separator goes in only once there is text, so records "a" and 5 give two lines,
            // a and 5, with no blank line at either end.
            if (!text.empty()) text += "\n";
            text += FieldText(r);
        }
        bcSetMegBoxStatus(true, "Normal", text, 0);
    }
}

// ---- device properties and points -------------------------------------------------------------

std::string Main::GetSystemProperties(const std::string& sKey) {
    // The device record is asked first and wins when both records hold the key.
    if (g_mDeviceInfo.is_object() && g_mDeviceInfo.contains(sKey))
        return FieldText(g_mDeviceInfo[sKey]);
    if (g_mOSInfo.is_object() && g_mOSInfo.contains(sKey)) return FieldText(g_mOSInfo[sKey]);
    // Both records can carry "sName", and the device's would hide the system's. "sOSName" is the
    // way to reach the latter, unless a record has a key of that very name, which is found first.
    if (sKey == "sOSName" && g_mOSInfo.is_object() && g_mOSInfo.contains("sName"))
        return FieldText(g_mOSInfo["sName"]);
    // An unknown key and a stored empty string look the same to the caller.
    return "";
}

void Main::PrintSystemPropertiesList() {
    // A record that is not an object prints nothing, not even its heading. A key missing from a
    // valid record still gets its line, with nothing after the colon.
    auto print = [&](const rt::Json& rec, std::string_view heading,
                     std::initializer_list<const char*> keys) {
        if (!rec.is_object()) return;
        bcPushDebugMeg(Tagged("Proc == " + std::string(heading)));
        for (const char* key : keys) {
            bcPushDebugMeg(Tagged("Proc == " + std::string(key) + " : " +
                                  (rec.contains(key) ? FieldText(rec[key]) : std::string())));
        }
    };
    print(g_mDeviceInfo, "DEVICE INFO",
          {"sName", "sBrand", "sManufacturer", "sDevice", "sModel", "sProduct", "iYearClass",
           "sPhone"});
    // Display metrics are read from the device record too; only the heading and the keys differ.
    print(g_mDeviceInfo, "DISPLAY METRICS",
          {"iDensityDpi", "iScreenHeight", "iScreenWidth", "iXdpi", "iYdpi"});
    print(g_mOSInfo, "OPERATING SYSTEM", {"sName", "sType", "sVersion", "iAPILevel"});
}

// When mContainer holds no display object the point comes back unchanged: 10, 20 gives x 10, y 20.
// A caller cannot tell this from a container whose space matches the global one.
rt::Json Main::GetLocalToGlobalPoint(double iPosX, double iPosY, const rt::Value& mContainer) {
    auto* box = dynamic_cast<rt::DisplayObject*>(mContainer.objectPtr());
    rt::Point p{iPosX, iPosY};
    if (box) p = box->localToGlobal(p);
    return rt::Json{{"x", p.x}, {"y", p.y}};
}

// The inverse of GetLocalToGlobalPoint, with the same fallback of returning the input point as it
// is.
rt::Json Main::GetGlobalToLocalPoint(double iPosX, double iPosY, const rt::Value& mContainer) {
    auto* box = dynamic_cast<rt::DisplayObject*>(mContainer.objectPtr());
    rt::Point p{iPosX, iPosY};
    if (box) p = box->globalToLocal(p);
    return rt::Json{{"x", p.x}, {"y", p.y}};
}

// ---- names ----------------------------------------------------------------------------------

void Main::bindShell2Members(rt::ClassBinder<Main>& b) {
    using C = Main;
    // Callers find members by these strings at run time, as BackToLoginUI does with tryCallMethod.
    // Renaming one here still compiles, but such a lookup then fails and at best leaves a log
    // line.
    b.field("g_InviteFriend", &C::g_InviteFriend)
        .field("g_iAutoBuy", &C::g_iAutoBuy)
        .field("g_mRASKey", &C::g_mRASKey)
        .field("g_bSetGuildpos", &C::g_bSetGuildpos)
        .field("g_bBlockPublicNote", &C::g_bBlockPublicNote);
    b.method("DoMsgBoxBtnProc", &C::DoMsgBoxBtnProc, {rt::Value()})
        .method("MakeGCT2GWYAction", &C::MakeGCT2GWYAction)
        .method("ShowStageWebView", &C::ShowStageWebView)
        .method("HideStageWebView", &C::HideStageWebView)
        .method("OpenStageWebView", &C::OpenStageWebView)
        .method("RebuildStageWebView", &C::RebuildStageWebView)
        .method("GetStageWebViewURL", &C::GetStageWebViewURL)
        .method("GetStageWebView", &C::GetStageWebView)
        .method("MakeRSAPublicKey", &C::MakeRSAPublicKey)
        .method("RSAEncrypt", &C::RSAEncrypt)
        .method("RSADecrypt", &C::RSADecrypt)
        .method("CallAnotherGame", &C::CallAnotherGame, {rt::Value("")})
        .method("DoAppStoreDownload", &C::DoAppStoreDownload)
        .method("MakeAPPStoreUrl", &C::MakeAPPStoreUrl)
        .method("SetRealTimeMsg", &C::SetRealTimeMsg)
        .method("SetRealTimeGuildMsg", &C::SetRealTimeGuildMsg)
        .method("AskAddFriend", &C::AskAddFriend)
        .method("SetRTMsgWorkName", &C::SetRTMsgWorkName)
        .method("SetRealTimeMsgAnime", &C::SetRealTimeMsgAnime, {rt::Value(false)})
        .method("SetRTMsgPos", &C::SetRTMsgPos)
        .method("TestRealTimeMsg", &C::TestRealTimeMsg)
        .method("EnterGuildChatUI", &C::EnterGuildChatUI)
        .method("LeaveGuildChat", &C::LeaveGuildChat)
        .method("SetLobbyMaskStatus", &C::SetLobbyMaskStatus, {rt::Value(0)})
        .method("ReEnterTableProc", &C::ReEnterTableProc)
        .method("BackToLoginUI", &C::BackToLoginUI, {rt::Value(false)})
        .method("DoSpecialCommand", &C::DoSpecialCommand)
        .method("GetSystemProperties", &C::GetSystemProperties)
        .method("PrintSystemPropertiesList", &C::PrintSystemPropertiesList)
        .method("GetLocalToGlobalPoint", &C::GetLocalToGlobalPoint)
        .method("GetGlobalToLocalPoint", &C::GetGlobalToLocalPoint);
}

}  // namespace app
