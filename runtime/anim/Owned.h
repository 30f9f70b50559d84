// Everything that runs on behalf of one owner (a module, a screen): its tweens and delayed calls,
// the loop's time-outs, intervals, deferred calls and frame handlers, and the timers given that
// owner. Killing an owner's work leaves everyone else's running; a module's unload asks what is
// left.
#pragma once

#include "runtime/anim/Tween.h"

namespace rt {

// What of the owner is still alive on this thread's loop and its tween engine.
OwnedCounts countOwned(const void* owner);
// Cancels all of it; nothing it scheduled runs afterwards.
void killOwned(const void* owner);

}  // namespace rt
