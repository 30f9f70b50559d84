// The info bar's frame: construction, screen fit, show and hide, the bar buttons and what each
// opens, the drawer arrow, the marks and the signal bars.
#include "lobby_screens/LobbyUI.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "OrbParam.h"
#include "lobby_screens/CoinClips.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace lobby_screens {

RT_REGISTER_CLASS("LobbyUI", LobbyUI);
// The amount clips come from their package symbols only; registered here so that every program
// that has the bar (which is made by name) links them too.
RT_REGISTER_CLASS("EggCoinClip", EggCoinClip);
RT_REGISTER_CLASS("HarvestCoinClip", HarvestCoinClip);
RT_REGISTER_CLASS("CheckInPrizeClip", CheckInPrizeClip);

void RegisterLobbyPanels() {
    // ChickenUI has a class of its own; the other two names are registered as plain movie clips.
    ScreenRegistration<ChickenUI>{"ChickenUI"};
    ScreenRegistration<rt::MovieClip>{"NoteUI"};
    ScreenRegistration<rt::MovieClip>{"FreeTicketUI"};
}

namespace {
// The comma expression runs RegisterLobbyPanels while the program's static objects are set up and
// then yields true. The constant exists for that call alone.
const bool kLobbyPanelsRegistered = (RegisterLobbyPanels(), true);
}  // namespace

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::Protocol;

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kOut = rt::MouseEvent::MOUSE_OUT;

// Buttons whose scale a press leaves as it is.
bool KeepsScale(int32_t i, bool bZenda) {
    // Button 12 belongs to the group only when bZenda is set; the other five do so regardless.
    return i == 0 || i == 10 || i == 13 || i == 15 || i == 16 || (i == 12 && bZenda);
}

}  // namespace

LobbyUI::LobbyUI() {
    // Art is taken only when the object has no timeline yet. This has to come first, because the
    // Bar lookups below search the children that the art brings.
    if (!timeline()) TakeArt(*this, "LobbyUIArt");
    if (auto signal = Bar("Signal_mc")) {
        // The signal bars only display, so they and their children take no mouse events and do not
        // get in the way of a press.
        signal->setMouseEnabled(false);
        signal->setMouseChildren(false);
    }
    UpdateGuildChatLight(true);
}

LobbyUI::~LobbyUI() = default;

// The strings are the names by which properties and methods are reached from outside, so changing
// one breaks callers that use it. UpdatePlayerData also carries six default values, an empty
// string or -1, for a call with fewer arguments.
void LobbyUI::bindMembers(rt::ClassBinder<LobbyUI>& b) {
    using C = LobbyUI;
    b.field("g_iBarFunBtnMax", &C::g_iBarFunBtnMax)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify)
        .field("isTodaySignIn", &C::isTodaySignIn)
        .field("g_sPICLabel", &C::g_sPICLabel)
        .field("g_sPICLabelTmp", &C::g_sPICLabelTmp)
        .field("g_bIsFBLogin", &C::g_bIsFBLogin)
        .field("g_iActiveID", &C::g_iActiveID)
        .field("g_bStopPlane", &C::g_bStopPlane);
    b.method("SetUIListenStatus", &C::SetUIListenStatus)
        .method("SetFunUIPos", &C::SetFunUIPos)
        .method("setSignIn", &C::setSignIn)
        .method("ChoaseMission", &C::ChoaseMission)
        .method("UpdateGuildChatLight", &C::UpdateGuildChatLight)
        .method("UpdateMissionBtnStatus", &C::UpdateMissionBtnStatus)
        .method("UpdateNewBtnStatus", &C::UpdateNewBtnStatus)
        .method("UpdateGuildChatBtn", &C::UpdateGuildChatBtn)
        .method("UpdatePlayerData", &C::UpdatePlayerData,
                {std::string(), std::string(), int64_t{-1}, std::string(), std::string(),
                 int64_t{-1}})
        .method("changeLoadMyPic", &C::changeLoadMyPic)
        .method("LoadBanner", &C::LoadBanner)
        .method("LoadBanner2", &C::LoadBanner2)
        .method("UpdateGameTotalPlayer", &C::UpdateGameTotalPlayer)
        .method("UpdateDepositTime", &C::UpdateDepositTime)
        .method("ShowSuperPag", &C::ShowSuperPag)
        .method("ShowChicken", &C::ShowChicken)
        .method("UpdateDownSide", &C::UpdateDownSide)
        .method("GetPlantMoney", &C::GetPlantMoney)
        .method("PlaneAniEnd", &C::PlaneAniEnd)
        .method("UpdatePlantTime", &C::UpdatePlantTime)
        .method("ShowLotNum", &C::ShowLotNum)
        .method("ActivityGetLot", &C::ActivityGetLot)
        .method("CloseGetLot", &C::CloseGetLot)
        .method("ShowGetLotNum", &C::ShowGetLotNum)
        .method("ShowFreeTicket", &C::ShowFreeTicket);
}

std::shared_ptr<rt::MovieClip> LobbyUI::Bar(std::string_view sPath) const {
    // An empty path means the bar itself; "Signal_mc" becomes "InfoBar_mc.Signal_mc". Callers test
    // the result for null, since a bar layout may lack the clip or hold another type under that
    // name.
    if (sPath.empty()) return childAs<rt::MovieClip>("InfoBar_mc");
    return childAs<rt::MovieClip>("InfoBar_mc." + std::string(sPath));
}

// ---- show and hide ----------------------------------------------------------------------------

void LobbyUI::RedoScreenFit() {
    // Lowering the flag is what lets UIScreenModify run again, as it returns at once while the
    // flag is set.
    g_bIsScreenModify = false;
    UIScreenModify();
}

void LobbyUI::UIScreenModify() {
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto bar = Bar();
    if (!ezGetMainLoop() || !gct || !bar) return;  // tried again at the next show
    // Set only when the shell, the parameters and the bar are all there. The wide layout adds its
    // offsets to the present x, so the fit must not simply repeat at each show.
    g_bIsScreenModify = true;
    // Has to stand before the moves below, which change the scale or x of these same objects.
    screenFit.Keep({bar.get(), bar->child("Signal_mc").get(), bar->child("Players_txt").get(),
                    bar->child("Fun13_mc").get()});
    if (gct->bIsWidthScreen) {
        bar->gotoAndStop(rt::Value(1));
        // The wide layout is measured against a height of 280 and the other against 360: a stage
        // height of 560 gives a scale of 2 here, and 720 gives 2 in the other branch.
        bar->setScaleX(gct->iMobileStageH / 280);
        bar->setScaleY(gct->iMobileStageH / 280);
        // These two move by half of the offset and the hen button by all of it: an offset of 40
        // moves them by 20 and the hen by 40.
        for (const char* name : {"Signal_mc", "Players_txt"})
            if (auto obj = bar->child(name)) obj->setX(obj->x() + gct->iMobileModifyPosX / 2);
        if (auto hen = bar->child("Fun13_mc")) hen->setX(hen->x() + gct->iMobileModifyPosX);
    } else {
        bar->gotoAndStop(rt::Value(2));
        bar->setScaleX(gct->iMobileStageH / 360);
        bar->setScaleY(gct->iMobileStageH / 360);
    }
}

void LobbyUI::TakeSignalMapping() {
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    if (!lobby || !lobby->iNetSignalList.is_array() || lobby->iNetSignalList.empty()) return;
    // A short or unordered list would leave the bars stuck for the whole session: keep ours.
    std::vector<double> list;
    for (const auto& v : lobby->iNetSignalList) {
        // One entry that is not a number rejects the whole list, not just that entry.
        if (!v.is_number()) return;
        const double t = v.get<double>();
        // The thresholds must rise strictly: 100, 200, 200 is refused at the third entry, because
        // the search in ezUpdateRspPingInfo takes the first threshold that fits.
        if (!list.empty() && t <= list.back()) return;
        list.push_back(t);
    }
    // ezUpdateRspPingInfo reads entries 0 to 3, so four is the least that will do. A longer list
    // is accepted, but its further entries are not used there.
    if (list.size() < 4) {
        ezPushDebugMeg("Proc == ezDoInit : Signal List Kept " + std::to_string(list.size()) +
                       std::string(kTag));
        return;
    }
    // Replaced in one step after every check has passed, so the mapping is never left half filled.
    g_iSignalMapping = std::move(list);
}

void LobbyUI::ezDoInit() {
    EasyUI::ezDoInit();
    UIScreenModify();
    if (auto mission = Bar("Mission_mc")) mission->setVisible(false);
    TakeSignalMapping();
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // Without player data the bar keeps what it shows. The nickname comes from the client
    // parameters and is empty when they are absent.
    if (player)
        SetLobbyBarData(gct ? gct->sNickname : std::string(), player->sPlayerLevel,
                        player->iPlayCoin, player->sMemberLevel, player->sPlayerExp, 0);
    SetBarFunBtnListen(true);
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    // The button is hidden only when the device system contains "iOS" and the deposit switch for
    // it is off. Without lobby data it is shown.
    if (auto note = Bar("Fun11_mc"))
        note->setVisible(
            !(lobby && lobby->sDeviceOS.find("iOS") != std::string::npos && !lobby->bOpenIOSDeposit));
}

void LobbyUI::ezDoRelease() {
    UnloadMyPic();
    UnloadBanners();
    // Disarmed before the listener list is printed, so the printout shows what is still
    // registered.
    SetBarFunBtnListen(false);
    ezPrintListenList(std::string(kTag));
    EasyUI::ezDoRelease();
}

void LobbyUI::DisposeUI(std::string_view sName) {
    // The ordinary release comes first, so listeners and pictures are dropped while the loaders
    // still exist.
    ezDoRelease();
    // The loop goes over the addresses of the three members, so reset() empties the members
    // themselves and not copies. An empty one is skipped.
    for (auto* loader : {&g_mPicLoader, &g_mBannerLoader, &g_mBannerLoader2}) {
        if (!*loader) continue;
        (*loader)->Unload();
        (*loader)->Dispose();
        loader->reset();
    }
    ezPrintListenList(std::string(kTag));
    // Comes last, when the members are no longer needed.
    ezDisposeUI(sName);
}

// ---- listening and presses --------------------------------------------------------------------

void LobbyUI::SetUIListenStatus(bool bOn) {
    SetBarFunBtnListen(bOn);
}

void LobbyUI::SetBarFunBtnListen(bool bOn) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    const bool noGameList = orb && orb->bNoGameList;
    const rt::Listener click(this, &LobbyUI::onBarFunBtnClick);
    const rt::Listener down(this, &LobbyUI::onBarFunBtnDown);
    const rt::Listener out(this, &LobbyUI::onBarFunBtnOut);
    // Arms or disarms the buttons numbered below g_iBarFunBtnMax. The limit is also a bound field,
    // so a change from outside between arming and disarming would change which buttons are
    // reached.
    for (int32_t i = 0; i < g_iBarFunBtnMax; ++i) {
        // Buttons 6 and 7 take no listeners; BarFunAction has no action for them either.
        if (i == 6 || i == 7) continue;
        const std::string name = FunName(i);
        // Buttons 17 and 18 are SimpleButton objects, which Bar() would not return because it
        // casts to MovieClip. They get a click listener only, and the hiding below does not reach
        // them.
        if (i == 17 || i == 18) {
            if (auto btn = Bar() ? Bar()->childAs<rt::SimpleButton>(name) : nullptr)
                ezSetUIBtnListen(bOn, *btn, kClick, click);
            continue;
        }
        auto mc = Bar(name);
        if (!mc) continue;
        // With the children switched off, a press on a part of the button counts as a press on the
        // button.
        mc->setMouseChildren(false);
        ezSetUIMCListen(bOn, *mc, kDown, down, true);
        // Button 10 gets no out listener; its scale is left alone in any case, as KeepsScale lists
        // it.
        if (i != 10) ezSetUIMCListen(bOn, *mc, kOut, out, true);
        ezSetUIMCListen(bOn, *mc, kClick, click, true);
        // Without a game list the listeners are taken off again and the button is hidden, whether
        // the call was to arm or to disarm.
        if (noGameList) {
            ezSetUIMCListen(false, *mc, kDown, down, true);
            if (i != 10) ezSetUIMCListen(false, *mc, kOut, out, true);
            ezSetUIMCListen(false, *mc, kClick, click, true);
            mc->setVisible(false);
        }
    }
    if (auto arrow = Bar("arr_mc")) {
        ezSetUIMCListen(bOn, *arrow, kClick, rt::Listener(this, &LobbyUI::onArrowClick), true);
        // The drawer arrow is visible only while the bar listens.
        arrow->setVisible(bOn);
    }
}

void LobbyUI::onBarFunBtnDown(rt::Event&) {}

void LobbyUI::onBarFunBtnOut(rt::Event& e) {
    auto* mc = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!mc) return;
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (KeepsScale(FunNumber(mc->name()), orb && orb->sLoginType == "Zenda")) return;
    mc->setScaleX(1);
    mc->setScaleY(1);
}

void LobbyUI::onBarFunBtnClick(rt::Event& e) {
    // Cast to DisplayObject and not to MovieClip, because buttons 17 and 18 come through this
    // handler as well.
    auto* obj = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!obj) return;
    PlayBtnSE(*this);
    const int32_t index = FunNumber(obj->name());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!KeepsScale(index, orb && orb->sLoginType == "Zenda")) {
        obj->setScaleX(1);
        obj->setScaleY(1);
    }
    // The second argument is null for buttons that are not movie clips, so an action that uses it
    // has to test it.
    BarFunAction(index, dynamic_cast<rt::MovieClip*>(obj));
}

void LobbyUI::BarFunAction(int32_t iIndex, rt::MovieClip* mBtn) {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    // Without player data the id sent is 0.
    const rt::Value hstID(player ? player->iHstID : int64_t{0});
    const auto hideNewbie = [this] {
        // The hint is read from the interface registered under this name, not from a member of
        // this object. A missing interface or property just means there is nothing to hide.
        auto lobby = ezGetInterface("LobbyUI");
        auto newbie = lobby ? std::dynamic_pointer_cast<rt::DisplayObject>(
                                  lobby->getProperty("g_mNewBie_mc").toObject())
                            : nullptr;
        if (newbie) newbie->setVisible(false);
    };
    switch (iIndex) {
        case 0:
            CallLobby(*this, "EnterWebProfile", {hstID});
            break;
        case 1:
            hideNewbie();
            // Set before the call, so that the screen opened by EnterScoial finds the value
            // already off.
            if (auto root = ezGetMainLoop()) root->setProperty("g_InviteFriend", rt::Value(false));
            CallLobby(*this, "EnterScoial");
            break;
        case 2:
            ChoaseMission();
            break;
        case 3:
            CallLobby(*this, "EnterWebAchievement");
            break;
        case 4:
            CallLobby(*this, "EnterServiceUI");
            break;
        case 5:
            CallLobby(*this, "EnterWebMsgBoard", {hstID});
            break;
        case 8:
            CallLobby(*this, "EnterGameTalk");
            if (auto mark = Bar("Fun8_mc.New_mc")) mark->setVisible(false);
            break;
        case 9:
            // Reset on the click itself, before the choice of store and whether or not a store
            // opens.
            if (player) player->iDepositTime = 0;
            if (orb && orb->bOrbapk)
                CallLobby(*this, "EnterWebMoreDespoit2", {rt::Value("")});
            else
                CallLobby(*this, "EnterMobileStore", {rt::Value("Lobby")});
            break;
        case 11:
            CallLobby(*this, "ShowPublicNote");
            break;
        case 12: {
            auto lobby = ezGetInterface("LobbyUI");
            const rt::Json command = {{"sCommand", "EnterGameListUI"}, {"bIsBtnClick", true}};
            if (!lobby || !lobby->tryCallMethod("ezNotifyUIAction", {rt::Value(command)}))
                ezPushDebugMeg("Proc == onBarFunBtnClick : No ezNotifyUIAction" +
                               std::string(kTag));
            break;
        }
        case 13: {
            // Only frame 2 leads to a claim; in another frame the button opens the information
            // panel.
            if (!mBtn || mBtn->currentFrame() != 2) {
                CallLobby(*this, "ShowChickenInfo");
                break;
            }
            auto root = ezGetMainLoop();
            const rt::Json hens = root ? root->getProperty("g_aChickenArray").toJson() : rt::Json();
            // Frame 2 with no hens in the shell's array does nothing. Past this line the shell
            // pointer is not null, since without it the value would not be an array.
            if (!hens.is_array() || hens.empty()) break;
            const rt::Json& first = hens[0];
            // Only the first hen is looked at. Coins that are missing or not a number count as 0,
            // which leads to the information panel instead of a claim.
            const double coins =
                first.is_object() && first.contains("coins") && first["coins"].is_number()
                    ? first["coins"].get<double>()
                    : 0;
            if (coins > 0) {
                // A hen without a readable id cannot be claimed: the button stays as it is.
                if (!first.contains("id") || !first["id"].is_number_integer()) {
                    ezPushDebugMeg("Proc == onBarFunBtnClick : No Hen ID" + std::string(kTag));
                    break;
                }
                const int64_t id = first["id"].get<int64_t>();
                if (!root->tryCallMethod("Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL", {rt::Value(id)}))
                    ezPushDebugMeg("Proc == onBarFunBtnClick : No Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL" +
                                   std::string(kTag));
                // Back to frame 1 after the request, so the next click shows the information and
                // does not claim the same coins again.
                mBtn->gotoAndStop(rt::Value(1));
            } else {
                CallLobby(*this, "ShowChickenInfo");
            }
            break;
        }
        case 14:
            if (auto root = ezGetMainLoop(); !root || !root->tryCallMethod("list_mcBtnClick"))
                ezPushDebugMeg("Proc == onBarFunBtnClick : No list_mcBtnClick" + std::string(kTag));
            break;
        case 15:
            if (!mBtn) break;
            // The frame is the button's state: 1 opens the lottery page, 2 sends the claim and
            // returns to 1, and another frame does nothing.
            if (mBtn->currentFrame() == 1) {
                ezSetLoadingPage(4);
                // Nothing is put between the address and the query here, so sLotUrl has to bring
                // its own separator; button 17 adds the question mark itself.
                ShowFullStageWebView(*this, (paths ? paths->sLotUrl : std::string()) +
                                                SignedPlayerQuery(*this),
                                     "WebLot");
            } else if (mBtn->currentFrame() == 2) {
                SendLotteryClaim();
                mBtn->gotoAndStop(rt::Value(1));
            }
            break;
        case 16:
            CallLobby(*this, "EnterFreeTicketUI");
            break;
        case 17:
            ShowFullStageWebView(*this,
                                 (paths ? paths->sLevelsUrl : std::string()) + "?" +
                                     SignedPlayerQuery(*this) + "&isAPK=true&depositPage=",
                                 "PlayerInfo");
            break;
        case 18:
            // Opens the same address as button 17, but without the player's query.
            ShowFullStageWebView(*this, paths ? paths->sLevelsUrl : std::string(), "PlayerInfo");
            break;
        default:
            break;  // Fun6_mc, Fun7_mc and Fun10_mc do nothing
    }
}

void LobbyUI::SendLotteryClaim() {
    // An unarmed button carries no activity: the server would only refuse the claim.
    if (g_iActiveID == -1) {
        ezPushDebugMeg("Proc == SendLotteryClaim : No Activity" + std::string(kTag));
        return;
    }
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    ezDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_GET_PRIZE},
                             {"activity_id", g_iActiveID},
                             {"game_type", orb ? orb->sGameTypeWeb : std::string()}},
                    kTag);
}

void LobbyUI::onArrowClick(rt::Event&) {
    auto arrow = Bar("arr_mc");
    if (!arrow) return;
    // The arrow's x is the only record of the drawer's state: 0 is closed, 48 is open. A click at
    // 0 moves the arrow to 48 and the four buttons to 0; the next click moves them back to 0 and
    // -48. Moving the arrow elsewhere in code would upset this test.
    const bool closed = arrow->x() == 0;
    arrow->setX(closed ? 48 : 0);
    for (const char* name : {"Fun5_mc", "Fun11_mc", "Fun14_mc", "Fun8_mc"})
        if (auto btn = Bar(name)) btn->setX(closed ? 0 : -48);
}

void LobbyUI::SetFunUIPos(int32_t iIndex, double iX, double iY) {
    // Index 0 places Fun5_mc and index 1 places Fun7_mc; other values are ignored.
    if (iIndex != 0 && iIndex != 1) return;
    if (auto btn = Bar(iIndex == 0 ? "Fun5_mc" : "Fun7_mc")) {
        btn->setX(iX);
        btn->setY(iY);
    }
}

// ---- marks, sign-in and signal ----------------------------------------------------------------

void LobbyUI::ChoaseMission() {
    auto lobby = ezGetInterface("LobbyUI");
    if (lobby) {
        // A property that is empty or not a display object gives null here, and the mission screen
        // is entered all the same.
        if (auto newbie = std::dynamic_pointer_cast<rt::DisplayObject>(
                lobby->getProperty("g_mNewBie_mc").toObject()))
            newbie->setVisible(false);
    }
    CallLobby(*this, "EnterMission");
}

void LobbyUI::UpdateGuildChatLight(bool bOn) {
    UpdateNewBtnStatus(8, bOn);
}

void LobbyUI::UpdateMissionBtnStatus(bool bOn) {
    UpdateNewBtnStatus(2, bOn);
}

void LobbyUI::UpdateNewBtnStatus(int32_t iIndex, bool bOn) {
    // Frame 2 is the lit mark and frame 1 the unlit one. The guild chat light is button 8's mark
    // and the mission light is button 2's; a button without a mark is passed over.
    if (auto mark = Bar(FunName(iIndex) + ".New_mc")) mark->gotoAndStop(rt::Value(bOn ? 2 : 1));
}

void LobbyUI::UpdateGuildChatBtn(bool) {}

void LobbyUI::setSignIn(bool bDone) {
    // The value is kept here and copied to the registered lobby interface, so both have to be set
    // through this method to stay equal.
    isTodaySignIn = bDone;
    if (auto lobby = ezGetInterface("LobbyUI"))
        lobby->setProperty("isTodaySignIn", rt::Value(bDone));
}

void LobbyUI::ezUpdateRspPingInfo(double iPingTime) {
    // The loop below reads four entries without a further check, so a shorter mapping ends here
    // and the bars keep their frame.
    if (g_iSignalMapping.size() < 4) {
        ezPushDebugMeg("Proc == ezUpdateRspPingInfo\tError: " +
                       std::to_string(g_iSignalMapping.size()) + std::string(kTag));
        return;
    }
    auto signal = Bar("Signal_mc");
    if (!signal) return;
    // The level is the index of the first threshold the ping does not exceed, and 4 when it
    // exceeds all four. With 100, 200, 300 and 400, a ping of 200 gives "n1" and one of 450 gives
    // "n4".
    int32_t level = 4;
    for (int32_t i = 0; i < 4; ++i) {
        if (iPingTime <= g_iSignalMapping[static_cast<size_t>(i)]) {
            level = i;
            break;
        }
    }
    const std::string label = "n" + std::to_string(level);
    // A clip without that label keeps the frame it shows.
    if (signal->hasLabel(label)) signal->gotoAndStop(rt::Value(label));
}

}  // namespace lobby_screens
