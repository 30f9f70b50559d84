/*
 * Checks how address text becomes scheme, host, port, path and query, how a reference is joined to
 * a base page, how addresses and form fields are escaped, and which addresses a load policy lets
 * through. Many cases sit in tables run by one loop, with the input streamed into the failure
 * message so that the failing row can be found. A refused address gives a result that tests false,
 * so the loops assert the result before reading its parts. Two tests also feed the produced text
 * back to the parser, which ties the text and the host read from it to one address.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/net/LoadPolicy.h"
#include "runtime/net/URLRequest.h"
#include "runtime/net/Url.h"

namespace {

TEST(Url, ParsesThePartsTheAllowListsRead) {
    // The input mixes upper case, an explicit port, a value that itself contains "=" and a bare
    // name, so one address covers each reading rule below.
    auto u =
        rt::Url::parse("HTTPS://Web.Example:8443/mobile/mi/close.html?go=lobby&data=ab+c%2F==&e");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme(), "https");
    EXPECT_EQ(u->host(), "web.example");
    EXPECT_EQ(u->port(), 8443);
    EXPECT_EQ(u->path(), "/mobile/mi/close.html");
    EXPECT_EQ(u->lastSegment(), "close.html");
    // Lowers the scheme but keeps the host's letter case as written. Only host() is lowered, so a
    // comparison of hosts has to use host() and not this string.
    EXPECT_EQ(u->withoutQuery(), "https://Web.Example:8443/mobile/mi/close.html");
    // Query values are %-decoded only: a Base64 "+" survives.
    rt::UrlFields expected{{"go", "lobby"}, {"data", "ab+c/=="}, {"e", ""}};
    // A field is split at its first "=", so "data=ab+c%2F==" keeps the two "=" at its end, and the
    // bare "e" is a field with an empty value.
    EXPECT_EQ(u->queryFields(), expected);
    EXPECT_EQ(u->queryField("data"), "ab+c/==");
    EXPECT_FALSE(u->queryField("none"));
}

TEST(Url, DefaultPortsOtherSchemesAndRefusals) {
    // Without a port in the text, port() gives the scheme's default. The https address has no path
    // either, so its authority ends with the string.
    EXPECT_EQ(rt::Url::parse("http://a.example/")->port(), 80);
    EXPECT_EQ(rt::Url::parse("https://a.example")->port(), 443);
    // Schemes other than http and https are read too, so a successful parse alone does not mean an
    // address that can be fetched over HTTP. isHttp() tells the two apart.
    auto app = rt::Url::parse("myapp://callme?data=test");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->scheme(), "myapp");
    EXPECT_EQ(app->host(), "callme");
    EXPECT_FALSE(app->isHttp());
    EXPECT_FALSE(rt::Url::parse("no scheme here"));
    EXPECT_FALSE(rt::Url::parse(""));
}

// Reading the parser's own output must change nothing. If the second host could differ from the
// first, a check made on host() might pass for one machine while text() led to another.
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
    // In the first row "%2e" decodes to a dot, giving 127.000.9. The last number fills the bytes
    // that are left, here two, so the host is 127.0.0.9. In the last row everything before "@" is
    // user information, so the address that seems to come first is not the host.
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

TEST(Url, ReadsHostsPortsAndPathsInOneSpellingAndRefusesTheRest) {
    struct Case {
        const char* in;
        // The normalised address. It keeps the letter case of a bracketed host that needs no
        // respelling, as in "[ABCD::EF]", while the host column is in lower case.
        const char* text;
        // Brackets stay part of an IPv6 host, and a file address has an empty host.
        const char* host;
        // Zero for a scheme without a default port, such as myapp or file, but also for an address
        // that spells out ":0".
        int32_t port;
        const char* path;
    } cases[] = {
        // dot segments go, an escaped dot stays for the server; an empty path is "/"
        {"http://h.example/a/./b/../c", "http://h.example/a/c", "h.example", 80, "/a/c"},
        {"http://h.example/../../x", "http://h.example/x", "h.example", 80, "/x"},
        {"http://h.example/a/..", "http://h.example/", "h.example", 80, "/"},
        {"http://h.example/a/.?q", "http://h.example/a/?q", "h.example", 80, "/a/"},
        {"http://h.example/%2e%2e/x", "http://h.example/%2e%2e/x", "h.example", 80, "/%2e%2e/x"},
        {"myapp://callme?data=test", "myapp://callme/?data=test", "callme", 0, "/"},
        {"http://h.example/p?#", "http://h.example/p", "h.example", 80, "/p"},
        // ports: leading zeros dropped, an empty one is the default
        {"http://h.example:080/", "http://h.example:80/", "h.example", 80, "/"},
        {"http://h.example:/x", "http://h.example/x", "h.example", 80, "/x"},
        {"https://h.example:65535", "https://h.example:65535/", "h.example", 65535, "/"},
        {"http://h.example:0/", "http://h.example:0/", "h.example", 0, "/"},
        // IPv6 in brackets, in its shorter spelling
        {"http://[::1]:8080/x", "http://[::1]:8080/x", "[::1]", 8080, "/x"},
        {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/", "[::1]", 80, "/"},
        {"http://[1:0:0:2:0:0:0:3]/", "http://[1:0:0:2::3]/", "[1:0:0:2::3]", 80, "/"},
        {"http://[1:0:0:2:3:4:5:6]/", "http://[1::2:3:4:5:6]/", "[1::2:3:4:5:6]", 80, "/"},
        {"http://[ABCD::EF]/", "http://[ABCD::EF]/", "[abcd::ef]", 80, "/"},
        {"http://[::ffff:1.2.3.4]/", "http://[::ffff:1.2.3.4]/", "[::ffff:1.2.3.4]", 80, "/"},
        {"http://[0:0:0:0:0:FFFF:7f00:1]/", "http://[::ffff:127.0.0.1]/", "[::ffff:127.0.0.1]", 80,
         "/"},
        // the numbers a resolver reads as IPv4 are written as four bytes; others stay names
        {"http://2130706433/", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://0177.0.0.1/", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://0x7F.0X1/", "http://127.0.0.1/", "127.0.0.1", 80, "/"},
        {"http://1.0xffffff/", "http://1.255.255.255/", "1.255.255.255", 80, "/"},
        {"http://127.0.0.256/", "http://127.0.0.256/", "127.0.0.256", 80, "/"},
        {"http://1.2.3.4.5/", "http://1.2.3.4.5/", "1.2.3.4.5", 80, "/"},
        {"http://1x2/", "http://1x2/", "1x2", 80, "/"},
        {"http://1.0x1000000/", "http://1.0x1000000/", "1.0x1000000", 80, "/"},
        {"http://4294967296/", "http://4294967296/", "4294967296", 80, "/"},
        {"http://08/", "http://08/", "08", 80, "/"},
        // a name's escapes are decoded; user information stays in the text, never the host
        {"http://a%2Eb/", "http://a.b/", "a.b", 80, "/"},
        {"http://u:p@h.example/", "http://u:p@h.example/", "h.example", 80, "/"},
        // one to three slashes before the host
        {"http:/h.example/x", "http://h.example/x", "h.example", 80, "/x"},
        {"http:///h.example/x", "http://h.example/x", "h.example", 80, "/x"},
        // files of this machine, without a query
        {"file://localhost/etc/a", "file:///etc/a", "", 0, "/etc/a"},
        {"file:/etc/a?q#f", "file:///etc/a#f", "", 0, "/etc/a"},
    };
    // 2130706433 is 127 * 2^24 + 1, hence 127.0.0.1. In "1.0xffffff" the last number fills three
    // bytes, while 0x1000000 is one too large for them and leaves the host a name. So does
    // 4294967296, one past four bytes, and "08", whose leading zero announces octal although 8 is
    // no octal digit. For IPv6 the longest run of zero groups becomes "::", so 1:0:0:2:0:0:0:3
    // shortens its second run.
    for (const auto& c : cases) {
        auto u = rt::Url::parse(c.in);
        ASSERT_TRUE(u) << c.in;
        EXPECT_EQ(u->text(), c.text) << c.in;
        EXPECT_EQ(u->host(), c.host) << c.in;
        EXPECT_EQ(u->port(), c.port) << c.in;
        EXPECT_EQ(u->path(), c.path) << c.in;
        auto again = rt::Url::parse(u->text());
        ASSERT_TRUE(again) << c.in;
        EXPECT_EQ(again->text(), u->text()) << c.in;
        EXPECT_EQ(again->host(), u->host()) << c.in;
    }

    const char* refused[] = {
        // ports: digits only, up to 65535
        "http://h.example:65536/", "http://h.example:99999999999999999999/",
        "http://h.example:+1/", "http://h.example:1a/", "http://h.example:1:2/",
        // IPv6: eight groups, one "::", a strict dotted tail, no zone index
        "http://[1::2::3]/", "http://[1:2:3:4:5:6:7:8:9]/", "http://[::1.2.3.04]/",
        "http://[::1.2.3.4.5]/",
        "http://[::1/", "http://[::1]x/", "http://[fe80::1%25eth0]/",
        // names: letters, digits and "-._~" once decoded, and never empty
        "http://%E0%B8%81.example/", "http://a|b/", "http://a!b/", "http://a%00b/",
        "http://a%zzb/", "http://", "http://:80/", "myapp://?x", "http://a@b@h.example/",
        // no slash or four before the host; a scheme starts with a letter
        "http:h.example/x", "http:////h.example/x", "1x://h.example/",
        // another machine's files
        "file://other/etc/a", "file:etc/a",
    };
    for (const char* in : refused) {
        auto u = rt::Url::parse(in);
        // The streamed message is evaluated only when the expectation fails, which is when u holds
        // a value, so text() is not reached on a refused address.
        EXPECT_FALSE(u) << in << " read as " << u->text();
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
    // The number goes into both host and path, so a reading that belongs to another entry shows up
    // in either check.
    for (int i = 0; i < 24; ++i) {
        const std::string n = std::to_string(i);
        cases.push_back({"http://h" + n + ".example/p" + n, "h" + n + ".example", "/p" + n});
    }
    cases.push_back({"http://h1.example/p1x", "h1.example", "/p1x"});
    cases.push_back({"no scheme here", "", ""});
    cases.push_back({"", "", ""});
    for (size_t round = 0; round < 4; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            // With 27 cases and a step of 7, which share no factor, each round visits every case
            // once: 0, 7, 14, 21, 1 and so on. The round shifts the start by 5. A table whose size
            // is a multiple of 7 would skip cases.
            const Case& c = cases[(i * 7 + round * 5) % cases.size()];
            auto u = rt::Url::parse(c.in);
            if (c.host.empty()) {
                EXPECT_FALSE(u) << c.in;
                continue;
            }
            ASSERT_TRUE(u) << c.in;
            EXPECT_EQ(u->host(), c.host) << c.in;
            EXPECT_EQ(u->path(), c.path) << c.in;
            // These addresses are already in normal form, so the text must equal the input
            // exactly.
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
        // The base loses its query and everything after its last slash before the reference is
        // joined, so "../up.html" goes from /x/y/ to /x/up.html. A full address replaces the base
        // entirely.
        auto u = rt::Url::resolve("http://h.example/x/y/page.html?q=0", c.ref);
        ASSERT_TRUE(u) << c.ref;
        EXPECT_EQ(u->text(), c.want) << c.ref;
    }
}

TEST(Url, ResolvesReferencesAsTheGenericSyntaxDoes) {
    // The reference examples of the generic URI syntax, read against its base page.
    struct Case {
        const char* ref;
        const char* want;  // nullptr: refused
    } cases[] = {
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g/"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"..//x", "http://a/b//x"},
        {"//u@other.example:81/p?q#f", "http://u@other.example:81/p?q#f"},
        {"HTTPS://Other.example", "https://Other.example/"},
        {"g:h", nullptr},
        {"http:g", nullptr},
        {"//", nullptr},
    };
    for (const auto& c : cases) {
        // How much of the base survives depends on the reference: "g" replaces "d;p" and the
        // query, "?y" keeps "d;p", and "#s" and the empty reference keep the query too. Extra ".."
        // steps stop at the root. "http:g" is refused and not taken as relative to a base of the
        // same scheme.
        auto u = rt::Url::resolve("http://a/b/c/d;p?q", c.ref);
        if (!c.want) {
            EXPECT_FALSE(u) << c.ref << " read as " << u->text();
            continue;
        }
        ASSERT_TRUE(u) << c.ref;
        EXPECT_EQ(u->text(), c.want) << c.ref;
    }
    // An unreadable base refuses the call even though this reference is a full address that needs
    // nothing from it.
    EXPECT_FALSE(rt::Url::resolve("no base", "https://a.example/"));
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
    // Escaping works byte by byte: space, control bytes, 0x7F and bytes outside ASCII become %XX,
    // so one Thai letter gives three escapes. "+", "/", "=" and "|" pass unchanged.
    for (const auto& c : cases) EXPECT_EQ(rt::encodeRawUrl(c.in), c.want) << c.in;
}

TEST(UrlEncoding, FormFieldsUseTheClassicFormEncodingInOrder) {
    rt::URLVariables vars;
    vars.set("z", "1");
    vars.set("a", "x y+z/=");
    vars.set("th", "\xE0\xB8\x81");
    vars.set("z", "2");  // keeps its first place
    // append() adds a second field under an existing name, where set() replaces the value in
    // place, so "a" appears twice in the output.
    vars.append("a", "*-._~");
    // A space becomes "+", so a real plus must become %2B or the two could not be told apart when
    // decoded. Of the appended characters only "~" is escaped.
    EXPECT_EQ(vars.toString(), "z=2&a=x+y%2Bz%2F%3D&th=%E0%B8%81&a=*-._%7E");

    rt::URLVariables back(vars.toString());
    EXPECT_EQ(back.fields(), vars.fields());
    EXPECT_EQ(rt::formDecode("a%2"), "a%2");  // a broken escape stays as it is
    // Here "+" decodes to a space, unlike in the query fields of rt::Url. Using this decoder on a
    // raw Base64 query value would damage it.
    EXPECT_EQ(rt::formDecode("a+b%20c"), "a b c");
}

TEST(LoadPolicy, ServerBuiltAddressesReachOnlyConfiguredHttpHosts) {
    // An entry without a port admits any port, and one with a port admits that port alone. A
    // leading dot covers the domain itself and the names below it.
    auto remote = rt::LoadPolicy::remote(
        {"web.example", "127.0.0.1:8080", ".cdn.example", "[::1]:8080", "[fe80::2]"});
    struct Case {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://web.example/a", true},
        {"http://WEB.example:81/a", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.0.0.1:8081/", false},
        {"http://[::1]:8080/", true},
        {"http://[0:0::1]:8080/", true},
        {"http://[::1]:8081/", false},
        {"http://[::1]/", false},
        {"https://[FE80::2]:9/", true},
        {"https://[fe80::3]/", false},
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
        // refusal() returns a text that is empty when the address is allowed. "[::1]" without a
        // port reads as port 80 and so misses the 8080 entry, while "[0:0::1]:8080" matches
        // because hosts are compared in normalised form. "evilcdn.example" is refused since the
        // match needs the dot before "cdn".
        EXPECT_EQ(remote.refusal(c.address).empty(), c.allowed) << c.address;
    }
    // The application's own policy reaches app: files and hosts that are on no list, but file: and
    // data: addresses stay refused here as well.
    auto app = rt::LoadPolicy::app();
    EXPECT_TRUE(app.refusal("app:/config.xml").empty());
    EXPECT_TRUE(app.refusal("https://any.example/").empty());
    EXPECT_FALSE(app.refusal("file:///etc/passwd").empty());
    EXPECT_FALSE(app.refusal("data:text/plain,hi").empty());
}

}  // namespace
