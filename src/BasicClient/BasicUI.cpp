/*
 * Keeps a view in step with the stage by having one display handler on at a time: the added
 * handler waits while the view is hidden and hands over to the removed handler while it shows.
 * Each turn logs, swaps the handlers and then runs the hook, so a hook finds the handlers already
 * set for the next turn. The root pointer found on the first show serves the debug lines and the
 * fit count. Listener calls go on to the book, which logs back through buPushDebugMeg.
 */
#include "BasicClient/BasicUI.h"

#include "OrbAPI/OpeningGuard.h"

#include "runtime/display/Stage.h"
#include "runtime/kernel/Console.h"

namespace bc {

// The book's log callback holds a bare `this`, which works because book_ is a member and is
// destroyed with the view.
BasicUI::BasicUI()
    : book_(OrbAPI::UIListenBook::Owner{"bu", std::string(kClassTag),
                                        [this](const std::string& line) { buPushDebugMeg(line); },
                                        true, false}) {
    SetUIEventListener(true, 1);
}

BasicUI::~BasicUI() = default;

void BasicUI::bindMembers(rt::ClassBinder<BasicUI>& b) {
    b.property("bu_g_MainRoot_mc", &BasicUI::buGetMainRoot);
    b.method("buDisposeUI", &BasicUI::buDisposeUI)
        .method("buDoInit", &BasicUI::buDoInit)
        .method("buDoRelease", &BasicUI::buDoRelease)
        .method("buPushDebugMeg", &BasicUI::buPushDebugMeg)
        .method("RefitToStage", &BasicUI::RefitToStage);
}

// Status 1 goes with the added handler and 2 with the removed one; 0 is what buDisposeUI passes to
// end both. The listeners are built afresh on each call, so no instance is kept for the removal.
void BasicUI::SetUIEventListener(bool bAdd, int32_t iStatus) {
    const rt::Listener added(this, &BasicUI::onAddedUI);
    const rt::Listener removed(this, &BasicUI::onRemoveUI);
    OrbAPI::SetStageHandlers(*this, bAdd, iStatus, added, removed);
}

void BasicUI::onAddedUI(rt::Event& e) {
    // An event that started at another object, such as a child, is not this view's own show.
    if (e.target() != this) return;
    // Found before the first log line, since buPushDebugMeg writes through the root. A root still
    // alive from an earlier show is kept.
    if (bu_g_MainRoot_mc.expired()) {
        if (rt::Stage* s = stage()) bu_g_MainRoot_mc = s->getChildAt(0);
    }
    buPushDebugMeg("Event == onAddedUI");
    // Swapped ahead of buDoInit: if that hook takes the view off the stage again, the removed
    // handler is already there to run buDoRelease.
    SetUIEventListener(false, 1);
    SetUIEventListener(true, 2);
    // Off the stage while the stage was fitted anew: fitted again before it shows.
    const int64_t fit = OrbAPI::FitMemory::StageFitCount(buGetMainRoot().get());
    // The fit comes before buDoInit, so the hook works on a view that already has the present fit.
    if (screenFit.Behind(fit)) RefitToStage();
    screenFit.Follow(fit);
    try {
        buDoInit();
    } catch (const std::exception& error) {
        // The guard handles the half-open view first; the exception then goes on to the event's
        // dispatcher.
        OrbAPI::OpeningGuard::CloseFailedOpening(
            *this, "buDoInit", error, [this](const std::string& line) { buPushDebugMeg(line); });
        throw;
    }
}

bool BasicUI::watchesCallsByName() const {
    return OrbAPI::OpeningGuard::IsClosed(*this);
}

void BasicUI::callByNameThrew(std::string_view name, const std::exception& error) {
    OrbAPI::OpeningGuard::AfterThrowingCall(
        *this, name, error, [this](const std::string& line) { buPushDebugMeg(line); });
}

void BasicUI::RefitToStage() {
    // The count is noted here too, so the next show does not fit a second time. Restore must come
    // before RedoScreenFit, or the new fit would start from values the old one had changed.
    screenFit.Follow(OrbAPI::FitMemory::StageFitCount(buGetMainRoot().get()));
    screenFit.Restore();
    RedoScreenFit();
}

void BasicUI::onRemoveUI(rt::Event& e) {
    if (e.target() != this) return;
    buPushDebugMeg("Event == onRemoveUI");
    // The view is ready for its next show before buDoRelease runs. The root pointer stays for that
    // show.
    SetUIEventListener(false, 2);
    SetUIEventListener(true, 1);
    buDoRelease();
}

void BasicUI::buDisposeUI(std::string_view sName) {
    // Logged while the root is still held; after the reset the line would go to the trace instead.
    // buDoRelease is not called here, and with the handlers gone a later removal from the stage
    // does not call it either.
    buPushDebugMeg("Proc == buDisposeUI : " + std::string(sName));
    SetUIEventListener(false, 0);
    bu_g_MainRoot_mc.reset();
}

void BasicUI::buDoInit() {
    buPushDebugMeg("Proc == buDoInit : ");
}
void BasicUI::buDoRelease() {
    buPushDebugMeg("Proc == buDoRelease : ");
}

void BasicUI::buPushDebugMeg(std::string_view sMeg) {
    // "Event == onAddedUI" becomes "Event == onAddedUI Class : BasicUI".
    std::string line = std::string(sMeg) + std::string(kClassTag);
    auto root = buGetMainRoot();
    // The method is looked up by name, so the root needs no particular C++ type.
    if (root && root->hasMethod("bcPushDebugMeg")) {
        root->callMethod("bcPushDebugMeg", {rt::Value(line)});
        return;
    }
    std::string rootText = root ? "[object " + std::string(root->className()) + "]" : "null";
    rt::trace("buPushDebugMeg No Main : " + rootText + " " + line);
}

// ---- listener book --------------------------------------------------------------------------

void BasicUI::buSetUIBtnListen(bool bAdd, rt::SimpleButton& mBtn, std::string_view sEvt,
                               const rt::Listener& mFun, bool bEnabledMode, bool bVisibleMode,
                               const OrbAPI::BtnCaptions& sBtnText, int32_t iBtnTxtLayer,
                               bool bAlphaMode, double iAlpha, std::string_view sBtnName) {
    // Default arguments come from the static type at the call, so an override that declares other
    // defaults would act differently when called through a BasicUI reference.
    book_.SetUIBtnListen(bAdd, mBtn, sEvt, mFun, bEnabledMode, bVisibleMode, sBtnText, iBtnTxtLayer,
                         bAlphaMode, iAlpha, sBtnName);
}

void BasicUI::buSetUIMCListen(bool bAdd, rt::MovieClip& mMC, std::string_view sEvt,
                              const rt::Listener& mFun, bool bButtonMode, bool bEnabledMode,
                              bool bVisibleMode, bool bAlphaMode, double iAlpha,
                              std::string_view sMCName) {
    book_.SetUIMCListen(bAdd, mMC, sEvt, mFun, bButtonMode, bEnabledMode, bVisibleMode, bAlphaMode,
                        iAlpha, sMCName);
}

void BasicUI::buSetUIObjListen(bool bAdd, rt::EventDispatcher& mObj, std::string_view sEvt,
                               const rt::Listener& mFun, std::string_view sObjName,
                               bool bWeakListen) {
    book_.SetUIObjListen(bAdd, mObj, sEvt, mFun, sObjName, bWeakListen);
}

void BasicUI::buSetListenList(bool bAdd, const rt::EventDispatcher& mObj, std::string_view sEvt,
                              std::string_view sObjName) {
    book_.SetListenList(bAdd, mObj, sEvt, sObjName);
}

void BasicUI::buPrintListenList(std::string_view sNowUIName) {
    book_.PrintListenList(sNowUIName);
}

}  // namespace bc
