/*
 * Walks the lobby's social window by looking at the live display tree once a call and then
 * pressing a control or recording what is shown. PlayDemoSocialOpen runs steps 0 to 9 and
 * PlayDemoSocialWalk steps 10 to 17; both work on one DemoSocialVisit, whose step says where the
 * road stands and whose stepAt times that step. The first half ends by setting step 10, so the
 * same visit must be handed to the second half after it. A step whose screen is not ready returns
 * false and is tried again at the next call. The strings the steps fill become the lines of
 * DemoSocialSummary.
 */
#include "apps/player/Social.h"

#include "BasicClient/PicLoader.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "app/Main.h"
#include "apps/player/Player.h"
#include "lobby_screens/ProfileUI.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoSocialReplies.h"

namespace pc {

// Gives seven lines however far the visit came. Each string is filled only after its step's checks
// have passed, so an empty one means that part was not seen.
std::vector<std::string> DemoSocialSummary(const DemoSocialVisit& d) {
    auto seen = [](const std::string& what) {
        return what.empty() ? std::string("not reached") : what;
    };
    return {"  social window: " + seen(d.gift), "  social friends: " + seen(d.friends),
            "  social guild: " + seen(d.guild), "  social rank: " + seen(d.rank),
            "  social card walk: " + seen(d.card), "  social invitation: " + seen(d.invite),
            "  social closed: " + seen(d.closed)};
}

namespace {

// A missing child, or one that is no text field, reads as the empty string, so the steps can treat
// "not there" and "not filled yet" alike.
std::string TextOf(const rt::DisplayObjectContainer& from, const std::string& path) {
    auto field = from.childAs<rt::TextField>(path);
    return field ? field->text() : std::string();
}

// The file a row's avatar loader shows, or empty while it has no picture.
std::string Avatar(const rt::MovieClip& row) {
    auto holder = row.childAs<rt::DisplayObjectContainer>("avatar_mc");
    // The holder is tested in the loop's condition, so a row without one falls through to the
    // empty result.
    for (int32_t i = 0; holder && i < holder->numChildren(); ++i)
        if (auto loader = std::dynamic_pointer_cast<bc::PicLoader>(holder->getChildAt(i)))
            if (loader->GetSwfControl()) {
                const std::string& file = loader->sFileName;
                // Keeps what follows the last slash: "a/b/7.png" gives "7.png". Without a slash
                // rfind returns npos, and npos + 1 wraps to 0, so the whole name stays.
                return file.substr(file.rfind('/') + 1);
            }
    return {};
}

// The lobby controller and its social window, or nulls.
struct Screens {
    // Borrowed from the root, so a Screens is made anew in each call and not kept between frames;
    // the social window beside it is held by a shared pointer.
    MobileLobby::MobileLobbyUI* lobby = nullptr;
    std::shared_ptr<lobby_screens::SocialUI> social;
};
Screens ScreensOf(app::Main& root) {
    Screens s;
    // A dynamic_cast of a null pointer is null, so before the lobby exists both members stay null
    // and the callers wait.
    s.lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    if (s.lobby) s.social = std::dynamic_pointer_cast<lobby_screens::SocialUI>(s.lobby->GetSocialUI());
    return s;
}

// How long the visit's step has run, in ms; its start is noted at its first look.
int64_t SinceStep(DemoSocialVisit& d, int64_t now) {
    // -1 marks a step nobody has looked at yet. Whoever advances the step must set it back, or the
    // next step inherits the old start and its wait passes at once. With a first look at 5000 the
    // result is 0, and at 5300 it is 300.
    if (d.stepAt < 0) d.stepAt = now;
    return now - d.stepAt;
}

}  // namespace

// Takes at most one step a call and returns true when the friend's row has been pressed, with the
// visit left at step 10. The info bar is used by step 0 alone.
bool Player::PlayDemoSocialOpen(DemoSocialVisit& d, rt::DisplayObject& infoBar) {
    app::Main& root = *Root();
    const Screens screens = ScreensOf(root);
    MobileLobby::MobileLobbyUI* lobby = screens.lobby;
    const std::shared_ptr<lobby_screens::SocialUI>& social = screens.social;
    // Stands before SinceStep, so a step that has not been looked at yet does not start its clock
    // while the lobby is missing or loading.
    if (!lobby || !social || root.bc_g_mGCTParam->iLoadingStatus > 1) return false;
    const int64_t since = SinceStep(d, PlayerMs());
    auto press = [this](rt::DisplayObjectContainer* from, const std::string& path) {
        auto control = from ? from->childAs<rt::DisplayObject>(path) : nullptr;
        // The listener is asked for first because a press on a control that does not listen yet
        // would change nothing, and the step would still count it as done.
        return control && control->hasEventListener(rt::MouseEvent::CLICK) && Press(*control);
    };
    auto window = [&](const std::string& path) {
        return social->childAs<rt::MovieClip>("SocialUI_mc." + path);
    };
    auto tab = [&](int n) { return press(social.get(), "SocialUI_mc.Fun" + std::to_string(n) + "_mc"); };
    // The slide has ended and nothing covers the window.
    const bool settled = social->stage() && lobby->GetNowWorkName() == "Social" && since >= 700;
    // A case that breaks goes to the shared end, which advances the step and clears its clock; a
    // case that returns false keeps the step for the next call.
    switch (d.step) {
        case 0: {
            // The gift list and the zone's event notice that lay over the friends button are
            // closed by the zone's first step.
            auto* bar = dynamic_cast<rt::DisplayObjectContainer*>(&infoBar);
            // The press is last in the chain because it acts: it happens only when the lobby is in
            // front and 300 ms of the step have passed.
            if (lobby->GetNowWorkName() != "Lobby" || since < 300 || !press(bar, "InfoBar_mc.Fun1_mc"))
                return false;
            Say("social: demo presses the info bar's friends button");
            break;
        }
        case 1: {
            auto gift = window("gift_mc");
            const std::string bar = TextOf(*social, "SocialUI_mc.gift_mc.bar_mc.txt");
            // The page may be visible before its notice has come, so the step also waits for text
            // on the bar.
            if (!settled || !gift || !gift->visible() || bar.empty()) return false;
            auto fill = social->childAs<rt::DisplayObject>("SocialUI_mc.gift_mc.bar_mc.pool_bar");
            // A missing fill is told as 0 px and does not hold the step; the cast drops the
            // fraction, so 131.7 reads 131.
            d.gift = "slid in on the gift page, the demo gateway's pool notice on its bar (" + bar +
                     ", " + std::to_string(static_cast<int>(fill ? fill->width() : 0)) + " px of 220)";
            Say("social: the window " + d.gift);
            break;
        }
        case 2:
            if (!tab(0)) return false;
            Say("social: demo presses the friend tab");
            break;
        case 3: {
            const auto& rows = social->g_mSocialItems;
            // Two rows are needed because the report names two avatars; the step stays until both
            // have a file name.
            if (rows.size() < 2 || !rows[0] || !rows[1]) return false;
            const std::string first = Avatar(*rows[0]), second = Avatar(*rows[1]);
            if (first.empty() || second.empty()) return false;
            d.friends = std::to_string(rows.size()) + " rows from the demo gateway (\"" +
                        TextOf(*social, "SocialUI_mc.Total_txt") + "\"), the first " +
                        TextOf(*rows[0], "Nickname_txt") + " " + TextOf(*rows[0], "Status_txt") +
                        " " + TextOf(*rows[0], "Time_txt") + ", avatars " + first + " and " + second +
                        " from the demo patch host";
            Say("social: the friend tab shows " + d.friends);
            break;
        }
        case 4:
            if (!tab(1)) return false;
            Say("social: demo presses the guild tab");
            break;
        case 5: {
            auto page = window("NoGuild_mc");
            // Either page ends the step. The list check needs the index too: g_mSocialItems is the
            // list the friend tab filled, so rows alone could still be the friends.
            if (page && page->visible()) {
                d.guild = "the no-guild page (the demo player has no guild), the friend tab lit";
            } else if (!social->g_mSocialItems.empty() && social->g_iSocialIndex == 1) {
                d.guild = std::to_string(social->g_mSocialItems.size()) + " members";
            } else {
                return false;
            }
            Say("social: the guild tab shows " + d.guild);
            break;
        }
        case 6:
            if (!tab(2)) return false;
            Say("social: demo presses the rank tab");
            break;
        case 7: {
            const auto& rows = social->g_mRankDataItems;
            // Rows and tab names are both put in the report, so the step waits until neither list
            // is empty.
            if (rows.empty() || social->g_sRankTabName.empty()) return false;
            std::string tabs;
            for (const auto& name : social->g_sRankTabName) tabs += (tabs.empty() ? "" : ", ") + name;
            d.rank = "board " + std::to_string(social->g_iRankNo[0]) + " of the tabs " + tabs + ": " +
                     std::to_string(rows.size()) + " rows, the first " +
                     TextOf(*rows[0], "Rank_txt") + " " + TextOf(*rows[0], "Nickname_txt") + " " +
                     TextOf(*rows[0], "Score_txt");
            Say("social: the rank tab shows " + d.rank);
            break;
        }
        case 8:
            if (!tab(0)) return false;
            Say("social: demo presses the friend tab again (the list kept, nothing asked)");
            break;
        case 9: {
            const auto& rows = social->g_mSocialItems;
            // The row itself is the control here, so it goes to Press directly and not through the
            // helper, which looks for a child by path.
            if (rows.empty() || !rows[0] || !Press(*rows[0])) return false;
            Say("social: demo taps the row of " + TextOf(*rows[0], "Nickname_txt") +
                ": the lobby opens the profile card");
            // This step leaves here and not by the shared end, because it alone must answer true.
            // Step 10 is the first case of PlayDemoSocialWalk, and -1 starts its clock at its
            // first look.
            d.step = 10;
            d.stepAt = -1;
            return true;
        }
        default:
            return true;
    }
    ++d.step;
    d.stepAt = -1;
    return false;
}

// Call it once PlayDemoSocialOpen has returned true: below step 10 no case matches and it answers
// true with nothing done. `card` may be null; steps 10 to 12 wait for it and step 13 waits until
// it is gone.
bool Player::PlayDemoSocialWalk(DemoSocialVisit& d, lobby_screens::ProfileUI* card) {
    app::Main& root = *Root();
    const Screens screens = ScreensOf(root);
    MobileLobby::MobileLobbyUI* lobby = screens.lobby;
    const std::shared_ptr<lobby_screens::SocialUI>& social = screens.social;
    if (!lobby || !social || root.bc_g_mGCTParam->iLoadingStatus > 1) return false;
    const int64_t since = SinceStep(d, PlayerMs());
    auto press = [this](rt::DisplayObjectContainer* from, const std::string& path) {
        auto control = from ? from->childAs<rt::DisplayObject>(path) : nullptr;
        return control && control->hasEventListener(rt::MouseEvent::CLICK) && Press(*control);
    };
    switch (d.step) {
        case 10:
            // The 300 ms run from the step's first look, which may come before the card is there.
            if (!card || since < 300 || !press(card, "Profile_mc.Fun6_mc")) return false;
            Say("social: demo presses the card's next button");
            break;
        case 11: {
            const std::string name = card ? TextOf(*card, "Profile_mc.Name_txt") : std::string();
            // The friend's name is the gate: while the card still shows the previous friend, or
            // there is no card and the name is empty, the step stays.
            if (name != "Player" + std::to_string(testkit::kDemoSocialNextFriend) || since < 900)
                return false;
            // The first name comes from the testkit constant; the second is the one read from the
            // card.
            d.card = "a row opened the card of Player" + std::to_string(testkit::kDemoSocialFriend) +
                     "; its next button walked the list to " + name + " (row " +
                     std::to_string(social->g_iListSelectItem) + " lit)";
            Say("social: the card shows " + name + ", the next row of the list");
            break;
        }
        case 12:
            if (!card || !press(card, "Profile_mc.Fun0_mc")) return false;
            Say("social: demo closes the profile card");
            break;
        case 13:
            if (card || lobby->GetNowWorkName() != "Social") return false;
            if (!press(social.get(), "SocialUI_mc.Fun3_mc")) return false;
            Say("social: demo presses the invitation tab");
            break;
        case 14: {
            auto field = social->childAs<rt::DisplayObject>("SocialUI_mc.InvitePage_mc.InviteCode_txt");
            // The send button is pressed only after the field has taken the text, so a field
            // without focus cannot send an empty page.
            if (!field || !TypeInto(*field, kDemoInviteCode)) return false;
            if (!press(social.get(), "SocialUI_mc.InvitePage_mc.Fun1_mc")) return false;
            Say(std::string("social: demo types the invitation code ") + kDemoInviteCode +
                " and presses its send button");
            break;
        }
        case 15: {
            auto box = root.g_mMsgBoxUI_mc;
            auto* boxes = dynamic_cast<rt::DisplayObjectContainer*>(box.get());
            const std::string text = boxes ? TextOf(*boxes, "MsgWin_mc.MsgWin_txt") : std::string();
            // The Thai words say the invitation code has been received. Matching them keeps some
            // other message box from passing as the web server's answer.
            if (!box || !box->stage() || text.find("รับรหัสเชิญแล้ว") == std::string::npos) return false;
            for (int i = 0; i < 8; ++i) {
                // `boxes` is not null here, since the text matched above could only be read
                // through it. Of the eight button names the first visible one that takes the press
                // closes the box.
                auto button = boxes->childAs<rt::DisplayObject>("MsgWin_mc.Fun" + std::to_string(i) + "_btn");
                if (button && button->visible() && Press(*button)) {
                    d.invite = "the demo web server redeemed " + std::string(kDemoInviteCode) +
                               " and answered \"" + text + "\"";
                    Say("social: " + d.invite + "; demo closes the box");
                    // The step is advanced here because a break would only leave the for loop and
                    // reach the return below it with the step unchanged.
                    ++d.step;
                    d.stepAt = -1;
                    return false;
                }
            }
            return false;
        }
        case 16: {
            auto box = root.g_mMsgBoxUI_mc;
            // Waits until the message box of the last step is gone or hidden before pressing the
            // close tab.
            if ((box && box->stage() && box->visible()) || since < 300 || !press(social.get(), "SocialUI_mc.Fun4_mc"))
                return false;
            Say("social: demo presses the close tab");
            break;
        }
        case 17:
            if (social->stage() || lobby->GetNowWorkName() != "Lobby") return false;
            d.closed = "the close tab slid the window out; the lobby shows again";
            Say("social: " + d.closed);
            // Step 18 has no case, so later calls fall to the default and answer true. No step
            // follows, so the clock is not cleared.
            ++d.step;
            return true;
        default:
            return true;
    }
    ++d.step;
    d.stepAt = -1;
    return false;
}

}  // namespace pc
