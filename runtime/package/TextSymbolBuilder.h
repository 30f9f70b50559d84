// Makes the text field of a text symbol: rectangle, default format, initial text and field flags.
#pragma once

#include <memory>

#include "runtime/package/ClipPackage.h"

namespace rt {

class DisplayObject;

std::shared_ptr<DisplayObject> buildTextField(const TextSymbol& text);

}  // namespace rt
