// Chat-text tags of the social-talk module: a marker and a kind word inside an ordinary chat text
// mark a sticker, a friend or guild invitation or a day separator. These functions recognise a
// tag per view, build the sentences and date labels the views show, and make the one tagged text
// the client writes (a sticker). They hold no state and draw nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/kernel/Clock.h"

namespace modules::socialtalk::ChatTextTags {

inline constexpr std::string_view kMarker = "新社群聊天TAG]:";
inline constexpr std::string_view kSticker = "貼圖";
inline constexpr std::string_view kFriendInvite = "好友邀請";
inline constexpr std::string_view kGuildInvite = "軍團邀請";
inline constexpr std::string_view kDaySeparator = "跨日";

enum class Kind { Plain, Sticker, FriendInvite, GuildInvite, DaySeparator };

// The views that read tags; each knows its own kinds.
enum class View {
    ChannelHistory,
    ChannelLive,
    GuildHistory,
    GuildLive,
    ConversationList,
    OneToOne,
};

// ---- recognition ---------------------------------------------------------------------------
// The first kind the view knows, tested as sticker, friend, guild, day separator; else Plain.
Kind Recognise(std::string_view sText, View eView);
// The text after the first sticker word, up to a further one, as a number; nullopt when it is
// no whole decimal number.
std::optional<int> StickerNumber(std::string_view sText);
// The guild name between the first two double quotes after "guild_name:"; nullopt without one.
std::optional<std::string> GuildName(std::string_view sText);

// ---- what the views show -------------------------------------------------------------------
// The invitation sentences; `sOther` is the partner (list), the row's sender (one-to-one) or the
// entry's sender (guild history). Only the three views that know invitations have sentences.
std::string FriendSentence(View eView, bool isMe, std::string_view sOwn, std::string_view sOther);
std::string GuildSentence(View eView, bool isMe, std::string_view sOwn, std::string_view sOther,
                          std::string_view sGuild);
// The day label of a date "Y-M-D" against the device's today: today, yesterday and the day
// before within the same month and year get their words, anything else the full date.
std::string DayLabel(std::string_view sDate, const rt::LocalTime& mToday);
// The date part of a channel time ("date time") and of a history time ("dateTtime.fraction").
std::string DateOfSpeakTime(std::string_view sSpeakDt);
std::string DateOfCreatedTime(std::string_view sCreatedDt);

// ---- what the client writes ----------------------------------------------------------------
// The sticker text the client sends for sticker N.
std::string StickerText(int iNumber);
// A text the player typed or stored, with every marker taken out, so a typed text never reads as
// a tag (a faked invitation would name its sender as the inviter).
std::string WithoutMarker(std::string_view sText);

}  // namespace modules::socialtalk::ChatTextTags
