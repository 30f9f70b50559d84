/*
 * Decodes UTF-8 into code points and counts their UTF-16 units, so that callers can index, cut and
 * compare in units while the bytes stay UTF-8. nextCodePoint is the base: measuring, cutting and
 * comparing step through it, and forEachChar adds running byte and unit positions for the
 * functions that need both. A bad sequence decodes to U+FFFD, which counts as one unit, so
 * positions agree between these functions even on invalid input. No state is kept between calls.
 */
#include "runtime/kernel/Utf16.h"

#include <cstdint>

#include <simdjson.h>

namespace rt::utf16 {

namespace {

inline bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Unit-by-unit walk over UTF-8 text: calls fn(cp, byteStart, byteEnd, unitStart) for each
// character; stops early when fn returns false.
template <class Fn>
void forEachChar(std::string_view s, Fn&& fn) {
    size_t pos = 0;
    size_t unit = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        const char32_t cp = nextCodePoint(s, pos);
        if (!fn(cp, start, pos, unit)) return;
        unit += unitsOf(cp);
    }
}

}  // namespace

char32_t nextCodePoint(std::string_view s, size_t& pos) {
    if (pos >= s.size()) return 0;
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall to the last branch, with stray
    // continuation bytes and 0xF5 and above.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        ++pos;
        return kReplacement;
    }
    // For E2 82 AC, cp starts as 2, becomes (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    size_t p = pos + 1;
    for (size_t i = 0; i < need; ++i, ++p) {
        // Text that ends inside a character gives one U+FFFD for the whole remaining prefix.
        if (p >= s.size()) {
            pos = p;
            return kReplacement;
        }
        const auto c = static_cast<unsigned char>(s[p]);
        const bool ok = i == 0 ? (c >= lo && c <= hi) : isContinuation(c);
        if (!ok) {
            pos = p;  // the valid prefix is consumed; the offending byte starts the next read
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    pos = p;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, pos);
        if (cp > 0xFFFF) {
            // U+1F600 leaves v = 0xF600, which gives the pair 0xD83D, 0xDE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else {
            appendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

std::string sanitize(std::string_view utf8) {
    if (isValidUtf8(utf8)) return std::string(utf8);
    std::string out;
    // Only a first guess: one bad byte grows to the three bytes of U+FFFD, and the string grows if
    // needed.
    out.reserve(utf8.size() + 8);
    size_t pos = 0;
    while (pos < utf8.size()) appendUtf8(out, nextCodePoint(utf8, pos));
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    // Every received packet passes here: simdjson's checker reads it in vector steps, against
    // the same rules nextCodePoint decodes by (no overlong forms, surrogates or code points past
    // U+10FFFF).
    return simdjson::validate_utf8(utf8.data(), utf8.size());
}

size_t length(std::string_view utf8) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[pos]);
        if (c < 0x80) {  // the common case, without decoding
            ++pos;
            ++n;
            continue;
        }
        n += unitsOf(nextCodePoint(utf8, pos));
    }
    return n;
}

std::string substr(std::string_view utf8, size_t start, size_t count) {
    // A sum smaller than `start` has wrapped around, so a count that large means "to the end".
    const size_t end = count == npos || start + count < start ? npos : start + count;
    std::string out;
    forEachChar(utf8, [&](char32_t cp, size_t, size_t, size_t unit) {
        if (unit >= end) return false;
        // A pair must fit whole: cutting U+1F600 to one unit gives an empty string, since 0 + 2 >
        // 1.
        if (unit >= start && unit + unitsOf(cp) <= end) appendUtf8(out, cp);
        return true;
    });
    return out;
}

size_t byteOffset(std::string_view utf8, size_t units) {
    size_t result = utf8.size();
    forEachChar(utf8, [&](char32_t cp, size_t b0, size_t, size_t unit) {
        // For "a" followed by U+1F600, 2 units end inside the pair (1 + 2 > 2), so the result is
        // byte 1, where the pair starts.
        if (unit + unitsOf(cp) > units) {
            result = b0;
            return false;
        }
        return true;
    });
    return result;
}

size_t unitIndex(std::string_view utf8, size_t bytes) {
    size_t result = 0;
    forEachChar(utf8, [&](char32_t cp, size_t b0, size_t, size_t unit) {
        // An offset inside a character counts that character in full, because only its first byte
        // is compared.
        if (b0 >= bytes) return false;
        result = unit + unitsOf(cp);
        return true;
    });
    return result;
}

int32_t charCodeAt(std::string_view utf8, size_t index) {
    int32_t result = -1;
    forEachChar(utf8, [&](char32_t cp, size_t, size_t, size_t unit) {
        // Characters that end at or before the index are passed over; the first one left holds the
        // wanted unit.
        if (unit + unitsOf(cp) <= index) return true;
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            result =
                static_cast<int32_t>(unit == index ? 0xD800 + (v >> 10) : 0xDC00 + (v & 0x3FF));
        } else {
            result = static_cast<int32_t>(cp);
        }
        return false;
    });
    return result;
}

size_t indexOf(std::string_view haystack, std::string_view needle, size_t from) {
    // With both texts valid, a byte search can match only at character boundaries, and an invalid
    // sequence matches as U+FFFD. Unit positions stay those of the original text.
    const std::string hay = sanitize(haystack);
    const std::string ndl = sanitize(needle);
    const size_t fromByte = byteOffset(hay, from);
    // byteOffset gives the size both for an index at the end and for one beyond it. The length
    // tells them apart, so an empty needle is found at the end but not past it.
    if (fromByte == hay.size() && from > length(hay)) return npos;
    const size_t at = hay.find(ndl, fromByte);
    return at == std::string::npos ? npos : unitIndex(hay, at);
}

int compare(std::string_view a, std::string_view b) {
    // Maps a code point to a key that sorts as its first UTF-16 unit would, then by the rest.
    auto key = [](char32_t cp) -> uint64_t {
        // U+FFFD gives 0xFFFD0000 and U+1F600 gives 0xD83DDE00, so the higher code point sorts
        // first, as its units do.
        if (cp <= 0xFFFF) return static_cast<uint64_t>(cp) << 16;
        const char32_t v = cp - 0x10000;
        return (static_cast<uint64_t>(0xD800 + (v >> 10)) << 16) | (0xDC00 + (v & 0x3FF));
    };
    size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        const uint64_t ka = key(nextCodePoint(a, pa));
        const uint64_t kb = key(nextCodePoint(b, pb));
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    // The shared part is equal here, so the text with characters left is the greater one.
    if (pa < a.size()) return 1;
    if (pb < b.size()) return -1;
    return 0;
}

}  // namespace rt::utf16
