#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"

namespace {

// How many mappings of each font file the process holds.
std::map<std::string, int> fontMappings() {
    std::map<std::string, int> count;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find("/fonts/", path) != std::string::npos)
            ++count[line.substr(path)];
    }
    return count;
}

// Text measured and shaped by Pango (HarfBuzz) and drawn by cairo (FreeType) reads each font file
// through one mapping, whichever fonts the fields fall back to.
TEST(FontFileMappingTest, ShapedAndDrawnFontsAreMappedOnce) {
    rt::EventLoop loop{std::make_shared<rt::ManualClock>()};
    rt::Stage stage(480, 160, &loop);
    const struct {
        const char* font;
        const char* text;
    } fields[] = {
        {"Tahoma",
         "Lobby 1024 "
         "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB9\x88\xE0\xB8\x99"},
        {"THSarabunNew",
         "\xE0\xB8\xAA\xE0\xB8\xB1\xE0\xB9\x88\xE0\xB8\x87\xE0\xB8\x8B\xE0\xB8\xB7\xE0\xB9\x89\xE0"
         "\xB8\xAD"},
        {"_serif", "Serif \xE4\xB8\xAD\xE6\x96\x87"},  // and CJK, from the fallback family
    };
    double y = 0;
    for (const auto& f : fields) {
        auto field = std::make_shared<rt::TextField>();
        field->setDefaultTextFormat(rt::TextFormat(f.font, 24, 0xFFFFFF));
        field->setWidth(460);
        field->setHeight(40);
        field->setText(f.text);
        field->setY(y);
        y += 50;
        stage.addChild(field);
    }
    const auto picture = rt::renderToBitmap(stage, 480, 160);
    ASSERT_TRUE(picture);

    const std::map<std::string, int> mapped = fontMappings();
    EXPECT_GE(mapped.size(), 2u) << "the fields should have read several font files";
    for (const auto& [path, count] : mapped) EXPECT_EQ(count, 1) << path;
}

// The file stays mapped while a face of either kind reads it, and only then.
TEST(FontFileMappingTest, AFileStaysMappedWhileEitherFaceHoldsIt) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-BoldItalic.ttf";
    if (!std::ifstream(path)) GTEST_SKIP() << path << " is not installed";
    auto mappings = [&] {
        const auto all = fontMappings();
        const auto found = all.find(path);
        return found == all.end() ? 0 : found->second;
    };
    ASSERT_EQ(mappings(), 0) << "another test read the font first";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const bool freeTypeFirst : {true, false}) {
        SCOPED_TRACE(freeTypeFirst ? "FreeType's face done first" : "HarfBuzz's face done first");
        FT_Face ft = nullptr;
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &ft), 0);
        hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
        hb_face_t* hb = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        EXPECT_EQ(mappings(), 1);
        const unsigned glyphs = hb_face_get_glyph_count(hb);
        EXPECT_EQ(glyphs, static_cast<unsigned>(ft->num_glyphs));
        if (freeTypeFirst) {
            FT_Done_Face(ft);
            EXPECT_EQ(mappings(), 1);
            hb_blob_t* table = hb_face_reference_table(hb, HB_TAG('g', 'l', 'y', 'f'));
            EXPECT_GT(hb_blob_get_length(table), 0u);  // its bytes still readable
            hb_blob_destroy(table);
            hb_face_destroy(hb);
        } else {
            hb_face_destroy(hb);
            EXPECT_EQ(mappings(), 1);
            EXPECT_EQ(FT_Load_Glyph(ft, static_cast<FT_UInt>(glyphs - 1), FT_LOAD_NO_SCALE), 0);
            FT_Done_Face(ft);
        }
        EXPECT_EQ(mappings(), 0);
    }
    FT_Done_FreeType(library);
}

// A file that cannot be read is an error for FreeType and an empty blob for HarfBuzz, as the
// libraries' own opening makes it.
TEST(FontFileMappingTest, AFileThatCannotBeReadOpensNoFace) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* path : {"/usr/share/fonts/truetype/none-such.ttf", "/dev/null"}) {
        SCOPED_TRACE(path);
        FT_Face ft = nullptr;
        EXPECT_NE(FT_New_Face(library, path, 0, &ft), 0);
        hb_blob_t* blob = hb_blob_create_from_file(path);
        EXPECT_EQ(hb_blob_get_length(blob), 0u);
        hb_blob_destroy(blob);
    }
    FT_Done_FreeType(library);
}

}  // namespace
