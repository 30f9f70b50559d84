// The rank panel's frame (opening, closing, function buttons, pages, list requests, mask and
// screen fit), its rank page (tab strip, tab taps, board requests, headings, strip drag) and its
// guild and invitation pages (retire, friendship by nickname, invitation code, LINE share).
#include "modules/race/table/MobileGame/EQSocialUI.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/LanguageText.h"
#include "OrbParam.h"
#include "modules/race/table/MobileGame/RankTabs.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/native/Navigation.h"
#include "runtime/net/Url.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

// Runs a panel whose friend, guild, rank and invitation pages sit behind one row of buttons. A
// button tap goes through ShowSocialPage and a tab tap through ShowRankPage; these record the
// selection, then send a list request or switch a page's visibility. g_iSocialIndex and
// g_iRankSelectIndex hold that selection and drive both the highlights and the refusal of repeated
// taps. The tab names, rank numbers and kinds are parallel lists that ezDoInit fills before it
// opens a page. Chat, invitation code and guild retirement requests leave through the main loop
// object, and ezDoRelease takes off listeners, tweens and the strip's gesture.
RT_REGISTER_CLASS("EQSocialUI", EQSocialUI);

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

// Reads the digits between the prefix and the first "_mc": with prefix "Fun", "Fun12_mc" gives 12,
// while "Fun_mc", "Funx_mc" and a name without "_mc" give -1. Text after "_mc" is ignored.
int32_t NumberInName(std::string_view sName, std::string_view sPrefix) {
    if (sName.rfind(sPrefix, 0) != 0) return -1;
    std::string_view rest = sName.substr(sPrefix.size());
    const size_t end = rest.find("_mc");
    if (end == std::string_view::npos || end == 0) return -1;
    int32_t n = 0;
    for (char c : rest.substr(0, end)) {
        // The size test runs before the multiplication, so n is at most 100000 when it is
        // multiplied and at most 1000009 afterwards, which fits int32_t. A further digit after
        // that gives -1.
        if (c < '0' || c > '9' || n > 100000) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

namespace {

constexpr const char* kPanel = "SocialUI_mc.";

// Uses the object the listener sits on, not the child that was hit. A target that is no display
// object gives an empty name, which both number readers turn into -1, so the click handlers do
// nothing with it beyond the button sound.
std::string NameOf(const rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    return target ? target->name() : std::string();
}

// Takes the part after the last underscore, so "RankTabItem_3" hands "3" to LeadingWhole. This is
// the counterpart of the names ShowRankTabItems gives to the tabs.
int32_t IndexAfterUnderscore(const std::string& sName) {
    const size_t at = sName.rfind('_');
    if (at == std::string::npos) return -1;
    return LeadingWhole(std::string_view(sName).substr(at + 1));
}

// Falls back to an empty clip when the symbol is absent or is not a movie clip, so the result is
// never null and ShowRankTabItems can use it without a test.
std::shared_ptr<rt::MovieClip> LibraryClip(std::string_view sSymbol) {
    auto domain = rt::ApplicationDomain::current();
    std::shared_ptr<rt::MovieClip> made;
    if (domain && domain->hasDefinition(sSymbol))
        made = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(sSymbol));
    return made ? made : std::make_shared<rt::MovieClip>();
}

}  // namespace

EQSocialUI::EQSocialUI() {
    stop();
    // Construction: the no-guild page starts hidden; the list page's background is one bitmap.
    if (auto n = Clip("NoGuild_mc")) n->setVisible(false);
    if (auto bg = Clip("OrbSocialPage_mc.ListLayer_mc.BG_mc")) bg->setCacheAsBitmap(true);
    for (const char* page : {"OrbSocialPage_mc.", "OrbRank_mc."}) {
        auto layer = Clip(std::string(page) + "ListLayer_mc");
        auto mask = Clip(std::string(page) + "ListMask_mc");
        if (layer && mask) layer->setMask(mask);
    }
    if (auto strip = Clip("OrbRank_mc.TabList_mc"))
        if (auto mask = Clip("OrbRank_mc.TabListMask_mc")) strip->setMask(mask);
}

EQSocialUI::~EQSocialUI() = default;

void EQSocialUI::bindMembers(rt::ClassBinder<EQSocialUI>& b) {
    using C = EQSocialUI;
    // The default of -1 lets a bound caller name only the page; ShowSocialPage turns a negative
    // tab into tab 0.
    b.method("ShowSocialPage", &C::ShowSocialPage, {-1})
        .method("SetLoadingMask", &C::SetLoadingMask)
        .method("ShowNoGuildPage", &C::ShowNoGuildPage)
        .method("ShowRetireGuildBtn", &C::ShowRetireGuildBtn)
        .field("g_iSocialIndex", &C::g_iSocialIndex)
        .field("g_iRankSelectIndex", &C::g_iRankSelectIndex);
}

// Paths are relative to the panel clip, so the panel clip itself can't be reached this way;
// ezDoRelease and UIScreenModify look it up directly. Callers test the result, since a skin may
// lack a part.
std::shared_ptr<rt::MovieClip> EQSocialUI::Clip(std::string_view sPath) const {
    return childAs<rt::MovieClip>(std::string(kPanel) + std::string(sPath));
}
std::shared_ptr<rt::TextField> EQSocialUI::Text(std::string_view sPath) const {
    return childAs<rt::TextField>(std::string(kPanel) + std::string(sPath));
}

std::string EQSocialUI::Lang(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}
bool EQSocialUI::HasLang(std::string_view sKey) {
    return !OrbAPI::RecordField(ezGetLanguageObj(), sKey).isNull();
}
void EQSocialUI::PlayBtnSE() {
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
}
// Gives 0 when no event loop runs. The cooldowns subtract two of these readings, so only
// differences matter, not the absolute value.
int64_t EQSocialUI::Now() const {
    return rt::EventLoop::hasCurrent() ? rt::EventLoop::current().getTimer() : 0;
}

// ---- opening and closing -----------------------------------------------------------------------

void EQSocialUI::ezDoInit() {
    // The order counts: the layout is fitted first, then old listeners and pages are switched off,
    // then the tab lists are filled, and only then is a page opened. Opening the rank page before
    // the lists are filled would make ShowRankPage find no index 0 and send no request.
    UIScreenModify();
    PrepareInvitePage();
    // Makes the next ShowSocialPage call skip its own loading mask; that call clears the flag, so
    // later page changes raise the mask.
    g_bIsEnterUI = true;
    SetLoadingMask(false);
    SetFunBtnListen(true);
    SetRankPageStatus(false);
    SetInvitePageStatus(false);
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    g_sRankTabName.clear();
    g_iRankNo.clear();
    g_iKindType.clear();
    // One tab adds one entry to each of the three lists, so a single index selects the name, the
    // rank number and the kind. Without lobby data the parser gets an empty string.
    for (const RankTab& t : ReadRankTabs(lobby ? lobby->sSocialRankTabData : std::string())) {
        g_sRankTabName.push_back(t.sName);
        g_iRankNo.push_back(t.iRankNo);
        g_iKindType.push_back(t.iKind);
    }
    ShowRankTabItems(g_sRankTabName);
    // Sized after the rank numbers, with one flag for each tab.
    g_bRankDataFinish.assign(g_iRankNo.size(), false);
    auto shell = ezGetMainLoop();
    const bool invite = shell && shell->getProperty("g_InviteFriend").toBool();
    if (invite) {
        ShowSocialPage("Invite");
        ShowNoGuildPage(false);
        ShowRetireGuildBtn(false);
    } else {
        ShowSocialPage("Rank", 0);
    }
}

void EQSocialUI::ezDoRelease() {
    g_bRankDataFinish.assign(6, false);
    SetLoadingMask(false);
    rt::Tween::killTweensOf(this);
    // The empty string stands for the panel clip itself, because Clip puts "SocialUI_mc." in front
    // of every path.
    for (const char* c : {"", "OrbRank_mc.ListLayer_mc", "OrbSocialPage_mc.ListLayer_mc"})
        if (auto clip = *c ? Clip(c) : childAs<rt::MovieClip>("SocialUI_mc")) rt::Tween::killTweensOf(clip.get());
    SetFunBtnListen(false);
    SetRankPageStatus(false);
    SetInvitePageStatus(false);
    SetSocialPageStatus(false);
    ReleaseRankTabGesture();
    ezPrintListenList(ezUITag());
}

void EQSocialUI::UIScreenModify() {
    // The fit may be applied only once, because the heights below are increased from their current
    // values. The flag is set only after the parameters were found, so a call that comes too early
    // leaves the fit open for the next one.
    if (g_bIsScreenModify || !ezGetMainLoop()) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!gct) return;
    g_bIsScreenModify = true;
    if (gct->bIsWidthScreen) {
        if (gct->iMobileModifyPosX != -1)
            if (auto p = childAs<rt::MovieClip>("SocialUI_mc")) p->setX(gct->iMobileModifyPosX);
    } else if (gct->iMobileModifyPosY != -1) {
        // Each mask and drag area grows by twice the offset and the invitation page moves by one
        // offset. With 20, a height of 400 becomes 440 and the page goes down 20; a second run
        // would make it 480. An offset of -1 means no change.
        const double dy = gct->iMobileModifyPosY;
        for (const char* c : {"OrbSocialPage_mc.ListMask_mc", "OrbSocialPage_mc.DragArea_mc",
                              "OrbRank_mc.TabListMask_mc", "OrbRank_mc.TabDrag_mc",
                              "OrbRank_mc.ListMask_mc", "OrbRank_mc.DragArea_mc"})
            if (auto clip = Clip(c)) clip->setHeight(clip->height() + 2 * dy);
        if (auto page = Clip("InvitePage_mc")) page->setY(page->y() + dy);
    }
}

// ---- function buttons --------------------------------------------------------------------------

void EQSocialUI::SetFunBtnListen(bool bAdd) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto b = Clip("Fun" + std::to_string(i) + "_mc");
        if (!b) continue;
        b->gotoAndStop(rt::Value(1));
        b->setMouseChildren(false);
        ezSetUIMCListen(bAdd, *b, rt::MouseEvent::CLICK, rt::Listener(this, &EQSocialUI::onFunBtnClick), true);
        // Fun4 gets a pressed frame of its own through these two events. On the other buttons
        // frame 2 marks the open page and is set by ShowSelectPage.
        if (i == 4) {
            ezSetUIMCListen(bAdd, *b, rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &EQSocialUI::onFunBtnDown));
            ezSetUIMCListen(bAdd, *b, rt::MouseEvent::ROLL_OUT, rt::Listener(this, &EQSocialUI::onFunBtnOut));
        }
    }
}

void EQSocialUI::onFunBtnDown(rt::Event&) {
    if (auto b = Clip("Fun4_mc")) b->gotoAndStop(rt::Value(2));
}
void EQSocialUI::onFunBtnOut(rt::Event&) {
    if (auto b = Clip("Fun4_mc")) b->gotoAndStop(rt::Value(1));
}

void EQSocialUI::onFunBtnClick(rt::Event& e) {
    const int32_t n = NumberInName(NameOf(e));
    if (n < 0 || n > 4) return;
    // A tap on the button of the recorded page is dropped before the sound and the request. Button
    // 4 is exempt, since it stands for no page.
    if (n != 4 && n == g_iSocialIndex) return;
    PlayBtnSE();
    switch (n) {
        case 0:
            ShowSocialPage("Friend");
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            break;
        case 1: {
            if (auto t = Text("Total_txt")) t->setText("");
            auto player = ezAs<PlayerParam>(ezGetPlayerParam());
            // Membership is read from the player record at the moment of the tap: a guild number
            // above 0 requests the guild list and shows the retire button, while 0, a negative
            // number or a missing record leads to the no-guild page without a request.
            if (player && player->iGuildID > 0) {
                ShowSocialPage("Guild");
                ShowRetireGuildBtn(true);
            } else {
                ShowNoGuildPage(true);
                ShowRetireGuildBtn(false);
            }
            break;
        }
        case 2:
            if (auto t = Text("Total_txt")) t->setText("");
            ShowSocialPage("Rank", 0);
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            break;
        case 3:
            ShowSocialPage("Invite");
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            break;
        case 4:
            ShowNoGuildPage(false);
            ShowRetireGuildBtn(false);
            if (auto b = Clip("Fun4_mc")) b->gotoAndStop(rt::Value(1));
            ezKillWatchProcess();
            break;
        default:
            break;
    }
}

void EQSocialUI::ShowSelectPage() {
    // Derives the highlight entirely from g_iSocialIndex, so callers must set the index first. The
    // recorded pages are 0 to 3, which leaves Fun4 on its first frame.
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (auto b = Clip("Fun" + std::to_string(i) + "_mc")) b->gotoAndStop(rt::Value(i == g_iSocialIndex ? 2 : 1));
}

// ---- pages -------------------------------------------------------------------------------------

void EQSocialUI::StopRowLayers() {
    // Stops running movements of both row lists, so that a tween begun for the old page does not
    // go on moving a layer after the page or tab has changed.
    for (const char* c : {"OrbRank_mc.ListLayer_mc", "OrbSocialPage_mc.ListLayer_mc"})
        if (auto layer = Clip(c)) rt::Tween::killTweensOf(layer.get());
}

// The friend and guild branches only record the index and send the request; they make no page
// visible themselves. The rank and invitation branches also switch the page. A name outside these
// four keeps the old index and sends nothing.
void EQSocialUI::ShowSocialPage(const std::string& sPage, int32_t iTab) {
    if (g_bIsEnterUI) {
        g_bIsEnterUI = false;
    } else {
        SetLoadingMask(true);
    }
    StopRowLayers();
    if (sPage == "Friend") {
        g_iSocialIndex = 0;
        Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("FRIEND", -1);
    } else if (sPage == "Guild") {
        g_iSocialIndex = 1;
        Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("GUILD", -1);
    } else if (sPage == "Rank") {
        g_iSocialIndex = 2;
        ShowRankPage(iTab < 0 ? 0 : iTab);
    } else if (sPage == "Invite") {
        g_iSocialIndex = 3;
        SetInvitePageStatus(true);
    }
    ShowSelectPage();
}

void EQSocialUI::SetLoadingMask(bool bShow) {
    if (auto m = Clip("LoadingMask_mc")) m->setVisible(bShow);
}

void EQSocialUI::Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(const std::string& sLabel, int32_t iSort) {
    // The watch starts before the packet goes out, so the waiting time covers the whole exchange.
    // Its name carries label and sort: a rank request with number 7 is watched as "Social&RANK&7",
    // and friend and guild lists use -1.
    ezStartWatchProcess("Social&" + sLabel + "&" + std::to_string(iSort), g_iSocialListTimeout, g_sUIName);
    // The request is nested: the inner packet is turned into a JSON string and travels as the
    // payload field of the community request, so the payload is text and not an object.
    const rt::Json inner = {{"proto", "GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL"}, {"sort_type", iSort}};
    ezDoSendPktProc({{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"}, {"label_type", sLabel}, {"payload", inner.dump()}},
                    g_sUIName);
}

void EQSocialUI::SetSocialPageStatus(bool bShow, const std::string&) {
    if (!bShow) {
        for (int32_t i = 0; i < g_iSocialPageBtnMax; ++i) {
            auto b = Clip("OrbSocialPage_mc.Fun" + std::to_string(i) + "_mc");
            // The panel binds no sort of its own; the buttons only go back to their first frame.
            if (b) b->gotoAndStop(rt::Value(1));
        }
    }
    if (auto page = Clip("OrbSocialPage_mc")) page->setVisible(bShow);
}

// ---- rank page ---------------------------------------------------------------------------------

void EQSocialUI::RemoveRankTabItems() {
    // The listeners must come off while the list still holds the tabs, because
    // SetRankPageBtnListen walks g_mRankTabItem. After the clear it would find nothing to detach.
    SetRankPageBtnListen(false);
    for (auto& item : g_mRankTabItem)
        if (item && item->parent()) item->parent()->removeChild(item.get());
    g_mRankTabItem.clear();
}

void EQSocialUI::ShowRankTabItems(const std::vector<std::string>& names) {
    RemoveRankTabItems();
    auto strip = Clip("OrbRank_mc.TabList_mc");
    for (size_t i = 0; i < names.size(); ++i) {
        auto item = LibraryClip("RankTabItem");
        if (strip && !item->parent()) strip->addChild(item);
        // The number in the name is the tab's index in the three lists; onRankPageBtnClick reads
        // it back. Changing this form means changing IndexAfterUnderscore's use there too.
        item->setName("RankTabItem_" + std::to_string(i));
        item->setMouseChildren(false);
        // Stacks the tabs downwards without gaps: with a height of 60, the tabs stand at 0, 60 and
        // 120.
        item->setY(static_cast<double>(i) * item->height());
        if (auto t = item->childAs<rt::TextField>("Name_txt")) t->setText(names[i]);
        if (auto bg = item->childAs<rt::MovieClip>("BG_mc")) bg->gotoAndStop(rt::Value(1));
        g_mRankTabItem.push_back(item);
    }
}

// Resets the backgrounds to frame 1 and, when adding, puts the selected tab on frame 2, so
// g_iRankSelectIndex has to be current before the call. bKeepFrames skips the reset, which lets a
// drag switch the taps off without the highlight vanishing.
void EQSocialUI::SetRankPageBtnListen(bool bAdd, bool bKeepFrames) {
    g_iRankPageBtnMax = static_cast<int32_t>(g_mRankTabItem.size());
    for (size_t i = 0; i < g_mRankTabItem.size(); ++i) {
        auto& item = g_mRankTabItem[i];
        auto bg = item->childAs<rt::MovieClip>("BG_mc");
        if (!bKeepFrames && bg) bg->gotoAndStop(rt::Value(1));
        ezSetUIMCListen(bAdd, *item, rt::MouseEvent::CLICK, rt::Listener(this, &EQSocialUI::onRankPageBtnClick), true);
        if (bAdd && bg && static_cast<int32_t>(i) == g_iRankSelectIndex) bg->gotoAndStop(rt::Value(2));
    }
}

void EQSocialUI::onRankPageBtnClick(rt::Event& e) {
    const int32_t index = IndexAfterUnderscore(NameOf(e));
    // Refuses a name without a usable number, an index beyond the lists and the tab already
    // selected, so tapping the open tab does not request its board again.
    if (index < 0 || index >= static_cast<int32_t>(g_iRankNo.size()) || index == g_iRankSelectIndex) return;
    PlayBtnSE();
    StopRowLayers();
    ShowRankPage(index);
}

void EQSocialUI::ShowRankPage(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(g_iRankNo.size())) {
        // No tabs: an empty page without a request.
        SetRankPageStatus(true, 0);
        return;
    }
    // Must be stored before SetRankPageStatus, which reaches SetRankPageBtnListen and highlights
    // the tab with this index.
    g_iRankSelectIndex = index;
    SetLoadingMask(true);
    // The request carries the board's rank number from the list, not the tab's position: if the
    // third tab has number 9, index 2 sends 9.
    Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("RANK", g_iRankNo[size_t(index)]);
    SetRankPageStatus(true, index);
}

void EQSocialUI::SetRankPageStatus(bool bShow, int32_t index) {
    // The tap listeners come off on showing as well as on hiding; SetRankTabGesture puts them back
    // once the page is set up.
    SetRankPageBtnListen(false);
    if (bShow) {
        // Rank and invitation pages switch each other off. This does not loop, because neither
        // method calls the other when it is given false.
        SetSocialPageStatus(false);
        SetInvitePageStatus(false);
        if (stage() && g_iSocialIndex == 2) {
            // Only the first tab returns the strip to its start position. Choosing a tab further
            // down keeps the strip where the player dragged it.
            if (index == 0)
                if (auto strip = Clip("OrbRank_mc.TabList_mc")) strip->setY(g_iRankTabListStartPosY);
            // An index outside the list, as on a page without tabs, falls back to kind 0 and so to
            // the first frame of each heading.
            const int32_t kind = index >= 0 && index < static_cast<int32_t>(g_iKindType.size())
                                     ? g_iKindType[size_t(index)] : 0;
            ShowRankPageItems(kind);
            SetRankTabGesture();
        }
        SetLoadingMask(false);
    }
    if (auto page = Clip("OrbRank_mc")) page->setVisible(bShow);
}

// The four numbers are the frames of the rank, score, name and coin headings, in that order. A 0
// in the first place hides the rank heading; the other places hold real frames. Kinds without a
// case get the same row as kind 5.
std::array<int32_t, 4> EQSocialUI::HeaderFrames(int32_t iKind) {
    switch (iKind) {
        case 0: case 34: return {1, 1, 1, 1};
        case 4: return {1, 2, 2, 4};
        case 5: return {1, 2, 1, 4};
        case 6: return {1, 4, 1, 5};
        case 7: case 8: return {0, 3, 1, 6};
        case 9: return {1, 4, 1, 8};
        case 10: return {1, 4, 1, 9};
        case 11: return {2, 3, 1, 6};
        case 12: return {1, 6, 1, 2};
        default: return {1, 2, 1, 4};
    }
}

void EQSocialUI::ShowRankPageItems(int32_t iKind) {
    const auto f = HeaderFrames(iKind);
    if (auto r = Clip("OrbRank_mc.Rank_mc")) {
        // Frame 0 is only a sign for "hidden", so the clip is parked on frame 1 and made
        // invisible. Kind 7 gives {0, 3, 1, 6}: no rank heading, score on 3, name on 1, coin on 6.
        r->gotoAndStop(rt::Value(f[0] == 0 ? 1 : f[0]));
        r->setVisible(f[0] != 0);
    }
    const char* heads[] = {"OrbRank_mc.Score_mc", "OrbRank_mc.Name_mc", "OrbRank_mc.Coin_mc"};
    for (int i = 0; i < 3; ++i)
        if (auto h = Clip(heads[i])) h->gotoAndStop(rt::Value(f[size_t(i) + 1]));
}

void EQSocialUI::SetRankTabGesture() {
    // Releasing first keeps at most one gesture on the strip, however often the page is shown.
    ReleaseRankTabGesture();
    SetRankPageBtnListen(true);
    auto strip = Clip("OrbRank_mc.TabList_mc");
    auto area = Clip("OrbRank_mc.TabDrag_mc");
    // Taps are already enabled at this point, so a strip that fits its area still works and merely
    // can't be dragged. This test also guarantees the positive drag range used in
    // onRankTabMoveBegan.
    if (!strip || !area || strip->height() <= area->height()) return;
    g_mRankGesture = std::make_shared<rt::TransformGesture>(strip);
    ezSetUIObjListen(true, *g_mRankGesture, rt::GestureEvent::GESTURE_BEGAN,
                     rt::Listener(this, &EQSocialUI::onRankTabMoveBegan), "RankTab");
    ezSetUIObjListen(true, *g_mRankGesture, rt::GestureEvent::GESTURE_ENDED,
                     rt::Listener(this, &EQSocialUI::onRankTabMoveEnd), "RankTab");
}

void EQSocialUI::ReleaseRankTabGesture() {
    if (!g_mRankGesture) return;
    // The listeners are taken off with the same event, handler and group name they were added
    // with, and before the gesture is disposed. Resetting the pointer turns a second call into a
    // no-op.
    ezSetUIObjListen(false, *g_mRankGesture, rt::GestureEvent::GESTURE_BEGAN,
                     rt::Listener(this, &EQSocialUI::onRankTabMoveBegan), "RankTab");
    ezSetUIObjListen(false, *g_mRankGesture, rt::GestureEvent::GESTURE_ENDED,
                     rt::Listener(this, &EQSocialUI::onRankTabMoveEnd), "RankTab");
    g_mRankGesture->dispose();
    g_mRankGesture.reset();
}

void EQSocialUI::onRankTabMoveBegan(rt::Event&) {
    // Taps go off for the length of the drag, so lifting the finger over a tab does not select it;
    // the frames stay, which keeps the selected tab visible as such.
    SetRankPageBtnListen(false, true);
    auto strip = Clip("OrbRank_mc.TabList_mc");
    auto area = Clip("OrbRank_mc.TabDrag_mc");
    if (!strip || !area) return;
    // The delayed re-enabling of an earlier drag must not arm the tabs during this one.
    rt::Tween::killDelayedCallsTo(rt::CallKey::member(this, &EQSocialUI::SetRankTabGesture));
    // The strip may move from "last tab at the area's lower edge" to "first tab at its upper
    // edge". With an area at y 100 and 300 high and a strip of 500, top is -100 and the range 200,
    // so y runs from -100 to 100. The width of 0 locks x.
    const double top = area->y() + (area->height() - strip->height());
    strip->startDrag(false, rt::Rectangle{area->x(), top, 0, area->y() - top});
}

void EQSocialUI::onRankTabMoveEnd(rt::Event&) {
    if (auto strip = Clip("OrbRank_mc.TabList_mc")) strip->stopDrag();
    // The delayed call may fire after the panel is gone, so it tests the lifetime before it
    // touches the object. The delay keeps the release that ends the drag from counting as a tap.
    std::weak_ptr<const void> alive = lifetime();
    rt::Tween::delayedCall(
        g_iListMoveTimeData0, [this, alive] { if (alive.lock()) SetRankPageBtnListen(true); },
        rt::CallKey::member(this, &EQSocialUI::SetRankTabGesture), ezOwnerKey());
}

// ---- guild page --------------------------------------------------------------------------------

void EQSocialUI::ShowNoGuildPage(bool bShow) {
    // Clip and frame are set on hiding too; frame 2 is for a player with bRecruitment set. Only
    // showing goes on to stop the row tweens and switch off the rank and invitation pages.
    auto page = Clip("NoGuild_mc");
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (page) {
        page->setVisible(bShow);
        page->gotoAndStop(rt::Value(player && player->bRecruitment ? 2 : 1));
    }
    if (!bShow) return;
    StopRowLayers();
    SetRankPageStatus(false);
    SetInvitePageStatus(false);
    g_iSocialIndex = 0;
    ShowSelectPage();
}

void EQSocialUI::ShowRetireGuildBtn(bool bShow) {
    auto b = Clip("RetireGuild_mc");
    if (!b) return;
    b->setVisible(bShow);
    b->setMouseChildren(false);
    // Visibility and listener follow the same flag, so the hidden button has no click handler
    // left.
    ezSetUIMCListen(bShow, *b, rt::MouseEvent::CLICK, rt::Listener(this, &EQSocialUI::onRetireGuildBtnClick), true);
}

void EQSocialUI::onRetireGuildBtnClick(rt::Event&) {
    const int64_t now = Now();
    if (now - g_iSendJoinGuildT1 < g_iSendJoinGuildCD) return;
    // The waiting time starts when the question is shown, not when it is confirmed, so a cancelled
    // question counts as well. Taps within that time are dropped without a message.
    g_iSendJoinGuildT1 = now;
    std::weak_ptr<const void> alive = lifetime();
    // The box keeps this callback and may be answered after the panel has been destroyed, hence
    // the lifetime test before onRetireGuild.
    ezSetMegBoxStatus(true, "Noraml", Lang("SocialMsg23"), 1, {}, false, [this, alive](const rt::Args&) {
        if (alive.lock()) onRetireGuild();
        return rt::Value();
    });
}

void EQSocialUI::onRetireGuild() {
    auto shell = ezGetMainLoop();
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!shell || !player || !paths) return;
    const rt::Value key = ezGetSessionKey();
    // The query is encoded with the session key; a missing key is passed as an empty string, and a
    // null result leaves the bare address.
    const rt::Value query =
        ezMakeWebURLEncode("hstID1=" + std::to_string(player->iHstID), key.isNull() ? "" : key.toString());
    const std::string url = paths->sRetireGuildLinkUrl + (query.isNull() ? "" : query.toString());
    ezPushDebugMeg("Proc == onRetireGuild : " + rt::addressForLog(url) + ezUITag());
    shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0), rt::Value(g_sUIName),
                                           rt::Value("GCT2WEB_QUIT_GUILD")});
}

// ---- invitation page ---------------------------------------------------------------------------

void EQSocialUI::ApplyMark() {
    // Works out g_bMarkCode, which SetInvitePageStatus reads again later. The mark applies to
    // players with sIsPC "1" or a level index of 5 or more: index 4 leaves the code entry open, 5
    // covers it. Without player or lobby data the index is -1.
    auto mark = Clip("mark_mc");
    if (!mark) return;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    // The level rank is the title's place in the level list (-1 when absent).
    const int32_t rank = player && lobby ? lobby->GetLevelIndex(player->sPlayerLevel) : -1;
    g_bMarkCode = player && (player->sIsPC == "1" || rank >= 5);
    // The mark covers the code entry, so it stands only while the invitation page shows.
    auto page = Clip("InvitePage_mc");
    mark->setVisible(g_bMarkCode && page && page->visible());
}

void EQSocialUI::PrepareInvitePage() {
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    const bool ios = lobby && lobby->sDeviceOS.find("iOS") != std::string::npos;
    if (auto t = Text("InvitePage_mc.Rule_txt")) {
        t->setText(Lang("SocialMsg18"));
        t->setVisible(!ios);
    }
    if (auto t = Text("InvitePage_mc.InviteCode_mc.InviteMsg_txt")) t->setText(Lang("SocialMsg19"));
    if (auto t = Text("InvitePage_mc.Friend_txt")) t->setText(Lang("SocialMsg25"));
    if (auto t = Text("InvitePage_mc.InviteCode_txt")) {
        // Limits typing to at most eight digits. SendInviteCode joins this text into its query as
        // it stands, so it depends on the limit.
        t->setRestrict(std::string("0-9"));
        t->setMaxChars(8);
    }
    ApplyMark();
}

void EQSocialUI::SetInvitePageStatus(bool bShow) {
    if (bShow) {
        // Everything the page shows is refreshed on each opening: own nickname and code are read
        // anew, and entries left from an earlier visit are emptied.
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        if (auto t = Text("Total_txt")) t->setText("");
        if (auto t = Text("InvitePage_mc.MyName_txt")) t->setText(gct ? gct->sNickname : std::string());
        ApplyMark();
        if (auto t = Text("InvitePage_mc.MyCode_txt")) t->setText(gct ? gct->sPlayerID : std::string());
        for (const char* f : {"InvitePage_mc.InviteCode_txt", "InvitePage_mc.Nickname_txt"})
            if (auto t = Text(f)) t->setText("");
        SetSocialPageStatus(false);
        SetRankPageStatus(false);
        SetLoadingMask(false);
    }
    SetInvitePageBtnListen(bShow);
    if (auto page = Clip("InvitePage_mc")) page->setVisible(bShow);
    // ApplyMark ran above while the page could still be invisible and then hid the mark. This line
    // sets it again from g_bMarkCode once the page's own state is final, and hides it together
    // with the page.
    if (auto mark = Clip("mark_mc")) mark->setVisible(bShow && g_bMarkCode);
}

void EQSocialUI::SetInvitePageBtnListen(bool bAdd) {
    for (int32_t i = 0; i < g_iInvitePageBtnMax; ++i) {
        auto b = Clip("InvitePage_mc.Fun" + std::to_string(i) + "_mc");
        if (!b) continue;
        b->setMouseChildren(false);
        b->gotoAndStop(rt::Value(1));
        ezSetUIMCListen(bAdd, *b, rt::MouseEvent::CLICK, rt::Listener(this, &EQSocialUI::onInvitePageBtnClick), true);
        ezSetUIMCListen(bAdd, *b, rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &EQSocialUI::onInvitePageBtnDown), true);
        ezSetUIMCListen(bAdd, *b, rt::MouseEvent::ROLL_OUT, rt::Listener(this, &EQSocialUI::onInvitePageBtnOut), true);
    }
}

void EQSocialUI::onInvitePageBtnDown(rt::Event& e) {
    if (auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget())) c->gotoAndStop(rt::Value(2));
}
void EQSocialUI::onInvitePageBtnOut(rt::Event& e) {
    if (auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget())) c->gotoAndStop(rt::Value(1));
}

void EQSocialUI::onInvitePageBtnClick(rt::Event& e) {
    const int32_t n = NumberInName(NameOf(e));
    PlayBtnSE();
    if (auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget())) c->gotoAndStop(rt::Value(1));
    // Reads an entry and empties it in one step, so a second tap finds nothing typed and gets the
    // message for an empty field instead of sending again.
    auto field = [&](const char* path) {
        auto t = Text(path);
        const std::string typed = t ? t->text() : std::string();
        if (t) t->setText("");
        return typed;
    };
    switch (n) {
        case 0: {
            const std::string nickname = field("InvitePage_mc.Nickname_txt");
            if (nickname.empty()) {
                ezSetMegBoxStatus(true, "Noraml", Lang("SocialMsg21"), 0);
            } else {
                NickNameAddFriend(nickname);
            }
            break;
        }
        case 1: {
            const std::string code = field("InvitePage_mc.InviteCode_txt");
            if (code.empty()) {
                ezSetMegBoxStatus(true, "Noraml", Lang("SocialMsg22"), 0);
            } else {
                SendInviteCode(code);
            }
            break;
        }
        case 2:
            lineFunction();
            break;
        case 3:
            if (auto shell = ezGetMainLoop())
                shell->tryCallMethod("SendGameInviteMsg",
                                     {rt::Value("FB"), rt::Value(Lang("SocialMsg15")), rt::Value(Lang("SocialMsg16"))});
            break;
        default:
            break;
    }
}

void EQSocialUI::NickNameAddFriend(const std::string& sNickname) {
    const int64_t now = Now();
    // A refused attempt shows a message and leaves the start time alone, so repeated tapping does
    // not lengthen the wait. The entry has already been emptied by the click handler and must be
    // typed again.
    if (now - g_iInviteFriendT1 < g_iInviteFriendCD) {
        ezSetMegBoxStatus(true, "Normal", Lang("LobbyMsg4"), 0);
        return;
    }
    g_iInviteFriendT1 = now;
    if (auto shell = ezGetMainLoop())
        shell->tryCallMethod("Pkt_GCT2GWY_NTF_CHAT", {rt::Value("private"), rt::Value(sNickname),
                                                      rt::Value(sNickname), rt::Value("/加好友"),
                                                      rt::Value(std::string(g_sUIName))});
}

void EQSocialUI::SendInviteCode(const std::string& sCode) {
    if (!ezGetMainLoop()) return;
    // Page 4 is raised before the data is checked, so the early return below has to put page 1
    // back.
    ezSetLoadingPage(4);
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!gct || !player || !paths) {
        ezSetLoadingPage(1);
        return;
    }
    const rt::Value key = ezGetSessionKey();
    // For player 12 and code 345 the encoded part is "hstID1=12&hstID2=345". The nickname is added
    // after that, outside this encoding, and is percent-encoded because it may hold characters
    // such as "&" that would split the query.
    const rt::Value query = ezMakeWebURLEncode("hstID1=" + std::to_string(player->iHstID) + "&hstID2=" + sCode,
                                               key.isNull() ? "" : key.toString());
    Pkt_GCT2WEB_REQ_INVITE_CODE(paths->sSendInviteCodeUrl + (query.isNull() ? "" : query.toString()) +
                                "&nickname1=" + rt::encodeURIComponent(gct->sNickname));
}

void EQSocialUI::Pkt_GCT2WEB_REQ_INVITE_CODE(const std::string& sUrl) {
    // The watch is started before the request is handed over, so a request that gets no answer is
    // covered from the beginning.
    ezStartWatchProcess("InviteCode", 20, g_sUIName);
    ezPushDebugMeg("Proc == Pkt_GCT2WEB_REQ_INVITE_CODE : " + rt::addressForLog(sUrl) + ezUITag());
    if (auto shell = ezGetMainLoop())
        shell->tryCallMethod("bcSendHTTPReq", {rt::Value(sUrl), rt::Value(""), rt::Value(0), rt::Value(g_sUIName),
                                               rt::Value("GCT2WEB_REQ_INVITE_CODE")});
}

std::string EQSocialUI::LineAddress() {
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    // All four texts must exist although only one of the last two is used for a given device. If
    // one is missing, the address is built from the fixed LINE form with the player's code and,
    // when known, the web host.
    const bool texts = HasLang("SocialMsg26") && HasLang("SocialMsg27") && HasLang("SocialMsg28") &&
                       HasLang("SocialMsg29");
    std::string url;
    if (gct && lobby && texts) {
        const bool ios = lobby->sDeviceOS.find("iOS") != std::string::npos;
        url = Lang("SocialMsg26") + rt::encodeURIComponent(gct->sNickname) + Lang("SocialMsg27") +
              rt::encodeURIComponent(gct->sPlayerID) + Lang(ios ? "SocialMsg28" : "SocialMsg29");
    } else {
        auto orb = ezAs<OrbParam>(ezGetOrbParam());
        const std::string code = gct ? gct->sPlayerID : std::string();
        url = "line://msg/text/" + rt::encodeURIComponent("รหัสเชิญชวน:") + rt::encodeURIComponent(code) + "%0A" +
              (orb && !orb->sWebIP.empty() ? rt::encodeURIComponent("https://" + orb->sWebIP + "/") : std::string());
    }
    // Texts outside ASCII go percent-encoded; the share opens only in LINE or on https.
    url = rt::encodeRawUrl(url);
    const size_t colon = url.find(':');
    const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    std::string lower;
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (char c : scheme) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "line" || lower == "https" ? url : std::string();
}

void EQSocialUI::lineFunction() {
    const std::string url = LineAddress();
    if (url.empty()) {
        ezPushDebugMeg("Proc == lineFunction : refused" + ezUITag());
        return;
    }
    rt::Navigation::navigateToURL(url);
}

}  // namespace modules::race
