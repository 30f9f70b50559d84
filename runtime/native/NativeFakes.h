// Scripted stand-ins for the phone's services, for the pc build and for tests. One generic fake
// per service family answers calls from a script (JSON, or set up by a test): results, failures,
// missing functions, state it reads and writes, and events it raises after delays on the loop's
// clock. A few families add the behaviour a script cannot express (purchases that stay pending
// across a restart, the tracking authorisation, monitors that report only while watching).
// Nothing here talks to a real device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/native/NativeBridge.h"

namespace rt {

struct NativeCall {
    std::string function;
    Json args;  // an array; arguments marked secret are recorded as "***"
    int64_t atMs = 0;
};

class ScriptedExtension : public NativeExtension {
public:
    explicit ScriptedExtension(std::string id);

    const std::string& id() const { return id_; }

    // scripting. A script is {"state": {...}, "functions": {name: entry}}; a entry answers with
    // "result" (texts "$0".."$9" stand for arguments, "$state.key" for state), "answers" (one per
    // call, the last repeats), "error" (+ "errorID") to fail, "missing": true to lack the function,
    // "get"/"set"/"value" on state keys, "getIn"/"setIn"/"removeIn" with "key"/"arg" indexes on a
    // state map, and "events": [{"after": ms, "type": t, "data": {...}} | {"status": {code,
    // level}}].
    void loadScript(const Json& script);
    ScriptedExtension& answer(const std::string& function, Json result);
    ScriptedExtension& answers(const std::string& function, std::vector<Json> inOrder);
    ScriptedExtension& fail(const std::string& function, std::string message, int32_t errorId = 0);
    ScriptedExtension& lack(const std::string& function);
    ScriptedExtension& emitAfter(const std::string& function, std::string type, Json record,
                                 int64_t delayMs = 0);
    ScriptedExtension& statusAfter(const std::string& function, std::string code, std::string level,
                                   int64_t delayMs = 0);
    Json& state() { return state_; }
    const Json& state() const { return state_; }

    // the host's side: events the device raises by itself, on every live context, now
    void raise(std::string type, Json record = Json::object());
    void raiseStatus(std::string code, std::string level);

    // what the system called
    const std::vector<NativeCall>& calls() const { return calls_; }
    std::vector<Json> argsOf(std::string_view function) const;
    size_t countOf(std::string_view function) const;

    // NativeExtension
    Value call(ExtensionContext& context, std::string_view function, const Args& args) override;
    void contextCreated(ExtensionContext& context) override;
    void contextDisposed(ExtensionContext& context) override;

protected:
    using Handler = std::function<Value(ExtensionContext&, const Json& args)>;
    void handle(std::string function, Handler handler);
    void keepSecret(std::string function, std::set<size_t> argIndexes);
    std::vector<ExtensionContext*> contexts() const { return contexts_; }
    int64_t delay(std::string_view key) const;  // state[key] as ms, 0 when absent
    int64_t nowMs() const;

private:
    Json substitute(const Json& tmpl, const Json& args) const;
    Value answerFromEntry(ExtensionContext& context, const std::string& function, Json& entry,
                          const Json& args);
    void scheduleEvents(ExtensionContext& context, const Json& entry, const Json& args);

    std::string id_;
    Json state_ = Json::object();
    Json functions_ = Json::object();
    std::unordered_map<std::string, Handler> handlers_;
    std::unordered_map<std::string, std::set<size_t>> secrets_;
    std::vector<NativeCall> calls_;
    std::vector<ExtensionContext*> contexts_;
};

// The purchase service: a catalogue, scripted set-up and product answers, per-product update
// streams, and owned (unconsumed) and pending (unfinished) purchases that survive a restart.
// State keys: supported, canMakePayments, getPurchasesSupported, setupAnswer ("success" or
// {code, message}), productsAnswer ("loaded" | "failed" | "invalid" | "invalidThenLoaded"),
// products [records], purchaseFlow (default steps) and purchaseFlows {productId: steps}, where a
// step is a state name, a list of state names (one update with several records) or
// {"fail": {code, message}}; stepDelay, answerDelay (ms); owned, pending [records];
// payloadFromUser (true: a record carries the purchase's application user name as its payload).
// With purchaseStore true the owned and pending purchases live in a file under the storage root
// (as the phone's store keeps them), so a killed process finds them at its next start.
class FakeBilling : public ScriptedExtension {
public:
    FakeBilling();
    Json owned() const;
    Json pending() const;
    // Puts the purchases in place, in the file too when they are stored (a test's seed).
    void setPurchases(Json owned, Json pending);
    // "<storage root>/.billing/purchases.json".
    static std::filesystem::path storeFile();

private:
    Json makeRecord(const std::string& productId, int64_t quantity, const std::string& user,
                    std::string_view txState, const std::string& transactionId);
    void runFlow(ExtensionContext& context, const Json& steps, const std::string& productId,
                 int64_t quantity, const std::string& user);
    bool stored() const { return state().value("purchaseStore", false); }
    // The stored purchases into the state (when stored), and the state back into the file.
    void loadPurchases();
    void savePurchases();
    int64_t nextTransaction_ = 1;
};

// The mute switch: isMuted, and muted/unmuted events while watching.
class FakeVolume : public ScriptedExtension {
public:
    FakeVolume();
    void setMuted(bool muted);
};

// Network reachability and telephony, with change events while the monitor runs.
class FakeNetwork : public ScriptedExtension {
public:
    FakeNetwork();
    void setNetwork(bool reachable, bool wwan);
};

class WebView;

// The phone's web view over the runtime's own: pages are really fetched. State keys: initSuccess
// (the platform's answer to init, true), initDelay (ms before that answer), userAgent. One view
// per context; the view's page events become the service's events.
class FakeWebView : public ScriptedExtension {
public:
    FakeWebView();
    ~FakeWebView() override;
    // The view made for a context's create(), for tests that act as the user; null when none.
    WebView* view() const;
    void contextDisposed(ExtensionContext& context) override;

private:
    void drop(ExtensionContext& context);
    std::vector<std::pair<ExtensionContext*, std::unique_ptr<WebView>>> views_;
    int64_t statusCode_ = -1;
};

class FakeServices {
public:
    // The fake for one extension id with its family's defaults (everything supported); an
    // unknown id gives a bare scripted fake.
    static std::shared_ptr<ScriptedExtension> make(std::string_view id);
    static std::vector<std::string_view> knownIds();
    // Installs a fake for every known id.
    static void installAll(NativeBridge& bridge);
    // Installs from a script {"<id>": script | "missing"}: each id gets its family fake with the
    // script loaded on top of the defaults; "missing" leaves the id out. Returns false (with the
    // reason) for a script that is no object.
    static bool install(NativeBridge& bridge, const Json& script, std::string* error = nullptr);
    static bool installFile(NativeBridge& bridge, const std::filesystem::path& file,
                            std::string* error = nullptr);
    // The fake installed under an id, as its family's type (null when absent or of another type).
    template <class T = ScriptedExtension>
    static std::shared_ptr<T> find(const NativeBridge& bridge, std::string_view id) {
        return std::dynamic_pointer_cast<T>(bridge.extension(id));
    }
};

}  // namespace rt
