// The controller's coin exchange and auto-play: an option of the exchange menu bought with
// coins, the server's money update by how far the round has got, the auto-play buttons and the
// server's auto-play notices.
#include <string>

#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGameUI.h"

namespace modules::dice {

// ---- the exchange ------------------------------------------------------------------------------

void DCEGameUI::DoExchangeBet(int32_t iOption) {
    DCEParam& p = *g_mDCEParam;
    const DCEGPlayerData& me = *g_mMyData;
    if (iOption < 0 || iOption >= static_cast<int32_t>(p.sChangeChipList.size())) return;
    // The option's leading digits, its "," separators left out.
    int64_t amount = 0;
    bool digits = false;
    for (char c : p.sChangeChipList[static_cast<size_t>(iOption)]) {
        if (c == ',') continue;
        if (c < '0' || c > '9') break;
        if (amount > (INT64_MAX - 9) / 10) break;
        amount = amount * 10 + (c - '0');
        digits = true;
    }
    if (!digits || amount <= 0) return;
    if (me.iCoin <= 0) {
        ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg6")), 0);
        return;
    }
    p.bNeverExchangeChip = false;
    if (me.iChip + amount <= p.iChangeChipLimit) {
        Pkt_GCT2SRV_ACTION_EXCHANGE_PL(amount);
        return;
    }
    std::string text = GameText("GameMsg36");
    const std::string cap = std::to_string(p.iChangeChipLimit);
    for (size_t at; (at = text.find("&p0")) != std::string::npos;) text.replace(at, 3, cap);
    ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(text), 0);
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL(const rt::Json& mPktObj) {
    UpdatePlayerMoney(mPktObj);
}

void DCEGameUI::UpdatePlayerMoney(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    const int64_t id = r.Int("hst_id");
    if (id != me.iHstID) {
        ezCriticalErrorHappend("Proc == UpdatePlayerMoney Error : hst_id " + std::to_string(id));
        return;
    }
    const int64_t money = r.Int("money");
    const int64_t coins = r.Int("outside_money");
    p.bHaveSendExchange = false;
    const int32_t phase = p.iChangeChipStatus;
    if (phase == 0 || phase == 3 || phase == 4) SetExchangeBtnStatus(true);
    if (phase >= 2 && phase <= 4) {
        p.iUpadteChipTmp = money;
        p.iUpdateCoinTmp = coins;
        me.iCoin = coins;
        if (phase == 4) {
            me.iChip = me.iChipTmp = money;
        } else {
            // The win still counts up to the new amount.
            me.iChipTmp += money - p.iTotalWin - me.iChip;
            me.iChip = money - p.iTotalWin;
        }
    } else {
        me.iChip = money - p.iTotalBet;
        me.iCoin = coins;
    }
    StopMoneyCountUp();
    p.bIsReservedMode = false;
    ShowMyMoney();
}

void DCEGameUI::StopMoneyCountUp() {}

}  // namespace modules::dice
