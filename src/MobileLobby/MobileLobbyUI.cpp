// The lobby controller's frame: construction of its layers and owned screens, the calls by name
// it makes, the sub-screen setters, the one-time screen fitting and the final release.
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/LanguageText.h"

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"

namespace MobileLobby {

using namespace login_text;

// Builds the lobby's layers and screens, moves sub-screens on and off those layers, and takes the
// whole frame down once at the end. The setters that RunSetter picks from write g_sNowWorkName
// when they show a screen. That name and g_sNowGameType, the key of the per-game module maps, are
// the state the other methods steer by. Layers and screens pass through AddTo, RemoveFrom and
// HideScreen, which accept absent objects, because a screen may never have been made. Calls to the
// shell, a screen or a module root go by name through CallShell and CallOn, which answer a null
// value when the target or the member is missing.
RT_REGISTER_CLASS("MobileLobbyUI", MobileLobbyUI);

namespace {

// The cast also turns an object that is not a display object into null, so callers need one null
// test for both an unknown class and a wrong one.
std::shared_ptr<rt::DisplayObject> MakeScreen(std::string_view sClass) {
    return std::dynamic_pointer_cast<rt::DisplayObject>(rt::ClassRegistry::create(sClass));
}

}  // namespace

// The members are initialised in the order the header declares them, whatever the order of this
// list. The game list loader and the per-game maps start empty and are filled by the module chain,
// and the layers are only created here, not yet added to the controller.
MobileLobbyUI::MobileLobbyUI()
    : g_mServiceUI_mc(MakeScreen("ServiceUI")),
      g_mNoteUI_mc(MakeScreen("NoteUI")),
      g_mBank_mc(MakeScreen("BankUI")),
      g_mNewBie_mc(MakeScreen("NewbieGuideUI")),
      g_FreeTicket(MakeScreen("FreeTicketUI")),
      g_mLobbyUI_mc(MakeScreen("LobbyUI")),
      g_mProfileUI_mc(MakeScreen("ProfileUI")),
      g_mMobileStoreUI_mc(MakeScreen("MobileStoreUI")),
      g_mSocialUI_mc(MakeScreen("SocialUI")),
      g_mPrizeUI_mc(MakeScreen("PrizeUI")),
      g_mMorePaidUI_mc(MakeScreen("MorePaidUI")),
      g_mAccountManageUI_mc(MakeScreen("AccountManageUI")),
      g_Chicken_mc(MakeScreen("ChickenUI")),
      g_mBGLayer_mc(std::make_shared<rt::Sprite>()),
      g_mMainLayer_mc(std::make_shared<rt::Sprite>()),
      g_mZoneLayer_mc(std::make_shared<rt::Sprite>()),
      g_mSecondLayer_mc(std::make_shared<rt::Sprite>()),
      g_mProfileLayer_mc(std::make_shared<rt::Sprite>()),
      g_mStoreLayer_mc(std::make_shared<rt::Sprite>()),
      g_mGameListLayer_mc(std::make_shared<rt::Sprite>()),
      g_mLobbyBG_pldr(std::make_shared<bc::PicLoader>()) {
    setName("MobileLobbyUI");
    // The background loader is on its layer from the start; the module arrives into it later.
    g_mBGLayer_mc->addChild(g_mLobbyBG_pldr);
    // These two pop-ups are the only owned screens that go on a layer here, and they wait there
    // invisible. The others stay off the display until something adds them.
    for (const auto& hidden : {g_mNewBie_mc, g_FreeTicket}) {
        if (!hidden) continue;
        hidden->setVisible(false);
        g_mSecondLayer_mc->addChild(hidden);
    }
}

// Timers, callbacks and tweens registered with this object as owner would otherwise run on a
// destroyed controller. When the event loop is already gone, as at program end, there is nothing
// left to cancel and asking for the current loop must be avoided.
MobileLobbyUI::~MobileLobbyUI() {
    if (!rt::EventLoop::hasCurrent()) return;
    rt::EventLoop::current().cancelOwner(this);
    rt::TweenEngine::current().killOwner(this);
}

// The strings are the contract with the shell and the modules, which reach these members by text
// alone. Renaming a C++ member is harmless as long as its string stays. Changing a string breaks
// callers without a compile error.
void MobileLobbyUI::bindMembers(rt::ClassBinder<MobileLobbyUI>& b) {
    using C = MobileLobbyUI;
    b.field("g_sNowWorkName", &C::g_sNowWorkName)
        .field("g_sNowGameType", &C::g_sNowGameType)
        .field("g_LoadingTimeout", &C::g_LoadingTimeout)
        .field("g_mGameListUI_pldr", &C::g_mGameListUI_pldr)
        .field("g_mServiceUI_mc", &C::g_mServiceUI_mc)
        .field("g_mNoteUI_mc", &C::g_mNoteUI_mc)
        .field("g_mBank_mc", &C::g_mBank_mc)
        .field("g_mMobileStoreUI_mc", &C::g_mMobileStoreUI_mc)
        .field("g_mNewBie_mc", &C::g_mNewBie_mc)
        .field("g_FreeTicket", &C::g_FreeTicket)
        .field("bGiftData", &C::bGiftData)
        .field("isTodaySignIn", &C::isTodaySignIn)
        .field("g_FriendArray", &C::g_FriendArray)
        .field("g_newbie", &C::g_newbie)
        .field("g_freeticketnum", &C::g_freeticketnum)
        .field("g_sStoreSourceUI", &C::g_sStoreSourceUI)
        .field("g_bCanShowPrize", &C::g_bCanShowPrize)
        .field("g_bNeedShowMission", &C::g_bNeedShowMission)
        .field("g_bIsLobbyProfile", &C::g_bIsLobbyProfile);
    // module chain and setters
    b.method("RegisterPushToken", &C::RegisterPushToken);
    // A pointer to member carries no default arguments, so the brace lists here and below repeat
    // the trailing defaults from the header. ResetSelectZone called by name without arguments gets
    // false, false and -1, as it does in C++. A default changed in one place must be changed in
    // the other.
    b.method("LoadGameListUI", &C::LoadGameListUI)
        .method("EnterSelectGame", &C::EnterSelectGame)
        .method("ReleaseGamesRelatedUI", &C::ReleaseGamesRelatedUI)
        .method("RecoverReceiptCallbackProc", &C::RecoverReceiptCallbackProc, {rt::Value()})
        .method("IsReceiptRecoverRunning", &C::IsReceiptRecoverRunning)
        .method("SetLobbyUIStatus", &C::SetLobbyUIStatus)
        .method("SetPrizeUIStatus", &C::SetPrizeUIStatus)
        .method("SetProfileUIStatus", &C::SetProfileUIStatus)
        .method("SetServiceUIStatus", &C::SetServiceUIStatus)
        .method("SetMobileStoreUIStatus", &C::SetMobileStoreUIStatus)
        .method("SetSettingUIStatus", &C::SetSettingUIStatus)
        .method("SetMissionUIStatus", &C::SetMissionUIStatus)
        .method("SetSocialUIStatus", &C::SetSocialUIStatus)
        .method("SetAccountManageUIStatus", &C::SetAccountManageUIStatus)
        .method("SetBankUIStatus", &C::SetBankUIStatus)
        .method("SetMorePaidUIStatus", &C::SetMorePaidUIStatus)
        .method("SetZoneUIStatus", &C::SetZoneUIStatus)
        .method("SetGameListUIStatus", &C::SetGameListUIStatus)
        .method("SetLobbyBGStatus", &C::SetLobbyBGStatus);
    // entry flow and hooks
    b.method("LobbyReadyProc", &C::LobbyReadyProc)
        .method("DoRemoveUI", &C::DoRemoveUI)
        .method("Pkt_GCT2GWY_REQ_GAME_LIST", &C::Pkt_GCT2GWY_REQ_GAME_LIST)
        .method("Pkt_GCT2GWY_REQ_REENTER_TABLE", &C::Pkt_GCT2GWY_REQ_REENTER_TABLE)
        .method("Pkt_GCT2GWY_REQ_PLAYERINFO", &C::Pkt_GCT2GWY_REQ_PLAYERINFO)
        .method("Pkt_GCT2GWY_NTF_UPDATE_ZONE_PROFILE", &C::Pkt_GCT2GWY_NTF_UPDATE_ZONE_PROFILE)
        .method("SignIn", &C::SignIn)
        .method("enterSignIn", &C::enterSignIn)
        .method("get_LOGIN_GIFT", &C::get_LOGIN_GIFT)
        .method("ShowSuperPag", &C::ShowSuperPag)
        .method("SetLobbyFunUIPos", &C::SetLobbyFunUIPos)
        .method("addMC", &C::addMC)
        .method("EnterServiceUdidGoUI", &C::EnterServiceUdidGoUI);
    // notices, hen, harvest and the small services
    b.method("Pkt_GCT2DBA_REQ_MULTIPLE_INFO_PL", &C::Pkt_GCT2DBA_REQ_MULTIPLE_INFO_PL)
        .method("Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL", &C::Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL)
        .method("Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL", &C::Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL)
        .method("ShowChickenInfo", &C::ShowChickenInfo)
        .method("RemoveChicken", &C::RemoveChicken)
        .method("Pkt_GCT2DBA_REQ_COIN_HARVEST_PL", &C::Pkt_GCT2DBA_REQ_COIN_HARVEST_PL)
        .method("Pkt_DBA2GCT_RSP_COIN_HARVEST_PL", &C::Pkt_DBA2GCT_RSP_COIN_HARVEST_PL)
        .method("Pkt_GCT2GWY_REQ_GET_PRIZE", &C::Pkt_GCT2GWY_REQ_GET_PRIZE)
        .method("ShowBankPanel", &C::ShowBankPanel)
        .method("SetBankPublicKey", &C::SetBankPublicKey)
        .method("SetBankFunPage", &C::SetBankFunPage)
        .method("SetBankPasswordHint", &C::SetBankPasswordHint)
        .method("BankLoginFinish", &C::BankLoginFinish)
        .method("PasswordRuleTxt", &C::PasswordRuleTxt)
        .method("SendReqPasswordHint", &C::SendReqPasswordHint)
        .method("ReceiverListDataProc", &C::ReceiverListDataProc)
        .method("SetRevPlayerCoinLimit", &C::SetRevPlayerCoinLimit)
        .method("BankTradeFinishProc", &C::BankTradeFinishProc)
        .method("SetWinErrorMeg", &C::SetWinErrorMeg)
        .method("SetRevCoinData", &C::SetRevCoinData)
        .method("BankPasswordSetFinish", &C::BankPasswordSetFinish)
        .method("ShowLotNum", &C::ShowLotNum)
        .method("ActivityGetLot", &C::ActivityGetLot)
        .method("ShowGetLotNum", &C::ShowGetLotNum)
        .method("CloseGetLot", &C::CloseGetLot)
        .method("Pkt_GCT2GWY_REQ_ACTIVITY_ZONE_LIST", &C::Pkt_GCT2GWY_REQ_ACTIVITY_ZONE_LIST)
        .method("isFriend", &C::isFriend);
    // readiness, refresh, slide and profile data
    b.method("LobbyIsReady", &C::LobbyIsReady)
        .method("SendGetPlayerInfo", &C::SendGetPlayerInfo)
        .method("UpdateLobbyPlayerInfo", &C::UpdateLobbyPlayerInfo,
                {"", "", int64_t{-1}, "", "", int64_t{-1}})
        .method("ResetSelectZone", &C::ResetSelectZone, {false, false, -1})
        .method("StartPrizeUIAnime", &C::StartPrizeUIAnime)
        .method("ChangeUIPosAnime", &C::ChangeUIPosAnime, {false})
        .method("SetUIVisibleStatus", &C::SetUIVisibleStatus, {false})
        .method("GetNowWorkName", &C::GetNowWorkName)
        .method("GetSocialProfileData", &C::GetSocialProfileData)
        .method("GetWebProfileData", &C::GetWebProfileData)
        .method("CloseSocialMask", &C::CloseSocialMask)
        .method("SetSocialUItoGuildAdd", &C::SetSocialUItoGuildAdd);
    bindSubScreenMembers(b);
    bindProfileScreens(b);
}

// ---- calls by name --------------------------------------------------------------------------

rt::Object* MobileLobbyUI::Shell() const {
    // The pointer is borrowed and fetched anew for each call. Callers test it for null and do not
    // keep it.
    return ezGetMainLoop().get();
}

// A missing shell and a missing member end alike, with a debug line and a null value, so a caller
// that uses the result must accept null.
rt::Value MobileLobbyUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    rt::Object* shell = Shell();
    if (!shell || !shell->hasMethod(sName)) {
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No Find Function" + std::string(kTag));
        return {};
    }
    return shell->callMethod(sName, aArgs);
}

// Goes through the bound names rather than a direct C++ call, so an operation that nobody has
// bound costs a debug line, and the result stays null.
rt::Value MobileLobbyUI::CallSelf(std::string_view sName, const rt::Args& aArgs) {
    rt::Value result;
    if (!tryCallMethod(sName, aArgs, &result))
        ezPushDebugMeg("Proc == " + std::string(sName) + " : Not Built" + std::string(kTag));
    return result;
}

// sWhat serves only the debug text. With "Game List" and "UIStartAnime" an absent target logs
// "Proc == UIStartAnime : No Game List UI : MobileLobbyUI", the tail coming from kTag.
rt::Value MobileLobbyUI::CallOn(const std::shared_ptr<rt::DisplayObject>& mObj,
                                std::string_view sWhat, std::string_view sName,
                                const rt::Args& aArgs) {
    if (!mObj || !mObj->hasMethod(sName)) {
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No " + std::string(sWhat) +
                       std::string(kTag));
        return {};
    }
    return mObj->callMethod(sName, aArgs);
}

rt::Value MobileLobbyUI::MainInfo(std::string_view sField) {
    return OrbAPI::RecordField(ezGetMainInfo(), sField);
}

// Null is caught before toString, so callers get an empty text and cannot tell an absent field
// from an empty one.
std::string MobileLobbyUI::MainText(std::string_view sField) {
    const rt::Value v = MainInfo(sField);
    return v.isNull() ? std::string() : v.toString();
}

void MobileLobbyUI::SetMainInfo(const std::string& sField, const rt::Value& v) {
    rt::Object* info = ezGetMainInfo().objectPtr();
    if (!info) return;
    // setProperty answers false when the record's class does not take the field. The value is then
    // kept as a dynamic member of this one record, so it is not lost.
    if (!info->setProperty(sField, v)) info->setDynamicProperty(sField, v);
}

// Without a shell the write is dropped, with no debug line, unlike a call through CallShell.
void MobileLobbyUI::SetShellField(const std::string& sField, const rt::Value& v) {
    rt::Object* shell = Shell();
    if (shell && !shell->setProperty(sField, v)) shell->setDynamicProperty(sField, v);
}

std::string MobileLobbyUI::LangText(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}

void MobileLobbyUI::ShowBox(std::string_view sType, const std::string& sText, int32_t iBtnMode,
                            rt::Callback mFun) {
    ezSetMegBoxStatus(true, sType, sText, iBtnMode, {}, false, std::move(mFun));
}

// Gives -1 when the lobby parameter record is absent or of another type, so the result must be
// checked before it is used as an index.
int32_t MobileLobbyUI::LevelIndex(const std::string& sLevel) {
    auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam());
    return lobby ? lobby->GetLevelIndex(sLevel) : -1;
}

// ---- layers and sub-screen setters ------------------------------------------------------------

void MobileLobbyUI::AddTo(const std::shared_ptr<rt::Sprite>& mLayer,
                          const std::shared_ptr<rt::DisplayObject>& mObj) {
    // A screen already on the layer is left alone, so a setter may be called with true repeatedly
    // without adding the screen again or changing its place among its siblings.
    if (mLayer && mObj && mObj->parent() != mLayer.get()) mLayer->addChild(mObj);
}

// Takes the object off whatever parent it has, not just this controller's layers. Null or detached
// objects are ignored, so hiding twice is harmless. The members still hold the screen, so it can
// be shown again later.
void MobileLobbyUI::RemoveFrom(const std::shared_ptr<rt::DisplayObject>& mObj) {
    if (mObj && mObj->parent()) mObj->parent()->removeChild(mObj.get());
}

void MobileLobbyUI::HideScreen(const std::shared_ptr<rt::DisplayObject>& mObj,
                               bool bMaskAndTweens) {
    if (bMaskAndTweens) {
        // The mask is lifted even when the screen is absent, so a screen that was never made
        // cannot leave the lobby covered.
        ezSetLobbyMaskStatus(false);
        // A slide still running would go on moving the screen after it has left its layer, and the
        // next show would then start from a position nobody set.
        if (mObj) rt::Tween::killTweensOf(mObj.get());
    }
    RemoveFrom(mObj);
}

// Most names map to a fixed member, but "Setting" and "Mission" depend on g_sNowGameType, so the
// same name can give another object after a change of game. For those two the result is the
// loader, not the root loaded into it. Null means an unknown name, a screen that was not made, or
// a game without that module.
std::shared_ptr<rt::DisplayObject> MobileLobbyUI::ScreenOf(const std::string& sName) const {
    if (sName == "Lobby") return g_mLobbyUI_mc;
    if (sName == "Prize") return g_mPrizeUI_mc;
    if (sName == "Profile") return g_mProfileUI_mc;
    if (sName == "Service") return g_mServiceUI_mc;
    if (sName == "MobileStore") return g_mMobileStoreUI_mc;
    if (sName == "Social") return g_mSocialUI_mc;
    if (sName == "AccountManage") return g_mAccountManageUI_mc;
    if (sName == "Bank") return g_mBank_mc;
    if (sName == "MorePaid" || sName == "TELEP_Mobile") return g_mMorePaidUI_mc;
    // Looks up without inserting, so asking about a game whose module was never loaded leaves the
    // map as it was.
    const auto find = [this](const auto& map) -> std::shared_ptr<rt::DisplayObject> {
        auto it = map.find(g_sNowGameType);
        return it == map.end() ? nullptr : it->second;
    };
    if (sName == "Setting") return find(g_mSettingUI_pldr);
    if (sName == "Mission") return find(g_mMission_pldr);
    return nullptr;
}

// Accepts the same names as ScreenOf, and a name added to one belongs in the other too. An unknown
// name does nothing. "TELEP_Mobile" is an alias: showing it records "MorePaid" in g_sNowWorkName,
// so later comparisons have to use that name.
void MobileLobbyUI::RunSetter(const std::string& sName, bool bShow) {
    if (sName == "Lobby") return SetLobbyUIStatus(bShow);
    if (sName == "Prize") return SetPrizeUIStatus(bShow);
    if (sName == "Profile") return SetProfileUIStatus(bShow);
    if (sName == "Service") return SetServiceUIStatus(bShow);
    if (sName == "MobileStore") return SetMobileStoreUIStatus(bShow);
    if (sName == "Setting") return SetSettingUIStatus(bShow);
    if (sName == "Mission") return SetMissionUIStatus(bShow);
    if (sName == "Social") return SetSocialUIStatus(bShow);
    if (sName == "AccountManage") return SetAccountManageUIStatus(bShow);
    if (sName == "Bank") return SetBankUIStatus(bShow);
    if (sName == "MorePaid" || sName == "TELEP_Mobile") return SetMorePaidUIStatus(bShow);
}

void MobileLobbyUI::SetLobbyUIStatus(bool bShow) {
    // Read before anything changes, because it decides whether the lobby is really coming up or
    // going down, or was already in that state.
    const bool barOnLayer = g_mLobbyUI_mc && g_mLobbyUI_mc->parent() == g_mMainLayer_mc.get();
    if (bShow) {
        g_sNowWorkName = "Lobby";
        // The bar and the zone can be on their layers yet invisible, for example after
        // EnterGameListUI has hidden the lobby, so visibility is restored even when nothing has to
        // be added.
        if (g_mLobbyUI_mc) g_mLobbyUI_mc->setVisible(true);
        if (auto zone = ZoneRoot()) zone->setVisible(true);
        // Without an info bar the zone module still goes up: the zone list is the lobby.
        if (!barOnLayer) {
            AddTo(g_mMainLayer_mc, g_mLobbyUI_mc);
            SetZoneUIStatus(true);
        }
        SetLobbyBGStatus(true);
        return;
    }
    // The zone goes down together with the bar. If a bar exists but is not on the main layer, the
    // lobby is already down and the zone is left alone. With no bar at all there is nothing to
    // judge by, so the zone is removed each time. The background stays up in either case.
    if (barOnLayer || !g_mLobbyUI_mc) {
        SetZoneUIStatus(false);
        RemoveFrom(g_mLobbyUI_mc);
    }
}

void MobileLobbyUI::SetPrizeUIStatus(bool bShow) {
    // Hiding leaves g_sNowWorkName as it is, here and in the other setters. The name changes when
    // the next screen is shown. This is a plain removal that touches neither the mask nor running
    // tweens.
    if (!bShow) return RemoveFrom(g_mPrizeUI_mc);
    g_sNowWorkName = "Prize";
    AddTo(g_mSecondLayer_mc, g_mPrizeUI_mc);
    if (g_mPrizeUI_mc) g_mPrizeUI_mc->setVisible(true);
}

void MobileLobbyUI::SetProfileUIStatus(bool bShow) {
    if (!bShow) return RemoveFrom(g_mProfileUI_mc);
    // The name is recorded even when the profile screen is absent. The store, setting and mission
    // setters differ: they return first and keep the old name.
    g_sNowWorkName = "Profile";
    if (!g_mProfileUI_mc) return;
    // Must be read before AddTo, since afterwards the parent is the profile layer in both cases.
    const bool wasOn = g_mProfileUI_mc->parent() == g_mProfileLayer_mc.get();
    AddTo(g_mProfileLayer_mc, g_mProfileUI_mc);
    g_mProfileUI_mc->setVisible(true);
    // The profile is filled only when the screen newly appears. A second show while it is up just
    // makes it visible and does not load the data again.
    if (!wasOn) {
        CallSelf("setProfileInfo");
        CallSelf("loadProfileInfoUI");
    }
}

void MobileLobbyUI::SetServiceUIStatus(bool bShow) {
    if (!bShow) return HideScreen(g_mServiceUI_mc, true);
    g_sNowWorkName = "Service";
    AddTo(g_mSecondLayer_mc, g_mServiceUI_mc);
    if (g_mServiceUI_mc) g_mServiceUI_mc->setVisible(true);
}

void MobileLobbyUI::SetMobileStoreUIStatus(bool bShow) {
    // Stands before both branches, so without a store even a hide leaves the mask untouched.
    if (!g_mMobileStoreUI_mc) return;
    if (!bShow) {
        // The sub-screen after the store is the one it was opened from (LeaveMobileStore).
        HideScreen(g_mMobileStoreUI_mc, true);
        return;
    }
    g_sNowWorkName = "MobileStore";
    AddTo(g_mStoreLayer_mc, g_mMobileStoreUI_mc);
    g_mMobileStoreUI_mc->setVisible(true);
}

void MobileLobbyUI::SetSettingUIStatus(bool bShow) {
    // The entry is that of the game current at the time of the call. The settings of an old game
    // therefore have to be hidden before g_sNowGameType changes, or this lookup no longer finds
    // them.
    auto it = g_mSettingUI_pldr.find(g_sNowGameType);
    // An entry can exist with an empty loader, so both are tested. In either case the work name
    // stays that of the screen before.
    if (it == g_mSettingUI_pldr.end() || !it->second) return;
    if (!bShow) return HideScreen(it->second, true);
    g_sNowWorkName = "Setting";
    AddTo(g_mSecondLayer_mc, it->second);
    it->second->setVisible(true);
}

void MobileLobbyUI::SetMissionUIStatus(bool bShow) {
    // Keyed by the current game like the settings, but in a map of its own, so a game may have one
    // module and lack the other.
    auto it = g_mMission_pldr.find(g_sNowGameType);
    if (it == g_mMission_pldr.end() || !it->second) return;
    if (!bShow) return HideScreen(it->second, true);
    g_sNowWorkName = "Mission";
    AddTo(g_mSecondLayer_mc, it->second);
    it->second->setVisible(true);
}

void MobileLobbyUI::SetSocialUIStatus(bool bShow) {
    if (!bShow) return HideScreen(g_mSocialUI_mc, true);
    g_sNowWorkName = "Social";
    AddTo(g_mSecondLayer_mc, g_mSocialUI_mc);
    if (g_mSocialUI_mc) g_mSocialUI_mc->setVisible(true);
}

void MobileLobbyUI::SetAccountManageUIStatus(bool bShow) {
    if (!bShow) return HideScreen(g_mAccountManageUI_mc, true);
    g_sNowWorkName = "AccountManage";
    AddTo(g_mSecondLayer_mc, g_mAccountManageUI_mc);
    if (g_mAccountManageUI_mc) g_mAccountManageUI_mc->setVisible(true);
}

void MobileLobbyUI::SetBankUIStatus(bool bShow) {
    if (!bShow) return HideScreen(g_mBank_mc, true);
    // The bank goes on its layer when the gateway lets the player in (ShowBankPanel).
    g_sNowWorkName = "Bank";
    // The work name is already "Bank" while the answer is awaited, so g_sNowWorkName can name a
    // screen that is not on display yet.
    CallShell("Pkt_GCT2GWY_REQ_ENTER_BANK", {rt::Value("enter_bank")});
}

void MobileLobbyUI::SetMorePaidUIStatus(bool bShow) {
    if (!bShow) return RemoveFrom(g_mMorePaidUI_mc);
    g_sNowWorkName = "MorePaid";
    AddTo(g_mSecondLayer_mc, g_mMorePaidUI_mc);
}

// Does not write g_sNowWorkName, because the zone list belongs to the "Lobby" work and is not a
// sub-screen of its own. A game with no zone module is skipped.
void MobileLobbyUI::SetZoneUIStatus(bool bShow) {
    auto it = g_mZoneUI_pldr.find(g_sNowGameType);
    if (it == g_mZoneUI_pldr.end() || !it->second) return;
    if (bShow)
        AddTo(g_mZoneLayer_mc, it->second);
    else
        RemoveFrom(it->second);
}

// Leaves g_sNowWorkName alone, so the name still tells which screen lies behind the list.
// EnterGameListUI and LeaveGameListUI both depend on that.
void MobileLobbyUI::SetGameListUIStatus(bool bShow) {
    if (!g_mGameListUI_pldr) return;
    g_mGameListUI_pldr->setVisible(bShow);
    if (bShow)
        AddTo(g_mGameListLayer_mc, g_mGameListUI_pldr);
    else
        RemoveFrom(g_mGameListUI_pldr);
}

void MobileLobbyUI::SetLobbyBGStatus(bool bShow) {
    if (!g_mLobbyBG_pldr) return;
    // Hiding only clears the visible flag and leaves the loader on its layer. The AddTo below
    // matters only if the loader has been taken off in the meantime.
    g_mLobbyBG_pldr->setVisible(bShow);
    if (bShow) AddTo(g_mBGLayer_mc, g_mLobbyBG_pldr);
}

void MobileLobbyUI::EnterGameListUI(bool bIsBtnClick) {
    // Tests for the loader only, not for its content. A loader without a loaded root gets as far
    // as CallOn below, which logs it.
    if (!g_mGameListUI_pldr) {
        ezPushDebugMeg("Proc == EnterGameListUI : No Game List" + std::string(kTag));
        return;
    }
    // The mask is up only for the length of this swap and comes off below, so no path added
    // between the two calls may return early.
    ezSetLobbyMaskStatus(true, 1);
    SetGameListUIStatus(true);
    // The lobby is hidden only when it is the current work. Any other sub-screen stays as it is
    // behind the list.
    if (g_sNowWorkName == "Lobby") SetUIVisibleStatus("Lobby", false, true);
    CallOn(g_mGameListUI_pldr->GetSwfControl(), "Game List", "UIStartAnime",
           {rt::Value(bIsBtnClick)});
    ezSetLobbyMaskStatus(false);
    ezHackClearMemory();
}

void MobileLobbyUI::LeaveGameListUI(bool bIsBtn) {
    // With a game chosen, the lobby behind the list is made visible again. With no game chosen
    // there is no lobby to return to, so a button press asks the shell for its exit dialog
    // instead. A call with bIsBtn false and no game does neither. The list is taken down in all
    // cases.
    if (g_sNowWorkName == "Lobby" && !g_sNowGameType.empty()) {
        SetUIVisibleStatus("Lobby", true, true);
    } else if (bIsBtn && g_sNowGameType.empty()) {
        CallShell("AskAPPExitNativeDialog");
    }
    SetGameListUIStatus(false);
}

// ---- screen fitting ---------------------------------------------------------------------------

void MobileLobbyUI::RedoScreenFit() {
    // UIScreenModify does nothing while this flag is set, so it has to be cleared first.
    g_bIsScreenModify = false;
    UIScreenModify();
}

void MobileLobbyUI::UIScreenModify() {
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    // The flag is set only once the parameters are there, so a call that comes too early changes
    // nothing and the fitting can still happen later.
    if (g_bIsScreenModify || !gct) return;
    g_bIsScreenModify = true;
    screenFit.Keep(
        {g_mLobbyBG_pldr.get(), g_mBGLayer_mc.get(), g_mNoteUI_mc.get(), g_Chicken_mc.get()});
    double scale = 1;
    // Null when the notice screen is absent or is not a movie clip. The frame choice below is then
    // skipped, while position and scale still apply to any display object.
    auto note = std::dynamic_pointer_cast<rt::MovieClip>(g_mNoteUI_mc);
    if (gct->bIsWidthScreen) {
        // -1 means that no offset is given, and positions stay untouched. Otherwise the notice and
        // the hen get half the background's offset: 60 puts the background loader at 60 and the
        // notice at 30.
        if (gct->iMobileModifyPosX != -1) {
            g_mLobbyBG_pldr->setX(gct->iMobileModifyPosX);
            g_mBGLayer_mc->setX(gct->iMobileModifyPosX);
            if (g_mNoteUI_mc) g_mNoteUI_mc->setX(gct->iMobileModifyPosX / 2);
            if (g_Chicken_mc) g_Chicken_mc->setX(gct->iMobileModifyPosX / 2);
        }
        // The scale is measured against a height of 270 here and a width of 480 in the other
        // branch. A stage 540 high gives 2, as does one 960 wide in the other case. Only this
        // branch moves and scales the background.
        scale = gct->iMobileStageH / 270;
        g_mBGLayer_mc->setScaleX(scale);
        g_mBGLayer_mc->setScaleY(scale);
        if (note) note->gotoAndStop(rt::Value(1));
    } else {
        scale = gct->iMobileStageW / 480;
        if (gct->iMobileModifyPosY != -1) {
            if (g_mNoteUI_mc) g_mNoteUI_mc->setY(gct->iMobileModifyPosY / 2);
            if (g_Chicken_mc) g_Chicken_mc->setY(gct->iMobileModifyPosY / 2);
        }
        if (note) note->gotoAndStop(rt::Value(2));
    }
    // Both clips take the same factor on each axis, which keeps their proportions.
    for (const auto& clip : {g_mNoteUI_mc, g_Chicken_mc}) {
        if (!clip) continue;
        clip->setScaleX(scale);
        clip->setScaleY(scale);
    }
}

// ---- final release ------------------------------------------------------------------------------

void MobileLobbyUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + std::string(kTag));
    // Teardown runs once. A repeated call leaves only the debug line above, which is why the flag
    // is set before the release steps start.
    if (g_bDisposed) return;
    g_bDisposed = true;
    // Runs while the layers and the lobby's screens are still set. The resets below would leave it
    // null members.
    ezDoRelease();
    ReleaseGamesRelatedUI("LobbyBG");
    // The game list belongs to no single game, so it is released through its own module entry, and
    // only if its loader was ever made.
    if (g_mGameListUI_pldr) FullRelease(Module::GameList);
    for (const char* name : {"ZoneUI", "SettingUI", "MissionUI"}) ReleaseGamesRelatedUI(name);
    RemoveFrom(g_mNoteUI_mc);
    g_mNoteUI_mc.reset();
    // Walks over the addresses of the members, so that reset clears the members themselves and not
    // copies. A setter called afterwards finds a null layer, and AddTo then does nothing.
    for (auto* layer : {&g_mBGLayer_mc, &g_mMainLayer_mc, &g_mZoneLayer_mc, &g_mSecondLayer_mc,
                        &g_mGameListLayer_mc, &g_mProfileLayer_mc, &g_mStoreLayer_mc}) {
        RemoveFrom(*layer);
        layer->reset();
    }
    for (auto* screen : {&g_mLobbyUI_mc, &g_mMobileStoreUI_mc, &g_mSocialUI_mc, &g_mServiceUI_mc,
                         &g_mProfileUI_mc}) {
        // The screen is told to dispose of itself before its reference is dropped. A screen
        // without a DisposeUI member is passed over with no debug line. Owned screens outside this
        // list are not touched by the loop.
        if (*screen) (*screen)->tryCallMethod("DisposeUI", {rt::Value(kTag)});
        screen->reset();
    }
    ezPrintListenList(kTag);
    ezDisposeUI(kTag);
}

}  // namespace MobileLobby
