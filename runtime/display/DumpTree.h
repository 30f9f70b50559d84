// A text view of a display subtree for tests and people: one line per object, indented by depth,
// with its type, name, frame/label, visibility, position and its own details (text, bitmap size).
#pragma once

#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

// Lines look like: `MovieClip "Fun13_mc" at (10, 20) frame=2/5 label="on"` and end with
// " hidden" when the object is not visible.
std::string dumpTree(const DisplayObject& root);

}  // namespace rt
