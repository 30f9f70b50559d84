// A container with frames: a playhead that plays, stops and jumps by number or label, frame
// scripts, and a timeline of children that come and go per frame. Playing clips advance one frame
// per frame pulse of the Stage; a clip made in code has one frame. Frame numbers start at 1.
//
// Frame entry runs, in order: the timeline children of the frame are placed, then the frame's
// script — a script added with addFrameScript replaces the frame's drawn actions, as in the
// classic runtime. A new clip runs its first frame's entry at the next pulse (after its
// constructor and setup), unless code moved its playhead first.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace rt {

class MovieClip : public Sprite {
    RT_OBJECT(MovieClip, Sprite)

public:
    MovieClip();
    ~MovieClip() override;
    static void bindMembers(ClassBinder<MovieClip>& b);

    // timeline setup
    // Gives this clip its frames and the factory for its timeline children, and places frame 1.
    void setTimeline(std::shared_ptr<const Timeline> timeline, SymbolFactory factory);
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }
    // A timeline picked up by the next MovieClip constructed on this thread, so that a registered
    // class's constructor already sees its frames and children (as classic clip classes do).
    class PendingTimeline {
    public:
        PendingTimeline(std::shared_ptr<const Timeline> timeline, SymbolFactory factory);
        ~PendingTimeline();
        PendingTimeline(const PendingTimeline&) = delete;
        PendingTimeline& operator=(const PendingTimeline&) = delete;
    };

    // frames
    int32_t totalFrames() const;
    int32_t currentFrame() const { return currentFrame_; }
    // The label of the current frame or the nearest one before it ("" when none).
    std::string currentLabel() const;
    // The label on exactly the current frame ("" when none).
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    bool hasLabel(std::string_view label) const;
    bool isPlaying() const { return playing_; }

    // playhead
    void play();
    void stop();
    // frame: a number (clamped to the frames) or a label (unknown: rt::Error 2109 ArgumentError).
    void gotoAndPlay(const Value& frame, const Value& scene = {});
    void gotoAndStop(const Value& frame, const Value& scene = {});
    void nextFrame();  // stops; at the last frame stays
    void prevFrame();  // stops; at frame 1 stays

    // scripts: frame is 1-based here (the classic call counts from 0; see addFrameScript0)
    using FrameScript = std::function<void()>;
    void addFrameScript(int32_t frame, FrameScript fn);  // empty fn removes
    void addFrameScript0(int32_t zeroBasedFrame, FrameScript fn) {
        addFrameScript(zeroBasedFrame + 1, std::move(fn));
    }

    // Called by the Stage's pulse: first-frame entry when pending, then one step when playing.
    void runPendingEntry();
    void advanceFrame();
    bool entryPending() const { return entryPending_; }

    std::string describe() const override;

private:
    friend class DisplayRegistry;

    int32_t resolveFrame(const Value& frame) const;
    void gotoFrame(int32_t frame);
    void enterFrame(int32_t frame);
    void placeTimelineChildren(int32_t frame);
    void runFrameActions(int32_t frame);
    void setPlaying(bool p);

    struct Placed {
        int32_t depth = 0;
        // Its entry in the timeline, which the clip holds while anything is placed from it.
        const ChildPlacement* placement = nullptr;
        // The instance, and its address for finding it among the children without locking.
        DisplayObject* raw = nullptr;
        std::weak_ptr<DisplayObject> object;
        // The instance while it is alive (an address alone could be a newer object's).
        DisplayObject* live() const { return object.expired() ? nullptr : raw; }
    };

    std::shared_ptr<const Timeline> timeline_;
    SymbolFactory factory_;
    // By rising depth, in one block: a frame change reads them all, and most clips place a few.
    std::vector<Placed> placed_;
    // The first placed at `depth` or deeper.
    size_t placedFrom(int32_t depth) const;
    std::map<int32_t, FrameScript> scripts_;
    int32_t currentFrame_ = 1;
    bool playing_ = true;
    bool entryPending_ = true;
    uint64_t enteredAtPulse_ = 0;
    size_t playingSlot_ = static_cast<size_t>(-1);
    size_t pendingSlot_ = static_cast<size_t>(-1);
};

}  // namespace rt
