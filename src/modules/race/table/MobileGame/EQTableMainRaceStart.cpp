// The race start: the race kind, the ninth horse, each runner's factors in the server's finishing
// order, the starting gates, the player's jackpot tickets and the opening; and the replay notice
// that prepares the settlement's star-player list.
#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <set>

#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/anim/Tween.h"

namespace modules::race {

namespace {

// A server number a row may hold: one that converts to a whole number (no infinity, nothing
// beyond what 64 bits hold, which would move a horse by nonsense or convert undefined).
bool InRange(const rt::Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{std::numeric_limits<int64_t>::max()};
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) < 9e18;
}

// Element `i` of a row as a whole number; anything else reads 0.
int64_t RowInt(const rt::Json& row, size_t i) {
    if (!row.is_array() || i >= row.size() || !InRange(row[i])) return 0;
    const rt::Json& v = row[i];
    if (v.is_number_integer()) return v.get<int64_t>();
    return static_cast<int64_t>(v.get<double>());
}

// A factor travels in hundredths.
double Factor(const rt::Json& row, size_t i) { return static_cast<double>(RowInt(row, i)) / 100; }

// The places of a finishing-order row the race reads (the horse, then its factors; place 1 and
// anything past 8 are the server's own), and of the ninth horse's row (its factors only).
constexpr size_t kRankRead[] = {0, 2, 3, 4, 5, 6, 7, 8};
constexpr size_t kGoldRead[] = {2, 3, 4, 6, 7, 8};

// A row holds a number in range at every place read; what it holds elsewhere is not checked.
template <size_t N>
bool NumberRow(const rt::Json& row, const size_t (&read)[N]) {
    if (!row.is_array()) return false;
    return std::all_of(std::begin(read), std::end(read),
                       [&](size_t i) { return i < row.size() && row[i].is_number() && InRange(row[i]); });
}

// The finishing order is runnable: 8 rows with numbers where they are read, naming horses 1 to 8
// once each, and the ninth horse's row in a race that has one. Otherwise why not, for the message.
std::string RowsFault(const rt::Json& rows, const rt::Json& gold, bool bNinth) {
    if (!rows.is_array() || rows.size() != 8) return "rank_no_list_S is not 8 rows";
    std::set<int64_t> seen;
    for (const rt::Json& row : rows) {
        if (!NumberRow(row, kRankRead)) return "a row of rank_no_list_S is short, not numbers or out of range";
        const int64_t horse = RowInt(row, 0);
        if (horse < 1 || horse > 8 || !seen.insert(horse).second) return "rank_no_list_S does not name horses 1 to 8";
    }
    if (bNinth && !NumberRow(gold, kGoldRead)) return "gold_measure is short or not numbers";
    return {};
}

void SetFactors(horseObj_low_M& m, const rt::Json& row, int32_t lane) {
    m.setBurst1(Factor(row, 2));
    m.setBurst2(Factor(row, 3));
    m.setBurst3(Factor(row, 4));
    m.setTurnAcc(EQTableMain::GetT(lane));
    m.setStamina1(Factor(row, 6));
    m.setStamina2(Factor(row, 7));
    m.setStamina3(Factor(row, 8));
}

}  // namespace

void EQTableMain::recv_EQN2CLT_NTF_START_RACE_PL(const rt::Json& pkt) {
    // A race of a round this visit did not see open is not shown.
    if (!g_newGame) return;
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    // A block that fails shows its number and why, keeps the panel's status, and the next runs.
    auto block = [&](const char* sHead, const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            MessageTop(sHead + std::string(e.what()));
            if (auto ok = Clip("g_Message.ok")) ok->setVisible(true);
            return false;
        }
    };
    // 1. - 6.
    Guard("START_RACE tip", [&] { Show("betPanel_mc.FTC.tip_mc", false); });
    if (!g_again) {
        for (const auto& c : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
                 RaceMap1600_mc, dummy_mc, showOP_mc, startTime, replay_mc, ShowReplay, classicICON, light_mc1})
            g_GameStage->addChild(c);
    }
    addChildAt(g_GameStage, 0);
    list_mc->setVisible(true);
    ticketList_mc->setVisible(true);
    for (auto* c : {&g_Account, &betPanel_mc, &betChip_mc, &raceBG_mc, &startTime}) (*c)->setVisible(false);
    for (size_t i = 0; i < 8 && i < g_MyHorseArray.size(); ++i) {
        if (auto& h = g_MyHorseArray[i]) {
            h->setVisible(true);
            h->wait();
        }
    }
    Guard("START_RACE buttons", [&] {
        rt::Tween::to(Clip("playerPanel_mc.autoPlay_btn"), 1, {{"x", 510}, {"y", -100}});
        rt::Tween::to(Clip("playerPanel_mc.AFS_mc"), 1, {{"x", 350}, {"y", -100}});
    });
    g_again = true;
    destination = false;
    destination2 = false;
    g_stop = false;
    g_bFreeze = false;

    // Block 1: the race kind. A prize type the table does not know runs as a normal race.
    block("0賽馬比賽錯誤:", [&] {
        PlaySound(bgm01_mc, "EQM04");
        g_prize_type = static_cast<int32_t>(r.Int("prize_type"));
        g_gold_measure = r.Array("gold_measure");
        g_jackpot_has = r.Int("jackpot_has") != 0;
        g_jackpot_hst_id = r.Int("jackpot_hst_id");
        g_rank_no_list = r.Array("rank_no_list_S");
        g_fivestar_has = r.Int("fivestar_has") != 0;
        g_classic_times = static_cast<int32_t>(r.Int("classic_times"));
        const bool bNinth = g_prize_type == 1;
        g_raceType = g_prize_type >= 0 && g_prize_type <= 3 ? g_prize_type : 0;
        g_HorseNum = bNinth ? 9 : 8;
        for (size_t i = 0; i < 8 && i < g_ObjArray.size(); ++i)
            if (g_ObjArray[i]) g_ObjArray[i]->setGold(bNinth ? 9 : 0);
        if (!bNinth) return;
        if (showGoldRace_mc && showGoldRace_mc->parent()) showGoldRace_mc->parent()->removeChild(showGoldRace_mc.get());
        showGoldRace_mc = Make("myShowGoldRace_mc", "showGoldRace_mc");
        showGoldRace_mc->setY(-120);
        showGoldRace_mc->setVisible(false);
        addChild(showGoldRace_mc);
        if (!g_MyLayerControl) g_MyLayerControl = std::make_unique<MyLayerControl>(dummy_mc);
        if (g_MyHorseArray.size() < 9) g_MyHorseArray.resize(9);
        if (g_ObjArray.size() < 9) g_ObjArray.resize(9);
        if (auto& old = g_MyHorseArray[8]) {
            g_MyLayerControl->RemoveChild(old);
            old->doDel();
        }
        auto sprite = std::make_shared<bitmapPlay>(Make("myHorse", ""), 9, true, g_random);
        sprite->type = "GOLD";
        g_MyLayerControl->AddChild(sprite, 0);
        sprite->setX(g_startX - 600);
        sprite->setY(g_startY - 320);
        sprite->slow = 1.5;
        g_MyHorseArray[8] = sprite;
        auto model = std::make_shared<horseObj_low_M>();
        model->setMyHorse(sprite, this);
        model->setXY(sprite->x(), sprite->y());
        model->setRunRace(8);
        SetFactors(*model, g_gold_measure, 8);
        model->setSPTime(500);
        model->setModifySP(1);
        g_ObjArray[8] = model;
        for (auto& m : g_ObjArray)
            if (m) m->setGold(9);
    });

    // Block 2: the finishing order and each runner's factors, from rows checked first so that
    // nothing later reads a row that is not there.
    const std::string fault = RowsFault(g_rank_no_list, g_gold_measure, g_prize_type == 1);
    const bool bRunnable = block("1賽馬比賽錯誤:", [&] {
        if (!fault.empty()) throw rt::Error(fault);
        for (size_t a = 0; a < 8; ++a) {
            const rt::Json& row = g_rank_no_list[a];
            const int64_t horse = RowInt(row, 0);
            g_rankArr[a] = static_cast<int32_t>(horse);
            g_horseS[size_t(horse - 1)] = {{"B", RowInt(row, 2)},  {"B2", RowInt(row, 3)}, {"B3", RowInt(row, 4)},
                                           {"T", RowInt(row, 5)},  {"S", RowInt(row, 6)},  {"S2", RowInt(row, 7)},
                                           {"S3", RowInt(row, 8)}};
            // A later row replaces the best only when strictly greater: the better place keeps a tie.
            if (RowInt(row, 5) > g_bestT) {
                g_bestT = RowInt(row, 5);
                g_bestTName = horse;
            }
            if (RowInt(row, 7) > g_bestS) {
                g_bestS = RowInt(row, 7);
                g_bestSName = horse;
            }
        }
        for (size_t a = 0; a < 8; ++a) {
            const rt::Json& row = g_rank_no_list[a];
            const auto lane = static_cast<size_t>(RowInt(row, 0) - 1);
            if (lane < g_ObjArray.size() && g_ObjArray[lane]) SetFactors(*g_ObjArray[lane], row, int32_t(lane));
        }
        for (size_t i = 0; i < 8 && i < g_MyHorseArray.size(); ++i) {
            if (auto& h = g_MyHorseArray[i]) {
                h->setVisible(true);
                h->wait();
            }
        }
    });

    // Block 3: the starting gates, under the race stage's two top-most children.
    block("2賽馬比賽錯誤:", [&] {
        if (g_fences_mc && g_fences_mc->parent()) g_fences_mc->parent()->removeChild(g_fences_mc.get());
        g_fences_mc = Make("fences_mc", "g_fences_mc");
        g_fences_mc->setX(55);
        g_fences_mc->setY(15);
        g_GameStage->addChildAt(g_fences_mc, std::max(0, g_GameStage->numChildren() - 2));
    });

    // Block 4: the jackpot tickets, then the opening.
    block("3 ERROR:", [&] {
        g_JPcount = 0;
        for (int n = 0; n < 12; ++n) Show("ticketList_mc.jpticket_" + std::to_string(n), false);
        const rt::Json& tickets = pkt.contains("player_tickets") ? pkt["player_tickets"] : rt::Json();
        if (tickets.is_array()) {
            for (size_t n = 0; n < tickets.size(); ++n) {
                ++g_JPcount;
                if (n >= 12) continue;
                const rt::Json& entry = tickets[n];
                std::string digits;
                if (entry.is_array() && entry.size() > 1 && entry[1].is_array())
                    for (const rt::Json& d : entry[1]) digits += d.is_string() ? d.get<std::string>() : d.dump();
                const std::string slot = "ticketList_mc.jpticket_" + std::to_string(n);
                Show(slot, true);
                SetText(slot + ".jp_txt", digits);
            }
        }
        // Rows the race cannot run on have had their message: the table waits for the next round.
        if (!bRunnable) return;
        g_GameStage->addChild(showOP_mc);
        // The show's own fields: the horses' names and star ratings its plates present.
        // (The show's class binds them; a bare clip takes them as its own properties.)
        auto field = [&](const std::string& sName, const rt::Value& value) {
            if (!showOP_mc->setProperty(sName, value)) showOP_mc->setDynamicProperty(sName, value);
        };
        for (size_t h = 0; h < 8; ++h) {
            field("rname" + std::to_string(h + 1), rt::Value(g_txt_rname[h]));
            field("star" + std::to_string(h + 1), rt::Value(g_star[h]));
        }
        showOP_mc->setVisible(true);
        showOP_mc->gotoAndPlay(2);
        // Each name clip to its horse's name frame, each on its own: a name the art has no frame
        // for leaves that clip as it was and the others are set all the same.
        for (size_t h = 0; h < 8; ++h) {
            Guard("START_RACE name " + std::to_string(h + 1), [&] {
                auto name = Clip("showOP_mc.rname_" + std::to_string(h + 1));
                if (!name) throw rt::Error("no name clip");
                if (name->hasLabel(g_txt_rname[h])) name->gotoAndStop(rt::Value(g_txt_rname[h]));
            });
        }
        g_one = 0;
        g_GameStatus = 6;
    });
    PlaySound(bgm03_mc, "EQE12");
}

void EQTableMain::recv_EQN2CLT_NTF_SHOW_REPLAY_PL(const rt::Json& pkt) {
    Guard("SHOW_REPLAY", [&] {
        Show("g_Account.showStarList", false);
        for (int i = 1; i <= 3; ++i) SetText("g_Account.showStarList.starPlayer" + std::to_string(i), "");
        g_Account->gotoAndStop(1);
        Frame("g_Account.account", rt::Value(1));
        Show("g_Account.account", false);
        const rt::Json& list = pkt.contains("jackpot_fivestar") ? pkt["jackpot_fivestar"] : rt::Json();
        if (list.is_array() && !list.empty()) {
            g_Account->setX(0 - g_moveGameStageX / 2);
            g_showStarList = true;
            const bool bJackpot = list[0].is_array() && RowInt(list[0], 0) == 0;
            Frame("g_Account.showStarList", rt::Value(bJackpot ? 2 : 1));
            for (size_t i = 0; i < list.size(); ++i) {
                const rt::Json& e = list[i];
                const std::string name = e.is_array() && e.size() > 1 && e[1].is_string() ? e[1].get<std::string>() : "";
                if (i < 3) SetText("g_Account.showStarList.starPlayer" + std::to_string(i + 1), name);
                // The player's own win is shown by the settlement itself.
                if (name == g_nickname) g_showStarList = false;
            }
        } else {
            g_Account->setX(55 - g_moveGameStageX / 2);
            g_showStarList = false;
        }
    });
}

}  // namespace modules::race
