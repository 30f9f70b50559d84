// What the info bar shows: the player panel's update rules, the own picture's address, the
// deposit widget and the harvest clip's hand-back to the bar.
#include "BasicClient/PicLoader.h"
#include "lobby_screens/LobbyUI.h"
#include "tests/LayoutCheck.h"
#include "tests/lobby_screens/ScreenShell.h"

namespace screentest {
namespace {

using lobby_screens::LobbyUI;

struct LobbyUIPanelTest : ScreenShell {
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<LobbyUI> bar = Make<LobbyUI>("LobbyUI");

    LobbyUIPanelTest() {
        stage->addChild(lobby);
        lobby->addChild(layer);
        layer->addChild(bar);
        Take();
    }
    std::string PanelText(const std::string& name) { return Text(*bar, "InfoBar_mc.Fun0_mc." + name); }
    rt::MovieClip& Clip(const std::string& path) {
        auto mc = bar->childAs<rt::MovieClip>("InfoBar_mc." + path);
        EXPECT_NE(mc, nullptr) << path;
        return *mc;
    }
};

TEST_F(LobbyUIPanelTest, TheShowFillsThePanelFromTheRecords) {
    EXPECT_EQ(PanelText("Name_txt"), "Nick");
    EXPECT_EQ(PanelText("Coin_txt"), "0");
}

TEST_F(LobbyUIPanelTest, UpdatesKeepEmptyValuesButAnEmptyMemberLevelClearsIt) {
    bar->UpdatePlayerData("Ann", "12", 500, "VIP3", "50/200", 0);
    const struct {
        const char* name;
        const char* level;
        int64_t coins;
        const char* member;
        const char* exp;
        // shown after the update
        const char* shownName;
        const char* shownCoins;
        const char* shownMember;
        bool badge;
        int badgeFrame;
        const char* badgeText;  // the level the badge's frame names
        double expScale;
    } cases[] = {
        {"", "", -1, "VIP3", "", "Ann", "500", "VIP3", true, 2, "VIP3", 0.25},
        {"Bob", "13", 9876543, "S.VIP", "250/200", "Bob", "9876543", "S.VIP", true, 5, "S.VIP",
         1.25},
        {"", "", -1, "VIP2", "120", "Bob", "9876543", "VIP2", true, 1, "VIP", 1},
        {"", "", -1, "", "5/0", "Bob", "9876543", "", false, 1, "", 0},
        {"", "", 0, "VIP", "5/x", "Bob", "0", "VIP", true, 1, "VIP", 0},
        {"", "", -1, "VIP5", "x/5", "Bob", "0", "VIP5", true, 4, "VIP5", 0},
        {"", "", -1, "VIP4", "", "Bob", "0", "VIP4", true, 3, "VIP4", 0},
        {"", "", -1, "VIP5", "-50/200", "Bob", "0", "VIP5", true, 4, "VIP5", 0},
        {"", "", -1, "VIP5", "50/-200", "Bob", "0", "VIP5", true, 4, "VIP5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.exp);
        bar->UpdatePlayerData(c.name, c.level, c.coins, c.member, c.exp, 0);
        EXPECT_EQ(PanelText("Name_txt"), c.shownName);
        EXPECT_EQ(PanelText("Coin_txt"), c.shownCoins);
        EXPECT_EQ(PanelText("Level_txt"), c.shownMember);
        EXPECT_EQ(Clip("Fun0_mc.MemberLV_mc").visible(), c.badge);
        if (c.badge) {
            EXPECT_EQ(Clip("Fun0_mc.MemberLV_mc").currentFrame(), c.badgeFrame);
            EXPECT_EQ(PanelText("MemberLV_mc.Label_txt"), c.badgeText);
            // Readable: it fits its field and nothing of the bar is drawn over it.
            auto label = bar->childAs<rt::TextField>("InfoBar_mc.Fun0_mc.MemberLV_mc.Label_txt");
            ASSERT_TRUE(label);
            EXPECT_EQ(layoutcheck::Unreadable(*label, *bar), "");
        }
        EXPECT_DOUBLE_EQ(Clip("Fun0_mc.EXPBarMask_mc").scaleX(), c.expScale);
    }
    EXPECT_EQ(PanelText("LV_txt"), "13");
}

TEST_F(LobbyUIPanelTest, CoinsShowTheShellsGrouping) {
    shell->setDynamicMethod("bcSetBounsFormat", [](const rt::Args& a) {
        return rt::Value(a[0].toString() == "9876543" && a[1].toString() == "," ? "9,876,543" : "?");
    });
    bar->UpdatePlayerData("", "", 9876543);
    EXPECT_EQ(PanelText("Coin_txt"), "9,876,543");
}

TEST_F(LobbyUIPanelTest, TabStatusBitsSetTheMarks) {
    const struct {
        int64_t tab;
        int board, mission;
    } cases[] = {{48, 2, 2}, {0, 1, 2}, {16, 2, 2}};
    bar->UpdateMissionBtnStatus(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        bar->UpdatePlayerData("", "", -1, "", "", c.tab);
        EXPECT_EQ(Clip("Fun5_mc.New_mc").currentFrame(), c.board);
        EXPECT_EQ(Clip("Fun2_mc.New_mc").currentFrame(), c.mission);
    }
    bar->UpdateMissionBtnStatus(false);
    bar->UpdatePlayerData();  // -1: every bit
    EXPECT_EQ(Clip("Fun5_mc.New_mc").currentFrame(), 2);
    EXPECT_EQ(Clip("Fun2_mc.New_mc").currentFrame(), 2);
}

TEST_F(LobbyUIPanelTest, OwnPictureLoadsOnlyCheckedAddresses) {
    orb->sWebIP = "127.0.0.1:18443";
    paths->sOrbAvatarPic = "https://127.0.0.1:18443/OrbImage/th/";
    paths->sFBPersonalPic = "https://graph.facebook.com/";
    std::string longID;
    for (int i = 0; i < 19; ++i) longID += "x-";
    const struct {
        const char* loginFrom;
        std::string uidOrAvatar;
        std::string address;  // "" shows the built-in avatar
    } cases[] = {
        {"LOGIN_FROM_UDID", "0003", "https://127.0.0.1:18443/OrbImage/th/avt_3.jpg"},
        {"LOGIN_FROM_UDID", "0012", "https://127.0.0.1:18443/OrbImage/th/avt_12.jpg"},
        {"LOGIN_FROM_UDID", longID + "AB05-9", "https://127.0.0.1:18443/OrbImage/th/avt_5.jpg"},
        {"LOGIN_FROM_UDID", "00a1", ""},
        {"LOGIN_FROM_UDID", "12", ""},
        {"LOGIN_FROM_FACEBOOK", "10203",
         "https://graph.facebook.com/10203/picture?width=100&height=100"},
        {"LOGIN_FROM_FACEBOOK", "1/../../x", ""},
        {"LOGIN_FROM_FACEBOOK", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uidOrAvatar);
        player->sLoginFrom = c.loginFrom;
        (c.loginFrom[11] == 'F' ? player->sFBUid : player->sAvatarID) = c.uidOrAvatar;
        bar->changeLoadMyPic();
        if (c.address.empty()) {
            EXPECT_EQ(Clip("Fun0_mc.Pic_mc").scaleX(), 1.25);
            EXPECT_TRUE(bar->g_sPICLabelTmp.empty());
        } else {
            ASSERT_NE(bar->g_mPicLoader, nullptr);
            EXPECT_EQ(bar->g_mPicLoader->sFileName, c.address);
        }
    }
    // A picture folder on a host the environment does not name is never asked.
    player->sLoginFrom = "LOGIN_FROM_UDID";
    player->sAvatarID = "0003";
    paths->sOrbAvatarPic = "https://elsewhere.example/OrbImage/th/";
    bar->g_mPicLoader.reset();
    bar->changeLoadMyPic();
    EXPECT_EQ(bar->g_mPicLoader, nullptr);
}

TEST_F(LobbyUIPanelTest, DepositWidgetFollowsTimeAndOfferCodes) {
    const struct {
        int startFrame;
        int henStatus;
        int64_t seconds;
        int frame;
        const char* text;  // nullptr: left as it was
        int32_t depositTimeAfter;
    } cases[] = {
        {1, 0, 3725, 2, "1:02:05", 3725}, {1, 1, 3725, 6, "1:02:05", 3725},
        {2, 0, 7384, 2, "2:03:04", 7384}, {1, 0, -4, 4, "", 10},
        {4, 0, 9, 4, nullptr, 9},         {1, 0, -2, 6, "0:00:00", 10},
        {7, 0, 0, 7, "0:00:00", 0},       {1, 0, -7, 1, nullptr, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startFrame) + " " + std::to_string(c.seconds));
        auto& btn = Clip("Fun9_mc");
        btn.gotoAndStop(rt::Value(c.startFrame));
        auto txt = btn.childAs<rt::TextField>("time_txt");
        txt->setText("before");
        shell->setDynamicProperty("g_iChickStatus", rt::Value(c.henStatus));
        player->iDepositTime = static_cast<int32_t>(c.seconds);
        bar->UpdateDepositTime(c.seconds);
        EXPECT_EQ(btn.currentFrame(), c.frame);
        EXPECT_EQ(txt->text(), c.text ? c.text : "before");
        EXPECT_EQ(player->iDepositTime, c.depositTimeAfter);
    }
}

TEST_F(LobbyUIPanelTest, HarvestClipHandsBackToTheBarAtItsEnd) {
    Clip("Fun10_mc").gotoAndStop(rt::Value(2));
    bar->GetPlantMoney(305);
    bar->g_bStopPlane = true;
    Pulse(117);
    EXPECT_TRUE(bar->g_bStopPlane);
    Pulse(1);
    EXPECT_FALSE(bar->g_bStopPlane);
    EXPECT_EQ(Clip("Fun10_mc").currentFrame(), 1);
}

TEST_F(LobbyUIPanelTest, CountsAndTicketTexts) {
    bar->UpdateGameTotalPlayer(1234);
    EXPECT_EQ(Text(*bar, "InfoBar_mc.Players_txt"), "1234 คน");
    bar->UpdateGameTotalPlayer(-2);
    EXPECT_EQ(Text(*bar, "InfoBar_mc.Players_txt"), "1234 คน");
    bar->UpdateGameTotalPlayer(-1);
    EXPECT_EQ(Text(*bar, "InfoBar_mc.Players_txt"), "0 คน");
    bar->ShowLotNum(3);
    EXPECT_EQ(Text(*bar, "InfoBar_mc.Fun15_mc.lotnum_txt"), "3張");
    bar->ShowFreeTicket(false, 0);
    EXPECT_EQ(Text(*bar, "InfoBar_mc.Fun16_mc.ticketnum_txt"), "0張");
}

}  // namespace
}  // namespace screentest
