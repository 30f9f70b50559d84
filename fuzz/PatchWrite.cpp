// The patch write path on bytes and names from the patch host: the list path's storage place
// (which must stay a plain path below the write prefix) and the wholeness check of a file that
// arrived with no announced end (a zip archive or a clip package, read from storage).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "MobileKit/PatchControl.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/io/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fuzz-patch-" + std::to_string(::getpid()));
    static const bool ready = [] {
        std::filesystem::create_directories(root);
        rt::Paths::setStorageRoot(root);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        return true;
    }();
    (void)ready;

    const std::string place = MobileKit::PatchControl::StoragePath("TH/LOBBY/", fuzz::text(data, size));
    if (!place.empty()) {
        fuzz::check(place.starts_with("TH/LOBBY/"), "a storage place stays below the write prefix");
        auto confined = rt::Paths::confine(rt::RootKind::Storage, place);
        fuzz::check(confined && confined.relative == place, "a storage place is confined as it is");
    }

    const auto in = fuzz::bytes(data, size);
    if (!rt::Files::writeBytes(root / ".patch_0.download", in)) return 0;
    std::string error;
    const bool fromBytes = rt::zipIsWhole(in, rt::ZipLimits{64, 1u << 20}, &error);
    const bool fromFile =
        rt::zipFileIsWhole(root / ".patch_0.download", rt::ZipLimits{64, 1u << 20}, &error);
    fuzz::check(fromBytes == fromFile, "an archive is whole in memory and on disk alike");
    for (const char* name : {"VAZider/TH/a.zip", "VAZider/TH/m.pkg", "VAZider/TH/a.bin"})
        (void)MobileKit::PatchControl::WholeByFormat(".patch_0.download", name, &error);
    return 0;
}
