#include "testkit/DemoModules.h"

#include <memory>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/DemoGames.h"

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

// The demo game menu: one row per game of DemoGames::kGames; a tap on a row
// starts the shell's game switch with the row's folder, as the game's own menu does.
class DemoGameListUI : public DemoModule {
    RT_OBJECT(DemoGameListUI, DemoModule)
public:
    DemoGameListUI() : DemoModule("GameListUI") {}
    static void bindMembers(rt::ClassBinder<DemoGameListUI>& b) {
        b.variadic("UIStartAnime", [](DemoGameListUI& self, const rt::Args&) {
            self.ezPushDebugMeg("Proc == UIStartAnime : demo menu");
            return rt::Value();
        });
    }
    void ezDoInit() override { SetRowListen(true); }
    void ezDoRelease() override { SetRowListen(false); }
    void DisposeUI(std::string_view sName) override {
        ezDoRelease();
        EasyUI::DisposeUI(sName);
    }
    rt::Json ezNotifyUIAction(const rt::Json& mCommand) override {
        if (mCommand.value("sCommand", "") != "GetGameAllPath") return rt::Json::object();
        const std::string game = mCommand.value("sGameType", "");
        for (const DemoGame& row : DemoGames::kGames)
            if (game == row.sGameType) return {{"sPath", row.sFolder}};
        return {{"sPath", ""}};
    }

private:
    rt::MovieClip* Row(size_t i) {
        const std::string path = DemoGames::MenuRowPath(DemoGames::kGames[i]);
        const size_t dot = path.find('.');
        auto list = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            getChildByName(path.substr(0, dot)));
        return list ? dynamic_cast<rt::MovieClip*>(list->getChildByName(path.substr(dot + 1)).get())
                    : nullptr;
    }
    void SetRowListen(bool bAdd) {
        for (size_t i = 0; i < std::size(DemoGames::kGames); ++i)
            if (rt::MovieClip* row = Row(i))
                ezSetUIMCListen(bAdd, *row, rt::MouseEvent::MOUSE_UP,
                                rt::Listener(this, &DemoGameListUI::onRowTap), true);
    }
    void onRowTap(rt::Event& e) {
        for (size_t i = 0; i < std::size(DemoGames::kGames); ++i) {
            if (e.currentTarget() != Row(i)) continue;
            auto shell = ez_g_MainRoot_mc.lock();
            if (!shell) return;
            shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
            if (!shell->tryCallMethod("EnterSelectGameProc",
                                      {rt::Value(DemoGames::kGames[i].sFolder)}))
                ezPushDebugMeg("Proc == onRowTap : No EnterSelectGameProc");
            return;
        }
    }
};

}  // namespace

void DemoModules::Register() {
    if (rt::ClassRegistry::has("DemoZoneUI")) return;
    rt::ClassRegistry::add(
        "DemoGameListUI", [] { return std::make_shared<DemoGameListUI>(); }, true);
    rt::ClassRegistry::add(
        "DemoZoneUI", [] { return std::make_shared<DemoZoneUI>(); }, true);
    for (const char* kind : {"LobbyBG", "SettingUI", "MissionUI", "SocialTalkUI"}) {
        const std::string k = kind;
        rt::ClassRegistry::add(
            "Demo" + k, [k] { return std::make_shared<DemoModule>(k); }, true);
    }
}

}  // namespace testkit
