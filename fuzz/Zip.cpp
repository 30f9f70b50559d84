// Zip archives from the servers through the runtime's readers: the first-entry read that the
// text loader uses for zipped texts, each entry read whole against the streaming read, the clip
// packages' archive read, and unpacking into a folder (whose entry names must stay inside it),
// with the entry check that goes before it.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "runtime/io/Zip.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/PackageArchive.h"

namespace {

// The first file as the archive reader alone finds it, through libzip's own decoder.
std::optional<rt::ZipEntry> firstThroughReader(std::span<const uint8_t> archive) {
    std::string error;
    auto z = rt::ZipReader::open(archive, rt::ZipLimits{}, &error);
    for (size_t i = 0; z && i < z->count(); ++i) {
        auto name = z->name(i);
        if (!name || name->ends_with('/')) continue;
        auto bytes = z->readStreamed(i, &error);
        if (!bytes) return std::nullopt;
        return rt::ZipEntry{*name, *bytes};
    }
    return std::nullopt;
}

// Each entry read in one piece and as its bytes arrive: the same bytes, or the same refusal.
void compareEntryReads(std::span<const uint8_t> archive) {
    std::string error;
    auto whole = rt::ZipReader::open(archive, rt::ZipLimits{}, &error);
    auto streamed = rt::ZipReader::open(archive, rt::ZipLimits{}, &error);
    for (size_t i = 0; whole && streamed && i < whole->count(); ++i) {
        std::string wholeError, streamedError;
        const auto a = whole->read(i, &wholeError);
        const auto b = streamed->readStreamed(i, &streamedError);
        fuzz::check(a == b, "an entry read in one piece holds what the streaming read gives");
        fuzz::check(wholeError == streamedError, "both reads refuse an entry with one message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = fuzz::bytes(data, size);
    std::string error;
    // The first-entry read takes plain archives straight from their bytes: whatever it returns,
    // the archive reader returns too.
    const auto direct = rt::firstZipEntry(in, &error);
    const auto reader = firstThroughReader(in);
    fuzz::check(direct.has_value() == reader.has_value(),
                "the first-entry read and the archive reader agree on whether there is a file");
    if (direct && reader) {
        fuzz::check(direct->name == reader->name && direct->bytes == reader->bytes,
                    "the first-entry read and the archive reader give the same file");
    }
    const auto text = rt::firstZipText(in);
    fuzz::check(
        text.has_value() == direct.has_value() &&
            (!text ||
             std::equal(text->begin(), text->end(), direct->bytes.begin(), direct->bytes.end(),
                        [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; })),
        "the first entry read as a text holds the same bytes");
    compareEntryReads(in);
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
