// Text on the snapshot and in the window: a text field's shaped lines clipped to its box, and
// short labels. Both are drawn by Pango from the shaped paragraphs the text area measures, so
// what is drawn is what the runtime reported.
#pragma once

#include <cstdint>
#include <string_view>

#include <cairo.h>

namespace rt {

class DisplayObject;

// Draws `d` when it is a text field and gives true; false for any other object.
bool paintTextField(cairo_t* cr, const DisplayObject& d);
// Draws the text runs of `d` when it is a line of the rich-text engine and gives true (its inline
// graphics are its children, drawn as any child); false for any other object.
bool paintTextLine(cairo_t* cr, const DisplayObject& d);
// One label in the sans-serif family, its top-left at (x, y).
void paintLabel(cairo_t* cr, std::string_view text, double x, double y, double size, uint32_t rgb);

}  // namespace rt
