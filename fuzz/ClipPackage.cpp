// Clip packages as the patch server sends them: the packed form (a zip of "manifest.json" and
// "media/...") through the reader the loader uses, which checks the archive and the manifest.
#include <algorithm>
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
    try {
        auto pkg = rt::PackageReader::readPacked(in);
        fuzz::check(pkg != nullptr, "a package that reads is there");
        for (const auto& [name, symbol] : pkg->symbols()) {
            (void)pkg->mediaOf(symbol);
            if (!names || name.find('#') != std::string::npos) continue;
            fuzz::check(std::find(names->begin(), names->end(), name) != names->end(),
                        "each name the package defines is among the names read");
        }
    } catch (const rt::Error&) {
    }
    return 0;
}
