// The card codes the table takes from the server: the 52 faces its card art draws, a rank of
// "23456789TJQKA" then a suit of "CDHS". The table gives a code no meaning beyond being one of
// these; a code outside the deck is refused where it is read, so no clip shows it and no choice
// sends it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modules/poker/table/RecordLists.h"

namespace modules::poker {

inline bool IsCardCode(std::string_view sCode) {
    return sCode.size() == 2 &&
           std::string_view("23456789TJQKA").find(sCode[0]) != std::string_view::npos &&
           std::string_view("CDHS").find(sCode[1]) != std::string_view::npos;
}

// The line that says a code was left out, naming where it was read.
inline std::string NotACardLine(std::string_view sWhere, std::string_view sCode) {
    return std::string(sWhere) + ": \"" + std::string(sCode) +
           "\" is no card of the deck, left out";
}

// The cards of a list of card codes: entries read as ReadTextList reads them, a code outside the
// deck left out with one line to `sink`.
inline std::vector<std::string> ReadCardList(const OrbAPI::PacketReader& from, const rt::Json& list,
                                             std::string_view what,
                                             const OrbAPI::PacketReader::DebugSink& sink) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (size_t i = 0; i < list.size(); ++i) {
        ListEntry entry(from, list, i, what);
        std::string code = entry.Text();
        if (IsCardCode(code)) {
            out.push_back(std::move(code));
        } else if (sink && list[i].is_string()) {  // any other kind had the reader's line
            sink(NotACardLine(entry.Reader().Context(), code));
        }
    }
    return out;
}

}  // namespace modules::poker
