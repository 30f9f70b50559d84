/*
 * Drives the banner strip on a manually advanced clock and checks which banner shows, what it
 * says, what still waits and which calls reach the shell. Tests feed the strip through its Add
 * calls, step the loop, then compare the shown text and the recorded calls. Showing has to be
 * allowed, and the current screen has to permit banners, before a queued message appears. Messages
 * of different kinds share one strip, so a test that needs it free lets the earlier banner run out
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/anim/Owned.h"
#include "tests/lobby_screens/chat/ChatShell.h"

namespace {

using lobby_screens::RealTimeMsgUI;
using B = RealTimeMsgUI::Banner;

// Returns the invitation as JSON text, the form the strip queues. The ids 42 and 777 come back in
// the answer packet, so a test can tell that they were carried through.
std::string Invite(const std::string& kind, const std::string& nick, rt::Json extra = {}) {
    rt::Json j{{"hst_id_master", 42}, {"master_nickname", nick}, {"key_time", 777},
               {"req_type", kind}};
    // Keys in extra are added to the base record, or replace a base key of the same name. Without
    // an object there is nothing to merge.
    if (extra.is_object())
        for (auto& [k, v] : extra.items()) j[k] = v;
    return j.dump();
}

class Banners : public chattest::ChatShell {
protected:
    Banners() {
        view = Make<RealTimeMsgUI>("RealTimeMsgUI");
        shell->addChild(view);
        // Throws away what was recorded while the view was set up, so a later Take compares only
        // the test's own calls. With true the list also holds sound calls; without it they are
        // left out.
        Take(true);
    }
    std::string Shown() const {
        auto b = view->ShownBanner();
        if (!b) return "idle";
        // The mood banner draws its line in a text area of its own, so a fixed word stands for it
        // here.
        if (*b == B::Mood) return "mood";
        return Text(*view->Clip(*b), "Msg_txt");
    }
    // Lets the shown banner run its course (a question times out) until the next one shows.
    void RunOut() {
        const auto before = view->ShownBanner();
        // Both the banner and its text are compared, because the next message may use the same
        // banner: after one invitation another can follow in the same clip. Two equal texts in a
        // row would not be told apart.
        const std::string text = Shown();
        // The cap of 300 steps of 100 ms is 30 s, longer than the 20 s countdown of a question. On
        // an idle strip nothing changes, so the full 30 s pass.
        for (int i = 0; i < 300 && view->ShownBanner() == before && Shown() == text; ++i)
            loop.advance(100);
    }
    std::shared_ptr<rt::MovieClip> Button(B b, int i) {
        // Index 0 is the accepting button and 1 the refusing one: 0 on the coin question answers
        // YES, 1 on an invitation answers false.
        return view->Clip(b)->childAs<rt::MovieClip>(i == 0 ? "Fun0_mc" : "Fun1_mc");
    }
    std::shared_ptr<RealTimeMsgUI> view;
};

TEST_F(Banners, ServesTheSlotsAndQueuesByPriority) {
    // Showing is held back while one message of each kind is added. Otherwise the first line would
    // show at once and the order would follow the adds instead of the priority.
    view->SetRealTimeMsgAnime(false);
    view->AddRealTimerMsg(false, "line");
    view->AddRealTimerMsg2("<orb|>0xeeb5ff<orb|>mood<orb|>0xCC66CC");
    view->AddRealTimerMsg(true, Invite("friend", "Ann"));
    view->AddRealTimerRedEnvelopMsg("red", 9);
    view->AddRealTimerRecoveCoinMsg("coin");
    EXPECT_EQ(Shown(), "idle");
    // The second argument starts serving right away; without it the strip would wait for the next
    // add.
    view->SetRealTimeMsgAnime(true, true);
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        order.push_back(Shown());
        RunOut();
    }
    // Added as line, mood, invitation, red envelope, coin, yet shown as coin, red envelope,
    // invitation, line, mood. The sixth entry proves that nothing is served twice.
    EXPECT_EQ(order, (std::vector<std::string>{"coin", "red", "Ann asks to be friends", "line",
                                               "mood", "idle"}));
    EXPECT_EQ(Take(), std::vector<std::string>{});  // nothing answered, nothing sent
}

TEST_F(Banners, HoldsTheQueueLimits) {
    // A message leaves its queue when it shows, so showing must be off for the sizes to be exact.
    view->SetRealTimeMsgAnime(false);
    for (int i = 1; i <= 22; ++i) view->AddRealTimerMsg(false, "b" + std::to_string(i));
    EXPECT_EQ(view->g_sRealTimerMsgList.size(), 21u);
    // A full queue refuses the newcomer and keeps what it has: after 22 adds the last entry is
    // b21, not b22.
    EXPECT_EQ(view->g_sRealTimerMsgList.back(), "b21");
    for (int i = 1; i <= 22; ++i) view->AddRealTimerMsg2("<orb|>x<orb|>m<orb|>0x0");
    EXPECT_EQ(view->g_sRealTimerMsgList2.size(), 21u);

    // Seven invitations while a coin question shows: six wait, the seventh is dropped.
    view->SetRealTimeMsgAnime(true);
    // The coin question occupies the strip, so no invitation is taken out of the queue while the
    // seven are added. It also shows ahead of the 21 lines already waiting.
    view->AddRealTimerRecoveCoinMsg("coin");
    for (int i = 1; i <= 7; ++i) view->AddRealTimerMsg(true, Invite("friend", "P" + std::to_string(i)));
    EXPECT_EQ(Shown(), "coin");
    EXPECT_EQ(view->g_sInviteFriendList.size(), 6u);
}

TEST_F(Banners, QuestionsInterruptWhatShows) {
    // An invitation cut short by a coin question goes back to the end of its queue, once.
    view->SetRealTimeMsgAnime(true);
    view->AddRealTimerMsg(true, Invite("friend", "First"));
    // Five more wait behind the one that shows. With the interrupted one put back the queue holds
    // six, which is just its limit.
    for (int i = 2; i <= 6; ++i) view->AddRealTimerMsg(true, Invite("friend", "P" + std::to_string(i)));
    loop.advance(600);
    EXPECT_EQ(Shown(), "First asks to be friends");
    view->AddRealTimerRecoveCoinMsg("coin");
    EXPECT_EQ(Shown(), "coin");
    ASSERT_EQ(view->g_sInviteFriendList.size(), 6u);
    EXPECT_NE(view->g_sInviteFriendList.back().find("First"), std::string::npos);
    RunOut();
    EXPECT_EQ(Shown(), "P2 asks to be friends");  // served from the head

    // A red envelope cut short comes back with a fresh countdown.
    view->g_sInviteFriendList.clear();
    // With the queue emptied, the end of P2 leaves the strip idle for the red envelope.
    RunOut();
    view->AddRealTimerRedEnvelopMsg("red", 3);
    // Long enough for the countdown to fall clearly: 19 at about 0.6 s, then one less per second,
    // gives roughly 12 after 8 s.
    loop.advance(8000);
    EXPECT_LT(view->SecondsLeft(), 15);
    view->AddRealTimerRecoveCoinMsg("coin2");
    EXPECT_EQ(Shown(), "coin2");
    RunOut();
    EXPECT_EQ(Shown(), "red");
    loop.advance(600);
    // A countdown that had merely been resumed would be near 12 here, so 19 shows that it started
    // over from 20.
    EXPECT_EQ(view->SecondsLeft(), 19);

    // A broadcast line cut short by a red envelope is lost.
    RunOut();
    view->AddRealTimerMsg(false, "news");
    loop.advance(1000);
    view->AddRealTimerRedEnvelopMsg("red2", 4);
    RunOut();
    // Unlike an invitation or a red envelope, the broadcast line is not put back, so nothing is
    // left to show after red2.
    EXPECT_EQ(Shown(), "idle");
}

TEST_F(Banners, AQuestionLeftAloneCountsDownAndClosesSilently) {
    view->SetRealTimeMsgAnime(true);
    view->SetBankSeq("S1");
    view->AddRealTimerRecoveCoinMsg("coin");
    // Showing the question plays its sound once; taking the list here also clears it for the check
    // at the end.
    EXPECT_EQ(Take(true), std::vector<std::string>{"Main.PlayLobbySE(RevInviteSE,false)"});
    loop.advance(450);  // the enter animation
    EXPECT_EQ(Text(*view->Clip(B::Coin), "Time_txt"), "20");
    loop.advance(150);
    EXPECT_EQ(Text(*view->Clip(B::Coin), "Time_txt"), "19");  // the first update already drops one
    // The clock now stands at 18.6 s. Eighteen drops from 19 leave 1, and 2 is accepted as well in
    // case a drop falls just after the check.
    loop.advance(18000);
    const int shown = std::stoi(Text(*view->Clip(B::Coin), "Time_txt"));
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 2);
    // The text stays in its field for as long as the question is open and is cleared when it
    // closes, so the field tells whether the question still stands.
    EXPECT_EQ(view->g_sRecoveCoinMsg, "coin");
    loop.advance(2000);
    EXPECT_EQ(Text(*view->Clip(B::Coin), "Time_txt"), "0");
    EXPECT_EQ(view->g_sRecoveCoinMsg, "");  // closed 20 s after the countdown began
    RunOut();
    EXPECT_EQ(Shown(), "idle");
    // Running out of time sends no answer at all, not even a refusal, and plays no further sound.
    EXPECT_EQ(Take(true), std::vector<std::string>{});
}

TEST_F(Banners, ButtonsAnswerThroughTheShell) {
    view->SetRealTimeMsgAnime(true);
    view->SetBankSeq("S9");
    view->AddRealTimerRecoveCoinMsg("coin");
    loop.advance(600);
    auto yes = Button(B::Coin, 0);
    // Pressing moves the button to frame 2 and leaving it returns it to frame 1, without giving an
    // answer.
    Mouse(*yes, rt::MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(yes->currentFrame(), 2);
    Mouse(*yes, rt::MouseEvent::ROLL_OUT);
    EXPECT_EQ(yes->currentFrame(), 1);
    // Clears the sound of the question's appearance, so the next list holds just what the tap
    // causes.
    Take(true);
    Tap(*yes);
    EXPECT_EQ(Take(true),
              (std::vector<std::string>{"Main.PlayLobbySE(BtnSE,false)", "Main.RevBankCoinAnswer(YES,S9)"}));
    EXPECT_EQ(view->g_sRecoveCoinMsg, "");
    Tap(*yes);  // closed: a second tap sends nothing
    EXPECT_EQ(Take(), std::vector<std::string>{});

    // Gives the closed banner time to leave before the next message arrives.
    loop.advance(600);
    // The answer must carry the nickname whole, with its bracketed part, although the guild banner
    // shows it shortened to Bo.
    view->AddRealTimerMsg(true, Invite("guild", "Bo（VIP）", {{"guild_name", "Stars"}}));
    loop.advance(600);
    Tap(*Button(B::Invite, 1));
    // The packet repeats the id, nickname, key and kind of the invitation, and false comes from
    // the second button. The click sound is missing because Take is called without true.
    EXPECT_EQ(Take(), std::vector<std::string>{
                          "Main.Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND(42,Bo（VIP）,false,777,guild, UI : "
                          "RealTimeMsgUI)"});
    loop.advance(600);
    view->AddRealTimerRedEnvelopMsg("red", 12);
    loop.advance(600);
    Tap(*Button(B::RedEnvelop, 0));
    // The number given with the red envelope comes back as its answer.
    EXPECT_EQ(Take(), std::vector<std::string>{"Main.RevRedEnvelopAnswer(12)"});
}

// A friend request shows the full nickname, while the other kinds cut it at the full-width
// bracket. A player named &p0 must appear literally, since the same mark is a placeholder in the
// message texts. The match number may be a JSON number or a string.
TEST_F(Banners, WordsEachKindOfInvitation) {
    struct Case {
        std::string json;
        std::string want;
    } cases[] = {
        {Invite("friend", "Bo（VIP）"), "Bo（VIP） asks to be friends"},
        {Invite("guild", "Bo（VIP）", {{"guild_name", "Stars"}}), "Bo invites you to guild Stars"},
        {Invite("guild", "&p0", {{"guild_name", "Stars"}}), "&p0 invites you to guild Stars"},
        {Invite("newhandMatch", "Cy（x）"), "Cy invites you to a newcomers' match"},
        {Invite("keywordMatch", "Di", {{"match_seq", 31}}), "Di invites you to match 31"},
        {Invite("hobbyMatch", "&p0", {{"match_seq", "8"}}), "&p0 invites you to hobby match 8"},
    };
    view->SetRealTimeMsgAnime(true);
    for (const auto& c : cases) {
        view->AddRealTimerMsg(true, c.json);
        EXPECT_EQ(Shown(), c.want) << c.json;
        // Each banner must end before the next case, or the new invitation would wait in the queue
        // and the old text would still show.
        RunOut();
    }
    // An unknown kind (or a text that is no invitation) is dropped and the strip goes idle.
    view->AddRealTimerMsg(true, Invite("party", "Ed"));
    EXPECT_EQ(Shown(), "idle");
    EXPECT_TRUE(Logged("StartRealTimeMsg Error"));
    view->AddRealTimerMsg(true, "{not json");
    EXPECT_EQ(Shown(), "idle");
    // A rejected text is removed from the queue too, so it cannot block the invitations after it.
    EXPECT_TRUE(view->g_sInviteFriendList.empty());
}

TEST_F(Banners, ShowingWaitsForLeaveAndForTheLobby) {
    // Allowed again without starting: queued lines wait for the next add.
    view->SetRealTimeMsgAnime(false);
    view->AddRealTimerMsg(false, "a");
    view->SetRealTimeMsgAnime(true);
    EXPECT_EQ(Shown(), "idle");
    // This add starts the serving, and the head of the queue goes first: a shows while b waits.
    view->AddRealTimerMsg(false, "b");
    EXPECT_EQ(Shown(), "a");
    RunOut();
    RunOut();

    // In a game with banners disabled nothing shows and adds still queue.
    view->SetNowWorkName("GameUI", true);
    view->AddRealTimerMsg(false, "g1");
    view->AddRealTimerRecoveCoinMsg("coin");
    view->SetRealTimeMsgAnime(true, true);
    EXPECT_EQ(Shown(), "idle");
    // The coin text is kept though the start request had no effect, so it can show once the lobby
    // is back.
    EXPECT_EQ(view->g_sRecoveCoinMsg, "coin");
    view->SetNowWorkName("LobbyUI");
    view->SetRealTimeMsgAnime(true, true);
    // The coin question arrived after g1 but still goes first, as priority outranks arrival.
    EXPECT_EQ(Shown(), "coin");
    RunOut();
    EXPECT_EQ(Shown(), "g1");

    // In a game with banners enabled they fade in at the game y.
    RunOut();
    view->SetNowWorkName("GameUI", false);
    view->SetAllMsgPos(rt::Value(rt::Json{{"x", 100}, {"y", 254}}));
    view->AddRealTimerMsg(false, "table");
    auto clip = view->Clip(B::Broadcast);
    EXPECT_EQ(clip->y(), 254);
    // The clip already stands at its final y and is transparent, so in a game it fades in place.
    // In the lobby it travels from kParkY to kShownY.
    EXPECT_EQ(clip->alpha(), 0);
    loop.advance(600);
    EXPECT_EQ(clip->alpha(), 1);
    EXPECT_EQ(clip->y(), 254);
    // Back in the lobby every banner returns to its place.
    view->SetNowWorkName("LobbyUI");
    EXPECT_EQ(view->Clip(B::Coin)->y(), RealTimeMsgUI::kParkY);
}

TEST_F(Banners, OnIOSWithTheDepositClosedNothingIsTaken) {
    lobbyParam->sDeviceOS = "Apple iOS 17";
    lobbyParam->bOpenIOSDeposit = false;
    // The messages are refused as they are added, not held for later, which is why every queue and
    // field is empty below.
    view->AddRealTimerMsg(false, "a");
    view->AddRealTimerMsg(true, Invite("friend", "A"));
    view->AddRealTimerMsg2("<orb|>x<orb|>m<orb|>0x0");
    view->AddRealTimerRecoveCoinMsg("coin");
    view->AddRealTimerRedEnvelopMsg("red", 1);
    EXPECT_EQ(Shown(), "idle");
    EXPECT_TRUE(view->g_sRealTimerMsgList.empty() && view->g_sInviteFriendList.empty() &&
                view->g_sRealTimerMsgList2.empty() && view->g_sRecoveCoinMsg.empty() &&
                view->g_sRedEnvelopMsg.empty());
    lobbyParam->bOpenIOSDeposit = true;
    // The setting is read again at each add, so the same view takes messages as soon as it
    // changes.
    view->AddRealTimerMsg(false, "a");
    EXPECT_EQ(Shown(), "a");
}

TEST_F(Banners, AMoodLineDrawsItsRecordAndTheReleaseStopsItsWork) {
    view->AddRealTimerMsg2("<orb|>0xeeb5ff<orb|>guild news<orb|>0xCC66CC");
    ASSERT_EQ(Shown(), "mood");
    auto mood = view->MoodView();
    ASSERT_NE(mood, nullptr);
    // Stops the test here if no line was drawn, because the next statement reads the first entry.
    ASSERT_EQ(mood->textArea2->viewArray.size(), 1u);
    const auto line = mood->textArea2->viewArray[0]->Lines()[0];
    EXPECT_EQ(line->text(), "guild news");
    // The last field of the record is the colour of the text, not the first one.
    EXPECT_EQ(line->glyphRuns()[0].format.color, 0xCC66CCu);
    EXPECT_EQ(mood->textArea2->viewMax, 1);
    // The mood area is the banner's width less 250 px.
    EXPECT_EQ(mood->textArea2->getChildAt(0)->width(), view->Clip(B::Mood)->width() - 250);

    // Taken off the display: showing stops, the broadcast queue empties, nothing of it runs on.
    view->AddRealTimerMsg(false, "x");
    view->AddRealTimerMsg(true, Invite("friend", "A"));
    // Makes sure that something is running beforehand; otherwise the zero after the removal would
    // prove nothing.
    EXPECT_GT(rt::countOwned(view.get()).tweens, 0);
    shell->removeChild(view.get());
    EXPECT_TRUE(view->g_sRealTimerMsgList.empty());
    // Invitations survive the removal, unlike broadcast lines. The fixture's own pointer keeps the
    // view alive, so it can still be read.
    EXPECT_EQ(view->g_sInviteFriendList.size(), 1u);
    EXPECT_EQ(rt::countOwned(view.get()).tweens, 0);
}

}  // namespace

namespace {

TEST_F(Banners, TouchesPassThroughTheBannersButNotTheirButtons) {
    auto below = std::make_shared<rt::Sprite>();
    below->graphics().beginFill(0x000000);
    below->graphics().drawRect(0, 0, 480, 320);
    below->graphics().endFill();
    // Lies at the bottom of the shell and covers the whole 480 by 320 stage, so a touch the
    // banners let through lands on a known object.
    shell->addChildAt(below, 0);
    view->AddRealTimerMsg(false, "news");
    loop.advance(600);
    // Were the banner still parked, the touch below would reach the sprite for the wrong reason.
    ASSERT_EQ(view->Clip(B::Broadcast)->y(), RealTimeMsgUI::kShownY);
    EXPECT_EQ(stage->hitTarget(240, 305), below.get());
    view->AddRealTimerRecoveCoinMsg("coin");
    loop.advance(600);
    auto yes = Button(B::Coin, 0);
    // Taking the button's centre from its stage bounds keeps the check right if the layout moves.
    const rt::Rectangle box = yes->getBounds(stage.get());
    EXPECT_EQ(stage->hitTarget(box.x + box.width / 2, box.y + box.height / 2), yes.get());
    EXPECT_EQ(stage->hitTarget(60, 305), below.get());  // the question's text takes no touch
}

}  // namespace

namespace {

TEST_F(Banners, FitsTheStripToAWideOrATallScreenOnce) {
    // Fitting happens when a view is first put on display, so each screen shape needs a new view,
    // made after the gct values are set. The fixture's own view was fitted earlier.
    auto fresh = [&] {
        auto v = Make<RealTimeMsgUI>("RealTimeMsgUI");
        shell->addChild(v);
        return v;
    };
    gct->bIsWidthScreen = true;
    gct->iMobileModifyPosX = 40;
    gct->iMobileModifyPosY = 7;
    auto wide = fresh();
    for (B b : {B::Broadcast, B::Mood, B::Invite, B::Coin}) EXPECT_EQ(wide->Clip(b)->x(), 40);
    EXPECT_EQ(wide->Clip(B::RedEnvelop)->x(), 0);  // keeps its layout x
    // On a wide screen the vertical offset of 7 is not applied; the clips move sideways only.
    EXPECT_EQ(wide->Clip(B::Coin)->y(), RealTimeMsgUI::kParkY);

    gct->bIsWidthScreen = false;
    gct->iMobileModifyPosX = -1;
    gct->iMobileModifyPosY = 20;
    auto tall = fresh();
    // The tall screen shifts by twice the offset: 20 gives 40. The parked, shown and in-game
    // heights below all move by the same amount.
    EXPECT_EQ(tall->Clip(B::Broadcast)->y(), RealTimeMsgUI::kParkY + 40);
    tall->AddRealTimerMsg(false, "line");
    loop.advance(600);
    EXPECT_EQ(tall->Clip(B::Broadcast)->y(), RealTimeMsgUI::kShownY + 40);
    EXPECT_EQ(tall->g_iGameY, RealTimeMsgUI::kGameY + 40);
    // A second showing fits nothing again.
    shell->removeChild(tall.get());
    shell->addChild(tall);
    // Fitting again would add another 40 and give kParkY + 80.
    EXPECT_EQ(tall->Clip(B::Broadcast)->y(), RealTimeMsgUI::kParkY + 40);
}

}  // namespace
