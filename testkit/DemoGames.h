// The demo world's games on its patch host: the game menu (the client's own) and the social-talk
// module that the lobby patch list brings along, and for each game its language file, its patch
// list and its lobby modules (background, zone, settings, mission, profile plug-in), each a
// module package built from assets/packages/*.json. It only adds routes to the demo patch server; the module classes are
// testkit/DemoModules'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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
    static constexpr DemoGame kGames[] = {{"TXHZON", "TXH", "TXH", "1", "Demo poker", 0, 2}};
    // The lobby modules' places in the lobby's patch list: the game menu and the social talk.
    static constexpr const char* kMenuFile = "LobbySWF/GameListUI.pkg";
    static constexpr const char* kSocialTalkFile = "LobbySWF/SocialTalkUI.pkg";

    // The lobby patch list's extra files: the game menu and social-talk packages from `packages`.
    static std::vector<DemoWeb::PatchFile> LobbyPatchFiles(const std::filesystem::path& packages);
    // Each game's language file (the lobby's zip `languageZip`), patch list and module packages.
    static void Serve(DemoWeb& web, const std::filesystem::path& packages,
                      const std::filesystem::path& languageZip);
    // The game's row clip below the menu's root, as a dotted path.
    static std::string MenuRowPath(const DemoGame& game);
    // Where the patch host serves the game's profile plug-in.
    static std::string ProfileModulePath(const DemoGame& game);
    // The files of a game's patch list, as the list names them below the game's folder.
    static std::vector<std::string> ModuleFiles();
};

}  // namespace testkit
