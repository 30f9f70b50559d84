/*
 * Stands between the shell and one module's controller, which it builds through a maker function,
 * puts on the display, takes off and disposes of. Hooks called by name go through CallHookByName,
 * which fills in left-out arguments, and then to the typed overrides; these either run the EasyUI
 * version or hand the call to the controller, depending on the module's kind. The controller is
 * built and called under this root's owner key, so that killOwned can end its work when it goes.
 * Without a controller a forwarded hook logs a line and gives a neutral answer.
 */
#include "OrbAPI/ModuleRoot.h"

#include <string>

#include "runtime/anim/Owned.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/OwnerScope.h"

namespace OrbAPI {

namespace {

// The first show of a kept module always finds the controller its constructor made.
constexpr std::string_view kBuildError =
    "Proc == BuildSWFUI Error : iOS版上一次釋放異常導制無法建立新的(假如不是第一次)";

// Bits, so that a hook can name both kinds: kGame | kZone is 3 and matches either.
constexpr unsigned kGame = 1;
constexpr unsigned kZone = 2;

// Every hook the shell and the lobby call by name on a module root.
constexpr std::string_view kHooks[] = {
    "ezRevProtocol",         "ezRevMobileKeyEvent",   "ezStageActivate",
    "ezStageDeactivate",     "ezUpdateJackpot",       "ezLeaveGameProcess",
    "ezUpdateRspPingInfo",   "ezNotifyGameAction",    "ezUpdateNetConnectStatus",
    "ezRevFPSInfo",          "ezNotifyUIAction",      "ezDoGetZoneList",
    "ezGetClientAreaIndex",  "ezResetSelectZone",     "ezZoneErrorBackToLobby",
    "ezMatchTableAgainProc", "ezBackToWaitTableProc", "ezUpdateRaceInfo",
    "ezUpdateOnlinePlayers", "ezNotifyZoneAction"};

}  // namespace

ModuleRoot::ModuleRoot(ControllerMaker makeController, Options options)
    : makeController_(std::move(makeController)),
      options_(options),
      // The domain building this root is the module's: its code keeps finding it through the key.
      domain_(rt::ApplicationDomain::current()) {
    // Key and domain come before MakeController, because the controller's constructor already runs
    // under this key.
    SetOwnerKey(static_cast<const rt::Object*>(this));
    rt::ApplicationDomain::bindOwner(ezOwnerKey(), domain_);
    MakeController();
}

ModuleRoot::~ModuleRoot() {
    // Destruction can come after the event loop has gone, and then there is no loop to take work
    // from. The domain binding is removed in both cases, so the key does not outlive the root.
    if (rt::EventLoop::hasCurrent()) rt::killOwned(ezOwnerKey());
    rt::ApplicationDomain::bindOwner(ezOwnerKey(), nullptr);
}

void ModuleRoot::bindMembers(rt::ClassBinder<ModuleRoot>& b) {
    b.method("BuildSWFUI", &ModuleRoot::BuildSWFUI);
    for (std::string_view hook : kHooks) {
        // The hooks hand packets on to the controller's typed members, which copy what they keep.
        b.passOn(std::string(hook), [hook](ModuleRoot& self, const rt::Args& args) {
            return self.CallHookByName(hook, args);
        });
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void ModuleRoot::MakeController() {
    if (!makeController_) return;
    rt::OwnerScope scope(ezOwnerKey());
    controller_ = makeController_();
}

// After the constructor a controller exists already, so a first call logs the line and goes on
// just with bReplaceOnBuild; otherwise it returns without ezDoCheckAddStage. After
// ReleaseController the field is null and a new controller is built directly.
void ModuleRoot::BuildSWFUI() {
    if (controller_) {
        ezPushDebugMeg(std::string(kBuildError) + ezUITag());
        if (!options_.bReplaceOnBuild) return;
        // Never shown yet (the root is off the display): dropping it is enough, with its work.
        if (auto* p = controller_->parent()) p->removeChild(controller_.get());
        controller_.reset();
        // Must come before MakeController: the new controller works under the same key, and a
        // later kill would end its work too.
        rt::killOwned(ezOwnerKey());
    }
    MakeController();
    ezDoCheckAddStage();
}

void ModuleRoot::ezDoInit() {
    rt::OwnerScope scope(ezOwnerKey());
    // The parent test makes a repeated init harmless to the display order, as a controller already
    // in place is not added again.
    if (controller_ && controller_->parent() != this) addChild(controller_);
}

// Two ways to go off the display: with bDisposeOnRelease the controller is destroyed and
// BuildSWFUI has to make another, else it is just detached and the next ezDoInit adds the same one
// with its state.
void ModuleRoot::ezDoRelease() {
    if (options_.bDisposeOnRelease) return ReleaseController();
    rt::OwnerScope scope(ezOwnerKey());
    if (controller_ && controller_->parent() == this) removeChild(controller_.get());
}

void ModuleRoot::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    ezDoRelease();
    // Does nothing if ezDoRelease has already released the controller; it is needed for the kind
    // that was merely detached.
    ReleaseController();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
    // ReleaseController returns early without a controller, so the root's remaining work is ended
    // here in any case.
    rt::killOwned(ezOwnerKey());
}

void ModuleRoot::ReleaseController() {
    if (!controller_) return;
    // Held until its DisposeUI has returned, whatever that does to the field.
    std::shared_ptr<EasyUI> controller = std::move(controller_);
    {
        rt::OwnerScope scope(ezOwnerKey());
        if (auto* p = controller->parent()) p->removeChild(controller.get());
        controller->DisposeUI(ezUITag());
    }
    // Nothing the released controller scheduled runs after this.
    rt::killOwned(ezOwnerKey());
}

// The one place that reports a missing controller; the callers just see null.
EasyUI* ModuleRoot::ForwardTarget(std::string_view hook) {
    if (controller_) return controller_.get();
    ezPushDebugMeg("Proc == " + std::string(hook) + " : Error" + ezUITag());
    return nullptr;
}

// A Zone root asked about kGame gets 2 & 1, which is 0, and so runs the EasyUI version. A Screens
// root passes no hook on.
bool ModuleRoot::PassesOn(unsigned kinds) const {
    switch (options_.kind) {
        case Kind::Game:
            return (kinds & kGame) != 0;
        case Kind::Zone:
            return (kinds & kZone) != 0;
        case Kind::Screens:
            return false;
    }
    return false;
}

// Returns whether a controller was there to take the call, not whether the hook succeeded. The
// call runs before this returns, so the hooks' lambdas may capture their arguments by reference.
bool ModuleRoot::Forward(std::string_view hook, const std::function<void(EasyUI&)>& call) {
    EasyUI* c = ForwardTarget(hook);
    if (!c) return false;
    // Held while it runs: a hook may release the controller.
    std::shared_ptr<EasyUI> held = controller_;
    rt::OwnerScope scope(ezOwnerKey());
    call(*c);
    return true;
}

rt::Value ModuleRoot::CallHookByName(std::string_view hook, const rt::Args& args) {
    // Looked up in EasyUI's table on purpose: this class registers the same names as pass-ons to
    // this function, so its own entry would lead straight back here.
    const rt::MethodBinding* b = EasyUI::staticClassInfo().findMethod(hook);
    if (!b) return {};
    // Defaults belong to the last parameters. With arity 2, one argument and one default, missing
    // is 1 and the call goes through; with no arguments missing is 2, more than the one default,
    // and it is refused.
    const size_t missing = b->arity > args.size() ? b->arity - args.size() : 0;
    if (args.size() > b->arity || missing > b->defaults.size()) {
        // A caller's mistake must not end the packet handler that called it.
        ezPushDebugMeg("Proc == " + std::string(hook) + " : Argument Error " +
                       std::to_string(args.size()) + "/" + std::to_string(b->arity) + ezUITag());
        return {};
    }
    if (missing == 0) return b->invoke(*this, args);
    rt::Args full = args;
    // Takes the defaults from the end of the list: if both of two parameters have one and the
    // first was passed, just the second default is added.
    full.insert(full.end(), b->defaults.end() - static_cast<std::ptrdiff_t>(missing),
                b->defaults.end());
    return b->invoke(*this, full);
}

// ---- hooks passed on by kind ----------------------------------------------------------------

void ModuleRoot::ezRevProtocol(const rt::Json& mPktObj) {
    // The EasyUI:: prefix here and in the hooks below makes a plain base call; without it the
    // override would call itself without end.
    if (!PassesOn(kGame | kZone)) return EasyUI::ezRevProtocol(mPktObj);
    try {
        Forward("ezRevProtocol", [&](EasyUI& c) { c.ezRevProtocol(mPktObj); });
    } catch (const rt::Error& e) {
        // A frame the module's art lacks is the drawing's fault, not the packet's: it must not
        // stop the client's packets and end the session.
        if (e.errorID() != rt::errors::kFrameLabelNotFound) throw;
        // What the controller had left to do for this packet is skipped, and the next packet is
        // handled as usual.
        ezPushDebugMeg("Proc == ezRevProtocol Error : " + std::string(e.what()) + ezUITag());
    }
}

void ModuleRoot::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    if (!PassesOn(kGame | kZone)) return EasyUI::ezRevMobileKeyEvent(iKeyCode);
    Forward("ezRevMobileKeyEvent", [&](EasyUI& c) { c.ezRevMobileKeyEvent(iKeyCode); });
}

void ModuleRoot::ezStageActivate() {
    if (!PassesOn(kGame | kZone)) return EasyUI::ezStageActivate();
    Forward("ezStageActivate", [](EasyUI& c) { c.ezStageActivate(); });
}

void ModuleRoot::ezStageDeactivate() {
    if (!PassesOn(kGame | kZone)) return EasyUI::ezStageDeactivate();
    Forward("ezStageDeactivate", [](EasyUI& c) { c.ezStageDeactivate(); });
}

void ModuleRoot::ezUpdateJackpot(const rt::Json& mPktObj) {
    if (!PassesOn(kGame | kZone)) return EasyUI::ezUpdateJackpot(mPktObj);
    Forward("ezUpdateJackpot", [&](EasyUI& c) { c.ezUpdateJackpot(mPktObj); });
}

void ModuleRoot::ezUpdateNetConnectStatus(bool bNetwork, bool bSocket) {
    if (!PassesOn(kGame | kZone)) return EasyUI::ezUpdateNetConnectStatus(bNetwork, bSocket);
    Forward("ezUpdateNetConnectStatus",
            [&](EasyUI& c) { c.ezUpdateNetConnectStatus(bNetwork, bSocket); });
}

rt::Json ModuleRoot::ezNotifyUIAction(const rt::Json& mCommand) {
    if (!PassesOn(kGame | kZone)) return EasyUI::ezNotifyUIAction(mCommand);
    // An empty object is the answer if there is no controller, so the caller gets an object rather
    // than null.
    rt::Json answer = rt::Json::object();
    Forward("ezNotifyUIAction", [&](EasyUI& c) { answer = c.ezNotifyUIAction(mCommand); });
    return answer;
}

// From here to ezRevFPSInfo the hooks go to the controller of a Game root; on a Zone root they run
// the EasyUI version.
void ModuleRoot::ezLeaveGameProcess() {
    if (!PassesOn(kGame)) return EasyUI::ezLeaveGameProcess();
    Forward("ezLeaveGameProcess", [](EasyUI& c) { c.ezLeaveGameProcess(); });
}

void ModuleRoot::ezUpdateRspPingInfo(double iPingTime) {
    if (!PassesOn(kGame)) return EasyUI::ezUpdateRspPingInfo(iPingTime);
    Forward("ezUpdateRspPingInfo", [&](EasyUI& c) { c.ezUpdateRspPingInfo(iPingTime); });
}

void ModuleRoot::ezNotifyGameAction(const rt::Json& mObj) {
    if (!PassesOn(kGame)) return EasyUI::ezNotifyGameAction(mObj);
    Forward("ezNotifyGameAction", [&](EasyUI& c) { c.ezNotifyGameAction(mObj); });
}

void ModuleRoot::ezRevFPSInfo(const rt::Json& mInfo) {
    if (!PassesOn(kGame)) return EasyUI::ezRevFPSInfo(mInfo);
    Forward("ezRevFPSInfo", [&](EasyUI& c) { c.ezRevFPSInfo(mInfo); });
}

// The remaining hooks are the reverse: a Zone root passes them on and a Game root does not.
void ModuleRoot::ezDoGetZoneList(bool bOnlyUpdate) {
    if (!PassesOn(kZone)) return EasyUI::ezDoGetZoneList(bOnlyUpdate);
    Forward("ezDoGetZoneList", [&](EasyUI& c) { c.ezDoGetZoneList(bOnlyUpdate); });
}

int32_t ModuleRoot::ezGetClientAreaIndex() {
    if (!PassesOn(kZone)) return EasyUI::ezGetClientAreaIndex();
    // Stays the answer when there is no controller to ask, so that case reads as no zone screen
    // being open.
    int32_t area = kNoZoneScreen;
    Forward("ezGetClientAreaIndex", [&](EasyUI& c) { area = c.ezGetClientAreaIndex(); });
    return area;
}

void ModuleRoot::ezResetSelectZone(bool bClearArea) {
    if (!PassesOn(kZone)) return EasyUI::ezResetSelectZone(bClearArea);
    Forward("ezResetSelectZone", [&](EasyUI& c) { c.ezResetSelectZone(bClearArea); });
}

void ModuleRoot::ezZoneErrorBackToLobby(int32_t iZoneID) {
    if (!PassesOn(kZone)) return EasyUI::ezZoneErrorBackToLobby(iZoneID);
    Forward("ezZoneErrorBackToLobby", [&](EasyUI& c) { c.ezZoneErrorBackToLobby(iZoneID); });
}

void ModuleRoot::ezMatchTableAgainProc() {
    if (!PassesOn(kZone)) return EasyUI::ezMatchTableAgainProc();
    Forward("ezMatchTableAgainProc", [](EasyUI& c) { c.ezMatchTableAgainProc(); });
}

void ModuleRoot::ezBackToWaitTableProc() {
    if (!PassesOn(kZone)) return EasyUI::ezBackToWaitTableProc();
    Forward("ezBackToWaitTableProc", [](EasyUI& c) { c.ezBackToWaitTableProc(); });
}

void ModuleRoot::ezUpdateRaceInfo(std::string_view sInfo) {
    if (!PassesOn(kZone)) return EasyUI::ezUpdateRaceInfo(sInfo);
    Forward("ezUpdateRaceInfo", [&](EasyUI& c) { c.ezUpdateRaceInfo(sInfo); });
}

void ModuleRoot::ezUpdateOnlinePlayers(int32_t iCount) {
    if (!PassesOn(kZone)) return EasyUI::ezUpdateOnlinePlayers(iCount);
    Forward("ezUpdateOnlinePlayers", [&](EasyUI& c) { c.ezUpdateOnlinePlayers(iCount); });
}

void ModuleRoot::ezNotifyZoneAction(const rt::Json& mObj) {
    if (!PassesOn(kZone)) return EasyUI::ezNotifyZoneAction(mObj);
    Forward("ezNotifyZoneAction", [&](EasyUI& c) { c.ezNotifyZoneAction(mObj); });
}

}  // namespace OrbAPI
