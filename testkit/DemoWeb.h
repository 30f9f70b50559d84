// The web and patch half of the demo world: a web server with the pages of a normal session (the
// web view's welcome, hand-back and close pages and a health check) and a patch server over a
// folder of patch files (the build's packed assets), both on 127.0.0.1. The pc build's demo
// points the client at these hosts; later work adds its own routes through web().
#pragma once

#include <filesystem>
#include <string>

#include "testkit/TestWebServer.h"

namespace testkit {

class DemoWeb {
public:
    // Patch files are served from `patchFolder` under "/MobilePatch/".
    explicit DemoWeb(const std::filesystem::path& patchFolder);

    // "http://127.0.0.1:<port>", no trailing slash
    std::string webHost() const;
    std::string patchHost() const;
    TestWebServer& web() { return web_; }
    PatchServer& patch() { return patch_; }

    static constexpr const char* kPatchPrefix = "/MobilePatch/";
    static constexpr const char* kWelcomePage = "/mobile/mi/mobile_redirect.html";
    static constexpr const char* kClosePage = "/mobile/mi/close.html";

private:
    TestWebServer web_;
    PatchServer patch_;
};

}  // namespace testkit
