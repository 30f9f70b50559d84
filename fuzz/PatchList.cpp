// A patch list from the patch server ("PatchList.txt" of the lobby or a game) through the rules
// that read it: decoding, the lobby and game lists, the rank tabs, the update and version rules,
// the files due, and each file's place in storage.
#include <string>

#include "FuzzInput.h"
#include "MobileKit/PatchControl.h"
#include "app/PatchList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using app::PatchList;
    const std::string_view in = fuzz::text(data, size);
    auto list = PatchList::Decode(in);
    if (!list) {
        // Version texts come from the list and the language file as they stand.
        (void)PatchList::CheckUpdate(in, "2.0.9");
        (void)PatchList::CheckiOSIsLocalVer("2.0.9", in);
        (void)PatchList::ReadRankTabs(in);
        (void)MobileKit::PatchControl::StoragePath("patch/", in);
        return 0;
    }
    for (bool ios : {false, true}) {
        const auto lobby = PatchList::ReadLobbyList(*list, ios, !ios);
        const auto d = PatchList::DecideLobbyPatch(lobby, "2.0.9", "Model", 3, !ios, ios);
        for (const std::string& file : d.sPatchList)
            (void)MobileKit::PatchControl::StoragePath("patch/", file);
    }
    const auto game = PatchList::ReadGameList(*list);
    (void)PatchList::ReadRankTabs(game.social);
    for (std::optional<int64_t> stored : {std::optional<int64_t>(), std::optional<int64_t>(5)}) {
        const auto d = PatchList::DecideGamePatch(game, stored, false, stored.has_value(), true, false);
        for (const std::string& file : d.sPatchList)
            (void)MobileKit::PatchControl::StoragePath("patch/", file);
    }
    (void)PatchList::FilesToPatch(game.dataList, -1, false);
    return 0;
}
