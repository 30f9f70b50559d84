// The player's coins as the demo world's servers hold them: one balance that the login reply and
// the lobby's player record report and that the games' exchanges draw on, so what a game's server
// last reported is what the lobby shows afterwards. The gateway's rules run on its own thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace testkit {

class DemoWallet {
public:
    explicit DemoWallet(int64_t iCoin) : coin_(iCoin) {}
    int64_t Coins() const { return coin_.load(); }
    // Takes `iAmount` when it is more than 0 and the balance covers it; answers whether it did.
    bool Take(int64_t iAmount) {
        int64_t now = coin_.load();
        while (iAmount > 0 && iAmount <= now)
            if (coin_.compare_exchange_weak(now, now - iAmount)) return true;
        return false;
    }
    // Adds `iAmount` when it is more than 0 (chips cashed back, coins received).
    void Put(int64_t iAmount) {
        if (iAmount > 0) coin_.fetch_add(iAmount);
    }

private:
    std::atomic<int64_t> coin_;
};

// The player's chips at a poker table's seat: bought with the wallet's coins and cashed back into
// them when he stands up or the table lets him go. It is not a table's seating: which seats are
// free is the table rules' business; it keeps only the seat he bought in at. Copies of a table's
// world share one.
class DemoTableSeat {
public:
    // What became of chips he asked to add at his seat.
    enum class Added { Added, NotSeated, NoChips, PastLimit, CoinsShort };

    // Takes `iChip` from `coins` onto the seat `iSeat`; false, with nothing taken, when they do
    // not cover it.
    bool BuyIn(DemoWallet& coins, int64_t iChip, int32_t iSeat) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!coins.Take(iChip)) return false;
        chip_ += iChip;
        seated_ = true;
        seat_ = iSeat;
        return true;
    }
    // Adds `iChip` bought with `coins` to the chips of the seat he holds, as long as they stay
    // within `iMaxChips` (the table's maximum buy-in); nothing changes unless it answers Added.
    Added AddChips(DemoWallet& coins, int64_t iChip, int64_t iMaxChips) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!seated_) return Added::NotSeated;
        if (iChip <= 0) return Added::NoChips;
        if (iChip > iMaxChips - chip_) return Added::PastLimit;
        if (!coins.Take(iChip)) return Added::CoinsShort;
        chip_ += iChip;
        return Added::Added;
    }
    // The chips a hand left at the seat, as the table reported them.
    void SetChips(int64_t iChip) {
        std::lock_guard<std::mutex> lock(mutex_);
        chip_ = iChip;
    }
    int64_t Chips() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return chip_;
    }
    // The seat he bought in at, -1 while he stands.
    int32_t Seat() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seated_ ? seat_ : -1;
    }
    // Puts the seat's chips back into `coins` and empties it; answers the chips cashed.
    int64_t CashOut(DemoWallet& coins) {
        std::lock_guard<std::mutex> lock(mutex_);
        const int64_t chips = chip_;
        chip_ = 0;
        seated_ = false;
        seat_ = -1;
        coins.Put(chips);
        return chips;
    }
    // A world without a shared wallet keeps coins of its own, made once from `iCoin`.
    DemoWallet& OwnWallet(int64_t iCoin) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!own_) own_ = std::make_shared<DemoWallet>(iCoin);
        return *own_;
    }

private:
    mutable std::mutex mutex_;
    int64_t chip_ = 0;
    bool seated_ = false;
    int32_t seat_ = -1;
    std::shared_ptr<DemoWallet> own_;
};

}  // namespace testkit
