// The root of the poker game's settings package, which the lobby loads on the way into the game.
// Its view is `TXHLSettingUI`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::poker {

class TXHSetting : public OrbAPI::PluginDocument {
    RT_OBJECT(TXHSetting, OrbAPI::PluginDocument)

public:
    static constexpr std::string_view kViewSymbol = "TXHLSettingUI";
    TXHSetting();
    static void bindMembers(rt::ClassBinder<TXHSetting>&) {}
};

}  // namespace modules::poker
