// The timeline of a clip as data: how many frames, which labels, and per frame the children that
// stand on it (with their placement) and the actions drawn with it. Package loaders build these;
// MovieClip plays them. A timeline is immutable once shared, so many clips can play one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/Value.h"

namespace rt {

class DisplayObject;

// One child standing on a frame. Children at the same depth with the same symbol and name on
// consecutive frames are one instance: it keeps its identity (and whatever code did to it), and
// only placement values that change between the frames are applied again.
struct ChildPlacement {
    int32_t depth = 0;   // stacking order among the timeline's children, lower at the back
    std::string name;    // instance name; may be empty
    std::string symbol;  // symbol id the factory instances
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    double alpha = 1;
    bool visible = true;
    bool operator==(const ChildPlacement&) const = default;
};

// A frame action drawn in the editor, run when the frame is entered.
struct FrameAction {
    enum class Kind {
        Stop,          // stop()
        Play,          // play()
        Hide,          // visible = false
        Show,          // visible = true
        GotoAndStop,   // target: frame number or label
        GotoAndPlay,   // target: frame number or label
        CallAncestor,  // method on the n-th ancestor (1 = parent) with args, by name
    };
    Kind kind = Kind::Stop;
    Value target;
    int32_t ancestor = 1;
    std::string method;
    Args args;
};

struct FrameLabel {
    std::string name;
    int32_t frame = 1;  // 1-based
    bool operator==(const FrameLabel&) const = default;
};

struct TimelineFrame {
    std::vector<ChildPlacement> children;
    std::vector<FrameAction> actions;
};

struct Timeline {
    int32_t totalFrames = 1;
    std::vector<FrameLabel> labels;     // in frame order
    std::vector<TimelineFrame> frames;  // index 0 is frame 1; missing frames are empty
};

// Makes the child for a symbol id (a registered class or a plain clip); null when unknown.
using SymbolFactory = std::function<std::shared_ptr<DisplayObject>(const std::string& symbol)>;

}  // namespace rt
