// The one road to the phone's services: an extension is installed under an id (a real binding on a
// phone, a scripted fake on the pc build and in tests); the system makes a context for an id,
// calls its functions by name with dynamic arguments, and hears the service through "status"
// events (StatusEvent: code and level) and the typed events of each service family. It knows
// nothing of what a service does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/kernel/Error.h"
#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"

namespace rt {

class ExtensionContext;

// A typed event of a service family ("billing:purchaseUpdated", "network:change"...) with its
// record. Readers take fields through the accessors, which give a neutral value for a miss.
class ServiceEvent : public Event {
public:
    ServiceEvent(std::string type, Json record)
        : Event(std::move(type)), payload(std::move(record)) {}
    Json payload;

    std::string text(std::string_view key) const;
    bool flag(std::string_view key) const;
    int64_t integer(std::string_view key) const;
    double number(std::string_view key) const;
    Json list(std::string_view key) const;  // an empty array for a miss
};

// The purchase service's answers: the records of the purchases or products it speaks about, and,
// for failures, the service's error code (a text) and message.
class PurchaseEvent : public ServiceEvent {
public:
    using ServiceEvent::ServiceEvent;
    Json purchases() const { return list("purchases"); }
    Json products() const { return list("products"); }
    std::string errorCode() const { return text("code"); }
    std::string message() const { return text("message"); }
};

// The implementation side of one extension id.
class NativeExtension {
public:
    virtual ~NativeExtension() = default;
    // Runs one function; throwing rt::Error is how a service call fails.
    virtual Value call(ExtensionContext& context, std::string_view function, const Args& args) = 0;
    virtual void contextCreated(ExtensionContext&) {}
    virtual void contextDisposed(ExtensionContext&) {}
};

class ExtensionContext : public EventDispatcher {
    RT_OBJECT(ExtensionContext, EventDispatcher)

public:
    static constexpr int32_t kNoSuchFunction = 3500;
    static constexpr int32_t kDisposed = 3501;

    ~ExtensionContext() override;

    const std::string& extensionId() const { return id_; }
    const std::string& contextType() const { return type_; }

    // calls: a function the extension lacks, or a call after dispose(), throws rt::Error
    // (ArgumentError 3500, IllegalOperationError 3501); an extension's own failure passes on.
    Value call(std::string_view function, const Args& args = {});
    void dispose();
    bool disposed() const { return disposed_; }

    // for extensions: raise events now or after a delay on the loop (dropped once disposed)
    void dispatchStatus(std::string code, std::string level);
    void dispatchService(std::string type, Json record);
    void later(int64_t delayMs, std::function<void()> fn);
    EventLoop* loop() const { return loop_; }

    static void bindMembers(ClassBinder<ExtensionContext>& b);

private:
    friend class NativeBridge;
    ExtensionContext(std::string id, std::string type, std::shared_ptr<NativeExtension> ext);

    std::string id_;
    std::string type_;
    std::shared_ptr<NativeExtension> extension_;
    EventLoop* loop_;
    bool disposed_ = false;
};

class NativeBridge {
public:
    // lifecycle: the most recently made bridge still alive is the current one; without any, the
    // current bridge is an empty process bridge on which every extension is missing.
    NativeBridge();
    ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;
    static NativeBridge& current();

    // extensions
    void install(std::string id, std::shared_ptr<NativeExtension> extension);
    void uninstall(std::string_view id);
    bool has(std::string_view id) const;
    std::shared_ptr<NativeExtension> extension(std::string_view id) const;

    // contexts: null when no extension has the id (the service is missing from the build)
    std::shared_ptr<ExtensionContext> createExtensionContext(std::string_view id,
                                                             std::string_view type = {});
    // The process ends and starts again: every live context is disposed; the extensions and
    // what they keep (pending purchases, the keychain) stay.
    void restart();
    size_t liveContexts() const;

private:
    std::unordered_map<std::string, std::shared_ptr<NativeExtension>> extensions_;
    std::vector<std::weak_ptr<ExtensionContext>> contexts_;
    NativeBridge* previous_;
};

}  // namespace rt
