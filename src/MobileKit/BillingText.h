// The purchase road's small text helpers: a record's field as text, ids joined for a line, and
// how outside text is quoted in report lines (a web reply or a store value becomes one line of
// plain text, cut to 200 characters, so a page or a long body never floods the log). Nothing here
// redacts (the central redaction does that for every line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Value.h"

namespace MobileKit {

inline constexpr size_t kQuotedReplyMax = 200;

// Control characters become blanks; the text is cut after kQuotedReplyMax characters (code
// points, never inside one) with "..." to show the cut.
std::string QuotedReply(std::string_view reply);

// The member as text: a text as it stands, another value as its JSON, absent or null as "".
std::string TextOf(const rt::Json& obj, std::string_view key);
// The items joined by ",".
std::string JoinIds(const std::vector<std::string>& items);

}  // namespace MobileKit
