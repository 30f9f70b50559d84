// The gift shop and the gift target panel: prices from short and full lists, one choice at a
// time with the send row revealed at the first choice only, the price lines, the send buttons'
// reports and the target panel's seat buttons.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGBuyGiftUI.h"
#include "modules/poker/table/TXHGSelectGiftUI.h"
#include "tests/modules/poker/SocialPanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGBuyGiftUI;
using modules::poker::TXHGSelectGiftUI;

rt::Json FullPrices() {
    rt::Json list = rt::Json::array();
    const int counts[] = {5, 5, 5, 10};
    for (int t = 0; t < 4; ++t) {
        rt::Json row = rt::Json::array();
        // Each price names its gift: type 2, number 4 costs 100 * 3 + 4 = 304, so a mix-up of type
        // and number shows up in the text.
        for (int n = 0; n < counts[t]; ++n) row.push_back(int64_t{100} * (t + 1) + n);
        list.push_back(row);
    }
    list[3][9] = int64_t{5000000000};  // beyond 32 bits
    return list;
}

class TXHGBuyGiftUITest : public SocialPanel {
protected:
    std::shared_ptr<TXHGBuyGiftUI> shop = Make<TXHGBuyGiftUI>("TXHGBuyGiftUI", "GiftUI_mc");
    // Opens the shop for one player, or for the whole table when target is -1. The players count
    // includes the sender, so the default 4 means three others.
    void Open(int64_t target, rt::Json prices = FullPrices(), int64_t players = 4) {
        Call(*shop, "UIStartAnime",
             {rt::Value(rt::Json{{"iHstID", target}, {"iTotalPlayer", players},
                                 {"mPriceList", prices}, {"bIsWeb", false}}),
              Recorder(), rt::Value()});
        loop.advance(350);
    }
    std::string Price(int t, int n) {
        return Text(*shop, "List_mc.Fun" + std::to_string(t) + "_" + std::to_string(n) +
                               "_mc.Coin_txt");
    }
    void Pick(int t, int n) {
        Tap(*shop, "List_mc.Fun" + std::to_string(t) + "_" + std::to_string(n) + "_mc");
    }
};

TEST_F(TXHGBuyGiftUITest, PricesComeFromTheListAndMissingOnesStayEmpty) {
    Open(-1);
    ExpectClippedToItsWindow(*shop, "List_mc", "View_mc");
    EXPECT_EQ(Price(0, 0), "$ 100");
    EXPECT_EQ(Price(2, 4), "$ 304");
    EXPECT_EQ(Price(3, 9), "$ 5000000000");
    // A short list: a missing type and a missing number show no price and cost 0.
    Open(-1, rt::Json::array({rt::Json::array({7, 8})}));
    // The same shop is open again, so the earlier $ 102 and $ 400 must be cleared as well. Type 0
    // has only numbers 0 and 1 here, and type 3 has no row at all.
    EXPECT_EQ(Price(0, 1), "$ 8");
    EXPECT_EQ(Price(0, 2), "");
    EXPECT_EQ(Price(3, 0), "");
    Pick(3, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(2,0,{"iPrice":0,"iTargetID":-1})"}));
}

TEST_F(TXHGBuyGiftUITest, RevealsTheSendRowAtTheFirstChoiceAndTotalsForTheTable) {
    Open(-1);
    Tap(*shop, "Fun2_btn");
    // Tap dispatches straight to the button whether or not it shows, so the shop itself has to
    // turn the click down.
    EXPECT_TRUE(Take().empty()) << "a send button before a choice is ignored";
    EXPECT_TRUE(shop->visible());
    EXPECT_TRUE(Shows(*shop, "gray1_btn") && Shows(*shop, "gray2_btn"));
    EXPECT_FALSE(Shows(*shop, "gray3_btn"));

    Pick(3, 9);
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(2,0,{"iPrice":5000000000,"iTargetID":-1})"}));
    EXPECT_TRUE(Shows(*shop, "Fun2_btn") && Shows(*shop, "Fun3_btn"));
    EXPECT_FALSE(Shows(*shop, "Fun4_btn"));
    EXPECT_GE(Frame(*shop, "BtnAnime0_mc"), 2) << "the reveal plays";
    // Mask frame 1 marks the chosen gift and frame 2 one that is not chosen.
    EXPECT_EQ(Frame(*shop, "List_mc.Fun0_0_mc.Mask_mc"), 2);
    EXPECT_EQ(Frame(*shop, "List_mc.Fun3_9_mc.Mask_mc"), 1);
    // The shop reports a unit price and the caller hands back the amount to display. Price0 shows
    // it times the other players, 5000000000 * (4 - 1), and Price1 shows it once.
    Call(*shop, "ShowBuyTotalPrice", {rt::Value(int64_t{5000000000})});
    EXPECT_EQ(Text(*shop, "Price0_mc.Coin_txt"), "15000000000") << "three other players";
    EXPECT_EQ(Text(*shop, "Price1_mc.Coin_txt"), "5000000000");
    EXPECT_TRUE(Shows(*shop, "Price0_mc") && Shows(*shop, "Price1_mc"));

    // The same gift again neither pops nor reports; another moves the choice, no second reveal.
    loop.advance(1000);
    Pick(3, 9);
    EXPECT_TRUE(Take().empty());
    // A pop starts at scale 0.6, as the next choice shows, so a scale of 1 right after the tap
    // means none began.
    EXPECT_DOUBLE_EQ(shop->child("List_mc.Fun3_9_mc")->scaleX(), 1);
    Pick(1, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(2,0,{"iPrice":202,"iTargetID":-1})"}));
    // A replay would have put this clip on frame 2 or beyond, as the first choice did.
    EXPECT_EQ(Frame(*shop, "BtnAnime0_mc"), 1) << "the reveal plays at the first choice only";
    EXPECT_DOUBLE_EQ(shop->child("List_mc.Fun1_2_mc")->scaleX(), 0.6);

    Tap(*shop, "Fun3_btn");
    // The report carries the last choice, type 1 number 2, and not the first one. Its target is
    // -2, no longer the -1 the shop was opened with.
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(0,3,{"iTargetID":-2,"iGiftType":1,"iGiftNo":2})"}));
    EXPECT_FALSE(shop->visible()) << "a send closes the shop";
    loop.advance(1000);
    // Once the send has closed the shop, nothing scheduled under the panel's owner may remain.
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TXHGBuyGiftUITest, WithATargetOnlyItsButtonShowsAndEveryButtonReports) {
    struct Case {
        std::string tap;
        bool pick;
        std::string expect;
    };
    // The cases without a pick show that these buttons need no choice and report an empty object.
    const Case cases[] = {
        {"Fun4_btn", true, R"(0,4,{"iTargetID":777,"iGiftType":0,"iGiftNo":1})"},
        {"Fun0_btn", false, "0,0,{}"},
        {"Fun1_btn", false, "0,1,{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        Open(777);
        if (c.pick) {
            Pick(0, 1);
            EXPECT_TRUE(Shows(*shop, "Fun4_btn"));
            EXPECT_FALSE(Shows(*shop, "Fun2_btn") || Shows(*shop, "Fun3_btn"));
            Call(*shop, "ShowBuyTotalPrice", {rt::Value(int64_t{101})});
            EXPECT_FALSE(Shows(*shop, "Price0_mc"));
            EXPECT_EQ(Text(*shop, "Price1_mc.Coin_txt"), "101");
            // Drops the report of the pick, so the check below sees the button's alone.
            Take();
        }
        Tap(*shop, c.tap);
        EXPECT_EQ(Take(), (std::vector<std::string>{c.expect}));
        EXPECT_FALSE(shop->visible());
    }
    // The backdrop: a touch on the shop clip itself, not on its frame.
    Open(777);
    Tap(*shop, "BG_mc");
    EXPECT_TRUE(Take().empty());
    rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
    shop->dispatchEvent(e);
    // Recorder leaves out a null or absent third argument, which tells this close from the 0,0,{}
    // of Fun0_btn.
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0"}));
    EXPECT_FALSE(shop->visible());
}

class TXHGSelectGiftUITest : public SocialPanel {
protected:
    std::shared_ptr<TXHGSelectGiftUI> ui = Make<TXHGSelectGiftUI>("TXHGSelectGiftUI", "GiftSelectUI_mc");
    // Seat i lies at 10i, 20i, so a button's position tells which seat it was put over.
    static rt::Json Pos(int n) {
        rt::Json list = rt::Json::array();
        for (int i = 0; i < n; ++i) list.push_back(rt::Json::array({10 * i, 20 * i}));
        return list;
    }
    void Open(rt::Json have, int seats = 9) {
        Call(*ui, "SetUIStatus",
             {rt::Value(true),
              rt::Value(rt::Json{{"iGiftType", 2}, {"iGiftNo", 3}, {"mBtnPos", Pos(seats)},
                                 {"mHavePlayerList", have}}),
              Recorder()});
    }
    std::vector<int> Shown() {
        std::vector<int> out;
        for (int k = 0; k < 8; ++k)
            if (Shows(*ui, "Fun" + std::to_string(k) + "_btn")) out.push_back(k);
        return out;
    }
};

TEST_F(TXHGSelectGiftUITest, ShowsAButtonOverEachOtherOccupiedSeat) {
    // Button k belongs to show index k + 1, and index 0 has no button. Button 4 therefore takes
    // entry 5 of the positions, which is 50, 100.
    Open(rt::Json::array({4}));
    EXPECT_EQ(Shown(), (std::vector<int>{4}));
    EXPECT_EQ(ui->child("Fun4_btn")->x(), 50) << "over the seat at show index 5";
    EXPECT_EQ(ui->child("Fun4_btn")->y(), 100);

    // Five seats: buttons beyond the seats stay hidden even when named.
    Open(rt::Json::array({0, 3, 5}), 5);
    // Five seats have show indexes 0 to 4, so button 3 is the last that can show; button 5 would
    // need index 6.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 3}));

    // A leaving player loses the button; the others stay; a touch reports the show index.
    Open(rt::Json::array({1, 2, 6}));
    // The number passed is the button's, as in mHavePlayerList, while the touch below reports
    // button 6 as show index 7.
    Call(*ui, "SetPlayerBtnStatus", {rt::Value(false), rt::Value(int64_t{2})});
    EXPECT_EQ(Shown(), (std::vector<int>{1, 6}));
    Tap(*ui, "Fun2_btn");
    EXPECT_TRUE(Take().empty());
    Tap(*ui, "Fun6_btn");
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(0,7,{"iGiftType":2,"iGiftNo":3})"}));
    EXPECT_FALSE(ui->visible());
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace pokertest
