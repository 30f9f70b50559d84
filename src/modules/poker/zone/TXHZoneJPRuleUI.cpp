/*
 * Runs a fading panel with two pages, rules and records, of which one is visible and scrollable at
 * a time. UIStartAnime prepares both pages and fades the panel in, and input is armed when that
 * fade ends. From then on a tab tap swaps the page and rebuilds the scroll list, and a tap on the
 * backdrop or the close button leads through Close and a fade-out to ezDoRelease. The current
 * page, g_iPage, decides which list and window the scrolling uses, so it has to be set before
 * RebuildGesture runs.
 */
#include "modules/poker/zone/TXHZoneJPRuleUI.h"

#include <string>

#include "OrbAPI/PacketReader.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZoneJPRuleUI", TXHZoneJPRuleUI);

namespace {

// An amount with "," every three digits from the right.
std::string Grouped(int64_t v) {
    // The sign comes off before grouping so that it does not count as a digit: -123456 becomes
    // -123,456.
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: for 1234567 that is at i
        // = 1 with 6 left and at i = 4 with 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

template <class T>
std::shared_ptr<T> ChildAs(const rt::DisplayObjectContainer& c, const std::string& name) {
    // Null stands both for a missing child and for one of another type, so callers need one test.
    return std::dynamic_pointer_cast<T>(c.getChildByName(name));
}

}  // namespace

TXHZoneJPRuleUI::TXHZoneJPRuleUI() {
    stop();
}

void TXHZoneJPRuleUI::UIStartAnime(int32_t iRulePage, const rt::Value& mFun, const rt::Value& mData) {
    ezPushDebugMeg("Proc == UIStartAnime : " + std::to_string(iRulePage) + ezUITag());
    g_mBtnFunProc = mFun.isCallback() ? mFun.toCallback() : nullptr;
    // Frames count from 1, so rule page 0 is frame 1.
    if (auto rule = ChildAs<rt::MovieClip>(*this, "Rule_mc")) rule->gotoAndStop(rt::Value(iRulePage + 1));
    if (auto bg = ChildAs<rt::DisplayObjectContainer>(*this, "BG_mc")) bg->setMouseChildren(false);
    try {
        // g_iPage is kept across a release, so the panel reopens on the page it last showed.
        ShowPage(g_iPage);
        if (mData.isJson() && mData.toJson().is_object()) FillRecord(mData.toJson());
    } catch (const std::exception& e) {
        // Half open it would lie invisible over the zone list and take every touch.
        ezPushDebugMeg("Proc == UIStartAnime Error : " + std::string(e.what()) + ezUITag());
        ezDoRelease();
        return;
    }
    setAlpha(0);
    setVisible(true);
    // A fade-out may still be running from Close; left alive, its end would release the panel that
    // is just being opened.
    rt::Tween::killTweensOf(this);
    rt::TweenOptions options;
    options.ease = rt::Ease::linear();
    std::weak_ptr<const void> alive = lifetime();
    options.onComplete = [this, alive] {
        // Input waits for the full fade-in, so a tap during the fade neither switches the page nor
        // closes the panel.
        if (!alive.expired()) SetListen(true);
    };
    rt::Tween::to(this, kFadeSeconds, {{"alpha", 1}}, std::move(options));
}

void TXHZoneJPRuleUI::FillRecord(const rt::Json& mReply) {
    OrbAPI::PacketReader r(mReply, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); },
                           "rank_payload");
    const rt::Json payload = r.JsonText("rank_payload");
    // A payload that does not decode fills no row.
    if (!payload.contains("players") || !payload["players"].is_array()) return;
    const rt::Json& players = payload["players"];
    auto record = ChildAs<rt::DisplayObjectContainer>(*this, "Record_mc");
    if (!record) return;
    for (int32_t i = 0; i < kRowsMax; ++i) {
        auto row = ChildAs<rt::DisplayObjectContainer>(*record, "List" + std::to_string(i) + "_mc");
        if (!row) continue;
        // The size test comes first and guards the index. An entry that is not an object counts as
        // missing, and its row is emptied like those past the end of the list.
        const bool filled = static_cast<size_t>(i) < players.size() && players[i].is_object();
        const rt::Json entry = filled ? players[i] : rt::Json::object();
        OrbAPI::PacketReader p = r.Inner(entry, "players entry");
        // The row shows 11 characters from position 5: a text laid out as YYYY-MM-DD HH:MM:SS
        // appears as MM-DD HH:MM. A text of 5 characters or fewer leaves the field empty.
        const std::string time = filled ? p.Text("time") : std::string();
        const std::string level = filled ? p.Text("level") : std::string();
        // The rows past the list are emptied.
        if (auto t = ChildAs<rt::TextField>(*row, "Time_txt"))
            t->setText(time.size() > 5 ? time.substr(5, 11) : std::string());
        if (auto t = ChildAs<rt::TextField>(*row, "Name_txt")) t->setText(filled ? p.Text("name") : "");
        if (auto t = ChildAs<rt::TextField>(*row, "Score_txt"))
            t->setText(filled ? Grouped(p.Int("coin")) : std::string());
        for (size_t c = 0; c < 5; ++c) {
            auto card = ChildAs<rt::MovieClip>(*row, "Card" + std::to_string(c) + "_mc");
            if (!card) continue;
            // Card codes are two characters long and start every three, at 0, 3, 6, 9 and 12, with
            // the character between them skipped. The last code needs no separator, so 14
            // characters fill all five cards; with a shorter text the remaining cards go to frame
            // 1.
            const size_t at = c * 3;
            if (level.size() >= at + 2 && card->hasLabel(level.substr(at, 2))) {
                card->gotoAndStop(rt::Value(level.substr(at, 2)));
            } else {
                // A code the art has no picture for shows the clip's empty picture.
                if (level.size() >= at + 2)
                    ezPushDebugMeg("Proc == FillRecord : No Card " + level.substr(at, 2) + ezUITag());
                card->gotoAndStop(rt::Value(1));
            }
        }
    }
}

void TXHZoneJPRuleUI::ShowPage(int32_t iPage) {
    g_iPage = iPage;
    const bool record = iPage == 1;
    auto rule = getChildByName("Rule_mc");
    auto rec = getChildByName("Record_mc");
    // Scrolling moves the list itself, so the page about to show goes back to its top position.
    if (record && rec) rec->setY(kRecordTop);
    if (!record && rule) rule->setY(kRuleTop);
    if (rule) rule->setVisible(!record);
    if (rec) rec->setVisible(record);
    if (auto title = getChildByName("TitleForRecord_mc")) title->setVisible(record);
    auto tab = [this](const char* name, bool current) {
        if (auto mc = ChildAs<rt::MovieClip>(*this, name)) {
            mc->gotoAndStop(rt::Value(current ? 2 : 1));
            // The current tab takes no mouse, which lets onTab simply swap the pages without
            // asking which tab was hit.
            mc->setMouseEnabled(!current);
        }
    };
    tab("SwitchFun1_btn", !record);
    tab("SwitchFun2_btn", record);
}

// Scrolling is bound to one list and one window, so a page change needs a new gesture list. If
// either clip is missing, the page shows without scrolling.
void TXHZoneJPRuleUI::RebuildGesture() {
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    auto list = getChildByName(g_iPage == 1 ? "Record_mc" : "Rule_mc");
    auto view = getChildByName(g_iPage == 1 ? "View2_mc" : "View_mc");
    if (!list || !view) return;
    g_mVTweenList = std::make_unique<bc::VTweenList>(
        [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    // The wheel listens on the panel itself, so it scrolls only the open panel under it.
    g_mVTweenList->ListGestureInit(list, std::static_pointer_cast<rt::DisplayObject>(shared_from_this()),
                                   {view->x(), view->y(), view->width(), view->height()},
                                   [](const std::string&) {},
                                   rt::Json{{"iMovePauseLimit", 60},
                                            {"iResistance", 100},
                                            {"bBitmapMask", false},
                                            {"bMouseWheel", true},
                                            {"iMouseWheelLine", 10}});
}

void TXHZoneJPRuleUI::SetListen(bool bOn) {
    // The gesture part runs before the flag test on purpose: turning on while already on still
    // rebuilds the scrolling for the current page, and turning off drops a gesture list even if
    // the listeners are off already.
    if (bOn) {
        RebuildGesture();
    } else if (g_mVTweenList) {
        g_mVTweenList->Dispose(ezUITag());
        g_mVTweenList.reset();
    }
    if (bOn == g_bListen) return;
    g_bListen = bOn;
    ezSetUIObjListen(bOn, *this, "click", rt::Listener(this, &TXHZoneJPRuleUI::onPanelClick), "JPRuleUI_mc");
    for (const char* name : {"SwitchFun1_btn", "SwitchFun2_btn"})
        if (auto tab = ChildAs<rt::MovieClip>(*this, name))
            ezSetUIMCListen(bOn, *tab, "click", rt::Listener(this, &TXHZoneJPRuleUI::onTab), true);
}

// A tab switch and a close send the same pair, 0 and 0. The local copy keeps the callback alive
// should the field be cleared during the call.
void TXHZoneJPRuleUI::Report() {
    if (!g_mBtnFunProc) return;
    rt::Callback report = g_mBtnFunProc;
    report({rt::Value(0), rt::Value(0)});
}

void TXHZoneJPRuleUI::onTab(rt::Event&) {
    // The page changes first, because RebuildGesture picks its list and window by g_iPage.
    ShowPage(g_iPage == 1 ? 0 : 1);
    Report();
    RebuildGesture();
}

void TXHZoneJPRuleUI::onPanelClick(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    // The backdrop takes its children's taps; the rows and pages take none of their own.
    bool onBackdrop = false;
    // The listener sits on the whole panel, so the target can lie deep inside; the walk up to the
    // panel finds out whether BG_mc is the target or one of its parents.
    for (auto* at = target; at && at != this; at = at->parent())
        if (at->name() == "BG_mc") onBackdrop = true;
    if (target == this || target->name() == "Fun0_btn" || onBackdrop) Close();
}

void TXHZoneJPRuleUI::Close() {
    // The report goes out first, since the release at the end of the fade drops the callback. With
    // the listeners off during the fade, a second tap cannot close the panel twice.
    Report();
    SetListen(false);
    rt::Tween::killTweensOf(this);
    rt::TweenOptions options;
    options.ease = rt::Ease::linear();
    std::weak_ptr<const void> alive = lifetime();
    options.onComplete = [this, alive] {
        if (!alive.expired()) ezDoRelease();
    };
    rt::Tween::to(this, kFadeSeconds, {{"alpha", 0}}, std::move(options));
}

void TXHZoneJPRuleUI::ezDoRelease() {
    // Reached at the end of the fade-out, after a failed opening, or directly. Stopping the fade
    // first keeps a pending fade-in from arming the input of a hidden panel.
    rt::Tween::killTweensOf(this);
    SetListen(false);
    setVisible(false);
    g_mBtnFunProc = nullptr;
    ezPrintListenList(ezUITag());
    if (auto rule = getChildByName("Rule_mc")) rule->setY(kRuleTop);
    if (auto rec = getChildByName("Record_mc")) rec->setY(kRecordTop);
}

void TXHZoneJPRuleUI::bindMembers(rt::ClassBinder<TXHZoneJPRuleUI>& b) {
    using C = TXHZoneJPRuleUI;
    b.method("UIStartAnime", &C::UIStartAnime, {0, rt::Value(), rt::Value()});
}

}  // namespace modules::poker
