/*
 * Answers extension calls in place of a phone's services, from a JSON state, a table of scripted
 * function entries and a table of C++ handlers. A call is recorded first, then answered by its
 * entry or else its handler, and last the entry's events are put on the loop through the calling
 * context. Handlers use that same state as their memory and as the place where a script chooses
 * their outcome, so most of them read it when called or when their answer falls due. Billing,
 * volume, network and the web view have classes of their own, while the other ids share one class
 * that adds handlers by id. The installing functions build a fake, load the built-in defaults for
 * its id and then lay a given script over them, so that order decides which value wins.
 */
#include "runtime/native/NativeFakes.h"

#include <algorithm>

#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"
#include "runtime/io/SecureStore.h"
#include "runtime/io/Zip.h"
#include "runtime/native/NativeServices.h"
#include "runtime/native/WebView.h"

namespace rt {

namespace n = rt::native;

namespace {

// Turns the dynamic arguments into one JSON array, so that recording, substitution and handlers
// all work on the same form and keep the argument positions.
Json argsToJson(const Args& args) {
    Json out = Json::array();
    for (const Value& a : args) out.push_back(a.toJson());
    return out;
}

// An argument the caller left out reads as JSON null, which lets handlers ask for optional
// positions without checking the count.
Json arg(const Json& args, size_t i) {
    return i < args.size() ? args[i] : Json();
}

// Text passes through unchanged, null or a missing argument becomes empty text, and other values
// become their JSON spelling: 5 gives "5" and true gives "true".
std::string argText(const Json& args, size_t i) {
    Json a = arg(args, i);
    return a.is_string() ? a.get<std::string>() : (a.is_null() ? std::string() : a.dump());
}

// Walks "a.b.c" through nested objects.
const Json* lookup(const Json& root, std::string_view path) {
    // The result points into root, so it holds only until that JSON is changed. An empty path
    // gives root itself.
    const Json* cur = &root;
    while (!path.empty()) {
        size_t dot = path.find('.');
        // For "a.b.c" the first round takes "a" and leaves "b.c". In the last round there is no
        // dot, so substr takes the whole rest as the key.
        std::string_view key = path.substr(0, dot);
        // A path that goes on below a number, text or array is a miss, not an error, and so is an
        // unknown key.
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(key);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return cur;
}

// Uses the same error id and class that the context documents for a function an extension lacks,
// so game code meets the same failure as with a real binding.
[[noreturn]] void throwMissing(const std::string& id, std::string_view function) {
    throw Error(ExtensionContext::kNoSuchFunction, "ArgumentError",
                "The extension context " + id + " does not have a method with the name " +
                    std::string(function) + ".");
}

}  // namespace

// ---- the generic scripted fake -----------------------------------------------------------------

ScriptedExtension::ScriptedExtension(std::string id) : id_(std::move(id)) {
    // These two keys exist before a script is loaded, so a script can change them. The handlers
    // below read them at call time and therefore follow later changes of the state too.
    state_["supported"] = true;
    state_["version"] = "fake 1.0";
    handle(std::string(n::kIsSupported), [this](ExtensionContext&, const Json&) {
        return Value(state_.value("supported", true));
    });
    handle(std::string(n::kGetVersion), [this](ExtensionContext&, const Json&) {
        return Value(state_.value("version", std::string()));
    });
}

// Merges one level deep: a state key or function entry named in the script replaces the old one
// whole, and unnamed ones stay. A script with "state": {"graph": {}} empties the graph but leaves
// the token alone. An entry replaced this way also loses the events the defaults gave it. Anything
// that is not an object is ignored.
void ScriptedExtension::loadScript(const Json& script) {
    if (!script.is_object()) return;
    if (auto s = script.find("state"); s != script.end() && s->is_object())
        for (auto it = s->begin(); it != s->end(); ++it) state_[it.key()] = it.value();
    if (auto f = script.find("functions"); f != script.end() && f->is_object())
        for (auto it = f->begin(); it != f->end(); ++it) functions_[it.key()] = it.value();
}

// Sets a lasting answer. The queue and the error must go, because answerFromEntry looks at both
// before "result" and would never reach the new value. Events already attached to the function
// stay.
ScriptedExtension& ScriptedExtension::answer(const std::string& function, Json result) {
    Json& entry = functions_[function];
    if (!entry.is_object()) entry = Json::object();  // a function the script never named
    entry.erase("answers");
    entry.erase("error");
    entry["result"] = std::move(result);
    return *this;
}

// Sets answers to be given one per call, the last one repeating. They rank above a "result" but
// below an "error" in the same entry. An empty list counts as no queue, and the search goes on to
// the next kind of answer.
ScriptedExtension& ScriptedExtension::answers(const std::string& function,
                                              std::vector<Json> inOrder) {
    functions_[function]["answers"] = Json(std::move(inOrder));
    return *this;
}

// Makes calls throw until answer() takes the error away. The other answers in the entry are kept
// underneath, since the error is checked first.
ScriptedExtension& ScriptedExtension::fail(const std::string& function, std::string message,
                                           int32_t errorId) {
    Json& entry = functions_[function];
    entry["error"] = std::move(message);
    entry["errorID"] = errorId;
    return *this;
}

// Replaces the whole entry, events included. The mark is checked before handlers, so it hides a
// function the fake implements in C++ as well.
ScriptedExtension& ScriptedExtension::lack(const std::string& function) {
    functions_[function] = Json{{"missing", true}};
    return *this;
}

// Adds to the entry's events, so repeated calls pile up. An entry that holds nothing but events
// does not count as an answer, and the function's handler still runs. The record may contain
// placeholders such as "$0", which are filled in at the call.
ScriptedExtension& ScriptedExtension::emitAfter(const std::string& function, std::string type,
                                                Json record, int64_t delayMs) {
    functions_[function]["events"].push_back(
        Json{{"after", delayMs}, {"type", std::move(type)}, {"data", std::move(record)}});
    return *this;
}

// Goes into the same list as the typed events. The "status" key is what makes scheduleEvents send
// a status event in place of a typed one.
ScriptedExtension& ScriptedExtension::statusAfter(const std::string& function, std::string code,
                                                  std::string level, int64_t delayMs) {
    functions_[function]["events"].push_back(Json{
        {"after", delayMs}, {"status", {{"code", std::move(code)}, {"level", std::move(level)}}}});
    return *this;
}

// Sends to the contexts that are alive at the start. It walks a copy, because a listener may
// create or dispose contexts and so change contexts_. The search in the real list comes before the
// pointer is used, since a context disposed by an earlier listener may already be destroyed.
// Contexts made during the round do not get this event.
void ScriptedExtension::raise(std::string type, Json record) {
    auto live = contexts_;
    for (ExtensionContext* c : live)
        if (std::find(contexts_.begin(), contexts_.end(), c) != contexts_.end())
            c->dispatchService(type, record);
}

// Follows raise() in walking a copy and checking that a context is still listed, for the same
// reason.
void ScriptedExtension::raiseStatus(std::string code, std::string level) {
    auto live = contexts_;
    for (ExtensionContext* c : live)
        if (std::find(contexts_.begin(), contexts_.end(), c) != contexts_.end())
            c->dispatchStatus(code, level);
}

// Gives the arguments in call order, with the positions named by keepSecret shown as "***".
std::vector<Json> ScriptedExtension::argsOf(std::string_view function) const {
    std::vector<Json> out;
    for (const auto& c : calls_)
        if (c.function == function) out.push_back(c.args);
    return out;
}

// Counts attempts, not successes: a call is recorded before its function is looked up, so one that
// threw is counted too.
size_t ScriptedExtension::countOf(std::string_view function) const {
    return static_cast<size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const auto& c) { return c.function == function; }));
}

// A second handler for the same name replaces the first. A handler is the fallback: an entry with
// an answering key takes its place, which is how scripts override built-in behaviour.
void ScriptedExtension::handle(std::string function, Handler handler) {
    handlers_[std::move(function)] = std::move(handler);
}

// Hides argument positions, counted from 0, in the call record alone; the handler still receives
// the real values. A second call for the same function replaces the set and does not add to it.
void ScriptedExtension::keepSecret(std::string function, std::set<size_t> argIndexes) {
    secrets_[std::move(function)] = std::move(argIndexes);
}

// Reads a delay in milliseconds from the state. A missing key or a value that is not a number
// means no delay.
int64_t ScriptedExtension::delay(std::string_view key) const {
    auto it = state_.find(key);
    return it != state_.end() && it->is_number() ? it->get<int64_t>() : 0;
}

// Takes the time from the event loop and not from the system, so records follow the loop's clock.
// Without a current loop the time is 0.
int64_t ScriptedExtension::nowMs() const {
    return EventLoop::hasCurrent() ? EventLoop::current().wallMs() : 0;
}

// Keeps a plain pointer that owns nothing. This relies on contextDisposed taking it out again
// before the context goes away, because raise() uses what is listed.
void ScriptedExtension::contextCreated(ExtensionContext& context) {
    contexts_.push_back(&context);
}

void ScriptedExtension::contextDisposed(ExtensionContext& context) {
    std::erase(contexts_, &context);
}

// Builds a copy of a template with its placeholders filled in, and leaves the template itself
// unchanged for the next call. Values put in are not searched for placeholders again, and object
// keys are not replaced.
Json ScriptedExtension::substitute(const Json& tmpl, const Json& args) const {
    if (tmpl.is_string()) {
        const std::string& s = tmpl.get_ref<const std::string&>();
        // A placeholder must be the whole text and have one digit, so "$0" to "$9" work, while
        // "$10" and "id $0" stay as they are. The argument keeps its JSON type: "$0" with 5 gives
        // the number 5, not "5".
        if (s.size() == 2 && s[0] == '$' && s[1] >= '0' && s[1] <= '9')
            return arg(args, static_cast<size_t>(s[1] - '0'));
        // The seven characters of "$state." are cut off and the rest is walked as a dotted path.
        // With answerDelay at 10, "$state.answerDelay" becomes the number 10; an unknown path
        // becomes null.
        if (s.rfind("$state.", 0) == 0) {
            const Json* v = lookup(state_, std::string_view(s).substr(7));
            return v ? *v : Json();
        }
        return tmpl;
    }
    if (tmpl.is_object()) {
        Json out = Json::object();
        for (auto it = tmpl.begin(); it != tmpl.end(); ++it)
            out[it.key()] = substitute(it.value(), args);
        return out;
    }
    if (tmpl.is_array()) {
        Json out = Json::array();
        for (const auto& e : tmpl) out.push_back(substitute(e, args));
        return out;
    }
    return tmpl;
}

// Runs one call in a fixed order: record it, refuse a missing function, take the scripted answer
// or else the handler, then schedule the events. If answering throws, the events are not
// scheduled.
Value ScriptedExtension::call(ExtensionContext& context, std::string_view function,
                              const Args& args) {
    std::string name(function);
    Json jargs = argsToJson(args);
    // The record gets its own copy of the arguments, so masking them below leaves jargs whole for
    // the answer and the events.
    NativeCall record{name, jargs, nowMs()};
    if (auto s = secrets_.find(name); s != secrets_.end())
        for (size_t i : s->second)
            if (i < record.args.size()) record.args[i] = "***";
    // Recording comes before any step that can throw, so tests can also see calls that failed.
    calls_.push_back(std::move(record));

    auto entryIt = functions_.find(name);
    // An entry that is not an object is treated as if there were none.
    bool hasSpec = entryIt != functions_.end() && entryIt->is_object();
    if (hasSpec && entryIt->value("missing", false)) throwMissing(id_, function);

    // The keys that make an entry an answer. A new kind of answer in answerFromEntry must be
    // listed here as well, or entries using it alone would never get there.
    static const char* kAnswering[] = {"result", "answers", "error", "get",
                                       "set",    "getIn",   "setIn", "removeIn"};
    bool scriptedAnswer =
        hasSpec && std::any_of(std::begin(kAnswering), std::end(kAnswering),
                               [&](const char* k) { return entryIt->contains(k); });
    Value result;
    // A scripted entry is asked first, so a script can replace a built-in handler without touching
    // code. Because the handler is then skipped, so are its changes to the state and its events.
    if (scriptedAnswer) {
        result = answerFromEntry(context, name, *entryIt, jargs);
    } else if (auto h = handlers_.find(name); h != handlers_.end()) {
        Handler fn = h->second;  // a handler may script further answers while it runs
        result = fn(context, jargs);
    } else if (!hasSpec) {
        // With neither entry nor handler the function does not exist. An entry that has just
        // events gets past this test and gives an empty value.
        throwMissing(id_, function);
    }
    // Looked up again because a handler may have added or replaced entries, after which the
    // earlier iterator must not be used. Events the handler scripted for its own function are
    // therefore sent for this very call.
    entryIt = functions_.find(name);
    if (entryIt != functions_.end()) scheduleEvents(context, *entryIt, jargs);
    return result;
}

// Tries the kinds of answer in a fixed order, and the first that fits wins: error, queue, result,
// then the operations on the state. The entry is changed in place, since a queue uses up its
// items.
Value ScriptedExtension::answerFromEntry(ExtensionContext&, const std::string& function,
                                         Json& entry, const Json& args) {
    // The error's text is the message. Any other JSON there, such as true, still fails, with
    // "<function> failed" as the message, and the id is 0 unless "errorID" is given.
    if (entry.contains("error"))
        throw Error(
            entry.value("errorID", 0), "Error",
            entry["error"].is_string() ? entry["error"].get<std::string>() : function + " failed");
    if (entry.contains("answers") && entry["answers"].is_array() && !entry["answers"].empty()) {
        Json& queue = entry["answers"];
        // Copied before the erase, which would destroy the item. With ["a", "b"] the first call
        // gives "a" and shortens the queue, and the second and later calls give "b", because the
        // last item is never removed.
        Json next = queue.front();
        if (queue.size() > 1) queue.erase(queue.begin());
        return Value(substitute(next, args));
    }
    // The presence of the key counts, not its value: {"result": null} is a valid answer meaning
    // that the function exists and returns nothing.
    if (entry.contains("result")) return Value(substitute(entry["result"], args));
    // "get" takes a dotted path into the state, and a path that leads nowhere gives an empty
    // value. The value found is returned as it stands, without placeholder substitution.
    if (entry.contains("get") && entry["get"].is_string()) {
        const Json* v = lookup(state_, entry["get"].get<std::string>());
        return v ? Value(*v) : Value();
    }
    if (entry.contains("set")) {
        const Json& keys = entry["set"];
        // With one key, "value" decides what is stored, or else the first argument. So {"set":
        // "keyboardShown", "value": true} stores true whatever was passed. The key is used as one
        // name, not as a dotted path.
        if (keys.is_string()) {
            state_[keys.get<std::string>()] =
                entry.contains("value") ? substitute(entry["value"], args) : arg(args, 0);
        } else if (keys.is_array()) {
            // With a list, the key at position i takes argument i. For ["displayMode",
            // "cutoutMode"] a call with one argument sets the first and stores null in the second.
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i].is_string()) state_[keys[i].get<std::string>()] = arg(args, i);
        }
        return Value();
    }
    // Finds the state object named by a map operation and makes an empty one if there is none or
    // it holds something else. The callers have checked that the name is text.
    auto mapOf = [&](const char* op) -> Json& {
        Json& m = state_[entry[op].get<std::string>()];
        if (!m.is_object()) m = Json::object();
        return m;
    };
    // "key" is the position of the argument that names the map entry, 0 by default. argText makes
    // it text, so a number 7 selects the entry "7".
    std::string key = argText(args, entry.value("key", size_t{0}));
    if (entry.contains("getIn") && entry["getIn"].is_string()) {
        Json& m = mapOf("getIn");
        auto it = m.find(key);
        return it == m.end() ? Value() : Value(*it);
    }
    if (entry.contains("setIn") && entry["setIn"].is_string()) {
        // "arg" is the position of the value, 1 by default. With {"setIn": "m"}, a call with "a"
        // and 5 leaves m holding a = 5.
        mapOf("setIn")[key] = arg(args, entry.value("arg", size_t{1}));
        return Value();
    }
    if (entry.contains("removeIn") && entry["removeIn"].is_string()) {
        // Removing a key that is not there changes nothing and is not an error.
        mapOf("removeIn").erase(key);
        return Value();
    }
    return Value();
}

// Puts an entry's events on the loop. It runs after the answer, so changes the call made to the
// state already show in the events.
void ScriptedExtension::scheduleEvents(ExtensionContext& context, const Json& entry,
                                       const Json& args) {
    if (!entry.is_object() || !entry.contains("events") || !entry["events"].is_array()) return;
    for (const Json& e : entry["events"]) {
        // Placeholders are filled in now, not when the event is due, so later changes of the state
        // do not reach an event on its way. The delay may be a placeholder too.
        Json resolved = substitute(e, args);
        // A delay that is not a number after substitution, for instance null from an unknown state
        // key, counts as 0.
        int64_t after =
            resolved.value("after", Json(0)).is_number() ? resolved.value("after", int64_t{0}) : 0;
        // "status" wins if an event has both keys, and an event with neither is skipped. The
        // callback holds its own copies of the texts, while the context is held by reference,
        // which relies on later() dropping the work once the context is disposed.
        if (resolved.contains("status")) {
            std::string code = resolved["status"].value("code", std::string());
            std::string level = resolved["status"].value("level", std::string());
            context.later(after, [&context, code, level] { context.dispatchStatus(code, level); });
        } else if (resolved.contains("type")) {
            std::string type = resolved.value("type", std::string());
            Json data = resolved.value("data", Json::object());
            context.later(after, [&context, type, data] { context.dispatchService(type, data); });
        }
    }
}

// ---- purchases ----------------------------------------------------------------------------------

namespace {

// Lets a script choose how detailed a failure is. A plain text such as "failed" gives the caller's
// default code and message, while an object may replace either one: {"code": "7"} keeps the
// default message.
Json failureOf(const Json& answer, const char* code, const char* message) {
    if (answer.is_object())
        return Json{{"code", answer.value("code", std::string(code))},
                    {"message", answer.value("message", std::string(message))}};
    return Json{{"code", code}, {"message", message}};
}

// Accepts a record as an object or as JSON text. Text gives whatever JSON it holds, which may be
// an array, and text that cannot be parsed gives an empty object.
Json parseRecord(const Json& j) {
    if (j.is_string()) return parseJson(j.get<std::string>()).value_or(Json::object());
    return j.is_object() ? j : Json::object();
}

// The names of the entries in the store file. Renaming one makes purchases saved under the old
// name read as an empty list.
constexpr std::string_view kOwnedLabel = "owned";
constexpr std::string_view kPendingLabel = "pending";
constexpr std::string_view kNextLabel = "nextTransaction";

// A missing entry, broken JSON and JSON that is not an array all read as an empty list, so callers
// can walk the result without checks.
Json storedList(const SecureStore& store, std::string_view label) {
    std::optional<std::string> text = store.get(label);
    std::optional<Json> list = text ? parseJson(*text) : std::nullopt;
    return list && list->is_array() ? *list : Json::array();
}

}  // namespace

std::filesystem::path FakeBilling::storeFile() {
    return Paths::storageRoot() / ".billing" / "purchases.json";
}

// While purchases are stored, the file is the source and is opened anew for each question, so the
// answer also includes what another fake on the same file has saved. Otherwise the list in the
// state is the source.
Json FakeBilling::owned() const {
    if (stored()) return storedList(SecureStore(storeFile()), kOwnedLabel);
    return state().value("owned", Json::array());
}

Json FakeBilling::pending() const {
    if (stored()) return storedList(SecureStore(storeFile()), kPendingLabel);
    return state().value("pending", Json::array());
}

// Replaces both lists at once. The state is changed before saving, because savePurchases writes
// what the state holds.
void FakeBilling::setPurchases(Json owned, Json pending) {
    state()["owned"] = std::move(owned);
    state()["pending"] = std::move(pending);
    savePurchases();
}

// Refreshes the state from the file and does nothing while purchases are not stored. Whoever
// changes a list must load first and save afterwards, or the save would write back an old list.
// Lists missing from the file become empty in the state too, even if a script had filled them.
void FakeBilling::loadPurchases() {
    if (!stored()) return;
    SecureStore store(storeFile());
    state()["owned"] = storedList(store, kOwnedLabel);
    state()["pending"] = storedList(store, kPendingLabel);
    // Transaction numbers go on from the last process's, so no two purchases share one.
    if (std::optional<std::string> next = store.get(kNextLabel)) {
        std::optional<Json> n = parseJson(*next);
        // The larger number wins, so the counter never goes back: with 7 here and 5 in the file it
        // stays 7, and with 1 here it becomes 5.
        if (n && n->is_number_integer())
            nextTransaction_ = std::max(nextTransaction_, n->get<int64_t>());
    }
}

// Writes both lists and the counter together. The counter is written as plain digits, which
// loadPurchases reads back as a JSON integer.
void FakeBilling::savePurchases() {
    if (!stored()) return;
    SecureStore store(storeFile());
    store.set(kOwnedLabel, state().value("owned", Json::array()).dump());
    store.set(kPendingLabel, state().value("pending", Json::array()).dump());
    store.set(kNextLabel, std::to_string(nextTransaction_));
}

FakeBilling::FakeBilling() : ScriptedExtension(std::string(n::billing::kId)) {
    Json& s = state();
    // The initial outcome of each step of a purchase, which a script or test may change. The two
    // flow keys describe what a purchase goes through, and runFlow explains their form.
    s["canMakePayments"] = true;
    s["getPurchasesSupported"] = true;
    s["setupAnswer"] = "success";
    s["productsAnswer"] = "loaded";
    s["products"] = Json::array();
    s["purchaseFlow"] = Json::array({"purchasing", "purchased"});
    s["purchaseFlows"] = Json::object();
    s["stepDelay"] = 10;
    s["answerDelay"] = 10;
    s["owned"] = Json::array();
    s["pending"] = Json::array();
    s["payloadFromUser"] = true;
    keepSecret("setup", {0});  // the store's public key

    handle("canMakePayments", [this](ExtensionContext&, const Json&) {
        return Value(state().value("canMakePayments", false));
    });
    handle("isGetPurchasesSupported", [this](ExtensionContext&, const Json&) {
        return Value(state().value("getPurchasesSupported", false));
    });
    handle("setup", [this](ExtensionContext& c, const Json& args) {
        state()["billingType"] = arg(args, 1);
        // The outcome is fixed at the call, so changing "setupAnswer" during the delay affects the
        // next setup and not this one.
        Json answer = state()["setupAnswer"];
        c.later(delay("answerDelay"), [this, &c, answer] {
            if (answer == "success") {
                // Set together with the event, not at the call, so the service does not count as
                // set up while the answer is still on its way.
                state()["isSetup"] = true;
                c.dispatchService(std::string(n::billing::kSetupSuccess), Json::object());
            } else {
                c.dispatchService(std::string(n::billing::kSetupFailed),
                                  failureOf(answer, "3", "Billing service unavailable on device."));
            }
        });
        return Value();
    });
    handle("queryProducts", [this](ExtensionContext& c, const Json& args) {
        // The ids may come as an array or as JSON text holding one. parseRecord turns a real array
        // into an empty object, so the next line has to take that case itself.
        Json ids = parseRecord(arg(args, 0));
        if (arg(args, 0).is_array()) ids = arg(args, 0);
        // The result follows the order of the ids asked for. Unknown ids are left out without an
        // error, and an id asked for twice is found twice.
        Json found = Json::array();
        for (const Json& id : ids)
            for (const Json& p : state()["products"])
                // Compared as texts: a JSON comparison here makes g++ 12 at -O3 report a false
                // out-of-bounds read (-Warray-bounds) inside the library's inlined equality.
                if (id.is_string() &&
                    p.value("productId", std::string()) == id.get_ref<const std::string&>())
                    found.push_back(p);
        // "failed" gives a failure, a text starting with "invalid" reports invalid ids and may add
        // a second answer, and any other text loads the products.
        std::string answer = state().value("productsAnswer", std::string("loaded"));
        int64_t wait = delay("answerDelay");
        auto loaded = [&c, found] {
            c.dispatchService(std::string(n::billing::kProductsLoaded), Json{{"products", found}});
        };
        auto failed = [&c] {
            c.dispatchService(std::string(n::billing::kProductsFailed),
                              Json{{"code", "6"}, {"message", "Products query failed."}});
        };
        if (answer == "failed") {
            c.later(wait, failed);
        } else if (answer.rfind("invalid", 0) == 0) {
            c.later(wait, [&c] {
                c.dispatchService(std::string(n::billing::kProductInvalid),
                                  Json{{"code", "5"}, {"message", "Invalid product identifiers."}});
            });
            // The second answer must come after the first. With a wait of 10 they are sent at 10
            // and 21, and the added 1 keeps them apart even when the wait is 0, at 0 and 1.
            if (answer == "invalidThenLoaded") c.later(wait * 2 + 1, loaded);
            if (answer == "invalidThenFailed") c.later(wait * 2 + 1, failed);
        } else {
            c.later(wait, loaded);
        }
        return Value();
    });
    handle("purchase", [this](ExtensionContext& c, const Json& args) {
        std::string productId = argText(args, 0);
        Json q = arg(args, 1);
        // A quantity that is missing or not a number means one item.
        int64_t quantity = q.is_number() ? q.get<int64_t>() : 1;
        // A flow scripted for this product wins over the common one, so one product can fail while
        // the others are bought normally.
        Json flows = state()["purchaseFlows"];
        Json steps = flows.is_object() && flows.contains(productId) ? flows[productId]
                                                                    : state()["purchaseFlow"];
        runFlow(c, steps, productId, quantity, argText(args, 2));
        return Value();
    });
    handle("consume", [this](ExtensionContext& c, const Json& args) {
        std::string productId = argText(args, 0);
        // The product may be given as its id or as a whole purchase record.
        if (args.size() > 0 && args[0].is_object())
            productId = args[0].value("productId", std::string());
        loadPurchases();
        Json& owned = state()["owned"];
        // Takes away the first matching purchase and no more, so an item bought twice must be
        // consumed twice. The pending list is not touched; that is the task of finish.
        auto it = std::find_if(owned.begin(), owned.end(), [&](const Json& p) {
            return p.value("productId", std::string()) == productId;
        });
        bool had = it != owned.end();
        if (had) owned.erase(it);
        savePurchases();
        // Whether the item was owned is settled and saved at once; just the news of it is delayed.
        // A second consume during the delay therefore finds the item gone.
        c.later(delay("answerDelay"), [&c, had] {
            if (had)
                c.dispatchService(std::string(n::billing::kConsumeSuccess), Json::object());
            else
                c.dispatchService(std::string(n::billing::kConsumeFailed),
                                  Json{{"code", "8"}, {"message", "Item not owned."}});
        });
        return Value();
    });
    // Ends a transaction by removing the pending records with its id and leaves the owned list
    // alone. It sends no event.
    handle("finish", [this](ExtensionContext&, const Json& args) {
        Json rec = parseRecord(arg(args, 0));
        std::string tx = rec.value("transactionId", std::string());
        loadPurchases();
        Json& pending = state()["pending"];
        // erase() hands back the position after the removed record, so the loop moves on by itself
        // in that case. Stepping further would skip a record.
        for (auto it = pending.begin(); it != pending.end();)
            it = it->value("transactionId", std::string()) == tx ? pending.erase(it) : it + 1;
        savePurchases();
        return Value();
    });
    handle("getPurchases", [this](ExtensionContext& c, const Json&) {
        // The defaults do not set this key. If it is absent the answer is "complete"; any other
        // value is a failure in the form failureOf reads.
        Json answer = state().value("getPurchasesAnswer", Json("complete"));
        loadPurchases();
        // Copied at the call, so a purchase made or consumed during the delay does not show in
        // this answer.
        Json owned = state()["owned"];
        c.later(delay("answerDelay"), [&c, answer, owned] {
            if (answer == "complete")
                c.dispatchService(std::string(n::billing::kGetPurchasesComplete),
                                  Json{{"purchases", owned}});
            else
                c.dispatchService(std::string(n::billing::kGetPurchasesFailed),
                                  failureOf(answer, "6", "Get purchases failed."));
        });
        return Value();
    });
    handle("getPendingPurchases", [this](ExtensionContext&, const Json&) {
        // Loaded first so that purchases left unfinished by an earlier process are included. The
        // list is the return value here and not an event.
        loadPurchases();
        return Value(state()["pending"]);
    });
}

// Builds the purchase record in the form the events and stored lists share. The receipt is filled
// in for the bought state alone: transaction "fake-tx-4" gets "receipt-fake-tx-4", and other
// states get empty text. The date is the loop's time at the moment the record is built.
Json FakeBilling::makeRecord(const std::string& productId, int64_t quantity,
                             const std::string& user, std::string_view txState,
                             const std::string& transactionId) {
    Json record{
        {"productId", productId},
        {"quantity", quantity},
        {"transactionState", txState},
        {"transactionId", transactionId},
        {"transactionReceipt",
         txState == n::billing::state::kPurchased ? "receipt-" + transactionId : std::string()},
        {"transactionDate", nowMs()}};
    // With the setting off the key is absent, not empty, so game code can be tried with records
    // that carry no payload.
    if (state().value("payloadFromUser", true)) record["developerPayload"] = user;
    return record;
}

// Plays a purchase as a list of steps. A step is a state name, a list of state names reported in
// one event, or an object with "fail". All steps share one transaction id.
void FakeBilling::runFlow(ExtensionContext& c, const Json& steps, const std::string& productId,
                          int64_t quantity, const std::string& user) {
    loadPurchases();
    // The number is used up and saved before any step runs, so a purchase cut short by a restart
    // does not give its id to the next one. With the counter at 4 this purchase is "fake-tx-4" and
    // 5 is stored.
    std::string tx = "fake-tx-" + std::to_string(nextTransaction_++);
    savePurchases();
    int64_t step = delay("stepDelay");
    int64_t at = 0;
    // Steps are spaced evenly: with a step delay of 10 the first comes at 10 and the second at 20.
    // A flow that is not an array has no steps and sends nothing.
    for (const Json& s : steps.is_array() ? steps : Json::array()) {
        at += step;
        // A failing step reports a record in the state "failed" beside the code and message, and
        // stores nothing. It does not end the flow, so steps listed after it are still played.
        if (s.is_object() && s.contains("fail")) {
            Json failure = failureOf(s["fail"], "6", "Purchase failed.");
            failure["purchases"] =
                Json::array({makeRecord(productId, quantity, user, "failed", tx)});
            c.later(at, [&c, failure] {
                c.dispatchService(std::string(n::billing::kPurchaseFailed), failure);
            });
            continue;
        }
        // A single name is wrapped in a list, so both forms go through the same code below.
        Json names = s.is_array() ? s : Json::array({s});
        // The work is done when the step is due, so the purchase becomes owned at that moment and
        // not at the call. If the context is disposed before that, the step is dropped and nothing
        // is added.
        c.later(at, [this, &c, names, productId, quantity, user, tx] {
            Json records = Json::array();
            for (const Json& nm : names) {
                std::string txState = nm.is_string() ? nm.get<std::string>() : std::string();
                Json rec = makeRecord(productId, quantity, user, txState, tx);
                // A bought purchase is owned until consumed and pending until finished, across
                // restarts, as the phone's store keeps it.
                if (txState == n::billing::state::kPurchased) {
                    // Loaded again right before the change, because the lists may have changed
                    // since the flow began. Saving comes before the event, so a listener that asks
                    // for purchases finds this one.
                    loadPurchases();
                    state()["owned"].push_back(rec);
                    state()["pending"].push_back(rec);
                    savePurchases();
                }
                records.push_back(std::move(rec));
            }
            c.dispatchService(std::string(n::billing::kPurchaseUpdated),
                              Json{{"purchases", records}});
        });
    }
}

// ---- monitors -----------------------------------------------------------------------------------

FakeVolume::FakeVolume() : ScriptedExtension(std::string(n::volume::kId)) {
    state()["muted"] = false;
    state()["watching"] = false;
    state()["systemVolume"] = 1.0;
    handle("isMuted",
           [this](ExtensionContext&, const Json&) { return Value(state()["muted"].get<bool>()); });
    handle("startMuteWatch", [this](ExtensionContext&, const Json&) {
        state()["watching"] = true;
        return Value();
    });
    handle("stopMuteWatch", [this](ExtensionContext&, const Json&) {
        state()["watching"] = false;
        return Value();
    });
    handle("getSystemVolume",
           [this](ExtensionContext&, const Json&) { return Value(state()["systemVolume"]); });
}

// The new value is stored before the event is raised, so a listener that asks isMuted gets the new
// answer. While watching, an event is sent on every call, even if the value is the same as before.
void FakeVolume::setMuted(bool muted) {
    state()["muted"] = muted;
    if (state().value("watching", false))
        raise(std::string(muted ? n::volume::kMuted : n::volume::kUnmuted), Json::object());
}

FakeNetwork::FakeNetwork() : ScriptedExtension(std::string(n::network::kId)) {
    Json& s = state();
    s["reachable"] = true;
    s["wwan"] = false;
    s["phoneType"] = "GSM";
    s["networkOperatorName"] = "Fake Mobile";
    s["monitoring"] = false;
    // Makes a handler that returns one state key as it is at the time of the call. Just the
    // pointer to the key is kept, which is enough because string literals last for the whole
    // program.
    auto get = [this](const char* key) {
        return [this, key](ExtensionContext&, const Json&) { return Value(state()[key]); };
    };
    handle("isReachable", get("reachable"));
    handle("isWWAN", get("wwan"));
    handle("getPhoneType", get("phoneType"));
    handle("getNetworkOperatorName", get("networkOperatorName"));
    handle("startMonitor", [this](ExtensionContext&, const Json&) {
        state()["monitoring"] = true;
        return Value();
    });
    handle("stopMonitor", [this](ExtensionContext&, const Json&) {
        state()["monitoring"] = false;
        return Value();
    });
}

// Changes both values before raising a single event, so listeners never see one new and one old
// value. Without monitoring the change is silent but can still be asked for.
void FakeNetwork::setNetwork(bool reachable, bool wwan) {
    state()["reachable"] = reachable;
    state()["wwan"] = wwan;
    if (state().value("monitoring", false))
        raise(std::string(n::network::kChange), Json{{"reachable", reachable}, {"wwan", wwan}});
}

FakeWebView::FakeWebView() : ScriptedExtension(std::string(n::webview::kId)) {
    state()["initSuccess"] = true;
    state()["userAgent"] = "FakeWebView/1.0";
    handle("init", [this](ExtensionContext& c, const Json&) {
        // "initDelay" has no default, so the answer comes with a delay of 0 unless a script sets
        // one. "initSuccess" is read when the answer is due.
        c.later(delay("initDelay"), [this, &c] {
            c.dispatchService(std::string(n::webview::kInitAnswer),
                              Json{{"success", state().value("initSuccess", true)}});
        });
        return Value();
    });
    handle("create", [this](ExtensionContext& c, const Json& a) {
        // A context has at most one view, so creating again replaces the old one.
        drop(c);
        auto made = std::make_unique<WebView>(nullptr, c.loop());
        WebView* v = made.get();
        // Missing arguments and values that are not numbers count as 0, so create without
        // arguments gives an empty viewport at the origin.
        auto num = [&a](size_t i) {
            return i < a.size() && a[i].is_number() ? a[i].get<double>() : 0.0;
        };
        v->setViewPort(Rectangle{num(0), num(1), num(2), num(3)});
        // Turns the view's own events into service events. It holds the context by reference, so
        // the view must not go on sending after its context is gone; contextDisposed sees to that
        // by dropping the view.
        auto forward = [&c](std::string_view type, int64_t code, std::string data) {
            c.dispatchService(std::string(type), Json{{"code", code}, {"data", std::move(data)}});
        };
        auto onLocation = [forward](std::string_view type) {
            // The listener keeps a string_view, which does not own its text, so the type given
            // here must be a constant that outlives the view.
            return Listener([forward, type](Event& e) {
                if (auto* l = e.as<LocationChangeEvent>()) forward(type, 0, l->location);
            });
        };
        v->addEventListener(LocationChangeEvent::LOCATION_CHANGING,
                            onLocation(n::webview::kLocationChanging));
        v->addEventListener(LocationChangeEvent::LOCATION_CHANGE,
                            onLocation(n::webview::kLocationChange));
        auto onComplete = [this, forward, v](Event&) {
            // The status code is set before the event is passed on, so a listener that asks
            // getStatusCode gets the result of this page. The captured v is the view that holds
            // this listener, so the pointer is valid whenever it runs.
            statusCode_ = 200;
            forward(n::webview::kComplete, 0, v->location());
        };
        auto onError = [this, forward](Event& e) {
            auto* err = e.as<WebViewErrorEvent>();
            // An error event of another class has no status or code to read, and -1 stands for
            // both.
            statusCode_ = err ? err->status : -1;
            forward(n::webview::kError, err ? err->code : -1, err ? err->text : std::string());
        };
        v->addEventListener(Event::COMPLETE, Listener(onComplete));
        v->addEventListener(WebViewErrorEvent::ERROR, Listener(onError));
        views_.emplace_back(&c, std::move(made));
        return Value();
    });
    // Wraps a function that needs a view: it finds the one belonging to the calling context, so
    // contexts do not reach each other's views. Before create or after dispose there is none, and
    // the call throws.
    auto withView = [this](auto fn) {
        return [this, fn](ExtensionContext& c, const Json& a) -> Value {
            for (auto& [owner, v] : views_)
                if (owner == &c) return fn(*v, a);
            throw Error(0, "IllegalOperationError", "No web view.");
        };
    };
    auto num = [](const Json& a, size_t i) {
        return i < a.size() && a[i].is_number() ? a[i].get<double>() : 0.0;
    };
    handle("loadURL", withView([](WebView& v, const Json& a) {
               v.loadURL(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : "");
               return Value();
           }));
    handle("setVisible", withView([this](WebView&, const Json& a) {
               // Visibility is kept as a flag in the state for tests to read; the view itself is
               // not told. Anything but true counts as hidden.
               state()["visible"] = !a.empty() && a[0].is_boolean() && a[0].get<bool>();
               return Value();
           }));
    handle("setViewport", withView([num](WebView& v, const Json& a) {
               v.setViewPort(Rectangle{num(a, 0), num(a, 1), num(a, 2), num(a, 3)});
               return Value();
           }));
    // setX, setY, setWidth and setHeight each move one edge of the viewport.
    const std::pair<const char*, double Rectangle::*> edges[] = {{"setX", &Rectangle::x},
                                                                 {"setY", &Rectangle::y},
                                                                 {"setWidth", &Rectangle::width},
                                                                 {"setHeight", &Rectangle::height}};
    // One handler is made for each edge by a pointer to the Rectangle member, so the four
    // functions share their code.
    for (const auto& [name, edge] : edges) {
        handle(name, withView([num, edge = edge](WebView& v, const Json& a) {
                   // The present rectangle is read first and one member changed, so the other
                   // three keep their values. For a viewport 0, 0, 100, 50, setX with 20 gives 20,
                   // 0, 100, 50.
                   Rectangle r = v.viewPort();
                   r.*edge = num(a, 0);
                   v.setViewPort(r);
                   return Value();
               }));
    }
    handle("getLocation", withView([](WebView& v, const Json&) { return Value(v.location()); }));
    handle("getUserAgent", [this](ExtensionContext&, const Json&) {
        return Value(state().value("userAgent", std::string()));
    });
    // One code is kept for the whole fake, not per view, so with several contexts it belongs to
    // whichever page finished or failed last.
    handle("getStatusCode", [this](ExtensionContext&, const Json&) { return Value(statusCode_); });
    handle("dispose", [this](ExtensionContext& c, const Json&) {
        drop(c);
        return Value();
    });
}

// Defined here, where WebView.h is included, because deleting the views needs the complete class.
FakeWebView::~FakeWebView() = default;

// Gives the view created most recently among all contexts, or null if there is none. The fake
// keeps ownership, and the pointer is good until that view is dropped.
WebView* FakeWebView::view() const {
    return views_.empty() ? nullptr : views_.back().second.get();
}

// The view goes first, since its listeners refer to the context. The base class must still be
// called, or raise() would keep a pointer to a context that is gone.
void FakeWebView::contextDisposed(ExtensionContext& context) {
    drop(context);
    ScriptedExtension::contextDisposed(context);
}

// Ends the view of one context, and does nothing if it has none, so calling it twice does no harm.
void FakeWebView::drop(ExtensionContext& context) {
    for (auto it = views_.begin(); it != views_.end(); ++it) {
        if (it->first != &context) continue;
        // Disposed at once so that the view stops working now, while its memory is released later.
        it->second->dispose();
        // A view may be dropped from inside one of its own events.
        std::shared_ptr<WebView> old(std::move(it->second));
        // The entry leaves the list in this turn, so the context counts as having no view right
        // away and may create a new one. The iterator is invalid after this, which is why the loop
        // ends with a return.
        views_.erase(it);
        // The empty task does nothing but hold the last reference until the loop runs it. Without
        // this the view would be deleted on return, possibly while one of its own listeners is
        // still running. A shared pointer is used because a callback must be copyable. With no
        // loop the view is deleted on return.
        if (EventLoop::hasCurrent()) EventLoop::current().callLater([old] {});
        return;
    }
}

// ---- the families
// ---------------------------------------------------------------------------------

namespace {

// What each family answers out of the box: every service supported and answering at once or after
// a short delay, with neutral device values. Scripts override any of it.
const char* kFamilyDefaults = R"json({
  "rt.core": {"functions": {"init": {"result": null}}},
  "rt.push": {"state": {"authorisation": "notDetermined", "authorisationAnswer": "authorized",
                        "registerAnswer": "success", "token": "fake-push-token", "answerDelay": 10},
              "functions": {"setup": {"result": null}}},
  "rt.facebook": {"state": {"loggedIn": false, "loginAnswer": "success", "answerDelay": 10,
                            "account": {"userId": "10001", "accessToken": "fake-fb-token", "name": "Fake Player",
                                        "email": "player@example.com"},
                            "graph": {"/me": {"id": "10001", "name": "Fake Player", "email": "player@example.com",
                                              "ids_for_business": {"data": [{"id": "20001"}]}}},
                            "loginSupported": true, "graphSupported": true, "advertiserTracking": false},
                  "functions": {"isLoginSupported": {"get": "loginSupported"},
                                "isGraphSupported": {"get": "graphSupported"},
                                "enableAdvertiserTracking": {"set": "advertiserTracking", "value": true}}},
  "rt.line": {"state": {"loggedIn": false, "loginAnswer": "success", "answerDelay": 10,
                        "account": {"userId": "U0001", "accessToken": "fake-line-token", "name": "Fake Player",
                                    "picture": ""}, "graph": {}}},
  "rt.applesignin": {"state": {"loggedIn": false, "loginAnswer": "success", "answerDelay": 10,
                               "account": {"userId": "000001.fake", "idToken": "fake-id-token",
                                           "authorisationCode": "fake-code", "email": "player@example.com",
                                           "name": "Fake Player"}, "graph": {}}},
  "rt.ads": {"state": {"networkSupported": true, "loadAnswer": "loaded", "answerDelay": 10,
                       "reward": {"type": "coins", "amount": 1}},
             "functions": {"init": {"result": null}, "isNetworkSupported": {"get": "networkSupported"},
                           "setTestDevices": {"result": null}}},
  "rt.playservices": {"state": {"availability": "success"},
                      "functions": {"availability": {"get": "availability"}}},
  "rt.ganalytics": {"functions": {"trackScreen": {"result": null}, "trackEvent": {"result": null},
                                  "setUserId": {"result": null}}},
  "rt.firebase": {"state": {"initAnswer": true, "options": "{}"},
                  "functions": {"logEvent": {"result": null}, "setUserId": {"result": null},
                                "setUserProperty": {"result": null}, "setCurrentScreen": {"result": null},
                                "initApp": {"get": "initAnswer"}, "getOptions": {"get": "options"}}},
  "rt.attribution": {"state": {"conversionData": {"af_status": "Organic"}, "answerDelay": 10},
                     "functions": {"init": {"result": null}, "trackEvent": {"result": null},
                                   "setCustomerUserId": {"result": null},
                                   "start": {"result": null, "events": [{"after": "$state.answerDelay",
                                             "type": "attribution:conversionData",
                                             "data": {"data": "$state.conversionData"}}]}}},
  "rt.dialog": {"state": {"alertAnswer": 0, "alertDelay": 10, "alertsUp": [], "spinnerVisible": false,
                          "spinnerText": ""},
                "functions": {"isSpinnerVisible": {"get": "spinnerVisible"}}},
  "rt.message": {"state": {"mailSupported": true, "mailResult": "sent", "smsAuthorisation": "authorized",
                           "answerDelay": 10},
                 "functions": {"isMailSupported": {"get": "mailSupported"},
                               "sendMail": {"result": null, "events": [{"after": "$state.answerDelay",
                                            "type": "message:mailResult", "data": {"result": "$state.mailResult"}}]},
                               "requestSmsAuthorisation": {"result": null, "events": [{"after": "$state.answerDelay",
                                            "type": "message:smsAuthorisation", "data": {"status": "$state.smsAuthorisation"}}]},
                               "sendSms": {"result": null}}},
  "rt.rater": {"state": {"installerStore": "com.android.vending", "promptResult": "rated", "answerDelay": 10,
                         "conditionsMet": false, "reviewSupported": true},
               "functions": {"getInstallerStore": {"get": "installerStore"},
                             "incrementEventCounter": {"result": null}, "configure": {"result": null},
                             "incrementLaunchCounter": {"result": null}, "reset": {"result": null},
                             "areConditionsMet": {"get": "conditionsMet"}, "openStorePage": {"result": null},
                             "isReviewSupported": {"get": "reviewSupported"}, "requestReview": {"result": null},
                             "showRatingPrompt": {"result": null, "events": [
                                 {"after": 0, "type": "rater:promptShown", "data": {}},
                                 {"after": "$state.answerDelay", "type": "rater:promptClosed",
                                  "data": {"result": "$state.promptResult"}}]}}},
  "rt.battery": {"state": {"level": 80, "state": 1, "answerDelay": 10},
                 "functions": {"getBatteryInfo": {"result": null, "events": [{"after": "$state.answerDelay",
                               "type": "battery:info", "data": {"level": "$state.level", "state": "$state.state"}}]}}},
  "rt.vibration": {"functions": {"vibrate": {"result": null}}},
  "rt.zip": {"state": {"answerDelay": 10}},
  "rt.urlmonitor": {"state": {"available": true, "urls": {}, "answerDelay": 10}},
  "rt.ipv6": {"state": {"answers": {}}},
  "rt.deviceid": {"state": {"trackingStatus": "notDetermined", "trackingAnswer": "authorized",
                            "advertisingId": "6D92078A-8246-4BA4-AE5B-76104861E7DC",
                            "advertisingIdFails": false, "answerDelay": 10}},
  "rt.application": {"state": {
      "deviceInfo": {"sName": "Fake Phone", "sBrand": "Fake", "sManufacturer": "Fake", "sDevice": "fake",
                     "sModel": "Fake 1", "sProduct": "fake", "iYearClass": 2020, "sPhone": "",
                     "iDensityDpi": 320, "iScreenHeight": 1080, "iScreenWidth": 1920, "iXdpi": 320, "iYdpi": 320},
      "osInfo": {"sName": "Android", "sType": "android", "sVersion": "13.0", "iAPILevel": 33},
      "displayInfo": {"width": 1920, "height": 1080, "dpi": 320, "scale": 2.0, "cutout": {"top": 0, "bottom": 0}},
      "vendorId": "A1B2C3D4-0000-4000-8000-00000000FAKE", "keychainSupported": true, "keychain": {},
      "displayMode": "", "cutoutMode": "", "systemUiVisibility": 4102, "statusBarStyle": 0,
      "statusBarHidden": false, "keyboardShown": false,
      "keyboard": {"y": 0, "height": 0, "rect": [0, 0, 0, 0]}, "openableSchemes": []},
    "functions": {
      "getDeviceInfo": {"get": "deviceInfo"}, "getOSInfo": {"get": "osInfo"},
      "getDisplayInfo": {"get": "displayInfo"}, "getDeviceId": {"get": "vendorId"},
      "isKeychainSupported": {"get": "keychainSupported"},
      "setStage": {"result": null},
      "setDisplayMode": {"set": ["displayMode", "cutoutMode"]},
      "getDisplayMode": {"result": {"display": "$state.displayMode", "cutout": "$state.cutoutMode"}},
      "getSystemUiVisibility": {"get": "systemUiVisibility"}, "setSystemUiVisibility": {"set": "systemUiVisibility"},
      "getKeyboardInfo": {"get": "keyboard"}, "showSoftKeyboard": {"set": "keyboardShown", "value": true},
      "setStatusBarStyle": {"set": "statusBarStyle"}, "setStatusBarHidden": {"set": "statusBarHidden"}}}
})json";

// Parsed once, at first use, and then shared by all fakes. Callers copy from it and must not
// expect changes in a fake to show up here. A mistake in the JSON text above would throw on that
// first use.
const Json& familyDefaults() {
    static const Json defaults = Json::parse(kFamilyDefaults);
    return defaults;
}

// Families whose answers branch on their state get small handlers; the rest is data.
class FamilyFake : public ScriptedExtension {
public:
    explicit FamilyFake(std::string id) : ScriptedExtension(std::move(id)) {
        // Written with this-> because the parameter hides the method of the same name and has been
        // moved from by now.
        const std::string& me = this->id();
        if (me == n::push::kId) addPush();
        // The three sign-in services share one set of handlers and differ in their state, such as
        // the account and the graph.
        if (me == n::signin::kFacebookId || me == n::signin::kLineId || me == n::signin::kAppleId)
            addSignIn();
        if (me == n::ads::kId) addAds();
        if (me == n::dialog::kId) addDialog();
        if (me == n::urlmonitor::kId) addUrlMonitor();
        if (me == n::ipv6::kId) addIpv6();
        if (me == n::deviceid::kId) addDeviceId();
        if (me == n::application::kId) addApplication();
        if (me == n::zip::kId) addZip();
    }

private:
    // A missing key reads as empty text, which matters during construction and for ids without
    // defaults, where the state has not been filled.
    std::string text(const char* key) { return state().value(key, std::string()); }

    void addPush() {
        handle("getAuthorisationStatus",
               [this](ExtensionContext&, const Json&) { return Value(text("authorisation")); });
        // The user can be asked once. From "notDetermined" the status moves to the scripted
        // answer, and from then on requests just report the standing status. The change is made
        // when the answer is due, so the old status is still given during the delay.
        handle("requestAuthorisation", [this](ExtensionContext& c, const Json&) {
            c.later(delay("answerDelay"), [this, &c] {
                if (text("authorisation") == n::authorisation::kNotDetermined)
                    state()["authorisation"] = text("authorisationAnswer");
                c.dispatchService(std::string(n::push::kAuthorisationChanged),
                                  Json{{"status", text("authorisation")}});
            });
            return Value();
        });
        handle("register", [this](ExtensionContext& c, const Json&) {
            c.later(delay("answerDelay"), [this, &c] {
                // Read when the answer is due, so a test may still change it during the delay.
                // "success" and "error" have events of their own, and everything else is a failure
                // with code "3010" unless the answer brings its own.
                Json answer = state()["registerAnswer"];
                if (answer == "success") {
                    state()["registered"] = true;
                    c.dispatchService(std::string(n::push::kRegisterSuccess),
                                      Json{{"token", text("token")}});
                } else if (answer == "error") {
                    c.dispatchService(std::string(n::push::kRegisterError),
                                      Json{{"message", "Push service error."}});
                } else {
                    c.dispatchService(std::string(n::push::kRegisterFailed),
                                      failureOf(answer, "3010", "Push registration failed."));
                }
            });
            return Value();
        });
        // The token is empty until a registration has succeeded, even though the state holds it
        // from the start.
        handle("getToken", [this](ExtensionContext&, const Json&) {
            return Value(state().value("registered", false) ? text("token") : std::string());
        });
    }

    void addSignIn() {
        // Reports whether a session exists already, which a script sets up with "loggedIn": true.
        // Without a session the profile is null.
        handle("init", [this](ExtensionContext& c, const Json&) {
            c.later(delay("answerDelay"), [this, &c] {
                bool in = state().value("loggedIn", false);
                c.dispatchService(
                    std::string(n::signin::kInitFinish),
                    Json{{"loggedIn", in}, {"profile", in ? state()["account"] : Json()}});
            });
            return Value();
        });
        handle("login", [this](ExtensionContext& c, const Json&) {
            c.later(delay("answerDelay"), [this, &c] {
                Json answer = state()["loginAnswer"];
                // The session begins when the answer is due and just before the event, so a
                // listener that asks isLoggedIn or getProfile already sees it. A cancelled or
                // failed login leaves an existing session as it was.
                if (answer == "success") {
                    state()["loggedIn"] = true;
                    c.dispatchService(std::string(n::signin::kSuccess), state()["account"]);
                } else if (answer == "cancelled") {
                    c.dispatchService(std::string(n::signin::kCancelled), Json::object());
                } else {
                    c.dispatchService(std::string(n::signin::kFailed),
                                      failureOf(answer, "1", "Sign-in failed."));
                }
            });
            return Value();
        });
        // "logoutAnswer" (default "success") decides the answer that follows the delay; a
        // failed sign-out leaves the user signed in.
        handle("logout", [this](ExtensionContext& c, const Json&) {
            // Unlike login, the outcome is taken at the call and the session ends at once; the
            // delay applies to the event. isLoggedIn is therefore already false before the
            // sign-out is announced.
            Json answer = state().value("logoutAnswer", Json("success"));
            if (answer == "success") state()["loggedIn"] = false;
            c.later(delay("answerDelay"), [&c, answer] {
                if (answer == "success")
                    c.dispatchService(std::string(n::signin::kSignedOut), Json::object());
                else
                    c.dispatchService(std::string(n::signin::kSignOutFailed),
                                      failureOf(answer, "1", "Sign-out failed."));
            });
            return Value();
        });
        handle("isLoggedIn", [this](ExtensionContext&, const Json&) {
            return Value(state().value("loggedIn", false));
        });
        handle("getProfile", [this](ExtensionContext&, const Json&) {
            return state().value("loggedIn", false) ? Value(state()["account"]) : Value();
        });
        handle("graphRequest", [this](ExtensionContext& c, const Json& args) {
            std::string path = argText(args, 0);
            Json graph = state().value("graph", Json::object());
            // The path must match a key of the graph exactly, so "/me" is found but
            // "/me?fields=id" is not, unless a script adds it. An unknown path and a missing
            // session give the same failure.
            bool known = state().value("loggedIn", false) && graph.contains(path);
            Json data = known ? graph[path] : Json();
            c.later(delay("answerDelay"), [&c, path, known, data] {
                if (known)
                    c.dispatchService(std::string(n::signin::kGraphResult),
                                      Json{{"path", path}, {"data", data}});
                else
                    c.dispatchService(
                        std::string(n::signin::kGraphFailed),
                        Json{{"path", path}, {"code", "190"}, {"message", "No session."}});
            });
            return Value();
        });
        // Line's profile fetch and token checks, and Apple's credential state: each answers
        // after the delay, "success" or a failure record from its state key.
        auto answerLater = [this](ExtensionContext& c, const char* key, std::string_view ok,
                                  std::string_view failed, Json record) {
            // The defaults leave these keys out, so the requests succeed unless a script says
            // otherwise. The answer is fixed at the call.
            Json answer = state().value(key, Json("success"));
            // Copied into strings because the callback runs after this function has returned, and
            // a view would rely on its text lasting that long.
            const std::string okType(ok), failedType(failed);
            c.later(delay("answerDelay"), [&c, answer, okType, failedType, record] {
                if (answer == "success")
                    c.dispatchService(okType, record);
                else
                    c.dispatchService(failedType, failureOf(answer, "1", "Request failed."));
            });
        };
        // Success carries an empty record here; the profile data itself is returned by getProfile.
        handle("fetchProfile", [answerLater](ExtensionContext& c, const Json&) {
            answerLater(c, "profileAnswer", n::signin::kProfileFetched, n::signin::kProfileFailed,
                        Json::object());
            return Value();
        });
        handle("verifyToken", [answerLater](ExtensionContext& c, const Json&) {
            answerLater(c, "verifyAnswer", n::signin::kTokenVerified, n::signin::kTokenVerifyFailed,
                        Json::object());
            return Value();
        });
        handle("refreshToken", [this, answerLater](ExtensionContext& c, const Json&) {
            // The account gets the new token at the call, before the event, so it is in place when
            // listeners hear of the refresh. Without "refreshedToken" in the script the refresh
            // still succeeds and the old token stays.
            if (state().value("refreshAnswer", Json("success")) == "success" &&
                state().contains("refreshedToken"))
                state()["account"]["accessToken"] = state()["refreshedToken"];
            answerLater(c, "refreshAnswer", n::signin::kTokenRefreshed,
                        n::signin::kTokenRefreshFailed, Json::object());
            return Value();
        });
        handle("getCredentialState", [this, answerLater](ExtensionContext& c, const Json& args) {
            // Starts from a copy of the account, then puts in the user id that was asked about and
            // the scripted state, "authorized" by default. The stored account does not change, and
            // on failure this record is not sent.
            Json record = state().value("account", Json::object());
            record["userId"] = argText(args, 0);
            record["state"] = state().value("credentialState", std::string("authorized"));
            answerLater(c, "credentialAnswer", n::signin::kCredentialState,
                        n::signin::kCredentialFailed, record);
            return Value();
        });
    }

    void addAds() {
        handle("load", [this](ExtensionContext& c, const Json&) {
            // The outcome is decided and stored at the call, so show() already works during the
            // delay, before the loaded event has come.
            bool ok = text("loadAnswer") == "loaded";
            state()["adLoaded"] = ok;
            c.later(delay("answerDelay"), [&c, ok] {
                if (ok)
                    c.dispatchService(std::string(n::ads::kLoaded), Json::object());
                else
                    c.dispatchService(std::string(n::ads::kLoadFailed),
                                      Json{{"code", "3"}, {"message", "No fill."}});
            });
            return Value();
        });
        handle("show", [this](ExtensionContext& c, const Json&) {
            // Showing needs a loaded ad and uses it up: after one load the first show gives true
            // and the next gives false until load is called again. The refusal sends no events.
            if (!state().value("adLoaded", false)) return Value(false);
            state()["adLoaded"] = false;
            int64_t d = delay("answerDelay");
            Json reward = state()["reward"];
            c.later(0, [&c] { c.dispatchService(std::string(n::ads::kOpened), Json::object()); });
            c.later(d, [&c, reward] { c.dispatchService(std::string(n::ads::kRewarded), reward); });
            // The times keep closing after the reward: with a delay of 10 the ad opens at 0,
            // rewards at 10 and closes at 11.
            c.later(d + 1,
                    [&c] { c.dispatchService(std::string(n::ads::kClosed), Json::object()); });
            return Value(true);
        });
    }

    // Every alert is pressed by itself after "alertDelay" with the "alertAnswer" it was shown
    // with, unless it was dismissed first; "alertsUp" lists the ids of the alerts on screen.
    void addDialog() {
        // Removes an alert from the screen list and tells if it was there. The timed press and
        // dismissAlert both go through it, so just one of them can win and an alert ends once.
        auto takeDown = [this](int64_t id) {
            Json& up = state()["alertsUp"];
            if (!up.is_array()) up = Json::array();
            auto it = std::find(up.begin(), up.end(), Json(id));
            if (it == up.end()) return false;
            up.erase(it);
            return true;
        };
        handle("showAlert", [this, takeDown](ExtensionContext& c, const Json&) {
            // Ids count up from 1 and are not used again, so an old timer cannot close a newer
            // alert. If alerts 1 and 2 are shown and 1 is dismissed, its timer finds nothing and
            // sends no event, while 2 closes normally.
            int64_t id = state().value("nextAlertId", int64_t{1});
            state()["nextAlertId"] = id + 1;
            Json& up = state()["alertsUp"];
            if (!up.is_array()) up = Json::array();
            up.push_back(id);
            // Taken when the alert is shown, so changing "alertAnswer" afterwards sets the button
            // for the next alert.
            Json index = state()["alertAnswer"];
            c.later(delay("alertDelay"), [&c, takeDown, id, index] {
                if (takeDown(id))
                    c.dispatchService(std::string(n::dialog::kClosed),
                                      Json{{"index", index}, {"id", id}});
            });
            return Value(Json(id));
        });
        handle("dismissAlert", [takeDown](ExtensionContext&, const Json& args) {
            const Json id = arg(args, 0);
            // Gives true if the alert was still on screen. An id that is not an integer gives
            // false, and a dismissed alert sends no closed event.
            return Value(id.is_number_integer() && takeDown(id.get<int64_t>()));
        });
        handle("showSpinner", [this](ExtensionContext&, const Json& args) {
            state()["spinnerVisible"] = true;
            state()["spinnerText"] = argText(args, 0);
            return Value();
        });
        handle("hideSpinner", [this](ExtensionContext&, const Json&) {
            state()["spinnerVisible"] = false;
            return Value();
        });
    }

    void addUrlMonitor() {
        handle("start", [this](ExtensionContext& c, const Json& args) {
            std::string url = argText(args, 0);
            Json urls = state().value("urls", Json::object());
            // An entry for this exact url wins over the general "available" value, so one address
            // can be down while the others are up. The entry must be true or false.
            bool available =
                urls.contains(url) ? urls[url].get<bool>() : state().value("available", true);
            c.later(delay("answerDelay"), [&c, url, available] {
                c.dispatchService(std::string(n::urlmonitor::kStatus),
                                  Json{{"url", url}, {"available", available}});
            });
            return Value();
        });
        // Each start sends a single status and keeps no watch running, so there is nothing here to
        // end.
        handle("stop", [](ExtensionContext&, const Json&) { return Value(); });
    }

    void addIpv6() {
        handle("resolve", [this](ExtensionContext&, const Json& args) {
            std::string address = argText(args, 0);
            Json answers = state().value("answers", Json::object());
            // A scripted answer is returned as it stands. Otherwise the address comes back with a
            // mark for its family: "host" gives "host&&ipv4".
            if (answers.contains(address)) return Value(answers[address]);
            return Value(address + "&&ipv4");
        });
    }

    void addDeviceId() {
        handle("getTrackingAuthorisationStatus",
               [this](ExtensionContext&, const Json&) { return Value(text("trackingStatus")); });
        // Works like the push request: the status moves on from "notDetermined" once, when the
        // answer is due, and later requests repeat it.
        handle("requestTrackingAuthorisation", [this](ExtensionContext& c, const Json&) {
            c.later(delay("answerDelay"), [this, &c] {
                if (text("trackingStatus") == n::authorisation::kNotDetermined)
                    state()["trackingStatus"] = text("trackingAnswer");
                c.dispatchService(std::string(n::deviceid::kAuthorisationChanged),
                                  Json{{"status", text("trackingStatus")}});
            });
            return Value();
        });
        handle("getAdvertisingId", [this](ExtensionContext& c, const Json&) {
            // Without the user's consent the service still answers, with the all-zero id.
            std::string id = text("trackingStatus") == n::authorisation::kAuthorised
                                 ? text("advertisingId")
                                 : std::string(n::kZeroId);
            // The failure switch wins over the id chosen above. Both are read at the call, so
            // consent given during the delay counts for the next request.
            bool fails = state().value("advertisingIdFails", false);
            c.later(delay("answerDelay"), [&c, id, fails] {
                if (fails)
                    c.dispatchService(
                        std::string(n::deviceid::kError),
                        Json{{"code", "1"}, {"message", "Advertising id unavailable."}});
                else
                    c.dispatchService(std::string(n::deviceid::kResult), Json{{"id", id}});
            });
            return Value();
        });
    }

    // The archive is really unpacked (by the runtime's own reader, which refuses hostile entry
    // names) when the answer is due; "unzipFails" makes every extraction fail.
    void addZip() {
        handle("unzip", [this](ExtensionContext& c, const Json& args) {
            std::filesystem::path archive = argText(args, 0), folder = argText(args, 1);
            // The switch is read at the call, but the archive is read and unpacked when the answer
            // is due. A file written during the delay is therefore found, and a context disposed
            // before then unpacks nothing.
            bool fails = state().value("unzipFails", false);
            c.later(delay("answerDelay"), [&c, archive, folder, fails] {
                // An empty text means success all the way down, and the last test sends the
                // matching event.
                std::string why = fails ? "Extraction failed." : "";
                if (why.empty()) {
                    std::optional<Bytes> bytes = Files::readBytes(archive);
                    IoResult result =
                        bytes ? unzipTo(*bytes, folder) : IoResult::failure("cannot read archive");
                    // A failure without a text must be given one, because an empty reason would be
                    // reported as success below.
                    if (!result.ok)
                        why = result.error.empty() ? "Extraction failed." : result.error;
                }
                if (why.empty())
                    c.dispatchService(std::string(n::zip::kComplete), Json::object());
                else
                    c.dispatchService(std::string(n::zip::kError), Json{{"message", why}});
            });
            return Value();
        });
    }

    // The keychain lives in the fake's state, or, with "keychainStore": true, in the secure store
    // file, so that the pc build finds the same entries at its next start.
    void addApplication() {
        // Argument 1 is the value to be kept, so the call record shows "***" in its place while
        // the label stays readable.
        keepSecret("setKeychain", {1});
        // Decided and opened on every call, since the script that sets "keychainStore" is loaded
        // after this constructor has run. An empty result sends the caller to the memory in the
        // state.
        auto store = [this]() -> std::optional<SecureStore> {
            if (!state().value("keychainStore", false)) return std::nullopt;
            return SecureStore(SecureStore::defaultFile());
        };
        // Gives a reference into the state, so writing through it is what stores an entry.
        // Anything there that is not an object is replaced by an empty one.
        auto memory = [this]() -> Json& {
            Json& m = state()["keychain"];
            if (!m.is_object()) m = Json::object();
            return m;
        };
        handle("getKeychain", [store, memory](ExtensionContext&, const Json& args) {
            std::string label = argText(args, 0);
            if (auto s = store()) {
                std::optional<std::string> v = s->get(label);
                // An unknown label gives an empty value and not empty text, so a caller can tell a
                // missing entry from an empty one.
                return v ? Value(*v) : Value();
            }
            Json& m = memory();
            auto it = m.find(label);
            return it == m.end() ? Value() : Value(*it);
        });
        handle("setKeychain", [store, memory](ExtensionContext&, const Json& args) {
            std::string label = argText(args, 0);
            // With the file, the answer tells whether writing worked; in memory it is true. The
            // value is stored as text in both cases, so a number 5 is read back as "5".
            if (auto s = store()) return Value(s->set(label, argText(args, 1)).ok);
            memory()[label] = argText(args, 1);
            return Value(true);
        });
        handle("removeKeychain", [store, memory](ExtensionContext&, const Json& args) {
            std::string label = argText(args, 0);
            if (auto s = store()) return Value(s->remove(label).ok);
            // In memory, removing a label that does not exist also answers true.
            memory().erase(label);
            return Value(true);
        });
        handle("canOpenUrl", [this](ExtensionContext&, const Json& args) {
            std::string url = argText(args, 0);
            size_t colon = url.find(':');
            // A url without a colon has no scheme and cannot be opened. For "mailto:someone" the
            // scheme is "mailto", and it must be listed in "openableSchemes" in exactly this
            // spelling.
            if (colon == std::string::npos) return Value(false);
            std::string scheme = url.substr(0, colon);
            for (const Json& s : state().value("openableSchemes", Json::array()))
                if (s == scheme) return Value(true);
            return Value(false);
        });
    }
};

}  // namespace

// ---- installing ---------------------------------------------------------------------------------

std::vector<std::string_view> FakeServices::knownIds() {
    // The ids installAll puts on a bridge. A new family must be added here to be installed by
    // default, while a script may name other ids too.
    return {n::core::kId,
            n::billing::kId,
            n::push::kId,
            n::signin::kFacebookId,
            n::signin::kLineId,
            n::signin::kAppleId,
            n::ads::kId,
            n::playservices::kId,
            n::analytics::kGoogleId,
            n::analytics::kFirebaseId,
            n::attribution::kId,
            n::dialog::kId,
            n::message::kId,
            n::rater::kId,
            n::battery::kId,
            n::vibration::kId,
            n::zip::kId,
            n::volume::kId,
            n::network::kId,
            n::urlmonitor::kId,
            n::ipv6::kId,
            n::deviceid::kId,
            n::application::kId,
            n::webview::kId};
}

// Builds a fresh fake for an id. An id no branch or default knows still gets a fake, with the two
// basic functions and whatever a script adds to it.
std::shared_ptr<ScriptedExtension> FakeServices::make(std::string_view id) {
    std::shared_ptr<ScriptedExtension> fake;
    if (id == n::billing::kId)
        fake = std::make_shared<FakeBilling>();
    else if (id == n::volume::kId)
        fake = std::make_shared<FakeVolume>();
    else if (id == n::network::kId)
        fake = std::make_shared<FakeNetwork>();
    else if (id == n::webview::kId)
        fake = std::make_shared<FakeWebView>();
    else
        fake = std::make_shared<FamilyFake>(std::string(id));
    const Json& defaults = familyDefaults();
    // Loaded after construction, so the defaults win over what the constructor put in the state,
    // and a script loaded by the caller wins over both.
    if (auto it = defaults.find(id); it != defaults.end()) fake->loadScript(*it);
    return fake;
}

// Makes new fakes with their default state on every call, so nothing is shared between two
// bridges.
void FakeServices::installAll(NativeBridge& bridge) {
    for (std::string_view id : knownIds()) bridge.install(std::string(id), make(id));
}

// Installs what a script names and leaves the bridge's other extensions alone. For example,
// {"rt.ads": "missing", "rt.battery": {"state": {"level": 15}}} takes ads away and installs a
// battery at 15. A script that is not an object changes nothing and gives false.
bool FakeServices::install(NativeBridge& bridge, const Json& script, std::string* error) {
    if (!script.is_object()) {
        if (error) *error = "a services script is a JSON object of extension ids";
        return false;
    }
    for (auto it = script.begin(); it != script.end(); ++it) {
        if (it.value() == "missing") {
            bridge.uninstall(it.key());
            continue;
        }
        // A new fake is made even if the id was installed before, so the script is laid over the
        // defaults and not over what an earlier fake had gathered. A value that is neither
        // "missing" nor an object installs the plain defaults.
        auto fake = make(it.key());
        fake->loadScript(it.value());
        bridge.install(it.key(), fake);
    }
    return true;
}

// Reads and parses the whole file before touching the bridge, so an unreadable or broken file
// installs nothing. The error text is optional and comes from whichever step failed.
bool FakeServices::installFile(NativeBridge& bridge, const std::filesystem::path& file,
                               std::string* error) {
    std::optional<std::string> text = Files::readText(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    std::optional<Json> script = parseJson(*text, error);
    return script && install(bridge, *script, error);
}

}  // namespace rt
