/*
 * Holds one bet suggestion: ReadSuggest overwrites all three values from a packet and the caller's
 * auto-play flag, and ResetParam returns them to their starting state, with an empty action
 * meaning none.
 */
#include "modules/poker/table/TXHGSuggestInfo.h"

namespace modules::poker {

void TXHGSuggestInfo::ResetParam() {
    sAction.clear();
    iBetChip = 0;
    bIsAI = false;
}

void TXHGSuggestInfo::ReadSuggest(OrbAPI::PacketReader& mPkt, bool bIsAIPlay) {
    sAction = mPkt.Text("suggest_action");
    iBetChip = mPkt.Int("suggest_money");
    bIsAI = bIsAIPlay;
}

void TXHGSuggestInfo::bindMembers(rt::ClassBinder<TXHGSuggestInfo>& b) {
    using C = TXHGSuggestInfo;
    b.method("ResetParam", &C::ResetParam)
        .field("sAction", &C::sAction)
        .field("iBetChip", &C::iBetChip)
        .field("bIsAI", &C::bIsAI);
}

}  // namespace modules::poker
