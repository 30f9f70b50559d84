// The one checked way the shell's packet handlers read a received packet: a field that is
// missing or of the wrong kind throws an error that names the packet and the field, so a
// malformed packet ends in the core's packet-error stop with a clear line instead of a crash
// or a silent default. It also reads the result texts of bank, ban and token replies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"

namespace app::PacketFields {

// ---- plain fields ----------------------------------------------------------------------------
// The member `key`; throws when the packet has none (or is no object).
const rt::Json& Field(const rt::Json& pkt, std::string_view key);
bool Has(const rt::Json& pkt, std::string_view key);
// A text; a number is taken as its decimal text.
std::string Text(const rt::Json& pkt, std::string_view key);
// A whole number (64-bit); a decimal text is accepted, a fraction or anything else throws.
int64_t Int(const rt::Json& pkt, std::string_view key);
int32_t Int32(const rt::Json& pkt, std::string_view key);
// A flag; the numbers 0 and 1 are accepted as well.
bool Flag(const rt::Json& pkt, std::string_view key);

// ---- JSON text -------------------------------------------------------------------------------
// A field that holds JSON text of an object (an object as it stands is taken too).
rt::Json Object(const rt::Json& pkt, std::string_view key);
// The same for a text that is not inside a packet (an entry of a list).
rt::Json DecodeObject(std::string_view sText, std::string_view what);

// ---- result texts ----------------------------------------------------------------------------
struct Result {
    int64_t iResult = 0;
    rt::Json mReason = rt::Json::object();  // language code -> text; empty when absent
    bool ok() const { return iResult == 0; }
    // The reason's text for the language code, or empty when it has none.
    std::string ReasonText(std::string_view sLang) const;
};
// Decodes the result text in `key`; its "reason" is decoded only when the result is not 0.
Result ReadResult(const rt::Json& pkt, std::string_view key = "result");

// The text of `mTexts` (an object keyed by language code) for `sLang`, or empty.
std::string TextForLang(const rt::Json& mTexts, std::string_view sLang);

}  // namespace app::PacketFields
