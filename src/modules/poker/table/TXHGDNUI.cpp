// The bottom bar's construction, set-up, hand reset, release and disposal, and the helpers the
// betting controls and the function buttons share.
#include "modules/poker/table/TXHGDNUI.h"

#include <exception>

#include "modules/poker/table/ClipNames.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"
#include "modules/poker/table/TXHGAchieveAnimeUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

// Prepares the table's bottom bar, fits it to the screen and the table type, and tears it down
// again. The constructor settles touch handling, the raid bar's mask and the helper objects.
// SetUIInit then stores the callback and parameters, shifts the children, resets the hand and
// turns the listeners on; until it has run, Report has nobody to call. DisposeUI goes through
// ezDoRelease first, so delayed calls, tweens and listeners stop while the objects they use still
// exist, and then lets go of the helpers and the callback.
RT_REGISTER_CLASS("TXHGDNUI", TXHGDNUI);

namespace {

std::string N(std::string_view prefix, int32_t i, std::string_view suffix) {
    return IndexedName(prefix, i, suffix);
}

// The children that the bar pins to the sides and to the bottom of a wider or taller screen.
std::vector<std::string> LeftGroup() {
    std::vector<std::string> out;
    for (int32_t i = 0; i <= 4; ++i) out.push_back(N("Fun", i, "_btn"));
    out.push_back("Raiderfun_mc");
    return out;
}
std::vector<std::string> RightGroup() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < TXHGDNUI::kCmdBtnMax; ++i) out.push_back(N("Cmd", i, "_btn"));
    for (const char* n : {"Value0_mc", "Value1_mc", "CmdBG_mc", "Chestfun_mc", "RaiseMenu_mc",
                          "RaiseMenuBG_mc", "IdleOpt_mc"})
        out.push_back(n);
    return out;
}
// A name may stand in a side group and here as well: the side group changes x and this one changes
// y, so the two shifts do not disturb each other.
std::vector<std::string> BottomGroup() {
    std::vector<std::string> out;
    for (int32_t i = 0; i <= 6; ++i) out.push_back(N("Fun", i, "_btn"));
    for (int32_t i = 0; i < TXHGDNUI::kCmdBtnMax; ++i) out.push_back(N("Cmd", i, "_btn"));
    for (const char* n : {"Value0_mc", "Value1_mc", "Raiderfun_mc", "Chestfun_mc", "RaiseMenu_mc",
                          "RaiseMenuBG_mc", "IdleOpt_mc"})
        out.push_back(n);
    return out;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

TXHGDNUI::TXHGDNUI() {
    const void* owner = Owner();
    // The log lambda captures this, so the timer control must not outlive the bar. The bar owns it
    // through a unique_ptr, and DisposeUI drops it early.
    g_mTimerControl = std::make_unique<TXHGTimerControl>([this](const std::string& s) { Debug(s); },
                                                         nullptr, owner);
    if (auto mask = Child<rt::DisplayObject>("UIMask_mc")) mask->setVisible(false);
    // Hidden from the start because SetUIInit, which learns the table type, keeps this button for
    // a race table and removes it for the others.
    if (auto btn = Btn("Fun7_btn")) btn->setVisible(false);
    // What shows but takes no touches; the idle rows take touches as a whole.
    for (std::string_view name : {"SimpleInfo_mc", "RaceMsg_mc", "AnimeLayer_mc", "Value0_mc",
                                  "Value1_mc", "RaiseMenuBG_mc", "BetSuggest_mc", "CmdBG_mc"}) {
        // Both flags are needed: mouseEnabled alone would still let the children inside receive
        // touches.
        if (auto c = Child<rt::DisplayObjectContainer>(name)) {
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
    }
    // Just the containers' own area is switched off here. Their children stay touchable, so the
    // menu's controls and the idle rows keep working while the gaps between them let touches
    // through.
    for (std::string_view name : {"RaiseMenu_mc", "IdleOpt_mc"}) {
        if (auto c = Child<rt::InteractiveObject>(name)) c->setMouseEnabled(false);
    }
    for (int32_t i = 0; i < kIdleOptMax; ++i) {
        // With its children out of play, the row itself is the target of a touch, whichever part
        // of it was hit.
        if (auto row = Clip("IdleOpt_mc." + N("Fun", i, "_mc"))) row->setMouseChildren(false);
    }
    for (int32_t i = 0; i < 3; ++i) {
        if (auto c = Child<rt::DisplayObjectContainer>("RaiseMenu_mc." + N("Value", i, "_mc"))) {
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
    }
    if (auto limit = Clip("GuildBetLimit_mc")) limit->setMouseChildren(false);
    // The raid's bar slides in from its track's left: the track shows only what lies on it, so
    // a short bar does not run out over the gift button beside it.
    auto track = Child<rt::Sprite>("Raiderfun_mc.Progress_mc");
    auto fill = Child<rt::DisplayObject>("Raiderfun_mc.Progress_mc.Progress_mc");
    if (track && fill) {
        // The bounds are read before the window is added, and both use the track's own
        // coordinates. As a child of the track, the window follows it when the bar is shifted.
        const rt::Rectangle r = track->graphics().bounds();
        auto window = std::make_shared<rt::Shape>();
        // The colour is never seen: a mask contributes its shape alone.
        window->graphics().beginFill(0xFFFFFF);
        window->graphics().drawRect(r.x, r.y, r.width, r.height);
        window->graphics().endFill();
        track->addChild(window);
        fill->setMask(window);
    }
    // The clip comes from the module's own package when the bar is built from it.
    auto domain = rt::ApplicationDomain::current();
    // A failed build and an object of another type both leave the pointer null, and the fallback
    // below then makes a plain instance. Code after this point can count on having one.
    try {
        if (domain && domain->hasDefinition("TXHGAchieveAnimeUI"))
            g_mAchieveAnime = std::dynamic_pointer_cast<TXHGAchieveAnimeUI>(
                domain->instance("TXHGAchieveAnimeUI"));
    } catch (const std::exception& e) {
        Debug("Proc == TXHGDNUI Error : " + std::string(e.what()));
    }
    if (!g_mAchieveAnime) g_mAchieveAnime = std::make_shared<TXHGAchieveAnimeUI>();
    g_mAchieveAnime->HideAll();
}

TXHGDNUI::~TXHGDNUI() = default;

void TXHGDNUI::bindMembers(rt::ClassBinder<TXHGDNUI>& b) {
    using C = TXHGDNUI;
    // The values in braces are defaults for the trailing parameters when a method is called by
    // name. SetIdelMenuStatus, for example, takes three arguments and has defaults for the last
    // two.
    b.method("SetUIInit", &C::SetUIInit)
        .method("ResetHandUI", &C::ResetHandUI)
        .method("SetGameBetFunBtnStatus", &C::SetGameBetFunBtnStatus, {rt::Json()})
        .method("SetBtnValueStatus", &C::SetBtnValueStatus, {rt::Json()})
        .method("SetRaiseMenuStatus", &C::SetRaiseMenuStatus, {rt::Json(), rt::Json()})
        .method("SetIdelMenuStatus", &C::SetIdelMenuStatus, {int64_t{0}, rt::Json()})
        .method("SetBetSuggestStatus", &C::SetBetSuggestStatus, {rt::Json()})
        .method("SetCancelAIBtnStatus", &C::SetCancelAIBtnStatus, {int64_t{0}})
        .method("ShowIdleCheckLook", &C::ShowIdleCheckLook)
        .method("SetSitAndBuyInBtnStatus", &C::SetSitAndBuyInBtnStatus)
        .method("SetRaceReBuyInBtnStatus", &C::SetRaceReBuyInBtnStatus)
        .method("ShowGuildLineBtn", &C::ShowGuildLineBtn)
        .method("SetAchievementAnime", &C::SetAchievementAnime, {rt::Json()})
        .method("SetSendGiftCDTime", &C::SetSendGiftCDTime)
        .method("ResetSendGiftBtnStatus", &C::ResetSendGiftBtnStatus)
        .method("ClearSendGiftBtnCDTime", &C::ClearSendGiftBtnCDTime)
        .method("SetSendMoodCDTime", &C::SetSendMoodCDTime)
        .method("ResetSendMoodBtnStatus", &C::ResetSendMoodBtnStatus)
        .method("SetRaceMessage", &C::SetRaceMessage, {"", 0.0, int64_t{0}, int64_t{14}})
        .method("SetStayRaceTime", &C::SetStayRaceTime, {"", int64_t{-1}})
        .method("SetGuildWarLimitInfo", &C::SetGuildWarLimitInfo)
        .method("SetDNUIMaskStatus", &C::SetDNUIMaskStatus)
        .field("g_iNowBetValue", &C::g_iNowBetValue)
        .field("g_iRaiseMax", &C::g_iRaiseMax)
        .field("g_iIdelMenuOptIndex", &C::g_iIdelMenuOptIndex)
        .field("g_iFunBtnMax", &C::g_iFunBtnMax)
        .field("g_iOpenGiftStoreBtnTime", &C::g_iOpenGiftStoreBtnTime);
}

// ---- set-up ------------------------------------------------------------------------------------

void TXHGDNUI::SetUIInit(const rt::Json& mOffset, rt::Value mParam, rt::Value mFun) {
    // Shifts are relative to where the children stand, so a second call with offsets moves them
    // again. With [40, 10] the left group goes 40 left, the right group 40 right and the bottom
    // group 20 down.
    Debug("Proc == SetUIInit : " + mOffset.dump());
    g_mCallBackFun = mFun.toCallback();
    g_mTXHParam = std::dynamic_pointer_cast<TXHParam>(mParam.toObject());
    if (!g_mTXHParam) Debug("Proc == SetUIInit Error : No TXHParam");
    // -1 means no shift on that axis. A missing entry, a non-number or an offset that is not an
    // array gives the same result, so [-1, 10] moves things vertically only.
    auto offset = [&](size_t i) {
        return mOffset.is_array() && i < mOffset.size() && mOffset[i].is_number()
                   ? mOffset[i].get<double>()
                   : -1.0;
    };
    const double dx = offset(0);
    const double dy = offset(1);
    // The table view is looked up as a sibling, so the bar must already be on its parent. Without
    // one, the chest and the fix are skipped and the bar's own children still move.
    auto view = parent() ? parent()->childAs<rt::DisplayObjectContainer>("DNGameUI_mc") : nullptr;
    auto chest = view ? view->child("ChestAnime_mc") : nullptr;
    rt::Json fix = rt::Json::array({0, 0});
    if (view) {
        const rt::Json j = view->getProperty("g_iRaiderLocationfix").toJson();
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) fix = j;
    }
    // Zero is a valid offset and still writes the fix; -1 alone skips the block.
    if (dx != -1) {
        for (const std::string& n : LeftGroup())
            if (auto c = child(n)) c->setX(c->x() - dx);
        for (const std::string& n : RightGroup())
            if (auto c = child(n)) c->setX(c->x() + dx);
        if (chest) chest->setX(chest->x() - dx);
        // The horizontal part is replaced, while the vertical part below is added to what the view
        // held. A fix of [5, 3] with offsets [40, 10] becomes [40, 13].
        fix[0] = dx;
    }
    if (dy != -1) {
        for (const std::string& n : BottomGroup())
            if (auto c = child(n)) c->setY(c->y() + 2 * dy);
        if (chest) chest->setY(chest->y() + 2 * dy);
        fix[1] = fix[1].get<double>() + dy;
    }
    // The table view aims the raid flight with the fix; a view without it is told in a line.
    if (view && (dx != -1 || dy != -1) &&
        !view->setProperty("g_iRaiderLocationfix", rt::Value(fix)))
        Debug("Proc == SetUIInit Error : No g_iRaiderLocationfix");
    // Taken after the shifts, so the pair holds final positions: the resting x and a parked x 15
    // to its right. A backdrop laid out at 300 with a dx of 40 gives {340, 355}. ezDoRelease parks
    // it at the second value.
    if (auto bg = child("RaiseMenuBG_mc")) g_mRaiseMenuBGPos = {bg->x(), bg->x() + 15};
    ResetHandUI();
    SetFunBtnListen(true);
    // Without parameters the type is empty, which falls to the last branch and removes both
    // optional controls.
    const std::string type = g_mTXHParam ? g_mTXHParam->sTableType : std::string();
    if (type == "txhrace") {
        // Counts indexes 0 to 7, as Fun7_btn stays on this table.
        g_iFunBtnMax = 8;
        RemoveForGood("GuildBetLimit_mc");
    } else if (type == "txhguild") {
        RemoveForGood("Fun7_btn");
    } else {
        RemoveForGood("Fun7_btn");
        RemoveForGood("GuildBetLimit_mc");
    }
}

void TXHGDNUI::ezDoInit() {
    Debug("Proc == ezDoInit");
}

// Puts the controls in their off state through the same setters that switch them on, so each
// setter does its own clean-up. The listeners are not touched, which lets SetUIInit run this
// before attaching them.
void TXHGDNUI::ResetHandUI() {
    SetIdelMenuStatus(false, 0, rt::Json{{"iIdleDefComd", -1}});
    CloseRaiseMenu();
    SetGameBetFunBtnStatus(false, rt::Json());
    SetBetSuggestStatus(false, rt::Json());
    SetStayRaceTime("", -1);
}

// ---- release and disposal ----------------------------------------------------------------------

void TXHGDNUI::ezDoRelease() {
    Debug("Proc == ezDoRelease");
    // The key pairs this bar with a name, so a delayed hide belonging to another bar is left
    // alone.
    rt::Tween::killDelayedCallsTo({this, "RaceMessageHide"});
    CancelRaiseStep();
    SetFunBtnListen(false);
    SetIdelMenuStatus(false, 2, rt::Json());
    CloseRaiseMenu();
    // A release may come after the module's work was cancelled: the backdrop goes at once, so
    // nothing of the bar is left running.
    if (auto bg = child("RaiseMenuBG_mc")) {
        // The tween must end before the values are set, or its next step would overwrite x and
        // alpha.
        rt::Tween::killTweensOf(bg.get());
        bg->setX(g_mRaiseMenuBGPos[1]);
        bg->setAlpha(0);
        bg->setVisible(false);
    }
}

// The release comes first because it still needs the children and members that the later steps
// drop.
void TXHGDNUI::DisposeUI(std::string_view sName) {
    Debug("Proc == DisposeUI : " + std::string(sName));
    ezDoRelease();
    for (std::string_view name : {"RaiseMenuBG_mc", "Fun4_btn", "Fun3_btn"}) {
        if (auto c = child(name)) rt::Tween::killTweensOf(c.get());
    }
    if (g_mAchieveAnime) {
        // The clip is detached from whatever parent it has at the moment, since dropping the bar's
        // pointer alone would leave it on display.
        if (auto* p = g_mAchieveAnime->parent()) p->removeChild(g_mAchieveAnime.get());
        g_mAchieveAnime.reset();
    }
    if (g_mTimerControl) {
        g_mTimerControl->Dispose(ezUITag());
        g_mTimerControl.reset();
    }
    // From here on Report returns without calling anyone.
    g_mCallBackFun = nullptr;
    g_mTXHParam.reset();
    g_bDisposed = true;
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

// ---- helpers -----------------------------------------------------------------------------------

std::shared_ptr<rt::SimpleButton> TXHGDNUI::Btn(std::string_view sPath) const {
    // The path may be dotted to reach nested children, as in RaiseMenu_mc.Value0_mc. Callers must
    // test the result for null.
    return childAs<rt::SimpleButton>(sPath);
}

std::shared_ptr<rt::MovieClip> TXHGDNUI::Clip(std::string_view sPath) const {
    return childAs<rt::MovieClip>(sPath);
}

void TXHGDNUI::Debug(const std::string& sMeg) {
    ezPushDebugMeg(sMeg + ezUITag());
}

// Falls back to the bar's own address when no owner key is set. The cast to rt::Object fixes which
// base address is used, so comparisons must go through the same cast.
const void* TXHGDNUI::Owner() const {
    return ezOwnerKey() ? ezOwnerKey() : static_cast<const rt::Object*>(this);
}

// Sends kind, index and data to the callback from SetUIInit; null data goes out as an empty value.
// Since the bar may be disposed during the call, nothing after it may touch members.
void TXHGDNUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    // A copy: the receiver may dispose the bar.
    rt::Callback fn = g_mCallBackFun;
    if (!fn) return;
    fn({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}),
        mData.is_null() ? rt::Value() : rt::Value(mData)});
}

// Takes the listeners off before the child leaves the bar. The local pointer keeps the child alive
// until the end, and a name that is not found is ignored, so repeating the call does no harm.
void TXHGDNUI::RemoveForGood(std::string_view sName) {
    auto c = child(sName);
    if (!c) return;
    const rt::Listener click(this, &TXHGDNUI::onFunBtnClick);
    if (auto btn = std::dynamic_pointer_cast<rt::SimpleButton>(c)) {
        ezSetUIBtnListen(false, *btn, rt::MouseEvent::CLICK, click);
    } else if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(c)) {
        // These listeners name the same object and handlers as a clip's press and release. Leaving
        // the clip shares onLimitUp with letting go, so both events have to be taken off.
        ezSetUIMCListen(false, *mc, rt::MouseEvent::MOUSE_DOWN,
                        rt::Listener(this, &TXHGDNUI::onLimitDown));
        ezSetUIMCListen(false, *mc, rt::MouseEvent::MOUSE_UP,
                        rt::Listener(this, &TXHGDNUI::onLimitUp));
        ezSetUIMCListen(false, *mc, rt::MouseEvent::MOUSE_OUT,
                        rt::Listener(this, &TXHGDNUI::onLimitUp));
    }
    removeChild(c.get());
}

}  // namespace modules::poker
