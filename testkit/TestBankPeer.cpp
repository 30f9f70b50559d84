/*
 * Plays a coin bank against a TestGateway: request packets arrive as JSON, and each handler
 * returns its replies as JSON texts. The constructor binds one handler to each request name;
 * handlers and test calls share the peer's records under mutex_. An enter or hint reply carries a
 * freshly shuffled keypad and a seq, and a later login or new password is decrypted and read
 * through the newest layout, so a hint must come first. Transfers move coins before their
 * completion is built. Offers start in SendOffer, lapse in Step and are settled in OnAnswer.
 */
#include "testkit/TestBankPeer.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace testkit {

namespace {

// The bank's own key pair: test data of this peer, made for it alone (768 bits, exponent 17,
// the exponent the client encrypts with).
const rt::RsaKeyParts& BankKeyParts() {
    // The fields are filled by position, so the texts must keep the order of RsaKeyParts: modulus
    // first, then the exponent, where hex 11 is 17. Every peer shares this one pair, which is why
    // PublicModulus can be static.
    static const rt::RsaKeyParts parts{
        "adcce0b5a12b215ff0a6a12790cee363645242ac564b00deefc36fad84a45a5e88bb5b253f6fcf5d11ccca609c"
        "7a2a26caddb35cff2d3f7883f2038241f2d7bd4e255ba2fa4ee5ff10fc219dc54713a113c2922a1d0cbe56efe5"
        "1760e2665a73",
        "11",
        "331e23f92f6709d0ec6d3e750c7915b3d2364fd8559d96d82866a860361238b26473570af48a4c0c508786d11e"
        "f6c119fbbcbab580392157235f90ab7fdcda9737d9c2142bf749b7fd2e59d1ab5e1e1696b184b0062068e7e663"
        "4e1c4e1464d9",
        "daf07a748a94c7d39a002d9b4761843021a464ec4dfdc3ff6927e78e832fead6132bb81486ef2168fd2b10bd1c"
        "8500fd",
        "cb3857b28d6fd3163e79b6d314a26c57d502fc7216d5275ae49d08acc83d8f4b003b4a258149050cb035304389"
        "359c2f",
        "ce0f824f917cf84eaf0f39fb8e79e5d2f27c9b38c1dfc786f98ef80da8a591ba6c6561f533b3e335a2fb5b0c57"
        "13c4b1",
        "3bc546f847b77a51d623cc5c333ed4924db5958af7a81aa2433d3ec968121b160f207f38351579f4ac4be104ce"
        "00b577",
        "71326c82dee940520708131a9234b7fbeaa72e649ad600fb2d5950b46737f9e99a50c83557983c885600d9de0c"
        "4ab1e8"};
    return parts;
}

// Runs while the constructor initialises key_, so a pair that cannot be loaded stops the peer
// before it has bound any handler.
rt::RsaKey MakeKey() {
    auto key = rt::RsaKey::fromParts(BankKeyParts());
    if (!key) throw std::runtime_error("the bank peer's key pair is not usable");
    return *key;
}

// The bank's result field: a JSON text of the result and a reason text by language.
std::string ResultText(int32_t iResult, const std::string& sReason = "") {
    // The reason is JSON kept as text inside a result that is itself sent as text, so a reader
    // parses twice more after the packet. ResultText(-1, "no") carries -1 and a reason text with
    // "no" under both languages; without a reason that text is an empty object.
    rt::Json reason = rt::Json::object();
    if (!sReason.empty()) reason = {{"th", sReason}, {"en", sReason}};
    return rt::Json{{"result", iResult}, {"reason", reason.dump()}}.dump();
}

// A field that is absent or not a string reads as an empty text, so handlers can compare it
// without checking the packet first.
std::string Text(const rt::Json& p, const char* name) {
    auto it = p.find(name);
    return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t Number(const rt::Json& p, const char* name, int64_t fallback = 0) {
    auto it = p.find(name);
    return it != p.end() && it->is_number() ? it->get<int64_t>() : fallback;
}

bool IsTransferKind(const std::string& s) {
    return s == "send_to_friend" || s == "send_to_member" || s == "send_to_guild" ||
           s == "withdraw_from_guild";
}

}  // namespace

TestBankPeer::TestBankPeer(TestGateway& gateway, uint32_t iSeed)
    : gateway_(gateway), random_(iSeed), key_(MakeKey()) {
    // Wraps a handler so that it holds a share of life_, not only the bare this: the flag can
    // still be read after the peer has been destroyed, and the handler is then skipped with an
    // empty reply.
    auto rule = [this](std::vector<std::string> (TestBankPeer::*on)(const rt::Json&)) {
        return [this, life = life_, on](const rt::Json& p) {
            // Held for the whole handler, which then takes mutex_ itself. The order is this mutex
            // first, then mutex_; code that took them the other way round could deadlock.
            std::lock_guard<std::mutex> lock(life->mutex);
            return life->alive ? (this->*on)(p) : std::vector<std::string>{};
        };
    };
    gateway_.onPacket("GCT2GWY_REQ_ENTER_BANK", rule(&TestBankPeer::OnEnter));
    gateway_.onPacket("GCT2GWY_REQ_PASSWORD_HINT", rule(&TestBankPeer::OnHint));
    gateway_.onPacket("GCT2GWY_REQ_BANK_LOGIN", rule(&TestBankPeer::OnLogin));
    gateway_.onPacket("GCT2GWY_REQ_BANK_SET_PASS", rule(&TestBankPeer::OnSetPassword));
    gateway_.onPacket("GCT2GWY_REQ_ENTER_TRANSFER_SEND", rule(&TestBankPeer::OnFirstList));
    gateway_.onPacket("GCT2GWY_REQ_BANK_RECEIVER_LIST", rule(&TestBankPeer::OnListPage));
    gateway_.onPacket("GCT2GWY_REQ_TRANSFER_LIMIT", rule(&TestBankPeer::OnLimit));
    gateway_.onPacket("GCT2GWY_REQ_SEND_COIN", rule(&TestBankPeer::OnSendCoin));
    gateway_.onPacket("GCT2GWY_RSP_RECEIVE_COIN", rule(&TestBankPeer::OnAnswer));
}

TestBankPeer::~TestBankPeer() {
    // Waits for a handler that is still running, then turns later ones away before the members are
    // destroyed. Destroying the peer from inside a handler would lock this mutex twice on one
    // thread.
    std::lock_guard<std::mutex> lock(life_->mutex);
    life_->alive = false;
}

std::vector<std::string> TestBankPeer::OnFirstList(const rt::Json& p) {
    return OnReceiverList(p, 0);
}

std::vector<std::string> TestBankPeer::OnListPage(const rt::Json& p) {
    return OnReceiverList(p, static_cast<int32_t>(Number(p, "page")));
}

std::string TestBankPeer::PublicModulus() {
    return BankKeyParts().n;
}

// ---- records ---------------------------------------------------------------------------------

void TestBankPeer::SetPlayer(int64_t iPlayerId) {
    Lock lock(mutex_);
    player_ = iPlayerId;
}
void TestBankPeer::SetPassword(int64_t iPlayerId, const std::string& sType,
                               const std::string& sDigits) {
    Lock lock(mutex_);
    if (sDigits.empty()) {
        passwords_.erase({iPlayerId, sType});
    } else {
        passwords_[{iPlayerId, sType}] = sDigits;
    }
}
bool TestBankPeer::HasPassword(int64_t iPlayerId, const std::string& sType) const {
    Lock lock(mutex_);
    return passwords_.count({iPlayerId, sType}) > 0;
}
bool TestBankPeer::PasswordIs(int64_t iPlayerId, const std::string& sType,
                              const std::string& sDigits) const {
    Lock lock(mutex_);
    auto it = passwords_.find({iPlayerId, sType});
    return it != passwords_.end() && it->second == sDigits;
}
void TestBankPeer::SetAccount(const Account& account) {
    Lock lock(mutex_);
    account_ = account;
    // From here on coins_ is the running balance and account_.iCoin only the starting figure. A
    // given wallet is shared with its other holders, so their changes show in the bank at once;
    // without one, each call starts a new wallet at iCoin.
    coins_ = account.wallet ? account.wallet : std::make_shared<DemoWallet>(account.iCoin);
}
TestBankPeer::Account TestBankPeer::GetAccount() const {
    Lock lock(mutex_);
    Account now = account_;
    now.iCoin = Coins();
    return now;
}
void TestBankPeer::SetReceivers(std::vector<Receiver> list) {
    Lock lock(mutex_);
    receivers_ = std::move(list);
}
void TestBankPeer::SetLimit(int64_t iLimit) {
    Lock lock(mutex_);
    limit_ = iLimit;
}
void TestBankPeer::SetCountDown(int32_t iSeconds) {
    Lock lock(mutex_);
    countDown_ = iSeconds;
}
void TestBankPeer::SetTransferEnd(TransferEnd end) {
    Lock lock(mutex_);
    end_ = end;
}
void TestBankPeer::RefuseNext(const std::string& proto, const std::string& sReason) {
    Lock lock(mutex_);
    refusals_[proto] = sReason;
}
// The caller must already hold mutex_, which one thread cannot lock twice. Taking the entry out
// makes a refusal count once: the same request sent again is judged normally.
std::optional<std::string> TestBankPeer::TakeRefusal(const std::string& proto) {
    auto it = refusals_.find(proto);
    if (it == refusals_.end()) return std::nullopt;
    std::string reason = it->second;
    refusals_.erase(it);
    return reason;
}

std::vector<std::string> TestBankPeer::Layouts() const {
    Lock lock(mutex_);
    return layouts_;
}
std::optional<std::string> TestBankPeer::EntryOf(const std::string& sScrumbled) const {
    // No lock: key_ is not changed after construction. The result is still key positions, not
    // digits, since no layout is applied.
    return key_.decryptHex(sScrumbled);
}
int32_t TestBankPeer::LoginsAccepted() const {
    Lock lock(mutex_);
    return loginsAccepted_;
}
int32_t TestBankPeer::LoginsRefused() const {
    Lock lock(mutex_);
    return loginsRefused_;
}
int32_t TestBankPeer::PasswordsSet() const {
    Lock lock(mutex_);
    return passwordsSet_;
}
// A copy, so the caller can read it while handlers go on appending. Refused requests are in it
// too, because OnSendCoin records before it judges.
std::vector<rt::Json> TestBankPeer::Transfers() const {
    Lock lock(mutex_);
    return transfers_;
}
std::vector<std::pair<std::string, std::string>> TestBankPeer::Answers() const {
    Lock lock(mutex_);
    return answers_;
}

// ---- the keypad ------------------------------------------------------------------------------

std::string TestBankPeer::NextSeq() {
    // Hints and offers draw from one counter, so no two share a seq; the first is BANK-SEQ-1. The
    // caller holds mutex_.
    lastSeq_ = "BANK-SEQ-" + std::to_string(++seqCount_);
    return lastSeq_;
}

std::string TestBankPeer::NewHint(const std::string& sClientKey) {
    std::array<int, 10> digits{};
    std::iota(digits.begin(), digits.end(), 0);
    // The generator is seeded in the constructor, so in one build the same seed and the same
    // number of earlier hints give the same layout.
    std::shuffle(digits.begin(), digits.end(), random_);
    std::string layout, hint;
    for (size_t i = 0; i < digits.size(); ++i) {
        layout += static_cast<char>('0' + digits[i]);
        // The same order in two forms: digits 3, 0, 7 begin the layout as "307" for lookup and the
        // hint as "3&0&7" for the client.
        hint += (i ? "&" : "") + std::to_string(digits[i]);
    }
    layouts_.push_back(layout);
    // The client's exponent is the shell's 17, whatever modulus it hands over.
    rt::RsaKeyParts client;
    client.n = sClientKey;
    client.e = "11";
    auto clientKey = rt::RsaKey::fromParts(client);
    if (!clientKey) return "";
    return clientKey->encryptToHex(hint).value_or("");
}

// Each character of the entry is a position on the newest keypad, not a digit. With the layout
// 3071529486 the entry 021 picks positions 0, 2 and 1 and gives 370. An entry typed on an older
// layout still decodes, but usually to other digits.
std::optional<std::string> TestBankPeer::DigitsOf(const std::string& sScrumbled) const {
    auto entry = key_.decryptHex(sScrumbled);
    if (!entry || layouts_.empty()) return std::nullopt;
    const std::string& layout = layouts_.back();
    std::string digits;
    for (char c : *entry) {
        // Guards the index below: only 0 to 9 can address the ten-character layout.
        if (c < '0' || c > '9') return std::nullopt;
        digits += layout[static_cast<size_t>(c - '0')];
    }
    return digits;
}

std::vector<std::string> TestBankPeer::OnEnter(const rt::Json& p) {
    Lock lock(mutex_);
    const std::string type = Text(p, "enter_type");
    rt::Json reply = {{"proto", "BNK2GCT_RSP_ENTER_BANK_PL"}, {"enter_type", type}};
    // A refused request returns before NewHint and NextSeq, so the previous keypad and seq stay in
    // force.
    if (auto reason = TakeRefusal("GCT2GWY_REQ_ENTER_BANK")) {
        reply["result"] = ResultText(-1, *reason);
        return {reply.dump()};
    }
    reply["result"] = ResultText(0);
    reply["password_hint"] = NewHint(Text(p, "public_key"));
    reply["seq"] = NextSeq();
    reply["transfer_countdown"] = countDown_;
    reply["public_key"] = PublicModulus();
    reply["is_not_set_password"] = passwords_.count({player_, type}) == 0;
    return {reply.dump()};
}

std::vector<std::string> TestBankPeer::OnHint(const rt::Json& p) {
    Lock lock(mutex_);
    rt::Json reply = {{"proto", "BNK2GCT_RSP_PASSWORD_HINT_PL"},
                      {"enter_type", Text(p, "enter_type")},
                      {"is_error", p.value("is_error", false)}};
    if (auto reason = TakeRefusal("GCT2GWY_REQ_PASSWORD_HINT")) {
        reply["result"] = ResultText(-1, *reason);
        return {reply.dump()};
    }
    reply["result"] = ResultText(0);
    // From here entries are read through this new layout, and the seq set below replaces the one
    // OnLogin compares with.
    reply["password_hint"] = NewHint(Text(p, "public_key"));
    reply["public_key"] = PublicModulus();
    reply["seq"] = NextSeq();
    return {reply.dump()};
}

std::vector<std::string> TestBankPeer::OnLogin(const rt::Json& p) {
    Lock lock(mutex_);
    const std::string type = Text(p, "login_type");
    rt::Json reply = {{"proto", "BNK2GCT_RSP_BANK_LOGIN_PL"}, {"login_type", type}};
    auto stored = passwords_.find({player_, type});
    const auto digits = DigitsOf(Text(p, "password_scrumbled"));
    auto refusal = TakeRefusal("GCT2GWY_REQ_BANK_LOGIN");
    // Reasons are tried in order and the first one found is reported: a scripted refusal, then a
    // seq that does not match, then the password. A password never set, an unreadable entry and
    // wrong digits share one text.
    if (!refusal && Text(p, "seq_check") != lastSeq_) refusal = "seq_check is not the bank's last";
    if (!refusal && (stored == passwords_.end() || !digits || *digits != stored->second))
        refusal = "รหัสผ่านไม่ถูกต้อง";
    if (refusal) {
        ++loginsRefused_;
        reply["result"] = ResultText(-1, *refusal);
        return {reply.dump()};
    }
    ++loginsAccepted_;
    reply["result"] = ResultText(0);
    reply["point"] = account_.iPoint;
    reply["coin_balance"] = Coins();
    reply["chip_balance"] = account_.iChip;
    reply["guild_status"] = account_.iGuildStatus;
    reply["send_to_member_flag"] = account_.bSendToMember ? 1 : 0;
    reply["send_to_guild_flag"] = account_.bSendToGuild ? 1 : 0;
    reply["guild_name"] = account_.sGuildName;
    reply["is_chairman"] = account_.iChairman;
    reply["guild_coin_balance"] = account_.iGuildCoin;
    return {reply.dump()};
}

std::vector<std::string> TestBankPeer::OnSetPassword(const rt::Json& p) {
    Lock lock(mutex_);
    const std::string type = Text(p, "password_type");
    rt::Json reply = {{"proto", "BNK2GCT_RSP_BANK_SET_PASS_PL"}, {"password_type", type}};
    const auto digits = DigitsOf(Text(p, "password_scrumbled"));
    auto refusal = TakeRefusal("GCT2GWY_REQ_BANK_SET_PASS");
    // Six and twelve digits pass, five and thirteen do not; an unreadable entry is refused with
    // the same text.
    if (!refusal && (!digits || digits->size() < 6 || digits->size() > 12))
        refusal = "password not readable";
    if (refusal) {
        reply["result"] = ResultText(-1, *refusal);
        return {reply.dump()};
    }
    // The decoded digits are kept, not the key positions, so the password still matches when it is
    // typed on a differently shuffled keypad.
    passwords_[{player_, type}] = *digits;
    ++passwordsSet_;
    reply["result"] = ResultText(0);
    return {reply.dump()};
}

// ---- transfers -------------------------------------------------------------------------------

std::vector<std::string> TestBankPeer::OnReceiverList(const rt::Json& p, int32_t iPage) {
    Lock lock(mutex_);
    const std::string type = Text(p, "remit_type");
    rt::Json reply = {{"proto", "BNK2GCT_RSP_RECEIVER_LIST_PL"}, {"remit_type", type}};
    // Two request names share this handler, so the refusal is looked up under the name in the
    // packet itself.
    if (auto reason = TakeRefusal(Text(p, "proto"))) {
        reply["result"] = ResultText(-1, *reason);
        return {reply.dump()};
    }
    rt::Json list = rt::Json::array();
    // Page 1 covers entries 12 to 23. The clamp keeps a negative page from becoming a huge
    // unsigned offset, and a page past the end gives an empty list.
    const size_t from = static_cast<size_t>(std::max(iPage, 0)) * kPageSize;
    for (size_t i = from; i < receivers_.size() && i < from + kPageSize; ++i) {
        list.push_back({{"hst_id", receivers_[i].iId},
                        {"hst_nickname", receivers_[i].sNickname},
                        {"type", receivers_[i].iType}});
    }
    reply["result"] = ResultText(0);
    reply["total"] = receivers_.size();
    reply["page"] = iPage;
    reply["receiver_list"] = list;
    return {reply.dump()};
}

std::vector<std::string> TestBankPeer::OnLimit(const rt::Json& p) {
    Lock lock(mutex_);
    rt::Json reply = {{"proto", "DBA2GCT_RSP_TRANSFER_LIMIT_PL"},
                      {"remit_type", Text(p, "remit_type")}};
    if (auto reason = TakeRefusal("GCT2GWY_REQ_TRANSFER_LIMIT")) {
        reply["result"] = ResultText(-1, *reason);
        return {reply.dump()};
    }
    reply["result"] = ResultText(0);
    reply["transfer_limit"] = limit_;
    reply["chip_to_coin_rate"] = 1;
    return {reply.dump()};
}

// Reads the balances at the moment of the call, so callers must move the coins first, and must
// hold mutex_.
rt::Json TestBankPeer::Completion() const {
    return {{"proto", "BNK2GCT_NTF_TRANSFER_COMPLETE_PL"},
            {"result", ResultText(0)},
            {"coin_balance", Coins()},
            {"guild_balance", account_.iGuildCoin},
            {"point_balance", account_.iPoint}};
}

std::vector<std::string> TestBankPeer::OnSendCoin(const rt::Json& p) {
    Lock lock(mutex_);
    transfers_.push_back(p);
    if (auto reason = TakeRefusal("GCT2GWY_REQ_SEND_COIN")) {
        return {rt::Json{{"proto", "GWY2GCT_RSP_SEND_COIN"}, {"result", ResultText(-1, *reason)}}
                    .dump()};
    }
    const std::string kind = Text(p, "remit_type");
    const int64_t amount = Number(p, "coin_transfer");
    // What leaves the player's coins must be there: the bank refuses the rest.
    const bool fromCoins = kind == "send_to_friend" || kind == "send_to_guild";
    // The Timeout test comes first, so a transfer that will time out never reaches the wallet.
    // Otherwise the coins are taken here, even when the completion is held back.
    if (fromCoins && end_ != TransferEnd::Timeout && !coins_->Take(amount))
        return {rt::Json{{"proto", "GWY2GCT_RSP_SEND_COIN"},
                         {"result", ResultText(-1, "เหรียญไม่พอ")}}
                    .dump()};
    std::vector<std::string> out = {
        rt::Json{{"proto", "GWY2GCT_RSP_SEND_COIN"}, {"result", ResultText(0)}}.dump()};
    if (!IsTransferKind(kind)) return out;
    if (end_ == TransferEnd::Timeout) {
        out.push_back(rt::Json{{"proto", "GWY2GCT_NTF_TRANSFER_TIMEOUT"},
                               {"result", ResultText(-1, "transfer timed out")}}
                          .dump());
        return out;
    }
    // A transfer of 1000 to the guild was taken from the wallet above and now raises iGuildCoin
    // from 0 to 1000; withdrawing 1000 lowers it again and puts the coins back. A send_to_friend
    // leaves the guild's coins alone.
    if (kind == "send_to_member") account_.iGuildCoin -= amount;
    if (kind == "send_to_guild") account_.iGuildCoin += amount;
    if (kind == "withdraw_from_guild") {
        account_.iGuildCoin -= amount;
        coins_->Put(amount);
    }
    if (end_ == TransferEnd::Hold) {
        // The balances are fixed now: coins moved before CompleteHeld runs do not show in the held
        // completion.
        held_ = Completion();
        return out;
    }
    out.push_back(Completion().dump());
    return out;
}

void TestBankPeer::CompleteHeld() {
    std::optional<rt::Json> done;
    {
        Lock lock(mutex_);
        // The swap empties held_, so a second call sends nothing, and the lock ends before the
        // gateway is called.
        done.swap(held_);
    }
    if (done) gateway_.send(done->dump());
}

std::vector<std::string> TestBankPeer::OnAnswer(const rt::Json& p) {
    Lock lock(mutex_);
    const std::string answer = Text(p, "answer"), seq = Text(p, "seq_check");
    answers_.emplace_back(answer, seq);
    if (answer != "YES" && answer != "NO") return {};
    auto it = std::find_if(offers_.begin(), offers_.end(),
                           [&](const Offer& o) { return o.sSeq == seq; });
    const bool known = it != offers_.end();
    // Copied because the erase below invalidates the iterator. Erasing before the credit makes an
    // offer pay once: a second YES with the same seq finds nothing.
    const int64_t net = known ? it->iNet : 0;
    if (known) offers_.erase(it);
    // A refusal ends the offer: the sender keeps his coins and the receiver hears nothing more.
    if (answer == "NO") return {};
    // An offer answered already, lapsed or never made moves nothing: its completion says so.
    if (!known)
        return {rt::Json{{"proto", "BNK2GCT_NTF_TRANSFER_COMPLETE_PL"},
                         {"result", ResultText(-1, "รายการโอนนี้หมดเวลาหรือไม่มีอยู่")}}
                    .dump()};
    coins_->Put(net);
    return {Completion().dump()};
}

void TestBankPeer::Step(int64_t iNowMs) {
    Lock lock(mutex_);
    // An offer still at -1 starts its clock on this step. First stepped at 5000, it stays at 26999
    // and lapses at 27000.
    for (Offer& o : offers_)
        if (o.iSinceMs < 0) o.iSinceMs = iNowMs;
    std::erase_if(offers_, [iNowMs](const Offer& o) { return iNowMs - o.iSinceMs >= kOfferMs; });
}

size_t TestBankPeer::PendingOffers() const {
    Lock lock(mutex_);
    // Counts lapsed offers too until the next Step removes them.
    return offers_.size();
}

std::string TestBankPeer::SendOffer(const std::string& sSender, int64_t iTotal, int64_t iNet,
                                    bool bFromGuild, const std::string& sGuild) {
    std::string seq;
    {
        Lock lock(mutex_);
        seq = NextSeq();
        // Stored before the packet goes out, so an answer arriving at once on the gateway's thread
        // already finds it. Only the net amount is kept, since that is what a YES credits.
        offers_.push_back({seq, iNet, -1});
    }
    const rt::Json payload = {{"hst_nickname_sender", sSender},
                              {"coin_transfer", iTotal},
                              {"coin_received", iNet},
                              {"is_send_to_member", bFromGuild},
                              {"guild_name", sGuild}};
    gateway_.send(
        rt::Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"}, {"seq", seq}, {"payload", payload.dump()}}
            .dump());
    return seq;
}

void TestBankPeer::IdleKick() {
    // Needs no lock, since it touches none of the records.
    gateway_.send(rt::Json{{"proto", "GWY2GCT_NTF_BANK_IDLE_KICK"}}.dump());
}

}  // namespace testkit
