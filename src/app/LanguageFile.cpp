#include "app/LanguageFile.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/io/TextOps.h"
#include "runtime/io/Xml.h"

namespace app {

namespace {

constexpr std::string_view kSpace = " \t\r\n";

// The element's own text, trimmed: its text and CDATA children in order; comments and child
// elements are not part of the value.
std::string TrimmedOwnText(const pugi::xml_node& el) {
    std::string out;
    for (pugi::xml_node c : el.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    const size_t e = out.find_last_not_of(kSpace);
    if (e == std::string::npos) return {};
    out.erase(e + 1);
    out.erase(0, out.find_first_not_of(kSpace));
    return out;
}

// The text conventions; most values hold neither sequence and are kept as they are. The
// line-break rule runs first, so "&&gn" is a break followed by "gn".
std::string Conventions(std::string value, std::string_view sGameName) {
    if (value.find('&') == std::string::npos) return value;
    if (value.find("&&") != std::string::npos) value = rt::replaceAll(value, "&&", "\n");
    if (value.find("&gn") != std::string::npos) value = rt::replaceAll(value, "&gn", sGameName);
    return value;
}

}  // namespace

bool ReadLanguageText(std::string_view text, std::string_view sGameName, rt::Json& table) {
    if (text.empty()) return false;
    pugi::xml_document doc;
    if (!rt::parseXml(doc, text)) return false;
    pugi::xml_node root = doc.document_element();
    if (!root) return false;
    if (!table.is_object()) table = rt::Json::object();
    // The ordered object keeps its keys in a plain list, where a look-up is a search: the keys
    // go through an index of their own, so the table builds in time linear in its entries. A key
    // keeps its first place and takes the last value read, as assigning by key would.
    size_t count = 0;
    for (pugi::xml_node el : root.children()) count += el.type() == pugi::node_element;
    auto& items = table.get_ref<rt::Json::object_t&>();
    using Items = std::vector<rt::Json::object_t::value_type>;
    Items& list = items;
    list.reserve(list.size() + count);  // no move from here on: the index views the keys
    std::unordered_map<std::string_view, size_t> index;
    index.reserve(list.size() + count);
    for (size_t i = 0; i < list.size(); ++i) index.emplace(list[i].first, i);
    for (pugi::xml_node el : root.children()) {
        if (el.type() != pugi::node_element) continue;
        std::string value = Conventions(TrimmedOwnText(el), sGameName);
        const std::string_view key = el.name();
        if (auto it = index.find(key); it != index.end()) {
            list[it->second].second = std::move(value);
        } else {
            list.emplace_back(std::string(key), std::move(value));
            index.emplace(list.back().first, list.size() - 1);
        }
    }
    return true;
}

}  // namespace app
