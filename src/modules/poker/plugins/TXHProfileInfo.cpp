/*
 * Registers the statistics document by name and hands its base a TXHLProfileInfo plugin view made
 * for kViewSymbol.
 */
#include "modules/poker/plugins/TXHProfileInfo.h"

#include "modules/poker/plugins/TXHLProfileInfo.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHProfileInfo", TXHProfileInfo);

TXHProfileInfo::TXHProfileInfo() : ProfileDocument(OrbAPI::MakePluginView<TXHLProfileInfo>(kViewSymbol), "TXHProfileInfo") {}

}  // namespace modules::poker
