// Chips returned at the end of a betting round to the one player who could win them (a pot with
// a single competitor). The table keeps them in the pot notice's order; the showdown pays the
// first one back before the contested pots.
#pragma once

#include <cstdint>

#include "OrbAPI/PacketReader.h"
#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHGPotBackData : public rt::Object {
    RT_OBJECT(TXHGPotBackData, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGPotBackData>& b);

    void ResetParam();
    // Fills the record from a decoded pot item ("money_pot", "pot_id", "competitors"): the first
    // competitor is the player; without a readable one the record has no player (-1).
    void ReadPotItem(OrbAPI::PacketReader& mItem);

    int64_t iBackChips = 0;
    int64_t iPlayersID = -1;
    int64_t iPotID = -1;
};

}  // namespace modules::poker
