// The lobby's social window: the friend and guild lists (fetched page by page with the
// community-list request, kept for a short reopening and kept current from status and friend
// notices), the rank boards of the current game, the invitation page, the page for a player
// without a guild, the friend-gift pool and the empty talk state. A tapped row opens the lobby's
// profile card, whose previous and next buttons walk the shown list through this window.
// The lobby controller makes the one window, slides it in and out and hands it its packets; the
// window owns its rows, its list scroller and its tweens, and nothing of the lobby or the shell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MobileLobby/LobbyData/SocialData/FriendParam.h"
#include "MobileLobby/LobbyData/SocialData/GuildParam.h"
#include "MobileLobby/LobbyData/SocialData/RankParam.h"
#include "OrbAPI/EasyUI.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"

namespace bc {
class PicLoader;
}

namespace lobby_screens {

class SocialUI : public OrbAPI::EasyUI {
    RT_OBJECT(SocialUI, OrbAPI::EasyUI)

public:
    using FriendParam = MobileLobby::LobbyData::SocialData::FriendParam;
    using GuildParam = MobileLobby::LobbyData::SocialData::GuildParam;
    using RankParam = MobileLobby::LobbyData::SocialData::RankParam;

    static constexpr std::string_view kTag = " UI : SocialUI";

    SocialUI();
    ~SocialUI() override;
    static void bindMembers(rt::ClassBinder<SocialUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- lifecycle: put on and taken off the lobby's second layer --------------------------
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- packets the lobby controller hands over ------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void Pkt_MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL(const rt::Json& mPktObj);
    void Pkt_MCI2GCT_RSP_MOBILE_GUILD_LIST_PL(const rt::Json& mPktObj);
    void Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(const rt::Json& mPktObj);
    void Pkt_MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL(const rt::Json& mPktObj);
    void Pkt_MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL(const rt::Json& mPktObj);
    void Pkt_MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL(const rt::Json& mPktObj);
    void Pkt_GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL(const rt::Json& mPktObj);
    void Pkt_WEB2GCT_RSP_INVITE_CODE(const rt::Json& mPktObj);

    // ---- pages (the tabs, the lobby and the shell call these by name) ---------------------
    // "Friend", "Guild", "Rank" (index: the rank tab), "Invite", "Gift" or "Talk".
    void ShowSocialPage(const std::string& sPage, int32_t iIndex = -1);
    void changeGift();
    void changeTalk();
    void ShowNoGuildPage(bool bShow);
    void ShowRetireGuildBtn(bool bShow);
    void ShowGuildtoAddPage();
    void ShowGift(bool bShow);
    void ShowTalk(bool bShow);
    void SetLoadingMask(bool bShow);
    void onRetireGuild();
    // Loudhailer lines and the lot's close reach the window and show nothing.
    void showMsg(const rt::Args&) {}
    void clearTalkMsg() {}

    // ---- the profile card's walk -----------------------------------------------------------
    // {iHstID, iBtnStatus, mProfile}; iHstID -1 when the selection did not move.
    rt::Json GetPrevProfileData();
    rt::Json GetNextProfileData();
    // Drops every list and the closing time, so the next opening reloads everything.
    void ClearSocialData();

    // ---- rules, open for their tests -------------------------------------------------------
    // The glide after a drag: none (settle after 0.3 s) or a target and a duration.
    struct Flick {
        bool bGlide = false;
        double iTarget = 0;
        double iSeconds = 0;
    };
    static Flick FlickOf(double iY, double iDirection, double iSeconds, double iRowHeight,
                         double iTop, double iLowest);
    // 3 the only row, 2 the last, 1 the first, 0 between.
    static int32_t ProfileBtnStatus(int32_t iRow, int32_t iTotal);
    // The status code as a sort number; on poker 12 and 11 sort first.
    static int32_t StatusSortNumber(std::string_view sStatus, std::string_view sGameName);
    struct RankTab {
        std::string sName;
        int32_t iRankNo = 0;
        int32_t iKind = -1;  // -1: no third field, the last layout
    };
    static std::vector<RankTab> ReadRankTabs(std::string_view sTabData);
    // Title states and row fields of one board kind.
    struct RankLayout {
        int32_t iRankTitle = 1;  // 0: the position title hidden
        int32_t iScoreTitle = 2, iNameTitle = 1, iCoinTitle = 4;
        enum class Field { Empty, Level, Coins, Score, Time };
        Field eScore = Field::Score;
        Field eCoin = Field::Coins;
        int32_t iAllow = 1;  // 0: unchanged
        bool bScoreAsRank = false;
    };
    static RankLayout RankLayoutOf(int32_t iKind);
    // The gift bar's fill in px (0..220).
    static double GiftBarWidth(int64_t iPool, int64_t iLine);

    // ---- window state (read by name and by tests) ------------------------------------------
    int32_t g_iSocialIndex = 0;
    bool g_bIsEnterUI = false;
    std::string g_sGameName;
    std::vector<std::string> g_sGame1List;
    std::vector<std::shared_ptr<FriendParam>> g_mFriendData;
    std::vector<std::shared_ptr<GuildParam>> g_mGuildData;
    bool g_bFriendDataFinish = false, g_bGuildDataFinish = false;
    int32_t g_iFriendDataCount = 0, g_iGuildDataCount = 0;
    int64_t g_iTotalFriends = 0, g_iFriendMax = 0;
    std::string g_sGuildName;
    int64_t g_iTotalGuildMember = 0;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mSocialItems;
    int32_t g_iListSelectItem = -1;
    int32_t g_iTotalListItems = 0;
    int64_t g_iGetLeaveUIT1 = 0;
    int64_t g_iUpdatSocialPktTime = 10000;
    int32_t g_iSocialListTimeout = 20;
    bool g_gametalkVisible = false;
    int32_t g_iPageListLines = 9;

    // scroller
    double g_iPageListStartPosY = 40;
    double g_iListMoveHeight = 0;
    int64_t g_iListMoveBeganT = 0;
    double g_iListDirectPosY = 0;
    double g_iListPrevPosY = 0;
    bool g_bNeedUpdateList = false;
    int32_t g_iSocialShowCount = 20;
    int32_t g_iSocialCheckCount = 50;

    // rank page
    std::vector<std::string> g_sRankTabName;
    std::vector<int32_t> g_iRankNo, g_iKindType;
    std::vector<std::vector<std::shared_ptr<RankParam>>> g_mRankData;
    std::vector<bool> g_bRankDataFinish;
    int32_t g_iRankSelectIndex = 0;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mRankTabItem;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mRankDataItems;
    double g_iRankTabListStartPosY = 10;

    // invitation and guild gaps
    int64_t g_iInviteFriendCD = 5000, g_iInviteFriendT1 = -5000;
    int64_t g_iSendJoinGuildCD = 3000, g_iSendJoinGuildT1 = -3000;

    // ---- the scroller (open for the pages and their tests) ---------------------------------
    void SetListGesture(double iRowHeight, int32_t iCount);
    void ReleaseListGesture();
    void SetListListen(bool bOn);
    void SetSocialItemsListen(bool bOn, int32_t iFirst);
    void SetRankItemsListen(bool bOn, int32_t iFirst);
    void CheckSocialItemStatus();
    void SetListSelectItem(int32_t iPage, int32_t iRow);
    int32_t FirstVisibleRow() const;
    bool Gliding() const { return glide_ != nullptr; }

private:
    // ---- parts ----------------------------------------------------------------------------
    std::shared_ptr<rt::MovieClip> Part(const std::string& sPath) const;
    std::shared_ptr<rt::MovieClip> ListLayer() const;  // of the page the scroller works on
    bool OnRankPage() const { return g_iSocialIndex == 2; }
    rt::Value CallShell(std::string_view sName, const rt::Args& aArgs = {});
    std::string Lang(std::string_view sKey);
    void Box(std::string_view sType, const std::string& sText, int32_t iBtnMode = 0,
             rt::Callback mFun = nullptr);
    void SendList(const std::string& sLabel, int32_t iSortType);
    void StopScroll();
    void Fit();

    // ---- tabs and pages -------------------------------------------------------------------
    void SetFunBtnListen(bool bOn);
    void onFunBtnClick(rt::Event& e);
    void onFunBtnDown(rt::Event& e);
    void onFunBtnOut(rt::Event& e);
    void HighlightTabs();
    void AskGiftData();

    // ---- the friend and guild lists -------------------------------------------------------
    void SetSocialPageStatus(bool bShow, std::string_view sKind);
    void ShowSocialPageItems();
    void RemoveSocialItems();
    void AddSocialPageItem(int32_t iIndex, const rt::Object& mRecord, bool bFriend);
    void LoadRowPicture(rt::MovieClip& mRow, const std::string& sFacebook,
                        const std::string& sAvatar);
    void RevSocialPageData(bool bFriend, int64_t iNo, bool bFinal);
    void SetSortBtnListen(bool bOn);
    void onSocialPageBtnClick(rt::Event& e);
    void DoSocialSort(int32_t iColumn, bool bAscending);
    void onSocialItemClick(rt::Event& e);
    void SetTotalText(const std::string& sText);
    rt::Json WalkProfile(bool bPrev);
    bool ListHolds(int64_t iHstID) const;

    // ---- the rank page --------------------------------------------------------------------
    void ReadRankTabData();
    void BuildRankTabs();
    void ShowRankPage(int32_t iTab);
    void SetRankPageStatus(bool bShow, int32_t iTab = 0);
    void ShowRankPageItems(int32_t iKind, const std::vector<std::shared_ptr<RankParam>>& aRows);
    void RemoveRankItems();
    void onRankPageBtnClick(rt::Event& e);
    void onRankItemClick(rt::Event& e);
    void SetRankTabListen(bool bOn);
    void SetRankTabGesture();
    void ReleaseRankTabGesture();
    void onRankTabMoveBegan(rt::Event& e);
    void onRankTabMoveEnd(rt::Event& e);
    bool RankRowsTakeTaps() const;
    int32_t SelectedRankNo() const;

    // ---- the invitation, no-guild and gift pages ------------------------------------------
    void PrepareInvitePage();
    void SetInvitePageStatus(bool bShow);
    void onInviteBtnDown(rt::Event& e);
    void onInviteBtnOut(rt::Event& e);
    void onInviteBtnClick(rt::Event& e);
    void onRetireClick(rt::Event& e);
    void onGiftSendClick(rt::Event& e);
    void onGiftHelpClick(rt::Event& e);
    void ArmGiftSend(bool bOn);

    // ---- the scroller's events ------------------------------------------------------------
    void onListMoveBegan(rt::Event& e);
    void onListMoveEnd(rt::Event& e);
    void SetGestureListen(bool bOn);

    std::shared_ptr<rt::TransformGesture> g_mGesture;
    std::shared_ptr<rt::Tween> glide_;
    std::shared_ptr<rt::TransformGesture> rankTabGesture_;
    std::vector<std::shared_ptr<bc::PicLoader>> pictures_;
    bool fitted_ = false;
    bool tabsArmed_ = false;
    bool sortArmed_ = false;
    bool inviteArmed_ = false;
    bool retireArmed_ = false;
    bool giftSendArmed_ = false;
    bool giftHelpArmed_ = false;
    bool rankTabsArmed_ = false;
};

}  // namespace lobby_screens
