/*
 * Runs the player profile card: it asks the web server for a player's record, fills in the card
 * and its pictures, and animates opening, paging, stepping and closing. Two things arrive in
 * either order, the record and the separately loaded info-list module; whichever comes first is
 * kept until the other is there. The record's mode then decides whether the card opens, slides in
 * from a side or is just made usable. Input is connected by arming and cut by disarming around the
 * motions, so buttons and drags do not act on a moving card. Completion callbacks hold the screen
 * only weakly, so a tween or message box does not keep a closed card alive.
 */
#include "lobby_screens/ProfileUI.h"

#include <cmath>
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "lobby_screens/ProfilePictures.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

static const ScreenRegistration<ProfileUI> kProfileUIRegistration("ProfileUI");

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;
namespace pics = profile_pictures;

namespace {

// The card grows from 5 percent of its size when it opens and shrinks back to the same value when
// it closes, so ezDoInit and CloseProfileUI have to share this number.
constexpr double kHiddenScale = 0.05;
constexpr double kPageSeconds = 0.3;
constexpr double kSlideSeconds = 0.3;
constexpr int32_t kPictureRetries = 2;
constexpr int32_t kModuleRetries = 2;
constexpr int32_t kModuleTimeout = 120;

rt::Ease ExpoOut() {
    return rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out);
}
// Exact, case-sensitive search over the clip's labels, so that ShowAvatarFrame can choose a
// fallback before it jumps to a frame.
bool HasLabel(const rt::MovieClip& mc, std::string_view label) {
    for (const auto& l : mc.currentLabels())
        if (l.name == label) return true;
    return false;
}

}  // namespace

// Holds the clip on its current frame; otherwise its timeline would play by itself.
ProfileUI::ProfileUI() {
    stop();
}

ProfileUI::~ProfileUI() = default;

// The names are what callers use at run time, so renaming one breaks calls that the compiler does
// not check. The braces give defaults for the trailing parameters: a two-argument setProfileUI
// gets button status 4 and a null object. SetSocialBtn has no case for 4, so it leaves the arrows
// as they are.
void ProfileUI::bindMembers(rt::ClassBinder<ProfileUI>& b) {
    b.method("setProfileUI", &ProfileUI::setProfileUI, {4, rt::Value()})
        .method("loadProfileInfoUI", &ProfileUI::loadProfileInfoUI)
        .method("ClearProfileInfoUI", &ProfileUI::ClearProfileInfoUI)
        .method("SendReqProfileData", &ProfileUI::SendReqProfileData,
                {false, 4, rt::Value()})
        .method("CloseProfileUI", &ProfileUI::CloseProfileUI)
        .field("g_sCallUIName", &ProfileUI::g_sCallUIName)
        .field("g_iPlayerID", &ProfileUI::g_iPlayerID)
        .field("g_sPlayerFBID", &ProfileUI::g_sPlayerFBID)
        .field("g_sPlayerName", &ProfileUI::g_sPlayerName)
        .field("g_sAvatarID", &ProfileUI::g_sAvatarID)
        .field("g_bIsFriend", &ProfileUI::g_bIsFriend)
        .field("g_iSocialBtnStatus", &ProfileUI::g_iSocialBtnStatus)
        .field("g_sPlayerStatus", &ProfileUI::g_sPlayerStatus)
        .field("g_iProfileTimeout", &ProfileUI::g_iProfileTimeout)
        .field("g_sNowGameType", &ProfileUI::g_sNowGameType)
        .field("g_iLoadSWFMode", &ProfileUI::g_iLoadSWFMode);
}

// ---- access --------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> ProfileUI::Clip(std::string_view path) const {
    // Callers test the result before use, so a layout without one of the parts loses only that
    // part.
    return childAs<rt::MovieClip>(path);
}
std::shared_ptr<rt::TextField> ProfileUI::Field(std::string_view path) const {
    return childAs<rt::TextField>(path);
}
// Button 3 is the child "Profile_mc.Fun3_mc"; the same number selects the action in DoFunAction.
std::shared_ptr<rt::MovieClip> ProfileUI::Button(int32_t i) const {
    return Clip("Profile_mc.Fun" + std::to_string(i) + "_mc");
}
std::shared_ptr<rt::DisplayObject> ProfileUI::Lobby() {
    return ezGetInterface("LobbyUI");
}
void ProfileUI::Box(const std::string& sText, rt::Callback mFun) {
    ezSetMegBoxStatus(true, "Normal", sText, 0, {}, false, std::move(mFun));
}
// Compares against g_iPlayerID, so ApplyRecord must store the new id before anything here is
// asked. Without a player parameter the card counts as someone else's.
bool ProfileUI::IsOwnCard() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    return player && player->iHstID == g_iPlayerID;
}
// Null while the current game type has no loader, or has one without a control yet. ApplyRecord
// takes null as the sign to keep the record waiting.
std::shared_ptr<rt::DisplayObject> ProfileUI::InfoListRoot() const {
    auto it = g_mInfoList_mc.find(g_sNowGameType);
    return it == g_mInfoList_mc.end() || !it->second ? nullptr : it->second->GetSwfControl();
}

// ---- lifecycle -----------------------------------------------------------------------------

void ProfileUI::ezDoInit() {
    ScreenModify();
    // The game type and load mode have to be set before LoadInfoList below, which uses the type as
    // its map key and the mode to choose how the module is loaded.
    if (auto orb = ezAs<OrbParam>(ezGetOrbParam())) {
        g_sNowGameType = orb->sGameType;
        g_iLoadSWFMode = orb->iLoadSWFUIMode;
    }
    g_bShown = true;
    // Until StartOpenAnime sets this, a refused request closes the whole screen instead of only
    // showing a message.
    g_bShownCard = false;
    LoadInfoList();
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (auto eff = Clip("AnimeEff_mc")) eff->setX(0);
    // Start pose for the opening: centred on half the stage width, tiny, and with the card
    // transparent. A stage 960 wide puts the clip at x 480.
    if (auto change = Clip("Change_mc")) {
        change->setX(gct ? gct->iMobileStageW / 2 : 0);
        change->setScaleX(kHiddenScale);
        change->setScaleY(kHiddenScale);
    }
    if (auto card = Clip("Profile_mc")) card->setAlpha(0);
}

// Input is disconnected first because ArmCard needs the gesture object to remove its listener;
// disposing the gesture earlier would leave nothing to remove it from. The picture loaders are
// only emptied, so the next opening can use them again.
void ProfileUI::ezDoRelease() {
    ArmCard(false);
    StopTweens();
    if (g_mInfoGesture) {
        g_mInfoGesture->dispose();
        g_mInfoGesture.reset();
    }
    UnloadPictures();
    // A record still waiting for the plug-in belongs to the opening that ends here: the plug-in's
    // arrival in the next opening must not open the card on it.
    g_mInfoListData = nullptr;
    g_bShown = false;
    ezPrintListenList(kTag);
}

// The release steps run here too, and may already have run for this opening; they check for null,
// so a second pass does no harm. The module is released with bKeep false, which unloads it and
// forgets that it was loaded. The base class comes last, once the children's loaders are gone.
void ProfileUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    for (auto* loader : {&g_mAvatarLoader, &g_mGuildLoader, &g_mMedalLoader}) {
        if (*loader) (*loader)->Dispose();
        loader->reset();
    }
    if (!g_sNowGameType.empty()) ReleaseInfoList(g_sNowGameType, false);
    EasyUI::DisposeUI(sName);
}

// ScreenModify does its work once; clearing the flag is what lets it lay out the card again.
void ProfileUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    ScreenModify();
}

// The flag is set only after the parameters and the card are found, so a call that comes too early
// does not use up the single run.
void ProfileUI::ScreenModify() {
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto card = Clip("Profile_mc");
    if (!gct || !card) return;
    g_bIsScreenModify = true;
    screenFit.Keep({card.get(), Clip("Profile_mc.Pic_mc").get()});
    // Frame 1 is the wide layout and frame 2 the other. The frame is chosen before the width and
    // height are set, since the size has to apply to the layout that stays visible.
    // g_iInfoPagePosY holds the y of the info list for each page: 86 for page 0, and -100 or -144
    // for page 1.
    if (gct->bIsWidthScreen) {
        card->gotoAndStop(rt::Value(1));
        g_iInfoPagePosY[1] = -100;
    } else {
        card->gotoAndStop(rt::Value(2));
        if (auto pic = Clip("Profile_mc.Pic_mc")) {
            pic->setX(35);
            pic->setY(55);
        }
        g_iInfoPagePosY[1] = -144;
    }
    g_iInfoPagePosY[0] = 86;
    card->setWidth(gct->iMobileStageW);
    card->setHeight(gct->iMobileStageH);
}

// ---- what the lobby controller calls ---------------------------------------------------------

void ProfileUI::setProfileUI(const std::string& sWorkName, int64_t iHstID, int32_t iBtnStatus,
                             const rt::Value& mObj) {
    // Only stores the opening's values; the request itself goes out through SendReqProfileData.
    g_sOpenWork = sWorkName;
    g_iOpenHstID = iHstID;
    g_iOpenBtnStatus = iBtnStatus;
    g_mOpenObj = mObj;
}

void ProfileUI::loadProfileInfoUI() {
    // One opening sends one request: the module load of the start hook is the only load, and the
    // record waits for it (or it for the record), so a second copy of the module is not made.
    ezPushDebugMeg("Proc == loadProfileInfoUI : " + g_sNowGameType + std::string(kTag));
}

// All four helpers are checked before anything changes, so an early return leaves no loading page
// or watch behind. hstID1 in the query is the local player and hstID2 the player to show. The
// answer comes back through ezRevProtocol.
void ProfileUI::SendReqProfileData(const std::string& sWorkName, int64_t iHstID, int32_t iMode,
                                   bool bUICtrl, int32_t iBtnStatus, const rt::Value& mObj) {
    auto shell = ezGetMainLoop();
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!shell || !player || !orb || !paths) {
        ezPushDebugMeg("Proc == SendReqProfileData : No Main" + std::string(kTag));
        return;
    }
    ezSetLoadingPage(4);
    g_iSocialBtnStatus = iBtnStatus;
    // Goes back to "0" for each request, so a status from the previous player cannot carry over
    // when mObj has no "sPlayerStatus". With "0" the add-friend button stays hidden.
    g_sPlayerStatus = "0";
    const rt::Value status = OrbAPI::RecordField(mObj, "sPlayerStatus");
    if (!status.isNull()) g_sPlayerStatus = status.toString();
    // An empty name keeps the earlier caller. The name matters later: it decides whether the
    // arrows may show and which lobby view is hidden or brought back.
    if (!sWorkName.empty()) g_sCallUIName = sWorkName;
    const std::string info = "hstID1=" + std::to_string(player->iHstID) +
                             "&hstID2=" + std::to_string(iHstID) + "&lang=" + orb->sDevLang +
                             "&mode=" + std::to_string(iMode) + "&gameType=" + orb->sGameTypeWeb;
    const rt::Value key = ezGetSessionKey();
    const rt::Value query = ezMakeWebURLEncode(info, key.isNull() ? "" : key.toString());
    const std::string url = paths->sProfileDataUrl + (query.isNull() ? "" : query.toString());
    // The watch starts before the request is sent, so that it covers the whole wait; ezRevProtocol
    // ends it when the reply arrives. A request from the social list with bUICtrl set is named
    // "Profile&Social&Ctrl".
    ezStartWatchProcess("Profile&" + g_sCallUIName + (bUICtrl ? "&Ctrl" : "&Normal"),
                        g_iProfileTimeout, kTag);
    if (!shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0),
                                                rt::Value(kTag),
                                                rt::Value("GCT2WEB_REQ_PLAYERINFO")}))
        ezPushDebugMeg("Proc == SendReqProfileData : No bcSendHTTPReq" + std::string(kTag));
}

void ProfileUI::ezRevProtocol(const rt::Json& mPktObj) {
    if (!ezGetMainLoop()) {
        ezPushDebugMeg("Proc == ezRevProtocol : Not Yet Shown" + std::string(kTag));
        return;
    }
    const std::string proto = mPktObj.is_object() ? mPktObj.value("proto", "") : "";
    if (proto == "WEB2GCT_RSP_PLAYERINFO") {
        // The watch ends before the reply is examined, because a refusal or an unreadable record
        // is an answer too and must not also run into the timeout.
        ezKillWatchProcess();
        // The presence of this key alone marks a refusal; its text is not shown. With a card
        // already open, the message appears and the old player's data stays.
        if (mPktObj.contains("verifiedMsg")) {
            ezSetLoadingPage(1);
            // A refused opening leaves nothing to show: the box's button closes the card.
            if (!g_bShownCard) {
                std::weak_ptr<ProfileUI> weak =
                    std::static_pointer_cast<ProfileUI>(shared_from_this());
                Box(Lang("ProfileMsg1"), [weak](const rt::Args&) {
                    if (auto self = weak.lock()) self->CallLobby("LeaveProfileUI");
                    return rt::Value();
                });
            } else {
                Box(Lang("ProfileMsg1"));
            }
            return;
        }
        try {
            ApplyRecord(mPktObj);
        } catch (const std::exception& e) {
            RecordNotApplied("ezRevProtocol", e);
        }
    } else if (proto == "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL") {
        try {
            // A packet without "result" reads as -1 and so counts as a failure.
            if (mPktObj.value("result", -1) != 0) {
                Box(Lang("SocialMsg0"));
                return;
            }
            // The friend may have been added for a player the user has since stepped away from, so
            // the buttons change only when the id is that of the card now shown.
            if (mPktObj.contains("id") && mPktObj["id"].is_number() &&
                mPktObj["id"].get<int64_t>() == g_iPlayerID) {
                g_bIsFriend = true;
                SetButtonVisible();
            }
        } catch (const std::exception& e) {
            ezPushDebugMeg("Proc == ezRevProtocol : " + std::string(e.what()) +
                           std::string(kTag));
        }
    }
}

// ---- record --------------------------------------------------------------------------------

void ProfileUI::RecordNotApplied(std::string_view sWhere, const std::exception& e) {
    // Unlike a refusal, this closes the card even if one was already open: ApplyRecord may have
    // stopped halfway, leaving fields of two players mixed.
    ezPushDebugMeg("Proc == " + std::string(sWhere) + " : " + std::string(e.what()) +
                   std::string(kTag));
    ezSetLoadingPage(1);
    std::weak_ptr<ProfileUI> weak = std::static_pointer_cast<ProfileUI>(shared_from_this());
    ezSetMegBoxStatus(true, "Normal", Lang("ProfileMsg1") + " Code : 1", 0, {}, false,
                      [weak](const rt::Args&) {
                          if (auto self = weak.lock()) self->CallLobby("LeaveProfileUI");
                          return rt::Value();
                      });
}

// Clears the old player's data, stores the new, then fills in texts, module and pictures, and
// starts the motion last. An exception on the way is caught by the caller and ends in
// RecordNotApplied.
void ProfileUI::ApplyRecord(const rt::Json& mRecord) {
    for (int32_t i : {5, 6})
        if (auto b = Button(i)) b->gotoAndStop(rt::Value(1));
    // A late reply for a closed card is dropped.
    if (!ezGetMainLoop() || !stage()) {
        ezPushDebugMeg("Proc == ApplyRecord : Card Not On Stage" + std::string(kTag));
        return;
    }
    const WebPlayerInfo info = ReadWebPlayerInfo(mRecord);
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto lobbyParam = ezAs<LobbyParam>(ezGetLobbyParam());
    ResetInfoPage();
    g_sAvatarID.clear();
    g_bIsFriend = false;
    for (const char* f : {"Name_txt", "Level_txt", "Coin_txt", "Point_txt"})
        if (auto t = Field(std::string("Profile_mc.") + f)) t->setText("");
    auto root = InfoListRoot();
    if (root) root->tryCallMethod("ClearProfileInfo");

    // These fields must be set before SetButtonVisible and IsOwnCard, which read them instead of
    // the record.
    g_iPlayerID = info.iId;
    g_sPlayerFBID = info.sFBID;
    g_sPlayerName = info.sName;
    g_sAvatarID = info.sAvatarID;
    g_bIsFriend = info.bIsFriend;
    SetButtonVisible();

    auto shell = ezGetMainLoop();
    // Without the shell's formatter the number is shown as plain digits, for example 1234567.
    auto format = [&](int64_t n) {
        rt::Value v;
        if (shell->tryCallMethod("bcSetBounsFormat", {rt::Value(std::to_string(n)), rt::Value(",")},
                                 &v))
            return v.toString();
        return std::to_string(n);
    };
    if (auto t = Field("Profile_mc.Name_txt")) t->setText(info.sName);
    if (auto t = Field("Profile_mc.Level_txt")) t->setText(info.sLevel);
    // A record without "coin" leaves the own balance as it is and shows it.
    const bool bOwn = player && IsOwnCard();
    const int64_t coin = info.bHasCoin ? info.iCoin : bOwn ? player->iPlayCoin : 0;
    if (auto t = Field("Profile_mc.Coin_txt")) t->setText(format(coin));
    if (auto t = Field("Profile_mc.Point_txt")) t->setText(format(player ? player->iPoint : 0));
    // Brings the stored balance in line with the web's. With 300 stored and a record of 500, the
    // card shows 500, 500 is stored and the lobby bar is told. Equal values, or another player's
    // card, send nothing.
    if (bOwn && info.bHasCoin && info.iCoin != player->iPlayCoin) {
        player->iPlayCoin = info.iCoin;
        // The bar clears its member level when given none: the player's own goes with the coins.
        CallLobby("UpdateLobbyPlayerInfo",
                  {rt::Value(""), rt::Value(""), rt::Value(info.iCoin),
                   rt::Value(player->sMemberLevel), rt::Value(""),
                   rt::Value(static_cast<int64_t>(lobbyParam ? lobbyParam->iOrbNotification : -1))});
    }
    if (auto b = Button(7)) b->setVisible(false);

    if (root) {
        root->tryCallMethod("SetProfileInfo", {rt::Value(mRecord)});
    } else {
        // The module is not there yet, so record and mode wait for onInfoListComplete. The mode is
        // kept because only mode 0 starts the opening there.
        g_mInfoListData = mRecord;
        g_iInfoListMode = info.iMode;
    }
    LoadPictures(info);
    ezSetLoadingPage(1);

    // StepRow asks for mode 1 for the previous row and 2 for the next, and the mode in the record
    // chooses the slide's direction. Mode 0 without a module opens nothing yet; onInfoListComplete
    // does it later. Any other value leaves the card's motion and input as they were.
    switch (info.iMode) {
    case -1:
        ArmCard(true);
        break;
    case 0:
        SetSocialBtn();
        if (root) StartOpenAnime();
        break;
    case 1:
    case 2:
        StartSlide(info.iMode == 1);
        break;
    default:
        break;
    }
}

// For another player who is not a friend and has status "1", buttons 0, 1 and 2 show while 3, 4
// and 8 are hidden. Arrows 5 and 6 are touched only when the caller is not "Social"; otherwise
// SetSocialBtn decides about them.
void ProfileUI::SetButtonVisible() {
    const bool own = IsOwnCard();
    const bool fb = g_sPlayerFBID != "-1";
    auto show = [&](int32_t i, bool v) {
        if (auto b = Button(i)) b->setVisible(v);
    };
    show(0, true);
    show(1, !own);
    show(2, !own && !g_bIsFriend && g_sPlayerStatus != "0");
    show(3, !own && g_bIsFriend);
    show(4, own);
    show(7, false);
    show(8, own && !fb);
    if (g_sCallUIName != "Social") {
        show(5, false);
        show(6, false);
    }
}

// Status 0 shows both arrows, 1 only the next, 2 only the previous and 3 neither. Any other value,
// such as the default 4, leaves them unchanged. The test at the end wins over all of these, as
// only the social list has rows to step through.
void ProfileUI::SetSocialBtn() {
    auto set = [&](bool prev, bool next) {
        if (auto b = Button(5)) b->setVisible(prev);
        if (auto b = Button(6)) b->setVisible(next);
    };
    switch (g_iSocialBtnStatus) {
    case 0: set(true, true); break;
    case 1: set(false, true); break;
    case 2: set(true, false); break;
    case 3: set(false, false); break;
    default: break;
    }
    if (g_sCallUIName != "Social") set(false, false);
}

// ---- pictures ------------------------------------------------------------------------------

void ProfileUI::LoadInto(const std::shared_ptr<bc::PicLoader>& mLoader, const std::string& sLabel,
                         const std::string& sUrl) {
    // The loaders are reused from record to record, so the old picture is dropped before the new
    // one is requested.
    mLoader->Unload();
    mLoader->Load(sLabel, sUrl, true, true, true, false, 0, kPictureRetries, -1);
}

void ProfileUI::LoadPictures(const WebPlayerInfo& info) {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!paths || !orb) return;
    const pics::Hosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());

    // Avatar.
    g_bFBPicture = info.sFBID != "-1";
    g_sAvatarFrameCode = info.sAvatarID;
    if (!g_mAvatarLoader) g_mAvatarLoader = std::make_shared<bc::PicLoader>();
    const std::string avatarUrl =
        g_bFBPicture
            ? pics::Facebook(paths->sFBPersonalPic, info.sFBID, hosts)
            : pics::Avatar(paths->sOrbAvatarPic, pics::AvatarNumber(info.sAvatarID), hosts);
    if (auto b = Button(8)) b->setVisible(!g_bFBPicture && IsOwnCard());
    // Both listeners come off first, because this loader may still carry them from the previous
    // record. They go back on only when there is an address, and before the load starts, so that
    // an early result is not missed.
    ezSetUIObjListen(false, *g_mAvatarLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &ProfileUI::onAvatarLoaded));
    ezSetUIObjListen(false, *g_mAvatarLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &ProfileUI::onAvatarFailed));
    // An empty address means the builder refused the value or the host; the built-in frame is then
    // shown without any request.
    if (avatarUrl.empty()) {
        g_mAvatarLoader->Unload();
        ShowAvatarFrame();
    } else {
        ezSetUIObjListen(true, *g_mAvatarLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                         rt::Listener(this, &ProfileUI::onAvatarLoaded));
        ezSetUIObjListen(true, *g_mAvatarLoader, bc::PicLoader::PIC_LOAD_ERROR,
                         rt::Listener(this, &ProfileUI::onAvatarFailed));
        LoadInto(g_mAvatarLoader,
                 g_bFBPicture ? "fb" + info.sFBID : "p" + std::to_string(info.iId), avatarUrl);
    }

    // Guild emblem: the default one, or the guild's own; none without a guild.
    if (!g_mGuildLoader) g_mGuildLoader = std::make_shared<bc::PicLoader>();
    auto guildHolder = Clip("Profile_mc.GuildPic_mc");
    const std::string guildUrl =
        info.iGuildID < 1 ? std::string()
        : info.bDefaultGuildPic
            ? (pics::Allowed(paths->sDefaultGuildPicLinkUrl, hosts) ? paths->sDefaultGuildPicLinkUrl
                                                                    : std::string())
            : pics::Guild(paths->sOrbGuildPic, info.iGuildID, hosts);
    if (guildUrl.empty()) {
        g_mGuildLoader->Unload();
        // The parent test keeps removeChild from being called for a loader this holder does not
        // contain, as on a first record without a guild.
        if (guildHolder && g_mGuildLoader->parent() == guildHolder.get())
            guildHolder->removeChild(g_mGuildLoader.get());
    } else {
        if (guildHolder) guildHolder->addChild(g_mGuildLoader);
        LoadInto(g_mGuildLoader, "g" + std::to_string(info.iGuildID), guildUrl);
    }

    // Medal.
    if (!g_mMedalLoader) g_mMedalLoader = std::make_shared<bc::PicLoader>();
    auto medalHolder = Clip("Profile_mc.MedalPic_mc");
    const std::string medalUrl = pics::Medal(paths->sOrbMedalPic, info.sMedalsID, hosts);
    if (medalUrl.empty()) {
        g_mMedalLoader->Unload();
        if (medalHolder && g_mMedalLoader->parent() == medalHolder.get())
            medalHolder->removeChild(g_mMedalLoader.get());
    } else {
        if (medalHolder) medalHolder->addChild(g_mMedalLoader);
        g_mMedalLoader->setScaleX(0.5);
        g_mMedalLoader->setScaleY(0.5);
        LoadInto(g_mMedalLoader, "m" + info.sMedalsID, medalUrl);
    }
}

// The loader joins the card only now that its picture is complete. The clip moves to "avatar999"
// first, and the picture is then placed in that frame.
void ProfileUI::onAvatarLoaded(rt::Event&) {
    auto pic = Clip("Profile_mc.Pic_mc");
    if (!pic || !g_mAvatarLoader) return;
    pic->gotoAndStop(rt::Value("avatar999"));
    pic->addChild(g_mAvatarLoader);
    // Facebook pictures are requested at 150 by 150, so 40/150 makes them 40 wide; built-in
    // avatars are drawn at 0.3 of their size.
    const double scale = g_bFBPicture ? 40.0 / 150.0 : 0.3;
    g_mAvatarLoader->setScaleX(scale);
    g_mAvatarLoader->setScaleY(scale);
}

void ProfileUI::onAvatarFailed(rt::Event&) {
    ShowAvatarFrame();
}

// Used when there is no address and when loading fails. The picture comes off first so it cannot
// cover the frame. A code without a matching label, including an empty one if no plain "avatar"
// label exists, shows "avatar1000".
void ProfileUI::ShowAvatarFrame() {
    auto pic = Clip("Profile_mc.Pic_mc");
    if (!pic) return;
    if (g_mAvatarLoader && g_mAvatarLoader->parent() == pic.get())
        pic->removeChild(g_mAvatarLoader.get());
    const std::string label = "avatar" + g_sAvatarFrameCode;
    pic->gotoAndStop(rt::Value(HasLabel(*pic, label) ? label : std::string("avatar1000")));
}

void ProfileUI::UnloadPictures() {
    for (auto* loader : {&g_mAvatarLoader, &g_mGuildLoader, &g_mMedalLoader})
        if (*loader) (*loader)->Unload();
}

// ---- buttons -------------------------------------------------------------------------------

void ProfileUI::SetBtnListen(bool bAdd) {
    for (int32_t i = 0; i < kButtons; ++i)
        if (auto b = Button(i)) SetFunListen(*b, bAdd && b->visible());
}

// Button 7 has no action and falls to the default along with unknown numbers.
void ProfileUI::DoFunAction(int32_t n) {
    switch (n) {
    case 0: CloseProfileUI(); break;
    case 1: CallLobby("EnterWebMsgBoard", {rt::Value(g_iPlayerID)}); break;
    case 2: AddFriend(); break;
    case 3: RemoveFriend(); break;
    case 4: CallLobby("EnterMobileStore", {rt::Value("Profile")}); break;
    case 5: StepRow(true); break;
    case 6: StepRow(false); break;
    case 8: ChangeAvatar(); break;
    default: break;
    }
}

void ProfileUI::AddFriend() {
    // Status "1" is answered with a message alone; no request goes out and the waiting time does
    // not start.
    if (g_sPlayerStatus == "1") {
        Box(g_sPlayerName + Lang("LobbyMsg6"));
        return;
    }
    const int64_t now = rt::EventLoop::current().getTimer();
    // Requests closer together than the waiting time are turned away. Were it 5000, a request at
    // 12000 would block one at 16999 and let one at 17000 through. A refused try does not move the
    // start of the wait.
    if (now - g_iInviteFriendT1 < g_iInviteFriendCD) {
        Box(Lang("LobbyMsg4"));
        return;
    }
    g_iInviteFriendT1 = now;
    auto shell = ezGetMainLoop();
    if (!shell || !shell->tryCallMethod("Pkt_GCT2GWY_NTF_ADD_FRIEND",
                                        {rt::Value(g_iPlayerID), rt::Value(g_sPlayerName),
                                         rt::Value(kTag)}))
        ezPushDebugMeg("Proc == AddFriend : No Pkt_GCT2GWY_NTF_ADD_FRIEND" + std::string(kTag));
    Box(Lang("LobbyMsg3"));
}

// Only opens the question; nothing is removed and g_bIsFriend is not changed here. The nickname
// travels along as data for the box.
void ProfileUI::RemoveFriend() {
    ezSetMegBoxStatus(true, "RemoveFriend", Lang("ProfileMsg2") + " " + g_sPlayerName, 1,
                      rt::Value(rt::Json{{"sNickname", g_sPlayerName}}));
}

void ProfileUI::ChangeAvatar() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto shell = ezGetMainLoop();
    if (!player || !orb || !paths || !gct || !shell) return;
    const std::string own = std::to_string(player->iHstID);
    const rt::Value key = ezGetSessionKey();
    // Both ids are the local player's own, whichever card is open. This address gets its "?" here,
    // whereas sProfileDataUrl is joined to its query directly.
    const rt::Value query = ezMakeWebURLEncode("hstID1=" + own + "&hstID2=" + own +
                                                   "&game=" + orb->sGameType,
                                               key.isNull() ? "" : key.toString());
    const std::string url =
        paths->sResetAvatarLinkUrl + "?" + (query.isNull() ? "" : query.toString());
    if (!shell->tryCallMethod("ShowStageWebView",
                              {rt::Value(url), rt::Value(0), rt::Value(0),
                               rt::Value(gct->iMobileStageW), rt::Value(gct->iMobileStageH),
                               rt::Value("ChangeAvatar")}))
        ezPushDebugMeg("Proc == ChangeAvatar : No ShowStageWebView" + std::string(kTag));
}

// The lobby owns the list, so it is asked for the neighbouring row. No answer, a missing id or an
// id of -1 leaves the current card in place.
void ProfileUI::StepRow(bool bPrev) {
    auto lobby = Lobby();
    rt::Value answer;
    if (!lobby || !lobby->tryCallMethod("GetSocialProfileData", {rt::Value(bPrev)}, &answer) ||
        answer.isNull()) {
        ezPushDebugMeg("Proc == StepRow : No Row" + std::string(kTag));
        return;
    }
    const rt::Value id = OrbAPI::RecordField(answer, "iHstID");
    if (id.isNull() || id.toInt() == -1) {
        ezPushDebugMeg("Proc == StepRow : No Row" + std::string(kTag));
        return;
    }
    const rt::Value status = OrbAPI::RecordField(answer, "iBtnStatus");
    // A row without a button status gets 4, which SetSocialBtn ignores, so the arrows stay as they
    // were.
    const int32_t iStatus = status.isNull() ? 4 : static_cast<int32_t>(status.toInt());
    SendReqProfileData("Social", id.toInt(), bPrev ? 1 : 2, bPrev,
                       iStatus, OrbAPI::RecordField(answer, "mProfile"));
}

// The one switch for button and drag input. Visibility is refreshed before SetBtnListen, which
// looks at it. The state is remembered so that ResetInfoPage can connect a gesture it creates
// while the card is armed. Any page turn in progress is stopped where it is.
void ProfileUI::ArmCard(bool bArm) {
    g_bArmed = bArm;
    if (auto info = Clip("Profile_mc.Info_mc")) rt::Tween::killTweensOf(info.get());
    if (bArm) SetButtonVisible();
    SetBtnListen(bArm);
    if (g_mInfoGesture)
        ezSetUIObjListen(bArm, *g_mInfoGesture, rt::GestureEvent::GESTURE_CHANGED,
                         rt::Listener(this, &ProfileUI::onInfoDrag));
}

void ProfileUI::CloseProfileUI() {
    // An opening still under way must stop first, or its completion would hide the lobby view
    // again and arm a card that is closing.
    StopTweens();
    ArmCard(false);
    // The view behind comes back before the shrinking starts, so it is already there as the card
    // uncovers it.
    CallLobby("SetUIVisibleStatus", {rt::Value(g_sCallUIName), rt::Value(true)});
    auto change = Clip("Change_mc");
    std::weak_ptr<ProfileUI> weak = std::static_pointer_cast<ProfileUI>(shared_from_this());
    auto done = [weak] {
        if (auto self = weak.lock()) {
            self->StopTweens();
            self->CallLobby("LeaveProfileUI");
        }
    };
    // Without the clip there is nothing to shrink, so the lobby is told to leave at once rather
    // than after half a second.
    if (!change) return done();
    rt::TweenOptions o;
    o.ease = ExpoOut();
    o.onComplete = done;
    rt::Tween::to(change, 0.5, {{"scaleX", kHiddenScale}, {"scaleY", kHiddenScale}}, o);
}

// ---- plug-in -------------------------------------------------------------------------------

void ProfileUI::LoadInfoList() {
    // A module kept from an earlier opening takes the same path as a fresh one. The event is a
    // placeholder; the handler does not read it.
    if (g_bLoadInfoList[g_sNowGameType]) {
        g_sListenType = g_sNowGameType;
        onInfoListComplete(*std::make_shared<rt::Event>("reuse"));
        return;
    }
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!paths) return;
    auto& loader = g_mInfoList_mc[g_sNowGameType];
    if (!loader) loader = std::make_shared<bc::PicLoader>();
    g_sListenType = g_sNowGameType;
    SetInfoListListen(true);
    // This copy keeps the loader alive during the call, even if a handler run from inside Load
    // removes the map entry.
    std::shared_ptr<bc::PicLoader> held = loader;
    held->Load(g_sNowGameType + "_InfoList", paths->sProfileUIFileName, true, false, true, false,
               g_iLoadSWFMode == 0 ? 0 : 1, kModuleRetries, kModuleTimeout);
}

// Works on the type in g_sListenType, not the current game type, so listeners come off the loader
// they were put on even after the game type has changed.
void ProfileUI::SetInfoListListen(bool bAdd) {
    auto it = g_mInfoList_mc.find(g_sListenType);
    if (it == g_mInfoList_mc.end() || !it->second) return;
    auto& l = *it->second;
    ezSetUIObjListen(bAdd, l, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &ProfileUI::onInfoListComplete));
    ezSetUIObjListen(bAdd, l, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &ProfileUI::onInfoListError));
    ezSetUIObjListen(bAdd, l, bc::PicLoader::PIC_LOAD_TIMEOUT,
                     rt::Listener(this, &ProfileUI::onInfoListTimeout));
}

void ProfileUI::onInfoListComplete(rt::Event&) {
    SetInfoListListen(false);
    const std::string type = g_sListenType;
    auto it = g_mInfoList_mc.find(type);
    if (it == g_mInfoList_mc.end() || !it->second) return;
    auto loader = it->second;
    auto root = loader->GetSwfControl();
    // In load mode 0 the module's interface is built by this call, and it has to exist before the
    // record is handed over below.
    if (g_iLoadSWFMode == 0 && root && root->hasMethod("BuildSWFUI"))
        root->callMethod("BuildSWFUI");
    g_bLoadInfoList[type] = true;
    if (auto info = Clip("Profile_mc.Info_mc"); info && loader->parent() != info.get())
        info->addChild(loader);
    if (root && !g_mInfoListData.is_null()) {
        // The record is taken out and the member cleared before use, so it is applied once and a
        // failure does not leave it waiting. Without a control it keeps waiting.
        const rt::Json record = std::move(g_mInfoListData);
        g_mInfoListData = nullptr;
        // The waiting record is applied here: its failure is the reply's, not the loader's.
        try {
            root->tryCallMethod("SetProfileInfo", {rt::Value(record)});
            if (g_iInfoListMode == 0) StartOpenAnime();
        } catch (const std::exception& e) {
            RecordNotApplied("onInfoListComplete", e);
        }
    }
}

void ProfileUI::onInfoListError(rt::Event&) {
    InfoListFailed(false);
}
void ProfileUI::onInfoListTimeout(rt::Event&) {
    InfoListFailed(true);
}

// The waiting record is dropped because no module will come to show it. The loader stays in its
// map without being marked as loaded, so the next opening tries again with it.
void ProfileUI::InfoListFailed(bool bTimeout) {
    SetInfoListListen(false);
    g_mInfoListData = nullptr;
    CloseProfileUI();
    if (bTimeout) {
        Box(Lang("MainMsg6") + "(Code:5)");
    } else {
        ezSetMegBoxStatus(true, "FileNotExist2", Lang("MainMsg5") + "(Code:5)", 0);
    }
}

void ProfileUI::ClearProfileInfoUI(const std::string& sGameType) {
    if (sGameType.empty()) return;
    g_sNowGameType = sGameType;
    // The module is kept only in load mode 0 and only once it has finished loading; otherwise it
    // is unloaded and fetched again next time.
    const bool keep = g_iLoadSWFMode == 0 && g_bLoadInfoList[sGameType];
    ReleaseInfoList(sGameType, keep);
}

void ProfileUI::ReleaseInfoList(const std::string& sGameType, bool bKeep) {
    auto it = g_mInfoList_mc.find(sGameType);
    if (it == g_mInfoList_mc.end() || !it->second) {
        g_bLoadInfoList[sGameType] = false;
        return;
    }
    // SetInfoListListen reads its target from g_sListenType, so the member is switched for this
    // one call and then put back, leaving a load of another type connected.
    const std::string listened = g_sListenType;
    g_sListenType = sGameType;
    SetInfoListListen(false);
    g_sListenType = listened;
    auto loader = it->second;
    if (auto* parent = loader->parent()) parent->removeChild(loader.get());
    // A kept module clears itself through its own "DisposeUI" but stays in the map and marked as
    // loaded, which is what sends LoadInfoList down its reuse path.
    if (bKeep) {
        if (auto root = loader->GetSwfControl(); root && root->hasMethod("DisposeUI"))
            root->callMethod("DisposeUI", {rt::Value(kTag)});
        return;
    }
    loader->Unload();
    loader->Dispose();
    g_mInfoList_mc.erase(it);
    g_bLoadInfoList[sGameType] = false;
}

// ---- motion --------------------------------------------------------------------------------

void ProfileUI::StopTweens() {
    for (const char* name : {"AnimeEff_mc", "Profile_mc", "Change_mc", "Profile_mc.Info_mc"})
        if (auto c = Clip(name)) rt::Tween::killTweensOf(c.get());
}

void ProfileUI::StartOpenAnime() {
    auto card = Clip("Profile_mc");
    auto change = Clip("Change_mc");
    if (card) rt::Tween::killTweensOf(card.get());
    if (change) rt::Tween::killTweensOf(change.get());
    // Set as the motion begins, not when it ends: from here on a refused request shows a message
    // and leaves the card open.
    g_bShownCard = true;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    const double scale = gct && gct->iMobileScale > 0 ? gct->iMobileScale : 1;
    std::weak_ptr<ProfileUI> weak = std::static_pointer_cast<ProfileUI>(shared_from_this());
    // The lobby view is hidden only once the card has reached full size, so no empty background
    // shows during the growth, and only then does input start.
    auto opened = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->StopTweens();
        self->CallLobby("SetUIVisibleStatus", {rt::Value(self->g_sCallUIName), rt::Value(false)});
        self->ArmCard(true);
    };
    if (card) rt::Tween::to(card, 0.3, {{"alpha", 1}});
    if (!change) return opened();
    rt::TweenOptions o;
    // The growth ends after 0.2 + 0.4 = 0.6 seconds, later than the 0.3 second fade, so the
    // StopTweens call in the completion does not cut the fade short.
    o.delay = 0.2;
    o.ease = ExpoOut();
    o.onComplete = opened;
    rt::Tween::to(change, 0.4, {{"scaleX", scale}, {"scaleY", scale}}, o);
}

// Input is off during the move and comes back in the completion. The arrows are set before that,
// since arming connects only visible buttons.
void ProfileUI::StartSlide(bool bPrev) {
    auto card = Clip("Profile_mc");
    auto eff = Clip("AnimeEff_mc");
    if (card) rt::Tween::killTweensOf(card.get());
    if (eff) rt::Tween::killTweensOf(eff.get());
    ArmCard(false);
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    const double w0 = gct ? gct->iMobileStageW : 480;
    const double h0 = gct ? gct->iMobileStageH : 320;
    // The card as it now stands, new record applied, held still or moved out by the snapshot.
    if (eff && card) {
        auto pixels = std::make_shared<rt::BitmapData>(static_cast<int32_t>(w0),
                                                       static_cast<int32_t>(h0), true, 0);
        const rt::Rectangle clip{0, 0, w0, h0};
        pixels->draw(*card, {}, &clip, true);
        g_mSnapshot = std::make_shared<rt::Bitmap>(pixels, "auto", true);
        eff->addChild(g_mSnapshot);
    }
    const double w = eff ? eff->width() : w0;
    SetSocialBtn();
    std::weak_ptr<ProfileUI> weak = std::static_pointer_cast<ProfileUI>(shared_from_this());
    auto done = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->StopTweens();
        self->ArmCard(true);
        if (self->g_mSnapshot) {
            if (auto* p = self->g_mSnapshot->parent()) p->removeChild(self->g_mSnapshot.get());
            self->g_mSnapshot.reset();
        }
        self->ezHackClearMemory();
        if (auto e = self->Clip("AnimeEff_mc")) e->setX(0);
    };
    if (!card) return done();
    rt::TweenOptions lin;
    lin.ease = rt::Ease::linear();
    // At width 480, the next row brings the card from 480 to 0 while the snapshot goes from 0 to
    // -480. For the previous row the card comes from -480 and the snapshot stays at 0. Equal times
    // and linear easing keep the two edges together.
    card->setX(bPrev ? -w : w);
    if (eff) rt::Tween::to(eff, kSlideSeconds, {{"x", bPrev ? 0.0 : -w}}, lin);
    rt::TweenOptions end = lin;
    end.onComplete = done;
    rt::Tween::to(card, kSlideSeconds, {{"x", 0}}, end);
}

// Puts the info list back on page 0 with a new gesture for each record. The listener is added here
// only when the card is already armed; otherwise ArmCard adds it.
void ProfileUI::ResetInfoPage() {
    if (g_mInfoGesture) {
        g_mInfoGesture->dispose();
        g_mInfoGesture.reset();
    }
    g_iInfoPage = 0;
    auto info = Clip("Profile_mc.Info_mc");
    if (!info) return;
    info->setY(g_iInfoPagePosY[0]);
    g_mInfoGesture = std::make_shared<rt::TransformGesture>(info);
    if (g_bArmed)
        ezSetUIObjListen(true, *g_mInfoGesture, rt::GestureEvent::GESTURE_CHANGED,
                         rt::Listener(this, &ProfileUI::onInfoDrag));
}

// A purely sideways drag has offsetY 0 and is ignored. Dragging down selects page 0, dragging up
// page 1. Disarming first keeps later events of the same drag from turning the page again while it
// moves.
void ProfileUI::onInfoDrag(rt::Event& e) {
    auto* g = e.as<rt::GestureEvent>();
    if (!g || g->offsetY == 0) return;
    ArmCard(false);
    TurnPage(g->offsetY > 0 ? 0 : 1);
}

// Every way out has to arm the card again, because onInfoDrag has just disarmed it: at once when
// there is nothing to turn, otherwise after the tween. iPage indexes g_iInfoPagePosY and must be 0
// or 1; on a wide stage, page 1 moves the list from 86 to -100.
void ProfileUI::TurnPage(int32_t iPage) {
    auto info = Clip("Profile_mc.Info_mc");
    if (!info || iPage == g_iInfoPage) return ArmCard(true);
    g_iInfoPage = iPage;
    std::weak_ptr<ProfileUI> weak = std::static_pointer_cast<ProfileUI>(shared_from_this());
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.onComplete = [weak] {
        if (auto self = weak.lock()) self->ArmCard(true);
    };
    rt::Tween::to(info, kPageSeconds, {{"y", g_iInfoPagePosY[iPage]}}, o);
}

}  // namespace lobby_screens
