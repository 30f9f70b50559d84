/*
 * Runs two one-button dialogs, one for a prize and one for a bet record with a growing bar. In
 * both, SetUIStatus is the way in and out: showing stores the caller's callback and fills the
 * texts, hiding drops the callback, and release and dispose go through the same hiding path. A
 * click closes the dialog before it calls back. The bet record also runs a tween on a shared scale
 * value, which is stopped on every SetUIStatus call.
 */
#include "modules/dice/table/DCEGActivityPrizeUI.h"

#include <cmath>

#include "modules/dice/table/DCEGPanelParts.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGActivityPrizeUI", DCEGActivityPrizeUI);
RT_REGISTER_CLASS("DCEGActivityRuleUI", DCEGActivityRuleUI);

using namespace panel;

namespace {

// A missing or non-text language entry gives an empty string.
std::string LanguageText(OrbAPI::EasyUI& ui, std::string_view key) {
    const rt::Value v = OrbAPI::RecordField(ui.ezGetLanguageObj(), key);
    return v.isString() ? v.toString() : std::string();
}

}  // namespace

// ---- the prize dialog --------------------------------------------------------------------------

DCEGActivityPrizeUI::DCEGActivityPrizeUI() {
    stop();
}

void DCEGActivityPrizeUI::bindMembers(rt::ClassBinder<DCEGActivityPrizeUI>&) {}

void DCEGActivityPrizeUI::SetUIStatus(bool bShow, int32_t iTier, const std::string& sPrize,
                                      int32_t iKind, Proc mFun) {
    // Taking the listener off first lets a dialog that is already open be filled again, since
    // SetListen ignores a repeated state.
    SetListen(false);
    if (!bShow) {
        setVisible(false);
        g_mFun = nullptr;
        return;
    }
    g_mFun = std::move(mFun);
    const char* key = "GameMsg22";
    if (iTier == 0) key = iKind == 1 ? "GameMsg31" : "GameMsg22";
    // Tier 1 has one message for every kind, while tiers 0 and 2 have a second one for kind 1. Any
    // other tier keeps GameMsg22.
    if (iTier == 1) key = "GameMsg23";
    if (iTier == 2) key = iKind == 1 ? "GameMsg32" : "GameMsg24";
    SetText(*this, "Msg_txt", LanguageText(*this, key));
    SetText(*this, "Prize_txt", sPrize);
    if (auto pic = Clip(*this, "Anime_mc")) {
        // Tiers outside 0 to 2 fall back to the first picture: 2 gives "p2", 5 gives "p0".
        const std::string label = "p" + std::to_string(iTier < 0 || iTier > 2 ? 0 : iTier);
        if (pic->hasLabel(label)) pic->gotoAndStop(rt::Value(label));
    }
    SetListen(true);
    setVisible(true);
}

void DCEGActivityPrizeUI::SetListen(bool bAdd) {
    if (bAdd == g_bListen) return;
    g_bListen = bAdd;
    if (auto b = Button(*this, "Fun0_btn"))
        ezSetUIBtnListen(bAdd, *b, "click", rt::Listener(this, &DCEGActivityPrizeUI::onBtnClick));
}

void DCEGActivityPrizeUI::onBtnClick(rt::Event&) {
    // Copied because closing clears g_mFun. Calling it after the close lets the callback open this
    // dialog again without it being hidden at once.
    Proc fn = g_mFun;
    SetUIStatus(false);
    if (fn) fn(0, 0);
}

void DCEGActivityPrizeUI::ezDoRelease() {
    SetUIStatus(false);
}

void DCEGActivityPrizeUI::DisposeUI(std::string_view sName) {
    SetUIStatus(false);
    EasyUI::DisposeUI(sName);
}

// ---- the bet-record dialog ---------------------------------------------------------------------

DCEGActivityRuleUI::DCEGActivityRuleUI() : g_mScale(std::make_shared<DCEGCountValue>()) {
    stop();
}

DCEGActivityRuleUI::~DCEGActivityRuleUI() {
    // The tween's callbacks use this object, so it must not outlive it.
    if (g_mGrowth) g_mGrowth->kill();
}

void DCEGActivityRuleUI::bindMembers(rt::ClassBinder<DCEGActivityRuleUI>&) {}

// The amount that fills the bar for a game code: with code 1, 25000000 fills half.
int64_t DCEGActivityRuleUI::BarUnit(int32_t iGameCode) {
    if (iGameCode == 1) return 50000000;
    if (iGameCode == 2) return 100000000;
    return 10000000;
}

int32_t DCEGActivityRuleUI::BarLevel(double iScale) {
    if (iScale >= 1) return 10;
    // Written as a negation so that NaN also gives level 0.
    if (!(iScale > 0)) return 0;
    // A tenth at or below the scale; the small margin keeps 0.3 on level 3.
    const int32_t k = static_cast<int32_t>(std::floor(iScale * 10 + 1e-9));
    // Level 10 is kept for a full bar; the margin could otherwise lift a scale just under 1 to 10.
    return k > 9 ? 9 : k;
}

void DCEGActivityRuleUI::StopGrowth() {
    if (g_mGrowth) g_mGrowth->kill();
    g_mGrowth.reset();
}

void DCEGActivityRuleUI::ShowBar(double iScale) {
    if (auto mask = At(*this, "Bar_mc.Mask_mc")) mask->setScaleX(iScale);
    if (auto level = Clip(*this, "Bar_mc.BarLevel_mc")) {
        const std::string label = "l" + std::to_string(BarLevel(iScale));
        if (level->hasLabel(label)) level->gotoAndStop(rt::Value(label));
    }
}

void DCEGActivityRuleUI::SetUIStatus(bool bShow, const std::string& sText, int32_t iCode,
                                     Proc mFun) {
    SetListen(false);
    StopGrowth();
    if (!bShow) {
        setVisible(false);
        g_mFun = nullptr;
        return;
    }
    g_mFun = std::move(mFun);
    // The code packs two numbers: 201 gives code 2 for the bar's unit and kind 1 for the rule
    // text.
    const int32_t code = iCode / 100;
    const int32_t kind = iCode % 100;
    SetText(*this, "Rule_txt", LanguageText(*this, kind == 1 ? "GameMsg33" : "GameMsg26"));
    // The last '&' parts the shown text from the bar's amount: "A&B&500" shows "A&B" and measures
    // 500. Without one, the whole text is shown and the bar stays empty.
    const size_t amp = sText.rfind('&');
    SetText(*this, "Bet_txt", amp == std::string::npos ? sText : sText.substr(0, amp));
    double value = 0;
    if (amp != std::string::npos) {
        try {
            value = std::stod(sText.substr(amp + 1));
        } catch (const std::exception&) {
            value = 0;
        }
    }
    double target = value / static_cast<double>(BarUnit(code));
    if (target > 1) target = 1;
    if (!(target > 0)) target = 0;
    // The scale object is reused between shows, so it goes back to 0 for the bar to grow from
    // empty.
    g_mScale->value = 0;
    ShowBar(0);
    setVisible(true);
    SetListen(true);
    if (target <= 0) return;
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = ezOwnerKey();
    // The callbacks hold only a weak token and do nothing once the dialog is gone.
    std::weak_ptr<const void> alive = lifetime();
    o.onUpdate = [this, alive] {
        if (!alive.expired()) ShowBar(g_mScale->value);
    };
    o.onComplete = [this, alive, target] {
        if (alive.expired()) return;
        g_mGrowth.reset();
        // Sets the exact end value, whatever the last update drew.
        ShowBar(target);
    };
    g_mGrowth = rt::Tween::to(g_mScale, 1, {{"value", target}}, o);
}

void DCEGActivityRuleUI::SetListen(bool bAdd) {
    if (bAdd == g_bListen) return;
    g_bListen = bAdd;
    if (auto b = Button(*this, "Fun0_btn"))
        ezSetUIBtnListen(bAdd, *b, "click", rt::Listener(this, &DCEGActivityRuleUI::onBtnClick));
}

void DCEGActivityRuleUI::onBtnClick(rt::Event&) {
    Proc fn = g_mFun;
    SetUIStatus(false);
    if (fn) fn(0, 0);
}

void DCEGActivityRuleUI::ezDoRelease() {
    SetUIStatus(false);
}

void DCEGActivityRuleUI::DisposeUI(std::string_view sName) {
    SetUIStatus(false);
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
