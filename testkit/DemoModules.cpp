#include "testkit/DemoModules.h"

#include <memory>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/package/ClassRegistry.h"

namespace testkit {

namespace {

// A demo module root: the lobby builds it after each load and disposes of it at its release.
class DemoModule : public OrbAPI::EasyUI {
    RT_OBJECT(DemoModule, OrbAPI::EasyUI)
public:
    explicit DemoModule(std::string sKind = "") : sKind_(std::move(sKind)) {}
    static void bindMembers(rt::ClassBinder<DemoModule>& b) {
        b.method("BuildSWFUI", &DemoModule::BuildSWFUI);
        // The lobby's updates to a game's modules: nothing of the demo's shows them.
        for (const char* name :
             {"UpdatePeople", "UpdateJP", "LoginPart2UpdateJP", "SetMissionData"})
            b.variadic(name, [](DemoModule&, const rt::Args&) { return rt::Value(); });
    }
    void BuildSWFUI() { ezPushDebugMeg("Proc == BuildSWFUI : demo " + sKind_); }
    std::string ezUITag() const override { return " UI : Demo" + sKind_; }

protected:
    std::string GameType() { return OrbAPI::RecordField(ezGetOrbParam(), "sGameType").toString(); }

    std::string sKind_;
};

// The demo zone module: asked for its zone list once the lobby has entered the game. Its list is
// empty and shows at once, so it ends the lobby's entry as a zone module does when its list shows.
class DemoZoneUI : public DemoModule {
    RT_OBJECT(DemoZoneUI, DemoModule)
public:
    DemoZoneUI() : DemoModule("ZoneUI") {}
    static void bindMembers(rt::ClassBinder<DemoZoneUI>&) {}
    void ezDoGetZoneList(bool bOnlyUpdate) override {
        const std::string game = GameType();
        ezPushDebugMeg("Proc == ezDoGetZoneList : demo zone of " + game +
                       (bOnlyUpdate ? " (update)" : ""));
        ezKillWatchLoadUI(true);
        ezKillWatchRevPacket(true);
        ezSetLoadingPage(1);
        if (auto lobby = ezGetInterface("LobbyUI"); !lobby || !lobby->tryCallMethod("LobbyIsReady"))
            ezPushDebugMeg("Proc == ezDoGetZoneList : No LobbyIsReady");
        if (DemoModules::onZoneListAsked) DemoModules::onZoneListAsked(game);
    }
    int32_t ezGetClientAreaIndex() override { return -1; }
};

}  // namespace

void DemoModules::Register() {
    if (rt::ClassRegistry::has("DemoZoneUI")) return;
    rt::ClassRegistry::add(
        "DemoZoneUI", [] { return std::make_shared<DemoZoneUI>(); }, true);
    for (const char* kind : {"LobbyBG", "SettingUI", "MissionUI", "SocialTalkUI"}) {
        const std::string k = kind;
        rt::ClassRegistry::add(
            "Demo" + k, [k] { return std::make_shared<DemoModule>(k); }, true);
    }
}

}  // namespace testkit
