/*
 * Reads list entries through one helper, Field, which turns a missing key or a non-object entry
 * into an empty value that Int and Text then convert. The rest turns minutes and amounts into
 * display text.
 */
#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"

namespace MobileLobby::LobbyData::SocialData {

namespace {
rt::Value Field(const rt::Json& entry, std::string_view key) {
    if (!entry.is_object()) return {};
    auto it = entry.find(key);
    if (it == entry.end()) return {};
    return rt::Value(*it);
}
}  // namespace

// Tells a key sent as 0 or empty text from a missing one, which Int and Text report alike.
bool SocialEntry::Has(const rt::Json& entry, std::string_view key) {
    return entry.is_object() && entry.contains(key);
}

int64_t SocialEntry::Int(const rt::Json& entry, std::string_view key) {
    return Field(entry, key).toInt();
}

std::string SocialEntry::Text(const rt::Json& entry, std::string_view key) {
    rt::Value v = Field(entry, key);
    return v.isNull() ? std::string() : v.toString();
}

int64_t SocialEntry::LoginMinutes(const rt::Json& entry) {
    const int64_t minutes = Int(entry, "time");
    return minutes == -1 ? kNeverSeenMinutes : minutes;
}

std::string SocialEntry::LoginTimeText(int64_t minutes) {
    // The limits are minutes in 90 days, an hour, a day and 30 days, tested in that order.
    // Division rounds down: 1439 gives "23hours ago" and 129599 gives "2months ago".
    if (minutes == -1 || minutes >= 129600) return "3months ago";
    if (minutes < 60) return std::to_string(minutes) + "mins ago";
    if (minutes < 1440) return std::to_string(minutes / 60) + "hours ago";
    if (minutes < 43200) return std::to_string(minutes / 1440) + "days ago";
    return std::to_string(minutes / 43200) + "months ago";
}

std::string SocialEntry::GroupByThrees(int64_t amount) {
    // Built on the unsigned magnitude so the most negative amount does not overflow.
    const bool negative = amount < 0;
    uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    // The first group takes the leftover digits, or three when none are left over, so no comma
    // comes first: 1000000 has 7 digits, lead 1, giving "1", ",000", ",000".
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    // The sign is added after grouping so it never counts as a digit: -123456 gives "-123,456".
    return negative ? "-" + out : out;
}

}  // namespace MobileLobby::LobbyData::SocialData
