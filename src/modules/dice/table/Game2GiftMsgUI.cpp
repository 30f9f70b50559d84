/*
 * Shows one dialog at a time and hands the pressed button's number to a stored callback.
 * SetUIStart fills in the texts and either places the dialog at once or grows it in; SetUIClose
 * hides it at once or fades it first. Both share one tween handle, so starting either motion ends
 * the other. The buttons are listened to only while the dialog stands fully open, and a press
 * closes it before the callback runs. The callback is dropped on closing, so a dialog closed in
 * another way reports nothing.
 */
#include "modules/dice/table/Game2GiftMsgUI.h"

#include "modules/dice/table/DCEGPanelParts.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("Game2GiftMsgUI", Game2GiftMsgUI);

using namespace panel;

namespace {

// The dialog's texts break their lines with "&&".
std::string Lines(std::string s) {
    // Searches from the start after each replacement; the inserted newline can't form a new "&&",
    // so the loop ends. "a&&&&b" becomes a, two line breaks, b.
    for (size_t at; (at = s.find("&&")) != std::string::npos;) s.replace(at, 2, "\n");
    return s;
}

}  // namespace

Game2GiftMsgUI::Game2GiftMsgUI() {
    stop();
}

Game2GiftMsgUI::~Game2GiftMsgUI() {
    if (g_mTween) g_mTween->kill();
}

void Game2GiftMsgUI::bindMembers(rt::ClassBinder<Game2GiftMsgUI>& b) {
    b.method("SetUIClose", &Game2GiftMsgUI::SetUIClose, {false});
}

void Game2GiftMsgUI::StopTween() {
    if (g_mTween) g_mTween->kill();
    g_mTween.reset();
}

void Game2GiftMsgUI::SetUIStart(const DCEGGiftMsgData& mData, bool bImmediate, Proc mFun) {
    // A running fade would go on lowering the alpha and then close the dialog just opened, so it
    // is stopped before anything is set.
    StopTween();
    SetListen(false);
    g_bClosing = false;
    g_mFun = std::move(mFun);
    auto text = [&](size_t i) {
        // A list shorter than expected gives an empty text instead of reading past its end.
        return i < mData.sMsgList.size() ? mData.sMsgList[i] : std::string();
    };
    // Members of level 3 and up are not sent to the game list.
    const bool member = (mData.iGameCode == 0 || mData.iGameCode == 1) && mData.iMemberLVIndex >= 3;
    // With game code 0 and level 3, the member text shows and both the title and Fun2_btn are
    // hidden. With game code 2 and level 3, the general text and Fun2_btn show, but still no
    // title.
    const bool title = (mData.iGameCode == 0 || mData.iGameCode == 1) && !member;
    SetText(*this, "MsgWin_txt", Lines(text(member ? 0 : 1)));
    if (auto t = At(*this, "Title_txt")) t->setVisible(title);
    if (auto b = At(*this, "Fun2_btn")) b->setVisible(!member);
    // A fade cut short leaves the alpha somewhere between 0 and 1.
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
    // All four values share one ease, so the point 150 right and 90 below the dialog's origin
    // stays still as it grows: 133 + 0.7 * 150 and 88 + 150 are both 238, and 81 + 0.7 * 90 and 54
    // + 90 are both 144. Change the scale and the kGrow values together.
    setScaleX(0.7);
    setScaleY(0.7);
    setX(kGrowX);
    setY(kGrowY);
    rt::TweenOptions o;
    o.ease = rt::Ease::elastic(rt::EaseKind::Out);
    o.owner = ezOwnerKey();
    std::weak_ptr<const void> alive = lifetime();
    o.onComplete = [this, alive] {
        if (alive.expired()) return;
        g_mTween.reset();
        // The buttons answer only from here, so a tap during the growth does nothing.
        SetListen(true);
    };
    g_mTween = rt::Tween::to(std::static_pointer_cast<rt::Object>(shared_from_this()), 0.5,
                             {{"scaleX", 1}, {"scaleY", 1}, {"x", kHomeX}, {"y", kHomeY}}, o);
}

void Game2GiftMsgUI::SetUIClose(bool bImmediate) {
    SetListen(false);
    // A hidden dialog has nothing to fade and goes straight to the cleanup below.
    if (!bImmediate && visible()) {
        StopTween();
        // The dialog stays visible for the half second of the fade; this flag makes IsOpen report
        // false during it.
        g_bClosing = true;
        rt::TweenOptions o;
        o.ease = rt::Ease::linear();
        o.owner = ezOwnerKey();
        std::weak_ptr<const void> alive = lifetime();
        o.onComplete = [this, alive] {
            if (alive.expired()) return;
            g_mTween.reset();
            // The fade ends in the immediate branch, which hides the dialog and puts the alpha
            // back to 1 for the next opening.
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
    g_mFun = nullptr;
}

void Game2GiftMsgUI::SetListen(bool bAdd) {
    // Repeated calls with the same state change nothing, so each button gets one listener however
    // often a close is asked for.
    if (bAdd == g_bListen) return;
    g_bListen = bAdd;
    for (int32_t i = 0; i < kBtnMax; ++i)
        if (auto b = Button(*this, "Fun" + std::to_string(i) + "_btn"))
            ezSetUIBtnListen(bAdd, *b, "click", rt::Listener(this, &Game2GiftMsgUI::onBtnClick));
}

void Game2GiftMsgUI::onBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    const int32_t n = NameNumber(btn->name(), "Fun");
    if (n < 0 || n >= kBtnMax) return;
    // SetUIClose clears g_mFun, so the callback is copied first. Calling it after the close lets
    // it open the dialog again without that being undone.
    Proc fn = g_mFun;
    SetUIClose(true);
    if (fn) fn(0, n);
}

void Game2GiftMsgUI::ezDoRelease() {
    SetUIClose(true);
}

void Game2GiftMsgUI::DisposeUI(std::string_view sName) {
    SetUIClose(true);
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
