// The bet panel's free-trial coupon clip: its counter, hint, prompt and cover, and the coupon
// animation played from frame 2, whose last frame raises the bubbling "FTC_END" that the table
// catches to add the coupon's stakes. It knows nothing of stakes itself.
#pragma once

#include "runtime/display/MovieClip.h"

namespace modules::race {

class FreeTrialCoupon : public rt::MovieClip {
    RT_OBJECT(FreeTrialCoupon, rt::MovieClip)

public:
    static constexpr const char* FTC_END = "FTC_END";

    FreeTrialCoupon() = default;
    static void bindMembers(rt::ClassBinder<FreeTrialCoupon>& b);

    // Frame 85: the animation's end, to whoever holds the clip.
    void RaiseEnd();
};

}  // namespace modules::race
