// The dice table's sound bank on the real shell: the load's one outcome and what the table does
// with each, the client-version rule, a path the storage rules refuse, and the bank's channels,
// levels and music as the mixer records them.
#include <gtest/gtest.h>

#include "modules/dice/table/DCEGMultiSoundPlayer.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

using modules::dice::DCEGameUI;
using Names = std::vector<std::string>;

// Adds the two steps the load tests share: entering the table with a chosen answer for the bank's
// file, and counting the messages that reached the gateway. Messages travel over a real connection
// while game time is manual, so arrivals are pumped for and delays are advanced.
class DiceSoundBank : public DiceTableFixture {
protected:
    // How many went out, once at least `expect` have reached the gateway (bounded).
    int Sends(const std::string& proto, int expect = 0) {
        // With `expect` at 0 the condition holds at once and the present count is returned. With a
        // larger number the wait is bounded, so a message that never comes shows up as a wrong
        // count and not as a hang.
        loop.pumpUntil([&] { return static_cast<int>(Sent(proto).size()) >= expect; }, 2000);
        return static_cast<int>(Sent(proto).size());
    }
    // Enters with the bank's file answered as `reply` and runs until the table is left.
    void EnterWithBank(const testkit::Reply& reply, int64_t iAdvanceMs = 0) {
        // The answer must be registered before the table is entered, because entering is what
        // starts the download.
        patch->on(kSoundPath, reply);
        root->EnterToGameUIProc("LobbyUI");
        if (iAdvanceMs > 0) {
            // The download hangs: the load's own bound ends it on the manual clock.
            ASSERT_TRUE(loop.pumpUntil([&] { return Table() && Table()->stage(); }, 5000));
            loop.advance(iAdvanceMs);
        }
        // A failed ASSERT leaves only this helper, not the calling test, which is why the callers
        // check again that the table was left.
        ASSERT_TRUE(loop.pumpUntil([&] { return LeftTable(); }, 10000));
        // The extra half second gives a second report or leave notice time to appear before the
        // tests count them.
        loop.advance(500);
    }
};

TEST_F(DiceSoundBank, ALoadedBankFinishesASecondLoadAtOnceAndLoadsNothing) {
    EnterTable();
    ASSERT_TRUE(WaitForSoundBank());
    auto t = Table();
    // Taken after the bank has loaded, so that a later request of any kind would raise the count.
    const size_t reads = patch->requestCount();
    Names results;
    t->g_mSoundControl->StartLoad(patch->url("/elsewhere.pkg"),
                                  [&](const std::string& r) { results.push_back(r); });
    // Checked before the loop runs again: the callback must have been called inside StartLoad
    // itself.
    EXPECT_EQ(results, Names{"Finish"}) << "at once, in the call";
    loop.advance(1000);
    EXPECT_EQ(patch->requestCount(), reads);
}

// One way for the load to fail and what the player and the gateway should see of it. The first
// fields set up the failure, the last three hold the expected box type, box text and number of
// leave notices.
struct FailCase {
    const char* name;
    // True leaves the request unanswered until the load's own time limit; false answers with a
    // 404.
    bool timeout;
    const char* version;
    // False removes the message texts from the language table, so the built-in text has to appear.
    bool language;
    const char* type;
    const char* text;
    int leaveNotices;
};

// Runs the bank fixture once for each FailCase; the case's name becomes the test's suffix.
class DiceSoundFailure : public DiceSoundBank, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DiceSoundFailure, LeavesTheTableOnceWithItsMessage) {
    const FailCase& c = GetParam();
    root->bc_g_mGCTParam->sClientVer = c.version;
    root->bc_g_mGCTParam->bDebugMode = false;  // reports are held back in debug mode
    if (!c.language) {
        // Both keys go, so that neither can supply the text and the fallback is reached.
        for (const char* k : {"GameMsg17", "MainMsg5"}) root->g_mLanguageObj.erase(k);
    }
    testkit::Reply reply = testkit::Reply::text("missing", 404);
    if (c.timeout) {
        reply = testkit::Reply::text("");
        reply.neverAnswer = true;
    }
    // 121 s of manual time carries the load past its limit; a 404 ends it by itself and needs no
    // advance.
    EnterWithBank(reply, c.timeout ? 121000 : 0);
    EXPECT_TRUE(LeftTable());
    // A table whose sounds failed must not go on to ask for its data.
    EXPECT_EQ(Sends("GCT2GWY_REQ_TABLE_INFO", 0), 0);
    // The expected number is also the number waited for, so the case with no notice does not sit
    // out the wait.
    EXPECT_EQ(Sends("GCT2GWY_NTF_LEAVE_TABLE", c.leaveNotices), c.leaveNotices);
    ASSERT_EQ(root->boxes.size(), 1u) << "reported once";
    EXPECT_EQ(root->boxes[0].sType, c.type);
    EXPECT_EQ(root->boxes[0].sMeg, c.text);
    ASSERT_TRUE(loop.pumpUntil([&] { return Sends("GCT2GWY_REQ_LOG") > 0; }));
    const std::string log = Sent("GCT2GWY_REQ_LOG")[0].dump();
    // The searched text has to match the log letter for letter, including the spelling of its
    // first word.
    EXPECT_NE(log.find(c.timeout ? "LoadRoleSoundFinsih Time Error : Timeout"
                                 : "LoadRoleSoundFinsih Load Error : Error"),
              std::string::npos)
        << log;
}

// The first two cases differ only in the version: on a load error the three-part "1.2.3" gives the
// file-missing box and no leave notice, the two-part "1.2" the ordinary message and one notice.
// The timeout cases show that "1.2.3" changes nothing when the load runs out of time.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DiceSoundFailure,
    ::testing::Values(
        FailCase{"ErrorLongVersion", false, "1.2.3", true, "FileNotExist2", "file missing(Code:10)", 0},
        FailCase{"ErrorShortVersion", false, "1.2", true, "Normal", "sounds failed", 1},
        FailCase{"ErrorNoTexts", false, "1.2", false, "Normal", "音效載入失敗", 1},
        FailCase{"Timeout", true, "1.2.3", true, "Normal", "sounds failed", 1},
        FailCase{"TimeoutNoTexts", true, "1.2.3", false, "Normal", "音效載入失敗", 1}),
    [](const ::testing::TestParamInfo<FailCase>& i) { return std::string(i.param.name); });

TEST_F(DiceSoundBank, APathTheStorageRulesRefuseIsTheLoadsError) {
    // The path climbs out of the storage folder, so the load fails before any download could
    // answer it.
    root->g_mLobbyPathList->sExternalGamePath = "../../outside/";
    // A two-part version leads to the ordinary message and a leave notice, the same outcome as a
    // 404 with that version.
    root->bc_g_mGCTParam->sClientVer = "1.2";
    root->EnterToGameUIProc("LobbyUI");
    ASSERT_TRUE(loop.pumpUntil([&] { return HasLine("Refused Path"); }));
    loop.advance(1000);
    EXPECT_TRUE(LeftTable());
    EXPECT_EQ(Sends("GCT2GWY_NTF_LEAVE_TABLE", 1), 1);
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "sounds failed");
}

// What the table plays, where and how loud, with the bank loaded.
class DiceSounds : public DiceTableFixture {
protected:
    // Enters with the bank loaded and sets all three levels to 3, which the tests expect as volume
    // 0.6. The mixer's records are cleared last, so what was played on entering is not counted.
    std::shared_ptr<DCEGameUI> Loaded() {
        EnterTable();
        EXPECT_TRUE(WaitForSoundBank());
        auto t = Table();
        t->g_mDCEParam->sSoundEff = "3";
        t->g_mDCEParam->sVoice = "3";
        t->g_mDCEParam->sBGMusic = "3";
        mixer.clearRecords();
        return t;
    }
    // Keeps only the starts; the mixer also records other events, such as volume changes.
    std::vector<rt::MixRecord> Plays() const {
        std::vector<rt::MixRecord> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r);
        return out;
    }
    // Gives null when the bank's root is missing or of another type, so a caller should check it
    // before use.
    std::shared_ptr<modules::dice::DCEGMultiSoundPlayer> Bank(const std::shared_ptr<DCEGameUI>& t) {
        return std::dynamic_pointer_cast<modules::dice::DCEGMultiSoundPlayer>(
            t->g_mSoundControl->BankRoot());
    }
};

TEST_F(DiceSounds, EachEffectPlaysOnItsChannelAtLevelTimesAFifth) {
    auto t = Loaded();
    const std::pair<const char*, int32_t> cases[] = {
        {"SE_Button", 1},     {"SE_Bet", 1},      {"SE_Dice", 2},      {"SE_GetChip", 2},
        {"SE_OpenCurtain", 3}, {"SE_Lose", 3},    {"SE_GWReady", 4},   {"SE_FlyCoin", 4},
        {"SE_MoveChip", 5}};
    for (auto [name, channel] : cases) {
        // Cleared for each effect, so that exactly one start must belong to the name under test.
        mixer.clearRecords();
        t->PlayGameSE(name);
        const auto plays = Plays();
        ASSERT_EQ(plays.size(), 1u) << name;
        EXPECT_EQ(plays[0].sound, std::string("DCE_") + name);
        EXPECT_EQ(plays[0].bus, rt::SoundBus::effect(channel)) << name;
        // Level 3 times 0.2 is 0.6.
        EXPECT_DOUBLE_EQ(plays[0].transform.volume, 0.6) << name;
    }
    // An effect missing from the channel table falls to channel 0, which the role voices use too.
    EXPECT_EQ(DCEGameUI::EffectChannel("SE_Unlisted"), 0);
}

TEST_F(DiceSounds, AnUnlistedEffectCutsTheVoiceOnChannelZeroAndChannelsOverlap) {
    auto t = Loaded();
    auto bank = Bank(t);
    ASSERT_NE(bank, nullptr);
    t->PlayRoleSound("StartBet");
    EXPECT_EQ(bank->ChannelSound(0), "DCE_RS_StartBet");
    // Played on the bank directly, so the full name with its prefix is given here; PlayGameSE puts
    // "DCE_" in front by itself.
    t->g_mSoundControl->PlaySound("DCE_SE_Bet", t->EffectChannel("SE_Unlisted"), 3);
    EXPECT_EQ(bank->ChannelSound(0), "DCE_SE_Bet") << "the voice was cut";
    t->PlayGameSE("SE_GWStop");
    t->PlayGameSE("SE_GWRateRun");
    // Channels 2 and 3 still hold their own sounds after both starts: only a start on the same
    // channel replaces one.
    EXPECT_EQ(bank->ChannelSound(2), "DCE_SE_GWStop");
    EXPECT_EQ(bank->ChannelSound(3), "DCE_SE_GWRateRun");
    // "NoSound" is a reserved name: nothing is played and the channel is emptied.
    t->g_mSoundControl->PlaySound("NoSound", 2, 3);
    EXPECT_EQ(bank->ChannelSound(2), "") << "NoSound stops the channel";
    t->PlayBGM("BGM_GAME_BET", 3);
    EXPECT_EQ(bank->MusicSound(), "DCE_BGM_GAME_BET");
    t->StopSoundMedia(true);
    EXPECT_EQ(bank->MusicSound(), "");
}

TEST_F(DiceSounds, TheBackgroundMutesAndTheForegroundRestoresTheLevels) {
    auto t = Loaded();
    // Started before the table goes to the background, so that there is an effect whose level must
    // come back.
    t->PlayGameSE("SE_Dice");
    t->ezStageDeactivate();
    mixer.clearRecords();
    t->PlayGameSE("SE_Bet");
    t->PlayRoleSound("StopBet");
    EXPECT_TRUE(Plays().empty()) << "nothing starts in the background";
    // Unlike effects and voices, music does start in the background, at volume 0, so that it is
    // already running when the table returns.
    t->PlayBGM("BGM_GAME_BET", 3);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_DOUBLE_EQ(plays[0].transform.volume, 0) << "music starts silent";
    mixer.clearRecords();
    t->ezStageActivate();
    // -1 is no real volume, so a sound that gets no level change on the return fails the checks
    // below.
    double music = -1, dice = -1;
    for (const auto& r : mixer.records()) {
        if (r.what != rt::MixRecord::What::Transform) continue;
        if (r.sound == "DCE_BGM_GAME_BET") music = r.transform.volume;
        if (r.sound == "DCE_SE_Dice") dice = r.transform.volume;
    }
    EXPECT_DOUBLE_EQ(music, 0.6);
    EXPECT_DOUBLE_EQ(dice, 0.6);
}

}  // namespace
}  // namespace dicetest
