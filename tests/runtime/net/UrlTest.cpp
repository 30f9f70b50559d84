#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/net/LoadPolicy.h"
#include "runtime/net/URLRequest.h"
#include "runtime/net/Url.h"

namespace {

TEST(Url, ParsesThePartsTheAllowListsRead) {
    auto u =
        rt::Url::parse("HTTPS://Web.Example:8443/mobile/mi/close.html?go=lobby&data=ab+c%2F==&e");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme(), "https");
    EXPECT_EQ(u->host(), "web.example");
    EXPECT_EQ(u->port(), 8443);
    EXPECT_EQ(u->path(), "/mobile/mi/close.html");
    EXPECT_EQ(u->lastSegment(), "close.html");
    EXPECT_EQ(u->withoutQuery(), "https://Web.Example:8443/mobile/mi/close.html");
    // Query values are %-decoded only: a Base64 "+" survives.
    rt::UrlFields expected{{"go", "lobby"}, {"data", "ab+c/=="}, {"e", ""}};
    EXPECT_EQ(u->queryFields(), expected);
    EXPECT_EQ(u->queryField("data"), "ab+c/==");
    EXPECT_FALSE(u->queryField("none"));
}

TEST(Url, DefaultPortsOtherSchemesAndRefusals) {
    EXPECT_EQ(rt::Url::parse("http://a.example/")->port(), 80);
    EXPECT_EQ(rt::Url::parse("https://a.example")->port(), 443);
    auto app = rt::Url::parse("myapp://callme?data=test");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->scheme(), "myapp");
    EXPECT_EQ(app->host(), "callme");
    EXPECT_FALSE(app->isHttp());
    EXPECT_FALSE(rt::Url::parse("no scheme here"));
    EXPECT_FALSE(rt::Url::parse(""));
}

TEST(Url, TheParsedTextReadsBackAsTheSameAddress) {
    struct Case {
        const char* in;
        const char* host;
    } cases[] = {
        {"http://127.000%2e9/x", "127.0.0.9"},
        {"http://0x7f.1/", "127.0.0.1"},
        {"http://WEB.%65xample/a?b=1", "web.example"},
        {"http://127.0.0.1%2f@evil.example/", "evil.example"},
    };
    for (const auto& c : cases) {
        auto u = rt::Url::parse(c.in);
        ASSERT_TRUE(u) << c.in;
        EXPECT_EQ(u->host(), c.host) << c.in;
        auto again = rt::Url::parse(u->text());
        ASSERT_TRUE(again) << c.in;
        EXPECT_EQ(again->text(), u->text()) << c.in;
        EXPECT_EQ(again->host(), u->host()) << c.in;
    }
}

TEST(Url, EachReadingIsOfItsOwnTextWhenManyAreReadInTurn) {
    // More addresses than the parser keeps readings of, one the prefix of another, and refused
    // ones among them, read in a shifting order round after round.
    struct Case {
        std::string in;
        std::string host;  // empty: refused
        std::string path;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i);
        cases.push_back({"http://h" + n + ".example/p" + n, "h" + n + ".example", "/p" + n});
    }
    cases.push_back({"http://h1.example/p1x", "h1.example", "/p1x"});
    cases.push_back({"no scheme here", "", ""});
    cases.push_back({"", "", ""});
    for (size_t round = 0; round < 4; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[(i * 7 + round * 5) % cases.size()];
            auto u = rt::Url::parse(c.in);
            if (c.host.empty()) {
                EXPECT_FALSE(u) << c.in;
                continue;
            }
            ASSERT_TRUE(u) << c.in;
            EXPECT_EQ(u->host(), c.host) << c.in;
            EXPECT_EQ(u->path(), c.path) << c.in;
            EXPECT_EQ(u->text(), c.in) << c.in;
        }
    }
}

TEST(Url, ResolvesLinksAndRedirectsAgainstTheirPage) {
    struct Case {
        const char* ref;
        const char* want;
    } cases[] = {
        {"next.html?a=1", "http://h.example/x/y/next.html?a=1"},
        {"../up.html", "http://h.example/x/up.html"},
        {"/root", "http://h.example/root"},
        {"https://other.example/p", "https://other.example/p"},
    };
    for (const auto& c : cases) {
        auto u = rt::Url::resolve("http://h.example/x/y/page.html?q=0", c.ref);
        ASSERT_TRUE(u) << c.ref;
        EXPECT_EQ(u->text(), c.want) << c.ref;
    }
}

TEST(UrlEncoding, RawAddressesKeepBase64AndEscapeTheRest) {
    struct Case {
        std::string in, want;
    } cases[] = {
        {"http://h/p?data=ab+/c=|d", "http://h/p?data=ab+/c=|d"},
        {"http://h/p?n=a b", "http://h/p?n=a%20b"},
        {"http://h/p?n=\xE0\xB8\x81", "http://h/p?n=%E0%B8%81"},  // Thai ko kai
        {"http://h/p?t=\ta\x7F", "http://h/p?t=%09a%7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::encodeRawUrl(c.in), c.want) << c.in;
}

TEST(UrlEncoding, FormFieldsUseTheClassicFormEncodingInOrder) {
    rt::URLVariables vars;
    vars.set("z", "1");
    vars.set("a", "x y+z/=");
    vars.set("th", "\xE0\xB8\x81");
    vars.set("z", "2");  // keeps its first place
    vars.append("a", "*-._~");
    EXPECT_EQ(vars.toString(), "z=2&a=x+y%2Bz%2F%3D&th=%E0%B8%81&a=*-._%7E");

    rt::URLVariables back(vars.toString());
    EXPECT_EQ(back.fields(), vars.fields());
    EXPECT_EQ(rt::formDecode("a%2"), "a%2");  // a broken escape stays as it is
    EXPECT_EQ(rt::formDecode("a+b%20c"), "a b c");
}

TEST(LoadPolicy, ServerBuiltAddressesReachOnlyConfiguredHttpHosts) {
    auto remote = rt::LoadPolicy::remote({"web.example", "127.0.0.1:8080", ".cdn.example"});
    struct Case {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://web.example/a", true},
        {"http://WEB.example:81/a", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.0.0.1:8081/", false},
        {"https://img.cdn.example/x.png", true},
        {"https://cdn.example/x.png", true},
        {"https://evilcdn.example/x.png", false},
        {"https://web.example.evil/", false},
        {"file:///etc/passwd", false},
        {"data:text/plain,hi", false},
        {"ftp://web.example/", false},
        {"app:/config.xml", false},
        {"app-storage:/save.json", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(remote.refusal(c.address).empty(), c.allowed) << c.address;
    }
    auto app = rt::LoadPolicy::app();
    EXPECT_TRUE(app.refusal("app:/config.xml").empty());
    EXPECT_TRUE(app.refusal("https://any.example/").empty());
    EXPECT_FALSE(app.refusal("file:///etc/passwd").empty());
    EXPECT_FALSE(app.refusal("data:text/plain,hi").empty());
}

}  // namespace
