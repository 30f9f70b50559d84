/*
 * Drives the web view wrapper over a fake platform view that loads pages from a test web server.
 * The fake needs 50 ms on the manual clock to initialise, which separates the answer of DoInit
 * from the moment a view can be created. Ready goes through the needed order: initialise, let the
 * delay pass, create, then turn the load listeners on. Recorded statuses carry the results, and
 * Load waits for the next one.
 */
#include "MobileKit/NativeWebViewAPI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "runtime/native/WebView.h"
#include "testkit/TestWebServer.h"

namespace {

using MobileKit::NativeWebViewAPI;
using testkit::Reply;
namespace wv = rt::native::webview;

struct NativeWebViewAPITest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::NativeBridge bridge;
    std::shared_ptr<rt::FakeWebView> fake = std::make_shared<rt::FakeWebView>();
    testkit::TestWebServer web;
    std::vector<std::string> lines;
    std::shared_ptr<NativeWebViewAPI> api;
    struct Status {
        std::string sStatus;
        rt::Json mData;
    };
    std::vector<Status> statuses;
    // The placement reaches the platform as x, y, width and height, in that order.
    rt::Json state = {{"sURL", ""}, {"iViewX", 4}, {"iViewY", 8}, {"iViewW", 640}, {"iViewH", 360}};

    NativeWebViewAPITest() {
        // Set before any DoInit, so each test that uses this fake must advance the loop by 50 ms
        // before it can create a view.
        fake->state()["initDelay"] = 50;
        bridge.install(std::string(wv::kId), fake);
        web.on("/page.html", Reply::html("<title>News</title>"));
        web.on("/next.html", Reply::html("<title>Next</title>"));
        web.on("/gone.html", Reply::html("<title>Not here</title>", 404));
        api = std::make_shared<NativeWebViewAPI>(
            "ios", [this](const std::string& l) { lines.push_back(l); });
    }
    rt::Callback Recorder() {
        return [this](const rt::Args& a) {
            statuses.push_back({a.at(0).toString(), a.at(1).toJson()});
            return rt::Value();
        };
    }
    // A callback that keeps only the statuses' names.
    static rt::Callback NamesInto(std::vector<std::string>& names) {
        // The vector is held by reference and must live for as long as the callback can be called.
        return [&names](const rt::Args& a) {
            names.push_back(a.at(0).toString());
            return rt::Value();
        };
    }
    // Initialised and created, with the load listeners on.
    void Ready() {
        ASSERT_EQ(api->DoInit(), "InitFinish");
        loop.advance(50);
        ASSERT_EQ(api->CreateWebView(rt::Value(state), Recorder()), "CreateFinish");
        api->SetWebViewLoadURLListen(true);
    }
    // The count is taken before the load starts, so a status that comes at once is seen too. The
    // load listeners have to be on, or there may be nothing to wait for.
    void Load(const std::string& url) {
        const size_t before = statuses.size();
        api->LoadURL(rt::Value(rt::Json{{"sURL", url}}));
        ASSERT_TRUE(loop.pumpUntil([&] { return statuses.size() > before; }));
    }
};

TEST_F(NativeWebViewAPITest, InitialisationAnswersAtOnceAndCreationWaitsForThePlatform) {
    EXPECT_EQ(api->DoInit(), "InitFinish");
    EXPECT_FALSE(api->GetInitStatus());
    // DoInit has already answered InitFinish, but the 50 ms have not passed, so there is nothing
    // to create a view with.
    EXPECT_EQ(api->CreateWebView(rt::Value(state), Recorder()), "CreateError");
    loop.advance(50);
    EXPECT_TRUE(api->GetInitStatus());
    EXPECT_EQ(api->DoInit(), "InitFinish");
    EXPECT_EQ(fake->countOf("init"), 1u);
    // An empty state is refused even when the platform is ready.
    EXPECT_EQ(api->CreateWebView(rt::Value(), Recorder()), "CreateError");
    EXPECT_EQ(api->CreateWebView(rt::Value(state), Recorder()), "CreateFinish");
    // One entry stands for one call, so the two refused creations never reached the platform.
    EXPECT_EQ(fake->argsOf("create"), (std::vector<rt::Json>{rt::Json{4, 8, 640, 360}}));
    EXPECT_TRUE(api->GetCreateStatus());
    // A second creation keeps the view and takes the new callback.
    std::vector<std::string> second;
    EXPECT_EQ(api->CreateWebView(rt::Value(state), NamesInto(second)), "CreateFinish");
    EXPECT_EQ(fake->countOf("create"), 1u);
    // A load without an address fails at once, which shows who holds the callback: the new one
    // gets the error and the first one gets nothing.
    api->LoadURL(rt::Value());
    EXPECT_EQ(second, (std::vector<std::string>{"LoadURLError"}));
    EXPECT_TRUE(statuses.empty());

    // The backend resets to initialised: the view goes, the flag stays.
    api->ResetWebView();
    EXPECT_FALSE(api->GetCreateStatus());
    EXPECT_TRUE(api->GetInitStatus());
    EXPECT_EQ(fake->countOf("dispose"), 1u);
    EXPECT_EQ(fake->view(), nullptr);
    EXPECT_EQ(api->GetLocation(), "");
}

TEST_F(NativeWebViewAPITest, AMissingUnsupportedOrRefusingExtensionGivesNoView) {
    struct Case {
        const char* name;
        const char* script;  // null: the extension is missing
        const char* init;
    };
    // In the last case DoInit still answers InitFinish, because the refusal comes only later.
    // GetInitStatus is what tells the two apart.
    const Case cases[] = {
        {"missing", nullptr, "InitError1"},
        {"not supported", R"({"state": {"supported": false}})", "InitError0"},
        {"the platform refuses", R"({"state": {"initSuccess": false}})", "InitFinish"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fixture's own fake or the one from the case before, so the missing case
        // really has no extension.
        bridge.uninstall(wv::kId);
        if (c.script) {
            auto f = std::make_shared<rt::FakeWebView>();
            f->loadScript(rt::Json::parse(c.script));
            bridge.install(std::string(wv::kId), f);
        }
        auto a = std::make_shared<NativeWebViewAPI>("android");
        EXPECT_EQ(a->DoInit(), c.init);
        // The 50 ms delay was set on the fixture's fake and not on this one, so a short advance is
        // enough.
        loop.advance(10);
        EXPECT_FALSE(a->GetInitStatus());
        std::vector<std::string> got;
        // The creation fails but its callback is kept, which is how the load below can still
        // report its error.
        EXPECT_EQ(a->CreateWebView(rt::Value(state), NamesInto(got)), "CreateError");
        a->LoadURL(rt::Value(rt::Json{{"sURL", web.url("/page.html")}}));
        EXPECT_EQ(got, (std::vector<std::string>{"LoadURLError"}));
        a->SetWebViewLoadURLListen(true);  // a debug line, no throw
        a->ShowAPIInfo();
    }
}

TEST_F(NativeWebViewAPITest, ARealPageReportsCompletionChangesAndErrorsWithTheViewsData) {
    Ready();
    // Location changes have a listener switch of their own; Ready turns on only the one for loads.
    api->SetWebViewChangeListen(true);
    // The token in the query is there for the last check of this test, which looks for it in the
    // debug lines.
    Load(web.url("/page.html?token=Tk-771"));
    ASSERT_EQ(statuses.back().sStatus, "Complete");
    // This refers to an element of the list, so it must not be used once the list grows or is
    // cleared.
    const rt::Json& done = statuses.back().mData;
    EXPECT_EQ(done["sLocation"], web.url("/page.html?token=Tk-771"));
    EXPECT_EQ(done["sUserAgent"], "FakeWebView/1.0");
    EXPECT_EQ(done["iStatusCode"], 200);
    EXPECT_EQ(done["iCode"], 0);
    EXPECT_EQ(api->GetLocation(), web.url("/page.html?token=Tk-771"));

    // The user follows a link: the change is reported, then the page's completion.
    statuses.clear();
    fake->view()->followLink(web.url("/next.html"));
    ASSERT_TRUE(loop.pumpUntil([&] { return statuses.size() >= 2; }));
    EXPECT_EQ(statuses[0].sStatus, "LocationChange");
    EXPECT_EQ(statuses[0].mData["sLocation"], web.url("/next.html"));

    // A page with status 404 did load, and is still reported as an error.
    Load(web.url("/gone.html"));
    EXPECT_EQ(statuses.back().sStatus, "Error");
    EXPECT_EQ(statuses.back().mData["iStatusCode"], 404);

    // A load the page interrupted (code 102) is not a failure; other codes are.
    statuses.clear();
    fake->raise(std::string(wv::kError), {{"code", 102}, {"data", "interrupted"}});
    EXPECT_TRUE(statuses.empty());
    fake->raise(std::string(wv::kError), {{"code", -1009}, {"data", "offline"}});
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0].mData["iCode"], -1009);
    EXPECT_EQ(statuses[0].mData["sData"], "offline");

    // Listeners off: nothing more is reported.
    api->SetWebViewLoadURLListen(false);
    api->SetWebViewChangeListen(false);
    statuses.clear();
    api->LoadURL(rt::Value(rt::Json{{"sURL", web.url("/page.html")}}));
    // No status will come, so the wait is on the view itself. Both conditions are needed: the view
    // may not be loading yet, and the address may change before the page is complete.
    ASSERT_TRUE(loop.pumpUntil([&] {
        return !fake->view()->loading() && fake->view()->location() == web.url("/page.html");
    }));
    EXPECT_TRUE(statuses.empty());

    // The wrapper may log its loads, but the query with the token must not appear in any line.
    for (const auto& l : lines) EXPECT_EQ(l.find("Tk-771"), std::string::npos) << l;
}

TEST_F(NativeWebViewAPITest, PlacementSetsOnlyTheGivenValues) {
    Ready();
    // A value of -1 leaves that part as it was: the view at 4, 8, 640, 360 becomes 5, 8, 300, 360.
    api->SetPosAndSize(5, -1, 300, -1);
    EXPECT_EQ(fake->view()->viewPort().x, 5);
    EXPECT_EQ(fake->view()->viewPort().y, 8);
    EXPECT_EQ(fake->view()->viewPort().width, 300);
    EXPECT_EQ(fake->view()->viewPort().height, 360);
    // The unchanged value is not written again with its old number; the setter is not called at
    // all.
    EXPECT_EQ(fake->countOf("setY"), 0u);
    api->SetViewport(rt::Value(rt::Json{{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}}));
    EXPECT_EQ(fake->view()->viewPort().height, 4);
    api->SetVisibleStatus(true);
    EXPECT_EQ(fake->state()["visible"], true);
}

}  // namespace
