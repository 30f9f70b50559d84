/*
 * Counts or cancels one owner's work by asking the tween engine, the event loop and the timers in
 * turn; a null owner cancels nothing.
 */
#include "runtime/anim/Owned.h"

#include "runtime/kernel/Timer.h"

namespace rt {

OwnedCounts countOwned(const void* owner) {
    EventLoop& loop = EventLoop::current();
    OwnedCounts c = TweenEngine::of(loop).countOwned(owner);
    c.scheduled = owner ? loop.countOwned(owner) : 0;
    c.timers = Timer::countRunning(owner);
    return c;
}

void killOwned(const void* owner) {
    if (!owner) return;
    EventLoop& loop = EventLoop::current();
    TweenEngine::of(loop).killOwner(owner);
    loop.cancelOwner(owner);
    Timer::stopOwned(owner);
}

}  // namespace rt
