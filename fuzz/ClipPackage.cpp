// Clip packages as the patch server sends them: the packed form (a zip of "manifest.json" and
// "media/...") through the reader the loader uses, which checks the archive and the manifest.
#include "FuzzInput.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/PackageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::bytes(data, size);
    (void)rt::PackageReader::looksPacked(in);
    try {
        auto pkg = rt::PackageReader::readPacked(in);
        fuzz::check(pkg != nullptr, "a package that reads is there");
        for (const auto& [name, symbol] : pkg->symbols()) (void)pkg->mediaOf(symbol);
    } catch (const rt::Error&) {
    }
    return 0;
}
