/*
 * Sets the step clock's start and publishes the parameter record's fields by name. Most names lead
 * straight to a member, so access by name and access from C++ share the same storage. The step
 * clock is the exception: it passes through a pair of conversions, because it is held in whole
 * milliseconds but seen by name in seconds.
 */
#include "BasicClient/Parameters/GCTParameter.h"

#include <cmath>

namespace bc {

// Only the clock depends on the caller; the other members take the initial values written beside
// their declarations. Without an argument the clock starts at 0.
GCTParameter::GCTParameter(int64_t nowMs) : iMainLastTime(nowMs) {}

// A member added to the class is not reachable by name until it gets an entry here. The string is
// the public name and the pointer decides the storage and type, so renaming a member in C++ must
// leave its string alone for users of the name to keep working.
void GCTParameter::bindMembers(rt::ClassBinder<GCTParameter>& b) {
    using P = GCTParameter;
    // The type comes from the member, not from the prefix of its name: bReportPktKeyWord, for one,
    // is bound as text and not as a switch.
    b.field("sBasicClientVer", &P::sBasicClientVer)
        .field("bMobile", &P::bMobile)
        .field("bRecoverLowFPSNet", &P::bRecoverLowFPSNet)
        .field("iRecoverNetFPS", &P::iRecoverNetFPS)
        .field("iRecoverNetBGFPS", &P::iRecoverNetBGFPS)
        .field("sPlayerID", &P::sPlayerID)
        .field("iGamerSvrID", &P::iGamerSvrID)
        .field("sNickname", &P::sNickname)
        .field("sClientVer", &P::sClientVer)
        .field("sMapGameVer", &P::sMapGameVer)
        .field("sGameName", &P::sGameName)
        .field("sGameUIWorkName", &P::sGameUIWorkName)
        .field("bDebugMode", &P::bDebugMode)
        .field("bReportDebugPkt", &P::bReportDebugPkt)
        .field("bReportPktKeyWord", &P::bReportPktKeyWord)
        .field("sReportClientVer", &P::sReportClientVer)
        .field("iShowDebugLogMode", &P::iShowDebugLogMode)
        .field("bOpenPing", &P::bOpenPing)
        .field("bRspPingMode", &P::bRspPingMode)
        .field("bIsOLMode", &P::bIsOLMode)
        .field("bPausePktRun", &P::bPausePktRun)
        .field("bPauseMainLoopCheck", &P::bPauseMainLoopCheck)
        .field("bAutoMemoryClear", &P::bAutoMemoryClear)
        .field("iMemoryReport", &P::iMemoryReport)
        .field("iOrgStageW", &P::iOrgStageW)
        .field("iOrgStageH", &P::iOrgStageH)
        .field("iMobileStageW", &P::iMobileStageW)
        .field("iMobileStageH", &P::iMobileStageH)
        .field("iMobileResizeW", &P::iMobileResizeW)
        .field("iMobileResizeH", &P::iMobileResizeH)
        .field("iMobileScale", &P::iMobileScale)
        .field("bIsWidthScreen", &P::bIsWidthScreen)
        .field("iMobileModifyPosX", &P::iMobileModifyPosX)
        .field("iMobileModifyPosY", &P::iMobileModifyPosY)
        .field("iMobileResizeTimeMax", &P::iMobileResizeTimeMax)
        .field("iStageFitCount", &P::iStageFitCount)
        .field("bWebMode", &P::bWebMode)
        .field("bLocalLogin", &P::bLocalLogin)
        .field("iSendPktErrMax", &P::iSendPktErrMax)
        .field("iPingTimerMax", &P::iPingTimerMax)
        .field("bSpecialError", &P::bSpecialError)
        .field("bIsReconnect", &P::bIsReconnect)
        .field("sGameRoundID", &P::sGameRoundID)
        .field("sGamePath", &P::sGamePath)
        .field("sConfigName", &P::sConfigName)
        .field("bNowLoadUI", &P::bNowLoadUI)
        .field("bIsErrorHappend", &P::bIsErrorHappend)
        .field("sNowWorkName", &P::sNowWorkName)
        .field("iLoadingStatus", &P::iLoadingStatus)
        .field("bIsBackgroundMode", &P::bIsBackgroundMode)
        .field("iRecordFPS", &P::iRecordFPS)
        .field("iInBackgroundTime", &P::iInBackgroundTime)
        .field("iReportLogBlockTime", &P::iReportLogBlockTime)
        .field("iPacketProcErrorT2", &P::iPacketProcErrorT2)
        .field("iCriticalErrorT2", &P::iCriticalErrorT2)
        .field("iInfoReportT2", &P::iInfoReportT2)
        .field("iPacketProcErrorT1", &P::iPacketProcErrorT1)
        .field("iCriticalErrorT1", &P::iCriticalErrorT1)
        .field("iInfoReportT1", &P::iInfoReportT1)
        .field("sPacketBuffer", &P::sPacketBuffer)
        .field("sPrevWorkName", &P::sPrevWorkName)
        .field("sIgnoreUncaughtError", &P::sIgnoreUncaughtError)
        .field("mDefLogKeyWordList", &P::mDefLogKeyWordList)
        // Kept in whole ms inside; by name it is seconds of the process clock.
        .computed(
            "iMainLastTime",
            [](const P& p) { return rt::Value(static_cast<double>(p.iMainLastTime) / 1000.0); },
            [](P& p, const rt::Value& v) {
                // Incoming seconds may carry a fraction: 12.3456 becomes 12345.6 ms, is stored as
                // 12346, and reads back as 12.346. Anything finer than a millisecond is lost on
                // the way.
                const double seconds = v.toDouble();
                // NaN and infinity have no whole-number form, so they are ignored and the clock
                // keeps its previous value. Rounding, rather than cutting off, matters because a
                // product such as seconds times 1000 can land just below the whole number meant
                // and would otherwise lose a millisecond.
                if (std::isfinite(seconds)) p.iMainLastTime = std::llround(seconds * 1000.0);
            });
}

}  // namespace bc
