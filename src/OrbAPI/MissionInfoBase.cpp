/*
 * Runs a mission view: the rows of one step, a prize animation over them and a level-up panel that
 * may follow. ShowMissionInfoUIData fills the rows and stores the level-up text and flag;
 * SetGetPrizeAnime later starts a chain of tweens through PrizeAnimeStep, whose last step reads
 * that flag. Clicks leave through the one callback g_mBtnProc, with numbers parsed from clip
 * names, so the names in the layout matter to the code. The cover Mask_mc goes up with the prize
 * animation and comes down at its end, or when the level-up panel closes.
 */
#include "OrbAPI/MissionInfoBase.h"

#include "BasicClient/InlineFont.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace OrbAPI {

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kPress = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kSlideOff = rt::MouseEvent::ROLL_OUT;
constexpr double kSlideSeconds = 0.5;
constexpr double kGoSeconds = 0.6;
// The level-up panel starts this far right of and below its resting place, at the reduced scale,
// and OpenLevelUP slides it home.
constexpr double kPanelX = 72;
constexpr double kPanelY = 48;
constexpr double kPanelScale = 0.7;

// The number in a clip's name between its prefix and "_mc" ("Item3_mc" gives 3), or -1.
int32_t NumberIn(std::string_view sName, std::string_view sPrefix) {
    if (sName.substr(0, sPrefix.size()) != sPrefix) return -1;
    const size_t end = sName.find("_mc");
    // A name with no digits, such as "Item_mc", is turned away here, since "_mc" then begins right
    // where the prefix ends.
    if (end == std::string_view::npos || end <= sPrefix.size()) return -1;
    int32_t n = 0;
    for (char c : sName.substr(sPrefix.size(), end - sPrefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The current target is the button that holds the listener, not a clip inside it; the result is
// null when it is not a movie clip.
rt::MovieClip* ClipOf(rt::Event& e) { return dynamic_cast<rt::MovieClip*>(e.currentTarget()); }

}  // namespace

MissionInfoBase::MissionInfoBase(const Style& style)
    : g_iMedalsAnimeStayTime(style.iStaySeconds), style_(style) {}

void MissionInfoBase::bindMembers(rt::ClassBinder<MissionInfoBase>& b) {
    using C = MissionInfoBase;
    // The listed default stands for the last argument, so a call by name may leave out sTip and
    // get an empty tip.
    b.method("ShowMissionInfoUIData", &C::ShowMissionInfoUIData, {rt::Value(std::string())})
        .method("SetGetPrizeAnime", &C::SetGetPrizeAnime)
        .method("CloseAllItemsListen", &C::CloseAllItemsListen)
        .field("g_bShowLevelUP", &C::g_bShowLevelUP)
        .field("g_sLevelUPMsg", &C::g_sLevelUPMsg)
        .field("g_sLevelUPMsgTmp", &C::g_sLevelUPMsgTmp);
}

// Takes a dotted path of clip names. Callers test the result for null, so a layout without some
// clip just skips the work on it.
std::shared_ptr<rt::DisplayObject> MissionInfoBase::ViewAt(std::string_view sPath) const {
    return child(sPath);
}

// ---- lifecycle ------------------------------------------------------------------------------

void MissionInfoBase::ezDoInit() {
    // Only the look is reset here. The buttons get their listeners later, from SetUIBtnCallProc
    // and ShowMissionInfoUIData, and since ezDoRelease removes them, both are needed again after
    // the view returns to the stage.
    SetCover(false);
    HidePrizeAnime();
    CloseLevelUP();
}

void MissionInfoBase::ezDoRelease() {
    g_sLevelUPMsg.clear();
    g_sLevelUPMsgTmp.clear();
    SetCloseListen(false);
    CloseAllItemsListen();
    g_mBtnProc = nullptr;
    SetCover(false);
    // The chain's callbacks hold a bare `this`, so its tweens must end before the view goes.
    // Stopping them before hiding also keeps a pending step from starting the animation again.
    StopAnime();
    HidePrizeAnime();
    CloseLevelUP();
    // Comes after the removals, so the list shows what they left behind.
    ezPrintListenList(ezUITag());
}

void MissionInfoBase::DisposeUI(std::string_view sName) {
    // The removals need the listener book, which ezDisposeUI drops, so the release has to run
    // first.
    ezDoRelease();
    ezPrintListenList(std::string(sName) + ezUITag());
    ezDisposeUI(ezUITag());
}

// ---- buttons --------------------------------------------------------------------------------

void MissionInfoBase::SetUIBtnCallProc(BtnProc proc) {
    // A new callback replaces the old one for every button. An empty one is allowed, as the click
    // handlers test it before calling.
    g_mBtnProc = std::move(proc);
    SetCloseListen(true);
}

void MissionInfoBase::SetCloseListen(bool bAdd) {
    auto btn = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("MissionFun_mc.Fun0_mc"));
    if (!btn) return;
    btn->setMouseChildren(false);
    // Only adding resets the button to its unpressed frame; removing leaves the frame alone.
    if (bAdd) btn->gotoAndStop(1);
    ezSetUIMCListen(bAdd, *btn, kPress, rt::Listener(this, &MissionInfoBase::OnPress), true);
    ezSetUIMCListen(bAdd, *btn, kSlideOff, rt::Listener(this, &MissionInfoBase::OnSlideOff), true);
    ezSetUIMCListen(bAdd, *btn, kClick, rt::Listener(this, &MissionInfoBase::OnCloseClick), true);
}

void MissionInfoBase::SetItemListen(int32_t iRow, bool bAdd) {
    // Row 2 is "MissionFun_mc.Item2_mc.Fun_mc". The button's own name has no number, which is why
    // OnItemClick reads the row from its parent.
    auto btn = std::dynamic_pointer_cast<rt::MovieClip>(
        ViewAt("MissionFun_mc.Item" + std::to_string(iRow) + "_mc.Fun_mc"));
    if (!btn) return;
    btn->setMouseChildren(false);
    ezSetUIMCListen(bAdd, *btn, kPress, rt::Listener(this, &MissionInfoBase::OnPress), true);
    ezSetUIMCListen(bAdd, *btn, kSlideOff, rt::Listener(this, &MissionInfoBase::OnSlideOff), true);
    ezSetUIMCListen(bAdd, *btn, kClick, rt::Listener(this, &MissionInfoBase::OnItemClick), true);
}

void MissionInfoBase::CloseAllItemsListen() {
    // Only the listeners go: claim buttons on show stay visible but do nothing until
    // ShowMissionInfoUIData fills the rows again.
    for (int32_t i = 0; i < g_iFunItemMax; ++i) SetItemListen(i, false);
}

void MissionInfoBase::SetLevelUPListen(bool bAdd) {
    auto btn = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("LevelUP_mc.LevelUPMsg_mc.Fun0_mc"));
    if (!btn) return;
    btn->setMouseChildren(false);
    ezSetUIMCListen(bAdd, *btn, kPress, rt::Listener(this, &MissionInfoBase::OnPress), true);
    ezSetUIMCListen(bAdd, *btn, kSlideOff, rt::Listener(this, &MissionInfoBase::OnSlideOff), true);
    ezSetUIMCListen(bAdd, *btn, kClick, rt::Listener(this, &MissionInfoBase::OnLevelUPClick),
                    true);
}

void MissionInfoBase::OnPress(rt::Event& e) {
    // Frame 2 is the pressed look and frame 1 the normal one; sliding off or completing the click
    // brings frame 1 back.
    if (auto* mc = ClipOf(e)) mc->gotoAndStop(2);
}

void MissionInfoBase::OnSlideOff(rt::Event& e) {
    if (auto* mc = ClipOf(e)) mc->gotoAndStop(1);
}

void MissionInfoBase::OnCloseClick(rt::Event& e) {
    auto* mc = ClipOf(e);
    if (!mc) return;
    mc->gotoAndStop(1);
    // The callback may release this view.
    if (BtnProc proc = g_mBtnProc) proc(0, NumberIn(mc->name(), "Fun"));
}

void MissionInfoBase::OnItemClick(rt::Event& e) {
    auto* mc = ClipOf(e);
    if (!mc || !mc->parent()) return;
    mc->gotoAndStop(1);
    // The first argument tells the sources apart: 1 for a row, 0 for the close and level-up
    // buttons. A click in Item3_mc gives (1, 3). The local copy keeps the callable alive if the
    // call leads to ezDoRelease, which clears the member.
    if (BtnProc proc = g_mBtnProc) proc(1, NumberIn(mc->parent()->name(), "Item"));
}

void MissionInfoBase::OnLevelUPClick(rt::Event& e) {
    auto* mc = ClipOf(e);
    // The level-up button is a Fun0_mc like the close button, so the callback receives (0, 0) from
    // either.
    const int32_t index = mc ? NumberIn(mc->name(), "Fun") : 0;
    // Closing comes before the callback test, so the panel goes away even when nobody has set a
    // callback, and before the call itself, which may release the view.
    CloseLevelUP();
    if (!g_mBtnProc) return;
    if (mc) mc->gotoAndStop(1);
    BtnProc proc = g_mBtnProc;
    proc(0, index);
}

// ---- a step ---------------------------------------------------------------------------------

void MissionInfoBase::ShowMissionInfoUIData(int32_t iStep, const rt::Json& mData,
                                            bool bShowLevelUP, const std::string& sTip) {
    // Step -1 leaves everything as it is, including the rows, the level-up flag and the stored
    // texts.
    if (iStep == -1) return;
    // Data that is not an array counts as an empty list: the rows are still cleared below and the
    // title and tip still set.
    const rt::Json list = mData.is_array() ? mData : rt::Json::array();
    if (list.empty()) ezPushDebugMeg("Proc == ShowMissionInfoUIData : No Data" + ezUITag());
    g_bShowLevelUP = bShowLevelUP;
    if (!list.empty()) {
        // The level-up text is the prize of the last record, even when the list is longer than the
        // rows on screen.
        const rt::Json& last = list.back();
        const std::string prize =
            last.is_object() && last.contains("prize_code") && last["prize_code"].is_string()
                ? last["prize_code"].get<std::string>()
                : std::string();
        // A text not yet shown is not overwritten. If "A" is waiting and data ending in "B"
        // arrives, "B" goes to g_sLevelUPMsgTmp; OpenLevelUP then shows "A" and moves "B" up for
        // the next opening.
        if (g_sLevelUPMsg.empty())
            g_sLevelUPMsg = prize;
        else if (prize != g_sLevelUPMsg)
            g_sLevelUPMsgTmp = prize;
    }
    const std::string step = std::to_string(iStep);
    if (auto title = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("MissionFun_mc.Title_mc"))) {
        title->gotoAndStop(rt::Value("t" + step));
        if (style_.bInlineFont) bc::InlineFont::SetUIInlineFont(title.get());
    }
    if (auto tip = std::dynamic_pointer_cast<rt::TextField>(ViewAt("MissionFun_mc.Tip_txt")))
        tip->setText(sTip);
    for (int32_t i = 0; i < g_iFunItemMax; ++i) {
        const std::string row = "MissionFun_mc.Item" + std::to_string(i) + "_mc";
        auto icon = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt(row + ".Icon_mc"));
        auto text = std::dynamic_pointer_cast<rt::TextField>(ViewAt(row + ".Msg_txt"));
        auto btn = ViewAt(row + ".Fun_mc");
        // Every row is blanked before the list length is tested, so nothing of a longer earlier
        // list remains: with 2 records, the rows from index 2 on stay empty, without button or
        // listeners.
        if (icon) icon->gotoAndStop(1);
        if (text) {
            text->setText("");
            text->setMouseEnabled(false);
        }
        if (btn) btn->setVisible(false);
        SetItemListen(i, false);
        if (i >= static_cast<int32_t>(list.size())) continue;
        const rt::Json& rec = list[static_cast<size_t>(i)];
        auto textOf = [&](const char* key) {
            return rec.is_object() && rec.contains(key) && rec[key].is_string()
                       ? rec[key].get<std::string>()
                       : std::string();
        };
        // A missing or non-numeric status counts as 0, and the row is drawn as such.
        const int64_t status =
            rec.is_object() && rec.contains("prize_status") && rec["prize_status"].is_number()
                ? rec["prize_status"].get<int64_t>()
                : 0;
        if (style_.bRowDebug)
            ezPushDebugMeg("Proc == ShowMissionInfoUIData : " + std::to_string(i) + " , " + step +
                           " , " + std::to_string(status) + ezUITag());
        // The label joins step and status: step 2 with status 1 shows frame "l2m1".
        if (icon) icon->gotoAndStop(rt::Value("l" + step + "m" + std::to_string(status)));
        if (text) {
            text->setText(textOf("activity_desc") + "\n" + textOf("prize_code"));
            if (style_.bInlineFont) bc::InlineFont::SetInlineFont(*text);
        }
        if (status == 0 && text) text->setTextColor(style_.iStatus0Colour);
        // Status 1 is the one case that shows the row's button. A status outside 0 to 2 leaves the
        // text colour unchanged.
        if (status == 1) {
            if (text) text->setTextColor(kBlack);
            if (btn) btn->setVisible(true);
        }
        if (status == 2 && text) text->setTextColor(style_.iStatus2Colour);
        if (style_.bInlineFont)
            if (auto b = std::dynamic_pointer_cast<rt::MovieClip>(btn))
                bc::InlineFont::SetUIInlineFont(b.get());
        // A hidden button takes no touch, so only claimable rows can be pressed.
        SetItemListen(i, true);
    }
}

// ---- the prize animation --------------------------------------------------------------------

std::string MissionInfoBase::PrizeText(std::string_view sDesc, std::string_view sPrize) const {
    const std::string desc(sDesc), prize(sPrize);
    if (style_.bThaiForm)
        return "สำเร็จภารกิจ" + desc + "\nท่านจะได้รับ" + prize + "！";
    return "恭喜您完成「" + desc + "」任務！\n獲得" + prize + "！";
}

void MissionInfoBase::StopAnime() {
    // Both the slide and the waits between steps are tweens of this one clip, so this call ends
    // the whole chain wherever it stands.
    if (auto anime = ViewAt("PrizeUI_mc.Anime_mc")) rt::Tween::killTweensOf(anime.get());
}

void MissionInfoBase::SetCover(bool bShow) {
    if (auto mask = ViewAt("Mask_mc")) mask->setVisible(bShow);
}

void MissionInfoBase::HidePrizeAnime() {
    if (auto anime = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("PrizeUI_mc.Anime_mc")))
        anime->gotoAndStop(1);
    if (auto medal = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("PrizeUI_mc.Anime_mc.Medals_mc")))
        medal->gotoAndStop(1);
    if (auto text =
            std::dynamic_pointer_cast<rt::TextField>(ViewAt("PrizeUI_mc.Anime_mc.List_mc.Msg_txt")))
        text->setText("");
    // Hides the holder, not the animated clip, so SetGetPrizeAnime has to show the holder again
    // for each run.
    if (auto prize = ViewAt("PrizeUI_mc")) prize->setVisible(false);
}

void MissionInfoBase::SetGetPrizeAnime(int32_t iStep, int32_t iRow, const std::string& sDesc,
                                       const std::string& sPrize, double iStartX, double iEndX) {
    auto anime = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("PrizeUI_mc.Anime_mc"));
    if (!anime) return;
    // Raised only once the clip is known to exist; otherwise no chain would run to lower it again.
    SetCover(true);
    anime->setX(iStartX + 1);
    anime->gotoAndStop(1);
    if (auto medal = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("PrizeUI_mc.Anime_mc.Medals_mc")))
        medal->gotoAndStop(rt::Value("l" + std::to_string(iStep) + "m" + std::to_string(iRow)));
    if (auto text =
            std::dynamic_pointer_cast<rt::TextField>(ViewAt("PrizeUI_mc.Anime_mc.List_mc.Msg_txt")))
        text->setText(PrizeText(sDesc, sPrize));
    if (auto prize = ViewAt("PrizeUI_mc")) prize->setVisible(true);
    // A wait left from an earlier run would otherwise complete during this one and move it on too
    // soon.
    StopAnime();
    rt::TweenOptions o;
    o.ease = rt::Ease::named("easeOutExpo");
    o.owner = ezOwnerKey();
    // From here the steps call each other: the slide takes 0.5 seconds, step 0 holds for the stay
    // time, step 1 for 0.6, and step 2 hides everything. With a stay of 2 seconds the whole run
    // lasts 3.1.
    o.onComplete = [this] { PrizeAnimeStep(0); };
    rt::Tween::to(anime, kSlideSeconds, {{"x", iEndX + g_iMedalsAnimeEndPosX}}, o);
    if (auto shell = ezGetMainLoop())
        shell->tryCallMethod("PlayLobbySE", {rt::Value("MissionPrizeSE")});
}

void MissionInfoBase::PrizeAnimeStep(int32_t iStep) {
    auto anime = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("PrizeUI_mc.Anime_mc"));
    if (!anime) return;
    StopAnime();
    // The waits are tweens of the clip with only a delay, so stopping its animations ends them.
    auto wait = [&](double seconds, int32_t next) {
        rt::TweenOptions o;
        o.delay = seconds;
        o.owner = ezOwnerKey();
        // `next` is captured by value because the callback runs long after this call has returned.
        o.onComplete = [this, next] { PrizeAnimeStep(next); };
        rt::Tween::to(anime, 0, {}, o);
    };
    switch (iStep) {
        case 0:
            anime->gotoAndPlay(rt::Value("play1"));
            wait(g_iMedalsAnimeStayTime, 1);
            break;
        case 1:
            anime->gotoAndPlay(rt::Value("play2"));
            wait(kGoSeconds, 2);
            break;
        default:
            HidePrizeAnime();
            // When the panel opens, the cover stays up behind it until CloseLevelUP lowers it.
            // Clearing the flag means a later prize animation opens no panel unless
            // ShowMissionInfoUIData sets it again.
            if (g_bShowLevelUP) {
                OpenLevelUP();
                g_bShowLevelUP = false;
            } else {
                SetCover(false);
            }
            break;
    }
}

// ---- the level-up panel ---------------------------------------------------------------------

void MissionInfoBase::OpenLevelUP() {
    auto panel = ViewAt("LevelUP_mc");
    // The record is asked for only when there is a root; without either, the panel stays closed
    // and the stored texts are kept.
    auto gct = ezGetMainLoop() ? ezGetGCTParam() : rt::Value();
    if (!panel || gct.isNull()) return;
    rt::Tween::killTweensOf(panel.get());
    const double fitX = RecordField(gct, "iMobileModifyPosX").toDouble();
    const double fitY = RecordField(gct, "iMobileModifyPosY").toDouble();
    double x = kPanelX, y = kPanelY, toX = 0, toY = 0;
    // A value of -1 means no shift on that axis, and a horizontal shift wins over a vertical one.
    // With fitX 100 the panel moves from (172, 48) to (100, 0); with fitX -1 and fitY 60, from
    // (72, 108) to (0, 60); with both -1, from (72, 48) to (0, 0).
    if (fitX != -1) {
        x = fitX + kPanelX;
        toX = fitX;
    } else if (fitY != -1) {
        y = fitY + kPanelY;
        toY = fitY;
    }
    panel->setX(x);
    panel->setY(y);
    panel->setScaleX(kPanelScale);
    panel->setScaleY(kPanelScale);
    panel->setVisible(true);
    // The button already listens while the panel is still sliding in, so an early click closes it,
    // and CloseLevelUP then kills the slide.
    SetLevelUPListen(true);
    if (auto text =
            std::dynamic_pointer_cast<rt::TextField>(ViewAt("LevelUP_mc.LevelUPMsg_mc.Msg_txt")))
        text->setText(g_sLevelUPMsg);
    // Must follow setText, or the waiting text would be skipped. g_sLevelUPMsgTmp keeps its value,
    // so the same text shows again next time unless new data replaces it.
    g_sLevelUPMsg = g_sLevelUPMsgTmp;
    rt::TweenOptions o;
    o.ease = rt::Ease::named("easeOutElastic");
    o.owner = ezOwnerKey();
    rt::Tween::to(panel, kSlideSeconds,
                  {{"x", toX}, {"y", toY}, {"scaleX", 1}, {"scaleY", 1}}, o);
}

void MissionInfoBase::CloseLevelUP() {
    // Harmless on a closed panel, as init and release rely on. The stored texts are left alone, so
    // a queued one survives the closing.
    SetLevelUPListen(false);
    if (auto panel = ViewAt("LevelUP_mc")) {
        panel->setVisible(false);
        rt::Tween::killTweensOf(panel.get());
    }
    if (auto text =
            std::dynamic_pointer_cast<rt::TextField>(ViewAt("LevelUP_mc.LevelUPMsg_mc.Msg_txt")))
        text->setText("");
    SetCover(false);
}

}  // namespace OrbAPI
