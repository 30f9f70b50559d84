/*
 * Runs a two-page panel whose state hangs on g_iNowPage: it decides which page is visible, which
 * tab is lit and which clip the scroll list moves. UIStartAnime fades the panel in with its
 * listeners off, and the end of that fade attaches first the scrolling and then the clicks. A
 * closing touch reports through the stored callback, fades out and ends in ezDoRelease, which
 * hides the panel and drops the callback. A winners reply goes through ReadWinners, which turns it
 * into plain rows without touching the display, and then through FillRecords, which writes those
 * rows into the clips.
 */
#include "modules/poker/table/TXHGJPRuleUI.h"

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGJPRuleUI", TXHGJPRuleUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kPanelName = "JPRuleUI_mc";
constexpr double kFadeSeconds = 0.3;

// The dotted path goes through Record_mc, so a row is looked up from the panel itself: 3 gives
// "Record_mc.List3_mc".
std::string RowName(int32_t i) {
    return "Record_mc.List" + std::to_string(i) + "_mc";
}

}  // namespace

TXHGJPRuleUI::TXHGJPRuleUI() {
    // With its children off, a tap anywhere on the backdrop has BG_mc itself as target, which is
    // the name onPanelClick tests for.
    if (auto bg = childAs<rt::MovieClip>("BG_mc")) bg->setMouseChildren(false);
    for (std::string_view name : {"Rule_mc", "Record_mc", "TitleForRecord_mc", "View_mc",
                                  "View2_mc"}) {
        if (auto mc = childAs<rt::MovieClip>(name)) mc->setMouseChildren(false);
    }
    for (std::string_view name : {"SwitchFun1_btn", "SwitchFun2_btn"}) {
        if (auto tab = childAs<rt::MovieClip>(name)) tab->setMouseChildren(false);
    }
    // The two view clips are hidden because they serve as measures: SetListGesture reads their
    // position and size as the scroll window of each page.
    for (std::string_view name : {"View_mc", "View2_mc"}) {
        if (auto view = childAs<rt::MovieClip>(name)) view->setVisible(false);
    }
    ShowPage(g_iNowPage);
    setVisible(false);
}

TXHGJPRuleUI::~TXHGJPRuleUI() {
    // DisposeUI leaves this pointer empty, so the list is disposed here just when the panel is
    // destroyed while still holding one.
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
}

void TXHGJPRuleUI::bindMembers(rt::ClassBinder<TXHGJPRuleUI>& b) {
    using C = TXHGJPRuleUI;
    b.method("UIStartAnime", &C::UIStartAnime, {rt::Value(), rt::Value()})
        .field("g_iNowPage", &C::g_iNowPage);
}

void TXHGJPRuleUI::ezDoInit() {
    EasyUI::ezDoInit();
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

// ---- opening and closing ----------------------------------------------------------------------

void TXHGJPRuleUI::UIStartAnime(int32_t iIndex, const rt::Value& mBtnProc, const rt::Json& mReply) {
    // A value that is not a callback becomes an empty one, and Report then does nothing.
    g_mBtnFunProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    if (auto rule = childAs<rt::MovieClip>("Rule_mc")) rule->gotoAndStop(int64_t{iIndex + 1});
    // The panel may be reopened while its closing fade still runs. Without killing that tween, its
    // onComplete would call ezDoRelease and hide the panel that was just opened.
    SetListen(false);
    rt::Tween::killTweensOf(this);
    setAlpha(0);
    setVisible(true);
    ShowPage(g_iNowPage);
    // A null reply leaves the rows as the last filling left them.
    if (!mReply.is_null()) FillRecords(mReply);
    rt::TweenOptions fade;
    fade.ease = rt::Ease::linear();
    fade.owner = ezOwnerKey();
    // Touches come on only once it is fully shown.
    fade.onComplete = [this] {
        SetListGesture();
        SetListen(true);
    };
    rt::Tween::to(this, kFadeSeconds, {{"alpha", 1}}, fade);
}

void TXHGJPRuleUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    // Stops a fade that is still running, so its onComplete cannot switch listeners on, or release
    // again, after this point.
    rt::Tween::killTweensOf(this);
    SetListen(false);
    setVisible(false);
    g_mBtnFunProc = nullptr;
    if (auto rule = childAs<rt::MovieClip>("Rule_mc")) rule->setY(g_iRulePageY);
    if (auto record = childAs<rt::MovieClip>("Record_mc")) record->setY(g_iRecordPageY);
}

void TXHGJPRuleUI::DisposeUI(std::string_view sName) {
    // The release comes first, so listeners, tweens and callback are gone before the scroll list
    // and then the base class are torn down.
    ezDoRelease();
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

// The report goes out at the start of the fade, while the callback is still held; ezDoRelease
// drops it at the end. Listeners go off at once, so a second tap during the fade neither reports
// again nor restarts it.
void TXHGJPRuleUI::CloseByTouch() {
    Report();
    SetListen(false);
    rt::Tween::killTweensOf(this);
    rt::TweenOptions fade;
    fade.ease = rt::Ease::linear();
    fade.owner = ezOwnerKey();
    fade.onComplete = [this] { ezDoRelease(); };
    rt::Tween::to(this, kFadeSeconds, {{"alpha", 0}}, fade);
}

// ---- pages ------------------------------------------------------------------------------------

void TXHGJPRuleUI::ShowPage(int32_t iPage) {
    // Any value other than 0 counts as the winners page, so g_iNowPage holds 0 or 1 after this
    // line.
    g_iNowPage = iPage == 0 ? 0 : 1;
    const bool rules = g_iNowPage == 0;
    if (auto rule = childAs<rt::MovieClip>("Rule_mc")) {
        // The page being shown goes back to its top, which undoes any scrolling from before; the
        // hidden page keeps its position until it is shown or the panel is released.
        if (rules) rule->setY(g_iRulePageY);
        rule->setVisible(rules);
    }
    if (auto record = childAs<rt::MovieClip>("Record_mc")) {
        if (!rules) record->setY(g_iRecordPageY);
        record->setVisible(!rules);
    }
    if (auto titles = childAs<rt::MovieClip>("TitleForRecord_mc")) titles->setVisible(!rules);
    // The tab of the page shown rests on picture 2 and takes no touches.
    auto tab = [](const std::shared_ptr<rt::MovieClip>& mc, bool bShown) {
        if (!mc) return;
        mc->gotoAndStop(bShown ? 2 : 1);
        mc->setButtonMode(!bShown);
        mc->setUseHandCursor(!bShown);
    };
    tab(childAs<rt::MovieClip>("SwitchFun1_btn"), rules);
    tab(childAs<rt::MovieClip>("SwitchFun2_btn"), !rules);
}

void TXHGJPRuleUI::SetListGesture() {
    // Both pages share the one g_mVTweenList, so the list of the previous page has to be let go
    // before another is built. If the page or its view is missing, the pointer stays empty and the
    // page does not scroll.
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    const bool rules = g_iNowPage == 0;
    auto page = childAs<rt::MovieClip>(rules ? "Rule_mc" : "Record_mc");
    auto view = childAs<rt::MovieClip>(rules ? "View_mc" : "View2_mc");
    if (!page || !view) {
        ezPushDebugMeg("Proc == SetListGesture Error : No Page" + ezUITag());
        return;
    }
    g_mVTweenList = std::make_unique<bc::VTweenList>(
        [this](const std::string& line) { ezPushDebugMeg(line + ezUITag()); });
    const rt::Json options = {{"iMovePauseLimit", 60},
                              {"iResistance", 100},
                              {"bBitmapMask", false},
                              {"bMouseWheel", true},
                              {"iMouseWheelLine", 10}};
    // The empty argument after the window is where TXHGMoodUI passes its event handler; this panel
    // does not follow the start and end of a drag.
    g_mVTweenList->ListGestureInit(page, nullptr,
                                   {view->x(), view->y(), view->width(), view->height()}, {},
                                   options);
}

// The payload is JSON inside JSON: `rank_payload` is a text that is parsed a second time. An empty
// `players` list gives an empty vector, with which FillRecords blanks its rows, while nullopt
// makes it leave them untouched.
std::optional<std::vector<TXHGJPRuleUI::WinnerRow>> TXHGJPRuleUI::ReadWinners(
    const rt::Json& mReply, const std::function<void(const std::string&)>& fnDebug) {
    const auto sink = [&fnDebug](const std::string& line) {
        if (fnDebug) fnDebug(line);
    };
    const rt::Json reply = mReply.is_object() ? mReply : rt::Json::object();
    OrbAPI::PacketReader r(reply, sink, "rank list");
    const rt::Json payload = rt::parseJson(r.Text("rank_payload")).value_or(rt::Json());
    if (!payload.is_object() || !payload.contains("players") || !payload["players"].is_array())
        return std::nullopt;
    const rt::Json& players = payload["players"];
    std::vector<WinnerRow> rows;
    for (size_t i = 0; i < players.size() && i < static_cast<size_t>(g_iRecordMax); ++i) {
        // An entry that is not an object is read as an empty one and still takes its row, so the
        // winners after it keep their places.
        const rt::Json winner = players[i].is_object() ? players[i] : rt::Json::object();
        OrbAPI::PacketReader p(winner, sink, "winner");
        WinnerRow row;
        // Skips five characters and keeps eleven: a text laid out as "YYYY-MM-DD hh:mm:ss" becomes
        // "MM-DD hh:mm".
        row.sTime = rt::utf16::substr(p.Text("time"), 5, 11);
        row.sName = p.Text("name");
        row.sCoin = TXHParam::SetCoinUnitShow(p.Int("coin"));
        const std::string level = p.Text("level");
        // Codes are two characters wide and start three apart, at 0, 3, 6, 9 and 12. For "AB CD"
        // (size 5) card 0 is "AB", card 1 is "CD", and card 2 would start at 6, so it and the rest
        // stay empty. The size test also keeps substr from throwing on a start past the end.
        for (size_t k = 0; k < row.mCards.size(); ++k) {
            if (3 * k < level.size()) row.mCards[k] = level.substr(3 * k, 2);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void TXHGJPRuleUI::FillRecords(const rt::Json& mReply) {
    const auto rows = ReadWinners(
        mReply, [this](const std::string& line) { ezPushDebugMeg("Proc == FillRecords : " + line); });
    if (!rows) {
        ezPushDebugMeg("Proc == FillRecords Error : No players" + ezUITag());
        return;
    }
    // Runs over the full row count, not over the rows received, because the surplus rows need
    // clearing too.
    for (int32_t i = 0; i < g_iRecordMax; ++i) {
        auto row = childAs<rt::MovieClip>(RowName(i));
        if (!row) continue;
        // Rows past the list are emptied, so no earlier winner stays among later ones.
        const WinnerRow shown =
            static_cast<size_t>(i) < rows->size() ? (*rows)[static_cast<size_t>(i)] : WinnerRow();
        // Names are shown as they are, never as markup.
        if (auto t = row->childAs<rt::TextField>("Time_txt")) t->setText(shown.sTime);
        if (auto t = row->childAs<rt::TextField>("Name_txt")) t->setText(shown.sName);
        if (auto t = row->childAs<rt::TextField>("Score_txt")) t->setText(shown.sCoin);
        for (int32_t k = 0; k < g_iCardMax; ++k) {
            auto card = row->childAs<rt::MovieClip>("Card" + std::to_string(k) + "_mc");
            if (!card) continue;
            const std::string& code = shown.mCards[static_cast<size_t>(k)];
            // A code without a card picture leaves the card blank.
            if (code.size() == 2 && card->hasLabel(code)) {
                card->gotoAndStop(rt::Value(code));
            } else {
                card->gotoAndStop(1);
            }
        }
    }
}

// ---- touches ----------------------------------------------------------------------------------

void TXHGJPRuleUI::SetListen(bool bOn) {
    // The panel and the backdrop share one handler, so a backdrop tap can arrive there twice;
    // onPanelClick sorts that out. Switching on and off walks the same targets, so a listener
    // added here needs no second place to remove it.
    ezSetUIObjListen(bOn, *this, kClick, rt::Listener(this, &TXHGJPRuleUI::onPanelClick),
                     kPanelName);
    if (auto bg = childAs<rt::MovieClip>("BG_mc"))
        ezSetUIMCListen(bOn, *bg, kClick, rt::Listener(this, &TXHGJPRuleUI::onPanelClick));
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGJPRuleUI::onCloseClick));
    for (std::string_view name : {"SwitchFun1_btn", "SwitchFun2_btn"}) {
        if (auto tab = childAs<rt::MovieClip>(name))
            ezSetUIMCListen(bOn, *tab, kClick, rt::Listener(this, &TXHGJPRuleUI::onTabClick));
    }
    // The tabs' pointer follows the page shown.
    if (bOn) ShowPage(g_iNowPage);
}

void TXHGJPRuleUI::Report() {
    // The local copy keeps the function alive while it runs, even if the call leads to ezDoRelease
    // and clears the member. A close and a tab change both send the same two zeros.
    if (rt::Callback proc = g_mBtnFunProc) proc({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
}

void TXHGJPRuleUI::onPanelClick(rt::Event& e) {
    // The panel's own drawing and the backdrop close it; its other children do not.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    // A tap on Rule_mc, for example, has that clip as target and stops here. A target that is no
    // display object gives a null pointer and stops here as well.
    if (target != this && !(target && target->name() == "BG_mc" && target->parent() == this))
        return;
    // The backdrop's tap also reaches the panel's own listener: act once.
    if (e.currentTarget() != e.target()) return;
    CloseByTouch();
}

void TXHGJPRuleUI::onCloseClick(rt::Event&) {
    CloseByTouch();
}

void TXHGJPRuleUI::onTabClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!tab) return;
    const int32_t page = tab->name() == "SwitchFun1_btn" ? 0 : 1;
    // The tab of the page shown takes no touches.
    if (page == g_iNowPage) return;
    // ShowPage must run before SetListGesture, which reads g_iNowPage to choose the clip and its
    // window.
    ShowPage(page);
    Report();
    SetListGesture();
}

}  // namespace modules::poker
