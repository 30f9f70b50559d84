// Reads the text of a language file (UTF-8 XML, one root element whose children are the entries)
// into the language table: element name is the key, its trimmed text the value, a later key
// replacing an earlier one. The files hold bare "&&", "&gn" and "&p0" sequences, kept as text.
// It reads no zip and loads nothing; the shell's text loader hands it the first entry's text.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/Value.h"

namespace app {

// Adds the entries of `text` to `table` (a JSON object), applying the text conventions: every "&&"
// becomes a line break, then every "&gn" the game's display name `sGameName`. False, with `table`
// untouched, when the text is empty or not a readable XML document with a root element. The text
// is taken over and parsed where it lies: a caller that is done with it moves it in.
bool ReadLanguageText(std::string text, std::string_view sGameName, rt::Json& table);

}  // namespace app
