// Tweens: numeric properties of any rt::Object (display objects bind x, y, alpha, scaleX...; a
// ValueHolder serves other numbers) moved over time on the frame pulse, read and written by name,
// with delays, easing, callbacks, repeats and yoyo, and delayed calls. The engine is one per event
// loop, made on first use and gone with the loop. It does not own its targets: a target given by
// shared_ptr is watched and its tweens die with it; one given by reference must outlive its tweens.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/anim/Ease.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Object.h"

namespace rt {

class TweenEngine;

class DisplayObject;

// What a tween moves: an object held weakly (shared_ptr given, or a display object however given,
// since display objects are always shared) or else by plain reference.
class TweenTarget {
public:
    TweenTarget() = default;
    template <class T>
    requires std::is_base_of_v<Object, T> TweenTarget(
        const std::shared_ptr<T>& obj)  // NOLINT: converts
        : ptr_(obj.get()), guard_(std::static_pointer_cast<Object>(obj)), guarded_(true) {}
    TweenTarget(Object* obj);                        // NOLINT: converts
    TweenTarget(Object& obj) : TweenTarget(&obj) {}  // NOLINT: converts

    // The object, or null when a watched object is gone.
    Object* get() const { return guarded_ && guard_.expired() ? nullptr : ptr_; }
    const Object* identity() const { return ptr_; }

private:
    Object* ptr_ = nullptr;
    std::weak_ptr<Object> guard_;
    bool guarded_ = false;
};

// One property and its value (the end for to(), the start for from()).
struct TweenProp {
    std::string name;
    double value = 0;
};
using TweenProps = std::vector<TweenProp>;

enum class Overwrite {
    Auto,  // when a tween starts, it takes its properties away from running tweens of its target
    None,
};

struct TweenOptions {
    double delay = 0;  // seconds
    Ease ease;         // empty: quadratic ease-out
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    int32_t repeat = 0;  // further runs after the first; -1 repeats forever
    double repeatDelay = 0;
    bool yoyo = false;  // every other run goes backwards
    // Shows the target ("visible" true) as the tween starts and hides it when alpha ends at 0.
    bool autoVisible = false;
    // For "kill everything of this owner"; none: the running code's owner (OwnerScope).
    const void* owner = nullptr;
    Overwrite overwrite = Overwrite::Auto;
};

// The identity of a delayed call's function, so that its pending calls can be cancelled:
// an object and a key of the caller's choice, or an object and one of its members.
struct CallKey {
    const void* object = nullptr;
    std::string key;

    template <class C, class M>
    static CallKey member(const C* obj, M C::*m) {
        CallKey k{obj, std::string(sizeof(m), '\0')};
        std::memcpy(k.key.data(), &m, sizeof(m));
        return k;
    }
    bool empty() const { return !object && key.empty(); }
    bool operator==(const CallKey&) const = default;
};

class Tween {
public:
    // making tweens on the engine of this thread's event loop
    static std::shared_ptr<Tween> to(TweenTarget target, double duration, TweenProps to,
                                     TweenOptions options = {});
    static std::shared_ptr<Tween> from(TweenTarget target, double duration, TweenProps from,
                                       TweenOptions options = {});
    static std::shared_ptr<Tween> fromTo(TweenTarget target, double duration, TweenProps from,
                                         TweenProps to, TweenOptions options = {});
    static std::shared_ptr<Tween> delayedCall(double seconds, std::function<void()> fn,
                                              CallKey key = {}, const void* owner = nullptr);

    // stopping (no completion callbacks run)
    static void killTweensOf(const Object* target);  // its tweens and its bound waits
    // The tweens and bound waits of every display object in the subtree (root included).
    static void killTweensInside(const DisplayObject* root);
    static void killDelayedCallsTo(const CallKey& key);
    static void killAll();
    static void pauseAll();
    static void resumeAll();
    static bool isTweening(const Object* target);

    // one tween
    void kill();
    void pause();
    void resume();
    bool isActive() const { return !done_; }  // neither finished nor killed
    bool isPaused() const { return paused_; }
    bool started() const { return started_; }
    double duration() const { return duration_; }
    const void* owner() const { return owner_; }
    const Object* targetIdentity() const { return target_.identity(); }
    bool isDelayedCall() const { return delayedCall_; }

private:
    friend class TweenEngine;
    struct Prop {
        std::string name;
        double start = 0;
        double end = 0;
        bool hasStart = false;
        const PropertyBinding* binding = nullptr;  // the class's setter, found at start
        std::function<double(double)> path;  // a curve of its own over normalised time (throws)
    };

    double totalSeconds() const;
    void write(Object& obj, Prop& p, double value) const;

    std::weak_ptr<TweenEngine> engine_;
    TweenTarget target_;
    bool hasTarget_ = false;
    std::vector<Prop> props_;
    bool hadProps_ = false;
    double duration_ = 0;
    TweenOptions options_;
    const void* owner_ = nullptr;
    const void* runsAs_ = nullptr;  // the code's owner when it was made (see OwnerScope)
    CallKey key_;
    bool delayedCall_ = false;
    int64_t startMs_ = 0;  // when the delay began
    bool started_ = false;
    bool done_ = false;
    bool paused_ = false;
    int64_t pausedAtMs_ = 0;
};

// What of one owner is still alive: tweens, delayed calls, the loop's time-outs, intervals,
// deferred calls and frame handlers, and running timers.
struct OwnedCounts {
    size_t tweens = 0;
    size_t delayedCalls = 0;
    size_t scheduled = 0;
    size_t timers = 0;
    size_t total() const { return tweens + delayedCalls + scheduled + timers; }
};

class TweenEngine : public std::enable_shared_from_this<TweenEngine> {
public:
    // The engine of a loop, made on first use; it lives as long as the loop.
    static TweenEngine& of(EventLoop& loop);
    static TweenEngine& current() { return of(EventLoop::current()); }

    explicit TweenEngine(EventLoop& loop);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // making
    std::shared_ptr<Tween> to(TweenTarget target, double duration, TweenProps to,
                              TweenOptions options = {});
    std::shared_ptr<Tween> from(TweenTarget target, double duration, TweenProps from,
                                TweenOptions options = {});
    std::shared_ptr<Tween> fromTo(TweenTarget target, double duration, TweenProps from,
                                  TweenProps to, TweenOptions options = {});
    std::shared_ptr<Tween> delayedCall(double seconds, std::function<void()> fn, CallKey key = {},
                                       const void* owner = nullptr);
    // A tween whose properties follow curves of their own over normalised time; it starts now.
    // (The throw tween is built on it.)
    struct PathProp {
        std::string name;
        std::function<double(double)> path;
    };
    std::shared_ptr<Tween> along(TweenTarget target, double duration, std::vector<PathProp> props,
                                 TweenOptions options = {});

    // stopping
    void killTweensOf(const Object* target);
    void killTweensInside(const DisplayObject* root);
    void killDelayedCallsTo(const CallKey& key);
    void killAll();
    void pauseAll();
    void resumeAll();
    bool isTweening(const Object* target) const;

    // owners
    void killOwner(const void* owner);
    OwnedCounts countOwned(const void* owner) const;  // this engine's share only
    size_t activeCount() const;

    EventLoop& loop() { return loop_; }

private:
    friend class Tween;
    std::shared_ptr<Tween> make(TweenTarget target, double duration, TweenOptions options);
    void add(const std::shared_ptr<Tween>& t);
    void pulse();
    // Moves one tween to now; false once it is finished.
    void step(Tween& t, int64_t now);
    void startTween(Tween& t);
    void render(Tween& t, double ratioTime, bool backwards);
    void finish(Tween& t);
    void overwriteFor(const Tween& t);
    void call(const Tween& t, const std::function<void()>& fn);
    void compact();

    EventLoop& loop_;
    EventLoop::HandlerId frameHandler_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    int pulsing_ = 0;
};

}  // namespace rt
