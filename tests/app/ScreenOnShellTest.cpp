// A screen written on the screen base class, on the real root object, against the loopback
// gateway: it reads the shell's records by name and sends its packet through ezDoSendPktProc.
#include <gtest/gtest.h>

#include <filesystem>

#include "BasicClient/Parameters/GCTParameter.h"
#include "OrbAPI/EasyUI.h"
#include "app/Main.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "testkit/TestGateway.h"

namespace {

// A small lobby-like screen: on init it reads the work name and asks for the game list.
class GameListScreen : public OrbAPI::EasyUI {
    RT_OBJECT(GameListScreen, OrbAPI::EasyUI)
public:
    std::string workName;
    std::string gameType;
    void ezDoInit() override {
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        if (gct) workName = gct->sNowWorkName;
        gameType = OrbAPI::RecordField(ezGetOrbParam(), "sGameType").toString();
        ezDoSendPktProc({{"proto", "GCT2GWY_REQ_GAME_LIST"}, {"game_type", gameType}}, ezUITag());
    }
};

struct ScreenOnShellTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("ui-shell-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{960, 540, &loop};
    std::vector<std::string> console;
    rt::Console::Sink previousSink;

    ScreenOnShellTest() {
        std::filesystem::create_directories(dir);
        rt::Paths::setInstallRoot(dir);
        rt::Paths::setStorageRoot(dir);
        previousSink =
            rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
    }
    ~ScreenOnShellTest() override {
        rt::Console::setSink(previousSink);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(ScreenOnShellTest, ReadsTheShellsRecordsAndSendsThroughTheCore) {
    testkit::TestGateway gateway;
    auto main = std::make_shared<app::Main>();
    stage.addChild(main);
    main->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    main->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return main->bcGetSocketConnected(); }));

    auto layer = std::make_shared<rt::Sprite>();
    main->addChild(layer);
    auto screen = std::make_shared<GameListScreen>();
    layer->addChild(screen);

    EXPECT_EQ(screen->ezGetMainLoop(), main);
    EXPECT_EQ(screen->workName, "LobbyUI");
    EXPECT_EQ(screen->gameType, main->g_mOrbParam->sGameType);
    auto sent = gateway.expectPacket(loop, "GCT2GWY_REQ_GAME_LIST");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ((*sent)["game_type"], main->g_mOrbParam->sGameType);

    // The records are the shell's own: a change through one screen is the shell's change.
    screen->ezAs<bc::GCTParameter>(screen->ezGetGCTParam())->sNowWorkName = "GameUI";
    EXPECT_EQ(main->bc_g_mGCTParam->sNowWorkName, "GameUI");
    main->bc_g_mLocalSetting->sSessionKey = "granted";
    EXPECT_EQ(screen->ezGetSessionKey().toString(), "granted");

    layer->removeChild(screen.get());
    screen->DisposeUI(" UI : Main");
    main->bcDoSocketClose(false);
}

}  // namespace
