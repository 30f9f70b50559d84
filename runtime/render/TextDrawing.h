// Text fields on the snapshot: their box (background, border) and their text in the fixed font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <cairo.h>

namespace rt {

class DisplayObject;

// Draws text top-left at (x, y), clipped to a box of the given size (0: no clip).
using FixedTextFn = std::function<void(const std::string& text, double x, double y, double size,
                                       uint32_t rgb, double boxWidth, double boxHeight)>;

// Draws `d` when it is a text field and gives true; false for any other object.
bool paintTextField(cairo_t* cr, const DisplayObject& d, const FixedTextFn& drawText);

}  // namespace rt
