/*
 * Prints a display subtree depth first, two spaces of indent per level, by recursing from the root
 * and appending to one string. Values at their defaults (scale 1, rotation 0, alpha 1, visible)
 * are left out to keep lines short.
 */
#include "runtime/display/DumpTree.h"

#include <cmath>
#include <cstdio>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"

namespace rt {

namespace {

std::string number(double v) {
    if (std::abs(v - std::round(v)) < 1e-9)
        return std::to_string(static_cast<long long>(std::round(v)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

void dumpOne(const DisplayObject& o, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o.className();
    out += " \"" + o.name() + "\"";
    out += " at (" + number(o.x()) + ", " + number(o.y()) + ")";
    if (o.scaleX() != 1 || o.scaleY() != 1)
        out += " scale=" + number(o.scaleX()) + "," + number(o.scaleY());
    if (o.rotation() != 0) out += " rotation=" + number(o.rotation());
    if (o.alpha() != 1) out += " alpha=" + number(o.alpha());
    std::string extra = o.describe();
    if (!extra.empty()) out += " " + extra;
    if (!o.visible()) out += " hidden";
    out += '\n';
    // The flag is set by the container's constructor, which is what makes the static cast valid.
    if (o.isContainer()) {
        for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children())
            dumpOne(*c, depth + 1, out);
    } else if (const auto* b = dynamic_cast<const SimpleButton*>(&o)) {
        // A button shows just its current state, and no child line when that is null.
        if (auto s = b->currentState()) dumpOne(*s, depth + 1, out);
    }
}

}  // namespace

std::string dumpTree(const DisplayObject& root) {
    std::string out;
    dumpOne(root, 0, out);
    return out;
}

}  // namespace rt
