/*
 * Plays a scripted visit to the lobby's bank by pressing the screens' own controls, at most one
 * step per call. PlayDemoBank is a state machine over d.step: a step returns false until its
 * screen is ready, and one that succeeds leaves the switch by break so that the counter moves on.
 * What it finds goes into the strings of the DemoBankVisit, which DemoBankSummary turns into
 * report lines. The peer supplies the keypad layout and the count of accepted logins that the
 * screens are checked against.
 */
#include "apps/pc/PcRunBank.h"

#include "apps/pc/PcRun.h"
#include "app/Main.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "lobby_screens/BankUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"
#include "testkit/TestBankPeer.h"

namespace pc {

// An empty string marks a part that was not reached, so a visit that stopped half way still yields
// its three lines.
std::vector<std::string> DemoBankSummary(const DemoBankVisit& d) {
    auto seen = [](const std::string& what) {
        return what.empty() ? std::string("not reached") : what;
    };
    return {"  bank entered: " + seen(d.entered), "  bank keypad: " + seen(d.keypad),
            "  bank command page: " + seen(d.commands)};
}

namespace {

std::string TextOf(rt::DisplayObjectContainer& from, const std::string& path) {
    auto field = from.childAs<rt::TextField>(path);
    return field ? field->text() : std::string();
}

// Joins the captions in key order, so that a character's position is the number of the key showing
// it. If the faces read 3708152694, digit 7 is found at position 1 and PassNum1_btn is the key to
// press.
std::string Faces(lobby_screens::BankUI& bank) {
    std::string faces;
    for (int i = 0; i < 10; ++i)
        faces += TextOf(bank, "Password_mc.PasswordOpt" + std::to_string(i) + "_mc.Num_txt");
    return faces;
}

}  // namespace

bool PcRun::PlayDemoBank(DemoBankVisit& d, testkit::TestBankPeer& peer, rt::DisplayObject& infoBar) {
    if (d.done) return true;
    app::Main& root = *Root();
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    auto bank = lobby ? std::dynamic_pointer_cast<lobby_screens::BankUI>(lobby->g_mBank_mc) : nullptr;
    // Until both screens exist and iLoadingStatus is 1 or less the visit waits, whatever its step.
    if (!lobby || !bank || root.bc_g_mGCTParam->iLoadingStatus > 1) return false;
    auto service = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lobby->g_mServiceUI_mc);
    // A screen in place: on the stage, shown and at the end of its slide.
    auto settled = [](rt::DisplayObject* screen) {
        return screen && screen->stage() && screen->visible() && screen->x() == 0;
    };
    // A finger on a control its screen listens to for clicks.
    auto press = [this](rt::DisplayObjectContainer* from, const std::string& path) {
        auto control = from ? from->childAs<rt::DisplayObject>(path) : nullptr;
        // A control without a click listener is left alone. The false tells a step to wait, except
        // in step 1, where it selects the other way in.
        return control && control->hasEventListener(rt::MouseEvent::CLICK) && Press(*control);
    };
    switch (d.step) {
        case 0: {
            auto* bar = dynamic_cast<rt::DisplayObjectContainer*>(&infoBar);
            {
                auto c = bar ? bar->childAs<rt::DisplayObject>("InfoBar_mc.Fun4_mc") : nullptr;
                static int told = 0;
                // The counter is static and runs on from call to call, so the state is told on
                // calls 1, 201, 401 and so on while step 0 waits.
                if (told++ % 200 == 0)
                    Say("DEBUG bank: now=" + lobby->GetNowWorkName() + " c=" + (c ? "y" : "n") +
                        " click=" + (c && c->hasEventListener(rt::MouseEvent::CLICK) ? "y" : "n") +
                        " stage=" + (c && c->stage() ? "y" : "n") + " vis=" + (c && c->visible() ? "y" : "n"));
            }
            // The name is tested before press, because press acts on the screen and must not
            // happen outside the lobby.
            if (lobby->GetNowWorkName() != "Lobby" || !press(bar, "InfoBar_mc.Fun4_mc")) return false;
            Say("bank: demo presses the info bar's service button");
            break;
        }
        case 1: {
            // The menu has to be in place first; only then does a failed press mean a hidden
            // button and not a menu still sliding in.
            if (!settled(service.get()) || lobby->GetNowWorkName() != "Service") return false;
            if (press(service.get(), "ServiceFun_mc.Fun6_mc")) {
                d.entered = "through the service menu's bank button";
            } else {
                // The demo player's level hides the button; the lobby is asked as it would ask.
                lobby->callMethod("EnterBankUI");
                d.entered = "through the lobby's EnterBankUI (the service menu hides the bank "
                            "button below level 3; the demo player is level " +
                            std::to_string(root.g_mPlayerParam->iPlayerLevelID) + ")";
            }
            Say("bank: the bank is entered " + d.entered);
            break;
        }
        case 2: {
            const auto layouts = peer.Layouts();
            // The faces must equal the peer's newest layout. The test for an empty list stands
            // before back(), which needs an element.
            if (!settled(bank.get()) || bank->g_sWorkPageName != "PasswordPage" || layouts.empty() ||
                Faces(*bank) != layouts.back())
                return false;
            d.keypad = "the ten faces show the bank peer's shuffled layout of this visit (" +
                       std::to_string(layouts.size()) + " laid out)";
            Say("bank: " + d.keypad);
            break;
        }
        case 3: {
            // One key a frame, as a finger types.
            const std::string digits = kDemoBankPassword;
            // A key that is taken raises typed but returns false, so the step stays at 3. Four
            // digits take four such calls, and the confirm button is pressed in a later one.
            if (d.typed < digits.size()) {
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
            // Both sides must agree: the page has changed and the peer has counted a login.
            if (bank->g_sWorkPageName != "CommandPage" || peer.LoginsAccepted() < 1) return false;
            std::string shown;
            for (int n = 0; n < 7; ++n) {
                auto c = bank->childAs<rt::DisplayObject>("Command_mc.CommandFun" + std::to_string(n) + "_btn");
                // With buttons 0, 2 and 3 visible this builds "0 2 3".
                if (c && c->visible()) shown += (shown.empty() ? "" : " ") + std::to_string(n);
            }
            d.commands = "the bank peer decrypted the entry and took the password; the info line "
                         "shows \"" + TextOf(*bank, "BankMeg1_txt") + "\", commands " + shown;
            Say("bank: " + d.commands);
            break;
        }
        case 5:
            if (!press(bank.get(), "Fun0_mc")) return false;
            Say("bank: demo closes the bank");
            break;
        case 6:
            // The bank must have left the stage before the menu beneath is closed.
            if (!settled(service.get()) || bank->stage() ||
                !press(service.get(), "ServiceFun_mc.Fun0_mc"))
                return false;
            Say("bank: demo closes the service menu");
            break;
        case 7:
            if (lobby->GetNowWorkName() != "Lobby" || settled(service.get())) return false;
            d.done = true;
            return true;
        default:
            return true;
    }
    // Reached by break alone. The next step runs in a later call, which gives the screen time to
    // react.
    ++d.step;
    return false;
}

}  // namespace pc
