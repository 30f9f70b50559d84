// The root of the poker game's mission package, which the lobby loads on the way into the game.
// Its view is `TXHLMissionUI`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::poker {

class TXHMission : public OrbAPI::MissionDocument {
    RT_OBJECT(TXHMission, OrbAPI::MissionDocument)

public:
    static constexpr std::string_view kViewSymbol = "TXHLMissionUI";
    TXHMission();
    static void bindMembers(rt::ClassBinder<TXHMission>&) {}
};

}  // namespace modules::poker
