// The lobby half of the demo gateway: answers to the packets a lobby sends after login (the game
// list, entering a game, the running-table question, the player record, the multi-info and
// gift-pool requests and the friend list), so that the pc demo can reach a game's zone list,
// and the poker table's entry answers for a running table the lobby re-enters. It only scripts a
// TestGateway; the login replies are elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testkit/DemoWallet.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoLobbyWorld {
    struct Game {
        std::string sGameType;  // the servers' code, as OrbParam.sGameType
        bool bOpen = true;
    };
    std::vector<Game> games = {{"TXHZON", true}, {"DCEZON", true}, {"SLTEQ", true}};
    int64_t iHstID = 1001;
    std::string sNickname = "Demo";
    int64_t iCoin = 1000000;
    // The balance the world's servers share; without one each reads iCoin as it starts.
    std::shared_ptr<DemoWallet> wallet;
    std::string sPlayerLevel = "書生";
    int32_t iReenterTable = -1;  // -1: no running table
};

// The player's coins now: the shared wallet's balance, or iCoin without one.
inline int64_t DemoCoins(const DemoLobbyWorld& world) { return world.wallet ? world.wallet->Coins() : world.iCoin; }
// The world's wallet, or a wallet of its own starting at iCoin for a server that keeps the coins.
inline std::shared_ptr<DemoWallet> DemoWalletOf(const DemoLobbyWorld& world) {
    return world.wallet ? world.wallet : std::make_shared<DemoWallet>(world.iCoin);
}

// Replaces any earlier rules for these names on `gateway`.
void ScriptDemoLobbyReplies(TestGateway& gateway, const DemoLobbyWorld& world = {});
// The answer to the lobby's running-table question (-1 none, 0 a running table to re-enter),
// replacing the earlier one.
void ScriptDemoReenterTable(TestGateway& gateway, int32_t iReenterTable);

// The demo's running poker table: the game server and table the re-entry finds, who sits, and
// the player who comes to it standing with his coins.
struct DemoTableWorld {
    int64_t iGameServerID = 5;
    int64_t iTableID = 1;
    std::string sTableType = "txhpoker";
    int64_t iBigBlind = 100;
    std::vector<std::pair<int32_t, std::string>> seats = {{2, "Somchai"}, {6, "Malee"}};
    int64_t iPlayerID = 10001;
    int64_t iCoin = 500000;
    // The balance the world's servers share; without one the table keeps coins of its own from
    // iCoin. The seat holds the chips he bought, for every copy of this world.
    std::shared_ptr<DemoWallet> wallet;
    std::shared_ptr<DemoTableSeat> seat = std::make_shared<DemoTableSeat>();
    int64_t iJackpot = 12345678;  // the poker jackpot's balance as the player arrives
};
// The coins the table's server reads and changes: the shared wallet, or the table's own.
inline DemoWallet& DemoTableCoins(const DemoTableWorld& table) {
    return table.wallet ? *table.wallet : table.seat->OwnWallet(table.iCoin);
}
// The table's buy-in range, as its table information reports it.
inline int64_t DemoMinBuyIn(const DemoTableWorld& table) { return 20 * table.iBigBlind; }
inline int64_t DemoMaxBuyIn(const DemoTableWorld& table) { return 200 * table.iBigBlind; }
// The refusal of a buy-in the player's coins cannot cover, as the table's server sends it.
inline constexpr int32_t kDemoNotEnoughCoins = -107;
// The table's refusal of any other buy-in it does not take (chips past its maximum buy-in, none,
// or a player without a seat), which the client shows as a box with the reason.
inline constexpr int32_t kDemoBuyInRefused = -1;
// The table server's wait for the card choice of the hand dealt at a sit. The candidates wait
// `kWaitMs` for the player's two cards (past the client's own countdown, so a choice it cuts
// short still comes first); with none by then the server deals the first two candidates itself,
// and a choice that comes after that deal is passed over. Stepped on the client's loop, as the
// demo's run steps the demo world; thread-safe against the gateway's rules.
class DemoCardChoice {
public:
    static constexpr int64_t kWaitMs = 7000;

    // Sends the deal once the wait is over (a first step after the candidates starts the wait).
    void Step(TestGateway& gateway, int64_t iNowMs);
    // Whether the server still waits for the player's choice.
    bool Waiting() const;

    // For the table's rules: the candidates are dealt to a player who sat with `iChip`; the
    // player's choice has come, answered with the returned deal (none when the server dealt).
    void Dealt(const DemoTableWorld& table, int64_t iChip);
    std::vector<rt::Json> Chosen(const rt::Json& mCards);
    int64_t Chip() const;  // the chips the player sat down with
    std::vector<std::string> Kept() const;  // the pocket cards dealt to him

private:
    mutable std::mutex mutex_;
    DemoTableWorld table_;
    int64_t chip_ = 0;
    std::vector<std::string> kept_;
    bool waiting_ = false;
    int64_t since_ = -1;  // the client's time of the first step that saw the wait
};

// The poker table's entry answers: the reconnect information and the table information for
// `table` followed by the jackpot balance; the player's sit request is granted at the seat and
// amount he asks for when his coins cover it (else refused with kDemoNotEnoughCoins), with a hand
// whose candidate cards wait for his choice (the returned wait, which the caller steps); chips he
// adds at his seat are answered by DemoAddChips. The client's own leave notice is taken without an
// answer; his chips at the seat go back to the coins.
std::shared_ptr<DemoCardChoice> ScriptDemoTableReplies(TestGateway& gateway,
                                                       const DemoTableWorld& table = {});
// The demo's hand, dealt as the player sits at `iSeat` with `iChip`: the start of the hand with
// the player's small blind, the deal and his four candidate cards.
std::vector<rt::Json> DemoHandStart(const DemoTableWorld& table, int32_t iSeat, int64_t iChip);
// The four candidate cards of the demo's hand, in the server's order.
inline const std::vector<std::string>& DemoCandidateCards() {
    static const std::vector<std::string> cards = {"AH", "KH", "3C", "8D"};
    return cards;
}
// What follows his choice of two cards (`mCards`): his pocket cards, the end of the deal and his
// turn. A choice of one card (the countdown cut it short) keeps it with the first other
// candidate; no choice keeps the first two candidates.
std::vector<rt::Json> DemoHandAfterChoice(const DemoTableWorld& table, int64_t iChip,
                                          const rt::Json& mCards);
// The two pocket cards his choice (`mCards`) keeps: a choice of one card (the countdown cut it
// short) keeps it with the first other candidate; no choice keeps the first two candidates.
std::vector<std::string> DemoKeptCards(const rt::Json& mCards);
// What follows the player's call: both bets, the pot, flop, turn and river, his best hand with the
// pocket cards he kept and the showdown he wins (the other player's pair of the board's fours has
// the lowest kickers of the board).
std::vector<rt::Json> DemoHandAfterCall(const DemoTableWorld& table, int64_t iChip,
                                        const std::vector<std::string>& mPocket = {"AH", "KH"});
// The table information the demo gateway sends for `table`.
rt::Json DemoTableInfo(const DemoTableWorld& table);
// The jackpot's balance, which the server announces to whoever arrives at the table.
rt::Json DemoJackpotBalance(const DemoTableWorld& table);
// The answer to the table-information request: the table information, then the jackpot balance.
std::vector<std::string> DemoTableInfoReplies(const DemoTableWorld& table);
// The table's ordinary leave notice (result 0, leave type 0), which takes the player back. The
// table's server lets him go as it sends it: his chips at the seat go back to the coins.
rt::Json DemoTableLeaveNotice(const DemoTableWorld& table);
// The buy-in refusal's result text (kDemoNotEnoughCoins with the server's reason), and the sit
// reply that carries it with the player standing.
std::string DemoNotEnoughCoins();
std::vector<std::string> DemoBuyInRefused(const DemoTableWorld& table);
// The answer to chips he adds at his seat (`GCT2TXH_REQ_BUY_IN_PL`, its "money_buy_in" in
// `mRequest`): granted, the coins taken and the chips added within the table's maximum buy-in,
// with his record; coins short, kDemoNotEnoughCoins; past the maximum, none or standing,
// kDemoBuyInRefused; a refusal changes nothing.
std::vector<std::string> DemoAddChips(const DemoTableWorld& table, const rt::Json& mRequest);
// Keeps at the seat the chips `mHand` last reports for the player (a bet's or a pot's figure).
void DemoKeepChipsAfter(const DemoTableWorld& table, const std::vector<rt::Json>& mHand);

// The player record the demo gateway sends for `world`.
rt::Json DemoPlayerRecord(const DemoLobbyWorld& world);

}  // namespace testkit
