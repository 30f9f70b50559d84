// A root object on the manual clock with its boxes, loading pages and load-time milestones in
// view, over temporary install and storage folders. The real shell runs; the drawing of the box
// and the loading page is recorded instead of shown, unless a case asks for the real views
// (`ShowRealViews`), which the liveness check reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Main.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"

// The build settings file the client ships with, decoded.
inline rt::Json ShippedSettings() {
    std::ifstream in(CASINO_SOURCE_DIR "/assets/build_settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return OrbParam::ParseBuildSettings(text.str());
}

struct ShownBox {
    std::string sType, sMeg;
    int32_t iBtnMode = -1;
    rt::Callback mFun = nullptr;  // what the box's confirm runs before the shell's handling, if anything
};

class RecordingMain : public app::Main {
public:
    using app::Main::Main;
    using bc::BasicClient::watchRecord;
    std::vector<ShownBox> boxes;
    int hides = 0;
    std::vector<int32_t> pages;
    std::vector<std::string> tips;
    std::vector<std::string> milestones;
    std::vector<std::string> lines;  // every debug line, after the core's masking
    int autoLogins = 0;
    int releases = 0;
    // Shows the box and the loading pages as the shell does, besides recording them, so what
    // the player sees can be read off the stage; the return to the login shows its box only.
    bool bShowBoxes = false;

    // Also shows the box and the loading pages as the shell does, and takes the road back to
    // the login screen when it is asked for (the views must be the shell's own,
    // `ShellFixture::ShowRealViews`).
    bool bShowViews = false;

    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData, bool bQuickClose,
                           const rt::Callback& mFun) override {
        if (bShow) {
            boxes.push_back({sType, sMeg, iBtnMode, mFun});
        } else {
            ++hides;
        }
        if (bShowBoxes || bShowViews)
            app::Main::bcSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuickClose, mFun);
    }
    void bcSetLoadingPage(int32_t iStatus, const std::string& sTip = "") override {
        pages.push_back(iStatus);
        tips.push_back(sTip);
        if (bShowBoxes || bShowViews) app::Main::bcSetLoadingPage(iStatus, sTip);
    }
    void bcAutoDoLoginProc(bool bShowMsgBox, const std::string& sMsg) override {
        ++autoLogins;
        if (bShowViews) {
            app::Main::bcAutoDoLoginProc(bShowMsgBox, sMsg);
        } else if (bShowBoxes && bShowMsgBox && !sMsg.empty()) {
            app::Main::bcSetMegBoxStatus(true, "Normal", sMsg, 0, {}, false, nullptr);
        }
    }
    void bcClientRelease() override { ++releases; }
    // The native start and with it the start-up road (opening, network check, language file,
    // patch list, login) run only for the tests that ask for them.
    bool bRunStartUp = false;
    void bcClientStartUp() override {
        if (bRunStartUp) {
            app::Main::bcClientStartUp();
        } else {
            bc::BasicClient::bcClientStartUp();
        }
    }
    void bcShowDebugMeg(const std::string& sMeg) override { lines.push_back(sMeg); }
    // The record reads every line, as a test build's debug view would, unless a case turns it
    // away to see the shipped live build, where nothing reads them.
    bool bViewReadsLines = true;
    bool DebugViewReadsLines() const override { return bViewReadsLines; }
    void SendReportITLog(const std::string& sType, const std::string& sUIName) override {
        milestones.push_back(sType);
        app::Main::SendReportITLog(sType, sUIName);
    }
};

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "install");
        std::filesystem::create_directories(dir / "storage");
        std::filesystem::copy_file(CASINO_SOURCE_DIR "/assets/Config.txt",
                                   dir / "install" / "Config.txt");
        rt::Paths::setInstallRoot(dir / "install");
        rt::Paths::setStorageRoot(dir / "storage");
        previous = rt::Console::setSink([](std::string_view) {});
    }
    ~ShellFixture() override {
        if (root && root->parent()) stage.removeChild(root.get());
        root.reset();
        rt::Console::setSink(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    RecordingMain& MakeRoot() {
        root = std::make_shared<RecordingMain>();
        return *root;
    }
    std::string Work() const { return root->bc_g_mGCTParam->sNowWorkName; }
    // A new root with the shipped build settings, on the stage and past its start-up; an earlier
    // root is taken off the stage first.
    RecordingMain& StartRoot() {
        if (root && root->parent()) stage.removeChild(root.get());
        MakeRoot();
        root->g_mOrbParam->LoadBuildSettings(ShippedSettings(), "Linux");
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        return *root;
    }

    // The shell's own box and loading pages, with their art, in place of the bare ones, shown from
    // now on as well as recorded: what the player sees, for the liveness check.
    void ShowRealViews() {
        static const std::shared_ptr<rt::ApplicationDomain> domain = [] {
            auto d = rt::ApplicationDomain::createChild();
            d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                        "/assets/packages/main_shell.json"));
            return d;
        }();
        auto put = [](std::shared_ptr<rt::DisplayObject>& slot, const std::string& sName,
                      rt::Sprite& layer) {
            if (slot && slot->parent()) slot->parent()->removeChild(slot.get());
            slot = std::dynamic_pointer_cast<rt::DisplayObject>(domain->instance(sName));
            ASSERT_TRUE(slot) << sName;
            slot->setVisible(false);
            layer.addChild(slot);
        };
        put(root->g_mLoading_mc, "LoadingUI", *root->g_mLoadingLayer_mc);
        put(root->g_mLoading2_mc, "Loading2UI", *root->g_mLoadingLayer_mc);
        put(root->g_mMsgBoxUI_mc, "MsgWinUI", *root->g_mMsgBoxLayer_mc);
        root->bShowViews = true;
        // A screen a test added straight to the root lies under the shell's upper layers, as it
        // does in the shell's main layer.
        for (const auto& layer : {root->g_mMainMaskLayer_mc, root->g_mGiftLayer_mc,
                                  root->g_mRTMsgLayer_mc, root->g_mLoadingLayer_mc,
                                  root->g_mMsgBoxLayer_mc, root->g_mDebugLayer_mc})
            if (layer->parent() == root.get()) root->addChild(layer);
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{812, 375, &loop};
    std::filesystem::path dir;
    rt::Console::Sink previous;
    std::shared_ptr<RecordingMain> root;
};
