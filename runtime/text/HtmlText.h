// The markup that text fields read and write: <font color face size>, <b>, <i>, <u>, <br>,
// <p align class>, <a href target> and <span class>, with attributes in single or double quotes
// and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#N; &#xN;. Anything else that looks like a
// tag is shown as the text it is; markup never runs anything. Paragraph breaks become "\r".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/StyleSheet.h"
#include "runtime/text/TextFormat.h"

namespace rt {

struct StyledRun {
    std::u16string text;
    CharStyle style;
};

// Reads markup into runs of text with their resolved formats, starting from `base` and applying
// the style sheet (when given) to each tag and class.
std::vector<StyledRun> parseHtmlText(std::string_view markup, const CharStyle& base,
                                     const StyleSheet* sheet = nullptr);
// Writes runs as markup that parseHtmlText reads back to the same text and formats (one <p> per
// paragraph, a <font> per run).
std::string toHtmlText(const std::vector<StyledRun>& runs);

// The one escape for server or player text put into markup: & < > " ' become entities (and
// invalid UTF-8 becomes U+FFFD), so the text shows as typed and can open no tag.
std::string escapeHtml(std::string_view text);

}  // namespace rt
