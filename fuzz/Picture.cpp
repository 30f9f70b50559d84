// Picture bytes from the patch and web servers (PNG and JPEG) through the decoder the loader
// uses, with a small pixel limit so a large declared size is refused rather than allocated.
#include "runtime/package/Picture.h"
#include "FuzzInput.h"
#include "runtime/kernel/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::bytes(data, size);
    (void)rt::PictureDecoder::sniff(in);
    try {
        rt::PixelBuffer p = rt::PictureDecoder::decode(in, 1 << 20);
        fuzz::check(p.width > 0 && p.height > 0, "a decoded picture has pixels");
        fuzz::check(p.argb.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height),
                    "one pixel per place");
        (void)p.at(p.width - 1, p.height - 1);
    } catch (const rt::Error&) {
    }
    return 0;
}
