// Every reply the community servers can send to each list the social window asks for, their
// silence and the closed connection, walked through the real window with its art and the shell's
// real box and loading pages: after each, with the clock past every watch, the player can act,
// and the window or box is the one the window's rules name.
#include "SocialFixture.h"

#include <functional>

#include "testkit/Liveness.h"

namespace socialtest {
namespace {

const char* const kBox = "a message box with its button";
const char* const kWindow = "SocialUI_mc";

class SocialLiveness : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        if (HasFatalFailure()) return;
        ShowRealViews();
        Open();
    }

public:
    void TouchTab(int n) {
        auto tab = Part("Fun" + std::to_string(n) + "_mc");
        ASSERT_TRUE(tab) << n;
        ASSERT_TRUE(testkit::TouchControl(stage, *tab)) << "tab " << n << " is not in reach";
        Steps();
    }
    // Past the longest watch of the window (the lists' 20 s) and the box's fade.
    void PastEveryWatch() {
        for (int i = 0; i < 300; ++i) {
            loop.advance(100);
            loop.pumpUntil([&] { return !root->bc_g_mGCTParam->sPacketBuffer.empty(); }, 1);
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
    }
    static const rt::DisplayObject* Named(const rt::DisplayObject& from, const std::string& name) {
        if (from.name() == name) return &from;
        if (!from.isContainer()) return nullptr;
        for (const auto& k : static_cast<const rt::DisplayObjectContainer&>(from).children())
            if (const auto* found = Named(*k, name)) return found;
        return nullptr;
    }
    // A finger on the shown box's button, and the box's fade out.
    void TouchBox() {
        ASSERT_TRUE(root->g_mMsgBoxUI_mc && root->g_mMsgBoxUI_mc->visible());
        const rt::DisplayObject* button = Named(*root->g_mMsgBoxUI_mc, "Fun0_btn");
        ASSERT_TRUE(button);
        ASSERT_TRUE(testkit::TouchControl(stage, *button));
        Frames(1000);
    }
    // The list request's reply becomes these texts.
    void ListReply(std::function<std::vector<std::string>(const rt::Json&)> reply) {
        gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", std::move(reply));
    }
};

struct Row {
    const char* name;
    std::function<void(SocialLiveness&)> run;
    // The last box's text (null for none) and what must let the player act.
    const char* box;
    const char* how;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class SocialRows : public SocialLiveness, public ::testing::WithParamInterface<Row> {};

TEST_P(SocialRows, ThePlayerCanActOnTheWindowOrBoxTheRulesName) {
    const Row& row = GetParam();
    row.run(*this);
    if (HasFatalFailure()) return;
    PastEveryWatch();
    if (row.box) {
        ASSERT_FALSE(root->boxes.empty());
        EXPECT_EQ(root->boxes.back().sMeg, row.box);
    } else {
        EXPECT_TRUE(root->boxes.empty()) << root->boxes.back().sMeg;
    }
    EXPECT_TRUE(social->stage() && social->visible()) << "the window is not shown";
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find(row.how), std::string::npos) << live.how;
    // Past the box the window itself takes touches again (its tabs at least: after a friend
    // list's time-out under a loading page the list's mask stays, as the shell's rule has it).
    if (row.box) {
        TouchBox();
        const testkit::Liveness after = testkit::CheckLiveness(*root, stage);
        EXPECT_TRUE(after.canAct) << after.why;
        EXPECT_NE(after.how.find(kWindow), std::string::npos) << after.how;
    }
}


std::vector<std::string> Nothing(const rt::Json&) {
    return {};
}
std::string Label(const rt::Json& p) {
    return p.value("label_type", "");
}

const Row kRows[] = {
    {"FriendListNoReply", [](SocialLiveness& t) {
         t.ListReply(Nothing);
         t.TouchTab(0);
     }, "S1", kBox},
    {"FriendListNotJson", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json&) { return std::vector<std::string>{"{\"proto\": [", "]"}; });
         t.TouchTab(0);
     }, "S1", kBox},
    {"FriendListWithoutItsFields", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json&) {
             return testkit::One({{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"}});
         });
         t.TouchTab(0);
     }, "S1", kBox},
    {"FriendListFirstPageThenSilence", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json&) { return testkit::One(FriendPage(Friends(3), 1, false, 9)); });
         t.TouchTab(0);
     }, "S1", kBox},
    {"GuildListAnswersTheFriendRequest", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json&) { return testkit::One(GuildPage(Friends(2), 1, true)); });
         t.TouchTab(0);
     }, "S1", kBox},
    {"FriendListAnswersTheGuildRequest", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json& p) {
             return Label(p) == "GUILD" ? testkit::One(FriendPage(Friends(2), 1, true, 2))
                                        : std::vector<std::string>{};
         });
         t.TouchTab(1);
     }, "S2", kBox},
    {"GuildListNoReply", [](SocialLiveness& t) {
         t.ListReply(Nothing);
         t.TouchTab(1);
     }, "S2", kBox},
    {"FriendListDone", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json&) { return testkit::One(FriendPage(Friends(3), 1, true, 3)); });
         t.TouchTab(0);
     }, nullptr, kWindow},
    {"RankListNoReply", [](SocialLiveness& t) {
         t.ListReply(Nothing);
         t.TouchTab(2);
     }, "", kBox},
    {"RankListForAnotherBoard", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json&) { return testkit::One(RankReply(99, rt::Json::array())); });
         t.TouchTab(2);
     }, "", kBox},
    {"RankPayloadNotJson", [](SocialLiveness& t) {
         t.ListReply([](const rt::Json& p) {
             const rt::Json payload = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
             return testkit::One({{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"},
                                  {"rank", payload.value("sort_type", 0)},
                                  {"rank_payload", "{players"}});
         });
         t.TouchTab(2);
     }, nullptr, kWindow},
};

INSTANTIATE_TEST_SUITE_P(Replies, SocialRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.name; });

// The connection closing while a list is on its way: the shell's own box says so.
TEST_F(SocialLiveness, TheConnectionClosingWhileAListWaitsLeavesABox) {
    ListReply(Nothing);
    TouchTab(0);
    ASSERT_FALSE(Asked(1).empty());
    gateway.closeClient();
    ASSERT_TRUE(loop.pumpUntil([&] { return !root->bcGetSocketConnected(); }));
    PastEveryWatch();
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_EQ(root->autoLogins, 1);
    EXPECT_NE(live.how.find(kBox), std::string::npos) << live.how;
}

}  // namespace
}  // namespace socialtest
