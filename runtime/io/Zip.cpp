#include "runtime/io/Zip.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "runtime/io/Paths.h"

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

std::optional<std::vector<uint8_t>> ZipReader::read(size_t index, std::string* error) {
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

std::optional<ZipEntry> firstZipEntry(std::span<const uint8_t> archive, std::string* error) {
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
