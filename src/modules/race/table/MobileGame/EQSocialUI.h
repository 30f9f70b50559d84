// The race table's community panel, used as its rank panel: five function buttons (friends,
// guild, rank boards, invitations, close), the rank page's tab strip with its drag and the board
// request a tab sends, the guild and invitation pages, its loading mask and its screen fit. The
// table controller opens and closes it by adding and removing it, and draws the boards it is sent
// into the rank page itself: the panel takes no packets. Made once per table visit; its work runs
// under the table's owner key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace rt {
class TransformGesture;
}

namespace modules::race {

class EQSocialUI : public OrbAPI::EasyUI {
    RT_OBJECT(EQSocialUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " UI : SocialUI";
    EQSocialUI();
    ~EQSocialUI() override;
    static void bindMembers(rt::ClassBinder<EQSocialUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }

    // ---- opening and closing (the table adds and removes the panel) -----------------------
    void ezDoInit() override;
    void ezDoRelease() override;
    void UIScreenModify();

    // ---- pages -----------------------------------------------------------------------------
    // "Friend", "Guild", "Rank" (on the tab) or "Invite".
    void ShowSocialPage(const std::string& sPage, int32_t iTab = -1);
    void SetLoadingMask(bool bShow);
    void Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(const std::string& sLabel, int32_t iSort);
    void SetSocialPageStatus(bool bShow, const std::string& sPage = "");

    // ---- rank page -------------------------------------------------------------------------
    void ShowRankTabItems(const std::vector<std::string>& names);
    void ShowRankPage(int32_t index);
    void SetRankPageStatus(bool bShow, int32_t index = 0);
    void ShowRankPageItems(int32_t iKind);
    void SetRankPageBtnListen(bool bAdd, bool bKeepFrames = false);
    void SetRankTabGesture();
    void ReleaseRankTabGesture();
    // The heading frames of a layout kind: Rank_mc (0 hidden), Score_mc, Name_mc, Coin_mc.
    static std::array<int32_t, 4> HeaderFrames(int32_t iKind);

    // ---- guild and invitation pages --------------------------------------------------------
    void ShowNoGuildPage(bool bShow);
    void ShowRetireGuildBtn(bool bShow);
    void onRetireGuild();
    void SetInvitePageStatus(bool bShow);
    void NickNameAddFriend(const std::string& sNickname);
    void SendInviteCode(const std::string& sCode);
    void Pkt_GCT2WEB_REQ_INVITE_CODE(const std::string& sUrl);
    // The LINE share's address, or "" when it may not be opened.
    std::string LineAddress();
    void lineFunction();

    // ---- state -----------------------------------------------------------------------------
    int32_t g_iFunBtnMax = 5;
    int32_t g_iSocialIndex = 0;
    int32_t g_iSocialPageBtnMax = 5;
    int32_t g_iSocialListTimeout = 20;
    bool g_bIsEnterUI = false;
    bool g_bIsScreenModify = false;
    std::vector<std::string> g_sRankTabName;
    std::vector<int32_t> g_iRankNo, g_iKindType;
    std::vector<bool> g_bRankDataFinish;
    int32_t g_iRankSelectIndex = 0;
    int32_t g_iRankPageBtnMax = 0;
    double g_iRankTabListStartPosY = 10;
    double g_iListMoveTimeData0 = 0.3;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mRankTabItem;
    std::shared_ptr<rt::TransformGesture> g_mRankGesture;
    int64_t g_iSendJoinGuildT1 = -3000, g_iSendJoinGuildCD = 3000;
    int64_t g_iInviteFriendT1 = -5000, g_iInviteFriendCD = 5000;
    int32_t g_iInvitePageBtnMax = 4;
    bool g_bMarkCode = false;  // the mark rule's answer, applied while the invitation page shows

    std::shared_ptr<rt::MovieClip> Clip(std::string_view sPath) const;
    std::shared_ptr<rt::TextField> Text(std::string_view sPath) const;

private:
    void SetFunBtnListen(bool bAdd);
    void onFunBtnClick(rt::Event& e);
    void onFunBtnDown(rt::Event& e);
    void onFunBtnOut(rt::Event& e);
    void ShowSelectPage();
    void onRankPageBtnClick(rt::Event& e);
    void onRankTabMoveBegan(rt::Event& e);
    void onRankTabMoveEnd(rt::Event& e);
    void RemoveRankTabItems();
    void StopRowLayers();
    void onRetireGuildBtnClick(rt::Event& e);
    void SetInvitePageBtnListen(bool bAdd);
    void onInvitePageBtnClick(rt::Event& e);
    void onInvitePageBtnDown(rt::Event& e);
    void onInvitePageBtnOut(rt::Event& e);
    void ApplyMark();
    void PrepareInvitePage();
    std::string Lang(std::string_view sKey);
    bool HasLang(std::string_view sKey);
    void PlayBtnSE();
    int64_t Now() const;
};

// The number between `prefix` and "_mc" of a clip's name ("Fun3_mc" gives 3); -1 otherwise.
int32_t NumberInName(std::string_view sName, std::string_view sPrefix = "Fun");

}  // namespace modules::race
