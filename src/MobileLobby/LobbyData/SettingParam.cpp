/*
 * Carries the settings between the record and the JSON object that is stored. Reading and writing
 * walk the same key array and reach each field by its bound name, so the array decides what is
 * saved and bindMembers makes it reachable. The session key is bound but absent from the array,
 * which keeps it out of the saved form.
 */
#include "MobileLobby/LobbyData/SettingParam.h"

#include <array>

#include "runtime/kernel/Console.h"

namespace MobileLobby::LobbyData {

namespace {
// Each spelling is both a key of the stored object and a field name in bindMembers, so it has to
// match there exactly; renaming one leaves values stored under the old key unread.
constexpr std::array<std::string_view, 10> kSavedKeys = {
    "sBGMusic", "sSoundEff",    "sVoice",      "sClientVer", "bShowGuildChat",
    "bSuggest", "mExtendParam", "bPlayerRule", "isOpneDay",  "bPlayerAgreeWeGetInfo"};
}  // namespace

rt::Json SettingParam::GetLocSaveParam() const {
    rt::Json out = rt::Json::object();
    for (std::string_view key : kSavedKeys) out[std::string(key)] = getProperty(key).toJson();
    return out;
}

int32_t SettingParam::GetSaveParamCount() const {
    return static_cast<int32_t>(kSavedKeys.size());
}

// Merges rather than replaces: a key missing from the entry leaves its field as it was, and a
// non-object entry changes nothing and returns 0. For example, {"sBGMusic":"0","mExtendParam":[]}
// sets the music level, skips the array and returns 1.
int32_t SettingParam::SetLocSaveParam(const rt::Json& entry) {
    if (!entry.is_object()) return 0;
    int32_t count = 0;
    for (std::string_view key : kSavedKeys) {
        auto it = entry.find(key);
        if (it == entry.end()) continue;
        // A stored map that is not an object would break every module reading its keys.
        if (key == "mExtendParam" && !it->is_object()) continue;
        setProperty(key, rt::Value(*it));
        ++count;
    }
    return count;
}

// Touches only the fields named here; bPlayerRule, isOpneDay, bPlayerAgreeWeGetInfo and the
// session key keep their current values.
void SettingParam::ResetParam() {
    sBGMusic = sSoundEff = sVoice = "3";
    sClientVer.clear();
    bShowGuildChat = bSuggest = true;
    mExtendParam = rt::Json::object();
}

void SettingParam::PrintParam() const {
    auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    rt::trace("Proc == sBGMusic=" + sBGMusic + " sSoundEff=" + sSoundEff + " sVoice=" + sVoice +
              " bSuggest=" + flag(bSuggest) + " bShowGuildChat=" + flag(bShowGuildChat) +
              " bPlayerRule=" + flag(bPlayerRule) + " isOpneDay=" + isOpneDay +
              " mExtendParam=" + mExtendParam.dump() + " : SettingParam");
}

void SettingParam::bindMembers(rt::ClassBinder<SettingParam>& b) {
    b.field("iTrySaveMax", &SettingParam::iTrySaveMax)
        .field("sFileName", &SettingParam::sFileName)
        .field("sBGMusic", &SettingParam::sBGMusic)
        .field("sSoundEff", &SettingParam::sSoundEff)
        .field("sVoice", &SettingParam::sVoice)
        .field("bSuggest", &SettingParam::bSuggest)
        .field("bShowGuildChat", &SettingParam::bShowGuildChat)
        .field("bPlayerRule", &SettingParam::bPlayerRule)
        .field("isOpneDay", &SettingParam::isOpneDay)
        .field("sClientVer", &SettingParam::sClientVer)
        .field("bPlayerAgreeWeGetInfo", &SettingParam::bPlayerAgreeWeGetInfo)
        .field("mExtendParam", &SettingParam::mExtendParam)
        .field("sSessionKey", &SettingParam::sSessionKey);
    // SetLocSaveParam is not among the methods callable by name.
    b.method("GetLocSaveParam", &SettingParam::GetLocSaveParam)
        .method("GetSaveParamCount", &SettingParam::GetSaveParamCount)
        .method("ResetParam", &SettingParam::ResetParam)
        .method("PrintParam", &SettingParam::PrintParam);
}

}  // namespace MobileLobby::LobbyData
