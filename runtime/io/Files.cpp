/*
 * Reads, replaces, copies, moves and deletes files, reporting failures as values with the path and
 * system message. Whole-file writes all end in writeBytes, which fills a temporary file beside the
 * target and renames it into place; text writes, file copies and the side marks for backup
 * exclusion go through it. Tree copies recurse folder by folder and use the same write for each
 * file. Streamed files take another path: they are written under their final name, and the
 * destructor deletes them unless finish() succeeded.
 */
#include "runtime/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupAttr = "user.rt.nobackup";

std::string failText(const fs::path& p, std::string_view what, int err) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// For "a/b.txt" this is "a/.b.txt.nobackup". The marking, the query and remove() must all agree on
// this name.
fs::path sideMark(const fs::path& p) {
    return p.parent_path() / ("." + p.filename().string() + ".nobackup");
}

// write() may take only part of the data, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller's
// message.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Looks at the path itself: a link to a folder is not a folder here, unlike in Files::isFolder,
// which follows links.
bool isFolderPath(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

// Copies folders and regular files; links, pipes, sockets and devices are passed over without an
// error. Files are written with writeBytes' default mode, not the source's.
IoResult copyTree(const fs::path& from, const fs::path& to) {
    if (IoResult r = Files::createFolders(to); !r) return r;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        // Links are not followed, so a link inside the tree cannot pull outside files in.
        auto st = entry.symlink_status(ec);
        if (ec) return IoResult::failure(failText(entry.path(), "cannot stat", ec.value()));
        if (fs::is_directory(st)) {
            if (IoResult r = copyTree(entry.path(), target); !r) return r;
        } else if (fs::is_regular_file(st)) {
            auto bytes = Files::readBytes(entry.path());
            if (!bytes) return IoResult::failure("cannot read " + entry.path().string());
            if (IoResult r = Files::writeBytes(target, *bytes); !r) return r;
        }
    }
    // When the folder cannot be opened, the iterator starts at its end and the loop body never
    // runs, so the failure shows only here.
    if (ec) return IoResult::failure(failText(from, "cannot list", ec.value()));
    return {};
}

}  // namespace

bool Files::exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool Files::isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool Files::isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::optional<Bytes> Files::readBytes(const fs::path& p) {
    // Tested before opening, since opening a folder may succeed and opening a pipe may block. An
    // empty file gives an empty vector; nullopt is kept for failure.
    if (!isFile(p)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return out;
}

std::optional<std::string> Files::readText(const fs::path& p) {
    auto bytes = readBytes(p);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

IoResult Files::writeBytes(const fs::path& p, std::span<const uint8_t> bytes, mode_t mode) {
    if (p.filename().empty()) return IoResult::failure("no file name in " + p.string());
    // A bare name such as "a.txt" has no parent path, so the current folder stands in for it. The
    // temporary file must share the target's folder because rename() cannot cross file systems.
    const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    if (IoResult r = createFolders(folder); !r) return r;

    std::string tmpl = (folder / ("." + p.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp replaces the X characters in tmpl itself, so from here on tmpl is the real name
    // that is renamed or unlinked.
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return IoResult::failure(failText(p, "cannot create a temporary file for", errno));
    auto abandon = [&](std::string_view what) {
        // Saved first, because close() and unlink() may overwrite errno before the message is
        // built.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmpl.c_str());
        return IoResult::failure(failText(p, what, err));
    };
    // mkostemp creates the file readable and writable by its owner only, so the requested mode is
    // set explicitly, before the file appears under its final name.
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of");
    if (!writeAll(fd, bytes.data(), bytes.size())) return abandon("cannot write");
    // The bytes reach the disk before the rename does; otherwise a crash could leave the new name
    // on a file with missing content.
    if (::fsync(fd) != 0) return abandon("cannot sync");
    int closed = ::close(fd);
    // Cleared before the result is tested, so that abandon() does not close the same descriptor
    // twice.
    fd = -1;
    if (closed != 0) return abandon("cannot close");
    if (::rename(tmpl.c_str(), p.c_str()) != 0) return abandon("cannot replace");
    Files::syncFolder(folder);
    return {};
}

IoResult Files::writeText(const fs::path& p, std::string_view utf8, mode_t mode) {
    // Text goes out as it is: UTF-8 with no BOM added.
    return writeBytes(
        p, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()),
        mode);
}

IoResult Files::createFolders(const fs::path& p) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return {};
    // Sets ec anew, so whatever the folder test above left in it does not count as a failure.
    fs::create_directories(p, ec);
    if (ec) return IoResult::failure(failText(p, "cannot create folder", ec.value()));
    return {};
}

IoResult Files::copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    auto st = fs::status(from, ec);
    if (ec || !fs::exists(st)) return IoResult::failure("copy: no such file " + from.string());
    if (fs::is_directory(st)) {
        // The target is deleted first: a target that is the tree itself or lies inside it would
        // take the source with it, or copy the tree into itself without end.
        const fs::path source = fs::weakly_canonical(from, ec);
        const fs::path target = ec ? fs::path() : fs::weakly_canonical(to, ec);
        if (ec) return IoResult::failure(failText(to, "copy: cannot resolve", ec.value()));
        // Compares whole path components, not characters. With source /a/b, the target /a/b/c uses
        // up every source component and is refused, while /a/bc differs at the second name and
        // passes.
        const auto differ =
            std::mismatch(source.begin(), source.end(), target.begin(), target.end()).first;
        if (differ == source.end())
            return IoResult::failure("copy: " + to.string() + " is inside " + from.string());
        if (IoResult r = remove(to); !r) return r;
        return copyTree(from, to);
    }
    // The bytes are in memory before a folder at the target is removed, so a source file inside
    // that folder can still be copied.
    auto bytes = readBytes(from);
    if (!bytes) return IoResult::failure("copy: cannot read " + from.string());
    if (isFolder(to))
        if (IoResult r = remove(to); !r) return r;
    return writeBytes(to, *bytes);
}

IoResult Files::remove(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) return IoResult::failure(failText(p, "cannot delete", ec.value()));
    // The side mark goes with its file; left behind, it would mark a later file of the same name.
    // Its own error is ignored, as there is usually no such mark.
    fs::remove(sideMark(p), ec);
    return {};
}

void Files::syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself already happened
    ::close(fd);
}

// Renames without reading the file, so its bytes are not synced here; for a streamed file,
// FileStream::finish has done that. With FolderSync::ByCaller, several moves into one folder can
// share one syncFolder call.
IoResult Files::move(const fs::path& from, const fs::path& to, FolderSync sync) {
    if (to.filename().empty()) return IoResult::failure("no file name in " + to.string());
    if (!isFile(from)) return IoResult::failure("move: no such file " + from.string());
    if (isFolder(to)) return IoResult::failure("cannot replace the folder " + to.string());
    const fs::path folder = to.parent_path().empty() ? fs::path(".") : to.parent_path();
    if (IoResult r = createFolders(folder); !r) return r;
    if (::rename(from.c_str(), to.c_str()) != 0)
        return IoResult::failure(failText(to, "cannot replace", errno));
    if (sync == FolderSync::Now) syncFolder(folder);
    return {};
}

IoResult Files::markExcludedFromBackup(const fs::path& p) {
    // Flags of 0 create the attribute or replace it, so marking twice succeeds. Only the two
    // errors tested below lead to the side file; any other is reported.
    if (::setxattr(p.c_str(), kBackupAttr, "1", 1, 0) == 0) return {};
    if (errno != ENOTSUP && errno != EPERM)
        return IoResult::failure(failText(p, "cannot mark", errno));
    return writeText(sideMark(p), "");
}

bool Files::isExcludedFromBackup(const fs::path& p) {
    char v = 0;
    // The attribute's presence is the mark, whatever its value. Failing to read it is not an error
    // but leads on to the side file.
    if (::getxattr(p.c_str(), kBackupAttr, &v, 1) >= 0) return true;
    return isFile(sideMark(p));
}

// ---- streamed files ----------------------------------------------------------------------------

std::unique_ptr<FileStream> FileStream::create(const fs::path& p, IoResult* error) {
    if (isFolderPath(p)) {
        if (error) *error = IoResult::failure("cannot replace the folder " + p.string());
        return nullptr;
    }
    // O_TRUNC empties a file left there, and O_NOFOLLOW makes the call fail if the last component
    // is a link, so the link's target is not overwritten.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = IoResult::failure(failText(p, "cannot create", errno));
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<FileStream>(new FileStream(p, fd));
}

FileStream::~FileStream() {
    if (fd_ >= 0) ::close(fd_);
    // Also reached after a failed finish(), since finished_ is set only at its very end; the file
    // is then removed even though its descriptor is already closed.
    if (!finished_) ::unlink(path_.c_str());
}

IoResult FileStream::append(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return IoResult::failure("closed " + path_.string());
    if (!writeAll(fd_, bytes.data(), bytes.size()))
        return IoResult::failure(failText(path_, "cannot write", errno));
    // Counts only pieces written in full; a failed append leaves size_ as it was.
    size_ += bytes.size();
    return {};
}

IoResult FileStream::finish() {
    // Calling finish() again after success is harmless and reports ok; after a failed close it
    // reports an error, because fd_ is gone but finished_ was never set.
    if (fd_ < 0) return finished_ ? IoResult{} : IoResult::failure("closed " + path_.string());
    if (::fsync(fd_) != 0) return IoResult::failure(failText(path_, "cannot sync", errno));
    int closed = ::close(fd_);
    // Cleared whatever close() returned, so neither a later call nor the destructor closes a
    // number that may by then belong to another file.
    fd_ = -1;
    if (closed != 0) return IoResult::failure(failText(path_, "cannot close", errno));
    finished_ = true;
    return {};
}

}  // namespace rt
