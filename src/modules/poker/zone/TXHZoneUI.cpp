// The controller's lifecycle: construction, the show and the hide, the disposal, the screen fit,
// the hooks the lobby calls, the packet dispatch, the back key and activation, and its helpers.
#include "modules/poker/zone/TXHZoneUI.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/Redact.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "runtime/anim/Owned.h"
#include "runtime/anim/Tween.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZoneUI", TXHZoneUI);

namespace {

using MobileLobby::LobbyData::GameParam;
using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SettingParam;

// The screens a hide releases and a tween stop covers, by child name.
constexpr std::string_view kZoneScreens[] = {"ZoneList_mc", "TableUI_mc", "RaceUI_mc",
                                             "GuildWarUI_mc"};

// Reads a volume setting as 0 to 100. Empty text, or a non-digit met before the cap, gives 0; "75"
// gives 75. Anything above 100 stops at once: "250" goes 2, 25, 250 and returns 100, which also
// keeps a long digit string from overflowing n.
int32_t LevelOf(const std::string& s) {
    int32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        if (n > 100) return 100;
    }
    return n;
}

// Pads one digit with a zero, so 7 becomes "07" and 12 stays "12". The date key in ezDoInit is
// built from two of these.
std::string TwoDigits(int32_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

TXHZoneUI::TXHZoneUI() {
    // Made outside a module (a test's own instance), the controller is its own owner key, so its
    // release never cancels someone else's work.
    if (!ezOwnerKey()) SetOwnerKey(this);
    stop();
    // ezRevProtocol takes no packets while this table is null, so it marks the controller as
    // built; DisposeUI resets it to end that.
    g_mTXHZoneProtocol = std::make_unique<TXHZoneProtocol>();
    auto debug = [this](const std::string& s) { ZoneDebugMsg(s); };
    g_mSEPlayer = std::make_unique<bc::SoundMedia>(0.2, debug);
    g_mBGMPlayer = std::make_unique<bc::SoundMedia>(0.2, debug);
    ZoneDebugMsg("Proc == TXHZoneUI : Init");
}

TXHZoneUI::~TXHZoneUI() {
    // The cancels below go through the current event loop, so with no loop left there is nothing
    // to cancel them on. Otherwise pending timers must go now, before they can fire on a destroyed
    // controller.
    if (!rt::EventLoop::hasCurrent()) return;
    CancelDelayTimer();
    CancelReEnter();
    CancelStartTableWait();
    CancelRaceTicketWait();
}

// ---- the show ----------------------------------------------------------------------------------

void TXHZoneUI::ezDoInit() {
    ZoneDebugMsg("Proc == ezDoInit : Start");
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    // Without the shared OrbParam record the show stops here, before any screen or stored choice
    // is touched.
    if (!orb) {
        ZoneDebugMsg("Proc == ezDoInit Error : No OrbParam");
        return;
    }
    SetJPAndDisplay(true);
    // The fit adds offsets to the current positions, so running it on every show would push the
    // screens further each time. The flag limits it to the first show that succeeds.
    if (!g_bIsScreenModify) UIScreenModify();
    g_bBackiOSZoneProc = false;
    SetTableUIStatus(false);
    SetJPRuleUIStatus(false);
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    // A missing record or language ends this block only; the show goes on below. The order
    // matters: without a language the two IDs are already zeroed, but the guild rank address is
    // not refreshed and the setting is not saved here.
    try {
        auto game = ezAs<GameParam>(ezGetGameParam());
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        if (!game || !gct || !setting) throw std::runtime_error("No Record");
        game->iGameID = 0;
        gct->iGamerSvrID = 0;
        if (!setting->mExtendParam.contains("bFirstPlayFinish"))
            setting->mExtendParam["bFirstPlayFinish"] = false;
        if (!HasLanguage()) throw std::runtime_error("No Language");
        g_sGuildRankUrl = ZoneText("ZoneMsg20");
        SaveSetting();
    } catch (const std::exception& e) {
        ZoneDebugMsg("Proc == ezDoInit Setting Error : " + std::string(e.what()));
    }
    // The zone record keeps the player's choice outside this object, so a later show can return to
    // the same area. Missing entries are written back with defaults, and entries of the wrong type
    // are read as false or "0".
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam())) {
        rt::Json& info = zone->mZoneInfo;
        if (!info.is_object()) info = rt::Json::object();
        if (!info.contains("bDoAutoJoinRace")) info["bDoAutoJoinRace"] = false;
        g_bDoAutoJoinRace = info["bDoAutoJoinRace"].is_boolean() && info["bDoAutoJoinRace"].get<bool>();
        if (!info.contains("sRaceTableID")) info["sRaceTableID"] = "0";
        g_sRaceTableID = info["sRaceTableID"].is_string() ? info["sRaceTableID"].get<std::string>()
                                                          : std::string("0");
        // A missing or non-integer entry reads as -1, the value used here for nothing chosen.
        auto intOf = [&info](const char* key) {
            const auto it = info.find(key);
            return it != info.end() && it->is_number_integer() ? it->get<int32_t>() : -1;
        };
        // The three choices are restored together, and only when the area is an integer; otherwise
        // the members keep what they held. For example, area 2 and zone index 5 with no
        // iEnterZoneID give 2, 5 and -1, and g_iNowZoneIndex becomes 5.
        if (info.contains("iClientAreaIndex") && info["iClientAreaIndex"].is_number_integer()) {
            g_iClientAreaIndex = intOf("iClientAreaIndex");
            g_iSelectZoneIndex = intOf("iSelectZoneIndex");
            g_iEnterZoneID = intOf("iEnterZoneID");
            g_iNowZoneIndex = g_iSelectZoneIndex;
        }
    }
    // No area chosen: clear the members and the record alike, so no half-valid choice such as a
    // zone index without an area survives, then start from the zone list with the other screens
    // hidden.
    if (g_iClientAreaIndex == -1) {
        g_iSelectZoneIndex = -1;
        g_iEnterZoneID = -1;
        g_iNowZoneIndex = -1;
        WriteZoneInfo("iClientAreaIndex", -1);
        WriteZoneInfo("iSelectZoneIndex", -1);
        WriteZoneInfo("iEnterZoneID", -1);
        if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
            zone->sZoneTypeName = "txhpoker";
        SetTableUIStatus(false);
        SetRaceUIStatus(false);
        SetGuildWarUIStatus(false);
        SetWaitTableUIStatus(false);
        SetUIVisibleStatus("ZoneList", true);
        ezSetLoadingPage(4);
    } else {
        // An area is already chosen, so the player is coming back to it. The previous screen is
        // brought up here unless an automatic race join is pending.
        g_bBackiOSZoneProc = true;
        ezSetLoadingPage(2, HasLanguage() ? ZoneText("ZoneMsg22") : std::string());
        if (!g_bDoAutoJoinRace) ShowPrevZoneUI();
    }
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // The beginner hint is for levels up to 2 and is shown once per setting: the presence of the
    // key is what counts, and it is written even when the layer is missing.
    if (player && setting && player->iPlayerLevelID <= 2 &&
        !setting->mExtendParam.contains("bNewHandFirst")) {
        if (auto layer = ViewAt("NewbieLayer_mc")) {
            // A hint drawn over the zone list: the zone list's touches go through it, and its
            // first report hides it.
            if (auto hint = std::dynamic_pointer_cast<rt::InteractiveObject>(layer)) hint->setMouseEnabled(false);
            if (auto hint = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer)) hint->setMouseChildren(false);
            layer->setVisible(true);
        }
        setting->mExtendParam["bNewHandFirst"] = true;
    }
    const rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    // Month and day only: month 3 and day 7 give "03:07". The text is compared just for equality
    // with the last date seen, so it needs neither a year nor an ordering.
    g_sTodayDate = TwoDigits(t.month) + ":" + TwoDigits(t.day);
    if (setting) {
        auto& ext = setting->mExtendParam;
        // The event notice opens on the first show of each new date. The type test comes before
        // the read because this part runs outside the try block above, and a stored value that is
        // not text simply counts as a new day.
        if (!ext.contains("sDateSeen") || !ext["sDateSeen"].is_string() ||
            ext["sDateSeen"].get<std::string>() != g_sTodayDate) {
            ext["sDateSeen"] = g_sTodayDate;
            SetEventNoticeUIStatus(true);
            SaveSetting();
        }
    }
}

// ---- the hide and the disposal -----------------------------------------------------------------

void TXHZoneUI::ezDoRelease() {
    ZoneDebugMsg("Proc == ezDoRelease");
    ezSetLobbyMaskStatus(false);
    // Timers and waits go before the screens, so nothing delayed can bring a screen back after the
    // hide. The chosen area and zone are left as they are, for the next show to use.
    CancelDelayTimer();
    CancelReEnter();
    CancelStartTableWait();
    CancelRaceTicketWait();
    // A tween still running would go on changing a screen after it is hidden, so each is stopped
    // before the status calls below.
    for (std::string_view name : kZoneScreens)
        if (auto clip = ViewAt(name)) rt::Tween::killTweensOf(clip.get());
    // The trail belongs to one visit; the next show starts with an empty one.
    g_mErrorLogList.clear();
    SetZoneListStatus(false);
    SetTableUIStatus(false);
    SetRaceUIStatus(false);
    SetGuildWarUIStatus(false);
    SetWaitTableUIStatus(false);
    SetRaceNoticeUIStatus(false);
    ezPrintListenList(ezUITag());
}

// Final teardown, where sName serves the log only. The hide comes first because it still needs the
// screens; the sound players, the screens and the packet names follow, and the base disposal comes
// after them.
void TXHZoneUI::DisposeUI(std::string_view sName) {
    ZoneDebugMsg("Proc == DisposeUI : " + std::string(sName));
    ezDoRelease();
    if (g_mSEPlayer) g_mSEPlayer->DisposeUI();
    if (g_mBGMPlayer) g_mBGMPlayer->DisposeUI();
    g_mSEPlayer.reset();
    g_mBGMPlayer.reset();
    // The ViewAt test skips screens that do not exist, which CallView would otherwise log as
    // errors.
    for (std::string_view name :
         {"ZoneList_mc", "TableUI_mc", "RaceUI_mc", "GuildWarUI_mc", "WaitTableUI_mc"})
        if (ViewAt(name)) CallView(name, "DisposeUI", {rt::Value(ezUITag())});
    if (g_mRaceNoticeUI_mc) {
        g_mRaceNoticeUI_mc->tryCallMethod("DisposeUI", {rt::Value(ezUITag())});
        g_mRaceNoticeUI_mc.reset();
    }
    // From here on ezRevProtocol drops whatever still arrives, so no packet handler runs on the
    // disposed screens.
    g_mTXHZoneProtocol.reset();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
    // The key is this object's own address, which need not be the owner key: the constructor sets
    // the two equal only when no owner was given.
    rt::killOwned(static_cast<const rt::Object*>(this));
}

// ---- the screen fit ----------------------------------------------------------------------------

void TXHZoneUI::UIScreenModify() {
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // Returning before the flag is set lets the next show try the fit again.
    if (!gct) return;
    const double dx = gct->iMobileModifyPosX;
    const double dy = gct->iMobileModifyPosY;
    auto move = [this](std::string_view name, double x, double y) {
        if (auto clip = ViewAt(name)) {
            clip->setX(clip->x() + x);
            clip->setY(clip->y() + y);
        }
    };
    // An offset of -1 means none. A wide screen with a horizontal offset takes this branch; all
    // others, including a wide screen whose dx is -1, can only be moved vertically below.
    if (gct->bIsWidthScreen && dx != -1) {
        move("RaceNoticeLayer_mc", dx, 0);
        if (auto list = ViewAt("ZoneList_mc")) {
            // The width is read before scaling, since both factors must come from the unscaled
            // size. With w 1000 and dx 50 the scale is (1000 + 30) / 1000 = 1.03, and the list
            // also rises by 0.6 * 50 / 6 = 5. A zero width skips the scaling to avoid dividing by
            // it.
            const double w = list->width();
            list->setX(list->x() + dx);
            if (w > 0) {
                const double scale = (w + 0.6 * dx) / w;
                list->setScaleX(list->scaleX() * scale);
                list->setScaleY(list->scaleY() * scale);
            }
            list->setY(list->y() - 0.6 * dx / 6);
        }
        // For these screens the content and background children are shifted, while the position of
        // the screen clip itself stays unchanged.
        for (std::string_view screen : {"TableUI_mc", "RaceUI_mc", "GuildWarUI_mc", "WaitTableUI_mc"}) {
            move(std::string(screen) + ".UI_mc", dx, 0);
            move(std::string(screen) + ".BG_mc", dx, 0);
        }
        move("NewbieLayer_mc", 1.3 * dx, 0);
        move("EventNotice_mc", dx, 0);
        move("RaceBuyTips_mc", dx, 0);
    } else if (dy != -1) {
        for (std::string_view name : {"ZoneList_mc", "RaceNoticeLayer_mc", "GuildWarUI_mc.UI_mc",
                                      "WaitTableUI_mc.UI_mc", "NewbieLayer_mc", "EventNotice_mc",
                                      "RaceBuyTips_mc"})
            move(name, 0, dy);
    }
    // Every screen gets the raw offsets, even when they are -1 or nothing was moved above.
    // TableUI_mc and RaceUI_mc are not moved in the vertical branch, so this call is the only way
    // they learn of dy.
    for (std::string_view screen : {"TableUI_mc", "RaceUI_mc", "GuildWarUI_mc", "WaitTableUI_mc"})
        CallView(screen, "UIInit", {rt::Value(dx), rt::Value(dy)});
    g_bIsScreenModify = true;
}

// ---- the lobby's hooks -------------------------------------------------------------------------

void TXHZoneUI::ezDoGetZoneList(bool bOnlyUpdate) {
    // The flag is stored before the request goes out, so it already describes this request when
    // the reply comes.
    g_bDoUpdateZoneList = bOnlyUpdate;
    Pkt_GCT2GWY_REQ_ZONE_LIST();
}

int32_t TXHZoneUI::ezGetClientAreaIndex() {
    return g_iClientAreaIndex;
}

// Forgets the zone in the members and in the zone record; both must change, or the next ezDoInit
// would restore the old choice from the record. With bClearArea false the area stays, so the
// player remains in the same kind of zone with none selected.
void TXHZoneUI::ezResetSelectZone(bool bClearArea) {
    ZoneDebugMsg("Proc == ezResetSelectZone : " + std::string(bClearArea ? "true" : "false"));
    if (bClearArea) g_iClientAreaIndex = -1;
    g_iEnterZoneID = -1;
    g_iNowZoneIndex = -1;
    g_iSelectZoneIndex = -1;
    WriteZoneInfo("iClientAreaIndex", g_iClientAreaIndex);
    WriteZoneInfo("iSelectZoneIndex", g_iSelectZoneIndex);
    WriteZoneInfo("iEnterZoneID", g_iEnterZoneID);
}

void TXHZoneUI::ezZoneErrorBackToLobby(int32_t iZoneID) {
    ZoneDebugMsg("Proc == ezZoneErrorBackToLobby : " + std::to_string(iZoneID));
    // Only an error about the zone now entered counts; one for another zone is ignored. The -1
    // test is needed because g_iEnterZoneID is also -1 when no zone is entered, and the two would
    // match.
    if (iZoneID == -1 || !ezGetMainLoop() || iZoneID != g_iEnterZoneID) return;
    ezSetMegBoxStatus(true, "Normal", ZoneText("ZoneMsg5"), 0);
    ezSetLoadingPage(4);
    // The marker records g_iEnterZoneID, so it must be added before the next call resets that to
    // -1. For zone 12 it reads "Bug3(12)==>".
    AddErrorLog(3);
    ShowZoneListAfterError();
}

// Puts the controller back to its starting choice: list shown, every other zone screen hidden,
// area and zone cleared in members and record, then the lobby mask and loading page set so that
// the list can be used.
void TXHZoneUI::ShowZoneListAfterError() {
    SetZoneListStatus(true);
    SetTableUIStatus(false);
    SetRaceUIStatus(false);
    SetGuildWarUIStatus(false);
    SetWaitTableUIStatus(false);
    ezResetSelectZone(true);
    ezSetLobbyMaskStatus(false);
    ezSetLoadingPage(1);
}

void TXHZoneUI::ReArmZoneList() {
    // With another screen in front the list needs no touches, and clearing the slot would lose the
    // area that screen belongs to.
    if (g_sNowWorkName != "ZoneList") return;
    // The zone button released the list's touches for the entry; the chosen slot goes with it,
    // so the same button enters again.
    SetChosenSlot(-1);
    CallView("ZoneList_mc", "UIInit", {Reporter("ZoneListUIBtnProc")});
}

// Makes the visible screen agree with the chosen slot: 0 and 1 share the table screen, 2 is the
// race screen, 3 the guild war screen, and any other value, -1 included, means the list.
void TXHZoneUI::ShowAZoneScreen() {
    const int32_t slot = g_iClientAreaIndex;
    const std::string work = slot == 0 || slot == 1 ? "TableUI"
                             : slot == 2            ? "RaceUI"
                             : slot == 3            ? "GuildWarUI"
                                                    : "ZoneList";
    // The name alone is not enough: the screen may be the current one and still be hidden, in
    // which case it is shown again below.
    if (g_sNowWorkName == work) {
        if (auto clip = ViewAt(work + "_mc"); clip && clip->visible()) return;
    }
    ZoneDebugMsg("Proc == ShowAZoneScreen : " + g_sNowWorkName + " Not " + work);
    // Going to the list also clears the choice, while the other screens are reopened from the
    // choice that is already stored.
    if (work == "ZoneList") {
        ShowZoneListAfterError();
    } else {
        ShowPrevZoneUI();
    }
}

void TXHZoneUI::ezNotifyZoneAction(const rt::Json& mObj) {
    ZoneDebugMsg("Proc == ezNotifyZoneAction : " + bc::RedactSecrets(mObj.dump()));
}

void TXHZoneUI::ezMatchTableAgainProc() {
    // The repeated match after a table starts from the zone-entry reply instead.
    ZoneDebugMsg("Proc == ezMatchTableAgainProc");
}

void TXHZoneUI::ezUpdateRaceInfo(std::string_view sInfo) {
    // Only index 3 passes the text on; at any other index it is dropped, not kept for later.
    if (g_iNowZoneIndex == 3) CallView("GuildWarUI_mc", "SetSticky", {rt::Value(sInfo)});
}

// Takes only packets of type "pkguild". The amount is handed over even while the guild war screen
// is hidden, with a second argument telling whether it is visible now. Errors end in the log and
// do not reach the caller.
void TXHZoneUI::ezUpdateJackpot(const rt::Json& mPktObj) {
    try {
        if (!mPktObj.is_object() || mPktObj.value("type", "") != "pkguild") return;
        OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
        const int64_t money = r.Int("jp_money");
        auto screen = ViewAt("GuildWarUI_mc");
        CallView("GuildWarUI_mc", "SetWinnerBonus",
                 {rt::Value(money), rt::Value(screen && screen->visible())});
    } catch (const std::exception& e) {
        ZoneDebugMsg("Proc == ezUpdateJackpot Error : " + std::string(e.what()));
    }
}

// ---- packets in --------------------------------------------------------------------------------

void TXHZoneUI::ezRevProtocol(const rt::Json& mPktObj) {
    // Covers both ends of the controller's life: no shell to talk to yet, or the packet names
    // already released by DisposeUI.
    if (!ezGetMainLoop() || !g_mTXHZoneProtocol) {
        ZoneDebugMsg("Proc == ezRevProtocol : Zone Not Build");
        return;
    }
    // A packet without a text "proto" gets an empty name. That equals none of the table's names,
    // so it falls through to the last branch and is only logged.
    const std::string proto =
        mPktObj.is_object() && mPktObj.contains("proto") && mPktObj["proto"].is_string()
            ? mPktObj["proto"].get<std::string>()
            : std::string();
    const TXHZoneProtocol& P = *g_mTXHZoneProtocol;
    // Handlers whose errors the test environments show with the packet and the trail.
    auto guarded = [&](void (TXHZoneUI::*handler)(const rt::Json&)) {
        try {
            (this->*handler)(mPktObj);
        } catch (const std::exception& e) {
            ZoneDebugMsg("Proc == ezRevProtocol Error : " + proto + " " + e.what());
            TestEnvBox("Error (" + mPktObj.dump() + ")" + ErrorTrail());
        }
    };
    // Same catch as guarded but without the box. In both, a handler that throws has its remaining
    // steps skipped, while the packets after it are still dispatched.
    auto logged = [&](void (TXHZoneUI::*handler)(const rt::Json&)) {
        try {
            (this->*handler)(mPktObj);
        } catch (const std::exception& e) {
            ZoneDebugMsg("Proc == ezRevProtocol Error : " + proto + " " + e.what());
        }
    };
    // These two are known but need no handling; naming them here keeps them from being logged as
    // ignored.
    if (proto == P.ZON2GCT_NTF_JP_TIP_PL || proto == P.TXH2GCT_RSP_TABLE_LIST_INFO_PL) {
        ZoneDebugMsg("Proc == ezRevProtocol : " + proto);
    } else if (proto == P.GWY2GCT_NTF_START_TABLE) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_NTF_START_TABLE);
    } else if (proto == P.GWY2GCT_RSP_MOBILE_RANK_LIST_TXH) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH);
    } else if (proto == P.ZON2GCT_RSP_TABLE_LIST_PL) {
        guarded(&TXHZoneUI::Pkt_ZON2GCT_RSP_TABLE_LIST_PL);
    } else if (proto == P.ZON2GCT_RSP_JOIN_TABLE_PL) {
        logged(&TXHZoneUI::Pkt_ZON2GCT_RSP_JOIN_TABLE_PL);
    } else if (proto == P.GWY2GCT_RSP_MATCH_TABLE) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_RSP_MATCH_TABLE);
    } else if (proto == P.GWY2GCT_RSP_ZONE_LIST) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_RSP_ZONE_LIST);
    } else if (proto == P.GWY2GCT_RSP_ENTER_ZONE) {
        guarded(&TXHZoneUI::Pkt_GWY2GCT_RSP_ENTER_ZONE);
    // ---- tournaments, guild-war waiting and side data ----
    } else if (proto == P.ZON2GCT_RSP_TXH_RACE_REGISTER_PL) {
        logged(&TXHZoneUI::Pkt_ZON2GCT_RSP_TXH_RACE_REGISTER_PL);
    } else if (proto == P.ZON2GCT_RSP_TXH_RACE_QUIT_PL) {
        logged(&TXHZoneUI::Pkt_ZON2GCT_RSP_TXH_RACE_QUIT_PL);
    } else if (proto == P.ZON2GCT_RSP_SERVERTIME_PL) {
        logged(&TXHZoneUI::Pkt_ZON2GCT_RSP_SERVERTIME_PL);
    } else if (proto == P.GWY2GCT_RSP_RACE_RANK) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_RSP_RACE_RANK);
    } else if (proto == P.ZON2GCT_NTF_PREPARE_TO_START_RACE) {
        logged(&TXHZoneUI::Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE);
    } else if (proto == P.GWY2GCT_RSP_LEAVE_WAITTABLE) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_RSP_LEAVE_WAITTABLE);
    } else if (proto == P.GWY2GCT_NTF_ZONE_WAR_STATUS) {
        logged(&TXHZoneUI::Pkt_GWY2GCT_NTF_ZONE_WAR_STATUS);
    } else if (proto == P.ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL) {
        logged(&TXHZoneUI::Pkt_ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL);
    } else if (proto == P.TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY) {
        logged(&TXHZoneUI::Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY);
    } else if (proto == P.TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY) {
        logged(&TXHZoneUI::Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY);
    } else if (proto == P.TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY) {
        logged(&TXHZoneUI::Pkt_TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY);
    } else {
        ZoneDebugMsg("Proc == ezRevProtocol : Ignore " + proto);
    }
}

// ---- back key and activation -------------------------------------------------------------------

void TXHZoneUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    // Backspace stands in for the back key only when the platform is "pc"; elsewhere it does
    // nothing here.
    bool back = iKeyCode == kBackKey;
    if (!back && iKeyCode == kBackspace && ezGetMainLoop()) {
        auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
        back = lobby && lobby->sPlatform == "pc";
    }
    if (!back) return;
    ZoneDebugMsg("Proc == ezRevMobileKeyEvent : " + g_sNowWorkName);
    if (g_sNowWorkName == "ZoneList") {
        if (ezGetMainLoop()) CallShell("AskAPPExitNativeDialog");
    } else if (g_sNowWorkName == "TableUI" || g_sNowWorkName == "RaceUI" ||
               g_sNowWorkName == "GuildWarUI") {
        // The server is told only when a zone was really entered; stepping back from a screen
        // before that just slides to the list. The marker is added first, while the ID still names
        // the zone being left.
        if (g_iEnterZoneID != -1) {
            AddErrorLog(4);
            Pkt_GCT2GWY_NTF_LEAVE_ZONE(true);
        }
        ChangeUIPosAnime("ZoneList", g_sNowWorkName, true);
    } else if (g_sNowWorkName == "WaitTableUI") {
        // The wait screen is not closed here; the request is sent, and the change of screen is
        // left to what follows from it.
        Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE();
    }
}

// Muting needs no setting and always asks for 0. Unmuting without a setting leaves the volumes
// alone rather than guess a level. The players are tested because DisposeUI releases them.
void TXHZoneUI::SoundVolumes(bool bMute) {
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    if (!bMute && !setting) return;
    const int32_t effects = bMute ? 0 : LevelOf(setting->sSoundEff);
    const int32_t music = bMute ? 0 : LevelOf(setting->sBGMusic);
    if (g_mSEPlayer) g_mSEPlayer->SetVolume(effects);
    if (g_mBGMPlayer) g_mBGMPlayer->SetVolume(music);
}

void TXHZoneUI::ezStageActivate() {
    SoundVolumes(false);
}

void TXHZoneUI::ezStageDeactivate() {
    SoundVolumes(true);
    // A player who puts the app away while waiting for a table gives up the wait, so that a table
    // does not start without them. Debug mode keeps the wait; a missing OrbParam counts as not
    // debugging.
    if (g_sNowWorkName != "WaitTableUI") return;
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!orb || !orb->bDebugMode) Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE();
}

// ---- helpers -----------------------------------------------------------------------------------

void TXHZoneUI::ZoneDebugMsg(const std::string& sMeg) {
    ezPushDebugMeg(sMeg + g_sUIName);
}

// A missing key or a value that is not text gives an empty string, so callers can use the result
// without a test.
std::string TXHZoneUI::ZoneText(std::string_view sKey) {
    const rt::Value v = OrbAPI::RecordField(ezGetLanguageObj(), sKey);
    return v.isString() ? v.toString() : std::string();
}

// An empty JSON record counts as no language, just like null, since no text could be read from it.
bool TXHZoneUI::HasLanguage() {
    const rt::Value v = ezGetLanguageObj();
    return !v.isNull() && !(v.isJson() && v.toJson().empty());
}

// Makes the callback handed to the screens. A screen may hold it longer than the controller lives,
// so lifetime() is checked before this is touched. The owner key is taken now and put back in
// force for each call, so work the handler starts belongs to the right owner. The handler is found
// by name and must therefore be listed in bindMembers; a wrong name shows up only in the log.
rt::Value TXHZoneUI::Reporter(std::string sHandler) {
    std::weak_ptr<const void> alive = lifetime();
    const void* owner = ezOwnerKey();
    return rt::Value(rt::Callback([this, alive, owner, sHandler](const rt::Args& a) -> rt::Value {
        if (alive.expired()) return {};
        rt::OwnerScope scope(owner);
        if (!tryCallMethod(sHandler, a)) ZoneDebugMsg("Proc == " + sHandler + " : No Handler");
        return {};
    }));
}

void TXHZoneUI::PlayBtnSound() {
    CallShell("PlayLobbySE", {rt::Value("BtnSE")});
}

// Each marker keeps the zone ID of its moment. ErrorTrail joins them oldest first, so leaving zone
// 12 by the back key and then failing reads "Bug4(12)==>Bug3(12)==>".
void TXHZoneUI::AddErrorLog(int32_t iMarker) {
    g_mErrorLogList.push_back("Bug" + std::to_string(iMarker) + "(" +
                              std::to_string(g_iEnterZoneID) + ")==>");
}

std::string TXHZoneUI::ErrorTrail() const {
    std::string out;
    for (const auto& s : g_mErrorLogList) out += s;
    return out;
}

bool TXHZoneUI::IsTestEnv() {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    return orb && (orb->sActiveEnv == "RR" || orb->sActiveEnv == "RC");
}

void TXHZoneUI::TestEnvBox(const std::string& sMeg) {
    if (!IsTestEnv()) return;
    // The text can carry a whole packet, so it is redacted before it reaches the screen.
    ezSetMegBoxStatus(true, "Normal", bc::RedactSecrets(sMeg), 0);
}

// Reports a packet that was about to go out with a zone ID of -1. The log line is written
// everywhere, the box with the trail only in the test environments.
void TXHZoneUI::NoZoneBox(std::string_view sPacket) {
    ZoneDebugMsg("Proc == " + std::string(sPacket) + " : No Zone ID");
    TestEnvBox("發生Zone ID為-1狀況 (" + std::string(sPacket) + ")" + ErrorTrail());
}

// The member and the record change together, so that a later ezDoInit restores the same slot.
void TXHZoneUI::SetChosenSlot(int32_t iSlot) {
    g_iClientAreaIndex = iSlot;
    WriteZoneInfo("iClientAreaIndex", iSlot);
}

void TXHZoneUI::WriteZoneInfo(std::string_view sKey, const rt::Json& mValue) {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    // Without a zone record the write is silently dropped and only the members hold the choice. A
    // record that is not an object is replaced by an empty one first, because a key cannot be set
    // on anything else.
    if (!zone) return;
    if (!zone->mZoneInfo.is_object()) zone->mZoneInfo = rt::Json::object();
    zone->mZoneInfo[std::string(sKey)] = mValue;
}

// Returns a copy, with null both for a missing record and for a missing key, so changing the
// result does not change the record; WriteZoneInfo does that.
rt::Json TXHZoneUI::ZoneInfo(std::string_view sKey) {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!zone || !zone->mZoneInfo.is_object()) return nullptr;
    const auto it = zone->mZoneInfo.find(std::string(sKey));
    return it == zone->mZoneInfo.end() ? rt::Json(nullptr) : *it;
}

void TXHZoneUI::SaveSetting() {
    CallShell("SaveLocalSetting");
}

// The lobby is looked up by name on each call and no reference is kept. A missing lobby and an
// unknown method end in the same log line, so callers get no sign of failure.
void TXHZoneUI::CallLobby(std::string_view sMethod, const rt::Args& args) {
    auto lobby = ezGetInterface("LobbyUI");
    if (!lobby || !lobby->tryCallMethod(sMethod, args))
        ZoneDebugMsg("Proc == CallLobby Error : " + std::string(sMethod));
}

void TXHZoneUI::CallShell(std::string_view sMethod, const rt::Args& args) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->tryCallMethod(sMethod, args))
        ZoneDebugMsg("Proc == CallShell Error : " + std::string(sMethod));
}

std::string TXHZoneUI::GateWayLang() {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    return orb ? orb->sGateWayLang : std::string("th");
}

int64_t TXHZoneUI::PlayCoin() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    return player ? player->iPlayCoin : 0;
}

// Walks a dotted path of child names. For "TableUI_mc.UI_mc" the first dot is at 10, so the first
// pass finds TableUI_mc and the second starts at 11 and finds UI_mc. The result is null when a
// name is not found or when a clip in the middle cannot hold children.
std::shared_ptr<rt::DisplayObject> TXHZoneUI::ViewAt(std::string_view sPath) const {
    std::shared_ptr<rt::DisplayObject> at;
    const rt::DisplayObjectContainer* from = this;
    size_t start = 0;
    while (from) {
        const size_t dot = sPath.find('.', start);
        at = from->getChildByName(
            sPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!at || dot == std::string_view::npos) return at;
        from = dynamic_cast<const rt::DisplayObjectContainer*>(at.get());
        start = dot + 1;
    }
    return nullptr;
}

// Calls a screen's operation by name and returns true only if it ran to its end. A missing screen,
// an unknown operation and a thrown exception all become a log line and false, so one broken
// screen does not stop the caller's remaining steps.
bool TXHZoneUI::CallView(std::string_view sPath, std::string_view sOperation, const rt::Args& args) {
    auto view = ViewAt(sPath);
    if (!view) {
        ZoneDebugMsg("Proc == CallView Error : No Screen " + std::string(sPath) + "." +
                     std::string(sOperation));
        return false;
    }
    try {
        if (view->tryCallMethod(sOperation, args)) return true;
        ZoneDebugMsg("Proc == CallView Error : No Operation " + std::string(sPath) + "." +
                     std::string(sOperation));
    } catch (const std::exception& e) {
        ZoneDebugMsg("Proc == CallView Error : " + std::string(sPath) + "." +
                     std::string(sOperation) + " " + e.what());
    }
    return false;
}

std::shared_ptr<TXHZTableList> TXHZoneUI::TableListData() const {
    auto screen = ViewAt("TableUI_mc");
    // The property is tested before it is read, and the cast gives null for an object of another
    // type, so callers have just the one null case to handle.
    if (!screen || !screen->hasProperty("g_mTableListData")) return nullptr;
    return std::dynamic_pointer_cast<TXHZTableList>(
        screen->getProperty("g_mTableListData").toObject());
}

void TXHZoneUI::CancelDelayTimer() {
    // Zero means no timer. Clearing the ID after the cancel makes a second call harmless, which
    // matters because the hide, the disposal and the destructor may all come through here; the
    // next two methods follow the same pattern.
    if (g_iAutoRaceDelayTimerID) rt::EventLoop::current().clearTimeout(g_iAutoRaceDelayTimerID);
    g_iAutoRaceDelayTimerID = 0;
}

void TXHZoneUI::CancelReEnter() {
    if (g_iReEnterZoneTimerID) rt::EventLoop::current().clearTimeout(g_iReEnterZoneTimerID);
    g_iReEnterZoneTimerID = 0;
}

void TXHZoneUI::CancelStartTableWait() {
    if (g_iStartTableWaitTimerID) rt::EventLoop::current().clearTimeout(g_iStartTableWaitTimerID);
    g_iStartTableWaitTimerID = 0;
}

// ---- calls by name -----------------------------------------------------------------------------

void TXHZoneUI::bindMembers(rt::ClassBinder<TXHZoneUI>& b) {
    using C = TXHZoneUI;
    // These texts are what Reporter and the other by-name calls look up, so renaming a method
    // means keeping its text or changing every caller. Member pointers carry no default arguments,
    // hence the values in braces. PanelBtnProc is listed under three names because those panels
    // share one handler.
    b.method("UIScreenModify", &C::UIScreenModify)
        .method("SetUIVisibleStatus", &C::SetUIVisibleStatus)
        .method("ChangeUIPosAnime", &C::ChangeUIPosAnime)
        .method("ShowPrevZoneUI", &C::ShowPrevZoneUI)
        .method("ShowNowZoneUI", &C::ShowNowZoneUI)
        .method("SetZoneListStatus", &C::SetZoneListStatus)
        .method("SetTableUIStatus", &C::SetTableUIStatus)
        .method("SetRaceUIStatus", &C::SetRaceUIStatus)
        .method("SetGuildWarUIStatus", &C::SetGuildWarUIStatus)
        .method("SetWaitTableUIStatus", &C::SetWaitTableUIStatus)
        .method("SetJPRuleUIStatus", &C::SetJPRuleUIStatus, {0, rt::Json()})
        .method("SetEventNoticeUIStatus", &C::SetEventNoticeUIStatus)
        .method("OpenRealTimeRank", &C::OpenRealTimeRank)
        .method("ShowPlayNowBlind", &C::ShowPlayNowBlind)
        .method("SetJPAndDisplay", &C::SetJPAndDisplay, {true})
        .method("PlayNowEvent", &C::PlayNowEvent)
        .method("ZoneListUIBtnProc", &C::ZoneListUIBtnProc, {rt::Json()})
        .method("TableUIBtnProc", &C::TableUIBtnProc, {rt::Json()})
        .method("RaceUIBtnProc", &C::RaceUIBtnProc, {rt::Json()})
        .method("GuildWarUIBtnProc", &C::GuildWarUIBtnProc, {rt::Json()})
        .method("WaitTableUIBtnProc", &C::WaitTableUIBtnProc, {rt::Json()})
        .method("RaiderUIBtnProc", &C::PanelBtnProc, {rt::Json()})
        .method("JPRuleUIBtnProc", &C::PanelBtnProc, {rt::Json()})
        .method("EventNoticeUIBtnProc", &C::PanelBtnProc, {rt::Json()})
        .method("RaceBuyTipsUIBtnProc", &C::RaceBuyTipsUIBtnProc, {rt::Json()})
        .method("RaceNoticeUIBtnProc", &C::RaceNoticeUIBtnProc, {rt::Json()})
        .method("DoAutoJoinRaceProc", &C::DoAutoJoinRaceProc)
        .method("SetRaiderUIStatus", &C::SetRaiderUIStatus, {rt::Json()})
        .method("SetRaceBuyTipsUIStatus", &C::SetRaceBuyTipsUIStatus, {rt::Json(), 0})
        .method("SendZonePayloadPkt", &C::SendZonePayloadPkt)
        .method("Pkt_GCT2GWY_ACTION_XYZ", &C::Pkt_GCT2GWY_ACTION_XYZ)
        .method("Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE", &C::Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE)
        .method("DoEnterZone", &C::DoEnterZone)
        .method("Pkt_GCT2GWY_NTF_LEAVE_ZONE", &C::Pkt_GCT2GWY_NTF_LEAVE_ZONE, {true})
        .method("Pkt_GCT2GWY_REQ_TABLE_LIST", &C::Pkt_GCT2GWY_REQ_TABLE_LIST)
        .method("Pkt_GCT2GWY_REQ_JOIN_TABLE", &C::Pkt_GCT2GWY_REQ_JOIN_TABLE)
        .method("Pkt_GCT2GWY_REQ_MATCH_TABLE", &C::Pkt_GCT2GWY_REQ_MATCH_TABLE)
        .method("Pkt_GCT2GWY_REQ_COMMUNITY_LIST", &C::Pkt_GCT2GWY_REQ_COMMUNITY_LIST)
        .field("g_sNowWorkName", &C::g_sNowWorkName)
        .field("g_iClientAreaIndex", &C::g_iClientAreaIndex)
        .field("g_iSelectZoneIndex", &C::g_iSelectZoneIndex)
        .field("g_iNowZoneIndex", &C::g_iNowZoneIndex)
        .field("g_iEnterZoneID", &C::g_iEnterZoneID)
        .field("g_iTableListLevel", &C::g_iTableListLevel)
        .field("g_bPlayNowEvent", &C::g_bPlayNowEvent)
        .field("g_bIntoZoneFirst", &C::g_bIntoZoneFirst)
        .field("g_bDoAutoJoinRace", &C::g_bDoAutoJoinRace)
        .field("g_sRaceTableID", &C::g_sRaceTableID)
        .field("g_iMatchPlayIndex", &C::g_iMatchPlayIndex)
        .field("g_sGuildMatchInfo", &C::g_sGuildMatchInfo);
}

}  // namespace modules::poker
