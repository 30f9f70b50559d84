// The demo run on the manual clock, walked by its scripted player to the poker zone's list (the
// day's event notice closed), then held: the real shell, lobby, zone module and plug-ins with
// their art, the shell's own box and loading pages, and the demo gateway, which a case scripts
// further. A case presses the screens' controls as the player would and ends with the liveness
// check.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/ModuleRoot.h"
#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "testkit/Liveness.h"
#include "testkit/TestGateway.h"

class HeldAtZoneList : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("held-zone-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir / "caller");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        // Every debug line reaches the run's output, where a case reads them.
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo", "--verbose", "--seconds", "600"});
        ASSERT_EQ(parsed.error, "");
        run = std::make_unique<pc::PcRun>(
            parsed.options, pc::Folders{dir / "assets", dir / "storage", dir / "caller", {}},
            std::make_shared<rt::ManualClock>(), out);
        ASSERT_TRUE(run->Start());
        auto onList = [&] {
            auto zone = Zone();
            auto bonus = zone ? zone->ViewAt("ZoneList_mc.Bonus_mc") : nullptr;
            auto notice = zone ? zone->ViewAt("EventNotice_mc") : nullptr;
            return bonus && bonus->stage() && bonus->hasEventListener("click") && notice &&
                   !notice->visible() && zone->g_sNowWorkName == "ZoneList" &&
                   Lobby()->GetNowWorkName() == "Lobby" &&
                   run->Root()->bc_g_mGCTParam->iLoadingStatus <= 1;
        };
        for (int i = 0; i < 6000 && !onList() && !run->Done(); ++i) Step();
        ASSERT_TRUE(onList()) << Tail();
        run->HoldPlayer(true);
        Steps(20);
        stage = run->RunStage();
        gateway = run->DemoGatewayPeer();
        ASSERT_TRUE(stage && gateway);
    }
    void TearDown() override {
        if (run) run->Finish();
        run.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Step() {
        run->Loop().advance(50);
        run->Loop().pumpUntil([&] { return run->Done(); }, 2);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    app::Main& Root() { return *run->Root(); }
    MobileLobby::MobileLobbyUI* Lobby() {
        app::Main* root = run->Root();
        return root ? dynamic_cast<MobileLobby::MobileLobbyUI*>(root->g_mLobbyUI_mc.get())
                    : nullptr;
    }
    std::shared_ptr<modules::poker::TXHZoneUI> Zone() {
        auto* lobby = Lobby();
        auto module =
            lobby ? std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(lobby->GetModuleRoot("ZoneUI"))
                  : nullptr;
        return module ? module->ezControllerAs<modules::poker::TXHZoneUI>() : nullptr;
    }
    // How often the run's lines hold `part`.
    size_t Logged(const std::string& part) const {
        const std::string text = out.str();
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    std::string Tail() const {
        const std::string text = out.str();
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }
    testkit::Liveness Live() { return testkit::CheckLiveness(Root(), *stage); }

    std::filesystem::path dir;
    std::ostringstream out;
    std::unique_ptr<pc::PcRun> run;
    rt::Stage* stage = nullptr;
    testkit::TestGateway* gateway = nullptr;
};
