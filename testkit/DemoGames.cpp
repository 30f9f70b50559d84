#include "testkit/DemoGames.h"

#include <string_view>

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
                                      {"SettingUI.pkg", "setting"},
                                      {"MissionUI.pkg", "mission"},
                                      {"ProfileInfo.pkg", "profileinfo"},
                                      {"TableMain.pkg", "demo_table"}};
// Poker has its own zone and table modules and, in its sound folder, the table's sound pack.
constexpr const char* kPokerFolder = "TXH";
constexpr ModulePackage kPokerZone = {"ZoneUI.pkg", "ZoneUI"};
constexpr ModulePackage kPokerTable = {"TableMain.pkg", "TableMain"};
constexpr const char* kPokerSoundFile = "RoleSound/GameSound.pkg";
constexpr const char* kPokerSoundPackage = "GameSound";
constexpr const char* kPokerZoneSoundFolder = "RoleSound/";
// Each zone sound and the stand-in of its kind in the table's sound package: an effect, and the
// waiting table's music.
struct ZoneSound {
    const char* sFile;
    const char* sStandIn;
};
constexpr ZoneSound kPokerZoneSounds[] = {{"txf040.mp3", "effect.mp3"},
                                          {"mjm004.mp3", "music.mp3"}};
// Dice has its own zone and table modules and, in its sound folder, the table's sound bank.
constexpr const char* kDiceFolder = "TRIDIE";
constexpr ModulePackage kDiceZone = {"ZoneUI.pkg", "dice_zone"};
constexpr ModulePackage kDiceTable = {"TableMain.pkg", "dice_table"};
constexpr const char* kDiceSoundFile = "RoleSound/RoleSound.pkg";
constexpr const char* kDiceSoundPackage = "dice_rolesound";
// The race game has its own zone and table modules and, in the table's sound folder, the six
// sound modules.
constexpr const char* kRaceFolder = "IOSEQNTW";
constexpr ModulePackage kRaceZone = {"ZoneUI.pkg", "race_zone"};
constexpr ModulePackage kRaceTable = {"TableMain.pkg", "race_TableMain"};
constexpr const char* kRaceSoundFolder = "/BGM/";  // under the module folder
constexpr const char* kRaceSounds[] = {"GameBGM000", "GameBGM001", "GameBGM002",
                                       "GameBGM003", "GameBGM004", "GameBGM005"};
// ---- game plug-ins: each game's own settings, mission and statistics packages
// ("<game>_setting" and so on).
constexpr const char* kPluginFiles[] = {"SettingUI.pkg", "MissionUI.pkg", "ProfileInfo.pkg"};
bool IsPluginFile(std::string_view sFile) {
    for (const char* f : kPluginFiles)
        if (sFile == f) return true;
    return false;
}
// ---- end of game plug-ins
constexpr const char* kLanguageFolder = "TH/";
constexpr int kGameListVer = 1;

}  // namespace

std::vector<DemoWeb::PatchFile> DemoGames::LobbyPatchFiles(const std::filesystem::path& packages) {
    return {{kMenuFile, packages / "GameListUI.pkg"},
            {kSocialTalkFile, packages / "socialtalk.pkg"}};
}

std::string DemoGames::MenuRowPath(const DemoGame& game) {
    return "GameListUI_mc.List" + std::to_string(game.iMenuList) + "_mc.Item" + std::to_string(game.iMenuRow) +
           "_mc";
}

std::string DemoGames::ProfileModulePath(const DemoGame& game, std::string_view sModuleFolder) {
    return std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + kLanguageFolder +
           std::string(sModuleFolder) + "/ProfileInfo.pkg";
}

std::string DemoGames::PokerSoundFile() { return std::string(kLanguageFolder) + kPokerSoundFile; }

std::string DemoGames::DiceSoundFile() { return std::string(kLanguageFolder) + kDiceSoundFile; }

std::vector<std::string> DemoGames::RaceSoundFiles(std::string_view sModuleFolder) {
    std::vector<std::string> files;
    for (const char* sound : kRaceSounds)
        files.push_back(std::string(kLanguageFolder) + std::string(sModuleFolder) + kRaceSoundFolder + sound + ".pkg");
    return files;
}

std::vector<std::string> DemoGames::ModuleFiles(std::string_view sModuleFolder) {
    std::vector<std::string> files;
    for (const ModulePackage& m : kModules)
        files.push_back(std::string(kLanguageFolder) + std::string(sModuleFolder) + "/" + m.sFile);
    return files;
}

void DemoGames::Serve(DemoWeb& web, const std::filesystem::path& packages,
                      const std::filesystem::path& languageZip, std::string_view sModuleFolder,
                      const std::filesystem::path& pokerLanguageZip,
                      const std::filesystem::path& diceLanguageZip,
                      const std::filesystem::path& raceLanguageZip) {
    for (const DemoGame& game : kGames) {
        const bool poker = std::string_view(game.sFolder) == kPokerFolder;
        const bool dice = std::string_view(game.sFolder) == kDiceFolder;
        const bool race = std::string_view(game.sFolder) == kRaceFolder;
        const std::string folder =
            std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + kLanguageFolder;
        web.ServePatchFile(folder + "IosLangMsg.zip",
                           poker && !pokerLanguageZip.empty()  ? pokerLanguageZip
                           : dice && !diceLanguageZip.empty() ? diceLanguageZip
                           : race && !raceLanguageZip.empty() ? raceLanguageZip
                                                               : languageZip,
                           "application/zip");
        rt::Json dataList = rt::Json::array();
        auto serve = [&](const std::string& file, const char* package) {
            dataList.push_back({{"iVer", kGameListVer}, {"sFile", file}});
            web.ServePatchFile(std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + file,
                               packages / (std::string(package) + ".pkg"));
        };
        for (const ModulePackage& m : kModules) {
            const bool table = std::string_view(m.sFile) == kPokerTable.sFile;
            const bool zone = std::string_view(m.sFile) == kDiceZone.sFile;
            const char* package = m.sPackage;
            if (poker && table) package = kPokerTable.sPackage;
            if (poker && zone) package = kPokerZone.sPackage;
            if (dice && table) package = kDiceTable.sPackage;
            if (dice && zone) package = kDiceZone.sPackage;
            if (race && table) package = kRaceTable.sPackage;
            if (race && zone) package = kRaceZone.sPackage;
            const std::string plugin =
                std::string(poker ? "poker_" : dice ? "dice_" : "race_") + m.sPackage;
            if (IsPluginFile(m.sFile)) package = plugin.c_str();
            serve(std::string(kLanguageFolder) + std::string(sModuleFolder) + "/" + m.sFile, package);
        }
        if (poker) serve(std::string(kLanguageFolder) + kPokerSoundFile, kPokerSoundPackage);
        // The poker zone's own sounds (the race notice's, the guild-war wait's music), as files.
        for (const ZoneSound& sound : kPokerZoneSounds) {
            if (!poker) break;
            const std::string file =
                std::string(kLanguageFolder) + kPokerZoneSoundFolder + sound.sFile;
            dataList.push_back({{"iVer", kGameListVer}, {"sFile", file}});
            web.ServePatchFile(std::string(DemoWeb::kPatchPrefix) + game.sFolder + "/" + file,
                               packages / kPokerSoundPackage / sound.sStandIn);
        }
        if (dice) serve(std::string(kLanguageFolder) + kDiceSoundFile, kDiceSoundPackage);
        if (race)
            for (const char* sound : kRaceSounds)
                serve(std::string(kLanguageFolder) + std::string(sModuleFolder) + kRaceSoundFolder + sound + ".pkg",
                      ("race_" + std::string(sound)).c_str());
        const rt::Json list = {{"gameType", game.sGameType},
                               {"webGameType", game.sWebGameType},
                               {"gameKind", game.sGameKind},
                               {"gameHelp", ""},
                               // The rank tabs of the lobby's social window and of the race
                               // table's rank panel.
                               {"social", poker  ? "Level=34=0&JP=45=7"
                                          : dice ? "Level=34=0&JP=37=7"
                                                 : "LEVEL=34=0&ยอดชนะใน7วัน=6=6&JP=7=7 "},
                               {"listVer", kGameListVer},
                               {"dataList", dataList}};
        web.patch().on(folder + "iOSPatchList.txt", Reply::text(list.dump()));
        // The game's lobby notice on the web host, one file per platform the client names.
        const rt::Json note = {
            {"1", {{"level", "A"}, {"content", std::string(game.sName) + ": the demo world's tables are open."}}}};
        for (const char* platform : {"ios", "android", "pc"})
            web.web().on(std::string(DemoWeb::kNoteFolder) + "mobile_" + game.sWebGameType + "_" +
                             platform + ".txt",
                         Reply::text(note.dump()));
    }
}

}  // namespace testkit
