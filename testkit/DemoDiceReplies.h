// The demo world's dice game on the demo gateway: its two zones (found by name), the rookie
// zone's table list, the join with the start notice, the dice table's snapshot, and the packets
// of one round for the demo's road to send in their order. Poker's rules for the names the two
// games share (the zone list, the table information) still answer poker's requests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"

namespace testkit {

// What the dice server holds for the player: his chips (an open round's bets not yet taken off,
// a settled round's win already in) and the open round's bets by block. It settles a round at its
// result, as the server sends it; bets of a round whose result never came are settled at his next
// round's first bet or when he leaves, when his chips go back to the coins. Shared by the
// server's rules (the gateway's thread) and the round the road sends.
class DemoDicePurse {
public:
    // Buys `iMoney` chips with `coins`; nothing is bought when they do not cover it.
    void Exchange(DemoWallet& coins, int64_t iMoney);
    // Adds the player's bets of round `iHand` that his chips cover; answers his bets of that round
    // by block.
    std::map<int64_t, int64_t> Bet(int64_t iHand, const std::map<int64_t, int64_t>& mBets,
                                   int64_t iWinBlock);
    int64_t Chips() const;
    // Settles round `iHand` with `iWinBlock` paying twice its stake and the other blocks losing
    // theirs; answers his win and his chips after it (no win when he has no open bet on it).
    struct Result {
        int64_t iWin = 0;
        int64_t iChips = 0;
    };
    Result Settle(int64_t iHand, int64_t iWinBlock);
    // Settles the open round and puts his chips back into `coins`; answers the chips cashed.
    int64_t CashOut(DemoWallet& coins, int64_t iWinBlock);

private:
    int64_t SettleOpen(int64_t iWinBlock);  // with mutex_ held; answers the win
    mutable std::mutex mutex_;
    int64_t chips_ = 0;
    int64_t hand_ = -1;
    std::map<int64_t, int64_t> bets_;
};

struct DemoDiceWorld {
    int64_t iGameServerID = 70001;  // the dice game server the join hands out
    int64_t iTableID = 305;
    int32_t iRookieZoneID = 21;
    int32_t iCoinZoneID = 22;
    int64_t iHand = 9001;  // the round the demo plays
    int32_t iBetTime = 5;
    // The scripted player's part: chips bought, then one bet that wins twice its amount.
    int64_t iExchange = 5000;
    int64_t iBetBlock = 1;  // the block the round's dice win, paying twice its stake
    int64_t iBet = 100;
    // The player's chips at the table, for every copy of this world.
    std::shared_ptr<DemoDicePurse> purse = std::make_shared<DemoDicePurse>();
};

// Replaces the zone-list and table-information rules and adds the dice zone's and table's.
void ScriptDemoDiceReplies(TestGateway& gateway, const DemoLobbyWorld& lobby,
                           const DemoTableWorld& poker, const DemoDiceWorld& dice = {});
// The rules' answers, for a later script that takes over a name and keeps dice's and poker's.
std::vector<std::string> DemoDiceZoneListReply(const rt::Json& request, const DemoLobbyWorld& lobby,
                                               const DemoDiceWorld& dice = {});
std::vector<std::string> DemoDiceTableInfoReply(const rt::Json& request, const DemoLobbyWorld& lobby,
                                                const DemoTableWorld& poker, const DemoDiceWorld& dice = {});
// One round's packets but the player's own result, in the order the road sends them: the roll,
// the betting start, the table's result, the show.
std::vector<rt::Json> DemoDiceRound(const DemoDiceWorld& dice = {});
// The player's result of the world's round, sent after its betting closes: the round is settled
// in the purse, and the packet reports the win on the world's block and his chips after it; his
// coins outside the table are the wallet's, when the world has one, else the world's coins less
// the scripted exchange.
rt::Json DemoDicePlayerResult(const DemoLobbyWorld& lobby, const DemoDiceWorld& dice = {});
// The gateway's leave notice that ends the demo's visit (a normal leave).
rt::Json DemoDiceLeaveNotice();

}  // namespace testkit
