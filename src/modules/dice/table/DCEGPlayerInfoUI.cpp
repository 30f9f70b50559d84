/*
 * Holds a player box that writes coin and chip amounts into its text fields, and an exchange menu
 * with up to four option buttons. A press in the menu turns the buttons off, starts a cool-down
 * and then passes the option's index to the callback. When the cool-down ends, the buttons come
 * back only if the menu is still open. Closing the menu drops the callback but not the cool-down,
 * so a quick reopening does not get round the pause.
 */
#include "modules/dice/table/DCEGPlayerInfoUI.h"

#include "BasicClient/GameOperation.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGPlayerInfoUI", DCEGPlayerInfoUI);
RT_REGISTER_CLASS("DCEGChangeCoinUI", DCEGChangeCoinUI);

namespace {

// "$" and the amount's leading digits, in thousands with "K" from 10000000 on.
std::string MoneyText(const std::string& s) {
    // Reading ends at the first character that is not a digit, so "1234.50" gives 1234, and an
    // empty text or "-5" gives 0. The limit is tested before each multiplication, so an overlong
    // number keeps the digits read so far instead of overflowing.
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) break;
        n = n * 10 + (c - '0');
    }
    return "$" + bc::GameOperation::MakeCoinKStr(n);
}

}  // namespace

// ---- the player box ----------------------------------------------------------------------------

DCEGPlayerInfoUI::DCEGPlayerInfoUI() { stop(); }

void DCEGPlayerInfoUI::bindMembers(rt::ClassBinder<DCEGPlayerInfoUI>& b) {
    using C = DCEGPlayerInfoUI;
    b.method("SetPlayerInfo", &C::SetPlayerInfo)
        .method("GetPlayerChipShowStatus", &C::GetPlayerChipShowStatus)
        .method("ChangeChipBtnStatus", &C::ChangeChipBtnStatus);
}

// The nickname is not used. An empty chip text leaves the chips as they are, just as for the
// coins.
void DCEGPlayerInfoUI::SetPlayerInfo(const std::string&, const std::string& sCoin,
                                     const std::string& sChip) {
    auto coin = std::dynamic_pointer_cast<rt::TextField>(getChildByName("Coin_txt"));
    auto chip = std::dynamic_pointer_cast<rt::TextField>(getChildByName("Chip_txt"));
    if (coin && !sCoin.empty()) coin->setText(MoneyText(sCoin));
    if (!chip) return;
    // Tested before any parsing, since MoneyText would read "-1" as 0 and show an amount.
    if (sChip == "-1") {
        chip->setText("");
    } else if (!sChip.empty()) {
        chip->setText(MoneyText(sChip));
    }
}

// Read from the field itself, with no separate flag: true once any amount was written, even zero,
// and false after "-1" or when the field is missing.
bool DCEGPlayerInfoUI::GetPlayerChipShowStatus() const {
    auto chip = std::dynamic_pointer_cast<rt::TextField>(getChildByName("Chip_txt"));
    return chip && !chip->text().empty();
}

void DCEGPlayerInfoUI::ChangeChipBtnStatus(bool bOn) {
    if (auto bg = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("BG_mc")))
        bg->gotoAndStop(bOn ? 1 : 2);
    setMouseEnabled(bOn);
    // Needed besides the line above, which by itself covers only the box and not the objects
    // inside it.
    setMouseChildren(bOn);
    if (auto btn = std::dynamic_pointer_cast<rt::SimpleButton>(getChildByName("Fun0_btn")))
        btn->setEnabled(bOn);
}

void DCEGPlayerInfoUI::DisposeUI(std::string_view sName) { EasyUI::DisposeUI(sName); }

// ---- the exchange menu -------------------------------------------------------------------------

DCEGChangeCoinUI::DCEGChangeCoinUI() { stop(); }

DCEGChangeCoinUI::~DCEGChangeCoinUI() {
    // Cancels the pending call, which holds a plain pointer to this object.
    if (g_mCoolDown) g_mCoolDown->kill();
}

void DCEGChangeCoinUI::bindMembers(rt::ClassBinder<DCEGChangeCoinUI>& b) {
    using C = DCEGChangeCoinUI;
    b.method("IsCoolingDown", &C::IsCoolingDown);
}

bool DCEGChangeCoinUI::IsCoolingDown() const { return g_mCoolDown && g_mCoolDown->isActive(); }

void DCEGChangeCoinUI::SetUIStart(const std::vector<std::string>& sOptions,
                                  std::function<void(int32_t)> mFun) {
    g_sOptions = sOptions;
    g_mBtnFunProc = std::move(mFun);
    // Opened during a cool-down, the menu shows its captions but takes no presses until the
    // delayed call turns the buttons on.
    SetOptionBtns(!IsCoolingDown());
    if (auto mask = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("Mask_mc"))) {
        if (!g_bMaskListen)
            ezSetUIMCListen(true, *mask, "click", rt::Listener(this, &DCEGChangeCoinUI::onMaskClick));
        g_bMaskListen = true;
    }
    setVisible(true);
}

// With two options, buttons 0 and 1 can go live, while 2 and 3 get an empty caption and no
// listener. Options past the fourth have no button and are ignored.
void DCEGChangeCoinUI::SetOptionBtns(bool bOn) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto btn = std::dynamic_pointer_cast<rt::SimpleButton>(
            getChildByName("Fun" + std::to_string(i) + "_btn"));
        if (!btn) continue;
        const bool has = i < static_cast<int32_t>(g_sOptions.size());
        const std::string caption = has ? g_sOptions[static_cast<size_t>(i)] : std::string();
        // Off first, so a button never keeps a listener it should not have.
        ezSetUIBtnListen(false, *btn, "click", rt::Listener(this, &DCEGChangeCoinUI::onOptionClick),
                         true, false, {rt::Value(caption), rt::Value(caption)}, 1);
        if (bOn && has)
            ezSetUIBtnListen(true, *btn, "click",
                             rt::Listener(this, &DCEGChangeCoinUI::onOptionClick), true, false,
                             {rt::Value(caption), rt::Value(caption)}, 1);
    }
}

void DCEGChangeCoinUI::onOptionClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn || !g_mBtnFunProc) return;
    const std::string& name = btn->name();
    // The length test makes name[3] readable. Only that one character is used: "Fun2_btn" gives 2.
    if (name.size() < 4 || name.compare(0, 3, "Fun") != 0) return;
    const int32_t n = name[3] - '0';
    if (n < 0 || n >= g_iFunBtnMax) return;
    SetOptionBtns(false);
    StopCoolDown();
    // The delayed call checks this token before it touches any member, in case the menu is gone by
    // then.
    std::weak_ptr<const void> alive = lifetime();
    g_mCoolDown = rt::Tween::delayedCall(
        static_cast<double>(g_iBtnCDTimeMax) / 1000.0,
        [this, alive] {
            if (alive.expired()) return;
            g_mCoolDown.reset();
            // After a close the buttons stay off here; the next SetUIStart finds no cool-down and
            // turns them on.
            if (visible() && g_mBtnFunProc) SetOptionBtns(true);
        },
        {}, ezOwnerKey());
    // The handler may close the menu, which clears g_mBtnFunProc, so a copy is run. The cool-down
    // is already in place by then and outlasts that close.
    std::function<void(int32_t)> fn = g_mBtnFunProc;
    fn(n);
}

void DCEGChangeCoinUI::onMaskClick(rt::Event&) { ezDoRelease(); }

void DCEGChangeCoinUI::StopCoolDown() {
    if (g_mCoolDown) g_mCoolDown->kill();
    g_mCoolDown.reset();
}

// Leaves the cool-down running on purpose of the pause; DisposeUI is the path that also stops it.
void DCEGChangeCoinUI::ezDoRelease() {
    setVisible(false);
    SetOptionBtns(false);
    if (auto mask = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("Mask_mc")))
        if (g_bMaskListen)
            ezSetUIMCListen(false, *mask, "click", rt::Listener(this, &DCEGChangeCoinUI::onMaskClick));
    g_bMaskListen = false;
    g_mBtnFunProc = nullptr;
}

void DCEGChangeCoinUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    StopCoolDown();
    EasyUI::DisposeUI(sName);
}

}  // namespace modules::dice
