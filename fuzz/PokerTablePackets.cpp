// Packets as the gateway hands them to the poker table: the dispatcher's gate and routing, the
// entry replies' id fields and the nested JSON texts they carry. The first byte sets whether a
// table info has been applied, the second picks a table packet name (or keeps the input's own),
// the rest is the packet's JSON text, or, when it is not an object, the text of its nested JSON
// fields; with bit 2 of the first byte the second picks one of the side features' packets. The
// first byte's upper bits set the hand's state the packet finds. No packet may make the table
// fail, none may take an id it was not sent, none may seat anybody outside the table's seats,
// and the hand's state stays one of its nine. The table is the real module with its drawings,
// entered through the shell and fed by the core's packet step; after each input the clock runs
// past the longest watch and the player must still be able to act.
#include <array>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "modules/poker/table/GameAPI/TXHGSoundControl.h"
#include "modules/poker/table/TXHGameUI.h"

namespace {

constexpr const char* kTablePath = "/TH/TXH/GameModule/TableMain.pkg";
constexpr int64_t kMe = 500;

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = new fuzz::ShellRig(
            "pokertable",
            {{kTablePath, "TableMain.pkg"},
             {"/TH/TXH/RoleSound/GameSound.pkg", "GameSound.pkg"},
             {"/lobby/GameListUI.pkg", "GameListUI.pkg"}},
            [](fuzz::ShellRig& r) {
                auto& m = *r.shell;
                m.g_mLobbyPathList->sGameMenuFileName = r.Url("/lobby/GameListUI.pkg");
                m.g_mOrbParam->sGameType = "TXHZON";
                m.g_mOrbParam->iLoadSWFUIMode = 1;
                m.g_mLobbyPathList->sGameUIFileName = r.Url(kTablePath);
                m.g_mLobbyPathList->sExternalGamePath = r.Url("/TH/TXH/");
                m.g_mPlayerParam->iHstID = kMe;
                m.g_mGameParam->iGameID = 7000000001LL;
                m.g_mGameParam->iTableID = 42;
                m.g_mPlayerParam->iPlayerLevelID = 5;
                m.g_mLobbyParam->iNetSignalList = rt::Json::array({100, 200, 300, 400});
                auto& lang = m.g_mLanguageObj;
                lang["GameMsg0"] = "leave the table?";
                lang["GameMsg15"] = "FLUSH=Flush-ONE_PAIR=One pair";
                lang["GameMsg17"] = "sounds failed";
                lang["GameMsg24"] = "no running table";
                lang["MainMsg5"] = "file missing";
            });
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

// The table shown with its sounds, not released.
std::shared_ptr<modules::poker::TXHGameUI> Running() {
    auto t = Rig().ShownTable<modules::poker::TXHGameUI>();
    return t && !t->g_bIsRelease && t->g_mTXHParam ? t : nullptr;
}

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    rig.EnterGame([] {
        auto t = Rig().ShownTable<modules::poker::TXHGameUI>();
        return t && (!t->g_mSoundControl || t->g_mSoundControl->IsLoaded());
    });
    // The server's answer to the table's info request: the player seated at seat 0.
    const rt::Json config = {{"gms_id", 7000000001LL},
                             {"table_id", 42},
                             {"zone_label", "zone"},
                             {"zone_id", 1},
                             {"race_id", -1},
                             {"racename", "cup"},
                             {"table_type", "txhpoker"},
                             {"match_type", 0},
                             {"big_blind", 100},
                             {"max_buy_in", 2000},
                             {"min_buy_in", 200},
                             {"fixed_buy_in", -1},
                             {"think_time", 15},
                             {"pocket_cards", 2},
                             {"raise_limit", ""},
                             {"race_player_number", 0}};
    const rt::Json self = {{"seat_id", 0},
                           {"status", "SIT_PLAYING"},
                           {"hst_id", kMe},
                           {"nickname", "me"},
                           {"money_in_pocket", 100000},
                           {"money_in_table", 2000},
                           {"facebook_id", ""},
                           {"bet_limit", 0},
                           {"avatar", "1013"}};
    const rt::Json info = {{"table_config", config},
                           {"self", self},
                           {"players_in_seat", rt::Json::array({self})},
                           {"dealer_player", 0},
                           {"flop_cards", rt::Json::array()},
                           {"turn_card", "None"},
                           {"river_card", "None"},
                           {"pots", rt::Json::array()},
                           {"bets_this_round", rt::Json::array()}};
    rig.Deliver({{"proto", "GWY2GCT_RSP_TABLE_INFO"}, {"table_info", info.dump()}});
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto& rig = Rig();
    // An input starts on the shown table: a leave or a time-out of the last one has the next
    // enter again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Running()) EnterScreen();
    auto table = Running();
    if (!table) fuzz::Finding("the poker table did not come up");
    static constexpr std::array<const char*, 37> kNames = {
        "GWY2GCT_RSP_TABLE_INFO",        "TXH2GCT_RSP_RECONNECT_INFO_PL",
        "GWY2GCT_NTF_LEAVE_TABLE",       "TXH2GCT_RSP_CHANGE_TABLE_PL",
        "TXH2GCT_RSP_SET_BET_STRATEGY_PL", "TXH2GCT_NTF_START_HAND_PL",
        "TXH2GCT_NTF_SHOW_FLOP_PL",      "DBA2GCT_NTF_LEVEL_UP_PL",
        "TXH2GCT_RSP_GIFT_PL",           "GWY2GCT_RSP_MEDAL_LIST",
        "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL", "TXH2GCT_NTF_PLAYER_SIT_DOWN_PL",
        "TXH2GCT_NTF_PLAYER_BUY_IN_PL",  "TXH2GCT_NTF_UPDATE_MONEY_IN_POCKET_PL",
        "TXH2GCT_RSP_BUY_IN_PL",         "TXH2GCT_RSP_STAND_UP_PL",
        "TXH2GCT_NTF_PLAYER_STAND_UP_PL", "TXH2GCT_NTF_PLAYER_LEAVE_PL",
        "TXH2GCT_NTF_SHOW_DEALING_PL",   "TXH2GCT_NTF_CANDIDATE_CARDS_PL",
        "TXH2GCT_NTF_POCKET_CARDS_PL",   "TXH2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL",
        "TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL", "TXH2GCT_NTF_SUGGEST_BET_PL",
        "TXH2GCT_NTF_YOUR_TURN_TO_BET_PL", "TXH2GCT_NTF_SHOW_COUNTDOWN_PL",
        "TXH2GCT_NTF_SHOW_BET_PL",       "TXH2GCT_NTF_ALERT_PL",
        "TXH2GCT_NTF_SHOW_POTS_PL",      "TXH2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL",
        "TXH2GCT_NTF_SHOW_TURN_PL",      "TXH2GCT_NTF_SHOW_RIVER_PL",
        "TXH2GCT_NTF_SHOW_BEST_HAND_PL", "TXH2GCT_NTF_SHOW_SHOWDOWN_PL",
        "TXH2GCT_NTF_SHOW_SHOWDOWN_PL",  "TXH2GCT_NTF_START_HAND_PL",
        "TXH2GCT_NTF_SHOW_BET_PL"};
    // The social, reward, tournament and guild-war packets, picked with bit 2 of the first byte.
    static constexpr std::array<const char*, 15> kMoreNames = {
        "TXH2GCT_NTF_TALK_PL",           "TXH2GCT_RSP_PLAYER_INFO_PL",
        "TXH2GCT_RSP_GIFT_STORE_INFO_PL", "TXH2GCT_NTF_SHOW_JP_BALANCE_PL",
        "TXH2GCT_NTF_POT_WINNER_BOTS_PL", "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL",
        "DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL", "TXH2GCT_NTF_RACE_INFO_PL",
        "TXH2GCT_NTF_RACE_WINNER_PRIZE_PL", "TXH2GCT_RSP_RACE_REBUYIN_PL",
        "ZON2GCT_NTF_PREPARE_TO_START_RACE", "TXH2GCT_NTF_PLAYER_ELIMINATE",
        "TXH2GCT_NTF_GUILD_RACE_INFO_PL", "TXH2GCT_NTF_GUILD_WINNER_PRIZE_PL",
        "TXH2GCT_NTF_SHOW_ADD_POINT_PL"};
    auto& p = *table->g_mTXHParam;
    p.bTableInfoFinish = (data[0] & 1) != 0;
    p.bHaveSendTableInfo = (data[0] & 2) != 0;
    p.iGameStatus = (data[0] >> 2) % 9;
    const std::string text = fuzz::utf8Text(data + 2, size - 2);
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        // The text goes in where the table decodes nested JSON texts.
        packet = rt::Json{{"table_info", text}, {"result", text}, {"reason", text},
                          {"gms_id", text},     {"table_id", text}, {"self", text},
                          {"player", text},   {"pots", {text}},   {"player_pocket_cards", {text}},
                          {"all_player_pocket_cards", {text}}, {"allin_player_pocket_cards", {text}},
                          {"dealer", text},   {"small_blinds", {text}}, {"big_blinds", {text}},
                          {"talk", text},     {"player_score", text},
                          {"msg", text},        {"i18n_string", text}, {"medals", text},
                          {"winners", rt::Json::array({text})}};
    }
    if ((data[0] & 4) != 0) {
        packet["proto"] = kMoreNames[data[1] % kMoreNames.size()];
    } else {
        const size_t pick = data[1] % (kNames.size() + 1);
        if (pick < kNames.size()) packet["proto"] = kNames[pick];
    }
    const int64_t before = p.iGameID;
    rig.Deliver(packet);
    const rt::Json proto = packet.value("proto", rt::Json());
    // A leave releases the table's records with it: the bounds hold while it stands.
    if (table->g_mTXHParam && table->g_mMyDataTmp) {
        const bool setsGame = proto == "TXH2GCT_RSP_RECONNECT_INFO_PL" ||
                              proto == "GWY2GCT_RSP_TABLE_INFO" ||
                              proto == "TXH2GCT_RSP_CHANGE_TABLE_PL";
        fuzz::check(setsGame || table->g_mTXHParam->iGameID == before,
                    "only the reconnect reply and a table info set the game server id");
        // Whatever the server sends, the seats stay those of the table and the player sits in one.
        const auto& q = *table->g_mTXHParam;
        fuzz::check(q.iGameStatus >= 0 && q.iGameStatus <= 8,
                    "the hand's state is one of its nine");
        fuzz::check(q.iTablePlayersMax >= 0 && q.iTablePlayersMax <= q.iNormalPlayersMax,
                    "the table has the seats the view can draw");
        fuzz::check(table->g_mPlayerData.empty() ||
                        table->g_mPlayerData.size() == static_cast<size_t>(q.iTablePlayersMax),
                    "one seat record per seat");
        const int32_t mine = table->g_mMyDataTmp->iSeatID;
        fuzz::check(mine >= -1 && mine < q.iTablePlayersMax, "the player's seat is a seat");
        for (const auto& seat : table->g_mPlayerData)
            fuzz::check(seat && seat->iSeatID >= -1 && seat->iSeatID < q.iTablePlayersMax &&
                            seat->iShowIndex >= 0 && seat->iShowIndex < q.iTablePlayersMax,
                        "every seat record names a seat and a place");
    }
    rig.Settle();
    rig.CheckLive();
    return 0;
}
