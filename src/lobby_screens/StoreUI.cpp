// The store's screen: rows, ticker, list buttons, offer panels and screen fit; and the pay pad's
// banner.
#include "lobby_screens/StoreUI.h"

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/VTweenList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "app/MsgWinUI.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

static const ScreenRegistration<StoreUI> kStoreUIRegistration("StoreUI");
static const ScreenRegistration<StoreBannerUI> kStoreBannerUIRegistration("StoreBannerUI");

namespace {

// The number in each name decides what onListBtnClick does, so it must stay in step with the cases
// there.
constexpr const char* kListButtons[] = {"Items_mc.Fun0_mc", "Items_mc.Fun1_mc", "Items_mc.Fun2_mc"};
// Used by position: 0 for the discount panel in SetPanelStatus, 1 for the refill panel in
// SetSpecialRefillStatus.
constexpr const char* kPanels[] = {"SuperDiscount_mc.PrizeFun_mc", "SPRefill_mc.SPRefillMsg_mc"};

// Text is returned without its quotes; any other value comes back as its JSON form, so 4.5 gives
// "4.5". A missing or null field reads as empty.
std::string FieldText(const rt::Json& rec, const char* key) {
    if (!rec.is_object() || !rec.contains(key) || rec[key].is_null()) return {};
    return rec[key].is_string() ? rec[key].get<std::string>() : rec[key].dump();
}

// A mark's frame, or 0 when the record has no usable number.
int32_t WholeNumber(const rt::Json& rec, const char* key) {
    if (!rec.is_object() || !rec.contains(key)) return 0;
    const rt::Json& v = rec[key];
    // Anything past the frames any clip has reads as 0 (frame 1), never as a wrapped number.
    if (v.is_number_integer()) {
        const int64_t n = v.is_number_unsigned() ? -1 : v.get<int64_t>();
        return n >= 0 && n <= 100000 ? static_cast<int32_t>(n) : 0;
    }
    if (v.is_number()) {
        const double d = v.get<double>();
        // The range is tested before the cast, since a double too large for the target type has no
        // defined result. Fractions are cut: 2.7 gives 2.
        return d >= 0 && d <= 100000 ? static_cast<int32_t>(d) : 0;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // At most eight digits and nothing else, so stoi can neither fail nor overflow. "12" gives
        // 12, while "-1" and "1.5" give 0.
        if (!s.empty() && s.size() < 9 && s.find_first_not_of("0123456789") == std::string::npos)
            return std::stoi(s);
    }
    return 0;
}

// A clip button of a screen: its click handler and its pressed look, on or off; idle frame.
void ArmButton(OrbAPI::EasyUI& ui, rt::MovieClip& c, const rt::Listener& fn, bool bOn) {
    // The handler and the pressed look come off before they may go on again, so arming a button
    // twice still leaves one of each.
    ui.ezSetUIMCListen(false, c, rt::MouseEvent::CLICK, fn, true);
    SetPressLook(ui, c, false);
    c.gotoAndStop(rt::Value(1));
    if (!bOn) return;
    ui.ezSetUIMCListen(true, c, rt::MouseEvent::CLICK, fn, true);
    SetPressLook(ui, c, true);
}

// A frame the clip does not have falls back to frame 1.
void ShowFrame(rt::MovieClip& c, int32_t iFrame) {
    c.gotoAndStop(rt::Value(iFrame >= 1 && iFrame <= c.totalFrames() ? iFrame : 1));
}

}  // namespace

// Drops a fraction made of zeros only: "30.00" becomes "30" and "5." becomes "5", while "4.50"
// stays whole.
std::string StoreUI::PriceText(std::string_view sPrice) {
    const size_t dot = sPrice.find('.');
    if (dot == std::string_view::npos) return std::string(sPrice);
    const std::string_view fraction = sPrice.substr(dot + 1);
    if (fraction.find_first_not_of('0') == std::string_view::npos)
        return std::string(sPrice.substr(0, dot));
    return std::string(sPrice);
}

StoreUI::StoreUI() {
    stop();
}

StoreUI::~StoreUI() = default;

void StoreUI::bindMembers(rt::ClassBinder<StoreUI>& b) {
    using C = StoreUI;
    // Makes these members reachable by name from outside the class. The quoted names are what
    // callers use, so renaming a C++ method must leave them alone. The refill method's second
    // argument defaults to empty text.
    b.method("SetSuperDiscountStatus", &C::SetSuperDiscountStatus)
        .method("SetVIPSuperDiscountStatus", &C::SetVIPSuperDiscountStatus)
        .method("SetNewbieDiscountStatus", &C::SetNewbieDiscountStatus)
        .method("SetSpecialRefillStatus", &C::SetSpecialRefillStatus, {""})
        .method("UpdatePlayerCoin", &C::UpdatePlayerCoin)
        .field("g_sSourceUI", &C::g_sSourceUI)
        .field("g_iMsgAnimeStep", &C::g_iMsgAnimeStep)
        .field("g_iMsgAnimeStepMax", &C::g_iMsgAnimeStepMax)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify);
}

std::shared_ptr<rt::MovieClip> StoreUI::Clip(const std::string& sPath) const {
    return childAs<rt::MovieClip>(sPath);
}

// A missing key, a value that is not text, or no language table at all gives empty text, so the
// field is blanked and no key name shows up on screen.
std::string StoreUI::Lang(std::string_view sKey) {
    const rt::Value lang = ezGetLanguageObj();
    if (!lang.isJson() || !lang.toJson().is_object()) return {};
    const rt::Json& j = lang.toJson();
    auto it = j.find(sKey);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ---- lifecycle -------------------------------------------------------------------------------

void StoreUI::UIScreenModify() {
    // The fit must run once: the panel is moved relative to where it stands, so a second pass
    // would shift it again.
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // The flag is still off at this point, so without the parameters the fit is tried again at the
    // next start.
    if (!gct) return;
    const double stageW = gct->iMobileStageW, stageH = gct->iMobileStageH;
    if (auto panel = Clip("SuperDiscount_mc")) {
        double scale = 1;
        // Compares the screen with the panel's 480 by 270 design. A wider screen fits by height
        // and centres sideways: at 960 by 480 the scale is 480 / 270, about 1.78, and the panel
        // moves right by about 53.
        if (gct->iMobileResizeH > 0 &&
            static_cast<double>(gct->iMobileResizeW) / 480 > static_cast<double>(gct->iMobileResizeH) / 270) {
            scale = stageH / 270;
            const double dx = (stageW - 480 * scale) / 2;
            if (dx > 0) panel->setX(panel->x() + dx);
        } else {
            // Otherwise it fits by width and centres downwards: at 960 by 640 the scale is 2, the
            // panel is 540 high and moves down by 50.
            scale = stageW / 480;
            const double dy = (stageH - 270 * scale) / 2;
            if (dy > 0) panel->setY(panel->y() + dy);
        }
        panel->setScaleX(scale);
        panel->setScaleY(scale);
    }
    if (auto mask = Clip("Mask_mc")) {
        mask->setWidth(stageW);
        mask->setHeight(stageH);
    }
    if (auto items = Clip("Items_mc")) {
        // Two layouts of the list area, one designed 270 high and the other 360. Width and height
        // are scaled separately, so unlike the panel it fills the stage and may stretch.
        items->gotoAndStop(rt::Value(gct->bIsWidthScreen ? 1 : 2));
        items->setScaleX(stageW / 480);
        items->setScaleY(stageH / (gct->bIsWidthScreen ? 270 : 360));
    }
    g_bIsScreenModify = true;
}

// Fits the screen first, then puts everything in its closed state: no rows, no ticker, both offer
// panels hidden. What is on offer arrives later through SetStoreSelectData and the panel methods.
void StoreUI::ezDoInit() {
    UIScreenModify();
    if (auto mask = Clip("Mask_mc")) mask->setVisible(false);
    SetListBtnListen(true);
    SetStoreSelectData(false);
    SetSpecialRefillStatus(false);
    SetPanelStatus(false, 1);
    if (auto t = childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt")) t->setText("");
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    UpdatePlayerCoin(player ? player->iPlayCoin : 0);
    if (auto t = childAs<rt::TextField>("SPRefill_mc.SPRefillMsg_mc.Tip_txt"))
        t->setText(Lang("StoreMsg19"));
    if (auto t = childAs<rt::TextField>("SPRefill_mc.SPRefillMsg_mc.Title_txt"))
        t->setText(Lang("StoreMsg18"));
}

void StoreUI::ezDoRelease() {
    if (auto mask = Clip("Mask_mc")) mask->setVisible(false);
    // Dropped first, so that from here on neither a row nor a panel button can reach the
    // controller.
    g_mSelectFun = nullptr;
    SetListBtnListen(false);
    SetStoreSelectData(false);
    SetSpecialRefillStatus(false);
    SetPanelStatus(false, 1);
    // Cleared after SetStoreSelectData has stopped the ticker; ShowMsgStep also ends by itself
    // when it finds this list empty.
    g_sMsgAnimeList.clear();
}

void StoreUI::DisposeUI(std::string_view sName) {
    // Listeners and rows are taken down before the base class disposes of the screen they belong
    // to.
    ezDoRelease();
    EasyUI::DisposeUI(sName);
}

// ---- what the controller shows ---------------------------------------------------------------

void StoreUI::SetStoreSelectProc(const std::string& sSourceUI, SelectFun mSelectFun) {
    // The source name is handed back to the lobby when the player leaves the store. The callback
    // takes a number and a second value that tells a product row (0) from an offer panel button
    // (1).
    g_sSourceUI = sSourceUI;
    g_mSelectFun = std::move(mSelectFun);
}

// Each call starts over: the ticker stops and the old rows go, even when new products follow. With
// bShow false that is all it does.
void StoreUI::SetStoreSelectData(bool bShow, const rt::Json& mProducts,
                                 const std::vector<std::string>& sMsgList) {
    StopMsgAnime();
    if (auto mask = Clip("Mask_mc")) mask->setVisible(false);
    RemoveRows();
    if (!bShow) return;
    if (mProducts.is_array())
        for (size_t i = 0; i < mProducts.size(); ++i)
            AddProductListItem(static_cast<int32_t>(i), mProducts[i]);
    // The drag is set up only when at least one row was made; the ticker below starts either way.
    if (!g_mProductItems.empty()) {
        auto list = Clip("Items_mc.List_mc");
        auto items = Clip("Items_mc");
        if (list && items) {
            g_mListGesture = std::make_unique<bc::VTweenList>(
                [this](const std::string& s) { ezPushDebugMeg(s); });
            g_mListGesture->ListGestureInit(list, items, {10, 77, 460, 210},
                                            [this](const std::string& e) { onListGesture(e); });
        }
        SetRowsListen(true);
    }
    StartMsgAnime(sMsgList);
}

void StoreUI::AddProductListItem(int32_t i, const rt::Json& mRecord) {
    auto list = Clip("Items_mc.List_mc");
    if (!list) return;
    // Looking the key up creates an empty entry, which is filled just below or erased again if the
    // clip cannot be made.
    auto& row = g_mProductItems[i];
    if (!row)
        row = std::dynamic_pointer_cast<rt::MovieClip>(
            PackageInstance(rt::ApplicationDomain::application(), "SellListItem"));
    if (!row) {
        // The other loops over this map use each row without checking it, so an empty entry must
        // not stay.
        g_mProductItems.erase(i);
        ezPushDebugMeg("Proc == AddProductListItem : No SellListItem" + std::string(kTag));
        return;
    }
    row->setName("ProductItem_" + std::to_string(i));
    row->gotoAndStop(rt::Value(1));
    list->addChild(row);
    // Rows are set closer than their height by kRowOverlap, so each one covers the edge of the one
    // before.
    row->setY(i * (row->height() - kRowOverlap));
    // Names and texts come from the operator's web: shown as plain text, never as markup.
    auto text = [&](const char* path, const std::string& s) {
        if (auto t = row->childAs<rt::TextField>(path)) t->setText(s);
    };
    text("Name_txt", app::PlainMsgText(FieldText(mRecord, "name")));
    text("Money_txt", app::PlainMsgText(FieldText(mRecord, "detailMsg")));
    text("price_mc.price_txt", PriceText(FieldText(mRecord, "price")));
    const std::string bonus = FieldText(mRecord, "bonusPct");
    const std::string coinPic = FieldText(mRecord, "coinPic");
    const int32_t pic = WholeNumber(mRecord, "coinPic");
    if (auto special = row->childAs<rt::MovieClip>("Special")) {
        // No bonus hides the badge. With picture 9 the badge and its text are left as the clip
        // came.
        if (bonus.empty()) {
            special->setVisible(false);
        } else if (pic != 9) {
            special->setVisible(true);
            text("Special.Special_txt", app::PlainMsgText(bonus));
        }
    }
    const int32_t hot = WholeNumber(mRecord, "isHot");
    if (auto mark = row->childAs<rt::MovieClip>("Hot_mc")) {
        // Values 1 to 4 show frames 2 to 5 of this mark. From 5 on it stays on frame 1, and the
        // mark beside the price is used, where 5 shows frame 2 and 6 shows frame 3.
        mark->gotoAndStop(rt::Value(1));
        if (hot >= 1 && hot <= 4) ShowFrame(*mark, hot + 1);
    }
    if (hot >= 5)
        if (auto mark = row->childAs<rt::MovieClip>("price_mc.Hot_mc")) ShowFrame(*mark, hot - 3);
    if (auto coins = row->childAs<rt::MovieClip>("CoinPic_mc")) {
        // A picture given as text of two or more characters shows frame 1, even if it is a number:
        // "12" gives frame 1, "7" gives frame 7.
        const bool longText = mRecord.is_object() && mRecord.contains("coinPic") &&
                              mRecord["coinPic"].is_string() && coinPic.size() >= 2;
        ShowFrame(*coins, longText ? 1 : pic);
    }
}

// The gesture goes first, as it works on the list and reports back to SetRowsListen. Handlers come
// off while the map still holds the rows, and the map is emptied last.
void StoreUI::RemoveRows() {
    if (g_mListGesture) g_mListGesture->Dispose(kTag);
    g_mListGesture.reset();
    SetRowsListen(false);
    for (auto& [i, row] : g_mProductItems)
        if (auto* parent = row->parent()) parent->removeChild(row.get());
    g_mProductItems.clear();
}

void StoreUI::SetRowsListen(bool bOn) {
    // onRowClick checks this flag too, so a click delivered after the rows were closed has no
    // effect.
    g_bRowsListen = bOn;
    const rt::Listener fn(this, &StoreUI::onRowClick);
    for (auto& [i, row] : g_mProductItems) {
        row->setMouseChildren(false);
        ezSetUIMCListen(false, *row, rt::MouseEvent::CLICK, fn, true);
        if (bOn) ezSetUIMCListen(true, *row, rt::MouseEvent::CLICK, fn, true);
    }
}

// Rows take no clicks while the list is being dragged, so a finger lifted over a product does not
// select it.
void StoreUI::onListGesture(const std::string& sEvent) {
    if (sEvent == bc::VTweenList::LIST_GESTURE_START) SetRowsListen(false);
    if (sEvent == bc::VTweenList::LIST_GESTURE_END) SetRowsListen(true);
}

void StoreUI::onRowClick(rt::Event& e) {
    auto* row = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!row || !g_bRowsListen) return;
    const std::string& name = row->name();
    const size_t cut = name.rfind('_');
    const std::string number = cut == std::string::npos ? std::string() : name.substr(cut + 1);
    // Up to six digits and nothing else, which stoi can convert without failing. "ProductItem_12"
    // calls the callback with 12 and 0.
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos)
        return;
    PlayBtnSE(*this);
    if (g_mSelectFun) g_mSelectFun(std::stoi(number), 0);
}

// ---- list-area buttons -----------------------------------------------------------------------

void StoreUI::SetListBtnListen(bool bOn) {
    const rt::Listener fn(this, &StoreUI::onListBtnClick);
    for (const char* path : kListButtons)
        if (auto c = Clip(path)) ArmButton(*this, *c, fn, bOn);
}

// Button 0 leaves the store and passes back the screen it was opened from; 1 opens the refill
// records and 2 the coin records.
void StoreUI::onListBtnClick(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    c->gotoAndStop(rt::Value(1));
    PlayBtnSE(*this);
    const int32_t n = FunNumber(c->name());
    if (n == 0) CallLobby(*this, "LeaveMobileStore", {rt::Value(g_sSourceUI)});
    if (n == 1) CallLobby(*this, "EnterWebRefillRecords");
    if (n == 2) CallLobby(*this, "EnterWebCoinRecords");
}

// ---- offer panels ----------------------------------------------------------------------------

void StoreUI::SetSuperDiscountStatus(bool bShow) { SetPanelStatus(bShow, 1); }
void StoreUI::SetVIPSuperDiscountStatus(bool bShow) { SetPanelStatus(bShow, 2); }
void StoreUI::SetNewbieDiscountStatus(bool bShow) { SetPanelStatus(bShow, 5); }

void StoreUI::SetPanelStatus(bool bShow, int32_t iFrame) {
    auto panel = Clip("SuperDiscount_mc");
    if (!panel) return;
    panel->setVisible(bShow);
    if (bShow)
        if (auto art = Clip("SuperDiscount_mc.PrizeFun_mc")) art->gotoAndStop(rt::Value(iFrame));
    // Runs after the frame change, so the buttons looked up are those of the offer now showing.
    SetPanelBtnListen(kPanels[0], bShow);
}

void StoreUI::SetSpecialRefillStatus(bool bShow, const std::string&) {
    auto panel = Clip("SPRefill_mc");
    if (!panel) return;
    // Frame 1 is the resting state. The buttons are looked up and armed there, and only a shown
    // panel then plays on from frame 2.
    panel->gotoAndStop(rt::Value(1));
    panel->setVisible(bShow);
    SetPanelBtnListen(kPanels[1], bShow);
    if (bShow) panel->gotoAndPlay(rt::Value(2));
}

void StoreUI::SetPanelBtnListen(const std::string& sPanel, bool bOn) {
    const rt::Listener fn(this, &StoreUI::onPanelBtnClick);
    for (const char* name : {".Fun0_mc", ".Fun1_mc"})
        if (auto c = Clip(sPanel + name)) ArmButton(*this, *c, fn, bOn);
}

void StoreUI::onPanelBtnClick(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    // Without a callback the click is dropped before any sound or frame change.
    if (!c || !g_mSelectFun) return;
    PlayBtnSE(*this);
    c->gotoAndStop(rt::Value(1));
    const int32_t n = FunNumber(c->name());
    if (n == 0 || n == 1) g_mSelectFun(n, 1);
}

void StoreUI::UpdatePlayerCoin(int64_t) {}

// ---- ticker ----------------------------------------------------------------------------------

void StoreUI::StartMsgAnime(const std::vector<std::string>& sMsgList) {
    g_sMsgAnimeList.clear();
    for (const std::string& s : sMsgList) g_sMsgAnimeList.push_back(app::PlainMsgText(s));
    g_iMsgAnimeStep = 0;
    g_iMsgAnimeStepMax = static_cast<int32_t>(g_sMsgAnimeList.size());
    auto txt = childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt");
    if (!txt || g_sMsgAnimeList.empty()) return;
    // Starts invisible, because every step begins with a fade in.
    txt->setAlpha(0);
    ShowMsgStep();
}

// One turn of the ticker: set the text, fade in, hold, fade out, then call itself for the next
// message. It goes on until the tween is killed or the list is empty; a single message simply
// repeats.
void StoreUI::ShowMsgStep() {
    auto txt = childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt");
    if (!txt || g_sMsgAnimeList.empty()) return;
    // The step is also open to outside callers through bindMembers, so it is brought back into
    // range before it is used as an index.
    if (g_iMsgAnimeStep < 0 || g_iMsgAnimeStep >= g_iMsgAnimeStepMax) g_iMsgAnimeStep = 0;
    txt->setText(g_sMsgAnimeList[static_cast<size_t>(g_iMsgAnimeStep)]);
    rt::TweenOptions in;
    in.owner = this;
    in.onComplete = [this] {
        auto t = childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt");
        if (!t) return;
        // Moves on while the current message is still visible; the new step is read after the fade
        // out. Three messages run 0, 1, 2, 0.
        g_iMsgAnimeStep = g_iMsgAnimeStep + 1 >= g_iMsgAnimeStepMax ? 0 : g_iMsgAnimeStep + 1;
        rt::TweenOptions out;
        out.owner = this;
        // The delay before the fade out is the time the message stays readable.
        out.delay = kMsgHoldTime;
        out.onComplete = [this] { ShowMsgStep(); };
        rt::Tween::to(t, kMsgFadeTime, {{"alpha", 0}}, std::move(out));
    };
    rt::Tween::to(txt, kMsgFadeTime, {{"alpha", 1}}, std::move(in));
}

// Each step is started by the end of the one before, so killing the field's running tween breaks
// the chain.
void StoreUI::StopMsgAnime() {
    if (auto txt = childAs<rt::TextField>("Items_mc.Anime_mc.Msg_txt")) rt::Tween::killTweensOf(txt.get());
}

// ---- the pay pad's banner --------------------------------------------------------------------

StoreBannerUI::StoreBannerUI() {
    stop();
}

void StoreBannerUI::ezDoInit() {
    if (!g_bIsScreenModify) {
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        // A position of -1 means none was given, and the banner stays where its art puts it.
        if (gct && gct->bIsWidthScreen && gct->iMobileModifyPosX != -1)
            if (auto btn = childAs<rt::MovieClip>("ItemBanner_mc")) btn->setX(gct->iMobileModifyPosX);
        // Set whenever the parameters were there, even if nothing moved; without them the next
        // start tries again.
        g_bIsScreenModify = gct != nullptr;
    }
    SetBtnListen(true);
}

void StoreBannerUI::ezDoRelease() {
    SetBtnListen(false);
}

void StoreBannerUI::DisposeUI(std::string_view sName) {
    // The button is looked up by its path, so it is released while the screen still has its clips.
    ezDoRelease();
    EasyUI::DisposeUI(sName);
}

void StoreBannerUI::SetBtnListen(bool bOn) {
    if (auto btn = childAs<rt::MovieClip>("ItemBanner_mc"))
        ArmButton(*this, *btn, rt::Listener(this, &StoreBannerUI::onBannerClick), bOn);
}

// The lobby is called whatever the target turns out to be; only the return to the idle frame needs
// a clip.
void StoreBannerUI::onBannerClick(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    PlayBtnSE(*this);
    if (c) c->gotoAndStop(rt::Value(1));
    CallLobby(*this, "LeaveMobileStoreBanner");
}

}  // namespace lobby_screens
