// The gift shop's catalogue prices, its one choice at a time, the send row's reveal and the
// price lines.
#include "modules/poker/table/TXHGBuyGiftUI.h"

#include "BasicClient/VTweenList.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGBuyGiftUI", TXHGBuyGiftUI);

namespace {

// Path of item n in catalogue row group t: Item(1, 3) is "List_mc.Fun1_3_mc".
std::string Item(int32_t t, int32_t n) {
    return "List_mc.Fun" + std::to_string(t) + "_" + std::to_string(n) + "_mc";
}
std::string Btn(int32_t k) { return "Fun" + std::to_string(k) + "_btn"; }

// The price written after "$ "; 0 when there is none.
int64_t PriceOf(const std::string& s) {
    // Reading stops at the first character that is no digit: "$ 1200" gives 1200, "$ 1,200" gives
    // 1, and an empty text gives 0.
    if (s.rfind("$ ", 0) != 0) return 0;
    int64_t v = 0;
    for (size_t i = 2; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // Past this bound another digit might not fit in 64 bits, so the digits read so far are
        // returned.
        if (v > (INT64_MAX - 9) / 10) return v;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

}  // namespace

TXHGBuyGiftUI::TXHGBuyGiftUI() {
    // Each name is tried twice because the two switches belong to different types; a missing child
    // is skipped.
    for (std::string_view n : {"View_mc", "Price0_mc", "Price1_mc", "BtnAnime0_mc", "BtnAnime1_mc",
                               "BtnAnime2_mc"}) {
        if (auto c = childAs<rt::InteractiveObject>(n)) c->setMouseEnabled(false);
        if (auto c = childAs<rt::DisplayObjectContainer>(n)) c->setMouseChildren(false);
    }
    // The background itself stays a mouse target. A click on it therefore has BG_mc as its target,
    // and onBackdropClick, which accepts only the panel itself, does not close the shop.
    if (auto bg = childAs<rt::DisplayObjectContainer>("BG_mc")) bg->setMouseChildren(false);
    for (int32_t t = 0; t < g_iListTypeMax; ++t)
        for (int32_t n = 0; n < g_iListItemMax[static_cast<size_t>(t)]; ++n)
            if (auto c = childAs<rt::MovieClip>(Item(t, n))) c->setMouseChildren(false);
    // Scrolling moves one cached picture instead of redrawing 25 items.
    if (auto list = child("List_mc")) list->setCacheAsBitmap(true);
}

TXHGBuyGiftUI::~TXHGBuyGiftUI() = default;

void TXHGBuyGiftUI::bindMembers(rt::ClassBinder<TXHGBuyGiftUI>& b) {
    using C = TXHGBuyGiftUI;
    // The two empty values stand in for the last two arguments, so a call by name may pass the
    // record alone.
    b.method("UIStartAnime", &C::UIStartAnime, {rt::Value(), rt::Value()})
        .method("ShowBuyTotalPrice", &C::ShowBuyTotalPrice)
        .field("g_iTargetID", &C::g_iTargetID)
        .field("g_iGiftType", &C::g_iGiftType)
        .field("g_iGiftNo", &C::g_iGiftNo);
}

// ---- opening -----------------------------------------------------------------------------------

void TXHGBuyGiftUI::UIStartAnime(const rt::Json& mInfo, rt::Value mFun, rt::Value) {
    // Anything but an object is read as an empty one, so every field below falls back to its
    // default.
    const rt::Json info = mInfo.is_object() ? mInfo : rt::Json::object();
    // Opening a shop that is still open first ends its tween, list and listeners. This must come
    // before the new callback is stored, because the release clears g_mBtnFunProc.
    ezDoRelease();
    g_iTotalPlayer = info.contains("iTotalPlayer") && info["iTotalPlayer"].is_number_integer()
                         ? info["iTotalPlayer"].get<int64_t>()
                         : 0;
    g_mBtnFunProc = mFun.toCallback();
    g_bIsWeb = info.contains("bIsWeb") && info["bIsWeb"].is_boolean() && info["bIsWeb"].get<bool>();
    g_iGiftType = -1;
    g_iGiftNo = -1;
    for (std::string_view n : {"Price0_mc", "Price1_mc", "Fun2_btn", "Fun3_btn", "Fun4_btn"})
        if (auto c = child(n)) c->setVisible(false);
    const int64_t id = info.contains("iHstID") && info["iHstID"].is_number_integer()
                           ? info["iHstID"].get<int64_t>()
                           : -1;
    // -1 means that no single player is the target. A missing, zero or negative id ends there, and
    // the later choice of buttons and price lines tests for an id above 0.
    g_iTargetID = id > 0 ? id : -1;
    const rt::Json prices = info.contains("mPriceList") && info["mPriceList"].is_array()
                                ? info["mPriceList"]
                                : rt::Json::array();
    for (int32_t t = 0; t < g_iListTypeMax; ++t) {
        for (int32_t n = 0; n < g_iListItemMax[static_cast<size_t>(t)]; ++n) {
            auto item = childAs<rt::MovieClip>(Item(t, n));
            if (!item) continue;
            // Picture 1 is the look of a chosen item; with no choice made yet, all items have it.
            if (auto mask = item->childAs<rt::MovieClip>("Mask_mc")) mask->gotoAndStop(rt::Value(1));
            std::string text;
            const size_t ti = static_cast<size_t>(t);
            const size_t ni = static_cast<size_t>(n);
            // A short, missing or mistyped price list leaves the item's text empty, and PriceOf
            // later reads that as 0.
            if (ti < prices.size() && prices[ti].is_array() && ni < prices[ti].size() &&
                prices[ti][ni].is_number_integer())
                text = "$ " + std::to_string(prices[ti][ni].get<int64_t>());
            if (auto coin = item->childAs<rt::TextField>("Coin_txt")) coin->setText(text);
        }
    }
    setAlpha(0);
    setVisible(true);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    // Items and buttons are armed only when the fade ends, so clicks during its 0.3 seconds do
    // nothing. A close in that time kills the tween, and with it this step.
    o.onComplete = [this] { onFadeInEnd(); };
    rt::Tween::to(this, 0.3, {{"alpha", 1}}, o);
}

void TXHGBuyGiftUI::onFadeInEnd() {
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    ArmItems(false);
    auto list = child("List_mc");
    auto view = child("View_mc");
    if (list && view) {
        // The catalogue is longer than its window: clipped to it, so that its lower rows do
        // not run over the price lines and the send buttons.
        rt::Json opt{{"iMovePauseLimit", 60}, {"iResistance", 100}, {"bBitmapMask", true}};
        if (g_bIsWeb) {
            opt["bMouseWheel"] = true;
            opt["iMouseWheelLine"] = 10;
        }
        // Built anew for each opening, since ezDoRelease disposes it. Its two callbacks hold a
        // bare pointer to this shop, so the list must not outlive it.
        g_mVTweenList = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s); });
        g_mVTweenList->ListGestureInit(
            list, std::static_pointer_cast<rt::DisplayObject>(shared_from_this()),
            {view->x(), view->y(), view->width(), view->height()},
            [this](const std::string& s) { onListEvent(s); }, opt);
    }
    ArmButtons(true);
    // The send row has two layouts: with a target one set of gray button and animation, without
    // one two sets. The real send buttons stay hidden until an item is chosen.
    const bool target = g_iTargetID > 0;
    for (std::string_view n : {"BtnAnime2_mc", "gray3_btn"})
        if (auto c = child(n)) c->setVisible(target);
    for (std::string_view n : {"BtnAnime0_mc", "BtnAnime1_mc", "gray1_btn", "gray2_btn"})
        if (auto c = child(n)) c->setVisible(!target);
    ArmItems(true);
}

void TXHGBuyGiftUI::onListEvent(const std::string& sType) {
    // Between the list's start and end events no item listens, so scrolling does not choose a
    // gift.
    if (sType == bc::VTweenList::LIST_GESTURE_START) ArmItems(false);
    if (sType == bc::VTweenList::LIST_GESTURE_END) ArmItems(true);
}

void TXHGBuyGiftUI::ArmItems(bool bOn) {
    // The flag makes repeated calls harmless: listeners are neither added twice nor taken off
    // twice, so ezDoRelease can call this whatever the state.
    if (g_bItemsArmed == bOn) return;
    g_bItemsArmed = bOn;
    const rt::Listener fn(this, &TXHGBuyGiftUI::onItemClick);
    for (int32_t t = 0; t < g_iListTypeMax; ++t)
        for (int32_t n = 0; n < g_iListItemMax[static_cast<size_t>(t)]; ++n)
            if (auto item = childAs<rt::MovieClip>(Item(t, n)))
                ezSetUIMCListen(bOn, *item, rt::MouseEvent::CLICK, fn, true);
}

void TXHGBuyGiftUI::ArmButtons(bool bOn) {
    if (g_bBtnsArmed == bOn) return;
    g_bBtnsArmed = bOn;
    const rt::Listener fn(this, &TXHGBuyGiftUI::onBtnClick);
    for (int32_t k = 0; k < g_iSendBtnMax; ++k)
        if (auto btn = childAs<rt::SimpleButton>(Btn(k)))
            ezSetUIBtnListen(bOn, *btn, rt::MouseEvent::CLICK, fn);
    // The backdrop is armed and disarmed with the buttons, so g_bBtnsArmed covers both handlers.
    ezSetUIObjListen(bOn, *this, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGBuyGiftUI::onBackdropClick), "GiftUI_mc");
}

// ---- choosing and sending ----------------------------------------------------------------------

void TXHGBuyGiftUI::onItemClick(rt::Event& e) {
    auto* item = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!item || !g_bItemsArmed) return;
    int32_t type = -1;
    int32_t no = -1;
    // The item's type and number are found by comparing clips, so they always match the names that
    // Item builds.
    for (int32_t t = 0; t < g_iListTypeMax; ++t)
        for (int32_t n = 0; n < g_iListItemMax[static_cast<size_t>(t)]; ++n)
            if (childAs<rt::MovieClip>(Item(t, n)).get() == item) {
                type = t;
                no = n;
            }
    // Clicking the chosen item again changes nothing and sends no second report.
    if (type < 0 || (type == g_iGiftType && no == g_iGiftNo)) return;
    g_iGiftType = type;
    g_iGiftNo = no;
    for (int32_t t = 0; t < g_iListTypeMax; ++t)
        for (int32_t n = 0; n < g_iListItemMax[static_cast<size_t>(t)]; ++n)
            if (auto other = childAs<rt::MovieClip>(Item(t, n)))
                if (auto mask = other->childAs<rt::MovieClip>("Mask_mc"))
                    mask->gotoAndStop(rt::Value(other.get() == item ? 1 : 2));
    // An item clicked again before its bounce ended would otherwise have two tweens driving its
    // scale.
    rt::Tween::killTweensOf(item);
    item->setScaleX(0.6);
    item->setScaleY(0.6);
    rt::TweenOptions o;
    o.ease = rt::Ease::elastic(rt::EaseKind::Out);
    o.owner = Owner();
    rt::Tween::to(item, 0.6, {{"scaleX", 1}, {"scaleY", 1}}, o);
    // The button's animation plays only when the button first appears; choosing another gift later
    // leaves it as it is.
    auto reveal = [this](std::string_view btnName, std::string_view animeName) {
        auto btn = child(btnName);
        if (!btn) return;
        if (!btn->visible())
            if (auto anime = childAs<rt::MovieClip>(animeName)) anime->gotoAndPlay(rt::Value(2));
        btn->setVisible(true);
    };
    if (g_iTargetID > 0) {
        reveal("Fun4_btn", "BtnAnime2_mc");
    } else {
        reveal("Fun2_btn", "BtnAnime0_mc");
        reveal("Fun3_btn", "BtnAnime1_mc");
    }
    auto coin = item->childAs<rt::TextField>("Coin_txt");
    // The price is read back from the item's own text, so the report carries the amount the player
    // sees: "$ 500" gives 500.
    const int64_t price = coin ? PriceOf(coin->text()) : 0;
    // Kind 2 reports a choice and leaves the shop open. The price lines are not touched here; they
    // change only when ShowBuyTotalPrice is called.
    Report(2, 0, rt::Json{{"iPrice", price}, {"iTargetID", g_iTargetID}});
}

void TXHGBuyGiftUI::ShowBuyTotalPrice(int64_t iPrice) {
    auto line = [this](std::string_view name, int64_t v, bool show) {
        auto c = childAs<rt::DisplayObjectContainer>(name);
        if (!c) return;
        if (auto t = c->childAs<rt::TextField>("Coin_txt")) t->setText(std::to_string(v));
        c->setVisible(show);
    };
    // A single target shows the unit price alone. Otherwise Price0_mc holds the sum for everyone
    // but the sender and Price1_mc the unit price: at 500 with 6 players, 2500 and 500.
    if (g_iTargetID > 0) {
        line("Price1_mc", iPrice, true);
        if (auto c = child("Price0_mc")) c->setVisible(false);
    } else {
        line("Price0_mc", iPrice * (g_iTotalPlayer - 1), true);
        line("Price1_mc", iPrice, true);
    }
}

void TXHGBuyGiftUI::onBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn || !g_bBtnsArmed) return;
    int32_t k = -1;
    // The button's index comes from its name, so "Fun3_btn" gives 3; a name outside the set leaves
    // -1 and is ignored.
    for (int32_t i = 0; i < g_iSendBtnMax; ++i)
        if (btn->name() == Btn(i)) k = i;
    if (k < 0) return;
    rt::Json data = rt::Json::object();
    if (k >= 2) {
        if (g_iGiftType < 0) return;  // nothing chosen yet: the shop stays
        // The button decides the target: 2 sends -1, 3 sends -2 and 4 sends the id the shop was
        // opened with. Buttons 0 and 1 send an empty record.
        data = rt::Json{{"iTargetID", k == 2 ? -1 : k == 3 ? -2 : g_iTargetID},
                        {"iGiftType", g_iGiftType},
                        {"iGiftNo", g_iGiftNo}};
    }
    // Copied first because ezDoRelease clears the member. The shop is closed before the call, so a
    // callback may open it again without that opening being undone.
    rt::Callback fn = g_mBtnFunProc;
    ezDoRelease();
    if (fn) fn({rt::Value(int64_t{0}), rt::Value(int64_t{k}), rt::Value(data)});
}

void TXHGBuyGiftUI::onBackdropClick(rt::Event& e) {
    // Clicks that bubble up from a child have that child as their target and are ignored.
    if (e.target() != static_cast<rt::EventDispatcher*>(this) || !g_bBtnsArmed) return;
    rt::Callback fn = g_mBtnFunProc;
    ezDoRelease();
    // Reported as button 0, but with an empty value where the button sends an empty record.
    if (fn) fn({rt::Value(int64_t{0}), rt::Value(int64_t{0}), rt::Value()});
}

// ---- closing -----------------------------------------------------------------------------------

void TXHGBuyGiftUI::ezDoRelease() {
    // Also run on a shop that is already closed, by UIStartAnime and DisposeUI, so each step here
    // must bear repeating.
    rt::Tween::killTweensOf(this);
    ArmButtons(false);
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    // Comes after the list is disposed, so the items end disarmed whatever the list's last event
    // left.
    ArmItems(false);
    for (std::string_view n : {"gray1_btn", "gray2_btn", "gray3_btn"})
        if (auto c = child(n)) c->setVisible(false);
    setVisible(false);
    // Last, and the reason why callers that still have something to report copy the callback
    // beforehand.
    g_mBtnFunProc = nullptr;
}

void TXHGBuyGiftUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    // Released first, so the listener list printed next no longer holds those the shop armed
    // itself.
    ezDoRelease();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

void TXHGBuyGiftUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    // Called through a copy, because the callback may close the shop and so clear the member while
    // it runs.
    rt::Callback fn = g_mBtnFunProc;
    if (fn) fn({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}), rt::Value(mData)});
}

const void* TXHGBuyGiftUI::Owner() const {
    // Tweens belong to the key the panel was given, or to the panel itself when it has none.
    return ezOwnerKey() ? ezOwnerKey() : static_cast<const rt::Object*>(this);
}

}  // namespace modules::poker
