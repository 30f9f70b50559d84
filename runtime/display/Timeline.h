// The timeline of a clip as data: how many frames, which labels, and per frame the children that
// stand on it (with their placement) and the actions drawn with it. Package loaders build these;
// MovieClip plays them. A timeline is immutable once shared, so many clips can play one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/NameHash.h"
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

    // labels by name
    // The label of that name that comes first in `labels`; null when none.
    const FrameLabel* findLabel(std::string_view name) const {
        if (indexedLabels_ == labels.size() && !labelSlots_.empty()) {
            const uint32_t h = labelHash(name);
            const size_t mask = labelSlots_.size() - 1;
            for (size_t at = h & mask;; at = (at + 1) & mask) {
                const LabelSlot& slot = labelSlots_[at];
                if (slot.at == 0) return nullptr;
                if (slot.hash == h && labels[slot.at - 1].name == name) return &labels[slot.at - 1];
            }
        }
        for (const FrameLabel& l : labels) {
            if (l.name == name) return &l;
        }
        return nullptr;
    }
    // Clips jump by label on every state change: once the labels are final, a table of them by
    // name spares the walk over the list. A timeline given more or fewer labels after finds them
    // by walking again.
    void indexLabels() {
        labelSlots_.clear();
        indexedLabels_ = labels.size();
        if (labels.empty()) return;
        size_t slots = 8;
        while (slots < labels.size() * 2) slots *= 2;
        labelSlots_.assign(slots, LabelSlot{});
        const size_t mask = slots - 1;
        for (size_t i = 0; i < labels.size(); ++i) {
            const uint32_t h = labelHash(labels[i].name);
            for (size_t at = h & mask;; at = (at + 1) & mask) {
                LabelSlot& slot = labelSlots_[at];
                if (slot.at == 0) {
                    slot = {h, static_cast<uint32_t>(i + 1)};
                    break;
                }
                // The first label of a name is the one found, as the walk finds it.
                if (slot.hash == h && labels[slot.at - 1].name == labels[i].name) break;
            }
        }
    }

private:
    // One slot per label and as many free: a hash of the name and the label's index + 1 (0: free).
    struct LabelSlot {
        uint32_t hash = 0;
        uint32_t at = 0;
    };
    static uint32_t labelHash(std::string_view name) { return nameHash(name); }
    std::vector<LabelSlot> labelSlots_;
    size_t indexedLabels_ = 0;  // how many labels the table was made from
};

// Makes the child for a symbol id (a registered class or a plain clip); null when unknown.
using SymbolFactory = std::function<std::shared_ptr<DisplayObject>(const std::string& symbol)>;

}  // namespace rt
