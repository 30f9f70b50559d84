// The player's settings on this device, saved per game type: sound levels, switches, the rules
// tick, a once-a-day date, the modules' own keys, and the session key of the current login (which
// is never saved or printed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

class SettingParam : public rt::Object {
    RT_OBJECT(SettingParam, rt::Object)

public:
    // ---- saved form -------------------------------------------------------------------
    // The ten saved keys, in their fixed order.
    rt::Json GetLocSaveParam() const;
    int32_t GetSaveParamCount() const;
    // Copies the saved keys found in `entry` into the record and returns how many it copied;
    // keys the record does not save are ignored.
    int32_t SetLocSaveParam(const rt::Json& entry);
    // The settings of a game that has none stored yet.
    void ResetParam();
    void PrintParam() const;

    // ---- saving --------------------------------------------------------------------------------
    int32_t iTrySaveMax = 5;
    std::string sFileName = "Setting";  // name of the local store

    // ---- saved settings ------------------------------------------------------------------------
    std::string sBGMusic = "3";  // "3" on, "0" off
    std::string sSoundEff = "3";
    std::string sVoice = "3";
    bool bSuggest = true;
    bool bShowGuildChat = true;
    bool bPlayerRule = true;
    std::string isOpneDay;  // year/month/day of the last prompt
    std::string sClientVer;
    bool bPlayerAgreeWeGetInfo = false;
    rt::Json mExtendParam = rt::Json::object();  // modules' own keys

    // ---- session -------------------------------------------------------------------------------
    std::string sSessionKey;

    static void bindMembers(rt::ClassBinder<SettingParam>& b);
};

}  // namespace MobileLobby::LobbyData
