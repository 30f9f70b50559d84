#include "apps/player/Roads.h"

namespace pc {

namespace {

std::shared_ptr<modules::poker::TXHZoneUI> PokerZoneOf(app::Main& root) {
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    auto module = lobby ? std::dynamic_pointer_cast<modules::poker::TXHZone>(lobby->GetModuleRoot("ZoneUI"))
                        : nullptr;
    return module ? module->ezControllerAs<modules::poker::TXHZoneUI>() : nullptr;
}

// The table list screen shown and still, with its rows.
modules::poker::TXHZTableUI* SettledTableList(modules::poker::TXHZoneUI& zone, int32_t iSlot) {
    auto* list = dynamic_cast<modules::poker::TXHZTableUI*>(zone.ViewAt("TableUI_mc").get());
    if (!list || zone.g_sNowWorkName != "TableUI" || zone.g_iNowZoneIndex != iSlot ||
        !Showing(list) || list->x() != 0 || list->g_mShowList.empty())
        return nullptr;
    return list;
}

}  // namespace

void Player::NotePokerZone() {
    PlayerState& w = w_;
    if (!w.zoneList.empty()) return;
    auto zone = PokerZoneOf(*w.root);
    if (!zone || !zone->stage()) return;
    if (w.enteredGame.empty()) {
        for (const std::string& text : w.gateway->received()) {
            if (text.find("GCT2GWY_REQ_ZONE_LIST") == std::string::npos ||
                text.find("TXHZON") == std::string::npos)
                continue;
            w.enteredGame = "TXHZON";
            Say("lobby: the game TXHZON is entered: its zone module was asked for the zone list");
            break;
        }
        if (w.enteredGame.empty()) return;
    }
    const auto& slots = zone->g_mZoneInfoList;
    if (!slots[0].bEnabled || !slots[1].bEnabled || !slots[2].bEnabled || !slots[3].bEnabled)
        return;
    w.zoneList = "4 zones of TXHZON, the Hold'em zone " + std::to_string(slots[0].iZoneID) +
                 ", the all-in zone " + std::to_string(slots[1].iZoneID) +
                 ", the tournament zone " + std::to_string(slots[2].iZoneID) +
                 " and the guild-war zone " + std::to_string(slots[3].iZoneID);
    Say("zone: the gateway's zone list shows " + w.zoneList);
}

// The poker zone as a person walks it, each step once its control is shown, armed and in reach:
// the day's notice closed, the jackpot counter's winners panel opened and closed, the Hold'em
// zone entered, the all-in zone's tab, a suggested table touched; the table's own road follows,
// and back in the lobby the zone enters the same zone again.
void Player::PlayDemoZone() {
    PlayerState& w = w_;
    app::Main& root = *w.root;
    const std::string& work = root.bc_g_mGCTParam->sNowWorkName;
    const bool settled = root.bc_g_mGCTParam->iLoadingStatus <= 1;
    auto zone = PokerZoneOf(root);
    // The table's road takes the zone off the stage once play now has sent its join.
    if (!zone || !zone->stage()) {
        // (The side visit's tables may take the zone's controller away for a while.)
        if (w.zoneStep < 7 || (!zone && w.zoneStep != 9)) return;
    }
    auto at = [&](std::string_view path) { return zone ? ChildAt(*zone, path) : nullptr; };
    auto armed = [](rt::DisplayObject* control) {
        return control && control->hasEventListener(rt::MouseEvent::CLICK);
    };
    switch (w.zoneStep) {
        case 0: {
            if (work != "LobbyUI" || !settled || zone->g_sNowWorkName != "ZoneList") return;
            NoteLiveness("the poker zone list");
            rt::DisplayObject* close = at("EventNotice_mc.Fun0_btn");
            // The gift list the lobby's screens left open lies over the zone: a tap beside it.
            const rt::Value open = root.g_GiftList_mc ? root.g_GiftList_mc->getProperty("g_bOpen")
                                                      : rt::Value(false);
            if (open.isBool() && open.toBool()) {
                if (rt::DisplayObject* beside = ChildAt(*root.g_GiftList_mc, "BG_mc"); beside && Press(*beside))
                    Say("lobby: demo closes the gift list with a tap beside it");
                return;
            }
            // So does the lobby's notice board: its close button.
            auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
            if (lobby && lobby->g_mNoteUI_mc && lobby->g_mNoteUI_mc->stage() &&
                Showing(lobby->g_mNoteUI_mc.get())) {
                if (rt::DisplayObject* x = ChildAt(*lobby->g_mNoteUI_mc, "Fun0_mc"); x && Press(*x))
                    Say("lobby: demo closes the lobby's notice board");
                return;
            }
            if (!close || !Showing(close) || !armed(close) || !Press(*close)) return;
            w.zoneNotice = "the day's event notice, open at the zone list's first show of the day, closed";
            Say("zone: the day's event notice is open at the zone list's first show of the day; "
                "demo closes it");
            break;
        }
        case 1: {
            rt::DisplayObject* notice = at("EventNotice_mc");
            rt::DisplayObject* bonus = at("ZoneList_mc.Bonus_mc");
            const int64_t jackpot = zone->g_mBonusCounter.LastValue();
            if ((notice && Showing(notice)) || !bonus || !armed(bonus)) return;
            if (!Press(*bonus)) return;
            // The counter is refreshed at each show of the zone only: the login's second part may
            // come after the first.
            const std::string label = TextAt(zone.get(), "ZoneList_mc.PlayNowBlind_txt");
            Say("zone: the zone list shows play now " +
                (label.empty() ? std::string("(no blind named yet)") : "at " + label) +
                " and the poker jackpot " +
                modules::poker::TXHParam::SetCoinUnitShow(jackpot) +
                " on its rolling counter; demo presses the jackpot counter");
            w.zoneWinners = "the counter pressed";
            break;
        }
        case 2: {
            auto* panel = dynamic_cast<modules::poker::TXHZoneJPRuleUI*>(at("ZoneList_mc.JPRuleUI_mc"));
            if (!panel || !Showing(panel) || !panel->Listening()) return;
            int rows = 0;
            while (!TextAt(panel, "Record_mc.List" + std::to_string(rows) + "_mc.Name_txt").empty()) ++rows;
            if (rows == 0) return;
            rt::DisplayObject* close = ChildAt(*panel, "Fun0_btn");
            if (!close || !Press(*close)) return;
            w.zoneWinners = "the counter's winners panel with " + std::to_string(rows) + " winners, the first " +
                             TextAt(panel, "Record_mc.List0_mc.Name_txt") + " with " +
                             TextAt(panel, "Record_mc.List0_mc.Score_txt");
            Say("zone: the jackpot counter opens the winners panel (GWY2GCT_RSP_MOBILE_RANK_LIST_TXH): " +
                std::to_string(rows) + " winners, the first " +
                TextAt(panel, "Record_mc.List0_mc.Name_txt") + " with " +
                TextAt(panel, "Record_mc.List0_mc.Score_txt") + " coins; demo closes it");
            break;
        }
        case 3: {
            auto* list = dynamic_cast<modules::poker::TXHZZoneListUI*>(at("ZoneList_mc"));
            rt::DisplayObject* panel = at("ZoneList_mc.JPRuleUI_mc");
            rt::DisplayObject* button = at("ZoneList_mc.List_mc.Fun0_btn");
            if (!settled || !list || !list->Listening() || (panel && panel->visible()) || !button ||
                !Press(*button))
                return;
            Say("zone: demo presses the zone list's Hold'em zone");
            break;
        }
        case 4: {
            auto* list = SettledTableList(*zone, 0);
            rt::DisplayObject* tab = at("TableUI_mc.UI_mc.ZoneTab1_mc");
            if (!settled || !list || !tab || !armed(tab)) return;
            const std::string entered = std::to_string(zone->g_iEnterZoneID);
            const size_t shown = list->g_mShowList.size();
            if (!Press(*tab)) return;
            w.zoneTables = "the Hold'em zone " + entered + ": " + std::to_string(shown) + " tables";
            Say("zone: the Hold'em zone " + entered + " is entered: its table list slides in with " +
                std::to_string(shown) +
                " tables (no suggestion mark here above 10,000 coins); demo presses the all-in "
                "zone's tab");
            break;
        }
        case 5: {
            auto* list = SettledTableList(*zone, 1);
            if (!settled || !list) return;
            auto rows = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                zone->ViewAt("TableUI_mc.UI_mc.TableList_mc.List_mc"));
            std::string blind;
            int marked = 0;
            for (size_t i = 0; rows && i < list->g_mShowList.size(); ++i) {
                auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                    rows->getChildByName("TableListItem_" + std::to_string(i)));
                auto mark =
                    row ? std::dynamic_pointer_cast<rt::MovieClip>(row->getChildByName("Suggest_mc")) : nullptr;
                if (!mark || mark->currentFrame() != 2) continue;
                ++marked;
                if (blind.empty()) blind = TextAt(row.get(), "Blind_txt");
            }
            // The table comes by play now, from the zone list: the list's back button first.
            rt::DisplayObject* back = at("TableUI_mc.UI_mc.Fun0_btn");
            const int32_t entered = zone->g_iEnterZoneID;
            if (marked == 0 || !armed(back) || !Press(*back)) return;
            w.zoneTables += "; the all-in zone " + std::to_string(entered) + ": " +
                            std::to_string(list->g_mShowList.size()) +
                            " tables, the suggestion on " + std::to_string(marked) + " of " + blind;
            Say("zone: the all-in zone's table list shows " +
                std::to_string(list->g_mShowList.size()) + " tables with the suggestion on " +
                std::to_string(marked) + " tables of " + blind +
                "; demo goes back to the zone list for play now");
            break;
        }
        case 6: {
            auto* list = dynamic_cast<modules::poker::TXHZZoneListUI*>(at("ZoneList_mc"));
            rt::DisplayObject* play = at("ZoneList_mc.PlayNow_btn");
            if (!settled || zone->g_sNowWorkName != "ZoneList" || !list || !list->Listening() ||
                PlayerMs() - w.zoneStepAt < 1000 || !armed(play) || !Press(*play))
                return;
            const std::string label = TextAt(zone.get(), "ZoneList_mc.PlayNowBlind_txt");
            Say("zone: demo presses play now (" +
                (label.empty() ? std::string("no blind named yet") : "named " + label) + ")");
            break;
        }
        case 7: {
            // Play now enters the fitting zone, slides its table list in and joins its pick.
            std::string table;
            for (const std::string& text : w.gateway->received()) {
                const rt::Json p = rt::Json::parse(text, nullptr, false);
                if (p.is_object() && p.value("proto", "") == "GCT2GWY_REQ_JOIN_TABLE")
                    table = p.value("zone_table_id", "");
            }
            const rt::Json& ext = root.bc_g_mLocalSetting->mExtendParam;
            const std::string blind =
                ext.contains("sPlayNowBlindName") && ext["sPlayNowBlindName"].is_string()
                    ? ext["sPlayNowBlindName"].get<std::string>()
                    : std::string();
            if (table.empty() || zone->g_iNowZoneIndex != 1) return;
            w.zoneTouched = "table " + std::to_string(std::strtoll(table.c_str(), nullptr, 10)) +
                            " (" + blind + ") of the all-in zone " +
                            std::to_string(zone->g_iEnterZoneID) +
                            ", entered and listed by play now";
            Say("zone: play now enters the all-in zone " + std::to_string(zone->g_iEnterZoneID) +
                ", its table list slides in and it joins table " +
                std::to_string(std::strtoll(table.c_str(), nullptr, 10)) + " (" + blind +
                ") (GCT2GWY_REQ_JOIN_TABLE)");
            break;
        }
        case 8: {
            // After the table's road, back in the lobby: the zone leaves and enters its zone again.
            if (w.tableStep <= 5 || work != "LobbyUI" || !settled || !zone) return;
            auto* list = SettledTableList(*zone, 1);
            if (!list || zone->g_iClientAreaIndex != 1) return;
            w.zoneBack = "the all-in zone " + std::to_string(zone->g_iEnterZoneID) +
                         "'s table list (left and entered again, " +
                         std::to_string(list->g_mShowList.size()) +
                         " tables), the jackpot counter now at " +
                         modules::poker::TXHParam::SetCoinUnitShow(zone->g_mBonusCounter.LastValue());
            Say("zone: back in the lobby the zone enters the same zone again: " + w.zoneBack);
            break;
        }
        case 9: {
            // The zone's tournament, guild-war and vault screens (ZoneSide.cpp), then the dice
            // game; the first table's release is watched to its end before another table comes.
            // (Its tables take the zone off the stage for a while.)
            if (w.tableStep <= 7 || !PlayDemoZoneSide(w.zoneSide, zone.get(), *w.gateway, w.mixer))
                return;
            w.diceStepAt = PlayerMs();
            break;
        }
        default:
            return;
    }
    ++w.zoneStep;
    w.zoneStepAt = PlayerMs();
}

namespace {

// The poker zone's road, after the lobby's screens: the day's notice, the jackpot's winners, a
// zone entered, its table lists and a table touched.
class PokerZoneRoad final : public Road {
public:
    explicit PokerZoneRoad(RoadHands& hands) : player_(hands.player), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        const PlayerState& w = w_;
        // The gift list and the zone's event notice lie over the info bar's friends button: the
        // zone's first step closes them before the social window's visit.
        const bool noticeFirst = w.lobbyStep == kSocialWindowStep && w.zoneStep == 0;
        if (frame.playing && (ZoneRoadOpen(w) || noticeFirst)) player_.PlayDemoZone();
    }

    std::string Shortfall() const override {
        const PlayerState& w = w_;
        if (w.zoneList.empty()) return "the demo did not see the game's zone list";
        if (w.zoneNotice.empty()) return "the demo did not close the zone's daily notice";
        if (w.zoneStep <= 2) return "the demo did not see the zone's jackpot winners panel";
        if (w.zoneTouched.empty()) return "the demo did not reach a table by the zone's play now";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        const PlayerState& w = w_;
        lines.push_back("  zone list: " + Seen(w.zoneList));
        lines.push_back("  zone notice: " + (w.zoneNotice.empty() ? Mark(false) : w.zoneNotice));
        lines.push_back("  zone jackpot: " + Seen(w.zoneStep > 2 ? w.zoneWinners : std::string()));
        lines.push_back("  zone table lists: " +
                        Seen(w.zoneTouched.empty() ? std::string() : w.zoneTables));
        lines.push_back("  zone play now: " +
                        (w.zoneTouched.empty() ? Mark(false) : w.zoneTouched));
    }

private:
    Player& player_;
    const PlayerState& w_;
};

// After the table, the same zone entered again (its steps are the zone road's).
class PokerZoneReturnRoad final : public Road {
public:
    explicit PokerZoneReturnRoad(RoadHands& hands) : w_(hands.state) {}

    std::string Shortfall() const override {
        if (w_.zoneBack.empty()) return "the demo did not see the zone enter the same zone again";
        return {};
    }

    void Summary(std::vector<std::string>& lines) const override {
        lines.push_back("  zone return: " + (w_.zoneBack.empty() ? Mark(false) : "back at " + w_.zoneBack));
    }

private:
    const PlayerState& w_;
};

const RoadRegistration kPokerZoneRoad("poker zone", {.frame = 300, .check = 300, .summary = 300},
                                      MakeRoad<PokerZoneRoad>);
const RoadRegistration kPokerZoneReturnRoad("poker zone return", {.check = 500, .summary = 500},
                                            MakeRoad<PokerZoneReturnRoad>);

}  // namespace

}  // namespace pc
