// The scripted player's visit of the poker zone's tournament, guild-war and vault screens, between
// the zone's return from the table and the dice game. Each step waits until what it presses is
// shown and in reach, and presses the screens' own controls as a finger would.
#include "apps/pc/PcRunZone.h"

#include <cstdio>
#include <string_view>

#include "GameLinkData/ZoneParam.h"
#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "modules/poker/table/TXHParam.h"
#include "modules/poker/zone/TXHZGuildWarUI.h"
#include "modules/poker/zone/TXHZRaceUI.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/media/Sound.h"
#include "runtime/text/TextField.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

using modules::poker::TXHZoneUI;

// Climbs through the parents, because a hidden parent hides a child whose own flag is still true.
// An object off the stage counts as not visible, whatever the flags say.
bool Visible(const rt::DisplayObject* object) {
    if (!object || !object->stage()) return false;
    for (; object; object = object->parent())
        if (!object->visible()) return false;
    return true;
}

// Null, or an object that is no text field, reads as an empty string, which the steps below take
// as a text that has not come yet.
std::string TextOf(const rt::DisplayObject* object) {
    auto* field = dynamic_cast<const rt::TextField*>(object);
    return field ? field->text() : std::string();
}

std::string TextAt(const TXHZoneUI& zone, const std::string& sPath) {
    return TextOf(zone.ViewAt(sPath).get());
}

// Hands out a plain pointer that keeps nothing alive: the child lives through its container, so
// use the result within the same call and look it up again in the next.
rt::DisplayObject* ChildOf(const std::shared_ptr<rt::DisplayObject>& from,
                           const std::string& name) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(from.get());
    return container ? container->getChildByName(name).get() : nullptr;
}

// The caption a button shows in its up state.
std::string Caption(const rt::DisplayObject* control) {
    auto* button = dynamic_cast<const rt::SimpleButton*>(control);
    auto up =
        button ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button->upState()) : nullptr;
    // The first text field with any text wins, and only the direct children of the up state are
    // looked at. A control that is no SimpleButton gives an empty caption.
    for (int32_t i = 0; up && i < up->numChildren(); ++i)
        if (auto* field = dynamic_cast<rt::TextField*>(up->getChildAt(i).get());
            field && !field->text().empty())
            return field->text();
    return {};
}

// A click listener is taken as the sign that the screen has made the control ready. It says
// nothing about being visible, which the press helper tests on its own.
bool Armed(const rt::DisplayObject* control) {
    return control && control->hasEventListener(rt::MouseEvent::CLICK);
}

std::string Seen(const std::string& what) {
    return what.empty() ? "not reached" : what;
}

// A text of several lines on one summary line.
std::string OneLine(std::string s) {
    // The search goes on from the replaced place, which ends because the inserted text holds no
    // line break. Lines a and b with one line feed between them become "a / b".
    for (size_t at = s.find_first_of("\r\n"); at != std::string::npos;
         at = s.find_first_of("\r\n", at))
        s.replace(at, 1, " / ");
    return s;
}

// The channel the mixer's record last started `sound` on, or 0; `stopped` says whether it ended.
uint64_t LastPlayOf(const rt::SoundMixer& mixer, std::string_view sound, bool& stopped) {
    // Reads the record from its start, so a later play replaces the earlier channel and clears the
    // flag. A stop or an end counts only on that channel. Play on 3, stop on 3, play on 5 gives 5,
    // not stopped. If the sound was not played, `stopped` keeps the caller's value, so callers set
    // it first.
    uint64_t channel = 0;
    for (const rt::MixRecord& r : mixer.records()) {
        if (r.what == rt::MixRecord::What::Play && r.sound.find(sound) != std::string::npos) {
            channel = r.channel;
            stopped = false;
        } else if (channel && r.channel == channel &&
                   (r.what == rt::MixRecord::What::Stop ||
                    r.what == rt::MixRecord::What::Complete)) {
            stopped = true;
        }
    }
    return channel;
}

// Joins sent to `zone` so far, and the table the last one asked for.
size_t JoinsTo(const testkit::TestGateway& gateway, int32_t zone, std::string* table = nullptr) {
    // Counts over everything the gateway has received, so the number means something only beside
    // an earlier count. Without a match `table` is left as it was.
    size_t n = 0;
    for (const std::string& text : gateway.received()) {
        // With the last argument false, a text that is no JSON does not throw but gives a value
        // that is no object, which the next test passes over.
        const rt::Json p = rt::Json::parse(text, nullptr, false);
        if (!p.is_object() || p.value("proto", "") != "GCT2GWY_REQ_JOIN_TABLE" ||
            p.value("zone_id", int64_t{-1}) != zone)
            continue;
        ++n;
        if (table) *table = p.value("zone_table_id", "");
    }
    return n;
}

}  // namespace

std::vector<std::string> DemoZoneSideSummary(const DemoZoneSide& d) {
    return {"  zone tournament list: " + Seen(d.raceList),
            "  zone ticket tips: " + Seen(d.tips),
            "  zone tournament quit: " + Seen(d.quit),
            "  zone race notice: " + Seen(d.notice),
            "  zone race join: " + Seen(d.join),
            "  zone guild war: " + Seen(d.guild),
            "  zone guild waiting panel: " + Seen(d.waiting),
            "  zone vault: " + Seen(d.vault)};
}

// Does at most one step per call. A step returns false while something it needs is not there;
// break means that its press or check went through. The result is true once the vault panel has
// been closed, and stays true on later calls. Text is put into `d` as it is seen, so a visit cut
// short still reports the parts it reached.
bool PcRun::PlayDemoZoneSide(DemoZoneSide& d, TXHZoneUI& zone, testkit::TestGateway& gateway,
                             const rt::SoundMixer& mixer) {
    if (d.done) return true;
    app::Main& root = *Root();
    const int64_t now = Loop().getTimer();
    // A negative stepAt marks a visit that has not begun; its first call then has a `since` of 0.
    if (d.stepAt < 0) d.stepAt = now;
    const int64_t since = now - d.stepAt;
    // This speaks of the client's loading only. Whether a screen is up is tested by each step,
    // through the zone's work name or the screen's own parts.
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    auto view = [&](const std::string& sPath) { return zone.ViewAt(sPath); };
    auto shows = [&](const std::string& sPath) { return Visible(view(sPath).get()); };
    // Tests that the control is visible but not that it is armed, so steps test Armed themselves
    // where it matters. The message box's button is pressed without that test.
    auto press = [&](rt::DisplayObject* control) {
        return control && Visible(control) && Press(*control);
    };
    auto raceScreen = [&] {
        return dynamic_cast<modules::poker::TXHZRaceUI*>(view("RaceUI_mc").get());
    };
    // The row of the race named `name` on the race screen, when placed.
    auto raceRow = [&](const std::string& name) -> std::shared_ptr<rt::DisplayObject> {
        auto* screen = raceScreen();
        if (!screen) return nullptr;
        // The two lists belong together by index, the race's data in one and its row in the other,
        // and the loop ends with the shorter. A row without a parent is not on the screen and is
        // passed over.
        for (size_t i = 0;
             i < screen->g_mShowRaceList.size() && i < screen->g_mTableListItem.size(); ++i)
            if (screen->g_mShowRaceList[i].sRaceName == name &&
                screen->g_mTableListItem[i]->parent())
                return screen->g_mTableListItem[i];
        return nullptr;
    };
    // Null while the message box is hidden. boxText then gives an empty string and boxButton gives
    // null, so a step can wait on either without asking for the box first.
    auto box = [&]() -> rt::DisplayObject* {
        auto msg = root.g_mMsgBoxUI_mc;
        return msg && Visible(msg.get()) ? msg.get() : nullptr;
    };
    auto boxText = [&] {
        auto* b = dynamic_cast<rt::DisplayObjectContainer*>(box());
        auto win = b ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                           b->getChildByName("MsgWin_mc"))
                     : nullptr;
        return win ? TextOf(win->getChildByName("MsgWin_txt").get()) : std::string();
    };
    auto boxButton = [&]() -> rt::DisplayObject* {
        auto* b = dynamic_cast<rt::DisplayObjectContainer*>(box());
        auto win = b ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                           b->getChildByName("MsgWin_mc"))
                     : nullptr;
        return win ? win->getChildByName("Fun0_btn").get() : nullptr;
    };
    // Read in every call before the switch, so the zone list must already hold three entries when
    // the visit starts; step 9 reads a fourth. Steps 5 and 6 count the joins sent to this zone.
    const int32_t raceZone = zone.g_mZoneInfoList[2].iZoneID;
    switch (d.step) {
        case 0: {
            // From the all-in zone's table list, its tournament tab.
            rt::DisplayObject* tab = view("TableUI_mc.UI_mc.ZoneTab2_mc").get();
            // The press stands last because it acts on the screen: the tests before it end the
            // condition early, so nothing is touched until they hold. The steps below keep this
            // order.
            if (!settled || zone.g_sNowWorkName != "TableUI" || !Armed(tab) || !press(tab))
                return false;
            Say("zone: demo presses the table list's tournament tab");
            break;
        }
        case 1: {
            auto* screen = raceScreen();
            if (!settled || zone.g_sNowWorkName != "RaceUI" || zone.g_iNowZoneIndex != 2 ||
                !screen || !shows("RaceUI_mc"))
                return false;
            size_t placed = 0;
            std::string names;
            for (size_t i = 0; i < screen->g_mTableListItem.size(); ++i) {
                // Rows can stay in the list without being placed. With five races listed and three
                // rows placed, the summary says "3 of 5".
                if (!screen->g_mTableListItem[i]->parent()) continue;
                ++placed;
                const auto& row = screen->g_mTableListItem[i];
                names += std::string(names.empty() ? "" : ", ") + TextOf(ChildOf(row, "Name_txt")) +
                         " (" + TextOf(ChildOf(row, "Time_txt")) + ", prizes " +
                         TextOf(ChildOf(row, "Prize_txt")) + ")";
            }
            const std::string clock = TextAt(zone, "RaceUI_mc.UI_mc.NowTime_mc.Time_txt");
            auto cup = raceRow("Demo Cup");
            rt::DisplayObject* reg = ChildOf(cup, "Fun1_btn");
            // A placed row and a filled clock show that the list has arrived. The names and the
            // clock are read above, before the press can change the screen.
            if (placed == 0 || clock.empty() || !Armed(reg) || !press(reg)) return false;
            d.raceList =
                "the tournament zone " + std::to_string(zone.g_iEnterZoneID) + ": " +
                std::to_string(placed) + " of " + std::to_string(screen->g_mShowRaceList.size()) +
                " races within the next 12 hours, " + names + "; the server clock at " + clock;
            // Says the text after the first ": ", and the 2 skips the colon and the blank. From
            // "the tournament zone 7: 3 of 5 races" this leaves "3 of 5 races".
            Say("zone: the tournament zone's race list shows " +
                d.raceList.substr(d.raceList.find(": ") + 2) +
                "; demo registers for Demo Cup (GCT2ZON_REQ_TXH_RACE_REGISTER_PL)");
            break;
        }
        case 2: {
            rt::DisplayObject* ok = view("RaceBuyTips_mc.Fun0_btn").get();
            if (!settled || !shows("RaceBuyTips_mc") || !Armed(ok)) return false;
            // Read before the press, because the press closes the tips.
            const std::string text = TextAt(zone, "RaceBuyTips_mc.Msg_txt");
            if (!press(ok)) return false;
            d.tips =
                "Demo Cup (a prize race) registered; the ticket check "
                "(GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY) "
                "without a ticket showed the tips \"" +
                OneLine(text) + "\"; their first button closed them";
            Say("zone: the ticket tips show \"" + OneLine(text) + "\"; demo closes them");
            break;
        }
        case 3: {
            auto cup = raceRow("Demo Cup");
            rt::DisplayObject* quit = ChildOf(cup, "Fun2_btn");
            // The tips must be gone first. The armed quit button on the cup's row shows that the
            // registration was taken.
            if (!settled || shows("RaceBuyTips_mc") || !Armed(quit) || !press(quit)) return false;
            Say("zone: Demo Cup's row offers the quit; demo quits the registration "
                "(GCT2ZON_REQ_TXH_RACE_QUIT_PL)");
            break;
        }
        case 4: {
            // The box over the race list, which is asked again with the row open for registration.
            const std::string text = boxText();
            // The box must name the cup, so that a box about something else is not closed here.
            // The row must also show its register button again before the box is pressed away.
            if (text.find("Demo Cup") == std::string::npos ||
                !Visible(ChildOf(raceRow("Demo Cup"), "Fun1_btn")) || !press(boxButton()))
                return false;
            d.quit = "the box \"" + OneLine(text) + "\", the row open for registration again";
            Say("zone: the quit is answered: " + d.quit + "; demo closes the box");
            break;
        }
        case 5: {
            // The freeroll the player stays registered for is about to start.
            auto notice = zone.g_mRaceNoticeUI_mc;
            auto* join = notice ? ChildOf(notice, "Fun0_btn") : nullptr;
            if (!notice || !Visible(notice.get()) || !Armed(join)) return false;
            bool stopped = false;
            // Noted but not required: without the sound the step still passes, and the summary
            // leaves it out.
            const bool sounded = LastPlayOf(mixer, "txf040.mp3", stopped) != 0;
            const std::string left = TextOf(ChildOf(notice, "Time_txt"));
            // Once it has counted down a second.
            if (left.empty() || left == "30" || box()) return false;
            const std::string msg = TextOf(ChildOf(notice, "Msg_txt"));
            if (!press(join)) return false;
            d.joinPressedAt = now;
            d.joinsBefore = JoinsTo(gateway, raceZone);
            d.notice = "\"" + msg + "\" counting down from 30, at " + left +
                       " when demo pressed its join" +
                       (sounded ? "; its sound txf040.mp3 played" : "");
            Say("zone: the race-starting notice (ZON2GCT_NTF_PREPARE_TO_START_RACE) shows " +
                d.notice);
            break;
        }
        case 6: {
            std::string table;
            // More joins than were counted at the press mean that a new one has gone out: with 2
            // before, the third lets the step pass, and `table` holds the table it asked for.
            if (JoinsTo(gateway, raceZone, &table) <= d.joinsBefore) return false;
            const int64_t after = now - d.joinPressedAt;
            char seconds[16];
            // Milliseconds become seconds with one decimal, so 2300 gives "2.3".
            std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(after) / 1000.0);
            d.join = "the join (GCT2GWY_REQ_JOIN_TABLE) of the freeroll's table " + table +
                     " went out " + seconds + " s after the press";
            Say("zone: " + d.join);
            break;
        }
        case 7: {
            const std::string text = boxText();
            if (text.empty() || !press(boxButton())) return false;
            // Added to the text from step 6, so one summary line tells of both the join and its
            // refusal. It stands after the press, since a call that returns early must not add it.
            d.join += "; the demo world runs no tournament table: its refusal \"" + text +
                      "\" showed and the race list was asked again";
            Say("zone: the demo world refuses the join: \"" + text + "\"; demo closes the box");
            break;
        }
        case 8: {
            rt::DisplayObject* tab = view("RaceUI_mc.UI_mc.ZoneTab2_mc").get();
            // Waits for the closed box to be gone and for 300 ms since step 7 ended before it
            // leaves the race screen.
            if (!settled || box() || zone.g_sNowWorkName != "RaceUI" || since < 300 ||
                !Armed(tab) || !press(tab))
                return false;
            Say("zone: demo presses the tournament screen's guild-war tab");
            break;
        }
        case 9: {
            auto* screen =
                dynamic_cast<modules::poker::TXHZGuildWarUI*>(view("GuildWarUI_mc").get());
            rt::DisplayObject* first = view("GuildWarUI_mc.UI_mc.Match0_btn").get();
            const std::string tables = TextAt(zone, "GuildWarUI_mc.UI_mc.Table_txt");
            // An empty table count means that the screen has not been filled yet, so its options
            // and bonus are not read.
            if (!settled || zone.g_sNowWorkName != "GuildWarUI" || !screen || !Armed(first) ||
                tables.empty())
                return false;
            std::string options;
            for (int32_t i = 0; i < modules::poker::TXHZGuildWarUI::g_iMatchOptMax; ++i) {
                rt::DisplayObject* b =
                    view("GuildWarUI_mc.UI_mc.Match" + std::to_string(i) + "_btn").get();
                // Only options that could be pressed now are listed; hidden or unarmed ones are
                // left out.
                if (Visible(b) && Armed(b))
                    options += std::string(options.empty() ? "" : ", ") + "\"" + Caption(b) + "\"";
            }
            // The zone's own mark and the flag for the whole client must both be set before the
            // summary speaks of an open war. Neither holds the step back.
            const bool war = zone.g_mZoneInfoList[3].bWarStatus && root.g_mZoneParam->bGuildWarNow;
            if (!press(first)) return false;
            d.guild =
                "the guild-war zone " + std::to_string(zone.g_iEnterZoneID) + " (war number " +
                std::to_string(root.g_mZoneParam->iZoneWarNo) + "): " + tables +
                " tables, options " + options + ", the winner bonus " +
                modules::poker::TXHParam::SetCoinUnitShow(screen->g_iJPBonus) +
                (war ? "; the zone-war status (GWY2GCT_NTF_ZONE_WAR_STATUS) marked its war open"
                     : "");
            Say("zone: " + d.guild + "; demo presses the first option (GCT2GWY_REQ_MATCH_TABLE)");
            break;
        }
        case 10: {
            rt::DisplayObject* cancel = view("WaitTableUI_mc.UI_mc.Fun0_btn").get();
            const std::string count = TextAt(zone, "WaitTableUI_mc.UI_mc.Time_txt");
            // Only reported: a player that is missing or not set to loop shortens the summary but
            // does not stop the step.
            const bool loops = zone.g_mBGMPlayer && zone.g_mBGMPlayer->g_bReapt();
            bool stopped = false;
            // The music counts as playing when a start is on record and no end has followed on its
            // channel.
            const bool playing = LastPlayOf(mixer, "mjm004.mp3", stopped) != 0 && !stopped;
            // Again the start value is waited out, here 60, so that the panel is seen counting
            // before it is cancelled.
            if (!settled || zone.g_sNowWorkName != "WaitTableUI" || !Armed(cancel) ||
                count.empty() || count == "60" || !playing)
                return false;
            const std::string info = TextAt(zone, "WaitTableUI_mc.UI_mc.Info_txt");
            if (!press(cancel)) return false;
            d.waiting = "the waiting panel popped in with \"" + OneLine(info) +
                        "\", counting down from 60 (at " + count +
                        "), the music mjm004.mp3 playing on the mixer" +
                        (loops ? ", set to loop" : "");
            Say("zone: the match is granted: " + d.waiting +
                "; demo presses its cancel (GCT2GWY_REQ_LEAVE_WAITTABLE)");
            break;
        }
        case 11: {
            rt::DisplayObject* back = view("GuildWarUI_mc.UI_mc.Fun0_btn").get();
            bool stopped = false;
            // The channel is not needed, only the flag. Step 10 saw this music playing, so a stop
            // found now came after that.
            LastPlayOf(mixer, "mjm004.mp3", stopped);
            if (!settled || zone.g_sNowWorkName != "GuildWarUI" || shows("WaitTableUI_mc") ||
                !Armed(back) || since < 300 || !stopped || !press(back))
                return false;
            d.waiting +=
                "; the leave granted (GWY2GCT_RSP_LEAVE_WAITTABLE), the panel closed and its music "
                "stopped";
            Say("zone: the waiting table is left, back on the guild-war screen; demo goes back to "
                "the zone list");
            break;
        }
        case 12: {
            // The zone list gets a full second after the step before, longer than the 300 ms of
            // steps 8 and 11.
            rt::DisplayObject* board = view("ZoneList_mc.Board_mc").get();
            if (!settled || zone.g_sNowWorkName != "ZoneList" || since < 1000 || !Armed(board) ||
                !press(board))
                return false;
            Say("zone: demo presses the zone list's treasure vault");
            break;
        }
        case 13: {
            rt::DisplayObject* tab = view("ZoneList_mc.RaiderUI_mc.SwitchFun2_btn").get();
            const std::string vault = TextAt(zone, "ZoneList_mc.RaiderUI_mc.Infor1_mc.No_txt");
            if (!shows("ZoneList_mc.RaiderUI_mc") || vault.empty() || !Armed(tab)) return false;
            // Written before the press, which is harmless here: the text is set and not added to,
            // so a call that has to press again simply writes it anew.
            d.vault =
                "the vault panel (GCT2TXH_REQ_WEEKLY_POT_BOTS_PL) with the lobby's notice: vault " +
                vault + ", prize " + TextAt(zone, "ZoneList_mc.RaiderUI_mc.Infor1_mc.Prize_txt") +
                ", soldiers " + TextAt(zone, "ZoneList_mc.RaiderUI_mc.Infor1_mc.Percent_txt");
            if (!press(tab)) return false;
            Say("zone: the vault panel shows vault " + vault + "; demo opens its weekly list");
            break;
        }
        case 14: {
            const std::string first =
                TextAt(zone, "ZoneList_mc.RaiderUI_mc.Infor2_mc.List0_mc.Name_txt");
            rt::DisplayObject* close = view("ZoneList_mc.RaiderUI_mc.Fun0_btn").get();
            // A name in the first row shows that the weekly list has been filled.
            if (first.empty() || !shows("ZoneList_mc.RaiderUI_mc.Infor2_mc") || !Armed(close))
                return false;
            std::string rows;
            // Looks at three rows at most and ends at the first without a name: with names in rows
            // 0 and 1 only, two are told.
            for (int32_t i = 0; i < 3; ++i) {
                const std::string row =
                    "ZoneList_mc.RaiderUI_mc.Infor2_mc.List" + std::to_string(i) + "_mc.";
                const std::string name = TextAt(zone, row + "Name_txt");
                if (name.empty()) break;
                rows += std::string(rows.empty() ? "" : ", ") + TextAt(zone, row + "No_txt") + " " +
                        name + " " + TextAt(zone, row + "Raider_txt");
            }
            if (!press(close)) return false;
            // Added only after the press has gone through. The step may run many times before
            // that, and each early return leaves the text as it was.
            d.vault += "; its weekly list " + rows + "; the play-now label now " +
                       TextAt(zone, "ZoneList_mc.PlayNowBlind_txt");
            Say("zone: the vault's weekly list shows " + rows + "; demo closes the panel");
            // Ends the visit without raising the step; later calls return at the top because of
            // this flag.
            d.done = true;
            return true;
        }
        default:
            return true;
    }
    // Only a break leads here. Restarting the clock makes `since` count from this step's end, and
    // the next step runs in a later call at the earliest.
    ++d.step;
    d.stepAt = now;
    return false;
}

}  // namespace pc
