// Text replacement and the formatting of numbers and dates the system's texts use. Dates are shown
// in a given offset from UTC (the device's, from the clock, or another such as a history text's),
// never the machine's time zone. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Every occurrence of `from` (non-empty) replaced by `to`, left to right, without rescanning.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
// ECMAScript regular expression replace; `replacement` may use $&, $1..$9. Every match when
// `global`, else the first. nullopt when the pattern is not a valid expression.
std::optional<std::string> regexReplace(std::string_view text, std::string_view pattern,
                                        std::string_view replacement, bool global = true);

// 1234567 -> "1,234,567" (-1234 -> "-1,234").
std::string groupThousands(int64_t value, std::string_view separator = ",");
// Fixed decimals, rounded half away from zero: (2.345, 2) -> "2.35"; decimals 0..15.
std::string formatFixed(double value, int decimals);

// Formats an instant (epoch ms) at `offsetMinutes` east of UTC. Tokens: YYYY, MM, DD, HH, mm, ss,
// SSS (zero-padded), M, D, H (unpadded); any other character stands as it is.
std::string formatDate(int64_t epochMs, int32_t offsetMinutes, std::string_view pattern);

}  // namespace rt
