// Zip archives from the servers through the runtime's readers: the first-entry read that the
// text loader uses for zipped texts, the clip packages' archive read, and unpacking into a
// folder (whose entry names must stay inside it), with the entry check that goes before it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "runtime/io/Zip.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/PackageArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::bytes(data, size);
    std::string error;
    (void)rt::firstZipEntry(in, &error);
    try {
        (void)rt::PackageArchive::read(in, {64, 1u << 20});
    } catch (const rt::Error&) {
    }
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fuzz-zip-" + std::to_string(::getpid()));
    const std::filesystem::path folder = root / "out";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(folder, ec);
    // The check a caller runs before handing the extraction to the phone's service agrees with
    // the unpacking: what it refuses is never unpacked.
    const bool checked = rt::checkZipEntries(in, folder).ok;
    const rt::IoResult unpacked = rt::unzipTo(in, folder);
    fuzz::check(checked || !unpacked.ok, "an archive the entry check refuses is not unpacked");
    // Nothing may be written beside the target folder.
    for (const auto& e : std::filesystem::directory_iterator(root, ec))
        fuzz::check(e.path() == folder, "unpacking stays inside the target folder");
    std::filesystem::remove_all(root, ec);
    return 0;
}
