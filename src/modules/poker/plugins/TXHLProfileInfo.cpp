/*
 * Registers the statistics view by name; ProfileInfoBase does the work.
 */
#include "modules/poker/plugins/TXHLProfileInfo.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLProfileInfo", TXHLProfileInfo);

}  // namespace modules::poker
