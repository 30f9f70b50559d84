// What the screens show for a key of the language file.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"

namespace OrbAPI {

// What a screen shows for a language key its language file lacks: one fixed text ("An error
// occurred, please try again"), never "null" or the key's name.
inline constexpr std::string_view kMissingLanguageText =
    "\u0E40\u0E01\u0E34\u0E14\u0E02\u0E49\u0E2D\u0E1C\u0E34\u0E14\u0E1E\u0E25\u0E32\u0E14 "
    "\u0E01\u0E23\u0E38\u0E13\u0E32\u0E25\u0E2D\u0E07\u0E43\u0E2B\u0E21\u0E48\u0E2D\u0E35\u0E01"
    "\u0E04\u0E23\u0E31\u0E49\u0E07";

// The text under `key` in a language record, or kMissingLanguageText when it has none.
std::string LanguageText(const rt::Value& languages, std::string_view key);

}  // namespace OrbAPI
