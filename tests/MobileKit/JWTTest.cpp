/*
 * Checks that tokens survive encoding and decoding, that altered ones are refused, and that the
 * URL-safe Base64 helpers use the right alphabet. decode returns either the claims or an error
 * text. The failure cases damage one part of a token at a time to see which check stops it.
 */
#include "MobileKit/JWT.h"

#include <gtest/gtest.h>

namespace {

using MobileKit::JWT;

// A successful decode gives an empty text, so comparing with "" is enough to tell success from
// failure.
std::string ErrorOf(const JWT::Decoded& d) {
    return std::holds_alternative<std::string>(d) ? std::get<std::string>(d) : "";
}

TEST(JWT, EncodeDecodeRoundTripsAndRefusesBrokenTokens) {
    const rt::Json claims = {{"sub", "u?>"}, {"n", 1}};
    const std::string token = JWT::encode(claims, "key");
    ASSERT_TRUE(std::holds_alternative<rt::Json>(JWT::decode(token, "key")));
    EXPECT_EQ(std::get<rt::Json>(JWT::decode(token, "key")), claims);
    EXPECT_EQ(token.find('='), std::string::npos);
    // 43 characters is the length of 32 bytes in Base64 without padding: 256 bits at 6 per
    // character, rounded up.
    EXPECT_EQ(token.substr(token.rfind('.') + 1).size(), 43u);
    EXPECT_EQ(JWT::sign("m", "k"), JWT::sign("m", "k"));

    EXPECT_EQ(ErrorOf(JWT::decode(token.substr(0, token.rfind('.')), "key")),
              "Wrong number of segments");
    EXPECT_EQ(ErrorOf(JWT::decode(token, "other")), "Signature verification failed");
    const auto a = token.find('.');
    // The header and signature are kept and only the middle segment is swapped, so the signature
    // no longer covers the content.
    const std::string forged = token.substr(0, a + 1) +
                               JWT::urlsafeB64Encode(R"({"sub":"admin"})") +
                               token.substr(token.rfind('.'));
    EXPECT_EQ(ErrorOf(JWT::decode(forged, "key")), "Signature verification failed");
    // A header without an algorithm, signed correctly, is still refused.
    const std::string head =
        JWT::urlsafeB64Encode(R"({"typ":"JWT"})") + "." + JWT::urlsafeB64Encode("{}");
    // The signature is valid for this head and key, which leaves the missing algorithm as the
    // reason for the refusal.
    EXPECT_EQ(ErrorOf(JWT::decode(head + "." + JWT::sign(head, "key"), "key")), "Empty algorithm");
    EXPECT_NE(ErrorOf(JWT::decode("%%%.e30.x", "key")), "");
}

TEST(JWT, UrlSafeDecodePadsAndMapsTheAlphabet) {
    EXPECT_EQ(JWT::urlsafeB64Decode("Pz8-"),
              "?"
              "?>");
    EXPECT_EQ(JWT::urlsafeB64Decode("Pz8_"),
              "?"
              "??");
    EXPECT_EQ(JWT::urlsafeB64Decode("YWJjZA"), "abcd");  // length 6: two "=" added
    EXPECT_EQ(JWT::urlsafeB64Encode("?"
                                    "?>"),
              "Pz8-");
}

}  // namespace
