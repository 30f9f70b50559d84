// The race game's settings view and the root of its settings package: the guild-line,
// effects and music switches, the leave button and the account-link lines.
// It runs the games' shared settings-view design; this class gives its game.
#pragma once

#include "OrbAPI/SettingViewBase.h"

namespace modules::race {

class SettingUIEQN : public OrbAPI::SettingViewBase {
    RT_OBJECT(SettingUIEQN, OrbAPI::SettingViewBase)

public:
    SettingUIEQN() : SettingViewBase(Game::Race, " UI : SettingUIEQN") {}
    static void bindMembers(rt::ClassBinder<SettingUIEQN>&) {}
};

}  // namespace modules::race
