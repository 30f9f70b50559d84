#include "apps/player/Roads.h"

namespace pc {

// The demo's player in the lobby: once the game menu is shown and the demo game's row (or a part
// of it) is armed and in reach, a press on that row; the menu hands its game to the game switch.
// In the game's lobby, under its info bar, the lobby's own screens follow.
void Player::PlayDemoLobby() {
    PlayerState& w = w_;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(w.root->g_mLobbyUI_mc.get());
    if (!lobby || w.root->bc_g_mGCTParam->iLoadingStatus > 1) return;
    if (w.gameTapped) {
        NotePokerZone();
        const std::shared_ptr<rt::DisplayObject> infoBar = lobby->GetLobbyUI();
        if (!w.enteredGame.empty() && infoBar && PlayDemoLobbyScreens(*infoBar) &&
            DemoStoreVisitOpen(w.store))
            PlayDemoStore(w.store, *infoBar);  // store: as a phone, after the lobby's screens
        return;
    }
    const std::shared_ptr<rt::DisplayObject> menu = lobby->GetModuleRoot("GameList");
    if (!menu || !menu->stage() || !Showing(menu.get())) return;
    if (!w.menuShown) {
        w.menuShown = true;
        w.menuShownAt = PlayerMs();
        Say("lobby: the game menu is shown");
    }
    // The login's second part (the jackpots the menu and the zone list show) is handed out a
    // step after the login; a person reads the menu before choosing, so the zone list's first
    // show has it. A login without one goes on after a while.
    if (w.root->g_mMainInfo->mLogin2.empty() && PlayerMs() - w.menuShownAt < 2000) return;
    // The social-talk module's icon and channel first, while the menu waits.
    const SocialTalkHands talkHands{[this](const std::string& l) { Say(l); }, &w.stage,
                                    w.socialTalkWorld.pongs.get(), PlayerMs()};
    if (!w.socialTalk.Frame(*w.root, talkHands)) return;
    const testkit::DemoGame& game = testkit::DemoGames::kGames[0];
    rt::DisplayObject* row = ChildAt(*menu, testkit::DemoGames::MenuRowPath(game));
    std::vector<rt::InteractiveObject*> armed;
    if (row) ShownButtons(*row, armed);
    if (armed.empty() || !Press(*row)) return;
    w.gameTapped = true;
    Say("lobby: demo presses the game menu's row of " + std::string(game.sName) + " (" +
        game.sGameType + ")");
}

namespace {

// The lobby's road: the game menu's row, then the lobby's own screens, the social-talk module's
// icon and channel, a phone's store and the social window (Lobby.cpp, LobbyScreens.cpp,
// SocialTalk.cpp, Store.cpp, Social.cpp).
class LobbyRoad final : public Road {
public:
    explicit LobbyRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        if (frame.playing && frame.work == "LobbyUI") player_.PlayDemoLobby();
    }

    std::string Shortfall() const override {
        const PlayerState& w = w_;
        if (!w.menuShown) return "the demo did not reach the lobby's game menu";
        if (w.enteredGame.empty()) return "the demo did not enter a game";
        if (w.infoBar.empty()) return "the demo did not see the info bar's player panel";
        if (w.checkIn.empty()) return "the demo did not see the check-in panel filled";
        if (w.missions.empty()) return "the demo did not see the missions panel filled";
        if (w.wheel.empty()) return "the demo did not see the wheel filled";
        if (w.lobbyStep <= kWheelClosedStep) return "the demo did not close the wheel";
        if (w.profileCard.empty()) return "the demo did not see the profile card filled";
        if (w.lobbyStep <= kLastLobbyStep) return "the demo did not close the profile card";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        const PlayerState& w = w_;
        lines.push_back("  game menu: " + Mark(w.menuShown) + " (the game row pressed)");
        for (const std::string& line : w.socialTalk.SummaryLines()) lines.push_back(line);
        lines.push_back(
            "  game: " + (w.enteredGame.empty() ? Mark(false) : "entered " + w.enteredGame) +
            " (its modules loaded, the game list asked, the zone list asked)");
        lines.push_back(DemoStoreSummary(w.store));
        for (const std::string& line : DemoStorePurchaseSummary(w.store)) lines.push_back(line);
        lines.push_back("  info bar: " + Seen(w.infoBar));
        lines.push_back("  check-in: " + Seen(w.checkIn));
        lines.push_back("  missions: " + Seen(w.missions));
        lines.push_back("  wheel: " + Seen(w.wheel));
        lines.push_back("  profile card: " + Seen(w.profileCard));
        for (const std::string& line : DemoSocialSummary(w.social)) lines.push_back(line);
    }

private:
    Player& player_;
    const PlayerState& w_;
};

const RoadRegistration kLobbyRoad("lobby", {.frame = 200, .check = 200, .summary = 200},
                                  MakeRoad<LobbyRoad>);

}  // namespace

}  // namespace pc
