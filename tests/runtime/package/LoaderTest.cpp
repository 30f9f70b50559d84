/*
 * Runs rt::Loader through whole loads of pictures and packages, from bytes in memory, a local web
 * server and files on disk. The fixture's watch() appends the name of each event it sees to the
 * shared string events, so a test compares one string to check both which events came and in what
 * order. Loading is asynchronous: a call only starts the work, and the event loop has to run
 * before any outcome can be read. Tests that load more than once clear events in between, or they
 * would read the earlier load's names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/io/Paths.h"
#include "runtime/media/Sound.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

using rt::Loader;

// Left four columns opaque red, the rest opaque blue, as ARGB. Two halves show that columns are
// decoded in the right order, which a single colour could not.
uint32_t split(int x, int) {
    return x < 4 ? 0xffff0000 : 0xff0000ff;
}

class LoaderTest : public testpkg::PackageTest {};

TEST_F(LoaderTest, PicturesBecomeBitmapsFromALaterHandler) {
    struct Case {
        const char* type;
        rt::Bytes bytes;
    };
    const Case cases[] = {{"image/png", testpics::makePng(8, 6, split)},
                          {"image/jpeg", testpics::makeJpeg(8, 6, split)}};
    for (const Case& c : cases) {
        events.clear();
        auto loader = std::make_shared<Loader>();
        watch(*loader);
        // watch() has to come before the loop runs, or the first events would be missed. The check
        // after this call holds the loader to its promise that a handler added right after
        // loadBytes() still sees everything.
        loader->loadBytes(c.bytes);
        EXPECT_EQ(events, "") << "nothing happens inside the call";
        loop.runUntilIdle();
        EXPECT_EQ(events, "open progress init complete ");
        auto bmp = std::dynamic_pointer_cast<rt::Bitmap>(loader->content());
        ASSERT_NE(bmp, nullptr) << c.type;
        EXPECT_EQ(loader->getChildAt(0), bmp);
        EXPECT_EQ(loader->contentLoaderInfo().contentType(), c.type);
        EXPECT_EQ(loader->contentLoaderInfo().bytesTotal(), c.bytes.size());
        ASSERT_EQ(bmp->bitmapData()->width(), 8);
        // Pixel (1, 1) lies in the red half and (6, 1) in the blue one. The bounds are loose
        // because JPEG is lossy, so its channels may come back a little below 255.
        EXPECT_GT((bmp->bitmapData()->getPixel32(1, 1) >> 16) & 0xff, 200u);
        EXPECT_GT(bmp->bitmapData()->getPixel32(6, 1) & 0xff, 200u);
    }
}

TEST_F(LoaderTest, BadBytesAndOversizedPicturesAreIoErrors) {
    auto png = testpics::makePng(30, 30, split);
    rt::LoaderContext small;
    // The picture is 30 x 30 = 900 pixels, so this limit is exceeded by exactly one.
    small.maxPixels = 899;
    struct Case {
        rt::Bytes bytes;
        rt::LoaderContext context;
        const char* says;
    };
    // The cut PNG still starts with its signature, so it counts as a damaged picture and not as an
    // unknown type. The deeply nested brackets must end in an ordinary error rather than exhaust
    // the stack. The last row shows that maxPixels also applies to pictures inside a package.
    const Case cases[] = {
        {rt::Bytes{'<', 'h', 't', 'm', 'l', '>'}, {}, "unknown type"},
        {rt::Bytes(png.begin(), png.begin() + 50), {}, "damaged PNG"},
        {png, small, "too large"},
        {testpkg::pack("{not json"), {}, "not JSON"},
        {testpkg::pack(std::string(100000, '[') + std::string(100000, ']')), {}, "not JSON"},
        {testpkg::pack(testpkg::nestedManifest(5, 40)), {}, "more than 100000 objects"},
        {testpics::makeRawZip({{"manifest.json", "{}"}, {"../../x", "y"}}), {}, "unsafe entry"},
        {testpkg::pack(R"({"symbols": {"P": {"kind": "picture", "file": "p.png"}}})",
                       {{"media/p.png", png}}),
         small, "too large"},
    };
    for (const Case& c : cases) {
        events.clear();
        auto loader = loadBytes(c.bytes, c.context);
        // The failure is found only once the bytes are looked at, so open and progress still come
        // first. Exactly one ioError follows, with no init or complete, and the loader is left
        // without content or children.
        EXPECT_EQ(events, "open progress ioError ") << c.says;
        EXPECT_NE(errorText.find(c.says), std::string::npos) << errorText;
        EXPECT_EQ(loader->content(), nullptr);
        EXPECT_EQ(loader->numChildren(), 0);
    }
}

TEST_F(LoaderTest, PackageWithoutCodeImportIsASecurityError) {
    rt::LoaderContext noCode;
    // Code import is on by default, as the other tests load packages without setting it. Refusing
    // a package for this reason is a securityError, which keeps it apart from the ioError of
    // damaged bytes.
    noCode.allowCodeImport = false;
    auto loader = loadBytes(testpkg::pack(R"({"symbols": {}})"), noCode);
    EXPECT_EQ(events, "open progress securityError ");
    EXPECT_EQ(loader->content(), nullptr);
    // a picture is still fine without it
    events.clear();
    loadBytes(testpics::makePng(2, 2, split), noCode);
    EXPECT_EQ(events, "open progress init complete ");
}

TEST_F(LoaderTest, ANewLoadReplacesTheOldAndCloseSilencesIt) {
    auto loader = loadBytes(testpics::makePng(2, 2, split));
    // Makes sure there was content to begin with; otherwise the null check after the second load
    // would prove nothing.
    auto first = loader->content();
    ASSERT_NE(first, nullptr);
    events.clear();
    loader->loadBytes(testpics::makePng(3, 3, split));
    EXPECT_EQ(loader->content(), nullptr) << "the old content goes at once";
    EXPECT_EQ(events, "unload ");
    // The second load is still waiting for the loop at this point. close() has to cancel it, so
    // running the loop afterwards adds no open or complete to the lone unload.
    loader->close();
    loop.runUntilIdle();
    EXPECT_EQ(events, "unload ");
    EXPECT_EQ(loader->numChildren(), 0);
}

TEST_F(LoaderTest, UnloadAndStopStopsTimelinesListenersTimersAndSounds) {
    std::ifstream mp3(CASINO_SOURCE_DIR "/assets/packages/testkit_demo/ding.mp3", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them C++ reads this line
    // as the declaration of a function.
    rt::Bytes ding((std::istreambuf_iterator<char>(mp3)), std::istreambuf_iterator<char>());
    rt::SoundMixer mixer(loop);
    rt::LoaderContext own;
    // A domain of its own, under a fresh parent, keeps the package's symbols out of the
    // application's domain. Ding is looked up through the same domain further down.
    own.applicationDomain =
        rt::ApplicationDomain::createChild(std::make_shared<rt::ApplicationDomain>(nullptr));
    auto loader = loadBytes(testpkg::pack(R"({"root": "Spin", "symbols": {
        "Spin": {"frames": 10, "children": [{"name": "Inner", "symbol": "Wheel"}]},
        "Wheel": {"frames": 4},
        "Ding": {"kind": "sound", "file": "ding.mp3"}}})",
                                          {{"media/ding.mp3", ding}}),
                            own);
    auto root = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
    ASSERT_NE(root, nullptr) << events << errorText;
    stage->addChild(loader);
    auto inner = root->childAs<rt::MovieClip>("Inner");
    ASSERT_NE(inner, nullptr);
    int heard = 0, fired = 0;
    // Listener and timer hang on the nested clip and not on the root, so unloading has to reach
    // down the tree to stop them.
    inner->addEventListener("enterFrame", rt::Listener([&](rt::Event&) { ++heard; }));
    loop.setTimeout([&] { ++fired; }, 500, inner.get());
    auto sound = loader->contentLoaderInfo().applicationDomain()->newSound("Ding");
    ASSERT_NE(sound, nullptr);
    auto channel = sound->play(0, 100);
    ASSERT_NE(channel, nullptr);
    // At 100 ms the 500 ms timer is still pending, while enterFrame has already been heard. The
    // two asserts prove that there is something running for unloadAndStop() to stop.
    loop.advance(100);
    ASSERT_TRUE(root->isPlaying());
    ASSERT_GT(heard, 0);

    loader->unloadAndStop();
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(loader->numChildren(), 0);
    EXPECT_EQ(root->stage(), nullptr);
    int heardBefore = heard;
    // Dispatching straight to the clip shows that the listener itself is gone, not merely that
    // frames no longer reach it. The clock then moves to 1,100 ms, well past the timer's 500. root
    // and inner are still held here, so they can be examined after the loader has let go.
    inner->dispatchEvent("enterFrame");
    loop.advance(1000);
    EXPECT_EQ(heard, heardBefore);
    EXPECT_EQ(fired, 0);
}

TEST_F(LoaderTest, LoadsFromAddressesAndReportsMissingOnes) {
    auto png = testpics::makePng(4, 4, split);
    testkit::TestWebServer web;
    // The reply's body is a std::string built from a pair of iterators, so zero bytes in the PNG
    // survive. The type set by text() is then replaced.
    testkit::Reply picture = testkit::Reply::text(std::string(png.begin(), png.end()));
    picture.contentType = "image/png";
    web.on("/pic.png", picture);
    web.on("/page", testkit::Reply::html("<html>not a picture</html>"));

    auto fetch = [&](const std::string& url) {
        events.clear();
        auto loader = std::make_shared<Loader>();
        watch(*loader);
        loader->load(rt::URLRequest(url));
        // A real server answers in its own time, so this waits for an outcome instead of advancing
        // the clock. "Error" matches both ioError and securityError; without it a failed load
        // would never satisfy the condition.
        loop.pumpUntil([&] {
            return events.find("complete") != std::string::npos ||
                   events.find("Error") != std::string::npos;
        });
        return loader;
    };
    auto ok = fetch(web.url("/pic.png"));
    EXPECT_NE(events.find("complete"), std::string::npos) << events << errorText;
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(ok->content()), nullptr);
    EXPECT_EQ(ok->contentLoaderInfo().url(), web.url("/pic.png"));

    {
        events.clear();
        auto loader = std::make_shared<Loader>();
        watch(*loader);
        rt::LoaderContext onlyElsewhere;
        // The policy lists one host, which is not the test server's. The same address loaded a
        // moment ago, so only the policy can be the cause of the refusal.
        onlyElsewhere.policy = rt::LoadPolicy::remote({"cdn.example"});
        loader->load(rt::URLRequest(web.url("/pic.png")), onlyElsewhere);
        loop.pumpUntil([&] { return events.find("Error") != std::string::npos; });
        EXPECT_NE(events.find("securityError"), std::string::npos) << events;
    }
    // The packed demo as the patch server serves it.
    web.serveFolder("/patch/", CASINO_BINARY_DIR "/assets/packages");
    {
        events.clear();
        auto loader = std::make_shared<Loader>();
        watch(*loader);
        rt::LoaderContext own;
        // With this mode the package gets a domain other than the application's, which the last
        // check of this block confirms.
        own.domainMode = 1;
        loader->load(rt::URLRequest(web.url("/patch/testkit_demo.pkg")), own);
        loop.pumpUntil([&] {
            return events.find("complete") != std::string::npos ||
                   events.find("Error") != std::string::npos;
        });
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
        ASSERT_NE(clip, nullptr) << events << errorText;
        EXPECT_EQ(clip->totalFrames(), 4);
        EXPECT_EQ(loader->contentLoaderInfo().contentType(), rt::LoaderInfo::kPackageType);
        EXPECT_NE(loader->contentLoaderInfo().applicationDomain(),
                  rt::ApplicationDomain::application());
    }
    // The server does answer this one, but its HTML is neither a picture nor a package, so it ends
    // as the same ioError as a missing address.
    fetch(web.url("/page"));
    EXPECT_NE(events.find("ioError"), std::string::npos) << events;
    fetch(web.url("/missing.png"));
    EXPECT_NE(events.find("ioError"), std::string::npos) << events;

    // A file in the storage folder, by its app-storage address.
    auto dir =
        std::filesystem::temp_directory_path() / ("loader-test-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test processes running at the same time apart.
    std::filesystem::create_directories(dir);
    rt::Paths::setStorageRoot(dir);
    {
        // The braces matter: the stream's destructor flushes and closes the file before the loader
        // opens it.
        std::ofstream f(dir / "p.png", std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
    }
    auto local = fetch("app-storage:/p.png");
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(local->content()), nullptr)
        << events << errorText;
    fetch("app-storage:/none.png");
    EXPECT_NE(events.find("ioError"), std::string::npos) << events;
    // A bare name is resolved against the install root, an app-storage address against the storage
    // root. Both now point at the same folder, so one p.png serves both cases.
    rt::Paths::setInstallRoot(dir);
    auto bare = fetch("p.png");
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(bare->content()), nullptr)
        << events << errorText;
    fetch("../p.png");
    EXPECT_EQ(events.find("complete"), std::string::npos) << "a path may not climb out";
    std::filesystem::remove_all(dir);
}

}  // namespace
