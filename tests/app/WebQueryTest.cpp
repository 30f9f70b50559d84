/*
 * Pins the exact text of the signed queries, mostly by rebuilding each signature with the
 * runtime's own MD5 and Base64. The data forms join a Base64 text and its signature with a bar,
 * and the helpers take them apart so that each half is checked alone. The post form signs a
 * sorted, encoded parameter list, and one of its cases compares with a literal digest, which does
 * not lean on rt::md5Hex.
 */
#include "app/WebQuery.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"

namespace {

constexpr const char* kSalt = "abcdefghijk";

// The data part of a form 1 or 2 text, split into its Base64 text and signature.
void SplitData(const std::string& q, std::string& b, std::string& s) {
    // A failed ASSERT returns from this helper only; the calling test goes on with b and s still
    // empty.
    ASSERT_EQ(q.rfind("data=", 0), 0u) << q;
    const size_t bar = q.find('|');
    ASSERT_NE(bar, std::string::npos) << q;
    b = q.substr(5, bar - 5);
    s = q.substr(bar + 1);
}

std::string Decoded(const std::string& b64) {
    auto bytes = rt::base64Decode(b64);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<bad>";
}

TEST(WebQuery, DataFormSignsTheKeyHashAndTheBase64TextWithTheSalt) {
    struct Case {
        const char* info;
        const char* key;
    };
    // The second case shows that an empty key is hashed like any other, and that the text goes
    // into the Base64 as raw UTF-8, unescaped.
    for (const Case& c : {Case{"hstID1=7&hstID2=7", "sk-1"}, Case{"name=ผู้เล่น", ""}}) {
        const std::string k = rt::md5Hex(c.key);
        std::string b, s;
        SplitData(app::SignedDataQuery(c.info, c.key, kSalt, false), b, s);
        EXPECT_EQ(Decoded(b), std::string(c.info) + "&sessionkeyhash=" + k);
        EXPECT_EQ(s, rt::md5Hex(k + b + kSalt));
    }
    // A fixed vector: the text is byte-exact.
    EXPECT_EQ(
        app::SignedDataQuery("a=1", "", kSalt, false),
        "data=" + rt::base64Encode(std::string_view("a=1&sessionkeyhash=" + rt::md5Hex(""))) + "|" +
            rt::md5Hex(rt::md5Hex("") +
                       rt::base64Encode(std::string_view("a=1&sessionkeyhash=" + rt::md5Hex(""))) +
                       kSalt));
}

TEST(WebQuery, EscapeFlagEncodesPaddingAndSeparatorOnly) {
    const std::string plain = app::SignedDataQuery("a=12", "k", kSalt, false);
    const std::string escaped = app::SignedDataQuery("a=12", "k", kSalt, true);
    // The search starts at 5 to pass the sign in "data=". The signed text is 4 + 16 + 32 = 52
    // bytes, one more than a multiple of three, so its Base64 ends in two padding signs.
    ASSERT_NE(plain.find('=', 5), std::string::npos);  // "a=12" and the key hash need padding
    // Starting from the plain text also proves that the signature is the same in both, so it
    // covers the Base64 text before escaping.
    std::string expected = plain;
    for (size_t at = expected.find('=', 5); at != std::string::npos; at = expected.find('=', at))
        expected.replace(at, 1, "%3D");
    expected.replace(expected.find('|'), 1, "%7C");
    EXPECT_EQ(escaped, expected);
    EXPECT_EQ(escaped.find('|'), std::string::npos);
}

TEST(WebQuery, TimeFormPutsTheStampBeforeTheKeyHash) {
    std::string b, s;
    SplitData(app::SignedDataQueryWithTime("hstID1=9", "sk", kSalt, false, 1798761600123), b, s);
    const std::string k = rt::md5Hex("sk");
    EXPECT_EQ(Decoded(b), "hstID1=9&ts=1798761600123&sessionkeyhash=" + k);
    EXPECT_EQ(s, rt::md5Hex(k + b + kSalt));
}

// The parameters are given out of order and count in the signature, but the returned query does
// not repeat them.
TEST(WebQuery, PostFormMatchesTheWorkedExample) {
    // The web services' example: address h/p, hstId=7 and productId=abc, nonce 812, time 95.
    // MD5 of "POST&h/p&hstId=7&nonce=812&productId=abc&timestamp=95", computed by md5sum.
    EXPECT_EQ(app::SignedPostQuery("https://h/p",
                                   std::vector<std::string>{"productId=abc", "hstId=7"}, 812, 95),
              "?nonce=812&timestamp=95&signature=790471d4069b6119046e488e00150a69");
}

TEST(WebQuery, PostFormSortsByCodeUnitsAndEncodesLikeEncodeURI) {
    struct Case {
        std::string url;
        std::optional<std::vector<std::string>> params;
        std::string signedText;
    };
    // nonce and timestamp are sorted in among the parameters. "B=1" comes before "a=10" and that
    // before "a=2", since the order goes by character code, not by number. In the last case only
    // the part between the first and second "://" is signed.
    const Case cases[] = {
        {"https://h/p", std::nullopt, "POST&h/p&nonce=1&timestamp=2"},
        {"https://h/p", std::vector<std::string>{"a=2", "a=10", "B=1"},
         "POST&h/p&B=1&a=10&a=2&nonce=1&timestamp=2"},
        {"http://h/x y", std::vector<std::string>{"n=ก ข", "q=a&b=c+d#e"},
         "POST&h/x%20y&n=%E0%B8%81%20%E0%B8%82&nonce=1&q=a&b=c+d#e&timestamp=2"},
        {"https://a://b", std::nullopt, "POST&a&nonce=1&timestamp=2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::SignedPostQuery(c.url, c.params, 1, 2),
                  "?nonce=1&timestamp=2&signature=" + rt::md5Hex(c.signedText))
            << c.url;
    }
}

}  // namespace
