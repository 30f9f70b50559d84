// Buying in, sitting down and standing up: the requests and the automatic buy-in setting, the
// first sit with the table's default amount, the replies to the player's own requests, and the
// other players' sit-down, buy-in, coins, stand-up and leave notices.
#include <algorithm>
#include <exception>

#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/kernel/OwnerScope.h"

namespace modules::poker {

namespace {

// The two table types that HavePlayerStandUp and DoStandUp give the extra re-buy handling.
bool MatchTable(const std::string& sTableType) {
    return sTableType == "txhrace" || sTableType == "txhguild";
}

}  // namespace

OrbAPI::PacketReader::Result TXHGameUI::ReadResultOf(OrbAPI::PacketReader& r,
                                                     std::string_view sKey) {
    // Turns an unreadable result into an ordinary failure with code -1, so callers need only their
    // normal error branch. SetBuyInThenSit reads its result directly instead, because there an
    // unreadable reply must not count as an answer.
    try {
        return r.ReadResult(sKey);
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == ReadResult Error : " + std::string(e.what()));
        OrbAPI::PacketReader::Result failed;
        failed.iResult = -1;
        return failed;
    }
}

rt::Callback TXHGameUI::Guarded(std::function<void()> fn) {
    // Wraps work that runs later, from a timer or a message box. The weak pointer tells whether
    // the table still exists without keeping it alive.
    std::weak_ptr<const void> alive = lifetime();
    const void* owner = ezOwnerKey();
    return [this, alive, owner, fn](const rt::Args&) -> rt::Value {
        // The order matters: g_bIsRelease is a member, so it may be read only once the lifetime
        // test has shown that the object is still there.
        if (alive.expired() || g_bIsRelease) return {};
        // The owner key was taken when the callback was made. It is put in force again around fn,
        // so the work runs under the table's owner and not under that of whoever fires the
        // callback.
        rt::OwnerScope scope(owner);
        fn();
        return {};
    };
}

// ---- requests ----------------------------------------------------------------------------------

void TXHGameUI::Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL(int64_t iMoney, int32_t iSeatID) {
    // Started ahead of the send; SetBuyInThenSit stops the watch once it has read a result.
    ezStartWatchRevPacket(true);
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_REQ_BUY_IN_THEN_SIT_PL},
                       {"money_buy_in", iMoney},
                       {"seat_id", iSeatID}});
}

void TXHGameUI::Pkt_GCT2SRV_REQ_BUY_IN_PL(int64_t iMoney) {
    // This watch is ended by DoBuyIn.
    ezStartWatchRevPacket(true);
    DoSendGamePktProc(
        {{"proto", g_mGameProtocol->GCT2SRV_REQ_BUY_IN_PL}, {"money_buy_in", iMoney}});
}

int64_t TXHGameUI::AutoBuyInValue() {
    const TXHParam& p = *g_mTXHParam;
    int64_t level = 0;
    // With no setting of the expected type, or no integer under the key, the level stays 0 and the
    // result is the table's minimum, as long as the maximum is not lower.
    if (auto setting = ezAs<MobileLobby::LobbyData::SettingParam>(ezGetLocalSetting())) {
        const rt::Json& ext = setting->mExtendParam;
        auto it = ext.find("iUsedBlindlevel");
        if (it != ext.end() && it->is_number_integer()) level = it->get<int64_t>();
    }
    // A level below the minimum's would ask for less than the table takes.
    level = std::max<int64_t>(level, 0);
    // Each level adds ten big blinds to the minimum. With a minimum of 200, a big blind of 20 and
    // level 3 the sum is 200 + 3 * 10 * 20 = 800; a table maximum of 600 cuts it to 600.
    return std::min(p.iBuyInMin + level * 10 * p.iBigBlind, p.iBuyInMax);
}

void TXHGameUI::Pkt_GCT2SRV_NTF_AUTO_BUY_IN(bool bOn) {
    // An amount of -1 is how the packet says that the automatic buy-in is off.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_AUTO_BUY_IN},
                       {"buy_in", bOn ? AutoBuyInValue() : int64_t{-1}}});
}

void TXHGameUI::Pkt_GCT2SRV_REQ_STAND_UP_PL() {
    // No reply watch is started here. DoStandUp stops one only when the stand-up is part of a
    // buy-in change, so a caller that wants a watch starts it itself.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_REQ_STAND_UP_PL}});
}

// ---- the first sit -----------------------------------------------------------------------------

void TXHGameUI::DoFirstSit() {
    TXHParam& p = *g_mTXHParam;
    // Sent before the seat search, so the server learns the setting even when the table is full
    // and no sit follows.
    Pkt_GCT2SRV_NTF_AUTO_BUY_IN(p.bAutoBuyIn);
    const int32_t seat = FindTableEmptySeatIndex();
    // No request is sent, so no reply will come to finish the first sit. What SetBuyInThenSit
    // would do at its end is done here: clear the flag, load the pictures and close the loading
    // page.
    if (seat == -1) {
        p.bFirstSitProc = false;
        DoLoadAllPlayerPic();
        CloseLoadingPage();
        return;
    }
    const int64_t coins = g_mMyDataTmp->iCoin;
    int64_t amount = p.iBuyInMin;
    // With a default of 1000, a player holding 5000 asks for 1000 and one holding 600 asks for the
    // table's minimum. At a big blind of 10, one holding fewer than 50 asks for 50, provided the
    // default is above what he holds. The coins are not checked further here; the server's reply
    // decides.
    if (coins >= p.iBringDefMoney) {
        amount = p.iBringDefMoney;
    } else if (coins < 50 && p.iBigBlind == 10) {
        amount = 50;
    }
    // The loading page stays up until the sit reply.
    Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL(amount, seat);
}

// ---- replies to the player's own requests ------------------------------------------------------

void TXHGameUI::SetBuyInThenSit(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // A result that cannot be read is no answer: the reply watch runs on and its time-out is the
    // sit's failure, as for a reply that never came (the server may well have seated him).
    OrbAPI::PacketReader::Result result;
    try {
        result = r.ReadResult("result");
    } catch (const std::exception& e) {
        return GameDebugMsg("Proc == SetBuyInThenSit Error : " + std::string(e.what()));
    }
    // Reached only with a readable result. From here on the request counts as answered, whether it
    // succeeded or not.
    ezKillWatchRevPacket(true);
    ezKillWatchLoadUI(true);
    ezSetLoadingPage(1);
    const std::string reason = GetShowMessage(result.mReason);
    TXHParam& p = *g_mTXHParam;
    if (result.ok()) {
        SetBuyInUIStatus(false);
        // The flag marks the record as the player's own; SetPlayerSitDown passes false for the
        // others. It must run before the seat id is tested below.
        InsertTablePlayerData(r.JsonText("self"), true);
        // Every reply that seats me is heard and shown, also one for the seat I already held.
        if (g_mMyDataTmp->iSeatID != -1) {
            PlayGameSE("Sit");
            CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(true));
        }
    } else if (result.iResult == -107) {
        // Code -107 leads to the store shortcut with the server's reason in front of the text.
        // Other failures only show the reason.
        CallSavePointStore(reason + GameText("GameMsg29"));
        DoLoadAllPlayerPic();
    } else {
        ezSetMegBoxStatus(true, "Normal", reason, 0);
        DoLoadAllPlayerPic();
    }
    // Success and failure both end the first sit. If a failure skipped this, the loading page that
    // DoFirstSit left up would stay.
    if (p.bFirstSitProc) {
        p.bFirstSitProc = false;
        CloseLoadingPage();
    }
}

// Sets the avatar's mask from the seat's status and last action. A playing seat that has not
// folded is clear, a folded one is masked with the last argument true, whatever its status, and
// any other is masked with it false. The index is not checked here, so callers pass it through
// UsableSeatID first.
void TXHGameUI::MarkSeat(size_t iIndex) {
    const TXHGPlayerData& seat = *g_mPlayerData[iIndex];
    // The view is addressed by the seat's place on the screen, iShowIndex, which is not the index
    // into g_mPlayerData.
    const rt::Value show(int64_t{seat.iShowIndex});
    if ((seat.sStatus == "SIT_PLAY" || seat.sStatus == "SIT_PLAYING") &&
        seat.sFinalBetAction != "FOLD") {
        CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(false), show, rt::Value(false));
    } else if (seat.sFinalBetAction == "FOLD") {
        CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(true), show, rt::Value(true));
    } else {
        CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(true), show, rt::Value(false));
    }
}

void TXHGameUI::DoBuyIn(const rt::Json& mPktObj) {
    // Stopped before the result is read, unlike in SetBuyInThenSit: an unreadable reply here is
    // reported as a failure at once instead of waiting for the time-out.
    ezKillWatchRevPacket(true);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    ezSetLoadingPage(1);
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    const std::string reason = GetShowMessage(result.mReason);
    const TXHParam& p = *g_mTXHParam;
    if (result.ok()) {
        SetBuyInUIStatus(false);
        // My own record is brought up to date first, because the seat's record below is filled
        // from it.
        DoSetPlayerData(r.JsonText("self"), 0);
        const TXHGPlayerData& me = *g_mMyDataTmp;
        if (me.iSeatID != -1 && UsableSeatID(me.iSeatID, "DoBuyIn")) {
            const size_t index = static_cast<size_t>(me.iSeatID);
            TXHGPlayerData& seat = *g_mPlayerData[index];
            // Only coins, chips and status are carried over. The seat's other fields, such as its
            // last bet action, belong to the running hand and must survive a buy-in in the middle
            // of it.
            seat.iCoin = me.iCoin;
            seat.iChip = me.iChip;
            seat.sStatus = me.sStatus;
            // The records already hold the new chips; only the display is held back, for a player
            // who is all in or once the game status has reached 7.
            if (seat.sFinalBetAction != "ALLIN" && p.iGameStatus < 7)
                CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(seat.iChip), rt::Value(true));
            MarkSeat(index);
        }
    } else if (result.iResult == -107) {
        auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
        // At a big blind of 20 a player of level 3 or lower gets the new-hand panel in place of
        // the store message. If the player's data is not available, the store message is used.
        if (player && player->iPlayerLevelID <= 3 && p.iBigBlind == 20) {
            SetNewHandGoingUIStatus(true);
        } else {
            CallSavePointStore(reason + GameText("GameMsg29"));
        }
    } else {
        ezSetMegBoxStatus(true, "Normal", reason, 0);
    }
}

void TXHGameUI::DoStandUp(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    TXHParam& p = *g_mTXHParam;
    TXHGPlayerData& me = *g_mMyDataTmp;
    if (result.ok()) {
        // Uses the seat id still held in my record, so it has to run before anything replaces that
        // record.
        RemoveTablePlayerData({{"hst_id", p.iMyHstID}, {"seat_id", me.iSeatID}});
        // The present coins are the fallback, so a reply without the field does not empty the
        // pocket. The chips are gone from the table and become 0.
        me.iCoin = r.Int("money_in_pocket", me.iCoin);
        me.iChip = 0;
        CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(false));
        if (MatchTable(p.sTableType)) {
            CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
            SetRaceBuyUIStatus(false);
        }
    } else {
        ezSetMegBoxStatus(true, "Normal", GetShowMessage(result.mReason), 0);
    }
    // A plain stand-up ends here. A buy-in change goes on even when the stand-up was refused,
    // which is why the seat is looked at again below.
    if (!p.bIsAutoBuyStandSit) return;
    // The second half of a buy-in change, whose stand-up the panel watched.
    p.bIsAutoBuyStandSit = false;
    ezKillWatchRevPacket(true);
    const int32_t seat = FindTableEmptySeatIndex();
    if (seat == -1) {
        // Nothing more is sent: the overlay goes, or the offer's cancel would leave it up.
        ezSetLoadingPage(1);
        ShowLeaveGameMsgBox(2);
        return;
    }
    ezSetLoadingPage(4);
    // After a good stand-up the player needs a seat and sends both in one request. If he is still
    // seated, as after a refusal, he only buys in for the new amount.
    if (me.iSeatID == -1) {
        Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL(p.iIsAutoBuyInValue, seat);
    } else {
        Pkt_GCT2SRV_REQ_BUY_IN_PL(p.iIsAutoBuyInValue);
    }
    // The changed setting goes out after the buy-in request, so the server has both from the same
    // change.
    Pkt_GCT2SRV_NTF_AUTO_BUY_IN(p.bAutoBuyIn);
}

// ---- the other players -------------------------------------------------------------------------

void TXHGameUI::SetPlayerSitDown(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // The player's record comes as JSON text inside the packet and is decoded first; the ids are
    // then read from the decoded object.
    const rt::Json player = r.JsonText("player");
    OrbAPI::PacketReader pr = r.Inner(player, "player");
    const std::optional<int64_t> seatId = pr.Id("seat_id");
    const std::optional<int64_t> hst = pr.Id("hst_id");
    // An id of -1 means no seat and is turned away quietly; any other must pass UsableSeatID
    // before it is used as an index.
    if (!seatId || !hst || *seatId == -1 || !UsableSeatID(*seatId, "SetPlayerSitDown")) return;
    // The seat is still taken, or the player still has one: held until the next hand reset.
    if (g_mPlayerData[static_cast<size_t>(*seatId)]->iHstID > 0 || GetTablePlayerIndex(*hst) != -1) {
        // The packet is stored as it came, so it can be handled again later. HavePlayerStandUp
        // searches the same list and takes the entry out if the player leaves first.
        g_mTXHParam->mCachePlayerPktList.push_back(mPktObj);
        return;
    }
    InsertTablePlayerData(player, false);
}

void TXHGameUI::SetPlayerBuyIn(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const rt::Json player = r.JsonText("player");
    OrbAPI::PacketReader pr = r.Inner(player, "player");
    const std::optional<int64_t> seatId = pr.Id("seat_id");
    if (!seatId || *seatId == -1 || !UsableSeatID(*seatId, "SetPlayerBuyIn")) return;
    const size_t index = static_cast<size_t>(*seatId);
    TXHGPlayerData& seat = *g_mPlayerData[index];
    // An empty record means the player is not placed here yet, for example because his sit-down is
    // still held. Writing chips to it would give an empty seat money.
    if (seat.iSeatID == -1) return;
    // Coins and chips keep their old values when the packet lacks them; the status has no such
    // fallback and is always taken from the packet.
    seat.iCoin = pr.Int("money_in_pocket", seat.iCoin);
    seat.iChip = pr.Int("money_in_table", seat.iChip);
    seat.sStatus = pr.Text("status");
    // At game status 7 the record is updated but the chips and mask on screen are left as they
    // are.
    if (g_mTXHParam->iGameStatus == 7) return;
    CallView("DNGameUI_mc", "UpdateTablePlayerChip", rt::Value(int64_t{seat.iShowIndex}),
             rt::Value(seat.iChip));
    MarkSeat(index);
}

void TXHGameUI::UpdateMoneyInPocket(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    TXHGPlayerData& me = *g_mMyDataTmp;
    // The amount is held twice, in my own record and in my seat's. Both are written here so that
    // they agree; without a seat only the first exists.
    me.iCoin = r.Int("money_in_pocket", me.iCoin);
    if (me.iSeatID != -1 && UsableSeatID(me.iSeatID, "UpdateMoneyInPocket"))
        g_mPlayerData[static_cast<size_t>(me.iSeatID)]->iCoin = me.iCoin;
}

void TXHGameUI::HavePlayerStandUp(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const std::optional<int64_t> hst = r.Id("hst_id");
    if (!hst) return;
    std::optional<int64_t> seatId;
    // The seat id is optional. If it is absent the notice is still handled, but one that is
    // present and unreadable or out of range stops the whole notice.
    if (r.Has("seat_id")) {
        seatId = r.Id("seat_id");
        if (!seatId || !UsableSeatID(*seatId, "HavePlayerStandUp")) return;
    }
    TXHParam& p = *g_mTXHParam;
    // The seat is looked up by player id, and this index is the one used for the removal below.
    const int32_t index = GetTablePlayerIndex(*hst);
    if (index != -1) {
        const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        const bool bIsMe = *hst == p.iMyHstID;
        if (MatchTable(p.sTableType)) {
            if (bIsMe) {
                CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
                SetRaceBuyUIStatus(false);
            }
            // The list holds screen places, so iShowIndex is compared and not the seat index.
            const auto& out = p.mRaceOutPlayerIndex;
            if (std::find(out.begin(), out.end(), seat.iShowIndex) != out.end()) {
                // Knocked out: the seat is cleared at the end of the hand.
                GameDebugMsg("Proc == HavePlayerStandUp : Race Out " + std::to_string(*hst));
                // Leaves the held packets untouched too, since the search at the end is not
                // reached.
                return;
            }
            if (p.sTableType == "txhguild") --p.iRaceTotalPlayer;
            // If it was this player's turn, his thinking time is stopped before his record is
            // removed.
            if (index == p.iNowPlayerIndex) SetPlayerThinkTime(false);
        }
        // The player leaves the seat he was found at: a seat id naming another would empty the
        // seat of someone who stays.
        if (seatId && *seatId != index)
            GameDebugMsg("Proc == HavePlayerStandUp : Seat " + std::to_string(*seatId) +
                         " Is Not The Player's " + std::to_string(index));
        if (bIsMe) CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(false));
        RemoveTablePlayerData({{"hst_id", *hst}, {"seat_id", index}});
    } else {
        GameDebugMsg("Proc == HavePlayerStandUp : No Player " + std::to_string(*hst));
    }
    // Runs even for a player who is not at the table: he may have a sit-down waiting. If it stayed
    // in the list, he would be seated at the next hand reset after he had already gone.
    rt::Json& held = p.mCachePlayerPktList;
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (!it->is_object()) continue;
        const auto player = it->find("player");
        if (player == it->end()) continue;
        rt::Json record;
        try {
            // The record may be JSON text or already an object, so both are brought to one form.
            // An entry that cannot be decoded is passed over and stays in the list.
            record = player->is_string()
                         ? OrbAPI::PacketReader::DecodeObject(player->get<std::string>(), "player")
                         : *player;
        } catch (const std::exception&) {
            continue;
        }
        const auto id = record.find("hst_id");
        if (id != record.end() && *id == *hst) {
            // Erasing makes the iterator unusable, so the loop must end here. One held packet at
            // most is removed for each notice.
            held.erase(it);
            break;
        }
    }
}

// ---- the store shortcut ------------------------------------------------------------------------

void TXHGameUI::CallSavePointStore(const std::string& sMsg) {
    // With no message there is nothing to confirm, so the table is left for the store at once.
    // Otherwise that happens through the message box's callback, guarded because the table may be
    // gone by the time it is answered.
    if (sMsg.empty()) {
        LeaveGameToMobileStore();
        return;
    }
    ezSetMegBoxStatus(true, "Normal", sMsg, 1, {}, false,
                      Guarded([this] { LeaveGameToMobileStore(); }));
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindSeatMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // Several handlers are bound twice: under their own names and, further down, under the packet
    // names. Both strings lead to the same method, so a change to one handler affects both kinds
    // of caller.
    b.method("Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL", &C::Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL)
        .method("Pkt_GCT2SRV_REQ_BUY_IN_PL", &C::Pkt_GCT2SRV_REQ_BUY_IN_PL)
        .method("Pkt_GCT2SRV_NTF_AUTO_BUY_IN", &C::Pkt_GCT2SRV_NTF_AUTO_BUY_IN)
        .method("Pkt_GCT2SRV_REQ_STAND_UP_PL", &C::Pkt_GCT2SRV_REQ_STAND_UP_PL)
        .method("SetBuyInThenSit", &C::SetBuyInThenSit)
        .method("DoBuyIn", &C::DoBuyIn)
        .method("DoStandUp", &C::DoStandUp)
        .method("SetPlayerSitDown", &C::SetPlayerSitDown)
        .method("SetPlayerBuyIn", &C::SetPlayerBuyIn)
        .method("UpdateMoneyInPocket", &C::UpdateMoneyInPocket)
        .method("HavePlayerStandUp", &C::HavePlayerStandUp)
        .method("CallSavePointStore", &C::CallSavePointStore)
        // The dispatcher's handler names.
        .method("Pkt_SRV2GCT_RSP_BUY_IN_THEN_SIT_PL", &C::SetBuyInThenSit)
        .method("Pkt_SRV2GCT_NTF_PLAYER_SIT_DOWN_PL", &C::SetPlayerSitDown)
        .method("Pkt_SRV2GCT_NTF_PLAYER_BUY_IN_PL", &C::SetPlayerBuyIn)
        .method("Pkt_SRV2GCT_NTF_UPDATE_MONEY_IN_POCKET_PL", &C::UpdateMoneyInPocket)
        .method("Pkt_SRV2GCT_RSP_BUY_IN_PL", &C::DoBuyIn)
        .method("Pkt_SRV2GCT_RSP_STAND_UP_PL", &C::DoStandUp)
        .method("Pkt_SRV2GCT_NTF_PLAYER_STAND_UP_PL", &C::HavePlayerStandUp)
        .variadic("Pkt_SRV2GCT_NTF_PLEASE_BUY_IN_PL",
                  [](C& c, const rt::Args&) {
                      // The notice's content is not read; its arrival alone opens the buy-in
                      // panel.
                      c.SetBuyInUIStatus(true);
                      return rt::Value();
                  })
        .variadic("Pkt_SRV2GCT_NTF_PLAYER_LEAVE_PL", [](C& c, const rt::Args& a) {
            // Called without arguments, the packet becomes a null JSON value, and the type tests
            // below then skip the cache step.
            const rt::Json pkt = a.empty() ? rt::Json() : a[0].toJson();
            // Leaving is handled as a stand-up first. The picture cache is cleared afterwards for
            // any integer hst_id, even if the stand-up returned early, as it does for a player
            // knocked out of a match.
            c.HavePlayerStandUp(pkt);
            if (pkt.is_object() && pkt.contains("hst_id") && pkt["hst_id"].is_number_integer())
                c.CallView("DNGameUI_mc", "ClearPicLoaderCache",
                           rt::Value(pkt["hst_id"].get<int64_t>()));
            return rt::Value();
        });
}

}  // namespace modules::poker
