/*
 * Turns outside text and JSON fields into short report text; QuotedReply walks the reply character
 * by character, using the UTF-8 lead byte.
 */
#include "MobileKit/BillingText.h"

namespace MobileKit {

std::string QuotedReply(std::string_view reply) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < reply.size();) {
        const auto lead = static_cast<unsigned char>(reply[i]);
        // For a lead byte of 0xE9, shifting by 4 gives 0xE, so three bytes are taken. A sequence
        // cut off by the end shrinks to the bytes left.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        if (i + len > reply.size()) len = reply.size() - i;
        // Tested before appending: exactly 200 characters pass unmarked, and only a 201st brings
        // the dots.
        if (chars == kQuotedReplyMax) {
            out += "...";
            break;
        }
        if (len == 1 && (lead < 0x20 || lead == 0x7F))
            out += ' ';
        else
            out.append(reply.substr(i, len));
        i += len;
        ++chars;
    }
    return out;
}

std::string TextOf(const rt::Json& obj, std::string_view key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string JoinIds(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ",") + s;
    return out;
}

}  // namespace MobileKit
