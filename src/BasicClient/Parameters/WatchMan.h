// The watchdog record: limits and counts of the load-UI, reply, ping and process watches, the
// load-pressure counters, the last measured frame rate, the tick timer, and the recent evidence
// kept for error reports (the recent-packet ring and the last process lines). Private to the core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/Timer.h"

namespace bc {

struct WatchMan {
    std::string g_sClassName = " WatchMan";
    int32_t iLoadUITimeOut = 600;
    int32_t iLoadUITimerCount = 0;
    int32_t iRevPacketTimeOut = 45;
    int32_t iRevPacketTimerCount = 0;
    int32_t iRevPingTimerCount = 0;
    int32_t iCheckStatusTimer = 1000;
    bool bWatchPacketTimeOut = false;
    bool bWatchLoadUITimeOut = false;
    bool bWatchPingTimeOut = false;
    int32_t iProcessTimerCount = 0;
    int32_t iProcessTimeOut = 45;
    bool bWatchProcessTimeOut = false;
    std::string sWatchProcess;
    std::string sPacketName;
    std::string sDebugLoadFileName;
    int32_t iRevNormalTimeOut = 20;
    int32_t iReconnectTimeOut = 300;
    std::string sLoadUIFinish;
    std::string sRevPacketFinish;
    int32_t sDebugMegMaxLen = 4;
    int32_t iPackLowPowCount = 0;
    int32_t iMemLowPowCount = 0;
    int32_t iPackLowPowValMax = 80;
    int32_t iMemLowPowValMax = 280;
    double iJudgeLowPowT1 = 0;
    double iJudgeLowPowT2 = 0;
    int32_t iJudgeLowPowTMax = 2000;
    int32_t iLowPowJudegMax = 30;
    double iRecordFPS = 0;
    int32_t iClearMemoryTMax = 180000;
    double iClearMemoryT2 = 0;
    int32_t iClearMemoryCnt = 0;
    int32_t iClearMemoryMax = 100;
    std::shared_ptr<rt::Timer> mWatchManTimer = std::make_shared<rt::Timer>(1000);
    std::vector<std::string> iPrevRevPacketName;  // the recent-packet ring, oldest first
    std::vector<std::string> sLastDebugMeg;       // the last "Proc" lines, oldest first
    double iClearMemoryT1 = -180000;
};

}  // namespace bc
