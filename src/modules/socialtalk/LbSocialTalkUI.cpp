/*
 * Runs the social-talk module's draggable icon and its window. ezDoInit makes the icon; a tap on
 * it leads through onIconRelease to controlWindow, which builds the window at the first opening,
 * later just shows or hides it, and asks again for what the current page needs. Packets come in
 * through ezRevProtocol, and Dispatch picks the handler by packet name and often by the page in
 * view. A sub-page has no field of its own: it is the current frame of its content clip. Icon and
 * window may both be null, so the code tests them before use.
 */
#include "modules/socialtalk/LbSocialTalkUI.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/socialtalk/Destructor.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Crypto.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextEvent.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

RT_REGISTER_CLASS("LbSocialTalkUI", LbSocialTalkUI);

using bc::GCTParameter;
using MobileLobby::LobbyData::PlayerParam;

namespace {

constexpr double kSpinnerMs = 3000;
// Longest way between press and release that still counts as a tap, the limit itself excluded: a
// move of 30 by 40 is exactly 50 and therefore a drag.
constexpr double kTapPixels = 50;
constexpr double kIconMaxY = 280;
// Stands in for the visible width in onIconRelease when there is no GCTParameter to work it out
// from.
constexpr double kNoFitWidth = 550;
// Pages of the window and the content clip each shows.
constexpr std::pair<int32_t, std::string_view> kPageContent[] = {
    {1, "mcGuild"}, {2, "mcTalk"}, {3, "mcMessage"}, {5, "mcChannel"}};

// The parts of a content clip that only some of its sub-pages show (bit N-1: sub-page N).
struct SubPagePart {
    std::string_view content;
    std::string_view part;
    int mask;
};
// GoSubPage sets these parts both ways, on and off. A mask of 3 means sub-pages 1 and 2, as for
// btnSearchOpen; a mask of 4 means sub-page 3 alone. A part missing from both tables keeps
// whatever visibility it has.
constexpr SubPagePart kSubPageParts[] = {
    {"mcGuild", "mcMakeGuild", 1},      {"mcGuild", "btnMakeGuild", 1},
    {"mcGuild", "mcJoinGuild", 1},      {"mcGuild", "mcJoinNewGuild", 1},
    {"mcGuild", "OrbSocialPage_mc", 2}, {"mcGuild", "txtGuildPeopleCount", 2},
    {"mcGuild", "mcGuildStatus", 2},    {"mcGuild", "mcTalkTankOne", 4},
    {"mcGuild", "mcTalkMaskOne", 4},    {"mcGuild", "txtEnterText_bg", 4},
    {"mcGuild", "txtEnterText", 4},     {"mcGuild", "btnPic", 4},
    {"mcGuild", "btnSend", 4},          {"mcTalk", "OrbSocialPage_mc", 1},
    {"mcTalk", "txtPeopleCount", 1},    {"mcTalk", "mcFriendStatus", 1},
    {"mcTalk", "mcFriendSort", 1},      {"mcTalk", "btnSearchOpen", 3},
    {"mcTalk", "mcTalkTank", 2},        {"mcTalk", "mcTalkMask", 2},
    {"mcTalk", "mcTalkTankOne", 4},     {"mcTalk", "mcTalkMaskOne", 4},
    {"mcTalk", "mcTitleName", 4},       {"mcTalk", "btnBackToTalkList", 4},
    {"mcTalk", "txtEnterText_bg", 4},   {"mcTalk", "txtEnterText", 4},
    {"mcTalk", "btnPic", 4},            {"mcTalk", "btnSend", 4},
};
// Shown by their own rules, hidden on every sub-page that does not hold them.
constexpr SubPagePart kSubPageHidden[] = {
    {"mcGuild", "PicPanel", 4}, {"mcTalk", "PicPanel", 4},      {"mcTalk", "mcTopBar", 3},
    {"mcTalk", "mc_talkmark", 4}, {"mcTalk", "mcNotTalkLog", 6},
};

// Walks the tree of movie clips and goes on below a control as well. Children of another type are
// passed over together with what they contain. It marks what is there at the time of the call, so
// clips added to the window later need their own marking.
void MarkControls(rt::DisplayObjectContainer& mClip) {
    for (int32_t i = 0; i < mClip.numChildren(); ++i) {
        auto child = mClip.getChildAt(i);
        auto* clip = dynamic_cast<rt::MovieClip*>(child.get());
        if (!clip) continue;
        if (LbSocialTalkUI::IsWindowControl(clip->name())) {
            // A control takes the tap itself, so the click handler sees its name.
            clip->setMouseChildren(false);
            clip->setButtonMode(true);
        }
        MarkControls(*clip);
    }
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

LbSocialTalkUI::LbSocialTalkUI() {
    setName("LbSocialTalkUI");
    // The module's own key: what it schedules is cancelled at its release, nothing else.
    SetOwnerKey(Owner());
    ezPushDebugMeg("Proc == LbSocialTalkUI" + std::string(g_sUIName));
}

LbSocialTalkUI::~LbSocialTalkUI() = default;

// The quoted names are what a lookup by name sees, as CallShell does with the shell's methods.
// Renaming a C++ member is harmless as long as its quoted name stays; changing the quoted name
// breaks whoever calls by it.
void LbSocialTalkUI::bindMembers(rt::ClassBinder<LbSocialTalkUI>& b) {
    using C = LbSocialTalkUI;
    b.field("g_iSocialIndex", &C::g_iSocialIndex)
        .field("g_hasFriendMessage", &C::g_hasFriendMessage)
        .field("g_NowChannelName", &C::g_NowChannelName)
        .field("g_reportSeq", &C::g_reportSeq)
        .field("g_iHstID", &C::g_iHstID)
        .field("g_hstName", &C::g_hstName)
        .field("g_VoiceNo", &C::g_VoiceNo)
        .field("g_selectFacebook", &C::g_selectFacebook)
        .field("g_Guild_Member_Title", &C::g_Guild_Member_Title)
        .field("g_TimerCount", &C::g_TimerCount)
        .field("g_getFriendListBo", &C::g_getFriendListBo)
        .field("g_getGuildListBo", &C::g_getGuildListBo)
        .field("sNowTalkPersonName", &C::sNowTalkPersonName)
        .field("g_selectHstID", &C::g_selectHstID)
        .method("sendPackage", &C::sendPackage)
        .method("controlWindow", &C::controlWindow)
        .method("openIconAndTalk", &C::openIconAndTalk)
        .method("strtLoadingTime", &C::strtLoadingTime)
        .method("sendFriendMember", &C::sendFriendMember)
        .method("sendGuildMember", &C::sendGuildMember)
        .method("messageFun", &C::messageFun, {std::string()})
        .method("callNeedHistory", &C::callNeedHistory, {int64_t{0}})
        .method("callMgaChannel", &C::callMgaChannel, {false})
        .method("send_GCT2MGA_NTF_CHANNEL_SPEAK_PL", &C::send_GCT2MGA_NTF_CHANNEL_SPEAK_PL)
        .method("send_GCT2GWY_NTF_CHAT", &C::send_GCT2GWY_NTF_CHAT)
        .method("send_GCT2GWY_NTF_CHAT_Guild", &C::send_GCT2GWY_NTF_CHAT_Guild)
        .method("sendReport", &C::sendReport)
        .method("sendMark", &C::sendMark)
        .method("sendInvFriend", &C::sendInvFriend)
        .method("sendInvGuild", &C::sendInvGuild)
        .method("sendInvYesNO", &C::sendInvYesNO)
        .method("SendSticker", &C::SendSticker)
        .method("CallGuildPageFun", &C::CallGuildPageFun)
        .method("CallmsgBoardPageFun", &C::CallmsgBoardPageFun)
        .method("showMakeGuild", &C::showMakeGuild)
        .method("showJoinGuild", &C::showJoinGuild)
        .method("ShowPlayerinfoWeb", &C::ShowPlayerinfoWeb);
}

// The icon is made only when there is none, so a second init keeps the one in place. SetIconListen
// has to follow MakeIcon because it skips a null icon. The window is not made here but by
// controlWindow, which spares a player who never opens it the cost.
void LbSocialTalkUI::ezDoInit() {
    EasyUI::ezDoInit();
    aTalkPersonListUnit.clear();
    aTalkPersonUnit.clear();
    aGuildTalkPersonListUnit.clear();
    aPicLoader.clear();
    g_sGame1List = StatusNames();
    if (!g_mcTalkIcon) MakeIcon();
    SetIconListen(true);
}

void LbSocialTalkUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    SetIconListen(false);
    // The release listener is not one of SetIconListen's: mcIconMouse adds it at a press. A module
    // released while a finger is still down would otherwise leave it on the stage.
    if (rt::Stage* s = stage())
        ezSetUIObjListen(false, *s, rt::MouseEvent::MOUSE_UP,
                         rt::Listener(this, &LbSocialTalkUI::onIconRelease), "stage");
    // destruct takes the clip apart but cannot clear the caller's pointer, so the field is reset
    // separately. From then on the null tests elsewhere treat icon and window as not made.
    for (auto* clip : {&g_mcTalkIcon, &g_mcTalkMain}) {
        barus(*clip);
        clip->reset();
    }
    clearPersonTalk();
    clearPersonListTalk();
    clearPicLoader();
    aPicLoader.clear();
    ezPrintListenList(g_sUIName);
}

// Undoes things from the outside in: first the gestures and scrollers, which work on clips inside
// the window, then the pictures, data and timers, and last the base release, which takes the clips
// themselves away. Moving the base call up would leave the scrollers to be disposed after their
// clips were taken apart.
void LbSocialTalkUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + std::string(g_sUIName));
    ReleaseListGesture();
    if (aGuildIconPersonTween) aGuildIconPersonTween->Dispose(g_sUIName);
    if (g_mChannelTalkTween) g_mChannelTalkTween->Dispose(g_sUIName);
    aGuildIconPersonTween.reset();
    g_mChannelTalkTween.reset();
    for (auto* tween : {&g_mTalkListTween, &g_mTalkTween, &g_mGuildTalkTween, &g_mRankTabTween}) {
        if (*tween) (*tween)->Dispose(g_sUIName);
        tween->reset();
    }
    ReleaseTitlePicture();
    ClearFriendData();
    ClearGuildData();
    loadTimers_.clear();
    listChecks_.clear();
    if (g_mPicLoader) {
        // The listeners go first, so that the unload on the next line cannot call back into a
        // module that is being taken down.
        SetPICLoaderListen(false);
        g_mPicLoader->Unload();
    }
    // ezDoRelease, the listener book, the base release and the module's own work cancelled.
    EasyUI::DisposeUI(sName);
    g_mcTalkIcon.reset();
    g_mcTalkMain.reset();
}

// ---- small shared operations ------------------------------------------------------------------

OrbAPI::PacketReader LbSocialTalkUI::Read(const rt::Json& mPktObj) {
    return OrbAPI::PacketReader(mPktObj, [this](const std::string& l) { Line(l); });
}

// The text is put together in a shared buffer that assign overwrites, so sMore must not be a view
// into that buffer: it would be gone before append reads it. Handing over two pieces spares the
// caller a joined temporary string, which counts for ezRevProtocol's line on each packet.
void LbSocialTalkUI::Line(std::string_view sMeg, std::string_view sMore) {
    LineBuffer().assign(sMeg).append(sMore).append(g_sUIName);
    PushBuiltLine();
}

// A missing shell and a missing method end the same way, with a log line and an empty Value, so a
// caller that uses the result has to be ready for an empty one.
rt::Value LbSocialTalkUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->hasMethod(sName)) {
        Line("Proc == " + std::string(sName) + " : No Find Function");
        return {};
    }
    return shell->callMethod(sName, aArgs);
}

std::string LbSocialTalkUI::OwnNickname() {
    auto gct = ezAs<GCTParameter>(ezGetGCTParam());
    return gct ? gct->sNickname : std::string();
}

// Gives 0 when there are no player parameters; a caller should read 0 as "not known" and not as a
// player's number.
int64_t LbSocialTalkUI::OwnID() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    return player ? player->iHstID : 0;
}

// A standard exception from sending ends as a log line here. The caller gets no sign of it, so
// code after the call must not assume that the packet went out.
void LbSocialTalkUI::sendPackage(const rt::Json& mPktObj) {
    try {
        ezDoSendPktProc(mPktObj, g_sUIName);
    } catch (const std::exception& e) {
        Line("Proc == sendPackage Error : " + std::string(e.what()));
    }
}

void LbSocialTalkUI::messageFun(const std::string& sText) {
    auto box = Part("mcBigMaskWindow");
    if (!box) return;
    // The box has a frame for pages 1 to 4; on page 5, the channel, it keeps the frame it last
    // had. The text field is looked up after the frame change, so the text goes into the field of
    // the frame now showing.
    const int32_t page = CurrentPage();
    if (page >= 1 && page <= 4) box->gotoAndStop(rt::Value(page));
    box->setVisible(true);
    if (auto text = box->childAs<rt::TextField>("txtMessage")) text->setText(sText);
}

void LbSocialTalkUI::ShowSpinner(bool bShow) {
    if (auto spinner = Part("mcLoading")) spinner->setVisible(bShow);
}

bool LbSocialTalkUI::SpinnerShown() const {
    auto spinner = Part("mcLoading");
    return spinner && spinner->visible();
}

bool LbSocialTalkUI::SpinnerTimeOutPending() const {
    return std::any_of(loadTimers_.begin(), loadTimers_.end(),
                       [](const auto& t) { return t && t->running(); });
}

// Only hides the spinner after kSpinnerMs; showing it is up to the caller. The listener holds the
// timer weakly, because a strong pointer inside the timer's own listener would keep the timer
// alive for ever. loadTimers_ is the owner, and the entry is erased once the timer has fired.
void LbSocialTalkUI::strtLoadingTime() {
    // Each call has its own time-out; an earlier one still hides the spinner when it fires.
    auto timer = std::make_shared<rt::Timer>(kSpinnerMs, 1, nullptr, Owner());
    std::weak_ptr<rt::Timer> weak = timer;
    timer->addEventListener(rt::Timer::TIMER_COMPLETE, [this, weak](rt::Event&) {
        ShowSpinner(false);
        std::erase_if(loadTimers_, [&](const auto& t) { return t == weak.lock(); });
    });
    loadTimers_.push_back(timer);
    timer->start();
}

// The window is hidden whichever value comes in; bShow decides about the icon alone. A login thus
// brings back the icon with the window closed, and the way back to the login hides both.
void LbSocialTalkUI::openIconAndTalk(bool bShow) {
    if (g_mcTalkIcon) g_mcTalkIcon->setVisible(bShow);
    if (g_mcTalkMain) g_mcTalkMain->setVisible(false);
}

void LbSocialTalkUI::SetRankPersonMoveListen(const std::string&) {}

void LbSocialTalkUI::barus(const std::shared_ptr<rt::DisplayObject>& mObj) { Destructor::destruct(mObj); }

void LbSocialTalkUI::ezSetUIMCListen(bool bAdd, rt::MovieClip& mMC, std::string_view sEvt,
                                     const rt::Listener& mFun, bool bButtonMode, bool bEnabledMode,
                                     bool bVisibleMode, bool bAlphaMode, double iAlpha,
                                     std::string_view sMCName) {
    // The quiet flag is on just for this one base call. The stage listeners go through
    // ezSetUIObjListen and so run without it.
    ezSetQuietRemovals(true);
    EasyUI::ezSetUIMCListen(bAdd, mMC, sEvt, mFun, bButtonMode, bEnabledMode, bVisibleMode, bAlphaMode,
                            iAlpha, sMCName);
    ezSetQuietRemovals(false);
}

void LbSocialTalkUI::SetPersonIconMoveListen(const std::string& sStatus) {
    // The sticker buttons take no taps while their panel is dragged.
    const bool bMoving = sStatus == bc::VTweenList::LIST_GESTURE_START;
    // The three contents are switched together, since one scroller serves whichever panel is in
    // use. A status other than the gesture's start gives the taps back.
    for (std::string_view content : {"mcGuild", "mcTalk", "mcChannel"}) {
        if (auto icons = Part(std::string(content) + ".PicPanel.mcIconMove"))
            icons->setMouseChildren(!bMoving);
    }
}

// ---- the clear operations ---------------------------------------------------------------------

void LbSocialTalkUI::clearPersonTalk() {
    // The slots are emptied but not erased, so the vector keeps its length and code that walks it
    // must expect null entries. The try sits inside the loop so that one failing row does not stop
    // the others.
    for (auto& row : aTalkPersonUnit) {
        try {
            if (row && row->parent()) row->parent()->removeChild(row.get());
            row.reset();
        } catch (const std::exception&) {
        }
    }
}

void LbSocialTalkUI::clearPersonListTalk() {
    for (auto& row : aTalkPersonListUnit) {
        try {
            if (row && row->parent()) {
                row->parent()->removeChild(row.get());
                row.reset();
            }
        } catch (const std::exception&) {
        }
    }
}

// Here the vector is emptied as well, so the next row passed to addGuildTalk starts again at index
// 0. The tank goes back to its starting height, because new rows would otherwise appear wherever
// the old list had been scrolled to.
void LbSocialTalkUI::clearGuildPersonListTalk() {
    for (auto& row : aGuildTalkPersonListUnit)
        if (row && row->parent()) row->parent()->removeChild(row.get());
    aGuildTalkPersonListUnit.clear();
    if (auto tank = Part("mcGuild.mcTalkTankOne")) tank->setY(69);
}

void LbSocialTalkUI::clearChannelPersonListTalk() {
    for (auto& row : aChannelTalkPersonListUnit)
        if (row && row->parent()) row->parent()->removeChild(row.get());
    aChannelTalkPersonListUnit.clear();
    if (auto tank = Part("mcChannel.mcTalkTankOne")) tank->setY(40);
}

void LbSocialTalkUI::clearPicLoader() {
    try {
        for (auto& loader : aPicLoader) {
            // An earlier clear may have left null slots behind, as the reset at the end of the
            // loop does; the vector itself is emptied by ezDoRelease.
            if (!loader) continue;
            if (loader->parent()) loader->parent()->removeChild(loader.get());
            loader->Unload();
            loader->Dispose();
            loader.reset();
        }
    } catch (const std::exception& e) {
        Line("Proc == clearPicLoader Error : " + std::string(e.what()));
    }
}

void LbSocialTalkUI::ClearFriendData() { g_mFriendData.clear(); }

void LbSocialTalkUI::ClearGuildData() { g_mGuildData.clear(); }

// ---- packet dispatch --------------------------------------------------------------------------

void LbSocialTalkUI::ezRevProtocol(const rt::Json& mPktObj) {
    // Read in place: the packet outlives the call.
    const auto protoField = mPktObj.is_object() ? mPktObj.find("proto") : mPktObj.end();
    // A packet that is no object, or whose proto is missing or no text, gets an empty name. That
    // matches no route, so it passes through without effect beyond the log line and the spinner.
    // The view points into mPktObj and must not be kept after the call.
    const std::string_view sProto = protoField != mPktObj.end() && protoField->is_string()
                                        ? std::string_view(protoField->get_ref<const std::string&>())
                                        : std::string_view();
    Line("Proc == ezRevProtocol : ", sProto);
    // The login packets are handled ahead of the window test below, because the icon has to appear
    // and vanish even when the window was never opened.
    if (sProto == "OrbLobbyBackToLogin") openIconAndTalk(false);
    if (sProto == "OrbLobbyLogin") openIconAndTalk(true);
    // Before the first opening every packet is dropped, chat notices included.
    if (!g_mcTalkMain) return;
    // Whatever packet arrives takes the spinner away, not just the answer to the request that
    // showed it.
    ShowSpinner(false);
    // A handler that throws costs its own packet and a log line; the next packet is handled as
    // usual.
    try {
        Dispatch(sProto, mPktObj);
    } catch (const std::exception& e) {
        Line("Proc == ezRevProtocol Error : " + std::string(sProto) + " : " + e.what());
    }
}

void LbSocialTalkUI::Dispatch(std::string_view sProto, const rt::Json& mPktObj) {
    using C = LbSocialTalkUI;
    auto page = [](int32_t p) { return [p](C& m, const rt::Json&) { return m.CurrentPage() == p; }; };
    // A missing result reads as -1 and so counts as a failure; it takes an explicit 0 to let the
    // packet through.
    auto resultOk = [](C& m, const rt::Json& pkt) { return m.Read(pkt).Int("result", -1) == 0; };
    using Cond = std::function<bool(C&, const rt::Json&)>;
    using Act = std::function<void(C&, const rt::Json&)>;
    // The route table is a function static, built once and shared by later calls and by any other
    // instance. Its functions therefore receive the module as a parameter; one that captured this
    // would go on pointing at the first instance after its release.
    struct Route {
        std::string_view proto;
        Cond when;  // null: always
        Act act;
    };
    // Name, the page condition that lets the packet through, and its handler.
    static const std::vector<Route> routes = {
        {"MGA2GCT_RSP_CHATLIST_PL", nullptr,
         [](C& m, const rt::Json& p) {
             // The unread mark is worked out before the page and result tests, so it is kept up to
             // date on any page. The button shows frame 2 only while the player is not on the talk
             // page already; the rows are rebuilt only when the list itself is in view.
             OrbAPI::PacketReader r = m.Read(p);
             const bool bUnread = m.askTalkList(r.Array("text"));
             if (auto btn = m.Part("btnTalk"))
                 btn->gotoAndStop(rt::Value(bUnread && m.CurrentPage() != 2 ? 2 : 1));
             m.g_hasFriendMessage = bUnread;
             if (m.CurrentPage() == 2 && m.SubPage("mcTalk") == 2 && r.Int("result", -1) == 0)
                 m.setTalkPersonList(p);
         }},
        {"MGA2GCT_RSP_CHAT_HISTORY_PL",
         [resultOk](C& m, const rt::Json& p) {
             // Sub-page 2 is allowed beside 3 because the answer may arrive while the list is
             // still showing, before the conversation has opened.
             const int32_t sub = m.SubPage("mcTalk");
             return m.CurrentPage() == 2 && (sub == 2 || sub == 3) && resultOk(m, p);
         },
         [](C& m, const rt::Json& p) { m.setTalkPerson(p); }},
        {"GWY2GCT_NTF_CHAT", nullptr,
         [](C& m, const rt::Json& p) {
             // The packet is const, so the time is added to a copy. It is the device's own time,
             // with the minutes padded and the hours not: five past nine becomes 9:05.
             rt::Json pkt = p;
             const rt::LocalTime now = rt::EventLoop::current().clock().localTime();
             pkt["date"] = std::to_string(now.hours) + ":" + (now.minutes < 10 ? "0" : "") +
                           std::to_string(now.minutes);
             const std::string channel = m.Read(p).Text("channel");
             if (channel != "private" && channel != "guild") return;
             // The icon is hidden while the window is open, so the mark is set out of sight and
             // shows when the window closes. onIconRelease sets frame 1 again.
             if (m.g_mcTalkIcon && !m.g_mcTalkIcon->visible())
                 m.g_mcTalkIcon->gotoAndStop(rt::Value(2));
             if (channel == "private") {
                 // The present length is the index of the new row, which puts it behind the
                 // existing ones.
                 m.addPersonTalk(pkt, static_cast<int32_t>(m.aTalkPersonUnit.size()));
             } else {
                 m.addGuildTalk(pkt, static_cast<int32_t>(m.aGuildTalkPersonListUnit.size()));
             }
         }},
        {"GWY2GCT_NTF_CHAT_RESULT", nullptr,
         [](C& m, const rt::Json& p) {
             // Why a chat line was refused, in the player's language.
             const auto result = m.Read(p).ReadResult("result");
             if (!result.ok()) m.messageFun(result.ReasonText("th"));
         }},
        {"MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", nullptr,
         [](C& m, const rt::Json& p) { m.setFriendListNew(p); }},
        {"MCI2GCT_RSP_MOBILE_GUILD_LIST_PL", nullptr,
         [](C& m, const rt::Json& p) { m.setGuildListNew(p); }},
        {"MGA2GCT_RSP_GUILD_HISTORY_PL",
         [resultOk](C& m, const rt::Json& p) {
             return m.CurrentPage() == 1 && m.SubPage("mcGuild") == 3 && resultOk(m, p);
         },
         [](C& m, const rt::Json& p) { m.setGuildTalkPersonList(m.Read(p).Array("text")); }},
        {"DBA2GCT_RSP_HST_ID_PL", nullptr,
         [](C& m, const rt::Json& p) { m.Pkt_DBA2GCT_RSP_HST_ID_PL(p); }},
        {"DBA2GCT_RSP_GUILD_SEQ_PL", nullptr,
         [](C& m, const rt::Json& p) { m.Pkt_DBA2GCT_RSP_GUILD_SEQ_PL(p); }},
        {"MAH2GCT_RSP_INVITE", nullptr,
         [](C& m, const rt::Json& p) { m.Pkt_MAH2GCT_RSP_INVITE(p); }},
        {"DBA2GCT_RSP_PLAYERINFO_PL", nullptr, [](C& m, const rt::Json& p) { m.doitPlayerinfo(p); }},
        {"GWY2GCT_RSP_MOBILE_RANK_LIST", nullptr,
         [](C& m, const rt::Json& p) { m.Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(p); }},
        {"MCI2GCT_RSP_PLAYER_INFO", nullptr,
         [](C& m, const rt::Json& p) { m.rev_MCI2GCT_RSP_PLAYER_INFO(p); }},
        {"MGA2GCT_RSP_ENTER_CHANNEL_PL", page(5),
         [](C& m, const rt::Json& p) { m.rev_MGA2GCT_RSP_ENTER_CHANNEL_PL(p); }},
        {"GWY2GCT_NTF_CHANNEL_SPEAK",
         [](C& m, const rt::Json& p) {
             // Lines from another channel are dropped, so g_NowChannelName has to be set before a
             // channel is asked for.
             return m.CurrentPage() == 5 && m.Read(p).Text("channel_name") == m.g_NowChannelName;
         },
         [](C& m, const rt::Json& p) {
             const auto rows = static_cast<int32_t>(m.aChannelTalkPersonListUnit.size());
             // Rows are added one at a time while the count is at or below the limit. Beyond it
             // the channel is requested afresh, which keeps a long stay in a busy channel from
             // piling up rows without end.
             if (rows <= kChannelRowLimit) {
                 m.addChannel(p, rows);
             } else {
                 m.callMgaChannel(m.g_NowChannelName, false);
             }
         }},
        {"MGA2GCT_RSP_CHANNEL_REPORT_PL", page(5),
         [](C& m, const rt::Json& p) { m.rev_MGA2GCT_RSP_CHANNEL_REPORT_PL(p); }},
        {"MGA2GCT_NTF_CHANNEL_SPEAK_PL", page(5),
         [](C& m, const rt::Json& p) { m.rev_MGA2GCT_NTF_CHANNEL_SPEAK_PL(p); }},
        {"MGA2GCT_NTF_CHANNEL_PING_PL", page(5),
         [](C& m, const rt::Json& p) { m.rev_MGA2GCT_NTF_CHANNEL_PING_PL(p); }},
    };
    for (const Route& r : routes) {
        if (r.proto != sProto) continue;
        // A condition that fails drops the packet for good: no later route is tried and nothing is
        // kept for when the page changes. A name without a route falls out of the loop silently.
        if (r.when && !r.when(*this, mPktObj)) return;
        r.act(*this, mPktObj);
        return;
    }
}

// ---- the icon ---------------------------------------------------------------------------------

void LbSocialTalkUI::MakeIcon() {
    auto domain = rt::ApplicationDomain::current();
    // Without the symbol the icon stays null and the module runs on without one; ezDoInit tries
    // again at its next call.
    if (!domain || !domain->hasDefinition(kIconSymbol)) {
        Line("Proc == MakeIcon : No " + std::string(kIconSymbol));
        return;
    }
    g_mcTalkIcon = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kIconSymbol));
    if (!g_mcTalkIcon) return;
    g_mcTalkIcon->gotoAndStop(rt::Value(1));
    g_mcTalkIcon->setX(0);
    g_mcTalkIcon->setY(200);
    addChild(g_mcTalkIcon);
}

// Adds or removes the same pair, so a call with false mirrors an earlier one with true. Either
// half is skipped when its object is missing, as the stage is while the module is off the display
// list.
void LbSocialTalkUI::SetIconListen(bool bAdd) {
    if (g_mcTalkIcon)
        ezSetUIMCListen(bAdd, *g_mcTalkIcon, rt::MouseEvent::MOUSE_DOWN,
                        rt::Listener(this, &LbSocialTalkUI::mcIconMouse), true);
    if (rt::Stage* s = stage())
        ezSetUIObjListen(bAdd, *s, rt::KeyboardEvent::KEY_DOWN,
                         rt::Listener(this, &LbSocialTalkUI::testKeyboard), "stage");
}

void LbSocialTalkUI::mcIconMouse(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    rt::Stage* s = stage();
    if (!mouse || !s || !g_mcTalkIcon) return;
    g_pIconDownUpDistance = {mouse->stageX, mouse->stageY};
    bIconDown_ = true;
    // The release is awaited on the stage and not on the icon, because the finger may be lifted
    // somewhere else after a drag.
    ezSetUIObjListen(true, *s, rt::MouseEvent::MOUSE_UP,
                     rt::Listener(this, &LbSocialTalkUI::onIconRelease), "stage");
    g_mcTalkIcon->startDrag();
}

void LbSocialTalkUI::onIconRelease(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    // bIconDown_ makes the release count once per press; a further MOUSE_UP without a press
    // changes nothing.
    if (!mouse || !g_mcTalkIcon || !bIconDown_) return;
    bIconDown_ = false;
    g_mcTalkIcon->gotoAndStop(rt::Value(1));
    g_mcTalkIcon->stopDrag();
    if (rt::Stage* s = stage())
        ezSetUIObjListen(false, *s, rt::MouseEvent::MOUSE_UP,
                         rt::Listener(this, &LbSocialTalkUI::onIconRelease), "stage");
    const double dx = mouse->stageX - g_pIconDownUpDistance.x;
    const double dy = mouse->stageY - g_pIconDownUpDistance.y;
    // A tap opens the window, yet the code below still runs, so the icon is also settled at an
    // edge and will be there when the window closes.
    if (std::hypot(dx, dy) < kTapPixels) controlWindow(true);
    // Touches are screen pixels; the icon's side is chosen in design units.
    auto gct = ezAs<GCTParameter>(ezGetGCTParam());
    // With iMobileModifyPosX 35 the width is 480 + 70 = 550. At scale 2 a release at pixel 600 is
    // design unit 300, right of the middle at 275, so an icon 60 wide goes to 490; a release at
    // pixel 500 is unit 250 and goes to 5.
    const double W = gct ? 480 + 2 * gct->iMobileModifyPosX : kNoFitWidth;
    const double scale = gct && gct->iMobileScale > 0 ? gct->iMobileScale : 1;
    const double target = mouse->stageX / scale <= W / 2 ? 5 : W - g_mcTalkIcon->width();
    // Height is held between 0 and kIconMaxY at once. For x the left limit is enough, since the
    // tween carries the icon to its edge from any place further right.
    if (g_mcTalkIcon->x() < 0) g_mcTalkIcon->setX(0);
    if (g_mcTalkIcon->y() < 0) g_mcTalkIcon->setY(0);
    if (g_mcTalkIcon->y() > kIconMaxY) g_mcTalkIcon->setY(kIconMaxY);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    // The owner key ties the slide to the module, so it is cancelled at the release together with
    // the other scheduled work.
    o.owner = Owner();
    rt::Tween::to(g_mcTalkIcon, 0.2, {{"x", target}}, o);
}

// ---- the window -------------------------------------------------------------------------------

void LbSocialTalkUI::MakeWindow() {
    auto domain = rt::ApplicationDomain::current();
    if (!domain || !domain->hasDefinition(kWindowSymbol)) {
        Line("Proc == controlWindow : No " + std::string(kWindowSymbol));
        return;
    }
    g_mcTalkMain = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kWindowSymbol));
    // Ends with g_mcTalkMain null when the symbol is no movie clip; controlWindow tests for that
    // after the call.
    if (!g_mcTalkMain) return;
    addChild(g_mcTalkMain);
    if (auto box = Part("mcBigMaskWindow")) box->setVisible(false);
    setMcTalkMainScreen();
    // A single listener on the window receives the clicks from the whole tree, and mcMainTalkMouse
    // tells the controls apart by name. That is why MarkControls has to run: without it a click
    // would report some inner part of a button.
    ezSetUIMCListen(true, *g_mcTalkMain, rt::MouseEvent::CLICK,
                    rt::Listener(this, &LbSocialTalkUI::mcMainTalkMouse));
    MarkControls(*g_mcTalkMain);
    if (auto title = Part("mcTalk.mcTitleName")) title->setMouseChildren(false);
    if (auto tank = Part("mcTalk.mcTalkTank"))
        if (auto mask = Part("mcTalk.mcTalkMask")) tank->setMask(mask);
    for (std::string_view content : {"mcGuild", "mcTalk"}) {
        // Goes to the frame the clip is already on. The point is the part tables: a fresh clip
        // shows all its parts at once until GoSubPage has hidden those of the other sub-pages.
        GoSubPage(content, SubPage(content));
        const std::string list = std::string(content) + ".OrbSocialPage_mc";
        if (auto layer = Part(list + ".ListLayer_mc"))
            if (auto mask = Part(list + ".ListMask_mc")) layer->setMask(mask);
    }
    // The rows and the stickers show only inside their areas.
    for (std::string_view content : {"mcGuild", "mcTalk", "mcChannel"}) {
        const std::string c(content);
        if (auto tank = Part(c + ".mcTalkTankOne"))
            if (auto mask = Part(c + ".mcTalkMaskOne")) tank->setMask(mask);
        if (auto icons = Part(c + ".PicPanel.mcIconMove"))
            if (auto mask = Part(c + ".PicPanel.mcIconMaskOne")) icons->setMask(mask);
    }
    UIScreenModify();
    if (auto control = Part("btnIControl")) control->setVisible(false);
    // The window starts on the channel page, so the switch in controlWindow takes case 5 at the
    // first opening.
    GoPage(5);
    if (auto label = Part("mcChannel.mcChannelName")) label->setVisible(false);
}

void LbSocialTalkUI::setMcTalkMainScreen() {
    // The page buttons take the taps themselves, never their children.
    for (std::string_view name : {"btnGuild", "btnTalk", "btnRank", "btnChannel", "btnClose"}) {
        if (auto btn = Part(name)) {
            btn->gotoAndStop(rt::Value(1));
            btn->setMouseChildren(false);
            btn->setButtonMode(true);
        }
    }
}

void LbSocialTalkUI::UIScreenModify() {
    if (g_bIsScreenModify || !g_mcTalkMain) return;
    auto gct = ezAs<GCTParameter>(ezGetGCTParam());
    // Returns before the flag is set, so a call made too early does not use up the single fitting
    // and a later one can still do it.
    if (!gct) return;
    g_bIsScreenModify = true;
    // Measured on the window alone: an icon left at the right edge would widen the module to
    // the whole visible width and leave the window unfitted.
    const double w = g_mcTalkMain->width();
    // Stays 0 when the modify value is -1, and the window then keeps its own size. With a stage
    // 960 wide and a window measuring 482, the branch for a screen that is not wide gives 960 /
    // (482 - 2) = 2.
    double scale = 0;
    if (gct->bIsWidthScreen) {
        if (gct->iMobileModifyPosX != -1) scale = gct->iMobileStageW / (w - 1.55);
    } else if (gct->iMobileModifyPosY != -1) {
        scale = gct->iMobileStageW / (w - 2);
    }
    if (scale <= 0) return;
    // A wide screen is as high as the design: scaled up in height too, the window's bottom row
    // (the inputs and their send buttons) would lie below the screen, so it widens only.
    const double scaleY = gct->bIsWidthScreen ? 1 : scale;
    // The icon takes the same factor both ways and so keeps its shape, even on a wide screen where
    // the window is stretched in width alone.
    if (g_mcTalkIcon) {
        g_mcTalkIcon->setScaleX(scale);
        g_mcTalkIcon->setScaleY(scale);
    }
    g_mcTalkMain->setScaleX(scale);
    g_mcTalkMain->setScaleY(scaleY);
    // The background lies inside the scaled window, so its height is given in units before
    // scaling: a stage 1600 high at scale 2 needs 800.
    if (!gct->bIsWidthScreen)
        if (auto bg = Part("mcBG")) bg->setHeight(gct->iMobileStageH / scale);
}

// Moves the window to the page's frame and shows the one matching content clip. A page absent from
// kPageContent, such as 4, hides all four.
void LbSocialTalkUI::GoPage(int32_t iPage) {
    if (!g_mcTalkMain) return;
    g_mcTalkMain->gotoAndStop(rt::Value(iPage));
    for (const auto& [page, content] : kPageContent)
        if (auto clip = Part(content)) clip->setVisible(page == iPage);
}

// A result of 0 means that the clip is missing; real frames start at 1, so 0 matches no sub-page.
int32_t LbSocialTalkUI::SubPage(std::string_view sContent) const {
    auto clip = Part(sContent);
    return clip ? clip->currentFrame() : 0;
}

void LbSocialTalkUI::GoSubPage(std::string_view sContent, int32_t iSub) {
    auto clip = Part(sContent);
    if (!clip) return;
    clip->gotoAndStop(rt::Value(iSub));
    // Sub-page 1 is bit 1, 2 is bit 2 and 3 is bit 4. On mcTalk's sub-page 2 the button with mask
    // 3 is shown (3 & 2) and the tank with mask 4 hidden (4 & 2 is 0). A number outside 1 to 3
    // gives no bit and hides the listed parts.
    const int bit = iSub >= 1 && iSub <= 3 ? 1 << (iSub - 1) : 0;
    for (const SubPagePart& p : kSubPageParts)
        if (p.content == sContent)
            if (auto part = clip->childAs<rt::DisplayObject>(p.part)) part->setVisible((p.mask & bit) != 0);
    // This table can hide but not show. On a sub-page that holds such a part it is left as it was,
    // and the code opening the page has to set it.
    for (const SubPagePart& p : kSubPageHidden)
        if (p.content == sContent && (p.mask & bit) == 0)
            if (auto part = clip->childAs<rt::DisplayObject>(p.part)) part->setVisible(false);
}

void LbSocialTalkUI::NewStickerPanelScroller(std::string_view sContent,
                                             const std::vector<double>& mArea) {
    // There is one scroller for the sticker panels, tied to the clips of one content, so changing
    // the content means disposing the old scroller and making a new one.
    if (aGuildIconPersonTween) aGuildIconPersonTween->Dispose(g_sUIName);
    aGuildIconPersonTween = std::make_unique<bc::VTweenList>([this](const std::string& l) { Line(l); });
    auto icons = Part(std::string(sContent) + ".PicPanel.mcIconMove");
    auto panel = Part(std::string(sContent) + ".PicPanel");
    if (!icons || !panel) return;
    aGuildIconPersonTween->ListGestureInit(
        icons, panel, mArea, [this](const std::string& s) { SetPersonIconMoveListen(s); });
}

// The area functions return references to function statics, made at the first call and valid from
// then on, so a scroller can be given one without a copy being kept in the module.
const std::vector<double>& LbSocialTalkUI::g_GuildIconDragArea() {
    static const std::vector<double> area = {3.45, 9.5, 450, 140};
    return area;
}

const std::vector<double>& LbSocialTalkUI::g_ChannelIconDragArea() {
    static const std::vector<double> area = {3.45, 10, 450, 140};
    return area;
}

const std::vector<double>& LbSocialTalkUI::g_ChannelTalkListDragArea() {
    static const std::vector<double> area = {55, 40, 480, 220};
    return area;
}

// Closing hides the window and destroys nothing: page, sub-page and rows are still there at the
// next opening. Opening then repeats the requests of the current page, since its data may have
// aged in the meantime.
void LbSocialTalkUI::controlWindow(bool bShow) {
    if (!bShow) {
        if (g_mcTalkIcon) g_mcTalkIcon->setVisible(true);
        if (g_mcTalkMain) g_mcTalkMain->setVisible(false);
        return;
    }
    if (g_mcTalkIcon) g_mcTalkIcon->setVisible(false);
    if (!g_mcTalkMain) MakeWindow();
    if (!g_mcTalkMain) return;
    switch (CurrentPage()) {
        case 1: {
            callNeedHistory("ALL_PERSON");
            auto player = ezAs<PlayerParam>(ezGetPlayerParam());
            // Missing player parameters count as having no guild. Then sub-page 1 is shown and the
            // guild number asked for; with a guild, the member list and the guild talk are
            // requested and sub-page 3 opens.
            if (!player || player->iGuildID <= 0) {
                GoSubPage("mcGuild", 1);
                Pkt_GCT2DBA_REQ_GUILD_SEQ_PL();
            } else {
                sendGuildMember();
                callNeedHistory("GUILD");
                GoSubPage("mcGuild", 3);
                if (auto input = Part<rt::TextField>("mcGuild.txtEnterText")) input->setText("");
                SetInputGuard("mcGuild");
                // Needed because PicPanel belongs to the parts that GoSubPage leaves alone on
                // sub-page 3; without this line the panel could still be open from last time.
                if (auto panel = Part("mcGuild.PicPanel")) panel->setVisible(false);
                NewStickerPanelScroller("mcGuild");
            }
            break;
        }
        case 2:
            // Goes back to the talk list even if a conversation was open at closing. It comes
            // before the request because the chat list route fills in rows only on this sub-page.
            GoSubPage("mcTalk", 2);
            callNeedHistory("ALL_PERSON");
            if (auto panel = Part("mcTalk.mcPlayerInfo")) panel->setVisible(false);
            break;
        case 3:
            g_iSocialIndex = 2;
            break;
        case 5:
            g_iSocialIndex = 3;
            for (std::string_view part : {"mcChannel.mcShowName", "mcChannel.PicPanel",
                                          "mcChannel.mcPlayerInfo"})
                if (auto clip = Part(part)) clip->setVisible(false);
            // Set ahead of the request, because Dispatch compares incoming channel lines with this
            // name and would drop them under the old one.
            g_NowChannelName = "mahjong";
            callMgaChannel("mahjong", false);
            NewStickerPanelScroller("mcChannel");
            break;
        default:
            break;
    }
    g_mcTalkMain->setVisible(true);
}

// ---- friend and guild list requests with their check -----------------------------------------

void LbSocialTalkUI::sendFriendMember() {
    // The spinner goes away with the next packet that arrives or, at the latest, when the list
    // check finds its flag set. The old entries are cleared first so that a new answer does not
    // mix with them.
    ShowSpinner(true);
    g_mFriendData.clear();
    g_iFriendDataCount = 0;
    StartListCheck(true);
    Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("FRIEND", -1);
}

void LbSocialTalkUI::sendGuildMember() {
    ShowSpinner(true);
    StartListCheck(false);
    g_mGuildData.clear();
    g_iGuildDataCount = 0;
    Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("GUILD", -1);
}

void LbSocialTalkUI::StartListCheck(bool bFriend) {
    // The timer ticks three times and completes after the last tick, so the friend list is checked
    // once after about 3 x 1000 ms and the guild list after about 3 x 3000 ms. As in
    // strtLoadingTime, the listener holds the timer weakly and listChecks_ owns it.
    auto timer = std::make_shared<rt::Timer>(bFriend ? 1000 : 3000, 3, nullptr, Owner());
    std::weak_ptr<rt::Timer> weak = timer;
    // The counter is shared by both lists, so starting a check for one resets it for the other
    // too.
    g_TimerCount = 0;
    timer->addEventListener(rt::Timer::TIMER_COMPLETE, [this, weak, bFriend](rt::Event&) {
        onListCheck(bFriend);
        std::erase_if(listChecks_, [&](const auto& t) { return t == weak.lock(); });
    });
    listChecks_.push_back(timer);
    timer->start();
}

void LbSocialTalkUI::onListCheck(bool bFriend) {
    // The window may have been released between the request and the check.
    if (!g_mcTalkMain) return;
    // A reference, so that setting it to false below clears the member itself; the next check then
    // looks for a new arrival and not the old one.
    bool& bArrived = bFriend ? g_getFriendListBo : g_getGuildListBo;
    if (bArrived) {
        ShowSpinner(false);
        bArrived = false;
    } else if (g_TimerCount >= 3) {
        ShowSpinner(false);
    } else {
        Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(bFriend ? "FRIEND" : "GUILD", -1);
        ++g_TimerCount;
    }
}

}  // namespace modules::socialtalk
