// The start of a hand and the deal: the start-of-hand snapshot that rebuilds the seats, the
// dealer and the blinds, the deal, the card choice, my pocket cards and the others', the end of
// the deal, and the server's bet strategy, auto play and suggestion.
#include <algorithm>

#include "BasicClient/GameOperation.h"
#include "modules/poker/table/CardCodes.h"
#include "modules/poker/table/RecordLists.h"
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

namespace {

// Any other status, "SIT_WATCHING" and the empty text included, counts as not playing, and
// DoStartHand then masks the avatar.
bool Playing(const std::string& sStatus) {
    return sStatus == "SIT_PLAY" || sStatus == "SIT_PLAYING";
}

// Half of the big blind as the blinds line writes it: 25 gives "12.5".
std::string HalfText(int64_t iBigBlind) {
    // Stays in whole numbers: 25 / 2 is 12 and the remainder adds ".5", while 24 gives plain "12".
    return std::to_string(iBigBlind / 2) + (iBigBlind % 2 != 0 ? ".5" : "");
}

// A record that is an object, or JSON text of one; anything else is the empty object.
rt::Json AsObject(const rt::Json& v) {
    // Callers can read fields from the result without testing its type, since null, a number, an
    // array or unreadable text all end as an empty object.
    if (v.is_object()) return v;
    if (v.is_string()) {
        auto parsed = rt::parseJson(v.get<std::string>());
        if (parsed && parsed->is_object()) return std::move(*parsed);
    }
    return rt::Json::object();
}

}  // namespace

// ---- packets -----------------------------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_START_HAND_PL(const rt::Json& mPktObj) { DoStartHand(mPktObj); }

// The deal itself starts first. The two further steps are looked up by name, and one that is not
// found is logged without holding up the other.
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_DEALING_PL(const rt::Json&) {
    DoShowDealing();
    if (!tryCallMethod("showJPPlayerLights"))
        GameDebugMsg("Proc == Pkt_SRV2GCT_NTF_SHOW_DEALING_PL : No showJPPlayerLights");
    if (!tryCallMethod("DisplayRaiderButton"))
        GameDebugMsg("Proc == Pkt_SRV2GCT_NTF_SHOW_DEALING_PL : No DisplayRaiderButton");
}

void TXHGameUI::Pkt_SRV2GCT_NTF_CANDIDATE_CARDS_PL(const rt::Json& mPktObj) {
    DoCandidateCards(mPktObj);
}

// True asks for the deal-in animation of my cards; ShowAllPlayerCards passes false for the same
// data.
void TXHGameUI::Pkt_SRV2GCT_NTF_POCKET_CARDS_PL(const rt::Json& mPktObj) {
    MyPokerCards(mPktObj, true);
}

void TXHGameUI::Pkt_SRV2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL(const rt::Json& mPktObj) {
    ShowAllPlayerCards(mPktObj);
}

void TXHGameUI::Pkt_SRV2GCT_NTF_POCKET_CARDS_SETTLED_PL(const rt::Json&) { DealCardsFinish(); }

void TXHGameUI::Pkt_SRV2GCT_RSP_SET_BET_STRATEGY_PL(const rt::Json& mPktObj) {
    SetAIPlayStatus(mPktObj);
}

void TXHGameUI::Pkt_SRV2GCT_NTF_SUGGEST_BET_PL(const rt::Json& mPktObj) { AISuggest(mPktObj); }

// ---- the start of a hand -----------------------------------------------------------------------

void TXHGameUI::DoStartHand(const rt::Json& mPktObj) {
    // The order of the steps matters. The seats are rebuilt before the dealer and the blinds,
    // which are looked up among them by player id, and the blinds are stored before the chips are
    // drawn and the highest bet is worked out.
    TXHParam& p = *g_mTXHParam;
    auto debug = [this](const std::string& s) { GameDebugMsg(s); };
    OrbAPI::PacketReader r(mPktObj, debug);

    // The reset stops a result still running: that hand gets no completion.
    p.iGameStatus = 8;
    ResetHandData();
    p.mGameResultData.clear();
    // Leaving here applies nothing from the packet: no hand id, seats or blinds, no strategy
    // request, and the status is not moved on to 2.
    if (JudgeAutoJoinRace()) {
        DoKickOutGame("");
        return;
    }
    p.sHandID = r.Text("hand_id");
    p.iRaceSeq = r.Int("seq_in_race");

    const rt::Json& info = r.Object("table_info");
    OrbAPI::PacketReader ir = r.Inner(info, "table_info");
    if (p.sTableType == "txhrace") {
        const rt::Json config = ir.Object("table_config");
        OrbAPI::PacketReader cr = ir.Inner(config, "table_config");
        // The present big blind is the fallback, so a packet without the field compares equal and
        // the blinds line is left alone.
        const int64_t bigBlind = cr.Int("big_blind", p.iBigBlind);
        if (bigBlind != p.iBigBlind) {
            // Must come before the next lines, which take iBuyInMax and iBigBlind from the table's
            // parameters and not from the packet. With a maximum of 2000 and a big blind of 25
            // they give a default buy-in of 1000 and the name "12.5/25".
            SetGameTableInfo(info, true);
            p.iBringDefMoney = p.iBuyInMax / 2;
            p.sBlindName = HalfText(p.iBigBlind) + "/" + std::to_string(p.iBigBlind);
            CallView("UpLeftUI_mc", "SetGameInfo", rt::Value(""), rt::Value(p.sBlindName),
                     rt::Value(p.sRaceName));
        }
    }

    // The seats, from the snapshot at every hand.
    // The snapshot's records are read where they are in the packet; a copy is made only of a
    // record sent as text (decoded) and of a list longer than the seats (cut to them).
    static const rt::Json kNone;
    // Both branches name an existing const value, so this is a reference into the packet or to the
    // static null and no copy is made. The static makes the fallback outlive the expression.
    const rt::Json& sent = info.is_object() && info.contains("self") ? info["self"] : kNone;
    // Declared outside the condition because self may refer to it until the end of the function.
    rt::Json decoded;
    if (!sent.is_object()) decoded = AsObject(sent);
    const rt::Json& self = sent.is_object() ? sent : decoded;
    OrbAPI::PacketReader sr = ir.Inner(self, "self");
    const size_t seats = g_mPlayerData.size();
    const rt::Json& listed = ir.Array("players_in_seat");
    const std::span<const rt::Json> head = ir.Head(listed, seats, "players_in_seat");
    rt::Json cut = rt::Json::array();
    // With 9 seats and 12 records the list is not whole, and the first 9 are copied into cut. A
    // value that is not an array is not whole either, so players is an array in both cases.
    const bool bWhole = listed.is_array() && head.size() == listed.size();
    if (!bWhole) {
        for (const rt::Json& e : head) cut.push_back(e);
    }
    const rt::Json& players = bWhole ? listed : cut;
    int64_t selfSeat = sr.Int("seat_id", -1);
    // A seat that fails the check is treated as no seat. The rest of the function then handles me
    // as an onlooker, and the later cast to int32_t sees only -1 or a checked seat.
    if (selfSeat != -1 && !UsableSeatID(selfSeat, "DoStartHand")) selfSeat = -1;
    const bool bWasStanding = g_mMyDataTmp->iSeatID == -1;
    KillLeavePlayerPicCache(players);
    BuildPlayerData(self, players);
    const bool bServerSeated =
        (p.sTableType == "txhrace" || p.sTableType == "txhguild") && bWasStanding && selfSeat != -1;
    if (bServerSeated) {
        InsertTablePlayerData(self, true);
        CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(true), rt::Value(false));
    } else if (selfSeat != -1) {
        InsertTablePlayerData(self, true);
    } else {
        DoLoadAllPlayerPic();
    }
    TXHGPlayerData& me = *g_mMyDataTmp;
    me.iSeatID = static_cast<int32_t>(selfSeat);
    me.sStatus = sr.Text("status");
    me.iChip = sr.Int("money_in_table", me.iChip);
    me.iBetLimit = sr.Int("bet_limit");
    if (me.iSeatID != -1) {
        DoSetPlayerData(self, 1);
        CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(me.iChip), rt::Value(true));
        if (Playing(me.sStatus)) {
            CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(false), rt::Value(int64_t{0}),
                     rt::Value(false));
            // Right after the server seated me this call is left out, because it would follow the
            // sit effect's true with a false in the same hand start.
            if (!bServerSeated) {
                CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(false), rt::Value(false),
                         rt::Value(true));
            }
        } else {
            CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(true), rt::Value(int64_t{0}),
                     rt::Value(false));
        }
        if (p.sTableType == "txhguild") {
            CallView("DownUI_mc", "SetGuildWarLimitInfo", rt::Value(me.iBetLimit),
                     rt::Value(GameText("GameMsg26")));
        }
    }

    const int32_t mine = me.iSeatID;
    for (size_t i = 0; i < players.size(); ++i) {
        ListEntry entry(ir, players, i, "players_in_seat");
        const auto rec = entry.Object();
        if (!rec) continue;
        OrbAPI::PacketReader pr = entry.Inner(*rec, "player");
        const std::optional<int64_t> seatId = pr.Id("seat_id");
        // The record is dropped when the seat id is missing, -1 or not usable. This guards the
        // index below, since the id comes straight from the packet.
        if (!seatId || *seatId == -1 || !UsableSeatID(*seatId, "DoStartHand")) continue;
        // The seat id is the index into g_mPlayerData, but the view is addressed by iShowIndex.
        // The two must not be swapped.
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(*seatId)];
        seat.sStatus = pr.Text("status");
        seat.iChip = pr.Int("money_in_table", seat.iChip);
        const rt::Value show(int64_t{seat.iShowIndex});
        // My own chips were drawn through UpdateMyChip above, so only the other seats are updated
        // here.
        if (*seatId != mine)
            CallView("DNGameUI_mc", "UpdateTablePlayerChip", show, rt::Value(seat.iChip));
        CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(!Playing(seat.sStatus)), show,
                 rt::Value(false));
    }

    // Dealer and blinds; a player who is not at the table is skipped.
    const rt::Json& dealer = r.Object("dealer");
    OrbAPI::PacketReader dr = r.Inner(dealer, "dealer");
    // A missing id is passed over without a message, and an unknown one is logged. In both cases
    // iDealPlayerIndex and the dealer mark are not touched by this block.
    if (const auto id = dr.Id("target_hst_id")) {
        const int32_t at = GetTablePlayerIndex(*id);
        if (at == -1) {
            GameDebugMsg("Proc == DoStartHand : No Dealer " + std::to_string(*id));
        } else {
            p.iDealPlayerIndex = at;
            CallView("DNGameUI_mc", "SetDealerPos", rt::Value(true), rt::Value(false),
                     rt::Value(int64_t{g_mPlayerData[static_cast<size_t>(at)]->iShowIndex}));
        }
    }
    // One loop serves both lists: each entry gives the list's key, the amount's key and the blind
    // status, 0 for small and 1 for big. A player named in both ends with the big blind's values,
    // because that list is read second.
    for (const auto& [key, amount, status] :
         {std::tuple{"small_blinds", "small_blind", 0}, std::tuple{"big_blinds", "big_blind", 1}}) {
        const rt::Json& list = r.Array(key);
        const size_t n = r.Head(list, seats, key).size();
        for (size_t i = 0; i < n; ++i) {
            ListEntry entry(r, list, i, key);
            const auto rec = entry.Object();
            if (!rec) continue;
            OrbAPI::PacketReader br = entry.Inner(*rec, key);
            const auto id = br.Id("target_hst_id");
            if (!id) continue;
            const int32_t at = GetTablePlayerIndex(*id);
            if (at == -1) {
                GameDebugMsg("Proc == DoStartHand : No Blind Player " + std::to_string(*id));
                continue;
            }
            TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
            seat.iBlindsStatus = status;
            seat.iBlindsChip = br.Int(amount);
            // A chip count in the blind record replaces the one taken from the snapshot; without
            // it the snapshot's count stays.
            seat.iChip = br.Int("money_in_table", seat.iChip);
            seat.iMoneyBet = seat.iBlindsChip;
            // My chips are held twice, in my seat's record and in g_mMyDataTmp, so the second copy
            // has to follow.
            if (at == mine) me.iChip = seat.iChip;
        }
    }
    CallView("DNGameUI_mc", "SetTotalPotValue", rt::Value(r.Int("total_pot")));
    CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(true));
    if (p.sTableType == "txhguild") {
        for (const auto& seat : g_mPlayerData) {
            if (seat->iSeatID == -1) continue;
            CallView("DNGameUI_mc", "SetPlayerGuildWarPoint", rt::Value(int64_t{seat->iShowIndex}),
                     rt::Value(seat->iGuildWarPoint), rt::Value(false));
        }
    }
    for (size_t i = 0; i < g_mPlayerData.size(); ++i) {
        TXHGPlayerData& seat = *g_mPlayerData[i];
        // A status of -1 marks a seat without a blind. The test must let 0 through, as that is the
        // small blind.
        if (seat.iBlindsStatus <= -1) continue;
        const rt::Value show(int64_t{seat.iShowIndex});
        if (static_cast<int32_t>(i) == mine) {
            CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(seat.iChip), rt::Value(true));
        } else {
            CallView("DNGameUI_mc", "UpdateTablePlayerChip", show, rt::Value(seat.iChip));
        }
        CallView("DNGameUI_mc", "SetPlayerChipStatus", show, rt::Value("BET"),
                 rt::Value(seat.iBlindsChip), rt::Value(true));
        CallView("DNGameUI_mc", "SetPlayerChipAnime", rt::Value(true), rt::Value(false), show);
        if (mine != -1 && static_cast<int32_t>(i) != mine && seat.iBlindsChip > p.iPlayerHighestBet)
            p.iPlayerHighestBet = seat.iBlindsChip;
    }
    // Auto play is asked for again only if both bIsTimeoutAI and bIsAIPlay are set; with
    // bIsTimeoutAI off the request carries false. An onlooker sends nothing.
    if (mine != -1)
        Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL(p.sBetStrategy, p.bSuggest,
                                            p.bIsTimeoutAI ? p.bIsAIPlay : false);
    // Status 8 from the top of the function lasts until seats, blinds and chips are in place.
    // DealCardsFinish later moves 2 on to 3.
    p.iGameStatus = 2;
    // A non-zero value asks for music once. It is cleared here, so the following hands do not
    // start the track over until it is set again.
    if (p.iBGMStatus != 0) {
        PlayBGM(bc::GameOperation::RandRange(1, 2), -1, true);
        p.iBGMStatus = 0;
    }
    PlayGameSE("RoundStart");
}

// ---- the deal ----------------------------------------------------------------------------------

void TXHGameUI::DoShowDealing() {
    const TXHParam& p = *g_mTXHParam;
    const int32_t mine = g_mMyDataTmp->iSeatID;
    // The -1 and range tests stand before the index, as && stops at the first that fails.
    // Onlookers and players who are only watching get no menu, but the deal animation below runs
    // for them too.
    if (mine != -1 && UsableSeatID(mine, "DoShowDealing") &&
        g_mPlayerData[static_cast<size_t>(mine)]->sStatus != "SIT_WATCHING") {
        const int64_t blind = g_mPlayerData[static_cast<size_t>(mine)]->iBlindsChip;
        rt::Json choice = {{"iIdleDefComd", p.iIdleDefCommand}};
        if (p.iPlayerHighestBet > blind) {
            choice["iBetChip"] = p.iPlayerHighestBet - blind;
            CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true), rt::Value(int64_t{1}),
                     rt::Value(choice));
        } else {
            CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true), rt::Value(int64_t{0}),
                     rt::Value(choice));
        }
    }
    CallView("DNGameUI_mc", "DoDealCardsAnime", rt::Value(true));
}

void TXHGameUI::DoCandidateCards(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const auto id = r.Id("hst_id");
    if (!id || *id != p.iMyHstID || g_mMyDataTmp->iSeatID == -1) {
        GameDebugMsg("Proc == DoCandidateCards : Not Mine");
        return;
    }
    // Stored before the empty test, so an empty list also replaces the cards offered earlier.
    p.mChooseCardsList = ReadCardList(r, r.Array("candidate_cards"), "candidate_cards",
                                      [this](const std::string& s) { GameDebugMsg(s); });
    if (p.mChooseCardsList.empty()) {
        GameDebugMsg("Proc == DoCandidateCards : No Card To Choose");
        return;
    }
    // The choice panel's own opening closes the game menu first and cancels a pending close.
    SetSelectCardUIStatus(true, rt::Json{{"mCards", p.mChooseCardsList}});
}

// Reached from my own card packet and, for my record, from ShowAllPlayerCards. It closes the
// choice panel after a delay, stores the cards in both of my records and then draws them.
void TXHGameUI::MyPokerCards(const rt::Json& mPktObj, bool bDealIn) {
    const TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const auto id = r.Id("hst_id");
    const int32_t mine = g_mMyDataTmp->iSeatID;
    if (!id || *id != p.iMyHstID || mine == -1 || !UsableSeatID(mine, "MyPokerCards")) {
        GameDebugMsg("Proc == MyPokerCards : Not Mine");
        return;
    }
    auto& loop = rt::EventLoop::current();
    // A close still pending is dropped first, so two packets in a row leave one timer and the 500
    // ms count from the later one.
    if (g_iSelectCardTimer) loop.clearTimeout(g_iSelectCardTimer);
    // The timer can fire after the table is gone. The callback holds only a weak token and tests
    // it before it touches any member.
    std::weak_ptr<const void> alive = lifetime();
    g_iSelectCardTimer = loop.setTimeout(
        [this, alive] {
            if (alive.expired()) return;
            // The id is spent once the timer has fired; zeroing it keeps the next call from
            // clearing a timer that no longer exists.
            g_iSelectCardTimer = 0;
            SetSelectCardUIStatus(false);
        },
        500, ezOwnerKey());

    const std::vector<std::string> cards =
        ReadCardList(r, r.Array("pocket_cards"), "pocket_cards",
                     [this](const std::string& s) { GameDebugMsg(s); });
    const int32_t rate = r.Int32("win_tie_rate");
    TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(mine)];
    // Both of my records are written, because the seat list and g_mMyDataTmp are separate copies.
    g_mMyDataTmp->mHandCards = seat.mHandCards = cards;
    g_mMyDataTmp->iWinTieRate = seat.iWinTieRate = rate;
    // Below status 2 the cards and the rate are already stored but nothing is drawn.
    if (p.iGameStatus < 2) return;
    CallView("DNGameUI_mc", "SetMyHandCardsStatus", rt::Value(rt::Json(cards)));
    // A rate of -1 means there is none to show, so the bar is hidden; 0 is a real rate and is
    // drawn.
    if (rate == -1) {
        CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(false));
    } else {
        CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(true), rt::Value(int64_t{rate}));
    }
    if (bDealIn) {
        CallView("DNGameUI_mc", "SetPlayerCardsAnimeStatus", rt::Value(int64_t{0}), rt::Value("a1"),
                 rt::Value(true));
    }
}

void TXHGameUI::ShowAllPlayerCards(const rt::Json& mPktObj) {
    // The panel is closed at once here, so a delayed close left from MyPokerCards is cancelled
    // first.
    if (g_iSelectCardTimer) rt::EventLoop::current().clearTimeout(g_iSelectCardTimer);
    g_iSelectCardTimer = 0;
    SetSelectCardUIStatus(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const rt::Json& list = r.Array("all_player_pocket_cards");
    for (size_t i = 0; i < list.size(); ++i) {
        ListEntry entry(r, list, i, "all_player_pocket_cards");
        const auto rec = entry.Object();
        if (!rec) continue;
        OrbAPI::PacketReader er = entry.Inner(*rec, "cards");
        const auto id = er.Id("hst_id");
        if (!id) continue;
        if (*id == g_mTXHParam->iMyHstID) {
            MyPokerCards(*rec, false);
            continue;
        }
        const int32_t at = GetTablePlayerIndex(*id);
        if (at == -1) {
            GameDebugMsg("Proc == ShowAllPlayerCards : No Player " + std::to_string(*id));
            continue;
        }
        // Kept for the showdown; nothing is drawn now.
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
        seat.mHandCards = ReadCardList(er, er.Array("pocket_cards"), "pocket_cards",
                                       [this](const std::string& s) { GameDebugMsg(s); });
        seat.iWinTieRate = er.Int32("win_tie_rate");
    }
}

// Ends the deal: stops the animation, sets the cards of the other playing seats and moves the
// status to 3.
void TXHGameUI::DealCardsFinish() {
    CallView("DNGameUI_mc", "DoDealCardsAnime", rt::Value(false));
    CallView("DownUI_mc", "SetRaceMessage");
    const int32_t mine = g_mMyDataTmp->iSeatID;
    for (size_t i = 0; i < g_mPlayerData.size(); ++i) {
        const TXHGPlayerData& seat = *g_mPlayerData[i];
        // Empty seats and my own are left out, as my cards are drawn in MyPokerCards. The test is
        // narrower than Playing(): "SIT_PLAY" does not pass here.
        if (seat.iSeatID == -1 || static_cast<int32_t>(i) == mine || seat.sStatus != "SIT_PLAYING")
            continue;
        CallView("DNGameUI_mc", "SetPlayerCardsAnimeStatus", rt::Value(int64_t{seat.iShowIndex}),
                 rt::Value("a2"), rt::Value(false));
    }
    g_mTXHParam->iGameStatus = 3;
}

// ---- strategy, auto play, suggestion -----------------------------------------------------------

void TXHGameUI::SetAIPlayStatus(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const bool bOn = r.Flag("turn_ai_on");
    const bool bTimeout = r.Flag("timeout_ai");
    if (bOn == p.bIsAIPlay && bTimeout == p.bIsTimeoutAI) return;
    p.bIsTimeoutAI = bTimeout;
    p.bIsAIPlay = bOn;
    SetAIPlayBtnStatus(bOn ? "AIRun" : "AICancel");
}

void TXHGameUI::AISuggest(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    g_mSuggestInfo->ReadSuggest(r, g_mTXHParam->bIsAIPlay);
}

// Only sends. bIsAIPlay and bIsTimeoutAI are not changed here; they follow the server's reply in
// SetAIPlayStatus.
void TXHGameUI::Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL(const std::string& sStrategy, bool bSuggest,
                                                    bool bAIOn) {
    // Sent at every hand start: filled in place, in the order the text gives the fields.
    rt::Json request = rt::Json::object();
    request["proto"] = g_mGameProtocol->GCT2SRV_REQ_SET_BET_STRATEGY_PL;
    request["strategy"] = sStrategy;
    request["turn_suggest_on"] = bSuggest;
    request["turn_ai_on"] = bAIOn;
    DoSendGamePktProc(request);
}

// Anything that is not an array is sent as an empty one, so pocket_cards has the same type in each
// request.
void TXHGameUI::Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL(const rt::Json& mCards) {
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_MY_POCKET_CARDS_PL},
                       {"pocket_cards", mCards.is_array() ? mCards : rt::Json::array()}});
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindHandMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // MyPokerCards carries false as the default for bDealIn, so a call by name with the packet
    // alone shows the cards without the deal-in animation.
    b.method("Pkt_SRV2GCT_NTF_START_HAND_PL", &C::Pkt_SRV2GCT_NTF_START_HAND_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_DEALING_PL", &C::Pkt_SRV2GCT_NTF_SHOW_DEALING_PL)
        .method("Pkt_SRV2GCT_NTF_CANDIDATE_CARDS_PL", &C::Pkt_SRV2GCT_NTF_CANDIDATE_CARDS_PL)
        .method("Pkt_SRV2GCT_NTF_POCKET_CARDS_PL", &C::Pkt_SRV2GCT_NTF_POCKET_CARDS_PL)
        .method("Pkt_SRV2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL",
                &C::Pkt_SRV2GCT_NTF_ALL_PLAYER_POCKET_CARDS_PL)
        .method("Pkt_SRV2GCT_NTF_POCKET_CARDS_SETTLED_PL",
                &C::Pkt_SRV2GCT_NTF_POCKET_CARDS_SETTLED_PL)
        .method("Pkt_SRV2GCT_RSP_SET_BET_STRATEGY_PL", &C::Pkt_SRV2GCT_RSP_SET_BET_STRATEGY_PL)
        .method("Pkt_SRV2GCT_NTF_SUGGEST_BET_PL", &C::Pkt_SRV2GCT_NTF_SUGGEST_BET_PL)
        .method("MyPokerCards", &C::MyPokerCards, {false})
        .method("Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL", &C::Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL)
        .method("Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL", &C::Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL);
}

}  // namespace modules::poker
