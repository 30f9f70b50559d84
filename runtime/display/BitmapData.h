// A grid of 32-bit ARGB pixels (0xAARRGGBB, not premultiplied): filled, copied, scrolled, drawn
// into from display objects, and shown by Bitmap objects. After dispose() it holds nothing and
// every pixel operation throws rt::Error 2015, as the classic runtime does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/kernel/Object.h"

namespace rt {

class DisplayObject;

class BitmapData : public Object {
    RT_OBJECT(BitmapData, Object)

public:
    // A size that is not positive or holds more than kMaxPixels throws rt::Error 2015.
    BitmapData(int32_t width, int32_t height, bool transparent = true,
               uint32_t fillColor = 0xFFFFFFFF);
    // Takes `pixels` (width x height, row after row) as they are: a picture made is not a change
    // of any picture. A count that is not width x height throws as a bad size does.
    BitmapData(int32_t width, int32_t height, bool transparent, std::vector<uint32_t> pixels);
    static void bindMembers(ClassBinder<BitmapData>& b);

    // Largest pixel count accepted (decoders check pictures against it).
    static constexpr int64_t kMaxPixels = 16'777'215;

    // size
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return disposed_; }
    void dispose();

    // pixels
    uint32_t getPixel(int32_t x, int32_t y) const;      // RGB; outside: 0
    uint32_t getPixel32(int32_t x, int32_t y) const;    // ARGB; outside: 0
    void setPixel(int32_t x, int32_t y, uint32_t rgb);  // keeps the pixel's alpha; outside: ignored
    void setPixel32(int32_t x, int32_t y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint);
    // Moves the content by (dx, dy); the uncovered pixels keep their old values.
    void scroll(int32_t dx, int32_t dy);
    std::shared_ptr<BitmapData> clone() const;
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // Counts as a change of the pixels (whoever asks for them writing means to change them).
    std::vector<uint32_t>& mutablePixels() {
        touched();
        return pixels_;
    }

    // changes
    // Grows with every write to this picture's pixels (and with dispose).
    uint64_t version() const { return version_; }
    // Grows with every write to any picture's pixels, in any thread (a stage's change count
    // includes it, as a picture does not know who shows it).
    static uint64_t pixelChanges();

    // Draws a display object (its content and children, transformed by `matrix`) or another
    // BitmapData into this one, optionally clipped. A renderer may install a richer drawer.
    void draw(const DisplayObject& source, const Matrix& matrix = {},
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const BitmapData& source, const Matrix& matrix = {},
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    using DrawHandler =
        std::function<void(BitmapData& dest, const DisplayObject& source, const Matrix& matrix,
                           const Rectangle* clipRect, bool smoothing)>;
    static void setDrawHandler(DrawHandler handler);  // empty: the built-in sampler

private:
    void checkAlive() const;
    void touched();

    int32_t width_;
    int32_t height_;
    bool transparent_;
    bool disposed_ = false;
    uint64_t version_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace rt
