/*
 * Drives the friend, guild and rank lists from the server's pages to drawn rows, then sorts, drags
 * and clicks them. FriendPage() and GuildPage() wrap Member() entries; the window collects them in
 * g_mFriendData or g_mGuildData and turns them into g_mSocialItems when a page marked final comes.
 * The page shown and g_iSocialIndex must agree, which OnFriends() and OnGuild() see to: index 0
 * goes with the friends, 1 with the guild, and the rank test sets 2 itself. Status names,
 * last-seen texts and throw distances are checked directly through static functions of the window.
 */
#include "SocialTalkFixture.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"

namespace talktest {
namespace {

using Talk = modules::socialtalk::LbSocialTalkUI;

// The status travels as "game1" and the avatar as "VoiceNo". The fixed "time" of 59 is what the
// rows show as "59mins ago". "post" is left out when empty, so friend entries do not carry the
// field.
rt::Json Member(int64_t id, const std::string& name, int64_t coin, int status = 1, int voice = 1005,
                const std::string& post = "") {
    rt::Json j = {{"id", id},   {"name", name},      {"coin", coin},          {"lv", 3},
                  {"time", 59}, {"game1", status},   {"VoiceNo", voice},      {"pic_type", 0},
                  {"facebook_id", ""}};
    if (!post.empty()) j["post"] = post;
    return j;
}
// The total is independent of the entries in the page. The people count on screen comes from it:
// two drawn friends with a total of 3 still show "(3คน)".
rt::Json FriendPage(const rt::Json& friends, int no, bool final, int total = 3) {
    return {{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"}, {"total", total}, {"friends", friends},
            {"no", no}, {"final", final}};
}
rt::Json GuildPage(const rt::Json& members, int no, bool final, int total = 3) {
    return {{"proto", "MCI2GCT_RSP_MOBILE_GUILD_LIST_PL"}, {"total", total}, {"member", members},
            {"no", no}, {"final", final}, {"guild_name", "Dragons"}};
}

class Lists : public SocialTalkFixture {
protected:
    std::shared_ptr<Talk> OnFriends() {
        auto m = Opened();
        m->GoPage(2);
        m->GoSubPage("mcTalk", 1);
        m->g_iSocialIndex = 0;
        return m;
    }
    std::shared_ptr<Talk> OnGuild() {
        auto m = Opened();
        m->GoPage(1);
        m->GoSubPage("mcGuild", 2);
        m->g_iSocialIndex = 1;
        return m;
    }
    std::vector<std::string> Names(Talk& m) {
        std::vector<std::string> out;
        for (const auto& row : m.g_mSocialItems)
            out.push_back(row->childAs<rt::TextField>("Nickname_txt")->text());
        return out;
    }
    // Sends the event straight to the row, without the stage or a mouse position. Each call adds
    // another listener, so a second click on the same row would run the handler twice. The
    // listener holds a plain pointer, so the window has to outlive any click on the row.
    void Click(Talk& m, rt::DisplayObject& row) {
        // The window's click dispatcher hands row clicks to this handler.
        Talk* module = &m;
        row.addEventListener(rt::MouseEvent::CLICK,
                             [module](rt::Event& e) { module->onSocialItemClick(e); });
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        row.dispatchEvent(e);
    }
};

TEST_F(Lists, PagesAreTakenInOrderAndTheLastOneDrawsWhatCame) {
    auto m = OnFriends();
    m->sendFriendMember();
    Deliver({FriendPage({Member(2, "b", 20), Member(3, "c", 30)}, 2, false),
             FriendPage(rt::Json::array({Member(1, "a", 10)}), 1, false)});
    ASSERT_EQ(m->g_mFriendData.size(), 2u) << "page 1 after page 2 is dropped";
    EXPECT_EQ(m->g_mFriendData[0]->sName, "b");
    EXPECT_TRUE(m->g_mSocialItems.empty()) << "not drawn before the last page";
    // Page number 2 was the last one taken, so this page 1 is not stored either, but its final
    // flag still triggers the drawing. Entry "d" is therefore missing from the rows.
    DeliverOne(FriendPage(rt::Json::array({Member(4, "d", 40)}), 1, true));
    EXPECT_EQ(m->g_mFriendData.size(), 2u) << "a last page not above the pages taken is dropped";
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"b", "c"})) << "yet the list is drawn";
    EXPECT_EQ(Text("mcTalk.txtPeopleCount"), "(3คน)");
    EXPECT_EQ(m->g_mSocialItems[1]->name(), "btn_1");
    EXPECT_EQ(m->g_mSocialItems[1]->parent(), Part("mcTalk.OrbSocialPage_mc.ListLayer_mc").get());
    EXPECT_EQ(m->g_mSocialItems[0]->childAs<rt::TextField>("Time_txt")->text(), "59mins ago");
    EXPECT_EQ(m->g_mSocialItems[0]->childAs<rt::TextField>("Coin_txt")->text(), "20");
    EXPECT_FALSE(Part("mcLoading")->visible());
}

TEST_F(Lists, TheOwnIdIsNoFriendButAGuildMemberWhoseTitleIsKept) {
    auto m = OnFriends();
    m->sendFriendMember();
    // The own id is sent twice to show that every occurrence is left out, not just the first.
    DeliverOne(FriendPage({Member(kMe, "me", 1), Member(kMe, "me", 1)}, 1, true));
    EXPECT_TRUE(m->g_mFriendData.empty());
    EXPECT_TRUE(m->g_mSocialItems.empty());
    EXPECT_EQ(m->g_mGesture, nullptr) << "no rows, no gesture";

    m = OnGuild();
    m->sendGuildMember();
    // The own entry comes first with status 1 and the other second with status 12, so the drawn
    // order "x", "me" can only come from the sort. The own entry's post becomes
    // g_Guild_Member_Title, on which sending guild invitations depends.
    DeliverOne(GuildPage({Member(kMe, "me", 5, 1, 1000, "將軍"), Member(9, "x", 9, 12, 0, "士兵")}, 1,
                         true));
    ASSERT_EQ(m->g_mGuildData.size(), 2u);
    EXPECT_EQ(m->g_Guild_Member_Title, "將軍");
    // Drawn once, by status, highest first; the post in place of the level.
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"x", "me"}));
    EXPECT_EQ(m->g_mSocialItems[0]->childAs<rt::TextField>("Status_txt")->text(), "เล่นโป๊กเกอร์");
    EXPECT_EQ(m->g_mSocialItems[0]->childAs<rt::TextField>("Level_txt")->text(), "士兵");
    EXPECT_EQ(Text("mcGuild.txtGuildPeopleCount"), "(3คน)");
}

TEST_F(Lists, AGuildListOfNoMembersTurnsTheGuildPageToItsNoGuildPage) {
    auto m = Opened();
    m->GoPage(1);
    m->GoSubPage("mcGuild", 3);
    // Starts from sub page 3, so that ending on 1 is a real change caused by the empty final page.
    DeliverOne(GuildPage(rt::Json::array(), 1, true, 0));
    EXPECT_EQ(m->SubPage("mcGuild"), 1);
    EXPECT_TRUE(m->g_getGuildListBo);
}

TEST_F(Lists, AFriendListEndingOnTheConversationPageWaitsUndrawn) {
    auto m = OnFriends();
    m->GoSubPage("mcTalk", 2);
    // The entries are stored although no row is made, so the data and the rows may differ in
    // number while the conversation is open.
    DeliverOne(FriendPage(rt::Json::array({Member(1, "a", 10)}), 1, true));
    EXPECT_EQ(m->g_mFriendData.size(), 1u);
    EXPECT_TRUE(m->g_mSocialItems.empty());
}

TEST_F(Lists, StatusCodesNameTheirStatusAndOthersLeaveTheField) {
    const auto names = Talk::StatusNames();
    ASSERT_EQ(names.size(), 55u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "ออกจากระบบ");
    EXPECT_EQ(names[11], "ล็อบบี้โป๊กเกอร์");
    EXPECT_EQ(names[12], "เล่นโป๊กเกอร์");
    EXPECT_EQ(names[25], "ล็อบบี้แข่งม้า");
    EXPECT_EQ(names[26], "เล่นแข่งม้า");
    auto m = OnFriends();
    // Valid codes are 0 to 54. Code 0 has an empty name, 55 is one past the end and -1 lies below
    // the start; both outer codes must leave the field as it was and not index the table.
    DeliverOne(FriendPage({Member(1, "a", 1, 0), Member(2, "b", 1, 55), Member(3, "c", 1, -1)}, 1, true));
    ASSERT_EQ(m->g_mSocialItems.size(), 3u);
    EXPECT_EQ(m->g_mSocialItems[0]->childAs<rt::TextField>("Status_txt")->text(), "");
    for (int i : {1, 2})
        EXPECT_EQ(m->g_mSocialItems[static_cast<size_t>(i)]->childAs<rt::TextField>("Status_txt")->text(),
                  "");
}

TEST_F(Lists, TheLastSeenText) {
    struct Case {
        int64_t minutes;
        const char* text;
    };
    // The pairs stand on both sides of each unit change, and the count is rounded down: 1439 / 60
    // gives 23 hours, 1440 is one day, 43199 / 1440 gives 29 days, and a month is 30 days or 43200
    // minutes. A time of -1 gives the same text as three months.
    const Case cases[] = {{-1, "3months ago"},   {5, "5mins ago"},      {59, "59mins ago"},
                          {60, "1hours ago"},    {1439, "23hours ago"}, {1440, "1days ago"},
                          {43199, "29days ago"}, {43200, "1months ago"}, {129599, "2months ago"},
                          {129600, "3months ago"}, {130000, "3months ago"}};
    for (const Case& c : cases) EXPECT_EQ(Talk::GetLoginTime(c.minutes), c.text) << c.minutes;
}

TEST_F(Lists, TheSortButtonCyclesAscendingAndDescending) {
    auto m = OnFriends();
    DeliverOne(FriendPage({Member(1, "b", 20), Member(2, "c", 30), Member(3, "a", 10)}, 1, true));
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"b", "c", "a"})) << "the server's order first";
    auto coin = Part("mcTalk.OrbSocialPage_mc.Fun2_mc");
    auto status = Part("mcTalk.OrbSocialPage_mc.Fun0_mc");
    auto click = [&](rt::MovieClip& btn) {
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        btn.dispatchEvent(e);
    };
    click(*coin);
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(coin->currentFrame(), 2);
    click(*coin);
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(coin->currentFrame(), 3);
    // Frame 1 is an unselected button, 2 ascending and 3 descending. Picking another button resets
    // the coin button, so its next click starts at ascending again and does not go on from
    // descending.
    click(*status);
    EXPECT_EQ(status->currentFrame(), 2);
    EXPECT_EQ(coin->currentFrame(), 1) << "another button selected: this one lets go";
    click(*coin);
    EXPECT_EQ(Names(*m), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(coin->currentFrame(), 2);
}

TEST_F(Lists, AFlickThrowsTenOrFiveRowsAndASlowDragNone) {
    struct Case {
        const char* name;
        double y, offset, seconds;
        bool bThrow;
        double target, duration;
    };
    // This is the lowest y the list may take, 268 - 1200 = -932; the highest is 38.
    const double bottom = 38 + 230 - 40 * 30;  // 30 rows of 40 in an area of 230
    const Case cases[] = {
        {"fast down", -600, 12, 0.15, true, -200, 1},
        {"fast down to the top", -100, 12, 0.15, true, 38, 0.3},
        {"fast down nine and a half rows to the top", -342, 12, 0.15, true, 38, 1},
        {"slow up", -300, -12, 0.3, true, -500, 0.3},
        {"slow up to the bottom", bottom + 50, -12, 0.3, true, bottom, 0.3},
        {"fast up", -300, -12, 0.2, true, -700, 1},
        {"a drag", -300, 12, 0.5, false, 0, 0},
        {"no direction", -300, 0, 0.1, false, 0, 0},
    };
    // The sign of the offset gives the direction and the time gives the distance: 0.15 and 0.2 s
    // throw ten rows, 0.3 s five, 0.5 s none. From -600, ten rows of 40 down end at -200. From
    // -100 they would end at 300 and are held at 38. The duration follows the distance really
    // covered: 138 to the top takes 0.3 s, while 380, nine and a half rows, takes the full second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Talk::Throw t = Talk::ThrowOf(c.y, c.offset, c.seconds, 40, 38, bottom);
        EXPECT_EQ(t.bThrow, c.bThrow);
        if (!c.bThrow) continue;
        EXPECT_DOUBLE_EQ(t.iTarget, c.target);
        EXPECT_DOUBLE_EQ(t.iSeconds, c.duration);
    }
}

TEST_F(Lists, NineRowsStayPutUnderADragTenMove) {
    for (int rows : {9, 10}) {
        SCOPED_TRACE(rows);
        auto m = OnFriends();
        m->sendFriendMember();
        rt::Json friends = rt::Json::array();
        for (int i = 0; i < rows; ++i) friends.push_back(Member(100 + i, "f" + std::to_string(i), i));
        DeliverOne(FriendPage(friends, 1, true));
        auto layer = Part("mcTalk.OrbSocialPage_mc.ListLayer_mc");
        ASSERT_EQ(layer->y(), 38);
        // The press goes through the stage, so it needs a global point that lies on a drawn row.
        const rt::Point at = m->g_mSocialItems[5]->localToGlobal({20, 10});
        stage.mouseDown(at.x, at.y);
        for (int step = 1; step <= 8; ++step) {
            loop.advance(50);
            stage.mouseMove(at.x, at.y - step * 15);
        }
        // With the eight steps of 50 ms the press lasts 900 ms, well past the time in which a
        // release throws the list, so the final position comes from the drag alone.
        loop.advance(500);  // a slow drag: no throw
        stage.mouseUp(at.x, at.y - 120);
        if (rows == 9) {
            EXPECT_EQ(layer->y(), 38);
        } else {
            EXPECT_LT(layer->y(), 38);
            EXPECT_FALSE(m->g_mSocialItems[0]->mouseEnabled()) << "no clicks right after a drag";
            loop.advance(350);
            EXPECT_TRUE(m->g_mSocialItems[0]->mouseEnabled()) << "clicks again 0.3 s later";
        }
    }
}

TEST_F(Lists, TheRankListStartsBelowItsHeaderRows) {
    auto m = Opened();
    m->GoPage(3);
    m->g_iSocialIndex = 2;
    auto layer = Part("mcMessage.ListLayer_mc");
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<rt::MovieClip>();
        // The rows are made by hand under these names, by which SetListListen() is checked on the
        // first and last of them.
        row->setName("RankDataItem_" + std::to_string(i));
        layer->addChild(row);
    }
    struct Case {
        int32_t page;
        double start, areaY, areaH;
    };
    // The two areas start at different heights but end on the same line: 79 + 232 = 311 and 54 +
    // 257 = 311.
    for (const Case c : {Case{1, 78, 79, 232}, Case{0, 55, 54, 257}}) {
        SCOPED_TRACE(c.page);
        m->g_rankShowPage = c.page;
        m->SetListGesture(30, 12);
        EXPECT_EQ(layer->y(), c.start);
        EXPECT_EQ(Part("mcMessage.ListMask_mc")->y(), c.areaY);
        EXPECT_DOUBLE_EQ(Part("mcMessage.DragArea_mc")->height(), c.areaH);
        ASSERT_NE(m->g_mGesture, nullptr);
    }
    m->SetListListen(false);
    EXPECT_FALSE(layer->childAs<rt::MovieClip>("RankDataItem_11")->mouseEnabled());
    m->SetListListen(true);
    EXPECT_TRUE(layer->childAs<rt::MovieClip>("RankDataItem_0")->mouseEnabled());
}

TEST_F(Lists, AFriendRowOpensThePanelAGuildRowOnlyPicksItsMember) {
    auto m = OnFriends();
    DeliverOne(FriendPage({Member(11, "zero", 1, 1, 0), Member(12, "pal", 1, 1, 1005)}, 1, true));
    ASSERT_EQ(m->g_mSocialItems.size(), 2u);
    Click(*m, *m->g_mSocialItems[0]);
    EXPECT_EQ(m->g_iListSelectItem, 0);
    EXPECT_EQ(m->g_hstName, "zero");
    EXPECT_EQ(m->g_VoiceNo, 1000) << "avatar 0 selects 1000";
    EXPECT_EQ(m->g_iHstID, 11);
    auto panel = Part("mcTalk.mcPlayerInfo");
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->currentFrame(), 2);
    EXPECT_EQ(Part("mcTalk.mcPlayerInfo.mcInfoWindowInvFriend")->currentFrame(), 2);
    EXPECT_EQ(Text("mcTalk.mcPlayerInfo.txtName"), "zero");

    m = OnGuild();
    DeliverOne(GuildPage(rt::Json::array({Member(21, "g", 1, 1, 0, "士兵")}), 1, true));
    ASSERT_EQ(m->g_mSocialItems.size(), 1u);
    // A value unlike the member's id 21, so that the check below can tell that the click left it
    // alone.
    m->g_iHstID = 5;
    Click(*m, *m->g_mSocialItems[0]);
    EXPECT_EQ(m->g_hstName, "g");
    EXPECT_EQ(m->g_VoiceNo, 0) << "a member keeps avatar 0";
    EXPECT_EQ(m->g_iHstID, 5);
    EXPECT_FALSE(Part("mcGuild.mcPlayerInfo")->visible());
}

}  // namespace
}  // namespace talktest
