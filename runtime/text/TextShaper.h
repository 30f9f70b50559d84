// Text set by Pango: the one place the runtime turns formatted text into shaped lines (HarfBuzz
// shaping, font choice by fontconfig from the runtime's own font configuration, Thai word breaks
// through libthai). Measuring and drawing read the same shaped paragraphs, kept in one cache keyed
// by text, formats and width, so unchanged text is never laid out twice. It draws nothing itself:
// a renderer draws the Pango lines it hands out. Each font file its shaping and that drawing read
// is mapped once in the process.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/TextFormat.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace rt::shaping {

// ---- fonts

// The fontconfig families (a comma-separated list, Thai-capable and CJK families in it) that a
// text format's font name stands for. Device names map to families of Debian's font packages; an
// unknown name gets the sans-serif list, so outside text never picks a font by itself.
const std::string& familiesFor(std::string_view fontName);

// ---- paragraphs

// One paragraph to shape: text without its break, with a format per span of UTF-16 units.
struct Span {
    size_t begin = 0;
    size_t end = 0;
    const CharStyle* style = nullptr;
};
struct Paragraph {
    std::u16string_view units;
    std::vector<Span> spans;  // in order, covering the units; one empty span for an empty text
    double width = -1;        // the wrapping width; below 0, no wrapping
    double indent = 0;        // the first line's extra indent when wrapping
    bool justify = false;     // wrapped lines but the last stretched to the width
};

class ShapedParagraph {
public:
    struct Line {
        size_t begin = 0;  // units of the paragraph
        size_t end = 0;    // exclusive, with the blanks that hang at its end
        double width = 0;  // without the hanging blanks
        double ascent = 0;
        double descent = 0;
        size_t pangoIndex = 0;  // the layout's line that draws it
    };
    // One glyph of a line as drawn: its pen position and advance, its ink box, and the unit its
    // cluster starts at (a mark and its base share a cluster).
    struct Glyph {
        size_t unit = 0;
        double x = 0;
        double advance = 0;
        double inkLeft = 0;
        double inkRight = 0;
        double inkTop = 0;  // above the baseline is negative
        double inkBottom = 0;
        bool unknown = false;  // no font offers the character: a box would be drawn
    };

    explicit ShapedParagraph(const Paragraph& p);
    ~ShapedParagraph();
    ShapedParagraph(const ShapedParagraph&) = delete;
    ShapedParagraph& operator=(const ShapedParagraph&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The pen offset of a unit from its line's left edge.
    double xOfUnit(size_t line, size_t unit) const;
    // The first unit of the character under an offset from the line's left edge, if any.
    std::optional<size_t> unitAtX(size_t line, double x) const;
    std::vector<Glyph> glyphs(size_t line) const;
    // Characters that no font of the configuration covers.
    int unknownGlyphs() const;
    // The characters of an unwrapped one-line paragraph as a line engine breaks them: each user-
    // perceived character (a consonant with its marks, a surrogate pair) with its advance.
    struct Cluster {
        size_t begin = 0;
        size_t end = 0;
        double advance = 0;
        bool blank = false;        // hangs at a line's end; a break may follow it
        bool breakBefore = false;  // a line may start here (word boundaries, Thai words too)
    };
    std::vector<Cluster> clusters() const;

    // for renderers: the Pango line to draw with its left edge on the pen and its baseline at y
    PangoLayoutLine* pangoLine(size_t line) const;

private:
    size_t byteOf(size_t unit) const;
    size_t unitOf(size_t byte) const;

    PangoLayout* layout_ = nullptr;
    std::vector<size_t> unitBytes_;  // the UTF-8 offset of each unit, and the end
    std::vector<Line> lines_;
};

// The shaped paragraph for these units, formats and width: from the cache when the same was
// shaped before.
std::shared_ptr<const ShapedParagraph> shapeParagraph(const Paragraph& p);
// How many paragraphs were shaped (not found in the cache) so far: for tests and benchmarks.
size_t paragraphsShaped();

}  // namespace rt::shaping
