// The lobby controller's one checked way to read a field of a received packet: a field that is
// missing or of the wrong kind throws an error naming the packet and the field, which the lobby's
// packet hook turns into a debug line. Not a public surface of the controller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Error.h"
#include "runtime/kernel/Value.h"

namespace MobileLobby::lobby_fields {

inline const rt::Json& Need(const rt::Json& pkt, std::string_view key) {
    if (!pkt.is_object() || !pkt.contains(key) || pkt[std::string(key)].is_null()) {
        const std::string proto =
            pkt.is_object() && pkt.contains("proto") && pkt["proto"].is_string()
                ? pkt["proto"].get<std::string>()
                : std::string("?");
        throw rt::Error("missing field " + std::string(key) + " in " + proto);
    }
    return pkt[std::string(key)];
}

// A whole number as the servers send it: a JSON number or a text holding one.
inline int64_t NeedInt(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Need(pkt, key);
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) return static_cast<int64_t>(v.get<double>());
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        const long long n = std::strtoll(s.c_str(), &end, 10);
        if (!s.empty() && end == s.c_str() + s.size()) return n;
    }
    throw rt::Error("field " + std::string(key) + " is not a whole number");
}

inline int32_t NeedInt32(const rt::Json& pkt, std::string_view key) {
    const int64_t v = NeedInt(pkt, key);
    if (v < INT32_MIN || v > INT32_MAX)
        throw rt::Error("field " + std::string(key) + " is out of range");
    return static_cast<int32_t>(v);
}

// A text field; a number is taken as written.
inline std::string NeedText(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Need(pkt, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.dump();
    throw rt::Error("field " + std::string(key) + " is not a text");
}

// A field that carries JSON text (or, from some servers, the object itself), decoded.
inline rt::Json NeedJsonText(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Need(pkt, key);
    if (v.is_object() || v.is_array()) return v;
    if (!v.is_string()) throw rt::Error("field " + std::string(key) + " is not JSON text");
    rt::Json j = rt::Json::parse(v.get<std::string>(), nullptr, false);
    if (j.is_discarded()) throw rt::Error("field " + std::string(key) + " is malformed JSON");
    return j;
}

// Every occurrence of `from` replaced by `to` (placeholders such as "&p0" in language texts).
inline std::string ReplaceAll(std::string s, std::string_view from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

}  // namespace MobileLobby::lobby_fields
