// The treasure-raid panel's chest page, ranking rows, tabs, week switch and scrollers.
#include "modules/poker/table/TXHGRaiderUI.h"

#include <cmath>

#include "BasicClient/VTweenList.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGRaiderUI", TXHGRaiderUI);

namespace {

// An item as the server wrote it: a text as it stands, a number in decimals.
std::string TextOf(const rt::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number()) {
        const double d = v.get<double>();
        // A whole double prints without a decimal point, 1500.0 as "1500". The limit of 9e15 lies
        // below 2^53, up to which a double holds whole numbers exactly, and keeps the cast within
        // int64_t.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return std::to_string(static_cast<int64_t>(d));
        return v.dump();
    }
    // Null, a bool, an array or an object gives an empty text; FillRank counts on this for the
    // missing cells of a short row.
    return "";
}
// Anything but a number counts as 0, a number written as text included: "12" gives 0. Fractions
// are cut toward zero.
int64_t IntOf(const rt::Json& r, const char* k) {
    if (!r.is_object() || !r.contains(k)) return 0;
    const rt::Json& v = r[k];
    if (v.is_number_integer()) return v.get<int64_t>();
    // The finite check comes first because casting NaN or infinity to an integer is undefined.
    if (v.is_number() && std::isfinite(v.get<double>())) return static_cast<int64_t>(v.get<double>());
    return 0;
}
std::string Row(int32_t i) { return "Infor2_mc.List" + std::to_string(i) + "_mc"; }

// The progress bar in its own coordinates: the fill stands at kFillLeft when full and slides left
// by the part still missing.
constexpr double kFillLeft = -167;
// An empty bar puts the fill at -167 - 334 = -501, so it ends at -167, just where the visible part
// begins.
constexpr double kFillWidth = 334;
constexpr double kBarHeight = 14;

}  // namespace

TXHGRaiderUI::TXHGRaiderUI() {
    if (auto bg = childAs<rt::DisplayObjectContainer>("BG_mc")) bg->setMouseChildren(false);
    for (std::string_view n : {"Infor1_mc", "Infor2_mc", "View_mc", "View2_mc", "TitleFor2_mc",
                               "stick_mc"})
        if (auto c = childAs<rt::DisplayObjectContainer>(n)) c->setMouseChildren(false);
    // The fill slides in from the bar's left (FillChest): the bar shows only what lies on it.
    auto bar = childAs<rt::DisplayObjectContainer>("Infor1_mc.ProgressVault_mc");
    auto fill = child("Infor1_mc.ProgressVault_mc.ProgressVault_mc");
    if (bar && fill) {
        auto clip = std::make_shared<rt::Shape>();
        clip->graphics().beginFill(0xFFFFFF);
        clip->graphics().drawRect(kFillLeft, 0, kFillWidth, kBarHeight);
        clip->graphics().endFill();
        // Added to the bar, not to the fill, so the mask stays in place while the fill moves
        // beneath it. It spans x from -167 to 167.
        bar->addChild(clip);
        fill->setMask(clip);
    }
    // Brings the visible parts and the tab frames into line with g_iPage before the first opening;
    // onTabClick relies on those frames.
    ShowPage();
}

// Defined here because the header only declares VTweenList, and the unique_ptr needs the complete
// type to delete it.
TXHGRaiderUI::~TXHGRaiderUI() = default;

void TXHGRaiderUI::bindMembers(rt::ClassBinder<TXHGRaiderUI>& b) {
    using C = TXHGRaiderUI;
    b.method("SetUIStatus", &C::SetUIStatus,
             {rt::Json(), rt::Value(), int64_t{0}, rt::Json()})
        .field("g_iPage", &C::g_iPage)
        .field("g_iWeek", &C::g_iWeek);
}

void TXHGRaiderUI::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

// ---- opening -----------------------------------------------------------------------------------

void TXHGRaiderUI::SetUIStatus(bool bShow, const rt::Json& mRaider, rt::Value mFun,
                               int64_t iMyBots, const rt::Json& mWeekly) {
    if (!bShow) return Close();
    // The panel may already be open when this is called to refresh it; Listen then returns at once
    // and adds nothing twice.
    Listen(true);
    BuildScroller();
    setVisible(true);
    // Each opening or refresh replaces the callback, also with an empty one when mFun holds none.
    g_mCallBack = mFun.toCallback();
    if (mRaider.is_object() && mRaider.contains("box_seq") && !mRaider["box_seq"].is_null())
        FillChest(mRaider, iMyBots);
    if (mWeekly.is_object()) {
        // Kept so that a tab or week touch can refill the rows without asking the controller
        // again.
        g_mWeekly = mWeekly;
        FillRank();
    }
    ShowPage();
}

void TXHGRaiderUI::FillChest(const rt::Json& r, int64_t iMyBots) {
    auto set = [this](std::string_view path, const std::string& s) {
        if (auto t = childAs<rt::TextField>(path)) t->setText(s);
    };
    const int64_t total = IntOf(r, "total_bots");
    const int64_t target = IntOf(r, "target_bots");
    // No target: empty with nothing sent, full once soldiers are sent (the cap).
    double ratio = target > 0 ? static_cast<double>(total) / static_cast<double>(target)
                              : (total > 0 ? 1.0 : 0.0);
    // Only the bar is held to the range 0 to 1; the text beside it shows the counts as sent, such
    // as 1200/1000.
    if (ratio > 1) ratio = 1;
    if (ratio < 0) ratio = 0;
    set("Infor1_mc.No_txt", TextOf(r["box_seq"]));
    set("Infor1_mc.Prize_txt", TXHParam::SetCoinUnitShow(IntOf(r, "box_prize")));
    set("Infor1_mc.Percent_txt", std::to_string(total) + "/" + std::to_string(target));
    // With 250 of 1000 the ratio is 0.25 and x is -167 - 334 * 0.75 = -417.5. The fill then ends
    // at -83.5, which leaves 83.5 of the 334 units visible, a quarter.
    if (auto fill = child("Infor1_mc.ProgressVault_mc.ProgressVault_mc"))
        fill->setX(kFillLeft - kFillWidth * (1 - ratio));
    set("Infor1_mc.Info1_txt", "มีผู้เล่นจำนวน " + std::to_string(IntOf(r, "bot_owners")) +
                                   " คนส่งพลทหารได้ทั้งหมด " + std::to_string(total) +
                                   " ยังต้องการอีก " + std::to_string(target - total));
    set("Infor1_mc.Info2_txt", "ผู้เล่นมีพลทหารจำนวน " + std::to_string(iMyBots));
    set("Infor1_mc.Info4_txt",
        r.contains("last_winner_banner") ? TextOf(r["last_winner_banner"]) : std::string());
}

void TXHGRaiderUI::FillRank() {
    // All rows are emptied first, since a shorter list, a skipped entry or a missing week would
    // otherwise leave old names standing.
    for (int32_t i = 0; i < g_iListMax; ++i)
        for (std::string_view t : {"No_txt", "Name_txt", "Raider_txt", "Prize_txt"})
            if (auto f = childAs<rt::TextField>(Row(i) + "." + std::string(t))) f->setText("");
    const char* key = g_iWeek == 0 ? "this_week" : "last_week";
    // A missing week becomes an empty object, so the titles below are still written before the
    // early return.
    const rt::Json week =
        g_mWeekly.is_object() && g_mWeekly.contains(key) && g_mWeekly[key].is_object()
            ? g_mWeekly[key]
            : rt::Json::object();
    auto set = [this](const std::string& path, const std::string& s) {
        if (auto t = childAs<rt::TextField>(path)) t->setText(s);
    };
    set("TitleFor2_mc.Time_txt",
        "รอบชิงสมบัติ ：" + (week.contains("duration") ? TextOf(week["duration"]) : ""));
    std::string mine = week.contains("my_rank") ? TextOf(week["my_rank"]) : "";
    set("TitleFor2_mc.MyRank_txt", "พลทหาร ：" + (mine.empty() ? std::string("0") : mine));
    set("TitleFor2_mc.Title_txt", g_iWeek == 0 ? "พลทหารสัปดาห์นี้ " : "พลทหารสะสมสัปดาห์ก่อน");
    if (!week.contains("top_rank") || !week["top_rank"].is_array()) return;
    const rt::Json& rows = week["top_rank"];
    // Entries past the 100 rows of the clip are ignored.
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(g_iListMax); ++i) {
        const rt::Json& e = rows[i];
        // A malformed entry leaves its own row blank; those after it keep their places, because
        // the row follows the index in the list.
        if (!e.is_array()) continue;
        // Cells go by position: rank, name, soldiers, prize. One beyond the end of a short entry
        // reads as null.
        auto item = [&](size_t k) { return k < e.size() ? e[k] : rt::Json(); };
        const std::string row = Row(static_cast<int32_t>(i));
        set(row + ".No_txt", TextOf(item(0)));
        set(row + ".Name_txt", TextOf(item(1)));
        set(row + ".Raider_txt", TextOf(item(2)));
        const rt::Json prize = item(3);
        // Stays 0 for a prize that is missing or no number, and 0 is shown as a blank cell.
        int64_t p = 0;
        if (prize.is_number_integer()) p = prize.get<int64_t>();
        else if (prize.is_number() && std::isfinite(prize.get<double>()))
            p = static_cast<int64_t>(prize.get<double>());
        set(row + ".Prize_txt", p == 0 ? std::string() : TXHParam::SetCoinUnitShow(p));
    }
}

// ---- pages ---------------------------------------------------------------------------------------

void TXHGRaiderUI::ShowPage() {
    // Visibility is worked out afresh from g_iPage and g_iWeek, so both must be set before the
    // call. At most one week arrow shows: right on this week, left on last week, neither on the
    // chest page.
    const bool rank = g_iPage == 1;
    auto vis = [this](std::string_view n, bool v) {
        if (auto c = child(n)) c->setVisible(v);
    };
    vis("Infor1_mc", !rank);
    vis("Infor2_mc", rank);
    vis("stick_mc", rank);
    vis("TitleFor2_mc", rank);
    vis("Right_btn", rank && g_iWeek == 0);
    vis("Left_btn", rank && g_iWeek == 1);
    // Frame 2 marks the tab of the page shown, frame 1 the one that can be touched. onTabClick
    // reads the frame back, so it is state and not just looks.
    if (auto tab = childAs<rt::MovieClip>("SwitchFun1_btn")) tab->gotoAndStop(rt::Value(rank ? 1 : 2));
    if (auto tab = childAs<rt::MovieClip>("SwitchFun2_btn")) tab->gotoAndStop(rt::Value(rank ? 2 : 1));
}

void TXHGRaiderUI::Listen(bool bOn) {
    // Lets opening, Close and ezDoRelease all call this freely: Close turns the listeners off and
    // then releases, and the second call does nothing.
    if (g_bListen == bOn) return;
    g_bListen = bOn;
    if (auto b = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bOn, *b, rt::MouseEvent::CLICK, rt::Listener(this, &TXHGRaiderUI::onCloseClick));
    for (std::string_view n : {"SwitchFun1_btn", "SwitchFun2_btn"})
        if (auto tab = childAs<rt::MovieClip>(n))
            ezSetUIMCListen(bOn, *tab, rt::MouseEvent::CLICK,
                            rt::Listener(this, &TXHGRaiderUI::onTabClick), true);
    for (std::string_view n : {"Left_btn", "Right_btn"})
        if (auto b = childAs<rt::SimpleButton>(n))
            ezSetUIBtnListen(bOn, *b, rt::MouseEvent::CLICK,
                             rt::Listener(this, &TXHGRaiderUI::onWeekClick));
    ezSetUIObjListen(bOn, *this, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGRaiderUI::onBackdropClick), "RaiderUI_mc");
}

void TXHGRaiderUI::BuildScroller() {
    // The old scroller goes first, so two never move the same content. Callers set g_iPage
    // beforehand, as it picks the content and its window.
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    auto content = child(g_iPage == 0 ? "Infor1_mc" : "Infor2_mc");
    auto view = child(g_iPage == 0 ? "View_mc" : "View2_mc");
    if (!content || !view) return;
    g_mVTweenList =
        std::make_unique<bc::VTweenList>([this](const std::string& s) { ezPushDebugMeg(s); });
    // shared_from_this needs the panel to be owned by a shared_ptr already, so this cannot be
    // called from the constructor.
    g_mVTweenList->ListGestureInit(
        content, std::static_pointer_cast<rt::DisplayObject>(shared_from_this()),
        {view->x(), view->y(), view->width(), view->height()}, [](const std::string&) {},
        // The rows are longer than their window: clipped to it, clear of the tabs below.
        rt::Json{{"iMovePauseLimit", 60},
                 {"iResistance", 100},
                 {"bMouseWheel", true},
                 {"iMouseWheelLine", 10},
                 {"bBitmapMask", true}});
}

// ---- touches -----------------------------------------------------------------------------------

void TXHGRaiderUI::onCloseClick(rt::Event&) {
    // Copied because the callback may close the panel, which clears g_mCallBack while the function
    // is still running.
    rt::Callback fn = g_mCallBack;
    if (fn) fn({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
    Close();
}

void TXHGRaiderUI::onBackdropClick(rt::Event& e) {
    // Clicks on the panel's parts bubble up to this listener too, with the part as target; only
    // one on the panel itself counts as a close.
    if (e.target() != static_cast<rt::EventDispatcher*>(this)) return;
    onCloseClick(e);
}

void TXHGRaiderUI::onTabClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    // The tab of the page shown takes no touches.
    if (!tab || tab->currentFrame() == 2) return;
    // There is no need to ask which tab was touched: the check above lets only the tab of the
    // other page through.
    if (g_iPage == 0) {
        g_iPage = 1;
        // The rankings open on this week, whichever week was shown before.
        g_iWeek = 0;
        FillRank();
        // Scrolling moves the content clip itself, so its y is put back for the page to start at
        // the top.
        if (auto c = child("Infor2_mc")) c->setY(g_iRankTopY);
    } else {
        g_iPage = 0;
        if (auto c = child("Infor1_mc")) c->setY(g_iChestTopY);
    }
    ShowPage();
    rt::Callback fn = g_mCallBack;
    if (fn) fn({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
    // The scroller is tied to one page's content and window, so it is rebuilt after the page has
    // changed.
    BuildScroller();
}

void TXHGRaiderUI::onWeekClick(rt::Event&) {
    // The arrows belong to the rankings; on the chest page a week change would have nothing to
    // show.
    if (g_iPage != 1) return;
    g_iWeek = g_iWeek == 0 ? 1 : 0;
    ShowPage();
    FillRank();
    // The other week's list starts at its top, not where the last one was scrolled to.
    if (auto c = child("Infor2_mc")) c->setY(g_iRankTopY);
    BuildScroller();
}

// ---- closing -----------------------------------------------------------------------------------

void TXHGRaiderUI::Close() {
    Listen(false);
    setVisible(false);
    // Drops the callback and the weekly data, so the next opening has to bring them again.
    ezDoRelease();
}

// May run repeatedly, by Close and on its own: Listen returns early and the scroller is already
// null. g_iPage and g_iWeek are left alone, which is how the page and week outlast a closing.
void TXHGRaiderUI::ezDoRelease() {
    Listen(false);
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    g_mCallBack = nullptr;
    // FillRank takes this null as a week without data and writes blank rows.
    g_mWeekly = rt::Json();
    if (auto c = child("Infor2_mc")) c->setY(g_iRankTopY);
    if (auto c = child("Infor1_mc")) c->setY(g_iChestTopY);
}

void TXHGRaiderUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    // Closing comes before the listener list is printed, so this panel's own listeners are off by
    // then.
    Close();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

}  // namespace modules::poker
