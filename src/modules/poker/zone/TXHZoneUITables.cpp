// The table list, the automatic table choices (the auto-seat request the table leaves behind and
// play now), the join and match requests and replies, the repeated match and the hand-over of a
// granted table to the shell.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/zone/TXHZoneUI.h"

namespace modules::poker {

namespace {

using MobileLobby::LobbyData::GameParam;
using MobileLobby::LobbyData::SettingParam;
using Rows = std::vector<std::shared_ptr<TXHZTableListParam>>;
using Pick = std::shared_ptr<TXHZTableListParam>;

// The fallback for a missing result or table level. It equals neither 0 nor a code in StoreCode,
// so a reply without a result takes the failure path.
constexpr int64_t kNoResult = std::numeric_limits<int64_t>::min();

// A seatable table has company and a seat left. Zero players is Empty instead, and nine or more is
// neither, which the rules treat as full.
bool Seatable(const TXHZTableListParam& t) {
    return t.iPlayers >= 1 && t.iPlayers <= 8;
}
bool Empty(const TXHZTableListParam& t) {
    return t.iPlayers <= 0;
}

// The sort is stable, so tables of one blind keep their order in the list. It reorders the
// caller's rows in place and dereferences each one, so no row may be null.
void SortByBlind(Rows& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Pick& a, const Pick& b) { return a->iBlind < b->iBlind; });
}

// The busiest seatable table of blind b in the run that starts at its first seatable table.
Pick RuleA(const Rows& rows, int32_t b) {
    // Starts at the first seatable table of the blind, not at the first table of it, so full or
    // empty tables ahead of it are passed over.
    size_t i = 0;
    while (i < rows.size() && !(rows[i]->iBlind == b && Seatable(*rows[i]))) ++i;
    if (i == rows.size()) return nullptr;
    Pick best = rows[i];
    // The run ends where the blind changes, so on an unsorted list a later group of the same blind
    // is not seen. With blinds 50, 50, 100, 50 and players 3, 6, 2, 8, asking for 50 gives the
    // table with 6. On equal players the earlier table stays.
    for (size_t j = i + 1; j < rows.size() && rows[j]->iBlind == rows[j - 1]->iBlind; ++j)
        if (Seatable(*rows[j]) && rows[j]->iPlayers > best->iPlayers) best = rows[j];
    return best;
}

// In the lowest blind group with an open table: its first seatable table, else its last empty one.
Pick RuleB(Rows& rows) {
    // Sorting first makes each blind one unbroken group, which the group check in the loop relies
    // on.
    SortByBlind(rows);
    Pick lastEmpty;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Checked before the row itself, so an empty table of a lower blind beats a seatable one
        // of a higher blind. With blind 10 holding 9, 0 and 0 players and blind 20 holding 4, the
        // second empty table of blind 10 is returned. A group of full tables leaves lastEmpty null
        // and the walk goes on.
        if (i > 0 && rows[i]->iBlind != rows[i - 1]->iBlind && lastEmpty) return lastEmpty;
        if (Seatable(*rows[i])) return rows[i];
        if (Empty(*rows[i])) lastEmpty = rows[i];
    }
    return lastEmpty;
}

// Every table full: the first of the lowest blind.
Pick RuleD(Rows& rows) {
    SortByBlind(rows);
    return rows.empty() ? nullptr : rows.front();
}

// These results open the message box with 3 as its last argument instead of 0, in the join reply
// and in the match reply.
bool StoreCode(int64_t code) {
    return code == -93 || code == -94 || code == -22 || code == -39 || code == -98;
}

// Compares table ids by value, so "007" and "7" are the same table. Text with no leading number
// gives 0.
int64_t NumberOf(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);
}

}  // namespace

// ---- the picks ---------------------------------------------------------------------------------

Pick TXHZoneUI::AutoSeatPick(int32_t iSuggest) {
    auto list = TableListData();
    if (!list || list->mRows.empty()) return nullptr;
    Rows& rows = list->mRows;
    // The suggested blind is searched in the order the list has now; only when that fails does
    // RuleB sort the list by blind, and the rows stay sorted afterwards.
    if (Pick p = RuleA(rows, iSuggest)) return p;
    if (Pick p = RuleB(rows)) return p;
    return RuleD(rows);
}

Pick TXHZoneUI::PlayNowPick(int32_t iReady, int32_t iSuggest) {
    auto list = TableListData();
    if (!list || list->mRows.empty()) return nullptr;
    Rows& rows = list->mRows;
    // A positive ready blind goes ahead of the suggested one. Sorting first joins its tables into
    // one run, so RuleA sees the whole blind, and a later search for the suggested blind then also
    // works on sorted rows.
    if (iReady > 0) {
        SortByBlind(rows);
        if (Pick p = RuleA(rows, iReady)) return p;
    }
    if (Pick p = RuleA(rows, iSuggest)) return p;
    if (Pick p = RuleB(rows)) return p;
    return RuleD(rows);
}

// A null pick sends nothing, so the caller has to deal with that case itself.
void TXHZoneUI::SendJoinForPick(const Pick& mPick) {
    if (mPick) Pkt_GCT2GWY_REQ_JOIN_TABLE(mPick->sZoneTableID);
}

// ---- the table list ----------------------------------------------------------------------------

void TXHZoneUI::Pkt_GCT2GWY_REQ_TABLE_LIST(int32_t iZoneID, int32_t iLevel) {
    if (iZoneID == -1) return NoZoneBox(g_mTXHZoneProtocol->GCT2GWY_REQ_TABLE_LIST);
    // The inner request travels as text: it is dumped to a string and carried in the payload field
    // of the outer packet, each with its own proto.
    const rt::Json payload = {{"proto", g_mTXHZoneProtocol->GCT2ZON_TABLE_LIST_PL},
                              {"table_sort", 0},
                              {"search_table", -1},
                              {"device", g_sZoneDevice},
                              {"table_level", iLevel}};
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_TABLE_LIST},
                     {"zone_id", iZoneID},
                     {"table_type", "FRIEND"},
                     {"page", 0},
                     {"payload", payload.dump()}},
                    g_sUIName);
}

// The reason is wrapped twice: the packet's reason is JSON text whose own reason is JSON text
// again, and that innermost object holds the text chosen by language.
std::string TXHZoneUI::NestedReason(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const rt::Json outer = r.JsonText("reason");
    const rt::Json inner = r.Inner(outer, "reason").JsonText("reason");
    return OrbAPI::PacketReader::TextForLang(inner, GateWayLang());
}

void TXHZoneUI::Pkt_ZON2GCT_RSP_TABLE_LIST_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    // A list for another zone is dropped before any state changes, so a pending play now and its
    // watch go on waiting for the right one.
    if (r.Int("zone_id", -1) != g_iEnterZoneID) {
        ZoneDebugMsg("Proc == Pkt_ZON2GCT_RSP_TABLE_LIST_PL : Other Zone");
        return;
    }
    EndPlayNowListWatch();
    if (r.Int("result", kNoResult) != 0) {
        if (g_bPlayNowEvent) {
            // Play now has no table to go to: its loading page ends with the reason.
            g_bPlayNowEvent = false;
            ezSetLoadingPage(1);
        }
        ezSetMegBoxStatus(true, "Normal", NestedReason(mPktObj), 0);
        return;
    }
    // Indexes 0 and 1 share one view, which takes only a list of the level being shown. The picks
    // further down run whatever the level was, and read TableListData() instead of this packet.
    if (g_iSelectZoneIndex == 0 || g_iSelectZoneIndex == 1) {
        if (r.Int("table_level", kNoResult) == g_iTableListLevel)
            CallView("TableUI_mc", "SetTableListData", {rt::Value(mPktObj)});
    } else if (g_iSelectZoneIndex == 2) {
        CallView("RaceUI_mc", "SetTableListData", {rt::Value(mPktObj)});
    } else if (g_iSelectZoneIndex == 3) {
        CallView("GuildWarUI_mc", "SetTableListData", {rt::Value(mPktObj)});
    }
    const rt::Json suggestKey = ZoneInfo("isuggestBlindint");
    // Without an integer suggestion -1 is used, which normally matches no blind, so the choice
    // falls through to RuleB.
    const int32_t suggest = suggestKey.is_number_integer() ? suggestKey.get<int32_t>() : -1;
    const rt::Json autoSeat = ZoneInfo("bAutoRaceintoPoker");
    if (autoSeat.is_boolean() && autoSeat.get<bool>() && g_bAutoRaceintoPokerReady) {
        // Play now meeting the auto-seat request at one reply yields to it.
        g_bPlayNowEvent = false;
        if (Pick p = AutoSeatPick(suggest)) {
            SendJoinForPick(p);
            // Both marks are cleared only after a table was found. With an empty list they stay
            // set, and the next list reply tries again.
            WriteZoneInfo("bAutoRaceintoPoker", false);
            g_bAutoRaceintoPokerReady = false;
        }
        return;
    }
    if (g_bPlayNowEvent) {
        // Cleared before the pick, so one request leads to at most one join however many lists
        // follow.
        g_bPlayNowEvent = false;
        const rt::Json readyKey = ZoneInfo("ReadyGoToTable");
        const int32_t ready = readyKey.is_number_integer() ? readyKey.get<int32_t>() : -1;
        // The pick is null only when the list is missing or empty, since RuleD accepts even a full
        // table.
        if (Pick p = PlayNowPick(ready, suggest)) {
            SendJoinForPick(p);
        } else {
            // No table to go to: the play now's loading page ends here.
            ezSetLoadingPage(1);
        }
    }
}

void TXHZoneUI::EndPlayNowListWatch() {
    // Ends the packet watch only if play now's list request owns it; otherwise an ordinary list
    // reply would end the watch of a join or match still under way.
    if (!g_bPlayNowListWatched) return;
    g_bPlayNowListWatched = false;
    ezKillWatchRevPacket(false);
}

// ---- join --------------------------------------------------------------------------------------

void TXHZoneUI::Pkt_GCT2GWY_REQ_JOIN_TABLE(const std::string& sTableID) {
    CancelDelayTimer();
    if (g_iEnterZoneID == -1) return NoZoneBox(g_mTXHZoneProtocol->GCT2GWY_REQ_JOIN_TABLE);
    const rt::Json payload = {{"proto", g_mTXHZoneProtocol->GCT2ZON_NTF_PASSWORD},
                              {"table_pw", ""},
                              {"device", g_sZoneDevice}};
    const rt::Json pkt = {{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_JOIN_TABLE},
                          {"zone_id", g_iEnterZoneID},
                          {"zone_table_id", sTableID},
                          {"payload", payload.dump()}};
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    // Keeps the zone and blind of this join in the local settings. If no row has the table's id,
    // the blind name, the blind and g_iEnterZoneBlind keep their earlier values.
    if (g_iClientAreaIndex != 2 && setting) {
        auto& ext = setting->mExtendParam;
        ext["iZoneLocation"] = g_iSelectZoneIndex;
        if (auto list = TableListData()) {
            const int64_t id = NumberOf(sTableID);
            for (const auto& row : list->mRows) {
                if (NumberOf(row->sZoneTableID) != id) continue;
                ext["sPlayNowBlindName"] = row->sBlindName;
                ext["iTableLocation"] = row->iBlind;
                g_iEnterZoneBlind = row->iBlind;
                break;
            }
        }
    }
    SaveSetting();
    ezSetLoadingPage(g_bDoAutoJoinRace ? 2 : 4);
    // The watch starts before the packet goes out, and the join reply ends it.
    ezStartWatchRevPacket(true);
    ezDoSendPktProc(pkt, g_sUIName);
}

void TXHZoneUI::Pkt_ZON2GCT_RSP_JOIN_TABLE_PL(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    ezSetLobbyMaskStatus(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const int64_t code = r.Int("result", kNoResult);
    // A granted join does not open the table yet. That happens on the start-table notice, and
    // StartTableWait limits how long it may take.
    if (code == 0) return StartTableWait();
    DoAutoJoinRaceProc(2);
    ezSetMegBoxStatus(true, "Normal", NestedReason(mPktObj), StoreCode(code) ? 3 : 0);
    ezSetLoadingPage(1);
    ShowAZoneScreen();
    Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
}

// ---- match -------------------------------------------------------------------------------------

void TXHZoneUI::Pkt_GCT2GWY_REQ_MATCH_TABLE(int32_t iZoneID, int32_t iMatchCode) {
    if (iZoneID == -1) return NoZoneBox(g_mTXHZoneProtocol->GCT2ZON_REQ_MATCH_TABLE_PL);
    // Remembered so that RepeatMatch can ask for the same match again; a refused match sets it
    // back to -1.
    g_iMatchPlayIndex = iMatchCode;
    if (auto game = ezAs<GameParam>(ezGetGameParam())) game->bMatchTableAgain = false;
    const rt::Json payload = {{"proto", g_mTXHZoneProtocol->GCT2ZON_REQ_MATCH_TABLE_PL},
                              {"base_tai_coin", iMatchCode}};
    ezSetLoadingPage(4);
    ezStartWatchRevPacket(true);
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_MATCH_TABLE},
                     {"zone_id", iZoneID},
                     {"payload", payload.dump()}},
                    g_sUIName);
}

void TXHZoneUI::Pkt_GWY2GCT_RSP_MATCH_TABLE(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    ezSetLobbyMaskStatus(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const int64_t code = r.Int("result", kNoResult);
    if (code == 0) {
        // This branch shows the waiting view and arms no timer, unlike StartTableWait. The
        // hand-over takes the view down.
        if (g_iNowZoneIndex == 3) {
            ezSetLoadingPage(1);
            SetWaitTableUIStatus(true);
        } else {
            StartTableWait();
        }
        return;
    }
    g_iMatchPlayIndex = -1;
    g_sGuildMatchInfo.clear();
    DoAutoJoinRaceProc(2);
    ezSetLoadingPage(1);
    ezSetMegBoxStatus(true, "Normal", NestedReason(mPktObj), StoreCode(code) ? 3 : 0);
    ShowAZoneScreen();
    Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
}

void TXHZoneUI::RepeatMatch() {
    if (auto game = ezAs<GameParam>(ezGetGameParam())) game->bMatchTableAgain = false;
    if (g_iEnterZoneID == -1 || g_iMatchPlayIndex == -1) {
        // Nothing to match with: the loading page the entry kept up ends here.
        ezSetLoadingPage(1);
        return;
    }
    CancelDelayTimer();
    // Zone and code are copied now, so the delayed request goes out with these values even if the
    // members change in the meantime.
    const int32_t zone = g_iEnterZoneID;
    const int32_t code = g_iMatchPlayIndex;
    std::weak_ptr<const void> alive = lifetime();
    g_iAutoRaceDelayTimerID = rt::EventLoop::current().setTimeout(
        [this, alive, zone, code] {
            // The timer can fire after this object is gone, so the lifetime token is checked
            // before any member is touched.
            if (alive.expired()) return;
            g_iAutoRaceDelayTimerID = 0;
            Pkt_GCT2GWY_REQ_MATCH_TABLE(zone, code);
        },
        g_iMatchTableAgainTimeMax, ezOwnerKey());
}

// ---- waiting for the table, and the hand-over --------------------------------------------------

void TXHZoneUI::StartTableWait() {
    // Drops an earlier wait, so only one timeout can be pending.
    CancelStartTableWait();
    int64_t seconds = 20;
    rt::Value v;
    // The shell's timeout replaces the 20 seconds only if the call works and gives a positive
    // number. It is in seconds: 15 becomes 15000 for the timer.
    if (auto shell = ezGetMainLoop();
        shell && shell->tryCallMethod("bcGetRevNormalTimeOut", {}, &v) && v.isNumber() &&
        v.toInt() > 0)
        seconds = v.toInt();
    std::weak_ptr<const void> alive = lifetime();
    g_iStartTableWaitTimerID = rt::EventLoop::current().setTimeout(
        [this, alive] {
            if (alive.expired()) return;
            g_iStartTableWaitTimerID = 0;
            ZoneDebugMsg("Proc == StartTableWait : No Start Table");
            ezSetLoadingPage(1);
            ezSetMegBoxStatus(true, "Normal", ZoneText("ZoneMsg6"), 0);
            Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
        },
        seconds * 1000, ezOwnerKey());
}

void TXHZoneUI::Pkt_GWY2GCT_NTF_START_TABLE(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const rt::Json payload = r.JsonText("payload");
    OrbAPI::PacketReader p = r.Inner(payload, "payload");
    const auto gms = p.Id("gms_id");
    const auto table = p.Id("table_id");
    // Both ids are needed. Without them nothing is taken down, so a running wait still ends with
    // its own message.
    if (!gms || !table) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // A table is open already: handing another over would load the table module again under
    // the open one, its loading page over the table.
    if (gct && gct->sNowWorkName == "GameUI") {
        ZoneDebugMsg("Proc == Pkt_GWY2GCT_NTF_START_TABLE : Table Open, Dropped " +
                     std::to_string(*table));
        return;
    }
    ezKillWatchRevPacket(false);
    ezSetMegBoxStatus(false, "", "", 0, {}, true);
    ezSetLoadingPage(2, ZoneText("Loading3"));
    // Stopped before the shell takes over, or the timeout could later raise its message and
    // request a list over the open table.
    CancelStartTableWait();
    DoAutoJoinRaceProc(2);
    SetWaitTableUIStatus(false);
    auto game = ezAs<GameParam>(ezGetGameParam());
    // The ids are stored before EnterToGameUIProc is called, so they are in place when the shell
    // begins the change.
    if (game) {
        game->iGameID = *gms;
        game->iTableID = *table;
    }
    if (gct) gct->iGamerSvrID = *table;
    WriteZoneInfo("iSelectZoneIndex", g_iSelectZoneIndex);
    CallShell("EnterToGameUIProc", {rt::Value(gct ? gct->sNowWorkName : std::string("LobbyUI"))});
}

}  // namespace modules::poker
