// File and folder operations on native paths that came out of Paths::resolve or Paths::confine.
// Every write is atomic: the bytes go to a temporary file in the same folder, are synced, closed
// and renamed over the target, and the result is reported only after the close. It does not
// resolve names (see Paths.h) and it keeps no state.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Bytes = std::vector<uint8_t>;

// The result of an operation that can fail: ok, or a message naming the path and the cause.
struct IoResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static IoResult success() { return {}; }
    static IoResult failure(std::string message) { return {false, std::move(message)}; }
};

class Files {
public:
    // queries
    static bool exists(const std::filesystem::path& p);
    static bool isFile(const std::filesystem::path& p);
    static bool isFolder(const std::filesystem::path& p);

    // reading: nullopt when the file is missing or unreadable. readText drops a leading UTF-8 BOM.
    static std::optional<Bytes> readBytes(const std::filesystem::path& p);
    static std::optional<std::string> readText(const std::filesystem::path& p);

    // writing (atomic; missing folders above the file are created; text is UTF-8 with no BOM).
    // `mode` is the new file's permission bits (the umask does not apply to it).
    static IoResult writeBytes(const std::filesystem::path& p, std::span<const uint8_t> bytes,
                               mode_t mode = 0644);
    static IoResult writeText(const std::filesystem::path& p, std::string_view utf8,
                              mode_t mode = 0644);

    // folders, copies and deletes. copy replaces the target (a file, or a whole tree; never the
    // tree itself or a folder inside it); remove of a missing path succeeds.
    static IoResult createFolders(const std::filesystem::path& p);
    static IoResult copy(const std::filesystem::path& from, const std::filesystem::path& to);
    static IoResult remove(const std::filesystem::path& p);
    // Puts the file `from` in the place of `to` in one rename (replacing a file there, never a
    // folder); missing folders above `to` are created. Both lie in one file system. The rename is
    // synced to disk with `to`'s folder before it returns, unless the caller takes that on
    // (FolderSync::ByCaller: it calls syncFolder on that folder before anything relies on it).
    enum class FolderSync { Now, ByCaller };
    static IoResult move(const std::filesystem::path& from, const std::filesystem::path& to,
                         FolderSync sync = FolderSync::Now);
    // Syncs a folder's entries to disk (best effort, as after each atomic write).
    static void syncFolder(const std::filesystem::path& folder);

    // The device-backup exclusion mark: the extended attribute "user.rt.nobackup" on the file or
    // folder; where the file system has no extended attributes, a side file named
    // ".<name>.nobackup" beside it. A copy of a marked file is not marked.
    static IoResult markExcludedFromBackup(const std::filesystem::path& p);
    static bool isExcludedFromBackup(const std::filesystem::path& p);
};

// A file written in pieces as its bytes arrive (a download): created empty, replacing a file
// left there; kept only once finish() has synced and closed it. Dropped unfinished, it is removed.
// Only the piece being appended is ever in memory.
class FileStream {
public:
    // nullptr and `error` when the file cannot be created (its folder must exist).
    static std::unique_ptr<FileStream> create(const std::filesystem::path& p, IoResult* error);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    IoResult append(std::span<const uint8_t> bytes);
    IoResult finish();
    uint64_t size() const { return size_; }
    const std::filesystem::path& path() const { return path_; }

private:
    FileStream(std::filesystem::path p, int fd) : path_(std::move(p)), fd_(fd) {}
    std::filesystem::path path_;
    int fd_ = -1;
    uint64_t size_ = 0;
    bool finished_ = false;
};

}  // namespace rt
