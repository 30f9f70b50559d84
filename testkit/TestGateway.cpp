#include "testkit/TestGateway.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <map>

#include <asio.hpp>

namespace testkit {

struct TestGateway::Impl {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::tcp::acceptor acceptor{io};
    std::shared_ptr<asio::ip::tcp::socket> client;
    std::array<char, 65536> buffer{};
    std::string inbox;
    std::string pendingOut;  // sent while no client was accepted
    std::thread thread;

    mutable std::mutex mutex;  // guards what the test thread reads and the rules it sets
    std::vector<std::string> received;
    std::map<std::string, Reply> rules;
    std::map<std::string, std::vector<std::string>> textRules;
};

TestGateway::TestGateway() : impl_(std::make_unique<Impl>()) {
    asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(ep.protocol());
    impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(ep);
    impl_->acceptor.listen();
    port_ = impl_->acceptor.local_endpoint().port();

    acceptNext();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

void TestGateway::acceptNext() {
    // One client at a time; a new connection replaces the previous one.
    impl_->acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (ec) return;
        if (impl_->client) {
            asio::error_code ignored;
            impl_->client->close(ignored);
        }
        impl_->client = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
        impl_->inbox.clear();
        ++connections_;
        clientOpen_ = true;
        if (!impl_->pendingOut.empty()) {
            asio::error_code ignored;
            asio::write(*impl_->client, asio::buffer(impl_->pendingOut), ignored);
            impl_->pendingOut.clear();
        }
        readFrom(impl_->client);
        acceptNext();
    });
}

void TestGateway::readFrom(std::shared_ptr<void> clientHandle) {
    auto client = std::static_pointer_cast<asio::ip::tcp::socket>(clientHandle);
    client->async_read_some(asio::buffer(impl_->buffer), [this, client](const asio::error_code& ec,
                                                                        size_t n) {
        if (ec) {
            // As a server does, the gateway closes its side once the client has ended its own.
            asio::error_code ignored;
            client->close(ignored);
            if (client == impl_->client) clientOpen_ = false;
            return;
        }
        impl_->inbox.append(impl_->buffer.data(), n);
        size_t start = 0;
        for (size_t z; (z = impl_->inbox.find('\0', start)) != std::string::npos; start = z + 1) {
            handleText(impl_->inbox.substr(start, z - start));
        }
        impl_->inbox.erase(0, start);
        readFrom(client);
    });
}

TestGateway::~TestGateway() {
    asio::post(impl_->io, [this] {
        asio::error_code ignored;
        impl_->acceptor.close(ignored);
        if (impl_->client) impl_->client->close(ignored);
        impl_->work.reset();
        impl_->io.stop();
    });
    impl_->thread.join();
}

void TestGateway::handleText(const std::string& text) {
    std::vector<std::string> replies;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->received.push_back(text);
        if (silent_) return;
        auto t = impl_->textRules.find(text);
        if (t != impl_->textRules.end()) {
            replies = t->second;
        } else {
            rt::Json packet = rt::Json::parse(text, nullptr, false);
            if (packet.is_object() && packet.contains("proto") && packet["proto"].is_string()) {
                auto r = impl_->rules.find(packet["proto"].get<std::string>());
                if (r != impl_->rules.end()) {
                    // A rule that throws would end the gateway's thread and the test program.
                    try {
                        replies = r->second(packet);
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "TestGateway: the rule for %s threw: %s\n",
                                     r->first.c_str(), e.what());
                    }
                }
            }
        }
    }
    if (replies.empty()) return;
    auto client = impl_->client;
    auto write = [client, replies] {
        std::string bytes;
        for (const auto& r : replies) {
            bytes += r;
            bytes.push_back('\0');
        }
        asio::error_code ignored;
        asio::write(*client, asio::buffer(bytes), ignored);
    };
    int delay = replyDelayMs_;
    if (delay <= 0) {
        write();
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(impl_->io, std::chrono::milliseconds(delay));
    timer->async_wait([timer, write](const asio::error_code& ec) {
        if (!ec) write();
    });
}

void TestGateway::onPacket(std::string proto, Reply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->rules[std::move(proto)] = std::move(reply);
}

TestGateway::Reply TestGateway::ruleFor(const std::string& proto) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const auto r = impl_->rules.find(proto);
    return r == impl_->rules.end() ? Reply() : r->second;
}

void TestGateway::onText(std::string text, std::vector<std::string> replies) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->textRules[std::move(text)] = std::move(replies);
}

void TestGateway::send(const std::string& text) {
    std::string bytes = text;
    bytes.push_back('\0');
    sendRaw(bytes);
}

void TestGateway::runOnGateway(std::function<void()> fn) {
    // The wait is bounded: a large write blocks the gateway's thread until the client reads,
    // and the client reads only when the test pumps its loop after this call returns.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    asio::post(impl_->io, [fn = std::move(fn), done] {
        fn();
        done->set_value();
    });
    finished.wait_for(std::chrono::seconds(2));
}

void TestGateway::sendRaw(const std::string& bytes) {
    // Written on the gateway's thread, in call order, so split frames arrive as separate writes.
    runOnGateway([this, bytes] {
        if (impl_->client) {
            asio::error_code ignored;
            asio::write(*impl_->client, asio::buffer(bytes), ignored);
        } else {
            // The client's connect can finish before this thread has accepted it: what is sent
            // meanwhile goes to the connection that is accepted next.
            impl_->pendingOut += bytes;
        }
    });
}

void TestGateway::closeClient() {
    runOnGateway([this] {
        if (impl_->client) {
            asio::error_code ignored;
            impl_->client->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            impl_->client->close(ignored);
            impl_->client.reset();
        }
        clientOpen_ = false;
    });
}

void TestGateway::resetClient() {
    runOnGateway([this] {
        if (impl_->client) {
            // A zero linger time makes close() send RST instead of the orderly FIN.
            asio::error_code ignored;
            impl_->client->set_option(asio::socket_base::linger(true, 0), ignored);
            impl_->client->close(ignored);
            impl_->client.reset();
        }
        clientOpen_ = false;
    });
}

void TestGateway::stopListening() {
    runOnGateway([this] {
        asio::error_code ignored;
        impl_->acceptor.close(ignored);
    });
}

std::vector<std::string> TestGateway::received() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->received;
}

size_t TestGateway::receivedCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->received.size();
}

bool TestGateway::waitForConnections(rt::EventLoop& loop, size_t n, int64_t ms) {
    return loop.pumpUntil([&] { return connections_ >= n; }, ms);
}

bool TestGateway::waitForReceived(rt::EventLoop& loop, size_t n, int64_t ms) {
    return loop.pumpUntil([&] { return receivedCount() >= n; }, ms);
}

bool TestGateway::waitForClientClosed(rt::EventLoop& loop, int64_t ms) {
    return loop.pumpUntil([&] { return !clientOpen_; }, ms);
}

std::optional<rt::Json> TestGateway::expectPacket(rt::EventLoop& loop, const std::string& proto,
                                                  int64_t ms) {
    return expectPacket(loop, proto, rt::Json::object(), ms);
}

std::optional<rt::Json> TestGateway::expectPacket(rt::EventLoop& loop, const std::string& proto,
                                                  const rt::Json& fields, int64_t ms) {
    auto matches = [&](const rt::Json& p) {
        auto name = p.find("proto");  // end() for a text that is no object
        if (name == p.end() || *name != proto) return false;
        if (!fields.is_object()) return true;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            auto member = p.find(it.key());
            if (member == p.end() || *member != it.value()) return false;
        }
        return true;
    };
    std::optional<rt::Json> found;
    loop.pumpUntil(
        [&] {
            std::lock_guard<std::mutex> lock(impl_->mutex);
            for (; taken_ < impl_->received.size(); ++taken_) {
                rt::Json p = rt::Json::parse(impl_->received[taken_], nullptr, false);
                if (matches(p)) {
                    found = std::move(p);
                    ++taken_;
                    return true;
                }
            }
            return false;
        },
        ms);
    return found;
}

}  // namespace testkit
