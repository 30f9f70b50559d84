// How the purchase road quotes outside text in its report lines: a web reply or a store value
// becomes one line of plain text, cut to 200 characters, so a page or a long body never floods
// the log. It does not redact (the central redaction does that for every line).
#pragma once

#include <string>
#include <string_view>

namespace MobileKit {

inline constexpr size_t kQuotedReplyMax = 200;

// Control characters become blanks; the text is cut after kQuotedReplyMax characters (code
// points, never inside one) with "..." to show the cut.
std::string QuotedReply(std::string_view reply);

}  // namespace MobileKit
