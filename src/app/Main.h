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
#include "BasicClient/TxtLoader.h"
#include "GameLinkData/LobbyToGame.h"
#include "MobileKit/ANECore.h"
#include "MobileKit/MessageAPI.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "app/DebugView.h"
#include "app/MainInfo.h"
#include "runtime/display/Sprite.h"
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
    // The language text of `sKey`, or empty when the table lacks it.
    std::string GetLanguageText(const std::string& sKey) const;
    // The shell's process time-outs by kind ("CheckLang" for the lobby language file).
    virtual void DoProcTimeoutFun(const std::string& sType);
    // Load-time measurement; the report itself comes with the load-time report.
    virtual void StartRecordITLog(const std::string& sUIName);
    virtual void SendReportITLog(const std::string& sType, const std::string& sUIName);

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
    std::unordered_map<std::string, std::shared_ptr<rt::Loader>> g_mGameUI_mc;
    // Placement records: the member holding the screen, its position and its layer.
    struct UIObj {
        std::string sUIname;
        int32_t iPosX = 0;
        int32_t iPosY = 0;
        std::string sParentUIname;
    };
    UIObj g_mPatchUIObj, g_mLoginUIObj, g_mLobbyUIObj, g_mGameUIObj;
    std::shared_ptr<rt::DisplayObject> GetInterface(const std::string& sName, bool bLog = false);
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
    std::shared_ptr<rt::Object> GetBillingAPI() const { return g_mBillingAPI; }
    std::shared_ptr<rt::Object> GetApplicationAPI() const { return g_mApplicationAPI; }
    std::shared_ptr<rt::Object> GetLineAPI() const { return g_mLineAPI; }
    void SetDataToKeychain(const std::string& sLabel, const std::string& sData);
    std::string GetDataToKeychain(const std::string& sLabel);
    // The lobby patch list (or a game's) and what the lobby list decides.
    void LoadPatchList(const std::string& sFileName, bool bLogout = false, bool bIsGame = false);
    void SetPatchListListen(bool bAdd);
    void LobbyPatchFinishToLogin();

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
    // ---- startup ----
    static void bindStartUpMembers(rt::ClassBinder<Main>& b);
    void CreateANECore();
    void BuildUILayer();
    std::shared_ptr<rt::DisplayObject> MakeShellClip(const std::string& sName);
    void SetANEAPILink();
    void CloseOpeningWhenDue();
    void LobbyPatchProc(const rt::Json& mList);
    void onLoadPatchListComplete(rt::Event& e);
    void onLoadPatchListError(rt::Event& e);
    void ShowReloadPatchBox(const std::string& sKey);
    void StartProcTimeout(const std::string& sType);
    std::shared_ptr<MobileKit::ANECore> g_mANECoreAPI;
    bool g_bPatchListenTimeout = false;  // the armed events include the loader's time-out
};

}  // namespace app
