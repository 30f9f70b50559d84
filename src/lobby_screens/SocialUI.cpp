/*
 * Opens and closes the social window, switches its pages and hands packets to their handlers. A
 * tab tap or a call by name ends in ShowSocialPage, which sets g_iSocialIndex; the list handlers
 * test that index before they take a reply. A list request starts a watch, a reply stops it, and
 * the finish flags and page counts decide whether a page is drawn from memory or asked for again.
 * ezDoInit must run before the pages can be used, and ezDoRelease stops tweens, gestures and
 * listeners but keeps the friend and guild records for a quick reopening.
 */
#include "lobby_screens/SocialUI.h"

#include <exception>

#include "BasicClient/InlineFont.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "OrbAPI/LanguageText.h"
#include "OrbParam.h"
#include "lobby_screens/RewardClips.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/DisplayEvents.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;
using MobileLobby::LobbyData::Protocol;

const ScreenRegistration<SocialUI> kRegistration("SocialUI");

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kOut = rt::MouseEvent::ROLL_OUT;
constexpr std::string_view kGiftPool = "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL";
// Covers FunName(0) to FunName(5). The talk page uses index 6 and so has no tab of its own.
constexpr int32_t kTabCount = 6;

// The packets the window takes before it was ever shown.
bool OnlyDataPacket(std::string_view proto) {
    return proto == Protocol::MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL ||
           proto == Protocol::MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL ||
           proto == Protocol::MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL;
}

}  // namespace

// The optional layers start hidden, so they do not show before the first ezDoInit. A part that is
// absent from the art is skipped.
SocialUI::SocialUI() {
    setName("SocialUI");
    if (auto gift = Part("SocialUI_mc.gift_mc")) gift->setVisible(false);
    if (auto noGuild = Part("SocialUI_mc.NoGuild_mc")) noGuild->setVisible(false);
    if (auto mask = Part("SocialUI_mc.LoadingMask_mc")) mask->setVisible(false);
    if (auto bg = Part("SocialUI_mc.OrbSocialPage_mc.ListLayer_mc.BG_mc")) bg->setCacheAsBitmap(true);
    // Each list shows through its mask only.
    for (const char* page : {"SocialUI_mc.OrbSocialPage_mc", "SocialUI_mc.OrbRank_mc"}) {
        auto layer = Part(std::string(page) + ".ListLayer_mc");
        auto mask = Part(std::string(page) + ".ListMask_mc");
        if (layer && mask) layer->setMask(mask);
    }
    if (auto strip = Part("SocialUI_mc.OrbRank_mc.TabList_mc"))
        if (auto mask = Part("SocialUI_mc.OrbRank_mc.TabListMask_mc")) strip->setMask(mask);
}

// Either gesture can still be held here if the window is destroyed without a release.
SocialUI::~SocialUI() {
    if (g_mGesture) g_mGesture->dispose();
    if (rankTabGesture_) rankTabGesture_->dispose();
}

void SocialUI::bindMembers(rt::ClassBinder<SocialUI>& b) {
    using C = SocialUI;
    // The lobby and the shell reach the window through these strings, so renaming one breaks
    // callers the compiler cannot check. The -1 repeats the header's default for iIndex, since a
    // call by name does not see C++ default arguments.
    b.method("ShowSocialPage", &C::ShowSocialPage, {int32_t{-1}})
        .method("changeGift", &C::changeGift)
        .method("changeTalk", &C::changeTalk)
        .method("ShowNoGuildPage", &C::ShowNoGuildPage)
        .method("ShowRetireGuildBtn", &C::ShowRetireGuildBtn)
        .method("ShowGuildtoAddPage", &C::ShowGuildtoAddPage)
        .method("ShowGift", &C::ShowGift)
        .method("ShowTalk", &C::ShowTalk)
        .method("SetLoadingMask", &C::SetLoadingMask)
        .method("GetPrevProfileData", &C::GetPrevProfileData)
        .method("GetNextProfileData", &C::GetNextProfileData)
        .method("ClearSocialData", &C::ClearSocialData)
        .method("onRetireGuild", &C::onRetireGuild)
        .method("Pkt_GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL", &C::Pkt_GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL)
        .method("Pkt_WEB2GCT_RSP_INVITE_CODE", &C::Pkt_WEB2GCT_RSP_INVITE_CODE)
        .variadic("showMsg", [](C&, const rt::Args&) { return rt::Value(); })
        .method("clearTalkMsg", &C::clearTalkMsg)
        .field("g_iSocialIndex", &C::g_iSocialIndex)
        .field("g_gametalkVisible", &C::g_gametalkVisible)
        .field("g_iPageListLines", &C::g_iPageListLines)
        .field("g_iListSelectItem", &C::g_iListSelectItem)
        .field("g_iTotalListItems", &C::g_iTotalListItems);
}

// ---- helpers -----------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> SocialUI::Part(const std::string& sPath) const {
    return childAs<rt::MovieClip>(sPath);
}

// A missing shell or an unknown method is logged and gives an empty value, so a caller cannot tell
// that from a method that returned nothing.
rt::Value SocialUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    auto shell = ezGetMainLoop();
    rt::Value out;
    if (!shell || !shell->tryCallMethod(sName, aArgs, &out))
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No shell operation" + ezUITag());
    return out;
}

std::string SocialUI::Lang(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}

void SocialUI::Box(std::string_view sType, const std::string& sText, int32_t iBtnMode,
                   rt::Callback mFun) {
    ezSetMegBoxStatus(true, sType, sText, iBtnMode, {}, false, std::move(mFun));
}

// The inner request travels as text inside the outer packet, hence the dump. The watch key, such
// as "Social&FRIEND&-1", is written out again in the list reply handlers when they wait for a
// further page, so both places must keep the same form.
void SocialUI::SendList(const std::string& sLabel, int32_t iSortType) {
    const rt::Json payload = {{"proto", Protocol::GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL},
                              {"sort_type", iSortType}};
    ezDoSendPktProc({{"proto", Protocol::GCT2GWY_REQ_COMMUNITY_LIST},
                     {"label_type", sLabel},
                     {"payload", payload.dump()}},
                    kTag);
    ezStartWatchProcess("Social&" + sLabel + "&" + std::to_string(iSortType), g_iSocialListTimeout,
                        kTag);
}

// Both list layers are stopped whatever page is current, because a page switch may leave the old
// one moving. glide_ is reset as well as killed, since Gliding() only tests the pointer.
void SocialUI::StopScroll() {
    if (glide_) {
        glide_->kill();
        glide_.reset();
    }
    for (const char* path : {"SocialUI_mc.OrbSocialPage_mc.ListLayer_mc", "SocialUI_mc.OrbRank_mc.ListLayer_mc"})
        if (auto layer = Part(path)) {
            rt::Tween::killTweensOf(layer.get());
            layer->stopDrag();
        }
}

// ---- opening and closing -----------------------------------------------------------------------

void SocialUI::Fit() {
    // The changes add to the current sizes, so a second run would stretch the window again;
    // fitted_ in ezDoInit prevents that. A position of -1 means no adjustment.
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!gct) return;
    if (gct->bIsWidthScreen) {
        if (gct->iMobileModifyPosX != -1) setX(gct->iMobileModifyPosX);
    } else if (gct->iMobileModifyPosY != -1) {
        g_iPageListLines = 10;
        // The parts grow by twice the offset while the invitation page moves down by it once. With
        // iMobileModifyPosY at 30, the masks and drag areas become 60 taller and the invitation
        // page moves by 30.
        const double grow = 2.0 * gct->iMobileModifyPosY;
        for (const char* path :
             {"SocialUI_mc.OrbSocialPage_mc.ListMask_mc", "SocialUI_mc.OrbSocialPage_mc.DragArea_mc",
              "SocialUI_mc.OrbRank_mc.TabListMask_mc", "SocialUI_mc.OrbRank_mc.TabDrag_mc",
              "SocialUI_mc.OrbRank_mc.ListMask_mc", "SocialUI_mc.OrbRank_mc.DragArea_mc"})
            if (auto part = childAs<rt::DisplayObject>(path)) part->setHeight(part->height() + grow);
        if (auto invite = Part("SocialUI_mc.InvitePage_mc"))
            invite->setY(invite->y() + gct->iMobileModifyPosY);
    }
    for (const char* path : {"SocialUI_mc.OrbSocialPage_mc", "SocialUI_mc.OrbRank_mc",
                             "SocialUI_mc.InvitePage_mc", "SocialUI_mc.Total_txt"})
        if (auto part = childAs<rt::DisplayObject>(path)) bc::InlineFont::SetUIInlineFont(part.get());
}

// Without a main loop nothing past the base class is set up. The order of the steps matters: the
// rank tabs must be read before the rank lists are sized, and the gift page is chosen before old
// lists are dropped or kept.
void SocialUI::ezDoInit() {
    EasyUI::ezDoInit();
    if (!ezGetMainLoop()) return;
    // 1. the status names
    g_sGame1List = {""};
    {
        const std::string names = Lang("SocialMsg24");
        size_t from = 0;
        for (size_t at = names.find('&');; at = names.find('&', from)) {
            g_sGame1List.push_back(names.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
    }
    g_sRankTabName.clear();
    g_iRankNo.clear();
    g_iKindType.clear();
    // 2. the fit, once in the window's life
    if (!fitted_) {
        fitted_ = true;
        Fit();
    }
    // 3. the invitation page's fixed texts
    PrepareInvitePage();
    // 4.
    if (auto orb = ezAs<OrbParam>(ezGetOrbParam())) g_sGameName = orb->sGameType;
    // 5.
    g_bIsEnterUI = true;
    SetLoadingMask(false);
    SetFunBtnListen(true);
    SetRankPageStatus(false);
    SetInvitePageStatus(false);
    SetSocialPageStatus(true, "Friend");
    // 6. the rank tabs of the current game
    ReadRankTabData();
    BuildRankTabs();
    // 7. the window always opens on the gift pool
    g_bIsEnterUI = true;
    AskGiftData();
    ShowSocialPage("Gift");
    // 8. the lists survive a short closing only
    const int64_t now = rt::EventLoop::current().getTimer();
    // A list closed at 50000 is kept when the window reopens at 58000 and dropped at 61000; a gap
    // of exactly 10000 still keeps it. An empty friend list forces a reload whatever the gap,
    // which covers the first opening.
    if (now - g_iGetLeaveUIT1 > g_iUpdatSocialPktTime || g_mFriendData.empty()) {
        g_mFriendData.clear();
        g_mGuildData.clear();
        // One list and one finish flag per rank tab, so a tab number can index both.
        g_mRankData.assign(g_iRankNo.size(), {});
        g_bRankDataFinish.assign(g_iRankNo.size(), false);
        g_bFriendDataFinish = g_bGuildDataFinish = false;
        g_iFriendDataCount = g_iGuildDataCount = 0;
    } else {
        g_mRankData.resize(g_iRankNo.size());
        // Kept rank rows still count as unfinished. The friend and guild flags are left as they
        // were, so those pages can be drawn without a request.
        g_bRankDataFinish.assign(g_iRankNo.size(), false);
    }
    // 9. the shell's invite button opens the invitation page
    if (auto shell = ezGetMainLoop(); shell && shell->getProperty("g_InviteFriend").toBool()) {
        ShowSocialPage("Invite");
        ShowNoGuildPage(false);
        ShowRetireGuildBtn(false);
    }
}

// The friend and guild records and their page counts stay, and the closing time is noted for the
// age test in ezDoInit. Tweens and gestures end before the base class releases, so none of them
// goes on moving a closed window.
void SocialUI::ezDoRelease() {
    std::fill(g_bRankDataFinish.begin(), g_bRankDataFinish.end(), false);
    SetLoadingMask(false);
    // A release can also run when no event loop exists; the old closing time then stays.
    if (rt::EventLoop::hasCurrent()) g_iGetLeaveUIT1 = rt::EventLoop::current().getTimer();
    StopScroll();
    rt::Tween::killTweensOf(this);
    rt::killOwned(this);
    SetFunBtnListen(false);
    SetRankPageStatus(false);
    SetInvitePageStatus(false);
    SetSocialPageStatus(false, "");
    ReleaseListGesture();
    ReleaseRankTabGesture();
    EasyUI::ezDoRelease();
}

// The release comes first, while the lists its rows were drawn from still exist. The friend and
// guild finish flags are not touched here: the emptied friend list makes the next ezDoInit reset
// them.
void SocialUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    ShowRetireGuildBtn(false);
    ShowGift(false);
    ArmGiftSend(false);
    for (auto& loader : pictures_) loader->Unload();
    pictures_.clear();
    g_mFriendData.clear();
    g_mGuildData.clear();
    g_mRankData.clear();
    g_bRankDataFinish.clear();
    EasyUI::DisposeUI(sName);
}

// Rows already on screen are not removed. A tap on one is ignored, because onSocialItemClick
// checks the row number against the emptied list.
void SocialUI::ClearSocialData() {
    g_mFriendData.clear();
    g_mGuildData.clear();
    g_mRankData.clear();
    g_bRankDataFinish.clear();
    g_bFriendDataFinish = g_bGuildDataFinish = false;
    g_iFriendDataCount = g_iGuildDataCount = 0;
    g_iGetLeaveUIT1 = 0;
}

// ---- tabs --------------------------------------------------------------------------------------

void SocialUI::SetFunBtnListen(bool bOn) {
    // Repeated calls with the same state do nothing, so each listener is added and removed once.
    if (tabsArmed_ == bOn) return;
    tabsArmed_ = bOn;
    for (int32_t i = 0; i < kTabCount; ++i) {
        auto tab = Part("SocialUI_mc." + FunName(i));
        if (!tab) continue;
        tab->setMouseChildren(false);
        tab->setButtonMode(bOn);
        tab->gotoAndStop(rt::Value(1));
        Arm(tab, kClick, this, &SocialUI::onFunBtnClick, bOn);
        // Tab 4 leaves the window and never becomes the current page, so its pressed look comes
        // from the mouse events instead of from HighlightTabs.
        if (i == 4) {
            Arm(tab, kDown, this, &SocialUI::onFunBtnDown, bOn);
            Arm(tab, kOut, this, &SocialUI::onFunBtnOut, bOn);
        }
    }
}

void SocialUI::onFunBtnDown(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(2));
}

void SocialUI::onFunBtnOut(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(1));
}

// A tap on the tab of the current page is ignored. Index 4 is never current, so the leave tab
// always gets through.
void SocialUI::onFunBtnClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!tab) return;
    const int32_t n = FunNumber(tab->name());
    if (n < 0 || n == g_iSocialIndex) return;
    PlayBtnSE(*this);
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    switch (n) {
        case 0:
            ShowSocialPage("Friend");
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            ShowGift(false);
            break;
        case 1:
            SetTotalText("");
            // Missing player data is treated like having no guild.
            if (player && player->iGuildID > 0) {
                ShowSocialPage("Guild");
                ShowRetireGuildBtn(true);
            } else {
                ShowNoGuildPage(true);
                ShowRetireGuildBtn(false);
            }
            ShowGift(false);
            break;
        case 2:
            SetTotalText("");
            ShowSocialPage("Rank", 0);
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            ShowGift(false);
            break;
        case 3:
            ShowSocialPage("Invite");
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            ShowGift(false);
            break;
        case 4:
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            if (auto* b = dynamic_cast<rt::MovieClip*>(tab)) b->gotoAndStop(rt::Value(1));
            // The watch is stopped before the lobby closes the window, so a pending list request
            // cannot time out after the player has left.
            ezKillWatchProcess();
            CallLobby(*this, "LeaveScoial");
            ShowGift(false);
            break;
        case 5:
            changeGift();
            break;
        default:
            break;
    }
}

// Data the lobby already holds is not asked for again. A missing lobby counts as having none.
void SocialUI::AskGiftData() {
    auto lobby = ezGetInterface("LobbyUI");
    if (lobby && lobby->getProperty("bGiftData").toBool()) return;
    ezSetLoadingPage(4);
    ezStartWatchProcess("Normal", 10, kTag);
    CallLobby(*this, "get_LOGIN_GIFT");
}

void SocialUI::changeGift() {
    // Set before the switch, so that ShowSocialPage leaves the loading mask down.
    g_bIsEnterUI = true;
    AskGiftData();
    ShowSocialPage("Gift");
    ShowNoGuildPage(false);
    ShowRetireGuildBtn(false);
}

void SocialUI::changeTalk() {
    g_bIsEnterUI = true;
    ShowSocialPage("Talk");
    ShowNoGuildPage(false);
    ShowRetireGuildBtn(false);
}

// On the talk page the index is 6, which matches no tab, so all six go to frame 1.
void SocialUI::HighlightTabs() {
    for (int32_t i = 0; i < kTabCount; ++i)
        if (auto tab = Part("SocialUI_mc." + FunName(i)))
            tab->gotoAndStop(rt::Value(i == g_iSocialIndex ? 2 : 1));
}

// ---- page switch -------------------------------------------------------------------------------

void SocialUI::ShowSocialPage(const std::string& sPage, int32_t iIndex) {
    // The flag works for one switch only; the next call raises the mask unless the flag is set
    // again.
    if (g_bIsEnterUI) {
        g_bIsEnterUI = false;
    } else {
        SetLoadingMask(true);
    }
    StopScroll();
    if (sPage == "Friend" || sPage == "Guild") {
        const bool bFriend = sPage == "Friend";
        g_iSocialIndex = bFriend ? 0 : 1;
        bool& finished = bFriend ? g_bFriendDataFinish : g_bGuildDataFinish;
        int32_t& pages = bFriend ? g_iFriendDataCount : g_iGuildDataCount;
        const bool empty = bFriend ? g_mFriendData.empty() : g_mGuildData.empty();
        const bool wasFinished = finished;
        // An unfinished list keeps its page count, so a repeated request does not add the same
        // rows twice: with 2 pages taken, pages 1 and 2 are dropped and page 3 joins. A finished
        // but empty list starts again from 0, otherwise its new page 1 would be dropped as already
        // taken.
        if (!finished || empty) {
            finished = false;
            if (wasFinished) pages = 0;
            // While its list is on its way the page shows nothing of another page: rows left up
            // would no longer follow their records (a removed friend would stay on show).
            SetInvitePageStatus(false);
            SetSocialPageStatus(false, "");
            SetRankPageStatus(false);
            SendList(bFriend ? "FRIEND" : "GUILD", -1);
        } else {
            SetSocialPageStatus(true, sPage);
        }
        if (wasFinished) ezSetLoadingPage(1);
    } else if (sPage == "Rank") {
        g_iSocialIndex = 2;
        ShowRankPage(iIndex);
    } else if (sPage == "Invite") {
        g_iSocialIndex = 3;
        SetInvitePageStatus(true);
    } else if (sPage == "Gift") {
        g_iSocialIndex = 5;
        SetInvitePageStatus(false);
        SetSocialPageStatus(false, "");
        SetRankPageStatus(false);
        ShowGift(true);
    } else if (sPage == "Talk") {
        g_iSocialIndex = 6;
        SetInvitePageStatus(false);
        SetSocialPageStatus(false, "");
        SetRankPageStatus(false);
        ShowGift(false);
        SetLoadingMask(false);
    }
    ShowTalk(sPage == "Talk");
    if (sPage != "Gift") ShowGift(false);
    HighlightTabs();
}

// Only records the state, which others can read by name.
void SocialUI::ShowTalk(bool bShow) {
    g_gametalkVisible = bShow;
}

void SocialUI::SetLoadingMask(bool bShow) {
    if (auto mask = Part("SocialUI_mc.LoadingMask_mc")) mask->setVisible(bShow);
}

// ---- packet intake -----------------------------------------------------------------------------

void SocialUI::ezRevProtocol(const rt::Json& mPktObj) {
    const auto found = mPktObj.is_object() ? mPktObj.find("proto") : mPktObj.end();
    const std::string proto =
        found != mPktObj.end() && found->is_string() ? found->get<std::string>() : std::string();
    if (proto == kGiftPool) return Pkt_GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL(mPktObj);
    if (proto == Protocol::GWY2GCT_NTF_CHAT) return;
    if (!ezGetMainLoop() && !OnlyDataPacket(proto)) return;
    // An exception from a malformed packet is logged with the packet's name and goes no further.
    // Changes the handler made before the throw remain.
    const auto guarded = [&](void (SocialUI::*handler)(const rt::Json&)) {
        try {
            (this->*handler)(mPktObj);
        } catch (const std::exception& e) {
            ezPushDebugMeg("Proc == ezRevProtocol Error : " + proto + " " + e.what() + ezUITag());
        }
    };
    if (proto == Protocol::MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL) {
        guarded(&SocialUI::Pkt_MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL);
    } else if (proto == Protocol::MCI2GCT_RSP_MOBILE_GUILD_LIST_PL) {
        guarded(&SocialUI::Pkt_MCI2GCT_RSP_MOBILE_GUILD_LIST_PL);
    } else if (proto == Protocol::GWY2GCT_RSP_MOBILE_RANK_LIST) {
        guarded(&SocialUI::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST);
    } else if (proto == Protocol::MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL) {
        guarded(&SocialUI::Pkt_MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL);
    } else if (proto == Protocol::MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL) {
        guarded(&SocialUI::Pkt_MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL);
    } else if (proto == Protocol::MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL) {
        guarded(&SocialUI::Pkt_MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL);
    } else if (proto == Protocol::WEB2GCT_RSP_INVITE_CODE) {
        guarded(&SocialUI::Pkt_WEB2GCT_RSP_INVITE_CODE);
    }
}

}  // namespace lobby_screens
