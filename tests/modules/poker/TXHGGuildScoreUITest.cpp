// The guild-war result board through its operations by name, on the manual clock, with real
// touches and the rows' pictures from the testkit's web server: the countdown from 10 and from 0,
// rank marks and scores, the rows' staggered entrance, the friendship mark, play again, and two
// boards of different players in the same row.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGGuildScoreUI.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/SimpleButton.h"
#include "testkit/TestWebServer.h"
#include "tests/modules/poker/PanelFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace pokertest {
namespace {

using modules::poker::TXHGGuildScoreUI;

// Drives the board by operation name and reads the result back from its clips. Time moves only
// when a test advances the loop, so a countdown or slide can be checked to the millisecond. What
// the board reports goes through Recorder() into a list that TakeReports() hands over and empties,
// so a second TakeReports() sees only what came after the first.
struct GuildScoreTest : PanelFixture {
    std::shared_ptr<TXHGGuildScoreUI> board = Make<TXHGGuildScoreUI>("TXHGGuildScoreUI");
    GuildScoreTest() {
        // The board sits off the stage's origin, so a touch lands only if its point is worked out
        // in stage coordinates, as Touch does.
        board->setX(90);
        board->setY(40);
    }
    // Name and points are derived from the id, so a row showing the wrong player is noticed: id 4
    // gives "p4" and 12 points. The default url "Default" stands for no picture, so the role's
    // face shows without any loading.
    static rt::Json Row(int64_t id, int64_t rank, int64_t score = 10, int64_t exp = 5,
                        std::string url = "Default", std::string role = "1001") {
        return {{"iHstID", id},     {"sNickname", "p" + std::to_string(id)},
                {"bDisconnect", false}, {"iRank", rank},
                {"iGWPoint", 3 * id}, {"iEXP", exp},
                {"iScore", score},  {"sRoleSoundID", role},
                {"sPicUrl", url}};
    }
    // May be called again on an open board; the tests use this to put new players into the same
    // rows and to restart the countdown.
    void Open(rt::Json rows, int64_t iTime = 10, bool bReconnect = false) {
        board->callMethod("SetUIStatus",
                          {rt::Value(true),
                           rt::Value(rt::Json{{"iTime", iTime}, {"bReconnectTable", bReconnect},
                                              {"mPlayerInfo", std::move(rows)}}),
                           Recorder()});
    }
    std::shared_ptr<rt::MovieClip> RowClip(int i) {
        return Clip(*board, "Info_mc.Player" + std::to_string(i) + "_mc");
    }
    std::string RowText(int i, const char* f) {
        return Text(*board, "Info_mc.Player" + std::to_string(i) + "_mc." + f);
    }
    // Clicks the middle of the object as it lies on the stage, so the stage's own hit test decides
    // who receives the touch. A path that is not found fails the test but returns only from this
    // helper; the calling test goes on.
    void Touch(const std::string& path) {
        auto obj = board->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
    bool Shown(const char* btn) { return board->childAs<rt::SimpleButton>(btn)->visible(); }
};

// The report comes one second after "0" appears, not together with it: a start value of 10 reports
// at 11 s, a start value of 0 at 1 s.
TEST_F(GuildScoreTest, CountdownFromTenAndFromZero) {
    Open(rt::Json::array({Row(1, 1)}), 10);
    std::vector<std::string> seen;
    // The first sample is taken after a full second, so the list begins at "9" and the tenth
    // sample is "0".
    for (int s = 1; s <= 10; ++s) {
        loop.advance(1000);
        seen.push_back(Text(*board, "Time_txt"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_TRUE(TakeReports().empty());
    loop.advance(1000);
    EXPECT_EQ(Text(*board, "Time_txt"), "0");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{1, 0, rt::Json()}}));
    loop.advance(5000);
    EXPECT_TRUE(TakeReports().empty()) << "once";

    // Opening again after the countdown has run out starts a new one. The steps of 999 ms and 1 ms
    // pin the report to exactly one second.
    Open(rt::Json::array({Row(1, 1)}), 0);
    loop.advance(999);
    EXPECT_TRUE(TakeReports().empty());
    loop.advance(1);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{1, 0, rt::Json()}}));
}

TEST_F(GuildScoreTest, ButtonsPlayAgainStopsTheCountdownAndAReconnectShowsOnlyAddFriends) {
    Open(rt::Json::array({Row(1, 1)}), 10);
    EXPECT_TRUE(Shown("Fun0_btn"));
    EXPECT_TRUE(Shown("Fun1_btn"));
    // Two touches must give two equal reports, since this button does not disarm itself.
    Touch("Fun0_btn");
    Touch("Fun0_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 0, rt::Json::object()},
                                                  {0, 0, rt::Json::object()}}))
        << "add friends stays armed";
    // This one works once: it reports (0, 1), hides itself and stops the countdown, while the
    // other button stays.
    Touch("Fun1_btn");
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, 1, rt::Json::object()}}));
    EXPECT_FALSE(Shown("Fun1_btn"));
    EXPECT_TRUE(Shown("Fun0_btn"));
    // 20 s is well past the 11 s at which a countdown from 10 would have reported.
    loop.advance(20000);
    EXPECT_TRUE(TakeReports().empty()) << "no (1, 0) after play again";

    // The same rows opened as a reconnect: the play-again button, hidden by the touch above, must
    // not come back.
    Open(rt::Json::array({Row(1, 1)}), 10, true);
    EXPECT_TRUE(Shown("Fun0_btn"));
    EXPECT_FALSE(Shown("Fun1_btn"));
    // The owner's close disarms both and stops the countdown.
    board->callMethod("SetUIStatus", {rt::Value(false), rt::Value(rt::Json::object()), rt::Value()});
    EXPECT_FALSE(board->visible());
    EXPECT_FALSE(Shown("Fun0_btn"));
    loop.advance(20000);
    EXPECT_TRUE(TakeReports().empty());
    // The board still exists here, so its own list of listeners can be read; both that list and
    // the work counted under the owner have to be empty after a close.
    EXPECT_TRUE(board->ezListenList()->empty()) << ::testing::PrintToString(*board->ezListenList());
    EXPECT_EQ(rt::countOwned(&owner).total(), 0u);
}

// Rows are matched to clips by their place in the list. The scores cover zero, plus and minus,
// because the sign is written differently for each.
TEST_F(GuildScoreTest, RankMarksScoresAndTheStaggeredEntrance) {
    rt::Json rows = rt::Json::array({Row(1, 1, 0, 0), Row(2, 2, 12, 30), Row(3, 3, -8, 7),
                                     Row(4, 4, 5, 1), Row(5, 5, 1, 1), Row(6, 6)});
    // Only the third player is offline, which is why just one case below expects frame 2 of the
    // disconnect mark.
    rows[2]["bDisconnect"] = true;
    Open(rows);
    // Rank 1 has its own frame and no number, ranks 2 and 3 share frame 2, and ranks 4 and 5 use
    // frame 3. A score of 0 stands without a sign while an experience of 0 reads "+0"; a score of
    // -8 keeps its own minus.
    const struct Case {
        int frame;
        bool rankShown;
        const char* rank;
        const char* score;
        const char* exp;
        int disconnect;
    } cases[] = {{1, false, "", "0", "+0", 1},
                 {2, true, "2", "+12", "+30", 1},
                 {2, true, "3", "-8", "+7", 2},
                 {3, true, "4", "+5", "+1", 1},
                 {3, true, "5", "+1", "+1", 1}};
    // Six players are passed in, but the cases and this loop cover clips 0 to 4.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        auto status = Clip(*RowClip(i), "Status_mc");
        EXPECT_EQ(status->currentFrame(), c.frame);
        auto rank = status->childAs<rt::TextField>("Rank_txt");
        EXPECT_EQ(rank->visible(), c.rankShown);
        EXPECT_EQ(rank->text(), c.rank);
        EXPECT_EQ(RowText(i, "Score_txt"), c.score);
        EXPECT_EQ(RowText(i, "EXP_txt"), c.exp);
        EXPECT_EQ(RowText(i, "Name_txt"), "p" + std::to_string(i + 1));
        EXPECT_EQ(RowText(i, "Coin_txt"), std::to_string(3 * (i + 1)));
        EXPECT_EQ(Clip(*RowClip(i), "Disconnect_mc")->currentFrame(), c.disconnect);
        EXPECT_EQ(Clip(*RowClip(i), "Image_mc.Avatar_mc")->currentFrameLabel(), "avatar1001");
    }
    // Each row slides in from 30 to the right over 0.3 s, 0.15 s after the one above.
    const double rest = 10;
    // Checked before the clock moves: the rows must already stand at their start position when the
    // board opens.
    EXPECT_EQ(RowClip(0)->x(), rest + 30);
    EXPECT_EQ(RowClip(4)->alpha(), 0);
    loop.advance(300);
    EXPECT_EQ(RowClip(0)->x(), rest);
    EXPECT_EQ(RowClip(0)->alpha(), 1);
    // Row 4 starts at 4 x 0.15 = 0.6 s. The clock now reads 300 + 299 = 599 ms, so it must not
    // have moved yet.
    loop.advance(299);  // just before 0.6 s
    EXPECT_EQ(RowClip(4)->x(), rest + 30);
    EXPECT_EQ(RowClip(4)->alpha(), 0);
    // 599 + 151 = 750 ms, halfway through row 4's slide from 600 to 900 ms, so both values lie
    // between start and end.
    loop.advance(151);
    EXPECT_GT(RowClip(4)->alpha(), 0);
    EXPECT_LT(RowClip(4)->x(), rest + 30);
    // 950 ms, past the end of the last slide checked here.
    loop.advance(200);
    EXPECT_EQ(RowClip(4)->x(), rest);
    EXPECT_EQ(RowClip(4)->alpha(), 1);
}

// The player is found by id, not by row number: 22 sits in row 1.
TEST_F(GuildScoreTest, TheFriendshipMarkPopsOnItsPlayersRowOnly) {
    Open(rt::Json::array({Row(11, 1), Row(22, 2)}));
    auto mark = Clip(*RowClip(1), "Friend_mc");
    // An id that is on no row must leave both marks on their first frame.
    board->callMethod("ShowAddFriendAnime", {rt::Value(int64_t{99})});
    EXPECT_EQ(Clip(*RowClip(0), "Friend_mc")->currentFrame(), 1);
    EXPECT_EQ(mark->currentFrame(), 1);
    board->callMethod("ShowAddFriendAnime", {rt::Value(int64_t{22})});
    EXPECT_EQ(mark->currentFrame(), 2);
    // The half size is set at once, before any time passes; the growth to full size then ends
    // within 500 ms.
    EXPECT_EQ(mark->scaleX(), 0.5);
    loop.advance(500);
    EXPECT_EQ(mark->scaleX(), 1);
    EXPECT_EQ(mark->scaleY(), 1);
    // A second notice pops it again from half size.
    board->callMethod("ShowAddFriendAnime", {rt::Value(int64_t{22})});
    EXPECT_EQ(mark->scaleX(), 0.5);
    loop.advance(500);
    EXPECT_EQ(mark->scaleX(), 1);
    EXPECT_EQ(Clip(*RowClip(0), "Friend_mc")->currentFrame(), 1);
    // A new board forgets the earlier players and clears the marks.
    Open(rt::Json::array({Row(33, 1)}));
    EXPECT_EQ(Clip(*RowClip(0), "Friend_mc")->currentFrame(), 1);
    // Id 22 belonged to row 1 of the earlier board. If the ids were kept, this call would set that
    // row's mark back to 0.5.
    board->callMethod("ShowAddFriendAnime", {rt::Value(int64_t{22})});
    EXPECT_EQ(mark->scaleX(), 1) << "row 1 holds nobody of this board: no pop";
}

// Pictures arrive through a real local server, so the test waits with pumpUntil for a visible
// result instead of advancing the clock by a fixed time.
TEST_F(GuildScoreTest, RowsLoadEachPlayersOwnPicture) {
    testkit::TestWebServer web;
    // The reply is built as text to carry the raw bytes, so its content type has to be set to an
    // image afterwards.
    auto png = [](int w) {
        const rt::Bytes b = testpics::makePng(w, 4, [](int, int) { return 0xff00ff00; });
        testkit::Reply r = testkit::Reply::text(std::string(b.begin(), b.end()));
        r.contentType = "image/png";
        return r;
    };
    // The two widths need opposite scaling to reach 58: 29 x 2 and 116 x 0.5. A scale left over
    // from the first picture would therefore show on the second.
    web.on("/a.png", png(29));
    web.on("/b.png", png(116));
    auto pic = [&] { return Clip(*RowClip(0), "Image_mc.Pic_mc"); };
    auto face = [&] { return Clip(*RowClip(0), "Image_mc.Avatar_mc")->currentFrameLabel(); };
    // The label "avatar999" is what the avatar clip shows once the picture is in place; until then
    // it reads "Loading".
    auto loaded = [&] { return face() == "avatar999"; };

    Open(rt::Json::array({Row(11, 1, 1, 1, web.url("/a.png"))}));
    EXPECT_EQ(face(), "Loading");
    ASSERT_TRUE(loop.pumpUntil(loaded));
    ASSERT_EQ(pic()->numChildren(), 1);
    EXPECT_EQ(board->g_mPicLoader[0]->scaleX(), 2) << "scaled to the picture width of 58";

    // The next board has another player in the same row: that player's own picture shows.
    Open(rt::Json::array({Row(22, 1, 1, 1, web.url("/b.png"))}));
    EXPECT_EQ(face(), "Loading");
    ASSERT_TRUE(loop.pumpUntil(loaded));
    EXPECT_EQ(board->g_mPicLoader[0]->scaleX(), 0.5);
    // Adds 1 for each request whose path matches, so a picture fetched twice would be caught.
    size_t bRequests = 0;
    for (const auto& req : web.requests()) bRequests += req.path == "/b.png";
    EXPECT_EQ(bRequests, 1u);

    // A picture that fails, and no picture, show the role's face or the last resort.
    Open(rt::Json::array({Row(33, 1, 1, 1, web.url("/none.png"), "1002")}));
    // The server has no reply set for this path, so the load fails and the face of role 1002 is
    // used. The child count then proves that the earlier player's picture was taken out.
    ASSERT_TRUE(loop.pumpUntil([&] { return face() == "avatar1002"; }));
    EXPECT_EQ(pic()->numChildren(), 0);
    // No load is started for "Default", so the face can be checked at once; role 7777 has no face
    // of its own and falls back to avatar1000.
    Open(rt::Json::array({Row(44, 1, 1, 1, "Default", "7777")}));
    EXPECT_EQ(face(), "avatar1000");
}

}  // namespace
}  // namespace pokertest
