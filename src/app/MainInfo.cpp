#include "app/MainInfo.h"

namespace app {

MainInfo::MainInfo(const std::string& sGameChtName, bool bZenda,
                   const std::string& sGuestServiceSite) {
    const std::string retry = "กรุณาลองอีกครั้ง หากไม่สามารถเข้าเกม กรุณาติดต่อศูนย์บริการ";
    const std::string badNet = "อินเทอร์เน็ตไม่เสถียร กรุณาเช็คการเชื่อมต่ออินเตอร์เน็ต และเข้าสู่เกมใหม่อีกครั้ง";
    sMainMsg = rt::Json::array({
        "กำลังดาวด์โหลดข้อมูล。",
        retry,
        retry,
        retry,
        badNet,
        badNet,
        "เกมหยุดการทำงาน กรุณาทำการปิดและเปิดเกมใหม่อีกครั้ง",
        "เช็คการเชื่อมต่ออินเตอร์เน็ต",
        sGameChtName + " ต้องใช้ระบบปฏิบัติการ Android 4.0 ขึ้นไป",
        "กำลังเปิดเกม",
        "กรุณารอสักครู่",
        sGameChtName,
        "ต้องการจะออกจากเกม ?",
    });
    sLinkGuestService = "&data= 連絡線上客服_" + sGuestServiceSite;
    if (bZenda) {
        sMainMsg[1] = "語系資訊檔資料異常，請再試一次。";
        sMainMsg[2] = "語系資訊檔讀取失敗，請再試一次。";
        sMainMsg[3] = "語系資訊檔讀取逾時，請再試一次。";
        sLinkGuestService.clear();
    }
}

std::string MainInfo::MainMsg(size_t index) const {
    if (index >= sMainMsg.size() || !sMainMsg[index].is_string()) return {};
    return sMainMsg[index].get<std::string>();
}

void MainInfo::bindMembers(rt::ClassBinder<MainInfo>& b) {
    using C = MainInfo;
    b.field("sMainMsg", &C::sMainMsg)
        .field("sLinkGuestService", &C::sLinkGuestService)
        .field("bIsRelease", &C::bIsRelease)
        .field("bFirstLogin", &C::bFirstLogin)
        .field("iPatchVer", &C::iPatchVer)
        .field("bLoadGamePatch", &C::bLoadGamePatch)
        .field("iGamePatchVer", &C::iGamePatchVer)
        .field("sPatchLangPath", &C::sPatchLangPath)
        .field("sLocalGameVer", &C::sLocalGameVer)
        .field("bLoadLocalGameFile", &C::bLoadLocalGameFile)
        .field("sLoadGameBuildFilePath", &C::sLoadGameBuildFilePath)
        .field("iAppOpenCount", &C::iAppOpenCount)
        .field("iCheckProcTimeoutMax", &C::iCheckProcTimeoutMax)
        .field("bNetIsConnect", &C::bNetIsConnect)
        .field("iNetPingAverage", &C::iNetPingAverage)
        .field("iClientFPS", &C::iClientFPS)
        .field("bAppIsBackground", &C::bAppIsBackground)
        .field("bHaveDeactivate", &C::bHaveDeactivate)
        .field("bDoCallAnotherGame", &C::bDoCallAnotherGame)
        .field("bIsNoSupportDevice", &C::bIsNoSupportDevice)
        .field("bDontRunClient", &C::bDontRunClient)
        .field("iBackKeyCDT1", &C::iBackKeyCDT1)
        .field("iBackKeyCDT2", &C::iBackKeyCDT2)
        .field("iBackKeyCDTMax", &C::iBackKeyCDTMax)
        .field("bOpenLine", &C::bOpenLine)
        .field("bIsChangeGame", &C::bIsChangeGame)
        .field("bHaveDoChangeGame", &C::bHaveDoChangeGame)
        .field("mChangeGameData", &C::mChangeGameData)
        .field("bBlockBackKey", &C::bBlockBackKey)
        .field("mUIDRecord", &C::mUIDRecord)
        .field("iNewPushTokenID", &C::iNewPushTokenID)
        .field("sRateBoxShowDate", &C::sRateBoxShowDate)
        .field("bPassHTC", &C::bPassHTC)
        .field("bFirstGoBank", &C::bFirstGoBank)
        .field("bFirstOpenApp", &C::bFirstOpenApp)
        .field("bOpenPublicNote", &C::bOpenPublicNote)
        .field("mOpenPublicNoteTime", &C::mOpenPublicNoteTime)
        .field("mPlayNowSaveData", &C::mPlayNowSaveData)
        .field("mNewbieFinish", &C::mNewbieFinish)
        .field("mLocSetting", &C::mLocSetting)
        .field("sPrevGamePath", &C::sPrevGamePath)
        .field("sReportItLogURL", &C::sReportItLogURL)
        .field("bIsReportITLog", &C::bIsReportITLog)
        .field("iNeedReportITLogTime", &C::iNeedReportITLogTime)
        .field("iReportItLogStartTime", &C::iReportItLogStartTime)
        .field("sReportItLogTimeInfo", &C::sReportItLogTimeInfo);
    b.field("bHaveChangeGame", &C::bHaveChangeGame)
        .field("iNewPatchVer", &C::iNewPatchVer)
        .field("sPatchList", &C::sPatchList)
        .field("mLogin2", &C::mLogin2)
        .field("sLinkProxyInfo", &C::sLinkProxyInfo)
        .field("sUpdateLink", &C::sUpdateLink)
        .field("sRDName", &C::sRDName);

    b.field("iStartOpenUITime", &C::iStartOpenUITime)
        .field("iOpenUIAnimeTime", &C::iOpenUIAnimeTime)
        .field("iMainLoopStepTime", &C::iMainLoopStepTime)
        .field("nPlantTime", &C::nPlantTime)
        .field("iCheckNetTimeMax", &C::iCheckNetTimeMax)
        .field("bANECoreInitSuccess", &C::bANECoreInitSuccess)
        .field("sPatchClientVer", &C::sPatchClientVer)
        .field("sPatchClientMsg", &C::sPatchClientMsg)
        .field("iNetOKPing", &C::iNetOKPing);
}

}  // namespace app
