// Recorded vector drawing of a Shape or Sprite: fills, line styles, paths, rectangles, circles,
// ellipses and wedges, kept as commands for a renderer to replay. Bounds and hit tests come from
// the commands; nothing is rasterised here. A copy shares the recorded drawing (and its polygons)
// until either side draws, so every instance of a package's shape holds one drawing.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

// Told of every change to a drawing: the object that shows it (the packer keeps drawings without
// any display object, so the drawing knows its owner only through this).
class GraphicsOwner {
public:
    virtual void graphicsChanged() = 0;

protected:
    ~GraphicsOwner() = default;
};

struct GraphicsCommand {
    enum class Kind {
        BeginFill,
        EndFill,
        LineStyle,
        MoveTo,
        LineTo,
        CurveTo,
        Rect,
        RoundRect,
        Circle,
        Ellipse,
        Wedge,
    };
    Kind kind;
    // Kind-dependent: fill/line colour and alpha; thickness; coordinates; sizes and angles.
    uint32_t color = 0;
    double alpha = 1;
    double thickness = 0;
    double x = 0, y = 0;    // point, rectangle corner, circle/wedge centre
    double x2 = 0, y2 = 0;  // curve anchor; rectangle width/height; ellipse size
    double radius = 0;      // circle/wedge radius; round-rect corner width
    double startAngle = 0;  // wedge, degrees
    double arcAngle = 0;    // wedge, degrees
};

class Graphics {
public:
    // The object that shows this drawing is told of every change (see DisplayObject::markChanged).
    explicit Graphics(GraphicsOwner* owner = nullptr) : owner_(owner) {}
    // A copy shares the drawing, never the owner.
    Graphics(const Graphics& other) : drawing_(other.drawing_) {}
    Graphics& operator=(const Graphics& other);

    // drawing
    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    void endFill();
    // thickness NaN (the default) turns strokes off.
    void lineStyle(double thickness = std::nan(""), uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::nan(""));
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // A pie slice from startAngle through arcAngle degrees (clockwise on screen).
    void drawWedge(double x, double y, double radius, double startAngle, double arcAngle);

    // Adds another drawing's commands after this one's; into an empty drawing it is shared.
    void append(const Graphics& other);

    // reading
    const std::vector<GraphicsCommand>& commands() const;
    bool empty() const { return !drawing_ || drawing_->commands.empty(); }
    Rectangle bounds() const;  // strokes widen by half their thickness
    // Holds every pixel a renderer may paint for this drawing (control points, mitred corners):
    // wider than bounds, for redrawing only what changed.
    Rectangle paintBounds() const;
    // shapeFlag false: inside the bounds; true: inside a filled shape or on a stroke.
    bool hitTest(Point p, bool shapeFlag) const;
    // Colour (0xAARRGGBB, alpha pre-applied) of the topmost fill covering p, or 0 when none.
    uint32_t colorAt(Point p) const;

private:
    struct Flattened;
    struct Drawing {
        std::vector<GraphicsCommand> commands;
        mutable std::shared_ptr<const Flattened> cache;  // made on first use
    };
    const Flattened& flattened() const;
    void add(GraphicsCommand c);
    // The drawing to change: this object's own, copied first when it is shared.
    Drawing& own();

    GraphicsOwner* owner_ = nullptr;
    std::shared_ptr<Drawing> drawing_;  // null: nothing drawn; shared by copies until one changes
};

}  // namespace rt
