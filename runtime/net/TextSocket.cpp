#include "runtime/net/TextSocket.h"

#include <array>
#include <vector>

#include <poll.h>

#include <asio.hpp>

#include "runtime/kernel/Error.h"
#include "runtime/kernel/Utf16.h"

namespace rt {

struct TextSocket::Impl {
    // The context is declared first so that it outlives the socket: handlers still queued when
    // the socket goes are destroyed with the context, never run.
    asio::io_context io;
    asio::ip::tcp::resolver resolver{io};
    std::unique_ptr<asio::ip::tcp::socket> socket;
    asio::ip::tcp::resolver::results_type endpoints;
    std::array<char, 65536> readBuffer{};
    std::string writing;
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
    loop_.clearTimeout(connectTimer_);
    teardown();
}

void TextSocket::teardown() {
    ++generation_;
    loop_.clearTimeout(connectTimer_);
    connectTimer_ = 0;
    impl_->resolver.cancel();
    if (impl_->socket) {
        asio::error_code ignored;
        impl_->socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        impl_->socket->close(ignored);
        impl_->socket.reset();
    }
    // Aborted handlers stay queued and see an old generation when they run; if this object goes
    // first, they are destroyed with the context without running.
    state_ = State::Closed;
    inbox_.clear();
    outbox_.clear();
    writing_ = false;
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
    impl_->socket = std::make_unique<asio::ip::tcp::socket>(impl_->io);
    asio::async_connect(*impl_->socket, impl_->endpoints,
                        [this, gen](const asio::error_code& ec, const asio::ip::tcp::endpoint&) {
                            if (gen != generation_) return;
                            if (ec) {
                                fail(errorKind(ec), ec.message());
                                return;
                            }
                            onConnected(gen, 0, {});
                        });
}

void TextSocket::onConnected(uint64_t gen, int, const std::string&) {
    loop_.clearTimeout(connectTimer_);
    connectTimer_ = 0;
    state_ = State::Connected;
    asio::error_code ignored;
    impl_->socket->set_option(asio::ip::tcp::no_delay(true), ignored);
    startRead();
    if (!outbox_.empty()) startWrite();
    dispatchEvent(Event::CONNECT);
    (void)gen;
}

void TextSocket::startRead() {
    uint64_t gen = generation_;
    impl_->socket->async_read_some(asio::buffer(impl_->readBuffer),
                                   [this, gen](const asio::error_code& ec, size_t n) {
                                       if (gen != generation_) return;
                                       onRead(gen, ec.value(), ec ? ec.message() : "", n);
                                   });
}

void TextSocket::onRead(uint64_t gen, int errorCode, const std::string& message, size_t bytes) {
    if (errorCode) {
        asio::error_code ec(errorCode, asio::system_category());
        if (errorCode == asio::error::eof) {
            teardown();
            dispatchEvent(Event::CLOSE);
        } else {
            fail(errorKind(ec), message);
        }
        return;
    }
    inbox_.append(impl_->readBuffer.data(), bytes);
    std::vector<std::pair<std::string, bool>> texts;  // text, and whether bytes were replaced
    size_t start = 0;
    for (size_t zero; (zero = inbox_.find('\0', start)) != std::string::npos; start = zero + 1) {
        // Listeners get well-formed UTF-8: a peer's bad bytes become U+FFFD, never a throw
        // later when the text is parsed, shown or written back into JSON. The event says so,
        // for readers that must refuse such a message rather than read it repaired.
        std::string_view raw = std::string_view(inbox_).substr(start, zero - start);
        bool valid = utf16::isValidUtf8(raw);
        texts.emplace_back(valid ? std::string(raw) : utf16::sanitize(raw), !valid);
    }
    inbox_.erase(0, start);
    // Reading goes on before anyone hears the texts, so a listener that throws cannot stop it.
    startRead();
    for (auto& [text, repaired] : texts) {
        DataEvent e(std::string(DataEvent::DATA), std::move(text));
        e.invalidUtf8 = repaired;
        // Each text is its own dispatch: an error in one listener is reported and the next
        // text is still delivered, as with any other event the runtime raises.
        loop_.invoke("socket data", [&] { dispatchEvent(e); });
        // A listener may have closed or reconnected: the rest belongs to a gone connection.
        if (gen != generation_) return;
    }
}

void TextSocket::send(std::string_view text) {
    if (state_ != State::Connected) {
        throw Error(2002, "IOError", "Operation attempted on invalid socket.");
    }
    // A text never holds a zero byte on this wire: one would cut the message in two.
    size_t zero = text.find('\0');
    std::string message(text.substr(0, zero));
    message.push_back('\0');
    outbox_.push_back(std::move(message));
    if (!writing_) startWrite();
}

size_t TextSocket::pendingBytes() const {
    size_t n = impl_->writing.size();
    for (const auto& m : outbox_) n += m.size();
    return n;
}

void TextSocket::startWrite() {
    if (outbox_.empty() || !impl_->socket) return;
    writing_ = true;
    impl_->writing = std::move(outbox_.front());
    outbox_.pop_front();
    uint64_t gen = generation_;
    asio::async_write(*impl_->socket, asio::buffer(impl_->writing),
                      [this, gen](const asio::error_code& ec, size_t) {
                          if (gen != generation_) return;
                          onWritten(gen, ec.value(), ec ? ec.message() : "");
                      });
}

void TextSocket::onWritten(uint64_t, int errorCode, const std::string& message) {
    writing_ = false;
    impl_->writing.clear();
    if (errorCode) {
        asio::error_code ec(errorCode, asio::system_category());
        fail(errorKind(ec), message);
        return;
    }
    startWrite();
}

void TextSocket::fail(std::string kind, const std::string& message, int32_t id) {
    std::string where = host_ + ":" + std::to_string(port_);
    teardown();
    ErrorEvent e(std::string(ErrorEvent::IO_ERROR), id, std::move(kind),
                 "Error #" + std::to_string(id) + ": Socket Error. " + where + " " + message);
    dispatchEvent(e);
}

void TextSocket::close() {
    teardown();
}

void TextSocket::poll() {
    if (state_ == State::Closed) return;
    // A context that ran out of work stops; new work needs a restart before it runs.
    if (impl_->io.stopped()) impl_->io.restart();
    impl_->io.poll();
}

int64_t TextSocket::addWaits(std::vector<Wait>& waits) const {
    if (state_ == State::Closed) return -1;
    // The resolver answers from a thread of its own, which no descriptor here shows.
    if (state_ == State::Resolving || !impl_->socket || !impl_->socket->is_open()) return 2;
    short events = POLLIN;
    if (state_ == State::Connecting || writing_) events |= POLLOUT;
    waits.push_back({impl_->socket->native_handle(), events});
    return -1;
}

void TextSocket::bindMembers(ClassBinder<TextSocket>& b) {
    b.method("connect", &TextSocket::connect)
        .method("close", &TextSocket::close)
        .method("send", &TextSocket::send)
        .property("connected", &TextSocket::connected)
        .property("timeout", &TextSocket::timeout, &TextSocket::setTimeout);
}

}  // namespace rt
