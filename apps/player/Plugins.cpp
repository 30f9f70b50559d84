#include "apps/player/Roads.h"

namespace pc {

// ---- game plug-ins ------------------------------------------------------------------------------

// Each game's settings and mission plug-ins, once the lobby's module chain has loaded both.
void Player::NoteGamePlugins() {
    PlayerState& w = w_;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(w.root->g_mLobbyUI_mc.get());
    const std::string game = w.root->g_mOrbParam->sGameType;
    if (!lobby || game.empty() || game == w.pluginGame) return;
    const auto setting = lobby->GetModuleRoot("SettingUI");
    const auto mission = lobby->GetModuleRoot("MissionUI");
    if (!setting || !mission) return;
    // Until the chain has loaded the new game's packages, the last game's are still there.
    const std::string settingClass(setting->className());
    for (const std::string& noted : w.pluginsLoaded)
        if (noted.rfind(settingClass + " ", 0) == 0) return;
    w.pluginGame = game;
    const std::string names = std::string(setting->className()) + " and " + std::string(mission->className()) +
                              " (" + game + ")";
    w.pluginsLoaded.push_back(names);
    Say("lobby: the module chain loaded the game's settings and mission plug-ins " + names +
        " from the demo patch server");
}

// In the dice lobby, over the zone's table list: the info bar's missions button, the claim of
// the prize that waits, the medal animation once the demo gateway's player record confirms it,
// the list's close; then the service menu's settings, the sound switched off and the leave
// button, which saves it; then the service menu closed.
void Player::PlayDemoDicePlugins() {
    PlayerState& w = w_;
    app::Main& root = *w.root;
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    const std::shared_ptr<rt::DisplayObject> infoBar = lobby ? lobby->GetLobbyUI() : nullptr;
    if (!lobby || !infoBar || root.bc_g_mGCTParam->iLoadingStatus > 1) return;
    const int64_t since = PlayerMs() - w.pluginStepAt;
    auto viewOf = [&](std::string_view sModule) -> std::shared_ptr<OrbAPI::EasyUI> {
        auto doc = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(lobby->GetModuleRoot(sModule));
        auto view = doc ? doc->ezController() : nullptr;
        return view && view->stage() && Showing(view.get()) ? view : nullptr;
    };
    auto missions = std::dynamic_pointer_cast<OrbAPI::MissionViewBase>(viewOf("MissionUI"));
    auto settings = std::dynamic_pointer_cast<OrbAPI::SettingViewBase>(viewOf("SettingUI"));
    auto* service = FindShown<lobby_screens::ServiceUI>(w.stage);
    auto pressIn = [this](rt::DisplayObject* from, std::string_view path) {
        rt::DisplayObject* control = from ? ChildAt(*from, path) : nullptr;
        return control && AsButton(*control) && Press(*control);
    };
    // The slides of the lobby's sub-screens take half a second.
    constexpr int64_t kSlid = 800;
    auto& setting = *root.bc_g_mLocalSetting;
    switch (w.pluginStep) {
        case 0:
            if (missions) {
                Say("lobby: a prize waits: the lobby opened the dice game's missions by itself");
                break;
            }
            if (lobby->GetNowWorkName() != "Lobby" || since < 500) return;
            if (pressIn(infoBar.get(), "InfoBar_mc.Fun2_mc")) {
                Say("lobby: demo presses the info bar's missions button");
                break;
            }
            // Under the zone's table list the info bar is out of reach (see the service menu).
            if (since < 3000 || !lobby->tryCallMethod("EnterMission")) return;
            Say("lobby: the zone's table list covers the info bar; demo opens the missions through "
                "the lobby's EnterMission, as the info bar's missions button does");
            break;
        case 1:
            if (!missions || since < kSlid) return;
            break;
        case 2: {
            if (!missions || !missions->g_mMissionList.is_array()) return;
            const rt::Json& list = missions->g_mMissionList;
            for (size_t i = 0; i < list.size() && i < 8; ++i) {
                if (!list[i].is_object() || list[i].value("prize_status", -1) != 1) continue;
                if (!pressIn(missions.get(), "MissionInfoUI_mc.MissionFun_mc.Item" +
                                                 std::to_string(i) + "_mc.Fun_mc"))
                    return;
                Say("lobby: the dice game's missions (" + std::string(missions->className()) +
                    ") show step " + std::to_string(missions->g_iMissionStep) + " with " +
                    std::to_string(list.size()) + " missions; demo claims the prize of \"" +
                    list[i].value("activity_desc", "") + "\" (GCT2GWY_REQ_GET_PRIZE)");
                w.pluginStepAt = PlayerMs();
                ++w.pluginStep;
                return;
            }
            return;
        }
        case 3: {
            auto prize = missions ? missions->List()->ViewAt("PrizeUI_mc") : nullptr;
            if (!prize || !prize->visible()) return;
            // The medal's text on one line (a text field keeps its line breaks as "\r").
            std::string medal =
                TextAt(missions.get(), "MissionInfoUI_mc.PrizeUI_mc.Anime_mc.List_mc.Msg_txt");
            std::replace(medal.begin(), medal.end(), '\r', ' ');
            int32_t claimed = 0;
            for (const auto& m : missions->g_mMissionList)
                claimed += m.is_object() && m.value("prize_status", -1) == 2;
            w.diceMissions = std::string(missions->className()) + ": the prize claimed, the demo "
                             "gateway's player record confirmed it (" +
                             std::to_string(claimed) + " claimed), the medal animation for \"" +
                             medal + "\"";
            Say("lobby: the demo gateway's player record confirms the prize; the medal animation "
                "plays for \"" + medal + "\"");
            break;
        }
        case 4: {
            auto prize = missions ? missions->List()->ViewAt("PrizeUI_mc") : nullptr;
            if (!prize || prize->visible()) return;
            if (!pressIn(missions.get(), "MissionInfoUI_mc.MissionFun_mc.Fun0_mc")) return;
            Say("lobby: the medal animation is over; demo closes the missions");
            break;
        }
        case 5:
            if (missions || lobby->GetNowWorkName() != "Lobby" || since < kSlid) return;
            if (pressIn(infoBar.get(), "InfoBar_mc.Fun4_mc")) {
                Say("lobby: demo presses the info bar's service button");
                break;
            }
            // The dice zone's table list covers the whole lobby, its info bar too: the demo asks
            // the lobby for the service menu by name, as the info bar's button does.
            if (!lobby->tryCallMethod("EnterServiceUI")) return;
            Say("lobby: the zone's table list covers the info bar; demo opens the service menu "
                "through the lobby's EnterServiceUI, as the info bar's service button does");
            break;
        case 6:
            if (!service || since < kSlid || !pressIn(service, "ServiceFun_mc.Fun2_mc")) return;
            Say("lobby: demo presses the service menu's settings button");
            break;
        case 7:
            if (!settings || since < kSlid) return;
            if (!pressIn(settings.get(), "FunUI_mc.Fun1_mc")) return;
            Say("lobby: the dice game's settings (" + std::string(settings->className()) +
                ") show; demo presses the sound switch");
            break;
        case 8: {
            auto sound = settings ? settings->childAs<rt::MovieClip>("FunUI_mc.Fun1_mc") : nullptr;
            if (!sound || sound->currentFrame() != 2 || setting.sBGMusic != "0" ||
                setting.sSoundEff != "0" || setting.sVoice != "0")
                return;
            if (!pressIn(settings.get(), "FunUI_mc.Fun0_mc")) return;
            Say("lobby: the sound switch shows off (music, effects and voice at 0); demo presses "
                "the settings' leave button");
            break;
        }
        case 9: {
            // The leave button saved the record: the local save holds the game's levels.
            auto store = rt::SharedObject::getLocal("Setting");
            const rt::Json save = store ? rt::Json::parse(store->data().value("setting", std::string("{}")),
                                                          nullptr, false)
                                        : rt::Json();
            const rt::Json* levels = nullptr;
            if (save.is_object() && save.contains("mLocSetting") && save["mLocSetting"].is_object() &&
                save["mLocSetting"].contains("DCEZON"))
                levels = &save["mLocSetting"]["DCEZON"];
            if (!levels || !levels->is_object() || levels->value("sSoundEff", "") != "0" ||
                levels->value("sBGMusic", "") != "0" || settings || !service || since < kSlid)
                return;
            w.diceSettings = "DCELSettingUI: the sound switched off and saved (music, effects and "
                             "voice at 0 in the local save)";
            w.soundSavedAt = w.mixer.records().size();
            if (!pressIn(service, "ServiceFun_mc.Fun0_mc")) return;
            Say("lobby: the settings slid out, saved (the local save holds the dice game's levels "
                "at 0); demo closes the service menu");
            break;
        }
        case kLastPluginStep:
            if (service || lobby->GetNowWorkName() != "Lobby" || since < kSlid) return;
            break;
        default:
            return;
    }
    w.pluginStepAt = PlayerMs();
    ++w.pluginStep;
}

// Once the dice visit is over: every sound of it since the settings' save played at level 0.
void Player::NoteDiceSound() {
    PlayerState& w = w_;
    if (w.diceBack.empty() || !w.diceSound.empty() || w.diceSettings.empty()) return;
    const auto& records = w.mixer.records();
    size_t plays = 0, loud = 0;
    for (size_t i = w.soundSavedAt; i < records.size(); ++i) {
        if (records[i].what != rt::MixRecord::What::Play) continue;
        ++plays;
        loud += records[i].effective > 0;
    }
    if (plays == 0) return;
    if (loud > 0) {
        // Told once: the summary then names the dice sound as not reached.
        Say("dice: " + std::to_string(loud) + " of the visit's " + std::to_string(plays) +
            " sounds played above level 0");
        w.soundSavedAt = records.size() + 1;
        w.diceSettings.clear();
        return;
    }
    w.diceSound = "the round played with the sound off, as saved: " + std::to_string(plays) +
                  " sounds, each at level 0";
    Say("dice: " + w.diceSound);
}

}  // namespace pc
