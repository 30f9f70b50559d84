// Clip packages as the patch server sends them: the packed form (a zip of "manifest.json" and
// "media/...") through the reader the loader uses, which checks the archive and the manifest, and
// through the manifest read for the names and the build from it.
#include <algorithm>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/PackageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::bytes(data, size);
    (void)rt::PackageReader::looksPacked(in);
    // The names read from the manifest's keys alone: a loader waits with a package until one is
    // asked for, so each name the package defines must be among them.
    const auto names = rt::PackageReader::symbolNames(in);
    std::shared_ptr<rt::ClipPackage> pkg;
    std::string refused;
    try {
        pkg = rt::PackageReader::readPacked(in);
        fuzz::check(pkg != nullptr, "a package that reads is there");
        for (const auto& [name, symbol] : pkg->symbols()) {
            (void)pkg->mediaOf(symbol);
            if (!names || name.find('#') != std::string::npos) continue;
            fuzz::check(std::find(names->begin(), names->end(), name) != names->end(),
                        "each name the package defines is among the names read");
        }
    } catch (const rt::Error& e) {
        refused = e.what();
    }
    // Built from the manifest read for the names, the package is the same, or the same refusal.
    const auto manifest = rt::PackageReader::readManifest(in);
    fuzz::check(manifest.has_value() == names.has_value() && (!names || manifest->names == *names),
                "the manifest read gives the names");
    if (!manifest) return 0;
    try {
        auto again = rt::PackageReader::readPacked(in, *manifest);
        fuzz::check(
            pkg && again->symbols().size() == pkg->symbols().size() &&
                std::equal(again->symbols().begin(), again->symbols().end(), pkg->symbols().begin(),
                           [&](const auto& a, const auto& b) {
                               return a.first == b.first &&
                                      again->mediaOf(a.second) == pkg->mediaOf(b.second);
                           }),
            "the package built from the kept manifest is the one read whole");
    } catch (const rt::Error& e) {
        fuzz::check(!pkg && refused == e.what(), "both builds refuse with one message");
    }
    return 0;
}
