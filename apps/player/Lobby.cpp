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

}  // namespace pc
