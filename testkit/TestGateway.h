// A gateway peer for tests and the demo: a TCP server on 127.0.0.1 that speaks the zero-byte text
// framing. A test scripts it (reply rules by "proto", raw and malformed frames, close, refuse,
// silence, delay) and reads everything the client sent. It runs on a thread of its own; the
// client stays on the test's event loop, and every wait is bounded so a test fails, never hangs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Value.h"

namespace testkit {

class TestGateway {
public:
    // Given the received packet, returns the texts to send back (each gets its zero byte).
    using Reply = std::function<std::vector<std::string>(const rt::Json& packet)>;

    // lifecycle: listens on 127.0.0.1 at an ephemeral port at once
    TestGateway();
    ~TestGateway();
    TestGateway(const TestGateway&) = delete;
    TestGateway& operator=(const TestGateway&) = delete;
    uint16_t port() const { return port_; }

    // scripting
    void onPacket(std::string proto, Reply reply);  // replaces an earlier rule for the name
    // The rule for the name now, or an empty one: a later script can hand on what it does not answer.
    Reply ruleFor(const std::string& proto) const;
    void onText(std::string text, std::vector<std::string> replies);  // non-JSON texts ("PING")
    void setReplyDelayMs(int ms) { replyDelayMs_ = ms; }
    void setSilent(bool silent) { silent_ = silent; }  // rules do not answer
    void send(const std::string& text);                // one message, zero byte added
    void sendRaw(const std::string& bytes);            // bytes as given (split or malformed frames)
    // (Sent while no client is accepted yet, bytes go to the next connection accepted.)
    void closeClient();    // the gateway closes the connection
    void resetClient();    // the connection is reset (RST), not closed
    void stopListening();  // later connects are refused

    // reading (thread-safe copies)
    std::vector<std::string> received() const;
    size_t receivedCount() const;
    size_t connectionCount() const { return connections_; }
    bool clientConnected() const { return clientOpen_; }

    // Bounded waits that pump the client's loop meanwhile.
    bool waitForConnections(rt::EventLoop& loop, size_t n, int64_t ms = 3000);
    bool waitForReceived(rt::EventLoop& loop, size_t n, int64_t ms = 3000);
    // The next received packet (after the ones already taken) whose "proto" is the name.
    std::optional<rt::Json> expectPacket(rt::EventLoop& loop, const std::string& proto,
                                         int64_t ms = 3000);
    // The same, for a packet that also carries every member of `fields` with the same value;
    // the packets before the match are passed over, as above.
    std::optional<rt::Json> expectPacket(rt::EventLoop& loop, const std::string& proto,
                                         const rt::Json& fields, int64_t ms = 3000);
    bool waitForClientClosed(rt::EventLoop& loop, int64_t ms = 3000);

private:
    struct Impl;
    void handleText(const std::string& text);
    void acceptNext();
    void readFrom(std::shared_ptr<void> client);
    // Runs fn on the gateway's thread after what was posted before; waits a bounded time for it.
    void runOnGateway(std::function<void()> fn);

    std::unique_ptr<Impl> impl_;
    uint16_t port_ = 0;
    std::atomic<int> replyDelayMs_{0};
    std::atomic<bool> silent_{false};
    std::atomic<size_t> connections_{0};
    std::atomic<bool> clientOpen_{false};
    size_t taken_ = 0;  // index of the first packet expectPacket has not looked at
};

// A packet of the given name with these fields.
inline rt::Json Named(const std::string& proto, rt::Json fields = rt::Json::object()) {
    fields["proto"] = proto;
    return fields;
}

// One packet as a rule's whole answer.
inline std::vector<std::string> One(const rt::Json& packet) {
    return {packet.dump()};
}

// The rule that stood for `proto` before, or one that answers nothing: a later script hands on
// what it does not answer itself.
inline TestGateway::Reply RuleBefore(const TestGateway& gateway, const std::string& proto) {
    TestGateway::Reply before = gateway.ruleFor(proto);
    if (before) return before;
    return [](const rt::Json&) { return std::vector<std::string>{}; };
}

}  // namespace testkit
