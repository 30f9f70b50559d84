// The root of the dice game's mission package, which the lobby loads on the way into the game.
// Its view is `DCELMissionUI`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::dice {

class DCEMission : public OrbAPI::MissionDocument {
    RT_OBJECT(DCEMission, OrbAPI::MissionDocument)

public:
    static constexpr std::string_view kViewSymbol = "DCELMissionUI";
    DCEMission();
    static void bindMembers(rt::ClassBinder<DCEMission>&) {}
};

}  // namespace modules::dice
