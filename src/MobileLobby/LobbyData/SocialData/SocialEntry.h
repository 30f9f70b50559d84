// How friend, guild and rank rows read one entry of a list packet: lenient field reads (a missing
// or mistyped key gives 0 or the empty text, as the lists are drawn anyway) and the shared
// login-time rule. Both row families (the lobby's and the social-talk module's) use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"

namespace MobileLobby::LobbyData::SocialData {

class SocialEntry {
public:
    // ---- field reads ----------------------------------------------------------------------
    static bool Has(const rt::Json& entry, std::string_view key);
    static int64_t Int(const rt::Json& entry, std::string_view key);
    static std::string Text(const rt::Json& entry, std::string_view key);

    // ---- login time ---------------------------------------------------------------------
    // Minutes since the last login stored for "time"; -1 (never seen) lands in the last bucket.
    static constexpr int64_t kNeverSeenMinutes = 130000;
    static int64_t LoginMinutes(const rt::Json& entry);
    // "5mins ago", "2hours ago", "3days ago", "1months ago", "3months ago".
    static std::string LoginTimeText(int64_t minutes);

    // 1000000 -> "1,000,000".
    static std::string GroupByThrees(int64_t amount);
};

}  // namespace MobileLobby::LobbyData::SocialData
