/*
 * Two ways into pugixml, one copying the text and one parsing inside the caller's buffer; both
 * step over a leading BOM and share the same error report.
 */
#include "runtime/io/Xml.h"

namespace rt {

namespace {

bool parsed(const pugi::xml_parse_result& r, std::string* error) {
    if (!r) {
        // The offset counts from after a skipped BOM, so with one the position in the text is 3
        // higher.
        if (error) *error = std::string(r.description()) + " at byte " + std::to_string(r.offset);
        return false;
    }
    return true;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

bool parseXml(pugi::xml_document& doc, std::string_view text, std::string* error) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    // The default options: an unknown "&name" stays text, the standard entities are decoded.
    return parsed(
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8),
        error);
}

bool parseXmlInPlace(pugi::xml_document& doc, std::string& text, std::string* error) {
    // The BOM is stepped over rather than erased, which avoids shifting the whole text.
    const size_t from = std::string_view(text).starts_with(kBom) ? kBom.size() : 0;
    return parsed(doc.load_buffer_inplace(text.data() + from, text.size() - from,
                                          pugi::parse_default | pugi::parse_embed_pcdata,
                                          pugi::encoding_utf8),
                  error);
}

}  // namespace rt
