// What the table view needs to draw one seat's avatar: the player, the picture's address, the
// avatar code, the seat's look and whether it is the player's own. The controller builds one per
// drawn seat; the view keeps one per seat position.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHGAvatarData : public rt::Object {
    RT_OBJECT(TXHGAvatarData, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHGAvatarData>& b);
    // Back to the defaults; the view calls it when it clears a seat.
    void ResetParam();

    int64_t iHstID = -1;
    std::string sFileName = "Default";
    std::string sRoleSoundID;
    std::string sStatus;
    std::string sNickname;
    bool bIsMe = false;
};

}  // namespace modules::poker
