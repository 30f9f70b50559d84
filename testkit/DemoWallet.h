// The player's coins as the demo world's servers hold them: one balance that the login reply and
// the lobby's player record report and that the games' exchanges draw on, so what a game's server
// last reported is what the lobby shows afterwards. The gateway's rules run on its own thread.
#pragma once

#include <atomic>
#include <cstdint>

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

private:
    std::atomic<int64_t> coin_;
};

}  // namespace testkit
