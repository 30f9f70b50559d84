/*
 * Plays the visit to the coin bank as a chain of numbered steps, each waiting until the screens
 * show what it needs before it goes on. PlayDemoBank keeps nothing between calls itself: the step,
 * the digits typed and the texts seen live in a DemoBankVisit, so it can return at once and take
 * up the same step at the next call. What the screens show is compared with what the demo bank
 * peer holds. BankRoad does not play the steps; it moves the peer's time along and reports from
 * the visit kept in PlayerState.
 */
#include "apps/player/Bank.h"

#include "apps/player/Player.h"
#include "app/Main.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "lobby_screens/BankHelpPanel.h"
#include "lobby_screens/BankUI.h"
#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"
#include "testkit/TestBankPeer.h"

namespace pc {

// Gives four lines however far the visit came, so a visit that stopped halfway shows which parts
// it got through.
std::vector<std::string> DemoBankSummary(const DemoBankVisit& d) {
    auto seen = [](const std::string& what) {
        return what.empty() ? std::string("not reached") : what;
    };
    return {"  bank entered: " + seen(d.entered), "  bank keypad: " + seen(d.keypad),
            "  bank command page: " + seen(d.commands), "  bank offer: " + seen(d.offer)};
}

namespace {

// A missing field and an empty one both give an empty string, so a caller cannot tell them apart.
std::string TextOf(rt::DisplayObjectContainer& from, const std::string& path) {
    auto field = from.childAs<rt::TextField>(path);
    return field ? field->text() : std::string();
}

// Joins the faces in key order, so with one character to a face the position in the string is the
// key's number. A missing field would shift the later positions; step 2 compares the whole string
// with the peer's layout before a digit is looked up.
std::string Faces(lobby_screens::BankUI& bank) {
    std::string faces;
    for (int i = 0; i < 10; ++i)
        faces += TextOf(bank, "Password_mc.PasswordOpt" + std::to_string(i) + "_mc.Num_txt");
    return faces;
}

}  // namespace

// Returns true once the visit is over and false while it wants another call. A lobby or bank that
// is not there yet also gives false: the visit waits and does not fail.
bool Player::PlayDemoBank(DemoBankVisit& d, testkit::TestBankPeer& peer, rt::DisplayObject& infoBar) {
    if (d.done) return true;
    app::Main& root = *Root();
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    auto bank = lobby ? std::dynamic_pointer_cast<lobby_screens::BankUI>(lobby->g_mBank_mc) : nullptr;
    if (!lobby || !bank || root.bc_g_mGCTParam->iLoadingStatus > 1) return false;
    // May be null here without ending the call, since settled and press both accept null and then
    // answer false.
    auto service = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lobby->g_mServiceUI_mc);
    // A screen in place: on the stage, shown and at the end of its slide.
    auto settled = [](rt::DisplayObject* screen) {
        return screen && screen->stage() && screen->visible() && screen->x() == 0;
    };
    // A finger on a control its screen listens to for clicks.
    auto press = [this](rt::DisplayObjectContainer* from, const std::string& path) {
        auto control = from ? from->childAs<rt::DisplayObject>(path) : nullptr;
        // The listener is checked before the finger goes down: a press on a control nobody listens
        // to yet would do nothing, and the step could still move on.
        return control && control->hasEventListener(rt::MouseEvent::CLICK) && Press(*control);
    };
    // A case that returns false is tried again at the next call; one that breaks reaches the
    // increment below the switch. The press stands last in its condition, so it is not made before
    // the checks in front of it hold.
    switch (d.step) {
        case 0: {
            auto* bar = dynamic_cast<rt::DisplayObjectContainer*>(&infoBar);
            if (lobby->GetNowWorkName() != "Lobby" || !press(bar, "InfoBar_mc.Fun4_mc")) return false;
            Say("bank: demo presses the info bar's service button");
            break;
        }
        case 1: {
            if (!settled(service.get()) || lobby->GetNowWorkName() != "Service" ||
                !press(service.get(), "ServiceFun_mc.Fun6_mc"))
                return false;
            d.entered = "the info bar's service button, then the service menu's bank button (the "
                        "player is level " +
                        std::to_string(root.g_mPlayerParam->iPlayerLevelID) + ")";
            Say("bank: demo presses the service menu's bank button");
            break;
        }
        case 2: {
            // The last layout is the one of this visit. The empty test must come before back(),
            // which needs at least one element.
            const auto layouts = peer.Layouts();
            if (!settled(bank.get()) || bank->g_sWorkPageName != "PasswordPage" || layouts.empty() ||
                Faces(*bank) != layouts.back())
                return false;
            d.keypad = "the ten faces show the bank peer's shuffled layout of this visit (" +
                       std::to_string(layouts.size()) + " laid out)";
            Say("bank: " + d.keypad);
            break;
        }
        // This step lasts several calls: closing the help, then one call for each digit, then the
        // confirm key. With the six digits of the password, the first six calls without help type
        // and the seventh confirms.
        case 3: {
            // The first visit's help lies over the keypad until its close button is pressed.
            auto help = bank->childAs<lobby_screens::BankHelpPanel>("helpinfo_mc");
            if (help && help->IsOpen()) {
                if (!press(bank.get(), "helpinfo_mc.close_btn")) return false;
                d.keypad += "; the first visit's help panel over it, closed";
                Say("bank: the first visit's help panel is open over the keypad; demo closes it");
                return false;
            }
            // One key a frame, as a finger types.
            const std::string digits = kDemoBankPassword;
            if (d.typed < digits.size()) {
                // The key is found by its face, not by its number. With faces "5283140967" the
                // digit 2 is at position 1, so PassNum1_btn is pressed, and 4 is at position 5.
                // The count goes up only after a press that worked, so a failed one repeats the
                // same digit.
                const size_t key = Faces(*bank).find(digits[d.typed]);
                if (key == std::string::npos ||
                    !press(bank.get(), "Password_mc.PassNum" + std::to_string(key) + "_btn"))
                    return false;
                ++d.typed;
                return false;
            }
            if (!press(bank.get(), "Password_mc.PWFun1_btn")) return false;
            Say("bank: demo types the demo world's bank password on the keypad and confirms");
            break;
        }
        case 4: {
            // The page name is the client's view and the accepted login the peer's; the step needs
            // both.
            if (bank->g_sWorkPageName != "CommandPage" || peer.LoginsAccepted() < 1) return false;
            std::string shown;
            for (int n = 0; n < 7; ++n) {
                auto c = bank->childAs<rt::DisplayObject>("Command_mc.CommandFun" + std::to_string(n) + "_btn");
                // Lists the numbers of the visible buttons: with 0, 2 and 5 shown the text is "0 2
                // 5".
                if (c && c->visible()) shown += (shown.empty() ? "" : " ") + std::to_string(n);
            }
            d.commands = "the bank peer decrypted the entry and took the password; the info line "
                         "shows \"" + TextOf(*bank, "BankMeg1_txt") + "\", commands " + shown;
            Say("bank: " + d.commands);
            break;
        }
        case 5: {
            // A friend's coins come in while the bank shows: the banner asks, the player accepts.
            auto view = std::dynamic_pointer_cast<lobby_screens::RealTimeMsgUI>(root.g_mRTMsgUI_mc);
            if (!view) {
                d.offer = "no banner view";
                // Jumps over the offer and its answer straight to closing the bank, as neither can
                // be seen without the view.
                d.step = 7;
                return false;
            }
            // The empty seq doubles as the mark that no offer has gone out, which keeps later
            // calls from sending another while the banner is awaited.
            if (d.offerSeq.empty()) {
                d.offerSeq = peer.SendOffer("DemoFriend", 10000, 9500);
                Say("bank: the bank peer offers 10000 coins from DemoFriend (GWY2GCT_REQ_RECEIVE_COIN)");
                return false;
            }
            using Banner = lobby_screens::RealTimeMsgUI::Banner;
            if (view->ShownBanner() != Banner::Coin || !bank->g_bIsRevicer) return false;
            auto yes = view->Clip(Banner::Coin)->childAs<rt::MovieClip>("Fun0_mc");
            // Counted before the press, because the answer may reach the peer during it; a later
            // count could include that answer and step 6 would wait for one more.
            const size_t before = peer.Answers().size();
            if (!yes || !yes->hasEventListener(rt::MouseEvent::CLICK) || !Press(*yes)) return false;
            d.answersBefore = before;
            d.offer = "the banner asks \"" + TextOf(*view->Clip(Banner::Coin), "Msg_txt") +
                      "\" over the bank";
            Say("bank: " + d.offer + "; demo accepts it on the banner");
            break;
        }
        case 6: {
            // The banner's own answer, not the lobby banners' earlier one.
            const auto answers = peer.Answers();
            if (answers.size() <= d.answersBefore) return false;
            // An answer alone is not the end: the player's coins must also equal the peer's
            // account, so the step waits until the client shows the new balance.
            if (root.g_mPlayerParam->iPlayCoin != peer.GetAccount().iCoin) return false;
            // A different seq does not stop the visit; it is only told in the summary.
            const bool own = answers.back().second == d.offerSeq;
            d.offer += "; the answer " + answers.back().first +
                       (own ? " carries the offer's seq" : " carries another seq") +
                       ", the bank stays on " + bank->g_sWorkPageName;
            Say("bank: the bank peer completed the offer; the player has " +
                std::to_string(root.g_mPlayerParam->iPlayCoin) + " coins");
            break;
        }
        case 7:
            if (!press(bank.get(), "Fun0_mc")) return false;
            Say("bank: demo closes the bank");
            break;
        case 8:
            // The bank must have left the stage before the menu below it is pressed.
            if (!settled(service.get()) || bank->stage() ||
                !press(service.get(), "ServiceFun_mc.Fun0_mc"))
                return false;
            Say("bank: demo closes the service menu");
            break;
        case 9:
            if (lobby->GetNowWorkName() != "Lobby" || settled(service.get())) return false;
            d.done = true;
            return true;
        default:
            return true;
    }
    ++d.step;
    return false;
}

namespace {

// The coin bank, visited on the dice road (its steps are the dice road's); told after the race.
// At each frame the bank's offers age, so one left unanswered lapses as the bank's server lets it.
class BankRoad final : public Road {
public:
    // Keeps a reference, so the PlayerState must outlive the road.
    explicit BankRoad(RoadHands& hands) : w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        if (frame.driven && w_.bankPeer) w_.bankPeer->Step(w_.loop.getTimer());
    }

    // Without a bank peer there is nothing to visit, so the road counts as done and Shortfall
    // stays empty too.
    bool Done() const override { return w_.bank.done || !w_.bankPeer; }

    std::string Shortfall() const override {
        if (w_.bankPeer && !w_.bank.done) return "the demo did not visit the coin bank";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        for (const std::string& line : DemoBankSummary(w_.bank)) lines.push_back(line);
    }

private:
    const PlayerState& w_;
};

const RoadRegistration kBankRoad("bank", {.frame = 850, .check = 800, .summary = 800}, MakeRoad<BankRoad>);

}  // namespace

}  // namespace pc
