// The pc program's window as a person plays it, headless: the window's own code path (SDL2 with its
// dummy video and audio drivers) over the demo run on the manual clock. The test's input goes in as
// the desktop's events; every press the stage sees and every answer the gateway gets must be the
// test's own.
#include <gtest/gtest.h>

#include <string>

#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/media/Sound.h"

#if defined(CASINO_HAS_WINDOW)
#include "tests/apps/pc/window/WindowRunFixture.h"
#endif

namespace {

#if defined(CASINO_HAS_WINDOW)

using window_run::WindowRun;

// The dummy drivers load no display libraries: SDL is shut down whole when the program ends.
class SdlShutDown : public ::testing::Environment {
public:
    void TearDown() override { SDL_Quit(); }
};
const auto* const kSdlShutDown = ::testing::AddGlobalTestEnvironment(new SdlShutDown);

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
    ExpectNothingDoneForThePerson();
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
