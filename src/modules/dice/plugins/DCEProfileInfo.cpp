/*
 * Registers the statistics document and gives its base the DCELProfileInfo view, made with
 * kViewSymbol as its symbol.
 */
#include "modules/dice/plugins/DCEProfileInfo.h"

#include "modules/dice/plugins/DCELProfileInfo.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEProfileInfo", DCEProfileInfo);

DCEProfileInfo::DCEProfileInfo() : ProfileDocument(OrbAPI::MakePluginView<DCELProfileInfo>(kViewSymbol), "DCEProfileInfo") {}

}  // namespace modules::dice
