#include "runtime/net/URLLoader.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <strings.h>
#include <sys/select.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"

namespace rt {

namespace {

constexpr int32_t kStreamError = 2032;
constexpr int32_t kSecurityError = 2048;

std::once_flag g_curlInit;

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
// once a transfer. Changing the extra file starts a new generation: a new store, and new pools,
// so no TLS session made under the old trust is resumed for a later request.
struct Trust {
    std::mutex mutex;
    std::string extraCaFile;
    uint64_t generation = 1;
    // curl's own defaults (the system's bundle and folder), which it is told not to read itself.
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

void initCurl() {
    std::call_once(g_curlInit, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Made after the library's start, so that it is freed before the library's own clean-up.
        Trust& t = trust();
        if (CURL* probe = curl_easy_init()) {
            char* file = nullptr;
            char* folder = nullptr;
            if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &file) == CURLE_OK && file)
                t.systemFile = file;
            if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &folder) == CURLE_OK && folder)
                t.systemFolder = folder;
            curl_easy_cleanup(probe);
        }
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

// Hands each handshake the process's store in place of the empty one curl made. curl sets its
// verification flags on the store it finds after this, so the checks are those it always makes.
CURLcode useSharedTrust(CURL*, void* sslCtx, void*) {
    auto* ctx = static_cast<SSL_CTX*>(sslCtx);
    Trust& t = trust();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.store) t.store = makeStore(t);
    if (!t.store || X509_STORE_up_ref(t.store) != 1) return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set_cert_store(ctx, t.store);
    return CURLE_OK;
}

// Connections, TLS sessions and name look-ups shared by the loaders of one loop under one
// generation of trust: a request to a host goes on a kept connection when one is free. curl
// sends a request once more on a new connection when a kept one turns out dead before any reply;
// for a GET that is the same try, but a POST goes on a new connection of its own, so nothing the
// server may already have acted on is sent twice. Each transfer holds the pool, so it outlives
// the loop for a send still waiting.
struct SessionPool {
    CURLSH* share = curl_share_init();
    uint64_t generation;

    explicit SessionPool(uint64_t trustGen) : generation(trustGen) {
        for (curl_lock_data d :
             {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_SSL_SESSION, CURL_LOCK_DATA_DNS})
            curl_share_setopt(share, CURLSHOPT_SHARE, d);
    }
    ~SessionPool() { curl_share_cleanup(share); }
    SessionPool(const SessionPool&) = delete;
    SessionPool& operator=(const SessionPool&) = delete;
};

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

std::string kindOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return "refused";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "dns";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return "reset";
        case CURLE_OPERATION_TIMEDOUT:
            return "timeout";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return "tls";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "policy";
        default:
            return "io";
    }
}

bool isRedirect(int32_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Loaders started by sendToURL, kept until their reply.
thread_local std::vector<std::unique_ptr<URLLoader>> t_sent;

}  // namespace

struct URLLoader::Transfer {
    URLRequest request;
    LoadPolicy policy;
    std::string url;
    std::string method;
    std::string body;
    int32_t redirects = 0;
    // Held to the same origin on every hop: set by the request, or by a POST with a body.
    bool sameOrigin = false;
    // Released after the handles below, which it serves.
    std::shared_ptr<SessionPool> pool;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    URLLoader* owner = nullptr;
    int32_t status = 0;
    UrlFields responseHeaders;
    bool headersDone = false;
    bool statusHandled = false;
    uint64_t reportedBytes = 0;
    uint64_t reportedTotal = 0;
    EventLoop::TimerId timer = 0;
    bool local = false;
    // The request's body file (confined below the storage root) and its stream for this hop.
    std::filesystem::path fileNative;
    std::unique_ptr<FileStream> file;
    std::string fileError;
    bool tooLarge = false;
    // How the current response says it ends.
    bool hasLength = false;
    bool chunked = false;
    bool framedProtocol = false;

    void releaseEasy() {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headers) {
            curl_slist_free_all(headers);
            headers = nullptr;
        }
    }
    ~Transfer() {
        releaseEasy();
        if (multi) curl_multi_cleanup(multi);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        URLLoader& owner = *t->owner;
        // Returning less than n ends the transfer with a write error, read back in onFinished.
        if (t->request.maxBytes > 0 && owner.loaded_ + n > t->request.maxBytes) {
            t->tooLarge = true;
            return 0;
        }
        if (t->file) {
            if (IoResult r = t->file->append({reinterpret_cast<const uint8_t*>(data), n}); !r) {
                t->fileError = r.error;
                return 0;
            }
        } else {
            owner.body_.append(data, n);
        }
        owner.loaded_ += n;
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // A new response (after "100 Continue") starts a new header block.
            t->responseHeaders.clear();
            t->headersDone = false;
            t->hasLength = t->chunked = false;
            t->framedProtocol = !line.starts_with("HTTP/1") && !line.starts_with("HTTP/0");
            size_t sp = line.find(' ');
            t->status =
                sp == std::string_view::npos
                    ? 0
                    : static_cast<int32_t>(std::atoi(std::string(line.substr(sp + 1, 3)).c_str()));
        } else if (trim(line).empty()) {
            if (t->status >= 200) t->headersDone = true;
        } else {
            size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                std::string name = trim(line.substr(0, colon));
                std::string value = trim(line.substr(colon + 1));
                if (strcasecmp(name.c_str(), "Content-Length") == 0) t->hasLength = true;
                if (strcasecmp(name.c_str(), "Transfer-Encoding") == 0 &&
                    strcasestr(value.c_str(), "chunked") != nullptr)
                    t->chunked = true;
                t->responseHeaders.emplace_back(std::move(name), std::move(value));
            }
        }
        return size * count;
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
    initCurl();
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
    initCurl();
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
                finishError(ErrorEvent::IO_ERROR, kStreamError, "size", CURLE_FILESIZE_EXCEEDED,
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
            dispatchEvent(progress);
            if (gen != generation_) return;
            finishComplete();
        },
        this);
}

bool URLLoader::startHttp(const std::string& url) {
    Transfer& t = *t_;
    t.releaseEasy();
    if (!t.multi) {
        t.multi = curl_multi_init();
        // A kept connection carries one loader's request at a time: no streams of two on one.
        curl_multi_setopt(t.multi, CURLMOPT_PIPELINING, CURLPIPE_NOTHING);
    }
    // Each hop takes the pool of the trust that holds now.
    t.pool = poolOf(*loop_);
    t.url = url;
    t.status = 0;
    t.responseHeaders.clear();
    t.headersDone = false;
    t.statusHandled = false;
    t.reportedBytes = 0;
    t.reportedTotal = 0;
    t.tooLarge = false;
    t.fileError.clear();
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

    CURL* e = curl_easy_init();
    t.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so each target meets the load's policy.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The key exchange offers the common modern groups, cheapest first, whatever order the
    // machine's TLS settings give: a handshake's first key share is then the fast one.
    curl_easy_setopt(e, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
    // The trust comes from the process's one store: curl reads no certificate files itself.
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, useSharedTrust);
    curl_easy_setopt(e, CURLOPT_SHARE, t.pool->share);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
    // A file takes large pieces, so a large download needs fewer turns of the loop.
    if (t.file) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (t.method == "POST") {
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.body.c_str());
        if (!t.request.contentType.empty() && !hasLineBreak(t.request.contentType)) {
            t.headers =
                curl_slist_append(t.headers, ("Content-Type: " + t.request.contentType).c_str());
        }
        t.headers = curl_slist_append(t.headers, "Expect:");
    }
    for (const auto& h : t.request.requestHeaders) {
        // A header taken from outside values must not smuggle in further header lines.
        if (h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value)) continue;
        t.headers = curl_slist_append(t.headers, (h.name + ": " + h.value).c_str());
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl_multi_add_handle(t.multi, e);
    return true;
}

// ---- progress ----------------------------------------------------------------------------------

void URLLoader::poll() {
    if (!t_ || t_->local || !t_->easy) return;
    const uint64_t gen = generation_;
    int running = 0;
    curl_multi_perform(t_->multi, &running);

    if (t_->headersDone && !t_->statusHandled) {
        Transfer* before = t_.get();
        CURL* easyBefore = t_->easy;
        onHeadersDone();
        if (gen != generation_ || !t_ || t_.get() != before || t_->easy != easyBefore) return;
    }
    if (loaded_ != t_->reportedBytes && t_->statusHandled) {
        t_->reportedBytes = loaded_;
        t_->reportedTotal = total_;
        ProgressEvent progress(std::string(ProgressEvent::PROGRESS), loaded_, total_);
        dispatchEvent(progress);
        if (gen != generation_ || !t_) return;
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(t_->multi, &left)) {
        if (m->msg == CURLMSG_DONE && m->easy_handle == t_->easy) {
            onFinished(static_cast<int>(m->data.result), t_->errbuf);
            return;
        }
    }
}

int64_t URLLoader::addWaits(std::vector<Wait>& waits) const {
    if (!t_ || t_->local || !t_->easy) return -1;
    fd_set readable;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    int maxFd = -1;
    long timeoutMs = -1;
    if (curl_multi_fdset(t_->multi, &readable, &writable, &failed, &maxFd) != CURLM_OK) return 2;
    curl_multi_timeout(t_->multi, &timeoutMs);
    for (int fd = 0; fd <= maxFd; ++fd) {
        short events = 0;
        if (FD_ISSET(fd, &readable)) events |= POLLIN;
        if (FD_ISSET(fd, &writable)) events |= POLLOUT;
        if (FD_ISSET(fd, &failed)) events |= POLLPRI;
        if (events) waits.push_back({fd, events});
    }
    // No descriptor yet (a name still resolving on curl's own thread): poll soon, as curl asks.
    if (maxFd < 0) return timeoutMs >= 0 ? std::min<int64_t>(timeoutMs, 10) : 10;
    return timeoutMs;
}

void URLLoader::onHeadersDone() {
    Transfer& t = *t_;
    t.statusHandled = true;
    status_ = t.status;
    responseUrl_ = t.url;
    if (isRedirect(t.status) && t.request.followRedirects) {
        std::string location;
        for (const auto& [k, v] : t.responseHeaders) {
            if (strcasecmp(k.c_str(), "Location") == 0) location = v;
        }
        if (!location.empty()) {
            if (++t.redirects > kMaxRedirects) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "redirect",
                            CURLE_TOO_MANY_REDIRECTS, "too many redirects from " + t.url);
                return;
            }
            auto next = Url::resolve(t.url, location);
            auto from = Url::parse(t.url);
            if (!next || !from) {
                finishError(ErrorEvent::IO_ERROR, kStreamError, "redirect", CURLE_URL_MALFORMAT,
                            "bad redirect address " + location);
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
            if (t.status == 303 || ((t.status == 301 || t.status == 302) && t.method == "POST")) {
                t.method = "GET";
                t.body.clear();
            }
            startHttp(next->text());
            return;
        }
    }
    // A compressed reply's length is not the length of what we keep: unknown until the end.
    bool encoded = false;
    for (const auto& [k, v] : t.responseHeaders) {
        if (strcasecmp(k.c_str(), "Content-Encoding") == 0 && v != "identity") encoded = true;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    total_ = length > 0 && !encoded ? static_cast<uint64_t>(length) : 0;
    endKnown_ = t.hasLength || t.chunked || t.framedProtocol;
    const uint64_t max = t.request.maxBytes;
    if (max > 0 && length > 0 && static_cast<uint64_t>(length) > max) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "size", CURLE_FILESIZE_EXCEEDED,
                    addressForLog(t.url) + " announces " + std::to_string(length) +
                        " bytes, more than " + std::to_string(max));
        return;
    }
    HttpStatusEvent ev(t.status, t.url, t.responseHeaders);
    dispatchEvent(ev);
}

void URLLoader::onFinished(int curlCode, const std::string& message) {
    const uint64_t gen = generation_;
    if (curlCode == CURLE_OK && !t_->statusHandled) {
        Transfer* before = t_.get();
        CURL* easyBefore = t_->easy;
        onHeadersDone();
        if (gen != generation_ || !t_ || t_.get() != before || t_->easy != easyBefore) return;
    }
    if (curlCode != CURLE_OK && t_->tooLarge) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "size", CURLE_FILESIZE_EXCEEDED,
                    addressForLog(t_->url) + " sent more than " +
                        std::to_string(t_->request.maxBytes) + " bytes");
        return;
    }
    if (curlCode != CURLE_OK && !t_->fileError.empty()) {
        finishError(ErrorEvent::IO_ERROR, kStreamError, "file", EIO, t_->fileError);
        return;
    }
    if (curlCode != CURLE_OK) {
        auto code = static_cast<CURLcode>(curlCode);
        std::string text = message.empty() ? curl_easy_strerror(code) : message;
        std::string kind = kindOf(code);
        finishError(kind == "policy" ? ErrorEvent::SECURITY_ERROR : ErrorEvent::IO_ERROR,
                    kind == "policy" ? kSecurityError : kStreamError, kind, curlCode, text);
        return;
    }
    // The last progress always gives the final size as the total.
    total_ = loaded_;
    if (loaded_ != t_->reportedBytes || total_ != t_->reportedTotal) {
        t_->reportedBytes = loaded_;
        t_->reportedTotal = total_;
        ProgressEvent progress(std::string(ProgressEvent::PROGRESS), loaded_, total_);
        dispatchEvent(progress);
        if (gen != generation_ || !t_) return;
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
    finishError(ErrorEvent::IO_ERROR, kStreamError, "timeout", CURLE_OPERATION_TIMEDOUT,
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
