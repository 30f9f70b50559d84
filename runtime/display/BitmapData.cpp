/*
 * Keeps a picture's pixels row after row in one vector and works on them with the CPU. The writing
 * methods here check for disposal, then count the change, then write, so viewers can notice it
 * from the counters. Drawing runs backwards: the centre of each destination pixel goes through the
 * inverted matrix to a point of the source, helpers find the colour there, and it is blended over
 * the old pixel. For display objects, a handler installed on the thread takes over that work.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/Error.h"

namespace rt {

namespace {

constexpr int32_t kInvalidBitmapData = 2015;

// Pictures are decoded on other threads as well: one count for all.
std::atomic<uint64_t> anyPixelChange{0};

// Each thread has its own handler: one installed on one thread is not seen by draw() on another,
// which uses the built-in sampler unless it has its own.
BitmapData::DrawHandler& drawHandler() {
    thread_local BitmapData::DrawHandler handler;
    return handler;
}

// Touches only the top byte, since colours are not premultiplied: 0x80FF0000 at alpha 0.5 becomes
// 0x40FF0000.
uint32_t scaleAlpha(uint32_t argb, double alpha) {
    if (alpha >= 1) return argb;
    auto a = static_cast<uint32_t>(std::lround(double(argb >> 24) * std::clamp(alpha, 0.0, 1.0)));
    return (a << 24) | (argb & 0xFFFFFF);
}

// Source-over compositing of straight (not premultiplied) ARGB.
uint32_t over(uint32_t src, uint32_t dst) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    // Leaving here for a clear source also keeps ao above 0 for the division in channel().
    if (sa == 0) return dst;
    // Half-clear red 0x80FF0000 over opaque blue 0xFF0000FF: as is 128/255 and ao is 1, so red
    // becomes 128, blue 127, and the result is 0xFF80007F.
    double as = sa / 255.0, ad = (dst >> 24) / 255.0;
    double ao = as + ad * (1 - as);
    auto channel = [&](int shift) {
        double cs = ((src >> shift) & 0xFF), cd = ((dst >> shift) & 0xFF);
        double c = (cs * as + cd * ad * (1 - as)) / ao;
        return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
    };
    return (static_cast<uint32_t>(std::lround(ao * 255)) << 24) | channel(16) | channel(8) |
           channel(0);
}

uint32_t sampleData(const BitmapData& d, Point p, bool smoothing) {
    if (!smoothing) {
        auto x = static_cast<int32_t>(std::floor(p.x)), y = static_cast<int32_t>(std::floor(p.y));
        return d.getPixel32(x, y);
    }
    // Pixel centres lie at .5, hence the shift: x = 1.0 gives fx = 0.5, x0 = 0 and tx = 0.5, an
    // equal mix of columns 0 and 1.
    double fx = p.x - 0.5, fy = p.y - 0.5;
    auto x0 = static_cast<int32_t>(std::floor(fx)), y0 = static_cast<int32_t>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    // Clamping repeats the border pixels. At x = 0.2 the left neighbour would be column -1; column
    // 0 is read instead, so edges do not fade out.
    auto at = [&](int32_t x, int32_t y) {
        return d.getPixel32(std::clamp(x, 0, d.width() - 1), std::clamp(y, 0, d.height() - 1));
    };
    if (p.x < 0 || p.y < 0 || p.x >= d.width() || p.y >= d.height()) return 0;
    uint32_t q[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
    double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        double c = 0;
        for (int i = 0; i < 4; ++i) c += w[i] * ((q[i] >> shift) & 0xFF);
        out |= static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
    }
    return out;
}

// The colour a display object shows at a point of its own coordinates: its drawing, then its
// children above it, composited; object alpha applied.
uint32_t sampleObject(const DisplayObject& o, Point p, bool smoothing) {
    if (!o.visible()) return 0;
    uint32_t c = 0;
    // The object's own matrix is not applied here: p is already in its coordinates. For the root,
    // the matrix given to draw() stands in its place.
    if (const auto* bmp = dynamic_cast<const Bitmap*>(&o)) {
        if (bmp->bitmapData() && !bmp->bitmapData()->disposed())
            c = sampleData(*bmp->bitmapData(), p, smoothing || bmp->smoothing());
    } else if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        c = shape->graphics().colorAt(p);
    } else if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        if (auto s = button->currentState())
            c = sampleObject(*s, s->matrix().inverted().apply(p), smoothing);
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) c = sprite->graphics().colorAt(p);
    if (o.isContainer()) {
        for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
            if (child->isMask()) continue;  // a mask clips, it is not drawn
            // Matrices lead from child to parent, so the inverse takes the parent's point down
            // into the child.
            Point at = child->matrix().inverted().apply(p);
            if (const auto& m = child->mask()) {
                // The mask may sit elsewhere in the tree, so the two meet in global coordinates.
                // The test is yes or no, which gives masks hard edges.
                Point g = child->localToGlobal(at);
                if (!m->hitTestPoint(g.x, g.y, true)) continue;
            }
            // Children are visited from back to front, so each one goes over what has gathered so
            // far.
            c = over(sampleObject(*child, at, smoothing), c);
        }
    }
    // Applied last, to the finished mix of drawing and children, so overlapping children do not
    // show through each other when the parent fades.
    return scaleAlpha(c, o.alpha());
}

}  // namespace

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    // Widened before multiplying: 65536 x 65536 would overflow 32 bits and could slip past the
    // limit.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels) {
        throw Error(kInvalidBitmapData, "ArgumentError", "Invalid BitmapData.");
    }
    // An opaque picture gets full alpha here and in the pixel writers below; the constructor that
    // takes a vector leaves the alpha as given.
    if (!transparent_) fillColor |= 0xFF000000;
    pixels_.assign(size_t(width) * size_t(height), fillColor);
}

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent,
                       std::vector<uint32_t> pixels)
    : width_(width), height_(height), transparent_(transparent), pixels_(std::move(pixels)) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels ||
        pixels_.size() != size_t(width) * size_t(height)) {
        throw Error(kInvalidBitmapData, "ArgumentError", "Invalid BitmapData.");
    }
}

void BitmapData::bindMembers(ClassBinder<BitmapData>& b) {
    b.property("width", &BitmapData::width)
        .property("height", &BitmapData::height)
        .property("transparent", &BitmapData::transparent)
        .method("dispose", &BitmapData::dispose)
        .method("getPixel", &BitmapData::getPixel)
        .method("getPixel32", &BitmapData::getPixel32)
        .method("setPixel", &BitmapData::setPixel)
        .method("setPixel32", &BitmapData::setPixel32)
        .method("scroll", &BitmapData::scroll);
}

void BitmapData::touched() {
    // The version is a plain number of this picture, while the global count is atomic. Relaxed
    // order is enough for counting, but it does not make pixels written on one thread visible to
    // another.
    ++version_;
    anyPixelChange.fetch_add(1, std::memory_order_relaxed);
}

uint64_t BitmapData::pixelChanges() {
    return anyPixelChange.load(std::memory_order_relaxed);
}

void BitmapData::checkAlive() const {
    if (disposed_) throw Error(kInvalidBitmapData, "ArgumentError", "Invalid BitmapData.");
}

void BitmapData::dispose() {
    disposed_ = true;
    touched();
    // Clearing alone would keep the memory; shrinking asks for its release. With the size at 0 as
    // well, rect() is empty, while the flag is what makes later operations throw.
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

uint32_t BitmapData::getPixel(int32_t x, int32_t y) const {
    return getPixel32(x, y) & 0xFFFFFF;
}

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const {
    checkAlive();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t rgb) {
    checkAlive();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Counted only after the bounds test, so a write outside the picture is no change.
    touched();
    uint32_t& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    p = (p & 0xFF000000) | (rgb & 0xFFFFFF);
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t argb) {
    checkAlive();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000;
    touched();
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = argb;
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    checkAlive();
    touched();
    if (!transparent_) argb |= 0xFF000000;
    // Position and size are rounded separately: x = 0.6 with width 2.6 becomes 1 and 3, filling
    // columns 1 to 3.
    Rectangle clip = rect().intersection(
        {std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height)});
    for (auto y = int32_t(clip.y); y < int32_t(clip.bottom()); ++y)
        for (auto x = int32_t(clip.x); x < int32_t(clip.right()); ++x)
            pixels_[size_t(y) * size_t(width_) + size_t(x)] = argb;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect,
                            Point destPoint) {
    checkAlive();
    source.checkAlive();
    touched();
    std::vector<uint32_t> from = source.pixels_;  // the source may be this bitmap
    Rectangle src = source.rect().intersection(sourceRect);
    // What clipping cuts off the source's left or top moves the destination along: a sourceRect.x
    // of -2 clips to 0, so destPoint.x = 5 gives dx = 7.
    auto dx = static_cast<int32_t>(std::round(destPoint.x + (src.x - sourceRect.x)));
    auto dy = static_cast<int32_t>(std::round(destPoint.y + (src.y - sourceRect.y)));
    for (auto y = 0; y < int32_t(src.height); ++y) {
        for (auto x = 0; x < int32_t(src.width); ++x) {
            int32_t tx = dx + x, ty = dy + y;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            uint32_t v = from[size_t(int32_t(src.y) + y) * size_t(source.width_) +
                              size_t(int32_t(src.x) + x)];
            if (!transparent_) v |= 0xFF000000;
            // Replaces the pixel, alpha included; nothing is blended as in draw().
            pixels_[size_t(ty) * size_t(width_) + size_t(tx)] = v;
        }
    }
}

void BitmapData::scroll(int32_t dx, int32_t dy) {
    checkAlive();
    touched();
    // Reads from a snapshot, since a move in place could read pixels it had already overwritten.
    std::vector<uint32_t> from = pixels_;
    for (int32_t y = 0; y < height_; ++y) {
        // Looks back to where the content came from: with dy = 2, row 5 takes row 3, and rows 0
        // and 1 have no source and are skipped.
        int32_t sy = y - dy;
        if (sy < 0 || sy >= height_) continue;
        for (int32_t x = 0; x < width_; ++x) {
            int32_t sx = x - dx;
            if (sx < 0 || sx >= width_) continue;
            pixels_[size_t(y) * size_t(width_) + size_t(x)] =
                from[size_t(sy) * size_t(width_) + size_t(sx)];
        }
    }
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    checkAlive();
    auto c = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    // Replaces the constructor's fill. The copy's version starts at 0, and the global count does
    // not move.
    c->pixels_ = pixels_;
    return c;
}

void BitmapData::setDrawHandler(DrawHandler handler) {
    drawHandler() = std::move(handler);
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const Rectangle* clipRect,
                      bool smoothing) {
    checkAlive();
    touched();
    if (auto& h = drawHandler()) {
        h(*this, source, matrix, clipRect, smoothing);
        return;
    }
    Matrix inv = matrix.inverted();
    Rectangle area = clipRect ? rect().intersection(*clipRect) : rect();
    // Rounds outwards, so a clip from 1.2 to 3.7 covers columns 1 to 3 whole.
    for (auto y = int32_t(std::floor(area.y)); y < int32_t(std::ceil(area.bottom())); ++y) {
        for (auto x = int32_t(std::floor(area.x)); x < int32_t(std::ceil(area.right())); ++x) {
            uint32_t c = sampleObject(source, inv.apply({x + 0.5, y + 0.5}), smoothing);
            // Clear samples leave the pixel alone. setPixel32 counts each write again, so one draw
            // can raise version() by many; compare versions for difference, not for steps of one.
            if (c >> 24) setPixel32(x, y, over(c, getPixel32(x, y)));
        }
    }
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const Rectangle* clipRect,
                      bool smoothing) {
    checkAlive();
    source.checkAlive();
    touched();
    std::shared_ptr<BitmapData> hold;
    const BitmapData* from = &source;
    if (from == this) from = (hold = clone()).get();  // drawing into itself reads a copy
    Matrix inv = matrix.inverted();
    Rectangle area = clipRect ? rect().intersection(*clipRect) : rect();
    for (auto y = int32_t(std::floor(area.y)); y < int32_t(std::ceil(area.bottom())); ++y) {
        for (auto x = int32_t(std::floor(area.x)); x < int32_t(std::ceil(area.right())); ++x) {
            // With a matrix that scales by 2, the centre of column 3 is 3.5 and maps to 1.75, so
            // source column 1 is read without smoothing.
            uint32_t c = sampleData(*from, inv.apply({x + 0.5, y + 0.5}), smoothing);
            if (c >> 24) setPixel32(x, y, over(c, getPixel32(x, y)));
        }
    }
}

}  // namespace rt
