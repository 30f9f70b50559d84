#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/package/Picture.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextBlock.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextShaper.h"

namespace {

// Thai with vowels and tone marks above and below their consonants, then Latin and digits.
const char* const kSample =
    "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88 "  // ที่นี่
    "\xE0\xB8\xAA\xE0\xB8\xB1\xE0\xB9\x88\xE0\xB8\x87\xE0\xB8\x8B\xE0\xB8\xB7\xE0\xB9\x89"
    "\xE0\xB8\xAD "  // สั่งซื้อ
    "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB9\x88"
    "\xE0\xB8\x99 "                                                       // ผู้เล่น
    "\xE0\xB8\xA0\xE0\xB8\xB9\xE0\xB8\xA1\xE0\xB8\xB4 Lobby 1024 coins";  // ภูมิ

bool isBelowMark(char16_t u) {
    return u >= 0x0E38 && u <= 0x0E3A;
}
bool isAboveMark(char16_t u) {
    return u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E37) || (u >= 0x0E47 && u <= 0x0E4E);
}

class TextDrawingTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 60, &loop);
    std::shared_ptr<rt::TextField> field = std::make_shared<rt::TextField>();

    void SetUp() override {
        field->setDefaultTextFormat(rt::TextFormat("Tahoma", 24, 0xFFFFFF));
        // Wider than the text, so that the box's clip cannot hide a drawing wider than measured.
        field->setWidth(460);
        field->setHeight(48);
        field->setText(kSample);
        field->setX(10);
        field->setY(10);
        stage->addChild(field);
    }
};

TEST_F(TextDrawingTest, ThaiSampleIsCoveredAndItsMarksSitOnTheirBases) {
    const auto lines = field->visibleLines();
    ASSERT_EQ(lines.size(), 1u);
    const rt::shaping::ShapedParagraph& p = *lines[0].paragraph;
    EXPECT_EQ(p.unknownGlyphs(), 0) << "a character without a font draws as a box";
    const std::u16string units = rt::utf16::fromUtf8(kSample);
    const auto glyphs = p.glyphs(0);
    for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_FALSE(glyphs[i].unknown) << "glyph " << i;
    int marks = 0;
    for (size_t u = 0; u < units.size(); ++u) {
        if (!isAboveMark(units[u]) && !isBelowMark(units[u])) continue;
        ++marks;
        // The mark's glyph takes no room of its own and is drawn within the advance of the
        // consonant before it: over it or under it, not after it.
        auto mark =
            std::find_if(glyphs.begin(), glyphs.end(), [&](auto& g) { return g.unit == u; });
        ASSERT_NE(mark, glyphs.end()) << "unit " << u << " has no glyph";
        EXPECT_LT(mark->advance, 0.5) << "unit " << u << " is drawn after its base";
        auto base = std::find_if(std::make_reverse_iterator(mark), glyphs.rend(),
                                 [](auto& g) { return g.advance > 0.5; });
        ASSERT_NE(base, glyphs.rend()) << "unit " << u;
        const double centre = (mark->inkLeft + mark->inkRight) / 2;
        EXPECT_GE(centre, base->x) << "unit " << u;
        EXPECT_LE(centre, base->x + base->advance) << "unit " << u << " after its base";
        if (isAboveMark(units[u]))
            EXPECT_LT(mark->inkBottom, base->inkTop + 2) << "unit " << u << " is not over its base";
        else
            EXPECT_GT(mark->inkTop, base->inkBottom - 2) << "unit " << u << " is not under it";
    }
    EXPECT_EQ(marks, 13) << "the sample's vowel and tone marks";
}

TEST(TextFonts, ChineseCharactersHaveAFontInEveryFamily) {
    // The system's own level titles, counts and captions: "書生", "張", "會員等級", "一等公".
    const char* const sample =
        "\xE6\x9B\xB8\xE7\x94\x9F 3\xE5\xBC\xB5 \xE6\x9C\x83\xE5\x93\xA1\xE7\xAD\x89"
        "\xE7\xB4\x9A \xE4\xB8\x80\xE7\xAD\x89\xE5\x85\xAC";
    // Each device family of the font map, and a name it does not know.
    for (const char* font : {"Tahoma", "_serif", "_typewriter", "THSarabunNew", "NoSuchFont"}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::string(font) + (bold ? " bold" : ""));
            rt::TextField tf;
            tf.setDefaultTextFormat(rt::TextFormat(font, 14, 0xFFFFFF, bold));
            tf.setText(sample);
            const auto lines = tf.visibleLines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].paragraph->unknownGlyphs(), 0) << "drawn as boxes";
            // An ideograph is a full square: as wide as the size, not a narrow box.
            const auto glyphs = lines[0].paragraph->glyphs(0);
            ASSERT_FALSE(glyphs.empty());
            EXPECT_NEAR(glyphs[0].advance, 14, 1.5);
            EXPECT_GT(tf.textWidth(), 14 * 8);
        }
    }
}

TEST_F(TextDrawingTest, DrawnWidthIsTheReportedTextWidth) {
    rt::RenderOptions look;
    look.background = 0xff000000;
    look.clipBoxes = false;
    auto px = rt::renderToBitmap(*stage, 480, 60, look);
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 480; ++x) {
            if (((px->getPixel32(x, y) >> 8) & 0xff) < 0x40) continue;
            if (left < 0 || x < left) left = x;
            right = std::max(right, x);
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ASSERT_GE(left, 0) << "nothing drawn";
    const double drawn = right - left + 1;
    // The ink may differ from the advances by the side bearings of the first and last glyph.
    EXPECT_NEAR(drawn, field->textWidth(), 3);
    EXPECT_NEAR(left, 10 + 2, 3) << "the text starts at the field's gutter";
    EXPECT_GT(field->textWidth(), 200);
    EXPECT_LE(bottom, 10 + 2 + field->textHeight()) << "drawn inside the measured height";
    EXPECT_GE(top, 10);
}

TEST_F(TextDrawingTest, MarkupRunsAreDrawnInTheirOwnFormats) {
    // Red Thai, then green underlined Latin: each run's colour is drawn where its text stands,
    // and the underline runs below the baseline under its run only.
    field->setHtmlText(
        "<font color='#ff0000'>\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88</font>"
        "<font color='#00ff00'><u>HHH</u></font>");
    const auto runs = field->visibleRuns();
    ASSERT_EQ(runs.size(), 2u);
    rt::RenderOptions look;
    look.background = 0xff000000;
    look.clipBoxes = false;
    auto px = rt::renderToBitmap(*stage, 480, 60, look);
    auto count = [&](double x0, double x1, double y0, double y1, uint32_t mask) {
        int n = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                n += (px->getPixel32(x, y) & mask) > (0x80808080u & mask);
        return n;
    };
    const double top = 10 + runs[0].y, base = 10 + runs[0].baseline;
    const double red0 = 10 + runs[0].x, red1 = red0 + runs[0].width;
    const double green0 = 10 + runs[1].x, green1 = green0 + runs[1].width;
    EXPECT_GT(count(red0, red1, top, base, 0xff0000), 20);
    EXPECT_EQ(count(red0, red1, top, base + 8, 0x00ff00), 0) << "no green in the red run";
    EXPECT_GT(count(green0, green1, top, base, 0x00ff00), 20);
    EXPECT_EQ(count(green0 + 1, green1, top, base + 8, 0xff0000), 0) << "no red in the green run";
    // Below the baseline: the underline spans the green run and nothing of the red one.
    EXPECT_GT(count(green0 + 1, green1 - 1, base + 1, base + 6, 0x00ff00), 0.8 * runs[1].width);
    EXPECT_EQ(count(red0, red1 - 1, base + 1, base + 6, 0xff0000), 0);
}

TEST_F(TextDrawingTest, MeasureAndDrawShareOneShaping) {
    rt::RenderOptions look;
    look.clipBoxes = false;
    (void)field->textWidth();
    const size_t before = rt::shaping::paragraphsShaped();
    // Frames that draw and measure unchanged text, even text set again to the same, shape nothing.
    for (int frame = 0; frame < 3; ++frame) {
        (void)rt::renderToBitmap(*stage, 480, 60, look);
        field->setText(kSample);
        (void)field->textWidth();
    }
    EXPECT_EQ(rt::shaping::paragraphsShaped(), before);
    field->setText("changed");
    (void)rt::renderToBitmap(*stage, 480, 60, look);
    EXPECT_EQ(rt::shaping::paragraphsShaped(), before + 1);
}

TEST_F(TextDrawingTest, SnapshotAndWindowDrawTheSamePicture) {
    // The window shows renderToBitmap of the stage; the snapshot writes the same drawing.
    const auto folder = std::filesystem::path(CASINO_BINARY_DIR) / "render-test-thai";
    std::filesystem::create_directories(folder);
    const auto path = folder / "thai.png";
    std::string error;
    ASSERT_TRUE(rt::writeStageSnapshot(*stage, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    rt::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const rt::PixelBuffer read = rt::PictureDecoder::decode(png);
    const auto shown = rt::renderToBitmap(*stage, 480, 60);
    ASSERT_EQ(read.width, 480);
    ASSERT_EQ(read.height, 60);
    int differ = 0, lit = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 480; ++x) {
            differ += read.at(x, y) != shown->getPixel32(x, y);
            lit += shown->getPixel32(x, y) != 0xff202020u;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 500) << "the text is in both";
}

}  // namespace

namespace {

// The rich-text engine's lines draw their runs, each in its own colour, where the engine put them.
TEST(TextLineDrawing, RunsDrawInTheirColoursWhereTheLineStands) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    auto stage = std::make_shared<rt::Stage>(300, 40, &loop);
    rt::ElementFormat red, green;
    red.fontName = green.fontName = "_sans";
    red.fontSize = green.fontSize = 20;
    red.color = 0xFF0000;
    green.color = 0x00FF00;
    auto group = std::make_shared<rt::GroupElement>(std::vector<std::shared_ptr<rt::ContentElement>>{
        std::make_shared<rt::TextElement>("HHHH", red), std::make_shared<rt::TextElement>("HHHH", green)});
    rt::TextBlock block(group);
    auto line = block.createTextLine(nullptr, 280);
    ASSERT_NE(line, nullptr);
    line->setX(100);
    line->setY(5);
    stage->addChild(line);
    const double split = 100 + line->glyphRuns()[1].x;
    auto px = rt::renderToBitmap(*stage, 300, 40);
    int reds = 0, greens = 0, leftOfLine = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 300; ++x) {
            const uint32_t p = px->getPixel(x, y);
            const bool r = ((p >> 16) & 0xff) > 0x80 && ((p >> 8) & 0xff) < 0x40;
            const bool g = ((p >> 8) & 0xff) > 0x80 && ((p >> 16) & 0xff) < 0x40;
            if ((r || g) && x < 100) ++leftOfLine;
            if (r && x < split) ++reds;
            if (g && x >= split) ++greens;
        }
    }
    EXPECT_GT(reds, 20);
    EXPECT_GT(greens, 20);
    EXPECT_EQ(leftOfLine, 0);
}

}  // namespace
