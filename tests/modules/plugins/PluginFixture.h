// The game plug-in packages served by the patch server from the packed packages and loaded by the
// client's own loader onto the real shell, as the lobby and the profile cards load them. The
// shell's debug lines and, once a package has no shell left, the console's are both kept.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/PluginDocument.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Console.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

class PluginFixture : public ShellFixture {
protected:
    static constexpr const char* kPackages[] = {
        "dice_mission",     "poker_mission",     "race_mission",    "dice_profileinfo",
        "poker_profileinfo", "race_profileinfo", "dice_setting",    "poker_setting",
        "race_setting"};

    void SetUp() override {
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        std::filesystem::create_directories(served);
        for (const char* p : kPackages)
            std::filesystem::copy_file(packages / (std::string(p) + ".pkg"),
                                       served / (std::string(p) + ".pkg"));
        patch = std::make_unique<testkit::PatchServer>(served);
        StartRoot();
        root->bc_g_mGCTParam->bDebugMode = true;
        rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
    }
    void TearDown() override { rt::Console::setSink([](std::string_view) {}); }

    // Loads a package as the lobby does (label, file, mode, 2 tries, 120 s) and waits for it.
    std::shared_ptr<OrbAPI::PluginDocument> Loaded(const std::string& sPackage, int iMode) {
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("DCEZON_" + sPackage, patch->url("/" + sPackage + ".pkg"), false, false, true,
                     false, iMode, 2, 120);
        EXPECT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        return Document();
    }
    std::shared_ptr<OrbAPI::PluginDocument> Document() {
        return std::dynamic_pointer_cast<OrbAPI::PluginDocument>(loader->GetSwfControl());
    }
    void Show() { root->addChild(loader); }
    void Hide() { root->removeChild(loader.get()); }
    bool HasLine(const std::string& part) const {
        auto has = [&](const std::string& l) { return l.find(part) != std::string::npos; };
        return std::any_of(root->lines.begin(), root->lines.end(), has) ||
               std::any_of(console.begin(), console.end(), has);
    }
    static void Click(rt::DisplayObject& target, std::string_view type = rt::MouseEvent::CLICK) {
        rt::MouseEvent e{std::string(type)};
        target.dispatchEvent(e);
    }

    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
    std::shared_ptr<bc::PicLoader> loader;
    std::vector<std::string> console;
};
