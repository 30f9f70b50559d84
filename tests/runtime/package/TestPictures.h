// Small pictures made in memory for the tests: PNG through libpng, JPEG through libjpeg, and a zip
// whose entry names are chosen freely (to make hostile archives the writer would refuse) or whose
// headers are altered afterwards (damaged ones).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zip.h>

namespace testpics {

using Bytes = std::vector<uint8_t>;
using PixelFn = std::function<uint32_t(int x, int y)>;  // 0xAARRGGBB

inline Bytes makePng(int w, int h, const PixelFn& fn) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = fn(x, y);
            uint8_t* d = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            d[0] = uint8_t(p >> 16);
            d[1] = uint8_t(p >> 8);
            d[2] = uint8_t(p);
            d[3] = uint8_t(p >> 24);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline Bytes makeJpeg(int w, int h, const PixelFn& fn) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&c, &mem, &memSize);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (c.next_scanline < c.image_height) {
        int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < w; ++x) {
            uint32_t p = fn(x, y);
            row[static_cast<size_t>(x) * 3] = uint8_t(p >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = uint8_t(p >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = uint8_t(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(mem, mem + memSize);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

// A zip with the given (name, content) entries as stored, names unchecked.
inline Bytes makeRawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    std::vector<std::string> keep;
    keep.reserve(entries.size());
    for (const auto& [name, content] : entries) {
        keep.push_back(content);
        zip_source_t* s = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    zip_stat_t st;
    zip_source_stat(out, &st);
    Bytes bytes(static_cast<size_t>(st.size));
    zip_source_open(out);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

enum class ZipField : size_t { Crc = 14, UnpackedSize = 22 };  // offsets in the local header

// A one-entry archive with a field changed in both its local and central headers, so the two
// still agree and only the data contradicts them.
inline Bytes patchZip(Bytes zip, ZipField field, uint32_t value) {
    auto put = [&](size_t at) {
        for (size_t k = 0; k < 4; ++k) zip[at + k] = static_cast<uint8_t>(value >> (8 * k));
    };
    const uint8_t central[] = {'P', 'K', 1, 2};
    auto c = std::search(zip.begin(), zip.end(), std::begin(central), std::end(central));
    put(static_cast<size_t>(field));
    put(static_cast<size_t>(c - zip.begin()) + static_cast<size_t>(field) + 2);
    return zip;
}

}  // namespace testpics
