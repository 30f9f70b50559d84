// The build and environment record: live or test build, the server environment and its hosts, the
// language, the current game's identity, the store and platform-service ids, the folders, and the
// feature switches other subsystems read. It holds data; the decisions are its readers'.
// Hosts, ids, keys and salts come from the build settings file shipped with the client, never from
// code; the secrets among them are kept apart, are not reachable by name and are never printed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

class OrbParam : public rt::Object {
    RT_OBJECT(OrbParam, rt::Object)

public:
    using DebugLine = std::function<void(std::string_view)>;

    // The client's fixed RSA pair, as lower-case hex texts.
    struct RsaKeyParts {
        std::string currentModulus, currentEXP, currentPrivate, currentP, currentQ, currentDMP1,
            currentDMQ1, currentCoeff;
    };
    // Values shared with the operator's services. Not bound by name; nothing prints them.
    struct BuildSecrets {
        std::string sWebSignSalt;         // signed web queries
        std::string sLoginHandshakeSalt;  // account login handshake signature
        std::string sPasswordResetSalt;   // password reset token
        std::string sGuildPageSignText;   // guild web pages signature
        std::string
            sDefaultEncryptedSessionKey;  // accepted by the gateway in place of a handed-in key
        std::string sAppleBundleId, sAppleAudience, sAppleTokenKey;  // Apple login token
        // Zenda key page: the hash key and the placeholder passwords of the Yahoo and device types.
        std::string sZendaPageKey, sZendaYahooPassword = "908172", sZendaDevicePassword = "7395";
        RsaKeyParts rsaKey;
        // The hidden debug commands typed at login: kind -> word (the "all" kind has three).
        std::map<std::string, std::vector<std::string>, std::less<>> mSpecialCommands;
    };

    // ---- lifecycle ------------------------------------------------------------------------
    // Takes the defaults and applies the environment rules to them, so a record nobody loaded is
    // already the live build's (debug switches off). LoadBuildSettings applies the build's file.
    OrbParam();
    // `settings` is the decoded build settings file; `deviceOsName` the operating system name the
    // device reports (the office network hosts are chosen on the desktop test systems). Each load
    // starts again from the built-in values, so loading twice gives the same record. A section of
    // the wrong type is reported and its built-in values kept; false when that happened.
    bool LoadBuildSettings(const rt::Json& settings, std::string_view deviceOsName,
                           const DebugLine& debug = {});
    // Decodes the build settings text; a text that is not a JSON object gives an empty object.
    static rt::Json ParseBuildSettings(std::string_view text, const DebugLine& debug = {});
    // After the game patch step set the game identity: re-entry support, web host, help address.
    void UpdateOrbParam();
    // Switches, environment, language, game identity and paths; never a key or a secret.
    void PrintParam(const DebugLine& debug = {}) const;

    const BuildSecrets& Secrets() const { return secrets_; }
    // The gateway hosts of the active environment (public and office), empty ones left out.
    std::vector<std::string> GatewayHosts() const;
    // Values of the path table that the build supplies (hand-back page, outside hosts, probes).
    const rt::Json& PathSettings() const { return pathSettings_; }

    // ---- build and debug switches ----------------------------------------------------------
    bool bIsOLMode = true;
    bool bDebugMode = true;
    bool bDebugLog = true;
    bool bWriteDebugLog = true;
    bool bOpenDebugView = true;
    bool bShowFPS = false;
    bool bFPSGraphLine = false;
    bool bShowAllMsgToDebugView = true;
    bool bForcedGamePatch = false;
    bool bDirectGWYLogin = false;
    bool biOSLocalGameTest = true;
    bool bHomeWorkMode = false;
    bool bDoLoadSWFMode = false;
    int32_t iLoadSWFUIMode = 1;

    // ---- environment and language ---------------------------------------------------------
    std::string sActiveEnv = "RR";
    std::string sDevLang = "th";
    std::string sGateWayLang = "th";
    bool bIsLockDevLang = true;
    std::string sPatchLangPath = "TH/";

    // ---- game identity ----------------------------------------------------------------------
    std::string sGameType = "VOXZON";
    std::string sGameTypeWeb = "VOX";
    std::string sGameChtName = "VOX";
    std::string sGameLabel = "game1";
    bool bSupportReenterTable = false;
    std::string sHelpPageUrl = "/QFR/Thi/EQN/rules/intro.html";
    std::string sNowGamePath;
    std::string sPatchGamePath;

    // ---- store, identity and platform services ---------------------------------------------
    std::string sBandleId;
    // The app's package name on the Android store (the store's product-id requests name it).
    std::string sAndroidPackageName;
    std::string sAndriodType;
    std::string siOSAppId;
    std::string sFBAppID;
    std::string sPushGCMNum;
    std::string sPushAppKey;
    std::string sGooglePlayKey;
    std::string sHuaweiAppGalleryKey;
    std::string siOSStoreType = "_vexa";
    std::string sAndroidStoreType = "_vexa";
    std::string sLoginType = "Orbicon";
    bool bOrbapk = false;
    // The store's test build (fixed transaction ids, no transaction request): a setting of its
    // own, never read from the application id.
    bool bIOSBillingTest = false;
    // The attribution account, the currency its purchase events are reported in and the content id
    // they carry.
    rt::Json mAppierFlyAPPInfo = {
        {"sAppierId", ""}, {"sAppierKey", ""}, {"sCurrency", "THB"}, {"sContentId", ""}};

    // ---- feature switches -------------------------------------------------------------------
    bool bNeedSocialTalkUI = true;
    bool bNoGameList = false;
    bool bLoadLocalGameList = false;
    bool bDirectToPrevLobby = false;
    bool bSetGameAspectRatioAny = false;
    bool bGameRTMsgDisable = false;
    int32_t iLoudhailer = -2;
    double iNormalFPS = 30;
    int32_t iStageWebViewTimeout = 20;
    // The largest patch file taken, in bytes (64 MiB; a value of 0 or below means that default).
    int64_t iPatchFileMaxBytes = int64_t{64} << 20;
    rt::Json sNoSupportDevice = rt::Json::array();

    // ---- paths ------------------------------------------------------------------------------
    std::string sStorageAppFilePath = "app-storage:/";
    std::string sLocalAppFilePath = "./";
    std::string sLoadAppFilePath = "app-storage:/";
    std::string sLocalAppTestFilePath = "localgame/ios_localtest/";
    std::string sLocalAppBuildFileName = "BuildLocalVer.txt";
    // The folder of a game's modules inside its folder, on the patch host and in storage alike:
    // the game patch lists name their module files below it (also read as sGameModulePath).
    std::string sGameSWFPath = "GameModule";
    std::string sInfoFilePath = "conf/";

    // ---- hosts (from the environment) -------------------------------------------------------
    std::string sGateWayIP;
    std::string sWebIP;
    std::string sPatchIP;
    // The race activity's ranking-page hosts (the "rankPage" entry of the hosts section).
    std::string sRankPageOLHost;
    std::string sRankPageTestHost;
    const std::string& RankPageHost() const { return bIsOLMode ? sRankPageOLHost : sRankPageTestHost; }

    // UID substitution pairs "c_r": a Base64 character and its stand-in outside that alphabet.
    rt::Json mUIDInfoEncode = rt::Json::array();

    static void bindMembers(rt::ClassBinder<OrbParam>& b);

private:
    // The three host roles of one environment, public (WAN) and office network (LAN).
    struct HostVariant {
        std::string wan, lan;
    };
    struct EnvHosts {
        HostVariant gateway, web, patch;
    };

    // The values the environment rules change, as the build has them before the rules run.
    struct RuleInputs {
        bool bDebugMode, bDebugLog, bOpenDebugView, bWriteDebugLog, bShowFPS,
            bShowAllMsgToDebugView, bDoLoadSWFMode, bForcedGamePatch, bHomeWorkMode,
            bDirectGWYLogin, biOSLocalGameTest, bGameRTMsgDisable;
        std::string sActiveEnv, sHelpPageUrl;
    };
    RuleInputs CaptureRuleInputs() const;
    void RestoreRuleInputs(const RuleInputs& in);
    void ApplyEnvironmentRules();
    const EnvHosts* FindEnvHosts(std::string_view env) const;
    bool UseLanHosts() const;
    void ApplyRecordValues(const rt::Json& values);
    static std::string PrefixHelpUrl(const std::string& webHost, const std::string& url);

    std::map<std::string, EnvHosts, std::less<>> hosts_;
    rt::Json pathSettings_ = rt::Json::object();
    BuildSecrets secrets_;
    std::string deviceOsName_;
    RuleInputs builtIn_;
};
