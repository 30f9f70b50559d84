/*
 * Gathers the winners of one payout record and works out what the pot pile keeps after it.
 * AddWinner fills the lists, then MakeChipData sums the wins and returns the remainder, which the
 * next record takes as its pile. ReadShowdownPots works apart from the fields and turns the
 * showdown packet into winners per pot.
 */
#include "modules/poker/table/TXHGResultData.h"

#include "modules/poker/table/RecordLists.h"

namespace modules::poker {

// All lists are cleared together, since a position must mean the same winner in each.
void TXHGResultData::ResetParam() {
    iTotalChips = 0;
    iOverChips = 0;
    bIsBack = false;
    mWinnerID.clear();
    mWinChip.clear();
    mWinnerIndex.clear();
    mWinPublicCards.clear();
    mWinHandCards.clear();
    mWinnerPotTotalChip.clear();
}

void TXHGResultData::AddWinner(int64_t iHstID, int64_t iWinChip, int32_t iShowIndex,
                               const Cards& mPublic, const Cards& mHand, int64_t iChipAfter) {
    mWinnerID.push_back(iHstID);
    mWinChip.push_back(iWinChip);
    mWinnerIndex.push_back(iShowIndex);
    mWinPublicCards.push_back(mPublic);
    mWinHandCards.push_back(mHand);
    mWinnerPotTotalChip.push_back(iChipAfter);
}

int64_t TXHGResultData::MakeChipData(int64_t iPotChips) {
    // Summed anew on each call, so repeating it does not count a win twice. A pile of 1000 with
    // wins of 300 and 200 gives a total of 500 and leaves 500.
    iTotalChips = 0;
    for (int64_t chip : mWinChip) iTotalChips = AddAmounts(iTotalChips, chip);
    iOverChips = SubtractAmounts(iPotChips, iTotalChips);
    return iOverChips;
}

std::vector<std::vector<TXHGPotWinner>> TXHGResultData::ReadShowdownPots(
    OrbAPI::PacketReader& mPkt, size_t iMax) {
    std::vector<std::vector<TXHGPotWinner>> pots;
    const rt::Json& list = mPkt.Array("pots");
    const size_t n = mPkt.Head(list, iMax, "pots").size();
    for (size_t i = 0; i < n; ++i) {
        // Added before the entry is checked, so the result's index stays the pot's index. The
        // reference holds through the pass, as the outer list grows only at the start of the next.
        std::vector<TXHGPotWinner>& winners = pots.emplace_back();
        ListEntry entry(mPkt, list, i, "pots");
        const auto pot = entry.Object();
        if (!pot) continue;
        OrbAPI::PacketReader p = entry.Inner(*pot, "pot");
        const rt::Json& named = p.Array("winners");
        const size_t winnersRead = p.Head(named, iMax, "winners").size();
        for (size_t w = 0; w < winnersRead; ++w) {
            ListEntry one(p, named, w, "winners");
            const auto winner = one.Object();
            if (!winner) continue;
            OrbAPI::PacketReader r = one.Inner(*winner, "winner");
            // Only the id decides whether a winner is kept; the amount is not checked, so one with
            // a win of 0 stays in the list.
            if (auto id = ReadEntryId(r, "hst_id"))
                winners.push_back({*id, r.Int("money_win_back")});
        }
    }
    return pots;
}

void TXHGResultData::bindMembers(rt::ClassBinder<TXHGResultData>& b) {
    using C = TXHGResultData;
    b.method("ResetParam", &C::ResetParam)
        .method("MakeChipData", &C::MakeChipData)
        .field("iTotalChips", &C::iTotalChips)
        .field("iOverChips", &C::iOverChips)
        .field("bIsBack", &C::bIsBack)
        .field("mWinnerID", &C::mWinnerID)
        .field("mWinChip", &C::mWinChip)
        .field("mWinnerIndex", &C::mWinnerIndex)
        .field("mWinPublicCards", &C::mWinPublicCards)
        .field("mWinHandCards", &C::mWinHandCards)
        .field("mWinnerPotTotalChip", &C::mWinnerPotTotalChip);
}

// The view reads the records themselves; the list has no members of its own.
void TXHGResultList::bindMembers(rt::ClassBinder<TXHGResultList>&) {}

}  // namespace modules::poker
