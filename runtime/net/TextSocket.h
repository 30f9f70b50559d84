// The zero-terminated text socket: a TCP connection on which every message is one UTF-8 text
// followed by one zero byte. It connects asynchronously (with a connect time-out on the loop's
// clock), cuts the received stream at every zero byte and raises one "data" event per text.
// Bytes that are not UTF-8 reach listeners as U+FFFD.
// Events: "connect", "close" (the peer closed), "data" (DataEvent), "ioError" and "securityError"
// (ErrorEvent). A close() by the client raises nothing. It is polled by the event loop; no thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"

namespace rt {

class TextSocket : public EventDispatcher, private PollSource {
    RT_OBJECT(TextSocket, EventDispatcher)

public:
    // lifecycle
    explicit TextSocket(EventLoop* loop = nullptr);
    ~TextSocket() override;

    // connection
    // Starts connecting; a connection already open or opening is dropped first (no event).
    void connect(std::string_view host, int32_t port);
    void close();
    bool connected() const { return state_ == State::Connected; }
    bool connecting() const { return state_ == State::Resolving || state_ == State::Connecting; }

    // The connect time-out in ms (20000 by default, as the classic runtime has it).
    int32_t timeout() const { return timeoutMs_; }
    void setTimeout(int32_t ms) { timeoutMs_ = ms; }

    // Sends the text and one zero byte. Throws rt::Error 2002 when not connected.
    void send(std::string_view text);
    // Bytes handed to send() and not yet written to the connection.
    size_t pendingBytes() const;

    static void bindMembers(ClassBinder<TextSocket>& b);

private:
    enum class State { Closed, Resolving, Connecting, Connected };
    struct Impl;

    void poll() override;
    bool busy() const override { return state_ != State::Closed; }
    int64_t addWaits(std::vector<Wait>& waits) const override;

    void onResolved(uint64_t generation, int errorCode, const std::string& message);
    void onConnected(uint64_t generation, int errorCode, const std::string& message);
    void onRead(uint64_t generation, int errorCode, const std::string& message, size_t bytes);
    void onWritten(uint64_t generation, int errorCode, const std::string& message);
    void startRead();
    void startWrite();
    void fail(std::string kind, const std::string& message, int32_t id = 2031);
    void teardown();

    EventLoop& loop_;
    std::unique_ptr<Impl> impl_;
    State state_ = State::Closed;
    uint64_t generation_ = 0;  // handlers of an older connection are ignored
    int32_t timeoutMs_ = 20000;
    EventLoop::TimerId connectTimer_ = 0;
    std::string host_;
    int32_t port_ = 0;
    std::string inbox_;  // received bytes after the last zero byte
    std::deque<std::string> outbox_;
    bool writing_ = false;
};

}  // namespace rt
