// Base64 text from outside (addresses, packets, stored values) through both decoders: the
// runtime's strict one (standard and URL-safe) and the client's lenient one. Anything encoded
// must decode back to the same bytes.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "com/utils/Base64.h"
#include "runtime/io/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    (void)rt::base64Decode(in);
    (void)rt::base64UrlDecode(in);
    (void)com::utils::Base64::decode(in);

    const std::vector<uint8_t> raw(data, data + size);
    fuzz::check(rt::base64Decode(rt::base64Encode(fuzz::bytes(data, size))) == raw,
                "rt base64 round trip");
    fuzz::check(rt::base64UrlDecode(rt::base64UrlEncode(fuzz::bytes(data, size))) == raw,
                "rt URL-safe base64 round trip");
    fuzz::check(com::utils::Base64::decode(com::utils::Base64::encode(in)) == in,
                "client base64 round trip");
    return 0;
}
