// The poker game's shipped language file holds the tips of the loading pages the zone shows on
// its way to a matched table and back from one, and the texts of the zone's message boxes:
// without them the page is a blank screen and the box an empty one.
#include <gtest/gtest.h>

#include "tests/LanguageFileCheck.h"

namespace zonetest {
namespace {

TEST(PokerLanguageFile, HoldsTheZonesLoadingTips) {
    EXPECT_EQ(languagecheck::MissingTexts(CASINO_SOURCE_DIR "/assets/patch/TXH/TH/IosLangMsg.xml",
                                          {"Loading3", "ZoneMsg22"}),
              "");
}

TEST(PokerLanguageFile, HoldsTheZonesMessageBoxTexts) {
    // The empty zone list, an entry answer for another zone, a lost zone, a zone not open yet.
    EXPECT_EQ(languagecheck::MissingTexts(CASINO_SOURCE_DIR "/assets/patch/TXH/TH/IosLangMsg.xml",
                                          {"ZoneMsg1", "ZoneMsg2", "ZoneMsg5", "ZoneMsg9"}),
              "");
}

}  // namespace
}  // namespace zonetest
