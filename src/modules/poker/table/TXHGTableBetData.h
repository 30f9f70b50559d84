// The table's bets of the current betting round: per seat index the action shown and the chips in
// front of the seat, the blind marks, and the total of the pots last shown, from which the
// showdown starts its payout. One instance lives with the controller; the table info and the pots
// put every seat back to no bet, each shown action writes its seat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHGTableBetData : public rt::Object {
    RT_OBJECT(TXHGTableBetData, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGTableBetData>& b);

    // Empties the per-seat bets; with `bAll` also the pot total.
    void ResetParam(bool bAll = true);
    // Every seat of a table of `iSeatCount` seats to "NONE", 0 and -1.
    void ResetSeats(int32_t iSeatCount);
    // The action and chips shown at a seat; a seat outside the table changes nothing (false).
    bool SetSeatBet(int32_t iSeat, const std::string& sAction, int64_t iChip);

    int64_t iTotalPotsChip = 0;
    std::vector<std::string> sBetStatus;
    std::vector<int64_t> iBetChip;
    std::vector<int32_t> iBlindsStatus;
};

}  // namespace modules::poker
