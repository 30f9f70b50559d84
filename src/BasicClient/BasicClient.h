// The client core: the base class of the application's root object. It waits for a still screen
// and fits the 480 x 320 design to it, reads "Config.txt", keeps the one gateway connection, frames
// and queues JSON packets, runs the fixed 0.1 s step loop that hands the shell one packet per step,
// keeps the connection alive with pings, and passes every debug line through one operation.
// It decides nothing the user sees: it calls overridable hooks, which the shell (`Main`) overrides.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/DebugLog.h"
#include "BasicClient/HTTPService.h"
#include "BasicClient/Parameters/CheckTimer.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/Parameters/LoadTxtObj.h"
#include "BasicClient/Parameters/NetSocket.h"
#include "BasicClient/Parameters/WatchMan.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/EventDispatcher.h"

namespace rt {
class SharedObject;
}

namespace bc {

class BasicClient : public rt::MovieClip {
    RT_OBJECT(BasicClient, rt::MovieClip)

public:
    static constexpr std::string_view kClassTag = " UI : BasicClient";

    // ---- lifecycle ------------------------------------------------------------------------
    // Needs the thread's event loop. Make it with std::make_shared.
    BasicClient();
    ~BasicClient() override;
    static void bindMembers(rt::ClassBinder<BasicClient>& b);
    // The shell's code is nobody's: what a module asks of it by name runs on after the module.
    const void* callOwner() const override { return nullptr; }

    // ---- public records -------------------------------------------------------------------
    std::shared_ptr<GCTParameter> bc_g_mGCTParam;
    std::shared_ptr<MobileLobby::LobbyData::SettingParam> bc_g_mLocalSetting;
    rt::Json bc_g_mSystemMegObj;  // the 15 system messages by key
    std::vector<double> bu_g_iGreyMatrix;

    // ---- start-up, screen fit, reset and release ------------------------------------------
    void bcDetectMobileSize();
    void bcModifyMobileCurrentSize(double iWidth, double iHeight);
    void bcResetBasicClientParam();
    void bcDisposeUI();
    std::shared_ptr<MobileLobby::LobbyData::Protocol> bcGetProtocol();
    void bcPrintMobileScreen();
    // True once "Config.txt" has been applied and `bcClientStartUp` has been called.
    bool bcClientIsReady() const { return bReady_; }

    // ---- debug lines ----------------------------------------------------------------------
    void bcPushDebugMeg(std::string_view sMeg);
    // Whether the log store (or the console, when there is none) or the view reads lines now;
    // when nothing does, lines and packets are not formatted or masked at all.
    bool DebugLinesRead() const;

    // ---- listener book --------------------------------------------------------------------
    // Registers or removes `mFun` for `sEvt` on `mObj` and books it. The listener's own form
    // (bound to a member, or Listener::weak) decides how it holds its owner; `bWeakReference`
    // only travels into the failure lines.
    void bcSetUIObjListen(bool bAdd, rt::EventDispatcher* mObj, std::string_view sEvt,
                          const rt::Listener& mFun, std::string_view sObjName = "",
                          bool bWeakReference = true);
    // The button and clip helpers: they also give the control its off look while it does not
    // listen (disabled and greyed or faded, optionally hidden, off caption) and its on look.
    // `sBtnText` holds the off and the on caption (a null entry leaves the caption).
    void bcSetUIBtnListen(bool bAdd, rt::SimpleButton* mBtn, std::string_view sEvt,
                          const rt::Listener& mFun, bool bEnabledMode = false,
                          bool bVisibleMode = false, const std::vector<rt::Value>& sBtnText = {},
                          int32_t iBtnTxtLayer = 0, bool bAlphaMode = false, double iAlpha = 0,
                          std::string_view sBtnName = "");
    void bcSetUIMCListen(bool bAdd, rt::MovieClip* mMC, std::string_view sEvt,
                         const rt::Listener& mFun, bool bButtonMode = false,
                         bool bEnabledMode = false, bool bVisibleMode = false,
                         bool bAlphaMode = false, double iAlpha = 0, std::string_view sMCName = "");
    void bcSetListenList(bool bAdd, rt::EventDispatcher* mObj, std::string_view sEvt,
                         std::string_view sObjName = "");
    void bcPrintListenList(std::string_view sNowUIName);
    const std::vector<std::string>& listenBook() const { return g_sListenList; }

    // ---- gateway connection ---------------------------------------------------------------
    void bcDoSocketConnect(bool bSocketMode = false, const std::string& sIP = "",
                           int32_t iPort = -1);
    bool bcGetSocketConnected() const;
    void bcDoSocketClose(bool bSocketMode, bool bKill = true);
    void bcDoSocketSend(std::string_view sMeg);
    void bcDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName);
    void bcAddDontLogPkt(const std::string& sProto);
    void bcAddDisconnectPacket(const std::string& sProto);
    bool bcGetSocketMode();

    // ---- step loop and keep-alive ---------------------------------------------------------
    void bcSetCheckFpsInfo(bool bShow);
    void bcSendRspPingCheckNet(bool bRestart = true);

    // ---- watchdog (the watches' ticks come with the watchdog) -----------------------------
    void bcOpenWatchMan();
    void bcKillWatchLoadUI(bool bOk);
    void bcKillWatchRevPacket(bool bOk);
    void bcKillWatchProcess();
    // Whether a load-UI, reply or process watch is armed with its tick running, so it will end
    // in its time-out hook.
    bool bcWatchArmed() const;

    // ---- reports to the server log (the report path comes with the reports) ---------------
    virtual void bcPacketProcErrorHappend(const std::string& sMsg, bool bRelease);
    virtual void bcCriticalErrorHappend(const std::string& sMsg, bool bRelease);

    // ---- static operations' wrappers ------------------------------------------------------
    std::string bcMakeJSONString(const rt::Json& mInfo, int32_t iMode = 0);
    rt::Json bcDecodeJSONString(std::string_view sInfo, int32_t iMode = 0);
    std::string bcComputeMD5Hash(std::string_view sInfo);
    std::string bcEncodeBase64(std::string_view sInfo);
    std::string bcDecodeBase64(std::string_view sInfo);
    std::string bcSetBounsFormat(std::string_view sBouns, std::string_view sSymbol);
    std::string bcGetLogNowHrMinSec();
    int32_t bcGetDifferenceDays(int32_t iOldYear, int32_t iOldMonth, int32_t iOldDate);
    void bcHackClearMemory();

    // ---- hooks (the shell overrides them) -------------------------------------------------
    virtual void bcRevFPSInfo(const rt::Json& mObj);
    virtual void bcShowWarnningMsg(const std::string& sStatus, const std::string& sMsg);
    virtual void bcClientInit();
    virtual void bcClientRelease();
    virtual void bcDoMainLoop(double iTimer);
    virtual void bcSetLoadingPage(int32_t iStatus, const std::string& sTip = "");
    virtual void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                                   int32_t iBtnMode, const rt::Value& mData = {},
                                   bool bQuickClose = false, const rt::Callback& mFun = {});
    virtual void bcAutoDoLoginProc(bool bShowMsgBox, const std::string& sMsg);
    virtual void bcWatchManTimeoutProc(const std::string& sErrorStatus,
                                       const std::string& sErrorMsg = "");
    virtual bool bcWatchProcessTimeout(const std::string& sProcess);
    virtual void bcShowDebugMeg(const std::string& sMeg);
    // Whether bcShowDebugMeg shows the lines it is given now; a shell that overrides one
    // overrides both. While neither the log nor the view reads lines, they are not written.
    virtual bool DebugViewReadsLines() const;
    virtual void bcSetGCTConfigData(const rt::Json& mData);
    virtual void bcWatchManLoadFinish();
    virtual void bcNetSocketClose();
    virtual void bcNetSocketConnected();
    virtual void bcRevClientPkt(const rt::Json& mPktObj);
    virtual void bcUpdateRspPingInfo(double iPingTime);
    virtual std::string bcMakeLocSettingData();
    virtual void bcSetLocSettingData(const rt::Json& mObj);
    virtual void bcClientStartUp();
    virtual void bcRevHTTPRsp(const std::string& sInfo, const std::string& sMsg = "");
    virtual void bcRevHTTPError(const std::string& sMsg);

    // ==== services: watchdog, server-log reports, HTTP, local settings, debug log ==========
    // (implemented in BasicClientServices.cpp)
    std::shared_ptr<DebugLog> bc_g_mDebugLog = std::make_shared<DebugLog>();
    void bcStartWatchLoadUI(const std::string& sUIName);
    void bcStartWatchRevPacket(bool bNormal);
    // The normal reply time-out in seconds ("Con10" of the configuration).
    int32_t bcGetRevNormalTimeOut() const;
    void bcStartWatchProcess(const std::string& sProcess, int32_t iTimer,
                             const std::string& sUIName);
    void bcNormalErrorHappend(int32_t iLevel, const std::string& sMeg,
                              const std::string& sName = "");
    void bcClientInfoReport(int32_t iLevel, const std::string& sMeg, const std::string& sName = "");
    void bcUpdeteLangData(const rt::Json& mLangData);
    void bcDoSaveDebugMeg();
    void bcSendHTTPReq(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                       const std::string& sUIName, const std::string& sPktName = "");
    // Whether a request of the one HTTP channel still awaits its reply (a new one would cancel it).
    bool bcHTTPReqPending() const;
    void bcSendWebService(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                          const std::string& sUIName);
    void bcLoadLocalSetting(const std::string& sFileName);
    // The text is taken now; the file is written once the running handler has returned, so the
    // saves one handler asks for go out as one write of the last text. A write still waiting when
    // the client goes is made then; with no event loop the file is written at once.
    void bcSaveLocalSetting(const std::string& sFileName);

protected:
    // The memory in use in bytes (the runtime's figure; tests give their own).
    virtual int64_t MemoryInUseBytes() const;

private:
    static void bindServiceMembers(rt::ClassBinder<BasicClient>& b);
    void JudgeGCTPowerStatus();
    void WriteErrorLog2VC(int32_t iLevel, const std::string& sMeg);
    bool ReportGatesPass(double& t1, std::string_view sWhat);
    void ReleaseAfterReport(const std::string& sMeg, bool bRelease);
    void SetHTTPServiceListen(bool bAdd);
    void ReleaseHTTPLoader();
    std::unique_ptr<HTTPService> m_HTTPService = std::make_unique<HTTPService>(HTTPService::Hooks{
        [this](const std::string& sInfo, const std::string& sMsg) { bcRevHTTPRsp(sInfo, sMsg); },
        [this](const std::string& sMsg) { bcRevHTTPError(sMsg); },
        [this](const std::string& sLine) { bcPushDebugMeg(sLine); }});
    // ==== end of services ==================================================================

protected:
    // Hands one text to the socket, which adds the zero byte; throws when the write fails.
    virtual void SocketWrite(std::string_view sMeg);
    // The newest entry of the recent-packet ring, or empty (for failure texts).
    std::string NewestRingText() const;
    // One of the core's system texts by key ("DISCONNECT_ERROR", ...), or empty.
    std::string SystemMeg(std::string_view key) const;
    // The private records, for subclasses that inspect them (null after the release).
    WatchMan* watchRecord() const { return m_WatchMan.get(); }
    // The packet step stopped itself after a handler failed (its pause is not a hand-over's).
    bool PacketStepStoppedByError() const { return m_bPktStoppedByError; }
    NetSocket* socketRecord() const { return m_NetSocket.get(); }

private:
    // start-up and fit
    void OnAddedToStage(rt::Event& e);
    void onStageResize(rt::Event& e);
    void StartFitTimeout(double w, double h);
    void SetMobileCurrentSize(double w, double h);
    void RunInit();
    // configuration
    void LoadConfig();
    void OnConfigComplete(rt::Event& e);
    void OnConfigError(rt::Event& e);
    void SetConfigListeners(bool bAdd);
    void ApplyConfig(const rt::Json& mData);
    // connection
    void SetXMLSocketListener(bool bAdd);
    void OnNetConnect(rt::Event& e);
    void OnNetClose(rt::Event& e);
    void OnNetData(rt::Event& e);
    void OnNetIOError(rt::Event& e);
    void OnNetSecurityError(rt::Event& e);
    void SendClientPkt(const rt::Json& mPktObj);
    bool bcCheckRecordPktName(std::string_view sProto) const;
    void ShowConnectErrorBox(std::string_view sMegKey);
    // step loop
    void SetMainLoopListen(bool bAdd);
    void OnMainLoop(rt::Event& e);
    void OnCheckPacketProc();
    void DoRevPktProc(const rt::Json& mPacketObj);
    void OnCheckFpsInfo();
    // keep-alive
    void SendRspPingToSvr(int64_t now);
    void SendPingToSvr(int64_t now);
    void Pkt_CLT2SVR_REQ_PING();
    void Pkt_GCT2SRV_NTF_PING();
    void Pkt_SVR2CLT_RSP_PING(const rt::Json& mPktObj);
    void StartWatchRspPing();
    void KillWatchRspPing();
    // watchdog and uncaught errors
    void DoWatchManTimer(bool bRun);
    void SetWatchManTimerListen(bool bAdd);
    void onCheckStatusProc(rt::Event& e);
    void SetUncaughtErrorListen(bool bAdd);
    void onUncaughtError(rt::Event& e);

    // Steps of the helpers: remove `mFun` and drop its key; false when another handler stays.
    bool RemoveFirstListen(rt::EventDispatcher& obj, std::string_view sEvt,
                           const rt::Listener& mFun, std::string_view sName);
    bool RemoveAgainListen(rt::EventDispatcher& obj, std::string_view sEvt, std::string_view sName);
    // The debug-line operation after masking: work name, debug mode, kept lines, log, hook.
    void WriteDebugLine(std::string line);
    // With no reader, a process line is only kept for the reports, unmasked: a report masks
    // what it quotes when it is written.
    void KeepForReport(std::string_view sMeg);
    bool PassesLogMode(std::string_view line) const;
    std::string reportLine_;  // KeepForReport's buffer, reused
    std::string packetLine_;  // DoRevPktProc's line, reused
    int64_t Now() const;

    // settings writes waiting for the end of the running handler, by store name
    void QueueSettingWrite(std::shared_ptr<rt::SharedObject> store);
    void WriteQueuedSettings();
    void WriteSetting(rt::SharedObject& store);
    std::map<std::string, std::shared_ptr<rt::SharedObject>, std::less<>> m_QueuedSettings;

    std::unique_ptr<NetSocket> m_NetSocket;
    std::unique_ptr<CheckTimer> m_CheckTimer;
    std::unique_ptr<LoadTxtObj> m_LoadTxtObj;
    std::unique_ptr<WatchMan> m_WatchMan;
    bool m_bPktStoppedByError = false;
    std::unique_ptr<SystemInfo> m_SystemInfo;
    std::vector<std::string> g_sListenList;
    rt::Stage* g_mResizeStage = nullptr;  // the stage whose "resize" we listen to
    bool bUncaughtListening_ = false;
    bool bReady_ = false;
};

}  // namespace bc
