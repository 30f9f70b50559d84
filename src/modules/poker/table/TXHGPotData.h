// One contested pot of the table (a pot with more than one competitor), as the pot notice and the
// table info describe it, and the one reading of their pot lists that sorts the items into
// contested pots and returned chips and adds up what the pots hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGPotBackData.h"
#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHGPotData : public rt::Object {
    RT_OBJECT(TXHGPotData, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGPotData>& b);

    void ResetParam();
    // Fills the record from a decoded pot item, its competitors read up to `iMaxCompetitors`
    // (the table's seats); competitors that are no id are left out.
    void ReadPotItem(OrbAPI::PacketReader& mItem, size_t iMaxCompetitors);

    int64_t iPotChips = 0;
    int64_t iPotID = -1;
    std::vector<int64_t> mContributorsID;
};

// What a pot list holds, in its order.
struct TXHGPotList {
    std::vector<std::shared_ptr<TXHGPotData>> mPotData;
    std::vector<std::shared_ptr<TXHGPotBackData>> mPotBackData;
    // Every item's "money_pot", contested and returned.
    int64_t iTotalPotsChip = 0;
};

// Reads the list in `key` of the packet (each entry JSON text of a pot item): more than one
// competitor listed makes a contested pot, one or none returned chips. An entry that is no pot
// item is left out with a line. No table of `iSeats` seats has more pots, or more competitors in
// one, than it has seats: a longer list is read that far, with the reader's one line.
TXHGPotList ReadPotList(OrbAPI::PacketReader& mPkt, std::string_view key = "pots",
                        size_t iSeats = 9);

}  // namespace modules::poker
