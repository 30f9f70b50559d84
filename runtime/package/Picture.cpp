/*
 * Turns PNG or JPEG bytes into straight ARGB pixels. The leading bytes pick the decoder, and both
 * decoders compare the header's size with the limits before sizing the pixel buffer. PNG failures
 * throw where they occur, while the JPEG path hands a reason back to its caller, which throws once
 * libjpeg's state is gone. Failures found here all end in one error number, with the reason in
 * brackets.
 */
#include "runtime/package/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "runtime/kernel/Error.h"

namespace rt {

namespace {

constexpr int32_t kUnknownFileType = 2124;

[[noreturn]] void failUnknownType(const std::string& why) {
    throw Error(kUnknownFileType, "Error", "Loaded file is an unknown type. (" + why + ")");
}

// Sides run from 1 to 32767, and the product is taken in 64 bits so it cannot overflow. With the
// default limit of 16,777,215, a 4096 x 4096 picture is refused: 16,777,216 is one pixel over.
void checkSize(int64_t w, int64_t h, int64_t maxPixels) {
    if (w <= 0 || h <= 0) failUnknownType("empty picture");
    if (w > 0x7fff || h > 0x7fff || w * h > maxPixels) failUnknownType("picture too large");
}

PixelBuffer decodePng(std::span<const uint8_t> bytes, int64_t maxPixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        failUnknownType(std::string("damaged PNG: ") + image.message);
    }
    if (int64_t(image.width) * int64_t(image.height) > maxPixels || image.width > 0x7fff ||
        image.height > 0x7fff) {
        // The begun read holds libpng state that throwing would not release, so it is freed first.
        png_image_free(&image);
        failUnknownType("picture too large");
    }
    // BGRA in memory is 0xAARRGGBB in a little-endian word.
    image.format = PNG_FORMAT_BGRA;
    PixelBuffer out;
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    // A row stride of 0 means rows packed without padding, which is how argb is laid out. No
    // background is needed because the output format keeps alpha.
    if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) {
        // The text is copied out before the image is released.
        std::string why = image.message;
        png_image_free(&image);
        failUnknownType("damaged PNG: " + why);
    }
    // Rebuilds each word from its bytes, so the result does not depend on byte order: bytes 10 20
    // 30 ff in memory become 0xff302010.
    for (uint32_t& p : out.argb) {
        const auto* b = reinterpret_cast<const uint8_t*>(&p);
        p = (uint32_t(b[3]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[1]) << 8) | b[0];
    }
    return out;
}

// libjpeg reports fatal errors through error_exit, which must not return; it jumps back to the
// decode call. Nothing with a destructor lives in the frame that calls setjmp.
struct JpegError {
    // Must stay the first member: jpegErrorExit casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Keeps libjpeg's warnings and trace messages off stderr.
void jpegQuiet(j_common_ptr, int) {}

// Returns null on success, else the reason.
const char* decodeJpegRaw(std::span<const uint8_t> bytes, int64_t maxPixels, PixelBuffer& out,
                          std::vector<uint8_t>& row, JpegError& err) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegQuiet;
    // Reached a second time when jpegErrorExit jumps here. The returned text lies in err, which
    // the caller owns, so it outlives this frame.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return err.message;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return "no JPEG header";
    }
    if (int64_t(cinfo.image_width) * int64_t(cinfo.image_height) > maxPixels ||
        cinfo.image_width > 0x7fff || cinfo.image_height > 0x7fff) {
        jpeg_destroy_decompress(&cinfo);
        return "picture too large";
    }
    // Has to be set after the header is read, which fills in a default, and before decompression
    // starts. Greyscale files then also give three bytes per pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = static_cast<int32_t>(cinfo.output_width);
    out.height = static_cast<int32_t>(cinfo.output_height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    row.resize(static_cast<size_t>(out.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, which advances output_scanline.
        size_t y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, rows, 1);
        uint32_t* dst = out.argb.data() + y * static_cast<size_t>(out.width);
        for (int32_t x = 0; x < out.width; ++x) {
            const uint8_t* s = row.data() + x * 3;
            // JPEG has no alpha, so each pixel is made opaque: 10 20 30 becomes 0xff102030.
            dst[x] = 0xff000000u | (uint32_t(s[0]) << 16) | (uint32_t(s[1]) << 8) | s[2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
}

}  // namespace

PictureFormat PictureDecoder::sniff(std::span<const uint8_t> b) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // Lengths are tested before any byte is read, so empty or short input falls through to
    // Unknown.
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return PictureFormat::Png;
    if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

PixelBuffer PictureDecoder::decode(std::span<const uint8_t> bytes, int64_t maxPixels) {
    switch (sniff(bytes)) {
        case PictureFormat::Png:
            return decodePng(bytes, maxPixels);
        case PictureFormat::Jpeg: {
            PixelBuffer out;
            std::vector<uint8_t> row;
            JpegError err{};
            if (const char* why = decodeJpegRaw(bytes, maxPixels, out, row, err)) {
                // The size refusal keeps its bare wording, matching the PNG path; other reasons
                // are reported as damage.
                failUnknownType(std::string(why) == "picture too large"
                                    ? why
                                    : std::string("damaged JPEG: ") + why);
            }
            checkSize(out.width, out.height, maxPixels);
            return out;
        }
        case PictureFormat::Unknown:
            break;
    }
    failUnknownType("not a PNG or JPEG picture");
}

}  // namespace rt
