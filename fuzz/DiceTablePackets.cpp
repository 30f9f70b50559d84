// Packets as the gateway hands them to the dice table: the dispatcher's gate, routing and record,
// and the round's handlers with their game-index checks, lists and nested JSON texts. The first
// byte sets whether the snapshot has been applied, reserved mode and the known round, the second
// picks a dice packet name (or keeps the input's own), the rest is the packet's JSON text, or,
// when it is not an object, the text of its fields. No packet may make the table fail, the record
// never holds more than five entries, and no packet but the snapshot and the betting start may
// set the round's index. The table notices (system message, activity, bet record) read the
// game's texts the shell holds. The table is the real module with its drawings, entered through
// the shell and fed by the core's packet step; after each input the clock runs past the longest
// watch and the player must still be able to act.
#include <array>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/table/GameAPI/DCEGSoundControl.h"

namespace {

constexpr const char* kTablePath = "/TH/TRIDIE/GameModule/TableMain.pkg";

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = new fuzz::ShellRig(
            "dicetable",
            {{kTablePath, "dice_table.pkg"},
             {"/TH/TRIDIE/RoleSound/RoleSound.pkg", "dice_rolesound.pkg"},
             {"/lobby/GameListUI.pkg", "GameListUI.pkg"}},
            [](fuzz::ShellRig& r) {
                auto& m = *r.shell;
                m.g_mLobbyPathList->sGameMenuFileName = r.Url("/lobby/GameListUI.pkg");
                m.g_mOrbParam->sGameType = "DCEZON";
                m.g_mOrbParam->iLoadSWFUIMode = 1;
                m.g_mLobbyPathList->sGameUIFileName = r.Url(kTablePath);
                m.g_mLobbyPathList->sExternalGamePath = r.Url("/TH/TRIDIE/");
                m.g_mGameParam->iGameID = 7000000001LL;
                m.g_mGameParam->iTableID = 42;
                m.g_mPlayerParam->iHstID = 7001;
                m.g_mPlayerParam->iPlayCoin = 25000;
                m.g_mLobbyParam->iNetSignalList = rt::Json::array({100, 200, 300, 400});
                m.g_mZoneParam->mZoneInfo["iSelectZoneIndex"] = 0;
                auto& lang = m.g_mLanguageObj;
                lang["GameMsg0"] = "leave the table?";
                lang["GameMsg13"] = "closing";
                lang["GameMsg28"] = "Bronze=Silver=Gold";
                lang["GameMsg29"] = "10000000";
                lang["GameMsg35"] = "Grand";
                lang["GameParam2"] = "100=500=1000";
                lang["GameParam3"] = "1000=5000=10000";
                lang["GameParam8"] = "300=3000";
            });
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<modules::dice::DCEGameUI> Table() {
    return Rig().TableController<modules::dice::DCEGameUI>();
}

// The table shown, not released (a kick releases it for good).
bool Running() {
    auto t = Rig().ShownTable<modules::dice::DCEGameUI>();
    return t && !t->g_bIsRelease && t->g_mDCEParam;
}

void Enter() {
    auto& rig = Rig();
    rig.EnterGame([] {
        auto t = Table();
        return t && t->stage() && (!t->g_mSoundControl || t->g_mSoundControl->IsLoaded());
    });
    rig.Deliver({{"proto", "DCE2GCT_RSP_TABLE_INFO_PL"},
                 {"hst_id", 7001},
                 {"game_index", 500},
                 {"bet_time", 15},
                 {"player_total", 12},
                 {"outside_money", 25000},
                 {"money", 0},
                 {"nickname", "dicer"},
                 {"autobet", 0},
                 {"jackpot_money", 1234567},
                 {"last_winner_dice", 3},
                 {"last_wai_dice", 9},
                 {"draw_times", rt::Json::array()},
                 {"draw_dice", rt::Json::array()},
                 {"award_times", rt::Json::array()},
                 {"award_dice", rt::Json::array()},
                 {"award_win_money", rt::Json::array()},
                 {"award_gw_money", rt::Json::array()}});
    if (!Running()) fuzz::Finding("the dice table did not take its snapshot");
}

}  // namespace

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Enter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto& rig = Rig();
    // An input starts on the running table: a leave, a kick or a time-out of the last one has
    // the next enter again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Running()) Enter();
    auto table = Table();
    static constexpr std::array<const char*, 15> kNames = {
        "DCE2GCT_RSP_TABLE_INFO_PL",         "DCE2GCT_GAMEPLAY_ROLL_DICE_PL",
        "DCE2GCT_GAMEPLAY_START2BET_PL",     "DCE2GCT_GAMEPLAY_NONE_BET_PL",
        "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL", "DCE2GCT_GAMEPLAY_GAME_RESULT_PL",
        "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL",   "GWY2GCT_NTF_LEAVE_TABLE",
        "DCE2GCT_GAMEPLAY_BET_PL",           "DCE2GCT_GAMEPLAY_AUTO_PL",
        "DCE2GCT_GAMEPLAY_DRAW_HISTORY_PL",  "DCE2GCT_GAMEPLAY_JP_EXTRA_PL",
        "DCE2GCT_GAMEPLAY_SYS_MSG_PL",       "DBA2GCT_NTF_ACTIVITY_PL",
        "DBA2GCT_RSP_MULTIPLE_INFO_PL"};
    auto& p = *table->g_mDCEParam;
    p.bTableInfoFinish = (data[0] & 1) != 0;
    p.bIsReservedMode = (data[0] & 2) != 0;
    p.iHandID = (data[0] & 4) != 0 ? 500 : -1;
    const std::string text = fuzz::utf8Text(data + 2, size - 2);
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"reason", text}, {"game_index", text}, {"hst_id", text},
                          {"gw_lamp", text}, {"dice", text}, {"draw_times", text},
                          {"msg", text}, {"activity_title", text}, {"infos", text},
                          {"info_type", 6}};
    }
    const size_t pick = data[1] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    const int64_t before = p.iHandID;
    const std::string proto = packet.value("proto", rt::Json()).is_string()
                                  ? packet.value("proto", std::string())
                                  : std::string();
    rig.Deliver(packet);
    if (table->g_mGameProtocol)
        fuzz::check(table->g_mGameProtocol->sProtocolRecordList.size() <= 5,
                    "the record holds at most five entries");
    const bool sets = proto == "DCE2GCT_RSP_TABLE_INFO_PL" || proto == "DCE2GCT_GAMEPLAY_START2BET_PL";
    fuzz::check(sets || !table->g_mDCEParam || table->g_mDCEParam->iHandID == before,
                "only the snapshot and the betting start set the round");
    rig.Settle();
    rig.CheckLive();
    return 0;
}
