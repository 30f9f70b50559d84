/*
 * Checks how rows for friends, guilds and ranks are built from JSON entries by FromEntry, in two
 * families: the lobby's and the social talk module's. Both read the same entry keys but may store
 * them in different types, so a field's type must not be assumed from its counterpart. SocialEntry
 * supplies the text helpers for login times and grouped numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MobileLobby/LobbyData/SocialData/FriendParam.h"
#include "MobileLobby/LobbyData/SocialData/GuildParam.h"
#include "MobileLobby/LobbyData/SocialData/RankParam.h"
#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"
#include "gameLibs/SocialData/RankParam.h"
#include "gameLibs/SocialData/iFriendParam.h"
#include "gameLibs/SocialData/iGuildParam.h"

namespace {

namespace lobby = MobileLobby::LobbyData::SocialData;
namespace talk = gameLibs::SocialData;
using lobby::SocialEntry;

TEST(SocialRows, LoginTimeBuckets) {
    struct Case {
        int64_t time;
        int64_t stored;
        std::string shown;
    };
    // Times are in minutes and each unit is cut down, not rounded: 1439 / 60 gives 23 hours, 1440
    // is one day, and 43200 is 30 days, shown as one month. A time of -1 is stored as 130000, and
    // 130000 / 43200 gives 3 months.
    const std::vector<Case> cases = {
        {0, 0, "0mins ago"},
        {59, 59, "59mins ago"},
        {60, 60, "1hours ago"},
        {1439, 1439, "23hours ago"},
        {1440, 1440, "1days ago"},
        {43199, 43199, "29days ago"},
        {43200, 43200, "1months ago"},
        {129599, 129599, "2months ago"},
        {129600, 129600, "3months ago"},
        {-1, 130000, "3months ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const rt::Json entry = {{"id", 7}, {"time", c.time}};
        const auto f = lobby::FriendParam::FromEntry(entry);
        const auto g = talk::iGuildParam::FromEntry(entry);
        EXPECT_EQ(f->iLoginTime, c.stored);
        EXPECT_EQ(g->iLoginTime, c.stored);
        EXPECT_EQ(SocialEntry::LoginTimeText(f->iLoginTime), c.shown);
    }
}

TEST(SocialRows, RowsReadTheirEntryKeys) {
    const rt::Json entry = {
        {"id", 1234567890123}, {"name", "นก"},        {"coin", 3000000000}, {"lv", 12},
        {"post", "Leader"},    {"time", 5},           {"game1", 2},         {"VoiceNo", 1003},
        {"pic_type", 3},       {"facebook_id", "fb1"}};
    const auto f = lobby::FriendParam::FromEntry(entry);
    EXPECT_EQ(f->iHstID, 1234567890123);
    EXPECT_EQ(f->iCoin, 3000000000);
    // The status comes from the "game1" key, and the number 2 is kept as text. VoiceNo is likewise
    // text here but a number in the talk module's row below.
    EXPECT_EQ(f->sStatus, "2");
    EXPECT_EQ(f->VoiceNo, "1003");
    EXPECT_EQ(f->facebook_id, "fb1");
    // the lobby's guild rows carry no avatar
    const auto g = lobby::GuildParam::FromEntry(entry);
    EXPECT_EQ(g->sPostName, "Leader");
    EXPECT_EQ(g->facebook_id, "");
    EXPECT_EQ(g->VoiceNo, "");
    const auto tf = talk::iFriendParam::FromEntry(entry);
    EXPECT_EQ(tf->VoiceNo, 1003);
    EXPECT_EQ(tf->pic_type, 3);
    EXPECT_EQ(tf->getProperty("sName").toString(), "นก");
    // a missing key leaves the default
    EXPECT_EQ(lobby::FriendParam::FromEntry({{"id", 1}})->sName, "");
}

TEST(SocialRows, RankRowsKeepCoinsAsTheirFamilyShowsThem) {
    const auto t = talk::RankParam::FromEntry({{"coin", 1000000}, {"score", 4}});
    // The talk module's row stores coins as grouped text, while the lobby's row further down keeps
    // a number that can still be calculated with. A missing "bet_money" reads as "0", not as empty
    // text.
    EXPECT_EQ(t->iCoin, "1,000,000");
    EXPECT_EQ(t->bet_money, "0");
    EXPECT_EQ(talk::RankParam::FromEntry({{"coin", 999}, {"bet_money", 12345678}})->bet_money,
              "12,345,678");
    const auto l = lobby::RankParam::FromEntry({{"coin", 1000000}});
    EXPECT_EQ(l->iCoin, 1000000);
    EXPECT_EQ(SocialEntry::GroupByThrees(-1234), "-1,234");
    // The smallest 64-bit value has no positive counterpart in int64_t, so simply negating it
    // before grouping would overflow.
    EXPECT_EQ(SocialEntry::GroupByThrees(INT64_MIN), "-9,223,372,036,854,775,808");
}

}  // namespace
