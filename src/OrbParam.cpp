/*
 * Turns decoded settings into the active record in two stages. LoadBuildSettings resets the loaded
 * state and copies the sections in, then ApplyEnvironmentRules derives the live-build switches,
 * the active hosts and the help address. The rules overwrite some of their own inputs, so the
 * constructor keeps a copy from before their first run and a load puts it back first. hosts_ holds
 * the variants read from the settings: FindEnvHosts picks the environment and UseLanHosts the
 * variant.
 */
#include "OrbParam.h"

#include <array>
#include <optional>

#include "runtime/io/JsonText.h"
#include "runtime/kernel/Console.h"

namespace {

void Emit(const OrbParam::DebugLine& debug, std::string_view line) {
    if (debug) {
        debug(line);
    } else {
        rt::trace(line);
    }
}

// A missing key, a value that is not a string and a parent that is not an object all give an empty
// text, so a number under "wan" reads as no host instead of throwing.
std::string TextAt(const rt::Json& obj, std::string_view key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The host entries LoadBuildSettings reads and the names FindEnvHosts accepts both come from this
// list. A new environment must be added here, and in HasGatewayRole too if it has a gateway.
constexpr std::array<std::string_view, 4> kEnvironments = {"RC", "RR", "QA", "OL"};

bool HasGatewayRole(std::string_view env) {
    return env == "RC" || env == "RR";
}

}  // namespace

// builtIn_ is the last member declared, so the in-class defaults are already set when
// CaptureRuleInputs copies them. The copy must come before the rules, which, with bIsOLMode true
// by default, change sActiveEnv from "RR" to "OL".
OrbParam::OrbParam() : builtIn_(CaptureRuleInputs()) {
    ApplyEnvironmentRules();
}

rt::Json OrbParam::ParseBuildSettings(std::string_view text, const DebugLine& debug) {
    std::optional<rt::Json> j = rt::parseJson(text);
    // Text that parses to an array or a plain value is turned down like text that does not parse.
    // LoadBuildSettings accepts the empty object as settings without sections, so only the debug
    // line tells of the failure.
    if (!j || !j->is_object()) {
        Emit(debug, "Proc == OrbParam ParseBuildSettings : build settings are not a JSON object");
        return rt::Json::object();
    }
    return std::move(*j);
}

// Runs before the environment rules, so its values are input to them: a sWebIP set here is
// replaced when the hosts are chosen, and a bDebugMode of true survives only when bIsOLMode is
// false.
void OrbParam::ApplyRecordValues(const rt::Json& values) {
    for (const auto& [key, value] : values.items()) {
        if (!hasProperty(key)) {
            rt::trace("Proc == OrbParam LoadBuildSettings : unknown field " + key);
            continue;
        }
        setProperty(key, rt::Value(value));
    }
}

bool OrbParam::LoadBuildSettings(const rt::Json& settings, std::string_view deviceOsName,
                                 const DebugLine& debug) {
    deviceOsName_ = std::string(deviceOsName);
    // The constructor's run of the rules has already put a scheme in front of sHelpPageUrl.
    // Without this step PrefixHelpUrl would keep that old address and the newly loaded web host
    // would not reach it.
    RestoreRuleInputs(builtIn_);
    hosts_.clear();
    sRankPageOLHost.clear();  // race activity ranking pages
    sRankPageTestHost.clear();
    pathSettings_ = rt::Json::object();
    secrets_ = BuildSecrets();

    // A section of another type than an object keeps the built-in values of that section.
    bool usable = true;
    // Returns the named object, or null when there is nothing to read. A missing key is normal; a
    // present value of another type, JSON null included, makes the load return false, yet the
    // other sections are still read. `where` is the full path for the message, such as
    // "hosts.RR.web".
    auto section = [&](const rt::Json& parent, std::string_view key,
                       std::string_view where) -> const rt::Json* {
        if (!parent.is_object()) return nullptr;
        auto it = parent.find(key);
        if (it == parent.end()) return nullptr;
        if (it->is_object()) return &*it;
        usable = false;
        Emit(debug, "Proc == OrbParam LoadBuildSettings : section " + std::string(where) +
                        " is a " + it->type_name() + ", not an object; built-in values kept");
        return nullptr;
    };
    if (!settings.is_object()) {
        usable = false;
        Emit(debug, "Proc == OrbParam LoadBuildSettings : the settings are a " +
                        std::string(settings.type_name()) +
                        ", not an object; built-in values kept");
    }

    // 1. The build's own defaults, then its hosts, its path values and its secrets.
    if (const rt::Json* values = section(settings, "OrbParam", "OrbParam")) {
        ApplyRecordValues(*values);
    }
    if (const rt::Json* hosts = section(settings, "hosts", "hosts")) {
        for (std::string_view env : kEnvironments) {
            const std::string where = "hosts." + std::string(env);
            const rt::Json* roles = section(*hosts, env, where);
            if (!roles) continue;
            EnvHosts h;
            auto variant = [&](std::string_view role) {
                const rt::Json* r = section(*roles, role, where + "." + std::string(role));
                return r ? HostVariant{TextAt(*r, "wan"), TextAt(*r, "lan")} : HostVariant{};
            };
            // For QA and OL a "gateway" entry is not looked at, so sGateWayIP stays empty and
            // GatewayHosts returns nothing there.
            if (HasGatewayRole(env)) h.gateway = variant("gateway");
            h.web = variant("web");
            h.patch = variant("patch");
            // The live environment has one network: its office values are the public ones.
            if (env == "OL") {
                // Overwrites a "lan" text from the settings, so the answer of UseLanHosts makes no
                // difference to the live hosts.
                h.web.lan = h.web.wan;
                h.patch.lan = h.patch.wan;
            }
            hosts_[std::string(env)] = std::move(h);
        }
        // ---- race activity ranking pages: one host for the live build, one for the others ----
        if (const rt::Json* rank = section(*hosts, "rankPage", "hosts.rankPage")) {
            sRankPageOLHost = TextAt(*rank, "live");
            sRankPageTestHost = TextAt(*rank, "test");
        }
    }
    if (const rt::Json* paths = section(settings, "paths", "paths")) pathSettings_ = *paths;
    if (const rt::Json* s = section(settings, "secrets", "secrets")) {
        // Without a secrets section the defaults of BuildSecrets remain; within a present section
        // a missing key sets its field to an empty text.
        secrets_.sWebSignSalt = TextAt(*s, "sWebSignSalt");
        secrets_.sLoginHandshakeSalt = TextAt(*s, "sLoginHandshakeSalt");
        secrets_.sPasswordResetSalt = TextAt(*s, "sPasswordResetSalt");
        secrets_.sGuildPageSignText = TextAt(*s, "sGuildPageSignText");
        secrets_.sDefaultEncryptedSessionKey = TextAt(*s, "sDefaultEncryptedSessionKey");
        secrets_.sAppleBundleId = TextAt(*s, "sAppleBundleId");
        secrets_.sAppleAudience = TextAt(*s, "sAppleAudience");
        secrets_.sAppleTokenKey = TextAt(*s, "sAppleTokenKey");
        secrets_.sZendaPageKey = TextAt(*s, "sZendaPageKey");
        // These two have defaults that are not empty, so a field is touched only when its key
        // exists. A key whose value is not a string still empties it.
        for (auto [key, field] : {std::pair{"sZendaYahooPassword", &secrets_.sZendaYahooPassword},
                                  std::pair{"sZendaDevicePassword", &secrets_.sZendaDevicePassword}})
            if (s->contains(key)) *field = TextAt(*s, key);
        if (const rt::Json* c = section(*s, "specialCommands", "secrets.specialCommands")) {
            for (const auto& [kind, words] : c->items()) {
                // A kind may hold one text or an array: "a" and ["a"] give the same list. A value
                // of another type leaves an empty list under that kind.
                auto& list = secrets_.mSpecialCommands[kind];
                if (words.is_string()) list.push_back(words.get<std::string>());
                if (words.is_array())
                    for (const auto& w : words)
                        if (w.is_string()) list.push_back(w.get<std::string>());
            }
        }
        if (const rt::Json* k = section(*s, "rsaKey", "secrets.rsaKey")) {
            // Filled by position, so the order must follow RsaKeyParts; a swap of two texts would
            // compile unnoticed.
            secrets_.rsaKey = {TextAt(*k, "currentModulus"), TextAt(*k, "currentEXP"),
                               TextAt(*k, "currentPrivate"), TextAt(*k, "currentP"),
                               TextAt(*k, "currentQ"),       TextAt(*k, "currentDMP1"),
                               TextAt(*k, "currentDMQ1"),    TextAt(*k, "currentCoeff")};
        }
    }

    ApplyEnvironmentRules();
    return usable;
}

// The order of the steps counts: the live step settles sActiveEnv and bHomeWorkMode, which the
// host step reads, and the host step settles sWebIP, which the help address needs. Settings with
// bIsOLMode true and sActiveEnv "RC" therefore get the OL hosts.
void OrbParam::ApplyEnvironmentRules() {
    // 2. A live build never runs with test switches, whatever the file says.
    if (bIsOLMode) {
        bDebugMode = bDebugLog = bOpenDebugView = bWriteDebugLog = bShowFPS = false;
        bShowAllMsgToDebugView = false;
        bDoLoadSWFMode = bForcedGamePatch = bHomeWorkMode = bDirectGWYLogin = false;
        biOSLocalGameTest = false;
        sActiveEnv = "OL";
    }

    // 3 and 4. The environment's hosts, office or public variant.
    sGateWayIP.clear();
    // Cleared first, so that an unknown environment ends with no hosts instead of those from an
    // earlier run or from the settings record.
    sWebIP.clear();
    sPatchIP.clear();
    if (const EnvHosts* h = FindEnvHosts(sActiveEnv)) {
        const bool lan = UseLanHosts();
        sGateWayIP = lan ? h->gateway.lan : h->gateway.wan;
        sWebIP = lan ? h->web.lan : h->web.wan;
        sPatchIP = lan ? h->patch.lan : h->patch.wan;
    } else {
        rt::trace("Proc == OrbParam : no hosts for environment " + sActiveEnv);
    }

    // 5 and 6.
    if (bSetGameAspectRatioAny) bGameRTMsgDisable = true;
    sHelpPageUrl = PrefixHelpUrl(sWebIP, sHelpPageUrl);
}

// Filled by position in the order of RuleInputs, where the compiler would not notice two swapped
// switches. If a rule comes to overwrite one more of its inputs, that field belongs here and in
// RestoreRuleInputs, or a second load starts from the changed value.
OrbParam::RuleInputs OrbParam::CaptureRuleInputs() const {
    return {bDebugMode,      bDebugLog,         bOpenDebugView,
            bWriteDebugLog,  bShowFPS,          bShowAllMsgToDebugView,
            bDoLoadSWFMode,  bForcedGamePatch,  bHomeWorkMode,
            bDirectGWYLogin, biOSLocalGameTest, bGameRTMsgDisable,
            sActiveEnv,      sHelpPageUrl};
}

void OrbParam::RestoreRuleInputs(const RuleInputs& in) {
    bDebugMode = in.bDebugMode;
    bDebugLog = in.bDebugLog;
    bOpenDebugView = in.bOpenDebugView;
    bWriteDebugLog = in.bWriteDebugLog;
    bShowFPS = in.bShowFPS;
    bShowAllMsgToDebugView = in.bShowAllMsgToDebugView;
    bDoLoadSWFMode = in.bDoLoadSWFMode;
    bForcedGamePatch = in.bForcedGamePatch;
    bHomeWorkMode = in.bHomeWorkMode;
    bDirectGWYLogin = in.bDirectGWYLogin;
    biOSLocalGameTest = in.biOSLocalGameTest;
    bGameRTMsgDisable = in.bGameRTMsgDisable;
    sActiveEnv = in.sActiveEnv;
    sHelpPageUrl = in.sHelpPageUrl;
}

// An address that already names its scheme is kept as it is.
std::string OrbParam::PrefixHelpUrl(const std::string& webHost, const std::string& url) {
    // An empty address stays empty instead of becoming a bare host. "/intro.html" gets the scheme
    // and webHost in front; it then contains "http", so a second call returns it unchanged.
    if (url.empty() || url.find("http") != std::string::npos) return url;
    return "https://" + webHost + url;
}

// Works from the hosts already loaded and leaves sGateWayIP and sPatchIP alone. The help address
// changes only if a path without a scheme was put into sHelpPageUrl since the last run; a
// completed address keeps its host.
void OrbParam::UpdateOrbParam() {
    bSupportReenterTable = sGameLabel == "game1";
    if (const EnvHosts* h = FindEnvHosts(sActiveEnv)) {
        sWebIP = UseLanHosts() ? h->web.lan : h->web.wan;
    } else {
        rt::trace("Proc == OrbParam UpdateOrbParam : no hosts for environment " + sActiveEnv);
        sWebIP.clear();
    }
    sHelpPageUrl = PrefixHelpUrl(sWebIP, sHelpPageUrl);
}

// Null means a name outside kEnvironments. A known environment without loaded hosts gives the
// shared empty kNone, so its hosts come out empty without a trace line. The pointer may lead into
// hosts_ and must not be kept across a load, which clears the map.
const OrbParam::EnvHosts* OrbParam::FindEnvHosts(std::string_view env) const {
    bool known = false;
    for (std::string_view e : kEnvironments) known = known || e == env;
    if (!known) return nullptr;
    auto it = hosts_.find(env);
    static const EnvHosts kNone;
    return it != hosts_.end() ? &it->second : &kNone;
}

// bHomeWorkMode wins over the system name. Names must match exactly: "Windows 10" chooses the
// office hosts, while a longer name, or the empty one before the first load, gives the public
// ones.
bool OrbParam::UseLanHosts() const {
    if (bHomeWorkMode) return false;
    return deviceOsName_ == "Windows 7" || deviceOsName_ == "Windows 8" ||
           deviceOsName_ == "Windows 10";
}

// Whatever is added to these lines ends up in the log, so nothing from Secrets() may go in.
void OrbParam::PrintParam(const DebugLine& debug) const {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    const std::string tag = " : OrbParam";
    Emit(debug, "Proc == bIsOLMode=" + flag(bIsOLMode) + " bDebugMode=" + flag(bDebugMode) +
                    " bDebugLog=" + flag(bDebugLog) + " bWriteDebugLog=" + flag(bWriteDebugLog) +
                    " bOpenDebugView=" + flag(bOpenDebugView) + " bShowFPS=" + flag(bShowFPS) +
                    " bForcedGamePatch=" + flag(bForcedGamePatch) + " bDirectGWYLogin=" +
                    flag(bDirectGWYLogin) + " bHomeWorkMode=" + flag(bHomeWorkMode) +
                    " iLoadSWFUIMode=" + std::to_string(iLoadSWFUIMode) + tag);
    Emit(debug, "Proc == sActiveEnv=" + sActiveEnv + " sGateWayIP=" + sGateWayIP +
                    " sWebIP=" + sWebIP + " sPatchIP=" + sPatchIP + tag);
    Emit(debug, "Proc == sDevLang=" + sDevLang + " sGateWayLang=" + sGateWayLang +
                    " sPatchLangPath=" + sPatchLangPath + tag);
    Emit(debug, "Proc == sGameType=" + sGameType + " sGameTypeWeb=" + sGameTypeWeb +
                    " sGameLabel=" + sGameLabel + " sHelpPageUrl=" + sHelpPageUrl +
                    " sNowGamePath=" + sNowGamePath + " sPatchGamePath=" + sPatchGamePath + tag);
    Emit(debug, "Proc == sStorageAppFilePath=" + sStorageAppFilePath + " sLocalAppFilePath=" +
                    sLocalAppFilePath + " sLoadAppFilePath=" + sLoadAppFilePath +
                    " sGameSWFPath=" + sGameSWFPath + tag);
}

// These are the fields that can be reached by name. secrets_, hosts_ and pathSettings_ are not
// among them, and binding a secret here would open it to each reader that has the record.
void OrbParam::bindMembers(rt::ClassBinder<OrbParam>& b) {
    b.field("bIsOLMode", &OrbParam::bIsOLMode)
        .field("bDebugMode", &OrbParam::bDebugMode)
        .field("bDebugLog", &OrbParam::bDebugLog)
        .field("bWriteDebugLog", &OrbParam::bWriteDebugLog)
        .field("bOpenDebugView", &OrbParam::bOpenDebugView)
        .field("bShowFPS", &OrbParam::bShowFPS)
        .field("bFPSGraphLine", &OrbParam::bFPSGraphLine)
        .field("bShowAllMsgToDebugView", &OrbParam::bShowAllMsgToDebugView)
        .field("bForcedGamePatch", &OrbParam::bForcedGamePatch)
        .field("bDirectGWYLogin", &OrbParam::bDirectGWYLogin)
        .field("biOSLocalGameTest", &OrbParam::biOSLocalGameTest)
        .field("bHomeWorkMode", &OrbParam::bHomeWorkMode)
        .field("bDoLoadSWFMode", &OrbParam::bDoLoadSWFMode)
        .field("iLoadSWFUIMode", &OrbParam::iLoadSWFUIMode)
        .field("sActiveEnv", &OrbParam::sActiveEnv)
        .field("sDevLang", &OrbParam::sDevLang)
        .field("sGateWayLang", &OrbParam::sGateWayLang)
        .field("bIsLockDevLang", &OrbParam::bIsLockDevLang)
        .field("sPatchLangPath", &OrbParam::sPatchLangPath)
        .field("sGameType", &OrbParam::sGameType)
        .field("sGameTypeWeb", &OrbParam::sGameTypeWeb)
        .field("sGameChtName", &OrbParam::sGameChtName)
        .field("sGameLabel", &OrbParam::sGameLabel)
        .field("bSupportReenterTable", &OrbParam::bSupportReenterTable)
        .field("sHelpPageUrl", &OrbParam::sHelpPageUrl)
        .field("sNowGamePath", &OrbParam::sNowGamePath)
        .field("sPatchGamePath", &OrbParam::sPatchGamePath)
        .field("sBandleId", &OrbParam::sBandleId)
        .field("sAndroidPackageName", &OrbParam::sAndroidPackageName)
        .field("sAndriodType", &OrbParam::sAndriodType)
        .field("siOSAppId", &OrbParam::siOSAppId)
        .field("sFBAppID", &OrbParam::sFBAppID)
        .field("sPushGCMNum", &OrbParam::sPushGCMNum)
        .field("sPushAppKey", &OrbParam::sPushAppKey)
        .field("sGooglePlayKey", &OrbParam::sGooglePlayKey)
        .field("sHuaweiAppGalleryKey", &OrbParam::sHuaweiAppGalleryKey)
        .field("siOSStoreType", &OrbParam::siOSStoreType)
        .field("sAndroidStoreType", &OrbParam::sAndroidStoreType)
        .field("sLoginType", &OrbParam::sLoginType)
        .field("bOrbapk", &OrbParam::bOrbapk)
        .field("bIOSBillingTest", &OrbParam::bIOSBillingTest)
        .field("mAppierFlyAPPInfo", &OrbParam::mAppierFlyAPPInfo)
        .field("bNeedSocialTalkUI", &OrbParam::bNeedSocialTalkUI)
        .field("bNoGameList", &OrbParam::bNoGameList)
        .field("bLoadLocalGameList", &OrbParam::bLoadLocalGameList)
        .field("bDirectToPrevLobby", &OrbParam::bDirectToPrevLobby)
        .field("bSetGameAspectRatioAny", &OrbParam::bSetGameAspectRatioAny)
        .field("bGameRTMsgDisable", &OrbParam::bGameRTMsgDisable)
        .field("iLoudhailer", &OrbParam::iLoudhailer)
        .field("iNormalFPS", &OrbParam::iNormalFPS)
        .field("iStageWebViewTimeout", &OrbParam::iStageWebViewTimeout)
        .field("iPatchFileMaxBytes", &OrbParam::iPatchFileMaxBytes)
        .field("sNoSupportDevice", &OrbParam::sNoSupportDevice)
        .field("sStorageAppFilePath", &OrbParam::sStorageAppFilePath)
        .field("sLocalAppFilePath", &OrbParam::sLocalAppFilePath)
        .field("sLoadAppFilePath", &OrbParam::sLoadAppFilePath)
        .field("sLocalAppTestFilePath", &OrbParam::sLocalAppTestFilePath)
        .field("sLocalAppBuildFileName", &OrbParam::sLocalAppBuildFileName)
        .field("sGameSWFPath", &OrbParam::sGameSWFPath)
        .field("sInfoFilePath", &OrbParam::sInfoFilePath)
        .field("sGateWayIP", &OrbParam::sGateWayIP)
        .field("sWebIP", &OrbParam::sWebIP)
        .field("sRankPageOLHost", &OrbParam::sRankPageOLHost)
        .field("sRankPageTestHost", &OrbParam::sRankPageTestHost)
        .field("sPatchIP", &OrbParam::sPatchIP)
        .field("mUIDInfoEncode", &OrbParam::mUIDInfoEncode);
    // Other modules know the module-loading fields under these names too.
    b.field("iLoadModuleUIMode", &OrbParam::iLoadSWFUIMode)
        .field("bDoLoadModuleMode", &OrbParam::bDoLoadSWFMode)
        .field("sGameModulePath", &OrbParam::sGameSWFPath);
    // PrintParam needs the lambda because a default argument is not part of a member pointer's
    // type. Arguments passed to it are ignored and the lines go to the trace.
    b.method("UpdateOrbParam", &OrbParam::UpdateOrbParam)
        .variadic("PrintParam", [](OrbParam& self, const rt::Args&) {
            self.PrintParam();
            return rt::Value();
        });
}

// Returns both variants whatever UseLanHosts says, the public one first. Equal texts are not
// merged, and an unknown environment gives an empty list.
std::vector<std::string> OrbParam::GatewayHosts() const {
    std::vector<std::string> out;
    if (const EnvHosts* h = FindEnvHosts(sActiveEnv)) {
        for (const std::string* host : {&h->gateway.wan, &h->gateway.lan})
            if (!host->empty()) out.push_back(*host);
    }
    return out;
}
