// What the shell reads from the lobby patch list "PatchList.txt" and a game's "iOSPatchList.txt",
// and the rules it decides by: the update rule between the app's version and the list's, the
// install-folder rule, and which files of a list are due. It is plain data and pure functions:
// loading the lists, the boxes, the records and the work switches stay with the shell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Value.h"

namespace app {

class PatchList {
public:
    // ---- decoding --------------------------------------------------------------------------
    // The list's object; nullopt for an empty text, a text that is not JSON or not an object
    // (all handled as an empty file). A leading byte-order mark is allowed.
    static std::optional<rt::Json> Decode(std::string_view sText);

    // A number, or a text of digits, as a number; `fallback` for anything else.
    static int64_t IntegerReading(const rt::Json& value, int64_t fallback = 0);

    // ---- the lobby list --------------------------------------------------------------------
    struct LobbyList {
        std::string sPatchClientVer = "0";       // newest app version for this device
        std::string sPatchClientMsg;             // the update prompt
        std::optional<std::string> sUpdateLink;  // unset: keep the shell's link
        std::optional<std::string> siOSAppId;
        rt::Json sRDName = rt::Json::array();
        rt::Json iNetSignalList = rt::Json::array();
        std::optional<int64_t> iNetOKPing;  // the last threshold, when there is one
        rt::Json sNoSupportDevice = rt::Json::array();
        bool bMoreDeposit = false;
        bool bOpenIOSDeposit = false;
        int64_t iListVer = 0;
        rt::Json DataList = rt::Json::array();
    };
    // `bIsIOS`: the device's OS text holds "iOS". `bOrbapk`: the operator's own package, whose
    // update link the list never replaces.
    static LobbyList ReadLobbyList(const rt::Json& mList, bool bIsIOS, bool bOrbapk);

    // ---- the game list ---------------------------------------------------------------------
    struct RankTab {
        std::string sTitle;
        int64_t iBoard = 0;
        int64_t iKind = 0;
    };
    struct GameList {
        std::string gameType, webGameType, sGameLabel, gameHelp, social;
        int64_t listVer = 0;
        rt::Json dataList = rt::Json::array();
    };
    static GameList ReadGameList(const rt::Json& mList);
    // The rank tabs of a "social" text: entries joined by "&", fields by "=".
    static std::vector<RankTab> ReadRankTabs(std::string_view sSocial);

    // ---- rules -----------------------------------------------------------------------------
    enum class Update { None, Optional, Forced };
    // A newer major number forces the update; with the same major number, newer later parts
    // (compared one by one as integers) offer it.
    static Update CheckUpdate(std::string_view sClientVer, std::string_view sListVer);
    // True while the app version is newer than the data version the install folder's copies
    // stand for, on the first three numbers.
    static bool CheckiOSIsLocalVer(std::string_view sLocalVer, std::string_view sLangVer);
    // The `sFile` of every entry newer than `iStoredVer` (every entry with `bAll`), in list
    // order.
    static std::vector<std::string> FilesToPatch(const rt::Json& mDataList, int64_t iStoredVer,
                                                 bool bAll = false);

    // ---- decisions -------------------------------------------------------------------------
    // What the lobby list asks for. `iStorePatchVer` is set when the stored lobby version must
    // change now (install-folder mode); a patch stores `iNewPatchVer` only once it is written.
    struct LobbyDecision {
        enum class Next { NoSupportDevice, ForcedUpdate, Patch, Login };
        Next eNext = Next::Login;
        Update eUpdate = Update::None;
        std::vector<std::string> sPatchList;
        std::optional<int64_t> iNewPatchVer;
        std::optional<int64_t> iStorePatchVer;
    };
    static LobbyDecision DecideLobbyPatch(const LobbyList& mList, std::string_view sClientVer,
                                          std::string_view sDeviceModel, int64_t iPatchVer,
                                          bool bLoadLocalGameFile, bool bBuildMarkerExists);

    // What a game's list asks for. `iStoreGameVer` is the game's stored version to write now
    // (0 when its table module is missing before a patch, the list's in install-folder mode).
    struct GameDecision {
        bool bPatch = false;  // the patch screen runs over sPatchList
        std::vector<std::string> sPatchList;
        std::optional<int64_t> iNewPatchVer;
        std::optional<int64_t> iStoreGameVer;
        bool bLoadFromInstall = false;  // the game's modules load below the install root
    };
    // `iStoredVer`: the game's stored version, none when the game has no entry yet.
    static GameDecision DecideGamePatch(const GameList& mList, std::optional<int64_t> iStoredVer,
                                        bool bLoadLocalGameFile, bool bForcedGamePatch,
                                        bool bTableModuleExists, bool bInstallListExists);
};

}  // namespace app
