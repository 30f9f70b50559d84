/*
 * Turns the pot items of a packet into typed records. ReadPotList opens each entry, counts its
 * competitors to choose the record, lets that record read the item and adds its chips to the
 * total.
 */
#include "modules/poker/table/TXHGPotData.h"

#include "modules/poker/table/RecordLists.h"

namespace modules::poker {

void TXHGPotData::ResetParam() {
    iPotChips = 0;
    iPotID = -1;
    mContributorsID.clear();
}

void TXHGPotData::ReadPotItem(OrbAPI::PacketReader& mItem, size_t iMaxCompetitors) {
    iPotChips = mItem.Int("money_pot");
    iPotID = mItem.Int("pot_id");
    const rt::Json& competitors = mItem.Array("competitors");
    // Head limits only how many competitors are read, iMaxCompetitors at most.
    mContributorsID =
        ReadIdList(mItem, competitors, "competitors",
                   mItem.Head(competitors, iMaxCompetitors, "competitors").size());
}

void TXHGPotData::bindMembers(rt::ClassBinder<TXHGPotData>& b) {
    using C = TXHGPotData;
    b.method("ResetParam", &C::ResetParam)
        .field("iPotChips", &C::iPotChips)
        .field("iPotID", &C::iPotID)
        .field("mContributorsID", &C::mContributorsID);
}

TXHGPotList ReadPotList(OrbAPI::PacketReader& mPkt, std::string_view key, size_t iSeats) {
    TXHGPotList out;
    const rt::Json& items = mPkt.Array(key);
    const size_t n = mPkt.Head(items, iSeats, key).size();
    for (size_t i = 0; i < n; ++i) {
        ListEntry entry(mPkt, items, i, key);
        const auto item = entry.Object();
        // A skipped entry adds nothing to the total either.
        if (!item) continue;
        OrbAPI::PacketReader r = entry.Inner(*item, "item");
        // The kind goes by the competitors the server listed, readable or not.
        const auto it = item->find("competitors");
        // A missing field, or one that is no list, counts as no competitors, which sends the item
        // to the returned chips.
        const size_t listed = it != item->end() && it->is_array() ? it->size() : 0;
        int64_t chips = 0;
        if (listed > 1) {
            auto pot = std::make_shared<TXHGPotData>();
            pot->ReadPotItem(r, iSeats);
            chips = pot->iPotChips;
            out.mPotData.push_back(std::move(pot));
        } else {
            auto back = std::make_shared<TXHGPotBackData>();
            back->ReadPotItem(r);
            chips = back->iBackChips;
            out.mPotBackData.push_back(std::move(back));
        }
        // An item of 300 with three competitors and one of 50 with a single one give one contested
        // pot, one return and a total of 350.
        out.iTotalPotsChip = AddAmounts(out.iTotalPotsChip, chips);
    }
    return out;
}

}  // namespace modules::poker
