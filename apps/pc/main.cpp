// The desktop test build "pc": makes the runtime (real clock, event loop, stage, sound mixer, the
// native bridge with the phone-service fakes), creates the root object and runs the client's
// start-up for a bounded time. With --demo it also starts the demo world on 127.0.0.1 (a gateway
// that answers the keep-alive, the web and patch servers) and connects to it; with --window it
// shows the stage in a window that takes the mouse and the keyboard; `pc --help` lists the
// options. The run itself lives in PcRun so that tests drive the same start path.
#include <iostream>
#include <string>
#include <vector>

#include "apps/pc/PcRun.h"
#if defined(CASINO_HAS_WINDOW)
#include "apps/pc/PcWindow.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#if defined(CASINO_HAS_WINDOW)
    return pc::RunProgram(args, std::cout, std::cerr, pc::OpenSdlWindow);
#else
    return pc::RunProgram(args, std::cout, std::cerr);
#endif
}
