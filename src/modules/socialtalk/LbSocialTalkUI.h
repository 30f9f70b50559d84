// The social-talk module: the root of the module file the shell loads once, at the first lobby
// entry after a login, and keeps over every screen. It floats a draggable icon that opens a
// five-page window (guild, talk, rank boards, a page never opened, public channels), takes every
// packet the shell routes past its own lists, and speaks only gateway packets, most of them inside
// the relay envelope to the chat service. It reaches the shell only by member name and through the
// shared records; its art comes from its own package as library clips without code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"
#include "OrbAPI/PacketReader.h"
#include "gameLibs/SocialData/iFriendParam.h"
#include "gameLibs/SocialData/RankParam.h"
#include "gameLibs/SocialData/iGuildParam.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Timer.h"

namespace rt {
class RandomSource;
class TextField;
}  // namespace rt

namespace modules::socialtalk {

class LbSocialTalkUI : public OrbAPI::EasyUI {
    RT_OBJECT(LbSocialTalkUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " UI : SocialTalkUI";
    // Library names of the module's art.
    static constexpr std::string_view kIconSymbol = "McSocialTalkIcon";
    static constexpr std::string_view kWindowSymbol = "SocialTalkMc";
    static constexpr std::string_view kTalkUnitSymbol = "LbmcTalkUnit";
    static constexpr std::string_view kTalkFrameSymbol = "LbmcTalkFrame";
    static constexpr std::string_view kListItemSymbol = "iSocialListItem";
    static constexpr std::string_view kRankItemSymbol = "MSNRankListItem";

    // ---- lifecycle -----------------------------------------------------------------------
    LbSocialTalkUI();
    ~LbSocialTalkUI() override;
    static void bindMembers(rt::ClassBinder<LbSocialTalkUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(g_sUIName); }

    // ---- what the shell gives --------------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;

    // ---- the root's operations -------------------------------------------------------------
    void controlWindow(bool bShow);
    void openIconAndTalk(bool bShow);
    void strtLoadingTime();
    // Whether the window shows its spinner, and whether one of its time-outs is still to come
    // (each hides it): what a waiting window tells the player.
    bool SpinnerShown() const;
    bool SpinnerTimeOutPending() const;
    void sendFriendMember();
    void sendGuildMember();
    void messageFun(const std::string& sText = "");
    void sendPackage(const rt::Json& mPktObj);
    void clearPersonTalk();
    void clearPersonListTalk();
    void clearGuildPersonListTalk();
    void clearChannelPersonListTalk();
    void clearPicLoader();
    void ClearFriendData();
    void ClearGuildData();
    void SetRankPersonMoveListen(const std::string& sStatus);
    // The release operation: the object taken apart and out of its parent; the caller drops
    // its own field afterwards.
    void barus(const std::shared_ptr<rt::DisplayObject>& mObj);
    // As the base does, without a line when a removal leaves another listener behind.
    void ezSetUIMCListen(bool bAdd, rt::MovieClip& mMC, std::string_view sEvt, const rt::Listener& mFun,
                         bool bButtonMode = false, bool bEnabledMode = false, bool bVisibleMode = false,
                         bool bAlphaMode = false, double iAlpha = 0, std::string_view sMCName = "");

    // ---- the window's controls -------------------------------------------------------------
    // The one click handler of the window, by the clicked object's instance name.
    void mcMainTalkMouse(rt::Event& e);
    // Enter (key code 13) sends the input of the pane shown.
    void testKeyboard(rt::Event& e);
    void SetPersonIconMoveListen(const std::string& sStatus);
    // The guards of the one-to-one and the guild input: a field past 50 units is cut back and
    // the input refused.
    void onTextInput(rt::Event& e);
    void onTextInput2(rt::Event& e);
    // True for the instance names that act as a whole control (their parts take no taps).
    static bool IsWindowControl(std::string_view sName);
    void EnterGuildPage();
    void EnterGuildTalk();
    void EnterTalkPage();
    void EnterChannelPage();
    void TalkToShownPlayer();
    void HidePlayerPanels();
    void SpinnerThen(const std::function<void()>& fn);
    void CallShellByName(std::string_view sName);
    void AskPlayerInfo(const std::string& sName, bool bTimer = true);
    void TapGuildRow(rt::DisplayObject& mRow);
    // The content clip of the pane the section serves ("" on the rank page).
    std::string CurrentPane() const;
    void SendByPane(const std::string& sText);
    void SendPaneInput();
    void TogglePicPanel();
    void ShowStickerView();
    void ShowPhraseView();
    void SendPhrase(int32_t iPhrase);
    void SendPaneSticker(int32_t iNumber);
    void AnswerInvitation(rt::DisplayObject& mButton, bool bAccept);
    void SetInputGuard(std::string_view sPane);

    // ---- requests --------------------------------------------------------------------------
    void callNeedHistory(const std::string& sKind, int64_t iID = 0);
    void callMgaChannel(const std::string& sName, bool bChange = false);
    void GCT2MGA_NTF_CHAT_READTIME_PL(int64_t iID);
    void send_GCT2MGA_NTF_CHANNEL_SPEAK_PL(const std::string& sText);
    void GCT2MGA_NTF_CHANNEL_PONG_PL(const std::string& sName);
    void sendReport(const std::string& sSeq);
    void sendMark(const std::string& sSeq);
    void send_GCT2GWY_NTF_CHAT(const std::string& sNickname, const std::string& sText);
    void send_GCT2GWY_NTF_CHAT_Guild(const std::string& sText);
    void Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(const std::string& sLabel, int32_t iSort);
    void Pkt_GCT2GWY_REQ_COMMUNITY_LIST_PLAYER_INFO(const std::string& sLabel,
                                                    const std::vector<std::string>& aNames);
    void Pkt_GCT2DBA_REQ_GUILD_SEQ_PL();
    void Pkt_GCT2DBA_REQ_HST_ID_PL(const std::string& sNickname);
    void sendInvFriend(int64_t iID);
    void sendInvGuild(int64_t iID);
    void sendInvYesNO(const std::string& sType, int64_t iID, bool bAccept);
    // A sticker: the one tagged text the client writes, sent on the page shown.
    void SendSticker(int iNumber);
    // What a sender puts on the wire for a text: typed markers taken out unless the client wrote
    // the tag itself, then cut to 50 text units without splitting a surrogate pair.
    static std::string OutgoingText(std::string_view sText, bool bClientTag = false);

    // ---- public channel --------------------------------------------------------------------
    void rev_MGA2GCT_NTF_CHANNEL_PING_PL(const rt::Json& mPktObj);
    void rev_MGA2GCT_RSP_ENTER_CHANNEL_PL(const rt::Json& mPktObj);
    void setChannel(const rt::Json& aHistory);
    void addChannel(const rt::Json& mPktObj, int32_t iIndex);
    void rev_MGA2GCT_NTF_CHANNEL_SPEAK_PL(const rt::Json& mPktObj);
    void rev_MGA2GCT_RSP_CHANNEL_REPORT_PL(const rt::Json& mPktObj);
    // A tap anywhere on a channel row: keeps its sequence and asks for its sender.
    void TapChannelRow(int32_t iIndex);
    // The height of a channel text row for a text of that many characters.
    static double ChannelTextHeight(size_t iChars, bool bLive);

    // ---- friend and guild lists ------------------------------------------------------------
    void setFriendListNew(const rt::Json& mPktObj);
    void setGuildListNew(const rt::Json& mPktObj);
    void RevSocialPageData(const std::string& sLabel, const std::vector<std::shared_ptr<rt::Object>>& aRecords,
                           int32_t iPageNo, bool bFinal);
    void SetSocialPageStatus(bool bShow, const std::string& sLabel);
    void ShowSocialPageItems(const std::vector<std::shared_ptr<rt::Object>>& aRecords);
    void AddSocialPageItem(int32_t iIndex, const std::shared_ptr<rt::Object>& mRecord);
    void RemoveSocialPageItems();
    void DoSocialSort(int32_t iKey, bool bAscending);
    void onSocialPageBtnClick(rt::Event& e);
    void SetSocialPageBtnListen(bool bAdd);
    void SetSocialBtnSelect(int32_t iIndex);
    void SetListGesture(double iHeight, int32_t iCount);
    void ReleaseListGesture();
    void SetListListen(bool bEnable);
    void CheckSocialItemStatus();
    void onSocialItemClick(rt::Event& e);
    void SetRankPageStatus(bool bShow, int32_t iSlot);
    static std::string GetLoginTime(int64_t iMinutes);
    // The status names: index = status code, 0 the empty name.
    static std::vector<std::string> StatusNames();
    // Where a throw ends: nothing moves (bThrow false) for a slow drag or none at all.
    struct Throw {
        bool bThrow = false;
        double iTarget = 0;
        double iSeconds = 0;
    };
    static Throw ThrowOf(double iY, double iOffset, double iSeconds, double iPitch, double iTop,
                         double iBottom);

    // ---- player information ----------------------------------------------------------------
    void rev_MCI2GCT_RSP_PLAYER_INFO(const rt::Json& mPktObj);
    void LoadMyPic(int64_t iID);
    void Pkt_MAH2GCT_RSP_INVITE(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_GUILD_SEQ_PL(const rt::Json& mPktObj);
    void Pkt_DBA2GCT_RSP_HST_ID_PL(const rt::Json& mPktObj);
    void doitPlayerinfo(const rt::Json& mPktObj);
    void CallGuildPageFun();
    void CallmsgBoardPageFun();
    void showMakeGuild();
    void showJoinGuild();
    void ShowPlayerinfoWeb();
    // The signed guild-page address for a fragment ("#/app_guild"); empty without the records.
    std::string GuildWebAddress(std::string_view sFragment);
    std::string getRandomNum(std::vector<std::string>& aList, size_t iCount);
    // The avatar file of the panel's player, "" when none can be made (the holder keeps its
    // first look).
    std::string AvatarAddress();
    // Tests draw the nonce from their own source.
    void SetRandomSource(std::unique_ptr<rt::RandomSource> mSource);

    // ---- conversations and the one-to-one chat ---------------------------------------------
    // True when a conversation is unread: no read time, or a latest line later than it.
    bool askTalkList(const rt::Json& aConversations);
    void setTalkPersonList(const rt::Json& mPktObj);
    void enterPersonTalk(int32_t iRecord);
    void setTalkPerson(const rt::Json& mPktObj);
    // One chat row; a live line has no partner id (0).
    void addPersonTalk(const rt::Json& mRec, int32_t iIndex, int64_t iPartner = 0);
    void ReleaseTitlePicture();
    void RemoveOutdatedInvitations(const rt::Json& aMessages);
    void BuildTalkRows(const rt::Json& aMessages);
    std::string TalkListPreview(const rt::Json& mRecord);
    // The picture number of a voice number: its two last digits, or the last when the third is 0.
    struct VoicePicture {
        enum class Kind { Number, Fallback, None } eKind = Kind::None;
        std::string sNumber;
    };
    static VoicePicture VoicePictureOf(std::string_view sVoice);
    // Where a conversation's picture comes from, and the built-in look a failure shows (3 + n).
    struct TalkAvatar {
        enum class Source { None, System, Fallback, Facebook, BuiltIn, Uploaded } eSource = Source::None;
        std::string sValue;
        int32_t iFallback = 0;
    };
    TalkAvatar TalkAvatarOf(const rt::Json& mRecord);
    std::string TalkAvatarAddress(const TalkAvatar& a);
    void ShowTalkAvatar(const std::shared_ptr<rt::MovieClip>& mHolder, const TalkAvatar& a,
                        std::shared_ptr<bc::PicLoader>& mLoader, bool bNoCache);
    static const std::vector<double>& g_TalkListDragArea();
    static const std::vector<double>& g_TalkDragArea();

    // ---- guild talk ------------------------------------------------------------------------
    void setGuildTalkPersonList(const rt::Json& aText);
    void addGuildTalk(const rt::Json& mPktObj, int32_t iIndex);
    // The listener of the chat lists' scrollers: rows take no taps while dragged.
    void SetPersonTalkListen(const std::string& sStatus);
    // A system line's height for its length in characters.
    static double GuildSystemHeight(size_t iChars);
    static const std::vector<double>& g_GuildTalkListDragArea();

    // ---- rank boards -----------------------------------------------------------------------
    void EnterRankPage();
    void setSocail(int32_t iTab);
    void rankInit(int32_t iClick);
    // Opens the page on the tab of a game-type key (tab 0 when none) and on a board.
    void rankChangePage(const std::string& sKey, int32_t iBoard);
    void Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(const rt::Json& mPktObj);
    void RevRankPageData(int32_t iBoard,
                         const std::vector<std::shared_ptr<gameLibs::SocialData::RankParam>>& aRows);
    void ShowRankPageItems(int32_t iBoard,
                           const std::vector<std::shared_ptr<gameLibs::SocialData::RankParam>>& aRows);
    void RemoveRankPageItems();
    // Groups the integer part by threes; a leading "-" and a fraction are kept.
    static std::string coinAddTS(std::string_view sText);
    // The header strip's look of a board (0: none) and a row's look with its fields.
    static int32_t RankHeaderLook(int32_t iBoard);
    enum class RankField { Amount, Score, Level, Time, Bet };
    struct RankLook {
        int32_t iLook = 1;
        bool bRankNumber = true;
        std::vector<std::pair<std::string_view, RankField>> aFields;
    };
    static RankLook RankRowLook(int32_t iBoard);
    static const std::vector<double>& g_RankDragArea();

    // ---- the module's art ------------------------------------------------------------------
    std::shared_ptr<rt::MovieClip> g_mcTalkIcon;
    std::shared_ptr<rt::MovieClip> g_mcTalkMain;
    // A part of the window by path ("mcChannel.txtEnterText"), null when the window lacks it.
    template <class T = rt::MovieClip>
    std::shared_ptr<T> Part(std::string_view sPath) const {
        return g_mcTalkMain ? g_mcTalkMain->childAs<T>(sPath) : nullptr;
    }
    int32_t CurrentPage() const { return g_mcTalkMain ? g_mcTalkMain->currentFrame() : 0; }
    // Shows a page of the window: its frame and only its content clip.
    void GoPage(int32_t iPage);
    // The current sub-page of a content clip ("mcGuild"), 0 without it.
    int32_t SubPage(std::string_view sContent) const;
    void GoSubPage(std::string_view sContent, int32_t iSub);

    // ---- shared state ----------------------------------------------------------------------
    int32_t g_iSocialIndex = 0;
    bool g_hasFriendMessage = false;
    std::string sNowTalkPersonName;
    int64_t g_selectHstID = 0;
    std::string g_created_dt;
    std::vector<std::shared_ptr<rt::DisplayObject>> aTalkPersonListUnit;
    std::vector<std::shared_ptr<rt::DisplayObject>> aTalkPersonUnit;
    rt::Json aTalkPersonListData = rt::Json::array();
    rt::Json aTalkPersonData = rt::Json::array();
    rt::Json aGuildTalkPersonListData = rt::Json::array();
    std::shared_ptr<bc::PicLoader> g_pic1v1;
    std::unique_ptr<bc::VTweenList> g_mTalkListTween;
    std::unique_ptr<bc::VTweenList> g_mTalkTween;
    std::unique_ptr<bc::VTweenList> g_mGuildTalkTween;
    std::unique_ptr<bc::VTweenList> g_mRankTabTween;
    std::vector<std::shared_ptr<bc::PicLoader>> aPicLoader;
    std::vector<std::shared_ptr<rt::DisplayObject>> aGuildTalkPersonListUnit;
    std::vector<std::shared_ptr<rt::MovieClip>> aChannelTalkPersonListUnit;
    rt::Json aChannelTalkPersonListData = rt::Json::array();
    std::unique_ptr<bc::VTweenList> aGuildIconPersonTween;
    std::unique_ptr<bc::VTweenList> g_mChannelTalkTween;
    std::string g_NowChannelName = "mahjong";
    std::string g_reportSeq;
    int64_t g_iHstID = 0;
    std::string g_hstName;
    int32_t g_VoiceNo = 1000;
    int32_t g_selectPictype = 0;
    std::string g_selectFacebook;
    std::string g_Guild_Member_Title;
    std::vector<std::shared_ptr<gameLibs::SocialData::iFriendParam>> g_mFriendData;
    std::vector<std::shared_ptr<gameLibs::SocialData::iGuildParam>> g_mGuildData;
    int32_t g_iFriendDataCount = 0;
    int32_t g_iGuildDataCount = 0;
    bool g_getFriendListBo = false;
    bool g_getGuildListBo = false;
    bool g_isTodayGuild = false;
    bool g_isTodayTalk = false;
    bool g_isTag = false;
    int64_t g_iFriendMax = 0;
    int64_t g_iTotalGuildMember = 0;
    int32_t g_TimerCount = 0;
    bool g_bIsScreenModify = false;
    std::vector<std::string> g_sGame1List;
    std::vector<std::string> GuildAry;

    // List rows and their scroller.
    std::vector<std::shared_ptr<rt::MovieClip>> g_mSocialItems;
    int32_t g_iListSelectItem = -1;
    std::shared_ptr<rt::TransformGesture> g_mGesture;
    int32_t g_iTotalListItems = 0;
    double g_iListMoveHeight = 0;
    double g_iListPrevPosY = 0;
    double g_iListDirectPosY = 0;
    int64_t g_iListMoveBeganT = 0;
    int32_t g_rankShowPage = 0;
    int32_t g_RankSelectIndex = 0;
    std::string g_rankSeleName;
    std::string g_rankSeleTitleName;
    std::vector<std::string> g_rankAr;
    std::map<int32_t, std::vector<std::shared_ptr<gameLibs::SocialData::RankParam>>> g_mRankData;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mRankItems;

    // ---- constants -------------------------------------------------------------------------
    static constexpr int32_t g_iPageListLines = 10;
    static constexpr double g_iPageListStartPosY = 38;
    static constexpr int32_t g_iSocialShowCount = 50;
    static constexpr int32_t g_iSocialCheckCount = 50;
    static constexpr int32_t g_iSocialPageBtnMax = 4;
    static constexpr int32_t kChannelRowLimit = 200;
    static constexpr size_t kChannelHistoryRows = 100;
    static constexpr size_t kSentUnits = 50;
    // Areas as x, y, width, height in window units.
    static const std::vector<double>& g_GuildIconDragArea();
    static const std::vector<double>& g_ChannelTalkListDragArea();
    // The channel page's sticker panel, as a channel is entered.
    static const std::vector<double>& g_ChannelIconDragArea();

private:
    const void* Owner() const { return static_cast<const rt::Object*>(this); }
    rt::Value CallShell(std::string_view sName, const rt::Args& aArgs = {});
    std::string OwnNickname();
    int64_t OwnID();
    void Dispatch(std::string_view sProto, const rt::Json& mPktObj);
    // A debug line of the module: the parts, then the module's name (built once).
    void Line(std::string_view sMeg, std::string_view sMore = {});
    // The checked reader of a received packet, its misses as this module's debug lines.
    OrbAPI::PacketReader Read(const rt::Json& mPktObj);

    // The icon.
    void MakeIcon();
    void SetIconListen(bool bAdd);
    void mcIconMouse(rt::Event& e);
    void onIconRelease(rt::Event& e);
    rt::Point g_pIconDownUpDistance;
    bool bIconDown_ = false;

    // The window.
    void MakeWindow();
    void setMcTalkMainScreen();
    void UIScreenModify();
    void ShowSpinner(bool bShow);
    void NewStickerPanelScroller(std::string_view sContent,
                                 const std::vector<double>& mArea = g_GuildIconDragArea());
    void StartListCheck(bool bFriend);
    void onListCheck(bool bFriend);
    std::vector<std::shared_ptr<rt::Timer>> loadTimers_;
    std::vector<std::shared_ptr<rt::Timer>> listChecks_;

    // Channel rows.
    std::shared_ptr<rt::MovieClip> ChannelRow(const rt::Json& mEntry, int32_t iIndex, bool bLive,
                                              const std::string& sDayLabel);
    void PlaceChannelRow(const std::shared_ptr<rt::MovieClip>& mRow);
    void SetChannelScroller();
    void onChannelRowClick(rt::Event& e);

    // Lists.
    std::vector<std::shared_ptr<rt::Object>> CurrentRecords() const;
    std::shared_ptr<rt::MovieClip> ListPanel() const;
    void onListMoveBegan(rt::Event& e);
    void onListMoveChanged(rt::Event& e);
    void onListMoveEnd(rt::Event& e);
    void SetTouchGestureListener(bool bAdd);
    void SetSocialItemsListen(bool bEnable, int32_t iFirst);
    void SetRankItemsListen(bool bEnable, int32_t iFirst);
    void GuardInput(rt::Event& e);
    void AskRankBoard(const std::string& sEntry);
    void SetRankTab(int32_t iTab);
    std::shared_ptr<rt::MovieClip> NewGuildRow(int32_t iIndex);
    // A history's row: the strip then follows the list with the row; a live line (bLive) sizes
    // the strip to the list as it was before the line.
    void PlaceGuildRow(const std::shared_ptr<rt::MovieClip>& mRow, double iHeight,
                       bool bLive = false);
    double g_iListStartPosY = g_iPageListStartPosY;  // the current list's top
    std::vector<int32_t> aSortState_ = {1, 1, 1, 1};
    std::shared_ptr<rt::Tween> listThrow_;

    // Player information.
    std::shared_ptr<rt::MovieClip> PlayerPanel() const;
    void SetPICLoaderListen(bool bAdd);
    void onLoadPicFinish(rt::Event& e);
    void onLoadPicError(rt::Event& e);
    void OpenGuildWeb(std::string_view sFragment, bool bLoadingPage, bool bSpinner);
    std::shared_ptr<bc::PicLoader> g_mPicLoader;
    std::unique_ptr<rt::RandomSource> random_;
};

}  // namespace modules::socialtalk
