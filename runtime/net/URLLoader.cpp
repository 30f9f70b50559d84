#include "runtime/net/URLLoader.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <poll.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include <asio.hpp>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/net/HttpReply.h"

namespace rt {

namespace {

constexpr int32_t kStreamError = 2032;
constexpr int32_t kSecurityError = 2048;

// The codes a failed load carries, which callers show and log: the numbers the client's HTTP
// library gave them before this loader, kept so that reports read as they always did.
namespace code {
constexpr int32_t kOk = 0;
constexpr int32_t kUnsupportedProtocol = 1;
constexpr int32_t kBadAddress = 3;
constexpr int32_t kCannotResolve = 6;
constexpr int32_t kCannotConnect = 7;
constexpr int32_t kWeirdReply = 8;
constexpr int32_t kPartialBody = 18;
constexpr int32_t kTimedOut = 28;
constexpr int32_t kTlsConnect = 35;
constexpr int32_t kTooManyRedirects = 47;
constexpr int32_t kGotNothing = 52;
constexpr int32_t kSendError = 55;
constexpr int32_t kRecvError = 56;
constexpr int32_t kTlsCertificate = 58;
constexpr int32_t kTlsCipher = 59;
constexpr int32_t kPeerVerification = 60;
constexpr int32_t kBadEncoding = 61;
constexpr int32_t kTooLarge = 63;
constexpr int32_t kTrustFile = 77;
constexpr int32_t kTlsIssuer = 83;
}  // namespace code

std::string kindOf(int32_t c) {
    switch (c) {
        case code::kCannotConnect:
            return "refused";
        case code::kCannotResolve:
            return "dns";
        case code::kRecvError:
        case code::kSendError:
        case code::kGotNothing:
        case code::kPartialBody:
            return "reset";
        case code::kTimedOut:
            return "timeout";
        case code::kPeerVerification:
        case code::kTlsConnect:
        case code::kTlsCertificate:
        case code::kTlsCipher:
        case code::kTrustFile:
        case code::kTlsIssuer:
            return "tls";
        case code::kUnsupportedProtocol:
            return "policy";
        default:
            return "io";
    }
}

std::once_flag g_trustInit;

// A certificate file read into its store the first time a chain asks the store for an authority
// it does not hold yet: a run whose servers chain to the build's own authority never reads the
// system's bundle. Once read, all it holds is in the store, so it is never asked again.
struct LazyFile {
    std::string path;
    std::mutex mutex;
    bool read = false;
};

int lookUpInFile(X509_LOOKUP* lookup, X509_LOOKUP_TYPE type, const X509_NAME* name,
                 X509_OBJECT* ret) {
    auto* file = static_cast<LazyFile*>(X509_LOOKUP_get_method_data(lookup));
    if (type != X509_LU_X509 || !file) return 0;
    {
        std::lock_guard<std::mutex> lock(file->mutex);
        if (file->read) return 0;
        // A file that cannot be read is tried again by the next chain that needs it.
        if (X509_load_cert_crl_file(lookup, file->path.c_str(), X509_FILETYPE_PEM) <= 0) return 0;
        file->read = true;
    }
    X509_STORE* store = X509_LOOKUP_get_store(lookup);
    if (X509_STORE_lock(store) != 1) return 0;
    X509_OBJECT* found =
        X509_OBJECT_retrieve_by_subject(X509_STORE_get0_objects(store), X509_LU_X509, name);
    X509* cert = found ? X509_OBJECT_get0_X509(found) : nullptr;
    X509_STORE_unlock(store);
    // Handed over as the store holds it, as OpenSSL's own look-ups do: the caller takes its own
    // reference, and the store keeps the certificate for as long as it lives.
    if (!cert || X509_OBJECT_set1_X509(ret, cert) != 1) return 0;
    X509_free(cert);
    return 1;
}

// One method per file, since a store keeps one look-up per method.
X509_LOOKUP_METHOD* makeLazyMethod(const char* name) {
    X509_LOOKUP_METHOD* method = X509_LOOKUP_meth_new(name);
    if (method) X509_LOOKUP_meth_set_get_by_subject(method, lookUpInFile);
    return method;
}

// The files of one store, freed with the store (a connection may keep a store past its
// generation).
struct StoreFiles {
    LazyFile extra;
    LazyFile system;
};

int g_storeFilesIndex = -1;

void freeStoreFiles(void*, void* ptr, CRYPTO_EX_DATA*, int, long, void*) {
    delete static_cast<StoreFiles*>(ptr);
}

// The trust of every https handshake in the process: the system's certificates and the build's
// extra authority, in one store whose files are read once, when a chain first needs them, never
// once a connection. Changing the extra file starts a new generation: a new store, and new pools,
// so no TLS session made under the old trust is resumed for a later request.
struct Trust {
    std::mutex mutex;
    std::string extraCaFile;
    uint64_t generation = 1;
    // The system's bundle and folder (OpenSSL's defaults, or SSL_CERT_FILE and SSL_CERT_DIR).
    std::string systemFile;
    std::string systemFolder;
    X509_LOOKUP_METHOD* extraMethod = nullptr;
    X509_LOOKUP_METHOD* systemMethod = nullptr;
    X509_STORE* store = nullptr;  // this generation's, once built

    ~Trust() {
        X509_STORE_free(store);
        X509_LOOKUP_meth_free(extraMethod);
        X509_LOOKUP_meth_free(systemMethod);
    }
};

Trust& trust() {
    static Trust t;
    return t;
}

const char* envOr(const char* name, const char* fallback) {
    const char* v = name ? std::getenv(name) : nullptr;
    return v && *v ? v : fallback;
}

void initTrust() {
    std::call_once(g_trustInit, [] {
        Trust& t = trust();
        t.systemFile = envOr(X509_get_default_cert_file_env(), X509_get_default_cert_file());
        t.systemFolder = envOr(X509_get_default_cert_dir_env(), X509_get_default_cert_dir());
        t.extraMethod = makeLazyMethod("the build's extra authority");
        t.systemMethod = makeLazyMethod("the system's certificate bundle");
        g_storeFilesIndex =
            X509_STORE_get_ex_new_index(0, nullptr, nullptr, nullptr, freeStoreFiles);
    });
}

uint64_t trustGeneration() {
    Trust& t = trust();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.generation;
}

// Adds a look-up that reads `path` when first needed; false when the store would not take it.
bool addLazyFile(X509_STORE* store, X509_LOOKUP_METHOD* method, LazyFile& file,
                 const std::string& path) {
    if (path.empty()) return true;
    X509_LOOKUP* lookup = method ? X509_STORE_add_lookup(store, method) : nullptr;
    if (!lookup) return false;
    file.path = path;
    return X509_LOOKUP_set_method_data(lookup, &file) == 1;
}

// The store of a generation: the build's authority first, then the system's folder (one file per
// authority, found by name) and last its whole bundle, which holds the same authorities.
X509_STORE* makeStore(const Trust& t) {
    X509_STORE* store = X509_STORE_new();
    auto files = std::make_unique<StoreFiles>();
    if (!store || X509_STORE_set_ex_data(store, g_storeFilesIndex, files.get()) != 1) {
        X509_STORE_free(store);
        return nullptr;
    }
    StoreFiles& owned = *files.release();  // freed with the store from here on
    bool ok = addLazyFile(store, t.extraMethod, owned.extra, t.extraCaFile);
    if (ok && !t.systemFolder.empty())
        ok = X509_STORE_load_path(store, t.systemFolder.c_str()) == 1;
    ok = ok && addLazyFile(store, t.systemMethod, owned.system, t.systemFile);
    if (!ok) {
        X509_STORE_free(store);
        return nullptr;
    }
    return store;
}

// The process's store for this generation, with a reference for the caller; nullptr when it
// cannot be made.
X509_STORE* sharedStore() {
    Trust& t = trust();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.store) t.store = makeStore(t);
    if (!t.store || X509_STORE_up_ref(t.store) != 1) return nullptr;
    return t.store;
}

// ---- the socket under TLS ----------------------------------------------------------------------

// OpenSSL's own socket BIO writes with write(2), which raises SIGPIPE on a connection the peer
// reset: this one sends with MSG_NOSIGNAL, as the plain connections do.
int bioFd(BIO* b) {
    return static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(b)));
}

int bioWrite(BIO* b, const char* data, int len) {
    BIO_clear_retry_flags(b);
    const ssize_t n = ::send(bioFd(b), data, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_write(b);
    return static_cast<int>(n);
}

int bioRead(BIO* b, char* data, int len) {
    BIO_clear_retry_flags(b);
    const ssize_t n = ::recv(bioFd(b), data, static_cast<size_t>(len), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_read(b);
    return static_cast<int>(n);
}

long bioCtrl(BIO* b, int cmd, long num, void* ptr) {
    switch (cmd) {
        case BIO_C_SET_FD:
            BIO_set_data(b, reinterpret_cast<void*>(static_cast<intptr_t>(*static_cast<int*>(ptr))));
            BIO_set_init(b, 1);
            (void)num;
            return 1;
        case BIO_C_GET_FD:
            if (ptr) *static_cast<int*>(ptr) = bioFd(b);
            return bioFd(b);
        case BIO_CTRL_FLUSH:
            return 1;
        default:
            return 0;
    }
}

BIO_METHOD* socketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "loader socket");
        if (m) {
            BIO_meth_set_write(m, bioWrite);
            BIO_meth_set_read(m, bioRead);
            BIO_meth_set_ctrl(m, bioCtrl);
        }
        return m;
    }();
    return method;
}

// ---- connections and their pool ----------------------------------------------------------------

// One TCP connection (under TLS for https), non-blocking, read and written with plain calls from
// poll(): no operation is ever queued on the context.
struct Connection {
    Connection(asio::io_context& io, std::string poolKey) : socket(io), key(std::move(poolKey)) {}
    ~Connection() {
        if (ssl) SSL_free(ssl);
        asio::error_code ignored;
        socket.close(ignored);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd() const { return const_cast<asio::ip::tcp::socket&>(socket).native_handle(); }

    // A kept connection the server has closed (or sent something unasked on) since its last
    // reply: one look at the descriptor, no wait.
    bool stillOpen() {
        pollfd p{fd(), POLLIN, 0};
        if (::poll(&p, 1, 0) < 0) return false;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
        if (!(p.revents & POLLIN)) return true;
        if (!ssl) return false;  // a plain connection has nothing to say between replies
        // Under TLS the server may still send session tickets after its reply.
        char byte;
        ERR_clear_error();
        const int n = SSL_read(ssl, &byte, 1);
        return n <= 0 && SSL_get_error(ssl, n) == SSL_ERROR_WANT_READ;
    }

    asio::ip::tcp::socket socket;
    SSL* ssl = nullptr;
    std::string key;          // scheme, host and port: what it may be reused for
    std::string sessionKey;   // host and port: the TLS session it saves
    bool reused = false;      // taken from the pool for this request
    int64_t idleSince = 0;    // on the loop's clock, while kept
};

// A name's addresses, as the resolver gave them.
struct KnownName {
    std::vector<asio::ip::tcp::endpoint> endpoints;
    int64_t until = 0;  // on the loop's clock
};

// A look-up running on the resolver's own thread; its handler holds this, never the transfer.
struct Lookup {
    bool done = false;
    asio::error_code error;
    std::vector<asio::ip::tcp::endpoint> endpoints;
};

void saveSession(SSL* ssl, SSL_SESSION* session);

// Connections, TLS sessions and name look-ups shared by the loaders of one loop under one
// generation of trust: a GET to a host goes on a kept connection when one is free (a POST always
// on a new one, so nothing the server may already have acted on is sent twice); a new connection
// to a host resumes its last TLS session. Each transfer holds the pool, so it outlives the loop
// for a send still waiting. Kept connections are not watched: the loop never wakes for them.
struct SessionPool {
    // The context is declared first so that it outlives the sockets made on it.
    asio::io_context io;
    uint64_t generation;
    SSL_CTX* tls = nullptr;  // made at the first https connection
    bool tlsFailed = false;
    std::map<std::string, SSL_SESSION*> sessions;
    std::map<std::string, KnownName> names;
    std::vector<std::unique_ptr<Connection>> idle;

    static constexpr size_t kMaxIdle = 8;
    // A connection kept longer than this is closed rather than tried (servers drop them).
    static constexpr int64_t kMaxIdleMs = 118000;
    static constexpr int64_t kNameMs = 60000;

    explicit SessionPool(uint64_t trustGen) : generation(trustGen) {}
    ~SessionPool() {
        idle.clear();
        for (auto& [k, s] : sessions) SSL_SESSION_free(s);
        if (tls) SSL_CTX_free(tls);
    }
    SessionPool(const SessionPool&) = delete;
    SessionPool& operator=(const SessionPool&) = delete;

    static int exIndex() {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }

    // The client context of this generation: the process's store, peer verification always on.
    SSL_CTX* context() {
        if (tls || tlsFailed) return tls;
        tlsFailed = true;
        SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
        if (!ctx) return nullptr;
        X509_STORE* store = sharedStore();
        if (!store) {
            SSL_CTX_free(ctx);
            return nullptr;
        }
        SSL_CTX_set_cert_store(ctx, store);
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        // A chain may end at any authority the store holds, an intermediate too.
        X509_VERIFY_PARAM_set_flags(SSL_CTX_get0_param(ctx), X509_V_FLAG_PARTIAL_CHAIN);
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        // The key exchange offers the common modern groups, cheapest first, whatever order the
        // machine's TLS settings give: a handshake's first key share is then the fast one.
        SSL_CTX_set1_groups_list(ctx, "X25519:P-256:P-384");
        static const unsigned char alpn[] = "\x08http/1.1";
        SSL_CTX_set_alpn_protos(ctx, alpn, sizeof alpn - 1);
        // A kept connection waiting in the pool holds no record buffers.
        SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                                  SSL_MODE_RELEASE_BUFFERS);
        // A host that ends a reply by closing without TLS's own close is read to its end.
        SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
        SSL_CTX_set_session_cache_mode(ctx,
                                       SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
        SSL_CTX_sess_set_new_cb(ctx, [](SSL* ssl, SSL_SESSION* session) {
            saveSession(ssl, session);
            return 1;
        });
        tls = ctx;
        tlsFailed = false;
        return tls;
    }

    // A kept connection for `key` that is still open, or nullptr.
    std::unique_ptr<Connection> take(const std::string& key, int64_t now) {
        for (size_t i = idle.size(); i-- > 0;) {
            if (idle[i]->key != key) continue;
            std::unique_ptr<Connection> c = std::move(idle[i]);
            idle.erase(idle.begin() + static_cast<std::ptrdiff_t>(i));
            if (now - c->idleSince <= kMaxIdleMs && c->stillOpen()) {
                c->reused = true;
                return c;
            }
        }
        return nullptr;
    }

    void keep(std::unique_ptr<Connection> c, int64_t now) {
        c->idleSince = now;
        c->reused = false;
        if (idle.size() >= kMaxIdle) idle.erase(idle.begin());
        idle.push_back(std::move(c));
    }
};

void saveSession(SSL* ssl, SSL_SESSION* session) {
    auto* pool = static_cast<SessionPool*>(SSL_get_ex_data(ssl, SessionPool::exIndex()));
    auto* conn = static_cast<Connection*>(SSL_get_app_data(ssl));
    if (!pool || !conn) {
        SSL_SESSION_free(session);
        return;
    }
    SSL_SESSION*& slot = pool->sessions[conn->sessionKey];
    if (slot) SSL_SESSION_free(slot);
    slot = session;
}

const char kPoolKey = 0;

// The loop's pool for the current trust; a pool of an older trust is left to its transfers.
std::shared_ptr<SessionPool> poolOf(EventLoop& loop) {
    const uint64_t gen = trustGeneration();
    auto pool = std::static_pointer_cast<SessionPool>(loop.service(&kPoolKey));
    if (!pool || pool->generation != gen) {
        pool = std::make_shared<SessionPool>(gen);
        loop.setService(&kPoolKey, pool);
    }
    return pool;
}

bool isRedirect(int32_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The host as the socket and TLS take it: an IPv6 address without its brackets.
std::string bareHost(const std::string& host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return host.substr(1, host.size() - 2);
    return host;
}

std::string openSslError() {
    const unsigned long e = ERR_get_error();
    if (!e) return {};
    char text[256];
    ERR_error_string_n(e, text, sizeof text);
    return text;
}

// Loaders started by sendToURL, kept until their reply.
thread_local std::vector<std::unique_ptr<URLLoader>> t_sent;

}  // namespace

struct URLLoader::Transfer {
    enum class Phase { Resolving, Connecting, Handshaking, Sending, Receiving, Waiting };

    URLRequest request;
    LoadPolicy policy;
    std::string url;
    std::string method;
    std::string body;
    int32_t redirects = 0;
    // Held to the same origin on every hop: set by the request, or by a POST with a body.
    bool sameOrigin = false;
    // Released after the connection, which it holds the context and TLS of.
    std::shared_ptr<SessionPool> pool;
    URLLoader* owner = nullptr;
    EventLoop::TimerId timer = 0;
    bool local = false;
    // The request's body file (confined below the storage root) and its stream for this hop.
    std::filesystem::path fileNative;
    std::unique_ptr<FileStream> file;
    std::string fileError;
    bool tooLarge = false;

    // This hop: where it goes, how far it got.
    uint64_t hop = 0;
    Phase phase = Phase::Waiting;
    bool https = false;
    std::string host;  // as the socket and TLS take it
    int32_t port = 0;
    std::string poolKey;
    std::shared_ptr<Lookup> lookup;
    std::unique_ptr<asio::ip::tcp::resolver> resolver;
    std::vector<asio::ip::tcp::endpoint> endpoints;
    size_t nextEndpoint = 0;
    std::string connectError;
    std::unique_ptr<Connection> conn;
    bool triedAgain = false;  // a GET's one more try after its kept connection died
    std::string out;          // the request's bytes
    size_t sent = 0;
    short waitFor = 0;  // poll(2) events the connection waits for
    std::unique_ptr<HttpReplyReader> reader;
    std::vector<char> buffer;
    bool statusHandled = false;
    uint64_t reportedBytes = 0;
    uint64_t reportedTotal = 0;
    // An error of this hop, reported by the loader after the I/O that found it.
    int32_t failCode = code::kOk;
    std::string failText;

    void fail(int32_t c, std::string text) {
        if (failCode != code::kOk) return;
        failCode = c;
        failText = std::move(text);
    }

    // What the reader hands over: into the file or the loader's body, within the size limit.
    bool takeBody(std::string_view piece) {
        URLLoader& o = *owner;
        const uint64_t max = request.maxBytes;
        if (max > 0) {
            // An announced length over the limit fails before any byte is kept.
            const HttpReplyHead& head = reader->head();
            const bool announcedTooMuch = head.framing == HttpReplyHead::Framing::Length &&
                                          !head.encoded && head.contentLength > max;
            if (announcedTooMuch || o.loaded_ + piece.size() > max) {
                tooLarge = true;
                return false;
            }
        }
        if (file) {
            if (IoResult r = file->append({reinterpret_cast<const uint8_t*>(piece.data()),
                                           piece.size()});
                !r) {
                fileError = r.error;
                return false;
            }
        } else {
            o.body_.append(piece);
        }
        o.loaded_ += piece.size();
        return true;
    }

    void dropConnection() {
        conn.reset();
        waitFor = 0;
    }
};

// ---- URLVariables ------------------------------------------------------------------------------

void URLVariables::set(std::string_view name, std::string_view value) {
    for (auto& [k, v] : fields_) {
        if (k == name) {
            v = std::string(value);
            return;
        }
    }
    append(name, value);
}

void URLVariables::append(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
}

std::optional<std::string> URLVariables::get(std::string_view name) const {
    for (const auto& [k, v] : fields_) {
        if (k == name) return v;
    }
    return std::nullopt;
}

void URLVariables::decode(std::string_view encoded) {
    for (auto& [k, v] : formDecodeFields(encoded)) append(k, v);
}

// ---- lifecycle ---------------------------------------------------------------------------------

URLLoader::URLLoader(EventLoop* loop) : loop_(loop ? loop : &EventLoop::current()) {
    initTrust();
}

URLLoader::~URLLoader() {
    // A loader outliving its loop (a send still waiting at exit) must not touch the dead loop.
    bool loopAlive = EventLoop::hasCurrent() && &EventLoop::current() == loop_;
    if (loopAlive) {
        loop_->cancelOwner(this);
        loop_->removePollSource(this);
    }
    t_.reset();
}

void URLLoader::setExtraCaFile(const std::filesystem::path& pemFile) {
    initTrust();
    Trust& t = trust();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.extraCaFile = pemFile.string();
    ++t.generation;
    X509_STORE_free(t.store);
    t.store = nullptr;
}

bool URLLoader::loading() const {
    return t_ != nullptr;
}

void URLLoader::dropTransfer() {
    loop_->cancelOwner(this);
    loop_->removePollSource(this);
    t_.reset();
}

void URLLoader::close() {
    ++generation_;
    dropTransfer();
}

// ---- starting ----------------------------------------------------------------------------------

void URLLoader::load(const URLRequest& request, const LoadPolicy& policy) {
    close();
    body_.clear();
    loaded_ = 0;
    endKnown_ = false;
    total_ = 0;
    status_ = 0;
    responseUrl_.clear();

    t_ = std::make_unique<Transfer>();
    t_->owner = this;
    t_->request = request;
    t_->policy = policy;
    t_->method = request.method == URLRequestMethod::POST ? "POST" : "GET";

    std::string url = request.url;
    if (const auto* vars = std::get_if<URLVariables>(&request.data)) {
        if (t_->method == "POST") {
            t_->body = vars->toString();
        } else if (!vars->empty()) {
            url += (url.find('?') == std::string::npos ? "?" : "&") + vars->toString();
        }
    } else if (const auto* text = std::get_if<std::string>(&request.data)) {
        if (t_->method == "POST") {
            t_->body = *text;
        } else if (!text->empty()) {
            url += (url.find('?') == std::string::npos ? "?" : "&") + *text;
        }
    }

    t_->sameOrigin = request.sameOriginRedirects || (t_->method == "POST" && !t_->body.empty());

    const uint64_t gen = generation_;
    // Only a caller's own time-out bounds a load; without one, the caller's watch decides.
    if (request.timeoutMs > 0) {
        t_->timer = loop_->setTimeout(
            [this, gen] {
                if (gen == generation_) onTimeout();
            },
            request.timeoutMs, this, "timeout");
    }

    // An http(s) address is parsed once: the policy checks the very text the library is given.
    const bool local = LoadPolicy::isLocalAddress(url);
    std::optional<Url> parsed;
    std::string refusal;
    if (local) {
        refusal = policy.refusal(url);
    } else {
        parsed = Url::parse(url);
        refusal = parsed ? policy.refusal(*parsed) : "not an address";
    }
    if (refusal.empty() && !request.bodyFile.empty()) {
        ResolvedPath file = Paths::confine(RootKind::Storage, request.bodyFile);
        if (!file || file.relative.empty()) {
            refusal = file ? "no file name for the body" : file.error;
        } else {
            t_->fileNative = file.native;
        }
    }
    if (!refusal.empty()) {
        // Reported from the loop, never from inside load(), as every other outcome is.
        loop_->callLater(
            [this, gen, refusal] {
                if (gen == generation_)
                    finishError(ErrorEvent::SECURITY_ERROR, kSecurityError, "policy", 0, refusal);
            },
            this);
        return;
    }
    if (local) {
        startLocal(url);
        return;
    }
    loop_->addPollSource(this);
    startHttp(parsed->text());
}

void URLLoader::startLocal(const std::string& address) {
    t_->local = true;
    const uint64_t gen = generation_;
    loop_->callLater(
        [this, gen, address] {
            if (gen != generation_) return;
            ResolvedPath path = Paths::resolve(address, RootKind::Install);
            if (!path) {
                finishError(ErrorEvent::SECURITY_ERROR, kSecurityError, "policy", 0, path.error);
                return;
            }
            auto bytes = Files::readBytes(path.native);
            if (!bytes || !Files::isFile(path.native)) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "file", ENOENT,
                            "cannot read " + address);
                return;
            }
            const uint64_t max = t_->request.maxBytes;
            if (max > 0 && bytes->size() > max) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "size", code::kTooLarge,
                            address + " is larger than " + std::to_string(max) + " bytes");
                return;
            }
            if (!t_->fileNative.empty()) {
                if (IoResult r = Files::writeBytes(t_->fileNative, *bytes); !r) {
                    finishError(ErrorEvent::IO_ERROR, kStreamError, "file", EIO, r.error);
                    return;
                }
            } else {
                body_.assign(bytes->begin(), bytes->end());
            }
            loaded_ = bytes->size();
            endKnown_ = true;
            total_ = loaded_;
            responseUrl_ = address;
            ProgressEvent progress(std::string(ProgressEvent::PROGRESS), total_, total_);
            const std::weak_ptr<const void> alive = lifetime();
            dispatchEvent(progress);
            if (alive.expired() || gen != generation_) return;
            finishComplete();
        },
        this);
}

namespace {

// The request's bytes: the line, Host, the caller's headers (none with a line break, so that no
// outside value smuggles in a header of its own), what the body needs, and the body.
std::string requestBytes(const URLRequest& request, const std::string& method,
                         const std::string& body, const Url& url, bool https) {
    std::string target = url.path().empty() ? "/" : url.path();
    if (!url.query().empty()) target += "?" + url.query();
    const bool defaultPort = url.port() == (https ? 443 : 80) || url.port() == 0;
    UrlFields headers;
    headers.emplace_back("Host", defaultPort ? url.host()
                                             : url.host() + ":" + std::to_string(url.port()));
    headers.emplace_back("Accept", "*/*");
    headers.emplace_back("Accept-Encoding", "gzip, deflate");
    const bool post = method == "POST";
    if (post && !request.contentType.empty() && !hasLineBreak(request.contentType))
        headers.emplace_back("Content-Type", request.contentType);
    for (const auto& h : request.requestHeaders) {
        if (h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value)) continue;
        // The framing is the loader's own.
        if (sameText(h.name, "Content-Length") || sameText(h.name, "Transfer-Encoding")) continue;
        // A header the loader sends is replaced by the caller's (or left out when it is empty).
        auto same = std::find_if(headers.begin(), headers.end(),
                                 [&](const auto& kv) { return sameText(kv.first, h.name); });
        if (same != headers.end()) {
            if (h.value.empty()) {
                headers.erase(same);
            } else {
                same->second = h.value;
            }
            continue;
        }
        headers.emplace_back(h.name, h.value);
    }
    if (post) headers.emplace_back("Content-Length", std::to_string(body.size()));
    std::string out = method + " " + target + " HTTP/1.1\r\n";
    for (const auto& [k, v] : headers) out += k + ": " + v + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}

}  // namespace

bool URLLoader::startHttp(const std::string& url) {
    Transfer& t = *t_;
    // The connection of the hop before goes back to its pool when its reply was whole.
    keepConnection();
    t.dropConnection();
    t.lookup.reset();
    t.resolver.reset();
    t.reader.reset();
    // Each hop takes the pool of the trust that holds now.
    t.pool = poolOf(*loop_);
    ++t.hop;
    t.url = url;
    t.statusHandled = false;
    t.reportedBytes = 0;
    t.reportedTotal = 0;
    t.tooLarge = false;
    t.fileError.clear();
    t.failCode = code::kOk;
    t.failText.clear();
    t.triedAgain = false;
    t.endpoints.clear();
    t.nextEndpoint = 0;
    t.connectError.clear();
    t.phase = Transfer::Phase::Waiting;
    body_.clear();
    loaded_ = 0;
    if (!t.fileNative.empty()) {
        // Each hop starts the file again: a redirect's own body is not the file.
        t.file.reset();
        IoResult error;
        t.file = FileStream::create(t.fileNative, &error);
        if (!t.file) {
            const uint64_t gen = generation_;
            loop_->callLater(
                [this, gen, error] {
                    if (gen == generation_)
                        finishError(ErrorEvent::IO_ERROR, kStreamError, "file", EIO, error.error);
                },
                this);
            return false;
        }
    }
    auto parsed = Url::parse(url);
    if (!parsed || parsed->host().empty()) {
        t.fail(code::kBadAddress, "bad address " + addressForLog(url));
        return true;
    }
    if (!parsed->isHttp()) {
        t.fail(code::kUnsupportedProtocol, "no loading over " + parsed->scheme());
        return true;
    }
    // What the policy checked is what is connected to: the parsed host and port.
    t.https = parsed->scheme() == "https";
    t.host = bareHost(parsed->host());
    t.port = parsed->port() > 0 ? parsed->port() : (t.https ? 443 : 80);
    t.poolKey = parsed->scheme() + "://" + parsed->host() + ":" + std::to_string(t.port);
    t.out = requestBytes(t.request, t.method, t.body, *parsed, t.https);
    openConnection(t.method == "GET");
    return true;
}

void URLLoader::keepConnection() {
    Transfer& t = *t_;
    if (!t.conn || !t.reader || t.reader->state() != HttpReplyReader::State::Done) return;
    if (!t.reader->head().keepAlive || t.reader->extraBytes()) return;
    t.pool->keep(std::move(t.conn), loop_->getTimer());
    t.waitFor = 0;
}

void URLLoader::openConnection(bool mayReuse) {
    Transfer& t = *t_;
    if (mayReuse) {
        if (auto kept = t.pool->take(t.poolKey, loop_->getTimer())) {
            t.conn = std::move(kept);
            startSending();
            return;
        }
    }
    asio::error_code ec;
    const asio::ip::address address = asio::ip::make_address(t.host, ec);
    if (!ec) {
        t.endpoints = {asio::ip::tcp::endpoint(address, static_cast<unsigned short>(t.port))};
        connectNext();
        return;
    }
    auto known = t.pool->names.find(t.host + ":" + std::to_string(t.port));
    if (known != t.pool->names.end() && known->second.until > loop_->getTimer()) {
        t.endpoints = known->second.endpoints;
        connectNext();
        return;
    }
    // The resolver answers from a thread of its own; its handler holds only the look-up.
    t.phase = Transfer::Phase::Resolving;
    t.lookup = std::make_shared<Lookup>();
    t.resolver = std::make_unique<asio::ip::tcp::resolver>(t.pool->io);
    t.resolver->async_resolve(
        t.host, std::to_string(t.port),
        [lookup = t.lookup](const asio::error_code& error,
                            const asio::ip::tcp::resolver::results_type& results) {
            lookup->done = true;
            lookup->error = error;
            for (const auto& r : results) lookup->endpoints.push_back(r.endpoint());
        });
}

void URLLoader::resolve() {
    Transfer& t = *t_;
    asio::io_context& io = t.pool->io;
    if (io.stopped()) io.restart();
    io.poll();
    if (!t.lookup->done) return;
    if (t.lookup->error || t.lookup->endpoints.empty()) {
        t.fail(code::kCannotResolve, "cannot resolve " + t.host + ": " +
                                         (t.lookup->error ? t.lookup->error.message()
                                                          : std::string("no address")));
        return;
    }
    t.endpoints = t.lookup->endpoints;
    t.pool->names[t.host + ":" + std::to_string(t.port)] = {t.endpoints,
                                                            loop_->getTimer() + SessionPool::kNameMs};
    t.lookup.reset();
    t.resolver.reset();
    connectNext();
}

void URLLoader::connectNext() {
    Transfer& t = *t_;
    while (t.nextEndpoint < t.endpoints.size()) {
        const asio::ip::tcp::endpoint& ep = t.endpoints[t.nextEndpoint++];
        t.conn = std::make_unique<Connection>(t.pool->io, t.poolKey);
        asio::error_code ec;
        t.conn->socket.open(ep.protocol(), ec);
        if (!ec) t.conn->socket.non_blocking(true, ec);
        if (ec) {
            t.connectError = ec.message();
            t.dropConnection();
            continue;
        }
        t.conn->socket.set_option(asio::ip::tcp::no_delay(true), ec);
        // asio's own connect waits for the answer: the descriptor's connect does not.
        if (::connect(t.conn->fd(), ep.data(), static_cast<socklen_t>(ep.size())) == 0) {
            onConnected();
            return;
        }
        if (errno == EINPROGRESS || errno == EINTR) {
            t.phase = Transfer::Phase::Connecting;
            t.waitFor = POLLOUT;
            return;
        }
        t.connectError = std::strerror(errno);
        t.dropConnection();
    }
    t.fail(code::kCannotConnect, "cannot connect to " + t.host + ":" + std::to_string(t.port) +
                                     ": " + t.connectError);
}

void URLLoader::checkConnected() {
    Transfer& t = *t_;
    pollfd p{t.conn->fd(), POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    int error = 0;
    socklen_t len = sizeof error;
    if (::getsockopt(t.conn->fd(), SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    if (error != 0) {
        t.connectError = std::strerror(error);
        t.dropConnection();
        connectNext();
        return;
    }
    onConnected();
}

void URLLoader::onConnected() {
    Transfer& t = *t_;
    if (!t.https) {
        startSending();
        return;
    }
    SSL_CTX* ctx = t.pool->context();
    if (!ctx) {
        t.fail(code::kTrustFile, "no certificate store for " + t.host);
        return;
    }
    SSL* ssl = SSL_new(ctx);
    BIO* bio = ssl ? BIO_new(socketMethod()) : nullptr;
    if (!bio) {
        if (ssl) SSL_free(ssl);
        t.fail(code::kTlsConnect, "cannot start TLS with " + t.host);
        return;
    }
    Connection& c = *t.conn;
    c.ssl = ssl;
    int fd = c.fd();
    BIO_ctrl(bio, BIO_C_SET_FD, 0, &fd);
    SSL_set_bio(ssl, bio, bio);
    c.sessionKey = t.host + ":" + std::to_string(t.port);
    SSL_set_app_data(ssl, &c);
    SSL_set_ex_data(ssl, SessionPool::exIndex(), t.pool.get());
    // The certificate must name the host connected to: a name (also sent as SNI) or an address.
    asio::error_code notAddress;
    asio::ip::make_address(t.host, notAddress);
    const bool named = notAddress ? SSL_set_tlsext_host_name(ssl, t.host.c_str()) == 1 &&
                                        SSL_set1_host(ssl, t.host.c_str()) == 1
                                  : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl),
                                                                  t.host.c_str()) == 1;
    if (!named) {
        t.fail(code::kTlsConnect, "cannot check the certificate of " + t.host);
        return;
    }
    auto session = t.pool->sessions.find(c.sessionKey);
    if (session != t.pool->sessions.end()) SSL_set_session(ssl, session->second);
    SSL_set_connect_state(ssl);
    t.phase = Transfer::Phase::Handshaking;
    handshake();
}

void URLLoader::handshake() {
    Transfer& t = *t_;
    SSL* ssl = t.conn->ssl;
    ERR_clear_error();
    const int r = SSL_connect(ssl);
    if (r == 1) {
        startSending();
        return;
    }
    const int e = SSL_get_error(ssl, r);
    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
        t.waitFor = e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        return;
    }
    const long verified = SSL_get_verify_result(ssl);
    if (verified != X509_V_OK) {
        t.fail(code::kPeerVerification, "the certificate of " + t.host + " is refused: " +
                                            X509_verify_cert_error_string(verified));
        return;
    }
    std::string why = openSslError();
    if (why.empty()) why = e == SSL_ERROR_SYSCALL && errno ? std::strerror(errno) : "closed";
    t.fail(code::kTlsConnect, "TLS with " + t.host + " failed: " + why);
}

void URLLoader::startSending() {
    Transfer& t = *t_;
    t.phase = Transfer::Phase::Sending;
    t.sent = 0;
    t.waitFor = POLLOUT;
    sendRequest();
}

void URLLoader::sendRequest() {
    Transfer& t = *t_;
    Connection& c = *t.conn;
    while (t.sent < t.out.size()) {
        const char* data = t.out.data() + t.sent;
        const size_t left = t.out.size() - t.sent;
        if (c.ssl) {
            ERR_clear_error();
            const int n = SSL_write(c.ssl, data, static_cast<int>(std::min<size_t>(left, 1 << 30)));
            if (n > 0) {
                t.sent += static_cast<size_t>(n);
                continue;
            }
            const int e = SSL_get_error(c.ssl, n);
            if (e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ) {
                t.waitFor = e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
                return;
            }
            t.fail(code::kSendError, "cannot send to " + t.host + ": " +
                                         (errno ? std::strerror(errno) : openSslError()));
            return;
        }
        const ssize_t n = ::send(c.fd(), data, left, MSG_NOSIGNAL);
        if (n >= 0) {
            t.sent += static_cast<size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            t.waitFor = POLLOUT;
            return;
        }
        t.fail(code::kSendError, "cannot send to " + t.host + ": " + std::strerror(errno));
        return;
    }
    t.phase = Transfer::Phase::Receiving;
    t.waitFor = POLLIN;
    Transfer* raw = &t;
    t.reader = std::make_unique<HttpReplyReader>(
        [raw](std::string_view piece) { return raw->takeBody(piece); });
}

bool URLLoader::tryAgain() {
    Transfer& t = *t_;
    // Only a GET on a kept connection that died before any reply byte: the server cannot have
    // answered it, and a GET may be asked twice.
    const bool died = t.failCode == code::kSendError || t.failCode == code::kRecvError ||
                      t.failCode == code::kGotNothing;
    if (!died || t.triedAgain || t.method != "GET" || !t.conn || !t.conn->reused ||
        (t.reader && t.reader->anyByte()))
        return false;
    t.triedAgain = true;
    t.failCode = code::kOk;
    t.failText.clear();
    t.reader.reset();
    t.dropConnection();
    openConnection(false);
    return true;
}

// ---- progress ----------------------------------------------------------------------------------

void URLLoader::poll() {
    if (!t_ || t_->local) return;
    // A listener may drop this loader with any of its events: nothing of it is touched after.
    const std::weak_ptr<const void> alive = lifetime();
    const uint64_t gen = generation_;
    Transfer* t = t_.get();
    // Each step goes as far as it can without waiting; a step that made no way waits.
    for (int steps = 0; steps < 8; ++steps) {
        if (t->failCode != code::kOk) {
            if (!tryAgain()) {
                onFinished(t->failCode, t->failText);
                return;
            }
            continue;
        }
        const Transfer::Phase before = t->phase;
        const uint64_t hop = t->hop;
        switch (t->phase) {
            case Transfer::Phase::Resolving:
                resolve();
                break;
            case Transfer::Phase::Connecting:
                checkConnected();
                break;
            case Transfer::Phase::Handshaking:
                handshake();
                break;
            case Transfer::Phase::Sending:
                sendRequest();
                break;
            case Transfer::Phase::Receiving:
                receive();
                // The reply's events may have ended or changed the load, or dropped the loader.
                if (alive.expired() || gen != generation_ || t_.get() != t) return;
                break;
            case Transfer::Phase::Waiting:
                return;
        }
        if (t->failCode == code::kOk && t->phase == before && t->hop == hop) return;
    }
}

void URLLoader::receive() {
    Transfer& t = *t_;
    const std::weak_ptr<const void> alive = lifetime();
    const uint64_t gen = generation_;
    const uint64_t hop = t.hop;
    Connection& c = *t.conn;
    // A file takes large pieces, so a large download needs fewer turns of the loop.
    const size_t size = t.file ? 256 * 1024 : 16 * 1024;
    if (t.buffer.size() != size) t.buffer.assign(size, 0);
    bool closed = false;
    // Bounded, so that one fast host does not hold the loop; what TLS has read ahead is seen by
    // addWaits.
    for (int reads = 0; reads < 64 && t.reader->state() != HttpReplyReader::State::Done &&
                        t.reader->state() != HttpReplyReader::State::Failed;
         ++reads) {
        size_t n = 0;
        if (c.ssl) {
            ERR_clear_error();
            errno = 0;
            const int r = SSL_read(c.ssl, t.buffer.data(), static_cast<int>(t.buffer.size()));
            if (r > 0) {
                n = static_cast<size_t>(r);
            } else {
                const int e = SSL_get_error(c.ssl, r);
                if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                    t.waitFor = e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
                    break;
                }
                if (e == SSL_ERROR_ZERO_RETURN || (e == SSL_ERROR_SYSCALL && errno == 0)) {
                    closed = true;
                } else {
                    const std::string why = errno ? std::strerror(errno) : openSslError();
                    t.fail(t.reader->anyByte() ? code::kRecvError : code::kGotNothing,
                           "reading from " + t.host + ": " + why);
                    break;
                }
            }
        } else {
            const ssize_t r = ::recv(c.fd(), t.buffer.data(), t.buffer.size(), 0);
            if (r > 0) {
                n = static_cast<size_t>(r);
            } else if (r == 0) {
                closed = true;
            } else if (errno == EINTR) {
                continue;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                t.waitFor = POLLIN;
                break;
            } else {
                t.fail(code::kRecvError, "reading from " + t.host + ": " + std::strerror(errno));
                break;
            }
        }
        if (closed) {
            t.reader->finish();
        } else {
            t.reader->feed(std::string_view(t.buffer.data(), n));
        }
        if (t.reader->headDone() && !t.statusHandled) {
            onHeadersDone();
            if (alive.expired() || gen != generation_ || t_.get() != &t || t.hop != hop) return;
        }
        if (closed) break;
    }
    const HttpReplyReader& reader = *t.reader;
    if (t.failCode == code::kOk && reader.state() == HttpReplyReader::State::Failed) {
        if (reader.stopped()) {
            t.fail(code::kRecvError, reader.error());  // the size or the file, told by onFinished
        } else if (reader.cutShort() && reader.headDone()) {
            t.fail(code::kPartialBody, addressForLog(t.url) + ": " + reader.error());
        } else if (!reader.anyByte()) {
            t.fail(code::kGotNothing, addressForLog(t.url) + ": " + reader.error());
        } else if (reader.cutShort()) {
            t.fail(code::kRecvError, addressForLog(t.url) + ": " + reader.error());
        } else if (reader.decodeError()) {
            t.fail(code::kBadEncoding, addressForLog(t.url) + ": " + reader.error());
        } else {
            t.fail(reader.headDone() ? code::kRecvError : code::kWeirdReply,
                   addressForLog(t.url) + ": " + reader.error());
        }
    }
    if (t.failCode != code::kOk) return;
    if (loaded_ != t.reportedBytes && t.statusHandled) {
        t.reportedBytes = loaded_;
        t.reportedTotal = total_;
        ProgressEvent progress(std::string(ProgressEvent::PROGRESS), loaded_, total_);
        dispatchEvent(progress);
        if (alive.expired() || gen != generation_ || t_.get() != &t || t.hop != hop) return;
    }
    if (reader.state() == HttpReplyReader::State::Done) {
        if (!closed) keepConnection();
        t.dropConnection();
        t.phase = Transfer::Phase::Waiting;
        onFinished(code::kOk, {});
    }
}

int64_t URLLoader::addWaits(std::vector<Wait>& waits) const {
    if (!t_ || t_->local) return -1;
    const Transfer& t = *t_;
    if (t.failCode != code::kOk) return 0;
    switch (t.phase) {
        case Transfer::Phase::Resolving:
            // The resolver answers from a thread of its own, which no descriptor here shows.
            return 2;
        case Transfer::Phase::Waiting:
            return -1;
        default:
            break;
    }
    if (!t.conn) return 0;
    // Bytes TLS has read ahead are not on the descriptor any more.
    if (t.conn->ssl && SSL_has_pending(t.conn->ssl)) return 0;
    waits.push_back({t.conn->fd(), t.waitFor ? t.waitFor : static_cast<short>(POLLIN)});
    return -1;
}

void URLLoader::onHeadersDone() {
    Transfer& t = *t_;
    const HttpReplyHead& head = t.reader->head();
    t.statusHandled = true;
    status_ = head.status;
    responseUrl_ = t.url;
    if (isRedirect(head.status) && t.request.followRedirects) {
        const std::string* location = nullptr;
        for (const auto& [k, v] : head.headers) {
            if (sameText(k, "Location")) location = &v;
        }
        if (location && !location->empty()) {
            if (++t.redirects > kMaxRedirects) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "redirect",
                            code::kTooManyRedirects, "too many redirects from " + t.url);
                return;
            }
            auto next = Url::resolve(t.url, *location);
            auto from = Url::parse(t.url);
            if (!next || !from) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "redirect", code::kBadAddress,
                            "bad redirect address " + *location);
                return;
            }
            // A load error every caller already handles: the request fails as a failed fetch.
            if (std::string why = LoadPolicy::redirectRefusal(*from, *next, t.sameOrigin);
                !why.empty()) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "redirect", 0,
                            why + " (" + addressForLog(t.url) + " to " +
                                addressForLog(next->text()) + ")");
                return;
            }
            if (!t.policy.allowsUrl(*next)) {
                finishError(ErrorEvent::SECURITY_ERROR, kSecurityError, "policy", 0,
                            "redirect to " + addressForLog(next->text()) + " is not allowed");
                return;
            }
            // As browsers do: 303, and 301/302 after a POST, continue with a GET.
            if (head.status == 303 ||
                ((head.status == 301 || head.status == 302) && t.method == "POST")) {
                t.method = "GET";
                t.body.clear();
            }
            startHttp(next->text());
            return;
        }
    }
    // A compressed reply's length is not the length of what we keep: unknown until the end.
    const bool hasLength = head.framing == HttpReplyHead::Framing::Length;
    total_ = hasLength && !head.encoded ? head.contentLength : 0;
    endKnown_ = head.framing != HttpReplyHead::Framing::Close;
    const uint64_t max = t.request.maxBytes;
    if (max > 0 && hasLength && head.contentLength > max) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "size", code::kTooLarge,
                    addressForLog(t.url) + " announces " + std::to_string(head.contentLength) +
                        " bytes, more than " + std::to_string(max));
        return;
    }
    HttpStatusEvent ev(head.status, t.url, head.headers);
    dispatchEvent(ev);
}

void URLLoader::onFinished(int32_t result, const std::string& message) {
    const std::weak_ptr<const void> alive = lifetime();
    const uint64_t gen = generation_;
    if (result != code::kOk && t_->tooLarge) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "size", code::kTooLarge,
                    addressForLog(t_->url) + " sent more than " +
                        std::to_string(t_->request.maxBytes) + " bytes");
        return;
    }
    if (result != code::kOk && !t_->fileError.empty()) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "file", EIO, t_->fileError);
        return;
    }
    if (result != code::kOk) {
        std::string kind = kindOf(result);
        finishError(kind == "policy" ? ErrorEvent::SECURITY_ERROR : ErrorEvent::IO_ERROR,
                    kind == "policy" ? kSecurityError : kStreamError, kind, result, message);
        return;
    }
    // The last progress always gives the final size as the total.
    total_ = loaded_;
    if (loaded_ != t_->reportedBytes || total_ != t_->reportedTotal) {
        t_->reportedBytes = loaded_;
        t_->reportedTotal = total_;
        ProgressEvent progress(std::string(ProgressEvent::PROGRESS), loaded_, total_);
        dispatchEvent(progress);
        if (alive.expired() || gen != generation_ || !t_) return;
    }
    if (status_ >= 400) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "http", status_,
                    "HTTP status " + std::to_string(status_) + " from " + responseUrl_);
        return;
    }
    finishComplete();
}

void URLLoader::onTimeout() {
    if (!t_) return;
    std::string url = t_->url.empty() ? t_->request.url : t_->url;
    finishError(ErrorEvent::IO_ERROR, kStreamError, "timeout", code::kTimedOut,
                "no reply in time from " + url);
}

void URLLoader::finishError(std::string_view type, int32_t id, std::string kind, int32_t code,
                            std::string message) {
    int32_t status = t_ && t_->statusHandled ? status_ : 0;
    ++generation_;
    dropTransfer();
    LoadErrorEvent ev(std::string(type), id, std::move(kind), code, status, std::move(message));
    dispatchEvent(ev);
}

void URLLoader::finishComplete() {
    if (t_ && t_->file) {
        if (IoResult r = t_->file->finish(); !r) {
            finishError(ErrorEvent::IO_ERROR, kStreamError, "file", EIO, r.error);
            return;
        }
    }
    ++generation_;
    dropTransfer();
    Event ev{std::string(Event::COMPLETE)};
    dispatchEvent(ev);
}

// ---- fire and forget ---------------------------------------------------------------------------

void URLLoader::sendToURL(const URLRequest& request, const LoadPolicy& policy) {
    auto owned = std::make_unique<URLLoader>();
    URLLoader* loader = owned.get();
    EventLoop* loop = loader->loop_;
    // Dropped after the event that ends it, never from inside its own dispatch.
    Listener done([loader, loop](Event&) {
        loop->callLater([loader] {
            std::erase_if(t_sent, [loader](const auto& p) { return p.get() == loader; });
        });
    });
    for (auto type : {Event::COMPLETE, ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR}) {
        loader->addEventListener(type, done);
    }
    t_sent.push_back(std::move(owned));
    loader->load(request, policy);
}

// ---- calls by name -----------------------------------------------------------------------------

void URLLoader::bindMembers(ClassBinder<URLLoader>& b) {
    b.method("close", &URLLoader::close);
    b.property("data", &URLLoader::data);
    b.property("bytesLoaded", &URLLoader::bytesLoaded);
    b.property("bytesTotal", &URLLoader::bytesTotal);
    b.property("status", &URLLoader::status);
}

}  // namespace rt
