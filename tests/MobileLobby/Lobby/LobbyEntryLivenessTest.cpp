// The lobby's entries into a game, failure by failure, on the demo run with its player held: the
// game menu's row, the game's language file and patch list, the module chain's loads, the game
// list and the enter-game request. Each row scripts one reply of the patch host or the gateway,
// touches the dice row as the player would, runs the clock past every watch and asks whether the
// player can act and on what; where a box shows, its button is pressed and the check runs again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/apps/pc/HeldDemoRun.h"

namespace {

using testkit::TestGateway;
using Reply = testkit::Reply;

constexpr const char* kDiceFolder = "/MobilePatch/TRIDIE/TH/";
// Longer than the module loads' 120 s, the language file's and lists' tries and the reply watch.
constexpr int64_t kPastEveryWatch = 150000;

class LobbyEntries : public demorun::HeldDemoRun {
public:
    void Serve(const std::string& file, Reply reply) { Web().patch().on(kDiceFolder + file, reply); }
};

struct EntryRow {
    const char* name;
    std::function<void(LobbyEntries&)> script;  // before the touch
    // After the touch: the request that waits, when the connection closes while it waits.
    const char* closeAfter;
    const char* box;      // the box the row ends in ("" for none)
    const char* screens;  // the works the player may end on, "|" between
};

class LobbyEntryFailures : public LobbyEntries, public ::testing::WithParamInterface<EntryRow> {};

rt::Json GameList(const std::string& payload) {
    return {{"proto", "GWY2GCT_RSP_GAME_LIST"}, {"payload", payload}};
}
rt::Json EnterGame(int result, const std::string& gameType = "DCEZON") {
    return {{"proto", "GWY2GCT_RSP_ENTER_GAME"}, {"result", result}, {"reason", "closed today"},
            {"game_type", gameType}};
}

TEST_P(LobbyEntryFailures, LeaveThePlayerAWayOn) {
    const EntryRow& row = GetParam();
    ASSERT_TRUE(MenuShown()) << out.str();
    if (row.script) row.script(*this);
    ASSERT_TRUE(PressGameRow(testkit::DemoGames::kGames[1])) << "the dice row is out of reach";
    EndsWithAWayOn(row.closeAfter, row.box, row.screens);
}

const EntryRow kEntryRows[] = {
    {"EveryReplyAnswered", nullptr, "", "", "LobbyUI"},
    // The game's language file, then its patch list, on the patch host.
    {"LanguageFileMissing", [](LobbyEntries& t) { t.Serve("IosLangMsg.zip", Reply::text("", 404)); },
     "", "", "LobbyUI"},
    {"LanguageFileBroken", [](LobbyEntries& t) { t.Serve("IosLangMsg.zip", Reply::text("not a zip")); },
     "", "", "LobbyUI"},
    {"PatchListMissing", [](LobbyEntries& t) { t.Serve("iOSPatchList.txt", Reply::text("", 404)); }, "",
     "Normal", "LobbyUI"},
    {"PatchListNotJson", [](LobbyEntries& t) { t.Serve("iOSPatchList.txt", Reply::text("{not json")); }, "",
     "Normal", "LobbyUI"},
    {"PatchListNoReply", [](LobbyEntries& t) { t.Serve("iOSPatchList.txt", Reply::silence()); }, "",
     "Normal", "LobbyUI"},
    // The module chain's loads (the patched files are fetched, then fail to load).
    {"LobbyBackgroundBroken",
     [](LobbyEntries& t) { t.Serve("GameModule/LobbyBG.pkg", Reply::text("not a module")); }, "", "",
     "LobbyUI"},
    {"ZoneModuleBroken",
     [](LobbyEntries& t) { t.Serve("GameModule/ZoneUI.pkg", Reply::text("not a module")); }, "",
     "FileNotExist2", "LoginUI|LobbyUI"},
    {"SettingsModuleBroken",
     [](LobbyEntries& t) { t.Serve("GameModule/SettingUI.pkg", Reply::text("not a module")); }, "",
     "FileNotExist2", "LoginUI|LobbyUI"},
    {"MissionModuleBroken",
     [](LobbyEntries& t) { t.Serve("GameModule/MissionUI.pkg", Reply::text("not a module")); }, "",
     "FileNotExist2", "LoginUI|LobbyUI"},
    {"ModuleMissingOnThePatchHost",
     [](LobbyEntries& t) { t.Serve("GameModule/ZoneUI.pkg", Reply::text("", 404)); }, "", "",
     "LoginUI|LobbyUI|PatchUI"},
    // The game list.
    {"GameListNotJson",
     [](LobbyEntries& t) { t.Answer("GCT2GWY_REQ_GAME_LIST", LobbyEntries::Send({GameList("{oops")})); },
     "", "Relogin", "LoginUI|LobbyUI"},
    {"GameListWithoutTheGame",
     [](LobbyEntries& t) {
         t.Answer("GCT2GWY_REQ_GAME_LIST",
                  LobbyEntries::Send({GameList(R"({"game_list":[{"game_type":"TXHZON","game_status":"OPEN"}]})")}));
     },
     "", "Relogin", "LoginUI|LobbyUI"},
    {"GameListTheGameClosed",
     [](LobbyEntries& t) {
         t.Answer("GCT2GWY_REQ_GAME_LIST",
                  LobbyEntries::Send({GameList(R"({"game_list":[{"game_type":"DCEZON","game_status":"CLOSE"}]})")}));
     },
     "", "Relogin", "LoginUI|LobbyUI"},
    {"GameListNoReply", [](LobbyEntries& t) { t.Answer("GCT2GWY_REQ_GAME_LIST", LobbyEntries::Silent()); },
     "", "", "LoginUI|LobbyUI"},
    {"GameListConnectionCloses",
     [](LobbyEntries& t) { t.Answer("GCT2GWY_REQ_GAME_LIST", LobbyEntries::Silent()); },
     "GCT2GWY_REQ_GAME_LIST", "", "LoginUI|LobbyUI"},
    // The enter-game request.
    {"EnterGameRefused",
     [](LobbyEntries& t) { t.Answer("GCT2GWY_REQ_ENTER_GAME", LobbyEntries::Send({EnterGame(-3)})); }, "",
     "Relogin", "LoginUI|LobbyUI"},
    {"EnterGameResultNotANumber",
     [](LobbyEntries& t) {
         rt::Json reply = EnterGame(0);
         reply["result"] = "x";
         t.Answer("GCT2GWY_REQ_ENTER_GAME", LobbyEntries::Send({reply}));
     },
     "", "", "LobbyUI|LoginUI"},
    {"EnterGameForAnotherGame",
     [](LobbyEntries& t) {
         t.Answer("GCT2GWY_REQ_ENTER_GAME", LobbyEntries::Send({EnterGame(0, "SLTEQ")}));
     },
     "", "", "LobbyUI"},
    {"EnterGameNoReply",
     [](LobbyEntries& t) { t.Answer("GCT2GWY_REQ_ENTER_GAME", LobbyEntries::Silent()); }, "", "",
     "LoginUI|LobbyUI"},
    {"EnterGameConnectionCloses",
     [](LobbyEntries& t) { t.Answer("GCT2GWY_REQ_ENTER_GAME", LobbyEntries::Silent()); },
     "GCT2GWY_REQ_ENTER_GAME", "", "LoginUI|LobbyUI"},
};

// The game menu's own load, on the first lobby after the login.
class BrokenGameMenu : public LobbyEntries {
protected:
    void BeforeLogin(testkit::DemoWeb& web) override {
        web.patch().on(std::string(testkit::DemoWeb::kPatchPrefix) + testkit::DemoWeb::kLobbyFolder +
                           testkit::DemoGames::kMenuFile,
                       Reply::text("not a module"));
    }
};

TEST_F(BrokenGameMenu, ShowsItsBoxWhoseButtonGoesBackToTheLogin) {
    Run(kPastEveryWatch);
    EXPECT_EQ(BoxType(), "FileNotExist1");
    testkit::Liveness live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
    ASSERT_TRUE(PressBoxButton());
    Run(kPastEveryWatch);
    live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_EQ(Work(), "LoginUI");
}

INSTANTIATE_TEST_SUITE_P(Replies, LobbyEntryFailures, ::testing::ValuesIn(kEntryRows),
                         [](const ::testing::TestParamInfo<EntryRow>& i) { return std::string(i.param.name); });

}  // namespace
