// The desktop test build "pc": makes the runtime (real clock, event loop, stage, sound mixer, the
// native bridge with the phone-service fakes), creates the root object and runs the client's
// start-up for a bounded time, printing its debug lines. With --demo it also starts the demo world
// on 127.0.0.1 (a gateway that answers the keep-alive, the web and patch servers) and connects to
// it; --package NAME shows a clip package above the root object (the demo shows its test package,
// fetched from the demo patch server); --snapshot FILE writes a PNG of the stage at the end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/media/Sound.h"
#include "runtime/native/Device.h"
#include "runtime/native/NativeBridge.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/Navigation.h"
#include "runtime/package/Loader.h"
#include "runtime/render/StageRenderer.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace {

struct Options {
    double seconds = 6.0;
    bool demo = false;
    int32_t pingSeconds = 0;  // 0: the configuration's interval
    std::string snapshot;     // PNG of the stage at the end of the run; empty for none
    std::string package;      // a clip package to show above the root object; empty for none
};

Options parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            o.seconds = std::atof(argv[++i]);
        } else if (a == "--ping-seconds" && i + 1 < argc) {
            o.pingSeconds = std::atoi(argv[++i]);
        } else if (a == "--snapshot" && i + 1 < argc) {
            o.snapshot = argv[++i];
        } else if (a == "--package" && i + 1 < argc) {
            o.package = argv[++i];
        } else if (a == "--demo") {
            o.demo = true;
        } else {
            rt::trace("pc: unknown option " + std::string(a));
        }
    }
    // The demo shows a few pings within its few seconds.
    if (o.demo && o.pingSeconds == 0) o.pingSeconds = 1;
    if (o.demo && o.package.empty()) o.package = "testkit_demo";
    return o;
}

// The demo gateway echoes each keep-alive's send time, as the real gateway does.
void scriptDemoGateway(testkit::TestGateway& gateway) {
    gateway.onPacket("CLT2SVR_REQ_PING", [](const rt::Json& packet) {
        rt::Json reply = {{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", packet.value("seq", 0)}};
        return std::vector<std::string>{reply.dump()};
    });
}

// The build settings shipped in the install folder; an empty object when absent or unreadable.
rt::Json readBuildSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        rt::trace("pc: no build settings at " + file.string());
        return rt::Json::object();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return OrbParam::ParseBuildSettings(text.str(), [](std::string_view l) { rt::trace(l); });
}

// The demo servers take free ports, so every environment's web and patch hosts are pointed at
// them in place of the fixed demo ports the file names.
void pointHostsAtDemo(rt::Json& settings, const testkit::DemoWeb& demo) {
    auto hostPort = [](std::string url) {
        const std::string scheme = "http://";
        return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
    };
    const std::string web = hostPort(demo.webHost());
    const std::string patch = hostPort(demo.patchHost());
    auto hosts = settings.find("hosts");
    if (hosts == settings.end() || !hosts->is_object()) return;
    for (auto& [env, roles] : hosts->items()) {
        if (!roles.is_object()) continue;
        roles["web"] = {{"wan", web}, {"lan", web}};
        roles["patch"] = {{"wan", patch}, {"lan", patch}};
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseArgs(argc, argv);
    std::filesystem::path exeDir = std::filesystem::absolute(argv[0]).parent_path();
    rt::Paths::setInstallRoot(exeDir / "assets");
    rt::Paths::setStorageRoot(exeDir / "storage");

    rt::Device::setPlatform(rt::Device::Platform::Pc);
    rt::Navigation::setPrintToConsole(true);

    rt::EventLoop loop(std::make_shared<rt::RealClock>());
    rt::Stage stage(960, 540, &loop);
    stage.setFrameRate(30);
    rt::SoundMixer mixer(loop);
    rt::NativeBridge bridge;
    rt::FakeServices::installAll(bridge);

    rt::Json settings = readBuildSettings(rt::Paths::installRoot() / "build_settings.json");
    std::unique_ptr<testkit::TestGateway> gateway;
    std::unique_ptr<testkit::DemoWeb> demoWeb;
    if (options.demo) {
        gateway = std::make_unique<testkit::TestGateway>();
        scriptDemoGateway(*gateway);
        rt::trace("pc: demo gateway on 127.0.0.1:" + std::to_string(gateway->port()));
        demoWeb = std::make_unique<testkit::DemoWeb>(rt::Paths::installRoot() / "packages");
        rt::trace("pc: demo web on " + demoWeb->webHost() + ", patch on " + demoWeb->patchHost());
        pointHostsAtDemo(settings, *demoWeb);
    }

    auto root = std::make_shared<app::Main>();
    root->g_mOrbParam->LoadBuildSettings(settings, rt::Device::os());
    rt::trace("pc: hosts web " + root->g_mOrbParam->sWebIP + ", patch " +
              root->g_mOrbParam->sPatchIP);
    stage.addChild(root);

    // The package is data only: its symbols become display objects (or registered classes).
    std::shared_ptr<rt::Loader> shown;
    if (!options.package.empty()) {
        shown = std::make_shared<rt::Loader>();
        shown->setName("PackageView");
        std::string file = options.package + ".pkg";
        std::string address = demoWeb ? demoWeb->patchHost() + testkit::DemoWeb::kPatchPrefix + file
                                      : "app:/packages/" + file;
        auto& info = shown->contentLoaderInfo();
        info.addEventListener(rt::Event::COMPLETE, [address](rt::Event&) {
            rt::trace("pc: package shown from " + address);
        });
        info.addEventListener(rt::ErrorEvent::IO_ERROR, [address](rt::Event& e) {
            rt::trace("pc: package failed from " + address + ": " + e.as<rt::ErrorEvent>()->text);
        });
        info.addEventListener(rt::ErrorEvent::SECURITY_ERROR, [address](rt::Event& e) {
            rt::trace("pc: package refused from " + address + ": " + e.as<rt::ErrorEvent>()->text);
        });
        stage.addChild(shown);
        shown->load(rt::URLRequest(address));
    }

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
    if (!options.snapshot.empty()) {
        std::string error;
        if (rt::writeStageSnapshot(stage, options.snapshot, &error)) {
            rt::trace("pc: snapshot written to " + options.snapshot);
        } else {
            rt::trace("pc: snapshot failed: " + error);
            ok = false;
        }
    }
    if (shown) {
        shown->unloadAndStop();
        stage.removeChild(shown.get());
    }
    root->bcDisposeUI();
    stage.removeChild(root.get());
    rt::trace(std::string("pc: stopped after ") + std::to_string(loop.frameCount()) + " frames, " +
              (ok ? "ok" : "the demo did not reach the gateway"));
    return ok ? 0 : 1;
}
