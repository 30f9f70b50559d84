// XML documents through pugixml with the runtime's options: the default parse, which keeps the
// language files' bare "&&", "&gn" and "&p0" as text and turns the five standard entities such as
// "&amp;" into their characters. It adds no query language of its own.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace rt {

// Parses `text` (a UTF-8 BOM is accepted) into `doc`; false with `error` set on a syntax error.
bool parseXml(pugi::xml_document& doc, std::string_view text, std::string* error = nullptr);
// The same over a text the caller gives up: it is parsed where it lies, without a copy, and
// `doc` reads from it, so it must outlive `doc` unchanged. An element's leading text is kept as
// the element's own value rather than as a child node (one node less for each text): read it with
// value(), child_value() or text(); text after a child element or comment is a child node as usual.
bool parseXmlInPlace(pugi::xml_document& doc, std::string& text, std::string* error = nullptr);

}  // namespace rt
