/*
 * Feeds an MP3 stream held in memory to libmpg123 through a read and a seek callback, either to
 * measure it or to decode it. Both entry points run the same order: create the handle, set its
 * parameters, attach the callbacks, open, then ask for the format, which proves that a frame
 * exists. Probing explains a failure in text, while decoding just returns an empty result. Nothing
 * is shared between calls.
 */
#include "runtime/media/Mp3Info.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstring>
#include <memory>

namespace rt {

namespace {

// The decoder reads the stream through these callbacks, so it can seek and scan every frame.
struct MemoryStream {
    // A view, so the caller's buffer has to outlive the decoder's use of it.
    std::span<const uint8_t> bytes;
    // Stays within 0 and the size, which keeps the subtraction in the read callback from wrapping.
    size_t pos = 0;
};

// Hands out what is left when less than the request remains: with 100 bytes and pos 90, a request
// for 16 returns 10, and the next one returns 0, which the decoder takes as the end.
ssize_t readMemory(void* handle, void* out, size_t count) {
    auto* s = static_cast<MemoryStream*>(handle);
    size_t left = s->bytes.size() - s->pos;
    size_t n = count < left ? count : left;
    if (n > 0) std::memcpy(out, s->bytes.data() + s->pos, n);
    s->pos += n;
    return static_cast<ssize_t>(n);
}

// SEEK_SET keeps base at 0. In 1000 bytes, an offset of -128 from SEEK_END lands on 872. The end
// itself is a valid target; anything outside gives -1 and leaves pos as it was.
off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(handle);
    off_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<off_t>(s->pos);
    if (whence == SEEK_END) base = static_cast<off_t>(s->bytes.size());
    off_t target = base + offset;
    if (target < 0 || target > static_cast<off_t>(s->bytes.size())) return -1;
    s->pos = static_cast<size_t>(target);
    return target;
}

struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

Mp3Probe probeMp3(std::span<const uint8_t> bytes) {
    Mp3Probe out;
    if (bytes.empty()) {
        out.error = "empty sound data";
        return out;
    }
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h) {
        out.error = std::string("decoder: ") + mpg123_plain_strerror(err);
        return out;
    }
    // A stream that loses sync is damaged data, not something to hunt through for a frame.
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_param(h.get(), MPG123_RESYNC_LIMIT, 2048, 0);
    // Declared after the handle, so it is destroyed first. That is why no cleanup callback is
    // passed below: closing the handle must not touch the stream.
    MemoryStream stream{bytes, 0};
    if (mpg123_replace_reader_handle(h.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &stream) != MPG123_OK) {
        out.error = std::string("decoder: ") + mpg123_strerror(h.get());
        return out;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        out.error = "no MPEG audio frame in the sound data";
        return out;
    }
    // The length asked for next is exact only after this scan; before it, the decoder can do no
    // more than estimate.
    if (mpg123_scan(h.get()) != MPG123_OK) {
        out.error = std::string("scan: ") + mpg123_strerror(h.get());
        return out;
    }
    off_t samples = mpg123_length(h.get());
    if (samples <= 0) {
        out.error = "the sound data holds no samples";
        return out;
    }
    out.info = Mp3Info{static_cast<int64_t>(samples), static_cast<int64_t>(rate), channels};
    return out;
}

Mp3Samples decodeMp3(std::span<const uint8_t> bytes) {
    Mp3Samples out;
    if (bytes.empty()) return out;
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h) return out;
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_param(h.get(), MPG123_RESYNC_LIMIT, 2048, 0);
    // Always 16-bit output, at whatever rate and channel count the stream has.
    mpg123_format_none(h.get());
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(h.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    MemoryStream stream{bytes, 0};
    if (mpg123_replace_reader_handle(h.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &stream) != MPG123_OK)
        return out;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels <= 0)
        return out;
    std::vector<unsigned char> chunk(16384);
    for (;;) {
        size_t got = 0;
        // The bytes delivered are stored before the return code is judged, because a call that
        // reports something other than OK may still carry data.
        const int rc = mpg123_read(h.get(), chunk.data(), chunk.size(), &got);
        const size_t before = out.samples.size();
        // Counts 16-bit values over all channels: a full chunk of 16384 bytes adds 8192 values, or
        // 4096 per channel in stereo.
        out.samples.resize(before + got / sizeof(int16_t));
        if (got > 0) std::memcpy(out.samples.data() + before, chunk.data(), got / sizeof(int16_t) * sizeof(int16_t));
        if (rc == MPG123_NEW_FORMAT) continue;
        // The normal end and a decoding error both leave here, and the samples gathered so far are
        // kept.
        if (rc != MPG123_OK) break;
    }
    out.rate = rate;
    out.channels = channels;
    return out;
}

}  // namespace rt
