// The guild-war zone against the test gateway on the manual clock, with its own screens: the
// guild-war screen's match options and winner bonus, the waiting panel with its counter and
// music, the leave request, the zones' war status, the guild-war number, the two envelopes and
// the treasure-vault data.
#include <algorithm>

#include "modules/poker/zone/TXHZBonusUI.h"
#include "modules/poker/zone/TXHZGuildWarUI.h"
#include "modules/poker/zone/TXHZWaitTableUI.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

using modules::poker::TXHZGuildWarUI;
using modules::poker::TXHZWaitTableUI;

// Runs the zone with its own guild-war, waiting and vault screens, so a case clicks real buttons
// and reads real text fields. Server replies still go in through Packet(), and what the client
// sent is read back with Sent(). The race screen stays a recording double.
class ZoneGuild : public ZoneFixture {
protected:
    // ScreenDoubles skips the class names returned here, so the picture loader builds the
    // registered real classes. A screen named here has no recorded calls and no report callback,
    // which is why these cases use Click() and not Report() on it.
    std::vector<std::string> RealScreens() const override {
        return {"TXHZGuildWarUI", "TXHZWaitTableUI", "TXHZRaiderUI"};
    }
    void SetUp() override {
        ZoneFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a shell that may be half built.
        if (HasFatalFailure()) return;
        // These three values show up in the path the waiting cases expect: "th/", then "TXH", then
        // the 4 in mjm004.mp3. Changing one of them changes the expected music file name.
        root->g_mMainInfo->sPatchLangPath = "th/";
        root->g_mOrbParam->sNowGamePath = "TXH";
        root->bc_g_mLocalSetting->sBGMusic = "4";
    }
    // Builds an entry payload of parallel lists, where position i of every list describes option
    // i. With n = 2 the codes are 100 and 101, the blind indexes 1 and 2, the rounds 5 and 6, the
    // scores 10 and 20. match_money_limit keeps its single item whatever n is, so options from 1
    // on have no player limit.
    static rt::Json Options(size_t n) {
        rt::Json p = {{"guild_war_no", 8},
                      {"match_guild_code", rt::Json::array()},
                      {"match_guild_blind", rt::Json::array()},
                      {"match_guild_round", rt::Json::array()},
                      {"match_guild_sorce", rt::Json::array()},
                      {"match_guild_time", rt::Json::array()},
                      {"match_guild_bet_limit", rt::Json::array()},
                      {"match_money_limit", rt::Json::array({"1000"})}};
        for (size_t i = 0; i < n; ++i) {
            p["match_guild_code"].push_back(100 + i);
            p["match_guild_blind"].push_back(i + 1);
            p["match_guild_round"].push_back(5 + i);
            p["match_guild_sorce"].push_back(10 * (i + 1));
            p["match_guild_time"].push_back(30);
            // Option 0 gets 0, which the screen words as no limit. The others get 5000000000,
            // which does not fit in 32 bits, so a narrowing on the way to iBetLimit or to the text
            // would show.
            p["match_guild_bet_limit"].push_back(i == 0 ? 0 : 5000000000LL);
        }
        return p;
    }
    // Reaches the guild zone as a player does: into slot 0 first, because the tab used for the
    // guild zone belongs to the table list screen.
    void InGuildZone(size_t options = 2) {
        ShowWithZones();
        Report("ZoneList_mc", 0, 0);
        // ShowWithZones() has already answered the silent entry, so this reply belongs to the
        // entry that the zone button just asked for.
        Packet(EnterReply(0, 11));
        // The zone list has no guild-war button: the table list's fourth tab.
        TableScreen()->g_mBtnFunProc({rt::Value(1), rt::Value(3)});
        // The match options travel in the payload of this entry reply, so they must be settled
        // before the zone is entered.
        Packet(EnterReply(0, 14, Options(options)));
        // Boxes raised on the way in are dropped, so a case sees only those it causes itself.
        root->boxes.clear();
    }
    // Hides the base class's Screen(path), which casts to ScreenDouble and would give null for a
    // real screen. The result is null when the view at that place is not a TXHZGuildWarUI.
    TXHZGuildWarUI* Screen() const { return dynamic_cast<TXHZGuildWarUI*>(Zone()->ViewAt("GuildWarUI_mc").get()); }
    TXHZWaitTableUI* Wait() const { return dynamic_cast<TXHZWaitTableUI*>(Zone()->ViewAt("WaitTableUI_mc").get()); }
    std::string TextAt(const std::string& path) const {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Zone()->ViewAt(path));
        return t ? t->text() : std::string("<none>");
    }
    // Dispatches the click straight to the view at the path, with no touch position involved. The
    // ASSERT leaves only this helper: after a wrong path the case itself runs on.
    void Click(const std::string& path) {
        auto target = Zone()->ViewAt(path);
        ASSERT_NE(target, nullptr) << path;
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        target->dispatchEvent(click);
    }
    std::string ButtonLabel(const std::string& path) const {
        auto btn = std::dynamic_pointer_cast<rt::SimpleButton>(Zone()->ViewAt(path));
        if (!btn) return "<none>";
        auto up = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(btn->upState());
        auto t = up ? std::dynamic_pointer_cast<rt::TextField>(up->getChildAt(1)) : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    // Tells which file the player was given, not whether it is playing. The waiting case checks
    // the repeat flag, the loading state and the sound channel for that.
    std::string Music() const { return Zone()->g_mBGMPlayer->g_SoundMediaFileName(); }
    // A granted match for option 0 puts the waiting panel up.
    void Matched() {
        Click("GuildWarUI_mc.UI_mc.Match0_btn");
        // The grant is handed directly to the zone's packet hook, so it takes effect without
        // waiting for the request to reach the gateway.
        Packet({{"proto", "GWY2GCT_RSP_MATCH_TABLE"}, {"result", 0}});
    }
};

TEST_F(ZoneGuild, TheScreenOffersTheOptionsOfTheEntryPayload) {
    // Each pair is the number of options in the payload and the number of buttons that must show.
    // Four options give three buttons, since the screen has only Match0 to Match2.
    for (const auto& [options, buttons] : {std::pair<size_t, int>{2, 2}, std::pair<size_t, int>{4, 3}}) {
        SCOPED_TRACE(options);
        // The test framework has already run SetUp once, so each round tears down first and starts
        // on a fresh shell. The language texts have to follow SetUp, which fills ZoneMsg1 to
        // ZoneMsg22 with "zone1" to "zone22".
        TearDown();
        SetUp();
        auto& lang = root->g_mLanguageObj;
        // &p0 appears twice to prove that every occurrence is replaced, not just the first.
        lang["ZoneMsg18"] = "B &p0 R &p1 S &p2 &p0";
        // The placeholders stand out of numeric order, so the result shows which value each number
        // takes: &p0 the blind, &p1 the round, &p2 the time, &p3 the bet limit.
        lang["ZoneMsg19"] = "&p0|&p3|&p1|&p2";
        lang["ZoneMsg21"] = "no limit";
        InGuildZone(options);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(Screen()->g_mMatchOptData.size(), options) << "every option is stored";
        for (int i = 0; i < 3; ++i) {
            const std::string btn = "GuildWarUI_mc.UI_mc.Match" + std::to_string(i) + "_btn";
            EXPECT_EQ(Zone()->ViewAt(btn)->visible(), i < buttons) << btn;
        }
        // Blind indexes 1 and 2 of "5/10=5/10=10/20=...".
        EXPECT_EQ(ButtonLabel("GuildWarUI_mc.UI_mc.Match0_btn"), "B 5/10 R 5 S 10 5/10");
        // This label settles that the blind index counts from 0. Positions 0 and 1 of the name
        // list both read "5/10", so option 0 alone could not tell; index 2 gives "10/20" only when
        // counting from 0.
        EXPECT_EQ(ButtonLabel("GuildWarUI_mc.UI_mc.Match1_btn"), "B 10/20 R 6 S 20 10/20");
        EXPECT_EQ(Screen()->g_mMatchOptData[0].sPlayerLimit, "1000");
        EXPECT_EQ(Screen()->g_mMatchOptData[1].sPlayerLimit, "") << "no item in match_money_limit";
        EXPECT_EQ(Screen()->g_mMatchOptData[1].iBetLimit, 5000000000LL);
        EXPECT_EQ(TextAt("GuildWarUI_mc.UI_mc.Title_txt"), "zone16");
        // Option 0 has no bet limit; the match request carries its code and keeps its text.
        Click("GuildWarUI_mc.UI_mc.Match0_btn");
        const rt::Json match = LastSent("GCT2GWY_REQ_MATCH_TABLE");
        EXPECT_EQ(match["zone_id"], 14);
        // The request carries the option's match code, 100 for option 0, and not its blind index,
        // which is 1. The payload is JSON text inside the packet and needs its own parse.
        EXPECT_EQ(rt::Json::parse(match["payload"].get<std::string>())["base_tai_coin"], 100);
        EXPECT_EQ(Zone()->g_sGuildMatchInfo, "5/10|no limit|5|30");
        Click("GuildWarUI_mc.UI_mc.Match1_btn");
        // No reply was given to either request, so the text is stored when the request is made,
        // and a second choice replaces the first: blind "10/20", limit 5000000000, round 6, time
        // 30.
        EXPECT_EQ(Zone()->g_sGuildMatchInfo, "10/20|5000000000|6|30");
    }
}

// The code list decides how many options there are. A sister list that is short, empty or absent
// must leave the field at its empty value, and must not drop the option or read past the list's
// end.
TEST_F(ZoneGuild, ShorterSisterListsAndABlindBeyondTheNamesReadAsEmpty) {
    ShowWithZones();
    Report("ZoneList_mc", 0, 0);
    Packet(EnterReply(0, 11));
    TableScreen()->g_mBtnFunProc({rt::Value(1), rt::Value(3)});
    // InGuildZone() would send well-formed options, so the same way in is walked here with a
    // payload of its own. It has two codes but one blind, no rounds and a bet limit that is not a
    // number.
    Packet(EnterReply(0, 14,
                      {{"guild_war_no", 1},
                       {"match_guild_code", {7, 8}},
                       {"match_guild_blind", {40}},
                       {"match_guild_round", rt::Json::array()},
                       {"match_guild_bet_limit", {"x"}}}));
    ASSERT_EQ(Screen()->g_mMatchOptData.size(), 2u);
    // Blind index 40 lies beyond the ten names in ZoneMsg11, so the blind reads as an empty text.
    EXPECT_EQ(Screen()->g_mMatchOptData[0].sBlind, "");
    EXPECT_EQ(Screen()->g_mMatchOptData[1].iMatchCode, 8);
    EXPECT_EQ(Screen()->g_mMatchOptData[1].iRound, 0);
    // The text "x" cannot be read as a number and becomes 0, the same value as no limit.
    EXPECT_EQ(Screen()->g_mMatchOptData[0].iBetLimit, 0);
    // Without a language table the built-in word for no limit.
    EXPECT_EQ(Screen()->MatchInfoText(Screen()->g_mMatchOptData[0]), "zone19");
    // This screen is never added to a parent, so it has no language table to ask. Option 0 then
    // gives an empty blind, the word for no limit because its bet limit is 0, and 0 for both round
    // and time.
    TXHZGuildWarUI bare;
    EXPECT_EQ(bare.MatchInfoText(Screen()->g_mMatchOptData[0]), "盲注:，無限\n一回合0局，0秒");
}

TEST_F(ZoneGuild, TheWinnerBonusStartsFromTheLoginAndSpinsOnlyANewValue) {
    // The login value must be in place before the zone is entered, because the screen takes its
    // starting bonus from it.
    root->g_mMainInfo->mLogin2 = {{"jackpot_pkguild", 120000}};
    InGuildZone();
    EXPECT_EQ(Screen()->g_iJPBonus, 120000);
    auto* counter = dynamic_cast<modules::poker::TXHZBonusUI*>(Zone()->ViewAt("GuildWarUI_mc.UI_mc.WinnerBonus_mc").get());
    ASSERT_NE(counter, nullptr);
    // Visible: the same value shows without a spin, a new one spins all its places.
    auto spins = [&] { return rt::countOwned(counter->ezOwnerKey()).delayedCalls; };
    // Showing the screen spins the counter too. That spin has to run out first, or its leftover
    // calls would be counted against the update with an unchanged value.
    loop.advance(3000);
    EXPECT_EQ(spins(), 0u);
    Hook("ezUpdateJackpot", {rt::Value(rt::Json{{"type", "pkguild"}, {"jp_money", 120000}})});
    EXPECT_EQ(spins(), 0u);
    Hook("ezUpdateJackpot", {rt::Value(rt::Json{{"type", "pkguild"}, {"jp_money", 130000}})});
    EXPECT_GT(spins(), 0u);
    EXPECT_EQ(Screen()->g_iJPBonus, 130000);
    loop.advance(3000);
    // Hidden: stored without a spin; a later login value does not replace a stored bonus.
    Click("GuildWarUI_mc.UI_mc.Fun0_btn");
    // The screen does not have to be gone at the moment of the click, so the clock moves on before
    // its visibility is checked. The rest of the case only means something once it is hidden.
    loop.advance(1000);
    ASSERT_FALSE(Zone()->ViewAt("GuildWarUI_mc")->visible());
    Hook("ezUpdateJackpot", {rt::Value(rt::Json{{"type", "pkguild"}, {"jp_money", 140000}})});
    EXPECT_EQ(Screen()->g_iJPBonus, 140000);
    EXPECT_EQ(spins(), 0u);
    // A login value of 1 would be easy to spot if it were taken. The stored 140000 must survive,
    // since it came from a later update than the login.
    root->g_mMainInfo->mLogin2 = {{"jackpot_pkguild", 1}};
    Zone()->SetGuildWarUIStatus(true);
    EXPECT_EQ(Screen()->g_iJPBonus, 140000);
    EXPECT_GT(spins(), 0u) << "showing the screen spins the stored bonus";
}

// On the stage as the lobby holds the zone, on a wide screen and on a tall one (where the screen
// fit keeps the tabs and the back button at the top and moves the rest down): while the winner
// bonus spins every place rolls a digit (no place stands empty), once it has stopped it reads the
// figure, every digit and separator whole, and the screen's buttons and tabs read beside it.
TEST_F(ZoneGuild, ThePlayerReadsTheWinnerBonusAndTheButtons) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        TearDown();
        SetUp();
        // The screen values are changed right after SetUp and before the zone is shown, so that
        // the layout is made with them.
        if (!wide) {
            auto& gct = *root->bc_g_mGCTParam;
            gct.bIsWidthScreen = false;
            gct.iMobileModifyPosX = -1;
            gct.iMobileModifyPosY = 20;
        }
        root->g_mMainInfo->mLogin2 = {{"jackpot_pkguild", 1234567}};
        root->g_mMainLayer_mc->addChild(module);
        InGuildZone();
        auto counter = Zone()->ViewAt("GuildWarUI_mc.UI_mc.WinnerBonus_mc");
        ASSERT_NE(counter, nullptr);
        // The counter's texts left to right, each checked readable.
        auto reads = [&] {
            // Paint order need not be reading order, so the texts are sorted by their left edge
            // before they are joined. Each one is also checked for readability against the stage
            // in its current state, rolling or stopped.
            std::vector<std::pair<double, const rt::TextField*>> texts;
            for (const auto& p : layoutcheck::PaintOrder(*counter))
                if (const auto* f = dynamic_cast<const rt::TextField*>(p.obj))
                    texts.push_back({p.box.x, f});
            std::sort(texts.begin(), texts.end());
            std::string out;
            for (const auto& [x, f] : texts) {
                out += f->text();
                EXPECT_EQ(layoutcheck::Unreadable(*f, stage), "");
            }
            return out;
        };
        loop.advance(500);  // spinning: the first stop comes after 1 s
        std::string rolling = reads();
        // The digits seen in mid-spin are not fixed, so each is masked as "d" while separators
        // stay. For 1234567 this gives "d,ddd,ddd"; an empty place would make the text shorter and
        // fail the comparison.
        for (char& c : rolling)
            if (c >= '0' && c <= '9') c = 'd';
        EXPECT_EQ(rolling, "d,ddd,ddd");
        // With the 500 ms above, 3 s have passed by now, and every place must have stopped on its
        // final digit.
        loop.advance(2500);
        EXPECT_EQ(reads(), "1,234,567");
        for (const char* part : {"Fun0_btn", "Fun1_btn", "ZoneTab0_mc", "ZoneTab1_mc",
                                 "ZoneTab2_mc", "Match0_btn", "Match1_btn"})
            EXPECT_EQ(layoutcheck::Unlabelled(
                          *Zone()->ViewAt(std::string("GuildWarUI_mc.UI_mc.") + part), stage),
                      "")
                << part;
    }
}

TEST_F(ZoneGuild, TheWaitingPanelPopsInCountsAndPlaysItsMusicUntilALeave) {
    InGuildZone();
    Matched();
    EXPECT_EQ(Zone()->g_sNowWorkName, "WaitTableUI");
    ASSERT_TRUE(Wait()->visible());
    auto ui = Zone()->ViewAt("WaitTableUI_mc.UI_mc");
    // The panel starts at 0.7 of its size and is at full size 500 ms later. The music is still
    // unset at this point and is set by the time that half second is over.
    EXPECT_DOUBLE_EQ(ui->scaleX(), 0.7);
    EXPECT_EQ(TextAt("WaitTableUI_mc.UI_mc.Info_txt"), "zone19");
    EXPECT_EQ(TextAt("WaitTableUI_mc.UI_mc.Time_txt"), "60");
    EXPECT_EQ(Music(), "");
    loop.advance(500);
    EXPECT_DOUBLE_EQ(ui->scaleX(), 1);
    EXPECT_EQ(Music(), "app-storage:/th/TXH/RoleSound/mjm004.mp3");
    EXPECT_TRUE(Zone()->g_mBGMPlayer->g_bReapt());
    // 60 down to 0 a second apart, then 60 again: a cycle of 61 ticks.
    loop.advance(59500);
    EXPECT_EQ(TextAt("WaitTableUI_mc.UI_mc.Time_txt"), "0");
    loop.advance(1000);
    EXPECT_EQ(TextAt("WaitTableUI_mc.UI_mc.Time_txt"), "60");
    loop.advance(1000);
    EXPECT_EQ(TextAt("WaitTableUI_mc.UI_mc.Time_txt"), "59");
    // Cancel twice: two leave requests, field for field.
    Click("WaitTableUI_mc.UI_mc.Fun0_btn");
    Click("WaitTableUI_mc.UI_mc.Fun0_btn");
    const auto leaves = Sent("GCT2GWY_REQ_LEAVE_WAITTABLE");
    // The first request does not block the second: a player who presses again while no answer has
    // come sends another one.
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0], (rt::Json{{"proto", "GCT2GWY_REQ_LEAVE_WAITTABLE"}, {"zone_id", 14}, {"zone_table_id", "0"}}));
    // Refused: the panel, the music and the match stay.
    Packet(Failed("GWY2GCT_RSP_LEAVE_WAITTABLE", -2, "still matching"));
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "still matching");
    EXPECT_TRUE(Wait()->visible());
    // The match index is the code of the chosen option, 100, and stays set after a refusal because
    // the client is still waiting for a table.
    EXPECT_EQ(Zone()->g_iMatchPlayIndex, 100);
    EXPECT_EQ(Music(), "app-storage:/th/TXH/RoleSound/mjm004.mp3");
    // Granted: panel and music off, the guild-war screen again, the table list at level -1.
    const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
    Packet({{"proto", "GWY2GCT_RSP_LEAVE_WAITTABLE"}, {"result", 0}});
    EXPECT_FALSE(Wait()->visible());
    // The player may keep its file name after a stop, so silence is shown by three things: no
    // repeat, nothing loading and no open channel.
    EXPECT_FALSE(Zone()->g_mBGMPlayer->g_bReapt()) << "the music stopped";
    EXPECT_FALSE(Zone()->g_mBGMPlayer->Loading());
    EXPECT_EQ(Zone()->g_mBGMPlayer->g_SoundMedia_channel(), nullptr);
    EXPECT_EQ(Zone()->g_sNowWorkName, "GuildWarUI");
    EXPECT_EQ(Zone()->g_iMatchPlayIndex, -1);
    EXPECT_EQ(Zone()->g_sGuildMatchInfo, "");
    const auto list = Sent("GCT2GWY_REQ_TABLE_LIST");
    ASSERT_EQ(list.size(), lists + 1);
    EXPECT_EQ(list.back()["zone_id"], 14);
    // Exactly one new list request goes out for the guild zone, with level -1, so the guild-war
    // screen is refreshed once and not twice.
    EXPECT_EQ(rt::Json::parse(list.back()["payload"].get<std::string>())["table_level"], -1);
    const std::string shown = TextAt("WaitTableUI_mc.UI_mc.Time_txt");
    // Two seconds would be two ticks, so an unchanged text shows that the counter's timer was
    // ended and not just hidden along with the panel.
    loop.advance(2000);
    EXPECT_EQ(TextAt("WaitTableUI_mc.UI_mc.Time_txt"), shown) << "the counter stopped";
}

TEST_F(ZoneGuild, ATableWithinHalfASecondClosesThePanelBeforeItsMusic) {
    InGuildZone();
    Matched();
    loop.advance(300);
    Packet(StartTable(5, 50));
    // The table came 300 ms in, before the music was due at 500 ms. Moving on to 1300 ms gives a
    // start that was left pending the time to fire, which the last check would catch.
    loop.advance(1000);
    EXPECT_FALSE(Wait()->visible());
    EXPECT_NE(Music(), "app-storage:/th/TXH/RoleSound/mjm004.mp3");
}

TEST_F(ZoneGuild, TheBackKeyAndLeavingTheForegroundSendTheLeaveRequest) {
    InGuildZone();
    Matched();
    // While the panel is up, the back key is taken as a cancel of the match and must not take the
    // player out of the zone.
    Hook("ezRevMobileKeyEvent", {rt::Value(int64_t{16777238})});
    EXPECT_EQ(Sent("GCT2GWY_REQ_LEAVE_WAITTABLE").size(), 1u);
    EXPECT_TRUE(Sent("GCT2GWY_NTF_LEAVE_ZONE").size() <= 1u) << "no zone leave from the panel";
    // Sent() counts everything since SetUp, so a count that stays at 1 means the deactivation sent
    // nothing in debug mode. With the mode off, the same hook brings it to 2.
    root->g_mOrbParam->bDebugMode = true;
    Hook("ezStageDeactivate");
    EXPECT_EQ(Sent("GCT2GWY_REQ_LEAVE_WAITTABLE").size(), 1u);
    root->g_mOrbParam->bDebugMode = false;
    Hook("ezStageDeactivate");
    EXPECT_EQ(Sent("GCT2GWY_REQ_LEAVE_WAITTABLE").size(), 2u);
}

TEST_F(ZoneGuild, WarStatusUpdatesAKnownZoneAndAsksForTheListOfAnUnknownOne) {
    // Before the first zone list there are no slots: only the request.
    Show();
    Packet({{"proto", "GWY2GCT_NTF_ZONE_WAR_STATUS"}, {"zone_id", 14}, {"is_open", true}});
    // Zone 14 is not known before a list has arrived, so the notice cannot be applied. It asks for
    // the list instead and leaves the war flag alone.
    EXPECT_EQ(Sent("GCT2GWY_REQ_ZONE_LIST").size(), 1u);
    EXPECT_FALSE(root->g_mZoneParam->bGuildWarNow);
    Hook("ezDoGetZoneList");
    Packet(ZoneList(rt::Json::array({{{"zone_name", "TXHZON:GUILD"}, {"zone_id", 14}, {"war_now", false}}})));
    // Counted after the full request and its reply, so the comparisons below see only requests
    // caused by the notices.
    const size_t lists = Sent("GCT2GWY_REQ_ZONE_LIST").size();
    Packet({{"proto", "GWY2GCT_NTF_ZONE_WAR_STATUS"}, {"zone_id", 14}, {"is_open", true}});
    EXPECT_TRUE(Zone()->g_mZoneInfoList[3].bWarStatus);
    EXPECT_TRUE(root->g_mZoneParam->bGuildWarNow);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ZONE_LIST").size(), lists);
    // Zone 99 matches no slot. Its is_open value of false must not clear the guild zone's flag;
    // the only effect is one more list request.
    Packet({{"proto", "GWY2GCT_NTF_ZONE_WAR_STATUS"}, {"zone_id", 99}, {"is_open", false}});
    EXPECT_EQ(Sent("GCT2GWY_REQ_ZONE_LIST").size(), lists + 1);
    EXPECT_TRUE(root->g_mZoneParam->bGuildWarNow);
    // The only-update reply rebuilds the slots without entering anything.
    const size_t entries = Sent("GCT2GWY_REQ_ENTER_ZONE").size();
    // This answers the request that the notice for zone 99 caused. The flag now follows war_now of
    // the list, and the entry count stays the same.
    Packet(ZoneList(rt::Json::array({{{"zone_name", "TXHZON:GUILD"}, {"zone_id", 14}, {"war_now", false}}})));
    EXPECT_FALSE(root->g_mZoneParam->bGuildWarNow);
    EXPECT_EQ(Sent("GCT2GWY_REQ_ENTER_ZONE").size(), entries);
}

TEST_F(ZoneGuild, TheMatchInfoUpdateTakesOnlyTheCurrentZones) {
    ShowWithZones();
    root->g_mZoneParam->iZoneWarNo = 5;
    // Zone 14 is in the list, but the player has not entered a zone yet, so there is no current
    // zone to match and the number stays 5.
    Packet({{"proto", "ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL"}, {"zone_id", 14}, {"guild_war_no", 9}});
    EXPECT_EQ(root->g_mZoneParam->iZoneWarNo, 5) << "no current slot";
    InGuildZone();
    EXPECT_EQ(root->g_mZoneParam->iZoneWarNo, 8) << "the entry payload's number";
    // Zone 11 is known and was entered on the way, yet it is no longer the current one. Only an
    // update for zone 14 may change the number.
    Packet({{"proto", "ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL"}, {"zone_id", 11}, {"guild_war_no", 9}});
    EXPECT_EQ(root->g_mZoneParam->iZoneWarNo, 8);
    Packet({{"proto", "ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL"}, {"zone_id", 14}, {"guild_war_no", 9}});
    EXPECT_EQ(root->g_mZoneParam->iZoneWarNo, 9);
}

TEST_F(ZoneGuild, TheEnvelopesCarryTheirInnerPacketsAsJsonText) {
    ShowWithZones();
    Zone()->SendZonePayloadPkt({{"proto", "GCT2ZON_REQ_SERVERTIME_PL"}});
    EXPECT_EQ(LastSent("GCT2GWY_REQ_ZON_PAYLOAD"),
              (rt::Json{{"proto", "GCT2GWY_REQ_ZON_PAYLOAD"},
                        {"payload", rt::Json{{"proto", "GCT2ZON_REQ_SERVERTIME_PL"}}.dump()}}));
    // Kind 3 on the zone list is a click on Board_mc, which sends the weekly request. The direct
    // call after it sends action 2, so the two envelopes are expected in that order.
    Report("ZoneList_mc", 3, 0);
    Zone()->Pkt_GCT2GWY_ACTION_XYZ(2);
    const auto relayed = Sent("GCT2GWY_ACTION_XYZ");
    ASSERT_EQ(relayed.size(), 2u);
    // The inner packet is compared as text inside "action", which proves that it is sent as a JSON
    // string and not as a nested object.
    EXPECT_EQ(relayed[0], (rt::Json{{"proto", "GCT2GWY_ACTION_XYZ"},
                                    {"xyz", "TXH"},
                                    {"server_id", -1},
                                    {"action", rt::Json{{"proto", "GCT2TXH_REQ_WEEKLY_POT_BOTS_PL"}, {"rows", 100}}.dump()}}));
    EXPECT_EQ(rt::Json::parse(relayed[1]["action"].get<std::string>()),
              (rt::Json{{"proto", "GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY"}}));
}

// The address is put together from a configured path, a configured host and an escaped query. A
// path that is not a plain one on the host is replaced by the built-in path, while a host that is
// more than a plain name has no replacement and gives an empty address.
TEST_F(ZoneGuild, TheGuildRankPageIsBuiltFromCheckedParts) {
    struct Case {
        std::string sPath, sWeb, sWant;
    };
    const std::string builtIn = "/rank/sb/realtime/pokerGuild/index.html?";
    // The player id "a&b=c" must come out as a%26b%3Dc. Left as it is, its & and = would split it
    // into a second query field.
    const std::string query = "guildID=42&hstID=a%26b%3Dc#!/rank";
    const Case cases[] = {
        {"/rank/x.html?", "web.example.com", "https://web.example.com/rank/x.html?" + query},
        {"//evil.example/x?", "web.example.com", "https://web.example.com" + builtIn + query},
        {"/x@evil.example/?", "web.example.com", "https://web.example.com" + builtIn + query},
        {"/x\\y?", "web.example.com", "https://web.example.com" + builtIn + query},
        {"https://evil.example/?", "web.example.com", "https://web.example.com" + builtIn + query},
        {"/x:1/?", "web.example.com", "https://web.example.com" + builtIn + query},
        {"/rank/x.html?", "web.example.com@evil.example", ""},
        {"/rank/x.html?", "web.example.com/x", ""},
    };
    InGuildZone();
    root->g_mPlayerParam->iGuildID = 42;
    root->bc_g_mGCTParam->sPlayerID = "a&b=c";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sPath + " " + c.sWeb);
        Zone()->g_sGuildRankUrl = c.sPath;
        root->g_mOrbParam->sWebIP = c.sWeb;
        EXPECT_EQ(Zone()->RealTimeRankUrl(), c.sWant);
    }
    // The rank button opens it in the web view for the current slot; a refused page opens nothing.
    Zone()->g_sGuildRankUrl = builtIn;
    // The last case of the loop left a refused host behind, so a good one is set again before the
    // button is tried.
    root->g_mOrbParam->sWebIP = "web.example.com";
    root->lines.clear();
    Click("GuildWarUI_mc.UI_mc.Fun1_btn");
    auto opened = [&] {
        // The web view is recognised by the line the shell logs when it opens one. The lines are
        // cleared before each click, because the line of the first opening would otherwise still
        // be found after the refused one.
        return std::any_of(root->lines.begin(), root->lines.end(), [](const std::string& l) {
            return l.find("ShowStageWebView : Rank_3") != std::string::npos;
        });
    };
    EXPECT_TRUE(opened());
    root->lines.clear();
    root->g_mOrbParam->sWebIP = "web.example.com@evil.example";
    Click("GuildWarUI_mc.UI_mc.Fun1_btn");
    EXPECT_FALSE(opened());
}

TEST_F(ZoneGuild, TheWeeklyReplyOpensTheVaultPanelWithTheLatestNotice) {
    ShowWithZones();
    auto vault = Zone()->ViewAt("ZoneList_mc.RaiderUI_mc");
    ASSERT_NE(vault, nullptr);
    // Both notices arrive before the panel is opened and differ only in box_seq, so the number
    // shown later tells which of them was kept: 4, not 3.
    Packet({{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY"}, {"box_seq", 3}, {"total_bots", 1}, {"target_bots", 2}});
    Packet({{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY"}, {"box_seq", 4}, {"total_bots", 1}, {"target_bots", 2}});
    Packet({{"proto", "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY"},
            {"this_week", {{"duration", "1-7"}, {"my_rank", ""}, {"top_rank", rt::Json::array()}}}});
    EXPECT_TRUE(vault->visible());
    EXPECT_EQ(TextAt("ZoneList_mc.RaiderUI_mc.Infor1_mc.No_txt"), "4") << "the latest notice wins";
    // The count in this text is 0 although both notices carry total_bots 1, so it is not taken
    // from them. The weekly reply names no count either.
    EXPECT_EQ(TextAt("ZoneList_mc.RaiderUI_mc.Infor1_mc.Info2_txt"), "ผู้เล่นมีพลทหารจำนวน 0");
}
}  // namespace
}  // namespace zonetest
