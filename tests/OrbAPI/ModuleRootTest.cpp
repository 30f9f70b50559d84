/*
 * Checks ModuleRoot, the object at the top of a module, which makes a controller through a
 * factory, holds it as its child and passes the shell's calls on to it. Controller writes what
 * reaches it into a Counts owned by the test, so the numbers run on across several controllers. A
 * root lives in one of two ways here: loaded afresh for each visit and disposed when unloaded, or
 * kept loaded, disposed on leaving and given a new controller by BuildSWFUI before it returns to
 * the stage.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/ModuleRoot.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "tests/OrbAPI/ShellDouble.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using OrbAPI::EasyUI;
using OrbAPI::ModuleRoot;

// Controllers and the factory inside the root keep only a reference to this, so a test declares it
// before the root, and it must outlive them both.
struct Counts {
    int inits = 0, releases = 0, disposes = 0, controllersMade = 0;
    std::vector<std::string> hooks;  // the forwarded hooks that reached a controller
};

class Controller : public EasyUI {
    RT_OBJECT(Controller, EasyUI)
public:
    explicit Controller(Counts& c) : counts(c) { ++counts.controllersMade; }
    void ezDoInit() override { ++counts.inits; }
    void ezDoRelease() override { ++counts.releases; }
    // The base has to run too: it calls ezDoRelease once more, which gives the second release the
    // tests count for one visit.
    void DisposeUI(std::string_view sName) override {
        ++counts.disposes;
        EasyUI::DisposeUI(sName);
    }
    void ezRevProtocol(const rt::Json& mPktObj) override {
        Seen("ezRevProtocol");
        // Only the address is kept, for comparing; the packet belongs to the caller and may be
        // gone after the call.
        lastPacket = &mPktObj;
    }
    void ezRevMobileKeyEvent(uint32_t) override { Seen("ezRevMobileKeyEvent"); }
    void ezStageActivate() override { Seen("ezStageActivate"); }
    void ezStageDeactivate() override { Seen("ezStageDeactivate"); }
    void ezUpdateJackpot(const rt::Json&) override { Seen("ezUpdateJackpot"); }
    void ezLeaveGameProcess() override { Seen("ezLeaveGameProcess"); }
    void ezUpdateRspPingInfo(double) override { Seen("ezUpdateRspPingInfo"); }
    void ezNotifyGameAction(const rt::Json&) override { Seen("ezNotifyGameAction"); }
    void ezDoGetZoneList(bool) override { Seen("ezDoGetZoneList"); }
    int32_t ezGetClientAreaIndex() override {
        Seen("ezGetClientAreaIndex");
        // Differs from EasyUI's own -1, so the answer shows whether the controller or the root's
        // default spoke.
        return 3;
    }
    void ezResetSelectZone(bool) override { Seen("ezResetSelectZone"); }
    void ezZoneErrorBackToLobby(int32_t) override { Seen("ezZoneErrorBackToLobby"); }
    void ezMatchTableAgainProc() override { Seen("ezMatchTableAgainProc"); }
    void ezBackToWaitTableProc() override { Seen("ezBackToWaitTableProc"); }
    void ezUpdateRaceInfo(std::string_view) override { Seen("ezUpdateRaceInfo"); }
    void ezUpdateOnlinePlayers(int32_t) override { Seen("ezUpdateOnlinePlayers"); }
    void ezNotifyZoneAction(const rt::Json&) override { Seen("ezNotifyZoneAction"); }
    void ezUpdateNetConnectStatus(bool, bool) override { Seen("ezUpdateNetConnectStatus"); }
    void ezRevFPSInfo(const rt::Json&) override { Seen("ezRevFPSInfo"); }
    rt::Json ezNotifyUIAction(const rt::Json&) override {
        Seen("ezNotifyUIAction");
        return {{"sAnswer", "controller"}};
    }
    void Seen(const char* hook) { counts.hooks.emplace_back(hook); }
    Counts& counts;
    const rt::Json* lastPacket = nullptr;
};

// A module file's root: the helper with the module's controller.
class GameRoot : public ModuleRoot {
    RT_OBJECT(GameRoot, ModuleRoot)
public:
    // The factory can run again in BuildSWFUI, so it makes a new controller at each call and
    // captures the counts by reference to keep one tally.
    explicit GameRoot(Counts& c, Options options = {Kind::Game})
        : ModuleRoot([&c] { return std::make_shared<Controller>(c); }, options) {}
    std::shared_ptr<Controller> controller() const { return ezControllerAs<Controller>(); }
};

// Stands in for the module loader: the root is its child, and unloading disposes it by name.
struct FakeLoader {
    std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
    std::shared_ptr<GameRoot> Load(Counts& c) {
        auto root = std::make_shared<GameRoot>(c);
        holder->addChild(root);
        return root;
    }
    // The holder leaves the stage first, so the controller gets its removal event and releases
    // while it is still whole; DisposeUI then follows by name. Disposing first would drop the
    // listeners, and the removal would pass unnoticed.
    void Unload() {
        if (auto* p = holder->parent()) p->removeChild(holder.get());
        if (auto content = holder->getChildAt(0)) {
            content->callMethod("DisposeUI", {rt::Value(" PicLoader")});
            holder->removeChild(content.get());
        }
    }
};

using ModuleRootTest = ShellDouble;

TEST_F(ModuleRootTest, ModeOneUnloadsAndLoadsAFreshRoot) {
    auto layer = std::make_shared<rt::Sprite>();
    stage->addChild(layer);
    Counts c;
    // The counts span both passes while loader and root are new in each: after the first visit
    // there are 2 releases and 1 dispose, after the second 4 and 2.
    for (int visit = 1; visit <= 2; ++visit) {
        FakeLoader loader;
        auto root = loader.Load(c);
        layer->addChild(loader.holder);
        EXPECT_EQ(c.inits, visit);
        EXPECT_EQ(root->controller()->ezGetMainLoop(), shell);
        root->callMethod("ezLeaveGameProcess");
        loader.Unload();
        // The removal, then the first step of the controller's DisposeUI.
        EXPECT_EQ(c.releases, 2 * visit);
        EXPECT_EQ(c.disposes, visit);
        EXPECT_EQ(root->ezGetMainLoop(), nullptr);
        EXPECT_EQ(c.controllersMade, visit);
    }
}

TEST_F(ModuleRootTest, ModeZeroKeepsTheFileAndRebuildsThroughBuildSWFUI) {
    auto layer = std::make_shared<rt::Sprite>();
    stage->addChild(layer);
    Counts c;
    FakeLoader loader;
    auto root = loader.Load(c);

    // First entry: BuildSWFUI right after the load finds the controller the constructor made.
    ASSERT_TRUE(root->hasMethod("BuildSWFUI"));
    root->callMethod("BuildSWFUI");
    EXPECT_EQ(c.controllersMade, 1);
    // Not on the stage yet, so the line reaches only the console.
    EXPECT_TRUE(HasLine(console,
                        "ezPushDebugMeg No Main : null Proc == BuildSWFUI Error : "
                        "iOS版上一次釋放異常導制無法建立新的(假如不是第一次) UI : GameRoot" +
                            std::string(EasyUI::kClassTag)));
    layer->addChild(loader.holder);
    EXPECT_EQ(c.inits, 1);

    // Leaving: off the stage, then DisposeUI with the shell's tag; the file stays loaded.
    layer->removeChild(loader.holder.get());
    root->callMethod("DisposeUI", {rt::Value(" UI : Main")});
    // One release came from the removal and one from DisposeUI, which also dropped the controller
    // but left the root object in the loader.
    EXPECT_EQ(c.releases, 2);
    EXPECT_EQ(c.disposes, 1);
    EXPECT_EQ(root->ezController(), nullptr);

    // Put back without BuildSWFUI, a disposed root runs nothing.
    layer->addChild(loader.holder);
    EXPECT_EQ(root->ezGetMainLoop(), nullptr);
    layer->removeChild(loader.holder.get());

    // The next entry: BuildSWFUI, then the addition.
    root->callMethod("BuildSWFUI");
    EXPECT_EQ(c.controllersMade, 2);
    layer->addChild(loader.holder);
    EXPECT_EQ(root->ezGetMainLoop(), shell);
    // The root has been placed three times, but the placing while disposed ran no init, so the
    // total is 2.
    EXPECT_EQ(c.inits, 2);
    EXPECT_EQ(root->controller()->ezGetMainLoop(), shell);
}

// A hook with its full set of arguments. The test takes the size of args as the hook's number of
// parameters, so an entry must list optional ones too, or the argument error line would not match:
// ezResetSelectZone can be called without its flag, yet the flag is given.
struct HookCase {
    const char* hook;
    rt::Args args;
    bool game, zone;  // passed on by a game root, by a zone root
};

// Seven hooks go through both kinds of root, four only through a game's and nine only through a
// zone's. A hook added here also needs an override in Controller that records its name, or the
// comparison of reached hooks fails.
std::vector<HookCase> Hooks() {
    const rt::Value obj(rt::Json{{"proto", "X"}});
    return {
        {"ezRevProtocol", {obj}, true, true},
        {"ezRevMobileKeyEvent", {rt::Value(4)}, true, true},
        {"ezStageActivate", {}, true, true},
        {"ezStageDeactivate", {}, true, true},
        {"ezUpdateJackpot", {obj}, true, true},
        {"ezUpdateNetConnectStatus", {rt::Value(true), rt::Value(false)}, true, true},
        {"ezNotifyUIAction", {obj}, true, true},
        {"ezLeaveGameProcess", {}, true, false},
        {"ezRevFPSInfo", {obj}, true, false},
        {"ezUpdateRspPingInfo", {rt::Value(120.0)}, true, false},
        {"ezNotifyGameAction", {obj}, true, false},
        {"ezDoGetZoneList", {rt::Value(true)}, false, true},
        {"ezGetClientAreaIndex", {}, false, true},
        {"ezResetSelectZone", {rt::Value(true)}, false, true},
        {"ezZoneErrorBackToLobby", {rt::Value(7)}, false, true},
        {"ezMatchTableAgainProc", {}, false, true},
        {"ezBackToWaitTableProc", {}, false, true},
        {"ezUpdateRaceInfo", {rt::Value("war")}, false, true},
        {"ezUpdateOnlinePlayers", {rt::Value(9)}, false, true},
        {"ezNotifyZoneAction", {obj}, false, true},
    };
}

TEST_F(ModuleRootTest, PassesTheHooksOfItsKindToTheController) {
    for (ModuleRoot::Kind kind :
         {ModuleRoot::Kind::Game, ModuleRoot::Kind::Zone, ModuleRoot::Kind::Screens}) {
        Counts c;
        auto root = std::make_shared<GameRoot>(c, ModuleRoot::Options{kind});
        stage->addChild(root);
        for (const HookCase& h : Hooks()) {
            c.hooks.clear();
            rt::Value answer = root->callMethod(h.hook, h.args);
            // A Screens root passes none of them on, so for it each hook must end in the root's
            // own default.
            const bool passed = kind == ModuleRoot::Kind::Game   ? h.game
                                : kind == ModuleRoot::Kind::Zone ? h.zone
                                                                 : false;
            EXPECT_EQ(c.hooks,
                      passed ? std::vector<std::string>{h.hook} : std::vector<std::string>{})
                << h.hook << " kind " << static_cast<int>(kind);
            if (std::string_view(h.hook) == "ezGetClientAreaIndex") {
                EXPECT_EQ(answer.toInt(), passed ? 3 : -1);
            }
            if (std::string_view(h.hook) == "ezNotifyUIAction") {
                EXPECT_EQ(answer.toJson().value("sAnswer", ""), passed ? "controller" : "");
            }
            // One argument too many: the error line, nothing passed on, nothing thrown.
            debug.clear();
            // Two arguments are the full set for ezUpdateNetConnectStatus, so three give Argument
            // Error 3/2. The count of reached hooks must stay what the correct call before left, 1
            // or 0.
            rt::Args tooMany = h.args;
            tooMany.emplace_back(1);
            EXPECT_NO_THROW(root->callMethod(h.hook, tooMany)) << h.hook;
            EXPECT_EQ(c.hooks.size(), passed ? 1u : 0u) << h.hook;
            EXPECT_TRUE(HasLine(debug, "Proc == " + std::string(h.hook) + " : Argument Error " +
                                           std::to_string(tooMany.size()) + "/" +
                                           std::to_string(h.args.size()) + " UI : GameRoot" +
                                           std::string(EasyUI::kClassTag)))
                << h.hook;
        }
        stage->removeChild(root.get());
    }
}

// The shell lends each packet to its receivers; through the root's hook by name the controller
// reads the shell's own tree, not a copy.
TEST_F(ModuleRootTest, APacketLentToTheRootReachesTheControllerInPlace) {
    Counts c;
    auto root = std::make_shared<GameRoot>(c);
    stage->addChild(root);
    const rt::Json packet = {{"proto", "GWY2GCT_NTF_CHAT"}, {"seats", {{{"id", 1}}, {{"id", 2}}}}};
    {
        // The loan covers just the call; packet itself lives to the end of the test, so its
        // address can still be compared afterwards.
        const rt::JsonLoan loan(packet);
        root->callMethod("ezRevProtocol", {loan.value()});
    }
    EXPECT_EQ(root->controller()->lastPacket, &packet);
    stage->removeChild(root.get());
}

// A packet handler that asks its art for a frame the art lacks: a line, and the packets go on;
// any other error still reaches the packet step.
class FramelessController : public EasyUI {
    RT_OBJECT(FramelessController, EasyUI)
public:
    void ezRevProtocol(const rt::Json& mPktObj) override {
        // The packet named other raises an ordinary error. Any other packet asks an empty clip for
        // the label n-, which it cannot have, so the two kinds of failure can be told apart.
        if (mPktObj.value("proto", "") == "other") throw rt::Error("not a drawing's fault");
        rt::MovieClip clip;
        clip.gotoAndStop(rt::Value("n-"));
    }
};

class FramelessRoot : public ModuleRoot {
    RT_OBJECT(FramelessRoot, ModuleRoot)
public:
    explicit FramelessRoot(Kind kind) : ModuleRoot([] { return std::make_shared<FramelessController>(); }, {kind}) {}
};

TEST_F(ModuleRootTest, AFrameTheArtLacksIsALineNotAPacketError) {
    // Both kinds pass packets on, so both have to catch the missing frame; a Screens root never
    // hands one to its controller.
    for (auto kind : {ModuleRoot::Kind::Game, ModuleRoot::Kind::Zone}) {
        auto root = std::make_shared<FramelessRoot>(kind);
        stage->addChild(root);
        debug.clear();
        EXPECT_NO_THROW(root->ezRevProtocol({{"proto", "draw"}}));
        EXPECT_TRUE(std::any_of(debug.begin(), debug.end(), [](const std::string& l) {
            return l.rfind("Proc == ezRevProtocol Error : ", 0) == 0 && l.find("n-") != std::string::npos;
        })) << "the frame's error is told";
        // Swallowing this one as well would hide real faults in packet handling.
        EXPECT_THROW(root->ezRevProtocol({{"proto", "other"}}), rt::Error);
        stage->removeChild(root.get());
    }
}

TEST_F(ModuleRootTest, WithoutAControllerHooksWriteTheirErrorLineAndBuildMakesANewOne) {
    Counts c;
    ModuleRoot::Options options{ModuleRoot::Kind::Zone};
    // With this option the removal from the stage also disposes and drops the controller, with no
    // DisposeUI call by the test.
    options.bDisposeOnRelease = true;
    auto root = std::make_shared<GameRoot>(c, options);
    stage->addChild(root);
    stage->removeChild(root.get());  // released and dropped with the removal
    EXPECT_EQ(c.disposes, 1);
    ASSERT_EQ(root->ezController(), nullptr);
    for (const HookCase& h : Hooks()) {
        if (!h.zone) continue;
        rt::Value answer = root->callMethod(h.hook, h.args);
        EXPECT_TRUE(HasLine(debug, "Proc == " + std::string(h.hook) + " : Error UI : GameRoot" +
                                       std::string(EasyUI::kClassTag)))
            << h.hook;
        if (std::string_view(h.hook) == "ezGetClientAreaIndex") {
            // No zone screen: not the zone list's -1, which would start the lobby's prompts.
            EXPECT_EQ(answer.toInt(), ModuleRoot::kNoZoneScreen);
        }
    }
    EXPECT_TRUE(c.hooks.empty());
    // Released, so no error line: the new controller shows with the next addition.
    debug.clear();
    root->callMethod("BuildSWFUI");
    EXPECT_FALSE(HasLine(debug,
                         "Proc == BuildSWFUI Error : "
                         "iOS版上一次釋放異常導制無法建立新的(假如不是第一次) UI : GameRoot" +
                             std::string(EasyUI::kClassTag)));
    stage->addChild(root);
    EXPECT_EQ(c.controllersMade, 2);
    EXPECT_EQ(root->controller()->parent(), root.get());
}

TEST_F(ModuleRootTest, ARootThatReplacesOnBuildDropsTheFirstController) {
    Counts c;
    ModuleRoot::Options options{ModuleRoot::Kind::Game};
    options.bReplaceOnBuild = true;
    auto root = std::make_shared<GameRoot>(c, options);
    // Held by the test so that the first controller can still be examined after the root has let
    // it go.
    auto first = root->controller();
    root->callMethod("BuildSWFUI");
    EXPECT_EQ(c.controllersMade, 2);
    EXPECT_NE(root->controller(), first);
    stage->addChild(root);
    EXPECT_EQ(c.inits, 1);  // only the new one starts
    EXPECT_EQ(first->parent(), nullptr);
}

// A module's code that asks for its class domain after construction: in its start and from a
// time-out it scheduled there.
struct DomainSeen {
    std::shared_ptr<rt::ApplicationDomain> atInit, later;
    std::shared_ptr<bc::PicLoader> loader;
    bool ownArtLater = false;
};
// The time-out's lambda captures nothing and the controller is made inside the root, so both leave
// their findings in this one static object. It outlives the test, which therefore empties it at
// the end.
DomainSeen& Seen() {
    static DomainSeen seen;
    return seen;
}

class DomainController : public EasyUI {
    RT_OBJECT(DomainController, EasyUI)
public:
    void ezDoInit() override {
        Seen().atInit = rt::ApplicationDomain::current();
        Seen().loader = std::make_shared<bc::PicLoader>();  // a seat picture loader
        // Runs from the event loop, after the start has returned, so it shows that the module's
        // domain is current in a scheduled callback too.
        rt::EventLoop::current().setTimeout(
            [] {
                Seen().later = rt::ApplicationDomain::current();
                Seen().ownArtLater = Seen().later->hasDefinition("OwnArt");
            },
            100);
    }
};

class DomainRoot : public ModuleRoot {
    RT_OBJECT(DomainRoot, ModuleRoot)
public:
    DomainRoot() : ModuleRoot([] { return std::make_shared<DomainController>(); }, {Kind::Game}) {}
};
// The package below names DomainRoot as its root symbol, and instance finds the class by this
// registered name, so the two texts must match.
RT_REGISTER_CLASS("DomainRoot", DomainRoot);

TEST_F(ModuleRootTest, AModeOneModulesCodeFindsItsOwnDomainAndCacheAfterConstruction) {
    auto app = rt::ApplicationDomain::application();
    // Each domain gets its own picture cache with one key the other lacks, so a lookup tells which
    // cache a loader is tied to.
    app->classState<bc::PicLoader::ByteCache>()->entries["LobbyBG"] = rt::Bytes{1, 2, 3};
    auto own = rt::ApplicationDomain::createChild();
    own->addPackage(rt::PackageReader::readPacked(testpkg::pack(
        R"({"root": "DomainRoot", "symbols": {"DomainRoot": {"frames": 1}, "OwnArt": {}}})")));
    own->classState<bc::PicLoader::ByteCache>()->entries["TXHZON_Game"] = rt::Bytes{9};

    // Made through the child domain, so the root takes that domain as its module's; the current
    // domain is the application's again once construction is over.
    auto root = std::dynamic_pointer_cast<DomainRoot>(own->instance("DomainRoot"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ezModuleDomain(), own);
    EXPECT_EQ(rt::ApplicationDomain::current(), app) << "the shell's code keeps its own";
    stage->addChild(root);
    // The start ran within addChild; advancing by the same 100 that was given to setTimeout makes
    // the scheduled lookup due.
    loop.advance(100);
    EXPECT_EQ(Seen().atInit, own);
    EXPECT_EQ(Seen().later, own);
    EXPECT_TRUE(Seen().ownArtLater);
    ASSERT_NE(Seen().loader, nullptr);
    EXPECT_TRUE(Seen().loader->GetCacheBytesData("TXHZON_Game")) << "the module's own cache";
    EXPECT_FALSE(Seen().loader->GetCacheBytesData("LobbyBG"));

    // The module's loader's final release empties the module's cache, never the application's.
    Seen().loader->Dispose();
    EXPECT_TRUE(own->classState<bc::PicLoader::ByteCache>()->entries.empty());
    EXPECT_EQ(app->classState<bc::PicLoader::ByteCache>()->entries.count("LobbyBG"), 1u);
    // The application domain is shared beyond this test, so the entry is taken out again; the
    // static record is emptied below because it still holds the child domain and the loader.
    app->classState<bc::PicLoader::ByteCache>()->entries.clear();
    stage->removeChild(root.get());
    Seen() = {};
}

}  // namespace
