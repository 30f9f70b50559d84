/*
 * Checks the ranking page from tap to drawn row. A tap on a tab or title selects a board and sends
 * a request, whose board number is read back from the packet; a reply then fills g_mRankItems with
 * a clip for each player. The link between both halves is g_RankSelectIndex: the reply is drawn by
 * the board selected there, not by the number in the packet. Amounts must come out with no digit
 * lost, which the last two tests check with a value too large for a double.
 */
#include "SocialTalkFixture.h"

namespace talktest {
namespace {

using Rank = SocialTalkFixture;
using Talk = modules::socialtalk::LbSocialTalkUI;

// The players travel as JSON text inside the JSON packet, hence the inner dump.
rt::Json RankReply(int board, const rt::Json& players) {
    return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"},
            {"rank", board},
            {"rank_payload", rt::Json{{"players", players}}.dump()}};
}

// Gives the boards in the order they were asked. The same packet type also serves the guild list,
// so the label filters; a request without a sort_type shows up as -1 and fails the comparison.
std::vector<int> AskedBoards(SocialTalkFixture& f) {
    std::vector<int> out;
    for (const rt::Json& p : f.Sent("GCT2GWY_REQ_COMMUNITY_LIST")) {
        if (p.value("label_type", "") != "RANK") continue;
        out.push_back(rt::Json::parse(p.value("payload", "{}")).value("sort_type", -1));
    }
    return out;
}

TEST_F(Rank, EveryTabAndTitleAsksItsBoard) {
    auto m = Opened();
    ForgetSent();
    Tap("btnRank");
    WaitSent(1);
    EXPECT_EQ(m->CurrentPage(), 3);
    EXPECT_EQ(m->g_iSocialIndex, 2);
    EXPECT_EQ(AskedBoards(*this), std::vector<int>{81});
    EXPECT_TRUE(Part("mcMessage.mcRank.mcMenu_0")->visible());
    struct Case {
        int tab;
        std::vector<int> boards;  // by title, the first asked at the tab's tap
    };
    // Tab 0 stands last: the page opens on it, so here its tap comes from another tab. It alone
    // has four titles.
    const Case cases[] = {{1, {32, 33}}, {2, {86, 45}}, {3, {6, 7}},   {4, {36, 37}}, {5, {66, 67}},
                          {6, {15, 16}}, {7, {26, 27}}, {8, {8, 9}},   {0, {81, 34, 162, 163}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        ForgetSent();
        Tap("mcMessage.mcRank.TabList_mc.mc_social_" + std::to_string(c.tab));
        WaitSent(1);
        std::vector<int> asked = AskedBoards(*this);
        // Starts at title 1, as the tap on the tab already asked for title 0. Tab 2 thus collects
        // 86 from the tab and 45 from title 1.
        for (size_t k = 1; k < c.boards.size(); ++k) {
            ForgetSent();
            Tap("mcMessage.mcRank.mcTitleBtn_" + std::to_string(k));
            WaitSent(1);
            for (int b : AskedBoards(*this)) asked.push_back(b);
        }
        EXPECT_EQ(asked, c.boards);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(Part("mcMessage.mcRank.mcTitleBtn_" + std::to_string(k))->visible(), k < c.boards.size());
        EXPECT_FALSE(Part("mcMessage.mcRank.btnLeft")->visible());
        EXPECT_FALSE(Part("mcMessage.mcRank.btnRight")->visible());
        EXPECT_EQ(m->g_RankSelectIndex, c.boards.back());
        // Tab 0 follows tab 8, so this also shows that the title text is emptied again.
        EXPECT_EQ(m->g_rankSeleTitleName, c.tab >= 2 ? "ผู้ชนะJP" : "");
    }
    // Back on the page after another tab: the first tab again, its second title its own board.
    Tap("mcMessage.mcRank.TabList_mc.mc_social_4");
    Tap("btnTalk");
    ForgetSent();
    Tap("btnRank");
    Tap("mcMessage.mcRank.mcTitleBtn_1");
    WaitSent(2);
    EXPECT_EQ(AskedBoards(*this), (std::vector<int>{81, 34}));
}

TEST_F(Rank, AReplyIsDrawnAsTheSelectedBoardWhateverItNames) {
    auto m = Opened();
    Tap("btnRank");
    Tap("mcMessage.mcRank.TabList_mc.mc_social_2");  // board 86
    // The reply names board 45 while 86 is selected. Drawn as 45, the time would stand in
    // Score_txt and the header would be on frame 6.
    DeliverOne(RankReply(45, {{{"id", 5}, {"name", "Somchai"}, {"coin", 1234567}, {"time", "t"}},
                              {{"id", 6}, {"name", "Malee"}, {"coin", -5000}}}));
    ASSERT_EQ(m->g_mRankItems.size(), 2u);
    const auto& row = m->g_mRankItems[0];
    EXPECT_EQ(row->name(), "RankDataItem_0");
    EXPECT_EQ(row->currentFrame(), 1);
    EXPECT_EQ(row->childAs<rt::TextField>("Rank_txt")->text(), "1.");
    EXPECT_EQ(row->childAs<rt::TextField>("Nickname_txt")->text(), "Somchai");
    EXPECT_EQ(row->childAs<rt::TextField>("Coin_txt")->text(), "1,234,567");
    EXPECT_EQ(row->childAs<rt::TextField>("Score_txt")->text(), "") << "the time belongs to board 45";
    EXPECT_EQ(m->g_mRankItems[1]->childAs<rt::TextField>("Coin_txt")->text(), "-5,000");
    EXPECT_EQ(Part("mcMessage.mcRank.mcMenu_0")->currentFrame(), 3) << "the profit header";

    // A tap on a row asks for that player.
    ForgetSent();
    // The request carries the name of the tapped row, not its id.
    TapObject(*row);
    WaitSent(1);
    const auto asked = Sent("GCT2GWY_REQ_COMMUNITY_LIST");
    ASSERT_EQ(asked.size(), 1u);
    // Read as text: compared as JSON with the literal, it draws a false -Warray-bounds from g++ 12
    // at -O3.
    EXPECT_EQ(asked[0].value("payload", ""), "[\"Somchai\"]");

    // An unreadable reply leaves the rows; an empty one shows the header alone.
    DeliverOne(RankReply(86, {{{"name", "no coin"}}}));
    EXPECT_EQ(m->g_mRankItems.size(), 2u);
    DeliverOne({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"}, {"rank", 86}, {"rank_payload", "[]"}});
    EXPECT_EQ(m->g_mRankItems.size(), 2u);
    DeliverOne(RankReply(86, rt::Json::array()));
    EXPECT_TRUE(m->g_mRankItems.empty());
    EXPECT_TRUE(Part("mcMessage.mcRank.mcMenu_0")->visible());
    // On another page a reply is dropped.
    Tap("btnTalk");
    DeliverOne(RankReply(86, {{{"name", "late"}, {"coin", 1}}}));
    EXPECT_TRUE(m->g_mRankItems.empty());
}

TEST_F(Rank, EachBoardHasItsLook) {
    auto m = Opened();
    Tap("btnRank");
    struct Case {
        // header is the frame of mcMenu_0, with 0 for hidden; look is the frame of the row clip.
        int board, header, look;
        const char* rank;
        const char* fields;  // the five columns Score, Coin, Level, Time as drawn
    };
    // The same player serves for the whole table, so the differences between the rows come from
    // the board alone.
    const rt::Json player = {{"name", "p"}, {"coin", 1000}, {"score", 12}, {"level", "L9"},
                             {"time", "T"}, {"bet_money", 50000}};
    const Case cases[] = {
        {81, 1, 1, "1.", "|1,000||"},      {34, 2, 2, "1.", "L9|1,000||"},
        {163, 3, 1, "1.", "|1,000||"},     {32, 4, 1, "1.", "|1,000||"},
        {33, 5, 1, "1.", "|1,000||"},      {45, 6, 2, "1.", "T|1,000||"},
        {9, 7, 5, "1.", "12|50,000|1,000|T"}, {101, 0, 1, "1.", "|L9||"},
        {1, 0, 2, "1.", "12|1,000||"},     {90, 0, 2, "", "T|1,000||"},
        {65, 0, 3, "1.", "L9|1,000|12|"},  {47, 0, 4, "", "T|L9|1,000|"},
        {92, 0, 4, "1.", "T|12|1,000|"},   {50, 0, 5, "1.", "12|L9|1,000|T"},
        {51, 0, 6, "", "L9|1,000|T|"},     {137, 0, 7, "1.", "12|L9|1,000|"},
        {4, 0, 1, "1.", "|||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.board));
        // Set directly, because boards such as 101 and 137 belong to none of the tabs tapped
        // above.
        m->g_RankSelectIndex = c.board;
        DeliverOne(RankReply(c.board, rt::Json::array({player})));
        ASSERT_EQ(m->g_mRankItems.size(), 1u);
        const auto& row = m->g_mRankItems[0];
        auto t = [&](const char* part) { return row->childAs<rt::TextField>(part)->text(); };
        EXPECT_EQ(row->currentFrame(), c.look);
        EXPECT_EQ(t("Rank_txt"), c.rank);
        EXPECT_EQ(t("Nickname_txt"), "p");
        // The field names tell the position, not the content. For board 9, "12|50,000|1,000|T" is
        // the score, then the bet money in Coin_txt, the coin in Level_txt and the time last.
        EXPECT_EQ(t("Score_txt") + "|" + t("Coin_txt") + "|" + t("Level_txt") + "|" + t("Time_txt"), c.fields);
        auto head = Part("mcMessage.mcRank.mcMenu_0");
        EXPECT_EQ(head->visible(), c.header > 0);
        // The frame of a hidden header is left open, so it is compared only when the header shows.
        if (c.header > 0) {
            EXPECT_EQ(head->currentFrame(), c.header);
        }
    }
}

TEST(RankAmounts, GroupTheIntegerPartOnly) {
    // Groups are counted from the right end of the integer part. The sign is no digit, so "-100"
    // gets no comma, and a fraction stays as it is. 9007199254740993 is 2^53 + 1, which a double
    // would round to an end of 992.
    const std::pair<const char*, const char*> cases[] = {
        {"10000000", "10,000,000"}, {"-5000", "-5,000"}, {"999", "999"},     {"", ""},
        {"1234.5", "1,234.5"},      {"9007199254740993", "9,007,199,254,740,993"},
        {"-100", "-100"},           {"1000.25", "1,000.25"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Talk::coinAddTS(in), out) << in;
}

TEST_F(Rank, AmountsOfTheReplyAreWrittenExactly) {
    auto m = Opened();
    Tap("btnRank");
    // Both amounts are parsed from text, one as an integer beyond the exact range of a double and
    // one with a fraction, so that each must keep its own written form.
    const rt::Json big = rt::Json::parse(R"({"name":"b","coin":9007199254740993,"bet_money":1234.5})");
    m->g_RankSelectIndex = 9;
    DeliverOne(RankReply(9, rt::Json::array({big})));
    ASSERT_EQ(m->g_mRankItems.size(), 1u);
    EXPECT_EQ(m->g_mRankItems[0]->childAs<rt::TextField>("Level_txt")->text(), "9,007,199,254,740,993");
    EXPECT_EQ(m->g_mRankItems[0]->childAs<rt::TextField>("Coin_txt")->text(), "1,234.5");
}

}  // namespace
}  // namespace talktest
