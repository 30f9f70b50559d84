// The guild-war waiting panel with its music and the request to leave it, the zones' war status
// and the guild-war number, and the treasure-vault data the zone list's vault panel shows.
#include <limits>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/zone/TXHZoneUI.h"

namespace modules::poker {

namespace {

using MobileLobby::LobbyData::SettingParam;

// Stands in for a missing result. It is not 0, so a leave reply without one counts as refused.
constexpr int64_t kNoResult = std::numeric_limits<int64_t>::min();

// Turns a volume setting into 0 to 100. Empty text or a character other than a digit gives 0.
// "250" runs through 2, 25 and 250 and is cut to 100; leaving the loop there also keeps a long
// number from overflowing.
int32_t LevelOf(const std::string& s) {
    int32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
        if (n > 100) return 100;
    }
    return n;
}

}  // namespace

// ---- the waiting panel -------------------------------------------------------------------------

void TXHZoneUI::WaitTableUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    ZoneDebugMsg("Proc == WaitTableUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    // Two reports matter here: kind 1 with index 0 when the panel has popped in, kind 0 with index
    // 0 for its leave button. Others are just logged.
    if (iKind == 1 && iIndex == 0) {
        // Popped in: the waiting music loops until the panel is hidden.
        auto setting = ezAs<SettingParam>(ezGetLocalSetting());
        // An empty address means the sound folder leads outside the storage root; the panel then
        // stays silent.
        const std::string music = RoleSoundFile("mjm004.mp3");
        if (!music.empty() && g_mBGMPlayer)
            g_mBGMPlayer->CallSoundMediaPlay(music, setting ? LevelOf(setting->sBGMusic) : 0, true);
    } else if (iKind == 0 && iIndex == 0) {
        PlayBtnSound();
        Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE();
    }
}

// Nothing is closed yet. The panel and the match state last until the reply confirms the leave.
void TXHZoneUI::Pkt_GCT2GWY_REQ_LEAVE_WAITTABLE() {
    ezSetLoadingPage(4);
    ezStartWatchRevPacket(true);
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_LEAVE_WAITTABLE},
                     {"zone_id", g_iEnterZoneID},
                     {"zone_table_id", "0"}},
                    g_sUIName);
}

void TXHZoneUI::Pkt_GWY2GCT_RSP_LEAVE_WAITTABLE(const rt::Json& mPktObj) {
    // Watch, mask and loading page are released before the result is read, so a refusal also gives
    // the player the screen back.
    ezKillWatchRevPacket(false);
    ezSetLobbyMaskStatus(false);
    ezSetLoadingPage(1);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    if (r.Int("result", kNoResult) != 0) {
        // Refused: the panel, its music and the match stay.
        ezSetMegBoxStatus(true, "Normal", NestedReason(mPktObj), 0);
        return;
    }
    // The match is forgotten before the panel is hidden, then a new table list fills the guild-war
    // screen.
    g_iMatchPlayIndex = -1;
    g_sGuildMatchInfo.clear();
    SetWaitTableUIStatus(false);
    g_sNowWorkName = "GuildWarUI";
    Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
}

// ---- war status and the guild-war number -------------------------------------------------------

void TXHZoneUI::Pkt_GWY2GCT_NTF_ZONE_WAR_STATUS(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const auto zoneID = r.Id("zone_id");
    // A notice without a usable zone id is dropped, as it cannot be assigned to a slot.
    if (!zoneID) return;
    const bool open = r.Flag("is_open");
    bool found = false;
    for (auto& slot : g_mZoneInfoList) {
        // Before the first zone list no slot has an id.
        if (slot.bEnabled && slot.iZoneID == *zoneID) {
            slot.bWarStatus = open;
            found = true;
            break;
        }
    }
    if (!found) {
        // An unknown zone asks for a background list update. If no slot is enabled there is no
        // known status to pass on; otherwise slot 3's present value is still written below.
        ezDoGetZoneList(true);
        if (!g_mZoneInfoList[3].bEnabled && !g_mZoneInfoList[0].bEnabled && !g_mZoneInfoList[1].bEnabled &&
            !g_mZoneInfoList[2].bEnabled)
            return;
    } else {
        rt::Json flags = rt::Json::array();
        // Starts at slot 3, so with four slots the array holds one flag, the form the zone list
        // reply also sends.
        for (size_t i = 3; i < g_mZoneInfoList.size(); ++i)
            flags.push_back(g_mZoneInfoList[i].bWarStatus);
        CallView("ZoneList_mc", "SetZoneWarNow", {rt::Value(flags)});
    }
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
        zone->bGuildWarNow = g_mZoneInfoList[3].bWarStatus;
}

void TXHZoneUI::Pkt_ZON2GCT_UPDATE_MATCH_TABLE_INFO_PL(const rt::Json& mPktObj) {
    // Before a zone is entered the index is -1, so it is checked ahead of the lookup below.
    if (g_iNowZoneIndex < 0 || g_iNowZoneIndex >= static_cast<int32_t>(g_mZoneInfoList.size())) return;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { ZoneDebugMsg(s); });
    const auto zoneID = r.Id("zone_id");
    // Updates for a zone other than the current one are ignored; they would overwrite the number
    // the entry reply stored.
    if (!zoneID || *zoneID != g_mZoneInfoList[static_cast<size_t>(g_iNowZoneIndex)].iZoneID) return;
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
        zone->iZoneWarNo = r.Int32("guild_war_no");
}

// ---- the treasure vault ------------------------------------------------------------------------

void TXHZoneUI::Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    // Kept for later and shown nowhere yet: SetRaiderUIStatus hands it to the panel at its next
    // opening.
    g_Raiderinfo = mPktObj;
}

void TXHZoneUI::Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    // This reply opens the panel, joined with the winner notice stored earlier.
    SetRaiderUIStatus(true, mPktObj);
}

void TXHZoneUI::SetRaiderUIStatus(bool bShow, const rt::Json& mData) {
    if (bShow) {
        // Both data sets travel in one call: the stored winners, which are false until a notice
        // has come, and the data given by the caller.
        CallView("ZoneList_mc.RaiderUI_mc", "SetUIStatus",
                 {rt::Value(true), rt::Value(g_Raiderinfo), Reporter("RaiderUIBtnProc"),
                  rt::Value(0), rt::Value(mData)});
    } else {
        CallView("ZoneList_mc.RaiderUI_mc", "SetUIStatus", {rt::Value(false)});
    }
}

}  // namespace modules::poker
