// A module package the way the shell receives one: written to a folder, served by the testkit's
// patch server and read by the picture loader, so its root is the registered class it names.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BasicClient/PicLoader.h"
#include "runtime/kernel/EventLoop.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"

namespace testapp {

class ServedModule {
public:
    // `folder` must outlive the server; the package goes in as "module.pkg".
    std::shared_ptr<bc::PicLoader> Load(rt::EventLoop& loop, const std::filesystem::path& folder,
                                        const std::string& manifest) {
        std::filesystem::create_directories(folder);
        const rt::Bytes bytes = testpkg::pack(manifest);
        std::ofstream(folder / "module.pkg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        server = std::make_unique<testkit::PatchServer>(folder);
        auto loader = std::make_shared<bc::PicLoader>();
        loader->Load("served_module", server->url("/module.pkg"), true, false, false, false, 0, 1);
        loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; });
        EXPECT_NE(loader->GetSwfControl(), nullptr) << "the served module did not load";
        return loader;
    }

private:
    std::unique_ptr<testkit::PatchServer> server;
};

}  // namespace testapp
