/*
 * Builds the shell on a stage driven by a manual clock and checks the values it holds at start-up,
 * its log switches and how it sorts incoming packets. The fixture gives each test a directory of
 * its own with a copy of the configuration, and points both path roots there before the test body
 * makes the shell. Start-up runs once the shell is on the stage and the clock has advanced; the
 * last test then connects to a local gateway and reads what arrived.
 */
#include "app/Main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "testkit/TestGateway.h"

namespace {

// Main with its recent evidence in view.
class InspectedMain : public app::Main {
public:
    using bc::BasicClient::watchRecord;
    int boxes = 0;
    void bcSetMegBoxStatus(bool, const std::string&, const std::string&, int32_t, const rt::Value&,
                           bool, const rt::Callback&) override {
        // The base is not called, so a box leaves no trace but this count.
        ++boxes;
    }
};

class MainStartUp : public ::testing::Test {
protected:
    MainStartUp() {
        static int serial = 0;
        // The process id keeps parallel runs apart, the serial keeps the tests of one run apart.
        dir = std::filesystem::temp_directory_path() /
              ("main-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(CASINO_SOURCE_DIR "/assets/Config.txt", dir / "Config.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        rt::Paths::setInstallRoot(dir);
        rt::Paths::setStorageRoot(dir);
        previous = rt::Console::setSink([](std::string_view) {});
    }
    ~MainStartUp() override {
        // The shell is detached and released while the test paths and the silent sink still hold.
        // The directory goes last, with an error code so that a failed removal cannot throw out of
        // the destructor.
        if (root && root->parent()) stage.removeChild(root.get());
        root.reset();
        rt::Console::setSink(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Declared in order of need: the loop takes the clock and the stage takes the loop's address.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{812, 375, &loop};
    std::filesystem::path dir;
    rt::Console::Sink previous;
    std::shared_ptr<InspectedMain> root;
};

TEST_F(MainStartUp, ReachesTheStartUpHookWithTheShellsValues) {
    root = std::make_shared<InspectedMain>();
    stage.addChild(root);
    EXPECT_EQ(stage.scaleMode(), "noScale");
    EXPECT_EQ(stage.align(), "TL");
    const auto& p = *root->bc_g_mGCTParam;
    EXPECT_EQ(p.sNowWorkName, "");
    EXPECT_EQ(p.sGameUIWorkName, "GameUI");
    EXPECT_EQ(p.sMapGameVer, "20201111");
    // Readiness must fall after 1499 ms and no later than 1519 ms.
    loop.advance(1499);
    EXPECT_FALSE(root->bcClientIsReady());
    loop.advance(20);
    ASSERT_TRUE(root->bcClientIsReady());
    EXPECT_EQ(p.sNowWorkName, "Init");
    // On the 812 by 375 stage, 375 / 1.171875 is 320 and 812 / 1.171875 is 692.9, held as 693.
    EXPECT_DOUBLE_EQ(p.iMobileScale, 1.171875);
    EXPECT_EQ(p.iMobileStageW, 693);
    EXPECT_EQ(root->boxes, 0);
}

TEST_F(MainStartUp, SetsTheDebugLogSwitchesFromTheBuildRecord) {
    root = std::make_shared<InspectedMain>();
    const auto& log = *root->bc_g_mDebugLog;
    EXPECT_EQ(log.g_bDebugMeg, root->g_mOrbParam->bDebugLog);
    EXPECT_EQ(log.g_bWriteDebugMsg, root->g_mOrbParam->bWriteDebugLog);
    EXPECT_TRUE(log.g_bProcLog);
    EXPECT_TRUE(log.g_bUILog);
    EXPECT_FALSE(log.g_bEventLog);
}

TEST_F(MainStartUp, RegistersThePacketListsBeforeAnyConnection) {
    root = std::make_shared<InspectedMain>();
    stage.addChild(root);
    loop.advance(1600);
    ASSERT_TRUE(root->bcClientIsReady());
    testkit::TestGateway gateway;
    root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
    gateway.send(R"({"proto":"GWY2GCT_NTF_CHAT","msg":"hi"})");
    gateway.send(R"({"proto":"GWY2GCT_NTF_YOU_ARE_BANNED"})");
    // Both packets wait in the buffer, though only the ban enters the ring below.
    ASSERT_TRUE(loop.pumpUntil([&] { return root->bc_g_mGCTParam->sPacketBuffer.size() >= 2; }));
    EXPECT_TRUE(root->bc_g_mGCTParam->bSpecialError);
    const auto& ring = root->watchRecord()->iPrevRevPacketName;
    ASSERT_EQ(ring.size(), 1u);  // the chat notice stays out of the ring
    EXPECT_EQ(ring[0], R"({"proto":"GWY2GCT_NTF_YOU_ARE_BANNED"})");
}

}  // namespace
