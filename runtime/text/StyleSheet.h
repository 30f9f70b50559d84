// Named text styles for markup: a style per tag name ("p", "a") or per class (".title"), each
// giving any of font, size, leading and colour. Text fields apply them while reading markup; the
// sheet itself formats nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"
#include "runtime/text/TextFormat.h"

namespace rt {

class StyleSheet : public Object {
    RT_OBJECT(StyleSheet, Object)

public:
    struct Style {
        std::optional<std::string> fontFamily;
        std::optional<double> fontSize;
        std::optional<double> leading;
        std::optional<uint32_t> color;
        bool operator==(const Style&) const = default;
    };

    static void bindMembers(ClassBinder<StyleSheet>& b);

    // styles
    // Sets a style from a record {"fontFamily", "fontSize", "leading", "color"} (the dashed CSS
    // names are read too; sizes may carry "px"; colours are "#RRGGBB" or "0xRRGGBB"). Names are
    // read without regard to case; a null record removes the style.
    void setStyle(std::string_view name, const Json& record);
    Json getStyle(std::string_view name) const;  // an empty object when absent
    std::vector<std::string> styleNames() const;
    void clear() { styles_.clear(); }
    // Reads "name { prop: value; ... }" blocks; unknown properties are skipped. False when the
    // text is not in that form (styles read before the fault are kept).
    bool parseCSS(std::string_view css);

    // Applies the style of a tag and then of a class ("" for none) to a resolved format.
    void apply(std::string_view tag, std::string_view className, CharStyle& s) const;
    const Style* find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Style>> styles_;  // in the order they were set
};

}  // namespace rt
