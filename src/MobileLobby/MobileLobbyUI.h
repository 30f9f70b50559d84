// The lobby controller: the one screen behind the works "LobbyUI", "BackLobbyUI" and
// "PatchBackLobbyUI". It owns the lobby's display layers and screens, loads the game menu once
// and, for the chosen game, the chain of per-game modules (lobby background, zone, settings,
// mission), runs the entry packets that follow, and handles the lobby's packets and commands.
// It does not own the shell's records: it reaches them, and the shell, only by member name.
// The lobby's own screens and the loaded modules are called by name too, each call checked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"
#include "runtime/io/Crypto.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/EventLoop.h"

namespace bc {
class PicLoader;
}

namespace MobileLobby {

class MobileLobbyUI : public OrbAPI::EasyUI {
    RT_OBJECT(MobileLobbyUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : MobileLobbyUI";
    // The phone's back key, and the backspace key that stands for it on the platform "pc".
    static constexpr uint32_t kBackKey = 16777238;
    static constexpr uint32_t kBackspaceKey = 8;

    // ---- lifecycle -------------------------------------------------------------------------
    // Makes the owned screens by class name (a screen whose class is not compiled in stays
    // absent, and every call to it is a debug line) and the seven layers.
    MobileLobbyUI();
    ~MobileLobbyUI() override;
    static void bindMembers(rt::ClassBinder<MobileLobbyUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- module chain ----------------------------------------------------------------------
    void LoadGameListUI();
    void EnterSelectGame();
    void ReleaseGamesRelatedUI(const std::string& sName);
    void LoadGameModuleFinish();
    void RecoverReceiptCallbackProc(const std::string& sStatus, const rt::Value& mData = {});
    // A lobby-mode recovery run has started and not answered yet (a store visit waits for it).
    bool IsReceiptRecoverRunning();
    // A store visit is under way (from its start to a leave or its release).
    bool StoreVisitOn() const;
    void UIScreenModify();
    // The loaded root of a module of the current game ("ZoneUI", "SettingUI", "MissionUI",
    // "LobbyBG", "GameList"), or null.
    std::shared_ptr<rt::DisplayObject> GetModuleRoot(std::string_view sModule) const;

    // ---- sub-screen setters ------------------------------------------------------------------
    void SetLobbyUIStatus(bool bShow);
    void SetPrizeUIStatus(bool bShow);
    void SetProfileUIStatus(bool bShow);
    void SetServiceUIStatus(bool bShow);
    void SetMobileStoreUIStatus(bool bShow);
    void SetSettingUIStatus(bool bShow);
    void SetMissionUIStatus(bool bShow);
    void SetSocialUIStatus(bool bShow);
    void SetAccountManageUIStatus(bool bShow);
    void SetBankUIStatus(bool bShow);
    void SetMorePaidUIStatus(bool bShow);
    void SetZoneUIStatus(bool bShow);
    void SetGameListUIStatus(bool bShow);
    void SetLobbyBGStatus(bool bShow);
    void EnterGameListUI(bool bIsBtnClick = false);
    void LeaveGameListUI(bool bIsBtn = false);

    // ---- entry flow ------------------------------------------------------------------------
    void LobbyReadyProc(const std::string& sWorkName);
    void DoRemoveUI(const std::string& sTarget, const std::string& sNow);
    void Pkt_GCT2GWY_REQ_GAME_LIST();
    void Pkt_GCT2GWY_REQ_ENTER_GAME();
    void Pkt_GCT2GWY_REQ_REENTER_TABLE();
    void Pkt_GCT2GWY_REQ_PLAYERINFO(int32_t iWarNo, const std::string& sZoneLabel);
    void Pkt_GCT2GWY_NTF_UPDATE_ZONE_PROFILE(bool bNickname, bool bAvatar);

    // ---- hooks the shell and the modules call by name -------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezUpdateRspPingInfo(double iPingTime) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;
    void ezNotifyZoneAction(const rt::Json& mObj) override;
    rt::Json ezNotifyUIAction(const rt::Json& mCommand) override;
    void SignIn(bool bDone);
    void enterSignIn();
    // Sends the push token to the gateway unless it is empty or already registered for this
    // game and player: after each game entry, and when the shell hears of a late token.
    void RegisterPushToken();
    void get_LOGIN_GIFT();
    void ShowSuperPag(int32_t iFrame);
    // Moves the bar's button `iIndex` (0 the fifth, 1 the seventh) for a game module.
    void SetLobbyFunUIPos(int32_t iIndex, double iX, double iY);
    void addMC(const std::shared_ptr<rt::DisplayObject>& mMC);
    void EnterServiceUdidGoUI();

    // ---- multi-info, hen and harvest -------------------------------------------------------
    void Pkt_GCT2DBA_REQ_MULTIPLE_INFO_PL(int32_t iInfoType);
    void Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(int64_t iHenID);
    void Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL(const rt::Json& mPktObj);
    void ShowChickenInfo();
    void RemoveChicken();
    void Pkt_GCT2DBA_REQ_COIN_HARVEST_PL();
    void Pkt_DBA2GCT_RSP_COIN_HARVEST_PL(const rt::Json& mPktObj);

    // ---- prize claim, bank forwarders, lottery, activity zones, friends --------------------
    void Pkt_GCT2GWY_REQ_GET_PRIZE(int64_t iActivityID);
    void ShowBankPanel();
    void SetBankPublicKey(const std::string& sKey);
    void SetBankFunPage(const std::string& sPage);
    void SetBankPasswordHint(const rt::Json& mObj);
    void BankLoginFinish(const rt::Json& mObj);
    void PasswordRuleTxt(const std::string& sText);
    void SendReqPasswordHint(const std::string& sType, bool bIsError);
    void ReceiverListDataProc(const rt::Json& mObj);
    void SetRevPlayerCoinLimit(int64_t iLimit, double iRate);
    void BankTradeFinishProc(const rt::Json& mObj);
    void SetWinErrorMeg(const std::string& sText);
    void SetRevCoinData(const std::string& sNickname, int64_t iTotal, int64_t iNet, bool bGuild,
                        const std::string& sGuildName);
    void BankPasswordSetFinish(const std::string& sType);
    void ShowLotNum(int32_t iCount);
    void ActivityGetLot(const rt::Json& mNotice);
    void ShowGetLotNum(int64_t iAmount);
    void CloseGetLot();
    void Pkt_GCT2GWY_REQ_ACTIVITY_ZONE_LIST();
    bool isFriend(int64_t iHstID) const;

    // ---- readiness, refresh and the info bar -----------------------------------------------
    void LobbyIsReady();
    void SendGetPlayerInfo();
    void UpdateLobbyPlayerInfo(const std::string& sNickname = "", const std::string& sLevel = "",
                               int64_t iCoin = -1, const std::string& sMember = "",
                               const std::string& sExp = "", int64_t iTab = -1);
    void ResetSelectZone(bool bClearArea = false, bool bJudgeBack = false, int32_t iZoneID = -1);
    void StartPrizeUIAnime();

    // ---- slide, visibility and profile data ------------------------------------------------
    // Takes its names by value: callers pass g_sNowWorkName, which the slide's setters change.
    void ChangeUIPosAnime(std::string sTarget, std::string sNow, bool bBack,
                          bool bAccountLink = false);
    void SetUIVisibleStatus(const std::string& sName, bool bVisible, bool bZone = false);
    std::string GetNowWorkName() const { return g_sNowWorkName; }
    rt::Value GetSocialProfileData(bool bPrev);
    void GetWebProfileData(const std::string& sWork, int64_t iHstID, int32_t iMode);
    void CloseSocialMask();
    // After the guild recruitment page: the social window opens its guild-joining page.
    void SetSocialUItoGuildAdd();

    // ---- fields other modules read or write by name ----------------------------------------
    std::string g_sNowWorkName = "Lobby";
    std::string g_sNowGameType;
    int32_t g_LoadingTimeout = 120;
    std::shared_ptr<bc::PicLoader> g_mGameListUI_pldr;
    std::shared_ptr<rt::DisplayObject> g_mServiceUI_mc, g_mNoteUI_mc, g_mBank_mc, g_mNewBie_mc,
        g_FreeTicket;
    bool bGiftData = false;
    bool isTodaySignIn = false;
    rt::Json g_FriendArray = rt::Json::array();
    std::string g_newbie;
    int32_t g_freeticketnum = 0;
    std::string g_sStoreSourceUI;
    bool g_bCanShowPrize = false;
    bool g_bFirstSendZoneList = false;
    bool g_bNeedShowMission = false;
    bool g_bIsLobbyProfile = false;
    bool g_bCheckPrizeTimeout = false;
    bool g_bOpenPublicNote = false;
    int32_t g_ChickenIndex = 0;
    double g_iGetDBAInfoT1 = 0;
    double g_iGetDBAInfoT2 = 0;
    double g_iDBAInfoLimit = 0;
    rt::EventLoop::TimerId g_iDBAInfoTimerID = 0;

    // ---- sub-screens, web pages and public note ----
    static void bindSubScreenMembers(rt::ClassBinder<MobileLobbyUI>& b);
    static void bindWebPageMembers(rt::ClassBinder<MobileLobbyUI>& b);
    static void bindPublicNoteMembers(rt::ClassBinder<MobileLobbyUI>& b);
    // sub-screens that slide
    void EnterServiceUI();
    void LeaveServiceUI();
    void EnterSetting();
    void LeaveSetting();
    void EnterAccountManage();
    void LeaveAccountManage();
    void EnterBankUI();
    void LeaveBankUI();
    void EnterScoial();
    void EnterScoialandGift();
    void EnterGameTalk();
    void LeaveScoial();
    void EnterMission();
    void LeaveMission();
    void EnterMobileStore(const std::string& sSourceUI);
    void LeaveMobileStore(const std::string& sTargetUI);
    // pop-ups and overlays
    void EnterPrizeUI(int32_t iType, const std::string& sPrize, const std::string& sMachiCoin);
    void LeavePrizeUI();
    void EnterProfileUI(const std::string& sWorkName, int64_t iHstID, int32_t iBtnStatus = 4,
                        const rt::Value& mObj = {});
    void LeaveProfileUI();
    void setProfileInfo();
    void loadProfileInfoUI();
    void EnterMorePaidUI();
    void LeaveEnterMorePaidUI();
    void EnterFreeTicketUI();
    void LeaveFreeTicketUI();
    void HiddenStoreBanner();
    void LeaveMobileStoreBanner();
    std::shared_ptr<rt::DisplayObject> GetLobbyUI() const { return g_mLobbyUI_mc; }
    std::shared_ptr<rt::DisplayObject> GetSocialUI() const { return g_mSocialUI_mc; }
    // web pages
    void EnterNormalMission();
    void EnterGuildMission();
    void EnterWebAchievement();
    void EnterWebMoreDespoit(const std::string& sKind);
    void EnterWebMoreDespoit2(const std::string& sKind);
    void EnterWebMsgBoard(int64_t iHstID);
    void EnterWebProfile(int64_t iHstID);
    void EnterWebBanner();
    void EnterWebGameHelp();
    void EnterWebGiftHelp();
    void EnterWebRefillRecords();
    void EnterWebCoinRecords();
    void EnterWebChangeRoleSound();
    void EnterWebAccountLink();
    void EnterWebAccountLinkHK();
    void EnterCustomerService();
    void CheckWebChangeRoleSound(const std::string& sURL);
    void CheckWebAccountLink(const std::string& sURL);
    // The player's query text that the lobby's pages and reward requests sign.
    std::string MakePlayerQuery();
    // public note
    void SetPublicNote(const rt::Json& Note);
    void ShowPublicNote();
    void onNoteFunBtnDown(rt::Event& e);

    std::vector<std::string> g_sStoreEntranceList = {
        "Lobby",  "Service",       "Profile",          "Mission",
        "TELEP_Mobile", "SuperDiscount", "VIPSuperDiscount", "newbie"};
    bool isEnterMission = false;
    std::string sProfileWorkName;
    int64_t iProfileHstID = 0;
    int32_t iProfileBtnStatus = 4;
    rt::Value mProfileObj;
    static constexpr std::string_view g_sRoleSoundRspUrl = "/mobile/mi/afterAvatarChange.html";
    // The nonce alphabet of the guild pages; its order is reshuffled by every draw.
    std::vector<std::string> GuildAry;
    // ---- profile card, account link panel and service menu ---------------------------------
    // Links in the screens the controller makes by class name ("ProfileUI", "AccountManageUI",
    // "ServiceUI"), whose registrations live in their own files.
    static void bindProfileScreens(rt::ClassBinder<MobileLobbyUI>& b);

private:
    void RedoScreenFit() override;
    // ---- shell, records and screens ----------------------------------------------------------
    rt::Object* Shell() const;
    // Calls a shell member; a debug line when the shell lacks it.
    rt::Value CallShell(std::string_view sName, const rt::Args& aArgs = {});
    // Calls an operation of this controller that a later share of the lobby supplies.
    rt::Value CallSelf(std::string_view sName, const rt::Args& aArgs = {});
    // Calls a screen or module root; a debug line when it is absent or lacks the member.
    rt::Value CallOn(const std::shared_ptr<rt::DisplayObject>& mObj, std::string_view sWhat,
                     std::string_view sName, const rt::Args& aArgs = {});
    rt::Value MainInfo(std::string_view sField);
    std::string MainText(std::string_view sField);  // empty when absent
    // Writes a shell field, as a member of the instance when the shell's class has none.
    void SetShellField(const std::string& sField, const rt::Value& v);
    void SetMainInfo(const std::string& sField, const rt::Value& v);
    std::string LangText(std::string_view sKey);
    void ShowBox(std::string_view sType, const std::string& sText, int32_t iBtnMode = 0,
                 rt::Callback mFun = nullptr);
    // The current game's zone module root, or null.
    std::shared_ptr<rt::DisplayObject> ZoneRoot() const;
    bool ZoneListShowing();
    int32_t LevelIndex(const std::string& sLevel);
    static void AddTo(const std::shared_ptr<rt::Sprite>& mLayer,
                      const std::shared_ptr<rt::DisplayObject>& mObj);
    static void RemoveFrom(const std::shared_ptr<rt::DisplayObject>& mObj);
    std::shared_ptr<rt::DisplayObject> ScreenOf(const std::string& sName) const;
    void RunSetter(const std::string& sName, bool bShow);
    void HideScreen(const std::shared_ptr<rt::DisplayObject>& mObj, bool bMaskAndTweens);

    // ---- module loading ----------------------------------------------------------------------
    enum class Module { GameList, LobbyBG, Zone, Setting, Mission };
    struct ModulePlan;
    static const ModulePlan& PlanOf(Module m);
    std::shared_ptr<bc::PicLoader>& LoaderOf(Module m);
    bool IsLoaded(Module m);
    void SetLoaded(Module m, bool bLoaded);
    void StartModuleLoad(Module m);
    void SetModuleListen(Module m, bool bAdd);
    void FullRelease(Module m);
    // Drops every module package still loading (the lobby left the display).
    void AbandonModuleChain();
    void onModuleLoadComplete(rt::Event& e);
    void onModuleLoadError(rt::Event& e);
    void onModuleLoadTimeout(rt::Event& e);
    void ModuleLoadEnded(rt::Event& e, int32_t iOutcome);
    void ModuleLoaded(Module m);
    void ModuleFailed(Module m, bool bTimeout);
    void GameListReady(bool bFreshLoad);
    void LoadChainStep(Module m);
    void BuildModule(Module m);
    void KeepLoadedShortcut();

    // ---- packets -----------------------------------------------------------------------------
    void Pkt_GWY2GCT_RSP_GAME_LIST(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_ENTER_GAME(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_REENTER_TABLE(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_PLAYERINFO_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL(const rt::Json& mPktObj);
    void Pkt_WEB2GCT_ACCOUNT_INFO(const rt::Json& mPktObj);
    void Pkt_WEB2GCT_QUIT_GUILD(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_ACTIVITY_ZONE_LIST(const rt::Json& mPktObj);
    void Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(const std::string& sLabel, int32_t iSort);
    void Pkt_MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL(rt::Json& mPktObj);
    void DefaultPacketPath(const rt::Json& mPktObj);
    void AskZoneList();
    void SendDBAInfo(const rt::Json& mPayload, std::string_view sGateway);
    void UpdateNewbieBits(int32_t iTab);
    void ShowNewbieBox(const std::string& sReason);
    void CancelDeferredPlayerInfo();
    void SetChickenPageListen(bool bAdd, bool bNext);
    void onChickenBtnClick(rt::Event& e);
    void onChickenBtnDown(rt::Event& e);
    void onChickenBtnOut(rt::Event& e);

    // ---- owned screens and layers --------------------------------------------------------------
    std::shared_ptr<rt::DisplayObject> g_mLobbyUI_mc, g_mProfileUI_mc, g_mMobileStoreUI_mc,
        g_mSocialUI_mc, g_mPrizeUI_mc, g_mMorePaidUI_mc, g_mAccountManageUI_mc, g_Chicken_mc;
    std::shared_ptr<rt::Object> g_mRecoverBilling;
    std::shared_ptr<rt::Sprite> g_mBGLayer_mc, g_mMainLayer_mc, g_mZoneLayer_mc, g_mSecondLayer_mc,
        g_mProfileLayer_mc, g_mStoreLayer_mc, g_mGameListLayer_mc;
    bool g_bIsScreenModify = false;
    bool g_bDisposed = false;
    // The guild id this controller last saw in a player record (the social-talk module writes
    // the record's own value into the player record before the lobby looks).
    int32_t g_iLastGuildID = 0;
    bool g_bSeenGuild = false;

    // ---- module loaders ------------------------------------------------------------------------
    std::shared_ptr<bc::PicLoader> g_mLobbyBG_pldr;
    std::unordered_map<std::string, std::shared_ptr<bc::PicLoader>> g_mZoneUI_pldr,
        g_mSettingUI_pldr, g_mMission_pldr;
    bool g_bLoadGameListUI = false;
    bool g_bLoadLobbyBG = false;
    std::unordered_map<std::string, bool> g_bLoadZoneUI, g_bLoadSettingUI, g_bLoadMissionUI;
    // Module loads waiting for their outcome, by loader.
    std::unordered_map<const rt::Object*, Module> g_mPendingLoad;

    // ---- sub-screens, web pages and public note ----
    // The sub-screen that was current when the store opened: the store returns to it.
    std::string g_sStoreReturnUI;
    std::unique_ptr<rt::RandomSource> g_mGuildRandom;
    std::unique_ptr<bc::VTweenList> g_mListGesture;
    void RemovePopUp(const std::shared_ptr<rt::DisplayObject>& mPopUp, const std::string& sBack);
    void SetFreeTicketListen(bool bAdd);
    void onFreeTicketBtnClick(rt::Event& e);
    void OpenWebPage(const std::string& sUrl, const std::string& sForm);
    std::string SignedQuery(const std::string& sInfo);
    std::string IdAndLanguage();  // "hstID1=" + own id + "&lang=" + language
    std::string GuildPageQuery();
    std::string getRandomNum(std::vector<std::string>& aList, size_t iCount);
    // The value of a return page's query when the page is the operator's own, else nullopt.
    std::optional<std::string> OperatorReturnValue(const std::string& sURL,
                                                   std::string_view sPage);
    void SetNoteBtnListen(bool bAdd);
    void SetListGesture(int32_t iMoveHeight = 0, int32_t iTotalItems = 0);
    void SetListListen(const std::string& sStatus);
    void ReleaseListGesture();
    void CloseNoteBoard();
};

}  // namespace MobileLobby
