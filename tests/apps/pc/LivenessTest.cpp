#include "testkit/Liveness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/Main.h"
#include "app/MainInfo.h"
#include "apps/pc/PcRun.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"

namespace {

namespace fs = std::filesystem;

// The demo run on the manual clock with a stand-in window, so the demo world answers and no
// scripted player presses anything: the real shell on its login screen, with its real boxes,
// loading pages and screens, which the check reads.
class Liveness : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("liveness-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir / "caller");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo", "--window", "--seconds", "60"});
        ASSERT_EQ(parsed.error, "");
        struct NoWindow : pc::StageWindow {};
        pc::WindowOpener opener = [](const pc::WindowSetup&, std::string&) {
            return std::make_unique<NoWindow>();
        };
        run = std::make_unique<pc::PcRun>(
            parsed.options, pc::Folders{dir / "assets", dir / "storage", dir / "caller", {}},
            std::make_shared<rt::ManualClock>(), out, opener);
        ASSERT_TRUE(run->Start());
        auto onLogin = [&] {
            app::Main* m = run->Root();
            return m && m->bc_g_mGCTParam->sNowWorkName == "LoginUI" && m->g_mLoginUI_mc &&
                   m->g_mLoginUI_mc->stage() && m->bc_g_mGCTParam->iLoadingStatus <= 1;
        };
        for (int i = 0; i < 1200 && !onLogin() && !run->Done(); ++i) Step();
        ASSERT_TRUE(onLogin()) << out.str();
        // The screen's own fade-in.
        for (int i = 0; i < 40; ++i) Step();
        stage = rt::Stage::active();
        ASSERT_NE(stage, nullptr);
    }
    void TearDown() override {
        if (run) run->Finish();
        run.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Step() {
        run->Loop().advance(50);
        run->Loop().pumpUntil([&] { return run->Done(); }, 10);
    }
    app::Main& Root() { return *run->Root(); }
    // A sprite over the whole stage that takes every touch, at `alpha`.
    std::shared_ptr<rt::Sprite> Cover(double alpha) {
        auto cover = std::make_shared<rt::Sprite>();
        cover->setName("StuckPanel_mc");
        cover->graphics().beginFill(0, 1);
        cover->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
        cover->graphics().endFill();
        cover->setAlpha(alpha);
        stage->addChild(cover);
        return cover;
    }

    fs::path dir;
    std::ostringstream out;
    std::unique_ptr<pc::PcRun> run;
    rt::Stage* stage = nullptr;
};

TEST_F(Liveness, TheLoginScreensControlsLetThePlayerAct) {
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find("of LoginUI"), std::string::npos) << live.how;
}

TEST_F(Liveness, AnInvisibleCoverThatTakesTouchesIsADeadEndNamedWithItsAlpha) {
    // The back key's exit question comes up under the cover as well: it is no way on.
    Cover(0);
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_FALSE(live.canAct) << live.how;
    EXPECT_NE(live.why.find("dead end on LoginUI"), std::string::npos) << live.why;
    EXPECT_NE(live.why.find("StuckPanel_mc (Sprite) at alpha 0"), std::string::npos) << live.why;
    EXPECT_NE(live.why.find("another dead end"), std::string::npos) << live.why;
}

TEST_F(Liveness, ACoverThatTakesNoTouchesHidesNothing) {
    Cover(0.5)->setMouseEnabled(false);
    EXPECT_TRUE(testkit::CheckLiveness(Root(), *stage).canAct);
}

TEST_F(Liveness, AMessageBoxWithItsButtonLetsThePlayerAct) {
    Root().bcSetMegBoxStatus(true, "Normal", "a notice", 0);
    for (int i = 0; i < 20; ++i) Step();
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find("a message box with its button"), std::string::npos) << live.how;
}

TEST_F(Liveness, ALoadingPageCountsOnlyWhileAWatchWillEndIt) {
    // Over the login screen: the page covers its controls, and the back key is held while it shows.
    Root().bcSetLoadingPage(2);
    testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_FALSE(live.canAct) << live.how;
    EXPECT_NE(live.why.find("loading page 2 is shown and no watch"), std::string::npos) << live.why;
    EXPECT_NE(live.why.find("the back key changes nothing"), std::string::npos) << live.why;

    Root().bcStartWatchRevPacket(true);
    live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_EQ(live.how, "the loading page ends with the core's watch");
    Root().bcKillWatchRevPacket(false);
    Root().StartProcTimeout("CheckLang");
    live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_EQ(live.how, "the loading page ends with the shell's load time-out");
}

TEST_F(Liveness, AShownTextIsNoControlButAFieldToTypeInIs) {
    // A text over the whole screen, on top of the login screen's controls: every text field
    // listens to its own clicks (for its links), which lets no player act.
    auto text = std::make_shared<rt::TextField>();
    text->setName("Notice_txt");
    text->setWidth(stage->stageWidth());
    text->setHeight(stage->stageHeight());
    text->setText("a notice");
    auto login = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(Root().g_mLoginUI_mc);
    ASSERT_TRUE(login);
    login->addChild(text);
    text->setType(rt::TextFieldType::INPUT);
    testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_NE(live.how.find("Notice_txt"), std::string::npos) << live.how;
    text->setType(rt::TextFieldType::DYNAMIC);
    live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_EQ(live.how.find("Notice_txt"), std::string::npos) << live.how;
    EXPECT_EQ(live.how.rfind("the back key leads to a message box", 0), 0u) << live.how;
}

TEST_F(Liveness, WithEveryControlDisarmedTheBackKeysQuestionIsTheWayOn) {
    // The login screen's controls hidden: the back key still asks whether to leave the app.
    Root().g_mLoginUI_mc->setVisible(false);
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_EQ(live.how.rfind("the back key leads to a message box", 0), 0u) << live.how;
}

}  // namespace
