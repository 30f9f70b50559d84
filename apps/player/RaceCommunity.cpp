/*
 * Plays a scripted visit of the race table's community panels as a step machine that its caller
 * runs again and again. A call looks at the current step, returns false while the screen is not
 * ready, and otherwise records what it sees, presses the next control and moves on by at most one
 * step. Progress, the step's start time and the recorded texts live in DemoRaceCommunity, so
 * nothing is kept between calls elsewhere. DemoRaceCommunitySummary turns those texts into lines,
 * and the road registered at the end only hands them to the summary.
 */
#include "apps/player/RaceCommunity.h"

#include <algorithm>
#include <cstdlib>

#include "app/Main.h"
#include "apps/player/Player.h"
#include "modules/race/table/MobileGame/EQProfileUI.h"
#include "modules/race/table/MobileGame/EQSocialUI.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoRaceCommunityReplies.h"

namespace pc {

std::vector<std::string> DemoRaceCommunitySummary(const DemoRaceCommunity& d) {
    // Emptiness is the only sign of an unreached part, so a step that succeeds has to store some
    // text.
    auto seen = [](const std::string& what) { return what.empty() ? std::string("not reached") : what; };
    return {"  race zone players: " + seen(d.players), "  race level sort: " + seen(d.sorted),
            "  race profile card: " + seen(d.card), "  race rank panel: " + seen(d.ranks),
            "  race invitation: " + seen(d.invite)};
}

namespace {

// A step waits at most this long for what it waits for; then the visit ends unfinished.
constexpr int64_t kStepLimitMs = 8000;

// A null container or a missing field reads as empty text, so callers may pass the result of a
// failed lookup or cast.
std::string TextIn(const rt::DisplayObjectContainer* from, const std::string& path) {
    auto t = from ? from->childAs<rt::TextField>(path) : nullptr;
    return t ? t->text() : std::string();
}

// The statistics slots the plug-in filled, in slot order.
std::vector<std::string> Figures(rt::DisplayObjectContainer& root) {
    std::vector<std::string> out;
    // Walks the tree breadth first. The list grows while it is walked, so the loops go by index:
    // push_back may move the storage and would invalidate iterators.
    std::vector<rt::DisplayObjectContainer*> todo{&root};
    std::vector<std::pair<int, std::string>> slots;
    for (size_t i = 0; i < todo.size(); ++i)
        for (int32_t c = 0; c < todo[i]->numChildren(); ++c) {
            auto child = todo[i]->getChildAt(c);
            if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(child.get())) todo.push_back(box);
            auto* t = dynamic_cast<rt::TextField*>(child.get());
            const std::string& n = child->name();
            // The size test asks for at least nine characters, which leaves out a short name such
            // as "Info_mc". The number is read from the fifth character up to the first non-digit,
            // so "Info12_txt" gives slot 12.
            if (t && n.rfind("Info", 0) == 0 && n.size() > 8 && !t->text().empty())
                slots.emplace_back(std::atoi(n.c_str() + 4), t->text());
        }
    // Pairs sort by the slot number first, so slot 2 comes before slot 10, which sorting by name
    // would reverse.
    std::sort(slots.begin(), slots.end());
    for (auto& [i, text] : slots) out.push_back(text);
    return out;
}

}  // namespace

// Returns true once the visit is over, whether finished or timed out, and false while it wants to
// be called again.
bool Player::PlayDemoRaceCommunity(DemoRaceCommunity& d, modules::race::EQTableMain& t) {
    if (d.done) return true;
    app::Main& root = *Root();
    const int64_t now = PlayerMs();
    // The initial -1 means the clock has not started, so the first step's wait counts from the
    // first call.
    if (d.stepAt < 0) d.stepAt = now;
    // A finger on the control, or its own tap where the stage's hit test finds a cover there.
    auto tap = [&](const std::shared_ptr<rt::DisplayObject>& control) {
        // False here makes the calling step return without moving on, so the same press is tried
        // again at the next call until the time limit.
        if (!control || !control->visible() || !control->stage()) return false;
        if (Press(*control)) return true;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        control->dispatchEvent(e);
        return true;
    };
    // Restarting the clock along with the step gives the new step its full waiting time.
    auto next = [&] {
        ++d.step;
        d.stepAt = now;
    };
    // A step begun at 20000 is still tried at 28000 and given up at 28001. Texts recorded so far
    // are kept for the summary.
    if (now - d.stepAt > kStepLimitMs) {
        Say("race community: step " + std::to_string(d.step) + " waited too long; the visit ends here");
        // What the visit opened is closed again, so the round goes on under nothing.
        if (t.GameRank_mc && t.GameRank_mc->parent()) tap(t.GameRank_mc->Clip("Fun4_mc"));
        if (t.playerList && t.playerList->parent())
            tap(t.playerList->childAs<rt::DisplayObject>("SocialUI_mc.Fun4_mc"));
        if (t.backPanel_mc->visible()) tap(t.At("backPanel_mc.close_btn"));
        d.done = true;
        return true;
    }
    auto page = t.playerList ? t.playerList->childAs<rt::DisplayObjectContainer>("SocialUI_mc.OrbSocialPage_mc")
                             : nullptr;
    auto layer = t.PlayerLayer();
    // Joins the rows from friend_0 up to the first missing number, as in "Ann (3), Bob (9)";
    // without a layer or rows the result is empty.
    auto rowNames = [&] {
        std::string s;
        for (int i = 0; layer && layer->getChildByName("friend_" + std::to_string(i)); ++i) {
            auto row = layer->childAs<rt::DisplayObjectContainer>("friend_" + std::to_string(i));
            s += (i ? ", " : "") + TextIn(row.get(), "Nickname_txt") + " (" + TextIn(row.get(), "Level_txt") + ")";
        }
        return s;
    };
    auto card = t.g_GameProfileUI;
    auto panel = t.GameRank_mc;
    switch (d.step) {
        case 0:
            // The button is pressed only while the menu is hidden; the visibility is then read
            // again, because the menu may not be open yet.
            if (!t.backPanel_mc->visible() && !tap(t.At("backHome_btn"))) return false;
            if (!t.backPanel_mc->visible()) return false;
            if (!tap(t.At("backPanel_mc.zonePlayer_btn"))) return false;
            Say("race community: demo opens the table menu and presses its zone-player button");
            next();
            return false;
        case 1: {
            if (!layer || t.PlayerIDListArr.empty() || !layer->getChildByName("friend_0")) return false;
            d.players = std::to_string(t.PlayerIDListArr.size()) + " players of the demo gateway listed: " + rowNames();
            Say("race community: the zone-player list shows " + d.players);
            if (!tap(page ? page->childAs<rt::DisplayObject>("Fun1_mc") : nullptr)) return false;
            next();
            return false;
        }
        case 2: {
            const std::string sorted = rowNames();
            // The sort shows only as a changed row text: "Bob (9), Ann (3)" is not found in a list
            // recorded as "Ann (3), Bob (9)". The demo players must therefore not start in sorted
            // order, or this step waits until its limit.
            if (sorted.empty() || d.players.find(sorted) != std::string::npos) return false;
            d.sorted = "highest level first: " + sorted;
            Say("race community: demo presses the level sort: " + d.sorted);
            // Row names count from 0, so friend_1 is the second row. The layer is not null here,
            // since rowNames gave some text.
            auto row = layer->childAs<rt::DisplayObjectContainer>("friend_1");
            if (!tap(row ? row->childAs<rt::DisplayObject>("btn_1") : nullptr)) return false;
            Say("race community: demo taps row 2 (" + TextIn(row.get(), "Nickname_txt") + ")");
            next();
            return false;
        }
        case 3: {
            if (!card || !card->g_bListen || !card->Clip("Info_mc") || card->Clip("Info_mc")->numChildren() == 0)
                return false;
            const auto figures = Figures(*card->Clip("Info_mc"));
            std::string shown;
            // Lists the first four figures by slot, while the count in the text below covers all
            // that were found.
            for (size_t i = 0; i < figures.size() && i < 4; ++i) shown += (i ? ", " : "") + figures[i];
            d.card = card->g_sPlayerName + " (id " + std::to_string(card->g_iPlayerID) + ") from the demo web server: " +
                     TextIn(card.get(), "Profile_mc.Level_txt") + ", " + TextIn(card.get(), "Profile_mc.Coin_txt") +
                     " coins; the race statistics plug-in from the demo patch server shows " +
                     std::to_string(figures.size()) + " figures (" + shown + ")";
            Say("race community: the profile card opens on " + d.card);
            if (!tap(card->Clip("Fun0_mc"))) return false;
            next();
            return false;
        }
        case 4: {
            auto window = card ? card->childAs<rt::DisplayObject>("Change_mc") : nullptr;
            // A horizontal scale of 0 on Change_mc is what lets the visit go on to close the list.
            if (!window || window->scaleX() != 0) return false;
            if (!tap(t.playerList->childAs<rt::DisplayObject>("SocialUI_mc.Fun4_mc"))) return false;
            Say("race community: demo closes the card and the zone-player list");
            next();
            return false;
        }
        case 5:
            // The list object outlives its closing, so the test is whether it still has a parent.
            if (t.playerList->parent()) return false;
            if (!tap(t.At("backPanel_mc.ranking_btn"))) return false;
            Say("race community: demo presses the table menu's ranking button");
            next();
            return false;
        case 6: {
            // The check for rows also guards the access to element 0 below.
            if (!panel || !panel->stage() || t.g_mRankDataItems.empty()) return false;
            std::string tabs;
            for (const auto& n : panel->g_sRankTabName) tabs += (tabs.empty() ? "" : ", ") + n;
            auto first = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(t.g_mRankDataItems[0]);
            d.ranks = "the tabs " + tabs + " of the patch list's rank-tab text; board " +
                      std::to_string(t.g_iRankSelectIndex) + " of the demo gateway with " +
                      std::to_string(t.g_mRankDataItems.size()) + " rows (" + TextIn(first.get(), "Rank_txt") + " " +
                      TextIn(first.get(), "Nickname_txt") + ", " + TextIn(first.get(), "Score_txt") + ", " +
                      TextIn(first.get(), "Coin_txt") + ")";
            Say("race community: the rank panel shows " + d.ranks);
            if (!tap(panel->Clip("Fun3_mc"))) return false;
            next();
            return false;
        }
        case 7: {
            auto field = panel->Text("InvitePage_mc.InviteCode_txt");
            if (!panel->Clip("InvitePage_mc")->visible() || !field) return false;
            // If typing into the field does not succeed, the text is set directly, so the code is
            // there before the send button is pressed.
            if (!TypeInto(*field, kDemoRaceInviteCode)) field->setText(kDemoRaceInviteCode);
            if (!tap(panel->Clip("InvitePage_mc.Fun1_mc"))) return false;
            Say("race community: demo types the invitation code " + std::string(kDemoRaceInviteCode) + " and sends it");
            next();
            return false;
        }
        case 8: {
            auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root.g_mMsgBoxUI_mc);
            const std::string said = TextIn(box.get(), "MsgWin_mc.MsgWin_txt");
            // Comparing with the exact answer to this code keeps a box with another message from
            // ending the step.
            if (!box || !box->visible() || said != testkit::DemoInviteCodeReason(kDemoRaceInviteCode) ||
                root.bc_g_mGCTParam->iLoadingStatus > 1)
                return false;
            d.invite = "the code " + std::string(kDemoRaceInviteCode) + " sent; the demo web server's answer \"" + said +
                       "\" in a box, the small loading page closed";
            Say("race community: " + d.invite);
            if (!tap(box->childAs<rt::DisplayObject>("MsgWin_mc.Fun0_btn"))) return false;
            next();
            return false;
        }
        case 9:
            // Only the rank panel's press has to succeed; the menu's is tried once and its result
            // ignored.
            if (!tap(panel->Clip("Fun4_mc"))) return false;
            tap(t.At("backPanel_mc.close_btn"));
            Say("race community: demo closes the rank panel and the table menu");
            d.done = true;
            return true;
        default:
            d.done = true;
            return true;
    }
}

namespace {

// The race table's community panels, visited on the race road (its steps are the race road's).
class RaceCommunityRoad final : public Road {
public:
    // Keeps a reference, so the state must outlive the road, and Summary shows what the visit has
    // recorded by then.
    explicit RaceCommunityRoad(RoadHands& hands) : w_(hands.state) {}

    void Summary(std::vector<std::string>& lines) const override {
        for (const std::string& line : DemoRaceCommunitySummary(w_.raceCommunity))
            lines.push_back(line);
    }

private:
    const PlayerState& w_;
};

// Only the summary place is given; frame and check stay kNowhere, and the inherited Done() is
// true, so this road never holds up a headless demo's end.
const RoadRegistration kRaceCommunityRoad("race community", {.summary = 900},
                                          MakeRoad<RaceCommunityRoad>);

}  // namespace

}  // namespace pc
