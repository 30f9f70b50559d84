/*
 * Calls the tag functions directly with literal texts and compares the results, with no fixture,
 * stage or gateway. The same text can mean different things in different chat views, so most
 * inputs are paired with a View, and the expected kinds and sentences change with it. Recognition
 * comes first, then the reading of sticker numbers and guild names, the sentences shown for
 * invitations, the day labels and the removal of typed markers. Expected strings are compared
 * whole, so a changed space or suffix fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "modules/socialtalk/ChatTextTags.h"

namespace {

namespace Tags = modules::socialtalk::ChatTextTags;
using Tags::Kind;
using Tags::View;

const std::string M(Tags::kMarker);

// Where the marker stands matters as much as the word after it. A sticker counts at the very start
// of a text, but a day separator in the channel history needs something before the marker: "x" +
// marker + word is a DaySeparator, the same without the "x" is Plain. For guild invitations this
// depends on the view: at the start they count in ConversationList and GuildHistory, but not in
// OneToOne.
TEST(ChatTextTags, EachViewKnowsItsOwnKinds) {
    const std::string sticker = M + "貼圖7";
    const std::string friendInv = "x" + M + "好友邀請";
    const std::string guildInv = "x" + M + "軍團邀請 guild_name:\"Dragons\"";
    const std::string guildAtStart = M + "軍團邀請 guild_name:\"Dragons\"";
    const std::string daySep = "x" + M + "跨日";
    const std::string dayAtStart = M + "跨日";
    struct Case {
        std::string text;
        View view;
        Kind kind;
    };
    const Case cases[] = {
        {sticker, View::ChannelHistory, Kind::Sticker},
        {sticker, View::ChannelLive, Kind::Sticker},
        {sticker, View::ConversationList, Kind::Sticker},
        {"words before " + M + "貼圖3", View::OneToOne, Kind::Sticker},
        {friendInv, View::ChannelHistory, Kind::Plain},
        {friendInv, View::GuildLive, Kind::Plain},
        {friendInv, View::GuildHistory, Kind::FriendInvite},
        {friendInv, View::OneToOne, Kind::FriendInvite},
        {guildInv, View::ConversationList, Kind::GuildInvite},
        {guildAtStart, View::ConversationList, Kind::GuildInvite},
        {guildAtStart, View::GuildHistory, Kind::GuildInvite},
        {guildAtStart, View::OneToOne, Kind::Plain},
        {guildInv, View::OneToOne, Kind::GuildInvite},
        {daySep, View::ChannelHistory, Kind::DaySeparator},
        {daySep, View::ChannelLive, Kind::Plain},
        {daySep, View::ConversationList, Kind::Plain},
        {dayAtStart, View::ChannelHistory, Kind::Plain},
        {M + "另一個", View::OneToOne, Kind::Plain},
        {"貼圖7", View::ChannelHistory, Kind::Plain},
        // The first kind in the order decides.
        {M + "好友邀請" + M + "貼圖2", View::OneToOne, Kind::Sticker},
    };
    for (const Case& c : cases) {
        // The cases share one assertion, so the trace names the text and the view's number when
        // one fails.
        SCOPED_TRACE(c.text + " / view " + std::to_string(static_cast<int>(c.view)));
        EXPECT_EQ(Tags::Recognise(c.text, c.view), c.kind);
    }
}

// The number is read from the digits right after the sticker word and ends at the first other
// character, so "貼圖3貼圖9" gives 3, not 39 or 9. A guild name needs both the guild_name: key and a
// closed pair of quotes. It ends at the first closing quote, which keeps the later "x" out.
TEST(ChatTextTags, StickerNumbersAndGuildNamesAreReadFromTheirPayload) {
    EXPECT_EQ(Tags::StickerNumber(M + "貼圖7"), 7);
    EXPECT_EQ(Tags::StickerNumber("a" + M + "貼圖24"), 24);
    EXPECT_EQ(Tags::StickerNumber(M + "貼圖3貼圖9"), 3);
    EXPECT_EQ(Tags::StickerNumber(M + "貼圖x"), std::nullopt);
    EXPECT_EQ(Tags::GuildName("a" + M + "軍團邀請 guild_name: \"Dragons\" and \"x\""), "Dragons");
    EXPECT_EQ(Tags::GuildName("a" + M + "軍團邀請 \"Dragons\""), std::nullopt);
    EXPECT_EQ(Tags::GuildName("guild_name:\"open"), std::nullopt);
    EXPECT_EQ(Tags::StickerText(7), M + "貼圖7");
}

// The bool says whether "me" sent the invitation, and so which name leads the sentence. Spacing
// around the names differs by view, and ChannelLive, which recognises no friend invitation above,
// gets an empty sentence.
TEST(ChatTextTags, TheSentencesDependOnTheViewAndWhoInvited) {
    EXPECT_EQ(Tags::FriendSentence(View::ConversationList, true, "me", "you"),
              "me ได้ส่งคำขอเป็นเพื่อนกับ youแล้ว!!");
    EXPECT_EQ(Tags::FriendSentence(View::ConversationList, false, "me", "you"),
              "you ได้ส่งคำขอเป็นเพื่อนกับ meแล้ว!! 123");
    EXPECT_EQ(Tags::FriendSentence(View::OneToOne, true, "me", "you"),
              "meได้ส่งคำขอเป็นเพื่อนกับyouแล้ว!!");
    EXPECT_EQ(Tags::FriendSentence(View::GuildHistory, false, "me", "you"),
              "youได้ส่งคำขอเป็นเพื่อนกับmeแล้ว!! 123");
    EXPECT_EQ(Tags::GuildSentence(View::ConversationList, true, "me", "you", "Dragons"),
              "me邀請you加入Dragons軍團");
    EXPECT_EQ(Tags::GuildSentence(View::OneToOne, false, "me", "you", "Dragons"),
              "you 邀請me加入Dragons軍團");
    EXPECT_EQ(Tags::GuildSentence(View::GuildHistory, false, "me", "you", "Dragons"),
              "you邀請me加入Dragons軍團");
    EXPECT_EQ(Tags::FriendSentence(View::ChannelLive, true, "me", "you"), "");
}

TEST(ChatTextTags, DayLabelsAgainstAFixedToday) {
    rt::LocalTime today;
    today.year = 2026;
    today.month = 12;
    today.day = 29;
    // The first of January puts the day before into another month and year: 2025-12-31 is only one
    // day back, yet gets the full date and not the label for yesterday.
    rt::LocalTime first = today;
    first.month = 1;
    first.day = 1;
    struct Case {
        const char* date;
        const rt::LocalTime& today;
        const char* label;
    };
    // With today on the 29th, days 29, 28 and 27 of the same month get words and day 26 gets the
    // date. In the full date the day's text is kept as written: "05" keeps its zero, and a number
    // too large for an int neither fails nor wraps.
    const Case cases[] = {
        {"2026-12-29", today, "วันนี้"},
        {"2026-12-28", today, "เมื่อวานนี้"},
        {"2026-12-27", today, "วันก่อน"},
        {"2026-12-26", today, "2026年12月26日"},
        {"2026-12-05", today, "2026年12月05日"},
        {"2025-12-29", today, "2025年12月29日"},
        // The same day of another month of the year.
        {"2026-11-29", today, "2026年11月29日"},
        // Days at the ends of the int range, and past it.
        {"2026-12-2147483647", today, "2026年12月2147483647日"},
        {"2026-12-2147483648", today, "2026年12月2147483648日"},
        // Across a month boundary the full date stays.
        {"2025-12-31", first, "2025年12月31日"},
        {"2026-01-01", first, "วันนี้"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(Tags::DayLabel(c.date, c.today), c.label);
    }
    // The two time formats are cut at different places: the speak time at its space, the created
    // time at its "T".
    EXPECT_EQ(Tags::DateOfSpeakTime("2026-12-28 10:00:00"), "2026-12-28");
    EXPECT_EQ(Tags::DateOfCreatedTime("2026-12-28T10:00:00.123"), "2026-12-28");
}

// In the second case, taking out the inner marker joins the text on both sides of it into a new
// marker, so a single pass would leave one behind.
TEST(ChatTextTags, TypedMarkersAreTakenOutWhereverTheyStand) {
    EXPECT_EQ(Tags::WithoutMarker("hi " + M + "好友邀請"), "hi 好友邀請");
    EXPECT_EQ(Tags::WithoutMarker("新社群聊" + M + "天TAG]:跨日"), "跨日") << "a joined marker goes too";
    EXPECT_EQ(Tags::WithoutMarker("plain"), "plain");
}

}  // namespace
