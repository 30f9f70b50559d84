#include "runtime/io/Zip.h"

#include <libdeflate.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "runtime/io/Crc32.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Utf16.h"

namespace rt {

namespace {

bool isFolderName(std::string_view name) {
    return !name.empty() && name.back() == '/';
}

struct FileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

void ZipReader::Close::operator()(zip* z) const {
    zip_discard(z);
}

ZipReader::ZipReader(zip* z, size_t count, ZipLimits limits)
    : zip_(z), count_(count), limits_(limits) {}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::open(std::span<const uint8_t> bytes, ZipLimits limits,
                                           std::string* error, bool checkConsistency) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src) {
        if (error) *error = zip_error_strerror(&err);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &err);
    if (!z) {
        if (error) *error = std::string("not a zip archive: ") + zip_error_strerror(&err);
        zip_source_free(src);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    std::unique_ptr<zip, Close> owned(z);
    const zip_int64_t count = zip_get_num_entries(z, 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        if (error) *error = "too many entries";
        return nullptr;
    }
    return std::unique_ptr<ZipReader>(
        new ZipReader(owned.release(), static_cast<size_t>(count), limits));
}

std::optional<std::string> ZipReader::name(size_t index) const {
    const char* n = zip_get_name(zip_.get(), index, ZIP_FL_ENC_GUESS);
    if (!n) return std::nullopt;
    return std::string(n);
}

namespace {

// The whole-buffer decoder, one a thread. It is a few times quicker than the streaming one and
// refuses what the streaming one refuses (a bad code, a distance before the start, data short of
// or past the declared size); what it refuses, the streaming read reports.
bool inflateInto(std::span<const uint8_t> in, std::span<uint8_t> out) {
    struct Free {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    thread_local const std::unique_ptr<libdeflate_decompressor, Free> decoder(
        libdeflate_alloc_decompressor());
    if (!decoder) return false;
    return libdeflate_deflate_decompress(decoder.get(), in.data(), in.size(), out.data(),
                                         out.size(), nullptr) == LIBDEFLATE_SUCCESS;
}

// Entries up to this size are taken in one piece; the buffer is sized from the declared size, so
// a larger one is read as its bytes arrive.
constexpr uint64_t kWholeEntryMax = 8u << 20;

}  // namespace

std::optional<std::vector<uint8_t>> ZipReader::read(size_t index, std::string* error) {
    if (auto whole = readWhole(index)) {
        taken_ += whole->size();
        return whole;
    }
    return readStreamed(index, error);
}

// A plain entry (stored or deflated, not encrypted, within the limits) as libzip hands out its
// stored bytes, decoded in one call and its CRC checked. Anything else, and any fault, is nullopt:
// the streaming read then gives libzip's verdict and message.
std::optional<std::vector<uint8_t>> ZipReader::readWhole(size_t index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                     ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded ||
        st.encryption_method != ZIP_EM_NONE ||
        (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) ||
        st.size > limits_.maxTotalBytes - taken_ || st.size > kWholeEntryMax ||
        st.comp_size > kWholeEntryMax ||
        (st.comp_method == ZIP_CM_STORE && st.comp_size != st.size))
        return std::nullopt;
    std::unique_ptr<zip_file_t, FileClose> f(zip_fopen_index(zip_.get(), index, ZIP_FL_COMPRESSED));
    if (!f) return std::nullopt;
    std::vector<uint8_t> stored(static_cast<size_t>(st.comp_size));
    if (!stored.empty() &&
        zip_fread(f.get(), stored.data(), stored.size()) != static_cast<zip_int64_t>(stored.size()))
        return std::nullopt;
    std::vector<uint8_t> out;
    if (st.comp_method == ZIP_CM_STORE) {
        out = std::move(stored);
    } else {
        out.resize(static_cast<size_t>(st.size));
        if (!inflateInto(stored, out)) return std::nullopt;
    }
    if (crc32Of(std::span<const uint8_t>(out.data(), out.size())) != st.crc) return std::nullopt;
    return out;
}

bool ZipReader::skip(size_t index, std::string* error) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        if (error) *error = "cannot read an entry's size";
        return false;
    }
    if (st.size > limits_.maxTotalBytes - taken_) {
        if (error) *error = "entry " + std::string(st.name ? st.name : "") + " is too large";
        return false;
    }
    taken_ += st.size;
    return true;
}

std::optional<std::vector<uint8_t>> ZipReader::readStreamed(size_t index, std::string* error) {
    auto failed = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return failed("cannot read an entry's size");
    const std::string name = st.name ? st.name : "";
    const uint64_t room = limits_.maxTotalBytes - taken_;
    if (st.size > room) return failed("entry " + name + " is too large");
    std::unique_ptr<zip_file_t, FileClose> f(zip_fopen_index(zip_.get(), index, 0));
    if (!f) return failed("damaged entry " + name + ": " + zip_strerror(zip_.get()));

    // Read until libzip says the end: only then has it checked the CRC.
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(std::min<uint64_t>(st.size, 1u << 20)));
    uint8_t chunk[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), chunk, sizeof chunk);
        if (n < 0) return failed("damaged entry " + name + ": " + zip_file_strerror(f.get()));
        if (n == 0) break;
        if (static_cast<uint64_t>(n) > room - out.size())
            return failed("entry " + name + " is too large");
        out.insert(out.end(), chunk, chunk + n);
    }
    if (out.size() != st.size) return failed("damaged entry " + name + ": wrong size");
    taken_ += out.size();
    return out;
}

namespace {

// The first file of a plain archive read straight from its bytes, as `unzip -p` does: one pass
// over the central directory, the entry inflated into its own buffer and its CRC checked. Opening
// the archive through libzip costs more than inflating a small file (its set-up and a time
// conversion for every entry), and language files and texts are small. Only the plain form is
// read here: one disk, no zip64, no encryption, stored or deflated, names in ASCII or flagged
// UTF-8, and every header where it says. Anything else, and any damage, is nullopt, and the
// caller reads the archive through libzip, which reports what is wrong.
class PlainZip {
public:
    explicit PlainZip(std::span<const uint8_t> bytes) : b_(bytes) {}

    // The first file's bytes, into a vector or a string (a text is read without a second copy).
    template <class Bytes>
    std::optional<Bytes> firstEntry(const ZipLimits& limits, std::string* entryName) const {
        constexpr size_t kEnd = 22;
        if (b_.size() < kEnd) return std::nullopt;
        // The end record. libzip weighs every one it finds in the last bytes, as far back as the
        // longest comment and a zip64 locator reach, and may take another than the last; here
        // an archive is taken with one only, whose comment reaches exactly to the end.
        constexpr size_t kReach = 0xFFFF + kEnd + 20;
        const size_t lowest = b_.size() >= kReach ? b_.size() - kReach + 20 : 0;
        const size_t last = b_.size() - kEnd;  // where the last record could begin
        std::optional<size_t> found;
        for (size_t at = lowest; at <= last; ++at) {
            const void* p = std::memchr(b_.data() + at, 'P', last + 1 - at);
            if (!p) break;
            at = static_cast<size_t>(static_cast<const uint8_t*>(p) - b_.data());
            if (u32(at) != 0x06054b50) continue;
            if (found) return std::nullopt;
            found = at;
        }
        if (!found || *found + kEnd + u16(*found + 20) != b_.size()) return std::nullopt;
        const size_t end = *found;
        // A zip64 locator just before it means the record's fields are not the real ones.
        if (end >= 20 && u32(end - 20) == 0x07064b50) return std::nullopt;
        const size_t count = u16(end + 10);
        const size_t dirSize = u32(end + 12);
        const size_t dir = u32(end + 16);
        if (u16(end + 4) != 0 || u16(end + 6) != 0 || u16(end + 8) != count ||
            count > limits.maxEntries || dir + dirSize != end)
            return std::nullopt;

        // Every central header is read, as libzip does at open, so a damaged one anywhere sends
        // the archive there; the first file among them is the one taken.
        std::optional<size_t> first;
        size_t at = dir;
        for (size_t i = 0; i < count; ++i) {
            if (at + 46 > end || u32(at) != 0x02014b50) return std::nullopt;
            const size_t nameLen = u16(at + 28);
            const size_t extraLen = u16(at + 30);
            const size_t next = at + 46 + nameLen + extraLen + u16(at + 32);
            if (next > end || u16(at + 34) != 0 || !plainExtra(at + 46 + nameLen, extraLen))
                return std::nullopt;
            // libzip refuses a name or comment flagged UTF-8 that is not.
            if ((u16(at + 8) & 0x0800) &&
                !(readerUtf8(text(at + 46, nameLen)) &&
                  readerUtf8(text(at + 46 + nameLen + extraLen, u16(at + 32)))))
                return std::nullopt;
            // The archive reader takes a name as a C string, cut at its first NUL byte.
            if (name(at).find('\0') != std::string_view::npos) return std::nullopt;
            // libzip refuses the whole archive at open when any entry has a zip64 size or offset
            // without the field that holds it, or is AES-encrypted without its header.
            if (u32(at + 20) == kWide || u32(at + 24) == kWide || u32(at + 42) == kWide ||
                u16(at + 10) == kAes)
                return std::nullopt;
            if (!first && !isFolderName(name(at))) first = at;
            at = next;
        }
        if (at != end || !first) return std::nullopt;
        return read<Bytes>(*first, limits, entryName);
    }

private:
    static constexpr uint32_t kWide = 0xFFFFFFFF;  // a zip64 field
    static constexpr uint16_t kAes = 99;           // the method of an AES-encrypted entry

    template <class Bytes>
    std::optional<Bytes> read(size_t cd, const ZipLimits& limits, std::string* entryNameOut) const {
        const uint16_t flags = u16(cd + 8);
        const uint16_t method = u16(cd + 10);
        const uint32_t crc = u32(cd + 16);
        const size_t packed = u32(cd + 20);
        const size_t size = u32(cd + 24);
        const size_t local = u32(cd + 42);
        const std::string_view entryName = name(cd);
        const bool utf8 = (flags & 0x0800) != 0;
        if ((flags & 0x0041) || (method != 0 && method != 8) || size > limits.maxTotalBytes ||
            (!utf8 && !isAscii(entryName)))
            return std::nullopt;
        if (local + 30 > b_.size() || u32(local) != 0x04034b50) return std::nullopt;
        const size_t data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data > b_.size() || packed > b_.size() - data) return std::nullopt;

        Bytes bytes(size, 0);
        auto* out = reinterpret_cast<uint8_t*>(bytes.data());
        if (method == 0) {
            if (packed != size) return std::nullopt;
            if (size) std::memcpy(out, b_.data() + data, size);
        } else if (!inflateInto(b_.subspan(data, packed), std::span<uint8_t>(out, size))) {
            return std::nullopt;
        }
        if (crc32Of(std::span<const uint8_t>(out, size)) != crc) return std::nullopt;
        if (entryNameOut) entryNameOut->assign(entryName);
        return bytes;
    }

    // Extra fields that leave the entry's name and sizes as the fixed header gives them, laid
    // end to end over the whole extra block.
    bool plainExtra(size_t at, size_t len) const {
        const size_t stop = at + len;
        while (at < stop) {
            if (stop - at < 4) return false;
            const uint16_t id = u16(at);
            const size_t n = u16(at + 2);
            if (id == 0x0001 || id == 0x7075 || n > stop - at - 4) return false;  // zip64, path
            at += 4 + n;
        }
        return true;
    }

    std::string_view text(size_t at, size_t len) const {
        return {reinterpret_cast<const char*>(b_.data() + at), len};
    }
    std::string_view name(size_t cd) const { return text(cd + 46, u16(cd + 28)); }
    // The bytes libzip takes as plain ASCII; a name with any other byte is read as code page 437
    // and converted, which the archive reader does.
    static bool isAsciiByte(char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u > 31 && u < 128) || u == '\r' || u == '\n' || u == '\t';
    }
    static bool isAscii(std::string_view s) { return std::all_of(s.begin(), s.end(), isAsciiByte); }
    // Text libzip takes as UTF-8: valid, and with no control byte but its three ASCII ones.
    static bool readerUtf8(std::string_view s) {
        return utf16::isValidUtf8(s) && std::all_of(s.begin(), s.end(), [](char c) {
                   return isAsciiByte(c) || static_cast<unsigned char>(c) >= 0x80;
               });
    }
    uint16_t u16(size_t at) const {
        return static_cast<uint16_t>(b_[at] | (b_[at + 1] << 8));
    }
    uint32_t u32(size_t at) const {
        return static_cast<uint32_t>(b_[at]) | (static_cast<uint32_t>(b_[at + 1]) << 8) |
               (static_cast<uint32_t>(b_[at + 2]) << 16) | (static_cast<uint32_t>(b_[at + 3]) << 24);
    }

    std::span<const uint8_t> b_;
};

}  // namespace

std::optional<ZipEntry> firstZipEntry(std::span<const uint8_t> archive, std::string* error) {
    if (archive.size() <= std::numeric_limits<uInt>::max()) {
        std::string name;
        if (auto bytes = PlainZip(archive).firstEntry<std::vector<uint8_t>>(ZipLimits{}, &name))
            return ZipEntry{std::move(name), std::move(*bytes)};
    }
    auto z = ZipReader::open(archive, ZipLimits{}, error);
    if (!z) return std::nullopt;
    for (size_t i = 0; i < z->count(); ++i) {
        auto name = z->name(i);
        if (!name || isFolderName(*name)) continue;
        auto bytes = z->read(i, error);
        if (!bytes) return std::nullopt;
        return ZipEntry{std::move(*name), std::move(*bytes)};
    }
    if (error) *error = "the archive holds no file";
    return std::nullopt;
}

std::optional<std::string> firstZipText(std::span<const uint8_t> archive, std::string* error) {
    if (archive.size() <= std::numeric_limits<uInt>::max()) {
        if (auto text = PlainZip(archive).firstEntry<std::string>(ZipLimits{}, nullptr))
            return text;
    }
    auto entry = firstZipEntry(archive, error);
    if (!entry) return std::nullopt;
    return std::string(entry->bytes.begin(), entry->bytes.end());
}

namespace {

// Reads every entry of an open archive to its end; libzip checks each CRC there.
bool entriesAreWhole(zip_t* z, ZipLimits limits, std::string* error) {
    auto failed = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const zip_int64_t count = zip_get_num_entries(z, 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries)
        return failed("too many entries");
    uint64_t total = 0;
    std::vector<uint8_t> chunk(64 * 1024);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        const auto index = static_cast<zip_uint64_t>(i);
        if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return failed("cannot read an entry's size");
        const std::string name = st.name ? st.name : "";
        std::unique_ptr<zip_file_t, FileClose> f(zip_fopen_index(z, index, 0));
        if (!f) return failed("damaged entry " + name + ": " + zip_strerror(z));
        uint64_t size = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f.get(), chunk.data(), chunk.size());
            if (n < 0) return failed("damaged entry " + name + ": " + zip_file_strerror(f.get()));
            if (n == 0) break;
            size += static_cast<uint64_t>(n);
            if (total + size > limits.maxTotalBytes) return failed("the archive is too large");
        }
        if (size != st.size) return failed("damaged entry " + name + ": wrong size");
        total += size;
    }
    return true;
}

bool openedIsWhole(zip_t* z, zip_error_t& err, ZipLimits limits, std::string* error) {
    if (!z) {
        if (error) *error = std::string("not a whole zip archive: ") + zip_error_strerror(&err);
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);
    const bool whole = entriesAreWhole(z, limits, error);
    zip_discard(z);
    return whole;
}

}  // namespace

bool zipIsWhole(std::span<const uint8_t> archive, ZipLimits limits, std::string* error) {
    zip_error_t err;
    zip_error_init(&err);
    // No bytes is no archive (libzip would open it as a new, empty one).
    if (archive.empty()) zip_error_set(&err, ZIP_ER_NOZIP, 0);
    zip_source_t* src =
        archive.empty() ? nullptr : zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
    if (!src) return openedIsWhole(nullptr, err, limits, error);
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) zip_source_free(src);
    return openedIsWhole(z, err, limits, error);
}

bool zipFileIsWhole(const std::filesystem::path& file, ZipLimits limits, std::string* error) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    return openedIsWhole(z, err, limits, error);
}

namespace {

struct Planned {
    size_t index;
    std::filesystem::path target;
    bool folder;
};

// Where each entry would land under `folder`; a failure when any name is refused.
IoResult planUnzip(const ZipReader& z, const std::filesystem::path& folder,
                   std::vector<Planned>& plan) {
    for (size_t index = 0; index < z.count(); ++index) {
        auto name = z.name(index);
        if (!name) return IoResult::failure("unzip: an entry has no name");
        ResolvedPath r = Paths::confineUnder(folder, *name);
        if (!r) return IoResult::failure("unzip: " + r.error);
        if (r.relative.empty() && !isFolderName(*name))
            return IoResult::failure("unzip: entry \"" + *name + "\" has no file name");
        plan.push_back({index, r.native, isFolderName(*name)});
    }
    return {};
}

}  // namespace

IoResult checkZipEntries(std::span<const uint8_t> archive, const std::filesystem::path& folder) {
    std::string error;
    auto z = ZipReader::open(archive, ZipLimits{}, &error);
    if (!z) return IoResult::failure(error);
    std::vector<Planned> plan;
    return planUnzip(*z, folder, plan);
}

IoResult unzipTo(std::span<const uint8_t> archive, const std::filesystem::path& folder) {
    std::string error;
    auto z = ZipReader::open(archive, ZipLimits{}, &error);
    if (!z) return IoResult::failure(error);

    // Every name is checked before the first write, so a hostile archive leaves nothing behind.
    std::vector<Planned> plan;
    if (IoResult r = planUnzip(*z, folder, plan); !r) return r;
    if (IoResult r = Files::createFolders(folder); !r) return r;
    for (const Planned& p : plan) {
        if (p.folder) {
            if (IoResult r = Files::createFolders(p.target); !r) return r;
            continue;
        }
        auto bytes = z->read(p.index, &error);
        if (!bytes) return IoResult::failure("unzip: " + error);
        if (IoResult r = Files::writeBytes(p.target, *bytes); !r) return r;
    }
    return {};
}

}  // namespace rt
