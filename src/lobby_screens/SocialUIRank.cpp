// The social window's rank page: the current game's board tabs (from its patch list's rank tab
// text), one board asked at a time and drawn in the column layout of its kind, the strip of tabs
// that drags when it is taller than its area, and the row tap that opens the profile card.
#include <algorithm>
#include <charconv>

#include "OrbAPI/PacketReader.h"
#include "OrbAPI/RankBoards.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "lobby_screens/RewardClips.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;
using Field = SocialUI::RankLayout::Field;

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
// Seconds between the end of a strip drag and the tabs taking clicks again, so the release that
// ends a drag is not read as a tap on a tab.
constexpr double kTabSettle = 0.3;

// The leading digits of a field as a number (" 7" and "7 " read 7 once trimmed in front); -1 when
// it has none.
int32_t LeadingInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Text after the digits is ignored, so "12abc" reads 12. A number too large for 32 bits is an
    // error to from_chars and also gives -1.
    return r.ec == std::errc() ? v : -1;
}

// The board's layout picks the field, so the same cell can show a level on one board and coins on
// another. Level and time are passed on as the text they arrived in; coins and score are numbers
// turned into text here.
std::string FieldText(Field f, const SocialUI::RankParam& r) {
    switch (f) {
        case Field::Level:
            return r.sLevel;
        case Field::Coins:
            return std::to_string(r.iCoin);
        case Field::Score:
            return std::to_string(r.iScore);
        case Field::Time:
            return r.sTime;
        case Field::Empty:
        default:
            return {};
    }
}

// Undoes the naming in BuildRankTabs and ShowRankPageItems: "RankTabItem_3" gives 3. A name
// without an underscore, or without digits after the last one, gives -1, which both click handlers
// refuse.
int32_t RowNumber(const std::string& sName) {
    const size_t cut = sName.rfind('_');
    return cut == std::string::npos ? -1 : LeadingInt(std::string_view(sName).substr(cut + 1));
}

// A board the shared board-number table names.
bool KnownBoard(int32_t iRankNo) {
    // The range test comes first because the number is then used as an index; it also turns away
    // the -1 that a tab without a board number carries.
    return iRankNo > 0 && iRankNo < OrbAPI::kRankBoardCount &&
           !OrbAPI::g_rankNoAr[static_cast<size_t>(iRankNo)].empty();
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------------

std::vector<SocialUI::RankTab> SocialUI::ReadRankTabs(std::string_view sTabData) {
    // Splits on '&' into tabs and on '=' into name, board number and kind. "Gold=7=3&Time=9" gives
    // {Gold, 7, 3} and {Time, 9, -1}, the missing kind reading -1.
    std::vector<RankTab> out;
    // Without this, the loop would run once on empty text and return one nameless tab.
    if (sTabData.empty()) return out;
    size_t from = 0;
    // The bound includes the end of the text, so a trailing '&' yields one last tab with an empty
    // name and -1 for both numbers.
    while (from <= sTabData.size()) {
        const size_t at = sTabData.find('&', from);
        const std::string_view tab =
            sTabData.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        RankTab t;
        std::vector<std::string_view> parts;
        for (size_t p = 0;;) {
            const size_t eq = tab.find('=', p);
            parts.push_back(tab.substr(p, eq == std::string_view::npos ? std::string_view::npos : eq - p));
            if (eq == std::string_view::npos) break;
            p = eq + 1;
        }
        // The split loop pushes at least one part, even for an empty tab, so parts[0] exists. The
        // name is copied because the views point into the caller's text, which may be gone once
        // this returns.
        t.sName = std::string(parts[0]);
        t.iRankNo = parts.size() > 1 ? LeadingInt(parts[1]) : -1;
        t.iKind = parts.size() > 2 ? LeadingInt(parts[2]) : -1;
        out.push_back(std::move(t));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}

// The first four numbers are frames of the column titles, and the two fields say what the score
// and coin cells print. For kind 7 the rank title is hidden (0), the score cell shows coins and
// the coin cell shows the time. Unlisted kinds, including the -1 of a tab without one, take the
// default.
SocialUI::RankLayout SocialUI::RankLayoutOf(int32_t iKind) {
    // The arguments run rank, score, name, coin; all four are plain integers, so a swapped pair
    // would compile and show the wrong titles.
    auto make = [](int32_t rank, int32_t score, int32_t name, int32_t coin, Field s, Field c,
                   int32_t allow, bool scoreAsRank = false) {
        RankLayout l;
        l.iRankTitle = rank;
        l.iScoreTitle = score;
        l.iNameTitle = name;
        l.iCoinTitle = coin;
        l.eScore = s;
        l.eCoin = c;
        l.iAllow = allow;
        l.bScoreAsRank = scoreAsRank;
        return l;
    };
    switch (iKind) {
        case 0:
        case 34:
            return make(1, 1, 1, 1, Field::Level, Field::Coins, 0);
        case 4:
            return make(1, 2, 2, 4, Field::Score, Field::Coins, 2);
        case 6:
            return make(1, 4, 1, 5, Field::Empty, Field::Coins, 1);
        case 7:
            return make(0, 3, 1, 6, Field::Coins, Field::Time, 0);
        case 8:
            return make(0, 3, 1, 6, Field::Level, Field::Time, 0);
        case 9:
            return make(1, 4, 1, 8, Field::Empty, Field::Score, 0);
        case 10:
            return make(1, 4, 1, 9, Field::Empty, Field::Level, 0);
        case 11:
            return make(2, 3, 1, 6, Field::Coins, Field::Time, 0, true);
        case 12:
            return make(1, 6, 1, 2, Field::Score, Field::Empty, 0);
        default:
            return make(1, 2, 1, 4, Field::Score, Field::Coins, 1);
    }
}

// Turns the selected tab's position into its board number, or -1 when no such tab exists. The two
// are different numbers: rows and loaded flags are kept by tab position, requests and replies go
// by board number.
int32_t SocialUI::SelectedRankNo() const {
    const auto t = static_cast<size_t>(g_iRankSelectIndex);
    return g_iRankSelectIndex >= 0 && t < g_iRankNo.size() ? g_iRankNo[t] : -1;
}

// Compares board numbers, not the kinds RankLayoutOf switches on, although both use 4 and 11. With
// no board selected the answer is true.
bool SocialUI::RankRowsTakeTaps() const {
    const int32_t board = SelectedRankNo();
    return board != 4 && board != 11;
}

// ---- tabs --------------------------------------------------------------------------------------

void SocialUI::ReadRankTabData() {
    // The three lists are parallel and indexed by tab position, so they are emptied and filled
    // together. Without lobby data they end up empty.
    g_sRankTabName.clear();
    g_iRankNo.clear();
    g_iKindType.clear();
    auto lobby = ezAs<MobileLobby::LobbyData::LobbyParam>(ezGetLobbyParam());
    for (const RankTab& t : ReadRankTabs(lobby ? lobby->sSocialRankTabData : std::string())) {
        g_sRankTabName.push_back(t.sName);
        g_iRankNo.push_back(t.iRankNo);
        g_iKindType.push_back(t.iKind);
    }
}

void SocialUI::BuildRankTabs() {
    // Must run while the old items are still in the list. It also clears the armed flag; if that
    // stayed set, SetRankTabListen(true) would return early and the new tabs would never get their
    // click handlers.
    SetRankTabListen(false);
    for (auto& item : g_mRankTabItem)
        if (item && item->parent()) item->parent()->removeChild(item.get());
    g_mRankTabItem.clear();
    auto strip = Part("SocialUI_mc.OrbRank_mc.TabList_mc");
    if (!strip) return;
    for (size_t i = 0; i < g_sRankTabName.size(); ++i) {
        auto item = std::dynamic_pointer_cast<rt::MovieClip>(
            PackageInstance(rt::ApplicationDomain::application(), "RankTabItem"));
        // A missing clip ends the build; the tabs made so far stay on the strip.
        if (!item) {
            ezPushDebugMeg("Proc == BuildRankTabs : No RankTabItem" + ezUITag());
            return;
        }
        // The click handler reads the tab's position back out of this name.
        item->setName("RankTabItem_" + std::to_string(i));
        item->setY(static_cast<double>(i) * item->height());
        SetTextIn(item.get(), "Name_txt", g_sRankTabName[i]);
        if (auto bg = ClipIn(item.get(), "BG_mc")) bg->gotoAndStop(rt::Value(1));
        // The text and background inside take no mouse events of their own, so a tap anywhere on
        // the tab belongs to the tab.
        item->setMouseChildren(false);
        strip->addChild(item);
        g_mRankTabItem.push_back(item);
    }
}

// One flag stands for the whole list, so a repeated call does nothing. Items must therefore be
// added or replaced while the tabs are disarmed.
void SocialUI::SetRankTabListen(bool bOn) {
    if (rankTabsArmed_ == bOn) return;
    rankTabsArmed_ = bOn;
    for (auto& item : g_mRankTabItem) {
        item->setButtonMode(bOn);
        Arm(item, kClick, this, &SocialUI::onRankPageBtnClick, bOn);
    }
}

void SocialUI::onRankPageBtnClick(rt::Event& e) {
    auto* item = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!item) return;
    const int32_t n = RowNumber(item->name());
    // A tap on the tab already open does not load or redraw it.
    if (n < 0 || n == g_iRankSelectIndex) return;
    PlayBtnSE(*this);
    StopScroll();
    ShowRankPage(n);
}

// ---- boards ------------------------------------------------------------------------------------

void SocialUI::ShowRankPage(int32_t iTab) {
    // Draws at once from the stored rows when the tab is loaded, otherwise asks for the board and
    // leaves the drawing to Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST. The loading mask raised here stays
    // up in between, because SetRankPageStatus lowers it when it shows the page.
    g_iRankSelectIndex = std::max(0, iTab);
    SetLoadingMask(true);
    const auto t = static_cast<size_t>(g_iRankSelectIndex);
    const bool loaded = t < g_bRankDataFinish.size() && g_bRankDataFinish[t];
    if (!loaded && t < g_iRankNo.size() && KnownBoard(g_iRankNo[t])) {
        // The list and invitation pages go down now, not at the reply: their rows would not follow
        // the notices that arrive meanwhile.
        SetSocialPageStatus(false, "");
        SetInvitePageStatus(false);
        SendList("RANK", g_iRankNo[t]);
        return;
    }
    // Reached when there is nothing to ask for. A tab whose board is not in the shared table is
    // logged and then shown without waiting for a reply.
    if (!loaded && t < g_iRankNo.size())
        ezPushDebugMeg("Proc == ShowRankPage : No Board " + std::to_string(g_iRankNo[t]) + ezUITag());
    SetRankPageStatus(true, g_iRankSelectIndex);
    ezSetLoadingPage(1);
}

// Showing and hiding both start from a clean page: tabs disarmed, their backgrounds idle, rows
// gone. Showing then draws the stored rows for the tab and arms the strip again.
void SocialUI::SetRankPageStatus(bool bShow, int32_t iTab) {
    SetRankTabListen(false);
    for (auto& item : g_mRankTabItem)
        if (auto bg = ClipIn(item.get(), "BG_mc")) bg->gotoAndStop(rt::Value(1));
    RemoveRankItems();
    auto page = Part("SocialUI_mc.OrbRank_mc");
    if (bShow) {
        SetSocialPageStatus(false, "");
        SetInvitePageStatus(false);
        if (ezGetMainLoop() && OnRankPage()) {
            // Opening the first tab brings the strip back to its start; other tabs leave it where
            // the player dragged it.
            if (iTab == 0)
                if (auto strip = Part("SocialUI_mc.OrbRank_mc.TabList_mc")) strip->setY(g_iRankTabListStartPosY);
            const auto t = static_cast<size_t>(iTab);
            // Used for a tab that has no stored rows, which then shows its titles over an empty
            // list.
            static const std::vector<std::shared_ptr<RankParam>> kNone;
            ShowRankPageItems(t < g_iKindType.size() ? g_iKindType[t] : -1,
                              t < g_mRankData.size() ? g_mRankData[t] : kNone);
            // Comes after the reset at the top of this method: it arms the tabs again and marks
            // the selected one.
            SetRankTabGesture();
        }
        SetLoadingMask(false);
    }
    if (page) page->setVisible(bShow);
}

void SocialUI::RemoveRankItems() {
    g_iListSelectItem = -1;  // as for the list page's rows
    // The drag gesture goes before the rows it scrolls. It is shared with the friend and guild
    // list, so it must not outlive this page's rows.
    ReleaseListGesture();
    for (auto& row : g_mRankDataItems) {
        if (!row) continue;
        Arm(row, kClick, this, &SocialUI::onRankItemClick, false);
        if (row->parent()) row->parent()->removeChild(row.get());
    }
    g_mRankDataItems.clear();
}

// Sets the column titles for the kind, then builds one clip per row. The row's position in aRows
// goes into its name, and onRankItemClick uses it to find the data again.
void SocialUI::ShowRankPageItems(int32_t iKind, const std::vector<std::shared_ptr<RankParam>>& aRows) {
    RemoveRankItems();
    auto page = Part("SocialUI_mc.OrbRank_mc");
    auto layer = Part("SocialUI_mc.OrbRank_mc.ListLayer_mc");
    if (!page || !layer) return;
    const RankLayout l = RankLayoutOf(iKind);
    if (auto title = ClipIn(page.get(), "Rank_mc")) {
        // Frames count from 1, so 0 is free to mean a hidden title. Visibility is set on every
        // call because the board shown before may have hidden it.
        title->setVisible(l.iRankTitle != 0);
        if (l.iRankTitle != 0) title->gotoAndStop(rt::Value(l.iRankTitle));
    }
    if (auto title = ClipIn(page.get(), "Score_mc")) title->gotoAndStop(rt::Value(l.iScoreTitle));
    if (auto title = ClipIn(page.get(), "Name_mc")) title->gotoAndStop(rt::Value(l.iNameTitle));
    if (auto title = ClipIn(page.get(), "Coin_mc")) title->gotoAndStop(rt::Value(l.iCoinTitle));
    for (size_t i = 0; i < aRows.size(); ++i) {
        auto row = std::dynamic_pointer_cast<rt::MovieClip>(
            PackageInstance(rt::ApplicationDomain::application(), "RankListItem"));
        if (!row) {
            ezPushDebugMeg("Proc == ShowRankPageItems : No RankListItem" + ezUITag());
            return;
        }
        const RankParam& r = *aRows[i];
        row->setName("RankDataItem_" + std::to_string(i));
        // Row 0 lands at 0 whatever the pitch. Later rows use the first row's height, the same
        // value handed to SetListGesture below, so that scroll steps match the spacing.
        const double pitch = g_mRankDataItems.empty() ? row->height() : g_mRankDataItems.front()->height();
        row->setY(static_cast<double>(i) * pitch);
        // Usually the position with a dot, "1." for the first row. Boards with bScoreAsRank print
        // the player's score here instead.
        SetTextIn(row.get(), "Rank_txt", l.bScoreAsRank ? std::to_string(r.iScore) : std::to_string(i + 1) + ".");
        SetTextIn(row.get(), "Nickname_txt", r.sName);
        SetTextIn(row.get(), "Score_txt", FieldText(l.eScore, r));
        SetTextIn(row.get(), "Coin_txt", FieldText(l.eCoin, r));
        if (l.iAllow != 0)
            if (auto allow = ClipIn(row.get(), "Allow_mc")) allow->gotoAndStop(rt::Value(l.iAllow));
        row->setMouseChildren(false);
        // The row is kept as a picture, so dragging the list moves it without redrawing its parts.
        row->setCacheAsBitmap(true);
        // Every row gets its handler here; SetRankItemsListen later decides which rows respond by
        // switching their mouse input.
        Arm(row, kClick, this, &SocialUI::onRankItemClick, true);
        layer->addChild(row);
        g_mRankDataItems.push_back(row);
    }
    if (!g_mRankDataItems.empty())
        SetListGesture(g_mRankDataItems.front()->height(), static_cast<int32_t>(g_mRankDataItems.size()));
}

void SocialUI::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(const rt::Json& mPktObj) {
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    // A reply for another board leaves the watch of the board asked for running.
    if (!OnRankPage() || f.Int("rank", -1) != SelectedRankNo()) return;
    ezKillWatchProcess();
    // The players arrive as JSON inside a text field, so it is parsed a second time. Entries that
    // are not objects are skipped.
    const rt::Json payload = f.JsonText("rank_payload");
    std::vector<std::shared_ptr<RankParam>> rows;
    if (const auto players = payload.find("players"); players != payload.end() && players->is_array())
        for (const auto& entry : *players)
            if (entry.is_object()) rows.push_back(RankParam::FromEntry(entry));
    const auto t = static_cast<size_t>(g_iRankSelectIndex);
    // Both lists grow up to the selected tab only when its first reply comes, so readers must
    // check their size, as ShowRankPage and SetRankPageStatus do.
    if (g_mRankData.size() <= t) g_mRankData.resize(t + 1);
    if (g_bRankDataFinish.size() <= t) g_bRankDataFinish.resize(t + 1, false);
    // Rows already stored for the tab are kept; a second reply for it only redraws the page.
    if (!g_bRankDataFinish[t]) {
        g_mRankData[t] = std::move(rows);
        // An empty board does not count as loaded, so opening the tab again asks for it again.
        g_bRankDataFinish[t] = !g_mRankData[t].empty();
    }
    SetRankPageStatus(true, g_iRankSelectIndex);
}

void SocialUI::onRankItemClick(rt::Event& e) {
    auto* row = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!row || !OnRankPage() || !RankRowsTakeTaps()) return;
    const int32_t n = RowNumber(row->name());
    const auto t = static_cast<size_t>(g_iRankSelectIndex);
    // The row number came from a name, so it is checked against the stored rows before it is used
    // as an index.
    if (n < 0 || t >= g_mRankData.size() || static_cast<size_t>(n) >= g_mRankData[t].size()) return;
    g_iListSelectItem = n;
    PlayBtnSE(*this);
    // Page 2 stands for the rank board in SetListSelectItem; other values mean the friend and
    // guild list.
    SetListSelectItem(2, n);
    CallLobby(*this, "EnterProfileUI", {rt::Value("Social"), rt::Value(g_mRankData[t][n]->iHstID)});
}

// ---- the tab strip -----------------------------------------------------------------------------

void SocialUI::SetRankTabGesture() {
    ReleaseRankTabGesture();
    SetRankTabListen(true);
    for (size_t i = 0; i < g_mRankTabItem.size(); ++i)
        if (auto bg = ClipIn(g_mRankTabItem[i].get(), "BG_mc"))
            bg->gotoAndStop(rt::Value(static_cast<int32_t>(i) == g_iRankSelectIndex ? 2 : 1));
    auto strip = Part("SocialUI_mc.OrbRank_mc.TabList_mc");
    auto area = Part("SocialUI_mc.OrbRank_mc.TabDrag_mc");
    if (!strip || !area || strip->height() <= area->height()) return;
    rankTabGesture_ = std::make_shared<rt::TransformGesture>(strip);
    ezSetUIObjListen(true, *rankTabGesture_, rt::GestureEvent::GESTURE_BEGAN,
                     rt::Listener(this, &SocialUI::onRankTabMoveBegan), "g_mRankTabGesture");
    ezSetUIObjListen(true, *rankTabGesture_, rt::GestureEvent::GESTURE_ENDED,
                     rt::Listener(this, &SocialUI::onRankTabMoveEnd), "g_mRankTabGesture");
}

// The listeners are removed with the same events and methods they were added with, before the
// gesture is disposed. The pointer is cleared, so a second call does nothing.
void SocialUI::ReleaseRankTabGesture() {
    if (!rankTabGesture_) return;
    ezSetUIObjListen(false, *rankTabGesture_, rt::GestureEvent::GESTURE_BEGAN,
                     rt::Listener(this, &SocialUI::onRankTabMoveBegan), "g_mRankTabGesture");
    ezSetUIObjListen(false, *rankTabGesture_, rt::GestureEvent::GESTURE_ENDED,
                     rt::Listener(this, &SocialUI::onRankTabMoveEnd), "g_mRankTabGesture");
    rankTabGesture_->dispose();
    rankTabGesture_.reset();
}

void SocialUI::onRankTabMoveBegan(rt::Event&) {
    auto strip = Part("SocialUI_mc.OrbRank_mc.TabList_mc");
    auto area = Part("SocialUI_mc.OrbRank_mc.TabDrag_mc");
    if (!strip || !area) return;
    // Tabs stop taking clicks for the length of the drag, so lifting the finger over one does not
    // open its board.
    SetRankTabListen(false);
    const double top = area->y();
    // With the area at y 50 and 200 high and a strip of 320, the lowest position is -70, and the
    // strip moves between -70 and 50. The rectangle's zero width keeps the drag vertical.
    const double lowest = std::min(top, area->y() + area->height() - strip->height());
    strip->startDrag(false, rt::Rectangle{strip->x(), lowest, 0, top - lowest});
}

void SocialUI::onRankTabMoveEnd(rt::Event&) {
    if (auto strip = Part("SocialUI_mc.OrbRank_mc.TabList_mc")) strip->stopDrag();
    rt::Tween::delayedCall(kTabSettle, [this] {
        SetRankTabListen(true);
        // The selection is read when the delay ends, not when the finger lifts, so the mark
        // follows the tab selected by then.
        for (size_t i = 0; i < g_mRankTabItem.size(); ++i)
            if (auto bg = ClipIn(g_mRankTabItem[i].get(), "BG_mc"))
                bg->gotoAndStop(rt::Value(static_cast<int32_t>(i) == g_iRankSelectIndex ? 2 : 1));
    }, {}, this);
}

}  // namespace lobby_screens
