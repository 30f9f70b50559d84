// Checks of a screen's layout as a person sees it, read from the display list the renderer paints:
// what paints where and in which order, whether a control carries a readable label and whether a
// text is covered or cut. It judges boxes (the text field's box, a shape's bounds), not pixels, so
// it holds whatever font the renderer sets the text in.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace layoutcheck {

// One thing that paints, with the box it paints in the space asked for.
struct Painted {
    const rt::DisplayObject* obj;
    rt::Rectangle box;
    const rt::DisplayObject* button = nullptr;  // the button whose state holds it, if any
};

namespace detail {

inline rt::Rectangle BoxIn(const rt::DisplayObject& d, const rt::Rectangle& local,
                           const rt::DisplayObject& space) {
    const rt::Matrix toSpace = d.concatenatedMatrix().then(space.concatenatedMatrix().inverted());
    return toSpace.applyBounds(local);
}

inline void Walk(const rt::DisplayObject& d, const rt::DisplayObject& space,
                 std::vector<Painted>& out) {
    if (!d.visible() || d.alpha() <= 0 || d.isMask()) return;
    if (const auto* field = dynamic_cast<const rt::TextField*>(&d)) {
        if (!field->text().empty()) out.push_back({&d, BoxIn(d, d.localBounds(), space)});
        return;
    }
    if (dynamic_cast<const rt::Bitmap*>(&d)) {
        out.push_back({&d, BoxIn(d, d.localBounds(), space)});
        return;
    }
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&d)) {
        if (!shape->graphics().empty())
            out.push_back({&d, BoxIn(d, shape->graphics().bounds(), space)});
        return;
    }
    if (const auto* button = dynamic_cast<const rt::SimpleButton*>(&d)) {
        if (auto state = button->currentState()) {
            // The state is drawn in the button's place.
            std::vector<Painted> inner;
            Walk(*state, *state, inner);
            const rt::Matrix toSpace =
                d.concatenatedMatrix().then(space.concatenatedMatrix().inverted());
            for (auto& p : inner) out.push_back({p.obj, toSpace.applyBounds(p.box), &d});
        }
        return;
    }
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&d); sprite && !sprite->graphics().empty())
        out.push_back({&d, BoxIn(d, sprite->graphics().bounds(), space)});
    if (d.isContainer())
        for (const auto& child : static_cast<const rt::DisplayObjectContainer&>(d).children())
            Walk(*child, space, out);
}

inline bool Within(const rt::Rectangle& in, const rt::Rectangle& out) {
    constexpr double kSlack = 0.5;
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.right() <= out.right() + kSlack &&
           in.bottom() <= out.bottom() + kSlack;
}

inline bool IsUnder(const rt::DisplayObject* obj, const rt::DisplayObject& owner) {
    for (; obj; obj = obj->parent())
        if (obj == &owner) return true;
    return false;
}

}  // namespace detail

// What `root` paints, in painting order (later items are drawn over earlier ones), boxed in the
// coordinates of `root`.
inline std::vector<Painted> PaintOrder(const rt::DisplayObject& root) {
    std::vector<Painted> out;
    detail::Walk(root, root, out);
    return out;
}

// Why the text field `field` cannot be read on what `root` paints: "" when it can. It must paint
// (be shown with a text), its text must fit its box, and nothing painted after it may overlap it.
inline std::string Unreadable(const rt::TextField& field, const rt::DisplayObject& root) {
    const std::vector<Painted> painted = PaintOrder(root);
    size_t at = painted.size();
    for (size_t i = 0; i < painted.size(); ++i)
        if (painted[i].obj == &field) at = i;
    if (at == painted.size()) return field.name() + " is not painted (hidden or empty)";
    // The text's own width against its box: a text wider than its field is cut at its edge.
    if (!field.wordWrap() && field.textWidth() > field.width() + 0.5)
        return field.name() + " is cut: its text is " + std::to_string(field.textWidth()) +
               " wide in a field of " + std::to_string(field.width());
    if (field.wordWrap() && field.textHeight() > field.height() + 0.5 && field.maxScrollV() <= 1)
        return field.name() + " is cut at its bottom";
    const rt::Rectangle box = painted[at].box;
    for (size_t i = at + 1; i < painted.size(); ++i) {
        const rt::Rectangle over = box.intersection(painted[i].box);
        if (over.width > 0.5 && over.height > 0.5)
            return field.name() + " is covered by " +
                   (painted[i].obj->name().empty() ? std::string("a shape")
                                                   : painted[i].obj->name());
    }
    return "";
}

// Why `control` carries no label a person can read on what `root` paints: "" when it does. A label
// is a text field with a text, inside the control's bounds, readable as Unreadable says.
inline std::string Unlabelled(const rt::DisplayObject& control, const rt::DisplayObject& root) {
    const std::vector<Painted> painted = PaintOrder(root);
    const rt::Rectangle bounds = control.getBounds(&root);
    std::string why = control.name() + " has no text inside it";
    for (const Painted& p : painted) {
        const auto* field = dynamic_cast<const rt::TextField*>(p.obj);
        if (!field || !(detail::IsUnder(p.obj, control) || detail::IsUnder(p.button, control)))
            continue;
        if (!detail::Within(p.box, bounds)) {
            why = control.name() + ": its text " + field->name() + " sticks out of it";
            continue;
        }
        const std::string unreadable = Unreadable(*field, root);
        if (unreadable.empty()) return "";
        why = control.name() + ": " + unreadable;
    }
    return why;
}

}  // namespace layoutcheck
