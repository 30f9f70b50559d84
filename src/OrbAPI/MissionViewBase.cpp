/*
 * Runs the mission page as a loop between the lobby and two child pages looked up by name. A press
 * on the list arrives in MissionInfoBtnProc, which remembers the row and asks the lobby for the
 * prize. The next SetMissionData combines that row with the step and list kept from the call
 * before, to pick what is shown and whether the prize animation starts. The kept step also tells
 * ezDoInit which child page to open. Screen fitting happens once, as soon as the shell and its
 * parameters can be had.
 */
#include "OrbAPI/MissionViewBase.h"

#include <algorithm>
#include <cstdlib>

#include "BasicClient/InlineFont.h"
#include "OrbAPI/LanguageText.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace OrbAPI {

namespace {

// A step above this means all missions are done: step 3 still shows its list, step 4 leads to
// FinishedChoice.
constexpr int32_t kLastStep = 3;

// Gives an empty string for a record that is no object or whose prize is missing or not text,
// because get<std::string> would throw on another type.
std::string PrizeOf(const rt::Json& rec) {
    return rec.is_object() && rec.contains("prize_code") && rec["prize_code"].is_string()
               ? rec["prize_code"].get<std::string>()
               : std::string();
}

// The -1 for an unusable record matches no case in MissionInfoBtnProc and is not the claimed
// status 2, so such a row neither claims nor animates.
int64_t StatusOf(const rt::Json& rec) {
    return rec.is_object() && rec.contains("prize_status") && rec["prize_status"].is_number()
               ? rec["prize_status"].get<int64_t>()
               : -1;
}

// Puts the add-message before the final record's prize text, never twice.
void AddMessage(rt::Json& list, const std::string& sAddMsg) {
    if (!list.is_array() || list.empty() || !list.back().is_object()) return;
    const std::string prize = PrizeOf(list.back());
    // A list kept from an earlier call already carries the message, so the prefix is tested first.
    // An empty sAddMsg matches any prize and leaves the record untouched.
    if (prize.compare(0, sAddMsg.size(), sAddMsg) == 0) return;
    list.back()["prize_code"] = sAddMsg + prize;
}

// Takes a null container as well, so callers test one result for both a missing parent and a
// missing part.
std::shared_ptr<rt::DisplayObject> Find(const rt::DisplayObjectContainer* from,
                                        std::string_view sPath) {
    return from ? from->child(sPath) : nullptr;
}

}  // namespace

// ---- the fun-ad page ------------------------------------------------------------------------

void FunAdBase::SetUIBtnCallProc(BtnProc proc) {
    g_mBtnProc = std::move(proc);
    SetListen(true);
}

// Also the way the page is hidden, so it may run several times. SetUIBtnCallProc has to be called
// again before the button reports anything.
void FunAdBase::ezDoRelease() {
    SetListen(false);
    g_mBtnProc = nullptr;
}

void FunAdBase::DisposeUI(std::string_view sName) {
    ezDoRelease();
    ezPrintListenList(std::string(sName) + ezUITag());
    ezDisposeUI(ezUITag());
}

// Adds and removes through the same calls, so both directions name the same events and handlers;
// an event added here is thereby also removed here. Either way the button goes back to frame 1,
// which clears a pressed look left from before.
void FunAdBase::SetListen(bool bAdd) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto btn = std::dynamic_pointer_cast<rt::MovieClip>(
            Find(this, "AdUIFun_mc.Fun" + std::to_string(i) + "_mc"));
        if (!btn) continue;
        // With its children out of mouse handling, the button itself is the target wherever inside
        // it the press lands.
        btn->setMouseChildren(false);
        btn->gotoAndStop(1);
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::CLICK, rt::Listener(this, &FunAdBase::OnClick),
                        true);
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::MOUSE_DOWN,
                        rt::Listener(this, &FunAdBase::OnPress), true);
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::ROLL_OUT, rt::Listener(this, &FunAdBase::OnOut),
                        true);
    }
}

void FunAdBase::OnPress(rt::Event& e) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(2);
}

void FunAdBase::OnOut(rt::Event& e) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(1);
}

void FunAdBase::OnClick(rt::Event& e) {
    auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!mc || !g_mBtnProc) return;
    mc->gotoAndStop(1);
    const std::string name = mc->name();
    // The row number follows the three letters of the name: "Fun0_mc" gives "0_mc", and atoi stops
    // at the underscore and returns 0. SetListen attaches this handler just to names of that form,
    // so substr(3) stays in range.
    const int32_t index = std::atoi(name.substr(3).c_str());
    // The call can make the lobby leave the missions, and a release on that path clears
    // g_mBtnProc. The copy keeps the running function alive until it returns.
    BtnProc proc = g_mBtnProc;
    proc(index);
}

// ---- the mission view -----------------------------------------------------------------------

MissionViewBase::MissionViewBase(const Style& style) : style_(style) {
    if (!style_.bGameCode) return;
    auto code = std::dynamic_pointer_cast<rt::TextField>(getChildByName("GameCode_txt"));
    if (!code) return;
    code->setVisible(false);
    code->setMouseEnabled(false);
    const std::string text = code->text();
    // Accepts digits alone: "2" gives 2, while "2a" or an empty text gives 0. The test is needed
    // because atoi would read "2a" as 2. UIScreenModify compares the result with 2 for the
    // UnlessCode2 style.
    g_iGameCode = !text.empty() && std::all_of(text.begin(), text.end(),
                                               [](char c) { return c >= '0' && c <= '9'; })
                      ? std::atoi(text.c_str())
                      : 0;
}

void MissionViewBase::bindMembers(rt::ClassBinder<MissionViewBase>& b) {
    using C = MissionViewBase;
    // The defaults stand for sAddMsg and sTipMsg. The null one matters: SetMissionData reads it as
    // "no tips passed", which differs from an empty array.
    b.method("SetMissionData", &C::SetMissionData,
             {rt::Value(std::string()), rt::Value(rt::Json(nullptr))})
        .field("g_iMissionStep", &C::g_iMissionStep)
        .field("g_iPrizeMissionIndex", &C::g_iPrizeMissionIndex)
        .field("g_bGetPrizeFinish", &C::g_bGetPrizeFinish)
        .field("g_iGameCode", &C::g_iGameCode);
}

// Looked up anew on each call and null if the child is absent or of another class, so callers
// check before use.
std::shared_ptr<MissionInfoBase> MissionViewBase::List() const {
    return std::dynamic_pointer_cast<MissionInfoBase>(getChildByName("MissionInfoUI_mc"));
}

std::shared_ptr<FunAdBase> MissionViewBase::FunAd() const {
    return std::dynamic_pointer_cast<FunAdBase>(getChildByName("AdUI_mc"));
}

void MissionViewBase::ShowList(bool bShow) {
    auto list = List();
    if (!list) return;
    if (bShow) {
        // The callback holds a plain pointer to this view, so the view must outlive the list's use
        // of it.
        list->SetUIBtnCallProc([this](int32_t k, int32_t i) { MissionInfoBtnProc(k, i); });
    } else {
        list->ezDoRelease();
    }
    list->setVisible(bShow);
}

void MissionViewBase::ShowFunAd(bool bShow) {
    auto ad = FunAd();
    if (!ad) return;
    if (bShow) {
        ad->SetUIBtnCallProc([this](int32_t i) { FunADBtnProc(i); });
    } else {
        // Hiding releases the page, which drops its callback and listeners; setting it invisible
        // alone would keep both.
        ad->ezDoRelease();
    }
    ad->setVisible(bShow);
}

// Once every step is done. The race game shows the list too, so a phone without a back key
// keeps the list's close button as a way out.
void MissionViewBase::FinishedChoice() {
    const bool funAd = style_.eFinished == Finished::FunAd;
    ShowFunAd(funAd);
    ShowList(!funAd);
}

// Steps count from 1 and the tips from 0, so step 2 reads entry 1. With three tips, step 4 gives
// an empty text. Tips stored by an earlier call are not used when the present call passed none.
std::string MissionViewBase::TipFor(int32_t iStep, bool bTipsPassed) const {
    if (!bTipsPassed || iStep < 1 || !g_sMissionStepTip.is_array() ||
        static_cast<int32_t>(g_sMissionStepTip.size()) < iStep)
        return "";
    const rt::Json& tip = g_sMissionStepTip[static_cast<size_t>(iStep - 1)];
    return tip.is_string() ? tip.get<std::string>() : std::string();
}

void MissionViewBase::SetMissionData(int32_t iStep, const rt::Json& mData,
                                     const std::string& sAddMsg, const rt::Json& sTipMsg) {
    // Set by the claim in MissionInfoBtnProc, so this branch runs for the first data after a claim
    // and not for ordinary updates.
    if (g_bGetPrizeFinish) {
        g_bGetPrizeFinish = false;
        ezSetLoadingPage(1);
    }
    const bool bTipsPassed = !sTipMsg.is_null();
    if (bTipsPassed) g_sMissionStepTip = sTipMsg;
    // The -1 of a view that has had no data does not count as an advance, so a first call with
    // step 2 shows no level-up panel.
    const bool bAdvanced = g_iMissionStep != -1 && g_iMissionStep < iStep;
    const int32_t iPrevStep = g_iMissionStep;
    // Copied before g_mMissionList is overwritten below; the claimed record of a completed step
    // can be found just in this old list.
    rt::Json prevList = bAdvanced ? g_mMissionList : rt::Json::array();
    g_iMissionStep = iStep;
    // Kept an array whatever arrives, since the size checks and indexing here and in
    // MissionInfoBtnProc rely on it.
    g_mMissionList = mData.is_array() ? mData : rt::Json::array();
    // Without a claim the -1 turns into a huge value, which is why each use below stands behind a
    // test of g_iPrizeMissionIndex.
    const size_t index = static_cast<size_t>(g_iPrizeMissionIndex);
    auto list = List();
    // The claim that ends the last step, for example 3 to 4 with row 2 claimed: the finished
    // step's own list is shown again with the level-up panel, and row 2 is set to status 2 by hand
    // because the old data predates the claim.
    if (iStep > kLastStep && bAdvanced && g_iPrizeMissionIndex != -1) {
        if (index < prevList.size() && prevList[index].is_object())
            prevList[index]["prize_status"] = 2;
        AddMessage(prevList, sAddMsg);
        if (list) list->ShowMissionInfoUIData(iPrevStep, prevList, true, TipFor(iPrevStep, bTipsPassed));
    } else {
        AddMessage(g_mMissionList, sAddMsg);
        if (list) list->ShowMissionInfoUIData(iStep, g_mMissionList, bAdvanced, TipFor(iStep, bTipsPassed));
    }
    if (ezGetMainLoop() && g_iPrizeMissionIndex != -1) {
        // The claimed record, in the list it was claimed from; an index past that list's end
        // has no record and starts nothing.
        const rt::Json& from = bAdvanced ? prevList : g_mMissionList;
        const bool inList = index < from.size() && from[index].is_object();
        // Without an advance the new data must confirm the claim with status 2. After an advance
        // the old record may still hold its earlier status, so the step change itself is the
        // confirmation.
        const bool play = inList && (bAdvanced || StatusOf(from[index]) == 2);
        const rt::Value gct = ezGetGCTParam();
        if (play && list) {
            const rt::Json& rec = from[index];
            const std::string desc = rec.contains("activity_desc") && rec["activity_desc"].is_string()
                                         ? rec["activity_desc"].get<std::string>()
                                         : std::string();
            // The animation starts one unit beyond the stage width, so a width of 1136 gives a
            // start of 1137, and ends at the horizontal fit position.
            list->SetGetPrizeAnime(bAdvanced ? iPrevStep : iStep, g_iPrizeMissionIndex, desc,
                                   PrizeOf(rec), RecordField(gct, "iMobileStageW").toDouble() + 1,
                                   RecordField(gct, "iMobileModifyPosX").toDouble());
        }
        // Cleared whether or not anything played, so one claim cannot start a second animation on
        // a later update.
        g_iPrizeMissionIndex = -1;
    }
    // After an advance the last list and its level-up panel stay in view; the finished page is
    // then chosen by the next ezDoInit.
    if (iStep > kLastStep && !bAdvanced) FinishedChoice();
}

void MissionViewBase::PlayButtonSound() {
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
}

// Kind 0 leaves the missions and kind 1 is a press on row iIndex. The row is checked against the
// stored list, so an index outside it does nothing.
void MissionViewBase::MissionInfoBtnProc(int32_t iKind, int32_t iIndex) {
    auto lobby = ezGetInterface("LobbyUI");
    if (iKind == 0) {
        PlayButtonSound();
        if (!lobby || !lobby->tryCallMethod("LeaveMission"))
            ezPushDebugMeg("Proc == MissionInfoBtnProc : No LeaveMission" + ezUITag());
        return;
    }
    if (iKind != 1 || iIndex < 0 || static_cast<size_t>(iIndex) >= g_mMissionList.size()) return;
    const rt::Json& rec = g_mMissionList[static_cast<size_t>(iIndex)];
    switch (StatusOf(rec)) {
        case 1: {
            PlayButtonSound();
            // Row presses stop before the request goes out, so a second press cannot send another
            // claim while the answer is pending.
            if (auto list = List()) list->CloseAllItemsListen();
            // Both are set before the lobby is called, so SetMissionData finds them even if the
            // answer comes during the call.
            g_iPrizeMissionIndex = iIndex;
            g_bGetPrizeFinish = true;
            // Copied out of the record, as new mission data replaces the list that rec points
            // into.
            const rt::Json id = rec.contains("activity_id") ? rec["activity_id"] : rt::Json(0);
            if (!lobby || !lobby->tryCallMethod("Pkt_GCT2GWY_REQ_GET_PRIZE", {rt::Value(id)}))
                ezPushDebugMeg("Proc == MissionInfoBtnProc : No GetPrize" + ezUITag());
            break;
        }
        case 2:
            ezSetMegBoxStatus(true, "Normal", LanguageText(ezGetLanguageObj(), "MissionMsg0"), 0);
            break;
        case 0:
            ezSetMegBoxStatus(true, "Normal", LanguageText(ezGetLanguageObj(), "MissionMsg1"), 0);
            break;
        default:
            break;
    }
}

void MissionViewBase::FunADBtnProc(int32_t) {
    PlayButtonSound();
    auto lobby = ezGetInterface("LobbyUI");
    if (!lobby || !lobby->tryCallMethod("LeaveMission"))
        ezPushDebugMeg("Proc == FunADBtnProc : No LeaveMission" + ezUITag());
}

// ---- show, hide, release ----------------------------------------------------------------------

void MissionViewBase::ezDoInit() {
    // Fitted before a child page is shown, so it does not appear at its unfitted place first.
    UIScreenModify();
    if (g_iMissionStep > kLastStep) {
        FinishedChoice();
    } else {
        ShowFunAd(false);
        ShowList(true);
    }
}

void MissionViewBase::ezDoRelease() {
    g_bGetPrizeFinish = false;
    ShowList(false);
    ShowFunAd(false);
    ezPrintListenList(ezUITag());
}

void MissionViewBase::DisposeUI(std::string_view sName) {
    ezDoRelease();
    g_mMissionList = rt::Json::array();
    g_sMissionStepTip = rt::Json::array();
    // The children go before the view's own ezDisposeUI, while they can still be found by name.
    if (auto list = List()) list->DisposeUI(sName);
    if (auto ad = FunAd()) ad->DisposeUI(sName);
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

// Most of the moves are relative to the present position, so a second run would shift the parts
// twice. The flag is set after the parameters are found, which lets an earlier call without them
// be repeated later.
void MissionViewBase::UIScreenModify() {
    if (g_bIsScreenModify || !ezGetMainLoop()) return;
    const rt::Value gct = ezGetGCTParam();
    if (gct.isNull()) return;
    g_bIsScreenModify = true;
    const double fitX = RecordField(gct, "iMobileModifyPosX").toDouble();
    const double fitY = RecordField(gct, "iMobileModifyPosY").toDouble();
    // A fit value of -1 means none is given. A wide screen without a horizontal fit falls through
    // to the vertical branch.
    const bool wide = RecordField(gct, "bIsWidthScreen").toBool() && fitX != -1;
    auto at = [this](std::string_view p) { return Find(this, p); };
    if (auto mask = at("MissionInfoUI_mc.Mask_mc")) {
        mask->setWidth(RecordField(gct, "iMobileStageW").toDouble());
        mask->setHeight(RecordField(gct, "iMobileStageH").toDouble());
    }
    auto panel = at("MissionInfoUI_mc.MissionFun_mc");
    auto adPanel = at("AdUI_mc.AdUIFun_mc");
    auto levelUp = at("MissionInfoUI_mc.LevelUP_mc");
    if (wide) {
        for (auto& p : {panel, adPanel})
            if (p) p->setX(fitX);
        if (levelUp) levelUp->setX(levelUp->x() + fitX);
        const bool back = style_.eWideButtons == WideButtons::Always ||
                          (style_.eWideButtons == WideButtons::UnlessCode2 && g_iGameCode != 2);
        if (back) {
            // The buttons sit inside the moved panels, so taking fitX off again cancels the
            // panel's shift. With fitX 100, a button at 30 goes to -70 and lands at 30 in the
            // panel's parent, if the panel is unscaled.
            for (auto b : {at("MissionInfoUI_mc.MissionFun_mc.Fun0_mc"), at("AdUI_mc.AdUIFun_mc.Fun0_mc")})
                if (b) b->setX(b->x() - fitX);
        }
        if (style_.eWideButtons == WideButtons::Always)
            if (auto bg = at("MissionInfoUI_mc.BG_mc")) bg->setX(bg->x() + fitX);
    } else if (fitY != -1) {
        for (auto& p : {panel, adPanel})
            if (p) p->setY(fitY);
        // Title and button give back the panel's whole vertical shift, the tip half of it: with
        // fitY 80 the tip moves up by 40 within the panel.
        for (std::string_view base : {"MissionInfoUI_mc.MissionFun_mc.", "AdUI_mc.AdUIFun_mc."}) {
            const std::string b(base);
            for (const char* part : {"Fun0_mc", "Title_mc"})
                if (auto v = at(b + part)) v->setY(v->y() - fitY);
            if (auto tip = at(b + "Tip_txt")) tip->setY(tip->y() - fitY / 2);
        }
        // The level-up panel is not a child of the moved panel, so it needs its own shift.
        if (levelUp) levelUp->setY(levelUp->y() - fitY);
    }
    if (style_.bInlineFont) {
        for (std::string_view p : {"AdUI_mc.AdUIFun_mc.Tip_txt", "AdUI_mc.AdUIFun_mc.Title_mc",
                                   "MissionInfoUI_mc.LevelUP_mc.LevelUPMsg_mc",
                                   "MissionInfoUI_mc.MissionFun_mc.Tip_txt",
                                   "MissionInfoUI_mc.PrizeUI_mc.Anime_mc.List_mc.Msg_txt"})
            if (auto v = at(p)) {
                // A path may lead to a text field or to a clip, and the two take different font
                // calls.
                if (auto t = std::dynamic_pointer_cast<rt::TextField>(v))
                    bc::InlineFont::SetInlineFont(*t);
                else
                    bc::InlineFont::SetUIInlineFont(v.get());
            }
    }
}

}  // namespace OrbAPI
