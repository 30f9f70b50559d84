#include "modules/race/table/EQGame.h"

#include <memory>

#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQGame", EQGame);

EQGame::EQGame()
    : ModuleRoot([] { return std::make_shared<EQTableMain>(); },
                 {Kind::Game, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/true}) {}

}  // namespace modules::race
