#include "com/utils/Base64.h"

#include <array>

namespace com::utils {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNone = -1;

constexpr std::array<int8_t, 128> makeReverse() {
    std::array<int8_t, 128> table{};
    for (auto& v : table) v = kNone;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 128> kReverse = makeReverse();

int8_t valueOf(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 128 ? kReverse[u] : kNone;  // codes of 128 and above are skipped like blanks
}

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t n = at(i) << 16;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

std::string Base64::encode(const std::vector<uint8_t>& bytes) {
    return encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Base64::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    size_t pos = 0;
    // The next letter; in the third and fourth place of a group a fill ends the decoding.
    enum class Next { Letter, End, Fill };
    auto next = [&](bool fillEnds, int& value) {
        while (pos < text.size()) {
            char c = text[pos++];
            if (fillEnds && c == '=') return Next::Fill;
            int8_t v = valueOf(c);
            if (v != kNone) {
                value = v;
                return Next::Letter;
            }
        }
        return Next::End;
    };
    for (;;) {
        int a = 0, b = 0, c = 0, d = 0;
        if (next(false, a) != Next::Letter) break;
        if (next(false, b) != Next::Letter) break;
        out += static_cast<char>((a << 2 | b >> 4) & 0xFF);
        if (next(true, c) != Next::Letter) break;
        out += static_cast<char>((b << 4 | c >> 2) & 0xFF);
        if (next(true, d) != Next::Letter) break;
        out += static_cast<char>((c << 6 | d) & 0xFF);
    }
    return out;
}

}  // namespace com::utils
