// The one shape of every phone-service wrapper: built with the platform name and the shell's debug
// and report functions, initialised once over its extension on the native bridge, guarded so that
// no operation ever throws to its caller, and released by Dispose. A wrapper adds its own
// operations; it does not decide when it is created or in which order (that is ANECore's job).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/kernel/Object.h"
#include "runtime/native/NativeBridge.h"

namespace MobileKit {

class NativeAPI : public rt::Object {
    RT_OBJECT(NativeAPI, rt::Object)

public:
    using DebugFunction = std::function<void(const std::string&)>;
    // An asynchronous answer: a status word and an optional record.
    using StatusCallback = std::function<void(std::string, rt::Json)>;

    // The reason every refused operation names.
    static constexpr std::string_view kNotReady = "未初始化或不支援";

    ~NativeAPI() override;
    static void bindMembers(rt::ClassBinder<NativeAPI>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    // "InitFinish", "InitError0" (not supported, or a required setting missing), "InitError1"
    // (the service cannot be asked), or a wrapper's own "InitError2".
    virtual std::string DoInit(rt::Json mObj = rt::Json());
    virtual void ShowAPIInfo(std::string sLabel = "Test Debug");
    virtual void Dispose(std::string sName);
    bool IsInit() const { return g_bInit; }

    // ---- identity (read by name) ---------------------------------------------------------
    std::string g_sClassName;
    std::string g_sOS;
    std::string g_sDebugLabel;
    DebugFunction g_mDebugFun;
    DebugFunction g_mReportFun;

protected:
    NativeAPI(std::string_view className, std::string_view extensionId, std::string sOS,
              DebugFunction mDebugFun, DebugFunction mReportFun,
              std::string_view debugLabel = "Test Debug", bool announce = true);

    // ---- what a wrapper adds -------------------------------------------------------------
    virtual bool HasRequiredSettings(const rt::Json&) const { return true; }
    // The wrapper's own set-up after a successful probe; any other status leaves it uninitialised.
    virtual std::string SetUp(const rt::Json&) { return "InitFinish"; }
    // Extra lines of ShowAPIInfo, between the common ones and the closing rule.
    virtual void ExtraInfo() {}
    // The wrapper's own release steps, run before the service goes.
    virtual void Release() {}

    // ---- service access ------------------------------------------------------------------
    // Opens the extension context once; false when the build has no such service.
    bool Open();
    // The service says it is supported (false when it is missing or asking fails).
    bool Supported();
    // The guard of every operation: initialised, supported and, when given, on that platform.
    // A refusal writes " == <op> Error : 未初始化或不支援".
    bool Ready(std::string_view op, std::string_view platform = {});
    // A service call that never throws: an error becomes a debug line and an empty value.
    rt::Value Call(std::string_view function, const rt::Args& args = {});
    // Calls that let the error through, for callers that turn it into their own status.
    rt::Value CallOrThrow(std::string_view function, const rt::Args& args = {});
    rt::ExtensionContext* Context() const { return context_.get(); }

    // One listener per event type; listening again replaces the earlier one.
    void Listen(std::string_view type, std::function<void(const rt::ServiceEvent&)> fn);
    void StopListening(std::string_view type);
    bool IsListening(std::string_view type) const;

    // ---- lines ---------------------------------------------------------------------------
    // `text` is " == <op> : <values>"; the label goes before it and the class tag after it.
    void Debug(std::string_view text) const;
    void Report(std::string_view text) const;
    void InfoLine(std::string_view name, std::string_view value) const;
    static std::string Flag(bool b) { return b ? "true" : "false"; }

    bool g_bInit = false;

private:
    std::string extensionId_;
    std::shared_ptr<rt::ExtensionContext> context_;
    std::unordered_map<std::string, rt::Listener> listeners_;
};

}  // namespace MobileKit
