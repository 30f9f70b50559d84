// Makes and checks JSON Web Tokens in the compact form, signed with HMAC-SHA-256. The header's
// algorithm name is written as given but never chosen by it: signing and checking are always
// HMAC-SHA-256. It holds no state and no key.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "runtime/kernel/Value.h"

namespace MobileKit {

class JWT {
public:
    // The claims, or the error text ("Wrong number of segments", "Empty algorithm",
    // "Signature verification failed", or a segment that is not Base64 of JSON text).
    using Decoded = std::variant<rt::Json, std::string>;

    static std::string encode(const rt::Json& payload, std::string_view key,
                              std::string_view algo = "HS256");
    static Decoded decode(std::string_view jwt, std::string_view key,
                          std::string_view algo = "HS256");
    static std::string jsonEncode(const rt::Json& object);
    static rt::Json jsonDecode(std::string_view text);  // discarded value when not JSON
    static std::string urlsafeB64Encode(std::string_view text);
    static std::string urlsafeB64Decode(std::string_view text);  // empty when not Base64
    static std::string sign(std::string_view message, std::string_view key,
                            std::string_view method = "HS256");
};

}  // namespace MobileKit
