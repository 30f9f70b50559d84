#include "runtime/package/PackageArchive.h"

#include <memory>

#include <zip.h>

#include "runtime/kernel/Error.h"

namespace rt {

namespace {

[[noreturn]] void fail(const std::string& why) {
    throw Error(2124, "Error", "Loaded file is an unknown type. (" + why + ")");
}

struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

bool PackageArchive::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
        }
        start = end + 1;
    }
    return true;
}

std::map<std::string, Bytes> PackageArchive::read(std::span<const uint8_t> bytes, Limits limits) {
    if (bytes.empty()) fail("empty package");
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> src(
        zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    if (!src) fail("cannot read package");
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(src.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) fail("not a package archive");
    zip_source_keep(src.get());  // the archive now shares the source

    std::map<std::string, Bytes> entries;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) fail("too many entries");
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), i, 0, &st) != 0) fail("damaged entry");
        std::string name = st.name ? st.name : "";
        if (!name.empty() && name.back() == '/') continue;  // folder entries carry nothing
        if (!isSafeEntryName(name)) fail("unsafe entry name");
        total += st.size;
        if (st.size > limits.maxTotalBytes || total > limits.maxTotalBytes)
            fail("package too large");
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), i, 0));
        if (!file) fail("damaged entry " + name);
        Bytes data(static_cast<size_t>(st.size));
        zip_int64_t got = data.empty() ? 0 : zip_fread(file.get(), data.data(), data.size());
        if (got < 0 || static_cast<uint64_t>(got) != st.size) fail("damaged entry " + name);
        if (entries.count(name)) fail("duplicate entry " + name);
        entries.emplace(std::move(name), std::move(data));
    }
    return entries;
}

Bytes PackageArchive::write(const std::map<std::string, Bytes>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> out(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!out) throw Error("cannot make package archive");
    zip_source_keep(out.get());
    zip_t* archive = zip_open_from_source(out.get(), ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(out.get());
        throw Error("cannot make package archive");
    }
    for (const auto& [name, data] : entries) {
        if (!isSafeEntryName(name)) {
            zip_discard(archive);
            throw Error("unsafe package entry name: " + name);
        }
        zip_source_t* s = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!s || zip_file_add(archive, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (s) zip_source_free(s);
            zip_discard(archive);
            throw Error("cannot add package entry " + name);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw Error("cannot write package archive");
    }
    Bytes result;
    zip_stat_t st;
    if (zip_source_stat(out.get(), &st) != 0 || zip_source_open(out.get()) != 0) {
        throw Error("cannot read back package archive");
    }
    result.resize(static_cast<size_t>(st.size));
    zip_int64_t got = result.empty() ? 0 : zip_source_read(out.get(), result.data(), result.size());
    zip_source_close(out.get());
    if (got < 0 || static_cast<uint64_t>(got) != st.size)
        throw Error("cannot read package archive");
    return result;
}

}  // namespace rt
