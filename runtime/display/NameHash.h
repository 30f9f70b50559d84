// The hash of the display runtime's short names (instance names, frame labels, library names):
// read eight bytes at a time and mixed by multiplication, several times cheaper than the
// library's string hash on names of a few to a few dozen characters. Unseeded, as the library's
// string hash is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rt {

inline uint32_t nameHash(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    uint64_t w = 0;
    for (size_t i = 0; i < n; ++i) w |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
}

// For hash maps keyed by such names (transparent: a view finds a stored string).
struct NameHasher {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return nameHash(s); }
};

}  // namespace rt
