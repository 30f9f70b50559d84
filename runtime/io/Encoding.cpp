/*
 * Turns bytes and UTF-8 text into printable forms and back. The percent forms for URIs share one
 * encoder and one decoder, which differ by call only in the set of characters they spare, while
 * escape and unescape go through UTF-16 units instead. Base64 in both alphabets runs through one
 * encoder and one strict decoder around OpenSSL, the URL-safe form being a change of letters
 * before or after. Decoders that can fail answer nullopt for the whole input and never hand back a
 * partial result. Nothing is shared between calls except constant tables.
 */
#include "runtime/io/Encoding.h"

#include <iconv.h>
#include <openssl/evp.h>
#include <cstring>

#include "runtime/kernel/Utf16.h"

namespace rt {

namespace {

constexpr char kHexLower[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

// Callers test each digit for -1 before combining two of them, since a negative half would
// otherwise blend into a plausible number.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isAlnum(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The range test must come before the narrowing cast: U+012A cut to one byte is 0x2A, which would
// pass for "*".
bool inSet(char32_t c, std::string_view extra) {
    return c < 0x80 && (isAlnum(c) || extra.find(static_cast<char>(c)) != std::string_view::npos);
}

constexpr std::string_view kEscapeExtra = "@*_+-./";
constexpr std::string_view kComponentExtra = "-_.!~*'()";
constexpr std::string_view kUriExtra = "-_.!~*'();/?:@&=+$,#";
// encodeURI leaves these bare, so an escaped one in a URI means something other than the bare
// character. decodeURI therefore passes this set as the escapes to keep.
constexpr std::string_view kUriReserved = ";/?:@&=+$,#";

void appendPercent(std::string& out, uint8_t b) {
    out.push_back('%');
    out.push_back(kHexUpper[b >> 4]);
    out.push_back(kHexUpper[b & 15]);
}

// Walks the text by code point, so a character outside the set is escaped as all of its UTF-8
// bytes: "é" becomes "%C3%A9". The loop relies on nextCodePoint to move pos forward.
std::string encodeUtf8Form(std::string_view text, std::string_view extra) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = utf16::nextCodePoint(text, pos);
        if (inSet(cp, extra)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        std::string bytes;
        utf16::appendUtf8(bytes, cp);
        for (char b : bytes) appendPercent(out, static_cast<uint8_t>(b));
    }
    return out;
}

// Reads "%XX" at i; -1 when it is not one.
int escapedByte(std::string_view s, size_t i) {
    if (i + 2 >= s.size()) return -1;
    if (s[i] != '%') return -1;
    int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Decodes percent escapes, except those of ASCII characters in `keep`. One bad escape anywhere
// discards the whole result.
std::optional<std::string> decodeForm(std::string_view s, std::string_view keep) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '%') {
            // Bytes that are not UTF-8 are taken as U+FFFD, as a browser's string would hold.
            utf16::appendUtf8(out, utf16::nextCodePoint(s, i));
            continue;
        }
        int b = escapedByte(s, i);
        if (b < 0) return std::nullopt;
        if (b < 0x80) {
            // A kept escape is copied as it was written, digit case included: with "/" in `keep`,
            // "%2f" stays "%2f", while with an empty set it becomes "/".
            if (keep.find(static_cast<char>(b)) != std::string_view::npos)
                out.append(s.substr(i, 3));
            else
                out.push_back(static_cast<char>(b));
            i += 3;
            continue;
        }
        // The lead byte tells how many escapes belong together: "%E4" starts a group of three, as
        // in "%E4%B8%80". Continuation bytes, C0 and C1 (overlong forms only) and F5 upwards (past
        // U+10FFFF) cannot lead, so they give 0.
        size_t len = b >= 0xC2 && b <= 0xDF   ? 2
                     : b >= 0xE0 && b <= 0xEF ? 3
                     : b >= 0xF0 && b <= 0xF4 ? 4
                                              : 0;
        if (len == 0) return std::nullopt;
        std::string seq(1, static_cast<char>(b));
        i += 3;
        for (size_t k = 1; k < len; ++k, i += 3) {
            int c = escapedByte(s, i);
            // Each further byte must be escaped too and have the form 10xxxxxx; a raw character or
            // the end of the text inside a group is a failure.
            if (c < 0 || (c & 0xC0) != 0x80) return std::nullopt;
            seq.push_back(static_cast<char>(c));
        }
        // The tests so far see only lead and continuation shapes. E0 80 80 fits them although it
        // is overlong, so the sequence is checked as a whole before it is added.
        if (!utf16::isValidUtf8(seq)) return std::nullopt;
        out += seq;
    }
    return out;
}

std::string base64Std(std::span<const uint8_t> bytes) {
    // Every started group of three bytes takes four characters: 4 bytes give 4 * ((4 + 2) / 3) =
    // 8. EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::span<const uint8_t> asBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string toHex(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kHexLower[b >> 4]);
        out.push_back(kHexLower[b & 15]);
    }
    return out;
}

std::string toHex(std::string_view bytes) {
    return toHex(asBytes(bytes));
}

// Each pair of digits makes one byte, high digit first: "4f" is 4 * 16 + 15 = 79. An empty text
// gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> fromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexValue(hex[i]), lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

std::string base64Encode(std::span<const uint8_t> bytes) {
    return base64Std(bytes);
}
std::string base64Encode(std::string_view bytes) {
    return base64Std(asBytes(bytes));
}

std::string base64UrlEncode(std::span<const uint8_t> bytes, bool pad) {
    std::string s = base64Std(bytes);
    for (char& c : s) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    if (!pad)
        while (!s.empty() && s.back() == '=') s.pop_back();
    return s;
}

std::string base64UrlEncode(std::string_view bytes, bool pad) {
    return base64UrlEncode(asBytes(bytes), pad);
}

// Strips the padding, checks the alphabet, then pads again to a multiple of four, because
// EVP_DecodeBlock takes only whole groups.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    std::string s(text);
    size_t data = s.size();
    while (data > 0 && s[data - 1] == '=') --data;
    if (s.size() - data > 2) return std::nullopt;
    for (size_t i = 0; i < data; ++i) {
        char c = s[i];
        // Also catches "=" in the middle and blanks, which EVP_DecodeBlock would partly tolerate
        // by trimming the ends of its input.
        if (!(isAlnum(static_cast<unsigned char>(c)) || c == '+' || c == '/')) return std::nullopt;
    }
    // One leftover character carries six bits, too few for a byte, so no encoder produces this
    // length.
    if (data % 4 == 1) return std::nullopt;
    s.resize(data);
    // The outer remainder turns 4 into 0 for complete groups. "QUI" has 3 characters and gets 1
    // sign; the decoder then reports 3 bytes, of which 3 - 1 = 2 are real.
    size_t padding = (4 - data % 4) % 4;
    s.append(padding, '=');
    std::vector<uint8_t> out(s.size() / 4 * 3);
    if (s.empty()) return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()),
                            static_cast<int>(s.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::optional<std::vector<uint8_t>> base64UrlDecode(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        // The standard alphabet's signs are refused before the mapping, as afterwards they could
        // not be told from mapped ones.
        if (c == '+' || c == '/') return std::nullopt;
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    return base64Decode(s);
}

std::string escape(std::string_view text) {
    std::string out;
    // Works by UTF-16 unit, so "é" gives "%E9", U+4E00 gives "%u4E00", and a character above
    // U+FFFF gives two %u escapes, one for each surrogate.
    for (char16_t u : utf16::fromUtf8(text)) {
        if (inSet(u, kEscapeExtra)) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x100) {
            appendPercent(out, static_cast<uint8_t>(u));
        } else {
            out += "%u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(kHexUpper[(u >> shift) & 15]);
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::u16string in = utf16::fromUtf8(text), out;
    // Gives -1 past the end as well, so callers may look ahead without a bounds test. Units from
    // 0x80 up are refused before the cast, which could turn them into a digit.
    auto hexAt = [&](size_t i) {
        return i < in.size() && in[i] < 0x80 ? hexValue(static_cast<char>(in[i])) : -1;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == u'%') {
            // The long form needs six units. When its digits are bad, control falls to the
            // two-digit test, which fails on the "u", and the "%" is copied as plain text.
            if (i + 5 < in.size() && in[i + 1] == u'u') {
                int a = hexAt(i + 2), b = hexAt(i + 3), c = hexAt(i + 4), d = hexAt(i + 5);
                if (a >= 0 && b >= 0 && c >= 0 && d >= 0) {
                    out.push_back(static_cast<char16_t>(a << 12 | b << 8 | c << 4 | d));
                    // Skips five units here; the loop's own step takes the sixth.
                    i += 5;
                    continue;
                }
            }
            int hi = hexAt(i + 1), lo = hexAt(i + 2);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char16_t>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    // Converted once at the end, so that surrogates from neighbouring escapes such as
    // "%uD83D%uDE00" stand side by side and form one character.
    return utf16::toUtf8(out);
}

std::string encodeURI(std::string_view text) {
    return encodeUtf8Form(text, kUriExtra);
}
std::string encodeURIComponent(std::string_view text) {
    return encodeUtf8Form(text, kComponentExtra);
}
std::optional<std::string> decodeURI(std::string_view text) {
    return decodeForm(text, kUriReserved);
}
std::optional<std::string> decodeURIComponent(std::string_view text) {
    return decodeForm(text, {});
}

std::optional<uint16_t> big5Code(std::string_view utf8Char) {
    size_t pos = 0;
    char32_t cp = utf16::nextCodePoint(utf8Char, pos);
    if (cp < 0x80 || cp == utf16::kReplacement) return std::nullopt;
    // nextCodePoint has left pos just after the first character, so only that character is
    // converted and the rest of the text is ignored.
    std::string in(utf8Char.substr(0, pos));
    iconv_t cd = ::iconv_open("CP950", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char outBuf[8] = {};
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = outBuf;
    size_t dstLeft = sizeof outBuf;
    size_t r = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    ::iconv_close(cd);
    // A result counts only if the conversion succeeded, used up all the input and wrote exactly
    // two bytes; a single-byte result is refused here.
    if (r == static_cast<size_t>(-1) || srcLeft != 0 || sizeof outBuf - dstLeft != 2)
        return std::nullopt;
    return static_cast<uint16_t>(static_cast<uint8_t>(outBuf[0]) << 8 |
                                 static_cast<uint8_t>(outBuf[1]));
}

}  // namespace rt
