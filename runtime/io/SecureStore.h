// The keychain stand-in of the desktop build, in place of the phone's keychain: texts under labels
// in a file of its own, apart from the settings, encrypted at rest (AES-256-GCM) with a key made
// once per install and kept in a second file beside it. Both files are readable by the user only
// (0600, in a 0700 folder) and rewritten atomically. It offers no way to print or log a value,
// and its errors name the file, never a value.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/Files.h"

namespace rt {

class SecureStore {
public:
    // The store at `file`, its key at "keychain.key" beside it; by default
    // "<storage root>/.keychain/keychain.json".
    explicit SecureStore(std::filesystem::path file);
    static std::filesystem::path defaultFile();

    // nullopt when nothing is stored under the label (or the file cannot be read or opened).
    std::optional<std::string> get(std::string_view label) const;
    IoResult set(std::string_view label, std::string_view value);
    IoResult remove(std::string_view label);

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path keyFile() const;

private:
    std::map<std::string, std::string> readAll(bool* readable) const;
    IoResult writeAll(const std::map<std::string, std::string>& entries) const;
    // The install's key; made (and written) when there is none and `make` is true.
    std::optional<std::vector<uint8_t>> key(bool make, IoResult* error) const;

    std::filesystem::path file_;
};

}  // namespace rt
