// A stand-in for the shell around the lobby controller: the real client core connected to the
// test gateway, the shell's records published by name and the shell members the lobby calls
// recorded. The lobby's own screens and the per-game modules are small test classes registered
// under the names the lobby makes them by; module packages come from the testkit's patch server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../BasicClient/RecordingClient.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbParam.h"
#include "app/MainInfo.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"

namespace lobbytest {

using MobileLobby::MobileLobbyUI;
using namespace MobileLobby::LobbyData;

// Everything the test screens and modules were asked, in order: "Who.Member(args)".
inline std::vector<std::string>& Calls() {
    // One list serves the whole test program and outlives each test, so the fixture's SetUp has to
    // clear it.
    static std::vector<std::string> calls;
    return calls;
}

// JSON is tested first and written as compact JSON text; an empty value becomes "null", and the
// rest use their own string form.
inline std::string ArgText(const rt::Value& v) {
    if (v.isJson()) return v.toJson().dump();
    if (v.isNull()) return "null";
    return v.toString();
}

// Arguments are joined by a bare comma, so an area id of 3 gives "Zone.ezZoneErrorBackToLobby(3)"
// and a call without arguments ends in "()". Commas inside an argument are not escaped, so compare
// the text whole or by prefix instead of splitting it.
inline std::string CallText(const std::string& who, std::string_view name, const rt::Args& a) {
    std::string s = who + "." + std::string(name) + "(";
    for (size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + ArgText(a[i]);
    return s + ")";
}

// Matches the start of the text, so "LobbyUI.LoadBanner" counts the call with whatever arguments.
// A short prefix can catch several members: "Zone.ezUpdate" takes in both ezUpdateRaceInfo and
// ezUpdateJackpot. End the prefix with "(" to pin one member.
inline size_t CountCalls(std::string_view prefix) {
    size_t n = 0;
    for (const auto& c : Calls())
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

// A module root of a game or the game menu. Its hooks note their calls; the zone's area index
// and the menu's path answer are settable.
class TestModule : public OrbAPI::EasyUI {
    RT_OBJECT(TestModule, OrbAPI::EasyUI)
public:
    static void bindMembers(rt::ClassBinder<TestModule>& b) {
        b.method("BuildSWFUI", &TestModule::BuildSWFUI);
        // These hooks have no C++ method of their own. Each name is bound to a function that takes
        // any number of arguments, notes them and returns an empty value, so another hook of this
        // sort needs only its name in the list.
        for (const char* name :
             {"UpdatePeople", "UpdateJP", "LoginPart2UpdateJP", "UIStartAnime", "SetMissionData"}) {
            const std::string n = name;
            b.variadic(n, [n](TestModule& self, const rt::Args& a) {
                self.Note(n, a);
                return rt::Value();
            });
        }
    }
    // Static, so a test can set the answer without holding the module, which is made from a
    // package. The value would carry over into the next test if the fixture's SetUp did not put it
    // back to -1.
    static inline int32_t areaIndex = -1;
    static inline std::string menuPath;
    // Set by the factory in RegisterTestClasses right after construction. It is the "Who" of the
    // noted calls and also decides what ezNotifyUIAction answers.
    std::string kind;

    void Note(std::string_view name, const rt::Args& a = {}) {
        Calls().push_back(CallText(kind, name, a));
    }
    void BuildSWFUI() { Note("BuildSWFUI"); }
    void DisposeUI(std::string_view sName) override {
        // Noted before the base class runs, so this entry comes ahead of whatever the base
        // disposal causes to be noted.
        Note("DisposeUI");
        EasyUI::DisposeUI(sName);
    }
    // Init and release are left empty and unnoted, so they never appear in Calls().
    void ezDoInit() override {}
    void ezDoRelease() override {}
    void ezRevProtocol(const rt::Json& p) override { Note("ezRevProtocol", {rt::Value(p)}); }
    void ezDoGetZoneList(bool) override { Note("ezDoGetZoneList"); }
    int32_t ezGetClientAreaIndex() override { return areaIndex; }
    void ezResetSelectZone(bool b) override { Note("ezResetSelectZone", {rt::Value(b)}); }
    void ezZoneErrorBackToLobby(int32_t id) override {
        Note("ezZoneErrorBackToLobby", {rt::Value(id)});
    }
    void ezMatchTableAgainProc() override { Note("ezMatchTableAgainProc"); }
    void ezBackToWaitTableProc() override { Note("ezBackToWaitTableProc"); }
    void ezUpdateRaceInfo(std::string_view s) override { Note("ezUpdateRaceInfo", {rt::Value(s)}); }
    void ezNotifyZoneAction(const rt::Json& o) override { Note("ezNotifyZoneAction", {o}); }
    void ezRevMobileKeyEvent(uint32_t k) override { Note("ezRevMobileKeyEvent", {rt::Value(k)}); }
    void ezStageActivate() override { Note("ezStageActivate"); }
    void ezUpdateJackpot(const rt::Json& o) override { Note("ezUpdateJackpot", {o}); }
    // The call is noted first, then answered by kind: the menu returns menuPath for
    // GetGameAllPath, a zone returns {"answer": "zone"} for every command, and the rest get an
    // empty object. The zone's fixed answer lets a test see that a reply came through the zone
    // module.
    rt::Json ezNotifyUIAction(const rt::Json& c) override {
        Note("ezNotifyUIAction", {rt::Value(c)});
        if (kind == "Menu" && c.value("sCommand", "") == "GetGameAllPath")
            return {{"sPath", menuPath}};
        if (kind == "Zone") return {{"answer", "zone"}};
        return rt::Json::object();
    }
};

// An owned screen of the lobby whose members note their calls.
inline std::shared_ptr<rt::Object> MakeScreen(const std::string& who,
                                              const std::vector<std::string>& members) {
    auto screen = std::make_shared<rt::MovieClip>();
    screen->setName(who);
    for (const auto& m : members) {
        // The name and member are captured by copy because the method lives on the screen long
        // after this loop has ended. Only the listed members are set, so a lobby call to a new one
        // needs its name added to the list.
        screen->setDynamicMethod(m, [who, m](const rt::Args& a) {
            Calls().push_back(CallText(who, m, a));
            return rt::Value();
        });
    }
    return screen;
}

inline void RegisterTestClasses() {
    // The kinds become class names such as TestZoneRoot and TestBGRoot, which must stay equal to
    // the roots written into the packages by the fixture's SetUp; the package names its root class
    // only by this text.
    for (const char* kind : {"Zone", "Setting", "Mission", "BG", "Menu"}) {
        const std::string k = kind;
        rt::ClassRegistry::add(
            "Test" + k + "Root",
            [k] {
                auto m = std::make_shared<TestModule>();
                m->kind = k;
                return m;
            },
            true);
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
        {"LobbyUI",
         {"UpdatePlayerData", "changeLoadMyPic", "UpdateGameTotalPlayer", "UpdateDepositTime",
          "UpdateMissionBtnStatus", "UpdateNewBtnStatus", "ShowFreeTicket", "UpdateDownSide",
          "ezUpdateRspPingInfo", "setSignIn", "ShowChicken", "GetPlantMoney", "SetUIListenStatus",
          "ShowLotNum", "ActivityGetLot", "CloseGetLot", "UpdateGuildChatBtn", "LoadBanner",
          "SetFunUIPos"}},
        {"SocialUI",
         {"ezRevProtocol", "ClearSocialData", "SetLoadingMask", "ShowRetireGuildBtn",
          "clearTalkMsg", "GetPrevProfileData", "GetNextProfileData", "ShowGuildtoAddPage"}},
        {"ProfileUI",
         {"ezRevProtocol", "CloseProfileUI", "ClearProfileInfoUI", "SendReqProfileData"}},
        {"PrizeUI", {"StartAnime", "SetMsgData"}},
        {"BankUI", {"SendBankLogout", "SetBankPublicKey", "SetWinErrorMeg"}},
        {"AccountManageUI", {"SetPlayerInfo"}},
        {"ServiceUI", {}},
        {"MobileStoreUI", {"StoreStart"}},
        {"ChickenUI", {}},
    };
    for (const auto& [name, members] : screens) {
        // Copies for the factory to keep: the table is local to this function, while the
        // registered factory is called later, when the lobby makes the screen.
        const std::string who = name;
        const std::vector<std::string> list = members;
        rt::ClassRegistry::add(
            name, [who, list] { return MakeScreen(who, list); }, false);
    }
}

// The folder the patch server serves: each module file a package of one registered root class.
inline void WriteModule(const std::filesystem::path& file, const std::string& root) {
    std::filesystem::create_directories(file.parent_path());
    // The manifest names the root class and gives it a symbol of two frames; for TestZoneRoot it
    // reads {"root": "TestZoneRoot", "symbols": {"TestZoneRoot": {"frames": 2}}}.
    const rt::Bytes bytes = testpkg::pack(R"({"root": ")" + root + R"(", "symbols": {")" + root +
                                          R"(": {"frames": 2}}})");
    // Binary mode keeps the package bytes unchanged on platforms that translate line ends. The
    // stream is a temporary, so the file is flushed and closed when the statement ends, before it
    // can be served.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class LobbyShell : public coretest::RecordingClient {};

// SetUp prepares everything around the controller but does not make it; a test calls Show for
// that, after any changes to the records. Calls by the lobby to the shell land in shellCalls,
// calls to screens and modules in Calls(), so the order between entries of the two lists cannot be
// read from them.
class LobbyFixture : public coretest::CoreFixture {
public:
    using coretest::CoreFixture::shownCount;
    void SetUp() override {
        RegisterTestClasses();
        bc::PicLoader::SetModuleFileExt(".pkg");
        Calls().clear();
        TestModule::areaIndex = -1;
        TestModule::menuPath.clear();
        shell = std::make_shared<LobbyShell>();
        // The core fixture works through its own client pointer, so both must name the same
        // object; TearDown lets go of it with dropClient.
        client = shell;
        stage.addChild(shell);
        shell->bcOpenWatchMan();
        shell->bc_g_mGCTParam->iMobileStageW = 480;
        shell->bc_g_mGCTParam->iMobileScale = 2;
        shell->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        // The two type names differ on purpose: sGameType is the key under which the note tests
        // find the day mark, while the web address they expect carries gametype=TXH.
        orb->sGameType = "TXHZON";
        orb->sGameTypeWeb = "TXH";
        orb->sGameLabel = "game1";
        orb->bSupportReenterTable = true;
        player->iHstID = 77;
        lobby->sPlatform = "android";
        lobby->sDeviceOS = "Android 13";
        patchRoot = dir / "patch";
        // Modules of two games, TXH and DCE, are written up front, so a test can move the lobby to
        // the other game with PointGameAt("DCE"). Spelling out std::pair in the first entry gives
        // the element type for the bare braces after it.
        for (const auto& [name, root] : {std::pair{"LobbySWF/GameListUI.pkg", "TestMenuRoot"},
                                         {"TXH/LobbyBG.pkg", "TestBGRoot"},
                                         {"TXH/ZoneUI.pkg", "TestZoneRoot"},
                                         {"TXH/SettingUI.pkg", "TestSettingRoot"},
                                         {"TXH/MissionUI.pkg", "TestMissionRoot"},
                                         {"DCE/LobbyBG.pkg", "TestBGRoot"},
                                         {"DCE/ZoneUI.pkg", "TestZoneRoot"},
                                         {"DCE/SettingUI.pkg", "TestSettingRoot"},
                                         {"DCE/MissionUI.pkg", "TestMissionRoot"}})
            WriteModule(patchRoot / name, root);
        // Must come before the path settings below, since they and PointGameAt ask this server for
        // its addresses and the pointer is null until here.
        patch = std::make_unique<testkit::PatchServer>(patchRoot);
        paths->sGameMenuFileName = patch->url("/LobbySWF/GameListUI.pkg");
        PointGameAt("TXH");
        paths->sNoteLinkUrl = web.url("/rank/announce/");
        paths->sEveryMissionLinkUrl = web.url("/gf/orb_personal/signIn");
        // The lobby finds its records on the shell by these names. The fixture keeps its own
        // pointers to them, through which tests arrange state and check it afterwards, as the note
        // tests do with mainInfo.
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(lobby));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(paths));
        shell->setDynamicProperty("g_mGameParam", rt::Value(game));
        shell->setDynamicProperty("g_mZoneParam", rt::Value(zone));
        shell->setDynamicProperty("g_mMissionParam", rt::Value(mission));
        shell->setDynamicProperty("g_mMainInfo", rt::Value(mainInfo));
        shell->setDynamicProperty("g_mWebStageViewObj", rt::Value(rt::Json{{"sFormUI", ""}}));
        // Apart from LobbyMsg9, which is a number as text, each text repeats the number of its
        // key, so a text seen in a test can be traced back: "M5" is MainMsg5 and "L12" is
        // LobbyMsg12.
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json{{"MainMsg5", "M5"},
                                                                       {"MainMsg6", "M6"},
                                                                       {"LobbyMsg0", "L0"},
                                                                       {"LobbyMsg5", "L5 &p0 &p1"},
                                                                       {"LobbyMsg7", "L7 &p0"},
                                                                       {"LobbyMsg8", "L8 &p0 &p1"},
                                                                       {"LobbyMsg9", "1000"},
                                                                       {"LobbyMsg11", "L11"},
                                                                       {"LobbyMsg12", "L12"}}));
        for (const char* name :
             {"SaveLocalSetting", "SendReportITLog", "StartRecordITLog", "UnloadInterface",
              "EnterSelectGameProc", "SetRealTimeMsgAnime", "SetRealTimeMsg",
              "EnterServiceUdidGoUI", "JudgeShowRateBox", "CallGAnalytics", "SendWebChangeGameType",
              "Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID", "ReEnterTableProc", "LoadNoteInfo",
              "PlayLobbySE", "showFriendGift", "SetLobbyMaskStatus", "Pkt_GCT2GWY_REQ_ENTER_BANK",
              "AskAPPExitNativeDialog"})
            Record(name);
        // A fixed answer makes every address built from it predictable for a test.
        Record("MakeWebURLEncode", rt::Value("data=SIGNED"));
        // The core's HTTP channel opens with its start-up, which this shell does not run: the
        // request is noted where it enters the core.
        Record("bcSendHTTPReq");
        // Unlike the recorded members, this one passes its first argument on to the controller, so
        // the action really reaches the lobby. Only the bare name is noted, without "Shell." or
        // arguments, and ShellCount has to be asked for it that way.
        shell->setDynamicMethod("NotifyZoneAction", [this](const rt::Args& a) {
            shellCalls.push_back("NotifyZoneAction");
            if (ctl) ctl->ezNotifyZoneAction(a[0].toJson());
            return rt::Value();
        });
        // Packets can arrive before Show has made the controller or after TearDown has dropped it;
        // they then go no further than the core.
        shell->onPacket = [this](const rt::Json& p) {
            if (ctl) ctl->ezRevProtocol(p);
        };
        // Connecting comes last, so the packet hook and the recorded members are in place before
        // any traffic starts.
        connect(gateway);
    }
    void TearDown() override {
        // The controller leaves the shell while the shell and its records still exist, so its
        // hiding code can use them. Only then are the controller and the client released.
        if (ctl && ctl->parent()) ctl->parent()->removeChild(ctl.get());
        ctl.reset();
        dropClient();
    }

    // Moves the four per-game paths together and leaves the game menu's path alone. The folder
    // must be one that SetUp wrote modules for: "DCE" leads to /DCE/ZoneUI.pkg and its three
    // neighbours.
    void PointGameAt(const std::string& folder) {
        paths->sLobbyBGFileName = patch->url("/" + folder + "/LobbyBG.pkg");
        paths->sZoneUIFileName = patch->url("/" + folder + "/ZoneUI.pkg");
        paths->sSettingUIFileName = patch->url("/" + folder + "/SettingUI.pkg");
        paths->sMissionUIFileName = patch->url("/" + folder + "/MissionUI.pkg");
    }

    void Record(const std::string& name, rt::Value answer = {}) {
        // The call is noted before the answer is returned, and the same answer is given each time;
        // without one the caller gets an empty value.
        shell->setDynamicMethod(name, [this, name, answer](const rt::Args& a) {
            shellCalls.push_back(CallText("Shell", name, a));
            return answer;
        });
    }
    // The counterpart of CountCalls for shellCalls, with the same match by prefix.
    size_t ShellCount(std::string_view prefix) const {
        size_t n = 0;
        for (const auto& c : shellCalls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // The controller, made by its class name as the shell makes it, on the shell (its show runs).
    std::shared_ptr<MobileLobbyUI> Show(const std::string& work) {
        // The work name has to be set before addChild, because the controller's show runs there
        // and would otherwise see the previous name.
        shell->bc_g_mGCTParam->sNowWorkName = work;
        // Made once and then reused, so a Show after Hide brings back the same controller with the
        // state it had.
        if (!ctl)
            ctl = std::dynamic_pointer_cast<MobileLobbyUI>(
                rt::ClassRegistry::create("MobileLobbyUI"));
        // A fatal ASSERT is only allowed in functions returning void, hence EXPECT here.
        EXPECT_NE(ctl, nullptr);
        shell->addChild(ctl);
        return ctl;
    }
    // Only takes the controller off the shell; ctl keeps it alive, so a test can still look at it
    // or show it again.
    void Hide() {
        if (ctl && ctl->parent()) ctl->parent()->removeChild(ctl.get());
    }

    // Runs the loop until `done` (real time, bounded), stepping the core so queued packets are
    // handled.
    bool RunUntil(const std::function<bool()>& done) {
        return loop.pumpUntil([&] {
            // The core is stepped by a frame only when packets are waiting, so waiting on
            // something else does not move the frames along.
            if (!shell->bc_g_mGCTParam->sPacketBuffer.empty()) stepFrame(1);
            loop.runUntilIdle();
            return done();
        });
    }

    // The packets the lobby sent since the last call: a mark goes through the same socket last.
    std::vector<rt::Json> Sent() {
        // The counter makes each mark new. Since it travels last through the same socket, its
        // arrival proves that everything sent earlier has arrived too, without a fixed waiting
        // time.
        const std::string mark = "MARK" + std::to_string(++marks);
        shell->bcDoSendPktProc(rt::Json{{"proto", mark}}, "test");
        std::vector<rt::Json> out;
        // If the mark does not arrive in time the test is failed but goes on, and the loop below
        // returns whatever was received.
        EXPECT_TRUE(loop.pumpUntil([&] {
            const auto all = gateway.received();
            for (size_t i = taken; i < all.size(); ++i)
                if (all[i].find(mark) != std::string::npos) return true;
            return false;
        }));
        const auto all = gateway.received();
        for (; taken < all.size(); ++taken) {
            // Parsing without exceptions turns a malformed message into a discarded value, which
            // is not an object and is skipped.
            auto j = rt::Json::parse(all[taken], nullptr, false);
            if (!j.is_object()) continue;
            const std::string proto = j.value("proto", "");
            if (proto == mark) {
                // The break passes over the loop's own increment, so the index is moved by hand to
                // stand just behind the mark. With A, B and MARK1 received, the call returns A and
                // B and leaves taken at 3.
                ++taken;
                break;
            }
            // Log and ping packets, and marks of earlier calls, are left out so that a test can
            // compare the list with just the packets it expects.
            if (proto.rfind("MARK", 0) == 0 || proto == "GCT2GWY_REQ_LOG" ||
                proto == "CLT2SVR_REQ_PING")
                continue;
            out.push_back(j);
        }
        return out;
    }
    // Runs until the gateway has received `n` packets named `proto` in all.
    bool WaitReceived(const std::string& proto, size_t n = 1) {
        // The count starts from the beginning of the connection and ignores what Sent has already
        // taken. To wait for a second packet of the same name, ask for n = 2.
        return RunUntil([&] { return ReceivedCount(proto) >= n; });
    }
    size_t ReceivedCount(const std::string& proto) const {
        size_t count = 0;
        for (const auto& t : gateway.received()) {
            auto j = rt::Json::parse(t, nullptr, false);
            if (j.is_object() && j.value("proto", "") == proto) ++count;
        }
        return count;
    }
    std::vector<std::string> PatchPaths() const {
        std::vector<std::string> out;
        for (const auto& r : patch->requests()) out.push_back(r.path);
        return out;
    }
    // A packet without a proto gives an empty string, so the names keep the positions of the
    // packets.
    static std::vector<std::string> Protos(const std::vector<rt::Json>& pkts) {
        std::vector<std::string> out;
        for (const auto& p : pkts) out.push_back(p.value("proto", ""));
        return out;
    }
    // Null as long as shell->boxes is empty, so check it before reading the text of a box.
    const coretest::Box* LastBox() const {
        return shell->boxes.empty() ? nullptr : &shell->boxes.back();
    }

    testkit::TestGateway gateway;
    testkit::TestWebServer web;
    std::filesystem::path patchRoot;
    std::unique_ptr<testkit::PatchServer> patch;
    std::shared_ptr<LobbyShell> shell;
    std::shared_ptr<MobileLobbyUI> ctl;
    std::vector<std::string> shellCalls;
    // Index of the first gateway message that Sent has not looked at yet; it only moves forward.
    size_t taken = 0;
    int marks = 0;
    std::shared_ptr<OrbParam> orb = std::make_shared<OrbParam>();
    std::shared_ptr<PlayerParam> player = std::make_shared<PlayerParam>();
    std::shared_ptr<LobbyParam> lobby = std::make_shared<LobbyParam>();
    std::shared_ptr<LobbyPathList> paths =
        std::make_shared<LobbyPathList>("QA", "127.0.0.1", "127.0.0.1", "app-storage:/");
    std::shared_ptr<GameParam> game = std::make_shared<GameParam>();
    std::shared_ptr<GameLinkData::ZoneParam> zone = std::make_shared<GameLinkData::ZoneParam>();
    std::shared_ptr<MissionParam> mission = std::make_shared<MissionParam>();
    std::shared_ptr<app::MainInfo> mainInfo = std::make_shared<app::MainInfo>("VOX", false, "");
};

// A lobby whose game's chain has run: the zone module shows its list.
class EnteredLobby : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        Show("PatchBackLobbyUI");
        // The game list request serves as the sign that the start has got as far as the zone list.
        // If it does not come, the fatal failure ends SetUp and the test body is not run.
        ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST"));
        // The result is dropped on purpose: the call moves taken past the start's packets, and
        // with the two lists cleared a test sees only what it causes itself.
        Sent();
        Calls().clear();
        shellCalls.clear();
        // Operations of the lobby's sub-screen share, noted where this share calls them.
        for (const char* name : {"EnterMission", "EnterPrizeUI", "LeavePrizeUI", "ShowPublicNote",
                                 "EnterWebAccountLink", "EnterAccountManage", "LeaveServiceUI"}) {
            const std::string n = name;
            // Set on the controller itself, so this can only happen after Show has made it. A call
            // by name is then noted as "Lobby.EnterMission(...)" in Calls(), and the start above
            // has already run with the controller's own operations.
            ctl->setDynamicMethod(n, [n](const rt::Args& a) {
                Calls().push_back(CallText("Lobby", n, a));
                return rt::Value();
            });
        }
    }
};

}  // namespace lobbytest
