// Reading clip packages: the packed form (a zip holding "manifest.json" and "media/...") from
// bytes, and the source form (a JSON file with its media in a folder of the same name beside it)
// from disk for the packer and the tests. Both end in ClipPackage::fromManifest, so both forms
// are checked the same way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/package/ClipPackage.h"

namespace rt {

class PackageReader {
public:
    static constexpr std::string_view kManifestEntry = "manifest.json";

    // Throws rt::Error (#2124) for bytes that are not a clip package.
    static std::shared_ptr<ClipPackage> readPacked(std::span<const uint8_t> bytes);
    // The linkage names a packed package defines, read from its manifest without building the
    // package (what a loader asks to know whether the package is needed for a name); nullopt
    // when there is no archive, no manifest or no JSON object of symbols in it. Only the
    // manifest entry is unpacked: damage in another entry is found when the package is built.
    static std::optional<std::vector<std::string>> symbolNames(std::span<const uint8_t> bytes);
    // The same names with the manifest entry's bytes, for a package that waits to be built:
    // readPacked(bytes, manifest) then does not unpack the manifest again.
    struct Manifest {
        std::vector<std::string> names;
        Bytes text;
    };
    static std::optional<Manifest> readManifest(std::span<const uint8_t> bytes);
    // readPacked(bytes) for bytes whose manifest readManifest read: the same package, or the
    // same error.
    static std::shared_ptr<ClipPackage> readPacked(std::span<const uint8_t> bytes,
                                                   const Manifest& manifest);
    // True when the bytes are a zip archive (its first bytes), before any parsing.
    static bool looksPacked(std::span<const uint8_t> bytes);

    // Source form: `source` is "<folder>/<name>.json"; media files are under "<folder>/<name>/".
    static std::shared_ptr<ClipPackage> readSource(const std::filesystem::path& source);
    // Packs a source into the packed form's bytes (checked by reading it as a package first).
    static Bytes packSource(const std::filesystem::path& source);
};

}  // namespace rt
