// Small text and record helpers shared by the login controller's source files; not a public
// surface of the controller.
#pragma once

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"
#include "runtime/net/URLLoader.h"

namespace MobileLobby::login_text {

template <class T>
std::shared_ptr<T> As(const rt::Value& v) {
    return std::dynamic_pointer_cast<T>(v.toObject());
}
inline bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}
inline std::string Before(const std::string& s, std::string_view sep) {
    auto p = s.find(sep);
    return p == std::string::npos ? s : s.substr(0, p);
}
inline std::string After(const std::string& s, std::string_view sep) {
    auto p = s.find(sep);
    return p == std::string::npos ? std::string() : s.substr(p + sep.size());
}
inline std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}
// A member of a reply object as text (numbers as written); empty when absent or null.
inline std::string TextOf(const rt::Json& obj, std::string_view key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}
// A number as the web services send it: a JSON number, or a text holding exactly one.
inline std::optional<double> NumberOf(const rt::Json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (!s.empty() && end == s.c_str() + s.size()) return d;
    }
    return std::nullopt;
}
inline std::string LoaderText(rt::Event& e) {
    auto* loader = dynamic_cast<rt::URLLoader*>(e.target());
    return loader ? loader->data() : std::string();
}

}  // namespace MobileLobby::login_text
