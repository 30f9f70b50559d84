// The race table's activity banner and player record: the light fill for accumulated bets, the
// envelope icons, the panel by activity type, the prize notice, the two ranking pages in the
// shell's web view with the signed query kept out of the lines, and the player-record copy.
#include <gtest/gtest.h>

#include "MobileKit/RuntimeWebViewAPI.h"
#include "runtime/net/URLLoader.h"
#include "testkit/TestCertificates.h"
#include "modules/race/table/MobileGame/clips/EQActivityLight.h"
#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {
namespace {

using modules::race::EQActivityLight;
using modules::race::EQTableMain;

// Builds one progress update with a single entry in infos. Keys in `extra` are written over the
// defaults, so {"score", 3} replaces the score of 0 and an unknown key is simply added.
rt::Json Progress(int64_t prize, int64_t type = 6, rt::Json extra = rt::Json::object()) {
    rt::Json info = {{"game_type", "EQN"}, {"prize", prize}, {"score", 0}, {"extra_score", 0}};
    for (auto& [k, v] : extra.items()) info[k] = v;
    return {{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"}, {"info_type", type}, {"infos", rt::Json::array({info})}};
}

// The inner message travels as JSON text inside the packet, hence the dump(). The table has to
// parse it a second time before the words can reach the panel.
rt::Json Prize(const std::string& title) {
    return {{"proto", "DBA2GCT_NTF_ACTIVITY_PL"}, {"activity_title", title},
            {"msg", rt::Json{{"msg", "a red envelope for you"}}.dump()}};
}

class RaceActivity : public RaceRoundFixture {
public:
    // Looks a light up by its 1-based child name. It gives nullptr when there is no banner, no
    // such child, or a child of another class, so callers assert before they use it.
    std::shared_ptr<EQActivityLight> Light(int n) {
        auto b = Table()->g_unlimited_mc;
        return b ? std::dynamic_pointer_cast<EQActivityLight>(b->getChildByName("shining" + std::to_string(n)))
                 : nullptr;
    }
    // Resolves a path from the banner instead of from the table root. The table's own lookup does
    // not reach into the banner, as the -1 from FrameAt in the panel test shows.
    std::shared_ptr<rt::DisplayObject> Part(const std::string& path) {
        auto b = Table()->g_unlimited_mc;
        return b ? Table()->At(path, b.get()) : nullptr;
    }
    std::string PartText(const std::string& path) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Part(path));
        return t ? t->text() : "<none>";
    }
};

// Each light stands for one million of a cycle of ten million, and the text shows what is left
// within the cycle. 123,456,789,012 leaves 6,789,012: lights 1 to 6 are full, light 7 shines and 8
// to 10 are idle. Exactly 10,000,000 leaves 0, which looks like a new cycle with light 1 shining.
TEST_F(RaceActivity, TheLightsFillForTheCycleAmountAndTheIconsFollowTheStages) {
    auto t = Betting();
    struct Case {
        int64_t prize;
        int full;  // lights 1..full full, the next one shining, the rest idle
        bool icon1, icon2;
        const char* amount;
    };
    // In this order each update has a smaller amount than the one before: each starts from idle.
    for (const Case& c : {Case{9'999'999, 9, false, false, "9,999,999"}, Case{123'456'789'012, 6, false, false, "6,789,012"},
                          Case{12'345'678, 2, false, true, "2,345,678"}, Case{980'000, 0, true, true, "980,000"},
                          Case{10'000'000, 0, true, true, "0"}}) {
        SCOPED_TRACE(c.prize);
        Deliver({Progress(c.prize)});
        // Gives the lights time to play up to their final state; the checks below describe the
        // state after the filling, not the way there.
        Run(600);
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            auto light = Light(n);
            ASSERT_NE(light, nullptr);
            // With 9 full lights the tenth is the shining one and the idle branch is not reached.
            // With 0 full lights this branch is skipped and light 1 shines.
            if (n <= c.full) {
                EXPECT_EQ(light->currentLabel(), "s05");
                EXPECT_FALSE(light->shining);
            } else if (n == c.full + 1) {
                EXPECT_TRUE(light->shining);
                EXPECT_TRUE(light->isPlaying());
            } else {
                EXPECT_EQ(light->currentFrame(), 2) << "idle";
                EXPECT_FALSE(light->isPlaying());
            }
        }
        // Both icons show at 980,000, only the second at 2,345,678 and neither at 6,789,012. The
        // cases do not pin the exact amounts at which they disappear.
        EXPECT_EQ(Part("coin_icon1")->visible(), c.icon1);
        EXPECT_EQ(Part("coin_icon2")->visible(), c.icon2);
        EXPECT_EQ(PartText("msg_mc.bet_txt"), std::string("您本次循環累積押注金額為") + c.amount);
    }
    EXPECT_EQ(t->g_GameUI->getChildIndex(t->g_unlimited_mc.get()), 3) << "above the first three children";
    EXPECT_EQ(t->g_unlimited_mc->scaleX(), 0.62);
    // The settlement takes it down.
    Deliver({{{"proto", "EQN2CLT_NTF_SHOW_RESULT_PL"}, {"bet_payoffs", rt::Json::array()}}});
    // The table's pointer itself is cleared, so Light and Part return nullptr from here on.
    EXPECT_EQ(t->g_unlimited_mc, nullptr);
}

// One banner goes through its states in sequence. Each step starts from the visibility the step
// before left behind, so the steps cannot be reordered freely.
TEST_F(RaceActivity, ThePanelFollowsTheActivityTypeAndThePrizeNotice) {
    auto t = Betting();
    Deliver({Progress(1'500'000)});
    EXPECT_EQ(FrameAt("g_unlimited_mc.msg_mc"), -1) << "the banner is not one of the table's own paths";
    // This clip is held for the whole test. The later checks therefore also rely on updates
    // changing the same panel and not replacing it with a new one.
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(Part("msg_mc"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_EQ(PartText("msg_mc.bet_txt1"), "累積押注領紅包活動");
    EXPECT_FALSE(Part("msg_mc.rank_inquiry_btn")->visible());
    // OK hides it, and from then on a type 6 update keeps it hidden.
    rt::Event click("click");
    Part("msg_mc.ok_btn")->dispatchEvent(click);
    EXPECT_TRUE(t->unlimited_get);
    EXPECT_FALSE(panel->visible());
    // The amount differs from the first update, so there is something new to show, and the panel
    // must still stay hidden because OK set unlimited_get.
    Deliver({Progress(1'600'000)});
    EXPECT_FALSE(panel->visible());
    // A type 7 update with a score shows it again, with its inquiry buttons.
    Deliver({Progress(1'700'000, 7, {{"score", 3}, {"extra_score", 0}})});
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(PartText("msg_mc.bet_txt3"), "本次抽選積分為3點");
    // An extra score of 0 leaves the second line empty instead of printing a zero.
    EXPECT_EQ(PartText("msg_mc.bet_txt4"), "");
    EXPECT_TRUE(Part("msg_mc.rank_inquiry_btn")->visible());
    // The help button shows and hides it.
    Part("tip")->dispatchEvent(click);
    EXPECT_FALSE(panel->visible());
    Part("tip")->dispatchEvent(click);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->currentFrame(), 1);
    // Prize notices: this game's moves the panel to its envelope; another game's changes nothing.
    panel->setVisible(false);
    Deliver({Prize("紅包500萬=DCE")});
    EXPECT_FALSE(panel->visible());
    Deliver({Prize("紅包500萬=EQN")});
    EXPECT_EQ(panel->currentFrame(), 3);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(PartText("msg_mc.get_txt"), "a red envelope for you");
}

// Two separate reasons for having no banner, each tried on its own table. The inner block leaves
// the first table through the lobby before the second one is opened.
TEST_F(RaceActivity, NoBannerInTheSmallZoneOrBeforeTheFirstBetting) {
    {
        auto t = Granted();
        Deliver({Progress(2'000'000)});
        EXPECT_EQ(t->g_unlimited_mc, nullptr) << "before the first betting";
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    // Set before the table is entered and betting opens, so the zone is already small when the
    // packets arrive. Both the progress update and the prize notice must then fail to create a
    // banner.
    root->g_mZoneParam->EQ_smallzone = true;
    auto t = Betting();
    Deliver({Progress(2'000'000), Prize("紅包100萬=EQN")});
    EXPECT_EQ(t->g_unlimited_mc, nullptr);
}

// The two ranking hosts are https test servers named "localhost", one for the live build and one
// for the others.
class RaceRankPages : public RaceActivity {
public:
    // The extra CA file is a static setting of the loader. Without it the https requests would not
    // accept the test certificates. Both servers offer both pages, so a request sent to the wrong
    // host shows up as a missing request on the expected one.
    RaceRankPages() {
        rt::URLLoader::setExtraCaFile(certs.caFile);
        for (auto* w : {&live, &staging}) {
            w->on("/rank/sb/realtime/eqRankScore/realEQRecord.html", testkit::Reply::html("<title>record</title>"));
            w->on("/rank/sb/realtime/eqRankScore/realEQRankScore.html", testkit::Reply::html("<title>now</title>"));
        }
    }
    // Clears the static setting, so later tests in the process do not inherit a path into this
    // test's directory.
    ~RaceRankPages() override { rt::URLLoader::setExtraCaFile({}); }
    // The order of these members matters: the certificates are made in certDir, and both servers
    // take their files from certs. Members are initialised in declaration order.
    std::filesystem::path certDir = dir / "certs";
    testkit::TestCertificates certs = testkit::TestCertificates::make(certDir, {"localhost"});
    testkit::TestWebServer live{certs.serverFiles()};
    testkit::TestWebServer staging{certs.serverFiles()};
};

TEST_F(RaceRankPages, TheRankingPagesOpenInTheWebViewWithTheSignedQueryKeptOutOfTheLines) {
    auto t = Betting();
    root->bc_g_mLocalSetting->sSessionKey = "s3ss10nk3y";
    std::vector<std::string> backendLines;
    root->g_mWebView = std::make_shared<MobileKit::RuntimeWebViewAPI>(
        "android", [&](const std::string& line) { backendLines.push_back(line); });
    EXPECT_EQ(root->g_mOrbParam->sRankPageTestHost, "127.0.0.1:18443") << "from the build settings";
    // The servers' ports are known only once they run, so the hosts are replaced here. The name
    // has to be localhost, because that is the name the certificates are made for.
    root->g_mOrbParam->sRankPageOLHost = "localhost:" + std::to_string(live.port());
    root->g_mOrbParam->sRankPageTestHost = "localhost:" + std::to_string(staging.port());
    // Type 7 is the update that shows the inquiry buttons.
    Deliver({Progress(3'000'000, 7)});
    // The expected query comes from the shell's own encoder with the same session key, so the test
    // checks that the page request uses that encoding, not that the encoding itself is right.
    const std::string query = root->MakeWebURLEncode("hstID1=9001&hstID2=9001&game=SLTEQ", "s3ss10nk3y", false);
    // An empty query would drop the "?" part from the expected address and would match every log
    // line at position 0, so going on would make no sense.
    ASSERT_FALSE(query.empty());
    struct Case {
        bool bLive;
        const char* button;
        const char* path;
        std::string query;
    };
    const Case cases[] = {
        {true, "msg_mc.rank_inquiry_btn", "/rank/sb/realtime/eqRankScore/realEQRecord.html", query},
        {false, "msg_mc.rank_inquiry_btn", "/rank/sb/realtime/eqRankScore/realEQRecord.html", query},
        {false, "msg_mc.now_inquiry_btn", "/rank/sb/realtime/eqRankScore/realEQRankScore.html", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto& server = c.bLive ? live : staging;
        // The second and third cases use the same server, so the wait has to be for one request
        // more than before and not for any request.
        const size_t before = server.requests().size();
        root->g_mOrbParam->bIsOLMode = c.bLive;
        rt::Event click("click");
        Part(c.button)->dispatchEvent(click);
        // An assertion and not an expectation, because back() on an empty list is undefined.
        ASSERT_TRUE(loop.pumpUntil([&] { return server.requests().size() > before; })) << "the page was not asked for";
        const auto asked = server.requests().back();
        EXPECT_EQ(asked.path, c.path);
        EXPECT_EQ(asked.query, c.query) << "signed as the shell signs";
        const std::string url = "https://localhost:" + std::to_string(server.port()) + c.path +
                                (c.query.empty() ? "" : "?" + c.query);
        // The web view's address may settle after the request has reached the server. The result
        // of the wait is ignored because the comparison below reports both addresses.
        loop.pumpUntil([&] { return root->GetStageWebViewURL() == url; }, 2000);
        EXPECT_EQ(root->GetStageWebViewURL(), url);
    }
    // Searching for the first 16 characters also catches a line that prints a shortened query.
    const std::string signedPart = query.substr(0, std::min<size_t>(query.size(), 16));
    for (const auto& l : root->lines) EXPECT_EQ(l.find(signedPart), std::string::npos) << l;
    for (const auto& l : backendLines) EXPECT_EQ(l.find(signedPart), std::string::npos) << l;
    // The opening of the page must still be logged, so a shell that writes nothing would not pass.
    EXPECT_TRUE(HasLine("Proc == RankPage : "));
}

// The cases build on each other. The first sets the level name, VIP3 and step 4; the second sends
// a member key missing from the list and a mission of player 9002 with step 9; the third sends no
// level and no mission. The old values must survive both, while sId_level follows each packet.
TEST_F(RaceActivity, ThePlayerRecordIsCopiedAndTheMissionRecordOnlyWhenItIsThePlayers) {
    auto t = Granted();
    root->g_mMainInfo->setDynamicProperty("mMemberList", rt::Value(rt::Json{{"loyal", "VIP3"}}));
    struct Case {
        const char* level;
        const char* idLevel;
        int64_t missionOwner;
        const char* expectLevel;
        const char* expectMember;
        int32_t expectStep;
    };
    for (const Case& c : {Case{"LEVEL 5", "loyal", 9001, "進士", "VIP3", 4}, Case{"LEVEL 40", "pay_Z", 9002, "進士", "VIP3", 4},
                          Case{"", "loyal", 0, "進士", "VIP3", 4}}) {
        SCOPED_TRACE(c.level);
        // The coin value of 5,000,000,000 does not fit in 32 bits, so a narrowing copy would fail
        // the check.
        rt::Json pkt = {{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}, {"hst_nickname", "rider2"}, {"coin", 5000000000LL},
                        {"guild_id", 12}, {"guild_name", "Stable"}, {"guild_power_type", 1},
                        {"player_level", c.level}, {"id_level", c.idLevel}, {"experience", "77"},
                        {"tab_twinkling_type", 3}};
        // Owner 0 leaves the mission out of the packet altogether. Otherwise it is sent as JSON
        // text, with step 4 for the player 9001 and step 9 for anyone else.
        if (c.missionOwner)
            pkt["misspayload"] = rt::Json{{"hst_id", c.missionOwner}, {"mission_step", c.missionOwner == 9001 ? 4 : 9},
                                          {"mission", rt::Json::array({{{"prize_status", 1}}})}}
                                     .dump();
        Deliver({pkt});
        EXPECT_EQ(root->bc_g_mGCTParam->sNickname, "rider2");
        EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 5000000000LL);
        EXPECT_EQ(root->g_mPlayerParam->iGuildID, 12);
        EXPECT_EQ(root->g_mPlayerParam->sPlayerLevel, c.expectLevel);
        EXPECT_EQ(root->g_mPlayerParam->sMemberLevel, c.expectMember) << "a key the list lacks leaves it";
        EXPECT_EQ(root->g_mPlayerParam->sId_level, c.idLevel);
        EXPECT_EQ(root->g_mLobbyParam->iOrbNotification, 3);
        EXPECT_EQ(root->g_mMissionParam->iMissionStep, c.expectStep) << "another player's record changes nothing";
    }
    // Still one entry after three packets: the other player's mission was not appended.
    EXPECT_EQ(root->g_mMissionParam->mMissionList.size(), 1u);
    (void)t;
}

}  // namespace
}  // namespace racetest
