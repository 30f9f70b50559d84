/*
 * Registers the statistics package's root and gives its base a factory for the ProfileInfoEQ view,
 * bound to the symbol kViewSymbol.
 */
#include "modules/race/plugins/EQNTHProfileInfoSwfUI.h"

#include "modules/race/plugins/ProfileInfoEQ.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQNTHProfileInfoSwfUI", EQNTHProfileInfoSwfUI);

EQNTHProfileInfoSwfUI::EQNTHProfileInfoSwfUI() : ProfileDocument(OrbAPI::MakePluginView<ProfileInfoEQ>(kViewSymbol), "EQNTHProfileInfoSwfUI") {}

}  // namespace modules::race
