// The demo world's answers for the lobby's profile card: the web service's player-info record
// (the requested player, the request's mode returned, the figures of the game asked for), and the
// game-change notice, which reads the same signed query. It only scripts the demo's web server;
// the card and the game's statistics plug-in (served with the game's modules, DemoGames) are the
// client's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"
#include "testkit/DemoWeb.h"

namespace testkit {

// The path of the profile web service on the operator's web host.
inline constexpr const char* kDemoProfilePath = "/gf/orbm_login/orbmGameScore.action";

// The record the demo answers for player `iHstID` asked by `iOwnID` with `iMode`, with the
// figures ("payload") of the game whose web code is `sWebGameType` ("TXH", "DCE", "EQN").
rt::Json DemoProfileRecord(int64_t iOwnID, int64_t iHstID, int32_t iMode,
                           std::string_view sWebGameType = "TXH");

// "hstID1", "hstID2", "mode" and "gameType" of a signed "data=" query; nullopt when it does
// not decode.
struct ProfileQuery {
    int64_t iOwnID = 0, iHstID = 0;
    int32_t iMode = 0;
    std::string sWebGameType;
};
std::optional<ProfileQuery> ReadProfileQuery(std::string_view sRawQuery);

// The game-change notice the shell sends after each game is entered: same signed query.
inline constexpr const char* kDemoGameChangePath = "/ci/index.php/game/change";

// Scripts the profile service and the game-change notice on web.web().
void InstallDemoLobbyProfile(DemoWeb& web);

}  // namespace testkit
