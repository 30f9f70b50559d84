// The base of everything on the display list: a name, a place in a parent (position, scale,
// rotation), look flags (alpha, visible, filters, mask, blend mode) and geometry queries.
// Display objects are held by std::shared_ptr (make them with std::make_shared); a container owns
// its children and a child points back at its parent without owning it. Events bubble to the
// parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/kernel/EventDispatcher.h"

namespace rt {

class DisplayObjectContainer;
class InteractiveObject;
class Stage;

// A filter as data: kept on the object and read back by code and by a renderer.
struct BitmapFilter {
    enum class Kind { ColorMatrix, Glow, Blur, DropShadow };
    Kind kind = Kind::ColorMatrix;
    std::vector<double> matrix;  // colour matrix: 20 entries, row-major 4x5
    uint32_t color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    double distance = 4;  // drop shadow
    double angle = 45;    // drop shadow, degrees
    int32_t quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const BitmapFilter&) const = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
    RT_OBJECT(DisplayObject, EventDispatcher)

public:
    DisplayObject();
    ~DisplayObject() override;

    static void bindMembers(ClassBinder<DisplayObject>& b);

    // identity and place
    const std::string& name() const { return name_; }
    void setName(std::string_view n);
    DisplayObjectContainer* parent() const;
    Stage* stage() const { return stage_; }
    // The top-level object under the stage that holds this (the application root), or the top of
    // a tree that is off the stage.
    DisplayObject* root() const;
    EventDispatcher* eventParent() const override;

    // transform in the parent
    double x() const { return x_; }
    void setX(double v) { changeTo(x_, v); }
    double y() const { return y_; }
    void setY(double v) { changeTo(y_, v); }
    double scaleX() const { return scaleX_; }
    void setScaleX(double v) { changeTo(scaleX_, v); }
    double scaleY() const { return scaleY_; }
    void setScaleY(double v) { changeTo(scaleY_, v); }
    double rotation() const { return rotation_; }
    void setRotation(double deg);  // kept within -180..180 as classic code expects
    Matrix matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
    // Takes position, scale and rotation from a matrix without skew.
    void setMatrix(const Matrix& m);
    // Size in the parent's coordinates, from content bounds; setting it scales (a text field
    // resizes its box instead, so the setters are virtual).
    double width() const;
    virtual void setWidth(double v);
    double height() const;
    virtual void setHeight(double v);

    // look
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const std::vector<BitmapFilter>& filters() const { return filters_; }
    void setFilters(std::vector<BitmapFilter> f);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    // One mask masks one object: giving it to another takes it from the first. An object in use
    // as a mask is neither drawn nor hit itself; it only clips what it masks.
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskOwner_ != nullptr; }
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v) { changeTo(cacheAsBitmap_, v); }
    const std::string& blendMode() const { return blendMode_; }
    void setBlendMode(std::string_view m);

    // drawing
    // What this object shows changed (its place, look, content or children): the stage it is
    // on, or the stage of the object it masks, counts a change (Stage::changeCount) and draws
    // again, unless an object on the way up is hidden or fully clear. The setters call it; a
    // subclass calls it for content of its own.
    void markChanged();
    // Where a frame renderer last drew this object and its children (stage pixels, filters'
    // spread included) and in which of its frames; kept here so a redraw of the changed areas
    // needs no look-up per object. Only the renderer writes it.
    struct DrawRecord {
        Rectangle bounds;
        uint64_t frame = 0;    // 0: never drawn
        uint64_t version = 0;  // a bitmap's picture version when drawn
        uint8_t kind = 0;      // the renderer's own note of what kind of object this is
        // The renderer's notes for passing over a part of the tree where nothing changed: the
        // matrix it was placed with on the frame, whether it was drawn straight onto the frame,
        // what its part of the tree holds and the opaque pixels its drawing fills whole.
        bool straight = false;
        uint8_t holds = 0;
        double place[6] = {};
        int32_t cover[4] = {};
    };
    DrawRecord& drawRecord() const { return drawRecord_; }
    // The stage's own change count (Stage::ownChangeCount) at this object's last shown change.
    uint64_t changedAt() const { return changedAt_; }
    // changeSerial() at the last change of this object or of anything it holds (its children and
    // theirs, a button's looks, a mask), shown or not: a part of the tree not changed since a
    // serial is as it was then.
    uint64_t changedWithinAt() const { return changedWithinAt_; }
    // Changes made to display objects so far, on every thread.
    static uint64_t changeSerial();

    // geometry
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // This object's matrix to the stage (or to the top of its tree when off the stage).
    Matrix concatenatedMatrix() const;
    // Bounds of the content in the coordinates of `space` (null: the stage/top coordinates).
    Rectangle getBounds(const DisplayObject* space) const;
    Rectangle getRect(const DisplayObject* space) const { return getBounds(space); }
    // The pointer position in this object's coordinates.
    double mouseX() const;
    double mouseY() const;
    // (x, y) in stage coordinates; shapeFlag tests the drawn shapes rather than the bounds.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // content hooks for subclasses
    // Bounds of this object's own content and children, in its own coordinates; empty when none.
    virtual Rectangle localBounds() const;
    // Whether this object's own content (and children) covers the local point.
    virtual bool hitTestLocal(Point local, bool shapeFlag) const;
    // Extra fields for rt::dumpTree ("frame=2/5 label=\"idle\"", "text=\"...\""); an override
    // appends to its base's text.
    virtual std::string describe() const { return {}; }

    // type queries that avoid dynamic casts on hot paths
    bool isContainer() const { return isContainer_; }
    bool isInteractive() const { return isInteractive_; }
    bool isButton() const { return isButton_; }  // a SimpleButton, which holds its looks
    bool isClip() const { return isClip_; }  // a MovieClip

    // Whether any display object of this thread listens for `type` now. Exact for "added",
    // "removed", "addedToStage" and "removedFromStage" (a move of a child with nobody listening
    // dispatches nothing); true for any other type.
    static bool anyListensFor(std::string_view type);

protected:
    bool isContainer_ = false;
    bool isInteractive_ = false;
    bool isButton_ = false;
    bool isClip_ = false;

    void listeningChanged(std::string_view type, bool listening) override;

private:
    friend class DisplayObjectContainer;
    friend class SimpleButton;
    friend class Stage;
    friend class DisplayRegistry;
    friend void collectSubtree(DisplayObject& root,
                               std::vector<std::shared_ptr<DisplayObject>>& out);

    void setStageRecursive(Stage* s);
    // Counts a change on the stage when `from` shows, and stamps `changed` (may be null) and any
    // object masked on the way up as changed.
    static void markShownChange(const DisplayObject* changed, const DisplayObject* from);
    // Before leaving the stage: the area it was drawn at is drawn again.
    void uncoverDrawn();
    template <class T>
    void changeTo(T& field, const T& v) {
        if (field == v) return;
        field = v;
        markChanged();
    }

    std::string name_;
    DisplayObject* up_ = nullptr;  // the container (or button) that holds this
    Stage* stage_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool cacheAsBitmap_ = false;
    std::vector<BitmapFilter> filters_;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOwner_ = nullptr;  // the object this one masks; it holds this alive
    std::string blendMode_ = "normal";
    size_t registrySlot_ = 0;
    uint64_t createdSerial_ = 0;
    uint8_t frameTypes_ = 0;  // bits: listens for enterFrame (1), exitFrame (2)
    uint8_t treeTypes_ = 0;   // bits: listens for added, removed, addedToStage, removedFromStage
    bool inFrameListeners_ = false;
    mutable uint64_t changedAt_ = 0;
    mutable uint64_t changedWithinAt_ = 0;
    mutable DrawRecord drawRecord_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
