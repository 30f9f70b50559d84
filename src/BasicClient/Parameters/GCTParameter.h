// The client parameter record: identity and versions, the work name, debug and report switches,
// keep-alive settings, the switches that pause packet handling, the receive queue, report stamps
// and the screen-fit values every screen reads. One instance, owned by the core; screens read and
// write its fields in place (also by name). It has no behaviour of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/kernel/Object.h"

namespace bc {

class GCTParameter : public rt::Object {
    RT_OBJECT(GCTParameter, rt::Object)

public:
    // `nowMs` is the process clock at creation: the step clock starts there.
    explicit GCTParameter(int64_t nowMs = 0);
    static void bindMembers(rt::ClassBinder<GCTParameter>& b);

    // ---- identity and versions ----------------------------------------------------------
    std::string sBasicClientVer = "20201010";
    bool bMobile = true;
    bool bRecoverLowFPSNet = false;
    int32_t iRecoverNetFPS = 8;
    int32_t iRecoverNetBGFPS = 12;
    std::string sPlayerID = "0";
    int64_t iGamerSvrID = 0;  // a table id, as wide as the servers write it
    std::string sNickname;
    std::string sClientVer = "D20201010";
    std::string sMapGameVer = "20201010";
    std::string sGameName = "BasicClient";
    std::string sGameUIWorkName = "GameMode";

    // ---- debug and reports --------------------------------------------------------------
    bool bDebugMode = true;
    bool bReportDebugPkt = true;
    std::string bReportPktKeyWord = "App Error !! ";
    std::string sReportClientVer;
    int32_t iShowDebugLogMode = 0;

    // ---- keep-alive and run switches ----------------------------------------------------
    bool bOpenPing = true;
    bool bRspPingMode = true;
    bool bIsOLMode = true;
    bool bPausePktRun = false;
    bool bPauseMainLoopCheck = false;
    bool bAutoMemoryClear = false;
    int32_t iMemoryReport = 90;

    // ---- screen fit ---------------------------------------------------------------------
    double iOrgStageW = 480;
    double iOrgStageH = 320;
    double iMobileStageW = 480;
    double iMobileStageH = 320;
    double iMobileResizeW = 0;
    double iMobileResizeH = 0;
    double iMobileScale = 0;
    bool bIsWidthScreen = false;
    double iMobileModifyPosX = -1;
    double iMobileModifyPosY = -1;
    int32_t iMobileResizeTimeMax = 1500;
    // Fits so far that changed the values above: a screen that followed an earlier one fits
    // again (a desktop window can be resized after the start).
    int64_t iStageFitCount = 0;

    // ---- configuration flags and connection ---------------------------------------------
    bool bWebMode = false;
    bool bLocalLogin = false;
    int32_t iSendPktErrMax = 5;
    int32_t iPingTimerMax = 30;
    bool bSpecialError = false;
    bool bIsReconnect = false;
    std::string sGameRoundID;
    std::string sGamePath;
    std::string sConfigName = "Config.txt";
    bool bNowLoadUI = false;
    bool bIsErrorHappend = false;
    std::string sNowWorkName = "BasicCient";
    int32_t iLoadingStatus = 1;
    bool bIsBackgroundMode = false;
    double iRecordFPS = 0;
    double iInBackgroundTime = 0;

    // ---- reports ------------------------------------------------------------------------
    int32_t iReportLogBlockTime = 5000;
    double iPacketProcErrorT2 = 0;
    double iCriticalErrorT2 = 0;
    double iInfoReportT2 = 0;

    // ---- queue and step clock -----------------------------------------------------------
    std::deque<rt::Json> sPacketBuffer;  // the receive queue, oldest first
    // The step clock in whole ms of the process clock; steps add exactly 100, so it never drifts.
    // By name it reads and writes in seconds.
    int64_t iMainLastTime = 0;
    std::vector<std::string> sPrevWorkName;
    std::vector<std::string> sIgnoreUncaughtError;
    double iPacketProcErrorT1 = -5000;
    double iCriticalErrorT1 = -5000;
    double iInfoReportT1 = -5000;
    std::vector<std::string> mDefLogKeyWordList;
};

}  // namespace bc
