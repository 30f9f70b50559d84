// The lobby's entries by the work it is shown for, the return to a target sub-screen, and the
// entry packets: the game list, entering the game, the question whether a table still runs and
// the player-information request.
#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLobbyUIFields.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;
using LobbyData::GameParam;
using LobbyData::Protocol;

namespace {

// Starts a request with its protocol name; the callers add their own fields before sending.
rt::Json Packet(std::string_view proto) {
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = proto;
    return pkt;
}

}  // namespace

void MobileLobbyUI::LobbyReadyProc(const std::string& sWorkName) {
    ezPushDebugMeg("Proc == LobbyReadyProc : " + sWorkName + std::string(kTag));
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    auto game = As<GameParam>(ezGetGameParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!gct || !game || !orb) return;
    // Shared by both kinds of return. The flag is cleared after the store is opened, so one
    // request to go back to the store is served once.
    const auto storeReturn = [&] {
        if (!game->bBackToLobbyStore) return;
        if (orb->bOrbapk)
            CallSelf("EnterWebMoreDespoit2", {rt::Value("")});
        else
            CallSelf("EnterMobileStore", {rt::Value("Lobby")});
        game->bBackToLobbyStore = false;
    };
    if (sWorkName == "LobbyUI") {
        // The first entry only starts the menu; the chain and the packets follow from there, step
        // by step.
        LoadGameListUI();
    } else if (sWorkName == "BackLobbyUI") {
        gct->sNowWorkName = "LobbyUI";
        SetLobbyUIStatus(true);
        auto zone = ZoneRoot();
        // The flag left by a re-entered table is used up here, even when there is no zone screen
        // to reset.
        if (game->bIsReenterTable) {
            if (zone) zone->tryCallMethod("ezResetSelectZone", {rt::Value(true)});
            game->bIsReenterTable = false;
        }
        // Without a zone screen neither the zone list nor the player information is asked for. The
        // flags are set before ezDoGetZoneList, so they already hold if the call reads them.
        if (zone) {
            game->bNeedWaitZoneList = true;
            g_bFirstSendZoneList = false;
            zone->tryCallMethod("ezDoGetZoneList");
            CallShell("SetRealTimeMsgAnime", {rt::Value(true), rt::Value(true)});
            SendGetPlayerInfo();
        }
        CallShell("EnterServiceUdidGoUI");
        storeReturn();
        if (game->bBackToLobbyRate) {
            CallShell("JudgeShowRateBox");
            game->bBackToLobbyRate = false;
        }
    } else if (sWorkName == "PatchBackLobbyUI") {
        // This return runs the module chain again, and loaded modules are passed over. Loads
        // continue through events, so the store return below can run before the chain has ended;
        // LoadGameModuleFinish asks StoreVisitOn for that reason.
        gct->sNowWorkName = "LobbyUI";
        EnterSelectGame();
        storeReturn();
    }
}

// The mask covers the whole switch, from closing the old screen to showing the target, and is
// lifted only when the target is visible. Only the three names tested here are closed through
// their setter.
void MobileLobbyUI::DoRemoveUI(const std::string& sTarget, const std::string& sNow) {
    ezSetLobbyMaskStatus(true, 1);
    if (sNow == "Profile" || sNow == "Prize" || sNow == "MorePaid") RunSetter(sNow, false);
    g_sNowWorkName = sTarget;
    SetUIVisibleStatus(sTarget, true);
    ezSetLobbyMaskStatus(false);
    ezHackClearMemory();
}

// ---- requests -----------------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2GWY_REQ_GAME_LIST() {
    ezDoSendPktProc(Packet(Protocol::GCT2GWY_REQ_GAME_LIST), kTag);
    ezStartWatchRevPacket(true);
}

void MobileLobbyUI::Pkt_GCT2GWY_REQ_ENTER_GAME() {
    auto orb = As<OrbParam>(ezGetOrbParam());
    rt::Json pkt = Packet(Protocol::GCT2GWY_REQ_ENTER_GAME);
    pkt["game_type"] = orb->sGameType;
    pkt["game1_or_game2"] = orb->sGameLabel;
    ezDoSendPktProc(pkt, kTag);
    ezStartWatchRevPacket(true);
}

// Sent only after a game was entered with the label "game1"; other labels go straight to the zone
// list.
void MobileLobbyUI::Pkt_GCT2GWY_REQ_REENTER_TABLE() {
    rt::Json pkt = Packet(Protocol::GCT2GWY_REQ_REENTER_TABLE);
    pkt["game_type"] = As<OrbParam>(ezGetOrbParam())->sGameType;
    ezDoSendPktProc(pkt, kTag);
    ezStartWatchRevPacket(true);
}

void MobileLobbyUI::Pkt_GCT2GWY_REQ_PLAYERINFO(int32_t iWarNo, const std::string& sZoneLabel) {
    // A request still waiting to be sent is dropped, since this one takes its place.
    CancelDeferredPlayerInfo();
    g_iGetDBAInfoT1 = g_iGetDBAInfoT2;
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!orb) return;
    SetMainInfo("sPlayerInfoGameType", rt::Value(orb->sGameType));
    rt::Json pkt = Packet(Protocol::GCT2GWY_REQ_PLAYERINFO);
    pkt["guild_war_no"] = iWarNo;
    // With "game1" a zone "coin5" is sent as "coin5_mobile"; with any other label it stays
    // "coin5", and a zone without "coin" in its name is never changed.
    pkt["table_type"] = Contains(sZoneLabel, "coin") && orb->sGameLabel == "game1"
                            ? sZoneLabel + "_mobile"
                            : sZoneLabel;
    ezDoSendPktProc(pkt, kTag);
}

void MobileLobbyUI::Pkt_GCT2GWY_NTF_UPDATE_ZONE_PROFILE(bool bNickname, bool bAvatar) {
    rt::Json pkt = Packet(Protocol::GCT2GWY_NTF_UPDATE_ZONE_PROFILE);
    pkt["update_nickname"] = bNickname;
    pkt["update_avatar"] = bAvatar;
    ezDoSendPktProc(pkt, kTag);
}

// Both re-entry flags are cleared first, since this path means that no table is resumed. The
// player information is requested even when there is no zone screen to ask for its list.
void MobileLobbyUI::AskZoneList() {
    auto game = As<GameParam>(ezGetGameParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    game->bIsReenterTable = false;
    gct->bIsReconnect = false;
    if (auto zone = ZoneRoot()) {
        g_bFirstSendZoneList = true;
        zone->tryCallMethod("ezDoGetZoneList");
    }
    SendGetPlayerInfo();
}

// ---- replies ------------------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GWY2GCT_RSP_GAME_LIST(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    auto orb = As<OrbParam>(ezGetOrbParam());
    std::string why;
    // The payload is JSON held as text inside the packet, so it needs a parse of its own.
    const auto payload = rt::parseJson(TextOf(mPktObj, "payload"), &why);
    // A list that cannot be read does not list the game: the same way back as a closed game, not
    // a packet error that ends the session.
    if (!payload) {
        ezPushDebugMeg("Proc == Pkt_GWY2GCT_RSP_GAME_LIST : payload is not JSON: " + why + std::string(kTag));
        ShowBox("Relogin", LangText("LobbyMsg0"));
        return;
    }
    // The last entry of the game decides.
    const rt::Json* entry = nullptr;
    // A missing or wrongly typed list leaves entry null and ends in the same box as a closed game.
    // If the game is listed twice, first closed and then "OPEN", it counts as open. The pointer
    // refers into payload, which lives until the function returns.
    if (payload->contains("game_list") && (*payload)["game_list"].is_array())
        for (const auto& g : (*payload)["game_list"])
            if (TextOf(g, "game_type") == orb->sGameType) entry = &g;
    if (entry && TextOf(*entry, "game_status") == "OPEN") {
        Pkt_GCT2GWY_REQ_ENTER_GAME();
        return;
    }
    ShowBox("Relogin", LangText("LobbyMsg0"));
}

void MobileLobbyUI::Pkt_GWY2GCT_RSP_ENTER_GAME(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    auto f = lobby_fields::Fields(*this, mPktObj, kTag);
    // Reported before the result is looked at, so refused entries are counted too.
    CallShell("CallGAnalytics", {rt::Value(f.Text("game_type") + "大廳"), rt::Value("6")});
    if (f.Text("result") != "0") {
        const std::string reason = f.Text("reason");
        ezSetLoadingPage(2);
        ezCriticalErrorHappend("進選擇的Game失敗 : " + reason);
        ShowBox("Relogin", reason);
        return;
    }
    auto orb = As<OrbParam>(ezGetOrbParam());
    CallShell("SendWebChangeGameType", {rt::Value(kTag)});
    RegisterPushToken();
    // Either branch leads to a table or a zone list: the answer to the table question calls
    // AskZoneList itself when no table is resumed.
    if (orb->sGameLabel == "game1")
        Pkt_GCT2GWY_REQ_REENTER_TABLE();
    else
        AskZoneList();
    // Does not wait for the answers to the requests above, and is skipped when the gift data is
    // already there.
    if (!bGiftData) get_LOGIN_GIFT();
}

void MobileLobbyUI::RegisterPushToken() {
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam());
    auto player = As<LobbyData::PlayerParam>(ezGetPlayerParam());
    if (!orb || !lobby || !player) return;
    // The record maps a game type to the player number registered for it. With {"abc": "123"},
    // player 123 in game "abc" sends nothing, while another player or another game registers the
    // token again.
    const rt::Json registered = MainInfo("iNewPushTokenID").toJson();
    const bool known = registered.is_object() && registered.contains(orb->sGameType) &&
                       TextOf(registered, orb->sGameType) == std::to_string(player->iHstID);
    if (!known && !lobby->sEasyPushToken.empty())
        CallShell("Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID", {rt::Value(lobby->sEasyPushToken)});
}

// "0" resumes the table only if the build supports it; otherwise it goes to the zone list without
// a log line, as "-1" does. Any other value, such as "7", is logged first.
void MobileLobbyUI::Pkt_GWY2GCT_RSP_REENTER_TABLE(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    auto orb = As<OrbParam>(ezGetOrbParam());
    const std::string value = TextOf(mPktObj, "reenter_table");
    if (value == "0" && orb->bSupportReenterTable) {
        // Both flags are set before the shell is called. The first one is still set when the
        // player comes back to the lobby, where it makes the zone selection reset.
        As<GameParam>(ezGetGameParam())->bIsReenterTable = true;
        As<bc::GCTParameter>(ezGetGCTParam())->bIsReconnect = true;
        CallShell("ReEnterTableProc");
        return;
    }
    // Any answer but a running table shows the zone list, so the lobby never ends without one.
    if (value != "-1" && value != "0")
        ezPushDebugMeg("Proc == Pkt_GWY2GCT_RSP_REENTER_TABLE : Unknown " + value +
                       std::string(kTag));
    AskZoneList();
}

}  // namespace MobileLobby
