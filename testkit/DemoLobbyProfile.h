// The demo world's answers for the lobby's profile card: the web service's player-info record
// (the requested player, the request's mode returned) and the demo game's profile plug-in package
// served as the game's "ProfileInfo" module file. It only scripts the demo's web and patch
// servers and registers the plug-in's class; the card and the plug-in are the client's.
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

// The record the demo answers for player `iHstID` asked by `iOwnID` with `iMode`.
rt::Json DemoProfileRecord(int64_t iOwnID, int64_t iHstID, int32_t iMode);

// "hstID1", "hstID2" and "mode" of a signed "data=" query; nullopt when it does not decode.
struct ProfileQuery {
    int64_t iOwnID = 0, iHstID = 0;
    int32_t iMode = 0;
};
std::optional<ProfileQuery> ReadProfileQuery(std::string_view sRawQuery);

// Scripts the profile service on web.web() and serves the packed plug-in package
// `pluginPackage` (the build's assets/packages/demo_profile_plugin.pkg) on web.patch() at
// `sModulePath` (the game's module folder below the patch prefix + "ProfileInfo" + extension).
// False when the package file cannot be read.
bool InstallDemoLobbyProfile(DemoWeb& web, const std::string& sModulePath,
                             const std::filesystem::path& pluginPackage);

}  // namespace testkit
