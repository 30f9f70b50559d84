// Zip archives from bytes (libzip): the first file entry, unpacking a whole archive into a
// folder, and the one entry reader both use, as does the clip-package archive. Entry names come
// from the archive as stored, so every one is confined under the target folder here; an archive
// with a hostile name is refused before anything is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/io/Files.h"

struct zip;

namespace rt {

// What one archive may unpack to. The sizes an archive declares are not trusted: entries are read
// to their end and counted as the bytes arrive.
struct ZipLimits {
    size_t maxEntries = 4096;
    uint64_t maxTotalBytes = 256ull << 20;  // uncompressed, all entries together
};

// One archive open for reading, over bytes the caller keeps alive. Entries are taken out only by
// read() (or readStreamed()): it holds every entry and their sum to the limits and fails on a
// damaged entry (a bad CRC, data shorter or longer than declared) rather than returning its bytes.
class ZipReader {
public:
    // nullptr (and `error`) when the bytes are not an archive or hold more entries than allowed.
    // `checkConsistency` also compares the central directory with each local header.
    static std::unique_ptr<ZipReader> open(std::span<const uint8_t> archive, ZipLimits limits,
                                           std::string* error, bool checkConsistency = false);
    ~ZipReader();

    size_t count() const { return count_; }
    // As stored; nullopt for an entry without a name.
    std::optional<std::string> name(size_t index) const;
    std::optional<std::vector<uint8_t>> read(size_t index, std::string* error);
    // The same entry read as its bytes arrive, through libzip's own decoder. read() takes a plain
    // entry in one piece and falls back to this for anything else; both give the same bytes and
    // verdicts.
    std::optional<std::vector<uint8_t>> readStreamed(size_t index, std::string* error);
    // Counts an entry that was read whole from the same bytes before against the limits, as its
    // read() here would, without reading it again. False (and `error`) where read() would fail.
    bool skip(size_t index, std::string* error);

private:
    std::optional<std::vector<uint8_t>> readWhole(size_t index) const;

    struct Close {
        void operator()(zip* z) const;
    };
    ZipReader(zip* z, size_t count, ZipLimits limits);

    std::unique_ptr<zip, Close> zip_;
    size_t count_;
    ZipLimits limits_;
    uint64_t taken_ = 0;  // bytes read so far, against maxTotalBytes
};

struct ZipEntry {
    std::string name;  // as stored in the archive
    std::vector<uint8_t> bytes;
};

// The first entry that is not a folder; nullopt when the bytes are not an archive or hold no file.
std::optional<ZipEntry> firstZipEntry(std::span<const uint8_t> archive,
                                      std::string* error = nullptr);
// The same entry's bytes as a text (kept as they are), read straight into the string.
std::optional<std::string> firstZipText(std::span<const uint8_t> archive,
                                        std::string* error = nullptr);

// Whether an archive is whole: its central directory is there and agrees with each local header,
// and every entry reads to its end with its declared size and CRC, a piece at a time (nothing is
// kept). False and `error` for a damaged or cut-off archive, or one past the limits.
bool zipIsWhole(std::span<const uint8_t> archive, ZipLimits limits, std::string* error);
// The same for an archive file, read from the disk a piece at a time.
bool zipFileIsWhole(const std::filesystem::path& file, ZipLimits limits, std::string* error);

// Unpacks every entry under `folder` (a native path, usually from Paths::resolve), creating
// folders as needed; each file is written atomically. Fails without writing when any entry name is
// refused by the confinement rule.
IoResult unzipTo(std::span<const uint8_t> archive, const std::filesystem::path& folder);
// The same checks without writing: the archive opens and every entry name stays under `folder`.
// For a caller that hands the extraction to a service it cannot trust to confine the names.
IoResult checkZipEntries(std::span<const uint8_t> archive, const std::filesystem::path& folder);

}  // namespace rt
