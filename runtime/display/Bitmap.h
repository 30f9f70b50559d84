// A display object that shows a BitmapData at its natural size (one unit per pixel).
#pragma once

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Shares its picture with every other holder instead of copying it, so several objects can show
// the same pixels. The setters report a change only when the value really differs. Writes into the
// picture itself do not pass through here; they show up in the picture's own version and in the
// global pixel count.
class Bitmap : public DisplayObject {
    RT_OBJECT(Bitmap, DisplayObject)

public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = "auto",
                    bool smoothing = false);
    static void bindMembers(ClassBinder<Bitmap>& b);

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) {
        // Compares pointers, so a different picture with equal pixels still counts as a change.
        if (d == data_) return;
        data_ = std::move(d);
        markChanged();
    }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) {
        if (v == smoothing_) return;
        smoothing_ = v;
        markChanged();
    }
    const std::string& pixelSnapping() const { return pixelSnapping_; }

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    std::string describe() const override;

private:
    std::shared_ptr<BitmapData> data_;
    std::string pixelSnapping_;
    bool smoothing_;
};

}  // namespace rt
