/*
 * Checks the text and byte codecs: hex, Base64, the three browser-style percent escapes and Big5
 * lookup. Most tests run a table of inputs through an encoder, a decoder or both, with the input
 * in the failure message. Decoders that can refuse input return an empty optional, and the tests
 * keep that apart from a successful empty result. Malformed escapes and malformed raw bytes follow
 * different rules, so they have separate tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/io/Encoding.h"

namespace {

std::string str(const std::optional<std::vector<uint8_t>>& b) {
    return b ? std::string(b->begin(), b->end()) : std::string("<none>");
}

TEST(EncodingTest, HexRoundTripsAndRefusesBadInput) {
    EXPECT_EQ(rt::toHex(std::vector<uint8_t>{0x00, 0xab, 0x7f}), "00ab7f");
    EXPECT_EQ(str(rt::fromHex("41Ff")), "A\xff");
    // An odd digit count leaves half a byte, so the whole input is refused rather than cut to
    // "ab".
    EXPECT_FALSE(rt::fromHex("abc"));
    EXPECT_FALSE(rt::fromHex("zz"));
}

TEST(EncodingTest, Base64StandardVectorsAndUrlSafeForm) {
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(rt::base64Encode(plain), coded);
        EXPECT_EQ(str(rt::base64Decode(coded)), plain) << coded;
    }
    // FB FF BF splits into the six-bit values 62, 63, 62, 63, so it uses just the two digits in
    // which the alphabets differ: "+/" against "-_".
    const std::string bin = "\xfb\xff\xbf";
    EXPECT_EQ(rt::base64Encode(bin), "+/+/");
    EXPECT_EQ(rt::base64UrlEncode(bin), "-_-_");
    EXPECT_EQ(rt::base64UrlEncode(std::string_view("f")), "Zg");  // JWT form: no padding
    EXPECT_EQ(rt::base64UrlEncode(std::string_view("f"), true), "Zg==");
    EXPECT_EQ(str(rt::base64UrlDecode("-_-_")), bin);
    EXPECT_EQ(str(rt::base64UrlDecode("Zg")), "f");
    // In turn: a character outside the alphabet, a lone digit with only 6 of the 8 bits a byte
    // needs, one pad too many, and a space inside.
    for (const char* bad : {"Zm9v!", "Z", "Zg===", "Zm 9v"})
        EXPECT_FALSE(rt::base64Decode(bad)) << bad;
    EXPECT_FALSE(rt::base64UrlDecode("+/+/"));
}

TEST(EncodingTest, EscapeFormsKeepTheirUnreservedSets) {
    struct Case {
        std::string in, escaped, component, uri;
    };
    // The emoji is U+1F600, so escape writes its UTF-16 pair: F600 after taking off 10000 gives
    // D800+3D and DC00+200. The two URI forms write its four UTF-8 bytes instead.
    const Case cases[] = {
        {"a b+c/@*_-.", "a%20b+c/@*_-.", "a%20b%2Bc%2F%40*_-.", "a%20b+c/@*_-."},
        {"~!'()", "%7E%21%27%28%29", "~!'()", "~!'()"},
        {";?:&=$,#", "%3B%3F%3A%26%3D%24%2C%23", "%3B%3F%3A%26%3D%24%2C%23", ";?:&=$,#"},
        {"ä", "%E4", "%C3%A4", "%C3%A4"},
        {"ก€", "%u0E01%u20AC", "%E0%B8%81%E2%82%AC", "%E0%B8%81%E2%82%AC"},
        {"😀", "%uD83D%uDE00", "%F0%9F%98%80", "%F0%9F%98%80"},
        {"100%", "100%25", "100%25", "100%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::escape(c.in), c.escaped) << c.in;
        EXPECT_EQ(rt::encodeURIComponent(c.in), c.component) << c.in;
        EXPECT_EQ(rt::encodeURI(c.in), c.uri) << c.in;
        EXPECT_EQ(rt::unescape(c.escaped), c.in) << c.in;
        EXPECT_EQ(rt::decodeURIComponent(c.component), c.in) << c.in;
    }
    // Invalid UTF-8 in is taken as U+FFFD.
    EXPECT_EQ(rt::encodeURIComponent("a\xff"), "a%EF%BF%BD");
}

TEST(EncodingTest, DecodeFormsRefuseWhatTheBrowserRefuses) {
    // A kept escape also keeps its spelling, so %3f stays in lower case, while %20 and %41 are
    // decoded.
    EXPECT_EQ(rt::decodeURI("%2F%20%23%3f%41"), "%2F %23%3fA");  // reserved escapes stay
    EXPECT_EQ(rt::decodeURIComponent("%2F%20%23"), "/ #");
    EXPECT_EQ(rt::decodeURIComponent("ก+"), "ก+");  // plus is not a space here
    // Besides cut or non-hex escapes, this covers bytes that are not UTF-8: an overlong slash (C0
    // AF), the surrogate D800 (ED A0 80) and a lone continuation byte (80).
    for (const char* bad : {"%", "%4", "%zz", "%E0%B8", "%C0%AF", "%ED%A0%80", "%80", "%E0%B8x"})
        EXPECT_FALSE(rt::decodeURIComponent(bad)) << bad;
    // unescape leaves malformed escapes as they stand and takes %XX as a Latin-1 code.
    EXPECT_EQ(rt::unescape("%zz%u12G4%"), "%zz%u12G4%");
    EXPECT_EQ(rt::unescape("%u0e01%e4"), "กä");
    // D83D has no low half to pair with here, so U+FFFD takes its place; followed by %uDE00 it
    // gives the emoji in the table above.
    EXPECT_EQ(rt::unescape("%uD83D"), "\xEF\xBF\xBD");  // a lone surrogate
}

TEST(EncodingTest, DecodeFormsTakeUnescapedBytesThatAreNotUtf8AsReplacement) {
    // As a browser decodes the same bytes first taken as a string.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xff", "a\uFFFD"},
        {"\xC3(", "\uFFFD("},
        {"\xE0\xB8", "\uFFFD"},  // a Thai character cut short
        {"\xE0\xB8(", "\uFFFD("},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"%C3%A4\xff\xE0\xB8\x81", "\u00E4\uFFFD\u0E01"},
    };
    // A valid but unfinished prefix such as E0 B8 counts as one replacement. A0 may not follow ED,
    // so ED, A0 and 80 are replaced one by one, giving three.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(rt::decodeURIComponent(in), out) << rt::encodeURIComponent(in);
        EXPECT_EQ(rt::decodeURI(in), out) << rt::encodeURIComponent(in);
    }
    EXPECT_EQ(rt::decodeURI("%2F\xff"), "%2F\uFFFD");
}

TEST(EncodingTest, Big5CodesOfChineseCharacters) {
    const std::pair<std::string, uint16_t> codes[] = {
        {"一", 0xA440}, {"乙", 0xA441}, {"丁", 0xA442}, {"中", 0xA4A4}, {"龘", 0xF9D5}};
    for (const auto& [ch, code] : codes) EXPECT_EQ(rt::big5Code(ch), code) << ch;
    EXPECT_EQ(rt::big5Code("中文"), 0xA4A4);  // the first character counts
    // ASCII, Thai, an empty string and an emoji give no code instead of a zero or a single-byte
    // value.
    for (const char* none : {"a", "7", "ก", "", "😀"}) EXPECT_FALSE(rt::big5Code(none)) << none;
}

}  // namespace
