/*
 * Builds new strings from text, numbers and instants; the functions share no state and do not call
 * each other. The replacements copy the unmatched text through unchanged. The formatters work on
 * decimal digits as characters, so grouping, rounding and padding are done by position in a
 * string.
 */
#include "runtime/io/TextOps.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

#include "runtime/kernel/Clock.h"

namespace rt {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` matches everywhere with no length, so the loop would never advance.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    // The search resumes after the match in the source, never in the output: "aaa" with "aa" to
    // "b" gives "ba".
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;
         pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

std::optional<std::string> regexReplace(std::string_view text, std::string_view pattern,
                                        std::string_view replacement, bool global) {
    // Covers the matching as well as the compiling, since a valid pattern can still throw when it
    // grows too complex to run.
    try {
        std::regex re{std::string(pattern), std::regex::ECMAScript};
        auto flags =
            global ? std::regex_constants::format_default : std::regex_constants::format_first_only;
        return std::regex_replace(std::string(text), re, std::string(replacement), flags);
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

std::string groupThousands(int64_t value, std::string_view separator) {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // signed would overflow.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: for 1234567 before index
        // 1 (six left) and index 4 (three left).
        if (i && (digits.size() - i) % 3 == 0) out.append(separator);
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string formatFixed(double value, int decimals) {
    // Must come first: snprintf prints these as words, with no point to split at.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    // The exact decimal expansion of the double, then rounded here so an exact tie (0.125) goes
    // away from zero rather than to even.
    std::vector<char> buf(1200);
    int n = std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(value));
    std::string s(buf.data(), static_cast<size_t>(n));
    size_t dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string frac = s.substr(dot + 1);
    std::string kept = intPart + frac.substr(0, static_cast<size_t>(decimals));
    std::string rest = frac.substr(static_cast<size_t>(decimals));
    // The first dropped digit decides alone. 0.125 to two places drops "5" and gives 0.13, while
    // 1.005 is stored slightly below its written value, drops "4" and gives 1.00.
    if (!rest.empty() && rest[0] >= '5') {
        size_t i = kept.size();
        // Carries leftwards through nines. 99.5 to no places starts as "99", turns to "00", then
        // gains a leading 1: "100".
        while (i > 0) {
            --i;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
            if (i == 0) kept.insert(kept.begin(), '1');
        }
    }
    // Measured after the carry, which may have made the integer part one digit longer.
    size_t intLen = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, intLen);
    if (decimals > 0) out += "." + kept.substr(intLen);
    // A negative value that rounds to nothing loses its sign: -0.004 to two places is "0.00".
    bool zero = out.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "-" + out : out;
}

std::string formatDate(int64_t epochMs, int32_t offsetMinutes, std::string_view pattern) {
    const LocalTime t = Clock::toCalendar(epochMs, offsetMinutes);
    auto pad = [](int32_t v, int width) {
        std::string s = std::to_string(v);
        return s.size() < static_cast<size_t>(width)
                   ? std::string(static_cast<size_t>(width) - s.size(), '0') + s
                   : s;
    };
    struct Token {
        std::string_view name;
        int32_t value;
        int width;
    };
    // The first match wins, so a longer token must stand before its own prefix, "MM" before "M".
    // With t.month 3, "MMM" reads as "MM" then "M" and gives "033".
    const Token tokens[] = {{"YYYY", t.year, 4},  {"SSS", t.milliseconds, 3}, {"MM", t.month, 2},
                            {"DD", t.day, 2},     {"HH", t.hours, 2},         {"mm", t.minutes, 2},
                            {"ss", t.seconds, 2}, {"M", t.month, 1},          {"D", t.day, 1},
                            {"H", t.hours, 1}};
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        bool matched = false;
        for (const Token& tok : tokens) {
            if (pattern.substr(i, tok.name.size()) == tok.name) {
                out += pad(tok.value, tok.width);
                i += tok.name.size();
                matched = true;
                break;
            }
        }
        if (!matched) out.push_back(pattern[i++]);
    }
    return out;
}

}  // namespace rt
