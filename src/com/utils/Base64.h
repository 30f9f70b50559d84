// The client's own Base64 codec: the standard alphabet with "=" fill, a single-line encoder and a
// lenient decoder that never fails (it skips what it cannot read, and the first fill in the third
// or fourth place of a group ends the text). It is not the URL-safe variant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace com::utils {

class Base64 {
public:
    static std::string encode(std::string_view bytes);
    static std::string encode(const std::vector<uint8_t>& bytes);
    // The decoded bytes, held in a string (they need not be UTF-8).
    static std::string decode(std::string_view text);
};

}  // namespace com::utils
