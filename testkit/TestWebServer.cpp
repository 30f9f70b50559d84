#include "testkit/TestWebServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <algorithm>
#include <csignal>
#include <memory>
#include <fstream>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#include <httplib.h>
#pragma GCC diagnostic pop

namespace testkit {

namespace fs = std::filesystem;

namespace {

// Calls fn(fd, remotePort) for each accepted connection of the server on `localPort` in this
// process, until fn returns false.
template <typename Fn>
void forEachConnection(int localPort, Fn fn) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        socklen_t len = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != localPort) {
            continue;
        }
        sockaddr_in peer{};
        len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
        if (!fn(fd, static_cast<int>(ntohs(peer.sin_port)))) return;
    }
}

// Finds the server side of the connection to `remotePort` and aborts it: with a zero linger,
// a disconnect sends a reset at once; the server's own close of the descriptor comes later.
void resetConnection(int localPort, int remotePort) {
    forEachConnection(localPort, [remotePort](int fd, int peerPort) {
        if (peerPort != remotePort) return true;
        linger l{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        sockaddr unspec{};
        unspec.sa_family = AF_UNSPEC;
        connect(fd, &unspec, sizeof unspec);
        return false;
    });
}

// The server's workers, one task per accepted connection: the task count is the connection count.
class CountingPool : public httplib::ThreadPool {
public:
    explicit CountingPool(std::shared_ptr<std::atomic<size_t>> count)
        : httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT), count_(std::move(count)) {}
    void enqueue(std::function<void()> fn) override {
        ++*count_;
        httplib::ThreadPool::enqueue(std::move(fn));
    }

private:
    std::shared_ptr<std::atomic<size_t>> count_;
};

bool safeRelative(const std::string& rel) {
    if (rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(rel)) {
        if (part == "..") return false;
    }
    return !fs::path(rel).is_absolute();
}

}  // namespace

// ---- replies -----------------------------------------------------------------------------------

Reply Reply::text(std::string body, int status) {
    Reply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

Reply Reply::html(std::string body, int status) {
    Reply r = text(std::move(body), status);
    r.contentType = "text/html; charset=utf-8";
    return r;
}

Reply Reply::redirect(std::string location, int status) {
    Reply r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

Reply Reply::stream(std::string body, Framing framing, uint64_t cutAfter) {
    Reply r;
    r.streamBytes = body.size();
    r.body = std::move(body);
    r.framing = framing;
    r.cutAfter = cutAfter;
    r.contentType = "application/octet-stream";
    return r;
}

Reply Reply::generated(uint64_t bytes, Framing framing) {
    Reply r;
    r.streamBytes = bytes;
    r.framing = framing;
    r.contentType = "application/octet-stream";
    return r;
}

Reply Reply::resetConnection() {
    Reply r;
    r.reset = true;
    return r;
}

Reply Reply::silence() {
    Reply r;
    r.neverAnswer = true;
    return r;
}

std::optional<std::string> LoggedRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers) {
        if (k.size() == name.size() && strncasecmp(k.c_str(), name.data(), name.size()) == 0) {
            return v;
        }
    }
    return std::nullopt;
}

// ---- server ------------------------------------------------------------------------------------

TestWebServer::TestWebServer() : server_(std::make_unique<httplib::Server>()) {
    start();
}

TestWebServer::TestWebServer(const TlsFiles& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str())),
      tls_(true) {
    start();
}

TestWebServer::~TestWebServer() {
    stop();
}

void TestWebServer::start() {
    // A reset connection must not kill the test with SIGPIPE on the server's late write.
    std::signal(SIGPIPE, SIG_IGN);
    server_->set_keep_alive_max_count(100);
    // Replies go out as written: a kept connection must not wait on the peer's delayed ack.
    server_->set_tcp_nodelay(true);
    // The server owns and deletes its task queue.
    server_->new_task_queue = [count = connections_] { return new CountingPool(count); };
    // Method routes (not the pre-routing hook) so that the body has been read.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        LoggedRequest logged;
        logged.method = req.method;
        logged.path = req.path;
        logged.target = req.target;
        size_t q = req.target.find('?');
        if (q != std::string::npos) logged.query = req.target.substr(q + 1);
        for (const auto& [k, v] : req.headers) logged.headers.emplace_back(k, v);
        logged.body = req.body;
        answer(logged, req.remote_port, &res);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    server_->Options(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test web server: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so wait for it (bounded).
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TestWebServer::keepConnections(bool keep) {
    server_->set_keep_alive_max_count(keep ? 100 : 1);
}

void TestWebServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    // A client's kept connection would hold its worker in the keep-alive wait: ending the
    // connections lets the workers go now (the listening socket is closed, none come after).
    forEachConnection(port_, [](int fd, int) {
        shutdown(fd, SHUT_RDWR);
        return true;
    });
    if (thread_.joinable()) thread_.join();
}

size_t TestWebServer::tlsResumptions() const {
    if (!tls_) return 0;
    SSL_CTX* ctx = static_cast<httplib::SSLServer&>(*server_).ssl_context();
    return static_cast<size_t>(SSL_CTX_sess_hits(ctx));
}

void TestWebServer::closeConnections() {
    forEachConnection(port_, [](int fd, int) {
        shutdown(fd, SHUT_RDWR);
        return true;
    });
}

bool TestWebServer::waitOrStop(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms < 0) {
        changed_.wait(lock, [this] { return stopping_; });
        return false;
    }
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void TestWebServer::answer(const LoggedRequest& req, int remotePort, void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    Handler handler;
    fs::path file;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(req);
        auto it = routes_.find(req.path);
        if (it != routes_.end()) {
            handler = it->second;
        } else {
            for (const auto& [prefix, folder] : folders_) {
                if (req.path.starts_with(prefix)) {
                    std::string rel = req.path.substr(prefix.size());
                    if (safeRelative(rel)) file = folder / rel;
                    break;
                }
            }
        }
    }
    changed_.notify_all();

    Reply reply;
    if (handler) {
        reply = handler(req);
    } else if (!file.empty() && fs::is_regular_file(file)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        reply.body = bytes.str();
        reply.contentType = "application/octet-stream";
    } else {
        reply = Reply::text("not found", 404);
    }

    if (reply.neverAnswer) {
        waitOrStop(-1);
        resetConnection(port_, remotePort);
        return;
    }
    if (reply.delayMs > 0 && !waitOrStop(reply.delayMs)) {
        resetConnection(port_, remotePort);
        return;
    }
    if (reply.reset) {
        resetConnection(port_, remotePort);
        return;
    }
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k, v);
    if (reply.framing == Reply::Framing::None) {
        res.set_content(reply.body, reply.contentType);
        return;
    }
    // The body is made piece by piece at the offset asked for; a cut ends it early, and a
    // provider that stops early makes the server close the connection there.
    auto pattern = std::make_shared<std::string>(reply.body.empty() ? std::string("x")
                                                                    : reply.body);
    const uint64_t total = reply.streamBytes;
    const uint64_t end = std::min(total, reply.cutAfter);
    auto piece = [pattern, end](uint64_t offset, httplib::DataSink& sink) {
        if (offset >= end) return false;
        const auto n = static_cast<size_t>(std::min<uint64_t>(64 * 1024, end - offset));
        std::string chunk;
        chunk.reserve(n + pattern->size());
        const auto from = static_cast<size_t>(offset % pattern->size());
        chunk.append(*pattern, from, std::string::npos);
        while (chunk.size() < n) chunk.append(*pattern);
        chunk.resize(n);
        return sink.write(chunk.data(), chunk.size());
    };
    switch (reply.framing) {
        case Reply::Framing::Length:
            res.set_content_provider(
                static_cast<size_t>(total), reply.contentType,
                [piece](size_t offset, size_t, httplib::DataSink& sink) {
                    return piece(offset, sink);
                });
            break;
        case Reply::Framing::Chunked:
        case Reply::Framing::Close: {
            auto sent = std::make_shared<uint64_t>(0);
            const bool chunked = reply.framing == Reply::Framing::Chunked;
            auto provider = [piece, sent, end, total, chunked](size_t, httplib::DataSink& sink) {
                if (*sent >= end) {
                    // Whole chunks end with the last chunk; otherwise stopping the provider
                    // closes the connection, which is all that ends a reply of no length.
                    if (end < total || !chunked) return false;
                    sink.done();
                    return true;
                }
                const uint64_t before = *sent;
                *sent += std::min<uint64_t>(64 * 1024, end - before);
                return piece(before, sink);
            };
            if (reply.framing == Reply::Framing::Chunked) {
                res.set_chunked_content_provider(reply.contentType, provider);
            } else {
                res.set_content_provider(reply.contentType, provider);
            }
            break;
        }
        case Reply::Framing::None:
            break;
    }
}

std::string TestWebServer::url(std::string_view path, std::string_view host) const {
    std::string p(path);
    if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
    return std::string(tls_ ? "https://" : "http://") + std::string(host) + ":" +
           std::to_string(port_) + p;
}

void TestWebServer::on(std::string path, Reply reply) {
    on(std::move(path), [reply](const LoggedRequest&) { return reply; });
}

void TestWebServer::on(std::string path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[std::move(path)] = std::move(handler);
}

void TestWebServer::serveFolder(std::string prefix, fs::path folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    folders_.emplace_back(std::move(prefix), std::move(folder));
}

std::vector<LoggedRequest> TestWebServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

size_t TestWebServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_.size();
}

bool TestWebServer::waitForRequests(size_t n, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return log_.size() >= n; });
}

PatchServer::PatchServer(fs::path folder, std::string prefix) {
    serveFolder(std::move(prefix), std::move(folder));
}

}  // namespace testkit
