// The lobby's social window through the real lobby controller and the test gateway: its opening,
// the list cache, the list requests with their watches and page intake, the count line, sorting,
// the profile card's walk and the notices that keep the lists current.
#include <gtest/gtest.h>

#include "BasicClient/PicLoader.h"
#include "tests/lobby_screens/social/SocialFixture.h"

namespace {

using lobby_screens::SocialUI;
using namespace socialtest;

class SocialWindow : public SocialFixture {};

TEST_F(SocialWindow, OpensOnTheGiftPageAskingThePoolAndOnTheInvitationPageWhenTheShellSaysSo) {
    Open();
    EXPECT_EQ(social->g_iSocialIndex, 5);
    EXPECT_TRUE(Shown("gift_mc"));
    EXPECT_FALSE(Shown("OrbSocialPage_mc"));
    EXPECT_EQ(Part("Fun5_mc")->currentFrame(), 2);
    const auto gift = gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO");
    ASSERT_TRUE(gift);
    EXPECT_EQ(rt::Json::parse(gift->value("payload", "{}")).value("proto", ""),
              "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL");
    EXPECT_EQ(Watch(), "Normal");
    Close();
    root->g_InviteFriend = true;
    Open();
    EXPECT_EQ(social->g_iSocialIndex, 3);
    EXPECT_TRUE(Shown("InvitePage_mc"));
    EXPECT_FALSE(Shown("gift_mc"));
    EXPECT_EQ(Text("InvitePage_mc.MyName_txt"), "Tester");
    EXPECT_TRUE(root->g_InviteFriend) << "the flag stays until a friend list comes";
    // With the flag still set, the first friend list moves the window back and clears it.
    TapTab(0);
    Deliver(FriendPage(Friends(2), 1, true, 2));
    EXPECT_EQ(social->g_iSocialIndex, 3);
    EXPECT_FALSE(root->g_InviteFriend);
}

TEST_F(SocialWindow, TheListsSurviveAClosingOfTenSecondsAtMost) {
    for (int64_t gap : {10000, 10001}) {
        SCOPED_TRACE(gap);
        FriendList(3);
        EXPECT_EQ(Asked(), std::vector<std::string>{"FRIEND&-1"});
        Close();
        social->g_iGetLeaveUIT1 = loop.getTimer() - gap;
        Open();
        TapTab(0);
        if (gap == 10000) {
            EXPECT_TRUE(Asked(0).empty());
            EXPECT_EQ(social->g_mSocialItems.size(), 3u);
        } else {
            EXPECT_EQ(Asked(), std::vector<std::string>{"FRIEND&-1"});
        }
        Close();
        social->ClearSocialData();
        Asked(0);
    }
}

TEST_F(SocialWindow, ListPagesAreTakenOnceAndATimedOutListResumes) {
    Open();
    TapTab(0);
    EXPECT_EQ(Asked(), std::vector<std::string>{"FRIEND&-1"});
    EXPECT_EQ(Watch(), "Social&FRIEND&-1");
    Deliver(FriendPage(Friends(2, 100), 1, false, 5));
    EXPECT_EQ(Watch(), "Social&FRIEND&-1") << "a page that is not the last watches again";
    EXPECT_TRUE(Watching());
    // No further page: the watch runs out, the shell closes the mask and says so.
    Frames(21000);
    EXPECT_EQ(BoxesWith("S1"), 1u);
    EXPECT_FALSE(social->g_bFriendDataFinish);
    TapTab(3);
    TapTab(0);
    EXPECT_EQ(Asked(), std::vector<std::string>{"FRIEND&-1"});
    // The server starts over: page 1 is passed over, page 2 taken, and the last page ends it.
    Deliver(FriendPage(Friends(2, 100), 1, false, 5));
    Deliver(FriendPage(Friends(2, 200), 2, false, 5));
    Deliver(FriendPage(Friends(1, 300), 3, true, 5));
    EXPECT_FALSE(Watching());
    ASSERT_EQ(social->g_mFriendData.size(), 5u);
    EXPECT_EQ(social->g_mFriendData[2]->iHstID, 200);
    EXPECT_EQ(social->g_mSocialItems.size(), 5u);
    // A page whose number was taken already still ends a list that is not finished.
    social->g_bFriendDataFinish = false;
    Deliver(FriendPage(Friends(1, 400), 3, true, 5));
    EXPECT_TRUE(social->g_bFriendDataFinish);
    EXPECT_EQ(social->g_mFriendData.size(), 5u);
}

TEST_F(SocialWindow, TheCountLineSkipsNoTotalAndTheOwnRowIsLeftOut) {
    Open();
    TapTab(0);
    rt::Json friends = Friends(2);
    friends.push_back(Member(kPlayer, "me"));
    Deliver(FriendPage(friends, 1, true, 3));
    EXPECT_EQ(social->g_mFriendData.size(), 2u);
    EXPECT_EQ(Text("Total_txt"), "เพื่อน  3/200");
    TapTab(1);
    EXPECT_EQ(Asked(2).back(), "GUILD&-1");
    Deliver(GuildPage({Member(8, "g", 11), Member(9, "h", 1)}, 1, true));
    EXPECT_EQ(Text("Total_txt"), "Dragons  2ล้าน");
    EXPECT_TRUE(Shown("RetireGuild_mc"));
    EXPECT_EQ(social->childAs<rt::TextField>("SocialUI_mc.OrbSocialPage_mc.ListLayer_mc.SocialItem_0.Level_txt")->text(), "P");
}

TEST_F(SocialWindow, ThePokerStatusesSortFirstAndEachColumnTapTogglesItsDirection) {
    EXPECT_EQ(SocialUI::StatusSortNumber("12", "TXHZON"), 99999);
    EXPECT_EQ(SocialUI::StatusSortNumber("11", "TXHZON"), 99997);
    EXPECT_EQ(SocialUI::StatusSortNumber("12", "DCEZON"), 12);
    EXPECT_EQ(SocialUI::StatusSortNumber("", "TXHZON"), 0);
    root->g_mOrbParam->sGameType = "TXHZON";
    Open();
    TapTab(0);
    Deliver(FriendPage({Member(1, "a", 12, 30), Member(2, "b", 11, 10), Member(3, "c", 13, 20)}, 1,
                       true));
    auto names = [&] {
        std::string s;
        for (const auto& f : social->g_mFriendData) s += f->sName;
        return s;
    };
    EXPECT_EQ(names(), "abc") << "the friend list keeps the reply order";
    auto status = Part("OrbSocialPage_mc.Fun0_mc");
    auto coins = Part("OrbSocialPage_mc.Fun2_mc");
    Tap(*status);
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(status->currentFrame(), 2);
    Tap(*status);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(status->currentFrame(), 3);
    Tap(*coins);
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(coins->currentFrame(), 2);
    EXPECT_EQ(status->currentFrame(), 1);
    Tap(*status);  // from its state 1 again: ascending
    EXPECT_EQ(names(), "cba");
    // The guild list comes sorted by status, descending.
    TapTab(1);
    Deliver(GuildPage({Member(8, "x", 1), Member(9, "y", 12), Member(10, "z", 11)}, 1, true));
    std::string guild;
    for (const auto& g : social->g_mGuildData) guild += g->sName;
    EXPECT_EQ(guild, "yzx");
}

TEST_F(SocialWindow, TheCardWalksTheListAndStopsAtBothEnds) {
    FriendList(3);
    Tap(*social->g_mSocialItems[0]);
    EXPECT_EQ(lobby->GetNowWorkName(), "Profile");
    EXPECT_EQ(Part("OrbSocialPage_mc.ListLayer_mc.SocialItem_0.BG_mc")->currentFrame(), 2);
    rt::Json r = social->GetPrevProfileData();
    EXPECT_EQ(r["iHstID"], -1);
    EXPECT_EQ(r["iBtnStatus"], 1);
    r = social->GetNextProfileData();
    EXPECT_EQ(r["iHstID"], 101);
    EXPECT_EQ(r["iBtnStatus"], 0);
    EXPECT_EQ(r["mProfile"]["sPlayerStatus"], "1");
    EXPECT_EQ(Part("OrbSocialPage_mc.ListLayer_mc.SocialItem_1.BG_mc")->currentFrame(), 2);
    EXPECT_EQ(Part("OrbSocialPage_mc.ListLayer_mc.SocialItem_0.BG_mc")->currentFrame(), 1);
    r = lobby->GetSocialProfileData(false).toJson();
    EXPECT_EQ(r["iHstID"], 102);
    EXPECT_EQ(r["iBtnStatus"], 2);
    r = social->GetNextProfileData();
    EXPECT_EQ(r["iHstID"], -1);
    EXPECT_EQ(r["iBtnStatus"], 2);
    EXPECT_EQ(SocialUI::ProfileBtnStatus(0, 1), 3);
}

TEST_F(SocialWindow, NoticesKeepTheListsAndTheOpenCardCurrent) {
    FriendList(3);
    // A status notice rewrites the row without a re-sort.
    Deliver({{"proto", "MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL"}, {"hst_id_status", 101},
             {"game1_status", "11"}});
    EXPECT_EQ(social->g_mFriendData[1]->sStatus, "11");
    EXPECT_EQ(Text("OrbSocialPage_mc.ListLayer_mc.SocialItem_1.Status_txt"), "PokerLobby");
    // The card is open (the lobby says so; its calls are noted): an added friend already listed
    // changes nothing and reloads no card; a new one gets a row at the end and, being in the
    // shown list, reloads the card in place.
    lobby->setDynamicMethod("GetNowWorkName", [](const rt::Args&) { return rt::Value("Profile"); });
    Record(*lobby, "lobby", {"EnterProfileUI", "GetWebProfileData", "LeaveProfileUI"});
    const rt::Json added = {{"proto", "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL"}, {"result", 0},
                            {"id", 101}, {"name", "again"}, {"coin", 1}, {"lv", 2}, {"time", -1},
                            {"facebook_id", ""}, {"VoiceNo", ""}};
    Deliver(added);
    EXPECT_EQ(social->g_mFriendData.size(), 3u);
    EXPECT_EQ(Count("lobby.GetWebProfileData"), 0u);
    rt::Json fresh = added;
    fresh["id"] = 150;
    Deliver(fresh);
    ASSERT_EQ(social->g_mFriendData.size(), 4u);
    EXPECT_EQ(social->g_mFriendData[3]->iLoginTime, 130000);
    EXPECT_EQ(social->g_mFriendData[3]->sStatus, "2");
    EXPECT_EQ(Text("OrbSocialPage_mc.ListLayer_mc.SocialItem_3.Time_txt"), "3months ago");
    EXPECT_EQ(calls.back(), "lobby.GetWebProfileData(Social,150,-1)");
    // The card on the second friend: removing him moves the card on to the next one.
    Tap(*social->g_mSocialItems[1]);
    EXPECT_EQ(calls.back(), "lobby.EnterProfileUI(Social,101,0,{\"sPlayerStatus\":\"11\"})");
    Deliver({{"proto", "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL"}, {"result", 0}, {"id", 101}});
    EXPECT_EQ(social->g_mFriendData.size(), 3u);
    EXPECT_EQ(social->g_iListSelectItem, 1);
    EXPECT_EQ(Part("OrbSocialPage_mc.ListLayer_mc.SocialItem_1.BG_mc")->currentFrame(), 2);
    EXPECT_EQ(calls.back(), "lobby.GetWebProfileData(Social,102,2)");
    // The last one removed closes the card.
    Deliver({{"proto", "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL"}, {"result", 0}, {"id", 150}});
    EXPECT_EQ(calls.back(), "lobby.LeaveProfileUI()");
    // A refused notice only says so.
    Deliver({{"proto", "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL"}, {"result", -3}, {"id", 100}});
    EXPECT_EQ(BoxesWith("S0"), 1u);
    EXPECT_EQ(social->g_mFriendData.size(), 2u);
}

// A tab whose list is still to come must not leave the friend rows up under it: a friend removed
// meanwhile would stay on show (and, after a time-out, stay on show with the mask gone).
TEST_F(SocialWindow, ATabWaitingForItsListTakesTheFriendRowsDown) {
    const std::pair<int, const char*> cases[] = {{1, "GUILD&-1"}, {2, "RANK&34"}};
    for (const auto& [tab, request] : cases) {
        SCOPED_TRACE(tab);
        FriendList(3);
        Asked();
        TapTab(tab);
        EXPECT_EQ(Asked(), std::vector<std::string>{request});
        EXPECT_TRUE(social->g_mSocialItems.empty());
        EXPECT_FALSE(Shown("OrbSocialPage_mc"));
        Deliver({{"proto", "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL"}, {"result", 0}, {"id", 101}});
        EXPECT_EQ(social->g_mFriendData.size(), 2u);
        EXPECT_TRUE(social->g_mSocialItems.empty());
        // Back on the friends tab the kept list is drawn as it now is.
        TapTab(0);
        EXPECT_EQ(social->g_mSocialItems.size(), 2u);
        EXPECT_TRUE(Shown("OrbSocialPage_mc"));
        Close();
        social->ClearSocialData();
    }
}

// Rows taken down take their selection with them, whichever list they were: a card opened later
// walks from no row, not from one that is gone.
TEST_F(SocialWindow, RowsTakenDownTakeTheSelectionWithThem) {
    for (int tab : {1, 2, 3}) {
        SCOPED_TRACE(tab);
        FriendList(3);
        Tap(*social->g_mSocialItems[2]);
        ASSERT_EQ(social->g_iListSelectItem, 2);
        lobby->LeaveProfileUI();
        Frames(800);
        TapTab(tab);
        EXPECT_TRUE(social->g_mSocialItems.empty());
        EXPECT_EQ(social->g_iListSelectItem, -1);
        Close();
        social->ClearSocialData();
    }
    // A board's row, and the guild tab finds no guild: the board goes down with its selection.
    root->g_mPlayerParam->iGuildID = 0;
    Open();
    TapTab(2);
    Deliver(RankReply(34, {Member(5, "a"), Member(6, "b")}));
    Tap(*social->g_mRankDataItems[1]);
    ASSERT_EQ(social->g_iListSelectItem, 1);
    lobby->LeaveProfileUI();
    Frames(800);
    TapTab(1);
    EXPECT_TRUE(Shown("NoGuild_mc"));
    EXPECT_TRUE(social->g_mRankDataItems.empty());
    EXPECT_EQ(social->g_iListSelectItem, -1);
}

TEST_F(SocialWindow, BeforeItsFirstShowingTheWindowTakesOnlyTheNotices) {
    Deliver(FriendPage(Friends(2), 1, true, 2));
    EXPECT_TRUE(social->g_mFriendData.empty());
    Deliver({{"proto", "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL"}, {"result", 0}, {"id", 9},
             {"name", "n"}, {"coin", 0}, {"lv", 1}, {"time", 3}, {"facebook_id", ""},
             {"VoiceNo", ""}});
    EXPECT_EQ(social->g_mFriendData.size(), 1u);
    Deliver({{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"}, {"pool", 25}, {"line", 100},
             {"msg", "pool"}, {"status", "enable"}});
    EXPECT_DOUBLE_EQ(Part("gift_mc.bar_mc")->childAs<rt::DisplayObject>("pool_bar")->width(), 55);
}

}  // namespace

namespace {

using namespace socialtest;

class SocialRows : public SocialFixture {};

// The picture a row's avatar holder loads, or "" when it loads none.
std::string Picture(const rt::MovieClip& row) {
    auto holder = row.childAs<rt::DisplayObjectContainer>("avatar_mc");
    for (int32_t i = 0; holder && i < holder->numChildren(); ++i)
        if (auto loader = std::dynamic_pointer_cast<bc::PicLoader>(holder->getChildAt(i)))
            return loader->sFileName;
    return {};
}

TEST_F(SocialRows, AvatarsComeFromThePatchHostAndFacebookIdsMustBeDigits) {
    root->g_mLobbyPathList->sFBPersonalPic = web.url("/fb/");
    rt::Json friends = rt::Json::array();
    for (const auto& [fb, avatar] : std::vector<std::pair<std::string, std::string>>{
             {"", "1012"}, {"12a", ""}, {"123", "1005"}, {"", ""}}) {
        rt::Json f = Member(static_cast<int64_t>(200 + friends.size()), "p");
        f["facebook_id"] = fb;
        f["VoiceNo"] = avatar;
        friends.push_back(f);
    }
    Open();
    TapTab(0);
    Deliver(FriendPage(friends, 1, true, 4));
    ASSERT_EQ(social->g_mSocialItems.size(), 4u);
    EXPECT_EQ(Picture(*social->g_mSocialItems[0]),
              "https://127.0.0.1:" + std::to_string(web.port()) + "/OrbImage/personal_images/th/avt_12.jpg");
    EXPECT_EQ(Picture(*social->g_mSocialItems[1]), "") << "a Facebook id that is not digits";
    EXPECT_EQ(Picture(*social->g_mSocialItems[2]), web.url("/fb/123/picture?width=150&height=150"));
    EXPECT_EQ(Picture(*social->g_mSocialItems[3]), "");
}

}  // namespace
