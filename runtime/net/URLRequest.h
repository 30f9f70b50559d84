// A request as the client describes it: address, method, form fields or a raw body, headers, a
// time-out, how redirects are followed, and where a large body goes. Plain data; URLLoader
// sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/net/Url.h"

namespace rt {

// Form fields in the order they were set (a name set again keeps its first place).
class URLVariables {
public:
    URLVariables() = default;
    explicit URLVariables(std::string_view encoded) { decode(encoded); }

    // fields
    void set(std::string_view name, std::string_view value);     // replaces, or appends
    void append(std::string_view name, std::string_view value);  // always appends
    std::optional<std::string> get(std::string_view name) const;
    const UrlFields& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

    // "name=value&..." in the classic form encoding, UTF-8, field order kept
    void decode(std::string_view encoded);
    std::string toString() const { return formEncodeFields(fields_); }

private:
    UrlFields fields_;
};

struct URLRequestHeader {
    std::string name;
    std::string value;
};

namespace URLRequestMethod {
inline constexpr std::string_view GET = "GET";
inline constexpr std::string_view POST = "POST";
}  // namespace URLRequestMethod

struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(std::string address) : url(std::move(address)) {}

    std::string url;
    std::string method = "GET";
    // With GET the fields go into the query; with POST they are the body. A text is sent as the
    // body as it stands (POST only).
    std::variant<std::monostate, URLVariables, std::string> data;
    std::string contentType = "application/x-www-form-urlencoded";
    std::vector<URLRequestHeader> requestHeaders;
    bool followRedirects = true;
    // Redirects never lead from https to http. With this on they lead only to the same scheme,
    // host and port: set it on a request that carries a credential, a token or a signed query,
    // and on a patch download. A POST with a body is held to it whether or not it is set.
    bool sameOriginRedirects = false;
    int64_t timeoutMs = 0;  // the whole request, on the loop's clock; 0: none
    // When set, the body is streamed into this file below the storage root (confined there like
    // every storage path, its folder existing) instead of being kept in memory; the file is
    // removed when the load fails or is dropped, and kept, synced, when it completes.
    std::string bodyFile;
    // A reply body longer than this fails the load with kind "size" (an announced length at
    // once, before any byte is kept); 0: no limit.
    uint64_t maxBytes = 0;
};

}  // namespace rt
