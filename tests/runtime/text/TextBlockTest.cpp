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

TEST(TextBlock, ReportsEachResultKind) {
    struct Case {
        const char* content;
        std::vector<double> widths;
        std::vector<std::string> want;
    } cases[] = {
        {"abc def", {1000, 1000}, {"abc def/success", "-/complete"}},
        {"abc def", {30, 30, 30}, {"abc /success", "def/success", "-/complete"}},
        {"abcdefgh", {20, 20, 20}, {"abc/emergency", "def/emergency", "gh/success"}},
        {"abc", {5, 20}, {"-/insufficientWidth", "abc/success"}},
        // A row filled to its end: what is left of the width takes the start of the next word.
        {"abc defgh",
         {30, 12, 30, 30},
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
    auto l1 = block.createTextLine(nullptr, 40);
    ASSERT_TRUE(l1);
    EXPECT_EQ(block.textLineCreationResult(), R::Success);
    // "ab" then the graphic (a break opportunity on its side); "cd" does not fit after it.
    EXPECT_EQ(l1->text(), "ab\xEF\xBF\xBC");
    EXPECT_DOUBLE_EQ(l1->textWidth(), 36);
    EXPECT_DOUBLE_EQ(l1->textHeight(), 10);  // a graphic of height 0 adds none
    EXPECT_EQ(face->parent(), l1.get());
    EXPECT_DOUBLE_EQ(face->x(), 12);
    EXPECT_DOUBLE_EQ(face->y(), 0);
    EXPECT_EQ(l1->textBlockBeginIndex(), 0);
    EXPECT_EQ(l1->rawTextLength(), 3);
    auto l2 = block.createTextLine(l1.get(), 40);
    ASSERT_TRUE(l2);
    EXPECT_EQ(l2->text(), "cd");
    EXPECT_EQ(l2->textBlockBeginIndex(), 3);
    ASSERT_EQ(l2->glyphRuns().size(), 1u);
    EXPECT_EQ(l2->glyphRuns()[0].format.fontSize, 10);
    EXPECT_FALSE(block.createTextLine(l2.get(), 40));
    EXPECT_EQ(block.textLineCreationResult(), R::Complete);

    // Lines are display objects: callers place them, and their size is the text's.
    l2->setX(7);
    l2->setY(21);
    EXPECT_DOUBLE_EQ(l2->width(), 12);
    EXPECT_DOUBLE_EQ(l2->height(), 10);
}

TEST(TextBlock, GraphicsOnTheBaselineRaiseTheLine) {
    auto pic = std::make_shared<rt::Sprite>();
    rt::TextBlock block(group({text("a"), std::make_shared<rt::GraphicElement>(pic, 10, 20)}));
    auto line = block.createTextLine();
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->ascent(), 20);
    EXPECT_DOUBLE_EQ(line->descent(), 2);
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

TEST(TextBlock, PointerEventsReachTheElementsMirror) {
    auto mirror = std::make_shared<rt::EventDispatcher>();
    int clicks = 0;
    mirror->addEventListener(rt::MouseEvent::CLICK, rt::Listener([&](rt::Event&) { ++clicks; }));
    rt::TextBlock block(
        group({text("ab"), std::make_shared<rt::TextElement>("cd", size10(), mirror)}));
    auto line = block.createTextLine();
    ASSERT_TRUE(line);
    for (double x : {3.0, 15.0}) {  // on "a", then on "c"
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        e.localX = x;
        e.localY = 5;
        line->dispatchEvent(e);
    }
    EXPECT_EQ(clicks, 1);
}

}  // namespace
