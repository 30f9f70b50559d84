/*
 * Writes, moves, copies, checks and deletes files in the app's storage folder, with read access to
 * the install folder. Paths go through Paths::confine before the disk is touched, and an empty
 * relative path, meaning the root folder itself, is refused wherever a file or a folder to delete
 * is needed. The write and move methods then create the missing folders, do the work, mark the
 * result as left out of the backup and call the completion last. Their failures go through fail,
 * which ends the method. A batch of moves can put off the folder syncs by collecting folders in a
 * FolderSet and passing it to SyncFolders afterwards.
 */
#include "MobileKit/WriteFile.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/io/Xml.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"

namespace MobileKit {

namespace {

constexpr std::string_view kStorage = "app-storage:/";

// The error is traced even when the caller gave no function, so a failure always leaves a line.
void fail(const WriteFile::FailFun& f, const std::string& message) {
    rt::trace("Proc == WriteFile Error : " + message + " WriteFile");
    if (f) f(message);
}

// The install-folder path of a source: after "app:/" when it holds it, else after "./".
std::string cutInstall(const std::string& path) {
    // "app:/assets/a.xml" gives "assets/a.xml". The longer mark is tested first, and a path with
    // neither mark is taken as already relative.
    if (path.find("app:/") != std::string::npos) return WriteFile::CutPrefix(path, "app:/");
    if (path.find("./") != std::string::npos) return WriteFile::CutPrefix(path, "./");
    return path;
}

// The XML declaration and the body printed as XML; a body that does not parse is written as text.
std::string xmlText(const rt::Value& body) {
    std::string text = body.toString();
    pugi::xml_document doc;
    if (rt::parseXml(doc, text)) {
        std::ostringstream out;
        // The flag keeps pugixml from adding a declaration of its own, because the return line
        // puts one in front in both cases. The body is indented by two spaces, and the newline
        // that the printer leaves at the end is dropped below.
        doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration,
                 pugi::encoding_utf8);
        text = out.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + text;
}

// A full device path inside the storage folder (what MakeAppStorageFilePath gives) becomes the
// path relative to that folder; anything else is left for the confinement to judge.
std::string StorageRelative(const std::string& path) {
    std::string root = rt::Paths::storageRoot().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // The character after the root must be a slash, so that a sibling folder does not match. With
    // the root "/data/store", "/data/store/a/b.txt" gives "a/b.txt", while "/data/store2/a" stays
    // as it is. The root alone, with or without a slash at its end, also stays as it is.
    if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/')
        return path;
    return path.substr(root.size() + 1);
}

// Creates the storage folder `native` (`relative` to the storage folder) with any missing folders
// above it, and marks each folder it creates as left out of the device backup, like the files
// written into them. The folder above each one it creates goes into `created` when given.
rt::IoResult CreateMarkedFolders(const std::filesystem::path& native, std::string_view relative,
                                 WriteFile::FolderSet* created = nullptr) {
    // The missing folders have to be listed before they are created, as afterwards nothing tells
    // new folders from old ones.
    std::vector<std::filesystem::path> made;
    // The number of folder names in `relative`: "a/b/c" has two slashes and gives 3, and an empty
    // text gives 0. It limits the walk below to folders under the storage folder, even if that
    // folder is missing too.
    size_t depth = relative.empty()
                       ? 0
                       : 1 + static_cast<size_t>(std::count(relative.begin(), relative.end(), '/'));
    // Walks from the deepest folder upward and stops at the first one that exists. For "a/b/c"
    // with only "a" present, it lists "a/b/c" and "a/b". If `created` is given, it later receives
    // their parents, "a/b" and "a", whose entries have changed.
    for (std::filesystem::path p = native; depth > 0 && !rt::Files::exists(p);
         --depth, p = p.parent_path()) {
        made.push_back(p);
    }
    if (auto r = rt::Files::createFolders(native); !r) return r;
    for (const auto& folder : made) {
        rt::Files::markExcludedFromBackup(folder);
        if (created) created->insert(folder.parent_path());
    }
    return {};
}

// The folders above a confined storage file, created and marked as CreateMarkedFolders does.
rt::IoResult CreateFoldersOfFile(const rt::ResolvedPath& file,
                                 WriteFile::FolderSet* created = nullptr) {
    // For "a/b.txt" the part above is "a". A name without a slash lies directly in the storage
    // folder, so the part is empty and no folder gets marked.
    const size_t slash = file.relative.rfind('/');
    const std::string_view above = slash == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(file.relative).substr(0, slash);
    return CreateMarkedFolders(file.native.parent_path(), above, created);
}

}  // namespace

void WriteFile::bindMembers(rt::ClassBinder<WriteFile>& b) {
    // The two null values are defaults for the completion and failure functions, so a caller by
    // name may leave them out. MoveFileIntoPlace and SyncFolders are not bound here and can be
    // reached only from C++.
    b.method("WriteDataToFile", &WriteFile::WriteDataToFile, {rt::Value(), rt::Value()})
        .method("WriteJSONDataToFile", &WriteFile::WriteJSONDataToFile, {rt::Value(), rt::Value()})
        .method("WriteBytesDataToSWF", &WriteFile::WriteBytesDataToSWF, {rt::Value(), rt::Value()})
        .method("MakeAppStorageFilePath", &WriteFile::MakeAppStorageFilePath)
        .method("CheckFileExist", &WriteFile::CheckFileExist)
        .method("CheckLocalFileExist", &WriteFile::CheckLocalFileExist)
        .method("GetAppDirectory", &WriteFile::GetAppDirectory)
        .method("DeleteFile", &WriteFile::DeleteFile)
        .method("DeleteDirectory", &WriteFile::DeleteDirectory)
        .method("CopyAppFileToAppStorage", &WriteFile::CopyAppFileToAppStorage)
        .method("Dispose", &WriteFile::Dispose);
}

// Finds the prefix anywhere in the path, not just at its start, and drops everything up to its
// end. A second occurrence cuts off the rest: "app:/a/app:/b" with "app:/" gives "a/". A path
// without the prefix comes back unchanged.
std::string WriteFile::CutPrefix(const std::string& sPath, const std::string& sPrefix) {
    size_t at = sPath.find(sPrefix);
    if (at == std::string::npos) return sPath;
    std::string rest = sPath.substr(at + sPrefix.size());
    size_t second = rest.find(sPrefix);
    if (second != std::string::npos) rest.resize(second);
    return rest;
}

// sFileName is resolved against the storage folder, not against sDir, so it has to carry its
// folders itself: with sDir "log", the name "log/a.txt" lands in that folder, while "a.txt" lands
// beside it. sDir is only created and marked.
void WriteFile::writeText(const std::string& sDir, const std::string& sFileName,
                          const std::string& text, const CompleteFun& done, const FailFun& failFn) {
    auto dir = rt::Paths::confine(rt::RootKind::Storage, sDir);
    if (!dir) return fail(failFn, dir.error);
    auto file = rt::Paths::confine(rt::RootKind::Storage, sFileName);
    // An empty relative path is the storage folder itself, which cannot be written as a file. The
    // message depends on which of the two tests failed.
    if (!file || file.relative.empty()) {
        return fail(failFn, file ? "no file name: " + sFileName : file.error);
    }
    if (auto r = CreateMarkedFolders(dir.native, dir.relative); !r) return fail(failFn, r.error);
    // CreateMarkedFolders marks only folders that it creates, so a folder that was already there
    // is marked here.
    rt::Files::markExcludedFromBackup(dir.native);
    if (auto r = CreateFoldersOfFile(file); !r) return fail(failFn, r.error);
    if (auto r = rt::Files::writeText(file.native, text); !r) return fail(failFn, r.error);
    // Marked after the write, when the file is sure to exist.
    rt::Files::markExcludedFromBackup(file.native);
    if (done) done();
}

void WriteFile::WriteDataToFile(const std::string& sDir, const std::string& sFileName,
                                const rt::Value& mBody, CompleteFun mCompleteFun,
                                FailFun mFailFun) {
    // The type is the name's last three characters, compared exactly ("TXT" is neither).
    const std::string type = sFileName.size() >= 3 ? sFileName.substr(sFileName.size() - 3) : "";
    // Stays empty for any other ending, so such a file is written without content and still counts
    // as a success.
    std::string text;
    if (type == "txt") {
        text = mBody.toString();
    } else if (type == "xml") {
        text = xmlText(mBody);
    }
    writeText(sDir, sFileName, text, mCompleteFun, mFailFun);
}

void WriteFile::WriteJSONDataToFile(const std::string& sDir, const std::string& sFileName,
                                    const std::string& sJSONData, CompleteFun mCompleteFun,
                                    FailFun mFailFun) {
    writeText(sDir, sFileName, sJSONData, mCompleteFun, mFailFun);
}

void WriteFile::WriteBytesDataToSWF(const std::string& sWriteFile,
                                    const std::vector<uint8_t>& mBytes, uint32_t iTotalBytes,
                                    CompleteFun mCompleteFun, FailFun mFailFun) {
    auto file = rt::Paths::confine(rt::RootKind::Storage, StorageRelative(sWriteFile));
    if (!file || file.relative.empty()) {
        return fail(mFailFun, file ? "no file name: " + sWriteFile : file.error);
    }
    if (auto r = CreateFoldersOfFile(file); !r) return fail(mFailFun, r.error);
    // The smaller count wins, so the span never runs past the buffer: for 100 bytes, a total of 64
    // writes 64 and a total of 200 writes 100.
    size_t n = std::min<size_t>(iTotalBytes, mBytes.size());
    if (auto r = rt::Files::writeBytes(file.native, std::span<const uint8_t>(mBytes.data(), n));
        !r) {
        return fail(mFailFun, r.error);
    }
    rt::Files::markExcludedFromBackup(file.native);
    if (mCompleteFun) mCompleteFun();
}

void WriteFile::MoveFileIntoPlace(const std::string& sFromFile, const std::string& sWriteFile,
                                  CompleteFun mCompleteFun, FailFun mFailFun,
                                  FolderSet* mSyncLater) {
    // Both paths may be full device paths or relative ones. Both are checked before any folder is
    // created, so a refused move leaves the disk as it was.
    auto from = rt::Paths::confine(rt::RootKind::Storage, StorageRelative(sFromFile));
    auto file = rt::Paths::confine(rt::RootKind::Storage, StorageRelative(sWriteFile));
    if (!from || from.relative.empty()) {
        return fail(mFailFun, from ? "no file name: " + sFromFile : from.error);
    }
    if (!file || file.relative.empty()) {
        return fail(mFailFun, file ? "no file name: " + sWriteFile : file.error);
    }
    if (auto r = CreateFoldersOfFile(file, mSyncLater); !r) return fail(mFailFun, r.error);
    // Without a set, the move syncs the folder itself. With one, the caller takes over that duty
    // and must pass the set to SyncFolders after its last move.
    const auto sync = mSyncLater ? rt::Files::FolderSync::ByCaller : rt::Files::FolderSync::Now;
    if (auto r = rt::Files::move(from.native, file.native, sync); !r)
        return fail(mFailFun, r.error);
    // Creating folders adds only the parents of new folders, so the folder that receives the file
    // is added here. For a move to "a/b/f" with "b" new, the set gets "a" first and "a/b" now.
    if (mSyncLater) mSyncLater->insert(file.native.parent_path());
    rt::Files::markExcludedFromBackup(file.native);
    if (mCompleteFun) mCompleteFun();
}

void WriteFile::SyncFolders(FolderSet& mFolders) {
    for (const auto& folder : mFolders) rt::Files::syncFolder(folder);
    // Emptied so that the same set can collect the next batch.
    mFolders.clear();
}

// Gives the full device path whether or not the file exists, and an empty text for a refused path.
// StorageRelative turns such a path back into a relative one when it is given to
// WriteBytesDataToSWF or MoveFileIntoPlace.
std::string WriteFile::MakeAppStorageFilePath(const std::string& sLoadFile) {
    auto file = rt::Paths::confine(rt::RootKind::Storage, sLoadFile);
    if (!file) {
        rt::trace("Proc == MakeAppStorageFilePath Error : " + file.error + g_sClassName);
        return {};
    }
    if (rt::Files::exists(file.native)) rt::Files::markExcludedFromBackup(file.native);
    return file.native.string();
}

bool WriteFile::CheckFileExist(const std::string& sFile) {
    auto file = rt::Paths::confine(rt::RootKind::Storage, CutPrefix(sFile, std::string(kStorage)));
    // A refused path answers false, just like a missing file, and the disk is not asked.
    return file && rt::Files::exists(file.native);
}

bool WriteFile::CheckLocalFileExist(const std::string& sFile) {
    auto file = rt::Paths::confine(rt::RootKind::Install, cutInstall(sFile));
    return file && rt::Files::exists(file.native);
}

std::string WriteFile::GetAppDirectory() {
    return rt::Paths::installNativePath();
}

void WriteFile::DeleteFile(const std::string& sFile) {
    auto file = rt::Paths::confine(rt::RootKind::Storage, CutPrefix(sFile, std::string(kStorage)));
    if (!file || file.relative.empty()) {
        rt::trace("Proc == DeleteFile Error : " + (file ? "the storage folder" : file.error) +
                  g_sClassName);
        return;
    }
    // Files::remove is also what DeleteDirectory uses on folders, so this test keeps a folder from
    // being deleted through DeleteFile. A missing file ends here without a trace.
    if (!rt::Files::isFile(file.native)) return;
    if (auto r = rt::Files::remove(file.native); !r) {
        rt::trace("Proc == DeleteFile Error : " + r.error + g_sClassName);
    }
}

void WriteFile::DeleteDirectory(const std::string& sDirectory) {
    auto dir =
        rt::Paths::confine(rt::RootKind::Storage, CutPrefix(sDirectory, std::string(kStorage)));
    // The storage folder itself is never deleted as a whole.
    if (!dir || dir.relative.empty()) {
        rt::trace("Proc == DeleteDirectory Error : " + (dir ? "the storage folder" : dir.error) +
                  g_sClassName);
        return;
    }
    // A missing folder, or a path that names a file, is left alone without a trace.
    if (!rt::Files::isFolder(dir.native)) return;
    if (auto r = rt::Files::remove(dir.native); !r) {
        rt::trace("Proc == DeleteDirectory Error : " + r.error + g_sClassName);
    }
}

// Has three outcomes that a caller must handle: true after a copy, false for a refused path or a
// missing source, and a thrown rt::Error when the copy itself fails. Of the two false cases, only
// the refusal leaves a trace line.
bool WriteFile::CopyAppFileToAppStorage(const std::string& sSourceDir,
                                        const std::string& sTargetDir) {
    auto from = rt::Paths::confine(rt::RootKind::Install, cutInstall(sSourceDir));
    auto to =
        rt::Paths::confine(rt::RootKind::Storage, CutPrefix(sTargetDir, std::string(kStorage)));
    // The source may be the whole install folder, but the target has to be something inside the
    // storage folder.
    if (!from || !to || to.relative.empty()) {
        rt::trace("Proc == CopyAppFileToAppStorage Refused : " + sSourceDir + " -> " + sTargetDir +
                  g_sClassName);
        return false;
    }
    if (!rt::Files::exists(from.native)) return false;
    if (auto r = rt::Files::copy(from.native, to.native); !r) {
        throw rt::Error(2038, "IOError", r.error);
    }
    return true;
}

void WriteFile::Dispose(const std::string& sName) {
    rt::trace("Proc == Dispose : " + sName + g_sClassName);
}

}  // namespace MobileKit
