// The controller's packets: the dispatcher with its gate and record, the slot-game envelope, the
// table entry, the round's states as the server announces them, the refund of bets the server
// never took, the report lines and every way back to the lobby.
#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/LobbyToGame.h"
#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Error.h"

namespace modules::dice {

namespace {

// What passes the gate before the snapshot has been applied.
constexpr std::array<std::string_view, 2> kBeforeTableInfo = {"DCE2GCT_RSP_TABLE_INFO_PL",
                                                              "GWY2GCT_NTF_LEAVE_TABLE"};
// Recorded after their handler, whatever their fields (the betting start is recorded before).
constexpr std::array<std::string_view, 5> kRecorded = {
    "DCE2GCT_RSP_TABLE_INFO_PL", "DCE2GCT_GAMEPLAY_ROLL_DICE_PL",
    "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL", "DCE2GCT_GAMEPLAY_GAME_RESULT_PL",
    "DCE2GCT_GAMEPLAY_SHOW_RESULT_PL"};

// Compares whole names exactly, so a proto that merely starts like a listed one does not match,
// and an empty proto matches neither list.
template <size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view name) {
    for (std::string_view n : list)
        if (n == name) return true;
    return false;
}

// A number field as the recording rules read it (a miss is 0, as the reader's rule has it).
int64_t Peek(const rt::Json& pkt, const char* key) {
    // The iterator from find is used because the packet is const here, and a key that is absent
    // must read as 0 rather than be looked up blindly.
    auto it = pkt.find(key);
    if (it == pkt.end()) return 0;
    if (it->is_number()) return it->get<int64_t>();
    return 0;
}

// An entry that is not a number becomes 0 instead of being dropped, so the list keeps its length
// and stays in step with its partner. With bet_type [3, 5] and bet_money ["x", 200], the 200 still
// belongs to block 5.
std::vector<int64_t> Int64List(const rt::Json& a) {
    std::vector<int64_t> out;
    if (!a.is_array()) return out;
    for (const rt::Json& v : a) out.push_back(v.is_number() ? v.get<int64_t>() : 0);
    return out;
}

// Stricter than Int64List: only whole-number entries are taken, so 2.5 gives 0 here while the
// other list would cut it to 2. Anything that is not an array gives an empty list, and the loops
// over it then do nothing.
std::vector<int32_t> Int32List(const rt::Json& a) {
    std::vector<int32_t> out;
    if (!a.is_array()) return out;
    for (const rt::Json& v : a) out.push_back(v.is_number_integer() ? v.get<int32_t>() : 0);
    return out;
}

}  // namespace

// ---- the dispatcher ----------------------------------------------------------------------------

void DCEGameUI::ezRevProtocol(const rt::Json& mPktObj) {
    // A handler may leave the table, which releases this controller inside the call.
    std::shared_ptr<rt::DisplayObject> keep = shared_from_this();
    // The type is checked before the read because get would throw on a proto that is not text.
    // Such packets go on with an empty name.
    const std::string proto =
        mPktObj.is_object() && mPktObj.contains("proto") && mPktObj["proto"].is_string()
            ? mPktObj["proto"].get<std::string>()
            : std::string();
    if (!ezGetMainLoop()) GameDebugMsg("Proc == ezRevProtocol : No Main");
    // This test comes before the ones below because they and the lookup read through
    // g_mGameProtocol. A missing shell, just above, is only logged and does not stop the packet.
    if (!g_mGameProtocol) return GameDebugMsg("Proc == ezRevProtocol : No Protocol => " + proto);
    if (g_bIsRelease) return GameDebugMsg("Proc == ezRevProtocol : Game Is Release => " + proto);
    // SetGameTableInfo raises bTableInfoFinish as its very last step. Round packets that arrive
    // earlier are dropped, not queued, so they cannot work on balances and round numbers that have
    // not been set.
    if (!g_mDCEParam->bTableInfoFinish && !In(kBeforeTableInfo, proto))
        return GameDebugMsg("Proc == ezRevProtocol : No Table Info => " + proto);
    // The packet carries the wire name, while handlers are called after the protocol member that
    // holds it. The wire name DCE2GCT_GAMEPLAY_ROLL_DICE_PL is found under
    // SRV2GCT_GAMEPLAY_ROLL_DICE_PL and so reaches Pkt_SRV2GCT_GAMEPLAY_ROLL_DICE_PL. Renaming a
    // member therefore means renaming its handler too.
    std::string member;
    for (const auto& [name, value] : g_mGameProtocol->Members()) {
        if (value == proto && g_mGameProtocol->IsGamePacket(value)) {
            member = name;
            break;
        }
    }
    if (member.empty()) return GameDebugMsg("Proc == ezRevProtocol : Unknown => " + proto);
    // A text field that is not UTF-8 is recorded with a replacement mark, never a throw.
    const std::string text = mPktObj.dump(-1, ' ', false, rt::Json::error_handler_t::replace);
    const bool bStartBet = proto == g_mGameProtocol->SRV2GCT_GAMEPLAY_START2BET_PL;
    bool bRecord = In(kRecorded, proto);
    // Peek reads a missing field as 0, so a bet packet without bet_time passes the first test,
    // while one without hst_id fails the second and stays out of the record.
    if (proto == g_mGameProtocol->SRV2GCT_GAMEPLAY_BET_PL)
        bRecord = Peek(mPktObj, "bet_time") == 0 && Peek(mPktObj, "hst_id") != 0;
    if (proto == g_mGameProtocol->SRV2GCT_GAMEPLAY_AUTO_PL) bRecord = Peek(mPktObj, "on_off") == 0;
    // Recording comes before the handler here because GameStartBet may itself send a bet, and
    // DoSendGamePktProc records bets as they go out. This way the record shows the betting start
    // first and the bet after it.
    if (bStartBet) g_mGameProtocol->Record(text);
    const std::string handler = "Pkt_" + member;
    // For these three packets any standard exception from the handler ends here. For all others
    // only a missing frame label is swallowed, and everything else travels on to the caller.
    const bool bCaught = proto == g_mGameProtocol->SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL ||
                         proto == g_mGameProtocol->SRV2GCT_GAMEPLAY_SYS_MSG_PL ||
                         proto == g_mGameProtocol->SRV2GCT_GAMEPLAY_JP_EXTRA_PL;
    if (bCaught) {
        try {
            if (!tryCallMethod(handler, {rt::Value(mPktObj)}))
                GameDebugMsg("Proc == ezRevProtocol : No Handler => " + proto);
        } catch (const std::exception& e) {
            // A failure in the JP_EXTRA handler is swallowed without a log line; the other two
            // leave one.
            if (proto != g_mGameProtocol->SRV2GCT_GAMEPLAY_JP_EXTRA_PL)
                GameDebugMsg("Proc == " + handler + " Error : " + e.what());
        }
    } else {
        try {
            if (!tryCallMethod(handler, {rt::Value(mPktObj)}))
                // Betting, exchange, auto-play and the table notices come with their own handlers.
                GameDebugMsg("Proc == ezRevProtocol : No Handler => " + proto);
        } catch (const rt::Error& e) {
            // A frame the art lacks is the drawing's fault, not the packet's: it must not end the
            // session.
            if (e.errorID() != rt::errors::kFrameLabelNotFound) throw;
            GameDebugMsg("Proc == " + handler + " Error : " + e.what());
        }
    }
    // The handler may have released or disposed the table.
    if (!g_mGameProtocol) return;
    // The name is updated only after the handler has run, because GameStartBet reads
    // sPrevProtocolName to see whether the last recorded packet was the table snapshot. Setting it
    // earlier would make it always see its own name.
    if (bStartBet) {
        g_mGameProtocol->sPrevProtocolName = proto;
    } else if (bRecord) {
        g_mGameProtocol->sPrevProtocolName = proto;
        g_mGameProtocol->Record(text);
    }
}

// ---- sending -----------------------------------------------------------------------------------

void DCEGameUI::DoSendGamePktProc(const rt::Json& mAction) {
    if (!g_mGameProtocol) return;
    const std::string action = ezJSONEncode(rt::Value(mAction));
    rt::Json envelope = rt::Json::object();
    envelope["proto"] = g_mGameProtocol->GCT2SRV_GAME_ACTION;
    envelope["gms_id"] = g_mDCEParam->iGameID;
    envelope["action"] = action;
    ezDoSendPktProc(envelope, ezUITag());
    // The object test must come first, since value throws on JSON that is not an object. The
    // record gets the inner action text, not the envelope.
    if (mAction.is_object() && mAction.value("proto", "") == g_mGameProtocol->GCT2SRV_ACTION_BET_PL)
        g_mGameProtocol->Record(action);
}

// Works once per controller state: bHaveSendTableInfo is raised before sending, and a second call
// only logs. The watch starts before the packet leaves and is stopped by the snapshot's handler or
// by the leave notice, whichever arrives.
void DCEGameUI::Pkt_GCT2SRV_REQ_TABLE_INFO() {
    DCEParam& p = *g_mDCEParam;
    if (p.bHaveSendTableInfo) return GameDebugMsg("Proc == Pkt_GCT2SRV_REQ_TABLE_INFO : Already");
    p.bHaveSendTableInfo = true;
    ezStartWatchRevPacket(true);
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = g_mGameProtocol->GCT2SRV_REQ_TABLE_INFO;
    pkt["gms_id"] = p.iGameID;
    pkt["table_id"] = p.iTableID;
    ezDoSendPktProc(pkt, ezUITag());
}

// Goes out on its own rather than inside the game action envelope. It only tells the server; the
// caller decides whether to leave at once through DoLeaveGame or to wait for the server's own
// notice.
void DCEGameUI::Pkt_GCT2SRV_NTF_LEAVE_TABLE() {
    if (!g_mGameProtocol) return;
    ezDoSendPktProc(rt::Json{{"proto", g_mGameProtocol->GCT2SRV_NTF_LEAVE_TABLE}, {"reserve", 0}},
                    ezUITag());
}

// Both g_mGameProtocol and g_mMyData must be set, as they are read while the packet is built,
// before DoSendGamePktProc makes its own check. GameRollDice and NobodyBet call this with 0.
void DCEGameUI::Pkt_GCT2SRV_ACTION_EXCHANGE_PL(int64_t iMoney) {
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_ACTION_EXCHANGE_PL},
                       {"hst_id", g_mMyData->iHstID},
                       {"money", iMoney}});
    g_mDCEParam->bHaveSendExchange = true;
}

void DCEGameUI::Pkt_GCT2SRV_ACTION_AUTO_PL(int32_t iOnOff) {
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_ACTION_AUTO_PL},
                       {"hst_id", g_mMyData->iHstID},
                       {"on_off", iOnOff}});
    // Only 0 marks a cancel as pending, and GameStartBet then leaves the auto button alone. Other
    // values, such as the -6 sent after a refund, do not raise the flag.
    if (iOnOff == 0) g_mDCEParam->bSendCancelAuto = true;
}


// ---- the table entry ---------------------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_RSP_TABLE_INFO(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(true);
    SetGameTableInfo(mPktObj);
}

// Brings the whole table to the server's state on entry: balances, jackpot, round number,
// auto-play bets and both histories. The loading page closes only once all of that is in place.
void DCEGameUI::SetGameTableInfo(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    // A snapshot for another seat is refused before anything is written, and bTableInfoFinish
    // stays false, so the dispatcher's gate remains shut.
    if (r.Int("hst_id") != me.iHstID) return KickRound(0);
    p.iBetTime = std::max<int32_t>(0, r.Int32("bet_time"));  // a time below 0 reads as 0
    p.iTablePlayers = r.Int32("player_total");
    // The second argument is the fallback: a snapshot without these fields leaves the current
    // balances as they are.
    me.iCoin = r.Int("outside_money", me.iCoin);
    me.iChip = r.Int("money", me.iChip);
    me.sNickname = r.Text("nickname");
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("StopSoundMedia", {rt::Value(false)});
    ShowMyMoney();
    p.iAutoMode = p.iAutoBtnMode = r.Int32("autobet");
    ResetHandData();
    p.iJackpot = r.Int("jackpot_money");
    SetJackpotValue(p.iJackpot, false);
    SetTableInfoUIData(p.iTablePlayers, -1, r.Int("last_winner_dice"), r.Int("last_wai_dice"));
    // A value of -1 means no round is known. NobodyBet, SetPersonalResult and SetGameResult test
    // for it before they compare round numbers.
    p.iHandID = r.Int("game_index", -1);
    // With autobet at 1 the server already holds bets for this seat, so they are put back on the
    // table here. The own list and the table total get the same amount for each block.
    if (p.iAutoMode == 1) {
        const std::vector<int32_t> types = Int32List(r.Array("bet_type"));
        const std::vector<int64_t> money = Int64List(r.Array("bet_money"));
        for (size_t i = 0; i < types.size() && i < money.size(); ++i) {
            const int32_t b = types[i];
            // A block number outside the lists is skipped, as it would index past their end. If
            // iBetBlockMax were 8, types [2, 9] with money [100, 50] would put 100 on block 2 and
            // ignore the 50.
            if (b < 0 || b >= p.iBetBlockMax) continue;
            p.iMyBetList[static_cast<size_t>(b)] = money[i];
            p.iTotalBetList[static_cast<size_t>(b)] = money[i];
        }
        p.iTotalBet = r.Int("bet_total");
        SetAutoBtnStatus(1, false);
        ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg2")), 0);
        p.iClientAutoCount = 0;
        SetExchangeBtnStatus(false);
        if (p.bNeverExchangeChip) {
            p.bNeverExchangeChip = false;
            if (auto mask = ViewAt("DNInfo_mc.ExchangeMask_mc")) mask->setVisible(false);
        }
    } else {
        SetAutoBtnStatus(0, HasMyBet());
        // Chips already on the table at entry put the seat in reserved mode. While that lasts the
        // result handlers skip the round number check, and the next dice roll or empty round sends
        // an exchange of 0.
        if (me.iChip > 0) {
            SetExchangeBtnStatus(false);
            if (auto bet = ViewAt("BetControlUI_mc")) bet->setVisible(true);
            p.bIsReservedMode = true;
            p.bNeverExchangeChip = false;
            if (auto mask = ViewAt("DNInfo_mc.ExchangeMask_mc")) mask->setVisible(false);
            SetChangeChipUIStatus(false);
            SetPlayerInfo(me.sNickname, "", "-1");
            SetText("DNInfo_mc.TotalBet_txt", "");
        }
        auto menu = ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc");
        // A menu clip that cannot be found counts as not visible, so the open call is still made.
        if (p.bNeverExchangeChip && !(menu && menu->visible())) SetChangeChipUIStatus(true);
    }
    SetOpenPrizeRecord(mPktObj);
    SetGetPrizeRecord(mPktObj);
    CloseLoadingPage();
    SetPlayerWaitTime(true);
    // Must stay last: it opens the dispatcher's gate, and later packets rely on everything set
    // above.
    p.bTableInfoFinish = true;
}

// ---- the round ---------------------------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_ROLL_DICE_PL(const rt::Json&) { GameRollDice(); }

void DCEGameUI::GameRollDice() {
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    StopGameAnime();
    SetJPBonusUIStatus(false);
    // Catches up on a win whose amount has not yet reached the shown balance. SetPersonalResult
    // leaves the balance without the win in iChip and the full one in iChipTmp, for example 1000
    // and 1500, and this brings the display to 1500 before the new round starts.
    if (me.iChip < me.iChipTmp) {
        me.iChip = me.iChipTmp;
        me.iChipTmp = 0;
        ShowMyMoney();
    }
    // Read before CloseWaitBoard so that this call cannot change the answer. SetGameResult shows
    // this board when a personal result is missing, and the exchange further down depends on it.
    auto error = ViewAt("ErrorMsgBoard_mc");
    const bool bErrorShown = error && error->visible();
    CloseWaitBoard();
    // The server's auto mode wins over the client's own count: 1 for the former, 2 while the count
    // is above 0, and 0 when neither runs.
    SetAutoBtnStatus(p.iAutoMode == 1 ? 1 : (p.iClientAutoCount > 0 ? 2 : 0), false);
    if (p.iActivityPrize > 0) ezSetMegBoxStatus(false, "Normal", "", 0, {}, true);
    ResetHandData();
    auto menu = ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc");
    if (p.bNeverExchangeChip && !(menu && menu->visible())) SetChangeChipUIStatus(true);
    SetJackpotValue(p.iJackpot);
    if (auto banner = ClipAt("MFunUI1_mc.NobodyBetAnime_mc"); banner && banner->currentFrame() > 1)
        NobodyBetAnime(2);
    // iGameStatus follows the round: 0 here, 1 when betting starts, 3 at the game result and 4
    // when it is shown. A refund sets 2, and a round nobody bet on ends at 5.
    p.iGameStatus = 0;
    if (p.bIsReservedMode || bErrorShown) Pkt_GCT2SRV_ACTION_EXCHANGE_PL(0);
    PlayBGM("BGM_GAME_BET", Level(p.sBGMusic), false);
    RunGameAnime(0, 20);
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_START2BET_PL(const rt::Json& mPktObj) {
    GameStartBet(mPktObj);
}

void DCEGameUI::GameStartBet(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    if (!p.bIsReservedMode) CloseWaitBoard();
    SendRecoverPing();
    const int64_t index = r.Int("game_index", -1);
    // Compared before iHandID is overwritten. It is true when the snapshot already named this
    // round, as when the player enters during betting, and DoAutoReBet is told so.
    const bool bSameRound = index == p.iHandID;
    p.iHandID = index;
    p.iBetTime = std::max<int32_t>(0, r.Int32("bet_time"));  // a time below 0 reads as 0
    if (g_mBetTimer) g_mBetTimer->SetDebugTimeStart();
    // The value -1 means nothing is waiting, so a pending balance of 0 is still applied. Both are
    // reset to -1 below so that the same figures are not used again next round.
    if (p.iUpadteChipTmp != -1) me.iChip = p.iUpadteChipTmp;
    if (p.iUpdateCoinTmp != -1) me.iCoin = p.iUpdateCoinTmp;
    if (p.iUpadteChipTmp != -1 || p.iUpdateCoinTmp != -1) ShowMyMoney();
    p.iUpadteChipTmp = p.iUpdateCoinTmp = -1;
    p.iChangeChipStatus = 0;
    // A packet without the field falls back to the known jackpot, which then counts as unchanged
    // and causes no redraw.
    const int64_t jackpot = r.Int("jackpot_money", p.iJackpot);
    if (jackpot != p.iJackpot) {
        p.iJackpot = jackpot;
        SetJackpotValue(jackpot);
    }
    p.iTablePlayers = r.Int32("player_total");
    SetTableInfoUIData(p.iTablePlayers, -1, r.Int("last_winner_dice", -1),
                       r.Int("last_wai_dice", -1));
    // Coins exactly at the reserve already count as short, but chips must be below the first entry
    // of iBetChipList. That list must not be empty, since front has no meaning then.
    if (me.iCoin <= p.iReserveCoin && me.iChip < p.iBetChipList.front()) SetGame2GiftMsgUIStatus(true);
    DoAutoReBet(bSameRound);
    // The bet sync is asked for only by a reserved seat without any auto-play, right after the
    // snapshot, and with enough time left: a bet_time of 5 passes and 4 does not.
    const bool bNoAuto = p.iAutoMode == 0 && p.iAutoBtnMode == 0 && p.iClientAutoCount == 0;
    if (bNoAuto && p.bIsReservedMode &&
        g_mGameProtocol->sPrevProtocolName == g_mGameProtocol->SRV2GCT_RSP_TABLE_INFO &&
        p.iBetTime >= 5)
        Pkt_GCT2SRV_ACTION_BET_SYNC();
    if (p.iAutoMode == 0 && p.iAutoBtnMode == 0) {
        SetAutoBtnStatus(p.iClientAutoCount > 0 ? 2 : 0, p.iClientAutoCount > 0 || HasMyBet());
        SetTableBetUIMode(1);
    } else if (p.iClientAutoCount == 0 && !p.bSendCancelAuto) {
        // Reached only when the server's auto mode or its button is on. A pending cancel or a
        // running client count leaves the button untouched.
        SetAutoBtnStatus(1, true);
    }
    if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam()))
        gct->sGameRoundID = std::to_string(p.iHandID);
    p.iGameStatus = 1;
    SetExchangeBtnStatus(!p.bIsReservedMode);
    SetPlayerBetTime(true);
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_NONE_BET_PL(const rt::Json& mPktObj) { NobodyBet(mPktObj); }

// A packet without a usable game_index is dropped quietly, while a different number ends the
// session with code 3. The reserved seat is settled before these checks, so that happens even when
// the packet is then refused.
void DCEGameUI::NobodyBet(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    SetActivityPrizeUIStatus(false);
    if (p.bIsReservedMode) {
        Pkt_GCT2SRV_ACTION_EXCHANGE_PL(0);
        p.bIsReservedMode = false;
    }
    if (p.iHandID == -1) return GameDebugMsg("Proc == NobodyBet : No Hand");
    const std::optional<int64_t> index = r.Id("game_index");
    if (!index) return;
    if (*index != p.iHandID) return KickRound(3);
    // Chips placed here although the server saw no bet are given back first. That call may set the
    // status to 2, which the next line replaces with 5.
    ModifyNoPersonalPktError(0);
    p.iGameStatus = 5;
    ShowPlayerBetTime(-99);
    NobodyBetAnime(1);
}

// Gives back every bet the server never took, then stops client auto-play and reports the case.
// With no chips placed it returns at once, so normal rounds cause neither a message box nor a
// report.
void DCEGameUI::ModifyNoPersonalPktError(int32_t iMode) {
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    if (GetTotalBetChip() <= 0) return;
    ShowPlayerBetTime(-99);
    SetTableBetUIMode(0);
    SetChangeChipUIStatus(false);
    p.iChangeChipStatus = 1;
    SetExchangeBtnStatus(false);
    p.iGameStatus = 2;
    for (size_t i = 0; i < p.iMyBetList.size(); ++i) {
        const int64_t mine = p.iMyBetList[i];
        // Mode 0 also takes the own share out of the table total, but never below 0. A total of
        // 500 with 200 of one's own becomes 300; a total of 100 with the same 200 stays at 100.
        // The chips come back in either mode.
        if (iMode == 0 && p.iTotalBetList[i] - mine >= 0) p.iTotalBetList[i] -= mine;
        me.iChip += mine;
        p.iMyBetList[i] = 0;
    }
    std::fill(p.iSecBetList.begin(), p.iSecBetList.end(), 0);
    p.iTotalSecBetChip = 0;
    p.iTotalBet = 0;
    SetTotalBetMsg(0);
    ShowMyMoney();
    if (p.iAutoMode == 1) {
        SetAutoBtnStatus(1, false);
    } else if (p.iClientAutoCount > 0) {
        // The count is cleared before the server is told, so the report built below already shows
        // it as 0.
        p.iClientAutoCount = 0;
        SetAutoBtnStatus(0, false);
        Pkt_GCT2SRV_ACTION_AUTO_PL(-6);
    }
    DrawAllBlocks();
    ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg19")), 0);
    const std::string text = "ModifyNoPersonalPktError HandID : " + std::to_string(p.iHandID) +
                             " Reserved : " + std::to_string(p.bIsReservedMode) +
                             " Mode : " + std::to_string(iMode) + " Auto : " +
                             std::to_string(p.iAutoMode) + "/" + std::to_string(p.iAutoBtnMode) +
                             "/" + std::to_string(p.iClientAutoCount);
    SendGamePktDebugLog(text);
    ezCriticalErrorHappend(text);
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL(const rt::Json& mPktObj) {
    SetPersonalResult(mPktObj);
}

// Takes in the player's own result but holds the win back from the shown balance. The game result,
// which fills in the time and dice of the same history row, relies on this having run first.
void DCEGameUI::SetPersonalResult(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    if (!p.bIsReservedMode) {
        if (p.iHandID == -1) return GameDebugMsg("Proc == SetPersonalResult : No Hand");
        const std::optional<int64_t> index = r.Id("game_index");
        if (!index) return;
        if (*index != p.iHandID) return KickRound(4);
    }
    // A result for another seat is reported and dropped, but unlike a wrong round number it does
    // not end the session.
    if (r.Int("hst_id") != me.iHstID) {
        ezCriticalErrorHappend("Proc == SetPersonalResult Error : hst_id " +
                               std::to_string(r.Int("hst_id")));
        return;
    }
    // Raised at the start, while bHavePersonalInfo is raised only at the end. If processing breaks
    // off in between, SetGameResult sees the first without the second and gives the bets back
    // instead of showing a result.
    p.bReceivePersonalInfoPkt = true;
    // A progress mark. SendGamePktDebugLog adds it after the recorded packets, so a report tells
    // how far this method got.
    g_sPersonalProcLine = "SetPersonalResult : 3";
    p.iGoldWheelRate = r.Int32("gw_multiple");
    p.iGoldWheelBonusList = Int32List(r.Array("gw_lamp"));
    p.iGoldWheelTotalWin = r.Int("gw_total");
    p.iActivityPrize = r.OptInt("prize_money", 0);
    const std::vector<int64_t> gwMoney = Int64List(r.Array("gw_money"));
    for (size_t i = 0; i < p.iGoldWheelBonusList.size() && i < gwMoney.size(); ++i) {
        const int32_t b = p.iGoldWheelBonusList[i];
        if (b >= 0 && b < p.iBetBlockMax) p.iGoldWheelWinList[static_cast<size_t>(b)] = gwMoney[i];
    }
    g_sPersonalProcLine = "SetPersonalResult : 5";
    me.iCoin = r.Int("outside_money", me.iCoin);
    const int64_t money = r.Int("money", me.iChip);
    me.iChipTmp = money;
    // The three parts are summed here and taken apart again for the history row. With 300, 100 and
    // 50 the total is 450, and iBetWin comes back to 300.
    p.iTotalWin = r.Int("win_total") + p.iGoldWheelTotalWin + p.iActivityPrize;
    const std::vector<int32_t> winType = Int32List(r.Array("win_type"));
    const std::vector<int64_t> winMoney = Int64List(r.Array("win_money"));
    for (size_t i = 0; i < winType.size() && i < winMoney.size(); ++i) {
        const int32_t b = winType[i];
        if (b >= 0 && b < p.iBetBlockMax) p.iMyWinList[static_cast<size_t>(b)] = winMoney[i];
    }
    g_sPersonalProcLine = "SetPersonalResult : 8";
    if (p.mGetPrizeTmpData.empty()) p.mGetPrizeTmpData.emplace_back();
    DCEGGetPrizeData& row = p.mGetPrizeTmpData.front();
    row.iTotalWin = p.iTotalWin;
    row.iGoldWheelWin = p.iGoldWheelTotalWin;
    row.iBetWin = p.iTotalWin - p.iGoldWheelTotalWin - p.iActivityPrize;
    // The server's balance already contains the win. With money 1450 and a total win of 450 the
    // player sees 1000 for now, and the 1450 waits in iChipTmp.
    me.iChip = money - p.iTotalWin;
    ShowMyMoney();
    p.iChangeChipStatus = 2;
    p.bHavePersonalInfo = true;
    g_sPersonalProcLine = "SetPersonalResult : Finish";
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_GAME_RESULT_PL(const rt::Json& mPktObj) {
    SetGameResult(mPktObj);
}

void DCEGameUI::SetGameResult(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    SetActivityPrizeUIStatus(false);
    // Runs before the round checks, so the draw record is kept up to date even if the rest is
    // refused. Without draw_times a flag makes ShowGameResult ask the server for the history.
    if (r.Has("draw_times")) {
        SetOpenPrizeRecord(mPktObj);
    } else {
        p.bNeedUpdateOpenPrizeRecord = true;
    }
    if (!p.bIsReservedMode) {
        if (p.iHandID == -1) return GameDebugMsg("Proc == SetGameResult : No Hand");
        const std::optional<int64_t> index = r.Id("game_index");
        if (!index) return;
        if (*index != p.iHandID) return KickRound(5);
    }
    SendRecoverPing();
    p.sRoundTime = r.Text("draw_time");
    p.iJackpot = r.Int("jackpot_money", p.iJackpot);
    p.iDiceData = Int32List(r.Array("dice"));
    p.iWinBlock = Int32List(r.Array("checks"));
    if (p.mGetPrizeTmpData.empty()) p.mGetPrizeTmpData.emplace_back();
    DCEGGetPrizeData& row = p.mGetPrizeTmpData.front();
    if (p.bHavePersonalInfo) {
        row.sTime = DCEHistoryTime(p.sRoundTime);
        row.iDice = p.iDiceData;
    } else {
        row.sTime.clear();
        // With no personal result there is no win to catch up on. Making both balances equal keeps
        // the next GameRollDice from restoring an old figure.
        me.iChipTmp = me.iChip;
    }
    p.iGameStatus = 3;
    ShowPlayerBetTime(-99);
    StopSoundMedia(true);
    // The data and status above are stored in any case; only the animation and the refund are left
    // out when the wait board is closed or a reserved seat has no round yet.
    if (IsWaitBoardClosed() || (p.iHandID == -1 && p.bIsReservedMode)) return;
    p.iDiceSideAndPosInfo.clear();
    // Adds one entry per die even when g_mDiceAction is missing, so that the index stays the die
    // number.
    for (int32_t d = 0; d < p.iDiceMax; ++d)
        p.iDiceSideAndPosInfo.push_back(g_mDiceAction ? g_mDiceAction->GetDiceSideAndPos(d)
                                                      : std::vector<double>{});
    if (p.bHavePersonalInfo) {
        // The gold wheel's run to the server's lamps comes before the result run.
        SetGoldWheelAnime(true, 1, p.iGoldWheelBonusList, p.iGoldWheelRate);
    } else if (p.bReceivePersonalInfoPkt || GetTotalBetChip() > 0) {
        // Bets are on the table, or a personal result began but did not finish. The board left
        // visible here also makes the next GameRollDice send an exchange of 0.
        if (auto board = ViewAt("ErrorMsgBoard_mc")) board->setVisible(true);
        RunGameAnime(21, 30);
        me.iChip += GetTotalBetChip();
        p.iTotalBet = 0;
        SetTotalBetMsg(0);
        ShowMyMoney();
        SendGamePktDebugLog("SetGameResult No Personal Result HandID : " +
                            std::to_string(p.iHandID) + " Reserved : " +
                            std::to_string(p.bIsReservedMode) + " Auto : " +
                            std::to_string(p.iAutoMode) + "/" + std::to_string(p.iAutoBtnMode) +
                            "/" + std::to_string(p.iClientAutoCount));
    } else {
        // Nobody's bet here: the wheel runs for show.
        SetGoldWheelAnime(true, 2, {});
    }
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_SHOW_RESULT_PL(const rt::Json& mPktObj) {
    ShowGameResult(mPktObj);
}

// Closes the round: refreshes the draw history, ends reserved mode and files the win. The history
// comes before the early return below, so a seat without a round still gets it.
void DCEGameUI::ShowGameResult(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    DCEParam& p = *g_mDCEParam;
    if (!p.bIsReservedMode && p.iHandID != -1) {
        const std::optional<int64_t> index = r.Id("game_index");
        if (!index) return;
        if (*index != p.iHandID) return KickRound(6);
    }
    if (p.bNeedUpdateOpenPrizeRecord) {
        Pkt_GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL();
        p.bNeedUpdateOpenPrizeRecord = false;
    } else {
        UpdateOpenPrizeUIData();
    }
    SendRecoverPing();
    if (!p.bIsReservedMode && (p.iHandID == -1 || IsWaitBoardClosed())) return;
    // A processed personal result ends reserved mode, and clearing the flag keeps this round's
    // result from being taken for the next one's.
    if (p.bHavePersonalInfo) {
        p.bIsReservedMode = false;
        p.bHavePersonalInfo = false;
    }
    p.iGameStatus = 4;
    // Only rounds with a win enter the own history, with iGameRecordMax passed along as its limit.
    if (p.iTotalWin > 0 && !p.mGetPrizeTmpData.empty())
        DCEAddGetPrizeRow(p.mGetPrizeData, p.mGetPrizeTmpData.front(), p.iGameRecordMax);
}

// ---- leaving -----------------------------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_NTF_LEAVE_TABLE(const rt::Json& mPktObj) {
    // The leave notice can arrive instead of the snapshot, so the watch started with the table
    // request is stopped here as well.
    ezKillWatchRevPacket(true);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // The reason field is text that holds JSON, and its own reason field is JSON text again, with
    // one message per language. A result of 0 is a plain leave without any message.
    const rt::Json reason = r.JsonText("reason");
    OrbAPI::PacketReader inner = r.Inner(reason, "reason");
    const int64_t result = inner.Int("result");
    if (result == 0) return DoLeaveGame();
    const rt::Json texts = inner.JsonText("reason");
    const std::string lang = OrbAPI::RecordField(ezGetOrbParam(), "sGateWayLang").toString();
    std::string text = OrbAPI::PacketReader::TextForLang(texts, lang.empty() ? "th" : lang);
    // The gateway language is tried first, with "th" when none is set, and English is the last
    // resort.
    if (text.empty()) text = OrbAPI::PacketReader::TextForLang(texts, "en");
    DoKickOutGame(text, true);
}

// The code tells which check failed: 0 for the snapshot's seat, and a wrong round number gives 3
// for the empty round, 4 for the personal result, 5 for the game result and 6 for its showing.
void DCEGameUI::KickRound(int32_t iCode) {
    DoKickOutGame(GameText("GameMsg3") + "(Code:" + std::to_string(iCode) + ")");
}

void DCEGameUI::DoKickOutGame(const std::string& sMsg, bool bServerKick) {
    ezCriticalErrorHappend("Proc == DoKickOutGame : " + sMsg + " ServerKick : " +
                           (bServerKick ? "true" : "false"));
    // When the server did the removing it needs no leave notice. The message is handed to the
    // lobby link before DoLeaveGame, because this controller is released during that call.
    if (!bServerKick) Pkt_GCT2SRV_NTF_LEAVE_TABLE();
    if (auto link = ezAs<GameLinkData::LobbyToGame>(ezGetLobbyToGame()))
        link->SetLeaveGameMsgBox(app::PlainMsgText(sMsg), "Normal");
    DoLeaveGame();
}

void DCEGameUI::DoLeaveGame() {
    auto shell = ezGetMainLoop();
    if (!shell) return GameDebugMsg("Proc == DoLeaveGame : No Main");
    // Holds the controller until this method returns; otherwise the release inside the shell's
    // call could destroy it while its own code is still running.
    std::shared_ptr<rt::DisplayObject> keep = shared_from_this();
    const std::string work = OrbAPI::RecordField(ezGetGCTParam(), "sNowWorkName").toString();
    // The shell releases this controller inside the call.
    shell->tryCallMethod("EnterToLobbyUIProc", {rt::Value(work), rt::Value(true)});
}

void DCEGameUI::SendGamePktDebugLog(const std::string& sMeg) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->hasMethod("bcNormalErrorHappend") || !g_mGameProtocol) return;
    const rt::Value gct = ezGetGCTParam();
    const std::string head = OrbAPI::RecordField(gct, "sGameName").toString() + " " +
                             OrbAPI::RecordField(gct, "bReportPktKeyWord").toString() + " " +
                             sMeg + " ==> ";
    // Works on a copy, so the progress mark can be added without changing the record. Each line
    // goes out as its own report under the same heading.
    std::vector<std::string> lines(g_mGameProtocol->sProtocolRecordList.begin(),
                                   g_mGameProtocol->sProtocolRecordList.end());
    lines.push_back(g_sPersonalProcLine);
    for (const std::string& entry : lines)
        shell->tryCallMethod("bcNormalErrorHappend", {rt::Value(int64_t{4}), rt::Value(head + entry)});
}

void DCEGameUI::SendRecoverPing() {
    auto shell = ezGetMainLoop();
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // Pings only in background mode with a recorded frame rate of 10 or less; at 11 nothing is
    // sent.
    if (!shell || !gct || !gct->bIsBackgroundMode || gct->iRecordFPS > 10) return;
    // A ping that fails must not break off the round handler that called it, so the exception is
    // dropped.
    try {
        shell->tryCallMethod("bcDoSocketSend", {rt::Value("PING")});
    } catch (const std::exception&) {
    }
}

}  // namespace modules::dice
