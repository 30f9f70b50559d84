// A display object with an ordered list of children (index 0 at the back). It owns its children.
// Adding or removing notifies the whole moved subtree synchronously, inside the call: "added" and
// then "addedToStage" parent before children; "removed" and "removedFromStage" before the object
// leaves. Notifications iterate snapshots, so a listener may change the list while they run.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/display/InteractiveObject.h"

namespace rt {

class MovieClip;

class DisplayObjectContainer : public InteractiveObject {
    RT_OBJECT(DisplayObjectContainer, InteractiveObject)

public:
    DisplayObjectContainer() { isContainer_ = true; }
    ~DisplayObjectContainer() override;
    static void bindMembers(ClassBinder<DisplayObjectContainer>& b);

    // children
    // A child that already has a parent moves here; a child already here is removed and added
    // again on top, with both notifications. Adding an ancestor of this throws (error 2150).
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int32_t index);
    // Throws rt::Error 2025 when `child` is not a child of this.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int32_t index);  // out of range: error 2006
    void removeChildren(int32_t beginIndex = 0, int32_t endIndex = 0x7fffffff);
    int32_t numChildren() const { return static_cast<int32_t>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int32_t index) const;  // out of range: null
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;  // first match
    int32_t getChildIndex(const DisplayObject* child) const;  // not a child: error 2025
    void setChildIndex(const DisplayObject* child, int32_t index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int32_t a, int32_t b);
    // True for this object itself and for any descendant.
    bool contains(const DisplayObject* other) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Changes with every change to the list of children or to a child's name: a look-up by name
    // gives the same child for as long as this number stays (a holder may keep the handle).
    uint32_t childrenVersion() const { return childrenVersion_; }

    // A dotted path of names ("InfoBar_mc.Fun13_mc"); any miss gives null.
    std::shared_ptr<DisplayObject> child(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> childAs(std::string_view path) const {
        if constexpr (std::is_same_v<T, MovieClip>) {
            // Clips are looked up by path all the time: their kind is a flag, not a cast.
            std::shared_ptr<DisplayObject> found = child(path);
            if (!found || !found->isClip()) return nullptr;
            return std::static_pointer_cast<T>(std::move(found));
        } else {
            return std::dynamic_pointer_cast<T>(child(path));
        }
    }

    // input
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    // timelines: stops every clip of this subtree (this one included when it is a clip)
    void stopAllMovieClips();

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;

protected:
    // Inserts without the ancestor checks, for subclasses that place timeline children.
    void insertChild(std::shared_ptr<DisplayObject> child, size_t index);

private:
    friend class DisplayObject;  // a child's new name drops the index of names
    // Long child lists are looked up by name again and again (a layer's clips by their names):
    // after a few look-ups with no change to the list, the first child of each name is indexed.
    // Any change to the list or to a child's name drops the index.
    void forgetNames() const {
        nameIndex_.clear();
        lookupsSinceChange_ = 0;
        ++childrenVersion_;
    }
    std::shared_ptr<DisplayObject> indexedChild(std::string_view name) const;
    void indexNames() const;

    // One slot of the index: a hash of the name and the child's position + 1 (0: a free slot).
    // The slots are probed in turn from the hash; at most half of them are taken.
    struct NameSlot {
        uint32_t hash;
        uint32_t at;
    };

    std::vector<std::shared_ptr<DisplayObject>> children_;
    mutable std::vector<NameSlot> nameIndex_;  // empty: not indexed
    mutable uint32_t childrenVersion_ = 0;
    mutable uint16_t lookupsSinceChange_ = 0;  // counts up to kLookupsBeforeIndex
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
};

}  // namespace rt
