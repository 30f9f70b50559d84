// Every reply a server can send to the window's waiting requests, and none, and the connection
// closing while they wait: through the real module on the real shell, with the shell's own box and
// loading pages, each row ends past every spinner time-out and list check with the player able to
// act on the screen the module names (the window floats over every screen, the shell's loading page
// too).
#include <string>
#include <vector>

#include "SocialTalkFixture.h"
#include "app/MainInfo.h"
#include "runtime/display/Sprite.h"
#include "testkit/Liveness.h"

namespace talktest {
namespace {

// The requests that show the spinner and wait.
enum class TalkAsk { ChannelEnter, FriendList, PlayerSearch };
// What the server does.
enum class TalkReply { Refused, NotJson, NoSelectingId, Another, None, Closed };

struct TalkRow {
    const char* name;
    TalkAsk request;
    TalkReply reply;
};

// The answer of each request, as the server words it for this reply.
rt::Json TalkAnswer(TalkAsk request, TalkReply reply) {
    switch (request) {
        case TalkAsk::ChannelEnter:
            if (reply == TalkReply::Refused)
                return testkit::Named("MGA2GCT_RSP_ENTER_CHANNEL_PL", {{"result", 3}});
            if (reply == TalkReply::NoSelectingId)
                return testkit::Named("MGA2GCT_RSP_ENTER_CHANNEL_PL",
                                      {{"chat_history", rt::Json::array()}});
            // A ping that names another channel: the client enters it as well.
            return testkit::Named("MGA2GCT_NTF_CHANNEL_PING_PL", {{"channel_name", "poker"}});
        case TalkAsk::FriendList:
            if (reply == TalkReply::Refused)
                return testkit::Named("MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", {{"result", -1}});
            if (reply == TalkReply::NoSelectingId)
                return testkit::Named("MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL",
                                      {{"friends", rt::Json::array({{{"nickname", "pal"}}})}});
            // The guild's list while the friend list is awaited.
            return testkit::Named("MCI2GCT_RSP_MOBILE_GUILD_LIST_PL",
                                  {{"member", rt::Json::array()}, {"no", 1}, {"final", true}});
        case TalkAsk::PlayerSearch:
            if (reply == TalkReply::Refused)
                return testkit::Named("MCI2GCT_RSP_PLAYER_INFO",
                                      {{"player_info", rt::Json::array()}});
            if (reply == TalkReply::NoSelectingId)
                return testkit::Named(
                    "MCI2GCT_RSP_PLAYER_INFO",
                    {{"player_info", rt::Json::array({{{"nickname", "somchai"}}})}});
            return testkit::Named(
                "MCI2GCT_RSP_PLAYER_INFO",
                {{"player_info", rt::Json::array({{{"hst_id", 99}, {"nickname", "other"}}})}});
    }
    return {};
}

class SocialTalkLiveness : public SocialTalkFixture, public ::testing::WithParamInterface<TalkRow> {
protected:
    void SetUp() override {
        SocialTalkFixture::SetUp();
        if (HasFatalFailure()) return;
        root->bShowBoxes = true;
    }
    // Sends the request as the player's taps do and waits until the gateway has it.
    void Ask(TalkAsk request) {
        if (request == TalkAsk::ChannelEnter) return;  // the first opening enters the channel
        ForgetSent();
        Tap("btnTalk");
        if (request == TalkAsk::PlayerSearch) {
            Tap("mcTalk.btnSearchOpen");
            Type("mcTalk.mcTopBar.enter_txt", "somchai");
            ForgetSent();
            Tap("mcTalk.mcTopBar.btnSearch");
        }
        WaitSent(1);
    }
    void Answer(TalkAsk request, TalkReply reply) {
        switch (reply) {
            case TalkReply::None:
                return;
            case TalkReply::Closed:
                gateway.closeClient();
                loop.pumpUntil([&] { return !root->bcGetSocketConnected(); }, 3000);
                return;
            case TalkReply::NotJson: {
                gateway.send("{\"proto\":\"MCI2GCT_RSP_PLAYER_INFO\",\"player_info\":[");
                auto& p = *root->bc_g_mGCTParam;
                for (int i = 0; i < 20; ++i) {
                    loop.advance(20);
                    p.iMainLastTime = loop.getTimer() - 150;
                    stage.pulse();
                }
                return;
            }
            default:
                DeliverOne(TalkAnswer(request, reply));
        }
    }
    // Past every watch: the spinner's 3 s time-outs, the friend check at 3 s and its resend, the
    // guild check at 9 s.
    void PastEveryWatch() {
        for (int i = 0; i < 120; ++i) {
            loop.advance(100);
            stage.pulse();
        }
        loop.runUntilIdle();
    }
};

TEST_P(SocialTalkLiveness, ThePlayerCanActOnTheWindowOrTheShellsBox) {
    const TalkRow& row = GetParam();
    auto m = Opened();
    Ask(row.request);
    const int32_t page = m->CurrentPage();
    Answer(row.request, row.reply);
    PastEveryWatch();
    if (row.reply == TalkReply::Closed) {
        // The shell's own answer to a lost connection: its loading page and a login again.
        EXPECT_EQ(root->bc_g_mGCTParam->iLoadingStatus, 2);
        EXPECT_EQ(root->autoLogins, 1);
    } else {
        // The window stays on the page the request was made from.
        ASSERT_TRUE(m->g_mcTalkMain);
        EXPECT_TRUE(m->g_mcTalkMain->visible());
        EXPECT_EQ(m->CurrentPage(), page);
        EXPECT_FALSE(Part("mcLoading")->visible()) << "the spinner outlives every watch";
    }
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
}

std::vector<TalkRow> TalkRows() {
    struct Name {
        TalkAsk request;
        const char* text;
    };
    struct Kind {
        TalkReply reply;
        const char* text;
    };
    const Name requests[] = {{TalkAsk::ChannelEnter, "Channel"},
                             {TalkAsk::FriendList, "Friends"},
                             {TalkAsk::PlayerSearch, "Search"}};
    const Kind replies[] = {{TalkReply::Refused, "Refused"},
                            {TalkReply::NotJson, "NotJson"},
                            {TalkReply::NoSelectingId, "NoSelectingId"},
                            {TalkReply::Another, "Another"},
                            {TalkReply::None, "None"},
                            {TalkReply::Closed, "Closed"}};
    static std::vector<std::string> names;
    std::vector<TalkRow> rows;
    names.reserve(18);
    for (const Name& r : requests)
        for (const Kind& k : replies) {
            names.push_back(std::string(r.text) + k.text);
            rows.push_back({names.back().c_str(), r.request, k.reply});
        }
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<TalkRow>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Replies, SocialTalkLiveness, ::testing::ValuesIn(TalkRows()), RowName);

class SocialTalkSpinner : public SocialTalkFixture {
protected:
    void SetUp() override {
        SocialTalkFixture::SetUp();
        if (HasFatalFailure()) return;
        root->bShowBoxes = true;
    }
};

// The window waiting behind its spinner with nothing of it in reach (a panel of the module over
// the whole window that takes every touch): the spinner's own time-out is the way on while it is to
// come, and a spinner nothing will hide is a dead end the check names.
TEST_F(SocialTalkSpinner, TheWindowsSpinnerCountsOnlyWhileItsTimeOutIsToCome) {
    auto m = Opened();  // the first opening enters the channel behind the spinner
    ASSERT_TRUE(m->SpinnerShown());
    ASSERT_TRUE(m->SpinnerTimeOutPending());
    auto cover = std::make_shared<rt::Sprite>();
    cover->setName("WindowCover_mc");
    cover->graphics().beginFill(0, 0.5);
    cover->graphics().drawRect(-2000, -2000, 6000, 6000);
    cover->graphics().endFill();
    m->addChild(cover);  // over the window: the window's own click handler is not reached
    testkit::Liveness live = testkit::CheckLiveness(*root, stage, false);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_EQ(live.how, "the social talk window's spinner ends with its time-out");

    loop.advance(3100);
    ASSERT_FALSE(m->SpinnerShown()) << "its time-out hides it";
    EXPECT_FALSE(testkit::CheckLiveness(*root, stage, false).canAct);
    m->Part("mcLoading")->setVisible(true);
    live = testkit::CheckLiveness(*root, stage, false);
    EXPECT_FALSE(live.canAct) << live.how;
    EXPECT_NE(live.why.find("the social talk window shows its spinner and no time-out will end it"),
              std::string::npos)
        << live.why;
}

}  // namespace
}  // namespace talktest
