// The login view over its package artwork, driven by taps as the player gives them, with the
// real controller behind its callback.
#include <gtest/gtest.h>

#include "LoginShell.h"
#include "MobileKit/ApplicationAPI.h"
#include "MobileLobby/LoginUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "tests/LayoutCheck.h"

namespace logintest {
namespace {

using MobileLobby::LoginUI;

// Puts the real view, built from the login package, in front of the controller. Tests here call
// ShowView in place of Show, since the controller must be given the view when it is made.
class LoginView : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        auto domain = rt::ApplicationDomain::createChild();
        domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                         "/assets/packages/login.json"));
        // The cast gives null unless the package's "LoginUI" is built as the C++ view class. The
        // failed assertion then ends SetUp, and the test body does not run.
        view = std::dynamic_pointer_cast<LoginUI>(domain->instance("LoginUI"));
        ASSERT_TRUE(view);
        // Fixed, because the runtime version is part of the version line that the tests compare
        // letter by letter.
        view->g_sRuntimeVersion = "32.0.0.100";
    }
    // The stored account state, platform and stage values are read during addChild, so a test sets
    // them before this call. Both weak pointers are filled first, so that callbacks made during
    // the show find the controller.
    void ShowView() {
        ctl = std::make_shared<MobileLoginUI>(view);
        controller = ctl;
        shell->login = ctl;
        shell->addChild(ctl);
    }
    // Sends the events straight to the object, not through the stage, so its place on the screen
    // does not matter. With release false the control stays pressed. A wrong path fails the test
    // but ends only this helper, not the test that called it.
    void Tap(const std::string& path, bool release = true) {
        auto obj = view->child(path);
        ASSERT_TRUE(obj) << path;
        rt::MouseEvent down("mouseDown");
        obj->dispatchEvent(down);
        if (!release) return;
        rt::MouseEvent up("mouseUp");
        obj->dispatchEvent(up);
    }
    std::shared_ptr<rt::TextField> Field(const std::string& path) const {
        return view->childAs<rt::TextField>(path);
    }
    // Looks at the object's own flag. A control inside a hidden panel can still count as shown
    // here, so panels are checked by their own path.
    bool Shown(const std::string& path) const { return view->child(path)->visible(); }
    std::string Label(const std::string& path) const {
        return view->childAs<rt::MovieClip>(path)->currentLabel();
    }

    std::shared_ptr<LoginUI> view;
};

TEST_F(LoginView, ShowsTheStoredStateAndTheVersionLine) {
    // These values must be in place before ShowView, which lays out the view and writes the
    // version line from them.
    shell->bc_g_mGCTParam->bIsWidthScreen = true;
    shell->bc_g_mGCTParam->iMobileStageW = 569;
    shell->bc_g_mGCTParam->iMobileStageH = 270;
    shell->bc_g_mGCTParam->iMobileModifyPosX = -1;
    shell->bc_g_mGCTParam->sClientVer = "1.0.5";
    shell->bc_g_mGCTParam->sMapGameVer = "3";
    lobby->bOpenIOSDeposit = false;
    ShowView();
    EXPECT_EQ(Field("LoginFun_mc.Ver_txt")->text(), "GameVer : 1.0.5.3.32.0.0.100(i4)");
    EXPECT_DOUBLE_EQ(view->child("LoginFun_mc")->scaleX(), 1.0);
    EXPECT_FALSE(Shown("LoginFun_mc.Fun6_mc"));  // iOS with the deposit switch off
    EXPECT_FALSE(Shown("LoginFun_mc.AD_mc"));
    EXPECT_FALSE(Shown("OrbLoginUI_mc"));
    EXPECT_FALSE(Shown("LoginFun_mc.Fun15_mc"));  // Apple needs iOS 13 and the shell's OS text
    EXPECT_TRUE(Shown("LoginFun_mc.mcNike"));
    // The language table here has no notice text: the line stays blank, never "null".
    EXPECT_EQ(Field("LoginFun_mc.Maintanence_txt")->text(), "   ");
    // Handing over an account and password rewrites the version line, whose mark goes from (i4) to
    // (i6), and makes the password field hide its letters.
    view->SetAccountAndPWTxt("acc", "pw", "", "1.0.5", false);
    EXPECT_EQ(Field("LoginFun_mc.Ver_txt")->text(), "GameVer : 1.0.5.3.32.0.0.100(i6)");
    EXPECT_TRUE(Field("OrbLoginUI_mc.Password_txt")->displayAsPassword());
}

// With no stored nickname the button rests on "b3" and shows "b4" while pressed. With one it rests
// on "b1" and carries the name.
TEST_F(LoginView, TheGuestButtonLooksFollowTheStoredNickname) {
    ShowView();
    EXPECT_EQ(Label("LoginFun_mc.Fun0_mc"), "b3");
    // Pressed without a release, so the pressed look can be read and then undone by rolling out.
    Tap("LoginFun_mc.Fun0_mc", false);
    EXPECT_EQ(Label("LoginFun_mc.Fun0_mc"), "b4");
    rt::MouseEvent out("rollOut");
    view->child("LoginFun_mc.Fun0_mc")->dispatchEvent(out);
    EXPECT_EQ(Label("LoginFun_mc.Fun0_mc"), "b3");
    // Leaving the shell puts the button back to "b1" even with no nickname, so after the return it
    // is the name text that proves the nickname was read.
    shell->removeChild(ctl.get());
    EXPECT_EQ(Label("LoginFun_mc.Fun0_mc"), "b1");
    player->sUDIDNickName = "Guesty";
    // The nickname is read when the view is shown, so the controller has to leave and come back
    // for the new one to count.
    shell->addChild(ctl);
    EXPECT_EQ(Label("LoginFun_mc.Fun0_mc"), "b1");
    EXPECT_EQ(Field("LoginFun_mc.Fun0_mc.Name_txt")->text(), "Guesty");
}

TEST_F(LoginView, TheAccountPanelHandsItsTextsToTheAccountLogin) {
    // The server never answers, so the login stays under way and no reply can change the screen
    // while the test looks at it.
    web.on("/mobile/cc/imgcheck.php", testkit::Reply::silence());
    ShowView();
    Tap("LoginFun_mc.Fun1_mc");
    ASSERT_TRUE(Shown("OrbLoginUI_mc"));
    Tap("OrbLoginUI_mc.Account_txt");
    EXPECT_EQ(Field("OrbLoginUI_mc.Account_txt")->text(), "");  // the hint clears
    EXPECT_TRUE(Shown("OrbLoginUI_mc.Fun2_mc"));
    Field("OrbLoginUI_mc.Account_txt")->setText("me@x");
    // The first tap clears the hint and turns on hidden letters, so the password is filled in
    // after it.
    Tap("OrbLoginUI_mc.Password_txt");
    EXPECT_TRUE(Field("OrbLoginUI_mc.Password_txt")->displayAsPassword());
    Field("OrbLoginUI_mc.Password_txt")->setText("pw1");
    // Enter counts only after a later tap on the filled field.
    Tap("OrbLoginUI_mc.Password_txt");
    // The key event goes to the view itself, which takes the account and password from the panel's
    // fields.
    rt::KeyboardEvent enter("keyDown", rt::Keyboard::ENTER);
    view->dispatchEvent(enter);
    EXPECT_EQ(player->sMyAccount, "me@x");
    EXPECT_EQ(player->sMyPassword, "pw1");
    EXPECT_TRUE(Blocked());
    // The request travels over a real local connection, so the loop has to be pumped until the web
    // peer has counted it.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));

    // With the rules refused the account button opens nothing and the box explains.
    shell->bc_g_mLocalSetting->bPlayerRule = false;
    // The refusal is set in both places, the stored setting and the tick on the screen, so that
    // the two agree.
    view->child("LoginFun_mc.mcNike")->setVisible(false);
    // Closes the account panel first. Left open from the earlier steps, it would still be showing
    // when the test checks that the next tap opens nothing.
    Tap("OrbLoginUI_mc.Fun0_mc");
    Tap("LoginFun_mc.Fun1_mc");
    EXPECT_FALSE(Shown("OrbLoginUI_mc"));
    EXPECT_EQ(LastBox()->text, "M9");
}

// The soft keyboard is told to keep the account field in view; Enter on the password field
// logs in only while no one else (the social-talk overlay) listens for keys on the whole screen.
TEST_F(LoginView, ThePasswordFieldLeavesKeyPressesToTheSocialTalkOverlay) {
    web.on("/mobile/cc/imgcheck.php", testkit::Reply::silence());
    ShowView();
    EXPECT_EQ(view->softKeyboardInputAreaOfInterest(), Field("OrbLoginUI_mc.Account_txt"));
    Tap("LoginFun_mc.Fun1_mc");
    Field("OrbLoginUI_mc.Account_txt")->setText("me@x");
    Tap("OrbLoginUI_mc.Password_txt");  // the hint clears
    Field("OrbLoginUI_mc.Password_txt")->setText("pw1");
    // The shell's own key handler on the stage does not count as someone else.
    const rt::Listener shellKeys =
        rt::Listener::weak(std::static_pointer_cast<void>(shell), "keys", [](rt::Event&) {});
    const rt::Listener overlayKeys([](rt::Event&) {});
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, shellKeys);
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, overlayKeys);
    // The overlay is listening during both this tap and the Enter that follows, so the account
    // stays empty.
    Tap("OrbLoginUI_mc.Password_txt");
    rt::KeyboardEvent enter("keyDown", rt::Keyboard::ENTER);
    view->dispatchEvent(enter);
    EXPECT_EQ(player->sMyAccount, "");
    stage.removeEventListener(rt::KeyboardEvent::KEY_DOWN, overlayKeys);
    // The field is tapped again once the overlay's listener is gone. The shell's own listener is
    // still there, which shows that it does not hold back the login.
    Tap("OrbLoginUI_mc.Password_txt");
    view->dispatchEvent(enter);
    EXPECT_EQ(player->sMyAccount, "me@x");
    stage.removeEventListener(rt::KeyboardEvent::KEY_DOWN, shellKeys);
    // Disarmed, the view names no area any more.
    ctl->parent()->removeChild(ctl.get());
    EXPECT_EQ(view->softKeyboardInputAreaOfInterest(), nullptr);
}

TEST_F(LoginView, OnAndroidTheViewLiftsByWhatTheKeyboardCoversOfTheField) {
    // The view must move up by the field's bottom plus a margin of 10, less the keyboard's top
    // divided by the scale, and never moves down. Third row: 150 + 10 = 160, 100 / 1 = 100, so y
    // is -60. Second row: 500 / 2 = 250 is below the needed 210, so y stays 0.
    struct Case {
        const char* field;
        double bottom, keyboardTop, scale, y;
    };
    const Case cases[] = {
        {"Account_txt", 200, 380, 2, -20},  // need 210, top 190
        {"Password_txt", 200, 500, 2, 0},   // the keyboard leaves the field free
        {"Password_txt", 150, 100, 1, -60},
    };
    // The fake services are installed before DoInit runs, and the API object is published before
    // the view is shown, so the view finds a working one.
    rt::NativeBridge bridge;
    rt::FakeServices::installAll(bridge);
    auto app = std::make_shared<MobileKit::ApplicationAPI>("android");
    ASSERT_EQ(app->DoInit(), "InitFinish");
    shell->setDynamicProperty("g_mApplicationAPI", rt::Value(app));
    lobby->sPlatform = "android";
    ShowView();
    // Opening the panel is what makes its fields answer to the keyboard. The end of the test
    // closes it and checks the opposite.
    view->SetOrbLoginUIStatus(true);
    auto service = rt::FakeServices::find(bridge, rt::native::application::kId);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + std::to_string(k.keyboardTop));
        // The field's bottom edge is overwritten for each case, so the sums do not depend on where
        // the artwork places the field.
        view->g_mOrbLoginInputOffset[k.field] = k.bottom;
        shell->bc_g_mGCTParam->iMobileScale = k.scale;
        // The keyboard's top is given in screen pixels, and the scale turns it into the view's own
        // units.
        service->answer("getKeyboardInfo", rt::Json{{"y", k.keyboardTop}, {"height", 200}});
        rt::SoftKeyboardEvent open(std::string(rt::SoftKeyboardEvent::ACTIVATE), {});
        Field(std::string("OrbLoginUI_mc.") + k.field)->dispatchEvent(open);
        loop.advance(299);
        EXPECT_DOUBLE_EQ(view->y(), 0);  // the report comes 0.3 s after the request
        loop.advance(1);
        EXPECT_DOUBLE_EQ(view->y(), k.y);
        // Losing the focus brings the view back down. The wait lets that finish, so the next case
        // starts from 0.
        rt::FocusEvent out{std::string(rt::FocusEvent::FOCUS_OUT)};
        Field(std::string("OrbLoginUI_mc.") + k.field)->dispatchEvent(out);
        loop.advance(300);
        EXPECT_DOUBLE_EQ(view->y(), 0);
    }
    // Closed, the panel's fields no longer ask.
    view->SetOrbLoginUIStatus(false);
    // The count is taken after closing and compared after a full second, well past the 0.3 s
    // delay, so a late request would show up.
    const size_t asked = service->countOf("getKeyboardInfo");
    rt::SoftKeyboardEvent open(std::string(rt::SoftKeyboardEvent::ACTIVATE), {});
    Field("OrbLoginUI_mc.Account_txt")->dispatchEvent(open);
    loop.advance(1000);
    EXPECT_EQ(service->countOf("getKeyboardInfo"), asked);
}

TEST_F(LoginView, TheLogoBlinksEyeByEyeUntilTheViewLeaves) {
    // The seed has to be in place before ShowView, because the wait before the first blink is
    // drawn while the view is being shown.
    view->g_mRandom = std::make_unique<rt::SeededRandom>(11);
    rt::SeededRandom same(11);
    // A second generator with the same seed foretells the view's first draw. The wait runs from 3
    // to 5 seconds: a draw of 0.5 gives (3 + 1) * 1000 = 4000 ms.
    const auto first = static_cast<int64_t>((3 + 2 * same.nextDouble()) * 1000);
    ShowView();
    ASSERT_TRUE(view->g_mLogo_mc && view->g_mBG_mc);
    EXPECT_EQ(view->g_mLogo_mc->parent(), view->child("Logo_mc").get());
    EXPECT_EQ(view->g_mBG_mc->parent(), view->child("BG_mc").get());
    // Frame 4 is the open eye at rest, and a lower frame means a blink is running.
    auto eye = [&](const char* name) {
        return view->g_mLogo_mc->childAs<rt::MovieClip>(std::string("vexa_mc.") + name);
    };
    loop.advance(500);  // the artwork's own first run ends open-eyed
    ASSERT_EQ(eye("eye1_mc")->currentFrame(), 4);
    // With the 500 ms already spent, this stops 100 ms before the first blink is due.
    loop.advance(first - 600);
    EXPECT_EQ(eye("eye1_mc")->currentFrame(), 4);
    // Now 40 ms past the due time: the first eye is in its blink and the second has not begun.
    loop.advance(140);
    EXPECT_LT(eye("eye1_mc")->currentFrame(), 4);  // blinking
    EXPECT_EQ(eye("eye2_mc")->currentFrame(), 4);
    // The second eye's turn comes about three seconds after the first, and half a second later it
    // is open again.
    loop.advance(3000);
    EXPECT_LT(eye("eye2_mc")->currentFrame(), 4);
    loop.advance(500);
    EXPECT_EQ(eye("eye2_mc")->currentFrame(), 4);

    shell->removeChild(ctl.get());
    // The logo is taken off the view but the view still holds it, so its eyes can be read after it
    // has left.
    EXPECT_FALSE(view->g_mLogo_mc->parent());
    // Twenty seconds is four times the longest first wait, so a blink timer that was still alive
    // would have fired by now.
    loop.advance(20000);
    EXPECT_EQ(eye("eye1_mc")->currentFrame(), 4);  // the chain ended with the view
    EXPECT_EQ(eye("eye2_mc")->currentFrame(), 4);
}

// The panels the login screen opens carry a readable label on every control they show: the
// account panel with its clear buttons, the forgot-password panel's first and second pages, and
// the device-login button with a stored nickname.
TEST_F(LoginView, EveryControlOfItsPanelsCarriesALabel) {
    // An assertion that fails in here ends the lambda, not the test, so the later panels are still
    // checked.
    auto labelled = [&](const std::vector<std::string>& controls) {
        for (const std::string& path : controls) {
            auto control = view->child(path);
            ASSERT_TRUE(control) << path;
            // Walks from the control up to the view, since a control in a hidden panel may have
            // its own flag on while the player sees nothing of it. Without this the label check
            // could pass on something not on the screen.
            for (const rt::DisplayObject* d = control.get(); d != view.get(); d = d->parent())
                ASSERT_TRUE(d->visible()) << path;
            EXPECT_EQ(layoutcheck::Unlabelled(*control, *view), "") << path;
        }
    };
    ShowView();
    Tap("LoginFun_mc.Fun1_mc");
    // Tapping a field brings up its clear button, so both fields are tapped before Fun2_mc and
    // Fun3_mc are checked.
    Tap("OrbLoginUI_mc.Account_txt");
    Tap("OrbLoginUI_mc.Password_txt");
    labelled({"OrbLoginUI_mc.Fun0_mc", "OrbLoginUI_mc.Fun1_mc", "OrbLoginUI_mc.Fun2_mc",
              "OrbLoginUI_mc.Fun3_mc"});
    // Closes the account panel before the forgot-password panel is opened.
    Tap("OrbLoginUI_mc.Fun0_mc");
    Tap("LoginFun_mc.Fun5_mc");
    labelled({"LoginFun_mc.Fun7_mc", "LoginFun_mc.Fun8_mc", "LoginFun_mc.setPassword_mc.close_mc"});
    Tap("LoginFun_mc.Fun7_mc");
    labelled({"LoginFun_mc.Fun9_mc", "LoginFun_mc.setPassword_mc.reset_mc",
              "LoginFun_mc.setPassword_mc.close_mc"});
    // The check code the page shows is readable too.
    EXPECT_EQ(layoutcheck::Unreadable(*Field("LoginFun_mc.setPassword_mc.CAPTCHA_out_txt"), *view),
              "");
    // Shown again so that the device-login button picks up the nickname set in between.
    shell->removeChild(ctl.get());
    player->sUDIDNickName = "Guesty";
    shell->addChild(ctl);
    labelled({"LoginFun_mc.Fun0_mc"});
}

TEST_F(LoginView, TheResetPanelChecksTheCodeAndTheEmailBeforeSending) {
    web.on("/ci/index.php/th/authcode", testkit::Reply::text(R"({"status":101})"));
    ShowView();
    // Seeded after the show but before the tap that opens the second page, where the check code is
    // drawn.
    view->g_mRandom = std::make_unique<rt::SeededRandom>(3);
    Tap("LoginFun_mc.Fun5_mc");
    EXPECT_TRUE(Shown("LoginFun_mc.setPassword_mc"));
    EXPECT_TRUE(Shown("LoginFun_mc.Fun7_mc"));
    Tap("LoginFun_mc.Fun7_mc");
    EXPECT_EQ(view->childAs<rt::MovieClip>("LoginFun_mc.setPassword_mc")->currentFrame(), 2);
    // Read from the view rather than written out here, so the test does not depend on which code
    // the seed gives.
    const std::string code = view->g_CAPTCHA;
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(Field("LoginFun_mc.setPassword_mc.CAPTCHA_out_txt")->text(), code);

    // Each row has one thing wrong: a good address with a wrong code, then the right code with an
    // address that has no "@". The message therefore tells which check refused.
    struct Case {
        std::string email, typed, error;
    } cases[] = {
        {"a@b.c", "xxxx", "รหัสไม่ถูกต้องกรุณาลองอีกครั้ง"},
        {"nomail", code, "error email invalid"},
    };
    for (const auto& k : cases) {
        Field("LoginFun_mc.setPassword_mc.email_txt")->setText(k.email);
        Field("LoginFun_mc.setPassword_mc.CAPTCHA_in_txt")->setText(k.typed);
        Tap("LoginFun_mc.Fun9_mc");
        EXPECT_EQ(Field("LoginFun_mc.setPassword_mc.error_txt")->text(), k.error) << k.email;
    }
    // Both refusals happen on the device, so nothing has reached the web peer yet.
    EXPECT_EQ(web.requestCount(), 0u);
    // Spaces around the address and the code are dropped before they are checked and sent. The
    // query holds "a%40b.c", the "@" in its encoded form and no space.
    Field("LoginFun_mc.setPassword_mc.email_txt")->setText(" a@b.c ");
    Field("LoginFun_mc.setPassword_mc.CAPTCHA_in_txt")->setText("  " + code + " ");
    Tap("LoginFun_mc.Fun9_mc");
    ASSERT_TRUE(loop.pumpUntil([&] { return ctl->g_RePassWordStatus == 1; }));
    EXPECT_EQ(view->childAs<rt::MovieClip>("LoginFun_mc.setPassword_mc")->currentFrame(), 3);
    EXPECT_EQ(web.requests()[0].query, "email=a%40b.c");

    view->RsendCodeOK();
    // The two passwords are equal but have five characters, so the least length of six is the rule
    // that refuses them.
    Field("LoginFun_mc.setPassword_mc.password_txt")->setText("12345");
    Field("LoginFun_mc.setPassword_mc.password2_txt")->setText("12345");
    view->checkPasswordFunction();
    EXPECT_EQ(Field("LoginFun_mc.setPassword_mc.error_txt")->text(), "รหัสpasswordต้องไม่ต่ำกว่า6หลัก");
    // Seven characters against six: both are long enough, so what fails is the comparison.
    Field("LoginFun_mc.setPassword_mc.password_txt")->setText("123456 ");
    Field("LoginFun_mc.setPassword_mc.password2_txt")->setText("123456");
    view->checkPasswordFunction();  // the live check sees the space
    EXPECT_EQ(Field("LoginFun_mc.setPassword_mc.error_txt")->text(), "รหัสไม่ถูกต้องกรุณาลองอีกครั้ง");
    view->setPassword();
    EXPECT_EQ(player->sPassword, player->sPassword2);  // the values sent are trimmed
}

}  // namespace
}  // namespace logintest

namespace logintest {
namespace {

// Adds the note board to the login view. The board comes from the same package, and the controller
// is given both.
class LoginNote : public LoginView {
protected:
    void ShowWithBoard(const std::string& origin = "https://web.example") {
        auto domain = rt::ApplicationDomain::createChild();
        domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                         "/assets/packages/login.json"));
        board = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("NoteUI"));
        ASSERT_TRUE(board);
        ctl = std::make_shared<MobileLoginUI>(view, board);
        controller = ctl;
        shell->login = ctl;
        paths->sNoteLinkUrl = web.url("/rank/announce/");
        paths->sOrbUrlComplete = origin;
        lobby->bOpenIOSDeposit = true;
        shell->addChild(ctl);
    }
    // True while the controller still listens for the note file's answer; it stops when the
    // answer, good or bad, has been handled.
    bool AwaitsNote() const {
        // The controller may have no listener book at all, which counts as not waiting. Otherwise
        // a key that starts with "NoteInfo&" means the answer is still to come.
        const auto& book = ctl->ezListenList();
        if (!book) return false;
        for (const auto& key : *book)
            if (key.rfind("NoteInfo&", 0) == 0) return true;
        return false;
    }
    std::shared_ptr<rt::MovieClip> board;
};

TEST_F(LoginNote, TheBoardShowsTheLevelsInOrderAndItsBannerPage) {
    // The levels arrive as C, A, B, so showing them in file order would fail. The last entry has a
    // picture and no level, and still sets the banner.
    web.on("/rank/announce/mobile_VOX.txt",
           testkit::Reply::text(R"({"x":{"level":"C","content":"c1"},
                                     "y":{"level":"A","content":"a1","url":"/p1"},
                                     "z":{"level":"B","content":"b1","url":"/p2"},
                                     "w":{"pic":"/b.jpg"}})"));
    ShowWithBoard();
    ASSERT_TRUE(
        loop.pumpUntil([&] { return paths->sBannerPicUrl == "https://web.example/b.jpg"; }));
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    EXPECT_EQ(web.requests()[0].query.rfind("v=", 0), 0u);
    EXPECT_EQ(paths->sBannerPageUrl, "https://web.example/p2");  // the last one read
    EXPECT_EQ(paths->sBannerPicUrl, "https://web.example/b.jpg");
    // Loading the note does not open the board. The tap on Fun6_mc does.
    EXPECT_FALSE(board->parent());
    Tap("LoginFun_mc.Fun6_mc");
    ASSERT_EQ(board->parent(), view.get());
    const std::string text = board->childAs<rt::TextField>("Note_mc.Note_txt")->text();
    EXPECT_LT(text.find("a1"), text.find("b1"));
    EXPECT_LT(text.find("b1"), text.find("c1"));
    // The event is made to bubble, because it is sent to the picture inside while the button
    // around it does the work.
    rt::MouseEvent down("mouseDown", true);
    board->child("Fun6_mc.AD_mc")->dispatchEvent(down);  // a touch on the picture inside
    // The recorded text is compared by its start, so arguments after the address are left open.
    EXPECT_EQ(CallCount("ShowStageWebView(https://web.example/p2?device=iOS&gametype=VOX"), 1u);
    rt::MouseEvent close("mouseDown", true);
    board->child("Fun0_mc")->dispatchEvent(close);
    EXPECT_FALSE(board->parent());
}

// The board as the player reads it: a note long enough to fill the board's scroll window, and
// neither the banner nor the close button drawn over any of its lines.
TEST_F(LoginNote, NothingOnTheBoardCoversTheNotesText) {
    std::string content;
    // Forty characters repeated twenty times make a text of 800, enough to wrap over many lines.
    for (int i = 0; i < 20; ++i) content += "Welcome to the demo world on 127.0.0.1. ";
    web.on("/rank/announce/mobile_VOX.txt",
           testkit::Reply::text(rt::Json{{"y", {{"level", "A"}, {"content", content}}},
                                         {"w", {{"pic", "/b.jpg"}}}}
                                    .dump()));
    ShowWithBoard();
    ASSERT_TRUE(
        loop.pumpUntil([&] { return paths->sBannerPicUrl == "https://web.example/b.jpg"; }));
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    Tap("LoginFun_mc.Fun6_mc");
    ASSERT_EQ(board->parent(), view.get());
    const auto text = board->childAs<rt::TextField>("Note_mc.Note_txt");
    // Checked before the cover check, since a field without the note would have nothing to cover.
    ASSERT_NE(text->text().find("Welcome"), std::string::npos);
    EXPECT_GT(text->height(), 200) << "the note fills the window";
    EXPECT_EQ(layoutcheck::Unreadable(*text, *board), "");
}

TEST_F(LoginNote, TheBannerPictureFitsBothBannerAreas) {
    // The file is read as bytes into a text reply, so the content type has to be changed to mark
    // it as a picture.
    testkit::Reply png = testkit::Reply::text(
        ReadFile(std::string(CASINO_SOURCE_DIR) + "/assets/packages/testkit_demo/ball.png"));
    png.contentType = "image/png";
    web.on("/b.png", png);
    web.on("/rank/announce/mobile_VOX.txt",
           testkit::Reply::text(R"({"w":{"level":"A","content":"a","pic":"/b.png"}})"));
    std::string origin = web.url("/");
    // The picture's path starts with "/" itself, so a slash left here would be doubled in the
    // joined address.
    origin.pop_back();  // the scheme and host, no trailing "/"
    // The controller is made inside ShowWithBoard, so a plain object holds the name during the
    // show. The controller takes it over before the loop is pumped again.
    shell->setDynamicProperty("g_mLoginUI_mc", rt::Value(std::make_shared<rt::Object>()));
    ShowWithBoard(origin);
    shell->setDynamicProperty("g_mLoginUI_mc", rt::Value(ctl));
    auto area = view->childAs<rt::DisplayObjectContainer>("LoginFun_mc.Fun6_mc.AD_mc");
    ASSERT_TRUE(loop.pumpUntil([&] { return area->numChildren() > 0; }));
    // The 120 x 40 area over a 16 x 16 picture, the same again on every return to the screen.
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        if (shown > 0) {
            shell->removeChild(ctl.get());
            // The area is empty after leaving, so the wait below really is for a picture put in
            // again.
            ASSERT_EQ(area->numChildren(), 0);
            shell->addChild(ctl);
            ASSERT_TRUE(loop.pumpUntil([&] { return area->numChildren() > 0; }));
        }
        // The width is checked on the login view's area, 120 / 16 = 7.5, and the height on the
        // board's, 40 / 16 = 2.5.
        EXPECT_DOUBLE_EQ(area->scaleX(), 120.0 / 16);
        EXPECT_DOUBLE_EQ(board->child("Fun6_mc.AD_mc")->scaleY(), 40.0 / 16);
    }
}

TEST_F(LoginNote, ABrokenOrEmptyNoteOpensNoBoard) {
    // The first two rows are valid JSON with nothing to show: a level outside A to C, and a bare
    // number that ends the reading before the good entry after it. The other two cannot be parsed.
    const std::pair<const char*, const char*> cases[] = {
        {"only other levels", R"({"x":{"level":"D","content":"d"}})"},
        {"a bare value stops the reading", R"({"x":5,"y":{"level":"A","content":"a"}})"},
        {"not json", "<html>"},
        {"empty", ""},
    };
    std::string body;
    // The handler holds body by reference, so one registration serves each case with the text set
    // just before its load.
    web.on("/rank/announce/mobile_VOX.txt",
           [&body](const testkit::LoggedRequest&) { return testkit::Reply::text(body); });
    ShowWithBoard();
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        body = text;
        // Asks for the note again without a new show. A failed note leaves nothing on the screen
        // to wait for, so the test waits until the controller stops listening.
        ctl->LoadNoteInfo(paths->sNoteLinkUrl + "mobile_VOX.txt");
        ASSERT_TRUE(loop.pumpUntil([&] { return !AwaitsNote(); }));
        Tap("LoginFun_mc.Fun6_mc");
        EXPECT_FALSE(board->parent());
    }
}

TEST_F(LoginNote, ALongNoteScrollsInsideTheBoardAndStopsAtBothEnds) {
    std::string note = "{";
    // Builds one object with sixty entries, "n0" to "n59", with a comma before each but the first.
    // The closing brace is added where the reply is scripted.
    for (int i = 0; i < 60; ++i)
        note += std::string(i ? "," : "") + "\"n" + std::to_string(i) +
                "\":{\"level\":\"A\",\"content\":\"line " + std::to_string(i) + "\"}";
    web.on("/rank/announce/mobile_VOX.txt", testkit::Reply::text(note + "}"));
    ShowWithBoard();
    ASSERT_TRUE(loop.pumpUntil([&] { return !AwaitsNote(); }));
    Tap("LoginFun_mc.Fun6_mc");
    ASSERT_EQ(board->parent(), view.get());
    auto holder = board->child("Note_mc");
    // The full height of the text, needed below to work out the lowest position. It must be
    // greater than the window's 250, or there would be nothing to scroll.
    const double tall = holder->height();
    ASSERT_GT(tall, 250);
    // Goes through the stage with real positions and times, unlike Tap, because scrolling follows
    // the pointer. From 280 to 60 it makes ten moves of 22 units, 20 ms apart, then waits three
    // seconds for the movement to settle.
    auto drag = [&](double from, double to) {
        stage.mouseDown(200, from);
        for (int i = 1; i <= 10; ++i) {
            loop.advance(20);
            stage.mouseMove(200, from + (to - from) * i / 10);
        }
        stage.mouseUp(200, to);
        loop.advance(3000);
    };
    drag(100, 280);  // down from the top: it stays
    EXPECT_DOUBLE_EQ(holder->y(), 48);
    drag(280, 60);
    EXPECT_LT(holder->y(), 48);
    drag(290, -3000);  // far past the end: it stops at the bottom
    // At the bottom the text's lower edge meets the window's, at 48 + 250 = 298. A text 900 high
    // would stop at y = 298 - 900 = -602.
    EXPECT_DOUBLE_EQ(holder->y(), 48 + 250 - tall);

    rt::MouseEvent close("mouseDown", true);
    board->child("Fun0_mc")->dispatchEvent(close);
    ASSERT_FALSE(board->parent());
    Tap("LoginFun_mc.Fun6_mc");  // opened again it starts at the top and still scrolls
    // The board was closed while scrolled to the bottom, so being at 48 shows that opening it sets
    // the position back.
    EXPECT_DOUBLE_EQ(holder->y(), 48);
    drag(280, 60);
    EXPECT_LT(holder->y(), 48);
}

}  // namespace
}  // namespace logintest
