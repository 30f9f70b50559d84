/*
 * Runs a panel with two pages: a vault's progress, and a ranked list for this week or last.
 * SetUIStatus opens it: taps are armed, the callback is kept, and the vault and weekly packets are
 * drawn. The weekly packet stays in g_mWeekly, so tab and arrow taps redraw from it without a new
 * one. g_iPage and g_iWeekPage decide what shows, and RebuildGesture has to follow a page change
 * because scrolling is bound to one page's clip. Closing ends in ezDoRelease, which drops the
 * callback, so handlers report before they close.
 */
#include "modules/poker/zone/TXHZRaiderUI.h"

#include <algorithm>

#include "BasicClient/GameOperation.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZRaiderUI", TXHZRaiderUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;

// A field as its text: numbers as their digits, texts as they stand.
std::string TextOf(const rt::Json& o, std::string_view key) {
    // A missing or null field, or a packet that is no object, gives an empty text. Floats lose
    // their fraction: 12.9 becomes "12".
    if (!o.is_object()) return {};
    const auto it = o.find(std::string(key));
    if (it == o.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_float()) return std::to_string(static_cast<int64_t>(it->get<double>()));
    return it->dump();
}

// Reads a count that may arrive as a number or as text. Text is read as an optional minus and
// leading digits, stopping at the first other character: "-45x" gives -45 and "1,200" gives 1.
// Anything else is 0.
int64_t WholeOf(const rt::Json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int64_t n = 0;
        const bool neg = !s.empty() && s[0] == '-';
        for (size_t k = neg ? 1 : 0; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
            // Stops before the next digit could overflow: at 2^58 the step still gives about
            // 2.9e18, within int64_t. A longer text keeps just its leading digits.
            if (n > (int64_t{1} << 58)) break;
            n = n * 10 + (s[k] - '0');
        }
        return neg ? -n : n;
    }
    return 0;
}

// An absent field and a field of 0 look the same to the caller.
int64_t IntOf(const rt::Json& o, std::string_view key) {
    if (!o.is_object()) return 0;
    const auto it = o.find(std::string(key));
    return it == o.end() ? 0 : WholeOf(*it);
}

std::string Grouped(const std::string& digits) {
    return bc::GameOperation::SetBounsFormat(digits, ",");
}

}  // namespace

TXHZRaiderUI::TXHZRaiderUI() {
    stop();
    if (auto bg = childAs<rt::DisplayObjectContainer>("BG_mc")) bg->setMouseChildren(false);
    // The bar slides under its track's window.
    if (auto bar = child("Infor1_mc.ProgressVault_mc.ProgressVault_mc"))
        bar->setMask(child("Infor1_mc.ProgressVault_mc.Mask_mc"));
    ShowPage(0);
}

TXHZRaiderUI::~TXHZRaiderUI() = default;

// g_bWasOpen is set by ezDoRelease when the panel was released while armed and visible; a close
// through SetUIStatus disarms first and so doesn't set it.
void TXHZRaiderUI::ezDoInit() {
    // Back on the stage while still showing: its taps are armed again, so it can be closed.
    if (g_bWasOpen && visible()) SetListen(true);
    g_bWasOpen = false;
}

void TXHZRaiderUI::SetUIStatus(bool bShow, const rt::Json& mVault, const rt::Value& mFun, int32_t iMyBots,
                               const rt::Json& mWeekly) {
    if (!bShow) {
        // Disarming comes first, so that ezDoRelease finds g_bListen false and doesn't take this
        // close for a release of an open panel.
        SetListen(false);
        setVisible(false);
        ezDoRelease();
        return;
    }
    SetListen(true);
    setVisible(true);
    // Replaced at every opening; a value that is no callback clears the old one, and Report then
    // does nothing.
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    FillVault(mVault, iMyBots);
    // Without a weekly object the list already held stays as it is.
    if (mWeekly.is_object()) {
        g_mWeekly = mWeekly;
        ShowList();
    }
}

void TXHZRaiderUI::FillVault(const rt::Json& v, int32_t iMyBots) {
    // A packet without box_seq leaves the vault page's present texts and bar untouched.
    if (!v.is_object() || !v.contains("box_seq")) return;
    auto text = [this](const char* path, const std::string& s) {
        if (auto t = childAs<rt::TextField>(std::string("Infor1_mc.") + path)) t->setText(s);
    };
    const int64_t total = IntOf(v, "total_bots");
    const int64_t target = IntOf(v, "target_bots");
    text("No_txt", TextOf(v, "box_seq"));
    text("Prize_txt", Grouped(std::to_string(IntOf(v, "box_prize"))));
    text("Percent_txt", std::to_string(total) + "/" + std::to_string(target));
    // Nothing sent against no target is an empty bar; anything sent against none a full one.
    double r = target > 0 ? static_cast<double>(total) / static_cast<double>(target) : (total > 0 ? 1.0 : 0.0);
    r = std::clamp(r, 0.0, 1.0);
    // The bar moves 334 units from empty to full: x is -501 at r = 0 and -167 at r = 1. With 50 of
    // 200, r is 0.25 and x is -417.5.
    if (auto bar = child("Infor1_mc.ProgressVault_mc.ProgressVault_mc")) bar->setX(-167 - 334 * (1 - r));
    text("Info1_txt", "มีผู้เล่นจำนวน " + TextOf(v, "bot_owners") + " คนส่งพลทหารได้ทั้งหมด " +
                          std::to_string(total) + " ยังต้องการอีก " + std::to_string(target - total));
    text("Info2_txt", "ผู้เล่นมีพลทหารจำนวน " + std::to_string(iMyBots));
    text("Info4_txt", TextOf(v, "last_winner_banner"));
}

void TXHZRaiderUI::ShowList() {
    auto set = [this](const std::string& path, const std::string& s) {
        if (auto t = childAs<rt::TextField>(path)) t->setText(s);
    };
    // All rows are blanked first, so a shorter list leaves no entries of the previous one behind.
    for (int32_t i = 0; i < g_iListMax; ++i) {
        const std::string row = "Infor2_mc.List" + std::to_string(i) + "_mc.";
        for (const char* f : {"No_txt", "Name_txt", "Raider_txt", "Prize_txt"}) set(row + f, "");
    }
    const char* key = g_iWeekPage == 0 ? "this_week" : "last_week";
    // A missing week becomes an empty object: the titles are still written, with rank "0", and the
    // rows stay blank.
    const rt::Json week = g_mWeekly.is_object() && g_mWeekly.contains(key) && g_mWeekly[key].is_object()
                              ? g_mWeekly[key]
                              : rt::Json::object();
    const std::string rank = TextOf(week, "my_rank");
    set("TitleFor2_mc.Time_txt", "รอบชิงสมบัติ ：" + TextOf(week, "duration"));
    set("TitleFor2_mc.MyRank_txt", "พลทหาร ：" + (rank.empty() ? std::string("0") : rank));
    set("TitleFor2_mc.Title_txt", g_iWeekPage == 0 ? "พลทหารสัปดาห์นี้ " : "พลทหารสะสมสัปดาห์ก่อน");
    const auto top = week.find("top_rank");
    if (top == week.end() || !top->is_array()) return;
    for (size_t i = 0; i < top->size() && i < static_cast<size_t>(g_iListMax); ++i) {
        const rt::Json& r = (*top)[i];
        // An entry that is no array leaves its own row blank; later entries keep their positions.
        if (!r.is_array()) continue;
        auto item = [&r](size_t k) {
            if (k >= r.size() || r[k].is_null()) return std::string();
            return r[k].is_string() ? r[k].get<std::string>() : r[k].dump();
        };
        const std::string row = "Infor2_mc.List" + std::to_string(i) + "_mc.";
        set(row + "No_txt", item(0));
        set(row + "Name_txt", item(1));
        set(row + "Raider_txt", item(2));
        // The prize is the fourth column. A missing or zero prize shows as blank, not "0".
        const int64_t prize = r.size() > 3 ? WholeOf(r[3]) : 0;
        set(row + "Prize_txt", prize == 0 ? std::string() : Grouped(std::to_string(prize)));
    }
}

// Applies the page to visibility, tab frames and taps; frame 2 marks the tab of the page shown. It
// reads g_iWeekPage for the arrows, so that must be set beforehand. It leaves the gesture alone,
// so the constructor can call it.
void TXHZRaiderUI::ShowPage(int32_t iPage) {
    g_iPage = iPage;
    auto show = [this](const char* name, bool b) {
        if (auto o = child(name)) o->setVisible(b);
    };
    auto tab = [this](const char* name, int32_t frame) {
        if (auto mc = childAs<rt::MovieClip>(name)) mc->gotoAndStop(frame);
    };
    const bool list = iPage == 1;
    show("Infor1_mc", !list);
    show("Infor2_mc", list);
    show("stick_mc", list);
    show("TitleFor2_mc", list);
    // Right shows on this week and Left on last week, so the list page offers one arrow at a time.
    show("Right_btn", list && g_iWeekPage == 0);
    show("Left_btn", list && g_iWeekPage == 1);
    if (auto o = child(list ? "Infor2_mc" : "Infor1_mc")) o->setY(list ? g_iInfor2Y : g_iInfor1Y);
    tab("SwitchFun1_btn", list ? 1 : 2);
    tab("SwitchFun2_btn", list ? 2 : 1);
    // The tab of the page shown takes no taps.
    if (auto mc = childAs<rt::MovieClip>("SwitchFun1_btn")) mc->setMouseEnabled(list);
    if (auto mc = childAs<rt::MovieClip>("SwitchFun2_btn")) mc->setMouseEnabled(!list);
}

// Binds scrolling to the clip of the current page, so g_iPage must already be set. It uses
// shared_from_this, which needs an object already held by a shared_ptr, and so can't run from the
// constructor.
void TXHZRaiderUI::RebuildGesture() {
    ReleaseGesture();
    const bool list = g_iPage == 1;
    auto content = child(list ? "Infor2_mc" : "Infor1_mc");
    auto view = child(list ? "View2_mc" : "View_mc");
    if (!content || !view) return;
    g_mVTweenList = std::make_unique<bc::VTweenList>([this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    g_mVTweenList->ListGestureInit(content, shared_from_this(), {view->x(), view->y(), view->width(), view->height()},
                                   [](const std::string&) {},
                                   rt::Json{{"iMovePauseLimit", 60},
                                            {"iResistance", 100},
                                            {"bBitmapMask", false},
                                            {"bMouseWheel", true},
                                            {"iMouseWheelLine", 10}});
}

void TXHZRaiderUI::ReleaseGesture() {
    if (!g_mVTweenList) return;
    g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
}

// The gesture is rebuilt at every call with true, but listeners change just when the state flips,
// so opening an open panel doesn't register them twice.
void TXHZRaiderUI::SetListen(bool bOn) {
    if (bOn) RebuildGesture();
    if (bOn == g_bListen) return;
    g_bListen = bOn;
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHZRaiderUI::onClose));
    ezSetUIObjListen(bOn, *this, kClick, rt::Listener(this, &TXHZRaiderUI::onSelf), "RaiderUI_mc");
    for (const char* name : {"SwitchFun1_btn", "SwitchFun2_btn"})
        if (auto mc = childAs<rt::MovieClip>(name))
            ezSetUIMCListen(bOn, *mc, kClick, rt::Listener(this, &TXHZRaiderUI::onTab), true);
    for (const char* name : {"Left_btn", "Right_btn"})
        if (auto btn = childAs<rt::SimpleButton>(name))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHZRaiderUI::onArrow));
}

void TXHZRaiderUI::Report() {
    // Calls a local copy, so a handler that closes the panel and thereby clears g_mCallBackFun
    // doesn't destroy the callback while it runs.
    if (rt::Callback proc = g_mCallBackFun) proc({rt::Value(0), rt::Value(0)});
}

void TXHZRaiderUI::onClose(rt::Event&) {
    // Must precede the close, which clears the callback through ezDoRelease.
    Report();
    SetUIStatus(false);
}

void TXHZRaiderUI::onSelf(rt::Event& e) {
    // Only a tap on the panel's own area closes it, not one on a child (its frame included).
    if (e.target() != this) return;
    Report();
    SetUIStatus(false);
}

void TXHZRaiderUI::onTab(rt::Event&) {
    // One handler serves both tabs: the shown page's tab takes no taps, so a tap means the other
    // page. The list opens on this week, set before ShowList and ShowPage because both read it.
    if (g_iPage == 0) {
        g_iWeekPage = 0;
        ShowList();
        ShowPage(1);
    } else {
        ShowPage(0);
    }
    Report();
    RebuildGesture();
}

void TXHZRaiderUI::onArrow(rt::Event&) {
    // Flips the week; the page stays, so the arrows are set here without ShowPage. The list
    // returns to its top before the gesture is rebuilt.
    g_iWeekPage = g_iWeekPage == 0 ? 1 : 0;
    if (auto o = child("Left_btn")) o->setVisible(g_iWeekPage == 1);
    if (auto o = child("Right_btn")) o->setVisible(g_iWeekPage == 0);
    ShowList();
    if (auto o = child("Infor2_mc")) o->setY(g_iInfor2Y);
    RebuildGesture();
}

void TXHZRaiderUI::ezDoRelease() {
    // Has to be read before the block below clears g_bListen. After SetUIStatus(false) both this
    // and that block are skipped.
    if (g_bListen && visible()) g_bWasOpen = true;
    if (g_bListen) {
        g_bListen = false;
        if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
            ezSetUIBtnListen(false, *btn, kClick, rt::Listener(this, &TXHZRaiderUI::onClose));
        ezSetUIObjListen(false, *this, kClick, rt::Listener(this, &TXHZRaiderUI::onSelf), "RaiderUI_mc");
        for (const char* name : {"SwitchFun1_btn", "SwitchFun2_btn"})
            if (auto mc = childAs<rt::MovieClip>(name))
                ezSetUIMCListen(false, *mc, kClick, rt::Listener(this, &TXHZRaiderUI::onTab), true);
        for (const char* name : {"Left_btn", "Right_btn"})
            if (auto btn = childAs<rt::SimpleButton>(name))
                ezSetUIBtnListen(false, *btn, kClick, rt::Listener(this, &TXHZRaiderUI::onArrow));
    }
    g_mCallBackFun = nullptr;
    g_mWeekly = rt::Json();
    ezPrintListenList(ezUITag());
    // Both pages go back to their starting height, so the next opening doesn't begin scrolled.
    if (auto o = child("Infor1_mc")) o->setY(g_iInfor1Y);
    if (auto o = child("Infor2_mc")) o->setY(g_iInfor2Y);
    EasyUI::ezDoRelease();
}

void TXHZRaiderUI::DisposeUI(std::string_view sName) {
    // Closes first, which disarms the taps and runs ezDoRelease, before the gesture and then the
    // base class are disposed.
    SetUIStatus(false);
    ReleaseGesture();
    g_mCallBackFun = nullptr;
    EasyUI::DisposeUI(sName);
}

void TXHZRaiderUI::bindMembers(rt::ClassBinder<TXHZRaiderUI>& b) {
    using C = TXHZRaiderUI;
    // The four defaults stand for the arguments after bShow, which a close doesn't use.
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Json(), rt::Value(), 0, rt::Json()})
        .field("g_iPage", &C::g_iPage)
        .field("g_iWeekPage", &C::g_iWeekPage);
}

}  // namespace modules::poker
