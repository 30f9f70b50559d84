// Small look-ups the reward overlays share: a named child clip or text of an editor clip, and the
// arming of one tap handler. A missing child gives nullptr; the callers write their own line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace lobby_screens::reward_clips {

inline std::shared_ptr<rt::MovieClip> ClipIn(const rt::DisplayObjectContainer* parent,
                                             const std::string& sName) {
    if (!parent) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(parent->getChildByName(sName));
}

inline std::shared_ptr<rt::TextField> TextIn(const rt::DisplayObjectContainer* parent,
                                             const std::string& sName) {
    if (!parent) return nullptr;
    return std::dynamic_pointer_cast<rt::TextField>(parent->getChildByName(sName));
}

inline void SetTextIn(const rt::DisplayObjectContainer* parent, const std::string& sName,
                      std::string_view sText) {
    if (auto t = TextIn(parent, sName)) t->setText(sText);
}

inline std::string TextOf(const rt::DisplayObjectContainer* parent, const std::string& sName) {
    auto t = TextIn(parent, sName);
    return t ? t->text() : std::string();
}

// Adds or removes one listener; a missing target is skipped.
template <class C>
void Arm(const std::shared_ptr<rt::DisplayObject>& mObj, std::string_view sEvt, C* self,
         void (C::*m)(rt::Event&), bool bAdd) {
    if (!mObj) return;
    if (bAdd) {
        mObj->addEventListener(sEvt, rt::Listener(self, m));
    } else {
        mObj->removeEventListener(sEvt, rt::Listener(self, m));
    }
}

}  // namespace lobby_screens::reward_clips
