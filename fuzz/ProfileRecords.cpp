// Web replies of the lobby's profile card and account link panel, as the operator's web service
// (or the account-link page) sends them: the player-info and account-info readers, the picture
// addresses built from the record's ids, and the demo plug-in's experience and time lines. A
// reader either gives a record or throws its one error; an address is empty or on a known host.
#include <exception>
#include <string>

#include "FuzzInput.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "lobby_screens/ProfilePictures.h"
#include "lobby_screens/WebRecords.h"
#include "runtime/kernel/Value.h"
#include "testkit/DemoLobbyProfile.h"
#include "testkit/DemoProfilePlugin.h"

namespace pics = lobby_screens::profile_pictures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    (void)testkit::ReadProfileQuery(in);
    const double share = testkit::DemoProfilePlugin::ExpShare(in);
    fuzz::check(share >= 0 && share <= 1, "experience share within the bar");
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
        (void)testkit::DemoProfilePlugin::TimeLine(record.is_object() && record.contains("time")
                                                        ? record["time"]
                                                        : rt::Json());
    } catch (const std::exception&) {
    }
    try {
        (void)lobby_screens::ReadWebAccountInfo(record);
    } catch (const std::exception&) {
    }
    return 0;
}
