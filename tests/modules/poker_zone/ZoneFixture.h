// The poker zone on the real shell: the shell on the manual clock connected to the test gateway,
// the zone module served by the patch server from its packed package and loaded by the picture
// loader, its own zone list and table list screens, recording doubles of the screens not built yet
// in the design's places, and a recording stand-in of the lobby controller. A case drives the zone through its root's hooks, as the lobby calls
// them, and reads what it sent at the gateway.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "modules/poker/zone/TXHZTableUI.h"
#include "modules/poker/zone/TXHZone.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

namespace zonetest {

using modules::poker::TXHZTableList;
using modules::poker::TXHZTableListParam;

struct Call {
    std::string sWho;
    std::string sOp;
    rt::Args args;
};

inline std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

// "Who.Op" of the calls so far.
inline std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const auto& c : Calls()) out.push_back(c.sWho + "." + c.sOp);
    return out;
}

inline size_t CountOf(const std::string& who, const std::string& op) {
    return static_cast<size_t>(std::count_if(Calls().begin(), Calls().end(), [&](const Call& c) {
        return c.sWho == who && c.sOp == op;
    }));
}

// The operations each zone screen not built yet offers the controller.
inline const std::map<std::string, std::vector<std::string>>& ScreenOperations() {
    static const std::map<std::string, std::vector<std::string>> ops = {
        {"TXHZRaceUI",
         {"SetUIBtnProc", "ezDoRelease", "UIInit", "DisposeUI", "SetZoneListData",
          "SetTableListData", "SetRegisterStatus", "UpdateServerTime", "SetRankData"}},
        {"TXHZGuildWarUI",
         {"SetUIBtnProc", "ezDoRelease", "UIInit", "DisposeUI", "SetZoneListData",
          "SetTableListData", "SetFirstWinnerBonus", "ShowWinnerBonus", "SetWinnerBonus",
          "SetSticky"}},
        {"TXHZWaitTableUI", {"SetUIStatus", "UIInit", "DisposeUI"}},
        {"TXHZRaiderUI", {"SetUIStatus", "DisposeUI"}},
    };
    return ops;
}

class ScreenDouble : public rt::MovieClip {
public:
    explicit ScreenDouble(const std::vector<std::string>& ops) {
        list = std::make_shared<TXHZTableList>();
        setDynamicProperty("g_mTableListData", rt::Value(std::static_pointer_cast<rt::Object>(list)));
        for (const std::string& op : ops) {
            setDynamicMethod(op, [this, op](const rt::Args& a) -> rt::Value {
                Calls().push_back({name(), op, a});
                for (const rt::Value& v : a)
                    if (v.isCallback()) report = v.toCallback();
                if (op == "SetZoneListData") return rt::Value(a.at(0).toInt() == 0 ? 0 : -1);
                // The rows in the order the reply lists them (the screen's own order is its own).
                if (op == "SetTableListData") {
                    list->mRows.clear();
                    const rt::Json reply = a.at(0).toJson();
                    for (const auto& t : reply.value("table_info", rt::Json::array()))
                        if (auto row = TXHZTableListParam::Decode(t.get<std::string>(),
                                                                  {"10/20", "50/100", "250/500"},
                                                                  {}))
                            list->mRows.push_back(row);
                }
                return {};
            });
        }
    }
    rt::Callback report;
    std::shared_ptr<TXHZTableList> list;
};

// Recording doubles in the place of the screens a case does not name as real; the real classes
// are registered again afterwards.
struct ScreenDoubles {
    explicit ScreenDoubles(const std::vector<std::string>& real = {}) {
        Calls().clear();
        for (const auto& [cls, ops] : ScreenOperations()) {
            if (std::find(real.begin(), real.end(), cls) != real.end()) continue;
            saved[cls] = rt::ClassRegistry::find(cls);
            const std::vector<std::string> list = ops;
            rt::ClassRegistry::add(cls, [list] { return std::make_shared<ScreenDouble>(list); }, true);
        }
    }
    ~ScreenDoubles() {
        for (const auto& [cls, reg] : saved) {
            if (reg) {
                rt::ClassRegistry::add(cls, reg->factory, reg->clipClass);
            } else {
                rt::ClassRegistry::remove(cls);
            }
        }
    }
    std::map<std::string, std::optional<rt::ClassRegistry::Registration>> saved;
};

// A table record text: id, blind index, seated players (the other fields fixed).
inline std::string Row(int id, int blind, int players) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d%02d%02d0015020%d0001", id, blind, players, 0);
    return std::string(s).substr(0, 20);
}

class ZoneFixture : public ShellFixture {
protected:
    // The screens a derived fixture runs as themselves instead of recording doubles.
    virtual std::vector<std::string> RealScreens() const { return {}; }

    void SetUp() override {
        // The earlier run's doubles go first, so the real classes are what is saved.
        doubles.reset();
        doubles = std::make_unique<ScreenDoubles>(RealScreens());
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        std::filesystem::create_directories(served / "TXH");
        std::filesystem::copy_file(packages / "ZoneUI.pkg", served / "TXH" / "ZoneUI.pkg",
                                   std::filesystem::copy_options::overwrite_existing);
        Calls().clear();
        patch = std::make_unique<testkit::PatchServer>(served);
        StartRoot();
        auto& m = *root;
        m.bc_g_mGCTParam->bDebugMode = true;
        m.g_mOrbParam->sGameType = "TXHZON";
        m.g_mOrbParam->sActiveEnv = "OL";
        m.g_mPlayerParam->iPlayerLevelID = 5;
        m.g_mPlayerParam->iPlayCoin = 5000;
        m.g_mLobbyPathList->sGameUIFileName = patch->url("/TXH/NoTable.pkg");
        auto& lang = m.g_mLanguageObj;
        for (int i = 1; i <= 22; ++i) lang["ZoneMsg" + std::to_string(i)] = "zone" + std::to_string(i);
        // The blind lists of the poker language file.
        lang["ZoneMsg0"] = "smart match";
        lang["ZoneMsg10"] = "4=10=20=40=100=200=400=1000=2000=4000";
        lang["ZoneMsg11"] = "5/10=5/10=10/20=20/40=50/100=100/200=200/400=500/1000=1000/2000=2000/4000";
        lang["ZoneMsg12"] = "100~1000=100~1000=600~2000=1200~4000=3000~10000=6000~20000=12000~40000="
                            "30000~100000=60000~200000=120000~400000";
        lang["ZoneMsg8"] = "a0=a1=a2=a3=a4=a5=a6=a7=a8=a9";
        lang["Loading3"] = "to the table";
        lobby->setDynamicMethod("SetUIVisibleStatus", [](const rt::Args& a) {
            Calls().push_back({"Lobby", "SetUIVisibleStatus", a});
            return rt::Value();
        });
        for (const char* op : {"LobbyIsReady", "SendGetPlayerInfo"}) {
            lobby->setDynamicMethod(op, [op](const rt::Args& a) {
                Calls().push_back({"Lobby", op, a});
                return rt::Value();
            });
        }
        m.g_mLobbyUI_mc = lobby;
        m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        receivedBase = gateway.receivedCount();
        const size_t accepted = gateway.connectionCount();
        m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("TXHZON_Zone", patch->url("/TXH/ZoneUI.pkg"), true, false, false, false, 0, 1);
        ASSERT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        module = std::dynamic_pointer_cast<modules::poker::TXHZone>(loader->GetSwfControl());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        if (module && module->parent()) module->parent()->removeChild(module.get());
        if (root) root->bcDoSocketClose(false);
    }

    std::shared_ptr<modules::poker::TXHZoneUI> Zone() const {
        return module ? module->ezControllerAs<modules::poker::TXHZoneUI>() : nullptr;
    }
    // The lobby shows its main screen with the zone root in its zone layer.
    void Show() { root->addChild(module); }
    void Hide() { root->removeChild(module.get()); }
    rt::Value Hook(const std::string& hook, const rt::Args& args = {}) {
        return module->callMethod(hook, args);
    }
    void Packet(const rt::Json& pkt) { Hook("ezRevProtocol", {rt::Value(pkt)}); }
    modules::poker::TXHZTableUI* TableScreen() const {
        return dynamic_cast<modules::poker::TXHZTableUI*>(Zone()->ViewAt("TableUI_mc").get());
    }
    std::vector<std::shared_ptr<TXHZTableListParam>>& TableRows() const {
        return TableScreen()->g_mTableListData->mRows;
    }
    ScreenDouble* Screen(const std::string& path) const {
        return dynamic_cast<ScreenDouble*>(Zone()->ViewAt(path).get());
    }
    // A touch on a screen: the zone list's own controls, the other screens' reports.
    void Report(const std::string& path, int kind, int index, const rt::Json& data = rt::Json()) {
        if (path == "ZoneList_mc") {
            const std::string control = kind == 0   ? "List_mc.Fun" + std::to_string(index) + "_btn"
                                        : kind == 1 ? "Bonus_mc"
                                        : kind == 2 ? "PlayNow_btn"
                                                    : "Board_mc";
            auto target = Zone()->ViewAt("ZoneList_mc." + control);
            ASSERT_NE(target, nullptr) << control;
            rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
            target->dispatchEvent(click);
            return;
        }
        rt::Args a = {rt::Value(kind), rt::Value(index)};
        if (!data.is_null()) a.push_back(rt::Value(data));
        if (path == "TableUI_mc") {
            // The table list screen's report as it makes it (its touches have their own tests).
            auto* t = TableScreen();
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->g_mBtnFunProc) << path << " has no report callback";
            t->g_mBtnFunProc(a);
            return;
        }
        auto* s = Screen(path);
        ASSERT_NE(s, nullptr) << path;
        ASSERT_TRUE(s->report) << path << " has no report callback";
        s->report(a);
    }

    // The packets the client sent with that proto so far: a mark sent last has arrived, so
    // everything before it has too.
    std::vector<rt::Json> Sent(const std::string& proto) {
        const std::string mark = "TEST_MARK_" + std::to_string(++marks);
        root->callMethod("bcDoSendPktProc", {rt::Value(rt::Json{{"proto", mark}}), rt::Value("test")});
        EXPECT_TRUE(loop.pumpUntil([&] {
            for (const std::string& text : gateway.received())
                if (text.find(mark) != std::string::npos) return true;
            return false;
        }));
        std::vector<rt::Json> out;
        const auto received = gateway.received();
        for (size_t i = receivedBase; i < received.size(); ++i) {
            const std::string& text = received[i];
            rt::Json j = rt::Json::parse(text, nullptr, false);
            if (j.is_object() && j.value("proto", "") == proto) out.push_back(j);
        }
        return out;
    }

    // The last packet sent with that proto; a failure (and an empty object) when there is none.
    rt::Json LastSent(const std::string& proto) {
        const auto sent = Sent(proto);
        if (sent.empty()) {
            ADD_FAILURE() << "nothing sent as " << proto;
            return rt::Json::object();
        }
        return sent.back();
    }

    // ---- replies the zone gets ---------------------------------------------------------------
    static rt::Json ZoneList(const rt::Json& zones) {
        return {{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                {"payload", rt::Json{{"zone_list", zones}}.dump()}};
    }
    static rt::Json AllZones() {
        return rt::Json::array({{{"zone_name", "TXHZON:POKER"}, {"zone_id", 11}, {"war_now", false}},
                                {{"zone_name", "TXHZON:POKER2"}, {"zone_id", 12}, {"war_now", false}},
                                {{"zone_name", "TXHZON:RACE"}, {"zone_id", 13}, {"war_now", false}},
                                {{"zone_name", "TXHZON:GUILD"}, {"zone_id", 14}, {"war_now", true}}});
    }
    static rt::Json EnterReply(int64_t result, int64_t zone, const rt::Json& payload = {{"guild_war_no", 3}}) {
        rt::Json res = {{"result", result}};
        if (result != 0) res["reason"] = rt::Json{{"th", "refused " + std::to_string(result)}}.dump();
        return {{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                {"result", res.dump()},
                {"zone_id", zone},
                {"payload", payload.dump()}};
    }
    static rt::Json Reason(const std::string& text) {
        return rt::Json{{"reason", rt::Json{{"th", text}}.dump()}};
    }
    static rt::Json TableList(int64_t zone, int64_t level, const std::vector<std::string>& rows) {
        return {{"proto", "ZON2GCT_RSP_TABLE_LIST_PL"},
                {"zone_id", zone},
                {"result", 0},
                {"table_level", level},
                {"total_tables", rows.size()},
                {"total_player", 0},
                {"table_info", rows}};
    }
    static rt::Json Failed(const std::string& proto, int64_t result, const std::string& text) {
        return {{"proto", proto}, {"result", result}, {"reason", Reason(text).dump()}};
    }
    static rt::Json StartTable(int64_t gms, int64_t table) {
        return {{"proto", "GWY2GCT_NTF_START_TABLE"},
                {"payload", rt::Json{{"gms_id", gms}, {"table_id", table}}.dump()}};
    }

    // Shown, the zone list answered and the silent first entry answered.
    void ShowWithZones(const rt::Json& zones = AllZones()) {
        Show();
        Hook("ezDoGetZoneList");
        Packet(ZoneList(zones));
        Packet(EnterReply(0, 11));
    }
    // Into a slot by its zone button, the entry confirmed.
    void EnterSlot(int slot, int64_t zone) {
        Report("ZoneList_mc", 0, slot);
        Packet(EnterReply(0, zone));
    }
    rt::Json& Info() { return root->g_mZoneParam->mZoneInfo; }
    rt::Json& Ext() { return root->bc_g_mLocalSetting->mExtendParam; }

    int marks = 0;
    size_t receivedBase = 0;  // what earlier runs of SetUp in the same case had sent
    std::unique_ptr<ScreenDoubles> doubles;  // registered before the module's design is built
    std::shared_ptr<rt::Sprite> lobby = std::make_shared<rt::Sprite>();
    testkit::TestGateway gateway;
    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
    std::shared_ptr<bc::PicLoader> loader;
    std::shared_ptr<modules::poker::TXHZone> module;
};

}  // namespace zonetest
