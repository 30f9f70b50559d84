// The reports of the table's permanent layers: the table view's seat and name-box touches, the
// bottom bar's HUD buttons, the two top bars and the tap on the jackpot counter. Features of
// other parts of the table (moods, gifts, raider bots, the chest, re-buys, auto play, the result
// steps and the bets) are started by their operations' names, so a missing one is a debug line.
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

// ---- helpers -----------------------------------------------------------------------------------

bool TXHGameUI::HudSeated() const { return g_mMyDataTmp && g_mMyDataTmp->iSeatID != -1; }

std::shared_ptr<TXHGPlayerData> TXHGameUI::OwnSeatRecord() const {
    if (!HudSeated()) return nullptr;
    const int32_t seat = g_mMyDataTmp->iSeatID;
    if (seat < 0 || static_cast<size_t>(seat) >= g_mPlayerData.size()) return nullptr;
    return g_mPlayerData[static_cast<size_t>(seat)];
}

bool TXHGameUI::CallFeatureByName(std::string_view sOperation, const rt::Args& args) {
    if (tryCallMethod(sOperation, args)) return true;
    GameDebugMsg("Proc == " + std::string(sOperation) + " : No Handler");
    return false;
}

void TXHGameUI::ShowTableBox(std::string_view sKey) {
    ezSetMegBoxStatus(true, "Normal", GameText(sKey), 0);
}

// ---- the table view ----------------------------------------------------------------------------

void TXHGameUI::DNGameUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    GameDebugMsg("Proc == DNGameUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    if (iKind == 10) {
        // The result steps and the ring's phases belong to the hand.
        CallFeatureByName("DNGameUIStepProc",
                       {rt::Value(int64_t{10}), rt::Value(int64_t{iIndex}), rt::Value(mData)});
        return;
    }
    if (!(iKind == 2 && iIndex == 2)) PlayGameSE("Btn");
    if (iKind == 1) {
        // Only occupied seats listen; a player gone since the touch finds no record.
        for (const auto& seat : g_mPlayerData) {
            if (!seat || seat->iShowIndex != iIndex || seat->iSeatID == -1) continue;
            CallFeatureByName("Pkt_GCT2SRV_REQ_PLAYER_INFO_PL", {rt::Value(seat->iHstID)});
            return;
        }
        GameDebugMsg("Proc == DNGameUIBtnProc : No Player " + std::to_string(iIndex));
        return;
    }
    if (iKind == 2) {
        if (iIndex == 0) {
            SetSimpleInfoUIStatus(true);
        } else {
            SetSimpleInfoUIStatus(false);
        }
    }
}

// ---- the bottom bar ----------------------------------------------------------------------------

void TXHGameUI::DNUIFunBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    GameDebugMsg("Proc == DNUIFunBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    if (iKind == 2 || iKind == 4) {
        // The pre-selection and the bets are the betting turn's, which clicks itself.
        CallFeatureByName("DNUIBetBtnProc",
                       {rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}), rt::Value(mData)});
        return;
    }
    PlayGameSE("Btn");
    if (iKind == 5) {
        PlayGameSE("Race0");
        return;
    }
    if (iKind != 0) return;
    TXHParam& p = *g_mTXHParam;
    const bool bSeated = HudSeated();
    // The bar's buttons can lag behind the seat model: each check is made again here.
    auto refuse = [this, iIndex](const char* why) {
        GameDebugMsg("Proc == DNUIFunBtnProc : " + std::to_string(iIndex) + " " + why);
    };
    switch (iIndex) {
        case 0:
            if (auto shell = ShellRoot(); !shell || !shell->tryCallMethod("EnterGuildChatUI"))
                GameDebugMsg("Proc == DNUIFunBtnProc : No EnterGuildChatUI");
            break;
        case 3:
            if (!bSeated) return refuse("Not Seated");
            SetMoodUIStatus(true);
            break;
        case 4:
            if (!bSeated) return refuse("Not Seated");
            CallFeatureByName("Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL",
                           {rt::Value(int64_t{-1}), rt::Value(std::string())});
            break;
        case 5:
            if (bSeated) return refuse("Seated");
            if (GetTotalPlayers() >= 9) {
                ShowTableBox("GameMsg44");
            } else {
                SetBuyInUIStatus(true);
            }
            break;
        case 6:
            if (!bSeated || !p.bIsAIPlay) return refuse("No Auto Play");
            CallFeatureByName("Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL",
                           {rt::Value(p.sBetStrategy), rt::Value(p.bSuggest), rt::Value(false)});
            SetAIPlayBtnStatus("AICancel");
            break;
        case 7:
            if (!bSeated) return refuse("Not Seated");
            if (g_mMyDataTmp->iCoin >= p.iRaceBuyInCoinLimit && p.iRaceBuyInCount > 0) {
                CallFeatureByName("Pkt_GCT2SRV_REQ_RACE_REBUYIN_PL", {rt::Value(int64_t{0})});
            } else if (g_mMyDataTmp->iCoin < p.iRaceBuyInCoinLimit) {
                ShowTableBox("GameMsg18");
            } else {
                ShowTableBox("GameMsg19");
            }
            break;
        case 8:
            if (!p.bRaiderAlreadyGet) return refuse("No Raider");
            CallFeatureByName("Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL");
            break;
        case 9:
            CallFeatureByName("GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL");
            break;
        default:
            // Buttons 1 and 2 only click.
            break;
    }
}

// ---- the top bars and the jackpot counter -------------------------------------------------------

void TXHGameUI::UPLUIFunBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    GameDebugMsg("Proc == UPLUIFunBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    if (iKind != 0 || iIndex != 0) return;
    PlayGameSE("Btn");
    SetGameFunMenuStatus(true);
}

void TXHGameUI::UPRUIFunBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    GameDebugMsg("Proc == UPRUIFunBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    TXHParam& p = *g_mTXHParam;
    if (iKind == 1 && iIndex == 0) {
        // The tournament's re-buy time is over.
        CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
        SetRaceBuyUIStatus(false);
        return;
    }
    if (iKind != 0 || iIndex != 0) return;
    // The auto-play button stays hidden, so this never comes from the bar as it is.
    PlayGameSE("Btn");
    if (!HudSeated() || p.bIsAIPlay) return;
    CallFeatureByName("Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL",
                   {rt::Value(p.sBetStrategy), rt::Value(p.bSuggest), rt::Value(true)});
    SetAIPlayBtnStatus("AIStart");
}

void TXHGameUI::onJPUIClick() {
    GameDebugMsg("Proc == onJPUIClick");
    CallFeatureByName("Pkt_GCT2GWY_REQ_COMMUNITY_LIST");
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindHudMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    b.method("DNGameUIBtnProc", &C::DNGameUIBtnProc, {rt::Json()})
        .method("DNUIFunBtnProc", &C::DNUIFunBtnProc, {rt::Json()})
        .method("UPLUIFunBtnProc", &C::UPLUIFunBtnProc, {rt::Json()})
        .method("UPRUIFunBtnProc", &C::UPRUIFunBtnProc, {rt::Json()})
        .method("onJPUIClick", &C::onJPUIClick);
}

}  // namespace modules::poker
