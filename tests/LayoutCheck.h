// Checks of a screen's layout as a person sees it, read from the display list the renderer paints:
// what paints where and in which order, whether a control carries a readable label and whether a
// text is covered or cut. It judges boxes (the text field's box, a shape's bounds), not pixels, so
// it holds whatever font the renderer sets the text in.
#pragma once

#include <algorithm>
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

// A box as it stands turned and scaled in the space asked for: its four corners in order.
struct Quad {
    rt::Point corner[4];
};

// One thing that paints, with the box it paints in the space asked for (upright, around it) and
// the box itself as it stands (turned with the object).
struct Painted {
    const rt::DisplayObject* obj;
    rt::Rectangle box;
    const rt::DisplayObject* button = nullptr;  // the button whose state holds it, if any
    // Drawn with lines only (or filled at alpha 0, a touch area): it frames its box or nothing,
    // it does not fill it, so it covers no text inside.
    bool outline = false;
    // An outline that draws lines (not a bare touch area): its edges cover what they cross.
    bool lines = false;
    Quad quad{};
};

namespace detail {

// Below this a fill shows nothing a person sees: a touch area laid over a key's art is often
// filled at 0.01 so that it reads as a shape.
constexpr double kUnseenFillAlpha = 0.05;

// Whether drawing `g` fills anything a person sees (a fill of alpha 0, or one too faint to see,
// is a touch area, not art).
inline bool Fills(const rt::Graphics& g) {
    for (const auto& c : g.commands())
        if (c.kind == rt::GraphicsCommand::Kind::BeginFill && c.alpha >= kUnseenFillAlpha)
            return true;
    return false;
}
inline bool LinesOnly(const rt::Graphics& g) {
    return !Fills(g);
}
inline bool DrawsLines(const rt::Graphics& g) {
    for (const auto& c : g.commands())
        if (c.kind == rt::GraphicsCommand::Kind::LineStyle && c.alpha > 0 && c.thickness >= 0)
            return true;
    return false;
}

inline rt::Matrix ToSpace(const rt::DisplayObject& d, const rt::DisplayObject& space) {
    return d.concatenatedMatrix().then(space.concatenatedMatrix().inverted());
}

inline Quad QuadOf(const rt::Matrix& m, const rt::Rectangle& r) {
    return {{m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
             m.apply({r.x, r.bottom()})}};
}

// Whether two turned boxes overlap by more than half a pixel (separating axes of their edges).
inline bool Overlap(const Quad& a, const Quad& b) {
    for (const Quad* q : {&a, &b}) {
        for (int e = 0; e < 4; ++e) {
            const rt::Point p0 = q->corner[e], p1 = q->corner[(e + 1) % 4];
            const double ax = p0.y - p1.y, ay = p1.x - p0.x;
            const double len = std::hypot(ax, ay);
            if (len <= 0) continue;
            auto span = [&](const Quad& k, double& lo, double& hi) {
                lo = hi = (k.corner[0].x * ax + k.corner[0].y * ay) / len;
                for (const rt::Point& c : k.corner) {
                    const double v = (c.x * ax + c.y * ay) / len;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            };
            double alo, ahi, blo, bhi;
            span(a, alo, ahi);
            span(b, blo, bhi);
            if (std::min(ahi, bhi) - std::max(alo, blo) <= 0.5) return false;
        }
    }
    return true;
}

// `clip`: the window the masks above `d` leave open, in `space`; empty for none.
// What a mask leaves of the boxes painted from `first` on; a box it hides wholly goes.
inline void ClipFrom(std::vector<Painted>& out, size_t first, const rt::Rectangle& clip) {
    if (clip.isEmpty()) return;
    size_t kept = first;
    for (size_t i = first; i < out.size(); ++i) {
        out[i].box = out[i].box.intersection(clip);
        if (!out[i].box.isEmpty()) out[kept++] = out[i];
    }
    out.resize(kept);
}

inline void Push(std::vector<Painted>& out, const rt::DisplayObject& d, const rt::Rectangle& local,
                 const rt::DisplayObject& space, bool outline = false, bool lines = false) {
    const rt::Matrix m = ToSpace(d, space);
    out.push_back({&d, m.applyBounds(local), nullptr, outline, lines, QuadOf(m, local)});
}

inline void Walk(const rt::DisplayObject& d, const rt::DisplayObject& space,
                 std::vector<Painted>& out, rt::Rectangle clip = {}) {
    if (!d.visible() || d.alpha() <= 0 || d.isMask()) return;
    if (const auto& mask = d.mask()) {
        const rt::Rectangle window = mask->getBounds(&space);
        clip = clip.isEmpty() ? window : clip.intersection(window);
        if (clip.isEmpty()) return;
    }
    const size_t first = out.size();
    if (const auto* field = dynamic_cast<const rt::TextField*>(&d)) {
        if (!field->text().empty()) Push(out, d, d.localBounds(), space);
        ClipFrom(out, first, clip);
        return;
    }
    if (dynamic_cast<const rt::Bitmap*>(&d)) {
        Push(out, d, d.localBounds(), space);
        ClipFrom(out, first, clip);
        return;
    }
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&d)) {
        if (!shape->graphics().empty())
            Push(out, d, shape->graphics().bounds(), space, LinesOnly(shape->graphics()),
                 DrawsLines(shape->graphics()));
        ClipFrom(out, first, clip);
        return;
    }
    if (const auto* button = dynamic_cast<const rt::SimpleButton*>(&d)) {
        if (auto state = button->currentState()) {
            // The state is drawn in the button's place.
            std::vector<Painted> inner;
            Walk(*state, *state, inner);
            const rt::Matrix toSpace =
                d.concatenatedMatrix().then(space.concatenatedMatrix().inverted());
            for (auto& p : inner) {
                Quad q = p.quad;
                for (rt::Point& c : q.corner) c = toSpace.apply(c);
                out.push_back({p.obj, toSpace.applyBounds(p.box), &d, p.outline, p.lines, q});
            }
        }
        ClipFrom(out, first, clip);
        return;
    }
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&d); sprite && !sprite->graphics().empty())
        Push(out, d, sprite->graphics().bounds(), space, LinesOnly(sprite->graphics()),
             DrawsLines(sprite->graphics()));
    if (d.isContainer())
        for (const auto& child : static_cast<const rt::DisplayObjectContainer&>(d).children())
            Walk(*child, space, out, clip);
    ClipFrom(out, first, clip);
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
    // The text's own width against its box: a line starts after the box's gutter and is cut at
    // the box's edge, so a text that fills the box to its border already loses its last letter.
    // A line's width runs to its last glyph's advance, up to a pixel past the ink.
    constexpr double kAdvancePastInk = 1;
    double right = 0;
    for (const rt::TextField::PlacedRun& run : field.visibleRuns())
        right = std::max(right, run.x + run.width);
    if (right > field.localBounds().right() + kAdvancePastInk)
        return field.name() + " (\"" + field.text() + "\") is cut: its text ends at " +
               std::to_string(right) + " in a field of " +
               std::to_string(field.localBounds().width);
    // Taller than its box with nothing to scroll to: a one-line field set too low for its font
    // is cut as surely as a wrapped text that runs out of lines.
    if (field.textHeight() > field.height() + 0.5 && field.maxScrollV() <= 1)
        return field.name() + " (\"" + field.text() + "\") is cut at its bottom: its text is " +
               std::to_string(field.textHeight()) + " high in a field of " +
               std::to_string(field.height());
    const rt::Rectangle box = painted[at].box;
    for (size_t i = at + 1; i < painted.size(); ++i) {
        if (painted[i].outline) {
            // A frame drawn around the text leaves it readable; one whose edge runs through the
            // text's box strikes it out.
            if (!painted[i].lines || detail::Within(box, painted[i].box)) continue;
            const rt::Rectangle over = box.intersection(painted[i].box);
            if (over.width > 0.5 && over.height > 0.5 &&
                detail::Overlap(painted[at].quad, painted[i].quad))
                return field.name() + " (\"" + field.text() + "\") is crossed by the edge of " +
                       (painted[i].obj->name().empty() ? std::string("a frame")
                                                       : painted[i].obj->name());
            continue;
        }
        const rt::Rectangle over = box.intersection(painted[i].box);
        if (over.width > 0.5 && over.height > 0.5 && detail::Overlap(painted[at].quad, painted[i].quad))
            return field.name() + " (\"" + field.text() + "\") is covered by " +
                   (painted[i].obj->name().empty() ? std::string("a shape")
                                                   : painted[i].obj->name()) +
                   " over " + std::to_string(static_cast<int>(over.width)) + " x " +
                   std::to_string(static_cast<int>(over.height));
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
