// Web replies of the lobby's profile card and account link panel, as the operator's web service
// (or the account-link page) sends them: the player-info and account-info readers, the picture
// addresses built from the record's ids, and the games' statistics fills over the record. A
// reader either gives a record or throws its one error; an address is empty or on a known host;
// a fill writes only its game's slots and fails only by its one error.
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "FuzzInput.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "lobby_screens/ProfilePictures.h"
#include "lobby_screens/WebRecords.h"
#include "runtime/kernel/Value.h"
#include "testkit/DemoLobbyProfile.h"
#include "OrbAPI/ProfileStats.h"

namespace pics = lobby_screens::profile_pictures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    (void)testkit::ReadProfileQuery(in);
    const pics::Hosts hosts{{"web.example"}};
    const std::string avatar = pics::Avatar("https://web.example/a/", pics::AvatarNumber(in), hosts);
    fuzz::check(avatar.empty() || avatar.rfind("https://web.example/a/avt_", 0) == 0,
                "avatar address stays under its folder");
    const std::string fb = pics::Facebook("https://web.example/", in, hosts);
    fuzz::check(fb.empty() || fb == "https://web.example/" + std::string(in) +
                                      "/picture?width=150&height=150",
                "a Facebook address carries the id alone");

    rt::Json record = rt::Json::parse(in, nullptr, false);
    if (record.is_discarded()) return 0;
    try {
        const auto info = lobby_screens::ReadWebPlayerInfo(record);
        const std::string medal = pics::Medal("https://web.example/m/", info.sMedalsID, hosts);
        fuzz::check(medal.empty() || medal.find('/', 22) == std::string::npos,
                    "medal address has no further path");
        (void)pics::Guild("https://web.example/g/", info.iGuildID, hosts);
    } catch (const std::exception&) {
    }
    namespace stats = OrbAPI::profile_stats;
    auto within = [](int32_t iMax) {
        return [iMax](int32_t iSlot, const std::string&) {
            fuzz::check(iSlot >= 0 && iSlot < iMax, "a fill writes only its view's slots");
        };
    };
    int32_t step = 0;
    try {
        stats::FillDice(record, within(stats::kDiceSlots),
                        [](const std::string& s) -> std::optional<std::string> { return s; }, step);
    } catch (const stats::MissingValue&) {
    }
    try {
        stats::FillPoker(record, within(stats::kPokerSlots), [](int32_t iCard, const rt::Json&) {
            fuzz::check(iCard >= 0 && iCard < stats::kPokerCards, "five card clips");
        }, step);
    } catch (const stats::MissingValue&) {
    }
    try {
        stats::FillRace(record, [](int32_t iSlot, const std::string&) {
            fuzz::check(std::find(std::begin(stats::kRaceSlots), std::end(stats::kRaceSlots),
                                  iSlot) != std::end(stats::kRaceSlots),
                        "the race view's slots");
        });
    } catch (const stats::MissingValue&) {
    }
    try {
        (void)lobby_screens::ReadWebAccountInfo(record);
    } catch (const std::exception&) {
    }
    return 0;
}
