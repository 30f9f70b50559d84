#include "apps/player/Controls.h"

#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace pc {

// A control a person presses: a button, or a clip in button mode or hearing the mouse.
rt::InteractiveObject* AsButton(rt::DisplayObject& object) {
    if (auto* button = dynamic_cast<rt::SimpleButton*>(&object)) return button;
    auto* sprite = dynamic_cast<rt::Sprite*>(&object);
    if (!sprite) return nullptr;
    const bool pressable = sprite->buttonMode() ||
                           sprite->hasEventListener(rt::MouseEvent::MOUSE_UP) ||
                           sprite->hasEventListener(rt::MouseEvent::CLICK);
    return pressable ? sprite : nullptr;
}

// The shown controls below `object`, bottom first.
void ShownButtons(rt::DisplayObject& object, std::vector<rt::InteractiveObject*>& out) {
    if (!object.visible()) return;
    if (rt::InteractiveObject* button = AsButton(object)) out.push_back(button);
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object);
    if (!container) return;
    for (int32_t i = 0; i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i)) ShownButtons(*child, out);
}

bool Inside(const rt::DisplayObject* hit, const rt::DisplayObject* owner) {
    for (; hit; hit = hit->parent())
        if (hit == owner) return true;
    return false;
}

// The object at the dotted child path below `from` ("LoginFun_mc.Fun1_mc"), or null.
rt::DisplayObject* ChildAt(rt::DisplayObject& from, std::string_view path) {
    rt::DisplayObject* at = &from;
    while (at && !path.empty()) {
        const size_t dot = path.find('.');
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(at);
        const std::string name(path.substr(0, dot));
        at = container ? container->getChildByName(name).get() : nullptr;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return at;
}

// Shown, down to the stage.
bool Showing(const rt::DisplayObject* object) {
    for (; object; object = object->parent())
        if (!object->visible()) return false;
    return true;
}

// A clip its screen listens to for a finger's lift: armed.
bool Armed(rt::DisplayObject* control) {
    auto* clip = dynamic_cast<rt::Sprite*>(control);
    return clip && clip->hasEventListener(rt::MouseEvent::MOUSE_UP);
}

// The first display object named `name` below `from`, depth first.
std::shared_ptr<rt::DisplayObject> FindNamed(rt::DisplayObjectContainer& from,
                                             const std::string& name) {
    for (int32_t i = 0; i < from.numChildren(); ++i) {
        auto child = from.getChildAt(i);
        if (!child) continue;
        if (child->name() == name) return child;
        if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(child.get()))
            if (auto found = FindNamed(*c, name)) return found;
    }
    return nullptr;
}

std::string TextAt(rt::DisplayObject* from, std::string_view path) {
    auto* field = dynamic_cast<rt::TextField*>(from ? ChildAt(*from, path) : nullptr);
    return field ? field->text() : std::string();
}

// The text of the first shown field named `name` below `object` that holds any, or empty.
std::string FirstText(rt::DisplayObject& object, std::string_view name) {
    if (!object.visible()) return {};
    if (auto* field = dynamic_cast<rt::TextField*>(&object);
        field && field->name() == name && !field->text().empty())
        return field->text();
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object);
    for (int32_t i = 0; container && i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i))
            if (std::string text = FirstText(*child, name); !text.empty()) return text;
    return {};
}

std::string Digits(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

bool PressOn(rt::Stage& stage, rt::DisplayObject& control) {
    if (!control.stage() || !Showing(&control)) return false;
    // The finger goes on the control's middle, or else on the middle of a part of it (a row's
    // icon) where its middle is bare, or else on a bare place of it (a backdrop under a panel).
    std::vector<rt::DisplayObject*> parts{&control};
    for (size_t i = 0; i < parts.size(); ++i)
        if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(parts[i]))
            for (int32_t c = 0; c < container->numChildren(); ++c)
                if (auto child = container->getChildAt(c); child && child->visible())
                    parts.push_back(child.get());
    std::vector<std::pair<double, double>> spots;
    for (rt::DisplayObject* part : parts) {
        const rt::Rectangle box = part->getBounds(&stage);
        if (box.width > 0) spots.emplace_back(box.x + box.width / 2, box.y + box.height / 2);
    }
    const rt::Rectangle box = control.getBounds(&stage);
    constexpr int kGrid = 8;
    for (int i = 0; i <= kGrid && box.width > 0; ++i)
        for (int j = 0; j <= kGrid; ++j)
            spots.emplace_back(box.x + box.width * (0.02 + 0.96 * i / kGrid),
                               box.y + box.height * (0.02 + 0.96 * j / kGrid));
    for (const auto& [x, y] : spots) {
        // Only where a finger would reach the control: nothing (a loading page, a box) covers it.
        if (!Inside(stage.hitTarget(x, y), &control)) continue;
        constexpr int32_t kFinger = 0;
        stage.touchBegin(kFinger, x, y);
        stage.touchEnd(kFinger, x, y);
        return true;
    }
    return false;
}

bool TypeOn(rt::Stage& stage, rt::DisplayObject& field, const std::string& text) {
    if (!PressOn(stage, field)) return false;
    auto* input = dynamic_cast<rt::TextField*>(stage.focus());
    if (!input || input != &field) return false;
    input->receiveTextInput(text);
    return true;
}

}  // namespace pc
