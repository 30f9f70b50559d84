#include "apps/pc/PcDemoWorld.h"

#include <atomic>
#include <vector>

#include <unistd.h>

#include "OrbParam.h"
#include "app/Main.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/URLLoader.h"
#include "testkit/DemoChatReplies.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoGateway.h"
#include "testkit/DemoLobbyProfile.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoLobbyRewards.h"
#include "testkit/DemoModules.h"
#include "testkit/DemoPluginReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoRaceCommunityReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/DemoSocialReplies.h"
#include "testkit/DemoSocialTalkReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/DemoTableSocialReplies.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestBankPeer.h"
#include "testkit/TestCertificates.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

// The dice table's own betting seconds until the server names others: a person's betting window.
constexpr int32_t kPersonDiceBetSeconds = 15;

// The demo gateway echoes each keep-alive's send time, as the real gateway does.
void ScriptDemoGateway(testkit::TestGateway& gateway,
                       const std::function<void(const std::string&, const std::string&)>& seen) {
    gateway.onPacket("CLT2SVR_REQ_PING", [seen](const rt::Json& packet) {
        rt::Json reply = {{"proto", "SVR2CLT_RSP_PING"}, {"seq_check", packet.value("seq", 0)}};
        seen(packet.value("proto", ""), reply["proto"].get<std::string>());
        return std::vector<std::string>{reply.dump()};
    });
}

}  // namespace

void StartDemoServers(const std::filesystem::path& install, const std::filesystem::path& temp,
                      const std::function<void(const std::string&, const std::string&)>& pinged,
                      std::unique_ptr<testkit::TestGateway>& gateway,
                      std::unique_ptr<testkit::DemoWeb>& web, std::filesystem::path& certificates) {
    gateway = std::make_unique<testkit::TestGateway>();
    ScriptDemoGateway(*gateway, pinged);
    // The client speaks https only; the demo's servers carry a certificate of the run's own
    // authority, which this run alone trusts.
    static std::atomic<int> serial{0};
    certificates =
        temp / ("pc-demo-tls-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    const testkit::TestCertificates certs = testkit::TestCertificates::make(certificates, {"localhost"});
    rt::URLLoader::setExtraCaFile(certs.caFile);
    web = std::make_unique<testkit::DemoWeb>(install / "packages", certs.serverFiles());
}

// The demo servers take free ports, so every environment's web and patch hosts are pointed at
// them in place of the fixed demo ports the file names.
void PointHostsAtDemo(rt::Json& settings, const testkit::DemoWeb& demo) {
    auto hostPort = [](std::string url) {
        const size_t scheme = url.find("://");
        return scheme == std::string::npos ? url : url.substr(scheme + 3);
    };
    const std::string web = hostPort(demo.webHost());
    const std::string patch = hostPort(demo.patchHost());
    auto hosts = settings.find("hosts");
    if (hosts == settings.end() || !hosts->is_object()) return;
    for (auto& [env, roles] : hosts->items()) {
        if (!roles.is_object()) continue;
        roles["web"] = {{"wan", web}, {"lan", web}};
        roles["patch"] = {{"wan", patch}, {"lan", patch}};
    }
    // ---- chat screens: the emoticons come from one host in every environment; the demo's
    // patch host stands in for it.
    if (auto paths = settings.find("paths"); paths != settings.end() && paths->is_object())
        (*paths)["sChatFaceHost"] = patch + testkit::DemoWeb::kPatchPrefix;
    // ---- end of chat screens
}

void InstallDemoLogin(const DemoWorldParts& w) {
    testkit::DemoLoginSettings& login = w.demo.login;
    login.sGatewayPublicKey = w.orbParam->Secrets().rsaKey.currentModulus;
    login.sClientExponent = w.orbParam->Secrets().rsaKey.currentEXP;
    // ---- bank: the service menu shows its bank button from level 3, to the scripted player
    // and to a person at a window alike.
    login.iPlayerLevelID = 3;
    // ---- end of bank
    // One balance for the whole world: the lobby, dice and race servers share it.
    login.wallet = std::make_shared<testkit::DemoWallet>(login.iCoin);
    testkit::DemoGateway::InstallLogin(w.demoWeb->web(), *w.gateway, login);
}

// The demo world's lobby, in one place: the lobby files of the patch list (with the demo game
// menu), the demo games' files on the patch host, the gateway's answers to the lobby's packets
// and the demo module classes. Further demo-world installs for the lobby belong here, after
// these, since a later rule for a packet replaces an earlier one.
void InstallDemoLobbyWorld(const DemoWorldParts& w) {
    const std::filesystem::path packages = w.install / "packages";
    const std::filesystem::path languageZip =
        w.install / "patch" / testkit::DemoWeb::kLobbyFolder / "LangMsgIOS.zip";
    w.demoWeb->ServeLobbyStartUp(languageZip, w.root->bc_g_mGCTParam->sClientVer,
                                 w.orbParam->sGameTypeWeb,
                                 testkit::DemoGames::LobbyPatchFiles(packages));
    // The client's own module folder: the demo patch host lays the games out as the client reads.
    const std::string& moduleFolder = w.orbParam->sGameSWFPath;
    const std::filesystem::path pokerLanguageZip =
        w.install / "patch" / "TXH" / "TH" / "IosLangMsg.zip";
    const std::filesystem::path diceLanguageZip =
        w.install / "patch" / "TRIDIE" / "TH" / "IosLangMsg.zip";
    const std::filesystem::path raceLanguageZip =
        w.install / "patch" / "IOSEQNTW" / "TH" / "IosLangMsg.zip";
    testkit::DemoGames::Serve(*w.demoWeb, packages, languageZip, moduleFolder, pokerLanguageZip,
                              diceLanguageZip, raceLanguageZip);
    // The lobby's entry packets are answered for the player who logged in.
    testkit::DemoLobbyWorld lobby;
    lobby.iHstID = w.demo.login.iPlayerId;
    lobby.sNickname = w.demo.login.sNickname;
    lobby.iCoin = w.demo.login.iCoin;
    lobby.wallet = w.demo.login.wallet;
    // The road to a poker table is the poker zone's: no table is running.
    lobby.iReenterTable = -1;
    testkit::ScriptDemoLobbyReplies(*w.gateway, lobby);
    w.demo.pokerTable.iPlayerID = w.demo.login.iPlayerId;
    w.demo.pokerTable.iCoin = w.demo.login.iCoin;
    w.demo.pokerTable.wallet = w.demo.login.wallet;
    w.demo.cardChoice = testkit::ScriptDemoTableReplies(*w.gateway, w.demo.pokerTable);
    // Table panels: the stand-up and the second sit of the panels' visit.
    testkit::ScriptDemoTablePanelReplies(*w.gateway, w.demo.pokerTable);
    // The table view's side show: gifts, moods, talk, the raid, the player card and weekly lists.
    testkit::ScriptDemoTableSocialReplies(*w.gateway, w.demo.pokerTable);
    // The dice game's zones, tables and table snapshot; poker's shared names still answer poker,
    // with the demo table's own world (its player and the wallet his first buy-in is chosen from).
    // A person bets in the table's own default window; the scripted player keeps the short one.
    if (w.window) w.demo.dice.iBetTime = kPersonDiceBetSeconds;
    testkit::ScriptDemoDiceReplies(*w.gateway, lobby, w.demo.pokerTable, w.demo.dice);
    // The poker zones over the rules before them; their join starts the demo's poker table.
    testkit::ScriptDemoPokerZoneReplies(*w.gateway, w.demo.pokerTable);
    w.demo.diceLobby = lobby;
    // The race game's zones, grant, snapshot, betting-open and stakes; dice's and poker's stay.
    w.demo.raceBook = testkit::ScriptDemoRaceReplies(*w.gateway, lobby, testkit::DemoTableWorld{}, {}, w.demo.race);
    // The poker zone's tournament and guild-war zones and its vault, over every rule before them.
    w.demo.pokerSide.races = testkit::DemoPokerRaces(w.loop.clock(), w.loop.clock().wallMs());
    testkit::ScriptDemoPokerZoneSideReplies(*w.gateway, w.demo.pokerSide);
    w.demo.shortTables = testkit::DemoShortTables(w.demo.pokerSide);
    testkit::ScriptDemoShortTables(*w.gateway, w.demo.pokerTable, w.demo.shortTables);
    // ---- bank: the demo gateway plays the bank; its player has the demo world's password.
    w.demo.bankPeer = std::make_unique<testkit::TestBankPeer>(*w.gateway);
    w.demo.bankPeer->SetPlayer(w.demo.login.iPlayerId);
    w.demo.bankPeer->SetPassword(w.demo.login.iPlayerId, "enter_bank", kDemoBankPassword);
    testkit::TestBankPeer::Account bankAccount;
    bankAccount.iCoin = w.demo.login.iCoin;
    bankAccount.wallet = w.demo.login.wallet;
    w.demo.bankPeer->SetAccount(bankAccount);
    // The demo's friends, so "Send to friend" lists someone: the friend who invites the player and
    // offers coins, the guild's talker (a friend and a member) and the friend of the bank's offer.
    w.demo.bankPeer->SetReceivers({{5001, "Somchai", 1}, {5006, "Malee", 3}, {5009, "DemoFriend", 1}});
    // ---- end of bank
    testkit::InstallDemoLobbyRewards(*w.demoWeb, *w.gateway);
    testkit::InstallDemoLobbyProfile(*w.demoWeb);
    // The race table's community: the zone's players, the rank boards, the invitation code.
    testkit::ScriptDemoRaceCommunityReplies(*w.gateway, *w.demoWeb);
    // The dice lobby's mission prize, over the lobby's player record.
    testkit::ScriptDemoMissionPrize(*w.gateway, lobby);
    // Chat screens: the guild's history pages and the emoticons its lines show.
    testkit::ScriptDemoChatReplies(*w.gateway);
    for (const char* face : {"f1.pkg", "f2.pkg", "f3.pkg"})
        w.demoWeb->ServePatchFile(std::string(testkit::DemoWeb::kPatchPrefix) + "VAZider/" + face,
                                  w.install / "patch" / "VAZider" / face, "image/png");
    // The chat service behind the relay envelope, over whatever the envelope answered before.
    w.demo.socialTalkWorld.sNickname = w.demo.login.sNickname;
    testkit::ScriptDemoSocialTalkReplies(*w.gateway, w.demo.socialTalkWorld);
    // The lobby's social window: friends, rank rows and the gift pool over the rules before them;
    // the invitation-code service and the players' built-in avatars on the demo web servers.
    testkit::ScriptDemoSocialReplies(*w.gateway);
    testkit::InstallDemoSocialWeb(*w.demoWeb,
                                  (w.install / "patch" / "OrbImage" / "personal_images" / "th").string());
    testkit::DemoModules::Register();
    PlayerState* demo = &w.demo;
    std::function<void(const std::string&)> say = w.say;
    testkit::DemoModules::onZoneListAsked = [demo, say](const std::string& game) {
        if (!demo->enteredGame.empty()) return;
        demo->enteredGame = game;
        say("lobby: the game " + game + " is entered: its zone module was asked for the zone list");
    };
    testkit::DemoModules::onZoneList = [demo, say](const std::string& game, size_t zones) {
        if (!demo->zoneList.empty()) return;
        demo->zoneList = std::to_string(zones) + " zone" + (zones == 1 ? "" : "s") + " of " + game;
        say("zone: the gateway's zone list shows " + demo->zoneList);
    };
}

void EndDemoLobbyWorld() {
    testkit::DemoModules::onZoneListAsked = nullptr;
    testkit::DemoModules::onZoneList = nullptr;
}

}  // namespace pc
