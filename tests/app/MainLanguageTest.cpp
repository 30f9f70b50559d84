/*
 * Drives the shell root through loading its language texts: a zipped XML file is fetched, its
 * texts land in the root's table, a lobby file moves the work on to the lobby patch list, and a
 * game file leaves the work as it was. A test sets addresses and flags on a started root, calls
 * LoadLanguageInfo, pumps the loop until the work changes or a box appears, and then checks texts,
 * boxes, paths and copied files. The setup has to come before the load, because a good lobby load
 * goes straight on to the next step. MainLocalFiles builds on the same fixture to test the choice
 * between app storage and the install folder. The other tests cover public notes and the text a
 * box shows when its key is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "OrbAPI/LanguageText.h"
#include "ShellFixture.h"
#include "app/MsgWinUI.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/native/Device.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "testkit/TestWebServer.h"

namespace {

using testkit::Reply;

// Holds one web server for the whole test, so replies registered for a first root still answer a
// second one made in the same test.
class MainLanguage : public ShellFixture {
protected:
    // A started root: the core's start hook has run, so the work names that follow are the shell's.
    RecordingMain& Started() {
        MakeRoot();
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        // With debug mode on, a loaded file leaves the core's system texts alone; it is off here
        // so that tests see them replaced.
        root->bc_g_mGCTParam->bDebugMode = false;
        return *root;
    }
    // A zip made by the zip tool whose first entry holds `text`.
    std::string Zip(const std::string& text) {
        // Each call gets its own folder (zip-1, zip-2, ...), because the zip tool adds to an
        // archive that already exists, and an old entry could then come along.
        const auto src = dir / ("zip-" + std::to_string(++zips));
        std::filesystem::create_directories(src);
        rt::Files::writeText(src / "IosLangMsg.xml", text);
        // Changing into the folder first stores the entry under its bare name, without the
        // temporary path.
        const std::string cmd = "cd '" + src.string() + "' && zip -q l.zip IosLangMsg.xml";
        // EXPECT rather than ASSERT, since ASSERT needs a void function. If the tool fails and
        // leaves no archive, the caller gets an empty string.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        auto bytes = rt::Files::readBytes(src / "l.zip");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    // Stopping at a box as well makes a failed load end the wait at once instead of running into
    // the pump's limit. A true result does not tell which of the two happened, so callers check
    // the boxes or the work afterwards.
    bool PumpUntilBoxOr(const std::function<bool()>& done) {
        return loop.pumpUntil([&] { return !root->boxes.empty() || done(); });
    }

    testkit::TestWebServer web;
    int zips = 0;
};

// The device lists only Chinese and English while the root is built and changes to Thai after
// MakeRoot has returned, so a root that followed the device would not come out with "th" and
// "TH/".
TEST_F(MainLanguage, BuildsTheLobbyPathsInTheBuildsLanguageWhateverTheDevice) {
    rt::Device::setLanguages({"zh-Hant", "en"});
    auto& m = MakeRoot();
    rt::Device::setLanguages({"th"});
    EXPECT_EQ(m.g_mOrbParam->sGateWayLang, "th");
    EXPECT_EQ(m.g_mMainInfo->sPatchLangPath, "TH/");
    const std::string& file = m.g_mLobbyPathList->sLanguageInfoFile;
    EXPECT_EQ(file, m.g_mLobbyPathList->sPatchFilePath + "VAZider/TH/LangMsgIOS.zip");
    EXPECT_EQ(m.g_mLobbyPathList->sPatchConfigFileName,
              m.g_mLobbyPathList->sPatchFilePath + "VAZider/TH/PatchList.txt");
}

TEST_F(MainLanguage, LoadsTheBuiltLobbyFileAndRunsTheLobbyStepsOncePerProcess) {
    auto& m = Started();
    // Serves the patch folder of the build tree, so the texts checked below are those of the real
    // language file and not of a sample.
    web.serveFolder("/MobilePatch/", CASINO_BINARY_DIR "/assets/patch");
    const std::string file = web.url("/MobilePatch/VAZider/TH/LangMsgIOS.zip");
    // The road goes on to a lobby patch list that offers nothing new.
    web.on("/PatchList.txt",
           Reply::text(
               rt::Json{{"AndroidNewVer", m.bc_g_mGCTParam->sClientVer}, {"ListVer", 0}}.dump()));
    // Has to be set before the load: once the texts are in, the root asks for this list without
    // another call from the test.
    m.g_mLobbyPathList->sPatchConfigFileName = web.url("/PatchList.txt");
    m.LoadLanguageInfo(file);
    // The work name changes inside LoadLanguageInfo itself, before the loop has run, which is why
    // leaving "DoLoadLang" can serve as the end signal in the next wait.
    EXPECT_EQ(Work(), "DoLoadLang");
    ASSERT_TRUE(PumpUntilBoxOr([&] { return Work() != "DoLoadLang"; }));
    EXPECT_TRUE(m.boxes.empty());
    EXPECT_EQ(m.milestones, std::vector<std::string>{"Load_Lang_OK"});
    // The file's bare ampersand sequences became text by the conventions.
    EXPECT_NE(m.GetLanguageText("MainMsg6").find('\n'), std::string::npos);
    // The game's name is filled in while loading; the game file test below shows the same with
    // "&gn" in its own text.
    EXPECT_EQ(m.GetLanguageText("MainMsg20"), "อุปกรณ์นี้ไม่รองรับ " + m.g_mOrbParam->sGameChtName);
    // Sequences such as &p0 and &p1 are not replaced by the load and must still be in the table as
    // written.
    EXPECT_EQ(m.GetLanguageText("BlindMsg0"), "&p0/&p1=100/200=500/1000");
    // Outside debug mode the load also copies texts into the core's system messages, here BCMsg4
    // under LOAD_UI_TIMEOUT.
    EXPECT_EQ(m.bc_g_mSystemMegObj["LOAD_UI_TIMEOUT"], m.GetLanguageText("BCMsg4"));
    // The file carries the texts of the boxes and status lines of the shell's, the login's, the
    // patch screen's and the lobby's own screens.
    for (const char* key :
         {"Loading0",  "LoginMsg0",  "LoginMsg1",  "LoginMsg3",   "LoginMsg4",  "LoginMsg5",
          "LoginMsg6", "LoginMsg7",  "LoginMsg10", "PatchMsg1",   "PatchMsg2",  "PatchMsg3",
          "PatchMsg4", "PatchMsg5",  "LobbyMsg0",  "LobbyMsg1",   "LobbyMsg3",  "LobbyMsg4",
          "LobbyMsg6", "LobbyMsg11", "LobbyMsg12", "ProfileMsg2", "SocialMsg0", "MainMsg2",
          "MainMsg3",  "MainMsg9",   "MainMsg10",  "MainMsg13",   "MainMsg14",  "MainMsg16",
          "MainMsg17", "MainMsg18",  "StoreMsg22"})
        EXPECT_FALSE(m.GetLanguageText(key).empty()) << key;
    // The reader trims a text's leading space: the texts a nickname goes in front of start with a
    // no-break space instead, so the nickname keeps its gap.
    for (const char* key : {"LobbyMsg6", "SocialMsg8", "SocialMsg10", "SocialMsg11", "SocialMsg12"})
        EXPECT_EQ(m.GetLanguageText(key).rfind("\u00A0", 0), 0u) << key;
    // The social window's status names: 54 names joined by single ampersands.
    const std::string names = m.GetLanguageText("SocialMsg24");
    // 54 names need 53 separators. An ampersand swallowed by the sequence conversion, or one too
    // many, would shift every later name and shows up in this count.
    EXPECT_EQ(std::count(names.begin(), names.end(), '&'), 53) << names;
    EXPECT_EQ(names.rfind("ออกจากระบบ&", 0), 0u) << names;
    EXPECT_EQ(m.g_mMainInfo->sLocalGameVer, "");
    // The built file leads to app storage; the install folder branch is tested in MainLocalFiles.
    EXPECT_FALSE(m.g_mMainInfo->bLoadLocalGameFile);
    EXPECT_EQ(m.g_mOrbParam->sLoadAppFilePath, m.g_mOrbParam->sStorageAppFilePath);
    EXPECT_EQ(Work(), "DoLoadPatch");  // the local settings lead on to the lobby patch list
    EXPECT_EQ(m.g_mMainInfo->iAppOpenCount, 1);
    ASSERT_GE(web.requestCount(), 1u);
    // The language file is the first thing asked of this server, so it is request 0; the patch
    // list request can only follow it.
    EXPECT_EQ(web.requests()[0].path, "/MobilePatch/VAZider/TH/LangMsgIOS.zip");
    EXPECT_EQ(web.requests()[0].query.rfind("v=", 0), 0u);

    // A second lobby load in the same process counts no second start; the finished load leaves
    // no watchdog behind. The shared loader serves one file at a time: the road to the login
    // ends first.
    ASSERT_TRUE(PumpUntilBoxOr([&] { return Work() == "LoginUI"; }));
    m.LoadLanguageInfo(file);
    ASSERT_TRUE(PumpUntilBoxOr([&] { return Work() != "DoLoadLang"; }));
    EXPECT_EQ(m.g_mMainInfo->iAppOpenCount, 1);
    // Moves the clock one second past the process limit. A watchdog left running by the finished
    // load would raise its box within that time.
    loop.advance(m.g_mMainInfo->iCheckProcTimeoutMax + 1000);
    // The streamed boxes[0] is evaluated only when the expectation fails, that is when a box
    // exists, so it is not read from an empty list.
    EXPECT_TRUE(m.boxes.empty()) << m.boxes[0].sType << " " << m.boxes[0].sMeg;
}

// The table is seeded with a lobby text under a key that the game file also has, so the test sees
// both an overwritten key and a newly added one.
TEST_F(MainLanguage, AGameFileFromAppStorageMergesIntoTheTable) {
    auto& m = Started();
    m.g_mLanguageObj["Shared"] = "lobby";
    const auto zip = Zip("<data><Shared>game &gn</Shared><GameOnly>g</GameOnly></data>");
    // The path below the "storage" folder matches what follows "app-storage:/" in the load call,
    // so no web request is needed for the zip.
    rt::Files::writeBytes(dir / "storage" / "TH" / "Dice" / "IosLangMsg.zip",
                          std::vector<uint8_t>(zip.begin(), zip.end()));
    const std::string work = Work();
    // The game's patch list comes next; what it leads to is the game selection's business.
    web.on("/iOSPatchList.txt", Reply::text("{}"));
    m.g_mLobbyPathList->sGamePatchConfigFileName = web.url("/iOSPatchList.txt");
    m.LoadLanguageInfo("app-storage:/TH/Dice/IosLangMsg.zip", true);
    // Waits on a text instead of the work name, because a game load does not change the work and a
    // wait on it would not end.
    ASSERT_TRUE(PumpUntilBoxOr([&] { return !m.GetLanguageText("GameOnly").empty(); }));
    EXPECT_TRUE(m.boxes.empty());
    EXPECT_EQ(m.GetLanguageText("Shared"), "game " + m.g_mOrbParam->sGameChtName);
    EXPECT_EQ(Work(), work);  // a game file changes no work
}

TEST_F(MainLanguage, DebugBuildsKeepTheCoresSystemTexts) {
    auto& m = Started();
    // Started switches debug mode off, so it can only be turned on after that call.
    m.bc_g_mGCTParam->bDebugMode = true;
    // A copy taken before the load, so the comparison at the end covers the whole set of system
    // texts and not just the one in the file.
    const rt::Json before = m.bc_g_mSystemMegObj;
    web.on("/l.zip", Reply::text(Zip("<data><BCMsg4>other</BCMsg4></data>")));
    m.LoadLanguageInfo(web.url("/l.zip"));
    ASSERT_TRUE(PumpUntilBoxOr([&] { return Work() != "DoLoadLang"; }));
    EXPECT_EQ(m.GetLanguageText("BCMsg4"), "other");
    EXPECT_EQ(m.bc_g_mSystemMegObj, before);
}

// Each row runs on a new root and a new server. Lobby failures offer a reload of the language,
// game failures show a plain box and go to page 1.
TEST_F(MainLanguage, FailuresShowTheirBoxByFileKind) {
    // Empty is a valid zip around an empty text, Unreadable has an unclosed tag, Missing registers
    // no reply at all, and Silent takes the request without answering.
    enum class Reply_ { Empty, Unreadable, Missing, Silent };
    struct Case {
        const char* name;
        bool bIsGame;
        Reply_ reply;
        const char* box;
        // The number handed to MainMsg; the expected box text is that message followed by the
        // guest service link text.
        size_t msg;
        const char* work;  // the work afterwards ("" = unchanged)
        bool gamePathKept;
        const char* milestone;  // "" = none
    };
    // An empty or broken lobby file still reports "Load_Lang_OK" and keeps "DoLoadLang", since the
    // download itself succeeded and only the content failed. A missing or silent one changes the
    // work to "DoLoadLangError". For a game file, missing and silent share message 2 and clear the
    // game path, while an empty file keeps it.
    const Case cases[] = {
        {"lobby empty", false, Reply_::Empty, "ReloadLanguage", 1, "DoLoadLang", true,
         "Load_Lang_OK"},
        {"lobby unreadable", false, Reply_::Unreadable, "ReloadLanguage", 1, "DoLoadLang", true,
         "Load_Lang_OK"},
        {"lobby missing", false, Reply_::Missing, "ReloadLanguage", 2, "DoLoadLangError", true, ""},
        {"lobby silent", false, Reply_::Silent, "ReloadLanguage", 3, "DoLoadLangError", true,
         "Load_Lang_TimeOut"},
        {"game empty", true, Reply_::Empty, "Normal", 1, "", true, ""},
        {"game missing", true, Reply_::Missing, "Normal", 2, "", false, ""},
        {"game silent", true, Reply_::Silent, "Normal", 2, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Started();
        // A server per row starts with no replies and no requests, so the missing case finds
        // nothing left by an earlier row and the request count below starts at zero.
        testkit::TestWebServer server;
        if (c.reply == Reply_::Empty) server.on("/f.zip", Reply::text(Zip("")));
        if (c.reply == Reply_::Unreadable)
            server.on("/f.zip", Reply::text(Zip("<data><a>1</data>")));
        if (c.reply == Reply_::Silent) server.on("/f.zip", Reply::silence());
        // Filled in beforehand, so that the check further down can tell a cleared path from one
        // that was kept.
        m.g_mOrbParam->sPatchGamePath = "Dice/";
        const std::string before = Work();
        m.LoadLanguageInfo(server.url("/f.zip"), c.bIsGame);
        if (c.reply == Reply_::Silent) {
            // The request has to reach the server before the clock jumps 20 seconds; that way it
            // is the wait for the answer that runs out.
            ASSERT_TRUE(loop.pumpUntil([&] { return server.requestCount() >= 1; }));
            loop.advance(20000);
        }
        // The condition is never true, so only a box can end this wait successfully.
        ASSERT_TRUE(PumpUntilBoxOr([] { return false; }));
        ASSERT_EQ(m.boxes.size(), 1u);
        EXPECT_EQ(m.boxes[0].sType, c.box);
        EXPECT_EQ(m.boxes[0].sMeg,
                  m.g_mMainInfo->MainMsg(c.msg) + m.g_mMainInfo->sLinkGuestService);
        EXPECT_EQ(m.boxes[0].iBtnMode, 0);
        EXPECT_EQ(Work(), std::string(c.work).empty() ? before : c.work);
        EXPECT_EQ(m.g_mOrbParam->sPatchGamePath.empty(), !c.gamePathKept);
        EXPECT_EQ(m.milestones.empty() ? "" : m.milestones.back(), std::string(c.milestone));
        EXPECT_EQ(m.g_mTxtLoader, nullptr);  // dropped; the next load makes a new one
        if (c.bIsGame) {
            ASSERT_FALSE(m.pages.empty());
            EXPECT_EQ(m.pages.back(), 1);
        }
        // The root is taken off the stage and released before the next row builds its own. The
        // reference m is dead after the reset and is bound anew at the top of the loop.
        stage.removeChild(root.get());
        root.reset();
    }
}

// Only a note that parses as JSON reaches the lobby. Bad JSON, an empty body and a missing file
// raise no box, and the last two also drop the loader.
TEST_F(MainLanguage, PublicNotesReachTheLobbyAndFailuresPassSilently) {
    auto& m = Started();
    auto lobby = std::make_shared<rt::Sprite>();
    std::vector<rt::Json> notes;
    // Stands in for the lobby's method and keeps what it receives as JSON, so the last check
    // compares parsed data and not the raw text.
    lobby->setDynamicMethod("SetPublicNote", [&notes](const rt::Args& a) {
        notes.push_back(a.at(0).toJson());
        return rt::Value();
    });
    m.g_mLobbyUI_mc = lobby;
    web.on("/note.txt", Reply::text(R"({"A":["hello"]})"));
    web.on("/bad.txt", Reply::text("{not json"));
    web.on("/empty.txt", Reply::text(""));
    struct Case {
        const char* path;
        // A running total over the rows: the first row delivers one note and the rest must leave
        // it at 1, so the good note has to come first.
        size_t notes;
        bool loaderKept;
        const char* body;  // what a kept loader holds once done
    };
    for (const Case& c :
         {Case{"/note.txt", 1, true, R"({"A":["hello"]})"}, Case{"/bad.txt", 1, true, "{not json"},
          Case{"/empty.txt", 1, false, ""}, Case{"/missing.txt", 1, false, ""}}) {
        SCOPED_TRACE(c.path);
        m.LoadNoteInfo(web.url(c.path));
        // Done when the loader has the text, or has been dropped.
        ASSERT_TRUE(loop.pumpUntil([&] {
            // Compares the text and not just the pointer, because the loader kept from "/note.txt"
            // could otherwise satisfy the wait for "/bad.txt" before its text is there.
            return c.loaderKept ? m.g_mNoteLoader->GetTxtData() == c.body : !m.g_mNoteLoader;
        }));
        // Lets work that is still queued finish, so a note delivered late would be counted here
        // and not in the next row.
        loop.runUntilIdle();
        EXPECT_EQ(notes.size(), c.notes);
        EXPECT_EQ(m.g_mNoteLoader != nullptr, c.loaderKept);
        EXPECT_TRUE(m.boxes.empty());
    }
    EXPECT_EQ(notes[0], (rt::Json{{"A", {"hello"}}}));
}

}  // namespace

namespace {

// Adds a lobby load whose outcome of the version check is set by the test. The files it works on
// lie under the test's own folder, so a second root in the same test finds what the first one
// copied.
class MainLocalFiles : public MainLanguage {
protected:
    // A lobby file naming version 2.1.4, and an app at 2.1.5 whose install folder has the lobby.
    void LoadLobbyFile(RecordingMain& m, bool bNewer) {
        // Replaces the version check: it records both arguments and returns the wanted answer.
        // These tests therefore cover what follows from the decision, not the comparison of the
        // numbers.
        m.setDynamicMethod("CheckiOSIsLocalVer", [this, bNewer](const rt::Args& a) {
            versions = a.at(0).toString() + " " + a.at(1).toString();
            return rt::Value(bNewer);
        });
        m.bc_g_mGCTParam->sClientVer = "2.1.5";
        m.g_mOrbParam->sPatchIP = "patch.test";
        // In install folder mode the part before "VAZider" is exchanged, so this address becomes
        // "./External/VAZider/TH/PatchList.txt"; otherwise it stays a web address.
        m.g_mLobbyPathList->sPatchConfigFileName =
            "https://patch.test/MobilePatch/VAZider/TH/PatchList.txt";
        web.on("/l.zip", Reply::text(Zip("<data><LocalGameMsg0>2.1.4</LocalGameMsg0></data>")));
        // The install folder's lobby patch list, read in install-folder mode.
        rt::Files::writeText(dir / "install" / "External" / "VAZider" / "TH" / "PatchList.txt",
                             rt::Json{{"AndroidNewVer", "2.1.5"}, {"ListVer", 0}}.dump());
        m.LoadLanguageInfo(web.url("/l.zip"));
        ASSERT_TRUE(PumpUntilBoxOr([&] { return Work() != "DoLoadLang"; }));
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(m.boxes.empty());
    }
    // The app's version and the lobby file's, joined by a space as in "2.1.5 2.1.4"; empty until
    // the check is called.
    std::string versions;
};

TEST_F(MainLocalFiles, ANewerAppReadsTheLobbyFromItsInstallFolderAndCopiesItOnce) {
    auto& m = Started();
    const auto install = dir / "install" / "External";
    rt::Files::writeText(install / "VAZider" / "TH" / "LobbySWF" / "GameListUI.pkg", "menu");
    rt::Files::writeText(install / "BuildLocalVer.txt", "built");
    rt::Files::writeText(dir / "storage" / "TH" / "old.txt", "stale");
    // Taken before the load, which rewrites this path; the expected new path is built from the old
    // one.
    const std::string menu = m.g_mLobbyPathList->sGameMenuFileName;
    LoadLobbyFile(m, true);
    EXPECT_EQ(versions, "2.1.5 2.1.4");
    EXPECT_TRUE(m.g_mMainInfo->bLoadLocalGameFile);
    EXPECT_EQ(m.g_mOrbParam->sLoadAppFilePath, "./");
    // The install folder has no LOBBY level. What follows "LOBBY/" (6 characters) is appended to
    // the install path, so a tail of "LOBBY/LobbySWF/X.pkg" becomes
    // "./External/VAZider/TH/LobbySWF/X.pkg".
    EXPECT_EQ(m.g_mLobbyPathList->sGameMenuFileName,
              "./External/VAZider/TH/" + menu.substr(menu.find("LOBBY/") + 6));
    EXPECT_EQ(m.g_mLobbyPathList->sPatchConfigFileName, "./External/VAZider/TH/PatchList.txt");
    // The marker's name carries the app version, so a different version looks for a different
    // marker.
    EXPECT_EQ(m.g_mMainInfo->sLoadGameBuildFilePath, "TH/2.1.5_BuildLocalVer.txt");
    const auto storage = dir / "storage" / "TH";
    // The language folder in storage is emptied before the copy, so nothing from an older version
    // stays beside the new files.
    EXPECT_FALSE(std::filesystem::exists(storage / "old.txt"));
    // The copy puts the LOBBY level back: VAZider/TH/LobbySWF in the install folder becomes
    // TH/LOBBY/LobbySWF in storage.
    EXPECT_EQ(rt::Files::readText(storage / "LOBBY" / "LobbySWF" / "GameListUI.pkg"), "menu");
    EXPECT_EQ(rt::Files::readText(storage / "2.1.5_BuildLocalVer.txt"), "built");

    // The marker is there now: a later start of the same version copies nothing.
    rt::Files::writeText(storage / "kept.txt", "mine");
    stage.removeChild(root.get());
    // Started makes another root over the same folders, which is what a later start of the app
    // looks like. The reference m is not used from here on.
    auto& again = Started();
    LoadLobbyFile(again, true);
    // A repeated copy would have emptied the folder first, so this file surviving shows that the
    // marker stopped it.
    EXPECT_TRUE(std::filesystem::exists(storage / "kept.txt"));
}

TEST_F(MainLocalFiles, TheDesktopTestBuildFirstCopiesItsTreesInstallFiles) {
    const auto desktop = dir / "desktop";
    rt::Paths::setDesktopRoot(desktop);
    const auto tree = desktop / "localgame" / "ios_localtest" / "External";
    rt::Files::writeText(tree / "VAZider" / "TH" / "LobbySWF" / "GameListUI.pkg", "tree menu");
    // The tree needs its own patch list: it replaces the whole install folder, including the list
    // that LoadLobbyFile writes there.
    rt::Files::writeText(tree / "VAZider" / "TH" / "PatchList.txt",
                         rt::Json{{"AndroidNewVer", "2.1.5"}, {"ListVer", 0}}.dump());
    const auto install = dir / "install" / "External";
    rt::Files::writeText(install / "old.pkg", "stale");
    auto& m = Started();
    m.g_mOrbParam->biOSLocalGameTest = true;
    LoadLobbyFile(m, true);
    // The tree's folder replaced the app folder's before the decision read it.
    EXPECT_FALSE(std::filesystem::exists(install / "old.pkg"));
    EXPECT_EQ(rt::Files::readText(install / "VAZider" / "TH" / "LobbySWF" / "GameListUI.pkg"),
              "tree menu");
    EXPECT_EQ(rt::Files::readText(dir / "storage" / "TH" / "LOBBY" / "LobbySWF" / "GameListUI.pkg"),
              "tree menu");

    // A test folder that climbs out of its root copies nothing.
    rt::Files::writeText(dir / "elsewhere" / "External" / "x.pkg", "outside");
    rt::Files::writeText(install / "kept.pkg", "kept");
    stage.removeChild(root.get());
    auto& again = Started();
    again.g_mOrbParam->biOSLocalGameTest = true;
    again.g_mOrbParam->sLocalAppTestFilePath = "../elsewhere/";
    // Drops the lines logged during the start, so the message looked for below comes from this
    // load.
    again.lines.clear();
    LoadLobbyFile(again, true);
    EXPECT_TRUE(std::filesystem::exists(install / "kept.pkg"));
    EXPECT_FALSE(std::filesystem::exists(install / "x.pkg"));
    EXPECT_TRUE(std::any_of(again.lines.begin(), again.lines.end(), [](const std::string& l) {
        return l.find("CopyLocalTestFiles : bad folder") != std::string::npos;
    }));
    // The desktop root is set through a static call and does not belong to the root object, so it
    // is put back for the tests that follow.
    rt::Paths::setDesktopRoot({});
}

TEST_F(MainLocalFiles, AnAppNoNewerThanTheLobbyFileStaysInAppStorage) {
    auto& m = Started();
    const std::string menu = m.g_mLobbyPathList->sGameMenuFileName;
    LoadLobbyFile(m, false);
    EXPECT_FALSE(m.g_mMainInfo->bLoadLocalGameFile);
    EXPECT_EQ(m.g_mOrbParam->sLoadAppFilePath, m.g_mOrbParam->sStorageAppFilePath);
    EXPECT_EQ(m.g_mLobbyPathList->sGameMenuFileName, menu);
    // Storage may be absent or present but empty; either way nothing was copied.
    EXPECT_TRUE(!std::filesystem::exists(dir / "storage" / "TH") ||
                std::filesystem::is_empty(dir / "storage" / "TH"));
}

}  // namespace

// The shell's own boxes over the real box view, after a language file that lacks their keys: the
// box reads the one fixed text and its suffix; the values where an empty text keeps a default
// stay empty.
TEST_F(MainLanguage, AShellBoxWhoseKeyTheFileLacksShowsTheFixedTextAndItsSuffix) {
    // This test uses app::Main with its real package instead of the recording root, because it
    // reads the text field the player would see.
    rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
        std::string(CASINO_SOURCE_DIR) + "/assets/packages/main_shell.json"));
    auto shell = std::make_shared<app::Main>();
    stage.addChild(shell);
    loop.advance(1600);
    ASSERT_TRUE(shell->bcClientIsReady());
    shell->bc_g_mGCTParam->bDebugMode = false;
    auto box = std::dynamic_pointer_cast<app::MsgWinUI>(shell->g_mMsgBoxUI_mc);
    ASSERT_NE(box, nullptr);
    const rt::Json builtIn = shell->bc_g_mSystemMegObj;
    // This text is appended to some of the box messages, as the failure test shows; emptied, it
    // leaves just the fixed text and its own suffix to compare.
    shell->g_mMainInfo->sLinkGuestService = "";
    const std::string fixed(OrbAPI::kMissingLanguageText);
    // Looks the field up on every call, so each check reads the current text.
    auto shown = [&] { return box->childAs<rt::TextField>("MsgWin_mc.MsgWin_txt")->text(); };
    // The file holds one text, none of the keys below; the lobby patch list after it is gone.
    web.on("/l.zip", Reply::text(Zip("<data><Other>other</Other></data>")));
    // The failed list is what raises the first box, after the language file itself has loaded
    // well.
    web.on("/PatchList.txt", Reply::text("gone", 404));
    shell->g_mLobbyPathList->sPatchConfigFileName = web.url("/PatchList.txt");
    shell->LoadLanguageInfo(web.url("/l.zip"));
    ASSERT_TRUE(loop.pumpUntil([&] { return box->visible(); }));
    EXPECT_EQ(shell->GetLanguageText("Other"), "other");
    EXPECT_EQ(box->g_sType, "ReloadPatch");
    EXPECT_EQ(shown(), fixed) << "MainMsg10";
    // Where an empty text keeps a default, it still does.
    EXPECT_EQ(shell->bc_g_mSystemMegObj, builtIn);
    EXPECT_EQ(shell->g_mMainInfo->sLocalGameVer, "");

    testkit::TestWebServer patch;
    patch.on("/gone.txt", Reply::text("gone", 404));
    struct Case {
        const char* name;
        // Calls the handler of the failure directly, so no row has to wait for a real timeout;
        // only the first one makes a request.
        std::function<void()> raise;
        const char* suffix;
    };
    const Case cases[] = {
        {"the game's list from the install folder fails (MainMsg10)",
         [&] { shell->LoadiOSLocalGameInfo(patch.url("/gone.txt")); }, "(code:1)"},
        {"the invitation code's request fails (SocialMsg20)",
         [&] { shell->bcRevHTTPError("GCT2WEB_REQ_INVITE_CODE&timeout"); }, "(Fail)"},
        {"the lobby patch list times out (MainMsg13)",
         [&] { shell->DoProcTimeoutFun("CheckPatch"); }, ""},
        {"a process watch expires (MainMsg18)", [&] { shell->bcWatchProcessTimeout("Normal"); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the box of the step before. Left open, it would end the next wait at once and the
        // old text would be compared.
        shell->bcSetMegBoxStatus(false, "", "", 0, rt::Value(), true);
        ASSERT_FALSE(box->visible());
        c.raise();
        ASSERT_TRUE(loop.pumpUntil([&] { return box->visible(); }));
        EXPECT_EQ(shown(), fixed + c.suffix);
    }
    // This shell is local to the test and not the fixture's root, so the test takes it off the
    // stage itself.
    stage.removeChild(shell.get());
}
