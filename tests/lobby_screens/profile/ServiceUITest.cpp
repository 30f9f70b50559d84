// The service menu on the real root object: the bank button by the player's level, the
// customer-service overlay of the Zenda account system with its mail line, the logout's order
// and the buttons' calls by name.
#include "ProfileScreenShell.h"

#include "MobileKit/MessageAPI.h"
#include "lobby_screens/ServiceUI.h"
#include "runtime/io/SharedObject.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "testkit/TestGateway.h"

namespace {

using screentest::ScreenFixture;

// Runs the service menu on the fixture's root. A test writes state on root, such as the player's
// level, the login type or the overlay, then shows "ServiceUI" and presses a FunN_mc child by its
// path. What the press did is read from the card, the lobby's call log, the settings store, a
// gateway or a fake service. The state goes in before the screen is shown.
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
    // The old card comes off its parent first, so the screen is really left before it is entered
    // again. The checks cover a first visit, with no card yet, and a card already taken down.
    void Reshow() {
        if (card && card->parent()) card->parent()->removeChild(card.get());
        Show("ServiceUI");
    }
};

TEST_F(ServiceMenu, BankButtonFollowsTheLevelOnEachVisit) {
    // In these cases the bank button needs level 3 or more and a class other than "experience" and
    // "loyal". Level 3 with "pay_A" shows it; level 2 with "pay_VIP" does not, so the class cannot
    // make up for the level.
    struct Case {
        int32_t level;
        const char* idLevel;
        bool bank;
    };
    // The server's account class is "experience" (as the player records carry it); the daily
    // check-in's "experence" is another reader's word and hides nothing here.
    const Case cases[] = {{2, "pay_A", false},   {3, "pay_A", true},  {3, "experience", false},
                          {3, "loyal", false},   {9, "simple", true}, {2, "pay_VIP", false},
                          {3, "experence", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.idLevel);
        root->g_mPlayerParam->iPlayerLevelID = c.level;
        root->g_mPlayerParam->sId_level = c.idLevel;
        // The same root serves each case, so level and class are written before the new visit; the
        // button is then read from the fresh screen.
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
        // With the log emptied before each press, comparing the whole vector also shows that one
        // press makes exactly one call.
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
    // Counted after the screen is up, so that only a page opened by the press itself could change
    // the number.
    const size_t pages = root->pages.size();
    Click("ServiceFun_mc.Fun3_mc");
    EXPECT_EQ(overlay->parent(), card.get());
    EXPECT_EQ(root->pages.size(), pages) << "no web page is opened";
    rt::MouseEvent press{std::string(rt::MouseEvent::CLICK)};
    overlay->childAs<rt::DisplayObject>("CustomerFun_mc.Fun0_mc")->dispatchEvent(press);
    EXPECT_EQ(overlay->parent(), nullptr);

    Click("ServiceFun_mc.Fun3_mc");
    // The overlay must be up again here: its parent was already null after the close button, so
    // the last check would otherwise pass without the leaving having done anything.
    ASSERT_EQ(overlay->parent(), card.get());
    Reshow();
    EXPECT_EQ(overlay->parent(), nullptr);
}

TEST_F(ServiceMenu, LogoutResetsTheLotteryThenSavesThenLogsOutWithTheNotice) {
    testkit::TestGateway gateway;
    root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
    // The connection completes on the event loop, so the loop has to run before the logout has a
    // live socket to send its notice on.
    ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
    auto& player = *root->g_mPlayerParam;
    player.sLoginFrom = "LOGIN_FROM_UDID";
    auto store = rt::SharedObject::getLocal(root->bc_g_mLocalSetting->sFileName);
    ASSERT_TRUE(store);
    // The saved settings as a save took them (null: nothing saved yet); the file on disk gets
    // the last of them when the turn ends.
    auto savedIn = [](const rt::Json& file) -> rt::Json {
        // The settings lie one level down, as JSON text in the string field "setting". A missing
        // or non-string field counts as nothing saved.
        if (!file.is_object() || !file.contains("setting") || !file["setting"].is_string())
            return nullptr;
        // Parsing without exceptions gives a discarded value for broken text. That is neither null
        // nor an object, so a damaged save fails the is_object check below instead of passing as
        // "nothing saved".
        return rt::Json::parse(file["setting"].get<std::string>(), nullptr, false);
    };
    auto saved = [&] { return savedIn(store->data()); };
    auto onDisk = [&]() -> rt::Json {
        if (!std::filesystem::exists(store->filePath())) return nullptr;
        return savedIn(rt::Json::parse(screentest::ReadText(store->filePath()), nullptr, false));
    };
    ASSERT_TRUE(saved().is_null());
    // Starts as true so that the test fails if CloseGetLot is never called; only a call made
    // before the first save turns it false.
    bool savedAtReset = true;
    std::string loginAtReset;
    lobby->setDynamicMethod("CloseGetLot", [&](const rt::Args&) {
        savedAtReset = !saved().is_null();
        loginAtReset = player.sLoginFrom;
        return rt::Value();
    });
    // The logout starts by showing the small loading page, before it clears the login and saves
    // again with its notice.
    rt::Json savedAtLogout;
    main->onLoadingPage = [&](int32_t iPage) {
        // Only the first saved state seen at page 4 is kept. Later loading pages must not replace
        // it, because by then the login has been cleared.
        if (iPage == 4 && savedAtLogout.is_null()) savedAtLogout = saved();
    };
    Show("ServiceUI");
    Click("ServiceFun_mc.Fun1_mc");
    EXPECT_FALSE(savedAtReset) << "the lottery button is reset first";
    EXPECT_EQ(loginAtReset, "LOGIN_FROM_UDID");
    ASSERT_TRUE(savedAtLogout.is_object()) << "the settings are saved before the logout";
    // The saved copy still holds the login while the live player's is empty, which puts this save
    // ahead of the clearing.
    EXPECT_EQ(savedAtLogout.value("sLoginFrom", ""), "LOGIN_FROM_UDID");
    EXPECT_EQ(player.sLoginFrom, "");
    loop.runUntilIdle();
    EXPECT_EQ(onDisk(), saved()) << "the last save is on disk once the turn is over";
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_LOGOUT")) << "the logout notice is sent";
    EXPECT_TRUE(loop.pumpUntil([&] { return !root->bcGetSocketConnected(); }));
}

TEST_F(ServiceMenu, MailLineWritesToTheSupportAddressOfTheBuildSettings) {
    rt::NativeBridge bridge;
    rt::FakeServices::installAll(bridge);
    rt::Json settings = ShippedSettings();
    // Only the address is replaced in the shipped settings, so the recipient checked below can
    // have come from nowhere but these settings.
    settings["paths"]["sSupportEmail"] = "care@casino.test";
    root->g_mOrbParam->LoadBuildSettings(settings, "Linux");
    root->g_mOrbParam->sLoginType = "Zenda";
    root->g_mMessageAPI = std::make_shared<MobileKit::MessageAPI>();
    ASSERT_TRUE(root->g_mMessageAPI->Init());
    auto composer = rt::FakeServices::find(bridge, rt::native::message::kId);
    ASSERT_TRUE(composer);
    auto overlay = MakeOverlay();
    root->g_CustomerUI = overlay;
    Show("ServiceUI");
    // A failed ASSERT in here returns from the lambda only; the test body carries on after it.
    auto pressMail = [&] {
        Click("ServiceFun_mc.Fun3_mc");
        ASSERT_EQ(overlay->parent(), card.get());
        rt::MouseEvent press{std::string(rt::MouseEvent::CLICK)};
        overlay->childAs<rt::DisplayObject>("CustomerFun_mc.EMail_txt")->dispatchEvent(press);
        EXPECT_EQ(overlay->parent(), nullptr) << "the mail line closes the overlay";
    };
    pressMail();
    auto mails = composer->argsOf("sendMail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0][0], "客服中心");
    EXPECT_EQ(mails[0][1], "要寫甚麼好呢?");
    EXPECT_EQ(mails[0][2], rt::Json::array({"care@casino.test"}));

    // Without the mail wrapper the line only closes the overlay.
    root->g_mMessageAPI.reset();
    pressMail();
    // The fake keeps the earlier call in its record, so a count of one means the second press sent
    // nothing.
    EXPECT_EQ(composer->argsOf("sendMail").size(), 1u);
}

}  // namespace
