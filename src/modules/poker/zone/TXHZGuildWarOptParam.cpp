/*
 * Turns a payload of parallel lists into one record per match option. ReadOptions walks the code
 * list and uses ItemOf to fetch the item at the same index from each sister list. A missing item
 * travels as a null pointer, which WholeOf and Int32Of read as 0, so a short list costs only its
 * own field.
 */
#include "modules/poker/zone/TXHZGuildWarOptParam.h"

#include <cstdint>

namespace modules::poker {

namespace {

// The pointer leads into mPayload itself and is good only while that payload lives unchanged.
const rt::Json* ItemOf(const rt::Json& mPayload, const char* sKey, size_t i) {
    if (!mPayload.is_object()) return nullptr;
    const auto it = mPayload.find(sKey);
    if (it == mPayload.end() || !it->is_array() || i >= it->size()) return nullptr;
    return &(*it)[i];
}

int64_t WholeOf(const rt::Json* v) {
    if (!v) return 0;
    if (v->is_number_integer()) return v->get<int64_t>();
    // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (v->is_number_float()) return static_cast<int64_t>(v->get<double>());
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        int64_t n = 0;
        bool neg = !s.empty() && s[0] == '-';
        // Reads leading digits and stops at the first other character: "-12abc" gives -12, "abc"
        // gives 0.
        for (size_t k = neg ? 1 : 0; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
            // Checked before multiplying: from at most 2^58 the next step reaches about 2.9e18,
            // well inside int64_t. A longer number ends here with the digits read so far.
            if (n > (int64_t{1} << 58)) break;
            n = n * 10 + (s[k] - '0');
        }
        return neg ? -n : n;
    }
    return 0;
}

int32_t Int32Of(const rt::Json* v) {
    const int64_t n = WholeOf(v);
    // A value that does not fit becomes 0 instead of wrapping: 3000000000 gives 0.
    return n > INT32_MAX || n < INT32_MIN ? 0 : static_cast<int32_t>(n);
}

}  // namespace

void TXHZGuildWarOptParam::PrintParam(const std::function<void(const std::string&)>& mDebugFun) const {
    if (!mDebugFun) return;
    mDebugFun("0 iMatchCode : " + std::to_string(iMatchCode));
    mDebugFun("1 sBlind : " + sBlind);
    mDebugFun("2 iRound : " + std::to_string(iRound));
    mDebugFun("3 iSorce : " + std::to_string(iSorce));
    mDebugFun("4 iTime : " + std::to_string(iTime));
    mDebugFun("5 sPlayerLimit : " + sPlayerLimit);
    mDebugFun("6 iBetLimit : " + std::to_string(iBetLimit));
    mDebugFun("7 sOptName : " + sOptName);
}

std::vector<TXHZGuildWarOptParam> TXHZGuildWarOptParam::ReadOptions(
    const rt::Json& mPayload, const std::vector<std::string>& mBlindNames) {
    std::vector<TXHZGuildWarOptParam> out;
    if (!mPayload.is_object()) return out;
    const auto codes = mPayload.find("match_guild_code");
    if (codes == mPayload.end() || !codes->is_array()) return out;
    for (size_t i = 0; i < codes->size(); ++i) {
        TXHZGuildWarOptParam o;
        o.iMatchCode = Int32Of(&(*codes)[i]);
        const rt::Json* blind = ItemOf(mPayload, "match_guild_blind", i);
        // A missing item becomes -1, because 0 would pick the first blind name.
        const int64_t b = blind ? WholeOf(blind) : -1;
        if (blind && b >= 0 && static_cast<size_t>(b) < mBlindNames.size())
            o.sBlind = mBlindNames[static_cast<size_t>(b)];
        o.iRound = Int32Of(ItemOf(mPayload, "match_guild_round", i));
        o.iSorce = Int32Of(ItemOf(mPayload, "match_guild_sorce", i));
        o.iTime = Int32Of(ItemOf(mPayload, "match_guild_time", i));
        o.iBetLimit = WholeOf(ItemOf(mPayload, "match_guild_bet_limit", i));
        if (const rt::Json* limit = ItemOf(mPayload, "match_money_limit", i))
            o.sPlayerLimit = limit->is_string() ? limit->get<std::string>() : limit->dump();
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace modules::poker
