// Picture decoding: PNG and JPEG bytes into a plain pixel buffer, the format chosen by the first
// bytes, never by a name. Anything else is refused: picture bytes are data and never become code.
// It does not know display objects; the Loader turns the buffer into BitmapData.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt {

enum class PictureFormat { Unknown, Png, Jpeg };

// Straight (not premultiplied) 0xAARRGGBB pixels, row by row from the top.
struct PixelBuffer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;

    uint32_t at(int32_t x, int32_t y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

class PictureDecoder {
public:
    // The largest picture a decode accepts, in pixels (width x height): what BitmapData holds.
    static constexpr int64_t kDefaultMaxPixels = 16'777'215;

    static PictureFormat sniff(std::span<const uint8_t> bytes);
    static bool isPicture(std::span<const uint8_t> bytes) {
        return sniff(bytes) != PictureFormat::Unknown;
    }
    // Throws rt::Error (#2124) for bytes that are not a picture, that are damaged, or whose pixel
    // count passes maxPixels (checked from the header, before any pixel memory is taken).
    static PixelBuffer decode(std::span<const uint8_t> bytes,
                              int64_t maxPixels = kDefaultMaxPixels);
};

}  // namespace rt
