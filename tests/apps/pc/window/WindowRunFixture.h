// The pc program's window as a person plays it, headless: the window's own code path (SDL2 with its
// dummy video and audio drivers) over the demo run on the manual clock. The fixture's input goes in
// as the desktop's events at the places a person sees the controls; it does not press anything by
// name or call the client's handlers.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "MobileLobby/MobileLobbyUI.h"
#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "apps/pc/PcSound.h"
#include "apps/pc/PcWindow.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/render/StageRenderer.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoGateway.h"
#include "testkit/Liveness.h"
#include "testkit/TestGateway.h"

namespace window_run {

namespace fs = std::filesystem;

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
        // The window the program opens, kept in sight for its sound device.
        auto open = [this](const pc::WindowSetup& setup, std::string& error) {
            auto opened = pc::OpenSdlWindow(setup, error);
            window = opened.get();
            return opened;
        };
        run = std::make_unique<pc::PcRun>(
            parsed.options, pc::Folders{dir / "assets", dir / "storage", dir / "caller", {}},
            std::make_shared<rt::ManualClock>(), out, open);
        ASSERT_TRUE(run->Start()) << out.str();
        stage = run->RunStage();
        ASSERT_NE(stage, nullptr);
        // Every press that reaches the stage, whoever made it.
        stage->addEventListener(
            rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { ++pressesSeen; }, true);
    }
    void TearDown() override {
        // Where a failed road stopped: the picture, and what the person could do there.
        if (HasFailure() && run && run->Root() && stage) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            StepPicture(std::string("failed-") + test->name());
            const testkit::Liveness live = testkit::CheckLiveness(Root(), *stage, false);
            ADD_FAILURE() << "it stopped at " << Work() << ": "
                          << (live.canAct ? "the person can act by " + live.how : live.why);
        }
        if (run) run->Finish();
        run.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // ---- the clock ---------------------------------------------------------------------------
    void Step() {
        run->Loop().advance(50);
        run->Loop().pumpUntil([&] { return run->Done(); }, 3);
        if (const pc::SdlSound* sound = window ? pc::WindowSound(*window) : nullptr)
            loudest = std::max(loudest, sound->LastPumpPeak());
    }
    bool RunUntil(const std::function<bool()>& done, int64_t ms) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Wait(int64_t ms) {
        RunUntil([] { return false; }, ms);
    }
    // The loudest sample the sound device was given since the last call.
    int32_t TakeLoudest() { return std::exchange(loudest, 0); }

    // ---- the desktop's input -----------------------------------------------------------------
    // The first place of `control` inside the window where the stage's hit test reaches it.
    std::optional<rt::Point> PlaceOf(const rt::DisplayObject* control) {
        if (!control || !control->stage()) return std::nullopt;
        const rt::Rectangle box = control->getBounds(stage);
        for (int i = 1; i < 8; ++i)
            for (int j = 1; j < 8; ++j) {
                const int32_t x = static_cast<int32_t>(box.x + box.width * i / 8);
                const int32_t y = static_cast<int32_t>(box.y + box.height * j / 8);
                // Only inside the window, where the pointer can go.
                if (x >= 0 && y >= 0 && x < stage->stageWidth() && y < stage->stageHeight() &&
                    Inside(stage->hitTarget(x, y), control))
                    return rt::Point{static_cast<double>(x), static_cast<double>(y)};
            }
        return std::nullopt;
    }
    // A click of the left button where `control` is in reach, as the window takes it from SDL.
    bool Click(rt::DisplayObject* control) {
        const std::optional<rt::Point> place = PlaceOf(control);
        if (!place) return false;
        const auto x = static_cast<int32_t>(place->x);
        const auto y = static_cast<int32_t>(place->y);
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
        if (std::getenv("WINDOW_RUN_TRACE")) {
            std::fprintf(stderr, "click %d: %s at %d %d\n", pressesMade, PathOf(control).c_str(), x, y);
            StepPicture("trace-" + std::to_string(pressesMade));
        }
        Step();
        return true;
    }
    static std::string PathOf(const rt::DisplayObject* control) {
        std::string path;
        for (const rt::DisplayObject* o = control; o; o = o->parent())
            path = o->name() + (path.empty() ? "" : "/") + path;
        return path;
    }
    // A finger's drag with the left button, in steps, as the window takes it from SDL.
    void Drag(int32_t x, int32_t y, int32_t toX, int32_t toY) {
        auto push = [](Uint32 type, int32_t px, int32_t py) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.state = SDL_BUTTON_LMASK;
                e.motion.x = px;
                e.motion.y = py;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.x = px;
                e.button.y = py;
            }
            SDL_PushEvent(&e);
        };
        push(SDL_MOUSEBUTTONDOWN, x, y);
        ++pressesMade;
        Step();
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            push(SDL_MOUSEMOTION, x + (toX - x) * i / kSteps, y + (toY - y) * i / kSteps);
            Step();
        }
        push(SDL_MOUSEBUTTONUP, toX, toY);
        Step();
    }
    // One click as a person gives it: he waits for the control to show, come in reach and stand
    // still (a slide or fade over, a button not greyed), clicks it once and waits for what it
    // does. A click that does not take is a failure: a person would not know to click again. What
    // the lobby or the table opens by itself over it meanwhile is closed first.
    bool ClickWhenThere(const std::function<rt::DisplayObject*()>& control, int64_t ms,
                        const std::function<bool()>& took = nullptr, int64_t tookMs = 5000) {
        return ClickStill(control, ms, took, tookMs, true);
    }
    bool ClickStill(const std::function<rt::DisplayObject*()>& control, int64_t ms,
                    const std::function<bool()>& took, int64_t tookMs, bool bCloseCovers) {
        std::optional<Sight> last;
        int64_t seen = 0;
        const bool there = RunUntil(
            [&] {
                if (bCloseCovers && (CloseLobbyCovers() || CloseTableCovers())) {
                    last.reset();
                    return false;
                }
                rt::DisplayObject* c = control();
                if (!Shown(c) || !Usable(c) || !PlaceOf(c)) {
                    last.reset();
                    seen = 0;
                    return false;
                }
                const Sight now = SightOf(c);
                // A control that never stops (a pulse, a glow) is clicked as it is after a while.
                const bool still = (last && *last == now) || (seen += 50) > kStillWaitMs;
                last = now;
                return still;
            },
            ms);
        rt::DisplayObject* c = control();
        const std::string path = PathOf(c);
        if (!there || !Click(c)) return false;
        if (!took || RunUntil(took, tookMs)) return true;
        ADD_FAILURE() << "one click on " << path << " did not take";
        return false;
    }
    // Where a person sees a control and how opaque, along its whole chain.
    struct Sight {
        rt::Rectangle box;
        double alpha = 0;
        bool operator==(const Sight&) const = default;
    };
    Sight SightOf(const rt::DisplayObject* control) {
        double alpha = 1;
        for (const rt::DisplayObject* o = control; o; o = o->parent()) alpha *= o->alpha();
        return {control->getBounds(stage), alpha};
    }
    // Not greyed: a person does not click a control that shows it is off.
    static bool Usable(const rt::DisplayObject* control) {
        const auto* button = dynamic_cast<const rt::SimpleButton*>(control);
        return !button || button->enabled();
    }
    static constexpr int64_t kStillWaitMs = 2000;
    // What a game's table opens by itself over its controls (a road's own).
    virtual bool CloseTableCovers() { return false; }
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
    static bool Shown(const rt::DisplayObject* object) {
        if (!object || !object->stage()) return false;
        for (; object; object = object->parent())
            if (!object->visible()) return false;
        return true;
    }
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
    // The first object named `name` below `from`, depth first.
    static rt::DisplayObject* Find(rt::DisplayObject* from, const std::string& name) {
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(from);
        for (int32_t i = 0; c && i < c->numChildren(); ++i) {
            auto child = c->getChildAt(i);
            if (!child) continue;
            if (child->name() == name) return child.get();
            if (rt::DisplayObject* found = Find(child.get(), name)) return found;
        }
        return nullptr;
    }
    rt::DisplayObject* LoginView() {
        auto* controller = dynamic_cast<rt::DisplayObjectContainer*>(Root().g_mLoginUI_mc.get());
        for (int32_t i = 0; controller && i < controller->numChildren(); ++i)
            if (auto child = controller->getChildAt(i); At(child.get(), "LoginFun_mc"))
                return child.get();
        return nullptr;
    }
    MobileLobby::MobileLobbyUI* Lobby() {
        return dynamic_cast<MobileLobby::MobileLobbyUI*>(Root().g_mLobbyUI_mc.get());
    }
    // The button of the message box that is up, or null.
    rt::DisplayObject* BoxButton(int32_t index) {
        rt::DisplayObject* box = Root().g_mMsgBoxUI_mc.get();
        return Shown(box) ? At(box, "MsgWin_mc.Fun" + std::to_string(index) + "_btn") : nullptr;
    }
    bool Sent(std::string_view proto) {
        for (const std::string& text : run->DemoGatewayPeer()->received())
            if (text.find("\"" + std::string(proto) + "\"") != std::string::npos) return true;
        return false;
    }
    // A game's own packet, which goes inside the gateway's action envelope as text.
    bool SentInAction(std::string_view proto) {
        for (const std::string& text : run->DemoGatewayPeer()->received())
            if (text.find("\\\"" + std::string(proto) + "\\\"") != std::string::npos) return true;
        return false;
    }
    bool Said(std::string_view part) { return out.str().find(part) != std::string::npos; }
    // With WINDOW_RUN_SNAPSHOTS naming a folder, the stage as the window shows it at this step
    // (the pictures the README shows).
    void Snapshot(const std::string& name) { Picture("WINDOW_RUN_SNAPSHOTS", name); }
    // With WINDOW_RUN_STEPS naming a folder, a picture of a step of a road, to look at.
    void StepPicture(const std::string& name) { Picture("WINDOW_RUN_STEPS", name); }
    void Picture(const char* variable, const std::string& name) {
        const char* folder = std::getenv(variable);
        if (!folder) return;
        rt::RenderOptions look;
        look.clipBoxes = false;
        rt::writeStageSnapshot(*stage, fs::path(folder) / (name + ".png"), nullptr, look);
    }

    // Nothing answered or pressed for the person: every press the stage saw was the test's, and
    // the banners' questions and the guild chat were left to him.
    void ExpectNothingDoneForThePerson() {
        EXPECT_FALSE(Sent("GCT2GWY_RSP_BE_ADDED_FRIEND"));
        EXPECT_FALSE(Sent("GCT2GWY_RSP_RECEIVE_COIN"));
        EXPECT_FALSE(Sent("GCT2GWY_NTF_CHAT"));
        EXPECT_EQ(pressesSeen, pressesMade) << "presses the test did not make reached the stage";
    }

    // ---- the road to a game ------------------------------------------------------------------
    // The account panel, the demo world's account and password typed, its login button.
    void LogIn() {
        ASSERT_TRUE(RunUntil(
            [&] {
                return run->Root() && Work() == "LoginUI" && Root().g_mLoginUI_mc &&
                       Root().g_mLoginUI_mc->stage() && Settled();
            },
            120000))
            << out.str();
        Wait(2000);  // the screen's own fade-in
        rt::DisplayObject* view = LoginView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Click(At(view, "LoginFun_mc.Fun1_mc")));
        Wait(1000);
        const testkit::DemoLoginSettings demo;
        ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Account_txt")));
        Type(demo.sDemoAccount);
        ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Password_txt")));
        Type(demo.sDemoPassword);
        ASSERT_TRUE(Click(At(view, "OrbLoginUI_mc.Fun1_mc")));
        ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 120000)) << out.str();
    }
    // The day's check-in panel shows with the first check-in reply, wherever the person is by
    // then (over a table too): a tap on it closes it. True when it was there.
    bool CloseCheckIn() {
        auto checkIn = [&] { return Root().g_DailyCheckin_mc.get(); };
        return Shown(checkIn()) && CloseCover(checkIn, checkIn);
    }
    // One click on `control` that must close `cover`. True when the cover was there.
    bool CloseCover(const std::function<rt::DisplayObject*()>& cover,
                    const std::function<rt::DisplayObject*()>& control) {
        ClickStill(control, 5000, [&] { return !Shown(cover()); }, 2000, false);
        return true;
    }
    // What the lobby opens by itself over the game's lobby, closed as a person would: the day's
    // check-in panel ("tap anywhere to close"), the lobby's notice board and a game's missions.
    // True when one was.
    bool CloseLobbyCovers() {
        if (CloseCheckIn()) return true;
        auto notes = [&]() -> rt::DisplayObject* {
            auto* lobby = Lobby();
            return lobby ? lobby->g_mNoteUI_mc.get() : nullptr;
        };
        if (Shown(notes())) return CloseCover(notes, [&] { return At(notes(), "Fun0_mc"); });
        // A game's missions open by themselves while a prize waits: their close button.
        auto list = [&]() -> rt::DisplayObject* {
            auto* lobby = Lobby();
            auto missions = lobby ? lobby->GetModuleRoot("MissionUI") : nullptr;
            return Find(missions.get(), "MissionFun_mc");
        };
        return Shown(list()) && CloseCover(list, [&] { return At(list(), "Fun0_mc"); });
    }
    // The game menu's row of the demo world's game `index`, opened from the info bar first when
    // the menu is not up.
    void EnterGame(size_t index) {
        const testkit::DemoGame& game = testkit::DemoGames::kGames[index];
        auto row = [&]() -> rt::DisplayObject* {
            auto* lobby = Lobby();
            auto menu = lobby ? lobby->GetModuleRoot("GameList") : nullptr;
            return Shown(menu.get()) ? At(menu.get(), testkit::DemoGames::MenuRowPath(game)) : nullptr;
        };
        auto menuButton = [&]() -> rt::DisplayObject* {
            auto* lobby = Lobby();
            auto bar = lobby ? lobby->GetLobbyUI() : nullptr;
            return bar ? At(bar.get(), "InfoBar_mc.Fun12_mc") : nullptr;
        };
        // The lobby opens its game menu by itself; when it is not up, its button opens it.
        ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 60000)) << out.str();
        if (!RunUntil([&] { return !CloseLobbyCovers() && Shown(row()); }, 3000)) {
            ASSERT_TRUE(ClickWhenThere(menuButton, 10000, [&] { return Shown(row()); }))
                << "the game menu did not open\n" << out.str();
        }
        // A row below the window's edge once the menu is in: the menu dragged up once to bring it
        // in, as a person would.
        if (!RunUntil([&] { return !CloseLobbyCovers() && PlaceOf(row()); }, 3000))
            Drag(480, 450, 480, 250);
        // The game's loading takes the lobby away.
        ASSERT_TRUE(ClickWhenThere(row, 10000, [&] { return !Settled() || !Shown(row()); }, 10000))
            << "the game menu's row of " << game.sName << " was not in reach\n" << out.str();
    }

    fs::path dir;
    std::ostringstream out;
    std::unique_ptr<pc::PcRun> run;
    pc::StageWindow* window = nullptr;
    rt::Stage* stage = nullptr;
    int32_t pressesSeen = 0;
    int32_t pressesMade = 0;
    int32_t loudest = 0;
};

}  // namespace window_run
