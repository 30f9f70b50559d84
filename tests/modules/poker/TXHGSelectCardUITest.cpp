// The candidate card choice: raising and lowering cards, the markers in table order, the dimming,
// the final report once, and the countdown's end with none, one or two cards chosen.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGSelectCardUI.h"
#include "runtime/text/TextField.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/poker/SocialPanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGSelectCardUI;

class TXHGSelectCardUITest : public SocialPanel {
protected:
    std::shared_ptr<TXHGSelectCardUI> ui = Make<TXHGSelectCardUI>("TXHGSelectCardUI", "SelectCardUI_mc");
    void Open(rt::Json cards = {"AS", "KD", "7H", "2C"}, int time = 5) {
        Call(*ui, "SetUIStatus",
             {rt::Value(true), rt::Value(rt::Json{{"mCards", cards}, {"iTime", time}}), Recorder()});
    }
    void TapCard(int k) { Tap(*ui, "Card" + std::to_string(k) + "_mc"); }
    double Y(int k) { return ui->child("Card" + std::to_string(k) + "_mc")->y(); }
    int Mask(int k) { return Frame(*ui, "Card" + std::to_string(k) + "_mc.Mask_mc"); }
};

TEST_F(TXHGSelectCardUITest, ShowsTheCandidatesAndTakesTwoInTheOrderChosen) {
    Open();
    EXPECT_EQ(ui->childAs<rt::MovieClip>("Card1_mc")->currentFrameLabel(), "KD");
    EXPECT_EQ(Text(*ui, "Time_txt"), "5");
    const double rest = ui->g_iCardDefPosY;

    // Raising and lowering a card: it leaves the choice again.
    TapCard(1);
    EXPECT_EQ(Y(1), rest - 10);
    TapCard(1);
    EXPECT_EQ(Y(1), rest);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0,{}", "0,0,{}"}));

    // The higher clip first: reported in the order chosen, markers in the cards' order.
    TapCard(3);
    TapCard(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "0,0,{}", R"(1,0,{"bIsTimeout":false,"mCards":["2C","AS"]})"}));
    EXPECT_EQ(ui->child("Select0_mc")->x(), ui->child("Card0_mc")->x());
    EXPECT_EQ(ui->child("Select1_mc")->x(), ui->child("Card3_mc")->x());
    EXPECT_TRUE(Shows(*ui, "Select0_mc") && Shows(*ui, "Select1_mc"));
    EXPECT_EQ((std::vector<int>{Mask(0), Mask(1), Mask(2), Mask(3)}),
              (std::vector<int>{1, 2, 2, 1}));

    // Chosen: no card reacts, and the countdown's end sends nothing more.
    TapCard(2);
    TapCard(0);
    loop.advance(7000);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Y(0), rest - 10);
    EXPECT_EQ(Running(), 0u) << "a complete choice stops the countdown";
}

// Each candidate's face reads its rank over its suit, whole, so two cards of one rank differ.
TEST_F(TXHGSelectCardUITest, EachCandidateShowsItsRankAndItsSuit) {
    Open({"AS", "AH", "TD", "2C"});
    // A text field keeps its line ends as "\r".
    const std::vector<std::string> faces = {"A\r\u2660", "A\r\u2665", "T\r\u2666", "2\r\u2663"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        auto field = ui->childAs<rt::TextField>("Card" + std::to_string(k) + "_mc.Face_txt");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), faces[static_cast<size_t>(k)]);
        EXPECT_EQ(field->numLines(), 2);
        EXPECT_EQ(field->bottomScrollV(), 2) << "the suit's line shows in the field";
        EXPECT_EQ(layoutcheck::Unreadable(*field, *ui), "");
    }
}

TEST_F(TXHGSelectCardUITest, TheCountdownEndsSixSecondsAfterTheOpening) {
    struct Case {
        int chosen;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {0, {}},
        {1, {R"(1,0,{"bIsTimeout":true,"mCards":["7H"]})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Open();
        if (c.chosen) TapCard(2);
        Take();
        std::vector<std::string> shown;
        for (int s = 1; s <= 5; ++s) {
            loop.advance(1000);
            shown.push_back(Text(*ui, "Time_txt") + "/" + std::to_string(Frame(*ui, "Anime_mc")));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"4/1", "3/2", "2/2", "1/2", "0/2"}));
        EXPECT_TRUE(Take().empty());
        loop.advance(1000);
        EXPECT_EQ(Take(), c.expect);
        EXPECT_EQ(Text(*ui, "Time_txt"), "0");
        // With nothing chosen the cards stay touchable until the controller closes the panel.
        TapCard(0);
        EXPECT_EQ(Take().size(), c.chosen ? 0u : 1u);
        Call(*ui, "SetUIStatus", {rt::Value(false)});
        EXPECT_FALSE(ui->visible());
        EXPECT_EQ(Frame(*ui, "Anime_mc"), 1);
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(TXHGSelectCardUITest, FewerCandidatesHideTheSpareCardsAndAReleaseStopsTheCount) {
    Open({"AS", "KD"}, 5);
    EXPECT_FALSE(Shows(*ui, "Card2_mc"));
    EXPECT_FALSE(Shows(*ui, "Card3_mc"));
    TapCard(3);
    EXPECT_TRUE(Take().empty()) << "a hidden card takes no touch";
    TapCard(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0,{}"}));
    loop.advance(1000);
    EXPECT_GT(Running(), 0u);
    rt::killOwned(kOwner);
    loop.advance(10000);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace pokertest
