/*
 * Turns address text into a normal spelling with its parts, resolves references against a base,
 * and handles percent and form escapes. Url::parse looks among the readings its thread remembers
 * and hands the rest to Url::read, which escapes the raw text, cuts it up, checks host and port,
 * and writes text_ anew from the checked pieces. Url::resolve joins a reference to the base's
 * parts and sends the result through parse again, so a resolved address meets the same checks as a
 * given one. Refused addresses come back as an empty optional, while the decoders copy a malformed
 * escape unchanged. The state kept between calls is thread_local, so it needs no lock.
 */
#include "runtime/net/Url.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace rt {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The byte must be unsigned: as a negative char, 0xC3 would shift to a negative index into kHex.
// Here it gives "%C3", from 0xC3 >> 4 = 12 and 0xC3 & 15 = 3.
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

// One pass, so the output of an escape is not decoded again: "%2541" becomes "%41", not "A". A '%'
// without two hex digits after it is copied as it stands ("100%" stays "100%"). The result may
// hold any byte, zero included.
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
        // '%' lies inside this range, so escapes already present survive and a second run changes
        // nothing. A space becomes "%20" and a line break "%0A".
        if (c >= 0x21 && c <= 0x7E) {
            out += ch;
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

// A literal '+' must be escaped, because formDecode reads a bare one as a space: "a b+c" becomes
// "a+b%2Bc".
std::string formEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // std::isalnum is undefined for negative values other than EOF, hence the cast before the
        // test.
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
        // Works even when the first name and value are empty, since that field has already written
        // its '='.
        if (!out.empty()) out += '&';
        // Name and value are escaped apart from the separators, so a '&' inside a value cannot
        // start a new field: "a" with "1&2" gives "a=1%262".
        out += formEncode(name);
        out += '=';
        out += formEncode(value);
    }
    return out;
}

namespace {
// The decoder is a parameter because form bodies read '+' as a space and queries keep it. Cutting
// comes before decoding, so "a=1%262" stays one field with the value "1&2".
template <class Decode>
UrlFields splitFields(std::string_view body, Decode dec) {
    UrlFields fields;
    size_t start = 0;
    // start may equal body.size() for an empty body or after a trailing '&'; the empty item is
    // then skipped. The last item sets start to size + 1, which ends the loop.
    while (start <= body.size()) {
        size_t amp = body.find('&', start);
        if (amp == std::string_view::npos) amp = body.size();
        std::string_view item = body.substr(start, amp - start);
        if (!item.empty()) {
            // The first '=' splits, so "a=b=c" gives "a" and "b=c". "a" alone gets an empty value,
            // the same as "a=".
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of a leading "scheme:" (a letter, then letters, digits, "+", "-", "."), else 0.
size_t schemeLength(std::string_view s) {
    // "localhost:80/x" gives 9 here: read() then takes "localhost" as the scheme and refuses the
    // address because no slash follows the colon.
    if (s.empty() || !isAlpha(s[0])) return 0;
    size_t i = 1;
    while (i < s.size() && (isAlpha(s[i]) || isDigit(s[i]) || s[i] == '+' || s[i] == '-' ||
                            s[i] == '.'))
        ++i;
    return i < s.size() && s[i] == ':' ? i : 0;
}

// "." and ".." segments taken out of an absolute path ("%2e" is not a dot: it goes to the
// server as written).
std::string withoutDotSegments(std::string_view in) {
    if (in.find("/.") == std::string_view::npos) return std::string(in);
    std::string out;
    out.reserve(in.size());
    auto dropLast = [&out] {
        const size_t slash = out.rfind('/');
        out.resize(slash == std::string::npos ? 0 : slash);
    };
    // Every turn shortens the input. For "/a/b/../c", "/a" and "/b" move to out, "/../" leaves
    // "/c" and drops "/b", and the result is "/a/c". At the root there is nothing to drop, so
    // "/../x" gives "/x".
    while (!in.empty()) {
        if (in.starts_with("/./")) {
            // The last '/' is left in place, as it begins the next segment.
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../")) {
            in.remove_prefix(3);
            dropLast();
        } else if (in == "/..") {
            in = "/";
            dropLast();
        } else if (in.starts_with("./") || in.starts_with("../")) {
            in.remove_prefix(in[1] == '/' ? 2 : 3);
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            // The search starts at 1 to step over the segment's own leading slash; from 0 it would
            // find that slash, take nothing and never finish.
            const size_t next = std::min(in.find('/', 1), in.size());
            out.append(in.substr(0, next));
            in.remove_prefix(next);
        }
    }
    return out;
}

// Digits only, at most 65535 (leading zeros are dropped).
std::optional<int32_t> portNumber(std::string_view digits) {
    // The limit is tested after each digit, so port never passes 655359 and cannot overflow
    // however long the text is. An empty text would give 0, which is why read() tests for that
    // first.
    int32_t port = 0;
    for (char c : digits) {
        if (!isDigit(c)) return std::nullopt;
        port = port * 10 + (c - '0');
        if (port > 65535) return std::nullopt;
    }
    return port;
}

int digitIn(char c, int base) {
    const int v = hexValue(c);
    return v >= 0 && v < base ? v : -1;
}

// The numeric forms the system's resolver reads as an IPv4 address ("127.1", "0x7f.0.0.1",
// "017700000001") become the dotted four bytes, so that one address has one spelling for the
// allow-lists. Anything else ("1.2.3.4.5", "127.0.0.256", "08") stays a name.
std::optional<std::string> dottedIpv4(std::string_view name) {
    uint64_t parts[4] = {};
    size_t count = 0;
    size_t i = 0;
    for (;;) {
        // Each part has to begin with a digit, so an ordinary name leaves at its first letter, and
        // "1." stays a name because nothing follows the dot.
        if (i >= name.size() || !isDigit(name[i])) return std::nullopt;
        int base = 10;
        // A leading zero means octal ("010" is 8), and a lone "0" reads as octal zero. "0x" turns
        // to base 16 when a hex digit follows.
        if (name[i] == '0') {
            base = 8;
            if (i + 2 < name.size() && (name[i + 1] == 'x' || name[i + 1] == 'X') &&
                hexValue(name[i + 2]) >= 0) {
                base = 16;
                i += 2;
            }
        }
        uint64_t value = 0;
        for (int d; i < name.size() && (d = digitIn(name[i], base)) >= 0; ++i) {
            value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
            // Tested per digit, so value is at most 2^36 - 1 before the return and the 64-bit
            // number cannot wrap.
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        parts[count++] = value;
        if (i == name.size()) break;
        if (name[i] != '.' || count == 4) return std::nullopt;
        ++i;
    }
    // The last part fills the bytes the parts before it leave.
    const int lastBits = 32 - 8 * static_cast<int>(count - 1);
    // "127.1" has two parts, so lastBits is 24; 1 fits, and 127 << 24 | 1 is 127.0.0.1.
    // "1.2.70000" leaves 16 bits, and 70000 >> 16 is 1, so it stays a name. A single part was
    // already held to 32 bits by the digit loop.
    if (lastBits < 32 && parts[count - 1] >> lastBits) return std::nullopt;
    uint64_t address = parts[count - 1];
    for (size_t k = 0; k + 1 < count; ++k) {
        if (parts[k] > 0xFF) return std::nullopt;
        address |= parts[k] << (24 - 8 * k);
    }
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (shift != 24) out += '.';
        out += std::to_string((address >> shift) & 0xFF);
    }
    return out;
}

// Four decimal bytes as the tail of an IPv6 address: no leading zeros, none above 255.
bool readDottedTail(std::string_view s, uint16_t* words) {
    uint8_t bytes[4] = {};
    size_t count = 0;
    size_t i = 0;
    while (count < 4) {
        const size_t start = i;
        unsigned value = 0;
        while (i < s.size() && isDigit(s[i]) && i - start < 3) value = value * 10 + (s[i++] - '0');
        // Refuses a missing number, one above 255, and a zero before further digits. A fourth
        // digit is left unread, so "1234" fails at the dot or end test that follows.
        if (i == start || value > 255 || (s[start] == '0' && i - start > 1)) return false;
        bytes[count++] = static_cast<uint8_t>(value);
        if (count < 4) {
            if (i >= s.size() || s[i] != '.') return false;
            ++i;
        }
    }
    if (i != s.size()) return false;
    words[0] = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    words[1] = static_cast<uint16_t>(bytes[2] << 8 | bytes[3]);
    return true;
}

// The text between the brackets as eight 16-bit groups ("::" once, a dotted IPv4 tail allowed).
bool readIpv6(std::string_view s, uint16_t (&words)[8]) {
    // Groups are gathered in a local array, so the caller's words stay untouched when the text is
    // refused.
    uint16_t w[8] = {};
    size_t count = 0;
    // The index of the group where "::" stands, or -1 while none was seen; a second "::" is
    // refused by this value.
    int gap = -1;
    size_t i = 0;
    if (s.starts_with("::")) {
        gap = 0;
        i = 2;
    }
    while (i < s.size()) {
        const size_t end = std::min(s.find(':', i), s.size());
        const std::string_view group = s.substr(i, end - i);
        if (group.find('.') != std::string_view::npos) {
            // The dotted part fills two groups and must come last. The count test runs before the
            // call, so w + count has room for both.
            if (end != s.size() || count > 6 || !readDottedTail(group, w + count)) return false;
            count += 2;
            break;
        }
        if (group.empty() || group.size() > 4 || count == 8) return false;
        unsigned value = 0;
        for (char c : group) {
            if (hexValue(c) < 0) return false;
            value = value * 16 + static_cast<unsigned>(hexValue(c));
        }
        w[count++] = static_cast<uint16_t>(value);
        if (end == s.size()) break;
        i = end + 1;
        if (i == s.size()) return false;  // a single ":" at the end
        // A second colon right after the separator marks the gap. With "1::" the index then
        // reaches the end and the loop stops normally.
        if (s[i] == ':') {
            if (gap >= 0) return false;
            gap = static_cast<int>(count);
            ++i;
        }
    }
    if (gap < 0) {
        if (count != 8) return false;
    } else {
        if (count == 8) return false;  // "::" stands for at least one group
        // The groups behind the gap move to the end, last one first, so none is overwritten before
        // it has moved. "1::2:3" has count 3, gap 1 and tail 2: w[2] goes to w[7], w[1] to w[6],
        // and the groups between become zero.
        const size_t tail = count - static_cast<size_t>(gap);
        for (size_t k = 0; k < tail; ++k) {
            w[7 - k] = w[count - 1 - k];
            w[count - 1 - k] = 0;
        }
        for (size_t k = static_cast<size_t>(gap); k < 8 - tail; ++k) w[k] = 0;
    }
    std::copy(std::begin(w), std::end(w), std::begin(words));
    return true;
}

// The usual short spelling: the longest run of two or more zero groups as "::", lower-case
// hex, and an IPv4-compatible or -mapped tail as dotted bytes.
std::string ipv6Text(const uint16_t (&w)[8]) {
    int best = -1, bestLen = 0;
    for (int i = 0; i < 8;) {
        if (w[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && w[j] == 0) ++j;
        // The strict comparison keeps the first of equally long runs: "1:0:0:2:0:0:3:4" becomes
        // "1::2:0:0:3:4".
        if (j - i > bestLen) {
            best = i;
            bestLen = j - i;
        }
        i = j;
    }
    if (bestLen < 2) best = -1;
    std::string out;
    char buf[8];
    for (int i = 0; i < 8; ++i) {
        // The run writes one ':' and the separator of the next group writes the other. A run that
        // reaches the last group has no next one, so its second ':' is added after the loop.
        if (best >= 0 && i >= best && i < best + bestLen) {
            if (i == best) out += ':';
            continue;
        }
        if (i != 0) out += ':';
        if (i == 6 && best == 0 && (bestLen == 6 || (bestLen == 5 && w[5] == 0xFFFF))) {
            out += std::to_string(w[6] >> 8) + '.' + std::to_string(w[6] & 0xFF) + '.' +
                   std::to_string(w[7] >> 8) + '.' + std::to_string(w[7] & 0xFF);
            return out;
        }
        std::snprintf(buf, sizeof buf, "%x", w[i]);
        out += buf;
    }
    if (best >= 0 && best + bestLen == 8) out += ':';
    return out;
}

bool isHostNameByte(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The host as the address will show it: "[v6]" in its shorter spelling, a numeric IPv4 as its
// four bytes, a name %-decoded. A name must decode to letters, digits and "-._~" only: no IDN,
// no zone index, nothing a resolver could read as a different host than the allow-lists see.
std::optional<std::string> hostText(std::string_view raw) {
    if (raw.empty()) return std::nullopt;
    if (raw.front() == '[') {
        if (raw.size() < 4 || raw.back() != ']') return std::nullopt;
        const std::string_view inside = raw.substr(1, raw.size() - 2);
        uint16_t words[8];
        if (!readIpv6(inside, words)) return std::nullopt;
        std::string shorter = ipv6Text(words);
        // "[0:0:0:0:0:0:0:1]" becomes "[::1]"; a spelling that the rebuilt one does not shorten
        // stays as written.
        return "[" + (shorter.size() < inside.size() ? shorter : std::string(inside)) + "]";
    }
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            if (i + 2 >= raw.size() || hexValue(raw[i + 1]) < 0 || hexValue(raw[i + 2]) < 0)
                return std::nullopt;
            c = static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
            i += 2;
        }
        if (!isHostNameByte(c)) return std::nullopt;
        name += c;
    }
    if (auto ipv4 = dottedIpv4(name)) return ipv4;
    return name;
}

// The query ("?" to "#") and the fragment (after the first "#") of what follows the path.
struct Tail {
    // Views into the text given to splitTail, which must outlive the Tail.
    std::string_view hier, query, fragment;
    // Tells "a?" from "a", which both have an empty query; resolve() depends on the difference.
    bool hasQuery = false;
};
Tail splitTail(std::string_view s) {
    Tail t;
    // The fragment is cut off first, so a '?' behind the '#' belongs to it: "a#b?c" has no query.
    if (const size_t hash = s.find('#'); hash != std::string_view::npos) {
        t.fragment = s.substr(hash + 1);
        s = s.substr(0, hash);
    }
    if (const size_t q = s.find('?'); q != std::string_view::npos) {
        t.query = s.substr(q + 1);
        t.hasQuery = true;
        s = s.substr(0, q);
    }
    t.hier = s;
    return t;
}

// Addresses are read again and again (the same avatar pictures at every hand of a table): the
// last few readings of short texts are kept, per thread, so each text is read once.
constexpr size_t kRememberedUrls = 16;
// Longer texts bypass the memory, so the remembered input texts take at most 16 * 2048 = 32768
// bytes per thread.
constexpr size_t kRememberedUrlBytes = 2048;
struct UrlReading {
    std::string text;
    // Empty for a text that read() refused, so refusals are remembered as well.
    std::optional<Url> url;
};
}  // namespace

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerChar(c);
    return out;
}

std::optional<Url> Url::parse(std::string_view text) {
    if (text.size() > kRememberedUrlBytes) return read(text);
    thread_local std::vector<UrlReading> recent;
    thread_local size_t oldest = 0;
    for (const UrlReading& r : recent) {
        if (r.text == text) return r.url;
    }
    std::optional<Url> url = read(text);
    // The list fills up first, then works as a ring: the 17th distinct text replaces the first,
    // the 18th the second. A hit does not move an entry, so a text in frequent use is replaced in
    // its turn too.
    if (recent.size() < kRememberedUrls) {
        recent.push_back({std::string(text), url});
    } else {
        recent[oldest] = {std::string(text), url};
        oldest = (oldest + 1) % kRememberedUrls;
    }
    return url;
}

std::optional<Url> Url::read(std::string_view input) {
    // text() is written in the one spelling this reader gives back unchanged, so what the
    // policy checked is what a second reading (and the loader) sees.
    const std::string escaped = encodeRawUrl(input);
    std::string_view s = escaped;
    const size_t schemeEnd = schemeLength(s);
    if (schemeEnd == 0) return std::nullopt;
    Url u;
    u.scheme_ = lowerAscii(s.substr(0, schemeEnd));
    s.remove_prefix(schemeEnd + 1);

    std::string_view authority;
    if (u.scheme_ == "file") {
        // Only this machine's files: no host, or the names of this machine; no query.
        if (s.starts_with("//")) {
            s.remove_prefix(2);
            if (!s.starts_with("/")) {
                // Both accepted names are ten characters with their slash, and comparing the slash
                // keeps out "localhostx/". Nine are then removed, so the path keeps its leading
                // '/'.
                const std::string prefix = lowerAscii(s.substr(0, 10));
                if (prefix != "localhost/" && prefix != "127.0.0.1/") return std::nullopt;
                s.remove_prefix(9);
            }
        }
        if (!s.starts_with("/")) return std::nullopt;
    } else {
        // One to three slashes before the host, as browsers read "http:/h" and "http:///h".
        size_t slashes = 0;
        while (slashes < s.size() && slashes < 4 && s[slashes] == '/') ++slashes;
        // Counting stops at four, which is enough to refuse longer runs. "mailto:a" has no slash
        // and is refused here.
        if (slashes < 1 || slashes > 3) return std::nullopt;
        s.remove_prefix(slashes);
        authority = s.substr(0, std::min(s.find_first_of("/?#"), s.size()));
        s.remove_prefix(authority.size());
    }

    std::string_view userinfo, hostPort = authority;
    // The first '@' ends the user part; a second one falls into the host, where hostText refuses
    // it.
    const size_t at = authority.find('@');
    const bool hasUserinfo = at != std::string_view::npos;
    if (hasUserinfo) {
        userinfo = authority.substr(0, at);
        hostPort = authority.substr(at + 1);
    }
    std::string_view hostPart = hostPort, portPart;
    size_t colon = std::string_view::npos;
    // Brackets are handled first because an IPv6 address has colons of its own; after the ']'
    // nothing but a port may follow.
    if (hostPort.starts_with("[")) {
        const size_t close = hostPort.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        if (close + 1 < hostPort.size()) {
            if (hostPort[close + 1] != ':') return std::nullopt;
            colon = close + 1;
        }
    } else {
        colon = hostPort.find(':');
    }
    if (colon != std::string_view::npos) {
        hostPart = hostPort.substr(0, colon);
        portPart = hostPort.substr(colon + 1);
    }
    std::optional<int32_t> port;
    if (!portPart.empty() && !(port = portNumber(portPart))) return std::nullopt;

    std::string host;
    if (u.scheme_ != "file") {
        auto h = hostText(hostPart);
        if (!h) return std::nullopt;
        host = std::move(*h);
        // host_ is lower-cased for comparing, while text_ keeps the letters of a name as they were
        // given.
        u.host_ = lowerAscii(host);
    }
    u.port_ = port                  ? *port
              : u.scheme_ == "http"  ? 80
              : u.scheme_ == "https" ? 443
                                     : 0;

    const Tail tail = splitTail(s);
    u.path_ = tail.hier.empty() ? std::string("/") : withoutDotSegments(tail.hier);
    if (u.scheme_ != "file") u.query_ = tail.query;
    u.fragment_ = tail.fragment;

    std::string& t = u.text_;
    t.reserve(escaped.size() + 8);
    t += u.scheme_;
    t += "://";
    if (hasUserinfo) {
        t += userinfo;
        t += '@';
    }
    t += host;
    if (port) {
        t += ':';
        t += std::to_string(*port);
    }
    t += u.path_;
    if (!u.query_.empty()) {
        t += '?';
        t += u.query_;
    }
    if (!u.fragment_.empty()) {
        t += '#';
        t += u.fragment_;
    }
    return u;
}

std::optional<Url> Url::resolve(std::string_view base, std::string_view ref) {
    const std::optional<Url> from = parse(base);
    if (!from) return std::nullopt;
    const std::string r = encodeRawUrl(ref);
    // An absolute reference, or one with its own host, stands on its own.
    if (schemeLength(r) > 0) return parse(r);
    if (r.starts_with("//")) return parse(from->scheme_ + ":" + r);

    const Tail tail = splitTail(r);
    std::string path;
    std::string_view query = tail.query;
    if (tail.hier.empty()) {
        path = from->path_;
        // An empty reference or a bare "#x" keeps the base's query, while a bare "?" clears it.
        // The base's fragment is not carried over.
        if (!tail.hasQuery) query = from->query_;
    } else if (tail.hier.front() == '/') {
        path = tail.hier;
    } else {
        // The base's path begins with '/', so rfind finds one. "../b" against "/x/a" makes
        // "/x/../b", which the final parse turns into "/b".
        path = from->path_.substr(0, from->path_.rfind('/') + 1);
        path += tail.hier;
    }
    // The base's own "scheme://authority" as its text spells it (its path starts at the first
    // "/" after it); the reading of the whole takes the dot segments out.
    const size_t authorityStart = from->scheme_.size() + 3;
    std::string target = from->text_.substr(0, from->text_.find('/', authorityStart));
    target += path;
    if (!query.empty()) {
        target += '?';
        target += query;
    }
    if (!tail.fragment.empty()) {
        target += '#';
        target += tail.fragment;
    }
    return parse(target);
}

// "/a/b.png" gives "b.png" and "/a/" gives an empty string; escapes are not decoded.
std::string Url::lastSegment() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

UrlFields Url::queryFields() const {
    return splitFields(query_, [](std::string_view s) { return percentDecode(s); });
}

// Names are compared after decoding, and the first match wins when a name is repeated. A field
// without a value gives an empty string, a missing one nullopt. Each call splits and decodes the
// whole query again.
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
    // A '?' after the '#' is part of the fragment and gets no mark of its own: "/a?t=1#x" gives
    // "/a?***#***", while "/a#x?y" gives "/a#***". The text is not parsed, so this also works on
    // addresses that read() refuses.
    if (query != std::string_view::npos && (fragment == std::string_view::npos || query < fragment))
        out += "?***";
    if (fragment != std::string_view::npos) out += "#***";
    return out;
}

}  // namespace rt
