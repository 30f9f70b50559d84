#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio.hpp>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/net/TextSocket.h"
#include "testkit/TestGateway.h"

namespace {

struct TextSocketTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    testkit::TestGateway gateway;
    rt::TextSocket socket;
    std::vector<std::string> events;
    std::vector<std::string> texts;

    void SetUp() override {
        for (auto type : {rt::Event::CONNECT, rt::Event::CLOSE}) {
            socket.addEventListener(
                type, rt::Listener([this](rt::Event& e) { events.push_back(e.type()); }));
        }
        socket.addEventListener(rt::DataEvent::DATA, rt::Listener([this](rt::Event& e) {
                                    texts.push_back(e.as<rt::DataEvent>()->data);
                                }));
        for (auto type : {rt::ErrorEvent::IO_ERROR, rt::ErrorEvent::SECURITY_ERROR}) {
            socket.addEventListener(
                type, rt::Listener([this](rt::Event& e) {
                    events.push_back(e.type() + ":" + e.as<rt::ErrorEvent>()->kind);
                }));
        }
    }

    // Waits for this very connection at the gateway's end, also after a reconnect.
    void connect() {
        const size_t accepted = gateway.connectionCount();
        socket.connect("127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return socket.connected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
    }
    bool waitTexts(size_t n) {
        return loop.pumpUntil([&] { return texts.size() >= n; });
    }
};

TEST_F(TextSocketTest, FramesBothWaysWithOneZeroByte) {
    connect();
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    socket.send(R"({"proto":"CLT2SVR_REQ_PING"})");
    socket.send("PING");
    socket.send("cut\0here");  // a zero byte would split the message: the text ends there
    ASSERT_TRUE(gateway.waitForReceived(loop, 3));
    EXPECT_EQ(gateway.received(),
              (std::vector<std::string>{R"({"proto":"CLT2SVR_REQ_PING"})", "PING", "cut"}));

    // Thai text passes through as UTF-8 bytes.
    gateway.send(R"({"proto":"SVR2CLT_RSP_PING","nick":"สวัสดี"})");
    ASSERT_TRUE(waitTexts(1));
    EXPECT_EQ(texts[0], R"({"proto":"SVR2CLT_RSP_PING","nick":"สวัสดี"})");
}

TEST_F(TextSocketTest, ReceiveStreamIsCutAtEveryZeroByte) {
    connect();
    gateway.sendRaw(std::string("one\0two\0", 8));  // many in one write
    gateway.sendRaw("thr");                         // split across writes
    ASSERT_TRUE(waitTexts(2));
    gateway.sendRaw(std::string("ee\0\0[1,2]\0", 10));  // an empty frame and a JSON array
    ASSERT_TRUE(waitTexts(5));
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three", "", "[1,2]"}));
}

TEST_F(TextSocketTest, BytesThatAreNotUtf8ArriveAsReplacementCharacters) {
    connect();
    struct Case {
        std::string sent;
        std::string delivered;
    } cases[] = {
        {"a\xFFz", "a\xEF\xBF\xBDz"},  // a byte that never starts UTF-8
        {"\x80ok", "\xEF\xBF\xBDok"},  // a stray continuation byte
        {"nick \xE0\xB8\x81\xE0\xB8", "nick \xE0\xB8\x81\xEF\xBF\xBD"},  // a cut Thai letter
        {"\xEF\xBF\xBD kept", "\xEF\xBF\xBD kept"},                      // a genuine U+FFFD
    };
    std::string bytes;
    for (const auto& c : cases) bytes += c.sent + std::string(1, '\0');
    gateway.sendRaw(bytes);
    ASSERT_TRUE(waitTexts(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(texts[i], cases[i].delivered) << i;
        EXPECT_TRUE(rt::utf16::isValidUtf8(texts[i])) << i;
    }
}

TEST_F(TextSocketTest, PeerCloseRaisesCloseButClientCloseRaisesNothing) {
    connect();
    gateway.closeClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "close"}));
    EXPECT_FALSE(socket.connected());
    EXPECT_THROW(socket.send("late"), rt::Error);

    events.clear();
    connect();
    socket.close();
    loop.pumpUntil([] { return false; }, 100);
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
    EXPECT_FALSE(socket.connected());
}

TEST_F(TextSocketTest, AClientCloseWritesWhatIsQueuedFirstEvenWhenANewConnectFollows) {
    connect();
    // Large enough that most of it is still queued here when close() is called.
    std::vector<std::string> sent;
    for (int i = 0; i < 6; ++i)
        sent.push_back("line " + std::to_string(i) + " " +
                       std::string(300000, static_cast<char>('a' + i)));
    for (const auto& t : sent) socket.send(t);
    socket.close();
    EXPECT_FALSE(socket.connected());
    EXPECT_THROW(socket.send("late"), rt::Error);
    testkit::TestGateway next;
    socket.connect("127.0.0.1", next.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return socket.connected(); }));
    // The old connection ends only after its last text; the new one is not disturbed.
    ASSERT_TRUE(gateway.waitForClientClosed(loop));
    EXPECT_EQ(gateway.received(), sent);
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "connect"}));
    socket.send("on the new one");
    ASSERT_TRUE(next.waitForReceived(loop, 1));
    EXPECT_EQ(next.received(), std::vector<std::string>{"on the new one"});
}

TEST_F(TextSocketTest, AClosingFlushIsBoundedOnTheLoopClock) {
    // A peer that never reads: what does not fit the kernel's buffers stays queued here.
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(
        io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    socket.connect("127.0.0.1", acceptor.local_endpoint().port());
    ASSERT_TRUE(loop.pumpUntil([&] { return socket.connected(); }));
    asio::ip::tcp::socket peer = acceptor.accept();
    peer.non_blocking(true);
    const size_t total = 4 * (size_t{8} << 20);
    for (int i = 0; i < 4; ++i) socket.send(std::string(size_t{8} << 20, 'x'));
    loop.pumpUntil([] { return false; }, 100);
    socket.close();

    // Reads what has arrived without letting the client write more; true once the stream ended.
    std::array<char, 65536> buf{};
    size_t got = 0;
    auto drain = [&] {
        for (;;) {
            asio::error_code ec;
            got += peer.read_some(asio::buffer(buf), ec);
            if (ec == asio::error::would_block) return false;
            if (ec) return true;
        }
    };
    loop.advance(rt::TextSocket::kCloseFlushMs - 1);
    loop.pumpUntil([] { return false; }, 50);
    EXPECT_FALSE(drain());
    loop.advance(1);
    bool ended = false;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!ended && std::chrono::steady_clock::now() < until) {
        ended = drain();
        loop.runUntilIdle();
    }
    EXPECT_TRUE(ended);
    EXPECT_LT(got, total);
    EXPECT_EQ(events, std::vector<std::string>{"connect"});
}

TEST_F(TextSocketTest, AMessageOverTheLimitIsDroppedAndTheStreamGoesOnAtTheNextZero) {
    std::vector<std::string> lines;
    auto previous = rt::Console::setSink([&](std::string_view l) { lines.emplace_back(l); });
    connect();
    // Written in pieces, with the client reading in between, as a peer's stream arrives.
    auto sendLarge = [&](size_t n, char c) {
        const size_t piece = 256 * 1024;
        for (size_t done = 0; done < n; done += piece) {
            gateway.sendRaw(std::string(std::min(piece, n - done), c));
            loop.runUntilIdle();
        }
    };
    const size_t limit = rt::TextSocket::kMaxFrameBytes;
    sendLarge(limit + 1, 'x');
    gateway.sendRaw(std::string("tail\0after\0", 11));
    sendLarge(limit, 'y');  // a message of exactly the limit is kept
    gateway.sendRaw(std::string(1, '\0'));
    ASSERT_TRUE(waitTexts(2));
    rt::Console::setSink(previous);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "after");
    EXPECT_EQ(texts[1].size(), limit);
    EXPECT_EQ(texts[1].find_first_not_of('y'), std::string::npos);
    size_t dropped = 0;
    for (const auto& l : lines) dropped += l.find("is dropped") != std::string::npos;
    EXPECT_EQ(dropped, 1u);
    EXPECT_TRUE(socket.connected());
}

TEST_F(TextSocketTest, ClosingFromADataListenerDropsTheRestOfTheWrite) {
    connect();
    socket.addEventListener(rt::DataEvent::DATA,
                            rt::Listener([this](rt::Event&) { socket.close(); }));
    gateway.sendRaw(std::string("a\0b\0c\0", 6));
    loop.pumpUntil([] { return false; }, 100);
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
}

// A listener that waits for more texts inside a text's dispatch reads them from there; the rest
// of the first read still follows, each text once.
TEST_F(TextSocketTest, ADataListenerThatReadsAgainGetsTheNewerTextsAndTheRestFollows) {
    connect();
    bool nested = false;
    socket.addEventListener(rt::DataEvent::DATA, rt::Listener([&](rt::Event& e) {
                                if (e.as<rt::DataEvent>()->data != "a") return;
                                gateway.sendRaw(std::string("c\0", 2));
                                nested = loop.pumpUntil([&] {
                                    return std::count(texts.begin(), texts.end(), "c") > 0;
                                });
                            }));
    gateway.sendRaw(std::string("a\0b\0", 4));
    ASSERT_TRUE(waitTexts(3));
    loop.runUntilIdle();
    EXPECT_TRUE(nested);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "a");
    std::vector<std::string> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
}

// A read that did not fill the buffer took all there was: the round does not ask again, and what
// the peer writes behind it comes in the next round; runUntilIdle goes on until it is read.
TEST_F(TextSocketTest, AShortReadEndsTheRoundsReadingAndRunUntilIdleReadsWhatFollows) {
    connect();
    // Each text but the last has the gateway write the next while its round still runs.
    socket.addEventListener(rt::DataEvent::DATA, rt::Listener([&](rt::Event& e) {
                                const std::string& text = e.as<rt::DataEvent>()->data;
                                if (text == "a") gateway.sendRaw(std::string("b\0", 2));
                                if (text == "b") gateway.sendRaw(std::string("c\0", 2));
                            }));
    gateway.sendRaw(std::string("a\0", 2));
    // pumpUntil stops after the round that read "a".
    ASSERT_TRUE(waitTexts(1));
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
    loop.runUntilIdle();
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextSocketTest, APeerResetOfAnOpenConnectionIsAClose) {
    connect();
    gateway.resetClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"connect", "close"}));
    EXPECT_FALSE(socket.connected());
}

TEST_F(TextSocketTest, AListenerErrorIsReportedAndReadingGoesOn) {
    std::vector<std::string> uncaught;
    loop.uncaughtErrorEvents().addEventListener(
        "uncaughtError", rt::Listener([&](rt::Event& e) {
            uncaught.push_back(e.as<rt::UncaughtErrorEvent>()->message);
            e.preventDefault();
        }));
    socket.addEventListener(rt::DataEvent::DATA, rt::Listener([](rt::Event& e) {
                                if (e.as<rt::DataEvent>()->data == "bad")
                                    throw std::runtime_error("handler broke");
                            }));
    connect();
    gateway.sendRaw(std::string("bad\0after\0", 10));
    ASSERT_TRUE(waitTexts(2));
    gateway.send("later");
    ASSERT_TRUE(waitTexts(3));
    EXPECT_EQ(texts, (std::vector<std::string>{"bad", "after", "later"}));
    EXPECT_EQ(uncaught, std::vector<std::string>{"handler broke"});
    EXPECT_TRUE(socket.connected());
}

TEST_F(TextSocketTest, RefusedAndBadPortAreErrors) {
    gateway.stopListening();
    socket.connect("127.0.0.1", gateway.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"ioError:refused"});
    EXPECT_FALSE(socket.connecting());

    // Ports outside 1..65535 are never opened; the error comes after connect() returns.
    for (int32_t port : {70000, 0, -1}) {
        events.clear();
        socket.connect("127.0.0.1", port);
        EXPECT_TRUE(events.empty()) << port;
        loop.runUntilIdle();
        EXPECT_EQ(events, std::vector<std::string>{"securityError:policy"}) << port;
        EXPECT_FALSE(socket.connecting()) << port;
    }
}

TEST_F(TextSocketTest, ConnectTimesOutOnTheLoopClock) {
    // A listener with a full backlog that never accepts: the handshake never completes.
    asio::io_context io;
    asio::ip::tcp::acceptor full(io,
                                 asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    full.listen(0);
    // Raw non-blocking connects fill the queue without waiting for a handshake.
    std::vector<int> fillers;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(full.local_endpoint().port());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        (void)::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(fd);
    }
    struct Closer {
        std::vector<int>& fds;
        ~Closer() {
            for (int fd : fds) ::close(fd);
        }
    } closer{fillers};
    socket.setTimeout(5000);
    socket.connect("127.0.0.1", full.local_endpoint().port());
    loop.pumpUntil([] { return false; }, 200);
    if (socket.connected()) GTEST_SKIP() << "this kernel accepted past the backlog";
    EXPECT_TRUE(events.empty());
    loop.advance(4999);
    EXPECT_TRUE(events.empty());
    loop.advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"ioError:timeout"});
    EXPECT_FALSE(socket.connecting());
}

TEST_F(TextSocketTest, GatewayRulesAnswerByProto) {
    gateway.onPacket("CLT2SVR_REQ_PING", [](const rt::Json& p) {
        return std::vector<std::string>{
            rt::Json{{"proto", "SVR2CLT_RSP_PING"}, {"t", p["t"]}}.dump()};
    });
    gateway.onText("PING", {"PONG"});
    connect();
    socket.send(R"({"proto":"CLT2SVR_REQ_PING","t":5})");
    socket.send("PING");
    ASSERT_TRUE(waitTexts(2));
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"proto":"SVR2CLT_RSP_PING","t":5})", "PONG"}));
    auto ping = gateway.expectPacket(loop, "CLT2SVR_REQ_PING");
    ASSERT_TRUE(ping.has_value());
    EXPECT_EQ((*ping)["t"], 5);
    EXPECT_FALSE(gateway.expectPacket(loop, "CLT2SVR_REQ_PING", 50).has_value());
}

TEST_F(TextSocketTest, GatewayExpectsByFieldsAndCanStaySilentOrDelay) {
    gateway.onPacket("CLT2SVR_REQ_PING", [](const rt::Json& p) {
        return std::vector<std::string>{
            rt::Json{{"proto", "SVR2CLT_RSP_PING"}, {"t", p.at("t")}}.dump()};
    });
    connect();
    socket.send(R"({"proto":"CLT2SVR_REQ_BET","table":3,"chips":500})");
    socket.send(R"({"proto":"CLT2SVR_REQ_BET","table":7,"chips":500})");
    auto bet = gateway.expectPacket(loop, "CLT2SVR_REQ_BET", {{"table", 7}, {"chips", 500}});
    ASSERT_TRUE(bet.has_value());
    EXPECT_EQ((*bet)["table"], 7);
    EXPECT_FALSE(gateway.expectPacket(loop, "CLT2SVR_REQ_BET", {{"table", 9}}, 50).has_value());

    // Silent: the packet is read and kept, but the rule does not answer.
    gateway.setSilent(true);
    socket.send(R"({"proto":"CLT2SVR_REQ_PING","t":1})");
    ASSERT_TRUE(gateway.waitForReceived(loop, 3));
    loop.pumpUntil([] { return false; }, 100);
    EXPECT_TRUE(texts.empty());

    // Delayed: the answer comes, and not before the delay has passed on the gateway's clock.
    gateway.setSilent(false);
    gateway.setReplyDelayMs(150);
    auto sent = std::chrono::steady_clock::now();
    socket.send(R"({"proto":"CLT2SVR_REQ_PING","t":2})");
    ASSERT_TRUE(waitTexts(1));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(150));
    EXPECT_EQ(texts, std::vector<std::string>{R"({"proto":"SVR2CLT_RSP_PING","t":2})"});
}

}  // namespace
