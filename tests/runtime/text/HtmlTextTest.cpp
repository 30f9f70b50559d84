/*
 * Checks how markup text is read into styled runs and how runs are written back as markup. The
 * table tests name a piece of markup and the short text that describe gives for its runs, so text,
 * run boundaries and styles are compared as one string. The round-trip tests read, write and read
 * again, then compare runs rather than markup, since different markup can stand for the same runs.
 * Each test builds its own input and style sheet, so the order in which they run does not matter.
 */
#include "runtime/text/HtmlText.h"

#include <gtest/gtest.h>

#include "runtime/kernel/Utf16.h"

namespace {

// One run as "text{color size font b i u url align}" with only the fields that differ from the
// base, so expectations stay short.
std::string describe(const std::vector<rt::StyledRun>& runs, const rt::CharStyle& base = {}) {
    std::string out;
    for (const auto& r : runs) {
        std::string t = rt::utf16::toUtf8(r.text);
        // Breaks are held as '\r' in a run, and '|' makes them visible in an expectation. Going
        // byte by byte is fine after the UTF-8 conversion, because '\r' never occurs inside a
        // multi-byte character. A literal '|' in a sample would look the same as a break.
        for (auto& c : t)
            if (c == '\r') c = '|';
        out += "[" + t;
        const auto& s = r.style;
        // Bold, italic, underline and url are printed whenever they are set, while the other
        // fields are compared with the base. Size and leading are cut to whole numbers, so 18.5
        // prints as 18, and a link's target is not printed at all: tests that care about either
        // must look at the style itself.
        if (s.color != base.color) out += " " + rt::formatColor(s.color);
        if (s.size != base.size) out += " size=" + std::to_string(static_cast<int>(s.size));
        if (s.font != base.font) out += " font=" + s.font;
        if (s.bold) out += " b";
        if (s.italic) out += " i";
        if (s.underline) out += " u";
        if (!s.url.empty()) out += " url=" + s.url;
        if (s.align != base.align) out += " align=" + s.align;
        if (s.leading != base.leading)
            out += " leading=" + std::to_string(static_cast<int>(s.leading));
        out += "]";
    }
    return out;
}

// The markup is read over a default style and described against a default one too, so what prints
// is what the markup or the sheet changed.
std::string parse(std::string_view markup, const rt::StyleSheet* sheet = nullptr) {
    return describe(rt::parseHtmlText(markup, {}, sheet));
}

TEST(HtmlText, ReadsTheSubset) {
    struct Case {
        const char* markup;
        const char* want;
    } cases[] = {
        {"<font color=\"#FF0000\" size=\"20\" face=\"Arial\">red</font> plain",
         "[red #FF0000 size=20 font=Arial][ plain]"},
        {"<font color='0x00ff00'>g</font>", "[g #00FF00]"},
        {"<FONT COLOR=\"#0000ff\">up</FONT>", "[up #0000FF]"},
        {"<font color=#123456>bare</font>", "[bare #123456]"},
        {"<font color=\"red\">bad colour kept out</font>", "[bad colour kept out]"},
        {"<b>B<i>BI</i></b><u>U</u>", "[B b][BI b i][U u]"},
        {"a<br>b<br/>c\nd", "[a|b|c|d]"},
        {"<p align=\"center\">x</p><p align='right'>y</p>", "[x align=center][|][y align=right]"},
        {"<p>one</p><p></p><p>three</p>", "[one||three]"},
        {"<a href=\"event:open_7\" target=\"_self\">go</a>!", "[go url=event:open_7][!]"},
        {"<b>bold</b></b> stray close", "[bold b][ stray close]"},
        {"<b><font color=\"#FF0000\">x</b>y", "[x #FF0000 b][y]"},  // </b> closes the font too
        {"&lt;b&gt; &amp; &quot;&apos; &#3588;&#x41; &bogus; &",
         "[<b> & \"' \xE0\xB8\x84"
         "A &bogus; &]"},
        {"", ""},
    };
    // A break between paragraphs is a run of its own when its style differs from its neighbours':
    // "[x align=center][|][y align=right]". Between unstyled paragraphs it joins them, and an
    // empty paragraph adds a second break, giving "[one||three]".
    for (const auto& c : cases) EXPECT_EQ(parse(c.markup), c.want) << c.markup;
}

// Text that is not a known, complete tag comes through unchanged. In the font case the quote is
// never closed, so the '>' belongs to the value and the tag has no end.
TEST(HtmlText, UnknownTagsAreShownAsText) {
    struct Case {
        const char* markup;
        const char* want;
    } cases[] = {
        {"<script>alert(1)</script>", "[<script>alert(1)</script>]"},
        {"<img src='x.png' onerror='y'>", "[<img src='x.png' onerror='y'>]"},
        {"a < b > c", "[a < b > c]"},
        {"<b unclosed", "[<b unclosed]"},
        {"<font color=\"#FF0000>never closed", "[<font color=\"#FF0000>never closed]"},
        {"</foo>", "[</foo>]"},
        {"<b>ok</b><textformat leading='2'>t</textformat>",
         "[ok b][<textformat leading='2'>t</textformat>]"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.markup), c.want) << c.markup;
}

TEST(HtmlText, WrittenMarkupReadsBackTheSame) {
    const char* samples[] = {
        "<p align=\"center\"><font color=\"#FF0000\" size=\"20\">Title</font></p>body <b>bold</b>",
        "a<br><br>b<br>",
        "<a href=\"event:x\"><u>link &amp; more</u></a> <i>it</i>",
        "<p>one</p><p></p><p>three</p>",
        "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5 \xF0\x9F\x98\x80",
        "line&#10;feed &#x0A;",  // a line feed that is text, not a break
        // A paragraph opened inside a font tag keeps its alignment past the font's close.
        "<font color=\"#FF0000\"><p align=\"center\">a</font>b</p>c",
        "<b><p align=\"right\">x</b>y</p>w",
    };
    for (const char* m : samples) {
        const auto runs = rt::parseHtmlText(m, {});
        // The brackets make run boundaries part of the comparison, so a writer that split or
        // merged runs would fail even with the right text.
        EXPECT_EQ(describe(rt::parseHtmlText(rt::toHtmlText(runs), {})), describe(runs)) << m;
    }
}

// A value with invalid UTF-8 is repaired as it is read: kept raw, the field would hold a face or
// link that its own markup does not give back.
TEST(HtmlText, AttributeValuesAreRepairedToUtf8WhenRead) {
    // A null font means the face is not checked. Each replacement character is the bytes EF BF BD:
    // the cut-off sequence E0 B8 gives one, while the encoded surrogate ED A0 80 gives three. The
    // last row splits its literal before "A" because a hex escape would otherwise take that letter
    // as another digit.
    const struct {
        const char* markup;
        const char* font;
        const char* url;
        const char* target;
    } cases[] = {
        {"<font face=\"Tah\xFFoma\">a</font>", "Tah\xEF\xBF\xBDoma", "", ""},
        {"<a href='event:\xE0\xB8'>b</a>", nullptr, "event:\xEF\xBF\xBD", ""},
        {"<a href=\"x\" target=\"\xED\xA0\x80\">c</a>", nullptr, "x",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"<font face=Sans\xC0\xAF>d</font>", "Sans\xEF\xBF\xBD\xEF\xBF\xBD", "", ""},
        {"<font face=\"\xE0\xB8\xAA&#x41;\">e</font>", "\xE0\xB8\xAA" "A", "", ""},  // valid stays
    };
    for (const auto& c : cases) {
        const auto runs = rt::parseHtmlText(c.markup, {});
        ASSERT_EQ(runs.size(), 1u) << c.markup;
        const rt::CharStyle& s = runs[0].style;
        if (c.font) {
            EXPECT_EQ(s.font, c.font) << c.markup;
        }
        EXPECT_EQ(s.url, c.url) << c.markup;
        EXPECT_EQ(s.target, c.target) << c.markup;
        // Styles are compared directly here, since describe would miss a target lost in writing.
        const auto again = rt::parseHtmlText(rt::toHtmlText(runs), {});
        ASSERT_EQ(again.size(), 1u) << c.markup;
        EXPECT_TRUE(again[0].style == s) << c.markup;
    }
}

TEST(HtmlText, EscapedTextShowsAsTyped) {
    const std::string player = "<b>\"Tom's\" & <font color='#FF0000'>co</font></b>\xFF";
    const std::string escaped = rt::escapeHtml(player);
    // Without '<' no tag can open, and without the single quote the text can also stand inside a
    // single-quoted attribute.
    EXPECT_EQ(escaped.find('<'), std::string::npos);
    EXPECT_EQ(escaped.find('\''), std::string::npos);
    const auto runs = rt::parseHtmlText("<font color='#00FF00'>" + escaped + "</font>", {});
    ASSERT_EQ(runs.size(), 1u);
    // The expected text is the sanitized one, because the lone FF byte cannot come back as it was.
    // The colour staying green shows that the player's own red font tag was read as text.
    EXPECT_EQ(rt::utf16::toUtf8(runs[0].text), rt::utf16::sanitize(player));
    EXPECT_EQ(runs[0].style.color, 0x00FF00u);
}

TEST(HtmlText, StyleSheetStylesTagsAndClasses) {
    rt::StyleSheet sheet;
    ASSERT_TRUE(sheet.parseCSS(
        "p { font-size: 14; color: #111111 }\n"
        ".title { color: #FF0000; font-size: 20px; font-family: Tahoma; leading: 3; }\n"
        ".note, .tip { color: 0x0000FF }"));
    // The title takes colour and size from its class, 20 in place of the 14 set for p. The break
    // before the span shares the span's run and colour, unlike the one between the two paragraphs.
    EXPECT_EQ(parse("<p>plain</p><p class=\"title\">T</p><span class='tip'>s</span>", &sheet),
              "[plain #111111 size=14][|][T #FF0000 size=20 font=Tahoma leading=3][|s #0000FF]");
    // A class style wins over its tag's; a font tag inside wins over both.
    EXPECT_EQ(parse("<p class='note'><font color='#00FF00'>f</font></p>", &sheet),
              "[f #00FF00 size=14]");
    // Setting a style replaces the whole rule: the colour, family and leading from the CSS are
    // gone afterwards. The lookup ignores case, and setting null removes the rule.
    sheet.setStyle(".title", rt::Json{{"fontSize", 9}});
    EXPECT_EQ(sheet.getStyle(".TITLE"), (rt::Json{{"fontSize", 9.0}}));
    sheet.setStyle(".title", nullptr);
    EXPECT_TRUE(sheet.getStyle(".title").empty());
    // A declaration without its colon and a rule without its closing brace both make parseCSS
    // return false.
    EXPECT_FALSE(sheet.parseCSS("p { color #FF0000 }"));
    EXPECT_FALSE(sheet.parseCSS("p { color: #FF0000"));
}

TEST(HtmlText, AbsurdNumbersAreHeldInRange) {
    struct Case {
        const char* markup;
        const char* reads;
    };
    // Huge and infinite values are held at 10000 in size or -10000 in leading, while nan and a
    // negative size leave the base value in place.
    const Case cases[] = {
        {"<font size='1e300'>a</font>", "[a size=10000]"},
        {"<font size='inf'>a</font>", "[a size=10000]"},
        {"<font size='nan'>a</font>", "[a]"},
        {"<font size='-1e300'>a</font>", "[a]"},
        {"<font size='18.5'>a</font>", "[a size=18]"},
        {"<font color='#FFFFFFFFFF'>a</font>", "[a #FFFFFF]"},
        {"<p class='huge'>a</p>", "[a size=10000 leading=-10000]"},
        {"<p class='odd'>a</p>", "[a]"},
    };
    rt::StyleSheet sheet;
    ASSERT_TRUE(sheet.parseCSS(".huge { font-size: 1e300; leading: -inf } .odd { leading: nan }"));
    for (const Case& c : cases) {
        // The second read gets no sheet, so a size that came from a class survives only if it was
        // written into the markup.
        const auto runs = rt::parseHtmlText(c.markup, {}, &sheet);
        EXPECT_EQ(describe(runs), c.reads) << c.markup;
        // Writing the runs back is what reading htmlText does; the size survives it.
        const auto again = rt::parseHtmlText(rt::toHtmlText(runs), {});
        ASSERT_EQ(again.size(), 1u) << c.markup;
        // Sizes are compared as numbers, so a fraction such as that of 18.5 cannot be lost
        // unnoticed.
        EXPECT_EQ(again[0].style.size, runs[0].style.size) << rt::toHtmlText(runs);
    }
    // A run built by hand does not pass through the parser's limits, and the writer puts its size
    // out as it stands.
    rt::CharStyle written;
    written.size = 1e300;  // from a package or code, not markup
    EXPECT_NE(rt::toHtmlText({{u"a", written}}).find("size=\"1e+300\""), std::string::npos);
}

}  // namespace
