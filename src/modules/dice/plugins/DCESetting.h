// The root of the dice game's settings package, which the lobby loads on the way into the game.
// Its view is `DCELSettingUI`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::dice {

class DCESetting : public OrbAPI::PluginDocument {
    RT_OBJECT(DCESetting, OrbAPI::PluginDocument)

public:
    static constexpr std::string_view kViewSymbol = "DCELSettingUI";
    DCESetting();
    static void bindMembers(rt::ClassBinder<DCESetting>&) {}
};

}  // namespace modules::dice
