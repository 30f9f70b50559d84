#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/io/Files.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/net/URLLoader.h"
#include "testkit/DemoWeb.h"

namespace {

namespace fs = std::filesystem;

// The demo world's web part as the client meets it: a patch file, then the web view's welcome page
// whose link leads to the close page with the fields handed back.
TEST(DemoWeb, ServesPatchFilesAndTheWebViewPages) {
    fs::path folder = fs::temp_directory_path() / ("demo-web-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_TRUE(rt::Files::writeText(folder / "LOBBY" / "TH" / "version.txt", "1.0.3"));
    testkit::DemoWeb demo(folder);
    rt::EventLoop loop(std::make_shared<rt::ManualClock>());
    rt::URLLoader loader(&loop);
    int done = 0;
    loader.addEventListener("complete", rt::Listener([&](rt::Event&) { ++done; }));
    auto policy = rt::LoadPolicy::remote({"127.0.0.1"});

    loader.load(rt::URLRequest(demo.patchHost() + "/MobilePatch/LOBBY/TH/version.txt"), policy);
    ASSERT_TRUE(loop.pumpUntil([&] { return done == 1; }));
    EXPECT_EQ(loader.data(), "1.0.3");

    loader.load(rt::URLRequest(demo.webHost() + testkit::DemoWeb::kWelcomePage), policy);
    ASSERT_TRUE(loop.pumpUntil([&] { return done == 2; }));
    EXPECT_NE(loader.data().find("close.html?go=lobby"), std::string::npos);
    auto close = rt::Url::resolve(loader.responseURL(), "close.html?go=lobby");
    ASSERT_TRUE(close);
    loader.load(rt::URLRequest(close->text()), policy);
    ASSERT_TRUE(loop.pumpUntil([&] { return done == 3; }));
    EXPECT_EQ(demo.web().requests().back().path, testkit::DemoWeb::kClosePage);

    // The guild site's personal page as the lobby's Board asks for it: query and fragment.
    loader.load(rt::URLRequest(demo.webHost() + testkit::DemoWeb::kGuildSitePage +
                               "?hstID1=10001&lang=th#/app_personal/10001/message/index"),
                policy);
    ASSERT_TRUE(loop.pumpUntil([&] { return done == 4; }));
    EXPECT_NE(loader.data().find("Message board"), std::string::npos) << loader.data();
    fs::remove_all(folder);
}

}  // namespace
