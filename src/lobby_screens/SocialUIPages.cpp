// The social window's invitation page (add a friend by nickname, redeem an invitation code on the
// web service, share the own code by the LINE link, the Facebook invite), the page for a player
// without a guild with the retire button of a member, and the friend-gift pool page.
#include <algorithm>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "lobby_screens/RewardClips.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/io/Encoding.h"
#include "runtime/native/Navigation.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;
using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kOut = rt::MouseEvent::ROLL_OUT;
// The buttons are numbered 0 to 3, and those numbers are the cases of the switch in
// onInviteBtnClick. A higher count needs a further case there, since the default case ignores the
// click.
constexpr int32_t kInvitePageBtnMax = 4;
constexpr double kGiftBarFull = 220;
constexpr int32_t kInviteCodeWatch = 20;
constexpr double kFakerLoadingSeconds = 2;

}  // namespace

// Turns the collected amount into a bar width from 0 to 220. With a pool of 50 and a line of 200
// the result is 220 * 50 / 200 = 55. A pool above the line gives the full 220, and a negative pool
// is clamped to 0.
double SocialUI::GiftBarWidth(int64_t iPool, int64_t iLine) {
    // A line of 0 or less cannot be divided by: full when anything was collected, else empty.
    if (iLine <= 0) return iPool > 0 ? kGiftBarFull : 0;
    if (iPool > iLine) return kGiftBarFull;
    return std::clamp(kGiftBarFull * static_cast<double>(iPool) / static_cast<double>(iLine), 0.0,
                      kGiftBarFull);
}

// ---- the invitation page -----------------------------------------------------------------------

void SocialUI::PrepareInvitePage() {
    auto page = Part("SocialUI_mc.InvitePage_mc");
    if (!page) return;
    SetTextIn(ClipIn(page.get(), "InviteCode_mc").get(), "InviteMsg_txt", Lang("SocialMsg19"));
    SetTextIn(page.get(), "Friend_txt", Lang("SocialMsg25"));
    if (auto code = TextIn(page.get(), "InviteCode_txt")) {
        // Only digits can be typed, eight at most. The click handler puts this code into the web
        // query as it stands, so a wider character set here would also need escaping there.
        code->setRestrict("0-9");
        code->setMaxChars(8);
    }
}

// Showing refills the texts, empties both input fields and hides the social and rank pages on
// every call, even when the page is already up. The listeners, by contrast, change only when bShow
// differs from the last call.
void SocialUI::SetInvitePageStatus(bool bShow) {
    auto page = Part("SocialUI_mc.InvitePage_mc");
    if (!page) return;
    if (bShow) {
        SetTotalText("");
        // The parameter object can be absent, in which case the name and the code are shown as
        // empty texts.
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        SetTextIn(page.get(), "MyName_txt", gct ? gct->sNickname : std::string());
        SetTextIn(page.get(), "MyCode_txt", gct ? gct->sPlayerID : std::string());
        SetTextIn(page.get(), "Nickname_txt", "");
        SetTextIn(page.get(), "InviteCode_txt", "");
        for (const char* name : {"InviteCode_mc", "Fun1_mc", "InviteCode_txt"})
            if (auto part = page->childAs<rt::DisplayObject>(name)) part->setVisible(true);
        SetSocialPageStatus(false, "");
        SetRankPageStatus(false);
        SetLoadingMask(false);
    }
    // inviteArmed_ remembers whether the buttons listen, so repeated calls with the same value do
    // not arm or disarm them twice. The page check above comes first, so the flag keeps its old
    // value while the page does not exist.
    if (inviteArmed_ != bShow) {
        inviteArmed_ = bShow;
        for (int32_t i = 0; i < kInvitePageBtnMax; ++i) {
            auto btn = ClipIn(page.get(), FunName(i));
            if (!btn) continue;
            btn->setMouseChildren(false);
            btn->setButtonMode(bShow);
            // Back to the resting frame, so a button that was hidden while pressed does not come
            // back in its pressed frame 2.
            btn->gotoAndStop(rt::Value(1));
            Arm(btn, kDown, this, &SocialUI::onInviteBtnDown, bShow);
            Arm(btn, kOut, this, &SocialUI::onInviteBtnOut, bShow);
            Arm(btn, kClick, this, &SocialUI::onInviteBtnClick, bShow);
        }
    }
    page->setVisible(bShow);
}

void SocialUI::onInviteBtnDown(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(2));
}

// Leaving the button with the mouse held down produces no click on it, so the pressed frame has to
// be undone here as well as in the click handler.
void SocialUI::onInviteBtnOut(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(1));
}

// One handler serves all the buttons of the page; the number in the clip's name picks the action:
// 0 friend request, 1 invitation code, 2 LINE link, 3 Facebook invite.
void SocialUI::onInviteBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    auto page = Part("SocialUI_mc.InvitePage_mc");
    if (!btn || !page) return;
    PlayBtnSE(*this);
    btn->gotoAndStop(rt::Value(1));
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    const std::string nickname = gct ? gct->sNickname : std::string();
    const int64_t now = rt::EventLoop::current().getTimer();
    switch (FunNumber(btn->name())) {
        case 0: {
            const std::string wanted = TextOf(page.get(), "Nickname_txt");
            // The field is emptied before the checks, so the typed nickname is gone whether the
            // request is sent, refused as empty or held back by the cooldown.
            SetTextIn(page.get(), "Nickname_txt", "");
            if (wanted.empty()) {
                Box("Noraml", Lang("SocialMsg21"));
            } else if (now - g_iInviteFriendT1 >= g_iInviteFriendCD) {
                g_iInviteFriendT1 = now;
                // The chat server takes this private line as a friend request to that nickname.
                CallShell("Pkt_GCT2GWY_NTF_CHAT", {rt::Value("private"), rt::Value(wanted),
                                                   rt::Value(wanted), rt::Value("/加好友")});
            } else {
                Box("Normal", Lang("LobbyMsg4"));
            }
            break;
        }
        case 1: {
            const std::string code = TextOf(page.get(), "InviteCode_txt");
            SetTextIn(page.get(), "InviteCode_txt", "");
            if (code.empty()) {
                Box("Noraml", Lang("SocialMsg22"));
                break;
            }
            auto player = ezAs<PlayerParam>(ezGetPlayerParam());
            auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
            auto shell = ezGetMainLoop();
            // Checked before the loading page goes up, so leaving here does not strand the player
            // behind it.
            if (!player || !paths || !shell) break;
            ezSetLoadingPage(4);
            const rt::Value key = ezGetSessionKey();
            const rt::Value query =
                ezMakeWebURLEncode("hstID1=" + std::to_string(player->iHstID) + "&hstID2=" + code,
                                   key.isNull() ? "" : key.toString());
            // The nickname goes after the signed part, escaped, so "&", "=" or "#" in it cannot
            // change the request.
            const std::string url = paths->sSendInviteCodeUrl +
                                    (query.isNull() ? std::string() : query.toString()) +
                                    "&nickname1=" + rt::encodeURIComponent(nickname);
            // The watch is started before the request goes out, so it already covers the wait for
            // the answer. Pkt_WEB2GCT_RSP_INVITE_CODE ends it and changes the loading page from 4
            // to 1.
            ezStartWatchProcess("InviteCode", kInviteCodeWatch, kTag);
            if (!shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0),
                                                        rt::Value(kTag),
                                                        rt::Value("GCT2WEB_REQ_INVITE_CODE")}))
                ezPushDebugMeg("Proc == onInviteBtnClick : No bcSendHTTPReq" + ezUITag());
            break;
        }
        case 2: {
            const rt::Value lang = ezGetLanguageObj();
            auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
            const bool ios = lobby && lobby->sDeviceOS.find("iOS") != std::string::npos;
            // The texts are read as raw values instead of through Lang, so that a missing one can
            // be told by null and no incomplete link is opened.
            const rt::Value head = OrbAPI::RecordField(lang, "SocialMsg26");
            const rt::Value middle = OrbAPI::RecordField(lang, "SocialMsg27");
            const rt::Value tail = OrbAPI::RecordField(lang, ios ? "SocialMsg28" : "SocialMsg29");
            if (head.isNull() || middle.isNull() || tail.isNull()) {
                ezPushDebugMeg("Proc == LINE share : No Texts" + ezUITag());
                break;
            }
            // The link is head, escaped nickname, middle, player ID, tail. Only the nickname is
            // escaped here, so the three language texts must already be in URL form. The tail is
            // the one part that differs between iOS and other systems.
            rt::Navigation::navigateToURL(head.toString() + rt::encodeURIComponent(nickname) +
                                          middle.toString() + (gct ? gct->sPlayerID : std::string()) +
                                          tail.toString());
            break;
        }
        case 3:
            CallShell("SendGameInviteMsg",
                      {rt::Value("FB"), rt::Value(Lang("SocialMsg15")), rt::Value(Lang("SocialMsg16"))});
            break;
        default:
            break;
    }
}

// Success and failure are not told apart here: the reason text of the answer is shown in either
// case.
void SocialUI::Pkt_WEB2GCT_RSP_INVITE_CODE(const rt::Json& mPktObj) {
    ezKillWatchProcess();
    ezSetLoadingPage(1);
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    Box("Normal", f.Text("reason"));
}

// ---- the no-guild page and the retire button ---------------------------------------------------

void SocialUI::ShowNoGuildPage(bool bShow) {
    auto page = Part("SocialUI_mc.NoGuild_mc");
    if (!page) return;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    page->setVisible(bShow);
    page->gotoAndStop(rt::Value(player && player->bRecruitment ? 2 : 1));
    if (!bShow) return;
    StopScroll();
    SetRankPageStatus(false);
    SetInvitePageStatus(false);
    g_iSocialIndex = 0;
    HighlightTabs();
}

// Moves the page to the same frame 2 that ShowNoGuildPage picks for bRecruitment, without touching
// its visibility. The next ShowNoGuildPage call chooses the frame anew from the player object.
void SocialUI::ShowGuildtoAddPage() {
    if (auto page = Part("SocialUI_mc.NoGuild_mc")) page->gotoAndStop(rt::Value(2));
}

void SocialUI::ShowRetireGuildBtn(bool bShow) {
    auto btn = Part("SocialUI_mc.RetireGuild_mc");
    if (!btn) return;
    btn->setVisible(bShow);
    // Visibility is set on every call, but the listener and button mode change only when the state
    // does, which keeps the click handler from being armed twice.
    if (retireArmed_ == bShow) return;
    retireArmed_ = bShow;
    btn->setMouseChildren(false);
    btn->setButtonMode(bShow);
    Arm(btn, kClick, this, &SocialUI::onRetireClick, bShow);
}

void SocialUI::onRetireClick(rt::Event&) {
    const int64_t now = rt::EventLoop::current().getTimer();
    // A click within the cooldown is dropped without a message, unlike the friend request, which
    // shows a box.
    if (now - g_iSendJoinGuildT1 < g_iSendJoinGuildCD) return;
    // The cooldown starts when the question is shown, not when it is answered, so declining it
    // does not allow an immediate second try.
    g_iSendJoinGuildT1 = now;
    // The click itself sends nothing; the request goes out from the callback. The callback holds
    // this, so the window must still exist when the box calls it.
    Box("Noraml", Lang("SocialMsg23"), 1, [this](const rt::Args&) {
        onRetireGuild();
        return rt::Value();
    });
}

// Builds its query like the invitation code does, but with the player's own ID alone, and it
// raises no loading page and starts no watch.
void SocialUI::onRetireGuild() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto shell = ezGetMainLoop();
    if (!player || !paths || !shell) return;
    const rt::Value key = ezGetSessionKey();
    const rt::Value query = ezMakeWebURLEncode("hstID1=" + std::to_string(player->iHstID),
                                               key.isNull() ? "" : key.toString());
    const std::string url =
        paths->sRetireGuildLinkUrl + (query.isNull() ? std::string() : query.toString());
    if (!shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0),
                                                rt::Value(kTag), rt::Value("GCT2WEB_QUIT_GUILD")}))
        ezPushDebugMeg("Proc == onRetireGuild : No bcSendHTTPReq" + ezUITag());
}

// ---- the gift pool -----------------------------------------------------------------------------

void SocialUI::ShowGift(bool bShow) {
    auto gift = Part("SocialUI_mc.gift_mc");
    if (!gift) return;
    gift->setVisible(bShow);
    // Only the help button is armed here. The send button follows the pool packet's status through
    // ArmGiftSend, independent of whether the page is shown.
    if (giftHelpArmed_ == bShow) return;
    giftHelpArmed_ = bShow;
    if (auto help = gift->childAs<rt::DisplayObject>("Explanation_btn"))
        Arm(help, kClick, this, &SocialUI::onGiftHelpClick, bShow);
}

void SocialUI::ArmGiftSend(bool bOn) {
    auto send = Part("SocialUI_mc.gift_mc.send_gift_mc");
    // The flag changes only when the clip exists, so a call made before that leaves it as it was
    // and a later call can still arm the button.
    if (!send || giftSendArmed_ == bOn) return;
    giftSendArmed_ = bOn;
    send->setMouseChildren(false);
    send->setButtonMode(bOn);
    Arm(send, kClick, this, &SocialUI::onGiftSendClick, bOn);
}

// Redraws the whole gift page from one packet: bar width, amounts, message and send button. A pool
// of 50 with a line of 200 shows "50 / 200" beside a bar 55 wide.
void SocialUI::Pkt_GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL(const rt::Json& mPktObj) {
    // A loading page shown while the window waited for the pool stays up to 2 s after it.
    if (ezGetMainLoop()) ezStartWatchProcess("FakerLoading", static_cast<int32_t>(kFakerLoadingSeconds), kTag);
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    const int64_t pool = f.Int("pool");
    const int64_t line = f.Int("line");
    auto gift = Part("SocialUI_mc.gift_mc");
    if (!gift) return;
    if (auto bar = Part("SocialUI_mc.gift_mc.bar_mc")) {
        if (auto fill = bar->childAs<rt::DisplayObject>("pool_bar")) fill->setWidth(GiftBarWidth(pool, line));
        SetTextIn(bar.get(), "txt", std::to_string(pool) + " / " + std::to_string(line));
    }
    SetTextIn(gift.get(), "txt", f.Text("msg"));
    const std::string status = f.Text("status");
    auto send = Part("SocialUI_mc.gift_mc.send_gift_mc");
    if (!send) return;
    // The frame and the listener are changed together: 3 for processing, 2 for enable, 1 for
    // disable, and only frame 2 can be clicked. Any other status leaves the button as it was.
    if (status == "processing") {
        send->gotoAndStop(rt::Value(3));
        ArmGiftSend(false);
    } else if (status == "enable") {
        send->gotoAndStop(rt::Value(2));
        ArmGiftSend(true);
    } else if (status == "disable") {
        send->gotoAndStop(rt::Value(1));
        ArmGiftSend(false);
    }
}

void SocialUI::onGiftSendClick(rt::Event&) {
    CallShell("sendFriendGift");
    // Takes the same look as the "processing" status at once, without waiting for a packet, and
    // disarms the button so a second click cannot send again. The next packet with "enable" arms
    // it anew.
    if (auto send = Part("SocialUI_mc.gift_mc.send_gift_mc")) send->gotoAndStop(rt::Value(3));
    ArmGiftSend(false);
    Box("Normal", Lang("SocialMsg30"));
}

void SocialUI::onGiftHelpClick(rt::Event&) {
    CallLobby(*this, "EnterWebGiftHelp");
}

}  // namespace lobby_screens
