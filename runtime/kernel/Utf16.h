// Texts are UTF-8 in memory, but the lengths, indices and cuts the system counts are UTF-16 code
// units, as in the classic runtime. These pure functions bridge the two. Invalid UTF-8 reads as
// U+FFFD, and every text they return is valid UTF-8; no cut ever splits a surrogate pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::utf16 {

inline constexpr size_t npos = static_cast<size_t>(-1);
inline constexpr char32_t kReplacement = 0xFFFD;

// ---- code points

// Decodes the code point at byte `pos` and moves `pos` past it. An invalid sequence gives U+FFFD
// and moves past its longest valid prefix (at least one byte). At the end gives 0 and stays.
char32_t nextCodePoint(std::string_view utf8, size_t& pos);
// Appends a code point as UTF-8; surrogates and values above U+10FFFF append U+FFFD.
void appendUtf8(std::string& out, char32_t cp);
// UTF-16 units the code point takes: 2 above U+FFFF, else 1.
inline size_t unitsOf(char32_t cp) {
    return cp > 0xFFFF ? 2 : 1;
}

// ---- conversion

std::u16string fromUtf8(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view units);
// The same text with every invalid sequence replaced by U+FFFD.
std::string sanitize(std::string_view utf8);
bool isValidUtf8(std::string_view utf8);

// ---- measuring and cutting, in UTF-16 code units

size_t length(std::string_view utf8);
// The units [start, start + count), keeping only whole characters: a pair straddling either end
// is left out, so the result may be one unit shorter than asked.
std::string substr(std::string_view utf8, size_t start, size_t count = npos);
// The longest prefix of at most maxUnits units.
inline std::string cut(std::string_view utf8, size_t maxUnits) {
    return substr(utf8, 0, maxUnits);
}
// The byte offset of unit index `units` (moved back to the start of a pair it falls inside);
// past the end gives utf8.size().
size_t byteOffset(std::string_view utf8, size_t units);
// The unit index of a byte offset (which should be a character boundary).
size_t unitIndex(std::string_view utf8, size_t bytes);
// The code unit at `index`, or -1 past the end (a pair gives its high then low surrogate).
int32_t charCodeAt(std::string_view utf8, size_t index);
// Unit index of the first `needle` at or after unit `from`, or npos.
size_t indexOf(std::string_view haystack, std::string_view needle, size_t from = 0);

// ---- comparison

// <0, 0, >0 in UTF-16 code-unit order (differs from byte order for U+E000..U+FFFF against
// characters above U+FFFF).
int compare(std::string_view a, std::string_view b);

}  // namespace rt::utf16
