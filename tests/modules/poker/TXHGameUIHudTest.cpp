// The reports of the table's permanent layers through the real controller: the HUD buttons'
// checks made again against the seat model (sit at a full table, moods and gifts only seated,
// the re-buy's coins and chances, auto play, the raider), the click sound each report plays or
// not, the table view's seat and name-box touches, and the top bars.
#include <gtest/gtest.h>

#include <map>

#include "tests/modules/poker/TableHudFixture.h"

namespace pokertest {
namespace {

class TableHud : public TableHudFixture {};

TEST_F(TableHud, TheHudButtonsCheckTheSeatModelAgain) {
    const std::vector<int32_t> nine = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int32_t> three = {1, 5, 7};
    struct Case {
        const char* name;
        int32_t iMySeat;  // -1 standing
        std::vector<int32_t> others;
        int32_t iButton;
        std::function<void(modules::poker::TXHParam&)> setUp;
        const char* sRefused;  // the debug line's reason, or empty when the press acts
        const char* sBox;      // the box it shows, or empty
        bool bBuyIn;           // the buy-in panel opens
    };
    auto none = [](modules::poker::TXHParam&) {};
    const Case cases[] = {
        {"sit at a full table", -1, nine, 5, none, "", "the table is full", false},
        {"sit with a seat free", -1, three, 5, none, "", "", true},
        {"sit while seated", 3, three, 5, none, "Seated", "", false},
        {"moods standing", -1, three, 3, none, "Not Seated", "", false},
        {"moods seated", 3, three, 3, none, "", "", false},
        {"gifts standing", -1, three, 4, none, "Not Seated", "", false},
        {"gifts seated", 3, three, 4, none, "", "", false},
        {"stop auto play while it is off", 3, three, 6, none, "No Auto Play", "", false},
        {"stop auto play standing", -1, three, 6,
         [](modules::poker::TXHParam& p) { p.bIsAIPlay = true; }, "No Auto Play", "", false},
        {"stop auto play", 3, three, 6, [](modules::poker::TXHParam& p) { p.bIsAIPlay = true; },
         "", "", false},
        {"re-buy short of coins", 3, three, 7,
         [](modules::poker::TXHParam& p) {
             p.iRaceBuyInCoinLimit = 200000;
             p.iRaceBuyInCount = 2;
         },
         "", "coins short", false},
        {"re-buy without chances", 3, three, 7,
         [](modules::poker::TXHParam& p) { p.iRaceBuyInCount = 0; }, "", "no chances", false},
        {"re-buy", 3, three, 7, [](modules::poker::TXHParam& p) { p.iRaceBuyInCount = 2; }, "", "",
         false},
        {"re-buy standing", -1, three, 7, none, "Not Seated", "", false},
        {"raider before its notice", 3, three, 8, none, "No Raider", "", false},
        {"raider", 3, three, 8, [](modules::poker::TXHParam& p) { p.bRaiderAlreadyGet = true; },
         "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = At(c.iMySeat, c.others);
        c.setUp(*t->g_mTXHParam);
        const size_t boxes = root->boxes.size();
        Report("DownUI_mc", 0, c.iButton);
        const std::string refused =
            "DNUIFunBtnProc : " + std::to_string(c.iButton) + " " + c.sRefused;
        EXPECT_EQ(HasLine(refused), *c.sRefused != 0);
        EXPECT_EQ(BoxTexts(boxes), *c.sBox ? std::vector<std::string>{c.sBox}
                                           : std::vector<std::string>{});
        EXPECT_EQ(Shows("DownUI_mc.BuyInUI_mc"), c.bBuyIn);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"Btn"}) << "one click, whatever the check";
        // Stopping auto play switches the auto-play buttons to "AICancel" at once.
        const bool cancelled = !Calls("DownUI_mc.SetCancelAIBtnStatus").empty();
        EXPECT_EQ(cancelled, std::string(c.name) == "stop auto play");
        Leave();
    }
}

TEST_F(TableHud, TheTableViewsTouchesClickExceptASlideOffAndTheResultSteps) {
    // The player at seat 3 turns the table: seat 5 is show index 2, seat 4 (empty) index 1.
    auto t = At(3, {5});
    struct Case {
        int32_t iKind, iIndex;
        bool bClick;
        const char* sLine;  // a line the report leaves, or empty
    };
    const Case cases[] = {
        {1, 2, true, ""},
        {1, 1, true, "DNGameUIBtnProc : No Player 1"},
        {2, 0, true, ""},
        {2, 1, true, ""},
        {2, 2, false, ""},
        {10, 3, false, ""},  // the experience gains: the hand's, without a click
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iKind << "," << c.iIndex);
        mixer.clearRecords();
        root->lines.clear();
        ViewCalls().clear();
        Report("DNGameUI_mc", c.iKind, c.iIndex);
        EXPECT_EQ(Sounds(), c.bClick ? std::vector<std::string>{"Btn"} : std::vector<std::string>{});
        if (*c.sLine) {
            EXPECT_TRUE(HasLine(c.sLine));
        } else if (c.iKind == 1) {
            EXPECT_FALSE(HasLine("No Player"));
        }
        if (c.iKind == 2 && c.iIndex == 0) {
            // A finger on a name box: the summary of every seat, with the money formatter.
            const auto opens = Calls("SimpleInfo_mc.UIStartAnime");
            ASSERT_EQ(opens.size(), 1u);
            std::map<int64_t, std::string> shown;
            for (const rt::Json& seat : opens[0].args.at(0).toJson())
                if (seat["iSeatID"] != -1) shown[seat["iShowIndex"]] = seat["sNickname"];
            EXPECT_EQ(shown, (std::map<int64_t, std::string>{{0, "p500"}, {2, "p15"}}));
            const rt::Callback format = opens[0].args.at(1).toCallback();
            ASSERT_TRUE(format);
            EXPECT_EQ(format({rt::Value(int64_t{1234567})}).toString(), "1,234,567");
        } else if (c.iKind == 2) {
            // Lifting or sliding off closes the seat summary with its fade.
            const auto closes = Calls("SimpleInfo_mc.UICloseAnime");
            ASSERT_EQ(closes.size(), 1u);
            EXPECT_FALSE(closes[0].args.at(0).toBool());
        }
    }
    Leave();
}

TEST_F(TableHud, TheTopBarsOpenTheMenuAndEndTheRebuyTime) {
    auto t = At(3, {5}, "txhrace");
    Report("UpLeftUI_mc", 0, 0);
    EXPECT_TRUE(Shows("UpLeftFunUI_mc.GameFunUI_mc"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Btn"});
    mixer.clearRecords();
    // The tournament clock past 12 minutes: every tick hides the re-buy button and panel.
    for (int tick = 0; tick < 2; ++tick) {
        ViewCalls().clear();
        Report("UpRightUI_mc", 1, 0);
        const auto button = Calls("DownUI_mc.SetRaceReBuyInBtnStatus");
        ASSERT_EQ(button.size(), 1u);
        EXPECT_FALSE(button[0].args.at(0).toBool());
        const auto panel = Calls("RaceBuy_mc.SetUIStatus");
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_FALSE(panel[0].args.at(0).toBool());
    }
    EXPECT_TRUE(Sounds().empty()) << "the clock's report makes no click";
    Leave();

    // A tap on the jackpot counter asks for the winners, without a click.
    At(3, {5});
    Press("UpUI_mc.Bonus_mc");
    EXPECT_TRUE(HasLine("Proc == onJPUIClick"));
    EXPECT_FALSE(HasLine("onJPUIClick : No Handler"));
    EXPECT_TRUE(Sounds().empty());
    Leave();
}

}  // namespace
}  // namespace pokertest
