// The shell's run-state record `g_mMainInfo`: the built-in system texts used before the language
// table exists, patch versions, network state, back-key guard, change-of-game data, device-account
// records, local-file mode and the process watchdog. Plain data; the shell's steps decide.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Object.h"

namespace app {

class MainInfo : public rt::Object {
    RT_OBJECT(MainInfo, rt::Object)

public:
    // `sGameChtName` goes into the texts that name the game; `bZenda` takes the Zenda texts.
    MainInfo(const std::string& sGameChtName, bool bZenda, const std::string& sGuestServiceSite);
    static void bindMembers(rt::ClassBinder<MainInfo>& b);

    // The built-in text of `index`, or empty outside the table.
    std::string MainMsg(size_t index) const;

    // ---- texts ----------------------------------------------------------------------------
    rt::Json sMainMsg = rt::Json::array();
    std::string sLinkGuestService;

    // ---- release and login ----------------------------------------------------------------
    bool bIsRelease = false;
    bool bFirstLogin = false;

    // ---- patching and local-file mode -----------------------------------------------------
    int32_t iPatchVer = 0;
    bool bLoadGamePatch = false;
    rt::Json iGamePatchVer = rt::Json::object();
    std::string sPatchLangPath;
    std::string sLocalGameVer;
    bool bLoadLocalGameFile = false;
    std::string sLoadGameBuildFilePath;
    int32_t iAppOpenCount = 0;

    // ---- process watchdog (a one-shot time-out of the event loop) -------------------------
    rt::EventLoop::TimerId iCheckProcTimeoutID = 0;
    int32_t iCheckProcTimeoutMax = 20000;

    // ---- network --------------------------------------------------------------------------
    bool bNetIsConnect = false;
    double iNetPingAverage = 0;

    // ---- foreground and background --------------------------------------------------------
    double iClientFPS = 30;
    bool bAppIsBackground = false;
    bool bHaveDeactivate = false;
    bool bDoCallAnotherGame = false;
    bool bIsNoSupportDevice = false;
    bool bDontRunClient = false;

    // ---- change of game, back key, device accounts ----------------------------------------
    bool bIsChangeGame = false;
    bool bHaveDoChangeGame = false;  // a handed-over login is being taken at the gateway
    rt::Json mChangeGameData = {{"sGoGameType", ""}};
    bool bBlockBackKey = false;
    int64_t iBackKeyCDT1 = -1000;  // ms since start of the last accepted back key
    int64_t iBackKeyCDT2 = 0;
    int64_t iBackKeyCDTMax = 1000;
    bool bOpenLine = false;
    rt::Json mUIDRecord = rt::Json::array({"0=0"});

    // ---- local save and load-time report --------------------------------------------------
    // Per-game maps are keyed by the game's zone code.
    rt::Json iNewPushTokenID = rt::Json::object();
    std::string sRateBoxShowDate;  // year&month-from-0&day, or empty
    bool bPassHTC = true;
    bool bFirstGoBank = true;
    bool bFirstOpenApp = false;  // first opening of the current game today
    bool bOpenPublicNote = false;
    rt::Json mOpenPublicNoteTime = rt::Json::object();
    rt::Json mPlayNowSaveData = rt::Json::object();
    rt::Json mNewbieFinish = rt::Json::object();
    rt::Json mLocSetting = rt::Json::object();
    std::string sPrevGamePath;
    rt::Json sReportItLogURL = rt::Json::array();  // the report addresses
    std::string bIsReportITLog;                    // the report switch's text
    int32_t iNeedReportITLogTime = 0;              // seconds
    double iReportItLogStartTime = 0;              // ms since start
    std::string sReportItLogTimeInfo;
    // ---- game selection -------------------------------------------------------------------
    bool bHaveChangeGame = false;  // a new game was chosen; the lobby loads its modules
    int64_t iNewPatchVer = 0;      // the version a running patch stores when it is written
    rt::Json sPatchList = rt::Json::array();  // the files the patch screen fetches
    // ---- packets: the second login part --------------------------------------------------
    rt::Json mLogin2 = rt::Json::object();  // the whole second login part
    // ---- session hand-over, return to login and debug view --------------------------------
    std::string sLinkProxyInfo;            // the current gateway: address "&" port
    std::string sUpdateLink;               // the patch list's update link, "" for none
    rt::Json sRDName = rt::Json::array();  // developer names for the debug view's mail list
    // ---- start-up: opening, step timers, native start, lobby patch list -------------------
    int64_t iStartOpenUITime = 0;     // ms since process start when the opening began
    int64_t iOpenUIAnimeTime = 5000;  // the opening stays at least this long
    rt::EventLoop::TimerId iDelayCloseOpenUITimeID = 0;
    // Whole 0.1 s steps since the last network check and the last one-second tick: summing 0.1 in
    // floating point reaches 1 only on the eleventh step.
    int32_t iMainLoopStepTime = 0;
    int32_t nPlantTime = 0;
    int32_t iCheckNetTimeMax = 5;  // seconds between the network checks
    bool bANECoreInitSuccess = false;
    std::string sPatchClientVer = "2.000";
    std::string sPatchClientMsg;
    int64_t iNetOKPing = 1300;
};

}  // namespace app
