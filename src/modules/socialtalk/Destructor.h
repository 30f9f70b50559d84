// The social-talk module's release operation: takes a display object apart child by child and
// out of its parent, or empties a list releasing each element. It returns nothing, so a caller
// drops its own field afterwards. Any failure ends the release quietly.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace modules::socialtalk::Destructor {

// A container is released child by child (a clip stopped first), a bitmap loses its data; then
// the object leaves its parent, or unloads the loader that holds it. Null does nothing.
void destruct(const std::shared_ptr<rt::DisplayObject>& mObj);
// A loader is unloaded and nothing more; otherwise the children, from the last index down, are
// released when still inside.
void destructChildren(rt::DisplayObjectContainer& mContainer);

// A list: its elements are taken out from the front and released one by one until it is empty.
template <class T>
void destruct(std::vector<std::shared_ptr<T>>& aList) {
    while (!aList.empty()) {
        std::shared_ptr<T> front = aList.front();
        aList.erase(aList.begin());
        destruct(std::static_pointer_cast<rt::DisplayObject>(front));
    }
}

}  // namespace modules::socialtalk::Destructor
