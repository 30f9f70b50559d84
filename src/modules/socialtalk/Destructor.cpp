/*
 * Takes display trees apart depth first: Release strips an object, sends its children through
 * destructChildren, which calls Release again, and then cuts the object from its parent. A loader
 * ends the descent, being unloaded as a whole. The public destruct swallows standard exceptions,
 * so a caller cannot tell a complete release from one broken off halfway.
 */
#include "modules/socialtalk/Destructor.h"

#include <exception>

#include "BasicClient/PicLoader.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/Loader.h"

namespace modules::socialtalk::Destructor {

namespace {

// The runtime's loader or the picture loader: unloaded, true; anything else false.
bool UnloadLoader(rt::DisplayObject* mObj) {
    if (auto* loader = dynamic_cast<rt::Loader*>(mObj)) {
        loader->unload();
        return true;
    }
    if (auto* pic = dynamic_cast<bc::PicLoader*>(mObj)) {
        pic->Unload();
        return true;
    }
    return false;
}

void Release(const std::shared_ptr<rt::DisplayObject>& mObj) {
    if (!mObj) return;
    if (auto* clip = dynamic_cast<rt::MovieClip*>(mObj.get())) clip->stop();
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(mObj.get())) destructChildren(*container);
    if (auto* bitmap = dynamic_cast<rt::Bitmap*>(mObj.get())) bitmap->setBitmapData(nullptr);
    rt::DisplayObjectContainer* parent = mObj->parent();
    if (!parent) return;
    if (!UnloadLoader(parent)) parent->removeChild(mObj.get());
}

}  // namespace

void destruct(const std::shared_ptr<rt::DisplayObject>& mObj) {
    try {
        Release(mObj);
    } catch (const std::exception&) {
    }
}

void destructChildren(rt::DisplayObjectContainer& mContainer) {
    if (UnloadLoader(&mContainer)) return;
    // Counting down keeps the lower indices valid while Release removes children; the parent test
    // skips a child that has meanwhile left this container.
    for (int32_t i = mContainer.numChildren() - 1; i >= 0; --i) {
        auto child = mContainer.getChildAt(i);
        if (child && child->parent() == &mContainer) Release(child);
    }
}

}  // namespace modules::socialtalk::Destructor
