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

}  // namespace rt
