// The message box's button dispatcher: what a press does is decided here from the box type and
// the button number, so the box itself only shows buttons. Also the gateway action packet maker.
#include <string_view>

#include "app/Main.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The search is case-sensitive and matches anywhere in the text, so "iOS 15" counts while "ios"
// and an empty text do not.
bool HasIOS(std::string_view sDeviceOS) {
    return sDeviceOS.find("iOS") != std::string_view::npos;
}

}  // namespace

// Lends a raw pointer that g_mLobbyUI_mc still owns, or null while no lobby is held. Callers test
// it on each use and must not keep it past an unload of the lobby.
rt::Object* Main::LobbyObject() const {
    return g_mLobbyUI_mc.get();
}

// Looks a shell member up by its published name. A value that is not an object gives null, so one
// test covers both an unset member and one of another kind.
std::shared_ptr<rt::Object> Main::ShellObject(std::string_view sName) const {
    rt::Value v = getProperty(sName);
    if (v.isObject()) return v.toObject();
    return nullptr;
}

// The close has to come before the action: several actions can raise a new box, and a close issued
// afterwards would fade out that new one. The type then picks the action, and a type with no
// branch here does nothing beyond closing.
void Main::DoMsgBoxBtnProc(int32_t iBtn, const std::string& sType, const rt::Value& mData) {
    bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : " + std::to_string(iBtn) + " " + sType));
    // 1. The box closes first; a confirmed leave and a release close at once.
    if (sType == "LeaveGame" && iBtn == 1) {
        // The last argument asks for a quick close, which hides the box at once instead of running
        // the 0.3 second fade.
        bcSetMegBoxStatus(false, "", "", 0, {}, true);
    } else if (sType == "Release") {
        // On iOS the release itself replaces the box.
        if (g_mLobbyParam->sPlatform != "ios") bcSetMegBoxStatus(false, "", "", 0, {}, true);
        // A second press while the release is already running ends here, so bcClientRelease is not
        // entered twice from this box.
        if (g_mMainInfo->bIsRelease) return;
    } else {
        bcSetMegBoxStatus(false, "", "", 0);
    }

    // This is a reference to the live record, not a copy, so each test below sees the work name as
    // it stands at that moment.
    const auto& work = bc_g_mGCTParam->sNowWorkName;
    if (iBtn == 0 || iBtn == 1) {
        if (sType == "Relogin") {
            BackToLoginByHand();
        } else if (sType == "FileNotExist1" || sType == "FileNotExist2") {
            // Both fields are emptied before the login screen returns, for the same reason as in
            // BackToLoginByHand. Only the first type also unloads LoginUI, and that has to precede
            // BackToLoginUI.
            g_mPlayerParam->sLoginFrom.clear();
            g_mMainInfo->sPrevGamePath.clear();
            if (sType == "FileNotExist1") {
                ResetPatchVer(0);
                UnloadInterface("LoginUI", false);
            } else {
                ResetPatchVer(1);
            }
            BackToLoginUI();
        } else if (sType == "Release") {
            bcClientRelease();
        } else if (sType == "CheckNet") {
            // A late press must not restart the start-up under a running screen.
            if (!IsScreenWork(work) && JudgeNeedDoNetFinishProc()) CheckNetStatusProcess();
        } else if (sType == "ReloadLanguage") {
            if (!IsScreenWork(work)) LoadLanguageInfo(g_mLobbyPathList->sLanguageInfoFile);
        } else if (sType == "ReloadPatch") {
            if (!IsScreenWork(work) &&
                !tryCallMethod("LoadPatchList",
                               {rt::Value(g_mLobbyPathList->sPatchConfigFileName)}))
                bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : No LoadPatchList"));
        } else if (sType == "PatchStop") {
            bcResetBasicClientParam();
            bcClientRelease();
        } else if (sType == "LeaveGame") {
            EnterToLobbyUIProc(work, true);
        } else if (sType == "RemoveFriend") {
            // Every check must pass before the text is read, since get would throw on another
            // kind. {"sNickname": "Ann"} gives "Ann"; {"sNickname": 7}, or data that is no JSON
            // object, gives an empty name, which is logged and sends nothing.
            const std::string name = mData.isJson() && mData.toJson().is_object() &&
                                             mData.toJson().contains("sNickname") &&
                                             mData.toJson()["sNickname"].is_string()
                                         ? mData.toJson()["sNickname"].get<std::string>()
                                         : std::string();
            if (name.empty()) {
                bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : RemoveFriend without sNickname"));
            } else if (!tryCallMethod("Pkt_GCT2GWY_NTF_CHAT",
                                      {rt::Value("private"), rt::Value(name), rt::Value(name),
                                       rt::Value("/sft"), rt::Value(kClassTag)})) {
                bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : No Pkt_GCT2GWY_NTF_CHAT"));
            }
        } else if (sType == "SuperDiscount") {
            OpenSuperDiscountPage();
        } else if (iBtn == 0 && (sType == "Newbie1" || sType == "Newbie2")) {
            rt::Object* lobby = LobbyObject();
            // The local value holds the clip while the raw pointer below is in use. Without a
            // lobby it stays empty and the log branch runs.
            rt::Value guide = lobby ? lobby->getProperty("g_mNewBie_mc") : rt::Value();
            if (rt::Object* clip = guide.objectPtr()) {
                // The frame is chosen before the clip is made visible, so the guide does not
                // appear on its previous page. Newbie1 goes to frame 1 and Newbie2 to frame 2.
                clip->tryCallMethod("gotoAndStop", {rt::Value(sType == "Newbie1" ? 1 : 2)});
                clip->setProperty("visible", rt::Value(true));
            } else {
                bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : No g_mNewBie_mc"));
            }
        } else if (iBtn == 1 && sType == "EnterServiceUdidGoUI") {
            if (!LobbyObject() || !LobbyObject()->tryCallMethod("EnterServiceUdidGoUI"))
                bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : No EnterServiceUdidGoUI"));
        }
        return;
    }
    if (iBtn == 4) {
        // Set ahead of the call so that the flag already holds while EnterScoial runs; it stays
        // set even when the call cannot be made.
        g_InviteFriend = true;
        if (!LobbyObject() || !LobbyObject()->tryCallMethod("EnterScoial"))
            bcPushDebugMeg(Tagged("Proc == DoMsgBoxBtnProc : No EnterScoial"));
    } else if (iBtn == 5) {
        OpenStoreByRules();
    }
    // Buttons 2, 3, 6 and 7 only close the box.
}

void Main::BackToLoginByHand() {
    auto& prev = bc_g_mGCTParam->sPrevWorkName;
    if (!prev.empty()) {
        // Only the front entry is unloaded; the rest of the list is then dropped without
        // unloading.
        UnloadInterface(prev.front(), true, true);
        prev.clear();
    }
    // No automatic login follows, and the lobby does not jump back into the last game.
    g_mPlayerParam->sLoginFrom.clear();
    g_mMainInfo->sPrevGamePath.clear();
    // The settings text carries both fields just cleared, so saving must follow the clearing, or
    // the next start would read the old values back.
    SaveLocalSetting();
    BackToLoginUI();
}

void Main::OpenStoreByRules() {
    rt::Object* lobby = LobbyObject();
    if (!lobby) {
        bcPushDebugMeg(Tagged("Proc == OpenStoreByRules : No LobbyUI"));
        return;
    }
    // The operator's own package sells on the web; otherwise only a non-iOS device with the
    // deposit switch on, outside the Zenda login, goes to the web deposit page.
    const bool ios = HasIOS(g_mLobbyParam->sDeviceOS);
    // With bOrbapk off, an Android device with bMoreDeposit on and login type "Zenda" still gets
    // the mobile store; another login type gets the web page. With bOrbapk on, even an iOS device
    // goes to the web.
    const bool web = g_mOrbParam->bOrbapk ||
                     (!ios && g_mLobbyParam->bMoreDeposit && g_mOrbParam->sLoginType != "Zenda");
    const bool called = web ? lobby->tryCallMethod("EnterWebMoreDespoit2", {rt::Value("")})
                            : lobby->tryCallMethod("EnterMobileStore", {rt::Value("Lobby")});
    if (!called)
        bcPushDebugMeg(Tagged(std::string("Proc == OpenStoreByRules : No ") +
                              (web ? "EnterWebMoreDespoit2" : "EnterMobileStore")));
}

void Main::OpenSuperDiscountPage() {
    const auto& player = *g_mPlayerParam;
    const std::string id = std::to_string(player.iHstID);
    const std::string time = std::to_string(rt::EventLoop::current().clock().processMs());
    std::string info;
    // The two forms mirror each other: a Facebook login sends its real fb_uid with avatar_id -1,
    // any other login sends fb_uid -1 with its real avatar.
    if (player.sLoginFrom == "LOGIN_FROM_FACEBOOK") {
        info = "hstID1=" + id + "&fb_uid=" + player.sFBUid + "&lang=" + g_mOrbParam->sDevLang +
               "&avatar_id=-1&gameType=" + g_mOrbParam->sGameTypeWeb + "&timeStamp=" + time;
    } else {
        info = "hstID1=" + id + "&fb_uid=-1&avatar_id=" + player.sAvatarID +
               "&lang=" + g_mOrbParam->sDevLang + "&gameType=" + g_mOrbParam->sGameTypeWeb +
               "&timeStamp=" + time;
    }
    const std::string query = MakeWebURLEncode(info, bc_g_mLocalSetting->sSessionKey);
    // The query is joined with "&", so the configured link must already contain its "?" part. The
    // view starts at 0, 0 and takes the full mobile stage size.
    ShowStageWebView(g_mLobbyPathList->sSupercoinLinkUrl + "&" + query, 0, 0,
                     bc_g_mGCTParam->iMobileStageW, bc_g_mGCTParam->iMobileStageH, "SuperDiscount");
}

rt::Json Main::MakeGCT2GWYAction(const std::string& sAction) {
    bcPushDebugMeg(Tagged("Proc == MakeGCT2GWYAction : " + sAction));
    return rt::Json{{"proto", "GCT2GWY_ACTION"}};
}

}  // namespace app
