// The HTTP loader: sends one URLRequest at a time and keeps the reply as text, bytes or form
// fields. Events: "httpStatus" (HttpStatusEvent), "progress" (ProgressEvent), "complete",
// "ioError" and "securityError" (LoadErrorEvent). close() drops the load with no later event.
// http(s) is HTTP/1.1 on the loader's own connections (TLS by OpenSSL), polled by the event
// loop (no thread; a name look-up runs on the resolver's own); https always checks the
// certificate and the host name. Replies may come gzip or deflate encoded. No proxy is used. "app:/", "app-storage:/" and "./" addresses are
// read from the install and storage folders. Each load is held to its LoadPolicy, redirects too.
// A request may send its body into a storage file instead of memory, with a size limit.
// Nothing here serialises loads: each loader is its own channel. The loaders of one loop keep
// and reuse connections, TLS sessions and name look-ups per host (a POST always goes on a new
// connection, so a reset never has it sent twice); every handshake checks against one store for
// the process (the system's certificates and the extra file, each read once when first needed),
// and a change of the extra file starts new connections. A listener may destroy the loader
// whose event it is handling: the loader touches nothing of itself after that event.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/LoadEvents.h"
#include "runtime/net/LoadPolicy.h"
#include "runtime/net/URLRequest.h"

namespace rt {

enum class URLLoaderDataFormat { TEXT, BINARY, VARIABLES };

class URLLoader : public EventDispatcher, private PollSource {
    RT_OBJECT(URLLoader, EventDispatcher)

public:
    // lifecycle
    explicit URLLoader(EventLoop* loop = nullptr);
    ~URLLoader() override;

    // loading: a load still running is dropped first, silently
    void load(const URLRequest& request, const LoadPolicy& policy = LoadPolicy::app());
    void close();
    bool loading() const;

    // the reply
    URLLoaderDataFormat dataFormat = URLLoaderDataFormat::TEXT;
    // The text or the raw bytes; empty when the body went to the request's file.
    const std::string& data() const { return body_; }
    std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
    URLVariables variables() const { return URLVariables(body_); }
    uint64_t bytesLoaded() const { return loaded_; }
    uint64_t bytesTotal() const { return total_; }
    int32_t status() const { return status_; }
    const std::string& responseURL() const { return responseUrl_; }
    // True when the reply said where it ends (a length, chunks, no body, a local file),
    // so a reply cut short failed; false for a reply that simply ended when the host closed.
    bool replyEndKnown() const { return endKnown_; }

    // settings
    static constexpr int32_t kMaxRedirects = 5;
    // Certificates (PEM) trusted for https in addition to the system's (tests add their own CA).
    // Each call reads the trust again for later handshakes; no earlier connection or session
    // carries on.
    static void setExtraCaFile(const std::filesystem::path& pemFile);

    // A request whose reply nobody reads; the loader lives until the reply, or the request's own
    // time-out when it has one.
    static void sendToURL(const URLRequest& request, const LoadPolicy& policy = LoadPolicy::app());

    static void bindMembers(ClassBinder<URLLoader>& b);

private:
    struct Transfer;

    void poll() override;
    bool busy() const override { return loading(); }
    int64_t addWaits(std::vector<Wait>& waits) const override;

    bool startHttp(const std::string& url);  // false when it failed and reported
    void startLocal(const std::string& address);
    // The connection's steps, each as far as it goes without waiting; a failure is noted on the
    // transfer and reported by poll().
    void openConnection(bool mayReuse);
    void resolve();
    void connectNext();
    void checkConnected();
    void onConnected();
    void handshake();
    void startSending();
    void sendRequest();
    void receive();
    // The finished reply's connection back to the pool, when it may carry another request.
    void keepConnection();
    // A GET whose kept connection died before any reply goes once more on a new connection.
    bool tryAgain();
    void onHeadersDone();
    void onFinished(int32_t result, const std::string& message);
    void onTimeout();
    void finishError(std::string_view type, int32_t id, std::string kind, int32_t code,
                     std::string message);
    void finishComplete();
    void dropTransfer();

    EventLoop* loop_;
    std::unique_ptr<Transfer> t_;
    uint64_t generation_ = 0;
    std::string body_;
    uint64_t loaded_ = 0;
    bool endKnown_ = false;
    uint64_t total_ = 0;
    int32_t status_ = 0;
    std::string responseUrl_;
};

}  // namespace rt
