// A display object made only of vector drawing; it takes no input (a press on it goes to the
// nearest interactive ancestor).
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject, private GraphicsOwner {
    RT_OBJECT(Shape, DisplayObject)

public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle localBounds() const override { return graphics_.bounds(); }
    bool hitTestLocal(Point local, bool shapeFlag) const override {
        return graphics_.hitTest(local, shapeFlag);
    }

private:
    void graphicsChanged() override { markChanged(); }
    Graphics graphics_{this};
};

}  // namespace rt
