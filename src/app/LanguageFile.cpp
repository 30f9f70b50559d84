#include "app/LanguageFile.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/io/TextOps.h"
#include "runtime/io/Xml.h"

namespace app {

namespace {

std::string Trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t b = s.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(kSpace);
    return std::string(s.substr(b, e - b + 1));
}

// The element's own text: its text and CDATA children in order; comments and child elements
// are not part of the value.
std::string OwnText(const pugi::xml_node& el) {
    std::string out;
    for (pugi::xml_node c : el.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

}  // namespace

bool ReadLanguageText(std::string_view text, std::string_view sGameName, rt::Json& table) {
    if (text.empty()) return false;
    pugi::xml_document doc;
    if (!rt::parseXml(doc, text)) return false;
    pugi::xml_node root = doc.document_element();
    if (!root) return false;
    std::vector<std::pair<std::string, std::string>> entries;
    for (pugi::xml_node el : root.children()) {
        if (el.type() != pugi::node_element) continue;
        // The line-break rule runs first, so "&&gn" is a break followed by "gn".
        std::string value = rt::replaceAll(Trimmed(OwnText(el)), "&&", "\n");
        entries.emplace_back(el.name(), rt::replaceAll(value, "&gn", sGameName));
    }
    if (!table.is_object()) table = rt::Json::object();
    for (auto& [key, value] : entries) table[key] = std::move(value);
    return true;
}

}  // namespace app
