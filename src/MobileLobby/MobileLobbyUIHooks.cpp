// The hooks through which the shell and the modules drive the lobby controller: show and hide,
// the packet dispatch, ping, back key, activation, jackpots, zone actions, the lobby commands and
// the small operations called by name (check-in, gift pool, promotion button, extra clips).
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PacketRoute.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "runtime/package/ClassRegistry.h"

namespace MobileLobby {

using namespace login_text;
using LobbyData::Protocol;

namespace {
// The friends' gift pool: the request and the notice share the name.
constexpr std::string_view kGiftPool = "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL";

// The packet's name as TextOf reads it: viewed in place when it is a text (the packet outlives
// its dispatch), else held in `spare`.
std::string_view ProtoOf(const rt::Json& mPktObj, std::string& spare) {
    // A packet that is not an object and one without `proto` both give the end iterator, so one
    // test covers them. The returned view points into the packet or into `spare`, so a caller must
    // keep both alive and unchanged for as long as it uses the name.
    const auto it = mPktObj.is_object() ? mPktObj.find("proto") : mPktObj.end();
    if (it != mPktObj.end() && it->is_string()) return it->get_ref<const std::string&>();
    spare = TextOf(mPktObj, "proto");
    return spare;
}
}  // namespace

// ---- show and hide ------------------------------------------------------------------------------

void MobileLobbyUI::ezDoInit() {
    // All three records are needed, and the check comes before anything is changed. When one is
    // missing, the visibility, the layers and the friend data stay as they were.
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam());
    if (!gct || !orb || !lobby) {
        ezPushDebugMeg("Proc == ezDoInit : Mobile Lobby Not Build" + std::string(kTag));
        return;
    }
    if (!gct->sPrevWorkName.empty()) {
        // A login brings another player (or the same one afresh): the guild this lobby saw
        // last belongs to the session before.
        if (gct->sPrevWorkName.front() == "LoginUI") {
            g_iLastGuildID = 0;
            g_bSeenGuild = false;
        }
        // Coming back from a game change shows the lobby at once. The game list opens only when no
        // target game is waiting and the list is not switched off: an empty `sGoGameType` with
        // `bNoGameList` false opens it, while a named game skips it. This is the one branch here
        // that clears the previous names.
        if (gct->sPrevWorkName.front() == "ChangeGame") {
            const std::string waiting = TextOf(MainInfo("mChangeGameData").toJson(), "sGoGameType");
            if (waiting.empty() && !orb->bNoGameList) EnterGameListUI();
            setVisible(true);
            gct->sPrevWorkName.clear();
        } else {
            // The login or patch screen stays on show until the lobby is ready.
            setVisible(false);
        }
    }
    UIScreenModify();
    g_sStoreSourceUI.clear();
    // The layers are added in this order, background first and game list last. One that already
    // has this controller as its parent is skipped, so a repeated init does not add it again.
    for (const auto& layer : {g_mBGLayer_mc, g_mMainLayer_mc, g_mZoneLayer_mc, g_mSecondLayer_mc,
                              g_mProfileLayer_mc, g_mStoreLayer_mc, g_mGameListLayer_mc})
        if (layer && layer->parent() != this) addChild(layer);
    LobbyReadyProc(gct->sNowWorkName);
    // For these two login types the newbie clip is taken down after the lobby has been made ready,
    // and only if it sits in the second layer; a clip held elsewhere is left alone.
    if ((orb->sLoginType == "Zenda" || orb->sLoginType == "Orbicon") && g_mNewBie_mc &&
        g_mNewBie_mc->parent() == g_mSecondLayer_mc.get())
        RemoveFrom(g_mNewBie_mc);
    // The billing helper is made once and kept until ezDoRelease, so a second init without a
    // release between them does not run `Init` again. If the class cannot be created, the lobby
    // simply goes on without it.
    if (!g_mRecoverBilling) {
        g_mRecoverBilling = rt::ClassRegistry::create("BillingRecover");
        if (g_mRecoverBilling) {
            // Both callbacks hold a bare `this`, so the helper must not call them once the
            // controller is gone. ezDoRelease therefore calls `Dispose` on it before letting it
            // go. A call without arguments is passed on as an empty text.
            rt::Callback debug = [this](const rt::Args& a) {
                ezPushDebugMeg(a.empty() ? std::string() : a[0].toString());
                return rt::Value();
            };
            rt::Callback report = [this](const rt::Args& a) {
                ezCriticalErrorHappend(a.empty() ? std::string() : a[0].toString());
                return rt::Value();
            };
            g_mRecoverBilling->tryCallMethod(
                "Init", {rt::Value::ref(Shell()), rt::Value(lobby->sPlatform), rt::Value(debug),
                         rt::Value(report)});
        }
    }
    // The friend data is kept in three places: this controller, the lobby record and two shell
    // fields. They are emptied together so that no screen reads a list or a count left over from
    // before.
    bGiftData = false;
    g_FriendArray = rt::Json::array();
    lobby->aFriendList = rt::Json::array();
    lobby->iFriendsNum = 0;
    SetShellField("g_saveFriend", rt::Value(rt::Json::array()));
    SetShellField("g_saveFnum", rt::Value(0));
}

void MobileLobbyUI::ezDoRelease() {
    // Pending work is cancelled before the screens are switched off one by one below. The guild
    // seen last is not touched here: ezDoInit resets it, and only when the previous screen was the
    // login.
    AbandonModuleChain();
    CancelDeferredPlayerInfo();
    CallOn(g_mSocialUI_mc, "Social", "ClearSocialData");
    CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateMissionBtnStatus", {rt::Value(false)});
    CloseNoteBoard();
    SetLobbyUIStatus(false);
    SetMobileStoreUIStatus(false);
    SetSettingUIStatus(false);
    SetSocialUIStatus(false);
    SetProfileUIStatus(false);
    SetMissionUIStatus(false);
    SetPrizeUIStatus(false);
    SetServiceUIStatus(false);
    SetGameListUIStatus(false);
    g_sStoreSourceUI.clear();
    g_bNeedShowMission = false;
    g_bCanShowPrize = false;
    g_bIsLobbyProfile = false;
    g_newbie.clear();
    // `Dispose` comes before the reference is dropped, and the reset lets the next ezDoInit create
    // and initialise a new helper.
    if (g_mRecoverBilling) {
        g_mRecoverBilling->tryCallMethod("Dispose", {rt::Value(kTag)});
        g_mRecoverBilling.reset();
    }
}

// ---- packets ------------------------------------------------------------------------------------

void MobileLobbyUI::ezRevProtocol(const rt::Json& mPktObj) {
    // `proto` may be a view into `spare`, so `spare` is declared in this scope and must outlive
    // every comparison and the error line in the guard.
    std::string spare;
    const std::string_view proto = ProtoOf(mPktObj, spare);
    // A failing handler of this group drops its packet with a line; the rest of the lobby goes on.
    const auto guarded = [&](auto&& handler, bool bClosePrize = false) {
        // Only exceptions derived from std::exception are caught. The line names the current
        // screen and the packet, which is often all there is to find the bad field by.
        // `bClosePrize` is set for the multi-info packet alone, whose handler can open the prize
        // popup.
        try {
            handler();
        } catch (const std::exception& e) {
            ezPushDebugMeg("Proc == ezRevProtocol Error : " + g_sNowWorkName + " " +
                           std::string(proto) + " " + e.what() + std::string(kTag));
            if (bClosePrize) CallSelf("LeavePrizeUI");
        }
    };
    // The handlers of these first three packets run without the guard, so whatever they throw goes
    // on to the caller of ezRevProtocol.
    if (proto == Protocol::GWY2GCT_RSP_REENTER_TABLE) {
        Pkt_GWY2GCT_RSP_REENTER_TABLE(mPktObj);
    } else if (proto == Protocol::GWY2GCT_RSP_GAME_LIST) {
        Pkt_GWY2GCT_RSP_GAME_LIST(mPktObj);
    } else if (proto == Protocol::GWY2GCT_RSP_ENTER_GAME) {
        Pkt_GWY2GCT_RSP_ENTER_GAME(mPktObj);
    } else if (proto == Protocol::DBA2GCT_RSP_PLAYERINFO_PL) {
        guarded([&] { Pkt_DBA2GCT_RSP_PLAYERINFO_PL(mPktObj); });
    } else if (proto == Protocol::DBA2GCT_RSP_MULTIPLE_INFO_PL) {
        guarded([&] { Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL(mPktObj); }, true);
    } else if (proto == Protocol::MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL ||
               proto == Protocol::MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL) {
        // Adding and deleting a friend share one branch. Both reach the zone module while the
        // lobby is the current screen, and both reach the social screen; the sound and the profile
        // screen are for an added friend only.
        const bool added = proto == Protocol::MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL;
        if (added) CallShell("PlayLobbySE", {rt::Value("FriendSE")});
        const rt::JsonLoan pkt(mPktObj);
        if (g_sNowWorkName == "Lobby")
            if (auto zone = ZoneRoot()) zone->tryCallMethod("ezRevProtocol", {pkt.value()});
        CallOn(g_mSocialUI_mc, "Social", "ezRevProtocol", {pkt.value()});
        if (added && g_sNowWorkName == "Profile")
            CallOn(g_mProfileUI_mc, "Profile", "ezRevProtocol", {pkt.value()});
    } else if (proto == Protocol::WEB2GCT_ACCOUNT_INFO) {
        guarded([&] { Pkt_WEB2GCT_ACCOUNT_INFO(mPktObj); });
    } else if (proto == Protocol::WEB2GCT_QUIT_GUILD) {
        guarded([&] { Pkt_WEB2GCT_QUIT_GUILD(mPktObj); });
    } else if (proto == Protocol::GWY2GCT_RSP_ACTIVITY_ZONE_LIST) {
        guarded([&] { Pkt_GWY2GCT_RSP_ACTIVITY_ZONE_LIST(mPktObj); });
    } else if (proto == Protocol::DBA2GCT_RSP_COIN_HARVEST_PL) {
        guarded([&] { Pkt_DBA2GCT_RSP_COIN_HARVEST_PL(mPktObj); });
    } else if (proto == Protocol::DBA2GCT_RSP_CHICKEN_COIN_PL) {
        guarded([&] { Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL(mPktObj); });
    } else if (proto == "DBA2GCT_NTF_ACHIEVEMENT_PL") {
        // The achievement notice ends here. It must keep its own branch, because the final `else`
        // would hand it to DefaultPacketPath and so to the routing.
        return;
    } else if (proto == Protocol::MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL) {
        // The friend list gains the command its screens read, on the lobby's own copy: the
        // receivers after the lobby read the packet as it came.
        rt::Json pkt = mPktObj;
        // This has to run before the default path, since DefaultPacketPath hands on the changed
        // copy and not the packet that arrived. It stands outside the guard, so an exception here
        // also skips the default path.
        Pkt_MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL(pkt);
        guarded([&] { DefaultPacketPath(pkt); });
    } else {
        guarded([&] { DefaultPacketPath(mPktObj); });
    }
}

// Packets without a handler of their own end here. The method notes which receivers exist, lets
// RoutePacket choose among them, and then delivers in a fixed order: social screen, profile
// screen, zone module. ezRevProtocol calls it inside its guard, so a receiver that throws keeps
// the later ones from getting the packet.
void MobileLobbyUI::DefaultPacketPath(const rt::Json& mPktObj) {
    std::string spare;
    const std::string_view proto = ProtoOf(mPktObj, spare);
    auto zone = ZoneRoot();
    LobbyData::RouteReceivers present;
    // The calls below use the screens and the zone without another null check, on the word of
    // `route`. RoutePacket must therefore never choose a receiver that is marked absent here. The
    // zone counts as present only if it has the method, because it is called with callMethod.
    present.socialScreen = g_mSocialUI_mc != nullptr;
    present.profileScreen = g_mProfileUI_mc != nullptr;
    present.zoneModule = zone && zone->hasMethod("ezRevProtocol");
    const LobbyData::RouteDecision route =
        LobbyData::RoutePacket(LobbyData::RouteSource::LobbyUnhandled, proto, "", present);
    const rt::JsonLoan loan(mPktObj);
    const rt::Value& pkt = loan.value();
    if (route.socialScreen) {
        g_mSocialUI_mc->callMethod("ezRevProtocol", {pkt});
    } else if (proto == kGiftPool) {
        // This branch runs only when the route has not already given the packet to the social
        // screen, so the notice is not delivered to it twice. The gift display opens only for the
        // status "enable"; any other status still marks the gift data as received.
        bGiftData = true;
        CallOn(g_mSocialUI_mc, "Social", "ezRevProtocol", {pkt});
        if (TextOf(mPktObj, "status") == "enable") CallShell("showFriendGift");
    }
    if (route.profileScreen) g_mProfileUI_mc->callMethod("ezRevProtocol", {pkt});
    if (!route.zoneModule) return;
    zone->callMethod("ezRevProtocol", {pkt});
    auto game = As<LobbyData::GameParam>(ezGetGameParam());
    // What follows is for the first zone list after something asked to wait for it. The zone
    // module has already received the list above, so its follow-up methods can work with it.
    // Without a zone module the method has returned earlier and the wait stays set for a later
    // list.
    if (proto != Protocol::GWY2GCT_RSP_ZONE_LIST || !game || !game->bNeedWaitZoneList) return;
    // Exactly one follow-up is chosen, and matching again wins over going back to the waiting
    // table. With `bMatchTableAgain` false and `bBackToWaitTable` true, `ezBackToWaitTableProc` is
    // called. With both false the prize popup is allowed and the packet watch is ended.
    if (game->bMatchTableAgain) {
        zone->tryCallMethod("ezMatchTableAgainProc");
    } else if (game->bBackToWaitTable) {
        zone->tryCallMethod("ezBackToWaitTableProc");
    } else {
        g_bCanShowPrize = true;
        ezKillWatchRevPacket(true);
    }
    // Cleared last, so that later zone lists are treated as plain updates. If a step above throws,
    // the flag stays set and the next list tries again.
    game->bNeedWaitZoneList = false;
}

// ---- ping, keys, activation, jackpots and zone actions ----------------------------------------

void MobileLobbyUI::ezUpdateRspPingInfo(double iPingTime) {
    CallOn(g_mLobbyUI_mc, "Info Bar", "ezUpdateRspPingInfo", {rt::Value(iPingTime)});
}

void MobileLobbyUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam());
    // Backspace counts as the back key only on the "pc" platform. Without a lobby record the
    // platform is unknown, and only the real back key works.
    const bool backspace = iKeyCode == kBackspaceKey && lobby && lobby->sPlatform == "pc";
    if (iKeyCode != kBackKey && !backspace) return;
    // An open game list takes the key before any other screen, whatever `g_sNowWorkName` says. It
    // must be both visible and attached to a parent; a loaded but detached list does not swallow
    // the key.
    if (g_mGameListUI_pldr && g_mGameListUI_pldr->visible() && g_mGameListUI_pldr->parent()) {
        CallOn(g_mGameListUI_pldr->GetSwfControl(), "Game List", "ezRevMobileKeyEvent",
               {rt::Value(iKeyCode)});
        return;
    }
    // `w` refers to the live screen name, which a leave call may change. The `else if` chain keeps
    // that harmless: once a branch has matched, no later one is tested, so one key press closes
    // one screen. A screen not listed here ignores the key.
    const std::string& w = g_sNowWorkName;
    if (w == "Lobby") {
        if (auto zone = ZoneRoot())
            zone->tryCallMethod("ezRevMobileKeyEvent", {rt::Value(iKeyCode)});
    } else if (w == "MobileStore") {
        CallSelf("LeaveMobileStore", {rt::Value(g_sStoreSourceUI)});
    } else if (w == "Setting") {
        CallSelf("LeaveSetting");
    } else if (w == "Social") {
        CallSelf("LeaveScoial");
    } else if (w == "Profile") {
        CallOn(g_mProfileUI_mc, "Profile", "CloseProfileUI");
    } else if (w == "Service") {
        CallSelf("LeaveServiceUI");
    } else if (w == "Prize") {
        CallSelf("LeavePrizeUI");
    } else if (w == "Mission") {
        CallSelf("LeaveMission");
    } else if (w == "MorePaid" || w == "TELEP_Mobile") {
        CallSelf("LeaveEnterMorePaidUI");
    } else if (w == "AccountManage") {
        CallSelf("LeaveAccountManage");
    } else if (w == "Bank") {
        CallOn(g_mBank_mc, "Bank", "SendBankLogout");
    }
}

void MobileLobbyUI::ezStageActivate() {
    // Activation and deactivation concern the zone module only while the lobby is the current
    // screen. Jackpots and zone actions below are passed on whatever the current screen is.
    if (g_sNowWorkName != "Lobby") return;
    if (auto zone = ZoneRoot()) zone->tryCallMethod("ezStageActivate");
}

void MobileLobbyUI::ezStageDeactivate() {
    if (g_sNowWorkName != "Lobby") return;
    if (auto zone = ZoneRoot()) zone->tryCallMethod("ezStageDeactivate");
}

void MobileLobbyUI::ezUpdateJackpot(const rt::Json& mPktObj) {
    if (auto zone = ZoneRoot()) {
        const rt::JsonLoan pkt(mPktObj);
        zone->tryCallMethod("ezUpdateJackpot", {pkt.value()});
    }
}

void MobileLobbyUI::ezNotifyZoneAction(const rt::Json& mObj) {
    if (auto zone = ZoneRoot()) {
        const rt::JsonLoan action(mObj);
        zone->tryCallMethod("ezNotifyZoneAction", {action.value()});
    }
}

// ---- commands -----------------------------------------------------------------------------------

rt::Json MobileLobbyUI::ezNotifyUIAction(const rt::Json& mCommand) {
    // A command goes through two stages. The ones known here act on the game list first; then
    // every command, known or not, is offered to the zone module, and the module's answer becomes
    // the result.
    const std::string command = TextOf(mCommand, "sCommand");
    ezPushDebugMeg("Proc == ezNotifyUIAction : " + command + std::string(kTag));
    const auto toMenu = [&](std::string_view sName) {
        // Updates for the game list are dropped while its module is not loaded. The test must come
        // first, because the next line uses the loader without checking it.
        if (!IsLoaded(Module::GameList)) return;
        CallOn(g_mGameListUI_pldr->GetSwfControl(), "Game List", sName, {rt::Value(mCommand)});
    };
    if (command == "EnterGame") {
        EnterSelectGame();
    } else if (command == "GameListCCU") {
        toMenu("UpdatePeople");
    } else if (command == "GameListJP") {
        toMenu("UpdateJP");
    } else if (command == "GameListLogin2JP") {
        toMenu("LoginPart2UpdateJP");
    } else if (command == "EnterGameListUI") {
        EnterGameListUI(mCommand.value("bIsBtnClick", false));
    } else if (command == "LeaveGameListUI") {
        LeaveGameListUI(mCommand.contains("bIsBtnClick") && mCommand.value("bIsBtnClick", false));
    }
    auto zone = ZoneRoot();
    rt::Value answer;
    // The caller gets an empty object when there is no zone module, when it does not take the
    // call, or when its answer is not JSON, so it can read fields from the result without testing
    // for null.
    if (zone && zone->tryCallMethod("ezNotifyUIAction", {rt::Value(mCommand)}, &answer) &&
        answer.isJson())
        return answer.toJson();
    return rt::Json::object();
}

// ---- small operations called by name --------------------------------------------------------

void MobileLobbyUI::SignIn(bool bDone) {
    CallOn(g_mLobbyUI_mc, "Info Bar", "setSignIn", {rt::Value(bDone)});
}

void MobileLobbyUI::enterSignIn() {
    auto player = As<LobbyData::PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto paths = As<LobbyData::LobbyPathList>(ezGetLobbyPathList());
    // Without its records the check-in does nothing and writes no line; the same holds further
    // down when the shell cannot sign the query.
    if (!player || !orb || !paths) return;
    const std::string info = MakePlayerQuery();
    const rt::Value key = ezGetSessionKey();
    const rt::Value query = ezMakeWebURLEncode(info, key.isNull() ? std::string() : key.toString());
    if (query.isNull()) return;  // no signing without the shell
    // The core has one HTTP channel: sending now would cancel the request that awaits its reply
    // and leave its loading page up. The next player record asks again.
    const rt::Value pending = CallShell("bcHTTPReqPending");
    // Only a clear `true` holds the request back. An answer that is not a boolean counts as no
    // request pending, and the check-in is sent.
    if (pending.isBool() && pending.toBool()) {
        ezPushDebugMeg("Proc == enterSignIn : Held, another request awaits its reply");
        return;
    }
    CallShell("bcSendHTTPReq", {rt::Value(paths->sEveryMissionLinkUrl), rt::Value(query.toString()),
                                rt::Value(0), rt::Value(kTag), rt::Value("SignIn")});
}

void MobileLobbyUI::SendDBAInfo(const rt::Json& mPayload, std::string_view sGateway) {
    // The inner message travels as JSON text inside an outer packet named after the gateway. For
    // get_LOGIN_GIFT the outer `proto` is GCT2GWY_REQ_GAME2_DBAINFO and `payload` is the text
    // {"proto":"GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"}. Passing an already dumped text as `mPayload`
    // would quote it a second time.
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = sGateway;
    pkt["payload"] = mPayload.dump();
    ezDoSendPktProc(pkt, kTag);
}

void MobileLobbyUI::get_LOGIN_GIFT() {
    // The notice with this same name is picked out in DefaultPacketPath, which sets `bGiftData`.
    SendDBAInfo(rt::Json{{"proto", kGiftPool}}, Protocol::GCT2GWY_REQ_GAME2_DBAINFO);
}

void MobileLobbyUI::ShowSuperPag(int32_t iFrame) {
    // The button is found by walking from the info bar's root through `InfoBar_mc` to `Fun9_mc`. A
    // missing or differently typed step gives null and falls through to the single check below.
    // The deposit hen's reply calls this with frames 2 to 7.
    auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(g_mLobbyUI_mc);
    auto inner = bar ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                           bar->getChildByName("InfoBar_mc"))
                     : nullptr;
    auto button = inner ? std::dynamic_pointer_cast<rt::MovieClip>(inner->getChildByName("Fun9_mc"))
                        : nullptr;
    if (!button) {
        ezPushDebugMeg("Proc == ShowSuperPag : No Fun9_mc " + std::to_string(iFrame) +
                       std::string(kTag));
        return;
    }
    button->gotoAndStop(rt::Value(iFrame));
}

void MobileLobbyUI::addMC(const std::shared_ptr<rt::DisplayObject>& mMC) {
    // Without a clip or without the second layer nothing happens, so callers need not check
    // either.
    if (mMC && g_mSecondLayer_mc) g_mSecondLayer_mc->addChild(mMC);
}

void MobileLobbyUI::EnterServiceUdidGoUI() {
    ChangeUIPosAnime("Service", g_sNowWorkName, false, true);
}

}  // namespace MobileLobby
