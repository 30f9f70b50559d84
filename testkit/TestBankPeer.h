// The coin bank's server side for tests and the demo, played on a TestGateway: it holds an RSA key
// pair of its own (test data, not the client's), answers the enter and hint requests with a keypad
// layout shuffled per hint and encrypted to the request's public key, keeps a password per player
// and type, decrypts the typed key indices with its private key and maps them back through the
// layout it sent last, and serves receiver lists, limits, transfers with their end, and incoming
// offers. It never writes a password, a layout or an entry anywhere.
// Its rules run on the gateway's thread; every member the test calls is safe from the test's.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/io/Crypto.h"
#include "runtime/kernel/Value.h"
#include "testkit/DemoWallet.h"
#include "testkit/TestGateway.h"

namespace testkit {

class TestBankPeer {
public:
    struct Account {
        // The player's coins, which the bank reports as his coin balance: the world's shared
        // wallet when set (GetAccount reads it into iCoin), else iCoin. The guild's coins and the
        // points are the bank's own.
        int64_t iCoin = 500000;
        std::shared_ptr<DemoWallet> wallet;
        int64_t iPoint = 0;
        int64_t iChip = 0;
        std::string sGuildName;
        int32_t iGuildStatus = 1;
        int32_t iChairman = 0;
        int64_t iGuildCoin = 0;
        bool bSendToMember = false;  // send_to_member_flag
        bool bSendToGuild = false;   // send_to_guild_flag
    };
    struct Receiver {
        int64_t iId = 0;
        std::string sNickname;
        int32_t iType = 1;  // bit 1 friend, bit 2 guild member
    };
    // How the bank ends a transfer it was sent.
    enum class TransferEnd { Complete, Timeout, Hold };
    struct Offer {
        std::string sSeq;
        int64_t iNet = 0;
        int64_t iSinceMs = -1;  // the first step's time after it went out
    };
    // How long the bank holds an offer for its answer: the banner's 20-second count-down and a
    // moment more for the answer's way back. Past it, or once answered, a YES is refused.
    static constexpr int64_t kOfferMs = 22000;

    // ---- lifecycle: scripts the gateway's bank packets at once ----------------------------
    explicit TestBankPeer(TestGateway& gateway, uint32_t iSeed = 1);
    // The gateway may outlive the peer: its rules answer nothing once the peer is gone.
    ~TestBankPeer();
    TestBankPeer(const TestBankPeer&) = delete;
    TestBankPeer& operator=(const TestBankPeer&) = delete;

    // The peer's public modulus (hex), which it hands the client as the bank's key.
    static std::string PublicModulus();
    static constexpr int32_t kPageSize = 12;

    // ---- the bank's records ---------------------------------------------------------------
    void SetPlayer(int64_t iPlayerId);
    // Types "enter_bank" and "send_to_member"; an empty text clears the password.
    void SetPassword(int64_t iPlayerId, const std::string& sType, const std::string& sDigits);
    bool HasPassword(int64_t iPlayerId, const std::string& sType) const;
    // True when the stored password is these digits (the test never reads the password back).
    bool PasswordIs(int64_t iPlayerId, const std::string& sType, const std::string& sDigits) const;
    void SetAccount(const Account& account);
    Account GetAccount() const;
    void SetReceivers(std::vector<Receiver> list);
    void SetLimit(int64_t iLimit);
    void SetCountDown(int32_t iSeconds);
    void SetTransferEnd(TransferEnd end);
    // The next reply to `proto` (a request name) is refused with this reason text.
    void RefuseNext(const std::string& proto, const std::string& sReason);

    // ---- what the bank does on its own (from the test's thread) -----------------------------
    // Ends the transfer that is held: the completion with the new balances.
    void CompleteHeld();
    // An offer of coins to the player: GWY2GCT_REQ_RECEIVE_COIN with a seq of its own. A YES
    // to it credits the net amount once, with the completion; a NO withdraws it.
    std::string SendOffer(const std::string& sSender, int64_t iTotal, int64_t iNet,
                          bool bFromGuild = false, const std::string& sGuild = "");
    // The bank's clock for its offers, stepped on the client's loop as the demo world is: an
    // offer's time starts at the first step after it went out and it lapses kOfferMs later.
    void Step(int64_t iNowMs);
    // The offers still waiting for their answer.
    size_t PendingOffers() const;
    void IdleKick();

    // ---- what the bank saw ----------------------------------------------------------------
    // The layouts it sent, one text of ten digits per hint, oldest first (for tests only).
    std::vector<std::string> Layouts() const;
    // The key-index text a password_scrumbled carries (for tests that compare two entries).
    std::optional<std::string> EntryOf(const std::string& sScrumbled) const;
    int32_t LoginsAccepted() const;
    int32_t LoginsRefused() const;
    int32_t PasswordsSet() const;
    std::vector<rt::Json> Transfers() const;                         // SEND_COIN requests
    std::vector<std::pair<std::string, std::string>> Answers() const;  // answer, seq_check

private:
    using Lock = std::lock_guard<std::mutex>;
    std::vector<std::string> OnEnter(const rt::Json& p);
    std::vector<std::string> OnHint(const rt::Json& p);
    std::vector<std::string> OnLogin(const rt::Json& p);
    std::vector<std::string> OnSetPassword(const rt::Json& p);
    std::vector<std::string> OnFirstList(const rt::Json& p);
    std::vector<std::string> OnListPage(const rt::Json& p);
    std::vector<std::string> OnReceiverList(const rt::Json& p, int32_t iPage);
    std::vector<std::string> OnLimit(const rt::Json& p);
    std::vector<std::string> OnSendCoin(const rt::Json& p);
    std::vector<std::string> OnAnswer(const rt::Json& p);
    // A new shuffled layout, remembered as the last, encrypted to `sClientKey` (hex).
    std::string NewHint(const std::string& sClientKey);
    // The digits the entry's key indices stand for on the last layout; none when unreadable.
    std::optional<std::string> DigitsOf(const std::string& sScrumbled) const;
    std::string NextSeq();
    // The refusal set for `proto`, taken; empty when none.
    std::optional<std::string> TakeRefusal(const std::string& proto);
    rt::Json Completion() const;
    // The player's coins: the account's wallet, or one of the peer's own made from its iCoin.
    int64_t Coins() const { return coins_->Coins(); }

    // Held by the gateway's rules too: a rule runs only while the peer is alive.
    struct Life {
        std::mutex mutex;
        bool alive = true;
    };
    TestGateway& gateway_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    mutable std::mutex mutex_;
    std::mt19937 random_;
    rt::RsaKey key_;
    int64_t player_ = 0;
    std::map<std::pair<int64_t, std::string>, std::string> passwords_;
    Account account_;
    std::shared_ptr<DemoWallet> coins_ = std::make_shared<DemoWallet>(account_.iCoin);
    std::vector<Receiver> receivers_;
    int64_t limit_ = 1000000;
    int32_t countDown_ = 20;
    TransferEnd end_ = TransferEnd::Complete;
    std::map<std::string, std::string> refusals_;
    std::vector<std::string> layouts_;
    std::string lastSeq_;
    int32_t seqCount_ = 0;
    int32_t loginsAccepted_ = 0, loginsRefused_ = 0, passwordsSet_ = 0;
    std::vector<rt::Json> transfers_;
    std::optional<rt::Json> held_;
    std::vector<std::pair<std::string, std::string>> answers_;
    std::vector<Offer> offers_;
};

}  // namespace testkit
