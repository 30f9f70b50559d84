// Packets as the gateway hands them to the dice table: the dispatcher's gate, routing and record,
// and the round's handlers with their game-index checks, lists and nested JSON texts. The first
// byte sets whether the snapshot has been applied, reserved mode and the known round, the second
// picks a dice packet name (or keeps the input's own), the rest is the packet's JSON text, or,
// when it is not an object, the text of its fields. No packet may make the table fail, the record
// never holds more than five entries, and no packet but the snapshot and the betting start may
// set the round's index. The table notices (system message, activity, bet record) read the
// game's texts the shell holds.
#include <array>
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "modules/dice/table/DCEGameUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("dicetable");
    static std::shared_ptr<app::Main> shell = [] {
        auto m = std::make_shared<app::Main>();
        m->g_mLanguageObj["GameMsg13"] = "closing";
        m->g_mLanguageObj["GameMsg28"] = "Bronze=Silver=Gold";
        m->g_mLanguageObj["GameMsg29"] = "10000000";
        m->g_mLanguageObj["GameMsg35"] = "Grand";
        rig->stage.addChild(m);
        return m;
    }();
    static std::shared_ptr<modules::dice::DCEGameUI> table;
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size < 2) return 0;
    // A kick releases the table for good: the next input gets a new one.
    if (!table || table->g_bIsRelease) {
        if (table && table->parent()) table->parent()->removeChild(table.get());
        table = std::make_shared<modules::dice::DCEGameUI>();
        shell->addChild(table);
    }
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
    table->ezRevProtocol(packet);
    if (table->g_mGameProtocol)
        fuzz::check(table->g_mGameProtocol->sProtocolRecordList.size() <= 5,
                    "the record holds at most five entries");
    const bool sets = proto == "DCE2GCT_RSP_TABLE_INFO_PL" || proto == "DCE2GCT_GAMEPLAY_START2BET_PL";
    fuzz::check(sets || !table->g_mDCEParam || table->g_mDCEParam->iHandID == before,
                "only the snapshot and the betting start set the round");
    return 0;
}
