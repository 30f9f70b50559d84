/*
 * Each clip has one record, matched by identity, that Restore reads without erasing, so repeated
 * refits all start from the same built layout.
 */
#include "OrbAPI/FitMemory.h"

#include <algorithm>

#include "OrbAPI/EasyUI.h"
#include "runtime/display/MovieClip.h"

namespace OrbAPI {

void FitMemory::Keep(std::initializer_list<rt::DisplayObject*> clips) {
    for (rt::DisplayObject* clip : clips) {
        if (!clip) continue;
        // An expired entry locks to null, so it cannot match a new clip that happens to reuse the
        // old address.
        const bool kept = std::any_of(kept_.begin(), kept_.end(), [clip](const Kept& k) {
            return k.clip.lock().get() == clip;
        });
        if (kept) continue;
        Kept k;
        k.clip = clip->weak_from_this();
        k.x = clip->x();
        k.y = clip->y();
        k.scaleX = clip->scaleX();
        k.scaleY = clip->scaleY();
        if (auto* mc = dynamic_cast<rt::MovieClip*>(clip)) k.frame = mc->currentFrame();
        kept_.push_back(k);
    }
}

void FitMemory::Restore() const {
    for (const Kept& k : kept_) {
        const std::shared_ptr<rt::DisplayObject> clip = k.clip.lock();
        if (!clip) continue;
        clip->setScaleX(k.scaleX);
        clip->setScaleY(k.scaleY);
        clip->setX(k.x);
        clip->setY(k.y);
        auto* mc = dynamic_cast<rt::MovieClip*>(clip.get());
        // Frame 0 marks a clip without frames. A clip already on its kept frame is not sent there
        // again, so one that is playing is not stopped.
        if (mc && k.frame > 0 && mc->currentFrame() != k.frame) mc->gotoAndStop(rt::Value(k.frame));
    }
}

int64_t FitMemory::StageFitCount(const rt::DisplayObject* root) {
    if (!root) return 0;
    return RecordField(root->getProperty("bc_g_mGCTParam"), "iStageFitCount").toInt();
}

}  // namespace OrbAPI
