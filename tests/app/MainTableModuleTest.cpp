// The table module's life on the real shell: the packed test module served by the patch server,
// loaded on entering a table, shown, and released in load mode 1 (unloaded) or kept in mode 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/ModuleRoot.h"
#include "runtime/anim/Owned.h"
#include "runtime/anim/ValueHolder.h"
#include "runtime/kernel/Timer.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using Lines = std::vector<std::string>;

// One log in call order, shared by the module's root and its controller. It is a static that
// outlives a case, so SetUp empties it once the shell is ready, and a case clears it again before
// a part whose lines it compares from the start.
Lines& Calls() {
    static Lines calls;
    return calls;
}

// What the module's code does on its start and on the leave, when a case asks for it.
std::function<void()>& OnInit() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& OnLeave() {
    static std::function<void()> f;
    return f;
}

// The screen that the module root builds. The constructor logs as well as ezDoInit, so the log
// shows whether an entry built a new controller or went on with an old one.
class TestTableController : public OrbAPI::EasyUI {
    RT_OBJECT(TestTableController, OrbAPI::EasyUI)
public:
    TestTableController() { Calls().push_back("controller"); }
    void ezDoInit() override {
        Calls().push_back("ezDoInit");
        // The hook is tested first because calling an empty std::function throws
        // std::bad_function_call, and most cases set no hook.
        if (OnInit()) OnInit()();
    }
    void ezDoRelease() override { Calls().push_back("ezDoRelease"); }
    void ezLeaveGameProcess() override {
        Calls().push_back("ezLeaveGameProcess");
        if (OnLeave()) OnLeave()();
    }
    void ezNotifyGameAction(const rt::Json& mObj) override {
        Calls().push_back("ezNotifyGameAction " + mObj.value("proto", ""));
    }
};

// The table module's root class, compiled in and named by the package.
class TestTableRoot : public OrbAPI::ModuleRoot {
    RT_OBJECT(TestTableRoot, OrbAPI::ModuleRoot)
public:
    TestTableRoot()
        : ModuleRoot([] { return std::make_shared<TestTableController>(); },
                     {Kind::Game, false, true}) {}
    // Binds the logging wrapper under the name BuildSWFUI, so a call by name leaves a line in the
    // log and then goes on to the base method. A direct C++ call of BuildSWFUI bypasses Build and
    // logs nothing.
    static void bindMembers(rt::ClassBinder<TestTableRoot>& b) {
        b.method("BuildSWFUI", &TestTableRoot::Build);
    }
    void Build() {
        Calls().push_back("BuildSWFUI");
        BuildSWFUI();
    }
    // The first flag is dropped; the log tells just the socket state, which the cases expect to be
    // off on entry.
    void ezUpdateNetConnectStatus(bool, bool bSocket) override {
        Calls().push_back(std::string("ezUpdateNetConnectStatus ") + (bSocket ? "on" : "off"));
    }
    // The name is logged as it comes, leading space included, because it tells the two ways out
    // apart: " PicLoader" in mode 1 and " UI : Main" in mode 0. The base method must still run to
    // do the disposing.
    void DisposeUI(std::string_view sName) override {
        Calls().push_back("DisposeUI(" + std::string(sName) + ")");
        ModuleRoot::DisposeUI(sName);
    }
};
RT_REGISTER_CLASS("TestTableRoot", TestTableRoot);

// The lobby's game menu, which the lobby loads when a table is left.
class TestTableMenuRoot : public OrbAPI::EasyUI {
    RT_OBJECT(TestTableMenuRoot, OrbAPI::EasyUI)
};
// The string must match the root named in the menu package that SetUp packs.
RT_REGISTER_CLASS("TestTableMenuRoot", TestTableMenuRoot);

// Each constant serves twice: as a file path below the served folder and as the path part of the
// module's address on the patch server.
const char* kTable = "/MobilePatch/TXH/TH/GameModule/TableMain.pkg";
const char* kDiceTable = "/MobilePatch/TRIDIE/TH/GameModule/TableMain.pkg";

struct MainTableModuleTest : ShellFixture {
    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
    // The lobby menu has a server of its own, which keeps its downloads out of
    // patch->requestCount(). The cases compare that count with exact numbers after leaving a
    // table.
    testkit::TestWebServer menuWeb;

    void SetUp() override {
        for (const char* file : {kTable, kDiceTable}) {
            // The leading slash is cut because joining a folder with an absolute path discards the
            // folder, and the copy would then land outside served.
            const auto to = served / std::string(file).substr(1);
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(CASINO_BINARY_DIR "/assets/packages/testkit_table.pkg", to);
        }
        patch = std::make_unique<testkit::PatchServer>(served);
        MakeRoot();
        const rt::Bytes menu = testpkg::pack(
            R"({"root": "TestTableMenuRoot", "symbols": {"TestTableMenuRoot": {"frames": 1}}})");
        testkit::Reply r = testkit::Reply::text(std::string(menu.begin(), menu.end()));
        r.contentType = "application/octet-stream";
        menuWeb.on("/lobby/GameListUI.pkg", r);
        root->g_mLobbyPathList->sGameMenuFileName = menuWeb.url("/lobby/GameListUI.pkg");
        stage.addChild(root);
        loop.advance(1600);
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs on a shell that
        // did not get ready.
        ASSERT_TRUE(root->bcClientIsReady());
        // Known texts let the failing-load case compare its box word for word, for example "load
        // failed" with the code added as "load failed(Code:4)".
        root->g_mLanguageObj["MainMsg5"] = "load failed";
        root->g_mLanguageObj["MainMsg6"] = "load timed out";
        Calls().clear();
    }
    void TearDown() override {
        // The hooks are statics holding lambdas that capture a test body's locals by reference.
        // They are emptied here so that a controller built in a later case cannot call into a
        // finished one.
        OnInit() = nullptr;
        OnLeave() = nullptr;
        patch.reset();
    }

    // Sets what the next entry will use and loads nothing itself. The type is also the key under
    // which g_mGameUI_mc holds the loader and g_bLoadGameUI the loaded mark, so switching games
    // means calling this before entering.
    void Choose(const std::string& type, const char* file, int32_t mode) {
        root->g_mOrbParam->sGameType = type;
        root->g_mOrbParam->iLoadSWFUIMode = mode;
        root->g_mLobbyPathList->sGameUIFileName = patch->url(file);
    }
    // Finding the module is not enough: in mode 0 GetInterface still returns the kept root after
    // the leave, but with no stage. Comparing the stage tells shown from merely kept.
    bool Shown() {
        auto module = root->GetInterface("GameUI");
        return module && module->stage() == &stage;
    }
    // Enters a table from the lobby and waits until the module shows or a box says why not.
    void EnterTable() {
        root->EnterToGameUIProc("LobbyUI");
        // A box ends the wait too, so this can return without a shown module and the caller has to
        // check Shown() itself.
        loop.pumpUntil([&] { return Shown() || !root->boxes.empty(); });
        loop.runUntilIdle();
    }
    void LeaveTable() { root->EnterToLobbyUIProc("GameUI"); }
    // The module hears of the leave first, leaves the layer, and is disposed last.
    void ExpectReleased(const std::string& dispose) {
        // The size is checked first because front() and back() on an empty vector are undefined. A
        // failed ASSERT returns from this helper only; the calling case runs on.
        ASSERT_GE(Calls().size(), 3u);
        EXPECT_EQ(Calls().front(), "ezLeaveGameProcess");
        EXPECT_EQ(Calls()[1], "ezDoRelease");
        EXPECT_EQ(Calls().back(), dispose);
        // Lines between ezDoRelease and the last one are not compared, but a second dispose of the
        // same name fails here.
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), dispose), 1);
    }
};

TEST_F(MainTableModuleTest, ModeOneLoadsOnEveryEntryAndUnloadsOnEveryExit) {
    Choose("TXHZON", kTable, 1);
    // Entered by hand instead of through EnterTable, which returns after the load: bNowLoadUI has
    // to be read while the download is still under way.
    root->EnterToGameUIProc("LobbyUI");
    EXPECT_TRUE(root->bc_g_mGCTParam->bNowLoadUI) << "packets wait for the module";
    ASSERT_TRUE(loop.pumpUntil([&] { return Shown(); }));
    EXPECT_FALSE(root->bc_g_mGCTParam->bNowLoadUI);
    EXPECT_EQ(Work(), "GameUI");
    EXPECT_EQ(root->g_mGameUI_mc.at("TXHZON")->parent(), root->g_mMainLayer_mc.get());
    // Mode 1 shows no BuildSWFUI line, unlike a first entry in mode 0: here the controller starts
    // without the call by name.
    EXPECT_EQ(Calls(), (Lines{"controller", "ezDoInit", "ezUpdateNetConnectStatus off"}));
    // The shell's packet handlers pass packets to the shown table this way.
    root->callMethod("NotifyGameAction", {rt::Value(rt::Json{{"proto", "DBA2GCT_NTF_X"}})});
    EXPECT_EQ(Calls().back(), "ezNotifyGameAction DBA2GCT_NTF_X");

    // ExpectReleased looks at the first lines of the log, so the lines of the entry must be gone
    // before the leave.
    Calls().clear();
    LeaveTable();
    ExpectReleased("DisposeUI( PicLoader)");
    EXPECT_EQ(root->GetInterface("GameUI"), nullptr);
    EXPECT_TRUE(root->g_mGameUI_mc.empty());
    // at() throws for a missing key, so this also shows that the mark stays in its map and turns
    // false, while the loader's entry is erased.
    EXPECT_FALSE(root->g_bLoadGameUI.at("TXHZON"));

    EnterTable();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(patch->requestCount(), 2u) << "every entry downloads the module again";
}

TEST_F(MainTableModuleTest, ModeZeroKeepsEachGamesModuleAndRebuildsItOnReuse) {
    Choose("TXHZON", kTable, 0);
    EnterTable();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Calls(),
              (Lines{"controller", "BuildSWFUI", "ezDoInit", "ezUpdateNetConnectStatus off"}));

    Calls().clear();
    LeaveTable();
    ExpectReleased("DisposeUI( UI : Main)");
    auto kept = root->GetInterface("GameUI");
    ASSERT_NE(kept, nullptr) << "the kept module's root stays reachable";
    EXPECT_EQ(kept->stage(), nullptr);
    EXPECT_TRUE(root->g_bLoadGameUI.at("TXHZON"));

    // Another game keeps a loader and a mark of its own.
    Choose("DCEZON", kDiceTable, 0);
    EnterTable();
    ASSERT_TRUE(Shown());
    LeaveTable();
    // The two entries are the kept TXHZON loader and the new DCEZON one; each game has been
    // downloaded once, which makes two requests.
    EXPECT_EQ(root->g_mGameUI_mc.size(), 2u);
    EXPECT_EQ(patch->requestCount(), 2u);

    // Back to poker: no download, the screens are rebuilt before the module goes on the layer.
    Choose("TXHZON", kTable, 0);
    Calls().clear();
    root->EnterToGameUIProc("LobbyUI");
    // No loop time passes between the entry and this check, so a module that still had to load
    // could not be on the stage yet.
    EXPECT_TRUE(Shown()) << "shown at once, without a load";
    EXPECT_EQ(root->GetInterface("GameUI"), kept);
    // The order differs from the first entry. There the new root made its controller before
    // BuildSWFUI was called; here the root already exists, so the call comes first and brings a
    // new controller with it.
    EXPECT_EQ(Calls(),
              (Lines{"BuildSWFUI", "controller", "ezDoInit", "ezUpdateNetConnectStatus off"}));
    EXPECT_EQ(patch->requestCount(), 2u);
    EXPECT_FALSE(root->bc_g_mGCTParam->bNowLoadUI);
}

// What the table module's code schedules without naming an owner is the module's: leaving the
// table by the shell's path cancels every kind in both load modes, while the shell's own tween
// and timer run on. The work is held outside the controller, so only the cancel can stop it.
TEST_F(MainTableModuleTest, LeavingCancelsAllTheModuleScheduledAndNothingOfTheShells) {
    auto shellHolder = std::make_shared<rt::ValueHolder>();
    // The tween must outlast the whole case. Seven schedules in two modes advance the loop by at
    // least 14 x 3000 ms = 42 s, and isActive is checked after each of them.
    auto shellTween = rt::Tween::to(shellHolder, 60, {{"value", 100}});
    rt::Timer shellTimer(100);
    int shellTicks = 0;
    shellTimer.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { ++shellTicks; });
    shellTimer.start();

    struct Schedule {
        const char* kind;
        std::function<void(int& fired)> start;  // run as the module's code
    };
    std::vector<std::shared_ptr<rt::Object>> held;  // the module's objects, kept past the leave
    const Schedule schedules[] = {
        {"tween",
         [&](int& fired) {
             auto v = std::make_shared<rt::ValueHolder>();
             held.push_back(v);
             rt::TweenOptions o;
             o.onUpdate = [&fired] { ++fired; };
             rt::Tween::to(v, 30, {{"value", 1}}, o);
         }},
        {"delayed call", [](int& fired) { rt::Tween::delayedCall(2, [&fired] { ++fired; }); }},
        {"time-out", [this](int& fired) { loop.setTimeout([&fired] { ++fired; }, 2000); }},
        {"interval", [this](int& fired) { loop.setInterval([&fired] { ++fired; }, 500); }},
        {"frame handler", [this](int& fired) { loop.addFrameHandler([&fired] { ++fired; }); }},
        {"timer",
         [&](int& fired) {
             auto t = std::make_shared<rt::Timer>(250);
             held.push_back(t);
             t->addEventListener(rt::Timer::TIMER, [&fired](rt::Event&) { ++fired; });
             t->start();
         }},
        {"listener's time-out",
         [&](int& fired) {
             // Work scheduled from the module's own listener stays the module's.
             auto d = std::make_shared<rt::EventDispatcher>();
             held.push_back(d);
             d->addEventListener("go", [this, &fired](rt::Event&) {
                 loop.setTimeout([&fired] { ++fired; }, 1500);
             });
             // Two stages: the outer time-out dispatches "go" after 100 ms, and the listener then
             // sets the 1500 ms time-out that would count in fired.
             rt::EventLoop::current().setTimeout([d] { d->dispatchEvent("go"); }, 100);
         }},
    };
    for (int32_t mode : {1, 0}) {
        for (const Schedule& s : schedules) {
            SCOPED_TRACE(std::string(s.kind) + " mode " + std::to_string(mode));
            // Lives for one pass, while the scheduled callbacks hold it by reference, so the work
            // has to be gone before the pass ends.
            int fired = 0;
            held.clear();
            // ezDoInit runs on each entry, also when mode 0 reuses a kept module, so each pass
            // starts its own schedule.
            OnInit() = [&] { s.start(fired); };
            // A deferred call made on the leave, before the release.
            OnLeave() = [&] { loop.callLater([&fired] { ++fired; }); };
            Choose("TXHZON", kTable, mode);
            EnterTable();
            ASSERT_TRUE(Shown());
            auto module = root->GetInterface("GameUI");
            // Taken as the address of the rt::Object base and used as a bare key from here on.
            // After the leave the module may be destroyed, so the key must not be turned back into
            // an object.
            const void* key = static_cast<const rt::Object*>(module.get());
            // Lets the outer time-out fire before the leave. Otherwise the leave would cancel that
            // one, and the time-out set from the listener would never be put to the test.
            if (std::string_view(s.kind) == "listener's time-out") loop.advance(100);
            EXPECT_GT(rt::countOwned(key).total(), 0u) << "the module's work is its own";
            // Drops the case's own reference, which would otherwise keep the module alive through
            // the release.
            module.reset();
            LeaveTable();
            EXPECT_EQ(rt::countOwned(key).total(), 0u);
            const int ticksBefore = shellTicks;
            loop.advance(3000);
            EXPECT_EQ(fired, 0) << "nothing of the module runs after its release";
            EXPECT_GT(shellTicks, ticksBefore) << "the shell's timer runs on";
            EXPECT_TRUE(shellTween->isActive()) << "the shell's tween runs on";
        }
        root->callMethod("ReleaseGameUI");
    }
    // An active tween could still be standing still; a value above 0 shows that it moved.
    EXPECT_GT(shellHolder->value, 0);
}

TEST_F(MainTableModuleTest, LeavingBeforeTheModuleLoadedReleasesTheLoaderInBothModes) {
    // The server never answers this path, so the load is sure to be pending when the table is
    // left.
    patch->on("/slow.pkg", testkit::Reply::silence());
    for (int32_t mode : {0, 1}) {
        root->g_mOrbParam->sGameType = "TXHZON";
        root->g_mOrbParam->iLoadSWFUIMode = mode;
        root->g_mLobbyPathList->sGameUIFileName = patch->url("/slow.pkg");
        root->EnterToGameUIProc("LobbyUI");
        ASSERT_EQ(root->g_mGameUI_mc.size(), 1u) << mode;
        LeaveTable();
        // Mode 0 keeps a module only once it has loaded; an unfinished loader is dropped as in
        // mode 1.
        EXPECT_TRUE(root->g_mGameUI_mc.empty()) << mode;
        // Twice the 10000 ms after which a silent server is reported in the next case, so a load
        // that was still alive would have shown its box by now.
        loop.advance(20000);
        EXPECT_TRUE(root->boxes.empty()) << "a released load reports nothing";
    }
    // Without a loader the release changes nothing.
    root->callMethod("ReleaseGameUI");
    EXPECT_TRUE(root->g_mGameUI_mc.empty());
}

TEST_F(MainTableModuleTest, ALoadThatFailsOrTimesOutDropsTheLoaderAndShowsItsBox) {
    patch->on("/missing.pkg", testkit::Reply::text("no", 404));
    patch->on("/silent.pkg", testkit::Reply::silence());
    struct Case {
        const char* file;
        int64_t waitMs;
        ShownBox box;
        size_t attempts;
    };
    // A 404 is asked for three times before the box comes. A silent server is asked once and
    // reported after exactly 10000 ms.
    const Case cases[] = {
        {"/missing.pkg", 0, {"FileNotExist2", "load failed(Code:4)", 0}, 3},
        {"/silent.pkg", 10000, {"Normal", "load timed out(Code:4)", 0}, 1},
    };
    for (const Case& c : cases) {
        // The waits below end on the first box, so one left from the previous round would end them
        // at once.
        root->boxes.clear();
        const size_t before = patch->requestCount();
        root->g_mOrbParam->sGameType = "TXHZON";
        root->g_mLobbyPathList->sGameUIFileName = patch->url(c.file);
        // A zone hands over to its table with the packet step and the core's checks paused.
        root->bc_g_mGCTParam->bPausePktRun = true;
        root->bc_g_mGCTParam->bPauseMainLoopCheck = true;
        root->EnterToGameUIProc("LobbyUI");
        ASSERT_TRUE(loop.pumpUntil([&] { return patch->requestCount() > before; })) << c.file;
        if (c.waitMs > 0) {
            // Pins the limit from both sides: no box after 9999 ms, and the box once the last
            // millisecond has passed.
            loop.advance(c.waitMs - 1);
            EXPECT_TRUE(root->boxes.empty()) << c.file;
            loop.advance(1);
        }
        ASSERT_TRUE(loop.pumpUntil([&] { return !root->boxes.empty(); })) << c.file;
        EXPECT_EQ(root->boxes[0].sType, c.box.sType);
        EXPECT_EQ(root->boxes[0].sMeg, c.box.sMeg);
        EXPECT_EQ(root->boxes[0].iBtnMode, 0);
        EXPECT_EQ(patch->requestCount() - before, c.attempts) << c.file;
        EXPECT_TRUE(root->g_mGameUI_mc.empty()) << c.file;
        EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun) << "no table will lift the pause";
        EXPECT_FALSE(root->bc_g_mGCTParam->bPauseMainLoopCheck) << c.file;
        EXPECT_FALSE(root->g_bLoadGameUI.at("TXHZON"));
        // The load watchdog ends this table; until then packets stay held.
        EXPECT_EQ(Work(), "GameUI");
        EXPECT_TRUE(root->bc_g_mGCTParam->bNowLoadUI);
        LeaveTable();
    }
}

TEST_F(MainTableModuleTest, TheModuleExtensionComesFromThePathSettings) {
    EXPECT_EQ(bc::PicLoader::ModuleFileExt(), "pkg") << "the shipped settings say .pkg";
    rt::Json settings = ShippedSettings();
    settings["paths"]["sModuleFileExt"] = ".mod";
    auto orb = std::make_shared<OrbParam>();
    ASSERT_TRUE(orb->LoadBuildSettings(settings, "Linux"));
    // Building the shell is what hands the setting to PicLoader. The setting is written with a
    // dot, ".mod", and read back without it as "mod".
    auto shell = std::make_shared<app::Main>(orb);
    EXPECT_EQ(bc::PicLoader::ModuleFileExt(), "mod");
    EXPECT_TRUE(bc::PicLoader::IsModuleFile(shell->g_mLobbyPathList->sGameUIFileName + ".mod"));
    // The extension belongs to PicLoader as a whole and not to this shell, so it is put back for
    // the cases that run later in the same process.
    bc::PicLoader::SetModuleFileExt("pkg");
}

}  // namespace
