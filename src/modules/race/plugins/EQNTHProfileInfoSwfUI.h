// The root of the race game's statistics package, which a profile card loads when first opened.
// Its view is `ProfileInfoEQ`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::race {

class EQNTHProfileInfoSwfUI : public OrbAPI::ProfileDocument {
    RT_OBJECT(EQNTHProfileInfoSwfUI, OrbAPI::ProfileDocument)

public:
    static constexpr std::string_view kViewSymbol = "ProfileInfoEQ";
    EQNTHProfileInfoSwfUI();
    static void bindMembers(rt::ClassBinder<EQNTHProfileInfoSwfUI>&) {}
};

}  // namespace modules::race
