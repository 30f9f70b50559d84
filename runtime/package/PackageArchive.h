// The packed form's container: a zip of named entries (the manifest and the media), read from and
// written to bytes. Entry names are checked here, in one place: a name that could leave the
// package (absolute, "..", backslashes, drive letters) is refused, as are oversized archives.
// It knows nothing of what the entries mean.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/Zip.h"

namespace rt {

using Bytes = std::vector<uint8_t>;

class PackageArchive {
public:
    using Limits = ZipLimits;

    // True for a relative name of plain segments ("media/ball.png"), never one that climbs out.
    static bool isSafeEntryName(std::string_view name);

    // Throws rt::Error (#2124) for bytes that are not a zip, an unsafe entry name or passed limits.
    static std::map<std::string, Bytes> read(std::span<const uint8_t> zip, Limits limits);
    static std::map<std::string, Bytes> read(std::span<const uint8_t> zip) {
        return read(zip, Limits{});
    }
    // One entry's bytes, with every check read() makes on it: the archive opens, its directory
    // agrees with each local header and holds no more entries than allowed, every name in it is
    // safe and none comes twice, and the entry is within the limits with its size and CRC as
    // declared. The other entries' data is not read. nullopt when no entry has the name; throws
    // as read() does.
    static std::optional<Bytes> readEntry(std::span<const uint8_t> zip, std::string_view name,
                                          Limits limits = {});
    // What read() gives without the entry `known`, which readEntry read from these same bytes
    // (its size is counted, its data not read again); or the error read() throws.
    static std::map<std::string, Bytes> readAllBut(std::span<const uint8_t> zip,
                                                   std::string_view known, Limits limits = {});
    // Throws rt::Error for an unsafe entry name.
    static Bytes write(const std::map<std::string, Bytes>& entries);
};

}  // namespace rt
