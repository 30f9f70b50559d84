#include <gtest/gtest.h>

#include "runtime/text/GlyphMetrics.h"
#include "runtime/text/TextField.h"

namespace {

// At size 10 the model gives: normal letters 6, narrow (i l . ,) and blanks 3, wide (CJK, emoji)
// 10, Thai vowel and tone marks 0. A field's box is its inner width plus a 2 px gutter per side.
std::vector<std::string> wrapped(const std::string& text, double innerWidth) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setWordWrap(true);
    tf.setMultiline(true);
    tf.setWidth(innerWidth + 4);
    tf.setText(text);
    std::vector<std::string> lines;
    for (int32_t i = 0; i < tf.numLines(); ++i) lines.push_back(tf.getLineText(i));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, BreaksLinesOnTheFixedMetrics) {
    const std::string thaiKi = "\xE0\xB8\x81\xE0\xB8\xB4";  // ก + sara i: one 6 px cluster
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        std::string text;
        double width;
        Lines want;
    } cases[] = {
        {"abc def ghi", 39, {"abc def ", "ghi"}},  // 18 + 3 + 18 fits exactly
        {"abc def ghi", 38, {"abc ", "def ghi"}},  // "i" is narrow: 18 + 3 + 15
        {"abc   def", 20, {"abc   ", "def"}},      // blanks hang at the end of a line
        {"abcdefgh", 20, {"abc", "def", "gh"}},    // no break opportunity: cut where it overflows
        {"ab", 1, {"a", "b"}},                     // a line takes at least one character
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6",
         25,
         {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97\xE7\xAC\xA6"}},  // CJK breaks anywhere
        {"ab\xE4\xB8\xAD"
         "cd",
         17,
         {"ab", "\xE4\xB8\xAD", "cd"}},
        {thaiKi + thaiKi + thaiKi, 13, {thaiKi + thaiKi, thaiKi}},  // marks stay on their base
        {emoji + emoji + emoji, 25, {emoji + emoji, emoji}},        // a pair is one character
        {"ab\ncd\r\nef", 100, {"ab", "cd", "ef"}},
        {"ab\n", 100, {"ab", ""}},
        {"", 100, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapped(c.text, c.width), c.want) << c.text << " @" << c.width;
}

TEST(TextLayout, MeasuresTextWidthHeightAndLines) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setText("abc def");
    EXPECT_DOUBLE_EQ(tf.textWidth(), 39);
    EXPECT_DOUBLE_EQ(tf.textHeight(), 10);
    EXPECT_EQ(tf.numLines(), 1);
    // Without word wrap a long line stays one line; a bigger run raises its line.
    tf.setText("abc def abc def abc def abc def");
    EXPECT_EQ(tf.numLines(), 1);
    tf.setTextFormat(rt::TextFormat(std::nullopt, 20), 0, 3);
    EXPECT_DOUBLE_EQ(tf.textHeight(), 20);
    EXPECT_DOUBLE_EQ(tf.textWidth(), 36 + 3 * 18 + 4 * 18 + 7 * 3);
    tf.setText("a\rb\rc");
    tf.setTextFormat([] {
        rt::TextFormat f;
        f.leading = 2;
        return f;
    }());
    EXPECT_EQ(tf.numLines(), 3);
    EXPECT_DOUBLE_EQ(tf.textHeight(), 3 * 10 + 2 * 2);  // leading between lines only
    tf.setText("");
    EXPECT_DOUBLE_EQ(tf.textWidth(), 0);
    EXPECT_EQ(tf.numLines(), 1);
}

TEST(TextLayout, AlignsAndIndentsParagraphs) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setWidth(104);  // 100 inside
    tf.setHtmlText("<p align='center'>ab</p><p align='right'>ab</p>ab");
    auto runs = tf.visibleRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_DOUBLE_EQ(runs[0].x, 2 + (100 - 12) / 2.0);
    EXPECT_DOUBLE_EQ(runs[1].x, 2 + 100 - 12);
    EXPECT_DOUBLE_EQ(runs[2].x, 2);
    EXPECT_DOUBLE_EQ(runs[1].y, 12);
    EXPECT_DOUBLE_EQ(runs[1].baseline, 20);
    rt::TextFormat margins;
    margins.leftMargin = 5;
    margins.indent = 10;
    tf.setTextFormat(margins, 7, 8);  // one character of the last paragraph: the whole of it
    EXPECT_DOUBLE_EQ(tf.visibleRuns()[2].x, 17);  // "a": its paragraph, not only the range
    EXPECT_EQ(tf.getTextFormat(6, 8)->leftMargin.value_or(-1), 5);
}

TEST(TextLayout, ScrollsByWholeLines) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setHeight(44);  // four 10 px lines inside
    tf.setText("1\r2\r3\r4\r5\r6\r7\r8\r9\r10");
    EXPECT_EQ(tf.numLines(), 10);
    EXPECT_EQ(tf.maxScrollV(), 7);
    EXPECT_EQ(tf.scrollV(), 1);
    EXPECT_EQ(tf.bottomScrollV(), 4);
    tf.setScrollV(99);
    EXPECT_EQ(tf.scrollV(), 7);
    EXPECT_EQ(tf.bottomScrollV(), 10);
    EXPECT_EQ(tf.visibleRuns().front().text, "7");
    EXPECT_DOUBLE_EQ(tf.visibleRuns().front().y, 2);
    tf.setScrollV(0);
    EXPECT_EQ(tf.scrollV(), 1);
    tf.setText("short");
    EXPECT_EQ(tf.maxScrollV(), 1);
}

TEST(TextLayout, AutoSizeKeepsTheNamedEdge) {
    struct Case {
        const char* mode;
        double x;
    } cases[] = {{"left", 50}, {"center", 50 + (100 - 22) / 2.0}, {"right", 50 + 100 - 22}};
    for (const auto& c : cases) {
        rt::TextField tf;
        tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
        tf.setX(50);
        tf.setAutoSize(c.mode);
        tf.setText("abc");
        EXPECT_DOUBLE_EQ(tf.width(), 22) << c.mode;
        EXPECT_DOUBLE_EQ(tf.height(), 14) << c.mode;
        EXPECT_DOUBLE_EQ(tf.x(), c.x) << c.mode;
    }
    rt::TextField wrap;
    wrap.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    wrap.setWordWrap(true);
    wrap.setWidth(24);
    wrap.setAutoSize("left");
    wrap.setText("abc abc abc");
    EXPECT_DOUBLE_EQ(wrap.width(), 24);  // wrapping keeps the width and grows the height
    EXPECT_DOUBLE_EQ(wrap.height(), 34);
}

TEST(TextLayout, PointsMapToCharacters) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setText(
        "ab\xF0\x9F\x98\x80"
        "c");
    EXPECT_EQ(tf.getCharIndexAtPoint(3, 5), 0);
    EXPECT_EQ(tf.getCharIndexAtPoint(9, 5), 1);
    EXPECT_EQ(tf.getCharIndexAtPoint(15, 5), 2);  // the pair starts at unit 2
    EXPECT_EQ(tf.getCharIndexAtPoint(23, 5), 2);
    EXPECT_EQ(tf.getCharIndexAtPoint(25, 5), 4);
    EXPECT_EQ(tf.getCharIndexAtPoint(40, 5), -1);
    EXPECT_EQ(tf.getCharIndexAtPoint(3, 30), -1);
}

TEST(GlyphMetrics, ClustersKeepMarksWithTheirBase) {
    // "สวัสดี": ส ว+ั ส ด+ี
    const std::u16string thai = u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35";
    const auto cl = rt::glyphs::clusters(thai);
    ASSERT_EQ(cl.size(), 4u);
    EXPECT_EQ(cl[1].begin, 1u);
    EXPECT_EQ(cl[1].end, 3u);
    EXPECT_EQ(cl[3].end, 6u);
    EXPECT_DOUBLE_EQ(rt::glyphs::advance(U'\u0E31', 10), 0);
    EXPECT_DOUBLE_EQ(rt::glyphs::advance(U'\u0E2A', 10), 6);
    EXPECT_DOUBLE_EQ(rt::glyphs::advance(U'\U0001F600', 10), 10);
    EXPECT_DOUBLE_EQ(rt::glyphs::advance(U'i', 20), 6);
}

}  // namespace
