// The scripted player's visit of the poker zone's tournament, guild-war and vault screens, between
// the zone's return from the table and the dice game. Each step waits until what it presses is
// shown and in reach, and presses the screens' own controls as a finger would.
#include "apps/player/ZoneSide.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "GameLinkData/ZoneParam.h"
#include "app/Main.h"
#include "apps/player/Player.h"
#include "modules/poker/table/TXHGPlayerData.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHParam.h"
#include "modules/poker/zone/TXHZGuildWarUI.h"
#include "modules/poker/zone/TXHZRaceUI.h"
#include "modules/poker/zone/TXHZTableListParam.h"
#include "modules/poker/zone/TXHZTableUI.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/media/Sound.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoPokerZoneReplies.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

using modules::poker::TXHZoneUI;

// Being on the stage is not enough: the walk starts at the object itself and climbs its parents,
// and one hidden ancestor makes the whole branch count as hidden. Null or an object off the
// display list gives false, so callers can pass a lookup that found nothing.
bool Visible(const rt::DisplayObject* object) {
    if (!object || !object->stage()) return false;
    for (; object; object = object->parent())
        if (!object->visible()) return false;
    return true;
}

// Null and objects that are not text fields both give an empty string. The steps lean on this: an
// empty text means "not filled in yet" and makes them wait.
std::string TextOf(const rt::DisplayObject* object) {
    auto* field = dynamic_cast<const rt::TextField*>(object);
    return field ? field->text() : std::string();
}

std::string TextAt(const TXHZoneUI& zone, const std::string& sPath) {
    return TextOf(zone.ViewAt(sPath).get());
}

// The result is a raw pointer that does not keep the child alive. The callers use it within the
// same call, while the parent still holds the child. A null `from`, a parent that is no container
// and an unknown name all give null.
rt::DisplayObject* ChildOf(const std::shared_ptr<rt::DisplayObject>& from,
                           const std::string& name) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(from.get());
    return container ? container->getChildByName(name).get() : nullptr;
}

// The caption a button shows in its up state.
std::string Caption(const rt::DisplayObject* control) {
    // Only direct children of the up state are looked at, and the first one with a non-empty text
    // wins. A control that is no button, or whose up state is no container, leaves `up` null and
    // the loop does not run.
    auto* button = dynamic_cast<const rt::SimpleButton*>(control);
    auto up =
        button ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button->upState()) : nullptr;
    for (int32_t i = 0; up && i < up->numChildren(); ++i)
        if (auto* field = dynamic_cast<rt::TextField*>(up->getChildAt(i).get());
            field && !field->text().empty())
            return field->text();
    return {};
}

// A click listener is taken as the sign that a control has been wired up and would react. It says
// nothing about being shown, which `press` checks separately.
bool Armed(const rt::DisplayObject* control) {
    return control && control->hasEventListener(rt::MouseEvent::CLICK);
}

std::string Seen(const std::string& what) {
    return what.empty() ? "not reached" : what;
}

// A text of several lines on one summary line.
std::string OneLine(std::string s) {
    // The search goes on from the replaced spot, and the inserted text holds no line break, so the
    // loop ends. Each break character is replaced on its own: "a\r\nb" becomes "a / \nb" and then
    // "a /  / b", with two slashes.
    for (size_t at = s.find_first_of("\r\n"); at != std::string::npos;
         at = s.find_first_of("\r\n", at))
        s.replace(at, 1, " / ");
    return s;
}

// The channel the mixer's record last started `sound` on, or 0; `stopped` says whether it ended.
uint64_t LastPlayOf(const rt::SoundMixer& mixer, std::string_view sound, bool& stopped) {
    // One pass over the record keeps the latest matching start. Play on channel 3, stop on 3, play
    // on 5 gives 5 with `stopped` false again; a stop on another channel is passed over. `sound`
    // matches as part of the recorded name. With no matching start `stopped` is left untouched, so
    // callers set it to false beforehand.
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
    // The whole received list is read again on each call, so the result is a running total to
    // compare with an earlier one. Text that is not valid JSON parses to a discarded value instead
    // of throwing, and the object check drops it. `table` is overwritten at each match and so ends
    // with the last; without a match it keeps its old value.
    size_t n = 0;
    for (const std::string& text : gateway.received()) {
        const rt::Json p = rt::Json::parse(text, nullptr, false);
        if (!p.is_object() || p.value("proto", "") != "GCT2GWY_REQ_JOIN_TABLE" ||
            p.value("zone_id", int64_t{-1}) != zone)
            continue;
        ++n;
        if (table) *table = p.value("zone_table_id", "");
    }
    return n;
}

// How long a short table's result shows before the demo world's leave notice: the pot's chips
// fly to the winner (the table's own leave then waits two seconds more).
constexpr int64_t kShortResultMs = 1500;
// How long the player waits at the guild war's waiting table before the demo world starts his
// table; at a window long enough for a person to leave the waiting table first.
constexpr int64_t kGuildTableMs = 1500;
constexpr int64_t kGuildTableWindowMs = 10000;
// How long the player looks at his turn before he raises (the ring shows first).
constexpr int64_t kShortTurnMs = 300;

// The side visit's steps, in the road's order.
enum SideStep : int32_t {
    // The order is the behaviour: PlayDemoZoneSide moves on by adding one to the step, and this
    // first value is the 0 a fresh DemoZoneSide starts with. A new step has to be put where it
    // happens on the road, and needs its own case in the switch.
    kRowTouch,
    kRowTable,
    kRowBack,
    kTournamentTab,
    kRaceList,
    kTips,
    kQuit,
    kQuitBox,
    kNotice,
    kJoin,
    kRaceTable,
    kRaceBack,
    kGuildTab,
    kGuildScreen,
    kWaiting,
    kGuildTable,
    kGuildBack,
    kVaultBoard,
    kVaultList,
    kVaultClose
};

// The table whose row the side visit touches: another than the first visit's (table 1).
constexpr int64_t kTouchedTable = 2;

}  // namespace

// The texts are filled in as the steps pass, so a visit that stops halfway still gives the full
// set of lines, and the first "not reached" shows about where it stopped.
std::vector<std::string> DemoZoneSideSummary(const DemoZoneSide& d) {
    return {"  zone row touch: " + Seen(d.rowTouch),
            "  zone tournament list: " + Seen(d.raceList),
            "  zone ticket tips: " + Seen(d.tips),
            "  zone tournament quit: " + Seen(d.quit),
            "  zone race notice: " + Seen(d.notice),
            "  zone race join: " + Seen(d.join),
            "  zone tournament table: " + Seen(d.raceTable),
            "  zone guild war: " + Seen(d.guild),
            "  zone guild waiting panel: " + Seen(d.waiting),
            "  zone guild-war table: " + Seen(d.guildTable),
            "  zone vault: " + Seen(d.vault)};
}

// Meant to be called again and again with the same `d`. A call tries the current step once: it
// either returns false with the step unchanged, to be tried again, or advances by one. True comes
// back once the visit is over.
bool Player::PlayDemoZoneSide(DemoZoneSide& d, TXHZoneUI* zone, testkit::TestGateway& gateway,
                             const rt::SoundMixer& mixer) {
    // Later calls after the end stop here, so the last step's press and its appended summary text
    // are not repeated.
    if (d.done) return true;
    // The steps at a table go on while the zone's controller is away; the others need it.
    const bool atTable = d.step == kRowTable || d.step == kRaceTable || d.step == kGuildTable;
    // `view` and `shows` go through `zone` without checking it, so the three table steps let
    // through here with a null zone must not use them.
    if (!zone && !atTable) return false;
    app::Main& root = *Root();
    const int64_t now = PlayerMs();
    // Only the very first call finds -1 here; after that the end of the function restarts the
    // clock whenever a step advances.
    if (d.stepAt < 0) d.stepAt = now;
    const int64_t since = now - d.stepAt;
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    auto view = [&](const std::string& sPath) { return zone->ViewAt(sPath); };
    auto shows = [&](const std::string& sPath) { return Visible(view(sPath).get()); };
    // False for a missing or hidden control, so a step that ends its condition with `!press(...)`
    // simply tries again at the next call. That is also why the press stands last in those
    // conditions: it must not happen while something before it still fails.
    auto press = [&](rt::DisplayObject* control) {
        return control && Visible(control) && Press(*control);
    };
    auto raceScreen = [&] {
        return dynamic_cast<modules::poker::TXHZRaceUI*>(view("RaceUI_mc").get());
    };
    // The row of the race named `name` on the race screen, when placed.
    auto raceRow = [&](const std::string& name) -> std::shared_ptr<rt::DisplayObject> {
        // The race data and the row objects are parallel lists matched by index, and the shorter
        // one bounds the loop. A row without a parent is not on the list at present and is
        // skipped, so a race that exists but has no placed row gives null and the step waits.
        auto* screen = raceScreen();
        if (!screen) return nullptr;
        for (size_t i = 0;
             i < screen->g_mShowRaceList.size() && i < screen->g_mTableListItem.size(); ++i)
            if (screen->g_mShowRaceList[i].sRaceName == name &&
                screen->g_mTableListItem[i]->parent())
                return screen->g_mTableListItem[i];
        return nullptr;
    };
    // Entry 2 is the tournament zone, the same index the race list step checks for. The -1 only
    // stands in during the table steps without a zone; the notice and join steps, which use the
    // value, are not reached with a null zone.
    const int32_t raceZone = zone ? zone->g_mZoneInfoList[2].iZoneID : -1;
    auto box = [&]() -> rt::DisplayObject* {
        auto msg = root.g_mMsgBoxUI_mc;
        return msg && Visible(msg.get()) ? msg.get() : nullptr;
    };
    // Empty when no box is shown, since `box` gives null for a hidden one. The quit step can
    // therefore search the text without first asking whether a box is there.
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
    // Every case follows one pattern: return false while something is still missing, or break to
    // reach the shared advance below the switch. The last case alone ends the visit itself.
    switch (d.step) {
        case kRowTouch: {
            // Back at the all-in zone's table list: a touch on the row of another table than the
            // first visit's.
            auto rows = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                view("TableUI_mc.UI_mc.TableList_mc.List_mc"));
            auto* list = dynamic_cast<modules::poker::TXHZTableUI*>(view("TableUI_mc").get());
            // Beyond the right screen and zone, the list has to stand at x 0 before a row is
            // touched, so no press lands while the panel is somewhere else.
            if (!settled || zone->g_sNowWorkName != "TableUI" || zone->g_iNowZoneIndex != 1 ||
                !list || list->x() != 0 || !rows)
                return false;
            // The position in the shown list is also the number in the row's name, so the table
            // found at index 4 is touched on "TableListItem_4". The table's ID is text and is
            // turned into a number for the comparison.
            for (size_t i = 0; i < list->g_mShowList.size(); ++i) {
                const auto& record = *list->g_mShowList[i];
                if (std::strtoll(record.sZoneTableID.c_str(), nullptr, 10) != kTouchedTable)
                    continue;
                auto row = rows->getChildByName("TableListItem_" + std::to_string(i));
                // A row that is missing, not wired or not pressable ends the call rather than the
                // loop, and the search starts afresh at the next call.
                if (!Armed(row.get()) || !press(row.get())) return false;
                d.rowTouch = "table " + std::to_string(kTouchedTable) + " (" +
                             TextOf(ChildOf(row, "Blind_txt")) + ") of the all-in zone " +
                             std::to_string(zone->g_iEnterZoneID) + " touched on its row";
                Say("zone: demo touches the row of table " + std::to_string(kTouchedTable) +
                    " on the all-in zone's table list (GCT2GWY_REQ_JOIN_TABLE)");
                break;
            }
            // `rowTouch` doubles as the sign that a row was pressed. If the table is not in the
            // list yet, it is still empty and the step waits for the list to change.
            if (d.rowTouch.empty()) return false;
            break;
        }
        case kRowTable: {
            // Each of the three table steps hands over its own DemoShortVisit, so the inner
            // counter starts from 0 for each table. The game server's ID comes from a default-made
            // world here, so the visit recognises the table only if the demo world runs with that
            // same default ID.
            if (!PlayDemoShortTable(d.rowVisit, testkit::DemoPokerZoneWorld{}.iShortGameServerID,
                                    gateway))
                return false;
            break;
        }
        case kRowBack: {
            // The text is appended, not assigned, because the touch already filled it. This
            // happens once, as the step advances in the same call.
            if (!settled || zone->g_sNowWorkName != "TableUI" || zone->g_iNowZoneIndex != 1)
                return false;
            d.rowTouch += "; the start-table notice entered " + d.rowVisit.seen +
                          "; back at the all-in zone's table list";
            Say("zone: back in the lobby the zone shows the all-in zone's table list again");
            break;
        }
        case kTournamentTab: {
            // From the all-in zone's table list, its tournament tab.
            rt::DisplayObject* tab = view("TableUI_mc.UI_mc.ZoneTab2_mc").get();
            // The tab is looked up before the screen is checked; on another screen the lookup may
            // give null, which `Armed` turns into a wait.
            if (!settled || zone->g_sNowWorkName != "TableUI" || !Armed(tab) || !press(tab))
                return false;
            Say("zone: demo presses the table list's tournament tab");
            break;
        }
        case kRaceList: {
            auto* screen = raceScreen();
            if (!settled || zone->g_sNowWorkName != "RaceUI" || zone->g_iNowZoneIndex != 2 ||
                !screen || !shows("RaceUI_mc"))
                return false;
            // Only rows with a parent are counted and named, while the total further down is the
            // size of the race data. The summary can therefore say, for instance, "3 of 5 races"
            // when two have no placed row.
            size_t placed = 0;
            std::string names;
            for (size_t i = 0; i < screen->g_mTableListItem.size(); ++i) {
                if (!screen->g_mTableListItem[i]->parent()) continue;
                ++placed;
                const auto& row = screen->g_mTableListItem[i];
                names += std::string(names.empty() ? "" : ", ") + TextOf(ChildOf(row, "Name_txt")) +
                         " (" + TextOf(ChildOf(row, "Time_txt")) + ", prizes " +
                         TextOf(ChildOf(row, "Prize_txt")) + ")";
            }
            const std::string clock = TextAt(*zone, "RaceUI_mc.UI_mc.NowTime_mc.Time_txt");
            auto cup = raceRow("Demo Cup");
            rt::DisplayObject* reg = ChildOf(cup, "Fun1_btn");
            // Rows and clock must both be filled before the registration, because this press moves
            // the visit on and the list is not read again. `Fun1_btn` registers; the later quit
            // goes through `Fun2_btn` on the same row.
            if (placed == 0 || clock.empty() || !Armed(reg) || !press(reg)) return false;
            d.raceList =
                "the tournament zone " + std::to_string(zone->g_iEnterZoneID) + ": " +
                std::to_string(placed) + " of " + std::to_string(screen->g_mShowRaceList.size()) +
                " races within the next 12 hours, " + names + "; the server clock at " + clock;
            // The summary text opens with the zone, which this sentence already names, so it is
            // cut after the first ": ". From "the tournament zone 12: 3 of 5 races" the part "3 of
            // 5 races" is left.
            Say("zone: the tournament zone's race list shows " +
                d.raceList.substr(d.raceList.find(": ") + 2) +
                "; demo registers for Demo Cup (GCT2ZON_REQ_TXH_RACE_REGISTER_PL)");
            break;
        }
        case kTips: {
            rt::DisplayObject* ok = view("RaceBuyTips_mc.Fun0_btn").get();
            if (!settled || !shows("RaceBuyTips_mc") || !Armed(ok)) return false;
            // Taken before the press, since the press is meant to close the tips and their text
            // should be what the player saw.
            const std::string text = TextAt(*zone, "RaceBuyTips_mc.Msg_txt");
            if (!press(ok)) return false;
            d.tips =
                "Demo Cup (a prize race) registered; the ticket check "
                "(GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY) "
                "without a ticket showed the tips \"" +
                OneLine(text) + "\"; their first button closed them";
            Say("zone: the ticket tips show \"" + OneLine(text) + "\"; demo closes them");
            break;
        }
        case kQuit: {
            auto cup = raceRow("Demo Cup");
            rt::DisplayObject* quit = ChildOf(cup, "Fun2_btn");
            // The tips must be gone first, which also confirms that the button pressed in the step
            // before did close them. The quit button being armed on the row shows in turn that the
            // registration was taken.
            if (!settled || shows("RaceBuyTips_mc") || !Armed(quit) || !press(quit)) return false;
            Say("zone: Demo Cup's row offers the quit; demo quits the registration "
                "(GCT2ZON_REQ_TXH_RACE_QUIT_PL)");
            break;
        }
        case kQuitBox: {
            // The box over the race list, which is asked again with the row open for registration.
            const std::string text = boxText();
            // Three things have to come together: a box naming the race, the row's registration
            // button shown again, and a box button that can be pressed. Closing the box any
            // earlier would lose the proof that the row was reopened. Without a box the text is
            // empty, the search fails and the step waits.
            if (text.find("Demo Cup") == std::string::npos ||
                !Visible(ChildOf(raceRow("Demo Cup"), "Fun1_btn")) || !press(boxButton()))
                return false;
            d.quit = "the box \"" + OneLine(text) + "\", the row open for registration again";
            Say("zone: the quit is answered: " + d.quit + "; demo closes the box");
            break;
        }
        case kNotice: {
            // The freeroll the player stays registered for is about to start.
            auto notice = zone->g_mRaceNoticeUI_mc;
            auto* join = notice ? ChildOf(notice, "Fun0_btn") : nullptr;
            if (!notice || !Visible(notice.get()) || !Armed(join)) return false;
            // Needed only because LastPlayOf reports through it; here a sound that has already
            // ended counts as played.
            bool stopped = false;
            const bool sounded = LastPlayOf(mixer, "txf040.mp3", stopped) != 0;
            // The start value "30" is refused below, so the first reading that lets the step go on
            // is a lower one such as "29". That proves the countdown runs and is not just a fixed
            // text. An open message box also holds the press back.
            const std::string left = TextOf(ChildOf(notice, "Time_txt"));
            // Once it has counted down a second.
            if (left.empty() || left == "30" || box()) return false;
            const std::string msg = TextOf(ChildOf(notice, "Msg_txt"));
            if (!press(join)) return false;
            // These two values are the baseline for the join step: the moment the delay is
            // measured from, and the number of joins already sent to the tournament zone. Only a
            // join beyond that number is taken as the result of this press, which works because
            // the join goes out some time after it.
            d.joinPressedAt = now;
            d.joinsBefore = JoinsTo(gateway, raceZone);
            d.notice = "\"" + msg + "\" counting down from 30, at " + left +
                       " when demo pressed its join" +
                       (sounded ? "; its sound txf040.mp3 played" : "");
            Say("zone: the race-starting notice (ZON2GCT_NTF_PREPARE_TO_START_RACE) shows " +
                d.notice);
            break;
        }
        case kJoin: {
            std::string table;
            // Waits for the total to rise above the baseline. The same call fills `table` with the
            // table ID of the latest join, which is then the new one.
            if (JoinsTo(gateway, raceZone, &table) <= d.joinsBefore) return false;
            // Measured when this step notices the join, so it can be later than the sending by up
            // to the time between two calls. 5040 ms is written as "5.0".
            const int64_t after = now - d.joinPressedAt;
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(after) / 1000.0);
            d.join = "the join (GCT2GWY_REQ_JOIN_TABLE) of the freeroll's table " + table +
                     " went out " + seconds + " s after the press";
            Say("zone: " + d.join);
            break;
        }
        case kRaceTable: {
            if (!PlayDemoShortTable(d.raceVisit, testkit::DemoPokerSideWorld{}.iRaceGameServerID,
                                    gateway))
                return false;
            break;
        }
        case kRaceBack: {
            // Checking the work name and the shown screen together keeps the step from passing
            // while the lobby is still being put back after the table.
            if (!settled || zone->g_sNowWorkName != "RaceUI" || !shows("RaceUI_mc")) return false;
            d.raceTable = "the start-table notice entered " + d.raceVisit.seen +
                          "; back on the tournament screen";
            Say("zone: back in the lobby the zone shows the tournament screen again");
            break;
        }
        case kGuildTab: {
            rt::DisplayObject* tab = view("RaceUI_mc.UI_mc.ZoneTab2_mc").get();
            // The 300 ms leave the tournament screen in view for a moment after the return. An
            // open box would lie over the tab, so it has to be closed as well.
            if (!settled || box() || zone->g_sNowWorkName != "RaceUI" || since < 300 ||
                !Armed(tab) || !press(tab))
                return false;
            Say("zone: demo presses the tournament screen's guild-war tab");
            break;
        }
        case kGuildScreen: {
            auto* screen =
                dynamic_cast<modules::poker::TXHZGuildWarUI*>(view("GuildWarUI_mc").get());
            rt::DisplayObject* first = view("GuildWarUI_mc.UI_mc.Match0_btn").get();
            // Read ahead of the check because an empty text means the screen is up but its table
            // count is not, and the summary needs the count.
            const std::string tables = TextAt(*zone, "GuildWarUI_mc.UI_mc.Table_txt");
            if (!settled || zone->g_sNowWorkName != "GuildWarUI" || !screen || !Armed(first) ||
                tables.empty())
                return false;
            std::string options;
            for (int32_t i = 0; i < modules::poker::TXHZGuildWarUI::g_iMatchOptMax; ++i) {
                rt::DisplayObject* b =
                    view("GuildWarUI_mc.UI_mc.Match" + std::to_string(i) + "_btn").get();
                // Only options a player could use are listed: shown and wired. Their captions come
                // from the up state, as the button itself is no container.
                if (Visible(b) && Armed(b))
                    options += std::string(options.empty() ? "" : ", ") + "\"" + Caption(b) + "\"";
            }
            // Both the zone's own flag and the general one must be set for the war to be called
            // open. This only adds a phrase to the summary; the step goes on either way.
            const bool war = zone->g_mZoneInfoList[3].bWarStatus && root.g_mZoneParam->bGuildWarNow;
            if (!press(first)) return false;
            d.guild =
                "the guild-war zone " + std::to_string(zone->g_iEnterZoneID) + " (war number " +
                std::to_string(root.g_mZoneParam->iZoneWarNo) + "): " + tables +
                " tables, options " + options + ", the winner bonus " +
                modules::poker::TXHParam::SetCoinUnitShow(screen->g_iJPBonus) +
                (war ? "; the zone-war status (GWY2GCT_NTF_ZONE_WAR_STATUS) marked its war open"
                     : "");
            Say("zone: " + d.guild + "; demo presses the first option (GCT2GWY_REQ_MATCH_TABLE)");
            break;
        }
        case kWaiting: {
            const std::string count = TextAt(*zone, "WaitTableUI_mc.UI_mc.Time_txt");
            // Only reported, not required: a missing player or one that does not repeat leaves out
            // the words "set to loop" and does not hold up the step.
            const bool loops = zone->g_mBGMPlayer && zone->g_mBGMPlayer->g_bReapt();
            bool stopped = false;
            // The last start of the music must not have ended. The later return to the guild-war
            // screen waits for the opposite, so the two checks together show that the music ran
            // and was then stopped.
            const bool playing = LastPlayOf(mixer, "mjm004.mp3", stopped) != 0 && !stopped;
            // As with the race notice, the starting value is refused: "60" could be a fixed text,
            // a lower number shows the countdown moving.
            if (!settled || zone->g_sNowWorkName != "WaitTableUI" ||
                !Armed(view("WaitTableUI_mc.UI_mc.Fun0_btn").get()) || count.empty() ||
                count == "60" || !playing)
                return false;
            const std::string info = TextAt(*zone, "WaitTableUI_mc.UI_mc.Info_txt");
            d.waiting = "the waiting panel popped in with \"" + OneLine(info) +
                        "\", counting down from 60 (at " + count +
                        "), the music mjm004.mp3 playing on the mixer" +
                        (loops ? ", set to loop" : "") + ", its cancel armed";
            Say("zone: the match is granted: " + d.waiting + "; the player waits for his table");
            break;
        }
        case kGuildTable: {
            // Nothing is pressed here to get to the table. The match asked for in the guild screen
            // step makes RunDemoZoneWorld send the table's start after its wait, and the visit
            // begins once that table is up.
            if (!PlayDemoShortTable(d.guildVisit, testkit::DemoPokerSideWorld{}.iGuildGameServerID,
                                    gateway))
                return false;
            break;
        }
        case kGuildBack: {
            rt::DisplayObject* back = view("GuildWarUI_mc.UI_mc.Fun0_btn").get();
            bool stopped = false;
            // The returned channel is not needed, only whether the music's last play has ended. If
            // it was never started, `stopped` stays false and the step does not pass.
            LastPlayOf(mixer, "mjm004.mp3", stopped);
            if (!settled || zone->g_sNowWorkName != "GuildWarUI" || shows("WaitTableUI_mc") ||
                !Armed(back) || since < 300 || !stopped || !press(back))
                return false;
            d.guildTable =
                "the start-table notice (GWY2GCT_NTF_START_TABLE) closed the waiting "
                "panel and stopped its music, and entered " +
                d.guildVisit.seen + "; back on the guild-war screen";
            Say("zone: back in the lobby the zone shows the guild-war screen again; demo goes back "
                "to the zone list");
            break;
        }
        case kVaultBoard: {
            rt::DisplayObject* board = view("ZoneList_mc.Board_mc").get();
            // A full second is given to the zone list before its vault is pressed, longer than the
            // 300 ms used on the other screens.
            if (!settled || zone->g_sNowWorkName != "ZoneList" || since < 1000 || !Armed(board) ||
                !press(board))
                return false;
            Say("zone: demo presses the zone list's treasure vault");
            break;
        }
        case kVaultList: {
            rt::DisplayObject* tab = view("ZoneList_mc.RaiderUI_mc.SwitchFun2_btn").get();
            const std::string vault = TextAt(*zone, "ZoneList_mc.RaiderUI_mc.Infor1_mc.No_txt");
            if (!shows("ZoneList_mc.RaiderUI_mc") || vault.empty() || !Armed(tab)) return false;
            // Assigned before the press and therefore perhaps more than once: if the press fails,
            // the next call just writes the text again. Appending here would repeat it.
            d.vault =
                "the vault panel (GCT2TXH_REQ_WEEKLY_POT_BOTS_PL) with the lobby's notice: vault " +
                vault + ", prize " + TextAt(*zone, "ZoneList_mc.RaiderUI_mc.Infor1_mc.Prize_txt") +
                ", soldiers " + TextAt(*zone, "ZoneList_mc.RaiderUI_mc.Infor1_mc.Percent_txt");
            if (!press(tab)) return false;
            Say("zone: the vault panel shows vault " + vault + "; demo opens its weekly list");
            break;
        }
        case kVaultClose: {
            // The first row's name stands for the whole list: while it is empty the weekly list
            // has not been filled, and the panel must not be closed.
            const std::string first =
                TextAt(*zone, "ZoneList_mc.RaiderUI_mc.Infor2_mc.List0_mc.Name_txt");
            rt::DisplayObject* close = view("ZoneList_mc.RaiderUI_mc.Fun0_btn").get();
            if (first.empty() || !shows("ZoneList_mc.RaiderUI_mc.Infor2_mc") || !Armed(close))
                return false;
            std::string rows;
            // At most three rows are read, and the first one without a name ends the list, so a
            // shorter list gives fewer entries instead of blank ones.
            for (int32_t i = 0; i < 3; ++i) {
                const std::string row =
                    "ZoneList_mc.RaiderUI_mc.Infor2_mc.List" + std::to_string(i) + "_mc.";
                const std::string name = TextAt(*zone, row + "Name_txt");
                if (name.empty()) break;
                rows += std::string(rows.empty() ? "" : ", ") + TextAt(*zone, row + "No_txt") +
                        " " + name + " " + TextAt(*zone, row + "Raider_txt");
            }
            if (!press(close)) return false;
            // Appended only after the press has worked, unlike the vault text of the step before.
            // A failed press returns earlier, so the weekly list cannot be added twice.
            d.vault += "; its weekly list " + rows + "; the play-now label now " +
                       TextAt(*zone, "ZoneList_mc.PlayNowBlind_txt");
            Say("zone: the vault's weekly list shows " + rows + "; demo closes the panel");
            // Returns directly instead of breaking, so the step stays on the last value and does
            // not run past the list of steps. `done` is what later calls and the road's Shortfall
            // look at.
            d.done = true;
            return true;
        }
        default:
            return true;
    }
    // Reached only through a break. One step is taken per call, which gives the screens time to
    // react to a press before the next step looks at them, and `stepAt` makes `since` count from 0
    // again.
    ++d.step;
    d.stepAt = now;
    return false;
}

// Works like the side visit, with its own counter in `v`: one try per call, false while under way.
// True comes only when the player is back in the lobby, and the caller then moves on to its next
// step, so `v` is not used for a second table.
bool Player::PlayDemoShortTable(DemoShortVisit& v, int64_t iGameServerID,
                               testkit::TestGateway& gateway) {
    app::Main& root = *Root();
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    const int64_t now = PlayerMs();
    auto table = DemoTable();
    // The table counts only if it belongs to the expected game server. A table left over from an
    // earlier visit gives false, and the steps wait.
    const bool here = table && table->g_mTXHParam->iGameID == iGameServerID;
    const int32_t mine = here ? table->g_mMyDataTmp->iSeatID : -1;
    // The others seen folding, as the hand goes.
    if (here && v.step >= 2) {
        // Runs ahead of the switch on each call from step 2 on, so a fold first seen in the same
        // call as the result is still in the list when step 3 names the folders. A name is kept
        // from its first sighting, even if the seat's action changes later, and is not added
        // twice.
        for (size_t i = 0; i < table->g_mPlayerData.size(); ++i) {
            const auto& seat = *table->g_mPlayerData[i];
            if (static_cast<int32_t>(i) == mine || seat.iSeatID == -1 ||
                (seat.sBetAction != "FOLD" && seat.sFinalBetAction != "FOLD") ||
                std::find(v.folded.begin(), v.folded.end(), seat.sNickname) != v.folded.end())
                continue;
            v.folded.push_back(seat.sNickname);
        }
    }
    switch (v.step) {
        case 0: {
            // The table module can be up before its data is. Without waiting for the finished flag
            // the IDs and the type written below could still be unset.
            if (!here || work != "GameUI" || !table->g_mTXHParam->bTableInfoFinish) return false;
            const auto& p = *table->g_mTXHParam;
            v.seen = "table " + std::to_string(p.iTableID) + " of game server " +
                     std::to_string(p.iGameID) + " (" + p.sTableType +
                     (p.sRaceName.empty() ? std::string() : ", " + p.sRaceName) + ")";
            Say("zone table: the table module shows " + v.seen);
            break;
        }
        case 1: {
            if (!here || mine == -1) return false;
            const auto& p = *table->g_mTXHParam;
            // The table type only chooses the wording. In both cases this step does nothing but
            // wait for the player's seat; it does not press anything to sit down.
            const bool byServer = p.sTableType == "txhrace" || p.sTableType == "txhguild";
            const std::string seat =
                "seat " + std::to_string(mine) + " with " +
                modules::poker::TXHParam::SetCoinUnitShow(table->g_mMyDataTmp->iChip) + " chips";
            v.seen += byServer ? ", where the server seated him as the hand started at " + seat
                               : ", where he sat down by himself at " + seat;
            Say(std::string("zone table: ") +
                (byServer ? "the server seats the player as the hand starts: "
                          : "the player sits down by himself (GCT2TXH_REQ_BUY_IN_THEN_SIT_PL): ") +
                seat);
            break;
        }
        case 2: {
            if (!here) return false;
            const auto& p = *table->g_mTXHParam;
            if (p.iGameStatus != 3 || p.iNowPlayerIndex != mine) return false;
            // Set once, at the first sight of his turn. Seen first at 1000, the raise is tried
            // from 1300 on; if the press then fails, the next call tries again without a new wait.
            if (v.turnAt < 0) v.turnAt = now;
            if (now - v.turnAt < kShortTurnMs) return false;
            // The bar's raise button, with its smallest raise on it.
            auto raise = table->ViewAt("DownUI_mc.Cmd1_btn");
            if (!Visible(raise.get()) || !Armed(raise.get()) || !Press(*raise)) return false;
            Say("zone table: at his turn the player presses the bar's raise button");
            break;
        }
        case 3: {
            // Status 7 is the state in which the hand's result can be read, and RunDemoZoneWorld
            // starts its own wait on the same value. The seat is needed because it is the index of
            // his data.
            if (!here || table->g_mTXHParam->iGameStatus != 7 || mine == -1) return false;
            const auto& seat = *table->g_mPlayerData[static_cast<size_t>(mine)];
            // What his raise sent, inside the table's action envelope.
            std::string bet;
            // All packets are read again and the last bet sent to this game server wins. The
            // envelope's "action" is itself JSON in a string and needs a second parse; a packet
            // without it gives an empty text, which parses to no object and is skipped. The inner
            // "action" is the kind of bet.
            for (const std::string& text : gateway.received()) {
                const rt::Json p = rt::Json::parse(text, nullptr, false);
                if (!p.is_object() || p.value("gms_id", int64_t{-1}) != iGameServerID) continue;
                const rt::Json a = rt::Json::parse(p.value("action", ""), nullptr, false);
                if (a.is_object() && a.value("proto", "") == "GCT2TXH_NTF_BET_PL")
                    bet =
                        a.value("action", "") + " " +
                        modules::poker::TXHParam::SetCoinUnitShow(a.value("money_bet", int64_t{0}));
            }
            // Joined in the order they folded: two names give "A and B", three give "A and B and
            // C".
            std::string folded;
            for (const std::string& name : v.folded)
                folded += (folded.empty() ? "" : " and ") + name;
            const std::string result =
                "he raised (GCT2TXH_NTF_BET_PL " + bet + "), " +
                (folded.empty() ? std::string("nobody") : folded) + " folded and he took " +
                modules::poker::TXHParam::SetCoinUnitShow(seat.iWinPotChip) +
                " without a showdown, " + modules::poker::TXHParam::SetCoinUnitShow(seat.iChip) +
                " chips after it";
            v.seen += "; " + result;
            Say("zone table: " + result);
            break;
        }
        // No control is pressed to leave. The step passes when the table is gone, the lobby module
        // is back and loading has settled, so the caller's next step finds the lobby ready.
        case 4: {
            // The demo world's leave notice after the result (RunDemoZoneWorld).
            if (table || work != "LobbyUI" || root.bc_g_mGCTParam->iLoadingStatus > 1) return false;
            v.seen += "; the demo world's leave notice (GWY2GCT_NTF_LEAVE_TABLE) took him back";
            Say("zone table: the gateway's leave notice takes the player back to the lobby");
            return true;
        }
        default:
            return true;
    }
    // The last case returns before this, so the counter stays at 4 after the visit.
    ++v.step;
    return false;
}

// Plays the server's side and looks only at packets and table state, not at the visit's steps. It
// has two separate parts: starting the guild war's table, and sending a short table's leave
// notice. The first must stay ahead of the early returns below, as it is needed while the player
// is at no table yet.
void Player::RunDemoZoneWorld(DemoZoneWorldRun& run, testkit::TestGateway& gateway,
                             const testkit::DemoPokerSideWorld& side,
                             const std::vector<testkit::DemoShortTable>& tables) {
    const int64_t now = PlayerMs();
    // The guild war's match puts the player at the waiting table until his table starts.
    if (gateway.receivedCount() > run.scanned) {
        // The list is fetched only when the count has grown past `scanned`, and reading starts at
        // that mark, so a packet is looked at once and an old match request cannot start a second
        // table.
        const std::vector<std::string> texts = gateway.received();
        for (size_t i = run.scanned; i < texts.size(); ++i) {
            if (texts[i].find("_TABLE") == std::string::npos) continue;
            const rt::Json p = rt::Json::parse(texts[i], nullptr, false);
            if (!p.is_object() || p.value("zone_id", int64_t{-1}) != side.iGuildZoneID) continue;
            const std::string proto = p.value("proto", "");
            if (proto == "GCT2GWY_REQ_MATCH_TABLE") run.matchAt = now;
            if (proto == "GCT2GWY_REQ_LEAVE_WAITTABLE") run.matchAt = -1;
        }
        run.scanned = texts.size();
    }
    // For a match asked for at 2000, the table starts from 3500 on in the scripted run and from
    // 12000 on at a window.
    const int64_t wait = atWindow_ ? kGuildTableWindowMs : kGuildTableMs;
    if (run.matchAt >= 0 && now - run.matchAt >= wait) {
        gateway.send(testkit::DemoGuildTableStart(side).dump());
        // Back to -1 so that one match gives one start notice; otherwise it would be sent again on
        // each later call.
        run.matchAt = -1;
    }
    // A short table's hand ends with its result: the table lets the player go soon after.
    auto table = DemoTable();
    // Leaving a table clears both marks, so the next short table gets its own wait and its own
    // notice. Without this the second visit would still find `leaveSent` set and the player would
    // stay at the table.
    if (!table) {
        run.resultAt = -1;
        run.leaveSent = false;
        return;
    }
    const auto& p = *table->g_mTXHParam;
    // Only tables from the given list are ended this way. At others, such as the first visit's,
    // the function returns without sending a notice.
    const bool isShort = std::any_of(tables.begin(), tables.end(),
                                     [&](const auto& t) { return t.iGameServerID == p.iGameID; });
    if (!isShort || run.leaveSent) return;
    // Keeps the first moment the result was seen. If the status moves on during the wait the mark
    // stays, so the notice still goes out 1500 ms after that moment.
    if (p.iGameStatus == 7 && run.resultAt < 0) run.resultAt = now;
    if (run.resultAt < 0 || now - run.resultAt < kShortResultMs) return;
    // The player's own world, so the table lets him go with his chips.
    testkit::DemoTableWorld at = w_.pokerTable;
    // Changed on a local copy, so the player's stored world keeps its own table ID while the
    // notice names the table he sits at now.
    at.iTableID = p.iTableID;
    gateway.send(testkit::DemoTableLeaveNotice(at).dump());
    // The table stays up for a while after the notice, and this mark keeps the following calls
    // from sending it again until the table is gone.
    run.leaveSent = true;
    Say("zone table: the hand is over; the demo world sends the table's leave notice "
        "(GWY2GCT_NTF_LEAVE_TABLE)");
}

namespace {

// The poker zone's other screens after its return (their steps are the zone road's), and the
// demo world's part at the zone's tables.
class ZoneSideRoad final : public Road {
public:
    // Keeps references, not copies, so the player and the state must outlive the road. The visit's
    // results are read from that shared state.
    explicit ZoneSideRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    // Drives only the demo world's side, and only in driven frames, when the gateway pointer must
    // be set. The table visits depend on this: without these calls neither the guild war's table
    // nor a leave notice would come, and the visit would stay in its table steps.
    void Frame(const RoadFrame& frame) override {
        PlayerState& w = w_;
        if (frame.driven) player_.RunDemoZoneWorld(w.zoneWorld, *w.gateway, w.pokerSide, w.shortTables);
    }

    // An empty text means nothing is missing. Only `done` is looked at, so a visit stuck at any
    // step gives this same sentence; the summary lines tell how far it got.
    std::string Shortfall() const override {
        if (!w_.zoneSide.done)
            return "the demo did not finish the poker zone's tournament, guild-war and vault visit";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        for (const std::string& line : DemoZoneSideSummary(w_.zoneSide)) lines.push_back(line);
    }

private:
    Player& player_;
    PlayerState& w_;
};

// Defined at namespace scope, so its constructor runs while the program starts and no other code
// here has to name the road.
const RoadRegistration kZoneSideRoad("poker zone side", {.frame = 450, .check = 510, .summary = 510},
                                     MakeRoad<ZoneSideRoad>);

}  // namespace

}  // namespace pc
