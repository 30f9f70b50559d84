/*
 * Keeps two parallel lists, objects and their layers, sorted by layer, and uses the list index as
 * the child index in the container. That only matches while the container holds no children added
 * by other means.
 */
#include "modules/race/table/MobileGame/MyLayerControl.h"

#include <algorithm>

namespace modules::race {

MyLayerControl::MyLayerControl(std::shared_ptr<rt::DisplayObjectContainer> container)
    : container_(std::move(container)) {}

void MyLayerControl::doDel() {
    container_ = nullptr;
    objects_.clear();
    layers_.clear();
}

void MyLayerControl::AddChild(const std::shared_ptr<rt::DisplayObject>& Obj, int32_t Layer) {
    if (!container_ || !Obj) return;
    // The first layer not below the new one: adding 3 to layers 1, 3, 3, 5 gives index 1, behind
    // both existing 3s.
    const auto at = std::find_if(layers_.begin(), layers_.end(), [&](int32_t l) { return l >= Layer; });
    const auto index = static_cast<size_t>(at - layers_.begin());
    layers_.insert(at, Layer);
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), Obj);
    container_->addChildAt(Obj, static_cast<int32_t>(index));
}

void MyLayerControl::RemoveChild(const std::shared_ptr<rt::DisplayObject>& Obj) {
    const auto it = std::find(objects_.begin(), objects_.end(), Obj);
    if (it == objects_.end()) return;
    layers_.erase(layers_.begin() + (it - objects_.begin()));
    objects_.erase(it);
    if (container_ && Obj->parent() == container_.get()) container_->removeChild(Obj.get());
}

void MyLayerControl::SetDepth(const std::shared_ptr<rt::DisplayObject>& Obj, int32_t iLayer) {
    const auto it = std::find(objects_.begin(), objects_.end(), Obj);
    // An unchanged layer returns early, since adding the object again would move it behind its
    // equals.
    if (it == objects_.end() || layers_[size_t(it - objects_.begin())] == iLayer) return;
    RemoveChild(Obj);
    AddChild(Obj, iLayer);
}

}  // namespace modules::race
