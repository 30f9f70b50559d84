// The race table's start-up on the real shell: the layout, the six sound modules loaded one after
// another in their order, the gate opening on the frame after the sixth, the build, the packet
// pause lifted, one match request; a failing module, a refused path and a failing table load; and
// the release that leaves nothing of the table running.
#include <gtest/gtest.h>

#include "runtime/anim/Owned.h"
#include "runtime/anim/ValueHolder.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ClassRegistry.h"
#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {

// The cases take the table through the shell's own entry and leave calls and judge it by what can
// be seen outside it: requests at the patch server, packets at the gateway, the pause flags, and
// the work still counted under the module's owner key. HandOver returns while the sound modules
// are still loading, Started only once the table is built, so a case picks the one that stops
// where it needs to look. An owner key is fetched before the release and used after it. Entering
// again needs sNowWorkName set back to LobbyUI.
RT_REGISTER_CLASS("RaceTestMenuRoot", RaceTestMenuRoot);

namespace {

using modules::race::EQTableMain;
using Names = std::vector<std::string>;

class RaceStart : public RaceTableFixture {
protected:
    // The sound module files the patch server was asked for, in order.
    Names SoundRequests() const {
        Names out;
        // Keeps the order of the requests, so comparing the result with kSoundPaths checks the
        // sequence as well as the set.
        for (const auto& r : patch->requests())
            if (r.path.find("/BGM/") != std::string::npos) out.push_back(r.path);
        return out;
    }
};

TEST_F(RaceStart, LaysOutLoadsTheSixModulesInOrderThenLiftsThePauseAndAsksOnce) {
    // HandOver rather than Started, because the checks that follow need the state between the
    // layout and the build.
    HandOver();
    auto t = Table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(DesignErrors(), Names{}) << "the design holds every name the start-up uses";
    // Right after the layout: only the betting-phase objects show, the cover is not yet there.
    for (const char* shown : {"raceBG_mc", "bottomInterface_mc", "betPanel_mc", "betChip_mc",
                              "jackpot_mc", "signal_mc", "playerPanel_mc"})
        EXPECT_TRUE(Visible(shown)) << shown;
    for (const char* hidden : {"betTime_mc", "ticketList_mc", "enterGuild_Btn", "backHome_btn",
                               "list_mc", "mark", "backPanel_mc", "g_Message"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    EXPECT_EQ(t->getChildAt(0), t->g_GameUI) << "the UI layer at the bottom";
    EXPECT_EQ(t->g_GameStage->parent(), nullptr) << "the race stage only comes with a race";
    EXPECT_EQ(FrameAt("playerPanel_mc"), 3);
    EXPECT_EQ(FrameAt("playerPanel_mc.coin1"), 1);
    EXPECT_EQ(FrameAt("playerPanel_mc.coin8"), 21);
    EXPECT_EQ(FrameAt("betChip_mc.bet1"), 2);
    EXPECT_EQ(t->g_GamePath, patch->url("/TH/EQ/") + "GameModule/") << "the module folder the build names";
    EXPECT_TRUE(root->bc_g_mGCTParam->bPausePktRun) << "held until the build";

    // The gate opens on the frame after the sixth completion, never inside it.
    ASSERT_TRUE(loop.pumpUntil([&] { return t->g_loadend; }));
    // g_one counts the finished modules. It stays at 6 until a frame runs, and that frame takes it
    // to 7 and starts the build.
    EXPECT_EQ(t->g_one, 6);
    EXPECT_TRUE(Sent("GCT2GWY_REQ_MATCH_TABLE").empty()) << "nothing asked before the gate";
    // Exactly one frame, to show that the gate needs no more than that.
    stage.pulse();
    EXPECT_EQ(t->g_one, 7);
    EXPECT_EQ(SoundRequests(), kSoundPaths) << "one after the other: 000, 002, 003, 004, 001, 005";
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(t->g_mBGM[static_cast<size_t>(i)], nullptr) << i;
        EXPECT_EQ(t->g_mBGM[static_cast<size_t>(i)]->parent(), t.get());
    }
    EXPECT_EQ(t->g_mark_A->parent(), t.get()) << "stage 1 covers the table";
    // Slots count from 0 and _who from 1, so slot 0 holds horse 1.
    for (int32_t i = 0; i < 8; ++i) {
        const auto& h = t->mybitmap[size_t(i)];
        ASSERT_NE(h, nullptr) << "stages 1 to 8 draw the eight horses";
        EXPECT_EQ(h->_who, i + 1);
        EXPECT_EQ(h->runArr.size(), 8u);
        EXPECT_GT(h->runArr[0]->width(), 1) << "drawn from the table's own horse art";
    }
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
    EXPECT_FALSE(root->bc_g_mGCTParam->bPauseMainLoopCheck);
    auto match = gateway.expectPacket(loop, "GCT2GWY_REQ_MATCH_TABLE");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->value("zone_id", -1), 3);
    // The payload is JSON carried as text inside the packet. It is parsed and compared whole, so
    // an extra or missing key fails, while key order doesn't matter.
    EXPECT_EQ(rt::Json::parse(match->value("payload", "")),
              (rt::Json{{"proto", "GCT2ZON_REQ_MATCH_TABLE_PL"}, {"base_tai_coin", 0},
                        {"count_tai_method", 0}}));
    // Gives a repeating request five seconds to show itself before the packets are counted.
    loop.advance(5000);
    EXPECT_EQ(Sent("GCT2GWY_REQ_MATCH_TABLE").size(), 1u) << "sent once, never repeated";
    EXPECT_EQ(std::find(root->pages.begin(), root->pages.end(), 1), root->pages.end())
        << "the loading page stays up until the gateway answers";
}

TEST_F(RaceStart, AModuleThatFailsIsSkippedAndTheStartUpStillAsks) {
    struct Case {
        const char* what;
        size_t index;
        bool bRefusedPath;
    };
    // The index names both the file in kSoundPaths and the slot in g_mBGM. A gap in the middle
    // shows that loading goes on past it, and a gap at the end that the gate still opens without a
    // last success.
    for (const Case& c : {Case{"the third module is missing", 2, false},
                          Case{"the last module is missing", 5, false},
                          Case{"the module folder climbs out of the storage", 0, true}}) {
        SCOPED_TRACE(c.what);
        if (c.bRefusedPath) {
            root->g_mLobbyPathList->sExternalGamePath = "../../outside/";
        } else {
            // Written on each pass, so a pass doesn't depend on the folder an earlier one left
            // behind.
            root->g_mLobbyPathList->sExternalGamePath = patch->url("/TH/EQ/");
            // The leading slash is cut off because joining an absolute path with / would discard
            // the served folder and point at the root of the disk.
            std::filesystem::remove(served / kSoundPaths[c.index].substr(1));
        }
        // The error line of an earlier pass would otherwise satisfy the HasLine check of this one.
        root->lines.clear();
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        auto t = Started();
        ASSERT_NE(t, nullptr);
        if (c.bRefusedPath) {
            // With the folder itself refused, none of the six can load, yet the pause must still
            // be lifted.
            for (const auto& h : t->g_mBGM) EXPECT_EQ(h, nullptr);
        } else {
            EXPECT_EQ(t->g_mBGM[c.index], nullptr);
            // For the third module this looks at the fourth, which loads after the failure; for
            // the last one the index wraps round to slot 0.
            EXPECT_NE(t->g_mBGM[(c.index + 1) % 6], nullptr);
        }
        EXPECT_TRUE(HasLine("Proc == onLoaderError"));
        EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
        // Puts the removed module back for the next pass, copied from the built package whose name
        // is race_ followed by the file name.
        if (!c.bRefusedPath) Serve(kSoundPaths[c.index], std::filesystem::path(CASINO_BINARY_DIR) /
                                                          "assets" / "packages" /
                                                          ("race_" + kSoundPaths[c.index].substr(
                                                                         kSoundPaths[c.index].rfind('/') + 1)));
    }
}

TEST_F(RaceStart, ATableLoadThatFailsOrAReleaseBeforeTheBuildLeavesThePauseCleared) {
    // The table module itself is missing: the shell gives up and lifts the pause.
    std::filesystem::remove(served / std::string(kTablePath).substr(1));
    // Both flags are raised by hand, so finding them down afterwards proves that the failed load
    // cleared them.
    root->bc_g_mGCTParam->bPausePktRun = true;
    root->bc_g_mGCTParam->bPauseMainLoopCheck = true;
    root->EnterToGameUIProc("LobbyUI");
    // The shell's message box marks the end of the failed load; no table appears to wait for.
    ASSERT_TRUE(loop.pumpUntil([&] { return !root->boxes.empty(); }, 20000));
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
    EXPECT_FALSE(root->bc_g_mGCTParam->bPauseMainLoopCheck);

    // The table shows, then the shell releases it while the sound modules still load.
    Serve(kTablePath, std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages" / "race_TableMain.pkg");
    root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    HandOver();
    // Makes sure the release really comes in the middle of loading. With all six done the case
    // would test something else.
    ASSERT_LT(Table()->g_one, 6);
    const void* key = Module()->ezOwnerKey();
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
    EXPECT_FALSE(root->bc_g_mGCTParam->bPauseMainLoopCheck);
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    // Time enough for a late completion or frame to act on the released table, which would show as
    // a match request.
    loop.advance(10000);
    EXPECT_TRUE(Sent("GCT2GWY_REQ_MATCH_TABLE").empty()) << "nothing of the released table acts";
}

TEST_F(RaceStart, TheShellsReleaseCancelsTheTablesWorkAndNoOneElses) {
    // Started outside any owner scope of the table, this tween stands for the shell's own work and
    // has to outlive the release.
    auto shellHolder = std::make_shared<rt::ValueHolder>();
    int shellTweenSteps = 0;
    rt::TweenOptions shellOptions;
    shellOptions.onUpdate = [&] { ++shellTweenSteps; };
    rt::Tween::to(shellHolder, 120, {{"value", 1}}, shellOptions);

    auto t = Started();
    const void* key = Module()->ezOwnerKey();
    int moduleRan = 0;
    {
        // Work started inside this block is charged to the module's key, so the release has to
        // cancel both the tween and the timeout.
        rt::OwnerScope scope(key);
        rt::TweenOptions o;
        o.onUpdate = [&] { ++moduleRan; };
        rt::Tween::to(t->g_GameUI, 30, {{"alpha", 0.5}}, o);
        // Due well within the minute advanced below, so a timeout that survived the release would
        // raise moduleRan.
        loop.setTimeout([&] { ++moduleRan; }, 5000);
    }
    // The round music plays in its module as the shell releases the table.
    auto music = std::dynamic_pointer_cast<modules::race::EQGameBGM>(t->g_mBGM[EQTableMain::bgm01_mc]);
    ASSERT_NE(music, nullptr);
    t->PlaySound(EQTableMain::bgm01_mc, "EQM01");
    // PlayingVolume gives -1 when nothing plays, so this confirms there is a sound for the release
    // to stop.
    ASSERT_GE(music->PlayingVolume(), 0);
    // Drops the test's own hold on the table before the release. music is kept on purpose, so the
    // module can still be asked about its sound and parent afterwards.
    t.reset();
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    EXPECT_EQ(music->PlayingVolume(), -1) << "the sound modules are released";
    EXPECT_EQ(music->parent(), nullptr);
    // Both counters are read after the release, so steps made before it count for neither side.
    const int ran = moduleRan, shellSteps = shellTweenSteps;
    loop.advance(60000);
    EXPECT_EQ(moduleRan, ran);
    EXPECT_GT(shellTweenSteps, shellSteps) << "the shell's tween runs on";
}

TEST_F(RaceStart, KeysJackpotsAndTheBackgroundChangeNothingButTheSoundLevel) {
    auto t = Started();
    // The message box and the menu are what a key press might be expected to open, so their
    // visibility is compared before and after.
    const rt::Json before = rt::Json{{"msg", Visible("g_Message")}, {"menu", Visible("backPanel_mc")}};
    Module()->ezRevMobileKeyEvent(8);
    Module()->ezRevMobileKeyEvent(16777238);
    Module()->ezUpdateJackpot({{"proto", "GWY2GCT_NTF_JACKPOT"}, {"jackpot", 5}});
    EXPECT_EQ(before, (rt::Json{{"msg", Visible("g_Message")}, {"menu", Visible("backPanel_mc")}}));
    EXPECT_EQ(Work(), "GameUI");
    Module()->ezStageDeactivate();
    EXPECT_EQ(t->g_soundVolume, 0);
    Module()->ezStageActivate();
    EXPECT_EQ(t->g_soundVolume, 3);
}

TEST_F(RaceStart, ASecondEntryOfAKeptModuleBuildsANewControllerAndStartsAgain) {
    // Set before the first entry, so that it holds for the release and for the second entry too.
    root->g_mOrbParam->iLoadSWFUIMode = 0;
    auto first = Started();
    ASSERT_NE(first, nullptr);
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    first.reset();
    // The gateway and the patch server keep their records across both entries. These marks let the
    // checks count only what the second one adds.
    const size_t sentBefore = gateway.received().size();
    const size_t soundsBefore = patch->requests().size();
    root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    auto second = Started();
    ASSERT_NE(second, nullptr);
    size_t sounds = 0;
    const auto reqs = patch->requests();
    // Each comparison adds 1 for a sound module's path and 0 for another request, such as one for
    // the table itself.
    for (size_t i = soundsBefore; i < reqs.size(); ++i) sounds += reqs[i].path.find("/BGM/") != std::string::npos;
    EXPECT_EQ(sounds, 6u) << "the six loads again";
    EXPECT_EQ(Sent("GCT2GWY_REQ_MATCH_TABLE", sentBefore).size(), 1u);
}

}  // namespace
}  // namespace racetest
