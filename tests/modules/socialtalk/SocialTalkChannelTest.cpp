/*
 * Drives the channel chat from both ends: replies and live lines are delivered as the gateway
 * would send them, and the resulting rows, their texts, colours and frames are read back from the
 * module. In the other direction, taps, pings and a full row list must lead to the right requests.
 * Most tests open the chat first, then deliver an enter reply that fills the row list, and call
 * ForgetSent before the action under test so that only its own packets are counted. The last test
 * replaces the scripted packets with the demo chat service.
 */
#include <functional>

#include "SocialTalkFixture.h"
#include "modules/socialtalk/ChatTextTags.h"
#include "testkit/DemoSocialTalkReplies.h"

namespace talktest {
namespace {

using Channel = SocialTalkFixture;

// Builds one line as it stands in a channel history. The key is_offical must keep this spelling:
// tests that mark a line as official overwrite the same key, and another spelling would add a
// second one and leave this false.
rt::Json Entry(const std::string& nickname, const std::string& message, int seq,
               const std::string& when = "2027-01-01 07:00:00") {
    return {{"nickname", nickname}, {"message", message}, {"chat_seq", seq},
            {"speak_dt", when},     {"is_offical", false}};
}
// Result 0 is the one that fills the rows; a later test sends -1 and expects the list to stay as
// it was.
rt::Json EnterReply(const rt::Json& history) {
    return {{"proto", "MGA2GCT_RSP_ENTER_CHANNEL_PL"}, {"result", 0}, {"chat_history", history}};
}
// A live line has the fields of a history entry plus the protocol and channel names. The default
// channel is the one the opened chat is in, so a line adds a row unless the test names another.
rt::Json Live(const std::string& nickname, const std::string& message,
              const std::string& channel = "mahjong") {
    rt::Json j = Entry(nickname, message, 900);
    j["proto"] = "GWY2GCT_NTF_CHANNEL_SPEAK";
    j["channel_name"] = channel;
    return j;
}
std::string RowText(const std::shared_ptr<rt::MovieClip>& row, const char* part) {
    auto f = row->childAs<rt::TextField>(part);
    return f ? f->text() : "<none>";
}
// Zero for a missing field matches none of the colours expected below, so the comparison fails
// rather than crashes.
uint32_t RowColour(const std::shared_ptr<rt::MovieClip>& row, const char* part) {
    auto f = row->childAs<rt::TextField>(part);
    return f ? f->textColor() : 0;
}

// Ten entries give nine rows. The separators at the end show the rule: the first of the two has an
// entry after it to take its day from and becomes row 8, the second has none and is dropped. Up to
// there a row's index equals its entry's index.
TEST_F(Channel, AHistoryBecomesRowsOfItsKinds) {
    auto m = Opened();
    rt::Json official = Entry("boss", "news", 5);
    official["is_offical"] = true;
    // This entry lacks the nickname, the sequence number and the official flag. It must still
    // become a row, with just the colon as its name.
    rt::Json noName = {{"message", "who"}, {"speak_dt", "2027-01-01 07:00:00"}};
    const rt::Json history = {
        Entry("pal", kMarker + "貼圖7", 1),
        Entry(kMyName, kMarker + "貼圖3", 2),
        Entry("pal", "x" + kMarker + "跨日", 3),
        Entry("pal", "hello", 4, "2027-01-01 06:00:00"),
        Entry("系統", "maintenance", 6),
        official,
        Entry(kMyName, "mine", 7),
        noName,
        Entry("pal", "y" + kMarker + "跨日", 8),
        Entry("pal", "z" + kMarker + "跨日", 9),
    };
    DeliverOne(EnterReply(history));
    const auto& rows = m->aChannelTalkPersonListUnit;
    ASSERT_EQ(rows.size(), 9u) << "a closing day separator shows no row";
    // The frame tells the kind of row: 5 is another player's sticker, 6 the player's own, 1 a day
    // separator and 7 a text line. Inside a sticker row the picture's frame is the sticker number,
    // here 7.
    EXPECT_EQ(rows[0]->currentFrame(), 5);
    EXPECT_EQ(RowText(rows[0], "txtName"), "pal");
    EXPECT_EQ(rows[0]->childAs<rt::MovieClip>("mcPic")->currentFrame(), 7);
    EXPECT_FALSE(rows[0]->childAs<rt::DisplayObject>("txtTime")->visible());
    EXPECT_EQ(rows[1]->currentFrame(), 6);
    EXPECT_EQ(RowText(rows[1], "txtName"), kMyName);
    EXPECT_EQ(rows[2]->currentFrame(), 1);
    EXPECT_EQ(RowText(rows[2], "txtDate"), "วันนี้") << "the next entry's day, on the device's clock";
    EXPECT_EQ(rows[3]->currentFrame(), 7);
    EXPECT_EQ(RowText(rows[3], "txtSpeak"), "hello");
    EXPECT_EQ(RowColour(rows[3], "txtName"), 0xFFFF00u);
    EXPECT_EQ(RowColour(rows[3], "txtSpeak"), 0xFFFFFFu);
    EXPECT_EQ(RowText(rows[4], "txtName"), "ระบบ:");
    EXPECT_EQ(RowColour(rows[4], "txtName"), 0xFF9600u);
    EXPECT_EQ(RowColour(rows[4], "txtSpeak"), 0xFF9600u);
    EXPECT_EQ(RowColour(rows[5], "txtName"), 0xFFF722u);
    EXPECT_EQ(RowColour(rows[6], "txtName"), 0xFFFFFFu) << "the player's own line in a history";
    EXPECT_EQ(RowText(rows[7], "txtName"), ":");
    EXPECT_EQ(RowText(rows[7], "seq_txt"), "") << "no sequence number: empty";
    EXPECT_EQ(RowText(rows[3], "seq_txt"), "4");
    EXPECT_EQ(rows[8]->currentFrame(), 1);
    EXPECT_EQ(rows[8]->name(), "ChanneltalkPersonListUnit_8");
    EXPECT_EQ(m->g_NowChannelName, "mahjong");
}

// The line meets two rules at once, the system's nickname and the official flag. The nickname
// wins: the colour is 0xFF9600 and not the 0xFFF722 of other official lines.
TEST_F(Channel, AnOfficialSystemLineShowsAsTheSystemInItsColour) {
    auto m = Opened();
    rt::Json line = Entry("系統", "restart at noon", 1);
    line["is_offical"] = true;
    DeliverOne(EnterReply(rt::Json::array({line})));
    ASSERT_EQ(m->aChannelTalkPersonListUnit.size(), 1u);
    EXPECT_EQ(RowText(m->aChannelTalkPersonListUnit[0], "txtName"), "ระบบ:");
    EXPECT_EQ(RowColour(m->aChannelTalkPersonListUnit[0], "txtName"), 0xFF9600u);
}

TEST_F(Channel, AHistoryShowsItsFirstHundredEntries) {
    auto m = Opened();
    rt::Json history = rt::Json::array();
    // The names carry the index, so "p99:" in the last row proves that entries 0 to 99 were kept
    // and 100 to 149 left out, not the other way round.
    for (int i = 0; i < 150; ++i) history.push_back(Entry("p" + std::to_string(i), "line", i));
    DeliverOne(EnterReply(history));
    ASSERT_EQ(m->aChannelTalkPersonListUnit.size(), 100u);
    EXPECT_EQ(RowText(m->aChannelTalkPersonListUnit[99], "txtName"), "p99:");
    auto tank = Part("mcChannel.mcTalkTankOne");
    EXPECT_DOUBLE_EQ(tank->y() + tank->height(), 295) << "the newest row in view";
    // An answer with another result changes nothing.
    DeliverOne({{"proto", "MGA2GCT_RSP_ENTER_CHANNEL_PL"}, {"result", -1}, {"chat_history", rt::Json::array()}});
    EXPECT_EQ(m->aChannelTalkPersonListUnit.size(), 100u);
}

TEST_F(Channel, TextRowsTakeOneTwoOrThreeLines) {
    struct Case {
        size_t chars;
        double history, live;
    };
    // The lengths stand on both sides of each step: 26 characters fit one line, 27 to 46 take two,
    // 47 takes three. At three lines the two measured parts differ: the text field of a history
    // row is 57 high, the background of a live row 54.
    for (const Case c : {Case{26, 20, 20}, Case{27, 37, 37}, Case{46, 37, 37}, Case{47, 57, 54}}) {
        SCOPED_TRACE(c.chars);
        auto m = Opened();
        const std::string text(c.chars, 'w');
        DeliverOne(EnterReply(rt::Json::array({Entry("pal", text, 1)})));
        DeliverOne(Live("pal", text));
        ASSERT_EQ(m->aChannelTalkPersonListUnit.size(), 2u);
        EXPECT_DOUBLE_EQ(m->aChannelTalkPersonListUnit[0]->childAs<rt::TextField>("txtSpeak")->height(),
                         c.history);
        EXPECT_DOUBLE_EQ(m->aChannelTalkPersonListUnit[1]->childAs<rt::DisplayObject>("BgTxt")->height(),
                         c.live);
    }
}

// The limit is tested before a line is added, and only more than 200 rows count as full. So 100
// history rows and 100 live ones make 200, the next line still becomes row 201, and the one after
// it is not shown but makes the module enter the channel again.
TEST_F(Channel, LiveLinesOfTheCurrentChannelAddRowsUpToTheLimitThenReenter) {
    auto m = Opened();
    rt::Json history = rt::Json::array();
    for (int i = 0; i < 100; ++i) history.push_back(Entry("p", "h", i));
    DeliverOne(EnterReply(history));
    DeliverOne(Live("pal", "elsewhere", "poker"));
    EXPECT_EQ(m->aChannelTalkPersonListUnit.size(), 100u) << "another channel's line adds nothing";
    std::vector<rt::Json> lines(100, Live("pal", "live"));
    Deliver(lines);
    ASSERT_EQ(m->aChannelTalkPersonListUnit.size(), 200u);
    EXPECT_EQ(RowColour(m->aChannelTalkPersonListUnit[150], "txtName"), 0xFFFF00u);
    // Clears the packets sent so far, since an earlier enter request would otherwise spoil both
    // the empty check and the count of one below.
    ForgetSent();
    DeliverOne(Live(kMyName, kMarker + "貼圖2"));
    ASSERT_EQ(m->aChannelTalkPersonListUnit.size(), 201u) << "200 rows still take a line";
    EXPECT_EQ(m->aChannelTalkPersonListUnit[200]->currentFrame(), 6);
    EXPECT_TRUE(Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL").empty());
    DeliverOne(Live("pal", "one more"));
    EXPECT_EQ(m->aChannelTalkPersonListUnit.size(), 201u);
    WaitSent(1);
    const auto enter = Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL");
    ASSERT_EQ(enter.size(), 1u) << "201 rows: the channel is entered again";
    EXPECT_EQ(enter[0]["channel_name"], "mahjong");
}

// The answer to a ping depends on its channel name: the current channel gets a pong, another one
// an enter request. That request alone does not move the player, so the current name stays while
// the loading cover is up.
TEST_F(Channel, PingsOfTheCurrentChannelArePongedOthersEntered) {
    auto m = Opened();
    ForgetSent();
    DeliverOne({{"proto", "MGA2GCT_NTF_CHANNEL_PING_PL"}, {"channel_name", "mahjong"}});
    WaitSent(1);
    ASSERT_EQ(Sent("GCT2MGA_NTF_CHANNEL_PONG_PL").size(), 1u);
    EXPECT_EQ(Sent("GCT2MGA_NTF_CHANNEL_PONG_PL")[0]["channel_name"], "mahjong");
    ForgetSent();
    DeliverOne({{"proto", "MGA2GCT_NTF_CHANNEL_PING_PL"}, {"channel_name", "poker"}});
    WaitSent(1);
    EXPECT_TRUE(Sent("GCT2MGA_NTF_CHANNEL_PONG_PL").empty());
    ASSERT_EQ(Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL").size(), 1u);
    EXPECT_EQ(Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL")[0]["channel_name"], "poker");
    EXPECT_EQ(m->g_NowChannelName, "mahjong") << "the current channel stays";
    EXPECT_TRUE(Part("mcLoading")->visible());
}

TEST_F(Channel, ATappedRowKeepsItsSequenceAndAsksForItsSender) {
    auto m = Opened();
    DeliverOne(EnterReply(rt::Json::array({Entry("pal", "hello", 31)})));
    ForgetSent();
    m->TapChannelRow(0);
    WaitSent(1);
    // The sequence number arrives as a number but is kept, and later reported, as text. The tap
    // only stores it; the report goes out when sendReport is called with it.
    EXPECT_EQ(m->g_reportSeq, "31");
    const auto ask = Sent("GCT2GWY_REQ_COMMUNITY_LIST");
    ASSERT_EQ(ask.size(), 1u);
    EXPECT_EQ(ask[0]["payload"], R"(["pal"])");
    ForgetSent();
    m->sendReport(m->g_reportSeq);
    WaitSent(1);
    EXPECT_EQ(Sent("GCT2MGA_REQ_CHANNEL_REPORT_PL").at(0)["chat_seq"], "31");
}

TEST_F(Channel, AFingerAnywhereOnALineAsksForItsSenderByName) {
    auto m = Opened();
    DeliverOne(EnterReply(
        rt::Json::array({Entry("pal", "hello there", 31), Entry("bud", kMarker + "貼圖7", 32)})));
    struct Case {
        const char* part;  // of the row
        int row;
        const char* name;
        const char* seq;
    };
    // The two rows are of different kinds and are touched on different parts: a text line on its
    // text and background, a sticker line on its picture. The name is touched on both.
    const Case cases[] = {{"txtName", 0, "pal", "31"},
                          {"txtSpeak", 0, "pal", "31"},
                          {"BgTxt", 0, "pal", "31"},
                          {"txtName", 1, "bud", "32"},
                          {"mcPic", 1, "bud", "32"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " of row " + std::to_string(c.row));
        // Emptied in each round, because several cases in a row expect the same number and a value
        // left from the round before would hide a tap that did nothing.
        m->g_reportSeq.clear();
        ForgetSent();
        const auto& row = m->aChannelTalkPersonListUnit.at(static_cast<size_t>(c.row));
        auto part = row->childAs<rt::DisplayObject>(c.part);
        ASSERT_TRUE(part);
        TapObject(*part);
        WaitSent(1);
        EXPECT_EQ(m->g_reportSeq, c.seq);
        const auto ask = Sent("GCT2GWY_REQ_COMMUNITY_LIST");
        ASSERT_EQ(ask.size(), 1u);
        EXPECT_EQ(ask[0]["payload"], rt::Json::array({c.name}).dump());
    }
}

TEST_F(Channel, AfterAnEnterReplyTheStickersSettleAtTheChannelPanelsTop) {
    Opened();
    DeliverOne(EnterReply(rt::Json::array({Entry("pal", "hello", 31)})));
    Tap("mcChannel.btnPic");
    auto icons = Part("mcChannel.PicPanel.mcIconMove");
    ASSERT_TRUE(icons && Part("mcChannel.PicPanel")->visible());
    // A finger pulls the stickers down past their top and lets go: they settle back there.
    const rt::Point at = icons->localToGlobal({20, 10});
    // Eight moves of 15 units pull the list down by 120 in all, which is where the finger is then
    // lifted, so the release adds no movement of its own.
    stage.mouseDown(at.x, at.y);
    for (int step = 1; step <= 8; ++step) {
        loop.advance(50);
        stage.mouseMove(at.x, at.y + step * 15);
    }
    EXPECT_GT(icons->y(), 10) << "the drag pulls them down";
    loop.advance(500);  // a slow drag: no throw
    stage.mouseUp(at.x, at.y + 120);
    // Gives the settling movement two seconds, 100 steps of 20 ms, before the exact position is
    // checked.
    for (int i = 0; i < 100; ++i) {
        loop.advance(20);
        stage.pulse();
    }
    EXPECT_DOUBLE_EQ(icons->y(), 10);
}

TEST_F(Channel, TheDemoChatServiceEchoesTheSendersOwnLineAsARow) {
    testkit::DemoSocialTalkWorld world;
    world.sNickname = kMyName;
    testkit::ScriptDemoSocialTalkReplies(gateway, world);
    auto m = Opened();
    // The shell's steps hand out what the gateway sent, until `done`.
    auto until = [&](const std::function<bool()>& done) {
        auto& p = *root->bc_g_mGCTParam;
        // The limit of 300 rounds ends the wait even if the condition is never met; the assertion
        // after each call then reports the failure instead of the test hanging.
        for (int i = 0; i < 300 && !done(); ++i) {
            // The gateway's bytes come on its own thread: waited for, then stepped out.
            loop.pumpUntil([&] { return !p.sPacketBuffer.empty(); }, 20);
            loop.advance(10);
            // Puts the last step 150 ms into the past, so the pulse that follows finds that time
            // already elapsed.
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    };
    // The entry's history and its live line.
    until([&] { return m->aChannelTalkPersonListUnit.size() >= 6; });
    // Kept as a number, not a reference, because the next wait compares the growing list with it.
    // The wait ends on any growth; the check after it demands exactly one new row.
    const size_t rows = m->aChannelTalkPersonListUnit.size();
    ASSERT_EQ(rows, 6u);
    Tap("mcChannel.txtEnterText");
    Type("mcChannel.txtEnterText", "my own line");
    // Key code 13 is Enter, which sends the typed line. The row appears once the service has
    // echoed it.
    stage.keyDown(13);
    until([&] { return m->aChannelTalkPersonListUnit.size() > rows; });
    ASSERT_EQ(m->aChannelTalkPersonListUnit.size(), rows + 1);
    const auto& row = m->aChannelTalkPersonListUnit.back();
    EXPECT_EQ(RowText(row, "txtName"), std::string(kMyName) + ":");
    EXPECT_EQ(RowText(row, "txtSpeak"), "my own line");
}

}  // namespace
}  // namespace talktest
