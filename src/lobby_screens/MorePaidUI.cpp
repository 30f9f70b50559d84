/*
 * Shows a panel of numbered buttons and turns each tap into a call on the lobby by method name.
 * Init fits the panel to the screen and attaches the button listeners, and release detaches them.
 * One handler serves the whole row: it reads the number out of the tapped clip's name and picks
 * the call from that, so clip names and case numbers have to stay in step.
 */
#include "lobby_screens/MorePaidUI.h"

#include "BasicClient/InlineFont.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "lobby_screens/ScreenArt.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Console.h"
#include "runtime/package/ClassRegistry.h"

namespace lobby_screens {

RT_REGISTER_CLASS("MorePaidUI", MorePaidUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;

}  // namespace

MorePaidUI::MorePaidUI() {
    // Art is taken over only if the object came without a timeline of its own.
    if (!timeline()) TakeArt(*this, "MorePaidUIArt");
    rt::trace("Proc == MorePaidUI" + std::string(kTag));
}

void MorePaidUI::bindMembers(rt::ClassBinder<MorePaidUI>& b) {
    b.field("g_bIsScreenModify", &MorePaidUI::g_bIsScreenModify)
        .field("g_iFunBtnMax", &MorePaidUI::g_iFunBtnMax);
}

std::shared_ptr<rt::MovieClip> MorePaidUI::Panel() const {
    return childAs<rt::MovieClip>("MorePaidFun_mc");
}

void MorePaidUI::RedoScreenFit() {
    // UIScreenModify returns early while this flag is set, so it is cleared to force a new fit.
    g_bIsScreenModify = false;
    UIScreenModify();
}

void MorePaidUI::UIScreenModify() {
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!ezGetMainLoop() || !gct) return;  // tried again at the next show
    g_bIsScreenModify = true;
    auto panel = Panel();
    if (!panel) return;
    screenFit.Keep({panel.get()});
    FitPanel(*panel, *gct);
    if (auto title = panel->child("Title_mc")) bc::InlineFont::SetUIInlineFont(title.get());
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (auto btn = panel->child(FunName(i))) bc::InlineFont::SetUIInlineFont(btn.get());
}

void MorePaidUI::ezDoInit() {
    EasyUI::ezDoInit();
    UIScreenModify();
    SetBtnListen(true);
}

void MorePaidUI::ezDoRelease() {
    SetBtnListen(false);
    ezPrintListenList(std::string(kTag));
    EasyUI::ezDoRelease();
}

void MorePaidUI::DisposeUI(std::string_view sName) {
    // Listeners come off before the base class disposes of the menu.
    ezDoRelease();
    ezPrintListenList(std::string(kTag));
    ezDisposeUI(sName);
}

// Used for both attaching and detaching, with the same listener and arguments so that the removal
// matches. Numbers without a clip are skipped.
void MorePaidUI::SetBtnListen(bool bOn) {
    auto panel = Panel();
    if (!panel) return;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto btn = panel->childAs<rt::MovieClip>(FunName(i));
        if (!btn) continue;
        // Returns the button to its rest frame, so one released while pressed does not reappear
        // pressed.
        btn->gotoAndStop(rt::Value(1));
        ezSetUIMCListen(bOn, *btn, kClick, rt::Listener(this, &MorePaidUI::onBtnClick), true);
        SetPressLook(*this, *btn, bOn);
    }
}

void MorePaidUI::onBtnClick(rt::Event& e) {
    // currentTarget is the button that carries the listener, even when the tap landed on something
    // inside it.
    auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!mc) return;
    PlayBtnSE(*this);
    mc->gotoAndStop(rt::Value(1));
    switch (FunNumber(mc->name())) {
        case 0:
            CallLobby(*this, "LeaveEnterMorePaidUI");
            break;
        case 1:
            CallLobby(*this, "EnterMobileStore", {rt::Value("Lobby")});
            break;
        case 2:
            // Cases 2 and 3 share one lobby method, and the argument tells it which page is
            // wanted.
            CallLobby(*this, "EnterWebMoreDespoit", {rt::Value("yoe_stored")});
            break;
        case 3:
            CallLobby(*this, "EnterWebMoreDespoit", {rt::Value("orbcdkey_stored")});
            break;
        case 4:
            CallLobby(*this, "EnterWebMoreDespoit2", {rt::Value("")});
            break;
        case 6:
            CallLobby(*this, "EnterWebRefillRecords");
            break;
        case 7:
            CallLobby(*this, "EnterWebCoinRecords");
            break;
        default:
            break;  // Fun5_mc: there is no offer wall behind it
    }
}

}  // namespace lobby_screens
