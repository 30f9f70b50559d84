// Packets as the lobby hands them to the poker zone: the dispatcher's names, the zone list, the
// entry reply with its nested result text, the table list with its table records, the join and
// match replies with their nested reasons, and the start-table notice. The first byte sets the
// zone's state (an entered zone, the silent first entry out, play now waiting), the second picks
// a zone packet name (or keeps the input's own), the rest is the packet's JSON text, or, when it
// is not an object, the text of its nested JSON fields. No packet may make the zone fail, and
// only the start-table notice may hand a table over. The tournament, guild-war and vault packets
// go through the same dispatcher; the race text, the result record and the guild-war options
// decode any input within their bounds. The zone is the real module with its drawings, loaded by
// the real lobby through the shell and fed by the core's packet step; after each input the clock
// runs past the longest watch and the player must still be able to act.
#include <array>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "ShellRig.h"
#include "modules/poker/zone/TXHZGuildWarOptParam.h"
#include "modules/poker/zone/TXHZRaceListParam.h"
#include "modules/poker/zone/TXHZRaceRankParam.h"
#include "modules/poker/zone/TXHZoneUI.h"

namespace {

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = fuzz::MakePokerLobbyRig("pokerzone");
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<modules::poker::TXHZoneUI> Running() {
    return Rig().ShownZone<modules::poker::TXHZoneUI>();
}

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    fuzz::EnterPokerLobby<modules::poker::TXHZoneUI>(rig);
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto& rig = Rig();
    // An input starts on the shown zone: a hand-over or a time-out of the last one has the next
    // enter the zone again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Running()) EnterScreen();
    auto zone = Running();
    if (!zone) fuzz::Finding("the poker zone did not come up");
    auto& shell = rig.shell;
    static constexpr std::array<const char*, 19> kNames = {
        "GWY2GCT_RSP_ZONE_LIST",      "GWY2GCT_RSP_ENTER_ZONE",  "ZON2GCT_RSP_TABLE_LIST_PL",
        "ZON2GCT_RSP_JOIN_TABLE_PL",  "GWY2GCT_RSP_MATCH_TABLE", "GWY2GCT_NTF_START_TABLE",
        "GWY2GCT_RSP_MOBILE_RANK_LIST_TXH", "LBY2GCT_RSP_ENTER_ZONE_PL",
        "ZON2GCT_RSP_TXH_RACE_REGISTER_PL", "ZON2GCT_RSP_TXH_RACE_QUIT_PL",
        "ZON2GCT_RSP_SERVERTIME_PL", "GWY2GCT_RSP_RACE_RANK", "ZON2GCT_NTF_PREPARE_TO_START_RACE",
        "GWY2GCT_RSP_LEAVE_WAITTABLE", "GWY2GCT_NTF_ZONE_WAR_STATUS",
        "ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL", "TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY",
        "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY", "TXH2GCT_RSP_10W_3W_COIN_PL_IN_LOBBY"};
    auto& z = *zone;
    z.g_iEnterZoneID = (data[0] & 1) ? 11 : -1;
    z.g_iSelectZoneIndex = z.g_iNowZoneIndex = (data[0] & 1) ? 0 : -1;
    z.g_iTableListLevel = 0;
    z.g_bSilentEntryPending = (data[0] & 2) != 0;
    z.g_bPlayNowEvent = (data[0] & 4) != 0;
    z.g_iRaceTypeTip = (data[0] & 8) ? 4 : (data[0] & 16) ? 5 : 0;
    z.g_bRaceintoGame = (data[0] & 32) != 0;
    const std::string text = fuzz::utf8Text(data + 2, size - 2);
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        // The text goes in where the zone decodes nested JSON texts and table records.
        packet = rt::Json{{"payload", text}, {"result", text}, {"reason", text},
                          {"zone_id", 11}, {"table_level", 0},
                          {"table_info", rt::Json::array({text})},
                          {"msg", text}, {"i18n_string", text}, {"race_rank", text},
                          {"seconds", 5}, {"table_id", text}, {"race_id", text}};
    }
    const size_t pick = data[1] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    const int64_t before = shell->g_mGameParam->iGameID;
    rig.Deliver(packet);
    const bool start = packet.value("proto", rt::Json()) == "GWY2GCT_NTF_START_TABLE";
    fuzz::check(start || shell->g_mGameParam->iGameID == before,
                "only the start-table notice hands a table over");
    // Any text decodes into a record whose fields stay within their places.
    auto row = modules::poker::TXHZTableListParam::Decode(text, {"10/20"}, {});
    fuzz::check(row && row->sServerID.size() <= 4 && row->iBlind >= 0 && row->iBlind < 100 &&
                    row->iPlayers >= 0 && row->iPlayers < 100 &&
                    (row->sZoneTableID == "0" || row->sZoneTableID[0] != '0'),
                "a table record's fields stay within their places");
    // A race text, a result record and the guild-war options from any input.
    const auto race = modules::poker::TXHZRaceListParam::Decode(text, {"1"});
    fuzz::check(race.iRaceFee >= 0 && race.iRaceCard >= 0 && race.iRaceType >= 0,
                "a race text's numbers are its leading digits");
    const auto rank = modules::poker::TXHZRaceRankParam::FromJson(packet);
    fuzz::check(rank.sAvatar.size() <= text.size() && rank.mRank.is_array(),
                "a result record stays within its input");
    const auto options = modules::poker::TXHZGuildWarOptParam::ReadOptions(packet, {"5/10"});
    const auto codes = packet.find("match_guild_code");
    fuzz::check(options.size() == (codes != packet.end() && codes->is_array() ? codes->size() : 0),
                "one option per match code");
    rig.Settle();
    rig.CheckLive();
    return 0;
}
