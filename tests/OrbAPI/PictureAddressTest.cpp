// Picture addresses built from server values: only http(s) on the configured hosts, with each
// piece percent-encoded.
#include "OrbAPI/PictureAddress.h"

#include <gtest/gtest.h>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"

namespace {

using OrbAPI::AllowedPicture;
using OrbAPI::BuildPicture;
using OrbAPI::PictureHosts;

const PictureHosts kHosts{{"127.0.0.1:18443", "graph.facebook.com"}};

TEST(PictureAddress, OnlyConfiguredHttpHostsPass) {
    const struct {
        const char* address;
        const char* allowed;  // "" refused
    } cases[] = {
        {"https://127.0.0.1:18443/OrbImage/a.jpg", "https://127.0.0.1:18443/OrbImage/a.jpg"},
        {"https://graph.facebook.com/1/picture", "https://graph.facebook.com/1/picture"},
        {"https://127.0.0.1:18444/a.jpg", ""},
        {"https://elsewhere.example/a.jpg", ""},
        {"https://graph.facebook.com.elsewhere.example/a.jpg", ""},
        {"file:///etc/passwd", ""},
        {"app-storage:/save.json", ""},
        {"data:image/png;base64,AAAA", ""},
        {"/OrbImage/a.jpg", ""},
        {"", ""},
    };
    // An accepted address comes back unchanged and a refused one as an empty string, so one
    // comparison covers both outcomes.
    for (const auto& c : cases) EXPECT_EQ(AllowedPicture(c.address, kHosts), c.allowed) << c.address;
}

TEST(PictureAddress, PiecesAreEncodedAndNeverEmptyOrADotSegment) {
    const std::string base = "https://127.0.0.1:18443/pics/";
    EXPECT_EQ(BuildPicture(base, {"avt_3.jpg"}, "", kHosts), base + "avt_3.jpg");
    // Slash, question mark and hash become %2F, %3F and %23, so the piece stays a single path
    // segment; the ending is appended as given.
    EXPECT_EQ(BuildPicture(base, {"a/../b?c#d"}, ".jpg", kHosts), base + "a%2F..%2Fb%3Fc%23d.jpg");
    // The piece is judged before the ending is added: ".." with ".jpg" would read "...jpg", no dot
    // segment any more, yet the whole address is refused.
    for (const char* piece : {"", ".", ".."})
        EXPECT_EQ(BuildPicture(base, {piece}, ".jpg", kHosts), "") << piece;
    EXPECT_EQ(BuildPicture("https://elsewhere.example/", {"a"}, "", kHosts), "");
}

TEST(PictureAddress, HostsComeFromTheEnvironmentAndTheFacebookPrefix) {
    OrbParam orb;
    orb.sWebIP = "https://Web.example:8443/api";
    orb.sPatchIP = "patch.example";
    MobileLobby::LobbyData::LobbyPathList paths("OL", "https://web.example:8443",
                                                "https://patch.example", "", rt::Json::object());
    paths.sFBPersonalPic = "https://graph.pictures.example:444/";
    const PictureHosts hosts = OrbAPI::HostsOf(&orb, &paths);
    EXPECT_NE(AllowedPicture("https://web.example:8443/a.png", hosts), "");
    EXPECT_EQ(AllowedPicture("https://web.example/a.png", hosts), "");
    // patch.example is configured without a port, and an address on port 81 still passes.
    EXPECT_NE(AllowedPicture("http://patch.example:81/a.png", hosts), "");
    // The prefix names port 444, yet an address without a port passes, unlike the web host above.
    EXPECT_NE(AllowedPicture("https://graph.pictures.example/1/picture", hosts), "");
    // A null source adds no hosts; the environment record alone gives two, from sWebIP and
    // sPatchIP.
    EXPECT_EQ(OrbAPI::HostsOf(nullptr, nullptr).hosts.size(), 0u);
    EXPECT_EQ(OrbAPI::HostsOf(&orb, nullptr).hosts.size(), 2u);
}

TEST(PictureAddress, DigitsAreOnlyAsciiDigits) {
    EXPECT_TRUE(OrbAPI::IsDigits("0123456789"));
    // The last string is a full-width digit, whose UTF-8 bytes lie outside '0' to '9'.
    for (const char* s : {"", "12a", "-1", " 1", "１"}) EXPECT_FALSE(OrbAPI::IsDigits(s)) << s;
}

}  // namespace
