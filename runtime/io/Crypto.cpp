/*
 * Computes digests, HMAC, random numbers and RSA encryption by calling OpenSSL 3. The
 * byte-returning digest functions share one helper, and their Hex forms only wrap the result.
 * Random draws are all built on the virtual next(), so one source decides every derived value. An
 * RSA key is built from hex parts or from PEM into a shared handle, and encrypt and decrypt then
 * work through it block by block. Digest, HMAC and random failures throw, while RSA failures come
 * back as nullopt with the OpenSSL error queue emptied, so that a later call does not report a
 * stale error.
 */
#include "runtime/io/Crypto.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <stdexcept>

#include "runtime/io/Encoding.h"

namespace rt {

namespace {

// The buffer starts at the largest digest size OpenSSL has and is cut to the length the algorithm
// reports: 16 bytes for MD5, 20 for SHA-1, 32 for SHA-256.
std::vector<uint8_t> digest(const EVP_MD* md, std::string_view bytes) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, md, nullptr) != 1)
        throw std::runtime_error("digest failed");
    out.resize(len);
    return out;
}

// Reports the oldest queued error and drops the rest. The queue is per thread, so entries left
// behind would show up in the message of some later, unrelated failure.
std::string opensslError() {
    unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "OpenSSL error";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

// Wipes the number before releasing it, since the same pointer type carries the private parts of a
// key.
struct BnFree {
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
using BnPtr = std::unique_ptr<BIGNUM, BnFree>;

BnPtr bnFromHex(const std::string& hex) {
    BIGNUM* b = nullptr;
    // BN_hex2bn stops at the first character that is not a hex digit and returns how many it took.
    // Comparing that with the full length refuses trailing junk: "12xz" gives 2, not 4. An absent
    // part is refused as well.
    if (hex.empty() || BN_hex2bn(&b, hex.c_str()) != static_cast<int>(hex.size())) {
        BN_free(b);
        return nullptr;
    }
    return BnPtr(b);
}

struct CtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

}  // namespace

std::vector<uint8_t> md5(std::string_view bytes) {
    return digest(EVP_md5(), bytes);
}
std::vector<uint8_t> sha1(std::string_view bytes) {
    return digest(EVP_sha1(), bytes);
}
std::vector<uint8_t> sha256(std::string_view bytes) {
    return digest(EVP_sha256(), bytes);
}

std::vector<uint8_t> hmacSha256(std::string_view key, std::string_view message) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    size_t len = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                   out.data(), out.size(), &len))
        throw std::runtime_error("HMAC failed: " + opensslError());
    out.resize(len);
    return out;
}

std::string md5Hex(std::string_view text) {
    return toHex(md5(text));
}
std::string sha1Hex(std::string_view text) {
    return toHex(sha1(text));
}
std::string sha256Hex(std::string_view text) {
    return toHex(sha256(text));
}
std::string hmacSha256Hex(std::string_view key, std::string_view message) {
    return toHex(hmacSha256(key, message));
}

// ---- random numbers

double RandomSource::nextDouble() {
    // 53 random bits give every double in [0, 1) a step of 2^-53.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int64_t RandomSource::nextInRange(int64_t lo, int64_t hi) {
    // An empty or single-value range returns without a draw, so a seeded sequence does not advance
    // here.
    if (hi <= lo) return lo;
    // Unsigned arithmetic, because hi - lo can overflow int64_t. For the full range the + 1 wraps
    // span to 0, which would otherwise be a division by zero below.
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
    if (span == 0) return static_cast<int64_t>(next());  // the whole 64-bit range
    // Rejection keeps the draw uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span, so each remainder is equally likely among the values kept. With
    // span 10, UINT64_MAX % 10 is 5 and only the top six values are drawn again.
    uint64_t v;
    do v = next();
    while (v >= limit);
    // For lo = -3 and hi = 3, span is 7; a draw of 12 leaves 5 and gives 2. The sum is unsigned so
    // that a negative lo wraps instead of overflowing.
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + v % span);
}

// Takes the bytes of each draw lowest first by shifting, so a seeded source fills the same bytes
// whatever the machine's byte order. Twelve bytes cost two draws, and the upper four bytes of the
// second are dropped.
void RandomSource::fill(std::span<uint8_t> out) {
    for (size_t i = 0; i < out.size(); i += 8) {
        uint64_t v = next();
        for (size_t k = 0; k < 8 && i + k < out.size(); ++k)
            out[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
}

uint64_t SecureRandom::next() {
    uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
        throw std::runtime_error("CSPRNG failed");
    return v;
}

// A count of zero gives an empty vector without asking OpenSSL.
std::vector<uint8_t> secureRandomBytes(size_t count) {
    std::vector<uint8_t> out(count);
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("CSPRNG failed");
    return out;
}

// ---- RSA

struct RsaKey::Handle {
    // Owned here and freed once, when the last RsaKey copy sharing this handle goes. A Handle must
    // not itself be copied, or two destructors would free the same key.
    EVP_PKEY* pkey = nullptr;
    ~Handle() { EVP_PKEY_free(pkey); }
};

RsaKey::~RsaKey() = default;

std::optional<RsaKey> RsaKey::fromParts(const RsaKeyParts& parts, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<RsaKey> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The presence of d alone decides whether the key counts as private.
    const bool priv = !parts.d.empty();
    struct Named {
        const char* name;
        const std::string* hex;
    };
    // The order matters: the loop below takes a prefix of this table, so the public parts come
    // first, then d, then the five CRT parts.
    const Named all[] = {{OSSL_PKEY_PARAM_RSA_N, &parts.n},
                         {OSSL_PKEY_PARAM_RSA_E, &parts.e},
                         {OSSL_PKEY_PARAM_RSA_D, &parts.d},
                         {OSSL_PKEY_PARAM_RSA_FACTOR1, &parts.p},
                         {OSSL_PKEY_PARAM_RSA_FACTOR2, &parts.q},
                         {OSSL_PKEY_PARAM_RSA_EXPONENT1, &parts.dmp1},
                         {OSSL_PKEY_PARAM_RSA_EXPONENT2, &parts.dmq1},
                         {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &parts.iqmp}};
    if (parts.n.empty() || parts.e.empty()) return fail("RSA key: modulus and exponent needed");
    // The CRT parts are used all together or not at all. With d present but iqmp empty, only n, e
    // and d are passed on, and p, q, dmp1 and dmq1 are ignored without being parsed.
    const bool crt = !parts.p.empty() && !parts.q.empty() && !parts.dmp1.empty() &&
                     !parts.dmq1.empty() && !parts.iqmp.empty();

    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> bld(OSSL_PARAM_BLD_new(),
                                                                        OSSL_PARAM_BLD_free);
    // The builder keeps pointers to the pushed numbers and reads them only in
    // OSSL_PARAM_BLD_to_param, so they have to stay alive until that call.
    std::vector<BnPtr> keep;
    size_t used = priv ? (crt ? 8 : 3) : 2;
    for (size_t i = 0; i < used; ++i) {
        BnPtr bn = bnFromHex(*all[i].hex);
        if (!bn) return fail(std::string("RSA key: part ") + all[i].name + " is not hex");
        if (!OSSL_PARAM_BLD_push_BN(bld.get(), all[i].name, bn.get()))
            return fail("RSA key: " + opensslError());
        keep.push_back(std::move(bn));
    }
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(
        OSSL_PARAM_BLD_to_param(bld.get()), OSSL_PARAM_free);
    CtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* pkey = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
        EVP_PKEY_fromdata(ctx.get(), &pkey, priv ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params.get()) <= 0)
        return fail("RSA key refused: " + opensslError());
    auto h = std::make_shared<Handle>();
    h->pkey = pkey;
    return RsaKey(std::move(h), priv);
}

std::optional<RsaKey> RsaKey::fromPem(std::string_view pem, std::string* error) {
    // Each attempt opens its own BIO, because the first read consumes the text.
    auto load = [&](bool priv) -> EVP_PKEY* {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
        if (!bio) return nullptr;
        return priv ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                    : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    };
    bool priv = true;
    EVP_PKEY* pkey = load(true);
    if (!pkey) {
        priv = false;
        pkey = load(false);
    }
    // A public key arrives here after a failed private read, whose errors would otherwise stay
    // queued although the load succeeded.
    ERR_clear_error();
    if (!pkey || EVP_PKEY_get_base_id(pkey) != EVP_PKEY_RSA) {
        EVP_PKEY_free(pkey);
        if (error) *error = "not an RSA key in PEM form";
        return std::nullopt;
    }
    auto h = std::make_shared<Handle>();
    h->pkey = pkey;
    return RsaKey(std::move(h), priv);
}

// For an RSA key this is the modulus length in whole bytes, which is also the size of each cipher
// block: 256 for a 2048-bit key.
size_t RsaKey::modulusBytes() const {
    return static_cast<size_t>(EVP_PKEY_get_size(handle_->pkey));
}

// Padding takes at least 11 bytes of a block: 00 02, eight non-zero bytes and a 00. With k = 256 a
// block holds 245 message bytes, so 300 bytes are cut into 245 and 55 and give 512 bytes of
// output.
std::optional<std::vector<uint8_t>> RsaKey::encrypt(std::span<const uint8_t> message) const {
    const size_t k = modulusBytes();
    if (k <= 11) return std::nullopt;
    const size_t chunk = k - 11;
    CtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, handle_->pkey, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    size_t pos = 0;
    // The test comes last so that an empty message still yields one block; decrypt refuses empty
    // input.
    do {
        const size_t n = std::min(chunk, message.size() - pos);
        std::vector<uint8_t> block(k);
        // In and out: the room available before the call, the bytes written after it. It is
        // therefore set again for each block.
        size_t outLen = k;
        if (EVP_PKEY_encrypt(ctx.get(), block.data(), &outLen, message.data() + pos, n) <= 0 ||
            outLen != k) {
            ERR_clear_error();
            return std::nullopt;
        }
        out.insert(out.end(), block.begin(), block.end());
        pos += n;
    } while (pos < message.size());
    return out;
}

std::optional<std::string> RsaKey::encryptToHex(std::string_view text) const {
    auto c = encrypt({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    if (!c) return std::nullopt;
    return toHex(*c);
}

std::optional<std::vector<uint8_t>> RsaKey::decrypt(std::span<const uint8_t> cipher) const {
    const size_t k = modulusBytes();
    // Every cipher block is exactly k bytes, so any remainder means the input was cut short or
    // made for a key of another size.
    if (!private_ || k <= 11 || cipher.empty() || cipher.size() % k) return std::nullopt;
    CtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, handle_->pkey, nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    // Implicit rejection would hand back random bytes for a bad block; 3.2+ obey this switch, 3.0
    // ignores it, and our own check of a raw decryption holds on every version.
    unsigned int noImplicit = 0;
    OSSL_PARAM p[] = {OSSL_PARAM_construct_uint("rsa_pkcs1_implicit_rejection", &noImplicit),
                      OSSL_PARAM_construct_end()};
    EVP_PKEY_CTX_set_params(ctx.get(), p);
    ERR_clear_error();
    // With no padding mode OpenSSL returns the whole k-byte block, padding included, which the
    // check below needs.
    if (EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    std::vector<uint8_t> em(k);
    for (size_t pos = 0; pos < cipher.size(); pos += k) {
        size_t emLen = k;
        if (EVP_PKEY_decrypt(ctx.get(), em.data(), &emLen, cipher.data() + pos, k) <= 0 ||
            emLen != k) {
            ERR_clear_error();
            return std::nullopt;
        }
        // EM = 00 02 PS(at least 8 non-zero bytes) 00 M, checked without an early exit.
        unsigned bad = em[0] | (em[1] ^ 2u);
        size_t sep = 0;
        unsigned found = 0;
        for (size_t i = 2; i < k; ++i) {
            // found stays 1 after the first zero byte, so first is 1 just once and sep keeps that
            // position; zeros inside the message do not move it. With k = 256 and a 55-byte
            // message, sep is 200.
            unsigned isZero = em[i] == 0;
            unsigned first = isZero & (found ^ 1u);
            sep = first ? i : sep;
            found |= isZero;
        }
        // No separator at all is a fault. The padding starts at index 2 and needs eight bytes, so
        // the earliest valid separator is at index 10.
        bad |= found ^ 1u;
        bad |= sep < 10;
        // One bad block fails the whole input, so the text gathered from earlier blocks is wiped
        // along with this one.
        if (bad) {
            OPENSSL_cleanse(em.data(), em.size());
            OPENSSL_cleanse(out.data(), out.size());
            return std::nullopt;
        }
        out.insert(out.end(), em.begin() + static_cast<std::ptrdiff_t>(sep + 1), em.end());
    }
    OPENSSL_cleanse(em.data(), em.size());
    return out;
}

std::optional<std::string> RsaKey::decryptHex(std::string_view hex) const {
    auto bytes = fromHex(hex);
    if (!bytes) return std::nullopt;
    auto plain = decrypt(*bytes);
    if (!plain) return std::nullopt;
    // Built from the iterator pair, so zero bytes in the plaintext are kept.
    return std::string(plain->begin(), plain->end());
}

}  // namespace rt
