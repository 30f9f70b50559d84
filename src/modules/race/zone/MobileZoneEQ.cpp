/*
 * Runs the race zone screen: it asks for the zone list, keeps the ids of the small and the big
 * zone, enters one on a tap or automatically, and rolls two jackpot counters. A first list request
 * and an entry request each start the packet watch, and a readable answer ends it. The id being
 * entered is stored before sending, and the answer must carry the same one. The counters work
 * apart from this: Roll sets targets and starting positions, the JP_4 rollers move themselves, and
 * StopTick allows them to stop one after another.
 */
#include "modules/race/zone/MobileZoneEQ.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "modules/race/zone/JP_4.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("MobileZoneEQ", MobileZoneEQ);

namespace {

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::PlayerParam;

// The index is the zone index used throughout: 0 is the small race, 1 the big one.
constexpr const char* kZoneBtn[] = {"ZoneList_mc.Zone0_mc", "ZoneList_mc.Zone1_mc"};
constexpr int64_t kRookieCoinFloor = 100000;

// Empty pieces are kept and the result is never empty: "a:b" gives two parts, "a:" gives "a" and
// "", and text without the separator comes back as one part.
std::vector<std::string> Split(const std::string& s, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t to = s.find(at, from);
        parts.push_back(s.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) return parts;
        from = to + 1;
    }
}

// The button index in a zone button's name ("Zone", i, "_mc"), or -1.
int32_t ZoneIndexOf(const rt::Event& e) {
    // currentTarget is the button the listener sits on, so "Zone1_mc" gives 1. Only one digit is
    // read, and the handlers check it against the zone count.
    auto* d = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    const std::string name = d ? d->name() : std::string();
    if (name.size() < 5 || name.rfind("Zone", 0) != 0 || name[4] < '0' || name[4] > '9') return -1;
    return name[4] - '0';
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

MobileZoneEQ::MobileZoneEQ() {
    // Made outside a module (a test's own instance), the controller is its own owner key.
    if (!ezOwnerKey()) SetOwnerKey(this);
    stop();
    auto domain = rt::ApplicationDomain::current();
    if (domain && domain->hasDefinition("MobileZoneUIEQ"))
        g_mScreen = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("MobileZoneUIEQ"));
    // An empty clip stands in for a missing screen, so g_mScreen is not null and lookups in it
    // simply find nothing.
    if (!g_mScreen) {
        DebugMsg("Proc == MobileZoneEQ Error : No MobileZoneUIEQ");
        g_mScreen = std::make_shared<rt::MovieClip>();
    }
    g_mScreen->setName("MobileZoneUIEQ");
    // Element 0 is the small counter, fed by JPAnime; element 1 is the big one, fed by JPAnime2.
    g_mCounters[0].sPath = "ZoneList_mc.JPAnime1_mc";
    g_mCounters[0].bSmall = true;
    g_mCounters[1].sPath = "ZoneList_mc.JPAnime2_mc";
}

MobileZoneEQ::~MobileZoneEQ() {
    if (!rt::EventLoop::hasCurrent()) return;
    for (Counter& c : g_mCounters)
        if (c.iTimer) rt::EventLoop::current().clearInterval(c.iTimer);
}

// Can run again after ezDoRelease: the screen is added only if it is not already here. A missing
// record or shell is logged and skips the rest of the setup, but the buttons are listened to all
// the same.
void MobileZoneEQ::ezDoInit() {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (zone) zone->sZoneTypeName = "eqslot";
    if (g_mScreen->parent() != this) addChild(g_mScreen);
    try {
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        auto shell = ezGetMainLoop();
        if (!zone || !gct || !shell) throw std::runtime_error("no shell or records");
        zone->bNewbieGuide = false;
        zone->bNewbieFinish = true;
        shell->tryCallMethod("SaveLocalSetting");
        if (!g_bIsScreenModify) {
            // Set before the list is looked up, so the shift is tried once only. The screen's
            // shape decides which offset is used, and -1 leaves the list where it is.
            g_bIsScreenModify = true;
            if (auto list = ViewAt("ZoneList_mc")) {
                if (gct->bIsWidthScreen && gct->iMobileModifyPosX != -1)
                    list->setX(gct->iMobileModifyPosX);
                else if (!gct->bIsWidthScreen && gct->iMobileModifyPosY != -1)
                    list->setY(gct->iMobileModifyPosY);
            }
        }
    } catch (const std::exception& e) {
        DebugMsg("Proc == ezDoInit Error : " + std::string(e.what()));
    }
    SetZoneBtnListen(true);
}

void MobileZoneEQ::ezDoRelease() { SetZoneBtnListen(false); }

void MobileZoneEQ::DisposeUI(std::string_view sName) {
    ezDoRelease();
    // Rollers are found through the screen's children, so they are halted before the children are
    // removed; a spinning one would go on moving off the display.
    for (int32_t n = 1; n <= 2; ++n)
        for (int32_t k = 1; k <= kRollers; ++k)
            if (auto r = Roller(n, k)) r->Halt();
    for (Counter& c : g_mCounters) {
        if (c.iTimer && rt::EventLoop::hasCurrent()) rt::EventLoop::current().clearInterval(c.iTimer);
        c.iTimer = 0;
    }
    while (g_mScreen->numChildren() > 0) g_mScreen->removeChildAt(0);
    ezPrintListenList(ezUITag());
    ezDisposeUI(sName);
}

// ---- the lobby's hooks -------------------------------------------------------------------------

void MobileZoneEQ::ezRevProtocol(const rt::Json& mPktObj) {
    const std::string proto = mPktObj.is_object() && mPktObj.contains("proto") &&
                                      mPktObj["proto"].is_string()
                                  ? mPktObj["proto"].get<std::string>()
                                  : std::string();
    if (!ezGetMainLoop()) return DebugMsg("Proc == ezRevProtocol : Not Shown " + proto);
    if (proto == "GWY2GCT_RSP_ZONE_LIST") return Pkt_GWY2GCT_RSP_ZONE_LIST(mPktObj);
    if (proto == "GWY2GCT_RSP_ENTER_ZONE") return Pkt_GWY2GCT_RSP_ENTER_ZONE(mPktObj);
}

void MobileZoneEQ::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    auto shell = ezGetMainLoop();
    bool back = iKeyCode == rt::Keyboard::BACK;
    // Backspace counts as the back key only on the "pc" platform.
    if (!back && iKeyCode == rt::Keyboard::BACKSPACE && shell) {
        auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
        back = lobby && lobby->sPlatform == "pc";
    }
    if (back && shell) shell->tryCallMethod("AskAPPExitNativeDialog");
}

void MobileZoneEQ::ezDoGetZoneList(bool bOnlyUpdate) {
    // Remembered until the answer arrives: an update neither starts the packet watch nor reports
    // the lobby ready, and an empty answer to it is ignored.
    g_bDoUpdateZoneList = bOnlyUpdate;
    Pkt_GCT2GWY_REQ_ZONE_LIST();
}

void MobileZoneEQ::ezResetSelectZone(bool bClearArea) {
    g_iEnterZoneID = -1;
    if (bClearArea) g_iClientAreaIndex = -1;
}

void MobileZoneEQ::ezZoneErrorBackToLobby(int32_t iZoneID) {
    // An error for a zone other than the one being entered is ignored. -1 is tested on its own
    // because it also means no zone chosen and would otherwise match.
    if (iZoneID == -1 || !ezGetMainLoop() || iZoneID != g_iEnterZoneID) return;
    ShowBox("Normal", LangText("MainMsg4"));
    ezResetSelectZone(true);
    ezSetLobbyMaskStatus(false);
    ezSetLoadingPage(1);
}

void MobileZoneEQ::ezNotifyZoneAction(const rt::Json& mObj) {
    // Read in place: g++ 12 at -O3 warns (falsely) inside the copy that value() makes.
    if (!mObj.is_object()) return;
    const auto proto = mObj.find("proto");
    if (proto == mObj.end() || *proto != "DBA2GCT_RSP_PLAYERINFO_PL") return;
    if (auto mark = ViewAt("ZoneList_mc.freeticket")) mark->setVisible(false);
}

void MobileZoneEQ::ezUpdateJackpot(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { DebugMsg(s); },
                           "GWY2GCT_NTF_JACKPOT");
    const std::string type = r.Text("type");
    if (type == "SLTEQ:COIN") return JPAnime2(r.Int("jp_money"));
    if (type == "SLTEQ:COINTINY") return JPAnime(r.Int("jp_money"));
}

// ---- the zone list -----------------------------------------------------------------------------

void MobileZoneEQ::Pkt_GCT2GWY_REQ_ZONE_LIST() {
    const rt::Value seq = OrbAPI::RecordField(ezGetMainInfo(), "iLoginNumber");
    rt::Json pkt = {{"proto", "GCT2GWY_REQ_ZONE_LIST"},
                    {"game_type", OrbAPI::RecordField(ezGetOrbParam(), "sGameType").toString()},
                    {"login_seq", seq.isNull() ? int64_t{-1} : seq.toInt()}};
    if (!g_bDoUpdateZoneList) ezStartWatchRevPacket(true);
    ezDoSendPktProc(pkt, ezUITag());
    // The counters start again from the login's amounts.
    rt::Json login = OrbAPI::RecordField(ezGetMainInfo(), "mLogin2").toJson();
    // A login record that is no object is read as an empty one. This runs for an update too, so
    // both counters roll again then.
    if (!login.is_object()) login = rt::Json::object();
    OrbAPI::PacketReader amounts(login, [this](const std::string& s) { DebugMsg(s); }, "mLogin2");
    JPAnime(amounts.Int("jackpot_eqp_tiny"));
    JPAnime2(amounts.Int("jackpot_eqp"));
}

void MobileZoneEQ::Pkt_GWY2GCT_RSP_ZONE_LIST(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { DebugMsg(s); });
    rt::Json payload;
    try {
        payload = r.NeedJsonText("payload");
    } catch (const std::exception& e) {
        // Nothing else happens: the packet watch runs out and the shell logs in again.
        return DebugMsg("Proc == Pkt_GWY2GCT_RSP_ZONE_LIST Error : " + std::string(e.what()));
    }
    OrbAPI::PacketReader p = r.Inner(payload, "payload");
    const rt::Json list = p.Array("zone_list");
    if (list.empty()) {
        // An empty answer to an update leaves the old ids in place. After a first request the
        // watch is stopped and a Relogin box is shown.
        if (g_bDoUpdateZoneList) {
            g_bDoUpdateZoneList = false;
            return;
        }
        ezKillWatchRevPacket(false);
        ezCriticalErrorHappend("沒有Zone List : " + std::to_string(list.size()));
        ShowBox("Relogin", LangText("ZoneMsg1"));
        return;
    }
    const std::string game = OrbAPI::RecordField(ezGetOrbParam(), "sGameType").toString();
    for (const rt::Json& entry : list) {
        OrbAPI::PacketReader z = p.Inner(entry, "zone_list");
        // A zone name reads as game, colon, kind. Entries of another game, of an unknown kind or
        // without an id are skipped. A kind listed twice keeps the last id, and one not listed
        // keeps its earlier id.
        const std::vector<std::string> parts = Split(z.Text("zone_name"), ':');
        if (parts.size() < 2 || parts[0] != game) continue;
        int32_t index = -1;
        if (parts[1] == kSmallZoneKind) index = 0;
        if (parts[1] == kBigZoneKind) index = 1;
        if (index < 0) continue;
        const std::optional<int64_t> id = z.Id("zone_id");
        if (!id) continue;
        // A button hidden at a tap before any list named its zone stays hidden for the life of
        // the screen: the zone may have closed since, and a new visit lists it afresh.
        (index == 0 ? g_ZoneID_0 : g_ZoneID) = static_cast<int32_t>(*id);
    }
    if (g_bDoUpdateZoneList) {
        g_bDoUpdateZoneList = false;
    } else {
        ezKillWatchLoadUI(true);
        ezKillWatchRevPacket(true);
        if (auto lobby = ezGetInterface("LobbyUI"); !lobby || !lobby->tryCallMethod("LobbyIsReady"))
            DebugMsg("Proc == Pkt_GWY2GCT_RSP_ZONE_LIST : No LobbyIsReady");
    }
    // One automatic entry per change-game request: LobbyIsReady has consumed "gameList" by now.
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!zone) return;
    const auto done = zone->mZoneInfo.find("autoenter");
    if (done != zone->mZoneInfo.end() && done->is_boolean() && done->get<bool>()) return;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto lobbyParam = ezAs<LobbyParam>(ezGetLobbyParam());
    // A player of level index 1 with 99,999 coins stays at the zone list; with 100,000 the
    // automatic entry goes on.
    if (player && lobbyParam && lobbyParam->GetLevelIndex(player->sPlayerLevel) == 1 &&
        player->iPlayCoin < kRookieCoinFloor)
        return;
    const rt::Json change = OrbAPI::RecordField(ezGetMainInfo(), "mChangeGameData").toJson();
    const auto go = change.is_object() ? change.find("sGoGameType") : change.end();
    if (go == change.end() || !go->is_string() || go->get<std::string>().empty()) return;
    enterSmallRace();
    // Set even when enterSmallRace had no zone id and only hid the button, so the next list makes
    // no second attempt while the mark stands.
    zone->mZoneInfo["autoenter"] = true;
}

// ---- entering a zone ---------------------------------------------------------------------------

void MobileZoneEQ::onZoneBtnClick(int32_t iIndex) {
    if (iIndex < 0 || iIndex >= g_iZoneMax) return;
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
    SetButtonLook(iIndex, 1);
    g_iClientAreaIndex = iIndex;
    // An id of 0 means no list has named this zone: its button is hidden and nothing is sent.
    if ((iIndex == 0 ? g_ZoneID_0 : g_ZoneID) == 0) return ShowZoneBtn(iIndex, false);
    SendEnterZone(iIndex);
    ezHackClearMemory();
}

// The automatic entry skips what belongs to a tap: the sound, the button look and
// g_iClientAreaIndex.
void MobileZoneEQ::enterSmallRace() {
    if (g_ZoneID_0 == 0) return ShowZoneBtn(0, false);
    SendEnterZone(0);
}

void MobileZoneEQ::SendEnterZone(int32_t iIndex) {
    // Stored before the request goes out, since the answer is compared with it.
    g_iEnterZoneID = iIndex == 0 ? g_ZoneID_0 : g_ZoneID;
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam())) {
        zone->EQ_ZoneID = g_iEnterZoneID;
        zone->EQ_smallzone = iIndex == 0;
    }
    Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iEnterZoneID);
}

void MobileZoneEQ::Pkt_GCT2GWY_REQ_ENTER_ZONE(int32_t iZoneID) {
    ezSetLoadingPage(4);
    ezStartWatchRevPacket(true);
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_ENTER_ZONE"}, {"zone_id", iZoneID}}, ezUITag());
}

void MobileZoneEQ::Pkt_GWY2GCT_RSP_ENTER_ZONE(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { DebugMsg(s); });
    const std::optional<int64_t> zoneID = r.Id("zone_id");
    OrbAPI::PacketReader::Result result;
    // An answer that cannot be read is dropped with the packet watch still running: its time-out
    // logs in again, as for no answer, instead of leaving the overlay up with nothing to end it.
    try {
        result = r.ReadResult("result");
    } catch (const std::exception& e) {
        DebugMsg("Proc == Pkt_GWY2GCT_RSP_ENTER_ZONE Error : " + std::string(e.what()));
        return;
    }
    // An answer without a zone id is dropped in the same way, with the watch still running.
    if (!zoneID) return;
    ezKillWatchRevPacket(false);
    // Success needs both a good result and the id asked for. A good answer for zone 7 while 5 is
    // being entered ends in ZoneMsg2; a refusal shows its own reason.
    if (result.ok() && *zoneID == g_iEnterZoneID) {
        if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam())) {
            gct->bPausePktRun = true;
            gct->bPauseMainLoopCheck = true;
        }
        const std::string work = OrbAPI::RecordField(ezGetGCTParam(), "sNowWorkName").toString();
        // The shell takes the lobby, and this module with it, off the stage inside the call.
        std::shared_ptr<rt::DisplayObject> keep = shared_from_this();
        if (auto shell = ezGetMainLoop()) shell->tryCallMethod("EnterToGameUIProc", {rt::Value(work)});
        return;
    }
    if (result.ok()) {
        ezCriticalErrorHappend("進Zone ID發生錯誤 : " + std::to_string(g_iEnterZoneID) + " " +
                               std::to_string(*zoneID));
        ShowBox("Normal", LangText("ZoneMsg2"));
    } else {
        const std::string lang = OrbAPI::RecordField(ezGetOrbParam(), "sGateWayLang").toString();
        ShowBox("Normal", result.ReasonText(lang.empty() ? "th" : lang));
    }
    ezSetLobbyMaskStatus(false);
    ezSetLoadingPage(1);
}

// ---- jackpot counters --------------------------------------------------------------------------

void MobileZoneEQ::JPAnime(int64_t iAmount) { Roll(g_mCounters[0], iAmount); }
void MobileZoneEQ::JPAnime2(int64_t iAmount) { Roll(g_mCounters[1], iAmount); }

// Rolls a counter to iAmount, jp1 being the units. For 12345, rollers 7 and 6 go blank and rollers
// 5 to 1 get the targets 1, 2, 3, 4 and 5. The counter must be an element of g_mCounters, since
// its address tells which one it is.
void MobileZoneEQ::Roll(Counter& c, int64_t iAmount) {
    const int32_t counter = &c == &g_mCounters[0] ? 1 : 2;
    // Seven rollers show at most 9,999,999; a negative amount has no digits to stop on.
    std::string text = std::to_string(std::clamp<int64_t>(iAmount, 0, kCounterMax));
    const int32_t length = static_cast<int32_t>(text.size());
    // Unused high places are put straight on the blank; a roller spinning towards a blank target
    // would pass from 9 to 0 without meeting it.
    for (int32_t k = length + 1; k <= kRollers; ++k) {
        if (auto r = Roller(counter, k)) {
            r->num = "";
            r->StopAt(JP_4::kBlank);
        }
    }
    // Padding to eight characters lets roller k read text[8 - k] at each length: 12345 becomes
    // 00012345, so roller 1 reads 5 and roller 5 reads 1.
    text.insert(0, 8 - text.size(), '0');
    c.iSteps = 0;
    // Lets a tick that outlives the controller return before it touches a member.
    std::weak_ptr<const void> alive = lifetime();
    // Each timer counts its own ticks and clears itself by its own id, because a later Roll puts
    // another id into c.iTimer. The id is shared since setInterval returns it only after the
    // callback is made.
    auto ticks = std::make_shared<int32_t>(0);
    auto id = std::make_shared<rt::EventLoop::TimerId>(0);
    *id = rt::EventLoop::current().setInterval(
        [this, alive, counter, ticks, id] {
            if (alive.expired()) return;
            if (++*ticks >= kStopTicks) rt::EventLoop::current().clearInterval(*id);
            StopTick(g_mCounters[static_cast<size_t>(counter - 1)]);
        },
        kStopTickMs, ezOwnerKey());
    c.iTimer = *id;
    for (int32_t k = std::min(length, kRollers); k >= 1; --k) {
        auto r = Roller(counter, k);
        if (!r) continue;
        int32_t n = r->Position();
        // On its first roll, roller 4 of the small counter waits for the fourth StopTick, while
        // the others may stop at once. checkStop is not reset, so later rolls find it set.
        if (!c.bSmall || k != 4) r->checkStop = true;
        const char digit = text[static_cast<size_t>(8 - k)];
        r->num = std::string(1, digit);
        // A roller already on its digit starts two places further on, so that it turns: for digit
        // 5 it stands on position 6, restarts on 8 and comes round to 6. For digit 9 the sum 12 is
        // held to 11, the blank.
        if (n == digit - '0' + 1) n = std::min(n + 2, JP_4::kBlank);
        r->SpinFrom(n);
        // The lower rollers start staggered: roller 1 on 8, roller 2 on 7, roller 3 on 6. If an
        // old target stops one here, its own later pass spins it again, which is why the outer
        // loop runs downwards.
        for (int32_t m = k - 1; m >= 1; --m)
            if (auto lower = Roller(counter, m)) lower->SpinFrom(9 - m);
    }
}

// The first tick allows roller 7 to stop, the second 7 and 6, and the seventh, with s at 6,
// reaches roller 1 and clears the timer. The count still goes up after that, so seven ticks leave
// it at 7.
void MobileZoneEQ::StopTick(Counter& c) {
    const int32_t counter = &c == &g_mCounters[0] ? 1 : 2;
    const int32_t s = c.iSteps;
    for (int32_t k = kRollers; k >= std::max(1, kRollers - s); --k)
        if (auto r = Roller(counter, k)) r->checkStop = true;
    if (s >= 6 && c.iTimer) {
        rt::EventLoop::current().clearInterval(c.iTimer);
        c.iTimer = 0;
    }
    ++c.iSteps;
}

// ---- buttons -----------------------------------------------------------------------------------

void MobileZoneEQ::SetZoneBtnListen(bool bAdd) {
    // Asking for the present state again does nothing, so no listener is added twice and DisposeUI
    // can follow a release.
    if (bAdd == g_bListening) return;
    g_bListening = bAdd;
    for (int32_t i = 0; i < g_iZoneMax; ++i) {
        auto btn = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt(kZoneBtn[i]));
        if (!btn) {
            DebugMsg("Proc == SetZoneBtnListen Error : No " + std::string(kZoneBtn[i]));
            continue;
        }
        btn->setMouseChildren(false);
        if (bAdd) SetButtonLook(i, 1);
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::CLICK, rt::Listener(this, &MobileZoneEQ::onZoneBtnEvent), true);
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &MobileZoneEQ::onZoneBtnPress));
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::MOUSE_OUT, rt::Listener(this, &MobileZoneEQ::onZoneBtnLeave));
    }
}

void MobileZoneEQ::onZoneBtnEvent(rt::Event& e) { onZoneBtnClick(ZoneIndexOf(e)); }
void MobileZoneEQ::onZoneBtnPress(rt::Event& e) { SetButtonLook(ZoneIndexOf(e), 2); }
void MobileZoneEQ::onZoneBtnLeave(rt::Event& e) { SetButtonLook(ZoneIndexOf(e), 1); }

// Frame 2 of BG_mc is the pressed look, frame 1 the normal one. The -1 that ZoneIndexOf gives for
// an unreadable name is dropped here.
void MobileZoneEQ::SetButtonLook(int32_t iIndex, int32_t iFrame) {
    if (iIndex < 0 || iIndex >= g_iZoneMax) return;
    if (auto bg = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt(std::string(kZoneBtn[iIndex]) + ".BG_mc")))
        bg->gotoAndStop(iFrame);
}

// iIndex is not checked here and must be 0 or 1, as the callers ensure.
void MobileZoneEQ::ShowZoneBtn(int32_t iIndex, bool bShow) {
    if (auto btn = ViewAt(kZoneBtn[iIndex])) btn->setVisible(bShow);
}

// ---- helpers -----------------------------------------------------------------------------------

void MobileZoneEQ::ShowBox(const std::string& sType, const std::string& sText) {
    ezSetMegBoxStatus(true, sType, app::PlainMsgText(sText), 0);
}

std::string MobileZoneEQ::LangText(std::string_view sKey) {
    const rt::Value v = OrbAPI::RecordField(ezGetLanguageObj(), sKey);
    return v.isString() ? v.toString() : std::string();
}

// Follows a dotted path of child names down from the screen: "ZoneList_mc.Zone0_mc.BG_mc" takes
// three lookups. A missing child, or a step through something that is no container, gives null,
// which callers must expect.
std::shared_ptr<rt::DisplayObject> MobileZoneEQ::ViewAt(std::string_view sPath) const {
    std::shared_ptr<rt::DisplayObject> at;
    const rt::DisplayObjectContainer* from = g_mScreen.get();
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

// Both numbers count from 1: counter 2, roller 3 is "ZoneList_mc.JPAnime2_mc.jp3". The result is
// null when that child is absent or not a JP_4.
std::shared_ptr<JP_4> MobileZoneEQ::Roller(int32_t iCounter, int32_t k) const {
    if (iCounter < 1 || iCounter > 2) return nullptr;
    return std::dynamic_pointer_cast<JP_4>(
        ViewAt(g_mCounters[static_cast<size_t>(iCounter - 1)].sPath + ".jp" + std::to_string(k)));
}

// Reads what the rollers show now, highest place first. Position 6 gives 5, and a blank or absent
// roller gives a space, so a settled 12345 has two spaces before it.
std::string MobileZoneEQ::CounterText(int32_t iCounter) const {
    std::string out;
    for (int32_t k = kRollers; k >= 1; --k) {
        auto r = Roller(iCounter, k);
        const int32_t p = r ? r->Position() : JP_4::kBlank;
        out += p >= 1 && p <= 10 ? static_cast<char>('0' + p - 1) : ' ';
    }
    return out;
}

// Gives the ticks counted since the last Roll, or -1 for a counter number other than 1 and 2.
int32_t MobileZoneEQ::StopSteps(int32_t iCounter) const {
    return iCounter >= 1 && iCounter <= 2 ? g_mCounters[static_cast<size_t>(iCounter - 1)].iSteps : -1;
}

void MobileZoneEQ::bindMembers(rt::ClassBinder<MobileZoneEQ>& b) {
    using C = MobileZoneEQ;
    b.method("onZoneBtnClick", &C::onZoneBtnClick)
        .method("enterSmallRace", &C::enterSmallRace)
        .method("JPAnime", &C::JPAnime)
        .method("JPAnime2", &C::JPAnime2)
        .field("g_iEnterZoneID", &C::g_iEnterZoneID)
        .field("g_iClientAreaIndex", &C::g_iClientAreaIndex)
        .field("g_ZoneID", &C::g_ZoneID)
        .field("g_ZoneID_0", &C::g_ZoneID_0);
}

}  // namespace modules::race
