// The demo world a pc run plays against, put together for the program: the gateway and the web
// and patch servers on 127.0.0.1 under a certificate authority of the run's own, the demo login
// with the build's keys, and the lobby's and every game's replies over the scripted player's
// state. The world's pieces are testkit's; this file only wires them for the run. It runs nothing
// of the client and plays no step of the player.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "apps/player/PlayerState.h"
#include "runtime/kernel/Value.h"

class OrbParam;
namespace app {
class Main;
}
namespace rt {
class EventLoop;
}
namespace testkit {
class DemoWeb;
class TestGateway;
}  // namespace testkit

namespace pc {

// What the world is wired into: its servers, the player's state (which holds the world's data),
// the client's root and settings record, the run's loop and install folder.
struct DemoWorldParts {
    testkit::TestGateway* gateway;
    testkit::DemoWeb* demoWeb;
    PlayerState& demo;
    app::Main* root;  // null until the root object is made
    const OrbParam* orbParam;
    rt::EventLoop& loop;
    std::filesystem::path install;
    bool window;  // a person plays at a window
    std::function<void(const std::string&)> say;  // one line of the run's own
};

// ---- start-up ---------------------------------------------------------------------------------
// The gateway (echoing each keep-alive, which `pinged` hears on the gateway's thread) and the web
// and patch servers, whose certificate folder goes into `certificates`, in the run's `temp`.
void StartDemoServers(const std::filesystem::path& install, const std::filesystem::path& temp,
                      const std::function<void(const std::string&, const std::string&)>& pinged,
                      std::unique_ptr<testkit::TestGateway>& gateway,
                      std::unique_ptr<testkit::DemoWeb>& web, std::filesystem::path& certificates);
// Every environment's web and patch hosts in `settings`, pointed at the demo servers.
void PointHostsAtDemo(rt::Json& settings, const testkit::DemoWeb& demo);
// Once the settings are read: the login service and gateway answer the account login with the
// build's key.
void InstallDemoLogin(const DemoWorldParts& w);
// Once the root object is made: the lobby's and the games' files and replies, the bank peer and
// the demo module classes, whose zone lists the player's state notes.
void InstallDemoLobbyWorld(const DemoWorldParts& w);
// Before the state the demo modules note into goes.
void EndDemoLobbyWorld();

}  // namespace pc
