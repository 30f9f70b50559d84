// The core's debug log: filters debug lines by their kind word, echoes them to the console,
// buffers them and saves the buffer as a new entry of the local key-value store when it overflows
// and after every report to the server log. Only the newest entries are kept on the device.
// It does not mask credentials: the core's debug-line operation has done so before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

namespace bc {

class DebugLog : public rt::Object {
    RT_OBJECT(DebugLog, rt::Object)

public:
    // The device keeps at most this many saved entries; a save beyond it deletes the oldest.
    static constexpr size_t kMaxStoredEntries = 20;

    DebugLog(const std::string& sPlayerID = {}, const std::string& sNickName = {},
             const std::string& sServerInfo = {}, const std::string& sGameID = {},
             const std::string& sClientVer = {});
    static void bindMembers(rt::ClassBinder<DebugLog>& b);

    // lines and saves
    void DebugMeg(const std::string& sMeg);
    void SaveDebugMeg();
    void SetDebugLogParamater(const std::string& sPlayerID, const std::string& sNickName,
                              const std::string& sServerInfo, const std::string& sGameID,
                              const std::string& sClientVer);

    // The names of the saved entries on the device, oldest first.
    static std::vector<std::string> StoredEntryNames();

    // switches (the shell sets them at its start)
    bool g_bDebugMeg = true;
    bool g_bWriteDebugMsg = true;
    bool g_bUILog = true;
    bool g_bProcLog = true;
    bool g_bEventLog = true;
    bool g_bOpenTrace = true;

    // identity for entry names and the footer
    std::string g_sPlayerID;
    std::string g_sNickName;
    std::string g_sServerInfo;
    std::string g_sGameID;
    std::string g_sClientVer;

    int32_t g_iRecordCountMax = 120;
    std::vector<std::string> g_sDebugClientMeg;  // buffered lines in stored form

private:
    std::string g_sClassName = " DebugLog";
};

}  // namespace bc
