// The shell's sound player: one channel for background music and numbered effect channels, each
// a SoundMedia, with fixed folders for the lobby's files and for the current game's (the game
// type is taken once, when the player is made). Levels are the settings' "3" (on) and "0" (off);
// a player turns a level into a volume with its factor, 0.2. Nothing is reported to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/SoundMedia.h"

namespace MobileKit {

class SoundMediaPlayer {
public:
    using DebugFun = bc::SoundMedia::DebugFun;

    explicit SoundMediaPlayer(std::string_view sGameType, DebugFun mDebugFun = {});

    // ---- playing -------------------------------------------------------------------------
    // `sWork` "Lobby" takes the lobby folders, any other text the game's; "NoSound" stops.
    void PlayBGM(std::string_view sWork, const std::string& sFile, int32_t iLevel, bool bRepeat);
    void SetBGMVol(int32_t iLevel);
    // The effect channels in use: the shell's 0 to 3, a table's seat voices from 6 on. A channel
    // number outside them is refused, so a bad number cannot grow the channel list without end.
    static constexpr int32_t kMaxSEChannel = 15;
    // An effect channel is made on its first use and kept for reuse.
    void PlaySE(std::string_view sWork, const std::string& sFile, int32_t iChannel, int32_t iLevel,
                bool bRepeat);
    void SetSEVol(int32_t iChannel, int32_t iLevel);
    void StopAllSE();
    void DisposeUI(std::string_view sName);

    // ---- folders (relative to the installed files) ---------------------------------------
    const std::string g_sClassName = " SoundMediaPlayer";
    const std::string g_sLobbyBGMPath = "SoundMedia/Lobby/BGM/";
    const std::string g_sLobbySEPath = "SoundMedia/Lobby/SE/";
    const std::string g_sGameBGMPath;
    const std::string g_sGameSEPath;
    const double g_iSoundValue = 0.2;

    // The channels, readable by the shell's sound bridge and by tests.
    std::unique_ptr<bc::SoundMedia> g_mBGMPlayer;
    std::vector<std::unique_ptr<bc::SoundMedia>> g_mSEPlayer;

private:
    std::string FileOf(std::string_view sWork, const std::string& sFile, bool bMusic) const;
    void Debug(const std::string& sMeg) const;

    DebugFun g_mDebugFun;
};

}  // namespace MobileKit
