/*
 * Registers the statistics view so it can be created by name.
 */
#include "modules/race/plugins/ProfileInfoEQ.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("ProfileInfoEQ", ProfileInfoEQ);

}  // namespace modules::race
