// The controller's packets: the dispatcher, the game-server envelope, the table entry, the copy
// of the shell's records and the settings saved back, and the way out to the lobby.
#include <array>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "GameLinkData/LobbyToGame.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

namespace {

using namespace MobileLobby::LobbyData;

// What passes the dispatcher before a table info has been applied.
constexpr std::array<std::string_view, 5> kBeforeTableInfo = {
    "GWY2GCT_RSP_TABLE_INFO", "GWY2GCT_NTF_LEAVE_TABLE", "TXH2GCT_RSP_RECONNECT_INFO_PL",
    "TXH2GCT_RSP_CHANGE_TABLE_PL", "TXH2GCT_RSP_SET_BET_STRATEGY_PL"};

// The names of the hand's flow that the dispatcher remembers after their handler.
constexpr std::array<std::string_view, 17> kRecorded = {
    "TXH2GCT_RSP_RECONNECT_INFO_PL",   "GWY2GCT_RSP_TABLE_INFO",
    "TXH2GCT_NTF_START_HAND_PL",       "TXH2GCT_NTF_SHOW_DEALING_PL",
    "TXH2GCT_NTF_CANDIDATE_CARDS_PL",  "TXH2GCT_NTF_POCKET_CARDS_PL",
    "TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL", "TXH2GCT_NTF_SHOW_FLOP_PL",
    "TXH2GCT_NTF_SHOW_TURN_PL",        "TXH2GCT_NTF_SHOW_RIVER_PL",
    "TXH2GCT_NTF_SHOW_SHOWDOWN_PL",    "TXH2GCT_NTF_RACE_WINNER_PRIZE_PL",
    "TXH2GCT_NTF_RACE_INFO_PL",        "TXH2GCT_NTF_PLAYER_ELIMINATE",
    "TXH2GCT_NTF_MERGE_TABLE_PL",      "TXH2GCT_NTF_GUILD_RACE_INFO_PL",
    "TXH2GCT_NTF_GUILD_WINNER_PRIZE_PL"};

// Every received packet the table handles, by its member name; the handler is "Pkt_" + member.
constexpr std::array<std::string_view, 66> kRouted = {
    "SRV2GCT_RSP_RECONNECT_INFO_PL", "SRV2GCT_RSP_TABLE_INFO",
    "SRV2GCT_RSP_BUY_IN_THEN_SIT_PL", "SRV2GCT_NTF_PLAYER_SIT_DOWN_PL",
    "SRV2GCT_NTF_PLAYER_BUY_IN_PL", "SRV2GCT_NTF_UPDATE_MONEY_IN_POCKET_PL",
    "SRV2GCT_RSP_BUY_IN_PL", "SRV2GCT_RSP_STAND_UP_PL", "SRV2GCT_NTF_PLEASE_BUY_IN_PL",
    "SRV2GCT_NTF_PLAYER_STAND_UP_PL", "SRV2GCT_NTF_PLAYER_LEAVE_PL",
    "SRV2GCT_NTF_LEAVE_TABLE", "SRV2GCT_RSP_CHANGE_TABLE_PL",
    "SRV2GCT_NTF_START_HAND_PL", "SRV2GCT_NTF_SHOW_DEALING_PL",
    "SRV2GCT_NTF_CANDIDATE_CARDS_PL", "SRV2GCT_NTF_POCKET_CARDS_PL",
    "SRV2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL", "SRV2GCT_NTF_POCKET_CARDS_SETTLED_PL",
    "SRV2GCT_NTF_SUGGEST_BET_PL", "SRV2GCT_RSP_SET_BET_STRATEGY_PL",
    "SRV2GCT_NTF_YOUR_TURN_TO_BET_PL", "SRV2GCT_NTF_SHOW_COUNTDOWN_PL",
    "SRV2GCT_NTF_SHOW_BET_PL", "SRV2GCT_NTF_ALERT_PL", "SRV2GCT_NTF_SHOW_POTS_PL",
    "SRV2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL", "SRV2GCT_NTF_SHOW_FLOP_PL",
    "SRV2GCT_NTF_SHOW_BEST_HAND_PL", "SRV2GCT_NTF_SHOW_TURN_PL", "SRV2GCT_NTF_SHOW_RIVER_PL",
    "SRV2GCT_NTF_SHOW_SHOWDOWN_PL", "SRV2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL",
    "SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL", "SRV2GCT_NTF_RACE_WINNER_PRIZE_PL",
    "SRV2GCT_NTF_RACE_INFO_PL", "SRV2GCT_NTF_PLAYER_ELIMINATE", "SRV2GCT_NTF_FINAL_TABLE_PL",
    "SRV2GCT_NTF_MERGE_TABLE_PL", "SRV2GCT_NTF_BALANCE_TABLE_PL",
    "ZON2GCT_NTF_PREPARE_TO_START_RACE", "SRV2GCT_RSP_RACE_REBUYIN_PL",
    "SRV2GCT_NTF_STOP_SURVIVED_PL", "SRV2GCT_NTF_SURVIVED_PL", "SRV2GCT_NTF_CONGRATS_WINNER_PL",
    "SRV2GCT_NTF_GUILD_RACE_INFO_PL", "SRV2GCT_NTF_GUILD_WINNER_PRIZE_PL",
    "SRV2GCT_NTF_SHOW_ADD_POINT_PL", "SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL", "SRV2GCT_NTF_TALK_PL",
    "SRV2GCT_NTF_MOOD_PL", "SRV2GCT_NTF_TONE_PL", "SRV2GCT_RSP_GIFT_STORE_INFO_PL",
    "SRV2GCT_NTF_GIFT_PL", "SRV2GCT_RSP_PLAYER_INFO_PL", "SRV2GCT_NTF_FB_WALL_PL",
    "SRV2GCT_RSP_MEDAL_LIST", "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH",
    "TXH2GCT_NTF_POT_WINNER_BOTS_PL", "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL",
    "SRV2GCT_NTF_SHOW_JP_BALANCE_PL", "SRV2GCT_NTF_PLAYER_GOT_JP_PL", "SRV2GCT_NTF_LEVEL_UP_PL",
    "SRV2GCT_NTF_ACHIEVEMENT_PL", "DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL",
    "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL"};

template <size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view name) {
    for (std::string_view n : list)
        if (n == name) return true;
    return false;
}

// The handler of each routed packet by its wire name: the first routed member, in declaration
// order, whose value it is. The members' values are fixed at construction and the same in every
// protocol object, so the table is made once.
const rt::detail::NameMap<std::string>& RoutedHandlers() {
    static const rt::detail::NameMap<std::string> handlers = [] {
        rt::detail::NameMap<std::string> out;
        const TXHGameProtocol names;
        for (const auto& [name, value] : names.Members())
            if (In(kRouted, name)) out.emplace(value, "Pkt_" + name);
        return out;
    }();
    return handlers;
}

}  // namespace

// ---- the dispatcher ----------------------------------------------------------------------------

void TXHGameUI::ezRevProtocol(const rt::Json& mPktObj) {
    // One look-up, read in place: the packet outlives this call.
    std::string_view proto;
    if (mPktObj.is_object()) {
        const auto field = mPktObj.find("proto");
        if (field != mPktObj.end() && field->is_string())
            proto = field->get_ref<const std::string&>();
    }
    // Every packet passes here: its line is made only when something reads it.
    if (GameDebugLinesRead()) GameDebugMsg(std::string("Pkt == ezRevProtocol : ").append(proto));
    if (!ezGetMainLoop()) GameDebugMsg("Proc == ezRevProtocol : No Main");
    if (!g_mGameProtocol) {
        GameDebugMsg("Proc == ezRevProtocol : No Protocol");
        return;
    }
    if (g_bIsRelease) {
        GameDebugMsg("Proc == ezRevProtocol : Game Is Release");
        return;
    }
    if (!g_mTXHParam->bTableInfoFinish && !In(kBeforeTableInfo, proto)) {
        GameDebugMsg(
            std::string("Test Debug == ezRevProtocol : No Table Info => ").append(proto));
        return;
    }
    const auto& handlers = RoutedHandlers();
    const auto handler = handlers.find(proto);
    if (handler == handlers.end()) {
        GameDebugMsg(std::string("Proc == ezRevProtocol : Unknown => ").append(proto));
        return;
    }
    // The hand's handlers come with the seat model and the hand; until then a line says so.
    // They read the packet in place: it is lent to them, not copied.
    const rt::JsonLoan packet(mPktObj);
    if (!tryCallMethod(handler->second, {packet.value()}))
        GameDebugMsg(std::string("Proc == ezRevProtocol : No Handler => ").append(proto));
    // A handler may have released the table.
    if (g_mGameProtocol && In(kRecorded, proto)) g_mGameProtocol->sPrevProtocolName = proto;
}

// ---- sending -----------------------------------------------------------------------------------

void TXHGameUI::DoSendGamePktProc(const rt::Json& mInner) {
    // The action's text is written for the line only when someone reads the lines.
    if (GameDebugLinesRead()) GameDebugMsg("Pkt == DoSendGamePktProc : " + mInner.dump());
    rt::Json envelope = rt::Json::object();
    envelope["proto"] = g_mGameProtocol->GCT2SRV_GAME_ACTION;
    envelope["gms_id"] = g_mTXHParam->iGameID;
    // The action is lent to the encoder, not copied: it is only read there.
    const rt::JsonLoan action(mInner);
    envelope["action"] = ezJSONEncode(action.value());
    ezDoSendPktProc(envelope, ezUITag());
}

void TXHGameUI::Pkt_GCT2SRV_REQ_RECONNECT_INFO() {
    ezStartWatchRevPacket(false);
    ezDoSendPktProc(rt::Json{{"proto", g_mGameProtocol->GCT2SRV_REQ_RECONNECT_INFO}}, ezUITag());
}

void TXHGameUI::Pkt_GCT2SRV_REQ_TABLE_INFO() {
    TXHParam& p = *g_mTXHParam;
    GameDebugMsg("Pkt == Pkt_GCT2SRV_REQ_TABLE_INFO : " + std::to_string(p.iGameID) + " " +
                 std::to_string(p.iTableID));
    if (p.bHaveSendTableInfo) return;
    p.bHaveSendTableInfo = true;
    ezStartWatchRevPacket(true);
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = g_mGameProtocol->GCT2SRV_REQ_TABLE_INFO;
    pkt["gms_id"] = p.iGameID;
    pkt["table_id"] = p.iTableID;
    ezDoSendPktProc(pkt, ezUITag());
}

void TXHGameUI::Pkt_SRV2GCT_RSP_RECONNECT_INFO_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const std::optional<int64_t> gms = r.Id("gms_id");
    if (!gms) return;
    TXHParam& p = *g_mTXHParam;
    p.iGameID = *gms;
    p.iTableID = r.Int("table_id");
    ezKillWatchRevPacket(false);
    if (p.iGameID != 0) {
        Pkt_GCT2SRV_REQ_TABLE_INFO();
        return;
    }
    // No running table: back to the lobby as a server kick (no leave notice).
    DoKickOutGame(GameText("GameMsg24"), true);
}

void TXHGameUI::Pkt_SRV2GCT_RSP_TABLE_INFO(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const rt::Json info = r.JsonText("table_info");
    // A table info that cannot be read is no reply: applied it would be an empty table the
    // player is sat at. The reply watchdog stays armed, so its time-out recovers as for none.
    if (info.empty()) {
        GameDebugMsg("Proc == Pkt_SRV2GCT_RSP_TABLE_INFO : No Table Info, Dropped");
        return;
    }
    ezKillWatchRevPacket(true);
    // The seat model applies it; until it is built the table waits with its gate closed.
    if (!tryCallMethod("SetGameTableInfo", {rt::Value(info)}))
        GameDebugMsg("Proc == Pkt_SRV2GCT_RSP_TABLE_INFO : No SetGameTableInfo");
    if (g_mTXHParam && g_mTXHParam->sTableType == "txhrace") g_mTXHParam->iRaceBuyInCount = 0;
}

// ---- the shell's records -----------------------------------------------------------------------

void TXHGameUI::SetLobbyDataToGame() {
    if (!ezGetMainLoop() || ezGetGCTParam().isNull()) {
        GameDebugMsg("Proc == SetLobbyDataToGame : No Main");
        return;
    }
    TXHParam& p = *g_mTXHParam;
    if (auto player = ezAs<PlayerParam>(ezGetPlayerParam())) p.iMyHstID = player->iHstID;
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (paths) {
        p.sOrbAvatarPic = paths->sOrbAvatarPic;
        p.sFBPersonalPic = paths->sFBPersonalPic;
    }
    if (auto lobby = ezAs<LobbyParam>(ezGetLobbyParam())) {
        if (lobby->iNetSignalList.is_array() && !lobby->iNetSignalList.empty()) {
            p.iSignalMapping.clear();
            for (const rt::Json& t : lobby->iNetSignalList)
                p.iSignalMapping.push_back(t.is_number() ? t.get<double>() : 0.0);
        }
    }
    if (auto game = ezAs<GameParam>(ezGetGameParam())) {
        const std::string folder = paths ? paths->sExternalGamePath : std::string();
        p.sRoleSoundPath = folder + game->sRoleSoundPath;
        p.sGameSoundPath = folder + game->sGameSoundPath;
        p.iGameID = game->iGameID;
        p.iTableID = game->iTableID;
        p.bReconnectTable = game->bIsReenterTable;
    }
    if (auto setting = ezAs<SettingParam>(ezGetLocalSetting())) {
        p.sBGMusic = setting->sBGMusic;
        p.sSoundEff = setting->sSoundEff;
        p.sVoice = setting->sVoice;
        // Suggestions are off at every table start, whatever was saved.
        p.bSuggest = false;
        const rt::Json& ext = setting->mExtendParam;
        auto flag = [&ext](const char* key) {
            auto it = ext.find(key);
            return it == ext.end() || !it->is_boolean() ? true : it->get<bool>();
        };
        p.bAutoBuyIn = flag("bAutoBuyIn");
        p.bShakeEff = flag("bShakeEff");
    }
}

void TXHGameUI::SetGameDataToLobby() {
    if (!ezGetMainLoop()) {
        GameDebugMsg("Proc == SetGameDataToLobby : No Main");
        return;
    }
    SaveGameSetting();
}

void TXHGameUI::ezLeaveGameProcess() {
    GameDebugMsg("Proc == ezLeaveGameProcess");
    SetGameDataToLobby();
}

void TXHGameUI::SaveGameSetting() {
    auto shell = ShellRoot();
    if (!shell) {
        GameDebugMsg("Proc == SaveGameSetting : No Main");
        return;
    }
    const TXHParam& p = *g_mTXHParam;
    if (auto setting = ezAs<SettingParam>(ezGetLocalSetting())) {
        setting->sBGMusic = p.sBGMusic;
        setting->sSoundEff = p.sSoundEff;
        setting->sVoice = p.sVoice;
        setting->bSuggest = p.bSuggest;
        setting->mExtendParam["bShakeEff"] = p.bShakeEff;
        setting->mExtendParam["bAutoBuyIn"] = p.bAutoBuyIn;
    }
    if (!shell->tryCallMethod("SaveLocalSetting"))
        GameDebugMsg("Proc == SaveGameSetting : No SaveLocalSetting");
}

// ---- leaving -----------------------------------------------------------------------------------

void TXHGameUI::Pkt_GCT2SRV_NTF_LEAVE_TABLE() {
    ezDoSendPktProc(rt::Json{{"proto", g_mGameProtocol->GCT2SRV_NTF_LEAVE_TABLE}, {"reserve", 0}},
                    ezUITag());
}

void TXHGameUI::DoKickOutGame(const std::string& sMsg, bool bServerKick) {
    GameDebugMsg("Proc == DoKickOutGame : " + sMsg);
    // A leave ends the fee failure's pending kick: it would send a second leave notice.
    if (g_iFeeLeaveTimer) rt::EventLoop::current().clearTimeout(g_iFeeLeaveTimer);
    g_iFeeLeaveTimer = 0;
    if (!bServerKick) Pkt_GCT2SRV_NTF_LEAVE_TABLE();
    if (!sMsg.empty()) {
        if (auto link = ezAs<GameLinkData::LobbyToGame>(ezGetLobbyToGame()))
            link->SetLeaveGameMsgBox(sMsg, "Noraml");
    }
    DoLeaveGame();
}

bool TXHGameUI::GetIsMatchTableAgain() {
    auto game = ezAs<GameParam>(ezGetGameParam());
    return game && game->bMatchTableAgain;
}

void TXHGameUI::ezDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName) {
    if (g_bIsLeaving) {
        const auto it = mPktObj.is_object() ? mPktObj.find("proto") : mPktObj.end();
        const std::string proto = it != mPktObj.end() && it->is_string() ? it->get<std::string>() : "";
        if (!g_mGameProtocol || proto != g_mGameProtocol->GCT2SRV_NTF_LEAVE_TABLE)
            return GameDebugMsg("Proc == ezDoSendPktProc : Leaving, not sent => " + proto);
    }
    OrbAPI::EasyUI::ezDoSendPktProc(mPktObj, sUIName);
}

void TXHGameUI::ezStartWatchRevPacket(bool bNormal) {
    if (g_bIsLeaving) return GameDebugMsg("Proc == ezStartWatchRevPacket : Leaving");
    OrbAPI::EasyUI::ezStartWatchRevPacket(bNormal);
}

void TXHGameUI::DoLeaveGame() {
    auto shell = ShellRoot();
    if (!shell) return;
    g_bIsLeaving = true;
    ezSetLoadingPage(2);
    if (g_iLeaveTimer) rt::EventLoop::current().clearTimeout(g_iLeaveTimer);
    g_iLeaveTimer = 0;
    std::weak_ptr<rt::Object> weakShell = shell;
    auto back = [this, weakShell] {
        g_iLeaveTimer = 0;
        auto s = weakShell.lock();
        if (!s) return;
        const std::string work =
            OrbAPI::RecordField(ezGetGCTParam(), "sNowWorkName").toString();
        // The shell releases this controller inside the call: nothing of it is touched after.
        s->callMethod("EnterToLobbyUIProc", {rt::Value(work), rt::Value(true)});
    };
    if (GetIsMatchTableAgain()) {
        back();
        return;
    }
    g_iLeaveTimer = rt::EventLoop::current().setTimeout(back, 2000, ezOwnerKey());
}

}  // namespace modules::poker
