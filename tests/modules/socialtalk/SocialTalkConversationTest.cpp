/*
 * Checks what the private chat makes of the service's replies: the conversation list, a loaded
 * history and lines that arrive live. Small builders make the packets, the fixture delivers them
 * through the gateway, and the cases read the resulting rows, avatars and outgoing packets.
 * ConversationF adds a web server for the picture addresses, and OnChat fixes the device time, on
 * which the today label depends. OnChat has to run before a history or live line is delivered, as
 * it sets the view and the partner. The two plain TEST cases call the module class without a
 * shell.
 */
#include "SocialTalkFixture.h"
#include "modules/socialtalk/ChatTextTags.h"

namespace talktest {
namespace {

using Conversation = SocialTalkFixture;
using Talk = modules::socialtalk::LbSocialTalkUI;
constexpr int64_t kPal = 42;

rt::Json Msg(const std::string& text, const std::string& at, bool isMe = false) {
    return {{"text", text}, {"created_dt", at}, {"isMe", isMe}};
}
// Lists as vectors: a braced single element would read as that element, not a list of one.
rt::Json History(const std::vector<rt::Json>& text) {
    return {{"proto", "MGA2GCT_RSP_CHAT_HISTORY_PL"}, {"result", 0}, {"text", rt::Json(text)}};
}
rt::Json Record(const std::vector<rt::Json>& messages, int64_t id = kPal, const std::string& name = "pal") {
    return {{"name", name}, {"hst_id_to", id}, {"messages", rt::Json(messages)}};
}
rt::Json Private(const std::string& from, const std::string& msg, const std::string& channel = "") {
    return {{"proto", "GWY2GCT_NTF_CHAT"}, {"channel", "private"}, {"from_nickname", from},
            {"channel_name", channel},   {"msg", msg}};
}

class ConversationF : public SocialTalkFixture {
public:
    void SetUp() override {
        SocialTalkFixture::SetUp();
        auto& m = *root;
        const std::string host = web.url("/").substr(std::string("http://").size());
        m.g_mOrbParam->sWebIP = host.substr(0, host.size() - 1);
        m.g_mLobbyPathList->sOrbAvatarPic = web.url("/avatars/");
        m.g_mLobbyPathList->sFBPersonalPic = web.url("/fb/");
    }
    testkit::TestWebServer web;
    // 2027-01-01 07:00 on the device (UTC+7).
    std::shared_ptr<Talk> OnChat() {
        // The number is midnight UTC, which is 07:00 at UTC+7. The time already elapsed is taken
        // off, so that the clock reads this instant now.
        clock->setWallStart(1798761600000LL - clock->processMs());
        auto m = Opened();
        m->g_iSocialIndex = 0;
        m->GoPage(2);
        m->GoSubPage("mcTalk", 3);
        m->g_iHstID = kPal;
        m->g_hstName = "pal";
        return m;
    }
    // Frame 1 is the date separator. Other rows give a dash, so the result shows where the
    // separators stand among the lines.
    std::vector<std::string> Dates(Talk& m) {
        std::vector<std::string> out;
        for (const auto& r : m.aTalkPersonUnit) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(r);
            if (clip && clip->currentFrame() == 1) out.push_back(clip->childAs<rt::TextField>("txtDate")->text());
            else out.push_back("-");
        }
        return out;
    }
};

TEST(ConversationUnread, LaterThanTheReadTimeToTheSecond) {
    struct Case {
        const char* name;
        rt::Json record;
        bool unread;
    };
    auto rec = [](const char* read, const char* created) {
        return rt::Json{{"last_read_dt", read}, {"messages", {{{"created_dt", created}}}}};
    };
    // Fractions do not count: 10:00:01.9 equals a read time of 10:00:01.0 and is read, 10:00:02.0
    // is unread. The date goes before the hour, so 23:00 in 2025 is older than 10:00 in 2026. A
    // missing read time means unread, but one that cannot be parsed passes the record over.
    const Case cases[] = {
        {"no read time", {{"messages", {{{"created_dt", "2026-01-01T00:00:00.0"}}}}}, true},
        {"equal to the second", rec("2026-12-30T10:00:01.0", "2026-12-30T10:00:01.9"), false},
        {"a second later", rec("2026-12-30T10:00:01.0", "2026-12-30T10:00:02.0"), true},
        {"a year earlier at a later hour", rec("2026-12-30T10:00:00.0", "2025-12-30T23:00:00.0"), false},
        {"unreadable is skipped", rec("soon", "2026-12-30T10:00:02.0"), false},
    };
    Talk m;
    for (const Case& c : cases) EXPECT_EQ(m.askTalkList(rt::Json::array({c.record})), c.unread) << c.name;
}

TEST_F(ConversationF, TheListIsReversedAndATapAsksThatRecordsHistory) {
    auto m = Opened();
    // With this flag the talk tab opens the conversation list, sub-page 2, and not the friend
    // list, sub-page 1.
    m->g_hasFriendMessage = true;
    Tap("btnTalk");
    ASSERT_EQ(m->SubPage("mcTalk"), 2);
    // One record for each kind of avatar. The rows come out reversed, so record i is row 3 - i,
    // and aPicLoader goes by row too: the Facebook record, first here, has loader 3.
    const rt::Json list = {
        {{"name", "fb"}, {"hst_id_to", 11}, {"last_read_dt", "2026-12-30T10:00:00.0"},
         {"pic", {{"pic_type", 1}, {"voice_no", "1003"}, {"facebook_id", "123456"}}},
         {"messages", {Msg(kMarker + "貼圖7", "2026-12-30T10:05:09.0")}}},
        {{"name", "builtin"}, {"hst_id_to", 12}, {"last_read_dt", "2026-12-30T10:00:00.0"},
         {"pic", {{"voice_no", "1023"}, {"facebook_id", ""}}},
         {"messages", {Msg("old", "2026-12-29T09:00:00.0")}}},
        {{"name", "系統ข่าว"}, {"hst_id_to", 1}, {"messages", {Msg("news", "2026-12-30T10:00:00.0")}}},
        {{"name", "uploaded"}, {"hst_id_to", 2345}, {"messages", {Msg("hi", "2026-12-30T11:00:00.0")}}},
    };
    DeliverOne({{"proto", "MGA2GCT_RSP_CHATLIST_PL"}, {"result", 0}, {"text", list}});
    const auto& rows = m->aTalkPersonListUnit;
    ASSERT_EQ(rows.size(), 4u);
    auto row = [&](size_t i) { return std::dynamic_pointer_cast<rt::MovieClip>(rows[i]); };
    EXPECT_EQ(row(0)->name(), "TalkPersonListUnit_3") << "the reply's last record is the top row";
    EXPECT_EQ(row(3)->name(), "TalkPersonListUnit_0");
    EXPECT_EQ(row(1)->y(), 35);
    EXPECT_EQ(row(3)->childAs<rt::TextField>("txtMsg")->text(), "貼圖");
    EXPECT_EQ(row(3)->childAs<rt::TextField>("txtTime")->text(), "2026-12-30 10:05");
    EXPECT_TRUE(row(3)->childAs<rt::DisplayObject>("mcNew")->visible());
    EXPECT_FALSE(row(2)->childAs<rt::DisplayObject>("mcNew")->visible());
    // Avatars: the Facebook picture, built-in 23, the system look, the uploaded picture.
    ASSERT_TRUE(m->aPicLoader[3] && m->aPicLoader[2] && m->aPicLoader[0]);
    EXPECT_EQ(m->aPicLoader[3]->sFileName, web.url("/fb/123456/picture?width=100&height=100"));
    EXPECT_EQ(m->aPicLoader[2]->sFileName, web.url("/avatars/avt_23.jpg"));
    EXPECT_EQ(m->aPicLoader[1], nullptr);
    EXPECT_EQ(row(1)->childAs<rt::MovieClip>("mcAvatar")->currentFrame(), 2);
    // The folder is the last three digits of the id, 345 for 2345, and the file is named by the
    // full id.
    EXPECT_EQ(m->aPicLoader[0]->sFileName, web.url("/avatars/345/2345.png"));
    // None is served: each falls back to its built-in look, by voice number or by id.
    auto look = [&](size_t i) { return row(i)->childAs<rt::MovieClip>("mcAvatar")->currentFrame(); };
    ASSERT_TRUE(loop.pumpUntil([&] { return look(0) != 1 && look(2) != 1 && look(3) != 1; }, 20000));
    // Built-in look n is on frame 3 + n: voice 1003 gives 3 and frame 6, voice 1023 gives 23 and
    // frame 26. The uploaded record has no voice number, so its 5 comes from the id.
    EXPECT_EQ(look(3), 3 + 3);
    EXPECT_EQ(look(2), 3 + 23);
    EXPECT_EQ(look(0), 3 + 5);
    EXPECT_TRUE(m->g_hasFriendMessage);

    ForgetSent();
    TapObject(*row(0));
    WaitSent(1);
    const auto asked = Sent("GCT2MGA_REQ_CHAT_HISTORY_PL");
    ASSERT_EQ(asked.size(), 1u);
    // The top row is the reply's last record; a tap that took the row index for the record index
    // would ask for 11.
    EXPECT_EQ(asked[0]["hst_id_to"], 2345);

    // An empty list: the placeholder, no mark, and the talk tab opens the friend list next.
    DeliverOne({{"proto", "MGA2GCT_RSP_CHATLIST_PL"}, {"result", 0}, {"text", rt::Json::array()}});
    EXPECT_TRUE(Part("mcTalk.mcNotTalkLog")->visible());
    EXPECT_EQ(Part("btnTalk")->currentFrame(), 1);
    ForgetSent();
    Tap("btnTalk");
    EXPECT_EQ(m->SubPage("mcTalk"), 1);
    EXPECT_EQ(Sent("GCT2MGA_REQ_CHATLIST_PL").size(), 0u);
}

TEST_F(ConversationF, HistoriesPlaceTheirTodaySeparator) {
    struct Case {
        const char* name;
        std::vector<rt::Json> text;
        std::vector<std::string> dates;  // per row: the date label, "-" for a line
        bool readTime;
    };
    // The today label stands before today's first line, or at the end when no line is of today. In
    // the third case stored separators become labels: 2026-12-31 gives its date, 2027-01-01 gives
    // today, and the second one for today is dropped, so six messages make five rows. A reply
    // without a record makes no row and sends no read time.
    const Case cases[] = {
        {"all of today", {Record({Msg("a", "2027-01-01T06:00:00.0"), Msg("b", "2027-01-01T06:30:00.0", true)})},
         {"วันนี้", "-", "-"}, true},
        {"an earlier day", {Record({Msg("a", "2026-12-20T06:00:00.0")})}, {"-", "วันนี้"}, true},
        {"separators of the history",
         {Record({Msg("a", "2026-12-30T06:00:00.0"), Msg("x" + kMarker + "跨日", "2026-12-31T00:00:00.0"),
                  Msg("b", "2026-12-31T08:00:00.0"), Msg("y" + kMarker + "跨日", "2027-01-01T00:00:00.0"),
                  Msg("c", "2027-01-01T06:00:00.0"), Msg("z" + kMarker + "跨日", "2027-01-01T06:10:00.0")})},
         {"-", "2026年12月31日", "-", "วันนี้", "-"}, true},
        {"a record without messages", {Record({})}, {"วันนี้"}, true},
        {"an empty history", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = OnChat();
        ForgetSent();
        DeliverOne(History(c.text));
        if (c.readTime) WaitSent(1);
        EXPECT_EQ(Dates(*m), c.dates);
        EXPECT_EQ(Sent("GCT2MGA_NTF_CHAT_READTIME_PL").size(), c.readTime ? 1u : 0u);
        EXPECT_EQ(Part("mcTalk.mcNotTalkLog")->visible(), !c.readTime);
    }
}

TEST_F(ConversationF, AnInvitationBeforeTheJoiningIsDeletedByItsExactTime) {
    auto m = OnChat();
    root->g_mPlayerParam->sPlayerLevel = "書僮";
    ForgetSent();
    const std::string invited = "2026-12-30T10:00:00.123456";
    // The joining at 11:00 lies between the invitations: the one of 10:00 is deleted, the one of
    // 12:00 stays. The joining comes last in the list, so the time decides and not the position.
    DeliverOne(History({Record({Msg("a" + kMarker + "好友邀請", invited, true),
                                Msg("a" + kMarker + "好友邀請", "2026-12-30T12:00:00.0", true),
                                Msg("ok 加入好友", "2026-12-30T11:00:00.0", true)})}));
    WaitSent(2);
    const auto deleted = Sent("GCT2MGA_NTF_DELETE_CHAT_HISTORY_PL");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]["created_dt"], invited);
    EXPECT_EQ(deleted[0]["hst_id_to"], kPal);
    EXPECT_EQ(m->aTalkPersonUnit.front()->getProperty("sInvKind").toString(), "friend")
        << "the invitation still shows";
    EXPECT_EQ(Text("mcBigMaskWindow.txtMessage"), "【一對一聊天功能未對書僮開放】");
    EXPECT_EQ(m->SubPage("mcTalk"), 3) << "the chat opens all the same";
}

TEST_F(ConversationF, LiveLinesComeFromThePartnerOrThePlayerOnly) {
    auto m = OnChat();
    DeliverOne(History({Record({Msg("a", "2027-01-01T06:00:00.0")})}));
    const size_t before = m->aTalkPersonUnit.size();
    DeliverOne(Private("pal", "from the partner"));
    DeliverOne(Private(kMyName, "my echo", kMyName));
    DeliverOne(Private("stranger", "not here"));
    ASSERT_EQ(m->aTalkPersonUnit.size(), before + 2);
    auto row = [&](size_t i) { return std::dynamic_pointer_cast<rt::MovieClip>(m->aTalkPersonUnit[i]); };
    // Frame 2 is the partner's line, frame 3 the player's own. A row's name ends in its index, so
    // numbering goes on after the history's rows.
    EXPECT_EQ(row(before)->currentFrame(), 2);
    EXPECT_EQ(row(before)->name(), "talkUnit_" + std::to_string(before));
    EXPECT_EQ(row(before + 1)->currentFrame(), 3);
    EXPECT_EQ(row(before + 1)->childAs<rt::TextField>("txtName")->text(), kMyName);
    // Closed on the chat view, the partner's line still comes in.
    m->controlWindow(false);
    DeliverOne(Private("pal", "while closed"));
    EXPECT_EQ(m->aTalkPersonUnit.size(), before + 3);
}

TEST(ConversationAvatar, VoiceNumbersGiveTheirPicture) {
    using V = Talk::VoicePicture::Kind;
    std::string twenty;
    for (int i = 0; i < 19; ++i) twenty += "1000-";
    // A single field gives its value less 1000, so 1005 is 5. With twenty fields the last is read:
    // 1012 gives 12, while a bare 12 falls back. Two fields give None.
    const std::tuple<std::string, V, std::string> cases[] = {
        {"1005", V::Number, "5"},          {"1023", V::Number, "23"},
        {twenty + "1012", V::Number, "12"}, {twenty + "12", V::Fallback, ""},
        {"1000-1001", V::None, ""},        {"abcd", V::Fallback, ""},
    };
    for (const auto& [voice, kind, number] : cases) {
        const auto v = Talk::VoicePictureOf(voice);
        EXPECT_EQ(v.eKind, kind) << voice;
        EXPECT_EQ(v.sNumber, number) << voice;
    }
}

TEST_F(ConversationF, ATitleOfARefusedFacebookIdShowsTheBuiltInLook) {
    auto m = OnChat();
    rt::Json rec = Record({Msg("a", "2027-01-01T06:00:00.0")});
    // The slashes in this id would change the path of the picture address instead of naming one
    // user.
    rec["pic"] = {{"voice_no", "1004"}, {"facebook_id", "1/../x"}};
    DeliverOne(History({rec}));
    EXPECT_EQ(m->g_pic1v1, nullptr) << "nothing is asked for a refused value";
    // The voice number of the same record steps in: 1004 gives 4, hence frame 7.
    EXPECT_EQ(Part("mcTalk.mcTitleName.mcAvatar")->currentFrame(), 3 + 4);
    EXPECT_EQ(Text("mcTalk.mcTitleName.txtName"), "pal");
    EXPECT_EQ(m->sNowTalkPersonName, "pal");
}

}  // namespace
}  // namespace talktest
