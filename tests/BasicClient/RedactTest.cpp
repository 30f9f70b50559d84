#include "BasicClient/Redact.h"

#include <gtest/gtest.h>

#include "runtime/kernel/Value.h"

namespace {

TEST(Redact, MasksCredentialMembersInEveryJsonForm) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"one_time_pass":"abc","id":1})", R"({"one_time_pass":"***","id":1})"},
        {R"({"encrypted_session_key" : "k1"})", R"({"encrypted_session_key" : "***"})"},
        {R"({"Password":"x\"y","n":2})", R"({"Password":"***","n":2})"},
        {R"({"udidpassword":"u","accessToken":"t","access_token":"t2"})",
         R"({"udidpassword":"***","accessToken":"***","access_token":"***"})"},
        {R"({"session_key":"s","sessionkeyhash":"h"})",
         R"({"session_key":"***","sessionkeyhash":"***"})"},
        // The phone services' tokens, codes, ids and addresses, and the push registration.
        {R"({"proto":"GCT2GWY_REQ_UPDATE_APP_REGISTER_ID","registerID":"tok","OS":"IOS"})",
         R"({"proto":"GCT2GWY_REQ_UPDATE_APP_REGISTER_ID","registerID":"***","OS":"IOS"})"},
        {R"({"sToken":"a","sUserId":"b","sIdentityToken":"c","sAuthorizationCode":"d"})",
         R"({"sToken":"***","sUserId":"***","sIdentityToken":"***","sAuthorizationCode":"***"})"},
        {R"({"sEmail":"p@example.com","sUser":"u","sName":"Keep"})",
         R"({"sEmail":"***","sUser":"***","sName":"Keep"})"},
        // JSON carried as a string member, its quotes escaped.
        {R"({"proto":"GWY2GCT_RSP_LOGIN","payload":"{\"session_key\":\"SK\",\"n\":1}"})",
         R"({"proto":"GWY2GCT_RSP_LOGIN","payload":"{\"session_key\":\"***\",\"n\":1}"})"},
        // Two levels deep.
        {R"({"a":"{\"b\":\"{\\\"password\\\":\\\"deep\\\"}\"}"})",
         R"({"a":"{\"b\":\"{\\\"password\\\":\\\"***\\\"}\"}"})"},
        // A value ending in an escaped backslash.
        {R"({"password":"ab\\","x":"y"})", R"({"password":"***","x":"y"})"},
        // Names that only begin like a credential, and non-text values, stay.
        {R"({"password2":"keep","session_key_len":5,"password":12})",
         R"({"password2":"keep","session_key_len":5,"password":12})"},
        {"no json here, password: plain", "no json here, password: plain"},
        // A value cut off at the end of the line is masked to the end.
        {R"({"one_time_pass":"abc)", R"({"one_time_pass":"***)"},
        {R"({"one_time_pass":"***"})", R"({"one_time_pass":"***"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(bc::RedactSecrets(c.in), c.out) << c.in;
}

TEST(Redact, MasksByTheMemberNameAsTheJsonReaderDecodesIt) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"pass\u0077ord":"pw","n":1})", R"({"pass\u0077ord":"***","n":1})"},
        {R"({"\u0050ASSWORD":"pw"})", R"({"\u0050ASSWORD":"***"})"},
        {R"({"one_time\u005fpass" : "otp"})", R"({"one_time\u005fpass" : "***"})"},
        {R"({"access\/token":"keep","access_t\u006fken":"t"})",
         R"({"access\/token":"keep","access_t\u006fken":"***"})"},
        // Inside JSON carried as a string: the escape's own backslash stands escaped once more,
        // or the outer string itself spells the letter.
        {R"({"payload":"{\"session\\u005fkey\":\"SK\"}"})",
         R"({"payload":"{\"session\\u005fkey\":\"***\"}"})"},
        {R"({"payload":"{\"session\u005fkey\":\"SK\"}"})",
         R"({"payload":"{\"session\u005fkey\":\"***\"}"})"},
        // Escaped names that decode to something else, or do not decode, stay.
        {R"({"pass\u0077ord2":"keep","pass\u00":"keep","pass\"word":"keep"})",
         R"({"pass\u0077ord2":"keep","pass\u00":"keep","pass\"word":"keep"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(bc::RedactSecrets(c.in), c.out) << c.in;
    // What the JSON reader makes of the escaped name is what the mask compares.
    const rt::Json parsed = rt::Json::parse(R"({"pass\u0077ord":"pw"})");
    EXPECT_TRUE(parsed.contains("password"));
}

}  // namespace
