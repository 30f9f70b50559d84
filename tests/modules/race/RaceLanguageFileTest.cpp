// The race game's shipped language file holds every key the race table and zone look up.
#include <gtest/gtest.h>

#include "tests/LanguageFileCheck.h"

namespace racetest {
namespace {

TEST(RaceLanguageFile, HoldsEveryKeyTheTableShows) {
    EXPECT_EQ(languagecheck::MissingTexts(
                  CASINO_SOURCE_DIR "/assets/patch/IOSEQNTW/TH/IosLangMsg.xml",
                  {"GameMsg0", "GameMsg7", "GameMsg9", "GameMsg10", "GameMsg11", "GameMsg12",
                   "GameMsg13", "GameMsg14", "ProfileMsg1", "Loading2", "ZoneMsg1", "ZoneMsg2",
                   "MainMsg4", "SocialMsg18", "SocialMsg19", "SocialMsg25", "SocialMsg26",
                   "ProfileMsg4"}),
              "");
}

}  // namespace
}  // namespace racetest
