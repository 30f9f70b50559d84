/*
 * Drives a PicLoader against a local test server and checks what it reports, shows, caches and
 * disposes. Loaders made by the fixture write their events into one shared list, so a test starts
 * a load, pumps the event loop until a final event is last in that list, then looks at the
 * content, the cached bytes and the server's request log. The list and the module call log keep
 * growing until a test clears them, which has to happen before a further load is judged. Time-outs
 * run on the loop's clock and are reached by advancing it, not by waiting.
 */
#include "BasicClient/PicLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "runtime/io/Files.h"
#include "tests/BasicClient/ModuleFixture.h"

namespace {

using bc::PicLoader;
using modtest::Calls;
using testkit::Reply;
using Lines = std::vector<std::string>;

struct PicLoaderTest : modtest::ModuleStage {
    std::vector<std::string> events;  // final events, and "progress" once per run of them
    std::shared_ptr<PicLoader> loader;

    void SetUp() override {
        ModuleStage::SetUp();
        loader = Make();
    }

    // The listeners of every loader made here append to the same `events`, so with two loaders in
    // a test the list does not tell which of them sent an event.
    std::shared_ptr<PicLoader> Make() {
        auto l = std::make_shared<PicLoader>();
        for (auto type : {PicLoader::PIC_LOAD_COMPLETE, PicLoader::PIC_LOAD_ERROR,
                          PicLoader::PIC_LOAD_TIMEOUT}) {
            l->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
        }
        l->addEventListener(PicLoader::PIC_LOAD_PROGRESS, [this](rt::Event&) {
            // Progress is collapsed because the number of progress events is not fixed: progress,
            // progress, PicLoadComplete is stored as "progress", "PicLoadComplete".
            if (events.empty() || events.back() != "progress") events.push_back("progress");
        });
        return l;
    }
    // Looks at the last event only. A final event left from an earlier load makes this true at
    // once, hence the `events.clear()` before a second load.
    bool Ended() { return !events.empty() && events.back() != "progress"; }
    // Waits for the final event, then runs whatever is ready after it.
    std::string WaitEnd() {
        // The result of the wait is not checked here: without a final event the method returns ""
        // or "progress", which fails the caller's comparison.
        loop.pumpUntil([&] { return Ended(); });
        loop.runUntilIdle();
        return events.empty() ? "" : events.back();
    }
    // Each name is followed by a space, so one completion reads "PicLoadComplete " and the
    // expected texts need that trailing space.
    std::string FinalEvents() const {
        std::string s;
        for (const auto& e : events)
            if (e != "progress") s += e + " ";
        return s;
    }
};

TEST_F(PicLoaderTest, ModuleFromTheServerShowsItsRootAndUnloadReleasesIt) {
    // The table module's address as the shell builds it: the build's module extension, the
    // game's module folder and the table module's name from the path records.
    auto settings = rt::Json::parse(
        rt::Files::readText(CASINO_SOURCE_DIR "/assets/build_settings.json").value_or("{}"));
    // An unreadable settings file has become "{}" above, so the parse still gets valid text and
    // the lookups fall back to their defaults.
    const rt::Json paths = settings.value("paths", rt::Json::object());
    // The extension belongs to the class, not to one loader, and must be set before `IsModuleFile`
    // is asked about the name.
    PicLoader::SetModuleFileExt(paths.value("sModuleFileExt", ""));
    OrbParam orb;
    MobileLobby::LobbyData::LobbyPathList pathList("OL", "127.0.0.1", "127.0.0.1", "", paths);
    pathList.BuildGameModulePaths("/TXH/", orb.sGameSWFPath);
    const std::string module = pathList.sGameUIFileName;
    ASSERT_TRUE(PicLoader::IsModuleFile(module)) << module;

    web.on(module, modtest::Served(modtest::ModulePackage("TestModuleRoot")));
    // The loader goes on the display before the load, so the finished root has a stage at once and
    // its first `ezDoInit` comes with the load.
    layer->addChild(loader);
    // After the address come no-cache, mouse-disabled, a flag, bytes-only, the class domain mode,
    // the number of retries and the time-out in seconds.
    loader->Load("TXH_Game", web.url(module), true, false, true, false, orb.iLoadSWFUIMode, 2, 10);
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(events.front(), "progress");
    EXPECT_EQ(loader->g_iLoadedRate, 100);
    auto root = std::dynamic_pointer_cast<modtest::TestModuleRoot>(loader->GetSwfControl());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->stage(), stage.get());
    EXPECT_EQ(root->ezGetMainLoop(), shell);
    EXPECT_FALSE(loader->GetCacheBytesData("TXH_Game")) << "a no-cache load drops its bytes";
    // The two clone getters answer by kind of content: a module gives the first and null for the
    // bitmap, a picture the other way round.
    EXPECT_NE(loader->GetSwfCloneData(), nullptr);
    EXPECT_EQ(loader->GetBitMapCloneData(), nullptr);

    // The content leaves the display with the loader and comes back with it.
    layer->removeChild(loader.get());
    EXPECT_EQ(root->stage(), nullptr);
    layer->addChild(loader);
    EXPECT_EQ(root->stage(), stage.get());
    // One `ezDoInit` comes from the load and one from putting the loader back on the layer; being
    // taken off adds no call.
    EXPECT_EQ(Calls(), (Lines{"ezDoInit", "ezDoInit"}));

    loader->Unload();
    EXPECT_EQ(Calls(), (Lines{"ezDoInit", "ezDoInit", "DisposeUI( PicLoader)"}));
    EXPECT_EQ(loader->GetSwfControl(), nullptr);
    // The test's own pointer keeps the root alive after the unload, so its lost stage and main
    // loop can still be read.
    EXPECT_EQ(root->stage(), nullptr);
    EXPECT_EQ(root->ezGetMainLoop(), nullptr);
    EXPECT_EQ(FinalEvents(), "PicLoadComplete ");
}

TEST_F(PicLoaderTest, TheNextModuleCanBeLoadedFromTheCompletionListener) {
    // The lobby loads its modules one after the other, each from the end of the one before.
    web.on("/LobbyBG.pkg", modtest::Served(modtest::ModulePackage("TestModuleRoot")));
    web.on("/ZoneUI.pkg", modtest::Served(modtest::ModulePackage("DisposeOnlyRoot")));
    layer->addChild(loader);
    bool chained = false;
    // This listener also hears the second completion. Without `chained` it would start the zone
    // module again after each completion.
    loader->addEventListener(PicLoader::PIC_LOAD_COMPLETE, [&](rt::Event&) {
        if (chained) return;
        chained = true;
        loader->Load("TXH_Zone", web.url("/ZoneUI.pkg"), true, false, true, false, 0, 2, 120);
    });
    loader->Load("TXH_LobbyBG", web.url("/LobbyBG.pkg"), true, false, true, false, 1, 2, 30);
    // `Ended()` is already true after the first completion, so the wait is for both names instead.
    ASSERT_TRUE(loop.pumpUntil([&] { return FinalEvents() == "PicLoadComplete PicLoadComplete "; }))
        << FinalEvents();
    loop.runUntilIdle();
    EXPECT_NE(std::dynamic_pointer_cast<modtest::DisposeOnlyRoot>(loader->GetSwfControl()),
              nullptr);
    // Both calls come from the first root: it is initialised on arrival and disposed when the
    // second load replaces it. `DisposeOnlyRoot` logs no initialisation.
    EXPECT_EQ(Calls(), (Lines{"ezDoInit", "DisposeUI( PicLoader)"}));
    EXPECT_EQ(loader->numChildren(), 1);
}

TEST_F(PicLoaderTest, UnloadUsesTheFirstDisposeFormThatWorks) {
    struct Case {
        const char* root;
        Lines calls;
    };
    // `DisposeUI` is tried first. A root without it gets `Dispose` with the loader's name; one
    // whose `DisposeUI` fails gets the plain `Dispose()`; one with neither is just removed.
    const Case cases[] = {
        {"DisposeOnlyRoot", {"Dispose( PicLoader)"}},
        {"FailingDisposeRoot", {"DisposeUI failed", "Dispose()"}},
        {"BareRoot", {}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        events.clear();
        web.on(std::string("/") + c.root + ".pkg", modtest::Served(modtest::ModulePackage(c.root)));
        loader->Load(c.root, web.url(std::string("/") + c.root + ".pkg"), true);
        ASSERT_EQ(WaitEnd(), "PicLoadComplete") << c.root;
        // Held here because the loader gives up its pointer on unload, and the parent is checked
        // after that.
        auto content = loader->GetSwfControl();
        ASSERT_NE(content, nullptr);
        loader->Unload();
        EXPECT_EQ(Calls(), c.calls) << c.root;
        EXPECT_EQ(loader->GetSwfControl(), nullptr) << c.root;
        EXPECT_EQ(content->parent(), nullptr) << c.root;
    }
    // A picture gets no dispose call.
    Calls().clear();
    events.clear();
    web.on("/pic.png", modtest::Served(modtest::Picture()));
    loader->Load("pic", web.url("/pic.png"));
    ASSERT_EQ(WaitEnd(), "PicLoadComplete");
    loader->Unload();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PicLoaderTest, FailedDownloadsAreRetriedAtOnceUpToTheMaximum) {
    // Each try is one request at a server that keeps no connection (on a kept one, a reset GET
    // is sent once more by the HTTP layer, within the same try).
    web.keepConnections(false);
    web.on("/broken.png", Reply::text("no", 500));
    web.on("/reset.png", Reply::resetConnection());
    struct Case {
        const char* path;
        int32_t retries;
        size_t attempts;
    };
    // The retries come on top of the first try: 0 gives 1 request, 2 gives 3, and -1 counts like
    // 0.
    for (Case c : {Case{"/broken.png", 0, 1}, Case{"/broken.png", 2, 3}, Case{"/broken.png", -1, 1},
                   Case{"/reset.png", 2, 3}}) {
        events.clear();
        // The server's count runs on over all cases, so each case compares the difference.
        const size_t before = web.requestCount();
        // The time-out is far off: the retries do not wait for the clock.
        loader->Load("retry", web.url(c.path), false, false, true, false, 0, c.retries, 10);
        EXPECT_EQ(WaitEnd(), "PicLoadError") << c.path << " " << c.retries;
        EXPECT_EQ(web.requestCount() - before, c.attempts) << c.path << " " << c.retries;
        // 20 seconds is past the 10 second time-out, so a timer still running after the error
        // would add a second final event.
        loop.advance(20000);
        EXPECT_EQ(FinalEvents(), "PicLoadError ") << "exactly one final event";
    }
}

TEST_F(PicLoaderTest, TimeOutBoundsTheWholeLoadWhateverTheRetries) {
    web.on("/silent.pkg", Reply::silence());
    loader->Load("TXH_Game", web.url("/silent.pkg"), true, false, true, false, 0, 2, 10);
    // Lets the request reach the server first, so that the time-out cuts a download under way.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    // The time-out of 10 is in seconds: nothing happens at 9999 ms, and the next millisecond ends
    // the load.
    loop.advance(9999);
    EXPECT_TRUE(events.empty());
    loop.advance(1);
    EXPECT_EQ(FinalEvents(), "PicLoadTimeout ");
    loop.advance(60000);
    EXPECT_EQ(FinalEvents(), "PicLoadTimeout ");
    // Two retries were allowed, yet there is one request: a time-out ends the load instead of
    // using up a try.
    EXPECT_EQ(web.requestCount(), 1u);

    // 0 and other negative values than -1 end the load as soon as the timer runs.
    for (int32_t timeout : {0, -5}) {
        events.clear();
        loader->Load("T", web.url("/silent.pkg"), false, false, false, false, 0, 5, timeout);
        // Moves the clock by nothing but still runs timers that are already due.
        loop.advance(0);
        EXPECT_EQ(FinalEvents(), "PicLoadTimeout ") << timeout;
    }
}

TEST_F(PicLoaderTest, ALabelInTheCacheBuildsWithoutFetching) {
    auto png = modtest::Picture(6, 5);
    web.on("/a.png", modtest::Served(png));
    loader->Load("Pic_7", web.url("/a.png"), false, true, true, false, 0, 2, 20);
    ASSERT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(loader->GetCacheBytesData("Pic_7"), png);
    EXPECT_FALSE(loader->mouseEnabled()) << "a mouse-disabled load stops taking touches";
    auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(loader->GetSwfControl());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->smoothing());
    auto copy = loader->GetBitMapCloneData();
    ASSERT_NE(copy, nullptr);
    // The copy has pixel data of its own, with the same size as the original.
    EXPECT_NE(copy->bitmapData(), bitmap->bitmapData());
    EXPECT_EQ(copy->bitmapData()->width(), 6);
    EXPECT_EQ(loader->GetSwfCloneData(), nullptr);

    // Another loader, another file name: the label stands for the file, nothing is fetched and
    // no progress is sent; the progress fields stay as the new loader had them.
    events.clear();
    auto other = Make();
    other->Load("Pic_7", web.url("/not-served.png"));
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(events, Lines{"PicLoadComplete"});
    EXPECT_EQ(web.requestCount(), 1u);
    EXPECT_EQ(other->g_iBytesLoaded, 0);
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(other->GetSwfControl()), nullptr);

    // A no-cache load served from the cache removes the entry that a caching load stored.
    events.clear();
    // No-cache governs what is kept, not what is read: the stored bytes still build the picture,
    // so the request count stays at 1.
    other->Load("Pic_7", web.url("/a.png"), true);
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_FALSE(other->GetCacheBytesData("Pic_7"));
    EXPECT_EQ(web.requestCount(), 1u);
}

TEST_F(PicLoaderTest, OnlyBytesLoadsKeepOrDropTheirBytes) {
    const std::string body = "patch file body";
    web.on("/patch/1.zip", Reply::text(body));
    struct Case {
        bool noCache;
        bool kept;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        events.clear();
        std::optional<rt::Bytes> seen;
        auto l = Make();
        // The bytes are read inside the completion listener, and a no-cache load has dropped them
        // by then. `l` is captured by reference, since a copy of the pointer in its own listener
        // would keep the loader alive.
        l->addEventListener(PicLoader::PIC_LOAD_COMPLETE,
                            [&](rt::Event&) { seen = l->GetCacheBytesData("patch_1"); });
        l->Load("patch_1", web.url("/patch/1.zip"), c.noCache, false, true, true, 1, 5, -1);
        EXPECT_EQ(WaitEnd(), "PicLoadComplete");
        EXPECT_EQ(seen.has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(std::string(seen->begin(), seen->end()), body);
        }
        EXPECT_EQ(l->GetSwfControl(), nullptr) << "no content is built";
        // The first pass stores "patch_1"; left there, it would serve the second pass without a
        // download.
        l->ClearCache();
    }
}

TEST_F(PicLoaderTest, BytesThatDoNotBuildFailUntilTheLabelIsCleared) {
    web.on("/page.png", Reply::html("<html>not a picture</html>"));
    web.on("/pic.png", modtest::Served(modtest::Picture()));
    loader->Load("Pic_9", web.url("/page.png"));
    EXPECT_EQ(WaitEnd(), "PicLoadError");
    EXPECT_TRUE(loader->GetCacheBytesData("Pic_9")) << "a caching load keeps the bad bytes";
    events.clear();
    // The address is new but the label is not, so the bad bytes are built again and the server
    // sees no second request.
    loader->Load("Pic_9", web.url("/pic.png"));
    EXPECT_EQ(WaitEnd(), "PicLoadError");
    EXPECT_EQ(web.requestCount(), 1u);
    loader->ClearCacheLabel("Pic_9");
    // Clearing a label that was never stored is allowed and leaves the rest alone.
    loader->ClearCacheLabel("absent");
    events.clear();
    loader->Load("Pic_9", web.url("/pic.png"));
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(web.requestCount(), 2u);

    // Empty bytes fail and, cached, stay so.
    web.on("/empty.png", Reply::text(""));
    events.clear();
    loader->Load("Empty", web.url("/empty.png"));
    EXPECT_EQ(WaitEnd(), "PicLoadError");
    // The entry exists and is empty: the optional holds a value of zero bytes, which differs from
    // a label that is not cached.
    EXPECT_TRUE(loader->GetCacheBytesData("Empty"));
}

TEST_F(PicLoaderTest, OnlyRegisteredModuleRootsAndModuleFilesBringCode) {
    struct Case {
        const char* path;
        rt::Bytes bytes;
        const char* why;
    };
    // The last case holds a valid package with a registered root; only its picture name keeps it
    // from being loaded as a module.
    const Case cases[] = {
        {"/Unknown.pkg", modtest::ModulePackage("NotCompiledIn"), "root class not registered"},
        {"/Broken.pkg", rt::Bytes{'P', 'K', 3, 4, 'x'}, "bytes that do not parse"},
        {"/Disguised.png", modtest::ModulePackage("TestModuleRoot"), "a package as a picture"},
    };
    layer->addChild(loader);
    for (const Case& c : cases) {
        events.clear();
        web.on(c.path, modtest::Served(c.bytes));
        loader->Load(c.path, web.url(c.path), true, false, true);
        EXPECT_EQ(WaitEnd(), "PicLoadError") << c.why;
        EXPECT_EQ(loader->GetSwfControl(), nullptr) << c.why;
        EXPECT_FALSE(loader->GetCacheBytesData(c.path)) << c.why;
    }
    // `TestModuleRoot` logs `ezDoInit` when it is shown, so an empty log proves that the disguised
    // package never got that far.
    EXPECT_TRUE(Calls().empty()) << "no module root was built or initialised";
}

TEST_F(PicLoaderTest, UnloadDuringADownloadOrABuildSendsNoEvent) {
    web.on("/silent.png", Reply::silence());
    loader->Load("slow", web.url("/silent.png"), false, false, false, false, 0, 2, 5);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    loader->Unload();
    // Far past the 5 second time-out, which would report here if the unload had left its timer
    // running.
    loop.advance(60000);
    EXPECT_TRUE(events.empty());

    // Building from the cache runs in a later handler; unloading before it runs ends it too.
    web.on("/pic.png", modtest::Served(modtest::Picture()));
    loader->Load("pic", web.url("/pic.png"));
    ASSERT_EQ(WaitEnd(), "PicLoadComplete");
    events.clear();
    // The label is cached by the load before, so there is no download to stop, only a build that
    // is waiting in the loop.
    loader->Load("pic", web.url("/pic.png"), false, false, false, false, 0, 5, 3);
    loader->Unload();
    loop.runUntilIdle();
    loop.advance(5000);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loader->GetSwfControl(), nullptr);
}

TEST_F(PicLoaderTest, DisposeEmptiesTheCacheOfItsClassDomainOnly) {
    web.on("/pic.png", modtest::Served(modtest::Picture()));
    web.on("/Zone.pkg", modtest::Served(modtest::ModulePackage("TestModuleRoot")));
    loader->Load("Pic_1", web.url("/pic.png"));
    ASSERT_EQ(WaitEnd(), "PicLoadComplete");

    // Mode 0 shares the application's class domain, and so its cache; mode 1 has its own.
    std::shared_ptr<PicLoader> inner[2];
    for (int32_t mode : {0, 1}) {
        events.clear();
        auto holder = Make();
        holder->Load("DCE_Zone" + std::to_string(mode), web.url("/Zone.pkg"), true, false, true,
                     false, mode, 2, 120);
        ASSERT_EQ(WaitEnd(), "PicLoadComplete") << mode;
        auto root = std::dynamic_pointer_cast<modtest::TestModuleRoot>(holder->GetSwfControl());
        ASSERT_NE(root, nullptr);
        inner[mode] = root->inner;
    }
    // "Pic_1" was stored by the fixture's loader; the mode 0 root finds it and the mode 1 root
    // does not.
    EXPECT_TRUE(inner[0]->GetCacheBytesData("Pic_1"));
    EXPECT_FALSE(inner[1]->GetCacheBytesData("Pic_1"));

    auto other = Make();
    // This loader has loaded nothing itself, yet its `Dispose` empties the cache it shares with
    // the fixture's loader.
    other->Dispose();
    EXPECT_FALSE(loader->GetCacheBytesData("Pic_1"));
    EXPECT_NE(loader->GetSwfControl(), nullptr) << "the content of other loaders stays";
}

TEST_F(PicLoaderTest, OnThePhoneAModuleQueryIsCutAndTheHttpCacheLeftOff) {
    web.on("/LobbySWF/GameListUI.pkg", modtest::Served(modtest::ModulePackage("TestModuleRoot")));
    web.on("/pic.png", modtest::Served(modtest::Picture()));
    loader->Load("GameList", web.url("/LobbySWF/GameListUI.pkg?v=12"), true, false, true, false, 0,
                 2, 120);
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(loader->sFileName, web.url("/LobbySWF/GameListUI.pkg"));
    auto first = web.requests().back();
    EXPECT_EQ(first.target, "/LobbySWF/GameListUI.pkg");
    EXPECT_EQ(first.header("Cache-Control").value_or(""), "no-cache");
    // The switch stays off for every later download of this loader.
    events.clear();
    loader->Load("pic", web.url("/pic.png"), true, false, true);
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(web.requests().back().header("Cache-Control").value_or(""), "no-cache");

    // In the web context the query stays: the name then ends in no module extension, and the
    // package may not bring code.
    auto webLoader = Make();
    events.clear();
    // The same address as in the first load, but the arguments after no-cache are left at their
    // defaults.
    webLoader->Load("GameList", web.url("/LobbySWF/GameListUI.pkg?v=12"), true);
    EXPECT_EQ(WaitEnd(), "PicLoadError");
    EXPECT_EQ(web.requests().back().target, "/LobbySWF/GameListUI.pkg?v=12");
    EXPECT_FALSE(web.requests().back().header("Cache-Control"));
}

TEST_F(PicLoaderTest, ASecurityErrorOnTheSocialNetworkLoadsDirectlyWithoutTimeOut) {
    auto png = modtest::Picture();
    std::atomic<int> asked{0};
    // The byte download is turned away to a scheme no download may follow; the direct load that
    // follows gets the picture, late.
    web.on("/facebook/123/picture", [&](const testkit::LoggedRequest&) {
        // Only the first request is turned away; later ones get the picture after 200 ms.
        if (++asked == 1) return Reply::redirect("ftp://cdn.example/p.png");
        Reply r = modtest::Served(png);
        r.delayMs = 200;
        return r;
    });
    loader->Load("FB_123", web.url("/facebook/123/picture"), true, true, true, false, 0, 2, 1);
    // The clock must not move before the second request is in, or the 1 second time-out would end
    // the byte download. After that, 5 seconds pass without a time-out event.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 2; }));
    loop.advance(5000);
    EXPECT_EQ(WaitEnd(), "PicLoadComplete");
    EXPECT_EQ(FinalEvents(), "PicLoadComplete ");
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(loader->GetSwfControl()), nullptr);
    EXPECT_FALSE(loader->GetCacheBytesData("FB_123"));
    EXPECT_EQ(web.requestCount(), 2u) << "no retries";

    // Elsewhere a security error counts as a failed attempt.
    web.on("/other/picture", Reply::redirect("ftp://cdn.example/p.png"));
    events.clear();
    loader->Load("X", web.url("/other/picture"), false, false, true, false, 0, 1);
    EXPECT_EQ(WaitEnd(), "PicLoadError");
    // Two requests from the first part, plus one try and one retry here, make 4.
    EXPECT_EQ(web.requestCount(), 4u);
}

}  // namespace
