#include "runtime/text/TextBlock.h"

#include <gtest/gtest.h>

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"

namespace {

using R = rt::TextLineCreationResult;

rt::ElementFormat size10() {
    rt::ElementFormat f;
    f.fontName = "_sans";
    f.fontSize = 10;
    return f;
}

std::shared_ptr<rt::TextElement> text(std::string s) {
    return std::make_shared<rt::TextElement>(std::move(s), size10());
}

std::shared_ptr<rt::GroupElement> group(std::vector<std::shared_ptr<rt::ContentElement>> els) {
    return std::make_shared<rt::GroupElement>(std::move(els));
}

// Asks for lines at the given widths in turn and reports "text/result" for each.
std::vector<std::string> run(rt::TextBlock& block, std::vector<double> widths) {
    std::vector<std::string> out;
    std::shared_ptr<rt::TextLine> last;
    for (double w : widths) {
        auto line = block.createTextLine(last.get(), w);
        out.push_back((line ? line->text() : "-") + "/" +
                      std::string(rt::toString(block.textLineCreationResult())));
        if (line) last = line;
    }
    return out;
}

// The width and height of a text on one line: cases say what must fit, not how many pixels.
double w(const std::string& s) {
    rt::TextBlock block(text(s));
    return block.createTextLine()->textWidth();
}
std::shared_ptr<rt::TextLine> oneLine(const std::string& s) {
    rt::TextBlock block(text(s));
    return block.createTextLine();
}

TEST(TextBlock, ReportsEachResultKind) {
    struct Case {
        const char* content;
        std::vector<double> widths;
        std::vector<std::string> want;
    } cases[] = {
        {"abc def", {1000, 1000}, {"abc def/success", "-/complete"}},
        {"abc def",
         {w("abc def") - 1, w("abc def") - 1, w("abc def") - 1},
         {"abc /success", "def/success", "-/complete"}},
        {"abcdefgh",
         {w("abc") + 0.5, w("def") + 0.5, w("gh") + 0.5},
         {"abc/emergency", "def/emergency", "gh/success"}},
        {"abc", {w("a") - 1, w("abc")}, {"-/insufficientWidth", "abc/success"}},
        // A row filled to its end: what is left of the width takes the start of the next word.
        {"abc defgh",
         {w("abc def") - 1, w("de") + 0.2, w("fgh") + 0.5, 1000},
         {"abc /success", "de/emergency", "fgh/success", "-/complete"}},
        {"ab\ncd", {1000, 1000}, {"ab\n/success", "cd/success"}},
        {"", {1000}, {"-/complete"}},
    };
    for (const auto& c : cases) {
        rt::TextBlock block(text(c.content));
        EXPECT_EQ(run(block, c.widths), c.want) << c.content;
    }
}

TEST(TextBlock, LaysOutGroupsWithInlineGraphics) {
    auto face = std::make_shared<rt::Sprite>();
    rt::TextBlock block(
        group({text("ab"), std::make_shared<rt::GraphicElement>(face, 24, 0, rt::GraphicAlign::Top),
               text("cd")}));
    const double ab = w("ab"), height = oneLine("ab")->textHeight();
    const double room = ab + 24 + 1;  // "cd" is wider than what is left
    auto l1 = block.createTextLine(nullptr, room);
    ASSERT_TRUE(l1);
    EXPECT_EQ(block.textLineCreationResult(), R::Success);
    // "ab" then the graphic (a break opportunity on its side); "cd" does not fit after it.
    EXPECT_EQ(l1->text(), "ab\xEF\xBF\xBC");
    EXPECT_DOUBLE_EQ(l1->textWidth(), ab + 24);
    EXPECT_DOUBLE_EQ(l1->textHeight(), height);  // a graphic of height 0 adds none
    EXPECT_EQ(face->parent(), l1.get());
    EXPECT_DOUBLE_EQ(face->x(), ab);
    EXPECT_DOUBLE_EQ(face->y(), 0);
    EXPECT_EQ(l1->textBlockBeginIndex(), 0);
    EXPECT_EQ(l1->rawTextLength(), 3);
    auto l2 = block.createTextLine(l1.get(), room);
    ASSERT_TRUE(l2);
    EXPECT_EQ(l2->text(), "cd");
    EXPECT_EQ(l2->textBlockBeginIndex(), 3);
    ASSERT_EQ(l2->glyphRuns().size(), 1u);
    EXPECT_EQ(l2->glyphRuns()[0].format.fontSize, 10);
    EXPECT_FALSE(block.createTextLine(l2.get(), room));
    EXPECT_EQ(block.textLineCreationResult(), R::Complete);

    // Lines are display objects: callers place them, and their size is the text's.
    l2->setX(7);
    l2->setY(21);
    EXPECT_DOUBLE_EQ(l2->width(), w("cd"));
    EXPECT_DOUBLE_EQ(l2->height(), height);
}

TEST(TextBlock, GraphicsOnTheBaselineRaiseTheLine) {
    auto pic = std::make_shared<rt::Sprite>();
    rt::TextBlock block(group({text("a"), std::make_shared<rt::GraphicElement>(pic, 10, 20)}));
    auto line = block.createTextLine();
    ASSERT_TRUE(line);
    ASSERT_LT(oneLine("a")->ascent(), 20);
    EXPECT_DOUBLE_EQ(line->ascent(), 20);
    EXPECT_DOUBLE_EQ(line->descent(), oneLine("a")->descent());
    EXPECT_DOUBLE_EQ(pic->y(), 0);
}

TEST(TextBlock, RejectsForeignLinesAndBadWidths) {
    rt::TextBlock a(text("abc def")), b(text("abc def"));
    auto line = a.createTextLine(nullptr, 30);
    ASSERT_TRUE(line);
    EXPECT_THROW(b.createTextLine(line.get(), 30), rt::Error);
    EXPECT_THROW(a.createTextLine(nullptr, -1), rt::Error);
    a.setContent(text("x"));  // new content: the old line no longer continues it
    EXPECT_THROW(a.createTextLine(line.get(), 30), rt::Error);
    // fitSomething takes one character however narrow the width.
    auto one = b.createTextLine(nullptr, 0, true);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->text(), "a");
    EXPECT_EQ(b.textLineCreationResult(), R::Emergency);
}

TEST(TextBlock, ThaiBreaksBetweenWords) {
    // "สั่งซื้อที่นี่" without blanks: the line ends after a word, never inside one.
    const std::string first = "\xE0\xB8\xAA\xE0\xB8\xB1\xE0\xB9\x88\xE0\xB8\x87";  // สั่ง
    const std::string rest =
        "\xE0\xB8\x8B\xE0\xB8\xB7\xE0\xB9\x89\xE0\xB8\xAD\xE0\xB8\x97\xE0\xB8\xB5"
        "\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88";
    rt::TextBlock block(text(first + rest));
    auto line = block.createTextLine(nullptr, w(first) + 2);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), first);
    EXPECT_EQ(block.textLineCreationResult(), R::Success);
}

TEST(TextBlock, PointerEventsReachTheElementsMirror) {
    auto mirror = std::make_shared<rt::EventDispatcher>();
    int clicks = 0;
    mirror->addEventListener(rt::MouseEvent::CLICK, rt::Listener([&](rt::Event&) { ++clicks; }));
    rt::TextBlock block(
        group({text("ab"), std::make_shared<rt::TextElement>("cd", size10(), mirror)}));
    auto line = block.createTextLine();
    ASSERT_TRUE(line);
    for (double x : {w("a") / 2, w("ab") + 1}) {  // on "a", then on "c"
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        e.localX = x;
        e.localY = 5;
        line->dispatchEvent(e);
    }
    EXPECT_EQ(clicks, 1);
}

}  // namespace
