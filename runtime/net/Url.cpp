#include "runtime/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace rt {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string part(CURLU* h, CURLUPart which, unsigned flags = 0) {
    char* out = nullptr;
    if (curl_url_get(h, which, &out, flags) != CURLUE_OK || !out) return {};
    std::string s(out);
    curl_free(out);
    return s;
}

constexpr char kHex[] = "0123456789ABCDEF";

void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// ---- encoding
// ------------------------------------------------------------------------------------

std::string encodeRawUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x21 && c <= 0x7E) {
            out += ch;
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string formEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string formDecode(std::string_view text) {
    return decode(text, true);
}

std::string percentDecode(std::string_view text) {
    return decode(text, false);
}

std::string formEncodeFields(const UrlFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += formEncode(name);
        out += '=';
        out += formEncode(value);
    }
    return out;
}

namespace {
template <class Decode>
UrlFields splitFields(std::string_view body, Decode dec) {
    UrlFields fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        if (amp == std::string_view::npos) amp = body.size();
        std::string_view item = body.substr(start, amp - start);
        if (!item.empty()) {
            size_t eq = item.find('=');
            if (eq == std::string_view::npos) {
                fields.emplace_back(dec(item), std::string());
            } else {
                fields.emplace_back(dec(item.substr(0, eq)), dec(item.substr(eq + 1)));
            }
        }
        start = amp + 1;
    }
    return fields;
}
}  // namespace

UrlFields formDecodeFields(std::string_view body) {
    return splitFields(body, [](std::string_view s) { return formDecode(s); });
}

// ---- parsing
// -------------------------------------------------------------------------------------

namespace {
// Addresses are read again and again (the same avatar pictures at every hand of a table): the
// last few readings of short texts are kept, per thread, so the library reads each text once.
constexpr size_t kRememberedUrls = 16;
constexpr size_t kRememberedUrlBytes = 2048;
struct UrlReading {
    std::string text;
    std::optional<Url> url;
};
}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    if (text.size() > kRememberedUrlBytes) return read(text);
    thread_local std::vector<UrlReading> recent;
    thread_local size_t oldest = 0;
    for (const UrlReading& r : recent) {
        if (r.text == text) return r.url;
    }
    std::optional<Url> url = read(text);
    if (recent.size() < kRememberedUrls) {
        recent.push_back({std::string(text), url});
    } else {
        recent[oldest] = {std::string(text), url};
        oldest = (oldest + 1) % kRememberedUrls;
    }
    return url;
}

std::optional<Url> Url::read(std::string_view text) {
    // The library may read its own output differently ("127.000%2e9" gives "127.000.9", which
    // reads as "127.0.0.9"): the text is read again until it stays the same, so the host checked
    // here is the host the library connects to when it is given text().
    std::string current = encodeRawUrl(text);
    for (int pass = 0; pass < 4; ++pass) {
        UrlHandle h(curl_url());
        if (!h) return std::nullopt;
        if (curl_url_set(h.get(), CURLUPART_URL, current.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
            return std::nullopt;
        }
        std::string again = part(h.get(), CURLUPART_URL);
        if (again != current) {
            current = std::move(again);
            continue;
        }
        Url u;
        u.scheme_ = lower(part(h.get(), CURLUPART_SCHEME));
        u.host_ = lower(part(h.get(), CURLUPART_HOST));
        std::string port = part(h.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
        u.port_ = port.empty() ? 0 : static_cast<int32_t>(std::stol(port));
        u.path_ = part(h.get(), CURLUPART_PATH);
        u.query_ = part(h.get(), CURLUPART_QUERY);
        u.fragment_ = part(h.get(), CURLUPART_FRAGMENT);
        u.text_ = std::move(again);
        if (u.scheme_.empty()) return std::nullopt;
        return u;
    }
    return std::nullopt;  // an address that never settles is no address
}

std::optional<Url> Url::resolve(std::string_view base, std::string_view ref) {
    UrlHandle h(curl_url());
    if (!h) return std::nullopt;
    std::string b = encodeRawUrl(base);
    std::string r = encodeRawUrl(ref);
    if (curl_url_set(h.get(), CURLUPART_URL, b.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_set(h.get(), CURLUPART_URL, r.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    return parse(part(h.get(), CURLUPART_URL));
}

std::string Url::lastSegment() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

UrlFields Url::queryFields() const {
    return splitFields(query_, [](std::string_view s) { return percentDecode(s); });
}

std::optional<std::string> Url::queryField(std::string_view name) const {
    for (auto& [k, v] : queryFields()) {
        if (k == name) return v;
    }
    return std::nullopt;
}

std::string Url::withoutQuery() const {
    size_t q = text_.find_first_of("?#");
    return q == std::string::npos ? text_ : text_.substr(0, q);
}

std::string addressForLog(std::string_view address) {
    const size_t cut = address.find_first_of("?#");
    if (cut == std::string_view::npos) return std::string(address);
    std::string out(address.substr(0, cut));
    const size_t query = address.find('?');
    const size_t fragment = address.find('#');
    if (query != std::string_view::npos && (fragment == std::string_view::npos || query < fragment))
        out += "?***";
    if (fragment != std::string_view::npos) out += "#***";
    return out;
}

}  // namespace rt
