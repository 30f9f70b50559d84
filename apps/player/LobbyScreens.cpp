#include "apps/player/Roads.h"

namespace pc {

bool Player::PlayDemoLobbyScreens(rt::DisplayObject& infoBar) {
    PlayerState& w = w_;
    app::Main& root = *w.root;
    rt::DisplayObject* menu = root.g_GiftList_mc.get();
    auto pressIn = [this](rt::DisplayObject* from, std::string_view path) {
        rt::DisplayObject* control = from ? ChildAt(*from, path) : nullptr;
        return control && AsButton(*control) && Press(*control);
    };
    auto shown = [](const std::shared_ptr<rt::DisplayObject>& panel) {
        return panel && panel->stage() && Showing(panel.get());
    };
    // A panel up, no loading page over it, and the demo world's text in it: noted and told.
    auto seeFilled = [&](const std::shared_ptr<rt::DisplayObject>& panel, const std::string& text,
                         const std::string& before, const std::string& after,
                         const std::string& what, std::string& into) {
        if (!shown(panel) || root.bc_g_mGCTParam->iLoadingStatus > 1 || text.empty()) return false;
        into = before + text + after;
        Say("lobby: " + what + " shows " + into);
        return true;
    };
    // The gift list's buttons, with the list opened first when it is closed.
    auto pressInGiftList = [&](std::string_view button, const std::string& what) {
        const rt::Value open = menu ? menu->getProperty("g_bOpen") : rt::Value(false);
        if (!(open.isBool() && open.toBool()) || !menu->stage() || !Showing(menu)) {
            if (pressIn(&infoBar, "InfoBar_mc.Fun14_mc"))
                Say("lobby: demo presses the info bar's gift-list button");
            return false;
        }
        if (!pressIn(menu, "bar_mc." + std::string(button))) return false;
        Say("lobby: demo presses the gift list's " + what + " button");
        return true;
    };
    switch (w.lobbyStep) {
        case 0: {
            if (!infoBar.stage() || !Showing(&infoBar)) return false;
            const std::string name = TextAt(&infoBar, "InfoBar_mc.Fun0_mc.Name_txt");
            const std::string coins = TextAt(&infoBar, "InfoBar_mc.Fun0_mc.Coin_txt");
            if (name != w.login.sNickname || Digits(coins) != std::to_string(w.login.iCoin))
                return false;
            w.infoBar = name + ", " + coins + " coins";
            Say("lobby: the info bar shows the player's panel: " + w.infoBar);
            break;
        }
        case 1:
            // The lobby's sign-in check may have opened the panel by itself.
            if (shown(root.g_DailyCheckin_mc)) {
                Say("lobby: the lobby's sign-in check opened the check-in panel");
                break;
            }
            if (!pressInGiftList("Fun0_mc", "check-in")) return false;
            break;
        case 2: {
            if (!shown(root.g_DailyCheckin_mc)) return false;
            const std::string first = TextAt(root.g_DailyCheckin_mc.get(), "day0.txt");
            if (first.empty()) return false;
            w.checkIn = "the week's prizes, day 1: " + first;
            Say("lobby: the check-in panel shows " + w.checkIn);
            break;
        }
        case 3:
            // Each player record has the lobby check the sign-in again, and a reply that today is
            // signed hides the panel: a record that came in just now closed it, so it is opened
            // again from the gift list.
            if (!shown(root.g_DailyCheckin_mc)) {
                Say("lobby: the lobby's next sign-in check closed the check-in panel");
                w.lobbyStep = 1;
                return false;
            }
            if (!Press(*root.g_DailyCheckin_mc)) return false;
            Say("lobby: demo closes the check-in panel");
            break;
        case 4:
            if (shown(root.g_DailyCheckin_mc) || !pressInGiftList("Fun2_mc", "missions"))
                return false;
            break;
        case 5:
            if (!seeFilled(root.g_DayMissionUI, FirstText(*root.g_DayMissionUI, "msg_txt"),
                           "the day's missions from \"", "\"", "the missions panel", w.missions))
                return false;
            break;
        case 6:
            if (!pressIn(root.g_DayMissionUI.get(), "BG_mc")) return false;
            Say("lobby: demo closes the missions panel");
            break;
        case 7:
            if (shown(root.g_DayMissionUI) || !pressInGiftList("Fun1_mc", "wheel")) return false;
            break;
        case 8:
            if (!seeFilled(root.g_LuckyRoulette, TextAt(root.g_LuckyRoulette.get(), "start_mc.txt"),
                           "the spins left: ", "", "the wheel", w.wheel))
                return false;
            break;
        case 9:
            if (!pressIn(root.g_LuckyRoulette.get(), "BG_mc")) return false;
            Say("lobby: demo closes the wheel");
            break;
        case kWheelClosedStep:
            if (shown(root.g_LuckyRoulette)) return false;
            break;
        case kSocialWindowStep:
            // The lobby's social window: the friends button, its tabs, a friend's row that opens
            // the profile card (Social.cpp).
            if (!PlayDemoSocialOpen(w.social, infoBar)) return false;
            break;
        case 12: {
            auto* card = FindShown<lobby_screens::ProfileUI>(w.stage);
            const std::string name = card ? TextAt(card, "Profile_mc.Name_txt") : std::string();
            auto* info = dynamic_cast<rt::DisplayObjectContainer*>(
                card ? ChildAt(*card, "Profile_mc.Info_mc") : nullptr);
            auto loader = info && info->numChildren() > 0
                              ? std::dynamic_pointer_cast<bc::PicLoader>(info->getChildAt(0))
                              : nullptr;
            auto plugin = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(
                loader ? loader->GetSwfControl() : nullptr);
            const std::shared_ptr<OrbAPI::EasyUI> view = plugin ? plugin->ezController() : nullptr;
            // The poker game's statistics: its level, hands and shares, and the login age.
            auto slot = [&](int32_t i) {
                return view ? TextAt(view.get(), "Info" + std::to_string(i) + "_txt") : std::string();
            };
            const std::string stats =
                slot(7).empty() ? std::string()
                                : "level " + slot(0) + ", " + slot(6) + " hands, wins " + slot(7) +
                                      ", losses " + slot(8) + ", last login " + slot(4);
            // Filled, with the game's plug-in drawn in it, and open for a press.
            rt::DisplayObject* close = card ? ChildAt(*card, "Profile_mc.Fun0_mc") : nullptr;
            if (name.empty() || stats.empty() || root.bc_g_mGCTParam->iLoadingStatus > 1 ||
                !close || !AsButton(*close))
                return false;
            w.profileCard = name + " with the game's statistics plug-in " +
                            std::string(plugin->className()) + ", loaded from " + loader->sFileName +
                            " (patched from the demo patch server): " + stats;
            Say("lobby: the profile card shows " + w.profileCard);
            break;
        }
        case 13:
            // The card's next button walks the window's list; then an invitation code and the
            // close tab (Social.cpp).
            if (!PlayDemoSocialWalk(w.social, FindShown<lobby_screens::ProfileUI>(w.stage)))
                return false;
            break;
        case kLastLobbyStep: {
            auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
            if (FindShown<lobby_screens::ProfileUI>(w.stage) || !lobby ||
                lobby->GetNowWorkName() != "Lobby")
                return false;
            break;
        }
        default:
            return true;
    }
    ++w.lobbyStep;
    return false;
}

}  // namespace pc
