#include "MobileKit/NativeAPI.h"

#include <exception>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

NativeAPI::NativeAPI(std::string_view className, std::string_view extensionId, std::string sOS,
                     DebugFunction mDebugFun, DebugFunction mReportFun, std::string_view debugLabel,
                     bool announce)
    : g_sClassName(" " + std::string(className)),
      g_sOS(std::move(sOS)),
      g_sDebugLabel(debugLabel),
      g_mDebugFun(std::move(mDebugFun)),
      g_mReportFun(std::move(mReportFun)),
      extensionId_(extensionId) {
    if (announce) Debug(" == Create : " + g_sOS);
}

NativeAPI::~NativeAPI() {
    for (auto& [type, listener] : listeners_)
        if (context_) context_->removeEventListener(type, listener);
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelOwner(this);
    if (context_) context_->dispose();
}

void NativeAPI::bindMembers(rt::ClassBinder<NativeAPI>& b) {
    b.method("DoInit", &NativeAPI::DoInit, {rt::Value()})
        .method("ShowAPIInfo", &NativeAPI::ShowAPIInfo, {rt::Value("Test Debug")})
        .method("Dispose", &NativeAPI::Dispose)
        .method("IsInit", &NativeAPI::IsInit);
    b.field("g_sClassName", &NativeAPI::g_sClassName)
        .field("g_sOS", &NativeAPI::g_sOS)
        .field("g_sDebugLabel", &NativeAPI::g_sDebugLabel);
}

std::string NativeAPI::DoInit(rt::Json mObj) {
    if (g_bInit) return "InitFinish";
    bool supported = false;
    try {
        if (!Open()) return "InitError1";
        supported = context_->call(rt::native::kIsSupported).toBool();
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        return "InitError1";
    }
    if (!supported || !HasRequiredSettings(mObj)) return "InitError0";
    std::string status;
    try {
        status = SetUp(mObj);
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        status = "InitError1";
    }
    if (status == "InitFinish") g_bInit = true;
    Debug(" == DoInit : " + status);
    return status;
}

void NativeAPI::ShowAPIInfo(std::string sLabel) {
    std::string kept = g_sDebugLabel;
    g_sDebugLabel = sLabel;
    if (!g_bInit) {
        Debug(" == ShowAPIInfo : 初始化失敗，服務可能不存在或不支援");
    } else {
        std::string rule(20, '=');
        Debug(" " + rule);
        bool supported = Supported();
        InfoLine("isSupported", Flag(supported));
        InfoLine("version", supported ? Call(rt::native::kGetVersion).toString() : "");
        InfoLine("init", Flag(g_bInit));
        ExtraInfo();
        Debug(" " + rule);
    }
    g_sDebugLabel = kept;
}

void NativeAPI::Dispose(std::string sName) {
    Debug(" == Dispose : " + sName);
    Release();
    for (auto& [type, listener] : listeners_)
        if (context_) context_->removeEventListener(type, listener);
    listeners_.clear();
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelOwner(this);
    if (context_) context_->dispose();
    context_.reset();
    g_mDebugFun = {};
    g_mReportFun = {};
}

bool NativeAPI::Open() {
    if (!context_) context_ = rt::NativeBridge::current().createExtensionContext(extensionId_);
    return context_ != nullptr;
}

bool NativeAPI::Supported() {
    if (!context_ || context_->disposed()) return false;
    try {
        return context_->call(rt::native::kIsSupported).toBool();
    } catch (const std::exception&) {
        return false;
    }
}

bool NativeAPI::Ready(std::string_view op, std::string_view platform) {
    if (g_bInit && (platform.empty() || g_sOS == platform) && Supported()) return true;
    Debug(" == " + std::string(op) + " Error : " + std::string(kNotReady));
    return false;
}

rt::Value NativeAPI::Call(std::string_view function, const rt::Args& args) {
    try {
        return CallOrThrow(function, args);
    } catch (const std::exception& e) {
        Debug(" == " + std::string(function) + " Error : " + e.what());
        return rt::Value();
    }
}

rt::Value NativeAPI::CallOrThrow(std::string_view function, const rt::Args& args) {
    if (!context_)
        throw rt::Error(rt::ExtensionContext::kDisposed, "IllegalOperationError",
                        "No service context.");
    return context_->call(function, args);
}

void NativeAPI::Listen(std::string_view type, std::function<void(const rt::ServiceEvent&)> fn) {
    StopListening(type);
    if (!context_) return;
    rt::Listener listener([fn = std::move(fn)](rt::Event& e) {
        if (auto* s = dynamic_cast<rt::ServiceEvent*>(&e)) fn(*s);
    });
    context_->addEventListener(type, listener);
    listeners_.emplace(std::string(type), std::move(listener));
}

void NativeAPI::StopListening(std::string_view type) {
    auto it = listeners_.find(std::string(type));
    if (it == listeners_.end()) return;
    if (context_) context_->removeEventListener(type, it->second);
    listeners_.erase(it);
}

bool NativeAPI::IsListening(std::string_view type) const {
    return listeners_.count(std::string(type)) > 0;
}

void NativeAPI::Debug(std::string_view text) const {
    std::string line = g_sDebugLabel + std::string(text) + g_sClassName;
    if (g_mDebugFun)
        g_mDebugFun(line);
    else
        rt::trace(line);
}

void NativeAPI::Report(std::string_view text) const {
    std::string line = g_sDebugLabel + std::string(text) + g_sClassName;
    if (g_mReportFun)
        g_mReportFun(line);
    else
        rt::trace(line);
}

void NativeAPI::InfoLine(std::string_view name, std::string_view value) const {
    Debug(" == " + std::string(name) + " : " + std::string(value));
}

}  // namespace MobileKit
