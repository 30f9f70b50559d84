/*
 * Lays out a paged list of win records and runs its opening and closing. SetUIStart copies the
 * records, sets up the tabs and draws page 0, then opens at full size or grows in; SetUIClose
 * hides the dialog and empties the data, at once or after a fade. Both animations share one tween
 * slot, so StopTween runs before a new one starts, and the listeners are off while either runs.
 * Presses go to the callback given to SetUIStart, as (0, 0) for close and (1, page) for a tab.
 */
#include "modules/dice/table/DCEGGetPrizeUI.h"

#include "BasicClient/GameOperation.h"
#include "modules/dice/table/DCEGPanelParts.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGGetPrizeUI", DCEGGetPrizeUI);

using namespace panel;

namespace {

// Empty fields are kept and the result has at least one element: "5::7" gives "5", "" and "7", and
// an empty string gives one empty field.
std::vector<std::string> SplitAward(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(':', start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

DCEGGetPrizeUI::DCEGGetPrizeUI() {
    stop();
}

DCEGGetPrizeUI::~DCEGGetPrizeUI() {
    if (g_mTween) g_mTween->kill();
}

void DCEGGetPrizeUI::bindMembers(rt::ClassBinder<DCEGGetPrizeUI>& b) {
    using C = DCEGGetPrizeUI;
    b.method("SetUIClose", &C::SetUIClose, {false})
        .field("g_iNowPage", &C::g_iNowPage)
        .field("g_iTabCount", &C::g_iTabCount);
}

void DCEGGetPrizeUI::StopTween() {
    if (g_mTween) g_mTween->kill();
    g_mTween.reset();
}

void DCEGGetPrizeUI::SetUIStart(const std::vector<DCEGGetPrizeData>& mData, bool bImmediate,
                                Proc mFun) {
    StopTween();
    // The listeners come off before the tab count and visibility change. This also leaves
    // g_bListen false, so the later SetListen(true) is not skipped and attaches by the new layout.
    SetListen(false);
    g_bClosing = false;
    g_mFun = std::move(mFun);
    g_mData = mData;
    const int32_t pages = ezGetPageMax(static_cast<int32_t>(g_mData.size()), kRowsPerPage);
    g_iTabCount = pages < kTabMax ? pages : kTabMax;
    LayTabs();
    SelectTab(0);
    ShowPage(0);
    // A fade cut short by this call leaves the alpha partway down, so it is put back here.
    setAlpha(1);
    setVisible(true);
    if (bImmediate) {
        setScaleX(1);
        setScaleY(1);
        setX(kHomeX);
        setY(kHomeY);
        SetListen(true);
        return;
    }
    setScaleX(0.7);
    setScaleY(0.7);
    setX(kGrowX);
    setY(kGrowY);
    rt::TweenOptions o;
    o.ease = rt::Ease::elastic(rt::EaseKind::Out);
    o.owner = ezOwnerKey();
    // The callback holds only a weak token of the dialog's lifetime; once it has expired, `this`
    // must not be touched.
    std::weak_ptr<const void> alive = lifetime();
    // The controls work once it has grown.
    o.onComplete = [this, alive] {
        if (alive.expired()) return;
        g_mTween.reset();
        SetListen(true);
    };
    g_mTween = rt::Tween::to(std::static_pointer_cast<rt::Object>(shared_from_this()), 0.5,
                             {{"scaleX", 1}, {"scaleY", 1}, {"x", kHomeX}, {"y", kHomeY}}, o);
}

// A hidden dialog has nothing to fade and takes the immediate branch. The fade ends by calling
// this method again with true, so the data and the callback are dropped in one place. Until then
// g_bClosing makes IsOpen false although the dialog is still visible.
void DCEGGetPrizeUI::SetUIClose(bool bImmediate) {
    SetListen(false);
    if (!bImmediate && visible()) {
        StopTween();
        g_bClosing = true;
        rt::TweenOptions o;
        o.ease = rt::Ease::linear();
        o.owner = ezOwnerKey();
        std::weak_ptr<const void> alive = lifetime();
        o.onComplete = [this, alive] {
            if (alive.expired()) return;
            // Dropped first, so that StopTween in the nested call does not kill the tween whose
            // callback is running.
            g_mTween.reset();
            SetUIClose(true);
        };
        g_mTween = rt::Tween::to(std::static_pointer_cast<rt::Object>(shared_from_this()), 0.5,
                                 {{"alpha", 0}}, o);
        return;
    }
    StopTween();
    g_bClosing = false;
    setVisible(false);
    setAlpha(1);
    g_mData.clear();
    // With the data already cleared, this blanks the row texts and dice and sets the page number
    // back to 0.
    ShowPage(0);
    g_mFun = nullptr;
}

void DCEGGetPrizeUI::SetListen(bool bAdd) {
    // The flag keeps a repeated call from adding listeners twice. Removal goes over all the tabs
    // whatever their state, while adding takes only the visible ones.
    if (bAdd == g_bListen) return;
    g_bListen = bAdd;
    if (auto close = Button(*this, "Fun0_btn"))
        ezSetUIBtnListen(bAdd, *close, "click", rt::Listener(this, &DCEGGetPrizeUI::onCloseClick));
    // With one page there are no tabs to press.
    for (int32_t i = 0; i < kTabMax; ++i)
        if (auto tab = Clip(*this, "Tab" + std::to_string(i) + "_mc"))
            if (!bAdd || (g_iTabCount > 1 && tab->visible()))
                ezSetUIMCListen(bAdd, *tab, "click",
                                rt::Listener(this, &DCEGGetPrizeUI::onTabClick), true);
}

void DCEGGetPrizeUI::LayTabs() {
    // Two pages take the places of the second and third tab.
    const int32_t first = g_iTabCount == 2 ? 1 : 0;
    const int32_t total = static_cast<int32_t>(g_mData.size());
    for (int32_t i = 0; i < kTabMax; ++i) {
        auto tab = Clip(*this, "Tab" + std::to_string(i) + "_mc");
        if (!tab) continue;
        const int32_t page = i - first;
        const bool shown = g_iTabCount > 1 && page >= 0 && page < g_iTabCount;
        tab->setVisible(shown);
        if (!shown) {
            SetText(*tab, "Label_txt", "");
            continue;
        }
        // Row numbers start at 1. With ten rows a page and 25 records, page 2 reads "21 ~ 25";
        // with 21 records it reads just "21".
        const int32_t from = page * kRowsPerPage + 1;
        const int32_t to = std::min(total, (page + 1) * kRowsPerPage);
        SetText(
            *tab, "Label_txt",
            from == to ? std::to_string(from) : std::to_string(from) + " ~ " + std::to_string(to));
    }
}

// Takes a page, not a tab number: with two pages, page 0 is marked on tab 1. Frame 2 is the
// selected look, frame 1 the plain one.
void DCEGGetPrizeUI::SelectTab(int32_t iPage) {
    const int32_t first = g_iTabCount == 2 ? 1 : 0;
    for (int32_t i = 0; i < kTabMax; ++i)
        if (auto tab = Clip(*this, "Tab" + std::to_string(i) + "_mc"))
            tab->gotoAndStop(i - first == iPage ? 2 : 1);
}

void DCEGGetPrizeUI::ShowPage(int32_t iPage) {
    g_iNowPage = iPage;
    const int32_t total = static_cast<int32_t>(g_mData.size());
    const int32_t pages = ezGetPageMax(total, kRowsPerPage);
    const int32_t count = bc::GameOperation::GetPageDataCount(total, kRowsPerPage, iPage, pages);
    for (int32_t i = 0; i < kRowsPerPage; ++i) {
        auto row = Clip(*this, "Item" + std::to_string(i) + "_mc");
        if (!row) continue;
        const size_t at = static_cast<size_t>(iPage * kRowsPerPage + i);
        // Rows past the end of the page are blanked, since the clips still hold what the previous
        // page wrote.
        if (i >= count || at >= g_mData.size()) {
            for (const char* t : {"Time_txt", "BetWin_txt", "GWRate_txt", "TotalWin_txt"})
                SetText(*row, t, "");
            for (int32_t k = 0; k < 3; ++k)
                if (auto die = Clip(*row, "Dice" + std::to_string(k) + "_mc")) die->gotoAndStop(1);
            continue;
        }
        const DCEGGetPrizeData& d = g_mData[at];
        SetText(*row, "Time_txt", d.sTime);
        std::vector<std::string> wins = {std::to_string(d.iBetWin), std::to_string(d.iGoldWheelWin),
                                         std::to_string(d.iTotalWin)};
        // A filled sAwardInfo replaces the three numbers. The resize guarantees three entries for
        // the lines below: "100:5" leaves the total blank, and a fourth field is dropped.
        if (!d.sAwardInfo.empty()) {
            wins = SplitAward(d.sAwardInfo);
            wins.resize(3);
        }
        SetText(*row, "BetWin_txt", wins[0]);
        SetText(*row, "GWRate_txt", wins[1]);
        SetText(*row, "TotalWin_txt", wins[2]);
        const auto& pts = d.iDice;
        // The first two dice must match, and the third must match them or be 0: 4, 4, 4 and 4, 4,
        // 0 are marked, 4, 4, 5 is not.
        const bool marked =
            pts.size() >= 3 && pts[0] == pts[1] && (pts[1] == pts[2] || pts[2] == 0);
        for (size_t k = 0; k < 3; ++k)
            SetDie(Clip(*row, "Dice" + std::to_string(k) + "_mc").get(), pts, k, marked);
    }
}

void DCEGGetPrizeUI::onCloseClick(rt::Event&) {
    // Copied because SetUIClose clears g_mFun; the callback then runs with the dialog already
    // closed.
    Proc fn = g_mFun;
    SetUIClose(true);
    if (fn) fn(0, 0);
}

void DCEGGetPrizeUI::onTabClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!tab) return;
    const int32_t first = g_iTabCount == 2 ? 1 : 0;
    const int32_t page = NameNumber(tab->name(), "Tab") - first;
    // The page already shown is ignored, so pressing its tab again does not reach the callback.
    if (page < 0 || page >= g_iTabCount || page == g_iNowPage) return;
    if (g_mFun) {
        // The local copy keeps the function alive if the callback replaces or clears g_mFun. It is
        // told of the page before the page is drawn.
        Proc fn = g_mFun;
        fn(1, page);
    }
    SelectTab(page);
    ShowPage(page);
}

void DCEGGetPrizeUI::ezDoRelease() {
    SetUIClose(true);
}

void DCEGGetPrizeUI::DisposeUI(std::string_view sName) {
    SetUIClose(true);
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
