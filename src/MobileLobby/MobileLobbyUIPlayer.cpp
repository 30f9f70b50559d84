// The player-information record and the mission record inside it, the newbie prompts, and the
// services around them: readiness, the throttled refresh request, the info bar's player panel,
// the zone reset and the prize popup's animation.
#include <algorithm>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLobbyUIFields.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"

namespace MobileLobby {

using namespace login_text;
using namespace lobby_fields;
using LobbyData::Protocol;
using LobbyData::PlayerParam;

namespace {

// Any one of these five bits in the record's tab value switches on button 14 of the info bar. The
// mask is 1984, so a tab of 96 (64 + 32) matches through 64, while a tab of 32 alone gives 0 and
// sends no call.
constexpr int32_t kGiftBits = 64 | 128 | 256 | 512 | 1024;

}  // namespace

// True only when the zone module answers the call and its index is exactly -1. A missing zone root
// or a call that fails gives false, so callers need no check of their own.
bool MobileLobbyUI::ZoneListShowing() {
    auto zone = ZoneRoot();
    rt::Value area;
    return zone && zone->tryCallMethod("ezGetClientAreaIndex", {}, &area) && area.toInt() == -1;
}

void MobileLobbyUI::Pkt_DBA2GCT_RSP_PLAYERINFO_PL(const rt::Json& mPktObj) {
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam());
    auto zoneParam = As<GameLinkData::ZoneParam>(ezGetZoneParam());
    // The records are looked up and tested before anything is stored, so a missing one leaves the
    // state untouched. Further down they are used without another test.
    if (!gct || !player || !orb || !lobby || !zoneParam) throw rt::Error("records missing");
    enterSignIn();
    // The flag is raised by Pkt_GCT2GWY_REQ_GET_PRIZE, which also starts the watch and the loading
    // page. The record arriving ends that wait; with the flag down, a plain refresh leaves the
    // loading page and the watch alone.
    if (g_bCheckPrizeTimeout) {
        ezKillWatchProcess();
        ezSetLoadingPage(1);
        g_bCheckPrizeTimeout = false;
    }
    // A field that cannot be read ends the record here; the packet hook writes the line and the
    // stores already made stay.
    auto f = PacketReader::Strict(mPktObj, std::string(Protocol::DBA2GCT_RSP_PLAYERINFO_PL));
    // Nickname and coins are stored ahead of the game check, so a record for another game still
    // updates these two and then stops.
    gct->sNickname = f.Text("hst_nickname");
    player->iPlayCoin = f.Int("coin");
    if (MainText("sPlayerInfoGameType") != orb->sGameType) {
        ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_PLAYERINFO_PL : Other Game" + std::string(kTag));
        return;
    }
    const std::string avatar = f.Text("avatar");
    // The picture is loaded again only when the avatar id differs from the stored one, not on each
    // refresh.
    if (avatar != player->sAvatarID) {
        player->sAvatarID = avatar;
        CallOn(g_mLobbyUI_mc, "Info Bar", "changeLoadMyPic");
    }
    // guild_war_record is read only when the area index is 2 or more, so a record without that
    // field is cut short only there.
    if (auto zone = ZoneRoot()) {
        rt::Value area;
        if (zone->tryCallMethod("ezGetClientAreaIndex", {}, &area) && area.toInt() >= 2)
            zone->tryCallMethod("ezUpdateRaceInfo",
                                {rt::Value(f.Text("guild_war_record"))});
    }
    CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateGameTotalPlayer",
           {rt::Value(f.Int("game_ccu"))});
    CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateDepositTime", {rt::Value(player->iDepositTime)});

    // The guild is compared with what this lobby saw last: the social-talk module has already
    // written the record's guild into the player record.
    const int32_t guild = f.Int32("guild_id");
    // Until a first record has been handled, the player record's own guild is the base. Later the
    // last guild from a record is used, which Pkt_WEB2GCT_QUIT_GUILD does not touch: after leaving
    // guild 12 the player record holds -1, but seen is still 12, so a record with guild 0 sends
    // the profile update and enters the branch below.
    const int32_t seen = g_bSeenGuild ? g_iLastGuildID : player->iGuildID;
    if (seen != guild) Pkt_GCT2GWY_NTF_UPDATE_ZONE_PROFILE(false, false);
    if (seen > 0 && guild <= 0) {
        player->bRecruitment = false;
        if (rt::Object* shell = Shell()) {
            rt::Value view = shell->getProperty("g_mWebStageViewObj");
            // A JSON reference is changed in place. A plain value only yields a copy, which has to
            // be written back to the shell field; a value that is not JSON starts as an empty
            // object.
            if (!view.isJsonRef()) {
                rt::Json copy = view.isJson() ? view.toJson() : rt::Json::object();
                copy["sFormUI"] = "GuildRecruitment";
                SetShellField("g_mWebStageViewObj", rt::Value(copy));
            } else {
                view.set("sFormUI", rt::Value("GuildRecruitment"));
            }
        }
    }
    player->iGuildID = guild;
    player->sGuildName = f.Text("guild_name");
    player->iGuildPower = f.Int32("guild_power_type");
    g_iLastGuildID = guild;
    g_bSeenGuild = true;

    const std::string level = f.Text("player_level");
    // This must run before sPlayerLevel is overwritten below, or the level would never differ. A
    // change to index 3 prompts, and a later change from 3 to 4 prompts again while the account is
    // still unlinked.
    if (level != player->sPlayerLevel && LevelIndex(level) >= 3 &&
        player->sLoginFrom != "LOGIN_FROM_ACCOUNT_PASSWORD" && player->sIsAccountLink == "0") {
        const std::string text = ReplaceAll(LangText("LobbyMsg7"), "&p0", gct->sNickname);
        if (orb->sLoginType != "Zenda") {
            ShowBox("Normal", text, 1, [this](const rt::Args&) {
                CallSelf("EnterWebAccountLink");
                return rt::Value();
            });
        }
    }
    const std::string idLevel = f.Text("id_level");
    const rt::Json members = MainInfo("mMemberList").toJson();
    player->sPlayerLevel = level;
    player->sMemberLevel = TextOf(members, idLevel);
    player->sId_level = idLevel;
    player->sPlayerExp = f.Text("experience");
    player->iGuild_member_title = f.Int32("guild_member_title");
    // One value serves several readers: bit 32 counts as a waiting mission prize, the kGiftBits
    // light a button, and UpdateNewbieBits turns bits 32 to 256 into saved marks.
    const int32_t tab = f.Int32("tab_twinkling_type");
    lobby->iOrbNotification = tab;
    UpdateLobbyPlayerInfo(gct->sNickname, level, player->iPlayCoin, player->sMemberLevel,
                          player->sPlayerExp, tab);

    // The mission record.
    rt::Json mission;
    // The mission part is optional. If it is absent or null, mission stays a non-object, the
    // branch that logs is taken, and the note, tickets, zone and friend list below are still
    // handled.
    if (mPktObj.contains("misspayload") && !mPktObj["misspayload"].is_null())
        mission = f.NeedJsonText("misspayload");
    // The payload carries its own hst_id, and one that belongs to another player is not stored.
    // Its presence is tested first because reading a missing field would end the whole record.
    if (mission.is_object() && mission.contains("hst_id") &&
        f.Inner(mission, "misspayload").Int("hst_id") == player->iHstID) {
        auto m = f.Inner(mission, "misspayload");
        auto missionParam = As<LobbyData::MissionParam>(ezGetMissionParam());
        const int32_t step = m.Int32("mission_step");
        const rt::Json& list = m.Array("mission");
        if (missionParam) {
            missionParam->iMissionStep = step;
            missionParam->mMissionList = list;
        }
        // Either source is enough: bit 32 in tab, or one list entry whose prize_status is 1. The
        // loop stops at the first such entry since more would not change the result.
        bool waiting = (tab & 32) != 0;
        for (const auto& entry : list) {
            if (entry.is_object() && entry.contains("prize_status") &&
                m.Inner(entry, "mission entry").Int("prize_status") == 1) {
                waiting = true;
                break;
            }
        }
        if (g_mLobbyUI_mc) {
            CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateMissionBtnStatus", {rt::Value(waiting)});
            if (tab & kGiftBits)
                CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateNewBtnStatus",
                       {rt::Value(14), rt::Value(true)});
            if (LevelIndex(level) <= 4 && !zoneParam->bNewbieGuide && ZoneListShowing())
                UpdateNewbieBits(tab);
        }
        const bool zoneList = g_sNowWorkName == "Lobby" && ZoneListShowing();
        // An open mission screen is fed directly. Otherwise the screen is opened or marked for
        // later, and only when step is below 4 and a prize is waiting.
        if (g_sNowWorkName == "Mission") {
            rt::Json texts = rt::Json::array(
                {LangText("MissionUI0"), LangText("MissionUI1"), LangText("MissionUI2")});
            CallOn(GetModuleRoot("MissionUI"), "Mission", "SetMissionData",
                   {rt::Value(step), rt::Value(list), rt::Value(LangText("MissionUI3") + "\n\n"),
                    rt::Value(texts)});
        } else if (step < 4 && waiting && (zoneList || g_sNowWorkName == "Prize")) {
            // The mission screen opens at once only over the zone list with no newbie prompt
            // pending. With a prompt waiting, or on the prize screen, the flag keeps the wish for
            // later.
            if (g_newbie.empty() && zoneList)
                CallSelf("EnterMission");
            else
                g_bNeedShowMission = true;
        }
    } else {
        ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_PLAYERINFO_PL : Mission Not Mine" +
                       std::string(kTag));
    }

    // The member flag lets this path ask for the note once. ShowPublicNote itself also returns
    // early while the board is up.
    if (MainInfo("bFirstOpenApp").toBool() && !g_bOpenPublicNote) {
        g_bOpenPublicNote = true;
        CallSelf("ShowPublicNote");
    }
    const int32_t tickets = f.Int32("treat_tickets");
    // Without an info bar the counter is skipped; the zone and the friend list still follow.
    CallOn(g_mLobbyUI_mc, "Info Bar", "ShowFreeTicket",
           {rt::Value(tickets > 0), rt::Value(tickets)});
    CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateDownSide");
    g_freeticketnum = tickets;
    const rt::JsonLoan pkt(mPktObj);
    CallShell("NotifyZoneAction", {pkt.value()});
    // This comes after the mission part on purpose: ShowNewbieBox may clear g_newbie, and the
    // mission part needs it still set to hold its screen back.
    if (!g_newbie.empty() && !zoneParam->bNewbieGuide && g_sNowWorkName == "Lobby" &&
        ZoneListShowing())
        ShowNewbieBox(g_newbie);
    // An empty array means either no reply yet or no friends, so a player without friends sends
    // this request after each record that gets this far.
    if (g_FriendArray.empty()) Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("FRIEND", -1);
}

// Needs an existing player record, which the packet handler has already tested. With iTab 96 and
// iNewbie 0, the first step stores 32768 + 64 = 32832 and sets noted, so bit 32 waits. The next
// call with 96 finds 64 present, leaves noted false and stores 32.
void MobileLobbyUI::UpdateNewbieBits(int32_t iTab) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    bool noted = false;
    const auto set = [&](int32_t bits, bool note) {
        player->iNewbie |= bits;
        CallShell("SaveLocalSetting");
        noted = noted || note;
    };
    if ((iTab & 64) && !(player->iNewbie & 64)) set(32768 | 64, true);
    // Without bit 128, the mark 32768 is still set once, together with 64, even if iTab is 0. The
    // step above sets the same pair, so the two never both run in one call.
    if (iTab & 128) {
        if (!(player->iNewbie & 128)) set(128, true);
    } else if (!(player->iNewbie & 32768)) {
        set(32768 | 64, true);
    }
    if ((iTab & 256) && !(player->iNewbie & 256)) set(256, true);
    if ((iTab & 32) && !noted && !(player->iNewbie & 32)) set(32, false);
}

void MobileLobbyUI::ShowNewbieBox(const std::string& sReason) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    if (sReason.empty() || !player) return;
    // This reason is not tied to a saved bit, so its box appears each time the reason is given.
    // Any other non-empty reason leads to the welcome box.
    if (sReason == "add_guild") {
        ShowBox("Newbie1", LangText("LobbyMsg11"));
        g_newbie.clear();
        return;
    }
    // The welcome box is shown once per device; until then the reason keeps waiting.
    if (player->iNewbie & 1) return;
    player->iNewbie |= 1;
    CallShell("SaveLocalSetting");
    ShowBox("Newbie2", LangText("LobbyMsg12"));
    g_newbie.clear();
}

// ---- readiness
// -----------------------------------------------------------------------------------

void MobileLobbyUI::LobbyIsReady() {
    ezPushDebugMeg("Proc == LobbyIsReady" + std::string(kTag));
    g_bCanShowPrize = true;
    SetMainInfo("bBlockBackKey", rt::Value(false));
    rt::Value change = MainInfo("mChangeGameData");
    // The wish to go to the game list is used up here: the entry is emptied after use so that the
    // next ready call does not open the list again.
    if (TextOf(change.toJson(), "sGoGameType") == "gameList") {
        EnterGameListUI(true);
        if (change.isJsonRef()) {
            change.set("sGoGameType", rt::Value(""));
        } else {
            rt::Json j = change.toJson();
            j["sGoGameType"] = "";
            SetMainInfo("mChangeGameData", rt::Value(j));
        }
    } else {
        LeaveGameListUI();
    }
    // The front entry is the interface to unload. Clearing the list afterwards keeps a later ready
    // call from unloading it a second time.
    if (auto gct = As<bc::GCTParameter>(ezGetGCTParam()); gct && !gct->sPrevWorkName.empty()) {
        const std::string prev = gct->sPrevWorkName.front();
        CallShell("UnloadInterface", {rt::Value(prev), rt::Value(true), rt::Value(true)});
        gct->sPrevWorkName.clear();
        setVisible(true);
    }
    // What follows belongs to the first ready call only; the steps above run on each one.
    if (!g_bFirstSendZoneList) return;
    g_bFirstSendZoneList = false;
    StartPrizeUIAnime();
    CallShell("SetRealTimeMsgAnime", {rt::Value(true)});
    CallShell("bcPrintMobileScreen");
}

// ---- player-information refresh ----------------------------------------------------------------

void MobileLobbyUI::CancelDeferredPlayerInfo() {
    // Id 0 stands for no timer. The loop is tested because this may run when none is current, and
    // the id is reset in either case.
    if (g_iDBAInfoTimerID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iDBAInfoTimerID);
    g_iDBAInfoTimerID = 0;
}

void MobileLobbyUI::SendGetPlayerInfo() {
    auto zone = As<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!zone) return;
    g_iGetDBAInfoT2 = static_cast<double>(rt::EventLoop::current().getTimer());
    const double elapsed = g_iGetDBAInfoT2 - g_iGetDBAInfoT1;
    // A waiting send is dropped before either branch, so an immediate send is not followed by an
    // older deferred one. With a limit of 1000 and T1 at 5000, a call at 5400 waits 600; another
    // at 5900 replaces it and waits 100, so the send still falls at 6000.
    CancelDeferredPlayerInfo();
    if (elapsed > g_iDBAInfoLimit) {
        g_iGetDBAInfoT1 = 0;
        Pkt_GCT2GWY_REQ_PLAYERINFO(zone->iZoneWarNo, zone->sZoneTypeName);
        return;
    }
    // Calls within the limit of the last send give one send, after the current event.
    const int32_t warNo = zone->iZoneWarNo;
    // Zone number and label are copied now, so the deferred request names the zone of this call
    // even if the zone record changes meanwhile.
    const std::string label = zone->sZoneTypeName;
    const auto delay = static_cast<int64_t>(std::max(0.0, g_iDBAInfoLimit - elapsed));
    g_iDBAInfoTimerID = rt::EventLoop::current().setTimeout(
        [this, warNo, label] {
            // The timer has fired, so its id is forgotten before sending; a later cancel then has
            // nothing to clear.
            g_iDBAInfoTimerID = 0;
            Pkt_GCT2GWY_REQ_PLAYERINFO(warNo, label);
        },
        delay, this);
}

void MobileLobbyUI::UpdateLobbyPlayerInfo(const std::string& sNickname, const std::string& sLevel,
                                          int64_t iCoin, const std::string& sMember,
                                          const std::string& sExp, int64_t iTab) {
    if (!g_mLobbyUI_mc) return;
    CallOn(g_mLobbyUI_mc, "Info Bar", "UpdatePlayerData",
           {rt::Value(sNickname), rt::Value(sLevel), rt::Value(iCoin), rt::Value(sMember),
            rt::Value(sExp), rt::Value(iTab)});
}

void MobileLobbyUI::ResetSelectZone(bool bClearArea, bool bJudgeBack, int32_t iZoneID) {
    auto zone = ZoneRoot();
    if (!zone) return;
    // Only one of the other arguments counts: iZoneID when bJudgeBack is true, bClearArea when it
    // is false.
    if (bJudgeBack)
        zone->tryCallMethod("ezZoneErrorBackToLobby", {rt::Value(iZoneID)});
    else
        zone->tryCallMethod("ezResetSelectZone", {rt::Value(bClearArea)});
}

void MobileLobbyUI::StartPrizeUIAnime() {
    // The running flag is read from the popup itself, so a second call during the animation does
    // not start it over.
    if (!g_mPrizeUI_mc || g_mPrizeUI_mc->getProperty("g_bIsRunAnime").toBool()) return;
    CallOn(g_mPrizeUI_mc, "Prize", "StartAnime");
}

}  // namespace MobileLobby
