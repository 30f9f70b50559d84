// The demo world's games on its patch host: the game menu (the client's own) and the social-talk
// module that the lobby patch list brings along, and for each of the menu's three games (poker,
// dice, race) its language file, its patch list and its modules (background, zone, settings,
// mission, profile plug-in, table; poker's zone, table and table sound pack, dice's zone, table
// and sound bank and the race game's zone, table and six sound modules are the games' own), each
// a module package built from
// assets/packages/*.json, and each game's lobby notice on the web host. It only adds routes to
// the demo servers; the module classes are the client's own and testkit/DemoModules'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/DemoWeb.h"

namespace testkit {

struct DemoGame {
    const char* sGameType;     // the servers' code
    const char* sWebGameType;  // the web services' code
    const char* sFolder;       // the game's folder on the patch host
    const char* sGameKind;     // "1": a table game that may have a running table, "2" otherwise
    const char* sName;         // what the demo menu's row says
    int32_t iMenuList;         // the game's row in the menu: "List<list>_mc.Item<row>_mc",
    int32_t iMenuRow;          // where the game menu's built-in table keeps that game
};

struct DemoGames {
    DemoGames() = delete;
    // The games of the demo menu, one row each, in this order.
    static constexpr DemoGame kGames[] = {{"TXHZON", "TXH", "TXH", "1", "Demo poker", 0, 2},
                                          {"DCEZON", "DCE", "TRIDIE", "2", "Demo dice", 1, 2},
                                          {"SLTEQ", "EQN", "IOSEQNTW", "2", "Demo race", 1, 3}};
    // The lobby modules' places in the lobby's patch list: the game menu and the social talk.
    static constexpr const char* kMenuFile = "LobbySWF/GameListUI.pkg";
    static constexpr const char* kSocialTalkFile = "LobbySWF/SocialTalkUI.pkg";

    // The lobby patch list's extra files: the game menu and social-talk packages from `packages`.
    static std::vector<DemoWeb::PatchFile> LobbyPatchFiles(const std::filesystem::path& packages);
    // Each game's language file (the lobby's zip `languageZip`; poker's own `pokerLanguageZip`
    // when given), patch list and module packages, the modules below `sModuleFolder` (the
    // client's module folder) in the game's folder. Poker's zone and table are the poker zone and
    // table modules, with the table's sound pack in the game's sound folder; dice has its own zone,
    // table and sound bank (and `diceLanguageZip`); the race game has its own zone and table, the
    // table's six sound modules (and `raceLanguageZip`).
    static void Serve(DemoWeb& web, const std::filesystem::path& packages,
                      const std::filesystem::path& languageZip, std::string_view sModuleFolder,
                      const std::filesystem::path& pokerLanguageZip = {},
                      const std::filesystem::path& diceLanguageZip = {},
                      const std::filesystem::path& raceLanguageZip = {});
    // Where poker's sound pack is in the game's patch list.
    static std::string PokerSoundFile();
    // Where dice's sound bank is in the game's patch list.
    static std::string DiceSoundFile();
    // Where the race table's six sound modules are in the game's patch list: under the module
    // folder, as the table asks for them.
    static std::vector<std::string> RaceSoundFiles(std::string_view sModuleFolder);
    // The game's row clip below the menu's root, as a dotted path.
    static std::string MenuRowPath(const DemoGame& game);
    // Where the patch host serves the game's profile plug-in.
    static std::string ProfileModulePath(const DemoGame& game, std::string_view sModuleFolder);
    // The files of a game's patch list, as the list names them below the game's folder.
    static std::vector<std::string> ModuleFiles(std::string_view sModuleFolder);
};

}  // namespace testkit
