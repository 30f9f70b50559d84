/*
 * Runs a web view against a local test server and checks the order of its events along with its
 * location, title and the requests the server saw. The fixture's listeners turn events into short
 * texts in one shared list, and the replaceable cancel function decides whether an offered address
 * is refused. A test starts an action, pumps the loop until the view has settled, then compares
 * the list. Since settling is judged by the last text alone, the list has to be cleared between
 * actions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/native/WebView.h"
#include "testkit/TestCertificates.h"
#include "testkit/TestWebServer.h"

namespace {

using testkit::Reply;

// The view is given pointers to the stage and the loop, so both are declared before it and are
// destroyed after it.
struct WebViewFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{1280, 720, &loop};
    testkit::TestWebServer web;
    rt::WebView view{&stage, &loop};
    std::vector<std::string> events;  // "changing <url>", "change <url>", "complete", "error ..."
    // Asked for each offered address; true cancels it. The default lets everything through, and a
    // test assigns its own function to change that.
    std::function<bool(const std::string&)> cancel = [](const std::string&) { return false; };

    void SetUp() override {
        view.addEventListener("locationChanging", rt::Listener([this](rt::Event& e) {
                                  auto& ev = *e.as<rt::LocationChangeEvent>();
                                  events.push_back("changing " + ev.location);
                                  // preventDefault() is how the app takes an offered address away
                                  // from the view.
                                  if (cancel(ev.location)) ev.preventDefault();
                              }));
        view.addEventListener(
            "locationChange", rt::Listener([this](rt::Event& e) {
                events.push_back("change " + e.as<rt::LocationChangeEvent>()->location);
            }));
        view.addEventListener("complete",
                              rt::Listener([this](rt::Event&) { events.push_back("complete"); }));
        view.addEventListener(
            "error", rt::Listener([this](rt::Event& e) {
                auto& err = *e.as<rt::WebViewErrorEvent>();
                events.push_back("error " + err.kind + " " + std::to_string(err.status));
            }));
        web.on("/page.html", Reply::html("<html><title>Lobby news</title><a href=next.html>n</a>"));
        web.on("/next.html", Reply::html("<title>Next</title>"));
    }
    // Waits for the view to settle (complete or error) after an action.
    void settle() {
        // A "complete" left from an earlier action would satisfy this at once. If the wait fails,
        // ASSERT_TRUE leaves this helper and not the test that called it.
        ASSERT_TRUE(loop.pumpUntil([&] {
            return !events.empty() &&
                   (events.back() == "complete" || events.back().starts_with("error"));
        }));
    }
    using Events = std::vector<std::string>;
};

TEST_F(WebViewFixture, LoadsARealPageIntoItsViewport) {
    EXPECT_TRUE(view.visible());
    view.setViewPort({0, 40, 1280, 680});
    view.loadURL(web.url("/page.html"));
    settle();
    // The app's own load is not offered as "locationChanging".
    EXPECT_EQ(events, (Events{"change " + web.url("/page.html"), "complete"}));
    EXPECT_EQ(view.location(), web.url("/page.html"));
    EXPECT_EQ(view.title(), "Lobby news");
    EXPECT_EQ(view.viewPort().y, 40);
    // Taking the view off its stage is enough to make it invisible; it is not disposed here.
    view.setStage(nullptr);
    EXPECT_FALSE(view.visible());
}

TEST_F(WebViewFixture, UserNavigationIsOfferedFirstAndCanBeCancelled) {
    view.loadURL(web.url("/page.html"));
    settle();
    events.clear();
    view.followLink("next.html");
    settle();
    // The relative link is resolved against the current page, and the offer comes before the
    // change of location.
    EXPECT_EQ(events, (Events{"changing " + web.url("/next.html"),
                              "change " + web.url("/next.html"), "complete"}));

    // A form posts in field order; the server's redirect is offered too, and the app takes it.
    web.on("/submit", Reply::redirect("/mobile/mi/close.html?go=lobby&data=ab+/=", 302));
    cancel = [](const std::string& url) { return url.find("close.html") != std::string::npos; };
    events.clear();
    view.submitForm("/submit", {{"nick", "a b"}, {"age", "7"}});
    // A cancelled redirect ends with neither "complete" nor an error, so settle() would never be
    // satisfied; the two expected offers are counted instead.
    ASSERT_TRUE(loop.pumpUntil([&] { return events.size() == 2; }));
    // The predicate never holds, so the loop is pumped for the whole limit and an unwanted third
    // event has time to show up.
    loop.pumpUntil([] { return false; }, 30);
    const std::string closeUrl = web.url("/mobile/mi/close.html?go=lobby&data=ab+/=");
    EXPECT_EQ(events, (Events{"changing " + web.url("/submit"), "changing " + closeUrl}));
    // Neither the form's address nor the redirect's target was committed, so the location is still
    // the page the form was sent from.
    EXPECT_EQ(view.location(), web.url("/next.html"));
    auto log = web.requests();
    EXPECT_EQ(log.back().path, "/submit");
    EXPECT_EQ(log.back().method, "POST");
    // Form encoding turns the space in "a b" into a plus sign.
    EXPECT_EQ(log.back().body, "nick=a+b&age=7");

    // Cancelled before anything is fetched.
    size_t before = web.requestCount();
    cancel = [](const std::string&) { return true; };
    events.clear();
    view.followLink("/page.html");
    loop.pumpUntil([] { return false; }, 30);
    EXPECT_EQ(events, (Events{"changing " + web.url("/page.html")}));
    // The count taken before the click is unchanged, which shows that the offer precedes the
    // request.
    EXPECT_EQ(web.requestCount(), before);
}

// Each address is offered first. If the app takes it, the offer is the last event; if not, the
// view reports a policy error with status 0. The page already shown stays in both cases.
TEST_F(WebViewFixture, OtherSchemesAreOfferedButNeverLoaded) {
    view.loadURL(web.url("/page.html"));
    settle();
    struct Case {
        const char* href;
        bool taken;
        std::string last;
    } cases[] = {
        {"myapp://callme?data=test", true, "changing myapp://callme/?data=test"},
        {"myapp://callme?data=test", false, "error policy 0"},
        {"file:///etc/passwd", false, "error policy 0"},
    };
    for (const auto& c : cases) {
        events.clear();
        cancel = [&](const std::string&) { return c.taken; };
        view.followLink(c.href);
        // No server reply is awaited for these addresses, so draining the loop is enough to get
        // the outcome.
        loop.runUntilIdle();
        ASSERT_FALSE(events.empty()) << c.href;
        EXPECT_EQ(events.back(), c.last) << c.href;
        EXPECT_EQ(view.title(), "Lobby news") << c.href;
    }
}

TEST_F(WebViewFixture, ErrorsCarryTheKindAndTheHttpStatus) {
    web.on("/gone.html", Reply::html("<title>Not here</title>", 404));
    view.loadURL(web.url("/gone.html"));
    settle();
    // The server's error page is shown, and reported.
    EXPECT_EQ(events, (Events{"change " + web.url("/gone.html"), "error http 404"}));
    EXPECT_EQ(view.title(), "Not here");

    int closedPort = 0;
    {
        testkit::TestWebServer gone;
        // The port is read while the server lives; once the block ends nobody listens there and a
        // connection is refused.
        closedPort = gone.port();
    }
    events.clear();
    view.loadURL("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    settle();
    EXPECT_EQ(events, (Events{"error refused 0"}));
    // A load that got no reply leaves the location at the last page shown.
    EXPECT_EQ(view.location(), web.url("/gone.html"));
}

TEST_F(WebViewFixture, RedirectsNeverDowngradeAndAFormKeepsItsOrigin) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("webview-tls-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto certs = testkit::TestCertificates::make(folder, {"localhost"});
    testkit::TestWebServer secure(certs.serverFiles());
    // This setting is static and outlives the fixture, so it is cleared at the end of the test.
    rt::URLLoader::setExtraCaFile(certs.caFile);
    testkit::TestWebServer other;
    other.on("/caught.html", Reply::html("<title>Caught</title>"));
    secure.on("/to-plain.html", Reply::redirect(web.url("/next.html"), 302));
    // A 307 repeats the method and the body, so following it would hand the form's password to the
    // other server. The link below gets a 302 to the same target and may follow it.
    web.on("/form", Reply::redirect(other.url("/caught.html", "localhost"), 307));
    web.on("/link", Reply::redirect(other.url("/caught.html", "localhost"), 302));

    view.loadURL(secure.url("/to-plain.html", "localhost"));
    settle();
    // The status in the error is that of the redirect that was refused.
    EXPECT_EQ(events.back(), "error redirect 302") << "https never leads to http";

    events.clear();
    view.submitForm(web.url("/form"), {{"account", "me"}, {"password", "secret"}}, "POST");
    settle();
    EXPECT_EQ(events.back(), "error redirect 307") << "a form stays on its host";
    EXPECT_EQ(other.requestCount(), 0u);

    events.clear();
    view.followLink(web.url("/link"));
    settle();
    EXPECT_EQ(events.back(), "complete") << "a link may go anywhere";
    EXPECT_EQ(view.title(), "Caught");
    rt::URLLoader::setExtraCaFile({});
    fs::remove_all(folder);
}

TEST_F(WebViewFixture, DisposeStopsEveryReport) {
    web.on("/slow", Reply::silence());
    view.loadURL(web.url("/slow"));
    // Waits until the request has reached the server, so that dispose() meets a load in progress.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    view.dispose();
    // Moves the manual clock far ahead, giving a timer left behind by the load the chance to fire.
    loop.advance(600000);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(view.visible());
    view.loadURL(web.url("/page.html"));
    loop.pumpUntil([] { return false; }, 30);
    EXPECT_TRUE(events.empty());
    // Loading on a disposed view sends nothing: the count stays at the one request made before.
    EXPECT_EQ(web.requestCount(), 1u);
}

}  // namespace
