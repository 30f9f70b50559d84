/*
 * Opens the buy-in panel from a record, turns knob positions and button presses into an amount and
 * a level, and reports them through a callback. SetUIStatus fills the texts, places the knob and
 * stores the range that the drag and button handlers read later, so it has to run before them. A
 * drag starts in onKnobDown, recomputes the amount in UpdateSliderInfo on each frame, and once
 * more in onKnobRelease. Closing goes through ezDoRelease, which keeps the amount, the level and
 * the report callback, so a handler can close first and report afterwards.
 */
#include "modules/poker/table/TXHGBuyInUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGBuyInUI", TXHGBuyInUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kUp = rt::MouseEvent::MOUSE_UP;
constexpr std::string_view kFrame = "enterFrame";
constexpr int32_t kFunBtnMax = 4;
// The blinds label's prefix when no language table is loaded.
constexpr std::string_view kBlindPrefix = "盲注 ";

std::string FunName(int32_t i) {
    return "Fun" + std::to_string(i) + "_btn";
}

// min + level x step, held within [min, max] without overflowing.
int64_t LevelAmount(int64_t iMin, int64_t iMax, int64_t iLevel, int64_t iStep) {
    // With a minimum of 1000 and a step of 200, level 3 gives 1600; if the maximum is 1500 the
    // result is 1500. An overflowing product or sum is replaced by the bound on the side the level
    // points to.
    int64_t above = 0;
    int64_t amount = 0;
    if (__builtin_mul_overflow(iLevel, iStep, &above) ||
        __builtin_add_overflow(iMin, above, &amount))
        amount = iLevel < 0 ? iMin : iMax;
    // The upper bound is never below the lower one, which std::clamp requires; a maximum under the
    // minimum therefore yields the minimum.
    return std::clamp(amount, iMin, std::max(iMin, iMax));
}

}  // namespace

TXHGBuyInUI::TXHGBuyInUI() {
    // The texts, the track and the filled bar take no touches; the knob, the tick and the frame
    // are touched as a whole.
    for (std::string_view name : {"Title_txt", "Blind_txt", "Min_txt", "Max_txt", "BuyIn_txt"}) {
        if (auto t = childAs<rt::InteractiveObject>(name)) t->setMouseEnabled(false);
    }
    for (std::string_view name : {"Area_mc", "BarMask_mc"}) {
        if (auto mc = Slider(name)) {
            mc->setMouseEnabled(false);
            mc->setMouseChildren(false);
        }
    }
    if (auto knob = Slider("Button_mc")) {
        knob->setMouseChildren(false);
        knob->setButtonMode(true);
        knob->setUseHandCursor(true);
    }
    for (std::string_view name : {"AutoBuyIn_mc", "BG_mc"}) {
        if (auto mc = childAs<rt::MovieClip>(name)) mc->setMouseChildren(false);
    }
    // Hidden until SetUIStatus opens it.
    setVisible(false);
}

void TXHGBuyInUI::bindMembers(rt::ClassBinder<TXHGBuyInUI>& b) {
    using C = TXHGBuyInUI;
    // The three defaults stand for the trailing arguments, so a close called by name needs only
    // the flag.
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Json(), rt::Value(), rt::Value()})
        .method("UpdateSliderInfo", &C::UpdateSliderInfo)
        .field("g_iUsedBlindlevel", &C::g_iUsedBlindlevel)
        .field("g_mBuyInValue", &C::g_mBuyInValue)
        .field("g_mBigBlind", &C::g_mBigBlind)
        .computed("g_mBuyInRange", [](const C& c) {
            return rt::Value(rt::Json::array({c.g_mBuyInRange[0], c.g_mBuyInRange[1]}));
        });
}

// Finds a part inside the slider clip by its path, such as "Slider_mc.Button_mc". The result can
// be null, so callers test it before use.
std::shared_ptr<rt::MovieClip> TXHGBuyInUI::Slider(std::string_view sName) const {
    return childAs<rt::MovieClip>("Slider_mc." + std::string(sName));
}

void TXHGBuyInUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

// ---- opening and closing ----------------------------------------------------------------------

void TXHGBuyInUI::SetUIStatus(bool bOpen, const rt::Json& mData, const rt::Value& mBtnProc,
                              const rt::Value& mCoinShowFun) {
    if (!bOpen) {
        ezDoRelease();
        return;
    }
    // An opening while shown starts over.
    SetListen(false);
    // Ends a drag left over from the previous showing, so its frame and release listeners don't
    // carry on into the new one.
    StopDrag();
    SetListen(true);
    bShown_ = true;
    setVisible(true);
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    // Has to be set before the texts below are written, because CoinText formats through it.
    g_mCoinShowFun = mCoinShowFun.isCallback() ? mCoinShowFun.toCallback() : rt::Callback();

    auto sink = [this](const std::string& line) {
        ezPushDebugMeg("Proc == SetUIStatus : " + line);
    };
    // Anything other than an object is read as an empty record.
    const rt::Json record = mData.is_object() ? mData : rt::Json::object();
    OrbAPI::PacketReader r(record, sink, "TXHGBuyInUI open");
    const int64_t iCoin = r.Int("iCoin");
    const std::string sBlind = r.Text("sBlind");
    const int64_t iMin = r.Int("iMin");
    const int64_t iMax = r.Int("iMax");
    const bool bAutoBuyIn = r.Flag("bAutoBuyIn");
    g_mBigBlind = r.Int("iBigBlind");

    int64_t level = 0;
    if (auto setting = ezAs<MobileLobby::LobbyData::SettingParam>(ezGetLocalSetting())) {
        OrbAPI::PacketReader saved(setting->mExtendParam, sink, "mExtendParam");
        level = saved.OptInt("iUsedBlindlevel", 0);
    }
    // A level is a count of steps: a negative one counts as none.
    g_iUsedBlindlevel =
        static_cast<int32_t>(std::clamp<int64_t>(level, 0, std::numeric_limits<int32_t>::max()));
    // A level saved at a wider table opens at this table's maximum.
    g_mBuyInValue = LevelAmount(iMin, iMax, g_iUsedBlindlevel, 10 * g_mBigBlind);

    const rt::Value language = ezGetLanguageObj();
    std::string prefix(kBlindPrefix);
    if (!language.isNull()) {
        const rt::Value text = OrbAPI::RecordField(language, "GameMsg21");
        // The built-in prefix serves only when there is no language table at all; a table without
        // this text gives a bare space before the blinds.
        prefix = (text.isString() ? text.toString() : std::string()) + " ";
    }
    if (auto t = childAs<rt::TextField>("Blind_txt")) t->setText(prefix + sBlind);
    if (auto t = childAs<rt::TextField>("Title_txt")) t->setText(CoinText(iCoin));
    if (auto t = childAs<rt::TextField>("Min_txt")) t->setText(CoinText(iMin));
    if (auto t = childAs<rt::TextField>("Max_txt")) t->setText(CoinText(iMax));
    if (auto t = childAs<rt::TextField>("BuyIn_txt")) t->setText(CoinText(g_mBuyInValue));

    // With no range to travel the knob stands at the left end.
    const auto track = Slider("Area_mc");
    const double left = track ? track->x() : 0;
    double x = left;
    if (iMax > iMin) {
        // The style record is gone after DisposeUI, so a default one supplies the width then.
        const double travel = g_mUIInfo ? g_mUIInfo->iBuyInBarWidth : TXHGUIInfo().iBuyInBarWidth;
        // For an amount of 1600 between 1000 and 5000 and a travel of 200, the knob stands
        // floor(600 x 200 / 4000) = 30 to the right of the left end.
        x = left + std::floor(static_cast<double>(g_mBuyInValue - iMin) * travel /
                              static_cast<double>(iMax - iMin));
    }
    SetKnobX(x);
    g_mBuyInRange = {iMin, iMax};
    // Frame 2 of the tick means automatic buy-in is on, frame 1 off. No separate flag exists;
    // ReportRecord reads the frame back.
    if (auto tick = childAs<rt::MovieClip>("AutoBuyIn_mc")) tick->gotoAndStop(bAutoBuyIn ? 2 : 1);
}

void TXHGBuyInUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    // Must come before bShown_ is cleared, since SetListen ignores a removal while the panel
    // counts as not shown.
    SetListen(false);
    StopDrag();
    // Only the formatter is dropped here. The report callback stays, because button 0 and the
    // backdrop report after closing.
    g_mCoinShowFun = nullptr;
    bShown_ = false;
    setVisible(false);
}

void TXHGBuyInUI::DisposeUI(std::string_view sName) {
    EasyUI::DisposeUI(sName);
    // The report callback outlives each closing and is released only here.
    g_mBtnProc = nullptr;
    g_mUIInfo.reset();
}

void TXHGBuyInUI::SetListen(bool bOn) {
    // Skips removals when the panel isn't open, as on the first opening or a repeated close.
    // Adding isn't guarded, so SetUIStatus removes the old listeners before it adds new ones.
    if (!bOn && !bShown_) return;
    for (int32_t i = 0; i < kFunBtnMax; ++i) {
        if (auto btn = childAs<rt::SimpleButton>(FunName(i)))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGBuyInUI::onFunBtnClick));
    }
    ezSetUIObjListen(bOn, *this, kClick, rt::Listener(this, &TXHGBuyInUI::onPanelClick),
                     "BuyInUI_mc");
    if (auto tick = childAs<rt::MovieClip>("AutoBuyIn_mc"))
        ezSetUIMCListen(bOn, *tick, kClick, rt::Listener(this, &TXHGBuyInUI::onTickClick), true);
    if (auto knob = Slider("Button_mc"))
        ezSetUIMCListen(bOn, *knob, kDown, rt::Listener(this, &TXHGBuyInUI::onKnobDown), true);
}

// ---- the slider -------------------------------------------------------------------------------

void TXHGBuyInUI::SetKnobX(double iPosX) {
    // Moves only the picture: the amount and its text are left to the caller. The filled bar
    // reaches 5 past the knob's position, as it does in UpdateSliderInfo.
    if (auto knob = Slider("Button_mc")) knob->setX(iPosX);
    if (auto bar = Slider("BarMask_mc")) bar->setWidth(iPosX + 5);
}

// Maps the knob's position linearly onto the range, then rounds. With a track of 220 at x 0, a
// knob of 20, a range of 1000 to 5000 and a big blind of 20, position 57 gives 1000 + 57 x 4000 /
// 200 = 2140, which rounds to 2200 in steps of 200, and the level is (2200 - 1000) / 200 = 6.
void TXHGBuyInUI::UpdateSliderInfo(double iPosX, double iBtnWidth) {
    const auto track = Slider("Area_mc");
    const double left = track ? track->x() : 0;
    const double width = track ? track->width() : 0;
    const double travel = width - iBtnWidth;
    const int64_t iMin = g_mBuyInRange[0];
    const int64_t iMax = std::max(g_mBuyInRange[0], g_mBuyInRange[1]);
    const int64_t step = 10 * g_mBigBlind;
    double raw = static_cast<double>(iMin);
    // A track no wider than the knob leaves no travel; skipping the division then keeps the raw
    // amount at the minimum.
    if (travel > 0) raw += (iPosX - left) * static_cast<double>(iMax - iMin) / travel;
    // The amount itself goes to the nearest multiple of ten big blinds, halves upward, and stays
    // within the table's range.
    double rounded =
        step > 0 ? std::floor(raw / static_cast<double>(step) + 0.5) * static_cast<double>(step)
                 : std::floor(raw + 0.5);
    rounded = std::clamp(rounded, static_cast<double>(iMin), static_cast<double>(iMax));
    int64_t amount = static_cast<int64_t>(rounded);
    // Doubles can't hold every integer above 2^53, so the bounds are applied again in whole
    // numbers.
    amount = std::clamp(amount, iMin, iMax);
    // Whole steps above the minimum, rounded down and capped to fit 32 bits; without a positive
    // step the level is 0.
    g_iUsedBlindlevel = step > 0 ? static_cast<int32_t>(std::min<int64_t>(
                                       (amount - iMin) / step, std::numeric_limits<int32_t>::max()))
                                 : 0;
    // At the right end the amount is the exact maximum even if that isn't a multiple of the step.
    // With a maximum of 5050 and a step of 200 rounding gives 5000, and this makes it 5050. The
    // level has already been taken from the rounded amount.
    if (iPosX >= left + width - std::ceil(iBtnWidth)) amount = iMax;
    g_mBuyInValue = amount;
    if (auto t = childAs<rt::TextField>("BuyIn_txt")) t->setText(CoinText(amount));
    if (auto bar = Slider("BarMask_mc")) bar->setWidth(iPosX + 5);
}

void TXHGBuyInUI::onKnobDown(rt::Event&) {
    auto knob = Slider("Button_mc");
    auto track = Slider("Area_mc");
    if (!knob || !track) return;
    bDragging_ = true;
    // The rectangle has no height, so the knob moves only sideways, and its width leaves out the
    // knob's own, so the knob's right edge stops at the end of the track.
    knob->startDrag(false,
                    rt::Rectangle{track->x(), track->y(), track->width() - knob->width(), 0});
    // Both listeners sit on the panel, not on the knob, and StopDrag must remove the same pair.
    ezSetUIObjListen(true, *this, kFrame, rt::Listener(this, &TXHGBuyInUI::onDragFrame),
                     "BuyInUI_mc");
    ezSetUIObjListen(true, *this, kUp, rt::Listener(this, &TXHGBuyInUI::onKnobRelease),
                     "BuyInUI_mc");
}

void TXHGBuyInUI::onDragFrame(rt::Event&) {
    if (auto knob = Slider("Button_mc")) UpdateSliderInfo(knob->x(), knob->width());
}

void TXHGBuyInUI::onKnobRelease(rt::Event&) {
    // The drag ends first; the update that follows then takes the final position, which may have
    // changed since the last frame.
    StopDrag();
    if (auto knob = Slider("Button_mc")) UpdateSliderInfo(knob->x(), knob->width());
}

void TXHGBuyInUI::StopDrag() {
    // Opening and closing call this whether or not a drag is running.
    if (!bDragging_) return;
    bDragging_ = false;
    ezSetUIObjListen(false, *this, kFrame, rt::Listener(this, &TXHGBuyInUI::onDragFrame),
                     "BuyInUI_mc");
    ezSetUIObjListen(false, *this, kUp, rt::Listener(this, &TXHGBuyInUI::onKnobRelease),
                     "BuyInUI_mc");
    if (auto knob = Slider("Button_mc")) knob->stopDrag();
}

// ---- buttons, tick and backdrop ---------------------------------------------------------------

void TXHGBuyInUI::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    const std::string& name = btn->name();
    int32_t index = -1;
    for (int32_t i = 0; i < kFunBtnMax; ++i) {
        if (name == FunName(i)) index = i;
    }
    const int64_t iMin = g_mBuyInRange[0];
    const int64_t iMax = g_mBuyInRange[1];
    switch (index) {
        case 0:
            // Closes before reporting, so a callback that opens the panel again isn't undone by
            // the close. Amount and tick survive the closing, and the record is still complete.
            SetUIStatus(false, {}, {}, {});
            SaveLevel();
            Report(0, 0, ReportRecord());
            break;
        case 1:
            // Saves and reports like button 0 but leaves the panel open.
            SaveLevel();
            Report(0, 1, ReportRecord());
            break;
        case 2: {
            // The level is fixed while the amount is the table's maximum. Neither this button nor
            // the minimum button saves; the level is stored only by buttons 0 and 1.
            g_iUsedBlindlevel = kMaxButtonLevel;
            g_mBuyInValue = iMax;
            if (auto t = childAs<rt::TextField>("BuyIn_txt")) t->setText(CoinText(iMax));
            auto track = Slider("Area_mc");
            auto knob = Slider("Button_mc");
            SetKnobX((track ? track->width() : 0) - std::ceil(knob ? knob->width() : 0));
            Report(0, 2, ReportRecord());
            break;
        }
        case 3: {
            g_iUsedBlindlevel = 0;
            g_mBuyInValue = iMin;
            if (auto t = childAs<rt::TextField>("BuyIn_txt")) t->setText(CoinText(iMin));
            auto track = Slider("Area_mc");
            SetKnobX(track ? track->x() : 0);
            Report(0, 3, ReportRecord());
            break;
        }
        default:
            ezPushDebugMeg("Proc == onFunBtnClick Error : " + name + ezUITag());
    }
}

void TXHGBuyInUI::onPanelClick(rt::Event& e) {
    // Only the backdrop drawn in the panel itself closes it, never a named child.
    if (e.target() != this) return;
    SetUIStatus(false, {}, {}, {});
    // Shares kind 0 and index 0 with button 0, but carries no record and saves no level; the
    // missing third argument tells the two apart.
    Report(0, 0, rt::Json());
}

void TXHGBuyInUI::onTickClick(rt::Event&) {
    if (auto tick = childAs<rt::MovieClip>("AutoBuyIn_mc"))
        tick->gotoAndStop(tick->currentFrame() == 2 ? 1 : 2);
    // The report doesn't carry the new state; that goes out as bAutoBuyIn in the next button's
    // record.
    Report(1, 0, rt::Json());
}

// ---- helpers ----------------------------------------------------------------------------------

std::string TXHGBuyInUI::CoinText(int64_t iAmount) {
    if (g_mCoinShowFun) {
        const rt::Value text = g_mCoinShowFun({rt::Value(iAmount)});
        // A formatter result that isn't text is ignored and the plain digits are used.
        if (text.isString()) return text.toString();
    }
    return std::to_string(iAmount);
}

rt::Json TXHGBuyInUI::ReportRecord() {
    auto tick = childAs<rt::MovieClip>("AutoBuyIn_mc");
    // A missing tick clip reads as automatic buy-in off.
    return rt::Json{{"iBuyInValue", g_mBuyInValue},
                    {"bAutoBuyIn", tick && tick->currentFrame() == 2}};
}

void TXHGBuyInUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    if (!g_mBtnProc) {
        ezPushDebugMeg("Proc == Report : No Callback " + std::to_string(iKind) + " " +
                       std::to_string(iIndex) + ezUITag());
        return;
    }
    rt::Args args{rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex})};
    // Null data is left out altogether, so the callback gets two arguments instead of three.
    if (!mData.is_null()) args.push_back(rt::Value(mData));
    g_mBtnProc(args);
}

void TXHGBuyInUI::SaveLevel() {
    auto setting = ezAs<MobileLobby::LobbyData::SettingParam>(ezGetLocalSetting());
    if (!setting) return;
    // The level goes into the settings object first and the main loop is then asked to store it.
    // If that call isn't available, the new level still stands in the object and only a debug line
    // is written.
    setting->mExtendParam["iUsedBlindlevel"] = g_iUsedBlindlevel;
    auto shell = ezGetMainLoop();
    if (!shell || !shell->tryCallMethod("SaveLocalSetting"))
        ezPushDebugMeg("Proc == SaveLevel : No SaveLocalSetting" + ezUITag());
}

}  // namespace modules::poker
