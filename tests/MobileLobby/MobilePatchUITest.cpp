// The patch screen on a test shell that offers the records and members the screen calls by name,
// patching real files from the testkit's patch server into a storage folder of the test.
#include "MobileLobby/MobilePatchUI.h"
#include "OrbAPI/LanguageText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/PatchList.h"
#include "runtime/display/Display.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using MobileLobby::MobilePatchUI;
using MobileLobby::PatchUI;

std::shared_ptr<PatchUI> MakeView() {
    auto domain = rt::ApplicationDomain::createChild();
    domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                     "/assets/packages/patch_ui.json"));
    auto view = std::dynamic_pointer_cast<PatchUI>(domain->instance("PatchUI"));
    EXPECT_NE(view, nullptr);
    return view;
}

std::shared_ptr<rt::Object> Record(const rt::Json& fields) {
    auto r = std::make_shared<rt::Object>();
    for (const auto& [k, v] : fields.items()) r->setDynamicProperty(k, rt::Value(v));
    return r;
}

struct MobilePatchUITest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    fs::path base, storage, served;
    std::unique_ptr<testkit::PatchServer> patch;
    std::shared_ptr<rt::Object> mainInfo, orb, paths, lang, gct;
    std::vector<std::string> calls;
    std::vector<std::string> progressTexts;
    rt::Console::Sink previousSink;

    void SetUp() override {
        previousSink = rt::Console::setSink([](std::string_view) {});
        std::string tmpl = (fs::temp_directory_path() / "patchui-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        storage = base / "storage";
        served = base / "served";
        fs::create_directories(storage);
        rt::Paths::setStorageRoot(storage);
        patch = std::make_unique<testkit::PatchServer>(served, "/MobilePatch/");

        mainInfo = Record({{"bLoadGamePatch", false},
                           {"sPatchList", rt::Json::array()},
                           {"iPatchVer", 7},
                           {"iNewPatchVer", 9},
                           {"iGamePatchVer", {{"DCEZON", 4}}},
                           {"sPatchLangPath", "TH/"}});
        orb = Record({{"sGameType", "TXHZON"}, {"sPatchGamePath", ""}});
        paths = Record({{"sPatchFilePath", patch->url("/MobilePatch/")},
                        {"sWritsLobbyModulePath", "LOBBY/"},
                        {"sWritsGameModulePath", ""}});
        lang = Record({{"PatchMsg1", "read failed"},
                       {"PatchMsg3", "patch failed, start again"},
                       {"PatchMsg4", "patching"},
                       {"PatchMsg5", "patched"}});
        gct = Record({{"bIsWidthScreen", false},
                      {"iMobileStageW", 480},
                      {"iMobileStageH", 320},
                      {"iMobileModifyPosX", -1},
                      {"iMobileModifyPosY", -1}});
        shell->setName("Main");
        shell->setDynamicProperty("g_mMainInfo", rt::Value(mainInfo));
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(paths));
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(lang));
        shell->setDynamicProperty("bc_g_mGCTParam", rt::Value(gct));
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            const std::string line = a.empty() ? "" : a[0].toString();
            const std::string head = "Proc == PatchFileProgress : ";
            if (line.starts_with(head)) {
                progressTexts.push_back(
                    line.substr(head.size(), line.find(' ', head.size()) - head.size()));
            }
            return rt::Value();
        });
        for (const char* name : {"bcSetLoadingPage", "bcSetMegBoxStatus", "StartRecordITLog",
                                 "SendReportITLog", "SaveLocalSetting", "LobbyPatchFinishToLogin",
                                 "EnterToLobbyUIProc", "UnloadInterface"}) {
            std::string n = name;
            shell->setDynamicMethod(n, [this, n](const rt::Args& a) {
                std::string s = n + "(";
                for (size_t i = 0; i < a.size() && (n != "bcSetMegBoxStatus" || i < 4); ++i)
                    s += (i ? "," : "") + a[i].toString();
                calls.push_back(s + ")");
                return rt::Value();
            });
        }
        stage->addChild(shell);
        stage->addChild(layer);
    }
    void TearDown() override {
        loop.runUntilIdle();
        patch.reset();
        fs::remove_all(base);
        rt::Console::setSink(previousSink);
    }
    void Serve(const std::string& path, const std::string& text) {
        fs::create_directories((served / path).parent_path());
        ASSERT_TRUE(rt::Files::writeText(served / path, text));
    }
    std::shared_ptr<MobilePatchUI> Start(const std::vector<std::string>& files) {
        mainInfo->setProperty("sPatchList", rt::Value(rt::Json(files)));
        auto screen = std::make_shared<MobilePatchUI>(MakeView());
        layer->addChild(screen);  // the shell's main layer: this starts the patch
        // The shared list may change meanwhile; the screen counts what it was given.
        mainInfo->setProperty("sPatchList", rt::Value(rt::Json::array({"x", "y", "z", "w"})));
        return screen;
    }
    // Runs until the patch ends.
    void RunToEnd() {
        loop.pumpUntil([&] {
            return Called("LobbyPatchFinishToLogin()") ||
                   Called("UnloadInterface(PatchUI,true,true)") ||
                   Called("bcSetMegBoxStatus(true,Relogin,patch failed, start again,0)");
        });
        loop.runUntilIdle();
    }
    bool Called(const std::string& c) const {
        for (const auto& x : calls)
            if (x == c) return true;
        return false;
    }
    bool SawText(const std::string& prefix) const {
        for (const auto& t : progressTexts)
            if (t.starts_with(prefix)) return true;
        return false;
    }
    std::string Stored(const std::string& p) {
        return rt::Files::readText(storage / p).value_or("<missing>");
    }
    rt::Value Info(std::string_view f) { return mainInfo->getProperty(f); }
};

TEST_F(MobilePatchUITest, LobbyPatchFetchesOnlyNewerFilesThenStoresTheVersionAndGoesToLogin) {
    Serve("VAZider/TH/PatchList.txt",
          "\xEF\xBB\xBF"
          R"({"AndroidNewVer": "2.0.15", "ListVer": 9, "DataList": [
              {"iVer": 5, "sFile": "VAZider/TH/LobbyModule/Old.swf"},
              {"iVer": "8", "sFile": "VAZider/TH/LobbyModule/GameListUI.swf"},
              {"iVer": 9, "sFile": "VAZider/TH/Lang/LangMsg.zip"},
              {"iVer": 9, "sFile": "VAZider/TH/note.txt"}]})");
    Serve("VAZider/TH/LobbyModule/GameListUI.swf", "menu module");
    const rt::Bytes zip = testpics::makeRawZip({{"LangMsg.xml", "<lang/>"}});
    fs::create_directories(served / "VAZider/TH/Lang");
    ASSERT_TRUE(rt::Files::writeBytes(served / "VAZider/TH/Lang/LangMsg.zip", zip));
    Serve("VAZider/TH/note.txt", "new note");
    rt::Files::writeText(storage / "TH/LOBBY/LobbyModule/Old.swf", "unchanged");

    auto list = app::PatchList::Decode(
        rt::Files::readText(served / "VAZider/TH/PatchList.txt").value_or(""));
    ASSERT_TRUE(list);
    auto lobby = app::PatchList::ReadLobbyList(*list, false, false);
    auto screen = Start(app::PatchList::FilesToPatch(lobby.DataList, Info("iPatchVer").toInt()));
    RunToEnd();

    for (const char* text : {"0/3(", "1/3(", "2/3("}) EXPECT_TRUE(SawText(text)) << text;
    EXPECT_EQ(progressTexts.back(), "3/3(100%)");
    auto panel = screen->g_mPatchUI->childAs<rt::DisplayObjectContainer>("PatchUI_mc");
    EXPECT_EQ(panel->childAs<rt::TextField>("PatchStatus_txt")->text(), "3/3(100%)");
    EXPECT_EQ(panel->childAs<rt::DisplayObject>("BarMask_mc")->scaleX(), 1);
    EXPECT_EQ(panel->childAs<rt::MovieClip>("Jin_mc")->currentFrame(), 2);
    EXPECT_EQ(panel->childAs<rt::TextField>("WorkStatus_txt")->text(), "patched");
    EXPECT_FALSE(panel->childAs<rt::DisplayObject>("WorkStatus_txt")->visible());

    EXPECT_EQ(Stored("TH/LOBBY/LobbyModule/GameListUI.swf"), "menu module");
    EXPECT_EQ(rt::Files::readBytes(storage / "TH/LOBBY/Lang/LangMsg.zip"), zip);
    EXPECT_EQ(Stored("TH/LOBBY/note.txt"), "new note");
    EXPECT_EQ(Stored("TH/LOBBY/LobbyModule/Old.swf"), "unchanged");
    for (const auto& r : patch->requests()) EXPECT_EQ(r.path.find("Old.swf"), std::string::npos);

    EXPECT_EQ(Info("iPatchVer").toInt(), 9);
    EXPECT_EQ(Info("sPatchList").toJson(), rt::Json::array());
    EXPECT_EQ(calls.front(), "bcSetLoadingPage(1,)");
    EXPECT_TRUE(Called("StartRecordITLog()"));
    EXPECT_TRUE(Called("SendReportITLog(Load_PatchFile_Write_OK)"));
    EXPECT_TRUE(Called("SaveLocalSetting()"));
    EXPECT_EQ(calls.back(), "LobbyPatchFinishToLogin()");
    EXPECT_EQ(screen->g_mPatchCtrl, nullptr);
}

TEST_F(MobilePatchUITest, GamePatchStoresThatGamesVersionAndReturnsToTheLobby) {
    mainInfo->setProperty("bLoadGamePatch", rt::Value(true));
    mainInfo->setProperty("iNewPatchVer", rt::Value(14));
    orb->setProperty("sPatchGamePath", rt::Value(patch->url("/MobilePatch/TXH/TH/")));
    paths->setProperty("sWritsGameModulePath", rt::Value("TXH/"));
    Serve("TXH/TH/GameModule/TableMain.swf", "table");

    auto screen = Start({"TH/GameModule/TableMain.swf"});
    RunToEnd();

    EXPECT_EQ(Stored("TH/TXH/GameModule/TableMain.swf"), "table");
    EXPECT_EQ(Info("iGamePatchVer").toJson(), (rt::Json{{"DCEZON", 4}, {"TXHZON", 14}}));
    EXPECT_EQ(Info("iPatchVer").toInt(), 7) << "the lobby's version stays";
    EXPECT_TRUE(Called("SendReportITLog(Load_PatchGameFile_OK)"));
    EXPECT_TRUE(Called("EnterToLobbyUIProc(PatchUI,false,true)"));
    EXPECT_EQ(calls.back(), "UnloadInterface(PatchUI,true,true)");
    EXPECT_FALSE(Called("LobbyPatchFinishToLogin()"));
}

TEST_F(MobilePatchUITest, FailedFileShowsTheReloginBoxAndKeepsTheStoredVersion) {
    Serve("VAZider/TH/a.txt", "new a");
    Serve("VAZider/TH/c.txt", "new c");
    // The host lacks the second file, or the list names one that would leave the storage folder.
    for (const char* second : {"VAZider/TH/b.txt", "VAZider/TH/../../../b.txt"}) {
        SCOPED_TRACE(second);
        calls.clear();
        rt::Files::writeText(storage / "TH/LOBBY/a.txt", "old a");

        auto screen = Start({"VAZider/TH/a.txt", second, "VAZider/TH/c.txt"});
        RunToEnd();

        EXPECT_TRUE(Called("bcSetMegBoxStatus(true,Relogin,patch failed, start again,0)"));
        EXPECT_TRUE(Called("SendReportITLog(Load_PatchFile_Error)"));
        EXPECT_EQ(Info("iPatchVer").toInt(), 7);
        EXPECT_EQ(Stored("TH/LOBBY/a.txt"), "new a") << "files written before the failure stay";
        EXPECT_FALSE(fs::exists(storage / "TH/LOBBY/c.txt"));
        EXPECT_FALSE(fs::exists(base / "b.txt"));
        auto panel = screen->g_mPatchUI->childAs<rt::DisplayObjectContainer>("PatchUI_mc");
        EXPECT_EQ(panel->childAs<rt::TextField>("WorkStatus_txt")->text(), "b.txt read failed");
        EXPECT_FALSE(Called("SaveLocalSetting()"));
        EXPECT_FALSE(Called("LobbyPatchFinishToLogin()"));

        screen->DisposeUI("Main");
        EXPECT_EQ(screen->g_mPatchCtrl, nullptr);
        loop.runUntilIdle();
    }
}

TEST_F(MobilePatchUITest, AListPathThatLeavesStorageInAnyFormFailsBeforeItsFetch) {
    Serve("VAZider/TH/a.txt", "new a");
    Serve("VAZider/TH/c.txt", "new c");
    // As the patch list writes them: JSON escapes, URL escapes, a backslash, an absolute path.
    const char* escaped[] = {
        R"(VAZider/TH/\u002e\u002e/\u002e\u002e/\u002e\u002e/b.txt)",
        R"(VAZider/TH/%2e%2e/%2e%2e/%2e%2e/b.txt)",
        R"(VAZider/TH/%2E%2E%2f%2e%2e%2fb.txt)",
        R"(VAZider/TH/..\\..\\b.txt)",
        R"(/VAZider/TH/b.txt)",
    };
    for (const char* path : escaped) {
        SCOPED_TRACE(path);
        calls.clear();
        auto list = app::PatchList::Decode(std::string(R"({"ListVer": 9, "DataList": [)") +
                                           R"({"iVer": 9, "sFile": "VAZider/TH/a.txt"},)" +
                                           R"({"iVer": 9, "sFile": ")" + path + R"("},)" +
                                           R"({"iVer": 9, "sFile": "VAZider/TH/c.txt"}]})");
        ASSERT_TRUE(list);
        auto lobby = app::PatchList::ReadLobbyList(*list, false, false);
        const auto files = app::PatchList::FilesToPatch(lobby.DataList, 7);
        ASSERT_EQ(files.size(), 3u);
        const size_t before = patch->requestCount();

        auto screen = Start(files);
        RunToEnd();

        EXPECT_TRUE(Called("bcSetMegBoxStatus(true,Relogin,patch failed, start again,0)"));
        EXPECT_EQ(patch->requestCount(), before + 1) << "only the first file was fetched";
        EXPECT_EQ(Info("iPatchVer").toInt(), 7);
        EXPECT_FALSE(fs::exists(storage / "TH/LOBBY/c.txt"));
        EXPECT_FALSE(fs::exists(base / "b.txt"));
        EXPECT_FALSE(fs::exists(storage / "b.txt"));
        screen->DisposeUI("Main");
        loop.runUntilIdle();
    }
}

TEST_F(MobilePatchUITest, AFileOverTheBuildsSizeLimitFailsAndKeepsTheStoredVersion) {
    orb->setDynamicProperty("iPatchFileMaxBytes", rt::Value(int64_t{10}));
    Serve("VAZider/TH/a.txt", "ten bytes!");
    Serve("VAZider/TH/b.txt", "eleven byte");
    rt::Files::writeText(storage / "TH/LOBBY/b.txt", "old b");

    auto screen = Start({"VAZider/TH/a.txt", "VAZider/TH/b.txt"});
    RunToEnd();

    EXPECT_EQ(Stored("TH/LOBBY/a.txt"), "ten bytes!");
    EXPECT_EQ(Stored("TH/LOBBY/b.txt"), "old b");
    EXPECT_TRUE(Called("bcSetMegBoxStatus(true,Relogin,patch failed, start again,0)"));
    EXPECT_EQ(Info("iPatchVer").toInt(), 7);
    EXPECT_EQ(patch->requestCount(), 2u) << "a file over the limit is not fetched again";
}

// The language file lacks the box's and the status's keys: a fixed text shows, never "null" or a
// key's name; a file the storage does not take names the storage folder on the status line.
TEST_F(MobilePatchUITest, AMissingLanguageKeyShowsTheFixedTextAndAWriteFailureNamesTheStorage) {
    Serve("VAZider/TH/a.txt", "new a");
    shell->setDynamicProperty("g_mLanguageObj", rt::Value(Record({{"PatchMsg4", "patching"}})));
    // The lobby's folder is taken by a file: nothing can be written under it.
    fs::create_directories(storage / "TH");
    std::ofstream(storage / "TH" / "LOBBY") << "a file";
    auto screen = Start({"VAZider/TH/a.txt"});
    const std::string boxStart = "bcSetMegBoxStatus(true,Relogin,";
    loop.pumpUntil([&] {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.starts_with(boxStart); });
    });
    loop.runUntilIdle();
    const std::string fixed(OrbAPI::kMissingLanguageText);
    EXPECT_TRUE(Called(boxStart + fixed + ",0)"));
    auto panel = screen->g_mPatchUI->childAs<rt::DisplayObjectContainer>("PatchUI_mc");
    EXPECT_EQ(panel->childAs<rt::TextField>("WorkStatus_txt")->text(),
              "a.txt " + fixed + " (" + rt::Paths::storageRoot().string() + ")");
    EXPECT_EQ(Info("iPatchVer").toInt(), 7);
    screen->DisposeUI("Main");
    loop.runUntilIdle();
}

TEST_F(MobilePatchUITest, ViewFitsBothScreenShapes) {
    struct Case {
        bool wide;
        double w, h;
        int frame;
        double x, y;
    };
    const Case cases[] = {{false, 480, 400, 2, 0, 65}, {true, 640, 270, 1, 80, 0}};
    for (const Case& c : cases) {
        gct->setProperty("bIsWidthScreen", rt::Value(c.wide));
        gct->setProperty("iMobileStageW", rt::Value(c.w));
        gct->setProperty("iMobileStageH", rt::Value(c.h));
        gct->setProperty("iMobileModifyPosX", rt::Value(0));
        gct->setProperty("iMobileModifyPosY", rt::Value(0));
        auto view = MakeView();
        layer->addChild(view);
        EXPECT_EQ(view->currentFrame(), c.frame);
        EXPECT_DOUBLE_EQ(view->scaleX(), 1);
        EXPECT_DOUBLE_EQ(view->x(), c.x);
        EXPECT_DOUBLE_EQ(view->y(), c.y);
        view->UpdatePatchBar(0.5);
        auto jin = view->childAs<rt::DisplayObjectContainer>("PatchUI_mc")
                       ->childAs<rt::MovieClip>("Jin_mc");
        EXPECT_DOUBLE_EQ(jin->x(), view->g_JinX + 0.5 * PatchUI::kBarLength + 10);
        EXPECT_EQ(jin->currentFrame(), 1);
        layer->removeChild(view.get());
    }
}

}  // namespace
