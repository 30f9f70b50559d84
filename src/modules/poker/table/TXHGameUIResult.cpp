// Between the betting rounds and at the end of the hand: the pots, the all-in reveal, the board,
// my best hand, the showdown turned into the payout records the view plays pot by pot, the view's
// step reports (sounds, win effects) and the end of the hand with its completion notice.
#include <algorithm>
#include <iterator>
#include <string>

#include "modules/poker/table/CardCodes.h"
#include "modules/poker/table/RecordLists.h"
#include "modules/poker/table/TXHGResultData.h"
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

namespace {

// The idle menu with no choice made, shown or hidden: the same arguments each time, read in
// place by the bar.
const rt::Args& IdleMenuNoChoice(bool bShow) {
    // Both argument lists are built on the first call and live until the program ends, so the
    // returned reference stays valid for any caller. They differ in the first value alone, and the
    // -1 matches the iIdleDefCommand that DoShowPot and SetRoundResultData set before they pass
    // the list on.
    static const rt::Json kNoChoice = {{"iIdleDefComd", -1}};
    static const rt::Args kShown = {rt::Value(true), rt::Value(int64_t{0}), rt::Value(kNoChoice)};
    static const rt::Args kHidden = {rt::Value(false), rt::Value(int64_t{0}), rt::Value(kNoChoice)};
    return bShow ? kShown : kHidden;
}

}  // namespace

// ---- packets -----------------------------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_POTS_PL(const rt::Json& mPktObj) { DoShowPot(mPktObj); }
void TXHGameUI::Pkt_SRV2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL(const rt::Json& mPktObj) {
    DoAllPlayerAllIn(mPktObj);
}
// The three board notices share one method; the step number picks the packet key, the sounds and
// the game status, so the numbers here must stay in dealing order.
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_FLOP_PL(const rt::Json& mPktObj) { SetTableCards(mPktObj, 0); }
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_TURN_PL(const rt::Json& mPktObj) { SetTableCards(mPktObj, 1); }
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_RIVER_PL(const rt::Json& mPktObj) { SetTableCards(mPktObj, 2); }
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_BEST_HAND_PL(const rt::Json& mPktObj) {
    ShowBestHandCards(mPktObj);
}
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_SHOWDOWN_PL(const rt::Json& mPktObj) {
    SetRoundResultData(mPktObj);
}

// ---- pots --------------------------------------------------------------------------------------

void TXHGameUI::DoShowPot(const rt::Json& mPktObj) {
    // Closes a betting round: the collected bets become pots, each seat's bet state goes back to
    // its start, and the idle menu is offered again to a player who can still act.
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // Emptied before the calls below, so that whatever they read of the pots is empty and not left
    // over from the round before.
    p.mPotData.clear();
    p.mPotBackData.clear();
    g_mTableBetData->iTotalPotsChip = 0;
    ModifyPlayerActionAndChip();
    CallView("DNGameUI_mc", "SetPlayerBGLight", rt::Value(int64_t{-1}));
    // Each notice replaces the lists instead of adding to them, so the showdown works with the
    // last one received: it takes its returned chips from mPotBackData and its starting pile from
    // iTotalPotsChip.
    TXHGPotList pots = ReadPotList(r, "pots", g_mPlayerData.size());
    p.mPotData = std::move(pots.mPotData);
    p.mPotBackData = std::move(pots.mPotBackData);
    g_mTableBetData->iTotalPotsChip = pots.iTotalPotsChip;
    // With nothing in the pots there are no chips to move. The last argument is true just at
    // status 3; once SetTableCards has moved the status to 4 or higher it is false.
    if (pots.iTotalPotsChip > 0) {
        CallView("DNGameUI_mc", "SetChipsMoveToPotAnime", rt::Value(true),
                 rt::Value(pots.iTotalPotsChip), rt::Value(p.iGameStatus == 3));
    }
    // Only the state of the round is reset. sFinalBetAction is left alone on purpose of the test
    // further down, which needs it to keep folded and all-in players away from the idle menu.
    for (const auto& seat : g_mPlayerData) {
        seat->iMoneyBet = 0;
        seat->iBlindsStatus = -1;
        seat->iBlindsChip = 0;
        seat->sBetAction = "NONE";
    }
    g_mTableBetData->ResetSeats(static_cast<int32_t>(g_mPlayerData.size()));
    SetPlayerThinkTime(false);
    CallView("DownUI_mc", "SetGameBetFunBtnStatus", rt::Value(false));
    p.iPlayerHighestBet = 0;
    p.iIdleDefCommand = -1;

    // The seat ID doubles as the index into g_mPlayerData, so it is checked before use. Without a
    // usable seat the pointer stays null and the else branch below hides the menu.
    const int32_t mine = g_mMyDataTmp->iSeatID;
    const TXHGPlayerData* me =
        mine != -1 && UsableSeatID(mine, "DoShowPot") ? g_mPlayerData[static_cast<size_t>(mine)].get()
                                                      : nullptr;
    if (me && me->sStatus != "SIT_WATCHING" && me->sFinalBetAction != "FOLD" &&
        me->sFinalBetAction != "ALLIN") {
        // A player who could act but has no opponent left gets neither call, so the menu stays as
        // it was.
        if (GetTotalPlayers() > 1) {
            CallView("DownUI_mc", "SetIdelMenuStatus", IdleMenuNoChoice(true));
        }
    } else {
        CallView("DownUI_mc", "SetIdelMenuStatus", IdleMenuNoChoice(false));
    }
    // The value 1 is set together with the start of track "3" at an all-in or a showdown; from
    // then on this sound is left out.
    if (p.iBGMStatus != 1) PlayGameSE("Action9");
}

// ---- all in ------------------------------------------------------------------------------------

void TXHGameUI::DoAllPlayerAllIn(const rt::Json& mPktObj) {
    // Stores the revealed cards and win rate of each listed player in the seat and shows them at
    // the seat's show index. An entry that is unreadable or names someone not at the table is
    // skipped, and the rest still go through.
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const rt::Json& list = r.Array("allin_player_pocket_cards");
    const size_t n = r.Head(list, g_mPlayerData.size(), "allin_player_pocket_cards").size();
    for (size_t i = 0; i < n; ++i) {
        ListEntry entry(r, list, i, "allin_player_pocket_cards");
        const auto rec = entry.Object();
        if (!rec) continue;
        OrbAPI::PacketReader er = entry.Inner(*rec, "cards");
        const auto id = er.Id("hst_id");
        if (!id) continue;
        const int32_t at = GetTablePlayerIndex(*id);
        if (at == -1) {
            GameDebugMsg("Proc == DoAllPlayerAllIn : No Player " + std::to_string(*id));
            continue;
        }
        const bool bMine = *id == p.iMyHstID && g_mMyDataTmp->iSeatID != -1;
        if (bMine) {
            CallView("DNGameUI_mc", "SetPlayerCardsAnimeStatus", rt::Value(int64_t{0}),
                     rt::Value("a4"), rt::Value(true));
            MyPokerCards(*rec, false);
        }
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
        seat.mHandCards = ReadCardList(er, er.Array("pocket_cards"), "pocket_cards",
                                       [this](const std::string& s) { GameDebugMsg(s); });
        // The rate goes to the view under the name iCardPower, the same key ChipChange uses for it
        // in the summary.
        seat.iWinTieRate = er.Int32("win_tie_rate");
        CallView("DNGameUI_mc", "SetPlayerCardResult", rt::Value(true),
                 rt::Value(int64_t{seat.iShowIndex}),
                 rt::Value(rt::Json{{"mCards", seat.mHandCards},
                                    {"iCardPower", seat.iWinTieRate},
                                    {"sCardSytle", ""}}));
        if (bMine && seat.sFinalBetAction != "FOLD") {
            CallView("DNGameUI_mc", "SetPlayerCardsAnimeStatus", rt::Value(int64_t{0}),
                     rt::Value("a0"), rt::Value(true));
            CallView("DNGameUI_mc", "SetPlayerCardStyleStatus", rt::Value(false),
                     rt::Value(int64_t{0}), rt::Value(true));
        }
    }
    CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(false));
    // The status check keeps the track from starting over: when a showdown follows an all-in,
    // SetRoundResultData finds 1 here and leaves the music running.
    if (p.iBGMStatus != 1) {
        PlayBGM("3", -1, true);
        p.iBGMStatus = 1;
    }
}

// ---- the board and my best hand ----------------------------------------------------------------

void TXHGameUI::SetTableCards(const rt::Json& mPktObj, int32_t iStep) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    static constexpr const char* kSounds[3][2] = {
        {"Card0", "Action1"}, {"Card1", "Action2"}, {"Card2", "Action2"}};
    // Must come before anything below, since iStep indexes kSounds and is used to work out the
    // board length and the game status.
    if (iStep < 0 || iStep > 2) return;
    // The flop replaces the whole board, which also drops cards of an earlier hand; the turn and
    // the river add a single card to what is there.
    if (iStep == 0) {
        p.mTableCards = ReadCardList(r, r.Array("flop_cards"), "flop_cards",
                                     [this](const std::string& s) { GameDebugMsg(s); });
    } else {
        const char* key = iStep == 1 ? "turn_card" : "river_card";
        const std::string card = r.Text(key);
        // A text that is not a card is logged and the board stays as it is. The status, the sounds
        // and the view call still follow, with the cards held so far.
        if (IsCardCode(card)) {
            // The turn is the fourth card and the river the fifth: a repeated notice replaces it.
            const size_t before = static_cast<size_t>(2 + iStep);
            // The limit is 3 for the turn and 4 for the river. If a turn notice arrives while five
            // cards are held, the board is cut to three and the new card becomes the fourth. A
            // board shorter than the limit is not padded; the card simply goes at its end.
            if (p.mTableCards.size() > before) p.mTableCards.resize(before);
            p.mTableCards.push_back(card);
        } else {
            GameDebugMsg(NotACardLine(r.Context() + " " + key, card));
        }
    }
    // Gives 4 for the flop, 5 for the turn and 6 for the river. The showdown continues the row
    // with 7 and DoHandEnd with 8.
    p.iGameStatus = 4 + iStep;
    PlayGameSE(kSounds[iStep][0]);
    PlayGameSE(kSounds[iStep][1]);
    CallView("DNGameUI_mc", "SetPublicCardsStatus", rt::Value(true),
             rt::Value(rt::Json(p.mTableCards)), rt::Value(int64_t{iStep + 1}));
}

void TXHGameUI::ShowBestHandCards(const rt::Json& mPktObj) {
    const int32_t mine = g_mMyDataTmp->iSeatID;
    if (mine == -1 || !UsableSeatID(mine, "ShowBestHandCards")) {
        GameDebugMsg("Proc == ShowBestHandCards : Not Seated");
        return;
    }
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(mine)];
    const int32_t rate = r.Int32("win_tie_rate");
    // Kept in two places, my own data and my seat; the seat's copy is the one ChipChange later
    // reads.
    g_mMyDataTmp->iWinTieRate = seat.iWinTieRate = rate;
    seat.sHandCardsType = r.Text("best_hand");
    // After a fold the rate and hand name are still stored, but nothing is drawn.
    if (seat.sFinalBetAction == "FOLD") return;
    CallView("DNGameUI_mc", "SetPlayerCardStyleStatus", rt::Value(true), rt::Value(int64_t{0}),
             rt::Value(true), rt::Value(seat.sHandCardsType));
    // A rate of -1 means there is nothing to show and hides the bar; 0 is a real rate and shows
    // it.
    if (rate == -1) {
        CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(false));
    } else {
        CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(true), rt::Value(int64_t{rate}));
    }
}

// ---- the showdown ------------------------------------------------------------------------------

void TXHGameUI::SetRoundResultData(const rt::Json& mPktObj) {
    // Works in stages that depend on each other: read the shown cards and experience into the
    // seats, build the payout records from the seats, then build the summary and hand both to the
    // view. Moving a stage up would make it copy values that are not filled in yet.
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    // A refused result changes nothing: status, seats and records stay as they were and the player
    // just sees the reason.
    if (!result.ok()) {
        ezSetMegBoxStatus(true, "Normal", GetShowMessage(result.mReason), 0);
        return;
    }
    p.iGameStatus = 7;
    SetPlayerThinkTime(false);
    CallView("DownUI_mc", "SetGameBetFunBtnStatus", rt::Value(false));
    CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(false));
    CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(false));

    const int32_t mine = g_mMyDataTmp->iSeatID;
    for (size_t i = 0; i < g_mPlayerData.size(); ++i) {
        TXHGPlayerData& seat = *g_mPlayerData[i];
        const rt::Value show(int64_t{seat.iShowIndex});
        CallView("DNGameUI_mc", "SetPlayerChipAnime", rt::Value(false), rt::Value(true), show);
        // My own balance is shown from g_mMyDataTmp and every other taken seat's from the seat
        // itself. A place with seat ID -1 gets no balance update.
        if (static_cast<int32_t>(i) == mine) {
            CallView("DNGameUI_mc", "SetMyAllInStatus", rt::Value(false));
            CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(g_mMyDataTmp->iChip),
                     rt::Value(true));
        } else if (seat.iSeatID != -1) {
            CallView("DNGameUI_mc", "UpdateTablePlayerChip", show, rt::Value(seat.iChip));
        }
        // iChipTmp is the running balance for the payout show and starts at the amount held before
        // any win. iChip itself moves on to the final balance further down, so this copy has to be
        // taken first.
        seat.iChipTmp = seat.iChip;
    }
    // The chips still lying in the middle. Each record's MakeChipData takes this amount and
    // returns what the next record starts from, so the records must be made in the order they are
    // played.
    int64_t pile = g_mTableBetData->iTotalPotsChip;

    // The cards shown.
    // Each list names seated players: a table's seats are all it can use.
    const size_t seats = g_mPlayerData.size();
    const rt::Json& shown = r.Array("player_pocket_cards");
    // Nobody showing cards marks the hand as won by folding. That hides the other players' cards
    // in the summary and skips the sounds for large wins in ShowWinEffects.
    if (shown.empty()) p.bIsFoldRound = true;
    const size_t nShown = r.Head(shown, seats, "player_pocket_cards").size();
    for (size_t i = 0; i < nShown; ++i) {
        ListEntry entry(r, shown, i, "player_pocket_cards");
        const auto rec = entry.Object();
        if (!rec) continue;
        OrbAPI::PacketReader er = entry.Inner(*rec, "cards");
        const auto id = er.Id("hst_id");
        // A missing ID and an unknown player both end as -1, so past the check below the ID is
        // known to be present and can be dereferenced.
        const int32_t at = id ? GetTablePlayerIndex(*id) : -1;
        if (at == -1) {
            GameDebugMsg("Proc == SetRoundResultData : No Player in player_pocket_cards");
            continue;
        }
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
        seat.mHandCards = ReadCardList(er, er.Array("pocket_cards"), "pocket_cards",
                                       [this](const std::string& s) { GameDebugMsg(s); });
        // best_hand is a text that itself holds JSON, so it is parsed into a tree of its own. If
        // that yields nothing, the pocket cards just stored are kept and only the best-hand fields
        // stay unchanged.
        rt::Json best = er.JsonText("best_hand");
        if (best.empty()) {
            GameDebugMsg("Proc == SetRoundResultData : No best_hand " + std::to_string(*id));
            continue;
        }
        OrbAPI::PacketReader br = er.Inner(best, "best_hand");
        seat.sHandCardsType = br.Text("best_hand");
        seat.mBestPublicCards = ReadCardList(br, br.Array("community_cards"), "community_cards",
                                             [this](const std::string& s) { GameDebugMsg(s); });
        seat.mBestHandCards = ReadCardList(br, br.Array("pocket_cards"), "pocket_cards",
                                           [this](const std::string& s) { GameDebugMsg(s); });
        seat.iWinTieRate = br.Int32("win_tie_rate");
        // Must stay after the last read through br, which works on this tree.
        rt::releaseTree(best);  // leaves first, without nlohmann's heap stack
    }
    const rt::Json& exps = r.Array("experiences");
    const size_t nExps = r.Head(exps, seats, "experiences").size();
    for (size_t i = 0; i < nExps; ++i) {
        ListEntry entry(r, exps, i, "experiences");
        const auto rec = entry.Object();
        if (!rec) continue;
        OrbAPI::PacketReader er = entry.Inner(*rec, "experience");
        const auto id = er.Id("hst_id");
        const int32_t at = id ? GetTablePlayerIndex(*id) : -1;
        if (at == -1) {
            GameDebugMsg("Proc == SetRoundResultData : No Player in experiences");
            continue;
        }
        // Stored in the seat for ChipChange, which puts it into the summary entry below.
        g_mPlayerData[static_cast<size_t>(at)]->iWinEXP = er.Int("exp");
    }

    // The payout records: the first returned chips, then the pots in the server's order.
    std::vector<std::shared_ptr<TXHGResultData>> records;
    // Returned chips are not a win, so their record carries no cards and is marked with bIsBack.
    // Only the front entry of the list is paid out here.
    if (!p.mPotBackData.empty()) {
        const TXHGPotBackData& back = *p.mPotBackData.front();
        const int32_t at = GetTablePlayerIndex(back.iPlayersID);
        if (at == -1) {
            GameDebugMsg("Proc == SetRoundResultData : No Back Player " +
                         std::to_string(back.iPlayersID));
        } else {
            TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
            seat.iChipTmp = AddAmounts(seat.iChipTmp, back.iBackChips);
            auto rec = std::make_shared<TXHGResultData>();
            rec->AddWinner(back.iPlayersID, back.iBackChips, seat.iShowIndex, {}, {},
                           seat.iChipTmp);
            rec->bIsBack = true;
            pile = rec->MakeChipData(pile);
            // This sum stands if money_wins has no readable balance for the player. If it has one,
            // money_in_table replaces the sum, so the returned chips are not counted twice.
            seat.iChip = AddAmounts(seat.iChip, back.iBackChips);
            records.push_back(std::move(rec));
        }
    }
    // Marks the seats that money_wins names, so that the guild points below are sent for those
    // alone and an old value in another seat is not shown.
    std::vector<bool> noted(g_mPlayerData.size(), false);
    const rt::Json& wins = r.Array("money_wins");
    const size_t nWins = r.Head(wins, seats, "money_wins").size();
    for (size_t i = 0; i < nWins; ++i) {
        ListEntry entry(r, wins, i, "money_wins");
        const auto rec = entry.Object();
        if (!rec) continue;
        OrbAPI::PacketReader wr = entry.Inner(*rec, "money_win");
        const auto id = wr.Id("hst_id");
        const int32_t at = id ? GetTablePlayerIndex(*id) : -1;
        if (at == -1) {
            GameDebugMsg("Proc == SetRoundResultData : No Player in money_wins");
            continue;
        }
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
        // A win that cannot be read keeps the one shown, as a balance does.
        seat.iWinPotChip = wr.Int("money_back", seat.iWinPotChip);
        // The server's balance is taken as it is, not worked out from the wins; without a readable
        // one the seat keeps its amount.
        seat.iChip = wr.Int("money_in_table", seat.iChip);
        seat.iGuildWarPoint = wr.Int("add_point");
        noted[static_cast<size_t>(at)] = true;
        // Only my own entry can switch this on. The animation itself waits for the view's step 2
        // in DNGameUIStepProc.
        if (*id == p.iMyHstID && wr.Flag("show_all_in_kills")) p.bIsKillsAnime = true;
    }
    // One record per pot, with all its winners found at the table. The winning cards come from the
    // seats, which is why the shown cards are read earlier.
    for (const std::vector<TXHGPotWinner>& pot : TXHGResultData::ReadShowdownPots(r, seats)) {
        auto rec = std::make_shared<TXHGResultData>();
        for (const TXHGPotWinner& w : pot) {
            const int32_t at = GetTablePlayerIndex(w.iHstID);
            if (at == -1) {
                GameDebugMsg("Proc == SetRoundResultData : No Winner " + std::to_string(w.iHstID));
                continue;
            }
            TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
            // Adds up over the pots, so each record carries the balance after its own payout. A
            // player who starts with 500 and wins pots of 300 and 200 appears with 800 in the
            // first record and 1000 in the second.
            seat.iChipTmp = AddAmounts(seat.iChipTmp, w.iWinChip);
            rec->AddWinner(w.iHstID, w.iWinChip, seat.iShowIndex, seat.mBestPublicCards,
                           seat.mBestHandCards, seat.iChipTmp);
        }
        pile = rec->MakeChipData(pile);
        records.push_back(std::move(rec));
    }
    // Replaced in one go once all records are complete, so the shared list never holds half a
    // showdown.
    p.mGameResultData = std::move(records);
    if (mine != -1 && UsableSeatID(mine, "SetRoundResultData"))
        g_mMyDataTmp->iChip = g_mPlayerData[static_cast<size_t>(mine)]->iChip;

    // One summary entry per seat, at the seat's show index; a place no seat shows at is an
    // empty entry.
    rt::Json changes = rt::Json::array();
    // Gives direct access to the array behind the Json value. After the resize each place is null,
    // which is how the loop further down finds those that no seat filled.
    auto& entries = changes.get_ref<rt::Json::array_t&>();
    entries.resize(g_mPlayerData.size());
    for (const auto& s : g_mPlayerData) {
        TXHGPlayerData& seat = *s;
        const bool bIsMe = seat.iSeatID == g_mMyDataTmp->iSeatID;
        // Has to be set before ChipChange is called, since the flag is passed along as an
        // argument.
        if (p.bIsFoldRound && !bIsMe) seat.bNoShowCard = true;
        const size_t at = static_cast<size_t>(seat.iShowIndex);
        // A negative show index turns into a huge unsigned number in the cast above, so this one
        // comparison rejects it along with indexes past the end.
        if (at >= entries.size()) continue;
        entries[at] = ChipChange(seat, bIsMe, seat.bNoShowCard);
    }
    for (rt::Json& entry : entries)
        if (entry.is_null()) entry = rt::Json::object();
    if (p.iBGMStatus != 1) {
        PlayBGM("3", -1, true);
        p.iBGMStatus = 1;
    }
    p.iIdleDefCommand = -1;
    CallView("DownUI_mc", "SetIdelMenuStatus", IdleMenuNoChoice(false));
    // Both limits apply: the index may not pass the seats that exist nor the table's own maximum.
    // Seats that are empty or were not named in money_wins are passed over.
    if (p.sTableType == "txhguild") {
        for (size_t i = 0; i < g_mPlayerData.size() && static_cast<int32_t>(i) < p.iTablePlayersMax;
             ++i) {
            const TXHGPlayerData& seat = *g_mPlayerData[i];
            if (!noted[i] || seat.iSeatID == -1) continue;
            CallView("DNGameUI_mc", "SetPlayerGuildWarPoint", rt::Value(int64_t{seat.iShowIndex}),
                     rt::Value(seat.iGuildWarPoint), rt::Value(true));
        }
    }
    // The list is handed over in the parameters the view shares, and lent for the call: the view
    // takes that tree (it keeps and edits it through the show); any other receiver reads it or
    // keeps a copy. What is left afterwards is no one's.
    p.mChipChangeList = std::move(changes);
    {
        // The inner block ends the loan before the tree is released and reset below; the lent
        // value must not be used after that.
        const rt::JsonLoan lent(p.mChipChangeList);
        CallView("DNGameUI_mc", "SetResultAnimeProc", rt::Value(true), p.GameResultList(),
                 lent.value());
    }
    rt::releaseTree(p.mChipChangeList);
    p.mChipChangeList = rt::Json();
}

// Builds one seat's summary entry. Two values change their name on the way: iWinPotChip goes out
// as iTotalWinBack and iWinTieRate as iCardPower.
rt::Json TXHGameUI::ChipChange(const TXHGPlayerData& seat, bool bIsMe, bool bNoShowCard) {
    // Member by member: each key is new, and the list-of-pairs form costs several times more.
    // The keys are copied from texts made once, not measured and built from literals each time.
    static const std::string kKeys[] = {"iTotalWinBack", "iSeatID",    "iChip",
                                        "iWinEXP",       "mHandCards", "sHandCardsType",
                                        "iCardPower",    "bIsMe",      "bNoShowCard"};
    rt::Json entry = rt::Json::object();
    // Members are appended without a search for an existing key, so each key may be used once. A
    // new member needs its text in kKeys and the matching index below; the reserved size follows
    // by itself.
    auto& members = entry.get_ref<rt::Json::object_t&>();
    members.reserve(std::size(kKeys));
    members.emplace_back(kKeys[0], seat.iWinPotChip);
    members.emplace_back(kKeys[1], seat.iSeatID);
    members.emplace_back(kKeys[2], seat.iChip);
    members.emplace_back(kKeys[3], seat.iWinEXP);
    members.emplace_back(kKeys[4], seat.mHandCards);
    members.emplace_back(kKeys[5], seat.sHandCardsType);
    members.emplace_back(kKeys[6], seat.iWinTieRate);
    members.emplace_back(kKeys[7], bIsMe);
    members.emplace_back(kKeys[8], bNoShowCard);
    return entry;
}

// Tells the server that the showdown has been played. The message holds nothing but its protocol
// number.
void TXHGameUI::Pkt_GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL() {
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL}});
}

// ---- the table view's step reports -------------------------------------------------------------

void TXHGameUI::DNGameUIStepProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    // The view drives the end of the hand through these reports: step 4 brings the win effects and
    // step 5 ends the hand. Every report is logged, but only kind 10 is acted on, and indexes
    // without a case, such as 3 and 8, do nothing.
    GameDebugMsg("Proc == DNGameUIBtnProc : " + std::to_string(iKind) + " " + std::to_string(iIndex));
    if (iKind != 10) return;
    TXHParam& p = *g_mTXHParam;
    switch (iIndex) {
        case 0:
            PlayGameSE("ShowCard");
            PlayGameSE("Action11");
            break;
        case 1: {
            // The hand type sent by the view is used directly as the name of the sound.
            OrbAPI::PacketReader r(mData, [this](const std::string& s) { GameDebugMsg(s); },
                                   "DNGameUIBtnProc");
            PlayGameSE(r.Text("sHandCardsType"));
            break;
        }
        case 2:
            PlayGameSE("Action22");
            // Waiting achievement animations take precedence. The kills animation plays only when
            // there are none, so the two do not start together.
            if (g_mAchieveAnimeSchedule && g_mAchieveAnimeSchedule->GetAnimeListLength() > 0) {
                g_mAchieveAnimeSchedule->PlayAnime();
            } else if (p.bIsKillsAnime) {
                PlayGameSE("WinAnime3");
                CallView("DNGameUI_mc", "SetMyWinAnime", rt::Value(true), rt::Value(int64_t{3}));
            }
            break;
        case 4:
            ShowWinEffects();
            break;
        case 5:
            DoHandEnd();
            break;
        case 6:
            PlayGameSE("Action17");
            break;
        case 7:
            PlayGameSE("Action19");
            break;
        case 9:
            if (p.bShakeEff && g_mMyDataTmp->iSeatID != -1 &&
                p.iNowPlayerIndex == g_mMyDataTmp->iSeatID) {
                auto shell = ShellRoot();
                if (!shell || !shell->tryCallMethod("DoVibration", {rt::Value(int64_t{500})}))
                    GameDebugMsg("Proc == DNGameUIBtnProc : No DoVibration");
            }
            break;
        case 10:
            PlayGameSE("RaiderSound");
            break;
        case 11:
            PlayGameSE("RaiderInChest");
            break;
        default:
            break;
    }
}

void TXHGameUI::ShowWinEffects() {
    TXHParam& p = *g_mTXHParam;
    const int64_t big = p.iBigBlind;
    if (!p.bIsFoldRound) {
        int64_t most = 0;
        // The largest win at the table counts here, whoever got it; my own win is looked at
        // separately below.
        for (const auto& seat : g_mPlayerData) most = std::max(most, seat->iWinPotChip);
        // The division check avoids an overflow in 100 * big by falling back to the largest value.
        // With a big blind of 20 the limit is 2000: a win of 1500 plays Action26, and one of 2000
        // plays Action27 as long as it is below iJackpot.
        const int64_t hundred = big > 0 && big > INT64_MAX / 100 ? INT64_MAX : 100 * big;
        if (most > 0 && most < hundred) {
            PlayGameSE("Action26");
        } else if (most >= hundred && most < p.iJackpot) {
            PlayGameSE("Action27");
        }
    }
    if (p.bGetJackpot) {
        const bool bStraight =
            !p.iGotbanners.empty() && p.iGotbanners.front().find("同花順") != std::string::npos;
        PlayGameSE("WinAnime4");
        CallView("DNGameUI_mc", "SetMyWinAnime", rt::Value(true), rt::Value(int64_t{4}),
                 rt::Value(p.iGotJPBonus), rt::Value(bStraight));
        // Cleared after the view has been given the bonus, so a later report does not play it
        // again. The return keeps the ordinary win animation from starting on top of the jackpot.
        p.iGotJPBonus = 0;
        p.bGetJackpot = false;
        return;
    }
    const int32_t mine = g_mMyDataTmp->iSeatID;
    if (mine == -1 || !UsableSeatID(mine, "ShowWinEffects")) return;
    const int64_t won = g_mPlayerData[static_cast<size_t>(mine)]->iWinPotChip;
    const std::vector<int32_t>& rate = p.mMyWinAnimeRate;
    // The rates at index 0 to 2 are read below, so a shorter list means no effect at all.
    if (rate.size() < 3) return;
    // Compared as won / big blind >= rate, so a large blind cannot overflow the product.
    auto atLeast = [&](int32_t r) { return big > 0 && won / big >= r; };
    int32_t effect = -1;
    // Tested from the last rate down, and the first one reached decides. With rates 10, 20 and 50
    // and a big blind of 20, a win of 1200 is 60 blinds and gives effect 2, 500 gives 1, 390
    // counts as 19 and gives 0, and 100 gives none. A big blind of zero or less reaches no rate,
    // which also rules out a division by zero.
    if (atLeast(rate[2])) {
        effect = 2;
    } else if (atLeast(rate[1])) {
        effect = 1;
    } else if (atLeast(rate[0])) {
        effect = 0;
    }
    if (effect == -1) return;
    // The effect number picks both the sound and the animation. Numbers 3 and 4 are used for the
    // kills and the jackpot.
    PlayGameSE("WinAnime" + std::to_string(effect));
    CallView("DNGameUI_mc", "SetMyWinAnime", rt::Value(true), rt::Value(int64_t{effect}));
}

void TXHGameUI::DoHandEnd() {
    TXHParam& p = *g_mTXHParam;
    // Knocked-out players are removed before my own seat is read, so the buy-in check below works
    // with the table as it is after the removal.
    if (!p.mRaceOutPlayerIndex.empty()) RemoveKnockedOutPlayers();
    p.mRaceOutPlayerIndex.clear();
    const int32_t mine = g_mMyDataTmp->iSeatID;
    // The buy-in window opens only at these two table types, when automatic buy-in is off and my
    // balance after the showdown is used up.
    if ((p.sTableType == "txhpoker" || p.sTableType == "txhallin") && !p.bAutoBuyIn &&
        mine != -1 && UsableSeatID(mine, "DoHandEnd") &&
        g_mPlayerData[static_cast<size_t>(mine)]->iChip <= 0) {
        GameDebugMsg("Proc == DoHandEnd : Buy In");
        SetBuyInUIStatus(true);
    }
    // The notice goes out before the status changes and the hand's data is reset.
    Pkt_GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL();
    p.iGameStatus = 8;
    ResetHandData();
    CallView("DownUI_mc", "SetRaceMessage");
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindResultMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // The texts are the names by which these methods are called from outside, so renaming a method
    // must leave its text as it is. Helpers such as SetTableCards and DoShowPot are reached only
    // through the packet methods bound here.
    b.method("Pkt_SRV2GCT_NTF_SHOW_POTS_PL", &C::Pkt_SRV2GCT_NTF_SHOW_POTS_PL)
        .method("Pkt_SRV2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL",
                &C::Pkt_SRV2GCT_NTF_ALLIN_PLAYER_POCKET_CARDS_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_FLOP_PL", &C::Pkt_SRV2GCT_NTF_SHOW_FLOP_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_TURN_PL", &C::Pkt_SRV2GCT_NTF_SHOW_TURN_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_RIVER_PL", &C::Pkt_SRV2GCT_NTF_SHOW_RIVER_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_BEST_HAND_PL", &C::Pkt_SRV2GCT_NTF_SHOW_BEST_HAND_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_SHOWDOWN_PL", &C::Pkt_SRV2GCT_NTF_SHOW_SHOWDOWN_PL)
        .method("Pkt_GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL",
                &C::Pkt_GCT2SRV_NTF_SHOW_SHOWDOWN_COMPLETE_PL)
        .method("DNGameUIStepProc", &C::DNGameUIStepProc, {rt::Json()})
        .method("ShowWinEffects", &C::ShowWinEffects)
        .method("DoHandEnd", &C::DoHandEnd);
}

}  // namespace modules::poker
