#include "modules/poker/table/TXHGJPRuleUI.h"

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGJPRuleUI", TXHGJPRuleUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kPanelName = "JPRuleUI_mc";
constexpr double kFadeSeconds = 0.3;

std::string RowName(int32_t i) {
    return "Record_mc.List" + std::to_string(i) + "_mc";
}

}  // namespace

TXHGJPRuleUI::TXHGJPRuleUI() {
    if (auto bg = childAs<rt::MovieClip>("BG_mc")) bg->setMouseChildren(false);
    for (std::string_view name : {"Rule_mc", "Record_mc", "TitleForRecord_mc", "View_mc",
                                  "View2_mc"}) {
        if (auto mc = childAs<rt::MovieClip>(name)) mc->setMouseChildren(false);
    }
    for (std::string_view name : {"SwitchFun1_btn", "SwitchFun2_btn"}) {
        if (auto tab = childAs<rt::MovieClip>(name)) tab->setMouseChildren(false);
    }
    for (std::string_view name : {"View_mc", "View2_mc"}) {
        if (auto view = childAs<rt::MovieClip>(name)) view->setVisible(false);
    }
    ShowPage(g_iNowPage);
    setVisible(false);
}

TXHGJPRuleUI::~TXHGJPRuleUI() {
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
    g_mBtnFunProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    if (auto rule = childAs<rt::MovieClip>("Rule_mc")) rule->gotoAndStop(int64_t{iIndex + 1});
    SetListen(false);
    rt::Tween::killTweensOf(this);
    setAlpha(0);
    setVisible(true);
    ShowPage(g_iNowPage);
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
    rt::Tween::killTweensOf(this);
    SetListen(false);
    setVisible(false);
    g_mBtnFunProc = nullptr;
    if (auto rule = childAs<rt::MovieClip>("Rule_mc")) rule->setY(g_iRulePageY);
    if (auto record = childAs<rt::MovieClip>("Record_mc")) record->setY(g_iRecordPageY);
}

void TXHGJPRuleUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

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
    g_iNowPage = iPage == 0 ? 0 : 1;
    const bool rules = g_iNowPage == 0;
    if (auto rule = childAs<rt::MovieClip>("Rule_mc")) {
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
    g_mVTweenList->ListGestureInit(page, nullptr,
                                   {view->x(), view->y(), view->width(), view->height()}, {},
                                   options);
}

void TXHGJPRuleUI::FillRecords(const rt::Json& mReply) {
    auto sink = [this](const std::string& line) { ezPushDebugMeg("Proc == FillRecords : " + line); };
    const rt::Json reply = mReply.is_object() ? mReply : rt::Json::object();
    OrbAPI::PacketReader r(reply, sink, "rank list");
    rt::Json payload;
    try {
        payload = rt::Json::parse(r.Text("rank_payload"));
    } catch (const std::exception&) {
        payload = rt::Json();
    }
    if (!payload.is_object() || !payload.contains("players") || !payload["players"].is_array()) {
        ezPushDebugMeg("Proc == FillRecords Error : No players" + ezUITag());
        return;
    }
    const rt::Json& players = payload["players"];
    const int32_t n = static_cast<int32_t>(std::min<size_t>(players.size(), g_iRecordMax));
    for (int32_t i = 0; i < g_iRecordMax; ++i) {
        auto row = childAs<rt::MovieClip>(RowName(i));
        if (!row) continue;
        std::string time, name, coin, level;
        if (i < n) {
            const rt::Json& item = players[static_cast<size_t>(i)];
            const rt::Json winner = item.is_object() ? item : rt::Json::object();
            OrbAPI::PacketReader p(winner, sink, "winner");
            time = rt::utf16::substr(p.Text("time"), 5, 11);
            name = p.Text("name");
            coin = TXHParam::SetCoinUnitShow(p.Int("coin"));
            level = p.Text("level");
        }
        // Names are shown as they are, never as markup.
        if (auto t = row->childAs<rt::TextField>("Time_txt")) t->setText(time);
        if (auto t = row->childAs<rt::TextField>("Name_txt")) t->setText(name);
        if (auto t = row->childAs<rt::TextField>("Score_txt")) t->setText(coin);
        for (int32_t k = 0; k < g_iCardMax; ++k) {
            auto card = row->childAs<rt::MovieClip>("Card" + std::to_string(k) + "_mc");
            if (!card) continue;
            const size_t at = static_cast<size_t>(3 * k);
            const std::string code = at < level.size() ? level.substr(at, 2) : std::string();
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
    if (rt::Callback proc = g_mBtnFunProc) proc({rt::Value(int64_t{0}), rt::Value(int64_t{0})});
}

void TXHGJPRuleUI::onPanelClick(rt::Event& e) {
    // The panel's own drawing and the backdrop close it; its other children do not.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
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
    ShowPage(page);
    Report();
    SetListGesture();
}

}  // namespace modules::poker
