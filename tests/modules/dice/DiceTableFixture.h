// The dice table on the real shell: the shell on the manual clock connected to the test gateway,
// the table module and its sound bank served by the patch server from the packed packages, and
// the sound mixer's record. A case enters the table through the shell's own road, reaches the
// controller through the module root and plays the server's part from the gateway.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "modules/dice/table/DCEGame.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/media/Sound.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"
#include "tests/runtime/package/PackageFixture.h"

namespace dicetest {

// Brings up the shell against a local gateway and patch server, then lets a case push table
// packets at the client and read what it sent back. SetUp fills the served folder, starts the
// root, sets the shell's parameter objects and opens the socket last. EnterTable, WaitForSoundBank
// and a snapshot follow in that order, and Running bundles them. The static builders make the JSON
// that Deliver sends and steps through the shared packet buffer, while Sent reads the other
// direction from the gateway's record. Module and Table look the live objects up on each call
// instead of keeping a pointer.
inline constexpr const char* kTablePath = "/TH/TRIDIE/GameModule/TableMain.pkg";
inline constexpr const char* kSoundPath = "/TH/TRIDIE/RoleSound/RoleSound.pkg";
// SetUp stores this id in iHstID, and Snapshot and PlayerResult carry the same value in hst_id, so
// those packets address this client.
inline constexpr int64_t kMe = 7001;

class DiceTableFixture : public ShellFixture {
public:
    void SetUp() override {
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        // The served name differs from the built one, so each copy is also a rename:
        // dice_table.pkg becomes TH/TRIDIE/GameModule/TableMain.pkg below the served folder.
        for (auto [file, package] : {std::pair{kTablePath, "dice_table.pkg"},
                                     std::pair{kSoundPath, "dice_rolesound.pkg"}}) {
            // The leading slash belongs to the URL only. Joining a path that starts with a slash
            // would replace the served folder instead of extending it.
            const auto to = served / std::string(file).substr(1);
            std::filesystem::create_directories(to.parent_path());
            // Without an overwrite option copy_file throws when the target exists, so each case
            // needs a served folder that starts empty.
            std::filesystem::copy_file(packages / package, to);
        }
        patch = std::make_unique<testkit::PatchServer>(served);
        // The root symbol has to carry the same name as the class given to RT_OBJECT at the end of
        // this header.
        const rt::Bytes menu = testpkg::pack(
            R"({"root": "DiceTestMenuRoot", "symbols": {"DiceTestMenuRoot": {"frames": 1}}})");
        // Copying by range keeps zero bytes inside the package; building the string from a char
        // pointer would stop at the first one.
        testkit::Reply r = testkit::Reply::text(std::string(menu.begin(), menu.end()));
        // The body is binary although text() builds the reply, so the type is set by hand.
        r.contentType = "application/octet-stream";
        patch->on("/lobby/GameListUI.pkg", r);
        StartRoot();
        auto& m = *root;
        m.bc_g_mGCTParam->bDebugMode = true;
        m.bc_g_mGCTParam->sNickname = "dicer";
        m.g_mLobbyPathList->sGameMenuFileName = patch->url("/lobby/GameListUI.pkg");
        m.g_mOrbParam->sGameType = "DCEZON";
        m.g_mOrbParam->iLoadSWFUIMode = 1;
        m.g_mLobbyPathList->sGameUIFileName = patch->url(kTablePath);
        m.g_mLobbyPathList->sExternalGamePath = patch->url("/TH/TRIDIE/");
        // This id does not fit in 32 bits (the unsigned limit is 4294967295), so the cases run
        // with a value that needs 64-bit storage all the way.
        m.g_mGameParam->iGameID = 7000000001LL;
        m.g_mGameParam->iTableID = 42;
        m.g_mPlayerParam->iHstID = kMe;
        m.g_mPlayerParam->iPlayCoin = 25000;
        m.g_mLobbyParam->iNetSignalList = rt::Json::array({100, 200, 300, 400});
        m.g_mZoneParam->mZoneInfo["iSelectZoneIndex"] = 0;
        auto& lang = m.g_mLanguageObj;
        lang["GameMsg0"] = "leave the table?";
        lang["GameMsg2"] = "the server plays for you";
        lang["GameMsg3"] = "round mismatch";
        lang["GameMsg17"] = "sounds failed";
        lang["GameMsg19"] = "bets returned";
        lang["MainMsg5"] = "file missing";
        lang["GameParam2"] = "100=500=1000";
        lang["GameParam3"] = "1000=5000=10000";
        lang["GameParam8"] = "300=3000";
        // Counted before connecting, so that waiting for accepted + 1 is about this connection and
        // not one the gateway already had.
        const size_t accepted = gateway.connectionCount();
        m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        // The first wait covers the client's end and the second the gateway's. Both must be up
        // before a case sends from the gateway.
        ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, so root may still be null.
        // Closing here comes before the gateway member is destroyed, which happens ahead of the
        // base fixture's members.
        if (root) root->bcDoSocketClose(false);
    }

    std::shared_ptr<modules::dice::DCEGame> Module() {
        // The cast gives null when the slot holds nothing or another type, and Table passes that
        // null on.
        return std::dynamic_pointer_cast<modules::dice::DCEGame>(root->GetInterface("GameUI"));
    }
    std::shared_ptr<modules::dice::DCEGameUI> Table() {
        auto module = Module();
        return module ? module->ezControllerAs<modules::dice::DCEGameUI>() : nullptr;
    }
    // The zone's hand-over: the shell loads and shows the table module.
    void EnterTable() {
        root->EnterToGameUIProc("LobbyUI");
        // A controller can exist before it is on the display list, so the wait asks for its stage
        // too. A failed assertion returns from this helper only; the caller carries on.
        ASSERT_TRUE(loop.pumpUntil([&] {
            auto t = Table();
            return t && t->stage() != nullptr;
        })) << "the table module did not show";
    }
    // Runs the client until the sound bank has reported (bounded).
    bool WaitForSoundBank() {
        return loop.pumpUntil([&] {
            auto t = Table();
            // A missing table or sound control ends the wait as well, so true means nothing is
            // left to wait for, not that the bank loaded.
            return !t || !t->g_mSoundControl || t->g_mSoundControl->IsLoaded();
        });
    }
    bool HasLine(const std::string& part) const {
        return std::any_of(root->lines.begin(), root->lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The packets the client sent with that proto so far (a slot-game action by its action's).
    std::vector<rt::Json> Sent(const std::string& proto) {
        std::vector<rt::Json> out;
        for (const std::string& text : gateway.received()) {
            // Parsing without exceptions turns malformed text into a discarded value, which is not
            // an object and is skipped.
            rt::Json j = rt::Json::parse(text, nullptr, false);
            if (!j.is_object()) continue;
            if (j.value("proto", "") == proto) out.push_back(j);
            if (j.value("proto", "") == "GCT2GWY_SLTGAME_ACTION") {
                // A slot-game action is an envelope whose action field is itself JSON text, hence
                // the second parse. Asking for the envelope's own proto returns the envelopes,
                // asking for an inner one returns the unpacked actions.
                rt::Json a = rt::Json::parse(j.value("action", ""), nullptr, false);
                if (a.is_object() && a.value("proto", "") == proto) out.push_back(a);
            }
        }
        return out;
    }
    // Sends table packets from the gateway and runs the core's steps until they are handed out.
    void Deliver(const std::vector<rt::Json>& packets) {
        for (const auto& p : packets) gateway.send(p.dump());
        auto& p = *root->bc_g_mGCTParam;
        // Waits until the buffer holds as many packets as were sent. The result is not checked: if
        // nothing arrived, the loop below ends at once.
        loop.pumpUntil([&] { return p.sPacketBuffer.size() >= packets.size(); }, 2000);
        for (int i = 0; i < 40 && !p.sPacketBuffer.empty(); ++i) {
            // Backdating the last step makes the core see 150 ms gone by on each pulse while the
            // manual clock stands still, so handing out packets does not advance the table's
            // timers.
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }
    void DeliverOne(const rt::Json& packet) { Deliver(std::vector<rt::Json>{packet}); }

    // ---- the server's packets --------------------------------------------------------------
    static rt::Json Snapshot(int64_t iHand = 500, int64_t iChips = 0, int32_t iAuto = 0) {
        return {{"proto", "DCE2GCT_RSP_TABLE_INFO_PL"}, {"hst_id", kMe},
                {"game_index", iHand},                  {"bet_time", 15},
                {"player_total", 12},                   {"outside_money", 25000},
                {"money", iChips},                      {"nickname", "dicer"},
                {"autobet", iAuto},                     {"jackpot_money", 1234567},
                {"last_winner_dice", 3},                {"last_wai_dice", 9},
                {"draw_times", rt::Json::array()},      {"draw_dice", rt::Json::array()},
                {"award_times", rt::Json::array()},     {"award_dice", rt::Json::array()},
                {"award_win_money", rt::Json::array()}, {"award_gw_money", rt::Json::array()}};
    }
    static rt::Json Roll() { return {{"proto", "DCE2GCT_GAMEPLAY_ROLL_DICE_PL"}}; }
    static rt::Json StartBet(int64_t iHand, int32_t iBetTime = 15) {
        return {{"proto", "DCE2GCT_GAMEPLAY_START2BET_PL"}, {"game_index", iHand},
                {"bet_time", iBetTime},                     {"jackpot_money", 1234567},
                {"player_total", 200},                      {"last_winner_dice", 4},
                {"last_wai_dice", 10}};
    }
    static rt::Json PlayerResult(int64_t iHand, int64_t iWin = 2000, int64_t iMoney = 12000) {
        // The win and gw arrays run in parallel with one entry each, so win_total equals iWin
        // (2000 by default). A case with more wins has to keep the totals in step.
        return {{"proto", "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL"},
                {"game_index", iHand},
                {"hst_id", kMe},
                {"gw_multiple", 2},
                {"gw_lamp", rt::Json::array({7})},
                {"gw_money", rt::Json::array({0})},
                {"gw_total", 0},
                {"win_type", rt::Json::array({7})},
                {"win_money", rt::Json::array({iWin})},
                {"win_total", iWin},
                {"money", iMoney},
                {"outside_money", 24000}};
    }
    static rt::Json GameResult(int64_t iHand) {
        // Agrees with PlayerResult for the same hand: checks contains 7, the win_type paid there.
        // The one history entry repeats this hand's time and dice, so changing the dice means
        // changing both places.
        return {{"proto", "DCE2GCT_GAMEPLAY_GAME_RESULT_PL"},
                {"game_index", iHand},
                {"draw_time", "12:28:10:05:30"},
                {"jackpot_money", 1300000},
                {"dice", rt::Json::array({3, 4, 6})},
                {"checks", rt::Json::array({7, 13})},
                {"win_names", rt::Json::array()},
                {"win_money", rt::Json::array()},
                {"total_win_players", 0},
                {"draw_times", rt::Json::array({"12:28:10:05:30"})},
                {"draw_dice", rt::Json::array({rt::Json::array({3, 4, 6})})}};
    }
    static rt::Json ShowResult(int64_t iHand) {
        return {{"proto", "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL"}, {"game_index", iHand}};
    }
    static rt::Json NoneBet(int64_t iHand) {
        return {{"proto", "DCE2GCT_GAMEPLAY_NONE_BET_PL"}, {"game_index", iHand}};
    }
    static rt::Json LeaveNotice(int64_t iResult, const rt::Json& mTexts = rt::Json::object()) {
        // JSON inside JSON text, twice: mTexts is dumped into the inner reason, then the whole
        // object into the outer one. With no texts the inner reason is the string "{}", not an
        // object.
        const rt::Json reason = {{"result", iResult}, {"reason", mTexts.dump()}};
        return {{"proto", "GWY2GCT_NTF_LEAVE_TABLE"}, {"reason", reason.dump()}};
    }

    // Enters, waits for the bank and applies a snapshot; the table then runs.
    std::shared_ptr<modules::dice::DCEGameUI> Running(const rt::Json& mSnapshot = Snapshot()) {
        // The checks here do not stop the case, so the returned pointer can be null after a failed
        // entry.
        EnterTable();
        EXPECT_TRUE(WaitForSoundBank());
        DeliverOne(mSnapshot);
        auto t = Table();
        EXPECT_TRUE(t && t->g_mDCEParam->bTableInfoFinish);
        return t;
    }
    std::string Text(const std::shared_ptr<modules::dice::DCEGameUI>& t, std::string_view path) {
        return t->TextAt(path);
    }
    // Whether the table left for the lobby, and the message it left there.
    bool LeftTable() { return root->bc_g_mGCTParam->sNowWorkName != "GameUI"; }

    rt::SoundMixer mixer{loop};
    testkit::TestGateway gateway;
    // Built from the base fixture's dir during construction, so dir must already be set by then
    // and not first in a SetUp.
    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
};

// The lobby's game menu, loaded again when a table is left.
class DiceTestMenuRoot : public OrbAPI::EasyUI {
    RT_OBJECT(DiceTestMenuRoot, OrbAPI::EasyUI)
};

}  // namespace dicetest
