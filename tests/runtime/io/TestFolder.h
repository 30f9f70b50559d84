// A fresh temporary folder per test, set as the storage, install and desktop roots, removed after.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/io/Paths.h"

namespace iotest {

struct TestFolder {
    std::filesystem::path base;
    std::filesystem::path storage, install, desktop;

    TestFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rt-io-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        storage = base / "storage";
        install = base / "install";
        desktop = base / "desktop";
        for (const auto& p : {storage, install, desktop}) std::filesystem::create_directories(p);
        rt::Paths::setStorageRoot(storage);
        rt::Paths::setInstallRoot(install);
        rt::Paths::setDesktopRoot(desktop);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
};

// Runs a shell command in `dir`; true when it exits with 0.
inline bool run(const std::filesystem::path& dir, const std::string& command) {
    std::string full = "cd '" + dir.string() + "' && { " + command + "; } >/dev/null 2>&1";
    return std::system(full.c_str()) == 0;
}

}  // namespace iotest
