// The root object of a separately loaded module file (table, zone, settings, mission, profile,
// game menu, social talk). It holds the module's one controller screen, shows it while the root is
// on the display, makes it again for a kept module (`BuildSWFUI`), releases it in the fixed order
// of `DisposeUI`, and passes the hooks of its kind of module on to it. What the module shows and
// does lives in the controller, never here.
// The root is the module's owner key: everything the module's code schedules without naming an
// owner (tweens, delayed calls, the loop's time-outs, intervals, deferred calls and frame
// handlers, timers) belongs to it, module code finds its own class domain through it, and the
// controller's release cancels all of that work (rt::killOwned) while everyone else's runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/package/ApplicationDomain.h"

namespace OrbAPI {

class ModuleRoot : public EasyUI {
    RT_OBJECT(ModuleRoot, EasyUI)

public:
    // Which hooks the root passes on to its controller.
    enum class Kind {
        Screens,  // settings, mission, profile, game menu, social talk: none
        // packet, leave, back key, activate, deactivate, jackpot, ping time, game action, network
        // state, frame rate, UI action
        Game,
        // packet, back key, activate, deactivate, jackpot, network state, UI action and the zone
        // hooks
        Zone,
    };
    struct Options {
        Kind kind = Kind::Screens;
        // BuildSWFUI that finds a controller replaces it (else keeps it); the error line either
        // way.
        bool bReplaceOnBuild = false;
        // Taking the root off the display also disposes and drops the controller.
        bool bDisposeOnRelease = false;
    };
    using ControllerMaker = std::function<std::shared_ptr<EasyUI>()>;

    // ---- lifecycle -----------------------------------------------------------------------
    // Makes the controller at once, as a module file's root does when the file has loaded.
    ModuleRoot(ControllerMaker makeController, Options options);
    ~ModuleRoot() override;
    static void bindMembers(rt::ClassBinder<ModuleRoot>& b);

    // Readies a root that stayed loaded for another use, before it goes on the display: makes the
    // controller again when it was released and re-arms the root.
    void BuildSWFUI();
    // Puts the controller in as the root's child (its own ezDoInit then runs).
    void ezDoInit() override;
    // Takes the controller off (and releases it, when the options say so).
    void ezDoRelease() override;
    // Final release: ezDoRelease, the controller released, the book listed, ezDisposeUI last.
    void DisposeUI(std::string_view sName) override;

    // ---- the controller ------------------------------------------------------------------
    // Null after a release until BuildSWFUI.
    const std::shared_ptr<EasyUI>& ezController() const { return controller_; }
    template <class T>
    std::shared_ptr<T> ezControllerAs() const {
        return std::dynamic_pointer_cast<T>(controller_);
    }

    // ---- the module's own ---------------------------------------------------------------
    // The class domain the root was built in (the application's for a mode-0 module).
    const std::shared_ptr<rt::ApplicationDomain>& ezModuleDomain() const { return domain_; }
    // The area a zone root answers without a controller: no zone screen, so not the zone list
    // (-1) either.
    static constexpr int32_t kNoZoneScreen = -2;

    // ---- hooks passed on by kind (without a controller: an error line, nothing else) -----
    // Called by name with a wrong argument count, a hook writes an error line and does nothing.
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void ezStageActivate() override;
    void ezStageDeactivate() override;
    void ezUpdateJackpot(const rt::Json& mPktObj) override;
    void ezLeaveGameProcess() override;
    void ezUpdateRspPingInfo(double iPingTime) override;
    void ezNotifyGameAction(const rt::Json& mObj) override;
    void ezDoGetZoneList(bool bOnlyUpdate = false) override;
    int32_t ezGetClientAreaIndex() override;  // kNoZoneScreen without a controller
    void ezResetSelectZone(bool bClearArea = false) override;
    void ezZoneErrorBackToLobby(int32_t iZoneID) override;
    void ezMatchTableAgainProc() override;
    void ezBackToWaitTableProc() override;
    void ezUpdateRaceInfo(std::string_view sInfo) override;
    void ezUpdateOnlinePlayers(int32_t iCount) override;
    void ezNotifyZoneAction(const rt::Json& mObj) override;
    void ezUpdateNetConnectStatus(bool bNetwork, bool bSocket) override;
    void ezRevFPSInfo(const rt::Json& mInfo) override;
    rt::Json ezNotifyUIAction(const rt::Json& mCommand) override;

protected:
    // The controller a hook goes to, or null after the hook's error line.
    EasyUI* ForwardTarget(std::string_view hook);

private:
    // Off its parent, disposed with the root's tag, dropped; then the module's work is cancelled.
    void ReleaseController();
    // Makes the controller as the module's own code.
    void MakeController();
    // Whether this root's kind passes the hook on (kinds: a mask of kGame, kZone).
    bool PassesOn(unsigned kinds) const;
    // Runs `call` on the controller as the module's own code; false without a controller.
    bool Forward(std::string_view hook, const std::function<void(EasyUI&)>& call);
    // A hook called by name: the argument count checked, then the hook.
    rt::Value CallHookByName(std::string_view hook, const rt::Args& args);

    ControllerMaker makeController_;
    Options options_;
    std::shared_ptr<EasyUI> controller_;
    std::shared_ptr<rt::ApplicationDomain> domain_;
};

}  // namespace OrbAPI
