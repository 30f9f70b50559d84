/*
 * Turns a click anywhere on the betting panel into a block number and passes it to the callback as
 * (0, block). One listener on the panel serves all the blocks, and the block is found from object
 * names. SetUIInit sets the block count, callback and listener, while SetUIBetMode separately
 * decides whether the panel takes touches at all. It starts out locked.
 */
#include "modules/dice/table/DCEGTableBetUI.h"

#include <cstdlib>

#include "runtime/display/MovieClip.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGTableBetUI", DCEGTableBetUI);

namespace {

// The block number of a tap area's name ("TableBet12_mc" -> 12), or -1.
int32_t BlockOf(const std::string& name) {
    constexpr std::string_view kHead = "TableBet";
    constexpr std::string_view kTail = "_mc";
    // The length test demands at least one character between head and tail, so "TableBet_mc" gives
    // -1.
    if (name.size() <= kHead.size() + kTail.size() || name.compare(0, kHead.size(), kHead) != 0 ||
        name.compare(name.size() - kTail.size(), kTail.size(), kTail) != 0)
        return -1;
    const std::string digits = name.substr(kHead.size(), name.size() - kHead.size() - kTail.size());
    // Two digits at most keep the atoi below well within range.
    if (digits.empty() || digits.size() > 2) return -1;
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    const int32_t n = std::atoi(digits.c_str());
    return n < DCEGTableBetUI::kBlockMax ? n : -1;
}

}  // namespace

DCEGTableBetUI::DCEGTableBetUI() { stop(); }

void DCEGTableBetUI::bindMembers(rt::ClassBinder<DCEGTableBetUI>& b) {
    using C = DCEGTableBetUI;
    b.method("SetUIInit", &C::SetUIInit)
        .method("SetUIBetMode", &C::SetUIBetMode)
        .method("DisposeUI", &C::DisposeUI);
}

void DCEGTableBetUI::SetUIInit(int32_t iCount, rt::Callback mFun) {
    // Clamped to 0..kBlockMax, so the loops and the tap check can rely on it.
    g_iBlockCount = iCount < 0 ? 0 : (iCount > kBlockMax ? kBlockMax : iCount);
    if (g_iBlockCount < kBlockMax) {
        for (int32_t i = g_iBlockCount; i < kBlockMax; ++i)
            if (auto block = getChildByName("TableBet" + std::to_string(i) + "_mc"))
                block->setVisible(false);
        if (auto skin = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("TableSkin_mc")))
            skin->gotoAndStop(rt::Value("b1"));
    }
    g_mBtnFunProc = std::move(mFun);
    SetTapListen(true);
}

void DCEGTableBetUI::SetTapListen(bool bAdd) {
    // A second SetUIInit replaces the callback without adding the listener again.
    if (bAdd == g_bListening) return;
    g_bListening = bAdd;
    ezSetUIObjListen(bAdd, *this, "click", rt::Listener(this, &DCEGTableBetUI::onPanelClick),
                     "BetUI_mc");
}

void DCEGTableBetUI::onPanelClick(rt::Event& e) {
    if (!g_mBtnFunProc) return;
    // The tap lands on the block itself or on something drawn inside it.
    for (auto* at = dynamic_cast<rt::DisplayObject*>(e.target()); at && at != this; at = at->parent()) {
        const int32_t block = BlockOf(at->name());
        if (block < 0) continue;
        // A block beyond the count in use ends the search without a report.
        if (block >= g_iBlockCount) return;
        // Run from a copy, as the handler may dispose of the panel and so clear g_mBtnFunProc.
        rt::Callback fn = g_mBtnFunProc;
        fn({rt::Value(int64_t{0}), rt::Value(int64_t{block})});
        return;
    }
}

// Mode 1 alone opens betting; any other value locks the panel.
void DCEGTableBetUI::SetUIBetMode(int32_t iMode) {
    setMouseEnabled(iMode == 1);
    setMouseChildren(iMode == 1);
    // A locked panel looks locked: every block greys until betting opens.
    for (int32_t i = 0; i < kBlockMax; ++i)
        if (auto block = getChildByName("TableBet" + std::to_string(i) + "_mc"))
            ezSetGreyLook(*block, iMode != 1);
}

void DCEGTableBetUI::ezDoInit() { SetUIBetMode(0); }

// The callback is kept, and DisposeUI is what drops it.
void DCEGTableBetUI::ezDoRelease() { SetTapListen(false); }

void DCEGTableBetUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    g_mBtnFunProc = nullptr;
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
