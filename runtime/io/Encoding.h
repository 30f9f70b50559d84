// Byte and text encodings of the runtime: hex, Base64 (standard and URL-safe), the classic browser
// escape forms, and Big5 (CP950) codes of Chinese characters. Texts are UTF-8; the escape forms
// work on UTF-16 code units as the browser functions define them. It is not the system's own Base64
// codec, and it has no UTF-16 length or cut helpers (runtime/kernel/Utf16.h has those).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// hex (lower-case out; either case in; nullopt on an odd length or a non-hex character)
std::string toHex(std::span<const uint8_t> bytes);
std::string toHex(std::string_view bytes);
std::optional<std::vector<uint8_t>> fromHex(std::string_view hex);

// Base64. The URL-safe form uses "-" and "_" and, for JWT, no padding by default. Decoding accepts
// missing padding, and nothing else outside the alphabet.
std::string base64Encode(std::span<const uint8_t> bytes);
std::string base64Encode(std::string_view bytes);
std::string base64UrlEncode(std::span<const uint8_t> bytes, bool pad = false);
std::string base64UrlEncode(std::string_view bytes, bool pad = false);
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);
std::optional<std::vector<uint8_t>> base64UrlDecode(std::string_view text);

// The classic browser escape forms. Unreserved sets:
//   escape:             A-Z a-z 0-9 @ * _ + - . /        (others %XX below 256, %uXXXX above)
//   encodeURIComponent: A-Z a-z 0-9 - _ . ! ~ * ' ( )    (others as %XX of their UTF-8 bytes)
//   encodeURI:          the above plus ; / ? : @ & = + $ , #
// Invalid UTF-8 in the input is taken as U+FFFD. unescape decodes %XX and %uXXXX and leaves
// anything malformed as it stands. The decode forms give nullopt where the browser throws a
// URIError (a bad escape or escaped bytes that are not UTF-8); decodeURI keeps escapes of
// ; / ? : @ & = + $ , # undecoded.
std::string escape(std::string_view text);
std::string unescape(std::string_view text);
std::string encodeURI(std::string_view text);
std::string encodeURIComponent(std::string_view text);
std::optional<std::string> decodeURI(std::string_view text);
std::optional<std::string> decodeURIComponent(std::string_view text);

// The two-byte Big5 (CP950) code of the first character of `utf8Char`, lead byte high
// ("一" gives 0xA440); nullopt when the character has no two-byte code (Latin, digits, Thai).
std::optional<uint16_t> big5Code(std::string_view utf8Char);

}  // namespace rt
