// A button of four looks: up, over and down are shown by pointer state, hitTestState is where it
// takes presses. Each look is any display object (often a container whose children code reads by
// index). Disabled (enabled = false), it stays in the up look; its events still reach listeners,
// as in the classic runtime (code that must ignore presses also clears mouseEnabled).
#pragma once

#include <memory>

#include "runtime/display/InteractiveObject.h"

namespace rt {

class SimpleButton : public InteractiveObject {
    RT_OBJECT(SimpleButton, InteractiveObject)

public:
    SimpleButton(std::shared_ptr<DisplayObject> upState = nullptr,
                 std::shared_ptr<DisplayObject> overState = nullptr,
                 std::shared_ptr<DisplayObject> downState = nullptr,
                 std::shared_ptr<DisplayObject> hitTestState = nullptr);
    ~SimpleButton() override;
    static void bindMembers(ClassBinder<SimpleButton>& b);

    // looks
    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    void setUpState(std::shared_ptr<DisplayObject> s);
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    void setOverState(std::shared_ptr<DisplayObject> s);
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    void setDownState(std::shared_ptr<DisplayObject> s);
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }
    void setHitTestState(std::shared_ptr<DisplayObject> s);
    // The look shown now (may be null).
    std::shared_ptr<DisplayObject> currentState() const;

    // behaviour
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    bool trackAsMenu() const { return trackAsMenu_; }
    void setTrackAsMenu(bool v) { trackAsMenu_ = v; }

    // Pointer state, driven by the Stage.
    enum class Look { Up, Over, Down };
    Look look() const { return look_; }
    void setLook(Look l);

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    std::string describe() const override;

private:
    friend class DisplayObject;
    friend class Stage;
    void adopt(const std::shared_ptr<DisplayObject>& s);
    void release(const std::shared_ptr<DisplayObject>& s);
    void replaceState(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> s);

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    bool enabled_ = true;
    bool useHandCursor_ = true;
    bool trackAsMenu_ = false;
    Look look_ = Look::Up;
};

}  // namespace rt
