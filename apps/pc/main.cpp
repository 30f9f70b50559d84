// The desktop test build "pc": makes the runtime (real clock, event loop) and runs the client's
// start-up for a bounded time, printing its debug lines.
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/kernel/Kernel.h"

namespace {

struct Options {
    double seconds = 3.0;
    bool demo = true;
};

Options parseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            o.seconds = std::atof(argv[++i]);
        } else if (a == "--demo") {
            o.demo = true;
        } else {
            rt::trace("pc: unknown option " + std::string(a));
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseArgs(argc, argv);
    rt::EventLoop loop(std::make_shared<rt::RealClock>());
    loop.setFrameRate(30);

    rt::trace("trace ==> pc: runtime started, frame rate 30");
    loop.addFrameHandler([&loop] {
        if (loop.frameCount() % 30 == 0) {
            rt::trace("trace ==> pc: frame " + std::to_string(loop.frameCount()) + " at " +
                      std::to_string(loop.getTimer()) + " ms");
        }
    });
    loop.setTimeout([&loop] { loop.quit(); }, static_cast<int64_t>(options.seconds * 1000));
    loop.run();
    rt::trace("trace ==> pc: stopped after " + std::to_string(loop.frameCount()) + " frames");
    return 0;
}
