/*
 * Connects the program to native extensions that are installed under an id. A context made by
 * createExtensionContext() forwards calls to its extension, and answers come back through it as
 * status or service events, at once or through later(). Each context shares ownership of its
 * extension, while the bridge keeps only weak references to contexts, so the caller decides how
 * long one lives. Once disposed, a context refuses calls and drops events and delayed work.
 */
#include "runtime/native/NativeBridge.h"

#include <algorithm>

namespace rt {

namespace {

// Bridges nest: the constructor puts the new one here and remembers the one before it, which the
// destructor puts back.
NativeBridge* g_currentBridge = nullptr;

// The result points into j and lasts only as long as that value is unchanged. A payload that is no
// object counts as a missing key, which lets the readers below fall back to their defaults.
const Json* member(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

}  // namespace

// ---- events -------------------------------------------------------------------------------------

std::string ServiceEvent::text(std::string_view key) const {
    const Json* v = member(payload, key);
    if (!v || v->is_null()) return {};
    // Values other than strings come back as JSON text: 5 gives "5" and true gives "true".
    return v->is_string() ? v->get<std::string>() : v->dump();
}

bool ServiceEvent::flag(std::string_view key) const {
    const Json* v = member(payload, key);
    // Only a JSON true counts; 1 or "true" gives false.
    return v && v->is_boolean() && v->get<bool>();
}

int64_t ServiceEvent::integer(std::string_view key) const {
    const Json* v = member(payload, key);
    if (!v || !v->is_number()) return 0;
    // Fractions are cut toward zero, so 3.9 gives 3.
    return v->is_number_float() ? static_cast<int64_t>(v->get<double>()) : v->get<int64_t>();
}

double ServiceEvent::number(std::string_view key) const {
    const Json* v = member(payload, key);
    return v && v->is_number() ? v->get<double>() : 0.0;
}

Json ServiceEvent::list(std::string_view key) const {
    const Json* v = member(payload, key);
    return v && v->is_array() ? *v : Json::array();
}

// ---- context ------------------------------------------------------------------------------------

ExtensionContext::ExtensionContext(std::string id, std::string type,
                                   std::shared_ptr<NativeExtension> ext)
    : id_(std::move(id)),
      type_(std::move(type)),
      extension_(std::move(ext)),
      loop_(EventLoop::hasCurrent() ? &EventLoop::current() : nullptr) {}

ExtensionContext::~ExtensionContext() {
    // Waiting timers were scheduled with this context as owner and must not fire after it is gone.
    // The extension is told here only if dispose() has not done so already.
    if (loop_) loop_->cancelOwner(this);
    if (!disposed_) extension_->contextDisposed(*this);
}

Value ExtensionContext::call(std::string_view function, const Args& args) {
    if (disposed_)
        throw Error(kDisposed, "IllegalOperationError",
                    "The extension context " + id_ + " has been disposed.");
    return extension_->call(*this, function, args);
}

void ExtensionContext::dispose() {
    if (disposed_) return;
    // Set before the extension is told, so a dispose() or dispatch from inside contextDisposed()
    // returns at once.
    disposed_ = true;
    if (loop_) loop_->cancelOwner(this);
    extension_->contextDisposed(*this);
}

void ExtensionContext::dispatchStatus(std::string code, std::string level) {
    if (disposed_) return;
    StatusEvent e(std::string(StatusEvent::STATUS), 0, std::move(level), std::move(code));
    dispatchEvent(e);
}

void ExtensionContext::dispatchService(std::string type, Json record) {
    if (disposed_) return;
    // True only when the type starts with "billing:", since the search is held to position 0.
    if (type.rfind("billing:", 0) == 0) {
        PurchaseEvent e(std::move(type), std::move(record));
        dispatchEvent(e);
    } else {
        ServiceEvent e(std::move(type), std::move(record));
        dispatchEvent(e);
    }
}

void ExtensionContext::later(int64_t delayMs, std::function<void()> fn) {
    if (disposed_) return;
    if (!loop_) {
        // In this case fn has finished before later() returns, so callers cannot count on running
        // first.
        fn();  // no loop to wait on: the answer comes at once
        return;
    }
    loop_->setTimeout(std::move(fn), std::max<int64_t>(0, delayMs), this);
}

void ExtensionContext::bindMembers(ClassBinder<ExtensionContext>& b) {
    b.variadic("call",
               [](ExtensionContext& c, const Args& a) -> Value {
                   if (a.empty())
                       throw Error(kNoSuchFunction, "ArgumentError", "call needs a function name");
                   // The first argument names the function and the rest are passed on: ("f", 1, 2)
                   // calls f with (1, 2).
                   return c.call(a[0].toString(), Args(a.begin() + 1, a.end()));
               })
        .method("dispose", &ExtensionContext::dispose)
        .property("extensionId", &ExtensionContext::extensionId);
}

// ---- bridge -------------------------------------------------------------------------------------

NativeBridge::NativeBridge() : previous_(g_currentBridge) {
    g_currentBridge = this;
}

NativeBridge::~NativeBridge() {
    // Contexts are disposed while this bridge can still be the current one, before the previous
    // bridge takes over.
    restart();
    if (g_currentBridge == this) g_currentBridge = previous_;
}

NativeBridge& NativeBridge::current() {
    if (g_currentBridge) return *g_currentBridge;
    static NativeBridge* empty = [] {
        auto* b = new NativeBridge();  // lives for the process; never the current one again
        // The constructor has just made this fallback current; undoing that keeps the pointer for
        // bridges the host creates.
        g_currentBridge = b->previous_;
        return b;
    }();
    return *empty;
}

void NativeBridge::install(std::string id, std::shared_ptr<NativeExtension> extension) {
    // A null extension is ignored and does not remove an installed one; an id already in use is
    // replaced.
    if (extension) extensions_[std::move(id)] = std::move(extension);
}

void NativeBridge::uninstall(std::string_view id) {
    // Contexts already created hold their own reference and go on working with the extension.
    extensions_.erase(std::string(id));
}

bool NativeBridge::has(std::string_view id) const {
    return extensions_.count(std::string(id)) > 0;
}

std::shared_ptr<NativeExtension> NativeBridge::extension(std::string_view id) const {
    auto it = extensions_.find(std::string(id));
    return it == extensions_.end() ? nullptr : it->second;
}

std::shared_ptr<ExtensionContext> NativeBridge::createExtensionContext(std::string_view id,
                                                                       std::string_view type) {
    auto ext = extension(id);
    if (!ext) return nullptr;
    std::shared_ptr<ExtensionContext> ctx(
        new ExtensionContext(std::string(id), std::string(type), ext));
    std::erase_if(contexts_, [](const auto& w) { return w.expired(); });
    contexts_.push_back(ctx);
    // The context is on the list before the extension hears of it, so a restart() from that
    // callback reaches it too.
    ext->contextCreated(*ctx);
    return ctx;
}

void NativeBridge::restart() {
    // Walking a copy lets an extension create a context while it is told of a disposal; that new
    // one stays listed. Installed extensions are kept.
    auto live = contexts_;
    contexts_.clear();
    for (const auto& w : live)
        if (auto c = w.lock()) c->dispose();
}

size_t NativeBridge::liveContexts() const {
    return static_cast<size_t>(std::count_if(contexts_.begin(), contexts_.end(), [](const auto& w) {
        auto c = w.lock();
        // A disposed context that its owner still holds is not counted.
        return c && !c->disposed();
    }));
}

}  // namespace rt
