// The zero-terminated text socket: a TCP connection on which every message is one UTF-8 text
// followed by one zero byte. It connects asynchronously (with a connect time-out on the loop's
// clock), cuts the received stream at every zero byte and raises one "data" event per text.
// Bytes that are not UTF-8 reach listeners as U+FFFD; a message longer than kMaxFrameBytes is
// dropped with a trace line and the stream goes on at the next zero byte.
// Events: "connect", "close" (the peer closed or reset an open connection), "data" (DataEvent),
// "ioError" and "securityError" (ErrorEvent: a connect that fails). A close() by the client raises
// nothing: what is still queued is written first (for at most kCloseFlushMs on the loop's clock),
// then the connection is shut down. It is polled by the event loop; no thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // Ends the connection for this object at once; its queued texts still go out in the
    // background, so a new connect() may follow straight away.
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

    // limits
    static constexpr int64_t kCloseFlushMs = 2000;
    static constexpr size_t kMaxFrameBytes = size_t{16} << 20;

    static void bindMembers(ClassBinder<TextSocket>& b);

private:
    enum class State { Closed, Resolving, Connecting, Connected };
    struct Impl;
    struct Link;

    void poll() override;
    bool busy() const override;
    int64_t addWaits(std::vector<Wait>& waits) const override;
    bool mayHaveMore() const override { return readShort_; }

    void onResolved(uint64_t generation, int errorCode, const std::string& message);
    void onConnected();
    void onRead(uint64_t linkId, int errorCode, size_t bytes);
    void onWritten(uint64_t linkId, int errorCode);
    // One non-blocking read; true when it filled the buffer (more may follow at once).
    bool readSome(uint64_t linkId);
    void startWrite(Link& link);
    // Cuts new bytes into texts; only these bytes are scanned, never the kept part again.
    void takeBytes(std::string_view bytes, std::vector<std::pair<std::string, bool>>& texts);
    // Buffers of delivered texts, kept for the next texts (what a listener left of them).
    std::string spareBuffer();
    void keepBuffer(std::string buffer);
    void fail(std::string kind, const std::string& message, int32_t id = 2031);
    void peerClosed();
    void finishClosing(uint64_t linkId);
    void teardown();

    EventLoop& loop_;
    std::unique_ptr<Impl> impl_;
    State state_ = State::Closed;
    uint64_t generation_ = 0;  // handlers of an older connection are ignored
    int32_t timeoutMs_ = 20000;
    EventLoop::TimerId connectTimer_ = 0;
    std::string host_;
    int32_t port_ = 0;
    std::string inbox_;      // received bytes after the last zero byte
    bool dropping_ = false;  // the message being received is over the limit: skip to its end
    // Emptied buffers of delivered texts: at most kSpareBuffers, none larger than
    // kSpareBufferBytes.
    static constexpr size_t kSpareBuffers = 8;
    static constexpr size_t kSpareBufferBytes = 64 * 1024;
    std::vector<std::string> spare_;
    // onRead's list of the texts cut from one read, kept for the next read (a listener that reads
    // the socket again from inside a text's dispatch cuts into a list of its own).
    std::vector<std::pair<std::string, bool>> cutTexts_;
    // The last poll ended a read short of the buffer, not at "nothing to read".
    bool readShort_ = false;
};

}  // namespace rt
