#include "runtime/io/Zip.h"

#include <zip.h>

#include <memory>

#include "runtime/io/Paths.h"

namespace rt {

namespace {

struct ArchiveClose {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveClose>;

Archive openArchive(std::span<const uint8_t> bytes, std::string* error) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src) {
        if (error) *error = zip_error_strerror(&err);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!z) {
        if (error) *error = std::string("not a zip archive: ") + zip_error_strerror(&err);
        zip_source_free(src);
    }
    zip_error_fini(&err);
    return Archive(z);
}

bool isFolderName(std::string_view name) {
    return !name.empty() && name.back() == '/';
}

std::optional<std::vector<uint8_t>> readEntry(zip_t* z, zip_uint64_t index, std::string* error) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        if (error) *error = "cannot read an entry's size";
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(z, index, 0);
    if (!f) {
        if (error) *error = zip_strerror(z);
        return std::nullopt;
    }
    std::vector<uint8_t> out(static_cast<size_t>(st.size));
    zip_int64_t n = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        if (error) *error = std::string("cannot read entry ") + (st.name ? st.name : "");
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<ZipEntry> firstZipEntry(std::span<const uint8_t> archive, std::string* error) {
    Archive z = openArchive(archive, error);
    if (!z) return std::nullopt;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name || isFolderName(name)) continue;
        auto bytes = readEntry(z.get(), static_cast<zip_uint64_t>(i), error);
        if (!bytes) return std::nullopt;
        return ZipEntry{name, std::move(*bytes)};
    }
    if (error) *error = "the archive holds no file";
    return std::nullopt;
}

IoResult unzipTo(std::span<const uint8_t> archive, const std::filesystem::path& folder) {
    std::string error;
    Archive z = openArchive(archive, &error);
    if (!z) return IoResult::failure(error);
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);

    // Every name is checked before the first write, so a hostile archive leaves nothing behind.
    struct Planned {
        zip_uint64_t index;
        std::filesystem::path target;
        bool folder;
    };
    std::vector<Planned> plan;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(z.get(), index, ZIP_FL_ENC_GUESS);
        if (!name) return IoResult::failure("unzip: an entry has no name");
        ResolvedPath r = Paths::confineUnder(folder, name);
        if (!r) return IoResult::failure("unzip: " + r.error);
        if (r.relative.empty() && !isFolderName(name))
            return IoResult::failure(std::string("unzip: entry \"") + name + "\" has no file name");
        plan.push_back({index, r.native, isFolderName(name)});
    }
    if (IoResult r = Files::createFolders(folder); !r) return r;
    for (const Planned& p : plan) {
        if (p.folder) {
            if (IoResult r = Files::createFolders(p.target); !r) return r;
            continue;
        }
        auto bytes = readEntry(z.get(), p.index, &error);
        if (!bytes) return IoResult::failure("unzip: " + error);
        if (IoResult r = Files::writeBytes(p.target, *bytes); !r) return r;
    }
    return {};
}

}  // namespace rt
