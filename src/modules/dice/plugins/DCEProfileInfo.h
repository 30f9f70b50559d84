// The root of the dice game's statistics package, which a profile card loads when first opened.
// Its view is `DCELProfileInfo`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::dice {

class DCEProfileInfo : public OrbAPI::ProfileDocument {
    RT_OBJECT(DCEProfileInfo, OrbAPI::ProfileDocument)

public:
    static constexpr std::string_view kViewSymbol = "DCELProfileInfo";
    DCEProfileInfo();
    static void bindMembers(rt::ClassBinder<DCEProfileInfo>&) {}
};

}  // namespace modules::dice
