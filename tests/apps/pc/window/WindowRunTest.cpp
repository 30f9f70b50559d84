// The pc program's window as a person plays it, headless: the window's own code path (SDL2 with its
// dummy video and audio drivers) over the demo run on the manual clock. The test's input goes in as
// the desktop's events; every press the stage sees and every answer the gateway gets must be the
// test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/media/Sound.h"
#include "runtime/render/StageRenderer.h"
#include "testkit/DemoGateway.h"
#include "testkit/TestGateway.h"

#if defined(CASINO_HAS_WINDOW)
#include <SDL.h>

#include "apps/pc/PcWindow.h"
#endif

namespace {

namespace fs = std::filesystem;

#if defined(CASINO_HAS_WINDOW)

// The dummy drivers load no display libraries: SDL is shut down whole when the program ends.
class SdlShutDown : public ::testing::Environment {
public:
    void TearDown() override { SDL_Quit(); }
};
const auto* const kSdlShutDown = ::testing::AddGlobalTestEnvironment(new SdlShutDown);

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("window-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir / "caller");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo", "--window", "--seconds", "3000"});
        ASSERT_EQ(parsed.error, "");
        run = std::make_unique<pc::PcRun>(
            parsed.options, pc::Folders{dir / "assets", dir / "storage", dir / "caller", {}},
            std::make_shared<rt::ManualClock>(), out, pc::OpenSdlWindow);
        ASSERT_TRUE(run->Start()) << out.str();
        stage = run->RunStage();
        ASSERT_NE(stage, nullptr);
        // Every press that reaches the stage, whoever made it.
        stage->addEventListener(
            rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { ++pressesSeen; }, true);
    }
    void TearDown() override {
        if (run) run->Finish();
        run.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // ---- the clock ---------------------------------------------------------------------------
    void Step() {
        run->Loop().advance(50);
        run->Loop().pumpUntil([&] { return run->Done(); }, 3);
    }
    bool RunUntil(const std::function<bool()>& done, int64_t ms) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // ---- the desktop's input -----------------------------------------------------------------
    // A click of the left button where `control` is in reach, as the window takes it from SDL.
    bool Click(rt::DisplayObject* control) {
        if (!control || !control->stage()) return false;
        const rt::Rectangle box = control->getBounds(stage);
        for (int i = 1; i < 8; ++i)
            for (int j = 1; j < 8; ++j) {
                const int32_t x = static_cast<int32_t>(box.x + box.width * i / 8);
                const int32_t y = static_cast<int32_t>(box.y + box.height * j / 8);
                if (!Inside(stage->hitTarget(x, y), control)) continue;
                for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                    SDL_Event e{};
                    e.type = type;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                    e.button.x = x;
                    e.button.y = y;
                    SDL_PushEvent(&e);
                }
                ++pressesMade;
                Step();
                return true;
            }
        return false;
    }
    void Key(SDL_Keycode key, int times = 1) {
        for (int n = 0; n < times; ++n)
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event e{};
                e.type = type;
                e.key.keysym.sym = key;
                SDL_PushEvent(&e);
            }
        Step();
    }
    void Type(std::string_view text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        text.copy(e.text.text, sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
        Step();
    }
    static bool Inside(const rt::DisplayObject* hit, const rt::DisplayObject* control) {
        for (; hit; hit = hit->parent())
            if (hit == control) return true;
        return false;
    }

    // ---- what shows ----------------------------------------------------------------------------
    app::Main& Root() { return *run->Root(); }
    const std::string& Work() { return Root().bc_g_mGCTParam->sNowWorkName; }
    bool Settled() { return Root().bc_g_mGCTParam->iLoadingStatus <= 1; }
    static rt::DisplayObject* At(rt::DisplayObject* from, std::string_view path) {
        while (from && !path.empty()) {
            const size_t dot = path.find('.');
            const std::string name(path.substr(0, dot));
            path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
            auto* c = dynamic_cast<rt::DisplayObjectContainer*>(from);
            from = c ? c->getChildByName(name).get() : nullptr;
        }
        return from;
    }
    rt::DisplayObject* LoginView() {
        auto* controller = dynamic_cast<rt::DisplayObjectContainer*>(Root().g_mLoginUI_mc.get());
        for (int32_t i = 0; controller && i < controller->numChildren(); ++i)
            if (auto child = controller->getChildAt(i); At(child.get(), "LoginFun_mc"))
                return child.get();
        return nullptr;
    }
    bool Sent(std::string_view proto) {
        for (const std::string& text : run->DemoGatewayPeer()->received())
            if (text.find("\"" + std::string(proto) + "\"") != std::string::npos) return true;
        return false;
    }
    bool Said(std::string_view part) { return out.str().find(part) != std::string::npos; }
    // With WINDOW_RUN_SNAPSHOTS naming a folder, the stage as the window shows it at this step.
    void Snapshot(const std::string& name) {
        const char* folder = std::getenv("WINDOW_RUN_SNAPSHOTS");
        if (!folder) return;
        rt::RenderOptions look;
        look.clipBoxes = false;
        rt::writeStageSnapshot(*stage, fs::path(folder) / (name + ".png"), nullptr, look);
    }

    fs::path dir;
    std::ostringstream out;
    std::unique_ptr<pc::PcRun> run;
    rt::Stage* stage = nullptr;
    int32_t pressesSeen = 0;
    int32_t pressesMade = 0;
};

TEST_F(WindowRun, AWrongPasswordIsRefusedThenTheRightOneLogsInAndNothingIsDoneForThePerson) {
    ASSERT_TRUE(RunUntil(
        [&] {
            return run->Root() && Work() == "LoginUI" && Root().g_mLoginUI_mc &&
                   Root().g_mLoginUI_mc->stage() && Settled();
        },
        120000))
        << out.str();
    RunUntil([] { return false; }, 2000);  // the screen's own fade-in
    // The login screen's music plays on the mixer the window's sound device follows.
    bool music = false;
    for (const auto& c : rt::SoundMixer::current()->activeChannels())
        music |= c->bus() == rt::SoundBus::music() && c->soundName().find("bgmlogin") != std::string::npos;
    EXPECT_TRUE(music) << "no login music";
    rt::DisplayObject* view = LoginView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Click(At(view, "LoginFun_mc.Fun1_mc")));
    RunUntil([] { return false; }, 1000);
    const testkit::DemoLoginSettings demo;
    ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Account_txt")));
    Type(demo.sDemoAccount);
    ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Password_txt")));
    Type("not-the-password");
    Snapshot("window-login-typed");
    ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Fun1_mc")));

    // The gateway's refusal, in its language, in the login failure box; the screen stays.
    ASSERT_TRUE(RunUntil([&] { return Said(testkit::DemoGateway::kWrongAccountTh); }, 60000))
        << out.str();
    EXPECT_TRUE(Said("message box Normal: "));
    EXPECT_EQ(Work(), "LoginUI");
    RunUntil([] { return false; }, 1000);
    Snapshot("window-login-refused");
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(Root().g_mMsgBoxUI_mc.get());
    ASSERT_NE(box, nullptr);
    RunUntil([] { return false; }, 1000);
    bool closed = false;
    for (int i = 0; i < 8 && !closed; ++i) {
        rt::DisplayObject* b = At(box, "MsgWin_mc.Fun" + std::to_string(i) + "_btn");
        closed = b && b->visible() && Click(b);
    }
    ASSERT_TRUE(closed);
    RunUntil([] { return false; }, 1000);

    // The login closed the account panel: the person opens it again and mends the password.
    ASSERT_TRUE(Click(At(view, "LoginFun_mc.Fun1_mc")));
    RunUntil([] { return false; }, 1000);
    ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Password_txt")));
    Key(SDLK_END);
    Key(SDLK_BACKSPACE, 20);
    Type(demo.sDemoPassword);
    ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Fun1_mc"))) << out.str();
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 120000)) << out.str();

    // In the lobby the demo world's notices come on their timetable and wait for the person.
    auto banners = std::dynamic_pointer_cast<lobby_screens::RealTimeMsgUI>(Root().g_mRTMsgUI_mc);
    ASSERT_NE(banners, nullptr);
    bool invited = false;
    RunUntil(
        [&] {
            if (!invited && banners->ShownBanner() == lobby_screens::RealTimeMsgUI::Banner::Invite) {
                invited = true;
                RunUntil([] { return false; }, 1500);
                Snapshot("window-lobby-invitation");
            }
            return false;
        },
        20000);
    EXPECT_TRUE(invited) << out.str();
    EXPECT_FALSE(Sent("GCT2GWY_RSP_BE_ADDED_FRIEND"));
    EXPECT_FALSE(Sent("GCT2GWY_RSP_RECEIVE_COIN"));
    EXPECT_FALSE(Sent("GCT2GWY_NTF_CHAT"));
    EXPECT_EQ(pressesSeen, pressesMade) << "presses the test did not make reached the stage";
}

TEST_F(WindowRun, TheOpeningShowsFromTheFirstFramesAndKeepsItsOwnWait) {
    // A window has its size at once: no phone's settle before the start.
    int64_t at = 0;
    for (; at < 300 && !(run->Root() && Work() == "Init"); at += 50) Step();
    ASSERT_EQ(Work(), "Init") << "the opening was not on by " << at << " ms";
    // The opening's own minimum time still holds.
    int64_t opened = at;
    for (; at < opened + 20000 && Work() == "Init"; at += 50) Step();
    EXPECT_NE(Work(), "Init");
    EXPECT_GE(at - opened, 5000 - 50) << "the opening was cut short";  // to the step
}

#else

TEST(WindowRun, NeedsTheWindowLibrary) {
    GTEST_SKIP() << "built without SDL2: pc has no window";
}

#endif

}  // namespace
