// The signed query of the operator's guild and message-board pages, shared by the lobby and the
// social-talk module: a nonce of 12 distinct characters drawn by shuffling the alphabet with a
// secure source, the time, and an MD5 over the player id, the page secret, the nonce and the
// time. The secret goes only into the digest; callers log the address through rt::addressForLog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class RandomSource;
}

namespace OrbAPI {

inline constexpr size_t kGuildNonceLength = 12;

// "0" to "9" and "A" to "Z", one character each.
std::vector<std::string> GuildNonceAlphabet();
// Swaps every position with one drawn from the whole list, then joins the first `iCount`; the
// list keeps its new order for the next draw.
std::string DrawGuildNonce(std::vector<std::string>& aList, size_t iCount, rt::RandomSource& mRandom);
// "hstId=<id>&nonce=<n>&timestamp=<ms>&signature=<md5 of "hstId=<id>_<secret>_<n>_<ms>">".
std::string GuildPageQuery(int64_t iHstID, std::string_view sSecret, std::string_view sNonce,
                           int64_t iTimeMs,
                           const std::function<std::string(const std::string&)>& mMD5);

}  // namespace OrbAPI
