/*
 * Drives a clip's playhead and keeps its timeline children in step with it. Jumps, single steps
 * and the pulse's advance all end in enterFrame, which places the frame's children and then runs
 * its script or drawn actions; setTimeline places frame 1 without running either. Placing compares
 * the wanted children with placed_, the record of what the timeline has put in, so instances carry
 * over between frames and children added by code are left alone. Removing, inserting and running
 * scripts can all lead back into this clip, and much of the statement order below exists for that.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/display/DisplayRegistry.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"

namespace rt {

namespace {

// Hand-over slot between a PendingTimeline and the next clip constructed. The flag is separate
// because a null timeline can be handed over too.
struct Pending {
    std::shared_ptr<const Timeline> timeline;
    SymbolFactory factory;
    bool set = false;
};

Pending& pendingTimeline() {
    thread_local Pending p;
    return p;
}

const std::vector<FrameLabel>& noLabels() {
    static const std::vector<FrameLabel> none;
    return none;
}

// With no `before` (a new instance) every value is set. Otherwise the two timeline entries are
// compared, not the object: with x 10, 10, 20 on frames 1 to 3, a script that sets x to 50 on
// frame 1 keeps 50 through frame 2 and gets 20 on frame 3.
void applyPlacement(DisplayObject& o, const ChildPlacement& p, const ChildPlacement* before) {
    // A value the timeline does not change keeps what code made of it.
    if (!before || before->x != p.x) o.setX(p.x);
    if (!before || before->y != p.y) o.setY(p.y);
    if (!before || before->scaleX != p.scaleX) o.setScaleX(p.scaleX);
    if (!before || before->scaleY != p.scaleY) o.setScaleY(p.scaleY);
    if (!before || before->rotation != p.rotation) o.setRotation(p.rotation);
    if (!before || before->alpha != p.alpha) o.setAlpha(p.alpha);
    if (!before || before->visible != p.visible) o.setVisible(p.visible);
}

}  // namespace

MovieClip::PendingTimeline::PendingTimeline(std::shared_ptr<const Timeline> timeline,
                                            SymbolFactory factory) {
    Pending& p = pendingTimeline();
    p.timeline = std::move(timeline);
    p.factory = std::move(factory);
    p.set = true;
}

// Empties the slot even if no clip took the timeline, so it cannot reach an unrelated clip
// constructed later on this thread.
MovieClip::PendingTimeline::~PendingTimeline() {
    Pending& p = pendingTimeline();
    p = Pending{};
}

MovieClip::MovieClip() {
    isClip_ = true;
    Pending& p = pendingTimeline();
    if (p.set) {
        // The slot is emptied before setTimeline runs, because that builds children, and a child
        // clip constructed there would otherwise take this same timeline. Moving from the slot
        // leaves its flag true, hence the explicit reset.
        Pending taken = std::move(p);
        p = Pending{};
        setTimeline(std::move(taken.timeline), std::move(taken.factory));
    }
    DisplayRegistry::instance().setPending(this, true);
}

MovieClip::~MovieClip() {
    // The registry may already be gone when a clip dies late in shutdown. While it lives, it was
    // given this clip's address and has to be told to drop it.
    if (!DisplayRegistry::alive()) return;
    auto& r = DisplayRegistry::instance();
    r.setPlaying(this, false);
    r.setPending(this, false);
}

void MovieClip::bindMembers(ClassBinder<MovieClip>& b) {
    b.property("currentFrame", &MovieClip::currentFrame)
        .property("totalFrames", &MovieClip::totalFrames)
        .property("currentLabel", &MovieClip::currentLabel)
        .property("currentFrameLabel", &MovieClip::currentFrameLabel)
        .property("isPlaying", &MovieClip::isPlaying)
        .method("play", &MovieClip::play)
        .method("stop", &MovieClip::stop)
        .method("nextFrame", &MovieClip::nextFrame)
        .method("prevFrame", &MovieClip::prevFrame)
        .method("gotoAndPlay", &MovieClip::gotoAndPlay, {Value()})
        .method("gotoAndStop", &MovieClip::gotoAndStop, {Value()})
        .method("hasLabel", &MovieClip::hasLabel);
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline, SymbolFactory factory) {
    // Taken out first: a listener of the removals may move this clip's playhead.
    const std::vector<Placed> old = std::move(placed_);
    placed_.clear();
    // Only children still in this clip are removed; one that code has moved to another parent
    // stays there.
    for (const Placed& placed : old) {
        if (auto o = placed.object.lock(); o && o->parent() == this) removeChild(o.get());
    }
    // Replaced only after the old children are gone, since their placed entries point into the old
    // timeline.
    timeline_ = std::move(timeline);
    factory_ = std::move(factory);
    currentFrame_ = 1;
    placeTimelineChildren(1);
    // The wish to play is unchanged, but the frame count may not be, and the registration depends
    // on both.
    setPlaying(playing_);
}

// At least 1 even without a timeline or with an empty one, so clamping to 1..totalFrames() has a
// valid range.
int32_t MovieClip::totalFrames() const {
    return timeline_ ? std::max(1, timeline_->totalFrames) : 1;
}

// The last match in list order wins, which is the nearest label when labels are listed by rising
// frame: with "a" on 1 and "b" on 5, frame 4 gives "a".
std::string MovieClip::currentLabel() const {
    std::string label;
    for (const auto& l : currentLabels()) {
        if (l.frame <= currentFrame_) label = l.name;
    }
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels()) {
        if (l.frame == currentFrame_) return l.name;
    }
    return {};
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    return timeline_ ? timeline_->labels : noLabels();
}

bool MovieClip::hasLabel(std::string_view label) const {
    return timeline_ && timeline_->findLabel(label);
}

// playing_ records what was asked for, while the registry lists the clip only if it has somewhere
// to go. A one-frame clip can thus report isPlaying and never be advanced.
void MovieClip::setPlaying(bool p) {
    playing_ = p;
    DisplayRegistry::instance().setPlaying(this, p && totalFrames() > 1);
}

void MovieClip::play() {
    setPlaying(true);
}

void MovieClip::stop() {
    setPlaying(false);
}

int32_t MovieClip::resolveFrame(const Value& frame) const {
    if (const std::string* text = frame.textInPlace()) {
        // Labels are looked up on every state change of a clip: read in place, not copied.
        const std::string_view label = *text;
        if (const FrameLabel* l = timeline_ ? timeline_->findLabel(label) : nullptr)
            return std::clamp(l->frame, 1, totalFrames());
        throw Error(errors::kFrameLabelNotFound, "ArgumentError",
                    "Frame label " + std::string(label) + " not found in scene .");
    }
    // Clamped while still 64 bits wide, so a huge number cannot wrap when narrowed. In a ten-frame
    // clip, 0 gives 1 and 99 gives 10.
    int64_t n = frame.toInt();
    return static_cast<int32_t>(std::clamp<int64_t>(n, 1, totalFrames()));
}

void MovieClip::gotoAndPlay(const Value& frame, const Value&) {
    // Resolved first, so an unknown label throws before the clip's state changes. Playing is then
    // set before the frame is entered, which lets a stop() in that frame's script have the last
    // word.
    int32_t f = resolveFrame(frame);
    setPlaying(true);
    gotoFrame(f);
}

void MovieClip::gotoAndStop(const Value& frame, const Value&) {
    int32_t f = resolveFrame(frame);
    setPlaying(false);
    gotoFrame(f);
}

void MovieClip::nextFrame() {
    setPlaying(false);
    if (currentFrame_ < totalFrames()) gotoFrame(currentFrame_ + 1);
}

void MovieClip::prevFrame() {
    setPlaying(false);
    if (currentFrame_ > 1) gotoFrame(currentFrame_ - 1);
}

void MovieClip::gotoFrame(int32_t frame) {
    // Going to the frame already shown runs nothing again, unless its first entry is still due.
    if (frame == currentFrame_ && !entryPending_) return;
    enterFrame(frame);
}

// Only stores the script: one added for a frame already entered waits until that frame is entered
// again.
void MovieClip::addFrameScript(int32_t frame, FrameScript fn) {
    if (fn)
        scripts_[frame] = std::move(fn);
    else
        scripts_.erase(frame);
}

// The children of the current frame are usually placed by now. Placing them again compares each
// entry with itself, so values set by the constructor or setup code survive.
void MovieClip::runPendingEntry() {
    if (!entryPending_) return;
    enterFrame(currentFrame_);
}

void MovieClip::advanceFrame() {
    if (!playing_ || totalFrames() <= 1) return;
    if (enteredAtPulse_ == DisplayRegistry::instance().pulse) return;  // already moved this pulse
    // Wraps from the last frame to the first: in a ten-frame clip, 10 is followed by 1.
    enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int32_t frame) {
    // Any entry settles the pending one, so a clip moved by code before its first pulse does not
    // enter a second time through runPendingEntry.
    if (entryPending_) {
        entryPending_ = false;
        DisplayRegistry::instance().setPending(this, false);
    }
    currentFrame_ = frame;
    // Lets advanceFrame skip a clip that a script has already moved during the same pulse.
    enteredAtPulse_ = DisplayRegistry::instance().pulse;
    placeTimelineChildren(frame);
    // The nested enterFrame has already placed and run its own frame, so running this one's
    // actions now would be out of date.
    if (currentFrame_ != frame) return;  // a child's notification moved the playhead
    runFrameActions(frame);
}

void MovieClip::placeTimelineChildren(int32_t frame) {
    if (!timeline_) return;
    static const std::vector<ChildPlacement> kNone;
    size_t index = static_cast<size_t>(frame - 1);
    // Must stay a reference into the timeline, because placed_ keeps the addresses of these
    // entries. A frame beyond the list wants no children, which removes those placed.
    const auto& wanted =
        index < timeline_->frames.size() ? timeline_->frames[index].children : kNone;
    if (wanted.empty() && placed_.empty()) return;

    // Package timelines list a frame's children by rising depth. A frame that does not is
    // placed in depth order all the same, the last child given at a depth counting.
    bool rising = true;
    for (size_t i = 1; i < wanted.size() && rising; ++i)
        rising = wanted[i - 1].depth < wanted[i].depth;

    // The usual frame of a playing clip keeps the children it had and only moves them: apply the
    // changed values without building the lookup tables of the general case.
    // (Depths rising strictly and sizes equal: the placed depths, in order, are the wanted ones.)
    if (rising && wanted.size() == placed_.size()) {
        bool same = true;
        for (size_t i = 0; i < wanted.size() && same; ++i) {
            const auto& p = wanted[i];
            const Placed& placed = placed_[i];
            // Depth, symbol and name together identify a child; a change in any of them calls for
            // a new instance.
            same = placed.depth == p.depth && placed.placement->symbol == p.symbol &&
                   placed.placement->name == p.name;
        }
        if (same) {
            for (size_t i = 0; i < wanted.size(); ++i) {
                Placed& placed = placed_[i];
                if (DisplayObject* o = placed.live(); o && o->parent() == this)
                    applyPlacement(*o, wanted[i], placed.placement);
                // Updated even if the instance is dead or has left the clip, so the entry remains
                // and the timeline does not create the child again while it stays wanted.
                placed.placement = &wanted[i];
            }
            return;
        }
    }

    std::unordered_map<int32_t, const ChildPlacement*> byDepth;
    if (!rising) {
        for (const auto& p : wanted) byDepth[p.depth] = &p;
    }
    auto wantedAt = [&](int32_t depth) -> const ChildPlacement* {
        if (!rising) {
            auto w = byDepth.find(depth);
            return w == byDepth.end() ? nullptr : w->second;
        }
        auto w = std::lower_bound(wanted.begin(), wanted.end(), depth,
                                  [](const ChildPlacement& c, int32_t d) { return c.depth < d; });
        return w != wanted.end() && w->depth == depth ? &*w : nullptr;
    };

    // Leavers first, so a new instance at a depth never meets the old one. Each leaves the list
    // before it is removed, and the list is read by index: a listener of a removal may change it.
    for (size_t i = 0; i < placed_.size();) {
        const Placed& placed = placed_[i];
        const ChildPlacement* w = wantedAt(placed.depth);
        // The same symbol and name at this depth means the instance stays, and its values are
        // updated later by `place`.
        if (w && w->symbol == placed.placement->symbol && w->name == placed.placement->name) {
            ++i;
            continue;
        }
        auto o = placed.object.lock();
        // Erasing shifts the next entry into slot i, so i does not advance. The lock taken above
        // keeps the instance alive through its removal.
        placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(i));
        if (o && o->parent() == this) removeChild(o.get());
    }

    auto place = [&](const ChildPlacement& p) {
        size_t from = placedFrom(p.depth);
        if (from < placed_.size() && placed_[from].depth == p.depth) {
            Placed& placed = placed_[from];
            if (DisplayObject* o = placed.live(); o && o->parent() == this)
                applyPlacement(*o, p, placed.placement);
            placed.placement = &p;
            return;
        }
        std::shared_ptr<DisplayObject> o = factory_ ? factory_(p.symbol) : nullptr;
        // Nothing is recorded for a missing symbol, so the next entry of a frame that wants this
        // child tries the factory again.
        if (!o) {
            trace("MovieClip: no symbol \"" + p.symbol + "\" for child \"" + p.name + "\"");
            return;
        }
        o->setName(p.name);
        applyPlacement(*o, p, nullptr);
        // Just above the timeline children of lower depth: below those of higher depth and below
        // children added by code. The highest such child is looked for from the top down, and
        // among the placed from the nearest depth down, so a clip built in depth order finds it
        // at once.
        from = placedFrom(p.depth);  // the symbol's constructor may have moved this clip
        // 0 means no lower timeline child was found and inserts at the bottom; a match gives at
        // least 1. With children A (depth 1), C (added by code) and B (depth 5), a new depth 3
        // finds A at index 0 and goes in at 1: A, new, C, B.
        size_t at = 0;
        const auto& kids = children();
        for (size_t i = kids.size(); i-- > 0 && at == 0;) {
            for (size_t below = from; below-- > 0;) {
                if (placed_[below].live() == kids[i].get()) {
                    at = i + 1;
                    break;
                }
            }
        }

        Placed entry{p.depth, &p, o.get(), o};
        if (from < placed_.size() && placed_[from].depth == p.depth)
            placed_[from] = std::move(entry);
        else
            placed_.insert(placed_.begin() + static_cast<std::ptrdiff_t>(from), std::move(entry));
        // Comes last, so anything that reacts to the insertion sees the child named, positioned
        // and already listed in placed_.
        insertChild(std::move(o), at);
    };
    if (rising) {
        for (const auto& p : wanted) place(p);
        return;
    }
    // Pointers are sorted rather than copies, since `place` stores the address of each entry.
    std::vector<const ChildPlacement*> order;
    order.reserve(wanted.size());
    for (const auto& p : wanted) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->depth < b->depth; });
    for (const ChildPlacement* p : order) place(*p);
}

// Binary search, so placed_ must stay sorted by depth; inserting at this index keeps it so. With
// depths 1, 4, 9, asking for 4 gives 1, for 5 gives 2 and for 10 gives 3, the end.
size_t MovieClip::placedFrom(int32_t depth) const {
    auto it = std::lower_bound(placed_.begin(), placed_.end(), depth,
                               [](const Placed& p, int32_t d) { return p.depth < d; });
    return static_cast<size_t>(it - placed_.begin());
}

void MovieClip::runFrameActions(int32_t frame) {
    if (auto s = scripts_.find(frame); s != scripts_.end()) {
        FrameScript fn = s->second;  // the script may replace itself
        fn();
        return;
    }
    if (!timeline_) return;
    size_t index = static_cast<size_t>(frame - 1);
    if (index >= timeline_->frames.size()) return;
    // An action may give this clip another timeline; holding the old one keeps the action list
    // being looped over alive.
    std::shared_ptr<const Timeline> keep = timeline_;
    for (const FrameAction& a : keep->frames[index].actions) {
        switch (a.kind) {
            case FrameAction::Kind::Stop:
                stop();
                break;
            case FrameAction::Kind::Play:
                play();
                break;
            case FrameAction::Kind::Hide:
                setVisible(false);
                break;
            case FrameAction::Kind::Show:
                setVisible(true);
                break;
            case FrameAction::Kind::GotoAndStop:
                gotoAndStop(a.target);
                break;
            case FrameAction::Kind::GotoAndPlay:
                gotoAndPlay(a.target);
                break;
            case FrameAction::Kind::CallAncestor: {
                DisplayObject* target = this;
                // 0 is this clip, 1 its parent, 2 its grandparent. Running out of parents leaves
                // null, which is traced and the call skipped.
                for (int32_t i = 0; i < a.ancestor && target; ++i) target = target->parent();
                if (!target) {
                    trace("MovieClip \"" + name() + "\" frame " + std::to_string(frame) +
                          ": no ancestor " + std::to_string(a.ancestor) + " for " + a.method);
                    break;
                }
                target->callMethod(a.method, a.args);
                break;
            }
        }
    }
}

// For example: frame=3/10 label="run" playing. The last word appears only if the clip can actually
// advance, unlike isPlaying.
std::string MovieClip::describe() const {
    std::string out =
        "frame=" + std::to_string(currentFrame_) + "/" + std::to_string(totalFrames());
    std::string label = currentLabel();
    if (!label.empty()) out += " label=\"" + label + "\"";
    if (playing_ && totalFrames() > 1) out += " playing";
    return out;
}

}  // namespace rt
