/*
 * Paints text on a cairo context by giving Pango one shaped line at a time with its baseline
 * position. A text field supplies lines already shaped and placed, while rich-text runs and labels
 * are shaped here on each call, in a single style. The two functions that take a display object
 * test its type first and return false without drawing when it does not match.
 */
#include "runtime/render/TextDrawing.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <optional>

#include "runtime/display/Stage.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/text/TextBlock.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextShaper.h"

namespace rt {

namespace {

// A shaped line with its left edge at x and its baseline at y; its colours and underline come
// with its formats.
void showLine(cairo_t* cr, const shaping::ShapedParagraph& p, size_t line, double x, double y) {
    PangoLayoutLine* pl = p.pangoLine(line);
    if (!pl) return;
    // Pango draws from the current point, taken as the left end of the baseline, so the move must
    // come first.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout_line(cr, pl);
}

}  // namespace

bool paintTextField(cairo_t* cr, const DisplayObject& d) {
    const auto* field = dynamic_cast<const TextField*>(&d);
    if (!field) return false;
    Rectangle box = field->localBounds();
    // Paired with the restore below, so neither the clip nor the caret's colour carries over to
    // later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    for (const TextField::PlacedLine& l : field->visibleLines())
        showLine(cr, *l.paragraph, l.line, l.x, l.baseline);
    // The focused input field shows where the next character goes.
    const Stage* stage = field->stage();
    if (field->type() == "input" && stage && stage->focus() == field) {
        if (const std::optional<Rectangle> caret = field->caretBox()) {
            const uint32_t rgb = field->textColor();
            // Each colour byte is scaled to 0..1: 0xff8000 gives 1, about 0.5 and 0.
            cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                                 (rgb & 0xff) / 255.0);
            // Rounds down to a whole x in the field's own coordinates, 12.7 to 12; the clip still
            // applies.
            cairo_rectangle(cr, std::floor(caret->x), caret->y, 1, caret->height);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    return true;
}

bool paintTextLine(cairo_t* cr, const DisplayObject& d) {
    const auto* line = dynamic_cast<const TextLine*>(&d);
    if (!line) return false;
    // Each run in its own format, on the line's baseline, where the engine measured it.
    for (const TextLine::GlyphRun& run : line->glyphRuns()) {
        if (run.text.empty()) continue;
        CharStyle style;
        style.font = run.format.fontName;
        style.size = run.format.fontSize;
        style.color = run.format.color;
        style.bold = run.format.bold;
        style.italic = run.format.italic;
        const std::u16string units = utf16::fromUtf8(run.text);
        shaping::Paragraph para;
        para.units = units;
        // The span counts UTF-16 units, not the bytes of run.text: "é" is two bytes but one unit.
        // It points at the local style, which must outlive the shaping call.
        para.spans.push_back({0, units.size(), &style});
        const auto shaped = shaping::shapeParagraph(para);
        if (!shaped->lines().empty()) showLine(cr, *shaped, 0, run.x, line->ascent());
    }
    return true;
}

void paintLabel(cairo_t* cr, std::string_view text, double x, double y, double size, uint32_t rgb) {
    if (text.empty()) return;
    CharStyle style;
    style.font = "_sans";
    style.size = size;
    style.color = rgb;
    const std::u16string units = utf16::fromUtf8(text);
    shaping::Paragraph para;
    para.units = units;
    para.spans.push_back({0, units.size(), &style});
    const auto shaped = shaping::shapeParagraph(para);
    double top = y;
    for (size_t i = 0; i < shaped->lines().size(); ++i) {
        const auto& l = shaped->lines()[i];
        // showLine wants a baseline, not a top: with y 10, ascent 8 and descent 2, the first
        // baseline is 18 and the next top 20.
        showLine(cr, *shaped, i, x, top + l.ascent);
        top += l.ascent + l.descent;
    }
}

}  // namespace rt
