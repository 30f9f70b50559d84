// A display object that takes pointer and key input and can hold the focus. It adds the input
// flags; the Stage decides targets and dispatches. Text fields and containers derive from it.
#pragma once

#include "runtime/display/DisplayObject.h"

namespace rt {

class InteractiveObject : public DisplayObject {
    RT_OBJECT(InteractiveObject, DisplayObject)

public:
    InteractiveObject() { isInteractive_ = true; }
    static void bindMembers(ClassBinder<InteractiveObject>& b);

    // input flags
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    int32_t tabIndex() const { return tabIndex_; }
    void setTabIndex(int32_t v) { tabIndex_ = v; }

    // soft keyboard
    bool needsSoftKeyboard() const { return needsSoftKeyboard_; }
    void setNeedsSoftKeyboard(bool v) { needsSoftKeyboard_ = v; }
    // Takes the stage focus and asks the host for the soft keyboard; false when off the stage or
    // when this object does not need one.
    bool requestSoftKeyboard();
    // The object the host keeps in view above the soft keyboard while the focus is this object
    // or one inside it; none leaves the choice to the host.
    std::shared_ptr<DisplayObject> softKeyboardInputAreaOfInterest() const {
        return keyboardArea_.lock();
    }
    void setSoftKeyboardInputAreaOfInterest(const std::shared_ptr<DisplayObject>& area) {
        keyboardArea_ = area;
    }

    // Whether a press on this object moves the stage focus to it (input text fields do).
    virtual bool takesFocusOnPress() const { return false; }

private:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
    int32_t tabIndex_ = -1;
    bool needsSoftKeyboard_ = false;
    std::weak_ptr<DisplayObject> keyboardArea_;
};

}  // namespace rt
