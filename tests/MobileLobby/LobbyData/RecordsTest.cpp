/*
 * Checks the plain data records of the lobby: what they save and restore, which fields a reset
 * touches, and how they behave when reached by name. SettingParam gets the closest look, since its
 * saved form has to stay readable across older entries. The resets are tested from both sides,
 * with fields that must return to their defaults and fields that must survive. Records are also
 * shared through rt::Value, where a write by name has to show up in the typed object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"

namespace {

using namespace MobileLobby::LobbyData;

TEST(SettingParam, SavedFormHasTheTenKeysInOrder) {
    SettingParam s;
    s.sBGMusic = "0";
    s.mExtendParam["bAutoBuyIn"] = true;
    const rt::Json saved = s.GetLocSaveParam();
    std::vector<std::string> keys;
    // Keys are collected in iteration order and compared as a sequence, so the JSON object must
    // keep insertion order; sorted by name, "bPlayerAgreeWeGetInfo" would come first.
    for (const auto& [k, v] : saved.items()) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"sBGMusic", "sSoundEff", "sVoice", "sClientVer",
                                        "bShowGuildChat", "bSuggest", "mExtendParam", "bPlayerRule",
                                        "isOpneDay", "bPlayerAgreeWeGetInfo"}));
    // GetSaveParamCount must grow with the saved keys, because a full restore is recognised by
    // comparing its result with this count.
    EXPECT_EQ(static_cast<size_t>(s.GetSaveParamCount()), keys.size());
    EXPECT_EQ(saved["sBGMusic"], "0");
    EXPECT_EQ(saved["mExtendParam"]["bAutoBuyIn"], true);
    // the session key is never part of the save
    s.sSessionKey = "session-key";
    EXPECT_EQ(s.GetLocSaveParam().dump().find("session-key"), std::string::npos);
}

TEST(SettingParam, RestoreCountsWhatItCopiedAndResetKeepsTheRest) {
    SettingParam stored;
    stored.sBGMusic = "0";
    stored.bPlayerRule = false;
    stored.isOpneDay = "2024/1/2";
    const rt::Json full = stored.GetLocSaveParam();

    SettingParam s;
    EXPECT_EQ(s.SetLocSaveParam(full), s.GetSaveParamCount());
    EXPECT_EQ(s.sBGMusic, "0");
    EXPECT_FALSE(s.bPlayerRule);

    // An older entry with only the first seven keys leaves the last three as they were.
    rt::Json seven = rt::Json::object();
    int n = 0;
    for (const auto& [k, v] : full.items()) {
        if (n++ < 7) seven[k] = v;
    }
    seven["sUnknownKey"] = 1;
    SettingParam older;
    older.bPlayerRule = true;
    older.isOpneDay = "kept";
    // Eight keys go in and seven are counted: the unknown one is neither counted nor added as a
    // property, and keys that are absent leave their fields alone.
    EXPECT_EQ(older.SetLocSaveParam(seven), 7);
    EXPECT_TRUE(older.bPlayerRule);
    EXPECT_EQ(older.isOpneDay, "kept");
    EXPECT_FALSE(older.hasProperty("sUnknownKey"));

    s.sSessionKey = "k";
    s.mExtendParam["x"] = 1;
    // The reset returns the music setting to "3" and empties the map, but keeps the rule flag, the
    // stored day and the session key. Code that needs those cleared has to do it separately.
    s.ResetParam();
    EXPECT_EQ(s.sBGMusic, "3");
    EXPECT_TRUE(s.mExtendParam.empty());
    EXPECT_FALSE(s.bPlayerRule);
    EXPECT_EQ(s.isOpneDay, "2024/1/2");
    EXPECT_EQ(s.sSessionKey, "k");
}

TEST(SettingParam, StoredMapThatIsNotAnObjectIsNotTaken) {
    SettingParam s;
    s.mExtendParam["saveTxt0"] = "hi";
    // Two keys are offered and one is counted. The bad map is skipped without losing the current
    // entries, and the key after it is still read.
    EXPECT_EQ(s.SetLocSaveParam({{"mExtendParam", "broken"}, {"sVoice", "0"}}), 1);
    EXPECT_EQ(s.mExtendParam["saveTxt0"], "hi");
    EXPECT_EQ(s.sVoice, "0");
}

TEST(Records, ResetsAndClearsTouchOnlyTheirFields) {
    MissionParam m;
    m.iMissionStep = 2;
    m.mMissionList.push_back({{"prize_status", 1}});
    // Called by name, so this also fails if the method is not registered under "ClearData".
    m.callMethod("ClearData");
    EXPECT_EQ(m.iMissionStep, -1);
    EXPECT_TRUE(m.mMissionList.is_array() && m.mMissionList.empty());

    GameLinkData::ZoneParam z;
    z.sZoneTypeName = "dcecoin";
    z.iZoneWarNo = 7;
    z.bNewbieGuide = z.bNewbieFinish = z.bGuildWarNow = true;
    // Above 2,147,483,647, so the field has to be wider than 32 bits.
    z.iGuildBonus = 3'000'000'000;
    z.EQ_ZoneID = 5;
    z.EQ_smallzone = true;
    z.mZoneInfo["iSelectZoneIndex"] = 1;
    z.mGameListInfo["TRIDIE"] = 1;
    z.ResetParam();
    EXPECT_EQ(z.sZoneTypeName, "");
    EXPECT_EQ(z.iZoneWarNo, -1);
    EXPECT_FALSE(z.bNewbieGuide || z.bNewbieFinish || z.bGuildWarNow);
    EXPECT_EQ(z.iGuildBonus, 0);
    EXPECT_TRUE(z.mZoneInfo.empty());
    // These three were set above and must outlive the reset, unlike mZoneInfo.
    EXPECT_EQ(z.EQ_ZoneID, 5);
    EXPECT_TRUE(z.EQ_smallzone);
    EXPECT_TRUE(z.mGameListInfo.contains("TRIDIE"));
}

TEST(Records, SharedRecordChangedByNameIsSeenByEveryHolder) {
    auto player = std::make_shared<PlayerParam>();
    // The value holds the same object as the shared pointer, not a copy; the write through it
    // below is then read back through the typed pointer.
    rt::Value held(std::static_pointer_cast<rt::Object>(player));
    // Coins above the 32-bit range survive a by-name write.
    ASSERT_TRUE(held.objectPtr()->setProperty("iPlayCoin", int64_t{5'000'000'000}));
    EXPECT_EQ(player->iPlayCoin, 5'000'000'000);
    EXPECT_EQ(player->getProperty("sIsAccountLink").toString(), "0");
    EXPECT_EQ(player->getProperty("iGuildChatIndex").toInt(), -1);
    EXPECT_EQ(player->getProperty("sFirstGameType").toString(), "LOB");

    GameParam g;
    EXPECT_EQ(g.getProperty("iGameID").toInt(), -1);
    EXPECT_EQ(g.getProperty("sRoleSoundPath").toString(), "RoleSound/");
}

TEST(LobbyParam, LevelNamesOutsideTheListsHaveIndexMinusOne) {
    LobbyParam l("iOS 17");
    EXPECT_EQ(l.sDeviceOS, "iOS 17");
    // Indexes count from 0, so with 32 names the last one is at 31.
    EXPECT_EQ(l.sOrbLevelList.size(), 32u);
    EXPECT_EQ(l.GetLevelIndex("書僮"), 1);
    EXPECT_EQ(l.GetLevelIndex("太上皇"), 31);
    EXPECT_EQ(l.GetLevelIndex("LEVEL 1"), -1);
    EXPECT_EQ(l.GetMemberLVIndex("VIP"), 6);
    EXPECT_EQ(l.GetMemberLVIndex("S.VIP"), -1);
}

}  // namespace
