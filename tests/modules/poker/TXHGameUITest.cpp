// The table controller on the real shell: its start, the screen fit, the sound pack's one result
// and what the table does with it, the dispatcher's gate and memory, the envelope, the table
// entry requests, and the release that cancels exactly what the module scheduled.
#include <gtest/gtest.h>

#include <map>

#include "runtime/anim/Owned.h"
#include "runtime/anim/ValueHolder.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/kernel/Timer.h"
#include "tests/modules/poker/TableFixture.h"

namespace pokertest {

// Drives a real TXHGameUI through TableFixture and judges it from outside: by calls recorded on
// view doubles, packets the test gateway receives, requests to the patch host, mixer records and
// the shell's text lines. Settings, player level and the re-entry flag go on root before
// EnterTable, because the entry reads them; Table then gives the controller. Timed work runs when
// a test moves the loop, so checks follow an advance or a wait. The logs grow through a test, so
// many steps clear them or note their length first.
RT_REGISTER_CLASS("PokerTestMenuRoot", PokerTestMenuRoot);

namespace {

using modules::poker::TXHGameUI;
using Names = std::vector<std::string>;

class TableStart : public TableFixture {};

// Compares the first 21 recorded view calls as one ordered list, so a missing, extra or swapped
// call in the start fails here. The request is then checked twice: absent before the sound pack is
// in, present after it.
TEST_F(TableStart, ClosesEveryPanelInOrderThenAsksForTheTableOnceTheSoundsAreIn) {
    // The saved values are chosen against the outcome: bSuggest is saved true yet must come out
    // false, while bShakeEff is saved false and must be taken over as false.
    root->bc_g_mLocalSetting->bSuggest = true;
    root->bc_g_mLocalSetting->mExtendParam["bShakeEff"] = false;
    EnterTable();
    auto t = Table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ViewErrors(), Names{}) << "every layer and operation the start uses is there";
    Names calls = ViewCallNames();
    // The min keeps the copy inside the log when fewer than 21 calls were made; the list
    // comparison then fails with a readable difference.
    const Names start(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), 21));
    EXPECT_EQ(start, (Names{"DNGameUI_mc.ClearAllTablePlayer",
                            "SystemUI_mc.SetUIStatus",
                            "GameFunUI_mc.SetUIStatus",
                            "RaiderUI_mc.SetUIStatus",
                            "Tutorial_mc.ezDoRelease",
                            "NewHandGoing_mc.SetUIStatus",
                            "BuyInUI_mc.SetUIStatus",
                            "MoodUI_mc.ezDoRelease",
                            "JPRuleUI_mc.ezDoRelease",
                            "SimpleInfo_mc.UICloseAnime",
                            "PlayerInfo_mc.ezDoRelease",
                            "GiftUI_mc.ezDoRelease",
                            "GiftSelectUI_mc.SetUIStatus",
                            "CitationAnime_mc.ezDoRelease",
                            "DownUI_mc.SetDNUIMaskStatus",
                            "RaceBuy_mc.SetUIStatus",
                            "GuildScoreUI_mc.SetUIStatus",
                            "SelectCardUI_mc.SetUIStatus",
                            "UpRightUI_mc.SetAIPlayBtnStatus",
                            "DownUI_mc.SetCancelAIBtnStatus",
                            "RaceInfo_mc.SetUIData"}));
    // The seat summary closes at once; every close is a close.
    for (const ViewCall& c : ViewCalls()) {
        // UICloseAnime is the one close whose argument is true; the SetUIStatus calls close with
        // false. A call recorded without an argument makes at(0) throw, which also fails the test.
        if (c.sOp == "UICloseAnime") {
            EXPECT_TRUE(c.args.at(0).toBool());
        }
        if (c.sOp == "SetUIStatus") {
            EXPECT_FALSE(c.args.at(0).toBool()) << c.sWho;
        }
    }
    const auto& p = *t->g_mTXHParam;
    EXPECT_FALSE(p.bSuggest) << "suggestions start off whatever was saved";
    EXPECT_FALSE(p.bShakeEff);
    EXPECT_TRUE(p.bAutoBuyIn);
    EXPECT_EQ(p.sLeaveGameMsg, "leave the table?");
    EXPECT_EQ(p.mCardsTypeName, (rt::Json{{"FLUSH", "Flush"}, {"ONE_PAIR", "One pair"}}));
    EXPECT_EQ(p.iSignalMapping, (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(p.sRoleSoundPath, patch->url("/TH/TXH/RoleSound/"));
    // The seats stand where the design put them; the five-seat layout follows the nine.
    EXPECT_EQ(p.mNormalPlayerSeatPos[3], (std::vector<double>{22, 50}));
    // The two layouts use different indexes for the same place: race seat 2 stands where normal
    // seat 4 does.
    EXPECT_EQ(p.mRacePlayerSeatPos[2], p.mNormalPlayerSeatPos[4]);
    // The layers themselves take no mouse input, which leaves their children free to take it. The
    // table background goes further and shuts its children off too, hence the extra check below.
    for (const char* layer : {"UpUI_mc", "DownUI_mc", "DNGameUI_mc", "BGTableUI_mc"}) {
        auto l = std::dynamic_pointer_cast<rt::InteractiveObject>(t->ViewAt(layer));
        ASSERT_NE(l, nullptr) << layer;
        EXPECT_FALSE(l->mouseEnabled()) << layer;
    }
    EXPECT_FALSE(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(t->ViewAt("BGTableUI_mc"))
                     ->mouseChildren());
    // This must come before the wait for the sounds, since the wait runs the loop and lets the
    // request go out.
    EXPECT_TRUE(Sent("GCT2GWY_REQ_TABLE_INFO").empty()) << "nothing asked before the sounds";

    ASSERT_TRUE(WaitForSoundPack());
    auto req = gateway.expectPacket(loop, "GCT2GWY_REQ_TABLE_INFO");
    ASSERT_TRUE(req);
    // The whole object is compared, so an additional field fails as well. The gms_id 7000000001 is
    // larger than 32 bits can hold, so a narrowed id would show up here.
    EXPECT_EQ(*req, (rt::Json{{"proto", "GCT2GWY_REQ_TABLE_INFO"},
                              {"gms_id", 7000000001LL},
                              {"table_id", 42}}));
    // The reconnect request belongs to a re-entry; a first entry goes straight to the table-info
    // request.
    EXPECT_TRUE(Sent("GCT2GWY_REQ_RECONNECT_INFO").empty());
}

// Enters twice for each level on one settings record. Level 2 opens on entry 0 and not on entry 1,
// because the first entry stored bNewHandinGame; level 3 neither opens nor stores the key.
TEST_F(TableStart, TheTutorialOpensOnceForLevelsUpToTwo) {
    struct Case {
        int32_t iLevel;
        bool bOpens;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.iLevel);
        // The record is emptied once per level, outside the entry loop. Emptying it per entry
        // would remove the key that the second entry has to find.
        root->bc_g_mLocalSetting->mExtendParam = rt::Json::object();
        root->g_mPlayerParam->iPlayerLevelID = c.iLevel;
        for (int entry = 0; entry < 2; ++entry) {
            ViewCalls().clear();
            EnterTable();
            size_t opens = 0;
            // The start also makes calls on this view that close it, so a call counts only when it
            // is SetUIStatus with true. Each match adds 1 to the sum.
            for (const ViewCall& v : ViewCalls())
                opens += v.sWho == "Tutorial_mc" && v.sOp == "SetUIStatus" && v.args.at(0).toBool();
            // Once per saved settings record: the second entry finds the key.
            EXPECT_EQ(opens, c.bOpens && entry == 0 ? 1u : 0u) << "entry " << entry;
            if (c.bOpens && entry == 0) {
                EXPECT_TRUE(Table()->ViewAt("UpLeftFunUI_mc.Tutorial_mc.Message_mc")->visible());
            }
            // Checked on both entries: the key stays after the first one for levels 0 and 2, and
            // for level 3 it is absent both times.
            EXPECT_EQ(root->bc_g_mLocalSetting->mExtendParam.contains("bNewHandinGame"), c.bOpens);
            // Leaves by the shell so that the next EnterTable builds a new controller; running
            // until idle lets the teardown end before that.
            root->EnterToLobbyUIProc("GameUI", true);
            loop.runUntilIdle();
        }
    }
}

// Measures how far each layer moves from its own place. With x 10 and wide set, the upper and
// lower layers move by 10 and the right one by twice that, 20. With y 4 and wide off, the guild
// score moves down by 8. A negative offset moves nothing.
TEST_F(TableStart, TheScreenFitMovesTheLayersOncePerController) {
    EnterTable();
    auto t = Table();
    struct Case {
        double x, y;
        bool wide;
        double dxUp, dxRight, dyGuild;
    };
    const Case cases[] = {{10, 4, true, 10, 20, 0},
                          {-1, 4, true, 0, 0, 0},
                          {10, 4, false, 0, 0, 8},
                          {10, -1, false, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.wide);
        // The flag stays true after a fit, so without this reset the rows after the first would be
        // taken for second fits and move nothing.
        t->g_bIsScreenModify = false;
        const double up = t->ViewAt("UpUI_mc")->x(), right = t->ViewAt("UpRightUI_mc")->x();
        const double left = t->ViewAt("UpLeftUI_mc")->x(), guild = t->ViewAt("GuildScoreUI_mc")->y();
        t->UIScreenModify(c.x, c.y, c.wide);
        EXPECT_EQ(t->ViewAt("UpUI_mc")->x() - up, c.dxUp);
        // The lower layer is compared with the upper layer's starting x, which holds because both
        // start at the same x. Keep them equal in the design or measure each on its own.
        EXPECT_EQ(t->ViewAt("DownUI_mc")->x() - up, c.dxUp);
        EXPECT_EQ(t->ViewAt("UpRightUI_mc")->x() - right, c.dxRight);
        EXPECT_EQ(t->ViewAt("UpLeftUI_mc")->x(), left) << "the left bar stays";
        EXPECT_EQ(t->ViewAt("GuildScoreUI_mc")->y() - guild, c.dyGuild);
        // A second fit of the same controller moves nothing.
        const double after = t->ViewAt("UpRightUI_mc")->x();
        t->UIScreenModify(c.x, c.y, c.wide);
        EXPECT_EQ(t->ViewAt("UpRightUI_mc")->x(), after);
        EXPECT_TRUE(t->g_bIsScreenModify);
        // Puts the moved layers back so that the shifts do not add up from row to row.
        t->ViewAt("UpUI_mc")->setX(up);
        t->ViewAt("DownUI_mc")->setX(up);
        t->ViewAt("UpRightUI_mc")->setX(right);
        t->ViewAt("GuildScoreUI_mc")->setY(guild);
    }
}

// The frame number is the count of thresholds strictly below the ping: 200 passes only the 100,
// giving n1, and 401 passes all four, giving n4. The second half maps each auto-play state name to
// one call on each of the two buttons.
TEST_F(TableStart, ThePingPicksTheSignalFrameAndTheAutoPlayStatesSetBothButtons) {
    EnterTable();
    auto t = Table();
    // Searches from the newest call backwards, so the latest SetNetSignal counts. An empty result
    // means that none was made since the log was cleared.
    auto lastSignal = [] {
        for (auto it = ViewCalls().rbegin(); it != ViewCalls().rend(); ++it)
            if (it->sOp == "SetNetSignal") return it->args.at(0).toString();
        return std::string();
    };
    // Thresholds 100, 200, 300, 400: a ping equal to one takes the lower frame.
    const std::pair<double, const char*> pings[] = {{0, "n0"},   {100, "n0"}, {101, "n1"},
                                                    {200, "n1"}, {300, "n2"}, {400, "n3"},
                                                    {401, "n4"}, {99999, "n4"}};
    for (const auto& [ping, frame] : pings) {
        ViewCalls().clear();
        t->ezUpdateRspPingInfo(ping);
        EXPECT_EQ(lastSignal(), frame) << ping;
    }
    // Fewer than four thresholds: nothing is shown.
    t->g_mTXHParam->iSignalMapping = {100, 200, 300};
    ViewCalls().clear();
    t->ezUpdateRspPingInfo(50);
    EXPECT_EQ(lastSignal(), "");
    EXPECT_TRUE(HasLine("ezUpdateRspPingInfo Error: 3"));

    // bTop and iTopMode are the two arguments expected on the upper button, bCancel and
    // iCancelMode those on the cancel button.
    struct State {
        const char* sState;
        bool bTop;
        int64_t iTopMode;
        bool bCancel;
        int64_t iCancelMode;
    };
    // No row turns on both buttons. AIStart and AICancel both show the upper one and differ only
    // in its mode, 1 against 0; AIRun and AIClose differ in the same way on the cancel button.
    const State states[] = {{"AIStart", true, 1, false, 0}, {"AIRun", false, 0, true, 0},
                            {"AIClose", false, 0, true, 1}, {"AICancel", true, 0, false, 0},
                            {"NoSeat", false, 0, false, 0}};
    for (const State& s : states) {
        SCOPED_TRACE(s.sState);
        ViewCalls().clear();
        t->SetAIPlayBtnStatus(s.sState);
        // An ASSERT, because the lines below index the two calls and depend on their order.
        ASSERT_EQ(ViewCallNames(),
                  (Names{"UpRightUI_mc.SetAIPlayBtnStatus", "DownUI_mc.SetCancelAIBtnStatus"}));
        EXPECT_EQ(ViewCalls()[0].args.at(0).toBool(), s.bTop);
        EXPECT_EQ(ViewCalls()[0].args.at(1).toInt(), s.iTopMode);
        EXPECT_EQ(ViewCalls()[1].args.at(0).toBool(), s.bCancel);
        EXPECT_EQ(ViewCalls()[1].args.at(1).toInt(), s.iCancelMode);
    }
    ViewCalls().clear();
    t->SetAIPlayBtnStatus("Other");
    EXPECT_TRUE(ViewCalls().empty()) << "any other state changes nothing";
}

// The sound pack's one result, and how the table goes on or leaves with it.
class SoundPackResult : public TableFixture {};

// Gives the controller each result by hand and watches three outlets: the packets sent, the
// interface in work and the boxes the shell shows. A row either stays at the table with one
// request or ends outside it.
TEST_F(SoundPackResult, EachResultEntersOrLeavesByItsPath) {
    struct Case {
        const char* sResult;
        bool bReenter;
        const char* sVersion;
        bool bLanguage;
        const char* sRequest;    // the entry request sent, or empty
        bool bLeaveNotice;       // "GCT2GWY_NTF_LEAVE_TABLE" sent
        const char* sBoxType;    // the box the lobby shows after the return, or empty
        const char* sBoxText;
    };
    // Re-entry changes which request follows Finish. After Error the version matters: "1.2" sends
    // a leave notice, while "1.2.3" sends none and shows the FileNotExist2 box. Without the texts
    // the first kind shows no box at all, and the second still shows "(Code:10)".
    const Case cases[] = {
        {"Finish", false, "1.2", true, "GCT2GWY_REQ_TABLE_INFO", false, "", ""},
        {"Finish", true, "1.2", true, "GCT2GWY_REQ_RECONNECT_INFO", false, "", ""},
        {"Timeout", false, "1.2", true, "", true, "Noraml", "sounds failed"},
        {"Timeout", false, "1.2", false, "", true, "", ""},
        {"Error", false, "1.2", true, "", true, "Noraml", "sounds failed"},
        {"Error", false, "1.2", false, "", true, "", ""},
        {"Error", false, "1.2.3", true, "", false, "FileNotExist2", "file missing(Code:10)"},
        {"Error", false, "1.2.3", false, "", false, "FileNotExist2", "(Code:10)"},
    };
    // The pack never answers here, so only the case's result reaches the table.
    patch->on(kSoundPath, testkit::Reply::silence());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sResult << " " << c.bReenter << " " << c.sVersion
                                        << " " << c.bLanguage);
        // Both this flag and the version are set before the entry, so that the controller meets
        // them from its start.
        root->g_mGameParam->bIsReenterTable = c.bReenter;
        root->bc_g_mGCTParam->sClientVer = c.sVersion;
        if (!c.bLanguage) DropPokerTexts();
        // Gateway packets and shell boxes pile up over all rows; these two counts mark where this
        // row begins.
        const size_t before = gateway.receivedCount();
        const size_t boxes = root->boxes.size();
        EnterTable();
        Table()->LoadRoleSoundFinsih(c.sResult);
        // Steps past the two-second delay between leaving the table and the shell's return, so the
        // checks below see where the row ended.
        loop.advance(2100);
        loop.runUntilIdle();
        // The result is ignored on purpose: a row that sends nothing lets this wait run out, and
        // the packet checks below decide.
        gateway.waitForReceived(loop, before + 1, 300);
        Names sent;
        const auto all = gateway.received();
        for (size_t i = before; i < all.size(); ++i)
            sent.push_back(rt::Json::parse(all[i], nullptr, false).value("proto", ""));
        auto has = [&](const char* p) {
            return std::find(sent.begin(), sent.end(), std::string(p)) != sent.end();
        };
        // An empty text in the row means that no request is expected; the test looks at its first
        // character, which is then the terminating zero.
        if (*c.sRequest) {
            EXPECT_TRUE(has(c.sRequest));
            EXPECT_EQ(Work(), "GameUI");
            EXPECT_TRUE(Table() != nullptr);
        } else {
            // Neither kind of request may go out on a failed load, whichever way the row leaves.
            EXPECT_FALSE(has("GCT2GWY_REQ_TABLE_INFO") || has("GCT2GWY_REQ_RECONNECT_INFO"));
            EXPECT_NE(Work(), "GameUI") << "left by the shell's path";
        }
        EXPECT_EQ(has("GCT2GWY_NTF_LEAVE_TABLE"), c.bLeaveNotice);
        if (*c.sBoxType) {
            ASSERT_GT(root->boxes.size(), boxes);
            EXPECT_EQ(root->boxes.back().sType, c.sBoxType);
            EXPECT_EQ(root->boxes.back().sMeg, c.sBoxText);
        } else {
            EXPECT_EQ(root->boxes.size(), boxes);
        }
        // Only the Finish rows are still at the table here. The others have left already, and a
        // second exit would not belong to their case.
        if (Work() == "GameUI") root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
        // A row that dropped the texts would otherwise spoil the next: the Error row with texts
        // follows a Timeout row without them and expects "sounds failed", and the "1.2.3" row
        // expects "file missing".
        root->g_mLanguageObj["GameMsg17"] = "sounds failed";
        root->g_mLanguageObj["MainMsg5"] = "file missing";
    }
}

// Uses a sound bank on its own, without a table, so the callback list holds the load's results and
// nothing else. Both halves go on running the loop after the result, to show that a second one
// does not follow.
TEST_F(SoundPackResult, TheLoadReportsOnceErrorAfterSixReadsTimeoutAtTenSeconds) {
    // Six reads (the first and five retries) of a file the host lacks: "Error", once.
    const char* kMissing = "/TH/TXH/Missing/GameSound.pkg";
    std::vector<std::string> results;
    modules::poker::TXHGSoundControl bank;
    bank.StartLoad(patch->url(kMissing), [&](const std::string& r) { results.push_back(r); });
    ASSERT_TRUE(loop.pumpUntil([&] { return !results.empty(); }));
    // Goes beyond the ten-second limit: a time-out left running after the failure would add
    // "Timeout" to the list here.
    loop.advance(11000);
    EXPECT_EQ(results, Names{"Error"});
    size_t reads = 0;
    // Counts the requests for this path alone, since the host's log may hold others.
    for (const auto& r : patch->requests()) reads += r.path == kMissing;
    EXPECT_EQ(reads, 6u);
    EXPECT_FALSE(bank.IsLoaded());
    // Calls before a load are dropped with a line, nothing plays.
    bank.PlaySound("TXH_SE_Btn", 0, 3);
    EXPECT_TRUE(mixer.records().empty());

    // A host that never answers: "Timeout" at 10 s, not before, and nothing after.
    const char* kSilent = "/TH/TXH/Silent/GameSound.pkg";
    patch->on(kSilent, testkit::Reply::silence());
    // Both callbacks write to this one list, so it is emptied before the second load. The bank is
    // reused as well, which shows that a failed load does not block a later one.
    results.clear();
    bank.StartLoad(patch->url(kSilent), [&](const std::string& r) { results.push_back(r); });
    // 9900 and then 200 more make 10100 ms, so the limit of 10000 falls between the two checks.
    loop.advance(9900);
    EXPECT_TRUE(results.empty());
    loop.advance(200);
    EXPECT_EQ(results, Names{"Timeout"});
    loop.advance(20000);
    EXPECT_EQ(results, Names{"Timeout"});
}

// Asks for a different address on purpose: a bank that loaded again would add a request to the
// host's count, which must stay the same.
TEST_F(SoundPackResult, ALoadedPackFinishesASecondLoadAtOnce) {
    EnterTable();
    ASSERT_TRUE(WaitForSoundPack());
    auto t = Table();
    const size_t reads = patch->requestCount();
    std::vector<std::string> results;
    t->g_mSoundControl->StartLoad(patch->url("/elsewhere.pkg"),
                                  [&](const std::string& r) { results.push_back(r); });
    EXPECT_EQ(results, Names{"Finish"}) << "at once, in the call";
    // Gives a request that was merely put off the time to appear before the count is compared.
    loop.advance(1000);
    EXPECT_EQ(patch->requestCount(), reads) << "not loaded again";
}

// What the table plays, where and how loud, with the pack loaded.
class TableSounds : public TableFixture {
protected:
    // Enters, waits for the pack and sets both levels to "3", which the tests see as a volume of 3
    // / 5 = 0.6. The mixer's records are cleared last, so what the start itself played is not
    // counted.
    std::shared_ptr<TXHGameUI> Loaded() {
        EnterTable();
        EXPECT_TRUE(WaitForSoundPack());
        auto t = Table();
        t->g_mTXHParam->sSoundEff = "3";
        t->g_mTXHParam->sBGMusic = "3";
        mixer.clearRecords();
        return t;
    }
    // Builds a new list of the starts at each call and leaves out other records such as stops, so
    // an index or size from an earlier call may be out of date.
    std::vector<rt::MixRecord> Plays() const {
        std::vector<rt::MixRecord> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r);
        return out;
    }
};

// Plays each name on a cleared log and reads the sound name, bus and volume from the single start.
// The sound name is the effect's name after "TXH_SE_".
TEST_F(TableSounds, EachEffectPlaysOnItsChannelAtLevelTimesAFifth) {
    auto t = Loaded();
    // The channel goes by the full name and not by its beginning: Action1 and Action24 play on 2,
    // Action14 on 0 and Action25 on 4.
    const std::pair<const char*, int32_t> cases[] = {
        {"Btn", 0},         {"Action14", 0},      {"Sit", 1},       {"Card0", 1},
        {"FULL_HOUSE", 1},  {"WinAnime4", 1},     {"Action1", 2},   {"Action24", 2},
        {"Race9", 2},       {"Mood3", 3},         {"Action25", 4},  {"RaiderSound", 4},
        {"Gift_2_3", 5},    {"RaiderOpenChest", 5}, {"Unplaced", 0}};
    for (const auto& [name, ch] : cases) {
        SCOPED_TRACE(name);
        mixer.clearRecords();
        t->PlayGameSE(name);
        // This name still gets channel 0 as its default, so the channel number does not tell
        // whether an effect exists; the missing start does.
        if (std::string(name) == "Unplaced") {
            EXPECT_TRUE(Plays().empty()) << "a name the pack lacks plays nothing";
            EXPECT_EQ(t->EffectChannel(name), 0);
            continue;
        }
        ASSERT_EQ(Plays().size(), 1u);
        EXPECT_EQ(Plays()[0].sound, std::string("TXH_SE_") + name);
        EXPECT_EQ(Plays()[0].bus, rt::SoundBus::effect(ch));
        EXPECT_DOUBLE_EQ(Plays()[0].transform.volume, 0.6);
    }
    // Level "0" still starts the effect, silently; a later level reaches what plays.
    t->g_mTXHParam->sSoundEff = "0";
    mixer.clearRecords();
    t->PlayGameSE("Card1");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_DOUBLE_EQ(Plays()[0].transform.volume, 0);
    // Raises the effect that is already playing from 0 to 3 / 5 = 0.6 without starting it again;
    // the newest active channel is read to see it.
    t->SetSoundMediaVol(false, 1, 3);
    EXPECT_DOUBLE_EQ(mixer.activeChannels().back()->soundTransform().volume, 0.6);
    // Two effects on one channel: the first stops.
    mixer.clearRecords();
    t->PlayGameSE("Card0");
    t->PlayGameSE("Card2");
    size_t stops = 0;
    for (const auto& r : mixer.records()) stops += r.what == rt::MixRecord::What::Stop;
    // At least one and not exactly one, because Card1 from the step above may still be playing and
    // be stopped too.
    EXPECT_GE(stops, 1u);
}

// Every effect channel, 0 to 5, goes silent in the background and comes back after it.
TEST_F(TableSounds, TheBackgroundSilencesEveryEffectChannel) {
    auto t = Loaded();
    mixer.clearRecords();
    // One name for each channel, in order from 0 to 5, as the table of the test above gives them.
    for (const char* name : {"Btn", "Sit", "Action1", "Mood3", "Action25", "Gift_2_3"})
        t->PlayGameSE(name);
    ASSERT_EQ(Plays().size(), 6u);
    // Keyed by bus index, so two sounds on one bus would count once. A size of 6 therefore means
    // that six different buses are playing.
    auto volumes = [&] {
        std::map<int32_t, double> out;
        for (const auto& c : mixer.activeChannels())
            out[c->bus().index] = c->soundTransform().volume;
        return out;
    };
    ASSERT_EQ(volumes().size(), 6u) << "one effect playing on each channel";
    t->ezStageDeactivate();
    for (const auto& [ch, volume] : volumes()) EXPECT_DOUBLE_EQ(volume, 0) << "channel " << ch;
    t->ezStageActivate();
    // 0.6 comes from the level "3" that Loaded set: the level survives the silence and is applied
    // again on return.
    for (const auto& [ch, volume] : volumes()) EXPECT_DOUBLE_EQ(volume, 0.6) << "channel " << ch;
}

TEST_F(TableSounds, RaiderBotsTakeChannelsSixToNineInTurn) {
    auto t = Loaded();
    // Five starts over four channels: the first four take 6, 7, 8 and 9, and the fifth shows the
    // return to 6.
    for (int i = 0; i < 5; ++i) t->PlayGameSE("RaiderInChest");
    std::vector<int32_t> channels;
    for (const auto& r : Plays()) channels.push_back(r.bus.index);
    EXPECT_EQ(channels, (std::vector<int32_t>{6, 7, 8, 9, 6}));
}

// Music and effects differ in the background: an effect asked for there is dropped, while music
// does start, at volume 0. An effect asked for after the return plays again.
TEST_F(TableSounds, MusicRepeatsAndNothingStartsInTheBackground) {
    auto t = Loaded();
    t->PlayBGM("1", -1, true);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].sound, "TXH_BGM_01");
    EXPECT_EQ(Plays()[0].bus, rt::SoundBus::music());
    EXPECT_DOUBLE_EQ(Plays()[0].transform.volume, 0.6);
    // Long enough for the test piece to end and start again; each start leaves its own Play record
    // under the same name.
    loop.advance(3000);
    EXPECT_GE(Plays().size(), 2u) << "the piece starts again when it ends";
    for (const auto& p : Plays()) EXPECT_EQ(p.sound, "TXH_BGM_01");

    t->ezStageDeactivate();
    // Cleared after the change to the background, so that the empty list below speaks of the two
    // effects alone.
    mixer.clearRecords();
    t->PlayGameSE("Btn");
    t->PlayGameSE("RaiderInChest");
    EXPECT_TRUE(Plays().empty()) << "no effect starts in the background";
    t->PlayBGM("3", -1, true);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].sound, "TXH_BGM_03");
    EXPECT_DOUBLE_EQ(Plays()[0].transform.volume, 0) << "music starts silent";
    t->ezStageActivate();
    mixer.clearRecords();
    t->PlayGameSE("Btn");
    EXPECT_EQ(Plays().size(), 1u);
}

// The dispatcher and the table entry.
class TableDispatch : public TableFixture {
protected:
    // Enters, loads the sounds and waits until the entry's own request is out, so it does not
    // arrive in the middle of a test. A re-entry sends a different request, so bIsReenterTable has
    // to be set before this call.
    std::shared_ptr<TXHGameUI> Entered() {
        EnterTable();
        EXPECT_TRUE(WaitForSoundPack());
        gateway.expectPacket(loop, root->g_mGameParam->bIsReenterTable
                                       ? "GCT2GWY_REQ_RECONNECT_INFO"
                                       : "GCT2GWY_REQ_TABLE_INFO");
        return Table();
    }
};

// Replaces two handlers with counters and sends both packets in one delivery with the gate closed:
// the bet strategy reply gets through, the hand start is dropped and logged.
TEST_F(TableDispatch, OnlyFiveNamesPassBeforeTheTableInfo) {
    auto t = Entered();
    // The handler's name has SRV2GCT where the packet's name has TXH2GCT; the dispatcher makes
    // that step, so the counters are set under the handler's name.
    int strategy = 0;
    t->setDynamicMethod("Pkt_SRV2GCT_RSP_SET_BET_STRATEGY_PL", [&](const rt::Args&) {
        ++strategy;
        return rt::Value();
    });
    int hands = 0;
    t->setDynamicMethod("Pkt_SRV2GCT_NTF_START_HAND_PL", [&](const rt::Args&) {
        ++hands;
        return rt::Value();
    });
    Deliver({{{"proto", "TXH2GCT_NTF_START_HAND_PL"}},
             {{"proto", "TXH2GCT_RSP_SET_BET_STRATEGY_PL"}, {"result", 0}}});
    EXPECT_EQ(hands, 0);
    EXPECT_EQ(strategy, 1);
    EXPECT_TRUE(HasLine("No Table Info => TXH2GCT_NTF_START_HAND_PL"));
    // Dropped packets are not kept: opening the gate replays nothing.
    t->g_mTXHParam->bTableInfoFinish = true;
    loop.advance(500);
    EXPECT_EQ(hands, 0);
    // With the gate open the hand start reaches its handler, and a name without a handler is
    // reported as unknown, no longer as lacking the table info.
    Deliver({{{"proto", "TXH2GCT_NTF_START_HAND_PL"}}, {{"proto", "TXH2GCT_NTF_NO_SUCH"}}});
    EXPECT_EQ(hands, 1);
    EXPECT_TRUE(HasLine("Unknown => TXH2GCT_NTF_NO_SUCH"));
}

// A packet reaches the handler of the member whose wire value it names (by the naming rule or
// a fixed value), reading the packet's own fields; a member's name, or the value of a member the
// table only sends, is unknown.
TEST_F(TableDispatch, RoutesByWireValueToTheHandlerThatReadsThePacket) {
    auto t = Entered();
    t->g_mTXHParam->bTableInfoFinish = true;
    std::map<std::string, int64_t> reached;  // handler -> the packet's "n"
    for (const char* handler : {"Pkt_SRV2GCT_NTF_TALK_PL", "Pkt_SRV2GCT_RSP_MEDAL_LIST",
                                "Pkt_SRV2GCT_NTF_GIFT_PL", "Pkt_SRV2GCT_NTF_SHOW_BET_PL"}) {
        const std::string name = handler;
        // The name is captured by copy because the loop variable is gone by the time a packet
        // calls the handler. The map is captured by reference and lives until the test ends.
        t->setDynamicMethod(name, [&reached, name](const rt::Args& a) {
            // -1 marks a call without arguments, which no packet can be mistaken for, since their
            // numbers start at 1.
            reached[name] = a.empty() ? -1 : a[0].at("n").toInt();
            return rt::Value();
        });
    }
    const struct {
        const char* proto;
        const char* handler;  // null: unknown
    } cases[] = {
        {"TXH2GCT_NTF_TALK_PL", "Pkt_SRV2GCT_NTF_TALK_PL"},
        {"GWY2GCT_RSP_MEDAL_LIST", "Pkt_SRV2GCT_RSP_MEDAL_LIST"},
        {"TXH2GCT_RSP_GIFT_PL", "Pkt_SRV2GCT_NTF_GIFT_PL"},
        {"SRV2GCT_NTF_SHOW_BET_PL", nullptr},
        {"GCT2TXH_NTF_BET_PL", nullptr},
        {"GCT2TXH_REQ_GIFT_PL", nullptr},
    };
    int64_t n = 0;
    for (const auto& c : cases) {
        reached.clear();
        // Each packet carries a new number: talk gets 1, medals 2, the gift 3. A handler given an
        // old packet would report the wrong one.
        Deliver({{{"proto", c.proto}, {"n", ++n}}});
        if (c.handler) {
            // Comparing the whole map also shows that none of the other three handlers was called.
            EXPECT_EQ(reached, (std::map<std::string, int64_t>{{c.handler, n}})) << c.proto;
        } else {
            EXPECT_TRUE(reached.empty()) << c.proto;
            EXPECT_TRUE(HasLine(std::string("Unknown => ") + c.proto)) << c.proto;
        }
    }
}

// The packet's own line is made only while something reads such lines: the shell's log or view,
// with the debug mode on.
TEST_F(TableDispatch, ThePacketLineIsReadOnlyInDebugModeWithAReader) {
    auto t = Entered();
    // A line is read when debug mode is on and the log or the view takes lines. Row three has the
    // mode without a reader, row four both readers without the mode.
    const struct {
        bool debugMode, log, view, read;
    } cases[] = {
        {true, false, true, true},
        {true, true, false, true},
        {true, false, false, false},
        {false, true, true, false},
    };
    for (const auto& c : cases) {
        root->bc_g_mGCTParam->bDebugMode = c.debugMode;
        root->bc_g_mDebugLog->g_bDebugMeg = c.log;
        root->bViewReadsLines = c.view;
        EXPECT_EQ(t->GameDebugLinesRead(), c.read)
            << c.debugMode << " " << c.log << " " << c.view;
    }
    // The last row left debug mode off, so it is turned on again before a packet is sent to
    // produce the line.
    root->bc_g_mGCTParam->bDebugMode = true;
    root->bViewReadsLines = true;
    t->g_mTXHParam->bTableInfoFinish = true;
    Deliver({{{"proto", "TXH2GCT_NTF_TALK_PL"}}});
    EXPECT_TRUE(HasLine("Pkt == ezRevProtocol : TXH2GCT_NTF_TALK_PL"));
}

// Shows that a packet's name is stored after its handler has run: each handler notes the name it
// finds, which is that of an earlier packet.
TEST_F(TableDispatch, AHandlerSeesThePreviousRecordedName) {
    auto t = Entered();
    t->g_mTXHParam->bTableInfoFinish = true;
    Names seen;
    for (const char* handler : {"Pkt_SRV2GCT_NTF_START_HAND_PL", "Pkt_SRV2GCT_NTF_SHOW_BET_PL",
                                "Pkt_SRV2GCT_NTF_SHOW_FLOP_PL", "Pkt_SRV2GCT_NTF_GUILD_RACE_INFO_PL"}) {
        // A plain pointer: the table keeps its own methods, so a shared one would keep it alive.
        t->setDynamicMethod(handler, [&seen, table = t.get()](const rt::Args&) {
            seen.push_back(table->g_mGameProtocol->sPrevProtocolName);
            return rt::Value();
        });
    }
    // Traced: the hand start finds an empty name, the race info finds the hand start, the flop
    // finds the race info, and the bet finds the flop. The bet is not stored, so the second race
    // info finds the flop as well.
    Deliver({{{"proto", "TXH2GCT_NTF_START_HAND_PL"}},
             {{"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"}},
             {{"proto", "TXH2GCT_NTF_SHOW_FLOP_PL"}},
             {{"proto", "TXH2GCT_NTF_SHOW_BET_PL"}},
             {{"proto", "TXH2GCT_NTF_GUILD_RACE_INFO_PL"}}});
    // Unrecorded packets (a bet) leave the name as it was.
    EXPECT_EQ(seen, (Names{"", "TXH2GCT_NTF_START_HAND_PL", "TXH2GCT_NTF_GUILD_RACE_INFO_PL",
                           "TXH2GCT_NTF_SHOW_FLOP_PL", "TXH2GCT_NTF_SHOW_FLOP_PL"}));
    EXPECT_EQ(t->g_mGameProtocol->sPrevProtocolName, "TXH2GCT_NTF_GUILD_RACE_INFO_PL");
}

// Checks the envelope at two levels, first as a parsed object and then as the exact bytes
// received, since parsing alone would hide spaces and differences in escaping.
TEST_F(TableDispatch, TheEnvelopeCarriesTheRequestAsJsonText) {
    auto t = Entered();
    // The amount is beyond 32 bits, so it also shows that large numbers pass through both layers
    // unchanged.
    const rt::Json inner = {{"proto", "GCT2TXH_REQ_STAND_UP_PL"}, {"amount", 6000000000LL}};
    t->DoSendGamePktProc(inner);
    auto sent = gateway.expectPacket(loop, "GCT2GWY_ACTION");
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->size(), 3u);
    // Walks the fields in their sent order. Sorted keys would put "action" first, so this holds
    // only while the JSON type keeps insertion order.
    auto it = sent->begin();
    EXPECT_EQ(it.key(), "proto");
    EXPECT_EQ((++it).key(), "gms_id");
    EXPECT_EQ((++it).key(), "action");
    EXPECT_EQ((*sent)["gms_id"], 7000000001LL);
    ASSERT_TRUE((*sent)["action"].is_string()) << "a JSON text, not a nested object";
    EXPECT_EQ(rt::Json::parse((*sent)["action"].get<std::string>()), inner);
    // The bytes on the wire: both texts compact, the fields in the order they were set.
    const std::vector<std::string> wire = gateway.received();
    ASSERT_FALSE(wire.empty());
    // The inner quotes are escaped because the action is a text within a text. The last packet
    // received is the one compared, so nothing may be sent between the request and this check.
    EXPECT_EQ(wire.back(), R"({"proto":"GCT2GWY_ACTION","gms_id":7000000001,"action":)"
                           R"("{\"proto\":\"GCT2TXH_REQ_STAND_UP_PL\",\"amount\":6000000000}"})");
    // The request's own line is written while the lines are read.
    root->bc_g_mGCTParam->bDebugMode = true;
    root->bViewReadsLines = true;
    t->DoSendGamePktProc(inner);
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_ACTION"));
    EXPECT_TRUE(HasLine("Pkt == DoSendGamePktProc : " + inner.dump()));
}

// The first half follows a reply with ids, the second a reply with zeros. Both use the same
// controller, which is why its once-only flag is reset between them.
TEST_F(TableDispatch, TheReconnectReplyGivesTheIdsOrSendsThePlayerBack) {
    root->g_mGameParam->bIsReenterTable = true;
    auto t = Entered();
    // The ids differ from the 7000000001 and 42 of a normal entry, so the request below can only
    // have taken them from this reply.
    Deliver({{{"proto", "TXH2GCT_RSP_RECONNECT_INFO_PL"}, {"gms_id", 9000000009LL}, {"table_id", 8}}});
    auto req = gateway.expectPacket(loop, "GCT2GWY_REQ_TABLE_INFO");
    ASSERT_TRUE(req);
    EXPECT_EQ((*req)["gms_id"], 9000000009LL);
    EXPECT_EQ((*req)["table_id"], 8);
    // The table-info request goes out at most once per controller.
    t->Pkt_GCT2SRV_REQ_TABLE_INFO();
    loop.advance(300);
    // Waits a short while for one more packet; if it stays away the wait simply ends, and the
    // count below is still 1.
    gateway.waitForReceived(loop, gateway.receivedCount() + 1, 200);
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_INFO").size(), 1u);

    // No running table: back to the lobby with the text, no leave notice, no table request.
    t->g_mTXHParam->bHaveSendTableInfo = false;
    Deliver({{{"proto", "TXH2GCT_RSP_RECONNECT_INFO_PL"}, {"gms_id", 0}, {"table_id", 0}}});
    // Runs past the two-second return, after which the lobby is in work and the box has been
    // shown.
    loop.advance(2100);
    loop.runUntilIdle();
    EXPECT_NE(Work(), "GameUI");
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_INFO").size(), 1u);
    EXPECT_TRUE(Sent("GCT2GWY_NTF_LEAVE_TABLE").empty());
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "no running table");
}

// Sets up work of the shell and work of the module side by side, leaves the table and then lets a
// minute pass. The module's counter must stand still while the shell's two go on.
TEST_F(TableDispatch, ReleaseThenDisposalReleasesOnceAndCancelsOnlyTheModulesWork) {
    auto shellHolder = std::make_shared<rt::ValueHolder>();
    int shellTweenSteps = 0;
    rt::TweenOptions shellOptions;
    shellOptions.onUpdate = [&] { ++shellTweenSteps; };
    // Started before the entry and outside an owner scope, so it does not count as the module's.
    // It has to run long enough to be still going when the table is released.
    rt::Tween::to(shellHolder, 120, {{"value", 1}}, shellOptions);
    rt::Timer shellTimer(100);
    int shellTicks = 0;
    shellTimer.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { ++shellTicks; });
    shellTimer.start();

    auto t = Entered();
    // Taken while the module is loaded, since the shell unloads it on the way out. Afterwards the
    // key just identifies work for countOwned.
    const void* key = Module()->ezOwnerKey();
    // The module's own work: a queued gift's timer, a pending return, a tween and a time-out.
    int moduleRan = 0;
    t->g_mGiftAnimeSchedule->AddAnimeList({{"proto", "TXH2GCT_RSP_GIFT_PL"}});
    {
        // Work created inside this block is booked under the module's key, as if the module had
        // scheduled it; the scope ends with the block.
        rt::OwnerScope scope(key);
        rt::TweenOptions o;
        o.onUpdate = [&] { ++moduleRan; };
        rt::Tween::to(t->ViewAt("BGTableUI_mc"), 30, {{"alpha", 0.5}}, o);
        loop.setTimeout([&] { ++moduleRan; }, 5000);
    }
    // Makes the later zero meaningful: there was owned work before the release.
    EXPECT_GT(rt::countOwned(key).total(), 0u);

    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    // Two paths lead to a release, the exit and the disposal. One "Finish" and one "No Need" line
    // show that the second did not repeat it.
    EXPECT_EQ(std::count_if(root->lines.begin(), root->lines.end(),
                            [](const std::string& l) {
                                return l.find("DoRelease : Finish") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(HasLine("DoRelease : No Need")) << "the disposal found it released";
    // The test's own pointer still keeps the controller alive here, so the zero comes from the
    // release and not from its destruction.
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    // The module's tween may have stepped before the release, so the counter is compared with this
    // snapshot and not with 0.
    const int shellSteps = shellTweenSteps, ticks = shellTicks, ran = moduleRan;
    // Much later than the module's 5000 ms time-out, which would have raised the counter had it
    // survived.
    loop.advance(60000);
    EXPECT_EQ(moduleRan, ran);
    EXPECT_GT(shellTweenSteps, shellSteps) << "the shell's tween runs on";
    EXPECT_GT(shellTicks, ticks) << "the shell's timer runs on";
    EXPECT_EQ(ViewErrors(), Names{});
}

TEST_F(TableDispatch, PacketsAfterTheReleaseAreDropped) {
    auto t = Entered();
    int applied = 0;
    // SetGameTableInfo is replaced by a counter, so it shows whether the dropped packet's content
    // was applied.
    t->setDynamicMethod("SetGameTableInfo", [&](const rt::Args&) {
        ++applied;
        return rt::Value();
    });
    t->ezDoRelease();
    // Called on the controller itself, so it is the controller's own check for the release that
    // drops the packet. The pointer held by the test keeps it callable after the release.
    t->ezRevProtocol({{"proto", "GWY2GCT_RSP_TABLE_INFO"}, {"table_info", "{}"}});
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(HasLine("Game Is Release"));
}

}  // namespace
}  // namespace pokertest

namespace pokertest {
namespace {

using modules::poker::TXHGameUI;

class TableDesign : public TableFixture {};

// Every instance name, label and seat place the controller relies on is in the module's design.
TEST_F(TableDesign, HoldsEveryNameTheTableUses) {
    EnterTable();
    auto t = Table();
    ASSERT_NE(t, nullptr);
    const char* paths[] = {
        "BGTableUI_mc", "DNGameUI_mc", "DownUI_mc", "UpLeftUI_mc", "UpRightUI_mc", "UpUI_mc",
        "UpLeftFunUI_mc", "UPFunUI_mc", "GuildScoreUI_mc", "UpUI_mc.Bonus_mc",
        "UpUI_mc.RaceInfo_mc", "UpUI_mc.Bonus_mc.showSitPlayer_mc", "UpUI_mc.Bonus_mc.mark_mc",
        "UpUI_mc.Bonus_mc.LightRound_mc", "UpUI_mc.Bonus_mc.AllLights_mc",
        "UpLeftFunUI_mc.SystemUI_mc", "UpLeftFunUI_mc.GameFunUI_mc", "UpLeftFunUI_mc.Tutorial_mc",
        "UpLeftFunUI_mc.Tutorial_mc.Message_mc", "UPFunUI_mc.MoodUI_mc", "UPFunUI_mc.JPRuleUI_mc",
        "UPFunUI_mc.RaceNoticeLayer_mc", "DownUI_mc.BuyInUI_mc", "DownUI_mc.CitationAnime_mc",
        "DownUI_mc.RaceBuy_mc", "DownUI_mc.SimpleInfo_mc", "DownUI_mc.PlayerInfo_mc",
        "DownUI_mc.GiftUI_mc", "DownUI_mc.GiftSelectUI_mc", "DownUI_mc.SelectCardUI_mc",
        "DownUI_mc.NewHandGoing_mc", "DownUI_mc.RaiderUI_mc", "DownUI_mc.DebugUI_mc",
        "UpLeftUI_mc.Info_mc.Blind_txt"};
    // EXPECT and not ASSERT, so one run lists every path that is absent.
    for (const char* path : paths) EXPECT_NE(t->ViewAt(path), nullptr) << path;
    // The view classes sit where the design puts them.
    const std::pair<const char*, const char*> classes[] = {
        {"DNGameUI_mc", "TXHGDNGameUI"}, {"DownUI_mc", "TXHGDNUI"},
        {"UpLeftUI_mc", "TXHGUPLUI"}, {"UpRightUI_mc", "TXHGUPRUI"},
        {"UpUI_mc.Bonus_mc", "TXHInGJPUI"}, {"GuildScoreUI_mc", "TXHGGuildScoreUI"},
        {"DownUI_mc.BuyInUI_mc", "TXHGBuyInUI"}, {"UpLeftFunUI_mc.Tutorial_mc", "TXHTutorialUI"}};
    for (const auto& [path, cls] : classes) {
        auto v = t->ViewAt(path);
        ASSERT_NE(v, nullptr) << path;
        // The cast tells an instance built from a view double from a plain container; the class
        // name goes into the failure message.
        EXPECT_NE(dynamic_cast<ViewDouble*>(v.get()), nullptr) << path << " is no " << cls;
    }
    // Seats at the design's places; lights that stop on frame 1 and blink from frame 2.
    const double seats[9][2] = {{206, 197}, {88, 197}, {7, 145},  {22, 50},  {118, 10},
                                {304, 10},  {389, 50}, {405, 145}, {322, 197}};
    // Seat 3 at 22, 50 is the same place that the start test finds in mNormalPlayerSeatPos[3]: the
    // controller takes its seat places from here.
    for (int i = 0; i < 9; ++i) {
        auto seat = t->ViewAt("DNGameUI_mc.Player" + std::to_string(i) + "_mc");
        ASSERT_NE(seat, nullptr) << i;
        EXPECT_EQ(seat->x(), seats[i][0]);
        EXPECT_EQ(seat->y(), seats[i][1]);
    }
    for (int i = 0; i < 5; ++i) {
        auto light = std::dynamic_pointer_cast<rt::MovieClip>(
            t->ViewAt("UpUI_mc.Bonus_mc.shing" + std::to_string(i) + "_mc"));
        ASSERT_NE(light, nullptr) << i;
        // Blinking needs a second frame; a light with one frame could not change.
        EXPECT_GE(light->totalFrames(), 2);
        EXPECT_EQ(light->currentFrame(), 1) << "the start leaves the lights dark";
    }
    auto count = std::dynamic_pointer_cast<rt::MovieClip>(t->ViewAt("UpUI_mc.Bonus_mc.showSitPlayer_mc"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->totalFrames(), 6);
    auto bg = std::dynamic_pointer_cast<rt::MovieClip>(t->ViewAt("BGTableUI_mc"));
    ASSERT_NE(bg, nullptr);
    for (const char* label : {"txhpoker", "txhpoker2", "txhallin", "txhrace", "txhguild"}) {
        // Jumps to each label and reads it back, which shows that the label exists on the
        // background and can be reached by name.
        bg->gotoAndStop(label);
        EXPECT_EQ(bg->currentLabel(), label);
    }
    EXPECT_FALSE(HasLine("ezDoInit Error"));
    EXPECT_EQ(ViewErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pokertest

#include "runtime/io/SharedObject.h"

namespace pokertest {
namespace {

class TableRoad : public TableFixture {};

// The whole road: the module and its sounds from the patch host, the re-entry's reconnect and
// table-info requests answered by the gateway, a hand packet ahead of the table info dropped,
// the way out by the shell's path with the settings stored, and then
// nothing of the table running for a minute.
TEST_F(TableRoad, EntersAsksLeavesWithTheSettingsSavedAndLeavesNothingRunning) {
    root->g_mGameParam->bIsReenterTable = true;
    // Level 1 opens the tutorial, which stores bNewHandinGame; the saved settings are searched for
    // that key at the end.
    root->g_mPlayerParam->iPlayerLevelID = 1;
    // Saved as true so that the end can show that the table's own false was written over it.
    root->bc_g_mLocalSetting->bSuggest = true;
    gateway.onPacket("GCT2GWY_REQ_RECONNECT_INFO", [](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "TXH2GCT_RSP_RECONNECT_INFO_PL"}, {"gms_id", 5}, {"table_id", 6}}
                .dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO", [](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "TXH2GCT_NTF_START_HAND_PL"}}.dump(),
            rt::Json{{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                     {"table_info", rt::Json{{"table_config", {{"table_type", "txhpoker"}}}}.dump()}}
                .dump()};
    });
    EnterTable();
    auto t = Table();
    const void* key = Module()->ezOwnerKey();
    auto& gct = *root->bc_g_mGCTParam;
    // Repeats up to 200 rounds: wait briefly for a packet or the goal, then let the shell handle a
    // frame. The limit turns a goal that is never reached into a failed test and not an endless
    // loop.
    auto step = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            loop.pumpUntil([&] { return !gct.sPacketBuffer.empty() || done(); }, 20);
            // Sets the shell's last run 150 ms back, so the pulse below finds that much time gone
            // by whatever the clock has done.
            gct.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
        return done();
    };
    ASSERT_TRUE(step([&] { return t->g_mTXHParam->bTableInfoFinish; }));
    EXPECT_TRUE(HasLine("No Table Info => TXH2GCT_NTF_START_HAND_PL"));
    ASSERT_EQ(Sent("GCT2GWY_REQ_RECONNECT_INFO").size(), 1u);
    const auto tableReq = Sent("GCT2GWY_REQ_TABLE_INFO");
    ASSERT_EQ(tableReq.size(), 1u);
    // 5 and 6 are the ids from the reconnect answer, so the request was built from the reply.
    EXPECT_EQ(tableReq[0]["gms_id"], 5);
    EXPECT_EQ(tableReq[0]["table_id"], 6);
    EXPECT_EQ(t->g_mGameProtocol->sPrevProtocolName, "GWY2GCT_RSP_TABLE_INFO");

    // The player leaves: the leave notice, then the shell's return two seconds later.
    t->DoKickOutGame("");
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LEAVE_TABLE"));
    // 1900 ms is still before the return and 200 more is after it, which places the return between
    // 1900 and 2100 ms.
    loop.advance(1900);
    EXPECT_EQ(Work(), "GameUI");
    loop.advance(200);
    loop.runUntilIdle();
    EXPECT_NE(Work(), "GameUI") << "back in the lobby";
    EXPECT_EQ(root->GetInterface("GameUI"), nullptr) << "the module is unloaded";
    const rt::Json& saved = root->g_mMainInfo->mLocSetting["TXHZON"];
    // Searched as text, so the check does not depend on how deep in the saved record the setting
    // lies.
    EXPECT_EQ(saved.dump().find("\"bSuggest\":true"), std::string::npos) << saved.dump();
    EXPECT_NE(saved.dump().find("bNewHandinGame"), std::string::npos) << saved.dump();
    // Reads the store by its file name, apart from the shell's copy in memory.
    auto store = rt::SharedObject::getLocal(root->bc_g_mLocalSetting->sFileName);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->data().contains("setting")) << "stored, not only kept in memory";

    // Marks the ends of both logs after the return, so the checks below look at what the quiet
    // minute added.
    const size_t sent = gateway.receivedCount();
    const size_t lines = root->lines.size();
    // The release stops the table's music; from then on none of its sounds may start.
    mixer.clearRecords();
    loop.advance(60000);
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    for (const auto& r : mixer.records()) EXPECT_FALSE(r.sound.starts_with("TXH_")) << r.sound;
    for (size_t i = lines; i < root->lines.size(); ++i)
        EXPECT_EQ(root->lines[i].find("TXHGameUI"), std::string::npos) << root->lines[i];
    // Nothing of the table is sent after the leave (the shell's keep-alive may be).
    const auto all = gateway.received();
    // The shell may go on sending, so packets are judged by name: game requests, the action
    // envelope and names containing TABLE count as the table's.
    for (size_t i = sent; i < all.size(); ++i) {
        const std::string proto = rt::Json::parse(all[i], nullptr, false).value("proto", "");
        EXPECT_FALSE(proto.starts_with("GCT2TXH") || proto == "GCT2GWY_ACTION" ||
                     proto.find("TABLE") != std::string::npos)
            << proto;
    }
}

}  // namespace
}  // namespace pokertest
