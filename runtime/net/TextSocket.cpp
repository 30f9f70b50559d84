#include "runtime/net/TextSocket.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include <poll.h>

#include <asio.hpp>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/Utf16.h"

namespace rt {

// One TCP connection and the texts queued on it. A link closed by the client moves to the
// closing list and lives there until its queue is written and the peer has seen the end.
struct TextSocket::Link {
    Link(asio::io_context& io, uint64_t linkId) : socket(io), id(linkId) {}
    asio::ip::tcp::socket socket;
    uint64_t id;
    std::array<char, 65536> readBuffer{};
    std::string writing;  // the bytes of the write in flight; they stay put until it ends
    std::deque<std::string> outbox;
    bool writingNow = false;
    EventLoop::TimerId flushTimer = 0;
};

struct TextSocket::Impl {
    // The context is declared first so that it outlives the sockets: handlers still queued when
    // a socket goes are destroyed with the context, never run. Handlers name their link by id,
    // so one that runs after its link went finds nothing.
    asio::io_context io;
    asio::ip::tcp::resolver resolver{io};
    asio::ip::tcp::resolver::results_type endpoints;
    std::unique_ptr<Link> link;                  // the connection in use
    std::vector<std::unique_ptr<Link>> closing;  // closed by the client, still flushing
    uint64_t nextLinkId = 0;
    // The context ran out of work at its last poll and none was started since.
    bool ioIdle = true;

    Link* find(uint64_t id) {
        if (link && link->id == id) return link.get();
        for (auto& l : closing)
            if (l->id == id) return l.get();
        return nullptr;
    }
    bool isClosing(const Link& l) const { return link.get() != &l; }
};

namespace {
std::string errorKind(const asio::error_code& ec) {
    if (ec == asio::error::connection_refused) return "refused";
    if (ec == asio::error::connection_reset || ec == asio::error::broken_pipe) return "reset";
    if (ec == asio::error::timed_out) return "timeout";
    if (ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again ||
        ec == asio::error::no_data) {
        return "dns";
    }
    if (ec == asio::error::network_unreachable || ec == asio::error::host_unreachable) {
        return "unreachable";
    }
    return "socket";
}
}  // namespace

TextSocket::TextSocket(EventLoop* loop)
    : loop_(loop ? *loop : EventLoop::current()), impl_(std::make_unique<Impl>()) {
    loop_.addPollSource(this);
}

TextSocket::~TextSocket() {
    loop_.removePollSource(this);
    loop_.cancelOwner(this);
    teardown();
    // Links still flushing go with the object; their handlers die with the context.
    impl_->closing.clear();
}

void TextSocket::teardown() {
    ++generation_;
    loop_.clearTimeout(connectTimer_);
    connectTimer_ = 0;
    impl_->resolver.cancel();
    if (impl_->link) {
        asio::error_code ignored;
        impl_->link->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        impl_->link->socket.close(ignored);
        impl_->link.reset();
    }
    // Aborted handlers stay queued and find no link or an old generation when they run; if this
    // object goes first, they are destroyed with the context without running.
    state_ = State::Closed;
    std::string().swap(inbox_);
    dropping_ = false;
}

bool TextSocket::busy() const {
    return state_ != State::Closed || !impl_->closing.empty();
}

void TextSocket::connect(std::string_view host, int32_t port) {
    teardown();
    host_ = std::string(host);
    port_ = port;
    if (port <= 0 || port > 65535) {
        // A destination the runtime will not open is a security error, raised asynchronously.
        uint64_t gen = generation_;
        loop_.callLater(
            [this, gen] {
                if (gen != generation_) return;
                ErrorEvent e(std::string(ErrorEvent::SECURITY_ERROR), 2048, "policy",
                             "Error #2048: Security sandbox violation: cannot connect to " + host_ +
                                 ":" + std::to_string(port_) + ".");
                dispatchEvent(e);
            },
            this);
        return;
    }
    state_ = State::Resolving;
    uint64_t gen = generation_;
    connectTimer_ = loop_.setTimeout(
        [this, gen] {
            if (gen != generation_ || connected()) return;
            connectTimer_ = 0;
            fail("timeout", "connect time-out after " + std::to_string(timeoutMs_) + " ms");
        },
        timeoutMs_, this);
    impl_->ioIdle = false;
    impl_->resolver.async_resolve(
        host_, std::to_string(port_),
        [this, gen](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
            if (gen != generation_) return;
            impl_->endpoints = std::move(results);
            onResolved(gen, ec.value(), ec ? ec.message() : std::string());
        });
}

void TextSocket::onResolved(uint64_t gen, int errorCode, const std::string& message) {
    if (gen != generation_) return;
    if (errorCode) {
        fail("dns", "cannot resolve " + host_ + ": " + message);
        return;
    }
    state_ = State::Connecting;
    impl_->link = std::make_unique<Link>(impl_->io, ++impl_->nextLinkId);
    impl_->ioIdle = false;
    asio::async_connect(impl_->link->socket, impl_->endpoints,
                        [this, gen](const asio::error_code& ec, const asio::ip::tcp::endpoint&) {
                            if (gen != generation_) return;
                            if (ec) {
                                fail(errorKind(ec), ec.message());
                                return;
                            }
                            onConnected();
                        });
}

void TextSocket::onConnected() {
    loop_.clearTimeout(connectTimer_);
    connectTimer_ = 0;
    state_ = State::Connected;
    Link& link = *impl_->link;
    asio::error_code ignored;
    link.socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Read in poll() with one plain read a round: no read is queued on the context.
    link.socket.non_blocking(true, ignored);
    dispatchEvent(Event::CONNECT);
}

bool TextSocket::readSome(uint64_t linkId) {
    Link* link = impl_->find(linkId);
    if (!link || !link->socket.is_open()) return false;
    asio::error_code ec;
    const size_t n = link->socket.read_some(asio::buffer(link->readBuffer), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again ||
        ec == asio::error::interrupted)
        return false;
    // A read that did not fill the buffer took all the socket held: asking again would only hear
    // "none yet" (a second system call a message). Bytes that come after it wake the loop's wait
    // on the socket and are read in the next round.
    const bool full = n == link->readBuffer.size();
    if (!ec && !full) readShort_ = true;
    // The listeners may close the link: it is not touched after this.
    onRead(linkId, ec.value(), n);
    return !ec && full;
}

void TextSocket::onRead(uint64_t linkId, int errorCode, size_t bytes) {
    Link* link = impl_->find(linkId);
    if (!link) return;
    if (impl_->isClosing(*link)) {
        // What the peer still sends is read and dropped, so that closing does not reset the
        // connection under the texts we are flushing; its end finishes the close.
        if (errorCode) finishClosing(linkId);
        return;
    }
    if (errorCode) {
        // On an open connection an end of stream and a reset alike mean the peer is gone.
        peerClosed();
        return;
    }
    const uint64_t gen = generation_;
    std::vector<std::pair<std::string, bool>> texts;  // text, and whether bytes were replaced
    texts.swap(cutTexts_);
    takeBytes(std::string_view(link->readBuffer.data(), bytes), texts);
    for (auto& [text, repaired] : texts) {
        DataEvent e(std::string(DataEvent::DATA), std::move(text));
        e.invalidUtf8 = repaired;
        // Each text is its own dispatch: an error in one listener is reported and the next
        // text is still delivered, as with any other event the runtime raises.
        loop_.invoke("socket data", [&] { dispatchEvent(e); });
        // A listener may have closed or reconnected: the rest belongs to a gone connection.
        if (gen != generation_) break;
        keepBuffer(std::move(e.data));
    }
    texts.clear();
    if (texts.capacity() > cutTexts_.capacity()) cutTexts_.swap(texts);
}

std::string TextSocket::spareBuffer() {
    if (spare_.empty()) return {};
    std::string buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

void TextSocket::keepBuffer(std::string buffer) {
    // A few buffers of ordinary size are kept; one that held a big message goes back to the heap.
    if (spare_.size() >= kSpareBuffers || buffer.capacity() > kSpareBufferBytes) return;
    buffer.clear();
    spare_.push_back(std::move(buffer));
}

void TextSocket::takeBytes(std::string_view bytes,
                           std::vector<std::pair<std::string, bool>>& texts) {
    while (!bytes.empty()) {
        const size_t zero = bytes.find('\0');
        const std::string_view piece = bytes.substr(0, zero);
        if (!dropping_ && inbox_.size() + piece.size() > kMaxFrameBytes) {
            trace("TextSocket : a message over " + std::to_string(kMaxFrameBytes) + " bytes from " +
                  host_ + ":" + std::to_string(port_) + " is dropped");
            std::string().swap(inbox_);
            dropping_ = true;
        }
        if (zero == std::string_view::npos) {
            if (!dropping_) inbox_.append(piece);
            return;
        }
        if (!dropping_) {
            // Listeners get well-formed UTF-8: a peer's bad bytes become U+FFFD, never a throw
            // later when the text is parsed, shown or written back into JSON. The event says
            // so, for readers that must refuse such a message rather than read it repaired.
            std::string whole;
            if (inbox_.empty()) {
                // A kept buffer: a steady stream of texts allocates nothing here.
                whole = spareBuffer();
                whole.assign(piece);
            } else {
                inbox_.append(piece);
                whole = std::move(inbox_);
                inbox_.clear();
            }
            const bool valid = utf16::isValidUtf8(whole);
            texts.emplace_back(valid ? std::move(whole) : utf16::sanitize(whole), !valid);
        }
        dropping_ = false;
        bytes.remove_prefix(zero + 1);
    }
}

void TextSocket::send(std::string_view text) {
    if (state_ != State::Connected || !impl_->link) {
        throw Error(2002, "IOError", "Operation attempted on invalid socket.");
    }
    // A text never holds a zero byte on this wire: one would cut the message in two.
    size_t zero = text.find('\0');
    std::string message(text.substr(0, zero));
    message.push_back('\0');
    Link& link = *impl_->link;
    link.outbox.push_back(std::move(message));
    if (!link.writingNow) startWrite(link);
}

size_t TextSocket::pendingBytes() const {
    if (!impl_->link) return 0;
    size_t n = impl_->link->writing.size();
    for (const auto& m : impl_->link->outbox) n += m.size();
    return n;
}

void TextSocket::startWrite(Link& link) {
    if (link.outbox.empty()) {
        if (impl_->isClosing(link)) {
            // All written: the peer reads our end after the last text.
            asio::error_code ignored;
            link.socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        }
        return;
    }
    link.writingNow = true;
    link.writing = std::move(link.outbox.front());
    link.outbox.pop_front();
    impl_->ioIdle = false;
    asio::async_write(
        link.socket, asio::buffer(link.writing),
        [this, id = link.id](const asio::error_code& ec, size_t) { onWritten(id, ec.value()); });
}

void TextSocket::onWritten(uint64_t linkId, int errorCode) {
    Link* link = impl_->find(linkId);
    if (!link) return;
    link->writingNow = false;
    link->writing.clear();
    if (errorCode) {
        if (impl_->isClosing(*link)) {
            finishClosing(linkId);
        } else {
            peerClosed();
        }
        return;
    }
    startWrite(*link);
}

void TextSocket::fail(std::string kind, const std::string& message, int32_t id) {
    std::string where = host_ + ":" + std::to_string(port_);
    teardown();
    ErrorEvent e(std::string(ErrorEvent::IO_ERROR), id, std::move(kind),
                 "Error #" + std::to_string(id) + ": Socket Error. " + where + " " + message);
    dispatchEvent(e);
}

void TextSocket::peerClosed() {
    teardown();
    dispatchEvent(Event::CLOSE);
}

void TextSocket::close() {
    if (state_ == State::Connected && impl_->link) {
        // The texts sent just before a close (a report, then the close) still reach the peer.
        auto& link = impl_->closing.emplace_back(std::move(impl_->link));
        const uint64_t id = link->id;
        link->flushTimer = loop_.setTimeout([this, id] { finishClosing(id); }, kCloseFlushMs, this);
        if (!link->writingNow) startWrite(*link);
    }
    teardown();
}

void TextSocket::finishClosing(uint64_t linkId) {
    auto& closing = impl_->closing;
    auto it = std::find_if(closing.begin(), closing.end(),
                           [linkId](const auto& l) { return l->id == linkId; });
    if (it == closing.end()) return;
    loop_.clearTimeout((*it)->flushTimer);
    asio::error_code ignored;
    (*it)->socket.close(ignored);
    closing.erase(it);
}

void TextSocket::poll() {
    readShort_ = false;
    if (!busy()) return;
    // The context runs only while a resolve, connect or write is under way: an open connection
    // that only reads costs one read a round, not a wait on the reactor and its locks.
    if (!impl_->ioIdle) {
        // A context that ran out of work stops; new work needs a restart before it runs.
        if (impl_->io.stopped()) impl_->io.restart();
        impl_->io.poll();
        impl_->ioIdle = impl_->io.stopped();
    }
    // What arrived, on the connection in use and on those still flushing; a listener may close
    // or replace any of them, so each is found again by its id at every read.
    if (impl_->link && state_ == State::Connected) {
        const uint64_t id = impl_->link->id;
        while (readSome(id)) {
        }
    }
    for (size_t i = 0; i < impl_->closing.size(); ++i) {
        const uint64_t id = impl_->closing[i]->id;
        while (readSome(id)) {
        }
    }
}

int64_t TextSocket::addWaits(std::vector<Wait>& waits) const {
    // The resolver answers from a thread of its own, which no descriptor here shows.
    if (state_ == State::Resolving) return 2;
    auto add = [&](const Link& l, bool connecting) {
        if (!l.socket.is_open()) return false;
        short events = POLLIN;
        if (connecting || l.writingNow) events |= POLLOUT;
        waits.push_back({const_cast<Link&>(l).socket.native_handle(), events});
        return true;
    };
    int64_t limit = -1;
    if (impl_->link && !add(*impl_->link, state_ == State::Connecting)) limit = 2;
    // Links closed by the client still write their queue and wait for the peer's end.
    for (const auto& l : impl_->closing)
        if (!add(*l, false)) limit = 2;
    return limit;
}

void TextSocket::bindMembers(ClassBinder<TextSocket>& b) {
    b.method("connect", &TextSocket::connect)
        .method("close", &TextSocket::close)
        .method("send", &TextSocket::send)
        .property("connected", &TextSocket::connected)
        .property("timeout", &TextSocket::timeout, &TextSocket::setTimeout);
}

}  // namespace rt
