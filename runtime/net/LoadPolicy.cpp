/*
 * Decides which addresses may be loaded and words the reason when one may not. The factories
 * app(), web() and remote() set which local files and hosts a policy admits; refusal() then tests
 * an address against it, and an empty string means allowed. Text is first checked for a local
 * prefix and only then parsed as a URL, while redirectRefusal() compares the two ends of a
 * redirect without looking at the host list.
 */
#include "runtime/net/LoadPolicy.h"

#include <algorithm>
#include <cctype>

#include "runtime/net/Url.h"

namespace rt {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    // tolower() is undefined for negative values other than EOF, so the character is taken as
    // unsigned.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool hostMatches(const std::string& entry, const Url& url) {
    if (entry.empty()) return false;
    if (entry.front() == '.') {
        std::string_view domain = std::string_view(entry).substr(1);
        const std::string& h = url.host();
        // ".example.com" matches "example.com" and "a.example.com", but not "badexample.com",
        // because the suffix is compared with its dot.
        return h == domain || (h.size() > entry.size() && h.ends_with(entry));
    }
    // A bracketed IPv6 host's own colons are not a port's ("[::1]", "[::1]:8080").
    const size_t close = entry.front() == '[' ? entry.find(']') : std::string::npos;
    const size_t colon = entry.front() == '['
                             ? (close == std::string::npos ? close : entry.find(':', close))
                             : entry.rfind(':');
    // "localhost:8080" matches that port alone; an entry without a port matches the host on any
    // port.
    if (colon != std::string::npos) {
        return entry.substr(0, colon) == url.host() &&
               entry.substr(colon + 1) == std::to_string(url.port());
    }
    return entry == url.host();
}
}  // namespace

LoadPolicy LoadPolicy::app() {
    LoadPolicy p;
    p.localFiles_ = true;
    p.anyHost_ = true;
    return p;
}

LoadPolicy LoadPolicy::web() {
    LoadPolicy p;
    p.anyHost_ = true;
    return p;
}

LoadPolicy LoadPolicy::remote(std::vector<std::string> hosts) {
    LoadPolicy p;
    // Lower-cased because hostMatches() compares exactly. An empty list admits no host.
    for (auto& h : hosts) p.hosts_.push_back(lower(h));
    return p;
}

bool LoadPolicy::isLocalAddress(std::string_view address) {
    return startsWith(address, "app:/") || startsWith(address, "app-storage:/") ||
           startsWith(address, "./");
}

bool LoadPolicy::allowsUrl(const Url& url) const {
    // Holds even with anyHost_ set: the scheme must be HTTP and the host not empty.
    if (!url.isHttp() || url.host().empty()) return false;
    if (anyHost_) return true;
    return std::any_of(hosts_.begin(), hosts_.end(),
                       [&](const std::string& e) { return hostMatches(e, url); });
}

// A move from http to https passes unless sameOrigin is set, which demands the same scheme, host
// and port. The target's host still has to be checked with refusal().
std::string LoadPolicy::redirectRefusal(const Url& from, const Url& to, bool sameOrigin) {
    if (from.scheme() == "https" && to.scheme() != "https")
        return "redirect from https to " + to.scheme() + " is not followed";
    if (sameOrigin &&
        (from.scheme() != to.scheme() || from.host() != to.host() || from.port() != to.port()))
        return "redirect to another origin is not followed for this request";
    return {};
}

std::string LoadPolicy::refusal(std::string_view address) const {
    if (isLocalAddress(address)) {
        return localFiles_ ? std::string() : "local files are not allowed for this address";
    }
    auto url = Url::parse(address);
    if (!url) return "not an address";
    return refusal(*url);
}

std::string LoadPolicy::refusal(const Url& url) const {
    // Tested before allowsUrl(), which would also refuse the scheme but lead to a message blaming
    // the host.
    if (!url.isHttp()) return "scheme \"" + url.scheme() + "\" is not allowed";
    if (!allowsUrl(url)) return "host \"" + url.host() + "\" is not allowed";
    return {};
}

}  // namespace rt
