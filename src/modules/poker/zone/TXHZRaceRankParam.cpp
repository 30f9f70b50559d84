/*
 * Builds one result record from a JSON object whose numbers may arrive as numbers or as text. Each
 * field is read through a tolerant helper, so a bad field does not stop the rest from being read.
 * The places are copied from "rank" and sorted, while the avatar code is cut out of a longer text.
 */
#include "modules/poker/zone/TXHZRaceRankParam.h"

#include <algorithm>

namespace modules::poker {

namespace {

// Text is read up to its first non-digit after an optional minus: "-12ab" gives -12 and "ab" gives
// 0. Floats lose their fraction; null, booleans, arrays and objects give 0.
int64_t WholeOf(const rt::Json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int64_t n = 0;
        const bool neg = !s.empty() && s[0] == '-';
        for (size_t k = neg ? 1 : 0; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
            // Stops before the next multiplication could overflow int64_t; the remaining digits
            // are dropped.
            if (n > (int64_t{1} << 58)) break;
            n = n * 10 + (s[k] - '0');
        }
        return neg ? -n : n;
    }
    return 0;
}

int64_t IntOf(const rt::Json& o, const char* key) {
    const auto it = o.find(key);
    return it == o.end() ? 0 : WholeOf(*it);
}

std::string TextOf(const rt::Json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    // A number is turned into its JSON text, so an id sent as 123 reads as "123".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

TXHZRaceRankParam TXHZRaceRankParam::FromJson(const rt::Json& d) {
    TXHZRaceRankParam r;
    if (!d.is_object()) return r;
    r.iHstID = IntOf(d, "hst_id");
    r.sNickname = TextOf(d, "nickname");
    r.iPicType = static_cast<int32_t>(IntOf(d, "pic_type"));
    r.sFacebookID = TextOf(d, "facebook_id");
    r.sRaceName = TextOf(d, "racename");
    r.sRaceTime = TextOf(d, "racetime");
    // The avatar code is item 19 of the "-"-separated avatar text.
    const std::string avatar = TextOf(d, "avatar");
    size_t start = 0;
    // Items count from 0, so item 19 is the twentieth piece. With fewer pieces the loop ends and
    // sAvatar stays empty.
    for (int item = 0; start <= avatar.size(); ++item) {
        const size_t at = avatar.find('-', start);
        if (item == 19) {
            r.sAvatar = avatar.substr(start, at == std::string::npos ? std::string::npos : at - start);
            break;
        }
        if (at == std::string::npos) break;
        start = at + 1;
    }
    r.iPrize = IntOf(d, "prize");
    r.iSignIn = static_cast<int32_t>(IntOf(d, "signin"));
    r.sTakeTime = TextOf(d, "taketime");
    const auto rank = d.find("rank");
    if (rank != d.end() && rank->is_array()) {
        for (const rt::Json& p : *rank)
            if (p.is_object()) r.mRank.push_back(p);
        // Equal numbers keep the order of the reply. A place without a "number" counts as 0 and
        // comes before place 1.
        std::stable_sort(r.mRank.begin(), r.mRank.end(), [](const rt::Json& a, const rt::Json& b) {
            return IntOf(a, "number") < IntOf(b, "number");
        });
    }
    return r;
}

void TXHZRaceRankParam::PrintParam(const std::function<void(const std::string&)>& mDebugFun) const {
    if (!mDebugFun) return;
    mDebugFun("0 iItemType : " + std::to_string(iItemType));
    mDebugFun("1 iHstID : " + std::to_string(iHstID));
    mDebugFun("2 sNickname : " + sNickname);
    mDebugFun("3 iPicType : " + std::to_string(iPicType));
    mDebugFun("4 sFacebookID : " + sFacebookID);
    mDebugFun("5 sRaceName : " + sRaceName);
    mDebugFun("6 sRaceTime : " + sRaceTime);
    mDebugFun("7 sAvatar : " + sAvatar);
    mDebugFun("8 iPrize : " + std::to_string(iPrize));
    mDebugFun("9 iSignIn : " + std::to_string(iSignIn));
    mDebugFun("10 sTakeTime : " + sTakeTime);
    mDebugFun("11 mRank : " + std::to_string(mRank.size()));
}

}  // namespace modules::poker
