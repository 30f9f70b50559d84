/*
 * Builds and checks tokens of three dot-joined parts: header, claims and signature, each in
 * URL-safe Base64. encode signs the text of the first two parts; decode splits the token, reads
 * both JSON parts, then signs the received text again and compares. A bad token comes back as an
 * error text in the result.
 */
#include "MobileKit/JWT.h"

#include <vector>

#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/JsonText.h"

namespace MobileKit {

std::string JWT::jsonEncode(const rt::Json& object) {
    return object.dump();
}

rt::Json JWT::jsonDecode(std::string_view text) {
    auto j = rt::parseJson(text);
    // A failed parse must stay apart from a valid JSON null, so it gives the discarded value that
    // decode tests for.
    return j ? std::move(*j) : rt::Json(rt::Json::value_t::discarded);
}

std::string JWT::urlsafeB64Encode(std::string_view text) {
    return rt::base64UrlEncode(text);
}

std::string JWT::urlsafeB64Decode(std::string_view text) {
    // The URL-safe form may come without padding, which is put back to a multiple of four: "YWI"
    // becomes "YWI=" and decodes to "ab".
    std::string s(text);
    while (s.size() % 4 != 0) s += '=';
    for (char& c : s) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    auto bytes = rt::base64Decode(s);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string JWT::sign(std::string_view message, std::string_view key, std::string_view) {
    return rt::base64UrlEncode(std::span<const uint8_t>(rt::hmacSha256(key, message)));
}

std::string JWT::encode(const rt::Json& payload, std::string_view key, std::string_view algo) {
    rt::Json header = rt::Json::object();
    header["typ"] = "JWT";
    header["alg"] = std::string(algo);
    const std::string signing =
        urlsafeB64Encode(jsonEncode(header)) + "." + urlsafeB64Encode(jsonEncode(payload));
    return signing + "." + sign(signing, key, algo);
}

JWT::Decoded JWT::decode(std::string_view jwt, std::string_view key, std::string_view) {
    std::vector<std::string_view> seg;
    size_t start = 0;
    // Empty parts count as segments: "a.b" gives two, while "a.b." gives three with an empty last
    // one, which then fails at the signature.
    while (true) {
        const size_t dot = jwt.find('.', start);
        seg.push_back(jwt.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (seg.size() != 3) return std::string("Wrong number of segments");
    const rt::Json header = jsonDecode(urlsafeB64Decode(seg[0]));
    if (header.is_discarded() || !header.is_object()) return std::string("Invalid header encoding");
    const rt::Json claims = jsonDecode(urlsafeB64Decode(seg[1]));
    // Claims may be any JSON value, so a caller must check for an object before reading fields.
    if (claims.is_discarded()) return std::string("Invalid claims encoding");
    if (!header.contains("alg") || header["alg"].is_null() ||
        (header["alg"].is_string() && header["alg"].get<std::string>().empty()))
        return std::string("Empty algorithm");
    // The received text is signed, not a new dump of the JSON, whose spacing or key order could
    // differ from the sender's.
    const std::string signing = std::string(seg[0]) + "." + std::string(seg[1]);
    if (sign(signing, key) != seg[2]) return std::string("Signature verification failed");
    return claims;
}

}  // namespace MobileKit
