/*
 * Drives the zone list and the table list, from choosing a zone to handing over to a table. A
 * request goes out as a JSON packet, and ezRevProtocol routes the answer to its handler, which
 * updates the state and the screen. The chosen area, slot and zone ID are copied to the shared
 * ZoneParam by Mirror, so ezDoInit can tell a return from a table from a fresh start. A return
 * leaves and re-enters the zone once the zone list has arrived. Timers, tweens and gestures are
 * guarded by a lifetime token and ended in ezDoRelease.
 */
#include "modules/dice/zone/DCEZoneUI.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "BasicClient/GameOperation.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEZoneUI", DCEZoneUI);

namespace {

using namespace MobileLobby::LobbyData;

// The number that follows `prefix` in a control's instance name, or -1.
int32_t NameNumber(const std::string& name, std::string_view prefix) {
    // "Fun12_btn" with the prefix "Fun" gives 12; "Fun_btn" has no digit after the prefix and
    // gives -1. Reading stops at the first character that isn't a digit.
    const size_t at = name.find(prefix);
    if (at == std::string::npos) return -1;
    int32_t n = 0;
    bool any = false;
    for (size_t i = at + prefix.size(); i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        n = n * 10 + (name[i] - '0');
        any = true;
    }
    return any ? n : -1;
}

std::string NameOf(const rt::Event& e) {
    auto* d = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    return d ? d->name() : std::string();
}

int32_t ToSlot(const rt::Json& v) {
    // Whole numbers pass as they are, 2.0 becomes 2, and null, text or another type gives -1, the
    // value used here for "none".
    if (v.is_number_integer()) return v.get<int32_t>();
    if (v.is_number()) return static_cast<int32_t>(v.get<double>());
    return -1;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

DCEZoneUI::DCEZoneUI() {
    // Timers and tweens below are tagged with the owner key, so a controller made without an owner
    // becomes its own.
    if (!ezOwnerKey()) SetOwnerKey(this);
    stop();
    ParamInit();
}

DCEZoneUI::~DCEZoneUI() {
    // Cancelling needs the current event loop, which may already be gone when the controller is
    // destroyed.
    if (rt::EventLoop::hasCurrent()) {
        CancelReEnter();
        CancelRefresh();
    }
}

void DCEZoneUI::ParamInit() {
    g_mZoneProtocol = std::make_unique<DCEZoneProtocol>();
    for (std::string_view t : {"UI_mc.JPInfo_txt", "GameCode_txt"}) {
        // The two paths become "TableUI_mc.UI_mc.JPInfo_txt" and "GameCode_txt". Neither text
        // should take taps meant for what lies around it.
        const std::string path = t == "GameCode_txt" ? std::string(t) : "TableUI_mc." + std::string(t);
        if (auto f = std::dynamic_pointer_cast<rt::InteractiveObject>(ViewAt(path)))
            f->setMouseEnabled(false);
    }
    if (auto code = ViewAt("GameCode_txt")) code->setVisible(false);
    const std::string code = TextAt("GameCode_txt");
    // The game code is read from a hidden text in the artwork. Only plain digits count: "2" gives
    // 2, while an empty text or "2a" gives 0.
    g_iGameCode = !code.empty() && std::all_of(code.begin(), code.end(),
                                               [](char c) { return c >= '0' && c <= '9'; })
                      ? std::atoi(code.c_str())
                      : 0;
    // The zone names must be chosen before a zone list arrives, since UpdateZoneList matches on
    // them.
    if (g_iGameCode == 2) g_sZoneCheckNameList = g_sZoneCheckNameListTH;
    // The page buttons stay hidden until CheckTableListBtnStatus knows how many pages there are.
    for (const char* b : {"TableUI_mc.UI_mc.Fun2_btn", "TableUI_mc.UI_mc.Fun3_btn"})
        if (auto v = ViewAt(b)) v->setVisible(false);
}

// ---- the start and the release -----------------------------------------------------------------

void DCEZoneUI::ezDoInit() {
    // Without the parameters or the main loop there is nothing to start on, and the state is left
    // as it was.
    if (ezGetGCTParam().isNull() || !ezGetMainLoop()) {
        ezPushDebugMeg("Proc == ezDoInit : No Main" + ezUITag());
        return;
    }
    UIScreenModify();
    g_bBackiOSZoneProc = false;
    CancelRefresh();
    SetTableUIStatus(false);
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    // An error in these preparations is logged and the start goes on, so the choice between fresh
    // start and return below is still made.
    try {
        if (auto game = ezAs<GameParam>(ezGetGameParam())) game->iGameID = 0;
        if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam())) gct->iGamerSvrID = 0;
        const rt::Value six = OrbAPI::RecordField(ezGetLanguageObj(), "GameParam6");
        if (six.isString()) {
            // Only the two slots: anything else enters the rookie zone.
            const std::string s = six.toString();
            g_iAutoNewbieZoneIndex = s == "1" ? 1 : 0;
        }
        if (setting && !setting->mExtendParam.contains("bFirstPlayFinish"))
            setting->mExtendParam["bFirstPlayFinish"] = false;
        if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt("ZoneList_mc.Tip0_txt")))
            t->setText(LangText("ZoneMsg6"));
        if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt("ZoneList_mc.Tip1_txt")))
            t->setText(LangText("ZoneMsg7"));
        SaveSetting();
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == ezDoInit Error : " + std::string(e.what()) + ezUITag());
    }
    if (zone) {
        // Mirror left these values here before the table was entered. A present iClientAreaIndex
        // restores the slot and zone ID; a missing or unreadable one counts as -1.
        const rt::Json& info = zone->mZoneInfo;
        auto area = info.find("iClientAreaIndex");
        if (area != info.end() && !area->is_null()) {
            g_iClientAreaIndex = ToSlot(*area);
            g_iSelectZoneIndex = ToSlot(info.value("iSelectZoneIndex", rt::Json(-1)));
            g_iEnterZoneID = ToSlot(info.value("iEnterZoneID", rt::Json(-1)));
            g_iNowZoneIndex = g_iClientAreaIndex;
        }
    }
    // No remembered area means a fresh start: the selection is cleared and the zone list shown.
    // First play is pending unless the saved setting says it is finished, and a missing setting
    // counts as not finished.
    if (g_iClientAreaIndex == -1) {
        g_iSelectZoneIndex = g_iEnterZoneID = g_iNowZoneIndex = -1;
        Mirror();
        if (zone) {
            zone->sZoneTypeName = "dcerookie";
            const bool finished = setting && setting->mExtendParam.value("bFirstPlayFinish", false);
            zone->mZoneInfo["bDoFirstPlay"] = !finished;
        }
        SetUIVisibleStatus("ZoneList", true);
        ezSetLoadingPage(bFirstPlayPending() ? 2 : 4);
    } else {
        ezSetLoadingPage(2);
        // Marks a return from a table. The zone list's answer acts on it, and it stays set until
        // the zone is entered again or the return fails.
        g_bBackiOSZoneProc = true;
    }
}

void DCEZoneUI::ezDoRelease() {
    CancelReEnter();
    CancelRefresh();
    if (auto table = ViewAt("TableUI_mc")) rt::Tween::killTweensOf(table.get());
    if (auto list = ViewAt("ZoneList_mc")) rt::Tween::killTweensOf(list.get());
    // Held in a std::function so that the lambda can call itself on nested containers. It stops
    // the clips below this object, not this object itself.
    std::function<void(rt::DisplayObjectContainer&)> stopAll = [&](rt::DisplayObjectContainer& c) {
        for (int32_t i = 0; i < c.numChildren(); ++i) {
            auto child = c.getChildAt(i);
            if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(child)) mc->stop();
            if (auto sub = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) stopAll(*sub);
        }
    };
    stopAll(*this);
    SetZoneTabListen(false);
    SetTableUIStatus(false);
}

void DCEZoneUI::DisposeUI(std::string_view sName) {
    // The release comes first, so timers, tweens and listeners have ended before the protocol
    // goes. Without the protocol, ezRevProtocol ignores packets.
    ezDoRelease();
    g_mZoneProtocol.reset();
    ezPrintListenList(ezUITag());
    ezDisposeUI(sName);
}

void DCEZoneUI::UIScreenModify() {
    // Runs once for this object, because some positions are shifted from where they stand and a
    // second pass would shift them again. Without a main loop the flag stays unset and a later
    // start tries again.
    if (g_bIsScreenModify || !ezGetMainLoop()) return;
    g_bIsScreenModify = true;
    const rt::Value gct = ezGetGCTParam();
    const double x = OrbAPI::RecordField(gct, "iMobileModifyPosX").toDouble();
    const double y = OrbAPI::RecordField(gct, "iMobileModifyPosY").toDouble();
    auto at = [this](std::string_view p) { return ViewAt(p); };
    // An offset of -1 means no correction. A wide screen is corrected sideways, and otherwise the
    // y offset is used if there is one. Containers get the offset as their position, and buttons
    // inside UI_mc have it taken off again to offset their parent's shift: with x = 40, Fun0_btn
    // moves 40 left inside a UI_mc placed at 40.
    if (OrbAPI::RecordField(gct, "bIsWidthScreen").toBool() && x != -1) {
        for (std::string_view p : {"ZoneList_mc", "TableUI_mc.UI_mc", "TableUI_mc.BG_mc"})
            if (auto v = at(p)) v->setX(x);
        if (auto v = at("TableUI_mc.ZoneName_mc")) v->setX(v->x() + x);
        if (g_iGameCode != 2)
            if (auto v = at("TableUI_mc.UI_mc.Fun0_btn")) v->setX(v->x() - x);
    } else if (y != -1) {
        for (std::string_view p : {"ZoneList_mc", "TableUI_mc.UI_mc"})
            if (auto v = at(p)) v->setY(y);
        for (std::string_view p : {"TableUI_mc.UI_mc.BetInfo_txt", "TableUI_mc.UI_mc.Fun0_btn",
                                   "TableUI_mc.UI_mc.Fun1_btn"})
            if (auto v = at(p)) v->setY(v->y() - y);
    }
}

// ---- the lobby's hooks -------------------------------------------------------------------------

void DCEZoneUI::ezRevProtocol(const rt::Json& mPktObj) {
    if (!g_mZoneProtocol) return;
    // A packet without a text "proto" gives an empty name, matches none of the handlers and ends
    // in the debug line.
    const std::string proto = mPktObj.is_object() && mPktObj.contains("proto") &&
                                      mPktObj["proto"].is_string()
                                  ? mPktObj["proto"].get<std::string>()
                                  : std::string();
    const DCEZoneProtocol& z = *g_mZoneProtocol;
    // The jackpot tip is taken even while the module is off the stage, since it just fills a text.
    // The handlers below need the main loop.
    if (proto == z.ZON2GCT_NTF_JP_TIP_PL) return Pkt_ZON2GCT_NTF_JP_TIP_PL(mPktObj);
    if (!ezGetMainLoop()) return ezPushDebugMeg("Proc == ezRevProtocol : Not Shown " + proto + ezUITag());
    if (proto == z.GWY2GCT_NTF_START_TABLE) return Pkt_GWY2GCT_NTF_START_TABLE(mPktObj);
    if (proto == z.ZON2GCT_RSP_TABLE_LIST_PL) return Pkt_ZON2GCT_RSP_TABLE_LIST_PL(mPktObj);
    if (proto == z.ZON2GCT_RSP_JOIN_TABLE_PL) return Pkt_ZON2GCT_RSP_JOIN_TABLE_PL(mPktObj);
    if (proto == z.GWY2GCT_RSP_ZONE_LIST) return Pkt_GWY2GCT_RSP_ZONE_LIST(mPktObj);
    if (proto == z.GWY2GCT_RSP_ENTER_ZONE) return Pkt_GWY2GCT_RSP_ENTER_ZONE(mPktObj);
    if (proto == z.GWY2GCT_RSP_MATCH_TABLE) return Pkt_GWY2GCT_RSP_MATCH_TABLE(mPktObj);
    ezPushDebugMeg("Proc == ezRevProtocol : " + proto + ezUITag());
}

void DCEZoneUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    const bool pc = OrbAPI::RecordField(ezGetLobbyParam(), "sPlatform").toString() == "pc";
    // Two key codes are heeded, and 8 only when the platform is "pc". What follows depends on the
    // screen: the zone list asks the shell for its exit dialog, and the table list goes back to
    // the zones.
    if (iKeyCode != 16777238 && !(pc && iKeyCode == 8)) return;
    if (g_sNowWorkName == "ZoneList") {
        if (auto shell = ezGetMainLoop()) shell->tryCallMethod("AskAPPExitNativeDialog");
    } else if (g_sNowWorkName == "TableUI") {
        LeaveTableList(false);
    }
}

void DCEZoneUI::ezStageActivate() { ezPushDebugMeg("Proc == ezStageActivate" + ezUITag()); }
void DCEZoneUI::ezStageDeactivate() { ezPushDebugMeg("Proc == ezStageDeactivate" + ezUITag()); }
void DCEZoneUI::ezNotifyZoneAction(const rt::Json&) {}

void DCEZoneUI::ezDoGetZoneList(bool bOnlyUpdate) {
    // Set before the request goes out: the request uses it to skip the watch for an answer, and
    // the answer uses it to leave the screen and slots alone.
    g_bDoUpdateZoneList = bOnlyUpdate;
    Pkt_GCT2GWY_REQ_ZONE_LIST();
}

void DCEZoneUI::ezResetSelectZone(bool bClearArea) {
    if (bClearArea) g_iClientAreaIndex = -1;
    // Clearing g_iNowZoneIndex also lets the same zone be tapped again, because onZoneListBtnClick
    // ignores the slot already current.
    g_iEnterZoneID = g_iNowZoneIndex = g_iSelectZoneIndex = -1;
    Mirror();
}

void DCEZoneUI::ezZoneErrorBackToLobby(int32_t iZoneID) {
    // -1 has to be refused by itself, because it would equal g_iEnterZoneID when no zone is
    // entered. An error for another zone is not this screen's concern.
    if (iZoneID == -1 || !ezGetMainLoop() || iZoneID != g_iEnterZoneID) return;
    Box("Normal", LangText("ZoneMsg5"));
    SetUIVisibleStatus("ZoneList", true);
    SetTableUIStatus(false);
    ezResetSelectZone(true);
    ezSetLobbyMaskStatus(false);
    ezSetLoadingPage(1);
}

// ---- the zone list -----------------------------------------------------------------------------

void DCEZoneUI::Pkt_GCT2GWY_REQ_ZONE_LIST() {
    if (!g_bDoUpdateZoneList) ezStartWatchRevPacket(true);
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = g_mZoneProtocol->GCT2GWY_REQ_ZONE_LIST;
    pkt["game_type"] = OrbAPI::RecordField(ezGetOrbParam(), "sGameType").toString();
    pkt["login_seq"] = OrbAPI::RecordField(ezGetMainInfo(), "iLoginNumber").toDouble();
    ezDoSendPktProc(pkt, ezUITag());
}

void DCEZoneUI::Pkt_GWY2GCT_RSP_ZONE_LIST(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    const rt::Json payload = r.JsonText("payload");
    // An update-only answer ends here with the slots unchanged; clearing the flag makes the next
    // answer count in full.
    if (g_bDoUpdateZoneList) {
        g_bDoUpdateZoneList = false;
        return;
    }
    OrbAPI::PacketReader p = r.Inner(payload, "payload");
    const rt::Json& list = p.Array("zone_list");
    // Without zones the player can't go on, so the watch is ended and a relogin box is shown.
    if (!list.is_array() || list.empty()) {
        ezKillWatchRevPacket(false);
        ezSetLoadingPage(2);
        ezCriticalErrorHappend("沒有Zone List : " + std::to_string(list.is_array() ? list.size() : 0));
        Box("Relogin", LangText("ZoneMsg1"));
        return;
    }
    // A return needs both a remembered area and the mark set by ezDoInit. A return and a first
    // play go straight on into a zone, so of the three cases only the plain start changes the
    // loading page here.
    const bool back = g_iClientAreaIndex != -1 && g_bBackiOSZoneProc;
    if (back) {
        ezKillWatchLoadUI(false);
        ezKillWatchRevPacket(false);
    } else if (!bFirstPlayPending()) {
        ezKillWatchLoadUI(true);
        ezKillWatchRevPacket(true);
        ezSetLoadingPage(1);
    } else {
        ezKillWatchLoadUI(false);
        ezKillWatchRevPacket(false);
    }
    // Has to come before either way of entering below, because DoEnterZone looks the slot up in
    // this list.
    UpdateZoneList(list);
    if (auto lobby = ezGetInterface("LobbyUI")) lobby->tryCallMethod("LobbyIsReady");
    if (g_iClientAreaIndex == -1) {
        if (bFirstPlayPending()) AutoEnterNewbieZone(0);
        return;
    }
    if (!back) return;
    // Back from a table: leave the zone, then enter it again so its table list comes fresh.
    Pkt_GCT2GWY_NTF_LEAVE_ZONE();
    if (g_iNowZoneIndex != -1) {
        ezSetLoadingPage(2);
        CancelReEnter();
        // Copied, because g_iNowZoneIndex may change during the second before the timer fires.
        const int32_t slot = g_iNowZoneIndex;
        std::weak_ptr<const void> alive = lifetime();
        g_iReEnterTimer = rt::EventLoop::current().setTimeout(
            [this, alive, slot] {
                if (alive.expired()) return;
                // Cleared first, since DoEnterZone cancels the stored timer and this one has
                // already fired.
                g_iReEnterTimer = 0;
                DoEnterZone(slot);
            },
            1000, ezOwnerKey());
    } else {
        ezResetSelectZone(true);
        g_bBackiOSZoneProc = false;
        ezSetLoadingPage(1);
    }
}

void DCEZoneUI::UpdateZoneList(const rt::Json& mList) {
    // Each slot takes the first zone whose name equals the expected one. A slot without a match is
    // overwritten with a fresh ZoneSlot, so nothing stays from an earlier list.
    for (size_t s = 0; s < g_mZoneInfoList.size(); ++s) {
        ZoneSlot slot;
        for (const rt::Json& z : mList) {
            if (z.is_object() && z.value("zone_name", rt::Json()).is_string() &&
                z["zone_name"].get<std::string>() == g_sZoneCheckNameList[s]) {
                slot.bEnabled = true;
                slot.iZoneID = ToSlot(z.value("zone_id", rt::Json(-1)));
                break;
            }
        }
        g_mZoneInfoList[s] = slot;
    }
}

void DCEZoneUI::AutoEnterNewbieZone(int32_t iMode) {
    // Mode 0 brings up the zone list and enters the newcomer's slot; mode 2 gives the first play
    // up and marks it as no longer pending. Other values do nothing.
    if (iMode == 0) {
        ezSetLoadingPage(2);
        if (g_sNowWorkName != "ZoneList") {
            SetUIVisibleStatus("ZoneList", true);
            SetTableUIStatus(false);
            g_sNowWorkName = "ZoneList";
        }
        g_iNowZoneIndex = g_iAutoNewbieZoneIndex;
        DoEnterZone(g_iNowZoneIndex);
    } else if (iMode == 2) {
        ezSetLoadingPage(1);
        if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
            zone->mZoneInfo["bDoFirstPlay"] = false;
    }
}

// ---- entering a zone ---------------------------------------------------------------------------

void DCEZoneUI::onZoneListBtnClick(int32_t iSlot) {
    // A second tap on the slot being entered sends no second request.
    if (iSlot == g_iNowZoneIndex) return;
    PlayButtonSound();
    g_iNowZoneIndex = iSlot;
    DoEnterZone(iSlot);
}

// Starts entering the zone in a slot. The callers here set g_iNowZoneIndex first, and the answer
// copies it to g_iClientAreaIndex. A listed slot sends the request; an unlisted one shows the
// closed-zone text, ends a pending first play and, on a return from a table, brings the zone list
// back.
void DCEZoneUI::DoEnterZone(int32_t iSlot) {
    CancelReEnter();
    SetTableBtnListen(false);
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt("TableUI_mc.UI_mc.JPInfo_txt")))
        t->setText("");
    // Each new attempt gets its full number of retries; the retries themselves don't pass through
    // here.
    g_iRetryEnterZoneCnt = 0;
    const bool listed = iSlot >= 0 && iSlot < static_cast<int32_t>(g_mZoneInfoList.size()) &&
                        g_mZoneInfoList[static_cast<size_t>(iSlot)].bEnabled;
    if (listed) {
        // Stored before sending, because the answer is accepted only if its zone ID equals
        // g_iEnterZoneID.
        g_iSelectZoneIndex = iSlot;
        g_iEnterZoneID = g_mZoneInfoList[static_cast<size_t>(iSlot)].iZoneID;
        Mirror();
        Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iEnterZoneID);
        return;
    }
    // Sent before the reset, since the packet carries g_iEnterZoneID and the reset makes it -1.
    Pkt_GCT2GWY_NTF_LEAVE_ZONE();
    ezResetSelectZone(false);
    ezSetLoadingPage(1);
    Box("Normal", std::string(kClosedZoneText));
    if (bFirstPlayPending()) AutoEnterNewbieZone(2);
    // A return whose zone is gone shows the zone list instead of nothing.
    if (g_bBackiOSZoneProc) {
        g_bBackiOSZoneProc = false;
        ezResetSelectZone(true);
        SetUIVisibleStatus("ZoneList", true);
    }
}

void DCEZoneUI::Pkt_GCT2GWY_REQ_ENTER_ZONE(int32_t iZoneID) {
    ezSetLoadingPage(g_bBackiOSZoneProc || bFirstPlayPending() ? 2 : 4);
    ezStartWatchRevPacket(true);
    ezDoSendPktProc(rt::Json{{"proto", g_mZoneProtocol->GCT2GWY_REQ_ENTER_ZONE}, {"zone_id", iZoneID}},
                    ezUITag());
}

void DCEZoneUI::Pkt_GWY2GCT_RSP_ENTER_ZONE(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    // A result that cannot be read enters nothing: it is taken as a refusal without a reason, so
    // the loading page goes and the player is back on the zone list.
    OrbAPI::PacketReader::Result result;
    bool bUnreadable = false;
    try {
        result = r.ReadResult("result");
    } catch (const std::exception& e) {
        ezPushDebugMeg(std::string("Proc == Pkt_GWY2GCT_RSP_ENTER_ZONE : unreadable result, ") + e.what() +
                       ezUITag());
        result.iResult = -1;
        // There is no reason to show for an unreadable result, so the refusal below skips its
        // message box.
        bUnreadable = true;
    }
    const int32_t zoneID = r.Int32("zone_id");
    ezSetLoadingPage(1);
    std::string bet;
    if (g_iSelectZoneIndex == 0 || g_iSelectZoneIndex == 1) {
        const std::string items = LangText(g_iSelectZoneIndex == 0 ? "ZoneMsg8" : "ZoneMsg9");
        // Takes the first two parts of a list split by semicolons: "10;500;x" gives "10" and "500"
        // on two lines. Without a semicolon the whole text is used, and with just one the second
        // part runs to the end.
        const size_t a = items.find(';');
        bet = items.substr(0, a);
        if (a != std::string::npos) bet += "\n" + items.substr(a + 1, items.find(';', a + 1) - a - 1);
    }
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt("TableUI_mc.UI_mc.BetInfo_txt")))
        t->setText(bet);
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    // On a return from a table the zone list has not been shown yet, so a failure has to bring it
    // up.
    auto failedReturn = [this] {
        if (!g_bBackiOSZoneProc) return;
        g_bBackiOSZoneProc = false;
        SetUIVisibleStatus("ZoneList", true);
    };
    // The zone ID must match as well, so that a result for another zone doesn't open the wrong
    // table list.
    if (result.ok() && zoneID == g_iEnterZoneID) {
        g_iClientAreaIndex = g_iNowZoneIndex;
        Mirror();
        // Clip frames count from 1, so slot 0 shows frame 1.
        if (auto name = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("TableUI_mc.ZoneName_mc")))
            name->gotoAndStop(g_iSelectZoneIndex + 1);
        // A return or a first play shows the tables at once, other entries slide in. Both marks
        // are cleared further down, so they have to be read before that.
        if (g_bBackiOSZoneProc || bFirstPlayPending()) {
            ShowTableListAtOnce();
        } else {
            ChangeUIPosAnime(false);
        }
        g_bBackiOSZoneProc = false;
        const rt::Json payload = r.JsonText("payload");
        OrbAPI::PacketReader p = r.Inner(payload, "payload");
        const rt::Json& keep = payload.contains("keep_manchine") ? p.Array("keep_manchine") : rt::Json();
        if (zone) {
            zone->iZoneWarNo = p.Int32("guild_war_no");
            if (g_iSelectZoneIndex >= 0 && g_iSelectZoneIndex < 2)
                zone->sZoneTypeName = g_sZoneTypeNameList[static_cast<size_t>(g_iSelectZoneIndex)];
            zone->mZoneInfo["bDoFirstPlay"] = false;
        }
        // The first kept table, if there is one, becomes the only one CheckPlayableTable lets
        // through. An ID sent as a number is turned into text, so 17 becomes "17".
        g_sAutoTableID = keep.is_array() && !keep.empty()
                             ? (keep[0].is_string() ? keep[0].get<std::string>() : keep[0].dump(-1, ' ', false, rt::Json::error_handler_t::replace))
                             : std::string();
        g_iNowPage = 0;
        auto player = ezAs<PlayerParam>(ezGetPlayerParam());
        // The request carries the player's coins, or 0 if his data can't be reached.
        Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, player ? player->iPlayCoin : 0, 0);
    } else if (result.ok()) {
        ezCriticalErrorHappend("進Zone ID發生錯誤 : " + std::to_string(g_iEnterZoneID) + " " +
                               std::to_string(zoneID));
        Box("Normal", LangText("ZoneMsg2"));
        if (bFirstPlayPending()) AutoEnterNewbieZone(2);
        // Result -27 asks for the same zone again until g_iRetryEnterZoneMax retries are used up;
        // after that it is handled as a refusal.
        failedReturn();
    } else if (result.iResult == -27 && g_iRetryEnterZoneCnt < g_iRetryEnterZoneMax) {
        ++g_iRetryEnterZoneCnt;
        Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iEnterZoneID);
    } else {
        if (!bUnreadable) ShowReason(result.mReason);
        // Clears the area too, so the zone list starts without a selection and a later start isn't
        // taken for a return.
        ezResetSelectZone(true);
        g_iRetryEnterZoneCnt = 0;
        if (bFirstPlayPending()) AutoEnterNewbieZone(2);
        failedReturn();
    }
    // Runs whatever the result, after the branches above have settled whether first play is still
    // pending. During a -27 retry it is still pending, so the setting is saved as not finished.
    if (zone) {
        zone->bNewbieGuide = false;
        zone->bNewbieFinish = true;
        if (auto setting = ezAs<SettingParam>(ezGetLocalSetting()))
            setting->mExtendParam["bFirstPlayFinish"] = !bFirstPlayPending();
    }
    SaveSetting();
}

void DCEZoneUI::Pkt_GCT2GWY_NTF_LEAVE_ZONE() {
    ezDoSendPktProc(rt::Json{{"proto", g_mZoneProtocol->GCT2GWY_NTF_LEAVE_ZONE}, {"zone_id", g_iEnterZoneID}},
                    ezUITag());
}

// ---- the table list ----------------------------------------------------------------------------

void DCEZoneUI::Pkt_GCT2GWY_REQ_TABLE_LIST(int32_t iZoneID, int64_t iCoin, int32_t) {
    // Hidden until the new list arrives, because the number of pages may change with it.
    for (const char* b : {"TableUI_mc.UI_mc.Fun2_btn", "TableUI_mc.UI_mc.Fun3_btn"})
        if (auto v = ViewAt(b)) v->setVisible(false);
    // The inner packet travels as JSON text in the outer one's "payload". Page 0 is asked for
    // whichever page is showing: the rows come in one list and are cut into pages here.
    const rt::Json inner = {{"proto", g_mZoneProtocol->GCT2ZON_TABLE_LIST_PL},
                            {"money", iCoin},
                            {"device", std::string(g_sZoneDevice)},
                            {"tablenum", g_iReqTableCount}};
    ezDoSendPktProc(rt::Json{{"proto", g_mZoneProtocol->GCT2GWY_REQ_TABLE_LIST},
                             {"zone_id", iZoneID},
                             {"table_type", "FRIEND"},
                             {"page", 0},
                             {"payload", ezJSONEncode(rt::Value(inner))}},
                    ezUITag());
}

void DCEZoneUI::Pkt_ZON2GCT_RSP_TABLE_LIST_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    // Drops a list that arrives after the player has left for the zone list or another zone.
    if (r.Int32("zone_id") != g_iEnterZoneID) return;
    if (r.Int("result") != 0) {
        const rt::Json reason = r.JsonText("reason");
        // The reason is itself JSON text holding another "reason" with the texts by language, so
        // it is unpacked twice.
        ShowReason(r.Inner(reason, "reason").JsonText("reason"));
        return;
    }
    SetTableList(mPktObj);
}

void DCEZoneUI::SetTableList(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    // The old rows go at once; the rows on screen are redrawn from the new data at the end of this
    // method.
    g_mTableListData.clear();
    for (const rt::Json& row : r.Array("table_info")) {
        OrbAPI::PacketReader t = r.Inner(row, "table_info");
        DCEZTableListParam p;
        p.iPlayers = t.Int32("players");
        p.sZoneTableID = t.Text("tableid");
        p.iStatus = t.Int32("table_status");
        p.iNoLeopard = t.Int32("no_leopard");
        p.iNoGoldDice = t.Int32("no_gold");
        p.iJackpot = t.Int("jp");
        g_mTableListData.push_back(std::move(p));
    }
    // Pages come from the rows received, whatever total_tables says, so a tap joins a drawn row.
    const int64_t total = std::min<int64_t>(r.Int("total_tables"),
                                            static_cast<int64_t>(g_mTableListData.size()));
    // Rounds up: with 4 rows to a page, 9 tables make (9 + 3) / 4 = 3 pages. An empty list still
    // has one page, which keeps the clamp below valid.
    g_iPageMax = total <= 0 ? 1 : static_cast<int32_t>((total + g_iTableMax - 1) / g_iTableMax);
    const rt::Json& keep = r.Array("keep_manchine");
    g_sAutoTableID = keep.is_array() && !keep.empty()
                         ? (keep[0].is_string() ? keep[0].get<std::string>() : keep[0].dump(-1, ' ', false, rt::Json::error_handler_t::replace))
                         : std::string();
    // A refresh keeps the page showing. If the list has shrunk from 3 pages to 2, page index 2
    // becomes 1.
    g_iNowPage = std::clamp(g_iNowPage, 0, g_iPageMax - 1);
    SetPageTableListData(g_iNowPage);
}

// Draws one page of rows. iPage has to equal g_iNowPage, as both callers make sure, because
// SetTableBtnListen finds its rows by g_iNowPage.
void DCEZoneUI::SetPageTableListData(int32_t iPage) {
    if (iPage >= g_iPageMax || iPage < 0) return;
    const int32_t rows = std::min<int32_t>(static_cast<int32_t>(g_mTableListData.size()),
                                           g_iPageMax * g_iTableMax);
    int32_t count = 0;
    if (rows > 0) {
        // The last page holds the remainder, or a full page if there is none: with 4 rows to a
        // page, 9 tables leave 1 on the last page and 8 leave 4.
        count = iPage == g_iPageMax - 1 ? (rows % g_iTableMax == 0 ? g_iTableMax : rows % g_iTableMax)
                                        : g_iTableMax;
        count = std::min(count, rows - iPage * g_iTableMax);
    }
    // A game code outside 0 to 2 uses the player limit of code 0 instead of reading past the
    // table.
    const size_t code = g_iGameCode >= 0 && g_iGameCode < 3 ? static_cast<size_t>(g_iGameCode) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const DCEZTableListParam& d = g_mTableListData[static_cast<size_t>(iPage * g_iTableMax + i)];
        const std::string row = "TableUI_mc.UI_mc.Fun" + std::to_string(i) + "_mc.";
        // Fields missing from the artwork are skipped.
        auto set = [&](const char* f, const std::string& v) {
            if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt(row + f))) t->setText(v);
        };
        set("No_txt", d.sZoneTableID);
        set("Players_txt", std::to_string(std::min(d.iPlayers, g_mTablePlayerMax[code])) + "人");
        set("NoLeopard_txt", std::to_string(d.iNoLeopard));
        set("NoGoldDice_txt", std::to_string(d.iNoGoldDice));
        set("JP_txt", bc::GameOperation::SetBounsFormat(std::to_string(d.iJackpot), ","));
    }
    // Rows past the count are hidden here, so texts left from another page don't show.
    SetTableBtnListen(true, count);
    CheckTableListBtnStatus();
}

void DCEZoneUI::SetTableBtnListen(bool bOn, int32_t iCount) {
    for (int32_t i = 0; i < g_iTableMax; ++i) {
        auto row = std::dynamic_pointer_cast<rt::MovieClip>(
            ViewAt("TableUI_mc.UI_mc.Fun" + std::to_string(i) + "_mc"));
        if (!row) continue;
        // The row itself takes the click rather than a text or clip inside it.
        row->setMouseChildren(false);
        const std::string base = "TableUI_mc.UI_mc.Fun" + std::to_string(i) + "_mc.";
        // The mark and the status frame are put back first, since the same row clips serve each
        // page in turn.
        if (auto b = ViewAt(base + "Broken_mc")) b->setVisible(false);
        auto status = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt(base + "Status_mc"));
        if (status) status->gotoAndStop(1);
        const rt::Listener on(this, &DCEZoneUI::onRowEvent);
        if (bOn && i < iCount) {
            const DCEZTableListParam& d =
                g_mTableListData[static_cast<size_t>(g_iNowPage * g_iTableMax + i)];
            row->setVisible(true);
            ezSetUIMCListen(true, *row, "click", on, true);
            // While a table is kept for the player, the other rows stay visible at frame 2 of
            // their status clip but lose the click listener again.
            if (!CheckPlayableTable(d.sZoneTableID)) {
                ezSetUIMCListen(false, *row, "click", on, true);
                row->setVisible(true);
                if (status) status->gotoAndStop(2);
            }
            if (d.iStatus == 6)
                if (auto b = ViewAt(base + "Broken_mc")) b->setVisible(true);
        } else {
            ezSetUIMCListen(false, *row, "click", on, true);
            row->setVisible(false);
        }
    }
}

bool DCEZoneUI::CheckPlayableTable(const std::string& sTableID) const {
    // No kept table means that none is locked.
    return g_sAutoTableID.empty() || sTableID == g_sAutoTableID;
}

void DCEZoneUI::CheckTableListBtnStatus() {
    auto prev = ViewAt("TableUI_mc.UI_mc.Fun2_btn");
    auto next = ViewAt("TableUI_mc.UI_mc.Fun3_btn");
    if (!prev || !next) return;
    prev->setVisible(g_iPageMax > 1 && g_iNowPage > 0);
    next->setVisible(g_iPageMax > 1 && g_iNowPage < g_iPageMax - 1);
}

void DCEZoneUI::GoPage(int32_t iPage) {
    // Steps past either end are ignored, so the callers can pass the current page plus or minus
    // one unchecked.
    if (iPage < 0 || iPage >= g_iPageMax || iPage == g_iNowPage) return;
    g_iNowPage = iPage;
    SetPageTableListData(g_iNowPage);
}

void DCEZoneUI::onZoneBtnClick(int32_t iIndex) {
    PlayButtonSound();
    switch (iIndex) {
        case 0: LeaveTableList(false); break;
        case 1: {
            auto refresh = std::dynamic_pointer_cast<rt::SimpleButton>(ViewAt("TableUI_mc.UI_mc.Fun1_btn"));
            // The refresh button stops listening for g_iUpdateTableTime seconds, which limits how
            // often the list can be asked for. The timer puts the listener back.
            if (refresh) ezSetUIBtnListen(false, *refresh, "click", rt::Listener(this, &DCEZoneUI::onZoneBtnEvent));
            // At most one refresh timer is pending, so its stored ID always belongs to the latest
            // one.
            CancelRefresh();
            std::weak_ptr<const void> alive = lifetime();
            g_iRefreshTimer = rt::EventLoop::current().setTimeout(
                [this, alive] {
                    if (alive.expired()) return;
                    g_iRefreshTimer = 0;
                    auto b = std::dynamic_pointer_cast<rt::SimpleButton>(ViewAt("TableUI_mc.UI_mc.Fun1_btn"));
                    if (b) ezSetUIBtnListen(true, *b, "click", rt::Listener(this, &DCEZoneUI::onZoneBtnEvent));
                },
                g_iUpdateTableTime * 1000, ezOwnerKey());
            auto player = ezAs<PlayerParam>(ezGetPlayerParam());
            Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, player ? player->iPlayCoin : 0, 0);
            break;
        }
        case 2: GoPage(g_iNowPage - 1); break;
        case 3: GoPage(g_iNowPage + 1); break;
        default: break;
    }
}

void DCEZoneUI::onTableBtnClick(int32_t iRow) {
    PlayButtonSound();
    const size_t at = static_cast<size_t>(g_iNowPage * g_iTableMax + iRow);
    // The row number comes from a clip's name and may be -1, and the list may have changed since
    // it was drawn. With 4 rows to a page, row 1 on page index 2 is table 9.
    if (iRow < 0 || at >= g_mTableListData.size())
        return ezPushDebugMeg("Proc == onTableBtnClick : No Row " + std::to_string(iRow) + ezUITag());
    Pkt_GCT2GWY_REQ_JOIN_TABLE(g_mTableListData[at].sZoneTableID);
}

void DCEZoneUI::onListMoveBegan(double iOffsetX) {
    // The children are muted during the swipe, so lifting the finger doesn't also press a row or
    // button.
    if (auto ui = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("TableUI_mc.UI_mc")))
        ui->setMouseChildren(false);
    g_iListDirectPosX = iOffsetX;
}

void DCEZoneUI::onListMoveEnd() {
    // Only the sign counts: a move to the right goes back a page, one to the left goes forward,
    // and 0 stays.
    if (g_iListDirectPosX > 0) GoPage(g_iNowPage - 1);
    if (g_iListDirectPosX < 0) GoPage(g_iNowPage + 1);
    // Runs whether or not the page changed; without it the table list would stay deaf after a
    // swipe.
    if (auto ui = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("TableUI_mc.UI_mc")))
        ui->setMouseChildren(true);
}

// ---- joining and the hand-over -----------------------------------------------------------------

void DCEZoneUI::Pkt_GCT2GWY_REQ_JOIN_TABLE(const std::string& sTableID) {
    // The loading page stays up after a successful answer too, until the start-table packet takes
    // over.
    ezSetLoadingPage(4);
    ezStartWatchRevPacket(true);
    ezDoSendPktProc(rt::Json{{"proto", g_mZoneProtocol->GCT2GWY_REQ_JOIN_TABLE},
                             {"zone_id", g_iEnterZoneID},
                             {"zone_table_id", sTableID},
                             {"payload", ""}},
                    ezUITag());
}

void DCEZoneUI::Pkt_ZON2GCT_RSP_JOIN_TABLE_PL(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    // Success needs nothing here, because the hand-over is done by the start-table packet.
    if (r.Int("result") == 0) return;
    const rt::Json reason = r.JsonText("reason");
    ShowReason(r.Inner(reason, "reason").JsonText("reason"));
    ezSetLoadingPage(1);
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // A refused join asks for the list again, so the player chooses from current rows.
    Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, player ? player->iPlayCoin : 0, 0);
}

void DCEZoneUI::Pkt_GWY2GCT_RSP_MATCH_TABLE(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    ezSetLobbyMaskStatus(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    const int64_t result = r.Int("result");
    if (result == 0) return;
    ezSetLoadingPage(1);
    const rt::Json reason = r.JsonText("reason");
    // Results -93 and -94 use button mode 2 in the message box, the other failures mode 0.
    ShowReason(r.Inner(reason, "reason").JsonText("reason"), result == -93 || result == -94 ? 2 : 0);
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, player ? player->iPlayCoin : 0, 0);
}

void DCEZoneUI::Pkt_GWY2GCT_NTF_START_TABLE(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    const rt::Json payload = r.JsonText("payload");
    OrbAPI::PacketReader p = r.Inner(payload, "payload");
    const std::optional<int64_t> server = p.Id("server_id");
    const std::optional<int64_t> table = p.Id("table_id");
    ezKillWatchRevPacket(false);
    // Both IDs are needed. If either is missing the player stays on this screen, with the watch
    // for the answer already ended.
    if (!server || !table) return;
    ezSetMegBoxStatus(false, "Normal", "", 0, {}, true);
    ezSetLoadingPage(2);
    if (auto game = ezAs<GameParam>(ezGetGameParam())) {
        game->iGameID = *server;
        game->iTableID = *table;
    }
    if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam()))
        gct->iGamerSvrID = *table;
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
        zone->mZoneInfo["iSelectZoneIndex"] = g_iSelectZoneIndex;
    const std::string work = OrbAPI::RecordField(ezGetGCTParam(), "sNowWorkName").toString();
    // The shell takes the lobby, and this module with it, off the stage inside the call.
    std::shared_ptr<rt::DisplayObject> keep = shared_from_this();
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("EnterToGameUIProc", {rt::Value(work)});
}

void DCEZoneUI::Pkt_ZON2GCT_NTF_JP_TIP_PL(const rt::Json& mPktObj) {
    // The lines are joined with line breaks into one text. An entry that isn't text is written out
    // as JSON, with broken UTF-8 replaced so that it can't throw.
    auto it = mPktObj.find("tips");
    if (it == mPktObj.end() || !it->is_array())
        return ezPushDebugMeg("Proc == Pkt_ZON2GCT_NTF_JP_TIP_PL : No Tips" + ezUITag());
    std::string text;
    for (const rt::Json& line : *it) {
        if (!text.empty()) text += "\n";
        text += line.is_string() ? line.get<std::string>() : line.dump(-1, ' ', false, rt::Json::error_handler_t::replace);
    }
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt("TableUI_mc.UI_mc.JPInfo_txt")))
        t->setText(text);
}

// ---- screens and slides ------------------------------------------------------------------------

void DCEZoneUI::SetUIVisibleStatus(const std::string& sName, bool bShow) {
    // The mask is lifted on each call, so a caller that wants it on must set it afterwards, as
    // ChangeUIPosAnime does.
    ezSetLobbyMaskStatus(false);
    if (sName == "ZoneList") {
        if (auto lobby = ezGetInterface("LobbyUI"))
            lobby->tryCallMethod("SetUIVisibleStatus", {rt::Value("Lobby"), rt::Value(bShow)});
        SetZoneTabListen(bShow);
        if (bShow) {
            // Showing the zone list means being in no zone. The area is cleared in ZoneParam too,
            // so the next ezDoInit counts as a fresh start.
            g_iClientAreaIndex = -1;
            Mirror();
            g_sNowWorkName = "ZoneList";
        }
        if (auto v = ViewAt("ZoneList_mc")) v->setVisible(bShow);
    } else if (auto v = ViewAt("TableUI_mc")) {
        v->setVisible(bShow);
    }
}

// Turns the table screen on or off together with its buttons and page gesture. Switching it on
// leaves the rows without listeners until a table list arrives; switching it off takes them away.
void DCEZoneUI::SetTableUIStatus(bool bOn) {
    SetListPageGesture(false);
    SetZoneBtnListen(bOn);
    SetUIVisibleStatus("TableUI", bOn);
    if (bOn) {
        g_sNowWorkName = "TableUI";
        SetListPageGesture(true);
    } else {
        SetTableBtnListen(false);
    }
}

void DCEZoneUI::ShowTableListAtOnce() {
    if (auto table = ViewAt("TableUI_mc")) {
        // An earlier slide may still be running or have left the table list off to the side.
        rt::Tween::killTweensOf(table.get());
        table->setX(0);
    }
    SetTableUIStatus(true);
    SetUIVisibleStatus("ZoneList", false);
    g_sNowWorkName = "TableUI";
}

void DCEZoneUI::ChangeUIPosAnime(bool bBack) {
    auto table = ViewAt("TableUI_mc");
    if (!table) return;
    rt::Tween::killTweensOf(table.get());
    const rt::Value gct = ezGetGCTParam();
    // The slide's distance is the stage width in scaled units, with 480 used if the parameters
    // give nothing positive.
    double width = OrbAPI::RecordField(gct, "iMobileStageW").toDouble() *
                   OrbAPI::RecordField(gct, "iMobileScale").toDouble();
    if (width <= 0) width = 480;
    std::weak_ptr<const void> alive = lifetime();
    rt::TweenOptions o;
    o.owner = ezOwnerKey();
    if (!bBack) {
        SetTableUIStatus(true);
        table->setX(width);
        // Comes after SetTableUIStatus, which lifts the mask. It covers the lobby during the
        // slide, and the SetUIVisibleStatus call at the end lifts it again.
        ezSetLobbyMaskStatus(true);
        o.onComplete = [this, alive] {
            if (alive.expired()) return;
            SetUIVisibleStatus("ZoneList", false);
            g_sNowWorkName = "TableUI";
        };
        rt::Tween::to(table, 0.5, {{"x", 0}}, o);
    } else {
        SetUIVisibleStatus("ZoneList", true);
        ezSetLobbyMaskStatus(true);
        o.ease = rt::Ease::linear();
        o.onComplete = [this, alive] {
            if (alive.expired()) return;
            // The table list stays visible until it has slid out, and is then hidden and stripped
            // of its listeners.
            SetTableUIStatus(false);
        };
        ezHackClearMemory();
        // Set at the start of the slide, so a back key pressed during it is handled as on the zone
        // list and doesn't leave a second time.
        g_sNowWorkName = "ZoneList";
        rt::Tween::to(table, 0.8, {{"x", width}}, o);
    }
}

void DCEZoneUI::LeaveTableList(bool) {
    // The leave packet needs the zone ID, so it goes out before the reset. With no zone entered,
    // just the slide runs.
    if (g_iEnterZoneID != -1) {
        Pkt_GCT2GWY_NTF_LEAVE_ZONE();
        ezResetSelectZone(false);
    }
    ChangeUIPosAnime(true);
}

// ---- listeners ---------------------------------------------------------------------------------

void DCEZoneUI::SetZoneTabListen(bool bAdd) {
    // Buttons are found by name, Fun0_btn upwards, and a missing one is skipped.
    for (int32_t i = 0; i < g_iZoneTabMax; ++i) {
        auto b = std::dynamic_pointer_cast<rt::SimpleButton>(
            ViewAt("ZoneList_mc.Fun" + std::to_string(i) + "_btn"));
        if (b) ezSetUIBtnListen(bAdd, *b, "click", rt::Listener(this, &DCEZoneUI::onZoneTabEvent));
    }
}

void DCEZoneUI::SetZoneBtnListen(bool bAdd) {
    for (int32_t i = 0; i < g_iTableUIBtnMax; ++i) {
        auto b = std::dynamic_pointer_cast<rt::SimpleButton>(
            ViewAt("TableUI_mc.UI_mc.Fun" + std::to_string(i) + "_btn"));
        if (b) ezSetUIBtnListen(bAdd, *b, "click", rt::Listener(this, &DCEZoneUI::onZoneBtnEvent));
    }
}

// These three turn the clicked object's name into a number. A name without one gives -1, which
// onZoneBtnClick ignores and onTableBtnClick logs.
void DCEZoneUI::onZoneTabEvent(rt::Event& e) { onZoneListBtnClick(NameNumber(NameOf(e), "Fun")); }
void DCEZoneUI::onZoneBtnEvent(rt::Event& e) { onZoneBtnClick(NameNumber(NameOf(e), "Fun")); }
void DCEZoneUI::onRowEvent(rt::Event& e) { onTableBtnClick(NameNumber(NameOf(e), "Fun")); }

void DCEZoneUI::SetListPageGesture(bool bOn) {
    // The old gesture goes first in either case, so turning it on twice doesn't make one swipe
    // turn two pages.
    if (g_mGesture) {
        g_mGesture->dispose();
        g_mGesture.reset();
    }
    if (!bOn) return;
    auto ui = ViewAt("TableUI_mc.UI_mc");
    if (!ui) return;
    g_mGesture = std::make_shared<rt::TransformGesture>(ui);
    // The gesture object might outlive the controller, so its handlers check this token before
    // they touch it.
    std::weak_ptr<const void> alive = lifetime();
    g_mGesture->addEventListener(rt::GestureEvent::GESTURE_BEGAN, [this, alive](rt::Event& e) {
        if (alive.expired()) return;
        if (auto* g = dynamic_cast<rt::GestureEvent*>(&e)) onListMoveBegan(g->offsetX);
    });
    g_mGesture->addEventListener(rt::GestureEvent::GESTURE_ENDED, [this, alive](rt::Event&) {
        if (!alive.expired()) onListMoveEnd();
    });
}

// ---- helpers -----------------------------------------------------------------------------------

void DCEZoneUI::CancelReEnter() {
    // 0 stands for no timer, which makes a repeated cancel harmless.
    if (g_iReEnterTimer) rt::EventLoop::current().clearTimeout(g_iReEnterTimer);
    g_iReEnterTimer = 0;
}

void DCEZoneUI::CancelRefresh() {
    if (g_iRefreshTimer) rt::EventLoop::current().clearTimeout(g_iRefreshTimer);
    g_iRefreshTimer = 0;
}

// True only if the shared zone data holds a real boolean true; missing data, a missing entry or
// another type counts as not pending.
bool DCEZoneUI::bFirstPlayPending() {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!zone) return false;
    auto it = zone->mZoneInfo.find("bDoFirstPlay");
    return it != zone->mZoneInfo.end() && it->is_boolean() && it->get<bool>();
}

// Has to follow a change to any of these three values, because ezDoInit reads them back from
// ZoneParam when the player returns from a table.
void DCEZoneUI::Mirror() {
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam())) {
        zone->mZoneInfo["iClientAreaIndex"] = g_iClientAreaIndex;
        zone->mZoneInfo["iSelectZoneIndex"] = g_iSelectZoneIndex;
        zone->mZoneInfo["iEnterZoneID"] = g_iEnterZoneID;
    }
}

std::string DCEZoneUI::LangText(std::string_view sKey) {
    const rt::Value v = OrbAPI::RecordField(ezGetLanguageObj(), sKey);
    // A missing or non-text entry gives an empty string, so callers can use the result directly.
    return v.isString() ? v.toString() : std::string();
}

void DCEZoneUI::ShowReason(const rt::Json& mReasonTexts, int32_t iBtnMode) {
    const std::string lang = OrbAPI::RecordField(ezGetOrbParam(), "sGateWayLang").toString();
    // The text is looked up in the gateway's language, with "th" if none is set, and then in
    // English. If both are missing, the box opens with an empty text.
    std::string text = OrbAPI::PacketReader::TextForLang(mReasonTexts, lang.empty() ? "th" : lang);
    if (text.empty()) text = OrbAPI::PacketReader::TextForLang(mReasonTexts, "en");
    Box("Normal", text, iBtnMode);
}

void DCEZoneUI::Box(const std::string& sType, const std::string& sText, int32_t iBtnMode) {
    ezSetMegBoxStatus(true, sType, app::PlainMsgText(sText), iBtnMode);
}

void DCEZoneUI::SaveSetting() {
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("SaveLocalSetting");
}

void DCEZoneUI::PlayButtonSound() {
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
}

std::shared_ptr<rt::DisplayObject> DCEZoneUI::ViewAt(std::string_view sPath) const {
    std::shared_ptr<rt::DisplayObject> at;
    const rt::DisplayObjectContainer* from = this;
    size_t start = 0;
    // Walks the path one name at a time: "TableUI_mc.UI_mc.Fun0_btn" looks up three nested
    // children. A missing name, or a step through something that isn't a container, gives null, so
    // callers check the result.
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

std::string DCEZoneUI::TextAt(std::string_view sPath) const {
    auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt(sPath));
    // A missing object and one that isn't a text field both give an empty string.
    return t ? t->text() : std::string();
}

void DCEZoneUI::bindMembers(rt::ClassBinder<DCEZoneUI>& b) {
    using C = DCEZoneUI;
    // These members are reached by name from outside the class, so the strings must stay the same
    // even if the C++ members are renamed.
    b.method("DoEnterZone", &C::DoEnterZone)
        .method("SetTableUIStatus", &C::SetTableUIStatus)
        .method("onZoneListBtnClick", &C::onZoneListBtnClick)
        .method("onZoneBtnClick", &C::onZoneBtnClick)
        .method("onTableBtnClick", &C::onTableBtnClick)
        .field("g_sNowWorkName", &C::g_sNowWorkName)
        .field("g_iClientAreaIndex", &C::g_iClientAreaIndex)
        .field("g_iNowPage", &C::g_iNowPage)
        .field("g_iPageMax", &C::g_iPageMax);
}

}  // namespace modules::dice
