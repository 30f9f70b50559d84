// The scripted player's visit of the poker table's panels, between the demo's hand and the
// table's leave notice. Each step waits for what the table shows (a few seconds at most, then the
// summary says what was not seen) and presses the panels' own controls as a finger would.
#include "apps/player/TablePanels.h"

#include <algorithm>
#include <functional>

#include "app/Main.h"
#include "apps/player/Player.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHInGJPUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

// How long a step waits for what it looks for before the visit goes on without it.
constexpr int64_t kPanelWaitMs = 5000;
// The citation arms its buttons when its growth ends.
constexpr int64_t kCitationGrowMs = 400;
// The guild war's board stays this long; the table's leave notice comes well before.
constexpr int64_t kGuildBoardSeconds = 30;
// At a window the person uses the table's panels as long as he likes: the demo world invites
// him to a tournament a while after the hand and sends him back only after this long.
constexpr int64_t kWindowNoticeMs = 20000;
// Then the table becomes a tournament table, its re-buy offer and prize a step apart each, then
// a guild-war table.
constexpr int64_t kWindowRaceMs = 60000;
// With these values the re-buy offer comes 75 s after the hand, the prize at 90 s and the
// guild-war table at 105 s, whose 30 s board would run until about 135 s.
constexpr int64_t kWindowStepMs = 15000;
constexpr int64_t kWindowTableMs = 600000;

// Walks from the object up to the top of the display tree, so a control inside a hidden or fully
// transparent panel counts as hidden even if its own flag is on. Null and anything not on the
// stage give false, which lets callers pass the result of a failed lookup.
bool Visible(const rt::DisplayObject* object) {
    if (!object || !object->stage()) return false;
    for (; object; object = object->parent())
        if (!object->visible() || object->alpha() <= 0) return false;
    return true;
}

// A path that finds nothing, or something that is not a text field, gives an empty string. The
// steps below use that: an empty name means the list has not been filled yet.
std::string TextAt(modules::poker::TXHGameUI& table, const std::string& sPath) {
    auto field = std::dynamic_pointer_cast<rt::TextField>(table.ViewAt(sPath));
    return field ? field->text() : std::string();
}

// The container itself must be visible with all its parents, but a child needs only its own
// visible flag; its alpha is not looked at. Null and objects that are no container give false.
bool AnyShownChild(const rt::DisplayObject* object) {
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(object);
    if (!container || !Visible(object)) return false;
    for (int32_t i = 0; i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i); child && child->visible()) return true;
    return false;
}

// Uses the table's own number format, so that a balance can be compared as text with what the
// counter shows.
std::string Coins(int64_t iAmount) { return modules::poker::TXHParam::SetCoinUnitShow(iAmount); }

// A part is still empty when the visit skipped past its step or has not come to it; a part whose
// wait ran out already holds its own "not seen" text.
std::string Seen(const std::string& what) { return what.empty() ? "not reached" : what; }

}  // namespace

// The re-buy offer has no line of its own, because its text is worked into the tournament part.
// Example: if the table menu never shows, the menu part says "not seen (the table menu)" and the
// visit jumps to step 7, so the tutorial line reads "not reached".
std::vector<std::string> DemoTablePanelsSummary(const DemoTablePanels& d) {
    return {"  table after the hand: " + Seen(d.afterHand),
            "  table top bars: " + Seen(d.topBars),
            "  table jackpot counter: " + Seen(d.jackpot),
            "  table menu and settings: " + Seen(d.menu),
            "  table rules tutorial: " + Seen(d.tutorial),
            "  table jackpot rules: " + Seen(d.rules),
            "  table buy-in: " + Seen(d.buyIn),
            "  table race notice: " + Seen(d.notice),
            "  tournament table: " + Seen(d.tournament),
            "  guild-war table: " + Seen(d.guild)};
}

// Meant to be called again and again while the person plays: each call sends the packets that have
// come due and returns true until the table's time is up. Only `d.windowStep` carries over between
// calls, so it must live as long as the table and never be set back, or packets would be sent
// twice.
bool Player::KeepDemoTableForPerson(DemoTablePanels& d, testkit::TestGateway& gateway,
                                   const testkit::DemoTableWorld& world,
                                   modules::poker::TXHGameUI& table, int64_t iHandDoneAt) {
    const int64_t since = PlayerMs() - iHandDoneAt;
    auto send = [&](const rt::Json& packet) { gateway.send(packet.dump()); };
    const auto& me = *table.g_mMyDataTmp;
    // The seat the world's special tables give him: his own, or seat 7 while he stands.
    const int32_t seat = me.iSeatID == -1 ? 7 : me.iSeatID;
    // One entry of the timetable: when it is due in ms after the hand, what it sends, and the
    // words for the log line.
    struct Step {
        int64_t atMs;
        std::function<void()> run;
        std::string said;
    };
    // Built anew at each call, so the lambdas may hold references to this call's locals, and the
    // seat and chips they send are those of the moment. Entries must stay in rising order of time,
    // since the loop below stops at the first one not yet due.
    const std::vector<Step> timetable = {
        {kWindowNoticeMs, [&] { send(testkit::DemoRaceNotice(world)); },
         "invites the player to a tournament (the race-starting notice); the table stays until he "
         "leaves by the table menu"},
        {kWindowRaceMs,
         [&] {
             // The table info goes first because the start packet belongs to the tournament table
             // it sets up. The info travels as a string of dumped JSON inside the packet, not as a
             // nested object.
             send({{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                   {"table_info",
                    testkit::DemoSpecialTableInfo(world, "txhrace", seat, me.iChip).dump()}});
             send(testkit::DemoRaceStarted(700));
         },
         "seats the player at a tournament table (its clock and info box)"},
        {kWindowRaceMs + kWindowStepMs, [&] { send(testkit::DemoRaceRebuyOffer(world)); },
         "offers the tournament's re-buy"},
        {kWindowRaceMs + 2 * kWindowStepMs, [&] { send(testkit::DemoRacePrize(world)); },
         "gives the tournament's prize (the citation; its back-to-poker button leaves the table)"},
        {kWindowRaceMs + 3 * kWindowStepMs,
         [&] {
             // Here the seat is fixed at 0, whatever seat the player held; only his chips are
             // carried over. The round and its result follow the table info in that order.
             send({{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                   {"table_info",
                    testkit::DemoSpecialTableInfo(world, "txhguild", 0, me.iChip).dump()}});
             send(testkit::DemoGuildRound());
             send(testkit::DemoGuildResult(world, kGuildBoardSeconds));
         },
         "seats the player at a guild-war table: its last round and the result board, which "
         "leaves the table when its countdown ends"},
    };
    // After a long gap between calls several entries run in one go, in order. For example, with
    // `windowStep` at 1 and 76000 ms gone, the tournament table (60000) and the re-buy offer
    // (75000) are both sent, and the prize (90000) waits.
    for (; d.windowStep < static_cast<int32_t>(timetable.size()) &&
           since >= timetable[static_cast<size_t>(d.windowStep)].atMs;
         ++d.windowStep) {
        const Step& step = timetable[static_cast<size_t>(d.windowStep)];
        step.run();
        Say("table panels: the demo world " + step.said);
    }
    // Depends on the time alone, not on how many entries have run.
    return since < kWindowTableMs;
}

// A state machine driven by repeated calls: `d.step` picks the case, `d.stepAt` is when that step
// began, and the result is true only once the visit is over. A step that presses or sends ends the
// call, and the next step looks for the effect in a later call, so the table has time to react.
// Step numbers are labels, not an order: the road runs 0 to 6, 61, 7 to 9, 30 to 34, 40, 10 to 16,
// 19 to 22.
bool Player::PlayDemoTablePanels(DemoTablePanels& d, testkit::TestGateway& gateway,
                                const testkit::DemoTableWorld& world,
                                modules::poker::TXHGameUI& table) {
    if (d.done) return true;
    app::Main& root = *Root();
    const int64_t now = PlayerMs();
    // A negative `stepAt` marks a visit not yet begun; the first step's clock starts at this call.
    if (d.stepAt < 0) d.stepAt = now;
    // Controls are looked up by path each time and not kept, since panels come and go between
    // calls.
    auto view = [&](const std::string& sPath) { return table.ViewAt(sPath); };
    auto shows = [&](const std::string& sPath) { return Visible(view(sPath).get()); };
    // True only if the control exists and took the press; a path that finds nothing is an ordinary
    // false.
    auto press = [&](const std::string& sPath) {
        auto control = view(sPath);
        const bool ok = control && Press(*control);
        return ok;
    };
    // Sets the step and its clock together. Changing `d.step` alone would leave the new step with
    // the old start time, and its wait could be over before it began.
    auto next = [&](int32_t iStep) {
        d.step = iStep;
        d.stepAt = now;
    };
    // A step that waits: false while it may still come; once the wait is over the visit goes on
    // at `iSkipTo` and the part says what it missed.
    auto waited = [&](bool bSeen, std::string& part, const std::string& sMissed, int32_t iSkipTo) {
        // What is seen counts even after the time limit, as this test comes first. When the limit
        // passes the result is still false, so the caller returns and the next call starts at
        // `iSkipTo`.
        if (bSeen) return true;
        if (now - d.stepAt >= kPanelWaitMs) {
            // A part that already holds text keeps it, and the miss then appears only in the log
            // line. This matters for parts built over several steps, such as the buy-in and the
            // tournament.
            if (part.empty()) part = "not seen (" + sMissed + ")";
            Say("table panels: " + sMissed + " was not seen; the visit goes on");
            next(iSkipTo);
        }
        return false;
    };
    // A panel closed by its own button: pressed at each frame until it is gone (it may arm its
    // button only after it has come in), for a few seconds at most.
    auto closed = [&](const std::string& sPanel, const std::string& sButton) {
        // A panel that is not there counts as closed, so a step reached by a skip passes straight
        // through. The second look after the press catches a panel that goes at once. True is also
        // given when the time limit passes with the panel still open, so callers must not take it
        // as proof of closing.
        if (!shows(sPanel)) return true;
        auto button = view(sButton);
        if (button) Press(*button);
        if (!shows(sPanel)) return true;
        if (now - d.stepAt < kPanelWaitMs) return false;
        Say("table panels: " + sPanel + " did not close by its button");
        return true;
    };
    auto send = [&](const rt::Json& packet) { gateway.send(packet.dump()); };
    // The counter's places as a player reads them, left to right (it keeps them ones first).
    auto counter = [&] {
        // Example: the kept places "00521000" reverse to "00012500", the leading zeros are cut,
        // and 12500 goes through `Coins`.
        auto jp = std::dynamic_pointer_cast<modules::poker::TXHInGJPUI>(view("UpUI_mc.Bonus_mc"));
        std::string places = jp ? jp->BonusData() : std::string();
        std::reverse(places.begin(), places.end());
        const size_t lead = places.find_first_not_of('0');
        // No counter gives an empty string, while a counter of nothing but zeros gives "0"; the
        // search finds no digit in either case, so they are told apart here.
        if (places.empty() || lead == std::string::npos) return places.empty() ? places : "0";
        return Coins(std::stoll(places.substr(lead)));
    };
    // A place of the counter still spinning (its spin clip plays until its stop).
    auto spinning = [&] {
        // Looks at the eight clips NumA0_mc to NumA7_mc and skips those it cannot find. Without a
        // counter the answer is false, so this test means something only together with the
        // counter's value.
        auto jp = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view("UpUI_mc.Bonus_mc"));
        for (int32_t k = 0; jp && k < 8; ++k) {
            auto spin = std::dynamic_pointer_cast<rt::MovieClip>(
                jp->getChildByName("NumA" + std::to_string(k) + "_mc"));
            if (spin && spin->isPlaying()) return true;
        }
        return false;
    };
    // A reference, so each use below reads the table's present values, including a change made by
    // a press a line earlier.
    auto& p = *table.g_mTXHParam;

    switch (d.step) {
        case 0: {
            // What the table took from the local settings at its start (the settings panel has
            // not been touched yet).
            const rt::Json& saved = root.bc_g_mLocalSetting->mExtendParam;
            // Must be taken before step 4 turns the switch; the menu part later compares the start
            // with the saved setting.
            d.shakeAtStart = p.bShakeEff;
            // Three answers are kept apart: a missing or non-boolean entry is "none", which is not
            // the same as a saved "off".
            d.shakeSaved = !saved.contains("bShakeEff") || !saved["bShakeEff"].is_boolean() ? "none"
                           : saved["bShakeEff"].get<bool>()                                 ? "on"
                                                                                            : "off";
            // The demo gateway answers the hand's completion itself (as it does for a person at
            // the window): the visit only watches what the table does with it.
            Say("table panels: the demo gateway answers the hand's completion with a jackpot "
                "balance of " +
                Coins(testkit::kDemoTableJackpot) + ", a gift from " + world.seats.front().second +
                " to the player and his level-up to " + std::to_string(testkit::kDemoLevelUp));
            next(1);
            return false;
        }
        case 1: {
            // The gift flies at once; the counter spins to the balance.
            d.giftSeen = d.giftSeen || AnyShownChild(view("DNGameUI_mc.GiftAnimeLayer_mc").get());
            // The flight may be over before the counter has settled, so one sighting is remembered
            // in `d.giftSeen` across calls.
            const bool gift = d.giftSeen;
            // Both tests are needed: the counter may already hold the final number while its
            // places are still spinning.
            const bool rolled = counter() == Coins(testkit::kDemoTableJackpot) && !spinning();
            const size_t queued =
                table.g_mAchieveAnimeSchedule ? table.g_mAchieveAnimeSchedule->GetAnimeListLength() : 0;
            // Names the first thing still lacking, in the order gift, counter, level-up; it is
            // used only if the wait runs out.
            const char* missed = !gift     ? "the gift's flight"
                                 : !rolled ? "the jackpot counter at the balance"
                                           : "the level-up in its queue";
            // A miss goes on to step 2 just as success does, since nothing later depends on the
            // hand's rewards.
            if (!waited(gift && rolled && queued > 0, d.afterHand, missed, 2)) return false;
            const rt::Json& login = root.g_mMainInfo->mLogin2;
            d.afterHand = "the jackpot balance " + Coins(p.iJackpot) +
                          " rolled onto the counter and kept for the lobby (jackpot_txh " +
                          Coins(login.value("jackpot_txh", int64_t{0})) + "); the gift from " +
                          world.seats.front().second +
                          " flew to the player's seat through the gift queue; the level-up to " +
                          std::to_string(testkit::kDemoLevelUp) + " waits in its queue (" +
                          std::to_string(queued) +
                          " queued) for the next hand's result; all three sent by the demo gateway "
                          "in answer to the hand's completion";
            Say("table panels: " + d.afterHand);
            next(2);
            return false;
        }
        case 2: {
            // The rules tutorial the table opens at its first entry is closed first.
            if (!closed("UpLeftFunUI_mc.Tutorial_mc", "UpLeftFunUI_mc.Tutorial_mc.Fun0_btn")) return false;
            // A missing signal clip is reported as picture 0, whereas the frames of a movie clip
            // count from 1.
            auto signal = std::dynamic_pointer_cast<rt::MovieClip>(view("UpLeftUI_mc.Signal_mc"));
            d.topBars = "the top-left bar shows \"" + TextAt(table, "UpLeftUI_mc.Info_mc.No_txt") +
                        "\" and \"" + TextAt(table, "UpLeftUI_mc.Info_mc.Blind_txt") +
                        "\", the signal on picture " +
                        std::to_string(signal ? signal->currentFrame() : 0);
            d.jackpot = "the rolling counter shows " + counter();
            Say("table panels: " + d.topBars + "; " + d.jackpot);
            // A failed press is only logged here; step 3 then waits for the menu in vain and
            // records the miss.
            if (!press("UpLeftUI_mc.Fun0_btn")) Say("table panels: the menu button is not in reach");
            next(3);
            return false;
        }
        case 3:
            // Without the menu neither the settings nor the rules item can be reached, so the
            // visit jumps over both to the jackpot counter.
            if (!waited(shows("UpLeftFunUI_mc.GameFunUI_mc"), d.menu, "the table menu", 7)) return false;
            press("UpLeftFunUI_mc.GameFunUI_mc.Fun3_btn");
            next(4);
            return false;
        case 4: {
            if (!waited(shows("UpLeftFunUI_mc.SystemUI_mc"), d.menu, "the settings panel", 7))
                return false;
            // The old value is needed because a saved value equal to the current one proves
            // nothing if the press did not move the switch. Example: before on, now off, saved
            // false counts as kept; before on, still on, saved true does not.
            const bool before = p.bShakeEff;
            press("UpLeftFunUI_mc.SystemUI_mc.Fun0_mc");
            const rt::Json& saved = root.bc_g_mLocalSetting->mExtendParam;
            const bool kept = saved.contains("bShakeEff") && saved["bShakeEff"] == p.bShakeEff &&
                              p.bShakeEff != before;
            d.menu =
                "the top-left button opened the menu, its settings item the settings panel; "
                "the shake switch turned " +
                std::string(p.bShakeEff ? "on" : "off") +
                (kept ? " and was saved to the local settings (bShakeEff)" : " but was not saved") +
                "; the table had started with it " + (d.shakeAtStart ? "on" : "off") +
                (d.shakeSaved == "none" ? " (the local settings held none)"
                                        : " as the local settings held it (" + d.shakeSaved + ")");
            Say("table panels: " + d.menu);
            next(5);
            return false;
        }
        case 5:
            // The settings panel has to be gone before the menu is opened a second time for its
            // rules item.
            if (!closed("UpLeftFunUI_mc.SystemUI_mc", "UpLeftFunUI_mc.SystemUI_mc.Fun0_btn")) return false;
            press("UpLeftUI_mc.Fun0_btn");
            next(6);
            return false;
        case 6:
            if (!waited(shows("UpLeftFunUI_mc.GameFunUI_mc.Fun5_btn"), d.tutorial,
                        "the menu's rules item", 7))
                return false;
            press("UpLeftFunUI_mc.GameFunUI_mc.Fun5_btn");
            next(61);
            return false;
        case 61:
            // Success and a miss both lead to step 7, which closes the tutorial if it is open.
            if (!waited(shows("UpLeftFunUI_mc.Tutorial_mc"), d.tutorial, "the rules tutorial", 7))
                return false;
            d.tutorial = "the menu's rules item opened the tutorial on its first page";
            Say("table panels: " + d.tutorial + "; demo closes it");
            next(7);
            return false;
        case 7:
            if (!closed("UpLeftFunUI_mc.Tutorial_mc", "UpLeftFunUI_mc.Tutorial_mc.Fun0_btn")) return false;
            if (!press("UpUI_mc.Bonus_mc")) Say("table panels: the jackpot counter is not in reach");
            next(8);
            return false;
        case 8: {
            const std::string first = TextAt(table, "UPFunUI_mc.JPRuleUI_mc.Record_mc.List0_mc.Name_txt");
            // The panel alone is not enough: the winners are asked for by the same touch, so the
            // first name may arrive after the panel shows.
            if (!waited(shows("UPFunUI_mc.JPRuleUI_mc") && !first.empty(), d.rules,
                        "the jackpot rules' winners", 9))
                return false;
            d.rules = "the counter's touch asked for the winners (GCT2GWY_REQ_COMMUNITY_LIST) and "
                      "opened the jackpot rules on the winners, the first " + first;
            Say("table panels: " + d.rules + "; demo closes it");
            next(9);
            return false;
        }
        case 9:
            if (!closed("UPFunUI_mc.JPRuleUI_mc", "UPFunUI_mc.JPRuleUI_mc.Fun0_btn")) return false;
            // Opens the menu a third time, now for its stand-up item.
            press("UpLeftUI_mc.Fun0_btn");
            next(30);
            return false;
        case 30:
            // Up from the seat through the menu, then back in through the bar's sit button.
            if (!waited(shows("UpLeftFunUI_mc.GameFunUI_mc.Fun2_btn"), d.buyIn, "the menu's stand-up item", 40))
                return false;
            // Standing up is confirmed by the player's data in step 31, where a seat of -1 means
            // he has none.
            press("UpLeftFunUI_mc.GameFunUI_mc.Fun2_btn");
            next(31);
            return false;
        case 31:
            if (!waited(table.g_mMyDataTmp->iSeatID == -1, d.buyIn, "the stand-up", 40)) return false;
            next(32);
            return false;
        case 32:
            // The press is part of the condition: it is tried only while the button shows and
            // repeated at each call until one is taken. The step then moves on, so no second press
            // follows.
            if (!waited(shows("DownUI_mc.Fun5_btn") && press("DownUI_mc.Fun5_btn"), d.buyIn,
                        "the bar's sit button", 40))
                return false;
            next(33);
            return false;
        case 33:
            if (!waited(shows("DownUI_mc.BuyInUI_mc"), d.buyIn, "the buy-in panel", 40)) return false;
            // The panel's amount is read before the confirm button is pressed, while the panel is
            // still there to read.
            d.buyIn = "the menu's stand-up item stood him up; the bar's sit button opened the buy-in "
                      "panel at " + TextAt(table, "DownUI_mc.BuyInUI_mc.BuyIn_txt");
            press("DownUI_mc.BuyInUI_mc.Fun1_btn");
            next(34);
            return false;
        case 34: {
            const auto& me = *table.g_mMyDataTmp;
            if (!waited(me.iSeatID != -1, d.buyIn, "the sit after the buy-in", 40)) return false;
            // Added to the text of step 33. If the seat never comes, that earlier text stands
            // alone in the summary.
            d.buyIn += "; its confirm sat him again at seat " + std::to_string(me.iSeatID) + " with " +
                       Coins(me.iChip) + " chips (GCT2TXH_REQ_BUY_IN_THEN_SIT_PL, granted by the demo "
                       "gateway)";
            Say("table panels: " + d.buyIn);
            next(40);
            return false;
        }
        // Sending has a step of its own, so the notice goes out once and not at every call while
        // step 10 waits for it.
        case 40:
            send(testkit::DemoRaceNotice(world));
            next(10);
            return false;
        case 10: {
            auto notice = table.g_mRaceNoticeUI_mc;
            auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(notice);
            auto msg = box ? box->childAs<rt::TextField>("Msg_txt") : nullptr;
            // The notice must be visible and carry its message, because the message is quoted in
            // the summary.
            if (!waited(Visible(notice.get()) && msg && !msg->text().empty(), d.notice,
                        "the race-starting notice", 12))
                return false;
            d.notice = "the demo world's invitation showed \"" + msg->text() +
                       "\" without a countdown; demo closes it";
            Say("table panels: " + d.notice);
            next(11);
            return false;
        }
        case 11: {
            // Its close button is armed once it has slid in.
            if (!closed("UPFunUI_mc.RaceNoticeLayer_mc.RaceNoticeUI_mc",
                        "UPFunUI_mc.RaceNoticeLayer_mc.RaceNoticeUI_mc.Fun1_btn"))
                return false;
            next(12);
            return false;
        }
        case 12: {
            // The demo world seats the player at a tournament table, under way at 700 s.
            const int32_t seat = table.g_mMyDataTmp->iSeatID == -1 ? 7 : table.g_mMyDataTmp->iSeatID;
            const int64_t chips = table.g_mMyDataTmp->iChip;
            // Sent once, before the waiting step. His own seat and chips go into the new table, so
            // he keeps his place; if he stands he gets seat 7.
            send({{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                  {"table_info", testkit::DemoSpecialTableInfo(world, "txhrace", seat, chips).dump()}});
            send(testkit::DemoRaceStarted(700));
            next(13);
            return false;
        }
        case 13: {
            const std::string rank = TextAt(table, "UpUI_mc.RaceInfo_mc.Rank_txt");
            // Table type, info box and the expected rank must all be there, so a half-updated
            // table is not taken for the tournament. A miss skips the re-buy and the prize and
            // goes on to the guild war at step 20.
            if (!waited(p.sTableType == "txhrace" && shows("UpUI_mc.RaceInfo_mc") && rank == "2 / 9",
                        d.tournament, "the tournament's info box", 20))
                return false;
            d.tournament = "clock " + TextAt(table, "UpRightUI_mc.RaceTime_mc.Msg_txt") +
                           ", the info box at rank " + rank + " with the prize pool " +
                           TextAt(table, "UpUI_mc.RaceInfo_mc.Prize_txt");
            send(testkit::DemoRaceRebuyOffer(world));
            next(14);
            return false;
        }
        case 14: {
            // A miss still goes to step 15, where the absent offer counts as closed and the prize
            // is sent. The "not seen" text in `d.rebuy` then ends up in the tournament line.
            if (!waited(shows("DownUI_mc.RaceBuy_mc"), d.rebuy, "the re-buy offer", 15)) return false;
            d.rebuy = "\"" + TextAt(table, "DownUI_mc.RaceBuy_mc.Msg_txt") + "\"";
            next(15);
            return false;
        }
        case 15:
            if (!closed("DownUI_mc.RaceBuy_mc", "DownUI_mc.RaceBuy_mc.Fun1_btn")) return false;
            send(testkit::DemoRacePrize(world));
            next(16);
            return false;
        case 16:
            if (!waited(shows("DownUI_mc.CitationAnime_mc"), d.tournament, "the citation", 20))
                return false;
            // Counted from the sending of the prize, when step 16 began, not from the citation's
            // first sight. Until then the call returns without reading the texts or moving on to
            // the button.
            if (now - d.stepAt < kCitationGrowMs) return false;
            d.tournament += "; the re-buy offer " + d.rebuy +
                            " declined; the citation of rank " + std::to_string(table.g_mMyDataTmp->iWinRaceNo) +
                            " in " + TextAt(table, "DownUI_mc.CitationAnime_mc.RaceName_txt") +
                            " with " + TextAt(table, "DownUI_mc.CitationAnime_mc.Prize_txt") +
                            ", closed";
            Say("table panels: the demo world seats the player at a tournament table: " + d.tournament);
            next(19);
            return false;
        case 19:
            if (!closed("DownUI_mc.CitationAnime_mc", "DownUI_mc.CitationAnime_mc.Fun1_btn")) return false;
            next(20);
            return false;
        case 20:
            // The guild table must be in place before its round and result come, so the three
            // packets go out in this order and in a step that runs once.
            send({{"proto", "GWY2GCT_RSP_TABLE_INFO"},
                  {"table_info",
                   testkit::DemoSpecialTableInfo(world, "txhguild", 0, table.g_mMyDataTmp->iChip).dump()}});
            send(testkit::DemoGuildRound());
            send(testkit::DemoGuildResult(world, kGuildBoardSeconds));
            next(21);
            return false;
        case 21: {
            const std::string first = TextAt(table, "GuildScoreUI_mc.Info_mc.Player0_mc.Name_txt");
            // Besides a shown board with a first name, more than 1.5 s must have passed since the
            // packets went out. As the wait ends at 5 s, the board has to be seen between these
            // two times.
            if (!waited(shows("GuildScoreUI_mc") && !first.empty() && now - d.stepAt > 1500,
                        d.guild, "the guild war's result board", 22))
                return false;
            d.guild = "the round " + TextAt(table, "UpRightUI_mc.GuildWarRound_mc.Msg_txt") +
                      ", then the result board over the whole table, first " + first + " with " +
                      TextAt(table, "GuildScoreUI_mc.Info_mc.Player0_mc.Coin_txt") +
                      " points, its countdown at " + TextAt(table, "GuildScoreUI_mc.Time_txt") + " s";
            Say("table panels: the demo world seats the player at a guild-war table: " + d.guild);
            next(22);
            return false;
        }
        // Step 22 has no case of its own and ends here. Once `d.done` is set, later calls return
        // true at the top without touching the table.
        default:
            d.done = true;
            return true;
    }
}

}  // namespace pc
