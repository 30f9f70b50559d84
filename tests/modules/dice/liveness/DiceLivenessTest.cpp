// The dice zone's and table's failure replies, row by row, on the demo run with its player held:
// the real lobby, zone module and table module with their art under the real shell. Each row
// scripts one reply of the gateway or the patch host over the demo world's, plays the player's
// touches up to the request that waits, runs the clock past every watch and asks whether the
// player can act and on what; where a box shows, its button is pressed and the check runs again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "modules/dice/table/DCEGame.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/zone/DCEZone.h"
#include "modules/dice/zone/DCEZoneUI.h"
#include "tests/apps/pc/HeldDemoRun.h"

namespace {

using testkit::TestGateway;
using Reply = testkit::Reply;

constexpr const char* kDiceFolder = "/MobilePatch/TRIDIE/TH/";
// Longer than the module loads' 120 s, the table load's tries and the reply watch.
constexpr int64_t kPastEveryWatch = 150000;

// How far the player goes before the row's reply is the one that counts.
enum class Reach { ZoneList, TableList, Table };

class DiceLiveness : public demorun::HeldDemoRun {
public:
    void Serve(const std::string& file, Reply reply) { Web().patch().on(kDiceFolder + file, reply); }
    // Overwrites the dice game's patched copy of `file` in the device's storage.
    void BreakStoredFile(const std::string& file) {
        const std::string tail = "TRIDIE/" + file;
        bool broken = false;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "storage")) {
            const std::string path = e.path().generic_string();
            if (!e.is_regular_file() || path.size() < tail.size() ||
                path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "not a module";
            broken = true;
        }
        EXPECT_TRUE(broken) << "no stored " << tail;
    }
    std::shared_ptr<modules::dice::DCEZoneUI> Zone() {
        auto module = Lobby() ? std::dynamic_pointer_cast<modules::dice::DCEZone>(Lobby()->GetModuleRoot("ZoneUI"))
                              : nullptr;
        return module ? module->ezControllerAs<modules::dice::DCEZoneUI>() : nullptr;
    }
    std::shared_ptr<modules::dice::DCEGameUI> Table() {
        auto module = std::dynamic_pointer_cast<modules::dice::DCEGame>(Root().GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::dice::DCEGameUI>() : nullptr;
    }
    bool TableListShown() {
        auto z = Zone();
        if (!z || !Settled() || Work() != "LobbyUI" || z->g_sNowWorkName != "TableUI") return false;
        auto list = z->ViewAt("TableUI_mc");
        return list && list->visible() && list->x() == 0 && !z->g_mTableListData.empty();
    }
    // The first row of the table list, touched as the player would.
    bool TapFirstTable() {
        auto z = Zone();
        return z && Press(Find(*z, "TableUI_mc.UI_mc.Fun0_mc"));
    }
    // What a finger on the middle of `o` reaches, top first.
    std::string HitAt(rt::DisplayObject* o) {
        if (!o) return "nothing to touch";
        const rt::Rectangle box = o->getBounds(stage);
        std::string where = "at " + std::to_string(box.x + box.width / 2) + "," + std::to_string(box.y + box.height / 2) + ":";
        for (rt::DisplayObject* hit = stage->hitTarget(box.x + box.width / 2, box.y + box.height / 2); hit && hit != stage;
             hit = hit->parent())
            where += " " + hit->name();
        return where;
    }
};

struct DiceRow {
    const char* name;
    Reach reach;
    std::function<void(DiceLiveness&)> script;  // just before the reply that counts is asked for
    const char* closeAfter;  // the request during whose wait the connection closes ("" for none)
    const char* box;         // the box the row ends in ("" for none)
    const char* screens;     // the works the player may end on, "|" between
};

class DiceFailures : public DiceLiveness, public ::testing::WithParamInterface<DiceRow> {};

rt::Json ZoneList(const std::string& payload) {
    return {{"proto", "GWY2GCT_RSP_ZONE_LIST"}, {"payload", payload}};
}
rt::Json EnterZone(int64_t zone, const std::string& result) {
    return {{"proto", "GWY2GCT_RSP_ENTER_ZONE"}, {"zone_id", zone}, {"result", result},
            {"payload", R"({"guild_war_no":-1,"keep_manchine":[]})"}};
}
std::string Refusal(int result) {
    return rt::Json{{"result", result}, {"reason", R"({"en":"not now"})"}}.dump();
}
// The zone the demo world lists first (the rookie zone), as its zone list says.
TestGateway::Reply EnterZoneReply(std::function<rt::Json(int64_t zone)> make) {
    return [make](const rt::Json& p) { return std::vector<std::string>{make(p.value("zone_id", -1)).dump()}; };
}

TEST_P(DiceFailures, LeaveThePlayerAWayOn) {
    const DiceRow& row = GetParam();
    ASSERT_TRUE(MenuShown()) << out.str();
    if (row.reach == Reach::ZoneList && row.script) row.script(*this);
    ASSERT_TRUE(PressGameRow(testkit::DemoGames::kGames[1])) << "the dice row is out of reach";
    if (row.reach != Reach::ZoneList) {
        // The first visit enters the rookie zone by itself.
        ASSERT_TRUE(RunUntil([&] { return TableListShown(); }, kPastEveryWatch)) << out.str();
        Run(1000);
        ClosePopUps();
        if (row.script) row.script(*this);
        auto z = Zone();
        ASSERT_TRUE(TapFirstTable()) << "the table row is out of reach, "
                                     << HitAt(z ? Find(*z, "TableUI_mc.UI_mc.Fun0_mc") : nullptr);
    }
    EndsWithAWayOn(row.closeAfter, row.box, row.screens);
}

const DiceRow kDiceRows[] = {
    {"EveryReplyAnswered", Reach::Table, nullptr, "", "", "GameUI"},
    // The zone list.
    {"ZoneListEmpty", Reach::ZoneList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_ZONE_LIST", DiceLiveness::Send({ZoneList(R"({"zone_list":[]})")})); },
     "", "Relogin", "LoginUI|LobbyUI"},
    {"ZoneListNotJson", Reach::ZoneList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_ZONE_LIST", DiceLiveness::Send({ZoneList("{oops")})); }, "",
     "Relogin", "LoginUI|LobbyUI"},
    {"ZoneListWithoutTheRookieZone", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_ZONE_LIST",
                  DiceLiveness::Send({ZoneList(R"({"zone_list":[{"zone_name":"DCEZON:COIN","zone_id":12}]})")}));
     },
     "", "Normal", "LobbyUI"},
    {"ZoneListNoReply", Reach::ZoneList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_ZONE_LIST", DiceLiveness::Silent()); }, "", "",
     "LoginUI|LobbyUI"},
    {"ZoneListConnectionCloses", Reach::ZoneList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_ZONE_LIST", DiceLiveness::Silent()); },
     "GCT2GWY_REQ_ZONE_LIST", "", "LoginUI|LobbyUI"},
    // The first visit's enter request.
    {"EnterZoneRefused", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_ENTER_ZONE", EnterZoneReply([](int64_t z) { return EnterZone(z, Refusal(-5)); }));
     },
     "", "Normal", "LobbyUI"},
    {"EnterZoneAskedAgainTwice", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_ENTER_ZONE", EnterZoneReply([](int64_t z) { return EnterZone(z, Refusal(-27)); }));
     },
     "", "Normal", "LobbyUI"},
    {"EnterZoneForAnotherZone", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_ENTER_ZONE",
                  EnterZoneReply([](int64_t z) { return EnterZone(z + 1000, Refusal(0)); }));
     },
     "", "Normal", "LobbyUI"},
    {"EnterZoneWithoutZoneId", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_ENTER_ZONE", EnterZoneReply([](int64_t z) {
                      rt::Json reply = EnterZone(z, Refusal(0));
                      reply.erase("zone_id");
                      return reply;
                  }));
     },
     "", "Normal", "LobbyUI"},
    {"EnterZoneResultNotJson", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_ENTER_ZONE", EnterZoneReply([](int64_t z) { return EnterZone(z, "{oops"); }));
     },
     "", "", "LobbyUI"},
    {"EnterZoneNoReply", Reach::ZoneList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_ENTER_ZONE", DiceLiveness::Silent()); }, "", "",
     "LoginUI|LobbyUI"},
    {"EnterZoneConnectionCloses", Reach::ZoneList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_ENTER_ZONE", DiceLiveness::Silent()); },
     "GCT2GWY_REQ_ENTER_ZONE", "", "LoginUI|LobbyUI"},
    // The table list (no watch: the list stays as it was).
    {"TableListRefused", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_TABLE_LIST", [](const rt::Json& p) {
             return std::vector<std::string>{
                 rt::Json{{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"}, {"zone_id", p.value("zone_id", -1)},
                          {"result", -8}, {"reason", R"({"reason":"{\"en\":\"busy\"}"})"}}
                     .dump()};
         });
     },
     "", "Normal", "LobbyUI"},
    {"TableListForAnotherZone", Reach::ZoneList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_TABLE_LIST", DiceLiveness::Send({{{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"},
                                                                  {"zone_id", 99999},
                                                                  {"result", 0},
                                                                  {"total_tables", 0},
                                                                  {"table_info", rt::Json::array()}}}));
     },
     "", "", "LobbyUI"},
    // The join request, from a tap on a table row.
    {"JoinRefused", Reach::TableList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_JOIN_TABLE",
                  DiceLiveness::Send({{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"},
                                       {"result", -4},
                                       {"reason", R"({"reason":"{\"en\":\"full\"}"})"}}}));
     },
     "", "Normal", "LobbyUI"},
    {"JoinAcceptedWithoutTheTable", Reach::TableList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_JOIN_TABLE",
                  DiceLiveness::Send({{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}}}));
     },
     "", "", "LoginUI|LobbyUI"},
    {"JoinNoReply", Reach::TableList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_JOIN_TABLE", DiceLiveness::Silent()); }, "", "",
     "LoginUI|LobbyUI"},
    {"JoinConnectionCloses", Reach::TableList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_JOIN_TABLE", DiceLiveness::Silent()); },
     "GCT2GWY_REQ_JOIN_TABLE", "", "LoginUI|LobbyUI"},
    {"StartNoticeNotJson", Reach::TableList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_JOIN_TABLE",
                  DiceLiveness::Send({{{"proto", "ZON2GCT_RSP_JOIN_TABLE_PL"}, {"result", 0}},
                                      {{"proto", "GWY2GCT_NTF_START_TABLE"}, {"payload", "{oops"}}}));
     },
     "", "", "LoginUI|LobbyUI|GameUI"},
    // The shell's load of the table module, then the table's own requests.
    {"TableModuleBroken", Reach::TableList,
     [](DiceLiveness& t) {
         // The storage holds the patched module: break that copy.
         t.BreakStoredFile("GameModule/TableMain.pkg");
     },
     "", "FileNotExist2", "LoginUI|LobbyUI"},
    {"TableSnapshotNoReply", Reach::TableList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_TABLE_INFO", DiceLiveness::Silent()); }, "", "",
     "LoginUI|LobbyUI"},
    {"TableSnapshotForAnotherPlayer", Reach::TableList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_TABLE_INFO",
                  DiceLiveness::Send({{{"proto", "DCE2GCT_RSP_TABLE_INFO_PL"}, {"hst_id", 1}, {"bet_time", 10}}}));
     },
     "", "", "LobbyUI"},
    {"TableSnapshotWithoutThePlayer", Reach::TableList,
     [](DiceLiveness& t) {
         t.Answer("GCT2GWY_REQ_TABLE_INFO",
                  DiceLiveness::Send({{{"proto", "DCE2GCT_RSP_TABLE_INFO_PL"}, {"bet_time", 10}}}));
     },
     "", "", "LobbyUI"},
    {"TableSnapshotConnectionCloses", Reach::TableList,
     [](DiceLiveness& t) { t.Answer("GCT2GWY_REQ_TABLE_INFO", DiceLiveness::Silent()); },
     "GCT2GWY_REQ_TABLE_INFO", "", "LoginUI|LobbyUI"},
    {"TableSoundBankBroken", Reach::TableList,
     [](DiceLiveness& t) { t.BreakStoredFile("RoleSound/RoleSound.pkg"); }, "", "", "LobbyUI|LoginUI"},
};

// The way back from a table: the server's leave notice, then the zone's own re-entry of the
// remembered zone, refused.
TEST_F(DiceLiveness, AReturnFromTheTableWhoseReentryIsRefusedLeavesAWayOn) {
    ASSERT_TRUE(MenuShown()) << out.str();
    ASSERT_TRUE(PressGameRow(testkit::DemoGames::kGames[1]));
    ASSERT_TRUE(RunUntil([&] { return TableListShown(); }, 150000)) << out.str();
    Run(1000);
    ClosePopUps();
    ASSERT_TRUE(TapFirstTable());
    ASSERT_TRUE(RunUntil(
        [&] {
            auto t = Table();
            return Work() == "GameUI" && t && t->g_mDCEParam && t->g_mDCEParam->bTableInfoFinish && Settled();
        },
        150000));
    Answer("GCT2GWY_REQ_ENTER_ZONE", EnterZoneReply([](int64_t z) { return EnterZone(z, Refusal(-5)); }));
    const rt::Json reason = {{"result", 0}, {"reason", "{}"}};
    Gateway().send(rt::Json{{"proto", "GWY2GCT_NTF_LEAVE_TABLE"}, {"reason", reason.dump()}}.dump());
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI"; }, 150000)) << Work();
    EndsWithAWayOn("", "Normal", "LobbyUI");
}

INSTANTIATE_TEST_SUITE_P(Replies, DiceFailures, ::testing::ValuesIn(kDiceRows),
                         [](const ::testing::TestParamInfo<DiceRow>& i) { return std::string(i.param.name); });

}  // namespace
