// The social window's invitation page (nickname requests and their gap, the code field, the
// invitation-code request against the test web server and its failures), the no-guild page and
// the retire flow, and the gift pool page.
#include <gtest/gtest.h>

#include "com/utils/Base64.h"
#include "runtime/io/Encoding.h"
#include "tests/lobby_screens/social/SocialFixture.h"

namespace {

using lobby_screens::SocialUI;
using namespace socialtest;

// Drives the window's pages by filling fields and pressing buttons, then checks what leaves the
// client and what the player is told. Friend requests and gifts go out through the gateway,
// invitation codes and guild resignations to the web server, and web answers come back as message
// boxes. WaitForBox keeps the client stepping until the expected text appears. Recorded boxes pile
// up during a test, so the checks count them or clear them between cases.
class SocialPages : public SocialFixture {
protected:
    void OnInvite() {
        Open();
        TapTab(3);
        ASSERT_TRUE(Shown("InvitePage_mc"));
    }
    std::shared_ptr<rt::TextField> Field(const std::string& name) {
        return social->childAs<rt::TextField>("SocialUI_mc.InvitePage_mc." + name);
    }
    // Fun0_mc sends the nickname and Fun1_mc the invitation code.
    void Press(const std::string& button) { Tap(*Part("InvitePage_mc." + button)); }
    // The value of one parameter of a query, decoded.
    static std::string Param(const std::string& query, const std::string& key) {
        const std::string at = key + "=";
        size_t from = 0;
        while (from < query.size()) {
            size_t end = query.find('&', from);
            if (end == std::string::npos) end = query.size();
            if (query.compare(from, at.size(), at) == 0)
                return rt::decodeURIComponent(query.substr(from + at.size(), end - from - at.size()))
                    .value_or("<bad>");
            from = end + 1;
        }
        return "<none>";
    }
    // The client is stepped on each poll, since a reply becomes a box only when the core runs. A
    // box of the same text from earlier satisfies this at once.
    bool WaitForBox(const std::string& text) {
        return loop.pumpUntil([&] {
            Steps(1);
            return BoxesWith(text) > 0;
        });
    }
};

TEST_F(SocialPages, NicknameRequestsKeepTheirGapAndTheFieldEmpties) {
    OnInvite();
    Press("Fun0_mc");
    EXPECT_EQ(BoxesWith("S21"), 1u) << "an empty nickname";
    Field("Nickname_txt")->setText("Ann");
    Press("Fun0_mc");
    auto sent = gateway.expectPacket(loop, "GCT2GWY_NTF_CHAT");
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["channel"], "private");
    EXPECT_EQ((*sent)["to_nickname"], "Ann");
    EXPECT_EQ((*sent)["msg"], "/加好友");
    EXPECT_EQ(Field("Nickname_txt")->text(), "");
    // The waits add up. At 4999 ms after the first request the press is refused with a box, and
    // one more millisecond makes 5000, when it is sent. The refused press therefore does not start
    // the gap anew.
    for (int64_t wait : {4999, 1}) {
        SCOPED_TRACE(wait);
        loop.advance(wait);
        Field("Nickname_txt")->setText("Bo");
        Press("Fun0_mc");
        // The field empties whether the request was sent or refused, so the name is set again on
        // each turn.
        EXPECT_EQ(Field("Nickname_txt")->text(), "");
        if (wait == 4999) {
            EXPECT_EQ(BoxesWith("LobbyMsg4"), 1u);
        } else {
            ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_CHAT", {{"to_nickname", "Bo"}}));
        }
    }
    EXPECT_EQ(BoxesWith("LobbyMsg4"), 1u);
}

TEST_F(SocialPages, TheCodeFieldTakesEightDigitsOnly) {
    OnInvite();
    auto code = Field("InviteCode_txt");
    // Fed in as typed input: the letter is dropped, leaving 1234567890, and the first eight digits
    // are kept.
    code->receiveTextInput("12a34567890");
    EXPECT_EQ(code->text(), "12345678");
}

TEST_F(SocialPages, AnInvitationCodeIsRedeemedWithTheNicknameEscaped) {
    // Unescaped, these characters would split the query or cut it short.
    root->bc_g_mGCTParam->sNickname = "A&B=C#";
    web.on("/mobile/cc/inviteByHstid.php",
           testkit::Reply::text(R"({"proto":"WEB2GCT_RSP_INVITE_CODE","reason":"welcome"})"));
    OnInvite();
    Press("Fun1_mc");
    EXPECT_EQ(BoxesWith("S22"), 1u) << "an empty code";
    // Nothing has reached the web server yet, so the first request read below is the redeemed
    // code.
    EXPECT_EQ(web.requestCount(), 0u);
    Field("InviteCode_txt")->setText("424242");
    Press("Fun1_mc");
    // Page 4 is up while the answer is awaited, and page 1 takes its place once it has come.
    EXPECT_EQ(root->pages.back(), 4);
    EXPECT_EQ(Watch(), "InviteCode");
    EXPECT_EQ(Field("InviteCode_txt")->text(), "");
    ASSERT_TRUE(WaitForBox("welcome"));
    const auto req = web.requests().at(0);
    EXPECT_EQ(Param(req.query, "nickname1"), "A&B=C#");
    // The ids travel inside the signed part.
    ASSERT_EQ(req.query.rfind("data=", 0), 0u) << req.query;
    // Skips the five characters of "data=" and stops before the bar, leaving only the Base64 text.
    const std::string data = req.query.substr(5, req.query.find('|') - 5);
    EXPECT_EQ(com::utils::Base64::decode(data).rfind("hstID1=1001&hstID2=424242&", 0), 0u);
    EXPECT_EQ(root->pages.back(), 1);
    EXPECT_FALSE(Watching());
}

TEST_F(SocialPages, AFailedInvitationCodeSaysWhy) {
    struct Case {
        const char* name;
        testkit::Reply reply;
        // Time on the manual clock to let the watch run out; zero where the server answers.
        int64_t waitMs;
        std::string box;
    };
    const Case cases[] = {
        {"no answer", testkit::Reply::silence(), 21000, "S20"},
        {"an HTTP error", testkit::Reply::text("gone", 500), 0, "S20(Fail)"},
        {"not JSON", testkit::Reply::text("<html>"), 0, "MainMsg16 GCT2WEB_REQ_INVITE_CODE"},
    };
    OnInvite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web.on("/mobile/cc/inviteByHstid.php", c.reply);
        Field("InviteCode_txt")->setText("7");
        Press("Fun1_mc");
        if (c.waitMs) Frames(c.waitMs);
        ASSERT_TRUE(WaitForBox(c.box));
        // Only the answered cases check that the loading page has gone.
        if (!c.waitMs) {
            EXPECT_EQ(root->pages.back(), 1);
        }
        // Without this a box from an earlier case could satisfy a later wait.
        root->boxes.clear();
    }
}

TEST_F(SocialPages, LeavingTheGuildAsksOnceThenShowsTheNoGuildPage) {
    web.on("/gf/orb_guild/doResignationMobile.action",
           testkit::Reply::text(R"({"proto":"WEB2GCT_QUIT_GUILD","result":1,"reason":"bye"})"));
    Open();
    TapTab(1);
    Deliver(GuildPage(rt::Json::array({Member(8, "g")}), 1, true));
    ASSERT_TRUE(Shown("RetireGuild_mc"));
    Tap(*Part("RetireGuild_mc"));
    // The second tap comes 2999 ms after the first and must not raise another question.
    loop.advance(2999);
    Tap(*Part("RetireGuild_mc"));
    ASSERT_EQ(BoxesWith("S23"), 1u);
    EXPECT_EQ(root->boxes.back().iBtnMode, 1);
    // Runs the box's stored callback in place of a touch on its button; the resignation is sent
    // only from here.
    root->boxes.back().mFun({});
    ASSERT_TRUE(WaitForBox("bye"));
    EXPECT_EQ(root->g_mPlayerParam->iGuildID, -1);
    EXPECT_FALSE(Shown("RetireGuild_mc"));
    EXPECT_TRUE(Shown("OrbSocialPage_mc")) << "the guild list stays on screen";
    // Tapping the current tab does not reload it, so the no-guild page appears only after going to
    // another tab and back.
    TapTab(1);
    EXPECT_FALSE(Shown("NoGuild_mc")) << "the guild tab is the current page";
    TapTab(2);
    TapTab(1);
    EXPECT_TRUE(Shown("NoGuild_mc"));
    EXPECT_EQ(Part("NoGuild_mc")->currentFrame(), 1);
    // With no guild to list, the window's index and the tab highlight go to the friend tab, which
    // is why tapping that tab below asks for nothing.
    EXPECT_EQ(social->g_iSocialIndex, 0);
    EXPECT_EQ(Part("Fun0_mc")->currentFrame(), 2);
    // Discards the requests made so far, so the next check sees only what the tap causes.
    Asked(0);
    TapTab(0);
    EXPECT_TRUE(Asked(0).empty()) << "the friend tab is the current page";
    lobby->SetSocialUItoGuildAdd();
    EXPECT_EQ(Part("NoGuild_mc")->currentFrame(), 2);
    TapTab(3);
    EXPECT_FALSE(Shown("NoGuild_mc"));
}

TEST_F(SocialPages, TheGiftPoolFillsItsBarAndSendsOneGift) {
    struct Case {
        int64_t pool, line;
        double width;
    };
    // The full bar is 220 wide: 25 of 100 gives 55, and 150 of 100 stops at 220. A negative pool
    // gives 0. With a line of zero there is no division: any gift fills the bar and an empty pool
    // leaves it empty.
    for (const Case& c : {Case{25, 100, 55}, Case{150, 100, 220}, Case{0, 0, 0}, Case{-5, 100, 0},
                          Case{5, 0, 220}, Case{100, 100, 220}})
        EXPECT_DOUBLE_EQ(SocialUI::GiftBarWidth(c.pool, c.line), c.width) << c.pool << "/" << c.line;
    Open();
    Deliver({{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"}, {"pool", 150}, {"line", 100},
             {"msg", "almost"}, {"status", "enable"}});
    EXPECT_EQ(Watch(), "FakerLoading");
    EXPECT_DOUBLE_EQ(Part("gift_mc.bar_mc")->childAs<rt::DisplayObject>("pool_bar")->width(), 220);
    EXPECT_EQ(Text("gift_mc.bar_mc.txt"), "150 / 100");
    EXPECT_EQ(Text("gift_mc.txt"), "almost");
    auto send = Part("gift_mc.send_gift_mc");
    EXPECT_EQ(send->currentFrame(), 2);
    // Taken before the wait, so the check proves a page was added by it and was not already there.
    const size_t pagesBefore = root->pages.size();
    Frames(3100);
    ASSERT_GT(root->pages.size(), pagesBefore);
    EXPECT_EQ(root->pages.back(), 1) << "the faked wait ends the loading page";
    // The first tap turns the button to frame 3, and the second must add neither a box nor a
    // request.
    Tap(*send);
    Tap(*send);
    EXPECT_EQ(send->currentFrame(), 3);
    EXPECT_EQ(BoxesWith("S30"), 1u);
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO",
                                     {{"payload", R"({"proto":"GCT2DBA_NTF_TH_BFF_CLICK_BOTTOM_PL"})"}}));
    // Gives a second request the chance to go out before its absence is checked.
    Steps();
    EXPECT_FALSE(gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO",
                                      {{"payload", R"({"proto":"GCT2DBA_NTF_TH_BFF_CLICK_BOTTOM_PL"})"}},
                                      200));
    // Together with "enable" on frame 2 above, this covers the button's states; an unknown status
    // is shown like "disable".
    for (const auto& [status, frame] : {std::pair{"processing", 3}, {"disable", 1}, {"odd", 1}}) {
        Deliver({{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"}, {"pool", 1}, {"line", 2},
                 {"msg", ""}, {"status", status}});
        EXPECT_EQ(send->currentFrame(), frame) << status;
    }
}

}  // namespace
