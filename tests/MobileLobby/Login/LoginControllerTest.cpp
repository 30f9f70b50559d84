// The controller's choices and records: the rules gate, the automatic-login replay, the Apple
// routes with their token, the device login records and the password reset, against the test
// web service and gateway.
#include <gtest/gtest.h>

#include <algorithm>

#include <openssl/hmac.h>

#include "LoginShell.h"
#include "MobileKit/FirebaseAnalyticsAPI.h"
#include "MobileKit/JWT.h"
#include "MobileLobby/LoginUI.h"
#include "runtime/io/Encoding.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace logintest {
namespace {

// The controller over the login package's own view, as the shell shows it.
class LoginController : public LoginFixture {
protected:
    // Loads the real login package, builds a controller over its view and puts it on the shell.
    // Adding it to the shell starts an automatic login or a hand-over, so a test sets the player,
    // lobby and web replies before it calls this. A second call replaces the view, the controller
    // and the shell's login.
    std::shared_ptr<MobileLoginUI> Show() {
        auto domain = rt::ApplicationDomain::createChild();
        domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                         "/assets/packages/login.json"));
        view = std::dynamic_pointer_cast<MobileLobby::LoginUI>(domain->instance("LoginUI"));
        // This is EXPECT and not ASSERT because gtest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(view);
        ctl = std::make_shared<MobileLoginUI>(view);
        // The fixed seed makes the controller's random draws the same from run to run.
        ctl->g_mRandom = std::make_unique<rt::SeededRandom>(7);
        controller = ctl;
        shell->login = ctl;
        shell->addChild(ctl);
        return ctl;
    }
    // The name is relative to the reset panel, so a lookup fits the panel's current frame: in_txt
    // goes with frame 3, the two password fields with frame 4.
    std::shared_ptr<rt::TextField> Field(const std::string& sName) const {
        return view->childAs<rt::TextField>("LoginFun_mc.setPassword_mc." + sName);
    }
    std::shared_ptr<rt::MovieClip> ResetPanel() const {
        return view->childAs<rt::MovieClip>("LoginFun_mc.setPassword_mc");
    }
    // The panel shows the new-password fields on its frame 4.
    void TypePasswords(const std::string& sFirst, const std::string& sSecond) {
        // The frame changes before the lookups, because the two fields belong to this frame.
        ResetPanel()->gotoAndStop(rt::Value(4));
        Field("password_txt")->setText(sFirst);
        Field("password2_txt")->setText(sSecond);
    }
    // Set by Show(); the helpers above read it, so they can't be used before the first Show().
    std::shared_ptr<MobileLobby::LoginUI> view;
};

// With the rules refused, a gated button answers with one M9 box and starts no route. Two buttons
// stay usable: the help page, and the rules switch itself, without which the player could not get
// past the gate.
TEST_F(LoginController, WithTheRulesRefusedOnlyTheLoginButtonsAreGated) {
    shell->bc_g_mLocalSetting->bPlayerRule = false;
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::silence());
    auto c = Show();
    // Pairs of button kind and index. Of these, (0,0) is the guest login, (0,2) Facebook, (0,3)
    // Yahoo and (1,1) the account login.
    for (auto [kind, index] : {std::pair{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}}) {
        // Cleared per button so that the count of one below belongs to this click alone.
        shell->boxes.clear();
        c->BtnCallFunction(kind, index, {"me", "pw"});
        ASSERT_EQ(shell->boxes.size(), 1u) << kind << "," << index;
        EXPECT_EQ(shell->boxes[0].type, "");
        EXPECT_EQ(shell->boxes[0].text, "M9");
    }
    // A route that starts writes its source here, so an empty value after six clicks shows that
    // none of them got past the gate.
    EXPECT_TRUE(player->sLoginFrom.empty());
    c->BtnCallFunction(0, 4, {"", ""});  // the help page still opens
    EXPECT_EQ(CallCount("ShowStageWebView("), 1u);
    // Counted after the gated clicks, so the difference of two comes from the two presses of the
    // switch, one turning the rules on and one turning them off.
    const size_t saves = CallCount("SaveLocalSetting");
    c->BtnCallFunction(0, 13, {"", ""});
    EXPECT_TRUE(shell->bc_g_mLocalSetting->bPlayerRule);
    c->BtnCallFunction(0, 13, {"", ""});
    EXPECT_FALSE(shell->bc_g_mLocalSetting->bPlayerRule);
    EXPECT_EQ(CallCount("SaveLocalSetting"), saves + 2);
}

// The saved source picks the route that runs as soon as the screen is shown. The flag is used up
// by that, so showing the screen again would not log in again by itself.
TEST_F(LoginController, AutomaticLoginReplaysTheSavedRouteOnce) {
    struct Case {
        std::string_view from;
        const char* path;  // the request it starts, or none
    } cases[] = {
        {MobileLoginUI::LOGIN_FROM_ACCOUNT_PASSWORD, "/mobile/cc/imgcheck.php"},
        {MobileLoginUI::LOGIN_FROM_UDID, "/mobile/cc/androidIdLogin.php"},
        {MobileLoginUI::LOGIN_FROM_APPLESIGN, "/mobile/cc/appleQuickLogin.php"},
        {MobileLoginUI::LOGIN_FROM_APPLESIGN_QUICK, "/mobile/cc/appleQuickLogin.php"},
        {"", nullptr},
    };
    // The services take the request and give no answer, so a replayed route stops after its first
    // request and can't disturb the next case.
    for (const char* p : {"/mobile/cc/imgcheck.php", "/mobile/cc/androidIdLogin.php",
                          "/mobile/cc/appleQuickLogin.php"})
        web.on(p, testkit::Reply::silence());
    // The replay needs these values: an empty account or password sends nothing, and the quick
    // Apple route without a user id goes back to page 1.
    player->sMyAccount = "me";
    player->sMyPassword = "pw";
    player->sAppleUserId = "apple.1";
    // The server's request log runs on through the cases, so each one waits for the count to pass
    // what the cases before it left.
    size_t seen = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.from));
        // Source and flag are both set before Show(), which is where the replay happens.
        player->sLoginFrom = std::string(k.from);
        lobby->bDoAutoLogin = true;
        // Taken before Show(), because a save made by the replay would already have happened when
        // Show() returns.
        const size_t saves = CallCount("SaveLocalSetting");
        auto c = Show();
        EXPECT_FALSE(lobby->bDoAutoLogin);
        EXPECT_EQ(CallCount("SaveLocalSetting"), saves);  // a replay saves nothing again
        if (k.path) {
            ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() > seen; }));
            seen = web.requestCount();
            EXPECT_EQ(web.requests().back().path, k.path);
        } else {
            EXPECT_EQ(web.requestCount(), seen);  // an unknown source starts nothing
        }
        // Takes this case's screen off the shell before the next case shows its own.
        shell->removeChild(c.get());
    }
}

// An HS256 check that shares no code with the token builder.
bool VerifyHs256(const std::string& token, const std::string& key) {
    // The signature covers all the text before the last dot, header and claims together with the
    // dot between them, so the token is cut there and not at the first dot.
    const auto dot2 = token.rfind('.');
    const std::string signing = token.substr(0, dot2);
    unsigned char mac[32];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(signing.data()), signing.size(), mac, &len);
    // The URL-safe Base64 alphabet, with - and _ where the plain one has + and /. A signature
    // written with the plain alphabet would not compare equal.
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string sig;
    // Three bytes become four characters, with no padding at the end. The 32 byte digest gives ten
    // full groups and two bytes over, so 40 + 3 = 43 characters; in the last round i is 30 and the
    // fourth character is left out.
    for (unsigned int i = 0; i < len; i += 3) {
        uint32_t n = static_cast<uint32_t>(mac[i]) << 16;
        if (i + 1 < len) n |= static_cast<uint32_t>(mac[i + 1]) << 8;
        if (i + 2 < len) n |= mac[i + 2];
        sig += kAlphabet[(n >> 18) & 63];
        sig += kAlphabet[(n >> 12) & 63];
        if (i + 1 < len) sig += kAlphabet[(n >> 6) & 63];
        if (i + 2 < len) sig += kAlphabet[n & 63];
    }
    return token.substr(dot2 + 1) == sig;
}

// Decodes the middle part of the token and leaves the signature unchecked, which is the work of
// VerifyHs256. For "hh.cc.ss" the dots are at 2 and 5, so it takes two characters from position 3.
rt::Json ClaimsOf(const std::string& token) {
    const auto a = token.find('.'), b = token.rfind('.');
    return rt::Json::parse(MobileKit::JWT::urlsafeB64Decode(token.substr(a + 1, b - a - 1)));
}

// One stored callback plays the sheet's answers in turn: closed by the player, failed, then signed
// in. The full route then goes through to the lobby, and the quick route repeats the login with
// the user id it left behind.
TEST_F(LoginController, AppleSignInSendsASignedTokenAndTheQuickRouteOmitsTheCode) {
    auto apple = std::make_shared<rt::Object>();
    rt::Callback answer;
    // Stands in for the platform's sign-in: it shows nothing and keeps the callback, so the test
    // decides when and with what the sheet answers.
    apple->setDynamicMethod("LoginWithAppleId", [&answer](const rt::Args& a) {
        answer = a[0].toCallback();
        return rt::Value();
    });
    // The controller finds the sign-in service as a property of the shell, so it has to be there
    // before the button is pressed.
    shell->setDynamicProperty("g_mAppleSignInAPI", rt::Value(apple));
    web.on("/mobile/cc/appleAppLogin.php", testkit::Reply::text(WebOk(Ticket(88))));
    web.on("/mobile/cc/appleQuickLogin.php", testkit::Reply::silence());
    ScriptGateway(88, "AK");
    auto c = Show();
    // Button (0,15) is the Apple sign-in. The web login starts only once the callback reports
    // success.
    c->BtnCallFunction(0, 15, {"", ""});
    ASSERT_TRUE(answer);
    // Error 1001 ends quietly, while error 1000 below shows the message that came with it.
    answer({rt::Value(rt::Json{{"sStatus", "AppleLoginError"}, {"errorID", 1001}})});
    EXPECT_TRUE(shell->boxes.empty());  // the player closed the sheet
    answer({rt::Value(
        rt::Json{{"sStatus", "AppleLoginError"}, {"errorID", 1000}, {"sMessage", "failed"}})});
    EXPECT_EQ(LastBox()->text, "failed");
    answer({rt::Value(rt::Json{{"sStatus", "AppleLoginSuccess"},
                               {"sUser", "apple.1"},
                               {"sIdentityToken", "idt"},
                               {"sAuthorizationCode", "code1"}})});
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    EXPECT_EQ(player->sLoginFrom, MobileLoginUI::LOGIN_FROM_APPLESIGN);

    // Both Apple routes sign with the same key, so it serves for the full and the quick token.
    const std::string key = orb->Secrets().sAppleTokenKey;
    // The two error answers sent no request, so the first one logged is the full Apple login.
    const std::string full = rt::URLVariables(web.requests()[0].body).get("token").value();
    EXPECT_TRUE(VerifyHs256(full, key));
    rt::Json claims = ClaimsOf(full);
    EXPECT_EQ(claims["code"], "code1");
    EXPECT_EQ(claims["idToken"], "idt");
    EXPECT_EQ(claims["sub"], "apple.1");
    // Both claims are in seconds, so the token runs for 301 seconds: issued at 1000, it expires at
    // 1301.
    EXPECT_EQ(claims["exp"].get<int64_t>() - claims["iat"].get<int64_t>(), 301);
    const std::string nonce = claims["nonce"];
    // The nonce has the length of the user id plus 12. For "apple.1" that is 7 + 12 = 19, and the
    // letters and digits checked below start at index 7. The size is asserted first because that
    // check steps 7 characters into the string.
    ASSERT_EQ(nonce.size(), std::string("apple.1").size() + 12);
    EXPECT_TRUE(std::all_of(nonce.begin() + 7, nonce.end(),
                            [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }));

    // Works from the user id the sign-in stored on the player; no sheet is shown and no new code
    // or identity token exists to send.
    c->AppleLoginQuick();
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 2; }));
    const std::string quick = rt::URLVariables(web.requests()[1].body).get("token").value();
    EXPECT_TRUE(VerifyHs256(quick, key));
    // The claims must be left out altogether; an empty value would still count as contained.
    EXPECT_FALSE(ClaimsOf(quick).contains("code"));
    EXPECT_FALSE(ClaimsOf(quick).contains("idToken"));

    // Without a stored user id the quick route has nothing to sign for: it returns to page 1 and
    // the request count stays at 2.
    player->sAppleUserId.clear();
    c->AppleLoginQuick();
    EXPECT_EQ(shell->pages.back(), 1);
    EXPECT_EQ(web.requestCount(), 2u);
}

// A record reads "player id=device id". The list starts as "0=0", takes ids 1 and 2, and at id 3
// drops its oldest entry to stay at three.
TEST_F(LoginController, GuestLoginsKeepAtMostThreeDeviceRecords) {
    auto c = Show();
    // The replies are handed straight to the controller without a route before them, so the source
    // that marks a guest login is set by hand.
    player->sLoginFrom = MobileLoginUI::LOGIN_FROM_UDID;
    auto reply = [&](int64_t id) {
        // The player's id must match the one in the payload, because a reply for another player is
        // refused even with result 0.
        player->iHstID = id;
        c->Pkt_GWY2GCT_RSP_LOGIN(
            {{"proto", "GWY2GCT_RSP_LOGIN"},
             {"result", R"({"result":0})"},
             {"payload", rt::Json{{"hst_id", id},
                                  {"continuous_login", 6},
                                  {"encrypted_session_key", GrantedKey("K")}}
                             .dump()}});
    };
    const size_t saves = CallCount("SaveLocalSetting");
    reply(1);
    // The entry that was there before counts towards the three, so it is the first to go.
    EXPECT_EQ(mainInfo->getProperty("mUIDRecord").toJson(), rt::Json({"0=0", "1=UDID-A"}));
    reply(1);  // known: nothing added, order kept, still saved
    reply(2);
    reply(3);
    EXPECT_EQ(mainInfo->getProperty("mUIDRecord").toJson(),
              rt::Json({"1=UDID-A", "2=UDID-A", "3=UDID-A"}));
    // Four replies give four saves: the repeated id changes no record but is saved all the same.
    EXPECT_EQ(CallCount("SaveLocalSetting"), saves + 4);
    EXPECT_EQ(player->continuousLogin, 6);

    // An Android device without a UDID still logs in and is saved, and the list does not grow past
    // its three records.
    lobby->sPlatform = "android";
    lobby->sDeviceUDID = "";
    reply(4);
    EXPECT_EQ(mainInfo->getProperty("mUIDRecord").toJson().size(), 3u);
    EXPECT_EQ(CallCount("SaveLocalSetting"), saves + 5);
}

// The reply's counter is one lower than the number in the event name: 1 gives 2days, 6 gives 7days
// and 29 gives 30days. A value between these steps, such as 3, sends no event.
TEST_F(LoginController, DaysInARowReachTheAnalyticsServiceByTheirEventName) {
    rt::NativeBridge bridge;
    // The fakes are installed before the analytics object is started, so that its start finds a
    // service to talk to and its calls are logged.
    rt::FakeServices::installAll(bridge);
    auto analytics = std::make_shared<MobileKit::FirebaseAnalyticsAPI>("ios");
    ASSERT_EQ(analytics->DoInit(), "InitFinish");
    analytics->BuildFirebaseAnalytics();
    // The controller reaches analytics through this property of the shell.
    shell->setDynamicProperty("g_mFirebaseAnalyticsAPI", rt::Value(analytics));
    auto c = Show();
    player->iHstID = 9;
    for (int days : {1, 3, 6, 29})
        c->Pkt_GWY2GCT_RSP_LOGIN(
            {{"proto", "GWY2GCT_RSP_LOGIN"},
             {"result", R"({"result":0})"},
             {"payload", rt::Json{{"hst_id", 9},
                                  {"continuous_login", days},
                                  {"encrypted_session_key", GrantedKey("K")}}
                             .dump()}});
    std::vector<std::string> names;
    // Reads what arrived at the fake service rather than what the controller meant to send. The
    // first argument of logEvent is the event name.
    for (const auto& args :
         rt::FakeServices::find(bridge, rt::native::analytics::kFirebaseId)->argsOf("logEvent"))
        names.push_back(args[0].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"continuous_login_2days", "continuous_login_7days",
                                               "continuous_login_30days"}));
    // The advertising trace goes out along with the analytics event, so 3 days in a row is left
    // out here too.
    EXPECT_EQ(CallCount("DoADAPITrace(OrbLoginContinuous_"), 3u);
}

// A number that does not fit a signed 64-bit integer reads as if the field were not there. For the
// result this refuses the login; for a balance it gives 0 and the login goes on.
TEST_F(LoginController, NumbersBeyondSixtyFourBitsInTheLoginReplyCountAsAbsent) {
    auto c = Show();
    player->iHstID = 9;
    // Starts at a value other than 0, so the 0 expected at the end must have been written by the
    // reply.
    player->iPlayCoin = 5;
    // Result and payload are nested objects here, while the gateway scripts send them as JSON
    // text; the handler takes both forms.
    c->Pkt_GWY2GCT_RSP_LOGIN(rt::Json::parse(
        R"({"proto":"GWY2GCT_RSP_LOGIN","result":{"result":1e40},"payload":{"hst_id":9}})"));
    EXPECT_FALSE(EnteredLobby());  // no result 0
    EXPECT_EQ(LastBox()->text, "M5");
    // The point value is 2^64 - 1, which fits an unsigned 64-bit number but is above the signed
    // maximum of 9223372036854775807.
    rt::Json big = rt::Json::parse(R"({"proto":"GWY2GCT_RSP_LOGIN","result":{"result":0},
        "payload":{"hst_id":9,"coin":1e300,"point":18446744073709551615,"pic_type":-2.5}})");
    // The granted key comes from a helper, so it can't be part of the raw text above.
    big["payload"]["encrypted_session_key"] = GrantedKey("K");
    c->Pkt_GWY2GCT_RSP_LOGIN(big);
    EXPECT_TRUE(EnteredLobby());
    EXPECT_EQ(player->iPlayCoin, 0);
    EXPECT_EQ(player->iPoint, 0);
    // A fraction is no whole number: it reads as 0 like every other mistyped field.
    EXPECT_EQ(player->iPicType, 0);
}

// A null or text where another type belongs costs that one field and not the login. The field is
// emptied and named once in the shell's messages, while its neighbours keep their values.
TEST_F(LoginController, MistypedLoginFieldsReadEmptyAndTheLoginGoesOn) {
    player->iPlayCoin = 5;
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::text(WebOk(Ticket(3))));
    // The extra object overrides fields of the scripted payload; those not named, such as the
    // points of 7, are sent as usual.
    ScriptGateway(3, "K3", rt::Json{{"hst_nickname", nullptr}, {"coin", "lots"}});
    auto c = Show();
    c->UDIDLogin();
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    EXPECT_EQ(player->iPlayCoin, 0);
    EXPECT_EQ(player->sUDIDNickName, "");
    EXPECT_EQ(player->iPoint, 7);
    for (const char* key : {"hst_nickname", "coin"}) {
        size_t named = 0;
        // Adds 1 for a line that names the field, so the total also catches a warning shown twice.
        for (const auto& line : shell->shown)
            named += line.find("GWY2GCT_RSP_LOGIN payload: field \"" + std::string(key) + "\"") !=
                     std::string::npos;
        EXPECT_EQ(named, 1u) << key;
    }
}

// The ticket carries accountLink=2 and this device's own UDID. The typed account and password, and
// the nickname from the gateway, are then kept as the guest account too.
TEST_F(LoginController, ALinkedAccountBecomesTheDevicesGuestAccount) {
    web.on("/mobile/cc/imgcheck.php", [this](const testkit::LoggedRequest& r) {
        // One address serves two steps: the GET is the handshake and must return four words, and
        // the POST that follows is the login form.
        if (r.method == "GET") return testkit::Reply::text("a b c d");
        return testkit::Reply::text(WebOk(Ticket(9, "&accountLink=2&udid=UDID-A")));
    });
    ScriptGateway(9, "K9");
    auto c = Show();
    c->OrbiconLogin({"linked", "pw9"});
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    EXPECT_EQ(player->sUDIDAccount, "linked");
    EXPECT_EQ(player->sUDIDPassword, "pw9");
    EXPECT_EQ(player->sUDIDNickName, "Nick");
}

TEST_F(LoginController, ASilentGatewayTripsTheReplyWatchOfTheKeyRequest) {
    gateway.setSilent(true);
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::text(WebOk(Ticket(3))));
    auto c = Show();
    c->UDIDLogin();
    // Waiting for this packet shows that the web login is over, so the watch that trips below is
    // the one on the gateway's reply.
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_PUBLIC_KEY"));
    // The watch still holds after 40 steps of 1000 and trips on the 41st, so both sides of the
    // limit are pinned.
    for (int i = 0; i < 40; ++i) loop.advance(1000);
    EXPECT_FALSE(shell->called("bcWatchManTimeoutProc RevPacket"));
    loop.advance(1000);
    EXPECT_TRUE(shell->called("bcWatchManTimeoutProc RevPacket"));
    EXPECT_TRUE(Blocked());  // the shell's time-out box takes over from here
}

// ---- password reset ----------------------------------------------------------------------------

struct ResetCase {
    // Steps 1, 2 and 3 are SendEmail, SendAuthcode and SendPassword.
    int step;  // 1, 2, 3
    std::string body;
    std::string box;  // "" when none
    // The value of g_RePassWordStatus afterwards, which is the last step completed. Step 2 starts
    // from 1 and leaves 2 on success; finishing step 3 sets it back to 0.
    int32_t stepAfter;
    int32_t frameAfter;  // of the view's reset panel, which shows step n on frame n + 1
};

TEST_F(LoginController, PasswordResetRepliesByStep) {
    // Status 101 is success in all three steps. The last row has to be a step 3 row that sends the
    // form, because the checks after the loop read the last request.
    const ResetCase cases[] = {
        {1, R"({"status":101})", "", 1, 3},
        {1, R"({"status":404})", "no email", 0, 2},
        {1, R"({"status":400})", "system error other", 0, 2},
        {1, "", "M5 (data:null)", 0, 2},
        {2, R"({"status":101})", "", 2, 4},
        {2, R"({"status":400})", " รหัสไม่ถูกต้องกรุณาลองอีกครั้ง", 1, 3},
        {2, R"({"status":404})", "Error", 1, 3},
        {3, R"({"status":101})", "ตั้งรหัสใหม่สำเร็จ", 0, 1},
        {3, R"({"status":404})", "account not found", 2, 4},
        {3, R"({"status":400})", "", 2, 4},
        {3, "oops", "M5", 0, 4},
    };
    // The handler reads this by reference, so setting it per row changes the answer without
    // registering the address again.
    std::string body;
    auto handler = [&body](const testkit::LoggedRequest&) { return testkit::Reply::text(body); };
    // Steps 1 and 2 share this address; the new password goes to the second one.
    web.on("/ci/index.php/th/authcode", handler);
    web.on("/ci/index.php/th/password", handler);
    auto c = Show();
    player->sSetEmail = "a@b.c";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.body + " step " + std::to_string(k.step));
        body = k.body;
        shell->boxes.clear();
        // Cleared because the wait below looks for page 1 and would otherwise be met by the row
        // before.
        shell->pages.clear();
        // Puts controller and panel where the previous step would have left them, so rows don't
        // depend on one another: step 3 starts from status 2 on frame 4.
        c->g_RePassWordStatus = k.step - 1;
        ResetPanel()->setVisible(true);
        ResetPanel()->gotoAndStop(rt::Value(k.step + 1));
        // The spaces are there to be trimmed. The controller keeps the code for step 3, whose form
        // is checked for "1234" after the loop.
        if (k.step == 2) Field("in_txt")->setText(" 1234 ");
        if (k.step == 3) TypePasswords("secret1", "secret1");
        const size_t before = web.requestCount();
        if (k.step == 1) c->SendEmail();
        if (k.step == 2) c->SendAuthcode();
        if (k.step == 3) c->SendPassword();
        // The return to page 1 marks the end of the step, on success as well as on failure.
        ASSERT_TRUE(
            loop.pumpUntil([&] { return !shell->pages.empty() && shell->pages.back() == 1; }));
        ASSERT_EQ(web.requestCount(), before + 1);
        if (k.box.empty()) {
            EXPECT_TRUE(shell->boxes.empty());
        } else {
            ASSERT_FALSE(shell->boxes.empty());
            EXPECT_EQ(LastBox()->text, k.box);
        }
        EXPECT_EQ(c->g_RePassWordStatus, k.stepAfter);
        EXPECT_EQ(ResetPanel()->currentFrame(), k.frameAfter);
        EXPECT_EQ(ResetPanel()->visible(), k.frameAfter != 1);  // a new password closes it
    }
    // The new-password request carries the token over the trimmed values.
    const auto last = web.requests().back();
    rt::URLVariables form(last.body);
    EXPECT_EQ(form.get("code"), "1234");
    // The token is the MD5 of e-mail, new password, salt and code joined in this order with
    // nothing between them.
    EXPECT_EQ(form.get("token"), rt::md5Hex("a@b.c" + std::string("secret1") +
                                            orb->Secrets().sPasswordResetSalt + "1234"));
}

// Six characters as typed count, however many bytes they take: Thai letters are three each.
TEST_F(LoginController, PasswordResetSendsNothingForShortOrDifferentPasswords) {
    // Serves the accepted pair at the end, whose form is read without any reply.
    web.on("/ci/index.php/th/password", testkit::Reply::silence());
    auto c = Show();
    // A request that goes out puts the loading page up first.
    const auto sends = [this] { return std::count(shell->pages.begin(), shell->pages.end(), 4); };
    // Too short, different in the last character, then three and five Thai letters. Those take 9
    // and 15 bytes, so a limit of six counted in bytes would let both through.
    for (const auto& [first, second] : {std::pair<std::string, std::string>{"12345", "12345"},
                                        {"123456", "123457"},
                                        {"กขค", "กขค"},
                                        {"กขคงจ", "กขคงจ"}}) {
        SCOPED_TRACE(first + " / " + second);
        TypePasswords(first, second);
        c->SendPassword();
        EXPECT_EQ(sends(), 0);
    }
    TypePasswords("กขคงจฉ", "กขคงจฉ");
    c->SendPassword();
    EXPECT_EQ(sends(), 1);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    // The Thai text comes back from the form unchanged after its trip through the encoding.
    EXPECT_EQ(rt::URLVariables(web.requests()[0].body).get("password"), "กขคงจฉ");
}

// A reset step still waiting when the login screen is released answers nothing afterwards: the
// next login's replies reach only that login.
TEST_F(LoginController, TheReleaseDropsTheResetStepsStillWaiting) {
    // With no answer, the e-mail step is still waiting when the screen is taken down.
    web.on("/ci/index.php/th/authcode", testkit::Reply::silence());
    web.on("/mobile/cc/imgcheck.php", [this](const testkit::LoggedRequest& r) {
        if (r.method == "GET") return testkit::Reply::text("ab cd ef gh");
        return testkit::Reply::text(WebOk(Ticket(4321)));
    });
    ScriptGateway(4321, "SESSION-KEY-1");
    auto c = Show();
    player->sSetEmail = "a@b.c";
    c->SendEmail();
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    // Removing the screen is the release. The same controller is then added again, so a step left
    // over from before would still find a live object to answer.
    shell->removeChild(c.get());
    shell->addChild(c);
    shell->boxes.clear();
    shell->pages.clear();
    c->BtnCallFunction(1, 1, {"player@x", "pw"});
    // One reset request, then the handshake and the form of the new login.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 3; }));
    // The released step must not lift the block that now belongs to the running login.
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    EXPECT_TRUE(shell->boxes.empty());
}

TEST_F(LoginController, AnUnreachableResetServiceNamesTheStep) {
    web.on("/ci/index.php/th/authcode", testkit::Reply::resetConnection());
    auto c = Show();
    player->sSetEmail = "a@b.c";
    // SendAuthcode is step 2, and that number follows M10 in the box.
    c->SendAuthcode();
    ASSERT_TRUE(loop.pumpUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(LastBox()->text, "M10 2");
    EXPECT_EQ(c->g_RePassWordStatus, 0);
}

}  // namespace
}  // namespace logintest
