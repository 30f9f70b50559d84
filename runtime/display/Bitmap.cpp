/*
 * Answers a bitmap object's bounds, hit tests and text description straight from the picture it
 * shares. Each query first handles having no picture or a disposed one, because any other holder
 * of the picture may dispose it while it is still shown.
 */
#include "runtime/display/Bitmap.h"

#include <cmath>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, std::string pixelSnapping, bool smoothing)
    : data_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {}

void Bitmap::bindMembers(ClassBinder<Bitmap>& b) {
    b.property("smoothing", &Bitmap::smoothing, &Bitmap::setSmoothing)
        .property("bitmapData", &Bitmap::bitmapData, &Bitmap::setBitmapData);
}

Rectangle Bitmap::localBounds() const {
    if (!data_ || data_->disposed()) return {};
    return data_->rect();
}

bool Bitmap::hitTestLocal(Point local, bool shapeFlag) const {
    if (!data_ || data_->disposed() || !data_->rect().contains(local.x, local.y)) return false;
    // The disposed test above has to come first, as getPixel32 throws on a disposed picture. Local
    // units are pixels, so (2.7, 0.2) tests pixel (2, 0).
    if (!shapeFlag || !data_->transparent()) return true;
    auto px = static_cast<int32_t>(std::floor(local.x)),
         py = static_cast<int32_t>(std::floor(local.y));
    return (data_->getPixel32(px, py) >> 24) != 0;
}

std::string Bitmap::describe() const {
    if (!data_) return "bitmap=none";
    if (data_->disposed()) return "bitmap=disposed";
    return "bitmap=" + std::to_string(data_->width()) + "x" + std::to_string(data_->height());
}

}  // namespace rt
