// The poker game's settings view: the music, effects and voice switches and the leave button.
// It runs the games' shared settings-view design; this class gives its game.
#pragma once

#include "OrbAPI/SettingViewBase.h"

namespace modules::poker {

class TXHLSettingUI : public OrbAPI::SettingViewBase {
    RT_OBJECT(TXHLSettingUI, OrbAPI::SettingViewBase)

public:
    TXHLSettingUI() : SettingViewBase(Game::Poker, " UI : TXHLSettingUI") {}
    static void bindMembers(rt::ClassBinder<TXHLSettingUI>&) {}
};

}  // namespace modules::poker
