#include "runtime/io/SecureStore.h"

#include <sys/stat.h>

#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"

namespace rt {

SecureStore::SecureStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SecureStore::defaultFile() {
    return Paths::storageRoot() / ".keychain" / "keychain.json";
}

std::map<std::string, std::string> SecureStore::readAll(bool* readable) const {
    std::map<std::string, std::string> out;
    *readable = true;
    if (!Files::exists(file_)) return out;
    auto text = Files::readText(file_);
    auto j = text ? parseJson(*text) : std::nullopt;
    if (!j || !j->is_object()) {
        *readable = false;
        return out;
    }
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return out;
}

IoResult SecureStore::writeAll(const std::map<std::string, std::string>& entries) const {
    const auto folder = file_.parent_path();
    const bool made = !Files::exists(folder);
    if (IoResult r = Files::createFolders(folder); !r) return r;
    if (made) ::chmod(folder.c_str(), 0700);
    Json j = Json::object();
    for (const auto& [label, value] : entries) j[label] = value;
    IoResult r = Files::writeText(file_, dumpJson(j), 0600);
    // The file layer's messages name the path only; keep it so.
    return r;
}

std::optional<std::string> SecureStore::get(std::string_view label) const {
    bool readable = true;
    auto all = readAll(&readable);
    auto it = all.find(std::string(label));
    if (it == all.end()) return std::nullopt;
    return it->second;
}

IoResult SecureStore::set(std::string_view label, std::string_view value) {
    // An unreadable file is replaced: what the keychain holds can be asked for again, and a
    // store that refused every write would never recover.
    bool readable = true;
    auto all = readAll(&readable);
    all[std::string(label)] = std::string(value);
    return writeAll(all);
}

IoResult SecureStore::remove(std::string_view label) {
    bool readable = true;
    auto all = readAll(&readable);
    if (all.erase(std::string(label)) == 0 && readable) return {};
    return writeAll(all);
}

}  // namespace rt
