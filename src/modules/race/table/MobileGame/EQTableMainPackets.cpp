// The controller's wire: the dispatcher of received packets, the gateway envelope of every race
// request, the match-table sequence that gets the table its game server, and the small handlers.
#include <cmath>
#include <exception>
#include <functional>
#include <unordered_map>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/io/JsonText.h"

namespace modules::race {

namespace {

using Handler = void (EQTableMain::*)(const rt::Json&);

// Maps the proto text of a packet to the member function that takes it. The table is built on the
// first call and shared by later ones. A name without a row is logged and dropped by the
// dispatcher, so a new packet needs a row here as well as a handler. The key alone decides:
// EQN2CLT_RSP_PLAYER_BET_PL goes to a handler named after the request.
const std::unordered_map<std::string, Handler>& Routes() {
    using C = EQTableMain;
    static const std::unordered_map<std::string, Handler> routes = {
        // ---- settlement, auto-play and coupons, left list, activity banner ----
        {"EQN2CLT_NTF_SHOW_RESULT_PL", &C::recv_EQN2CLT_NTF_SHOW_RESULT_PL},
        {"EQN2CLT_NTF_JACKPOT_WATERLINE_PL", &C::recv_EQN2CLT_NTF_JACKPOT_WATERLINE_PL},
        {"EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL", &C::recv_EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL},
        {"EQN2CLT_RSP_START_AFS_PL", &C::recv_EQN2CLT_RSP_START_AFS_PL},
        {"EQN2CLT_RSP_STOP_AFS_PL", &C::recv_EQN2CLT_RSP_STOP_AFS_PL},
        {"EQN2CLT_RSP_START_USE_TICKET_PL", &C::recv_EQN2CLT_RSP_START_USE_TICKET_PL},
        {"EQN2CLT_NTF_EVENT_RECORD_PL", &C::recv_EQN2CLT_NTF_EVENT_RECORD_PL},
        {"EQN2CLT_NTF_PRIZE_REC_PL", &C::recv_EQN2CLT_NTF_PRIZE_REC_PL},
        {"DBA2GCT_RSP_MULTIPLE_INFO_PL", &C::recv_DBA2GCT_RSP_MULTIPLE_INFO_PL},
        {"DBA2GCT_NTF_ACTIVITY_PL", &C::recv_DBA2GCT_NTF_ACTIVITY_PL},
        {"DBA2GCT_RSP_PLAYERINFO_PL", &C::Pkt_DBA2GCT_RSP_PLAYERINFO_PL},
        // ---- end ----
        {"GWY2GCT_NTF_START_TABLE", &C::recv_GWY2GCT_NTF_START_TABLE},
        {"GWY2GCT_RSP_MATCH_TABLE", &C::recv_GWY2GCT_RSP_MATCH_TABLE},
        {"EQN2CLT_NTF_GAME_STATUS_PL", &C::recv_EQN2CLT_NTF_GAME_STATUS_PL},
        {"EQN2GCT_RSP_TABLEINFO_PL", &C::recv_EQN2GCT_RSP_TABLEINFO_PL},
        {"EQN2CLT_NTF_START_BET_PL", &C::recv_EQN2CLT_NTF_START_BET_PL},
        {"EQN2CLT_NTF_STOP_BET_PL", &C::recv_EQN2CLT_NTF_STOP_BET_PL},
        {"EQN2CLT_NTF_BET_HIT_PL", &C::recv_EQN2CLT_NTF_BET_HIT_PL},
        {"EQN2CLT_RSP_PLAYER_BET_PL", &C::recv_CLT2EQN_REQ_PLAYER_BET_PL},
        {"EQN2CLT_NTF_DISCONNECT_PL", &C::recv_EQN2CLT_NTF_DISCONNECT_PL},
        {"EQN2CLT_RSP_PLAYER_LIST_PL", &C::recv_EQN2CLT_RSP_PLAYER_LIST_PL},
        {"EQN2CLT_NTF_HOT_HIT_PL", &C::recv_EQN2CLT_NTF_HOT_HIT_PL},
        {"EQN2CLT_RSP_PLAYER_BETALL_PL", &C::recv_EQN2CLT_RSP_PLAYER_BETALL_PL},
        {"EQN2CLT_RSP_EXCHANGE_MONEY_PL", &C::recv_EQN2CLT_RSP_EXCHANGE_MONEY_PL},
        // Race II: the race start and the replay notice.
        {"EQN2CLT_NTF_START_RACE_PL", &C::recv_EQN2CLT_NTF_START_RACE_PL},
        {"EQN2CLT_NTF_SHOW_REPLAY_PL", &C::recv_EQN2CLT_NTF_SHOW_REPLAY_PL},
        // The community: zone players, rank boards, profile records, the invitation-code reply.
        {"ZON2GCT_RSP_PLAYERS_LIST_PL", &C::Pkt_ZON2GCT_RSP_PLAYERS_LIST_PL},
        {"GWY2GCT_RSP_MOBILE_RANK_LIST", &C::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST},
        {"WEB2GCT_RSP_PLAYERINFO", &C::Pkt_WEB2GCT_RSP_PLAYERINFO},
        {"WEB2GCT_RSP_INVITE_CODE", &C::Pkt_WEB2GCT_RSP_INVITE_CODE},
    };
    return routes;
}

// A whole number held as a JSON number or as the text of one; nullopt otherwise.
std::optional<int64_t> WholeNumber(const rt::Json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    // The range test below is negated so that NaN, which fails both comparisons, is refused as
    // well. It must come before the cast, because casting a double that int64_t cannot hold is
    // undefined. 3.0 gives 3 and 3.5 gives nullopt.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Only a whole number inside the 64-bit range converts.
        if (!(d >= -9.2e18 && d <= 9.2e18) || d != std::floor(d)) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        size_t used = 0;
        try {
            // stoll stops at the first character it cannot use, so the count of characters used
            // must equal the length: "12" gives 12, while "12a" uses 2 of 3 and falls through to
            // nullopt. Text that is no number, or one too large, throws and ends the same way.
            const long long n = std::stoll(s, &used);
            if (used == s.size()) return static_cast<int64_t>(n);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// An object held as JSON text (or as an object); nullopt when it is neither.
std::optional<rt::Json> ObjectOf(const rt::Json& v) {
    if (v.is_object()) return v;
    if (!v.is_string()) return std::nullopt;
    // A decoding failure becomes nullopt, so a caller can handle plain text and broken JSON alike
    // and fall back on the raw field.
    try {
        rt::Json j = OrbAPI::PacketReader::DecodeObject(v.get_ref<const std::string&>(), "payload");
        if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

// ---- the dispatcher ----------------------------------------------------------------------------

void EQTableMain::ezRevProtocol(const rt::Json& mPktObj) {
    if (!ezGetMainLoop()) {
        GameDebugMsg("Proc == ezRevProtocol : No Main, dropped");
        return;
    }
    // The checks run left to right and stop at the first failure, so the key is read only from an
    // object that has it as text. A malformed packet yields an empty name, which has no route and
    // ends in the log line below.
    const std::string proto =
        mPktObj.is_object() && mPktObj.contains("proto") && mPktObj["proto"].is_string()
            ? mPktObj["proto"].get<std::string>()
            : std::string();
    // The handler runs inside this call with the whole packet, not just its payload. Nothing is
    // caught here, so an exception a handler lets out reaches the caller of ezRevProtocol.
    auto it = Routes().find(proto);
    if (it == Routes().end()) {
        GameDebugMsg("Proc == ezRevProtocol default (封包過濾): " + proto);
        return;
    }
    (this->*(it->second))(mPktObj);
}

// ---- the envelope and the senders --------------------------------------------------------------

void EQTableMain::send_GCT2GWY_REQ_TABLE_PL() {
    // This request travels as text inside another packet: it is dumped to a string here and
    // becomes the payload field of GCT2GWY_REQ_MATCH_TABLE.
    const rt::Json inner = {{"proto", "GCT2ZON_REQ_MATCH_TABLE_PL"},
                            {"base_tai_coin", 0},
                            {"count_tai_method", 0}};
    // The loading page waits for the answer; without one the packet watch's time-out logs in
    // again rather than leave the page up for ever. Either answer ends the watch.
    ezStartWatchRevPacket(true);
    send_GCT2GWY_SLTGAME_ACTION(inner.dump());
}

void EQTableMain::send_GCT2GWY_SLTGAME_ACTION(const std::string& sAction) {
    // Named after the envelope, it sends the match request.
    rt::Json pkt = {{"proto", "GCT2GWY_REQ_MATCH_TABLE"}};
    // Without a zone parameter the packet still goes out, just with no zone_id field.
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam())) pkt["zone_id"] = zone->EQ_ZoneID;
    pkt["payload"] = sAction;
    ezDoSendPktProc(pkt, g_sUIName);
}

// Wraps the table's own requests, already dumped to text, in the gateway envelope. g_MisID routes
// them and is set when recv_GWY2GCT_NTF_START_TABLE takes a grant, so the senders below depend on
// that grant having come first.
void EQTableMain::send_CLT2EQN_REQ_PLAYER_BET_Action(const std::string& sAction) {
    ezDoSendPktProc({{"proto", "GCT2GWY_SLTGAME_ACTION"}, {"gms_id", g_MisID}, {"action", sAction}},
                    g_sUIName);
}

namespace {
// Gives 0 when there is no player parameter; the senders put that 0 in hst_id and send the request
// all the same.
int64_t PlayerId(EQTableMain& t) {
    auto player = t.ezAs<MobileLobby::LobbyData::PlayerParam>(t.ezGetPlayerParam());
    return player ? player->iHstID : 0;
}
}  // namespace

void EQTableMain::send_CLT2EQN_REQ_PLAYER_BET_PL(int32_t iItem, int64_t iMoney) {
    send_CLT2EQN_REQ_PLAYER_BET_Action(rt::Json{{"bet_item", iItem},
                                                {"bet_money", iMoney},
                                                {"hst_id", PlayerId(*this)},
                                                {"proto", "CLT2EQN_REQ_PLAYER_BET_PL"}}
                                           .dump());
}

void EQTableMain::send_CLT2EQN_REQ_PLAYER_BETALL_PL(const std::vector<int64_t>& bets) {
    send_CLT2EQN_REQ_PLAYER_BET_Action(rt::Json{{"bets", bets},
                                                {"hst_id", PlayerId(*this)},
                                                {"proto", "CLT2EQN_REQ_PLAYER_BETALL_PL"}}
                                           .dump());
}

// Carries the same fields as send_CLT2EQN_REQ_PLAYER_BETALL_PL; only the proto tells the server
// that the bets are for auto-play.
void EQTableMain::send_CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL(const std::vector<int64_t>& bets) {
    send_CLT2EQN_REQ_PLAYER_BET_Action(rt::Json{{"bets", bets},
                                                {"hst_id", PlayerId(*this)},
                                                {"proto", "CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL"}}
                                           .dump());
}

void EQTableMain::send_CLT2EQN_REQ_EXCHANGE_MONEY_PL(int64_t iMoney) {
    send_CLT2EQN_REQ_PLAYER_BET_Action(rt::Json{{"wanna_money", iMoney},
                                                {"hst_id", PlayerId(*this)},
                                                {"proto", "CLT2EQN_REQ_EXCHANGE_MONEY_PL"}}
                                           .dump());
}

// The start and stop requests carry their proto alone, with no hst_id, unlike the betting,
// exchange and ticket requests.
void EQTableMain::send_CLT2EQN_REQ_START_AFS_PL() {
    send_CLT2EQN_REQ_PLAYER_BET_Action(rt::Json{{"proto", "CLT2EQN_REQ_START_AFS_PL"}}.dump());
}

// Despite the RSP in its name this sends a request, CLT2EQN_REQ_STOP_AFS_PL; the reply arrives
// through recv_EQN2CLT_RSP_STOP_AFS_PL.
void EQTableMain::send_EQN2CLT_RSP_STOP_AFS_PL() {
    send_CLT2EQN_REQ_PLAYER_BET_Action(rt::Json{{"proto", "CLT2EQN_REQ_STOP_AFS_PL"}}.dump());
}

void EQTableMain::send_CLT2EQN_REQ_START_USE_TICKET_PL() {
    send_CLT2EQN_REQ_PLAYER_BET_Action(
        rt::Json{{"hst_id", PlayerId(*this)}, {"proto", "CLT2EQN_REQ_START_USE_TICKET_PL"}}.dump());
}

// ---- the match-table sequence ------------------------------------------------------------------

void EQTableMain::recv_GWY2GCT_NTF_START_TABLE(const rt::Json& pkt) {
    if (g_bMustLeave) {
        // A grant after the disconnect notice seats nobody: the notice stays for its OK.
        GameDebugMsg("Proc == recv_GWY2GCT_NTF_START_TABLE : Leaving, not taken");
        CloseLoadingPage();
        return;
    }
    // Stands in for a missing payload. It is a named const so that field can refer to it for the
    // rest of the function without a copy or a dangling reference.
    const rt::Json none;
    const rt::Json& field = pkt.contains("payload") ? pkt["payload"] : none;
    // The text shown when no better reason can be found: the payload as received, or its JSON form
    // when it is not a string.
    const std::string raw = field.is_string() ? field.get<std::string>() : field.dump();
    const std::optional<rt::Json> payload = ObjectOf(field);
    std::optional<int64_t> tableId, misId;
    if (payload && payload->contains("table_id")) tableId = WholeNumber((*payload)["table_id"]);
    // Table 0 is the grant, and it counts only with a readable mis_id. For example {"table_id":0}
    // alone loses its table id here and ends in the refusal branch, while
    // {"table_id":0,"mis_id":7} goes on with server 7.
    if (tableId && *tableId == 0) {
        if (payload->contains("mis_id")) misId = WholeNumber((*payload)["mis_id"]);
        if (!misId) tableId.reset();  // a grant without its server is no grant
    }
    if (tableId && *tableId == 0) {
        // Both ids are stored before the request because it is built from them, and later bets
        // read g_MisID again.
        g_MisID = *misId;
        g_TableID = *tableId;
        ezDoSendPktProc({{"proto", "GCT2GWY_REQ_TABLE_INFO"}, {"gms_id", g_MisID}, {"table_id", g_TableID}},
                        g_sUIName);
        g_Message->setVisible(false);
        // The parent is compared first, so the mark is taken off only while it is a direct child
        // of this table.
        if (g_mark_A && g_mark_A->parent() == this) removeChild(g_mark_A.get());
    } else if (tableId) {
        MessageOneButton("同樣機台遊戲已超過登入上限", 10);
    } else {
        std::string text;
        // The reason may itself be JSON text inside the payload, hence the second ObjectOf. If it
        // is missing, unreadable or has no text to give, the raw payload is shown instead.
        if (payload && payload->contains("reason")) {
            if (auto reason = ObjectOf((*payload)["reason"]))
                text = OrbAPI::PacketReader::TextForLang(*reason, "th");
        }
        MessageOneButton(text.empty() ? raw : text, 10);
    }
    // Grant, limit and refusal all come through here, so the loading page is closed on each of
    // them.
    CloseLoadingPage();
}

void EQTableMain::recv_GWY2GCT_RSP_MATCH_TABLE(const rt::Json& pkt) {
    // Closed before anything is read, so the page goes away even if the fields below cannot be
    // read.
    CloseLoadingPage();
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const int64_t result = r.Int("result");
    // The reason is nested twice: the packet's reason is JSON text holding another reason, and
    // that one holds the texts by language. Each layer has to be decoded before the next can be
    // reached.
    const rt::Json outer = r.NeedJsonText("reason");
    OrbAPI::PacketReader inner = r.Inner(outer, "reason");
    const rt::Json texts = inner.NeedJsonText("reason");
    MessageOneButton(OrbAPI::PacketReader::TextForLang(texts, "th"), result == 1 ? 0 : 10);
}

// ---- the small handlers ------------------------------------------------------------------------

void EQTableMain::recv_EQN2CLT_RSP_PLAYER_LIST_PL(const rt::Json&) { PlaySound(bgm02_mc, "EQE04"); }

void EQTableMain::recv_EQN2CLT_NTF_HOT_HIT_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    g_solo_hit = r.Int("solo_hit");
}

}  // namespace modules::race
