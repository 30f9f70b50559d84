// The drawing order of the race's horses: a container and its objects listed in ascending layer
// numbers, the container's child order kept equal to the list, so a higher layer is drawn in
// front. It moves nothing and knows no horses: the table adds and removes the sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace modules::race {

class MyLayerControl {
public:
    // ---- lifecycle -------------------------------------------------------------------------
    explicit MyLayerControl(std::shared_ptr<rt::DisplayObjectContainer> container);
    // Drops the container and both lists.
    void doDel();

    // ---- layers ----------------------------------------------------------------------------
    // Goes behind every listed object of a layer equal to or above `Layer`.
    void AddChild(const std::shared_ptr<rt::DisplayObject>& Obj, int32_t Layer);
    // An object that is not listed is ignored, the container untouched.
    void RemoveChild(const std::shared_ptr<rt::DisplayObject>& Obj);
    // Moves a listed object to another layer; the race itself never does.
    void SetDepth(const std::shared_ptr<rt::DisplayObject>& Obj, int32_t iLayer);

    const std::vector<std::shared_ptr<rt::DisplayObject>>& Objects() const { return objects_; }
    const std::vector<int32_t>& Layers() const { return layers_; }

private:
    std::shared_ptr<rt::DisplayObjectContainer> container_;
    std::vector<std::shared_ptr<rt::DisplayObject>> objects_;
    std::vector<int32_t> layers_;
};

}  // namespace modules::race
