// Packets of the race round's end and the table's periphery as the gateway hands them to the
// table: the settlement's rows and ticket list (a list or the empty text), the jackpot label's
// pool as a number or a text, the auto-play and coupon answers' cell arrays, the race history and
// win lists, the activity packets with their nested JSON texts, and the player record. The first
// byte picks a packet name (or keeps the input's own), the rest is the packet's JSON text, or,
// when it is not an object, the text of its fields. Nothing may crash; the chips shown stay within
// the counter and the lights within the strip; a handler throws nothing but the core's packet
// error. The table is the real module with its drawings, entered through the shell and fed by
// the core's packet step; after each input the clock runs past the longest watch and the player
// must still be able to act.
#include <array>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "modules/race/table/MobileGame/EQTableMain.h"

namespace {

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = fuzz::MakeRaceTableRig("raceroundend");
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
    table->g_newGame = true;  // past the first betting window
    static constexpr std::array<const char*, 11> kNames = {
        "EQN2CLT_NTF_SHOW_RESULT_PL",      "EQN2CLT_NTF_JACKPOT_WATERLINE_PL", "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL",
        "EQN2CLT_RSP_START_AFS_PL",        "EQN2CLT_RSP_STOP_AFS_PL",          "EQN2CLT_RSP_START_USE_TICKET_PL",
        "EQN2CLT_NTF_EVENT_RECORD_PL",     "EQN2CLT_NTF_PRIZE_REC_PL",         "DBA2GCT_RSP_MULTIPLE_INFO_PL",
        "DBA2GCT_NTF_ACTIVITY_PL",         "DBA2GCT_RSP_PLAYERINFO_PL"};
    const std::string text = fuzz::utf8Text(data + 1, size - 1);
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"bet_payoffs", text}, {"ticket_payoffs", text}, {"jackpot_waterline", text},
                          {"in_bet_moneys", text}, {"records", text}, {"prize_recs", text},
                          {"infos", text}, {"activity_title", text}, {"msg", text}, {"misspayload", text}};
    }
    const size_t pick = data[0] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    rig.Deliver(packet);
    const bool settled = packet.value("proto", rt::Json()) == "EQN2CLT_NTF_SHOW_RESULT_PL";
    fuzz::check(!settled || table->g_totalChip <= 99999999, "a settlement holds the chips at the counter's top");
    fuzz::check(table->unlimited_iH >= 0 && table->unlimited_iH <= 9, "the full lights stay within the strip");
    // The reveal and the light steps run out on the clock, then the player must be able to act.
    rig.Settle();
    rig.CheckLive();
    return 0;
}
