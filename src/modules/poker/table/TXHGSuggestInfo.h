// The server's bet suggestion for the player's next turn: the action, its amount and whether auto
// play was on when it came. The controller keeps one; it is shown at the next turn only when
// suggestions are wanted and an action was suggested, and cleared by any action.
#pragma once

#include <cstdint>
#include <string>

#include "OrbAPI/PacketReader.h"
#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHGSuggestInfo : public rt::Object {
    RT_OBJECT(TXHGSuggestInfo, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGSuggestInfo>& b);

    void ResetParam();
    // Takes "suggest_action" and "suggest_money" of the suggestion notice, and the auto-play
    // state it came in.
    void ReadSuggest(OrbAPI::PacketReader& mPkt, bool bIsAIPlay);

    std::string sAction;
    int64_t iBetChip = 0;
    bool bIsAI = false;
};

}  // namespace modules::poker
