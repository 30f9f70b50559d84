#include "testkit/DemoGames.h"

#include "runtime/kernel/Value.h"

namespace testkit {

namespace {

// Each lobby module of a game: its file name in the game's module folder and its demo package.
struct ModulePackage {
    const char* sFile;
    const char* sPackage;
};
constexpr ModulePackage kModules[] = {{"LobbyBG.pkg", "demo_lobbybg"},
                                      {"ZoneUI.pkg", "demo_zone"},
                                      {"SettingUI.pkg", "demo_setting"},
                                      {"MissionUI.pkg", "demo_mission"},
                                      {"ProfileInfo.pkg", "demo_profile_plugin"},
                                      {"TableMain.pkg", "demo_table"}};
constexpr const char* kLanguageFolder = "TH/";
constexpr int kGameListVer = 1;

}  // namespace

std::vector<DemoWeb::PatchFile> DemoGames::LobbyPatchFiles(const std::filesystem::path& packages) {
    return {{kMenuFile, packages / "GameListUI.pkg"},
            {kSocialTalkFile, packages / "demo_socialtalk.pkg"}};
}

std::string DemoGames::MenuRowPath(const DemoGame& game) {
    return "GameListUI_mc.List" + std::to_string(game.iMenuList) + "_mc.Item" + std::to_string(game.iMenuRow) +
           "_mc";
}

std::string DemoGames::ProfileModulePath(const DemoGame& game, std::string_view sModuleFolder) {
    return std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + kLanguageFolder +
           std::string(sModuleFolder) + "/ProfileInfo.pkg";
}

std::vector<std::string> DemoGames::ModuleFiles(std::string_view sModuleFolder) {
    std::vector<std::string> files;
    for (const ModulePackage& m : kModules)
        files.push_back(std::string(kLanguageFolder) + std::string(sModuleFolder) + "/" + m.sFile);
    return files;
}

void DemoGames::Serve(DemoWeb& web, const std::filesystem::path& packages,
                      const std::filesystem::path& languageZip, std::string_view sModuleFolder) {
    for (const DemoGame& game : kGames) {
        const std::string folder =
            std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + kLanguageFolder;
        web.ServePatchFile(folder + "IosLangMsg.zip", languageZip, "application/zip");
        rt::Json dataList = rt::Json::array();
        for (const ModulePackage& m : kModules) {
            const std::string file =
                std::string(kLanguageFolder) + std::string(sModuleFolder) + "/" + m.sFile;
            dataList.push_back({{"iVer", kGameListVer}, {"sFile", file}});
            web.ServePatchFile(std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + file,
                               packages / (std::string(m.sPackage) + ".pkg"));
        }
        const rt::Json list = {{"gameType", game.sGameType},
                               {"webGameType", game.sWebGameType},
                               {"gameKind", game.sGameKind},
                               {"gameHelp", ""},
                               {"social", ""},
                               {"listVer", kGameListVer},
                               {"dataList", dataList}};
        web.patch().on(folder + "iOSPatchList.txt", Reply::text(list.dump()));
    }
}

}  // namespace testkit
