/*
 * Turns one "_"-separated race text into a record: the text is split, padded to nine fields and
 * read by position. The state also depends on the caller's list of joined ids, so that list must
 * be current before decoding. iItemType and iMinRacePlayer are not in the text and keep their
 * defaults.
 */
#include "modules/poker/zone/TXHZRaceListParam.h"

#include <algorithm>
#include <cstdint>

namespace modules::poker {

namespace {

// The leading decimal digits; none read as 0.
int32_t LeadingInt(const std::string& s) {
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
        // Checked after each digit, so n cannot overflow: "99999999999" gives INT32_MAX.
        if (n > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(n);
}

}  // namespace

TXHZRaceListParam TXHZRaceListParam::Decode(std::string_view sText,
                                            const std::vector<std::string>& mJoinRaceID) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        const size_t at = sText.find('_', start);
        // Empty pieces are kept, because dropping one would shift the later fields: "7__50" gives
        // "7", "" and "50".
        f.emplace_back(sText.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    // Padding makes f[0] to f[8] valid for a short text; absent fields read as empty or 0.
    f.resize(std::max<size_t>(f.size(), 9));
    TXHZRaceListParam r;
    r.sZoneTableID = f[0];
    r.sRaceName = f[1];
    r.iRaceFee = LeadingInt(f[2]);
    r.iRaceCard = LeadingInt(f[3]);
    r.sRacdDate = f[4];
    r.sRacePlayer = f[5];
    r.iRaceType = LeadingInt(f[7]);
    r.sRaceID = f[8];
    const bool joined = std::find(mJoinRaceID.begin(), mJoinRaceID.end(), r.sRaceID) != mJoinRaceID.end();
    // With "1" and a joined id the state is 3; "1" without the id stays 1, and "2" stays 2 either
    // way.
    r.iTableStatus = f[6] == "1" && joined ? 3 : LeadingInt(f[6]);
    return r;
}

void TXHZRaceListParam::PrintParam(const std::function<void(const std::string&)>& mDebugFun) const {
    if (!mDebugFun) return;
    mDebugFun("0 iItemType : " + std::to_string(iItemType));
    mDebugFun("1 sZoneTableID : " + sZoneTableID);
    mDebugFun("2 sRaceName : " + sRaceName);
    mDebugFun("3 iRaceFee : " + std::to_string(iRaceFee));
    mDebugFun("4 iRaceCard : " + std::to_string(iRaceCard));
    mDebugFun("5 sRacdDate : " + sRacdDate);
    mDebugFun("6 sRacePlayer : " + sRacePlayer);
    mDebugFun("7 iMinRacePlayer : " + std::to_string(iMinRacePlayer));
    mDebugFun("8 iTableStatus : " + std::to_string(iTableStatus));
    mDebugFun("9 iRaceType : " + std::to_string(iRaceType));
    mDebugFun("10 sRaceID : " + sRaceID);
}

}  // namespace modules::poker
