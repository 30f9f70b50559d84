// The client's file operations on its two folders: the private storage folder (written) and the
// install folder (only read). Every path goes through the runtime's confinement rule, so absolute
// paths, NUL bytes and climbs out of a root are refused; writes are atomic and report success
// only once the bytes are on disk, and the files and folders they create are left out of the
// device backup. It keeps no state and raises no events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/Value.h"

namespace MobileKit {

class WriteFile : public rt::EventDispatcher {
    RT_OBJECT(WriteFile, rt::EventDispatcher)

public:
    using CompleteFun = std::function<void()>;
    using FailFun = std::function<void(const std::string&)>;

    WriteFile() = default;
    static void bindMembers(rt::ClassBinder<WriteFile>& b);

    // writing into storage (paths relative to the storage folder, no prefixes)
    void WriteDataToFile(const std::string& sDir, const std::string& sFileName,
                         const rt::Value& mBody, CompleteFun mCompleteFun = {},
                         FailFun mFailFun = {});
    void WriteJSONDataToFile(const std::string& sDir, const std::string& sFileName,
                             const std::string& sJSONData, CompleteFun mCompleteFun = {},
                             FailFun mFailFun = {});
    void WriteBytesDataToSWF(const std::string& sWriteFile, const std::vector<uint8_t>& mBytes,
                             uint32_t iTotalBytes, CompleteFun mCompleteFun = {},
                             FailFun mFailFun = {});

    // A file already written whole in storage (a download) takes the place of `sWriteFile` in
    // one rename; folders are created and the file is marked as WriteBytesDataToSWF does. Both
    // paths are relative to the storage folder. With `mSyncLater`, the folders whose entries the
    // move changed (the file's folder, and the folder above each one it created) are added there
    // instead of synced now: the caller syncs them (SyncFolders) before it records the file.
    using FolderSet = std::set<std::filesystem::path>;
    void MoveFileIntoPlace(const std::string& sFromFile, const std::string& sWriteFile,
                           CompleteFun mCompleteFun = {}, FailFun mFailFun = {},
                           FolderSet* mSyncLater = nullptr);
    // Syncs each folder to disk and empties the set.
    static void SyncFolders(FolderSet& mFolders);

    // paths and tests
    std::string MakeAppStorageFilePath(const std::string& sLoadFile);  // "" when refused
    bool CheckFileExist(const std::string& sFile);
    bool CheckLocalFileExist(const std::string& sFile);
    std::string GetAppDirectory();

    // deletes and copies
    void DeleteFile(const std::string& sFile);
    void DeleteDirectory(const std::string& sDirectory);
    // False for a missing or refused source; a copy that fails on the way throws rt::Error.
    bool CopyAppFileToAppStorage(const std::string& sSourceDir, const std::string& sTargetDir);

    void Dispose(const std::string& sName);

    // The text after the prefix's first occurrence, up to its second one (the path unchanged
    // when it does not hold the prefix).
    static std::string CutPrefix(const std::string& sPath, const std::string& sPrefix);

private:
    void writeText(const std::string& sDir, const std::string& sFileName, const std::string& text,
                   const CompleteFun& done, const FailFun& fail);

    std::string g_sClassName = " WriteFile";
};

}  // namespace MobileKit
