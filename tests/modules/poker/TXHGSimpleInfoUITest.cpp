// The seat summary: which boxes show for which seats, their texts and places on the nine- and
// five-seat layouts, and the fade in and out on the manual clock.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGSimpleInfoUI.h"
#include "modules/poker/table/TXHParam.h"
#include "tests/modules/poker/SocialPanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGSimpleInfoUI;

// A seat id of -1 together with an empty name is how Seats writes an empty place; the guild and
// coin defaults let a test name just the fields it looks at.
rt::Json Seat(int show, int seat, const std::string& name, const std::string& guild = "",
              int64_t coin = 0) {
    return {{"iShowIndex", show}, {"iSeatID", seat}, {"sNickname", name},
            {"sGuildName", guild}, {"iCoin", coin}};
}

// Lays down n empty places in display order, then puts each taken record over the place its
// iShowIndex names. An iShowIndex must therefore be below n, and of two records with the same one
// the later stays.
rt::Json Seats(size_t n, const std::vector<rt::Json>& taken) {
    rt::Json list = rt::Json::array();
    for (size_t i = 0; i < n; ++i) list.push_back(Seat(static_cast<int>(i), -1, ""));
    for (const auto& t : taken) list[t["iShowIndex"].get<size_t>()] = t;
    return list;
}

// The panel receives this as a callback and hands it the coin count, so 5000 comes back as
// "5,000"; passing an empty Value instead leaves the digits ungrouped.
rt::Value Formatter() {
    return rt::Value(rt::Callback([](const rt::Args& a) {
        return rt::Value(modules::poker::TXHParam::SetCoinUnitShow(a.at(0).toInt()));
    }));
}

class TXHGSimpleInfoUITest : public SocialPanel {
protected:
    std::shared_ptr<TXHGSimpleInfoUI> ui = Make<TXHGSimpleInfoUI>("TXHGSimpleInfoUI", "SimpleInfo_mc");
    // Looks at all nine boxes whatever the table's size, so a box lit at a wrong place on a
    // five-seat table would appear in the list too.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (int i = 0; i < 9; ++i)
            if (Shows(*ui, "Info" + std::to_string(i) + "_mc")) out.push_back(i);
        return out;
    }
};

TEST_F(TXHGSimpleInfoUITest, ShowsABoxForEachOccupiedSeatWithItsTexts) {
    SetLanguage({{"GameMsg22", "Coins"}, {"GameMsg23", "No guild"}});
    Call(*ui, "UIStartAnime",
         {rt::Value(Seats(9, {Seat(0, 4, "me", "Tigers", 5000), Seat(3, 7, "b$&", "", 12),
                              Seat(7, 2, "c", "Owls", 1234567)})),
          Formatter()});
    EXPECT_EQ(Shown(), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(Text(*ui, "Info0_mc.Name_txt"), "me");
    EXPECT_EQ(Text(*ui, "Info0_mc.Guild_txt"), "Tigers");
    EXPECT_EQ(Text(*ui, "Info0_mc.Coin_txt"), "Coins: 5,000");
    EXPECT_EQ(Text(*ui, "Info3_mc.Name_txt"), "b$&") << "a nickname is plain text";
    EXPECT_EQ(Text(*ui, "Info3_mc.Guild_txt"), "No guild");
    EXPECT_EQ(Text(*ui, "Info7_mc.Coin_txt"), "Coins: 1,234,567");
    // The nine-seat layout keeps every box at its own place.
    auto box7 = ui->child("Info7_mc");
    EXPECT_EQ(box7->x(), ui->g_mInfoPos[7][0]);

    // A record without a name or seat hides its box; a later opening reads the seats afresh.
    Call(*ui, "UIStartAnime", {rt::Value(Seats(9, {Seat(3, -1, "gone"), Seat(5, 1, "")})),
                               rt::Value()});
    // Seat 3 has a name but no seat id and seat 5 a seat id but no name, so either gap alone hides
    // a box; 0, 3 and 7 from the opening before must be gone as well.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TXHGSimpleInfoUITest, FiveSeatTablesUseTheSmallTableMapAndFallbackTexts) {
    // No language table and no formatter: the built-in words and plain digits.
    Call(*ui, "UIStartAnime", {rt::Value(Seats(5, {Seat(3, 3, "guild", "", 5000)})), rt::Value()});
    EXPECT_EQ(Shown(), (std::vector<int>{3}));
    auto box = ui->child("Info3_mc");
    // Show index 3 of five seats stands at entry 5 of the nine-place position table, though the
    // box drawn is still Info3_mc.
    EXPECT_EQ(box->x(), ui->g_mInfoPos[5][0]);
    EXPECT_EQ(box->y(), ui->g_mInfoPos[5][1]);
    EXPECT_EQ(Text(*ui, "Info3_mc.Guild_txt"), "無軍團");
    EXPECT_EQ(Text(*ui, "Info3_mc.Coin_txt"), "เหรียญ: 5000");
}

TEST_F(TXHGSimpleInfoUITest, FadesInAndOutFromTheOpacityReached) {
    EXPECT_FALSE(ui->mouseEnabled() || ui->mouseChildren()) << "the summary takes no touches";
    Call(*ui, "UIStartAnime", {rt::Value(Seats(9, {})), rt::Value()});
    EXPECT_TRUE(ui->visible());
    EXPECT_TRUE(Shown().empty()) << "every seat empty: the pop-up fades in with no box";
    loop.advance(100);
    const double reached = ui->alpha();
    EXPECT_GT(reached, 0.2);
    EXPECT_LT(reached, 0.5);
    Call(*ui, "UICloseAnime", {rt::Value(false)});
    // Closing starts from the opacity reached and not from 1. After 150 ms it is lower but the
    // panel is still visible; the 200 ms that follow bring the total to 350 ms, past the end of
    // the fade.
    loop.advance(150);
    EXPECT_LT(ui->alpha(), reached);
    EXPECT_TRUE(ui->visible());
    loop.advance(200);
    EXPECT_FALSE(ui->visible()) << "hidden 0.3 s after the finger is lifted";
    EXPECT_EQ(Running(), 0u);

    Call(*ui, "UIStartAnime", {rt::Value(Seats(9, {})), rt::Value()});
    loop.advance(400);
    EXPECT_DOUBLE_EQ(ui->alpha(), 1);
    Call(*ui, "UICloseAnime", {rt::Value(true)});
    EXPECT_FALSE(ui->visible()) << "a quick close hides at once";
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace pokertest
