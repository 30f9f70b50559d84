#include "runtime/io/Crc32.h"

#include <libdeflate.h>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace rt {

namespace {

#if defined(__x86_64__)
#define RT_WIDE_CLMUL __attribute__((target("avx2,pclmul,vpclmulqdq")))

// The carry-less folding libdeflate does 128 bits wide, done 256 bits wide: where the processor
// multiplies four 64-bit pairs at once, a checksum over a whole entry takes half the time.
// Four 256-bit lanes take 128 bytes a step; each folds over the 1,024 bits ahead of it with the
// constants x^(1024+32) and x^(1024-32) mod the polynomial (bit-reflected, shifted one place),
// then the eight 128-bit parts fold into one with x^(128+32) and x^(128-32). What is left is
// congruent to the message, so its own CRC (from a zero register) is the message's.
constexpr size_t kWideMin = 256;

RT_WIDE_CLMUL __m256i load(const uint8_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

RT_WIDE_CLMUL __m256i foldWide(__m256i x, __m256i k, const uint8_t* next) {
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(x, k, 0x00),
                                             _mm256_clmulepi64_epi128(x, k, 0x11)),
                            load(next));
}

RT_WIDE_CLMUL __m128i fold128(__m128i x, __m128i k, __m128i next) {
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// At least kWideMin bytes.
RT_WIDE_CLMUL uint32_t wideCrc(uint32_t crc, const uint8_t* p, size_t n) {
    const __m256i k1024 = _mm256_setr_epi64x(0x1e88ef372, 0x14a7fe880, 0x1e88ef372, 0x14a7fe880);
    const __m128i k128 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    // The register so far goes into the first bytes, as a table-driven CRC would take it.
    __m256i x0 = _mm256_xor_si256(
        load(p), _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(~crc))));
    __m256i x1 = load(p + 32);
    __m256i x2 = load(p + 64);
    __m256i x3 = load(p + 96);
    p += 128;
    n -= 128;
    for (; n >= 128; p += 128, n -= 128) {
        x0 = foldWide(x0, k1024, p);
        x1 = foldWide(x1, k1024, p + 32);
        x2 = foldWide(x2, k1024, p + 64);
        x3 = foldWide(x3, k1024, p + 96);
    }
    __m128i x = _mm256_castsi256_si128(x0);
    x = fold128(x, k128, _mm256_extracti128_si256(x0, 1));
    x = fold128(x, k128, _mm256_castsi256_si128(x1));
    x = fold128(x, k128, _mm256_extracti128_si256(x1, 1));
    x = fold128(x, k128, _mm256_castsi256_si128(x2));
    x = fold128(x, k128, _mm256_extracti128_si256(x2, 1));
    x = fold128(x, k128, _mm256_castsi256_si128(x3));
    x = fold128(x, k128, _mm256_extracti128_si256(x3, 1));
    for (; n >= 16; p += 16, n -= 16)
        x = fold128(x, k128, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    alignas(16) uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
    // libdeflate's CRC from 0xFFFFFFFF is the one from a zero register; then the last bytes.
    return libdeflate_crc32(libdeflate_crc32(0xFFFFFFFFu, rest, sizeof rest), p, n);
}

bool haveWideClmul() {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    constexpr unsigned kVpclmulqdq = 1u << 10;  // leaf 7, ECX
    // avx2 is reported only where the system keeps the 256-bit registers.
    return (c & kVpclmulqdq) && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
}
#endif

}  // namespace

uint32_t crc32Of(std::span<const uint8_t> bytes, uint32_t crc) {
#if defined(__x86_64__)
    static const bool wide = haveWideClmul();
    if (wide && bytes.size() >= kWideMin) return wideCrc(crc, bytes.data(), bytes.size());
#endif
    return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

}  // namespace rt
