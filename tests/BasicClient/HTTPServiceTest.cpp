/*
 * Drives the HTTP service against a local web server and records each hook call as one line of
 * text, so a test can compare the whole sequence of outcomes. A request carries a tag that comes
 * back with its answer or error, and the tests follow that tag through replacement, nested
 * requests, empty answers and failures. The loop runs on a manual clock, while replies travel over
 * real connections, so tests pump the loop until a count is reached.
 */
#include "BasicClient/HTTPService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "testkit/TestWebServer.h"

namespace {

using testkit::Reply;

struct HTTPServiceTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    testkit::TestWebServer web;
    std::vector<std::string> outcomes;  // "rsp <tag> <text>" or "err <text>"
    // Optional extra step for one test; it runs after the outcome has been recorded, while the
    // service is still inside its answer hook.
    std::function<void(const std::string&, const std::string&)> onRsp;
    // The hooks capture this fixture and the service holds the loop's address, so it is declared
    // last: members are destroyed in reverse order, and the service goes before what it uses.
    bc::HTTPService http{
        {[this](const std::string& info, const std::string& tag) {
             outcomes.push_back("rsp " + tag + " " + info);
             if (onRsp) onRsp(info, tag);
         },
         [this](const std::string& msg) { outcomes.push_back("err " + msg); }, nullptr},
        &loop};

    void SetUp() override { http.SetHTTPServiceListen(true); }
    // The count covers all outcomes since the list was last cleared, not new ones, so a test's
    // second request waits for 2. Returns false if they do not arrive in time.
    bool waitFor(size_t n) {
        return loop.pumpUntil([&] { return outcomes.size() >= n; }, 5000);
    }
};

// The fifth argument is the tag; the third selects GET with 0 and POST with 1.
TEST_F(HTTPServiceTest, GetJoinsTheQueryAsGivenAndPostSendsAFormBody) {
    web.on("/web/SignIn", Reply::text("{\"result\":0}"));
    http.SendHTTPReq(web.url("/web/SignIn"), "", 0, "Lobby", "SignIn");
    ASSERT_TRUE(waitFor(1));
    http.SendHTTPReq(web.url("/web/SignIn"), "data=a+b%2F|sig", 0, "Lobby", "SignIn");
    ASSERT_TRUE(waitFor(2));
    http.SendHTTPReq(web.url("/web/SignIn"), "data=xyz&nonce=1", 1, "Lobby", "GetTheChest");
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"rsp SignIn {\"result\":0}", "rsp SignIn {\"result\":0}",
                                        "rsp GetTheChest {\"result\":0}"}));
    auto reqs = web.requests();
    ASSERT_EQ(reqs.size(), 3u);
    // An empty query adds no "?" to the address.
    EXPECT_EQ(reqs[0].target, "/web/SignIn");
    // The plus sign, the escape and the bar arrive unchanged; encoding the query again would turn
    // "%2F" into "%252F".
    EXPECT_EQ(reqs[1].target, "/web/SignIn?data=a+b%2F|sig");
    EXPECT_EQ(reqs[2].method, "POST");
    EXPECT_EQ(reqs[2].body, "data=xyz&nonce=1");
    EXPECT_EQ(reqs[2].header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    // A delivered answer clears the tag.
    EXPECT_EQ(http.sHTTPPktName, "");
}

TEST_F(HTTPServiceTest, ASecondRequestReplacesTheFirstWhoseOutcomeNeverArrives) {
    Reply slow = Reply::text("first");
    slow.delayMs = 200;
    web.on("/first", slow);
    web.on("/second", Reply::text("second"));
    http.SendHTTPReq(web.url("/first"), "", 0, "A", "DailyMission");
    http.SendHTTPReq(web.url("/second"), "", 0, "B", "GCT2WEB_REQ_PLAYERINFO");
    ASSERT_TRUE(waitFor(1));
    // The first reply is held for 200 ms, so pumping for 400 ms more gives a stray outcome time to
    // show up.
    loop.pumpUntil([] { return false; }, 400);
    EXPECT_EQ(outcomes, std::vector<std::string>{"rsp GCT2WEB_REQ_PLAYERINFO second"});
}

TEST_F(HTTPServiceTest, ARequestStartedInsideTheAnswerHookKeepsItsOwnTag) {
    web.on("/prize", Reply::text("{\"proto\":\"prize\"}"));
    web.on("/missions", Reply::text("{\"daily_missions\":[]}"));
    // The nested request sets a new tag while the first answer is still being handled. If the
    // service cleared its tag after this hook instead of before, the second answer would arrive
    // without "DailyMission".
    onRsp = [&](const std::string&, const std::string& tag) {
        if (tag == "getActivityPrize")
            http.SendHTTPReq(web.url("/missions"), "", 0, "Main", "DailyMission");
    };
    http.SendHTTPReq(web.url("/prize"), "", 0, "Main", "getActivityPrize");
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(outcomes[1], "rsp DailyMission {\"daily_missions\":[]}");
}

TEST_F(HTTPServiceTest, AnEmptyAnswerIsDroppedAndKeepsTheTag) {
    web.on("/empty", Reply::text(""));
    web.on("/full", Reply::text("ok"));
    http.SendHTTPReq(web.url("/empty"), "", 0, "A", "SignIn");
    // No outcome will come to wait for, so the end is seen from the request count and the idle
    // loader.
    ASSERT_TRUE(
        loop.pumpUntil([&] { return web.requestCount() == 1 && !http.mURLLoader->loading(); }));
    loop.runUntilIdle();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(http.sHTTPPktName, "SignIn");
    http.SendHTTPReq(web.url("/full"), "", 0, "B", "GetTheChest");
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(outcomes[0], "rsp GetTheChest ok");
}

TEST_F(HTTPServiceTest, FailuresArriveAsTagAndDescription) {
    web.on("/500", Reply::text("boom", 500));
    web.on("/reset", Reply::resetConnection());
    // An error status and a broken connection must take the same path: the tag, "&", then a
    // description that is not empty.
    for (const char* path : {"/500", "/reset"}) {
        // waitFor counts from the start of the list, so the first path's error would satisfy the
        // second wait at once.
        outcomes.clear();
        http.SendHTTPReq(web.url(path), "", 0, "Lobby", "SignIn");
        ASSERT_TRUE(waitFor(1)) << path;
        EXPECT_TRUE(outcomes[0].starts_with("err SignIn&")) << outcomes[0];
        EXPECT_GT(outcomes[0].size(), std::string("err SignIn&").size());
    }
}

TEST_F(HTTPServiceTest, AWebServiceCallLeavesTheRequestInFlightAlone) {
    Reply slow = Reply::text("mine");
    slow.delayMs = 100;
    web.on("/mine", slow);
    web.on("/notice", Reply::text("ignored"));
    http.SendHTTPReq(web.url("/mine"), "", 0, "A", "SignIn");
    // This call has no tag, and its answer reaches neither hook; the slower tagged request must
    // still deliver its own.
    http.SendWebService(web.url("/notice"), "a=1", 1, "Main");
    ASSERT_TRUE(waitFor(1));
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 2; }));
    EXPECT_EQ(outcomes, std::vector<std::string>{"rsp SignIn mine"});
}

TEST_F(HTTPServiceTest, ARequestHasNoTimeOutOfItsOwn) {
    // Held (boundedly) until the test lets it go.
    std::promise<void> answer;
    // share() makes the future copyable, so the handler lambda can be copied as well; a plain
    // future can only be moved.
    web.on("/slow", [gate = answer.get_future().share()](const testkit::LoggedRequest&) {
        gate.wait_for(std::chrono::seconds(5));
        return Reply::text("late");
    });
    http.SendHTTPReq(web.url("/slow"), "", 0, "Lobby", "SignIn");
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    // Ten minutes pass on the manual clock only. The handler's five-second limit runs in real time
    // and is unaffected.
    loop.advance(10 * 60 * 1000);  // the loop's clock runs far ahead while the reply is held
    loop.runUntilIdle();
    EXPECT_TRUE(outcomes.empty());
    answer.set_value();
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(outcomes, std::vector<std::string>{"rsp SignIn late"});
}

TEST_F(HTTPServiceTest, AfterTheReleaseNoRequestIsSent) {
    http.ReleaseHTTPLoader();
    http.SendHTTPReq(web.url("/x"), "", 0, "A", "SignIn");
    loop.runUntilIdle();
    EXPECT_EQ(web.requestCount(), 0u);
    // Building a request is static and needs no loader, so it still works after the release.
    EXPECT_EQ(bc::HTTPService::MakeRequest("u", "", 0).url, "u");
}

}  // namespace
