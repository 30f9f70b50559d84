// The application's root object: the one subclass of the client core. This is the start of the
// shell: it sets the stage up, writes its values into the parameter record, registers the packet
// lists with the core and asks for the screen fit. Layers, screens and routing come with the shell.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BasicClient/BasicClient.h"
#include "BasicClient/PicLoader.h"
#include "BasicClient/TxtLoader.h"
#include "GameLinkData/LobbyToGame.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileKit/ANECore.h"
#include "MobileKit/MessageAPI.h"
#include "MobileKit/SoundMediaPlayer.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "OrbAPI/FitMemory.h"
#include "OrbParam.h"
#include "app/DebugView.h"
#include "app/MainInfo.h"
#include "com/debug/FPSStats.h"
#include "app/RSAKeyRecord.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Crypto.h"
#include "runtime/package/Loader.h"

namespace app {

class Main : public bc::BasicClient {
    RT_OBJECT(Main, bc::BasicClient)

public:
    static constexpr std::string_view kClassTag = " UI : Main";

    // Needs an active Stage (the fit waits for its size). Make it with std::make_shared.
    // `orbParam` is the build record with the build settings already applied: the constructor
    // copies its debug switches, so they must be final before it runs.
    explicit Main(std::shared_ptr<OrbParam> orbParam = std::make_shared<OrbParam>());
    ~Main() override;
    static void bindMembers(rt::ClassBinder<Main>& b);

    // ---- records --------------------------------------------------------------------------
    std::shared_ptr<OrbParam> g_mOrbParam;
    std::shared_ptr<MobileKit::MessageAPI> g_mMessageAPI;

    // ---- debug view -----------------------------------------------------------------------
    // The newest debug view, when the build or a debug command shows one.
    std::shared_ptr<DebugView> g_mDebugView;
    // Gives the view the line behind the time stamp "[month/day h:m:s]".
    void SetDebugViewMsg(std::string_view sMsg);

    // ---- hooks ----------------------------------------------------------------------------
    void bcClientInit() override;
    void bcShowDebugMeg(const std::string& sMeg) override;
    bool DebugViewReadsLines() const override;

    // ---- shell records ----------------------------------------------------------------------
    std::shared_ptr<MobileLobby::LobbyData::LobbyPathList> g_mLobbyPathList;
    std::shared_ptr<MobileLobby::LobbyData::PlayerParam> g_mPlayerParam;
    std::shared_ptr<MobileLobby::LobbyData::LobbyParam> g_mLobbyParam;
    std::shared_ptr<MainInfo> g_mMainInfo;
    std::shared_ptr<GameLinkData::LobbyToGame> g_mLobbyToGame;
    // Wrappers of phone services; empty until the native services hand them over.
    std::shared_ptr<rt::Object> g_mVibrationAPI, g_mADAPI, g_mADMobAPI;

    // ---- language file and system texts ----------------------------------------------------
    rt::Json g_mLanguageObj = rt::Json::object();  // key -> text, merged over the run
    std::shared_ptr<bc::TxtLoader> g_mTxtLoader;   // language files and patch lists, in turn
    bool g_bLoadGameLang = false;
    int32_t g_iAppOpenStatus = 0;
    void LoadLanguageInfo(const std::string& sFileName, bool bIsGame = false,
                          bool bZipBoolean = true, bool bLoadZipXmlBoolean = true);
    // The public notes: a JSON text handed to the lobby controller's SetPublicNote.
    std::shared_ptr<bc::TxtLoader> g_mNoteLoader;
    void LoadNoteInfo(const std::string& sFileName);
    // The language text of `sKey`, or empty when the table lacks it: for values where an empty
    // text keeps a default (the core's system texts, the version text, address lists, switches).
    std::string GetLanguageText(const std::string& sKey) const;
    // The language text of `sKey` as a person reads it (boxes, tips, dialogs), or the one fixed
    // text when the table lacks it, never an empty text or the key's name.
    std::string GetShownLanguageText(const std::string& sKey) const;

    // ---- a stage that changes its size (a desktop window) -----------------------------------
    // Fits the design to a stage of `iWidth` x `iHeight` pixels afresh and every screen to that
    // fit: the shell's own panels and the screens on the stage at once, the others when next
    // shown. A phone's screen keeps its size; only the desktop build calls this.
    void FitScreensToStage(double iWidth, double iHeight);
    // The shell's process time-outs by kind ("CheckLang" for the lobby language file).
    virtual void DoProcTimeoutFun(const std::string& sType);
    // Load-time measurement: a start, then a report under a milestone (MainLoadReport.cpp).
    virtual void StartRecordITLog(const std::string& sUIName = "");
    virtual void SendReportITLog(const std::string& sType = "", const std::string& sUIName = "");

    // ---- shell services -----------------------------------------------------------------------
    void CheckNetStatusProcess();
    bool CheckNetConnected();
    void LoadLocalSetting();
    void SaveLocalSetting();
    std::string SetUIDProtect(const std::string& sInfo, bool bEncode);
    void SendWebChangeGameType(const std::string& sUIName);
    void SetLoginCookie(const std::string& sUIName = "");
    void ResetPatchVer(int32_t iMode);
    // The customer-service overlay shared by the login screen and the lobby's service screen.
    std::shared_ptr<rt::DisplayObject> g_CustomerUI;
    void RebuildCustomerUI();
    void DoADAPITrace(const std::string& sType, const rt::Value& mObj = {},
                      const std::string& sSecondTitle = "");
    void DoVibration(int32_t iTime);
    void ShowRewardedVideo(const std::string& sRewardedLabel, bool bAutoplay = true,
                           double iLoadTimeout = -1, const rt::Value& mObj = {});
    void RewardedVideoCallbackProc(const std::string& sStatus, const std::string& sType = "",
                                   const rt::Value& mObj = {});

    // ---- signed web query strings -------------------------------------------------------------
    std::string MakeWebURLEncode(const std::string& sInfo, const std::string& sSessionKey,
                                 bool bURLEncode = false);
    std::string MakeWebURLEncode2(const std::string& sInfo, const std::string& sSessionKey,
                                  bool bURLEncode = false);
    std::string MakeWebURLEncode3(const std::string& sURL,
                                  const std::optional<std::vector<std::string>>& mURLParam);

    // ---- work names and screen switching ------------------------------------------------------
    std::shared_ptr<rt::Sprite> g_mMainLayer_mc = std::make_shared<rt::Sprite>();
    // Screens of the main works, made by class name ("MobilePatchUI", ...) when first needed.
    std::shared_ptr<rt::DisplayObject> g_mPatchUI_mc, g_mLoginUI_mc, g_mLobbyUI_mc;
    // The table-module loader of each game type; the table-module loading fills it.
    std::unordered_map<std::string, std::shared_ptr<bc::PicLoader>> g_mGameUI_mc;
    // Placement records: the member holding the screen, its position and its layer.
    struct UIObj {
        std::string sUIname;
        int32_t iPosX = 0;
        int32_t iPosY = 0;
        std::string sParentUIname;
    };
    UIObj g_mPatchUIObj, g_mLoginUIObj, g_mLobbyUIObj, g_mGameUIObj;
    std::shared_ptr<rt::DisplayObject> GetInterface(const std::string& sName, bool bLog = false);
    // The table module's controller (GetInterface("GameUI")): null when no table is loaded.
    std::shared_ptr<rt::DisplayObject> TableControl() const;
    void LoadInterface(const std::string& sWorkName);
    void UnloadInterface(const std::string& sWorkName, bool bRelease = false, bool bKill = false);
    void EnterToPatchUIProc(const std::string& sPrevWork);
    void EnterToLoginUIProc(const std::string& sPrevWork);
    void EnterToLobbyUIProc(const std::string& sPrevWork, bool bGameBack = false,
                            bool bPatchGameBack = false);
    void EnterToGameUIProc(const std::string& sPrevWork, int32_t iLoadingPage = 2,
                           const std::string& sTip = "");

    // ---- stage events, back key, app dialogs and incoming link ------------------------------
    bool g_bNoOpening = false;  // set by an invocation with arguments: no opening is shown
    // The in-app web view's state (`bIsShow`, `sFormUI`, ...), filled by the web view.
    rt::Json g_mWebStageViewObj = {{"sURL", ""},       {"iViewX", 0},       {"iViewY", 0},
                                   {"iViewW", 0},      {"iViewH", 0},       {"sFormUI", ""},
                                   {"bIsShow", false}, {"bFirstOpen", true}};
    void AskAPPExitNativeDialog();
    void ExitDialogCallbackProc();
    void onAPPDialogUpdateClient();
    void RateBoxRateRsp(int32_t iKind, int32_t iChoice, const rt::Value& mData = {});

    // ---- routing ----------------------------------------------------------------------------
    // Connection hooks and the routing of every received packet.
    void bcRevClientPkt(const rt::Json& mPktObj) override;
    void bcNetSocketConnected() override;
    void bcNetSocketClose() override;
    void bcWatchManLoadFinish() override;
    void bcUpdateRspPingInfo(double iPingTime) override;
    void Pkt_GWY2GCT_NTF_TRANSFER_TIMEOUT(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_BANK_IDLE_KICK(const rt::Json& mPktObj);
    void Pkt_WEB2GCT_NTF_UPDATE_PLAYERINFO_PL(const rt::Json& mPktObj);
    // Watchdog time-outs and the automatic re-login.
    void bcWatchManTimeoutProc(const std::string& sErrorStatus,
                               const std::string& sErrorMsg = "") override;
    bool bcWatchProcessTimeout(const std::string& sProcess) override;
    void bcAutoDoLoginProc(bool bShowMsgBox, const std::string& sMsg) override;
    // Arms the one-shot load time-out that ends in DoProcTimeoutFun(sType), replacing a
    // pending one; without a usable length from "Config.txt" it waits 20 s.
    void StartProcTimeout(const std::string& sType);
    // ---- local save, social-talk module, load-time report ---------------------------------
    // The settings text of the local save and its reading back (the core stores it).
    std::string bcMakeLocSettingData() override;
    void bcSetLocSettingData(const rt::Json& mObj) override;
    void bcRevFPSInfo(const rt::Json& mObj) override;
    void bcShowWarnningMsg(const std::string& sStatus, const std::string& sMsg) override;
    // The social-talk module: loaded once after the first login, then shown and hidden.
    std::shared_ptr<bc::PicLoader> g_mSocialTalkUI_pldr;
    std::shared_ptr<rt::DisplayObject> g_mSocialTalkUI_main;
    void LoadSocialTalkUI();
    void EnterSocialTalkUI(bool bShow);
    void ReleaseSocialTalkUI();
    void SetSocialTalkLoaderListen(bool bAdd);
    // The guest's account-bind prompt (shown at most once a run and once a day) and the
    // analytics hook, which only writes debug lines.
    bool isOpen = false;
    void EnterServiceUdidGoUI();
    void FirebaseSendLogEven(const std::string& sName);
    // ---- table module, sound bridge and game selection --------------------------------------
    // Each game type's table module is kept loaded (load mode 0) once this is true.
    std::unordered_map<std::string, bool> g_bLoadGameUI;
    // The one sound player of the app, made by the start hook with the game type of that moment.
    std::unique_ptr<MobileKit::SoundMediaPlayer> g_mMediaPlayer;
    std::shared_ptr<com::debug::FPSStats> g_mFPSView;
    void PlaySoundMedia(bool bBGM, const std::string& sWork, const std::string& sName,
                        int32_t iChannel, int32_t iLevel, bool bRepeat = false);
    void SetSoundMediaVol(bool bBGM, int32_t iChannel, int32_t iLevel);
    void StopSoundMedia(bool bBGM);
    // Lobby effects never repeat; the flag some callers pass is accepted and ignored.
    void PlayLobbySE(const std::string& sName, bool bRepeat = false);
    void NotifyZoneAction(const rt::Json& mObj);
    void NotifyGameAction(const rt::Json& mObj);
    void CleariOSMemory();
    void setTiroStatus();
    std::vector<std::string> GetShowNumberData(const std::string& sNumber);
    void PrintObjData(const rt::Json& mObj);
    // Selects a game by its folder word ("TXH", "TRIDIE", "IOSEQNTW").
    void EnterSelectGameProc(const std::string& sGamePatchPath);
    void BuildLoadGamePath(const std::string& sLoadPath, bool bIsLocalGame);
    bool CheckiOSIsLocalVer(const std::string& sLocalVer, const std::string& sLangVer);
    void LoadiOSLocalGameInfo(const std::string& sFileName);
    // The decoded game patch list of the chosen game.
    void GamePatchProc(const rt::Json& mList);
    // ---- packets ----------------------------------------------------------------------------
    // The gateway packets the shell handles itself, whatever screen is up: the router calls each
    // handler `Pkt_<name>` by name; the senders are called by name by the screens.
    // The game-link zone record: jackpots of the second login part and of guild notices.
    std::shared_ptr<GameLinkData::ZoneParam> g_mZoneParam =
        std::make_shared<GameLinkData::ZoneParam>();
    std::shared_ptr<MobileLobby::LobbyData::Protocol> GetProtocol();
    // session, moderation and friends
    void Pkt_GCT2GWY_NTF_LOGOUT();
    void Pkt_GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_GMS_DISCONNECTED(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_YOU_ARE_BANNED(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_ZON_DISCONNECTED(const rt::Json& mPktObj);
    void Pkt_GMS2GCT_SYSMSG_PL(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_NTF_ADD_FRIEND(int64_t iHstID, const std::string& sNickname,
                                    const std::string& sUIName);
    void Pkt_GWY2GCT_REQ_BE_ADDED_FRIEND(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND(int64_t iHstID, const std::string& sNickname, bool bAnswer,
                                         int64_t iKeyTime, const std::string& sReqType,
                                         const std::string& sUIName);
    void JudgeShowRateBox();
    void SendGameInviteMsg(const std::string& sType, const std::string& sTitle,
                           const std::string& sMsg, const rt::Value& mData = {});
    // coin bank (the bank screen reads and writes these by name)
    std::string g_sBankSeqCheck;
    std::string g_sBankInfo;
    int32_t g_iBankCountDown = 20;
    bool g_bNoBankPassword = false;
    bool g_bNoBankGuildPassword = false;
    int64_t g_iRealCoin = 0;  // coins of the last incoming-transfer question
    void Pkt_GCT2GWY_REQ_ENTER_BANK(const std::string& sEnterType);
    void Pkt_BNK2GCT_RSP_ENTER_BANK_PL(const rt::Json& mPktObj);
    // The watch on the bank's answer to the lobby's entry, and its end: the service menu again,
    // with a box.
    static constexpr const char* kBankEnterWatch = "Bank&enter_bank";
    static constexpr int32_t kBankEnterWatchSeconds = 20;
    void BankEnterTimeout();
    void Pkt_GCT2GWY_REQ_PASSWORD_HINT(const std::string& sEnterType, bool bIsError);
    void Pkt_BNK2GCT_RSP_PASSWORD_HINT_PL(const rt::Json& mPktObj);
    void Pkt_BNK2GCT_RSP_BANK_LOGIN_PL(const rt::Json& mPktObj);
    void Pkt_BNK2GCT_RSP_RECEIVER_LIST_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_TRANSFER_LIMIT_PL(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_SEND_COIN(const rt::Json& mPktObj);
    void Pkt_BNK2GCT_RSP_BANK_SET_PASS_PL(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_REQ_RECEIVE_COIN(const rt::Json& mPktObj);
    void SetAskBankMenuData(const std::string& sSender, int64_t iCoinTransfer,
                            int64_t iCoinReceived, bool bSendToMember,
                            const std::string& sGuildName);
    void RevBankCoinAnswer(const std::string& sAnswer, const std::string& sSeq);
    void Pkt_BNK2GCT_NTF_TRANSFER_COMPLETE_PL(const rt::Json& mPktObj);
    // red envelopes, deposit hen and lottery tickets
    void Pkt_DBA2GCT_NTF_RED_ENVELOPE_PL(const rt::Json& mPktObj);
    void RevRedEnvelopAnswer(int32_t iTerm);
    void Pkt_DBA2GCT_NTF_RED_ENVELOPE_MSG_PL(const rt::Json& mPktObj);
    void Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(int32_t iChickenID);
    void Pkt_GCT2DBA_REQ_LUCKY_DRAW_PL();
    void Pkt_DBA2GCT_RSP_LUCKY_DRAW_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_NTF_ACTIVITY_PL(const rt::Json& mPktObj);
    // announcements, jackpots, login data, chat and guild lines
    void Pkt_GWY2GCT_NTF_BULLETIN(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_NTF_JACKPOT(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_LOGIN_PART_2_PL(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID(const std::string& sRegisterID);
    void Pkt_GWY2GCT_RSP_UPDATE_APP_REGISTER_ID(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_NTF_CHAT(const std::string& sChannel, const std::string& sChannelName,
                              const std::string& sToNickname, const std::string& sMsg,
                              const std::string& sUIName = "");
    void Pkt_GCT2GWY_REQ_LOUDHAILER(const std::string& sMsg, int32_t iUseFlag);
    void Pkt_GWY2GCT_NTF_LOUDHAILER(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_LOUDHAILER(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_CCU();
    void Pkt_GWY2GCT_RSP_CCU(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_GUILD_LINE(int32_t iGuildID, const std::string& sBeginDate,
                                    int32_t iBeginIndex, int32_t iCounts = 20);
    void Pkt_GCL2GCT_RSP_GUILD_LINE_PL(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_ADD_NEWBIE_GUILD();
    void Pkt_DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_NTF_SUPER_DISCOUNT_PL(const rt::Json& mPktObj);
    // ---- shell II: box buttons, web view, RSA, banner bridge, teardown ---------------------
    // message box buttons (the box reports every press here)
    bool g_InviteFriend = false;  // the friends screen opens on its invite page
    void DoMsgBoxBtnProc(int32_t iBtn, const std::string& sType, const rt::Value& mData = {});
    rt::Json MakeGCT2GWYAction(const std::string& sAction);
    // in-app web view by form name, over the backend the native-services owner builds
    int32_t g_iAutoBuy = -1;  // a product the store buys at once, -1 for none
    void ShowStageWebView(const std::string& sUrl, double iViewX, double iViewY, double iViewW,
                          double iViewH, const std::string& sFormUI);
    void HideStageWebView();
    void OpenStageWebView();
    void RebuildStageWebView();
    std::string GetStageWebViewURL();
    std::shared_ptr<rt::Object> GetStageWebView();
    // the client's RSA pair and the hand-over to a sibling app
    std::shared_ptr<RSAKeyRecord> g_mRASKey = std::make_shared<RSAKeyRecord>();
    std::string MakeRSAPublicKey();
    std::string RSAEncrypt(const std::string& sPublicKey, const std::string& sInfo);
    // "" when the text is not whole blocks made with our public key; TryRSADecrypt tells apart.
    std::string RSADecrypt(const std::string& sInfo);
    std::optional<std::string> TryRSADecrypt(const std::string& sInfo);
    void CallAnotherGame(const std::string& sGameURIName, const std::string& sGameAppStoreLink,
                         const std::string& sGoGameType = "");
    void DoAppStoreDownload(const std::string& sLink);
    std::string MakeAPPStoreUrl(const std::string& siOSAppID, const std::string& sBandleID);
    // real-time banners, guild chat and the lobby mask (overlays made at start-up)
    bool g_bSetGuildpos = true;
    void SetRealTimeMsg(const rt::Value& sMsg);
    void SetRealTimeGuildMsg(const rt::Value& sMsg);
    void AskAddFriend(const std::string& sInfo);
    void SetRTMsgWorkName(const std::string& sWorkName);
    void SetRealTimeMsgAnime(bool bStart, bool bRun = false);
    void SetRTMsgPos(const rt::Value& mPoint);
    void TestRealTimeMsg();
    void EnterGuildChatUI();
    void LeaveGuildChat();
    void SetLobbyMaskStatus(bool bShow, int32_t iStatus = 0);
    // table re-entry, return to login, special commands, device properties
    bool g_bBlockPublicNote = false;
    void ReEnterTableProc();
    void BackToLoginUI(bool bSendLogout = false);
    void DoSpecialCommand(const std::string& sCmd);
    std::string GetSystemProperties(const std::string& sKey);
    void PrintSystemPropertiesList();
    // {"x", "y"}: the point moved from the container's coordinates to the screen's, and back.
    rt::Json GetLocalToGlobalPoint(double iPosX, double iPosY, const rt::Value& mContainer);
    rt::Json GetGlobalToLocalPoint(double iPosX, double iPosY, const rt::Value& mContainer);
    // ---- startup ----
    // Layers of the root above the main layer, bottom to top; the link record goes last.
    std::shared_ptr<rt::Sprite> g_mMainMaskLayer_mc = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> g_mGiftLayer_mc = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> g_mRTMsgLayer_mc = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> g_mLoadingLayer_mc = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> g_mMsgBoxLayer_mc = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> g_mDebugLayer_mc = std::make_shared<rt::Sprite>();
    // The shell's own views; a clip that neither the shell package nor a class offers stays null.
    std::shared_ptr<rt::DisplayObject> g_mLoading_mc, g_mLoading2_mc, g_mMsgBoxUI_mc;
    std::shared_ptr<rt::DisplayObject> g_mOpeningUI_mc, g_mLobbyMask_mc, g_mRTMsgUI_mc;
    std::shared_ptr<rt::DisplayObject> g_FriendGift, g_DailyCheckin_mc, g_DayMissionUI;
    // The guild chat window, made with the root and shown on the real-time layer while open.
    std::shared_ptr<rt::DisplayObject> g_mGuildChat_mc;
    // Phone-service wrappers taken from the native-services owner once it reports "Finish".
    std::shared_ptr<rt::Object> g_mWebView, g_mApplicationAPI, g_mDialogAPI, g_mFBAPI;
    std::shared_ptr<rt::Object> g_mBillingAPI, g_mRateAPI, g_mBatteryAPI, g_mAppleSignInAPI;
    std::shared_ptr<rt::Object> g_mLineAPI;     // never filled
    rt::Json g_mDeviceInfo, g_mOSInfo;          // null until the application wrapper reports them
    rt::Json g_mGAReport = rt::Json::object();  // screen names reported, by index key

    void bcSetGCTConfigData(const rt::Json& mData) override;
    void bcClientStartUp() override;
    void bcDoMainLoop(double iTimer) override;
    void bcClientRelease() override;
    void bcSetLoadingPage(int32_t iStatus, const std::string& sTip = "") override;
    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData = {}, bool bQuickClose = false,
                           const rt::Callback& mFun = {}) override;
    void bcRevHTTPError(const std::string& sMsg) override;
    // Closes the opening and starts the network check.
    void OpenUIAnimeFinish();
    void CallGAnalytics(const std::string& sName, const std::string& sIndex);
    void manualResetOrientation();
    void manualResetLeaveGameOrientation();
    // Native services: the start's report, the device events, the phone-only set-up.
    void ANECoreStartFinish(const std::string& sStatus, const rt::Json& mObj = {});
    void ANECoreAPICallbackProc(int32_t iKind, int32_t iIndex, const rt::Json& mObj);
    void SetANEAPIFunction();
    std::shared_ptr<MobileKit::ANECore> GetANECore() const { return g_mANECoreAPI; }
    // The native-services owner as the shell's own by-name calls reach it (debug aids, the web
    // view's mode); a test build may stand a scripted owner in.
    virtual std::shared_ptr<rt::Object> NativeServicesOwner() const { return g_mANECoreAPI; }
    std::shared_ptr<rt::Object> GetBillingAPI() const { return g_mBillingAPI; }
    std::shared_ptr<rt::Object> GetApplicationAPI() const { return g_mApplicationAPI; }
    std::shared_ptr<rt::Object> GetLineAPI() const { return g_mLineAPI; }
    void SetDataToKeychain(const std::string& sLabel, const std::string& sData);
    std::string GetDataToKeychain(const std::string& sLabel);
    // The lobby patch list (or a game's) and what the lobby list decides.
    void LoadPatchList(const std::string& sFileName, bool bLogout = false, bool bIsGame = false);
    void SetPatchListListen(bool bAdd);
    void LobbyPatchFinishToLogin();
    // ---- lobby records: the game trip's flags and the mission record the lobby reads ----
    std::shared_ptr<MobileLobby::LobbyData::GameParam> g_mGameParam =
        std::make_shared<MobileLobby::LobbyData::GameParam>();
    std::shared_ptr<MobileLobby::LobbyData::MissionParam> g_mMissionParam =
        std::make_shared<MobileLobby::LobbyData::MissionParam>();

    // ---- lobby rewards: web replies, check-in, missions, gift list, friend gifts, lucky wheel ----
    // Every non-empty HTTP reply: the reward tags here, the lobby list to the lobby controller,
    // and at a table every routed reply to the table module as well.
    void bcRevHTTPRsp(const std::string& sInfo, const std::string& sMsg = "") override;
    // The player's query text signed with the session key, for the reward requests.
    std::string MakePlayerQuery();
    rt::Json g_SignInObj = rt::Json::object();  // the last check-in reply
    // daily missions (the panel is g_DayMissionUI)
    void dayMissionBtnFun();
    void send_DayMission();
    void dayMission(const rt::Json& mObj);
    void GetTheChest(const rt::Json& mObj);
    // gift-list menu, friend gifts and the deposit notice
    std::shared_ptr<rt::DisplayObject> g_GiftList_mc;
    void giftListAddEventLister();
    void list_mcBtnClick();
    void showFriendGift();
    void sendFriendGift();
    void get_GIFT_FRIEND();
    void Pkt_SVR2GCT_NTF_POPUP_MSG_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_NTF_DEPOSIT_PL(const rt::Json& mPktObj);
    // lucky wheel
    std::shared_ptr<rt::DisplayObject> g_LuckyRoulette;
    bool g_click_spin = false;  // a spin request awaits its reply
    void LuckRouletteBtnFun();
    void send_GCT2DBA_REQ_LUCKY_WHEEL_INFO_PL();
    void send_GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL();
    void Pkt_DBA2GCT_RSP_LUCKY_WHEEL_INFO_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL(const rt::Json& mPktObj);
    // Makes the gift-list menu and the wheel and arms the panels (start-up, once).
    void BuildRewardUI();

private:
    static void bindShellMembers(rt::ClassBinder<Main>& b);
    std::string DevicePlatform() const;
    // language
    void DetectClientLanguage();
    void onLoadLanguageComplete(rt::Event& e);
    void onLoadLanguageError(rt::Event& e);
    void SetLanguageListen(bool bAdd, bool bIsGame);
    void DropTxtLoader();
    void ClearProcTimeout();
    void LanguageLoadFailed(bool bIsGame, size_t iMsgIndex, bool bEmpty);
    void UpdateSystemMeg();
    void LobbyLanguageSteps();
    void GameLanguageSteps();
    void LocalFileDecision();
    void SetNoteListen(bool bAdd);
    void onLoadNoteComplete(rt::Event& e);
    void onLoadNoteError(rt::Event& e);
    // work switching
    std::string GetUIObjName(const std::string& sWorkName);
    const UIObj* UIObjOf(const std::string& sWorkName);
    std::shared_ptr<rt::DisplayObject> MemberByName(const std::string& sName);
    std::shared_ptr<rt::DisplayObjectContainer> LayerByName(const std::string& sName);
    void SetUIToStageStatus(const std::string& sParent, const std::string& sUIName, int32_t iX,
                            int32_t iY, bool bAdd);
    void InterfaceFinishProc(const std::string& sWorkName);
    bool JudgeNeedDoNetFinishProc();
    // The works that own a screen: the main works and the two lobby returns.
    static bool IsScreenWork(std::string_view sWork);
    void EnsureScreen(std::shared_ptr<rt::DisplayObject>& member, const std::string& sClass);
    void ShowLeaveGameMsg();
    void SendSocialTalkPacket(const std::string& sProto);
    // stage events
    void SetStageEventListen(bool bAdd);
    void onStageDeactivate(rt::Event& e);
    void onStageActivate(rt::Event& e);
    void onMobileKeyDown(rt::Event& e);
    void onInvoke(rt::Event& e);
    void onCloseApplication(rt::Event& e);
    // The screen that hears stage events in this work (table module or lobby), or null.
    std::shared_ptr<rt::DisplayObject> StageEventReceiver();
    void SetSoundVolumes(bool bMute);
    bool ChangeGameLinkUsable(const rt::Json& link);
    rt::Stage* g_mKeyStage = nullptr;  // the stage whose key presses we hear
    // ---- routing ----
    static void bindRoutingMembers(rt::ClassBinder<Main>& b);
    void RouteShellPacket(std::string_view sProto, const rt::Json& mPktObj);
    void RouteToModules(std::string_view sProto, const rt::Json& mPktObj);
    void ShowRelogin(const std::string& sText);

    // ---- local save, social-talk module, load-time report ---------------------------------
    static void bindSaveTalkReportMembers(rt::ClassBinder<Main>& b);
    std::string MakeUIDHelpInfo();
    void ReadUIDHelpInfo(const std::string& sText);
    void SaveSecurePasswords();
    void LoadSecurePasswords();
    std::optional<std::string> DecryptSavedPassword(const std::string& sHex);
    void onLoadSocialTalkFinish(rt::Event& e);
    void onLoadSocialTalkError(rt::Event& e);
    void onLoadSocialTalkTimeout(rt::Event& e);
    void SocialTalkLoadFailed(const std::string& sBoxType, const std::string& sMsgKey);
    std::string ReportDeviceText();
    // ---- table module, sound bridge and game selection --------------------------------------
    static void bindTableModMembers(rt::ClassBinder<Main>& b);
    void LoadGameUI();
    void ShowGameUI();
    void onLoadGameFinish(rt::Event& e);
    void onLoadGameError(rt::Event& e);
    void onLoadGameTimeout(rt::Event& e);
    // Lifts a zone's hand-over pause after a table load failed or timed out.
    void ClearHandOverPause();
    void SetGameLoaderListen(bool bAdd);
    void ReleaseGameUIProc();
    void ReleaseGameUI();
    void SetFPSInfo(bool bShow);
    void SetiOSLocalGameInfoListen(bool bAdd);
    void onLoadiOSLocalGameInfoComplete(rt::Event& e);
    void onLoadiOSLocalGameInfoError(rt::Event& e);
    // Loading page 2 in a build without a game menu, else the small overlay.
    void SetGameSelectLoadingPage();
    // ---- packets ----------------------------------------------------------------------------
    static void bindPacketsMembers(rt::ClassBinder<Main>& b);
    // The table rule: at a table whose build turns banners off, a notice goes to the table.
    bool TableTakesNotices() const;
    void NotifyTable(const rt::Json& mPktObj);
    void ShowBannerLine(const std::string& sMsg);
    void ShowPacketBox(const std::string& sType, const std::string& sMsg);
    void StopPacketWatches();
    // A member of the shell published by name by its own part (banner, guild chat, wrappers).
    std::shared_ptr<rt::Object> ShellMember(std::string_view sName) const;
    // Calls the lobby controller's operation when it has it; false (and a debug line) otherwise.
    bool CallLobby(std::string_view sName, const rt::Args& args = {}, rt::Value* result = nullptr);
    std::string LobbySubScreen();
    void RefreshLobbyBar();
    std::string ClientModulus() const;
    void SendDbaPayload(std::string_view sProto, const rt::Json& mPayload);
    // ---- shell II ----
    static void bindShell2Members(rt::ClassBinder<Main>& b);
    void BackToLoginByHand();
    void OpenStoreByRules();
    void OpenSuperDiscountPage();
    void WebViewCallbackProc(const std::string& sStatus, const rt::Json& mObj);
    void WebViewComplete(const std::string& sLocation);
    void WebViewLocationChange(const std::string& sLocation);
    void WebViewError(const rt::Json& mObj);
    void OpenSavePoint();
    // Whether the page is `sPage` (any page when empty) on the operator's web or login host.
    bool WebCommandsTrusted(const std::string& sLocation, std::string_view sPage = {}) const;
    rt::Value WebBackendCall(std::string_view sName, const rt::Args& args = {});
    std::shared_ptr<rt::Object> ShellObject(std::string_view sName) const;
    rt::Object* LobbyObject() const;
    void StopWebWatches(bool bProcess);
    std::optional<rt::RsaKey> g_mClientKey;  // the private key, built once from the build settings
    // ---- startup ----
    static void bindStartUpMembers(rt::ClassBinder<Main>& b);
    void CreateANECore();
    void BuildUILayer();
    // The reward panels, the friend-gift popup and the gift-list menu are drawn for a 480 x 270
    // design; this fits them to the stage the core has fitted.
    void FitRewardPanels();
    OrbAPI::FitMemory g_mShellFit;  // what FitRewardPanels moved, for a fit again
    std::shared_ptr<rt::DisplayObject> MakeShellClip(const std::string& sName);
    void SetANEAPILink();
    void CloseOpeningWhenDue();
    void LobbyPatchProc(const rt::Json& mList);
    void onLoadPatchListComplete(rt::Event& e);
    void onLoadPatchListError(rt::Event& e);
    void ShowReloadPatchBox(const std::string& sKey);
    std::shared_ptr<MobileKit::ANECore> g_mANECoreAPI;
    bool g_bPatchListenTimeout = false;  // the armed events include the loader's time-out
    // ---- shell gaps: desktop test copy ----
    void CopyLocalTestFiles();
    // ---- lobby rewards ----
    static void bindRewardMembers(rt::ClassBinder<Main>& b);
    void DailyCheckinFun(const rt::Json& mObj);
    // Runs the reward tags' handlers; false when the reply goes no further.
    bool RouteRewardReply(const std::string& sTag, const rt::Json& mObj);
    void RewardReplyFailed(const std::string& sTag, const std::string& sWhy);
    void HandToLobbyAndTable(const std::string& sTag, const rt::Json& mObj);
    void SendGame2DBA(std::string_view sProto);
    void SetGiftPopupListen(int32_t iMode, bool bAdd);
    void onGiftSendClick(rt::Event& e);
    void onGiftCloseClick(rt::Event& e);
    void onGiftMsgClick(rt::Event& e);
    int32_t EffectLevel() const;
    rt::EventLoop::TimerId g_iSpinFallback = 0;
    bool g_bRewardUIBuilt = false;
    // ---- lobby records ----
    static void bindLobbyRecordMembers(rt::ClassBinder<Main>& b);
};

}  // namespace app
