/*
 * Raises FTC_END as a bubbling event, so a listener on a parent of the clip receives it too.
 */
#include "modules/race/table/MobileGame/clips/FreeTrialCoupon.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("FreeTrialCoupon_67", FreeTrialCoupon);

void FreeTrialCoupon::bindMembers(rt::ClassBinder<FreeTrialCoupon>& b) {
    b.method("RaiseEnd", &FreeTrialCoupon::RaiseEnd);
}

void FreeTrialCoupon::RaiseEnd() {
    rt::Event end(FTC_END, true);
    dispatchEvent(end);
}

}  // namespace modules::race
