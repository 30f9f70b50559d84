// The poker table on the real shell: the shell on the manual clock connected to the test gateway,
// the table module and the sound pack served by the patch server from the packed packages, the
// view's recording doubles in the design's places and the sound mixer's record. A case enters the
// table through the shell's own road and reaches the controller through the module root.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "modules/poker/table/TXHGame.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/media/Sound.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"
#include "tests/modules/poker/ViewDoubles.h"
#include "tests/runtime/package/PackageFixture.h"

namespace pokertest {

inline constexpr const char* kTablePath = "/TH/TXH/GameModule/TableMain.pkg";
inline constexpr const char* kSoundPath = "/TH/TXH/RoleSound/GameSound.pkg";

class TableFixture : public ShellFixture {
protected:
    void SetUp() override {
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        for (auto [file, package] : {std::pair{kTablePath, "TableMain.pkg"},
                                     std::pair{kSoundPath, "GameSound.pkg"}}) {
            const auto to = served / std::string(file).substr(1);
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(packages / package, to);
        }
        patch = std::make_unique<testkit::PatchServer>(served);
        const rt::Bytes menu = testpkg::pack(
            R"({"root": "PokerTestMenuRoot", "symbols": {"PokerTestMenuRoot": {"frames": 1}}})");
        testkit::Reply r = testkit::Reply::text(std::string(menu.begin(), menu.end()));
        r.contentType = "application/octet-stream";
        patch->on("/lobby/GameListUI.pkg", r);
        StartRoot();
        auto& m = *root;
        m.bc_g_mGCTParam->bDebugMode = true;
        m.g_mLobbyPathList->sGameMenuFileName = patch->url("/lobby/GameListUI.pkg");
        m.g_mOrbParam->sGameType = "TXHZON";
        m.g_mOrbParam->iLoadSWFUIMode = 1;
        m.g_mLobbyPathList->sGameUIFileName = patch->url(kTablePath);
        m.g_mLobbyPathList->sExternalGamePath = patch->url("/TH/TXH/");
        m.g_mGameParam->iGameID = 7000000001LL;
        m.g_mGameParam->iTableID = 42;
        m.g_mPlayerParam->iPlayerLevelID = 5;
        m.g_mLobbyParam->iNetSignalList = rt::Json::array({100, 200, 300, 400});
        auto& lang = m.g_mLanguageObj;
        lang["GameMsg0"] = "leave the table?";
        lang["GameMsg15"] = "FLUSH=Flush-ONE_PAIR=One pair";
        lang["GameMsg17"] = "sounds failed";
        lang["GameMsg24"] = "no running table";
        lang["MainMsg5"] = "file missing";
        const size_t accepted = gateway.connectionCount();
        m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
    }
    void TearDown() override {
        if (root) root->bcDoSocketClose(false);
    }

    // Leaves the language texts out, as a shell without the poker language file has them.
    void DropPokerTexts() {
        for (const char* key : {"GameMsg0", "GameMsg15", "GameMsg17", "GameMsg24", "MainMsg5"})
            root->g_mLanguageObj.erase(key);
    }

    std::shared_ptr<modules::poker::TXHGame> Module() {
        return std::dynamic_pointer_cast<modules::poker::TXHGame>(root->GetInterface("GameUI"));
    }
    std::shared_ptr<modules::poker::TXHGameUI> Table() {
        auto module = Module();
        return module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
    }
    // The zone's hand-over: the shell loads and shows the table module.
    void EnterTable() {
        root->EnterToGameUIProc("LobbyUI");
        ASSERT_TRUE(loop.pumpUntil([&] {
            auto t = Table();
            return t && t->stage() != nullptr;
        })) << "the table module did not show";
    }
    // Runs the client until the sound pack has reported (bounded).
    bool WaitForSoundPack() {
        return loop.pumpUntil([&] {
            auto t = Table();
            return !t || !t->g_mSoundControl || t->g_mSoundControl->IsLoaded();
        });
    }
    // The controller's error lines about the view (a missing layer or operation).
    std::vector<std::string> ViewErrors() const {
        std::vector<std::string> out;
        for (const auto& l : root->lines)
            if (l.find("CallView Error") != std::string::npos) out.push_back(l);
        return out;
    }
    bool HasLine(const std::string& part) const {
        return std::any_of(root->lines.begin(), root->lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // The packets the client sent with that proto so far.
    std::vector<rt::Json> Sent(const std::string& proto) {
        std::vector<rt::Json> out;
        for (const std::string& text : gateway.received()) {
            rt::Json j = rt::Json::parse(text, nullptr, false);
            if (j.is_object() && j.value("proto", "") == proto) out.push_back(j);
        }
        return out;
    }
    // Sends table packets from the gateway and runs the core's steps until they are handed out.
    void Deliver(const std::vector<rt::Json>& packets) {
        for (const auto& p : packets) gateway.send(p.dump());
        auto& p = *root->bc_g_mGCTParam;
        loop.pumpUntil([&] { return p.sPacketBuffer.size() >= packets.size(); }, 2000);
        for (int i = 0; i < 40 && !p.sPacketBuffer.empty(); ++i) {
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }

    ViewDoubles doubles;  // registered before the module's design is built
    rt::SoundMixer mixer{loop};
    testkit::TestGateway gateway;
    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
};

// The lobby's game menu, loaded again when a table is left.
class PokerTestMenuRoot : public OrbAPI::EasyUI {
    RT_OBJECT(PokerTestMenuRoot, OrbAPI::EasyUI)
};

}  // namespace pokertest
