// The rank-tab text of the game's patch list ("LEVEL=34=0&JP=7=7 "): one tab per entry joined by
// "&", each a name, a board number and a layout kind joined by "=". Read by the table's ranking
// button and by its rank panel; the text comes from outside, so the reader never fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modules::race {

struct RankTab {
    std::string sName;
    int32_t iRankNo = 0;  // the board's number, sent as "sort_type"
    int32_t iKind = 0;    // the layout kind that picks the column headings
};

// The leading whole number of a field ("7 " reads 7, " 12x" reads 12); 0 when there is none or
// it does not fit 32 bits.
int32_t LeadingWhole(std::string_view sField);

// The tabs in the order of the text; an empty text gives none. A missing board number or kind,
// or one that is not a number, reads 0.
std::vector<RankTab> ReadRankTabs(std::string_view sText);

}  // namespace modules::race
