// Plain 2D geometry of the display list: points, axis-aligned rectangles and the affine matrix
// that places an object in its parent (scale, rotation, translation). Values only; no events.
#pragma once

#include <cmath>
#include <string>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool intersects(const Rectangle& o) const;
    Rectangle intersection(const Rectangle& o) const;  // empty (all zero) when apart
    // The smallest rectangle holding both; an empty side is ignored.
    Rectangle unite(const Rectangle& o) const;
    bool operator==(const Rectangle&) const = default;
};

// | a c tx |
// | b d ty |  maps (x, y) to (a x + c y + tx, b x + d y + ty)
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point applyDelta(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // this first, then `outer` (the parent's matrix): outer * this.
    Matrix then(const Matrix& outer) const;
    Matrix inverted() const;  // a singular matrix inverts to all zero
    // False for a singular matrix (a scale of 0 flattens what it draws to no area).
    bool invertible() const;
    // The bounds of a transformed rectangle.
    Rectangle applyBounds(const Rectangle& r) const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace rt
