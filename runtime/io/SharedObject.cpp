/*
 * Keeps named JSON stores, one file each, with at most one live object per file. getLocal turns a
 * name into a path and hands out the live object for it, or builds one whose constructor loads the
 * file. Callers then edit the data in memory, and nothing reaches disk until flush. The state set
 * by load decides whether flush may write, and clear is the way out of the unreadable state.
 */
#include "runtime/io/SharedObject.h"

#include <map>

#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"

namespace rt {

namespace {

constexpr std::string_view kFolder = ".shared";

// Weak pointers let a store die with its last user; its expired entry stays until getLocal
// replaces it.
std::map<std::filesystem::path, std::weak_ptr<SharedObject>>& openStores() {
    static std::map<std::filesystem::path, std::weak_ptr<SharedObject>> stores;
    return stores;
}

}  // namespace

std::string_view flushStatusText(FlushStatus s) {
    switch (s) {
        case FlushStatus::Flushed:
            return "flushed";
        case FlushStatus::Pending:
            return "pending";
        case FlushStatus::Failed:
            return "failed";
    }
    return "failed";
}

std::shared_ptr<SharedObject> SharedObject::getLocal(std::string_view name) {
    // The name is confined under the stores' folder itself, so no name reaches another file of
    // the storage folder.
    const std::filesystem::path root = Paths::storageRoot();
    if (root.empty()) return nullptr;
    ResolvedPath r = Paths::confineUnder(root / kFolder, name);
    if (!r || r.relative.empty()) return nullptr;
    std::filesystem::path file = r.native;
    // Appended rather than set as an extension, so "a.b" becomes "a.b.json" and stays distinct
    // from "a".
    file += ".json";

    auto& stores = openStores();
    if (auto it = stores.find(file); it != stores.end())
        if (auto alive = it->second.lock()) return alive;
    auto so = std::make_shared<SharedObject>(std::string(name), file);
    stores[file] = so;
    return so;
}

SharedObject::SharedObject(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {
    load();
}

// A missing file leaves the state New with empty data. JSON that is not an object, such as [1],
// counts as unreadable too.
void SharedObject::load() {
    if (!Files::exists(file_)) return;
    auto bytes = Files::readBytes(file_);
    if (bytes) {
        std::string text(bytes->begin(), bytes->end());
        if (auto j = parseJson(text); j && j->is_object()) {
            data_ = std::move(*j);
            state_ = State::Loaded;
            return;
        }
        // Parsing used a copy, so the original bytes are still here to keep. If the read itself
        // failed, there are none.
        unreadable_ = std::move(*bytes);
    }
    state_ = State::Unreadable;
    error_ = "store \"" + name_ + "\" is unreadable";
}

FlushStatus SharedObject::flush() {
    if (state_ == State::Unreadable) {
        error_ = "store \"" + name_ + "\" is unreadable; clear it before writing";
        return FlushStatus::Failed;
    }
    // data() gives out a mutable reference, so a caller may have replaced the object with another
    // JSON type, which load would later reject.
    if (!data_.is_object()) {
        error_ = "store \"" + name_ + "\": data is not an object";
        return FlushStatus::Failed;
    }
    IoResult r = Files::writeText(file_, dumpJson(data_));
    if (!r) {
        error_ = r.error;
        return FlushStatus::Failed;
    }
    error_.clear();
    state_ = State::Loaded;
    return FlushStatus::Flushed;
}

// Memory is reset before the delete, so even when that fails flush may write again, and only
// lastError() tells of the failure.
void SharedObject::clear() {
    data_ = Json::object();
    unreadable_.clear();
    state_ = State::New;
    IoResult r = Files::remove(file_);
    error_ = r ? std::string() : r.error;
}

}  // namespace rt
