// The controller's betting: the chip choice, a tap on a block with its rules, the pending list
// sent once per countdown tick (at once in the last seconds), the chip stacks and win chips on
// the blocks, the reconciliation with the server's bet echoes and the late-bet notice.
#include <algorithm>

#include "BasicClient/GameOperation.h"
#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace modules::dice {

namespace {

// A value that is not a number becomes 0 instead of being skipped, so each amount keeps the index
// of its block in the parallel bet_type list. Anything but an array gives an empty list.
std::vector<int64_t> AmountList(const rt::Json& a) {
    std::vector<int64_t> out;
    if (!a.is_array()) return out;
    for (const rt::Json& v : a) out.push_back(v.is_number() ? v.get<int64_t>() : 0);
    return out;
}

// Unreadable entries become -1 for the same pairing reason; the range check in SetPlayerBetData
// then drops them, where a 0 would have been taken for block 0.
std::vector<int32_t> BlockList(const rt::Json& a) {
    std::vector<int32_t> out;
    if (!a.is_array()) return out;
    for (const rt::Json& v : a) out.push_back(v.is_number_integer() ? v.get<int32_t>() : -1);
    return out;
}

// The vertical scale a win chip starts from before it springs up to 1.
constexpr double kChipSquash = 0.3;

}  // namespace

// ---- the chip choice ---------------------------------------------------------------------------

void DCEGameUI::onChipBtnClick(int32_t iIndex) {
    DCEParam& p = *g_mDCEParam;
    // The index comes from a button, and there may be more buttons than chips in the list, so a
    // button without a chip does nothing.
    if (iIndex < 0 || iIndex >= static_cast<int32_t>(p.iBetChipList.size())) return;
    PlayGameSE("SE_ChipClick");
    SetNowSelectChip(iIndex);
    // What is kept is the chip's amount, not its index; DoTableBetProc adds it to the lists
    // directly.
    p.iNowSelectChip = p.iBetChipList[static_cast<size_t>(iIndex)];
}

// Only moves the highlight: frame 2 for the chosen button, frame 1 for the rest. An index outside
// the buttons, such as -1, clears them all. The amount that will be bet is set by the caller.
void DCEGameUI::SetNowSelectChip(int32_t iIndex) {
    for (int32_t i = 0; i < g_mDCEParam->iChipBtnMax; ++i)
        if (auto chip = ClipAt("DNInfo_mc.Chip" + std::to_string(i) + "_mc"))
            chip->gotoAndStop(i == iIndex ? 2 : 1);
}

// ---- the bet panel -----------------------------------------------------------------------------

void DCEGameUI::SetTableBetUIInit() {
    // The panel reports its taps through a callback taking the kind and the block, so nothing can
    // be bet until SetUIInit has been given it.
    auto panel = ViewAt("BetControlUI_mc.BetUI_mc");
    if (!panel) return GameDebugMsg("Proc == SetTableBetUIInit : No BetUI_mc");
    std::weak_ptr<const void> alive = lifetime();
    rt::Callback proc = [this, alive](const rt::Args& a) -> rt::Value {
        // The lifetime check must come first: once it has expired, `this` may no longer be read,
        // not even for g_bIsRelease.
        if (alive.expired() || g_bIsRelease || a.size() < 2) return {};
        SetTableBetBlockProc(static_cast<int32_t>(a[0].toInt()), static_cast<int32_t>(a[1].toInt()));
        return {};
    };
    if (!panel->tryCallMethod("SetUIInit", {rt::Value(int64_t{g_mDCEParam->iBetBlockMax}),
                                            rt::Value(proc)}))
        GameDebugMsg("Proc == SetTableBetUIInit : No SetUIInit");
}

void DCEGameUI::SetTableBetUIMode(int32_t iMode) {
    if (auto panel = ViewAt("BetControlUI_mc.BetUI_mc"))
        if (!panel->tryCallMethod("SetUIBetMode", {rt::Value(int64_t{iMode})}))
            GameDebugMsg("Proc == SetTableBetUIMode : No SetUIBetMode");
}

// Kind 0 is the only one that bets. Taps are rate-limited here before any rule is looked at, so a
// tap that comes too soon makes no sound and shows no message.
void DCEGameUI::SetTableBetBlockProc(int32_t iKind, int32_t iBlock) {
    if (iKind != 0) return;
    DCEParam& p = *g_mDCEParam;
    p.iBlockBetTime2 = rt::EventLoop::current().getTimer();
    // The gap shrinks by 100 ms in the last seconds. With iBlockBetTimeMax at 300, taps count 300
    // ms apart while the time left is above the limit, and 200 ms apart after that.
    const int64_t gap = p.iNowLeftBetTime > p.iRealBetModeTimeLimit ? p.iBlockBetTimeMax
                                                                    : p.iBlockBetTimeMax - 100;
    if (p.iBlockBetTime2 - p.iBlockBetTime1 < gap) return;
    // Set only for an accepted tap, so refused taps do not push the next allowed one further away.
    p.iBlockBetTime1 = p.iBlockBetTime2;
    PlayGameSE("SE_Bet");
    DoTableBetProc(iBlock);
}

// Works out how much of the chosen chip may go on the block, then books it. Every refusal returns
// before a list or the balance is touched, so a refused tap leaves no partial state.
void DCEGameUI::DoTableBetProc(int32_t iBlock) {
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    if (iBlock < 0 || iBlock >= p.iBetBlockMax) return;
    if (p.iGameStatus != 1 || p.iNowSelectChip <= 0) return;
    const size_t b = static_cast<size_t>(iBlock);
    // Tested with the whole chip, before the block cap or the balance trims it, so a chip that
    // would only fit trimmed is still refused here.
    if (p.iGameCode == 0 && me.iPlayerLevelID <= 2 &&
        GetTotalBetChip() + p.iNowSelectChip > p.iNewbieBetMax) {
        ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg37")), 0);
        return;
    }
    // Blocks 27 and 28 exclude each other: a bet on one makes taps on the other do nothing,
    // without a message.
    if ((iBlock == 27 && p.iMyBetList[28] > 0) || (iBlock == 28 && p.iMyBetList[27] > 0)) return;
    int64_t amount = p.iNowSelectChip;
    // Fills the block up to its cap. With a cap of 1000, 900 already there and a chip of 500, the
    // amount becomes 100; a block already at the cap ignores the tap.
    if (p.iMyBetList[b] + p.iNowSelectChip > p.iBlockBetChipMax) {
        if (p.iMyBetList[b] >= p.iBlockBetChipMax) return;
        amount = p.iBlockBetChipMax - p.iMyBetList[b];
    }
    // A chip larger than the balance becomes the whole balance. A balance of 0 is left out so that
    // the amount stays above it and the message below is shown.
    if (amount > me.iChip && me.iChip > 0) amount = me.iChip;
    if (p.iBetChipList.empty()) return;
    const int64_t unit = p.iBetChipList.front();
    // Rounds down to a multiple of the first chip in the list. A balance of 130 with a first chip
    // of 50 bets 100; a balance of 30 gives 0 and ends in the message.
    if (unit > 0) amount -= amount % unit;
    if (amount <= 0 || amount > me.iChip) {
        ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg4")), 0);
        return;
    }
    // The pending list holds what has not been sent yet. Its sum is kept beside it and must change
    // with it, because the echo handling subtracts it from the player's bets.
    p.iSecBetList[b] += amount;
    p.iTotalSecBetChip += amount;
    // While enough time is left, the bet is drawn and paid for at once, ahead of the server. The
    // amount goes into both the own and the table list, since the table total includes the
    // player's chips.
    if (p.iNowLeftBetTime > p.iRealBetModeTimeLimit) {
        p.iMyBetList[b] += amount;
        p.iTotalBetList[b] += amount;
        SetTablePlayerChipStatus(true, iBlock, p.iTotalBetList[b], p.iMyBetList[b], true);
        me.iChip -= amount;
        if (!p.bIsReservedMode) ShowMyMoney();
        p.iTotalBet = GetTotalBetChip();
        SetTotalBetMsg(p.iTotalBet);
    } else {
        // The last seconds: the server's echo shows the bet.
        DoSendPlayerBets();
    }
    // The auto-play button appears once there is a bet to repeat, but only while no form of
    // auto-play is on, so a running mode keeps its own button state.
    if (p.iAutoBtnMode == 0 && p.iAutoMode == 0 && p.iClientAutoCount == 0)
        SetAutoBtnStatus(0, HasMyBet());
}

// ---- sending -----------------------------------------------------------------------------------

void DCEGameUI::DoSendPlayerBets(int32_t iAuto) {
    DCEParam& p = *g_mDCEParam;
    std::vector<int32_t> blocks;
    std::vector<int64_t> amounts;
    int64_t sum = 0;
    for (int32_t b = 0; b < p.iBetBlockMax; ++b) {
        const int64_t m = p.iSecBetList[static_cast<size_t>(b)];
        if (m <= 0) continue;
        blocks.push_back(b);
        amounts.push_back(m);
        sum += m;
    }
    if (auto banner = ClipAt("MFunUI1_mc.NobodyBetAnime_mc")) banner->gotoAndStop(1);
    // -1 marks a bet placed by the client's own auto-play count; while the server plays for the
    // player, or for a bet by hand, the value is 0.
    const int32_t autobet = iAuto == 1 && p.iAutoMode == 0 && p.iClientAutoCount > 0 ? -1 : 0;
    if (sum > 0) Pkt_GCT2SRV_ACTION_BET_PL(blocks, amounts, autobet);
    // Cleared as soon as the bets are sent, not when they are echoed; otherwise the next call
    // would send the same chips again.
    std::fill(p.iSecBetList.begin(), p.iSecBetList.end(), 0);
    p.iTotalSecBetChip = 0;
}

void DCEGameUI::Pkt_GCT2SRV_ACTION_BET_PL(const std::vector<int32_t>& iBlocks,
                                          const std::vector<int64_t>& iAmounts, int32_t iAutoBet) {
    DCEParam& p = *g_mDCEParam;
    // bet_type and bet_money are parallel arrays: entry i of one belongs to entry i of the other.
    rt::Json types = rt::Json::array();
    rt::Json money = rt::Json::array();
    for (int32_t b : iBlocks) types.push_back(b);
    for (int64_t m : iAmounts) money.push_back(m);
    rt::Json action = rt::Json::object();
    action["proto"] = g_mGameProtocol->GCT2SRV_ACTION_BET_PL;
    action["hst_id"] = g_mMyData->iHstID;
    action["game_index"] = p.iHandID;
    action["autobet"] = iAutoBet;
    action["bet_type"] = std::move(types);
    action["bet_money"] = std::move(money);
    DoSendGamePktProc(action);
    // Starts the count of the wait for an answer; the player's own echo sets it to -1 in
    // SetPlayerBetData.
    p.iSendBetPktTimeCount = 0;
    g_iLastBetSendAt = rt::EventLoop::current().getTimer();
}

// Stakes nothing: a zero amount on block 0. It uses the ordinary bet packet, so it also restarts
// the answer count and the last-send time.
void DCEGameUI::Pkt_GCT2SRV_ACTION_BET_SYNC() { Pkt_GCT2SRV_ACTION_BET_PL({0}, {0}, 0); }

// ---- the echoes --------------------------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_BET_PL(const rt::Json& mPktObj) { SetPlayerBetData(mPktObj); }

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_BET_LAG_PL(const rt::Json& mPktObj) {
    SetPlayerBetLag(mPktObj);
}

// Handles three kinds of echo by hst_id: 0 carries the table's totals, the player's own id carries
// their bets, and any other id is reported and dropped. In each kind a bet_time of 0 means betting
// has closed. Lists and balance are settled first and the blocks drawn last.
void DCEGameUI::SetPlayerBetData(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    bool bTotals = false;
    bool bDrop = false;
    // Outside the reserved mode the echo must belong to the current hand. Without a hand it is
    // ignored; with a different one the round is given up through KickRound.
    if (!p.bIsReservedMode) {
        if (p.iHandID == -1) return GameDebugMsg("Proc == SetPlayerBetData : No Hand");
        if (r.Int("game_index", -1) != p.iHandID) {
            ezCriticalErrorHappend("Proc == SetPlayerBetData Error : game_index " +
                                   std::to_string(r.Int("game_index", -1)) + " HandID " +
                                   std::to_string(p.iHandID));
            return KickRound(1);
        }
    }
    const int64_t id = r.Int("hst_id");
    const int64_t betTime = r.Int("bet_time");
    const std::vector<int32_t> types = BlockList(r.Array("bet_type"));
    const std::vector<int64_t> money = AmountList(r.Array("bet_money"));
    const bool bOwn = id != 0 && id == me.iHstID;
    if (bOwn) p.iSendBetPktTimeCount = -1;
    // Listed blocks and their amounts; a block outside the table is not listed.
    std::vector<int64_t> listed(static_cast<size_t>(p.iBetBlockMax), -1);
    // Reads only as far as the shorter list, and a repeated block keeps its last amount. Blocks
    // {3, 27} with {100, 50} give 100 at 3, 50 at 27 and -1 elsewhere, so "not listed" stays
    // distinct from a listed 0.
    for (size_t i = 0; i < types.size() && i < money.size(); ++i)
        if (types[i] >= 0 && types[i] < p.iBetBlockMax) listed[static_cast<size_t>(types[i])] = money[i];

    // Closing comes before the branches below, so it happens for whichever echo brings the news
    // first. Unsent bets are discarded, and status 2 makes DoTableBetProc refuse further taps.
    if (betTime == 0) {
        if (bOwn && p.iAutoMode == 1) CloseWaitBoard();
        auto board = ClipAt("DNInfo_mc.WaitBoard_mc");
        // The bet countdown is left alone while the wait board is showing its first frame.
        if (!(board && board->visible() && board->currentFrame() == 1)) SetPlayerBetTime(false);
        ShowPlayerBetTime(-99);
        SetTableBetUIMode(0);
        std::fill(p.iSecBetList.begin(), p.iSecBetList.end(), 0);
        p.iTotalSecBetChip = 0;
        SetChangeChipUIStatus(false);
        p.iChangeChipStatus = 1;
        SetExchangeBtnStatus(false);
        SetAutoBtnStatus(p.iAutoMode == 1 ? 1 : (p.iClientAutoCount > 0 ? 2 : 0), false);
        p.iGameStatus = 2;
    }

    if (id == 0) {
        // In a table echo "money" is the jackpot, not a balance; when it is absent the current
        // value stands.
        const int64_t jackpot = r.Int("money", p.iJackpot);
        if (jackpot != p.iJackpot) {
            p.iJackpot = jackpot;
            SetJackpotValue(jackpot);
        }
        for (size_t b = 0; b < listed.size(); ++b) {
            const int64_t m = listed[b];
            if (m < 0) continue;
            // A table echo never takes back the player's chips already drawn.
            if (betTime > 0 && p.iMyBetList[b] > 0) {
                // While betting is open a total may only rise on a block holding the player's
                // chips, as the echo may not count them yet. With 300 drawn, an echo of 200 is
                // ignored and one of 400 is taken.
                if (m >= p.iTotalBetList[b]) p.iTotalBetList[b] = m;
            } else {
                p.iTotalBetList[b] = m;
            }
        }
        // The closing echo is final, so a block it does not list has no bets and its stack is
        // removed.
        if (betTime == 0) {
            for (size_t b = 0; b < listed.size(); ++b)
                if (listed[b] < 0 && p.iTotalBetList[b] > 0) p.iTotalBetList[b] = 0;
        } else if (p.bIsReservedMode) {
            std::fill(p.iTotalBetList.begin(), p.iTotalBetList.end(), 0);
        }
    } else if (!bOwn) {
        ezCriticalErrorHappend("Proc == SetPlayerBetData Error : hst_id " + std::to_string(id));
        return;
    } else if (betTime > 0) {
        // L is what the client counts as bet and P the part not yet sent, so L - P is what the
        // server should confirm. With L at 300 and P at 100, a bet_total of 200 agrees.
        const int64_t L = GetTotalBetChip();
        const int64_t P = p.iTotalSecBetChip;
        // Sets the own amount and shifts the table total by the same difference: total 500 with
        // 200 own, corrected to 150, gives 450. The total must be changed first, as it needs the
        // old own amount.
        auto correct = [&](size_t b, int64_t m) {
            p.iTotalBetList[b] -= p.iMyBetList[b] - m;
            if (p.iTotalBetList[b] < 0) p.iTotalBetList[b] = 0;
            p.iMyBetList[b] = m;
        };
        // When the sums disagree the server's list wins on every block, and a block it leaves out
        // loses the player's bet. The pending chips are dropped too, since they were counted into
        // the amounts just replaced.
        if (L - P != r.Int("bet_total")) {
            for (size_t b = 0; b < listed.size(); ++b) {
                if (listed[b] < 0) {
                    if (p.iMyBetList[b] > 0) correct(b, 0);
                } else if (p.iMyBetList[b] != listed[b]) {
                    correct(b, listed[b]);
                }
            }
            bTotals = bDrop = true;
        } else {
            // The sums can agree while the chips lie on different blocks, so each listed block is
            // compared without its pending part: 150 own with 50 pending matches a listed 100.
            for (size_t b = 0; b < listed.size(); ++b) {
                if (listed[b] < 0 || p.iMyBetList[b] - p.iSecBetList[b] == listed[b]) continue;
                correct(b, listed[b]);
                bTotals = bDrop = true;
            }
        }
        // A balance that cannot be read leaves the one shown.
        const std::optional<int64_t> balance = r.Amount("money");
        // The server's money still includes the chips on the table, so the bets are subtracted:
        // 1000 with 300 bet shows 700. If a correction was made, this is worked out again below
        // from the server's bet_total.
        const int64_t chips = balance ? *balance - p.iTotalBet : me.iChip;
        if (me.iChip != chips || (p.bIsReservedMode && TextAt("DNInfo_mc.PlayerInfo_mc.Chip_txt").empty())) {
            me.iChip = chips;
            ShowMyMoney();
        }
    } else {
        // At the close the server's figures are always taken, even if nothing differs. A block
        // that is not listed counts as 0, and the pending list has already been emptied above.
        bTotals = true;
        bool bCorrected = false;
        for (size_t b = 0; b < listed.size(); ++b) {
            const int64_t m = listed[b] < 0 ? 0 : listed[b];
            if (listed[b] < 0 && p.iMyBetList[b] <= 0) continue;
            if (p.iMyBetList[b] == m) continue;
            bCorrected = true;
            p.iTotalBetList[b] = std::max<int64_t>(0, p.iTotalBetList[b] - (p.iMyBetList[b] - m));
            p.iMyBetList[b] = m;
        }
        // A correction now changes a bet the player can no longer repeat, so it is reported and a
        // message shown. In the reserved mode a difference is expected and passes silently.
        if (bCorrected && !p.bIsReservedMode) {
            ezCriticalErrorHappend("Proc == SetPlayerBetData : Corrected At Close HandID " +
                                   std::to_string(p.iHandID));
            ezSetMegBoxStatus(true, "Normal",
                              app::PlainMsgText(GameText("GameMsg15") + "(Code : 2)\n" +
                                                GameText("GameMsg16")),
                              0);
        }
    }

    if (bOwn) {
        if (bDrop) {
            std::fill(p.iSecBetList.begin(), p.iSecBetList.end(), 0);
            p.iTotalSecBetChip = 0;
        }
        if (bTotals) {
            p.iTotalBet = r.Int("bet_total");
            SetTotalBetMsg(p.iTotalBet);
            // Uses the server's bet_total set just above, so the balance and the bet shown come
            // from the same packet.
            if (const auto balance = r.Amount("money")) me.iChip = *balance - p.iTotalBet;
            ShowMyMoney();
        }
        // A confirmed bet of zero leaves auto-play nothing to repeat, so the client's count ends
        // and the server is told.
        if (p.iTotalBet == 0 && p.iClientAutoCount > 0) {
            p.iClientAutoCount = 0;
            SetAutoBtnStatus(0, false);
            Pkt_GCT2SRV_ACTION_AUTO_PL(-5);
        }
    }
    DrawAllBlocks();
    // The first own echo while betting is open ends the reserved mode. The flag is cleared only
    // here, after the checks above that still depend on it.
    if (bOwn && betTime > 0 && p.bIsReservedMode) {
        DelayCloseWaitBoard();
        if (p.iChangeChipStatus != 1) SetExchangeBtnStatus(true);
        p.bIsReservedMode = false;
    }
    if (p.iAutoMode == 1 && !p.bFirstReceiveMyBetPkt) FirstAutoBetEcho(bOwn, r.Int("bet_total"), r.Int("money"));
}

// Runs on echoes while the server plays for the player, until bFirstReceiveMyBetPkt is set. An own
// echo supplies the bet and balance; a table echo either switches off an auto-play the buttons
// show as off, or asks for a sync.
void DCEGameUI::FirstAutoBetEcho(bool bOwn, int64_t iBetTotal, int64_t iMoney) {
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    if (bOwn) {
        DrawAllBlocks();
        p.iTotalBet = iBetTotal;
        SetTotalBetMsg(p.iTotalBet);
        me.iChip = iMoney - iBetTotal;
        ShowMyMoney();
        SetTableBetUIMode(1);
        p.bFirstReceiveMyBetPkt = true;
    } else if (p.iAutoBtnMode == 0) {
        Pkt_GCT2SRV_ACTION_AUTO_PL(0);
        SetTableBetUIMode(1);
        p.bFirstReceiveMyBetPkt = true;
        SendGamePktDebugLog("Auto Bet Still On HandID : " + std::to_string(p.iHandID));
    } else {
        // The flag stays unset here, so the next echo comes back through this method until the
        // player's own arrives.
        Pkt_GCT2SRV_ACTION_BET_SYNC();
    }
}

void DCEGameUI::SetPlayerBetLag(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    const int64_t server = r.Int("server_index");
    const int64_t client = r.Int("client_index");
    // Whole seconds from the betting start to the last bet sent: a start at 10000 and a send at
    // 18500 give 8. It is -1 when nothing was sent since this start.
    const int64_t since = g_iLastBetSendAt >= g_iBetStartAt ? (g_iLastBetSendAt - g_iBetStartAt) / 1000 : -1;
    ezCriticalErrorHappend("Proc == SetPlayerBetLag : server_index " + std::to_string(server) +
                           " client_index " + std::to_string(client) + " HandID " +
                           std::to_string(p.iHandID) + " LastBetAfter " + std::to_string(since) +
                           " ClientAuto " + std::to_string(p.iClientAutoCount));
    if (auto shell = ezGetMainLoop()) {
        // The shell call is an extra; an exception from it must not keep the player from getting
        // the notice below.
        try {
            shell->tryCallMethod("RecordInBGTime");
        } catch (const std::exception&) {
        }
    }
    if (!HasLanguage()) return;
    // If both sides name the current hand, the player stays and only gets a message. Any other
    // combination means client and server are in different rounds, and the player is taken out of
    // the game.
    if (server == client && client == p.iHandID) {
        if (r.Int("auto_mode") == 1) {
            ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg10")), 0);
            if (p.iGameStatus == 1 && p.iNowLeftBetTime > 0) SetTableBetUIMode(1);
        } else {
            ezSetMegBoxStatus(true, "Normal",
                              app::PlainMsgText(GameText("GameMsg15") + "(Code : 1)\n" +
                                                GameText("GameMsg16")),
                              0);
        }
        return;
    }
    DoKickOutGame(GameText("GameMsg18"));
}

// ---- drawing -----------------------------------------------------------------------------------

std::string DCEGameUI::GetChipsLevel(int64_t iAmount) const {
    const std::vector<std::string>& list = g_mDCEParam->sChipLevelList;
    if (list.empty()) return "0";
    auto at = [&](size_t i) {
        try {
            return static_cast<int64_t>(std::stoll(list[i]));
        } catch (const std::exception&) {
            // A threshold that cannot be parsed counts as 0 instead of stopping the drawing.
            return int64_t{0};
        }
    };
    const size_t n = list.size() - 1;
    if (iAmount >= at(n)) return std::to_string(n);
    for (size_t i = 0; i < n; ++i)
        if (at(i) <= iAmount && iAmount < at(i + 1)) return std::to_string(i);
    return "0";
}

// The stack's look follows the table total, while the number on it is the player's own amount,
// shown only if they have one. A total of 0 hides the stack even when bShow is true.
void DCEGameUI::SetTablePlayerChipStatus(bool bShow, int32_t iBlock, int64_t iTotal, int64_t iMine,
                                         bool bShowMine) {
    const std::string n = std::to_string(iBlock);
    auto stack = ClipAt("BetControlUI_mc.PlayersChip_mc.PlayerChip" + n + "_mc");
    if (!stack) return GameDebugMsg("Proc == SetTablePlayerChipStatus : No PlayerChip" + n);
    auto text = std::dynamic_pointer_cast<rt::TextField>(stack->getChildByName("Chip_txt"));
    auto bg = stack->getChildByName("TxtBG_mc");
    auto light = ViewAt("BetControlUI_mc.BetUI_mc.Light" + n + "_mc");
    auto eff = ViewAt("BetControlUI_mc.BetUI_mc.TableBet" + n + "_mc.Eff_mc");
    auto mark = [&](bool bOn) {
        if (light) light->setVisible(false);
        if (eff) eff->setVisible(bOn);
    };
    if (bShow && iTotal > 0) {
        const bool own = iMine > 0 && bShowMine;
        if (text) {
            text->setText(own ? std::to_string(iMine) : std::string());
            text->setVisible(own);
        }
        if (bg) bg->setVisible(own);
        mark(own);
        stack->gotoAndStop(rt::Value("c" + GetChipsLevel(iTotal)));
        stack->setVisible(true);
        return;
    }
    if (text) {
        text->setText("");
        text->setVisible(false);
    }
    if (bg) bg->setVisible(false);
    // The block's effect is switched off only when an empty block is drawn; hiding the stack with
    // bShow false leaves it as it is.
    if (bShow && iMine <= 0) mark(false);
    stack->gotoAndStop(1);
    stack->setVisible(false);
}

// Draws up to two win chips for a block: the player's own, and a gold wheel chip on blocks below
// iGWLightMax. Both are reset first, so hiding and showing start from the same state.
void DCEGameUI::SetTableMyChipStatus(bool bShow, int32_t iBlock, int64_t iAmount, bool bAnimate) {
    const DCEParam& p = *g_mDCEParam;
    const std::string n = std::to_string(iBlock);
    std::vector<std::pair<std::shared_ptr<rt::MovieClip>, int64_t>> chips;
    chips.emplace_back(ClipAt("BetControlUI_mc.MyChip_mc.MyChip" + n + "_mc"), iAmount);
    if (iBlock >= 0 && iBlock < p.iGWLightMax) {
        const size_t b = static_cast<size_t>(iBlock);
        chips.emplace_back(ClipAt("BetControlUI_mc.MyChip_mc.GWChip" + n + "_mc"),
                           b < p.iGoldWheelWinList.size() ? p.iGoldWheelWinList[b] : 0);
    }
    for (auto& [chip, value] : chips) {
        if (!chip) continue;
        // A tween still running from an earlier call would go on writing scaleY over the values
        // set below.
        rt::Tween::killTweensOf(chip.get());
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(chip->getChildByName("Chip_txt"))) {
            text->setText("");
            text->setVisible(false);
        }
        chip->gotoAndStop(1);
        chip->setScaleY(kChipSquash);
        // The gold wheel chip also needs a win on the block itself; its own value alone does not
        // show it.
        const bool on = bShow && iAmount > 0 && value > 0;
        chip->setVisible(on);
        if (!on) continue;
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(chip->getChildByName("Chip_txt"))) {
            text->setText(std::to_string(value));
            text->setVisible(true);
        }
        chip->gotoAndStop(rt::Value("c" + GetChipsLevel(value)));
        if (bAnimate) {
            rt::TweenOptions options;
            options.ease = rt::Ease::elastic(rt::EaseKind::Out);
            rt::Tween::to(chip.get(), 0.5, {{"scaleY", 1}}, std::move(options));
        } else {
            chip->setScaleY(1);
        }
    }
}

// Draws from the two bet lists, so they must be up to date before the call.
void DCEGameUI::SetBlockChip(int32_t iBlock) {
    const DCEParam& p = *g_mDCEParam;
    if (iBlock < 0 || iBlock >= p.iBetBlockMax) return;
    const size_t b = static_cast<size_t>(iBlock);
    SetTablePlayerChipStatus(true, iBlock, p.iTotalBetList[b], p.iMyBetList[b], true);
}

void DCEGameUI::DrawAllBlocks() {
    for (int32_t b = 0; b < g_mDCEParam->iBetBlockMax; ++b) SetBlockChip(b);
}

bool DCEGameUI::CheckAllBlockHaveBet() const { return HasMyBet(); }

// One block with a pending bet is enough for true, despite the name.
bool DCEGameUI::CheckAllBlockHaveSecBet() const {
    for (int64_t m : g_mDCEParam->iSecBetList)
        if (m > 0) return true;
    return false;
}

}  // namespace modules::dice
