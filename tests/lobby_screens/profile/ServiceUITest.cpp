// The service menu on the real root object: the bank button by the player's level, the
// customer-service overlay of the Zenda account system, and the buttons' calls by name.
#include "ProfileScreenShell.h"

#include "lobby_screens/ServiceUI.h"

namespace {

using screentest::ScreenFixture;

class ServiceMenu : public ScreenFixture {
protected:
    // The shell's customer-service overlay: a close button and a mail line.
    std::shared_ptr<rt::MovieClip> MakeOverlay() {
        auto overlay = std::make_shared<rt::MovieClip>();
        auto part = std::make_shared<rt::MovieClip>();
        part->setName("CustomerFun_mc");
        auto close = std::make_shared<rt::MovieClip>();
        close->setName("Fun0_mc");
        auto mail = std::make_shared<rt::TextField>();
        mail->setName("EMail_txt");
        part->addChild(close);
        part->addChild(mail);
        overlay->addChild(part);
        return overlay;
    }
    void Reshow() {
        if (card && card->parent()) card->parent()->removeChild(card.get());
        Show("ServiceUI");
    }
};

TEST_F(ServiceMenu, BankButtonFollowsTheLevelOnEachVisit) {
    struct Case {
        int32_t level;
        const char* idLevel;
        bool bank;
    };
    const Case cases[] = {{2, "pay_A", false}, {3, "pay_A", true},  {3, "experience", false},
                          {3, "loyal", false}, {9, "simple", true}, {2, "pay_VIP", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.idLevel);
        root->g_mPlayerParam->iPlayerLevelID = c.level;
        root->g_mPlayerParam->sId_level = c.idLevel;
        Reshow();
        EXPECT_EQ(Visible("ServiceFun_mc.Fun6_mc"), c.bank);
    }
}

TEST_F(ServiceMenu, ButtonsCallTheLobbyByName) {
    Show("ServiceUI");
    const std::pair<int, const char*> presses[] = {{0, "LeaveServiceUI()"},
                                                   {2, "EnterSetting()"},
                                                   {4, "EnterWebGameHelp()"},
                                                   {5, "EnterAccountManage()"}};
    for (const auto& [n, call] : presses) {
        lobbyCalls.clear();
        Click("ServiceFun_mc.Fun" + std::to_string(n) + "_mc");
        EXPECT_EQ(lobbyCalls, std::vector<std::string>{call});
    }
}

TEST_F(ServiceMenu, ZendaCustomerServiceIsAnOverlayThatLeavingTakesAway) {
    root->g_mOrbParam->sLoginType = "Zenda";
    auto overlay = MakeOverlay();
    root->g_CustomerUI = overlay;
    Show("ServiceUI");
    const size_t pages = root->pages.size();
    Click("ServiceFun_mc.Fun3_mc");
    EXPECT_EQ(overlay->parent(), card.get());
    EXPECT_EQ(root->pages.size(), pages) << "no web page is opened";
    rt::MouseEvent press{std::string(rt::MouseEvent::CLICK)};
    overlay->childAs<rt::DisplayObject>("CustomerFun_mc.Fun0_mc")->dispatchEvent(press);
    EXPECT_EQ(overlay->parent(), nullptr);

    Click("ServiceFun_mc.Fun3_mc");
    ASSERT_EQ(overlay->parent(), card.get());
    Reshow();
    EXPECT_EQ(overlay->parent(), nullptr);
}

}  // namespace
