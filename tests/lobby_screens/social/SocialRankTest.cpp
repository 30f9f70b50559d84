// The social window's rank page: its tabs from the game's tab text, one board asked at a time,
// replies for another board, empty boards, and the eleven column layouts.
#include <gtest/gtest.h>

#include "tests/lobby_screens/social/SocialFixture.h"

namespace {

using lobby_screens::SocialUI;
using namespace socialtest;

// Tests the tab parser alone first, then the rank page through the real window. A test may set
// sSocialRankTabData, then opens the window, taps main tab 2, delivers a RankReply for a board and
// reads the rows back from g_mRankDataItems. Asked shows which requests went out and Watch which
// reply is awaited, so the two together tell whether a reply was taken or passed over. Row and
// Titles flatten a row and the column heads into short strings, which lets one table hold every
// layout.
TEST(SocialRankTabs, TheTabTextGivesNameBoardAndKind) {
    struct Case {
        const char* text;
        std::vector<std::tuple<std::string, int, int>> tabs;
    };
    // Entries are name=board=kind joined by "&". A missing kind reads as -1, so "Rich=81" gives 81
    // and -1; a trailing space does not spoil the last number, and an empty text gives no tabs.
    const Case cases[] = {
        {"Level=34=0&JP=45=7", {{"Level", 34, 0}, {"JP", 45, 7}}},
        {"JP=45=7 ", {{"JP", 45, 7}}},
        {"Rich=81", {{"Rich", 81, -1}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tabs = SocialUI::ReadRankTabs(c.text);
        // Ends the test on a size mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(tabs.size(), c.tabs.size());
        for (size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_EQ(tabs[i].sName, std::get<0>(c.tabs[i]));
            EXPECT_EQ(tabs[i].iRankNo, std::get<1>(c.tabs[i]));
            EXPECT_EQ(tabs[i].iKind, std::get<2>(c.tabs[i]));
        }
    }
}

class SocialRank : public SocialFixture {
protected:
    // The row's four texts, joined by "|".
    std::string Row(size_t i) {
        auto row = social->g_mRankDataItems.at(i);
        std::string s;
        // The bar goes in only once s holds something, so an empty later text still shows as
        // "1.|Ann||500", while an empty Rank_txt would lose its bar.
        for (const char* f : {"Rank_txt", "Nickname_txt", "Score_txt", "Coin_txt"})
            s += (s.empty() ? "" : "|") + row->childAs<rt::TextField>(f)->text();
        return s;
    }
    // Gives each head's frame, or "-" for a hidden one, in the order rank, score, name, coin. Row
    // puts the name before the score, so the two strings do not line up column by column.
    std::string Titles() {
        std::string s;
        for (const char* t : {"Rank_mc", "Score_mc", "Name_mc", "Coin_mc"}) {
            auto clip = Part(std::string("OrbRank_mc.") + t);
            s += (s.empty() ? "" : " ") + (clip->visible() ? std::to_string(clip->currentFrame()) : "-");
        }
        return s;
    }
};

TEST_F(SocialRank, EachKindHasItsLayout) {
    struct Case {
        int kind;
        const char* titles;
        const char* row;
        int allow;  // 0: as the clip starts
    };
    const Case cases[] = {
        {0, "1 1 1 1", "1.|Ann|L9|500", 0},      {4, "1 2 2 4", "1.|Ann|77|500", 2},
        {6, "1 4 1 5", "1.|Ann||500", 1},        {7, "- 3 1 6", "1.|Ann|500|12:00", 0},
        {8, "- 3 1 6", "1.|Ann|L9|12:00", 0},    {9, "1 4 1 8", "1.|Ann||77", 0},
        {10, "1 4 1 9", "1.|Ann||L9", 0},        {11, "2 3 1 6", "77|Ann|500|12:00", 0},
        {12, "1 6 1 2", "1.|Ann|77|", 0},        {34, "1 1 1 1", "1.|Ann|L9|500", 0},
        {5, "1 2 1 4", "1.|Ann|77|500", 1},      {-1, "1 2 1 4", "1.|Ann|77|500", 1},
    };
    // Builds "T0=60=0&T1=61=4" and so on up to "T11=71", whose kind is left out because the table
    // says -1. Board 60 + i therefore belongs to case i.
    std::string tabs;
    for (size_t i = 0; i < std::size(cases); ++i)
        tabs += (i ? "&" : "") + std::string("T") + std::to_string(i) + "=" + std::to_string(60 + i) +
                (cases[i].kind >= 0 ? "=" + std::to_string(cases[i].kind) : "");
    root->g_mLobbyParam->sSocialRankTabData = tabs;
    Open();
    TapTab(2);
    // Ann's values all differ, so a row's string tells which field fed each column:
    // "1.|Ann|77|500" is score then coin, "1.|Ann|L9|12:00" is level then time.
    const rt::Json players = {{{"id", 5}, {"name", "Ann"}, {"coin", 500}, {"score", 77},
                               {"level", "L9"}, {"time", "12:00"}},
                              {{"id", 6}, {"name", "Bo"}, {"coin", 1}, {"score", 2},
                               {"level", "L1"}, {"time", "1:00"}}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kind);
        // The first board is already selected when the rank page opens, so only later cases need a
        // tap.
        if (i > 0) Tap(*social->g_mRankTabItem[i]);
        Deliver(RankReply(static_cast<int>(60 + i), players));
        ASSERT_EQ(social->g_mRankDataItems.size(), 2u);
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(Row(0), c.row);
        // Kind 11 puts the score in the rank column, without a dot. Bo's score is 2, so his row
        // would begin "2|B" and not "2.|".
        if (c.kind != 11) {
            EXPECT_EQ(Row(1).substr(0, 3), "2.|");
        }
        if (c.allow) {
            EXPECT_EQ(social->g_mRankDataItems[0]->childAs<rt::MovieClip>("Allow_mc")->currentFrame(),
                      c.allow);
        }
    }
}

TEST_F(SocialRank, OnlyTheSelectedBoardsReplyIsTakenAndAnEmptyBoardIsAskedAgain) {
    Open();
    TapTab(2);
    EXPECT_EQ(Asked(), std::vector<std::string>{"RANK&34"});
    EXPECT_EQ(Watch(), "Social&RANK&34");
    // Another tab while the first board is pending: its request goes out, the late reply of the
    // first board is dropped and leaves the new request's watch running.
    Deliver(RankReply(34, rt::Json::array()));  // empty: shown, not loaded
    // The flag stays false after an empty reply, and that is what lets the board be asked again
    // further down.
    EXPECT_FALSE(social->g_bRankDataFinish[0]);
    Tap(*social->g_mRankTabItem[1]);
    // Only board 45 is listed, since the request for 34 was already taken by the earlier Asked
    // call.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"RANK&45"}));
    EXPECT_TRUE(Watching());
    Deliver(RankReply(34, rt::Json::array({Member(5, "late")})));
    EXPECT_TRUE(Watching());
    EXPECT_EQ(Watch(), "Social&RANK&45");
    EXPECT_TRUE(social->g_mRankData[0].empty());
    EXPECT_TRUE(social->g_mRankDataItems.empty());
    Deliver(RankReply(45, rt::Json::array({Member(6, "jp")})));
    EXPECT_TRUE(social->g_bRankDataFinish[1]);
    EXPECT_EQ(social->g_mRankDataItems.size(), 1u);
    // The empty board is asked again; the loaded one is not.
    Tap(*social->g_mRankTabItem[0]);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"RANK&34"}));
    Deliver(RankReply(34, rt::Json::array({Member(7, "lv")})));
    // Returning to a loaded board draws its one row from the kept data, with no request.
    Tap(*social->g_mRankTabItem[1]);
    EXPECT_TRUE(Asked(0).empty());
    EXPECT_EQ(social->g_mRankDataItems.size(), 1u);
    // Closing forgets every board: the next opening asks again.
    Close();
    Open();
    TapTab(2);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"RANK&34"}));
}

TEST_F(SocialRank, ABoardTheSharedTableDoesNotNameIsNotAsked) {
    root->g_mLobbyParam->sSocialRankTabData = "Odd=999=0&Level=34=0";
    Open();
    TapTab(2);
    EXPECT_TRUE(Asked(0).empty());
    EXPECT_TRUE(Shown("OrbRank_mc"));
    // With no request sent, no reply would come to take the mask down, so the page has to show
    // without it.
    EXPECT_FALSE(Shown("LoadingMask_mc"));
    Tap(*social->g_mRankTabItem[1]);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"RANK&34"}));
}

TEST_F(SocialRank, ABoardRowOpensTheCardAndTheCardWalksTheBoard) {
    Open();
    TapTab(2);
    Deliver(RankReply(34, {Member(5, "a"), Member(6, "b")}));
    Tap(*social->g_mRankDataItems[0]);
    EXPECT_EQ(lobby->GetNowWorkName(), "Profile");
    EXPECT_EQ(Part("OrbRank_mc.ListLayer_mc.RankDataItem_0.BG_mc")->currentFrame(), 2);
    // Steps from row 0 to row 1, player 6. Button status 2 marks the last row of the list, and a
    // board row carries no profile data.
    const rt::Json next = social->GetNextProfileData();
    EXPECT_EQ(next["iHstID"], 6);
    EXPECT_TRUE(next["mProfile"].is_null());
    EXPECT_EQ(next["iBtnStatus"], 2);
}

}  // namespace
