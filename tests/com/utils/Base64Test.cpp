#include "com/utils/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using com::utils::Base64;

struct Vector {
    const char* bytes;
    const char* text;
};

// RFC 4648, section 10.
constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const auto& v : kRfcVectors) {
        EXPECT_EQ(Base64::encode(std::string(v.bytes)), v.text) << v.bytes;
        EXPECT_EQ(Base64::decode(v.text), v.bytes) << v.text;
    }
}

TEST(Base64, RoundTripsEveryByteValueOnOneLine) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    std::string text = Base64::encode(all);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(Base64::decode(text), all);
}

struct Lenient {
    const char* text;
    const char* bytes;
    const char* why;
};

constexpr Lenient kLenientCases[] = {
    {"Zm9v\nYmFy", "foobar", "line breaks are skipped"},
    {" Z m 9 v\tYm\r\nFy ", "foobar", "blanks anywhere are skipped"},
    {"Zg", "f", "fill is optional after two letters"},
    {"Zm8", "fo", "fill is optional after three letters"},
    {"Zm8=Zm9v", "fo", "a fill in the fourth place ends the text"},
    {"Zg==Zm9v", "f", "a fill in the third place ends the text"},
    {"=Zm9v", "foo", "a fill in the first place is skipped"},
    {"Z=m9v", "foo", "a fill in the second place is skipped"},
    {"Z", "", "a lone last letter gives no byte"},
    {"Zm-9_v", "foo", "URL-safe letters are not letters here"},
    {"Zm\xE0\xB8\x81"
     "9v",
     "foo", "codes above 127 are skipped"},
    {"", "", "the empty text"},
};

TEST(Base64, DecodesLeniently) {
    for (const auto& c : kLenientCases) {
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.why;
    }
}

}  // namespace
