// The keychain stand-in: texts under labels in a file of its own, apart from the settings, created
// readable by the user only (0600) and rewritten atomically. It offers no way to print or log a
// value, and its errors name the file, never a value.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/io/Files.h"

namespace rt {

class SecureStore {
public:
    // The store at `file`; by default "<storage root>/.keychain/keychain.json".
    explicit SecureStore(std::filesystem::path file);
    static std::filesystem::path defaultFile();

    // nullopt when nothing is stored under the label (or the file cannot be read).
    std::optional<std::string> get(std::string_view label) const;
    IoResult set(std::string_view label, std::string_view value);
    IoResult remove(std::string_view label);

    const std::filesystem::path& file() const { return file_; }

private:
    std::map<std::string, std::string> readAll(bool* readable) const;
    IoResult writeAll(const std::map<std::string, std::string>& entries) const;

    std::filesystem::path file_;
};

}  // namespace rt
