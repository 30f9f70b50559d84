/*
 * Exercises rt::URLLoader against local plain and TLS servers: events, redirects, policies, files,
 * body decoding, time-outs, connection reuse and certificate checks. A Recorder turns a loader's
 * events into short texts, and loadAndWait() clears them, starts a load and pumps the loop until a
 * final event arrives. Tests that act in the middle of a load call load() themselves and pump
 * until the server has logged the request. The loop runs on a manual clock, so time-outs happen
 * when a test advances it. The extra certificate authority is static state, which the TLS fixture
 * resets after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Deflated.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/net/URLLoader.h"
#include "testkit/TestCertificates.h"
#include "testkit/TestWebServer.h"

namespace {

namespace fs = std::filesystem;
using testkit::Reply;

// Gives a new empty folder. The process id keeps parallel runs apart, and leftovers under the same
// name are removed first. The caller deletes the folder when done.
fs::path freshFolder(const std::string& name) {
    fs::path p =
        fs::temp_directory_path() / ("http-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Records the loader's events as short texts: "status 200", "progress", "complete",
// "ioError http 404", "securityError policy".
struct Recorder {
    std::vector<std::string> events;
    // Holds each progress event, while the text list above joins a run of them into one entry.
    std::vector<rt::ProgressEvent> progress;
    // The text of the latest failure, used in assertion messages; starting another load does not
    // clear it.
    std::string errorText;

    // The listeners keep a pointer to this recorder, so it must stay in place for as long as the
    // loader can report.
    void attach(rt::URLLoader& loader) {
        loader.addEventListener(
            "httpStatus", rt::Listener([this](rt::Event& e) {
                events.push_back("status " + std::to_string(e.as<rt::StatusEvent>()->status));
            }));
        loader.addEventListener("progress", rt::Listener([this](rt::Event& e) {
                                    // How many progress events a body causes depends on how it
                                    // arrives, so consecutive ones become a single entry and the
                                    // expected lists stay exact.
                                    if (events.empty() || events.back() != "progress")
                                        events.push_back("progress");
                                    progress.push_back(*e.as<rt::ProgressEvent>());
                                }));
        loader.addEventListener("complete",
                                rt::Listener([this](rt::Event&) { events.push_back("complete"); }));
        for (const char* type : {"ioError", "securityError"}) {
            loader.addEventListener(
                type, rt::Listener([this](rt::Event& e) {
                    auto* err = e.as<rt::LoadErrorEvent>();
                    // The code is added for "http" failures alone: a 404 reads "ioError http 404",
                    // a dropped connection just "ioError reset".
                    events.push_back(e.type() + " " + err->kind +
                                     (err->kind == "http" ? " " + std::to_string(err->code) : ""));
                    errorText = err->text;
                }));
        }
    }
    // True once the last text is a final event. Errors carry a kind after their name, hence the
    // prefix comparison.
    bool finished() const {
        if (events.empty()) return false;
        const std::string& last = events.back();
        return last == "complete" || last.starts_with("ioError") ||
               last.starts_with("securityError");
    }
};

// The loader takes a pointer to the loop, so the loop is declared first and outlives it.
struct HttpLoader : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    testkit::TestWebServer web;
    rt::URLLoader loader{&loop};
    Recorder rec;

    void SetUp() override { rec.attach(loader); }

    void loadAndWait(const rt::URLRequest& req,
                     const rt::LoadPolicy& policy = rt::LoadPolicy::app()) {
        // Without this, the final event of the previous load would make finished() true before the
        // new load had reported anything.
        rec.events.clear();
        rec.progress.clear();
        loader.load(req, policy);
        // A failed wait returns from this helper only; the test then goes on and its own checks
        // fail too.
        ASSERT_TRUE(loop.pumpUntil([&] { return rec.finished(); }, 5000)) << req.url;
    }
    using Events = std::vector<std::string>;
};

// A failing status is still followed by the whole body, so the error page can be read from data()
// after the ioError. The "/unscripted" path has no reply set and gets the server's own 404.
TEST_F(HttpLoader, ReportsStatusThenCompletesOrFailsByStatus) {
    std::string big(200000, 'x');
    web.on("/ok", Reply::text("hello"));
    web.on("/big", Reply::text(big));
    web.on("/missing", Reply::text("gone", 404));
    web.on("/broken", Reply::text("oops", 500));
    struct Case {
        const char* path;
        std::vector<std::string> events;
        std::string body;
    } cases[] = {
        {"/ok", {"status 200", "progress", "complete"}, "hello"},
        {"/big", {"status 200", "progress", "complete"}, big},
        {"/missing", {"status 404", "progress", "ioError http 404"}, "gone"},
        {"/broken", {"status 500", "progress", "ioError http 500"}, "oops"},
        {"/unscripted", {"status 404", "progress", "ioError http 404"}, "not found"},
    };
    for (const auto& c : cases) {
        loadAndWait(rt::URLRequest(web.url(c.path)));
        EXPECT_EQ(rec.events, c.events) << c.path;
        EXPECT_EQ(loader.data(), c.body) << c.path;
        ASSERT_FALSE(rec.progress.empty());
        // The last progress event has to report the full size both as loaded and as total, for
        // failing replies too.
        EXPECT_EQ(rec.progress.back().bytesLoaded, c.body.size()) << c.path;
        EXPECT_EQ(rec.progress.back().bytesTotal, c.body.size()) << c.path;
    }
}

TEST_F(HttpLoader, FollowsRedirectsUnlessAskedNotTo) {
    web.on("/old", Reply::redirect("/hop"));
    // This target is relative: resolved against "/hop" it becomes "/new?x=1", which responseURL()
    // must report.
    web.on("/hop", Reply::redirect("new?x=1", 301));
    web.on("/new", Reply::text("moved here"));
    loadAndWait(rt::URLRequest(web.url("/old")));
    // Only the final reply's status is reported; the 302 and the 301 on the way are not.
    EXPECT_EQ(rec.events, (Events{"status 200", "progress", "complete"}));
    EXPECT_EQ(loader.data(), "moved here");
    EXPECT_EQ(loader.responseURL(), web.url("/new?x=1"));

    rec.events.clear();
    rt::URLRequest stay(web.url("/old"));
    // With following turned off, the redirect itself is the result: status 302 ends in "complete"
    // and no second request is made.
    stay.followRedirects = false;
    size_t before = web.requestCount();
    loadAndWait(stay);
    EXPECT_EQ(rec.events.front(), "status 302");
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(web.requestCount(), before + 1);
}

TEST_F(HttpLoader, PostRedirectedBy303ContinuesAsGet) {
    web.on("/form", Reply::redirect("/done", 303));
    // Replying with the method it received lets the body show how the second request was made.
    web.on("/done", [](const testkit::LoggedRequest& r) { return Reply::text(r.method); });
    rt::URLRequest req(web.url("/form"));
    req.method = "POST";
    req.data = rt::URLVariables("a=1");
    loadAndWait(req);
    EXPECT_EQ(loader.data(), "GET");
}

TEST_F(HttpLoader, RedirectsAreHeldToTheLoadsPolicy) {
    web.on("/to-file", Reply::redirect("file:///etc/passwd"));
    web.on("/to-other", Reply::redirect("http://127.0.0.2:1/x"));
    web.on("/loop", Reply::redirect("/loop"));
    // An entry without a port admits the host whatever port the server was given.
    auto remote = rt::LoadPolicy::remote({"127.0.0.1"});
    struct Case {
        const char* path;
        std::string last;
    } cases[] = {
        {"/to-file", "securityError policy"},
        {"/to-other", "securityError policy"},
        {"/loop", "ioError redirect"},
    };
    for (const auto& c : cases) {
        loadAndWait(rt::URLRequest(web.url(c.path)), remote);
        // The refused hop is the sole event: no status is reported for the redirects that led to
        // it.
        EXPECT_EQ(rec.events, (Events{c.last})) << c.path;
    }
    // One request each for the refused hops; the loop stops after the allowed number of hops.
    EXPECT_EQ(web.requestCount(), 1u + 1u + (1u + rt::URLLoader::kMaxRedirects));
}

TEST_F(HttpLoader, ConnectionFailuresCarryTheirKind) {
    web.on("/reset", Reply::resetConnection());
    loadAndWait(rt::URLRequest(web.url("/reset")));
    EXPECT_EQ(rec.events, (Events{"ioError reset"}));

    int closedPort = 0;
    {
        testkit::TestWebServer gone;
        // Leaving the block destroys the server, so its port number is known but nothing accepts
        // connections on it.
        closedPort = gone.port();
    }
    loadAndWait(rt::URLRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_EQ(rec.events, (Events{"ioError refused"}));
}

// Network progress comes from pumping and the passing of time from advance(), so the limit can be
// checked to the millisecond.
TEST_F(HttpLoader, TimesOutOnTheLoopClock) {
    web.on("/silent", Reply::silence());
    rt::URLRequest req(web.url("/silent"));
    req.timeoutMs = 2000;
    loader.load(req);
    // The clock is moved only after the request has arrived, so the time-out strikes while the
    // reply is awaited.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    loop.advance(1999);
    EXPECT_TRUE(rec.events.empty());
    // This is the 2000th millisecond: the load fails on reaching the limit, not after passing it.
    loop.advance(1);
    EXPECT_EQ(rec.events, (Events{"ioError timeout"}));
    EXPECT_FALSE(loader.loading());
}

TEST_F(HttpLoader, CloseCancelsWithNoLaterEvent) {
    web.on("/slow", [](const testkit::LoggedRequest&) {
        Reply r = Reply::text("late");
        r.delayMs = 50;
        return r;
    });
    loader.load(rt::URLRequest(web.url("/slow")));
    // Makes sure that close() interrupts a request already sent, not one still waiting to go out.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    loader.close();
    EXPECT_FALSE(loader.loading());
    // The reply arrives at the server's end and the time-out passes: nothing reaches us.
    loop.pumpUntil([] { return false; }, 150);
    loop.advance(600000);
    EXPECT_TRUE(rec.events.empty());

    // A new load on the same loader still works after the cancelled one.
    web.on("/ok", Reply::text("ok"));
    loadAndWait(rt::URLRequest(web.url("/ok")));
    EXPECT_EQ(loader.data(), "ok");
}

// A listener may drop its loader with the event it hears, the last one included: the loader
// reads nothing of itself afterwards (the sanitizer build sees any read of the freed loader).
TEST_F(HttpLoader, AListenerMayDropItsLoaderWithAnyOfItsEvents) {
    web.on("/ok", Reply::text("hello"));
    web.on("/missing", Reply::text("gone", 404));
    web.on("/reset", Reply::resetConnection());
    struct Case {
        const char* path;
        const char* event;
    } cases[] = {
        {"/ok", "httpStatus"}, {"/ok", "progress"}, {"/ok", "complete"},
        {"/missing", "ioError"}, {"/reset", "ioError"},
    };
    for (const auto& c : cases) {
        auto owned = std::make_unique<rt::URLLoader>(&loop);
        // A flag of its own tells the wait below that the listener ran, since the loader is gone
        // by then.
        bool dropped = false;
        owned->addEventListener(c.event, rt::Listener([&](rt::Event&) {
                                    // Destroys the loader while it is still dispatching the event
                                    // to this listener.
                                    owned.reset();
                                    dropped = true;
                                }));
        owned->load(rt::URLRequest(web.url(c.path)));
        ASSERT_TRUE(loop.pumpUntil([&] { return dropped; }, 5000)) << c.path << " " << c.event;
        // The rounds after it run with the loader gone.
        loop.pumpUntil([] { return false; }, 20);
    }
}

// The same fields go out as a POST body and as a GET query, in the order they were set and not
// sorted: z, a, th.
TEST_F(HttpLoader, SendsFormFieldsInOrderAsBodyOrQuery) {
    web.on("/echo", Reply::text("ok"));
    rt::URLVariables vars;
    vars.set("z", "last first");
    vars.set("a", "ab+/=");
    // Three UTF-8 bytes of a single Thai letter; they are sent as %E0%B8%81.
    vars.set("th", "\xE0\xB8\x81");
    rt::URLRequest post(web.url("/echo"));
    post.method = "POST";
    post.data = vars;
    post.requestHeaders.push_back({"X-Token", "t1"});
    // A line break in a value could start a header of its own, so the whole header is left out
    // instead of being cut at the break.
    post.requestHeaders.push_back({"X-Bad", "v\r\nInjected: yes"});
    loadAndWait(post);

    rt::URLRequest get(web.url("/echo?k=1"));
    // On a GET the fields are appended to the query the address already has, so "k=1" stays in
    // front.
    get.data = vars;
    loadAndWait(get);

    auto log = web.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "POST");
    // In field values a space becomes a plus sign, so a real plus has to be escaped: "ab+/=" turns
    // into "ab%2B%2F%3D".
    EXPECT_EQ(log[0].body, "z=last+first&a=ab%2B%2F%3D&th=%E0%B8%81");
    EXPECT_EQ(log[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(log[0].header("X-Token"), "t1");
    EXPECT_FALSE(log[0].header("X-Bad"));
    EXPECT_FALSE(log[0].header("Injected"));
    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].query, "k=1&z=last+first&a=ab%2B%2F%3D&th=%E0%B8%81");
}

TEST_F(HttpLoader, RawAddressesAreSentWithBase64Intact) {
    web.on("/raw", Reply::text("ok"));
    loadAndWait(rt::URLRequest(web.url("/raw") + "?data=aB+/c=|d e\xE0\xB8\x81"));
    EXPECT_EQ(rec.events.back(), "complete");
    ASSERT_EQ(web.requestCount(), 1u);
    // Unlike form fields, a ready-made address keeps its plus, slash, equals and bar; just the
    // space and the non-ASCII bytes are escaped. A server reading base64 from the query gets it
    // unchanged.
    EXPECT_EQ(web.requests()[0].target, "/raw?data=aB+/c=|d%20e%E0%B8%81");
}

TEST_F(HttpLoader, ServerBuiltAddressesNeverReachFilesOrOtherHosts) {
    fs::path root = freshFolder("policy");
    // The file really exists, so a load that wrongly got through would have its text to show.
    ASSERT_TRUE(rt::Files::writeText(root / "secret.txt", "secret"));
    rt::Paths::setInstallRoot(root);
    web.on("/ok", Reply::text("ok"));
    // This entry names the port as well, which makes the test server the one permitted
    // destination.
    auto remote = rt::LoadPolicy::remote({"127.0.0.1:" + std::to_string(web.port())});
    // The localhost address reaches the same server under another name, and the ftp one has the
    // right host and port but the wrong scheme. Policy compares the name and the scheme, not where
    // the address ends up.
    const std::string refused[] = {
        "file://" + (root / "secret.txt").string(),
        "data:text/plain,secret",
        "app:/secret.txt",
        "http://localhost:" + std::to_string(web.port()) + "/ok",
        "ftp://127.0.0.1:" + std::to_string(web.port()) + "/",
    };
    for (const auto& address : refused) {
        loadAndWait(rt::URLRequest(address), remote);
        EXPECT_EQ(rec.events, (Events{"securityError policy"})) << address;
        EXPECT_NE(loader.data(), "secret");
    }
    // The refusals happen before any connection: the server has seen nothing so far.
    EXPECT_EQ(web.requestCount(), 0u);
    loadAndWait(rt::URLRequest(web.url("/ok")), remote);
    EXPECT_EQ(rec.events.back(), "complete");
    // The client's own policy does not open plain file: addresses either.
    loadAndWait(rt::URLRequest("file://" + (root / "secret.txt").string()));
    EXPECT_EQ(rec.events, (Events{"securityError policy"}));
    fs::remove_all(root);
}

TEST_F(HttpLoader, ThePolicyChecksTheHostTheRequestGoesTo) {
    // "127.000%2e1" reads as "127.000.1" once and as "127.0.0.1" (the server) when read again.
    web.on("/ok", Reply::text("ok"));
    const std::string port = std::to_string(web.port());
    const std::string address = "http://127.000%2e1:" + port + "/ok";
    // Listing the halfway spelling does not admit the address, because the request would go to
    // 127.0.0.1. The second load lists that host and passes.
    loadAndWait(rt::URLRequest(address), rt::LoadPolicy::remote({"127.000.1:" + port}));
    EXPECT_EQ(rec.events, (Events{"securityError policy"}));
    EXPECT_EQ(web.requestCount(), 0u);
    loadAndWait(rt::URLRequest(address), rt::LoadPolicy::remote({"127.0.0.1:" + port}));
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(web.requestCount(), 1u);
}

// Addresses with "app:" or "./" read below the install root and "app-storage:" below the storage
// root. A missing file is an ioError, while a path that climbs out with ".." is refused as policy,
// also when the dots are written as %2e.
TEST_F(HttpLoader, ReadsInstallAndStorageFilesThroughTheSameLoader) {
    fs::path install = freshFolder("install");
    fs::path storage = freshFolder("storage");
    rt::Paths::setInstallRoot(install);
    rt::Paths::setStorageRoot(storage);
    ASSERT_TRUE(rt::Files::writeText(install / "lang" / "th.xml", "<lang/>"));
    ASSERT_TRUE(rt::Files::writeText(storage / "patch" / "list.txt", "v2"));
    struct Case {
        const char* address;
        std::string last;
        std::string body;
    } cases[] = {
        {"app:/lang/th.xml", "complete", "<lang/>"},
        {"./lang/th.xml", "complete", "<lang/>"},
        {"app-storage:/patch/list.txt", "complete", "v2"},
        {"app:/lang/none.xml", "ioError file", ""},
        {"app:/../storage/patch/list.txt", "securityError policy", ""},
        {"app:/%2e%2e/x", "securityError policy", ""},
    };
    for (const auto& c : cases) {
        rec.events.clear();
        // Called directly, because the next line has to look at the events before the loop runs:
        // even a local file reports later, so a caller may still add listeners after load().
        loader.load(rt::URLRequest(c.address));
        EXPECT_TRUE(rec.events.empty()) << "reported from inside load(): " << c.address;
        loop.runUntilIdle();
        ASSERT_FALSE(rec.events.empty()) << c.address;
        EXPECT_EQ(rec.events.back(), c.last) << c.address;
        // The body is compared for successful loads only; for failures the last event is the whole
        // expectation.
        if (c.last == "complete") {
            EXPECT_EQ(loader.data(), c.body) << c.address;
        }
    }
    fs::remove_all(install);
    fs::remove_all(storage);
}

TEST_F(HttpLoader, DownloadsPatchFilesAsBytes) {
    fs::path folder = freshFolder("patch");
    std::vector<uint8_t> bytes;
    // Multiplying by 7 and keeping the low byte passes through all 256 values, zero included (i =
    // 37 gives 259, stored as 3), so a text conversion on the way would show.
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    ASSERT_TRUE(rt::Files::writeBytes(folder / "LOBBY" / "Lobby.swf", bytes));
    testkit::PatchServer patch(folder, "/MobilePatch/");
    rt::URLLoader binary(&loop);
    binary.dataFormat = rt::URLLoaderDataFormat::BINARY;
    // The fixture's recorder listens to the fixture's loader, so this second loader needs one of
    // its own.
    Recorder r;
    r.attach(binary);
    binary.load(rt::URLRequest(patch.url("/MobilePatch/LOBBY/Lobby.swf")));
    ASSERT_TRUE(loop.pumpUntil([&] { return r.finished(); }));
    EXPECT_EQ(r.events.back(), "complete");
    EXPECT_EQ(binary.bytes(), bytes);

    // The patch tree is the only thing it serves.
    r.events.clear();
    binary.load(rt::URLRequest(patch.url("/MobilePatch/../HttpLoaderTest.cpp")));
    ASSERT_TRUE(loop.pumpUntil([&] { return r.finished(); }));
    EXPECT_EQ(r.events.back(), "ioError http 404");
    fs::remove_all(folder);
}

TEST_F(HttpLoader, SendToUrlFiresAndForgets) {
    web.on("/ping", Reply::text("ignored"));
    rt::URLRequest req(web.url("/ping?k=v"));
    // There is no loader to listen to here, so the server's log is the only evidence that the
    // request went out.
    rt::URLLoader::sendToURL(req);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    loop.pumpUntil([] { return false; }, 50);
    EXPECT_EQ(web.requests()[0].query, "k=v");
}

TEST_F(HttpLoader, LoadersRunSideBySide) {
    web.on("/a", [](const testkit::LoggedRequest&) {
        Reply r = Reply::text("a");
        // The late reply belongs to the load started first, so finishing in order of starting
        // would fail the test.
        r.delayMs = 100;
        return r;
    });
    web.on("/b", Reply::text("b"));
    rt::URLLoader other(&loop);
    Recorder r2;
    r2.attach(other);
    loader.load(rt::URLRequest(web.url("/a")));
    other.load(rt::URLRequest(web.url("/b")));
    ASSERT_TRUE(loop.pumpUntil([&] { return r2.finished(); }));
    EXPECT_FALSE(rec.finished());  // the slow one did not hold the other back
    ASSERT_TRUE(loop.pumpUntil([&] { return rec.finished(); }));
    EXPECT_EQ(loader.data(), "a");
    EXPECT_EQ(other.data(), "b");
}

TEST_F(HttpLoader, DecodesChunkedAndCompressedReplies) {
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i) + "\n";
    // Wraps a body that is already compressed and names its encoding, so the server sends the
    // bytes as they are.
    const auto encoded = [](std::string body, const char* encoding) {
        Reply r = Reply::text(std::move(body));
        r.contentType = "application/octet-stream";  // a type the server would not compress
        r.headers.emplace_back("Content-Encoding", encoding);
        return r;
    };
    web.on("/chunked", Reply::stream(text, Reply::Framing::Chunked));
    web.on("/gzip", encoded(nettest::deflated(text, 31), "gzip"));
    web.on("/deflate", encoded(nettest::deflated(text, 15), "deflate"));
    web.on("/close", Reply::stream(text, Reply::Framing::Close));
    // A reply framed by closing the connection has no announced end, so the loader cannot tell
    // whether it was whole; the other framings do mark their end.
    struct Case {
        const char* path;
        bool endKnown;
    } cases[] = {{"/chunked", true}, {"/gzip", true}, {"/deflate", true}, {"/close", false}};
    for (const auto& c : cases) {
        loadAndWait(rt::URLRequest(web.url(c.path)));
        EXPECT_EQ(rec.events, (Events{"status 200", "progress", "complete"}))
            << c.path << ": " << rec.errorText;
        // Compared inside EXPECT_TRUE so that a mismatch does not print both long texts.
        EXPECT_TRUE(loader.data() == text) << c.path;
        EXPECT_EQ(loader.replyEndKnown(), c.endKnown) << c.path;
        ASSERT_FALSE(rec.progress.empty());
        // The total counts decoded bytes, so it equals the text's size even for the compressed
        // replies.
        EXPECT_EQ(rec.progress.back().bytesTotal, text.size()) << c.path;
    }
    for (const auto& r : web.requests()) EXPECT_EQ(r.header("Accept-Encoding"), "gzip, deflate");

    // The limit holds for what the body decodes to, not for what came over the wire.
    rt::URLRequest small(web.url("/gzip"));
    // The text decodes to 38890 bytes, well over this limit, so the load fails with "size".
    small.maxBytes = 10000;
    loadAndWait(small);
    EXPECT_EQ(rec.events.back(), "ioError size");
}

// Each reply stops after 70000 of 200000 bytes. With a length or with chunks the loader knows that
// more was due and reports a reset. Where closing the connection marks the end, the cut looks like
// a normal finish, so the load completes with what came.
TEST_F(HttpLoader, AReplyCutShortFailsWhereItsEndWasKnown) {
    const std::string body(200000, 'b');
    web.on("/length", Reply::stream(body, Reply::Framing::Length, 70000));
    web.on("/chunked", Reply::stream(body, Reply::Framing::Chunked, 70000));
    web.on("/close", Reply::stream(body, Reply::Framing::Close, 70000));
    struct Case {
        const char* path;
        std::string last;
    } cases[] = {
        {"/length", "ioError reset"}, {"/chunked", "ioError reset"}, {"/close", "complete"}};
    for (const auto& c : cases) {
        loadAndWait(rt::URLRequest(web.url(c.path)));
        EXPECT_EQ(rec.events.back(), c.last) << c.path;
        // The case's position in the array gives the expected count: one request after the first
        // case, two after the second. A silent retry would push it higher.
        EXPECT_EQ(web.requestCount(), size_t(&c - cases) + 1) << c.path << " was sent again";
    }
    // The loader still holds the result of the last case, "/close".
    EXPECT_EQ(loader.data().size(), 70000u);
    EXPECT_FALSE(loader.replyEndKnown());
}

TEST_F(HttpLoader, GetsShareAKeptConnectionUntilTheServerEndsIt) {
    web.on("/ok", Reply::text("ok"));
    Reply last = Reply::text("last");
    // The server announces that it ends this connection after the reply, so the loader may not
    // keep it.
    last.headers.emplace_back("Connection", "close");
    web.on("/last", last);
    rt::URLLoader other(&loop);
    Recorder r2;
    r2.attach(other);
    for (int i = 0; i < 3; ++i) loadAndWait(rt::URLRequest(web.url("/ok")));
    // Another loader of the same loop takes the same connection.
    other.load(rt::URLRequest(web.url("/ok")));
    ASSERT_TRUE(loop.pumpUntil([&] { return r2.finished(); }));
    // Four requests so far, three from one loader and one from the other, over a single
    // connection.
    EXPECT_EQ(web.connectionCount(), 1u);
    loadAndWait(rt::URLRequest(web.url("/last")));
    loadAndWait(rt::URLRequest(web.url("/ok")));
    EXPECT_EQ(rec.events.back(), "complete");
    // "/last" still used the first connection; the load after it had to open the second.
    EXPECT_EQ(web.connectionCount(), 2u);
    // A host that closed its idle connections: the next GET finds that out and goes once.
    web.closeConnections();
    loadAndWait(rt::URLRequest(web.url("/ok")));
    EXPECT_EQ(rec.events.back(), "complete");
    // Three loads, the other loader's one, "/last" and two more make seven, so finding the closed
    // connection added no request at the server.
    EXPECT_EQ(web.requestCount(), 7u);
    EXPECT_EQ(web.connectionCount(), 3u);
}

TEST_F(HttpLoader, AGetIsSentOnceMoreWhenItsKeptConnectionDiesButAPostIsNot) {
    web.on("/ok", Reply::text("ok"));
    web.on("/cut", Reply::resetConnection());
    // Leaves an idle kept connection behind, which the next GET will try first.
    loadAndWait(rt::URLRequest(web.url("/ok")));
    // The server drops the kept connection on the GET's arrival: it goes once more, on a new
    // connection, which the server drops too.
    loadAndWait(rt::URLRequest(web.url("/cut")));
    // The caller hears of one failure, although the request went out twice.
    EXPECT_EQ(rec.events, (Events{"ioError reset"}));
    EXPECT_EQ(web.requestCount(), 1u + 2u);
    EXPECT_EQ(web.connectionCount(), 2u);

    // Opens the third connection and leaves it idle, so the POST has one it could take but must
    // not.
    loadAndWait(rt::URLRequest(web.url("/ok")));
    rt::URLRequest post(web.url("/cut"));
    post.method = "POST";
    post.data = rt::URLVariables("coins=100");
    loadAndWait(post);
    EXPECT_EQ(rec.events, (Events{"ioError reset"}));
    // Two successful loads, two attempts of the GET and one POST make five requests.
    EXPECT_EQ(web.requestCount(), 3u + 2u);
    // The POST went on a connection of its own, and only once.
    EXPECT_EQ(web.connectionCount(), 4u);
}

// Adds a TLS server with a certificate for "localhost" next to the plain one. The members depend
// on each other in this order: the folder holds the certificates, and the server is started with
// them.
struct HttpsLoader : HttpLoader {
    fs::path folder = freshFolder("tls");
    testkit::TestCertificates certs = testkit::TestCertificates::make(folder, {"localhost"});
    testkit::TestWebServer secure{certs.serverFiles()};
    void TearDown() override {
        // The authority is set for the whole process, so without this the next test would start
        // out trusting it.
        rt::URLLoader::setExtraCaFile({});
        fs::remove_all(folder);
    }
};

TEST_F(HttpsLoader, ChecksTheChainAndTheHostName) {
    secure.on("/s", Reply::text("secure"));
    rt::URLLoader::setExtraCaFile(certs.caFile);
    loadAndWait(rt::URLRequest(secure.url("/s", "localhost")));
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(loader.data(), "secure");

    // The certificate names "localhost" only.
    loadAndWait(rt::URLRequest(secure.url("/s", "127.0.0.1")));
    // The handshake fails before any HTTP is exchanged, so there is no status event ahead of the
    // error.
    EXPECT_EQ(rec.events, (Events{"ioError tls"}));

    // Without the test authority the chain is not trusted.
    rt::URLLoader::setExtraCaFile({});
    // The first load reached this same address. A connection kept from then must not serve this
    // load, or it would complete in spite of the withdrawn trust.
    loadAndWait(rt::URLRequest(secure.url("/s", "localhost")));
    EXPECT_EQ(rec.events, (Events{"ioError tls"}));
}


// What the client does at start-up, to one host, twice over on the loop's kept connections:
// pages, a form, a redirect, a patch file into storage, a failure by status, a form whose
// connection the server resets, and a load given up half-way, after which the next loads go on
// as before.
TEST_F(HttpsLoader, ADemoLikeSequenceRunsOnKeptConnections) {
    fs::path storage = freshFolder("tls-storage");
    rt::Paths::setStorageRoot(storage);
    rt::URLLoader::setExtraCaFile(certs.caFile);
    secure.on("/page", Reply::text("page"));
    secure.on("/form", [](const testkit::LoggedRequest& r) { return Reply::text(r.body); });
    secure.on("/moved", Reply::redirect("/page", 302));
    // The reply is far larger than a page and goes to a file, so it covers a long body within the
    // same sequence.
    secure.on("/patch", Reply::generated(300000, Reply::Framing::Length));
    secure.on("/missing", Reply::text("gone", 404));
    secure.on("/cut", Reply::resetConnection());
    secure.on("/slow", [](const testkit::LoggedRequest&) {
        Reply r = Reply::text("late");
        r.delayMs = 100;
        return r;
    });
    const auto at = [&](const char* path) { return secure.url(path, "localhost"); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            // Counted relative to this moment, since the first round has already left requests in
            // the log.
            const size_t asked = secure.requestCount();
            loader.load(rt::URLRequest(at("/slow")));
            ASSERT_TRUE(loop.pumpUntil([&] { return secure.requestCount() == asked + 1; }));
            // Gives the load up after the server has received it; the page load that follows must
            // get its own reply and not the late one.
            loader.close();
        }
        loadAndWait(rt::URLRequest(at("/page")));
        EXPECT_EQ(loader.data(), "page");
        rt::URLRequest form(at("/form"));
        form.method = "POST";
        form.data = rt::URLVariables("account=me");
        loadAndWait(form);
        EXPECT_EQ(loader.data(), "account=me");
        rt::URLRequest moved(at("/moved"));
        // The redirect stays on the same scheme, host and port, so it is followed despite this
        // flag.
        moved.sameOriginRedirects = true;
        loadAndWait(moved);
        EXPECT_EQ(loader.data(), "page");
        rt::URLRequest patch(at("/patch"));
        // The name is taken relative to the storage root, where the size is checked below.
        patch.bodyFile = "patch.bin";
        patch.maxBytes = 400000;
        loadAndWait(patch);
        EXPECT_EQ(rec.events.back(), "complete");
        // The second round writes the same file again; the size staying at 300000 shows that the
        // file is replaced, not appended to.
        EXPECT_EQ(fs::file_size(storage / "patch.bin"), 300000u);
        loadAndWait(rt::URLRequest(at("/missing")));
        EXPECT_EQ(rec.events.back(), "ioError http 404");
        // A reset fails the form at once: it is not sent again behind the caller's back.
        rt::URLRequest cut(at("/cut"));
        cut.method = "POST";
        cut.data = rt::URLVariables("coins=100");
        const size_t before = secure.requestCount();
        loadAndWait(cut);
        EXPECT_EQ(rec.events, (Events{"ioError reset"}));
        EXPECT_EQ(secure.requestCount(), before + 1);
    }
    // One request for each load (two for the redirect) and the one given up.
    EXPECT_EQ(secure.requestCount(), 2u * 7u + 1u);
    // Every GET went on a kept connection; each form went on a new one of its own, so that a
    // reset never has it sent twice.
    EXPECT_EQ(secure.connectionCount(), 1u + 2u * 2u);
    fs::remove_all(storage);
}

// A new connection to a host resumes its TLS session; a new trust starts over.
TEST_F(HttpsLoader, ResumesTheSessionOfAHostUntilTheTrustChanges) {
    rt::URLLoader::setExtraCaFile(certs.caFile);
    secure.on("/form", Reply::text("ok"));
    rt::URLRequest form(secure.url("/form", "localhost"));
    // A form takes a new connection each time, which is what gives the session something to
    // resume.
    form.method = "POST";
    form.data = rt::URLVariables("a=1");
    for (int i = 0; i < 3; ++i) {
        loadAndWait(form);
        EXPECT_EQ(rec.events.back(), "complete") << rec.errorText;
    }
    EXPECT_EQ(secure.connectionCount(), 3u);
    // The first of the three connections needs a full handshake; the two after it resume.
    EXPECT_EQ(secure.tlsResumptions(), 2u);
    // Setting the same file again counts as a change of trust, so the fourth connection starts
    // with a full handshake and the number of resumptions stays at two.
    rt::URLLoader::setExtraCaFile(certs.caFile);
    loadAndWait(form);
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(secure.connectionCount(), 4u);
    EXPECT_EQ(secure.tlsResumptions(), 2u);
    // The GET after goes on the form's kept connection, now of the new trust.
    loadAndWait(rt::URLRequest(secure.url("/form", "localhost")));
    EXPECT_EQ(secure.connectionCount(), 4u);
}

// A body larger than the socket takes at once goes out whole under TLS.
TEST_F(HttpsLoader, SendsALargeFormWhole) {
    rt::URLLoader::setExtraCaFile(certs.caFile);
    secure.on("/upload", [](const testkit::LoggedRequest& r) {
        // Replies with the body's length and its count of the letter u. If both equal the length
        // sent, nothing was lost and no byte was changed.
        return Reply::text(std::to_string(r.body.size()) + " " +
                           std::to_string(std::count(r.body.begin(), r.body.end(), 'u')));
    });
    rt::URLRequest post(secure.url("/upload", "localhost"));
    post.method = "POST";
    post.contentType = "application/octet-stream";
    // 8 << 20 is 8388608 bytes. A plain string goes out as the body under the content type given
    // above, without form encoding.
    post.data = std::string(8 << 20, 'u');
    loadAndWait(post);
    EXPECT_EQ(rec.events.back(), "complete") << rec.errorText;
    EXPECT_EQ(loader.data(), "8388608 8388608");
}

// The certificates are read once for the process: a new connection later needs no file.
TEST_F(HttpsLoader, ReadsTheAuthoritiesOnceForEveryConnection) {
    rt::URLLoader::setExtraCaFile(certs.caFile);
    secure.on("/s", Reply::text("one"));
    loadAndWait(rt::URLRequest(secure.url("/s", "localhost")));
    EXPECT_EQ(rec.events.back(), "complete");
    // From here on a loader that went back to the file would find nothing and fail the second
    // load.
    fs::remove(certs.caFile);
    // A second server listens on a port of its own, so the connection kept to the first one cannot
    // be used.
    testkit::TestWebServer second{certs.serverFiles()};
    second.on("/s", Reply::text("two"));
    loadAndWait(rt::URLRequest(second.url("/s", "localhost")));
    EXPECT_EQ(rec.events.back(), "complete") << rec.errorText;
    EXPECT_EQ(loader.data(), "two");
}

// Nothing of a refusal is kept: each attempt makes its own connection and is refused again.
TEST_F(HttpsLoader, RefusesABadCertificateOnEveryAttempt) {
    // These certificates come from a separate authority but name the same host, so the chain is
    // the one thing wrong with them. In the other case the chain is good and the name is wrong.
    testkit::TestCertificates stranger =
        testkit::TestCertificates::make(folder / "stranger", {"localhost"});
    testkit::TestWebServer unknown{stranger.serverFiles()};
    unknown.on("/s", Reply::text("unknown"));
    secure.on("/s", Reply::text("secure"));
    rt::URLLoader::setExtraCaFile(certs.caFile);
    struct Case {
        const char* name;
        std::string address;
        const testkit::TestWebServer* server;
    } cases[] = {
        {"an authority not trusted", unknown.url("/s", "localhost"), &unknown},
        {"a host the certificate does not name", secure.url("/s", "127.0.0.1"), &secure},
    };
    for (const auto& c : cases) {
        // Counting from 1 lets the attempt number serve as the expected number of connections: a
        // remembered refusal would leave the count behind.
        for (size_t attempt = 1; attempt <= 3; ++attempt) {
            loadAndWait(rt::URLRequest(c.address));
            EXPECT_EQ(rec.events, (Events{"ioError tls"})) << c.name << ", attempt " << attempt;
            EXPECT_EQ(c.server->connectionCount(), attempt) << c.name;
        }
        // The server saw connections but no request, so nothing of the request was sent before the
        // certificate had been checked.
        EXPECT_EQ(c.server->requestCount(), 0u) << c.name;
    }
    // The good name on the same server still passes.
    loadAndWait(rt::URLRequest(secure.url("/s", "localhost")));
    EXPECT_EQ(rec.events.back(), "complete");
}

// Two rules are checked with redirects that mostly use 307, which repeats method and body. A load
// that began on https is not led to http, whatever its kind. A form, or a request with
// sameOriginRedirects set, must also keep its scheme, host and port; an ordinary GET may change
// host.
TEST_F(HttpsLoader, RedirectsNeverDowngradeAndCredentialRequestsKeepTheirOrigin) {
    rt::URLLoader::setExtraCaFile(certs.caFile);
    const std::string plain = web.url("/caught");
    const std::string sameOrigin = secure.url("/ok", "localhost");
    web.on("/caught", Reply::text("caught"));
    secure.on("/ok", Reply::text("ok"));
    secure.on("/to-plain", Reply::redirect(plain, 307));
    secure.on("/to-same", Reply::redirect(sameOrigin, 307));
    secure.on("/to-other-host", Reply::redirect(secure.url("/ok", "127.0.0.1"), 307));
    // Differs from the starting address in its port alone. The plain server owns that port, so a
    // connection made there would not pass as a TLS load.
    secure.on("/to-other-port", Reply::redirect(
                                    "https://localhost:" + std::to_string(web.port()) + "/ok", 307));
    web.on("/plain-to-other-host", Reply::redirect(web.url("/caught", "localhost"), 307));
    // Get is an ordinary request, Flagged a GET with sameOriginRedirects set, and PostBody a form
    // without the flag, which has to be held to its origin by its body alone.
    enum Kind { Get, Flagged, PostBody };
    struct Case {
        const char* name;
        std::string address;
        Kind kind;
        std::string last;
    } cases[] = {
        {"https to http", secure.url("/to-plain", "localhost"), Get, "ioError redirect"},
        {"https to http, flagged", secure.url("/to-plain", "localhost"), Flagged,
         "ioError redirect"},
        {"https to http, a form", secure.url("/to-plain", "localhost"), PostBody,
         "ioError redirect"},
        {"same origin, flagged", secure.url("/to-same", "localhost"), Flagged, "complete"},
        {"same origin, a form", secure.url("/to-same", "localhost"), PostBody, "complete"},
        {"another host, flagged", secure.url("/to-other-host", "localhost"), Flagged,
         "ioError redirect"},
        {"another port, a form", secure.url("/to-other-port", "localhost"), PostBody,
         "ioError redirect"},
        {"plain to another host, a form", web.url("/plain-to-other-host"), PostBody,
         "ioError redirect"},
        {"plain to another host, flagged", web.url("/plain-to-other-host"), Flagged,
         "ioError redirect"},
        {"plain to another host, plain get", web.url("/plain-to-other-host"), Get, "complete"},
    };
    for (const auto& c : cases) {
        rt::URLRequest req(c.address);
        req.sameOriginRedirects = c.kind == Flagged;
        if (c.kind == PostBody) {
            req.method = "POST";
            req.data = rt::URLVariables("account=me&password=secret");
        }
        // The log grows across the cases, so each one is measured against the count at its start.
        const size_t caughtBefore = web.requestCount();
        loadAndWait(req);
        EXPECT_EQ(rec.events.back(), c.last) << c.name;
        const bool plainStart = c.address.starts_with("http:");
        if (c.last != "complete") {
            // A case that starts on the plain server logs its own first request there, so one more
            // is expected; a case that starts on https expects none. Anything beyond that would be
            // the refused target being contacted.
            EXPECT_EQ(web.requestCount(), caughtBefore + (plainStart ? 1u : 0u))
                << c.name << ": the redirect's target saw a request";
        }
    }
    // Looks once more through the whole log of the plain server: even a single repeated form body
    // at "/caught" fails the test, whichever case sent it.
    for (const auto& r : web.requests()) {
        const bool leaked = r.path == "/caught" && r.body.find("secret") != std::string::npos;
        EXPECT_FALSE(leaked) << "a form's body reached the redirect's target";
    }
}

}  // namespace
