#include "MobileLobby/LobbyData/LobbyPathList.h"

#include "runtime/kernel/Console.h"

namespace MobileLobby::LobbyData {

namespace {

// The one place an address is put together: scheme, host and a path that starts with "/".
std::string JoinAddress(std::string_view host, std::string_view path) {
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    std::string out = "https://";
    out += host;
    if (!path.empty() && path.front() != '/') out += '/';
    out += path;
    return out;
}

std::string PathSetting(const rt::Json& paths, std::string_view key, std::string_view fallback) {
    if (paths.is_object()) {
        auto it = paths.find(key);
        if (it != paths.end() && it->is_string()) return it->get<std::string>();
    }
    return std::string(fallback);
}

// Device locale keys by language code.
struct LanguageGroup {
    const char* code;
    const char* keys;  // blank-separated
};
constexpr LanguageGroup kLanguageGroups[] = {
    {"en",
     "en:en en:en-GB en:en-AU en:en-CA en:en-IE en:en-NZ en:en-PH en:en-ZA en:zh-SG da:da en:da-DK "
     "fi:fi en:fi-FI xu:nb en:nb-NO sv:sv sv:sv-SE pl:pl pl:pl-PL xu:uk en:uk-UA xu:hr en:hr-HR "
     "cs:cs cs:cs-CZ xu:el en:el-GR xu:he en:iw-IL xu:ro en:ro-RO xu:sk en:sk-SK xu:ca en:ca-ES "
     "hu:hu en:hu-HU en:hy-AM en:az-AZ en:et-EE en:eu-ES en:gl-ES en:ka-GE en:is-IS en:ga-IE "
     "en:kk-KZ en:lv-LV en:lt-LT en:mk-MK en:sl-SI en:sr-RS en:uz-UZ en:bg-BG en:ur-PK en:fa-FA"},
    {"zh-TW", "zh-TW:zh-Hant zh-TW:zh-TW"},
    {"zh-CN", "zh-CN:zh-Hans zh-CN:zh-CN"},
    {"zh-HK", "en:zh-HK"},
    {"ja", "ja:ja ja:ja-JP"},
    {"fr", "fr:fr fr:fr-FR fr:fr-BE fr:fr-CA fr:fr-CH"},
    {"de", "de:de de:de-DE de:de-AT de:de-CH"},
    {"nl", "nl:nl nl:nl-NL nl:nl-BE"},
    {"it", "it:it it:it-IT"},
    {"es", "es:es es:es-ES es:es-US"},
    {"pt", "pt:pt pt:pt-BR pt:pt-PT"},
    {"ko", "ko:ko ko:ko-KR"},
    {"ru", "ru:ru ru:ru-RU"},
    {"tr", "tr:tr tr:tr-TR"},
    {"ar", "xu:ar en:ar-AE en:ar-IL"},
    {"th", "xu:th en:th-TH"},
    {"id", "xu:id en:in-ID"},
    {"ms", "xu:ms en:ms-MY"},
    {"vi", "xu:vi en:vi-VN"},
};

}  // namespace

LobbyPathList::LobbyPathList(std::string_view env, std::string_view webHost,
                             std::string_view patchHost, std::string_view loadRoot,
                             const rt::Json& paths) {
    if (env != "RR" && env != "RC" && env != "QA" && env != "OL") {
        rt::trace("Proc == LobbyPathList : unknown environment " + std::string(env) +
                  ", scheme stays https");
    }
    auto Web = [&](std::string_view path) { return JoinAddress(webHost, path); };
    const std::string moduleExt = PathSetting(paths, "sModuleFileExt", ".pkg");
    const std::string handBack = PathSetting(paths, "sLoginHandBackPage", "loginFinish.html");

    sPatchFilePath = JoinAddress(patchHost, "/MobilePatch/");
    sPatchLobbyPath = sPatchFilePath + "VAZider/";
    sFBPersonalPic = PathSetting(paths, "sFBPersonalPic", "");
    // The chat emoticons come from one host in every environment.
    if (const std::string face = PathSetting(paths, "sChatFaceHost", ""); !face.empty())
        sChatFaceHost = JoinAddress(face, "/");
    sLoginRegistSuccessUrl = Web("/mobile/mi/" + handBack);
    sZendaLoginSuccessUrl = handBack;
    const std::string zendaPath = "/games/orbicon/index.php/mobile/login?";
    sZendaOLLoginUrl = JoinAddress(PathSetting(paths, "sZendaOLLoginHost", ""), zendaPath);
    sZendaTestLoginUrl = JoinAddress(PathSetting(paths, "sZendaTestLoginHost", ""), zendaPath);
    sOrbUrlComplete = JoinAddress(webHost, "");
    sAppStoreFile = std::string(loadRoot) + "StoreFile/Receipt.xml";
    if (paths.is_object() && paths.contains("sCheckNetUrl")) sCheckNetUrl = paths["sCheckNetUrl"];
    sOrbAvatarPic = Web("/OrbImage/personal_images/th/");
    sOrbGuildPic = Web("/OrbImage/guild/");
    sOrbMedalPic = Web("/OrbImage/member/medal_icon/");
    sDefaultGuildPicLinkUrl = Web("/OrbImage/guild/defaultGuildImg.png");
    sOrbiconLoginUrl = Web("/mobile/cc/imgcheck.php");
    sUDIDLoginUrl = Web("/mobile/cc/androidIdLogin.php");
    sFacebookLoginUrl = Web("/mobile/cc/facebookapplogin20.php");
    sAppleloginUrl = Web("/mobile/cc/appleAppLogin.php");
    sAppleQuickloginUrl = Web("/mobile/cc/appleQuickLogin.php");
    sYahooLoginUrl = Web("/mobile/cc/yahoo_imgcheck.php");
    sLoginCookieUrl = Web("/mobile/cc/setF5Cookie.php");
    sResetPasswordLinkUrl = Web("/ci/index.php/th/authcode");
    sResetPasswordLinkUrl_2 = Web("/ci/index.php/th/password");
    sLoginPasswordUrl = Web("/ci/index.php/password");
    sPlayerRulesUrl = Web("/QFR/Thi/privacy/activity_iframe_page.html");
    sAccountLinkInfoUrl = Web("/orbm_login/login_checkAccountTransfer.action?");
    sAccountLinkUrl = Web("/ci/index.php/th/account?");
    sAccountLinkInfoHKUrl = Web("/mobile/mi/ams_accountTransfer.html?");
    sAccountLinkFinUrl = Web("/mobile/mi/afterAccountTransfer.html");
    sNewStoreProductUrl = Web("/mobile/cc/storedPageList.php?");
    sAppProductIdUrl = Web("/mobile/cc/appleCheckProdProxy.php");
    sAppAndroidProductIdUrl = Web("/mobile/cc/androidCheckProdProxy.php");
    sIosNewTrans = Web("/gf/orbm_official/restApi/deposit/apple/init");
    sAndroidNewTrans = Web("/gf/orbm_official/restApi/deposit/android/init");
    sIosShipmentUrl = Web("/gf/orbm_official/restApi/deposit/apple/shipping");
    sAndroidShipmentUrl = Web("/gf/orbm_official/restApi/deposit/android/shipping");
    sNewStoreBuyUrl = Web("/gf/orb_official/telepayM_goTelepay.action?");
    sMobileStoreLinkUrl = Web("/mobile/cc/StoredLobby.php");
    sMoreDespoitLinkUrl = Web("/mobile/mi/store/redirectStored.html?");
    sSpecialrefillLinkUrl =
        Web("/ci/index.php/lobby/Home/partner?productTitle=specialrefill&price=-1&isAPK=true");
    sSupercoinLinkUrl =
        Web("/ci/index.php/lobby/Home/partner?productTitle=supercoin&price=-1&isAPK=true");
    sMobileAPKStoreLinkUrl = Web("/platform/phone/home/home.html");
    sRefillRecordsUrl = Web("/ci/index.php/lobby/StoredList?");
    sCoinRecordsUrl = Web("/ci/index.php/lobby/Cointrade?");
    sForgetBankPasswordUrl = Web("/ci/index.php/bank/ResetPWD?");
    sDailyMission = Web("/gf/orb_personal/th/dailyMission");
    sActivityPrize = Web("/gf/orb_personal/th/dailyMission/sendActivityPrize");
    sGetPrize = Web("/gf/orb_personal/th/dailyMission/sendFootstepPrize");
    sEveryMissionLinkUrl = Web("/gf/orb_personal/signIn");
    sNormalMissionPageUrl = Web("/mobile/mi/activity.html?");
    sGuildMissionPageUrl = Web("/mobile/mi/guild_mission.html?");
    sAchievementPageUrl = Web("/mobile/mi/achievement.html?");
    sGuildRecruitmentPageUrl = Web("/mobile/mi/guild_recruitment.html?");
    sRetireGuildLinkUrl = Web("/gf/orb_guild/doResignationMobile.action?");
    sSendInviteCodeUrl = Web("/mobile/cc/inviteByHstid.php?");
    sRoleSoundUrl = Web("/mi/channel/join.html?");
    sProfileDataUrl = Web("/gf/orbm_login/orbmGameScore.action?");
    sResetAvatarLinkUrl = Web("/ci/index.php/th/voice");
    sLotUrl = Web("/ci/index.php/lot/how?");
    sGiftsUrl = Web("/QFR/Thi/TULIP/rules/intro.html");
    sCustomerServiceURL = Web("/ci/index.php/th/crm");
    sWebChangeGameUrl = Web("/ci/index.php/game/change");
    sNoteLinkUrl = Web("/rank/announce/");
    sBannerPageUrl = Web("/platform/phone/plexum/index.html");
    sAndroidTrans = Web("/mobile/cc/androidAddTransaction_A.php");
    sIosTrans = Web("/mobile/cc/appleAddTransaction_A.php");
    sLoginRegistUrl = Web("/mi/member_join.html?");
    sAppStoreUrl = Web("/mobile/cc/appleStoreProxy_A.php");
    sAppAndroidMarketUrl = Web("/mobile/cc/androidMarketProxy_A.php");
    sAppAndroidPayLoadUrl = Web("/mobile/cc/androidGetPayload.php");
    sOrbiconBannerUrl = Web("/mi/inmobiProxy.html");
    sRecommandGameUrl = Web("/MobilePatch/LOBBY/TH/GameIcons/");
    sStageWebViewFirstURL = Web("/mobile/mi/mobile_redirect.html?");
    sMsgBoardUrl = Web("/mobile/mi/messageBoard.html?");
    sRecomGameLinkUrl = Web("/rank/announce/recom_more_games/");
    sSavePointUrl = Web("/orb_official/");
    sLevelsUrl = Web(PathSetting(paths, "sLevelsPath", "/QFR/Thi/member/levels.html"));
    sBannerPicUrl = Web(PathSetting(paths, "sBannerPicPath", "/mobile/mi/images/banner_login.jpg"));
    sBannerPicUrl2 =
        Web(PathSetting(paths, "sBannerPic2Path", "/OrbImage/announce/banner_lobby.jpg"));
    for (std::string* m : ModuleNames()) *m += moduleExt;
    for (const LanguageGroup& g : kLanguageGroups) {
        std::string_view keys = g.keys;
        while (!keys.empty()) {
            const size_t end = keys.find(' ');
            mLanguageMap[std::string(keys.substr(0, end))] = g.code;
            keys = end == std::string_view::npos ? std::string_view() : keys.substr(end + 1);
        }
    }
}

std::vector<std::string*> LobbyPathList::GameModuleNames() {
    return {&sLobbyBGFileName,   &sZoneUIFileName,    &sSettingUIFileName,
            &sMissionUIFileName, &sProfileUIFileName, &sGameUIFileName};
}

std::vector<std::string*> LobbyPathList::ModuleNames() {
    std::vector<std::string*> names = GameModuleNames();
    names.push_back(&sGameMenuFileName);
    names.push_back(&sSocialTalkFileName);
    return names;
}

std::string LobbyPathList::LastPathElement(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void LobbyPathList::BuildGameModulePaths(std::string_view externalGamePath,
                                         std::string_view moduleFolder) {
    sExternalGamePath = std::string(externalGamePath);
    for (std::string* name : GameModuleNames()) {
        *name = sExternalGamePath + std::string(moduleFolder) + "/" + LastPathElement(*name);
    }
}

std::string LobbyPathList::FindLanguage(std::string_view localeKey) const {
    auto it = mLanguageMap.find(localeKey);
    return it != mLanguageMap.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string LobbyPathList::replaceString(std::string_view text, std::string_view search,
                                         std::string_view replacement) {
    const size_t at = text.find(search);
    if (search.empty() || at == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, at));
    out += replacement;
    out += text.substr(at + search.size());
    return out;
}

void LobbyPathList::UpdateURLHttpMode(std::string_view platform) {
    if (platform != "ios") return;
    for (std::string* s :
         {&sLevelsUrl, &sPlayerRulesUrl, &sOrbAvatarPic, &sOrbGuildPic, &sOrbMedalPic,
          &sPatchFilePath, &sPatchLobbyPath, &sLoginCookieUrl, &sPatchConfigFileName,
          &sOrbiconBannerUrl, &sBannerPicUrl, &sBannerPageUrl, &sNoteLinkUrl, &sRecommandGameUrl,
          &sRecomGameLinkUrl, &sMobileAPKStoreLinkUrl, &sDefaultGuildPicLinkUrl}) {
        *s = replaceString(*s, "http:", "https:");
    }
}

void LobbyPathList::PrintParam() const {
    const std::string tag = " : LobbyPathList";
    rt::trace("Proc == sPatchFilePath=" + sPatchFilePath + " sPatchLobbyPath=" + sPatchLobbyPath +
              " sPatchConfigFileName=" + sPatchConfigFileName + tag);
    rt::trace("Proc == sLanguageInfoFile=" + sLanguageInfoFile + " sGameMenuFileName=" +
              sGameMenuFileName + " sSocialTalkFileName=" + sSocialTalkFileName +
              " sExternalGamePath=" + sExternalGamePath + tag);
    rt::trace("Proc == sOrbUrlComplete=" + sOrbUrlComplete + " sGameUIFileName=" + sGameUIFileName +
              tag);
}

void LobbyPathList::bindMembers(rt::ClassBinder<LobbyPathList>& b) {
    b.method("UpdateURLHttpMode", &LobbyPathList::UpdateURLHttpMode)
        .method("PrintParam", &LobbyPathList::PrintParam);
    b.field("sOrbAvatarPic", &LobbyPathList::sOrbAvatarPic)
        .field("sOrbGuildPic", &LobbyPathList::sOrbGuildPic)
        .field("sOrbMedalPic", &LobbyPathList::sOrbMedalPic)
        .field("sDefaultGuildPicLinkUrl", &LobbyPathList::sDefaultGuildPicLinkUrl)
        .field("sOrbiconLoginUrl", &LobbyPathList::sOrbiconLoginUrl)
        .field("sUDIDLoginUrl", &LobbyPathList::sUDIDLoginUrl)
        .field("sFacebookLoginUrl", &LobbyPathList::sFacebookLoginUrl)
        .field("sAppleloginUrl", &LobbyPathList::sAppleloginUrl)
        .field("sAppleQuickloginUrl", &LobbyPathList::sAppleQuickloginUrl)
        .field("sYahooLoginUrl", &LobbyPathList::sYahooLoginUrl)
        .field("sLoginCookieUrl", &LobbyPathList::sLoginCookieUrl)
        .field("sResetPasswordLinkUrl", &LobbyPathList::sResetPasswordLinkUrl)
        .field("sResetPasswordLinkUrl_2", &LobbyPathList::sResetPasswordLinkUrl_2)
        .field("sLoginPasswordUrl", &LobbyPathList::sLoginPasswordUrl)
        .field("sPlayerRulesUrl", &LobbyPathList::sPlayerRulesUrl)
        .field("sAccountLinkInfoUrl", &LobbyPathList::sAccountLinkInfoUrl)
        .field("sAccountLinkUrl", &LobbyPathList::sAccountLinkUrl)
        .field("sAccountLinkInfoHKUrl", &LobbyPathList::sAccountLinkInfoHKUrl)
        .field("sAccountLinkFinUrl", &LobbyPathList::sAccountLinkFinUrl)
        .field("sNewStoreProductUrl", &LobbyPathList::sNewStoreProductUrl)
        .field("sAppProductIdUrl", &LobbyPathList::sAppProductIdUrl)
        .field("sAppAndroidProductIdUrl", &LobbyPathList::sAppAndroidProductIdUrl)
        .field("sIosNewTrans", &LobbyPathList::sIosNewTrans)
        .field("sAndroidNewTrans", &LobbyPathList::sAndroidNewTrans)
        .field("sIosShipmentUrl", &LobbyPathList::sIosShipmentUrl)
        .field("sAndroidShipmentUrl", &LobbyPathList::sAndroidShipmentUrl)
        .field("sNewStoreBuyUrl", &LobbyPathList::sNewStoreBuyUrl)
        .field("sMobileStoreLinkUrl", &LobbyPathList::sMobileStoreLinkUrl)
        .field("sMoreDespoitLinkUrl", &LobbyPathList::sMoreDespoitLinkUrl)
        .field("sSpecialrefillLinkUrl", &LobbyPathList::sSpecialrefillLinkUrl)
        .field("sSupercoinLinkUrl", &LobbyPathList::sSupercoinLinkUrl)
        .field("sMobileAPKStoreLinkUrl", &LobbyPathList::sMobileAPKStoreLinkUrl)
        .field("sRefillRecordsUrl", &LobbyPathList::sRefillRecordsUrl)
        .field("sCoinRecordsUrl", &LobbyPathList::sCoinRecordsUrl)
        .field("sForgetBankPasswordUrl", &LobbyPathList::sForgetBankPasswordUrl)
        .field("sDailyMission", &LobbyPathList::sDailyMission)
        .field("sActivityPrize", &LobbyPathList::sActivityPrize)
        .field("sGetPrize", &LobbyPathList::sGetPrize)
        .field("sEveryMissionLinkUrl", &LobbyPathList::sEveryMissionLinkUrl)
        .field("sNormalMissionPageUrl", &LobbyPathList::sNormalMissionPageUrl)
        .field("sGuildMissionPageUrl", &LobbyPathList::sGuildMissionPageUrl)
        .field("sAchievementPageUrl", &LobbyPathList::sAchievementPageUrl)
        .field("sGuildRecruitmentPageUrl", &LobbyPathList::sGuildRecruitmentPageUrl)
        .field("sRetireGuildLinkUrl", &LobbyPathList::sRetireGuildLinkUrl)
        .field("sSendInviteCodeUrl", &LobbyPathList::sSendInviteCodeUrl)
        .field("sRoleSoundUrl", &LobbyPathList::sRoleSoundUrl)
        .field("sProfileDataUrl", &LobbyPathList::sProfileDataUrl)
        .field("sResetAvatarLinkUrl", &LobbyPathList::sResetAvatarLinkUrl)
        .field("sLotUrl", &LobbyPathList::sLotUrl)
        .field("sGiftsUrl", &LobbyPathList::sGiftsUrl)
        .field("sChatFaceHost", &LobbyPathList::sChatFaceHost)
        .field("sCustomerServiceURL", &LobbyPathList::sCustomerServiceURL)
        .field("sWebChangeGameUrl", &LobbyPathList::sWebChangeGameUrl)
        .field("sNoteLinkUrl", &LobbyPathList::sNoteLinkUrl)
        .field("sBannerPageUrl", &LobbyPathList::sBannerPageUrl)
        .field("sAndroidTrans", &LobbyPathList::sAndroidTrans)
        .field("sIosTrans", &LobbyPathList::sIosTrans)
        .field("sLoginRegistUrl", &LobbyPathList::sLoginRegistUrl)
        .field("sAppStoreUrl", &LobbyPathList::sAppStoreUrl)
        .field("sAppAndroidMarketUrl", &LobbyPathList::sAppAndroidMarketUrl)
        .field("sAppAndroidPayLoadUrl", &LobbyPathList::sAppAndroidPayLoadUrl)
        .field("sOrbiconBannerUrl", &LobbyPathList::sOrbiconBannerUrl)
        .field("sRecommandGameUrl", &LobbyPathList::sRecommandGameUrl)
        .field("sStageWebViewFirstURL", &LobbyPathList::sStageWebViewFirstURL)
        .field("sMsgBoardUrl", &LobbyPathList::sMsgBoardUrl)
        .field("sRecomGameLinkUrl", &LobbyPathList::sRecomGameLinkUrl)
        .field("sSavePointUrl", &LobbyPathList::sSavePointUrl)
        .field("sLevelsUrl", &LobbyPathList::sLevelsUrl)
        .field("sBannerPicUrl", &LobbyPathList::sBannerPicUrl)
        .field("sBannerPicUrl2", &LobbyPathList::sBannerPicUrl2)
        .field("sPatchConfigFileName", &LobbyPathList::sPatchConfigFileName)
        .field("sGamePatchConfigFileName", &LobbyPathList::sGamePatchConfigFileName)
        .field("sLanguageInfoFile", &LobbyPathList::sLanguageInfoFile)
        .field("sGameLanguageInfoFile", &LobbyPathList::sGameLanguageInfoFile)
        .field("sRaceInfoFileName", &LobbyPathList::sRaceInfoFileName)
        .field("sWritsLobbySWFPath", &LobbyPathList::sWritsLobbySWFPath)
        .field("sWritsGameSWFPath", &LobbyPathList::sWritsGameSWFPath)
        .field("sExternalGamePath", &LobbyPathList::sExternalGamePath)
        .field("sLocalExternalPath", &LobbyPathList::sLocalExternalPath)
        .field("sLocalLobbyPath", &LobbyPathList::sLocalLobbyPath)
        .field("sLocalGameInfoFileName", &LobbyPathList::sLocalGameInfoFileName)
        .field("sZendaLoginFailUrl", &LobbyPathList::sZendaLoginFailUrl)
        .field("sCloseWebPageUrl", &LobbyPathList::sCloseWebPageUrl)
        .field("sCloseWebPageUrl2", &LobbyPathList::sCloseWebPageUrl2)
        .field("sCloseAndOpenSavePageUrl", &LobbyPathList::sCloseAndOpenSavePageUrl)
        .field("sAutoMatch", &LobbyPathList::sAutoMatch)
        .field("sRecruitmentWebPageUrl", &LobbyPathList::sRecruitmentWebPageUrl)
        .field("sWebFirstLogin", &LobbyPathList::sWebFirstLogin)
        .field("sPoint2CoinUrl", &LobbyPathList::sPoint2CoinUrl)
        .field("sGameMenuFileName", &LobbyPathList::sGameMenuFileName)
        .field("sSocialTalkFileName", &LobbyPathList::sSocialTalkFileName)
        .field("sLobbyBGFileName", &LobbyPathList::sLobbyBGFileName)
        .field("sZoneUIFileName", &LobbyPathList::sZoneUIFileName)
        .field("sSettingUIFileName", &LobbyPathList::sSettingUIFileName)
        .field("sMissionUIFileName", &LobbyPathList::sMissionUIFileName)
        .field("sProfileUIFileName", &LobbyPathList::sProfileUIFileName)
        .field("sGameUIFileName", &LobbyPathList::sGameUIFileName)
        .field("sPatchFilePath", &LobbyPathList::sPatchFilePath)
        .field("sPatchLobbyPath", &LobbyPathList::sPatchLobbyPath)
        .field("sFBPersonalPic", &LobbyPathList::sFBPersonalPic)
        .field("sLoginRegistSuccessUrl", &LobbyPathList::sLoginRegistSuccessUrl)
        .field("sZendaOLLoginUrl", &LobbyPathList::sZendaOLLoginUrl)
        .field("sZendaTestLoginUrl", &LobbyPathList::sZendaTestLoginUrl)
        .field("sZendaLoginSuccessUrl", &LobbyPathList::sZendaLoginSuccessUrl)
        .field("sOrbUrlComplete", &LobbyPathList::sOrbUrlComplete)
        .field("sAppStoreFile", &LobbyPathList::sAppStoreFile)
        .field("sCheckNetUrl", &LobbyPathList::sCheckNetUrl)
        .field("iCheckNetTimeout", &LobbyPathList::iCheckNetTimeout)
        .field("mLanguageMap", &LobbyPathList::mLanguageMap);
    // Other modules know the module folders under these names too.
    b.field("sWritsLobbyModulePath", &LobbyPathList::sWritsLobbySWFPath)
        .field("sWritsGameModulePath", &LobbyPathList::sWritsGameSWFPath);
}

}  // namespace MobileLobby::LobbyData
