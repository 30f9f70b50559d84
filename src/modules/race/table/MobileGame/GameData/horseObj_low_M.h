// One runner's motion along the track: its state, the segment factors the race start hands it and
// its position, stepped by the race loop in fixed 0.02 s steps. It moves its sprite along x and
// raises the table's replay mark, finish flags and freeze; it draws nothing and decides no order:
// the server's factors make the race end in the server's order.
#pragma once

#include <cstdint>
#include <memory>

#include "modules/race/table/MobileGame/GameData/bitmapPlay.h"

namespace modules::race {

class EQTableMain;

class horseObj_low_M {
public:
    // Track boundaries, in race-stage units.
    static constexpr double kBurst1End = 1500, kBurst2End = 3500, kTurnStart = 5200, kTurnEnd = 8200,
                            kStamina1End = 9700, kStamina2End = 11700, kReplayMark = 12335,
                            kFinish = 12722, kHardStop = 150000;
    static constexpr double kReplaySPTime = 166.6;

    // ---- binding ---------------------------------------------------------------------------
    // The table is the owner of this model and outlives it; doDel drops both references.
    void setMyHorse(std::shared_ptr<bitmapPlay> Horse, EQTableMain* MainRoot);
    void doDel();

    // ---- position, state and factors -------------------------------------------------------
    void setXY(double X, double Y) { m_X = X, m_Y = Y; }
    double getX() const { return m_X; }
    double getY() const { return m_Y; }
    void setState(int32_t State) { m_State = State; }
    int32_t getState() const { return m_State; }
    void setRunRace(int32_t RunRace) { m_iRunRace = RunRace; }
    int32_t getRunRace() const { return m_iRunRace; }
    void setBurst1(double v) { m_fBurst1 = v; }
    void setBurst2(double v) { m_fBurst2 = v; }
    void setBurst3(double v) { m_fBurst3 = v; }
    void setTurnAcc(double v) { m_fTurnAcc = v; }
    void setStamina1(double v) { m_fStamina1 = v; }
    void setStamina2(double v) { m_fStamina2 = v; }
    void setStamina3(double v) { m_fStamina3 = v; }
    void setSPTime(int32_t SPTime) { m_HorseSPTime = SPTime; }
    void setGold(int32_t gold) { m_gold = gold; }
    void setOrder(int32_t Order) { m_iOrder = Order; }
    int32_t getOrder() const { return m_iOrder; }
    // Kept only: none of them changes the motion.
    void setBurst(double v) { m_fBurst = v; }
    void setStamina(double v) { m_fStamina = v; }
    void setModifySP(double v) { m_fModifySP = v; }

    // ---- stepping --------------------------------------------------------------------------
    // One step of `DeltaTime` seconds; the segment is the one the step starts in.
    void DoLoop(double DeltaTime);
    // The sprite's x at the track x less the camera; its y and gallop are left alone.
    void updatePos();
    void stopFrame();
    void playFrame();
    void SaveForReplay();
    void Replay();
    bool getDestination() const { return m_destination; }
    bool getDestination2() const { return m_destination2; }

    int32_t m_State = 0;
    int32_t m_iRunRace = 8;
    int32_t m_iOrder = 0;
    double m_fTurnAcc = 1;
    double m_fBurst1 = 0, m_fStamina1 = 0, m_fBurst2 = 0, m_fStamina2 = 0, m_fBurst3 = 0,
           m_fStamina3 = 0;
    double m_X = 0, m_Y = 0;
    double m_fSaveStamina = 0, m_fSaveX = 0, m_fSaveY = 0;
    double m_HorseSPTime = 500;
    std::shared_ptr<bitmapPlay> m_Horse;
    EQTableMain* m_MainRoot = nullptr;
    bool m_bStopFrame = false;
    int32_t m_gold = 0;
    bool m_destination = false;
    bool m_destination2 = false;
    double m_fBurst = 0, m_fStamina = 0, m_fModifySP = 0, m_fElapsed = 0;

private:
    void Advance(double dt, double factor) { m_X += dt * factor * m_HorseSPTime; }
    void FinishChecks();
    void ReplayFinishCheck();
};

}  // namespace modules::race
