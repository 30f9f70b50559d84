// The race loop's statuses after the betting countdown: the opening and its start countdown, the
// two legs of the race with the camera and the caller, the finish with its flashes and badges, and
// the replay with its two freezes. Every clock here is a sum of 0.02 s steps.
#include <exception>

#include "modules/race/table/MobileGame/EQTableMain.h"

namespace modules::race {

namespace {

// Fifty steps make one second of race time. The clocks count calls, not real time, so late calls
// slow the race down instead of making it skip a stage.
constexpr double kDt = 0.02;

// Element `i` of row `row` of the finishing order, 0 when it is not a number.
double RankField(const rt::Json& rows, size_t row, size_t i) {
    // Rows and columns are checked before they are indexed, so a short or malformed finishing
    // order reads as 0 instead of failing in the middle of a race.
    if (!rows.is_array() || row >= rows.size() || !rows[row].is_array() || i >= rows[row].size()) return 0;
    const rt::Json& v = rows[row][i];
    return v.is_number() ? v.get<double>() : 0;
}

void Play(const std::shared_ptr<rt::MovieClip>& c, const rt::Value& from) {
    if (!c) return;
    c->setVisible(true);
    c->gotoAndPlay(from);
}

}  // namespace

void EQTableMain::AdvanceCamera() {
    // The move is cut to whole pixels at each step: speed 1 gives 10, 1.15 gives 11.5 and so 11,
    // 1.38 gives 13. A small change of speed may therefore change nothing, and the position
    // thresholds of both legs are reached at these whole-pixel rates.
    g_ViewX += static_cast<int32_t>(kDt * 500 * g_Case1Speed);
}

void EQTableMain::CallerChance(const std::string& sName) {
    // Each call has two recordings, the plain name and the one ending in S, as in OS01 and OS01S;
    // a draw of 0 picks the plain one.
    PlaySound(BGM5, g_random->nextInRange(0, 2) == 0 ? sName : sName + "S");
}

// Fires the light on the race map each time, and the one over the view, light_mc1, only when bView
// is set.
void EQTableMain::Flash(bool bView) {
    Guard("Flash", [&] { Play(Clip("RaceMap1600_mc.raceMap4.light_mc"), rt::Value(1)); });
    if (bView) Play(light_mc1, rt::Value(1));
}

// Runs one step of the current status. A race goes 6, 0, 2, 4, 5: opening, first leg, main leg,
// finish, replay. Each step sets the next status itself and resets the counters it hands over,
// since g_one, g_close and g_Wait4Start are shared and mean something different in each status.
void EQTableMain::RaceStep() {
    if (!g_newGame) return;
    switch (g_GameStatus) {
        case 6: OpeningStep(); break;
        case 0: FirstLegStep(); break;
        case 2: MainLegStep(); break;
        case 4: FinishStep(); break;
        case 5: ReplayStep(); break;
        case 1:
            for (auto& m : g_ObjArray)
                if (m) m->DoLoop(kDt);
            break;
        default: break;
    }
}

void EQTableMain::OpeningStep() {
    for (auto& m : g_ObjArray)
        if (m) m->DoLoop(kDt);
    g_Wait4Start += kDt;
    // The opening's beats follow the clip's own frames.
    const int32_t f = showOP_mc->currentFrame();
    if (f == 9 || f == 15 || f == 21 || f == 28 || f == 35 || f == 42 || f == 49 || f == 56)
        PlaySound(bgm04_mc, "EQE13");
    if (f == 143) PlaySound(bgm03_mc, "EQE12");
    // The first pass clears what an earlier race left in the clock, so the times below count from
    // the opening's first step. Setting g_one to 1 arms the countdown.
    if (g_one == 0) {
        g_two = 0;
        if (g_Account->parent()) g_Account->parent()->removeChild(g_Account.get());
        g_Wait4Start = 0;
        g_stop = false;
        g_one = 1;
    }
    // Takes startTime to index count - 3: with 10 children that is 7, leaving 8 and 9 above it.
    // The lower bound of 0 covers a stage with fewer than three children.
    auto countdown = [&](const char* sLabel) {
        // Just beneath the race view's two top-most children.
        if (startTime->parent() == g_GameStage.get())
            g_GameStage->setChildIndex(startTime.get(), std::max(0, g_GameStage->numChildren() - 3));
        startTime->setVisible(true);
        startTime->gotoAndPlay(rt::Value(sLabel));
    };
    // The clock stays past each mark once reached, so g_one lets each beat fire once and in order:
    // 3 at 7 s, 2 at 8 s, 1 at 9 s, GO at 9.5 s.
    if (g_Wait4Start >= 7 && g_one == 1) {
        mark->setVisible(false);
        countdown("start3");
        PlaySound(bgm06_mc, "EQE06");
        g_one = 2;
    }
    if (g_Wait4Start >= 8 && g_one == 2) {
        PlaySound(bgm06_mc, "EQE06");
        startTime->gotoAndPlay(rt::Value("start2"));
        g_one = 3;
    }
    if (g_Wait4Start >= 9 && g_one == 3) {
        PlaySound(bgm06_mc, "EQE06");
        startTime->gotoAndPlay(rt::Value("start1"));
        g_one = 4;
    }
    if (g_Wait4Start >= 9.5 && g_one == 4) {
        PlaySound(bgm03_mc, "EQE07");
        PlaySound(bgm01_mc, "EQM02");
        startTime->gotoAndPlay(rt::Value("GO"));
        Guard("Opening gates", [&] {
            for (int g = 1; g <= 8; ++g) {
                auto gate = g_fences_mc ? std::dynamic_pointer_cast<rt::MovieClip>(
                                              g_fences_mc->getChildByName("fences" + std::to_string(g)))
                                        : nullptr;
                // A missing gate ends the loop, so the gates after it are left closed.
                if (!gate) throw rt::Error("no fences" + std::to_string(g));
                gate->gotoAndStop(2);
            }
        });
        g_one = 5;
    }
    // The race starts 0.2 s after GO. g_one and the clock return to 0 because the first leg counts
    // its own stages from there.
    if (g_Wait4Start >= 9.7) {
        g_GameStatus = 0;
        g_Wait4Start = 0;
        g_Action = 0;
        g_one = 0;
    }
}

void EQTableMain::FirstLegStep() {
    for (auto& m : g_ObjArray)
        if (m) m->DoLoop(kDt);
    SortHorseRank();
    g_Wait4Start += kDt;
    RaceMap1600_mc->setX(g_MapOffset - g_ViewX);
    AdvanceCamera();
    if (g_one == 0) {
        g_Case1Speed = 1;
        // The eight burst out of the gates at double speed; the ninth keeps its own.
        for (size_t i = 0; i < 8 && i < g_ObjArray.size(); ++i)
            if (g_ObjArray[i]) g_ObjArray[i]->setBurst1(2);
        CallerChance("OS01");
        startTime->setVisible(false);
        g_one = 1;
    }
    // The double burst lasts until the clock passes 0.15 s, about eight steps. Then each runner
    // gets its own factor, sent in hundredths: 135 becomes 1.35. Row k of the order belongs to
    // horse g_rankArr[k], whose lane is one less; a 0 there wraps to a huge lane and fails the
    // bounds test.
    if (g_Wait4Start >= 0.15 && g_one == 1) {
        for (size_t k = 0; k < 8; ++k) {
            const auto lane = static_cast<size_t>(g_rankArr[k] - 1);
            if (lane < g_ObjArray.size() && g_ObjArray[lane])
                g_ObjArray[lane]->setBurst1(RankField(g_rank_no_list, k, 2) / 100);
        }
        g_one = 2;
    }
    if (g_Wait4Start > 1 && g_one == 2) g_one = 3;
    if (g_Wait4Start >= 2 && g_one == 3) {
        g_Case1Speed = 1.15;
        if (g_raceType == 1) {
            PlaySound(bgm06_mc, "EQE09");
            PlaySound(bgm04_mc, "EQN01");
            if (showGoldRace_mc && showGoldRace_mc->stage()) Play(showGoldRace_mc, rt::Value(2));
        } else if (g_raceType == 2 || g_raceType == 3) {
            PlaySound(bgm06_mc, "EQE08");
            g_GameStage->addChild(classicICON);
            classicICON->setVisible(true);
            // Only multipliers 2 to 4 start a classicX label; with another value the icon is shown
            // without being sent to one.
            if (g_classic_times >= 2 && g_classic_times <= 4)
                classicICON->gotoAndPlay(rt::Value("classicX" + std::to_string(g_classic_times)));
        }
        g_one = 4;
    }
    if (g_Wait4Start >= 3 && g_one == 4) {
        classicICON->setX(620);
        classicICON->setY(75);
        classicICON->setScaleX(0.6);
        classicICON->setScaleY(0.6);
        g_one = 5;
    }
    // Only a normal race has this call; in the other kinds g_one stays at 5 until the leg ends.
    if (g_Wait4Start >= 4.5 && g_raceType == 0 && g_one == 5) {
        PlaySound(BGM5, "OS02_" + std::to_string(rank1));
        g_one = 6;
    }
    if (g_fences_mc) {
        g_fences_mc->setX(g_fences_mc->x() - 15);
        // The window is 500 pixels wide and a step moves the view by about 11, so it cannot be
        // jumped over. Clearing the pointer stops the gates being moved on later steps.
        if (g_ViewX > 1000 && g_ViewX <= 1500) {
            if (g_fences_mc->parent()) g_fences_mc->parent()->removeChild(g_fences_mc.get());
            g_fences_mc = nullptr;
        }
    }
    // g_close must reach 2 in this leg: the main leg takes its first replay snapshot only from
    // that value.
    if (g_ViewX > 1500 && g_close == 0) g_close = 1;
    if (g_ViewX > 3500 && g_close == 1) g_close = 2;
    if (g_ViewX >= 5200) {
        if (g_raceType == 1 && showGoldRace_mc) {
            if (showGoldRace_mc->parent()) showGoldRace_mc->parent()->removeChild(showGoldRace_mc.get());
            showGoldRace_mc = nullptr;
        }
        // The finish flag is cleared before the main leg, and g_close is deliberately not reset
        // here, as its value carries over.
        g_Case1Speed = 1.05;
        destination = false;
        g_GameStatus = 2;
        g_Wait4Start = 0;
        g_one = 0;
    }
}

void EQTableMain::MainLegStep() {
    for (auto& m : g_ObjArray)
        if (m) m->DoLoop(kDt);
    g_Wait4Start += kDt;
    if (g_one == 0) {
        g_Wait4Start = 0;
        g_one = 1;
    }
    if (g_Wait4Start >= 3 && g_one == 1) {
        PlaySound(BGM5, "OS06_" + std::to_string(rank1));
        g_one = 2;
    }
    SortHorseRank();
    auto snapshot = [&] {
        for (int32_t i = 0; i < g_HorseNum && size_t(i) < g_ObjArray.size(); ++i)
            if (g_ObjArray[size_t(i)]) g_ObjArray[size_t(i)]->SaveForReplay();
    };
    // A step moves the view by about 10 pixels, so this 100-pixel window is always hit. g_close
    // then moves to 3, which keeps the snapshot from being taken again on the next steps.
    if (g_ViewX >= 8200 && g_ViewX <= 8300 && g_close == 2) {
        snapshot();
        g_Case1Speed = 1;
        g_close = 3;
    }
    if (g_ViewX > 8200 && g_close == 3) {
        if (g_bestSName != 0) PlaySound(BGM5, "OS07_" + std::to_string(g_bestSName));
        g_close = 4;
    }
    if (g_ViewX >= 10000 && g_one == 2) {
        CallerChance("OS08");
        g_one = 3;
    }
    if (g_ViewX > 9700) {
        // A g_Action of 1 asks for a fresh snapshot; setting it to 2 makes sure it is taken once.
        if (g_Action == 1) {
            snapshot();
            g_Action = 2;
        }
        // The last stretch: the sprites get a slow value of 1.6 while the camera speeds up to
        // 1.38, or 13 pixels a step.
        if (g_close == 4) {
            for (int32_t i = 0; i < g_HorseNum && size_t(i) < g_MyHorseArray.size(); ++i)
                if (g_MyHorseArray[size_t(i)]) g_MyHorseArray[size_t(i)]->slow = 1.6;
            g_Case1Speed = 1.38;
            g_close = 5;
        }
    }
    if (g_ViewX > 11700 && g_close == 5) g_close = 6;
    AdvanceCamera();
    RaceMap1600_mc->setX(g_MapOffset - g_ViewX);
    if (g_ViewX >= 12325) {
        if (destination && g_one == 3) {
            PlaySound(bgm03_mc, "EQE20");
            Flash(false);
        }
        // g_close goes back to 0 as well this time, because the finish uses it to count its own
        // banner stages.
        g_GameStatus = 4;
        g_one = 0;
        g_close = 0;
        g_Wait4Start = 0;
    }
}

void EQTableMain::FinishStep() {
    for (auto& m : g_ObjArray)
        if (m) m->DoLoop(kDt);
    // Only runners of this race are asked, so a ninth model left from an earlier race cannot end
    // one with eight. The flags are only ever raised here, so one runner is enough to set each.
    for (int32_t i = 0; i < g_HorseNum && size_t(i) < g_ObjArray.size(); ++i) {
        auto& m = g_ObjArray[size_t(i)];
        if (!m) continue;
        if (m->getDestination()) destination = true;
        if (m->getDestination2()) destination2 = true;
    }
    if (destination && g_one == 0) {
        PlaySound(bgm03_mc, "EQE20");
        Flash(true);
        g_one = 1;
    }
    if (destination2 && g_two == 0) {
        PlaySound(bgm03_mc, "EQE20");
        Flash(true);
        PlaySound(BGM5, "OS09_" + std::to_string(g_rankArr[0]));
        Play(startTime, rt::Value(31));
        Guard("Finish badges", [&] {
            // A badge's frame is the horse's number plus one, so horse 3 shows frame 4. The ninth
            // horse is the exception with frame 11; it takes first place and the best of the other
            // eight moves to second.
            const bool bNinth = g_prize_type == 1;
            Frame("startTime.rank1", rt::Value(bNinth ? 11 : g_rankArr[0] + 1));
            Frame("startTime.rank2", rt::Value(bNinth ? g_rankArr[0] + 1 : g_rankArr[1] + 1));
        });
        g_two = 1;
    }
    g_Wait4Start += kDt;
    if (g_Wait4Start > 4 && g_close == 0) {
        startTime->setVisible(false);
        Play(ShowReplay, rt::Value(2));
        CallerChance("OS10");
        PlaySound(bgm06_mc, "EQE11");
        g_close = 1;
    }
    if (g_Wait4Start > 4 && g_close == 1) {
        ShowReplay->setVisible(false);
        g_close = 2;
    }
    if (g_Wait4Start > 4.5 && g_close == 2) {
        startTime->setVisible(false);
        ShowReplay->setVisible(true);
        g_close = 3;
    }
    if (g_Wait4Start > 5 && g_close == 3) {
        ShowReplay->setVisible(false);
        g_close = 4;
    }
    if (g_Wait4Start > 5.5 && g_close == 4) {
        ShowReplay->setVisible(true);
        g_close = 5;
    }
    // Everything below waits for more than 6 s, by which time the g_close stages above have run
    // through to 5.
    if (g_Wait4Start <= 6) return;
    if (g_close == 5) {
        ShowReplay->setVisible(false);
        g_stop = true;
        if (auto& music = g_mBGM[bgm01_mc]) music->tryCallMethod("SetVolume", {rt::Value(int64_t{g_soundVolume})});
        PlaySound(bgm01_mc, "EQM03");
        Guard("Replay banner", [&] {
            // The banner's own fields: it shows them from its frames.
            // The banner's class binds these fields; a bare clip takes them as its own properties.
            auto field = [&](const std::string& sName, const rt::Value& value) {
                if (!replay_mc->setProperty(sName, value)) replay_mc->setDynamicProperty(sName, value);
            };
            auto plate = [&](int n, const std::string& sName, int64_t iNumber) {
                field("rname" + std::to_string(n), rt::Value(sName));
                field("rnumber" + std::to_string(n), rt::Value(iNumber));
            };
            // The number comes from the finishing order and the name from the number; a row that
            // reads 0 gives an empty name instead of an index out of range.
            auto horse = [&](size_t row) { return static_cast<int64_t>(RankField(g_rank_no_list, row, 0)); };
            auto name = [&](int64_t h) { return h >= 1 && h <= 8 ? g_txt_rname[size_t(h - 1)] : std::string(); };
            if (g_HorseNum == 9) {
                plate(1, std::string(kNinthHorseName), 9);
                plate(2, name(horse(0)), horse(0));
            } else {
                plate(1, name(horse(0)), horse(0));
                plate(2, name(horse(1)), horse(1));
            }
            replay_mc->setVisible(true);
        });
        g_close = 6;
    }
    // Starts the replay: each model is told to replay, its sprite is slowed to 4, and the counters
    // restart for the freezes that ReplayStep counts with g_one.
    for (int32_t i = 0; i < g_HorseNum && size_t(i) < g_ObjArray.size(); ++i)
        if (g_ObjArray[size_t(i)]) g_ObjArray[size_t(i)]->Replay();
    for (int32_t i = 0; i < g_HorseNum && size_t(i) < g_MyHorseArray.size(); ++i)
        if (g_MyHorseArray[size_t(i)]) g_MyHorseArray[size_t(i)]->slow = 4;
    g_close = 0;
    g_Wait4Start = 0;
    g_one = 0;
    g_GameStatus = 5;
}

void EQTableMain::ReplayStep() {
    for (auto& m : g_ObjArray)
        if (m) m->DoLoop(kDt);
    if (g_Wait4Start > 1 && g_close == 0) {
        startTime->setVisible(false);
        g_close = 1;
    }
    // g_one is odd while a freeze with a plate is running and even between freezes: 0 to 1 to 2
    // for the first, 2 to 3 to 4 for the second. Above 4 the flag no longer stops the runners.
    if (g_bFreeze && g_one <= 4) {
        auto racing = [&](auto&& f) {
            for (int32_t i = 0; i < g_HorseNum && size_t(i) < g_ObjArray.size(); ++i)
                if (g_ObjArray[size_t(i)]) f(*g_ObjArray[size_t(i)]);
        };
        racing([](horseObj_low_M& m) { m.stopFrame(); });
        g_StopTime += kDt;
        // Shows the banner from the given frame with a sound and a flash. The extra time step
        // makes a freeze with a plate last about 24 steps, not 25.
        auto plate = [&](int32_t iFrame) {
            replay_mc->gotoAndPlay(iFrame);
            PlaySound(bgm06_mc, "EQE10");
            Flash(true);
            g_StopTime += kDt;
        };
        if (g_one == 0) {
            plate(2);
            g_one = 1;
        } else if (g_one == 2) {
            plate(7);
            g_one = 3;
        }
        // After half a second g_one moves on, the flag drops and the runners' frames play again.
        // Clearing g_StopTime gives the next freeze its full length.
        if (g_StopTime >= 0.5) {
            ++g_one;
            g_StopTime = 0;
            g_bFreeze = false;
            racing([](horseObj_low_M& m) { m.playFrame(); });
        }
    }
    // The best factors are cleared for the next race, whose start replaces them only with strictly
    // greater values; an old best left here could keep out a new one.
    g_bestT = g_bestTName = g_bestS = g_bestSName = 0;
    // The replay clock runs on during a freeze too.
    g_Wait4Start += kDt;
}

}  // namespace modules::race
