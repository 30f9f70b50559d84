#include "testkit/DemoModules.h"

#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/ModuleRoot.h"
#include "runtime/anim/Tween.h"
#include "runtime/anim/ValueHolder.h"
#include "runtime/kernel/Timer.h"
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
             {"UpdatePeople", "UpdateJP", "LoginPart2UpdateJP"})
            b.passOn(name, [](DemoModule&, const rt::Args&) { return rt::Value(); });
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
        ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_ZONE_LIST"}, {"game_type", game}},
                        ezUITag());
        ezKillWatchLoadUI(true);
        ezKillWatchRevPacket(true);
        ezSetLoadingPage(1);
        if (auto lobby = ezGetInterface("LobbyUI"); !lobby || !lobby->tryCallMethod("LobbyIsReady"))
            ezPushDebugMeg("Proc == ezDoGetZoneList : No LobbyIsReady");
        if (DemoModules::onZoneListAsked) DemoModules::onZoneListAsked(game);
    }
    int32_t ezGetClientAreaIndex() override { return -1; }
    void ezRevProtocol(const rt::Json& mPktObj) override {
        if (mPktObj.value("proto", "") != "GWY2GCT_RSP_ZONE_LIST") return;
        const rt::Json payload = rt::Json::parse(mPktObj.value("payload", "{}"), nullptr, false);
        const auto it = payload.is_object() ? payload.find("zone_list") : payload.end();
        const size_t zones = it != payload.end() && it->is_array() ? it->size() : 0;
        if (DemoModules::onZoneList) DemoModules::onZoneList(GameType(), zones);
    }
};

// The stand-in table (no demo game serves it now): a tween, a delayed call and a timer, scheduled as any
// table's code schedules them, without naming an owner.
class DemoTableController : public OrbAPI::EasyUI {
    RT_OBJECT(DemoTableController, OrbAPI::EasyUI)
public:
    void ezDoInit() override {
        auto pulse = std::make_shared<rt::ValueHolder>();
        rt::TweenOptions o;
        rt::Tween::to(pulse, 60, {{"value", 1}}, o);
        held_ = pulse;
        rt::Tween::delayedCall(2, [] {});
        timer_ = std::make_shared<rt::Timer>(500);
        timer_->addEventListener(rt::Timer::TIMER, [](rt::Event&) {});
        timer_->start();
    }

private:
    std::shared_ptr<rt::Timer> timer_;
    std::shared_ptr<rt::Object> held_;
};

class DemoTableMain : public OrbAPI::ModuleRoot {
    RT_OBJECT(DemoTableMain, OrbAPI::ModuleRoot)
public:
    DemoTableMain()
        : ModuleRoot([] { return std::make_shared<DemoTableController>(); }, {Kind::Game}) {}
    static void bindMembers(rt::ClassBinder<DemoTableMain>&) {}
    std::string ezUITag() const override { return " UI : DemoTableMain"; }
};

}  // namespace

void DemoModules::Register() {
    if (rt::ClassRegistry::has("DemoZoneUI")) return;
    rt::ClassRegistry::add(
        "DemoZoneUI", [] { return std::make_shared<DemoZoneUI>(); }, true);
    rt::ClassRegistry::add(
        "DemoTableMain", [] { return std::make_shared<DemoTableMain>(); }, true);
    for (const char* kind : {"LobbyBG"}) {
        const std::string k = kind;
        rt::ClassRegistry::add(
            "Demo" + k, [k] { return std::make_shared<DemoModule>(k); }, true);
    }
}

}  // namespace testkit
