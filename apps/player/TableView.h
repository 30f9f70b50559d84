// The demo's look at the poker table as a player sees it: what the table's own layers drew during
// the hand (read from their display objects each frame, never from the controller's records), and
// the scripted player's social steps at the table. It keeps only what it saw; the player calls it
// once a frame while the table module is shown and reads its lines for the summary.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace modules::poker {
class TXHGameUI;
}
namespace rt {
class DisplayObject;
class Stage;
}  // namespace rt
namespace testkit {
class TestGateway;
struct DemoTableWorld;
}  // namespace testkit

namespace pc {

// What the scripted player may do at the table, lent by the run for one frame.
struct TableViewHands {
    std::function<bool(rt::DisplayObject&)> press;  // a finger on the control, where in reach
    std::function<void(const std::string&)> say;     // one "pc:" line
    rt::Stage* stage = nullptr;                      // for a finger held down
    testkit::TestGateway* gateway = nullptr;         // the demo gateway (null at a window)
    const testkit::DemoTableWorld* world = nullptr;
    int64_t now = 0;  // the loop's clock, ms
    bool scripted = true;  // the scripted player plays (false: a person at the window)
};

class TableViewWatch {
public:
    // ---- one frame ---------------------------------------------------------------------------
    // Samples the layers and, for the scripted player, takes the next social step when its
    // moment has come.
    void Frame(const modules::poker::TXHGameUI& table, const TableViewHands& hands);
    // A table left: the next table starts a fresh look.
    void Forget();

    // ---- what was seen ---------------------------------------------------------------------
    // What the layers drew in the hand, once the result steps have ended; empty before.
    std::string HandDrawn() const;
    // The social steps seen, in order, one summary line each.
    std::vector<std::string> SocialLines() const;
    // The think-time ring was seen at a seat.
    bool RingSeen() const { return !ring_.empty(); }

private:
    void Sample(const modules::poker::TXHGameUI& table);
    void PlaySocial(const modules::poker::TXHGameUI& table, const TableViewHands& hands);
    void SampleEffects(const modules::poker::TXHGameUI& table);
    std::string SeatName(const modules::poker::TXHGameUI& table, int32_t iShow) const;

    // The hand's drawing.
    int32_t dealerAt_ = -1;
    std::vector<int32_t> spotlight_;  // the show indexes the spotlight stood at, in turn
    bool spotlightOff_ = false;       // gone again after it was seen
    std::vector<int32_t> ring_;
    std::map<int32_t, std::vector<std::string>> bets_;  // show index -> the bet labels in front of it
    int32_t flights_ = 0;
    bool flying_ = false;
    std::string pot_;  // the pot pile's label once the bets were swept
    bool swept_ = false;
    std::set<int32_t> dealt_;
    std::array<std::string, 2> mine_{};
    std::array<std::string, 5> board_{};
    std::set<int32_t> buttons_;
    std::string callLabel_;
    std::vector<std::string> raiseMenu_;
    std::set<int32_t> winLit_, winCounted_, faceUp_;
    bool stepsEnded_ = false;
    std::string handDrawn_;
    std::map<int32_t, std::string> names_;  // show index -> nickname, as the seats showed them

    // The social steps: the next one, when it began, and what each saw.
    int32_t socialStep_ = 0;
    int64_t socialAt_ = -1;
    std::vector<std::string> candidates_;
    int64_t triedAt_ = -1;                   // the last press on a close button
    std::weak_ptr<rt::DisplayObject> held_;  // the name panel under the held finger
    int32_t giftFrom_ = -1, moodSeat_ = -1, bubbleSeat_ = -1;
    std::string giftPicture_, moodPicture_, bubbleText_;
    std::set<std::string> soldiers_;  // the raid's soldier clips seen
    std::string choice_, gift_, mood_, raid_, card_, summary_;
    std::string raidPanel_;  // what the raid panel showed, told with the soldiers seen
    std::set<std::string> told_;
};

}  // namespace pc
