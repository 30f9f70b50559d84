/*
 * Turns a decoded note into coloured HTML texts by level and joins them into one text for a board.
 * ReadPublicNote also writes the banner addresses into the path table it is given, and
 * NoteButtonNumber works separately, on object names alone.
 */
#include "MobileLobby/PublicNote.h"

#include <string_view>

#include "BasicClient/InlineFont.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace MobileLobby {

using login_text::TextOf;

namespace {

// "Fun12_mc" gives 12. "Fun_mc" has nothing between the two marks and "Fun1a_mc" has a letter
// there, so both give -1.
int32_t NumberInFunName(std::string_view name) {
    const size_t at = name.find("Fun");
    if (at == std::string_view::npos) return -1;
    const size_t end = name.find("_mc", at);
    if (end == std::string_view::npos || end <= at + 3) return -1;
    int32_t n = 0;
    for (char c : name.substr(at + 3, end - at - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

PublicNoteLevels ReadPublicNote(const rt::Json& Note, LobbyData::LobbyPathList& paths) {
    PublicNoteLevels out;
    // The old addresses are cleared before the note is checked, so a note that is not an object
    // still leaves no earlier banner behind.
    paths.sBannerPageUrl.clear();
    paths.sBannerPicUrl.clear();
    if (!Note.is_object()) return out;
    rt::Json* lists[3] = {&out.aA, &out.aB, &out.aC};
    const std::string font = bc::InlineFont::GetShareFontName();
    static constexpr std::string_view kColours[] = {"#fe0000", "#0b64da", "#000000"};
    for (const auto& [key, entry] : Note.items()) {
        // An entry that is not an object ends the reading: what was read before stays.
        if (!entry.is_object()) {
            out.bComplete = false;
            break;
        }
        const std::string level = TextOf(entry, "level");
        // Level "B" gives index 1, which picks both the colour #0b64da and the list aB. An unknown
        // level gives -1 and adds no text, but its address and picture below still count.
        const int idx = level == "A" ? 0 : level == "B" ? 1 : level == "C" ? 2 : -1;
        if (idx >= 0) {
            std::string open = "<font color='" + std::string(kColours[idx]) + "'";
            if (!font.empty()) open += " face='" + font + "'";
            lists[idx]->push_back(open + ">" + TextOf(entry, "content") + "</font>" +
                                  (font.empty() ? "\n\n" : "\n\n\n\n"));
        }
        // Each entry that has the key overwrites the one before, so the last one read decides the
        // banner.
        if (entry.contains("url")) paths.sBannerPageUrl = paths.sOrbUrlComplete + TextOf(entry, "url");
        if (entry.contains("pic")) paths.sBannerPicUrl = paths.sOrbUrlComplete + TextOf(entry, "pic");
    }
    return out;
}

std::string JoinPublicNote(const rt::Json& aA, const rt::Json& aB, const rt::Json& aC) {
    std::string html;
    // Lists that are not arrays and items that are not strings are skipped without an error.
    for (const rt::Json* items : {&aA, &aB, &aC})
        if (items->is_array())
            for (const auto& s : *items)
                if (s.is_string()) html += s.get<std::string>();
    return html;
}

int32_t NoteButtonNumber(const rt::DisplayObject& target) {
    // The test is >= 0, so a parent named "Fun0_mc" counts as numbered and wins over the object's
    // own name.
    if (const auto* parent = target.parent(); parent && NumberInFunName(parent->name()) >= 0)
        return NumberInFunName(parent->name());
    return NumberInFunName(target.name());
}

}  // namespace MobileLobby
