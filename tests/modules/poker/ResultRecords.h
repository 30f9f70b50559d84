// The table's payout records as JSON by their field names, and back: the cases state what a
// showdown's records hold, and the view's cases hand records over as the table builds them.
#pragma once

#include <memory>
#include <vector>

#include "modules/poker/table/TXHGResultData.h"
#include "runtime/kernel/Value.h"

namespace pokertest {

using ResultRecords = std::vector<std::shared_ptr<modules::poker::TXHGResultData>>;

// Writes the records in list order, one object each, under the same keys RecordsFrom reads, so a
// list survives the trip through both. Starting from an explicit array makes an empty list come
// out as [] and not as null. Each pointer is dereferenced unchecked, so the list must hold no null
// entry.
inline rt::Json RecordsJson(const ResultRecords& records) {
    rt::Json out = rt::Json::array();
    for (const auto& r : records) {
        out.push_back({{"iTotalChips", r->iTotalChips},
                       {"iOverChips", r->iOverChips},
                       {"bIsBack", r->bIsBack},
                       {"mWinnerID", r->mWinnerID},
                       {"mWinChip", r->mWinChip},
                       {"mWinnerIndex", r->mWinnerIndex},
                       {"mWinPublicCards", r->mWinPublicCards},
                       {"mWinHandCards", r->mWinHandCards},
                       {"mWinnerPotTotalChip", r->mWinnerPotTotalChip}});
    }
    return out;
}

inline ResultRecords RecordsFrom(const rt::Json& list) {
    ResultRecords out;
    for (const rt::Json& j : list) {
        auto r = std::make_shared<modules::poker::TXHGResultData>();
        // A key the case leaves out takes the given default: zero, false or an empty list. The
        // typed int64_t zero matters, because the default also sets the type read, and a plain 0
        // would read chips as int.
        r->iTotalChips = j.value("iTotalChips", int64_t{0});
        r->iOverChips = j.value("iOverChips", int64_t{0});
        r->bIsBack = j.value("bIsBack", false);
        r->mWinnerID = j.value("mWinnerID", std::vector<int64_t>{});
        r->mWinChip = j.value("mWinChip", std::vector<int64_t>{});
        r->mWinnerIndex = j.value("mWinnerIndex", std::vector<int32_t>{});
        r->mWinPublicCards = j.value("mWinPublicCards", std::vector<std::vector<std::string>>{});
        r->mWinHandCards = j.value("mWinHandCards", std::vector<std::vector<std::string>>{});
        r->mWinnerPotTotalChip = j.value("mWinnerPotTotalChip", std::vector<int64_t>{});
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace pokertest
