/*
 * Registers the race table's root and gives ModuleRoot a factory for its EQTableMain controller.
 * The two profile calls bound here look up that controller on each call and do nothing when there
 * is none.
 */
#include "modules/race/table/EQGame.h"

#include <memory>

#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQGame", EQGame);

EQGame::EQGame()
    : ModuleRoot([] { return std::make_shared<EQTableMain>(); },
                 {Kind::Game, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/true}) {}

void EQGame::bindMembers(rt::ClassBinder<EQGame>& b) {
    b.method("GetSocialProfileData", &EQGame::GetSocialProfileData)
        .method("SetCloseProfileUI", &EQGame::SetCloseProfileUI);
}

rt::Value EQGame::GetSocialProfileData(bool bPrev) {
    auto* table = dynamic_cast<EQTableMain*>(ForwardTarget("GetSocialProfileData"));
    // The cast also gives null for a controller of another type.
    if (!table) return rt::Value();
    rt::Json record = table->GetSocialProfileData(bPrev);
    // A null record becomes an empty value, the same answer as without a table.
    return record.is_null() ? rt::Value() : rt::Value(std::move(record));
}

void EQGame::SetCloseProfileUI() {
    if (auto table = ezControllerAs<EQTableMain>()) table->SetCloseProfileUI();
}

}  // namespace modules::race
