// The race game's statistics view inside a profile card: 21 text slots; a fill that fails
// reaches the card.
// It runs the games' shared statistics-view design; this class gives its game.
#pragma once

#include "OrbAPI/ProfileInfoBase.h"

namespace modules::race {

class ProfileInfoEQ : public OrbAPI::ProfileInfoBase {
    RT_OBJECT(ProfileInfoEQ, OrbAPI::ProfileInfoBase)

public:
    ProfileInfoEQ() : ProfileInfoBase(Game::Race, " UI : ProfileInfoEQ") {}
    static void bindMembers(rt::ClassBinder<ProfileInfoEQ>&) {}
};

}  // namespace modules::race
