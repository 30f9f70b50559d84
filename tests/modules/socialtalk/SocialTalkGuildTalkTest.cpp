/*
 * Feeds the guild talk page history replies and live chat notices and checks the rows it builds
 * from them. OnGuildTalk() fixes the wall clock, gives the player a guild and taps the guild
 * button; GuildHistory() and GuildLine() then make the two kinds of incoming packet. Rows()
 * flattens the row list to strings of frame and text, so that a whole layout is compared at once.
 * In these strings frame 1 is a date row, 2 another speaker's line, 3 the player's own line and 6
 * the player's sticker.
 */
#include "SocialTalkFixture.h"
#include "modules/socialtalk/ChatTextTags.h"

namespace talktest {
namespace {

using Talk = modules::socialtalk::LbSocialTalkUI;

rt::Json Line(const std::string& name, const std::string& text, const std::string& at) {
    return {{"name", name}, {"text", text}, {"created_dt", at}, {"isMe", name == kMyName}};
}
// All messages sit in the single element of "text". GuildHistory({}) is therefore one element with
// an empty message list, which gives the row for today, while a reply whose "text" has no element
// gives no row.
rt::Json GuildHistory(const std::vector<rt::Json>& messages) {
    return {{"proto", "MGA2GCT_RSP_GUILD_HISTORY_PL"},
            {"result", 0},
            {"text", rt::Json::array({rt::Json{{"messages", rt::Json(messages)}}})}};
}
rt::Json GuildLine(const std::string& from, const std::string& msg) {
    return {{"proto", "GWY2GCT_NTF_CHAT"}, {"channel", "guild"}, {"from_nickname", from}, {"msg", msg}};
}

class GuildTalk : public SocialTalkFixture {
public:
    std::shared_ptr<Talk> OnGuildTalk() {
        // The time the process clock has already run is taken off, so that the moment of this call
        // is the chosen time. The date rows depend on it, so it is set before a reply comes.
        clock->setWallStart(1798761600000LL - clock->processMs());  // 2027-01-01 07:00 local
        root->g_mPlayerParam->iGuildID = 9;
        auto m = Opened();
        Tap("btnGuild");
        return m;
    }
    // Per row: its layout and its date or speech.
    std::vector<std::string> Rows(Talk& m) {
        std::vector<std::string> out;
        for (const auto& r : m.aGuildTalkPersonListUnit) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(r);
            const int frame = clip->currentFrame();
            // Where the row's frame has no such field the pointer is null, and the row is written
            // as its frame and a bare colon.
            auto text = clip->childAs<rt::TextField>(frame == 1 ? "txtDate" : "txtSpeak");
            out.push_back(std::to_string(frame) + ":" + (text ? text->text() : ""));
        }
        return out;
    }
};

TEST_F(GuildTalk, TheGuildButtonAsksTheHistoryAndTheReplyBecomesRows) {
    ForgetSent();
    auto m = OnGuildTalk();
    // One packet comes from the opening, which enters the channel, and one from the guild button;
    // the sent list was cleared before both.
    WaitSent(2);
    EXPECT_EQ(m->SubPage("mcGuild"), 3);
    EXPECT_EQ(Sent("GCT2MGA_REQ_GUILD_HISTORY_PL").size(), 1u);
    const std::string s45(45, 's'), s61(61, 's');
    struct Case {
        const char* name;
        rt::Json reply;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"an empty text", {{"proto", "MGA2GCT_RSP_GUILD_HISTORY_PL"}, {"result", 0}, {"text", rt::Json::array()}}, {}},
        {"no messages", GuildHistory({}), {"1:วันนี้"}},
        {"yesterday's lines", GuildHistory({Line("pal", "hi", "2026-12-31T20:00:00.0")}), {"2:hi", "1:วันนี้"}},
        {"a day change of today",
         GuildHistory({Line("pal", "a", "2026-12-31T20:00:00.0"),
                       Line("系統", "x" + kMarker + "跨日", "2027-01-01T00:00:00.0"),
                       Line(kMyName, "b", "2027-01-01T06:00:00.0")}),
         {"2:a", "1:วันนี้", "3:b"}},
        {"a day change as last line",
         GuildHistory({Line("pal", "a", "2027-01-01T05:00:00.0"),
                       Line("系統", "x" + kMarker + "跨日", "2027-01-01T06:00:00.0")}),
         {"2:a", "1:วันนี้"}},
        {"a sticker and system lines",
         GuildHistory({Line(kMyName, kMarker + "貼圖7", "2027-01-01T05:00:00.0"),
                       Line("系統", s45, "2027-01-01T05:01:00.0"), Line("系統", s61, "2027-01-01T05:02:00.0")}),
         {"6:", "2:" + s45, "2:" + s61, "1:วันนี้"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliverOne(c.reply);
        EXPECT_EQ(Rows(*m), c.rows);
    }
    const auto& rows = m->aGuildTalkPersonListUnit;
    auto row = [&](size_t i) { return std::dynamic_pointer_cast<rt::MovieClip>(rows[i]); };
    // These checks read the rows left by the last case, since each reply replaces the list. The 7
    // at the end of the sticker's text picks frame 7.
    EXPECT_EQ(row(0)->childAs<rt::MovieClip>("mcPic")->currentFrame(), 7);
    EXPECT_EQ(row(0)->childAs<rt::TextField>("txtTime")->text(), "05:00");
    EXPECT_EQ(row(1)->childAs<rt::TextField>("txtSpeak")->height(), 57);
    // The time stands 19 less than the speech field's height: 57 - 19 = 38 for 45 characters, 73 -
    // 19 = 54 for 61.
    EXPECT_EQ(row(1)->childAs<rt::DisplayObject>("txtTime")->y(), 38);
    EXPECT_EQ(row(2)->childAs<rt::TextField>("txtSpeak")->height(), 73);
    EXPECT_EQ(row(2)->childAs<rt::DisplayObject>("txtTime")->y(), 54);
    EXPECT_EQ(row(3)->name(), "GuildtalkPersonListUnit_3");
}

TEST_F(GuildTalk, LiveLinesTakeTheirHeightAndWaitBehindTheMarkOffThePage) {
    auto m = OnGuildTalk();
    DeliverOne(GuildHistory({}));
    // An empty history already leaves the row for today, so the live rows are counted and indexed
    // from this size.
    const size_t before = m->aGuildTalkPersonListUnit.size();
    DeliverOne(GuildLine("pal", std::string(40, 'a')));
    DeliverOne(GuildLine("pal", std::string(41, 'a')));
    DeliverOne(GuildLine(kMyName, kMarker + "貼圖7"));
    ASSERT_EQ(m->aGuildTalkPersonListUnit.size(), before + 3);
    auto row = [&](size_t i) {
        return std::dynamic_pointer_cast<rt::MovieClip>(m->aGuildTalkPersonListUnit[before + i]);
    };
    EXPECT_EQ(row(0)->childAs<rt::TextField>("txtSpeak")->height(), 37);
    EXPECT_EQ(row(1)->childAs<rt::TextField>("txtSpeak")->height(), 54);
    EXPECT_EQ(row(2)->currentFrame(), 6);
    EXPECT_EQ(row(2)->childAs<rt::MovieClip>("mcPic")->currentFrame(), 7);
    EXPECT_EQ(row(1)->name(), "GuildtalkPersonListUnit_" + std::to_string(before + 1));
    EXPECT_FALSE(Part("mcNewGuild")->visible());

    Tap("mcGuild.mcGuildList");
    ASSERT_EQ(m->SubPage("mcGuild"), 2);
    DeliverOne(GuildLine("pal", "later"));
    EXPECT_EQ(m->aGuildTalkPersonListUnit.size(), before + 3);
    EXPECT_TRUE(Part("mcNewGuild")->visible());
    Tap("btnGuild");
    EXPECT_EQ(m->SubPage("mcGuild"), 3);
    EXPECT_FALSE(Part("mcNewGuild")->visible()) << "the guild button's talk takes the mark away";
}

TEST_F(GuildTalk, ALiveLineSizesTheStripToTheListAsItWasBeforeTheLine) {
    auto m = OnGuildTalk();
    DeliverOne(GuildHistory({Line("pal", "hi", "2027-01-01T06:00:00.0")}));
    auto tank = Part("mcGuild.mcTalkTankOne");
    auto strip = tank->childAs<rt::DisplayObject>("mcBack");
    ASSERT_TRUE(strip);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Read before the line arrives, because the strip takes the height the tank had without
        // the new row. It thus stays one line behind on every pass.
        const double before = tank->height();
        DeliverOne(GuildLine("pal", "line " + std::to_string(i)));
        EXPECT_DOUBLE_EQ(strip->height(), before);
    }
}

}  // namespace
}  // namespace talktest
