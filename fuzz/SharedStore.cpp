// The named key-value store's file, as another run (or a damaged disk) left it in the storage
// folder: read when the store is opened, then saved again when it was readable.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "runtime/io/Paths.h"
#include "runtime/io/SharedObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / ".shared");
        rt::Paths::setStorageRoot(dir);
        return dir;
    }();
    static const int cleanup = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    (void)cleanup;
    {
        std::ofstream out(root / ".shared" / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = rt::SharedObject::getLocal("fuzz");
    fuzz::check(store != nullptr, "the store opens");
    if (store->state() == rt::SharedObject::State::Unreadable) {
        fuzz::check(store->flush() == rt::FlushStatus::Failed, "an unreadable store is not saved");
        return 0;
    }
    (void)store->data().dump();
    fuzz::check(store->flush() == rt::FlushStatus::Flushed, "a readable store saves");
    return 0;
}
