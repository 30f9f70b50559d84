/*
 * Checks the table of rank boards, where the position of an entry is its board number. A tab's
 * name followed by one of its titles must spell an entry exactly, and looking that text up gives
 * the number. Game types lead to a tab, and from there to the same titles.
 */
#include "OrbAPI/RankBoards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using OrbAPI::g_rankNoAr;

TEST(RankBoards, EveryEntryIsDistinctAndOnlyTheFirstIsEmpty) {
    std::set<std::string_view> seen(g_rankNoAr.begin(), g_rankNoAr.end());
    // The set drops repeats, so equal sizes prove that no text stands for two numbers.
    EXPECT_EQ(seen.size(), g_rankNoAr.size());
    EXPECT_EQ(g_rankNoAr[0], "");
    EXPECT_EQ(OrbAPI::RankBoardNumber(""), 0);
    for (size_t i = 1; i < g_rankNoAr.size(); ++i) EXPECT_FALSE(g_rankNoAr[i].empty()) << i;
}

TEST(RankBoards, EachTabAndTitleComposesItsBoard) {
    struct Case {
        int32_t iTab;
        std::vector<int32_t> aBoards;
    };
    const Case cases[] = {
        {0, {81, 34, 162, 163}}, {1, {32, 33}}, {2, {86, 45}}, {3, {6, 7}}, {4, {36, 37}},
        {5, {66, 67}},           {6, {15, 16}}, {7, {26, 27}}, {8, {8, 9}},
    };
    for (const Case& c : cases) {
        const auto titles = OrbAPI::RankTabTitles(c.iTab);
        // Stops the test here when the counts differ, because the loop below indexes aBoards by
        // title.
        ASSERT_EQ(titles.size(), c.aBoards.size()) << "tab " << c.iTab;
        for (size_t i = 0; i < titles.size(); ++i) {
            const std::string entry =
                std::string(OrbAPI::g_rankSeleNameAr[static_cast<size_t>(c.iTab)]) + std::string(titles[i]);
            // For tab 0 the second title must give 34, the entry "Level".
            EXPECT_EQ(OrbAPI::RankBoardNumber(entry), c.aBoards[i]) << "tab " << c.iTab << " title " << i;
        }
    }
    EXPECT_TRUE(OrbAPI::RankTabTitles(9).empty());
    EXPECT_TRUE(OrbAPI::RankTabTitles(-1).empty());
}

TEST(RankBoards, TheSharedBoardsKeepTheirNumbers) {
    EXPECT_EQ(g_rankNoAr[45], "德撲ผู้ชนะJP");
    EXPECT_EQ(g_rankNoAr[86], "德撲ผลกำไรต่อสัปดาห์");
    EXPECT_EQ(g_rankNoAr[34], "Level");
    EXPECT_EQ(g_rankNoAr[81], "ร่ำรวยที่สุด");
    EXPECT_EQ(OrbAPI::RankTabOfGameType("TXH"), 2);
    EXPECT_EQ(OrbAPI::RankTabOfGameType("DCEZON"), 4);
    // An unknown game type falls back to tab 0.
    EXPECT_EQ(OrbAPI::RankTabOfGameType("NOPE"), 0);
}

}  // namespace
