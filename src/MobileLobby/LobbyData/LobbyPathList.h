// The table of every address and file name the client uses outside its own code: patch folders and
// lists, module files, language files, picture folders, web services and pages, the page names that
// end a web flow, and the map from device locales to language codes. Plain data: the shell's
// start-up, patch and game-selection steps complete or rewrite the relative entries later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData {

class LobbyPathList : public rt::Object {
    RT_OBJECT(LobbyPathList, rt::Object)

public:
    // ---- lifecycle ------------------------------------------------------------------------
    // Web addresses become "https://" + web host + path, patch addresses the same on the patch
    // host. `pathSettings` holds the values the build supplies (OrbParam::PathSettings()).
    LobbyPathList(std::string_view env, std::string_view webHost, std::string_view patchHost,
                  std::string_view loadRoot, const rt::Json& pathSettings = rt::Json::object());

    // On "ios", the first "http:" of the listed entries becomes "https:".
    void UpdateURLHttpMode(std::string_view platform);
    void PrintParam() const;

    // ---- game module paths ----------------------------------------------------------------
    // Rewrites the six per-game module names to externalGamePath + moduleFolder + "/" + bare name,
    // cutting any earlier root off first, so repeated game choices never stack prefixes.
    void BuildGameModulePaths(std::string_view externalGamePath, std::string_view moduleFolder);
    // The part after the last "/" (the whole text when there is none).
    static std::string LastPathElement(std::string_view path);
    // The language code for a device locale key ("en:en-GB"), or empty when the map lacks it.
    std::string FindLanguage(std::string_view localeKey) const;

    // ---- patch folders, patch lists and module files ------------------------------
    std::string sPatchFilePath;
    std::string sPatchLobbyPath;
    std::string sPatchConfigFileName = "PatchList.txt";
    std::string sGamePatchConfigFileName = "iOSPatchList.txt";
    std::string sLanguageInfoFile = "LangMsgIOS.zip";
    std::string sGameLanguageInfoFile = "IosLangMsg.zip";
    std::string sRaceInfoFileName = "RaceList.txt";
    std::string sWritsLobbySWFPath = "LOBBY/";
    std::string sWritsGameSWFPath = "";
    std::string sExternalGamePath = "";
    std::string sLocalExternalPath = "External/";
    std::string sLocalLobbyPath = "VAZider/";
    std::string sLocalGameInfoFileName = "";
    std::string sZendaLoginFailUrl = "status_check?";
    std::string sCloseWebPageUrl = "close.html";
    std::string sCloseWebPageUrl2 = "afterAvatarChange.html";
    std::string sCloseAndOpenSavePageUrl = "chuzhi";
    std::string sAutoMatch = "peizhuo";
    std::string sRecruitmentWebPageUrl = "guild_recruitment_ok.html";
    std::string sWebFirstLogin = "/gf/orbm_login/login_updateFirstGameType.action";
    std::string sPoint2CoinUrl = "/ci/index.php/lobby/Point?";
    std::string sGameMenuFileName = "LobbySWF/GameListUI";
    std::string sSocialTalkFileName = "LobbySWF/SocialTalkUI";
    std::string sLobbyBGFileName = "LobbyBG";
    std::string sZoneUIFileName = "ZoneUI";
    std::string sSettingUIFileName = "SettingUI";
    std::string sMissionUIFileName = "MissionUI";
    std::string sProfileUIFileName = "ProfileInfo";
    std::string sGameUIFileName = "TableMain";
    // ---- web addresses and pages ------------------------------------------------------
    std::string sOrbAvatarPic;
    std::string sOrbGuildPic;
    std::string sOrbMedalPic;
    std::string sDefaultGuildPicLinkUrl;
    std::string sOrbiconLoginUrl;
    std::string sUDIDLoginUrl;
    std::string sFacebookLoginUrl;
    std::string sAppleloginUrl;
    std::string sAppleQuickloginUrl;
    std::string sYahooLoginUrl;
    std::string sLoginCookieUrl;
    std::string sResetPasswordLinkUrl;
    std::string sResetPasswordLinkUrl_2;
    std::string sLoginPasswordUrl;
    std::string sPlayerRulesUrl;
    std::string sAccountLinkInfoUrl;
    std::string sAccountLinkUrl;
    std::string sAccountLinkInfoHKUrl;
    std::string sAccountLinkFinUrl;
    std::string sNewStoreProductUrl;
    std::string sAppProductIdUrl;
    std::string sAppAndroidProductIdUrl;
    std::string sIosNewTrans;
    std::string sAndroidNewTrans;
    std::string sIosShipmentUrl;
    std::string sAndroidShipmentUrl;
    std::string sNewStoreBuyUrl;
    std::string sMobileStoreLinkUrl;
    std::string sMoreDespoitLinkUrl;
    std::string sSpecialrefillLinkUrl;
    std::string sSupercoinLinkUrl;
    std::string sMobileAPKStoreLinkUrl;
    std::string sRefillRecordsUrl;
    std::string sCoinRecordsUrl;
    std::string sForgetBankPasswordUrl;
    std::string sDailyMission;
    std::string sActivityPrize;
    std::string sGetPrize;
    std::string sEveryMissionLinkUrl;
    std::string sNormalMissionPageUrl;
    std::string sGuildMissionPageUrl;
    std::string sAchievementPageUrl;
    std::string sGuildRecruitmentPageUrl;
    std::string sRetireGuildLinkUrl;
    std::string sSendInviteCodeUrl;
    std::string sRoleSoundUrl;
    std::string sProfileDataUrl;
    std::string sResetAvatarLinkUrl;
    std::string sLotUrl;
    std::string sGiftsUrl;
    // Where the chat kit fetches its emoticon files (the "sChatFaceHost" path setting).
    std::string sChatFaceHost;
    std::string sCustomerServiceURL;
    std::string sWebChangeGameUrl;
    std::string sNoteLinkUrl;
    std::string sBannerPageUrl;
    std::string sAndroidTrans;
    std::string sIosTrans;
    std::string sLoginRegistUrl;
    std::string sAppStoreUrl;
    std::string sAppAndroidMarketUrl;
    std::string sAppAndroidPayLoadUrl;
    std::string sOrbiconBannerUrl;
    std::string sRecommandGameUrl;
    std::string sStageWebViewFirstURL;
    std::string sMsgBoardUrl;
    std::string sRecomGameLinkUrl;
    std::string sSavePointUrl;
    std::string sLevelsUrl;
    std::string sBannerPicUrl;
    std::string sBannerPicUrl2;
    std::string sFBPersonalPic;
    std::string sLoginRegistSuccessUrl;
    std::string sZendaOLLoginUrl;
    std::string sZendaTestLoginUrl;
    std::string sZendaLoginSuccessUrl;
    std::string sOrbUrlComplete;
    std::string sAppStoreFile;
    // ---- other entries -----------------------------------------------------------
    rt::Json sCheckNetUrl = rt::Json::array();
    rt::Json iCheckNetTimeout = rt::Json::array({6000, 6000, 10000});
    rt::Json mLanguageMap = rt::Json::object();  // device locale key -> language code
    static void bindMembers(rt::ClassBinder<LobbyPathList>& b);

private:
    std::vector<std::string*> ModuleNames();
    std::vector<std::string*> GameModuleNames();
    static std::string replaceString(std::string_view text, std::string_view search,
                                     std::string_view replacement);
};

}  // namespace MobileLobby::LobbyData
