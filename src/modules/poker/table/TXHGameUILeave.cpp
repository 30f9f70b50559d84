// The rest of the way out: the flags the table leaves for the lobby and the zone, the
// confirmation boxes, the gateway's leave notice, the change of table, the reason text and the
// closing of the loading page.
#include <exception>

#include "GameLinkData/LobbyToGame.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "OrbParam.h"
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

// ---- flags for the lobby -----------------------------------------------------------------------

void TXHGameUI::DoMatchTableAgain() {
    // GetIsMatchTableAgain reads this flag back: with it set, DoLeaveGame returns to the lobby at
    // once instead of after 2000 ms, and a refused leave notice drops its reason text. It
    // therefore has to be set before the leave starts.
    if (auto game = ezAs<MobileLobby::LobbyData::GameParam>(ezGetGameParam()))
        game->bMatchTableAgain = true;
}

// The flag goes in before DoKickOutGame, because that call can hand over to the lobby before it
// returns. The empty text means no message box is left for the lobby.
void TXHGameUI::LeaveGameToMobileStore() {
    if (auto game = ezAs<MobileLobby::LobbyData::GameParam>(ezGetGameParam()))
        game->bBackToLobbyStore = true;
    DoKickOutGame("");
}

// True means an automatic join is pending for a table other than this one. With sRaceTableID 12,
// tournament table 12 clears the request and gives false; table 13, or a table 12 that is not
// "txhrace", gives true and keeps it.
bool TXHGameUI::JudgeAutoJoinRace() {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!zone || !zone->mZoneInfo.is_object()) return false;
    // Taken by reference, so clearing the flag below changes the zone's own record and the request
    // is not met twice.
    rt::Json& info = zone->mZoneInfo;
    if (!info.contains("bDoAutoJoinRace") || !info.contains("sRaceTableID")) return false;
    if (!info["bDoAutoJoinRace"].is_boolean() || !info["bDoAutoJoinRace"].get<bool>()) return false;
    const rt::Json& id = info["sRaceTableID"];
    // The id may arrive as text or as a number; both become text, so "12" and 12 compare alike.
    const std::string wanted = id.is_string() ? id.get<std::string>() : id.dump();
    const TXHParam& p = *g_mTXHParam;
    if (p.sTableType != "txhrace" || std::to_string(p.iTableID) != wanted) return true;
    // This is the tournament table it waited for.
    info["bDoAutoJoinRace"] = false;
    return false;
}

void TXHGameUI::RemoveKnockedOutPlayers() {
    TXHParam& p = *g_mTXHParam;
    bool bMeOut = false;
    // The loop walks a copy, so the list can change during the removals without upsetting it.
    const std::vector<int32_t> out = p.mRaceOutPlayerIndex;
    for (int32_t show : out) {
        const int32_t index = GetTablePlayerIndex(show, 1);
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) continue;
        const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        // Noted before the removal, while the seat's record still holds the player's id.
        bMeOut |= seat.iHstID == p.iMyHstID;
        RemoveTablePlayerData({{"hst_id", seat.iHstID}, {"seat_id", seat.iSeatID}});
    }
    // Text that does not start with a number, the empty text included, counts as round 0 instead
    // of throwing out of the method.
    auto round = [](const std::string& s) {
        try {
            return std::stoi(s);
        } catch (const std::exception&) {
            return 0;
        }
    };
    // The offer to leave appears only if this player was knocked out, others remain after the
    // removals above, and rounds are still to come: round "3" of "5" shows it, "5" of "5" does
    // not.
    if (p.sTableType == "txhguild" && bMeOut && HasLanguage() && GetTotalPlayers() > 1 &&
        round(p.sNowGuildRound) < round(p.sGuildRoundMax)) {
        ezSetMegBoxStatus(true, "LeaveGame", GameText("GameMsg28"), 1, {}, false,
                          Guarded([this] { Pkt_GCT2SRV_NTF_LEAVE_TABLE(); }));
    }
    p.mRaceOutPlayerIndex.clear();
}

// ---- boxes and texts ---------------------------------------------------------------------------

void TXHGameUI::ShowLeaveGameMsgBox(int32_t iKind) {
    struct Box {
        const char* sKey;
        const char* sType;
    };
    // Indexed by iKind: 0 stands up, 1 and 2 leave the table, 3 changes table. A new entry also
    // needs the range check and the choice of confirm action below extended.
    static constexpr Box kBoxes[] = {
        {"GameMsg30", "Normal"}, {"GameMsg0", "LeaveGame"}, {"GameMsg16", "LeaveGame"},
        {"GameMsg32", "Normal"}};
    if (iKind < 0 || iKind > 3) {
        GameDebugMsg("Proc == ShowLeaveGameMsgBox Error : " + std::to_string(iKind));
        return;
    }
    TXHParam& p = *g_mTXHParam;
    std::string text;
    if (HasLanguage()) {
        text = GameText(kBoxes[iKind].sKey);
        // Kind 2 never overwrites the stored text, and for the same reason has nothing to fall
        // back on when no language is loaded: its box is then not shown.
        if (iKind != 2) p.sLeaveGameMsg = text;
    } else if (iKind == 2) {
        return;
    } else {
        text = p.sLeaveGameMsg;
    }
    // Confirm runs the table's part first; the shell then handles the box type.
    std::function<void()> confirm;
    if (iKind == 0) {
        confirm = [this] { Pkt_GCT2SRV_REQ_STAND_UP_PL(); };
    } else if (iKind == 3) {
        confirm = [this] { Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL(); };
    } else {
        confirm = [this] { Pkt_GCT2SRV_NTF_LEAVE_TABLE(); };
    }
    ezSetMegBoxStatus(true, kBoxes[iKind].sType, text, 1, {}, false, Guarded(confirm));
}

std::string TXHGameUI::GetShowMessage(const rt::Json& mReason) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    // Without the shell's record the Thai text is chosen.
    return OrbAPI::PacketReader::TextForLang(mReason, orb ? orb->sGateWayLang : "th");
}

void TXHGameUI::CloseLoadingPage() {
    ezKillWatchLoadUI(false);
    // False is the value the reconnect request arms its watch with; the table info and
    // change-table requests use true.
    ezKillWatchRevPacket(false);
    ezSetLoadingPage(1);
}

// ---- the gateway's leave notice ----------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_LEAVE_TABLE(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(true);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    TXHParam& p = *g_mTXHParam;
    // A notice without a table id keeps the current one. This comes before JudgeAutoJoinRace,
    // which compares this id.
    p.iTableID = r.Int("table_id", p.iTableID);
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "reason");
    const int32_t type = r.Int32("leave_type");
    auto link = ezAs<GameLinkData::LobbyToGame>(ezGetLobbyToGame());
    if (!result.ok()) {
        const std::string text = GetShowMessage(result.mReason);
        // The answer is not used; the call matters because it clears a pending automatic join that
        // names this table.
        JudgeAutoJoinRace();
        if (type == 0) {
            // A server kick: no leave notice goes back.
            DoKickOutGame(GetIsMatchTableAgain() ? std::string() : text, true);
        } else if (type == 2 && link) {
            link->SetLeaveGameMsgBox(text, "Relogin");
        }
        return;
    }
    if (type == 0) {
        DoLeaveGame();
    } else if (type == 2 && link) {
        // Type 2 only leaves the "Relogin" box for the lobby, without starting the leave here;
        // types other than 0 and 2 do nothing further.
        link->SetLeaveGameMsgBox("", "Relogin");
    }
}

// ---- the change of table -----------------------------------------------------------------------

void TXHGameUI::Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL() {
    ezSetLoadingPage(2);
    ezStartWatchRevPacket(true);
    // Travels inside the game action envelope, which adds the current game id.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_REQ_CHANGE_TABLE_PL}});
}

void TXHGameUI::Pkt_SRV2GCT_RSP_CHANGE_TABLE_PL(const rt::Json& mPktObj) {
    ezSetLoadingPage(2);
    // The old table is cleared before the result is read, so a refused change has no table to
    // return to.
    ResetAllGameData();
    ezKillWatchLoadUI(true);
    ezKillWatchRevPacket(true);
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    rt::Json info;
    // An absent or empty table_info leaves info null, which the check below treats like a refusal
    // even when the result is ok.
    if (mPktObj.is_object() && mPktObj.contains("table_info") &&
        !(mPktObj["table_info"].is_string() && mPktObj["table_info"].get<std::string>().empty()))
        info = r.JsonText("table_info");
    if (result.ok() && info.is_object() && !info.empty()) {
        SetGameTableInfo(info);
        const TXHParam& p = *g_mTXHParam;
        // Asked only after SetGameTableInfo, since the reset and the new info decide whether the
        // player has a seat.
        if (p.sTableType == "txhrace" && g_mMyDataTmp->iSeatID != -1)
            CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(true), rt::Value(false));
        return;
    }
    // The reset table can never ask for its table info again: the box's button leaves it.
    ezSetMegBoxStatus(true, "Normal", GetShowMessage(result.mReason), 0, {}, false,
                      Guarded([this] { DoKickOutGame(""); }));
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindLeaveMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // The dispatcher finds packet handlers by the text "Pkt_" plus the protocol member's name, so
    // those strings must match exactly; a mismatch still compiles and shows only as a "No Handler"
    // debug line.
    b.method("DoMatchTableAgain", &C::DoMatchTableAgain)
        .method("LeaveGameToMobileStore", &C::LeaveGameToMobileStore)
        .method("JudgeAutoJoinRace", &C::JudgeAutoJoinRace)
        .method("RemoveKnockedOutPlayers", &C::RemoveKnockedOutPlayers)
        .method("ShowLeaveGameMsgBox", &C::ShowLeaveGameMsgBox)
        .method("GetShowMessage", &C::GetShowMessage)
        .method("CloseLoadingPage", &C::CloseLoadingPage)
        .method("Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL", &C::Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL)
        .method("Pkt_SRV2GCT_NTF_LEAVE_TABLE", &C::Pkt_SRV2GCT_NTF_LEAVE_TABLE)
        .method("Pkt_SRV2GCT_RSP_CHANGE_TABLE_PL", &C::Pkt_SRV2GCT_RSP_CHANGE_TABLE_PL);
}

}  // namespace modules::poker
