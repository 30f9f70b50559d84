/*
 * Holds three parallel per-seat lists and one pot total. ResetSeats gives the lists a common
 * length, and SetSeatBet writes only into slots that exist. After ResetParam has emptied two of
 * them, bets are therefore refused until ResetSeats sizes the table again.
 */
#include "modules/poker/table/TXHGTableBetData.h"

#include <algorithm>

namespace modules::poker {

void TXHGTableBetData::ResetParam(bool bAll) {
    // The blind marks are not touched here; ResetSeats is what renews them.
    sBetStatus.clear();
    iBetChip.clear();
    if (bAll) iTotalPotsChip = 0;
}

void TXHGTableBetData::ResetSeats(int32_t iSeatCount) {
    // A negative count is taken as 0 and leaves all three lists empty.
    const size_t n = static_cast<size_t>(std::max(iSeatCount, 0));
    sBetStatus.assign(n, "NONE");
    iBetChip.assign(n, 0);
    iBlindsStatus.assign(n, -1);
}

bool TXHGTableBetData::SetSeatBet(int32_t iSeat, const std::string& sAction, int64_t iChip) {
    if (iSeat < 0 || static_cast<size_t>(iSeat) >= sBetStatus.size() ||
        static_cast<size_t>(iSeat) >= iBetChip.size())
        return false;
    sBetStatus[static_cast<size_t>(iSeat)] = sAction;
    iBetChip[static_cast<size_t>(iSeat)] = iChip;
    return true;
}

void TXHGTableBetData::bindMembers(rt::ClassBinder<TXHGTableBetData>& b) {
    using C = TXHGTableBetData;
    b.method("ResetParam", &C::ResetParam, {true})
        .method("ResetSeats", &C::ResetSeats)
        .method("SetSeatBet", &C::SetSeatBet)
        .field("iTotalPotsChip", &C::iTotalPotsChip)
        .field("sBetStatus", &C::sBetStatus)
        .field("iBetChip", &C::iBetChip)
        .field("iBlindsStatus", &C::iBlindsStatus);
}

}  // namespace modules::poker
