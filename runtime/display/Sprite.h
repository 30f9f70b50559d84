// A container with its own vector drawing, the button-like flags, a replaceable hit area and
// dragging within a rectangle.
#pragma once

#include <memory>
#include <optional>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer, private GraphicsOwner {
    RT_OBJECT(Sprite, DisplayObjectContainer)

public:
    ~Sprite() override;
    static void bindMembers(ClassBinder<Sprite>& b);

    // drawing
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // pointer
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // When set, presses hit this sprite where the hit area's shapes are, not where its own are.
    const std::shared_ptr<DisplayObject>& hitArea() const { return hitArea_; }
    void setHitArea(std::shared_ptr<DisplayObject> area) { hitArea_ = std::move(area); }

    // dragging: follows the pointer (on the stage) until stopDrag; `bounds` is in parent
    // coordinates
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();
    bool isDragging() const { return dragging_; }
    // Called by the Stage on pointer moves while dragging.
    void dragTo(Point stagePoint);

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;

private:
    void graphicsChanged() override { markChanged(); }
    Graphics graphics_{this};
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    std::shared_ptr<DisplayObject> hitArea_;
    bool dragging_ = false;
    Point dragOffset_;
    std::optional<Rectangle> dragBounds_;
};

}  // namespace rt
