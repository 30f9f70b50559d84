// The local save's content: the settings text the core stores under "setting", built from and read
// back into the shell's records, with the per-game maps keyed by the game's zone code. Passwords
// live in the secure store, never in the settings text; a save that still carries them there (in
// the clear or RSA-encrypted) is read once and rewritten without them. Also the frame-rate and
// warning hooks of the core.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "GameLinkData/ZoneParam.h"
#include "app/Main.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/SecureStore.h"
#include "runtime/io/TextOps.h"

namespace app {

namespace {

using MobileLobby::LobbyData::PlayerParam;

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// Keys of a save besides those of one settings object.
constexpr int32_t kOwnKeyCount = 24;

// The two passwords: their settings keys (kept, always empty) and the old encrypted keys.
struct PasswordKey {
    std::string_view sPlainKey;
    std::string_view sEncodeKey;
    std::string PlayerParam::*field;
};
const std::array<PasswordKey, 2> kPasswords = {{
    {"sMyPassword", "sEncodeMyPassword", &PlayerParam::sMyPassword},
    {"sUDIDPassword", "sEncodeUDIDPassword", &PlayerParam::sUDIDPassword},
}};

// Keys of the player record written as they stand.
constexpr std::array<std::string_view, 7> kPlayerTextKeys = {
    "sLoginFrom",    "sMyAccount",   "sFBUid",      "sFBName",
    "sUDIDNickName", "sUDIDAccount", "sAppleUserId"};

// Keys of the run-state record copied as they stand, with the JSON kind each must have: a map
// of another kind would break every later write of one of its entries.
struct InfoKey {
    std::string_view sKey;
    rt::Json::value_t kind;
};
constexpr std::array<InfoKey, 8> kMainInfoKeys = {{
    {"iPatchVer", rt::Json::value_t::number_integer},
    {"iGamePatchVer", rt::Json::value_t::object},
    {"iNewPushTokenID", rt::Json::value_t::object},
    {"sRateBoxShowDate", rt::Json::value_t::string},
    {"bPassHTC", rt::Json::value_t::boolean},
    {"iAppOpenCount", rt::Json::value_t::number_integer},
    {"bFirstGoBank", rt::Json::value_t::boolean},
    {"sPrevGamePath", rt::Json::value_t::string},
}};

bool OfKind(const rt::Json& value, rt::Json::value_t kind) {
    if (kind == rt::Json::value_t::number_integer) return value.is_number_integer();
    return value.type() == kind;
}

// A saved whole number that fits the 32-bit field it goes to; none for anything else (a text,
// a fraction, 1e300, a value past the 32-bit range), which then reads as the field's default.
std::optional<int32_t> SavedInt32(const rt::Json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!(d >= INT32_MIN && d <= INT32_MAX) ||
            d != static_cast<double>(static_cast<int32_t>(d)))
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

std::string SecureLabel(const std::string& sStore, std::string_view sKey) {
    return sStore + "." + std::string(sKey);
}

// year:month-from-0:day of the device's calendar, without leading zeros.
std::string NoteDateText() {
    const rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    return std::to_string(t.year) + ":" + std::to_string(t.month - 1) + ":" + std::to_string(t.day);
}

}  // namespace

// ---- the zone record, when the shell holds one ----------------------------------------------

namespace {

GameLinkData::ZoneParam* ZoneOf(const Main& m) {
    return m.g_mZoneParam.get();
}

}  // namespace

// ---- writing ---------------------------------------------------------------------------------

std::string Main::bcMakeLocSettingData() {
    bcPushDebugMeg(Tagged("Proc == bcMakeLocSettingData"));
    auto& info = *g_mMainInfo;
    auto& player = *g_mPlayerParam;
    const std::string& game = g_mOrbParam->sGameType;
    if (!info.mPlayNowSaveData.is_object()) info.mPlayNowSaveData = rt::Json::object();
    if (!info.mNewbieFinish.is_object()) info.mNewbieFinish = rt::Json::object();
    if (!info.mLocSetting.is_object()) info.mLocSetting = rt::Json::object();
    if (GameLinkData::ZoneParam* zone = ZoneOf(*this)) {
        info.mPlayNowSaveData[game] = zone->sPlayNowSaveData;
        info.mNewbieFinish[game] = zone->bNewbieFinish;
    }
    info.mLocSetting[game] = bc_g_mLocalSetting->GetLocSaveParam();
    SaveSecurePasswords();

    rt::Json save = rt::Json::object();
    // Each key is written once, in this order: appended, not looked up among those before it.
    auto& fields = save.get_ref<rt::Json::object_t&>();
    fields.reserve(29);  // the keys below
    const auto put = [&fields](std::string_view key, rt::Json value) {
        fields.emplace_back(std::string(key), std::move(value));
    };
    put("mLocSetting", info.mLocSetting);
    put("iGamePatchVer", info.iGamePatchVer);
    put("mPlayNowSaveData", info.mPlayNowSaveData);
    put("mNewbieFinish", info.mNewbieFinish);
    put("mOpenPublicNoteTime", info.mOpenPublicNoteTime);
    put("iNewPushTokenID", info.iNewPushTokenID);
    // The password keys stay for older readers; the passwords are in the secure store.
    put("sEncodeMyPassword", "");
    put("sEncodeUDIDPassword", "");
    put("sMyPassword", "");
    put("sUDIDPassword", "");
    put("iPatchVer", info.iPatchVer);
    put("sLoginFrom", player.sLoginFrom);
    put("sMyAccount", player.sMyAccount);
    put("sFBUid", player.sFBUid);
    put("sFBAccessToken", "");  // the Facebook token is asked for again, never kept
    put("sFBName", player.sFBName);
    put("bAPPRateFinish", g_mLobbyParam->bAPPRateFinish);
    put("sUDIDNickName", player.sUDIDNickName);
    put("sUDIDAccount", player.sUDIDAccount);
    put("sRateBoxShowDate", info.sRateBoxShowDate);
    put("bPassHTC", info.bPassHTC);
    put("iAppOpenCount", info.iAppOpenCount);
    put("bFirstGoBank", info.bFirstGoBank);
    put("iNewbie", player.iNewbie);
    put("sPrevGamePath", info.sPrevGamePath);
    put("bFirstOpenInvite1", nullptr);
    put("bFirstOpenInvite2", nullptr);
    put("sAppleUserId", player.sAppleUserId);
    put("sUIDHelpInfo", MakeUIDHelpInfo());
    return bcMakeJSONString(save);
}

std::string Main::MakeUIDHelpInfo() {
    std::string joined;
    const rt::Json& record = g_mMainInfo->mUIDRecord;
    if (record.is_array()) {
        for (const auto& entry : record) {
            if (!joined.empty()) joined += "&";
            joined += entry.is_string() ? entry.get<std::string>() : entry.dump();
        }
    }
    return SetUIDProtect(bcEncodeBase64(joined), true);
}

void Main::SaveSecurePasswords() {
    rt::SecureStore store(rt::SecureStore::defaultFile());
    for (const PasswordKey& key : kPasswords) {
        const std::string label = SecureLabel(bc_g_mLocalSetting->sFileName, key.sPlainKey);
        const std::string& value = (*g_mPlayerParam).*key.field;
        const std::optional<std::string> stored = store.get(label);
        if (value.empty() ? !stored : stored == value) continue;
        const rt::IoResult r = value.empty() ? store.remove(label) : store.set(label, value);
        // The store's errors name its file, never a value.
        if (!r)
            bcPushDebugMeg(Tagged("Proc == SaveSecurePasswords Error : " +
                                  std::string(key.sPlainKey) + " " + r.error));
    }
}

// ---- reading ---------------------------------------------------------------------------------

void Main::bcSetLocSettingData(const rt::Json& mObj) {
    bcPushDebugMeg(Tagged("Proc == bcSetLocSettingData"));
    if (!mObj.is_object()) {
        SaveLocalSetting();
        return;
    }
    auto& info = *g_mMainInfo;
    auto& player = *g_mPlayerParam;
    const std::string& game = g_mOrbParam->sGameType;
    GameLinkData::ZoneParam* zone = ZoneOf(*this);
    int32_t count = 0;
    // A password or token found in the settings text is taken and the text rewritten without it.
    bool bMovePasswords = false;
    LoadSecurePasswords();

    for (auto it = mObj.begin(); it != mObj.end(); ++it) {
        const std::string& key = it.key();
        const rt::Json& value = *it;
        // One bad value is skipped alone (the count then asks for a rewrite); the rest is read.
        try {
            auto infoKey = std::find_if(kMainInfoKeys.begin(), kMainInfoKeys.end(),
                                        [&key](const InfoKey& k) { return k.sKey == key; });
            if (infoKey != kMainInfoKeys.end() &&
                infoKey->kind == rt::Json::value_t::number_integer) {
                const std::optional<int32_t> n = SavedInt32(value);
                if (!info.setProperty(key, rt::Value(static_cast<int64_t>(n.value_or(0)))))
                    throw std::runtime_error("not stored");
                if (!n) throw std::runtime_error("out of range");
                ++count;
            } else if (infoKey != kMainInfoKeys.end()) {
                if (!OfKind(value, infoKey->kind)) throw std::runtime_error("wrong type");
                if (!info.setProperty(key, rt::Value(value)))
                    throw std::runtime_error("not stored");
                ++count;
            } else if (key == "mOpenPublicNoteTime") {
                if (!value.is_object()) throw std::runtime_error("not a map");
                info.mOpenPublicNoteTime = value;
                info.bFirstOpenApp = false;
                info.bOpenPublicNote = true;
                const bool bBlocked = g_bBlockPublicNote;
                const bool bIOSClosed = g_mLobbyParam->sDeviceOS.find("iOS") != std::string::npos &&
                                        !g_mLobbyParam->bOpenIOSDeposit;
                const std::string today = NoteDateText();
                auto entry = value.find(game);
                if (!bBlocked && !bIOSClosed &&
                    (entry == value.end() || !entry->is_string() ||
                     entry->get<std::string>() != today)) {
                    info.mOpenPublicNoteTime[game] = today;
                    info.bFirstOpenApp = true;
                    info.bOpenPublicNote = false;
                }
                ++count;
            } else if (key == "mPlayNowSaveData") {
                if (!value.is_object()) throw std::runtime_error("not a map");
                info.mPlayNowSaveData = value;
                auto entry = value.find(game);
                if (zone)
                    zone->sPlayNowSaveData =
                        entry != value.end() && entry->is_string() ? entry->get<std::string>() : "";
                ++count;
            } else if (key == "mNewbieFinish") {
                if (!value.is_object()) throw std::runtime_error("not a map");
                info.mNewbieFinish = value;
                auto entry = value.find(game);
                if (zone) {
                    zone->bNewbieFinish =
                        entry != value.end() && entry->is_boolean() && entry->get<bool>();
                    zone->bNewbieGuide = !zone->bNewbieFinish;
                }
                ++count;
            } else if (key == "mLocSetting") {
                if (!value.is_object()) throw std::runtime_error("not a map");
                info.mLocSetting = value;
                auto entry = value.find(game);
                if (entry != value.end() && entry->is_object()) {
                    count += bc_g_mLocalSetting->SetLocSaveParam(*entry);
                } else {
                    bc_g_mLocalSetting->ResetParam();
                    ++count;
                }
            } else if (key == "sUIDHelpInfo") {
                ReadUIDHelpInfo(value.get<std::string>());
                ++count;
            } else if (key == "bAPPRateFinish") {
                g_mLobbyParam->bAPPRateFinish = value.get<bool>();
                ++count;
            } else if (std::find(kPlayerTextKeys.begin(), kPlayerTextKeys.end(), key) !=
                       kPlayerTextKeys.end()) {
                player.setProperty(key, rt::Value(value.get<std::string>()));
                ++count;
            } else if (key == "sFBAccessToken") {
                // Never kept, so the empty text must not wipe the running session's token.
                const std::string token = value.get<std::string>();
                if (!token.empty()) {
                    player.sFBAccessToken = token;
                    bMovePasswords = true;
                }
                ++count;
            } else if (key == "iNewbie") {
                const std::optional<int32_t> n = SavedInt32(value);
                player.iNewbie = n.value_or(0);
                if (!n) throw std::runtime_error("out of range");
                ++count;
            } else {
                for (const PasswordKey& p : kPasswords) {
                    if (key == p.sPlainKey) {
                        // Written empty, so counted only when an older save filled it.
                        const std::string text = value.get<std::string>();
                        if (!text.empty()) {
                            player.*p.field = text;
                            bMovePasswords = true;
                            ++count;
                        }
                    } else if (key == p.sEncodeKey) {
                        const std::string hex = value.get<std::string>();
                        if (!hex.empty()) {
                            bMovePasswords = true;
                            if (std::optional<std::string> plain = DecryptSavedPassword(hex)) {
                                player.*p.field = *plain;
                            } else {
                                // Only this password is lost; the player types it again.
                                bcPushDebugMeg(Tagged("Proc == bcSetLocSettingData : " + key +
                                                      " cannot be read, dropped"));
                            }
                        }
                        ++count;
                    }
                }
            }
        } catch (const std::exception& e) {
            bcPushDebugMeg(Tagged("Proc == bcSetLocSettingData Error : " + key + " " + e.what()));
        }
    }
    const int32_t expected = kOwnKeyCount + bc_g_mLocalSetting->GetSaveParamCount();
    bcPushDebugMeg(Tagged("Proc == bcSetLocSettingData : iCount = " + std::to_string(count) +
                          " iNeed = " + std::to_string(expected)));
    if (count != expected || bMovePasswords) SaveLocalSetting();
}

void Main::LoadSecurePasswords() {
    rt::SecureStore store(rt::SecureStore::defaultFile());
    for (const PasswordKey& key : kPasswords) {
        std::optional<std::string> value =
            store.get(SecureLabel(bc_g_mLocalSetting->sFileName, key.sPlainKey));
        if (value) (*g_mPlayerParam).*key.field = *value;
    }
}

std::optional<std::string> Main::DecryptSavedPassword(const std::string& sHex) {
    const auto& k = g_mOrbParam->Secrets().rsaKey;
    std::optional<rt::RsaKey> key =
        rt::RsaKey::fromParts({k.currentModulus, k.currentEXP, k.currentPrivate, k.currentP,
                               k.currentQ, k.currentDMP1, k.currentDMQ1, k.currentCoeff});
    if (!key) return std::nullopt;
    return key->decryptHex(sHex);
}

void Main::ReadUIDHelpInfo(const std::string& sText) {
    const std::string joined = bcDecodeBase64(SetUIDProtect(sText, false));
    rt::Json record = rt::Json::array();
    size_t from = 0;
    for (size_t cut = joined.find('&'); cut != std::string::npos; cut = joined.find('&', from)) {
        record.push_back(joined.substr(from, cut - from));
        from = cut + 1;
    }
    record.push_back(joined.substr(from));
    g_mMainInfo->mUIDRecord = record;
}

// ---- frame rate and warnings -----------------------------------------------------------------

void Main::bcRevFPSInfo(const rt::Json& mObj) {
    if (bc_g_mGCTParam->sNowWorkName != "GameUI") return;
    auto module = GetInterface("GameUI");
    if (!module || !module->tryCallMethod("ezRevFPSInfo", {rt::Value(mObj)}))
        bcPushDebugMeg(Tagged("Proc == bcRevFPSInfo : No ezRevFPSInfo"));
}

void Main::bcShowWarnningMsg(const std::string& sStatus, const std::string& sMsg) {
    bcPushDebugMeg(Tagged("Proc == bcShowWarnningMsg : " + sStatus));
    if (g_mRTMsgUI_mc)
        g_mRTMsgUI_mc->tryCallMethod("AddRealTimerMsg", {rt::Value(false), rt::Value(sMsg)});
}

}  // namespace app
