// Auto-play, server auto-play and the free-trial coupons as scenarios of betting windows: the
// repeat with and without a coupon round before it, the coupon's 3-second rule and its stakes
// (20 a win cell here, not the server's usual 10), refused answers, and server auto-play switched
// by the button and by the server's flags.
#include <gtest/gtest.h>

#include <functional>

#include "tests/LayoutCheck.h"
#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {
namespace {

using modules::race::EQTableMain;

// The helpers fall into two groups. Staked, Opens, RepeatAnswer and Coupon play the server by
// delivering packets; Sends, Arrived and Repeats read what the client sent to the gateway. A
// scenario alternates between them, and `from` limits the reading side to its own requests.
class RaceAutoPlay : public RaceRoundFixture {
public:
    // `total` is what the cell holds after the bet and `taken` is what this bet costs in chips.
    // They differ when a coupon has already put chips in the cell: Staked(1, 70, 50) is 20 from
    // the coupon plus 50 from the player.
    void Staked(int cell, int64_t total, int64_t taken) {
        Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_BET_PL"}, {"result", 1}, {"bet_item", cell},
                  {"in_bet_money", total}, {"sub_credit_money", taken}, {"reason", ""}}});
    }
    // A window of 20 seconds, long enough for the coupon animation. Without `extra` it carries
    // neither a coupon nor the server auto-play flag.
    void Opens(rt::Json extra = rt::Json::object()) { Deliver({BettingOpens(20, std::move(extra))}); }
    // The race requests of this scenario.
    std::vector<rt::Json> Sends(const std::string& proto) {
        // The race request is JSON text in the "action" field of a gateway envelope. Parsing runs
        // with exceptions off, so unreadable text yields a value that is not an object and is
        // skipped.
        std::vector<rt::Json> out;
        for (const rt::Json& env : Sent("GCT2GWY_SLTGAME_ACTION", from)) {
            rt::Json a = rt::Json::parse(env.value("action", ""), nullptr, false);
            if (a.is_object() && a.value("proto", "") == proto) out.push_back(a);
        }
        return out;
    }
    // The count of those requests once `n` have arrived (or the wait ran out).
    size_t Arrived(const std::string& proto, size_t n, int64_t waitMs = 3000) {
        // The result of the wait is ignored and the count is returned, so a caller sees too many
        // requests as well as too few. To prove that nothing is sent, callers ask for one more
        // than they expect with a short wait.
        loop.pumpUntil([&] { return Sends(proto).size() >= n; }, waitMs);
        return Sends(proto).size();
    }
    // The repeats' stakes once `n` repeats have arrived, or all that arrived within `waitMs`.
    std::vector<rt::Json> Repeats(size_t n, int64_t waitMs = 3000) {
        Arrived("CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL", n, waitMs);
        std::vector<rt::Json> out;
        for (rt::Json& a : Sends("CLT2EQN_REQ_PLAYER_AUTO_BETALL_PL")) out.push_back(a["bets"]);
        return out;
    }
    // Index of the first gateway message that counts. Tests that open a single table leave it at
    // 0; the scenario loop moves it forward each time.
    size_t from = 0;
    // The reason is sent with every answer, accepted or not; it should reach the player only when
    // `result` is 0.
    void RepeatAnswer(int64_t result, rt::Json stakes, int64_t taken) {
        Deliver({{{"proto", "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL"}, {"result", result}, {"reason", "refused"},
                  {"sub_credit_money", taken}, {"in_bet_moneys", std::move(stakes)}}});
    }
    // An `isTicket` of 1 accepts the coupon and 0 refuses it. The stakes are 20 in each of cells 1
    // to 8, 160 together, and 2 is the count shown on the coupon button.
    void Coupon(int64_t isTicket) {
        Deliver({{{"proto", "EQN2CLT_RSP_START_USE_TICKET_PL"}, {"isTicket", isTicket},
                  {"Ticket_bets", CellStakes(1, 8, 20)}, {"treat_ticket", 2}}});
    }
    // The coupon animation's 85 frames.
    void CouponAnimation() {
        // A few pulses more than the animation has frames, so its end is certainly passed and the
        // stakes have been put in the cells.
        for (int i = 0; i < 90; ++i) stage.pulse();
    }
    // A failed ASSERT returns only from this helper, so the calling scenario still runs on.
    void AutoOn() {
        Tap("playerPanel_mc.autoPlay_btn");
        ASSERT_TRUE(Table()->g_autoPlay);
    }
};

// The colour a person sees at the middle of the control: the last fill painted there.
uint32_t LookOf(const rt::DisplayObject& control) {
    // The bounds are taken in the control's own coordinates, and the middle point is compared with
    // the painted boxes in the same space.
    const rt::Rectangle box = control.getBounds(&control);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    // 0 is also the answer when nothing is painted at that point.
    uint32_t seen = 0;
    // Later entries are painted over earlier ones, so each hit overwrites the colour before it.
    // The hit test uses the object's whole box, not the area of a single fill.
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(control)) {
        if (!p.box.contains(x, y)) continue;
        const auto* shape = dynamic_cast<const rt::Shape*>(p.obj);
        const auto* sprite = dynamic_cast<const rt::Sprite*>(p.obj);
        // Objects that are neither a shape nor a sprite have no fill to read and leave the colour
        // as it was. Fully transparent fills are skipped too, since they hide nothing.
        const rt::Graphics* g = shape ? &shape->graphics() : sprite ? &sprite->graphics() : nullptr;
        for (const auto& c : g ? g->commands() : std::vector<rt::GraphicsCommand>{})
            if (c.kind == rt::GraphicsCommand::Kind::BeginFill && c.alpha > 0) seen = c.color;
    }
    return seen;
}

// Cells count from 1 and the array from 0. The array is taken by value, so calls can be nested and
// `none` stays all zeros.
rt::Json With(rt::Json a, int cell, int64_t v) {
    a[size_t(cell - 1)] = v;
    return a;
}

// Every scenario gets a fresh table from the loop at the end, with betting open and 1000 chips. An
// ASSERT inside a scenario ends that scenario only, and the loop goes on with the next one.
TEST_F(RaceAutoPlay, Scenarios) {
    struct Scenario {
        const char* what;
        std::function<void(RaceAutoPlay&, EQTableMain&)> run;
    };
    // An empty range of cells, so every stake is 0. The scenarios hold it by reference, and it
    // lives until the loop has run them.
    const rt::Json none = CellStakes(1, 0, 0);
    const Scenario scenarios[] = {
        {"a repeat sends the confirmed stakes and its answer restores the cells",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             f.Staked(1, 50, 50);
             f.Staked(9, 100, 100);
             f.AutoOn();
             f.Opens();
             ASSERT_EQ(f.Repeats(1).size(), 1u);
             EXPECT_EQ(f.Repeats(1)[0], With(With(none, 1, 50), 9, 100));
             EXPECT_EQ(f.Label(1), "0") << "the cells wait for the answer";
             f.RepeatAnswer(1, With(With(none, 1, 50), 9, 100), 150);
             EXPECT_EQ(f.Label(9), "100");
             EXPECT_EQ(f.FrameAt("betPanel_mc.btn9"), 1);
             EXPECT_EQ(f.FrameAt("betPanel_mc.btn2"), 2);
             // The two bets took 150 and the repeat takes the same again, which leaves 700. The
             // total of the window below shows just the repeat's 150.
             EXPECT_EQ(t.g_totalChip, 1000 - 150 - 150);
             EXPECT_EQ(f.TextAt("betTime_mc.timeFrameTxt"), "150");
         }},
        {"all cells at 0: nothing is sent and auto-play stays on",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             f.AutoOn();
             f.Opens();
             // Nothing is expected, so the wait is cut to 300 ms instead of using up the default
             // of 3 seconds.
             EXPECT_TRUE(f.Repeats(1, 300).empty());
             EXPECT_TRUE(t.g_autoPlay);
         }},
        {"after a coupon round the coupon's own stakes come off once",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             f.Coupon(1);
             EXPECT_TRUE(f.Visible("betPanel_mc.FTC.mark")) << "20 s left: the animation plays";
             EXPECT_EQ(f.Label(3), "0");
             f.CouponAnimation();
             EXPECT_EQ(f.Label(3), "20") << "the stakes arrive with the animation's end";
             EXPECT_FALSE(f.Visible("betPanel_mc.FTC.mark"));
             EXPECT_EQ(t.g_totalCostChip, 160);
             EXPECT_EQ(f.TextAt("betPanel_mc.FTC.count_txt"), "2") << "the bare count";
             // Cell 1 now holds 70 and cells 2 to 8 hold 20 each. Taking off the coupon's 20 gives
             // 50 in cell 1 and 0 elsewhere, which is what the repeat must send.
             f.Staked(1, 70, 50);
             f.AutoOn();
             f.Opens();  // no coupon round
             ASSERT_EQ(f.Repeats(1).size(), 1u);
             EXPECT_EQ(f.Repeats(1)[0], With(none, 1, 50)) << "no negative stake, no coupon share";
             f.RepeatAnswer(1, With(none, 1, 50), 50);
             f.Opens();
             ASSERT_EQ(f.Repeats(2).size(), 2u);
             // Taking the coupon off a second time would give 30 in cell 1.
             EXPECT_EQ(f.Repeats(2)[1], With(none, 1, 50)) << "once only";
         }},
        {"a repeat answered in a coupon round before the animation ends shows the player's own share",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             f.root->g_mZoneParam->EQ_smallzone = true;  // coupon rounds at betting-open are the small zone's
             f.Coupon(1);
             f.CouponAnimation();
             // The coupon's 20 plus the player's 10.
             f.Staked(2, 30, 10);
             f.AutoOn();
             f.Opens({{"isTicket", 1}, {"Ticket_bets", CellStakes(1, 8, 20)}, {"treat_ticket", 1}});
             ASSERT_EQ(f.Repeats(1).size(), 1u);
             EXPECT_EQ(f.Repeats(1)[0], With(none, 2, 10)) << "this window's coupon pays its own part";
             // The server's answer already includes the new coupon: 30 in cell 2 and 20 in the
             // others up to 8. Until the animation ends the cells show it without the coupon, so
             // 10 and 0; afterwards they show the full 30 and 20.
             f.RepeatAnswer(1, With(CellStakes(1, 8, 20), 2, 30), 10);
             EXPECT_EQ(f.Label(2), "10");
             EXPECT_EQ(f.Label(5), "0");
             f.CouponAnimation();
             EXPECT_EQ(f.Label(2), "30");
             EXPECT_EQ(f.Label(5), "20");
             EXPECT_EQ(t.g_totalCostChip, 10 + 160);
         }},
        {"a coupon round too short for the animation keeps the server's stakes in the cells",
         [&](RaceAutoPlay& f, EQTableMain&) {
             f.root->g_mZoneParam->EQ_smallzone = true;
             f.Coupon(1);
             f.CouponAnimation();
             f.Staked(2, 30, 10);
             f.AutoOn();
             // With 2 seconds left the 3-second rule skips the animation, so the stakes are in the
             // cells before the repeat is answered. The answer must then replace them: adding
             // would give 40 in cell 5.
             f.Deliver({BettingOpens(2, {{"isTicket", 1}, {"Ticket_bets", CellStakes(1, 8, 20)}, {"treat_ticket", 1}})});
             ASSERT_EQ(f.Repeats(1).size(), 1u);
             EXPECT_EQ(f.Label(5), "20") << "the coupon's stakes are in the cells at once";
             f.RepeatAnswer(1, With(CellStakes(1, 8, 20), 2, 30), 10);
             EXPECT_EQ(f.Label(2), "30");
             EXPECT_EQ(f.Label(5), "20");
         }},
        {"a window that opens before the coupon's stakes reach the cells sends no negative stake",
         [&](RaceAutoPlay& f, EQTableMain&) {
             f.Coupon(1);  // its animation still runs when the next window opens
             // The cell holds 10 while the coupon's share is 20, so a plain subtraction would send
             // -10. The repeat still goes out, with every stake at 0, unlike the scenario where no
             // cell was ever staked.
             f.Staked(2, 10, 10);
             f.AutoOn();
             f.Opens();
             ASSERT_EQ(f.Repeats(1).size(), 1u);
             EXPECT_EQ(f.Repeats(1)[0], none);
         }},
        {"a refused repeat: the reason, auto-play off, cells emptied, chips still taken",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             f.Staked(4, 40, 40);
             f.AutoOn();
             f.Opens();
             // The answer refuses the repeat but still reports 5 chips taken. The client follows
             // the server's figure: 1000 less 40 less 5 leaves 955.
             f.RepeatAnswer(0, none, 5);
             EXPECT_TRUE(t.g_Message->visible());
             EXPECT_EQ(f.TextAt("g_Message.txt"), "refused");
             ASSERT_GT(t.numChildren(), 0);
             EXPECT_EQ(t.getChildAt(t.numChildren() - 1), t.g_Message) << "the reason is not on top";
             EXPECT_FALSE(t.g_autoPlay);
             EXPECT_EQ(f.FrameAt("playerPanel_mc.autoPlay_btn"), 1);
             EXPECT_FALSE(f.Visible("playerPanel_mc.autoPlay_btn"));
             EXPECT_EQ(f.Label(4), "0");
             EXPECT_EQ(t.g_totalChip, 1000 - 40 - 5);
         }},
        {"a coupon with less than 3 s left is added at once; the prompt's OK then does nothing",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             // 17.1 of the 20 seconds pass, which leaves 2.9 and so falls just under the limit of
             // 3.
             f.Run(17100);
             f.Coupon(1);
             EXPECT_FALSE(f.Visible("betPanel_mc.FTC.mark"));
             EXPECT_EQ(f.Label(8), "20");
             const size_t before = f.Sends("CLT2EQN_REQ_START_USE_TICKET_PL").size();
             f.Tap("betPanel_mc.FTC.showmsg_mc.ok_btn");
             // Asks for one request more than before and expects the old count once the 300 ms are
             // over.
             EXPECT_EQ(f.Arrived("CLT2EQN_REQ_START_USE_TICKET_PL", before + 1, 300), before);
             (void)t;
         }},
        {"a refused coupon shows the prompt, whose OK retries with 3 s left",
         [&](RaceAutoPlay& f, EQTableMain&) {
             // Nearly the full 20 seconds remain, so OK on the prompt may send the request again.
             f.Coupon(0);
             EXPECT_EQ(f.TextAt("g_Message.txt"), "體驗券使用失敗");
             EXPECT_TRUE(f.Visible("betPanel_mc.FTC.showmsg_mc"));
             const size_t before = f.Sends("CLT2EQN_REQ_START_USE_TICKET_PL").size();
             f.Tap("betPanel_mc.FTC.showmsg_mc.ok_btn");
             EXPECT_EQ(f.Arrived("CLT2EQN_REQ_START_USE_TICKET_PL", before + 1), before + 1);
         }},
        {"server auto-play on and off by its button",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             f.Tap("playerPanel_mc.AFS_mc");
             // The tap only sends a request. The flags and frames change when the server's answer
             // is delivered, and stopping works the same way.
             ASSERT_EQ(f.Arrived("CLT2EQN_REQ_START_AFS_PL", 1), 1u);
             f.Deliver({{{"proto", "EQN2CLT_RSP_START_AFS_PL"}}});
             EXPECT_TRUE(t.g_AFS_open && t.g_autoPlay);
             EXPECT_EQ(f.FrameAt("playerPanel_mc.AFS_mc"), 3);
             EXPECT_EQ(f.FrameAt("playerPanel_mc.autoPlay_btn"), 2);
             EXPECT_EQ(f.TextAt("g_Message.txt"), "stop the auto-play and leave?");
             f.Tap("playerPanel_mc.autoPlay_btn");
             EXPECT_EQ(f.FrameAt("playerPanel_mc.autoPlay_btn"), 2) << "frame 2 does not respond";
             f.Tap("playerPanel_mc.AFS_mc");
             ASSERT_EQ(f.Arrived("CLT2EQN_REQ_STOP_AFS_PL", 1), 1u);
             f.Deliver({{{"proto", "EQN2CLT_RSP_STOP_AFS_PL"}}});
             EXPECT_FALSE(t.g_AFS_open || t.g_autoPlay);
             EXPECT_EQ(f.FrameAt("playerPanel_mc.AFS_mc"), 1);
             EXPECT_EQ(f.FrameAt("playerPanel_mc.autoPlay_btn"), 1);
         }},
        {"server auto-play ended by the server's flag: the client repeats the server's stakes",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             // The server's flag switches auto-play on without a tap and brings its own stakes, 60
             // in cell 3. The next window lacks the flag, so the client takes over and repeats
             // those 60.
             f.Opens({{"isAFS", 1}, {"AFS_bets", CellStakes(3, 3, 60)}, {"AFS_credit", 900}});
             EXPECT_TRUE(t.g_AFS_open);
             f.Opens();
             EXPECT_FALSE(t.g_AFS_open);
             EXPECT_TRUE(t.g_autoPlay);
             ASSERT_EQ(f.Repeats(1).size(), 1u);
             EXPECT_EQ(f.Repeats(1)[0], With(none, 3, 60));
             f.Tap("playerPanel_mc.autoPlay_btn");
             EXPECT_TRUE(t.g_autoPlay) << "the button keeps frame 2 and does not respond";
         }},
        {"without chips neither button does anything",
         [&](RaceAutoPlay& f, EQTableMain& t) {
             // The chips are removed directly on the table, after betting has opened, so that the
             // lack of chips is what stops both buttons.
             t.g_totalChip = 0;
             f.Tap("playerPanel_mc.autoPlay_btn");
             f.Tap("playerPanel_mc.AFS_mc");
             EXPECT_FALSE(t.g_autoPlay);
             EXPECT_EQ(f.Arrived("CLT2EQN_REQ_START_AFS_PL", 1, 300), 0u);
         }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        // Taken before the table is entered, so requests left over from earlier scenarios are not
        // counted in this one.
        from = gateway.received().size();
        // Some scenarios switch the small zone on, and it would otherwise carry over into the
        // next.
        root->g_mZoneParam->EQ_smallzone = false;
        auto t = Betting();
        s.run(*this, *t);
        // Leaving for the lobby and draining the loop finishes the old table's pending work before
        // the next scenario opens its own.
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

// A player reads from the two buttons whether each is on: off, on, and auto-play held by the
// server's auto-play each look different.
TEST_F(RaceAutoPlay, TheButtonsLookOnWhileOn) {
    auto t = Betting();
    Staked(1, 5, 5);
    auto autoBtn = t->Clip("playerPanel_mc.autoPlay_btn");
    auto afs = t->Clip("playerPanel_mc.AFS_mc");
    ASSERT_TRUE(autoBtn->visible() && afs->visible());
    // Colours are compared with each other and not with fixed values, so the artwork may be
    // recoloured as long as the states stay distinct.
    const uint32_t autoOff = LookOf(*autoBtn), afsOff = LookOf(*afs);
    AutoOn();
    const uint32_t autoOn = LookOf(*autoBtn);
    EXPECT_NE(autoOn, autoOff);
    // A second tap switches the player's own auto-play off again, so the next step starts with
    // both buttons off.
    Tap("playerPanel_mc.autoPlay_btn");
    EXPECT_EQ(LookOf(*autoBtn), autoOff);
    Tap("playerPanel_mc.AFS_mc");
    // Makes sure the request went out before the answer is delivered; otherwise the answer alone
    // could change the look.
    ASSERT_EQ(Arrived("CLT2EQN_REQ_START_AFS_PL", 1), 1u);
    Deliver({{{"proto", "EQN2CLT_RSP_START_AFS_PL"}}});
    EXPECT_NE(LookOf(*afs), afsOff);
    EXPECT_NE(LookOf(*autoBtn), autoOff) << "held on by the server's auto-play";
    EXPECT_NE(LookOf(*autoBtn), autoOn) << "and not the player's own on";
    // Delivered without a tap: the server's stop is enough to return both buttons to the look they
    // had at the start.
    Deliver({{{"proto", "EQN2CLT_RSP_STOP_AFS_PL"}}});
    EXPECT_EQ(LookOf(*afs), afsOff);
    EXPECT_EQ(LookOf(*autoBtn), autoOff);
}

}  // namespace
}  // namespace racetest
