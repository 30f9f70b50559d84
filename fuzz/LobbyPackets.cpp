// A packet from the gateway or a web reply handed to the lobby controller: the input is the JSON
// text, and its first byte picks the name of one of the lobby's packets. The handlers that read
// records drop a malformed packet with a debug line, so nothing may escape them; the entry
// replies pass a failure on to the core's packet loop, which reports it.
#include <array>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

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
#include "OrbParam.h"

namespace {

using namespace MobileLobby::LobbyData;

// Names whose handlers must let no exception out. The position in the list is what the first input
// byte selects, so adding or reordering names changes which packet a saved input drives. The size
// is written by hand: with fewer names than 12 the tail would hold null pointers.
constexpr std::array<const char*, 12> kGuarded = {"DBA2GCT_RSP_PLAYERINFO_PL",
                                                  "DBA2GCT_RSP_MULTIPLE_INFO_PL",
                                                  "WEB2GCT_ACCOUNT_INFO",
                                                  "WEB2GCT_QUIT_GUILD",
                                                  "GWY2GCT_RSP_ACTIVITY_ZONE_LIST",
                                                  "DBA2GCT_RSP_COIN_HARVEST_PL",
                                                  "DBA2GCT_RSP_CHICKEN_COIN_PL",
                                                  "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL",
                                                  "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL",
                                                  "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL",
                                                  "GWY2GCT_RSP_ZONE_LIST",
                                                  "GWY2GCT_RSP_MOBILE_RANK_LIST"};
// Names whose handlers may throw. They take the picks that follow the last guarded name.
constexpr std::array<const char*, 3> kEntry = {"GWY2GCT_RSP_GAME_LIST", "GWY2GCT_RSP_ENTER_GAME",
                                               "GWY2GCT_RSP_REENTER_TABLE"};

// The stage, shell and lobby that every input shares. The shell gets its records before the lobby
// is added to it, so a lobby that looks them up on being added finds them.
struct LobbyRig {
    fuzz::ClientRig rig{"LobbyPackets"};
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<MobileLobby::MobileLobbyUI> lobby =
        std::make_shared<MobileLobby::MobileLobbyUI>();
    LobbyRig() {
        rig.stage.addChild(shell);
        auto player = std::make_shared<PlayerParam>();
        player->iHstID = 77;
        shell->setDynamicProperty("g_mOrbParam", rt::Value(std::make_shared<OrbParam>()));
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(std::make_shared<LobbyParam>()));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(std::make_shared<LobbyPathList>(
                                                          "QA", "127.0.0.1", "127.0.0.1", "")));
        shell->setDynamicProperty("g_mGameParam", rt::Value(std::make_shared<GameParam>()));
        shell->setDynamicProperty("g_mZoneParam",
                                  rt::Value(std::make_shared<GameLinkData::ZoneParam>()));
        shell->setDynamicProperty("g_mMissionParam", rt::Value(std::make_shared<MissionParam>()));
        shell->setDynamicProperty("bc_g_mGCTParam",
                                  rt::Value(std::make_shared<bc::GCTParameter>()));
        shell->setDynamicProperty("g_mMainInfo", rt::Value(std::make_shared<rt::Object>()));
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json::object()));
        shell->addChild(lobby);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and never deleted, so what one packet changes in the lobby or its
    // records is still there for the next.
    static LobbyRig* rig = new LobbyRig();
    // Registered once. As the rig's destructor never runs, its folder has to be removed at exit.
    static const int cleanup = std::atexit([] { rig->rig.removeFolder(); });
    (void)cleanup;
    // Without a first byte there is no pick, and size - 1 would wrap around.
    if (size == 0) return 0;
    // With exceptions off, broken text gives a discarded value, which the object test below turns
    // away.
    rt::Json pkt = rt::Json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (!pkt.is_object()) return 0;
    // With 15 names, byte 200 gives 5, the coin harvest packet, and byte 12 gives 12, the first
    // entry reply.
    const size_t pick = data[0] % (kGuarded.size() + kEntry.size());
    const bool guarded = pick < kGuarded.size();
    // Replaces any "proto" the input carried, so the byte alone decides the name.
    pkt["proto"] = guarded ? kGuarded[pick] : kEntry[pick - kGuarded.size()];
    try {
        rig->lobby->ezRevProtocol(pkt);
    } catch (const std::exception&) {
        fuzz::check(!guarded, "a guarded handler let a failure escape");
    }
    // Runs what the handler queued before the next input comes. It stands outside the try, so a
    // failure in queued work is not excused, even for an entry reply.
    rig->rig.loop.runUntilIdle();
    return 0;
}
