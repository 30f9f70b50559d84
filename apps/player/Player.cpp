#include "apps/player/Roads.h"

namespace pc {

bool Player::PressIfArmed(rt::DisplayObject* control) {
    return control && Armed(control) && Press(*control);
}

bool Player::PressGameMenuButton(rt::DisplayObject* infoBar) {
    rt::DisplayObject* button = infoBar ? ChildAt(*infoBar, "InfoBar_mc.Fun12_mc") : nullptr;
    return button && AsButton(*button) && Press(*button);
}

namespace {

// Each order of the roads: by the place they name for it, ties by name, without those that take
// no part in it.
std::vector<Road*> Ordered(const std::vector<RoadEntry>& entries,
                           const std::vector<std::unique_ptr<Road>>& roads,
                           int32_t RoadPlaces::*place) {
    std::vector<size_t> at;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].places.*place != kNowhere) at.push_back(i);
    std::sort(at.begin(), at.end(), [&](size_t l, size_t r) {
        const RoadEntry& a = entries[l];
        const RoadEntry& b = entries[r];
        return a.places.*place != b.places.*place ? a.places.*place < b.places.*place
                                                  : a.name < b.name;
    });
    std::vector<Road*> ordered;
    for (size_t i : at) ordered.push_back(roads[i].get());
    return ordered;
}

}  // namespace

Player::Player(Script& script, PlayerState& state, bool demo, bool atWindow)
    : script_(script), w_(state), demo_(demo), atWindow_(atWindow) {
    const std::vector<RoadEntry> entries = ListedRoads();
    RoadHands hands{script, state, *this};
    for (const RoadEntry& entry : entries) roads_.push_back(entry.make(hands));
    frameOrder_ = Ordered(entries, roads_, &RoadPlaces::frame);
    checkOrder_ = Ordered(entries, roads_, &RoadPlaces::check);
    summaryOrder_ = Ordered(entries, roads_, &RoadPlaces::summary);
}

Player::~Player() = default;

void Player::Frame(const std::string& work, bool loginShown, bool held) {
    // Headless, the demo plays the player (unless a test holds him); at a window the person does.
    // Before the login screen there is no table, lobby or gateway packet for the demo's world to
    // answer: its driver starts with the login screen, and costs the start-up nothing.
    const RoadFrame frame{work,          loginShown, demo_ && !atWindow_ && !held,
                          demo_ && loginShown, demo_, atWindow_};
    for (Road* road : frameOrder_) road->Frame(frame);
    // The demo's last step is the last road's: the run that lasts as long as its road ends then.
    if (frame.playing && frame.driven && !ended_ &&
        std::all_of(roads_.begin(), roads_.end(), [](const auto& road) { return road->Done(); })) {
        ended_ = true;
        script_.End();
    }
}

std::string Player::Shortfall() const {
    for (const Road* road : checkOrder_)
        if (std::string shortfall = road->Shortfall(); !shortfall.empty()) return shortfall;
    return {};
}

void Player::NoteLiveness(const std::string& sScreen) {
    PlayerState& w = w_;
    for (const auto& seen : w.liveness)
        if (seen.first == sScreen) return;
    const testkit::Liveness live = testkit::CheckLiveness(*w.root, w.stage);
    w.liveness.emplace_back(sScreen, live.canAct ? std::string() : live.why);
    if (!live.canAct) Say("liveness: " + sScreen + ": " + live.why);
}

std::string Player::LivenessLine() const {
    const PlayerState& w = w_;
    if (w.liveness.empty()) return "  liveness: no game's zone screen was visited";
    std::string dead, screens;
    for (const auto& [screen, why] : w.liveness) {
        screens += (screens.empty() ? "" : ", ") + screen;
        if (!why.empty()) dead += (dead.empty() ? "" : "; ") + screen + ": " + why;
    }
    if (dead.empty()) return "  liveness: every visited screen can be acted on (" + screens + ")";
    return "  liveness: dead ends: " + dead;
}

std::string Player::LastZoneScreen() const {
    return w_.liveness.empty() ? std::string() : w_.liveness.back().first;
}

std::vector<std::string> Player::SummaryLines() const {
    std::vector<std::string> lines;
    for (const Road* road : summaryOrder_) road->Summary(lines);
    lines.push_back(LivenessLine());
    return lines;
}

}  // namespace pc
