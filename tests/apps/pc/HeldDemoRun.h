// The demo run on the manual clock with its scripted player held once the lobby shows: the real
// shell with its real boxes and loading pages, the real lobby, game menu, zone and table modules
// with their art, and the demo world's gateway, web and patch hosts, which a case scripts over.
// A failure-table row scripts a reply, touches what the player would, runs the clock past every
// watch and ends with the liveness check. It is not a judge of which screen is right: rows are.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "MobileLobby/MobileLobbyUI.h"
#include "app/Main.h"
#include "app/MainInfo.h"
#include "app/MsgWinUI.h"
#include "apps/pc/PcRun.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoWeb.h"
#include "testkit/Liveness.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace demorun {

class HeldDemoRun : public ::testing::Test {
protected:
    // Before the run starts: serve files of the test's own over the demo world's (the lobby's
    // patch files are fetched during the start-up).
    virtual void BeforeLogin(testkit::DemoWeb&) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("held-demo-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir / "caller");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo", "--seconds", "3000"});
        ASSERT_EQ(parsed.error, "");
        run = std::make_unique<pc::PcRun>(
            parsed.options, pc::Folders{dir / "assets", dir / "storage", dir / "caller", {}},
            std::make_shared<rt::ManualClock>(), out);
        ASSERT_TRUE(run->Start());
        ASSERT_NE(run->DemoWebPeer(), nullptr);
        BeforeLogin(*run->DemoWebPeer());
        stage = run->RunStage();
        ASSERT_NE(stage, nullptr);
        // The demo's player logs in; from the lobby on the case plays the player.
        ASSERT_TRUE(RunUntil([&] { return run->Root() && Work() == "LobbyUI"; }, 300000)) << out.str();
        run->HoldPlayer(true);
        ASSERT_TRUE(RunUntil([&] { return MenuShown() || BoxShown(); }, 120000)) << out.str();
    }
    void TearDown() override {
        if (run) run->Finish();
        run.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // ---- the clock ---------------------------------------------------------------------------
    // 50 ms of the manual clock, then a little real time for the demo world's threads to answer.
    void Step() {
        run->Loop().advance(50);
        run->Loop().pumpUntil([&] { return run->Done(); }, 3);
    }
    void Run(int64_t ms) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) Step();
    }
    bool RunUntil(const std::function<bool()>& done, int64_t ms) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // ---- what shows ----------------------------------------------------------------------------
    app::Main& Root() { return *run->Root(); }
    testkit::TestGateway& Gateway() { return *run->DemoGatewayPeer(); }
    testkit::DemoWeb& Web() { return *run->DemoWebPeer(); }
    const std::string& Work() { return Root().bc_g_mGCTParam->sNowWorkName; }
    MobileLobby::MobileLobbyUI* Lobby() {
        return dynamic_cast<MobileLobby::MobileLobbyUI*>(Root().g_mLobbyUI_mc.get());
    }
    std::shared_ptr<rt::DisplayObject> Menu() {
        return Lobby() ? Lobby()->GetModuleRoot("GameList") : nullptr;
    }
    bool OnLogin() {
        app::Main* m = run->Root();
        return m && m->bc_g_mGCTParam->sNowWorkName == "LoginUI" && m->g_mLoginUI_mc &&
               m->g_mLoginUI_mc->stage() && m->bc_g_mGCTParam->iLoadingStatus <= 1;
    }
    bool Settled() { return Root().bc_g_mGCTParam->iLoadingStatus <= 1; }
    bool MenuShown() {
        auto menu = Menu();
        return Work() == "LobbyUI" && menu && menu->stage() && menu->visible() && Settled();
    }
    std::shared_ptr<app::MsgWinUI> Box() {
        auto box = std::dynamic_pointer_cast<app::MsgWinUI>(Root().g_mMsgBoxUI_mc);
        return box && box->stage() && box->visible() ? box : nullptr;
    }
    bool BoxShown() { return Box() != nullptr; }
    std::string BoxType() { return Box() ? Box()->g_sType : std::string(); }

    static rt::DisplayObject* Find(rt::DisplayObject& from, std::string_view path) {
        rt::DisplayObject* at = &from;
        while (at && !path.empty()) {
            const size_t dot = path.find('.');
            const std::string name(path.substr(0, dot));
            path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
            auto* c = dynamic_cast<rt::DisplayObjectContainer*>(at);
            at = c ? c->getChildByName(name).get() : nullptr;
        }
        return at;
    }
    static rt::DisplayObject* FindNamed(rt::DisplayObject& from, std::string_view name) {
        if (from.name() == name) return &from;
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&from);
        for (int32_t i = 0; c && i < c->numChildren(); ++i)
            if (auto child = c->getChildAt(i))
                if (auto* hit = FindNamed(*child, name)) return hit;
        return nullptr;
    }
    static bool ShownAlong(const rt::DisplayObject& o) {
        for (const rt::DisplayObject* p = &o; p; p = p->parent())
            if (!p->visible()) return false;
        return o.stage() != nullptr;
    }
    // A finger where the player would press; false when it is out of reach.
    bool Press(rt::DisplayObject* control) { return control && run->PressControl(*control); }
    // The box's first shown button.
    bool PressBoxButton() {
        auto box = Box();
        if (!box) return false;
        for (int i = 0; i < app::MsgWinUI::g_iFunBtnMax; ++i) {
            auto* b = FindNamed(*box, "Fun" + std::to_string(i) + "_btn");
            if (b && b->visible() && Press(b)) return true;
        }
        return false;
    }
    // The lobby's own pop-up that comes up by itself over a game's zone (the daily check-in
    // panel): the player closes it with a touch, as the demo's player does.
    void ClosePopUps() {
        auto shown = [](const std::shared_ptr<rt::DisplayObject>& o) { return o && o->stage() && o->visible(); };
        for (int i = 0; i < 5; ++i) {
            bool closed = false;
            if (auto panel = Root().g_DailyCheckin_mc; shown(panel)) closed = Press(panel.get());
            if (auto note = Lobby() ? Lobby()->g_mNoteUI_mc : nullptr; !closed && shown(note))
                closed = Press(Find(*note, "Fun0_mc"));
            // A prize that waits opens the game's missions by themselves.
            if (auto missions = Lobby() ? Lobby()->GetModuleRoot("MissionUI") : nullptr; !closed && shown(missions))
                if (auto* bar = FindNamed(*missions, "MissionFun_mc"); bar && ShownAlong(*bar))
                    closed = Press(Find(*bar, "Fun0_mc"));
            if (!closed) return;
            Run(1000);
        }
    }
    bool PressGameRow(const testkit::DemoGame& game) {
        auto menu = Menu();
        return menu && Press(Find(*menu, testkit::DemoGames::MenuRowPath(game)));
    }

public:
    // ---- the gateway's part (rows script it) ---------------------------------------------------
    void Answer(const std::string& proto, testkit::TestGateway::Reply reply) {
        Gateway().onPacket(proto, std::move(reply));
    }
    static testkit::TestGateway::Reply Send(std::vector<rt::Json> packets) {
        return [packets](const rt::Json&) {
            std::vector<std::string> texts;
            for (const auto& p : packets) texts.push_back(p.dump());
            return texts;
        };
    }
    static testkit::TestGateway::Reply Silent() {
        return [](const rt::Json&) { return std::vector<std::string>{}; };
    }
    bool Asked(const std::string& proto) {
        for (const std::string& text : Gateway().received()) {
            const rt::Json j = rt::Json::parse(text, nullptr, false);
            if (j.is_object() && j.value("proto", "") == proto) return true;
        }
        return false;
    }

protected:
    // ---- the check -----------------------------------------------------------------------------
    testkit::Liveness Live() { return testkit::CheckLiveness(Root(), *stage); }

    // The end of a failure row, after the touch that sent the request: the connection closes
    // while `closeAfter` waits (when given), the clock runs past every watch, the box is `box`
    // (when given) and never the core's session-ending one, the player can act, a box's button
    // leads on to a screen the player can act on too, and the work is one of `works` ("|"
    // between).
    void EndsWithAWayOn(const std::string& closeAfter, const std::string& box, const std::string& works) {
        constexpr int64_t kPastEveryWatch = 150000;  // the module loads' 120 s, the reply watch
        if (!closeAfter.empty()) {
            ASSERT_TRUE(RunUntil([&] { return Asked(closeAfter); }, kPastEveryWatch)) << closeAfter;
            Gateway().closeClient();
        }
        Run(kPastEveryWatch);
        if (!box.empty()) {
            EXPECT_EQ(BoxType(), box);
        }
        // The core's box after a packet error only ends the app: no reply may end the session.
        ASSERT_NE(BoxType(), "Release") << "the reply ended the session";
        testkit::Liveness live = Live();
        EXPECT_TRUE(live.canAct) << live.why;
        if (BoxShown()) {
            ASSERT_TRUE(PressBoxButton()) << "the box's button is out of reach";
            Run(kPastEveryWatch);
            live = Live();
            EXPECT_TRUE(live.canAct) << "after the box: " << live.why;
        }
        EXPECT_NE(("|" + works + "|").find("|" + Work() + "|"), std::string::npos) << Work();
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::unique_ptr<pc::PcRun> run;
    rt::Stage* stage = nullptr;
};

}  // namespace demorun
