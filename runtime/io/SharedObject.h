// The named key-value store of the classic runtime ("shared object"): one JSON file per name in the
// storage folder, a data map the caller edits, flush() to save it atomically and clear() to empty
// it. A store whose file cannot be read is reported as unreadable and its bytes are kept: the
// caller decides to clear it, and until it does, flush refuses to write over them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Value.h"

namespace rt {

enum class FlushStatus { Flushed, Pending, Failed };
// "flushed", "pending" or "failed".
std::string_view flushStatusText(FlushStatus s);

class SharedObject {
public:
    enum class State { New, Loaded, Unreadable };

    // The store of that name under the current storage root; the same object while it is alive.
    // nullptr when the name is not an acceptable path (see Paths::confine) or is empty.
    static std::shared_ptr<SharedObject> getLocal(std::string_view name);

    // data
    Json& data() { return data_; }
    const Json& data() const { return data_; }
    State state() const { return state_; }
    // The file's bytes when it was unreadable (empty otherwise).
    const std::vector<uint8_t>& unreadableBytes() const { return unreadable_; }
    const std::filesystem::path& filePath() const { return file_; }
    const std::string& name() const { return name_; }

    // Writes the data. Flushed on success; Failed (with lastError()) on a write error or while the
    // store is unreadable. This platform has no size quota, so Pending never occurs here.
    FlushStatus flush();
    const std::string& lastError() const { return error_; }
    // Empties the data, deletes the file and forgets any unreadable bytes.
    void clear();

    SharedObject(std::string name, std::filesystem::path file);

private:
    void load();

    std::string name_;
    std::filesystem::path file_;
    Json data_ = Json::object();
    State state_ = State::New;
    std::vector<uint8_t> unreadable_;
    std::string error_;
};

}  // namespace rt
