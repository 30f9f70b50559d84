// Internal to the display area: the live display objects, the ones that listen for the frame
// broadcasts and the clips that play or wait for their first frame, so that the frame pulse
// visits only those rather than walking every tree or every object.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

class DisplayObject;
class MovieClip;
class Stage;

class DisplayRegistry {
public:
    static DisplayRegistry& instance();  // one per thread
    // False once the thread's registry is gone at the thread's or the program's end: an object
    // a longer-lived holder (a static) destroys after that has nothing to leave.
    static bool alive();
    ~DisplayRegistry();

    void addObject(DisplayObject* o);
    void removeObject(DisplayObject* o);
    // Live objects in creation order (null holes where objects went away during a pulse).
    const std::vector<DisplayObject*>& objects() const { return objects_; }
    void compact();

    // Objects with a listener for "enterFrame" or "exitFrame", on the display list or not, in
    // creation order (the order the pulse broadcasts in). Kept by the objects' listener changes.
    void setFrameListener(DisplayObject* o, bool listening);
    const std::vector<DisplayObject*>& frameListeners() const { return frameListeners_; }

    void setPlaying(MovieClip* c, bool playing);
    const std::vector<MovieClip*>& playing() const { return playing_; }
    void setPending(MovieClip* c, bool pending);
    // Takes one clip waiting for its first frame entry, or null.
    MovieClip* takePending();

    uint64_t pulse = 0;  // serial of the pulse running or last run
    Stage* activeStage = nullptr;

private:
    std::vector<DisplayObject*> objects_;
    size_t holes_ = 0;
    uint64_t created_ = 0;  // creation serials, for the order of frameListeners_
    std::vector<DisplayObject*> frameListeners_;
    std::vector<MovieClip*> playing_;
    // Waiting clips in creation order from pendingHead_ on; a clip that stops waiting leaves a
    // hole, so no other clip moves (the first one live, or the end, is at pendingHead_).
    std::vector<MovieClip*> pending_;
    size_t pendingHead_ = 0;
    size_t pendingHoles_ = 0;  // holes after pendingHead_
    void compactPending();
};

}  // namespace rt

#include <memory>

namespace rt {

// The objects of a subtree, parent before children (container children, and a button's looks),
// held alive for the time of a notification round.
void collectSubtree(DisplayObject& root, std::vector<std::shared_ptr<DisplayObject>>& out);

// Dispatches a plain (non-bubbling) event of `type` to one object.
void notify(DisplayObject& obj, std::string_view type);

}  // namespace rt
