#include "runtime/kernel/Utf16.h"

#include <gtest/gtest.h>

namespace u = rt::utf16;

namespace {

// "a", U+1F600 (a pair), Thai "กิ" (consonant + combining vowel), "z".
const std::string kMixed = "a\xF0\x9F\x98\x80\xE0\xB8\x81\xE0\xB8\xB4z";

TEST(Utf16, LengthCountsCodeUnits) {
    EXPECT_EQ(u::length(""), 0u);
    EXPECT_EQ(u::length("abc"), 3u);
    EXPECT_EQ(u::length(kMixed), 6u);  // 1 + 2 + 1 + 1 + 1
    EXPECT_EQ(u::length("\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA"), 4u);  // "สวัส"
}

TEST(Utf16, SubstrNeverSplitsAPair) {
    struct Case {
        size_t start, count;
        std::string want;
    } cases[] = {
        {0, 1, "a"},
        {0, 2, "a"},  // would end inside the pair
        {0, 3, "a\xF0\x9F\x98\x80"},
        {2, 2, "\xE0\xB8\x81"},  // starts inside the pair: the pair is left out
        {3, 2, "\xE0\xB8\x81\xE0\xB8\xB4"},
        {5, u::npos, "z"},
        {6, 3, ""},
        {40, 3, ""},
        {1, u::npos, kMixed.substr(1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u::substr(kMixed, c.start, c.count), c.want) << c.start << "," << c.count;
        EXPECT_TRUE(u::isValidUtf8(u::substr(kMixed, c.start, c.count)));
    }
    EXPECT_EQ(u::cut(kMixed, 2), "a");
}

TEST(Utf16, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        std::string in, want;
    } cases[] = {
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
        {"\xE0\xB8", "\xEF\xBF\xBD"},                              // truncated Thai letter
        {"\xE0\xB8z", "\xEF\xBF\xBDz"},                            // truncated, then ASCII survives
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // > U+10FFFF
        {"ok\xEF\xBF\xBD", "ok\xEF\xBF\xBD"},  // a genuine U+FFFD stays
        // long ASCII runs (read a word at a time) before, across and after a bad byte
        {"0123456789abcdef\xFF", "0123456789abcdef\xEF\xBF\xBD"},
        {"abcdefg\xE0\xB8"
         "abcdefgh",
         "abcdefg\xEF\xBF\xBD"
         "abcdefgh"},
        {"abcdefghijklmnop\xE0\xB8", "abcdefghijklmnop\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u::sanitize(c.in), c.want);
        EXPECT_EQ(u::toUtf8(u::fromUtf8(c.in)), c.want);
        EXPECT_EQ(u::isValidUtf8(c.in), c.in == c.want);
        EXPECT_EQ(u::length(c.in), u::fromUtf8(c.in).size());
    }
    EXPECT_EQ(u::substr("\xFF\xFF"
                        "ab",
                        1, 2),
              "\xEF\xBF\xBD"
              "a");
}

TEST(Utf16, RoundTripsAndLoneSurrogates) {
    const std::u16string units = u::fromUtf8(kMixed);
    ASSERT_EQ(units.size(), 6u);
    EXPECT_EQ(units[1], 0xD83D);
    EXPECT_EQ(units[2], 0xDE00);
    EXPECT_EQ(u::toUtf8(units), kMixed);
    EXPECT_EQ(u::toUtf8(std::u16string{u'x', char16_t(0xD83D)}), "x\xEF\xBF\xBD");
    EXPECT_EQ(u::toUtf8(std::u16string{char16_t(0xDE00), u'x'}), "\xEF\xBF\xBDx");
}

TEST(Utf16, CharCodeAtAndOffsets) {
    EXPECT_EQ(u::charCodeAt(kMixed, 0), 'a');
    EXPECT_EQ(u::charCodeAt(kMixed, 1), 0xD83D);
    EXPECT_EQ(u::charCodeAt(kMixed, 2), 0xDE00);
    EXPECT_EQ(u::charCodeAt(kMixed, 4), 0x0E34);
    EXPECT_EQ(u::charCodeAt(kMixed, 6), -1);
    EXPECT_EQ(u::byteOffset(kMixed, 1), 1u);
    EXPECT_EQ(u::byteOffset(kMixed, 2), 1u);  // inside the pair: back to its start
    EXPECT_EQ(u::byteOffset(kMixed, 3), 5u);
    EXPECT_EQ(u::byteOffset(kMixed, 99), kMixed.size());
    EXPECT_EQ(u::unitIndex(kMixed, 5), 3u);
    EXPECT_EQ(u::indexOf(kMixed, "z"), 5u);
    EXPECT_EQ(u::indexOf(kMixed, "\xE0\xB8\x81"), 3u);
    EXPECT_EQ(u::indexOf(kMixed, "a", 1), u::npos);
}

TEST(Utf16, ComparesInCodeUnitOrder) {
    // Above U+FFFF, characters start with a surrogate (D800..DFFF), so U+E000..U+FFFF sort after
    // them in UTF-16 units although their UTF-8 bytes sort before.
    const std::string emoji = "\xF0\x9F\x98\x80";
    for (const std::string bmp : {"\xEE\x80\x80", "\xEF\xBC\xA1"}) {  // U+E000, U+FF21
        EXPECT_GT(u::compare(bmp, emoji), 0);
        EXPECT_LT(bmp.compare(emoji), 0);
    }
    EXPECT_LT(u::compare("\xED\x9F\xBF", emoji), 0);  // U+D7FF
    EXPECT_EQ(u::compare("abc", "abc"), 0);
    EXPECT_LT(u::compare("ab", "abc"), 0);
    EXPECT_GT(u::compare("b", "abc"), 0);
}

}  // namespace
