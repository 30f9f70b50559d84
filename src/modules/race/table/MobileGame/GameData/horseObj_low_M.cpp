/*
 * Steps one runner through a state machine: 0 waits for the table's game status 0, 1 covers the
 * bursts, 3 and 4 the turn, 5 the stamina segments with the finish checks, 6 just runs on and 8 is
 * the replay. DoLoop advances the track position first and then places the sprite relative to the
 * table's camera. Replay() restores what SaveForReplay() stored, so the save has to come first.
 */
#include "modules/race/table/MobileGame/GameData/horseObj_low_M.h"

#include "modules/race/table/MobileGame/EQTableMain.h"

namespace modules::race {

void horseObj_low_M::setMyHorse(std::shared_ptr<bitmapPlay> Horse, EQTableMain* MainRoot) {
    m_Horse = std::move(Horse);
    m_MainRoot = MainRoot;
}

void horseObj_low_M::doDel() {
    m_Horse = nullptr;
    m_MainRoot = nullptr;
}

void horseObj_low_M::DoLoop(double DeltaTime) {
    EQTableMain* t = m_MainRoot;
    // A frozen replay stops time for every horse, the sprite included.
    if (!t || t->g_bFreeze) return;
    // The position before the move picks the factor: with factor 1 and speed 500, a 0.02 s step
    // from 1495 adds 10 under m_fBurst1, and m_fBurst2 takes over at 1505.
    const double x = m_X;
    switch (m_State) {
        case 0:
            if (t->g_GameStatus == 0) {
                m_destination = false;
                m_destination2 = false;
                m_State = 1;
                if (m_Horse) m_Horse->run();
            }
            break;
        case 1:
            Advance(DeltaTime, x < kBurst1End ? m_fBurst1 : x < kBurst2End ? m_fBurst2 : m_fBurst3);
            if (x > kTurnStart) m_State = 3;
            break;
        case 3:
            Advance(DeltaTime, m_fTurnAcc);
            if (x >= kTurnEnd) m_State = 4;
            break;
        case 4:
            Advance(DeltaTime, m_fTurnAcc);
            m_State = 5;
            break;
        case 5:
            Advance(DeltaTime, x <= kStamina1End ? m_fStamina1 : x <= kStamina2End ? m_fStamina2 : m_fStamina3);
            FinishChecks();
            break;
        case 6:
            Advance(DeltaTime, m_fStamina3);
            break;
        case 8:
            Advance(DeltaTime, m_fStamina3);
            ReplayFinishCheck();
            break;
        default:
            break;
    }
    m_fElapsed += DeltaTime;
    updatePos();
}

void horseObj_low_M::FinishChecks() {
    EQTableMain& t = *m_MainRoot;
    if (m_X > kReplayMark && m_iOrder == 0 && t.g_Action == 0) t.g_Action = 1;
    if (m_X > kFinish) {
        // The ninth horse keeps running in the home straight, checking again every step.
        if (m_iRunRace >= 0 && m_iRunRace <= 7) m_State = 6;
        if (m_iOrder == 0) {
            t.destination = true;
            m_destination = true;
        }
        // With m_gold 9 the table's flag goes up in whatever place the horse finishes; otherwise
        // only order 0 raises it, and order 1 sets no flag at all.
        if (m_gold == 9) {
            t.destination = true;
            m_destination = true;
            if (m_iOrder > 0) m_destination2 = true;
        } else if (m_iOrder >= 2) {
            m_destination2 = true;
        }
    }
    if (m_X > kHardStop) m_State = 6;
}

void horseObj_low_M::ReplayFinishCheck() {
    if (m_X <= kFinish) return;
    const bool placed = m_gold == 9 ? m_iOrder == 0 : (m_iRunRace >= 0 && m_iRunRace <= 7 && m_iOrder <= 1);
    // The freeze makes every horse's DoLoop return at its top; state 6 follows whether placed or
    // not, so the finish is tested once per replay.
    if (placed) m_MainRoot->g_bFreeze = true;
    m_State = 6;
}

void horseObj_low_M::updatePos() {
    if (m_Horse && m_MainRoot) m_Horse->setX(m_X - m_MainRoot->g_ViewX);
}

void horseObj_low_M::stopFrame() {
    if (m_bStopFrame || !m_Horse) return;
    m_Horse->rstop();
    m_bStopFrame = true;
}

void horseObj_low_M::playFrame() {
    if (!m_bStopFrame || !m_Horse) return;
    // run() draws a new random position, so the gallop need not resume on the frozen image.
    m_Horse->run();
    m_bStopFrame = false;
}

void horseObj_low_M::SaveForReplay() {
    m_fSaveX = m_X;
    m_fSaveY = m_Y;
    m_fSaveStamina = m_fStamina3;
}

void horseObj_low_M::Replay() {
    m_X = m_fSaveX;
    m_Y = m_fSaveY;
    m_fStamina3 = m_fSaveStamina;
    // About a third of the default 500: factor 1 over 0.02 s moves 3.332 units instead of 10.
    m_HorseSPTime = kReplaySPTime;
    m_State = 8;
}

}  // namespace modules::race
