// The language files' XML through the runtime's reader, then every node, attribute and text of
// the document as the language tables read them.
#include <pugixml.hpp>
#include <string>

#include "FuzzInput.h"
#include "runtime/io/Xml.h"

namespace {

size_t walk(const pugi::xml_node& node) {
    size_t n = std::string_view(node.name()).size() + std::string_view(node.child_value()).size();
    for (const pugi::xml_attribute& a : node.attributes())
        n += std::string_view(a.name()).size() + std::string_view(a.value()).size();
    for (const pugi::xml_node& child : node.children()) n += walk(child);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    std::string error;
    if (!rt::parseXml(doc, fuzz::text(data, size), &error)) return 0;
    (void)walk(doc);
    return 0;
}
