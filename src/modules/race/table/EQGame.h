// The race table module's root, the only object the shell talks to: it makes the one table
// controller, passes the game hooks on to it, and takes it apart when the table is left. In a
// kept module (load mode 0) BuildSWFUI makes a new controller only after a release.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"
#include "runtime/kernel/Value.h"

namespace modules::race {

class EQGame : public OrbAPI::ModuleRoot {
    RT_OBJECT(EQGame, OrbAPI::ModuleRoot)

public:
    static constexpr std::string_view g_sUIName = " EQGame";

    EQGame();
    static void bindMembers(rt::ClassBinder<EQGame>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }

    // ---- the profile card's calls, passed on to the table ---------------------------------
    // The neighbour record of the rank list (the previous row when bPrev); none without a table.
    rt::Value GetSocialProfileData(bool bPrev);
    void SetCloseProfileUI();
};

}  // namespace modules::race
