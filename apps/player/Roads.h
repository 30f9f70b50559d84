// For the road files of the scripted player only: what the roads look at in the client and the
// demo world, the helpers they share, and the steps one road's file and the player's frame both
// name. Not for the program, which sees the player through Player.h.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/MissionViewBase.h"
#include "OrbAPI/ModuleRoot.h"
#include "OrbAPI/PluginDocument.h"
#include "OrbAPI/SettingViewBase.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "apps/player/Controls.h"
#include "apps/player/Player.h"
#include "lobby_screens/ProfileUI.h"
#include "lobby_screens/ServiceUI.h"
#include "modules/dice/table/DCEGGoldWheel.h"
#include "modules/dice/table/DCEGame.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/zone/DCEZone.h"
#include "modules/dice/zone/DCEZoneUI.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/zone/TXHZTableUI.h"
#include "modules/poker/zone/TXHZZoneListUI.h"
#include "modules/poker/zone/TXHZone.h"
#include "modules/poker/zone/TXHZoneJPRuleUI.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "modules/race/table/EQGame.h"
#include "modules/race/table/MobileGame/EQCoinRoller.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/JP_4.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/media/Sound.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoGateway.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/DemoRaceReplies.h"
#include "testkit/Liveness.h"
#include "testkit/TestBankPeer.h"
#include "testkit/TestGateway.h"

namespace pc {

// How long the demo watches a released table module for any of its work: past its delayed call.
constexpr int64_t kTableWatchMs = 2500;
// How long the demo's poker table keeps the seated player before its leave notice, so that the
// seated table shows (in the window, and in a snapshot) before he is sent back.
constexpr int64_t kSeatedShowMs = 3000;
// How long the demo's table waits for its hand to be played out before it sends the player back
// anyway (a person at the window who never calls).
constexpr int64_t kHandWaitMs = 90000;
// The demo player's steps on the lobby's own screens: the wheel seen closed, and the last, the
// social window and its profile card seen closed.
constexpr int32_t kWheelClosedStep = 10;
constexpr int32_t kLastLobbyStep = 14;
// The lobby step of the social window's visit (its opening, up to a row's card).
constexpr int32_t kSocialWindowStep = 11;
// The last of the dice lobby's plug-in steps (PlayDemoDicePlugins).
constexpr int32_t kLastPluginStep = 10;

// ---- the summary's words
inline std::string Mark(bool done) {
    return done ? std::string("done") : std::string("not reached");
}
// What a step saw, or that it was not reached.
inline std::string Seen(const std::string& what) {
    return what.empty() ? Mark(false) : "shown (" + what + ")";
}

// The poker zone's road (the zone, then its table) waits for the lobby's own screens and for a
// phone's store visit (Store.cpp).
inline bool ZoneRoadOpen(const PlayerState& w) {
    return w.lobbyStep > kLastLobbyStep && !DemoStoreVisitOpen(w.store);
}

}  // namespace pc
