#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace {

// A holder made before the thread's first display object outlives the thread's registry: the
// objects it still holds are destroyed after the registry is gone.
struct LateHolder {
    std::shared_ptr<rt::DisplayObject> object;
    std::shared_ptr<rt::MovieClip> clip;
};

TEST(DisplayLifetime, ObjectsHeldPastTheThreadsRegistryAreDestroyedSafely) {
    std::thread([] {
        thread_local LateHolder holder;  // constructed here, before any display object
        auto first = std::make_shared<rt::Sprite>();
        holder.object = std::make_shared<rt::Sprite>();
        holder.clip = std::make_shared<rt::MovieClip>();
        holder.clip->play();
        first.reset();
        // At the thread's end the registry goes first, then the holder with its objects.
    }).join();
    SUCCEED();
}

}  // namespace
