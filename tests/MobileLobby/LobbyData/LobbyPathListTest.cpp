/*
 * Checks the addresses and file paths that a LobbyPathList derives from an environment name, a web
 * host, a patch host and a storage prefix. The constructor fills the fields, then
 * BuildGameModulePaths and UpdateURLHttpMode rewrite some of them in place. Each test builds its
 * own list, so such a rewrite cannot reach another test. Fields are read directly or by name
 * through getProperty, and both must show the same stored text.
 */
#include <gtest/gtest.h>

#include <string>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"

namespace {

using MobileLobby::LobbyData::LobbyPathList;

TEST(LobbyPathList, WebAddressesJoinHostAndPathWithOneSlash) {
    for (std::string host : {"web.example", "web.example/"}) {
        SCOPED_TRACE(host);
        LobbyPathList l("OL", host, "patch.example", "app-storage:/");
        EXPECT_EQ(l.sOrbiconLoginUrl, "https://web.example/mobile/cc/imgcheck.php");
        EXPECT_EQ(l.sOrbUrlComplete, "https://web.example");
        EXPECT_EQ(l.sPatchLobbyPath, "https://patch.example/MobilePatch/VAZider/");
        for (const char* key : {"sDailyMission", "sIosShipmentUrl", "sSupercoinLinkUrl",
                                "sLevelsUrl", "sBannerPicUrl", "sLoginRegistSuccessUrl"}) {
            const std::string v = l.getProperty(key).toString();
            EXPECT_EQ(v.rfind("https://web.example/", 0), 0u) << key << " " << v;
            EXPECT_EQ(v.find("//", 8), std::string::npos) << key << " " << v;
        }
    }
    // no host: the scheme is followed directly by the path
    LobbyPathList empty("XX", "", "", "app-storage:/");
    EXPECT_EQ(empty.sDailyMission, "https:///gf/orb_personal/th/dailyMission");
}

TEST(LobbyPathList, SecondGameChoiceReplacesTheFirstGamesPrefix) {
    // The module folder as the build record gives it, under either of its names: the patch
    // server and the storage folder lay a game's modules out in "GameModule".
    const OrbParam record;
    LobbyPathList l("OL", "w", "p", "app-storage:/", {{"sModuleFileExt", ".pkg"}});
    EXPECT_EQ(l.sGameUIFileName, "TableMain.pkg");
    // The first call turns the bare "TableMain.pkg" into a full path. The second has to start from
    // the bare name again, or the two folders would pile up in one string.
    l.BuildGameModulePaths("app-storage:/TH/TXH/", record.sGameSWFPath);
    EXPECT_EQ(l.sGameUIFileName, "app-storage:/TH/TXH/GameModule/TableMain.pkg");
    l.BuildGameModulePaths("./External/TRIDIE/TH/",
                           record.getProperty("sGameModulePath").toString());
    EXPECT_EQ(l.sExternalGamePath, "./External/TRIDIE/TH/");
    EXPECT_EQ(l.sGameUIFileName, "./External/TRIDIE/TH/GameModule/TableMain.pkg");
    EXPECT_EQ(l.sZoneUIFileName, "./External/TRIDIE/TH/GameModule/ZoneUI.pkg");
    EXPECT_EQ(l.sProfileUIFileName, "./External/TRIDIE/TH/GameModule/ProfileInfo.pkg");
    // the lobby's own modules are not game modules
    EXPECT_EQ(l.sGameMenuFileName, "LobbySWF/GameListUI.pkg");
}

TEST(LobbyPathList, HttpModeChangesOnlyIosAndOnlyHttpEntries) {
    LobbyPathList l("OL", "w", "p", "app-storage:/");
    l.sBannerPicUrl = "http://pics/banner.jpg";
    l.sNoteLinkUrl = "http://notes/http:/x";
    const std::string rules = l.sPlayerRulesUrl;
    l.UpdateURLHttpMode("android");
    EXPECT_EQ(l.sBannerPicUrl, "http://pics/banner.jpg");
    l.UpdateURLHttpMode("ios");
    EXPECT_EQ(l.sBannerPicUrl, "https://pics/banner.jpg");
    EXPECT_EQ(l.sNoteLinkUrl, "https://notes/http:/x");  // the first occurrence only
    EXPECT_EQ(l.sPlayerRulesUrl, rules);
}

TEST(LobbyPathList, LanguageMapLooksUpDeviceLocales) {
    LobbyPathList l("OL", "w", "p", "app-storage:/");
    // The argument holds two names split by a colon. "th-TH" gives the short "th" while "zh-HK"
    // keeps its region, and a pair with no known name gives an empty string, not a default
    // language.
    EXPECT_EQ(l.FindLanguage("en:th-TH"), "th");
    EXPECT_EQ(l.FindLanguage("en:zh-HK"), "zh-HK");
    EXPECT_EQ(l.FindLanguage("zh-TW:zh-Hant"), "zh-TW");
    EXPECT_EQ(l.FindLanguage("xx:yy"), "");
}

}  // namespace
