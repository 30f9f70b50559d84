// The demo world's race game on the demo gateway: its two zones (the small and the big zone,
// found by name) with their jackpots, the table grant for the match request, the race table's
// snapshot and its betting-open, the answer to each exchange of coins for chips and to each
// single stake and to each auto-play repeat, the player's leave (his chips back to the coins),
// and the close of betting for the demo's road to send;
// then the race, the replay notice, the jackpot pool and the settlement, paid from the stakes the
// server took. Dice's and poker's answers to the names the games share (the zone list, the table
// information, the slot-game envelope) stay as they were.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testkit/DemoDiceReplies.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

struct DemoRaceWorld {
    int32_t iSmallZoneID = 41;
    int32_t iBigZoneID = 42;
    int64_t iGameServerID = 80001;  // the race server the grant names
    double fBetTime = 20;           // the betting window, in seconds
    int64_t iSmallJackpot = 1250000;  // the zones' jackpots, sent after the zone list
    int64_t iBigJackpot = 8765432;
    // Race II: the finishing order the race server decides, horse numbers by place.
    std::vector<int32_t> finishOrder = {1, 4, 7, 2, 8, 5, 3, 6};
    int64_t iJackpotPool = 1250000;  // the table's jackpot label
};

// What the race server holds for the player: his chips across the visits of the run, none until
// he exchanges coins for them, and the round's stakes by cell, which the settlement pays and
// clears. The gateway's rules and the round the road sends change it from two threads.
class DemoRaceBook {
public:
    using Stakes = std::array<int64_t, 36>;  // index 0 is cell 1
    // `coins` are the coins outside the table: the world's wallet.
    explicit DemoRaceBook(std::shared_ptr<DemoWallet> coins) : coins_(std::move(coins)) {}

    // Turns `iCoins` coins into chips; nothing is taken when the coins do not cover it. Answers
    // the chips after it, or nothing when refused.
    std::optional<int64_t> Exchange(int64_t iCoins);
    // A stake on `iCell` (1 to 36) that the chips cover; answers the cell's stake after it, or
    // nothing, with nothing taken, when refused.
    std::optional<int64_t> Stake(int32_t iCell, int64_t iMoney);
    // Auto-play's repeat: every cell's stake of 0 or more, taken whole or not at all; answers the
    // round's stakes after it, or nothing when refused.
    std::optional<Stakes> StakeAll(const Stakes& bets);
    // Pays each of `cells` its stake at the cell's odds and clears the round's stakes; answers each
    // cell's stake and payout in that order, and the chips after it.
    struct Settlement {
        std::vector<std::pair<int64_t, int64_t>> paid;
        int64_t iChips = 0;
    };
    Settlement Settle(std::initializer_list<int32_t> cells);
    // His leave: the chips go back to the coins (the round's stakes stay for its settlement);
    // answers the chips cashed.
    int64_t CashOut();

    int64_t Chips() const;
    int64_t Coins() const { return coins_->Coins(); }

private:
    mutable std::mutex mutex_;
    const std::shared_ptr<DemoWallet> coins_;
    int64_t chips_ = 0;
    Stakes stakes_{};
};

// Takes over the zone-list, table-information and slot-game rules, keeping dice's and poker's;
// returns the book the stake answers keep.
std::shared_ptr<DemoRaceBook> ScriptDemoRaceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                           const DemoTableWorld& poker, const DemoDiceWorld& dice = {},
                           const DemoRaceWorld& race = {});
// The race server's close of betting.
rt::Json DemoRaceStopBet();
// The race server's start of the race in the world's finishing order: each place a little slower
// than the one before it, so that the race ends in that order.
rt::Json DemoRaceStartRace(const DemoRaceWorld& race = {});
// A new betting window, as the race server opens each round.
rt::Json DemoRaceStartBet(const DemoRaceWorld& race = {});
// The round's end: the replay notice (no prize winners), the jackpot pool.
rt::Json DemoRaceReplayNotice();
rt::Json DemoRaceJackpot(const DemoRaceWorld& race = {});
// The settlement of the round in the world's order: the winner's row and the first two's pair
// row, each with the player's stake on that cell and its payout at the cell's odds; the chips
// paid go into the book and its stakes are cleared.
rt::Json DemoRaceResult(const DemoRaceWorld& race, DemoRaceBook& book);
// The race's odds of a cell (1 to 36), in tenths.
int64_t DemoRaceOdds(int32_t cell);

}  // namespace testkit
