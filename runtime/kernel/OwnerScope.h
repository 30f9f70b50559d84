// The owner that work scheduled now belongs to when the call names none: a module's code runs
// inside its owner's scope, so its tweens, delayed calls, time-outs, intervals, deferred calls,
// frame handlers, timers and event listeners are its own without each call site passing a key.
// Work keeps its owner when it runs, so what it schedules in turn stays with the same owner.
// The scope says nothing about cancelling: rt::killOwned does that.
#pragma once

namespace rt {

// The owner of this thread's running code; null outside every scope.
const void* currentOwner();
// `owner` when given, else the running code's owner.
inline const void* ownerOrCurrent(const void* owner) {
    return owner ? owner : currentOwner();
}

// Makes `owner` the running code's owner until the scope ends (null: code of nobody, as the
// shell's is).
class OwnerScope {
public:
    explicit OwnerScope(const void* owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    const void* saved_;
};

}  // namespace rt
