// The race profile card: the record (its fields, the button rule, the own-coin refresh), the
// buttons with their tap guards, the statistics plug-in kept per game type, the three pictures
// through the one picture-address check, the reveal window's opening and closing and the two
// statistics pages.
#include "modules/race/table/MobileGame/EQProfileUI.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/LanguageText.h"
#include "OrbAPI/PacketReader.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "modules/race/table/MobileGame/EQSocialUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQProfileUI", EQProfileUI);

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

namespace {

// Scale of the reveal window before it opens: a twentieth of its size, from which the opening
// tween grows it.
constexpr double kWaitingScale = 0.05;
constexpr int32_t kRetries = 2;
// Used for the statistics plug-in; the pictures pass -1 in the same place.
constexpr int32_t kInfoListTimeout = 10;

// ShowAvatarFrame asks this before it jumps, because the avatar id comes from the record and may
// have no frame of its own.
bool HasLabel(const rt::MovieClip& mc, std::string_view label) {
    for (const auto& l : mc.currentLabels())
        if (l.name == label) return true;
    return false;
}

rt::Ease ExpoOut() { return rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out); }

// The record's id as text: digits only, else "".
std::string IdText(const rt::Json& record, std::string_view key) {
    if (!record.is_object() || !record.contains(key)) return {};
    const rt::Json& v = record[std::string(key)];
    std::string s;
    // An integer and a string give the same text, so 42 and "42" both come out as "42". A value of
    // another type, such as 4.5 or null, leaves the text empty.
    if (v.is_number_integer()) s = std::to_string(v.get<int64_t>());
    else if (v.is_string()) s = v.get<std::string>();
    return OrbAPI::IsDigits(s) ? s : std::string();
}

}  // namespace

EQProfileUI::EQProfileUI() {
    stop();
    for (const char* b : {"Fun5_mc", "Fun6_mc"})
        if (auto c = Clip(b)) c->setVisible(false);
    auto content = childAs<rt::MovieClip>("Profile_mc");
    auto window = childAs<rt::MovieClip>("Change_mc");
    // The window masks the content: the card shows only where Change_mc covers it. Opening and
    // closing the card therefore comes down to scaling Change_mc.
    if (content && window) content->setMask(window);
    // The three picture loaders are made here once and used again for each record. LoadPictures,
    // LoadMyPic and UnloadPictures use them without a null test, so they must not be reset while
    // the card lives.
    g_mPicLoader = std::make_shared<bc::PicLoader>();
    g_mGuildPicLoader = std::make_shared<bc::PicLoader>();
    g_mMedalPicLoader = std::make_shared<bc::PicLoader>();
}

EQProfileUI::~EQProfileUI() = default;

void EQProfileUI::bindMembers(rt::ClassBinder<EQProfileUI>& b) {
    using C = EQProfileUI;
    b.method("CloseProfileUI", &C::CloseProfileUI)
        .field("g_iPlayerID", &C::g_iPlayerID)
        .field("g_sPlayerName", &C::g_sPlayerName)
        .field("g_bIsFriend", &C::g_bIsFriend);
}

// Paths are relative to Profile_mc, so "Info_mc" finds Profile_mc.Info_mc. Change_mc and
// AnimeEff_mc lie outside it and are fetched with childAs directly. Callers test the result, since
// a layout may lack the part.
std::shared_ptr<rt::MovieClip> EQProfileUI::Clip(std::string_view sPath) const {
    return childAs<rt::MovieClip>("Profile_mc." + std::string(sPath));
}
std::shared_ptr<rt::TextField> EQProfileUI::Text(std::string_view sPath) const {
    return childAs<rt::TextField>("Profile_mc." + std::string(sPath));
}
std::string EQProfileUI::Lang(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}
void EQProfileUI::Box(const std::string& sText) { ezSetMegBoxStatus(true, "Normal", sText, 0); }
// A missing lobby or method leaves a debug message and nothing else; the caller is not told that
// the call failed.
void EQProfileUI::CallLobby(std::string_view sMethod, const rt::Args& args) {
    auto lobby = ezGetInterface("LobbyUI");
    if (!lobby || !lobby->tryCallMethod(sMethod, args))
        ezPushDebugMeg("Proc == CallLobby : No " + std::string(sMethod) + ezUITag());
}
// The plug-in's root for the current game type, or null. SetProfileData takes null to mean that
// the record has to wait for the plug-in.
std::shared_ptr<rt::DisplayObject> EQProfileUI::InfoRoot() const {
    auto it = g_mInfoList_mc.find(g_sNowGameType);
    return it == g_mInfoList_mc.end() || !it->second ? nullptr : it->second->GetSwfControl();
}
// Without a running event loop the time is 0. The two tap guards compare differences of this
// value.
int64_t EQProfileUI::Now() const {
    return rt::EventLoop::hasCurrent() ? rt::EventLoop::current().getTimer() : 0;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void EQProfileUI::ezDoInit() {
    UIScreenModify();
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    // Must be set before LoadInfoList, which uses the game type as the key of both the loader and
    // its loaded flag.
    g_sNowGameType = orb ? orb->sGameType : std::string();
    g_iLoadSWFMode = lobby && lobby->sPlatform == "ios" ? 0 : 1;
    LoadInfoList();
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (auto window = childAs<rt::MovieClip>("Change_mc")) {
        // The window is centred on the stage width so that it grows from the middle; without the
        // parameters a width of 480 puts it at x 240.
        window->setX((gct ? gct->iMobileStageW : 480) / 2);
        window->setScaleX(kWaitingScale);
        window->setScaleY(kWaitingScale);
    }
    if (auto eff = childAs<rt::MovieClip>("AnimeEff_mc")) eff->setX(0);
    // Content and background start fully transparent and are faded in by SetChangeUIAnime, so the
    // card can be filled from the record before it is seen.
    if (auto content = childAs<rt::MovieClip>("Profile_mc")) content->setAlpha(0);
    if (auto bg = Clip("BG_mc")) bg->setAlpha(0);
}

void EQProfileUI::ezDoRelease() {
    // Input goes first, while the gesture still exists, because SetUIListen takes the listener off
    // that object. The plug-in loaders are left alone here, so a later visit with the same game
    // type can use them again; DisposeUI is what ends them.
    SetUIListen(false);
    StopAnime({"AnimeEff_mc", "Profile_mc", "Profile_mc.BG_mc", "Change_mc", "Profile_mc.Info_mc"});
    if (g_mGesture) {
        g_mGesture->dispose();
        g_mGesture.reset();
    }
    UnloadPictures();
    ezPrintListenList(ezUITag());
}

void EQProfileUI::DisposeUI(std::string_view sName) {
    // The release has to come before the loaders are disposed, since it still takes listeners off
    // the picture loaders and unloads them.
    ezDoRelease();
    for (auto* l : {&g_mPicLoader, &g_mGuildPicLoader, &g_mMedalPicLoader})
        if (*l) (*l)->Dispose();
    for (auto& [type, loader] : g_mInfoList_mc)
        if (loader) loader->Dispose();
    ezPrintListenList(sName);
    ezDisposeUI(ezUITag());
}

void EQProfileUI::UIScreenModify() {
    // The layout is adjusted once. The flag is set further down, after the parameters and the
    // content have been found, so a call that comes too early can be repeated; a second scaling
    // pass is ruled out.
    if (g_bIsScreenModify || !ezGetMainLoop()) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto content = childAs<rt::MovieClip>("Profile_mc");
    if (!gct || !content) return;
    g_bIsScreenModify = true;
    if (auto bg = Clip("BG_mc")) {
        bg->setWidth(gct->iMobileStageW);
        bg->setHeight(gct->iMobileStageH);
    }
    if (gct->bIsWidthScreen) {
        // The two resting heights of the statistics pages, first page then second. ResetInfoPages
        // and onGestureChanged read them, so they have to match the layout chosen here.
        g_iInfoPagePosY = {90, -100};
        if (auto info = Clip("Info_mc")) info->setY(90);
        // The wide layout is drawn for a height of 270: a stage 540 high gives a scale of 2. Both
        // axes take the same factor, which keeps the proportions.
        const double s = gct->iMobileStageH / 270;
        content->setScaleX(s);
        content->setScaleY(s);
    } else {
        // The other screen shape has its own layout on the second frame of the content, so nothing
        // is scaled.
        content->gotoAndStop(rt::Value(2));
    }
}

void EQProfileUI::StopAnime(std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (auto c = childAs<rt::DisplayObject>(p)) rt::Tween::killTweensOf(c.get());
}

// ---- the record --------------------------------------------------------------------------------

void EQProfileUI::ezRevProtocol(const rt::Json& mObj) {
    // Until the card is built there is nothing to fill, so the packet is dropped with a debug
    // message.
    if (!ezGetMainLoop()) {
        ezPushDebugMeg("Proc == ezRevProtocol : Profile Not Build" + ezUITag());
        return;
    }
    // Anything that is not an object with a text "proto" gives an empty name, which then falls
    // into the ignored case below instead of throwing.
    const std::string proto = mObj.is_object() && mObj.contains("proto") && mObj["proto"].is_string()
                                  ? mObj["proto"].get<std::string>() : std::string();
    if (proto != "WEB2GCT_RSP_PLAYERINFO") {
        ezPushDebugMeg("Proc == ezRevProtocol : ignored " + proto + ezUITag());
        return;
    }
    try {
        ezKillWatchProcess();
        // The mere presence of this key, whatever its value, ends the handling: the player gets a
        // message and no field of the card is touched.
        if (mObj.contains("verifiedMsg")) {
            ezSetLoadingPage(1);
            Box(Lang("ProfileMsg1"));
            return;
        }
        // Whatever this throws, from a bad field or from the plug-in, lands in RecordFailed. By
        // then part of the card may already be filled.
        SetProfileData(mObj);
    } catch (const std::exception& e) {
        RecordFailed(e.what());
    }
}

void EQProfileUI::RecordFailed(const std::string& sWhy) {
    ezPushDebugMeg("Proc == ezRevProtocol Error : " + sWhy + ezUITag());
    // The waiting record is dropped so that a plug-in that finishes loading later does not fill
    // and open a card that has already failed.
    g_mInfoListData = nullptr;
    ezSetLoadingPage(1);
    // The box may be answered after the card is gone. The callback holds a plain pointer to the
    // card, so it tests this weak reference before using it.
    std::weak_ptr<const void> alive = lifetime();
    ezSetMegBoxStatus(true, "Normal", Lang("ProfileMsg1") + " Code : 1", 0, {}, false,
                      [this, alive](const rt::Args&) {
                          if (alive.lock()) CallLobby("LeaveProfileUI");
                          return rt::Value();
                      });
}

void EQProfileUI::SetProfileData(const rt::Json& mRecord) {
    for (const char* b : {"Fun5_mc", "Fun6_mc"})
        if (auto c = Clip(b)) c->gotoAndStop(rt::Value(1));
    OrbAPI::PacketReader r(mRecord, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    g_bDefaultGuildPic = r.OptText("guild_type") != "normal";
    // A card that is not on the display stops here, before any of the previous record's data is
    // cleared.
    if (!ezGetMainLoop() || !parent()) {
        ezPushDebugMeg("Proc == SetProfileData : UI Not Add" + ezUITag());
        return;
    }
    ResetInfoPages();
    // The old values are wiped before the new ones are read. If a read below throws, the card does
    // not go on showing the previous player's name, level or coins.
    g_sAvatarID.clear();
    g_bIsFriend = false;
    for (const char* t : {"Name_txt", "Level_txt", "Coin_txt"})
        if (auto f = Text(t)) f->setText("");
    auto root = InfoRoot();
    if (root) root->callMethod("ClearProfileInfo");

    g_iPlayerID = r.Int("id");
    // "-1" stands for no fb_id. LoadMyPic and AvatarAddress test for the same text, so it must
    // stay the default in all three places.
    g_sPlayerFBID = r.OptText("fb_id", "-1");
    g_sPlayerName = r.Text("name");
    g_sAvatarID = r.Text("avatar_id");
    g_bIsFriend = r.OptFlag("is_friend");
    // Needs the id and the friend flag read just above: the rule compares the id with the player's
    // own and picks the friend button from the flag.
    ApplyBtnRule();
    const int64_t coin = r.Int("coin");
    if (auto f = Text("Name_txt")) f->setText(g_sPlayerName);
    if (auto f = Text("Level_txt")) f->setText(r.Text("level"));
    rt::Value shown;
    auto shell = ezGetMainLoop();
    // The shell formats the coins with a comma as separator. If there is no shell or it lacks the
    // method, the plain digits are shown, so 1234567 stays "1234567".
    if (shell && shell->tryCallMethod("bcSetBounsFormat", {rt::Value(std::to_string(coin)), rt::Value(",")}, &shown)) {
        if (auto f = Text("Coin_txt")) f->setText(shown.toString());
    } else if (auto f = Text("Coin_txt")) {
        f->setText(std::to_string(coin));
    }
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // The player's own card also serves as a coin refresh. The stored amount is changed first, so
    // a second record with the same coins no longer differs and sends the lobby nothing.
    if (player && g_iPlayerID == player->iHstID && coin != player->iPlayCoin) {
        player->iPlayCoin = coin;
        auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
        // The bar clears its member level when given none: the player's own goes with the coins.
        CallLobby("UpdateLobbyPlayerInfo",
                  {rt::Value(""), rt::Value(""), rt::Value(coin), rt::Value(player->sMemberLevel),
                   rt::Value(""),
                   rt::Value(static_cast<int64_t>(lobby ? lobby->iOrbNotification : 0))});
    }
    // A record goes to the plug-in in one of two ways: directly when its root is there, or held in
    // this member until onLoadInfoListFinish hands it over. Clearing it first keeps an older
    // record from being delivered afterwards.
    g_mInfoListData = nullptr;
    if (root) {
        root->callMethod("SetProfileInfo", {rt::Value(mRecord)});
    } else {
        g_mInfoListData = mRecord;
    }
    LoadPictures(mRecord);
    ezSetLoadingPage(1);
    // Only mode 0 opens the card; other modes just refresh it. With the plug-in still loading the
    // opening is left to onLoadInfoListFinish, so the card does not open without its statistics.
    if (r.OptInt("mode") == 0 && root) SetChangeUIAnime(true);
}

void EQProfileUI::ApplyBtnRule() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (!player) return;
    auto show = [&](const char* b, bool v) {
        if (auto c = Clip(b)) c->setVisible(v);
    };
    // The player's own card hides buttons 1 to 3. On another player's card exactly one of Fun2
    // (add friend) and Fun3 (remove friend) is shown, and the store button Fun4 is hidden. Fun0
    // and Fun7 are not touched.
    if (g_iPlayerID == player->iHstID) {
        for (const char* b : {"Fun1_mc", "Fun2_mc", "Fun3_mc"}) show(b, false);
    } else {
        show("Fun1_mc", false);
        show("Fun2_mc", !g_bIsFriend);
        show("Fun3_mc", g_bIsFriend);
        show("Fun4_mc", false);
    }
}

// ---- buttons -----------------------------------------------------------------------------------

void EQProfileUI::SetFunBtnListen(bool bAdd) {
    // Visibility has to be settled before the loop, which gives listeners to visible buttons and
    // skips hidden ones.
    if (bAdd) ApplyBtnRule();
    // The numbers may have gaps: a button that the layout lacks is skipped.
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto b = Clip("Fun" + std::to_string(i) + "_mc");
        if (!b) continue;
        // The old listeners come off even when adding, so repeated calls with true do not stack a
        // second set on the same button.
        for (auto [ev, fn] : {std::pair{rt::MouseEvent::MOUSE_DOWN, &EQProfileUI::onFunBtnDown},
                              std::pair{rt::MouseEvent::ROLL_OUT, &EQProfileUI::onFunBtnOut},
                              std::pair{rt::MouseEvent::CLICK, &EQProfileUI::onFunBtnClick}})
            ezSetUIMCListen(false, *b, ev, rt::Listener(this, fn));
        if (!bAdd) continue;
        // Presses on pictures or text inside the button then count as presses on the button
        // itself.
        b->setMouseChildren(false);
        b->gotoAndStop(rt::Value(1));
        if (!b->visible()) continue;
        for (auto [ev, fn] : {std::pair{rt::MouseEvent::MOUSE_DOWN, &EQProfileUI::onFunBtnDown},
                              std::pair{rt::MouseEvent::ROLL_OUT, &EQProfileUI::onFunBtnOut},
                              std::pair{rt::MouseEvent::CLICK, &EQProfileUI::onFunBtnClick}})
            ezSetUIMCListen(true, *b, ev, rt::Listener(this, fn), true);
    }
}

// Frame 2 is the pressed look and frame 1 the resting one; rolling out or clicking brings frame 1
// back.
void EQProfileUI::onFunBtnDown(rt::Event& e) {
    if (auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget())) c->gotoAndStop(rt::Value(2));
}
void EQProfileUI::onFunBtnOut(rt::Event& e) {
    if (auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget())) c->gotoAndStop(rt::Value(1));
}

void EQProfileUI::onFunBtnClick(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
    c->gotoAndStop(rt::Value(1));
    // The number in the clip's name picks the action, so "Fun2_mc" leads to AddFriend. Renaming a
    // clip changes what it does.
    switch (NumberInName(c->name())) {
        case 0: CloseProfileUI(); break;
        case 2: AddFriend(); break;
        case 3:
            // The removal is not carried out here: the tap opens a question box of its own kind,
            // which gets the nickname as its data.
            ezSetMegBoxStatus(true, "RemoveFriend", Lang("ProfileMsg2") + " " + g_sPlayerName, 1,
                              rt::Value(rt::Json{{"sNickname", g_sPlayerName}}));
            break;
        case 4: CallLobby("EnterMobileStore", {rt::Value("Profile")}); break;
        case 7: GuildCall(); break;
        default: break;
    }
}

void EQProfileUI::AddFriend() {
    const int64_t now = Now();
    // A refused tap leaves the stored time alone, so tapping again does not lengthen the wait. If
    // the wait were 3000 and the last invitation went out at 10000, a tap at 12000 would be
    // refused and one at 13000 accepted.
    if (now - g_iInviteFriendT1 < g_iInviteFriendCD) {
        Box(Lang("LobbyMsg4"));
        return;
    }
    g_iInviteFriendT1 = now;
    if (auto shell = ezGetMainLoop())
        shell->tryCallMethod("Pkt_GCT2GWY_NTF_ADD_FRIEND",
                             {rt::Value(g_iPlayerID), rt::Value(g_sPlayerName), rt::Value(std::string(g_sUIName))});
    Box(Lang("LobbyMsg3"));
}

void EQProfileUI::GuildCall() {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    // Checked ahead of the wait, so during a guild war the player gets this message whatever the
    // time since the last call.
    if (zone && zone->bGuildWarNow) {
        Box(Lang("ProfileMsg5"));
        return;
    }
    // T2 is the time of this tap and T1 that of the last call sent. T1 takes over T2 in the box's
    // callback, so opening the box does not by itself start the wait; once it starts, it counts
    // from the tap.
    g_iSendJoinGuildT2 = Now();
    if (g_iSendJoinGuildT2 - g_iSendJoinGuildT1 < g_iSendJoinGuildCD) {
        Box(Lang("ProfileMsg6"));
        return;
    }
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    const std::string mark = Lang("ProfileMsg7");
    // The test for an empty mark matters: searching for an empty string succeeds at position 0, so
    // every nickname would count as marked when the language text is missing.
    const bool marked = gct && !mark.empty() && gct->sNickname.find(mark) != std::string::npos;
    std::weak_ptr<const void> alive = lifetime();
    ezSetMegBoxStatus(true, "Normal", Lang(marked ? "ProfileMsg8" : "ProfileMsg4"), 1, {}, false,
                      [this, alive](const rt::Args&) {
                          // The box can outlive the card, so nothing of the card is touched until
                          // this test has passed.
                          if (!alive.lock()) return rt::Value();
                          g_iSendJoinGuildT1 = g_iSendJoinGuildT2;
                          auto orb = ezAs<OrbParam>(ezGetOrbParam());
                          if (auto shell = ezGetMainLoop())
                              shell->tryCallMethod("Pkt_GCT2GWY_REQ_LOUDHAILER",
                                                   {rt::Value(Lang("ProfileMsg3")),
                                                    rt::Value(static_cast<int64_t>(orb ? orb->iLoudhailer : 0))});
                          return rt::Value();
                      });
}

// ---- input, opening and closing ----------------------------------------------------------------

void EQProfileUI::SetUIListen(bool bAdd) {
    // Remembered so that ResetInfoPages, which replaces the gesture object, knows whether the new
    // one needs a listener straight away.
    g_bListen = bAdd;
    SetFunBtnListen(bAdd);
    if (g_mGesture)
        ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_CHANGED,
                         rt::Listener(this, &EQProfileUI::onGestureChanged), "Gesture");
    // Stops a page slide that is still running, whether input goes on or off. A caller that wants
    // to start a slide must therefore call this before creating the tween, as onGestureChanged
    // does.
    if (auto info = Clip("Info_mc")) rt::Tween::killTweensOf(info.get());
}

void EQProfileUI::SetChangeUIAnime(bool bOpen) {
    // Opening and closing move the same parts, so whatever still runs is stopped before the new
    // direction starts.
    StopAnime({"Profile_mc", "Profile_mc.BG_mc", "Change_mc"});
    auto content = childAs<rt::MovieClip>("Profile_mc");
    auto window = childAs<rt::MovieClip>("Change_mc");
    std::weak_ptr<const void> alive = lifetime();
    if (bOpen) {
        rt::TweenOptions fade;
        fade.owner = ezOwnerKey();
        if (content) rt::Tween::to(content, 0.3, {{"alpha", 1}}, fade);
        if (auto bg = Clip("BG_mc")) rt::Tween::to(bg, 0.3, {{"alpha", 1}}, fade);
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        // A missing or non-positive scale falls back to 1; otherwise the window would open to
        // nothing and hide the card.
        const double scale = gct && gct->iMobileScale > 0 ? gct->iMobileScale : 1;
        rt::TweenOptions grow;
        // The fade takes 0.3 seconds and the window starts at 0.2, so the two overlap and the card
        // stands fully open after 0.6 seconds.
        grow.delay = 0.2;
        grow.ease = ExpoOut();
        grow.owner = ezOwnerKey();
        // Input is switched on at the end of the growth, so a half-open card does not react to
        // taps. The lobby's visible status is cleared at the same moment, when the card has taken
        // its place.
        grow.onComplete = [this, alive] {
            if (!alive.lock()) return;
            StopAnime({"Profile_mc", "Change_mc"});
            CallLobby("SetUIVisibleStatus", {rt::Value(""), rt::Value(false)});
            SetUIListen(true);
        };
        if (window) rt::Tween::to(window, 0.4, {{"scaleX", scale}, {"scaleY", scale}}, grow);
        return;
    }
    rt::TweenOptions shrink;
    shrink.ease = ExpoOut();
    shrink.owner = ezOwnerKey();
    // The lobby is told to leave the card after the window has shrunk to nothing; telling it
    // earlier would cut the closing short.
    shrink.onComplete = [this, alive] {
        if (!alive.lock()) return;
        StopAnime({"Profile_mc", "Profile_mc.BG_mc", "Change_mc"});
        CallLobby("LeaveProfileUI");
    };
    if (window) rt::Tween::to(window, 0.5, {{"scaleX", 0.0}, {"scaleY", 0.0}}, shrink);
}

void EQProfileUI::CloseProfileUI() {
    // Input goes off first, so a second tap on the close button cannot start the closing again.
    SetUIListen(false);
    ezSetLobbyMaskStatus(true);
    // The reverse of the opening: the lobby becomes visible before the window shrinks, so that it
    // is there behind the closing card.
    CallLobby("SetUIVisibleStatus", {rt::Value(""), rt::Value(true)});
    SetChangeUIAnime(false);
}

void EQProfileUI::ResetInfoPages() {
    g_iInfoPageIndex = 0;
    auto info = Clip("Info_mc");
    if (g_mGesture) {
        // The listener must come off while the gesture still exists; the object is then disposed
        // and replaced for the new record.
        ezSetUIObjListen(false, *g_mGesture, rt::GestureEvent::GESTURE_CHANGED,
                         rt::Listener(this, &EQProfileUI::onGestureChanged), "Gesture");
        g_mGesture->dispose();
        g_mGesture.reset();
    }
    // Without Info_mc no gesture is made and the pointer stays empty, which is why the other
    // methods test it.
    if (!info) return;
    info->setY(g_iInfoPagePosY[0]);
    g_mGesture = std::make_shared<rt::TransformGesture>(info);
    // Before the first opening the flag is not set, and the listener is added by SetUIListen once
    // the window is open. On a refresh of an open card it has to be added here.
    if (g_bListen)
        ezSetUIObjListen(true, *g_mGesture, rt::GestureEvent::GESTURE_CHANGED,
                         rt::Listener(this, &EQProfileUI::onGestureChanged), "Gesture");
}

void EQProfileUI::onGestureChanged(rt::Event& e) {
    auto* g = e.as<rt::GestureEvent>();
    if (!g || g->offsetY == 0) return;
    // A drag down leads to the first page and a drag up to the second: an offset of -30 on page 0
    // gives page 1, which on a wide screen slides to y -100. The size of the offset does not
    // matter.
    const int32_t page = g->offsetY > 0 ? 0 : 1;
    // One drag can report many changes, so listening stops at the first one and comes back when
    // the slide ends. The early exit below has to restore it too.
    SetUIListen(false);
    auto info = Clip("Info_mc");
    if (!info || page == g_iInfoPageIndex) return SetUIListen(true);
    g_iInfoPageIndex = page;
    std::weak_ptr<const void> alive = lifetime();
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = ezOwnerKey();
    o.onComplete = [this, alive] {
        if (alive.lock()) SetUIListen(true);
    };
    rt::Tween::to(info, 0.3, {{"y", g_iInfoPagePosY[size_t(page)]}}, o);
}

// ---- the statistics plug-in --------------------------------------------------------------------

void EQProfileUI::LoadInfoList() {
    // A plug-in already loaded for this game type skips the load but takes the same finishing
    // step, called directly with a made-up event. A type not seen before reads as false here.
    if (g_bLoadInfoList[g_sNowGameType]) {
        rt::Event ready("ready");
        g_sListenType = g_sNowGameType;
        onLoadInfoListFinish(ready);
        return;
    }
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!paths) return;
    auto& loader = g_mInfoList_mc[g_sNowGameType];
    if (!loader) loader = std::make_shared<bc::PicLoader>();
    // Set before the listeners are added, because SetInfoListListen finds the loader by this type.
    // The handlers use it as well, so they still reach the right loader if the current game type
    // has changed meanwhile.
    g_sListenType = g_sNowGameType;
    SetInfoListListen(true);
    // This own reference keeps the loader alive during Load, even if a handler that runs inside
    // the call changes the map.
    std::shared_ptr<bc::PicLoader> held = loader;
    held->Load(g_sNowGameType + "_InfoList", paths->sProfileUIFileName, true, false, true, false, g_iLoadSWFMode,
               kRetries, kInfoListTimeout);
}

// Adds or removes the three outcomes together. Each handler calls it with false first, so one load
// is answered once.
void EQProfileUI::SetInfoListListen(bool bAdd) {
    auto it = g_mInfoList_mc.find(g_sListenType);
    if (it == g_mInfoList_mc.end() || !it->second) return;
    auto& l = *it->second;
    ezSetUIObjListen(bAdd, l, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &EQProfileUI::onLoadInfoListFinish), "InfoList");
    ezSetUIObjListen(bAdd, l, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &EQProfileUI::onLoadInfoListError), "InfoList");
    ezSetUIObjListen(bAdd, l, bc::PicLoader::PIC_LOAD_TIMEOUT,
                     rt::Listener(this, &EQProfileUI::onLoadInfoListTimeout), "InfoList");
}

void EQProfileUI::onLoadInfoListFinish(rt::Event&) {
    SetInfoListListen(false);
    auto it = g_mInfoList_mc.find(g_sListenType);
    if (it == g_mInfoList_mc.end() || !it->second) return;
    auto loader = it->second;
    auto root = loader->GetSwfControl();
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    // The extra build step runs in mode 0 alone, and only for a plug-in that has the method.
    if (orb && orb->iLoadSWFUIMode == 0 && root && root->hasMethod("BuildSWFUI")) root->callMethod("BuildSWFUI");
    g_bLoadInfoList[g_sListenType] = true;
    // The finishing step also runs for a plug-in loaded earlier; one that already has a parent is
    // not added again.
    if (auto info = Clip("Info_mc"); info && !loader->parent()) info->addChild(loader);
    // With no record waiting there is nothing to show yet: SetProfileData will find the root
    // itself when the record arrives.
    if (!root || g_mInfoListData.is_null()) return;
    // The record is moved to a local and the member cleared before the call, so it is handed over
    // once, and the copy in use stays valid even if the call or RecordFailed changes the member.
    const rt::Json record = std::move(g_mInfoListData);
    g_mInfoListData = nullptr;
    try {
        root->callMethod("SetProfileInfo", {rt::Value(record)});
    } catch (const std::exception& e) {
        // A plug-in that fails on the waiting record ends the card as a record failure does.
        RecordFailed(e.what());
        return;
    }
    // The same rule as in SetProfileData for a record that came before the plug-in. A record
    // without "mode" counts as 0 and opens the card.
    if (record.is_object() && record.value("mode", int64_t{0}) == 0) SetChangeUIAnime(true);
}

void EQProfileUI::onLoadInfoListError(rt::Event&) {
    SetInfoListListen(false);
    // Without the plug-in the waiting record can no longer be shown, so it is dropped and the card
    // closes behind the message. The timeout handler does the same with an ordinary message box.
    g_mInfoListData = nullptr;
    CloseProfileUI();
    ezSetMegBoxStatus(true, "FileNotExist2", Lang("MainMsg5") + "(Code:5)", 0);
}

void EQProfileUI::onLoadInfoListTimeout(rt::Event&) {
    SetInfoListListen(false);
    g_mInfoListData = nullptr;
    CloseProfileUI();
    Box(Lang("MainMsg6") + "(Code:5)");
}

// ---- pictures ----------------------------------------------------------------------------------

std::string EQProfileUI::AvatarAddress(const rt::Json& mRecord) {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // An empty address is the answer for no picture here and below; LoadMyPic then shows a
    // built-in avatar frame.
    if (!paths || !orb) return {};
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    const std::string fb = mRecord.is_object() && mRecord.contains("fb_id") ? OrbAPI::PacketReader(
        mRecord, [](const std::string&) {}).OptText("fb_id", "-1") : std::string("-1");
    if (fb != "-1") {
        // The id becomes part of the address, so anything other than digits gives no picture. It
        // does not fall through to the address built from the player's id.
        if (!OrbAPI::IsDigits(fb)) return {};
        return OrbAPI::BuildPicture(paths->sFBPersonalPic, {fb}, "/picture", hosts);
    }
    const std::string id = IdText(mRecord, "id");
    if (id.empty()) return {};
    // The player's own card uses the uploaded picture only with picture type 3; otherwise the
    // empty address leads to the built-in frame.
    if (gct && id == gct->sPlayerID && !(player && player->iPicType == 3)) return {};
    // The last three digits name the folder, without leading zeros: id 1234007 gives "007", so
    // folder 7 and file 1234007.png. Converting just three digits cannot overflow, however long
    // the id is.
    const std::string last3 = id.size() > 3 ? id.substr(id.size() - 3) : id;
    return OrbAPI::BuildPicture(paths->sOrbAvatarPic, {std::to_string(std::stoll(last3))}, "/" + id + ".png", hosts);
}

std::string EQProfileUI::GuildAddress(const rt::Json& mRecord) {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!paths || !orb) return {};
    const std::string id = IdText(mRecord, "guild_id");
    // The order of the tests matters: 18 digits fit a 64-bit number, so the length test keeps the
    // conversion from throwing. An id of 0 gives no picture.
    if (id.empty() || id.size() > 18 || std::stoll(id) <= 0) return {};
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    // Every guild type but "normal", including a missing one or one that is not text, gets the
    // shared default picture.
    const bool fallback = !mRecord.contains("guild_type") || !mRecord["guild_type"].is_string() ||
                          mRecord["guild_type"].get<std::string>() != "normal";
    if (fallback) return OrbAPI::AllowedPicture(paths->sDefaultGuildPicLinkUrl, hosts);
    // The folder is the remainder by 1000, so guild 45012 is looked up as 45012.png in folder 12.
    return OrbAPI::BuildPicture(paths->sOrbGuildPic, {std::to_string(std::stoll(id) % 1000)}, "/" + id + ".png", hosts);
}

std::string EQProfileUI::MedalAddress(const rt::Json& mRecord) {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!paths || !orb) return {};
    const std::string id = IdText(mRecord, "medals_id");
    if (id.empty()) return {};
    return OrbAPI::BuildPicture(paths->sOrbMedalPic, {id}, ".png", OrbAPI::HostsOf(orb.get(), paths.get()));
}

void EQProfileUI::LoadPictures(const rt::Json& mRecord) {
    LoadMyPic(mRecord);
    auto load = [&](const std::shared_ptr<bc::PicLoader>& loader, const char* holder, const std::string& url,
                    const std::string& label, double scale) {
        // Unloading comes before the address test, so a player without a guild or medal does not
        // keep the previous player's picture.
        loader->Unload();
        if (url.empty()) return;
        if (auto h = Clip(holder)) h->addChild(loader);
        loader->setScaleX(scale);
        loader->setScaleY(scale);
        loader->Load(label, url, true, true, true, false, 0, kRetries, -1);
    };
    // The letters g and m keep the load labels apart when a guild and a medal have the same
    // number: 12 gives "g12" and "m12".
    load(g_mGuildPicLoader, "GuildPic_mc", GuildAddress(mRecord), "g" + IdText(mRecord, "guild_id"), 1);
    load(g_mMedalPicLoader, "MedalPic_mc", MedalAddress(mRecord), "m" + IdText(mRecord, "medals_id"), 0.5);
}

void EQProfileUI::LoadMyPic(const rt::Json& mRecord) {
    // Decides the load label here and the scale in onPicComplete; it relies on SetProfileData
    // having stored the new fb_id already.
    g_bIsFBPic = g_sPlayerFBID != "-1";
    // The listeners come off before the old picture is unloaded, so an event from the earlier load
    // is not taken for the new one. They go back on only when there is an address to load.
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &EQProfileUI::onPicComplete), "PicLoader");
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &EQProfileUI::onPicError), "PicLoader");
    g_mPicLoader->Unload();
    const std::string url = AvatarAddress(mRecord);
    if (url.empty()) {
        ShowAvatarFrame();
        return;
    }
    ezSetUIObjListen(true, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &EQProfileUI::onPicComplete), "PicLoader");
    ezSetUIObjListen(true, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &EQProfileUI::onPicError), "PicLoader");
    g_mPicLoader->Load(g_bIsFBPic ? "fb" + g_sPlayerFBID : "p" + IdText(mRecord, "id"), url, true, true, true, false,
                       0, kRetries, -1);
}

void EQProfileUI::onPicComplete(rt::Event&) {
    // Each load is answered once: whichever of success and error comes first removes both
    // listeners.
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &EQProfileUI::onPicComplete), "PicLoader");
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &EQProfileUI::onPicError), "PicLoader");
    auto pic = Clip("Pic_mc");
    if (!pic) return;
    // The frame is changed before the picture goes in, so the loaded picture is placed on
    // "avatar999" and not on the last built-in avatar.
    pic->gotoAndStop(rt::Value("avatar999"));
    pic->addChild(g_mPicLoader);
    // The two sources need different scales to fit the same holder: 0.8 for an fb_id picture and
    // 0.22 for the others.
    const double s = g_bIsFBPic ? 0.8 : 0.22;
    g_mPicLoader->setScaleX(s);
    g_mPicLoader->setScaleY(s);
}

void EQProfileUI::onPicError(rt::Event&) {
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &EQProfileUI::onPicComplete), "PicLoader");
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &EQProfileUI::onPicError), "PicLoader");
    ShowAvatarFrame();
}

void EQProfileUI::ShowAvatarFrame() {
    auto pic = Clip("Pic_mc");
    if (!pic) return;
    // A picture left from an earlier record would lie over the built-in avatar. The parent is
    // compared first, since the loader may not have been added to this holder.
    if (g_mPicLoader->parent() == pic.get()) pic->removeChild(g_mPicLoader.get());
    const std::string label = "avatar" + g_sAvatarID;
    // Avatar id 12 shows the frame "avatar12" if the clip has it; an unknown or empty id falls
    // back to "avatar1000".
    pic->gotoAndStop(rt::Value(HasLabel(*pic, label) ? label : std::string("avatar1000")));
}

void EQProfileUI::UnloadPictures() {
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &EQProfileUI::onPicComplete), "PicLoader");
    ezSetUIObjListen(false, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &EQProfileUI::onPicError), "PicLoader");
    for (auto* l : {&g_mPicLoader, &g_mGuildPicLoader, &g_mMedalPicLoader}) {
        // Each loader is taken out of whatever holder it sits in and emptied, but kept, so the
        // next record can load into it again.
        if (auto* p = (*l)->parent()) p->removeChild(l->get());
        (*l)->Unload();
    }
}

}  // namespace modules::race
