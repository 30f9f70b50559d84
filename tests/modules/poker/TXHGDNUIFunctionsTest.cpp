// The bottom bar's function buttons, cool-downs, message line, stay-time countdown, guild-war
// limit, achievement clip and mask on the manual clock, and a release in the middle of all of it.
#include <gtest/gtest.h>

#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/BottomBarFixture.h"

namespace pokertest {
namespace {

using Names = std::vector<std::string>;

// Adds nothing to BottomBar; the separate type gives these tests their own suite name while
// sharing its bar, table, clock and helpers.
class TXHGDNUIFunctions : public BottomBar {};

TEST_F(TXHGDNUIFunctions, TheDesignHoldsEveryNameTheBarUses) {
    Make();
    // A dot steps into a nested clip, so "RaiseMenu_mc.Value0_mc.Value_txt" needs all three names
    // to exist in the design. Renaming any part of a path here breaks the lookup.
    const char* paths[] = {"Cmd0_btn",
                           "Cmd1_btn",
                           "Cmd2_btn",
                           "Cmd3_btn",
                           "Cmd4_btn",
                           "Cmd5_btn",
                           "Value0_mc.Value_txt",
                           "Value1_mc.Value_txt",
                           "CmdBG_mc",
                           "RaiseMenuBG_mc",
                           "RaiseMenu_mc.Fun0_btn",
                           "RaiseMenu_mc.Fun1_btn",
                           "RaiseMenu_mc.Fun2_btn",
                           "RaiseMenu_mc.Fun3_btn",
                           "RaiseMenu_mc.Fun4_btn",
                           "RaiseMenu_mc.Value0_mc.Value_txt",
                           "RaiseMenu_mc.Value1_mc.Value_txt",
                           "RaiseMenu_mc.Value2_mc.Value_txt",
                           "IdleOpt_mc.Fun0_mc.Opt_mc",
                           "IdleOpt_mc.Fun1_mc.Opt0_mc",
                           "IdleOpt_mc.Fun1_mc.Opt1_mc",
                           "IdleOpt_mc.Fun1_mc.Value_mc.Value_txt",
                           "IdleOpt_mc.Fun2_mc.Opt_mc",
                           "BetSuggest_mc",
                           "Fun0_btn",
                           "Fun1_btn",
                           "Fun2_btn",
                           "Fun3_btn",
                           "Fun4_btn",
                           "Fun5_btn",
                           "Fun6_btn",
                           "Raiderfun_mc.Progress_mc.Progress_mc",
                           "Raiderfun_mc.Chest_btn",
                           "Chestfun_mc.time_txt",
                           "Chestfun_mc.coin_mc.Num4_mc",
                           "RaceMsg_mc.Msg_txt",
                           "UIMask_mc",
                           "AnimeLayer_mc",
                           "BuyInUI_mc",
                           "GiftUI_mc",
                           "GiftSelectUI_mc",
                           "PlayerInfo_mc",
                           "SelectCardUI_mc",
                           "RaceBuy_mc",
                           "CitationAnime_mc",
                           "NewHandGoing_mc",
                           "RaiderUI_mc",
                           "SimpleInfo_mc",
                           "DebugUI_mc"};
    // EXPECT rather than ASSERT lets the loop run on, so one run lists every missing path by name.
    for (const char* path : paths) EXPECT_NE(bar->child(path), nullptr) << path;
    for (const char* tick : {"IdleOpt_mc.Fun0_mc.Opt_mc", "IdleOpt_mc.Fun1_mc.Opt0_mc"})
        EXPECT_EQ(ClipAt(tick)->totalFrames(), 2) << tick;
    // SetRaceMessage picks one of these two frames with its third argument: 1 lands on frame 2, as
    // the message test checks.
    EXPECT_EQ(ClipAt("RaceMsg_mc")->totalFrames(), 2);
    EXPECT_EQ(ClipAt("Raiderfun_mc")->totalFrames(), 3);
    EXPECT_EQ(ClipAt("Chestfun_mc.coin_mc")->totalFrames(), 5);
    EXPECT_EQ(ClipAt("Chestfun_mc.coin_mc.Num0_mc")->totalFrames(), 10);
    auto marker = ClipAt("BetSuggest_mc");
    EXPECT_TRUE(marker->hasLabel("ai_0") && marker->hasLabel("ai_1"));
    // The achievement clip is not part of the bar's own tree; it is created from the domain by
    // class name and joins AnimeLayer_mc only when SetAchievementAnime runs. The ASSERT after the
    // cast matters because the lines below dereference the result.
    auto anime = domain->instance("TXHGAchieveAnimeUI");
    auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(anime);
    ASSERT_NE(clip, nullptr);
    // These lengths bound the pulse counts in the achievement test: 95 pulses must run past 93
    // frames and 160 past 154. A longer animation in the design needs larger counts there.
    EXPECT_EQ(clip->childAs<rt::MovieClip>("LevelUpAnime_mc")->totalFrames(), 93);
    EXPECT_EQ(clip->childAs<rt::MovieClip>("AchieveAnime_mc")->totalFrames(), 154);
    EXPECT_NE(clip->child("AchieveAnime_mc.Anime_mc.Msg_txt"), nullptr);
    EXPECT_TRUE(clip->childAs<rt::MovieClip>("AchieveAnime_mc.Anime_mc.Achieve_mc")->hasLabel("1"));
    EXPECT_NE(clip->child("LevelUpAnime_mc.Level_mc"), nullptr);
    // Construction: the mask and the re-buy button hidden, the passive layers take no touches.
    EXPECT_FALSE(Shows("UIMask_mc"));
    EXPECT_FALSE(
        std::dynamic_pointer_cast<rt::InteractiveObject>(At("SimpleInfo_mc"))->mouseEnabled());
    EXPECT_FALSE(
        std::dynamic_pointer_cast<rt::InteractiveObject>(At("RaceMsg_mc"))->mouseEnabled());
}

TEST_F(TXHGDNUIFunctions, EachTableTypeKeepsItsButtons) {
    struct Case {
        const char* type;
        bool rebuy, limit;
        int32_t funMax;
    };
    // Only the race bar owns Fun7_btn, which is why its g_iFunBtnMax is 8 while the others stop at
    // 7, and only the guild bar owns GuildBetLimit_mc.
    for (const Case& c : {Case{"txhpoker", false, false, 7}, Case{"txhallin", false, false, 7},
                          Case{"txhrace", true, false, 8}, Case{"txhguild", false, true, 7}}) {
        SCOPED_TRACE(c.type);
        // No bar exists on the first pass. On later passes the old one has to leave the table
        // before Make builds the next, or two bars would sit there together.
        if (bar) table->removeChild(bar.get());
        Make(c.type);
        EXPECT_EQ(bar->child("Fun7_btn") != nullptr, c.rebuy);
        EXPECT_EQ(bar->child("GuildBetLimit_mc") != nullptr, c.limit);
        EXPECT_EQ(bar->g_iFunBtnMax, c.funMax);
        for (int i = 0; i <= 6; ++i) {
            Tap("Fun" + std::to_string(i) + "_btn");
            // A tap arrives as "0,<index>", and Take empties the list as it returns it, so each
            // comparison covers only the taps since the previous Take.
            EXPECT_EQ(Take(), Names{"0," + std::to_string(i)});
            loop.advance(2000);  // past the gift button's guard
        }
        // These two clips report 8 and 9, leaving index 7 to Fun7_btn even on bars that lack it.
        // Both taps come before a single Take, so their order is checked too.
        Tap("Raiderfun_mc");
        Tap("Chestfun_mc");
        EXPECT_EQ(Take(), (Names{"0,8", "0,9"}));
        if (!c.rebuy) continue;
        EXPECT_FALSE(Shows("Fun7_btn"));
        Tap("Fun7_btn");
        EXPECT_EQ(Take(), Names{}) << "armed only by its operation";
        // Called twice on purpose: if each call added another listener, the single tap below would
        // give "0,7" twice.
        Call("SetRaceReBuyInBtnStatus", {true});
        Call("SetRaceReBuyInBtnStatus", {true});
        EXPECT_TRUE(Shows("Fun7_btn"));
        Tap("Fun7_btn");
        EXPECT_EQ(Take(), Names{"0,7"}) << "one registration, one report";
        Call("SetRaceReBuyInBtnStatus", {false});
        Tap("Fun7_btn");
        EXPECT_EQ(Take(), Names{});
    }
}

TEST_F(TXHGDNUIFunctions, TheSitDownButtonSwapsWithTheEmoteAndGiftButtons) {
    Make();
    // The third pass repeats the first state, so the swap is proved in both directions and not
    // just away from the initial layout.
    for (bool sit : {true, false, true}) {
        SCOPED_TRACE(sit);
        Call("SetSitAndBuyInBtnStatus", {sit});
        EXPECT_EQ(Shows("Fun5_btn"), sit);
        EXPECT_EQ(Shows("Fun3_btn"), !sit);
        EXPECT_EQ(Shows("Fun4_btn"), !sit);
        // Both buttons are tapped whichever one is showing. The one-entry result therefore proves
        // that the visible button reports and also that the hidden one stays silent.
        Tap("Fun5_btn");
        Tap("Fun3_btn");
        EXPECT_EQ(Take(), sit ? Names{"0,5"} : Names{"0,3"});
    }
    Call("ShowGuildLineBtn");
    EXPECT_FALSE(Shows("Fun0_btn"));
}

TEST_F(TXHGDNUIFunctions, TheGiftButtonTakesOneTapInTwoSecondsUntilTheShopAnswers) {
    Make();
    struct Step {
        int64_t at;  // ms after the first tap
        bool clear;  // the shop's reply came first
        bool reported;
    };
    // A reported tap closes the button for 2000 ms, and the end is inclusive: 1999 is dropped,
    // 2000 counts. The dropped tap at 1999 does not extend the wait. The clear lets 2600 through
    // although only 600 ms have passed since 2000, and that tap starts a fresh wait, so 4599 is
    // dropped and 4600 counts.
    const Step steps[] = {{0, false, true},     {1999, false, false}, {2000, false, true},
                          {2500, false, false}, {2600, true, true},   {4599, false, false},
                          {4600, false, true}};
    const int64_t start = loop.getTimer();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The table holds times from the first tap, but advance takes a difference; going from
        // 2000 to 2500 moves the clock by 500.
        loop.advance(start + s.at - loop.getTimer());
        if (s.clear) Call("ClearSendGiftBtnCDTime");
        Tap("Fun4_btn");
        EXPECT_EQ(Take(), s.reported ? Names{"0,4"} : Names{});
    }
}

TEST_F(TXHGDNUIFunctions, CoolDownsDimTheButtonAndGiveItBackAfterTheirTime) {
    struct Case {
        const char* op;
        const char* reset;
        const char* button;
        int64_t ms;
    };
    for (const Case& c : {Case{"SetSendGiftCDTime", "ResetSendGiftBtnStatus", "Fun4_btn", 10000},
                          Case{"SetSendMoodCDTime", "ResetSendMoodBtnStatus", "Fun3_btn", 3000}}) {
        SCOPED_TRACE(c.op);
        if (bar) table->removeChild(bar.get());
        Make();
        auto btn = bar->childAs<rt::SimpleButton>(c.button);
        ASSERT_NE(btn, nullptr);
        // Index 3 is the digit after "Fun", so "Fun4_btn" gives "0,4". The left side must be a
        // std::string for the char to be appended; added to a plain literal it would only offset
        // the pointer.
        const std::string report = std::string("0,") + c.button[3];
        Call(c.op);
        EXPECT_DOUBLE_EQ(btn->alpha(), 0.3);
        // Either flag being off is enough to pass here, whereas the check after the cool-down
        // demands both on.
        EXPECT_FALSE(btn->mouseEnabled() && btn->enabled());
        loop.advance(c.ms - 50);
        Tap(c.button);
        EXPECT_EQ(Take(), Names{}) << "cooling";
        EXPECT_DOUBLE_EQ(btn->alpha(), 0.3);
        // Together with the advance above this lands 200 ms past the end, for the gift button at
        // 10200 ms, which leaves room for a restore that comes slightly after the exact time.
        loop.advance(250);
        EXPECT_DOUBLE_EQ(btn->alpha(), 1) << "back within a tenth after its time";
        EXPECT_TRUE(btn->mouseEnabled() && btn->enabled());
        Tap(c.button);
        EXPECT_EQ(Take(), Names{report});
        // A table start gives the button back at once.
        loop.advance(2000);
        // By the tap after the reset, 2500 ms have passed since the last reported one, so the gift
        // button's own two-second guard cannot swallow it and be mistaken for a failed reset.
        Call(c.op);
        loop.advance(500);
        Call(c.reset);
        EXPECT_DOUBLE_EQ(btn->alpha(), 1);
        Tap(c.button);
        EXPECT_EQ(Take(), Names{report});
        // Runs beyond the moment the cancelled cool-down would have ended. The owner count below
        // then shows that its timer is really gone, not just without visible effect.
        loop.advance(c.ms + 1000);
        EXPECT_DOUBLE_EQ(btn->alpha(), 1) << "the stopped cool-down does not come back";
        EXPECT_EQ(rt::countOwned(kOwner).total(), 0u);
    }
}

TEST_F(TXHGDNUIFunctions, TheStayTimeCountsDownOncePerSecondAndTicksAtThreeLeft) {
    struct Case {
        int32_t start;
        // Entry s is the state s seconds after the call. Zero stays on screen for a full second:
        // from 5 it shows at s = 5 and the line hides at s = 6, with one more entry to prove it
        // stays hidden.
        Names texts;  // the line at each whole second from the start, "" hidden
        // Must be as long as texts, since both are read with the same index; "-" stands for a
        // second without a report. The tick "5,0" comes when the count falls to 3, so starting at
        // 3 gives none.
        Names reports;
    };
    const Case cases[] = {
        {5,
         {"Stay 5 s", "Stay 4 s", "Stay 3 s", "Stay 2 s", "Stay 1 s", "Stay 0 s", "", ""},
         {"-", "-", "5,0", "-", "-", "-", "-", "-"}},
        {3,
         {"Stay 3 s", "Stay 2 s", "Stay 1 s", "Stay 0 s", "", ""},
         {"-", "-", "-", "-", "-", "-"}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The remaining seconds replace "&p1" in the template, and the first text is written at
        // once, which is why entry 0 is checked without moving the clock.
        Call("SetStayRaceTime", {"Stay &p1 s", c.start});
        for (size_t s = 0; s < c.texts.size(); ++s) {
            SCOPED_TRACE(s);
            if (s > 0) loop.advance(1000);
            // Visibility is asked first because a hidden line may still hold its last text.
            EXPECT_EQ(Shows("RaceMsg_mc") ? Text("RaceMsg_mc.Msg_txt") : "", c.texts[s]);
            const Names got = Take();
            EXPECT_EQ(got, c.reports[s] == std::string("-") ? Names{} : Names{c.reports[s]});
        }
    }
    // Stopped without arguments and by the hand reset: the last text stays, nothing counts on.
    for (const char* stop : {"SetStayRaceTime", "ResetHandUI"}) {
        SCOPED_TRACE(stop);
        Call("SetStayRaceTime", {"Left &p1", 5});
        loop.advance(1000);
        // One second has passed, so the line reads "Left 4". Had the count gone on, it would have
        // reached 3 within the next second and reported a tick, which the empty Take rules out.
        Call(stop);
        loop.advance(10000);
        EXPECT_EQ(Text("RaceMsg_mc.Msg_txt"), "Left 4");
        EXPECT_EQ(Take(), Names{});
    }
}

TEST_F(TXHGDNUIFunctions, AMessageHidesAfterItsTimeUnlessANewerOneReplacesIt) {
    Make();
    // The arguments are the text, the seconds to show it, the frame choice and the font size. With
    // 7.0 the line must still show at 6900 ms and be gone at 7100.
    Call("SetRaceMessage", {"Blinds up", 7.0, 1, 30});
    EXPECT_TRUE(Shows("RaceMsg_mc"));
    EXPECT_EQ(ClipAt("RaceMsg_mc")->currentFrame(), 2);
    auto txt = bar->childAs<rt::TextField>("RaceMsg_mc.Msg_txt");
    EXPECT_EQ(txt->defaultTextFormat()->size.value_or(0), 30);
    loop.advance(6900);
    EXPECT_TRUE(Shows("RaceMsg_mc"));
    loop.advance(200);
    EXPECT_FALSE(Shows("RaceMsg_mc"));

    Call("SetRaceMessage", {"Table balanced", 7.0, 0, 14});
    loop.advance(5000);
    // Replaces the first message 5 s in. The first hide was due at 7 s, so the line still showing
    // at 8 s proves it was cancelled; the second is due at 12 s and is checked at 12.1.
    Call("SetRaceMessage", {"Tables merged", 7.0, 0, 14});
    loop.advance(3000);
    EXPECT_TRUE(Shows("RaceMsg_mc")) << "the first one's hide was cancelled";
    EXPECT_EQ(Text("RaceMsg_mc.Msg_txt"), "Tables merged");
    loop.advance(4100);
    EXPECT_FALSE(Shows("RaceMsg_mc"));
    // Without a time it stays; without a text it hides at once.
    Call("SetRaceMessage", {"Final table", 0.0, 0, 14});
    loop.advance(60000);
    EXPECT_TRUE(Shows("RaceMsg_mc"));
    Call("SetRaceMessage");
    EXPECT_FALSE(Shows("RaceMsg_mc"));
    // Markup only where the caller coloured words.
    Call("SetRaceMessage", {"<font color='#ff0000'>Guild</font> war", 0.0, 0, 14});
    EXPECT_EQ(Text("RaceMsg_mc.Msg_txt"), "Guild war");
    Call("SetRaceMessage", {"<b>Guild</b> war", 0.0, 0, 14});
    EXPECT_EQ(Text("RaceMsg_mc.Msg_txt"), "<b>Guild</b> war");
}

TEST_F(TXHGDNUIFunctions, TheGuildWarLimitShowsItsTipWhileHeld) {
    Make("txhguild");
    Call("SetGuildWarLimitInfo", {int64_t{1234567}, "Bet at most this"});
    EXPECT_EQ(Text("GuildBetLimit_mc.Chip_txt"), "1,234,567");
    EXPECT_EQ(Text("GuildBetLimit_mc.Tip_mc.Msg_txt"), "Bet at most this");
    // A negative limit blanks the number instead of printing "-1".
    Call("SetGuildWarLimitInfo", {int64_t{-1}, ""});
    EXPECT_EQ(Text("GuildBetLimit_mc.Chip_txt"), "");
    EXPECT_EQ(Text("GuildBetLimit_mc.Tip_mc.Msg_txt"), "Bet at most this")
        << "an empty tip keeps it";
    EXPECT_FALSE(Shows("GuildBetLimit_mc.Tip_mc"));
    // Letting go and sliding off the clip must both close the tip; handling only the release would
    // leave it open when the pointer moves away first.
    for (std::string_view end : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT}) {
        Dispatch("GuildBetLimit_mc", rt::MouseEvent::MOUSE_DOWN);
        EXPECT_TRUE(Shows("GuildBetLimit_mc.Tip_mc"));
        Dispatch("GuildBetLimit_mc", end);
        EXPECT_FALSE(Shows("GuildBetLimit_mc.Tip_mc"));
    }
    Call("SetDNUIMaskStatus", {true});
    EXPECT_TRUE(Shows("UIMask_mc"));
    Call("SetDNUIMaskStatus", {false});
    EXPECT_FALSE(Shows("UIMask_mc"));
}

TEST_F(TXHGDNUIFunctions, TheAchievementClipPlaysAndHidesItselfByItsScripts) {
    Make();
    auto layer = bar->childAs<rt::DisplayObjectContainer>("AnimeLayer_mc");
    ASSERT_NE(layer, nullptr);
    // Kind 0 is the level-up animation, and iLevelID picks the frame of Level_mc, so 7 gives frame
    // 7.
    Call("SetAchievementAnime", {0, rt::Value(rt::Json{{"iLevelID", 7}})});
    ASSERT_EQ(layer->numChildren(), 1);
    auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(0));
    auto level = clip->childAs<rt::MovieClip>("LevelUpAnime_mc");
    EXPECT_TRUE(level->visible());
    EXPECT_EQ(level->currentFrame(), 2);
    EXPECT_EQ(clip->childAs<rt::MovieClip>("LevelUpAnime_mc.Level_mc")->currentFrame(), 7);
    EXPECT_FALSE(clip->child("AchieveAnime_mc")->visible());
    // The clip starts on frame 2 of 93, so 95 pulses carry it past its end with a few to spare.
    // Being back on frame 1 afterwards shows that it stopped there and did not start another
    // round.
    for (int i = 0; i < 95; ++i) stage->pulse();
    EXPECT_FALSE(level->visible()) << "its last picture hides it";
    EXPECT_EQ(level->currentFrame(), 1);

    // Kind 1 is the medal, chosen by frame label and not by number, so sAchievement is a string.
    // The clip fetched after the first call shows the result, so the bar reuses the same instance.
    Call("SetAchievementAnime",
         {1, rt::Value(rt::Json{{"sAchievement", "12"}, {"sMsg", "Won 10 hands"}})});
    auto medal = clip->childAs<rt::MovieClip>("AchieveAnime_mc.Anime_mc.Achieve_mc");
    EXPECT_EQ(medal->currentLabel(), "12");
    EXPECT_EQ(clip->childAs<rt::TextField>("AchieveAnime_mc.Anime_mc.Msg_txt")->text(),
              "Won 10 hands");
    auto achieve = clip->childAs<rt::MovieClip>("AchieveAnime_mc");
    EXPECT_TRUE(achieve->visible());
    for (int i = 0; i < 160; ++i) stage->pulse();
    EXPECT_FALSE(achieve->visible());

    // An unknown medal or missing data is a line; the bar goes on.
    for (const rt::Json& bad : {rt::Json{{"sAchievement", "no-such"}, {"sMsg", "x"}}, rt::Json{}}) {
        // Emptied each time so that the error line found below must come from this call and not
        // from the previous bad input.
        lines.clear();
        // The null data goes in as kind 0 and the unknown label as kind 1, so both branches meet
        // input they cannot use.
        Call("SetAchievementAnime", {bad.is_null() ? 0 : 1, rt::Value(bad)});
        EXPECT_TRUE(HasLine("Proc == SetAchievementAnime Error : ")) << bad.dump();
        EXPECT_FALSE(achieve->visible() || level->visible());
    }
    // A negative kind takes the clip off the layer; the test's own pointer still keeps the object
    // alive.
    Call("SetAchievementAnime", {-1});
    EXPECT_EQ(layer->numChildren(), 0);
}

// The table module's release: its work cancelled by owner, then the bar disposed. Nothing the
// bar scheduled runs afterwards and nothing is left of its owner.
TEST_F(TXHGDNUIFunctions, AReleaseMidFlightLeavesNothingRunning) {
    Make("txhrace");
    Call("SetGameBetFunBtnStatus",
         {true, rt::Value(rt::Json{{"iCmdList", {0, 2, 1}},
                                   {"iBetChip", 200},
                                   {"iRaiseRange", {400, 5000}},
                                   {"mRaiseOpt", {5000, 1500, 800, 0, 400}},
                                   {"iMyChip", 5000}})});
    // Pressed without a matching release, so the button is still held when the table goes away.
    Dispatch("RaiseMenu_mc.Fun3_btn", rt::MouseEvent::MOUSE_DOWN);
    Call("SetSendGiftCDTime");
    Call("SetSendMoodCDTime");
    Call("SetStayRaceTime", {"Stay &p1", 10});
    loop.advance(1500);
    // Drops the reports made so far, leaving the Take after the release to judge only what
    // follows.
    Take();
    Call("SetRaceMessage", {"Blinds up", 7.0, 1, 30});
    Dispatch("RaiseMenu_mc.Fun3_btn", rt::MouseEvent::MOUSE_DOWN);
    // At this point the gift cool-down has 8.5 s left, the emote one 1.5 s and the message's hide
    // the full 7 s. Without this check the zero count below could pass with nothing to cancel.
    EXPECT_GT(rt::countOwned(kOwner).total(), 0u) << "work in flight";
    rt::killOwned(kOwner);
    Call("DisposeUI", {"test"});
    EXPECT_EQ(rt::countOwned(kOwner).total(), 0u);
    // Counted after DisposeUI, so any lines written by the disposal itself are not held against
    // the bar.
    const size_t lineCount = lines.size();
    // A minute outlasts all the cool-downs and the hide, so a surviving timer would have to show
    // itself.
    loop.advance(60000);
    EXPECT_EQ(Take(), Names{});
    EXPECT_EQ(lines.size(), lineCount) << "nothing of the bar ran";
    EXPECT_TRUE(Shows("RaceMsg_mc")) << "the pending hide did not run";
    EXPECT_DOUBLE_EQ(At("Fun4_btn")->alpha(), 0.3) << "the cool-down did not come back";
    // Taps and calls after the disposal report and do nothing.
    for (const char* b : {"Fun0_btn", "Fun4_btn", "Raiderfun_mc", "Cmd0_btn", "IdleOpt_mc.Fun0_mc"})
        Tap(b);
    // A live countdown from 5 would send its tick after two seconds, so the empty Take below also
    // proves that this call started nothing.
    Call("SetStayRaceTime", {"x &p1", 5});
    Call("SetAchievementAnime", {0, rt::Value(rt::Json{{"iLevelID", 3}})});
    loop.advance(10000);
    EXPECT_EQ(Take(), Names{});
    EXPECT_EQ(rt::countOwned(kOwner).total(), 0u);
}

}  // namespace
}  // namespace pokertest
