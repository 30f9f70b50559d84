#include "runtime/io/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

uint32_t zlibCrc(const uint8_t* p, size_t n, uint32_t crc = 0) {
    return static_cast<uint32_t>(crc32(crc, p, static_cast<uInt>(n)));
}

// The sum zlib gives, for lengths on both sides of where the wide folding starts and of its
// 128- and 16-byte steps, at every alignment, and continued from an earlier sum.
TEST(Crc32, MatchesZlibAtEveryLengthAndAlignment) {
    std::vector<uint8_t> bytes(70000);
    std::mt19937 rng(11);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    const size_t lengths[] = {0,   1,   15,  16,  127, 128, 255, 256,  257,  271,
                              383, 384, 385, 399, 400, 511, 512, 4099, 65536};
    for (size_t length : lengths) {
        for (size_t offset = 0; offset < 4; ++offset) {
            const uint8_t* p = bytes.data() + offset;
            EXPECT_EQ(rt::crc32Of({p, length}), zlibCrc(p, length))
                << "length " << length << " at " << offset;
            const uint32_t before = zlibCrc(bytes.data() + 5000, 333);
            EXPECT_EQ(rt::crc32Of({p, length}, before), zlibCrc(p, length, before))
                << "length " << length << " at " << offset << ", continued";
        }
    }
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(rt::crc32Of(check), 0xCBF43926u);
}

}  // namespace
