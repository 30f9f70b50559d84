/*
 * Reads a zip held in memory into a map from entry name to bytes, and writes such a map back into
 * a zip in memory. Reading goes through ZipReader under the caller's limits, and its faults are
 * thrown as error 2124 by way of fail(). read() and readAllBut() share one loop, while readEntry()
 * walks the names first and then reads a single entry. Writing uses libzip directly, where each
 * source and archive handle has to be released on every path out.
 */
#include "runtime/package/PackageArchive.h"

#include <memory>
#include <set>

#include <zip.h>

#include "runtime/kernel/Error.h"

namespace rt {

namespace {

[[noreturn]] void fail(const std::string& why) {
    throw Error(2124, "Error", "Loaded file is an unknown type. (" + why + ")");
}

// libzip sources are reference counted, so this gives back one reference and frees the source only
// with the last.
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

}  // namespace

bool PackageArchive::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > 512 || name.front() == '/') return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is noticed: for "a/", the second pass
    // starts at 2, finds an empty segment and refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed, and
            // be refused as control characters.
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
        }
        start = end + 1;
    }
    return true;
}

namespace {

std::unique_ptr<ZipReader> openPackage(std::span<const uint8_t> bytes, ZipLimits limits) {
    if (bytes.empty()) fail("empty package");
    std::string error;
    auto archive = ZipReader::open(bytes, limits, &error, true);
    if (!archive) fail(error);
    return archive;
}

bool isFolder(const std::string& name) {
    return !name.empty() && name.back() == '/';  // folder entries carry nothing
}

// The whole read, leaving out the entry named `known` (counted, not read) when it is given.
std::map<std::string, Bytes> readEntries(std::span<const uint8_t> bytes, ZipLimits limits,
                                         std::optional<std::string_view> known) {
    auto archive = openPackage(bytes, limits);
    std::string error;
    std::map<std::string, Bytes> entries;
    bool skipped = false;
    for (size_t i = 0; i < archive->count(); ++i) {
        // A name that cannot be read becomes empty, which the check below refuses.
        std::string name = archive->name(i).value_or("");
        // Folders must be passed over before the name check, which would refuse their trailing
        // slash.
        if (isFolder(name)) continue;
        if (!PackageArchive::isSafeEntryName(name)) fail("unsafe entry name");
        // Only the first match is skipped. A second entry of that name is read like others and
        // then refused as a duplicate.
        if (known && !skipped && name == *known) {
            if (!archive->skip(i, &error)) fail(error);
            skipped = true;
            continue;
        }
        auto data = archive->read(i, &error);
        if (!data) fail(error);
        // The skipped entry is not in the map, so its name needs a test of its own.
        if (entries.count(name) || (skipped && name == *known)) fail("duplicate entry " + name);
        entries.emplace(std::move(name), std::move(*data));
    }
    return entries;
}

}  // namespace

std::map<std::string, Bytes> PackageArchive::read(std::span<const uint8_t> bytes, Limits limits) {
    return readEntries(bytes, limits, std::nullopt);
}

std::map<std::string, Bytes> PackageArchive::readAllBut(std::span<const uint8_t> bytes,
                                                        std::string_view known, Limits limits) {
    return readEntries(bytes, limits, known);
}

std::optional<Bytes> PackageArchive::readEntry(std::span<const uint8_t> bytes,
                                               std::string_view wanted, Limits limits) {
    auto archive = openPackage(bytes, limits);
    std::set<std::string, std::less<>> names;
    std::optional<size_t> at;
    // Every name is checked before any data is read, so a bad name or a duplicate after the wanted
    // entry still fails the call.
    for (size_t i = 0; i < archive->count(); ++i) {
        std::string name = archive->name(i).value_or("");
        if (isFolder(name)) continue;
        if (!isSafeEntryName(name)) fail("unsafe entry name");
        if (!at && name == wanted) at = i;
        if (names.count(name)) fail("duplicate entry " + name);
        names.insert(std::move(name));
    }
    if (!at) return std::nullopt;
    std::string error;
    auto data = archive->read(*at, &error);
    if (!data) fail(error);
    return data;
}

Bytes PackageArchive::write(const std::map<std::string, Bytes>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> out(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!out) throw Error("cannot make package archive");
    // The archive takes over one reference when it opens and gives it up on close or discard. This
    // second one keeps the buffer alive to be read back.
    zip_source_keep(out.get());
    zip_t* archive = zip_open_from_source(out.get(), ZIP_TRUNCATE, nullptr);
    if (!archive) {
        // A failed open takes no reference, so the extra one is returned here and the unique_ptr
        // returns the other.
        zip_source_free(out.get());
        throw Error("cannot make package archive");
    }
    for (const auto& [name, data] : entries) {
        if (!isSafeEntryName(name)) {
            zip_discard(archive);
            throw Error("unsafe package entry name: " + name);
        }
        // The 0 means libzip neither copies nor frees the data. It is read during zip_close, so
        // the caller's map must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!s || zip_file_add(archive, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add owns the source only when it succeeds.
            if (s) zip_source_free(s);
            zip_discard(archive);
            throw Error("cannot add package entry " + name);
        }
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded.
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
    // The sign is tested first, as a negative count would turn into a huge one in the cast; a
    // short read is an error too.
    if (got < 0 || static_cast<uint64_t>(got) != st.size)
        throw Error("cannot read package archive");
    return result;
}

}  // namespace rt
