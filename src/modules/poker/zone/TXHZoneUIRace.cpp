// The tournament flow of the zone: registration and quit, entering a running tournament's table,
// the ticket check of the prize tournaments with its tips, the server clock and the results, the
// race-starting notice and the automatic join it starts.
#include <limits>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"

namespace modules::poker {

namespace {

using MobileLobby::LobbyData::GameParam;
using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SettingParam;

// Passed as the fallback when the result field is read, so that a reply without one cannot pass
// for 0, the code for success.
constexpr int64_t kNoResult = std::numeric_limits<int64_t>::min();
constexpr std::string_view kRaceNoticeSymbol = "TXHZRaceNoticeUI";

// Race types 4 and 5 go through the ticket check, both after a registration and before a running
// table is entered. A further prize type also needs its own rule in TipsResult and its own tip
// variant in the ticket reply handler, where whatever is not type 4 gets variant 1.
bool PrizeRace(int32_t iType) {
    return iType == 4 || iType == 5;
}

// The ticket results that lead to the tips, by race type.
bool TipsResult(int32_t iType, const std::string& sResult) {
    if (iType == 4) return sResult.empty();
    // The text "3wCoin_2015" leads to the tips for type 5 alone. With type 4 the same text counts
    // as a ticket, because there just an empty result brings up the tips.
    if (iType == 5) return sResult.empty() || sResult == "3wCoin_2015";
    return false;
}

// Turns a stored volume text into a level from 0 to 100. One character that is not a digit makes
// the whole text 0, so "12a" gives 0, and so does an empty text. Stopping as soon as the number
// passes 100 also keeps a long run of digits from overflowing the int: "1005" returns 100.
int32_t LevelOf(const std::string& s) {
    int32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        if (n > 100) return 100;
    }
    return n;
}

}  // namespace

// ---- envelopes ---------------------------------------------------------------------------------

void TXHZoneUI::SendZonePayloadPkt(const rt::Json& mPkt) {
    // Zone requests travel in two layers. The inner packet keeps its own proto and is dumped to
    // JSON text, which becomes the payload field of the gateway packet. The payload is therefore a
    // string, not a nested object.
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_ZON_PAYLOAD}, {"payload", mPkt.dump()}},
                    g_sUIName);
}

// Sends an action through the gateway, with the action itself dumped to text inside the envelope.
// Kind 1 asks for the weekly pot rows and is sent from the zone list; kind 2 is the ticket check
// used by registration and by entering a prize race. Another kind is logged and nothing is sent.
void TXHZoneUI::Pkt_GCT2GWY_ACTION_XYZ(int32_t iKind) {
    rt::Json action;
    if (iKind == 1) {
        action = {{"proto", g_mTXHZoneProtocol->GCT2TXH_REQ_WEEKLY_POT_BOTS_PL}, {"rows", 100}};
    } else if (iKind == 2) {
        action = {{"proto", g_mTXHZoneProtocol->GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY}};
    } else {
        ZoneDebugMsg("Proc == Pkt_GCT2GWY_ACTION_XYZ : No Kind " + std::to_string(iKind));
        return;
    }
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_ACTION_XYZ},
                     {"xyz", "TXH"},
                     {"server_id", -1},
                     {"action", action.dump()}},
                    g_sUIName);
}

// ---- registration and quit ---------------------------------------------------------------------

void TXHZoneUI::Pkt_GCT2ZON_REQ_TXH_RACE_REGISTER_PL(const std::string& sRaceID) {
    // The loading page and the packet watch go up before the request leaves. The reply handler
    // ends the watch, and it decides whether the loading page closes at once or stays for the
    // ticket check.
    ezSetLoadingPage(4);
    ezStartWatchRevPacket(true);
    SendZonePayloadPkt(
        {{"proto", g_mTXHZoneProtocol->GCT2ZON_REQ_TXH_RACE_REGISTER_PL}, {"race_id", sRaceID}});
}

void TXHZoneUI::Pkt_ZON2GCT_RSP_TXH_RACE_REGISTER_PL(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    // The reason is kept in a member, not a local, because for a prize race it is shown later: by
    // the ticket reply if no tips are due, or by the wait timer if that reply does not come.
    g_oMsgValue = r.JsonText("reason");
    const int64_t code = r.Int("result", kNoResult);
    const std::string race = r.Text("race_id");
    // g_iRaceTypeTip was set by RaceUIBtnProc when the request was sent, since the race type is
    // not read from this reply. A failed registration skips the ticket check even for a prize race
    // and shows its reason straight away.
    if (PrizeRace(g_iRaceTypeTip) && code == 0) {
        // The loading page stays up until the ticket reply, or until its wait runs out.
        Pkt_GCT2GWY_ACTION_XYZ(2);
        // The watch on the registration reply has just been ended, so the ticket request gets a
        // timer of its own. Without it a lost reply would leave the loading page up.
        StartRaceTicketWait();
    } else {
        ezSetLoadingPage(1);
        ezSetMegBoxStatus(true, "Normal", OrbAPI::PacketReader::TextForLang(g_oMsgValue, GateWayLang()),
                          0);
    }
    if (code == 0) {
        CallView("RaceUI_mc", "SetRegisterStatus", {rt::Value(true), rt::Value(race)});
    } else {
        // After a refusal the screen's list may no longer match the server, so it is requested
        // again for the current zone and level instead of changing one race's status.
        Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
    }
}

void TXHZoneUI::Pkt_GCT2ZON_REQ_TXH_RACE_QUIT_PL(const std::string& sRaceID,
                                                 const std::string& sRaceName) {
    // The race name is remembered here because the quit reply is read just for reason, result and
    // race_id, while the message box puts the name in front of the reason.
    g_sCancelRaceName = sRaceName;
    ezSetLoadingPage(4);
    ezStartWatchRevPacket(true);
    SendZonePayloadPkt({{"proto", g_mTXHZoneProtocol->GCT2ZON_REQ_TXH_RACE_QUIT_PL}, {"race_id", sRaceID}});
}

void TXHZoneUI::Pkt_ZON2GCT_RSP_TXH_RACE_QUIT_PL(const rt::Json& mPktObj) {
    ezSetLoadingPage(1);
    ezKillWatchRevPacket(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const rt::Json texts = r.JsonText("reason");
    const int64_t code = r.Int("result", kNoResult);
    const std::string race = r.Text("race_id");
    ezSetMegBoxStatus(true, "Normal",
                      "【" + g_sCancelRaceName + "】\n" +
                          OrbAPI::PacketReader::TextForLang(texts, GateWayLang()),
                      0);
    if (code == 0) {
        CallView("RaceUI_mc", "SetRegisterStatus", {rt::Value(false), rt::Value(race)});
    } else {
        Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
    }
}

// ---- the ticket check --------------------------------------------------------------------------

int64_t TXHZoneUI::ReplyTimeOutMs() {
    // The shell gives its timeout in seconds and the timer wants milliseconds, so 30 becomes
    // 30000. A missing shell, a failed call, or a value that is not a number above zero falls back
    // to 20 seconds.
    rt::Value v;
    if (auto shell = ezGetMainLoop();
        shell && shell->tryCallMethod("bcGetRevNormalTimeOut", {}, &v) && v.isNumber() && v.toInt() > 0)
        return v.toInt() * 1000;
    return 20000;
}

// Guards the ticket request sent after a registration. An earlier wait is cancelled first, so at
// most one timer is pending and its ID is the one kept in g_iRaceTicketWaitTimerID. When the time
// runs out the registration has still succeeded, so the player gets the stored registration
// reason, not an error.
void TXHZoneUI::StartRaceTicketWait() {
    CancelRaceTicketWait();
    std::weak_ptr<const void> alive = lifetime();
    g_iRaceTicketWaitTimerID = rt::EventLoop::current().setTimeout(
        [this, alive] {
            // The callback holds a bare this pointer, so the lifetime token has to be tested
            // before a member is touched. The ID is then set to 0, the mark for no pending timer,
            // so a later cancel does not clear a timer that has already fired.
            if (alive.expired()) return;
            g_iRaceTicketWaitTimerID = 0;
            ZoneDebugMsg("Proc == StartRaceTicketWait : No Ticket Reply");
            ezSetLoadingPage(1);
            ezSetMegBoxStatus(true, "Normal",
                              OrbAPI::PacketReader::TextForLang(g_oMsgValue, GateWayLang()), 0);
        },
        ReplyTimeOutMs(), ezOwnerKey());
}

void TXHZoneUI::CancelRaceTicketWait() {
    if (g_iRaceTicketWaitTimerID) rt::EventLoop::current().clearTimeout(g_iRaceTicketWaitTimerID);
    g_iRaceTicketWaitTimerID = 0;
}

void TXHZoneUI::Pkt_TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    // The wait ends before the race type is tested, so a reply that is then ignored still stops
    // the timer and no late message box follows.
    CancelRaceTicketWait();
    if (!PrizeRace(g_iRaceTypeTip)) return;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const bool tips = TipsResult(g_iRaceTypeTip, r.Text("result"));
    const int32_t variant = g_iRaceTypeTip == 4 ? 0 : 1;
    // The same reply serves two paths, told apart by this flag. When the player was entering a
    // table, a good ticket goes on to the join of g_iRaceIDValue and the loading page is left as
    // it is. After a registration there is no table to join, so a good ticket closes the loading
    // page and shows the registration reason.
    if (g_bRaceintoGame) {
        if (tips) {
            ezSetLoadingPage(1);
            SetRaceBuyTipsUIStatus(true, mPktObj, variant);
        } else {
            Pkt_GCT2GWY_REQ_JOIN_TABLE(g_iRaceIDValue);
        }
        return;
    }
    ezSetLoadingPage(1);
    if (tips) {
        SetRaceBuyTipsUIStatus(true, mPktObj, variant);
    } else {
        ezSetMegBoxStatus(true, "Normal", OrbAPI::PacketReader::TextForLang(g_oMsgValue, GateWayLang()),
                          0);
    }
}

void TXHZoneUI::SetRaceBuyTipsUIStatus(bool bShow, const rt::Json&, int32_t iTip) {
    if (bShow) {
        CallView("RaceBuyTips_mc", "SetUIStatus",
                 {rt::Value(true), Reporter("RaceBuyTipsUIBtnProc"), rt::Value(iTip),
                  rt::Value(g_bRaceintoGame)});
    } else {
        CallView("RaceBuyTips_mc", "SetUIStatus", {rt::Value(false)});
    }
}

void TXHZoneUI::RaceBuyTipsUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    ZoneDebugMsg("Proc == RaceBuyTipsUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayBtnSound();
    // Index 0 carries on without a purchase: it joins the remembered table if the tips interrupted
    // an entry, and does nothing more after a registration, which is already complete. Index 1
    // opens the store and leaves the join to a new tap by the player.
    if (iIndex == 0) {
        if (g_bRaceintoGame) Pkt_GCT2GWY_REQ_JOIN_TABLE(g_iRaceIDValue);
    } else if (iIndex == 1) {
        if (auto player = ezAs<PlayerParam>(ezGetPlayerParam())) player->iDepositTime = 0;
        OpenCoinStore();
    }
}

void TXHZoneUI::OpenCoinStore() {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    // The web page is chosen when bOrbapk is set, whatever the device. Otherwise it takes a device
    // other than iOS, bMoreDeposit set and a login type other than the one excluded below. An iOS
    // device with bMoreDeposit but without bOrbapk thus gets the mobile store, as does a missing
    // lobby record without bOrbapk.
    const bool ios = lobby && lobby->sDeviceOS.find("iOS") != std::string::npos;
    const bool moreDeposit = lobby && lobby->bMoreDeposit;
    const bool zenda = orb && orb->sLoginType == "Zenda";
    const bool web = (orb && orb->bOrbapk) || (!ios && moreDeposit && !zenda);
    if (web) {
        CallLobby("EnterWebMoreDespoit2", {rt::Value("")});
    } else {
        CallLobby("EnterMobileStore", {rt::Value("Lobby")});
    }
}

// ---- the screen's reports ----------------------------------------------------------------------

void TXHZoneUI::RaceUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    ZoneDebugMsg("Proc == RaceUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    if (iKind == 1) {
        // A tap on the slot already chosen returns before the button sound, so it stays silent as
        // well as without effect.
        if (iIndex == g_iClientAreaIndex) return;
        PlayBtnSound();
        return SameSlotEnter(iIndex);
    }
    // Kinds 6 and 7 are answered above the PlayBtnSound call, so the clock and list requests they
    // make are silent. Moving them below it would add a click to both.
    if (iKind == 6) return Pkt_GCT2ZON_REQ_SERVERTIME_PL();
    if (iKind == 7) return Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
    PlayBtnSound();
    // Reports may come without an object. An empty one stands in, so the reader below has an
    // object to look its fields up in.
    const rt::Json data = mData.is_object() ? mData : rt::Json::object();
    OrbAPI::PacketReader r(data, [this](const std::string& s) { ZoneDebugMsg(s); }, "RaceUIBtnProc");
    if (iKind == 0 && iIndex == 0) {
        BackFromZoneScreen(6);
    } else if (iKind == 3 && iIndex == 1) {
        const int32_t type = static_cast<int32_t>(r.OptInt("sType"));
        // The type is stored before the request because the reply handler uses it to decide on the
        // ticket check. For an ordinary race it is set to 0, which clears a type 4 or 5 left over
        // from an earlier race.
        g_iRaceTypeTip = PrizeRace(type) ? type : 0;
        g_bRaceintoGame = false;
        Pkt_GCT2ZON_REQ_TXH_RACE_REGISTER_PL(r.Text("sRaceID"));
    } else if (iKind == 3 && iIndex == 2) {
        const std::string id = r.Text("sRaceID");
        Pkt_GCT2ZON_REQ_TXH_RACE_QUIT_PL(id, r.OptText("sRaceName"));
    } else if (iKind == 3 && iIndex == 3) {
        const std::string table = r.OptText("sZoneTableID");
        // A join needs both an entered zone, where -1 means none, and a table ID. The message
        // carries both values, and its code 2 tells this case from code 1 on the table screen and
        // code 3 in the automatic join.
        if (g_iEnterZoneID == -1 || table.empty()) {
            ezSetMegBoxStatus(true, "Normal",
                              ZoneText("ZoneMsg6") + "(Code : 2)[" + std::to_string(g_iEnterZoneID) +
                                  "_" + table + "]",
                              0);
            return;
        }
        // The table ID is kept because a prize race does not join here. The join comes later, from
        // the ticket reply or from the tips' continue button, and both read this member.
        g_iRaceIDValue = table;
        const int32_t type = static_cast<int32_t>(r.OptInt("sType"));
        if (PrizeRace(type)) {
            g_iRaceTypeTip = type;
            g_bRaceintoGame = true;
            Pkt_GCT2GWY_ACTION_XYZ(2);
        } else {
            g_iRaceTypeTip = 0;
            Pkt_GCT2GWY_REQ_JOIN_TABLE(table);
        }
    } else if (iKind == 5 && iIndex == 0) {
        Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
    } else if (iKind == 5 && iIndex == 1) {
        Pkt_GCT2GWY_REQ_RACE_RANK();
    }
}

// ---- clock and results -------------------------------------------------------------------------

void TXHZoneUI::Pkt_GCT2ZON_REQ_SERVERTIME_PL() {
    SendZonePayloadPkt({{"proto", g_mTXHZoneProtocol->GCT2ZON_REQ_SERVERTIME_PL}});
}

void TXHZoneUI::Pkt_ZON2GCT_RSP_SERVERTIME_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    CallView("RaceUI_mc", "UpdateServerTime", {rt::Value(r.Int("servertime"))});
}

void TXHZoneUI::Pkt_GCT2GWY_REQ_RACE_RANK() {
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_RACE_RANK}, {"game_type", "TXH"}},
                    g_sUIName);
}

void TXHZoneUI::Pkt_GWY2GCT_RSP_RACE_RANK(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    // The ranking is accepted either as an array or as JSON text that holds one. In the other
    // cases the list stays empty and a log line says why. SetRankData is still called then, so the
    // view gets an empty list in place of older rows.
    rt::Json list = rt::Json::array();
    if (r.Has("race_rank") && mPktObj["race_rank"].is_string()) {
        const auto decoded = rt::parseJson(mPktObj["race_rank"].get<std::string>());
        if (decoded && decoded->is_array()) {
            list = *decoded;
        } else {
            ZoneDebugMsg("Proc == Pkt_GWY2GCT_RSP_RACE_RANK : race_rank is no list");
        }
    } else if (r.Has("race_rank") && mPktObj["race_rank"].is_array()) {
        list = mPktObj["race_rank"];
    } else {
        ZoneDebugMsg("Proc == Pkt_GWY2GCT_RSP_RACE_RANK : No race_rank");
    }
    CallView("RaceUI_mc", "SetRankData", {rt::Value(list)});
}

// ---- the race-starting notice ------------------------------------------------------------------

void TXHZoneUI::Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE(const rt::Json& mPktObj) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!orb) return ZoneDebugMsg("Proc == PREPARE_TO_START_RACE : No OrbParam");
    // At a table the table shows its own notice.
    if (gct && gct->sNowWorkName == "GameUI") return;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const std::string msg = r.Text("msg");
    rt::Json texts;
    // The notice comes in two forms. A non-empty msg is JSON text whose own msg field leads to the
    // texts under reason; without it the texts are taken from i18n_string. Both give a set of
    // texts by language, from which the next step picks one.
    if (!msg.empty()) {
        const rt::Json outer = r.JsonText("msg");
        texts = r.Inner(outer, "msg").JsonText("reason");
    } else {
        texts = r.JsonText("i18n_string");
    }
    std::string text = OrbAPI::PacketReader::TextForLang(texts, orb->sDevLang);
    const int64_t seconds = r.Int("seconds");
    // With a countdown the text is cut at the first '|': "Soon|Now" with 30 seconds shows "Soon",
    // while with 0 seconds the whole text stays. A text without '|' is kept complete, since find
    // then returns npos and substr takes everything.
    if (seconds > 0) text = text.substr(0, text.find('|'));
    rt::Json tableID = mPktObj.contains("table_id") ? mPktObj["table_id"] : rt::Json("0");
    SetRaceNoticeUIStatus(true, {{"iTime", seconds}, {"iTableID", tableID}, {"sMsg", text}});
}

void TXHZoneUI::SetRaceNoticeUIStatus(bool bShow, const rt::Json& mData) {
    if (!bShow) {
        // Hiding takes the notice off its parent but keeps the object, so the next notice reuses
        // it instead of building another.
        if (!g_mRaceNoticeUI_mc) return;
        if (auto* parent = g_mRaceNoticeUI_mc->parent()) parent->removeChild(g_mRaceNoticeUI_mc.get());
        g_mRaceNoticeUI_mc->setVisible(false);
        return;
    }
    auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("RaceNoticeLayer_mc"));
    if (!layer) return ZoneDebugMsg("Proc == SetRaceNoticeUIStatus Error : No RaceNoticeLayer_mc");
    if (!g_mRaceNoticeUI_mc) {
        // Made as the module's code from the module's own package.
        rt::OwnerScope scope(ezOwnerKey());
        auto domain = rt::ApplicationDomain::current();
        try {
            // A missing symbol, an exception or an object of another type all leave the member
            // null. The notice is then given up with a log line, and the next one tries the
            // creation again.
            if (domain && domain->hasDefinition(kRaceNoticeSymbol))
                g_mRaceNoticeUI_mc =
                    std::dynamic_pointer_cast<rt::DisplayObject>(domain->instance(kRaceNoticeSymbol));
        } catch (const std::exception& e) {
            ZoneDebugMsg("Proc == SetRaceNoticeUIStatus Error : " + std::string(e.what()));
        }
        if (!g_mRaceNoticeUI_mc)
            return ZoneDebugMsg("Proc == SetRaceNoticeUIStatus Error : No TXHZRaceNoticeUI");
        g_mRaceNoticeUI_mc->setName("RaceNoticeUI_mc");
    }
    // A reused notice was taken off the layer when it was hidden, so it is added again here. If a
    // second notice arrives while the first is still up, the parent already matches and just the
    // content is renewed.
    if (g_mRaceNoticeUI_mc->parent() != layer.get()) layer->addChild(g_mRaceNoticeUI_mc);
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    const std::string sound = RoleSoundFile("txf040.mp3");
    // An empty path means the sound folder was rejected, and the notice then appears without
    // sound. Without a settings record the level is 0.
    if (!sound.empty() && g_mSEPlayer)
        g_mSEPlayer->CallSoundMediaPlay(sound, setting ? LevelOf(setting->sSoundEff) : 0, false);
    if (!g_mRaceNoticeUI_mc->tryCallMethod("UIInit", {rt::Value(mData), Reporter("RaceNoticeUIBtnProc")}))
        ZoneDebugMsg("Proc == SetRaceNoticeUIStatus Error : No UIInit");
    g_mRaceNoticeUI_mc->setVisible(true);
}

void TXHZoneUI::RaceNoticeUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    ZoneDebugMsg("Proc == RaceNoticeUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayBtnSound();
    if (iKind != 0 || iIndex != 0) return;
    const rt::Json data = mData.is_object() ? mData : rt::Json::object();
    OrbAPI::PacketReader r(data, [this](const std::string& s) { ZoneDebugMsg(s); }, "race notice");
    // The table ID is stored before step 0 starts, because the join comes after a delay and
    // perhaps after a zone change, and it reads this member then. Both values are also written to
    // the zone info; step 2 resets all four places.
    g_sRaceTableID = r.Text("sTableID");
    g_bDoAutoJoinRace = true;
    WriteZoneInfo("sRaceTableID", g_sRaceTableID);
    WriteZoneInfo("bDoAutoJoinRace", true);
    DoAutoJoinRaceProc(0);
}

std::string TXHZoneUI::RoleSoundFile(std::string_view sFile) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto game = ezAs<GameParam>(ezGetGameParam());
    // The path is the language folder, the game folder, a slash, the sound folder and the file
    // name. With "en/" and "txh" and no game record it becomes "en/txh/RoleSound/txf040.mp3". The
    // language and sound folders must bring their own trailing slash, as none is added for them.
    const std::string lang = OrbAPI::RecordField(ezGetMainInfo(), "sPatchLangPath").toString();
    const std::string relative = lang + (orb ? orb->sNowGamePath : std::string()) + "/" +
                                 (game ? game->sRoleSoundPath : std::string("RoleSound/")) +
                                 std::string(sFile);
    // The folders come from records the servers fill: the file must stay in the storage root.
    const rt::ResolvedPath path = rt::Paths::confine(rt::RootKind::Storage, relative);
    if (!path) {
        ZoneDebugMsg("Proc == RoleSoundFile Error : " + path.error);
        return {};
    }
    return std::string(rt::Paths::kStoragePrefix) + path.relative;
}

// ---- the automatic join ------------------------------------------------------------------------

void TXHZoneUI::StartAutoRaceDelay() {
    // Waits g_iAutoRaceDelayTimerMax before the join is sent. The table ID is read when the timer
    // fires, not when it starts, so a value changed in between is the one that is used.
    CancelDelayTimer();
    std::weak_ptr<const void> alive = lifetime();
    g_iAutoRaceDelayTimerID = rt::EventLoop::current().setTimeout(
        [this, alive] {
            if (alive.expired()) return;
            g_iAutoRaceDelayTimerID = 0;
            Pkt_GCT2GWY_REQ_JOIN_TABLE(g_sRaceTableID);
        },
        g_iAutoRaceDelayTimerMax, ezOwnerKey());
}

// The automatic join runs in steps. Step 0 brings the player to slot 2, the race slot, or starts
// the delayed join at once if that zone is already current. Step 1 starts the join if a zone has
// been entered, and otherwise reports code 3. Step 2 clears the pending join.
void TXHZoneUI::DoAutoJoinRaceProc(int32_t iStep) {
    ZoneDebugMsg("Proc == DoAutoJoinRaceProc : " + std::to_string(iStep));
    if (iStep == 0) {
        ezSetLoadingPage(2);
        if (g_iNowZoneIndex != 2) {
            // A zone that is still open is left before the race slot is entered. The slot is
            // chosen ahead of DoEnterZone, the same order that SameSlotEnter and PlayNowEvent
            // keep.
            if (g_iEnterZoneID != -1) {
                AddErrorLog(9);
                Pkt_GCT2GWY_NTF_LEAVE_ZONE(true);
            }
            SetChosenSlot(2);
            DoEnterZone(2);
        } else {
            StartAutoRaceDelay();
        }
    } else if (iStep == 1) {
        if (g_iEnterZoneID != -1) {
            StartAutoRaceDelay();
        } else {
            ezSetMegBoxStatus(true, "Normal",
                              ZoneText("ZoneMsg6") + "(Code : 3)[" + std::to_string(g_iEnterZoneID) +
                                  "_" + g_sRaceTableID + "]",
                              0);
        }
    } else if (iStep == 2) {
        // Members and zone info are reset together. Clearing just one side would leave a finished
        // join marked as pending on the other.
        g_bDoAutoJoinRace = false;
        g_sRaceTableID = "0";
        WriteZoneInfo("bDoAutoJoinRace", false);
        WriteZoneInfo("sRaceTableID", "0");
    }
}

}  // namespace modules::poker
