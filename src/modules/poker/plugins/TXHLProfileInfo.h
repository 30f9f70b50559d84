// The poker game's statistics view inside a profile card: 35 text slots and five card clips.
// It runs the games' shared statistics-view design; this class gives its game.
#pragma once

#include "OrbAPI/ProfileInfoBase.h"

namespace modules::poker {

class TXHLProfileInfo : public OrbAPI::ProfileInfoBase {
    RT_OBJECT(TXHLProfileInfo, OrbAPI::ProfileInfoBase)

public:
    TXHLProfileInfo() : ProfileInfoBase(Game::Poker, " UI : TXHLProfileInfo") {}
    static void bindMembers(rt::ClassBinder<TXHLProfileInfo>&) {}
};

}  // namespace modules::poker
