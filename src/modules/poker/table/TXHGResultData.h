// One step of the hand's payout at the showdown: chips returned to their only competitor, or one
// pot with its winners. The winner lists run in parallel, one position per winner. The table
// builds the records in payout order and passes the pot pile through them, each record's
// remainder feeding the next, so the pile ends at 0 when the pots are paid out exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OrbAPI/PacketReader.h"
#include "runtime/kernel/Object.h"

namespace modules::poker {

// A winner as the showdown's pot entry names it.
struct TXHGPotWinner {
    int64_t iHstID = 0;
    int64_t iWinChip = 0;  // "money_win_back"
};

class TXHGResultData : public rt::Object {
    RT_OBJECT(TXHGResultData, rt::Object)

public:
    using Cards = std::vector<std::string>;
    // The most seats of a table: no showdown lists more pots or winners.
    static constexpr size_t kMaxPotEntries = 9;

    static void bindMembers(rt::ClassBinder<TXHGResultData>& b);

    void ResetParam();
    // Appends one winner to every list at once, so the lists stay parallel.
    void AddWinner(int64_t iHstID, int64_t iWinChip, int32_t iShowIndex, const Cards& mPublic,
                   const Cards& mHand, int64_t iChipAfter);
    // With the chips still in the pile: the record's total and what the pile keeps after it,
    // which is also returned.
    int64_t MakeChipData(int64_t iPotChips);

    // The winners of each entry of the showdown's "pots" (JSON texts of {"winners": [JSON texts
    // of {"hst_id", "money_win_back"}]}), one list per entry in payout order. An entry that is no
    // pot still counts as a pot without winners; a winner without an id is left out. At most
    // `iMax` pots and winners of each are read (a table's seats: no more can win).
    static std::vector<std::vector<TXHGPotWinner>> ReadShowdownPots(
        OrbAPI::PacketReader& mPkt, size_t iMax = kMaxPotEntries);

    int64_t iTotalChips = 0;
    int64_t iOverChips = 0;
    bool bIsBack = false;
    std::vector<int64_t> mWinnerID;
    std::vector<int64_t> mWinChip;
    std::vector<int32_t> mWinnerIndex;
    std::vector<Cards> mWinPublicCards;
    std::vector<Cards> mWinHandCards;
    std::vector<int64_t> mWinnerPotTotalChip;
};

// The payout records handed to the view as one value: the table's own records, not copies, so
// the view empties each where the table keeps it as it pays it out.
class TXHGResultList : public rt::Object {
    RT_OBJECT(TXHGResultList, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGResultList>& b);

    std::vector<std::shared_ptr<TXHGResultData>> mRecords;
};

}  // namespace modules::poker
