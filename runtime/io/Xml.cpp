#include "runtime/io/Xml.h"

namespace rt {

bool parseXml(pugi::xml_document& doc, std::string_view text, std::string* error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The default options: an unknown "&name" stays text, the standard entities are decoded.
    pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        if (error) *error = std::string(r.description()) + " at byte " + std::to_string(r.offset);
        return false;
    }
    return true;
}

}  // namespace rt
