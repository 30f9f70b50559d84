/*
 * Finds and builds the tags that travel inside ordinary chat text. Recognise names the kind by
 * asking Knows what the view may show and TagAt where marker and kind word stand; a caller then
 * takes the details out with StickerNumber or GuildName and has a sentence or label made.
 * WholeNumber serves both sticker numbers and day labels, so bad digits end as nullopt or as the
 * full date.
 */
#include "modules/socialtalk/ChatTextTags.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace modules::socialtalk::ChatTextTags {

namespace {

// Byte offset of the marker directly followed by the kind word, or npos.
size_t TagAt(std::string_view sText, std::string_view sWord) {
    const std::string tag = std::string(kMarker) + std::string(sWord);
    return sText.find(tag);
}

// A gate in front of the text search: the two live views know stickers and nothing else, so an
// invitation there comes out as Plain. A new Kind needs its own case, or it ends at the false
// below.
bool Knows(View eView, Kind eKind) {
    switch (eKind) {
        case Kind::Sticker:
            return true;
        case Kind::FriendInvite:
        case Kind::GuildInvite:
            return eView == View::GuildHistory || eView == View::ConversationList ||
                   eView == View::OneToOne;
        case Kind::DaySeparator:
            return eView == View::ChannelHistory || eView == View::GuildHistory ||
                   eView == View::OneToOne;
        case Kind::Plain:
            break;
    }
    return false;
}

// The whole text has to be the number: "12" gives 12 and "007" gives 7, while "12a", " 5", "+5"
// and a value too large for an int give nullopt.
std::optional<int> WholeNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// There is one piece more than there are hyphens, so the result is never empty: "2024-5-17" gives
// three pieces and an empty text gives one empty piece.
std::vector<std::string> SplitDate(std::string_view s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find('-'); at != std::string_view::npos; at = s.find('-', start)) {
        out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.emplace_back(s.substr(start));
    return out;
}

}  // namespace

// The order of the tests decides, not the position in the text: where a sticker tag and an
// invitation tag stand together, the sticker wins.
Kind Recognise(std::string_view sText, View eView) {
    if (Knows(eView, Kind::Sticker) && TagAt(sText, kSticker) != std::string_view::npos)
        return Kind::Sticker;
    if (Knows(eView, Kind::FriendInvite) && TagAt(sText, kFriendInvite) != std::string_view::npos)
        return Kind::FriendInvite;
    if (Knows(eView, Kind::GuildInvite)) {
        const size_t at = TagAt(sText, kGuildInvite);
        // The one-to-one rows want a character before the marker.
        if (at != std::string_view::npos && (eView != View::OneToOne || at > 0))
            return Kind::GuildInvite;
    }
    if (Knows(eView, Kind::DaySeparator)) {
        const size_t at = TagAt(sText, kDaySeparator);
        // The separator wants text before its marker in each view that knows it; a marker at
        // offset 0 leaves the text Plain.
        if (at != std::string_view::npos && at > 0) return Kind::DaySeparator;
    }
    return Kind::Plain;
}

std::optional<int> StickerNumber(std::string_view sText) {
    const size_t at = sText.find(kSticker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = sText.substr(at + kSticker.size());
    if (const size_t next = rest.find(kSticker); next != std::string_view::npos)
        rest = rest.substr(0, next);
    return WholeNumber(rest);
}

std::optional<std::string> GuildName(std::string_view sText) {
    constexpr std::string_view key = "guild_name:";
    const size_t at = sText.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    // For guild_name:"ABC" at offset 0, open is 11 and close 15, so 15 - 11 - 1 = 3 characters are
    // taken. Two quotes side by side give an empty name, not nullopt.
    const size_t open = sText.find('"', at + key.size());
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = sText.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(sText.substr(open + 1, close - open - 1));
}

std::string FriendSentence(View eView, bool isMe, std::string_view sOwn, std::string_view sOther) {
    const std::string own(sOwn), other(sOther);
    if (eView == View::ConversationList) {
        return isMe ? own + " ได้ส่งคำขอเป็นเพื่อนกับ " + other + "แล้ว!!"
                    : other + " ได้ส่งคำขอเป็นเพื่อนกับ " + own + "แล้ว!! 123";
    }
    if (eView == View::OneToOne || eView == View::GuildHistory) {
        return isMe ? own + "ได้ส่งคำขอเป็นเพื่อนกับ" + other + "แล้ว!!"
                    : other + "ได้ส่งคำขอเป็นเพื่อนกับ" + own + "แล้ว!! 123";
    }
    return {};
}

std::string GuildSentence(View eView, bool isMe, std::string_view sOwn, std::string_view sOther,
                          std::string_view sGuild) {
    const std::string own(sOwn), other(sOther), guild(sGuild);
    const std::string verb = eView == View::OneToOne ? " 邀請" : "邀請";
    if (eView != View::ConversationList && eView != View::OneToOne && eView != View::GuildHistory)
        return {};
    return isMe ? own + verb + other + "加入" + guild + "軍團"
                : other + verb + own + "加入" + guild + "軍團";
}

std::string DayLabel(std::string_view sDate, const rt::LocalTime& mToday) {
    const std::vector<std::string> parts = SplitDate(sDate);
    // Missing pieces become empty texts, so "2024-5" still yields a label, 2024年5月日; pieces past
    // the third are ignored.
    const std::string y = parts.size() > 0 ? parts[0] : "";
    const std::string m = parts.size() > 1 ? parts[1] : "";
    const std::string d = parts.size() > 2 ? parts[2] : "";
    const std::string full = y + "年" + m + "月" + d + "日";
    const auto year = WholeNumber(y), month = WholeNumber(m), day = WholeNumber(d);
    if (!year || !month || !day || *year != mToday.year || *month != mToday.month) return full;
    // A server's day may be any number up to the int's largest: counted back from today.
    const int64_t daysAgo = int64_t{mToday.day} - *day;
    // With today the 17th, day 15 gives 2, while day 18 gives -1 and falls through to the full
    // date.
    if (daysAgo == 0) return "วันนี้";
    if (daysAgo == 1) return "เมื่อวานนี้";
    if (daysAgo == 2) return "วันก่อน";
    return full;
}

std::string DateOfSpeakTime(std::string_view sSpeakDt) {
    // Without a space, find gives npos and substr takes the whole text, so a bare date passes
    // unchanged.
    return std::string(sSpeakDt.substr(0, sSpeakDt.find(' ')));
}

std::string DateOfCreatedTime(std::string_view sCreatedDt) {
    return std::string(sCreatedDt.substr(0, sCreatedDt.find('T')));
}

std::string StickerText(int iNumber) {
    return std::string(kMarker) + std::string(kSticker) + std::to_string(iNumber);
}

std::string WithoutMarker(std::string_view sText) {
    std::string out(sText);
    // Taking one out may join two halves into a new one.
    for (size_t at = out.find(kMarker); at != std::string::npos; at = out.find(kMarker))
        out.erase(at, kMarker.size());
    return out;
}

}  // namespace modules::socialtalk::ChatTextTags
