// The race table's controller: the whole table. It owns every panel of the table (library clips
// of the module, made when the controller is made), the UI layer and the race stage layer, the six
// sound modules and the state of the rounds. It lays the table out and fits it to the screen,
// loads the sound modules one after another, builds the table in stages, clears the zone's packet
// pause and asks the gateway for a table; then it follows the race server packet by packet. It
// holds no connection of its own, and its release cancels everything it scheduled.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/EasyUI.h"
#include "modules/race/table/MobileGame/GameData/bitmapPlay.h"
#include "modules/race/table/MobileGame/GameData/horseObj_low_M.h"
#include "modules/race/table/MobileGame/MyLayerControl.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "MobileLobby/LobbyData/SocialData/RankParam.h"
#include "modules/race/table/MobileGame/EQProfileUI.h"
#include "modules/race/table/MobileGame/EQSocialUI.h"

namespace rt {
class TransformGesture;
}

namespace modules::race {

class EQTableMain : public OrbAPI::EasyUI {
    RT_OBJECT(EQTableMain, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = "GameUI";
    static constexpr std::string_view g_GameType = "SLTEQ";
    static constexpr std::string_view GameSystem = "TW";
    static constexpr int kCells = 36;
    // The six sound modules in loading order: loader label, file under the module path.
    struct SoundModule {
        const char* sLabel;
        const char* sFile;
    };
    static constexpr std::array<SoundModule, 6> kSoundModules = {{{"BGM01", "BGM/GameBGM000.pkg"},
                                                                  {"BGM02", "BGM/GameBGM002.pkg"},
                                                                  {"BGM03", "BGM/GameBGM003.pkg"},
                                                                  {"BGM04", "BGM/GameBGM004.pkg"},
                                                                  {"BGM05", "BGM/GameBGM001.pkg"},
                                                                  {"BGM06", "BGM/GameBGM005.pkg"}}};
    // Handles by what the table asks of them (index into g_mBGM).
    enum Bgm { bgm01_mc = 0, bgm02_mc = 1, bgm03_mc = 2, bgm04_mc = 3, BGM5 = 4, bgm06_mc = 5 };

    // ---- lifecycle -----------------------------------------------------------------------
    EQTableMain();
    ~EQTableMain() override;
    static void bindMembers(rt::ClassBinder<EQTableMain>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void GameDebugMsg(const std::string& sMeg);
    // Runs `step` as one guarded group: a failure is one debug line naming the group.
    void Guard(std::string_view sGroup, const std::function<void()>& step);

    // ---- start-up ------------------------------------------------------------------------
    void WorkOutGamePath();
    void LoadSoundModule(int index);
    void onLoaderComplete(rt::Event& e);
    void onLoaderError(rt::Event& e);
    void enterloop(rt::Event& e);
    void RunBuildStage(int stage);
    void ParamInit();
    void init();
    void Doloop(rt::Event& e);
    void CloseLoadingPage();
    void removeAllChild(rt::DisplayObjectContainer& container);
    void ClearHandOverPause();
    // The small zone's chip and exchange values, chip 1 selected.
    void changeCoinBtnTxt(bool bSmallZone);

    // ---- hooks the root passes on --------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;
    void ezUpdateRspPingInfo(double iPingTime) override;
    // Once the game server has said the player is out, the table asks for nothing more: only the
    // leave notices go, and no reply watch is armed for a request that did not go.
    void ezDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName) override;
    void ezStartWatchRevPacket(bool bNormal) override;

    // ---- screen fit ----------------------------------------------------------------------
    void UIScreenModify();
    void setMoblieStageW(double w);
    void set169(double n);
    void set43(double h);

    // ---- protocol ------------------------------------------------------------------------
    void send_GCT2GWY_REQ_TABLE_PL();
    void send_GCT2GWY_SLTGAME_ACTION(const std::string& sAction);
    void send_CLT2EQN_REQ_PLAYER_BET_Action(const std::string& sAction);
    void send_CLT2EQN_REQ_PLAYER_BET_PL(int32_t iItem, int64_t iMoney);
    void send_CLT2EQN_REQ_PLAYER_BETALL_PL(const std::vector<int64_t>& bets);
    void send_CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL(const std::vector<int64_t>& bets);
    void send_CLT2EQN_REQ_EXCHANGE_MONEY_PL(int64_t iMoney);
    void send_CLT2EQN_REQ_START_AFS_PL();
    void send_EQN2CLT_RSP_STOP_AFS_PL();
    void send_CLT2EQN_REQ_START_USE_TICKET_PL();
    void recv_GWY2GCT_NTF_START_TABLE(const rt::Json& pkt);
    void recv_GWY2GCT_RSP_MATCH_TABLE(const rt::Json& pkt);
    void recv_EQN2CLT_RSP_PLAYER_LIST_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_HOT_HIT_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_BET_HIT_PL(const rt::Json&) {}
    void Mute();
    void soundOpen();
    void SetAllVolume(int32_t iLevel);
    // The sound named on the module, at the table's level, no repeat; an empty handle skips.
    void PlaySound(Bgm which, const std::string& sName);

    // ---- messages and leaving ------------------------------------------------------------
    void MessageShow(const std::string& sText, int32_t iMode);
    // A display of the catalogue that first raises the panel to the top.
    void MessageTop(const std::string& sText);
    void CloseMessage();
    // The one-button look (OK alone at -72, the other buttons and lines hidden), raised to the
    // top, with the status OK acts on.
    void MessageOneButton(const std::string& sText, int32_t iStatus);
    void setGameMsg0(const std::string& sZone, const std::string& sMsg);
    void recv_EQN2CLT_NTF_DISCONNECT_PL(const rt::Json& pkt);
    void DoLeaveGame();
    void send_CLT2EQN_NTF_LEAVE_TABLE_PL();
    void Pkt_GCT2GWY_NTF_LEAVE_ZONE();
    void removeRace();
    // ---- horses ----------------------------------------------------------------------------
    // The turn factor of a lane (8: the ninth horse).
    static double GetT(int32_t num);
    // Placeholder burst and stamina factors until a race start sends the real ones.
    double GetBNum(int32_t num);
    double GetSNum(int32_t num);
    void showmessageMouseEvent(rt::Event& e);
    void gameOutMouseEvent(rt::Event& e);
    void gameCloseMouseEvent(rt::Event& e);
    void backHomeMouseEvent(rt::Event& e);
    void setCloseBtnMouseEvent(rt::Event& e);

    // ---- round cycle ---------------------------------------------------------------------
    void recv_EQN2GCT_RSP_TABLEINFO_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_GAME_STATUS_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_START_BET_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_STOP_BET_PL(const rt::Json& pkt);
    void timeLeftGameStart(const std::string& sTime);
    void betEnd();
    // One 0.02 s step of the betting countdown (the race loop's status 3).
    void BetCountdownStep();
    void changChipNumber();
    void ticketFunction();
    // The previous race's end, at a betting-open once a race has run at this visit.
    void ClearPreviousRace();
    void autobetSend();
    static std::string coinAddTS(int64_t iAmount);
    static std::string OddsText(int64_t iOdds);

    // ---- chips, coins and exchange -------------------------------------------------------
    // The player panel's frames: 1 closed, 2 open, 3 open with the message line.
    void SetPlayerPanelFrames();
    void exMouseEvent(rt::Event& e);
    // The five exchange buttons: press, release over the button (the request) and tap.
    void exCoinMouseEvent(rt::Event& e);
    void okClickMouseEvent(rt::Event& e);
    void OutClick(rt::Event& e);
    void CloseExchangePanel();
    void changCoinTxt();
    void recv_EQN2CLT_RSP_EXCHANGE_MONEY_PL(const rt::Json& pkt);

    // ---- bet panel -----------------------------------------------------------------------
    void addMouseEvent();
    void removeMouseEvent();
    void betMouseEvent(rt::Event& e);
    void betall_MouseEvent(rt::Event& e);
    void betAllMouseEvent(rt::Event& e);
    void betChipMouseEvent(rt::Event& e);
    void SelectChip(int32_t n);
    void soundICONMouseEvent(rt::Event& e);
    void recv_CLT2EQN_REQ_PLAYER_BET_PL(const rt::Json& pkt);
    void recv_EQN2CLT_RSP_PLAYER_BETALL_PL(const rt::Json& pkt);
    static std::string changeTicket(int32_t iCell);
    // The cells a group button stakes, in cell order.
    static std::vector<int32_t> GroupCells(int32_t iGroup);
    // The pair text ("1-2") or horse number of a cell.
    static std::string CellLabel(int32_t iCell);
    // True (and the prompt shown) when the player is out of chips for this limit.
    bool OutOfChips(int64_t iLimit);

    // ---- the view ------------------------------------------------------------------------
    // The clip at a dotted path below `from` (the controller when null), or null.
    std::shared_ptr<rt::DisplayObject> At(std::string_view sPath,
                                          const rt::DisplayObject* from = nullptr) const;
    std::shared_ptr<rt::MovieClip> Clip(std::string_view sPath) const;
    std::shared_ptr<rt::TextField> Text(std::string_view sPath) const;
    std::shared_ptr<rt::MovieClip> Cell(int32_t iCell) const;
    void SetText(std::string_view sPath, const std::string& sText);
    void Show(std::string_view sPath, bool bVisible);
    void Frame(std::string_view sPath, const rt::Value& frame);

    // ---- display objects -----------------------------------------------------------------
    std::shared_ptr<rt::Sprite> g_GameStage, g_GameUI;
    std::shared_ptr<rt::MovieClip> raceBG_mc, bottomInterface_mc, betPanel_mc, betChip_mc,
        jackpot_mc, signal_mc, betTime_mc, playerPanel_mc, ticketList_mc, enterGuild_Btn,
        backHome_btn, list_mc, mark, backPanel_mc, g_Message, g_Account, RaceMap1600_mc, dummy_mc,
        showOP_mc, startTime, replay_mc, ShowReplay, classicICON, light_mc1, g_mark_A;
    std::array<std::shared_ptr<bc::PicLoader>, 6> g_mBGMLoader;
    std::array<std::shared_ptr<rt::DisplayObject>, 6> g_mBGM;
    // mybitmap0 to mybitmap7: the sprites of horses 1 to 8, built at start-up.
    std::array<std::shared_ptr<bitmapPlay>, 8> mybitmap;
    // The loops' and the race's draws; tests seed it.
    std::shared_ptr<rt::RandomSource> g_random = std::make_shared<rt::SecureRandom>();

    // ---- start-up ------------------------------------------------------------------------
    std::string g_GamePath;
    int32_t g_one = 0;
    bool g_loadend = false;
    int32_t loadtime = 0;
    std::vector<std::string> g_NumberString;
    bool g_bStarted = false;  // ezDoInit ran
    bool g_bPauseCleared = false;
    bool g_bReleased = false;
    // The disconnect notice came: the player cannot stay, every button of the panel leaves.
    bool g_bMustLeave = false;
    bool g_bSendingLeave = false;  // DoLeaveGame's own notices are going out
    int64_t g_LastTime = 0;  // the race loop's step clock, in ms

    // ---- screen fit and signal -----------------------------------------------------------
    bool g_bIsScreenModify = false;
    double g_setW = 0;
    double g_moveGameStageX = 0;
    double g_moveGameStageY = 0;
    std::vector<double> g_iSignalMapping = {100, 300, 600, 1500};

    // ---- protocol ------------------------------------------------------------------------
    int64_t g_MisID = 0;
    int64_t g_TableID = 0;
    int64_t g_solo_hit = 0;

    // ---- messages ------------------------------------------------------------------------
    int32_t g_messageStatus = 0;

    // ---- sound ---------------------------------------------------------------------------
    int32_t g_soundVolume = 3;
    int32_t g_saveSound = 0;

    // ---- round ---------------------------------------------------------------------------
    int32_t g_GameStatus = 9;
    bool g_newGame = false;
    bool g_again = false;
    double g_GameTimer = 5;
    double g_Wait4Start = 0;
    int64_t g_iWaitSteps = 0;  // the stage clock in whole steps
    std::string timeLeft;
    bool g_end = false;
    bool g_stop = false;
    int32_t g_two = 0;
    std::vector<int64_t> g_odds = std::vector<int64_t>(kCells, 0);
    int32_t g_count = 0;
    int32_t g_betStatus = 0;
    bool g_nowBeting = false;
    std::string g_nickname;
    std::array<std::string, 8> g_txt_rname;
    std::array<int64_t, 8> g_star{};
    std::array<std::string, 8> g_top5race;
    int32_t g_ViewX = 200;  // the camera: whole race-stage units
    double g_ViewY = 0;
    double g_MapOffset = 0;
    int32_t g_close = 0;
    double g_Case1Speed = 1;
    int32_t g_raceType = 0;
    bool g_firstTime = false;
    bool g_getGold = false;

    // ---- chips, coins and coupons (the fields the round and the bets read) ----------------
    int64_t g_totalChip = 0;
    int64_t g_coin = 0;
    std::array<int64_t, 5> g_exBtn = {1000, 10000, 50000, 200000, 1000000};
    bool g_autoPlay = false;
    bool autoPlaybtnB = false;
    bool g_AFS_open = false;
    int32_t g_isTicket = 0;
    bool g_isTicketOK = false;
    bool g_showTicketAnimeEnd = false;
    int64_t g_treatTickets = 0;
    bool g_lastTimeTacket = false;
    std::vector<int64_t> g_Ticket_bets = std::vector<int64_t>(kCells, 0);

    // ---- stakes --------------------------------------------------------------------------
    int32_t g_chip = 50;
    std::array<int32_t, 5> g_chipBtn = {50, 100, 500, 1000, 5000};
    std::vector<int64_t> g_betCoin;
    int64_t g_totalCostChip = 0;
    int64_t g_betMoney = 0;

    // ==== settlement, presentation, auto-play and coupons, left list, activity banner ========
    // (the round's end and the table's periphery; their clips are classes under clips/)

    // ---- settlement and jackpot label ------------------------------------------------------
    void recv_EQN2CLT_NTF_SHOW_RESULT_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_JACKPOT_WATERLINE_PL(const rt::Json& pkt);
    void edAnime1();
    void edAnime3();
    void edAnime3_1();
    void edAnime6();
    void edAnime8();
    void edAnime9();
    void edAnime10();
    // "1,000,000" from a digit text: a comma before every third character from the right.
    static std::string DigitGroups(const std::string& sDigits);

    // ---- auto-play, server auto-play and coupons -------------------------------------------
    void autoplayMouseEvent(rt::Event& e);
    void recv_EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL(const rt::Json& pkt);
    void AFSopenMouseEvent(rt::Event& e);
    void AFScloseMouseEvent(rt::Event&) {}
    void recv_EQN2CLT_RSP_START_AFS_PL(const rt::Json& pkt);
    void recv_EQN2CLT_RSP_STOP_AFS_PL(const rt::Json& pkt);
    void recv_EQN2CLT_RSP_START_USE_TICKET_PL(const rt::Json& pkt);
    void sendFTCEvent(rt::Event& e);
    void ticketAnimeEnd(rt::Event& e);
    // The betting time left in this window, in seconds.
    double BetTimeLeft() const;
    // "FTC_END" bound on the table (a second binding adds nothing).
    void BindCouponEnd();
    // The listeners of the auto-play buttons, the coupon prompt and the left list, armed and taken
    // off with the bet panel's.
    void SetPeripheryListen(bool bAdd);

    // ---- left list panel and race history --------------------------------------------------
    void list_btn1MouseEvent(rt::Event& e);
    void list_btn2MouseEvent(rt::Event& e);
    void list_btn3MouseEvent(rt::Event& e);
    void listTop_1MouseEvent(rt::Event& e);
    void listTop_2MouseEvent(rt::Event& e);
    void listTop_3MouseEvent(rt::Event& e);
    void list_backMouseEvent(rt::Event& e);
    void bg_btnMouseEvent(rt::Event& e);
    void dropraceListEvent(rt::Event& e);
    void dropWinningListEvent(rt::Event& e);
    void myRaceLockMouseEvent(rt::Event& e);
    void showRaceHistory();
    void recv_EQN2CLT_NTF_EVENT_RECORD_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_PRIZE_REC_PL(const rt::Json& pkt);
    // The history's odds text of a value in tenths: 125 gives 12, 35 gives 3.5, 5 gives 0.5.
    static std::string HistoryOdds(int64_t iTenths);
    // The visible win-record rows from the first min(g_winListNum, 50) records.
    void DrawWinRows();
    // Puts a record in front of the win list, the oldest dropped beyond 50.
    void PutWinRecord(const rt::Json& record);

    // ---- activity banner and player record -------------------------------------------------
    void recv_DBA2GCT_RSP_MULTIPLE_INFO_PL(const rt::Json& pkt);
    void recv_DBA2GCT_NTF_ACTIVITY_PL(const rt::Json& pkt);
    void Pkt_DBA2GCT_RSP_PLAYERINFO_PL(const rt::Json& pkt);
    void tip_Event(rt::Event& e);
    void unlimited_ok_Event(rt::Event& e);
    void rank_inquiry_Event(rt::Event& e);
    void now_inquiry_Event(rt::Event& e);
    void unlimitedShow();
    // The banner off the layer with its help and OK listeners, dropped (the settlement's step).
    void RemoveActivityBanner();
    // The ranking page's address: the rank-page host of the build's environment and `sPath`.
    std::string RankPageUrl(std::string_view sPath, const std::string& sQuery);

    // ---- settlement state --------------------------------------------------------------------
    int64_t g_getCoin = 0;
    bool g_showStarList = false;
    int32_t g_JPcount = 0;
    // The stakes of the last coupon round, which the cells' stakes may still hold.
    std::vector<int64_t> g_lastTicketBets = std::vector<int64_t>(kCells, 0);
    rt::Json g_winningListArr = rt::Json::array();  // win records, newest first
    int32_t g_winListNum = 0;
    rt::Json g_winlistArr = rt::Json::array();  // the settlement's working record
    int32_t raceTimes = 0;
    int64_t g_nowMoney = 0;
    int64_t g_maxMoney = 0;
    int64_t g_absMoney = 0;
    std::vector<int64_t> g_raceDataArr;  // g_nowMoney after each race, by race count

    // ---- left list state -----------------------------------------------------------------------
    bool g_list_open = false;
    rt::Json g_raceHistoryObj = rt::Json::object();  // "records": the history kept
    rt::Json g_listArr = rt::Json::array();
    int64_t g_record_count = 0;
    bool RaceHistoryOpen = false;
    bool g_myTicetOpen = false;

    // ---- activity banner state ---------------------------------------------------------------
    std::shared_ptr<rt::MovieClip> g_unlimited_mc;
    bool unlimited_get = false;
    std::string g_prize;
    int64_t unlimited_iH = 0;
    int32_t unlimited_shiningTimes = 1;
    // ==== end of the round's end and the periphery =============================================
    // ==== the race: runners, race start, loop and camera (Race II) ==========================
    // The ninth horse's name on the replay banner's first plate.
    static constexpr std::string_view kNinthHorseName = "ม้าทองคำ";
    // Lane i of horses 1 to 8: the model and sprite at the start, layer 9 - i.
    void initRaceHorse(int32_t i);
    // Places by track x among lanes 0 to 7 (an exchange sort, ties kept in lane order).
    void SortHorseRank();
    // The betting-open's return of the last race's horses to their gates.
    void ResetHorsesToStart();
    void recv_EQN2CLT_NTF_START_RACE_PL(const rt::Json& pkt);
    void recv_EQN2CLT_NTF_SHOW_REPLAY_PL(const rt::Json& pkt);
    // One 0.02 s step of the race loop in the current status.
    void RaceStep();
    void OpeningStep();
    void FirstLegStep();
    void MainLegStep();
    void FinishStep();
    void ReplayStep();
    // The camera's advance of one step, the fraction dropped.
    void AdvanceCamera();
    // "name" with chance 1 in 3, else "name" + "S", on the caller's module.
    void CallerChance(const std::string& sName);
    // A one-shot flash from frame 1 (the finish line's, and with `bView` the whole view's).
    void Flash(bool bView);

    std::vector<std::shared_ptr<horseObj_low_M>> g_ObjArray;
    std::vector<std::shared_ptr<bitmapPlay>> g_MyHorseArray;
    std::unique_ptr<MyLayerControl> g_MyLayerControl;
    int32_t g_HorseNum = 8;
    double g_startX = 330;
    double g_startY = 380;
    int32_t rank1 = 1, rank2 = 2;
    std::array<int32_t, 8> g_rank{};  // the ranking's horse per place; nothing reads it
    bool g_bFreeze = false;
    int32_t g_Action = 0;
    bool destination = false;
    bool destination2 = false;
    std::array<int32_t, 8> g_rankArr = {1, 2, 3, 4, 5, 6, 7, 8};
    double g_StopTime = 0;
    int32_t g_RaceHorseCount = 0;
    int32_t g_prize_type = 0;
    int32_t g_classic_times = 1;
    rt::Json g_rank_no_list = rt::Json::array();
    rt::Json g_gold_measure = rt::Json::array();
    std::array<rt::Json, 8> g_horseS;
    int64_t g_bestS = 0, g_bestSName = 0, g_bestT = 0, g_bestTName = 0;
    bool g_jackpot_has = false, g_fivestar_has = false;
    int64_t g_jackpot_hst_id = 0;
    std::shared_ptr<rt::MovieClip> g_fences_mc, showGoldRace_mc;
    // ==== end of the race block ===============================================================

    // ==== community: the menu's entry points, zone players, rank pages, profiles ==============
    // The rank panel, the zone-player overlay and the profile card: made with the controller.
    std::shared_ptr<EQSocialUI> GameRank_mc;
    std::shared_ptr<rt::MovieClip> playerList;
    std::shared_ptr<EQProfileUI> g_GameProfileUI;
    void MakeCommunity();
    void ReleaseCommunity();
    void SetCommunityListen(bool bAdd);
    void soundGuildMouseEvent(rt::Event& e);
    void EnterGuildMouseEvent(rt::Event& e);
    // zone players
    void zonePlayerMouseEvent(rt::Event& e);
    void playerListClose(rt::Event& e);
    void LoadingMask(bool bShow);
    void send_GCT2GWY_REQ_COMMUNITY_LIST();
    void send_GCT2GWY_REQ_COMMUNITY_LIST_Action(const std::string& sPayload);
    void Pkt_ZON2GCT_RSP_PLAYERS_LIST_PL(const rt::Json& pkt);
    void recv_PlayerList(const rt::Json& pkt);
    void game_levelSort(rt::Event& e);
    void coinSort(rt::Event& e);
    void guild_nameSort(rt::Event& e);
    void SD1PlayerEvent(rt::Event& e);
    void leaveTime();
    void onPlayerItemClick(rt::Event& e);
    std::shared_ptr<rt::MovieClip> PlayerLayer() const;
    // The guild-name key: the strokes of the first characters, each later one with its place.
    static int64_t GuildKey(std::string_view sName);
    // The stroke count of a Traditional Chinese character by its Big5 code; 0 for any other.
    static int32_t getTraditionalStrokes(std::string_view sChar);
    // profile card neighbours and requests
    rt::Json GetNextProfileData();
    rt::Json GetPrevProfileData();
    rt::Json GetSocialProfileData(bool bPrev);
    int32_t GetProfileBtnStatus(int32_t iIndex) const;
    void SetCloseProfileUI();
    void SendReqProfileData(const std::string& sWorkName, int64_t iHstID, int32_t iMode, bool bUICtrl = false);
    void Pkt_WEB2GCT_RSP_PLAYERINFO(const rt::Json& pkt);
    void Pkt_WEB2GCT_RSP_INVITE_CODE(const rt::Json& pkt);
    // rank boards
    void rankingMouseEvent(rt::Event& e);
    void backGame(rt::Event& e);
    void ShowRankTabItems(const std::vector<std::string>& names);
    void SetRankPageBtnListen(bool bAdd, bool bOnlyRemove = false);
    void Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(const rt::Json& pkt);
    void ShowRankPageItems(int32_t iRank,
                           const std::vector<std::shared_ptr<MobileLobby::LobbyData::SocialData::RankParam>>& rows);
    void RemoveRankPageItems();
    void SetRankItemsListen(bool bAdd, int32_t iFirst = 0);
    void onRankItemClick(rt::Event& e);
    void SetListSelectItem(int32_t iList, int32_t iIndex);
    void SetListGesture(double h, int32_t n);
    void ReleaseListGesture();
    void SetTouchGestureListener(bool bAdd);
    void SetListListen(bool bOn);
    void onListMoveBegan(rt::Event& e);
    void onListMoveChanged(rt::Event& e);
    void onListMoveEnd(rt::Event& e);

    rt::Json PlayerListArr = rt::Json::array();
    std::vector<int64_t> PlayerIDListArr;
    std::vector<bool> PlayerFriendListArr;
    bool g_isPlayList = false;
    bool g_bPlayerListOpen = false;
    bool g_desc = true;
    std::vector<std::string> g_sOrbLevelList = [] {
        std::vector<std::string> v{""};
        for (int i = 1; i <= 31; ++i) v.push_back("LEVEL " + std::to_string(i));
        return v;
    }();
    int32_t g_yPosPlayer = 0;
    double ListEnterYpos = 0, ListLayerYpos = 0;
    int64_t g_iPlayerPressT = 0, g_iPlayerReleaseT = 0;
    int32_t g_iTotalListItems = 0;
    int32_t g_iListSelectItem = -1;
    int32_t g_iSocialIndex = 2;
    std::vector<std::string> g_sRankTabName;
    std::vector<int32_t> g_iRankNo, g_iKindType;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mRankTabItems;
    std::string g_sCallUIName;
    int32_t g_iProfileTimeout = 20;
    std::map<int32_t, std::vector<std::shared_ptr<MobileLobby::LobbyData::SocialData::RankParam>>> g_mRankData;
    std::map<int32_t, bool> g_bRankDataFinish;
    int32_t g_iRankSelectIndex = 0;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mRankDataItems;
    int32_t g_iPageListLines = 9;
    double g_iPageListStartPosY = 40;
    std::array<double, 2> g_iListMoveSpeedData = {0.2, 0.4};
    std::array<double, 2> g_iListMoveLineData = {8, 4};
    std::array<double, 3> g_iListMoveTimeData = {0.3, 1, 2};
    std::shared_ptr<rt::TransformGesture> g_mGesture;
    double g_iListMoveHeight = 0;
    int64_t g_iListMoveBeganT = 0;
    double g_iListDirectPosY = 0;
    double g_iListPrevPosY = 0;
    // ==== end of the community block ==========================================================

private:
    void onTableTabClick(rt::Event& e);
    void RemovePlayerRows();
    void WritePlayerRows();
    void SortPlayers(const std::function<std::optional<int64_t>(const rt::Json&)>& key);
    void MovePlayerLayer(double y, double seconds, bool bThenSnap);

    // The library clip of the module, or a bare clip with an error line when the module lacks it.
    std::shared_ptr<rt::MovieClip> Make(std::string_view sSymbol, const std::string& sName);
    std::string LangText(std::string_view sKey);
    bool SmallZone();
    int32_t LevelRank();
    void SetControlListen(bool bAdd);
    // Everything the table runs or holds beyond its display objects: frame handlers, owned work,
    // the sound modules; and the zone's pause when start-up never lifted it. Once.
    void ReleaseWork();
    void UnloadSoundModules();
    void ShowAutoButtonsAfterStake();

    bool g_bListening = false;
};

}  // namespace modules::race
