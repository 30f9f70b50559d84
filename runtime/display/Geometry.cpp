/*
 * Implements rectangle overlap and union, and the affine arithmetic that carries points and boxes
 * between an object's space and its parent's. Matrices are built by compose, chained by then and
 * undone by inverted; applyBounds takes a box through one.
 */
#include "runtime/display/Geometry.h"

#include <algorithm>
#include <numbers>

namespace rt {

bool Rectangle::intersects(const Rectangle& o) const {
    // Strict comparisons: boxes that merely share an edge, such as 0..10 and 10..20, do not
    // intersect.
    return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() &&
           o.y < bottom();
}

Rectangle Rectangle::intersection(const Rectangle& o) const {
    if (!intersects(o)) return {};
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), btm = std::min(bottom(), o.bottom());
    return {l, t, r - l, btm - t};
}

Rectangle Rectangle::unite(const Rectangle& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), btm = std::max(bottom(), o.bottom());
    return {l, t, r - l, btm - t};
}

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    Matrix m;
    if (rotationDeg == 0) {
        m.a = scaleX;
        m.d = scaleY;
    } else {
        // With y pointing down, 90 degrees at scale 1 gives b = 1 and c = -1, so (1, 0) maps to
        // (0, 1).
        double r = rotationDeg * std::numbers::pi / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        m.a = scaleX * cs;
        m.b = scaleX * sn;
        m.c = -scaleY * sn;
        m.d = scaleY * cs;
    }
    m.tx = x;
    m.ty = y;
    return m;
}

Matrix Matrix::then(const Matrix& o) const {
    Matrix m;
    m.a = o.a * a + o.c * b;
    m.b = o.b * a + o.d * b;
    m.c = o.a * c + o.c * d;
    m.d = o.b * c + o.d * d;
    // This translation passes through the outer matrix: a shift of 5 inside a scale of 2 becomes
    // 10.
    m.tx = o.a * tx + o.c * ty + o.tx;
    m.ty = o.b * tx + o.d * ty + o.ty;
    return m;
}

bool Matrix::invertible() const {
    const double det = a * d - b * c;
    return det != 0 && std::isfinite(det);
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return Matrix{0, 0, 0, 0, 0, 0};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the linear part already inverted above. For scale 2 and tx 10, a is 0.5 and tx is -5,
    // so 16 maps back to 3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rectangle Matrix::applyBounds(const Rectangle& r) const {
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme one.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace rt
