/*
 * Parses the rank-tab text in two passes of Split, first into entries at "&", then into fields at
 * "=", with LeadingWhole turning the numeric fields into integers that fall back to 0.
 */
#include "modules/race/table/MobileGame/RankTabs.h"

#include <cctype>
#include <limits>

namespace modules::race {

namespace {

std::vector<std::string_view> Split(std::string_view s, char sep) {
    // The pieces are views into the text. Empty pieces are kept and an empty input gives one, so
    // f[0] in ReadRankTabs exists even for the middle entry of "A&&B".
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

}  // namespace

int32_t LeadingWhole(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t n = 0;
    bool any = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        any = true;
        n = n * 10 + (s[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // 2147483648 gives 0, with or without a minus sign.
        if (n > std::numeric_limits<int32_t>::max()) return 0;
    }
    if (!any) return 0;
    return static_cast<int32_t>(negative ? -n : n);
}

std::vector<RankTab> ReadRankTabs(std::string_view sText) {
    std::vector<RankTab> tabs;
    if (sText.empty()) return tabs;
    for (std::string_view entry : Split(sText, '&')) {
        const std::vector<std::string_view> f = Split(entry, '=');
        RankTab tab;
        tab.sName = std::string(f[0]);
        if (f.size() > 1) tab.iRankNo = LeadingWhole(f[1]);
        if (f.size() > 2) tab.iKind = LeadingWhole(f[2]);
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

}  // namespace modules::race
