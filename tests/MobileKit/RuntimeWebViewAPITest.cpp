/*
 * Runs the web view API against pages from a test web server, with a real event loop and stage. A
 * recorder passed to CreateWebView stores the reported statuses, and a replaceable hook lets a
 * test call back into the API from inside a report. Tests load a page, pump the loop until it
 * completes or fails, and then compare the names and data received. The last two tests also check
 * the static helpers that mask an address for the log and match it against an operator's page.
 */
#include "MobileKit/RuntimeWebViewAPI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/kernel/Kernel.h"
#include "testkit/TestWebServer.h"

namespace {

using MobileKit::RuntimeWebViewAPI;
using testkit::Reply;

// Member order matters: the loop needs the clock and the stage needs the loop. The debug lines are
// declared before the API because its debug function writes to them, so they are still there when
// the fixture lets go of the API.
struct RuntimeWebViewAPITest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{1280, 720, &loop};
    testkit::TestWebServer web;
    std::vector<std::string> lines;
    std::shared_ptr<RuntimeWebViewAPI> api = std::make_shared<RuntimeWebViewAPI>(
        "pc", [this](const std::string& l) { lines.push_back(l); });
    struct Status {
        std::string sStatus;
        rt::Json mData;
    };
    std::vector<Status> statuses;
    // Called after a status has been stored. It does nothing until a test replaces it to act from
    // inside the callback.
    std::function<void(const Status&)> onStatus = [](const Status&) {};
    rt::Json state = {{"sURL", ""}, {"iViewX", 0}, {"iViewY", 0}, {"iViewW", 0}, {"iViewH", 0}};

    void SetUp() override {
        web.on("/page.html", Reply::html("<title>Lobby news</title><a href=next.html>n</a>"));
        web.on("/next.html", Reply::html("<title>Next</title>"));
        web.on("/gone.html", Reply::html("<title>Not here</title>", 404));
        ASSERT_EQ(api->DoInit(), "InitFinish");
    }
    // The first argument is the status name and the second its data. The status is stored before
    // the hook runs, so it is already in the list if the hook resets the view. The target vector
    // must outlive the callback.
    rt::Callback Recorder(std::vector<Status>* into) {
        return [this, into](const rt::Args& a) {
            Status s{a.at(0).toString(), a.at(1).toJson()};
            into->push_back(s);
            onStatus(s);
            return rt::Value();
        };
    }
    static rt::Value Load(const std::string& url) { return rt::Value(rt::Json{{"sURL", url}}); }
    // Waits until a page has finished or failed.
    void Settle() {
        // Only the last status is looked at, so a "Complete" left from an earlier load would end
        // the wait at once. A failed assertion here leaves this helper, not the calling test.
        ASSERT_TRUE(loop.pumpUntil([&] {
            return !statuses.empty() &&
                   (statuses.back().sStatus == "Complete" || statuses.back().sStatus == "Error");
        }));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : statuses) out.push_back(s.sStatus);
        return out;
    }
};

TEST_F(RuntimeWebViewAPITest, DrivesAPageAsTheShellDoes) {
    // The shell shows the page on completion from inside the callback and listens for changes.
    onStatus = [this](const Status& s) {
        if (s.sStatus != "Complete") return;
        // Load listening ends inside the first "Complete", so the link followed later yields no
        // second one. Change listening begins only here, which is why the first page's own address
        // change is not reported.
        api->SetWebViewLoadURLListen(false);
        api->SetVisibleStatus(true);
        api->SetPosAndSize(10, 20, 300, 200);
        api->SetWebViewChangeListen(true);
    };
    ASSERT_EQ(api->CreateWebView(rt::Value(state), Recorder(&statuses)), "CreateFinish");
    api->SetWebViewChangeListen(false);
    api->SetVisibleStatus(false);
    api->SetWebViewLoadURLListen(true);
    api->LoadURL(Load(web.url("/page.html")));
    Settle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Complete"}));
    EXPECT_EQ(statuses[0].mData["sLocation"], web.url("/page.html"));
    EXPECT_EQ(statuses[0].mData["sTitle"], "Lobby news");
    // The status code stays -1 even for a page that loaded.
    EXPECT_EQ(statuses[0].mData["iStatusCode"], -1);
    ASSERT_NE(api->View(), nullptr);
    EXPECT_EQ(api->View()->stage(), &stage);
    EXPECT_EQ(api->View()->viewPort().width, 300);
    EXPECT_EQ(api->GetLocation(), web.url("/page.html"));

    api->View()->followLink("next.html");
    ASSERT_TRUE(loop.pumpUntil([&] { return statuses.size() == 2; }));
    // The condition never holds, so this pumps for its whole limit and gives an unwanted extra
    // report time to show up.
    loop.pumpUntil([] { return false; }, 30);
    // The load listeners are off now: only the change is reported.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Complete", "LocationChange"}));
    EXPECT_EQ(statuses[1].mData["sLocation"], web.url("/next.html"));

    api->SetVisibleStatus(false);
    EXPECT_FALSE(api->View()->visible());
}

TEST_F(RuntimeWebViewAPITest, EdgesOfCreationLoadingAndPlacement) {
    // No creation object: an error, but the callback is taken for the next report.
    EXPECT_EQ(api->CreateWebView(rt::Value(), Recorder(&statuses)), "CreateError");
    // No loop turn is needed: the refusal is reported during the call, with the default data of -1
    // codes and empty strings.
    api->LoadURL(Load(web.url("/page.html")));
    ASSERT_EQ(Names(), (std::vector<std::string>{"LoadURLError"}));
    EXPECT_EQ(statuses[0].mData, (rt::Json{{"iCode", -1},
                                           {"sData", ""},
                                           {"sLocation", ""},
                                           {"sUserAgent", ""},
                                           {"iStatusCode", -1},
                                           {"sTitle", ""}}));
    EXPECT_EQ(api->GetLocation(), "");

    ASSERT_EQ(api->CreateWebView(rt::Value(state), Recorder(&statuses)), "CreateFinish");
    api->LoadURL(rt::Value());  // no load object
    EXPECT_EQ(statuses.back().sStatus, "LoadURLError");

    // A second creation without a reset keeps the view and its stage and takes the new callback
    // (the shell calls the backend by name).
    rt::WebView* first = api->View();
    // Takes the reports after the second creation. The first list must then stay empty, which
    // shows that the callback was replaced and not added.
    std::vector<Status> second;
    ASSERT_EQ(api->callMethod("CreateWebView", {rt::Value(state), rt::Value(Recorder(&second))})
                  .toString(),
              "CreateFinish");
    EXPECT_EQ(api->View(), first);
    api->SetVisibleStatus(true);
    EXPECT_EQ(api->View()->stage(), &stage);

    // Sets a known placement of 1, 2, 3, 4. The rows below each hold one negative value, and such
    // a call must be dropped as a whole: after {1, 2, 3, -1} the height is still 4.
    api->callMethod("SetPosAndSize", {rt::Value(1), rt::Value(2), rt::Value(3), rt::Value(4)});
    for (const auto& bad :
         {std::vector<double>{-1, 2, 3, 4}, {1, -1, 3, 4}, {1, 2, -1, 4}, {1, 2, 3, -1}}) {
        api->SetPosAndSize(bad[0], bad[1], bad[2], bad[3]);
        EXPECT_EQ(api->View()->viewPort().x, 1);
        EXPECT_EQ(api->View()->viewPort().height, 4);
    }

    // An error carries the default data object.
    api->SetWebViewLoadURLListen(true);
    statuses.clear();
    // The server sends this page with status 404, and that counts as "Error" although it has a
    // body and a title. Neither its address nor the 404 reaches the callback.
    api->LoadURL(Load(web.url("/gone.html")));
    ASSERT_TRUE(loop.pumpUntil([&] { return !second.empty(); }));
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(second.back().sStatus, "Error");
    EXPECT_EQ(second.back().mData["sLocation"], "");
    EXPECT_EQ(second.back().mData["iStatusCode"], -1);

    // Listening without a view only writes a line.
    api->ResetWebView();
    EXPECT_EQ(api->View(), nullptr);
    api->SetWebViewChangeListen(true);
    api->SetWebViewLoadURLListen(true);
    api->SetVisibleStatus(true);
    // A reset removes the view but leaves the initialised and created flags set.
    EXPECT_TRUE(api->GetInitStatus() && api->GetCreateStatus());
}

TEST_F(RuntimeWebViewAPITest, AResetFromInsideAReportIsSafeAndEndsEveryReport) {
    // Drops the view while its own completion is still being reported, so the API must not depend
    // on the view once the callback returns.
    onStatus = [this](const Status& s) {
        if (s.sStatus == "Complete") api->ResetWebView();
    };
    ASSERT_EQ(api->CreateWebView(rt::Value(state), Recorder(&statuses)), "CreateFinish");
    api->SetWebViewLoadURLListen(true);
    api->SetWebViewChangeListen(true);
    api->LoadURL(Load(web.url("/page.html")));
    Settle();
    loop.pumpUntil([] { return false; }, 30);
    // With both listeners on, the address change comes before the completion, and nothing follows
    // the reset.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LocationChange", "Complete"}));
    EXPECT_EQ(api->View(), nullptr);
    EXPECT_EQ(api->GetLocation(), "");

    // Dispose forgets the debug function: later lines go to the trace output, not to it.
    api->Dispose("Main");
    const size_t before = lines.size();
    api->SetVisibleStatus(true);
    EXPECT_EQ(lines.size(), before);
}

TEST_F(RuntimeWebViewAPITest, DebugLinesNeverShowTheQueryOrFragmentOfAPage) {
    web.on("/mobile/mi/loginFinish.html", Reply::html("<title>Done</title>"));
    // The query and the fragment carry distinct markers so that a leak of either one can be told
    // apart in the lines.
    const std::string page = web.url("/mobile/mi/loginFinish.html") + "?data=SECRETDATA#tokenFRAG";
    ASSERT_EQ(api->CreateWebView(rt::Value(state), Recorder(&statuses)), "CreateFinish");
    api->SetWebViewLoadURLListen(true);
    api->SetWebViewChangeListen(true);
    api->LoadURL(Load(page));
    Settle();
    EXPECT_NE(statuses.back().mData["sLocation"].get<std::string>().find("SECRETDATA"),
              std::string::npos)
        << "the callback gets the whole address";
    api->ShowAPIInfo();
    bool sawLocation = false;
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("SECRETDATA"), std::string::npos) << l;
        EXPECT_EQ(l.find("tokenFRAG"), std::string::npos) << l;
        // Shows that the address was logged in its masked form; without this, the two checks above
        // would also pass on an empty log.
        if (l.find("loginFinish.html?***") != std::string::npos) sawLocation = true;
    }
    EXPECT_TRUE(sawLocation);

    struct Case {
        const char* in;
        const char* out;
    };
    // A question mark after the hash belongs to the fragment, so "#f?x" becomes a single "#***"
    // and gets no query mask.
    for (const Case& c : {Case{"https://h/p.html", "https://h/p.html"},
                          Case{"https://h/p.html?a=1", "https://h/p.html?***"},
                          Case{"https://h/p.html#f", "https://h/p.html#***"},
                          Case{"https://h/p.html?a=1#f", "https://h/p.html?***#***"},
                          Case{"https://h/p.html#f?x", "https://h/p.html#***"}})
        EXPECT_EQ(RuntimeWebViewAPI::LocationForLog(c.in), c.out) << c.in;
}

TEST_F(RuntimeWebViewAPITest, OperatorPagesAreMatchedOnTheParsedAddress) {
    const std::string site = "https://www.site.example/mobile/mi/loginFinish.html";
    struct Case {
        const char* location;
        bool allowHttp;
        bool match;
    };
    // Scheme, host, port and the last path segment decide the match, while the directory may
    // differ: /other/loginFinish.html is accepted. Plain http passes only when allowed, port 8443
    // does not equal the default one, and the site's name inside a longer host or a query does not
    // count.
    const Case cases[] = {
        {"https://www.site.example/mobile/mi/loginFinish.html?data=1", false, true},
        {"https://www.site.example/other/loginFinish.html", false, true},
        {"http://www.site.example/mobile/mi/loginFinish.html", false, false},
        {"http://www.site.example/mobile/mi/loginFinish.html", true, true},
        {"https://evil.example/mobile/mi/loginFinish.html", false, false},
        {"https://www.site.example.evil.example/loginFinish.html", false, false},
        {"https://evil.example/?u=https://www.site.example/loginFinish.html", false, false},
        {"https://www.site.example/mobile/mi/loginFinish.html.evil", false, false},
        {"https://www.site.example:8443/mobile/mi/loginFinish.html", false, false},
        {"javascript:loginFinish.html", true, false},
        {"not an address", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            RuntimeWebViewAPI::IsOperatorPage(c.location, site, "loginFinish.html", c.allowHttp),
            c.match)
            << c.location << (c.allowHttp ? " (http allowed)" : "");
    // An empty page name matches nothing, not even the site's own address.
    EXPECT_FALSE(RuntimeWebViewAPI::IsOperatorPage(site, site, "", true));
}

}  // namespace
