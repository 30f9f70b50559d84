// The manifest of a clip package (the JSON both the packed and the source form end in), fed
// straight to the package's own checks so the fuzzer need not get through a zip first. Two media
// entries stand for the archive's files.
#include <map>

#include "FuzzInput.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/ClipPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<rt::Json> manifest = rt::parseJson(fuzz::text(data, size));
    if (!manifest) return 0;
    std::map<std::string, rt::Bytes> media{{"media/a.png", rt::Bytes{1, 2, 3}},
                                           {"media/b.mp3", rt::Bytes{}}};
    try {
        auto pkg = rt::ClipPackage::fromManifest(*manifest, std::move(media));
        for (const auto& [name, symbol] : pkg->symbols()) {
            fuzz::check(pkg->find(name) == &symbol, "every symbol is found by its name");
            (void)pkg->mediaOf(symbol);
        }
    } catch (const rt::Error&) {
    }
    return 0;
}
