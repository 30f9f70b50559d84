// The root of the race game's mission package, which the lobby loads on the way into the game.
// Its view is `EQMissionUI`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::race {

class EQNMissionSwfUI : public OrbAPI::MissionDocument {
    RT_OBJECT(EQNMissionSwfUI, OrbAPI::MissionDocument)

public:
    static constexpr std::string_view kViewSymbol = "EQMissionUI";
    EQNMissionSwfUI();
    static void bindMembers(rt::ClassBinder<EQNMissionSwfUI>&) {}
};

}  // namespace modules::race
