// The client core on a manual-clock loop and a stage, with an install and a storage folder of its
// own under the temporary folder and the console silenced: what the harnesses that drive the
// core's real paths (gateway bytes, the configuration file) start from. It lives for the run.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/BasicClient.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"

namespace fuzz {

struct ClientRig {
    explicit ClientRig(std::string_view name)
        : dir(std::filesystem::temp_directory_path() /
              ("fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        rt::Paths::setInstallRoot(dir);
        rt::Paths::setStorageRoot(dir);
        rt::Console::setSink([](std::string_view) {});
    }

    void removeFolder() const {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void writeFile(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::filesystem::path dir;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{960, 540, &loop};
};

}  // namespace fuzz
