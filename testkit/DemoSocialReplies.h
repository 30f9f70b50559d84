// What the demo world sends for the lobby's social window: the player's friend list (two of them
// with built-in avatars on the patch host), the rank boards the poker game's tabs name, the
// friend-gift pool, and the invitation-code service on the web host. It only scripts the demo's
// gateway and web server; the window is the client's.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Value.h"
#include "testkit/DemoRaceCommunityReplies.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace testkit {

// The invitation code the lobby's social window redeems in the demo; the service hands other
// codes to the race table's answer.
inline constexpr const char* kDemoSocialInviteCode = "20260001";
// The friend whose row the demo taps first (the profile card's player) and the one after it.
inline constexpr int64_t kDemoSocialFriend = 2002;
inline constexpr int64_t kDemoSocialNextFriend = 2003;
// The built-in avatars the demo's players wear, served from the patch host.
inline constexpr const char* kDemoAvatarFolder = "/OrbImage/personal_images/th/";

// The friend list for every FRIEND list request, the rank rows for every RANK request and the
// pool notice for the lobby's pool request; every other community list or DBA request goes to the
// rule that stood before.
void ScriptDemoSocialReplies(TestGateway& gateway);

// The invitation-code service (its answer names the redeemed code and the nickname it was sent
// with) and the avatar pictures under `pictureFolder` (avt_<n>.jpg).
void InstallDemoSocialWeb(DemoWeb& web, const std::string& pictureFolder);

}  // namespace testkit
