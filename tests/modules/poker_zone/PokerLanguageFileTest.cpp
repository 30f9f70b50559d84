// The poker game's shipped language file holds the tips of the loading pages the zone shows on
// its way to a matched table and back from one: without them the page is a blank screen.
#include <gtest/gtest.h>

#include "tests/LanguageFileCheck.h"

namespace zonetest {
namespace {

TEST(PokerLanguageFile, HoldsTheZonesLoadingTips) {
    EXPECT_EQ(languagecheck::MissingTexts(CASINO_SOURCE_DIR "/assets/patch/TXH/TH/IosLangMsg.xml",
                                          {"Loading3", "ZoneMsg22"}),
              "");
}

}  // namespace
}  // namespace zonetest
