// The race game's shipped language file holds every key the race table and zone look up.
#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace racetest {
namespace {

TEST(RaceLanguageFile, HoldsEveryKeyTheTableShows) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(CASINO_SOURCE_DIR "/assets/patch/IOSEQNTW/TH/IosLangMsg.xml"));
    const pugi::xml_node data = doc.child("data");
    for (const char* key : {"GameMsg0", "GameMsg7", "GameMsg9", "GameMsg10", "GameMsg11", "GameMsg12",
                            "GameMsg13", "GameMsg14", "ProfileMsg1", "Loading2", "ZoneMsg1", "ZoneMsg2",
                            "MainMsg4", "SocialMsg18", "SocialMsg19", "SocialMsg25", "SocialMsg26", "ProfileMsg4"}) {
        const pugi::xml_node n = data.child(key);
        ASSERT_TRUE(n) << key;
        EXPECT_FALSE(std::string(n.text().get()).empty()) << key;
    }
}

}  // namespace
}  // namespace racetest
