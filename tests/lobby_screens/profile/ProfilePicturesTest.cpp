// Picture addresses built from the web record's values: digits only for ids, the configured hosts
// only, and the fallback (an empty address) for anything else; and the demo plug-in's experience
// bar, empty for a maximum of 0 or one that is not a number.
#include <gtest/gtest.h>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "lobby_screens/ProfilePictures.h"

namespace {

namespace pics = lobby_screens::profile_pictures;

// Leading zeros are dropped, but one digit stays: 1002 gives 2 and 1000 gives 0. The result need
// not be a number, as 10x5 gives x5, so the address builder has to check the digits itself.
TEST(ProfilePictures, AvatarNumberFromTheCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"1002", "2"}, {"1011", "11"}, {"1000", "0"}, {"10", "0"}, {"", ""}, {"1x7", "7"}, {"10x5", "x5"}};
    for (const auto& [code, n] : cases) EXPECT_EQ(pics::AvatarNumber(code), n) << code;
}

TEST(ProfilePictures, OnlyDigitIdsOnTheConfiguredHosts) {
    OrbParam orb;
    orb.sWebIP = "web.example:8443";
    orb.sPatchIP = "patch.example";
    MobileLobby::LobbyData::LobbyPathList paths("OL", "https://web.example:8443",
                                                "https://patch.example", "", rt::Json::object());
    // Has to be set before HostsOf runs, which collects the permitted hosts from both objects.
    paths.sFBPersonalPic = "https://graph.pictures.example/";
    const pics::Hosts hosts = OrbAPI::HostsOf(&orb, &paths);

    EXPECT_EQ(pics::Facebook("https://graph.pictures.example/", "123", hosts),
              "https://graph.pictures.example/123/picture?width=150&height=150");
    EXPECT_EQ(pics::Avatar("https://web.example:8443/p/", "11", hosts),
              "https://web.example:8443/p/avt_11.jpg");
    // Guild pictures lie in folders named by the last three digits of the id: 12345 is found under
    // 345.
    EXPECT_EQ(pics::Guild("https://web.example:8443/g/", 12345, hosts),
              "https://web.example:8443/g/345/12345.png");
    // Plain http is accepted as well, provided the host is a configured one.
    EXPECT_EQ(pics::Medal("http://patch.example/m/", "7", hosts), "http://patch.example/m/7.png");

    // Covers ids that are empty, zero, negative or not all digits, other schemes, and other hosts.
    // The last entry begins with a configured name but continues, so the whole host must match,
    // not its beginning.
    const std::string refused[] = {
        pics::Facebook("https://graph.pictures.example/", "12/../x", hosts),
        pics::Facebook("https://graph.pictures.example/", "", hosts),
        pics::Facebook("https://elsewhere.example/", "123", hosts),
        pics::Avatar("https://web.example:8443/p/", "1?x", hosts),
        pics::Avatar("file:///web.example/p/", "2", hosts),
        pics::Avatar("javascript://web.example/", "2", hosts),
        pics::Guild("https://web.example:8443/g/", 0, hosts),
        pics::Guild("https://web.example:8443/g/", -4, hosts),
        pics::Medal("https://web.example:8443/m/", "0", hosts),
        pics::Medal("https://web.example:8443/m/", "../a", hosts),
        pics::Medal("https://web.example.evil/m/", "7", hosts),
    };
    // Each refusal gives the same empty address, so a caller needs a single test before using its
    // fallback.
    for (const auto& url : refused) EXPECT_EQ(url, "");
}

}  // namespace
