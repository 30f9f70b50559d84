// The betting turn: whose turn it is, my turn with the bar's offer or the pre-selected action,
// the action request, each action the server shows, the redraw of the bets shown against the
// table's record, the server's alerts, and the bar's betting reports.
#include <algorithm>
#include <array>
#include <exception>

#include "OrbParam.h"
#include "modules/poker/table/RecordLists.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/anim/Tween.h"

namespace modules::poker {

namespace {

// Action codes and the server's texts, by code.
constexpr std::array<const char*, 6> kActions = {"FOLD", "RAISE", "CALL", "CHECK", "ALLIN", "BET"};
// Each value is the index of its text in kActions, so the list and these codes must be reordered
// together. ActionCode turns a text into a code, and the bet request turns the code back into its
// text.
constexpr int32_t kFold = 0, kRaise = 1, kCall = 2, kCheck = 3, kAllIn = 4, kBet = 5;

// The match is exact and case-sensitive. A text outside kActions gives -1, which PleaseToBet drops
// from the offer.
int32_t ActionCode(const std::string& sText) {
    for (size_t i = 0; i < kActions.size(); ++i)
        if (sText == kActions[i]) return static_cast<int32_t>(i);
    return -1;
}

bool Has(const std::vector<int32_t>& list, int32_t code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// The pre-selection's action for the offered codes, or -1 for the buttons.
int32_t PreselectedAction(int32_t iChoice, const std::vector<int32_t>& offered) {
    switch (iChoice) {
        // Check is tested before fold, so this choice never folds while a check is offered: {FOLD,
        // CHECK} gives 3, {FOLD, CALL, RAISE} gives 0.
        case 0:
            if (Has(offered, kCheck)) return kCheck;
            if (Has(offered, kFold)) return kFold;
            return -1;
        // Holds only while checking is free: with {FOLD, CALL} it gives -1, and the player gets
        // the buttons instead.
        case 1:
            return Has(offered, kCheck) ? kCheck : -1;
        case 2:
            return Has(offered, kCall) ? kCall : -1;
        // The first offered of call, check and all-in is taken, so all-in is reached only when
        // neither of the others is offered: {FOLD, ALLIN} gives 4.
        case 3:
            if (Has(offered, kCall)) return kCall;
            if (Has(offered, kCheck)) return kCheck;
            if (Has(offered, kAllIn)) return kAllIn;
            return -1;
        // Covers -1, the value iIdleDefCommand has when nothing is pre-selected.
        default:
            return -1;
    }
}

// Sent with the idle menu to say that no pre-selection stands. The key is spelled differently from
// iIdleDefCommand and must match the one ShowPlayerDoBet sends.
const rt::Json kNoChoice = {{"iIdleDefComd", -1}};

}  // namespace

// ---- packets -----------------------------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_YOUR_TURN_TO_BET_PL(const rt::Json& mPktObj) { PleaseToBet(mPktObj); }
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_COUNTDOWN_PL(const rt::Json& mPktObj) { DoRunTime(mPktObj); }
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_BET_PL(const rt::Json& mPktObj) { ShowPlayerDoBet(mPktObj); }

void TXHGameUI::Pkt_SRV2GCT_NTF_ALERT_PL(const rt::Json& mPktObj) {
    // An alert that arrives while this holds is dropped before its message is read.
    if (GetIsMatchTableAgain()) return;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    ezSetMegBoxStatus(true, "Normal", GetShowMessage(r.Object("message")), 0);
}

// ---- my turn -----------------------------------------------------------------------------------

void TXHGameUI::PleaseToBet(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    // My seat id doubles as the index of my record in g_mPlayerData, so it has to pass both tests
    // below before it is used as one.
    const int32_t mine = g_mMyDataTmp->iSeatID;
    if (mine == -1 || !UsableSeatID(mine, "PleaseToBet")) {
        GameDebugMsg("Proc == PleaseToBet : Not Seated");
        return;
    }
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // Brings the bets on screen into line with the table's record before the new turn is drawn
    // over them.
    ModifyPlayerActionAndChip();
    p.iNowPlayerIndex = mine;
    TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(mine)];

    // An action text with no code is left out, so an unknown one neither reaches the bar nor
    // matches a pre-selection.
    std::vector<int32_t> offered;
    for (const std::string& text : ReadTextList(r, r.Array("allow_actions"), "allow_actions")) {
        const int32_t code = ActionCode(text);
        if (code != -1) offered.push_back(code);
    }
    // -1 marks an amount the packet did not give: a missing call amount becomes 0 in the offer,
    // and a missing raise bound leaves out iRaiseRange altogether.
    const int64_t call = r.Int("money_call", -1);
    const int64_t minRaise = r.Int("min_raise", -1);
    const int64_t maxRaise = r.Int("max_raise", -1);
    // The offer is built key by key in its order and handed over, not copied. Its five keys have
    // their room first: an ordered object that grows copies every entry it holds, lists included.
    rt::Json offer = rt::Json::object();
    offer.get_ref<rt::Json::object_t&>().reserve(5);
    offer["iCmdList"] = offered;
    offer["iBetChip"] = Has(offered, kCall) && call != -1 ? call : 0;
    if ((Has(offered, kRaise) || Has(offered, kBet)) && minRaise != -1 && maxRaise != -1)
        offer["iRaiseRange"] = std::array<int64_t, 2>{minRaise, maxRaise};
    // The bar reads options 0 to 4: a list of another length is no list.
    const rt::Json& options = r.Array("raise_option");
    std::vector<int64_t> raise;
    if (options.size() == 5) {
        for (size_t i = 0; i < options.size(); ++i) {
            ListEntry entry(r, options, i, "raise_option");
            raise.push_back(entry.Int());
        }
    } else if (!options.empty()) {
        GameDebugMsg("Proc == PleaseToBet : raise_option of " + std::to_string(options.size()));
    }
    // The first option is taken as my current chips and written to both copies of my data. This
    // comes before iMyChip is worked out, which builds on it: raise[0] of 5000 with 200 already
    // bet gives 5200.
    if (!raise.empty()) {
        seat.iChip = g_mMyDataTmp->iChip = raise[0];
    } else if (Has(offered, kAllIn)) {
        // Without a list, an offered all-in still gets one amount, the seat's limit, which
        // ShowPlayerDoBet refreshes from bet_limit.
        raise.push_back(seat.iBetLimit);
    }
    // This key is present even when there are no options, as an empty list, unlike iRaiseRange,
    // which is then absent.
    offer["mRaiseOpt"] = raise;
    offer["iMyChip"] = AddAmounts(seat.iChip, seat.iMoneyBet);

    // A pre-selection serves one turn. It is read first and cleared at once, whether or not it
    // matched an offered action, so it can't answer a later turn.
    const int32_t matched = PreselectedAction(p.iIdleDefCommand, offered);
    p.iIdleDefCommand = -1;
    if (matched == -1) {
        CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(false));
        // The offer is moved into the call and must not be read after this line.
        CallView("DownUI_mc", "SetGameBetFunBtnStatus", rt::Value(true),
                 rt::Value(std::move(offer)));
        const TXHGSuggestInfo& s = *g_mSuggestInfo;
        // A suggestion is shown only if the setting is on and one is waiting; an empty sAction is
        // the sign that there is none.
        if (p.bSuggest && !s.sAction.empty()) {
            CallView("DownUI_mc", "SetBetSuggestStatus", rt::Value(true),
                     rt::Value(rt::Json{
                         {"sAction", s.sAction}, {"iBetChip", s.iBetChip}, {"bIsAI", s.bIsAI}}));
        }
        // Ends the countdown of whoever was acting before mine is started below.
        SetPlayerThinkTime(false);
        if (seat.sStatus != "SIT_PLAYING") {
            GameDebugMsg("Proc == PleaseToBet : Not Playing " + seat.sStatus);
            return;
        }
        const int32_t show = seat.iShowIndex;
        CallView("DNGameUI_mc", "SetPlayerBGLight", rt::Value(int64_t{show}));
        // The show index is copied into the call, so nothing is read from the seat record when the
        // delay ends; the record may have changed by then.
        rt::Tween::delayedCall(
            0.3, [this, show] { SetPlayerThinkTime(true, show); },
            rt::CallKey::member(this, &TXHGameUI::SetPlayerThinkTime), ezOwnerKey());
        return;
    }
    if (matched == kCheck || matched == kCall) {
        CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true), rt::Value(int64_t{0}),
                 rt::Value(kNoChoice));
    }
    CallView("DownUI_mc", "SetGameBetFunBtnStatus", rt::Value(false));
    // No amount is needed: PreselectedAction never returns a raise or a bet, the two actions that
    // send one.
    Pkt_GCT2SRV_NTF_BET_PL(matched, -1);
}

// ---- the action request ------------------------------------------------------------------------

void TXHGameUI::Pkt_GCT2SRV_NTF_BET_PL(int32_t iAction, int64_t iValue) {
    // The code indexes kActions below. The method can also be called by name, so the range is
    // checked here and not left to the callers.
    if (iAction < 0 || iAction >= static_cast<int32_t>(kActions.size())) {
        GameDebugMsg("Proc == Pkt_GCT2SRV_NTF_BET_PL : No Action " + std::to_string(iAction));
        return;
    }
    TXHParam& p = *g_mTXHParam;
    // Acting while automatic play is on ends it first: the strategy is sent again with its last
    // argument false, and the button follows, before the bet itself goes out.
    if (g_mMyDataTmp->iSeatID != -1 && p.bIsAIPlay) {
        Pkt_GCT2SRV_REQ_SET_BET_STRATEGY_PL(p.sBetStrategy, p.bSuggest, false);
        SetAIPlayBtnStatus("AIClose");
    }
    // The suggestion was for the decision now being sent, so the stored data and its display are
    // cleared together.
    g_mSuggestInfo->ResetParam();
    CallView("DownUI_mc", "SetBetSuggestStatus", rt::Value(false), rt::Value(rt::Json::object()));
    // Only a raise or a bet carries its amount: code 1 with 5000 sends "RAISE" and 5000, while
    // code 4 with 5000 sends "ALLIN" and -1.
    const bool bAmount = iAction == kRaise || iAction == kBet;
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_BET_PL},
                       {"action", kActions[static_cast<size_t>(iAction)]},
                       {"money_bet", bAmount ? iValue : int64_t{-1}}});
}

// ---- whose turn --------------------------------------------------------------------------------

void TXHGameUI::DoRunTime(const rt::Json& mPktObj) {
    // The old countdown stops before the packet is read, so it ends even when the new player can't
    // be found or isn't playing.
    SetPlayerThinkTime(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const auto id = r.Id("target_hst_id");
    if (!id) return;
    // An id of 0 finds nobody here, although empty seats hold that id in their records.
    const int32_t at = GetTablePlayerIndex(*id);
    if (at == -1) return;
    const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
    if (seat.iSeatID == -1 || seat.sStatus != "SIT_PLAYING") {
        GameDebugMsg("Proc == DoRunTime : Not Playing " + seat.sStatus);
        return;
    }
    // This keeps the index into g_mPlayerData, while the view is addressed by the seat's
    // iShowIndex; the two are not interchangeable.
    g_mTXHParam->iNowPlayerIndex = at;
    const int32_t show = seat.iShowIndex;
    CallView("DNGameUI_mc", "SetPlayerBGLight", rt::Value(int64_t{show}));
    rt::Tween::delayedCall(
        0.3, [this, show] { SetPlayerThinkTime(true, show); },
        rt::CallKey::member(this, &TXHGameUI::SetPlayerThinkTime), ezOwnerKey());
}

// ---- an action shown ---------------------------------------------------------------------------

void TXHGameUI::ShowPlayerDoBet(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const auto id = r.Id("target_hst_id");
    const int32_t at = id ? GetTablePlayerIndex(*id) : -1;
    // Must run before this action is recorded. It compares the screen with g_mTableBetData, so
    // after SetSeatBet it would find the new bet missing and draw it at once, ahead of the
    // animation. It also runs when the packet's player is not found.
    ModifyPlayerActionAndChip();
    p.iNowPlayerIndex = -1;
    g_mSuggestInfo->ResetParam();
    CallView("DownUI_mc", "SetBetSuggestStatus", rt::Value(false), rt::Value(rt::Json::object()));
    if (at == -1) {
        GameDebugMsg("Proc == ShowPlayerDoBet : No Player");
        return;
    }
    SetPlayerThinkTime(false);
    TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(at)];
    // Taken before iMoneyBet is overwritten: it tells whether the seat had neither a bet nor a
    // blind in front of it. A seat with 100 in that raises to 300 is not fresh, so its existing
    // chips are animated instead of a new stack.
    const bool bFresh = seat.iMoneyBet == 0 && seat.iBlindsStatus == -1;
    seat.iMoneyBet = r.Int("money_bet");
    // A packet without the chip count leaves the seat's chips as they were.
    seat.iChip = r.Int("money_in_table", seat.iChip);
    const std::string action = r.Text("action");
    const int32_t mine = g_mMyDataTmp->iSeatID;
    const bool bMine = at == mine;
    const rt::Value show(int64_t{seat.iShowIndex});
    if (bMine) {
        // My limit and chips are held both in the seat record and in g_mMyDataTmp. PleaseToBet
        // reads and writes both, so they are kept equal here.
        seat.iBetLimit = g_mMyDataTmp->iBetLimit = r.Int("bet_limit");
        g_mMyDataTmp->iChip = seat.iChip;
        CallView("DownUI_mc", "SetGameBetFunBtnStatus", rt::Value(false));
        if (action == "ALLIN") {
            CallView("DNGameUI_mc", "SetMyAllInStatus", rt::Value(true));
        } else {
            CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(seat.iChip), rt::Value(true));
        }
        if (p.sTableType == "txhguild") {
            CallView("DownUI_mc", "SetGuildWarLimitInfo", rt::Value(seat.iBetLimit),
                     rt::Value(GameText("GameMsg26")));
        }
    } else {
        // An all-in seat is sent the marker -2 in place of its chip count.
        CallView("DNGameUI_mc", "UpdateTablePlayerChip", show,
                 rt::Value(action == "ALLIN" ? int64_t{-2} : seat.iChip));
    }
    // An opening bet is stored as a raise, so the record, the animation, the tests below and the
    // voice all treat the two alike: "BET" is spoken with the RAISE sound.
    seat.sBetAction = action == "BET" ? "RAISE" : action;
    seat.sFinalBetAction = seat.sBetAction;
    // From here on the record holds this action, and the next ModifyPlayerActionAndChip measures
    // the screen against it.
    g_mTableBetData->SetSeatBet(at, seat.sBetAction, seat.iMoneyBet);
    ShowPlayerActionAnime(seat.sBetAction, at, bFresh);

    if (mine != -1 && UsableSeatID(mine, "ShowPlayerDoBet")) {
        const TXHGPlayerData& me = *g_mPlayerData[static_cast<size_t>(mine)];
        // When the action is mine, me and seat are the same record, so a fold or all-in stored
        // just above already counts here.
        const bool bOut = me.sFinalBetAction == "FOLD" || me.sFinalBetAction == "ALLIN";
        if (me.sStatus != "SIT_WATCHING") {
            if (!bMine && (seat.sBetAction == "RAISE" || seat.sBetAction == "ALLIN")) {
                if (seat.iMoneyBet > p.iPlayerHighestBet) {
                    p.iPlayerHighestBet = seat.iMoneyBet;
                    // A higher bet changes the price, so choices 1 (check only) and 2 (call)
                    // lapse. Choices 0 and 3 stay, because PreselectedAction fits them to whatever
                    // is offered. An all-in that doesn't exceed the highest bet cancels nothing.
                    if (p.iIdleDefCommand != 0 && p.iIdleDefCommand != 3) p.iIdleDefCommand = -1;
                }
                if (!bOut) {
                    const int64_t toCall =
                        std::min(SubtractAmounts(p.iPlayerHighestBet, me.iMoneyBet), me.iChip);
                    rt::Json choice = {{"iIdleDefComd", p.iIdleDefCommand}};
                    // The menu has a form with an amount to call (1) and one without (2). Both get
                    // the choice that is left after the test above, so a surviving pre-selection
                    // is passed on.
                    if (toCall > 0) {
                        choice["iBetChip"] = toCall;
                        CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true),
                                 rt::Value(int64_t{1}), rt::Value(choice));
                    } else {
                        CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true),
                                 rt::Value(int64_t{2}), rt::Value(choice));
                    }
                }
            } else if ((seat.sBetAction == "CHECK" || seat.sBetAction == "CALL") && !bOut) {
                // A check or call sets no new price, so iIdleDefCommand is left alone and no
                // choice is passed.
                CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true), rt::Value(int64_t{2}),
                         rt::Value());
            }
        }
    }
    PlayRoleSound(at, seat.sBetAction);
    CallView("DNGameUI_mc", "SetTotalPotValue", rt::Value(r.Int("total_pot")));
    CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(true));
}

// Draws one action at a seat. ShowPlayerDoBet uses it for live play, with movement and sounds;
// ModifyPlayerActionAndChip sets bQuick to put the recorded state on screen without the action's
// sounds. bFresh says that the seat has nothing in front of it yet, so a new stack or marker is
// placed instead of changing the old one.
void TXHGameUI::ShowPlayerActionAnime(const std::string& sAction, int32_t iIndex, bool bFresh,
                                      bool bQuick, int64_t iChip) {
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= g_mPlayerData.size()) {
        GameDebugMsg("Proc == ShowPlayerActionAnime : No Seat " + std::to_string(iIndex));
        return;
    }
    TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(iIndex)];
    // -1 means the seat's own iMoneyBet. 0 is a real amount and is drawn as given.
    const int64_t amount = iChip == -1 ? seat.iMoneyBet : iChip;
    const rt::Value show(int64_t{seat.iShowIndex});
    const bool bIsMe = iIndex == g_mMyDataTmp->iSeatID;
    // Sets the seat's action and amount first, then starts the placing. Bets pass look 0; a check
    // or fold passes look 1 with -1 for no amount.
    auto stack = [&](int64_t iAmount, int64_t iLook) {
        CallView("DNGameUI_mc", "SetPlayerChipStatus", show, rt::Value(sAction), rt::Value(iAmount),
                 rt::Value(true));
        CallView("DNGameUI_mc", "SetPlayerChipAnime", rt::Value(true), rt::Value(bQuick), show,
                 rt::Value(iLook));
    };
    if (sAction == "BET") {
        stack(amount, 0);
    } else if (sAction == "CALL" || sAction == "RAISE" || sAction == "ALLIN") {
        // A quick redraw places the stack anew even where chips lie already, since the raise
        // animation needs an earlier state to move from.
        if (bFresh || bQuick) {
            stack(amount, 0);
        } else {
            CallView("DNGameUI_mc", "SetPlayerRaiseChipAnime", rt::Value(true), show,
                     rt::Value(sAction), rt::Value(amount));
        }
        if (sAction == "ALLIN") {
            CallView("DNGameUI_mc", "SetPlayerAllInAnime", rt::Value(true), show);
            if (!bQuick) {
                PlayGameSE("Action8");
                PlayGameSE("Action25");
            }
        }
    } else if (sAction == "CHECK" || sAction == "FOLD") {
        if (bFresh) {
            stack(-1, 1);
        } else if (bQuick) {
            // The seat has chips from a bet or blind, so only its status changes and no placing is
            // started.
            CallView("DNGameUI_mc", "SetPlayerChipStatus", show, rt::Value(sAction),
                     rt::Value(int64_t{-1}), rt::Value(true));
        } else {
            CallView("DNGameUI_mc", "SetPlayerFoldAndCheckChipAnime", rt::Value(true), show,
                     rt::Value(sAction), rt::Value(int64_t{-1}));
        }
        if (sAction == "FOLD") {
            CallView("DNGameUI_mc", "TablePlayerFold", show, rt::Value(bQuick), rt::Value(bIsMe));
            // My fold ends my choices for the hand: the pre-selection is dropped and the menu
            // closed. ShowPlayerDoBet doesn't reopen it, because it then counts me as out.
            if (bIsMe) {
                g_mTXHParam->iIdleDefCommand = -1;
                CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(false), rt::Value(int64_t{0}),
                         rt::Value(kNoChoice));
            }
            seat.bNoShowCard = true;
            if (!bQuick) PlayGameSE("Action7");
        }
    } else {
        GameDebugMsg("Proc == ShowPlayerActionAnime : No Action " + sAction);
    }
}

// ---- the bets shown against the record ---------------------------------------------------------

void TXHGameUI::ModifyPlayerActionAndChip() {
    const TXHParam& p = *g_mTXHParam;
    const TXHGTableBetData& bets = *g_mTableBetData;
    auto view = ViewAt("DNGameUI_mc");
    // Asks the view for a seat's shown action (0) or amount text (1). Without a view, or when the
    // call throws, the answer is empty; that differs from a status such as "CALL", so the seat is
    // drawn again.
    auto shown = [&](int32_t iShow, int64_t iWhat) -> std::string {
        if (!view) return {};
        try {
            return view->callMethod("GetPlayerChipStatus",
                                    {rt::Value(int64_t{iShow}), rt::Value(iWhat)})
                .toString();
        } catch (const std::exception& e) {
            GameDebugMsg("Proc == CallView Error : DNGameUI_mc.GetPlayerChipStatus " +
                         std::string(e.what()));
            return {};
        }
    };
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    // The loop stops at the shortest of the lists it indexes. A negative seat count is raised to 0
    // first, because converting it to size_t would make it huge.
    const size_t n = std::min({static_cast<size_t>(std::max(p.iTablePlayersMax, 0)),
                               g_mPlayerData.size(), bets.sBetStatus.size(), bets.iBetChip.size()});
    for (size_t i = 0; i < n; ++i) {
        const std::string& status = bets.sBetStatus[i];
        // No action is recorded for this seat, so there is nothing to compare.
        if (status == "NONE") continue;
        const int32_t show = g_mPlayerData[i]->iShowIndex;
        const std::string frame = shown(show, 0);
        const std::string amount = shown(show, 1);
        // The view returns its amount as display text, so the recorded number goes through the
        // same formatting before the two are compared.
        if (frame == status && amount == TXHParam::SetCoinUnitShow(bets.iBetChip[i])) continue;
        if (orb && orb->sActiveEnv == "RR") {
            MarqueeDebugMsg("Modify seat " + std::to_string(i) + " " + frame + "/" + amount +
                            " => " + status + "/" + std::to_string(bets.iBetChip[i]));
        }
        // Switched off first, so that a raise still in motion doesn't play on over the redrawn
        // seat.
        CallView("DNGameUI_mc", "SetPlayerRaiseChipAnime", rt::Value(false),
                 rt::Value(int64_t{show}), rt::Value(""), rt::Value(int64_t{-1}));
        const bool bMarker = status == "CHECK" || status == "FOLD";
        // This list is not part of the loop's limit, so a seat beyond its end counts as having no
        // blind.
        const int32_t blind = i < bets.iBlindsStatus.size() ? bets.iBlindsStatus[i] : -1;
        // Bets are always placed anew. A check or fold is fresh only with no chips and no blind: a
        // FOLD with 200 recorded is not, so the chips stay and only the status changes.
        const bool bFresh = !bMarker || (bets.iBetChip[i] == 0 && blind == -1);
        // The recorded amount is passed instead of -1, so the table's record decides what is
        // drawn, not the seat's iMoneyBet.
        ShowPlayerActionAnime(g_mPlayerData[i]->sBetAction, static_cast<int32_t>(i), bFresh, true,
                              bets.iBetChip[i]);
    }
}

// ---- the bar's betting reports -----------------------------------------------------------------

bool TXHGameUI::HandReport(const std::string& sHandler, const rt::Args& mArgs) {
    // Missing arguments become kind -1, index 0 and null data, and kind -1 matches no case below.
    const int64_t kind = mArgs.size() > 0 ? mArgs[0].toInt() : -1;
    const int32_t index = mArgs.size() > 1 ? static_cast<int32_t>(mArgs[1].toInt()) : 0;
    const rt::Json data = mArgs.size() > 2 ? mArgs[2].toJson() : rt::Json();
    // Only these kinds are handled here. The result tells the caller whether the report was taken,
    // so a new betting kind needs its own case.
    if (sHandler == "DNUIFunBtnProc" && (kind == 2 || kind == 4)) {
        DNUIBetBtnProc(static_cast<int32_t>(kind), index, data);
        return true;
    }
    if (sHandler == "DNGameUIBtnProc" && kind == 10) {
        DNGameUIStepProc(10, index, data);
        return true;
    }
    return false;
}

void TXHGameUI::DNUIBetBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    GameDebugMsg("Proc == DNUIFunBtnProc : " + std::to_string(iKind) + " " + std::to_string(iIndex));
    PlayGameSE("Btn");
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mData, [this](const std::string& s) { GameDebugMsg(s); },
                           "DNUIFunBtnProc");
    // A pre-selection sends nothing to the server. It waits in iIdleDefCommand until PleaseToBet
    // matches it with the offer or a higher bet cancels it.
    if (iKind == 2) {
        p.iIdleDefCommand = r.Int32("iOpt");
        return;
    }
    if (iKind != 4) return;
    SetPlayerThinkTime(false);
    const int64_t value = r.Int("iValue");
    int32_t action = iIndex;
    const int32_t mine = g_mMyDataTmp->iSeatID;
    // An amount equal to all my chips turns the pressed action into an all-in: with 5000 left, a
    // raise (1) of 5000 becomes code 4 and goes out as "ALLIN" with no amount.
    if (mine != -1 && UsableSeatID(mine, "DNUIFunBtnProc") &&
        g_mPlayerData[static_cast<size_t>(mine)]->iChip == value)
        action = kAllIn;
    Pkt_GCT2SRV_NTF_BET_PL(action, value);
    if (action != kFold && action != kAllIn) {
        p.iIdleDefCommand = -1;
        CallView("DownUI_mc", "SetIdelMenuStatus", rt::Value(true), rt::Value(int64_t{0}),
                 rt::Value(kNoChoice));
    }
    CallView("DNGameUI_mc", "SetMyAbnormalActionTip", rt::Value(false), rt::Value(int64_t{0}));
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindBettingMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // The strings are what callers by name use, so renaming a method must not change them by
    // accident. The braces give defaults for the last parameters: ShowPlayerActionAnime called
    // with three arguments gets bQuick false and iChip -1.
    b.method("Pkt_SRV2GCT_NTF_YOUR_TURN_TO_BET_PL", &C::Pkt_SRV2GCT_NTF_YOUR_TURN_TO_BET_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_COUNTDOWN_PL", &C::Pkt_SRV2GCT_NTF_SHOW_COUNTDOWN_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_BET_PL", &C::Pkt_SRV2GCT_NTF_SHOW_BET_PL)
        .method("Pkt_SRV2GCT_NTF_ALERT_PL", &C::Pkt_SRV2GCT_NTF_ALERT_PL)
        .method("Pkt_GCT2SRV_NTF_BET_PL", &C::Pkt_GCT2SRV_NTF_BET_PL, {int64_t{-1}})
        .method("ShowPlayerActionAnime", &C::ShowPlayerActionAnime, {false, int64_t{-1}})
        .method("ModifyPlayerActionAndChip", &C::ModifyPlayerActionAndChip)
        .method("DNUIBetBtnProc", &C::DNUIBetBtnProc, {rt::Json()});
}

}  // namespace modules::poker
