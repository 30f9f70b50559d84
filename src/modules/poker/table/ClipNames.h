// Names of the table's numbered clips ("Player3_mc", "Cmd2_btn"), made in one buffer: the views
// look their seats and buttons up by such names on every packet.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace modules::poker {

inline std::string IndexedName(std::string_view head, int32_t i, std::string_view tail) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    const std::string_view number(digits, static_cast<size_t>(end - digits));
    std::string out;
    out.reserve(head.size() + number.size() + tail.size());
    out.append(head).append(number).append(tail);
    return out;
}

}  // namespace modules::poker
