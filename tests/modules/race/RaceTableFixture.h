// The race table on the real shell: the shell on the manual clock connected to the test gateway,
// the table module and its six sound modules served by the patch server from the packed packages.
// A case hands the table over as the race zone does (zone id, small-zone flag, packet pause) and
// reaches the controller through the module root.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "modules/race/table/EQGame.h"
#include "modules/race/table/EQGameBGM.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/media/Sound.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"
#include "tests/runtime/package/PackageFixture.h"

namespace racetest {

inline constexpr const char* kTablePath = "/TH/EQ/GameSwf/TableMain.pkg";
// The sound modules' files in the order the table asks for them, in the module folder the build
// names (OrbParam's sGameSWFPath, "GameModule" as shipped), where the patch step writes them.
inline const std::vector<std::string> kSoundPaths = {
    "/TH/EQ/GameModule/BGM/GameBGM000.pkg", "/TH/EQ/GameModule/BGM/GameBGM002.pkg",
    "/TH/EQ/GameModule/BGM/GameBGM003.pkg", "/TH/EQ/GameModule/BGM/GameBGM004.pkg",
    "/TH/EQ/GameModule/BGM/GameBGM001.pkg", "/TH/EQ/GameModule/BGM/GameBGM005.pkg"};

class RaceTableFixture : public ShellFixture {
public:
    // Public, so that the cases of a table can drive the fixture through it.
    using ShellFixture::root;
    void SetUp() override {
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        Serve(kTablePath, packages / "race_TableMain.pkg");
        for (const std::string& p : kSoundPaths) {
            const std::string file = p.substr(p.rfind('/') + 1);
            Serve(p, packages / ("race_" + file));
        }
        patch = std::make_unique<testkit::PatchServer>(served);
        const rt::Bytes menu = testpkg::pack(
            R"({"root": "RaceTestMenuRoot", "symbols": {"RaceTestMenuRoot": {"frames": 1}}})");
        testkit::Reply r = testkit::Reply::text(std::string(menu.begin(), menu.end()));
        r.contentType = "application/octet-stream";
        patch->on("/lobby/GameListUI.pkg", r);
        StartRoot();
        auto& m = *root;
        m.bc_g_mGCTParam->bDebugMode = true;
        m.g_mLobbyPathList->sGameMenuFileName = patch->url("/lobby/GameListUI.pkg");
        m.g_mOrbParam->sGameType = "SLTEQ";
        m.g_mOrbParam->iLoadSWFUIMode = 1;
        m.g_mLobbyPathList->sGameUIFileName = patch->url(kTablePath);
        m.g_mLobbyPathList->sExternalGamePath = patch->url("/TH/EQ/");
        m.g_mPlayerParam->iHstID = 9001;
        m.g_mPlayerParam->iGuildID = 0;
        m.g_mPlayerParam->sId_level = "simple";
        m.g_mZoneParam->EQ_ZoneID = 3;
        auto& lang = m.g_mLanguageObj;
        lang["GameMsg0"] = "welcome back";
        lang["GameMsg7"] = "pro zone";
        lang["GameMsg9"] = "first steps";
        lang["GameMsg10"] = "stop the auto-play and leave?";
        lang["GameMsg11"] = "leave the table?";
        lang["GameMsg12"] = "the server plays for you";
        lang["GameMsg13"] = "out of chips";
        lang["GameMsg14"] = "out of chips, VIP";
        const size_t accepted = gateway.connectionCount();
        m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
    }
    void TearDown() override {
        if (root) root->bcDoSocketClose(false);
    }
    void Serve(const std::string& path, const std::filesystem::path& from) {
        const auto to = served / path.substr(1);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }

    std::shared_ptr<modules::race::EQGame> Module() {
        return std::dynamic_pointer_cast<modules::race::EQGame>(root->GetInterface("GameUI"));
    }
    std::shared_ptr<modules::race::EQTableMain> Table() {
        auto module = Module();
        return module ? module->ezControllerAs<modules::race::EQTableMain>() : nullptr;
    }
    // The zone's hand-over: the pause set, the shell loads and shows the table module.
    void HandOver() {
        root->bc_g_mGCTParam->bPausePktRun = true;
        root->bc_g_mGCTParam->bPauseMainLoopCheck = true;
        root->EnterToGameUIProc("LobbyUI");
        ASSERT_TRUE(loop.pumpUntil([&] {
            auto t = Table();
            return t && t->stage() != nullptr;
        })) << "the table module did not show";
    }
    // The hand-over and the whole start-up, to the match request.
    std::shared_ptr<modules::race::EQTableMain> Started() {
        HandOver();
        EXPECT_TRUE(loop.pumpUntil([&] {
            auto t = Table();
            return t && t->g_loadend;
        })) << "the sound modules did not load";
        stage.pulse();  // the gate opens on the next frame
        EXPECT_EQ(Table() ? Table()->g_one : -1, 7) << "the start-up did not finish";
        EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_MATCH_TABLE"));
        return Table();
    }
    // Started and granted table 0 of game server 7.
    std::shared_ptr<modules::race::EQTableMain> Granted() {
        auto t = Started();
        Deliver({{{"proto", "GWY2GCT_NTF_START_TABLE"},
                  {"payload", rt::Json{{"table_id", 0}, {"mis_id", 7}}.dump()}}});
        return t;
    }
    bool HasLine(const std::string& part) const {
        return std::any_of(root->lines.begin(), root->lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The module design's missing names, as the controller reports them.
    std::vector<std::string> DesignErrors() const {
        std::vector<std::string> out;
        for (const auto& l : root->lines)
            if (l.find("TableMain Error") != std::string::npos || l.find("Error : no ") != std::string::npos)
                out.push_back(l);
        return out;
    }
    // The packets sent with that proto, from the `from`-th packet the gateway received on.
    std::vector<rt::Json> Sent(const std::string& proto, size_t from = 0) {
        std::vector<rt::Json> out;
        const auto all = gateway.received();
        for (size_t i = from; i < all.size(); ++i) {
            const std::string& text = all[i];
            rt::Json j = rt::Json::parse(text, nullptr, false);
            if (j.is_object() && j.value("proto", "") == proto) out.push_back(j);
        }
        return out;
    }
    // The race requests sent inside the envelope, decoded, with the envelope's gms_id.
    std::vector<std::pair<int64_t, rt::Json>> Actions(const std::string& proto) {
        std::vector<std::pair<int64_t, rt::Json>> out;
        for (const rt::Json& env : Sent("GCT2GWY_SLTGAME_ACTION")) {
            rt::Json a = rt::Json::parse(env.value("action", ""), nullptr, false);
            if (a.is_object() && a.value("proto", "") == proto)
                out.emplace_back(env.value("gms_id", int64_t{-1}), a);
        }
        return out;
    }
    // Sends packets from the gateway and runs the core's steps until they are handed out.
    void Deliver(const std::vector<rt::Json>& packets) {
        for (const auto& p : packets) gateway.send(p.dump());
        auto& p = *root->bc_g_mGCTParam;
        loop.pumpUntil([&] { return p.sPacketBuffer.size() >= packets.size(); }, 2000);
        for (int i = 0; i < 40 && !p.sPacketBuffer.empty(); ++i) {
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }
    // What a sound module last started (empty when its handle is empty).
    std::string LastSound(modules::race::EQTableMain::Bgm which) {
        auto t = Table();
        auto m = t ? std::dynamic_pointer_cast<modules::race::EQGameBGM>(t->g_mBGM[which]) : nullptr;
        return m ? m->BGMClassName : std::string();
    }
    void ResetSounds() {
        auto t = Table();
        for (auto& h : t->g_mBGM)
            if (auto m = std::dynamic_pointer_cast<modules::race::EQGameBGM>(h)) m->BGMClassName.clear();
    }
    // A tap on the control at a dotted path of the controller.
    void Tap(const std::string& path) {
        auto c = Table()->At(path);
        ASSERT_NE(c, nullptr) << path;
        rt::Event click("click");
        c->dispatchEvent(click);
    }
    std::string TextAt(const std::string& path) {
        auto t = Table()->Text(path);
        return t ? t->text() : std::string("<none>");
    }
    int32_t FrameAt(const std::string& path) {
        auto c = Table()->Clip(path);
        return c ? c->currentFrame() : -1;
    }
    bool Visible(const std::string& path) {
        auto c = Table()->At(path);
        return c && c->visible();
    }

    rt::SoundMixer mixer{loop};
    testkit::TestGateway gateway;
    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
};

// The lobby's game menu, loaded again when a table is left.
class RaceTestMenuRoot : public OrbAPI::EasyUI {
    RT_OBJECT(RaceTestMenuRoot, OrbAPI::EasyUI)
};

}  // namespace racetest
