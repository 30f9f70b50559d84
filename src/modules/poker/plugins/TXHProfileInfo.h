// The root of the poker game's statistics package, which a profile card loads when first opened.
// Its view is `TXHLProfileInfo`; the document only shows, hides, releases and rebuilds it and passes the
// callers' data calls on.
#pragma once

#include <string_view>

#include "OrbAPI/PluginDocument.h"

namespace modules::poker {

class TXHProfileInfo : public OrbAPI::ProfileDocument {
    RT_OBJECT(TXHProfileInfo, OrbAPI::ProfileDocument)

public:
    static constexpr std::string_view kViewSymbol = "TXHLProfileInfo";
    TXHProfileInfo();
    static void bindMembers(rt::ClassBinder<TXHProfileInfo>&) {}
};

}  // namespace modules::poker
