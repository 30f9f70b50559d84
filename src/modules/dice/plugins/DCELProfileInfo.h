// The dice game's statistics view inside a profile card: 34 text slots.
// It runs the games' shared statistics-view design; this class gives its game.
#pragma once

#include "OrbAPI/ProfileInfoBase.h"

namespace modules::dice {

class DCELProfileInfo : public OrbAPI::ProfileInfoBase {
    RT_OBJECT(DCELProfileInfo, OrbAPI::ProfileInfoBase)

public:
    DCELProfileInfo() : ProfileInfoBase(Game::Dice, " UI : DCELProfileInfo") {}
    static void bindMembers(rt::ClassBinder<DCELProfileInfo>&) {}
};

}  // namespace modules::dice
