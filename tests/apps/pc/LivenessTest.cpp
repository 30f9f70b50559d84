#include "testkit/Liveness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Main.h"
#include "app/MainInfo.h"
#include "app/MsgWinUI.h"
#include "apps/pc/PcRun.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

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
    // `seconds` of the manual clock in quarter seconds, with the demo servers' real-time pump
    // between (a box's fade waits on it).
    void Pass(int seconds) {
        for (int i = 0; i < seconds * 4 && !run->Done(); ++i) {
            run->Loop().advance(250);
            run->Loop().pumpUntil([&] { return run->Done(); }, 10);
        }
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

    // The child of `from` at the dotted path of names ("LoginFun_mc.Fun1_mc"), or null.
    static rt::DisplayObject* At(rt::DisplayObject* from, const std::string& path) {
        size_t start = 0;
        while (from && start <= path.size()) {
            const size_t dot = path.find('.', start);
            const std::string name = path.substr(start, dot - start);
            auto* box = dynamic_cast<rt::DisplayObjectContainer*>(from);
            from = box ? box->getChildByName(name).get() : nullptr;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return from;
    }
    // The login screen's view under its controller.
    rt::DisplayObject* LoginView() {
        auto* controller = dynamic_cast<rt::DisplayObjectContainer*>(Root().g_mLoginUI_mc.get());
        for (int32_t i = 0; controller && i < controller->numChildren(); ++i)
            if (auto child = controller->getChildAt(i); At(child.get(), "LoginFun_mc"))
                return child.get();
        return nullptr;
    }
    // The account route as a person takes it: the account button, the demo account typed, the
    // account panel's login button.
    void PressLogin() {
        rt::DisplayObject* view = LoginView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(run->PressControl(*At(view, "LoginFun_mc.Fun1_mc")));
        for (int i = 0; i < 20; ++i) Step();
        rt::DisplayObject* account = At(view, "OrbLoginUI_mc.Account_txt");
        rt::DisplayObject* password = At(view, "OrbLoginUI_mc.Password_txt");
        ASSERT_TRUE(account && password);
        ASSERT_TRUE(run->TypeText(*account, "demo.player@demo.world"));
        ASSERT_TRUE(run->TypeText(*password, "demo-world"));
        ASSERT_TRUE(run->PressControl(*At(view, "OrbLoginUI_mc.Fun1_mc")));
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

TEST_F(Liveness, TheSocialTalkWindowOverTheScreenLetsThePlayerActOnItsControls) {
    // The shell puts the module on its root above the boxes, over whatever screen shows: its
    // window covers the screen's controls and the back key's box, and its own close them.
    auto talk = std::make_shared<rt::Sprite>();
    talk->setName("LbSocialTalkUI");
    talk->graphics().beginFill(0, 1);
    talk->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    talk->graphics().endFill();
    auto close = std::make_shared<rt::Sprite>();
    close->setName("Close_btn");
    close->graphics().beginFill(0xffffff, 1);
    close->graphics().drawRect(10, 10, 40, 40);
    close->graphics().endFill();
    close->addEventListener(rt::MouseEvent::CLICK, rt::Listener([](rt::Event&) {}));
    talk->addChild(close);
    Root().addChild(talk);
    Root().g_mSocialTalkUI_main = talk;
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find("g_mSocialTalkUI_main/Close_btn over LoginUI"), std::string::npos)
        << live.how;
}

TEST_F(Liveness, AMessageBoxWithItsButtonLetsThePlayerAct) {
    Root().bcSetMegBoxStatus(true, "Normal", "a notice", 0);
    for (int i = 0; i < 20; ++i) Step();
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find("a message box with its button"), std::string::npos) << live.how;
    ASSERT_NE(live.control, nullptr);
    EXPECT_TRUE(run->PressControl(*live.control));
    Pass(5);
    EXPECT_FALSE(Root().g_mMsgBoxUI_mc->visible());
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

TEST_F(Liveness, EachLoadingPageCoversTheScreenOnlyWhereTheShellDrawsOne) {
    // With no watch armed, over the login screen: the full-screen page (2 and 5) covers its
    // controls; the small overlay (3 and 4) sits in its corner over a live screen, and a number
    // without a page (7) shows nothing, so the screen's controls still take a finger.
    struct Case {
        int32_t page;
        bool covers;
    };
    for (const Case c :
         {Case{2, true}, Case{3, false}, Case{4, false}, Case{5, true}, Case{7, false}}) {
        Root().bcSetLoadingPage(c.page);
        Pass(1);  // page 3's slide
        const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage, false);
        EXPECT_EQ(live.canAct, !c.covers) << "page " << c.page << ": " << live.how << live.why;
        if (!c.covers) {
            EXPECT_NE(live.how.find("of LoginUI"), std::string::npos) << live.how;
        }
        Root().bcSetLoadingPage(1);
    }
}

TEST_F(Liveness, AControlRunningFarPastTheStagesEdgeIsTouchedWhereItShows) {
    // A window whose content runs 2,000 pixels above the stage: the part on the stage is what a
    // finger reaches, wherever the middle of the whole lies.
    auto window = std::make_shared<rt::Sprite>();
    window->setName("TallWindow_mc");
    window->graphics().beginFill(0, 1);
    window->graphics().drawRect(0, -2000, stage->stageWidth(), 2000 + stage->stageHeight());
    window->graphics().endFill();
    window->addEventListener(rt::MouseEvent::CLICK, [](rt::Event&) {});
    auto login = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(Root().g_mLoginUI_mc);
    ASSERT_TRUE(login);
    for (int32_t i = 0; i < login->numChildren(); ++i) login->getChildAt(i)->setVisible(false);
    login->addChild(window);
    const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_NE(live.how.find("TallWindow_mc of LoginUI"), std::string::npos) << live.how << live.why;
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

TEST_F(Liveness, ATouchReportsOnlyAControlItReached) {
    // Tests assert a control is in reach by touching it: a hidden control is not touched.
    auto button = std::make_shared<rt::Sprite>();
    button->graphics().beginFill(0xffffff, 1);
    button->graphics().drawRect(0, 0, 40, 40);
    button->graphics().endFill();
    button->setButtonMode(true);
    int taps = 0;
    button->addEventListener(rt::MouseEvent::CLICK, [&taps](rt::Event&) { ++taps; });
    stage->addChild(button);
    button->setVisible(false);
    EXPECT_FALSE(testkit::TouchControl(*stage, *button));
    EXPECT_EQ(taps, 0);
    button->setVisible(true);
    EXPECT_TRUE(testkit::TouchControl(*stage, *button));
    EXPECT_EQ(taps, 1);
    stage->removeChild(button.get());
}

TEST_F(Liveness, WithEveryControlDisarmedTheBackKeysQuestionIsTheWayOn) {
    // The login screen's controls hidden: the back key still asks whether to leave the app.
    Root().g_mLoginUI_mc->setVisible(false);
    // Without the back key nothing is left: an armed watch with no loading page ends nothing
    // the player sees.
    Root().bcSetLoadingPage(1);
    Root().bcStartWatchRevPacket(true);
    testkit::Liveness live = testkit::CheckLiveness(Root(), *stage, false);
    EXPECT_FALSE(live.canAct) << live.how;
    Root().bcKillWatchRevPacket(false);
    live = testkit::CheckLiveness(Root(), *stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_EQ(live.how.rfind("the back key leads to a message box", 0), 0u) << live.how;
}

// A login that fails in any way a server can fail it leaves the player on the login screen with
// a way on: each row scripts the demo world's answer, the player logs in by the account route,
// the clock passes every watch, and the check has the last word.
TEST_F(Liveness, EveryFailedLoginLeavesTheLoginScreenToActOn) {
    struct Row {
        const char* what;
        std::function<void(testkit::TestGateway&, testkit::TestWebServer&)> script;
        // The box that says so: "Normal" for a refusal, "Relogin" for a session that did not come.
        std::string box;
        // What the gateway does once the player has pressed login, if anything.
        std::function<void(testkit::TestGateway&)> then = {};
    };
    auto answer = [](std::string text) {
        return [text](const rt::Json&) { return std::vector<std::string>{text}; };
    };
    const rt::Json refusal = {
        {"proto", "GWY2GCT_RSP_LOGIN"},
        {"result", rt::Json{{"result", -5}, {"reason", rt::Json{{"th", "no"}}.dump()}}.dump()},
        {"payload", "{}"},
        {"result_msg", "no"}};
    const std::vector<Row> rows = {
        {"the gateway refuses the login",
         [&](testkit::TestGateway& g, testkit::TestWebServer&) {
             g.onPacket("GCT2GWY_REQ_LOGIN", answer(refusal.dump()));
         },
         "Normal"},
        {"a login result not readable as JSON",
         [&](testkit::TestGateway& g, testkit::TestWebServer&) {
             rt::Json bad = refusal;
             bad["result"] = "{not json";
             g.onPacket("GCT2GWY_REQ_LOGIN", answer(bad.dump()));
         },
         "Normal"},
        {"a granted login without its payload",
         [&](testkit::TestGateway& g, testkit::TestWebServer&) {
             rt::Json bad = refusal;
             bad["result"] = rt::Json{{"result", 0}}.dump();
             bad.erase("payload");
             g.onPacket("GCT2GWY_REQ_LOGIN", answer(bad.dump()));
         },
         "Normal"},
        {"no answer to the login",
         [&](testkit::TestGateway& g, testkit::TestWebServer&) {
             g.onPacket("GCT2GWY_REQ_LOGIN",
                        [](const rt::Json&) { return std::vector<std::string>{}; });
         },
         "Relogin"},
        {"no answer to the key exchange",
         [&](testkit::TestGateway& g, testkit::TestWebServer&) {
             g.onPacket("GCT2GWY_REQ_PUBLIC_KEY",
                        [](const rt::Json&) { return std::vector<std::string>{}; });
         },
         "Relogin"},
        {"the gateway closes the connection at the login",
         [&](testkit::TestGateway& g, testkit::TestWebServer&) {
             g.onPacket("GCT2GWY_REQ_LOGIN",
                        [](const rt::Json&) { return std::vector<std::string>{}; });
         },
         "Relogin",
         [&](testkit::TestGateway& g) {
             auto asked = [&] {
                 for (const std::string& text : g.received())
                     if (text.find("GCT2GWY_REQ_LOGIN") != std::string::npos) return true;
                 return false;
             };
             for (int i = 0; i < 200 && !asked(); ++i) Step();
             ASSERT_TRUE(asked());
             g.closeClient();
         }},
        {"the web login page fails",
         [&](testkit::TestGateway&, testkit::TestWebServer& w) {
             testkit::Reply r = testkit::Reply::text("down");
             r.status = 500;
             w.on("/mobile/cc/imgcheck.php", r);
         },
         "Normal"},
        {"the web login page answers what is not JSON",
         [&](testkit::TestGateway&, testkit::TestWebServer& w) {
             w.on("/mobile/cc/imgcheck.php", [](const testkit::LoggedRequest& r) {
                 return testkit::Reply::text(r.method == "GET" ? "de mo lo gi" : "<html>");
             });
         },
         "Normal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (!run) SetUp();
        row.script(*run->DemoGatewayPeer(), run->DemoWebPeer()->web());
        PressLogin();
        if (row.then) row.then(*run->DemoGatewayPeer());
        // Past the longest watch of the road: the reply watch and the reconnect's.
        for (int i = 0; i < 20; ++i) Step();
        Pass(70);
        testkit::Liveness live = testkit::CheckLiveness(Root(), *stage);
        EXPECT_TRUE(live.canAct) << live.why;
        EXPECT_EQ(Root().bc_g_mGCTParam->sNowWorkName, "LoginUI") << live.how;
        // The box says what went wrong; its button gives the login screen back to log in again.
        EXPECT_EQ(live.how.rfind("a message box", 0), 0u) << live.how;
        auto box = std::dynamic_pointer_cast<app::MsgWinUI>(Root().g_mMsgBoxUI_mc);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->g_sType, row.box);
        auto text = box->childAs<rt::TextField>("MsgWin_mc.MsgWin_txt");
        EXPECT_TRUE(text && !text->text().empty());
        ASSERT_NE(live.control, nullptr);
        EXPECT_TRUE(run->PressControl(*live.control));
        // A refusal's box closes on the login screen; a re-login's starts the way to it again.
        auto back = [&] {
            const auto& p = *Root().bc_g_mGCTParam;
            return p.sNowWorkName == "LoginUI" && p.iLoadingStatus <= 1 && !box->visible();
        };
        for (int i = 0; i < 1200 && !back(); ++i) Step();
        for (int i = 0; i < 40; ++i) Step();
        live = testkit::CheckLiveness(Root(), *stage);
        EXPECT_EQ(Root().bc_g_mGCTParam->sNowWorkName, "LoginUI") << live.how;
        EXPECT_NE(live.how.find(" of LoginUI"), std::string::npos) << live.how << live.why;
        TearDown();
    }
}

}  // namespace
