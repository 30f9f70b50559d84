// The shell's HTTP reply router and the lobby's reward overlays it owns: the daily check-in, the
// daily missions and their chests, the gift-list menu, the friend-gift popup and notices, the
// deposit notice and the lucky wheel's two requests and replies.
#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <stdexcept>

#include "MobileLobby/LobbyData/PlayerQuery.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "app/Main.h"
#include "app/MainFields.h"
#include "app/PatchList.h"
#include "app/RewardReplies.h"
#include "lobby_screens/DailyCheckin.h"
#include "lobby_screens/DayMissionUI.h"
#include "lobby_screens/GiftListMenu.h"
#include "lobby_screens/LuckyRoulette.h"
#include "lobby_screens/RewardClips.h"

namespace app {

namespace {

using MobileLobby::LobbyData::Protocol;
using namespace lobby_screens::reward_clips;

constexpr std::string_view kSignIn = "SignIn";
constexpr std::string_view kDailyMission = "DailyMission";
constexpr std::string_view kGetTheChest = "GetTheChest";
constexpr std::array<std::string_view, 3> kLobbyWorks = {"LobbyUI", "BackLobbyUI", "GameUI"};
// Player kinds that read the first pair of check-in texts.
constexpr std::array<std::string_view, 5> kCheckinLevels = {"paid_user", "pay_D", "loyal",
                                                             "experence", "unregister"};
constexpr int32_t kMissionWatchSeconds = 5;
constexpr int32_t kWheelWatchSeconds = 3;
constexpr int64_t kSpinFallbackMs = 3000;

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

template <size_t N>
bool IsIn(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string ProtoOf(const rt::Json& mObj) {
    if (!mObj.is_object()) return {};
    auto it = mObj.find("proto");
    return it != mObj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<rt::DisplayObject>& mObj) {
    return std::dynamic_pointer_cast<T>(mObj);
}

}  // namespace

void Main::bindRewardMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.method("MakePlayerQuery", &C::MakePlayerQuery)
        .method("dayMissionBtnFun", &C::dayMissionBtnFun)
        .method("send_DayMission", &C::send_DayMission)
        .method("giftListAddEventLister", &C::giftListAddEventLister)
        .method("list_mcBtnClick", &C::list_mcBtnClick)
        .method("showFriendGift", &C::showFriendGift)
        .method("sendFriendGift", &C::sendFriendGift)
        .method("get_GIFT_FRIEND", &C::get_GIFT_FRIEND)
        .method("Pkt_SVR2GCT_NTF_POPUP_MSG_PL", &C::Pkt_SVR2GCT_NTF_POPUP_MSG_PL)
        .method("Pkt_DBA2GCT_NTF_DEPOSIT_PL", &C::Pkt_DBA2GCT_NTF_DEPOSIT_PL)
        .method("LuckRouletteBtnFun", &C::LuckRouletteBtnFun)
        .method("send_GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL", &C::send_GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL)
        .method("send_GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL", &C::send_GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL)
        .method("Pkt_DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL", &C::Pkt_DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL)
        .method("Pkt_DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL", &C::Pkt_DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL)
        .field("g_GiftList_mc", &C::g_GiftList_mc)
        .field("g_LuckyRoulette", &C::g_LuckyRoulette)
        .field("g_click_spin", &C::g_click_spin)
        .field("g_SignInObj", &C::g_SignInObj);
}

void Main::BuildRewardUI() {
    if (g_bRewardUIBuilt) return;
    g_bRewardUIBuilt = true;
    if (!g_LuckyRoulette) g_LuckyRoulette = MakeShellClip("LuckyRoulette");
    if (g_LuckyRoulette) {
        g_LuckyRoulette->setVisible(false);
        // The wheel stands lowest in the real-time layer, under the popup and the panels.
        g_mRTMsgLayer_mc->addChildAt(g_LuckyRoulette, 0);
    }
    // The menu goes to the lobby controller's layer when the lobby first opens it.
    if (!g_GiftList_mc) g_GiftList_mc = MakeShellClip("giftList_mc");
    if (g_GiftList_mc) {
        g_GiftList_mc->setVisible(false);
        // Its buttons reach the shell before the lobby has put it on the display.
        if (auto menu = As<lobby_screens::GiftListMenu>(g_GiftList_mc))
            menu->ez_g_MainRoot_mc = shared_from_this();
        giftListAddEventLister();
    }
}

std::string Main::MakePlayerQuery() {
    return MakeWebURLEncode(
        MobileLobby::LobbyData::PlayerQueryInfo(*g_mPlayerParam, *g_mOrbParam),
        bc_g_mLocalSetting->sSessionKey);
}

int32_t Main::EffectLevel() const {
    return static_cast<int32_t>(
        PatchList::IntegerReading(rt::Json(bc_g_mLocalSetting->sSoundEff), 0));
}

// ---- routing one web reply ---------------------------------------------------------------------

void Main::bcRevHTTPRsp(const std::string& sInfo, const std::string& sMsg) {
    bcKillWatchProcess();
    const std::string& tag = sMsg;
    rt::Json obj;
    try {
        obj = bcDecodeJSONString(sInfo);
        if (!RouteRewardReply(tag, obj)) return;
    } catch (const std::exception& e) {
        RewardReplyFailed(tag, e.what());
        return;
    }
    HandToLobbyAndTable(tag, obj);
}

bool Main::RouteRewardReply(const std::string& sTag, const rt::Json& mObj) {
    if (sTag == kSignIn) {
        DailyCheckinFun(mObj);
    } else if (sTag == kGetTheChest) {
        GetTheChest(mObj);
    } else if (sTag == kDailyMission) {
        bcSetLoadingPage(1);
        dayMission(mObj);
    } else if (ProtoOf(mObj).empty()) {
        // Web replies without a name are the reward panels' or nobody's.
        if (mObj.is_object() && mObj.contains("daily_missions")) {
            bcSetLoadingPage(1);
            dayMission(mObj);
        } else {
            bcPushDebugMeg(Tagged("Proc == bcRevHTTPRsp : Drop " + sTag + " No proto"));
        }
        return false;
    }
    return true;
}

void Main::RewardReplyFailed(const std::string& sTag, const std::string& sWhy) {
    bcPushDebugMeg(Tagged("Proc == bcRevHTTPRsp : Fail " + sTag + " " + sWhy));
    if (sTag == kDailyMission || sTag == kGetTheChest) {
        bcSetLoadingPage(1);
    } else if (sTag == "GCT2WEB_REQ_PLAYERINFO") {
        if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("LeaveProfileUI"))
            bcPushDebugMeg(Tagged("Proc == bcRevHTTPRsp : No LeaveProfileUI"));
        bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("MainMsg16") + " " + sTag, 0);
    } else if (sTag == "GCT2WEB_REQ_INVITE_CODE") {
        bcSetLoadingPage(1);
        bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("MainMsg16") + " " + sTag, 0);
    }
}

void Main::HandToLobbyAndTable(const std::string& sTag, const rt::Json& mObj) {
    const std::string proto = ProtoOf(mObj);
    const std::string work = bc_g_mGCTParam->sNowWorkName;
    // A failing screen is the reply's failure, not the HTTP event's: it ends here with its box.
    try {
        if (Protocol::InList(Protocol::LOBBY_RSP_PACKET_LIST, proto)) {
            if (IsIn(kLobbyWorks, work) && g_mLobbyUI_mc) {
                g_mLobbyUI_mc->tryCallMethod("ezRevProtocol", {rt::Value(mObj)});
            } else {
                bcPushDebugMeg(Tagged("Proc == bcRevHTTPRsp : Drop " + proto + " Work = " + work));
            }
        }
        if (work != "GameUI") return;
        auto table = GetInterface("GameUI");
        if (table && !table->tryCallMethod("ezRevProtocol", {rt::Value(mObj)}))
            bcPushDebugMeg(Tagged("Proc == bcRevHTTPRsp : Table No ezRevProtocol " + sTag));
    } catch (const std::exception& e) {
        RewardReplyFailed(sTag, e.what());
    }
}

// ---- daily check-in ----------------------------------------------------------------------------

void Main::DailyCheckinFun(const rt::Json& mObj) {
    const RewardReplies::SignIn signIn = RewardReplies::ReadSignIn(mObj);
    g_SignInObj = mObj;
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("SignIn", {rt::Value(true)}))
        bcPushDebugMeg(Tagged("Proc == DailyCheckinFun : No SignIn"));
    const auto& player = *g_mPlayerParam;
    const bool bFirstTexts = IsIn(kCheckinLevels, player.sId_level) || player.sMemberLevel == "robot";
    auto panel = As<lobby_screens::DailyCheckin>(g_DailyCheckin_mc);
    if (!panel) {
        bcPushDebugMeg(Tagged("Proc == DailyCheckinFun : No DailyCheckin"));
        return;
    }
    panel->ShowSignIn(signIn,
                      GetShownLanguageText(bFirstTexts ? "DailyCheckinMsg0" : "DailyCheckinMsg2"),
                      GetShownLanguageText(bFirstTexts ? "DailyCheckinMsg1" : "DailyCheckinMsg3"));
}

// ---- daily missions ----------------------------------------------------------------------------

void Main::dayMissionBtnFun() {
    if (g_DayMissionUI && g_DayMissionUI->visible()) {
        g_DayMissionUI->setVisible(false);
        return;
    }
    bcSetLoadingPage(4);
    send_DayMission();
}

void Main::send_DayMission() {
    bcSendHTTPReq(g_mLobbyPathList->sDailyMission, MakePlayerQuery(), 0, std::string(kClassTag),
                  std::string(kDailyMission));
    bcStartWatchProcess("Normal", kMissionWatchSeconds, std::string(kClassTag));
}

void Main::dayMission(const rt::Json& mObj) {
    const RewardReplies::DayMission reply = RewardReplies::ReadDayMission(mObj);
    auto panel = As<lobby_screens::DayMissionUI>(g_DayMissionUI);
    if (!panel) {
        bcPushDebugMeg(Tagged("Proc == dayMission : No DayMissionUI"));
        return;
    }
    panel->dayMission(reply);
}

void Main::GetTheChest(const rt::Json& mObj) {
    const RewardReplies::Chest chest = RewardReplies::ReadChest(mObj);
    bcSetLoadingPage(1);
    if (chest.status == 200) {
        bcSetMegBoxStatus(true, "Normal", "ท่านได้รับ " + chest.prize, 0);
        send_DayMission();
    } else if (chest.status == 500) {
        bcSetMegBoxStatus(true, "Normal", "Get The Chest Error", 0);
    }
}

// ---- gift-list menu ----------------------------------------------------------------------------

void Main::giftListAddEventLister() {
    if (auto menu = As<lobby_screens::GiftListMenu>(g_GiftList_mc)) menu->giftListAddEventLister();
}

void Main::list_mcBtnClick() {
    auto menu = As<lobby_screens::GiftListMenu>(g_GiftList_mc);
    if (!menu) {
        bcPushDebugMeg(Tagged("Proc == list_mcBtnClick : No giftList_mc"));
        return;
    }
    if (!menu->parent() && g_mLobbyUI_mc &&
        !g_mLobbyUI_mc->tryCallMethod("addMC", {rt::Value(g_GiftList_mc)}))
        bcPushDebugMeg(Tagged("Proc == list_mcBtnClick : No addMC"));
    menu->list_mcBtnClick();
}

// ---- friend gifts ------------------------------------------------------------------------------

// The popup's one pair of buttons: mode 1 the offer's send and close, mode 2 the message's hide.
void Main::SetGiftPopupListen(int32_t iMode, bool bAdd) {
    auto popup = As<rt::DisplayObjectContainer>(g_FriendGift);
    if (!popup) return;
    auto send = popup->getChildByName("send_gift_mc");
    auto close = popup->getChildByName("close_btn");
    constexpr std::string_view click = rt::MouseEvent::CLICK;
    if (iMode == 1) {
        Arm(send, click, this, &Main::onGiftSendClick, bAdd);
        Arm(close, click, this, &Main::onGiftCloseClick, bAdd);
    } else {
        Arm(send, click, this, &Main::onGiftMsgClick, bAdd);
        Arm(close, click, this, &Main::onGiftMsgClick, bAdd);
    }
}

void Main::showFriendGift() {
    if (!g_mMainInfo->bFirstOpenApp) return;
    try {
        auto popup = As<rt::MovieClip>(g_FriendGift);
        if (!popup) throw std::runtime_error("No GiftMsg_mc");
        popup->gotoAndStop(rt::Value(1));
        if (auto send = ClipIn(popup.get(), "send_gift_mc")) send->gotoAndStop(rt::Value(2));
        popup->setVisible(true);
        SetGiftPopupListen(1, false);
        SetGiftPopupListen(1, true);
    } catch (const std::exception& e) {
        bcPushDebugMeg(Tagged("Proc == showFriendGift : " + std::string(e.what())));
    }
}

void Main::onGiftSendClick(rt::Event&) {
    SetGiftPopupListen(1, false);
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("EnterScoialandGift"))
        bcPushDebugMeg(Tagged("Proc == onGiftSendClick : No EnterScoialandGift"));
    if (g_FriendGift) g_FriendGift->setVisible(false);
}

void Main::onGiftCloseClick(rt::Event&) {
    SetGiftPopupListen(1, false);
    if (g_FriendGift) g_FriendGift->setVisible(false);
}

void Main::onGiftMsgClick(rt::Event&) {
    SetGiftPopupListen(2, false);
    if (g_FriendGift) g_FriendGift->setVisible(false);
}

void Main::Pkt_SVR2GCT_NTF_POPUP_MSG_PL(const rt::Json& mPktObj) {
    const std::string msg = ShellFields(*this, mPktObj).OptText("msg");
    if (msg.empty()) {
        bcPushDebugMeg(Tagged("Proc == Pkt_SVR2GCT_NTF_POPUP_MSG_PL : Empty msg"));
        return;
    }
    auto popup = As<rt::MovieClip>(g_FriendGift);
    // Each step on its own: a failing one is logged and the next still runs.
    auto step = [this](const char* sWhat, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            bcPushDebugMeg(Tagged("Proc == Pkt_SVR2GCT_NTF_POPUP_MSG_PL : " + std::string(sWhat) +
                                  " " + e.what()));
        }
    };
    step("frames", [&] {
        if (!popup) throw std::runtime_error("No GiftMsg_mc");
        popup->gotoAndStop(rt::Value(2));
        if (auto send = ClipIn(popup.get(), "send_gift_mc")) send->gotoAndStop(rt::Value(2));
    });
    step("buttons", [&] {
        SetGiftPopupListen(2, false);
        SetGiftPopupListen(2, true);
    });
    step("show", [&] {
        if (!popup) throw std::runtime_error("No GiftMsg_mc");
        popup->setVisible(true);
        SetTextIn(popup.get(), "msg_txt", msg);
    });
}

void Main::sendFriendGift() {
    bcDoSendPktProc({{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"},
                     {"payload", rt::Json{{"proto", "GCT2DBA_NTF_TH_BFF_CLICK_BOTTOM_PL"}}.dump()}},
                    kClassTag);
}

void Main::get_GIFT_FRIEND() {
    bcDoSendPktProc(
        {{"proto", "GCT2GWY_REQ_DBAINFO"},
         {"hst_id", g_mPlayerParam->iHstID},
         {"payload", rt::Json{{"proto", "GCT2DBA_NTF_BFF_FRIEND_GIFT_TIME_PL"}}.dump()}},
        kClassTag);
}

// ---- deposit notice ----------------------------------------------------------------------------

void Main::Pkt_DBA2GCT_NTF_DEPOSIT_PL(const rt::Json& mPktObj) {
    if (g_mOrbParam->bOrbapk) {
        bcSetMegBoxStatus(true, "SuperDiscount", GetShownLanguageText("StoreMsg22"), 1);
        return;
    }
    const int64_t type = ShellFields(*this, mPktObj).Int("deposit_type");
    auto lobby = g_mLobbyUI_mc;
    auto call = [this, &lobby](const std::string& sName, const rt::Value& v) {
        if (!lobby || !lobby->tryCallMethod(sName, {v}))
            bcPushDebugMeg(Tagged("Proc == Pkt_DBA2GCT_NTF_DEPOSIT_PL : No " + sName));
    };
    if (type == 4) {
        call("ShowSuperPag", rt::Value(2));
    } else if (type == 5) {
        call("ShowSuperPag", rt::Value(3));
        if (!g_mMainInfo->bFirstOpenApp) return;
        auto& player = *g_mPlayerParam;
        const rt::Value sub = lobby && lobby->hasMethod("GetNowWorkName")
                                  ? lobby->callMethod("GetNowWorkName")
                                  : rt::Value("");
        if (!player.sIsOpne179 && bc_g_mGCTParam->sNowWorkName != "GameUI" &&
            sub.toString() != "MobileStore")
            call("EnterMobileStore", rt::Value("newbie"));
        player.sIsOpne179 = true;
    } else if (type == 3) {
        call("EnterMobileStore", rt::Value("VIPSuperDiscount"));
    }
}

// ---- lucky wheel -------------------------------------------------------------------------------

void Main::SendGame2DBA(std::string_view sProto) {
    bcDoSendPktProc(
        {{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"}, {"payload", rt::Json{{"proto", sProto}}.dump()}},
        kClassTag);
}

void Main::LuckRouletteBtnFun() {
    if (g_LuckyRoulette && g_LuckyRoulette->visible()) {
        g_LuckyRoulette->setVisible(false);
        return;
    }
    send_GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL();
    bcSetLoadingPage(4);
    bcStartWatchProcess("Normal", kWheelWatchSeconds, std::string(kClassTag));
}

void Main::send_GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL() {
    SendGame2DBA("GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL");
}

void Main::send_GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL() {
    SendGame2DBA("GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL");
    g_click_spin = true;
    auto& loop = rt::EventLoop::current();
    if (g_iSpinFallback) loop.clearTimeout(g_iSpinFallback);
    g_iSpinFallback = loop.setTimeout(
        [this, alive = lifetime()] {
            if (alive.expired()) return;
            g_iSpinFallback = 0;
            if (!g_click_spin) return;
            if (auto wheel = As<lobby_screens::LuckyRoulette>(g_LuckyRoulette))
                wheel->addStartEvent(true);
        },
        kSpinFallbackMs, this);
}

void Main::Pkt_DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL(const rt::Json& mPktObj) {
    const RewardReplies::WheelInfo info = RewardReplies::ReadWheelInfo(mPktObj);
    bcSetLoadingPage(1);
    bcKillWatchLoadUI(false);
    bcKillWatchRevPacket(false);
    bcKillWatchProcess();
    auto wheel = As<lobby_screens::LuckyRoulette>(g_LuckyRoulette);
    if (!wheel) {
        bcPushDebugMeg(Tagged("Proc == Pkt_DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL : No LuckyRoulette"));
        return;
    }
    wheel->setVisible(true);
    wheel->setLuckWheel(info.last_spin_count, info.next_spin_seconds, info.spin_prize);
}

void Main::Pkt_DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL(const rt::Json& mPktObj) {
    g_click_spin = false;
    const RewardReplies::WheelSpin spin = RewardReplies::ReadWheelSpin(mPktObj);
    auto wheel = As<lobby_screens::LuckyRoulette>(g_LuckyRoulette);
    if (!wheel) {
        bcPushDebugMeg(Tagged("Proc == Pkt_DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL : No LuckyRoulette"));
        return;
    }
    if (!spin.congrats_msg.empty()) {
        wheel->startGame(spin.sWinType, spin.iWinAmount);
        wheel->setLuckWheel(spin.last_spin_count, spin.next_spin_seconds, {}, spin.congrats_msg);
        PlaySoundMedia(false, "Lobby", "txf039.mp3", 0, EffectLevel(), false);
    } else {
        bcSetMegBoxStatus(true, "Normal", spin.sReasonTh, 0);
    }
    wheel->addStartEvent(true);
}

}  // namespace app
