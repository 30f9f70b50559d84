// The dice game's settings view: the all-sound and guild-line switches and the leave button;
// an edition code of 2 in the clip hides the guild-line switch.
// It runs the games' shared settings-view design; this class gives its game.
#pragma once

#include "OrbAPI/SettingViewBase.h"

namespace modules::dice {

class DCELSettingUI : public OrbAPI::SettingViewBase {
    RT_OBJECT(DCELSettingUI, OrbAPI::SettingViewBase)

public:
    DCELSettingUI() : SettingViewBase(Game::Dice, " UI : DCELSettingUI") {}
    static void bindMembers(rt::ClassBinder<DCELSettingUI>&) {}
};

}  // namespace modules::dice
