/*
 * Builds a folder path from a work name and a file name and plays it on one music player or on a
 * numbered effect player. PlayBGM and PlaySE both get the path from FileOf, then hand it with the
 * level and repeat flag to the channel's SoundMedia. The music player is made in the constructor
 * and lasts until DisposeUI. Effect players are made in PlaySE, so the effect list can hold null
 * slots and the other methods test a slot before using it.
 */
#include "MobileKit/SoundMediaPlayer.h"

#include "runtime/kernel/Console.h"

namespace MobileKit {

// Members are initialised in their declared order: g_iSoundValue is set before the music player
// takes it, and that player gets mDebugFun before the last initialiser moves it away.
SoundMediaPlayer::SoundMediaPlayer(std::string_view sGameType, DebugFun mDebugFun)
    : g_sGameBGMPath("SoundMedia/" + std::string(sGameType) + "/BGM/"),
      g_sGameSEPath("SoundMedia/" + std::string(sGameType) + "/GameSE/"),
      g_mBGMPlayer(
          std::make_unique<bc::SoundMedia>(g_iSoundValue, mDebugFun, rt::SoundBus::music())),
      g_mDebugFun(std::move(mDebugFun)) {}

std::string SoundMediaPlayer::FileOf(std::string_view sWork, const std::string& sFile,
                                     bool bMusic) const {
    // The stop word goes through bare, since a folder in front would turn it into an ordinary
    // path.
    if (sFile == bc::SoundMedia::kNoSound) return sFile;
    if (sWork == "Lobby") return (bMusic ? g_sLobbyBGMPath : g_sLobbySEPath) + sFile;
    return (bMusic ? g_sGameBGMPath : g_sGameSEPath) + sFile;
}

void SoundMediaPlayer::PlayBGM(std::string_view sWork, const std::string& sFile, int32_t iLevel,
                               bool bRepeat) {
    if (!g_mBGMPlayer) {
        Debug("Proc == PlayBGM Error : no music player for " + sFile);
        return;
    }
    g_mBGMPlayer->CallSoundMediaPlay(FileOf(sWork, sFile, true), iLevel, bRepeat);
}

void SoundMediaPlayer::SetBGMVol(int32_t iLevel) {
    if (!g_mBGMPlayer) {
        Debug("Proc == SetBGMVol Error : no music player");
        return;
    }
    g_mBGMPlayer->SetVolume(iLevel);
}

void SoundMediaPlayer::PlaySE(std::string_view sWork, const std::string& sFile, int32_t iChannel,
                              int32_t iLevel, bool bRepeat) {
    if (iChannel < 0 || iChannel > kMaxSEChannel) {
        Debug("Proc == PlaySE Error : channel " + std::to_string(iChannel));
        return;
    }
    const auto at = static_cast<size_t>(iChannel);
    // A first sound on channel 6 grows an empty list to 7 slots, and slots 0 to 5 stay null until
    // they are used.
    if (g_mSEPlayer.size() <= at) g_mSEPlayer.resize(at + 1);
    if (!g_mSEPlayer[at]) {
        g_mSEPlayer[at] = std::make_unique<bc::SoundMedia>(g_iSoundValue, g_mDebugFun,
                                                           rt::SoundBus::effect(iChannel));
    }
    g_mSEPlayer[at]->CallSoundMediaPlay(FileOf(sWork, sFile, false), iLevel, bRepeat);
}

void SoundMediaPlayer::SetSEVol(int32_t iChannel, int32_t iLevel) {
    const auto at = static_cast<size_t>(iChannel);
    if (iChannel < 0 || at >= g_mSEPlayer.size() || !g_mSEPlayer[at]) {
        Debug("Proc == SetSEVol Error : no player on channel " + std::to_string(iChannel));
        return;
    }
    g_mSEPlayer[at]->SetVolume(iLevel);
}

void SoundMediaPlayer::StopAllSE() {
    for (auto& player : g_mSEPlayer) {
        if (player) player->CallSoundMediaPlay(std::string(bc::SoundMedia::kNoSound), 0, false);
    }
}

void SoundMediaPlayer::DisposeUI(std::string_view sName) {
    Debug("Proc == DisposeUI : " + std::string(sName));
    if (g_mBGMPlayer) g_mBGMPlayer->DisposeUI();
    // With the music player gone, PlayBGM and SetBGMVol only log an error from here on.
    g_mBGMPlayer.reset();
    for (auto& player : g_mSEPlayer) {
        if (player) player->DisposeUI();
        player.reset();
    }
    // Cleared last, so later messages go to the runtime's trace.
    g_mDebugFun = {};
}

void SoundMediaPlayer::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) {
        g_mDebugFun(sMeg + g_sClassName);
    } else {
        rt::trace(sMeg + g_sClassName);
    }
}

}  // namespace MobileKit
