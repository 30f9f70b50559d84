// The rank-tab text of a game's patch list, as the race table's ranking button and its rank panel
// read it, and the guild-name key of the zone-player list's sort over any text. Nothing may
// crash; the text splits into one tab per "&" entry, and the reading is the same twice.
#include <string>

#include "FuzzInput.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/RankTabs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    const auto tabs = modules::race::ReadRankTabs(text);
    size_t entries = text.empty() ? 0 : 1;
    for (char c : text) entries += c == '&';
    fuzz::check(tabs.size() == entries, "one tab per entry");
    const auto again = modules::race::ReadRankTabs(text);
    for (size_t i = 0; i < tabs.size(); ++i)
        fuzz::check(tabs[i].sName == again[i].sName && tabs[i].iRankNo == again[i].iRankNo &&
                        tabs[i].iKind == again[i].iKind,
                    "the same text reads the same tabs");
    (void)modules::race::EQTableMain::GuildKey(fuzz::utf8Text(data, size));
    return 0;
}
