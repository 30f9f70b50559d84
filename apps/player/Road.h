// A road of the scripted player and the one ordered list of roads it runs. A road file defines
// its road (with the road's own state) and adds it to the list by a RoadRegistration at namespace
// scope, naming its places: where it runs in the frame, where its check stands among the end's
// checks of a road stopped short, where its summary lines go. The player makes each listed road
// once and runs the list in those places, so a new road is a new file; nothing else names it.
// The order is the places' alone (ties by name), never the order the files happen to start in.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class Player;
class Script;
struct PlayerState;

// ---- places ---------------------------------------------------------------------------------
// A road's place in each of the three orders; kNowhere: it takes no part in that one.
inline constexpr int32_t kNowhere = std::numeric_limits<int32_t>::max();
struct RoadPlaces {
    int32_t frame = kNowhere;    // its step at each frame
    int32_t check = kNowhere;    // its check of what the road should have seen
    int32_t summary = kNowhere;  // its summary lines
};

// ---- one frame ------------------------------------------------------------------------------
struct RoadFrame {
    const std::string& work;  // the shell's work
    bool loginShown;          // the login screen has shown
    // Headless, the scripted player plays (unless a test holds him); at a window the person does.
    bool playing;
    // The demo world answers, from the login screen on (before it there is nothing to answer).
    bool driven;
    bool demo;      // the demo world is up
    bool atWindow;  // a person plays at a window
};

// ---- a road ---------------------------------------------------------------------------------
class Road {
public:
    virtual ~Road() = default;
    // The road's next step, when its moment has come.
    virtual void Frame(const RoadFrame& frame) { (void)frame; }
    // The road has nothing more to do: a headless demo ends once every listed road is done.
    virtual bool Done() const { return true; }
    // Where the road stopped short, or empty.
    virtual std::string Shortfall() const { return {}; }
    // The road's summary lines (each with its two leading blanks).
    virtual void Summary(std::vector<std::string>& lines) const { (void)lines; }
};

// What a road is made with: the script it acts through, the demo state and world, and the player
// whose shared steps (the liveness note, the game menu's button) the roads use.
struct RoadHands {
    Script& script;
    PlayerState& state;
    Player& player;
};

using RoadMaker = std::unique_ptr<Road> (*)(RoadHands& hands);
template <class R>
std::unique_ptr<Road> MakeRoad(RoadHands& hands) {
    return std::make_unique<R>(hands);
}

struct RoadEntry {
    std::string_view name;
    RoadPlaces places;
    RoadMaker make = nullptr;
};

// ---- the list -------------------------------------------------------------------------------
// A road in the list while the object lives: a road file holds one at namespace scope; a test may
// hold one for its run. Roads listed when a player is made are that player's.
class RoadRegistration {
public:
    RoadRegistration(std::string_view name, RoadPlaces places, RoadMaker make);
    ~RoadRegistration();
    RoadRegistration(const RoadRegistration&) = delete;
    RoadRegistration& operator=(const RoadRegistration&) = delete;

private:
    const RoadEntry* entry_;
};

// The listed roads, in the order they were added (the player orders them by place).
std::vector<RoadEntry> ListedRoads();

}  // namespace pc
