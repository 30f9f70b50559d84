// A web server on 127.0.0.1 (an ephemeral port) for tests and the demo: replies scripted by path
// (status, body, headers, a delay, a connection reset, or no answer at all), static folders (the
// patch server), an https form with a certificate made by the test, a log of every request and a
// count of the connections it accepted.
// It runs on its own threads; every wait here is bounded. It is not a general web server.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testkit {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    HeaderList headers;
    int delayMs = 0;           // real time before the answer
    bool reset = false;        // the connection is reset instead of answered
    bool neverAnswer = false;  // the request is held until the server stops

    // A body sent as it is made, never held whole (a large patch file): `streamBytes` bytes of
    // `body` repeated (or of "x" when it is empty), framed as asked. `cutAfter` ends the body
    // there and closes the connection, as a host stopping mid-file does.
    enum class Framing { None, Length, Chunked, Close };
    Framing framing = Framing::None;  // None: `body` sent whole with its length
    uint64_t streamBytes = 0;
    uint64_t cutAfter = UINT64_MAX;

    static Reply stream(std::string body, Framing framing, uint64_t cutAfter = UINT64_MAX);
    static Reply generated(uint64_t bytes, Framing framing);

    static Reply text(std::string body, int status = 200);
    static Reply html(std::string body, int status = 200);
    static Reply redirect(std::string location, int status = 302);
    static Reply resetConnection();
    static Reply silence();
};

struct LoggedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // as sent: path and raw query
    std::string query;   // raw, without "?"
    HeaderList headers;
    std::string body;
    std::optional<std::string> header(std::string_view name) const;
};

// The https form: files made by TestCertificates::make.
struct TlsFiles {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
};

class TestWebServer {
public:
    using Handler = std::function<Reply(const LoggedRequest&)>;

    // lifecycle: listening once constructed; the destructor releases held requests and joins
    TestWebServer();
    explicit TestWebServer(const TlsFiles& tls);
    virtual ~TestWebServer();
    TestWebServer(const TestWebServer&) = delete;
    TestWebServer& operator=(const TestWebServer&) = delete;
    void stop();

    // addresses
    int port() const { return port_; }
    bool tls() const { return tls_; }
    // "http://127.0.0.1:<port>/path" (https for the TLS form); `host` replaces 127.0.0.1.
    std::string url(std::string_view path = "/", std::string_view host = "127.0.0.1") const;

    // script: an exact path (any method); unscripted paths answer 404
    void on(std::string path, Reply reply);
    void on(std::string path, Handler handler);
    // Files under `folder` answer GETs below `prefix` ("/patch/").
    void serveFolder(std::string prefix, std::filesystem::path folder);

    // Connections are kept for further requests (up to 100) unless this says otherwise; a server
    // that keeps none sees each request of the client once, even one it resets (a client sends a
    // GET once more when a kept connection dies under it). Set before the requests it is for.
    void keepConnections(bool keep);

    // log
    std::vector<LoggedRequest> requests() const;
    size_t requestCount() const;
    // Waits (real time, bounded) until at least n requests have arrived.
    bool waitForRequests(size_t n, int timeoutMs = 5000) const;
    // TCP connections accepted so far (a refused TLS handshake counts too): counted before the
    // first byte is answered, so a reply already seen has its connection counted.
    size_t connectionCount() const { return connections_->load(); }
    // TLS handshakes that resumed an earlier session (0 for the plain form).
    size_t tlsResumptions() const;
    // Closes every connection it has accepted, as a host does with connections idle too long.
    void closeConnections();

private:
    void start();
    void answer(const LoggedRequest& req, int remotePort, void* response);
    bool waitOrStop(int ms);  // false when stopping

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Handler> routes_;
    std::vector<std::pair<std::string, std::filesystem::path>> folders_;
    std::vector<LoggedRequest> log_;
    bool stopping_ = false;
    // Shared with the server's task queue, which the server owns.
    std::shared_ptr<std::atomic<size_t>> connections_ = std::make_shared<std::atomic<size_t>>(0);
};

// The patch server: a web server whose root is a folder of patch files.
class PatchServer : public TestWebServer {
public:
    explicit PatchServer(std::filesystem::path folder, std::string prefix = "/");
};

}  // namespace testkit
