// Zone list and zone entry: the zone-list request and reply with the four fixed slots, entering a
// slot, the entry reply with its one retry, the silent first entry, the leave notice and the
// return from a table.
#include <limits>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "modules/poker/zone/TXHZoneUI.h"

namespace modules::poker {

namespace {

using MobileLobby::LobbyData::GameParam;
using MobileLobby::LobbyData::SettingParam;

// The fallback for a reply without a usable code. It equals neither 0 nor kRetryEntry, so such a
// reply takes the failure path.
constexpr int64_t kNoResult = std::numeric_limits<int64_t>::min();
// The one code after which an entry request is sent again, as long as g_iRetryEnterZoneCnt is
// below g_iRetryEnterZoneMax.
constexpr int64_t kRetryEntry = -27;

}  // namespace

// ---- requests ----------------------------------------------------------------------------------

void TXHZoneUI::Pkt_GCT2GWY_REQ_ZONE_LIST() {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    // A login number that is missing or not numeric goes out as 0.
    const rt::Value seq = OrbAPI::RecordField(ezGetMainInfo(), "iLoginNumber");
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_ZONE_LIST},
                     {"game_type", orb ? orb->sGameType : std::string()},
                     {"login_seq", seq.isNumber() ? seq.toInt() : int64_t{0}}},
                    g_sUIName);
    // A background update runs without the reply watch, so a reply that stays away does not
    // disturb the player.
    if (!g_bDoUpdateZoneList) ezStartWatchRevPacket(true);
}

void TXHZoneUI::Pkt_GCT2GWY_REQ_ENTER_ZONE(int32_t iZoneID) {
    // The entry's own watch replaces a play now's.
    g_bPlayNowListWatched = false;
    ezSetLoadingPage(g_bDoAutoJoinRace ? 2 : 4);
    ezStartWatchRevPacket(true);
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_ENTER_ZONE}, {"zone_id", iZoneID}},
                    g_sUIName);
}

// With bReset the selection is dropped as well. ReturnFromTable passes false, because it still
// needs g_iNowZoneIndex for the entry that follows.
void TXHZoneUI::Pkt_GCT2GWY_NTF_LEAVE_ZONE(bool bReset) {
    // Built before the reset, so the notice carries the zone id as it stood when the call came in.
    const rt::Json pkt = {{"proto", g_mTXHZoneProtocol->GCT2GWY_NTF_LEAVE_ZONE},
                          {"zone_id", g_iEnterZoneID}};
    if (bReset) {
        AddErrorLog(2);
        ezResetSelectZone(false);
    }
    ezDoSendPktProc(pkt, g_sUIName);
}

// ---- entering a slot ---------------------------------------------------------------------------

void TXHZoneUI::DoEnterZone(int32_t iSlot) {
    ZoneDebugMsg("Proc == DoEnterZone : " + std::to_string(iSlot));
    // A re-entry still waiting on its timer would otherwise fire later and replace the slot
    // entered here.
    CancelReEnter();
    // Checks the range before indexing, so -1 or any slot outside the list simply counts as not
    // offered.
    auto isOffered = [this](int32_t slot) {
        return slot >= 0 && slot < static_cast<int32_t>(g_mZoneInfoList.size()) &&
               g_mZoneInfoList[static_cast<size_t>(slot)].bEnabled;
    };
    // The stored value may be something other than a boolean; anything but a real true leaves
    // iSlot as the caller gave it.
    const rt::Json autoSeat = ZoneInfo("bAutoRaceintoPoker");
    if (autoSeat.is_boolean() && autoSeat.get<bool>()) {
        // The automatic seat overrides the caller's slot by coins: 9999 leads to slot 0, 10000 to
        // slot 1.
        const int32_t seatSlot = PlayCoin() >= 10000 ? 1 : 0;
        if (isOffered(seatSlot)) {
            ezSetLoadingPage(2);
            iSlot = seatSlot;
            SetChosenSlot(iSlot);
            g_bAutoRaceintoPokerReady = true;
        } else {
            // Kept, it would send every entry to a zone that is not there.
            ZoneDebugMsg("Proc == DoEnterZone : Auto Seat Slot Not Offered " +
                         std::to_string(seatSlot));
            WriteZoneInfo("bAutoRaceintoPoker", false);
            g_bAutoRaceintoPokerReady = false;
        }
    }
    // A new entry starts with its full retry allowance; the resend in the reply handler does not
    // pass through here and so keeps its count.
    g_iRetryEnterZoneCnt = 0;
    const bool offered = isOffered(iSlot);
    if (offered) {
        CallView("ZoneList_mc", "ezDoRelease");
        // The slot is merely selected at this point. g_iNowZoneIndex follows in
        // Pkt_GWY2GCT_RSP_ENTER_ZONE once the reply confirms this zone id, so both fields differ
        // while the request is out.
        g_iSelectZoneIndex = iSlot;
        g_iEnterZoneID = g_mZoneInfoList[static_cast<size_t>(iSlot)].iZoneID;
        WriteZoneInfo("iSelectZoneIndex", g_iSelectZoneIndex);
        WriteZoneInfo("iEnterZoneID", g_iEnterZoneID);
        Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iEnterZoneID);
        return;
    }
    // The slot is not offered: a pending repeated match or play now is dropped first, or it would
    // resume after some later, unrelated entry.
    if (auto game = ezAs<GameParam>(ezGetGameParam())) game->bMatchTableAgain = false;
    g_bPlayNowEvent = false;
    if (g_sNowWorkName != "ZoneList") {
        AddErrorLog(11);
        ezZoneErrorBackToLobby(g_iEnterZoneID);
        // No zone was entered (a leave notice reset it first): the zone list comes back all
        // the same, and the loading page goes.
        if (g_sNowWorkName != "ZoneList") ShowZoneListAfterError();
    } else {
        ezSetLoadingPage(1);
    }
    AddErrorLog(8);
    Pkt_GCT2GWY_NTF_LEAVE_ZONE(true);
    SetChosenSlot(-1);
    ezSetMegBoxStatus(true, "Normal", ZoneText("ZoneMsg9"), 0);
}

// ---- the zone-list reply -----------------------------------------------------------------------

void TXHZoneUI::Pkt_GWY2GCT_RSP_ZONE_LIST(const rt::Json& mPktObj) {
    // The zone list lies one level down: payload is itself JSON text inside the packet, so it is
    // decoded first and read through a second reader.
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const rt::Json payload = r.JsonText("payload");
    OrbAPI::PacketReader p = r.Inner(payload, "payload");
    const rt::Json list = p.Array("zone_list");
    // An empty list returns before the slots are rebuilt, so the previous ones stay. A background
    // update ends quietly here, while a requested list ends the automatic join and asks for a new
    // login.
    if (list.empty()) {
        if (g_bDoUpdateZoneList) {
            g_bDoUpdateZoneList = false;
            return;
        }
        DoAutoJoinRaceProc(2);
        ezKillWatchRevPacket(false);
        ezSetLoadingPage(2);
        ezCriticalErrorHappend("沒有Zone List : " + std::to_string(list.size()));
        ezSetMegBoxStatus(true, "Relogin", ZoneText("ZoneMsg1"), 0);
        return;
    }
    // Slots are matched by name, not by position in the reply, and start from defaults, so a zone
    // gone from the list becomes disabled with id -1. A list holding just TXHZON:RACE with id 7
    // enables slot 2 and turns 0, 1 and 3 off. The first entry with a matching name wins.
    // g_sZoneCheckNameList must be as long as g_mZoneInfoList, since both are indexed by slot.
    for (size_t slot = 0; slot < g_mZoneInfoList.size(); ++slot) {
        TXHZoneSlot s;
        for (const rt::Json& entry : list) {
            if (!entry.is_object()) continue;
            OrbAPI::PacketReader e = p.Inner(entry, "zone_list entry");
            if (!entry.contains("zone_name") || !entry["zone_name"].is_string() ||
                entry["zone_name"].get<std::string>() != g_sZoneCheckNameList[slot])
                continue;
            s.bEnabled = true;
            s.sZoneName = g_sZoneCheckNameList[slot];
            s.iZoneID = e.Int32("zone_id");
            s.bWarStatus = e.Flag("war_now");
            break;
        }
        g_mZoneInfoList[slot] = s;
    }
    const bool war = g_mZoneInfoList[3].bWarStatus;
    // The screen takes an array whose first element belongs to slot 3; the war status notice sends
    // the same shape.
    CallView("ZoneList_mc", "SetZoneWarNow", {rt::Value(rt::Json::array({war}))});
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam())) zone->bGuildWarNow = war;
    // A background update stops here: slots and war status are fresh, and no lobby call or zone
    // entry follows.
    if (g_bDoUpdateZoneList) {
        g_bDoUpdateZoneList = false;
        return;
    }
    // On the way back from a table or in an automatic join another entry follows, so the loading
    // page is not taken down between the two.
    if (g_iNowZoneIndex != -1 && (g_bBackiOSZoneProc || g_bDoAutoJoinRace)) {
        ezKillWatchLoadUI(false);
        ezKillWatchRevPacket(false);
    } else {
        ezKillWatchLoadUI(true);
        ezKillWatchRevPacket(true);
        ezSetLoadingPage(1);
    }
    CallLobby("LobbyIsReady");
    // With no area chosen yet, slot 0 is entered in the background. The two flags keep a repeated
    // zone list from sending this again while it is unanswered or after it succeeded.
    if (g_iClientAreaIndex == -1) {
        if (!g_bIntoZoneFirst && !g_bSilentEntryPending) {
            g_bSilentEntryPending = true;
            // Kept apart from g_iEnterZoneID, so the retry can repeat the request without touching
            // the player's own selection.
            g_iSilentEntryZoneID = g_mZoneInfoList[0].iZoneID;
            g_iRetryEnterZoneCnt = 0;
            Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iSilentEntryZoneID);
        }
    } else if (g_bDoAutoJoinRace) {
        DoAutoJoinRaceProc(0);
    } else if (g_bBackiOSZoneProc) {
        ReturnFromTable();
    }
}

// Leaves the zone on the server, then enters the same slot again after a second.
// g_bBackiOSZoneProc stays set meanwhile, and the entry reply uses it to choose ShowPrevZoneUI.
void TXHZoneUI::ReturnFromTable() {
    Pkt_GCT2GWY_NTF_LEAVE_ZONE(false);
    if (g_iNowZoneIndex != -1) {
        ezSetLoadingPage(2, HasLanguage() ? ZoneText("ZoneMsg22") : std::string());
        const int32_t slot = g_iNowZoneIndex;
        // The timer may outlive this object, so the callback tests the weak handle before it
        // touches a member.
        std::weak_ptr<const void> alive = lifetime();
        CancelReEnter();
        g_iReEnterZoneTimerID = rt::EventLoop::current().setTimeout(
            [this, alive, slot] {
                if (alive.expired()) return;
                // Cleared before DoEnterZone, whose CancelReEnter would otherwise act on a timer
                // that has already fired.
                g_iReEnterZoneTimerID = 0;
                DoEnterZone(slot);
            },
            1000, ezOwnerKey());
        return;
    }
    // No zone was held, so there is nothing to re-enter: the selection is reset and the return
    // ends here.
    AddErrorLog(0);
    ezResetSelectZone(true);
    g_bBackiOSZoneProc = false;
    ezSetLoadingPage(1);
}

// ---- the zone-entry reply ----------------------------------------------------------------------

void TXHZoneUI::Pkt_GWY2GCT_RSP_ENTER_ZONE(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const rt::Json result = r.JsonText("result");
    OrbAPI::PacketReader res = r.Inner(result, "result");
    const int64_t code = res.Int("result", kNoResult);
    auto game = ezAs<GameParam>(ezGetGameParam());
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());

    // Handled ahead of the normal path and returned from early, so no screen, current slot or
    // message box changes because of it.
    if (g_bSilentEntryPending) {
        // The silent first entry is answered by this reply and by no later one.
        g_bSilentEntryPending = false;
        ezSetLoadingPage(1);
        if (code == 0) {
            g_bIntoZoneFirst = true;
        } else if (code == kRetryEntry && g_iRetryEnterZoneCnt < g_iRetryEnterZoneMax) {
            ++g_iRetryEnterZoneCnt;
            // The flag was cleared above; set again, it makes the reply to this resend count as
            // silent too. With a maximum of 1, a second -27 gives up, and g_bIntoZoneFirst stays
            // false so a later zone list can try again.
            g_bSilentEntryPending = true;
            Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iSilentEntryZoneID);
        } else {
            ZoneDebugMsg("Proc == Pkt_GWY2GCT_RSP_ENTER_ZONE : First Entry Refused " +
                         std::to_string(code));
            g_iRetryEnterZoneCnt = 0;
        }
        return;
    }

    if (code == 0) {
        const int64_t replyZone = r.Int("zone_id", -1);
        // A success counts only for the zone last asked for; a reply naming another one is treated
        // as a failure below.
        if (replyZone == g_iEnterZoneID) {
            const bool matchAgain = game && game->bMatchTableAgain;
            // These three actions send further requests, so their loading page stays up until they
            // are done.
            if (!matchAgain && !g_bDoAutoJoinRace && !g_bPlayNowEvent) ezSetLoadingPage(1);
            g_iNowZoneIndex = g_iSelectZoneIndex;
            if (g_iNowZoneIndex == 0 || g_iNowZoneIndex == 1) {
                g_iTableListLevel = g_iNowZoneIndex;
                CallView("TableUI_mc", "SetLvTabIndex", {rt::Value(g_iTableListLevel)});
            }
            // Read before the flag is cleared a few lines down; the other order would show the
            // wrong screen after a return from a table.
            if (g_bBackiOSZoneProc || g_bDoAutoJoinRace) {
                ShowPrevZoneUI();
            } else {
                ShowNowZoneUI();
            }
            g_bBackiOSZoneProc = false;
            const rt::Json payload = r.JsonText("payload");
            if (zone && g_iNowZoneIndex >= 0 &&
                g_iNowZoneIndex < static_cast<int32_t>(g_sZoneTypeNameList.size()))
                zone->sZoneTypeName = g_sZoneTypeNameList[static_cast<size_t>(g_iNowZoneIndex)];
            const rt::Args data = {rt::Value(g_iNowZoneIndex), rt::Value(PlayCoin()),
                                   rt::Value(payload)};
            if (g_iNowZoneIndex == 0 || g_iNowZoneIndex == 1) {
                // Without the screen's answer the level is what it answers for the slot.
                g_iTableListLevel = g_iNowZoneIndex == 0 ? 0 : -1;
                auto screen = ViewAt("TableUI_mc");
                // A numeric answer from the screen replaces the default level set above, and the
                // table list request below is sent with it.
                rt::Value level;
                if (screen && screen->tryCallMethod("SetZoneListData", data, &level) &&
                    level.isNumber())
                    g_iTableListLevel = static_cast<int32_t>(level.toInt());
                else if (!screen || !screen->hasMethod("SetZoneListData"))
                    ZoneDebugMsg("Proc == CallView Error : No Operation TableUI_mc.SetZoneListData");
            } else if (g_iNowZoneIndex == 2) {
                g_iTableListLevel = -1;
                CallView("RaceUI_mc", "SetZoneListData", data);
            } else if (g_iNowZoneIndex == 3) {
                g_iTableListLevel = -1;
                CallView("GuildWarUI_mc", "SetZoneListData", data);
            }
            OrbAPI::PacketReader pay = r.Inner(payload, "payload");
            if (zone) zone->iZoneWarNo = pay.Int32("guild_war_no");
            // One continuation runs, in this order of priority: repeated match, automatic
            // tournament join, plain table list.
            if (matchAgain) {
                RepeatMatch();
            } else if (g_bDoAutoJoinRace) {
                DoAutoJoinRaceProc(1);
            } else {
                Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
                // Play now keeps its loading page up until this list comes: a list that never
                // comes for this zone ends in the watch's time-out.
                if (g_bPlayNowEvent) {
                    ezStartWatchRevPacket(true);
                    g_bPlayNowListWatched = true;
                }
            }
            CallLobby("SendGetPlayerInfo");
        } else {
            // The automatic actions are cancelled, since they would go on in a zone that was not
            // confirmed.
            if (game) game->bMatchTableAgain = false;
            g_bPlayNowEvent = false;
            DoAutoJoinRaceProc(2);
            ezCriticalErrorHappend("進Zone ID發生錯誤 : " + std::to_string(g_iEnterZoneID) + " " +
                                   std::to_string(replyZone));
            ezSetLoadingPage(1);
            ezSetMegBoxStatus(true, "Normal", ZoneText("ZoneMsg2"), 0);
            ReArmZoneList();
        }
    } else {
        ezSetLoadingPage(1);
        // The first -27 finds the count at 0 and resends; the second finds 1, which is not below
        // the maximum of 1, and ends in the message box.
        if (code == kRetryEntry && g_iRetryEnterZoneCnt < g_iRetryEnterZoneMax) {
            Pkt_GCT2GWY_REQ_ENTER_ZONE(g_iEnterZoneID);
            ++g_iRetryEnterZoneCnt;
        } else {
            if (game) game->bMatchTableAgain = false;
            g_bPlayNowEvent = false;
            DoAutoJoinRaceProc(2);
            // The reason arrives either as an object of texts by language or as a string holding
            // that object. Text that cannot be decoded is logged and leaves the empty object, so
            // the failure handling still runs to its end.
            rt::Json texts = rt::Json::object();
            if (result.contains("reason")) {
                const rt::Json& reason = result["reason"];
                if (reason.is_object()) {
                    texts = reason;
                } else if (reason.is_string()) {
                    try {
                        texts = OrbAPI::PacketReader::DecodeObject(reason.get<std::string>(),
                                                                   "enter zone reason");
                    } catch (const std::exception& e) {
                        ZoneDebugMsg("Proc == Pkt_GWY2GCT_RSP_ENTER_ZONE : " + std::string(e.what()));
                    }
                }
            }
            ezSetMegBoxStatus(true, "Normal",
                              OrbAPI::PacketReader::TextForLang(texts, GateWayLang()), 0);
            AddErrorLog(1);
            ezResetSelectZone(true);
            g_iRetryEnterZoneCnt = 0;
            ReArmZoneList();
        }
    }
    // Reached after success, refusal and resend alike; the silent first entry has returned long
    // before and leaves these settings alone.
    if (zone) {
        zone->bNewbieGuide = false;
        zone->bNewbieFinish = true;
    }
    if (auto setting = ezAs<SettingParam>(ezGetLocalSetting()))
        setting->mExtendParam["bFirstPlayFinish"] = true;
    SaveSetting();
}

}  // namespace modules::poker
