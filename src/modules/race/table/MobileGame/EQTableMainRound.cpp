// The round cycle as the race server drives it: the table information, the game status, the
// betting window with its countdown on the race loop's steps, and the close of betting with the
// player's ticket list.
#include <array>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/EQCoinRoller.h"
#include "runtime/anim/Tween.h"

namespace modules::race {

namespace {

// Applies the race server's JSON packets to the table's fields and its named display clips. The
// start-of-betting handler refills labels, odds, horse data and the countdown length and rearms
// the flags that BetCountdownStep works on step by step. The stop handler then has betEnd read the
// stakes back out of the cell labels `betPanel_mc.btnN.coin`, so a stake counts only if its label
// shows it when betting closes. Balance changes set g_totalChip first and then call
// changChipNumber, which clamps the value and rolls the digits.
OrbAPI::PacketReader Reader(EQTableMain& t, const rt::Json& pkt) {
    return OrbAPI::PacketReader(pkt, [&t](const std::string& s) { t.GameDebugMsg(s); });
}

// A cell array of 36 whole numbers; missing or short entries read as 0.
std::vector<int64_t> CellArray(const rt::Json& a) {
    // Sized before any check, so callers may index any cell from 0 to 35 without a bounds test,
    // whatever the packet held.
    std::vector<int64_t> out(EQTableMain::kCells, 0);
    if (!a.is_array()) return out;
    for (size_t i = 0; i < out.size() && i < a.size(); ++i) {
        if (a[i].is_number_integer()) out[i] = a[i].get<int64_t>();
    }
    return out;
}

// The whole label has to parse: "120" gives 120, but "1,200" stops at the comma with used at 1 and
// gives 0. Empty or overflowing text makes stoll throw and also gives 0. Cell labels must
// therefore be written as plain digits, never through coinAddTS.
int64_t LabelValue(const std::shared_ptr<rt::TextField>& t) {
    if (!t) return 0;
    try {
        size_t used = 0;
        const std::string s = t->text();
        const long long n = std::stoll(s, &used);
        return used == s.size() ? static_cast<int64_t>(n) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

std::string EQTableMain::coinAddTS(int64_t iAmount) {
    const bool neg = iAmount < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value defined; its magnitude does
    // not fit in int64_t.
    const uint64_t mag = neg ? 0 - static_cast<uint64_t>(iAmount) : static_cast<uint64_t>(iAmount);
    const std::string digits = std::to_string(mag);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one at i = 1
        // (six left) and at i = 4 (three left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return neg ? "-" + out : out;
}

std::string EQTableMain::OddsText(int64_t iOdds) {
    // The shortest decimal of odds/10: 35 gives 3.5, 40 gives 4.
    const int64_t whole = iOdds / 10;
    const int64_t tenth = std::llabs(iOdds % 10);
    // The sign is lost when the whole part is 0, so it is put back by hand: -5 has whole 0 and
    // tenth 5 and reads x-0.5.
    std::string s = (iOdds < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (tenth) s += "." + std::to_string(tenth);
    return "x" + s;
}

void EQTableMain::changChipNumber() {
    std::array<std::shared_ptr<EQCoinRoller>, 8> rollers;
    for (size_t i = 0; i < rollers.size(); ++i) {
        rollers[i] = std::dynamic_pointer_cast<EQCoinRoller>(At("playerPanel_mc.coin" + std::to_string(i + 1)));
        if (rollers[i]) rollers[i]->bet = true;
    }
    // Eight rollers show at most 99,999,999; the balance itself is held there too.
    if (g_totalChip >= 99999999) g_totalChip = 99999999;
    // A negative balance leaves the digits on the rollers as they were.
    if (g_totalChip < 0) return;
    const std::string digits = std::to_string(g_totalChip);
    // coin1 is the ones digit; the rollers above the number go blank at once.
    for (size_t i = 1; i <= rollers.size(); ++i) {
        auto& r = rollers[i - 1];
        if (!r) continue;
        if (i > digits.size()) {
            r->num = "";
            r->StopAt(EQCoinRoller::kBlank);
            continue;
        }
        // Counts from the right: for 1250, i = 1 takes the last digit 0 and i = 4 the leading 1,
        // while rollers 5 to 8 were blanked above.
        const std::string d(1, digits[digits.size() - i]);
        // A roller stays still only if both the face it reports and its target already equal the
        // digit, so redrawing an unchanged balance on settled rollers starts no new roll.
        if (r->Shown() != d || r->num != d) {
            r->num = d;
            r->Roll();
        }
    }
}

// ---- table information and game status ---------------------------------------------------------

void EQTableMain::recv_EQN2GCT_RSP_TABLEINFO_PL(const rt::Json& pkt) {
    auto r = Reader(*this, pkt);
    // A balance that cannot be read (1e300, "NaN") leaves the one shown.
    g_totalChip = r.Int("credit_money", g_totalChip);
    changChipNumber();
    if (g_totalChip > 0) {
        playerPanel_mc->gotoAndStop(1);
        Show("playerPanel_mc.AFS_mc", false);
    }
    // The amount on show is also the fallback, so an unreadable value redraws what was there.
    const int64_t money = r.Int("money", g_coin);
    SetText("playerPanel_mc.coin_txt", coinAddTS(money));
    g_coin = money;
    g_nickname = r.Text("nickname");
    g_treatTickets = r.Int("treat_tickets");
    BindCouponEnd();  // the coupon animation's end adds the coupon stakes
    const bool bShow = SmallZone() && g_treatTickets >= 1;
    Show("betPanel_mc.FTC", bShow);
    Show("betPanel_mc.FTC.tip_mc", bShow);
    if (bShow) {
        Show("betPanel_mc.FTC.showmsg_mc", false);
        SetText("betPanel_mc.FTC.count_txt", "x" + std::to_string(g_treatTickets));
    } else {
        Show("betPanel_mc.FTC.showmsg_mc", false);
    }
}

void EQTableMain::recv_EQN2CLT_NTF_GAME_STATUS_PL(const rt::Json& pkt) {
    auto r = Reader(*this, pkt);
    // The two fields are judged apart: game_status picks a message, AFS picks where the balance
    // comes from. An AFS value other than 0 or 1 leaves balance and flags alone.
    const int64_t status = r.Int("game_status");
    const int64_t afs = r.Int("AFS");
    if (status >= 2 && status <= 5 && afs == 1) {
        MessageShow(LangText("GameMsg12"), 0);
    } else if (status == 6) {
        MessageTop("game server 有嚴重錯誤，已暫停遊戲");
        g_messageStatus = 0;
    }
    if (afs == 0) {
        // Without AFS the balance is emptied and drawn first; only then, at level rank 1 in the
        // small zone, is an exchange requested with g_exBtn[4].
        g_totalChip = 0;
        changChipNumber();
        if (LevelRank() == 1 && SmallZone()) send_CLT2EQN_REQ_EXCHANGE_MONEY_PL(g_exBtn[4]);
    } else if (afs == 1) {
        g_totalChip = r.Int("credit_now");
        changChipNumber();
        g_AFS_open = true;
        g_autoPlay = true;
        if (SmallZone() && g_treatTickets > 0) {
            Show("betPanel_mc.FTC", true);
            Show("betPanel_mc.FTC.tip_mc", true);
            Show("betPanel_mc.FTC.showmsg_mc", false);
            Show("betPanel_mc.FTC.mark", false);
        }
    }
}

// ---- betting opens -----------------------------------------------------------------------------

void EQTableMain::recv_EQN2CLT_NTF_START_BET_PL(const rt::Json& pkt) {
    // The order of the numbered steps matters. g_isTicket is needed by the button choices in 3 and
    // 4, the stake labels must be written before g_betCoin is read from them, and g_GameTimer must
    // be set before the coupon step compares it with 3.
    auto r = Reader(*this, pkt);
    // 1.
    g_Ticket_bets = CellArray(r.Array("Ticket_bets"));
    g_isTicket = static_cast<int32_t>(r.Int("isTicket"));
    // 2. the server's own stakes
    g_totalCostChip = 0;
    const std::vector<int64_t> afsBets = CellArray(r.Array("AFS_bets"));
    for (int k = 1; k <= kCells; ++k) {
        const int64_t stake = afsBets[static_cast<size_t>(k - 1)];
        // A zero from the server does not clear the cell, so a stake already on the label survives
        // this loop and is picked up by g_betCoin below.
        if (stake == 0) continue;
        SetText("betPanel_mc.btn" + std::to_string(k) + ".coin", std::to_string(stake));
        Cell(k)->gotoAndStop(1);
        g_totalCostChip += stake;
    }
    // Filled from the labels and not from AFS_bets, so it holds the server's stakes together with
    // those already standing. g_totalCostChip, in contrast, sums only the server's.
    g_betCoin.assign(kCells, 0);
    for (int k = 1; k <= kCells; ++k)
        g_betCoin[static_cast<size_t>(k - 1)] = LabelValue(Text("betPanel_mc.btn" + std::to_string(k) + ".coin"));
    if (g_totalCostChip > 0) playerPanel_mc->gotoAndStop(1);
    const int64_t isAFS = r.Int("isAFS");
    auto afsBtn = Clip("playerPanel_mc.AFS_mc");
    auto autoBtn = Clip("playerPanel_mc.autoPlay_btn");
    if (isAFS == 0) {
        // 3.
        SetText("betTime_mc.timeFrameTxt", "ชิปเดิมพัน");
        // With auto play on and a ticket round (g_isTicket not 0) neither branch runs, and the
        // button keeps the visibility it had.
        if (g_autoPlay && g_isTicket == 0) {
            afsBtn->setVisible(true);
        } else if (!g_autoPlay) {
            afsBtn->setVisible(false);
        }
        afsBtn->gotoAndStop(1);
        g_AFS_open = false;
    } else {
        // 4.
        SetText("betTime_mc.timeFrameTxt", std::to_string(g_totalCostChip));
        // In an AFS round the packet carries its own credit, which replaces g_totalChip before
        // ClearPreviousRace compares the balance with the first chip.
        g_totalChip = r.Int("AFS_credit");
        changChipNumber();
        if (g_isTicket == 0) afsBtn->setVisible(true);
        afsBtn->gotoAndStop(3);
        autoBtn->setVisible(true);
        autoBtn->gotoAndStop(2);
        g_AFS_open = true;
        g_autoPlay = true;
        if (r.Int("AFS_result") < 0) GameDebugMsg("Proc == START_BET AFS_result < 0");
    }
    // 5. the panel opens
    Show("betPanel_mc.mark", false);
    betTime_mc->setVisible(true);
    RaceHistoryOpen = false;  // the history page draws anew in this window
    ticketList_mc->setVisible(false);
    Show("ticketList_mc.ticketList_mc", false);
    // betEnd adds to this sum without clearing it, so it has to start each round at 0; the
    // settlement later subtracts it from the winnings.
    g_betMoney = 0;
    g_nowBeting = true;
    backHome_btn->setVisible(true);
    // Together with g_stop further down this rearms BetCountdownStep, which sets both when the
    // time runs out and then no longer counts.
    g_end = false;
    // 6.
    if (g_again) ClearPreviousRace();
    // 7. the round's reset
    g_count = 0;
    g_one = 0;
    classicICON->setX(400);
    classicICON->setY(280);
    classicICON->setScaleX(1);
    classicICON->setScaleY(1);
    classicICON->setVisible(false);
    raceBG_mc->setVisible(true);
    list_mc->setVisible(true);
    g_ViewX = 200;
    g_ViewY = 0;
    RaceMap1600_mc->setX(g_MapOffset);
    RaceMap1600_mc->setVisible(false);
    replay_mc->setVisible(false);
    showOP_mc->gotoAndStop(1);
    for (auto& t : g_top5race) t.clear();
    g_raceType = 0;
    ++g_RaceHorseCount;
    // While this is false the SHOW_RESULT handler drops its packet, so the first betting window is
    // what admits a settlement.
    g_newGame = true;
    g_iWaitSteps = 0;
    g_Wait4Start = 0;
    g_Account->setVisible(false);
    mark->setVisible(false);
    startTime->setVisible(false);
    betPanel_mc->setVisible(true);
    betChip_mc->setVisible(true);
    g_stop = false;
    // 8. - 9.
    PlaySound(bgm01_mc, "EQM01");
    // In seconds: BetCountdownStep compares it with its step count times 0.02.
    g_GameTimer = r.Number("countdown");
    SetText("backPanel_mc.persons_mc", "จำนวนผู้เล่น:" + std::to_string(r.Int("player_count")));
    Guard("START_BET event", [&] { SetText("showOP_mc.hand.raceEvent_txt", r.Text("event_id")); });
    g_odds = CellArray(r.Array("odds_info"));
    // 10. horse information
    const rt::Json& horses = r.Array("horses_info");
    for (size_t h = 0; h < 8 && h < horses.size(); ++h) {
        const rt::Json& row = horses[h];
        // A malformed row keeps the horse's earlier name and star, but its placings stay empty
        // because g_top5race was cleared in step 7.
        if (!row.is_array()) continue;
        std::string name = row.size() > 2 && row[2].is_string() ? row[2].get<std::string>() : "";
        // Only the first horse's name is replaced, and only on an exact match.
        if (h == 0 && name == "天賜寶駒") name = "天賜寶馬";
        g_txt_rname[h] = name;
        g_star[h] = row.size() > 3 && row[3].is_number_integer() ? row[3].get<int64_t>() : 0;
        // Up to five placings are joined with dashes; numbers and texts may be mixed, so [1, "3",
        // 2] becomes 1-3-2.
        std::string placings;
        if (row.size() > 6 && row[6].is_array()) {
            for (size_t i = 0; i < 5 && i < row[6].size(); ++i) {
                if (i) placings += "-";
                placings += row[6][i].is_string() ? row[6][i].get<std::string>() : row[6][i].dump();
            }
        }
        g_top5race[h] = placings;
    }
    // 11.
    for (int k = 1; k <= kCells; ++k)
        SetText("betPanel_mc.btn" + std::to_string(k) + ".odd", OddsText(g_odds[static_cast<size_t>(k - 1)]));
    // 12.
    changChipNumber();
    // 13.
    if (isAFS == 0) {
        if (g_autoPlay) {
            autobetSend();
        } else {
            // Auto play is off, so the button goes back to its first frame and the cells are
            // emptied. g_betCoin keeps what step 2 read from the labels, as it was filled before
            // this.
            autoBtn->gotoAndStop(1);
            autoBtn->setVisible(false);
            g_autoPlay = false;
            autoPlaybtnB = false;
            for (int k = 1; k <= kCells; ++k) {
                SetText("betPanel_mc.btn" + std::to_string(k) + ".coin", "0");
                Cell(k)->gotoAndStop(2);
            }
        }
    }
    // 14.
    g_one = 0;
    g_GameStatus = 3;
    g_close = 0;
    g_Case1Speed = 1;
    // 15.
    if (playerPanel_mc->currentFrame() == 1) betTime_mc->setX(58 - g_moveGameStageX);
    // 16. coupons
    const int64_t treat = r.Int("treat_ticket");
    // Shared by the branches in which a coupon is running. With 3 seconds or more the animation
    // plays and its end adds the stakes; in a shorter window ticketFunction is called directly,
    // since the animation could not finish in time.
    auto couponInUse = [&] {
        g_lastTimeTacket = true;
        g_lastTicketBets = g_Ticket_bets;  // kept for the repeat after the coupon rounds
        g_treatTickets = treat;
        if (g_GameTimer >= 3) {
            Clip("betPanel_mc.FTC")->gotoAndPlay(2);
            Show("betPanel_mc.FTC.mark", true);
        } else {
            ticketFunction();
        }
    };
    auto counter = [&] { SetText("betPanel_mc.FTC.count_txt", "x" + std::to_string(treat)); };
    if (isAFS == 0) {
        if (g_isTicketOK) {
            if (SmallZone() && g_isTicket == 1) {
                // Cleared first: a window too short for the animation adds the stakes at once and
                // marks them added, which a later clear would undo (the repeat's answer would then
                // take them off again).
                g_showTicketAnimeEnd = false;
                couponInUse();
                counter();
                Show("betPanel_mc.FTC", true);
            } else if (g_isTicket == 0) {
                Show("betPanel_mc.FTC", false);
                g_showTicketAnimeEnd = true;
            } else {
                // Reached for a coupon round outside the small zone, or for an isTicket value
                // other than 0 and 1.
                g_showTicketAnimeEnd = false;
            }
        } else if (g_treatTickets > 0 && g_isTicket == 0) {
            // Coupons are held but none is in use yet, so the server is asked to start; the coupon
            // stakes are not touched here.
            send_CLT2EQN_REQ_START_USE_TICKET_PL();
        } else if (g_isTicket == 1) {
            couponInUse();
            counter();
        } else {
            Show("betPanel_mc.FTC", false);
        }
    } else if (SmallZone() && g_isTicket == 1) {
        // Takes back the true that step 4 set a moment ago, so a coupon round in the small zone
        // runs with g_AFS_open off although auto play stays on.
        g_AFS_open = false;
        couponInUse();
        Show("betPanel_mc.FTC", true);
        Show("betPanel_mc.FTC.showmsg_mc", false);
    } else {
        Show("betPanel_mc.FTC", false);
    }
}

void EQTableMain::ClearPreviousRace() {
    // Runs before the round's reset in START_BET, so where both touch a clip or counter the later
    // reset has the last word. The parent is checked first, as the stage may already have been
    // taken off the table.
    if (g_GameStage->parent() == this) removeChild(g_GameStage.get());
    removeRace();
    // The two auto-play buttons slide back to their betting places.
    auto autoBtn = Clip("playerPanel_mc.autoPlay_btn");
    auto afsBtn = Clip("playerPanel_mc.AFS_mc");
    rt::Tween::to(autoBtn, 1, {{"x", 270}, {"y", -187}});
    rt::Tween::to(afsBtn, 1, {{"x", 96}, {"y", -187}});
    betChip_mc->setVisible(true);
    if (g_getGold) {
        if (auto shell = ezGetMainLoop()) shell->tryCallMethod("JudgeShowRateBox");
    }
    if (classicICON->parent() == g_GameStage.get()) g_GameStage->removeChild(classicICON.get());
    if (showGoldRace_mc) {
        if (auto* p = showGoldRace_mc->parent()) p->removeChild(showGoldRace_mc.get());
        showGoldRace_mc = nullptr;
    }
    for (auto* c : {&raceBG_mc, &betPanel_mc, &betTime_mc, &betChip_mc, &list_mc}) (*c)->setVisible(true);
    // The balance does not cover the first chip, so auto play ends and the panel moves to frame 3.
    // In a round without AFS, step 13 then finds g_autoPlay false and empties the cells.
    if (g_totalChip < g_chipBtn[0]) {
        autoBtn->gotoAndStop(1);
        g_autoPlay = false;
        g_betStatus = 1;
        g_firstTime = true;
        playerPanel_mc->gotoAndStop(3);
        Frame("playerPanel_mc.exchang_btn", rt::Value(3));
    }
    replay_mc->gotoAndStop(1);
    ResetHorsesToStart();
    g_iWaitSteps = 0;
    g_Wait4Start = 0;
    g_one = 0;
    g_two = 0;
}

// ---- the countdown -----------------------------------------------------------------------------

void EQTableMain::BetCountdownStep() {
    // Time is counted in loop steps of 0.02 seconds, fifty to a second, and not read from a clock;
    // g_stop freezes it.
    if (!g_stop) ++g_iWaitSteps;
    g_Wait4Start = static_cast<double>(g_iWaitSteps) * 0.02;
    // Whole hundredths, so that the steps add up exactly.
    const double remaining = std::round((g_GameTimer - g_Wait4Start) * 1e6) / 1e6;
    char buf[32];
    // Always two decimals, because timeLeftGameStart tells the number of digits from the text's
    // length.
    std::snprintf(buf, sizeof buf, "%.2f", remaining);
    timeLeft = buf;
    // A negative rest is not drawn: "-0.02" has five characters like "12.34", and its minus sign
    // would be taken for the tens digit.
    if (remaining >= 0) timeLeftGameStart(timeLeft);
    // g_one lets the cue sound once, and only in a window that still has 35 seconds or more left.
    if (remaining >= 35 && g_one == 0) {
        PlaySound(BGM5, "BETE02");
        g_one = 1;
    }
    if (remaining > 8 && remaining < 11 && g_two == 0) {
        PlaySound(BGM5, "BETE06");
        g_two = 1;
    }
    // Betting is barred for the last five seconds while the digits go on counting down.
    if (remaining <= 5) g_nowBeting = false;
    // The small tolerance absorbs the rounding in steps times 0.02, which could otherwise delay
    // the end by one step. g_end makes this block run once per window.
    if (!g_end && g_Wait4Start >= g_GameTimer - 1e-9) {
        g_end = true;
        g_one = 0;
        g_two = 0;
        g_stop = true;
    }
}

void EQTableMain::timeLeftGameStart(const std::string& sTime) {
    auto tens = Clip("betTime_mc.timeLeft_4");
    auto ones = Clip("betTime_mc.timeLeft_3");
    if (!tens || !ones || sTime.empty()) return;
    // "12.34" selects frames h1 and h2; the shorter "7.50" below selects h0 and h7.
    if (sTime.size() == 5) {
        tens->gotoAndStop(rt::Value(std::string("h") + sTime[0]));
        ones->gotoAndStop(rt::Value(std::string("h") + sTime[1]));
    } else if (sTime.size() < 5) {
        tens->gotoAndStop(rt::Value("h0"));
        ones->gotoAndStop(rt::Value(std::string("h") + sTime[0]));
    } else {
        tens->gotoAndStop(rt::Value("h0"));
        ones->gotoAndStop(rt::Value(std::string("h") + sTime[0]));
    }
}

// ---- betting closes ----------------------------------------------------------------------------

void EQTableMain::recv_EQN2CLT_NTF_STOP_BET_PL(const rt::Json&) {
    if (g_loadend) {
        PlaySound(bgm03_mc, "EQE05");
        PlaySound(BGM5, "BETE07");
    }
    RaceMap1600_mc->setVisible(true);
    for (const char* d : {"betTime_mc.timeLeft_3", "betTime_mc.timeLeft_4"}) {
        auto digit = Clip(d);
        digit->setDynamicProperty("value", rt::Value("0"));
        digit->gotoAndStop(rt::Value("h0"));
    }
    betTime_mc->setVisible(false);
    const int32_t look = playerPanel_mc->currentFrame();
    // Leaving frame 2 or 3 for the betting look means choosing the button again: the AFS button
    // only outside ticket rounds, or the auto-play button when auto play runs without AFS.
    if (look == 2 || look == 3) {
        playerPanel_mc->gotoAndStop(1);
        Frame("playerPanel_mc.exchang_btn", rt::Value(1));
        if (g_autoPlay) {
            if (g_AFS_open) {
                if (g_isTicket == 0) Show("playerPanel_mc.AFS_mc", true);
            } else {
                Show("playerPanel_mc.autoPlay_btn", true);
            }
        } else if (g_AFS_open && g_isTicket == 0) {
            Show("playerPanel_mc.AFS_mc", true);
        }
    }
    betEnd();
    // Leaves the list without entries; it may be indexed by cell again only after START_BET has
    // assigned kCells values.
    g_betCoin.clear();
}

void EQTableMain::betEnd() {
    auto inner = At("ticketList_mc.ticketList_mc");
    if (!inner) throw rt::Error("no ticket list");
    // All slots are hidden first, so tickets of the previous round cannot remain when fewer cells
    // carry a stake now.
    for (int s = 1; s <= kCells; ++s) {
        if (auto slot = At("ticket_" + std::to_string(s), inner.get())) slot->setVisible(false);
    }
    int32_t slot = 0;
    for (int k = 1; k <= kCells; ++k) {
        auto label = Text("betPanel_mc.btn" + std::to_string(k) + ".coin");
        const int64_t stake = LabelValue(label);
        // Added before the slot is looked up, so a stake counts even if its ticket clip is absent.
        g_betMoney += stake;
        if (stake == 0) continue;
        ++g_count;
        // Slots fill without gaps: stakes on cells 3 and 20 appear in ticket_1 and ticket_2.
        ++slot;
        auto s = At("ticket_" + std::to_string(slot), inner.get());
        if (!s) continue;
        s->setVisible(true);
        auto text = [&](std::string_view p) { return std::dynamic_pointer_cast<rt::TextField>(At(p, s.get())); };
        if (auto t = text("coin")) t->setText(label->text());
        if (auto t = text("odd")) t->setText(OddsText(g_odds[static_cast<size_t>(k - 1)]));
        if (auto t = text("raceNumber.raceNumber")) t->setText(CellLabel(k));
        // Cells 1 to 8 use their own number, the others the first character of their label. That
        // character must be a digit, or stoi throws and the rest of the list is not drawn.
        int32_t colour = k <= 8 ? k : std::stoi(CellLabel(k).substr(0, 1));
        if (k == 36) colour = 8;
        if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(At("raceColor", s.get()))) c->gotoAndStop(colour);
    }
}

}  // namespace modules::race
