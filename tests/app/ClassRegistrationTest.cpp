// The classes the client's packages name as their roots are registered by name in every program
// that links the system, so a package never loads without its compiled-in root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"

namespace {

namespace fs = std::filesystem;

TEST(ClassRegistration, EveryPackagedRootOfTheSystemIsMadeByName) {
    rt::EventLoop loop{std::make_shared<rt::ManualClock>()};
    int roots = 0;
    for (const auto& entry : fs::directory_iterator(CASINO_SOURCE_DIR "/assets/packages")) {
        const std::string name = entry.path().filename().string();
        // The demo world's and the tests' own packages have their classes in the testkit.
        if (entry.path().extension() != ".json" || name.starts_with("demo_") ||
            name.starts_with("testkit_"))
            continue;
        auto package = rt::PackageReader::readSource(entry.path());
        ASSERT_NE(package, nullptr) << name;
        if (package->rootSymbol().empty()) continue;
        ++roots;
        auto made = rt::ClassRegistry::create(package->rootSymbol());
        EXPECT_NE(std::dynamic_pointer_cast<OrbAPI::EasyUI>(made), nullptr)
            << name << " names " << package->rootSymbol();
    }
    EXPECT_GT(roots, 0);
}

}  // namespace
