// The real loop sleeps between work: socket data and calls posted from another thread wake it at
// once, each for one wake-up, without a poll every few milliseconds. Every run is bounded by a
// quitting time-out, so a lost wake-up fails instead of hanging.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "runtime/net/TextSocket.h"
#include "runtime/net/URLLoader.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace {

using Steady = std::chrono::steady_clock;

struct LoopSleep : ::testing::Test {
    rt::EventLoop loop{std::make_shared<rt::RealClock>()};
    testkit::TestGateway gateway;
    rt::TextSocket socket{&loop};
    std::vector<std::string> texts;

    void SetUp() override {
        loop.setFrameRate(0.01);  // no frame comes due during a test
        socket.addEventListener(rt::Event::CONNECT, [this](rt::Event&) { loop.quit(); });
        socket.addEventListener(rt::DataEvent::DATA, [this](rt::Event& e) {
            texts.push_back(e.as<rt::DataEvent>()->data);
            loop.quit();
        });
    }
    // Runs until a handler quits or 3 s pass; the ms it took.
    int64_t runBounded() {
        auto guard = loop.setTimeout([this] { loop.quit(); }, 3000);
        auto start = Steady::now();
        loop.run();
        loop.clearTimeout(guard);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
    }
};

TEST_F(LoopSleep, SocketDataAndPostsWakeTheLoopAtOnce) {
    socket.connect("127.0.0.1", gateway.port());
    ASSERT_LT(runBounded(), 2000);
    ASSERT_TRUE(socket.connected());

    // The answer comes 150 ms later: the loop sleeps on the socket meanwhile.
    gateway.onText("ASK", {"hello"});
    gateway.setReplyDelayMs(150);
    socket.send("ASK");
    uint64_t before = loop.wakeUps();
    const int64_t waited = runBounded();
    EXPECT_GE(waited, 140);
    EXPECT_LT(waited, 2000);
    EXPECT_EQ(texts, (std::vector<std::string>{"hello"}));
    EXPECT_LE(loop.wakeUps() - before, 3u);  // not one every few ms

    // A call posted once the loop has gone to sleep wakes it.
    before = loop.wakeUps();
    std::thread poster([this, before] {
        while (loop.wakeUps() == before) std::this_thread::yield();
        loop.post([this] { loop.quit(); });
    });
    const int64_t took = runBounded();
    poster.join();
    EXPECT_LT(took, 2000);
    EXPECT_EQ(loop.wakeUps() - before, 1u);
}

// The sources are polled once a wake-up, not held for the next frame: socket data and a call
// posted from another thread, both arriving between two frames, run before the next pulse. The
// post's wake-up is cleared once read, so the loop sleeps again rather than spinning on it.
TEST_F(LoopSleep, SocketDataAndAPostBetweenTwoFramesRunBeforeTheNextFrame) {
    socket.connect("127.0.0.1", gateway.port());
    ASSERT_LT(runBounded(), 2000);
    ASSERT_TRUE(socket.connected());

    loop.setFrameRate(1);  // the next frame is a second away from each one
    gateway.onText("ASK", {"hello"});
    gateway.setReplyDelayMs(100);
    uint64_t askedIn = 0, postedIn = 0, dataIn = 0, wakeUpsAtAsk = 0;
    socket.addEventListener(rt::DataEvent::DATA, [&](rt::Event&) { dataIn = loop.frameCount(); });
    std::thread poster;
    loop.addFrameHandler([&] {
        if (askedIn) return;
        askedIn = loop.frameCount();
        wakeUpsAtAsk = loop.wakeUps();
        socket.send("ASK");
        // Posted as soon as the loop has gone to sleep after this frame.
        poster = std::thread([&] {
            while (loop.wakeUps() == wakeUpsAtAsk) std::this_thread::yield();
            loop.post([&] {
                postedIn = loop.frameCount();
                if (dataIn) loop.quit();
            });
        });
    });
    for (int i = 0; i < 3 && !(dataIn && postedIn); ++i) runBounded();
    const uint64_t wakeUps = loop.wakeUps() - wakeUpsAtAsk;
    if (poster.joinable()) poster.join();
    ASSERT_EQ(texts, (std::vector<std::string>{"hello"}));
    EXPECT_GT(askedIn, 0u);
    EXPECT_EQ(postedIn, askedIn);
    EXPECT_EQ(dataIn, askedIn);
    // The write's end, the post and the data: a few wake-ups, not one per poll of a marked fd.
    EXPECT_LE(wakeUps, 6u);
}

// A loop that is behind (each frame takes longer than the frame period, as a slow drawing does)
// still polls its sources between frames: socket data arrives while frames keep coming due.
TEST_F(LoopSleep, FramesLongerThanTheirPeriodDoNotStarveTheSockets) {
    socket.connect("127.0.0.1", gateway.port());
    ASSERT_LT(runBounded(), 2000);
    ASSERT_TRUE(socket.connected());

    loop.setFrameRate(100);  // a 10 ms period, and each frame below works for 25 ms
    gateway.onText("ASK", {"hello"});
    uint64_t askedIn = 0, dataIn = 0;
    socket.addEventListener(rt::DataEvent::DATA, [&](rt::Event&) { dataIn = loop.frameCount(); });
    loop.addFrameHandler([&] {
        if (!askedIn) {
            askedIn = loop.frameCount();
            socket.send("ASK");
        }
        const auto busyUntil = Steady::now() + std::chrono::milliseconds(25);
        while (Steady::now() < busyUntil) {
        }
    });
    runBounded();
    ASSERT_EQ(texts, (std::vector<std::string>{"hello"}));
    EXPECT_GT(askedIn, 0u);
    // The reply is read within a few frames of the request, not after the run's time-out.
    EXPECT_LE(dataIn - askedIn, 10u);
}

TEST_F(LoopSleep, AnHttpLoadWakesTheLoopForItsAnswer) {
    testkit::TestWebServer web;
    testkit::Reply slow = testkit::Reply::text("late");
    slow.delayMs = 150;
    web.on("/slow", slow);
    rt::URLLoader loader(&loop);
    std::vector<std::string> events;
    for (const char* type : {"complete", "ioError", "securityError"}) {
        loader.addEventListener(type, [&](rt::Event& e) {
            events.push_back(e.type());
            loop.quit();
        });
    }
    loader.load(rt::URLRequest(web.url("/slow")));
    const uint64_t before = loop.wakeUps();
    const int64_t took = runBounded();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(loader.data(), "late");
    EXPECT_GE(took, 140);
    EXPECT_LT(took, 2000);
    EXPECT_LE(loop.wakeUps() - before, 10u);  // not a poll every 2 ms
}

}  // namespace
