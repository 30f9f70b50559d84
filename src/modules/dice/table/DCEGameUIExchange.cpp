// The controller's coin exchange and auto-play: an option of the exchange menu bought with
// coins, the server's money update by how far the round has got, the auto-play buttons and the
// server's auto-play notices.
#include <string>

#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGPlayerInfoUI.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/anim/Tween.h"

namespace modules::dice {

// ---- the exchange ------------------------------------------------------------------------------

void DCEGameUI::DoExchangeBet(int32_t iOption) {
    // The menu hands back an index, so it is checked against the option list before the list is
    // read. Every refusal below returns without sending a packet.
    DCEParam& p = *g_mDCEParam;
    const DCEGPlayerData& me = *g_mMyData;
    if (iOption < 0 || iOption >= static_cast<int32_t>(p.sChangeChipList.size())) return;
    // The option's leading digits, its "," separators left out.
    int64_t amount = 0;
    bool digits = false;
    for (char c : p.sChangeChipList[static_cast<size_t>(iOption)]) {
        // Separators are skipped and the first other character ends the number: "1,000 x" gives 1,
        // 10, 100, 1000 and stops at the blank.
        if (c == ',') continue;
        if (c < '0' || c > '9') break;
        // Keeps the next step within int64: amount * 10 + 9 is the largest value it can reach.
        // Past that bound the digits read so far stand.
        if (amount > (INT64_MAX - 9) / 10) break;
        amount = amount * 10 + (c - '0');
        digits = true;
    }
    // A text with no leading digits and a plain "0" both end here, without a message.
    if (!digits || amount <= 0) return;
    if (me.iCoin <= 0) {
        ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg6")), 0);
        return;
    }
    // Cleared before the limit is tested, so it also goes false when the purchase is refused for
    // passing the chip limit.
    p.bNeverExchangeChip = false;
    // The limit applies to the chips after the purchase. With 800 chips and a limit of 1000, an
    // option of 200 is sent and one of 201 brings up the message.
    if (me.iChip + amount <= p.iChangeChipLimit) {
        Pkt_GCT2SRV_ACTION_EXCHANGE_PL(amount);
        return;
    }
    std::string text = GameText("GameMsg36");
    const std::string cap = std::to_string(p.iChangeChipLimit);
    // Searches from the start each round and replaces every "&p0". It ends because the inserted
    // text is a number and cannot hold the marker again.
    for (size_t at; (at = text.find("&p0")) != std::string::npos;) text.replace(at, 3, cap);
    ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(text), 0);
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL(const rt::Json& mPktObj) {
    UpdatePlayerMoney(mPktObj);
}

// Takes the server's balances by phase (iChangeChipStatus). In phases 2 to 4 the round's win
// matters, in the others the placed bets do, since the chips shown differ from the server's amount
// by one or the other.
void DCEGameUI::UpdatePlayerMoney(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    const int64_t id = r.Int("hst_id");
    if (id != me.iHstID) {
        ezCriticalErrorHappend("Proc == UpdatePlayerMoney Error : hst_id " + std::to_string(id));
        return;
    }
    // A balance that cannot be read (1e300, "NaN") leaves the one shown.
    const std::optional<int64_t> read = r.Amount("money");
    // A packet without this field keeps the present coin balance.
    const int64_t coins = r.Int("outside_money", me.iCoin);
    // Stands after the id check, so a packet for another player does not end the wait.
    // SetAutoBetStatus reads this flag before it enables the exchange button again.
    p.bHaveSendExchange = false;
    const int32_t phase = p.iChangeChipStatus;
    if (phase == 0 || phase == 3 || phase == 4) SetExchangeBtnStatus(true);
    if (phase >= 2 && phase <= 4) {
        p.iUpdateCoinTmp = coins;
        me.iCoin = coins;
        if (read) {
            const int64_t money = *read;
            p.iUpadteChipTmp = money;
            if (phase == 4) {
                me.iChip = me.iChipTmp = money;
            } else {
                // The win still counts up to the new amount.
                me.iChipTmp += money - p.iTotalWin - me.iChip;
                me.iChip = money - p.iTotalWin;
            }
        }
    } else {
        // The bets on the table are taken off the server's amount: money 1000 with 300 bet leaves
        // 700 to show.
        if (read) me.iChip = *read - p.iTotalBet;
        me.iCoin = coins;
    }
    StopMoneyCountUp();
    p.bIsReservedMode = false;
    ShowMyMoney();
}


// ---- the player box and the menu ---------------------------------------------------------------

void DCEGameUI::SetPlayerInfo(const std::string& sNickname, const std::string& sCoin,
                              const std::string& sChip) {
    // The cast gives null both for a missing view and for one of another type, so either case ends
    // in the log line.
    auto box = std::dynamic_pointer_cast<DCEGPlayerInfoUI>(ViewAt("DNInfo_mc.PlayerInfo_mc"));
    if (!box) return GameDebugMsg("Proc == SetPlayerInfo : No PlayerInfo_mc");
    box->SetPlayerInfo(sNickname, sCoin, sChip);
}

void DCEGameUI::SetExchangeBtnStatus(bool bEnabled) {
    if (auto box = std::dynamic_pointer_cast<DCEGPlayerInfoUI>(ViewAt("DNInfo_mc.PlayerInfo_mc")))
        box->ChangeChipBtnStatus(bEnabled);
}

void DCEGameUI::SetChangeChipUIStatus(bool bOpen) {
    auto menu = std::dynamic_pointer_cast<DCEGChangeCoinUI>(
        ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc"));
    if (!menu) return GameDebugMsg("Proc == SetChangeChipUIStatus : No ChangeChip_mc");
    if (!bOpen) return menu->ezDoRelease();
    // The menu keeps the callback, which may outlive this object. The weak token is tested first,
    // and members are read only while it is still alive.
    std::weak_ptr<const void> alive = lifetime();
    menu->SetUIStart(g_mDCEParam->sChangeChipList, [this, alive](int32_t n) {
        if (!alive.expired() && !g_bIsRelease) SetChangeChipUIBtnProc(n);
    });
}

void DCEGameUI::SetChangeChipUIBtnProc(int32_t iOption) {
    PlayGameSE("SE_Exchange");
    DoExchangeBet(iOption);
}

// ---- auto-play ---------------------------------------------------------------------------------

void DCEGameUI::onAutoBtnClick(int32_t iBtn) {
    DCEParam& p = *g_mDCEParam;
    PlayGameSE("SE_Button");
    switch (iBtn) {
        case 0: {
            SetAutoBtnStatus(3);
            // An earlier timer is stopped first, otherwise it could bring the buttons back before
            // the new ten seconds are over.
            if (g_mAutoFallback) g_mAutoFallback->kill();
            std::weak_ptr<const void> alive = lifetime();
            // Without the server's word the buttons come back; the request itself stands.
            g_mAutoFallback = rt::Tween::delayedCall(
                10.0,
                [this, alive] {
                    if (alive.expired() || g_bIsRelease) return;
                    g_mAutoFallback.reset();
                    SetAutoBtnStatus(0, true);
                },
                {}, ezOwnerKey());
            p.iClientAutoCount = 0;
            // Set ahead of the server's answer. iAutoMode is still 0 then, so SetAutoBetStatus
            // sees a difference and accepts the "on" notice.
            p.iAutoBtnMode = 1;
            Pkt_GCT2SRV_ACTION_AUTO_PL(1);
            break;
        }
        case 1:
            // A repeated click finds the mode already 0 and sends nothing more.
            if (p.iAutoBtnMode != 1) return;
            p.iAutoBtnMode = 0;
            SetAutoBtnStatus(1, false);
            Pkt_GCT2SRV_ACTION_AUTO_PL(0);
            break;
        case 2:
            // The two kinds of auto-play exclude each other: this one does not start while the
            // server's is requested or running.
            if (p.iAutoBtnMode == 1 || p.iAutoMode == 1) return;
            SetAutoBtnStatus(2, true);
            // DoAutoReBet tests only for a count above zero, which selects its branch that sends
            // the bets again.
            p.iClientAutoCount = 999;
            Pkt_GCT2SRV_ACTION_AUTO_PL(-1);
            break;
        case 3:
            SetAutoBtnStatus(0, true);
            p.iClientAutoCount = 0;
            Pkt_GCT2SRV_ACTION_AUTO_PL(-2);
            break;
        default:
            break;
    }
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_AUTO_PL(const rt::Json& mPktObj) { SetAutoBetStatus(mPktObj); }

// Applies the server's word on auto-play. "Off" restores the buttons and explains the stop, "on"
// ends the wait begun in onAutoBtnClick.
void DCEGameUI::SetAutoBetStatus(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    const DCEGPlayerData& me = *g_mMyData;
    const int64_t id = r.Int("hst_id");
    // Server auto-play is off (0) or on (any other value, as the server sends 1 or 2): "on" is
    // one state, 1, for every check of the table.
    const int32_t onOff = r.Int32("on_off") == 0 ? 0 : 1;
    if (id != me.iHstID) {
        ezCriticalErrorHappend("Proc == SetAutoBetStatus Error : hst_id " + std::to_string(id));
        return;
    }
    // Both fields must already match for the notice to count as a repeat. After a click on button
    // 1 during auto-play, iAutoBtnMode is 0 but iAutoMode still 1, so the "off" notice passes.
    if (onOff == p.iAutoMode && onOff == p.iAutoBtnMode) {
        ezCriticalErrorHappend("Proc == SetAutoBetStatus Error : no change " + std::to_string(onOff));
        return;
    }
    p.iAutoMode = p.iAutoBtnMode = onOff;
    if (onOff == 0) {
        p.iClientAutoCount = 0;
        const int32_t phase = p.iChangeChipStatus;
        if (!p.bHaveSendExchange && (phase == 0 || phase == 3 || phase == 4))
            SetExchangeBtnStatus(true);
        // A flagged cancel is used up here and skips the message and the button changes below.
        if (p.bSendCancelAuto) {
            p.bSendCancelAuto = false;
            return;
        }
        // Chips short of the total bet choose between the gift notice and a message. The gift
        // notice needs both coins at or below the reserve and chips below the first entry of the
        // bet list.
        if (me.iChip < GetTotalBetChip()) {
            if (me.iCoin <= p.iReserveCoin && me.iChip < p.iBetChipList.front())
                SetGame2GiftMsgUIStatus(true);
            else
                ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg5")), 0);
        } else {
            ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg8")), 0);
        }
        SetAutoBtnStatus(0, HasMyBet());
        if (p.iGameStatus == 1 && p.iNowLeftBetTime > 0) SetTableBetUIMode(1);
        return;
    }
    ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg9")), 0);
    // The fallback must end here, or it would set the buttons back to state 0 while auto-play
    // runs.
    if (g_mAutoFallback) g_mAutoFallback->kill();
    g_mAutoFallback.reset();
    SetAutoBtnStatus(1, true);
    CloseLoadingPage();
}

// Repeats or clears the bets. A positive client count comes first and sends the bets itself, then
// server auto-play, where nothing is sent but a sync request, and with neither the table is
// emptied.
void DCEGameUI::DoAutoReBet(bool bSameRound) {
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    auto gift = ViewAt("MFunUI0_mc.Game2GiftMsgUI_mc");
    const bool bGift = gift && gift->visible();
    if (p.iClientAutoCount > 0) {
        // The repeat needs a stored bet and chips to cover it: with 1000 chips and a stored bet of
        // 300, 700 remain and the bets go out.
        if (p.iTotalSecBetChip > 0 && p.iTotalSecBetChip <= me.iChip) {
            p.iTotalBet = p.iTotalSecBetChip;
            DrawAllBlocks();
            me.iChip -= p.iTotalSecBetChip;
            ShowMyMoney();
            SetTotalBetMsg(p.iTotalBet);
            DoSendPlayerBets(1);
        } else {
            p.ResetBetParam();
            p.iTotalBet = 0;
            DrawAllBlocks();
            SetTotalBetMsg(0);
            // The message is held back while the gift notice is on screen.
            if (!bGift) ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg7")), 0);
            p.iClientAutoCount = 0;
            p.iAutoBtnMode = 0;
            SetAutoBtnStatus(0, false);
            Pkt_GCT2SRV_ACTION_AUTO_PL(-4);
        }
    } else if (p.iAutoMode == 1) {
        if (bSameRound) {
            // The chips are taken off locally without sending bets. When they do not cover the
            // total, nothing is deducted and the server is asked for the bets instead.
            if (me.iChip >= p.iTotalBet) {
                DrawAllBlocks();
                me.iChip -= p.iTotalBet;
                ShowMyMoney();
                SetTotalBetMsg(p.iTotalBet);
                SetTableBetUIMode(1);
            } else {
                Pkt_GCT2SRV_ACTION_BET_SYNC();
                SendGamePktDebugLog("Auto ReBet Short HandID : " + std::to_string(p.iHandID));
            }
        } else {
            p.ResetBetParam();
            p.iTotalBet = 0;
            DrawAllBlocks();
        }
    } else {
        // Asked before the reset, so the log line reports the table as it was found.
        const bool bLeft = HasMyBet();
        p.ResetBetParam();
        p.iTotalBet = 0;
        DrawAllBlocks();
        if (bLeft) SendGamePktDebugLog("Bets Left Over HandID : " + std::to_string(p.iHandID));
    }
}

}  // namespace modules::dice
