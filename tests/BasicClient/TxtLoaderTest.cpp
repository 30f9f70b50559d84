/*
 * Runs the text loader against a local web server and a temporary storage folder, and checks that
 * each load ends in the right event with the right text. The fixture's listeners turn each event
 * into a "type:text" string, and the tests compare that list with the requests the server counted.
 * Two clocks are in play: time-outs follow the manual clock and move only with loop.advance, while
 * replies arrive in real time as the loop is pumped. Tests therefore wait for a request to reach
 * the server before they move the clock.
 */
#include "BasicClient/TxtLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "testkit/TestWebServer.h"

namespace {

namespace fs = std::filesystem;
using testkit::Reply;

// Members are built in the order declared: the loop needs the clock, and the loader needs the
// loop's address.
struct TxtLoaderTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    testkit::TestWebServer web;
    fs::path base;
    bc::TxtLoader loader{&loop};
    std::vector<std::string> events;

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string. Each test
        // gets a folder of its own.
        std::string tmpl = (fs::temp_directory_path() / "txtloader-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        fs::create_directories(base / "storage");
        fs::create_directories(base / "install");
        // Points the runtime's storage and install roots into the temporary folder, so
        // app-storage:/ paths resolve below base/storage.
        rt::Paths::setStorageRoot(base / "storage");
        rt::Paths::setInstallRoot(base / "install");
        for (auto type : {bc::TxtLoader::TXT_LOAD_COMPLETE, bc::TxtLoader::TXT_LOAD_ERROR,
                          bc::TxtLoader::TXT_LOAD_TIMEOUT}) {
            // The text is read while the event is being delivered, so each entry shows what a
            // listener would find at that moment.
            loader.addEventListener(type, [this](rt::Event& e) {
                events.push_back(e.type() + ":" + loader.GetTxtData());
            });
        }
    }
    void TearDown() override { fs::remove_all(base); }

    // Returns at once if an event is already recorded, so a test clears events before waiting on
    // another load. False means that nothing came within the limit.
    bool waitForEvent() {
        return loop.pumpUntil([&] { return !events.empty(); }, 5000);
    }
    // A zip made by the zip tool holding "first.xml" then "second.txt", in that order.
    std::string makeZip() {
        fs::path dir = base / "zipsrc";
        fs::create_directories(dir);
        // The text begins with a UTF-8 byte order mark, which the zip test expects to find
        // unchanged in the loaded text.
        rt::Files::writeText(dir / "first.xml", "\xEF\xBB\xBF<lang><a>1</a></lang>");
        rt::Files::writeText(dir / "second.txt", "not this one");
        // The argument order sets the entry order in the archive, and the loader is expected to
        // take the first entry.
        std::string cmd =
            "cd '" + dir.string() + "' && zip -q lang.zip first.xml second.txt >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        auto bytes = rt::Files::readBytes(dir / "lang.zip");
        return std::string(bytes->begin(), bytes->end());
    }
};

TEST_F(TxtLoaderTest, PlainLoadCompletesWithTheBodyAndAnEmptyFileWithEmptyText) {
    web.on("/Config.txt", Reply::text("{\"Con9\":40}"));
    web.on("/empty.txt", Reply::text(""));
    loader.Load(web.url("/Config.txt"), false);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadComplete:{\"Con9\":40}"});

    events.clear();
    loader.Load(web.url("/empty.txt"), false, 0);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadComplete:"});
    // Lets any remaining work finish, to show that the load raises one event and not a second.
    loop.runUntilIdle();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TxtLoaderTest, FailedAttemptsAreRetriedThenOneErrorIsRaised) {
    web.on("/broken.txt", Reply::text("oops", 500));
    struct Case {
        int retry;
        size_t requests;
    };
    // The retry count excludes the first attempt: 0 gives one request, 2 gives three and 5 gives
    // six. The server's count keeps growing across cases, so each case compares against its own
    // starting value.
    for (Case c : {Case{0, 1}, Case{2, 3}, Case{5, 6}}) {
        size_t before = web.requestCount();
        events.clear();
        loader.Load(web.url("/broken.txt"), false, c.retry);
        ASSERT_TRUE(waitForEvent()) << c.retry;
        loop.runUntilIdle();
        EXPECT_EQ(events, std::vector<std::string>{"TxtLoadError:"}) << c.retry;
        EXPECT_EQ(web.requestCount() - before, c.requests) << c.retry;
    }
}

TEST_F(TxtLoaderTest, ResetConnectionAndPostWithoutBodyAreHandled) {
    web.on("/reset.txt", Reply::resetConnection());
    loader.Load(web.url("/reset.txt"), false, 1);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadError:"});
    EXPECT_EQ(loader.attempts(), 2);

    events.clear();
    web.on("/post.txt", Reply::text("posted"));
    // False as the fourth argument sends the request as a POST.
    loader.Load(web.url("/post.txt"), false, 0, false);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadComplete:posted"});
    EXPECT_EQ(web.requests().back().method, "POST");
    EXPECT_EQ(web.requests().back().body, "");
}

TEST_F(TxtLoaderTest, ZipModeReadsTheFirstEntryOverHttpAndFromStorage) {
    std::string archive = makeZip();
    Reply zip = Reply::text(archive);
    zip.contentType = "application/zip";
    web.on("/lang.zip", zip);
    loader.Load(web.url("/lang.zip"), true, 5, true, true);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events,
              std::vector<std::string>{"TxtLoadComplete:\xEF\xBB\xBF<lang><a>1</a></lang>"});

    events.clear();
    // Stores the same archive under the storage root, where the app-storage:/TH/lang.zip path
    // below finds it without the web server.
    rt::Files::writeBytes(base / "storage" / "TH" / "lang.zip",
                          std::vector<uint8_t>(archive.begin(), archive.end()));
    loader.Load("app-storage:/TH/lang.zip", true, 0);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].starts_with("TxtLoadComplete:")) << events[0];
}

TEST_F(TxtLoaderTest, ZipThatIsNotAnArchiveOrHasNoEntryEndsInOneError) {
    web.on("/bad.zip", Reply::text("this is not a zip"));
    // An empty archive: the end-of-central-directory record alone.
    web.on("/empty.zip", Reply::text(std::string("PK\x05\x06", 4) + std::string(18, '\0')));
    for (const char* path : {"/bad.zip", "/empty.zip"}) {
        events.clear();
        size_t before = web.requestCount();
        loader.Load(web.url(path), true, 1);
        ASSERT_TRUE(waitForEvent()) << path;
        loop.runUntilIdle();
        EXPECT_EQ(events, std::vector<std::string>{"TxtLoadError:"}) << path;
        // A reply that arrives but can't be unpacked counts as a failed attempt, so one retry
        // makes two requests before the single error.
        EXPECT_EQ(web.requestCount() - before, 2u) << path;
    }
}

TEST_F(TxtLoaderTest, TimeOutStopsTheLoadAndALateReplyRaisesNothing) {
    Reply slow = Reply::text("late");
    slow.delayMs = 300;
    web.on("/slow.txt", slow);
    loader.Load(web.url("/slow.txt"), false, 5, true, false, 2);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    // The time-out is given in seconds: 2 means 2000 ms of manual time. Nothing happens at 1999,
    // and the next millisecond raises the event.
    loop.advance(1999);
    EXPECT_TRUE(events.empty());
    loop.advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadTimeout:"});
    // Give the held reply time to arrive: nothing more is raised.
    loop.pumpUntil([] { return false; }, 600);
    EXPECT_EQ(events.size(), 1u);
    // Five retries were allowed, yet the time-out ends the whole load and no further request is
    // sent.
    EXPECT_EQ(web.requestCount(), 1u);
}

TEST_F(TxtLoaderTest, WithoutATimeOutASlowReplyIsWaitedFor) {
    // Held (boundedly) until the test lets it go.
    std::promise<void> answer;
    // share() makes the captured gate copyable, which a plain std::future is not.
    web.on("/slow.txt", [gate = answer.get_future().share()](const testkit::LoggedRequest&) {
        gate.wait_for(std::chrono::seconds(5));
        return Reply::text("late");
    });
    loader.Load(web.url("/slow.txt"), false);  // -1: no time-out
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    // Ten minutes of manual time pass while the reply is held, and no event may come of it.
    loop.advance(10 * 60 * 1000);
    loop.runUntilIdle();
    EXPECT_TRUE(events.empty());
    answer.set_value();
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadComplete:late"});
    EXPECT_EQ(web.requestCount(), 1u);
}

TEST_F(TxtLoaderTest, TimeOutCoversOnlyTheFirstAttempt) {
    std::atomic<int> calls{0};
    web.on("/flaky.txt", [&](const testkit::LoggedRequest&) {
        Reply r = ++calls == 1 ? Reply::text("no", 500) : Reply::text("second");
        // The delay keeps the second attempt in flight while the test moves the clock.
        if (calls > 1) r.delayMs = 200;
        return r;
    });
    loader.Load(web.url("/flaky.txt"), false, 3, true, false, 1);
    // A second request proves that the first attempt is over. The clock hasn't moved until then,
    // so the one-second time-out can't have fired during the first attempt.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 2; }));
    loop.advance(5000);  // far past the time-out while the second attempt runs
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadComplete:second"});
}

TEST_F(TxtLoaderTest, UnloadStopsWithoutAnEventAndALaterLoadStillWorks) {
    web.on("/never.txt", Reply::silence());
    web.on("/ok.txt", Reply::text("ok"));
    loader.Load(web.url("/never.txt"), false);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    loader.Unload();
    loop.advance(60000);
    EXPECT_TRUE(events.empty());
    // Dispose after Unload leaves the loader usable: the next Load runs, and the listeners added
    // in SetUp still receive its event.
    loader.Dispose();
    loader.Load(web.url("/ok.txt"), false);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"TxtLoadComplete:ok"});
}

TEST_F(TxtLoaderTest, ALoadStartedFromTheCompletionListenerRuns) {
    web.on("/a.txt", Reply::text("a"));
    web.on("/b.txt", Reply::text("b"));
    bool chained = false;
    loader.addEventListener(bc::TxtLoader::TXT_LOAD_COMPLETE, [&](rt::Event&) {
        // The listener also fires when b completes; without this flag it would load b again each
        // time.
        if (!chained) {
            chained = true;
            loader.Load(web.url("/b.txt"), false);
        }
    });
    loader.Load(web.url("/a.txt"), false);
    // Waits for two events, because waitForEvent would return after the first.
    ASSERT_TRUE(loop.pumpUntil([&] { return events.size() == 2; }, 5000));
    EXPECT_EQ(events, (std::vector<std::string>{"TxtLoadComplete:a", "TxtLoadComplete:b"}));
}

}  // namespace
