#include "app/LanguageFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LanguageFile, ReadsEntriesWithTheTextConventions) {
    struct Case {
        const char* xml;  // one entry <k>..</k> inside <data>
        const char* value;
    };
    const Case cases[] = {
        {"<k>a&&b</k>", "a\nb"},
        {"<k>&&gn</k>", "\ngn"},  // the break rule runs before the name rule
        {"<k>play &gn now</k>", "play VOX now"},
        {"<k>&p0 / &p1 &p</k>", "&p0 / &p1 &p"},
        {"<k>100=200=%s</k>", "100=200=%s"},
        {"<k>  \n\t padded \r\n </k>", "padded"},
        {"<k id=\"x &amp; y\">a&amp;b</k>", "a&b"},
        {"<k><!-- note -->kept</k>", "kept"},
        {"<k/>", ""},
        // Both rules in the order they apply: a break is never part of a name.
        {"<k>&&&gn</k>", "\nVOX"},
        {"<k>&g&&n</k>", "&g\nn"},
        {"<k>a&&&&b &gn&gn</k>", "a\n\nb VOXVOX"},
        {"<k>&amp; x&amp;</k>", "& x&"},
        {"<k> a<!-- c -->&amp;&amp;b<![CDATA[ &gn ]]></k>", "a\nb VOX"},
        // The element's own text around a child element, and a CDATA part before plain text.
        {"<k>a <b>not this</b>c</k>", "a c"},
        {"<k><![CDATA[x]]>y</k>", "xy"},
    };
    for (const auto& c : cases) {
        rt::Json table = rt::Json::object();
        ASSERT_TRUE(app::ReadLanguageText(std::string("<data>") + c.xml + "</data>", "VOX", table))
            << c.xml;
        EXPECT_EQ(table.value("k", "?"), c.value) << c.xml;
    }
}

TEST(LanguageFile, AcceptsBomAndDeclarationAndLetsLaterKeysWin) {
    rt::Json table = {{"Old", "kept"}, {"Both", "lobby"}, {"Num", 5}};
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<data><Both>first</Both><New>a much longer first text for &gn</New><Num> 7 </Num>"
        "<Both>game &gn</Both><New>n</New></data>";
    ASSERT_TRUE(app::ReadLanguageText(text, "Dice", table));
    EXPECT_EQ(table["Both"], "game Dice");
    EXPECT_EQ(table["New"], "n");  // nothing of the longer text it replaced is left
    EXPECT_EQ(table["Num"], "7");  // an earlier value of another kind becomes the text
    EXPECT_EQ(table["Old"], "kept");
    // A key keeps its first place, an earlier table's keys first, new keys in the file's order.
    EXPECT_EQ(table.dump(), R"({"Old":"kept","Both":"game Dice","Num":"7","New":"n"})");
}

TEST(LanguageFile, RefusesEmptyAndUnreadableTextsWithoutTouchingTheTable) {
    for (const char* bad : {"", "not xml at all", "<data><a>1</b></data>", "<!-- only -->"}) {
        rt::Json table = {{"Old", "kept"}};
        EXPECT_FALSE(app::ReadLanguageText(bad, "VOX", table)) << bad;
        EXPECT_EQ(table, (rt::Json{{"Old", "kept"}})) << bad;
    }
}

}  // namespace
