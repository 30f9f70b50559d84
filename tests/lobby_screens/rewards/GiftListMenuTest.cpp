// The gift-list menu: its grow and collapse on the manual clock, a second tap while it grows, and
// its three buttons (the check-in asks for data only when none has arrived).
#include <gtest/gtest.h>

#include "lobby_screens/LobbyUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "tests/app/RewardShell.h"

namespace {

using namespace rewardtest;

class GiftListMenuTest : public RewardShell {
protected:
    void Frames(int n) { loop.advance(n * 34); }
    std::shared_ptr<rt::MovieClip> Bar() { return ClipAt(*Menu(), "bar_mc"); }
};

TEST_F(GiftListMenuTest, TheInfoBarsGiftButtonOpensAndClosesTheMenu) {
    Begin();
    auto art = rt::ApplicationDomain::createChild();
    art->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                  "/assets/packages/lobby_infobar.json"));
    std::shared_ptr<lobby_screens::LobbyUI> bar;
    {
        rt::ApplicationDomain::Scope scope{art};
        bar = std::make_shared<lobby_screens::LobbyUI>();
    }
    bar->ez_g_MainRoot_mc = shell;
    shell->addChild(bar);
    bar->SetUIListenStatus(true);  // as the lobby controller arms the bar
    auto gift = bar->child("InfoBar_mc.Fun14_mc");
    ASSERT_NE(gift, nullptr);
    Click(gift);
    EXPECT_TRUE(Menu()->visible());
    Frames(15);
    Click(gift);
    Frames(6);
    EXPECT_FALSE(Menu()->visible());
    shell->removeChild(bar.get());
}

TEST_F(GiftListMenuTest, GrowsCollapsesAndASecondTapCollapsesAtOnce) {
    Begin();
    shell->g_mLobbyUI_mc->setDynamicMethod("addMC", [this](const rt::Args& a) {
        Reached().push_back("lobby:addMC");
        shell->g_mMainLayer_mc->addChild(
            std::dynamic_pointer_cast<rt::DisplayObject>(a.at(0).toObject()));
        return rt::Value();
    });
    auto menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->visible());
    EXPECT_DOUBLE_EQ(Bar()->scaleX(), 0.1);
    shell->list_mcBtnClick();
    EXPECT_EQ(Reached(), Strings{"lobby:addMC"});
    EXPECT_TRUE(menu->visible());
    Frames(15);
    EXPECT_DOUBLE_EQ(Bar()->x(), 50);
    EXPECT_DOUBLE_EQ(Bar()->scaleX(), 1);
    shell->list_mcBtnClick();
    Frames(6);
    EXPECT_FALSE(menu->visible());
    EXPECT_DOUBLE_EQ(Bar()->x(), 40);
    EXPECT_DOUBLE_EQ(Bar()->scaleX(), 0.1);
    // A tap while it grows: the bar jumps to x 50 and shrinks from the scale it had reached.
    shell->list_mcBtnClick();
    Frames(3);
    const double reached = Bar()->scaleX();
    EXPECT_GT(reached, 0.1);
    EXPECT_LT(reached, 1);
    shell->list_mcBtnClick();
    EXPECT_DOUBLE_EQ(Bar()->x(), 50);
    EXPECT_DOUBLE_EQ(Bar()->scaleX(), reached);
    Frames(6);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(Reached(), Strings{"lobby:addMC"});  // handed over once
}

TEST_F(GiftListMenuTest, CheckinButtonAsksForDataOnlyBeforeAnyArrived) {
    Begin();
    shell->g_mLobbyUI_mc->setDynamicMethod("enterSignIn", [](const rt::Args&) {
        Reached().push_back("lobby:enterSignIn");
        return rt::Value();
    });
    auto fun0 = ClipAt(*Menu(), "bar_mc.Fun0_mc");
    Click(fun0);
    EXPECT_EQ(Reached(), Strings{"lobby:enterSignIn"});
    EXPECT_TRUE(Checkin()->visible());
    // The reply says today is done: the panel closes again.
    shell->bcRevHTTPRsp(SignInBody(true, 2).dump(), "SignIn");
    EXPECT_FALSE(Checkin()->visible());
    Reached().clear();
    Click(fun0);
    EXPECT_EQ(Reached(), Strings{});
    EXPECT_TRUE(Checkin()->visible());
}

TEST_F(GiftListMenuTest, WheelAndMissionButtonsOpenAndCloseTheirPanels) {
    Begin();
    Click(ClipAt(*Menu(), "bar_mc.Fun2_mc"));
    EXPECT_EQ(shell->pages, (std::vector<int32_t>{4}));
    Missions()->setVisible(true);
    Click(ClipAt(*Menu(), "bar_mc.Fun2_mc"));
    EXPECT_FALSE(Missions()->visible());
    // Without a gateway the core's send reports the lost connection first; the wheel's page
    // comes last.
    Click(ClipAt(*Menu(), "bar_mc.Fun1_mc"));
    EXPECT_EQ(shell->pages.back(), 4);
}

}  // namespace
