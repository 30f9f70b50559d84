// A JSON web token as it comes back from outside, checked with the build's key: the segments, their
// URL-safe Base64, the JSON inside and the signature. A token the reader accepts is one whose
// claims, signed again, give a token it accepts again.
#include <string>
#include <variant>

#include "FuzzInput.h"
#include "MobileKit/JWT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using MobileKit::JWT;
    const std::string_view in = fuzz::text(data, size);
    (void)JWT::urlsafeB64Decode(in);
    const JWT::Decoded d = JWT::decode(in, "fuzz-key");
    if (const auto* claims = std::get_if<rt::Json>(&d)) {
        const std::string again = JWT::encode(*claims, "fuzz-key");
        fuzz::check(std::holds_alternative<rt::Json>(JWT::decode(again, "fuzz-key")),
                    "claims the reader accepted sign into a token it accepts");
    }
    return 0;
}
