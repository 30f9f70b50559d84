// The packet fields that hold JSON text of their own, with the text as the input: the gateway
// login reply's "payload", its "result" and the result's "reason" through the login controller,
// and the lobby's game list "payload" and chicken list entries through the lobby controller. The
// first byte picks the field; the rest is the inner text, however deep or broken. An inner text
// that is not JSON is unreadable: the login it carries is refused, never accepted, and the lobby's
// handlers drop the packet as their kind does.
#include <exception>
#include <memory>
#include <string>

#include "BasicClient/DebugLog.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "ClientRig.h"
#include "FuzzInput.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUI.h"
#include "OrbParam.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Utf16.h"

namespace {

using MobileLobby::MobileLoginUI;
using namespace MobileLobby::LobbyData;

constexpr int64_t kPlayer = 55;

class Shell : public bc::BasicClient {
public:
    using bc::BasicClient::watchRecord;
    int boxes = 0;
    void bcSetMegBoxStatus(bool show, const std::string&, const std::string&, int32_t,
                           const rt::Value&, bool, const rt::Callback&) override {
        if (show) ++boxes;
    }
    void bcSetLoadingPage(int32_t, const std::string&) override {}
};

struct Rig : fuzz::ClientRig {
    Rig() : ClientRig("InnerJson") {
        stage.addChild(shell);
        shell->bc_g_mGCTParam->bDebugMode = false;
        shell->bc_g_mDebugLog->g_bDebugMeg = false;
        auto orb = std::make_shared<OrbParam>();
        orb->sGateWayLang = "th";
        player->iHstID = kPlayer;
        player->sLoginFrom = std::string(MobileLoginUI::LOGIN_FROM_UDID);
        auto lobbyParam = std::make_shared<LobbyParam>();
        lobbyParam->sDeviceUDID = "UDID-A";
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(lobbyParam));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(std::make_shared<LobbyPathList>(
                                                          "QA", "127.0.0.1", "127.0.0.1", "")));
        shell->setDynamicProperty("g_mGameParam", rt::Value(std::make_shared<GameParam>()));
        shell->setDynamicProperty("g_mZoneParam",
                                  rt::Value(std::make_shared<GameLinkData::ZoneParam>()));
        shell->setDynamicProperty("g_mMissionParam", rt::Value(std::make_shared<MissionParam>()));
        shell->setDynamicProperty("g_mMainInfo", rt::Value(mainInfo));
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json{{"LoginMsg5", "M5"}}));
        shell->setDynamicMethod("EnterToLobbyUIProc", [this](const rt::Args&) {
            ++lobbies;
            return rt::Value();
        });
        shell->addChild(login);
        shell->addChild(lobby);
    }

    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    std::shared_ptr<PlayerParam> player = std::make_shared<PlayerParam>();
    std::shared_ptr<rt::Object> mainInfo = std::make_shared<rt::Object>();
    std::shared_ptr<MobileLoginUI> login = std::make_shared<MobileLoginUI>();
    std::shared_ptr<MobileLobby::MobileLobbyUI> lobby =
        std::make_shared<MobileLobby::MobileLobbyUI>();
    int lobbies = 0;
};

rt::Json LoginReply(std::string result, std::string payload) {
    return rt::Json{{"proto", "GWY2GCT_RSP_LOGIN"},
                    {"result", std::move(result)},
                    {"payload", std::move(payload)},
                    {"result_msg", "fuzz"}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig* rig = new Rig;  // lives for the run
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size == 0) return 0;
    // A text member of a packet that was read at all is valid UTF-8.
    const std::string text = rt::utf16::sanitize(fuzz::text(data + 1, size - 1));
    const std::optional<rt::Json> inner = rt::parseJson(text);
    const int boxes = rig->shell->boxes, lobbies = rig->lobbies;
    rig->shell->watchRecord()->bWatchPacketTimeOut = false;
    switch (data[0] % 5) {
        case 0:
            rig->login->ezRevProtocol(LoginReply(R"({"result":0})", text));
            if (!inner || !inner->is_object())
                fuzz::check(rig->lobbies == lobbies, "an unreadable payload enters no lobby");
            break;
        case 1:
            rig->login->ezRevProtocol(LoginReply(text, R"({"hst_id":55})"));
            if (!inner || !inner->is_object())
                fuzz::check(rig->lobbies == lobbies, "an unreadable result enters no lobby");
            break;
        case 2:
            rig->login->ezRevProtocol(LoginReply(
                rt::dumpJson(rt::Json{{"result", -3}, {"reason", text}}), R"({"hst_id":55})"));
            fuzz::check(rig->lobbies == lobbies, "a refusal enters no lobby");
            break;
        case 3:
            // An entry reply hands its failure on to the core's packet loop, which reports it.
            try {
                rig->lobby->ezRevProtocol(
                    rt::Json{{"proto", "GWY2GCT_RSP_GAME_LIST"}, {"payload", text}});
            } catch (const std::exception&) {
            }
            break;
        default:
            try {
                rig->lobby->ezRevProtocol(rt::Json{{"proto", "DBA2GCT_RSP_CHICKEN_COIN_PL"},
                                                   {"chicken_pl", rt::Json::array({text})},
                                                   {"deposit_time", 0}});
            } catch (const std::exception&) {
                fuzz::check(false, "a guarded handler let a failure escape");
            }
            break;
    }
    if (data[0] % 5 < 3)
        fuzz::check(rig->shell->boxes > boxes || rig->lobbies > lobbies,
                    "a login reply ends with a box or the lobby");
    rig->loop.runUntilIdle();
    return 0;
}
