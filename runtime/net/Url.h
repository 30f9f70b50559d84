// Addresses: a parsed URL (scheme, host, port, path, last segment, query fields) for allow-lists
// and for resolving links, and the client's own encoding rules for raw addresses and form fields.
// It does no I/O; what may be loaded is decided by LoadPolicy, not here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Ordered name/value pairs, as a query or a form body carries them (order kept, names may repeat).
using UrlFields = std::vector<std::pair<std::string, std::string>>;

class Url {
public:
    // parsing: absolute addresses only; a space or a byte outside 0x21-0x7E is escaped first.
    // text() of the result reads back as the same address (hand it, not the input, to the
    // HTTP library, so that what was checked is what is connected to).
    static std::optional<Url> parse(std::string_view text);
    // `ref` read against `base` (a link on a page, a redirect's Location)
    static std::optional<Url> resolve(std::string_view base, std::string_view ref);

    // parts; scheme and host in lower case, path starts with "/" for http(s)
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    // The explicit port, else the scheme's default (80, 443), else 0.
    int32_t port() const { return port_; }
    const std::string& path() const { return path_; }
    // The text after the last "/" of the path ("a.php" of "/x/a.php"), empty for "/".
    std::string lastSegment() const;
    const std::string& query() const { return query_; }  // raw, without "?"
    const std::string& fragment() const { return fragment_; }
    // The query split at "&" and the first "="; values are %-decoded only ("+" stays "+",
    // because the addresses the servers build carry Base64 in them).
    UrlFields queryFields() const;
    std::optional<std::string> queryField(std::string_view name) const;

    bool isHttp() const { return scheme_ == "http" || scheme_ == "https"; }
    // The whole address as parsed (escaped, normalised by the parser, stable when parsed again).
    const std::string& text() const { return text_; }
    // The address up to "?" (pages are compared on it).
    std::string withoutQuery() const;

private:
    static std::optional<Url> read(std::string_view text);

    std::string text_, scheme_, host_, path_, query_, fragment_;
    int32_t port_ = 0;
};

// encoding rules (ours, not the HTTP library's)

// A raw address as the client sends it: every byte in 0x21-0x7E kept as it is (Base64's "+", "/",
// "=" and "|" included), a space or any other byte written as %XX.
std::string encodeRawUrl(std::string_view url);
// One form field part: UTF-8 bytes, A-Z a-z 0-9 and "-_.*" kept, a space as "+", the rest %XX.
std::string formEncode(std::string_view text);
// The reverse: "+" is a space and %XX a byte; a broken escape is kept as it stands.
std::string formDecode(std::string_view text);
// "a=1&b=2" in field order.
std::string formEncodeFields(const UrlFields& fields);
UrlFields formDecodeFields(std::string_view body);
// %XX decoding only (for query values).
std::string percentDecode(std::string_view text);
// ASCII letters in lower case, every other byte as it is (schemes, hosts, header names).
std::string lowerAscii(std::string_view text);

// The address as a log line may show it: the query and the fragment, which carry sessions,
// tokens and hand-over records, become "***".
std::string addressForLog(std::string_view address);

}  // namespace rt
