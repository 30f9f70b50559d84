// What one load may reach. The client's own addresses may name its install and storage files and
// any http(s) host; an address built from server or page values may reach only http(s) on the
// configured hosts, never a file, a data: address or another scheme (redirects are held to the
// same rule). Redirects also obey one rule of their own, here and nowhere else: never from https
// to http, and for a request that carries a credential, a token or a signed query (or a patch
// file), only to the same scheme, host and port. It decides; the loader enforces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Url;

class LoadPolicy {
public:
    // The client's own addresses: "app:/", "app-storage:/", "./" paths and any http(s) host.
    static LoadPolicy app();
    // Addresses built from outside values: http(s) only, on these hosts. An entry is a host
    // ("web.example", any port), a host and port ("127.0.0.1:8080"), or ".example" for the
    // domain and every host under it.
    static LoadPolicy remote(std::vector<std::string> hosts);
    // Pages and the links on them (the web view): http(s) on any host, never files.
    static LoadPolicy web();

    bool allowsLocalFiles() const { return localFiles_; }
    // Is this absolute http(s) address allowed? Other schemes are never allowed here.
    bool allowsUrl(const Url& url) const;
    // The reason a redirect from `from` to `to` is refused by the redirect rule, empty when it may
    // be followed (the target still has to pass allowsUrl). `sameOrigin` holds it to the same
    // scheme, host and port.
    static std::string redirectRefusal(const Url& from, const Url& to, bool sameOrigin);

    // The reason a text is refused, empty when it may load (local paths included).
    std::string refusal(std::string_view address) const;
    // The same for an address already parsed: the form a loader connects to.
    std::string refusal(const Url& url) const;

    // True for the forms the loader reads from files ("app:/", "app-storage:/", "./").
    static bool isLocalAddress(std::string_view address);

private:
    bool localFiles_ = false;
    bool anyHost_ = false;
    std::vector<std::string> hosts_;
};

}  // namespace rt
