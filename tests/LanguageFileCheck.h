// Checks of a shipped language file: whether it holds the keys a screen looks up, each with a text.
#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <string>

namespace languagecheck {

// The keys of `keys` that the language file at `path` lacks or leaves empty, one a line; "" when
// it holds them all (a file that cannot be read says so).
inline std::string MissingTexts(const std::string& path, std::initializer_list<const char*> keys) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return path + " cannot be read";
    const pugi::xml_node data = doc.child("data");
    std::string out;
    for (const char* key : keys) {
        const pugi::xml_node n = data.child(key);
        if (!n) {
            out += std::string(key) + " is missing\n";
        } else if (std::string(n.text().get()).empty()) {
            out += std::string(key) + " is empty\n";
        }
    }
    return out;
}

}  // namespace languagecheck
