// Packets as the gateway hands them to the race table: the dispatcher's routing, the grant's
// payload with its nested JSON texts and ids in number or text form, the round's arrays and the
// answers naming a cell, and the exchange answer. The first byte picks a table packet name (or
// keeps the input's own), the rest is the packet's JSON text, or, when it is not an object, the
// text of its nested fields; with bit 7 of the first byte a betting-open comes first and the
// byte picks the race start or the replay notice, whose rows then run a race on the loop's steps.
// A handler may stop on a field it cannot read (the core's packet error, which the core's packet
// step takes); nothing may crash, only a grant may set the game server id, and a race runs 8 or 9
// horses. The table is the real module with its drawings, entered through the shell and fed by
// the core's packet step; after each input the clock runs past the longest watch and the player
// must still be able to act.
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "modules/race/table/MobileGame/EQTableMain.h"

namespace {

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = fuzz::MakeRaceTableRig("racetable");
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

// The table shown with its sound modules loaded and its start-up done.
std::shared_ptr<modules::race::EQTableMain> Running() {
    auto t = Rig().ShownTable<modules::race::EQTableMain>();
    return t && t->g_loadend ? t : nullptr;
}

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    rig.EnterGame([] { return Running() != nullptr; });
    rig.base.stage.pulse();  // the gate opens on the next frame
    // The server's answers to the match request: table 0 of game server 7, and its info.
    rig.Deliver({{"proto", "GWY2GCT_NTF_START_TABLE"},
                 {"payload", rt::Json{{"table_id", 0}, {"mis_id", 7}}.dump()}});
    rig.Deliver({{"proto", "EQN2GCT_RSP_TABLEINFO_PL"},
                 {"credit_money", 1000},
                 {"money", 5000},
                 {"nickname", "rider"},
                 {"treat_tickets", 0}});
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto& rig = Rig();
    // An input starts on the shown table: a leave or a time-out of the last one has the next
    // enter again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Running()) EnterScreen();
    auto table = Running();
    if (!table) fuzz::Finding("the race table did not come up");
    static constexpr std::array<const char*, 13> kNames = {
        "GWY2GCT_NTF_START_TABLE",    "GWY2GCT_RSP_MATCH_TABLE",     "EQN2GCT_RSP_TABLEINFO_PL",
        "EQN2CLT_NTF_GAME_STATUS_PL", "EQN2CLT_NTF_START_BET_PL",    "EQN2CLT_NTF_STOP_BET_PL",
        "EQN2CLT_RSP_PLAYER_BET_PL",  "EQN2CLT_RSP_PLAYER_BETALL_PL", "EQN2CLT_NTF_DISCONNECT_PL",
        "EQN2CLT_NTF_HOT_HIT_PL",     "EQN2CLT_RSP_PLAYER_LIST_PL",  "EQN2CLT_NTF_BET_HIT_PL",
        "EQN2CLT_RSP_EXCHANGE_MONEY_PL"};
    const std::string text = fuzz::utf8Text(data + 1, size - 1);
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"payload", text}, {"reason", text}, {"result", text},
                          {"bet_item", text}, {"countdown", text}, {"odds_info", text}};
    }
    const bool race = (data[0] & 0x80) != 0;
    auto deliver = [&](const rt::Json& p) { rig.Deliver(p); };
    const int64_t before = table->g_MisID;
    if (race) {
        deliver({{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", 1}});
        if (packet.contains("proto") && !packet["proto"].is_string()) packet.erase("proto");
        packet["proto"] = (data[0] & 1) ? "EQN2CLT_NTF_SHOW_REPLAY_PL" : "EQN2CLT_NTF_START_RACE_PL";
        if (!packet.contains("rank_no_list_S")) packet["rank_no_list_S"] = text;
        if (!packet.contains("jackpot_fivestar")) packet["jackpot_fivestar"] = rt::Json::array({{0, text}});
    } else {
        const size_t pick = data[0] % (kNames.size() + 1);
        if (pick < kNames.size()) packet["proto"] = kNames[pick];
    }
    deliver(packet);
    if (race) {
        // The whole race the rows allow, at the loop's steps: opening, legs, finish, replay.
        for (int i = 0; i < 2400 && table->g_GameStatus != 5; ++i) table->RaceStep();
        for (int i = 0; i < 300; ++i) table->RaceStep();
        fuzz::check(table->g_HorseNum == 8 || table->g_HorseNum == 9, "a race runs 8 or 9 horses");
    } else {
        // A few race-loop steps run the countdown on whatever the packet left.
        for (int i = 0; i < 3; ++i) table->BetCountdownStep();
        fuzz::check(table->g_GameStatus == 9 || table->g_GameStatus == 3 || table->g_GameStatus == 5 ||
                        table->g_GameStatus == 6,
                    "the packets set only the waiting, betting and opening statuses (or a replay stays)");
    }
    const bool grant = packet.value("proto", rt::Json()) == "GWY2GCT_NTF_START_TABLE";
    fuzz::check(grant || table->g_MisID == before, "only a grant sets the game server id");
    rig.Settle();
    rig.CheckLive();
    return 0;
}
