// The file names of the lobby's own sounds: music in the lobby music folder, effects in the lobby
// effects folder of the sound player. The shell and the screens write these names inline.
#pragma once

#include <string_view>

namespace MobileLobby::LobbyData {

struct LobbySoundList {
    static constexpr std::string_view BGM_WAIT_TABLE_NORAML = "bgmWaitTable0.mp3";
    static constexpr std::string_view BGM_WAIT_TABLE_RACE = "bgmWaitTable1.mp3";
    static constexpr std::string_view BGM_LOGIN_TABLE_NORAML = "bgmlogin.mp3";
    static constexpr std::string_view BGM_LOBBY_TABLE_NORAML = "bgmlobby.mp3";
    static constexpr std::string_view SE_BUTTON = "sdHallButton.mp3";
    static constexpr std::string_view SE_MISSION_PRIZE = "sdMissionPrize.mp3";
    static constexpr std::string_view SE_FRIEND = "sdFriend.mp3";
    static constexpr std::string_view SE_REV_INVITE = "sdRevInvite.mp3";
    static constexpr std::string_view SE_JOIN_WAIT_TABLE = "sdJoinWaitTable.mp3";
    static constexpr std::string_view SE_LEAVE_WAIT_TABLE = "sdLeaveWaitTable.mp3";
    static constexpr std::string_view SE_WELCOME = "sdWelcome.mp3";
    static constexpr std::string_view SE_WELCOME_HK = "lof002_hk.mp3";
    static constexpr std::string_view SE_GUILDMISSION = "mjf011.mp3";
    static constexpr std::string_view SE_GUILDMISSION_FAIL = "ltf054.mp3";
    static constexpr std::string_view SE_COIN_HARVEST = "coinharvest.mp3";
    static constexpr std::string_view SE_RED_ENVELOPE = "redenvelope.mp3";
    static constexpr std::string_view SE_GG = "gg.mp3";
    static constexpr std::string_view SE_BANK_CLICK = "bankclick.mp3";
    static constexpr std::string_view SE_BANK_CANCEL = "bankcancel.mp3";
    static constexpr std::string_view SE_BANK_OK = "bankok.mp3";
    static constexpr std::string_view SE_SPIN = "txf039.mp3";
};

}  // namespace MobileLobby::LobbyData
