// The CRC-32 of zip entries (the reflected polynomial 0xEDB88320), as zlib's crc32() gives it.
#pragma once

#include <cstdint>
#include <span>

namespace rt {

// The CRC of `bytes` continued from `crc`, the CRC of what came before them (0 to start).
uint32_t crc32Of(std::span<const uint8_t> bytes, uint32_t crc = 0);

}  // namespace rt
