// The social window's list scroller, shared by the friend and guild list and the rank board:
// the layout, the drag that follows the finger, the flick that glides a fixed number of rows,
// the rows that take taps around the visible part, the rows kept on the display on the long
// lists, and the selection highlight.
#include <algorithm>
#include <cmath>

#include "lobby_screens/RewardClips.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Owned.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;

// Seconds from touch to release. A drag longer than this is not a flick, and the list stays where
// the finger left it; at or below kFastFlick the flick counts as fast.
constexpr double kFlickLimit = 0.4;
constexpr double kFastFlick = 0.2;
// Rows a flick travels, by speed, not by how far the finger moved.
constexpr int32_t kFastRows = 8, kSlowRows = 4;
// Glide times in seconds. kSettle also serves as the wait before rows take taps again after a drag
// without a glide.
constexpr double kFastGlide = 1, kSlowGlide = 2, kSettle = 0.3;

// Switches mouse input only; the click handlers stay attached, so turning a row back on is enough
// to make it respond.
void SetTaps(const std::shared_ptr<rt::MovieClip>& row, bool bOn) {
    if (row) row->setMouseEnabled(bOn);
}

}  // namespace

// Positions are the layer's y, which falls as the list scrolls down. With 50-high rows and a
// lowest y of -900, a 0.15 s upward flick at -300 aims 400 further, at -700, and takes 1 s. The
// same flick at -700 wants -1100, is cut to -900 and, with 200 left against a limit of 350, takes
// 0.3 s.
SocialUI::Flick SocialUI::FlickOf(double iY, double iDirection, double iSeconds,
                                  double iRowHeight, double iTop, double iLowest) {
    Flick out;
    if (iSeconds > kFlickLimit || iDirection == 0) return out;
    const bool fast = iSeconds <= kFastFlick;
    const double want = iRowHeight * (fast ? kFastRows : kSlowRows);
    const double wanted = iDirection > 0 ? iY + want : iY - want;
    out.bGlide = true;
    // min and max return one of their arguments unchanged, so the exact comparison below reliably
    // tells whether an end cut the glide short.
    out.iTarget = iDirection > 0 ? std::min(wanted, iTop) : std::max(wanted, iLowest);
    out.iSeconds = fast ? kFastGlide : kSlowGlide;
    // Near either end the cut glide is short: less than seven rows are left to go.
    if (out.iTarget != wanted && std::abs(out.iTarget - iY) < iRowHeight * (kFastRows - 1))
        out.iSeconds = kSettle;
    return out;
}

// The layer is chosen by the page open at the moment of the call, so everything built on it acts
// on whichever list is showing.
std::shared_ptr<rt::MovieClip> SocialUI::ListLayer() const {
    return Part(OnRankPage() ? "SocialUI_mc.OrbRank_mc.ListLayer_mc"
                             : "SocialUI_mc.OrbSocialPage_mc.ListLayer_mc");
}

// Rounds away from the start: scrolled by 130 with 50-high rows, -2.6 floors to -3 and gives 3,
// although row 2 is still partly in view. The tap ranges begin one row earlier to cover it. Before
// a row height is set the answer is 0, which also avoids dividing by zero.
int32_t SocialUI::FirstVisibleRow() const {
    auto layer = ListLayer();
    if (!layer || g_iListMoveHeight <= 0) return 0;
    return static_cast<int32_t>(
        std::abs(std::floor((layer->y() - g_iPageListStartPosY) / g_iListMoveHeight)));
}

// Called once the rows are in place. It scrolls back to the top, opens the first rows to taps and
// attaches the drag if the list is long enough.
void SocialUI::SetListGesture(double iRowHeight, int32_t iCount) {
    ReleaseListGesture();
    g_iTotalListItems = iCount;
    g_iListMoveHeight = iRowHeight;
    auto layer = ListLayer();
    if (!layer) return;
    layer->setY(g_iPageListStartPosY);
    // With 6 lines to a page, the friend and guild list scrolls from 7 rows, the rank board from
    // 6.
    int32_t threshold = g_iPageListLines + 1;
    if (OnRankPage()) {
        SetRankItemsListen(true, 0);
        threshold = g_iPageListLines;
    } else {
        SetSocialItemsListen(true, 0);
    }
    g_mGesture = std::make_shared<rt::TransformGesture>(layer);
    // A short list does not scroll.
    if (iCount >= threshold) SetGestureListen(true);
}

void SocialUI::SetGestureListen(bool bOn) {
    if (!g_mGesture) return;
    ezSetUIObjListen(bOn, *g_mGesture, rt::GestureEvent::GESTURE_BEGAN,
                     rt::Listener(this, &SocialUI::onListMoveBegan), "g_mGesture");
    ezSetUIObjListen(bOn, *g_mGesture, rt::GestureEvent::GESTURE_ENDED,
                     rt::Listener(this, &SocialUI::onListMoveEnd), "g_mGesture");
}

// Listeners come off while the gesture still exists; SetGestureListen does nothing once the
// pointer is empty.
void SocialUI::ReleaseListGesture() {
    if (!g_mGesture) return;
    SetGestureListen(false);
    g_mGesture->dispose();
    g_mGesture.reset();
}

void SocialUI::onListMoveBegan(rt::Event& e) {
    auto* g = e.as<rt::GestureEvent>();
    auto layer = ListLayer();
    if (!g || !layer) return;
    if (OnRankPage()) {
        SetRankItemsListen(false, 0);
    } else {
        SetSocialItemsListen(false, 0);
    }
    // A glide still running would keep writing y against the finger, so it ends before the drag
    // starts.
    if (glide_) {
        glide_->kill();
        glide_.reset();
    }
    g_iListMoveBeganT = rt::EventLoop::current().getTimer();
    // The sign of this offset is what FlickOf later takes as the flick's direction; positive moves
    // the list back towards its top.
    g_iListDirectPosY = g->offsetY;
    g_iListPrevPosY = layer->y();
    auto area = Part(OnRankPage() ? "SocialUI_mc.OrbRank_mc.DragArea_mc"
                                  : "SocialUI_mc.OrbSocialPage_mc.DragArea_mc");
    const double top = g_iPageListStartPosY;
    // The min keeps the rectangle's height from going negative: a list shorter than its area gets
    // lowest equal to top and cannot move.
    const double lowest = std::min(top, top + (area ? area->height() : 0) - layer->height());
    layer->startDrag(false, rt::Rectangle{layer->x(), lowest, 0, top - lowest});
}

void SocialUI::onListMoveEnd(rt::Event&) {
    auto layer = ListLayer();
    if (!layer) return;
    if (glide_) {
        glide_->kill();
        glide_.reset();
    }
    layer->stopDrag();
    // Comes before the limits are worked out, because it adds and removes rows in the layer whose
    // height is read below.
    if (!OnRankPage()) CheckSocialItemStatus();
    const double seconds =
        static_cast<double>(rt::EventLoop::current().getTimer() - g_iListMoveBeganT) / 1000.0;
    auto area = Part(OnRankPage() ? "SocialUI_mc.OrbRank_mc.DragArea_mc"
                                  : "SocialUI_mc.OrbSocialPage_mc.DragArea_mc");
    const double top = g_iPageListStartPosY;
    const double lowest = std::min(top, top + (area ? area->height() : 0) - layer->height());
    const Flick f = FlickOf(layer->y(), g_iListDirectPosY, seconds, g_iListMoveHeight, top, lowest);
    if (!f.bGlide) {
        rt::Tween::delayedCall(kSettle, [this] { SetListListen(true); }, {}, this);
        return;
    }
    rt::TweenOptions o;
    o.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out);
    o.owner = this;
    o.onComplete = [this] {
        // Cleared first, as SetListListen kills any glide it finds, and this one has just
        // finished.
        glide_.reset();
        SetListListen(true);
    };
    glide_ = rt::Tween::to(layer, f.iSeconds, {{"y", f.iTarget}}, o);
}

// Opens or closes taps around the rows now in view. Any glide is stopped first, so the position
// read is final.
void SocialUI::SetListListen(bool bOn) {
    if (glide_) {
        glide_->kill();
        glide_.reset();
    }
    const int32_t first = FirstVisibleRow();
    if (OnRankPage()) {
        SetRankItemsListen(bOn, first);
        return;
    }
    SetSocialItemsListen(bOn, first);
    // New rows for list 0 are counted here, once the scroll has settled.
    if (g_iSocialIndex == 0 && g_bNeedUpdateList) {
        g_iTotalListItems = static_cast<int32_t>(g_mSocialItems.size());
        g_bNeedUpdateList = false;
    }
}

void SocialUI::SetSocialItemsListen(bool bOn, int32_t iFirst) {
    for (auto& row : g_mSocialItems) SetTaps(row, false);
    if (!bOn) return;
    const int32_t last = std::min(static_cast<int32_t>(g_mSocialItems.size()) - 1, iFirst + g_iPageListLines);
    // With 30 rows, 6 lines and first row 3, rows 2 to 9 take taps. On an empty list last is -1
    // and the loop does not run.
    for (int32_t i = std::max(0, iFirst - 1); i <= last; ++i) SetTaps(g_mSocialItems[i], true);
}

void SocialUI::SetRankItemsListen(bool bOn, int32_t iFirst) {
    for (auto& row : g_mRankDataItems) SetTaps(row, false);
    // Boards whose rows take no taps stop here, after every row has been switched off.
    if (!bOn || !RankRowsTakeTaps()) return;
    const int32_t last =
        std::min(static_cast<int32_t>(g_mRankDataItems.size()) - 1, iFirst + g_iPageListLines + 1);
    for (int32_t i = std::max(0, iFirst - 1); i <= last; ++i) SetTaps(g_mRankDataItems[i], true);
}

// Keeps rows near the visible part on the display and takes off those further out. Only rows
// inside the check range are touched: showing 10 either way, checking 20 and starting at row 30,
// rows 20 to 40 are shown, 10 to 19 and 41 to 49 are removed, and the rest stay as they were.
void SocialUI::CheckSocialItemStatus() {
    auto layer = Part("SocialUI_mc.OrbSocialPage_mc.ListLayer_mc");
    if (!layer || g_mSocialItems.empty() || g_iListMoveHeight <= 0) return;
    const auto n = static_cast<int32_t>(g_mSocialItems.size());
    const auto first = static_cast<int32_t>(
        std::abs(std::floor((layer->y() - g_iPageListStartPosY) / g_iListMoveHeight)));
    const int32_t showFrom = std::max(0, first - g_iSocialShowCount);
    const int32_t showTo = std::min(n - 1, first + g_iSocialShowCount);
    const int32_t checkFrom = std::max(0, first - g_iSocialCheckCount);
    const int32_t checkTo = std::min(n - 1, first + g_iSocialCheckCount - 1);
    for (int32_t i = checkFrom; i <= checkTo; ++i) {
        auto& row = g_mSocialItems[static_cast<size_t>(i)];
        if (!row) continue;
        if (i >= showFrom && i <= showTo) {
            // A row already in the layer is not added again, since that would move it in front of
            // its neighbours.
            if (row->parent() != layer.get()) layer->addChild(row);
            row->setCacheAsBitmap(true);
        } else {
            row->setCacheAsBitmap(false);
            if (row->parent()) row->parent()->removeChild(row.get());
        }
    }
}

// Repaints every row, so the previous mark goes without being remembered; a row number matching
// none, such as -1, clears them all. Board 4 has no highlight.
void SocialUI::SetListSelectItem(int32_t iPage, int32_t iRow) {
    if (iPage == 2) {
        if (SelectedRankNo() == 4) return;
        for (size_t i = 0; i < g_mRankDataItems.size(); ++i)
            if (auto bg = g_mRankDataItems[i] ? ClipIn(g_mRankDataItems[i].get(), "BG_mc") : nullptr)
                bg->gotoAndStop(rt::Value(static_cast<int32_t>(i) == iRow ? 2 : 1));
        return;
    }
    for (size_t i = 0; i < g_mSocialItems.size(); ++i)
        if (auto bg = g_mSocialItems[i] ? ClipIn(g_mSocialItems[i].get(), "BG_mc") : nullptr)
            bg->gotoAndStop(rt::Value(static_cast<int32_t>(i) == iRow ? 2 : 1));
}

}  // namespace lobby_screens
