// Small pieces the dice table's panels share: reaching a named child clip, button or text field
// inside a panel, the number a control's name carries, the die pictures of the history rows and
// the history pages. Nothing here keeps state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace modules::dice::panel {

// The object at a dotted instance path below `from`, or null.
inline std::shared_ptr<rt::DisplayObject> At(const rt::DisplayObjectContainer& from,
                                             std::string_view sPath) {
    const rt::DisplayObjectContainer* c = &from;
    size_t start = 0;
    for (;;) {
        const size_t dot = sPath.find('.', start);
        auto child = c->getChildByName(sPath.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!child || dot == std::string_view::npos) return child;
        c = dynamic_cast<const rt::DisplayObjectContainer*>(child.get());
        if (!c) return nullptr;
        start = dot + 1;
    }
}

inline std::shared_ptr<rt::MovieClip> Clip(const rt::DisplayObjectContainer& from,
                                           std::string_view p) {
    return std::dynamic_pointer_cast<rt::MovieClip>(At(from, p));
}

inline std::shared_ptr<rt::SimpleButton> Button(const rt::DisplayObjectContainer& from,
                                                std::string_view p) {
    return std::dynamic_pointer_cast<rt::SimpleButton>(At(from, p));
}

inline void SetText(const rt::DisplayObjectContainer& from, std::string_view p,
                    const std::string& s) {
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(At(from, p))) t->setText(s);
}

inline std::string TextOf(const rt::DisplayObjectContainer& from, std::string_view p) {
    auto t = std::dynamic_pointer_cast<rt::TextField>(At(from, p));
    return t ? t->text() : std::string();
}

// The number after `prefix` in a control's name ("Fun2_btn" -> 2), or -1.
inline int32_t NameNumber(std::string_view sName, std::string_view prefix) {
    if (sName.substr(0, prefix.size()) != prefix) return -1;
    int32_t n = -1;
    for (size_t i = prefix.size(); i < sName.size() && sName[i] >= '0' && sName[i] <= '9'; ++i)
        n = (n < 0 ? 0 : n * 10) + (sName[i] - '0');
    return n;
}

// A history die: "s" and the point when marked, "p" and the point when plain; the gold die (0)
// is always marked; no point at all is frame 1.
inline void SetDie(rt::MovieClip* die, const std::vector<int32_t>& points, size_t i, bool bMarked) {
    if (!die) return;
    if (i >= points.size()) return die->gotoAndStop(1);
    const int32_t point = points[i];
    const std::string label =
        std::string(bMarked || point == 0 ? "s" : "p") + std::to_string(point);
    // A point the pictures do not have shows as no die.
    if (!die->hasLabel(label)) return die->gotoAndStop(1);
    die->gotoAndStop(rt::Value(label));
}

// Rows a history page holds, 10 a page.
inline constexpr int32_t kRowsPerPage = 10;
inline constexpr int32_t kTabMax = 3;

}  // namespace modules::dice::panel
