// What one pc run holds while it lasts (the runtime, the demo world, the root object, the
// scripted player and what the run reports on), for the files of PcRun alone: PcRun.cpp (the
// start, the frames, the end) and PcRunScreens.cpp (the window, the shown package, the shell's
// packages). Nothing else includes it.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OrbParam.h"
#include "apps/pc/PcRoot.h"
#include "apps/pc/PcRun.h"
#include "apps/player/Player.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/media/Sound.h"
#include "runtime/native/NativeBridge.h"
#include "runtime/package/Loader.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace pc {

struct PcRun::World {
    World(std::shared_ptr<rt::Clock> clock, const Options& options, Script& script)
        : loop(std::move(clock)),
          stage(options.stageWidth, options.stageHeight, &loop),
          mixer(loop),
          demo(loop, stage, mixer, store),
          player(script, demo, options.demo, options.window) {}

    rt::EventLoop loop;
    rt::Stage stage;
    rt::SoundMixer mixer;
    rt::NativeBridge bridge;
    rt::Console::Sink previousSink;
    rt::Json settings = rt::Json::object();
    std::shared_ptr<OrbParam> orbParam = std::make_shared<OrbParam>();
    std::filesystem::path snapshot;

    // The demo world; the gateway's thread ends before the loop it posts to and the count it
    // keeps.
    std::atomic<int> pingsAnswered{0};
    std::unique_ptr<testkit::TestGateway> gateway;
    std::unique_ptr<testkit::DemoWeb> demoWeb;
    DemoStore store;  // the store's part: the operator's web and the recovery's answer
    std::filesystem::path demoCertificates;  // the demo's own authority, trusted for this run

    std::shared_ptr<PcRoot> root;
    std::shared_ptr<rt::Loader> shown;
    std::string packageAddress;

    bool ready = false;
    bool exited = false;  // the application exited (the window was closed)
    bool packageShown = false;
    // The start-up's works as they went by, and what the patch screen wrote.
    std::vector<std::string> works;
    bool loginShown = false;
    double startCpuMs = 0;  // the main thread's CPU when the run started
    double demoCpuMs = 0;   // the main thread's CPU spent setting up the demo world
    // Says why a shell package could not be read, when one is built after start-up.
    std::shared_ptr<std::function<void(const std::string&)>> packageReport;
    bool buttonTold = false;
    int32_t patchedVersion = 0;
    // The scripted player's roads, and the demo world it plays against.
    PlayerState demo;
    Player player;

    // Last, so that it closes before anything it draws goes.
    std::unique_ptr<StageWindow> window;
};

}  // namespace pc
