/*
 * Runs a strip of banners as a chain of tweens. The Add methods store a message and, while running
 * is allowed, call StartRealTimeMsg, which clears the strip, picks the next message by priority
 * and hands it to Enter. Enter animates the banner in, and ShowRealTimeMsg then either fades a
 * read-only line after a delay or arms a question and starts its clock. An answer or a time-out
 * goes through CloseQuestion, and each fade-out ends in StartRealTimeMsg again, so no timer polls
 * the queues. StopRealTimeMsg is the one way to cut the chain; it kills the tweens before it parks
 * the clips.
 */
#include "lobby_screens/RealTimeMsgUI.h"

#include <exception>

#include "BasicClient/InlineFont.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "OrbAPI/LanguageText.h"
#include "OrbAPI/PacketReader.h"
#include "lobby_screens/RewardClips.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/DisplayEvents.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;
using Banner = RealTimeMsgUI::Banner;

const ScreenRegistration<RealTimeMsgUI> kRegistration("RealTimeMsgUI");

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kUp = rt::MouseEvent::MOUSE_UP;
constexpr std::string_view kOut = rt::MouseEvent::ROLL_OUT;
// The order carries meaning: Answer takes index 0 as yes and any other index as no.
constexpr std::array<const char*, 2> kButtons = {"Fun0_mc", "Fun1_mc"};
// Taken off the holder's width to get the mood text's width: a holder 600 wide leaves 350 for the
// text.
constexpr double kMoodCut = 250;
constexpr double kMoodY = -5;

// The enum's order must match kClipNames, since this number also indexes defaultX_, defaultY_ and
// armed_. A new banner needs its name at the same place and all these arrays one longer.
size_t Index(Banner b) {
    return static_cast<size_t>(b);
}

// A question has buttons and a countdown, plays a sound on entry and keeps its message until it is
// answered or times out. The other two kinds are taken from their queue when shown and fade by
// themselves.
bool IsQuestion(Banner b) {
    return b == Banner::Coin || b == Banner::RedEnvelop || b == Banner::Invite;
}

// A red envelope has no refusing button: the player presses the one it has or lets the time run
// out.
int32_t ButtonCount(Banner b) {
    return b == Banner::RedEnvelop ? 1 : 2;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position without moving start forward, so the loop
    // below would never end.
    if (from.empty()) return text;
    std::string out;
    size_t start = 0;
    // The search runs over the original text only, so inserted text is never searched again:
    // replacing "&p0" in "Hi &p0" by "x&p0" gives "Hi x&p0" and stops.
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start, std::string::npos);
    return out;
}

// The nickname before its full-width parenthesis (a suffix the servers add).
std::string ShortName(const std::string& sName) {
    // Cuts at the first such parenthesis: "Amy（12）" gives "Amy", and a name that begins with one
    // gives an empty string.
    const size_t cut = sName.find("（");
    return cut == std::string::npos ? sName : sName.substr(0, cut);
}

}  // namespace

RealTimeMsgUI::RealTimeMsgUI() = default;

RealTimeMsgUI::~RealTimeMsgUI() {
    // Its tweens call back into the view: none may outlive it.
    if (rt::EventLoop::hasCurrent()) rt::killOwned(this);
}

void RealTimeMsgUI::bindMembers(rt::ClassBinder<RealTimeMsgUI>& b) {
    using C = RealTimeMsgUI;
    // Callers reach these members by the quoted names, so renaming a C++ member must leave its
    // string alone. The listed false values repeat the defaults in the header, which a call by
    // name cannot see.
    b.method("AddRealTimerMsg", &C::AddRealTimerMsg)
        .method("AddRealTimerMsg2", &C::AddRealTimerMsg2)
        .method("AddRealTimerRecoveCoinMsg", &C::AddRealTimerRecoveCoinMsg)
        .method("AddRealTimerRedEnvelopMsg", &C::AddRealTimerRedEnvelopMsg)
        .method("SetBankSeq", &C::SetBankSeq)
        .method("SetRealTimeMsgAnime", &C::SetRealTimeMsgAnime, {rt::Value(false)})
        .method("SetNowWorkName", &C::SetNowWorkName, {rt::Value(false)})
        .method("SetAllMsgPos", &C::SetAllMsgPos)
        .method("DisposeUI", &C::DisposeUI)
        .field("g_sRecoveCoinMsg", &C::g_sRecoveCoinMsg)
        .field("g_nBankSeq", &C::g_nBankSeq)
        .field("g_sRedEnvelopMsg", &C::g_sRedEnvelopMsg)
        .field("g_iTermSeq", &C::g_iTermSeq)
        .field("g_sInviteMsgTemp", &C::g_sInviteMsgTemp)
        .field("g_bDoRunRealTimeMsg", &C::g_bDoRunRealTimeMsg)
        .field("g_bIsRunRealTimeMsg", &C::g_bIsRunRealTimeMsg)
        .field("g_bGameRTMsgDisable", &C::g_bGameRTMsgDisable)
        .field("g_sNowWorkName", &C::g_sNowWorkName);
}

// The result can be null when the clip is absent. Enter tests for that before it sets shown_, so
// the later steps of a shown banner use the clip without testing again.
std::shared_ptr<rt::MovieClip> RealTimeMsgUI::Clip(Banner b) const {
    return ClipIn(this, kClipNames[Index(b)]);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void RealTimeMsgUI::ezDoInit() {
    EasyUI::ezDoInit();
    // The block runs once for each view: FitToScreen adds its offsets to parkY_, shownY_ and
    // defaultGameY_, so a second pass would shift the strip twice. Park comes after it because it
    // places the clips at the shifted parkY_.
    if (!fitted_) {
        fitted_ = true;
        if (auto holder = Clip(Banner::Mood)) {
            mood_ = std::make_shared<MoodMsg>();
            mood_->Init(0, kMoodY, holder->width() - kMoodCut, holder->height());
            mood_->textArea2->viewMax = 1;
            holder->addChild(mood_);
        } else {
            ezPushDebugMeg("Proc == ezDoInit : No RealTimeMsg2_mc" + ezUITag());
        }
        FitToScreen();
        Park();
        LetTouchesThrough();
    }
    // Nothing starts here. Messages that came earlier wait for the next Add call or for
    // SetRealTimeMsgAnime(true, true).
    g_bDoRunRealTimeMsg = true;
}

// Broadcast lines are dropped on release, while waiting invitations and mood lines stay queued. An
// invitation on show goes back to its queue through StopRealTimeMsg.
void RealTimeMsgUI::ezDoRelease() {
    SetRealTimeMsgAnime(false);
    g_sRealTimerMsgList.clear();
    EasyUI::ezDoRelease();
}

void RealTimeMsgUI::DisposeUI(std::string_view sName) {
    // The release must come before the clearing, because stopping can push a cut-short invitation
    // back into g_sInviteFriendList.
    ezDoRelease();
    g_sInviteFriendList.clear();
    g_sRealTimerMsgList2.clear();
    defaultX_ = {};
    defaultY_ = {};
    rt::killOwned(this);
    EasyUI::DisposeUI(sName);
}

void RealTimeMsgUI::LetTouchesThrough() {
    // The read-only banners pass every touch to what lies below; the question banners take
    // touches only on their buttons.
    for (size_t i = 0; i < kClipNames.size(); ++i) {
        auto clip = ClipIn(this, kClipNames[i]);
        if (!clip) continue;
        clip->setMouseEnabled(false);
        const bool question = IsQuestion(static_cast<Banner>(i));
        clip->setMouseChildren(question);
        if (!question) continue;
        // Switching off the clip itself does not switch off its children, so each direct child
        // other than the two buttons is disabled as well.
        for (int32_t c = 0; c < clip->numChildren(); ++c) {
            auto child = std::dynamic_pointer_cast<rt::InteractiveObject>(clip->getChildAt(c));
            const std::string name = child ? child->name() : std::string();
            if (child && name != kButtons[0] && name != kButtons[1]) child->setMouseEnabled(false);
        }
    }
}

// An offset of -1 means no move. The sideways move applies to wide screens; otherwise the vertical
// offset counts twice: with iMobileModifyPosY at 30, parkY_ goes from 360 to 420 and shownY_ from
// 297 to 357, so the slide keeps its length of 63.
void RealTimeMsgUI::FitToScreen() {
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    const std::array<Banner, 4> moved = {Banner::Broadcast, Banner::Mood, Banner::Invite,
                                         Banner::Coin};
    if (gct && gct->bIsWidthScreen && gct->iMobileModifyPosX != -1) {
        for (Banner b : moved)
            if (auto c = Clip(b)) c->setX(gct->iMobileModifyPosX);
    } else if (gct && gct->iMobileModifyPosY != -1) {
        parkY_ += 2 * gct->iMobileModifyPosY;
        shownY_ += 2 * gct->iMobileModifyPosY;
        defaultGameY_ += 2 * gct->iMobileModifyPosY;
        g_iGameY = defaultGameY_;
        for (Banner b : moved)
            if (auto c = Clip(b)) c->setY(parkY_);
    }
    // Recorded after the moves above, so that SetNowWorkName restores the fitted places and not
    // those of the unfitted layout.
    for (size_t i = 0; i < kClipNames.size(); ++i) {
        if (auto c = ClipIn(this, kClipNames[i])) {
            defaultX_[i] = c->x();
            defaultY_[i] = c->y();
        }
    }
}

// ---- adding -------------------------------------------------------------------------------------

bool RealTimeMsgUI::Accepts() const {
    // Without the shell an answer would have nowhere to go, so nothing is taken. If the lobby
    // parameters cannot be read, the iOS test below is skipped and the message is accepted.
    if (!ezGetMainLoop()) return false;
    auto lobby = ezAs<MobileLobby::LobbyData::LobbyParam>(
        const_cast<RealTimeMsgUI*>(this)->ezGetLobbyParam());
    // On iOS devices, while the iOS deposit is closed, no banner of any kind is taken.
    if (lobby && lobby->sDeviceOS.find("iOS") != std::string::npos && !lobby->bOpenIOSDeposit)
        return false;
    return true;
}

void RealTimeMsgUI::AddRealTimerMsg(bool bInvite, const std::string& sMsg) {
    if (!Accepts()) return;
    auto& queue = bInvite ? g_sInviteFriendList : g_sRealTimerMsgList;
    const size_t max = bInvite ? g_iInviteFriendMax : g_iRealTimerMsgMax;
    // The size is tested before the push, so with a maximum of 5 the sixth invitation still enters
    // and the seventh is dropped without notice.
    if (queue.size() > max) return;
    queue.push_back(sMsg);
    // A running strip is left alone: the message waits until the current banner's fade-out calls
    // StartRealTimeMsg.
    if (g_bDoRunRealTimeMsg && !g_bIsRunRealTimeMsg) StartRealTimeMsg();
}

void RealTimeMsgUI::AddRealTimerMsg2(const std::string& sRecord) {
    if (!Accepts()) return;
    if (g_sRealTimerMsgList2.size() > g_iRealTimerMsgMax2) return;
    g_sRealTimerMsgList2.push_back(sRecord);
    if (g_bDoRunRealTimeMsg && !g_bIsRunRealTimeMsg) StartRealTimeMsg();
}

// Unlike the queued kinds, this one restarts the strip even while a banner shows, so the transfer
// appears at once. The single slot means that a newer message replaces one not yet answered. A
// broadcast or mood line cut short this way is not shown again.
void RealTimeMsgUI::AddRealTimerRecoveCoinMsg(const std::string& sMsg) {
    if (!Accepts()) return;
    g_sRecoveCoinMsg = sMsg;
    if (g_bDoRunRealTimeMsg) StartRealTimeMsg();
}

// Interrupts like a coin message, but StartRealTimeMsg looks at the coin slot first, so with both
// filled the envelope waits until the coin question closes.
void RealTimeMsgUI::AddRealTimerRedEnvelopMsg(const std::string& sMsg, int32_t iTerm) {
    if (!Accepts()) return;
    g_sRedEnvelopMsg = sMsg;
    g_iTermSeq = iTerm;
    if (g_bDoRunRealTimeMsg) StartRealTimeMsg();
}

void RealTimeMsgUI::SetBankSeq(const std::string& sSeq) {
    g_nBankSeq = sSeq;
}

// ---- the strip ----------------------------------------------------------------------------------

std::string RealTimeMsgUI::Language(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}

// Gives nothing for an unknown req_type and for anything that throws while reading, so
// StartRealTimeMsg can drop the record and go on. sNickname keeps the full name for the reply;
// just the displayed text is shortened, and for "friend" not even that.
std::optional<RealTimeMsgUI::Invitation> RealTimeMsgUI::ReadInvitation(const std::string& sJson) {
    try {
        const rt::Json pkt = OrbAPI::PacketReader::DecodeObject(sJson, "InviteMsg");
        OrbAPI::PacketReader f(
            pkt, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); }, "InviteMsg");
        Invitation inv;
        inv.iHstID = f.Int("hst_id_master");
        inv.sNickname = f.Text("master_nickname");
        inv.iKeyTime = f.Int("key_time");
        inv.sReqType = f.Text("req_type");
        const std::string& n = inv.sNickname;
        // "&p0" is filled in the language text before the nickname goes in front, so a
        // nickname holding "&p0" takes nothing of the guild name or the match number.
        if (inv.sReqType == "friend") {
            inv.sText = n + Language("SocialMsg8");
        } else if (inv.sReqType == "guild") {
            inv.sText = ShortName(n) + ReplaceAll(Language("SocialMsg12"), "&p0", f.Text("guild_name"));
        } else if (inv.sReqType == "newhandMatch") {
            // Here the nickname itself fills the placeholder: "&p0 calls" with "Amy" gives "Amy
            // calls".
            inv.sText = ReplaceAll(Language("SocialMsg9"), "&p0", ShortName(n));
        } else if (inv.sReqType == "keywordMatch") {
            inv.sText = ShortName(n) + ReplaceAll(Language("SocialMsg10"), "&p0", f.Text("match_seq"));
        } else if (inv.sReqType == "hobbyMatch") {
            inv.sText = ShortName(n) + ReplaceAll(Language("SocialMsg11"), "&p0", f.Text("match_seq"));
        } else {
            return std::nullopt;
        }
        return inv;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RealTimeMsgUI::StartRealTimeMsg() {
    // Stopping comes before any queue is read: it returns a cut-short invitation to its queue,
    // where the loop below can find it again.
    StopRealTimeMsg();
    if (InGame() && g_bGameRTMsgDisable) return;
    for (;;) {
        g_bIsRunRealTimeMsg = true;
        // The coin and envelope texts stay in their slots while shown, and CloseQuestion empties
        // them. A question interrupted by a restart is therefore asked again with its full time.
        if (!g_sRecoveCoinMsg.empty()) return Enter(Banner::Coin, g_sRecoveCoinMsg);
        if (!g_sRedEnvelopMsg.empty()) return Enter(Banner::RedEnvelop, g_sRedEnvelopMsg);
        if (!g_sInviteFriendList.empty()) {
            // The raw record is kept while the question is open, so that StopRealTimeMsg can queue
            // it again if the banner is cut short.
            g_sInviteMsgTemp = g_sInviteFriendList.front();
            g_sInviteFriendList.pop_front();
            invitation_ = ReadInvitation(g_sInviteMsgTemp);
            if (invitation_) return Enter(Banner::Invite, invitation_->sText);
            ezPushDebugMeg("StartRealTimeMsg Error " + g_sInviteMsgTemp);
            // Without this, the next StopRealTimeMsg would put the unreadable record back into the
            // queue. The loop then tries the next message.
            g_sInviteMsgTemp.clear();
            g_bIsRunRealTimeMsg = false;
            continue;
        }
        if (!g_sRealTimerMsgList.empty()) {
            const std::string line = g_sRealTimerMsgList.front();
            g_sRealTimerMsgList.pop_front();
            return Enter(Banner::Broadcast, line);
        }
        if (!g_sRealTimerMsgList2.empty()) {
            const std::string record = g_sRealTimerMsgList2.front();
            g_sRealTimerMsgList2.pop_front();
            return Enter(Banner::Mood, record);
        }
        g_bIsRunRealTimeMsg = false;
        return;
    }
}

// In a game the banner fades in at g_iGameY; elsewhere it slides from parkY_ to shownY_, by
// default from 360 up to 297. Either way the end of the tween calls ShowRealTimeMsg.
void RealTimeMsgUI::Enter(Banner b, const std::string& sText) {
    auto clip = Clip(b);
    if (!clip) {
        ezPushDebugMeg("Proc == StartRealTimeMsg : No " + std::string(kClipNames[Index(b)]) +
                       ezUITag());
        g_bIsRunRealTimeMsg = false;
        return;
    }
    shown_ = b;
    bc::InlineFont::SetUIInlineFont(clip.get());
    if (b == Banner::Mood) {
        if (mood_) mood_->myText(sText);
    } else {
        SetTextIn(clip.get(), "Msg_txt", sText);
    }
    // Park hides the question clips in a game, so each entry must make its clip visible again.
    clip->setVisible(true);
    if (IsQuestion(b)) PlaySound("RevInviteSE");
    rt::TweenOptions o;
    o.owner = this;
    o.onComplete = [this] { ShowRealTimeMsg(); };
    if (InGame()) {
        clip->setY(g_iGameY);
        clip->setAlpha(0);
        rt::Tween::to(clip, g_iRealTimeMsgAnimeTime, {{"alpha", 1}}, o);
    } else {
        clip->setY(parkY_);
        clip->setAlpha(1);
        rt::Tween::to(clip, g_iRealTimeMsgAnimeTime, {{"y", shownY_}}, o);
    }
}

void RealTimeMsgUI::ShowRealTimeMsg() {
    if (!shown_) return;
    if (IsQuestion(*shown_)) {
        HoldQuestion();
        return;
    }
    rt::TweenOptions o;
    o.owner = this;
    // A read-only line takes about 6 s in all: 0.5 s to enter, 5 s of delay and 0.5 s to fade,
    // after which the next message starts.
    o.delay = g_iShowMsgTime;
    o.onComplete = [this] { StartRealTimeMsg(); };
    rt::Tween::to(Clip(*shown_), g_iRealTimeMsgAnimeTime, {{"alpha", 0}}, o);
}

// Needs shown_ to be set, which ShowRealTimeMsg checks. The buttons become active only now, after
// the entry animation has ended.
void RealTimeMsgUI::HoldQuestion() {
    const Banner b = *shown_;
    ArmButtons(b, true);
    secondsLeft_ = g_iQuestionTime;
    lastDecrease_ = 0;
    SetTextIn(Clip(b).get(), "Time_txt", std::to_string(secondsLeft_));
    // The clock's value is not drawn: its tween from 0 to 1 over 20 s serves as the timer, its
    // updates refreshing the seconds and its end closing the question.
    clock_->value = 0;
    rt::TweenOptions o;
    o.owner = this;
    o.ease = rt::Ease::linear();
    o.onUpdate = [this] { CountdownTick(); };
    o.onComplete = [this, b] { CloseQuestion(b); };
    rt::Tween::to(clock_, g_iQuestionTime, {{"value", 1}}, o);
}

void RealTimeMsgUI::CountdownTick() {
    if (!shown_) return;
    const int64_t now = rt::EventLoop::current().getTimer();
    // lastDecrease_ starts at 0, so with the timer at 30000 the first update passes at once and
    // the label goes from 20 to 19; later steps need at least 1000 ms each. The label may drift a
    // little, but the clock tween decides when the question ends.
    if (now - lastDecrease_ < 1000) return;
    lastDecrease_ = now;
    if (secondsLeft_ > 0) --secondsLeft_;
    SetTextIn(Clip(*shown_).get(), "Time_txt", std::to_string(secondsLeft_));
}

// Reached from an answer and from the time-out; a time-out sends nothing to the shell. The message
// is cleared before the fade, so neither the next StartRealTimeMsg nor a stop during the fade
// brings it back.
void RealTimeMsgUI::CloseQuestion(Banner b) {
    if (b == Banner::Invite) {
        g_sInviteMsgTemp.clear();
        invitation_.reset();
    } else if (b == Banner::Coin) {
        g_sRecoveCoinMsg.clear();
    } else {
        g_sRedEnvelopMsg.clear();
    }
    ArmButtons(b, false);
    // After an answer the clock is still running, and its end would close the question a second
    // time.
    rt::Tween::killTweensOf(clock_.get());
    rt::TweenOptions o;
    o.owner = this;
    o.onComplete = [this] { StartRealTimeMsg(); };
    // g_bIsRunRealTimeMsg stays true during the fade, so newly queued lines wait for its end.
    rt::Tween::to(Clip(b), g_iRealTimeMsgAnimeTime, {{"alpha", 0}}, o);
}

// The reply must go out before CloseQuestion, which resets invitation_. The coin reply carries the
// g_nBankSeq held at the moment of the press.
void RealTimeMsgUI::Answer(Banner b, int32_t iButton) {
    PlaySound("BtnSE");
    const bool bYes = iButton == 0;
    if (b == Banner::Invite && invitation_) {
        CallShell("Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND",
                  {rt::Value(invitation_->iHstID), rt::Value(invitation_->sNickname),
                   rt::Value(bYes), rt::Value(invitation_->iKeyTime),
                   rt::Value(invitation_->sReqType), rt::Value(std::string(kTag))});
    } else if (b == Banner::Coin) {
        CallShell("RevBankCoinAnswer", {rt::Value(bYes ? "YES" : "NO"), rt::Value(g_nBankSeq)});
    } else if (b == Banner::RedEnvelop) {
        CallShell("RevRedEnvelopAnswer", {rt::Value(g_iTermSeq)});
    }
    CloseQuestion(b);
}

// ---- buttons ------------------------------------------------------------------------------------

void RealTimeMsgUI::ArmButtons(Banner b, bool bOn) {
    // armed_ makes repeated calls harmless: listeners are not added twice, and StopRealTimeMsg can
    // disarm all three questions without knowing which one was open.
    if (!IsQuestion(b) || armed_[Index(b)] == bOn) return;
    armed_[Index(b)] = bOn;
    auto clip = Clip(b);
    for (int32_t i = 0; i < ButtonCount(b); ++i) {
        auto button = ClipIn(clip.get(), kButtons[static_cast<size_t>(i)]);
        if (!button) continue;
        button->gotoAndStop(rt::Value(1));
        button->setButtonMode(bOn);
        button->setMouseChildren(false);
        Arm(button, kClick, this, &RealTimeMsgUI::onButtonClick, bOn);
        Arm(button, kDown, this, &RealTimeMsgUI::onButtonDown, bOn);
        Arm(button, kUp, this, &RealTimeMsgUI::onButtonUp, bOn);
        // A finger or pointer that leaves a pressed button may be released elsewhere, so leaving
        // also puts the button back to frame 1.
        Arm(button, kOut, this, &RealTimeMsgUI::onButtonUp, bOn);
    }
}

void RealTimeMsgUI::onButtonDown(rt::Event& e) {
    if (auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget()))
        button->gotoAndStop(rt::Value(2));
}

void RealTimeMsgUI::onButtonUp(rt::Event& e) {
    if (auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget()))
        button->gotoAndStop(rt::Value(1));
}

void RealTimeMsgUI::onButtonClick(rt::Event& e) {
    // All question buttons share this handler, so the pressed one is found by comparing it with
    // the buttons of the shown banner. A click that arrives once the question has been closed
    // finds armed_ false and is ignored, which keeps it to one answer.
    if (!shown_ || !IsQuestion(*shown_) || !armed_[Index(*shown_)]) return;
    auto clip = Clip(*shown_);
    for (int32_t i = 0; i < ButtonCount(*shown_); ++i) {
        auto button = ClipIn(clip.get(), kButtons[static_cast<size_t>(i)]);
        if (button && button.get() == e.currentTarget()) {
            button->gotoAndStop(rt::Value(1));
            Answer(*shown_, i);
            return;
        }
    }
}

// ---- stopping and placing -----------------------------------------------------------------------

void RealTimeMsgUI::StopRealTimeMsg() {
    // The tweens go first: one left running would move a parked clip again, or its completion
    // would carry on the chain.
    for (size_t i = 0; i < kClipNames.size(); ++i)
        if (auto c = ClipIn(this, kClipNames[i])) rt::Tween::killTweensOf(c.get());
    rt::Tween::killTweensOf(clock_.get());
    g_bIsRunRealTimeMsg = false;
    shown_.reset();
    Park();
    for (Banner b : {Banner::Coin, Banner::RedEnvelop, Banner::Invite}) ArmButtons(b, false);
    // An invitation cut short is offered again later, after the ones already waiting.
    if (!g_sInviteMsgTemp.empty()) {
        // This push skips the size test of AddRealTimerMsg, so an invitation already accepted is
        // not lost when the queue is full.
        g_sInviteFriendList.push_back(g_sInviteMsgTemp);
        g_sInviteMsgTemp.clear();
        invitation_.reset();
    }
}

void RealTimeMsgUI::Park() {
    for (size_t i = 0; i < kClipNames.size(); ++i) {
        auto c = ClipIn(this, kClipNames[i]);
        if (!c) continue;
        const auto b = static_cast<Banner>(i);
        // In a game the clips wait at the place where they show, transparent, and the questions
        // are also made invisible so that their buttons are out of the way. Elsewhere they wait at
        // parkY_, opaque and ready to slide.
        if (InGame()) {
            c->setY(g_iGameY);
            c->setAlpha(0);
            if (IsQuestion(b)) c->setVisible(false);
        } else {
            c->setY(parkY_);
            c->setAlpha(1);
        }
    }
}

// Disallowing cuts the current banner, and later messages are only stored. Allowing starts nothing
// by itself unless bStartNow is set, and a banner already running is not interrupted.
void RealTimeMsgUI::SetRealTimeMsgAnime(bool bAllow, bool bStartNow) {
    g_bDoRunRealTimeMsg = bAllow;
    if (!bAllow) {
        StopRealTimeMsg();
    } else if (bStartNow && !g_bIsRunRealTimeMsg) {
        StartRealTimeMsg();
    }
}

void RealTimeMsgUI::SetNowWorkName(const std::string& sWork, bool bDisableInGames) {
    // The name must be set before StopRealTimeMsg runs below, since Park chooses its placement by
    // InGame.
    g_sNowWorkName = sWork;
    // Leaving a game undoes the height that SetAllMsgPos gave the banners there.
    if (sWork != "GameUI") {
        for (size_t i = 0; i < kClipNames.size(); ++i) {
            if (auto c = ClipIn(this, kClipNames[i])) {
                c->setX(defaultX_[i]);
                c->setY(defaultY_[i]);
            }
        }
        g_iGameY = defaultGameY_;
    }
    // The block holds only within "GameUI", so naming any other work lifts it. Lifting it does not
    // start the strip; stored messages wait for the next start.
    g_bGameRTMsgDisable = bDisableInGames && sWork == "GameUI";
    if (g_bGameRTMsgDisable) StopRealTimeMsg();
}

// Takes the height from a JSON object or a runtime object and ignores x: {"y": 120} sets g_iGameY
// to 120, and a JSON object without a numeric y leaves it as it was. The closing stop cuts the
// current banner and parks the clips, in a game at the new height and elsewhere at parkY_.
void RealTimeMsgUI::SetAllMsgPos(const rt::Value& mPoint) {
    double y = g_iGameY;
    if (mPoint.isJson() && mPoint.toJson().is_object()) {
        const rt::Json& p = mPoint.toJson();
        if (auto it = p.find("y"); it != p.end() && it->is_number()) y = it->get<double>();
    } else if (auto obj = mPoint.toObject()) {
        y = obj->getProperty("y").toDouble();
    }
    g_iGameY = y;
    for (size_t i = 0; i < kClipNames.size(); ++i)
        if (auto c = ClipIn(this, kClipNames[i])) c->setY(y);
    StopRealTimeMsg();
}

// ---- the shell ----------------------------------------------------------------------------------

void RealTimeMsgUI::CallShell(std::string_view sName, const rt::Args& args) {
    // A missing shell or a refused call ends in a debug message and is not reported to the caller,
    // so Answer still closes its question.
    auto shell = ezGetMainLoop();
    if (!shell || !shell->tryCallMethod(sName, args))
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No shell operation" + ezUITag());
}

void RealTimeMsgUI::PlaySound(std::string_view sName) {
    CallShell("PlayLobbySE", {rt::Value(std::string(sName)), rt::Value(false)});
}

}  // namespace lobby_screens
