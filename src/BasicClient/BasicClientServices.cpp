// The core's services: the watchdog tick and load-pressure check, the reports to the server log,
// HTTP requests, the local settings store and the debug log's save. Declared in BasicClient.h.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "BasicClient/BasicClient.h"
#include "BasicClient/Redact.h"
#include "runtime/io/Memory.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/native/Device.h"

namespace bc {

namespace {

// The tag goes on the end, so the start of a debug line stays the "Proc == ..." text that names
// the step.
std::string tagged(std::string line) {
    return line + std::string(BasicClient::kClassTag);
}
std::string flag(bool b) {
    return b ? "true" : "false";
}

// At most `decimals` decimals, trailing zeros dropped (153.5, 26, 12.125).
std::string decimalText(double v, int decimals) {
    // Text without a decimal point skips the trimming, so 10 with no decimals stays "10" and does
    // not shrink to "1".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value rounds to a signed zero: -0.04 at one decimal prints "-0.0", is
    // trimmed to "-0" and ends here as "0".
    if (s == "-0") s = "0";
    return s;
}

// Scales, rounds and scales back, with halves going away from zero: 1.23456 at 3 decimals becomes
// 1234.56, then 1235, then 1.235.
double roundTo(double v, int decimals) {
    double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// A JSON string gives its bare characters, while other values give their JSON form. The number 12
// and the string "12" both come out as 12, so settings may arrive as either type.
std::string text(const rt::Json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Empty pieces are kept and the result holds at least one entry: "a==b" split on '=' gives "a", ""
// and "b", and an empty text gives a single empty string.
std::vector<std::string> splitOn(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// The leading integer of a text; 0 when it has none.
int32_t leadingInt(const std::string& s) {
    // Leading blanks are skipped and trailing text is ignored, so " 42abc" gives 42. A value
    // outside the 32-bit range is held at its nearest end: "3000000000" gives 2147483647.
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) return 0;
    return static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

// A whole text read as a number and cut to an integer; 0 when it is not a number.
int32_t numberCut(const std::string& s) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Stricter than leadingInt: the number must reach the end of the text. "12.9" gives 12 and
    // "-3.7" gives -3, but "12px" gives 0, and so does "1e999", which reads as infinity.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// Null for a level outside 0 to 4 tells WriteErrorLog2VC to leave the log_level field out of the
// packet.
const char* levelName(int32_t level) {
    switch (level) {
        case 0:
            return "LOG_LEVEL_DEBUG";
        case 1:
            return "LOG_LEVEL_INFO";
        case 2:
            return "LOG_LEVEL_NOTICE";
        case 3:
            return "LOG_LEVEL_WARNING";
        case 4:
            return "LOG_LEVEL_ERR";
        default:
            return nullptr;
    }
}

}  // namespace

void BasicClient::bindServiceMembers(rt::ClassBinder<BasicClient>& b) {
    using C = BasicClient;
    // The quoted names are the keys the members are bound under, so their spelling must stay in
    // step with whoever looks them up. The entries with {""} are those whose last parameter may be
    // empty; for the two reports an empty sName falls back to sGameName.
    b.method("bcStartWatchLoadUI", &C::bcStartWatchLoadUI)
        .method("bcStartWatchRevPacket", &C::bcStartWatchRevPacket)
        .method("bcGetRevNormalTimeOut", &C::bcGetRevNormalTimeOut)
        .method("bcStartWatchProcess", &C::bcStartWatchProcess)
        .method("bcNormalErrorHappend", &C::bcNormalErrorHappend, {""})
        .method("bcClientInfoReport", &C::bcClientInfoReport, {""})
        .method("bcUpdeteLangData", &C::bcUpdeteLangData)
        .method("bcDoSaveDebugMeg", &C::bcDoSaveDebugMeg)
        .method("bcSendHTTPReq", &C::bcSendHTTPReq, {""})
        .method("bcHTTPReqPending", &C::bcHTTPReqPending)
        .method("bcSendWebService", &C::bcSendWebService)
        .method("bcLoadLocalSetting", &C::bcLoadLocalSetting)
        .method("bcSaveLocalSetting", &C::bcSaveLocalSetting)
        .field("bc_g_mDebugLog", &C::bc_g_mDebugLog);
}

int64_t BasicClient::MemoryInUseBytes() const {
    return rt::memoryFigures().inUse;
}

// ---- watchdog ----------------------------------------------------------------------------------

void BasicClient::bcStartWatchLoadUI(const std::string& sUIName) {
    bcPushDebugMeg(tagged("Proc == bcStartWatchLoadUI : " + sUIName));
    if (!m_WatchMan) return;
    auto& w = *m_WatchMan;
    // The tick ends both load watches once the UI mark and the packet mark read "ok". Clearing
    // this one keeps a mark from an earlier load from completing the new one.
    w.sLoadUIFinish.clear();
    w.sDebugLoadFileName = sUIName;
    // Arming again restarts the count, so a second call during a load gives it the full time once
    // more.
    w.iLoadUITimerCount = 0;
    w.bWatchLoadUITimeOut = true;
    // A timer that already runs is left alone, and the new watch joins its ticks. With the timer
    // stopped, as it is while a tick's hooks run, bcOpenWatchMan is called.
    if (w.mWatchManTimer && !w.mWatchManTimer->running()) bcOpenWatchMan();
}

// True when the timer runs and a load, packet or process watch is armed. The ping watch is not
// counted, so a client that only waits for a ping reply reads as not armed.
bool BasicClient::bcWatchArmed() const {
    if (!m_WatchMan || !m_WatchMan->mWatchManTimer || !m_WatchMan->mWatchManTimer->running())
        return false;
    const auto& w = *m_WatchMan;
    return w.bWatchLoadUITimeOut || w.bWatchPacketTimeOut || w.bWatchProcessTimeOut;
}

int32_t BasicClient::bcGetRevNormalTimeOut() const {
    return m_WatchMan->iRevNormalTimeOut;
}

void BasicClient::bcStartWatchRevPacket(bool bNormal) {
    bcPushDebugMeg(tagged("Proc == bcStartWatchRevPacket : " + flag(bNormal)));
    if (!m_WatchMan) return;
    auto& w = *m_WatchMan;
    // The limit is chosen at arming time and kept in its own field, so a later change to either
    // source limit does not touch a packet watch already running. The ping watch reads
    // iRevNormalTimeOut directly on each tick.
    w.iRevPacketTimeOut = bNormal ? w.iRevNormalTimeOut : w.iReconnectTimeOut;
    w.sRevPacketFinish.clear();
    w.iRevPacketTimerCount = 0;
    w.bWatchPacketTimeOut = true;
    if (w.mWatchManTimer && !w.mWatchManTimer->running()) bcOpenWatchMan();
}

// There is one process watch: a new call replaces the name and limit of the one before and
// restarts its count. sUIName goes into the debug line and nowhere else.
void BasicClient::bcStartWatchProcess(const std::string& sProcess, int32_t iTimer,
                                      const std::string& sUIName) {
    bcPushDebugMeg(tagged("Proc == bcStartWatchProcess : " + sProcess +
                          " iTimer = " + std::to_string(iTimer) + " sUIName = " + sUIName));
    if (!m_WatchMan) return;
    auto& w = *m_WatchMan;
    w.sWatchProcess = sProcess;
    // The limit counts timer ticks. With 3, three ticks raise the count to 3 and the fourth
    // expires the watch; with 0 or less, the first tick does.
    w.iProcessTimeOut = iTimer;
    w.iProcessTimerCount = 0;
    w.bWatchProcessTimeOut = true;
    if (w.mWatchManTimer && !w.mWatchManTimer->running()) bcOpenWatchMan();
}

// One tick of the watchdog. It takes the load, packet, ping and process watches in turn, then
// checks for a finished load, then the load pressure. The hooks may release m_WatchMan, which is
// why it is tested again before each further use of w.
void BasicClient::onCheckStatusProc(rt::Event&) {
    if (!m_WatchMan || !m_WatchMan->mWatchManTimer || !bc_g_mGCTParam) return;
    // Stopped for the length of the tick and started again at the end, so a slow hook does not
    // have the next tick fall due on top of it.
    m_WatchMan->mWatchManTimer->stop();
    bool bStop = false;
    // Each expired watch is disarmed before its hook runs, so a watch the hook arms survives.
    auto& w = *m_WatchMan;
    if (w.bWatchLoadUITimeOut) {
        if (w.iLoadUITimerCount < w.iLoadUITimeOut) {
            ++w.iLoadUITimerCount;
        } else {
            // Copied first: a hook that arms another load watch overwrites sDebugLoadFileName, and
            // the name is still needed for the last call below.
            std::string name = w.sDebugLoadFileName;
            std::string meg = "Load UI TimeOut : " + bc_g_mGCTParam->sNowWorkName +
                              " UI : " + name +
                              " TimerCount : " + std::to_string(w.iLoadUITimerCount);
            w.iLoadUITimerCount = 0;
            w.bWatchLoadUITimeOut = false;
            // Reported before the socket is closed, because WriteErrorLog2VC drops its line when
            // there is no connection. Passing false keeps the report from opening the release
            // message box.
            bcCriticalErrorHappend(meg, false);
            bcDoSocketClose(bcGetSocketMode(), false);
            KillWatchRspPing();
            bcWatchManTimeoutProc("LoadUI", name);
            bStop = true;
        }
    }
    if (!m_WatchMan) return;
    if (w.bWatchPacketTimeOut) {
        if (w.iRevPacketTimerCount < w.iRevPacketTimeOut) {
            ++w.iRevPacketTimerCount;
        } else {
            w.iRevPacketTimerCount = 0;
            w.bWatchPacketTimeOut = false;
            bcDoSocketClose(bcGetSocketMode(), false);
            KillWatchRspPing();
            bcWatchManTimeoutProc("RevPacket", w.sPacketName);
            bStop = true;
        }
    }
    if (!m_WatchMan) return;
    if (w.bWatchPingTimeOut) {
        // The ping watch has no limit of its own and shares the normal packet limit.
        if (w.iRevPingTimerCount < w.iRevNormalTimeOut) {
            ++w.iRevPingTimerCount;
        } else {
            w.iRevPingTimerCount = 0;
            w.bWatchPingTimeOut = false;
            bcDoSocketClose(bcGetSocketMode(), false);
            KillWatchRspPing();
            bcWatchManTimeoutProc("Ping", "RSP PING");
            bStop = true;
        }
    }
    if (!m_WatchMan) return;
    if (w.bWatchProcessTimeOut) {
        if (w.iProcessTimerCount < w.iProcessTimeOut) {
            ++w.iProcessTimerCount;
        } else {
            // The name is taken out and the field emptied before the hook runs, so a process watch
            // armed by the hook keeps the name it sets. The clear is needed because a moved-from
            // string has no promised content.
            std::string process = std::move(w.sWatchProcess);
            w.sWatchProcess.clear();
            w.iProcessTimerCount = 0;
            w.bWatchProcessTimeOut = false;
            // The hook's answer decides whether the timer is restarted below; the other watches
            // stop it without asking.
            bStop = bcWatchProcessTimeout(process);
        }
    }
    if (!m_WatchMan) return;
    // A load counts as finished when the UI and its packet have both reported. The marks are
    // cleared before the hook, so one load gives one call, and a load started by the hook begins
    // with its own marks.
    if (w.sLoadUIFinish == "ok" && w.sRevPacketFinish == "ok") {
        w.sLoadUIFinish.clear();
        w.sRevPacketFinish.clear();
        w.bWatchLoadUITimeOut = false;
        w.bWatchPacketTimeOut = false;
        w.iLoadUITimerCount = 0;
        w.iRevPacketTimerCount = 0;
        bcWatchManLoadFinish();
    }
    if (!m_WatchMan || !bc_g_mGCTParam) return;
    if (!bc_g_mGCTParam->bPauseMainLoopCheck) JudgeGCTPowerStatus();
    // After an expiry the timer stays stopped unless a hook has opened it again. The pointers are
    // tested once more because the pressure check can also call out to code that releases them.
    if (!bStop && m_WatchMan && m_WatchMan->mWatchManTimer) {
        m_WatchMan->mWatchManTimer->reset();
        m_WatchMan->mWatchManTimer->start();
    }
}

// Runs once per tick and compares the packet buffer's length and the memory in use, in units of
// 1024 * 1024 bytes, with their limits. An overrun must be counted repeatedly before it leads to a
// warning or a memory clear.
void BasicClient::JudgeGCTPowerStatus() {
    if (!m_WatchMan || !bc_g_mGCTParam || !m_NetSocket) return;
    auto& w = *m_WatchMan;
    auto& p = *bc_g_mGCTParam;
    const auto len = static_cast<int32_t>(p.sPacketBuffer.size());
    const double mem = roundTo(static_cast<double>(MemoryInUseBytes()) / 1024.0 / 1024.0, 3);
    if (p.bDebugMode) {
        // Compares growth since the previous check, not the total: with 40 packets recorded, 95
        // now and a limit of 50, the growth of 55 gives the warning. The record is updated in
        // debug mode only.
        if (len - m_NetSocket->iRecordPktLen >= m_NetSocket->iPktWarnningLen) {
            bcShowWarnningMsg("PacketsCountError",
                              SystemMeg("PACKET_COUNT_ERROR") +
                                  " 上一秒量 = " + std::to_string(m_NetSocket->iRecordPktLen) +
                                  " 這一秒量 = " + std::to_string(len));
        }
        m_NetSocket->iRecordPktLen = len;
    }
    const bool packOver = len > w.iPackLowPowValMax;
    const bool memOver = mem > w.iMemLowPowValMax;
    if (packOver || memOver) {
        w.iJudgeLowPowT2 = static_cast<double>(Now());
        // Overruns closer together than iJudgeLowPowTMax count once, so a short burst over several
        // ticks does not fill the counters.
        if (w.iJudgeLowPowT2 - w.iJudgeLowPowT1 > w.iJudgeLowPowTMax) {
            // One interval raises one counter, with packets going first; memory gets its turn when
            // packets are within their limit or their counter is full. With a maximum of 3, a
            // counter climbs from 0 to 4 and only then passes the test below. Falling back under
            // the limit does not lower it.
            if (packOver && w.iPackLowPowCount <= w.iLowPowJudegMax) {
                ++w.iPackLowPowCount;
            } else if (memOver && w.iMemLowPowCount <= w.iLowPowJudegMax) {
                ++w.iMemLowPowCount;
            }
            w.iJudgeLowPowT1 = w.iJudgeLowPowT2;
        }
        // While a UI is loading the full counters are kept, and they are acted on at a later check
        // that again finds an overrun.
        if ((w.iPackLowPowCount > w.iLowPowJudegMax || w.iMemLowPowCount > w.iLowPowJudegMax) &&
            !p.bNowLoadUI) {
            if (w.iPackLowPowCount > w.iLowPowJudegMax) {
                bcShowWarnningMsg("PacketOver", SystemMeg("PACKET_OVER_ERROR"));
                w.iPackLowPowCount = 0;
            } else {
                w.iClearMemoryT2 = static_cast<double>(Now());
                // Clearing needs the setting, a gap since the last clear and a remaining
                // allowance. Since the count is compared with <=, a maximum of 2 allows three
                // clears starting from 0.
                if (p.bAutoMemoryClear && w.iClearMemoryCnt <= w.iClearMemoryMax &&
                    w.iClearMemoryT2 - w.iClearMemoryT1 > w.iClearMemoryTMax) {
                    bcHackClearMemory();
                    w.iClearMemoryT1 = w.iClearMemoryT2;
                    ++w.iClearMemoryCnt;
                }
                // Reset even when no clear was allowed, so the next attempt waits for a whole new
                // run of counted overruns.
                w.iMemLowPowCount = 0;
            }
        }
    }
    if (mem >= p.iMemoryReport) {
        // The mark moves up before the report is tried, so a blocked report is not repeated for
        // the same mark. With a mark of 100 and 125 in use, three checks in a row ask for a
        // report, and the mark then rests at 130.
        p.iMemoryReport += 10;
        bcClientInfoReport(4, "Memory Over");
    }
}

// ---- reports to the server log -----------------------------------------------------------------

bool BasicClient::ReportGatesPass(double& t1, std::string_view sWhat) {
    auto& p = *bc_g_mGCTParam;
    if (!p.bReportDebugPkt || p.bDebugMode) {
        bcPushDebugMeg(tagged("Proc == " + std::string(sWhat) + " : Block 1"));
        return false;
    }
    // An empty sReportClientVer lets each client version report; otherwise it must equal the full
    // sClientVer.
    if (!p.sReportClientVer.empty() && p.sReportClientVer != p.sClientVer) {
        bcPushDebugMeg(tagged("Proc == " + std::string(sWhat) + " : Block 2"));
        return false;
    }
    const auto now = static_cast<double>(Now());
    // With a block time of 5000 and a report passed at 10000, one at 14999 is refused and one at
    // 15000 passes. Refused reports leave the stamp alone, so they do not lengthen the wait.
    if (now - t1 < p.iReportLogBlockTime) {
        bcPushDebugMeg(tagged("Proc == " + std::string(sWhat) + " : Block 3"));
        return false;
    }
    t1 = now;
    return true;
}

// Ends a critical or packet error report. Without release it clears the flag raised by the report,
// so the debug record can move on; with release it shows the message box and closes the socket.
void BasicClient::ReleaseAfterReport(const std::string& sMeg, bool bRelease) {
    if (!bRelease) {
        bc_g_mGCTParam->bIsErrorHappend = false;
        return;
    }
    // The flag stays set: the evidence stays frozen for the rest of the process.
    bcSetLoadingPage(2);
    bcSetMegBoxStatus(true, "Release", SystemMeg("LOAD_DATA_ERROR") + " " + RedactSecrets(sMeg), 0);
    bcDoSocketClose(bcGetSocketMode(), false);
}

void BasicClient::bcCriticalErrorHappend(const std::string& sMsg, bool bRelease) {
    if (!bc_g_mGCTParam || !m_WatchMan) return;
    auto& p = *bc_g_mGCTParam;
    // The gate comes before the flag is raised. The other way round, a refused report would leave
    // bIsErrorHappend set with no ReleaseAfterReport to clear it.
    if (!ReportGatesPass(p.iCriticalErrorT1, "bcCriticalErrorHappend")) return;
    p.bIsErrorHappend = true;
    // Written once the flag is set, so the report's own line does not displace the evidence.
    bcPushDebugMeg(tagged("Proc == bcCriticalErrorHappend : " + flag(bRelease) + " " + sMsg));
    const auto& w = *m_WatchMan;
    const bool inGame = p.sNowWorkName == p.sGameUIWorkName;
    // Bytes become units of 1048576 with at most 3 decimals: 160956416 bytes print as "153.5".
    const std::string mem =
        decimalText(roundTo(static_cast<double>(MemoryInUseBytes()) / 1048576.0, 3), 3);
    const std::string len = std::to_string(p.sPacketBuffer.size());
    // The rings hold lines and packets as they came; the report masks what it quotes.
    const std::string lastDebug =
        w.sLastDebugMeg.empty() ? "undefined" : RedactSecrets(w.sLastDebugMeg.back());
    const std::string lastPkt =
        w.iPrevRevPacketName.empty() ? "undefined" : RedactSecrets(w.iPrevRevPacketName.back());
    const std::string tail = " Mem : " + mem + " Pkt Len : " + len +
                             " Br : " + " FPS : " + decimalText(w.iRecordFPS, 1) +
                             " BG : " + flag(p.bIsBackgroundMode);
    // Holds text in spite of its b prefix, and is placed in front of the game ID or game name in
    // the report.
    const std::string kw = p.bReportPktKeyWord;
    const std::string lead = inGame ? p.sGameName + " " + kw + "GameID : " + p.sGameRoundID + " "
                                    : "MainMode_Mobile " + kw + " Game : " + p.sGameName +
                                          " Patch Ver : " + p.sReportClientVer + " ";
    WriteErrorLog2VC(4, "== Critical Error == Game : " + lead + sMsg +
                            " WorkName : " + p.sNowWorkName + " Process :" + lastDebug +
                            " PrevRevPacket : " + lastPkt + " Packet Name : " + w.sPacketName);
    // Sending may release the parameters, and p refers into them, so the pointer is tested after
    // each step that calls out and before p is used again.
    if (!bc_g_mGCTParam) return;
    WriteErrorLog2VC(4, "== Critical Error == Game Final : " + lead + sMsg +
                            " WorkName : " + p.sNowWorkName + tail);
    bcDoSaveDebugMeg();
    if (!bc_g_mGCTParam) return;
    ReleaseAfterReport(sMsg, bRelease);
}

// Sends the whole recent history, one log line for each kept debug line, then a closing line with
// the memory, packet and frame rate figures. bcCriticalErrorHappend quotes just the newest entry
// of each list.
void BasicClient::bcPacketProcErrorHappend(const std::string& sMsg, bool bRelease) {
    if (!bc_g_mGCTParam || !m_WatchMan) return;
    auto& p = *bc_g_mGCTParam;
    if (!ReportGatesPass(p.iPacketProcErrorT1, "bcPacketProcErrorHappend")) return;
    p.bIsErrorHappend = true;
    // Written once the flag is set, so the report's own line does not displace the evidence.
    bcPushDebugMeg(tagged("Proc == bcPacketProcErrorHappend : " + flag(bRelease) + " " + sMsg));
    const bool inGame = p.sNowWorkName == p.sGameUIWorkName;
    const std::string mem =
        decimalText(roundTo(static_cast<double>(MemoryInUseBytes()) / 1048576.0, 3), 3);
    const std::string len = std::to_string(p.sPacketBuffer.size());
    const std::string kw = p.bReportPktKeyWord;
    // Copies: the report's own lines must not shift the evidence while it is sent.
    const std::vector<std::string> lines = m_WatchMan->sLastDebugMeg;
    const std::vector<std::string> packets = m_WatchMan->iPrevRevPacketName;
    const std::string fps = decimalText(m_WatchMan->iRecordFPS, 1);
    const std::string entryLead = inGame
                                      ? p.sGameName + " " + kw + "GameID : " + p.sGameRoundID + " "
                                      : "MainMode_Mobile " + kw;
    // Debug lines and packets are paired by position. With 5 lines and 3 packets, the last two
    // lines carry "Over" in place of a packet. With no lines kept, only the closing line goes out.
    for (size_t i = 0; i < lines.size(); ++i) {
        WriteErrorLog2VC(
            4, "== Packet Error == Game : " + entryLead + sMsg + " WorkName : " + p.sNowWorkName +
                   " Process :" + RedactSecrets(lines[i]) + " PrevRevPacket : " +
                   (i < packets.size() ? RedactSecrets(packets[i]) : std::string("Over")));
        if (!bc_g_mGCTParam) return;
    }
    const std::string finalLead =
        inGame ? p.sGameName + " " + kw + "GameID : " + p.sGameRoundID + " Game : " + p.sGameName
               : "MainMode_Mobile " + kw + " Game : " + p.sGameName;
    WriteErrorLog2VC(4, "== Packet Error == Meg Final : " + finalLead + " Patch Ver : " +
                            p.sReportClientVer + " " + sMsg + " WorkName : " + p.sNowWorkName +
                            " Mem : " + mem + " Pkt Len : " + len + " Br : " + " FPS : " + fps +
                            " BG : " + flag(p.bIsBackgroundMode));
    bcDoSaveDebugMeg();
    if (!bc_g_mGCTParam) return;
    ReleaseAfterReport(sMsg, bRelease);
}

// Passes one gate, bReportDebugPkt: the version, debug mode and time gates do not apply, so
// repeated calls send repeated lines. It does not raise bIsErrorHappend either, and the debug
// record keeps moving.
void BasicClient::bcNormalErrorHappend(int32_t iLevel, const std::string& sMeg,
                                       const std::string& sName) {
    bcPushDebugMeg(tagged("Proc == bcNormalErrorHappend : " + std::to_string(iLevel) + " " + sMeg));
    if (!bc_g_mGCTParam) return;
    auto& p = *bc_g_mGCTParam;
    if (!p.bReportDebugPkt) return;
    WriteErrorLog2VC(iLevel, "== Normal Error == Meg : " + (sName.empty() ? p.sGameName : sName) +
                                 " " + sMeg + " WorkName : " + p.sNowWorkName);
    bcDoSaveDebugMeg();
}

void BasicClient::bcClientInfoReport(int32_t iLevel, const std::string& sMeg,
                                     const std::string& sName) {
    bcPushDebugMeg(tagged("Proc == bcClientInfoReport : " + std::to_string(iLevel) + " " + sMeg));
    if (!bc_g_mGCTParam || !m_WatchMan) return;
    auto& p = *bc_g_mGCTParam;
    // Has its own time stamp but does not freeze the evidence, because this reports a state and
    // not a failure. The memory check calls it with level 4.
    if (!ReportGatesPass(p.iInfoReportT1, "bcClientInfoReport")) return;
    const std::string mem =
        decimalText(roundTo(static_cast<double>(MemoryInUseBytes()) / 1048576.0, 3), 3);
    WriteErrorLog2VC(iLevel,
                     "== Client Info == GameName : " + (sName.empty() ? p.sGameName : sName) +
                         " WorkName : " + p.sNowWorkName + " Memory : " + mem +
                         " FPS : " + decimalText(m_WatchMan->iRecordFPS, 1) +
                         " BG : " + flag(p.bIsBackgroundMode) + " Msg : " + sMeg);
    bcDoSaveDebugMeg();
}

// The common way out for the four reports. It adds the player, version and device details and
// sends one packet. With no connection the line is dropped, not kept for later.
void BasicClient::WriteErrorLog2VC(int32_t iLevel, const std::string& sMeg) {
    if (!bc_g_mGCTParam) return;
    if (!bcGetSocketConnected()) {
        bcPushDebugMeg(tagged("Proc == WriteErrorLog2VC : Socket Not Connected, Log Dropped"));
        return;
    }
    const auto& p = *bc_g_mGCTParam;
    const bool inGame = p.sNowWorkName == p.sGameUIWorkName;
    std::string msg = "ID : " + p.sPlayerID + " Nickname : " + p.sNickname + " Meg : " + sMeg +
                      " Ver : " + p.sClientVer + (inGame ? " " + p.sMapGameVer : "") +
                      " OS : " + rt::Device::manufacturer() + " Rec : " + flag(p.bIsReconnect) +
                      " SDK Ver : " + p.sBasicClientVer;
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = "GCT2GWY_REQ_LOG";
    if (const char* level = levelName(iLevel)) pkt["log_level"] = level;
    // Masking runs over the finished text, so it also covers message parts that a caller passed in
    // as they came.
    pkt["msg"] = RedactSecrets(msg);
    bcDoSendPktProc(pkt, kClassTag);
}

void BasicClient::bcUpdeteLangData(const rt::Json& mLangData) {
    bcPushDebugMeg(tagged("Proc == bcUpdeteLangData"));
    if (!bc_g_mGCTParam || !mLangData.is_object()) return;
    auto& p = *bc_g_mGCTParam;
    std::vector<std::string> versions;
    if (mLangData.contains("ReportVerList"))
        versions = splitOn(text(mLangData["ReportVerList"]), '=');
    // Read second, so BCParam0 replaces the list from ReportVerList when both are present.
    if (mLangData.contains("BCParam0")) versions = splitOn(text(mLangData["BCParam0"]), '=');
    // Compared without what follows the first space: "1.2.3 beta" is looked up as "1.2.3". A
    // version with no space is used whole.
    const std::string ver = p.sClientVer.substr(0, p.sClientVer.find(' '));
    // The list names the versions that must not report: a match turns reporting off. With no list
    // it is turned on, since this is worked out anew on each call, while the parameters below keep
    // their value when their key is absent.
    p.bReportDebugPkt = std::find(versions.begin(), versions.end(), ver) == versions.end();
    if (mLangData.contains("BCParam1"))
        p.iReportLogBlockTime = leadingInt(text(mLangData["BCParam1"]));
    if (mLangData.contains("BCParam2")) p.bRecoverLowFPSNet = text(mLangData["BCParam2"]) == "1";
    if (mLangData.contains("BCParam3")) p.iRecoverNetFPS = numberCut(text(mLangData["BCParam3"]));
    if (mLangData.contains("BCParam4")) p.iRecoverNetBGFPS = numberCut(text(mLangData["BCParam4"]));
    if (mLangData.contains("BCParam5")) {
        p.sIgnoreUncaughtError = splitOn(text(mLangData["BCParam5"]), '=');
    }
    bcPushDebugMeg(
        tagged("Proc == bcUpdeteLangData : bReportDebugPkt = " + flag(p.bReportDebugPkt) +
               " iReportLogBlockTime = " + std::to_string(p.iReportLogBlockTime)));
}

void BasicClient::bcDoSaveDebugMeg() {
    if (bc_g_mDebugLog) bc_g_mDebugLog->SaveDebugMeg();
}

// ---- HTTP requests -----------------------------------------------------------------------------

void BasicClient::bcSendHTTPReq(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                                const std::string& sUIName, const std::string& sPktName) {
    if (!m_HTTPService) {
        bcPushDebugMeg(tagged("Proc == bcSendHTTPReq Error : No HTTPService"));
        return;
    }
    m_HTTPService->SendHTTPReq(sURL, sInfo, iMode, sUIName, sPktName);
}

bool BasicClient::bcHTTPReqPending() const {
    return m_HTTPService && m_HTTPService->bHTTPPending;
}

void BasicClient::bcSendWebService(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                                   const std::string& sUIName) {
    if (!m_HTTPService) return;
    m_HTTPService->SendWebService(sURL, sInfo, iMode, sUIName);
}

// The service sets its own listeners first, then the loader gets the two outcomes of a request,
// "complete" and "ioError". The pointers are tested before each step because the call before it
// may have released them.
void BasicClient::SetHTTPServiceListen(bool bAdd) {
    if (m_HTTPService) m_HTTPService->SetHTTPServiceListen(bAdd);
    if (m_HTTPService && m_HTTPService->mURLLoader)
        bcSetListenList(bAdd, m_HTTPService->mURLLoader.get(), "complete", "HTTPService");
    if (m_HTTPService && m_HTTPService->mURLLoader)
        bcSetListenList(bAdd, m_HTTPService->mURLLoader.get(), "ioError", "HTTPService");
}

void BasicClient::ReleaseHTTPLoader() {
    if (!m_HTTPService) return;
    // Listeners come off while the loader still exists, since removing them needs its pointer.
    SetHTTPServiceListen(false);
    m_HTTPService->ReleaseHTTPLoader();
}

// ---- local settings store ----------------------------------------------------------------------

void BasicClient::bcLoadLocalSetting(const std::string& sFileName) {
    bcPushDebugMeg(tagged("Proc == bcLoadLocalSetting : " + sFileName));
    std::shared_ptr<rt::SharedObject> store;
    try {
        store = rt::SharedObject::getLocal(sFileName);
        if (!store) throw std::runtime_error("the store cannot be opened");
        // Treated as a failure, so the handler below empties the store and the settings in use
        // stay as they are.
        if (store->state() == rt::SharedObject::State::Unreadable) {
            throw std::runtime_error("the stored data cannot be read");
        }
        auto& data = store->data();
        const bool absent =
            !data.contains("setting") ||
            (data["setting"].is_string() && data["setting"].get<std::string>().empty());
        if (absent) {
            data["setting"] = bcMakeLocSettingData();
            // The store is handed over here, so the local pointer is empty afterwards; if queuing
            // throws, the handler logs the error and clears nothing.
            QueueSettingWrite(std::move(store));
            return;
        }
        const std::string stored = text(data["setting"]);
        bcSetLocSettingData(bcDecodeJSONString(stored, 0));
    } catch (const std::exception& e) {
        bcPushDebugMeg(tagged("Proc == bcLoadLocalSetting Error : " + sFileName + " " + e.what()));
        if (store) {
            // Emptied on purpose: a write asked for before must not bring the text back.
            m_QueuedSettings.erase(store->name());
            store->clear();
        }
    }
}

// Changes the store in memory at once and leaves the disk write to the queue. If the settings
// cannot be put in, it returns with nothing queued.
void BasicClient::bcSaveLocalSetting(const std::string& sFileName) {
    bcPushDebugMeg(tagged("Proc == bcSaveLocalSetting : " + sFileName));
    std::shared_ptr<rt::SharedObject> store;
    try {
        store = rt::SharedObject::getLocal(sFileName);
        if (!store) throw std::runtime_error("the store cannot be opened");
        store->data()["setting"] = bcMakeLocSettingData();
    } catch (const std::exception& e) {
        bcPushDebugMeg(tagged("Proc == bcSaveLocalSetting Error : " + sFileName + " " + e.what()));
        return;
    }
    QueueSettingWrite(std::move(store));
}

// Gathers writes by store name until the event loop's next call: three saves of one store in a row
// make one entry and one write. Without a loop there is no later call, so the write happens at
// once.
void BasicClient::QueueSettingWrite(std::shared_ptr<rt::SharedObject> store) {
    // An unreadable store refuses every write: that is said now, while its caller runs.
    if (!rt::EventLoop::hasCurrent() || store->state() == rt::SharedObject::State::Unreadable) {
        // Drops an older queued write of the same store, which the direct write on the next line
        // replaces.
        m_QueuedSettings.erase(store->name());
        return WriteSetting(*store);
    }
    // Held here, the store stays the one getLocal gives, so a load before the write reads it.
    m_QueuedSettings[store->name()] = std::move(store);
    // Owned by the queue itself, which no one else cancels; the destructor writes what is left.
    // Asked of the loop, so that a write dropped with an earlier loop is asked for again.
    auto& loop = rt::EventLoop::current();
    // A pending call will write the whole map, so a second store only joins it.
    if (loop.countOwned(&m_QueuedSettings) == 0)
        loop.callLater([this] { WriteQueuedSettings(); }, &m_QueuedSettings);
}

void BasicClient::WriteQueuedSettings() {
    // The map is emptied into a local one before writing, so a save queued meanwhile goes into the
    // member map and does not disturb the one being walked.
    auto queued = std::move(m_QueuedSettings);
    m_QueuedSettings.clear();
    for (auto& [name, store] : queued) WriteSetting(*store);
}

void BasicClient::WriteSetting(rt::SharedObject& store) {
    const int32_t tries = bc_g_mLocalSetting ? bc_g_mLocalSetting->iTrySaveMax : 5;
    // Tries follow each other without a pause, and the check after the loop flushes once more:
    // with 5 tries a failing store is flushed six times, and with 0 it still gets one attempt.
    for (int32_t i = 0; i < tries; ++i) {
        if (store.flush() == rt::FlushStatus::Flushed) return;
        bcPushDebugMeg(tagged("Proc == bcSaveLocalSetting Error : Try = " + std::to_string(i) +
                              " " + store.lastError()));
    }
    if (store.flush() != rt::FlushStatus::Flushed) {
        // What was stored before stays stored; the next save writes the whole text again.
        bcPushDebugMeg(tagged("Proc == bcSaveLocalSetting Error : Give Up " + store.lastError()));
    }
}

}  // namespace bc
