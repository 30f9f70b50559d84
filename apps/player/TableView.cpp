/*
 * Samples the poker table's display objects frame by frame, turns what they showed into text, and
 * steps a scripted player through the card choice, the raid panel, a player's card and a held name
 * panel. Frame runs Sample first, which gathers the hand until game status 8 finds a lit winner
 * and then freezes it into one line. PlaySocial follows: it lets SampleEffects record gifts,
 * emotes, bubbles and soldiers, then moves a step machine kept in socialStep_ and socialAt_. Both
 * halves name seats through SeatName, which leans on the nicknames Sample collected. Sights are
 * caught only while they show, so Frame has to run on each frame, and Forget must come between two
 * tables.
 */
#include "apps/player/TableView.h"

#include <algorithm>
#include <cmath>

#include "modules/poker/table/TXHGDNGameUI.h"
#include "modules/poker/table/TXHGUIInfo.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

using modules::poker::TXHGameUI;

// Seats are counted by show index, 0 to 8, which is also the number inside the clip names.
constexpr int32_t kSeats = 9;
// Indexed by the number in the bar's Cmd0_btn to Cmd5_btn, so the order here and the loop bound of
// 6 in Sample must change together.
constexpr const char* kButtonNames[] = {"Fold", "Raise", "Call", "Check", "All-in", "Bet"};
// How long the scripted player holds a name panel before he lets go.
constexpr int64_t kHoldMs = 1200;
// How long a social step waits for what it looks for before the demo goes on without it.
constexpr int64_t kStepWaitMs = 8000;

// Builds a numbered path: N("Player", 3) gives "Player3_mc", and a longer tail reaches inside the
// clip, as in N("Chip", 3, "_mc.Chip_mc.Value_txt").
std::string N(const char* head, int32_t i, const char* tail = "_mc") {
    return head + std::to_string(i) + tail;
}

// Null when the path leads nowhere or to something that is not a container; the readers below
// accept a null layer.
std::shared_ptr<rt::DisplayObjectContainer> Layer(const TXHGameUI& table, const char* path) {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(table.ViewAt(path));
}

template <class T = rt::MovieClip>
std::shared_ptr<T> At(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::string& path) {
    // A null layer gives a null child, so callers can chain lookups and test just the last result.
    return layer ? layer->childAs<T>(path) : nullptr;
}

// Shown as a player sees it: visible itself and up its parents, and on the stage.
bool Shows(const rt::DisplayObject* d) {
    // A clip taken off the stage can still carry visible = true, so the stage is tested before the
    // flags.
    if (!d || !d->stage()) return false;
    for (; d; d = d->parent())
        if (!d->visible()) return false;
    return true;
}
// A path that does not exist counts as not shown.
bool Shows(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::string& path) {
    auto d = At<rt::DisplayObject>(layer, path);
    return Shows(d.get());
}
// A missing field and an empty one both give "", which callers read as "nothing to see yet".
std::string Text(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::string& path) {
    auto t = At<rt::TextField>(layer, path);
    return t ? t->text() : std::string();
}
std::string Label(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::string& path) {
    auto mc = At(layer, path);
    return mc ? mc->currentLabel() : std::string();
}
// Strictly less than half a unit apart, since positions and angles are doubles that may not land
// exactly on the layout's numbers.
bool Near(double a, double b) { return std::fabs(a - b) < 0.5; }

// The separator depends on the text so far, not on the index: {"", "5", ""} joined by " / " gives
// "5 / ", so an empty first part leaves no leading separator but a later one does.
std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
    return out;
}

// Seat names in a fixed order whatever seat the player took: his own first, then by name.
std::vector<std::string> Ordered(std::vector<std::string> names) {
    // Tests a prefix rather than the whole string, so entries with bets after the name, such as
    // "the player's seat 200 > 400", also sort first. The prefix must match the wording SeatName
    // returns.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool mineA = a.rfind("the player's", 0) == 0, mineB = b.rfind("the player's", 0) == 0;
        return mineA != mineB ? mineA : a < b;
    });
    return names;
}

// The show index of the seat with this player, or -1.
int32_t ShowOf(const TXHGameUI& table, int64_t iHstID) {
    // A record whose iSeatID is -1 is passed over even when the id matches, so a player who is
    // known but not seated gives -1.
    for (const auto& seat : table.g_mPlayerData)
        if (seat && seat->iHstID == iHstID && seat->iSeatID != -1) return seat->iShowIndex;
    return -1;
}

// The first display object named `name` below `from`, depth first.
std::shared_ptr<rt::DisplayObject> FindNamed(const rt::DisplayObjectContainer& from, const std::string& name) {
    // A child is compared before its own children are searched, and `from` itself is not compared.
    // Null means no match at any depth.
    for (int32_t i = 0; i < from.numChildren(); ++i) {
        auto child = from.getChildAt(i);
        if (!child) continue;
        if (child->name() == name) return child;
        if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(child.get()))
            if (auto found = FindNamed(*c, name)) return found;
    }
    return nullptr;
}

// A finger put down on the control's middle where nothing covers it (true), or lifted there.
bool Touch(rt::Stage& stage, const rt::DisplayObject& control, bool bDown) {
    if (!Shows(&control)) return false;
    // The box is taken in stage coordinates, which the hit test and touches use: x 100 and width
    // 40 put the finger at 120.
    const rt::Rectangle box = control.getBounds(&stage);
    const double x = box.x + box.width / 2, y = box.y + box.height / 2;
    if (bDown) {
        // The hit may be a picture or text inside the control, so the walk goes up its parents
        // until it meets the control. A cover over the middle leads elsewhere and the touch is
        // refused. Lifting skips this test, so a panel that opened under the finger does not block
        // the lift.
        bool bReached = false;
        for (auto* hit = stage.hitTarget(x, y); hit && !bReached; hit = hit->parent())
            bReached = hit == &control;
        if (!bReached) return false;
        stage.touchBegin(0, x, y);
    } else {
        stage.touchEnd(0, x, y);
    }
    return true;
}

}  // namespace

// ---- one frame ----------------------------------------------------------------------------------

void TableViewWatch::Frame(const TXHGameUI& table, const TableViewHands& hands) {
    // stepsEnded_ stays set once the hand is over, so comparing it before and after Sample makes
    // the hand's line go out on one frame only.
    const bool bBefore = stepsEnded_;
    Sample(table);
    if (!bBefore && stepsEnded_ && hands.say) hands.say("table view: the layers drew " + handDrawn_);
    // Runs after Sample so that nicknames read in this frame are already there for SeatName.
    if (hands.scripted) PlaySocial(table, hands);
    // Each social sight is told once, as it comes.
    const std::pair<const char*, const std::string*> seen[] = {
        {"card choice", &choice_}, {"gift", &gift_},          {"emote and quick chat", &mood_},
        {"raid", &raid_},          {"player card", &card_},   {"seat summary", &summary_}};
    // told_ marks a sight as said, and later changes to its text are not repeated. That is why the
    // seat summary has to wait: step 9 writes it and step 10 still adds how it closed. Without a
    // say function nothing is marked.
    for (const auto& [what, text] : seen) {
        if (text->empty() || told_.count(what) || !hands.say) continue;
        // The seat summary's line is told once its finger has lifted.
        if (text == &summary_ && socialStep_ < 11) continue;
        told_.insert(what);
        hands.say("table " + std::string(what) + ": " + *text);
    }
}

// Assigning a fresh object resets the step machine, the told set and the held panel along with the
// sights, so a field added to the class is covered without a change here.
void TableViewWatch::Forget() { *this = TableViewWatch(); }

// Three choices in order: the player's own seat, the nickname last seen there, and then the bare
// number, as in "seat clip 4".
std::string TableViewWatch::SeatName(const TXHGameUI& table, int32_t iShow) const {
    if (table.g_mMyDataTmp && table.g_mMyDataTmp->iSeatID != -1 &&
        ShowOf(table, table.g_mMyDataTmp->iHstID) == iShow)
        return "the player's seat";
    auto it = names_.find(iShow);
    return it != names_.end() && !it->second.empty() ? it->second + "'s seat"
                                                     : "seat clip " + std::to_string(iShow);
}

// Once the hand is frozen nothing here changes any more, names_ included; later social lines use
// the names as they stood then.
void TableViewWatch::Sample(const TXHGameUI& table) {
    if (stepsEnded_) return;
    auto view = Layer(table, "DNGameUI_mc");
    auto bar = Layer(table, "DownUI_mc");
    auto real = std::dynamic_pointer_cast<modules::poker::TXHGDNGameUI>(view);
    // The same object is needed twice: as a container for path lookups and as its real type for
    // the dealer positions.
    if (!view || !bar || !real) return;
    // Static, so the layout is built once and not on each frame.
    static const modules::poker::TXHGUIInfo kLayout;
    for (int32_t i = 0; i < kSeats; ++i) {
        const std::string name = Text(view, N("Player", i, "_mc.Info_mc.Nickname_txt"));
        // Written only while the seat shows a name, so a seat that empties during the hand keeps
        // its last nickname for the summary.
        if (Shows(view, N("Player", i)) && !name.empty()) names_[i] = name;
    }

    // The dealer button where it came to rest, the spotlight and the ring on their seats.
    if (auto dealer = At(view, "Dealer_mc"); Shows(dealer.get())) {
        // A button on its way between seats normally matches no rest position, so dealerAt_ keeps
        // its value until it comes to rest.
        for (int32_t i = 0; i < kSeats; ++i) {
            const auto& at = real->g_mNormalDealerPos[static_cast<size_t>(i)];
            if (Near(dealer->x(), at[0]) && Near(dealer->y(), at[1])) dealerAt_ = i;
        }
    }
    if (auto light = At(view, "BGLight_mc"); Shows(light.get())) {
        // Where it stands still: a swing passes the seat before its target.
        for (int32_t i = 0; i < kSeats; ++i) {
            if (rt::Tween::isTweening(light.get()) ||
                !Near(light->rotation(), kLayout.mPlayerBGLightPos[static_cast<size_t>(i)]))
                continue;
            // Added only when it differs from the last entry: standing at 2, 2, 5, 2 over four
            // frames is kept as 2, 5, 2.
            if (spotlight_.empty() || spotlight_.back() != i) spotlight_.push_back(i);
        }
    } else if (!spotlight_.empty()) {
        spotlightOff_ = true;
    }
    if (auto ring = At(view, "PlayerTimer_mc"); Shows(ring.get())) {
        for (int32_t i = 0; i < kSeats; ++i) {
            auto seat = At(view, N("Player", i));
            // The ring's origin lies 6.1 less than the seat's on both axes, so a ring at x 93.9
            // belongs to a seat at x 100. Both axes must agree within half a unit.
            if (!seat || !Near(ring->x() + 6.1, seat->x()) || !Near(ring->y() + 6.1, seat->y())) continue;
            if (ring_.empty() || ring_.back() != i) ring_.push_back(i);
        }
    }

    // Bets in front of the seats, the moving chip, the sweep into the pot pile.
    bool bBets = false;
    for (int32_t i = 0; i < kSeats; ++i) {
        // A shown chip counts as a bet even before its label has text, so an unfilled label is not
        // mistaken for a sweep.
        if (!Shows(view, N("Chip", i))) continue;
        bBets = true;
        const std::string label = Text(view, N("Chip", i, "_mc.Chip_mc.Value_txt"));
        auto& seen = bets_[i];
        // Keeps changes only: the labels "200", "200", "600" over three frames become 200 > 600.
        if (!label.empty() && (seen.empty() || seen.back() != label)) seen.push_back(label);
    }
    const bool bFlying = Shows(view, "MoveChip_mc");
    // Counts the change from hidden to shown, so one flight lasting twenty frames adds one.
    if (bFlying && !flying_) ++flights_;
    flying_ = bFlying;
    // Bets were seen earlier and none is in front of a seat now; that disappearance is what counts
    // as the sweep.
    if (!bets_.empty() && !bBets) swept_ = true;
    if (Shows(view, "ChipPot_mc") && !Text(view, "ChipPot_mc.Chip_txt").empty())
        pot_ = Text(view, "ChipPot_mc.Chip_txt");

    // The cards: the pairs dealt to the seats, mine face up, the board.
    for (int32_t i = 0; i < kSeats; ++i) {
        // The label "a0" is treated as no card, so a card clip standing on it does not count as
        // dealt.
        const std::string l = Label(view, N("PlayerTableItem_mc.HandCard", i));
        if (Shows(view, N("PlayerTableItem_mc.HandCard", i)) && !l.empty() && l != "a0") dealt_.insert(i);
    }
    for (int32_t k = 0; k < 2; ++k) {
        const std::string face = Label(view, N("MyCard_mc.CardAnime_mc.HandCard", k));
        if (!face.empty()) mine_[static_cast<size_t>(k)] = face;
    }
    for (int32_t k = 0; k < 5; ++k) {
        // Each slot keeps its last visible face, so a board cleared before the hand's end is still
        // reported.
        const std::string face = Label(view, N("PublicCard", k, "_mc.Card_mc"));
        if (!face.empty() && Shows(view, N("PublicCard", k))) board_[static_cast<size_t>(k)] = face;
    }

    // The bar's offer and the raise menu.
    for (int32_t b = 0; b < 6; ++b)
        if (Shows(bar, N("Cmd", b, "_btn"))) buttons_.insert(b);
    // The last label shown wins, while the raise menu below is read once, on the first frame it
    // shows, and then kept.
    if (Shows(bar, "Value0_mc")) callLabel_ = Text(bar, "Value0_mc.Value_txt");
    if (Shows(bar, "RaiseMenu_mc") && raiseMenu_.empty()) {
        for (int32_t k = 0; k < 3; ++k) raiseMenu_.push_back(Text(bar, N("RaiseMenu_mc.Value", k, "_mc.Value_txt")));
    }

    // The showdown's steps: the winner lit, the amount counted over him, hands turned face up.
    for (int32_t i = 0; i < kSeats; ++i) {
        // These sets only grow: a light or counter seen on a single frame is still there when the
        // summary is built.
        if (Shows(view, N("Player", i, "_mc.WinLight_mc"))) winLit_.insert(i);
        if (Shows(view, N("PlayerAnime", i, "_mc.WinChip_mc"))) winCounted_.insert(i);
        if (Shows(view, N("PlayerTableItem_mc.ShowCard", i))) faceUp_.insert(i);
    }

    // The steps' end is the completion the table sends after the view's last report.
    if (table.g_mTXHParam && table.g_mTXHParam->iGameStatus == 8 && !winLit_.empty()) {
        // Set before the text is built, so this block runs once per look. Status 8 alone is not
        // enough: with no winner lit, sampling goes on.
        stepsEnded_ = true;
        std::vector<std::string> parts;
        if (dealerAt_ >= 0) parts.push_back("the dealer button at " + SeatName(table, dealerAt_));
        std::vector<std::string> lit;
        for (int32_t i : spotlight_) lit.push_back(SeatName(table, i));
        if (!lit.empty())
            parts.push_back("the spotlight on " + Join(lit, " > ") +
                            (spotlightOff_ ? ", off with the round" : ""));
        std::vector<std::string> ring;
        for (int32_t i : ring_) ring.push_back(SeatName(table, i));
        if (!ring.empty()) parts.push_back("the ring at " + Join(ring, " > "));
        std::vector<std::string> bets;
        // bets_ runs by show index, which depends on where the player sits; Ordered then puts his
        // entry first and sorts the rest by name, so the line reads the same from any seat.
        for (const auto& [i, labels] : bets_) bets.push_back(SeatName(table, i) + " " + Join(labels, " > "));
        if (!bets.empty()) parts.push_back("the bets in front of " + Join(Ordered(bets), ", "));
        if (flights_ > 0) parts.push_back(std::to_string(flights_) + " chip flight(s)");
        if (swept_)
            parts.push_back("the bets swept into the pot" + (pot_.empty() ? std::string() : " (its pile " + pot_ + ")"));
        if (!dealt_.empty()) {
            std::string mine = mine_[0].empty() ? std::string() : ", the player's " + mine_[0] + " " + mine_[1] + " face up";
            parts.push_back("pairs dealt to " + std::to_string(dealt_.size()) + " seats" + mine);
        }
        std::vector<std::string> board;
        // Slots that were never turned are dropped, so a hand that ended on the flop lists three
        // cards.
        for (const std::string& c : board_)
            if (!c.empty()) board.push_back(c);
        if (!board.empty()) parts.push_back("the board " + Join(board, " ") + " turned");
        std::vector<std::string> offer;
        for (int32_t b : buttons_) offer.push_back(kButtonNames[b]);
        if (!offer.empty())
            parts.push_back("the bar's " + Join(offer, ", ") +
                            (callLabel_.empty() ? "" : " (call " + callLabel_ + ")") +
                            (raiseMenu_.empty() ? "" : " with the raise menu " + Join(raiseMenu_, " / ")));
        std::vector<std::string> lit2, counted, shown;
        for (int32_t i : winLit_) lit2.push_back(SeatName(table, i));
        for (int32_t i : winCounted_) counted.push_back(SeatName(table, i));
        for (int32_t i : faceUp_) shown.push_back(SeatName(table, i));
        // The lit list cannot be empty here, as the block is entered only with a winner lit; the
        // counted and face-up lists can, and then leave no words.
        std::string showdown = "the showdown: " + Join(Ordered(lit2), ", ") + " lit";
        if (!counted.empty()) showdown += ", the amount won counted over " + Join(Ordered(counted), ", ");
        if (!shown.empty()) showdown += ", " + Join(Ordered(shown), " and ") + " turned face up";
        parts.push_back(showdown + ", the steps to their end");
        // After the steps: the player's large cards put away and his chips on show.
        if (auto layer = Layer(table, "DNGameUI_mc")) {
            auto cards = layer->childAs<rt::MovieClip>("MyCard_mc");
            auto chips = layer->childAs<rt::MovieClip>("MyChip_mc");
            auto count = layer->childAs<rt::TextField>("MyChip_mc.Chip_txt");
            if (cards && cards->currentLabel() == "a0")
                parts.push_back("the player's large cards put away");
            if (chips && chips->visible())
                parts.push_back("his chips shown" +
                                (count ? " (" + count->text() + ")" : std::string()));
        }
        handDrawn_ = Join(parts, "; ");
    }
}

std::string TableViewWatch::HandDrawn() const { return handDrawn_; }

// ---- the social steps ---------------------------------------------------------------------------

std::vector<std::string> TableViewWatch::SocialLines() const {
    // An empty text becomes "not reached", so the summary has a line for each sight whether it
    // came or not.
    auto line = [](const char* what, const std::string& seen) {
        return std::string(what) + ": " + (seen.empty() ? std::string("not reached") : seen);
    };
    return {line("table card choice", choice_), line("table gift", gift_),
            line("table emote and quick chat", mood_), line("table raid", raid_),
            line("table player card", card_), line("table seat summary", summary_)};
}

// What flies and shows over the seats, whoever set it off: gift holders, emotes, bubbles and the
// raid's soldiers.
void TableViewWatch::SampleEffects(const TXHGameUI& table) {
    auto view = Layer(table, "DNGameUI_mc");
    auto real = std::dynamic_pointer_cast<modules::poker::TXHGDNGameUI>(view);
    if (!view || !real) return;
    // Gives the shown seat closest to a point, or -1 when no seat shows. With seats at (100, 100)
    // and (400, 100), a clip at (130, 110) is about 32 from the first and 270 from the second, so
    // the first is taken.
    auto nearest = [&](double x, double y) {
        int32_t best = -1;
        double d = 0;
        for (int32_t i = 0; i < kSeats; ++i) {
            auto seat = At(view, N("Player", i));
            if (!Shows(seat.get())) continue;
            const double e = std::hypot(seat->x() - x, seat->y() - y);
            if (best == -1 || e < d) best = i, d = e;
        }
        return best;
    };
    if (auto layer = At(view, "GiftAnimeLayer_mc"); Shows(layer.get()) && gift_.empty()) {
        std::vector<std::shared_ptr<modules::poker::TXHGiftAnimeUI>> flying;
        for (const auto& h : real->g_mGiftAnime)
            if (h && h->parent() == layer.get() && h->visible()) flying.push_back(h);
        // The sender is read on the first frame a holder is seen, while it is still near its
        // start; later it would be nearer to its target.
        if (!flying.empty() && giftFrom_ < 0) {
            giftFrom_ = nearest(flying[0]->x(), flying[0]->y());
            giftPicture_ = flying[0]->currentLabel();
        }
        // The first holder coming to rest stands for the whole flight: then the position of each
        // holder tells its target. Filling gift_ also ends the watch, so only the first gift is
        // told.
        if (!flying.empty() && !rt::Tween::isTweening(flying[0].get())) {
            std::vector<std::string> to;
            for (const auto& h : flying) to.push_back(SeatName(table, nearest(h->x(), h->y())));
            gift_ = "a gift (picture " + giftPicture_ + ") flew from " + SeatName(table, giftFrom_) +
                    " to " + std::to_string(flying.size()) + " seats: " + Join(Ordered(to), ", ");
        }
    }
    for (int32_t i = 0; i < kSeats; ++i) {
        const std::string anime = N("PlayerAnime", i);
        // Only the first emote is kept, and only once its label starts with "m"; a clip shown on
        // another label is passed over until it changes.
        if (moodSeat_ < 0 && Shows(view, anime + ".MoodEff_mc") &&
            Label(view, anime + ".MoodEff_mc").rfind("m", 0) == 0) {
            moodSeat_ = i;
            moodPicture_ = Label(view, anime + ".MoodEff_mc");
        }
        if (bubbleSeat_ < 0 && Shows(view, anime + ".MoodMsg_mc")) {
            bubbleSeat_ = i;
            bubbleText_ = Text(view, anime + ".MoodMsg_mc.Msg_txt");
        }
    }
    // Emote and bubble may come on different frames and over different seats; the line waits until
    // both have been seen.
    if (mood_.empty() && moodSeat_ >= 0 && bubbleSeat_ >= 0) {
        mood_ = "the emote " + (moodPicture_.empty() ? std::string("clip") : moodPicture_) + " over " +
                SeatName(table, moodSeat_) + ", the bubble \"" + bubbleText_ + "\" over " +
                SeatName(table, bubbleSeat_);
    }
    // Kept by clip name, so a soldier in flight over many frames counts once and the set's size is
    // the number of different clips.
    if (auto layer = At(view, "RaiderAnimeLayer_mc"); Shows(layer.get())) {
        for (int32_t k = 0; k < layer->numChildren(); ++k)
            if (auto c = layer->getChildAt(k); c && c->visible()) soldiers_.insert(c->name());
    }
}

void TableViewWatch::PlaySocial(const TXHGameUI& table, const TableViewHands& hands) {
    // Comes before the early returns, so effects are recorded even while the tutorial is open or
    // no press function is lent.
    SampleEffects(table);
    auto bar = Layer(table, "DownUI_mc");
    auto view = Layer(table, "DNGameUI_mc");
    if (!bar || !view || !hands.press) return;
    // The first step's waiting time starts with the first call that finds both layers, not with
    // the object's creation.
    if (socialAt_ < 0) socialAt_ = hands.now;
    auto next = [&] {
        ++socialStep_;
        socialAt_ = hands.now;
    };
    // A step whose sight does not come in time is left; its summary line says so.
    auto late = [&] { return hands.now - socialAt_ > kStepWaitMs; };
    auto press = [&](const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::string& path) {
        auto c = At<rt::DisplayObject>(layer, path);
        return c && Shows(c.get()) && hands.press(*c);
    };
    // Searches everything the gateway has received so far, not just what came since the step
    // began. Without a gateway the answer is false.
    auto sent = [&](const std::string& proto) {
        if (!hands.gateway) return false;
        for (const std::string& text : hands.gateway->received())
            if (text.find(proto) != std::string::npos) return true;
        return false;
    };
    // Stays -1 with no demo world, no seats in it, or that player not seated; a first entry of 3
    // is looked up as iHstID 5003.
    int32_t other = -1;  // the first other seated player's show index
    if (hands.world && !hands.world->seats.empty())
        other = ShowOf(table, 5000 + hands.world->seats[0].first);
    // The rules tutorial a new player meets at his first tables covers the seats and the card
    // choice: he closes it first, as a person would (until these steps are done: the panels' visit
    // after the hand opens it again from the menu).
    constexpr int32_t kSocialSteps = 12;
    if (auto tutorial = socialStep_ < kSocialSteps ? FindNamed(table, "Tutorial_mc") : nullptr;
        tutorial && Shows(tutorial.get())) {
        auto* panel = dynamic_cast<rt::DisplayObjectContainer*>(tutorial.get());
        // The button is searched inside the tutorial only, since other panels also have a
        // Fun0_btn. No step is taken while the tutorial shows, but the step's waiting time runs
        // on.
        if (auto close = panel ? FindNamed(*panel, "Fun0_btn") : nullptr) hands.press(*close);
        return;
    }
    switch (socialStep_) {
        case 0:
            // The card choice opens with the deal: the first two of four are kept.
            if (!Shows(bar, "SelectCardUI_mc.Card0_mc")) {
                // Without a card choice the second touch and the wait for its message have no
                // sense, so steps 1 and 2 are passed over.
                if (late()) socialStep_ = 3;
                return;
            }
            for (int32_t k = 0; k < 4; ++k)
                if (Shows(bar, N("SelectCardUI_mc.Card", k))) candidates_.push_back(Label(bar, N("SelectCardUI_mc.Card", k)));
            if (!press(bar, "SelectCardUI_mc.Card0_mc")) return;
            next();
            return;
        case 1:
            // A short pause separates the two touches. If the second card cannot be pressed in
            // time the demo moves on, and step 2 decides whether the choice counts.
            if (hands.now - socialAt_ < 300) return;
            if (!press(bar, "SelectCardUI_mc.Card1_mc") && !late()) return;
            next();
            return;
        case 2:
            // The choice is told only when the gateway has the message. With no gateway this waits
            // out its time and leaves choice_ empty.
            if (!sent("GCT2TXH_NTF_MY_POCKET_CARDS_PL")) {
                if (late()) next();
                return;
            }
            choice_ = "of the four candidates " + Join(candidates_, " ") + " the first two touched and " +
                      "sent (GCT2TXH_NTF_MY_POCKET_CARDS_PL); the panel closed with the pocket cards";
            next();
            return;
        case 3:
            // The raid's soldiers fly after the showdown: the raider button opens the raid panel.
            if (soldiers_.empty()) {
                // While no soldier has been seen there is no time limit: the step waits for the
                // hand to reach status 8 and then goes on without opening the panel here.
                if (table.g_mTXHParam && table.g_mTXHParam->iGameStatus == 8) next();
                return;
            }
            if (!press(bar, "Raiderfun_mc")) return;
            next();
            return;
        case 4: {
            const std::string first = Text(bar, "RaiderUI_mc.Infor2_mc.List0_mc.Name_txt");
            // An open panel may not be filled yet; the first name in the list shows that its data
            // has arrived.
            if (!Shows(bar, "RaiderUI_mc") || first.empty()) {
                if (late()) next();
                return;
            }
            // Kept apart from raid_ because soldiers may still be arriving; step 11 joins this
            // text with the final count.
            raidPanel_ = "the raider button opened the raid panel (GCT2TXH_REQ_WEEKLY_POT_BOTS_PL) "
                    "with this week's list: 1 " + first + " " +
                    Text(bar, "RaiderUI_mc.Infor2_mc.List0_mc.Raider_txt") + " soldiers " +
                    Text(bar, "RaiderUI_mc.Infor2_mc.List0_mc.Prize_txt") + ", 2 " +
                    Text(bar, "RaiderUI_mc.Infor2_mc.List1_mc.Name_txt");
            next();
            return;
        }
        case 5:
            // The raid panel closed by its button (once its opening has played); then a touch on
            // another player's picture asks for his card.
            if (Shows(bar, "RaiderUI_mc") && !late()) {
                // The first try comes 800 ms into the step and further ones at least 500 ms apart:
                // a step begun at 10000 tries from 10800, then from 11300, until the panel is gone
                // or the step is late.
                if (hands.now - socialAt_ >= 800 && hands.now - triedAt_ >= 500) {
                    triedAt_ = hands.now;
                    press(bar, "RaiderUI_mc.Fun0_btn");
                }
                return;
            }
            // Closing the raid panel and reaching the picture share one waiting time. When it runs
            // out, the two card steps are skipped and step 8, inheriting that late start, gets a
            // single try.
            if (other < 0 || !press(view, N("Player", other, "_mc.Image_mc"))) {
                if (late()) socialStep_ = 8;
                return;
            }
            next();
            return;
        case 6: {
            const std::string name = Text(bar, "PlayerInfo_mc.Nickname_txt");
            // The name stays the sign that the reply has filled the card; an open card without one
            // is waited for.
            if (!Shows(bar, "PlayerInfo_mc") || name.empty()) {
                if (late()) next();
                return;
            }
            card_ = "a touch on the picture at " + SeatName(table, other) + " opened " + name +
                    "'s card from the gateway's reply (GCT2TXH_REQ_PLAYER_INFO_PL): level " +
                    Text(bar, "PlayerInfo_mc.Level_txt") + ", " + Text(bar, "PlayerInfo_mc.Coin_txt") +
                    " coins";
            next();
            return;
        }
        case 7:
            // The card takes touches once its opening has played: its close button then.
            if (Shows(bar, "PlayerInfo_mc") && !late()) {
                // Same pacing as for the raid panel: let the opening play, then press at most
                // twice a second until the card is gone.
                if (hands.now - socialAt_ >= 800 && hands.now - triedAt_ >= 500) {
                    triedAt_ = hands.now;
                    press(bar, "PlayerInfo_mc.Fun0_btn");
                }
                return;
            }
            next();
            return;
        case 8: {
            // Holding a name panel shows the seat summary until the finger lifts.
            if (hands.now - socialAt_ < 500) return;
            auto info = At<rt::DisplayObject>(view, N("Player", other, "_mc.Info_mc"));
            // The finger goes down and stays down, which a press could not do. When no touch lands
            // in time, step 9 is skipped because there is nothing to lift.
            if (!hands.stage || !info || !Touch(*hands.stage, *info, true)) {
                if (late()) socialStep_ = 10;
                return;
            }
            // Held weakly, so the watch does not keep a panel alive that the table drops during
            // the hold.
            held_ = info;
            next();
            return;
        }
        case 9: {
            if (hands.now - socialAt_ < kHoldMs) return;
            std::vector<std::string> boxes;
            // The boxes are read before the finger lifts, because lifting closes the summary.
            for (int32_t i = 0; i < kSeats; ++i) {
                const std::string box = N("SimpleInfo_mc.Info", i);
                if (Shows(bar, box)) boxes.push_back(Text(bar, box + ".Name_txt"));
            }
            const bool bShown = Shows(bar, "SimpleInfo_mc") && !boxes.empty();
            // Tried whether or not the summary showed, so a hold that brought nothing up is ended
            // too.
            if (auto info = held_.lock()) Touch(*hands.stage, *info, false);
            held_.reset();
            if (bShown)
                summary_ = "holding the name panel at " + SeatName(table, other) + " showed the seat summary (" +
                           Join(Ordered(boxes), ", ") + ")";
            next();
            return;
        }
        case 10:
            // Gives the summary time to close before it is looked at; the ending is added only
            // when step 9 saw something.
            if (hands.now - socialAt_ < 600) return;
            if (!summary_.empty())
                summary_ += Shows(bar, "SimpleInfo_mc") ? ", still shown after the finger lifted"
                                                    : ", closed when the finger lifted";
            next();
            return;
        case 11:
            // The raid has flown by now (it clears itself 3.5 s after it starts).
            if (!raidPanel_.empty())
                raid_ = std::to_string(soldiers_.size()) + " soldier clip(s) flew into the chest " +
                        "after the showdown, and while they flew " + raidPanel_;
            next();
            return;
        // All steps are done, yet SampleEffects above keeps running, so a gift or emote that comes
        // later is still recorded.
        default:
            return;
    }
}

}  // namespace pc
