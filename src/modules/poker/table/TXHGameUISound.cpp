// The controller's sounds and the panels, buttons and queued animations its start, resets and
// release use: which channel an effect takes, the pack's load as a gate of the table entry, and
// each panel's close as its status operation gives it.
#include <exception>
#include <unordered_map>

#include "BasicClient/GameOperation.h"
#include "GameLinkData/LobbyToGame.h"
#include "GameLinkData/ZoneParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/kernel/OwnerScope.h"

namespace modules::poker {

namespace {

// Effects placed on a channel of their own; every other name plays on channel 0.
const std::unordered_map<std::string, int32_t>& EffectChannels() {
    // The map is built once, on the first call, and shared by all later lookups. Its keys are the
    // bare names that PlayGameSE receives, before it puts "TXH_SE_" in front, so a key that
    // carries the prefix would not be found.
    static const std::unordered_map<std::string, int32_t> table = [] {
        std::unordered_map<std::string, int32_t> t;
        for (const char* n : {"Sit", "RoundStart", "Card0", "Card1", "Card2", "ROYAL_FLUSH",
                              "STRAIGHT_FLUSH", "FOUR_OF_A_KIND", "FULL_HOUSE", "FLUSH",
                              "STRAIGHT", "THREE_OF_A_KIND", "TWO_PAIR", "ONE_PAIR", "HIGH_CARD",
                              "ShowCard", "WinAnime0", "WinAnime1", "WinAnime2", "WinAnime3",
                              "WinAnime4"})
            t[n] = 1;
        for (const char* n : {"Action1", "Action2", "Action7", "Action8", "Action9", "Action11",
                              "Action16", "Action17", "Action19", "Action22", "Action24",
                              "Action26", "Action27", "Race0", "Race1", "Race4", "Race5", "Race6",
                              "Race7", "Race8", "Race9"})
            t[n] = 2;
        for (const char* n : {"Mood0", "Mood1", "Mood2", "Mood3", "Mood4"}) t[n] = 3;
        for (const char* n : {"Action25", "RaiderSound"}) t[n] = 4;
        // The two loops make twelve keys, "Gift_0_0" to "Gift_2_3", in the form that
        // UpdateGiftAnime builds from gift_type and gift_no. A gift with numbers outside these
        // ranges has no key and plays on channel 0.
        for (int type = 0; type <= 2; ++type)
            for (int no = 0; no <= 3; ++no)
                t["Gift_" + std::to_string(type) + "_" + std::to_string(no)] = 5;
        t["RaiderOpenChest"] = 5;
        return t;
    }();
    return table;
}

}  // namespace

// ---- the sound pack ----------------------------------------------------------------------------

void TXHGameUI::DoBuildRoleSound() {
    // Without a sound control no load starts, so LoadRoleSoundFinsih is not reached from here and
    // the request it would send for the table does not go out.
    if (!g_mSoundControl) return;
    const std::string path = g_mTXHParam->sRoleSoundPath + std::string(kSoundPackFile);
    // The load can finish after the controller is gone. The weak pointer tells the callback
    // whether the captured this still exists, and the owner key lets it run the finish step in the
    // owner's scope.
    std::weak_ptr<const void> alive = lifetime();
    const void* owner = ezOwnerKey();
    g_mSoundControl->StartLoad(path, [this, alive, owner](const std::string& sResult) {
        // This check comes before anything that touches a member, because the captured raw pointer
        // must not be used once the lifetime has expired.
        if (alive.expired()) return;
        rt::OwnerScope scope(owner);
        LoadRoleSoundFinsih(sResult);
    });
}

// The gate of the table entry: "Finish" sends one request for the table's data, while "Timeout"
// and "Error" report the failure and leave the game. Any other text does neither and falls through
// to the last call.
void TXHGameUI::LoadRoleSoundFinsih(const std::string& sResult) {
    GameDebugMsg("Proc == LoadRoleSoundFinsih : " + sResult);
    if (sResult == "Finish") {
        // A player who comes back to a running table asks for the reconnect info in place of the
        // table info, so exactly one of the two requests goes out for each finished load.
        if (g_mTXHParam->bReconnectTable) {
            Pkt_GCT2SRV_REQ_RECONNECT_INFO();
        } else {
            Pkt_GCT2SRV_REQ_TABLE_INFO();
        }
    } else if (sResult == "Timeout") {
        ezCriticalErrorHappend("Proc == LoadRoleSoundFinsih Time Error : " + sResult);
        DoKickOutGame(GameText("GameMsg17"));
    } else if (sResult == "Error") {
        ezCriticalErrorHappend("Proc == LoadRoleSoundFinsih Load Error : " + sResult);
        const std::string ver = OrbAPI::RecordField(ezGetGCTParam(), "sClientVer").toString();
        // The version's parts are counted as its dots plus one: "1.2.3" gives 3 and takes the
        // branch with the patch box, while "1.2" gives 2 and takes the plain message. An empty
        // version counts as 1.
        size_t parts = 1;
        for (char c : ver) parts += c == '.';
        if (parts > 2) {
            // The box's button has the game's files patched again.
            if (auto link = ezAs<GameLinkData::LobbyToGame>(ezGetLobbyToGame()))
                link->SetLeaveGameMsgBox(GameText("MainMsg5") + "(Code:10)", "FileNotExist2");
            // The text is empty here because the message was already handed to the lobby link
            // above. If that link has another type, no box is set, but the player still leaves.
            DoKickOutGame("", true);
        } else {
            DoKickOutGame(GameText("GameMsg17"));
        }
    }
    ezHackClearMemory();
}

// ---- playing -----------------------------------------------------------------------------------

int32_t TXHGameUI::EffectChannel(const std::string& sName) {
    // This effect takes channels 6 to 9 in turn, so four starts in a row land on four different
    // channels. The position lives in g_mTXHParam through the reference, which means that asking
    // for the channel also moves it on.
    if (sName == "RaiderInChest") {
        int32_t& next = g_mTXHParam->iRaiderSoundChNo;
        // A stored value outside 6 to 9, such as 0, starts the turn again at 6. From 0 the calls
        // return 6, 7, 8, 9 and then 6 again.
        if (next < 6 || next > 9) next = 6;
        const int32_t ch = next;
        next = next + 1 >= 10 ? 6 : next + 1;
        return ch;
    }
    auto it = EffectChannels().find(sName);
    return it == EffectChannels().end() ? 0 : it->second;
}

void TXHGameUI::PlayGameSE(const std::string& sName, int32_t iVol) {
    // With no main loop or a deactivated stage the effect is dropped and not kept for later. The
    // return comes before EffectChannel, so a dropped effect does not move the channel turn.
    if (!ezGetMainLoop() || g_mTXHParam->bStageDeactivate) {
        GameDebugMsg("Proc == PlayGameSE : No Play " + sName);
        return;
    }
    // A standard exception from the volume, the channel or the player ends here as a debug line,
    // so a failing sound does not interrupt the game step that asked for it.
    try {
        // A volume of -1 stands for the player's own effect setting. Any other value, 0 included,
        // is passed on as given.
        const int32_t vol = iVol == -1 ? Level(g_mTXHParam->sSoundEff) : iVol;
        const int32_t ch = EffectChannel(sName);
        if (!sName.empty() && g_mSoundControl)
            g_mSoundControl->PlaySound("TXH_SE_" + sName, ch, vol);
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == PlayGameSE Error : " + std::string(e.what()));
    }
}

void TXHGameUI::PlayBGM(const std::string& sNo, int32_t iVol, bool bRepeat) {
    // Unlike an effect, music still starts while the stage is deactivated, but at volume 0, which
    // overrides even an explicit iVol. It is then already running when its volume is raised later
    // through SetSoundMediaVol.
    const int32_t vol =
        g_mTXHParam->bStageDeactivate ? 0 : (iVol == -1 ? Level(g_mTXHParam->sBGMusic) : iVol);
    // The number arrives as text and is joined to the fixed part, so "2" asks for "TXH_BGM_02".
    if (g_mSoundControl) g_mSoundControl->PlayBGM("TXH_BGM_0" + sNo, vol, bRepeat);
}

// The channel number counts for effects alone; with bBGM set, iCh is ignored.
void TXHGameUI::SetSoundMediaVol(bool bBGM, int32_t iCh, int32_t iVol) {
    if (!g_mSoundControl) return;
    if (bBGM) {
        g_mSoundControl->SetBGMVol(iVol);
    } else {
        g_mSoundControl->SetSoundVol(iCh, iVol);
    }
}

void TXHGameUI::StopSoundMedia(bool bBGM) {
    if (g_mSoundControl) g_mSoundControl->StopSoundMedia(bBGM);
}

void TXHGameUI::SetAllRoleSoundVol(int32_t iVol) {
    if (!g_mSoundControl) return GameDebugMsg("Proc == SetRoleSoundVol : Error ");
    const TXHParam& p = *g_mTXHParam;
    // The role sounds hold one channel per seat from iRoleChStart on: with a start of 20 and five
    // seats, channels 20 to 24 are set. The range follows the seat count of the current table, so
    // it changes when SetGameTableInfo picks another layout.
    for (int32_t seat = 0; seat < p.iTablePlayersMax; ++seat)
        g_mSoundControl->SetSoundVol(p.iRoleChStart + seat, iVol);
}

// ---- auto-play buttons -------------------------------------------------------------------------

void TXHGameUI::SetAIPlayBtnStatus(const std::string& sStatus) {
    // One row fixes both buttons for a state, which keeps the top button and the cancel button
    // from being shown together. A new state needs values for both.
    struct Look {
        const char* state;
        bool bTopShow;
        int32_t iTopMode;
        bool bCancelShow;
        int32_t iCancelMode;
    };
    static constexpr Look kLooks[] = {{"AIStart", true, 1, false, 0},
                                      {"AIRun", false, 0, true, 0},
                                      {"AIClose", false, 0, true, 1},
                                      {"AICancel", true, 0, false, 0},
                                      {"NoSeat", false, 0, false, 0}};
    // A status that matches no row makes no view call, so both buttons stay as they were.
    for (const Look& l : kLooks) {
        if (sStatus != l.state) continue;
        CallView("UpRightUI_mc", "SetAIPlayBtnStatus", rt::Value(l.bTopShow),
                 rt::Value(int64_t{l.iTopMode}));
        CallView("DownUI_mc", "SetCancelAIBtnStatus", rt::Value(l.bCancelShow),
                 rt::Value(int64_t{l.iCancelMode}));
        return;
    }
}

// ---- panels: the closes of the start and the release, and the other players' panels' closes ------

void TXHGameUI::CloseAllPanels(bool bReleaseOrder) {
    // Both orders close the same panels. They differ in the game function menu, which closes
    // before the raider, tutorial and new-hand panels in the normal order and after them in the
    // release order.
    SetSystemUIStatus(false);
    if (bReleaseOrder) {
        SetRaiderUIStatus(false);
        SetTutorialUIStatus(false);
        SetNewHandGoingUIStatus(false);
        SetGameFunMenuStatus(false);
    } else {
        SetGameFunMenuStatus(false);
        SetRaiderUIStatus(false);
        SetTutorialUIStatus(false);
        SetNewHandGoingUIStatus(false);
    }
    SetBuyInUIStatus(false);
    SetMoodUIStatus(false);
    SetJPRuleUIStatus(false);
    SetSimpleInfoUIStatus(false, true);
    SetPlayerInfoUIStatus(false);
    SetGiftUIStatus(false);
    SetGiftSelectUIStatus(false);
    SetCitationAnimeStatus(false);
    SetRaceBuyUIStatus(false);
    SetGuildScoreUIStatus(false);
    SetSelectCardUIStatus(false);
    SetRaceNoticeUIStatus(false);
}

void TXHGameUI::SetPlayerInfoUIStatus(bool bOpen) {
    // This method can only close the panel; a request to open it leaves a debug line and changes
    // nothing on screen.
    if (bOpen) return GameDebugMsg("Proc == SetPlayerInfoUIStatus : open comes with the card");
    CallView("DownUI_mc.PlayerInfo_mc", "ezDoRelease");
}

void TXHGameUI::SetMoodUIStatus(bool bOpen) {
    if (bOpen) {
        CallView("UPFunUI_mc.MoodUI_mc", "UIStartAnime", Reporter("MoodUIBtnProc"));
        return;
    }
    CallView("UPFunUI_mc.MoodUI_mc", "ezDoRelease");
}

void TXHGameUI::SetGiftUIStatus(bool bOpen) {
    if (bOpen) return GameDebugMsg("Proc == SetGiftUIStatus : open comes with the gifts");
    CallView("DownUI_mc.GiftUI_mc", "ezDoRelease");
}

void TXHGameUI::SetGiftSelectUIStatus(bool bOpen) {
    if (bOpen) return GameDebugMsg("Proc == SetGiftSelectUIStatus : open comes with the gifts");
    CallView("DownUI_mc.GiftSelectUI_mc", "SetUIStatus", rt::Value(false),
             rt::Value(rt::Json::object()), rt::Value());
}

void TXHGameUI::SetRaceInfoUIInit(const rt::Json& mData) {
    CallView("UpUI_mc.RaceInfo_mc", "SetUIData", rt::Value(mData), Reporter("RaceInfoUIBtnProc"));
}

void TXHGameUI::RaceInfoUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    // Only kind 0 has an effect: index 0 hides the total pot and index 1 shows it again. Other
    // indexes change nothing.
    if (iKind != 0) return;
    if (iIndex == 0) CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(false));
    if (iIndex == 1) CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(true));
}

void TXHGameUI::SetRaceBuyUIStatus(bool bOpen) {
    // Opened alone it is the offer with no text and its one button.
    if (bOpen) return SetRaceBuyUIStatus(true, std::string(), 0);
    CallView("DownUI_mc.RaceBuy_mc", "SetUIStatus", rt::Value(false), rt::Value(""),
             rt::Value(int64_t{0}), rt::Value(), rt::Value(false));
}

void TXHGameUI::SetCitationAnimeStatus(bool bOpen, const rt::Json& mData) {
    if (bOpen) {
        CallView("DownUI_mc.CitationAnime_mc", "UIStartAnime", rt::Value(mData),
                 Reporter("CitationAnimeBtnProc"));
    } else {
        CallView("DownUI_mc.CitationAnime_mc", "ezDoRelease");
    }
    // The mask follows the panel in both directions, so closing the panel through this method also
    // frees the controls beneath it.
    CallView("DownUI_mc", "SetDNUIMaskStatus", rt::Value(bOpen));
}

void TXHGameUI::CitationAnimeBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    PlayGameSE("Btn");
    // The mask is lifted for every button, before the kind is checked, because this handler does
    // not pass through SetCitationAnimeStatus and the mask would otherwise stay on.
    CallView("DownUI_mc", "SetDNUIMaskStatus", rt::Value(false));
    if (iKind != 0 || iIndex != 0) return;
    // The flag is written before the kick so that it is already in the zone data when the table is
    // left. Without a ZoneParam the flag is skipped and the player leaves all the same.
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
        zone->mZoneInfo["bAutoRaceintoPoker"] = true;
    DoKickOutGame("");
}

// ---- the two animation queues ------------------------------------------------------------------

void TXHGameUI::UpdateAchieveAnime(bool bShow, const rt::Json& mEntry) {
    if (!bShow) {
        // Mode -1 with an empty object is how the view is told to show nothing. An entry with an
        // unknown protocol ends in the same call below.
        CallView("DownUI_mc", "SetAchievementAnime", rt::Value(int64_t{-1}),
                 rt::Value(rt::Json::object()));
        return;
    }
    // An entry that is not an object reads as an empty protocol name. A level-up entry plays as
    // mode 0 with its level, an achievement as mode 1 with its number and text.
    const std::string proto = mEntry.is_object() ? mEntry.value("proto", std::string()) : "";
    OrbAPI::PacketReader r(mEntry, [this](const std::string& s) { GameDebugMsg(s); });
    if (proto == g_mGameProtocol->SRV2GCT_NTF_LEVEL_UP_PL) {
        CallView("DownUI_mc", "SetAchievementAnime", rt::Value(int64_t{0}),
                 rt::Value(rt::Json{{"iLevelID", r.Int("new_level_id")}}));
    } else if (proto == g_mGameProtocol->SRV2GCT_NTF_ACHIEVEMENT_PL) {
        CallView("DownUI_mc", "SetAchievementAnime", rt::Value(int64_t{1}),
                 rt::Value(rt::Json{{"sAchievement", r.Text("achievement_no")},
                                    {"sMsg", r.Text("tip")}}));
    } else {
        CallView("DownUI_mc", "SetAchievementAnime", rt::Value(int64_t{-1}),
                 rt::Value(rt::Json::object()));
    }
}

void TXHGameUI::UpdateGiftAnime(bool bShow, const rt::Json& mEntry) {
    if (!bShow) {
        CallView("DNGameUI_mc", "SetGiftAnime", rt::Value(false), rt::Value(rt::Json::object()));
        return;
    }
    OrbAPI::PacketReader r(mEntry, [this](const std::string& s) { GameDebugMsg(s); });
    const int64_t source = r.Int("source_hst_id");
    // A missing receiver reads as no one (0), never as the whole table (-1).
    const int64_t target = r.Int("target_hst_id");
    // Finds the seat record by player id, not by seat number, and returns null when nobody at the
    // table has it. Empty slots in the list are skipped.
    auto seatOf = [this](int64_t id) -> std::shared_ptr<TXHGPlayerData> {
        for (const auto& s : g_mPlayerData)
            if (s && s->iHstID == id) return s;
        return nullptr;
    };
    auto giver = seatOf(source);
    // A giver who has left his seat gives the animation no starting place, so the whole entry is
    // dropped, sound included.
    if (!giver) return GameDebugMsg("Proc == UpdateGiftAnime Error 1 : " + std::to_string(source));
    rt::Json targets = rt::Json::array();
    if (target != -1) {
        auto receiver = seatOf(target);
        if (!receiver)
            return GameDebugMsg("Proc == UpdateGiftAnime Error 2 : " + std::to_string(target));
        // The view works with show places, not seat numbers. A single receiver is still sent as a
        // list of one, so the view gets the same shape as for a gift to the whole table.
        targets.push_back(receiver->iShowIndex);
    } else {
        // A gift to the whole table goes to each seated player except the giver. With players at
        // places 0, 2 and 4 and the giver at 2, the targets are [0, 4]; with nobody else seated
        // the list is empty.
        for (const auto& s : g_mPlayerData)
            if (s && s->iSeatID != -1 && s->iShowIndex != giver->iShowIndex)
                targets.push_back(s->iShowIndex);
    }
    const int64_t type = r.Int("gift_type");
    const int64_t no = r.Int("gift_no");
    // The sound starts after both players have been found, so a dropped gift stays silent. Type 1
    // with number 2 plays "Gift_1_2" on channel 5.
    PlayGameSE("Gift_" + std::to_string(type) + "_" + std::to_string(no));
    CallView("DNGameUI_mc", "SetGiftAnime", rt::Value(true),
             rt::Value(rt::Json{{"iSourceIndex", giver->iShowIndex},
                                {"iTargetIndex", targets},
                                {"iGiftType", type},
                                {"iGiftNo", no},
                                {"iPlayerMax", g_mTXHParam->iTablePlayersMax}}));
}

// Can be called before the schedule exists, in which case it does nothing. StopGiftAnime keeps the
// same rule.
void TXHGameUI::StopAchieveAnime() {
    if (g_mAchieveAnimeSchedule) g_mAchieveAnimeSchedule->StopAnime(true);
}

void TXHGameUI::StopGiftAnime() {
    if (g_mGiftAnimeSchedule) g_mGiftAnimeSchedule->StopAnime(true);
}

}  // namespace modules::poker
