// Digests, HMAC, random numbers and RSA PKCS#1 v1.5 on OpenSSL 3's EVP interfaces. Keys come as the
// hex parts the system keeps (modulus, exponents, primes, CRT parts). It keeps no keys of its own
// and never writes key material or plaintext to the console.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// digests and HMAC (bytes out; the Hex forms give lower-case hex)
std::vector<uint8_t> md5(std::string_view bytes);
std::vector<uint8_t> sha1(std::string_view bytes);
std::vector<uint8_t> sha256(std::string_view bytes);
std::vector<uint8_t> hmacSha256(std::string_view key, std::string_view message);
// MD5 of the UTF-8 bytes of a text, as 32 lower-case hex digits.
std::string md5Hex(std::string_view text);
std::string sha1Hex(std::string_view text);
std::string sha256Hex(std::string_view text);
std::string hmacSha256Hex(std::string_view key, std::string_view message);

// random numbers: the system's draws go through a RandomSource, so tests can seed them.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint64_t next() = 0;
    // A real in [0, 1), as the classic Math.random.
    double nextDouble();
    // A whole number in [lo, hi] (both included); lo when hi < lo.
    int64_t nextInRange(int64_t lo, int64_t hi);
    void fill(std::span<uint8_t> out);
};

// The operating system's CSPRNG (OpenSSL RAND_bytes).
class SecureRandom : public RandomSource {
public:
    uint64_t next() override;
};

// A deterministic generator for tests: the same seed gives the same sequence on every machine.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    uint64_t next() override { return engine_(); }

private:
    std::mt19937_64 engine_;
};

std::vector<uint8_t> secureRandomBytes(size_t count);

// An RSA key from hex parts. A public key needs n and e; a private one also d, and may carry p, q
// and the CRT parts (dmp1 = d mod (p-1), dmq1 = d mod (q-1), iqmp = q^-1 mod p).
struct RsaKeyParts {
    std::string n, e;
    std::string d, p, q, dmp1, dmq1, iqmp;
};

class RsaKey {
public:
    // nullopt when a part is not hex or OpenSSL refuses the key; `error` says why.
    static std::optional<RsaKey> fromParts(const RsaKeyParts& parts, std::string* error = nullptr);
    // A key from a PEM text (public or private), for tests against other tools.
    static std::optional<RsaKey> fromPem(std::string_view pem, std::string* error = nullptr);

    size_t modulusBytes() const;  // k
    bool hasPrivate() const { return private_; }

    // PKCS#1 v1.5 type 2. The message is cut into blocks of k - 11 bytes, each encrypted to k
    // bytes, and the blocks are concatenated. nullopt on an OpenSSL failure.
    std::optional<std::vector<uint8_t>> encrypt(std::span<const uint8_t> message) const;
    std::optional<std::string> encryptToHex(std::string_view text) const;
    // The reverse, block by block; nullopt when the input is not whole blocks, the key has no
    // private part, or any block's padding is not a valid type 2 padding.
    std::optional<std::vector<uint8_t>> decrypt(std::span<const uint8_t> cipher) const;
    std::optional<std::string> decryptHex(std::string_view hex) const;

    RsaKey(const RsaKey&) = default;
    RsaKey& operator=(const RsaKey&) = default;
    ~RsaKey();

private:
    struct Handle;
    RsaKey(std::shared_ptr<Handle> h, bool priv) : handle_(std::move(h)), private_(priv) {}
    std::shared_ptr<Handle> handle_;
    bool private_ = false;
};

}  // namespace rt
