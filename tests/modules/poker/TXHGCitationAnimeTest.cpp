// The tournament citation through its operations by name, with real touches on the manual
// clock: what each type shows (a rank without a badge among them), the opening growth that arms
// the buttons at 0.3 s, a second opening while it grows, a showing without a language table,
// and its release after a button or by the controller.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGCitationAnime.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGCitationAnime;

struct CitationTest : PanelFixture {
    std::shared_ptr<TXHGCitationAnime> citation = Make<TXHGCitationAnime>("TXHGCitationAnime");

    CitationTest() {
        stage->setFrameRate(100);
        citation->setX(240);
        citation->setY(150);
        SetLanguage({{"GameMsg22", "coins"}});
    }
    void Open(int64_t iType, int64_t iRank, const char* sPrize = "1,500 coins\n3 gems") {
        citation->callMethod("UIStartAnime",
                             {rt::Value(rt::Json{{"iType", iType}, {"iRank", iRank}, {"sRaceName", "Sunday Cup"},
                                                 {"sPrize", sPrize}, {"sNickname", "me"}}),
                              Recorder()});
    }
    void Touch(const std::string& path) {
        auto obj = citation->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    int32_t Frame(const char* path) { return Clip(*citation, path)->currentFrame(); }
    bool Shows(const char* path) { return citation->child(path)->visible(); }
};

TEST_F(CitationTest, EachTypeShowsItsBadgeTextsAndBackground) {
    struct Case {
        int64_t iType;
        int64_t iRank;
        const char* badge;  // the badge's label, "" for its empty first picture
        bool bPrize;
        int32_t bg;
    };
    for (const Case c : {Case{0, 3, "r3", true, 1}, Case{1, 8, "r8", true, 1}, Case{2, 12, "", false, 3},
                         Case{0, 40, "", true, 1}}) {
        SCOPED_TRACE(c.iRank);
        Open(c.iType, c.iRank, c.bPrize ? "1,500 coins\n3 gems" : "");
        EXPECT_TRUE(citation->visible());
        auto badge = Clip(*citation, "Rank_mc");
        if (*c.badge) {
            EXPECT_EQ(badge->currentLabel(), c.badge);
        } else {
            EXPECT_EQ(badge->currentFrame(), 1);
        }
        EXPECT_EQ(Text(*citation, "RaceName_txt"), "Sunday Cup");
        EXPECT_TRUE(Shows("RaceName_txt"));
        EXPECT_EQ(Shows("Prize_txt"), c.bPrize);
        if (c.bPrize) {
            EXPECT_EQ(Text(*citation, "Prize_txt"), "1,500 coins\r3 gems") << "a line break shows as the field's own";
        }
        EXPECT_EQ(Frame("BG_mc"), c.bg);
    }
    // Without a language table it shows what it showed last.
    Open(0, 2);
    shell->setDynamicProperty("g_mLanguageObj", rt::Value());
    Open(2, 9, "");
    EXPECT_TRUE(citation->visible());
    EXPECT_EQ(Clip(*citation, "Rank_mc")->currentLabel(), "r2");
    EXPECT_TRUE(Shows("Prize_txt"));
    EXPECT_EQ(Frame("BG_mc"), 1);
}

TEST_F(CitationTest, ItGrowsForThreeTenthsOfASecondBeforeItsButtonsWork) {
    Open(0, 1);
    EXPECT_DOUBLE_EQ(citation->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(citation->alpha(), 1);
    loop.advance(150);
    EXPECT_GT(citation->scaleX(), 0.5);
    EXPECT_LT(citation->scaleX(), 0.7);
    Touch("Fun0_btn");
    Touch("Fun1_btn");
    EXPECT_TRUE(TakeReports().empty());
    // A second opening while it grows starts again from half size.
    Open(1, 7);
    EXPECT_DOUBLE_EQ(citation->scaleX(), 0.5);
    loop.advance(290);
    Touch("Fun0_btn");
    EXPECT_TRUE(TakeReports().empty());
    loop.advance(20);
    EXPECT_DOUBLE_EQ(citation->scaleX(), 0.7);
    Touch("Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json::object()}}));
    EXPECT_FALSE(citation->visible()) << "released after reporting";
    EXPECT_TRUE(citation->ezListenList()->empty());
    Open(2, 0, "");
    loop.advance(310);
    Touch("Fun1_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, rt::Json::object()}}));
}

TEST_F(CitationTest, TheControllersCloseHidesItAtOnceAndDropsTheCallback) {
    Open(0, 1);
    loop.advance(100);
    citation->callMethod("ezDoRelease");
    EXPECT_FALSE(citation->visible());
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u) << "the growth is stopped";
    // Opened again without a callback: a button reports nothing and still releases it.
    citation->callMethod("UIStartAnime", {rt::Value(rt::Json{{"iType", 0}, {"iRank", 1}})});
    loop.advance(300);
    Touch("Fun0_btn");
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_FALSE(citation->visible());
}

}  // namespace
}  // namespace pokertest
