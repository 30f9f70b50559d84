// Zip archives from bytes (libzip): the first file entry, and unpacking a whole archive into a
// folder. Entry names come from the archive as stored, so every one is confined under the target
// folder here; an archive with a hostile name is refused before anything is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/io/Files.h"

namespace rt {

struct ZipEntry {
    std::string name;  // as stored in the archive
    std::vector<uint8_t> bytes;
};

// The first entry that is not a folder; nullopt when the bytes are not an archive or hold no file.
std::optional<ZipEntry> firstZipEntry(std::span<const uint8_t> archive,
                                      std::string* error = nullptr);

// Unpacks every entry under `folder` (a native path, usually from Paths::resolve), creating
// folders as needed; each file is written atomically. Fails without writing when any entry name is
// refused by the confinement rule.
IoResult unzipTo(std::span<const uint8_t> archive, const std::filesystem::path& folder);

}  // namespace rt
