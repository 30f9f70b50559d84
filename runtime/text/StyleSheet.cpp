/*
 * Keeps a small ordered list of named styles and lays them over a character format. parseCSS turns
 * each block into a record of strings and passes it to setStyle, so records from callers and CSS
 * text go through the same reading of names and values. Names are trimmed and lowercased both when
 * stored and when looked up in find, which getStyle and apply use. Unset properties stay empty
 * optionals, and that is what lets apply change only what a style really gives.
 */
#include "runtime/text/StyleSheet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace rt {

namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// "fontSize", "font-size" and "fontsize" all read as "fontsize".
std::string propertyKey(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Takes a number or a string that starts with one: "12px" gives 12 because strtod stops at the
// 'p'. A string without a leading number gives nothing, which leaves the property unset.
std::optional<double> readNumber(const Json& v) {
    if (v.is_number()) return clampMarkupNumber(v.get<double>());
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        if (end != s.c_str()) return clampMarkupNumber(d);
    }
    return std::nullopt;
}

}  // namespace

void StyleSheet::bindMembers(ClassBinder<StyleSheet>& b) {
    b.method("setStyle", &StyleSheet::setStyle);
    b.method("getStyle", &StyleSheet::getStyle);
    b.method("parseCSS", &StyleSheet::parseCSS);
    b.method("clear", &StyleSheet::clear);
}

void StyleSheet::setStyle(std::string_view name, const Json& record) {
    const std::string key = lowerAscii(trim(name));
    auto it = std::find_if(styles_.begin(), styles_.end(), [&](auto& e) { return e.first == key; });
    if (record.is_null()) {
        if (it != styles_.end()) styles_.erase(it);
        return;
    }
    // Built from scratch and stored whole, so setting a name again replaces its style and does not
    // merge: properties left out the second time are gone. A record that is neither null nor an
    // object stores a style with nothing set.
    Style st;
    if (record.is_object()) {
        for (auto& [k, v] : record.items()) {
            const std::string p = propertyKey(k);
            if (p == "fontfamily" && v.is_string()) {
                // trim returns a view into a temporary string, so the copy has to be made within
                // this same statement.
                st.fontFamily = std::string(trim(v.get<std::string>()));
            } else if (p == "fontsize") {
                st.fontSize = readNumber(v);
            } else if (p == "leading") {
                st.leading = readNumber(v);
            } else if (p == "color") {
                if (v.is_string()) st.color = parseColor(v.get<std::string>());
                // Only the low 24 bits of a numeric colour are kept: 0x1FF0000 becomes 0xFF0000.
                if (v.is_number_integer())
                    st.color = static_cast<uint32_t>(v.get<int64_t>() & 0xFFFFFF);
            }
        }
    }
    if (it != styles_.end())
        it->second = st;
    else
        styles_.emplace_back(key, st);
}

Json StyleSheet::getStyle(std::string_view name) const {
    Json out = Json::object();
    const Style* st = find(name);
    if (!st) return out;
    if (st->fontFamily) out["fontFamily"] = *st->fontFamily;
    if (st->fontSize) out["fontSize"] = *st->fontSize;
    if (st->leading) out["leading"] = *st->leading;
    if (st->color) out["color"] = formatColor(*st->color);
    return out;
}

std::vector<std::string> StyleSheet::styleNames() const {
    std::vector<std::string> names;
    for (auto& e : styles_) names.push_back(e.first);
    return names;
}

bool StyleSheet::parseCSS(std::string_view css) {
    size_t pos = 0;
    while (true) {
        const size_t open = css.find('{', pos);
        // The one successful way out: nothing but blanks may follow the last block, and empty text
        // counts as valid.
        if (open == std::string_view::npos) return trim(css.substr(pos)).empty();
        const size_t close = css.find('}', open);
        if (close == std::string_view::npos) return false;
        const std::string_view selectors = trim(css.substr(pos, open - pos));
        if (selectors.empty()) return false;
        Json record = Json::object();
        std::string_view body = css.substr(open + 1, close - open - 1);
        while (!body.empty()) {
            const size_t semi = body.find(';');
            const std::string_view decl = body.substr(0, semi);
            const size_t colon = decl.find(':');
            if (colon != std::string_view::npos) {
                // Splits at the first colon, so a value may contain more of them. A property
                // repeated with the same spelling keeps its last value.
                record[std::string(trim(decl.substr(0, colon)))] =
                    std::string(trim(decl.substr(colon + 1)));
            } else if (!trim(decl).empty()) {
                // Leaves before setStyle is reached, so a block with a bad declaration stores
                // nothing, while earlier blocks remain.
                return false;
            }
            // The last declaration needs no semicolon.
            if (semi == std::string_view::npos) break;
            body.remove_prefix(semi + 1);
        }
        // "h1, .note { ... }" gives each selector the same style.
        std::string_view rest = selectors;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view one = trim(rest.substr(0, comma));
            if (!one.empty()) setStyle(one, record);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        pos = close + 1;
    }
}

// The pointer leads into styles_, so it is good only until the next setStyle or clear.
const StyleSheet::Style* StyleSheet::find(std::string_view name) const {
    const std::string key = lowerAscii(trim(name));
    for (auto& e : styles_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void StyleSheet::apply(std::string_view tag, std::string_view className, CharStyle& s) const {
    auto applyOne = [&s](const Style* st) {
        if (!st) return;
        if (st->fontFamily) s.font = *st->fontFamily;
        if (st->fontSize) s.size = *st->fontSize;
        if (st->leading) s.leading = *st->leading;
        if (st->color) s.color = *st->color;
    };
    if (!tag.empty()) applyOne(find(tag));
    // Applied second so that the class wins where both set a property: with p at size 12 in red
    // and .note at size 10, a "p" of class "note" gets size 10 and stays red. The class text is
    // looked up as one name and is not split at blanks.
    if (!className.empty()) applyOne(find("." + std::string(className)));
}

}  // namespace rt
