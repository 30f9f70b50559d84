#include "BasicClient/DebugLog.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "runtime/io/Paths.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/Clock.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"

namespace bc {

namespace {

constexpr std::string_view kEntryMark = "=Meg_";

rt::Clock& clock() {
    if (rt::EventLoop::hasCurrent()) return rt::EventLoop::current().clock();
    static rt::RealClock real;
    return real;
}

std::string kindWord(std::string_view line) {
    size_t blank = line.find(' ');
    return std::string(blank == std::string_view::npos ? line : line.substr(0, blank));
}

// Keeps the newest entries; the oldest go first.
void pruneEntries() {
    std::vector<std::string> names = DebugLog::StoredEntryNames();
    while (names.size() > DebugLog::kMaxStoredEntries) {
        if (auto store = rt::SharedObject::getLocal(names.front())) store->clear();
        names.erase(names.begin());
    }
}

}  // namespace

DebugLog::DebugLog(const std::string& sPlayerID, const std::string& sNickName,
                   const std::string& sServerInfo, const std::string& sGameID,
                   const std::string& sClientVer) {
    rt::trace("Proc == DebugLog : Create" + g_sClassName);
    SetDebugLogParamater(sPlayerID, sNickName, sServerInfo, sGameID, sClientVer);
}

void DebugLog::bindMembers(rt::ClassBinder<DebugLog>& b) {
    b.method("DebugMeg", &DebugLog::DebugMeg)
        .method("SaveDebugMeg", &DebugLog::SaveDebugMeg)
        .method("SetDebugLogParamater", &DebugLog::SetDebugLogParamater)
        .field("g_bDebugMeg", &DebugLog::g_bDebugMeg)
        .field("g_bWriteDebugMsg", &DebugLog::g_bWriteDebugMsg)
        .field("g_bUILog", &DebugLog::g_bUILog)
        .field("g_bProcLog", &DebugLog::g_bProcLog)
        .field("g_bEventLog", &DebugLog::g_bEventLog)
        .field("g_bOpenTrace", &DebugLog::g_bOpenTrace)
        .field("g_iRecordCountMax", &DebugLog::g_iRecordCountMax);
}

void DebugLog::SetDebugLogParamater(const std::string& sPlayerID, const std::string& sNickName,
                                    const std::string& sServerInfo, const std::string& sGameID,
                                    const std::string& sClientVer) {
    if (!sPlayerID.empty()) g_sPlayerID = sPlayerID;
    if (!sNickName.empty()) g_sNickName = sNickName;
    if (!sServerInfo.empty()) g_sServerInfo = sServerInfo;
    if (!sGameID.empty()) g_sGameID = sGameID;
    if (!sClientVer.empty()) g_sClientVer = sClientVer;
    rt::trace("Proc == SetDebugLogParamater : " + sPlayerID + " , " + sNickName + " , " +
              sServerInfo + " , " + sGameID + " , " + sClientVer + g_sClassName);
}

void DebugLog::DebugMeg(const std::string& sMeg) {
    if (!g_bDebugMeg) return;
    rt::LocalTime t = clock().localTime();
    std::string stored = "[" + std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
                         std::to_string(t.seconds) + "] " + sMeg + "\n";
    const std::string kind = kindWord(sMeg);
    if ((kind == "UI" && !g_bUILog) || (kind == "Proc" && !g_bProcLog) ||
        (kind == "Event" && !g_bEventLog)) {
        return;
    }
    if (g_bOpenTrace) rt::trace(std::string_view(stored).substr(0, stored.size() - 1));
    if (!g_bWriteDebugMsg) return;
    g_sDebugClientMeg.push_back(std::move(stored));
    if (g_sDebugClientMeg.size() > static_cast<size_t>(std::max(g_iRecordCountMax, 0))) {
        SaveDebugMeg();
    }
}

void DebugLog::SaveDebugMeg() {
    if (!g_bDebugMeg) {
        g_sDebugClientMeg.clear();
        return;
    }
    rt::LocalTime t = clock().localTime();
    std::string name = (g_sGameID.empty() ? "" : g_sGameID + "_") + g_sPlayerID +
                       std::string(kEntryMark) + std::to_string(t.hours) + "_" +
                       std::to_string(t.minutes) + "_" + std::to_string(t.seconds) + "_" +
                       std::to_string(clock().processMs());
    std::string text;
    for (const auto& line : g_sDebugClientMeg) text += line;
    g_sDebugClientMeg.clear();
    text += "\nGameClientVer : " + g_sClientVer + "\nFreeId : " + g_sPlayerID +
            "\nNickName : " + g_sNickName + "\nGateWay Server Info : " + g_sServerInfo +
            "\nGame Round : " + g_sGameID;

    auto store = rt::SharedObject::getLocal(name);
    // Two saves in the same millisecond (an overflow and a report) would share a name: the later
    // one takes a numbered name, so that it adds an entry instead of replacing the earlier one.
    for (int n = 1; store && store->state() != rt::SharedObject::State::New && n < 100; ++n)
        store = rt::SharedObject::getLocal(name + "_" + std::to_string(n));
    if (!store) {
        rt::trace("Proc == SaveDebugMeg Error : no store " + name + g_sClassName);
        return;
    }
    store->data()["meg"] = text;
    if (store->flush() != rt::FlushStatus::Flushed) {
        rt::trace("Proc == SaveDebugMeg Error : " + store->lastError() + g_sClassName);
        return;
    }
    pruneEntries();
}

std::vector<std::string> DebugLog::StoredEntryNames() {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    const fs::path folder = rt::Paths::storageRoot() / ".shared";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".json") continue;
        std::string stem = p.stem().string();
        if (stem.find(kEntryMark) == std::string::npos) continue;
        found.emplace_back(fs::last_write_time(p, ec), stem);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

}  // namespace bc
