// The scripted player and the chat screens: the banner strip over the lobby before the dice game,
// the guild chat window at the dice table before its round. Each step waits for what the screen
// shows and presses the screens' own controls as a finger would; the answers are read off the
// demo gateway.
#include "apps/player/Chat.h"

#include "app/Main.h"
#include "apps/player/Player.h"
#include "lobby_screens/GuildChatUI.h"
#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoChatReplies.h"
#include "testkit/TestBankPeer.h"
#include "testkit/TestGateway.h"

namespace pc {

namespace {

using Banner = lobby_screens::RealTimeMsgUI::Banner;

// A banner is read a moment after it has come in.
constexpr int64_t kReadMs = 1200;
constexpr const char* kTypedLine = "Hello guild, I am at the dice table!";

std::string Seen(const std::string& what) {
    return what.empty() ? "not reached" : what;
}

// The last packet of the name the client sent the gateway, or null.
rt::Json Received(const testkit::TestGateway& gateway, const std::string& proto) {
    // Starts as a null value, which callers recognise by is_object() being false.
    rt::Json found;
    for (const std::string& text : gateway.received()) {
        // Parsing runs without exceptions: text that is not JSON gives a discarded value, which
        // fails the object test and is passed over. The loop runs on to the end of the log, so a
        // later packet replaces an earlier one; after two guild line requests, the second is
        // returned.
        rt::Json p = rt::Json::parse(text, nullptr, false);
        if (p.is_object() && p.value("proto", "") == proto) found = std::move(p);
    }
    return found;
}

// Gives an empty string when the banner has no clip or the clip has no message field.
std::string BannerText(const lobby_screens::RealTimeMsgUI& view, Banner b) {
    auto clip = view.Clip(b);
    auto field = clip ? clip->childAs<rt::TextField>("Msg_txt") : nullptr;
    return field ? field->text() : std::string();
}

}  // namespace

// The two texts are put together only at the end of their parts. A visit that stopped after the
// invitation therefore still reads "not reached" for the banners.
std::vector<std::string> DemoChatSummary(const DemoChat& d) {
    return {"  chat banners: " + Seen(d.banners), "  guild chat: " + Seen(d.guild)};
}

// Runs one step of the banner visit for each call: false asks for another call, true lets the road
// go on. The bank peer may be null, and then the visit ends after the bulletin line.
bool Player::PlayDemoChatBanners(DemoChat& d, testkit::TestGateway& gateway, testkit::TestBankPeer* bank,
                                 app::Main& root) {
    auto view = std::dynamic_pointer_cast<lobby_screens::RealTimeMsgUI>(root.g_mRTMsgUI_mc);
    if (!view) return true;  // no banner view: nothing to show, the road goes on
    const int64_t now = PlayerMs();
    // The start value -1 means the clock has not started; the first call sets it.
    if (d.bannerAt < 0) d.bannerAt = now;
    const int64_t since = now - d.bannerAt;
    // Step and clock move together. If the clock were left alone, the time of the step before
    // would count towards kReadMs and a banner could be answered the moment it appeared.
    auto next = [&] {
        ++d.bannerStep;
        d.bannerAt = now;
    };
    // At a window the banners come on the demo world's timetable; only the person answers them.
    const bool person = atWindow_;
    switch (d.bannerStep) {
        case 0:
            gateway.send(testkit::DemoFriendInvitation().dump());
            Say("chat: the gateway invites the player to be friends (GWY2GCT_REQ_BE_ADDED_FRIEND)");
            next();
            return false;
        case 1: {
            // The reading time runs from the start of the step, not from the banner's arrival: a
            // step begun at 5000 ms goes on at 6200 ms at the earliest, and only if the banner is
            // up by then.
            if (view->ShownBanner() != Banner::Invite || since < kReadMs) return false;
            if (person) {
                // Only the text is noted here; the step moves on without a press, and the next one
                // watches for what the person does.
                d.invitation = BannerText(*view, Banner::Invite);
                Say("chat: the invitation banner shows \"" + d.invitation + "\"; it waits for the person");
                next();
                return false;
            }
            auto accept = view->Clip(Banner::Invite)->childAs<rt::MovieClip>("Fun0_mc");
            if (!accept || !Press(*accept)) return false;
            d.invitation = BannerText(*view, Banner::Invite);
            Say("chat: the invitation banner shows \"" + d.invitation + "\"; demo accepts it");
            next();
            return false;
        }
        case 2: {
            // The person may answer, or let the banner go by; the next notice waits for either.
            const rt::Json answer = Received(gateway, "GCT2GWY_RSP_BE_ADDED_FRIEND");
            // The scripted player must have answered and the banner must be gone. For a person the
            // second is enough, since a banner that went by unanswered leaves no packet to wait
            // for. Either way the bulletin is not sent while the invitation still shows.
            if ((!answer.is_object() && !person) || view->ShownBanner() == Banner::Invite) return false;
            if (answer.is_object())
                Say("chat: the answer reached the gateway (GCT2GWY_RSP_BE_ADDED_FRIEND, answer " +
                    answer.value("answer", rt::Json()).dump() + ")");
            gateway.send(testkit::DemoBulletin().dump());
            next();
            return false;
        }
        case 3: {
            if (view->ShownBanner() != Banner::Broadcast || since < kReadMs) return false;
            d.bulletin = BannerText(*view, Banner::Broadcast);
            if (!bank) {
                d.banners = "over the lobby the friend invitation \"" + d.invitation +
                            "\", the bulletin line \"" + d.bulletin + "\", no bank to offer coins";
                // Passes over both coin steps to a number the switch has no case for, so later
                // calls end in the default and return true.
                d.bannerStep = 6;
                return true;
            }
            Say("chat: the bulletin line shows \"" + d.bulletin +
                "\"; the bank offers coins (GWY2GCT_REQ_RECEIVE_COIN)");
            // Somchai's transfer, which the bank holds until the player answers.
            bank->SendOffer(testkit::kDemoCoinSender, testkit::kDemoCoinSent, testkit::kDemoCoinNet);
            next();
            return false;
        }
        case 4: {
            if (view->ShownBanner() != Banner::Coin || since < kReadMs) return false;
            if (person) {
                d.coin = BannerText(*view, Banner::Coin);
                Say("chat: the coin question shows \"" + d.coin + "\"; it waits for the person");
                next();
                return false;
            }
            auto yes = view->Clip(Banner::Coin)->childAs<rt::MovieClip>("Fun0_mc");
            // Read before the press, as the credit may follow at once. The next step adds
            // kDemoCoinNet to it and waits until the client shows exactly that sum: with 5000
            // before and a net of 900, it would wait for 5900.
            d.coinsBefore = bank->GetAccount().iCoin;
            if (!yes || !Press(*yes)) return false;
            d.coin = BannerText(*view, Banner::Coin);
            auto clip = view->Clip(Banner::Coin);
            // A banner without this field leaves the countdown empty and does not hold up the
            // step.
            auto left = clip ? clip->childAs<rt::TextField>("Time_txt") : nullptr;
            d.countdown = left ? left->text() : std::string();
            Say("chat: the coin question shows \"" + d.coin + "\" with " + d.countdown +
                " s left; demo answers yes");
            next();
            return false;
        }
        case 5: {
            const rt::Json answer = Received(gateway, "GCT2GWY_RSP_RECEIVE_COIN");
            if (person) {
                // Goes on when the answer has reached the gateway or when the banner has gone
                // without one, so a person who ignores the question does not block the road.
                if (!answer.is_object() && view->ShownBanner() == Banner::Coin) return false;
                d.banners = "over the lobby the friend invitation \"" + d.invitation +
                            "\", the bulletin line \"" + d.bulletin + "\", the coin question \"" +
                            d.coin + "\", " +
                            (answer.is_object() ? "answered " + answer.value("answer", "") + " by the person"
                                                : std::string("left to the person"));
                next();
                return true;
            }
            // The bank's completion has come once the coins it credited show.
            if (!answer.is_object() || root.g_mPlayerParam->iPlayCoin != d.coinsBefore + testkit::kDemoCoinNet)
                return false;
            d.banners = "over the lobby the friend invitation \"" + d.invitation +
                        "\" (accepted: GCT2GWY_RSP_BE_ADDED_FRIEND), the bulletin line \"" +
                        d.bulletin + "\", the coin question \"" + d.coin + "\" (counting down, " + d.countdown +
                        " s left; answered " +
                        answer.value("answer", "") + " for " + answer.value("seq_check", "") +
                        ": GCT2GWY_RSP_RECEIVE_COIN)";
            Say("chat: the coin answer reached the gateway (GCT2GWY_RSP_RECEIVE_COIN, " +
                answer.value("answer", "") + "); the bank credited " + std::to_string(testkit::kDemoCoinNet) +
                ": the player has " + std::to_string(root.g_mPlayerParam->iPlayCoin) + " coins");
            next();
            return true;
        }
        default:
            return true;
    }
}

// Runs one step of the guild chat for each call, with its own step and clock beside those of the
// banners. It returns true when the road may go on, which is also the case when there is no chat
// window at all.
bool Player::PlayDemoGuildChat(DemoChat& d, testkit::TestGateway& gateway, app::Main& root,
                              rt::DisplayObject& table) {
    auto window = std::dynamic_pointer_cast<lobby_screens::GuildChatUI>(root.g_mGuildChat_mc);
    if (!window) return true;
    const int64_t now = PlayerMs();
    if (d.guildAt < 0) d.guildAt = now;
    const int64_t since = now - d.guildAt;
    auto next = [&] {
        ++d.guildStep;
        d.guildAt = now;
    };
    // At a window the person opens the guild chat, if he will, and writes his own lines.
    if (atWindow_ && d.guildStep > 0) {
        // Step 0 has already run by now, so the person does get the guild the chat needs; no later
        // step is played. Further calls write the same text and return true again.
        d.guild = "the player put in guild " + std::to_string(testkit::kDemoGuildID) +
                  ", the chat left to the person";
        return true;
    }
    switch (d.guildStep) {
        case 0:
            gateway.send(testkit::DemoNewbieGuild().dump());
            Say("chat: the gateway puts the player in guild " + std::to_string(testkit::kDemoGuildID) +
                " (DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL)");
            next();
            return false;
        case 1: {
            // The packet sent in step 0 has to reach the player's data first; the button is left
            // alone until the guild is set.
            if (root.g_mPlayerParam->iGuildID != testkit::kDemoGuildID) return false;
            auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&table);
            auto button = container ? container->child("TableControl_mc.Fun0_btn") : nullptr;
            if (!button) return false;
            // The exchange menu, open by itself until the first exchange, takes every tap around
            // it and closes: a finger taps beside it first.
            auto menu = container->child("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc");
            if (menu && menu->visible()) {
                // The result of this press is not looked at. The step returns false either way,
                // and the next call tests the menu's visibility again, so the chat button is
                // pressed only once the menu is gone or hidden.
                if (auto beside = container->child("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Mask_mc"))
                    Press(*beside);
                return false;
            }
            if (!Press(*button)) return false;
            Say("chat: demo presses the dice table's guild-chat button");
            next();
            return false;
        }
        case 2: {
            // Waits for the window to be open and to hold at least three rows, as well as for the
            // reading time, so that the pull does not start on a list still being filled.
            if (!window->IsOpen() || window->g_aChatList.size() < 3 || since < kReadMs) return false;
            const rt::Json ask = Received(gateway, "GCT2GWY_REQ_GUILD_LINE");
            d.page = std::to_string(window->g_aChatList.size()) + " rows of the newest page (asked " +
                     "with index " + ask.value("begin_index", rt::Json()).dump() + ", " +
                     ask.value("counts", rt::Json()).dump() + " lines)";
            // The row count to beat: the next steps know the older page by the list growing beyond
            // it.
            d.guildRowsBefore = window->g_aChatList.size();
            Say("chat: the guild chat window shows " + d.page + "; demo pulls the list down from its top");
            next();
            return false;
        }
        case 3: {
            // A finger pulls the list down from its top, a move a frame, and lets it go: the list
            // settles back at its top, which asks the older page.
            auto list = window->childAs<rt::DisplayObject>("GuildChat_mc.LineList_mc");
            rt::Stage* stage = window->stage();
            if (!list || !stage) return false;
            // The bounds are taken in stage coordinates because the mouse calls below go to the
            // stage, and they are measured anew at each call.
            const rt::Rectangle box = list->getBounds(stage);
            const double x = box.x + 0.5 * box.width, y = box.y + 10;
            constexpr int32_t kMoves = 8;
            // The button goes down only before the first move, and the count in d carries the pull
            // from call to call. The first call presses and moves to y + 20, the next seven go on
            // to y + 160, and the ninth lets go at y + 160, with y as measured in that call.
            if (d.pullMoves == 0) stage->mouseDown(x, y);
            if (d.pullMoves < kMoves) {
                ++d.pullMoves;
                stage->mouseMove(x, y + 20.0 * d.pullMoves);
                return false;
            }
            stage->mouseUp(x, y + 20.0 * kMoves);
            next();
            return false;
        }
        case 4: {
            const bool grown = window->g_aChatList.size() > d.guildRowsBefore;
            // Older lines are waited for up to 5000 ms. After that the visit goes on without them:
            // d.older stays empty, and the closing text leaves that part out.
            if (!grown && since < 5000) return false;
            if (grown) {
                // The newest request in the log, so after the pull this is the one for the older
                // page and not the one noted in step 2.
                const rt::Json ask = Received(gateway, "GCT2GWY_REQ_GUILD_LINE");
                d.older = "the older page above it (" +
                          std::to_string(window->g_aChatList.size() - d.guildRowsBefore) +
                          " row, asked with index " + ask.value("begin_index", rt::Json()).dump() +
                          " of " + ask.value("begin_date", rt::Json()).dump() + ")";
                Say("chat: the pull asked " + d.older);
            }
            auto field = window->childAs<rt::TextField>("ImputBG_mc.Input_mc.Input_txt");
            // The field is filled before the send button is pressed, and the step stays here until
            // both have worked.
            if (!field || !TypeInto(*field, kTypedLine)) return false;
            auto send = window->childAs<rt::MovieClip>("ImputBG_mc.SendMsg_mc");
            if (!send || !Press(*send)) return false;
            Say("chat: demo types a line and sends it");
            next();
            return false;
        }
        case 5: {
            // Read from the gateway's log and not from the window, so the summary tells what was
            // really sent, with its channel.
            const rt::Json line = Received(gateway, "GCT2GWY_NTF_CHAT");
            if (!line.is_object()) return false;
            d.sent = "\"" + line.value("msg", "") + "\" to the " + line.value("channel", "") +
                     " channel (GCT2GWY_NTF_CHAT)";
            Say("chat: the line reached the gateway: " + d.sent);
            // Counted before the announcement is sent, so that a row added during the send still
            // counts as new in the next step.
            d.guildRowsBefore = window->g_aChatList.size();
            gateway.send(testkit::DemoGuildMission().dump());
            next();
            return false;
        }
        case 6: {
            // One more row than before is taken as the announcement; the row's own text is not
            // read.
            if (window->g_aChatList.size() <= d.guildRowsBefore || since < kReadMs) return false;
            d.mission = "the guild mission announcement as a system row";
            auto close = window->childAs<rt::MovieClip>("Title_mc.Fun0_mc");
            if (!close || !Press(*close)) return false;
            Say("chat: " + d.mission + "; demo closes the window");
            next();
            return false;
        }
        case 7: {
            // Closed means three things here: the window has no parent any more, the main layer is
            // visible again and the table is on the stage. The road gets its true only when all of
            // them hold.
            if (window->parent() || !root.g_mMainLayer_mc->visible() || !table.stage()) return false;
            d.guild = "opened from the dice table's guild-chat button with " + d.page +
                      (d.older.empty() ? std::string() : " and " + d.older) + "; " + d.sent +
                      " sent; " + d.mission + "; closed, the table shown again";
            Say("chat: the guild chat window is closed; the table shows again");
            // Moves past the last case, so a call after the end falls to the default and returns
            // true without doing anything.
            next();
            return true;
        }
        default:
            return true;
    }
}

}  // namespace pc
