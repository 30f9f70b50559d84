/*
 * Shows the table's menu, takes its taps and hands each press to the callback given by the caller
 * that opened it. SetUIStatus opens and closes the menu, and SetListen connects or disconnects the
 * taps with it. Both click handlers read the pressed number from the clip's name, such as 2 from
 * "Fun2_btn", so the names in the design must keep that form.
 */
#include "modules/dice/table/DCEGameFunUI.h"

#include "modules/dice/table/DCEGPanelParts.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGameFunUI", DCEGameFunUI);

using namespace panel;

DCEGameFunUI::DCEGameFunUI() {
    stop();
}

void DCEGameFunUI::bindMembers(rt::ClassBinder<DCEGameFunUI>&) {}

void DCEGameFunUI::SetUIStatus(bool bShow, const DCEGFunMenuData& mData, Proc mFun) {
    // Detaching first makes a repeated open start afresh; SetListen skips a call that changes
    // nothing.
    SetListen(false);
    if (!bShow) {
        setVisible(false);
        g_mFun = nullptr;
        return;
    }
    g_mFun = std::move(mFun);
    if (auto sound = Clip(*this, "Fun1_mc")) sound->gotoAndStop(mData.sBGMusic == "0" ? 2 : 1);
    if (auto guild = Clip(*this, "Fun2_mc")) guild->gotoAndStop(mData.bGuildLine ? 1 : 2);
    SetListen(true);
    setVisible(true);
}

void DCEGameFunUI::SetListen(bool bAdd) {
    if (bAdd == g_bListen) return;
    g_bListen = bAdd;
    for (int32_t i = 0; i < kBtnMax; ++i)
        if (auto b = Button(*this, "Fun" + std::to_string(i) + "_btn"))
            ezSetUIBtnListen(bAdd, *b, "click", rt::Listener(this, &DCEGameFunUI::onBtnClick));
    for (int32_t i = 0; i < kOptionMax; ++i)
        if (auto c = Clip(*this, "Fun" + std::to_string(i) + "_mc"))
            ezSetUIMCListen(bAdd, *c, "click", rt::Listener(this, &DCEGameFunUI::onOptionClick),
                            true);
}

void DCEGameFunUI::onBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    const int32_t n = NameNumber(btn->name(), "Fun");
    if (n < 0 || n >= kBtnMax) return;
    // Closing clears g_mFun, so the callback is copied before the close and run after it.
    Proc fn = g_mFun;
    SetUIStatus(false);
    if (fn) fn(0, n);
}

void DCEGameFunUI::onOptionClick(rt::Event& e) {
    auto* opt = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!opt) return;
    const int32_t n = NameNumber(opt->name(), "Fun");
    // Number 0, "Fun0_mc", is the area outside the menu; 1 and 2 are the switches.
    if (n == 0) return SetUIStatus(false);
    if (n < 1 || n >= kOptionMax) return;
    opt->gotoAndStop(opt->currentFrame() == 1 ? 2 : 1);
    if (g_mFun) {
        Proc fn = g_mFun;
        fn(1, n);
    }
}

void DCEGameFunUI::ezDoRelease() {
    SetUIStatus(false);
}

void DCEGameFunUI::DisposeUI(std::string_view sName) {
    SetUIStatus(false);
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
