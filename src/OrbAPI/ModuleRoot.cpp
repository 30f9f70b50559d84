#include "OrbAPI/ModuleRoot.h"

#include <string>

namespace OrbAPI {

namespace {

// The first show of a kept module always finds the controller its constructor made.
constexpr std::string_view kBuildError =
    "Proc == BuildSWFUI Error : iOS版上一次釋放異常導制無法建立新的(假如不是第一次)";

}  // namespace

ModuleRoot::ModuleRoot(ControllerMaker makeController, Options options)
    : makeController_(std::move(makeController)), options_(options) {
    if (makeController_) controller_ = makeController_();
}

ModuleRoot::~ModuleRoot() = default;

void ModuleRoot::bindMembers(rt::ClassBinder<ModuleRoot>& b) {
    b.method("BuildSWFUI", &ModuleRoot::BuildSWFUI);
}

// ---- lifecycle ------------------------------------------------------------------------------

void ModuleRoot::BuildSWFUI() {
    if (controller_) {
        ezPushDebugMeg(std::string(kBuildError) + ezUITag());
        if (!options_.bReplaceOnBuild) return;
        // Never shown yet (the root is off the display): dropping it is enough.
        if (auto* p = controller_->parent()) p->removeChild(controller_.get());
        controller_.reset();
    }
    if (makeController_) controller_ = makeController_();
    ezDoCheckAddStage();
}

void ModuleRoot::ezDoInit() {
    if (controller_ && controller_->parent() != this) addChild(controller_);
}

void ModuleRoot::ezDoRelease() {
    if (options_.bDisposeOnRelease) return ReleaseController();
    if (controller_ && controller_->parent() == this) removeChild(controller_.get());
}

void ModuleRoot::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    ezDoRelease();
    ReleaseController();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

void ModuleRoot::ReleaseController() {
    if (!controller_) return;
    // Held until its DisposeUI has returned, whatever that does to the field.
    std::shared_ptr<EasyUI> controller = std::move(controller_);
    if (auto* p = controller->parent()) p->removeChild(controller.get());
    controller->DisposeUI(ezUITag());
}

EasyUI* ModuleRoot::ForwardTarget(std::string_view hook) {
    if (controller_) return controller_.get();
    ezPushDebugMeg("Proc == " + std::string(hook) + " : Error" + ezUITag());
    return nullptr;
}

// ---- hooks passed on by kind ----------------------------------------------------------------

void ModuleRoot::ezRevProtocol(const rt::Json& mPktObj) {
    if (options_.kind == Kind::Screens) return EasyUI::ezRevProtocol(mPktObj);
    if (auto* c = ForwardTarget("ezRevProtocol")) c->ezRevProtocol(mPktObj);
}

void ModuleRoot::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    if (options_.kind == Kind::Screens) return EasyUI::ezRevMobileKeyEvent(iKeyCode);
    if (auto* c = ForwardTarget("ezRevMobileKeyEvent")) c->ezRevMobileKeyEvent(iKeyCode);
}

void ModuleRoot::ezStageActivate() {
    if (options_.kind == Kind::Screens) return EasyUI::ezStageActivate();
    if (auto* c = ForwardTarget("ezStageActivate")) c->ezStageActivate();
}

void ModuleRoot::ezStageDeactivate() {
    if (options_.kind == Kind::Screens) return EasyUI::ezStageDeactivate();
    if (auto* c = ForwardTarget("ezStageDeactivate")) c->ezStageDeactivate();
}

void ModuleRoot::ezUpdateJackpot(const rt::Json& mPktObj) {
    if (options_.kind == Kind::Screens) return EasyUI::ezUpdateJackpot(mPktObj);
    if (auto* c = ForwardTarget("ezUpdateJackpot")) c->ezUpdateJackpot(mPktObj);
}

void ModuleRoot::ezLeaveGameProcess() {
    if (options_.kind != Kind::Game) return EasyUI::ezLeaveGameProcess();
    if (auto* c = ForwardTarget("ezLeaveGameProcess")) c->ezLeaveGameProcess();
}

void ModuleRoot::ezUpdateRspPingInfo(double iPingTime) {
    if (options_.kind != Kind::Game) return EasyUI::ezUpdateRspPingInfo(iPingTime);
    if (auto* c = ForwardTarget("ezUpdateRspPingInfo")) c->ezUpdateRspPingInfo(iPingTime);
}

void ModuleRoot::ezNotifyGameAction(const rt::Json& mObj) {
    if (options_.kind != Kind::Game) return EasyUI::ezNotifyGameAction(mObj);
    if (auto* c = ForwardTarget("ezNotifyGameAction")) c->ezNotifyGameAction(mObj);
}

void ModuleRoot::ezDoGetZoneList(bool bOnlyUpdate) {
    if (options_.kind != Kind::Zone) return EasyUI::ezDoGetZoneList(bOnlyUpdate);
    if (auto* c = ForwardTarget("ezDoGetZoneList")) c->ezDoGetZoneList(bOnlyUpdate);
}

int32_t ModuleRoot::ezGetClientAreaIndex() {
    if (options_.kind != Kind::Zone) return EasyUI::ezGetClientAreaIndex();
    auto* c = ForwardTarget("ezGetClientAreaIndex");
    return c ? c->ezGetClientAreaIndex() : -1;
}

void ModuleRoot::ezResetSelectZone(bool bClearArea) {
    if (options_.kind != Kind::Zone) return EasyUI::ezResetSelectZone(bClearArea);
    if (auto* c = ForwardTarget("ezResetSelectZone")) c->ezResetSelectZone(bClearArea);
}

void ModuleRoot::ezZoneErrorBackToLobby(int32_t iZoneID) {
    if (options_.kind != Kind::Zone) return EasyUI::ezZoneErrorBackToLobby(iZoneID);
    if (auto* c = ForwardTarget("ezZoneErrorBackToLobby")) c->ezZoneErrorBackToLobby(iZoneID);
}

void ModuleRoot::ezMatchTableAgainProc() {
    if (options_.kind != Kind::Zone) return EasyUI::ezMatchTableAgainProc();
    if (auto* c = ForwardTarget("ezMatchTableAgainProc")) c->ezMatchTableAgainProc();
}

void ModuleRoot::ezBackToWaitTableProc() {
    if (options_.kind != Kind::Zone) return EasyUI::ezBackToWaitTableProc();
    if (auto* c = ForwardTarget("ezBackToWaitTableProc")) c->ezBackToWaitTableProc();
}

void ModuleRoot::ezUpdateRaceInfo(std::string_view sInfo) {
    if (options_.kind != Kind::Zone) return EasyUI::ezUpdateRaceInfo(sInfo);
    if (auto* c = ForwardTarget("ezUpdateRaceInfo")) c->ezUpdateRaceInfo(sInfo);
}

void ModuleRoot::ezUpdateOnlinePlayers(int32_t iCount) {
    if (options_.kind != Kind::Zone) return EasyUI::ezUpdateOnlinePlayers(iCount);
    if (auto* c = ForwardTarget("ezUpdateOnlinePlayers")) c->ezUpdateOnlinePlayers(iCount);
}

void ModuleRoot::ezNotifyZoneAction(const rt::Json& mObj) {
    if (options_.kind != Kind::Zone) return EasyUI::ezNotifyZoneAction(mObj);
    if (auto* c = ForwardTarget("ezNotifyZoneAction")) c->ezNotifyZoneAction(mObj);
}

}  // namespace OrbAPI
