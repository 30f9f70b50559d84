// What a screen's fit to the stage changed: each clip's place, scale and frame as they were before
// the screen's first fit. A desktop window can change the stage's size after the fit; the screen
// then puts its clips back as they were built and fits them again, rather than adding a second
// fit to the first. It fits nothing itself and keeps its clips only weakly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace OrbAPI {

class FitMemory {
public:
    // ---- before a fit ---------------------------------------------------------------------
    // Keeps each clip's place, scale and (for a movie clip) frame as they are now, unless it is
    // kept already: what is kept is the clip before its first fit. Null clips are skipped.
    void Keep(std::initializer_list<rt::DisplayObject*> clips);

    // ---- before a fit again ---------------------------------------------------------------
    // Puts every kept clip that still exists back as it was kept.
    void Restore() const;

    // ---- which fit of the stage the screen follows ------------------------------------------
    // The stage's fit count (the core counts each new fit) under the root object `root`; 0
    // without a root or its record.
    static int64_t StageFitCount(const rt::DisplayObject* root);
    // True when the screen followed an earlier fit of the stage than `count`; never before the
    // screen's first showing.
    bool Behind(int64_t count) const { return seen_ >= 0 && seen_ != count; }
    void Follow(int64_t count) { seen_ = count; }

private:
    struct Kept {
        std::weak_ptr<rt::DisplayObject> clip;
        double x = 0, y = 0, scaleX = 1, scaleY = 1;
        int32_t frame = 0;  // 0: not a movie clip
    };
    std::vector<Kept> kept_;
    int64_t seen_ = -1;
};

}  // namespace OrbAPI
