// The controller's sounds: the bank's path and its load as the gate of the table entry, short
// names turned into bank names and channels, the levels from the settings, and the mute in the
// background.
#include <exception>
#include <unordered_map>

#include "GameLinkData/LobbyToGame.h"
#include "modules/dice/table/DCEGameUI.h"

namespace modules::dice {

namespace {

// The map is built on the first lookup and shared by later ones. Its keys are views over string
// literals, which live as long as the program, so no key can dangle; a key made from a temporary
// string would.
const std::unordered_map<std::string_view, int32_t>& EffectChannels() {
    static const std::unordered_map<std::string_view, int32_t> table = {
        {"SE_Button", 1},      {"SE_Tab", 1},         {"SE_Exchange", 1},   {"SE_ChipClick", 1},
        {"SE_Bet", 1},         {"SE_Dice", 2},        {"SE_Time", 2},       {"SE_TimeS", 2},
        {"SE_GWRun", 2},       {"SE_GWStop", 2},      {"SE_OpenDice", 2},   {"SE_GoldDice", 2},
        {"SE_Leopard", 2},     {"SE_WinChip", 2},     {"SE_GetChip", 2},    {"SE_OpenCurtain", 3},
        {"SE_GWRateStop", 3},  {"SE_GWRateRun", 3},   {"SE_LoseChip", 3},   {"SE_JPAnime", 3},
        {"SE_Win", 3},         {"SE_Lose", 3},        {"SE_GWReady", 4},    {"SE_GWStart", 4},
        {"SE_TableStar", 4},   {"SE_NormalGW", 4},    {"SE_PowerGW", 4},    {"SE_GWJPShake", 4},
        {"SE_GWLight", 4},     {"SE_JPBonusUI", 4},   {"SE_FlyCoin", 4},    {"SE_MoveChip", 5}};
    return table;
}

}  // namespace

// Looks up the short name, before PlayGameSE puts "DCE_" in front: "SE_Dice" gives 2, while
// "DCE_SE_Dice" would give 0. An unlisted name also gives 0, the channel PlayRoleSound uses, so
// SetAllSoundLevel then sets its volume with the voice level and not the effect level.
int32_t DCEGameUI::EffectChannel(std::string_view sName) {
    auto it = EffectChannels().find(sName);
    return it == EffectChannels().end() ? 0 : it->second;
}

// ---- the bank ----------------------------------------------------------------------------------

void DCEGameUI::DoBuildRoleSound() {
    // The table request is sent from the load's result, so without a control this path neither
    // loads the bank nor asks for the table.
    if (!g_mSoundControl) return GameDebugMsg("Proc == DoBuildRoleSound : No Control");
    const std::string path = g_mDCEParam->sRoleSoundPath + std::string(kRoleSoundFile);
    // The load can end after this controller is gone, and the callback holds a plain `this`. The
    // weak pointer lets it notice that without keeping anything alive itself.
    std::weak_ptr<const void> alive = lifetime();
    g_mSoundControl->StartLoad(path, [this, alive](const std::string& sResult) {
        // The order of the two tests matters: g_bIsRelease is a member, so it may be read only
        // once the lifetime token has shown that the object still exists.
        if (alive.expired() || g_bIsRelease) return;
        // Guarded returns a callable and the trailing () calls it at once. The inner lambda takes
        // its own copy of the result text, so it does not depend on the callback's reference.
        Guarded([this, sResult] { LoadRoleSoundFinsih(sResult); })();
    });
}

// Acts on three exact texts: "Finish" goes on with the entry, "Timeout" and "Error" end it.
// Another text is only logged and followed by the memory call at the end, so the player neither
// enters nor leaves through here.
void DCEGameUI::LoadRoleSoundFinsih(const std::string& sResult) {
    GameDebugMsg("Proc == LoadRoleSoundFinsih : " + sResult);
    // Without the game's texts the table still leaves, with the built-in line.
    auto kickText = [this] {
        // This sits in a lambda so that the text is looked up only on the branches that kick the
        // player out.
        const std::string t = GameText("GameMsg17");
        return t.empty() ? std::string(kSoundFailText) : t;
    };
    if (sResult == "Finish") {
        // The request goes out only after the bank has loaded, which is what makes the load a
        // gate: the server is not asked for the table before its sounds are ready.
        Pkt_GCT2SRV_REQ_TABLE_INFO();
    } else if (sResult == "Timeout") {
        ezCriticalErrorHappend("Proc == LoadRoleSoundFinsih Time Error : " + sResult);
        DoKickOutGame(kickText());
    } else if (sResult == "Error") {
        ezCriticalErrorHappend("Proc == LoadRoleSoundFinsih Load Error : " + sResult);
        const std::string ver = OrbAPI::RecordField(ezGetGCTParam(), "sClientVer").toString();
        // Counts the parts of the version as its dots plus one, whatever the parts hold: "1.0.3"
        // gives 3, "1.0" gives 2 and an empty text gives 1.
        size_t parts = 1;
        for (char c : ver) parts += c == '.';
        // Three parts or more leave with a message box handed to the lobby; fewer, an empty
        // version included, take the same kick as a timeout.
        if (parts >= 3) {
            // The box's button has the game's files patched again.
            if (auto link = ezAs<GameLinkData::LobbyToGame>(ezGetLobbyToGame()))
                link->SetLeaveGameMsgBox(GameText("MainMsg5") + "(Code:10)", "FileNotExist2");
            // Leaving comes after the box is stored on the lobby link, so the lobby has the
            // message by then. If the link is not of the expected type, the player still leaves,
            // just without the box.
            DoLeaveGame();
        } else {
            DoKickOutGame(kickText());
        }
    }
    // None of the branches returns early, so this also follows an unrecognised result.
    ezHackClearMemory();
}

// ---- playing -----------------------------------------------------------------------------------

void DCEGameUI::PlayGameSE(const std::string& sName, int32_t iVol) {
    // An effect asked for without a main loop or in the background is dropped, not queued, so
    // returning to the table does not release a burst of old sounds.
    if (!ezGetMainLoop() || g_mDCEParam->bStageDeactivate) return;
    // A standard exception thrown while reading the level or playing ends as a debug line, so a
    // failed effect does not interrupt the game step that asked for it. PlayRoleSound has no such
    // catch and lets it pass to its caller.
    try {
        // The mark for "use the setting" is -1 because 0 is a real volume, silence.
        const int32_t vol = iVol == -1 ? Level(g_mDCEParam->sSoundEff) : iVol;
        // Without this an empty name would ask the control for the bare prefix "DCE_".
        if (sName.empty()) return;
        if (!g_mSoundControl) return GameDebugMsg("Proc == PlayGameSE : No Control");
        // PlayGameSE("SE_Dice") asks for "DCE_SE_Dice" on channel 2.
        g_mSoundControl->PlaySound("DCE_" + sName, EffectChannel(sName), vol);
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == PlayGameSE Error : " + std::string(e.what()));
    }
}

void DCEGameUI::PlayRoleSound(const std::string& sName, int32_t iVol) {
    if (g_mDCEParam->bStageDeactivate) return;
    if (!g_mSoundControl) return GameDebugMsg("Proc == PlayRoleSound : No Control");
    // Follows the same -1 rule as the effects, but reads the voice setting.
    const int32_t vol = iVol == -1 ? Level(g_mDCEParam->sVoice) : iVol;
    // Voices stay on channel 0, the one SetRoleSoundVol addresses; the two must change together.
    g_mSoundControl->PlaySound("DCE_RS_" + sName, 0, vol);
}

void DCEGameUI::PlayBGM(const std::string& sName, int32_t iVol, bool bRepeat) {
    if (!g_mSoundControl) return GameDebugMsg("Proc == PlayBGM : No Control");
    // In the background the music is started at volume 0 and not skipped as effects are, so
    // raising the volume later is enough to hear it. Here -1 has no special meaning: iVol is
    // passed on as given.
    g_mSoundControl->PlayBGM("DCE_" + sName, g_mDCEParam->bStageDeactivate ? 0 : iVol, bRepeat);
}

void DCEGameUI::SetSoundMediaVol(bool bBGM, int32_t iCh, int32_t iVol) {
    if (!g_mSoundControl) return GameDebugMsg("Proc == SetSoundMediaVol : No Control");
    // The music volume has no channel, so iCh is ignored on this branch; SetAllSoundLevel passes
    // -1 for it.
    if (bBGM) {
        g_mSoundControl->SetBGMVol(iVol);
    } else {
        g_mSoundControl->SetSoundVol(iCh, iVol);
    }
}

void DCEGameUI::SetRoleSoundVol(int32_t iVol) { SetSoundMediaVol(false, 0, iVol); }

void DCEGameUI::StopSoundMedia(bool bBGM) {
    if (!g_mSoundControl) return GameDebugMsg("Proc == StopSoundMedia : No Control");
    g_mSoundControl->StopSoundMedia(bBGM);
}

// Sets the volumes on the control only and leaves the stored settings alone, so a later PlayGameSE
// with -1 still takes its level from the settings. Passing 0, 0, 0 silences music, effects and
// voices. Without a control, each of the seven calls made here writes its own debug line.
void DCEGameUI::SetAllSoundLevel(int32_t iMusic, int32_t iEffect, int32_t iVoice) {
    SetSoundMediaVol(true, -1, iMusic);
    // The bounds match the channels in EffectChannels, 1 to 5. A sound placed on a new channel 6
    // would not follow the effect level until this loop is widened; channel 0 is left to the
    // voice.
    for (int32_t ch = 1; ch <= 5; ++ch) SetSoundMediaVol(false, ch, iEffect);
    SetRoleSoundVol(iVoice);
}

// ---- calls by name -----------------------------------------------------------------------------

void DCEGameUI::bindMembers(rt::ClassBinder<DCEGameUI>& b) {
    using C = DCEGameUI;
    // The texts are the names callers use, so they must keep their exact spelling,
    // "LoadRoleSoundFinsih" included. Braced values fill in trailing arguments that a call leaves
    // out: PlayGameSE by name alone gets -1 and so the level from the settings, and PlayBGM
    // without its last argument does not repeat.
    b.method("ParamInit", &C::ParamInit)
        .method("GameUIInit", &C::GameUIInit)
        .method("UIScreenModify", &C::UIScreenModify)
        .method("SetLobbyDataToGame", &C::SetLobbyDataToGame)
        .method("SetFunBtnListen", &C::SetFunBtnListen)
        .method("GameDebugMsg", &C::GameDebugMsg)
        .method("MarqueeDebugMsg", &C::MarqueeDebugMsg)
        .method("DoSendGamePktProc", &C::DoSendGamePktProc)
        .method("CloseLoadingPage", &C::CloseLoadingPage)
        .method("SaveGameSetting", &C::SaveGameSetting)
        .method("Pkt_GCT2SRV_REQ_TABLE_INFO", &C::Pkt_GCT2SRV_REQ_TABLE_INFO)
        .method("Pkt_GCT2SRV_NTF_LEAVE_TABLE", &C::Pkt_GCT2SRV_NTF_LEAVE_TABLE)
        .method("Pkt_GCT2SRV_ACTION_EXCHANGE_PL", &C::Pkt_GCT2SRV_ACTION_EXCHANGE_PL)
        .method("Pkt_GCT2SRV_ACTION_AUTO_PL", &C::Pkt_GCT2SRV_ACTION_AUTO_PL)
        .method("Pkt_GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL",
                &C::Pkt_GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL)
        .method("Pkt_SRV2GCT_RSP_TABLE_INFO", &C::Pkt_SRV2GCT_RSP_TABLE_INFO)
        .method("Pkt_SRV2GCT_GAMEPLAY_ROLL_DICE_PL", &C::Pkt_SRV2GCT_GAMEPLAY_ROLL_DICE_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_START2BET_PL", &C::Pkt_SRV2GCT_GAMEPLAY_START2BET_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_NONE_BET_PL", &C::Pkt_SRV2GCT_GAMEPLAY_NONE_BET_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL", &C::Pkt_SRV2GCT_GAMEPLAY_PLAYER_RESULT_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_GAME_RESULT_PL", &C::Pkt_SRV2GCT_GAMEPLAY_GAME_RESULT_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_SHOW_RESULT_PL", &C::Pkt_SRV2GCT_GAMEPLAY_SHOW_RESULT_PL)
        .method("Pkt_SRV2GCT_NTF_LEAVE_TABLE", &C::Pkt_SRV2GCT_NTF_LEAVE_TABLE)
        .method("SetPlayerBetTime", &C::SetPlayerBetTime)
        .method("ShowPlayerBetTime", &C::ShowPlayerBetTime)
        .method("SetPlayerWaitTime", &C::SetPlayerWaitTime)
        .method("ShowPlayerWaitTime", &C::ShowPlayerWaitTime)
        .method("CloseWaitBoard", &C::CloseWaitBoard, {true})
        .method("RunGameAnime", &C::RunGameAnime)
        .method("StopGameAnime", &C::StopGameAnime)
        .method("DoKickOutGame", &C::DoKickOutGame, {false})
        .method("DoLeaveGame", &C::DoLeaveGame)
        .method("SendGamePktDebugLog", &C::SendGamePktDebugLog)
        .method("SendRecoverPing", &C::SendRecoverPing)
        .method("ModifyNoPersonalPktError", &C::ModifyNoPersonalPktError)
        .method("ResetHandData", &C::ResetHandData)
        .method("SetPlayerInfo", &C::SetPlayerInfo)
        .method("SetAutoBtnStatus", &C::SetAutoBtnStatus, {true})
        .method("SetTableInfoUIData", &C::SetTableInfoUIData)
        .method("SetTotalBetMsg", &C::SetTotalBetMsg)
        .method("SetTableBetUIMode", &C::SetTableBetUIMode)
        .method("onChipBtnClick", &C::onChipBtnClick)
        .method("SetNowSelectChip", &C::SetNowSelectChip)
        .method("SetTableBetBlockProc", &C::SetTableBetBlockProc)
        .method("DoTableBetProc", &C::DoTableBetProc)
        .method("DoSendPlayerBets", &C::DoSendPlayerBets, {int64_t{0}})
        .method("Pkt_SRV2GCT_GAMEPLAY_BET_PL", &C::Pkt_SRV2GCT_GAMEPLAY_BET_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_BET_LAG_PL", &C::Pkt_SRV2GCT_GAMEPLAY_BET_LAG_PL)
        .method("GetChipsLevel", &C::GetChipsLevel)
        .method("DoExchangeBet", &C::DoExchangeBet)
        .method("Pkt_SRV2GCT_GAMEPLAY_JP_EXTRA_PL", &C::Pkt_SRV2GCT_GAMEPLAY_JP_EXTRA_PL)
        .method("onAutoBtnClick", &C::onAutoBtnClick)
        .method("DoAutoReBet", &C::DoAutoReBet)
        .method("Pkt_SRV2GCT_GAMEPLAY_AUTO_PL", &C::Pkt_SRV2GCT_GAMEPLAY_AUTO_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL", &C::Pkt_SRV2GCT_GAMEPLAY_UPDATE_MONEY_PL)
        .method("SetBlockChip", &C::SetBlockChip)
        .method("DoBuildRoleSound", &C::DoBuildRoleSound)
        .method("LoadRoleSoundFinsih", &C::LoadRoleSoundFinsih)
        .method("PlayGameSE", &C::PlayGameSE, {int64_t{-1}})
        .method("PlayRoleSound", &C::PlayRoleSound, {int64_t{-1}})
        .method("PlayBGM", &C::PlayBGM, {false})
        .method("SetSoundMediaVol", &C::SetSoundMediaVol)
        .method("SetRoleSoundVol", &C::SetRoleSoundVol)
        .method("StopSoundMedia", &C::StopSoundMedia)
        // The panels, histories and notices.
        .method("SetGameFunUIStatus", &C::SetGameFunUIStatus)
        .method("GameFunUIBtnProc", &C::GameFunUIBtnProc)
        .method("SetOpenPrizeUIStatus", &C::SetOpenPrizeUIStatus, {false})
        .method("SetOpenPrizeUIBtnProc", &C::SetOpenPrizeUIBtnProc)
        .method("UpdateOpenPrizeUIData", &C::UpdateOpenPrizeUIData)
        .method("SetGetPrizeUIStatus", &C::SetGetPrizeUIStatus, {false})
        .method("SetGetPrizeUIBtnProc", &C::SetGetPrizeUIBtnProc)
        .method("SetGame2GiftMsgUIStatus", &C::SetGame2GiftMsgUIStatus, {false})
        .method("SetGame2GiftMsgUIBtnProc", &C::SetGame2GiftMsgUIBtnProc)
        .method("SetActivityPrizeUIStatus", &C::SetActivityPrizeUIStatus, {int64_t{0}, std::string()})
        .method("SetActivityPrizeUIBtnProc", &C::SetActivityPrizeUIBtnProc)
        .method("SetActivityRuleUIStatus", &C::SetActivityRuleUIStatus, {std::string()})
        .method("ActivityRuleUIBtnProc", &C::ActivityRuleUIBtnProc)
        .method("SetOpenPrizeRecord", &C::SetOpenPrizeRecord)
        .method("SetGetPrizeRecord", &C::SetGetPrizeRecord)
        .method("GetRoundTimeInfo", &C::GetRoundTimeInfo)
        .method("Pkt_SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL", &C::Pkt_SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL)
        .method("Pkt_SRV2GCT_GAMEPLAY_SYS_MSG_PL", &C::Pkt_SRV2GCT_GAMEPLAY_SYS_MSG_PL)
        .method("SetGameSystemMsg", &C::SetGameSystemMsg)
        .method("Pkt_SRV2GCT_NTF_ACTIVITY_PL", &C::Pkt_SRV2GCT_NTF_ACTIVITY_PL)
        .method("Pkt_SRV2GCT_RSP_MULTIPLE_INFO_PL", &C::Pkt_SRV2GCT_RSP_MULTIPLE_INFO_PL)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify)
        .field("g_bIsRelease", &C::g_bIsRelease);
}

}  // namespace modules::dice
