// The real shell for the packet harnesses: the root object with its own boxes, loading pages and
// screens, on the manual clock, connected to a silent test gateway on 127.0.0.1, with a game's
// modules served from their packed packages by the patch server and loaded through the shell's own
// road. A harness hands its packets to the core's packet step (the shell routes them to the screen
// the work shows), advances the clock past the longest watch and ends with the liveness check: a
// dead end, or a handler that throws anything but the core's packet error, stops the run like a
// crash. It lives for the run.
#pragma once

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "ClientRig.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/ModuleRoot.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "testkit/Liveness.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace fuzz {

[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

// The core's packet error: what the checked packet reader throws where a field ends the packet (a
// TypeError or SyntaxError of the coercion id). The core's packet step takes it, pauses the queue
// and shows its box; any other throw out of a handler is the handler's fault.
inline bool IsPacketError(const rt::Error& e) {
    return e.errorID() == rt::errors::kTypeCoercion &&
           (e.name() == "TypeError" || e.name() == "SyntaxError");
}

inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : type.name();
    std::free(plain);
    return out;
}

// The shell, with its packet routing watched for throws other than the packet error.
class RigShell : public app::Main {
public:
    // Whether the packet step stopped on the packet error (its pause), not on a hand-over.
    using bc::BasicClient::PacketStepStoppedByError;
    // The app's start-up road (opening, network check, language file, patch list, login) is not
    // taken: a harness enters its screen itself.
    void bcClientStartUp() override { bc::BasicClient::bcClientStartUp(); }
    // With FUZZ_RIG_TRACE set, every debug line goes to the error output as well.
    void bcShowDebugMeg(const std::string& sMeg) override {
        static const bool trace = std::getenv("FUZZ_RIG_TRACE") != nullptr;
        if (trace) std::fprintf(stderr, "%s\n", sMeg.c_str());
        app::Main::bcShowDebugMeg(sMeg);
    }
    bool DebugViewReadsLines() const override {
        static const bool trace = std::getenv("FUZZ_RIG_TRACE") != nullptr;
        return trace || app::Main::DebugViewReadsLines();
    }
    // Every packet the client sent, in order, as the core wrote it.
    std::vector<std::string> sSent;
    void SocketWrite(std::string_view sMeg) override {
        sSent.emplace_back(sMeg);
        app::Main::SocketWrite(sMeg);
    }
    // The last box shown, "type: message", to say what an input ended on.
    std::string sLastBox;
    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData = {}, bool bQuickClose = false,
                           const rt::Callback& mFun = {}) override {
        if (bShow) sLastBox = sType + ": " + sMeg;
        app::Main::bcSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuickClose, mFun);
    }
    void bcRevClientPkt(const rt::Json& mPktObj) override {
        const auto named = [&] {
            std::string text = mPktObj.dump(-1, ' ', false, rt::Json::error_handler_t::replace);
            if (text.size() > 400) text = text.substr(0, 400) + "...";
            return " handling " + text;
        };
        try {
            app::Main::bcRevClientPkt(mPktObj);
        } catch (const rt::Error& e) {
            if (IsPacketError(e)) throw;
            Finding("a packet handler threw " + e.toString() + " (not the packet error)" + named());
        } catch (const std::exception& e) {
            Finding("a packet handler threw " + TypeName(typeid(e)) + ": " + e.what() + named());
        } catch (...) {
            Finding("a packet handler threw something that is no std::exception" + named());
        }
    }
};

// A file the patch server hands out: its address path and the packed package under the build's
// assets/packages it is.
struct Served {
    std::string path;
    std::string package;
};

class ShellRig {
public:
    // A server's answers by request name, for a screen's entry.
    using Answers = std::vector<std::pair<std::string, std::function<rt::Json(const rt::Json&)>>>;
    // The shell's own screens (boxes, loading pages) and the lobby's, as the app carries them.
    static constexpr const char* kShellPackages[] = {
        "main_shell",    "login",      "lobby_rewards", "chat_screens", "lobby_infobar",
        "lobby_profile", "lobby_bank", "lobby_store",   "lobby_social"};

    // `setup` readies each new shell for the harness's game (its paths, player and texts).
    ShellRig(std::string_view name, std::vector<Served> files,
             std::function<void(ShellRig&)> setupShell)
        : base(name), setup(std::move(setupShell)) {
        namespace fs = std::filesystem;
        const fs::path packages = fs::path(CASINO_BINARY_DIR) / "assets" / "packages";
        for (const Served& f : files) {
            const fs::path to = base.dir / "served" / f.path.substr(1);
            fs::create_directories(to.parent_path());
            fs::copy_file(packages / f.package, to, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(CASINO_SOURCE_DIR "/assets/Config.txt", base.dir / "Config.txt",
                      fs::copy_options::overwrite_existing);
        patch = std::make_unique<testkit::PatchServer>(base.dir / "served");
        auto& domain = *rt::ApplicationDomain::application();
        for (const char* p : kShellPackages)
            domain.addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                            "/assets/packages/" + p + ".json"));
        // The connection's first ping is answered; nothing else is.
        gateway.onPacket("CLT2SVR_REQ_PING", [](const rt::Json& ping) {
            return testkit::One(
                {{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", ping.value("seq", rt::Json())}});
        });
        NewShell();
    }

    // A shell started afresh (the one before taken off the stage): an input that follows a leave,
    // a kick or a time-out of the screen starts from nothing the last input left running.
    void NewShell() {
        if (shell) {
            shell->bcDoSocketClose(false);
            if (shell->parent()) base.stage.removeChild(shell.get());
            shell.reset();
        }
        shell = std::make_shared<RigShell>();
        shell->g_bNoOpening = true;  // as a start with arguments: no opening over the screens
        std::ifstream in(CASINO_SOURCE_DIR "/assets/build_settings.json");
        std::stringstream settings;
        settings << in.rdbuf();
        shell->g_mOrbParam->LoadBuildSettings(OrbParam::ParseBuildSettings(settings.str()),
                                              "Linux");
        base.stage.addChild(shell);
        base.loop.advance(1600);
        if (!shell->bcClientIsReady()) Finding("the shell did not start");
        // A silent server that needs no keep-alive: the ping would end every long wait in its
        // own box and hide the screen's.
        shell->bc_g_mGCTParam->bOpenPing = false;
        shell->bc_g_mGCTParam->bDebugMode = true;
        setup(*this);
        Connect();
    }

    // To the test gateway again (a time-out's box closes the connection), with the answer to the
    // connection's ping taken.
    void Connect() {
        const size_t accepted = gateway.connectionCount();
        shell->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        if (!base.loop.pumpUntil([&] { return shell->bcGetSocketConnected(); }) ||
            !gateway.waitForConnections(base.loop, accepted + 1))
            Finding("the shell did not connect to the test gateway");
        auto& p = *shell->bc_g_mGCTParam;
        if (!base.loop.pumpUntil([&] { return !p.sPacketBuffer.empty(); }, 3000))
            Finding("the test gateway did not answer the ping");
        Step();
    }

    // The core's packet step over what has come.
    void Step() {
        auto& p = *shell->bc_g_mGCTParam;
        for (int i = 0; i < 8 && !p.sPacketBuffer.empty() && !p.bPausePktRun; ++i) {
            p.iMainLastTime = base.loop.getTimer() - 150;
            base.stage.pulse();
        }
    }

    std::string Url(const std::string& path) const { return patch->url(path); }

    // The gateway closes the connection while the screen waits, and the shell hears of it.
    void CloseConnection() {
        gateway.closeClient();
        base.loop.pumpUntil([&] { return !shell->bcGetSocketConnected(); }, 3000);
        Step();
    }

    // The core's packet step hands `packet` to the screen the work shows, as from the gateway.
    void Deliver(const rt::Json& packet) {
        auto& p = *shell->bc_g_mGCTParam;
        p.sPacketBuffer.push_back(packet);
        Step();
        // A packet the pause held (a hand-over, the packet error) is not handed later.
        p.sPacketBuffer.clear();
    }

    // Whether the client has sent a packet of that name.
    bool Sent(std::string_view proto) const {
        const std::string quoted = "\"proto\":\"" + std::string(proto) + "\"";
        for (const auto& text : shell->sSent)
            if (text.find(quoted) != std::string::npos) return true;
        return false;
    }

    // The lobby's answers at a game's entry: the game list, the player's multi-info and gift
    // pool, the game's entry, no table to go back to, its zone list with one zone, the player's
    // record and the entry into the zone.
    Answers LobbyEntryAnswers(const std::string& sGameType, int32_t iZone) const {
        return {{"GCT2GWY_REQ_GAME_LIST",
                 [sGameType](const rt::Json&) {
                     const rt::Json list = rt::Json::array({{{"game_type", sGameType},
                                                             {"game_status", "OPEN"},
                                                             {"game_label", sGameType}}});
                     return rt::Json{{"proto", "GWY2GCT_RSP_GAME_LIST"},
                                     {"payload", rt::Json{{"game_list", list}}.dump()}};
                 }},
                {"GCT2GWY_REQ_DBAINFO",
                 [](const rt::Json& request) {
                     const rt::Json payload =
                         rt::Json::parse(request.value("payload", "{}"), nullptr, false);
                     return rt::Json{
                         {"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                         {"info_type", payload.is_object() ? payload.value("info_type", 0) : 0},
                         {"infos", rt::Json::array()}};
                 }},
                {"GCT2GWY_REQ_GAME2_DBAINFO",
                 [](const rt::Json&) {
                     return rt::Json{{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"},
                                     {"pool", 0},
                                     {"line", 100},
                                     {"msg", ""},
                                     {"status", "disable"}};
                 }},
                {"GCT2GWY_REQ_ENTER_GAME",
                 [sGameType](const rt::Json&) {
                     return rt::Json{{"proto", "GWY2GCT_RSP_ENTER_GAME"},
                                     {"result", 0},
                                     {"reason", ""},
                                     {"game_type", sGameType}};
                 }},
                {"GCT2GWY_REQ_REENTER_TABLE",
                 [](const rt::Json&) {
                     return rt::Json{{"proto", "GWY2GCT_RSP_REENTER_TABLE"}, {"reenter_table", 0}};
                 }},
                {"GCT2GWY_REQ_PLAYERINFO",
                 [](const rt::Json&) {
                     return rt::Json{{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"},
                                     {"hst_nickname", "me"},
                                     {"coin", 100000},
                                     {"avatar", "1"},
                                     {"guild_war_record", ""},
                                     {"game_ccu", 10},
                                     {"guild_id", 0},
                                     {"guild_name", ""},
                                     {"guild_power_type", 0},
                                     {"player_level", "1"},
                                     {"id_level", "1"},
                                     {"experience", "10/100"},
                                     {"guild_member_title", 0},
                                     {"tab_twinkling_type", 0},
                                     {"misspayload", ""},
                                     {"treat_tickets", 0}};
                 }},
                {"GCT2GWY_REQ_ENTER_ZONE",
                 [](const rt::Json& request) {
                     return rt::Json{{"proto", "GWY2GCT_RSP_ENTER_ZONE"},
                                     {"zone_id", request.value("zone_id", rt::Json(-1))},
                                     {"result", rt::Json{{"result", 0}}.dump()},
                                     {"payload", rt::Json{{"match_base_tai", rt::Json::array()},
                                                          {"guild_war_no", -1}}
                                                     .dump()}};
                 }},
                {"GCT2GWY_REQ_ZONE_LIST", [sGameType, iZone](const rt::Json&) {
                     const rt::Json zones = rt::Json::array({{{"zone_name", sGameType + " zone"},
                                                              {"zone_id", iZone},
                                                              {"war_now", false}}});
                     return rt::Json{{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                                     {"payload", rt::Json{{"zone_list", zones}}.dump()}};
                 }}};
    }

    // Plays the server at a screen's entry: each request the client sends whose name `answers`
    // holds gets that answer through the packet step, until the screen asks nothing more of them.
    void AnswerRequests(const Answers& answers) {
        size_t seen = 0;
        for (int round = 0; round < 20; ++round) {
            bool answered = false;
            while (seen < shell->sSent.size()) {
                const rt::Json request = rt::Json::parse(shell->sSent[seen++], nullptr, false);
                if (!request.is_object()) continue;
                const std::string proto = request.value("proto", std::string());
                for (const auto& [name, answer] : answers) {
                    if (name != proto) continue;
                    Deliver(answer(request));
                    answered = true;
                }
            }
            if (!answered && round > 0) return;
            base.loop.advance(200);
        }
    }

    // Past every watch the core arms (the load-UI, reply and process watches) and the screens'
    // own timers of that length, in the loop's steps.
    void Settle() {
        for (int64_t waited = 0; waited < kLongestWatchMs; waited += kSettleStepMs)
            base.loop.advance(kSettleStepMs);
    }

    // A game's lobby modules through the lobby's own road, as after the game's patch: the work
    // becomes the lobby's, which loads the game's zone, settings and mission modules from the
    // patch server and shows the zone; `ready` says when the zone is up.
    void EnterLobbyGame(const std::function<bool()>& ready) {
        NewShell();
        shell->EnterToLobbyUIProc(shell->bc_g_mGCTParam->sNowWorkName, false, true);
        if (!base.loop.pumpUntil(ready, 10000)) Finding("the game's zone did not come up");
    }
    // The controller of the zone module the lobby holds, or null.
    template <class T>
    std::shared_ptr<T> ZoneController() const {
        auto lobby = std::dynamic_pointer_cast<MobileLobby::MobileLobbyUI>(shell->g_mLobbyUI_mc);
        auto root =
            lobby ? std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(lobby->GetModuleRoot("ZoneUI"))
                  : nullptr;
        return root ? root->ezControllerAs<T>() : nullptr;
    }
    // That controller, while it is on the stage of the lobby's work.
    template <class T>
    std::shared_ptr<T> ShownZone() const {
        auto z = ZoneController<T>();
        return z && z->stage() && shell->bc_g_mGCTParam->sNowWorkName == "LobbyUI" ? z : nullptr;
    }

    // The controller of the table module the shell shows, or null.
    template <class T>
    std::shared_ptr<T> TableController() const {
        auto root = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(shell->GetInterface("GameUI"));
        return root ? root->ezControllerAs<T>() : nullptr;
    }
    // That controller, while it is on the stage of the "GameUI" work.
    template <class T>
    std::shared_ptr<T> ShownTable() const {
        auto t = TableController<T>();
        return t && t->stage() && shell->bc_g_mGCTParam->sNowWorkName == "GameUI" ? t : nullptr;
    }

    // Last for an input: the check may press the back key. With FUZZ_LIVENESS_SAY set, each
    // input's way on is printed (to see what a harness's inputs end on).
    void CheckLive() {
        const testkit::Liveness live = testkit::CheckLiveness(*shell, base.stage);
        if (!live.canAct) Finding(live.why);
        static const bool say = std::getenv("FUZZ_LIVENESS_SAY") != nullptr;
        if (say) {
            std::fprintf(stderr, "liveness: %s (work %s, last box %s)\n", live.how.c_str(),
                         shell->bc_g_mGCTParam->sNowWorkName.c_str(), shell->sLastBox.c_str());
        }
    }

    // The game's table module through the shell's road: the work becomes "GameUI" and the shell
    // loads and shows the module from the patch server on a new shell; `ready` says when the
    // module is up.
    void EnterGame(const std::function<bool()>& ready) {
        NewShell();
        shell->EnterToGameUIProc(shell->bc_g_mGCTParam->sNowWorkName);
        if (!base.loop.pumpUntil(ready, 10000)) Finding("the game's module did not come up");
    }

    // Whether the last input left the shell as a screen's entry leaves it: no box, no loading
    // page, the packet step running and the connection up. When not, the harness enters its
    // screen again on a new shell; a box put away alone would leave its loading page behind.
    bool Clean() const {
        const auto& p = *shell->bc_g_mGCTParam;
        const auto& box = shell->g_mMsgBoxUI_mc;
        return !(box && box->stage() && box->visible()) && p.iLoadingStatus <= 1 &&
               !p.bPausePktRun && shell->bcGetSocketConnected();
    }

    static constexpr int64_t kLongestWatchMs = 41000;
    static constexpr int64_t kSettleStepMs = 1000;

    ClientRig base;
    testkit::TestGateway gateway;
    std::unique_ptr<testkit::PatchServer> patch;
    std::function<void(ShellRig&)> setup;
    std::shared_ptr<RigShell> shell;
};

// The race table's rig (its two packet harnesses share it): the table module and its six sound
// modules, the player and the texts the table reads.
inline ShellRig* MakeRaceTableRig(std::string_view name) {
    std::vector<Served> files = {{"/TH/EQ/GameSwf/TableMain.pkg", "race_TableMain.pkg"},
                                 {"/lobby/GameListUI.pkg", "GameListUI.pkg"}};
    for (const char* bgm :
         {"GameBGM000", "GameBGM001", "GameBGM002", "GameBGM003", "GameBGM004", "GameBGM005"})
        files.push_back({std::string("/TH/EQ/GameSwf/BGM/") + bgm + ".pkg",
                         std::string("race_") + bgm + ".pkg"});
    return new ShellRig(name, std::move(files), [](ShellRig& rig) {
        auto& m = *rig.shell;
        m.g_mLobbyPathList->sGameMenuFileName = rig.Url("/lobby/GameListUI.pkg");
        m.g_mOrbParam->sGameType = "SLTEQ";
        m.g_mOrbParam->iLoadSWFUIMode = 1;
        m.g_mLobbyPathList->sGameUIFileName = rig.Url("/TH/EQ/GameSwf/TableMain.pkg");
        m.g_mLobbyPathList->sExternalGamePath = rig.Url("/TH/EQ/");
        m.g_mPlayerParam->iHstID = 9001;
        m.g_mPlayerParam->iGuildID = 0;
        m.g_mPlayerParam->sId_level = "simple";
        m.g_mZoneParam->EQ_ZoneID = 3;
        auto& lang = m.g_mLanguageObj;
        lang["GameMsg0"] = "welcome back";
        lang["GameMsg7"] = "pro zone";
        lang["GameMsg9"] = "first steps";
        lang["GameMsg10"] = "stop the auto-play and leave?";
        lang["GameMsg11"] = "leave the table?";
        lang["GameMsg12"] = "the server plays for you";
        lang["GameMsg13"] = "out of chips";
        lang["GameMsg14"] = "out of chips, VIP";
    });
}

// The poker game's lobby (the poker zone and the lobby's own screens over it share it): the zone,
// settings and mission modules the lobby loads for the game, no lobby background, and the
// social-talk module the shell loads over the lobby.
inline ShellRig* MakePokerLobbyRig(std::string_view name) {
    const std::string folder = "/TH/TXH/GameModule/";
    return new ShellRig(name,
                        {{folder + "ZoneUI.pkg", "ZoneUI.pkg"},
                         {folder + "SettingUI.pkg", "poker_setting.pkg"},
                         {folder + "MissionUI.pkg", "poker_mission.pkg"},
                         {"/lobby/GameListUI.pkg", "GameListUI.pkg"},
                         {"/lobby/SocialTalkUI.pkg", "socialtalk.pkg"}},
                        [folder](ShellRig& rig) {
                            auto& m = *rig.shell;
                            m.g_mOrbParam->sGameType = "TXHZON";
                            m.g_mOrbParam->iLoadSWFUIMode = 1;
                            auto& paths = *m.g_mLobbyPathList;
                            paths.sGameMenuFileName = rig.Url("/lobby/GameListUI.pkg");
                            paths.sSocialTalkFileName = rig.Url("/lobby/SocialTalkUI.pkg");
                            paths.sExternalGamePath = rig.Url("/TH/TXH/");
                            // None is served: the lobby goes on without its background.
                            paths.sLobbyBGFileName = rig.Url(folder + "LobbyBG.pkg");
                            paths.sZoneUIFileName = rig.Url(folder + "ZoneUI.pkg");
                            paths.sSettingUIFileName = rig.Url(folder + "SettingUI.pkg");
                            paths.sMissionUIFileName = rig.Url(folder + "MissionUI.pkg");
                            paths.sGameUIFileName = rig.Url(folder + "TableMain.pkg");
                        });
}

// The poker lobby up: the zone shown and the lobby's entry requests answered.
template <class Zone>
void EnterPokerLobby(ShellRig& rig) {
    rig.EnterLobbyGame([&rig] {
        // The lobby's module chain done: its last step asks for the player's multi-info.
        return rig.ShownZone<Zone>() && rig.Sent("GCT2GWY_REQ_DBAINFO");
    });
    rig.AnswerRequests(rig.LobbyEntryAnswers("TXHZON", 11));
}

}  // namespace fuzz
