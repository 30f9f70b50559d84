// The lobby's sub-screens: the operations that open and close the service menu and the screens
// under it, the social window, the mission module, the store, the prize pop-up, the profile card,
// the more-deposit menu and the free-ticket panel, each with the sub-screen it leads to.
#include <algorithm>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLobbyUIFields.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace MobileLobby {

using namespace login_text;
using lobby_fields::ReplaceAll;
using LobbyData::LobbyParam;
using LobbyData::MissionParam;
using LobbyData::PlayerParam;

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;

// The free-ticket button number: the text between "free" and "_btn" of the touched object.
int32_t FreeTicketNumber(std::string_view name) {
    const size_t at = name.find("free");
    const size_t end = name.find("_btn");
    // "free_btn" has no text between the two marks (4 <= 0 + 4) and gives -1, as does a name that
    // lacks either mark.
    if (at == std::string_view::npos || end == std::string_view::npos || end <= at + 4) return -1;
    int32_t n = 0;
    for (char c : name.substr(at + 4, end - at - 4)) {
        if (c < '0' || c > '9') return -1;
        // For "free12_btn" the digits build 1, then 1 * 10 + 2 = 12.
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// The strings are the names by which calls such as CallSelf("EnterAccountManage") find a method,
// so they must stay as spelled when a C++ method is renamed. EnterProfileUI carries defaults for
// its last two arguments: button status 4 and an empty object.
void MobileLobbyUI::bindSubScreenMembers(rt::ClassBinder<MobileLobbyUI>& b) {
    using C = MobileLobbyUI;
    b.field("isEnterMission", &C::isEnterMission)
        .method("EnterServiceUI", &C::EnterServiceUI)
        .method("LeaveServiceUI", &C::LeaveServiceUI)
        .method("EnterSetting", &C::EnterSetting)
        .method("LeaveSetting", &C::LeaveSetting)
        .method("EnterAccountManage", &C::EnterAccountManage)
        .method("LeaveAccountManage", &C::LeaveAccountManage)
        .method("EnterBankUI", &C::EnterBankUI)
        .method("LeaveBankUI", &C::LeaveBankUI)
        .method("EnterScoial", &C::EnterScoial)
        .method("EnterScoialandGift", &C::EnterScoialandGift)
        .method("EnterGameTalk", &C::EnterGameTalk)
        .method("LeaveScoial", &C::LeaveScoial)
        .method("EnterMission", &C::EnterMission)
        .method("LeaveMission", &C::LeaveMission)
        .method("EnterMobileStore", &C::EnterMobileStore)
        .method("LeaveMobileStore", &C::LeaveMobileStore)
        .method("EnterPrizeUI", &C::EnterPrizeUI)
        .method("LeavePrizeUI", &C::LeavePrizeUI)
        .method("EnterProfileUI", &C::EnterProfileUI, {int32_t{4}, rt::Value()})
        .method("LeaveProfileUI", &C::LeaveProfileUI)
        .method("setProfileInfo", &C::setProfileInfo)
        .method("loadProfileInfoUI", &C::loadProfileInfoUI)
        .method("EnterMorePaidUI", &C::EnterMorePaidUI)
        .method("LeaveEnterMorePaidUI", &C::LeaveEnterMorePaidUI)
        .method("EnterFreeTicketUI", &C::EnterFreeTicketUI)
        .method("LeaveFreeTicketUI", &C::LeaveFreeTicketUI)
        .method("HiddenStoreBanner", &C::HiddenStoreBanner)
        .method("LeaveMobileStoreBanner", &C::LeaveMobileStoreBanner)
        .method("GetLobbyUI", &C::GetLobbyUI)
        .method("GetSocialUI", &C::GetSocialUI);
    // The other groups of methods join the same binder here; a group left out could not be called
    // by name.
    bindWebPageMembers(b);
    bindPublicNoteMembers(b);
}

// ---- screens that slide -------------------------------------------------------------------------

void MobileLobbyUI::EnterServiceUI() {
    ChangeUIPosAnime("Service", "Lobby", false);
}

void MobileLobbyUI::LeaveServiceUI() {
    // The menu returns to the lobby itself, so the back key then acts on the lobby.
    ChangeUIPosAnime("Lobby", "Service", true);
}

void MobileLobbyUI::EnterSetting() {
    ChangeUIPosAnime("Setting", "Service", false);
}

// The settings lie over the service menu, so closing them returns there and not to the lobby. The
// account and bank screens follow the same pair of names.
void MobileLobbyUI::LeaveSetting() {
    ChangeUIPosAnime("Service", "Setting", true);
}

void MobileLobbyUI::EnterAccountManage() {
    ChangeUIPosAnime("AccountManage", "Service", false);
}

void MobileLobbyUI::LeaveAccountManage() {
    ChangeUIPosAnime("Service", "AccountManage", true);
}

void MobileLobbyUI::EnterBankUI() {
    ChangeUIPosAnime("Bank", "Service", false);
}

void MobileLobbyUI::LeaveBankUI() {
    ChangeUIPosAnime("Service", "Bank", true);
}

void MobileLobbyUI::EnterScoial() {
    ChangeUIPosAnime("Social", "Lobby", false);
}

// The slide runs the social setter with true before it returns, so the page change reaches a
// window that has already been switched on.
void MobileLobbyUI::EnterScoialandGift() {
    EnterScoial();
    CallOn(g_mSocialUI_mc, "Social", "changeGift");
}

void MobileLobbyUI::EnterGameTalk() {
    EnterScoial();
    CallOn(g_mSocialUI_mc, "Social", "changeTalk");
}

// Both guild items are switched off before the slide, while the social screen is still on; its
// setter runs with false when the slide ends.
void MobileLobbyUI::LeaveScoial() {
    CallOn(g_mSocialUI_mc, "Social", "ShowNoGuildPage", {rt::Value(false)});
    CallOn(g_mSocialUI_mc, "Social", "ShowRetireGuildBtn", {rt::Value(false)});
    ChangeUIPosAnime("Lobby", "Social", true);
}

// The mission step decides the outcome: 4 or more shows a message, -1 asks the server for the
// player's information and shows the same message, and steps such as 0 or 3 open the screen.
void MobileLobbyUI::EnterMission() {
    auto mission = As<MissionParam>(ezGetMissionParam());
    auto zone = As<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!mission) return;
    if (mission->iMissionStep >= 4) {
        ShowBox("Normal", LangText("LobbyMsg1"), 0);
        return;
    }
    // Set before the -1 case returns, so the wish to enter stays on record while the player
    // information is being requested.
    isEnterMission = true;
    if (mission->iMissionStep == -1) {
        // The zone is needed just for this request, so a missing zone does not stop the mission
        // screen from opening at other steps.
        if (zone) Pkt_GCT2GWY_REQ_PLAYERINFO(zone->iZoneWarNo, zone->sZoneTypeName);
        ShowBox("Normal", LangText("LobbyMsg1"), 0);
        return;
    }
    auto module = GetModuleRoot("MissionUI");
    if (!module) {
        ezPushDebugMeg("Proc == EnterMission : No Build Mission" + std::string(kTag));
        return;
    }
    rt::Json titles = rt::Json::array({LangText("MissionUI0"), LangText("MissionUI1"),
                                       LangText("MissionUI2")});
    // The module gets its step, list and titles before the slide starts, so it does not come into
    // view without them.
    CallOn(module, "Mission", "SetMissionData",
           {rt::Value(mission->iMissionStep), rt::Value(mission->mMissionList),
            rt::Value(LangText("MissionUI3") + "\n\n"), rt::Value(titles)});
    ChangeUIPosAnime("Mission", "Lobby", false);
}

void MobileLobbyUI::LeaveMission() {
    ChangeUIPosAnime("Lobby", "Mission", true);
}

// A source that is not in g_sStoreEntranceList is refused before any state changes. The source
// names where the purchase was asked for and need not be a screen, which is why the screen to
// return to is kept apart in g_sStoreReturnUI.
void MobileLobbyUI::EnterMobileStore(const std::string& sSourceUI) {
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    if (std::find(g_sStoreEntranceList.begin(), g_sStoreEntranceList.end(), sSourceUI) ==
        g_sStoreEntranceList.end()) {
        ezPushDebugMeg("Proc == EnterMobileStore : Not Entrance " + sSourceUI + std::string(kTag));
        return;
    }
    if (!lobby) return;
    // The desktop has no purchase service: the player is told so rather than left with a dead
    // button.
    if (lobby->sPlatform == "pc") {
        ShowBox("Normal", LangText("StoreMsg2"), 0);
        return;
    }
    // A store opened over the store keeps the screen it will go back to.
    if (g_sNowWorkName != "MobileStore") g_sStoreReturnUI = g_sNowWorkName;
    // Set before the slide, because SetUIVisibleStatus reads it when the slide ends and passes it
    // to StoreStart.
    g_sStoreSourceUI = sSourceUI;
    ChangeUIPosAnime("MobileStore", sSourceUI, false);
}

void MobileLobbyUI::LeaveMobileStore(const std::string& sTargetUI) {
    // The store goes back to the sub-screen it opened from: a source name without a screen
    // ("SuperDiscount") would leave the back key without a screen to act on.
    const std::string back = g_sStoreReturnUI.empty() ? sTargetUI : g_sStoreReturnUI;
    // This call sets g_sNowWorkName to sTargetUI, so the correction on the next line has to follow
    // it.
    ChangeUIPosAnime(sTargetUI, "MobileStore", true);
    // If the store was opened from "Service" with source "SuperDiscount", the name becomes
    // "SuperDiscount" in the slide call and "Service" here. A name that has no screen and is not
    // the lobby falls back to "Lobby".
    g_sNowWorkName = ScreenOf(back) || back == "Lobby" ? back : std::string("Lobby");
    // While a source is set, hiding a screen through SetUIVisibleStatus would start the store
    // again.
    g_sStoreSourceUI.clear();
    g_sStoreReturnUI.clear();
}

// ---- pop-ups ------------------------------------------------------------------------------------

void MobileLobbyUI::RemovePopUp(const std::shared_ptr<rt::DisplayObject>& mPopUp,
                                const std::string& sBack) {
    // The mask stays up while the pop-up goes and the screen beneath comes back, and is lifted
    // once both are done.
    ezSetLobbyMaskStatus(true, 1);
    RemoveFrom(mPopUp);
    g_sNowWorkName = sBack;
    // Just the lobby and the social window are made visible here; another name would change
    // g_sNowWorkName and nothing more.
    if (sBack == "Lobby" && g_mLobbyUI_mc) g_mLobbyUI_mc->setVisible(true);
    if (sBack == "Social" && g_mSocialUI_mc) g_mSocialUI_mc->setVisible(true);
    ezSetLobbyMaskStatus(false);
    ezHackClearMemory();
}

// The pop-up is filled first and shown second. Away from the lobby it takes the data but stays
// unshown, and its opening animation also waits for g_bCanShowPrize.
void MobileLobbyUI::EnterPrizeUI(int32_t iType, const std::string& sPrize,
                                 const std::string& sMachiCoin) {
    if (!g_mPrizeUI_mc) {
        ezPushDebugMeg("Proc == EnterPrizeUI : No Build" + std::string(kTag));
        return;
    }
    auto player = As<PlayerParam>(ezGetPlayerParam());
    // A missing player counts as low level. Index 2 gets the texts Prize0 and Prize1, index 3 gets
    // Prize2 and Prize3.
    const bool low = !player || player->iMemberLVIndex < 3;
    const std::string tip = low ? LangText("Prize0") + "\n" + LangText("Prize1")
                                : LangText("Prize2") + "\n" + LangText("Prize3");
    CallOn(g_mPrizeUI_mc, "Prize", "SetMsgData",
           {rt::Value(iType), rt::Value(sPrize), rt::Value(sMachiCoin), rt::Value(tip)});
    if (g_sNowWorkName != "Lobby") return;
    SetPrizeUIStatus(true);
    // The flag lets the part below run once: it is cleared after the animation starts, and a later
    // call stops here until it is set again.
    if (!g_bCanShowPrize) return;
    // Both load watches are stopped and the loading page is changed before the animation starts.
    ezKillWatchLoadUI(false);
    ezKillWatchRevPacket(false);
    ezSetLoadingPage(1);
    StartPrizeUIAnime();
    g_bCanShowPrize = false;
}

// Closing the prize can lead on to two things: the offer to link an account, and a mission that
// was waiting for the prize to go.
void MobileLobbyUI::LeavePrizeUI() {
    RemovePopUp(g_mPrizeUI_mc, "Lobby");
    ezSetLoadingPage(1);
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    // The offer is for a player of level index 3 or more who logged in by device and whose link
    // state is still "0". CheckWebAccountLink changes that state to "1" or "2", which ends the
    // offer.
    if (player && orb && gct && LevelIndex(player->sPlayerLevel) >= 3 &&
        player->sLoginFrom == "LOGIN_FROM_UDID" && player->sIsAccountLink == "0") {
        // The text holds "&p0" where the nickname belongs.
        const std::string text = ReplaceAll(LangText("LobbyMsg10"), "&p0", gct->sNickname);
        if (orb->sLoginType != "Zenda") {
            // The link page opens from the box's callback, not when the box is shown.
            ShowBox("Normal", text, 1, [this](const rt::Args&) {
                EnterWebAccountLink();
                return rt::Value();
            });
        }
    }
    if (g_bNeedShowMission) {
        // Cleared before the call, so one waiting mission is opened once even if EnterMission
        // returns early.
        g_bNeedShowMission = false;
        EnterMission();
    }
}

// The arguments are stored before the check for the module, so setProfileInfo can hand over the
// latest request even when this call found no profile card.
void MobileLobbyUI::EnterProfileUI(const std::string& sWorkName, int64_t iHstID,
                                   int32_t iBtnStatus, const rt::Value& mObj) {
    // LeaveProfileUI reads this to choose the screen to return to: "Social" leads back to the
    // social window, and other names lead to the lobby.
    g_bIsLobbyProfile = sWorkName != "Social";
    sProfileWorkName = sWorkName;
    iProfileHstID = iHstID;
    iProfileBtnStatus = iBtnStatus;
    mProfileObj = mObj;
    if (!g_mProfileUI_mc) {
        ezPushDebugMeg("Proc == EnterProfileUI : No Build" + std::string(kTag));
        return;
    }
    SetProfileUIStatus(true);
    // The module gets the same request that was stored above, with 0 and false fixed between the
    // player's number and the button status.
    CallOn(g_mProfileUI_mc, "Profile", "SendReqProfileData",
           {rt::Value(sWorkName), rt::Value(iHstID), rt::Value(0), rt::Value(false),
            rt::Value(iBtnStatus), mObj});
}

void MobileLobbyUI::LeaveProfileUI() {
    RemovePopUp(g_mProfileUI_mc, g_bIsLobbyProfile ? "Lobby" : "Social");
    // The card has closed by now, and the info bar is told to load the player's picture again.
    CallOn(g_mLobbyUI_mc, "Info Bar", "changeLoadMyPic");
    ezSetLoadingPage(1);
}

// Sends the module the values kept by the last EnterProfileUI, so the caller need not know whose
// card is open.
void MobileLobbyUI::setProfileInfo() {
    CallOn(g_mProfileUI_mc, "Profile", "setProfileUI",
           {rt::Value(sProfileWorkName), rt::Value(iProfileHstID), rt::Value(iProfileBtnStatus),
            mProfileObj});
}

void MobileLobbyUI::loadProfileInfoUI() {
    CallOn(g_mProfileUI_mc, "Profile", "loadProfileInfoUI");
}

void MobileLobbyUI::EnterMorePaidUI() {
    if (!g_mMorePaidUI_mc) {
        ezPushDebugMeg("Proc == EnterMorePaidUI : No Build" + std::string(kTag));
        return;
    }
    SetMorePaidUIStatus(true);
}

void MobileLobbyUI::LeaveEnterMorePaidUI() {
    RemovePopUp(g_mMorePaidUI_mc, "Lobby");
    if (g_mLobbyUI_mc) g_mLobbyUI_mc->setVisible(true);
    ezSetLoadingPage(1);
}

// ---- overlays -----------------------------------------------------------------------------------

void MobileLobbyUI::SetFreeTicketListen(bool bAdd) {
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g_FreeTicket);
    if (!panel) return;
    // One listener serves all three buttons; onFreeTicketBtnClick tells them apart by the number
    // in the object's name.
    const rt::Listener on(this, &MobileLobbyUI::onFreeTicketBtnClick);
    for (const char* name : {"FreeTick_mc.free1_btn", "FreeTick_mc.free2_btn"})
        if (auto btn = panel->childAs<rt::SimpleButton>(name))
            ezSetUIBtnListen(bAdd, *btn, kClick, on);
    // The third one is a movie clip and not a SimpleButton, so it needs the clip form of the
    // listen call.
    if (auto clip = panel->childAs<rt::MovieClip>("FreeTick_mc.free3_btn"))
        ezSetUIMCListen(bAdd, *clip, kClick, on, true);
}

void MobileLobbyUI::EnterFreeTicketUI() {
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g_FreeTicket);
    if (!panel) {
        ezPushDebugMeg("Proc == EnterFreeTicketUI : No Build" + std::string(kTag));
        return;
    }
    if (auto count = panel->childAs<rt::TextField>("FreeTick_mc.ticknum_txt"))
        count->setText(std::to_string(g_freeticketnum));
    panel->setVisible(true);
    // Removing before adding keeps a single listener per button when the panel is opened twice
    // without being closed; otherwise one touch could be handled twice.
    SetFreeTicketListen(false);
    SetFreeTicketListen(true);
}

void MobileLobbyUI::LeaveFreeTicketUI() {
    if (g_FreeTicket) g_FreeTicket->setVisible(false);
    SetFreeTicketListen(false);
}

// Buttons 1 and 2 each lead to a game and button 3 closes the panel. The change is recorded first,
// then the game list is asked for the path, and the panel closes when a path comes back.
void MobileLobbyUI::onFreeTicketBtnClick(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return;
    const int32_t n = FreeTicketNumber(target->name());
    if (n == 3) return LeaveFreeTicketUI();
    // A name without a usable number gives -1 and ends here, as does a number other than 1 to 3.
    if (n != 1 && n != 2) return;
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!orb) return;
    const std::string aim =
        n == 1 ? std::string("SLTEQ") : TextOf(orb->PathSettings(), "sFreeTicketGame2");
    // The player is already in that game, so closing the panel is enough.
    if (orb->sGameType == aim) return LeaveFreeTicketUI();
    // The stored object is changed and written back, so its other fields survive. A value that is
    // not an object is replaced, because a field could not be set on it.
    rt::Json change = MainInfo("mChangeGameData").toJson();
    if (!change.is_object()) change = rt::Json::object();
    change["sGoGameType"] = aim;
    SetMainInfo("mChangeGameData", rt::Value(change));
    // Without the game list there is no path to ask for. The chosen game stays recorded in
    // mChangeGameData and the panel stays open.
    if (!IsLoaded(Module::GameList)) return;
    rt::Value answer = CallOn(g_mGameListUI_pldr->GetSwfControl(), "Game List", "ezNotifyUIAction",
                              {rt::Value(rt::Json{{"sCommand", "GetGame2Path"}, {"sGameType", aim}})});
    // An answer that is not JSON counts as an empty path, and the panel then stays open.
    const std::string path = answer.isJson() ? TextOf(answer.toJson(), "sPath") : std::string();
    if (path.empty()) return;
    LeaveFreeTicketUI();
    CallShell("EnterSelectGameProc", {rt::Value(path)});
}

// The banner belongs to the store module and is reached through its property, so each step may
// come back empty and is tested before use.
void MobileLobbyUI::HiddenStoreBanner() {
    if (!g_mMobileStoreUI_mc) return;
    if (auto banner = g_mMobileStoreUI_mc->getProperty("g_mStoreBannerUI_mc").toObject())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObject>(banner))
            clip->setVisible(false);
}

// The web view belongs to the shell and the banner to the store module, so each has to be hidden
// separately.
void MobileLobbyUI::LeaveMobileStoreBanner() {
    CallShell("HideStageWebView");
    HiddenStoreBanner();
}

}  // namespace MobileLobby
