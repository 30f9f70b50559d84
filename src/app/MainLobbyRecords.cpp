// The shell's records that only the lobby and the table modules use: published by name, as the
// screens reach every shell record through their accessors.
#include "app/Main.h"

namespace app {

void Main::bindLobbyRecordMembers(rt::ClassBinder<Main>& b) {
    b.field("g_mGameParam", &Main::g_mGameParam).field("g_mMissionParam", &Main::g_mMissionParam);
}

}  // namespace app
