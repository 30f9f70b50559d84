/*
 * Shows a list of past rounds by refilling the same ten rows for whichever page is chosen.
 * SetUIStart takes a copy of the list and a callback, then draws page 0; tab presses and
 * UpadteUIData lead back into ShowPage. ShowPage reads the stored list and page count, so both
 * must be set before it runs. Presses reach the callback as a pair: (0, 0) for the close button,
 * (1, tab) for a tab.
 */
#include "modules/dice/table/DCEGOpenPrizeUI.h"

#include "BasicClient/GameOperation.h"
#include "modules/dice/table/DCEGPanelParts.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGOpenPrizeUI", DCEGOpenPrizeUI);

using namespace panel;

DCEGOpenPrizeUI::DCEGOpenPrizeUI() {
    stop();
}

void DCEGOpenPrizeUI::bindMembers(rt::ClassBinder<DCEGOpenPrizeUI>& b) {
    using C = DCEGOpenPrizeUI;
    b.method("SetUIClose", &C::SetUIClose)
        .field("g_iNowPage", &C::g_iNowPage)
        .field("g_iPageMax", &C::g_iPageMax);
}

void DCEGOpenPrizeUI::SetUIStart(const std::vector<DCEGOpenPrizeData>& mData, Proc mFun) {
    g_mData = mData;
    g_mFun = std::move(mFun);
    g_iPageMax = ezGetPageMax(static_cast<int32_t>(g_mData.size()), kRowsPerPage);
    SelectTab(0);
    ShowPage(0);
    SetListen(true);
    setVisible(true);
}

// Ignored while hidden, as SetUIStart brings a full list at the next opening. If the new list no
// longer reaches the current page, ShowPage counts 0 rows and hides them all.
void DCEGOpenPrizeUI::UpadteUIData(const std::vector<DCEGOpenPrizeData>& mData) {
    if (!visible()) return;
    g_mData = mData;
    g_iPageMax = ezGetPageMax(static_cast<int32_t>(g_mData.size()), kRowsPerPage);
    ShowPage(g_iNowPage);
}

// The list itself stays in memory; DisposeUI is what empties it.
void DCEGOpenPrizeUI::SetUIClose() {
    SetListen(false);
    setVisible(false);
    for (int32_t i = 0; i < kRowsPerPage; ++i)
        if (auto row = At(*this, "Info" + std::to_string(i) + "_mc")) row->setVisible(false);
    g_mFun = nullptr;
}

void DCEGOpenPrizeUI::SetListen(bool bAdd) {
    // Makes repeated calls harmless: opening twice does not add the listeners twice, and closing a
    // closed panel removes nothing.
    if (bAdd == g_bListen) return;
    g_bListen = bAdd;
    if (auto close = Button(*this, "Fun0_btn"))
        ezSetUIBtnListen(bAdd, *close, "click", rt::Listener(this, &DCEGOpenPrizeUI::onCloseClick));
    for (int32_t i = 0; i < kTabMax; ++i)
        if (auto tab = Clip(*this, "Tab" + std::to_string(i) + "_mc"))
            ezSetUIMCListen(bAdd, *tab, "click", rt::Listener(this, &DCEGOpenPrizeUI::onTabClick),
                            true);
}

void DCEGOpenPrizeUI::SelectTab(int32_t iTab) {
    for (int32_t i = 0; i < kTabMax; ++i)
        if (auto tab = Clip(*this, "Tab" + std::to_string(i) + "_mc")) {
            tab->setVisible(true);
            // Frame 2 is the selected look, frame 1 the others.
            tab->gotoAndStop(i == iTab ? 2 : 1);
        }
}

void DCEGOpenPrizeUI::ShowPage(int32_t iPage) {
    g_iNowPage = iPage;
    const int32_t total = static_cast<int32_t>(g_mData.size());
    const int32_t count = iPage < g_iPageMax ? bc::GameOperation::GetPageDataCount(
                                                   total, kRowsPerPage, iPage, g_iPageMax)
                                             : 0;
    for (int32_t i = 0; i < kRowsPerPage; ++i) {
        auto row = Clip(*this, "Info" + std::to_string(i) + "_mc");
        if (!row) continue;
        // Page 2, row 3 reads entry 2 x 10 + 3 = 23. The size check below keeps the index inside
        // the list whatever row count was returned.
        const size_t at = static_cast<size_t>(iPage * kRowsPerPage + i);
        if (i >= count || at >= g_mData.size()) {
            row->setVisible(false);
            continue;
        }
        const DCEGOpenPrizeData& d = g_mData[at];
        const auto& pts = d.iDicePoint;
        // Each kind has its own picture; a gold third die shows no sum.
        int32_t frame = 1;
        std::string point = std::to_string(d.iTotalPoint);
        bool marked = false;
        // Mode 2 shows the first die's point in place of the sum and marks all the dice. Mode 3
        // marks them only when the first two match: 4, 4, 0 gives labels s4, s4, s0, while 4, 5, 0
        // gives p4, p5, s0. Other modes keep frame 1, the sum and plain dice.
        switch (d.iDiceMode) {
            case 1:
                frame = 2;
                break;
            case 2:
                frame = 3;
                point = pts.empty() ? std::string() : std::to_string(pts[0]);
                marked = true;
                break;
            case 3:
                frame = 4;
                point.clear();
                marked = pts.size() >= 2 && pts[0] == pts[1];
                break;
            default:
                break;
        }
        SetText(*row, "Point_txt", point);
        if (auto c = Clip(*row, "Type_mc")) c->gotoAndStop(frame);
        if (auto c = Clip(*row, "Bg_mc")) c->gotoAndStop(frame);
        // SetDie copes with a missing clip and with a list shorter than three points, so neither
        // is checked here.
        for (size_t k = 0; k < 3; ++k)
            SetDie(Clip(*row, "Dice" + std::to_string(k) + "_mc").get(), pts, k, marked);
        row->setVisible(true);
    }
}

void DCEGOpenPrizeUI::onCloseClick(rt::Event&) {
    // Copied first because SetUIClose drops the callback. Calling it last lets the handler open
    // the panel again without this close undoing it.
    Proc fn = g_mFun;
    SetUIClose();
    if (fn) fn(0, 0);
}

void DCEGOpenPrizeUI::onTabClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!tab) return;
    const int32_t n = NameNumber(tab->name(), "Tab");
    // Only a tab whose page exists takes a press; the selected one does nothing.
    if (n < 0 || n >= kTabMax || n >= g_iPageMax || n == g_iNowPage) return;
    if (g_mFun) {
        // The callback hears of the press before the page changes. The copy keeps the function
        // alive if the handler replaces or clears g_mFun.
        Proc fn = g_mFun;
        fn(1, n);
    }
    SelectTab(n);
    ShowPage(n);
}

void DCEGOpenPrizeUI::ezDoRelease() {
    SetUIClose();
}

void DCEGOpenPrizeUI::DisposeUI(std::string_view sName) {
    SetUIClose();
    g_mData.clear();
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
