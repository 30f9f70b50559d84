#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/kernel/Utf16.h"
#include "runtime/text/TextField.h"

namespace {

// Widths come from the shaped text, so each case states what must fit rather than a number of
// pixels: `measure` is the width of a text on one line, and a field's box is its inner width plus
// a 2 px gutter per side.
double measure(const std::string& text, double size = 10) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", size));
    tf.setText(text);
    return tf.textWidth();
}

double lineHeight(double size = 10) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", size));
    tf.setText("Ag");
    return tf.textHeight();
}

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

TEST(TextLayout, WrapsAtBreakOpportunitiesAndKeepsCharactersWhole) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string cjk1 = "\xE4\xB8\xAD", cjk2 = cjk1 + "\xE6\x96\x87",
                      cjk4 = cjk2 + "\xE5\xAD\x97\xE7\xAC\xA6";
    struct Case {
        std::string text;
        double width;
        Lines want;
    } cases[] = {
        {"abc def ghi", measure("abc def") + 0.5, {"abc def ", "ghi"}},
        {"abc def ghi", measure("abc def") - 0.5, {"abc ", "def ghi"}},
        {"abc   def", measure("abc") + 0.5, {"abc   ", "def"}},  // blanks hang at a line's end
        {"ab", 1, {"a", "b"}},                                   // a line takes one character
        {cjk4, measure(cjk2) + 0.5, {cjk2, "\xE5\xAD\x97\xE7\xAC\xA6"}},  // CJK breaks anywhere
        // An ideograph between Latin letters breaks on both sides without a blank.
        {"ab" + cjk1 + "cd", std::max(measure("ab"), measure("cd")) + 0.5, {"ab", cjk1, "cd"}},
        {emoji + emoji + emoji, measure(emoji + emoji) + 0.5, {emoji + emoji, emoji}},  // pairs
        {"ab\ncd\r\nef", 100, {"ab", "cd", "ef"}},
        {"ab\n", 100, {"ab", ""}},
        {"", 100, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapped(c.text, c.width), c.want) << c.text << " @" << c.width;

    // No break opportunity: cut where the text overflows, every line within the width.
    const double narrow = measure("abc") + 0.5;
    const Lines cut = wrapped("abcdefgh", narrow);
    EXPECT_GE(cut.size(), 3u);
    std::string joined;
    for (const auto& l : cut) {
        EXPECT_LE(measure(l), narrow) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefgh");
}

TEST(TextLayout, ThaiWrapsAtWordsAndKeepsMarksOnTheirBase) {
    // "ผู้เล่นสั่งซื้อที่นี่": written without blanks, as Thai is; breaks fall between words.
    const std::string words[] = {
        "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB9\x88\xE0\xB8\x99",
        "\xE0\xB8\xAA\xE0\xB8\xB1\xE0\xB9\x88\xE0\xB8\x87",
        "\xE0\xB8\x8B\xE0\xB8\xB7\xE0\xB9\x89\xE0\xB8\xAD",
        "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88",
        "\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88",
    };
    std::string text;
    double widest = 0;
    for (const auto& w : words) {
        text += w;
        widest = std::max(widest, measure(w));
    }
    const Lines lines = wrapped(text, widest + 1);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& l : lines) {
        // Each line is whole words: it ends where a word ends.
        joined += l;
        bool atWordEnd = false;
        std::string prefix;
        for (const auto& w : words) {
            prefix += w;
            atWordEnd = atWordEnd || prefix == joined;
        }
        EXPECT_TRUE(atWordEnd) << "a line ends inside a word: " << l;
        // No line starts with a vowel or tone mark (they are U+0E31, U+0E34-U+0E3A, U+0E47-).
        const std::u16string u = rt::utf16::fromUtf8(l);
        ASSERT_FALSE(u.empty());
        const bool mark = u[0] == 0x0E31 || (u[0] >= 0x0E34 && u[0] <= 0x0E3A) ||
                          (u[0] >= 0x0E47 && u[0] <= 0x0E4E);
        EXPECT_FALSE(mark) << l;
    }
    EXPECT_EQ(joined, text);
}

TEST(TextLayout, MeasuresTextWidthHeightAndLines) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setText("abc def");
    EXPECT_GT(tf.textWidth(), measure("abc"));
    EXPECT_LT(tf.textWidth(), measure("abc def abc"));
    EXPECT_DOUBLE_EQ(tf.textHeight(), lineHeight());
    EXPECT_GT(tf.textHeight(), 10);  // ascent and descent of the font, at least its size
    EXPECT_EQ(tf.numLines(), 1);
    // Without word wrap a long line stays one line; a bigger run raises its line and widens it.
    tf.setText("abc def abc def abc def abc def");
    EXPECT_EQ(tf.numLines(), 1);
    const double before = tf.textWidth();
    tf.setTextFormat(rt::TextFormat(std::nullopt, 20), 0, 3);
    EXPECT_DOUBLE_EQ(tf.textHeight(), lineHeight(20));
    EXPECT_NEAR(tf.textWidth(), before + measure("abc", 20) - measure("abc"), 0.5);
    tf.setText("a\rb\rc");
    tf.setTextFormat([] {
        rt::TextFormat f;
        f.leading = 2;
        return f;
    }());
    EXPECT_EQ(tf.numLines(), 3);
    EXPECT_DOUBLE_EQ(tf.textHeight(), 3 * lineHeight() + 2 * 2);  // leading between lines only
    tf.setText("");
    EXPECT_DOUBLE_EQ(tf.textWidth(), 0);
    EXPECT_EQ(tf.numLines(), 1);
}

TEST(TextLayout, FormatsChangeWhatIsShaped) {
    auto width = [](const std::string& text, rt::TextFormat f) {
        rt::TextField tf;
        tf.setDefaultTextFormat(f);
        tf.setText(text);
        return tf.textWidth();
    };
    const double plain = width("abc", rt::TextFormat("_sans", 10));
    EXPECT_NEAR(width("abc", rt::TextFormat("_sans", 20)), 2 * plain, 0.01);  // unhinted: linear
    EXPECT_GT(width("abc", rt::TextFormat("_sans", 10, 0, true)), plain);     // bold
    rt::TextFormat spaced("_sans", 10);
    spaced.letterSpacing = 3;
    EXPECT_GE(width("abc", spaced), plain + 2 * 3 - 0.01);
    // Device names map to the packaged families: "Tahoma" is the sans-serif face, and the
    // typewriter face gives every letter one advance.
    EXPECT_DOUBLE_EQ(width("abc", rt::TextFormat("Tahoma", 10)), plain);
    EXPECT_NE(width("iii", rt::TextFormat("_sans", 10)), width("WWW", rt::TextFormat("_sans", 10)));
    EXPECT_NEAR(width("iii", rt::TextFormat("_typewriter", 10)),
                width("WWW", rt::TextFormat("_typewriter", 10)), 1e-6);
    // A justified paragraph's wrapped lines fill the width; its last line does not.
    rt::TextField just;
    just.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    just.setWordWrap(true);
    just.setWidth(4 + measure("abc def ghi") + 1);
    just.setHtmlText("<p align='justify'>abc def ghi abc def ghi jk</p>");
    ASSERT_EQ(just.numLines(), 3);
    const auto runs = just.visibleRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].width, measure("abc def ghi") + 1, 0.5);
    EXPECT_NEAR(runs[2].width, measure("jk"), 0.5);
}

TEST(TextLayout, AlignsAndIndentsParagraphs) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setWidth(104);  // 100 inside
    tf.setHtmlText("<p align='center'>ab</p><p align='right'>ab</p>ab");
    auto runs = tf.visibleRuns();
    ASSERT_EQ(runs.size(), 3u);
    const double ab = measure("ab");
    EXPECT_NEAR(runs[0].width, ab, 1e-6);
    EXPECT_NEAR(runs[0].x, 2 + (100 - ab) / 2.0, 1e-6);
    EXPECT_NEAR(runs[1].x, 2 + 100 - ab, 1e-6);
    EXPECT_DOUBLE_EQ(runs[2].x, 2);
    EXPECT_NEAR(runs[1].y, 2 + lineHeight(), 1e-6);
    EXPECT_GT(runs[1].baseline, runs[1].y + 5);  // the baseline is the ascent below the top
    EXPECT_LT(runs[1].baseline, runs[2].y);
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
    tf.setHeight(4 + 4 * lineHeight() + 1);  // four lines inside, not five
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
    const double w = measure("abc") + 4, h = lineHeight() + 4;
    struct Case {
        const char* mode;
        double x;
    } cases[] = {{"left", 50}, {"center", 50 + (100 - w) / 2.0}, {"right", 50 + 100 - w}};
    for (const auto& c : cases) {
        rt::TextField tf;
        tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
        tf.setX(50);
        tf.setAutoSize(c.mode);
        tf.setText("abc");
        EXPECT_DOUBLE_EQ(tf.width(), w) << c.mode;
        EXPECT_DOUBLE_EQ(tf.height(), h) << c.mode;
        EXPECT_DOUBLE_EQ(tf.x(), c.x) << c.mode;
    }
    rt::TextField wrap;
    wrap.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    wrap.setWordWrap(true);
    wrap.setWidth(4 + measure("abc") + 1);
    wrap.setAutoSize("left");
    wrap.setText("abc abc abc");
    EXPECT_DOUBLE_EQ(wrap.width(), 4 + measure("abc") + 1);  // wrapping keeps the width
    EXPECT_EQ(wrap.numLines(), 3);
    EXPECT_DOUBLE_EQ(wrap.height(), 4 + 3 * lineHeight());  // and grows the height
}

TEST(TextLayout, PointsMapToCharacters) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    const std::string emoji = "\xF0\x9F\x98\x80";
    tf.setText("ab" + emoji + "c");
    const double a = measure("a"), ab = measure("ab"), abe = measure("ab" + emoji);
    const double y = 5;
    EXPECT_EQ(tf.getCharIndexAtPoint(2 + a / 2, y), 0);
    EXPECT_EQ(tf.getCharIndexAtPoint(2 + (a + ab) / 2, y), 1);
    EXPECT_EQ(tf.getCharIndexAtPoint(2 + ab + 1, y), 2);  // the pair starts at unit 2
    EXPECT_EQ(tf.getCharIndexAtPoint(2 + abe - 1, y), 2);
    EXPECT_EQ(tf.getCharIndexAtPoint(2 + abe + 1, y), 4);
    EXPECT_EQ(tf.getCharIndexAtPoint(2 + tf.textWidth() + 5, y), -1);
    EXPECT_EQ(tf.getCharIndexAtPoint(3, 40), -1);
}

}  // namespace
