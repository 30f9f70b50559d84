/*
 * Sorts an outgoing address into store, browser or app, decides whether it counts as handed over,
 * and records the decision; no other app is started from here. The scheme list, the records and
 * the print switch share one per-thread state, so a list set on one thread is not seen by requests
 * made on another. Each request leaves one record, even when its text does not parse.
 */
#include "runtime/native/Navigation.h"

#include <algorithm>

#include "runtime/kernel/Console.h"
#include "runtime/net/Url.h"

namespace rt {

namespace {

struct State {
    std::vector<NavigationRecord> records;
    std::vector<std::string> schemes;
    bool print = false;
};

State& state() {
    thread_local State s;
    return s;
}

// These stay refused even when listed as installed, because installed() asks here before it
// searches the list.
bool neverHandedOver(const std::string& scheme) {
    return scheme == "file" || scheme == "data" || scheme == "javascript" || scheme == "about";
}

bool isStore(const Url& u) {
    if (u.scheme() == "itms-apps" || u.scheme() == "itms" || u.scheme() == "market") return true;
    return u.isHttp() && (u.host() == "apps.apple.com" || u.host() == "itunes.apple.com" ||
                          u.host() == "play.google.com");
}

const char* kindName(NavigationRecord::Kind k) {
    switch (k) {
        case NavigationRecord::Kind::Browser:
            return "browser";
        case NavigationRecord::Kind::Store:
            return "store";
        case NavigationRecord::Kind::App:
            return "app";
        case NavigationRecord::Kind::Probe:
            return "can open";
    }
    return "?";
}

void record(NavigationRecord::Kind kind, std::string url, bool result) {
    State& s = state();
    if (s.print) {
        // A hand-over link carries the session in its query: the line shows the address only.
        trace(std::string("navigation: ") + kindName(kind) + " " + addressForLog(url) + " -> " +
              (result ? "yes" : "no"));
    }
    s.records.push_back({kind, std::move(url), result});
}

bool installed(const Url& u) {
    if (u.isHttp()) return true;
    if (neverHandedOver(u.scheme())) return false;
    const auto& schemes = state().schemes;
    return std::find(schemes.begin(), schemes.end(), u.scheme()) != schemes.end();
}

}  // namespace

bool Navigation::navigateToURL(std::string_view url) {
    auto u = Url::parse(url);
    if (!u) {
        record(NavigationRecord::Kind::Browser, std::string(url), false);
        return false;
    }
    NavigationRecord::Kind kind = isStore(*u)   ? NavigationRecord::Kind::Store
                                  : u->isHttp() ? NavigationRecord::Kind::Browser
                                                : NavigationRecord::Kind::App;
    // A store address does not need its scheme in the installed list: with an empty list a
    // "market" address succeeds here, while canOpenURL answers false for it.
    bool ok = kind == NavigationRecord::Kind::Store ? !neverHandedOver(u->scheme()) : installed(*u);
    record(kind, u->text(), ok);
    return ok;
}

bool Navigation::canOpenURL(std::string_view url) {
    auto u = Url::parse(url);
    bool ok = u && installed(*u);
    record(NavigationRecord::Kind::Probe, u ? u->text() : std::string(url), ok);
    return ok;
}

void Navigation::setInstalledSchemes(std::vector<std::string> schemes) {
    state().schemes = std::move(schemes);
}

const std::vector<NavigationRecord>& Navigation::records() {
    // This is the live list of the calling thread: later requests append to it, so copy it to keep
    // a snapshot.
    return state().records;
}

void Navigation::clearRecords() {
    state().records.clear();
}

void Navigation::setPrintToConsole(bool print) {
    state().print = print;
}

}  // namespace rt
