// The lobby's sub-screen graph as one table (every edge in, and the back key out again), the
// store's entrances and returns, the profile card, and the prize and mission pop-ups.
#include <gtest/gtest.h>

#include "LobbyScreensShell.h"

namespace lobbytest {
namespace {

// One controller call written as data, so a row of the table can hold a whole path. An operation
// without parameters carries an empty list.
struct Step {
    const char* op;  // a controller member called by name, or "back" for the back key
    std::vector<rt::Value> args;
};

// One edge of the graph. The row walks `before`, takes `edge` and expects `after`, then presses
// the back key and expects `afterBack`. StoreFromMission, for example, opens the mission module,
// enters the store from it, and must be back on "Mission" after one key press.
struct NavCase {
    const char* name;
    std::vector<Step> before;  // from "Lobby" to the edge's start, each step settled
    Step edge;
    const char* after;       // the sub-screen once the edge has settled
    const char* afterBack;   // the sub-screen once the back key has settled
    const char* backCall;    // a screen call the back key makes instead ("" for none)
};

class SubScreenGraph : public ScreensLobby, public ::testing::WithParamInterface<NavCase> {
protected:
    void Run(const Step& s) {
        // The comparison goes through std::string because `op` is a char pointer, and == on two
        // pointers would compare addresses rather than text.
        if (std::string(s.op) == "back")
            ctl->ezRevMobileKeyEvent(MobileLobbyUI::kBackKey);
        else
            ctl->callMethod(s.op, s.args);
        // Settling here lets each step begin from a finished transition, so a row never tests a
        // key press or an entry in the middle of a slide.
        Settle();
    }
};

TEST_P(SubScreenGraph, EdgeAndBackKey) {
    const NavCase& k = GetParam();
    // Step 1 is a stage at which EnterMission opens the module. Other values, such as 4 or -1,
    // leave the lobby in place, and the rows that pass through the mission would fail.
    mission->iMissionStep = 1;
    for (const Step& s : k.before) Run(s);
    Run(k.edge);
    EXPECT_EQ(ctl->GetNowWorkName(), k.after);
    // The way in may have recorded calls of its own. Dropping them makes the counts below speak
    // for the back key alone.
    Calls().clear();
    Run({"back", {}});
    EXPECT_EQ(ctl->GetNowWorkName(), k.afterBack);
    // A row without a back call still checks something: the key must trigger neither the bank's
    // logout nor the card's close.
    if (std::string(k.backCall).empty())
        EXPECT_EQ(CountCalls("BankUI.SendBankLogout") + CountCalls("ProfileUI.CloseProfileUI"), 0u);
    else
        EXPECT_EQ(CountCalls(k.backCall), 1u);
}

using V = rt::Value;

// The last argument names each case after its row. GoogleTest accepts only unique names made of
// letters and digits, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Table, SubScreenGraph,
    ::testing::Values(
        // The service menu gives the back key back to the lobby.
        NavCase{"Service", {}, {"EnterServiceUI", {}}, "Service", "Lobby", ""},
        NavCase{"Setting", {{"EnterServiceUI", {}}}, {"EnterSetting", {}}, "Setting", "Service",
                ""},
        NavCase{"AccountManage",
                {{"EnterServiceUI", {}}},
                {"EnterAccountManage", {}},
                "AccountManage",
                "Service",
                ""},
        // The bank's back key logs out; the logout's answer slides the bank out.
        NavCase{"Bank", {{"EnterServiceUI", {}}}, {"EnterBankUI", {}}, "Bank", "Bank",
                "BankUI.SendBankLogout"},
        NavCase{"Social", {}, {"EnterScoial", {}}, "Social", "Lobby", ""},
        NavCase{"SocialGift", {}, {"EnterScoialandGift", {}}, "Social", "Lobby", ""},
        NavCase{"SocialTalk", {}, {"EnterGameTalk", {}}, "Social", "Lobby", ""},
        NavCase{"Mission", {}, {"EnterMission", {}}, "Mission", "Lobby", ""},
        NavCase{"StoreFromLobby", {}, {"EnterMobileStore", {V("Lobby")}}, "MobileStore", "Lobby",
                ""},
        NavCase{"StoreFromMission",
                {{"EnterMission", {}}},
                {"EnterMobileStore", {V("Mission")}},
                "MobileStore",
                "Mission",
                ""},
        // A store visit after the mission module was once open still goes back to the lobby.
        NavCase{"StoreAfterAMissionVisit",
                {{"EnterMission", {}}, {"back", {}}},
                {"EnterMobileStore", {V("Lobby")}},
                "MobileStore",
                "Lobby",
                ""},
        // A source without a screen leaves the back key a screen to act on.
        NavCase{"StoreFromANotice", {}, {"EnterMobileStore", {V("SuperDiscount")}}, "MobileStore",
                "Lobby", ""},
        NavCase{"StoreFromTheProfileCard",
                {{"EnterProfileUI", {V("Lobby"), V(int64_t{5})}}},
                {"EnterMobileStore", {V("Profile")}},
                "MobileStore",
                "Profile",
                ""},
        NavCase{"StoreFromSocialByANotice",
                {{"EnterScoial", {}}},
                {"EnterMobileStore", {V("VIPSuperDiscount")}},
                "MobileStore",
                "Social",
                ""},
        NavCase{"Prize", {}, {"EnterPrizeUI", {V(0), V("p"), V("m")}}, "Prize", "Lobby", ""},
        NavCase{"MorePaid", {}, {"EnterMorePaidUI", {}}, "MorePaid", "Lobby", ""},
        // The card closes itself on the back key (its close then calls LeaveProfileUI).
        NavCase{"Profile", {}, {"EnterProfileUI", {V("Lobby"), V(int64_t{5})}}, "Profile",
                "Profile", "ProfileUI.CloseProfileUI"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ScreensLobby, LeavingTheBankAndTheProfileCardReturnsWhereTheyCameFrom) {
    ctl->EnterServiceUI();
    Settle();
    ctl->EnterBankUI();
    // Counted before Settle, so the request has to go out from EnterBankUI itself and not from the
    // end of the slide.
    EXPECT_EQ(ShellCount("Shell.Pkt_GCT2GWY_REQ_ENTER_BANK(enter_bank)"), 1u);
    Settle();
    // LeaveBankUI is called directly because the back key only asks for the logout and would leave
    // the bank open.
    ctl->LeaveBankUI();
    Settle();
    EXPECT_EQ(ctl->GetNowWorkName(), "Service");
    ctl->LeaveServiceUI();
    Settle();

    ctl->EnterScoial();
    Settle();
    // The card takes its source, a player id, a number and a JSON value. It becomes the current
    // sub-screen at once, which is why no Settle comes before the check.
    ctl->EnterProfileUI("Social", 9, 2, rt::Value(rt::Json{{"k", 1}}));
    EXPECT_EQ(ctl->GetNowWorkName(), "Profile");
    EXPECT_EQ(CountCalls(R"(ProfileUI.setProfileUI(Social,9,2,{"k":1}))"), 1u);
    // The data request repeats the arguments of setProfileUI but has 0 and false between the id 9
    // and the 2.
    EXPECT_EQ(CountCalls(R"(ProfileUI.SendReqProfileData(Social,9,0,false,2,{"k":1}))"), 1u);
    // A second card while one is open asks again without setting it up again.
    ctl->EnterProfileUI("Social", 10);
    // The name without arguments counts calls for any player, so a total of 1 shows that the card
    // for player 10 did not run setProfileUI again.
    EXPECT_EQ(CountCalls("ProfileUI.setProfileUI"), 1u);
    ctl->LeaveProfileUI();
    EXPECT_EQ(ctl->GetNowWorkName(), "Social");
    EXPECT_EQ(CountCalls("LobbyUI.changeLoadMyPic"), 1u);
}

TEST_F(ScreensLobby, TheStoreStartsWhenItsSlideEndsAndNeverOnPcOrForAnUnknownSource) {
    shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json{{"StoreMsg2", "no store here"}}));
    ctl->EnterMobileStore("Lobby");
    // Zero before Settle and one after it pins the order: the store must not start while its slide
    // is still running.
    EXPECT_EQ(CountCalls("MobileStoreUI.StoreStart"), 0u);
    Settle();
    EXPECT_EQ(CountCalls("MobileStoreUI.StoreStart(Lobby)"), 1u);
    EXPECT_FALSE(ctl->GetModuleRoot("ZoneUI")->visible()) << "the lobby is hidden under it";
    ctl->LeaveMobileStore("Lobby");
    // The remembered source is cleared by the leave call itself, before the slide back has
    // settled.
    EXPECT_TRUE(ctl->g_sStoreSourceUI.empty());
    Settle();

    // The successful visit above recorded store calls. Without this the zero count at the end,
    // which covers both refused entries, could not hold.
    Calls().clear();
    const size_t boxes = shell->boxes.size();
    ctl->EnterMobileStore("Casino");
    EXPECT_EQ(shell->boxes.size(), boxes) << "an unknown source is only logged";
    lobby->sPlatform = "pc";
    ctl->EnterMobileStore("Lobby");
    Settle();
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");
    EXPECT_EQ(CountCalls("MobileStoreUI."), 0u);
    // The desktop says why nothing opens.
    ASSERT_EQ(shell->boxes.size(), boxes + 1);
    // The size assertion before this stops the test when no box was added, so back() is never read
    // from a list without the new box.
    EXPECT_EQ(shell->boxes.back().text, "no store here");
    EXPECT_TRUE(shell->boxes.back().show);
}

TEST_F(ScreensLobby, APrizeShowsOnlyOnTheLobbyAndASecondOneOnlyReplacesItsTexts) {
    player->iMemberLVIndex = 3;
    shell->setDynamicProperty(
        "g_mLanguageObj", rt::Value(rt::Json{{"Prize2", "P2"}, {"Prize3", "P3"}, {"LobbyMsg1", "L1"}}));
    // The name is set by hand, without walking to the social screen, because the pop-up's decision
    // to show is tested here against this field.
    ctl->g_sNowWorkName = "Social";
    ctl->EnterPrizeUI(1, "100", "");
    // The expected text shows how the message is built for kind 1: the empty third argument stays
    // as an empty place between two commas, and Prize2 and Prize3 are joined by a line break.
    EXPECT_EQ(CountCalls("PrizeUI.SetMsgData(1,100,,P2\nP3)"), 1u);
    EXPECT_EQ(ctl->GetNowWorkName(), "Social") << "elsewhere the pop-up only keeps the data";

    ctl->g_sNowWorkName = "Lobby";
    // Showing a prize uses this flag up: it is true before the call and must be false once the
    // pop-up is open.
    ctl->g_bCanShowPrize = true;
    ctl->EnterPrizeUI(0, "200", "5");
    EXPECT_EQ(ctl->GetNowWorkName(), "Prize");
    EXPECT_EQ(CountCalls("PrizeUI.StartAnime"), 1u);
    EXPECT_FALSE(ctl->g_bCanShowPrize);
    ctl->EnterPrizeUI(0, "300", "5");
    // The total covers the whole test: one call from "Social", one from the prize that opened and
    // one from its replacement. The animation count stays at 1 because the replacement does not
    // start it again.
    EXPECT_EQ(CountCalls("PrizeUI.SetMsgData"), 3u);
    EXPECT_EQ(CountCalls("PrizeUI.StartAnime"), 1u);
}

// One player's state and whether closing a prize should bring up the account prompt for it.
struct PromptCase {
    const char* name;
    const char* level;
    const char* loginFrom;
    const char* linked;
    const char* loginType;
    bool prompt;
};

class AccountPrompt : public ScreensLobby, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(AccountPrompt, FollowsThePrizeByLevelLoginAndLink) {
    const PromptCase& k = GetParam();
    // The position in this list gives the title's rank. The blank entry at index 0 makes "L3"
    // index 3, while "King" is not found at all.
    lobby->sOrbLevelList = {"", "L1", "L2", "L3", "L4"};
    player->sPlayerLevel = k.level;
    player->sLoginFrom = k.loginFrom;
    player->sIsAccountLink = k.linked;
    orb->sLoginType = k.loginType;
    shell->bc_g_mGCTParam->sNickname = "Nick";
    // The placeholder appears twice so that the test notices a replacement that stops after the
    // first one.
    shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json{{"LobbyMsg10", "bind &p0 &p0"}}));
    ctl->EnterPrizeUI(1, "1", "");
    // Taken after the prize has opened, so that a box counts as the prompt only if LeavePrizeUI
    // added it.
    const size_t before = shell->boxes.size();
    ctl->LeavePrizeUI();
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");
    const bool shown = shell->boxes.size() > before && shell->boxes.back().show;
    EXPECT_EQ(shown, k.prompt);
    if (shown) {
        EXPECT_EQ(shell->boxes.back().text, "bind Nick Nick");
        EXPECT_EQ(shell->boxes.back().buttons, 1);
    }
}

// SecondTitle and TitleNotListed differ from the prompting first row in the level alone. The last
// three rows have the higher level L4, and each changes one other condition: the login, the link
// or the login type.
INSTANTIATE_TEST_SUITE_P(
    Table, AccountPrompt,
    ::testing::Values(PromptCase{"ThirdTitle", "L3", "LOGIN_FROM_UDID", "0", "", true},
                      PromptCase{"SecondTitle", "L2", "LOGIN_FROM_UDID", "0", "", false},
                      PromptCase{"TitleNotListed", "King", "LOGIN_FROM_UDID", "0", "", false},
                      PromptCase{"Facebook", "L4", "LOGIN_FROM_FACEBOOK", "0", "", false},
                      PromptCase{"Linked", "L4", "LOGIN_FROM_UDID", "2", "", false},
                      PromptCase{"ZendaBuild", "L4", "LOGIN_FROM_UDID", "0", "Zenda", false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ScreensLobby, TheMissionModuleOpensByTheNewbieStage) {
    shell->setDynamicProperty("g_mLanguageObj",
                              rt::Value(rt::Json{{"LobbyMsg1", "done"}, {"MissionUI3", "T"}}));
    // At step 4 the module stays shut: the player gets the LobbyMsg1 text and isEnterMission
    // remains false.
    mission->iMissionStep = 4;
    ctl->EnterMission();
    EXPECT_EQ(LastBox()->text, "done");
    EXPECT_FALSE(ctl->isEnterMission);
    // Takes away what has been sent so far, so that the exact list compared below holds the next
    // call's request alone.
    Sent();

    // At -1 the entry is noted in isEnterMission and the player's information is requested, but
    // the lobby stays the current screen.
    mission->iMissionStep = -1;
    ctl->EnterMission();
    EXPECT_TRUE(ctl->isEnterMission);
    EXPECT_EQ(Protos(Sent()), (std::vector<std::string>{"GCT2GWY_REQ_PLAYERINFO"}));
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");

    mission->iMissionStep = 2;
    ctl->EnterMission();
    // The comma after the 2 closes the first argument, so a step such as 20 would not match.
    EXPECT_EQ(CountCalls("Mission.SetMissionData(2,"), 1u);
    EXPECT_NE(Calls().back().find("T\n\n"), std::string::npos);
    EXPECT_EQ(ctl->GetNowWorkName(), "Mission");

    // A prize that closes with a mission waiting opens it.
    Settle();
    ctl->LeaveMission();
    Settle();
    // The waiting flag is honoured when the prize closes and is cleared by it. The module can open
    // here because iMissionStep is still 2.
    ctl->g_bNeedShowMission = true;
    ctl->EnterPrizeUI(1, "1", "");
    ctl->LeavePrizeUI();
    EXPECT_EQ(ctl->GetNowWorkName(), "Mission");
    EXPECT_FALSE(ctl->g_bNeedShowMission);
}

}  // namespace
}  // namespace lobbytest
