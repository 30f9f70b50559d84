/*
 * Checks where a picture loader takes its bytes from: its cache, the stored file or the network.
 * Every loader that the fixture makes reports its end events into one shared list, and WaitEnd
 * pumps the loop until that list has an entry, so a test has to clear the list before a further
 * load. The request count of the web server shows whether a load went out to the network.
 */
#include "MobileKit/MobilePicLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "tests/BasicClient/ModuleFixture.h"

namespace {

namespace fs = std::filesystem;
using MobileKit::MobilePicLoader;
using modtest::Calls;
using testkit::Reply;
using Lines = std::vector<std::string>;

struct MobilePicLoaderTest : modtest::ModuleStage {
    fs::path base;
    std::vector<std::string> events;
    std::shared_ptr<MobilePicLoader> loader;
    rt::Bytes module = modtest::ModulePackage("TestModuleRoot");

    void SetUp() override {
        ModuleStage::SetUp();
        // mkdtemp writes the final name over the X characters, so the template must be a writable
        // string. It also creates the folder.
        std::string tmpl = (fs::temp_directory_path() / "mobilepicloader-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        rt::Paths::setStorageRoot(base);
        loader = Make();
    }
    void TearDown() override {
        ModuleStage::TearDown();
        fs::remove_all(base);
    }
    std::shared_ptr<MobilePicLoader> Make() {
        auto l = std::make_shared<MobilePicLoader>();
        for (auto type :
             {MobilePicLoader::MOBILE_PIC_LOAD_COMPLETE, MobilePicLoader::MOBILE_PIC_LOAD_ERROR,
              MobilePicLoader::MOBILE_PIC_LOAD_TIMEOUT}) {
            // The listener captures the fixture, so two loaders made in one test report into the
            // same list.
            l->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
        }
        return l;
    }
    // Returns the last event, or an empty string if none came. Running on until idle lets a
    // second, unwanted event arrive too, so a check on the size of the list means something.
    std::string WaitEnd() {
        loop.pumpUntil([&] { return !events.empty(); });
        loop.runUntilIdle();
        return events.empty() ? "" : events.back();
    }
    // The assertion ends only this helper when it fails; the calling test goes on.
    void Store(const std::string& rel, const rt::Bytes& bytes) {
        fs::create_directories((base / rel).parent_path());
        ASSERT_TRUE(rt::Files::writeBytes(base / rel, bytes));
    }
};

TEST_F(MobilePicLoaderTest, ADownloadedModuleIsStoredAndTheNextLoadReadsTheFile) {
    web.on("/LobbySWF/GameListUI.pkg", modtest::Served(module));
    layer->addChild(loader);
    loader->Load("GameList", "LOBBY/LobbySWF/GameListUI.pkg", web.url("/LobbySWF/GameListUI.pkg"),
                 false, true, false, 0, 2, 120);
    EXPECT_EQ(WaitEnd(), "MobilePicLoadComplete");
    EXPECT_NE(std::dynamic_pointer_cast<modtest::TestModuleRoot>(loader->GetSwfControl()), nullptr);
    EXPECT_EQ(rt::Files::readBytes(base / "LOBBY/LobbySWF/GameListUI.pkg").value_or(rt::Bytes{}),
              module);
    // The load passed false as its sixth argument and nothing is cached under its label. The
    // picture test passes true there and finds its bytes.
    EXPECT_FALSE(loader->GetCacheBytesData("GameList"));
    loader->Unload();
    EXPECT_EQ(Calls(), (Lines{"ezDoInit", "DisposeUI( UI : MobilePicLoader)"}));

    // The stored file now serves, with the storage prefix or without.
    for (const char* name :
         {"LOBBY/LobbySWF/GameListUI.pkg", "app-storage:/LOBBY/LobbySWF/GameListUI.pkg"}) {
        // Without this WaitEnd would return the event of the previous load at once.
        events.clear();
        loader->Load("GameList", name, web.url("/LobbySWF/GameListUI.pkg"), false, true);
        EXPECT_EQ(WaitEnd(), "MobilePicLoadComplete") << name;
        EXPECT_NE(loader->GetSwfControl(), nullptr) << name;
    }
    // Still the one request of the first download, so both spellings of the name led to the stored
    // file.
    EXPECT_EQ(web.requestCount(), 1u);

    // Asked for the network, it downloads although the file is there.
    events.clear();
    // The fourth argument is the one that asks for the network.
    loader->Load("GameList", "LOBBY/LobbySWF/GameListUI.pkg", web.url("/LobbySWF/GameListUI.pkg"),
                 true, true);
    EXPECT_EQ(WaitEnd(), "MobilePicLoadComplete");
    EXPECT_EQ(web.requestCount(), 2u);

    loader->DeleteLocFile("LOBBY/LobbySWF/GameListUI.pkg");
    EXPECT_FALSE(fs::exists(base / "LOBBY/LobbySWF/GameListUI.pkg"));
}

TEST_F(MobilePicLoaderTest, AStoredFileThatDoesNotBuildFailsWithoutTheNetwork) {
    web.on("/ZoneUI.pkg", modtest::Served(module));
    // The file can be read and starts like a zip, but no module can be built from it.
    Store("DCE/ZoneUI.pkg", rt::Bytes{'P', 'K', 3, 4, 'b', 'a', 'd'});
    loader->Load("DCE_Zone", "DCE/ZoneUI.pkg", web.url("/ZoneUI.pkg"), false, true, false, 0, 2);
    EXPECT_EQ(WaitEnd(), "MobilePicLoadError");
    // The address would serve a good module and two retries are allowed, yet a file that was read
    // is not replaced from the network.
    EXPECT_EQ(web.requestCount(), 0u);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MobilePicLoaderTest, AnUnreadableFileFallsBackToTheNetworkWithoutSpendingARetry) {
    // A folder where the file should be: it exists, but cannot be read.
    fs::create_directories(base / "DCE/ZoneUI.pkg");
    web.on("/ok/ZoneUI.pkg", modtest::Served(module));
    web.on("/broken/ZoneUI.pkg", Reply::text("no", 500));
    loader->Load("DCE_Zone", "DCE/ZoneUI.pkg", web.url("/broken/ZoneUI.pkg"), false, true, false, 0,
                 0);
    EXPECT_EQ(WaitEnd(), "MobilePicLoadError");
    EXPECT_EQ(web.requestCount(), 1u) << "one network attempt with no retries allowed";

    events.clear();
    // The folder still stands in the file's place, so this module can only have come from the
    // network.
    loader->Load("DCE_Zone", "DCE/ZoneUI.pkg", web.url("/ok/ZoneUI.pkg"), false, true, false, 0, 0);
    EXPECT_EQ(WaitEnd(), "MobilePicLoadComplete");
    EXPECT_NE(loader->GetSwfControl(), nullptr);
}

// With a time-out of 2 seconds, the advances of 1500 and 1000 ms make 2500, more than one shared
// limit would allow. The second attempt has used only 1000 of its own by then, and the next 1000
// ends it.
TEST_F(MobilePicLoaderTest, EveryNetworkAttemptHasTheWholeTimeOut) {
    std::atomic<int> asked{0};
    web.on("/slow.pkg", [&](const testkit::LoggedRequest&) {
        if (++asked == 1) {
            Reply r = Reply::text("no", 500);
            r.delayMs = 300;
            return r;
        }
        // No answer comes, so only the time-out can end this attempt.
        return Reply::silence();
    });
    loader->Load("T", "none/slow.pkg", web.url("/slow.pkg"), false, true, false, 0, 2, 2);
    loop.advance(1500);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 2; }));
    loop.advance(1000);
    EXPECT_TRUE(events.empty()) << "the second attempt has a time-out of its own";
    loop.advance(1000);
    EXPECT_EQ(events, Lines{"MobilePicLoadTimeout"});
    // A long wait shows that the time-out is final: no further event follows it.
    loop.advance(30000);
    EXPECT_EQ(events, Lines{"MobilePicLoadTimeout"});
}

TEST_F(MobilePicLoaderTest, PicturesAreShownButNotHandedOutAndTheCacheIsItsOwn) {
    auto png = modtest::Picture();
    web.on("/avatar.png", modtest::Served(png));
    loader->Load("Pic_5", "Pic/5.png", web.url("/avatar.png"), false, false, true);
    EXPECT_EQ(WaitEnd(), "MobilePicLoadComplete");
    EXPECT_EQ(loader->GetSwfControl(), nullptr);
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_FALSE(loader->mouseEnabled());
    EXPECT_EQ(loader->GetCacheBytesData("Pic_5"), png);

    bc::PicLoader picLoader;
    EXPECT_FALSE(picLoader.GetCacheBytesData("Pic_5")) << "the twins keep separate caches";

    // A cached label builds from the cache without reading the file or the network.
    fs::remove(base / "Pic/5.png");
    events.clear();
    // A second loader finds the bytes, so the cache is shared between loaders, and disposing of
    // that loader removes the entry for the first one as well.
    auto other = Make();
    other->Load("Pic_5", "Pic/5.png", web.url("/avatar.png"));
    EXPECT_EQ(WaitEnd(), "MobilePicLoadComplete");
    EXPECT_EQ(web.requestCount(), 1u);
    other->Dispose();
    EXPECT_FALSE(loader->GetCacheBytesData("Pic_5"));
}

}  // namespace
