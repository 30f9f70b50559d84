/*
 * Animates properties and runs delayed calls from one list of tweens, which the engine steps on
 * every frame of its loop. The factories record the options and the start time, then put the tween
 * on the list. From then on its progress is worked out from the loop's clock: it starts once the
 * delay has passed, renders on each pulse and finishes at the end. Stopping a tween only flags it
 * as done; flagged entries are dropped later, when no pulse is walking the list. The static
 * functions of Tween forward to the engine of the current loop.
 */
#include "runtime/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/kernel/OwnerScope.h"

namespace rt {

namespace {

// The key of the engine among the loop's services.
const char kEngineKey = 0;

// NaN and infinity become 0 just as negatives do, so the time arithmetic in step only meets finite
// values.
double nonNegative(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

}  // namespace

// ---- TweenTarget ----------------------------------------------------------------------------

TweenTarget::TweenTarget(Object* obj) : ptr_(obj) {
    // A display object named by plain pointer (code tweening `this`) is watched all the same.
    if (auto* d = dynamic_cast<DisplayObject*>(obj)) {
        // The lock comes back empty while no shared_ptr owns the object, for instance inside its
        // constructor; no guard is set then.
        if (auto shared = d->weak_from_this().lock()) {
            guard_ = std::shared_ptr<Object>(std::move(shared));
            guarded_ = true;
        }
    }
}

// ---- Tween ------------------------------------------------------------------------------------

std::shared_ptr<Tween> Tween::to(TweenTarget target, double duration, TweenProps to,
                                 TweenOptions options) {
    return TweenEngine::current().to(std::move(target), duration, std::move(to),
                                     std::move(options));
}

std::shared_ptr<Tween> Tween::from(TweenTarget target, double duration, TweenProps from,
                                   TweenOptions options) {
    return TweenEngine::current().from(std::move(target), duration, std::move(from),
                                       std::move(options));
}

std::shared_ptr<Tween> Tween::fromTo(TweenTarget target, double duration, TweenProps from,
                                     TweenProps to, TweenOptions options) {
    return TweenEngine::current().fromTo(std::move(target), duration, std::move(from),
                                         std::move(to), std::move(options));
}

std::shared_ptr<Tween> Tween::delayedCall(double seconds, std::function<void()> fn, CallKey key,
                                          const void* owner) {
    return TweenEngine::current().delayedCall(seconds, std::move(fn), std::move(key), owner);
}

void Tween::killTweensOf(const Object* target) {
    TweenEngine::current().killTweensOf(target);
}
void Tween::killTweensInside(const DisplayObject* root) {
    TweenEngine::current().killTweensInside(root);
}
void Tween::killDelayedCallsTo(const CallKey& key) {
    TweenEngine::current().killDelayedCallsTo(key);
}
void Tween::killAll() {
    TweenEngine::current().killAll();
}
void Tween::pauseAll() {
    TweenEngine::current().pauseAll();
}
void Tween::resumeAll() {
    TweenEngine::current().resumeAll();
}
bool Tween::isTweening(const Object* target) {
    return TweenEngine::current().isTweening(target);
}

// Runs no callback and leaves the properties at their last values. The entry stays on the list
// until the next compact, so a tween's own callback can call this.
void Tween::kill() {
    done_ = true;
}

void Tween::pause() {
    if (done_ || paused_) return;
    auto engine = engine_.lock();
    // Without an engine there is no clock to note the time from, so the tween is not marked as
    // paused.
    if (!engine) return;
    paused_ = true;
    pausedAtMs_ = engine->loop().getTimer();
}

void Tween::resume() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start by the time spent paused, so progress carries on where it stopped: started
    // at 1000, paused at 1300 and resumed at 2000, the start becomes 1700 and 300 ms have still
    // elapsed.
    if (auto engine = engine_.lock()) startMs_ += engine->loop().getTimer() - pausedAtMs_;
}

// The repeat delay lies only between runs: 0.5 s with repeat 2 and a repeat delay of 0.1 s lasts 3
// x 0.5 + 2 x 0.1 = 1.7 s. A negative repeat gives infinity, which step never reaches.
double Tween::totalSeconds() const {
    if (options_.repeat < 0) return std::numeric_limits<double>::infinity();
    const double runs = static_cast<double>(options_.repeat) + 1;
    return duration_ * runs + options_.repeatDelay * (runs - 1);
}

// The binding is looked up in startTween. Before that, as when from shows its start values, or
// when the property has no setter there, the write goes by name.
void Tween::write(Object& obj, Prop& p, double value) const {
    if (p.binding && p.binding->set) {
        p.binding->set(obj, Value(value));
    } else {
        obj.setProperty(p.name, Value(value));
    }
}

// ---- TweenEngine: lifecycle ---------------------------------------------------------------------

TweenEngine& TweenEngine::of(EventLoop& loop) {
    // The engine is made on first use and stored with the loop, so later calls for the same loop
    // get the same one.
    auto existing = loop.service(&kEngineKey);
    if (existing) return *static_cast<TweenEngine*>(existing.get());
    auto engine = std::make_shared<TweenEngine>(loop);
    loop.setService(&kEngineKey, engine);
    return *engine;
}

TweenEngine::TweenEngine(EventLoop& loop) : loop_(loop) {
    frameHandler_ = loop_.addFrameHandler([this] { pulse(); }, this);
}

TweenEngine::~TweenEngine() {
    // The handler captures a plain this, so it must be off the loop before the engine is gone.
    loop_.removeFrameHandler(frameHandler_);
}

// ---- making -----------------------------------------------------------------------------------

std::shared_ptr<Tween> TweenEngine::make(TweenTarget target, double duration,
                                         TweenOptions options) {
    auto t = std::make_shared<Tween>();
    t->engine_ = weak_from_this();
    // Lets step tell a tween that never had a target, which runs for its callbacks alone, from one
    // whose target has died.
    t->hasTarget_ = target.identity() != nullptr;
    t->target_ = std::move(target);
    t->duration_ = nonNegative(duration);
    options.delay = nonNegative(options.delay);
    options.repeatDelay = nonNegative(options.repeatDelay);
    // The two owners can differ: owner_ decides whose kill or count includes the tween, while
    // runsAs_ is put back as the current owner around its callbacks.
    t->owner_ = ownerOrCurrent(options.owner);
    t->runsAs_ = currentOwner();
    t->options_ = std::move(options);
    t->startMs_ = loop_.getTimer();
    return t;
}

void TweenEngine::add(const std::shared_ptr<Tween>& t) {
    tweens_.push_back(t);
    // With nothing to wait for, a tween is done at once, inside the call that made it; a delayed
    // call of no delay still waits for the next frame, as callers that defer with it expect.
    if (!t->delayedCall_ && t->options_.delay == 0 && t->duration_ == 0) step(*t, loop_.getTimer());
}

std::shared_ptr<Tween> TweenEngine::to(TweenTarget target, double duration, TweenProps to,
                                       TweenOptions options) {
    auto t = make(std::move(target), duration, std::move(options));
    // The start value is left open (hasStart false) and read only when the delay is over, so
    // changes made to the property meanwhile are picked up.
    for (auto& p : to) t->props_.push_back({std::move(p.name), 0, p.value, false, nullptr, {}});
    t->hadProps_ = !t->props_.empty();
    add(t);
    return t;
}

std::shared_ptr<Tween> TweenEngine::from(TweenTarget target, double duration, TweenProps from,
                                         TweenOptions options) {
    auto t = make(std::move(target), duration, std::move(options));
    Object* obj = t->target_.get();
    for (auto& p : from) {
        // The current value becomes the end, so it has to be read before the start values are
        // written below.
        const double current = obj ? obj->getProperty(p.name).toDouble() : 0.0;
        t->props_.push_back({std::move(p.name), p.value, current, true, nullptr, {}});
    }
    t->hadProps_ = !t->props_.empty();
    // The target shows its start values at once, also through the delay.
    if (obj) {
        for (auto& p : t->props_) t->write(*obj, p, p.start);
    }
    add(t);
    return t;
}

std::shared_ptr<Tween> TweenEngine::fromTo(TweenTarget target, double duration, TweenProps from,
                                           TweenProps to, TweenOptions options) {
    auto t = make(std::move(target), duration, std::move(options));
    Object* obj = t->target_.get();
    // Only properties listed in `to` are animated. One without a match in `from` starts at its
    // current value, and when `from` names it twice the last entry wins.
    for (auto& p : to) {
        double start = obj ? obj->getProperty(p.name).toDouble() : 0.0;
        for (const auto& f : from) {
            if (f.name == p.name) start = f.value;
        }
        t->props_.push_back({std::move(p.name), start, p.value, true, nullptr, {}});
    }
    t->hadProps_ = !t->props_.empty();
    if (obj) {
        for (auto& p : t->props_) t->write(*obj, p, p.start);
    }
    add(t);
    return t;
}

std::shared_ptr<Tween> TweenEngine::delayedCall(double seconds, std::function<void()> fn,
                                                CallKey key, const void* owner) {
    TweenOptions options;
    options.delay = seconds;
    options.onComplete = std::move(fn);
    options.owner = owner;
    options.overwrite = Overwrite::None;
    auto t = make(TweenTarget(), 0, std::move(options));
    // Must be set before add, which would otherwise run a call of no delay at once.
    t->delayedCall_ = true;
    t->key_ = std::move(key);
    add(t);
    return t;
}

std::shared_ptr<Tween> TweenEngine::along(TweenTarget target, double duration,
                                          std::vector<PathProp> props, TweenOptions options) {
    // Any delay is dropped because the tween starts inside this call: onStart runs and older
    // tweens are overwritten before it returns.
    options.delay = 0;
    auto t = make(std::move(target), duration, std::move(options));
    for (auto& p : props) {
        Tween::Prop prop{std::move(p.name), 0, 0, true, nullptr, std::move(p.path)};
        prop.start = prop.path(0);
        prop.end = prop.path(1);
        t->props_.push_back(std::move(prop));
    }
    t->hadProps_ = !t->props_.empty();
    tweens_.push_back(t);
    startTween(*t);
    if (t->duration_ == 0) step(*t, loop_.getTimer());
    return t;
}

// ---- stopping ---------------------------------------------------------------------------------

void TweenEngine::killTweensOf(const Object* target) {
    if (!target) return;
    for (auto& t : tweens_) {
        if (t->hasTarget_ && t->target_.identity() == target) t->done_ = true;
    }
    compact();
}

void TweenEngine::killTweensInside(const DisplayObject* root) {
    if (!root) return;
    for (auto& t : tweens_) {
        if (!t->hasTarget_ || t->done_) continue;
        // Climbs from the target through its parents, so tweens of the root itself are stopped as
        // well as those of its descendants. Targets that are gone or are not display objects end
        // the walk at once.
        for (auto* d = dynamic_cast<const DisplayObject*>(t->target_.get()); d; d = d->parent()) {
            if (d == root) {
                t->done_ = true;
                break;
            }
        }
    }
    compact();
}

void TweenEngine::killDelayedCallsTo(const CallKey& key) {
    // Without this, an empty key would match the delayed calls that carry an empty key themselves.
    if (key.empty()) return;
    for (auto& t : tweens_) {
        if (t->delayedCall_ && t->key_ == key) t->done_ = true;
    }
    compact();
}

void TweenEngine::killAll() {
    // Delayed calls sit on the same list, so they are cancelled too; no onComplete runs.
    for (auto& t : tweens_) t->done_ = true;
    compact();
}

void TweenEngine::pauseAll() {
    for (auto& t : tweens_) t->pause();
}

void TweenEngine::resumeAll() {
    for (auto& t : tweens_) t->resume();
}

// Tweens that are paused or still waiting out their delay count as well.
bool TweenEngine::isTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& t) {
        return !t->done_ && t->hasTarget_ && t->target_.identity() == target;
    });
}

void TweenEngine::killOwner(const void* owner) {
    if (!owner) return;
    for (auto& t : tweens_) {
        if (t->owner_ == owner) t->done_ = true;
    }
    compact();
}

// Fills in only the tweens and delayed calls; the free countOwned adds the loop's and the timers'
// figures.
OwnedCounts TweenEngine::countOwned(const void* owner) const {
    OwnedCounts c;
    if (!owner) return c;
    for (const auto& t : tweens_) {
        if (t->done_ || t->owner_ != owner) continue;
        if (t->delayedCall_) {
            ++c.delayedCalls;
        } else {
            ++c.tweens;
        }
    }
    return c;
}

// The list can still hold finished entries, during a pulse or after Tween::kill, so its size would
// be too high.
size_t TweenEngine::activeCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done_; }));
}

// ---- the pulse ----------------------------------------------------------------------------------

void TweenEngine::pulse() {
    const int64_t now = loop_.getTimer();
    ++pulsing_;
    // Tweens made during the pulse wait for the next one; the list may grow meanwhile.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holding a shared pointer of its own keeps the tween valid when a callback adds tweens
        // and the list reallocates.
        std::shared_ptr<Tween> t = tweens_[i];
        // Checked at each turn because a callback earlier in this pulse may have killed or paused
        // the tween.
        if (!t->done_ && !t->paused_) step(*t, now);
    }
    --pulsing_;
    compact();
}

void TweenEngine::step(Tween& t, int64_t now) {
    Object* obj = nullptr;
    if (t.hasTarget_) {
        obj = t.target_.get();
        if (!obj) {  // the target is gone: so is its tween
            t.done_ = true;
            return;
        }
    }
    // The clock counts whole milliseconds, so the delay is counted in them too; a hair of slack
    // lets a run of 3 x 0.2 s end at 600 ms.
    constexpr double kSlack = 1e-9;
    // Made at 1000 with a delay of 0.25 s, a tween stepped at 1400 has been running for 1400 -
    // 1000 - 250 = 150 ms. A negative result means the delay is not over.
    const int64_t sinceStart = now - t.startMs_ - std::llround(t.options_.delay * 1000);
    if (sinceStart < 0) return;
    const double elapsed = static_cast<double>(sinceStart) / 1000.0;
    if (!t.started_) {
        startTween(t);
        // onStart may have killed the tween, and then nothing more may be written to the target.
        if (t.done_) return;
    }
    const double total = t.totalSeconds();
    if (elapsed + kSlack >= total) {
        // The last run ends forwards, or backwards when yoyo made it an odd run.
        const bool backwards =
            t.options_.yoyo && t.options_.repeat > 0 && t.options_.repeat % 2 == 1;
        // However late the frame comes, the tween is rendered at the very end of its last run.
        // With yoyo and repeat 1 that run goes backwards, so it ends on the start value.
        render(t, 1.0, backwards);
        // A tween killed by its own onUpdate does not get its onComplete.
        if (!t.done_) finish(t);
        return;
    }
    const double cycle = t.duration_ + t.options_.repeatDelay;
    // The cycle is 0 when an endless tween has neither duration nor repeat delay; the run then
    // stays 0 instead of dividing by zero.
    const double run = cycle > 0 ? std::floor(elapsed / cycle) : 0;
    // The cap holds the end of a run through the repeat delay: with 0.4 s runs and a 0.1 s delay,
    // 0.95 s falls in run 1 at 0.45 s, which is capped to 0.4 s.
    const double local = std::min(elapsed - run * cycle, t.duration_);
    const bool backwards = t.options_.yoyo && static_cast<int64_t>(run) % 2 == 1;
    render(t, t.duration_ > 0 ? local / t.duration_ : 1.0, backwards);
}

void TweenEngine::startTween(Tween& t) {
    t.started_ = true;
    Object* obj = t.hasTarget_ ? t.target_.get() : nullptr;
    if (obj) {
        for (auto& p : t.props_) {
            if (!p.hasStart) {
                p.start = obj->getProperty(p.name).toDouble();
                p.hasStart = true;
            }
            // Looked up once here, so that the writes of each frame need not search by name when
            // there is a setter.
            p.binding = obj->classInfo().findProperty(p.name);
        }
        if (t.options_.overwrite == Overwrite::Auto && !t.props_.empty()) overwriteFor(t);
        if (t.options_.autoVisible) obj->setProperty("visible", Value(true));
    }
    call(t, t.options_.onStart);
}

void TweenEngine::render(Tween& t, double u, bool backwards) {
    Object* obj = t.hasTarget_ ? t.target_.get() : nullptr;
    if (obj) {
        // Progress is flipped before the ease is applied, so a backward run retraces the forward
        // one: a quarter of the way back it shows the value from three quarters of the way out.
        if (backwards) u = 1 - u;
        const double ratio = t.options_.ease(u);
        for (auto& p : t.props_) {
            // A path receives the plain progress without the ease, since its function returns the
            // finished value.
            const double v = p.path ? p.path(u) : p.start + (p.end - p.start) * ratio;
            t.write(*obj, p, v);
        }
    }
    call(t, t.options_.onUpdate);
}

void TweenEngine::finish(Tween& t) {
    // Set before the callback, so that inside onComplete isTweening no longer counts this tween.
    t.done_ = true;
    if (t.options_.autoVisible) {
        if (Object* obj = t.hasTarget_ ? t.target_.get() : nullptr) {
            // Only a target that ended fully transparent is hidden; any other stays visible, as
            // startTween made it.
            if (obj->getProperty("alpha").toDouble() == 0)
                obj->setProperty("visible", Value(false));
        }
    }
    call(t, t.options_.onComplete);
}

// Takes away from other tweens of the same target just the properties this one animates: a running
// tween of x and y goes on with y when a new one takes x. Tweens still in their delay are left
// alone.
void TweenEngine::overwriteFor(const Tween& t) {
    for (auto& other : tweens_) {
        Tween& o = *other;
        if (&o == &t || o.done_ || !o.started_ || !o.hasTarget_) continue;
        if (o.target_.identity() != t.target_.identity()) continue;
        std::erase_if(o.props_, [&t](const Tween::Prop& p) {
            return std::any_of(t.props_.begin(), t.props_.end(),
                               [&p](const Tween::Prop& q) { return q.name == p.name; });
        });
        // A tween that loses its last property ends without onComplete; hadProps_ keeps one that
        // was made without properties from being ended here.
        if (o.hadProps_ && o.props_.empty()) o.done_ = true;
    }
}

void TweenEngine::call(const Tween& t, const std::function<void()>& fn) {
    if (!fn) return;
    OwnerScope scope(t.runsAs_);
    // Inside the pulse, one tween's failing callback must not stop the others.
    if (pulsing_ > 0) {
        loop_.invoke("tween", fn);
    } else {
        // Outside a pulse, as when a tween of no length finishes inside the call that made it, an
        // exception reaches that caller.
        fn();
    }
}

void TweenEngine::compact() {
    // Erasing now would shift the entries under the pulse's index and make it miss some; the pulse
    // calls this again when it is done.
    if (pulsing_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return t->done_; });
}

}  // namespace rt
