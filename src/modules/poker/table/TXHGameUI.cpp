// The controller's lifecycle: construction, the start, the screen fit, the resets, the
// background and ping hooks, the release and the disposal.
#include "modules/poker/table/TXHGameUI.h"

#include <exception>

#include "BasicClient/GameOperation.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGameUI", TXHGameUI);

namespace {

// The layer containers whose own touches are off (their buttons still work).
constexpr std::string_view kTouchOffLayers[] = {"UpUI_mc",       "UpLeftUI_mc", "UpRightUI_mc",
                                                "DownUI_mc",     "DNGameUI_mc", "UpLeftFunUI_mc",
                                                "UPFunUI_mc",    "BGTableUI_mc"};

// Empty pieces are kept: "a--b" split at '-' gives "a", "" and "b", and an empty text gives one
// empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

TXHGameUI::TXHGameUI() {
    // Made outside a module (a test's own instance), the controller is its own owner key, so
    // its release can never cancel someone else's work.
    if (!ezOwnerKey()) SetOwnerKey(this);
    stop();
    ezPushDebugMeg("Proc == TXHGameUI : Init" + ezUITag());
    ParamInit();
}

TXHGameUI::~TXHGameUI() {
    // Covers a controller destroyed without a release, whose timers would otherwise still be
    // pending. The loop is checked first because CancelPendingLeave asks for the current one, and
    // the controller may outlive it.
    if (rt::EventLoop::hasCurrent()) CancelPendingLeave();
}

void TXHGameUI::ParamInit() {
    // Each object is made only when absent, so calling ParamInit again by name keeps the existing
    // ones with their data. The game code, the web flag and the seat positions are written on each
    // call.
    if (!g_mTXHParam) g_mTXHParam = std::make_shared<TXHParam>();
    if (!g_mMyDataTmp) g_mMyDataTmp = std::make_shared<TXHGPlayerData>();
    if (!g_mTableBetData) g_mTableBetData = std::make_unique<TXHGTableBetData>();
    if (!g_mSuggestInfo) g_mSuggestInfo = std::make_unique<TXHGSuggestInfo>();
    if (!g_mUIInfo) g_mUIInfo = std::make_unique<TXHGUIInfo>();
    if (!g_mGameProtocol) g_mGameProtocol = std::make_unique<TXHGameProtocol>();
    TXHParam& p = *g_mTXHParam;
    p.iGameCode = 2;
    p.bIsWeb = false;
    auto debug = [this](const std::string& s) { GameDebugMsg(s); };
    if (!g_mSoundControl) g_mSoundControl = std::make_unique<TXHGSoundControl>(debug);
    // Both schedules call back through a plain `this`. That holds because the controller owns
    // them, and ezDoRelease disposes them while it is still alive.
    if (!g_mAchieveAnimeSchedule) {
        g_mAchieveAnimeSchedule = std::make_unique<TXHGAnimeSchedule>(
            3.2, [this](bool b, const rt::Json& e) { UpdateAchieveAnime(b, e); }, debug);
    }
    if (!g_mGiftAnimeSchedule) {
        g_mGiftAnimeSchedule = std::make_unique<TXHGAnimeSchedule>(
            2.6, [this](bool b, const rt::Json& e) { UpdateGiftAnime(b, e); }, debug);
    }
    // The seats stand where the design placed the table view's seat clips.
    if (auto view = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("DNGameUI_mc"))) {
        // A seat clip that the view lacks, or an index beyond the position list, is passed over,
        // and that entry keeps its earlier value.
        for (int32_t i = 0; i < p.iNormalPlayersMax; ++i) {
            auto seat = view->getChildByName("Player" + std::to_string(i) + "_mc");
            if (seat && static_cast<size_t>(i) < p.mNormalPlayerSeatPos.size())
                p.mNormalPlayerSeatPos[static_cast<size_t>(i)] = {seat->x(), seat->y()};
        }
    }
    // Runs after the loop, so the positions just read from the design are already in place.
    p.RebuildRaceSeatPos();
}

// ---- the start ---------------------------------------------------------------------------------

void TXHGameUI::ezDoInit() {
    GameDebugMsg("Proc == ezDoInit : Start");
    // Without the client's parameter record nothing is set up at all: the panels, the layout and
    // the texts stay as constructed.
    if (ezGetGCTParam().isNull()) return;
    GameUIInit();
    const rt::Value gct = ezGetGCTParam();
    // Numbers and the wide-screen flag come from the client's record; UIScreenModify applies them
    // at most once for this controller.
    UIScreenModify(OrbAPI::RecordField(gct, "iMobileModifyPosX").toDouble(),
                   OrbAPI::RecordField(gct, "iMobileModifyPosY").toDouble(),
                   OrbAPI::RecordField(gct, "bIsWidthScreen").toBool());
    if (HasLanguage()) {
        TXHParam& p = *g_mTXHParam;
        p.sLeaveGameMsg = GameText("GameMsg0");
        const std::string types = GameText("GameMsg15");
        if (!types.empty()) {
            // An example of the form: "1=Pair-2=Flush" stores "Pair" under "1" and "Flush" under
            // "2". A piece without "=" is ignored, and only the first "=" divides, so a name may
            // contain one but may not contain "-".
            for (const std::string& item : Split(types, '-')) {
                const size_t eq = item.find('=');
                if (eq == std::string::npos) continue;
                p.mCardsTypeName[item.substr(0, eq)] = item.substr(eq + 1);
            }
        }
    }
    // The jackpot counter's seated count and seat lights start dark.
    for (std::string_view clip : {"showSitPlayer_mc", "shing0_mc", "shing1_mc", "shing2_mc",
                                  "shing3_mc", "shing4_mc"}) {
        // A counter clip missing from the design costs a debug line and does not stop the start.
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(
            ViewAt("UpUI_mc.Bonus_mc." + std::string(clip)));
        if (mc) {
            mc->gotoAndStop(1);
        } else {
            GameDebugMsg("Proc == ezDoInit Error : No " + std::string(clip));
        }
    }
    DoBuildRoleSound();
    // The start tutorial, once per saved settings record, for players of level 2 or less.
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    auto setting = ezAs<MobileLobby::LobbyData::SettingParam>(ezGetLocalSetting());
    // The test is for the key's presence and not its value, so a stored false also keeps the
    // tutorial away. Both the player record and the settings record must be there; otherwise
    // neither the flag nor the tutorial is touched.
    if (player && setting && player->iPlayerLevelID <= 2 &&
        !setting->mExtendParam.contains("bNewHandinGame")) {
        // The mark is set before the tutorial opens, so a later start with the same record no
        // longer shows it.
        setting->mExtendParam["bNewHandinGame"] = true;
        if (auto message = ViewAt("UpLeftFunUI_mc.Tutorial_mc.Message_mc")) {
            message->setVisible(true);
        }
        SetTutorialUIStatus(true);
    }
}

void TXHGameUI::GameUIInit() {
    // A missing layer is logged and skipped, so an incomplete design still gets the rest of the
    // set-up.
    for (std::string_view name : kTouchOffLayers) {
        auto layer = std::dynamic_pointer_cast<rt::InteractiveObject>(ViewAt(name));
        if (!layer) {
            GameDebugMsg("Proc == GameUIInit Error : No " + std::string(name));
            continue;
        }
        layer->setMouseEnabled(false);
    }
    // The background goes further than the other layers: its children stop taking touches too.
    if (auto bg = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("BGTableUI_mc")))
        bg->setMouseChildren(false);
    CallView("DNGameUI_mc", "ClearAllTablePlayer");
    CloseAllPanels(false);
    SetAIPlayBtnStatus("NoSeat");
    // An exception skips the remaining steps of this block, so a failure in SetRaceInfoUIInit also
    // leaves out the lobby data and the shell call. The start itself goes on.
    try {
        SetRaceInfoUIInit(
            {{"sPrize", "0"}, {"sRank", "-- / --"}, {"sTip", ""}, {"bIsWeb", false}});
        SetLobbyDataToGame();
        if (auto shell = ShellRoot()) shell->tryCallMethod("SetRealTimeMsgAnime", {rt::Value(true)});
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == GameUIInit Error : " + std::string(e.what()) + ezUITag());
    }
}

void TXHGameUI::UIScreenModify(double iOffsetX, double iOffsetY, bool bWideScreen) {
    // The offsets are added to the present positions, so a second pass would shift the layers
    // twice.
    if (g_bIsScreenModify) {
        GameDebugMsg("Proc == UIScreenModify : Already");
        return;
    }
    auto move = [this](std::string_view name, double dx, double dy) {
        if (auto layer = ViewAt(name)) {
            layer->setX(layer->x() + dx);
            layer->setY(layer->y() + dy);
        }
    };
    // An offset of -1 means that there is nothing to move. On a wide screen with iOffsetX 40, the
    // six listed layers move right by 40 and the top-right bar by 80, while the top-left bar stays
    // where it is. On other screens only the guild score moves, down by twice iOffsetY.
    if (bWideScreen && iOffsetX != -1) {
        for (std::string_view name : {"UpUI_mc", "DownUI_mc", "DNGameUI_mc", "BGTableUI_mc",
                                      "UPFunUI_mc", "GuildScoreUI_mc"})
            move(name, iOffsetX, 0);
        move("UpRightUI_mc", 2 * iOffsetX, 0);
    } else if (!bWideScreen && iOffsetY != -1) {
        move("GuildScoreUI_mc", 0, 2 * iOffsetY);
    }
    // Set even when no layer moved, so a later call with real offsets has no effect.
    g_bIsScreenModify = true;
}

void TXHGameUI::DoFunUIInit(double iOffsetX, double iOffsetY) {
    // The bars get a handler name wrapped by Reporter and no pointer to the controller. A click on
    // the menu button thus arrives as a call of "UPLUIFunBtnProc" with (0, 0).
    CallView("UpLeftUI_mc", "SetUIInit", Reporter("UPLUIFunBtnProc"));
    CallView("UpRightUI_mc", "SetUIInit", Reporter("UPRUIFunBtnProc"));
    // The bottom bar is handed the controller's own shared parameter object, so both work on the
    // same data.
    CallView("DownUI_mc", "SetUIInit", rt::Value(rt::Json::array({iOffsetX, iOffsetY})),
             rt::Value(std::static_pointer_cast<rt::Object>(g_mTXHParam)),
             Reporter("DNUIFunBtnProc"));
    CallView("GuildScoreUI_mc", "SetUIInit", rt::Value(iOffsetY));
    if (auto bonus = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("UpUI_mc.Bonus_mc"))) {
        // DoFunUIDispose takes this listener off again and has to name the same clip, event and
        // method.
        ezSetUIMCListen(true, *bonus, "click", rt::Listener(this, &TXHGameUI::onJPUITap), true);
    }
}

void TXHGameUI::onJPUITap(rt::Event&) {
    // The tap is passed on by name, so a controller with no such method bound writes a debug line
    // and carries on.
    if (!tryCallMethod("onJPUIClick")) GameDebugMsg("Proc == onJPUIClick : No Handler");
}

void TXHGameUI::DoFunUIDispose() {
    for (std::string_view bar : {"UpLeftUI_mc", "UpRightUI_mc", "DownUI_mc"}) {
        // The layer is looked up first because CallView would log an absent one as an error, and
        // at disposal that is no error.
        if (ViewAt(bar)) CallView(bar, "DisposeUI", rt::Value(ezUITag()));
    }
    if (auto bonus = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("UpUI_mc.Bonus_mc")))
        ezSetUIMCListen(false, *bonus, "click", rt::Listener(this, &TXHGameUI::onJPUITap), true);
}

// ---- the resets --------------------------------------------------------------------------------

void TXHGameUI::ResetHandData(bool bAll) {
    TXHParam& p = *g_mTXHParam;
    // Between two hands, what was held back during the last one is carried out now, ahead of the
    // resets below. A full reset skips the replay altogether.
    if (!bAll) {
        // Seat removal and held sit-downs are replayed by the seat model when it is present.
        if (p.sTableType == "txhrace" || p.sTableType == "txhguild") {
            for (int32_t index : p.mRaceOutPlayerIndex) {
                for (const auto& seat : g_mPlayerData) {
                    // Matches by show index and ignores seats whose ID is -1, which hold nobody to
                    // remove.
                    if (!seat || seat->iShowIndex != index || seat->iSeatID == -1) continue;
                    RemoveTablePlayerData(
                        rt::Json{{"hst_id", seat->iHstID}, {"seat_id", seat->iSeatID}});
                    // Leaves the inner loop directly after the removal, because
                    // RemoveTablePlayerData may change the list being walked.
                    break;
                }
            }
            p.mRaceOutPlayerIndex.clear();
        }
        // The loop walks a copy, since a replayed handler may itself write to the held list.
        const rt::Json held = p.mCachePlayerPktList;
        for (const rt::Json& pkt : held) {
            // Anything but a sit-down packet is passed over, and the clearing below then discards
            // it.
            if (!pkt.is_object() ||
                pkt.value("proto", "") != g_mGameProtocol->SRV2GCT_NTF_PLAYER_SIT_DOWN_PL)
                continue;
            if (!tryCallMethod("Pkt_SRV2GCT_NTF_PLAYER_SIT_DOWN_PL", {rt::Value(pkt)}))
                GameDebugMsg("Proc == ResetHandData : No Pkt_SRV2GCT_NTF_PLAYER_SIT_DOWN_PL");
        }
        // Emptied after the replay, so the next hand does not seat the same players again.
        p.mCachePlayerPktList = rt::Json::array();
    }
    p.ResetParam();
    // Only the pot total is cleared; the bets shown per seat stay until the bet data is reset
    // itself.
    if (g_mTableBetData) g_mTableBetData->iTotalPotsChip = 0;
    if (g_mSuggestInfo) g_mSuggestInfo->ResetParam();
    for (const auto& seat : g_mPlayerData) {
        // The seats are kept and merely reset; bAll is handed on so that each seat can tell a full
        // reset from one between hands.
        if (seat) seat->ResetParam(bAll);
    }
    CallView("DNGameUI_mc", "SetTimerLight", rt::Value(false), rt::Value(int64_t{0}),
             rt::Value(int64_t{-1}), rt::Value(false));
    CallView("DownUI_mc", "ResetHandUI");
    CallView("DNGameUI_mc", "ResetHandUI");
    CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(false), rt::Value(int64_t{0}));
    ezHackClearMemory();
}

void TXHGameUI::ResetAllGameData() {
    TXHParam& p = *g_mTXHParam;
    // Puts the controller back to its state before any table information, without releasing it:
    // sounds and animations stop first, then the panels close, and the hand data and bottom bar
    // follow.
    p.bTableInfoFinish = false;
    p.bFirstSitProc = true;
    p.iBGMStatus = -1;
    StopSoundMedia(true);
    StopSoundMedia(false);
    SetAllRoleSoundVol(0);
    CallView("DNGameUI_mc", "ClearAllTablePlayer");
    StopAchieveAnime();
    StopGiftAnime();
    // The bonus animation call is made only for a visible counter; a hidden or absent one is left
    // alone.
    if (auto bonus = ViewAt("UpUI_mc.Bonus_mc"); bonus && bonus->visible())
        CallView("UpUI_mc.Bonus_mc", "InGameRunBonusAnime", rt::Value(int64_t{0}),
                 rt::Value(false));
    CallView("DNGameUI_mc", "SetTimerLight", rt::Value(false), rt::Value(int64_t{0}),
             rt::Value(int64_t{-1}), rt::Value(false));
    SetSystemUIStatus(false);
    SetRaiderUIStatus(false);
    SetTutorialUIStatus(false);
    SetNewHandGoingUIStatus(false);
    SetGameFunMenuStatus(false);
    SetBuyInUIStatus(false);
    SetMoodUIStatus(false);
    SetJPRuleUIStatus(false);
    SetSimpleInfoUIStatus(false, true);
    SetPlayerInfoUIStatus(false);
    SetGiftUIStatus(false);
    SetGiftSelectUIStatus(false);
    SetCitationAnimeStatus(false);
    // Failing to take over the lobby data must not prevent the hand reset and the button resets
    // that follow.
    try {
        SetLobbyDataToGame();
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == GameUIInit Error : " + std::string(e.what()) + ezUITag());
    }
    // Passing true keeps ResetHandData from replaying held removals and sit-downs.
    ResetHandData(true);
    CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(int64_t{0}), rt::Value(false));
    CallView("DownUI_mc", "SetSitAndBuyInBtnStatus", rt::Value(true));
    CallView("DownUI_mc", "ResetSendGiftBtnStatus");
    CallView("DownUI_mc", "ResetSendMoodBtnStatus");
}

// ---- background, back key, ping ----------------------------------------------------------------

void TXHGameUI::ezStageDeactivate() {
    GameDebugMsg("Proc == ezStageDeactivate");
    // The flag lets other code see that the client is in the background. Below, volumes are merely
    // set to 0 and nothing is stopped, so ezStageActivate can bring the sound back by setting
    // levels.
    g_mTXHParam->bStageDeactivate = true;
    SetAllRoleSoundVol(0);
    SetSoundMediaVol(true, -1, 0);
    for (int32_t ch = 0; ch <= 5; ++ch) SetSoundMediaVol(false, ch, 0);
}

void TXHGameUI::ezStageActivate() {
    GameDebugMsg("Proc == ezStageActivate");
    TXHParam& p = *g_mTXHParam;
    p.bStageDeactivate = false;
    // Levels are read from the settings again and not remembered from before the pause, so a
    // setting changed meanwhile takes effect here. The channels 0 to 5 must match those muted in
    // ezStageDeactivate.
    SetAllRoleSoundVol(Level(p.sVoice));
    SetSoundMediaVol(true, -1, Level(p.sBGMusic));
    for (int32_t ch = 0; ch <= 5; ++ch) SetSoundMediaVol(false, ch, Level(p.sSoundEff));
}

void TXHGameUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    // This hook and the two after it just write a debug line and change no state.
    GameDebugMsg("Proc == ezRevMobileKeyEvent : " + std::to_string(iKeyCode));
}

void TXHGameUI::ezUpdateJackpot(const rt::Json& mPktObj) {
    GameDebugMsg("Proc == ezUpdateJackpot : " + mPktObj.value("proto", std::string()));
}

void TXHGameUI::ezNotifyGameAction(const rt::Json& mObj) {
    GameDebugMsg("Proc == ezNotifyGameAction : " + mObj.dump());
}

void TXHGameUI::ezUpdateRspPingInfo(double iPingTime) {
    const std::vector<double>& t = g_mTXHParam->iSignalMapping;
    // Four thresholds divide the times into five frames, so a shorter list cannot be used and the
    // picture stays as it is.
    if (t.size() < 4) {
        GameDebugMsg("Proc == ezUpdateRspPingInfo Error: " + std::to_string(t.size()));
        return;
    }
    std::string frame;
    // Each threshold belongs to the better frame. With 100, 200, 400 and 800, a ping of 100 shows
    // "n0", 150 shows "n1", 800 shows "n3" and 801 shows "n4".
    if (iPingTime <= t[0]) {
        frame = "n0";
    } else if (iPingTime > t[0] && iPingTime <= t[1]) {
        frame = "n1";
    } else if (iPingTime > t[1] && iPingTime <= t[2]) {
        frame = "n2";
    } else if (iPingTime > t[2] && iPingTime <= t[3]) {
        frame = "n3";
    } else if (iPingTime > t[3]) {
        frame = "n4";
    }
    // Thresholds out of order may fit none: the frame stays.
    if (!frame.empty()) CallView("UpLeftUI_mc", "SetNetSignal", rt::Value(frame));
}

// ---- release and disposal ----------------------------------------------------------------------

void TXHGameUI::CancelPendingLeave() {
    auto& loop = rt::EventLoop::current();
    // An ID of 0 means that no timer is pending. All three are set back to 0, so calling this
    // again from the destructor after a release clears nothing twice.
    if (g_iKickTimer) loop.clearTimeout(g_iKickTimer);
    if (g_iLeaveTimer) loop.clearTimeout(g_iLeaveTimer);
    if (g_iSelectCardTimer) loop.clearTimeout(g_iSelectCardTimer);
    g_iSelectCardTimer = 0;
    g_iKickTimer = g_iLeaveTimer = 0;
}

void TXHGameUI::ezDoRelease() {
    // Release can be asked for both directly and through DisposeUI; the flag makes the second call
    // harmless, when the sound control and schedules are already gone.
    if (g_bIsRelease) {
        GameDebugMsg("Proc == DoRelease : No Need");
        return;
    }
    CancelPendingLeave();
    // Everything this module scheduled, its timers included; the shell's work runs on.
    rt::killOwned(ezOwnerKey());
    // Volumes and media are dealt with while the sound control still exists; it is disposed just
    // after.
    SetAllRoleSoundVol(0);
    StopSoundMedia(true);
    StopSoundMedia(false);
    if (g_mSoundControl) {
        g_mSoundControl->Dispose(ezUITag());
        g_mSoundControl.reset();
    }
    // Each animation is stopped before its schedule is disposed and dropped, for gifts in the same
    // way below.
    StopAchieveAnime();
    if (g_mAchieveAnimeSchedule) g_mAchieveAnimeSchedule->Dispose(ezUITag());
    g_mAchieveAnimeSchedule.reset();
    StopGiftAnime();
    if (g_mGiftAnimeSchedule) g_mGiftAnimeSchedule->Dispose(ezUITag());
    g_mGiftAnimeSchedule.reset();
    CallView("DNGameUI_mc", "SetTimerLight", rt::Value(false), rt::Value(int64_t{0}),
             rt::Value(int64_t{-1}), rt::Value(false));
    CloseAllPanels(true);
    // From here on the callbacks made by Reporter return without doing anything. The flag comes
    // after CloseAllPanels, so reports sent while the panels close are still handled.
    g_bIsRelease = true;
    GameDebugMsg("Proc == DoRelease : Finish");
    ezPrintListenList(ezUITag());
}

void TXHGameUI::DisposeUI(std::string_view sName, bool bSkipRelease) {
    GameDebugMsg("Proc == DisposeUI : " + std::string(sName));
    // With bSkipRelease the caller takes on the release itself: timers, sounds and schedules are
    // not ended here.
    if (!bSkipRelease) ezDoRelease();
    bc::GameOperation::Dispose(ezUITag());
    DoFunUIDispose();
    for (std::string_view child :
         {"DNGameUI_mc", "GuildScoreUI_mc", "UpUI_mc.Bonus_mc", "UpLeftFunUI_mc.SystemUI_mc",
          "UpLeftFunUI_mc.GameFunUI_mc", "DownUI_mc.BuyInUI_mc", "UPFunUI_mc.MoodUI_mc",
          "UPFunUI_mc.JPRuleUI_mc", "UpUI_mc.RaceInfo_mc", "DownUI_mc.CitationAnime_mc",
          "DownUI_mc.RaceBuy_mc", "DownUI_mc.SimpleInfo_mc", "DownUI_mc.PlayerInfo_mc",
          "DownUI_mc.GiftUI_mc", "DownUI_mc.GiftSelectUI_mc", "DownUI_mc.SelectCardUI_mc"}) {
        // Views absent from the design, or already removed along with a bar, are skipped without
        // an error line.
        if (ViewAt(child)) CallView(child, "DisposeUI", rt::Value(ezUITag()));
    }
    // The race notice is held by a member and not found by path, so it needs its own disposal;
    // dropping the pointer keeps a second DisposeUI from reaching it again.
    if (g_mRaceNoticeUI_mc) {
        g_mRaceNoticeUI_mc->tryCallMethod("DisposeUI", {rt::Value(std::string(sName))});
        g_mRaceNoticeUI_mc.reset();
    }
    if (g_mTXHParam) g_mTXHParam->Dispose();
    // ResetHandData, ResetAllGameData, the two stage hooks and ezUpdateRspPingInfo use this object
    // without a null test, so none of them may be called from here on. GameDebugMsg does test it
    // and still works for the remaining steps.
    g_mTXHParam.reset();
    g_mTableBetData.reset();
    g_mUIInfo.reset();
    g_mGameProtocol.reset();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

// ---- debug lines -------------------------------------------------------------------------------

void TXHGameUI::GameDebugMsg(const std::string& sMeg) {
    // A line containing "Trace" anywhere needs bTraceLog as well as the client's debug mode; other
    // lines need debug mode alone. With no parameter object, as during disposal, trace lines are
    // dropped.
    const bool bTrace = g_mTXHParam && g_mTXHParam->bTraceLog;
    if (!bTrace && sMeg.find("Trace") != std::string::npos) return;
    if (!OrbAPI::RecordField(ezGetGCTParam(), "bDebugMode").toBool()) return;
    ezPushDebugMeg(sMeg + ezUITag());
}

bool TXHGameUI::GameDebugLinesRead() {
    // Tells a caller whether composing a debug line is worthwhile. It does not look at bTraceLog,
    // so a trace line may still be dropped afterwards.
    return OrbAPI::RecordField(ezGetGCTParam(), "bDebugMode").toBool() && ezDebugLinesRead();
}

void TXHGameUI::MarqueeDebugMsg(const std::string& sMeg) {
    // Goes to the shell's message line instead of the debug log, and has no filter for trace
    // lines.
    if (!OrbAPI::RecordField(ezGetGCTParam(), "bDebugMode").toBool()) return;
    if (auto shell = ShellRoot()) shell->tryCallMethod("SetRealTimeMsg", {rt::Value("Debug : " + sMeg)});
}

// ---- helpers -----------------------------------------------------------------------------------

std::shared_ptr<rt::Object> TXHGameUI::ShellRoot() const { return ezGetMainLoop(); }

std::string TXHGameUI::GameText(std::string_view sKey) {
    // A missing key and a value that is not text both give an empty text, so callers test for
    // empty, as ezDoInit does with the card type names.
    const rt::Value v = OrbAPI::RecordField(ezGetLanguageObj(), sKey);
    return v.isString() ? v.toString() : std::string();
}

bool TXHGameUI::HasLanguage() {
    // A shell that has read no language file holds an empty (or no) table.
    const rt::Value lang = ezGetLanguageObj();
    // The kind is tested before the contents, so a null or foreign value never reaches the object
    // tests.
    return lang.isJson() && lang.toJson().is_object() && !lang.toJson().empty();
}

// Reads a volume setting as 0 to 100. "80" gives 80, while an empty text, a sign or any other
// character met on the way gives 0.
int32_t TXHGameUI::Level(const std::string& sLevel) const {
    int32_t n = 0;
    for (char c : sLevel) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        // "150" runs through 1, 15 and 150 and returns 100. Leaving at once also keeps a long row
        // of digits from overflowing, and whatever follows is no longer read.
        if (n > 100) return 100;
    }
    return n;
}

// Walks a dotted path one child name at a time: "UpUI_mc.Bonus_mc" finds "UpUI_mc" under the
// controller, then "Bonus_mc" under that. Null means that some step of the path was not found.
std::shared_ptr<rt::DisplayObject> TXHGameUI::ViewAt(std::string_view sPath) const {
    std::shared_ptr<rt::DisplayObject> at;
    const rt::DisplayObjectContainer* from = this;
    size_t start = 0;
    while (from) {
        const size_t dot = sPath.find('.', start);
        at = from->getChildByName(
            sPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // Ends either at a missing child, returning null, or at the last name of the path,
        // returning the child.
        if (!at || dot == std::string_view::npos) return at;
        // A child in mid-path that is no container ends the loop with null. The raw pointer stays
        // valid because `at` keeps that child alive until the next lookup is done.
        from = at->isContainer() ? static_cast<const rt::DisplayObjectContainer*>(at.get()) : nullptr;
        start = dot + 1;
    }
    return nullptr;
}

// Calls a view's operation by name, so the controller needs no view types. A missing layer, an
// unknown operation and a thrown std::exception each end in a debug line and false, which lets the
// long reset and release sequences run on past a failed view.
bool TXHGameUI::CallView(std::string_view sPath, std::string_view sOperation,
                         const rt::Args& args) {
    auto view = ViewAt(sPath);
    if (!view) {
        GameDebugMsg("Proc == CallView Error : No Layer " + std::string(sPath) + "." +
                     std::string(sOperation));
        return false;
    }
    try {
        if (view->tryCallMethod(sOperation, args)) return true;
        GameDebugMsg("Proc == CallView Error : No Operation " + std::string(sPath) + "." +
                     std::string(sOperation));
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == CallView Error : " + std::string(sPath) + "." +
                     std::string(sOperation) + " " + e.what());
    }
    return false;
}

rt::Value TXHGameUI::Reporter(std::string sHandler) {
    // The views may keep the callback longer than the controller lives, so a weak token goes along
    // with the plain `this`.
    std::weak_ptr<const void> alive = lifetime();
    const void* owner = ezOwnerKey();
    return rt::Value(rt::Callback([this, alive, owner, sHandler](const rt::Args& a) -> rt::Value {
        // The token must be tested first: g_bIsRelease is itself read through `this`, which is no
        // longer valid once the token has expired.
        if (alive.expired() || g_bIsRelease) return {};
        // Work that the handler starts is counted under this controller's owner key, the same key
        // that ezDoRelease passes to killOwned.
        rt::OwnerScope scope(owner);
        // HandReport gets the report first; only when it declines is a bound method with the
        // handler's name tried.
        if (HandReport(sHandler, a)) return {};
        if (!tryCallMethod(sHandler, a)) GameDebugMsg("Proc == " + sHandler + " : No Handler");
        return {};
    }));
}

// Makes methods and fields reachable by name, which tryCallMethod and the reports depend on, so a
// bound name has to match the text used by its callers. Values in braces stand in for trailing
// arguments left out: ResetHandData called by name without one runs as the reset between hands.
void TXHGameUI::bindMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    b.method("ParamInit", &C::ParamInit)
        .method("GameUIInit", &C::GameUIInit)
        .method("UIScreenModify", &C::UIScreenModify)
        .method("DoFunUIInit", &C::DoFunUIInit)
        .method("DoFunUIDispose", &C::DoFunUIDispose)
        .method("ResetHandData", &C::ResetHandData, {false})
        .method("ResetAllGameData", &C::ResetAllGameData)
        .method("GameDebugMsg", &C::GameDebugMsg)
        .method("MarqueeDebugMsg", &C::MarqueeDebugMsg)
        .method("DoBuildRoleSound", &C::DoBuildRoleSound)
        .method("LoadRoleSoundFinsih", &C::LoadRoleSoundFinsih)
        .method("SetLobbyDataToGame", &C::SetLobbyDataToGame)
        .method("SetGameDataToLobby", &C::SetGameDataToLobby)
        .method("SaveGameSetting", &C::SaveGameSetting)
        .method("DoSendGamePktProc", &C::DoSendGamePktProc)
        .method("Pkt_GCT2SRV_REQ_RECONNECT_INFO", &C::Pkt_GCT2SRV_REQ_RECONNECT_INFO)
        .method("Pkt_GCT2SRV_REQ_TABLE_INFO", &C::Pkt_GCT2SRV_REQ_TABLE_INFO)
        .method("Pkt_SRV2GCT_RSP_RECONNECT_INFO_PL", &C::Pkt_SRV2GCT_RSP_RECONNECT_INFO_PL)
        .method("Pkt_SRV2GCT_RSP_TABLE_INFO", &C::Pkt_SRV2GCT_RSP_TABLE_INFO)
        .method("DoKickOutGame", &C::DoKickOutGame, {false})
        .method("DoLeaveGame", &C::DoLeaveGame)
        .method("GetIsMatchTableAgain", &C::GetIsMatchTableAgain)
        .method("Pkt_GCT2SRV_NTF_LEAVE_TABLE", &C::Pkt_GCT2SRV_NTF_LEAVE_TABLE)
        .method("PlayGameSE", &C::PlayGameSE, {int64_t{-1}})
        .method("PlayBGM", &C::PlayBGM, {int64_t{-1}, false})
        .method("SetSoundMediaVol", &C::SetSoundMediaVol)
        .method("StopSoundMedia", &C::StopSoundMedia)
        .method("SetAllRoleSoundVol", &C::SetAllRoleSoundVol)
        .method("SetAIPlayBtnStatus", &C::SetAIPlayBtnStatus)
        .method("TutorialUIBtnProc", &C::TutorialUIBtnProc, {rt::Json()})
        .method("RaceInfoUIBtnProc", &C::RaceInfoUIBtnProc, {rt::Json()})
        .method("CitationAnimeBtnProc", &C::CitationAnimeBtnProc, {rt::Json()})
        .method("UpdateAchieveAnime", &C::UpdateAchieveAnime, {rt::Json()})
        .method("UpdateGiftAnime", &C::UpdateGiftAnime, {rt::Json()})
        .method("StopAchieveAnime", &C::StopAchieveAnime)
        .method("StopGiftAnime", &C::StopGiftAnime)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify)
        .field("g_bIsRelease", &C::g_bIsRelease)
        .field("g_saveLights", &C::g_saveLights)
        .field("g_showAllLights", &C::g_showAllLights)
        .property("g_mTXHParam", &C::ParamObject)
        .property("g_mMyDataTmp", &C::MyDataObject);
    // The remaining names are bound in groups, one function for each area of the controller.
    BindAvatarMembers(b);
    BindTableMembers(b);
    BindSeatMembers(b);
    BindLeaveMembers(b);
    BindHandMembers(b);
    BindBettingMembers(b);
    BindResultMembers(b);
    BindHudMembers(b);
    BindPanelMembers(b);
    BindSocialMembers(b);
    BindRewardMembers(b);
    BindRaceMembers(b);
    BindGuildMembers(b);
}

}  // namespace modules::poker
