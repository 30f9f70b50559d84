// The desktop test build "pc": makes the runtime (real clock, event loop, stage), creates the root
// object and runs the client's start-up for a bounded time, printing its debug lines. With --demo
// it also starts a local gateway on 127.0.0.1 that answers the keep-alive, and connects to it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "testkit/TestGateway.h"

namespace {

struct Options {
    double seconds = 6.0;
    bool demo = false;
    int32_t pingSeconds = 0;  // 0: the configuration's interval
};

Options parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            o.seconds = std::atof(argv[++i]);
        } else if (a == "--ping-seconds" && i + 1 < argc) {
            o.pingSeconds = std::atoi(argv[++i]);
        } else if (a == "--demo") {
            o.demo = true;
        } else {
            rt::trace("pc: unknown option " + std::string(a));
        }
    }
    // The demo shows a few pings within its few seconds.
    if (o.demo && o.pingSeconds == 0) o.pingSeconds = 1;
    return o;
}

// The demo gateway echoes each keep-alive's send time, as the real gateway does.
void scriptDemoGateway(testkit::TestGateway& gateway) {
    gateway.onPacket("CLT2SVR_REQ_PING", [](const rt::Json& packet) {
        rt::Json reply = {{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", packet.value("seq", 0)}};
        return std::vector<std::string>{reply.dump()};
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseArgs(argc, argv);
    std::filesystem::path exeDir = std::filesystem::absolute(argv[0]).parent_path();
    rt::Paths::setInstallRoot(exeDir / "assets");
    rt::Paths::setStorageRoot(exeDir / "storage");

    rt::EventLoop loop(std::make_shared<rt::RealClock>());
    rt::Stage stage(960, 540, &loop);
    stage.setFrameRate(30);

    std::unique_ptr<testkit::TestGateway> gateway;
    if (options.demo) {
        gateway = std::make_unique<testkit::TestGateway>();
        scriptDemoGateway(*gateway);
        rt::trace("pc: demo gateway on 127.0.0.1:" + std::to_string(gateway->port()));
    }

    auto root = std::make_shared<app::Main>();
    stage.addChild(root);

    bool connectAsked = false;
    loop.addFrameHandler([&] {
        if (connectAsked || !gateway || !root->bcClientIsReady()) return;
        connectAsked = true;
        if (options.pingSeconds > 0) root->bc_g_mGCTParam->iPingTimerMax = options.pingSeconds;
        root->bcDoSocketConnect(false, "127.0.0.1", gateway->port());
    });
    loop.setTimeout([&loop] { loop.quit(); }, static_cast<int64_t>(options.seconds * 1000));
    loop.run();

    bool ok = !options.demo || (root->bcClientIsReady() && root->bcGetSocketConnected());
    root->bcDisposeUI();
    stage.removeChild(root.get());
    rt::trace(std::string("pc: stopped after ") + std::to_string(loop.frameCount()) + " frames, " +
              (ok ? "ok" : "the demo did not reach the gateway"));
    return ok ? 0 : 1;
}
