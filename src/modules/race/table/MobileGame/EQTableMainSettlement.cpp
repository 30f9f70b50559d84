// The round's settlement: the payout rows, the ticket line and the total on the settlement panel,
// the win record, the new balances and the timed reveal that ends with the chip counter rolling;
// and the table's jackpot label.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/clips/EQAccount.h"
#include "modules/race/table/MobileGame/clips/EQAccountPanel.h"
#include "runtime/anim/Tween.h"
#include "runtime/kernel/EventLoop.h"

namespace modules::race {

namespace {

// Books a result packet at once and then reveals it in timed steps. The handler fills the payout
// rows, ticket line, total and balances, while the edAnime methods, scheduled up to 9.2 seconds
// ahead, play the clips and sounds over those finished values. g_getCoin grows from bet payouts
// through the ticket payoff to the share, so a step that reads it sees the sum so far.
// g_winlistArr is a single record that these stages rewrite, and PutWinRecord stores its state
// each time. The jackpot label has its own packet and shares none of this.
constexpr const char* kNinthHorseTitle = "ม้าตัวที่ 9";
constexpr const char* kClassicTitle = "แมทซ์คลาสสิค";
constexpr const char* kShareName = "有福同享";
constexpr const char* kTicketName = "彩票";

// Sums of the server's amounts stop at the 64-bit bounds instead of wrapping round.
int64_t Plus(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // An addition overflows only when both operands have the same sign, so the sign of b tells
    // which bound was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
int64_t Minus(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    // Subtracting a negative number can only overflow upwards, hence the opposite test to Plus.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A whole number at `i` of a row (a fraction cut off, a digit text read); 0 otherwise.
int64_t WholeAt(const rt::Json& row, size_t i) {
    if (!row.is_array() || i >= row.size()) return 0;
    const rt::Json& v = row[i];
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 9e18 lies just under the 64-bit limit of about 9.22e18, so the cast stays defined;
        // infinities and NaN give 0.
        return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<int64_t>(d) : 0;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        const long long n = std::strtoll(s.c_str(), &end, 10);
        // The text must be used up to its end: "12" gives 12, "12a" gives 0. A number too large
        // stops at the 64-bit bound, as strtoll does.
        return !s.empty() && end && *end == '\0' ? n : 0;
    }
    return 0;
}

// The odds in tenths as a number: 35 reads 3.5, 20 reads 2.
std::string TenthsText(int64_t v) {
    // Division drops the sign from -9 to -1, so it is added by hand and -5 reads -0.5.
    std::string s = (v < 0 && v > -10 ? "-" : "") + std::to_string(v / 10);
    if (v % 10) s += "." + std::to_string(std::llabs(v % 10));
    return s;
}

// By position: the local time, the first row's number, the second row's pair, a title, and the
// amount won.
rt::Json NewRecord() { return rt::Json::array({"", "", "", "", 0}); }

}  // namespace

// Works on text, so a number longer than 64 bits can be grouped too: 12345 gives 12,345.
std::string EQTableMain::DigitGroups(const std::string& sDigits) {
    std::string out;
    for (size_t i = 0; i < sDigits.size(); ++i) {
        if (i > 0 && (sDigits.size() - i) % 3 == 0) out += ',';
        out += sDigits[i];
    }
    return out;
}

// Newest first. g_winListNum keeps counting past 50, so from then on the last entry is dropped for
// each new one. The list takes a copy, which is why the caller may go on changing its record.
void EQTableMain::PutWinRecord(const rt::Json& record) {
    if (g_winListNum >= 50 && !g_winningListArr.empty()) g_winningListArr.erase(g_winningListArr.end() - 1);
    g_winningListArr.insert(g_winningListArr.begin(), record);
    ++g_winListNum;
}

void EQTableMain::recv_EQN2CLT_NTF_SHOW_RESULT_PL(const rt::Json& pkt) {
    if (!g_newGame) {
        GameDebugMsg("Proc == SHOW_RESULT before the first betting : dropped ");
        return;
    }
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    auto account = std::dynamic_pointer_cast<EQAccount>(g_Account);
    // 1. - 3.
    RemoveActivityBanner();
    g_GameUI->addChild(g_Account);
    g_Account->setVisible(true);
    PlaySound(bgm01_mc, "EQM05");
    replay_mc->setVisible(false);
    g_getCoin = 0;
    g_winlistArr = NewRecord();
    // A reference, so every change to rec below is made in g_winlistArr itself.
    rt::Json& rec = g_winlistArr;
    // 4. the payout rows
    const rt::Json& rows = r.Array("bet_payoffs");
    auto rowText = [&](int32_t iRow, const char* sPart) {
        return Text("g_Account.account.row" + std::to_string(iRow) + "." + sPart);
    };
    auto setRow = [&](int32_t iRow, const char* sPart, const std::string& s) {
        if (auto t = rowText(iRow, sPart)) t->setText(s);
    };
    for (size_t a = 0; a < rows.size(); ++a) {
        const rt::Json& row = rows[a];
        // As read here, a row holds the item at 0, the stake at 1, the odds in tenths at 2, the
        // payout at 4 and a multiplier at 6.
        const int64_t item = WholeAt(row, 0);
        const int64_t payout = WholeAt(row, 4);
        const int64_t mult = WholeAt(row, 6);
        // Summed before the limit of eight displayed rows, so payouts beyond the eighth still
        // reach the total.
        g_getCoin = Plus(g_getCoin, payout);
        rec[3] = g_raceType == 1 ? kNinthHorseTitle : (g_raceType == 2 || g_raceType == 3) ? kClassicTitle : "";
        if (a >= 8) continue;
        const int32_t n = static_cast<int32_t>(a) + 1;
        if (a == 0) {
            setRow(n, "win1", std::to_string(item));
            rec[1] = std::to_string(item);
        } else {
            const std::string pair = changeTicket(static_cast<int32_t>(item));
            setRow(n, "win1", pair);
            if (a == 1) {
                // In race type 1 the pair is replaced by a star and the first row's number: 7
                // gives ＊-7. The first pass has already stored that number as text.
                rec[2] = g_raceType == 1 ? "＊-" + rec[1].get<std::string>() : pair;
                g_getGold = g_raceType == 1;
            }
        }
        if (a <= 1 && mult != 0) setRow(n, "odd1_1", "x" + std::to_string(mult));
        setRow(n, "odd1", TenthsText(WholeAt(row, 2)));
        setRow(n, "betcoin1", std::to_string(WholeAt(row, 1)));
        setRow(n, "getcoin1.getcoin1", std::to_string(payout));
    }
    if (!rows.empty()) {
        // The reveal's steps, timed from this notice; the table's leave cancels those pending.
        const std::pair<double, void (EQTableMain::*)()> steps[] = {
            {0.5, &EQTableMain::edAnime1},  {3.0, &EQTableMain::edAnime3}, {5.0, &EQTableMain::edAnime3_1},
            {6.5, &EQTableMain::edAnime6},  {7.5, &EQTableMain::edAnime8}, {9.0, &EQTableMain::edAnime9},
            {9.2, &EQTableMain::edAnime10}};
        // The callbacks hold a bare this, so each one checks the table's lifetime token before it
        // calls the step.
        std::weak_ptr<const void> alive = lifetime();
        for (const auto& [at, step] : steps) {
            // Copied to a plain variable because a lambda cannot capture a structured binding
            // before C++20.
            auto fn = step;
            rt::Tween::delayedCall(
                at,
                [this, alive, fn] {
                    if (alive.lock()) (this->*fn)();
                },
                {}, ezOwnerKey());
        }
    }
    // 5. - 6.
    if (rt::EventLoop::hasCurrent()) {
        const rt::LocalTime now = rt::EventLoop::current().clock().localTime();
        // Only the minutes are padded, so five past nine reads 9:05. Without a running loop the
        // time stays empty.
        const std::string mm = (now.minutes < 10 ? "0" : "") + std::to_string(now.minutes);
        rec[0] = std::to_string(now.hours) + ":" + mm;
    }
    // Only bet payouts have been added so far; a ticket prize or a share makes its own record
    // further down. With no payout the picks are blanked, but the time is kept for those later
    // records.
    if (g_getCoin > 0) {
        rec[4] = g_getCoin;
        PutWinRecord(rec);
    } else {
        g_getGold = false;
        rec[1] = "";
        rec[2] = "";
        rec[4] = 0;
    }
    auto setTicketLine = [&](const std::string& s) { SetText("g_Account.account.getcoin9.getcoin1", s); };
    auto setTicketName = [&](const std::string& s) {
        if (auto t = Text("g_Account.account.jpName")) t->setText(s);
    };
    // 7. the ticket payoff
    const rt::Json none;
    const rt::Json& tickets = pkt.contains("ticket_payoffs") ? pkt["ticket_payoffs"] : none;
    if (tickets.is_array() && !tickets.empty()) {
        const rt::Json& t = tickets[0];
        const int64_t kind = WholeAt(t, 0);
        const int64_t amount = WholeAt(t, 1);
        // Other kinds get no label or record, yet their amount still enters the total below.
        if ((kind == 0 || kind == 1) && account) {
            account->jpNameStr = kind == 0 ? EQAccount::kJP : EQAccount::kFiveStar;
            account->showJP = true;
            rec[3] = kind == 0 ? "JP" : "สลาก5ดาว";
            // The picks belong to the bets, so they are blanked before the ticket's record is
            // stored.
            rec[1] = "";
            rec[2] = "";
            rec[4] = amount;
            setTicketLine(std::to_string(amount));
            setTicketName(account->jpNameStr);
            PutWinRecord(rec);
            std::string digits;
            if (t.size() > 2 && t[2].is_array())
                for (const rt::Json& dgt : t[2]) digits += dgt.is_string() ? dgt.get<std::string>() : dgt.dump();
            if (auto jp = Text("g_Account.showJP_mc.jpTicket_mc.jp_txt")) jp->setText(digits);
        }
        g_getCoin = Plus(g_getCoin, amount);
    } else {
        setTicketLine("0");
        setTicketName(kTicketName);
    }
    // 8. a share of another player's prize
    const int64_t bonusType = r.OptInt("bonus_type");
    if ((bonusType == 1 || bonusType == 2) && account) {
        const int64_t bonus = r.Int("bonus_money");
        g_Account->setX(-g_moveGameStageX / 2);
        account->jpNameStr = bonusType == 1 ? "JP分紅" : "สลาก5ดาว";
        account->showBliss = true;
        g_getCoin = Plus(g_getCoin, bonus);
        // Replaces what the ticket payoff may have written on this line, while the total keeps
        // both amounts.
        setTicketLine(std::to_string(bonus));
        setTicketName(kShareName);
        rec[3] = "分紅";
        rec[4] = bonus;
        PutWinRecord(rec);
    }
    // 9. - 10.
    SetText("g_Account.account.getcoin10.getcoin1", std::to_string(g_getCoin));
    // Capped at what eight rollers can show. The new credit is not drawn here but by edAnime9,
    // whereas the coin text beside it changes at once.
    g_totalChip = std::min<int64_t>(r.Int("newest_credit_money", g_totalChip), 99999999);
    SetText("playerPanel_mc.coin_txt", coinAddTS(r.Int("newest_money", g_coin)));
    // 11. the visit's running result
    ++raceTimes;
    // The round's net result is added: winnings of 500 on stakes of 300 raise it by 200.
    // g_betMoney comes from betEnd at the close of betting.
    g_nowMoney = Plus(g_nowMoney, Minus(g_getCoin, g_betMoney));
    // The array is indexed by raceTimes itself, so for the value 3 it must hold four entries; new
    // ones start at 0.
    if (g_raceDataArr.size() <= static_cast<size_t>(raceTimes)) g_raceDataArr.resize(size_t(raceTimes) + 1, 0);
    g_raceDataArr[size_t(raceTimes)] = g_nowMoney;
    // Minus keeps the lowest 64-bit value from overflowing when its sign is turned.
    g_absMoney = g_nowMoney < 0 ? Minus(0, g_nowMoney) : g_nowMoney;
    g_maxMoney = std::max(g_maxMoney, g_absMoney);
    // 12.
    DrawWinRows();
}

// ---- the reveal --------------------------------------------------------------------------------

void EQTableMain::edAnime1() {
    Guard("edAnime1", [&] {
        Show("betChip_mc.betFrame", true);
        for (int i = 1; i <= 5; ++i) Show("betChip_mc.bet" + std::to_string(i), true);
    });
}

void EQTableMain::edAnime3() {
    g_Account->gotoAndPlay(rt::Value(2));
    PlaySound(bgm04_mc, "EQE15");
    Guard("edAnime3", [&] { Show("g_Account.account", true); });
}

void EQTableMain::edAnime3_1() {
    // Cast to the concrete panel type because its gold flag is set below; a failed cast skips both
    // uses but still plays the sound.
    auto panel = std::dynamic_pointer_cast<EQAccountPanel>(At("g_Account.account"));
    if (panel) panel->gotoAndPlay(rt::Value("win2"));
    PlaySound(bgm03_mc, "EQE16");
    // The horse count is the motion model's; until it is bound by name a ninth-horse race runs nine.
    int64_t horses = g_raceType == 1 ? 9 : 8;
    if (hasProperty("g_HorseNum")) horses = getProperty("g_HorseNum").toInt();
    if (panel) panel->gold = horses == 9;
}

void EQTableMain::edAnime6() { g_Account->gotoAndPlay(rt::Value(14)); }

void EQTableMain::edAnime8() {
    if (auto panel = Clip("g_Account.account")) panel->gotoAndPlay(rt::Value("win9"));
    Guard("edAnime8", [&] {
        Show("g_Account.account.getcoin9", true);
        if (g_showStarList) Show("g_Account.showStarList", true);
        // A share's line keeps its own label.
        auto name = Text("g_Account.account.jpName");
        // The name is matched by its text, which the share step of the settlement wrote; other
        // labels keep their visibility.
        if (name && name->text() == kShareName) name->setVisible(true);
    });
}

void EQTableMain::edAnime9() {
    // Rolls the counter to the g_totalChip that the settlement stored about nine seconds earlier.
    changChipNumber();
    if (auto panel = Clip("g_Account.account")) panel->gotoAndPlay(rt::Value("win10"));
}

// Judged by the full total with ticket and share, not by the net result: a payout smaller than the
// stakes still sounds as a win.
void EQTableMain::edAnime10() { PlaySound(bgm06_mc, g_getCoin > 0 ? "win" : "lose"); }

// ---- the jackpot label -------------------------------------------------------------------------

void EQTableMain::recv_EQN2CLT_NTF_JACKPOT_WATERLINE_PL(const rt::Json& pkt) {
    if (!pkt.is_object() || !pkt.contains("jackpot_waterline")) {
        GameDebugMsg("Proc == JACKPOT_WATERLINE : no jackpot_waterline ");
        return;
    }
    const rt::Json& v = pkt["jackpot_waterline"];
    std::string digits;
    if (v.is_number_integer()) {
        digits = std::to_string(v.get<int64_t>());
    } else if (v.is_string()) {
        digits = v.get<std::string>();
    }
    // Only plain digits pass. A negative number, or a text such as "1,234", is reported and the
    // label keeps its last value.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        GameDebugMsg("Proc == JACKPOT_WATERLINE : unreadable ");
        return;
    }
    // 1234567 is shown as JP 1,234,567.
    Guard("JACKPOT_WATERLINE", [&] { SetText("jackpot_mc.jackpot_txt", "JP " + DigitGroups(digits)); });
}

}  // namespace modules::race
