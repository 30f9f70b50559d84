/*
 * Drives the guild-war screen between its owner and the clips under UI_mc. SetUIBtnProc stores the
 * callback and attaches the function buttons and zone tabs; SetZoneListData loads the texts, reads
 * the options and sets up the match buttons. Clicks come back through that one callback as a kind
 * and an index: 0 for function buttons, 1 for zone tabs, 2 for matches, the last with the option's
 * code and info text. The winner bonus is kept here and drawn by a child clip that is called by
 * method name.
 */
#include "modules/poker/zone/TXHZGuildWarUI.h"

#include "OrbAPI/PacketReader.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZGuildWarUI", TXHZGuildWarUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;

// Keeps empty pieces, so positions stay aligned: "a==b" split at '=' gives "a", "" and "b". An
// empty string gives one empty piece, not an empty list.
std::vector<std::string> SplitAt(const std::string& s, char c) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(c, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::string ReplaceAll(std::string s, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the marker is
    // not expanded again and the loop ends. The marker must not be empty, or it would match at
    // every position and the loop would not finish.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The number after `prefix` in the touched control's name, or -1.
int32_t NumberAfter(const rt::Event& e, std::string_view prefix) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return -1;
    const std::string& name = target->name();
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size()) return -1;
    // Reads a single digit: "Match3_btn" gives 3, but "Match12_btn" would give 1. Controls of one
    // kind therefore have to stay within the indexes 0 to 9.
    const char c = name[prefix.size()];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

TXHZGuildWarUI::TXHZGuildWarUI() {
    stop();
    if (auto bg = childAs<rt::DisplayObjectContainer>("BG_mc")) bg->setMouseChildren(false);
    // Only the container itself stops taking touches; the buttons and tabs inside it still do.
    if (auto ui = childAs<rt::InteractiveObject>("UI_mc")) ui->setMouseEnabled(false);
    for (std::string_view name :
         {"UI_mc.Title_txt", "UI_mc.Tip_txt", "UI_mc.RaceInfo_txt", "UI_mc.Table_txt"}) {
        if (auto t = childAs<rt::TextField>(name)) {
            t->setMouseEnabled(false);
        }
    }
    if (auto tabs = childAs<rt::DisplayObjectContainer>("UI_mc"))
        for (int32_t i = 0; i < g_iZoneTabMax; ++i)
            if (auto tab = tabs->childAs<rt::DisplayObjectContainer>("ZoneTab" + std::to_string(i) + "_mc"))
                tab->setMouseChildren(false);
    // The match buttons come with the zone's data.
    for (int32_t i = 0; i < g_iMatchOptMax; ++i)
        if (auto btn = childAs<rt::SimpleButton>("UI_mc.Match" + std::to_string(i) + "_btn"))
            btn->setVisible(false);
}

// Shifts are relative to the current position, so a second call moves the controls again. The
// value -1 means that this axis is left alone; with (20, -1) only Fun0_btn moves, 20 to the left.
void TXHZGuildWarUI::UIInit(double iOffsetX, double iOffsetY) {
    auto move = [this](const std::string& path, double x, double y) {
        if (auto o = child(path)) {
            o->setX(o->x() + x);
            o->setY(o->y() + y);
        }
    };
    if (iOffsetX != -1) move("UI_mc.Fun0_btn", -iOffsetX, 0);
    if (iOffsetY != -1) {
        for (int32_t i = 0; i < g_iZoneTabMax; ++i) move("UI_mc.ZoneTab" + std::to_string(i) + "_mc", 0, -iOffsetY);
        move("UI_mc.Fun0_btn", 0, -iOffsetY);
    }
}

void TXHZGuildWarUI::SetUIBtnProc(const rt::Value& mFun) {
    // A later call swaps the callback even when the listeners are already on and SetListen returns
    // early.
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    SetListen(true);
}

void TXHZGuildWarUI::SetListen(bool bOn) {
    // Makes repeated calls harmless. The match buttons are not covered by this flag, since their
    // listeners follow the loaded options in SetMatchButtons.
    if (bOn == g_bListen) return;
    g_bListen = bOn;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (auto btn = childAs<rt::SimpleButton>("UI_mc.Fun" + std::to_string(i) + "_btn"))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHZGuildWarUI::onFunBtn));
    for (int32_t i = 0; i < g_iZoneTabMax; ++i)
        if (auto tab = childAs<rt::MovieClip>("UI_mc.ZoneTab" + std::to_string(i) + "_mc"))
            ezSetUIMCListen(bOn, *tab, kClick, rt::Listener(this, &TXHZGuildWarUI::onZoneTab), true);
}

// ---- data --------------------------------------------------------------------------------------

void TXHZGuildWarUI::SetZoneListData(int32_t iZoneIndex, int64_t iCoins, const rt::Json& mPayload) {
    ezPushDebugMeg("Proc == SetZoneListData : " + std::to_string(iZoneIndex) + " " +
                   std::to_string(iCoins) + ezUITag());
    const rt::Value lang = ezGetLanguageObj();
    // Without a filled language object the texts and blind names of an earlier call stay in use.
    if (!lang.isNull() && !(lang.isJson() && lang.toJson().empty())) {
        auto text = [&lang](std::string_view key) {
            const rt::Value v = OrbAPI::RecordField(lang, key);
            // A key that is missing or holds no string gives an empty text.
            return v.isString() ? v.toString() : std::string();
        };
        if (auto t = childAs<rt::TextField>("UI_mc.Title_txt")) t->setText(text("ZoneMsg16"));
        if (auto t = childAs<rt::TextField>("UI_mc.Tip_txt")) t->setText(text("ZoneMsg17"));
        g_sMatchStr = text("ZoneMsg18");
        g_sMatchInfoStr = text("ZoneMsg19");
        // The position in this list is the blind index of the payload: with "10/20=50/100", index
        // 1 reads "50/100".
        g_mBlindOptName = SplitAt(text("ZoneMsg11"), '=');
        g_mUIStr = text("ZoneMsg21");
    }
    // Has to follow the language step, because ReadOptions turns blind indexes into names from
    // g_mBlindOptName.
    g_mMatchOptData = TXHZGuildWarOptParam::ReadOptions(mPayload, g_mBlindOptName);
    for (const auto& o : g_mMatchOptData) o.PrintParam([this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    SetMatchButtons();
}

void TXHZGuildWarUI::SetMatchButtons() {
    for (int32_t i = 0; i < g_iMatchOptMax; ++i) {
        auto btn = childAs<rt::SimpleButton>("UI_mc.Match" + std::to_string(i) + "_btn");
        if (!btn) continue;
        const rt::Listener fn(this, &TXHZGuildWarUI::onMatchBtn);
        // Buttons without an option have their listener removed, which matters when a new payload
        // is shorter than the last. Options beyond g_iMatchOptMax are kept but get no button.
        if (static_cast<size_t>(i) < g_mMatchOptData.size()) {
            const auto& o = g_mMatchOptData[static_cast<size_t>(i)];
            // The markers are filled one after another: "&p0, &p1, &p2" with blind "10/20", 3
            // rounds and score 50 becomes "10/20, 3, 50". Each pass also scans the text put in
            // before it, so a blind name must not contain a later marker.
            std::string label = ReplaceAll(g_sMatchStr, "&p0", o.sBlind);
            label = ReplaceAll(label, "&p1", std::to_string(o.iRound));
            label = ReplaceAll(label, "&p2", std::to_string(o.iSorce));
            ezSetUIBtnListen(true, *btn, kClick, fn, false, true, {rt::Value(), rt::Value(label)}, 1);
        } else {
            ezSetUIBtnListen(false, *btn, kClick, fn, false, true);
        }
    }
}

std::string TXHZGuildWarUI::MatchInfoText(const TXHZGuildWarOptParam& o) const {
    std::string info = ReplaceAll(g_sMatchInfoStr, "&p0", o.sBlind);
    info = ReplaceAll(info, "&p1", std::to_string(o.iRound));
    info = ReplaceAll(info, "&p2", std::to_string(o.iTime));
    // A limit of 0 or less, which is also what a missing list gives, shows the text from g_mUIStr
    // instead of a number.
    return ReplaceAll(info, "&p3", o.iBetLimit > 0 ? std::to_string(o.iBetLimit) : g_mUIStr);
}

void TXHZGuildWarUI::SetTableListData(const rt::Json& mPkt) {
    std::string count;
    if (mPkt.is_object() && mPkt.contains("total_tables")) {
        const rt::Json& v = mPkt["total_tables"];
        // Takes the count as a string or a number; any other type, like a packet without the key,
        // empties the field.
        count = v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : std::string();
    }
    if (auto t = childAs<rt::TextField>("UI_mc.Table_txt")) t->setText(count);
}

void TXHZGuildWarUI::SetSticky(const std::string& sText) {
    if (auto t = childAs<rt::TextField>("UI_mc.RaceInfo_txt")) t->setText(sText);
}

// ---- the winner bonus --------------------------------------------------------------------------

void TXHZGuildWarUI::SetFirstWinnerBonus(int64_t iValue) {
    // Only fills in a starting value: once a positive bonus is held, later calls change nothing.
    // It draws nothing itself; ShowWinnerBonus does that.
    if (g_iJPBonus <= 0) g_iJPBonus = iValue;
}

void TXHZGuildWarUI::SetWinnerBonus(int64_t iValue, bool bAnime) {
    // An unchanged value is drawn without animation, as the counter would otherwise spin all its
    // places again. With 500 held, (500, true) stays still and (600, true) spins.
    if (bAnime && iValue == g_iJPBonus) return ShowWinnerBonus(false);
    g_iJPBonus = iValue;
    ShowWinnerBonus(bAnime);
}

void TXHZGuildWarUI::ShowWinnerBonus(bool bAnime) {
    auto counter = child("UI_mc.WinnerBonus_mc");
    // The name must match the one the counter clip binds. A missing clip and a clip without that
    // method both end in the same debug line.
    if (!counter || !counter->tryCallMethod("RunBonusAnime", {rt::Value(g_iJPBonus), rt::Value(bAnime)}))
        ezPushDebugMeg("Proc == ShowWinnerBonus : No WinnerBonus_mc" + ezUITag());
}

// ---- touches -----------------------------------------------------------------------------------

void TXHZGuildWarUI::onFunBtn(rt::Event& e) {
    const int32_t i = NumberAfter(e, "Fun");
    if (i >= 0 && g_mCallBackFun) g_mCallBackFun({rt::Value(0), rt::Value(i)});
}

void TXHZGuildWarUI::onZoneTab(rt::Event& e) {
    const int32_t i = NumberAfter(e, "ZoneTab");
    if (i >= 0 && g_mCallBackFun) g_mCallBackFun({rt::Value(1), rt::Value(i)});
}

void TXHZGuildWarUI::onMatchBtn(rt::Event& e) {
    const int32_t i = NumberAfter(e, "Match");
    // Checks against the options held now, so a click whose index has no option is dropped.
    if (i < 0 || static_cast<size_t>(i) >= g_mMatchOptData.size()) return;
    const auto& o = g_mMatchOptData[static_cast<size_t>(i)];
    // The copy stays callable if the receiver releases the screen during the call. The arguments
    // are built before the call starts, so o is not read after the receiver may have replaced the
    // options.
    if (rt::Callback proc = g_mCallBackFun)
        proc({rt::Value(2), rt::Value(i),
              rt::Value(rt::Json{{"iOpt", o.iMatchCode}, {"sInfo", MatchInfoText(o)}})});
}

// ---- release -----------------------------------------------------------------------------------

void TXHZGuildWarUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    SetListen(false);
    // SetListen leaves the match buttons out, so they are detached here. After a release
    // SetUIBtnProc brings back only the function buttons and tabs; the match buttons need
    // SetZoneListData again.
    for (int32_t i = 0; i < g_iMatchOptMax; ++i)
        if (auto btn = childAs<rt::SimpleButton>("UI_mc.Match" + std::to_string(i) + "_btn"))
            ezSetUIBtnListen(false, *btn, kClick, rt::Listener(this, &TXHZGuildWarUI::onMatchBtn), false,
                             true);
    g_mCallBackFun = nullptr;
}

void TXHZGuildWarUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    // A plain release keeps the options; only disposal empties them.
    g_mMatchOptData.clear();
    EasyUI::DisposeUI(sName);
}

void TXHZGuildWarUI::bindMembers(rt::ClassBinder<TXHZGuildWarUI>& b) {
    using C = TXHZGuildWarUI;
    // With the default of -1 for both offsets, a call without arguments leaves the layout as it
    // is.
    b.method("UIInit", &C::UIInit, {-1.0, -1.0})
        .method("SetUIBtnProc", &C::SetUIBtnProc)
        .method("SetZoneListData", &C::SetZoneListData)
        .method("SetTableListData", &C::SetTableListData)
        .method("SetSticky", &C::SetSticky)
        .method("SetFirstWinnerBonus", &C::SetFirstWinnerBonus)
        .method("SetWinnerBonus", &C::SetWinnerBonus, {true})
        .method("ShowWinnerBonus", &C::ShowWinnerBonus, {true})
        .field("g_iJPBonus", &C::g_iJPBonus);
}

}  // namespace modules::poker
