#include "runtime/render/StageRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/TextDrawing.h"
#include "runtime/text/TextBlock.h"
#include "runtime/text/TextField.h"

namespace rt {

namespace {

void setSource(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                          (rgb & 0xff) / 255.0, alpha);
}

uint32_t premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) | pre(p & 0xff);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    auto un = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
    return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

// ---- filters, on premultiplied ARGB pixels (`stride` in pixels) --------------------------------

uint8_t clampByte(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// A colour matrix works on straight colour: R' = a0 R + a1 G + a2 B + a3 A + a4, and so on.
void applyColorMatrix(const std::vector<double>& m, uint32_t* px, int32_t w, int32_t h, int stride) {
    if (m.size() < 20) return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& p = px[static_cast<size_t>(y) * stride + x];
            const uint32_t u = unpremultiply(p);
            const double c[4] = {double((u >> 16) & 0xff), double((u >> 8) & 0xff), double(u & 0xff),
                                 double(u >> 24)};
            uint8_t out[4];
            for (int r = 0; r < 4; ++r)
                out[r] = clampByte(m[r * 5] * c[0] + m[r * 5 + 1] * c[1] + m[r * 5 + 2] * c[2] +
                                   m[r * 5 + 3] * c[3] + m[r * 5 + 4]);
            p = premultiply((uint32_t{out[3]} << 24) | (uint32_t{out[0]} << 16) |
                            (uint32_t{out[1]} << 8) | out[2]);
        }
}

// A box blur of one channel plane, `passes` times each way (three passes come near a gaussian).
void blurPlane(std::vector<double>& plane, int32_t w, int32_t h, double blurX, double blurY,
               int32_t passes) {
    std::vector<double> line;
    auto run = [&](int32_t count, int32_t length, size_t step, size_t lineStep, int32_t radius) {
        if (radius <= 0) return;
        line.resize(static_cast<size_t>(length));
        for (int32_t i = 0; i < count; ++i) {
            const size_t base = static_cast<size_t>(i) * lineStep;
            for (int32_t k = 0; k < length; ++k) line[static_cast<size_t>(k)] = plane[base + k * step];
            double sum = 0;
            for (int32_t k = -radius; k <= radius; ++k)
                if (k >= 0 && k < length) sum += line[static_cast<size_t>(k)];
            const double n = 2.0 * radius + 1;
            for (int32_t k = 0; k < length; ++k) {
                plane[base + k * step] = sum / n;
                const int32_t in = k + radius + 1, out = k - radius;
                if (in < length) sum += line[static_cast<size_t>(in)];
                if (out >= 0) sum -= line[static_cast<size_t>(out)];
            }
        }
    };
    const int32_t rx = static_cast<int32_t>(std::lround(blurX / 2)), ry = static_cast<int32_t>(std::lround(blurY / 2));
    for (int32_t pass = 0; pass < std::max(passes, 1); ++pass) {
        run(h, w, 1, static_cast<size_t>(w), rx);
        run(w, h, static_cast<size_t>(w), 1, ry);
    }
}

void applyFilter(const BitmapFilter& f, uint32_t* px, int32_t w, int32_t h, int stride) {
    using Kind = BitmapFilter::Kind;
    if (f.kind == Kind::ColorMatrix) return applyColorMatrix(f.matrix, px, w, h, stride);
    const size_t n = static_cast<size_t>(w) * h;
    auto at = [&](int32_t x, int32_t y) -> uint32_t& { return px[static_cast<size_t>(y) * stride + x]; };
    if (f.kind == Kind::Blur) {
        for (int shift : {24, 16, 8, 0}) {
            std::vector<double> plane(n);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) plane[size_t(y) * w + x] = (at(x, y) >> shift) & 0xff;
            blurPlane(plane, w, h, f.blurX, f.blurY, f.quality);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    uint32_t& p = at(x, y);
                    p = (p & ~(0xffu << shift)) | (uint32_t{clampByte(plane[size_t(y) * w + x])} << shift);
                }
        }
        // Premultiplied colour never exceeds its alpha.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint32_t& p = at(x, y);
                const uint32_t a = p >> 24;
                auto cap = [a](uint32_t c) { return std::min(c, a); };
                p = (a << 24) | (cap((p >> 16) & 0xff) << 16) | (cap((p >> 8) & 0xff) << 8) | cap(p & 0xff);
            }
        return;
    }
    // Glow and drop shadow: the shape's alpha (or, inside, its inverse), blurred, moved for a
    // shadow, strengthened and tinted, then drawn behind the shape (or over it, inside it).
    std::vector<double> plane(n, 0);
    int32_t dx = 0, dy = 0;
    if (f.kind == Kind::DropShadow) {
        const double rad = f.angle * std::numbers::pi / 180;
        dx = static_cast<int32_t>(std::lround(std::cos(rad) * f.distance));
        dy = static_cast<int32_t>(std::lround(std::sin(rad) * f.distance));
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t sx = x - dx, sy = y - dy;
            const double a = sx >= 0 && sy >= 0 && sx < w && sy < h ? double(at(sx, sy) >> 24) : 0.0;
            plane[size_t(y) * w + x] = f.inner ? 255 - a : a;
        }
    blurPlane(plane, w, h, f.blurX, f.blurY, f.quality);
    const double r = (f.color >> 16) & 0xff, g = (f.color >> 8) & 0xff, b = f.color & 0xff;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& p = at(x, y);
            const double own = (p >> 24) / 255.0;
            double s = std::clamp(plane[size_t(y) * w + x] * f.strength, 0.0, 255.0) / 255.0 * f.alpha;
            if (f.inner) s *= own;  // only inside the shape
            const double keep = f.knockout ? 0.0 : 1.0;
            double out[4];
            const double mine[4] = {double((p >> 16) & 0xff), double((p >> 8) & 0xff), double(p & 0xff),
                                    double(p >> 24)};
            const double tint[4] = {r * s, g * s, b * s, 255 * s};
            for (int c = 0; c < 4; ++c) {
                if (f.inner)  // over the shape
                    out[c] = tint[c] + keep * mine[c] * (1 - s);
                else if (f.knockout)  // the glow alone, where the shape is not
                    out[c] = tint[c] * (1 - own);
                else  // behind the shape
                    out[c] = mine[c] + tint[c] * (1 - own);
            }
            p = (uint32_t{clampByte(out[3])} << 24) | (uint32_t{clampByte(out[0])} << 16) |
                (uint32_t{clampByte(out[1])} << 8) | clampByte(out[2]);
        }
}

// Applies `m` when the result still has an area: an object scaled to nothing along an axis (a
// progress bar at 0) draws nothing, and handing cairo such a matrix would put the context in an
// error state that silently drops everything drawn after it in the frame.
bool applyMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm, current, product;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_get_matrix(cr, &current);
    cairo_matrix_multiply(&product, &cm, &current);
    if (cairo_matrix_invert(&product) != CAIRO_STATUS_SUCCESS) return false;
    cairo_transform(cr, &cm);
    return true;
}


// How far the filters spread what the object draws, in its own units.
double filterSpread(const std::vector<BitmapFilter>& filters) {
    double spread = 0;
    for (const BitmapFilter& f : filters)
        if (f.kind != BitmapFilter::Kind::ColorMatrix)
            spread = std::max(spread, std::max(f.blurX, f.blurY) +
                                          (f.kind == BitmapFilter::Kind::DropShadow ? f.distance : 0));
    return spread;
}

// A box in a drawing's own units, grown point by point; a point that is not a number makes it
// unknown (it may reach anywhere).
struct LocalBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false, unknown = false;
    void add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            unknown = true;
            return;
        }
        if (!any) {
            x0 = x1 = x;
            y0 = y1 = y;
            any = true;
            return;
        }
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Every point a shape command traces lies in this box (a curve within its control points).
    void addShape(const GraphicsCommand& c) {
        using K = GraphicsCommand::Kind;
        switch (c.kind) {
            case K::MoveTo:
            case K::LineTo:
                add(c.x, c.y);
                break;
            case K::CurveTo:
                add(c.x, c.y);
                add(c.x2, c.y2);
                break;
            case K::Rect:
            case K::RoundRect:
            case K::Ellipse:
                add(c.x, c.y);
                add(c.x + c.x2, c.y + c.y2);
                break;
            case K::Circle:
            case K::Wedge:
                add(c.x - std::abs(c.radius), c.y - std::abs(c.radius));
                add(c.x + std::abs(c.radius), c.y + std::abs(c.radius));
                break;
            default:
                break;
        }
    }
};

// `p` through `m`, as cairo_matrix_transform_point does it.
inline void transformPoint(const cairo_matrix_t& m, double& x, double& y) {
    const double px = x;
    x = m.xx * px + m.xy * y + m.x0;
    y = m.yx * px + m.yy * y + m.y0;
}

// Whether what a drawing traces under the current matrix can touch a pixel of the current
// clip, or of `kept` on the device when only those pixels are kept. A fill or stroke that
// cannot is left out: it would change no pixel the clip lets through, so leaving it out changes
// none either (only the work of tracing a shape far off the frame, such as the rest of a long
// scrolling track, is saved).
class ClipReach {
public:
    ClipReach(cairo_t* cr, const std::optional<LocalBox>& kept) {
        cairo_get_matrix(cr, &m_);
        pixel_ = leastPixelSpan();
        if (kept) {
            clip_ = *kept;
            inverse_ = m_;
            inverted_ = cairo_matrix_invert(&inverse_) == CAIRO_STATUS_SUCCESS;
            local_ = inDrawing(*kept);
            return;
        }
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        LocalBox clip;
        clip.add(x0, y0);
        clip.add(x1, y1);
        local_ = clip;
        clip_ = onDevice(clip, 0);
    }
    // Whether the clip lies so far inside the ellipse centred at (cx, cy) with radii rx and ry
    // that its stroke, `halfWidth` each side of the curve, touches no pixel of it (the felt
    // inside a table's rim). Every point of the ellipse shrunk about its centre by the stroke's
    // reach, a pixel or two more for the antialiased edge, lies that far from the curve.
    bool deepInside(double cx, double cy, double rx, double ry, double halfWidth) const {
        if (local_.unknown || !local_.any) return false;
        const double pixel = pixelSpan();
        if (!(pixel > 0)) return false;
        constexpr double kEdge = 2;
        const double reach = halfWidth + kEdge * pixel;
        const double k = 1 - reach / std::min(rx, ry);
        if (!(k > 0) || !std::isfinite(k)) return false;
        for (const auto& [x, y] : {std::pair{local_.x0, local_.y0}, std::pair{local_.x1, local_.y0},
                                   std::pair{local_.x0, local_.y1}, std::pair{local_.x1, local_.y1}}) {
            const double u = (x - cx) / (k * rx), v = (y - cy) / (k * ry);
            if (!(u * u + v * v <= 1)) return false;
        }
        return true;
    }
    // Whether the outline cairo fills for the shape `c` has no edge through the clip but level
    // ones, the clip's box lying wholly inside or outside it or between the upright sides of
    // a box: a fill of it then gives each pixel there the same coverage wherever the clip ends
    // (a row's level edges start and end beside it, where a clip keeps where they do).
    // `unturned`: the matrix keeps level lines level.
    // `pad`, in the drawing's units, widens the outline first (a stroke's reach); `within`,
    // the box in the drawing's units (of the clip when not given).
    bool clearOf(const GraphicsCommand& c, bool unturned, double pad = 0,
                 const LocalBox* within = nullptr) const {
        const LocalBox& box = within ? *within : local_;
        if (box.unknown || !box.any || !(pad >= 0) || !std::isfinite(pad)) return false;
        const double pixel = pixelSpan();
        if (!(pixel > 0)) return false;
        constexpr double kEdge = 2;
        const double margin = kEdge * pixel + pad;
        using K = GraphicsCommand::Kind;
        switch (c.kind) {
            case K::Circle:
                return clearOfEllipse(box, c.x, c.y, std::abs(c.radius), std::abs(c.radius), margin);
            case K::Ellipse:
                return c.x2 > 0 && c.y2 > 0 &&
                       clearOfEllipse(box, c.x + c.x2 / 2, c.y + c.y2 / 2, c.x2 / 2, c.y2 / 2, margin);
            case K::Rect:
            case K::RoundRect: {
                if (!unturned) return false;
                // The corners' arcs and the upright sides lie in a strip along each side.
                const double x0 = std::min(c.x, c.x + c.x2), x1 = std::max(c.x, c.x + c.x2);
                const double y0 = std::min(c.y, c.y + c.y2), y1 = std::max(c.y, c.y + c.y2);
                double r = c.kind == K::RoundRect ? std::min({c.radius / 2, c.x2 / 2, c.y2 / 2}) : 0;
                if (!(r > 0)) r = 0;
                auto meets = [&](double a, double b) {
                    return box.x0 - margin < b && a < box.x1 + margin && box.y0 - margin < y1 &&
                           y0 < box.y1 + margin;
                };
                return std::isfinite(x0 + x1 + y0 + y1 + r) && !meets(x0, x0 + r) && !meets(x1 - r, x1);
            }
            default:
                return false;
        }
    }
    // A device box in the drawing's units: the box round its corners taken back through the
    // matrix (unknown when the matrix flattens).
    LocalBox inDrawing(const LocalBox& device) const {
        LocalBox b;
        if (!inverted_) {
            b.unknown = true;
            return b;
        }
        for (const auto& [x, y] : {std::pair{device.x0, device.y0}, std::pair{device.x1, device.y0},
                                   std::pair{device.x0, device.y1}, std::pair{device.x1, device.y1}}) {
            double ux = x, uy = y;
            transformPoint(inverse_, ux, uy);
            b.add(ux, uy);
        }
        return b;
    }
    // `pad`, in the drawing's units, widens the box first (a stroke's half width and mitres).
    bool misses(const LocalBox& b, double pad) const {
        if (b.unknown || !b.any || clip_.unknown || !clip_.any || !(pad >= 0) || !std::isfinite(pad))
            return false;
        const LocalBox d = onDevice(b, pad);
        // A pixel more each way for the antialiased edge and cairo's fixed-point rounding.
        constexpr double kEdge = 1;
        return d.x1 + kEdge <= clip_.x0 || d.x0 - kEdge >= clip_.x1 || d.y1 + kEdge <= clip_.y0 ||
               d.y0 - kEdge >= clip_.y1;
    }

private:
    // The most drawing units a device pixel spans, asked for each row a redrawn box parts.
    double pixelSpan() const { return pixel_; }
    // One over the matrix's least stretch; zero when the matrix flattens.
    double leastPixelSpan() const {
        const double s = m_.xx * m_.xx + m_.yx * m_.yx + m_.xy * m_.xy + m_.yy * m_.yy;
        const double det = m_.xx * m_.yy - m_.xy * m_.yx;
        const double spread = std::sqrt(std::max(0.0, s * s - 4 * det * det));
        const double least = std::sqrt(std::max(0.0, (s - spread) / 2));
        return least > 1e-9 ? 1 / least : 0;
    }
    // The clip's box, widened by `margin`, wholly inside the ellipse centred at (cx, cy) with
    // radii rx and ry, or wholly outside it.
    bool clearOfEllipse(const LocalBox& box, double cx, double cy, double rx, double ry,
                        double margin) const {
        if (!(rx > 0) || !(ry > 0) || !std::isfinite(cx + cy + rx + ry)) return false;
        // Every point of the ellipse shrunk about its centre by 1 - margin / least radius lies
        // that far inside it; every point past it grown by 1 + margin / least radius, that far
        // outside.
        const double shrunk = 1 - margin / std::min(rx, ry);
        bool inside = shrunk > 0;
        for (const auto& [x, y] : {std::pair{box.x0, box.y0}, std::pair{box.x1, box.y0},
                                   std::pair{box.x0, box.y1}, std::pair{box.x1, box.y1}}) {
            if (!inside) break;
            const double u = (x - cx) / (shrunk * rx), v = (y - cy) / (shrunk * ry);
            inside = u * u + v * v <= 1;
        }
        if (inside) return true;
        // Outside: the box's nearest point to the centre, past the grown ellipse.
        const double grown = 1 + margin / std::min(rx, ry);
        const double u = std::clamp(0.0, (box.x0 - cx) / (grown * rx), (box.x1 - cx) / (grown * rx));
        const double v = std::clamp(0.0, (box.y0 - cy) / (grown * ry), (box.y1 - cy) / (grown * ry));
        return u * u + v * v > 1;
    }

    LocalBox onDevice(const LocalBox& b, double pad) const {
        LocalBox d;
        for (const auto& [x, y] : {std::pair{b.x0 - pad, b.y0 - pad}, std::pair{b.x1 + pad, b.y0 - pad},
                                   std::pair{b.x0 - pad, b.y1 + pad}, std::pair{b.x1 + pad, b.y1 + pad}})
            d.add(m_.xx * x + m_.xy * y + m_.x0, m_.yx * x + m_.yy * y + m_.y0);
        return d;
    }

    cairo_matrix_t m_;
    double pixel_ = 0;
    cairo_matrix_t inverse_{};
    bool inverted_ = false;
    LocalBox local_;  // the clip's box in the drawing's units
    LocalBox clip_;
};

// Device pixels, [x0, x1) x [y0, y1).
struct Box {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    Box unite(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box meet(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool meets(const Box& o) const { return !meet(o).empty(); }
};

// Whole pixels below and above `v`, held within reach of the frame (a value that is not a
// number lies far off). Plain x86-64 has no instruction for floor and ceil, and the walk before
// each frame asks them of every object it meets.
int32_t floorWithin(double v) {
    v = v == v ? std::clamp(v, -1e7, 1e7) : -1e7;
    const auto i = static_cast<int32_t>(v);
    return i - (v < i);
}
int32_t ceilWithin(double v) {
    v = v == v ? std::clamp(v, -1e7, 1e7) : -1e7;
    const auto i = static_cast<int32_t>(v);
    return i + (v > i);
}

// The whole pixels `r` touches.
Box boxAround(const Rectangle& r) {
    return {floorWithin(r.x), floorWithin(r.y), ceilWithin(r.right()), ceilWithin(r.bottom())};
}

Rectangle toRect(const Box& b) {
    return {double(b.x0), double(b.y0), double(b.x1 - b.x0), double(b.y1 - b.y0)};
}

// The part of the frame to draw again: a few boxes, merged where they overlap or where one box
// costs little more than two.
class Damage {
public:
    explicit Damage(Box frame) : frame_(frame) {}
    void add(const Rectangle& r) {
        if (r.isEmpty()) return;
        const Box b = boxAround(r).meet(frame_);
        if (!b.empty()) boxes_.push_back(b);
    }
    void addAll() { boxes_.assign(1, frame_); }
    bool empty() const { return boxes_.empty(); }
    const std::vector<Box>& boxes() const { return boxes_; }
    // `r` in whole pixels, as the walk records places.
    bool meets(const Rectangle& r) const {
        if (r.isEmpty()) return false;
        return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& d) {
            return r.x < d.x1 && d.x0 < r.right() && r.y < d.y1 && d.y0 < r.bottom();
        });
    }
    void simplify(size_t most) {
        // A box inside another adds nothing: largest first, each kept only when no kept box
        // holds it (a scrolled background's box takes in everything on it).
        std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.area() > b.area(); });
        size_t kept = 0;
        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& b = boxes_[i];
            bool held = false;
            for (size_t k = 0; k < kept && !held; ++k) held = boxes_[k].meet(b).area() == b.area();
            if (!held) boxes_[kept++] = b;
        }
        boxes_.resize(kept);
        if (boxes_.size() > 32) {  // a crowd of changes: one box round them all
            Box all = boxes_.front();
            for (const Box& b : boxes_) all = all.unite(b);
            boxes_.assign(1, all);
            return;
        }
        // Join the pair whose union adds the least area until few are left; a pair whose union
        // adds little is always joined: each box costs a walk of the whole tree besides its
        // pixels (a row of small lights is one box, not one each). Each pair's cost is kept,
        // and only the joined box's pairs are counted again.
        constexpr int64_t kJoinedFree = 64 * 64;
        const size_t n = boxes_.size();
        if (n < 2) return;
        auto grow = [this](size_t i, size_t j) {
            return boxes_[i].unite(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area() +
                   boxes_[i].meet(boxes_[j]).area();
        };
        cost_.assign(n * n, 0);
        alive_.assign(n, 1);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) cost_[i * n + j] = grow(i, j);
        for (size_t left = n; left > 1; --left) {
            size_t bi = 0, bj = 0;
            int64_t best = 0;
            bool found = false;
            for (size_t i = 0; i < n; ++i) {
                if (!alive_[i]) continue;
                for (size_t j = i + 1; j < n; ++j)
                    if (alive_[j] && (!found || cost_[i * n + j] < best)) {
                        best = cost_[i * n + j];
                        bi = i;
                        bj = j;
                        found = true;
                    }
            }
            if (best > kJoinedFree && left <= most) break;
            boxes_[bi] = boxes_[bi].unite(boxes_[bj]);
            alive_[bj] = 0;
            for (size_t k = 0; k < n; ++k)
                if (alive_[k] && k != bi) cost_[std::min(k, bi) * n + std::max(k, bi)] = grow(std::min(k, bi), std::max(k, bi));
        }
        size_t left = 0;
        for (size_t i = 0; i < n; ++i)
            if (alive_[i]) boxes_[left++] = boxes_[i];
        boxes_.resize(left);
    }
    int64_t area() const {
        int64_t a = 0;
        for (const Box& b : boxes_) a += b.area();
        return a;
    }

private:
    Box frame_;
    std::vector<Box> boxes_;
    std::vector<int64_t> cost_;  // what joining boxes i < j adds, at i * n + j
    std::vector<char> alive_;
};

}  // namespace

// Pictures as cairo reads them, kept while their pixels stay as they were: an opaque picture is
// read where it lies, a see-through one from a premultiplied copy. Pictures not drawn in a frame
// are let go after it.
class PictureCache {
public:
    PictureCache() = default;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache() {
        for (auto& entry : entries_) cairo_surface_destroy(entry.second.surface);
    }

    // Borrowed until the next sweep.
    cairo_surface_t* surfaceFor(const std::shared_ptr<BitmapData>& data) {
        Entry& e = entries_[data.get()];
        e.used = true;
        if (e.surface && e.version == data->version() && e.alive.lock() == data) return e.surface;
        if (e.surface) cairo_surface_destroy(e.surface);
        e.alive = data;
        e.version = data->version();
        const int32_t w = data->width(), h = data->height();
        const auto& px = data->pixels();
        bool opaque = !data->transparent();
        if (!opaque) opaque = std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(px.data()));
        const int stride = w * static_cast<int>(sizeof(uint32_t));
        if (opaque) {
            // Straight and premultiplied are one where alpha is full; an opaque picture's own
            // alpha bytes do not count (RGB24 ignores them). Cairo only reads these pixels.
            e.premultiplied.clear();
            e.premultiplied.shrink_to_fit();
            e.surface = cairo_image_surface_create_for_data(
                bytes, data->transparent() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h, stride);
        } else {
            e.premultiplied.resize(px.size());
            std::transform(px.begin(), px.end(), e.premultiplied.begin(), premultiply);
            e.surface = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(e.premultiplied.data()), CAIRO_FORMAT_ARGB32, w, h,
                stride);
        }
        return e.surface;
    }

    // After a frame that drew a part (and so did not use the rest): lets go of pictures no
    // longer alive, or not drawn for a long while (their copies would stay for the run).
    void sweepGone() {
        constexpr uint32_t kIdleFrames = 300;
        for (auto it = entries_.begin(); it != entries_.end();) {
            Entry& e = it->second;
            e.idle = e.used ? 0 : e.idle + 1;
            e.used = false;
            if (e.alive.expired() || e.idle > kIdleFrames) {
                cairo_surface_destroy(it->second.surface);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void sweep() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.used) {
                it->second.used = false;
                ++it;
            } else {
                cairo_surface_destroy(it->second.surface);
                it = entries_.erase(it);
            }
        }
    }

private:
    struct Entry {
        std::weak_ptr<BitmapData> alive;
        uint64_t version = 0;
        cairo_surface_t* surface = nullptr;
        std::vector<uint32_t> premultiplied;
        bool used = false;
        uint32_t idle = 0;  // frames drawn in part since it was last used
    };
    std::unordered_map<const BitmapData*, Entry> entries_;
};

namespace {

enum : uint8_t { kPicture = 1, kDrawing, kButton, kField, kTextLine, kSprite, kContainer, kOther };

// What the painter draws of an object, by its type: asked once, kept on the object.
uint8_t kindOf(const DisplayObject& d) {
    uint8_t& kind = d.drawRecord().kind;
    if (kind) return kind;
    if (dynamic_cast<const Bitmap*>(&d))
        kind = kPicture;
    else if (dynamic_cast<const Shape*>(&d))
        kind = kDrawing;
    else if (dynamic_cast<const SimpleButton*>(&d))
        kind = kButton;
    else if (dynamic_cast<const TextField*>(&d))
        kind = kField;
    else if (dynamic_cast<const TextLine*>(&d))  // a container that draws text too
        kind = kTextLine;
    else if (dynamic_cast<const Sprite*>(&d))
        kind = kSprite;
    else
        kind = d.isContainer() ? kContainer : kOther;
    return kind;
}

// `o`'s matrix, then `parent`'s: cairo_matrix_multiply's sums, written out.
cairo_matrix_t placeIn(const Matrix& o, const cairo_matrix_t& parent) {
    return {o.a * parent.xx + o.b * parent.xy,           o.a * parent.yx + o.b * parent.yy,
            o.c * parent.xx + o.d * parent.xy,           o.c * parent.yx + o.d * parent.yy,
            o.tx * parent.xx + o.ty * parent.xy + parent.x0, o.tx * parent.yx + o.ty * parent.yy + parent.y0};
}

// Grows `out` by the device box of `local` under `m`, a pixel wider each way for antialiased
// edges and smoothed pictures.
void reachOf(const cairo_matrix_t& m, const Rectangle& local, LocalBox& out) {
    if (local.isEmpty()) return;
    constexpr double kEdge = 2;
    for (const auto& [x, y] :
         {std::pair{local.x, local.y}, std::pair{local.right(), local.y},
          std::pair{local.x, local.bottom()}, std::pair{local.right(), local.bottom()}}) {
        const double px = m.xx * x + m.xy * y + m.x0, py = m.yx * x + m.yy * y + m.y0;
        out.add(px - kEdge, py - kEdge);
        out.add(px + kEdge, py + kEdge);
    }
}

// Where a mask's shape can let anything through, on the device, `m` being the mask's place
// there: what the painter draws of it as a mask (its own content whatever its own look, and
// its shown children), each part's box. False when it cannot tell: a filter spreads a part
// past its box and the engine's text lines draw anywhere.
bool maskReach(const DisplayObject& o, const cairo_matrix_t& m, LocalBox& out, bool top = true) {
    if (!top) {
        if (!o.visible() || o.alpha() <= 0) return true;
        if (!o.filters().empty()) return false;
    }
    switch (kindOf(o)) {
        case kPicture:
            if (const auto& data = static_cast<const Bitmap&>(o).bitmapData(); data && !data->disposed())
                reachOf(m, {0, 0, double(data->width()), double(data->height())}, out);
            return !out.unknown;
        case kDrawing:
            reachOf(m, static_cast<const Shape&>(o).graphics().paintBounds(), out);
            return !out.unknown;
        case kButton:
            if (auto state = static_cast<const SimpleButton&>(o).currentState())
                return maskReach(*state, placeIn(state->matrix(), m), out, false);
            return true;
        case kField:
            reachOf(m, o.localBounds(), out);
            return !out.unknown;
        case kTextLine:
            return false;
        case kSprite:
            reachOf(m, static_cast<const Sprite&>(o).graphics().paintBounds(), out);
            break;
        default:
            break;
    }
    if (o.isContainer())
        for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children())
            if (!child->isMask() && !maskReach(*child, placeIn(child->matrix(), m), out, false)) return false;
    return !out.unknown;
}

// The whole pixels a mask can let through when it clips `owner` drawn under `ownerPlace`; null
// when that is not known.
std::optional<Box> maskBox(const DisplayObject& owner, const DisplayObject& mask,
                           const cairo_matrix_t& ownerPlace) {
    // The mask stands where its own chain of transforms puts it, relative to the owner's.
    const Matrix toOwner = mask.concatenatedMatrix().then(owner.concatenatedMatrix().inverted());
    LocalBox reach;
    if (!maskReach(mask, placeIn(toOwner, ownerPlace), reach)) return std::nullopt;
    if (!reach.any) return Box{};
    return Box{floorWithin(reach.x0), floorWithin(reach.y0), ceilWithin(reach.x1), ceilWithin(reach.y1)};
}

class Painter {
public:
    // `shapeOnly`: draws coverage alone, for a mask (fills and strokes in the source already set).
    Painter(cairo_t* cr, const RenderOptions& options, PictureCache& pictures,
            bool shapeOnly = false)
        : cr_(cr), options_(options), pictures_(pictures), shapeOnly_(shapeOnly) {}

    // Draws only the objects that meet `damage`, where the records of `frame` say each lies
    // (an object without a record of that frame is drawn); a filter's picture spans what it
    // would on the whole frame `frameArea`, however little of it is drawn. With `kept`, only
    // those pixels of the frame are kept: this painter's context clips to them, and `along`, a
    // context on the same target, along their rows across the frame; `reach(x0, x1, y0, y1)`
    // is told before anything is painted through `along` between those columns and rows.
    void drawOnly(uint64_t frame, const Damage& damage, const Box& frameArea, const Box* kept = nullptr,
                  cairo_t* along = nullptr, std::function<void(int32_t, int32_t, int32_t, int32_t)> reach = {}) {
        frame_ = frame;
        damage_ = &damage;
        frameArea_ = &frameArea;
        kept_ = kept;
        along_ = along;
        reach_ = std::move(reach);
    }

    void paint(const DisplayObject& d) {
        if (!d.visible() || d.alpha() <= 0) return;
        const DisplayObject::DrawRecord* record =
            frame_ && d.drawRecord().frame == frame_ ? &d.drawRecord() : nullptr;
        if (record && !damage_->meets(record->bounds)) return;
        const Rectangle* above = drawn_;
        drawn_ = record ? &record->bounds : nullptr;
        cairo_save(cr_);
        if (applyMatrix(cr_, d.matrix())) paintPlaced(d, record);
        cairo_restore(cr_);
        drawn_ = above;
    }

    // The object's content and children in its own coordinates (BitmapData.draw ignores the
    // source's own place and look).
    void paintUntransformed(const DisplayObject& d) { paintContent(d); }

    void paintChildren(const DisplayObjectContainer& c) {
        // A child in use as a mask is not drawn: it only clips the object it masks.
        for (const auto& child : c.children())
            if (!child->isMask()) paint(*child);
    }

private:
    void paintPlaced(const DisplayObject& d, const DisplayObject::DrawRecord* record) {
        const auto& mask = d.mask();
        const bool group = d.alpha() < 1 || mask;
        // A layer is made along the kept rows, so that what it holds is cut as on the whole
        // frame, and painted back within the kept pixels.
        cairo_t* const target = cr_;
        const bool along = group && kept_ && along_ && cr_ != along_;
        if (along) {
            cairo_matrix_t place;
            cairo_get_matrix(cr_, &place);
            cairo_save(along_);
            cairo_new_path(along_);
            cairo_set_matrix(along_, &place);
            cr_ = along_;
        }
        if (group) {
            // A masked object's layer need only cover what its mask lets through, as a whole
            // drawing cuts it: cairo's coverage along a row depends on where the clip cuts
            // the shapes drawn there. A translucent one's need only cover where it draws,
            // which cuts none of its shapes.
            cairo_matrix_t place;
            cairo_get_matrix(cr_, &place);
            std::optional<Box> layer;
            if (mask)
                layer = maskBox(d, *mask, place);
            else if (record)
                layer = boxAround(record->bounds);
            if (layer) {
                cairo_identity_matrix(cr_);
                cairo_rectangle(cr_, layer->x0, layer->y0, layer->x1 - layer->x0, layer->y1 - layer->y0);
                cairo_clip(cr_);
                cairo_set_matrix(cr_, &place);
            }
            cairo_push_group(cr_);
        }
        if (d.filters().empty())
            paintContent(d);
        else
            paintFiltered(d);
        if (!group) return;
        cairo_pattern_t* content = cairo_pop_group(cr_);
        cairo_pattern_t* shape = nullptr;
        if (mask) {
            // The mask's own shape, placed as it stands relative to the object, lets through
            // what it covers; its colours and alpha do not matter.
            cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
            paintMaskShape(d, *mask);
            shape = cairo_pop_group(cr_);
        }
        if (along) {
            cairo_restore(along_);
            cr_ = target;
        }
        if (mask) {
            if (d.alpha() >= 1) {
                // Masked straight onto the target: the same sums as through a layer of its
                // own, without clearing and copying one.
                clipToKept();
                cairo_set_source(cr_, content);
                cairo_mask(cr_, shape);
                cairo_pattern_destroy(shape);
                cairo_pattern_destroy(content);
                return;
            }
            cairo_push_group(cr_);
            cairo_set_source(cr_, content);
            cairo_mask(cr_, shape);
            cairo_pattern_destroy(shape);
            cairo_pattern_destroy(content);
            content = cairo_pop_group(cr_);
        }
        clipToKept();
        cairo_set_source(cr_, content);
        cairo_paint_with_alpha(cr_, d.alpha());
        cairo_pattern_destroy(content);
    }

    // Clips to the kept pixels, for what gives each pixel the same value wherever the clip
    // ends: a picture, filled boxes, a layer painted back. The caller restores.
    bool clipsToKept() const { return kept_ && cr_ == along_ && !withinKeptColumns(); }
    void clipToKept() {
        if (!clipsToKept()) return;
        cairo_matrix_t place;
        cairo_get_matrix(cr_, &place);
        cairo_identity_matrix(cr_);
        cairo_rectangle(cr_, kept_->x0, kept_->y0, kept_->x1 - kept_->x0, kept_->y1 - kept_->y0);
        cairo_clip(cr_);
        cairo_set_matrix(cr_, &place);
    }

    // Before a shape or text is painted through the context along the kept rows [y0, y1): the
    // columns it may paint there are told.
    void reachAlongRows(int32_t y0, int32_t y1) {
        if (!reach_) return;
        if (drawn_)
            reach_(floorWithin(drawn_->x), ceilWithin(drawn_->right()), y0, y1);
        else
            reach_(INT32_MIN, INT32_MAX, y0, y1);
    }

    // The context along the kept rows [y0, y1), placed, coloured and set to fill or stroke
    // as the painter's own is, its path laid; the caller restores it.
    cairo_t* alongRows(int32_t y0, int32_t y1, const cairo_path_t* path) {
        reachAlongRows(y0, y1);
        cairo_matrix_t place;
        cairo_get_matrix(cr_, &place);
        cairo_save(along_);
        cairo_identity_matrix(along_);
        cairo_new_path(along_);
        cairo_rectangle(along_, frameArea_->x0, y0, frameArea_->x1 - frameArea_->x0, y1 - y0);
        cairo_clip(along_);
        cairo_set_matrix(along_, &place);
        cairo_set_source(along_, cairo_get_source(cr_));
        cairo_set_line_width(along_, cairo_get_line_width(cr_));
        cairo_set_fill_rule(along_, cairo_get_fill_rule(cr_));
        if (path) cairo_append_path(along_, path);
        return along_;
    }

    // Fills or strokes the path with `paintPath` (which keeps it), `shapes` being what the path
    // holds (null for an open path) and `pad` how far past them the paint reaches. Cairo
    // samples each pixel row of the shapes in parts or whole as every edge of theirs on that
    // row within the clip decides, and cuts the edges where the clip ends: where only some
    // pixels are kept, a row through which an edge of the shapes passes (but a level one) is
    // painted with the clip along the whole row, and the rest within the kept pixels alone,
    // their coverage whole or none wherever the clip ends. Rows are parted where neither row
    // beside the cut is crossed, so that the cut's own ends change nothing kept. `boxes`: the
    // shapes are unturned rectangles alone, filled as boxes, each pixel's coverage its own.
    // `stroke`: a stroke, whose outline round a circle or ellipse is a ring: rows no edge of
    // it crosses lie inside or outside the ring, where it paints nothing.
    void paintShapes(const ClipReach& reach, std::span<const GraphicsCommand* const> shapes, double pad,
                     bool boxes, bool unturned, bool stroke, const std::function<void(cairo_t*)>& paintPath) {
        // Drawn whole, or cut by no clip sideways: the clip cuts only rows in the ring.
        if (!kept_ || !along_ || withinKeptColumns()) return paintPath(cr_);
        const bool ring = stroke && std::all_of(shapes.begin(), shapes.end(), [](const GraphicsCommand* c) {
            return c && (c->kind == GraphicsCommand::Kind::Circle || c->kind == GraphicsCommand::Kind::Ellipse);
        });
        const bool inLayer = cr_ == along_;  // a layer made along the kept rows
        auto clearIn = [&](int32_t y0, int32_t y1) {
            LocalBox rows;
            rows.add(kept_->x0, y0);
            rows.add(kept_->x1, y1);
            const LocalBox local = reach.inDrawing(rows);
            return std::all_of(shapes.begin(), shapes.end(), [&](const GraphicsCommand* c) {
                return c && reach.clearOf(*c, unturned, pad, &local);
            });
        };
        const bool open = std::any_of(shapes.begin(), shapes.end(), [](const GraphicsCommand* c) { return !c; });
        const bool clear = boxes || (!open && clearIn(kept_->y0, kept_->y1));
        if (clear && ring) return;
        if (clear && !inLayer) return paintPath(cr_);
        // Setting a clip takes the path: it is laid again after each.
        cairo_path_t* path = cairo_copy_path(cr_);
        // Rows past where the object draws hold nothing of it, nor any edge within two rows.
        const int32_t top = drawn_ ? floorWithin(drawn_->y) : INT32_MIN;
        const int32_t bottom = drawn_ ? ceilWithin(drawn_->bottom()) : INT32_MAX;
        auto paintRows = [&](int32_t y0, int32_t y1, bool whole) {
            y0 = std::max(y0, top);
            y1 = std::min(y1, bottom);
            if (y1 <= y0 || (!whole && ring)) return;
            if (whole && !inLayer) {
                paintPath(alongRows(y0, y1, path));
                cairo_new_path(along_);
                cairo_restore(along_);
                return;
            }
            cairo_save(cr_);
            cairo_matrix_t place;
            cairo_get_matrix(cr_, &place);
            cairo_identity_matrix(cr_);
            const int32_t x0 = whole ? frameArea_->x0 : kept_->x0, x1 = whole ? frameArea_->x1 : kept_->x1;
            cairo_new_path(cr_);
            cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
            cairo_clip(cr_);
            cairo_set_matrix(cr_, &place);
            cairo_append_path(cr_, path);
            paintPath(cr_);
            cairo_restore(cr_);
        };
        if (clear)
            paintRows(kept_->y0, kept_->y1, false);
        else if (open)
            paintRows(kept_->y0, kept_->y1, true);
        else
            paintCrossedRows([&](int32_t y0, int32_t y1) { return y1 <= top || y0 >= bottom || clearIn(y0, y1); },
                             paintRows);
        cairo_new_path(cr_);
        cairo_append_path(cr_, path);
        cairo_path_destroy(path);
    }

    // Parts the kept rows: runs of rows an edge crosses, each widened by two rows that are not,
    // painted along the whole rows, runs that come near joined; the rest within the kept pixels.
    void paintCrossedRows(const std::function<bool(int32_t, int32_t)>& clearIn,
                          const std::function<void(int32_t, int32_t, bool)>& paintRows) {
        crossed_.assign(static_cast<size_t>(kept_->y1 - kept_->y0), 0);
        for (int32_t y = kept_->y0; y < kept_->y1; ++y)
            crossed_[static_cast<size_t>(y - kept_->y0)] = !clearIn(y, y + 1);
        constexpr int32_t kBeside = 2;
        int32_t done = kept_->y0, from = 0, to = 0;
        bool run = false;
        for (int32_t y = kept_->y0; y <= kept_->y1; ++y) {
            if (y < kept_->y1 && !crossed_[static_cast<size_t>(y - kept_->y0)]) continue;
            const int32_t a = std::max(kept_->y0, y - kBeside), b = std::min(kept_->y1, y + 1 + kBeside);
            if (run && a <= to && y < kept_->y1) {
                to = b;
                continue;
            }
            if (run) {
                paintRows(done, from, false);
                paintRows(from, to, true);
                done = to;
            }
            from = a, to = b, run = y < kept_->y1;
        }
        paintRows(done, kept_->y1, false);
    }

    std::vector<char> crossed_;  // paintShapes' rows crossed by an edge, from the kept top

    // Whether the object being drawn lies within the kept columns: the clip along the kept
    // rows then cuts none of it sideways and it paints no pixel past them.
    bool withinKeptColumns() const {
        return drawn_ && drawn_->x >= kept_->x0 && drawn_->right() <= kept_->x1;
    }

    // The kept pixels, as ClipReach takes them.
    std::optional<LocalBox> keptBox() const {
        if (!kept_) return std::nullopt;
        LocalBox b;
        b.add(kept_->x0, kept_->y0);
        b.add(kept_->x1, kept_->y1);
        return b;
    }

    void paintMaskShape(const DisplayObject& owner, const DisplayObject& mask) {
        cairo_save(cr_);
        // The mask's place in the owner's coordinates: its own chain of transforms, then back
        // out of the owner's.
        const Matrix toOwner = mask.concatenatedMatrix().then(owner.concatenatedMatrix().inverted());
        if (applyMatrix(cr_, toOwner)) {
            cairo_set_source_rgba(cr_, 0, 0, 0, 1);
            Painter(cr_, options_, pictures_, true).paintContent(mask);
        }
        cairo_restore(cr_);
    }

    // The object drawn alone into a picture of its own, its filters applied in their order to
    // that picture's pixels, and the result drawn in its place.
    void paintFiltered(const DisplayObject& d) {
        // Where the object lands on the target, widened by what the filters spread.
        const Rectangle local = d.getBounds(&d);
        if (local.isEmpty()) return;
        const double spread = filterSpread(d.filters());
        double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
        for (const auto& [cx, cy] : {std::pair{local.x, local.y},
                                     std::pair{local.x + local.width, local.y},
                                     std::pair{local.x, local.y + local.height},
                                     std::pair{local.x + local.width, local.y + local.height}}) {
            double dx = cx, dy = cy;
            cairo_user_to_device(cr_, &dx, &dy);
            x0 = std::min(x0, dx);
            y0 = std::min(y0, dy);
            x1 = std::max(x1, dx);
            y1 = std::max(y1, dy);
        }
        double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
        if (frameArea_) {
            cx0 = frameArea_->x0, cy0 = frameArea_->y0, cx1 = frameArea_->x1, cy1 = frameArea_->y1;
        } else {
            cairo_clip_extents(cr_, &cx0, &cy0, &cx1, &cy1);
            cairo_user_to_device(cr_, &cx0, &cy0);
            cairo_user_to_device(cr_, &cx1, &cy1);
        }
        const int32_t left = static_cast<int32_t>(std::floor(std::max(x0 - spread, std::min(cx0, cx1))));
        const int32_t top = static_cast<int32_t>(std::floor(std::max(y0 - spread, std::min(cy0, cy1))));
        const int32_t right = static_cast<int32_t>(std::ceil(std::min(x1 + spread, std::max(cx0, cx1))));
        const int32_t bottom = static_cast<int32_t>(std::ceil(std::min(y1 + spread, std::max(cy0, cy1))));
        if (right <= left || bottom <= top || (right - left) * int64_t{bottom - top} > (int64_t{1} << 26))
            return;
        const int32_t w = right - left, h = bottom - top;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* sub = cairo_create(img);
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -left, -top);
        cairo_matrix_multiply(&m, &m, &shift);
        cairo_set_matrix(sub, &m);
        Painter(sub, options_, pictures_).paintContent(d);
        cairo_destroy(sub);
        cairo_surface_flush(img);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img));
        const int stride = cairo_image_surface_get_stride(img) / 4;
        for (const BitmapFilter& f : d.filters()) applyFilter(f, px, w, h, stride);
        cairo_surface_mark_dirty(img);
        cairo_save(cr_);
        clipToKept();
        cairo_identity_matrix(cr_);
        cairo_set_source_surface(cr_, img, left, top);
        cairo_paint(cr_);
        cairo_restore(cr_);
        cairo_surface_destroy(img);
    }

    void paintContent(const DisplayObject& d) {
        switch (kindOf(d)) {
            case kPicture:
                paintBitmap(static_cast<const Bitmap&>(d));
                return;
            case kDrawing:
                paintGraphics(static_cast<const Shape&>(d).graphics());
                return;
            case kButton:
                if (auto state = static_cast<const SimpleButton&>(d).currentState()) paint(*state);
                return;
            case kField:
                paintText(d, paintTextField);
                return;
            case kTextLine:
                paintText(d, paintTextLine);
                break;
            case kSprite:
                paintGraphics(static_cast<const Sprite&>(d).graphics());
                break;
            default:
                break;
        }
        if (d.isContainer()) paintChildren(static_cast<const DisplayObjectContainer&>(d));
        if (options_.clipBoxes && dynamic_cast<const MovieClip*>(&d)) paintClipBox(d);
    }

    // Glyphs are painted each from its own picture, which a clip anywhere cuts exactly; an
    // unturned field's own clip and caret are boxes. A turned one's clip is a shape.
    void paintText(const DisplayObject& d, bool (*draw)(cairo_t*, const DisplayObject&)) {
        cairo_matrix_t place;
        cairo_get_matrix(cr_, &place);
        if (!(place.xy == 0 && place.yx == 0) && kept_ && along_ && cr_ != along_ && !withinKeptColumns()) {
            draw(alongRows(kept_->y0, kept_->y1, nullptr), d);
            cairo_new_path(along_);
            cairo_restore(along_);
            return;
        }
        if (!(place.xy == 0 && place.yx == 0) || !clipsToKept()) {
            draw(cr_, d);
            return;
        }
        cairo_save(cr_);
        clipToKept();
        draw(cr_, d);
        cairo_restore(cr_);
    }

    void paintClipBox(const DisplayObject& d) {
        Rectangle r = d.localBounds();
        if (r.isEmpty()) return;
        cairo_save(cr_);
        cairo_rectangle(cr_, r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1);
        cairo_set_line_width(cr_, 1);
        setSource(cr_, 0x00ff66, 0.6);
        cairo_stroke(cr_);
        cairo_restore(cr_);
        if (!d.name().empty()) paintLabel(cr_, d.name(), r.x + 2, r.y + 1, 9, 0x00ff66);
    }

    void paintBitmap(const Bitmap& bmp) {
        const auto& data = bmp.bitmapData();
        if (!data || data->disposed()) return;
        const bool clip = clipsToKept();
        if (clip) {
            cairo_save(cr_);
            clipToKept();
        }
        cairo_set_source_surface(cr_, pictures_.surfaceFor(data), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_),
                                 bmp.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_paint(cr_);
        if (clip) cairo_restore(cr_);
    }

    // A step of an open path from moveTo/lineTo/curveTo, a quadratic curve kept as the cubic
    // cairo draws.
    struct PathStep {
        enum class Kind : uint8_t { Move, Line, Curve } kind;
        double x1, y1, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    };
    // A shape of the fill begun: a command's own (`shape`), or the open path of `steps` from
    // `from` to `to` (`shape` null).
    struct FillPart {
        const GraphicsCommand* shape;
        size_t from, to;
    };

    void traceSteps(std::span<const PathStep> steps) {
        for (const PathStep& s : steps) {
            switch (s.kind) {
                case PathStep::Kind::Move:
                    cairo_move_to(cr_, s.x1, s.y1);
                    break;
                case PathStep::Kind::Line:
                    cairo_line_to(cr_, s.x1, s.y1);
                    break;
                case PathStep::Kind::Curve:
                    cairo_curve_to(cr_, s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
                    break;
            }
        }
    }

    // Lays the outline of a closed shape command on the current path.
    void traceShape(const GraphicsCommand& c) {
        switch (c.kind) {
            case GraphicsCommand::Kind::Rect:
                cairo_rectangle(cr_, c.x, c.y, c.x2, c.y2);
                break;
            case GraphicsCommand::Kind::RoundRect:
                roundRect(c.x, c.y, c.x2, c.y2, c.radius / 2);
                break;
            case GraphicsCommand::Kind::Circle:
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, c.x, c.y, c.radius, 0, 2 * std::numbers::pi);
                cairo_close_path(cr_);
                break;
            case GraphicsCommand::Kind::Ellipse:
                if (c.x2 <= 0 || c.y2 <= 0) return;
                cairo_save(cr_);
                cairo_translate(cr_, c.x + c.x2 / 2, c.y + c.y2 / 2);
                cairo_scale(cr_, c.x2 / 2, c.y2 / 2);
                cairo_new_sub_path(cr_);
                cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
                cairo_close_path(cr_);
                cairo_restore(cr_);
                break;
            case GraphicsCommand::Kind::Wedge: {
                double a0 = c.startAngle * std::numbers::pi / 180;
                double a1 = (c.startAngle + c.arcAngle) * std::numbers::pi / 180;
                cairo_move_to(cr_, c.x, c.y);
                if (c.arcAngle >= 0)
                    cairo_arc(cr_, c.x, c.y, c.radius, a0, a1);
                else
                    cairo_arc_negative(cr_, c.x, c.y, c.radius, a0, a1);
                cairo_close_path(cr_);
                break;
            }
            default:
                break;
        }
    }

    void paintGraphics(const Graphics& g) {
        if (g.empty()) return;
        // Replays the commands: a fill collects the shapes drawn until endFill (or the next fill);
        // strokes are drawn as each shape is added.
        bool filling = false;
        uint32_t fillColor = 0;
        double fillAlpha = 1;
        bool stroking = false;
        uint32_t lineColor = 0;
        double lineAlpha = 1, lineWidth = 1;
        const ClipReach reach(cr_, keptBox());
        bool fillReaches = false;  // the shapes of the fill begun can touch the clip
        bool fillAllBoxes = false;  // the fill begun holds unturned rectangles alone
        cairo_matrix_t placed;
        cairo_get_matrix(cr_, &placed);
        const bool unturned = placed.xy == 0 && placed.yx == 0;
        // The shapes of the fill begun, traced again when it ends (the matrix stays as it was,
        // so the path is the one each traced at first). `fillShapes`: each shape's command (null
        // for an open path); `fillBoxes`, whether they are unturned rectangles alone: cairo fills
        // those as boxes, each pixel's coverage its own, which a clip anywhere cuts exactly.
        std::vector<FillPart>& pending = fillParts_;
        std::vector<PathStep>& fillSteps = fillSteps_;
        std::vector<const GraphicsCommand*>& fillShapes = fillShapes_;
        const size_t pendingBase = pending.size(), stepsBase = fillSteps.size(), shapesBase = fillShapes.size();
        bool fillBoxes = true;
        // An open path from moveTo/lineTo/curveTo, traced as one shape when it ends.
        std::vector<PathStep>& steps = steps_;
        const size_t ownSteps = steps.size();

        auto strokeCurrent = [&](const GraphicsCommand* shape) {
            cairo_save(cr_);
            if (!shapeOnly_) setSource(cr_, lineColor, lineAlpha);
            const double width = lineWidth > 0 ? lineWidth : 1;
            cairo_set_line_width(cr_, width);
            // A stroke's outline lies within half its width of the line, its mitred corners
            // within the width.
            paintShapes(reach, {&shape, 1}, width, false, unturned, true,
                        [](cairo_t* c) { cairo_stroke_preserve(c); });
            cairo_restore(cr_);
        };
        // `shape`: the command traced, or null for the open path in `steps`. `strokeMisses`:
        // the shape's stroke is known to touch no pixel of the clip.
        auto addShape = [&](const LocalBox& box, const GraphicsCommand* shape, bool strokeMisses = false) {
            // A mitred corner reaches at most five line widths past the shape.
            const bool stroke = stroking && !strokeMisses &&
                                !reach.misses(box, 5 * (lineWidth > 0 ? lineWidth : 1));
            // A fill of unturned rectangles alone is a set of boxes, which cairo cuts to the clip
            // one by one before it sums them: a box wholly outside the clip is none of it.
            const bool fill = filling && fillReaches && !(fillAllBoxes && reach.misses(box, 0));
            if (!stroke && !fill) return;
            const std::span<const PathStep> open(steps.data() + ownSteps, steps.size() - ownSteps);
            if (stroke) {
                cairo_new_path(cr_);
                if (shape)
                    traceShape(*shape);
                else
                    traceSteps(open);
                strokeCurrent(shape);
                cairo_new_path(cr_);
            }
            if (fill) {
                if (shape) {
                    pending.push_back({shape, 0, 0});
                } else {
                    pending.push_back({nullptr, fillSteps.size(), fillSteps.size() + open.size()});
                    fillSteps.insert(fillSteps.end(), open.begin(), open.end());
                }
                if (kept_) fillShapes.push_back(shape);  // only a kept box's drawing asks them
                fillBoxes = fillBoxes && shape && shape->kind == GraphicsCommand::Kind::Rect && unturned;
            }
        };
        auto flushFill = [&] {
            if (filling && pending.size() > pendingBase) {
                cairo_save(cr_);
                cairo_new_path(cr_);
                for (size_t i = pendingBase; i < pending.size(); ++i) {
                    const FillPart& p = pending[i];
                    if (p.shape)
                        traceShape(*p.shape);
                    else
                        traceSteps({fillSteps.data() + p.from, p.to - p.from});
                }
                cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
                if (!shapeOnly_) setSource(cr_, fillColor, fillAlpha);
                paintShapes(reach, {fillShapes.data() + shapesBase, fillShapes.size() - shapesBase}, 0,
                            fillBoxes, unturned, false, [](cairo_t* c) { cairo_fill_preserve(c); });
                cairo_new_path(cr_);
                cairo_restore(cr_);
            }
            pending.resize(pendingBase);
            fillSteps.resize(stepsBase);
            fillShapes.resize(shapesBase);
            fillBoxes = true;
        };
        LocalBox pathBox;
        auto endPath = [&] {
            if (steps.size() > ownSteps) addShape(pathBox, nullptr);
            steps.resize(ownSteps);
            pathBox = {};
        };
        auto shapeBox = [](const GraphicsCommand& c) {
            LocalBox b;
            b.addShape(c);
            return b;
        };

        double curX = 0, curY = 0;
        const std::vector<GraphicsCommand>& commands = g.commands();
        for (size_t i = 0; i < commands.size(); ++i) {
            const GraphicsCommand& c = commands[i];
            switch (c.kind) {
                case GraphicsCommand::Kind::BeginFill: {
                    endPath();
                    flushFill();
                    filling = true;
                    fillColor = c.color;
                    fillAlpha = c.alpha;
                    // What this fill will hold, up to its end: a line may start at the pen.
                    LocalBox fillBox;
                    fillBox.add(curX, curY);
                    fillAllBoxes = unturned;
                    for (size_t k = i + 1; k < commands.size() &&
                                           commands[k].kind != GraphicsCommand::Kind::BeginFill &&
                                           commands[k].kind != GraphicsCommand::Kind::EndFill;
                         ++k) {
                        fillBox.addShape(commands[k]);
                        const auto kind = commands[k].kind;
                        fillAllBoxes = fillAllBoxes && (kind == GraphicsCommand::Kind::Rect ||
                                                        kind == GraphicsCommand::Kind::LineStyle);
                    }
                    fillReaches = !reach.misses(fillBox, 0);
                    break;
                }
                case GraphicsCommand::Kind::EndFill:
                    endPath();
                    flushFill();
                    filling = false;
                    break;
                case GraphicsCommand::Kind::LineStyle:
                    endPath();
                    stroking = !std::isnan(c.thickness);
                    lineColor = c.color;
                    lineAlpha = c.alpha;
                    lineWidth = c.thickness;
                    break;
                case GraphicsCommand::Kind::MoveTo:
                    endPath();
                    curX = c.x;
                    curY = c.y;
                    steps.push_back({PathStep::Kind::Move, c.x, c.y});
                    pathBox.add(c.x, c.y);
                    break;
                case GraphicsCommand::Kind::LineTo:
                    if (steps.size() == ownSteps) {
                        steps.push_back({PathStep::Kind::Move, curX, curY});
                        pathBox.add(curX, curY);
                    }
                    steps.push_back({PathStep::Kind::Line, c.x, c.y});
                    pathBox.addShape(c);
                    curX = c.x;
                    curY = c.y;
                    break;
                case GraphicsCommand::Kind::CurveTo: {
                    if (steps.size() == ownSteps) {
                        steps.push_back({PathStep::Kind::Move, curX, curY});
                        pathBox.add(curX, curY);
                    }
                    pathBox.addShape(c);
                    // A quadratic segment as the cubic cairo draws.
                    const double x0 = curX, y0 = curY, qx = c.x, qy = c.y, x1 = c.x2, y1 = c.y2;
                    steps.push_back({PathStep::Kind::Curve, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0),
                                     x1 + 2.0 / 3 * (qx - x1), y1 + 2.0 / 3 * (qy - y1), x1, y1});
                    curX = x1;
                    curY = y1;
                    break;
                }
                case GraphicsCommand::Kind::Rect:
                case GraphicsCommand::Kind::RoundRect:
                case GraphicsCommand::Kind::Wedge:
                    endPath();
                    addShape(shapeBox(c), &c);
                    break;
                case GraphicsCommand::Kind::Circle:
                    endPath();
                    addShape(shapeBox(c), &c,
                             stroking && reach.deepInside(c.x, c.y, std::abs(c.radius), std::abs(c.radius),
                                                          (lineWidth > 0 ? lineWidth : 1) / 2));
                    break;
                case GraphicsCommand::Kind::Ellipse:
                    endPath();
                    addShape(shapeBox(c), &c,
                             stroking && c.x2 > 0 && c.y2 > 0 &&
                                 reach.deepInside(c.x + c.x2 / 2, c.y + c.y2 / 2, c.x2 / 2, c.y2 / 2,
                                                  (lineWidth > 0 ? lineWidth : 1) / 2));
                    break;
            }
        }
        endPath();
        flushFill();
    }

    void roundRect(double x, double y, double w, double h, double r) {
        r = std::min({r, w / 2, h / 2});
        if (r <= 0) {
            cairo_rectangle(cr_, x, y, w, h);
            return;
        }
        const double pi = std::numbers::pi;
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
        cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
        cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
        cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr_);
    }

    cairo_t* cr_;
    const RenderOptions& options_;
    PictureCache& pictures_;
    bool shapeOnly_ = false;
    uint64_t frame_ = 0;
    const Damage* damage_ = nullptr;
    const Box* frameArea_ = nullptr;
    const Box* kept_ = nullptr;
    cairo_t* along_ = nullptr;  // on the same target, clipped along the kept rows
    std::function<void(int32_t, int32_t, int32_t, int32_t)> reach_;
    const Rectangle* drawn_ = nullptr;  // where the object being drawn lies on the frame, when known
    // paintGraphics' store, kept from drawing to drawing; a drawing works past what it found.
    std::vector<FillPart> fillParts_;
    std::vector<PathStep> fillSteps_, steps_;
    std::vector<const GraphicsCommand*> fillShapes_;
};


// How far a moved container, and with it what it holds, moved on the frame since the last one.
struct Carry {
    bool on = false;
    double dx = 0, dy = 0;
};

}  // namespace

// Where each plain container that moved stood on the frame (its matrix there), by the frame
// that drew it: the next frame's move is then known exactly. Entries of containers no longer
// moving are dropped as they age.
class MovedPlaces {
public:
    struct Place {
        uint64_t frame = 0;
        cairo_matrix_t m{};
    };
    using Map = std::unordered_map<const DisplayObject*, Place>;
    Map::const_iterator find(const DisplayObject* d) const { return places_.find(d); }
    Map::const_iterator end() const { return places_.end(); }
    void note(const DisplayObject* d, uint64_t frame, const cairo_matrix_t& m) { places_[d] = {frame, m}; }
    // After a frame: only places noted by it can serve the next one.
    void keepOnly(uint64_t frame) {
        if (places_.empty()) return;
        for (auto it = places_.begin(); it != places_.end();)
            it = it->second.frame == frame ? std::next(it) : places_.erase(it);
    }

private:
    Map places_;
};

namespace {

// Before a frame that draws only what changed: the place of everything the painter will draw,
// as it will draw it (the same visibility, matrices and filter pictures), recorded on each
// object, and the damage: the old and new places of what changed, appeared or went away since
// the frame `last`.
class DamageWalk {
public:
    // `part`: the frame is drawn only where it changed, each masked object only where its mask
    // can let it through (a frame drawn whole keeps its places whole, which serve as well).
    // `serial`: DisplayObject::changeSerial() when the frame `last` was drawn; `picturesSame`: no
    // picture's pixels changed since.
    DamageWalk(uint64_t frame, uint64_t last, uint64_t since, uint64_t serial, const Box& frameArea,
               Damage& damage, MovedPlaces& places, bool part, bool picturesSame)
        : frame_(frame), last_(last), since_(since), serial_(serial), frameArea_(frameArea),
          damage_(damage), places_(places), part_(part), picturesSame_(picturesSame) {}

    // Pixels that some opaque rectangle drawn straight onto the frame (no layer, filter or
    // mask on its way) fills whole: whatever lay under them, the frame there is the same.
    const std::vector<Box>& covers() const { return covers_; }

    void children(const DisplayObjectContainer& c, const cairo_matrix_t& m, Rectangle* bounds,
                  bool* changed) {
        for (const auto& child : c.children()) {
            if (child->isMask()) {
                gone(*child);
                continue;
            }
            const Rectangle b = visit(*child, m, changed);
            if (bounds) *bounds = bounds->unite(b);
        }
    }

private:
    // What a part of the tree holds that can change on the frame with no change counted on it:
    // a picture's pixels, and a mask's place (its own ancestors may move it).
    enum : uint8_t { kHoldsPicture = 1, kHoldsMasked = 2 };

    // Unchanged since the frame `last`, drawn then, and placed as then: it draws as then. (A
    // container carried by a move above is not placed as then.)
    bool asBefore(const DisplayObject& d) const {
        const DisplayObject::DrawRecord& record = d.drawRecord();
        return part_ && placeSame_ && record.frame == last_ && record.straight == straight_ &&
               d.changedWithinAt() <= serial_ && !(record.holds & kHoldsMasked) &&
               (picturesSame_ || !(record.holds & kHoldsPicture));
    }

    // An object drawn as in the last frame, and all it holds: their records serve this frame.
    void confirm(const DisplayObject& d) {
        DisplayObject::DrawRecord& record = d.drawRecord();
        record.frame = frame_;
        if (record.cover[2] > record.cover[0])
            covers_.push_back({record.cover[0], record.cover[1], record.cover[2], record.cover[3]});
        switch (record.kind) {
            case kButton:
                if (const auto& state = static_cast<const SimpleButton&>(d).currentState();
                    state && state->drawRecord().frame == last_)
                    confirm(*state);
                break;
            case kTextLine:
            case kSprite:
            case kContainer:
                for (const auto& child : static_cast<const DisplayObjectContainer&>(d).children())
                    if (!child->isMask() && child->drawRecord().frame == last_) confirm(*child);
                break;
            default:
                break;
        }
    }

    // A drawing that begins with one opaque filled rectangle, placed without turning: the
    // whole pixels inside it, noted on `record` too.
    void coverBy(const Graphics& g, const cairo_matrix_t& m, DisplayObject::DrawRecord& record) {
        if (m.xy != 0 || m.yx != 0) return;
        using K = GraphicsCommand::Kind;
        const auto& commands = g.commands();
        size_t i = 0;
        while (i < commands.size() && commands[i].kind == K::LineStyle) ++i;
        if (i + 1 >= commands.size() || commands[i].kind != K::BeginFill || commands[i].alpha < 1) return;
        const GraphicsCommand& r = commands[i + 1];
        // Alone in its fill: shapes filled together may cut holes in each other.
        if (r.kind != K::Rect || !(r.x2 > 0) || !(r.y2 > 0)) return;
        if (i + 2 < commands.size() && commands[i + 2].kind != K::EndFill &&
            commands[i + 2].kind != K::BeginFill)
            return;
        double x0 = r.x, y0 = r.y, x1 = r.x + r.x2, y1 = r.y + r.y2;
        transformPoint(m, x0, y0);
        transformPoint(m, x1, y1);
        const Box inner = Box{ceilWithin(std::min(x0, x1)), ceilWithin(std::min(y0, y1)),
                              floorWithin(std::max(x0, x1)), floorWithin(std::max(y0, y1))}
                              .meet(frameArea_);
        if (inner.empty()) return;
        covers_.push_back(inner);
        record.cover[0] = inner.x0;
        record.cover[1] = inner.y0;
        record.cover[2] = inner.x1;
        record.cover[3] = inner.y1;
    }

    // The device box of `local` (widened there by `pad`) and of the same box `by` the carry's
    // shift back, where it stood in the last frame, each a little wider for antialiased edges.
    void addOldAndNew(const cairo_matrix_t& m, const LocalBox& local, double pad, const Carry& by) {
        if (!local.any) return;
        if (local.unknown) {
            damage_.addAll();
            return;
        }
        LocalBox d;
        for (const auto& [x, y] : {std::pair{local.x0 - pad, local.y0 - pad}, std::pair{local.x1 + pad, local.y0 - pad},
                                   std::pair{local.x0 - pad, local.y1 + pad}, std::pair{local.x1 + pad, local.y1 + pad}}) {
            double px = x, py = y;
            transformPoint(m, px, py);
            d.add(px, py);
        }
        if (d.unknown) {
            damage_.addAll();
            return;
        }
        constexpr double kEdge = 2;
        auto add = [&](double x0, double y0, double x1, double y1) {
            damage_.add({x0 - kEdge, y0 - kEdge, x1 - x0 + 2 * kEdge, y1 - y0 + 2 * kEdge});
        };
        add(d.x0, d.y0, d.x1, d.y1);
        add(d.x0 - by.dx, d.y0 - by.dy, d.x1 - by.dx, d.y1 - by.dy);
    }

    // What a drawing carried by its container's move, itself unchanged, changes on the frame.
    // A drawing of filled rectangles alone, unturned, moved along one axis changes only the
    // pixels along each rectangle's two edges across that axis: inside them every pixel is
    // covered as it was (a track's long ground and rails, scrolled, change nothing between their
    // ends). Cairo fills such shapes as boxes, which a redrawn box's clip cuts exactly; any
    // other drawing changes within its old and new places, each redrawn box holding all of it.
    void addCarried(const Graphics& g, const cairo_matrix_t& m, const Carry& by) {
        using K = GraphicsCommand::Kind;
        const auto& commands = g.commands();
        const bool boxes = m.xy == 0 && m.yx == 0 && (by.dx == 0 || by.dy == 0) &&
                           std::all_of(commands.begin(), commands.end(), [](const GraphicsCommand& c) {
                               return c.kind == K::BeginFill || c.kind == K::EndFill || c.kind == K::Rect ||
                                      (c.kind == K::LineStyle && std::isnan(c.thickness));
                           });
        if (!boxes) {
            const Rectangle r = g.paintBounds();
            LocalBox box;
            if (!r.isEmpty()) {
                box.add(r.x, r.y);
                box.add(r.right(), r.bottom());
            }
            addOldAndNew(m, box, 0, by);
            return;
        }
        for (const GraphicsCommand& c : commands)
            if (c.kind == K::Rect) addEdges(m, c, by);
    }

    // The two edges of a filled, unturned rectangle across the axis it moved along, old and new.
    void addEdges(const cairo_matrix_t& m, const GraphicsCommand& c, const Carry& by) {
        double x0 = c.x, y0 = c.y, x1 = c.x + c.x2, y1 = c.y + c.y2;
        transformPoint(m, x0, y0);
        transformPoint(m, x1, y1);
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
            damage_.addAll();
            return;
        }
        const double l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
        constexpr double kEdge = 2;
        auto add = [&](double ax, double ay, double bx, double byy) {
            damage_.add({ax - kEdge, ay - kEdge, bx - ax + 2 * kEdge, byy - ay + 2 * kEdge});
        };
        if (by.dy == 0) {  // along x: the left and right edges, from where they were to where they are
            add(std::min(l, l - by.dx), t, std::max(l, l - by.dx), b);
            add(std::min(r, r - by.dx), t, std::max(r, r - by.dx), b);
        } else {
            add(l, std::min(t, t - by.dy), r, std::max(t, t - by.dy));
            add(l, std::min(b, b - by.dy), r, std::max(b, b - by.dy));
        }
    }

    // Drawn in the last frame, not in this one.
    void gone(const DisplayObject& d) {
        DisplayObject::DrawRecord& record = d.drawRecord();
        if (record.frame == last_) damage_.add(record.bounds);
        record.frame = 0;
    }

    Rectangle onFrame(const cairo_matrix_t& m, const Rectangle& local, double pad) const {
        if (local.isEmpty()) return {};
        if (m.xy == 0 && m.yx == 0) {  // not turned: two corners say it
            double ax = local.x, ay = local.y, bx = local.right(), by = local.bottom();
            transformPoint(m, ax, ay);
            transformPoint(m, bx, by);
            const double l = std::min(ax, bx), t = std::min(ay, by);
            return toRect(boxAround({l - pad, t - pad, std::max(ax, bx) - l + 2 * pad,
                                     std::max(ay, by) - t + 2 * pad}));
        }
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const auto& [cx, cy] : {std::pair{local.x, local.y}, std::pair{local.right(), local.y},
                                     std::pair{local.x, local.bottom()},
                                     std::pair{local.right(), local.bottom()}}) {
            double x = cx, y = cy;
            transformPoint(m, x, y);
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        return toRect(boxAround({x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad}));
    }

    // Where `d` and its children draw, on the frame; `changed` is set when anything in it did.
    Rectangle visit(const DisplayObject& d, const cairo_matrix_t& parent, bool* changedAbove) {
        if (asBefore(d)) {
            confirm(d);
            holds_ |= d.drawRecord().holds;
            return d.drawRecord().bounds;
        }
        if (!d.visible() || d.alpha() <= 0) {
            gone(d);
            return {};
        }
        const cairo_matrix_t m = placeIn(d.matrix(), parent);
        // Drawn only where it has an area, as the painter decides it: an unturned matrix with
        // both scales, or one cairo can invert.
        bool drawable = m.xx != 0 && m.yy != 0;
        if (m.xy != 0 || m.yx != 0) {
            cairo_matrix_t inverse = m;
            drawable = cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
        }
        if (!drawable) {
            gone(d);
            return {};
        }
        DisplayObject::DrawRecord& noted = d.drawRecord();
        const bool placeSameAbove = placeSame_;
        placeSame_ = noted.place[0] == m.xx && noted.place[1] == m.yx && noted.place[2] == m.xy &&
                     noted.place[3] == m.yy && noted.place[4] == m.x0 && noted.place[5] == m.y0;
        noted.place[0] = m.xx, noted.place[1] = m.yx, noted.place[2] = m.xy;
        noted.place[3] = m.yy, noted.place[4] = m.x0, noted.place[5] = m.y0;
        noted.straight = straight_;
        std::fill(std::begin(noted.cover), std::end(noted.cover), 0);
        const uint8_t holdsAbove = holds_;
        holds_ = 0;
        // Antialiased edges and smoothed pictures reach into the next pixel.
        constexpr double kEdge = 2;
        Rectangle b;
        bool changed = d.changedAt() > since_;
        bool inside = false;
        uint64_t version = 0;
        const uint8_t kind = kindOf(d);
        // Straight onto the frame: no layer (alpha, mask) or filter here or above.
        const bool straightAbove = straight_;
        straight_ = straight_ && d.alpha() >= 1 && !d.mask() && d.filters().empty();
        // Carried by a moved container: drawn straight last frame and now, and not changed itself
        // (its children then are carried too, unless they changed).
        const bool drawnLast = d.drawRecord().frame == last_;
        const Carry carryAbove = carry_;
        if (carry_.on && (changed || !drawnLast || !straight_)) carry_.on = false;
        const bool carried = carry_.on;
        // A plain container that moved by itself, with nothing of its own to draw: where it was
        // last frame, if it moved then too, tells how far it and what it holds moved now.
        bool moved = false;
        const bool plainHolder =
            straight_ && (kind == kContainer ||
                          (kind == kSprite && static_cast<const Sprite&>(d).graphics().empty()));
        if (!carried && changed && plainHolder) {
            const auto it = places_.find(&d);
            if (drawnLast && it != places_.end() && it->second.frame == last_ && it->second.m.xx == m.xx &&
                it->second.m.yx == m.yx && it->second.m.xy == m.xy && it->second.m.yy == m.yy) {
                carry_ = {true, m.x0 - it->second.m.x0, m.y0 - it->second.m.y0};
                moved = true;
            }
            places_.note(&d, frame_, m);
        }
        switch (kind) {
            case kPicture:
                if (const auto& data = static_cast<const Bitmap&>(d).bitmapData(); data && !data->disposed()) {
                    // A smoothed picture blends its edge pixels with the clear past them, half
                    // a picture pixel out, however far the matrix stretches that.
                    const double stretch = std::max(std::abs(m.xx) + std::abs(m.xy), std::abs(m.yx) + std::abs(m.yy));
                    const double spread =
                        static_cast<const Bitmap&>(d).smoothing() && std::isfinite(stretch) ? stretch / 2 : 0;
                    b = onFrame(m, {0, 0, double(data->width()), double(data->height())}, kEdge + spread);
                    version = data->version();
                    changed = changed || version != d.drawRecord().version;
                }
                break;
            case kDrawing:
                b = onFrame(m, static_cast<const Shape&>(d).graphics().paintBounds(), kEdge);
                if (straight_) coverBy(static_cast<const Shape&>(d).graphics(), m, noted);
                break;
            case kButton:
                if (auto state = static_cast<const SimpleButton&>(d).currentState())
                    b = visit(*state, m, &inside);
                break;
            case kField:
                b = onFrame(m, d.localBounds(), kEdge);  // a field draws within its box
                break;
            case kTextLine:
                // The engine's text lines are drawn where their glyphs fall: anywhere, as far
                // as this walk knows.
                b = toRect(frameArea_);
                children(static_cast<const DisplayObjectContainer&>(d), m, &b, &inside);
                break;
            case kSprite:
                b = onFrame(m, static_cast<const Sprite&>(d).graphics().paintBounds(), kEdge);
                if (straight_) coverBy(static_cast<const Sprite&>(d).graphics(), m, noted);
                children(static_cast<const DisplayObjectContainer&>(d), m, &b, &inside);
                break;
            case kContainer:
                children(static_cast<const DisplayObjectContainer&>(d), m, &b, &inside);
                break;
            default:
                break;
        }
        const bool straightHere = straight_;
        straight_ = straightAbove;
        carry_ = carryAbove;
        placeSame_ = placeSameAbove;
        if (kind == kPicture) holds_ |= kHoldsPicture;
        if (d.mask()) holds_ |= kHoldsMasked;
        noted.holds = holds_;
        holds_ |= holdsAbove;
        if (!d.filters().empty()) {
            // The filters' picture, as the painter cuts it: what the object holds, spread, on
            // the frame. A change anywhere inside changes all of it.
            const Rectangle local = d.getBounds(&d);
            b = local.isEmpty() ? Rectangle{}
                                : onFrame(m, local, 0);
            if (!b.isEmpty()) {
                const double spread = filterSpread(d.filters());
                const Box cut = boxAround({b.x - spread - 1, b.y - spread - 1, b.width + 2 * spread + 2,
                                           b.height + 2 * spread + 2})
                                    .meet(frameArea_);
                b = cut.empty() ? Rectangle{} : toRect(cut);
            }
            changed = changed || inside;
        }
        if (const auto& mask = d.mask()) {
            // The mask clips where it stands, which its own ancestors may have moved.
            const Matrix place = mask->concatenatedMatrix();
            uint64_t key = 1469598103934665603ULL;
            for (double v : {place.a, place.b, place.c, place.d, place.tx, place.ty}) {
                uint64_t bits = 0;
                std::memcpy(&bits, &v, sizeof bits);
                key = (key ^ bits) * 1099511628211ULL;
            }
            version ^= key;
            changed = changed || version != d.drawRecord().version;
            // Nothing of it shows past what its mask can let through.
            if (const std::optional<Box> through = part_ ? maskBox(d, *mask, m) : std::nullopt;
                through && !b.isEmpty()) {
                const Box cut = boxAround(b).meet(*through);
                b = cut.empty() ? Rectangle{} : toRect(cut);
            }
        }
        DisplayObject::DrawRecord& record = d.drawRecord();
        const bool wasDrawn = record.frame == last_;
        const bool holder = kind == kContainer || kind == kSprite;
        if (moved) {
            // Nothing of its own to draw: what it holds told its own changes.
        } else if (carried && kind == kDrawing) {
            addCarried(static_cast<const Shape&>(d).graphics(), m, carryAbove);
        } else if (carried && kind == kSprite) {
            addCarried(static_cast<const Sprite&>(d).graphics(), m, carryAbove);
        } else if (holder && !changed && wasDrawn && straightHere) {
            // Unchanged, drawn straight: its own drawing stands where it stood unless a container
            // above moved, which told that; what it holds told its own changes.
        } else if (changed || carried || !wasDrawn || record.bounds != b) {
            // (Carried a part of a pixel, its box in whole pixels may read the same.)
            damage_.add(b);
            if (wasDrawn) damage_.add(record.bounds);
        }
        record.bounds = b;
        record.frame = frame_;
        record.version = version;
        if (changed || inside) *changedAbove = true;
        return b;
    }

    uint64_t frame_, last_, since_, serial_;
    Box frameArea_;
    Damage& damage_;
    MovedPlaces& places_;
    bool part_;
    bool picturesSame_;
    bool straight_ = true;
    bool placeSame_ = true;  // the container being walked is placed on the frame as last frame
    uint8_t holds_ = 0;      // what the part of the tree being walked holds (kHolds...)
    Carry carry_;  // the move of the container being walked, while what it holds is carried
    std::vector<Box> covers_;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Paints the background and `object` over all of `surface`.
void paintSurface(cairo_surface_t* surface, const DisplayObject& object,
                  const RenderOptions& options, PictureCache& pictures) {
    cairo_t* cr = cairo_create(surface);
    setSource(cr, options.background & 0xffffff, ((options.background >> 24) & 0xff) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Painter painter(cr, options, pictures);
    if (const auto* stage = dynamic_cast<const Stage*>(&object)) {
        painter.paintChildren(*stage);
    } else {
        // Place the object as it stands: the transforms of its ancestors, then its own.
        const DisplayObject* up = object.parent();
        bool shown = true;
        double alpha = 1;
        for (const DisplayObject* a = up; a; a = a->parent()) {
            shown = shown && a->visible();
            alpha *= a->alpha();
        }
        if (shown && alpha > 0 && (!up || applyMatrix(cr, up->concatenatedMatrix()))) {
            if (alpha < 1) cairo_push_group(cr);
            painter.paint(object);
            if (alpha < 1) {
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, alpha);
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// Draws into a fresh surface; the caller destroys it.
cairo_surface_t* renderSurface(const DisplayObject& object, int32_t width, int32_t height,
                               const RenderOptions& options) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    PictureCache pictures;
    paintSurface(surface, object, options, pictures);
    return surface;
}

// Draws straight into `pixels` (width x height, rows without padding, as cairo lays out ARGB32)
// and leaves them straight, not premultiplied.
void renderInto(uint32_t* pixels, const DisplayObject& object, int32_t width, int32_t height,
                const RenderOptions& options, PictureCache& pictures) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height,
        width * static_cast<int>(sizeof(uint32_t)));
    paintSurface(surface, object, options, pictures);
    cairo_surface_destroy(surface);
    pictures.sweep();
    // Drawing over an opaque background leaves every pixel opaque, and an opaque premultiplied
    // pixel is its straight self; only a see-through background leaves pixels to convert.
    if ((options.background >> 24) == 0xff) return;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < n; ++i)
        if ((pixels[i] >> 24) != 0xff) pixels[i] = unpremultiply(pixels[i]);
}

}  // namespace

FrameRenderer::FrameRenderer()
    : pictures_(std::make_unique<PictureCache>()), moved_(std::make_unique<MovedPlaces>()) {}
FrameRenderer::~FrameRenderer() = default;

namespace {

// Frames across renderers: an object's record names the frame that drew it.
std::atomic<uint64_t> gFrames{0};

// The pixels of a band of rows of the frame round a redrawn box, but for the box's own: the
// ring round it, and more of each row as the drawing comes to reach there; put back after it.
class RowsKept {
public:
    RowsKept(uint32_t* pixels, int32_t width) : pixels_(pixels), width_(width) {}

    // Keeps the pixels of `outer` round the box `box` within it.
    void begin(const Box& outer, const Box& box) {
        rows_ = outer;
        box_ = box;
        parts_.clear();
        ring_.resize(static_cast<size_t>(outer.area() - box.area()));
        spans_.assign(static_cast<size_t>(outer.y1 - outer.y0), {outer.x0, outer.x1});
        copyRing(true);
        reached_.clear();
    }
    // Keeps the columns [x0, x1) of the rows [y0, y1) too, before anything is painted there.
    void reach(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width_);
        for (int32_t y = std::max(y0, rows_.y0); y < std::min(y1, rows_.y1); ++y) {
            auto& [from, to] = spans_[static_cast<size_t>(y - rows_.y0)];
            if (x0 < from) {
                keep(y, x0, from);
                from = x0;
            }
            if (x1 > to) {
                keep(y, to, x1);
                to = x1;
            }
        }
    }
    void putBack() {
        copyRing(false);
        for (const Part& p : parts_)
            std::copy(reached_.begin() + static_cast<ptrdiff_t>(p.at),
                      reached_.begin() + static_cast<ptrdiff_t>(p.at + static_cast<size_t>(p.x1 - p.x0)),
                      row(p.y) + p.x0);
    }

private:
    struct Part {
        int32_t y, x0, x1;
        size_t at;  // where its pixels are held
    };
    uint32_t* row(int32_t y) const { return pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    // The ring's pixels, row by row, into the store or back: the rows above and below the box
    // whole, beside it the few columns each side. Laid out by the boxes alone, a row costs a
    // couple of short copies, not a record each.
    void copyRing(bool in) {
        uint32_t* held = ring_.data();
        auto move = [in](uint32_t* at, uint32_t* store, size_t n) {
            if (in)
                std::memcpy(store, at, n * sizeof(uint32_t));
            else
                std::memcpy(at, store, n * sizeof(uint32_t));
        };
        const auto whole = static_cast<size_t>(rows_.x1 - rows_.x0);
        const auto left = static_cast<size_t>(std::max(0, box_.x0 - rows_.x0));
        const auto right = static_cast<size_t>(std::max(0, rows_.x1 - box_.x1));
        const int32_t top = std::clamp(box_.y0, rows_.y0, rows_.y1), bottom = std::clamp(box_.y1, top, rows_.y1);
        for (int32_t y = rows_.y0; y < top; ++y, held += whole) move(row(y) + rows_.x0, held, whole);
        // The sides are a pixel or two wide: copied in place, not through memmove.
        auto side = [&](uint32_t* at, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                if (in)
                    held[i] = at[i];
                else
                    at[i] = held[i];
            }
            held += n;
        };
        for (int32_t y = top; y < bottom; ++y) {
            side(row(y) + rows_.x0, left);
            side(row(y) + box_.x1, right);
        }
        for (int32_t y = bottom; y < rows_.y1; ++y, held += whole) move(row(y) + rows_.x0, held, whole);
    }
    void keep(int32_t y, int32_t x0, int32_t x1) {
        if (x1 <= x0) return;
        parts_.push_back({y, x0, x1, reached_.size()});
        reached_.insert(reached_.end(), row(y) + x0, row(y) + x1);
    }

    uint32_t* pixels_;
    int32_t width_;
    Box rows_, box_;
    std::vector<std::pair<int32_t, int32_t>> spans_;  // each row's columns kept or redrawn
    std::vector<uint32_t> ring_;                      // the ring round the box
    std::vector<Part> parts_;                         // columns kept as the drawing reached them
    std::vector<uint32_t> reached_;
};

// Straightens the premultiplied pixels of the boxes (which may overlap), each pixel once.
void straighten(uint32_t* pixels, int32_t width, const std::vector<Box>& boxes) {
    std::vector<std::pair<int32_t, int32_t>> spans;
    int32_t top = INT32_MAX, bottom = INT32_MIN;
    for (const Box& b : boxes) top = std::min(top, b.y0), bottom = std::max(bottom, b.y1);
    for (int32_t y = top; y < bottom; ++y) {
        spans.clear();
        for (const Box& b : boxes)
            if (y >= b.y0 && y < b.y1) spans.emplace_back(b.x0, b.x1);
        std::sort(spans.begin(), spans.end());
        int32_t done = INT32_MIN;
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (const auto& [x0, x1] : spans)
            for (int32_t x = std::max(x0, done); x < x1; ++x)
                if ((row[x] >> 24) != 0xff) row[x] = unpremultiply(row[x]);
        for (const auto& span : spans) done = std::max(done, span.second);
    }
}

}  // namespace

void FrameRenderer::draw(const DisplayObject& object, int32_t width, int32_t height,
                         const RenderOptions& options) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (const auto* stage = dynamic_cast<const Stage*>(&object)) return drawStage(*stage, width, height, options, false);
    keepPicture(width, height);
    stage_ = nullptr;
    look_ = options;
    renderInto(pixels_, object, width, height, options, *pictures_);
}

void FrameRenderer::keepPicture(int32_t width, int32_t height) {
    if (!frame_ || frame_->width() != width || frame_->height() != height) {
        // Counted once as a change of pixels, before this frame's count is taken.
        frame_ = std::make_shared<BitmapData>(width, height, true, 0);
        pixels_ = frame_->mutablePixels().data();
    }
}

bool FrameRenderer::drawIfChanged(const Stage& stage, int32_t width, int32_t height,
                                  const RenderOptions& options) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool same = frame_ && stage_ == &stage && frame_->width() == width &&
                      frame_->height() == height && look_ == options;
    if (same && drawnAt_ == stage.changeCount()) return false;
    // Only the changed areas, when this renderer drew the frame the stage last saw and no
    // change asked for all of it; clip outlines carry names past their boxes: always whole.
    const bool part = same && !options.clipBoxes && stage.lastDrawnFrame() == drawnFrame_ &&
                      stage.wholeChangedAt() <= ownAt_;
    drawStage(stage, width, height, options, part);
    return true;
}

void FrameRenderer::drawStage(const Stage& stage, int32_t width, int32_t height,
                              const RenderOptions& options, bool part) {
    keepPicture(width, height);
    // Counted before the drawing, so a change made while it draws is drawn next time.
    stage_ = &stage;
    drawnAt_ = stage.changeCount();
    const uint64_t ownAt = stage.ownChangeCount();
    look_ = options;
    const uint64_t frame = ++gFrames;
    const Box area{0, 0, width, height};
    Damage damage(area);
    const std::vector<Stage::Uncovered> uncovered = stage.takeUncovered(frame);
    const uint64_t pictures = BitmapData::pixelChanges(), serial = DisplayObject::changeSerial();
    DamageWalk walk(frame, drawnFrame_, ownAt_, serialAt_, area, damage, *moved_, part, pictures == picturesAt_);
    picturesAt_ = pictures;
    serialAt_ = serial;
    bool changed = false;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    walk.children(stage, identity, nullptr, &changed);
    moved_->keepOnly(frame);
    if (part) {
        for (const Stage::Uncovered& u : uncovered)
            if (u.frame == drawnFrame_) damage.add(u.bounds);
        damage.simplify(8);
    } else {
        damage.addAll();
    }
    drawnFrame_ = frame;
    ownAt_ = ownAt;
    lastDamage_.clear();
    for (const Box& b : damage.boxes()) lastDamage_.push_back(toRect(b));
    if (damage.empty()) {
        pictures_->sweepGone();
        return;
    }

    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels_), CAIRO_FORMAT_ARGB32, width, height,
        width * static_cast<int>(sizeof(uint32_t)));
    cairo_t* cr = cairo_create(surface);
    // A box at a time, each within a clip a little wider than the box: where a clip's top and
    // bottom cut the shapes drawn, cairo's coverage along those rows can move; the ring round
    // the box is put back as it was. Cairo samples each pixel row of a shape in parts or whole
    // as every edge of the shape on that row within the clip decides, so a clip ending beside
    // the box could move the coverage of the box's pixels too: the painter paints the rows a
    // shape's edge crosses, and layers, through a second context clipped along the box's rows
    // across the frame, what they paint past the box kept first and put back after.
    constexpr int32_t kRing = 2;
    cairo_t* along = part ? cairo_create(surface) : nullptr;
    RowsKept kept(pixels_, width);
    for (const Box& b : damage.boxes()) {
        const Box outer = part ? Box{b.x0 - kRing, b.y0 - kRing, b.x1 + kRing, b.y1 + kRing}.meet(area) : b;
        const bool clipped = part && !(outer.x0 == 0 && outer.y0 == 0 && outer.x1 == width && outer.y1 == height);
        if (clipped) {
            kept.begin(outer, b);
            cairo_save(cr);
            cairo_rectangle(cr, outer.x0, outer.y0, outer.x1 - outer.x0, outer.y1 - outer.y0);
            cairo_clip(cr);
            cairo_save(along);
            cairo_new_path(along);
            cairo_rectangle(along, 0, outer.y0, width, outer.y1 - outer.y0);
            cairo_clip(along);
        }
        // The background, but not under an opaque rectangle that fills the box whole (a
        // game's backdrop): it would be painted over all the same.
        const bool covered = std::any_of(walk.covers().begin(), walk.covers().end(),
                                         [&](const Box& c) { return c.meet(b).area() == b.area(); });
        if (!covered) {
            setSource(cr, options.background & 0xffffff, ((options.background >> 24) & 0xff) / 255.0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        Damage one(area);
        one.add(toRect(b));
        Painter painter(cr, options, *pictures_);
        if (clipped)
            painter.drawOnly(frame, one, area, &outer, along, [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
                cairo_surface_flush(surface);
                kept.reach(x0, x1, y0, y1);
            });
        else
            painter.drawOnly(frame, one, area);
        painter.paintChildren(stage);
        if (clipped) {
            cairo_restore(along);
            cairo_restore(cr);
            cairo_surface_flush(surface);
            kept.putBack();
            cairo_surface_mark_dirty(surface);
        }
    }
    if (along) cairo_destroy(along);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (part)
        pictures_->sweepGone();
    else
        pictures_->sweep();
    // Over an opaque background every pixel stays opaque, its straight self.
    if ((options.background >> 24) != 0xff) straighten(pixels_, width, damage.boxes());
}

std::shared_ptr<BitmapData> renderToBitmap(const DisplayObject& object, int32_t width,
                                           int32_t height, const RenderOptions& options) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    PictureCache pictures;
    renderInto(pixels.data(), object, width, height, options, pictures);
    return std::make_shared<BitmapData>(width, height, true, std::move(pixels));
}

bool renderToPng(const DisplayObject& object, const std::filesystem::path& path, int32_t width,
                 int32_t height, std::string* error, const RenderOptions& options) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    cairo_surface_t* surface = renderSurface(object, width, height, options);
    std::vector<unsigned char> png;
    cairo_status_t st = cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    auto failWith = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (st != CAIRO_STATUS_SUCCESS) return failWith(cairo_status_to_string(st));

    std::error_code ec;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
        return failWith("there is no folder " + path.parent_path().string());
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        f.close();
        if (!f) {
            std::filesystem::remove(tmp, ec);
            return failWith("cannot write " + tmp.string());
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return failWith("cannot rename to " + path.string());
    }
    return true;
}

void installBitmapDrawHandler() {
    BitmapData::setDrawHandler([](BitmapData& dest, const DisplayObject& source,
                                  const Matrix& matrix, const Rectangle* clipRect, bool) {
        int32_t w = dest.width(), h = dest.height();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(surface);
        unsigned char* base = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        auto& px = dest.mutablePixels();
        for (int32_t y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * stride);
            for (int32_t x = 0; x < w; ++x)
                row[x] = premultiply(px[static_cast<size_t>(y) * w + x]);
        }
        cairo_surface_mark_dirty(surface);
        cairo_t* cr = cairo_create(surface);
        if (clipRect) {
            cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
            cairo_clip(cr);
        }
        if (applyMatrix(cr, matrix)) {
            RenderOptions options;
            options.clipBoxes = false;
            PictureCache pictures;
            Painter(cr, options, pictures).paintUntransformed(source);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        for (int32_t y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * stride);
            for (int32_t x = 0; x < w; ++x) {
                uint32_t p = unpremultiply(row[x]);
                if (!dest.transparent()) p |= 0xff000000u;
                px[static_cast<size_t>(y) * w + x] = p;
            }
        }
        cairo_surface_destroy(surface);
    });
}

bool writeStageSnapshot(const Stage& stage, const std::filesystem::path& path, std::string* error,
                        const RenderOptions& options) {
    return renderToPng(stage, path, stage.stageWidth(), stage.stageHeight(), error, options);
}

}  // namespace rt
