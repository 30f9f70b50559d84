// The player card's texts, statistics and rates, best hand, picture, button matrix, and the
// friend and silence strip.
#include "modules/poker/table/TXHGPlayerInfoUITH.h"

#include "BasicClient/VTweenList.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGPlayerInfoUITH", TXHGPlayerInfoUITH);

namespace {

// The child name of button k: 3 gives "Fun3_btn". onBtnClick compares a button's name with the
// same text to get its index back.
std::string Btn(int32_t k) { return "Fun" + std::to_string(k) + "_btn"; }

// A record that is no object, a missing field or a value that is no number reads as 0, so callers
// need no checks of their own. A fraction is cut toward zero: 12.9 gives 12.
int64_t Num(const rt::Json& r, const char* k) {
    if (!r.is_object() || !r.contains(k)) return 0;
    const rt::Json& v = r[k];
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) return static_cast<int64_t>(v.get<double>());
    return 0;
}
// Whole numbers are taken as text too, so a level sent as 7 comes out as "7"; any other kind of
// value gives the empty text.
std::string Str(const rt::Json& r, const char* k) {
    if (!r.is_object() || !r.contains(k)) return "";
    const rt::Json& v = r[k];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    return "";
}
// Only a real boolean true counts; a 1 or the text "true" reads as false.
bool Flag(const rt::Json& r, const char* k) {
    return r.is_object() && r.contains(k) && r[k].is_boolean() && r[k].get<bool>();
}

// "count(rate%)" with the rate floored over the base.
std::string Rate(int64_t count, int64_t base) {
    // A base of 0 or less must not reach the division below; the count is still shown, 4 as
    // "4(0%)".
    if (base <= 0) return std::to_string(count) + "(0%)";
    return std::to_string(count) + "(" + std::to_string(count * 100 / base) + "%)";
}

// Every "&p0" replaced by the name as it stands: a name holding "$&" or "$1" is plain text.
std::string PutName(std::string text, const std::string& name) {
    const std::string key = "&p0";
    // The search goes on behind the inserted name. Starting again at its beginning would never end
    // for a name that itself holds "&p0".
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + name.size()))
        text.replace(at, key.size(), name);
    return text;
}

}  // namespace

TXHGPlayerInfoUITH::TXHGPlayerInfoUITH() {
    for (std::string_view n : {"Nickname_txt", "MemberLevel_txt", "Level_txt", "Coin_txt",
                               "Image_mc", "View_mc", "Bottom_mc", "BtnMsg_txt"}) {
        // Each name is tried as both kinds, since a text field is no container and takes only this
        // first switch. A name that is not found is passed over.
        if (auto c = childAs<rt::InteractiveObject>(n)) c->setMouseEnabled(false);
        if (auto c = childAs<rt::DisplayObjectContainer>(n)) c->setMouseChildren(false);
    }
    // The list's texts and cards take no touches; the list itself does, for its scroller's drag.
    if (auto list = childAs<rt::DisplayObjectContainer>("List_mc")) list->setMouseChildren(false);
    // With its children off, a touch on the background has BG_mc as its target, not the card
    // object, so onBackdropClick does not take it for a touch beside the card.
    if (auto bg = childAs<rt::DisplayObjectContainer>("BG_mc")) bg->setMouseChildren(false);
    // Scrolling moves one cached picture of the statistics.
    if (auto list = child("List_mc")) list->setCacheAsBitmap(true);
}

TXHGPlayerInfoUITH::~TXHGPlayerInfoUITH() = default;

void TXHGPlayerInfoUITH::bindMembers(rt::ClassBinder<TXHGPlayerInfoUITH>& b) {
    using C = TXHGPlayerInfoUITH;
    b.method("UIStartAnime", &C::UIStartAnime, {rt::Value(), rt::Value(), rt::Value()})
        .method("ShowGiftBtn", &C::ShowGiftBtn)
        .field("g_iHstID", &C::g_iHstID);
}

// Fills every part of the card anew, since one instance may be opened again for another player and
// whatever is not overwritten would stay from the one before. The card then fades in, and its
// buttons answer only once onFadeInEnd has armed them.
void TXHGPlayerInfoUITH::UIStartAnime(const rt::Json& mInfo, rt::Value mFun, rt::Value mFormat,
                                      rt::Value mBitmap) {
    ArmAll(false);
    // A closing fade may still be running from the last opening. Its end calls ezDoRelease, which
    // would hide the card that is being opened here and drop its callback.
    rt::Tween::killTweensOf(this);
    g_mBtnFunProc = mFun.toCallback();
    if (auto t = childAs<rt::TextField>("BtnMsg_txt")) t->setText("");
    if (auto c = child("Bottom_mc")) c->setVisible(false);
    g_iHstID = Num(mInfo, "hst_id");
    const rt::Callback format = mFormat.toCallback();
    // Without a formatter an amount is shown as bare digits, 1500 as "1500".
    auto coins = [&](int64_t v) {
        return format ? format({rt::Value(v)}).toString() : std::to_string(v);
    };
    auto set = [this](std::string_view path, const std::string& s) {
        if (auto t = childAs<rt::TextField>(path)) t->setText(s);
    };
    set("Nickname_txt", Str(mInfo, "nickname"));
    const std::string level = Str(mInfo, "id_level");
    if (level == "robot") {
        // A robot has no member level: the previous player's must not stay.
        set("MemberLevel_txt", "");
    } else {
        // The reply carries only the level's key; its name comes from the main info's member list.
        // A key that leads to no text clears the field.
        const rt::Value list = OrbAPI::RecordField(ezGetMainInfo(), "mMemberList");
        const rt::Value name = list.at(level);
        set("MemberLevel_txt", name.isString() ? name.toString() : std::string());
    }
    set("Level_txt", Str(mInfo, "player_level"));
    set("Coin_txt", coins(Num(mInfo, "coin")));
    // A reply without a decodePL object is read as an empty record, so the statistics show zeros.
    const rt::Json pl = mInfo.is_object() && mInfo.contains("decodePL") && mInfo["decodePL"].is_object()
                            ? mInfo["decodePL"]
                            : rt::Json::object();
    const int64_t rounds = Num(pl, "rounds");
    // The base of the rates, 1 for a player without rounds. With 40 rounds, 10 wins show as
    // "10(25%)".
    const int64_t n = rounds == 0 ? 1 : rounds;
    const int64_t allIn = Num(pl, "all_in");
    // The position in this array is the number of the Info text it fills, so the order is bound to
    // the layout and the count must match g_iListInfoMax. Folds at the start are taken out of the
    // folds: 12 folds, 5 of them at the start, in 20 rounds give "7(35%)" and "5(25%)". All-in
    // wins and losses are measured against the all-ins, not the rounds: 6 wins of 8 all-ins give
    // "6(75%)".
    const std::string info[] = {
        std::to_string(rounds),
        Rate(Num(pl, "wins"), n),
        Rate(Num(pl, "loses"), n),
        Rate(Num(pl, "chicken"), n),
        Rate(Num(pl, "folds") - Num(pl, "fold_at_start"), n),
        Rate(Num(pl, "fold_at_start"), n),
        Rate(allIn, n),
        allIn == 0 ? std::string("0(0%)") : Rate(Num(pl, "all_in_wins"), allIn),
        allIn == 0 ? std::string("0(0%)") : Rate(Num(pl, "all_in_loses"), allIn),
        std::to_string(Num(pl, "kills")),
        coins(Num(pl, "max_winmoney")),
    };
    for (int32_t i = 0; i < g_iListInfoMax; ++i)
        set("List_mc.Info" + std::to_string(i) + "_txt", info[i]);
    const std::string best = Str(pl, "max_win_cards");
    std::vector<std::string> codes;
    // Cuts the text at each space into card codes. An empty text never enters the loop and yields
    // no codes; otherwise the break after the last piece ends it.
    for (size_t start = 0; !best.empty();) {
        const size_t at = best.find(' ', start);
        codes.push_back(best.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    for (int32_t k = 0; k < g_iListCardsMax; ++k) {
        auto card = childAs<rt::MovieClip>("List_mc.Card" + std::to_string(k) + "_mc");
        if (!card) continue;
        // Back to the first frame before the code is looked up, so a card with no code, or one the
        // clip has no label for, does not keep the face from an earlier opening.
        card->gotoAndStop(rt::Value(1));
        if (static_cast<size_t>(k) < codes.size() && card->hasLabel(codes[static_cast<size_t>(k)]))
            card->gotoAndStop(rt::Value(codes[static_cast<size_t>(k)]));
    }
    // The picture: the seat's copy when there is one, else the drawn avatar of its code.
    auto avatar = childAs<rt::MovieClip>("Image_mc.Avatar_mc");
    auto holder = childAs<rt::DisplayObjectContainer>("Image_mc.Pic_mc");
    // Set before either branch, so an avatar code without a label of its own leaves this frame
    // standing.
    if (avatar) avatar->gotoAndStop(rt::Value("avatar999"));
    auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(mBitmap.toObject());
    // The flag alone is not enough: without a bitmap beside it the drawn avatar is used.
    if (Flag(mInfo, "is_pic") && bitmap) {
        // A picture from an earlier opening is taken off before the new one goes in. The same
        // bitmap handed in again is left where it is.
        if (g_mBitmap && g_mBitmap != bitmap && g_mBitmap->parent())
            g_mBitmap->parent()->removeChild(g_mBitmap.get());
        g_mBitmap = bitmap;
        if (holder && !bitmap->parent()) holder->addChild(bitmap);
        // The width already includes the scale, so it is divided out to get the natural width. A
        // picture 116 wide gets the scale 58 / 116 = 0.5; handed in again it measures 58 at 0.5,
        // which is 116 once more, and the scale stays 0.5. Without the division it would jump back
        // to 1. Both scales use the width, which keeps the proportions.
        const double w = bitmap->width() / (bitmap->scaleX() == 0 ? 1 : bitmap->scaleX());
        if (w > 0) {
            bitmap->setScaleX(g_iPicWidth / w);
            bitmap->setScaleY(g_iPicWidth / w);
        }
    } else {
        // A player without a picture must not show the one of the player before him.
        if (g_mBitmap && g_mBitmap->parent()) g_mBitmap->parent()->removeChild(g_mBitmap.get());
        g_mBitmap.reset();
        if (avatar) {
            const std::string label = "avatar" + Str(mInfo, "avatar_code");
            if (avatar->hasLabel(label)) avatar->gotoAndStop(rt::Value(label));
        }
    }
    const int64_t mode = Num(mInfo, "mode");
    // Mode 1 leaves only button 0, and button 1 needs mode 0. A reply without a mode counts as
    // mode 0: with is_add and is_ban both set, buttons 0, 1 and 4 are shown.
    bool show[g_iFunBtnMax] = {true, mode == 0, mode != 1, mode != 1, false};
    if (Flag(mInfo, "is_add")) show[2] = false;
    if (Flag(mInfo, "is_gift_cd")) show[1] = false;
    if (mode != 1) {
        // Buttons 3 and 4 exclude each other: is_ban shows 4, otherwise 3 is shown.
        show[4] = Flag(mInfo, "is_ban");
        show[3] = !show[4];
    }
    for (int32_t k = 0; k < g_iFunBtnMax; ++k)
        if (auto b = child(Btn(k))) b->setVisible(show[k]);
    setAlpha(0);
    setVisible(true);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    o.onComplete = [this] { onFadeInEnd(); };
    rt::Tween::to(this, 0.3, {{"alpha", 1}}, o);
}

// Makes a new scroller for this opening, after disposing of the previous one so that two never
// drive the same list. The buttons are armed even when the list or its window is missing from the
// layout.
void TXHGPlayerInfoUITH::onFadeInEnd() {
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    auto list = child("List_mc");
    auto view = child("View_mc");
    if (list && view) {
        g_mVTweenList = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s); });
        g_mVTweenList->ListGestureInit(
            list, std::static_pointer_cast<rt::DisplayObject>(shared_from_this()),
            {view->x(), view->y(), view->width(), view->height()}, {},
            // The list is longer than its window: clipped to it, so that its lower rows do not
            // run past the card's bottom.
            rt::Json{{"iMovePauseLimit", 60}, {"iResistance", 100}, {"bBitmapMask", true}});
    }
    ArmAll(true);
}

// Shows the gift button whatever the mode or is_gift_cd said on opening. ArmAll listens on hidden
// buttons as well, so it answers at once while the card is armed.
void TXHGPlayerInfoUITH::ShowGiftBtn() {
    if (auto b = child("Fun1_btn")) b->setVisible(true);
}

void TXHGPlayerInfoUITH::ArmAll(bool bOn) {
    // A repeated call with the same state ends here, so listeners are not put on twice, and
    // ezDoRelease may disarm again after StartClose has done so.
    if (g_bArmed == bOn) return;
    g_bArmed = bOn;
    const rt::Listener fn(this, &TXHGPlayerInfoUITH::onBtnClick);
    for (int32_t k = 0; k < g_iFunBtnMax; ++k)
        if (auto b = childAs<rt::SimpleButton>(Btn(k)))
            ezSetUIBtnListen(bOn, *b, rt::MouseEvent::CLICK, fn);
    ezSetUIObjListen(bOn, *this, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGPlayerInfoUITH::onBackdropClick), "PlayerInfo_mc");
}

void TXHGPlayerInfoUITH::ShowStrip(std::string_view sKey) {
    if (auto c = child("Bottom_mc")) c->setVisible(true);
    const rt::Value lang = ezGetLanguageObj();
    if (lang.isNull()) return;
    // The name is read back from the card's own text field, so the strip names the player on show.
    // A missing text leaves the message empty.
    const rt::Value text = OrbAPI::RecordField(lang, sKey);
    auto name = childAs<rt::TextField>("Nickname_txt");
    if (auto t = childAs<rt::TextField>("BtnMsg_txt"))
        t->setText(PutName(text.isString() ? text.toString() : std::string(),
                           name ? name->text() : std::string()));
}

void TXHGPlayerInfoUITH::onBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn || !g_bArmed) return;
    int32_t k = -1;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (btn->name() == Btn(i)) k = i;
    // A hidden button is ignored even though its listener is on.
    if (k < 0 || !btn->visible()) return;
    rt::Json data{{"iHstID", g_iHstID}};
    // Buttons 2 to 4 change the card as if the request had gone out, so without a receiver they
    // must stop before anything changes. Buttons 0 and 1 close the card either way.
    if (k >= 2 && !g_mBtnFunProc) return;
    if (k == 2) {
        ShowStrip("GameMsg35");
        btn->setVisible(false);
    } else if (k == 3 || k == 4) {
        // Buttons 3 and 4 swap at once, without waiting for an answer. Button 3 reports bEnabled
        // true and brings up button 4; button 4 reports false and brings back 3.
        ShowStrip(k == 3 ? "GameMsg33" : "GameMsg34");
        if (auto b = child(Btn(3))) b->setVisible(k == 4);
        if (auto b = child(Btn(4))) b->setVisible(k == 3);
        data["bEnabled"] = k == 3;
    }
    Report(0, k, data);
    if (k <= 1) StartClose();
}

void TXHGPlayerInfoUITH::onBackdropClick(rt::Event& e) {
    // Clicks on the buttons and other children bubble up to this listener too; only one that hit
    // the card object itself has it as the target.
    if (e.target() != static_cast<rt::EventDispatcher*>(this) || !g_bArmed) return;
    // The index is that of button 0, but the data is an empty value where the button sends a
    // record with iHstID.
    Report(0, 0, rt::Json());
    StartClose();
}

void TXHGPlayerInfoUITH::StartClose() {
    // Disarmed before the fade, so a second touch during its 0.3 seconds cannot report again.
    ArmAll(false);
    rt::Tween::killTweensOf(this);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    o.onComplete = [this] { ezDoRelease(); };
    rt::Tween::to(this, 0.3, {{"alpha", 0}}, o);
}

// Serves both the end of the closing fade and a direct close, and may run twice. The bitmap leaves
// the display here, but g_mBitmap keeps hold of it until DisposeUI or an opening replaces or drops
// it.
void TXHGPlayerInfoUITH::ezDoRelease() {
    rt::Tween::killTweensOf(this);
    if (g_mBitmap && g_mBitmap->parent()) g_mBitmap->parent()->removeChild(g_mBitmap.get());
    ArmAll(false);
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    setVisible(false);
    g_mBtnFunProc = nullptr;
}

void TXHGPlayerInfoUITH::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    // Tweens, listeners and the scroller go first, while the card's children can still be found by
    // name.
    ezDoRelease();
    g_mBitmap.reset();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

void TXHGPlayerInfoUITH::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    // Called through a copy, since the receiver may close the card, and ezDoRelease clears
    // g_mBtnFunProc while the call is still running.
    rt::Callback fn = g_mBtnFunProc;
    if (fn)
        fn({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}),
            mData.is_null() ? rt::Value() : rt::Value(mData)});
}

// Falls back to the card's own address when no owner key is set, so its tweens always carry an
// owner.
const void* TXHGPlayerInfoUITH::Owner() const {
    return ezOwnerKey() ? ezOwnerKey() : static_cast<const rt::Object*>(this);
}

}  // namespace modules::poker
