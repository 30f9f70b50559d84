/*
 * The alphabet is shuffled in place to give a nonce, and that same nonce then goes into both the
 * digest and the visible query.
 */
#include "OrbAPI/GuildPageSign.h"

#include <utility>

#include "runtime/io/Crypto.h"

namespace OrbAPI {

std::vector<std::string> GuildNonceAlphabet() {
    std::vector<std::string> out;
    for (char c = '0'; c <= '9'; ++c) out.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
    return out;
}

std::string DrawGuildNonce(std::vector<std::string>& aList, size_t iCount, rt::RandomSource& mRandom) {
    const auto n = static_cast<int64_t>(aList.size());
    for (int64_t i = 0; i < n; ++i) {
        const int64_t j = mRandom.nextInRange(0, n - 1);
        std::swap(aList[static_cast<size_t>(i)], aList[static_cast<size_t>(j)]);
    }
    std::string out;
    // Swaps only reorder the list, so the characters stay distinct. Asking for 40 from the
    // 36-character alphabet gives 36.
    for (size_t i = 0; i < iCount && i < aList.size(); ++i) out += aList[i];
    return out;
}

std::string GuildPageQuery(int64_t iHstID, std::string_view sSecret, std::string_view sNonce,
                           int64_t iTimeMs,
                           const std::function<std::string(const std::string&)>& mMD5) {
    const std::string id = std::to_string(iHstID);
    const std::string ms = std::to_string(iTimeMs);
    const std::string nonce(sNonce);
    // For id 7, secret S, nonce AB and time 5 the digest input is "hstId=7_S_AB_5", while the
    // query carries "hstId=7&nonce=AB&timestamp=5" and the signature.
    const std::string sign = mMD5("hstId=" + id + "_" + std::string(sSecret) + "_" + nonce + "_" + ms);
    return "hstId=" + id + "&nonce=" + nonce + "&timestamp=" + ms + "&signature=" + sign;
}

}  // namespace OrbAPI
