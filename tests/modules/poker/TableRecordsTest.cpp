// The table's packet-name table and its plain records: names by rule and by exception, the
// per-hand and full resets, the money text.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "modules/poker/table/TXHGAvatarData.h"
#include "modules/poker/table/TXHGPlayerData.h"
#include "modules/poker/table/TXHGameProtocol.h"
#include "modules/poker/table/TXHParam.h"

namespace {

using modules::poker::TXHGameProtocol;
using modules::poker::TXHGPlayerData;
using modules::poker::TXHParam;

// Walks the members that the protocol object lists and checks each value against the exceptions
// below or, for a name not among them, against RuleValue. A new member that breaks the rule must
// be entered in the map.
TEST(TXHGameProtocol, EveryMemberFollowsTheRuleButTheFifteenExceptions) {
    const std::map<std::string, std::string> exceptions = {
        {"GCT2SRV_GAME_ACTION", "GCT2GWY_ACTION"},
        {"GCT2SRV_REQ_RECONNECT_INFO", "GCT2GWY_REQ_RECONNECT_INFO"},
        {"GCT2SRV_REQ_TABLE_INFO", "GCT2GWY_REQ_TABLE_INFO"},
        {"SRV2GCT_RSP_TABLE_INFO", "GWY2GCT_RSP_TABLE_INFO"},
        {"GCT2SRV_NTF_AUTO_BUY_IN", "GCT2TXH_NTF_AUTO_BUY_IN_PL"},
        {"GCT2SRV_NTF_LEAVE_TABLE", "GCT2GWY_NTF_LEAVE_TABLE"},
        {"SRV2GCT_NTF_LEAVE_TABLE", "GWY2GCT_NTF_LEAVE_TABLE"},
        {"GCT2SRV_NTF_GIFT_PL", "GCT2TXH_REQ_GIFT_PL"},
        {"SRV2GCT_NTF_GIFT_PL", "TXH2GCT_RSP_GIFT_PL"},
        {"GCT2SRV_NTF_FB_WALL", "GCT2GWY_NTF_FB_WALL"},
        {"SRV2GCT_NTF_FB_WALL_PL", "GMS2GCT_NTF_FB_WALL_PL"},
        {"SRV2GCT_RSP_MEDAL_LIST", "GWY2GCT_RSP_MEDAL_LIST"},
        {"GCT2SRV_NTF_CHAT", "GCT2GWY_NTF_CHAT"},
        {"SRV2GCT_NTF_LEVEL_UP_PL", "DBA2GCT_NTF_LEVEL_UP_PL"},
        {"SRV2GCT_NTF_ACHIEVEMENT_PL", "DBA2GCT_NTF_ACHIEVEMENT_PL"}};
    TXHGameProtocol p;
    const auto members = p.Members();
    // The sum is 94. Adding or removing a member has to be matched here.
    EXPECT_EQ(members.size(), 59u + 20u + 15u);
    std::set<std::string> names;
    size_t fixed = 0;
    for (const auto& [name, value] : members) {
        // The insertion fails for a name already in the set, so a member listed twice is caught
        // even if both values are right.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        auto it = exceptions.find(name);
        if (it != exceptions.end()) {
            ++fixed;
            EXPECT_EQ(value, it->second) << name;
        } else {
            EXPECT_EQ(value, TXHGameProtocol::RuleValue(name)) << name;
        }
        // Members are read by name.
        EXPECT_EQ(p.getProperty(name).toString(), value) << name;
    }
    // The loop goes over members, not over exceptions, so an entry whose name is no member would
    // go unnoticed. Counting the matches proves that all fifteen were met.
    EXPECT_EQ(fixed, exceptions.size());
    EXPECT_EQ(p.sPrevProtocolName, "");
}

TEST(TXHGameProtocol, NamesAreUsedLetterForLetter) {
    TXHGameProtocol p;
    // The expected names are written out, not built with RuleValue, so a mistake in the rule
    // itself shows here. SRV becomes TXH on either side of the 2, as in SRV2GCT to TXH2GCT, while
    // SVR, DBA and ZON stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {p.SRV2GCT_NTF_SHOW_FLOP_PL, "TXH2GCT_NTF_SHOW_FLOP_PL"},
        {p.GCT2SRV_NTF_BET_PL, "GCT2TXH_NTF_BET_PL"},
        {p.DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL, "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL"},
        {p.GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL, "GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL"},
        {p.SRV2GCT_NTF_PLAYER_ELIMINATE, "TXH2GCT_NTF_PLAYER_ELIMINATE"},
        {p.ZON2GCT_NTF_PREPARE_TO_START_RACE, "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
        {p.GCT2TXH_REQ_WEEKLY_POT_BOTS_PL, "GCT2TXH_REQ_WEEKLY_POT_BOTS_PL"},
        {p.TXH2GCT_NTF_POT_WINNER_BOTS_PL, "TXH2GCT_NTF_POT_WINNER_BOTS_PL"},
    };
    for (const auto& [value, wire] : cases) EXPECT_EQ(value, wire);
}

// Sets fields of both kinds, those of a single hand and those that outlive it, then resets once.
// Code that starts a hand must not count on this reset to empty the pots or the results.
TEST(TXHParam, HandResetKeepsPotsResultsAndPhase) {
    TXHParam p;
    p.iNowPlayerIndex = 3;
    p.iDealPlayerIndex = 4;
    p.mTableCards = {"a", "b", "c"};
    p.mChooseCardsList = {"x"};
    p.mRaceOutPlayerIndex = {2};
    p.mCachePlayerPktList.push_back({{"proto", "x"}});
    p.iGotJPChip = 5;
    p.iGotJPBonus = 6;
    p.iPlayerHighestBet = 7;
    p.bIsFoldRound = p.bIsKillsAnime = p.bGetJackpot = true;
    p.mPotData.push_back(std::make_shared<modules::poker::TXHGPotData>());
    p.mPotBackData.push_back(std::make_shared<modules::poker::TXHGPotBackData>());
    p.mGameResultData.push_back(std::make_shared<modules::poker::TXHGResultData>());
    p.iGameStatus = 6;
    p.sBGMusic = "3";
    p.bFirstSitProc = false;
    p.ResetParam();
    // No player is -1, because 0 is itself a valid index.
    EXPECT_EQ(p.iNowPlayerIndex, -1);
    EXPECT_EQ(p.iDealPlayerIndex, -1);
    EXPECT_TRUE(p.mTableCards.empty());
    EXPECT_TRUE(p.mChooseCardsList.empty());
    EXPECT_TRUE(p.mRaceOutPlayerIndex.empty());
    EXPECT_TRUE(p.mCachePlayerPktList.empty());
    // The three amounts were 5 + 6 + 7 = 18 before the reset.
    EXPECT_EQ(p.iGotJPChip + p.iGotJPBonus + p.iPlayerHighestBet, 0);
    EXPECT_FALSE(p.bIsFoldRound || p.bIsKillsAnime || p.bGetJackpot);
    EXPECT_EQ(p.mPotData.size(), 1u);
    EXPECT_EQ(p.mPotBackData.size(), 1u);
    EXPECT_EQ(p.mGameResultData.size(), 1u);
    EXPECT_EQ(p.iGameStatus, 6);
    EXPECT_EQ(p.sBGMusic, "3");
    EXPECT_FALSE(p.bFirstSitProc);
}

TEST(TXHParam, MoneyTextAndSeatLayouts) {
    const std::pair<int64_t, std::string> cases[] = {
        {0, "0"}, {100, "100"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"},
        // Amounts beyond 32 bits stay whole.
        {5000000000LL, "5,000,000,000"},
        // A negative amount keeps its sign in front of the first group.
        {-1500, "-1,500"}, {-100, "-100"}};
    // Digits are grouped in threes from the right and the sign is not counted as one. Otherwise
    // -100, with its four characters, would come out as "-,100".
    for (const auto& [amount, text] : cases) EXPECT_EQ(TXHParam::SetCoinUnitShow(amount), text);

    TXHParam p;
    // The size is asserted, not just expected, because the indexing that follows would be
    // undefined on a shorter list.
    ASSERT_EQ(p.mNormalPlayerSeatPos.size(), 9u);
    EXPECT_EQ(p.mNormalPlayerSeatPos[0], (TXHParam::SeatPos{206, 209}));
    EXPECT_EQ(p.mNormalPlayerSeatPos[8], (TXHParam::SeatPos{322, 209}));
    ASSERT_EQ(p.mRacePlayerSeatPos.size(), 5u);
    // Each place gets coordinates that tell its index, place 7 being (7, 70), so a race seat shows
    // which place it was taken from. The casts are needed because braces do not allow an int
    // variable to narrow to double.
    for (int i = 0; i < 9; ++i) p.mNormalPlayerSeatPos[i] = {double(i), double(10 * i)};
    // The race seats hold positions of their own, so a change to the normal seats reaches them
    // through this call.
    p.RebuildRaceSeatPos();
    // The places of the nine-seat layout that the five race seats use, in order: race seat 1 takes
    // place 2, at (2, 20), and race seat 4 takes place 7. Places 1, 3, 6 and 8 are left out.
    const int five[] = {0, 2, 4, 5, 7};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(p.mRacePlayerSeatPos[k], p.mNormalPlayerSeatPos[five[k]]);
    // The view reads amounts and the layout by name.
    p.iBigBlind = 6000000000LL;
    // The amount is above the 32-bit limit of 2,147,483,647, so the read by name must carry 64
    // bits as well.
    EXPECT_EQ(p.getProperty("iBigBlind").toInt(), 6000000000LL);
    EXPECT_EQ(p.getProperty("mRacePlayerSeatPos").toJson().size(), 5u);
}

// Runs both resets on one record, the short one first, so that the fields it leaves alone are
// still filled when the full one comes.
TEST(TXHGPlayerData, ShortResetClearsTheHandFullResetTheOccupant) {
    TXHGPlayerData d;
    d.iHstID = 7;
    d.iChip = 5000000000LL;
    d.iSeatID = 3;
    d.iShowIndex = 4;
    d.iGuildWarPoint = 9;
    d.sStatus = "SIT_PLAYING";
    d.sBetAction = "CALL";
    d.sFinalBetAction = "FOLD";
    d.mHandCards = {"c1", "c2"};
    d.iMoneyBet = 40;
    d.iBlindsStatus = 1;
    d.bNoShowCard = true;
    d.ResetParam();
    EXPECT_TRUE(d.mHandCards.empty());
    // An unset action is the word "NONE", not an empty text, while an unset sStatus is empty.
    // Comparisons elsewhere have to keep the two apart.
    EXPECT_EQ(d.sBetAction, "NONE");
    EXPECT_EQ(d.sFinalBetAction, "NONE");
    EXPECT_EQ(d.iMoneyBet, 0);
    EXPECT_EQ(d.iBlindsStatus, -1);
    EXPECT_FALSE(d.bNoShowCard);
    EXPECT_EQ(d.iHstID, 7);
    EXPECT_EQ(d.iChip, 5000000000LL);
    EXPECT_EQ(d.sStatus, "SIT_PLAYING");
    // The argument true asks for the full reset, which also clears who sits here and his chips.
    d.ResetParam(true);
    EXPECT_EQ(d.iHstID, 0);
    EXPECT_EQ(d.iChip, 0);
    // No seat is -1, since 0 is a real seat, yet the cleared iHstID above is 0.
    EXPECT_EQ(d.iSeatID, -1);
    EXPECT_EQ(d.sStatus, "");
    EXPECT_EQ(d.sRoleSoundID, "1000");
    EXPECT_EQ(d.iPicType, 3);
    EXPECT_EQ(d.iShowIndex, 4) << "a seat keeps its screen place";
    // Like the screen place, the guild-war points survive even the full reset.
    EXPECT_EQ(d.iGuildWarPoint, 9);
}

TEST(TXHGPlayerData, AvatarParamsByIndex) {
    TXHGPlayerData d;
    // With no avatar text at all, even index 0 gives an empty string.
    EXPECT_EQ(d.GetAvatarParam(0), "");
    d.sAvatarInfo = "M-1-2";
    // The text is split at the dashes, so "M-1-2" has items 0 to 2. An index past the end or below
    // zero gives an empty string, not an error.
    const std::pair<int32_t, std::string> cases[] = {{0, "M"}, {1, "1"}, {2, "2"}, {3, ""},
                                                     {19, ""}, {-1, ""}};
    for (const auto& [i, item] : cases) EXPECT_EQ(d.GetAvatarParam(i), item) << i;
    // Two dashes in a row enclose an empty item that keeps its place, so "x" is item 2 and not
    // item 1.
    d.sAvatarInfo = "F--x";
    EXPECT_EQ(d.GetAvatarParam(1), "");
    EXPECT_EQ(d.GetAvatarParam(2), "x");
}

TEST(TXHGAvatarData, ResetGoesBackToTheDefaults) {
    modules::poker::TXHGAvatarData a;
    a.iHstID = 5;
    a.sFileName = "http://pic";
    a.bIsMe = true;
    a.sStatus = "FOLD";
    a.ResetParam();
    // The unset id is -1 here, where the player record's full reset uses 0.
    EXPECT_EQ(a.iHstID, -1);
    EXPECT_EQ(a.sFileName, "Default");
    EXPECT_FALSE(a.bIsMe);
    EXPECT_EQ(a.sStatus, "");
}

}  // namespace
