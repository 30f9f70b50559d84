/*
 * Reads typed values out of JSON packets, with Field as the common lookup and Fail as the common
 * way out. The typed readers convert only what they can represent and otherwise throw an
 * rt::Error. ReadResult builds on them to unpack a result object nested in a field.
 */
#include "app/PacketFields.h"

#include <charconv>
#include <limits>

#include "runtime/kernel/Error.h"

namespace app::PacketFields {

namespace {

// Runs while an error is being built, so it must not fail on a malformed packet: without a text
// "proto" it falls back to "packet".
std::string PacketName(const rt::Json& pkt) {
    if (pkt.is_object()) {
        auto it = pkt.find("proto");
        if (it != pkt.end() && it->is_string()) return it->get<std::string>();
    }
    return "packet";
}

// Being noreturn, it lets the readers end in a call to Fail without a return value.
[[noreturn]] void Fail(const rt::Json& pkt, std::string_view key, std::string_view why) {
    throw rt::Error(rt::errors::kTypeCoercion, "TypeError",
                    PacketName(pkt) + " : field \"" + std::string(key) + "\" " + std::string(why));
}

}  // namespace

bool Has(const rt::Json& pkt, std::string_view key) {
    // A member whose value is null counts as present.
    return pkt.is_object() && pkt.find(key) != pkt.end();
}

const rt::Json& Field(const rt::Json& pkt, std::string_view key) {
    if (pkt.is_object()) {
        auto it = pkt.find(key);
        // The reference points into pkt and is valid only while the packet lives unchanged.
        if (it != pkt.end()) return *it;
    }
    Fail(pkt, key, "is missing");
}

std::string Text(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Field(pkt, key);
    if (v.is_string()) return v.get<std::string>();
    // Whole numbers keep all their digits through dump; fractions take the runtime's own number
    // format. Flags, null, lists and objects throw.
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) return rt::Value(v.get<double>()).toString();
    Fail(pkt, key, "is not a text");
}

int64_t Int(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Field(pkt, key);
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // A value above the signed 64-bit maximum falls through to Fail instead of wrapping to a
        // negative number.
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return static_cast<int64_t>(u);
    } else if (v.is_number_integer()) {
        return v.get<int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // Whole numbers written with a fraction part ("5.0") are whole numbers still.
        if (d == static_cast<double>(static_cast<int64_t>(d)) && d > -9.2e18 && d < 9.2e18)
            return static_cast<int64_t>(d);
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int64_t n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be used up: "12" gives 12, while "12a", " 12", "+12", an empty text
        // and a number too large for 64 bits throw.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return n;
    }
    Fail(pkt, key, "is not a whole number");
}

int32_t Int32(const rt::Json& pkt, std::string_view key) {
    const int64_t n = Int(pkt, key);
    // The range is tested before the cast, so 2147483648 throws rather than turning negative.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        Fail(pkt, key, "is out of range");
    return static_cast<int32_t>(n);
}

bool Flag(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Field(pkt, key);
    if (v.is_boolean()) return v.get<bool>();
    // Other numbers, and texts such as "1", throw.
    if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1))
        return v.get<int64_t>() == 1;
    Fail(pkt, key, "is not a flag");
}

rt::Json DecodeObject(std::string_view sText, std::string_view what) {
    // The false argument makes the parser return a discarded value instead of throwing its own
    // exception, so callers meet one error type.
    rt::Json j = rt::Json::parse(sText, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw rt::Error(rt::errors::kTypeCoercion, "SyntaxError",
                        std::string(what) + " is not JSON text of an object");
    return j;
}

rt::Json Object(const rt::Json& pkt, std::string_view key) {
    const rt::Json& v = Field(pkt, key);
    if (v.is_object()) return v;
    if (!v.is_string()) Fail(pkt, key, "is not JSON text");
    return DecodeObject(v.get_ref<const std::string&>(),
                        PacketName(pkt) + " : field \"" + std::string(key) + "\"");
}

std::string TextForLang(const rt::Json& mTexts, std::string_view sLang) {
    if (!mTexts.is_object()) return {};
    auto it = mTexts.find(sLang);
    if (it == mTexts.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A value that is neither text nor null is shown as its JSON text, so the number 5 gives "5".
    return it->is_null() ? std::string() : it->dump();
}

std::string Result::ReasonText(std::string_view sLang) const {
    return TextForLang(mReason, sLang);
}

Result ReadResult(const rt::Json& pkt, std::string_view key) {
    const rt::Json inner = Object(pkt, key);
    Result r;
    r.iResult = Int(inner, "result");
    // A failure without a reason is accepted and leaves mReason empty, but a reason that is
    // present and malformed throws.
    if (!r.ok() && Has(inner, "reason")) r.mReason = Object(inner, "reason");
    return r;
}

}  // namespace app::PacketFields
