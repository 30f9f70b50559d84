// The round's clocks and displays: the bet countdown and its two-digit time, the wait board and
// its countdown, the step clock of the round's animations, and what the round flow needs of the
// table's displays (the round reset, the player box, the auto buttons, the table information,
// the total bet, the jackpot counter and the panels it closes).
#include <exception>

#include "BasicClient/GameOperation.h"
#include "OrbAPI/PacketReader.h"
#include "modules/dice/table/DCEGJPUI.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace modules::dice {

// ---- the bet countdown -------------------------------------------------------------------------

void DCEGameUI::SetPlayerBetTime(bool bStart) {
    if (!g_mBetTimer) return GameDebugMsg("Proc == SetPlayerBetTime : No Timer");
    DCEParam& p = *g_mDCEParam;
    // Runs for a stop as well, which leaves the full bet time on display; hiding it takes
    // ShowPlayerBetTime(-99).
    ShowPlayerBetTime(p.iBetTime);
    if (!bStart) {
        g_mBetTimer->SetTimerStatus(false, 0);
        return;
    }
    p.iNowLeftBetTime = p.iBetTime;
    g_iBetStartAt = rt::EventLoop::current().getTimer();
    std::weak_ptr<const void> alive = lifetime();
    // Both callbacks pass through this test, because the timer may call after the table is gone or
    // while it is being released.
    auto live = [this, alive] { return !alive.expired() && !g_bIsRelease; };
    g_mBetTimer->SetTimerStatus(
        true, p.iBetTime, 0, 0.93,
        [this, live](const DCEGTimerControl::Tick& t) {
            if (live()) PlayerBetTimeUpdate(t.iTime);
        },
        [this, live](const DCEGTimerControl::Tick&) {
            if (live()) PlayerBetTimeFinish();
        });
    PlayRoleSound("StartBet");
}

void DCEGameUI::PlayerBetTimeUpdate(int64_t iTime) {
    DCEParam& p = *g_mDCEParam;
    p.iNowLeftBetTime = static_cast<double>(iTime);
    ShowPlayerBetTime(iTime);
    // Checked on each tick, so the bets go out as soon as the condition is met and need not wait
    // for the end of the countdown.
    if (CheckAllBlockHaveSecBet()) DoSendPlayerBets();
    if (iTime == 0) {
        PlayGameSE("SE_Time");
    } else if (iTime >= 1 && iTime <= 5) {
        PlayGameSE("SE_TimeS");
        // Five seconds before the end the chip changes are closed and the wheel gets ready. These
        // lines belong to this one tick, so a countdown that starts below 5 does not pass through
        // them.
        if (iTime == 5) {
            SetChangeChipUIStatus(false);
            p.iChangeChipStatus = 1;
            SetExchangeBtnStatus(false);
            if (p.bNeverExchangeChip)
                if (auto mask = ViewAt("DNInfo_mc.ExchangeMask_mc")) mask->setVisible(false);
            SetGoldWheelEffectAnime("Ready");
            PlayGameSE("SE_GWReady");
        }
        // Disables the auto button in use for the last second; step 21 of the result animation
        // brings it back.
        if (iTime == 1) {
            if (p.iAutoMode == 1) SetAutoBtnStatus(1, false);
            else if (p.iClientAutoCount > 0) SetAutoBtnStatus(2, false);
        }
    }
    // A negative count switches the watch off. From 0 the count reaches 4 on the fourth tick,
    // which sends the sync request and starts again at 0, so the request repeats every fourth tick
    // until the count is set negative elsewhere.
    if (p.iSendBetPktTimeCount >= 0 && ++p.iSendBetPktTimeCount > 3) {
        p.iSendBetPktTimeCount = 0;
        Pkt_GCT2SRV_ACTION_BET_SYNC();
        SendGamePktDebugLog("Bet Echo Watch HandID : " + std::to_string(p.iHandID));
    }
}

void DCEGameUI::PlayerBetTimeFinish() {
    DCEParam& p = *g_mDCEParam;
    p.iNowLeftBetTime = 0;
    SetTableBetUIMode(0);
    // The last chance to send the bets, taken before the game status leaves the betting phase on
    // the next line.
    if (CheckAllBlockHaveSecBet()) DoSendPlayerBets();
    p.iGameStatus = 2;
    ShowPlayerBetTime(-99);
    PlayRoleSound("StopBet");
    // Reserved mode without an own echo: the round is shown from here on.
    if (IsWaitBoardClosed()) CloseWaitBoard();
}

// Draws the time as two digits; -99 is the agreed value for hiding the display and rewinding its
// clips.
void DCEGameUI::ShowPlayerBetTime(int64_t iTime) {
    auto clip = ClipAt("UPAnime_mc.BetTime_mc");
    if (!clip) return GameDebugMsg("Proc == ShowPlayerBetTime : No BetTime_mc");
    auto digit0 = ClipAt("UPAnime_mc.BetTime_mc.Time0_mc");
    auto digit1 = ClipAt("UPAnime_mc.BetTime_mc.Time1_mc");
    if (iTime == -99) {
        clip->setVisible(false);
        clip->gotoAndStop(1);
        if (digit0) digit0->gotoAndStop(1);
        if (digit1) digit1->gotoAndStop(1);
        return;
    }
    clip->setVisible(true);
    std::string text = std::to_string(iTime);
    if (iTime >= 0 && iTime < 10) text = "0" + text;
    // One digit gets a leading zero, so 7 is drawn as "07". Longer numbers keep their first two
    // characters, which makes 120 appear as "12".
    if (text.size() > 2) text = text.substr(0, 2);
    // A digit the countdown's art has no frame for is a debug line, never a packet error.
    auto digit = [this](const std::shared_ptr<rt::MovieClip>& place, const std::string& label) {
        if (!place) return;
        // The label is tested first, because jumping to one that the art lacks should end in a
        // debug line and not in an error.
        if (place->hasLabel(label)) return place->gotoAndStop(rt::Value(label));
        GameDebugMsg("Proc == ShowPlayerBetTime : No frame " + label);
    };
    digit(digit0, "n" + text.substr(0, 1));
    if (text.size() > 1) digit(digit1, "n" + text.substr(1, 1));
    if (iTime <= 5) {
        // The clip is started once, on the first tick at 5 or below. On later ticks it has left
        // frame 1, and starting it again would keep it from getting past its beginning.
        if (clip->currentFrame() <= 1) clip->gotoAndPlay(2);
    } else {
        clip->gotoAndStop(1);
    }
}

// ---- the wait board ----------------------------------------------------------------------------

void DCEGameUI::SetPlayerWaitTime(bool bStart) {
    if (!g_mWaitTimer) return GameDebugMsg("Proc == SetPlayerWaitTime : No Timer");
    const DCEParam& p = *g_mDCEParam;
    // The value -99 empties the text in ShowPlayerWaitTime, so a stop also clears the number.
    ShowPlayerWaitTime(bStart ? p.iWaitTime : -99);
    if (!bStart) {
        g_mWaitTimer->SetTimerStatus(false, 0);
        return;
    }
    std::weak_ptr<const void> alive = lifetime();
    auto live = [this, alive] { return !alive.expired() && !g_bIsRelease; };
    g_mWaitTimer->SetTimerStatus(
        true, p.iWaitTime, 0, 1,
        [this, live](const DCEGTimerControl::Tick& t) {
            if (live()) PlayerWaitTimeUpdate(t.iTime);
        },
        [this, live](const DCEGTimerControl::Tick&) {
            if (live()) PlayerWaitTimeFinish();
        });
}

void DCEGameUI::PlayerWaitTimeUpdate(int64_t iTime) { ShowPlayerWaitTime(iTime); }

void DCEGameUI::PlayerWaitTimeFinish() {
    // The closed board counts again for as long as it stays closed.
    SetPlayerWaitTime(false);
    // Starts over from the full wait time, so the countdown loops until CloseWaitBoard disposes of
    // the timer.
    SetPlayerWaitTime(true);
}

void DCEGameUI::ShowPlayerWaitTime(int64_t iTime) {
    SetText("DNInfo_mc.WaitBoard_mc.Time_txt", iTime == -99 ? std::string() : std::to_string(iTime));
}

bool DCEGameUI::IsWaitBoardClosed() {
    auto board = ClipAt("DNInfo_mc.WaitBoard_mc");
    // Closed means visible and still on frame 1. CloseWaitBoard plays the clip from frame 2, after
    // which this is false, and a second close does nothing.
    return board && board->visible() && board->currentFrame() == 1;
}

void DCEGameUI::CloseWaitBoard(bool bStopTime) {
    // A delayed close still pending is cancelled even if the board turns out to be open already,
    // so it cannot fire later.
    if (g_iWaitBoardTimer) rt::EventLoop::current().clearTimeout(g_iWaitBoardTimer);
    g_iWaitBoardTimer = 0;
    if (!IsWaitBoardClosed()) return;
    if (g_mWaitTimer) {
        if (bStopTime) SetPlayerWaitTime(false);
        ShowPlayerWaitTime(-99);
        // The timer is given up for good with the board; a later SetPlayerWaitTime finds none and
        // only logs.
        g_mWaitTimer->Dispose(ezUITag());
        g_mWaitTimer.reset();
    }
    for (std::string_view layer : {"UPAnime_mc", "UPAnime_mc.GoldWheel_mc", "BetControlUI_mc"})
        if (auto l = ViewAt(layer)) l->setVisible(true);
    // ResetHandData leaves the wheel alone while the board is closed, so its idle run has to be
    // started here.
    SetGoldWheelAnime(true, 0, {});
    if (auto board = ClipAt("DNInfo_mc.WaitBoard_mc")) board->gotoAndPlay(2);
    PlayGameSE("SE_OpenCurtain");
}

void DCEGameUI::DelayCloseWaitBoard() {
    // A second call restarts the one-second delay and does not add another close.
    if (g_iWaitBoardTimer) rt::EventLoop::current().clearTimeout(g_iWaitBoardTimer);
    g_iWaitBoardTimer = rt::EventLoop::current().setTimeout(
        Guarded([this] {
            g_iWaitBoardTimer = 0;
            CloseWaitBoard(false);
        }),
        1000, ezOwnerKey());
}

// ---- displays ----------------------------------------------------------------------------------

void DCEGameUI::ResetHandData() {
    DCEParam& p = *g_mDCEParam;
    // The parameters are reset before any drawing, since the calls below read them.
    p.ResetParam();
    // A blank record takes the front place, and records still in the list move back by one.
    p.mGetPrizeTmpData.insert(p.mGetPrizeTmpData.begin(), DCEGGetPrizeData{});
    ResetTableAllItemStatus();
    // Has to follow ResetTableAllItemStatus, which kills the tweens of this panel and would cut
    // the fade started here.
    SetTotalWinChip(false, 0, true);
    SetGoldWheelJPAime(false);
    SetGoldWheelWinAime(false);
    SetDiceResultStatus(false);
    SetGetJPAnimeStatus(false);
    SetJPBonusUIStatus(false);
    if (auto v = ViewAt("ErrorMsgBoard_mc")) v->setVisible(false);
    if (auto cup = ClipAt("UPAnime_mc.DiceCupAnime_mc")) cup->gotoAndStop(1);
    // Behind a closed board the wheel stays still; CloseWaitBoard starts it when the table comes
    // into view.
    if (!IsWaitBoardClosed())
        SetGoldWheelAnime(true, 0, {});
    SetTotalBetMsg(0);
    ezHackClearMemory();
}

void DCEGameUI::ShowMyMoney() {
    const DCEGPlayerData& me = *g_mMyData;
    SetPlayerInfo(me.sNickname, std::to_string(me.iCoin), std::to_string(me.iChip));
    // Chips stay selectable between rounds; they grey only while there is nothing to bet.
    for (int32_t i = 0; i < g_mDCEParam->iChipBtnMax; ++i)
        if (auto chip = ViewAt("DNInfo_mc.Chip" + std::to_string(i) + "_mc"))
            ezSetGreyLook(*chip, me.iChip <= 0);
}

// Status 0 offers buttons 0 and 2, status 1 offers button 1 and status 2 offers button 3. With
// bShow false the buttons go away, and in status 1 or 2 the matching indicator moves to frame 2 in
// their place.
void DCEGameUI::SetAutoBtnStatus(int32_t iStatus, bool bShow) {
    auto btn = [this](int32_t i) {
        return std::dynamic_pointer_cast<rt::SimpleButton>(
            ViewAt("DNInfo_mc.Fun" + std::to_string(i) + "_btn"));
    };
    for (const char* ind : {"DNInfo_mc.AutoBet_mc", "DNInfo_mc.ClientAuto_mc"})
        if (auto c = ClipAt(ind)) c->gotoAndStop(1);
    for (int32_t i = 0; i < 4; ++i)
        if (auto b = btn(i)) b->setEnabled(true);
    auto set = [&](int32_t i, bool visible) {
        if (auto b = btn(i)) {
            b->setVisible(visible);
            // A button can be pressed only when it is both part of the status and shown.
            b->setEnabled(visible && bShow);
        }
    };
    switch (iStatus) {
        case 0: set(0, bShow); set(1, false); set(2, bShow); set(3, false); break;
        case 1:
            set(0, false); set(1, bShow); set(2, false); set(3, false);
            if (!bShow)
                if (auto c = ClipAt("DNInfo_mc.AutoBet_mc")) c->gotoAndStop(2);
            break;
        case 2:
            set(0, false); set(1, false); set(2, false); set(3, bShow);
            if (!bShow)
                if (auto c = ClipAt("DNInfo_mc.ClientAuto_mc")) c->gotoAndStop(2);
            break;
        // An unknown status hides buttons 0 and 1 and leaves the visibility of 2 and 3 as it was.
        default: set(0, false); set(1, false); break;
    }
}

// For each argument -1 means that its text stays unchanged, so a caller can update a single field.
void DCEGameUI::SetTableInfoUIData(int64_t iPlayers, int64_t iTableNo, int64_t iGoldDice,
                                   int64_t iTriple) {
    const DCEParam& p = *g_mDCEParam;
    if (iPlayers != -1) {
        // A game code outside 0 to 2 uses the limit of code 0, which keeps the index inside the
        // table.
        const size_t code = p.iGameCode >= 0 && p.iGameCode < 3 ? size_t(p.iGameCode) : 0;
        const int64_t cap = p.mTablePlayersMax[code];
        // The count shown is capped: 120 players with a limit of 100 appear as 100.
        SetText("TableControl_mc.Info_mc.Players_txt", std::to_string(std::min(iPlayers, cap)));
    }
    if (iTableNo != -1) SetText("TableControl_mc.Info_mc.TableNo_txt", std::to_string(iTableNo));
    if (iGoldDice != -1) SetText("TableInfo_mc.WDRound_txt", std::to_string(iGoldDice));
    if (iTriple != -1) SetText("TableInfo_mc.TDRound_txt", std::to_string(iTriple));
}

// A negative total clears the text, while 0 is a real amount and is drawn.
void DCEGameUI::SetTotalBetMsg(int64_t iTotal) {
    SetText("DNInfo_mc.TotalBet_txt",
            iTotal < 0 ? std::string()
                       : bc::GameOperation::SetBounsFormat(std::to_string(iTotal), ","));
}

int64_t DCEGameUI::GetTotalBetChip() const {
    int64_t sum = 0;
    for (int64_t b : g_mDCEParam->iMyBetList) sum += b;
    return sum;
}

bool DCEGameUI::HasMyBet() const { return GetTotalBetChip() > 0; }

void DCEGameUI::SetJackpotValue(int64_t iValue, bool bAnimate) {
    SetText("TableControl_mc.Bonus_mc.Value_txt",
            bc::GameOperation::SetBounsFormat(std::to_string(iValue), ","));
    // The text keeps the exact 64-bit number. The roller works on a double, which holds whole
    // numbers exactly up to 2 to the power of 53.
    SetJPBonusData(static_cast<double>(iValue), bAnimate);
}

void DCEGameUI::SetJPBonusData(double iValue, bool bAnimate) {
    if (auto roller = std::dynamic_pointer_cast<DCEGJPUI>(ViewAt("TableControl_mc.Bonus_mc")))
        roller->RunBonusAnime(iValue, bAnimate);
}

void DCEGameUI::SetBonusJPAnimeStatus(bool bShow, int64_t iAmount) {
    auto pop = std::dynamic_pointer_cast<DCEGBonusJPAnime>(ViewAt("DNInfo_mc.JPBonusAnime_mc"));
    if (!pop) return GameDebugMsg("Proc == SetBonusJPAnimeStatus : No JPBonusAnime_mc");
    std::weak_ptr<const void> alive = lifetime();
    pop->SetAnimeStatus(bShow, iAmount, [this, alive](int32_t k, int32_t s) {
        if (!alive.expired() && !g_bIsRelease) BonusJPAnimeCallProc(k, s);
    });
}

void DCEGameUI::BonusJPAnimeCallProc(int32_t iKind, int32_t iStep) {
    if (iKind == 1 && iStep == 0) PlayGameSE("SE_JPBonusUI");
    if (iKind == 1 && iStep == 1) PlayGameSE("SE_FlyCoin");
    // Takes the jackpot stored at the moment the pop-up reports this step, so a newer packet that
    // arrived meanwhile is already included.
    if (iKind == 0 && iStep == 1) SetJPBonusData(static_cast<double>(g_mDCEParam->iJackpot), true);
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_JP_EXTRA_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    // Without the field the last known jackpot is the default, which gives a rise of 0.
    const int64_t jackpot = r.Int("jackpot_money", p.iJackpot);
    // In 64 bits; a rise of nothing opens no pop-up and the roller goes straight to the total.
    int64_t rise = 0;
    // The builtin returns true when the difference does not fit into 64 bits; the rise then counts
    // as nothing.
    if (__builtin_sub_overflow(jackpot, p.iJackpot, &rise)) rise = 0;
    // Stored before the pop-up opens, because the pop-up's callback reads iJackpot to set the
    // roller.
    p.iJackpot = jackpot;
    // From 1000 to 1250 the pop-up opens with 250, and the roller waits for its callback. From
    // 1250 to 1000 the rise is -250, so the pop-up is closed and the roller goes to 1000 directly.
    if (rise > 0) return SetBonusJPAnimeStatus(true, rise);
    SetBonusJPAnimeStatus(false);
    SetJPBonusData(static_cast<double>(jackpot), true);
}

// Closing goes through the pop-up's own stop, while opening only makes the view visible and starts
// no animation.
void DCEGameUI::SetJPBonusUIStatus(bool bOpen) {
    if (!bOpen) return SetBonusJPAnimeStatus(false);
    if (auto pop = ViewAt("DNInfo_mc.JPBonusAnime_mc")) pop->setVisible(true);
}

// Mode 0 rewinds the banner, 1 plays it in and 2 plays it out; another mode leaves it as it is.
void DCEGameUI::NobodyBetAnime(int32_t iMode) {
    auto banner = ClipAt("MFunUI1_mc.NobodyBetAnime_mc");
    if (!banner) return GameDebugMsg("Proc == NobodyBetAnime : No NobodyBetAnime_mc");
    if (iMode == 0) banner->gotoAndStop(1);
    if (iMode == 1) banner->gotoAndPlay(rt::Value("show"));
    if (iMode == 2) banner->gotoAndPlay(rt::Value("close"));
}

}  // namespace modules::dice
