/*
 * Reads one pot item into the amount returned, the pot's id and the player who gets it, and binds
 * these fields by name.
 */
#include "modules/poker/table/TXHGPotBackData.h"

#include "modules/poker/table/RecordLists.h"

namespace modules::poker {

void TXHGPotBackData::ResetParam() {
    iBackChips = 0;
    iPlayersID = -1;
    iPotID = -1;
}

void TXHGPotBackData::ReadPotItem(OrbAPI::PacketReader& mItem) {
    iBackChips = mItem.Int("money_pot");
    iPotID = mItem.Int("pot_id");
    const rt::Json& competitors = mItem.Array("competitors");
    // Cleared before the list is looked at, so a record filled again does not keep its previous
    // player.
    iPlayersID = -1;
    if (!competitors.empty()) {
        if (auto id = ListEntry(mItem, competitors, 0, "competitors").Id()) iPlayersID = *id;
    }
}

void TXHGPotBackData::bindMembers(rt::ClassBinder<TXHGPotBackData>& b) {
    using C = TXHGPotBackData;
    b.method("ResetParam", &C::ResetParam)
        .field("iBackChips", &C::iBackChips)
        .field("iPlayersID", &C::iPlayersID)
        .field("iPotID", &C::iPotID);
}

}  // namespace modules::poker
