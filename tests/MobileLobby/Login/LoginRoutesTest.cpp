// The login routes end to end: the controller against the test web login service and the test
// gateway, through the real core's socket, queue and watches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../../BasicClient/GatewayHelpers.h"
#include "LoginShell.h"
#include "runtime/io/Encoding.h"
#include "testkit/TestCertificates.h"

namespace logintest {
namespace {

// One reply of a login service and the way the route must end on it: the box with its type and
// text, and the page left showing.
struct ReplyCase {
    const char* name;
    std::string body;
    std::string boxType, boxText;
    // The page shown last. In these tables a Normal box leaves page 1, while a Relogin box leaves
    // page 2 after the web login and page 4, the loading page, after the handshake.
    int32_t lastPage;
};

// Adds a helper for the table tests, in which one handler serves a row's reply and the route has
// to end with a box and an unblocked screen.
class LoginRoutes : public LoginFixture {
protected:
    // Runs `start` with the service answering the case's body; the route ends with its box.
    void ExpectRouteEnds(const ReplyCase& k, std::string& body,
                         const std::function<void()>& start) {
        SCOPED_TRACE(k.name);
        // Set before the route starts, because the web handler reads this string when the request
        // arrives.
        body = k.body;
        // The box of the row before would otherwise end the wait at once.
        shell->boxes.clear();
        start();
        ASSERT_TRUE(loop.pumpUntil([&] { return !shell->boxes.empty(); }));
        EXPECT_EQ(LastBox()->type, k.boxType);
        EXPECT_EQ(LastBox()->text, k.boxText);
        EXPECT_EQ(shell->pages.back(), k.lastPage);
        EXPECT_FALSE(Blocked());
    }
};

// Follows one login all the way: the GET fetches four words, the POST sends the form with a
// checksum over them, the ticket in its reply names the gateway, and the gateway gives its public
// key and then accepts the login.
TEST_F(LoginRoutes, AccountLoginRunsTheHandshakeTheWebLoginAndTheGatewayLogin) {
    // The handshake and the login form share this address and are told apart by their method.
    web.on("/mobile/cc/imgcheck.php", [this](const testkit::LoggedRequest& r) {
        if (r.method == "GET") return testkit::Reply::text("ab cd ef gh");
        return testkit::Reply::text(WebOk(Ticket(4321, "&login_seq=9&registerSource=orb.ios")));
    });
    ScriptGateway(4321, "SESSION-KEY-1");
    auto c = Show();
    // The & and the space would break up or change the password if the form were not encoded.
    c->BtnCallFunction(1, 1, {"player@x", "p&w d"});
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));

    auto reqs = web.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].method, "GET");
    rt::URLVariables form(reqs[1].body);
    EXPECT_EQ(form.get("account"), "player@x");
    EXPECT_EQ(form.get("password"), "p&w d");  // percent-encoded in the body, intact here
    // The hashed text is "abcd", the letters of the handshake's first two words, then the salt,
    // then the whole handshake reply with its spaces.
    const std::string digest =
        rt::md5Hex("abcd" + orb->Secrets().sLoginHandshakeSalt + "ab cd ef gh");
    // The digest is sent with its first three characters moved to the end, as "abcdef" would
    // become "defabc".
    EXPECT_EQ(form.get("checkSum"), digest.substr(3) + digest.substr(0, 3));
    EXPECT_EQ(form.get("platform"), "orb.ios");
    EXPECT_EQ(form.get("udid"), "UDID-A");
    // An id the device lacks is sent as the text "null", and the same text goes into the md5 field
    // below.
    EXPECT_EQ(form.get("androidId"), "null");
    // The time is taken from the form itself, since the test can't know when the controller read
    // the clock.
    EXPECT_EQ(form.get("md5"), rt::md5Hex("UDID-Anull" + form.get("ts").value_or("") +
                                          orb->Secrets().rsaKey.currentP));

    auto login = gateway.expectPacket(loop, "GCT2GWY_REQ_LOGIN");
    ASSERT_TRUE(login);
    // The id and the one-time password come from the ticket, which ties the gateway login to the
    // web login before it.
    EXPECT_EQ((*login)["hst_id"], 4321);
    EXPECT_EQ((*login)["one_time_pass"], "OTP1");
    EXPECT_EQ((*login)["device_platform"], "IOS");
    // A login without a hand-over presents the default key. The gateway's reply then grants the
    // session's own key, which is checked in the local settings below.
    EXPECT_EQ((*login)["encrypted_session_key"], orb->Secrets().sDefaultEncryptedSessionKey);
    EXPECT_EQ(lobby->sServerPublicKey, "GWKEY");
    EXPECT_EQ(shell->bc_g_mLocalSetting->sSessionKey, "SESSION-KEY-1");
    EXPECT_EQ(player->sLoginFrom, MobileLoginUI::LOGIN_FROM_ACCOUNT_PASSWORD);
    EXPECT_EQ(player->sFBUid, "-1");
    EXPECT_EQ(player->sIsPC, "0");
    // The ticket's login_seq arrives here as a number.
    EXPECT_EQ(mainInfo->getProperty("iLoginNumber").toInt(), 9);
    EXPECT_EQ(shell->bc_g_mGCTParam->sNickname, "Nick");
    EXPECT_EQ(player->iPlayCoin, 5'000'000'000);  // balances pass 2^31
    EXPECT_EQ(player->sMemberLevel, "VIP");
    EXPECT_EQ(player->iMemberLVIndex, lobby->GetMemberLVIndex("VIP"));
    EXPECT_EQ(mainInfo->getProperty("mMemberList").toJson()["4"], "VIP4");
    // The level lookup gives -1 for a name it does not know, even though "VIP4" stands in the
    // member list under "4".
    EXPECT_EQ(lobby->GetMemberLVIndex("VIP4"), -1);
    EXPECT_EQ(CallCount("DoADAPITrace"), 0u);  // two days in a row sends no event
    EXPECT_TRUE(mainInfo->getProperty("bFirstLogin").toBool());
}

// The account text is cut at its equals signs: "me" is the account, "debugview" the command, and
// the "x" after it is not passed along.
TEST_F(LoginRoutes, AnAccountWithACommandRunsItAndLogsInWithThePartBefore) {
    // Only what happens before the first reply matters here, so the handshake stays unanswered.
    web.on("/mobile/cc/imgcheck.php", testkit::Reply::silence());
    auto c = Show();
    c->OrbiconLogin({"me=debugview=x", "pw"});
    EXPECT_EQ(player->sMyAccount, "me");
    EXPECT_EQ(CallCount("DoSpecialCommand(debugview)"), 1u);
}

// Either field being empty is enough to stop the route before the handshake. The request count
// covers both calls, the box the second.
TEST_F(LoginRoutes, EmptyAccountOrPasswordSendsNothing) {
    auto c = Show();
    c->OrbiconLogin({"", "pw"});
    c->OrbiconLogin({"me", ""});
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->text, "M6");
    EXPECT_EQ(web.requestCount(), 0u);
}

// Replies that are no usable acceptance end at the web login, with the service's own reason if it
// gives one and M5 otherwise.
TEST_F(LoginRoutes, WebLoginRefusalsAndBrokenRepliesEndTheRouteWithTheirBox) {
    // The result may be a number or a text, as 703 and "102" show. A reply without one is named by
    // code 2, an empty reason counts as none, and 503 leads to the Relogin box.
    const ReplyCase cases[] = {
        {"empty", "", "Normal", "M5 (data:null)", 1},
        {"not json", "<html>", "Normal", "M5", 1},
        {"maintenance", R"({"result":503,"reason":"later"})", "Relogin", "later", 2},
        {"refused", R"({"result":"102","reason":"banned"})", "Normal", "banned", 1},
        {"no result", R"({"reason":"x"})", "Normal", "M5(code:2)", 1},
        {"refused without a reason", R"({"result":703})", "Normal", "M5", 1},
        {"maintenance without a reason", R"({"result":503,"reason":""})", "Relogin", "M5", 2},
    };
    std::string body;
    web.on("/mobile/cc/androidIdLogin.php",
           [&body](const testkit::LoggedRequest&) { return testkit::Reply::text(body); });
    auto c = Show();
    for (const auto& k : cases)
        ExpectRouteEnds(k, body, [&] {
            // The block has to be in place when the call returns, before the loop has run; the
            // helper later checks that it was lifted.
            c->UDIDLogin();
            EXPECT_TRUE(Blocked());
        });
    // No row carried a ticket, so none may have opened a connection.
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

// In order: no address, no port, port 0, a port above 65535, one too large for 32 bits, and one
// with a letter after its digits.
TEST_F(LoginRoutes, ATicketWithoutItsOwnGatewayEndsTheRoute) {
    // Each would otherwise reconnect to the address the core used last.
    const char* tickets[] = {"pass=P&id=55&port=9000",
                             "pass=P&id=55&ip=127.0.0.1",
                             "pass=P&id=55&ip=127.0.0.1&port=0",
                             "pass=P&id=55&ip=127.0.0.1&port=70000",
                             "pass=P&id=55&ip=127.0.0.1&port=99999999999",
                             "pass=P&id=55&ip=127.0.0.1&port=90x"};
    // Logs the connect calls with their arguments, which are compared further down.
    Record("bcDoSocketConnect");
    auto c = Show();
    for (const char* t : tickets) {
        SCOPED_TRACE(t);
        shell->boxes.clear();
        // The ticket is handed over without the route that would block the screen, so the flag is
        // set by hand. Otherwise the Blocked() check below would hold whatever the code did.
        mainInfo->setDynamicProperty("bBlockBackKey", rt::Value(true));
        // The ticket arrives Base64 encoded, as it does in a web login reply.
        c->GetLoginURLInfo(com::utils::Base64::encode(t));
        ASSERT_NE(LastBox(), nullptr);
        EXPECT_EQ(LastBox()->text, "M5 (ticket)");
        EXPECT_EQ(shell->pages.back(), 1);
        EXPECT_FALSE(Blocked());
    }
    EXPECT_EQ(CallCount("bcDoSocketConnect("), 0u);
    // The highest valid port is accepted, which fixes the upper limit from both sides together
    // with 70000 above.
    c->GetLoginURLInfo(com::utils::Base64::encode("pass=P&id=55&ip=127.0.0.1&port=65535"));
    EXPECT_EQ(CallCount("bcDoSocketConnect(false,127.0.0.1,65535)"), 1u);
}

// A JSON object in place of the words is an error from the service and shows its reason, or M0
// without one. Plain text has to hold four words, so "a b c" fails as well.
TEST_F(LoginRoutes, HandshakeFailuresEndTheAccountRoute) {
    const ReplyCase cases[] = {
        {"json error", R"({"reason":"busy"})", "Relogin", "busy", 4},
        {"json error without a reason", "{}", "Relogin", "M0", 4},
        {"empty", "", "Normal", "M0", 1},
        {"three words", "a b c", "Normal", "M0", 1},
    };
    std::string body;
    web.on("/mobile/cc/imgcheck.php",
           [&body](const testkit::LoggedRequest&) { return testkit::Reply::text(body); });
    auto c = Show();
    for (const auto& k : cases) ExpectRouteEnds(k, body, [&] { c->OrbiconLogin({"me", "pw"}); });
    // One GET per row makes four; a login form sent after a failed handshake would raise the
    // count.
    EXPECT_EQ(web.requestCount(), 4u);  // no web login request followed
}

// A broken connection is told apart from an empty reply: it shows M1 here, while an empty body
// shows M5 (data:null).
TEST_F(LoginRoutes, AnUnreachableServiceShowsTheRequestFailure) {
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::resetConnection());
    auto c = Show();
    c->UDIDLogin();
    ASSERT_TRUE(loop.pumpUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(LastBox()->text, "M1");
    EXPECT_EQ(shell->pages.back(), 1);
    EXPECT_FALSE(Blocked());
}

// The watch on the web reply has the same limit as the one on the gateway: 40 steps of 1000 pass
// quietly and the 41st trips it.
TEST_F(LoginRoutes, ASilentWebServiceTripsTheReplyWatch) {
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::silence());
    auto c = Show();
    c->UDIDLogin();
    // The request must have reached the server before time is moved on, so that the watch runs on
    // a request already waiting for its reply.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    for (int i = 0; i < 40; ++i) loop.advance(1000);
    EXPECT_FALSE(shell->called("bcWatchManTimeoutProc RevPacket"));
    loop.advance(1000);
    EXPECT_TRUE(shell->called("bcWatchManTimeoutProc RevPacket"));
}

// On Android the guest login is identified by the Android id. The UDID is empty there and goes out
// as the text "null".
TEST_F(LoginRoutes, GuestLoginOnAndroidSendsNullUdidAndTheAndroidIdAsItIs) {
    lobby->sPlatform = "android";
    lobby->sDeviceUDID = "";
    lobby->sAndroidID = "1234567";
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::silence());
    auto c = Show();
    c->BtnCallFunction(0, 0, {"", ""});
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    rt::URLVariables form(web.requests()[0].body);
    EXPECT_EQ(form.get("udid"), "null");
    EXPECT_EQ(form.get("androidId"), "1234567");
    // The part before the dot names the route and the part after it the platform, as in orb.ios,
    // fb.ios and yahoo.ios.
    EXPECT_EQ(form.get("platform"), "udid.android");
    EXPECT_EQ(player->sLoginFrom, MobileLoginUI::LOGIN_FROM_UDID);
}

// With no device id to log in with, the guest route ends before it records a source or blocks the
// screen.
TEST_F(LoginRoutes, GuestButtonOnPcDoesNothing) {
    lobby->sPlatform = "pc";
    lobby->sDeviceUDID = "";
    auto c = Show();
    c->UDIDLogin();
    EXPECT_TRUE(player->sLoginFrom.empty());
    EXPECT_FALSE(Blocked());
}

// A single stored callback plays success, cancel and error. On success the user id and token go on
// to the web login; a cancel empties the saved source, which leaves the automatic login nothing to
// replay.
TEST_F(LoginRoutes, FacebookSignInLogsInAndACancelClearsTheSavedSource) {
    auto fb = std::make_shared<rt::Object>();
    rt::Callback answer;
    // Keeps the callback instead of opening the Facebook dialog, so the test gives the answers
    // itself.
    fb->setDynamicMethod("DoLogin", [&answer](const rt::Args& a) {
        answer = a[0].toCallback();
        return rt::Value();
    });
    shell->setDynamicProperty("g_mFBAPI", rt::Value(fb));
    web.on("/mobile/cc/facebookapplogin20.php", testkit::Reply::silence());
    auto c = Show();
    c->BtnCallFunction(0, 2, {"", ""});
    ASSERT_TRUE(answer);
    // The answer has two parts, the status text and an object with the details.
    answer(
        {rt::Value("LoginFinish"),
         rt::Value(rt::Json{
             {"sUserId", "fb9"}, {"sToken", "tok"}, {"sName", "Ann"}, {"sBusinessData", "[]"}})});
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }));
    rt::URLVariables form(web.requests()[0].body);
    EXPECT_EQ(form.get("userid"), "fb9");
    EXPECT_EQ(form.get("accesstoken"), "tok");
    EXPECT_EQ(form.get("platform"), "fb.ios");
    EXPECT_EQ(player->sLoginFrom, MobileLoginUI::LOGIN_FROM_FACEBOOK);

    // The web login is still waiting at this point, so the cancel also has to lift its block.
    answer({rt::Value("LoginCancel"), rt::Value(rt::Json::object())});
    EXPECT_TRUE(player->sLoginFrom.empty());
    EXPECT_FALSE(Blocked());
    answer({rt::Value("LoginError"), rt::Value(rt::Json::object())});
    EXPECT_EQ(LastBox()->text, "M4");
}

// Yahoo logs in on a web page, and the result comes back as the address that page ends on. It
// counts only if the address is the login service's own finish page.
TEST_F(LoginRoutes, YahooHandBackCountsOnlyOnTheLoginServicesOwnPage) {
    web.on("/x", testkit::Reply::text(""));
    ScriptGateway(77, "K");
    auto c = Show();
    c->BtnCallFunction(0, 3, {"", ""});
    ASSERT_EQ(CallCount("ShowStageWebView("), 1u);
    // The page gets the device id and platform in its address, since the controller sends no form
    // on this route.
    EXPECT_NE(shellCalls.back().find("udid=UDID-A&platform=yahoo.ios"), std::string::npos);
    // A look-alike page on another host is refused.
    c->CheckYahooLoginProc("https://evil/mobile/mi/loginFinish.html?data=x");
    EXPECT_EQ(LastBox()->text, "M5 (url)");
    // The refused address must not lead to a connection either.
    EXPECT_EQ(gateway.connectionCount(), 0u);
    // The finish page carries a JSON reply in its data parameter with the ticket under "url". It
    // is escaped because the JSON's quotes and the ticket's own signs would otherwise break the
    // query.
    const std::string reply = rt::Json{{"result", 101}, {"url", Ticket(77)}}.dump();
    c->CheckYahooLoginProc(paths->sLoginRegistSuccessUrl + "?data=" + rt::escape(reply));
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
}

// The gateway gives the key and then refuses the login. The player sees the reason in Thai or the
// generic M5, while result_msg goes to the server's log.
TEST_F(LoginRoutes, GatewayRefusalShowsTheReasonInTheGatewayLanguage) {
    gateway.onPacket("GCT2GWY_REQ_PUBLIC_KEY", [](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_PUBLIC_KEY"}, {"public_key", "K"}}.dump()};
    });
    std::string result;
    // The result is read by reference, so the loop changes the answer between cases. The player id
    // 999 differs from the ticket's 5, which is why even result 0 is refused in the last case.
    gateway.onPacket("GCT2GWY_REQ_LOGIN", [&result](const rt::Json&) {
        return std::vector<std::string>{rt::Json{
            {"proto", "GWY2GCT_RSP_LOGIN"},
            {"result", result},
            {"payload", R"({"hst_id":999})"},
            {"result_msg", "bad pass"}}.dump()};
    });
    // The reason is JSON text inside JSON, with one entry per language; the "th" entry is the one
    // shown.
    const std::pair<std::string, std::string> cases[] = {
        {rt::Json{{"result", -3}, {"reason", R"({"th":"ไม่ผ่าน","en":"no"})"}}.dump(), "ไม่ผ่าน"},
        {rt::Json{{"result", -3}}.dump(), "M5"},
        {rt::Json{{"result", 0}}.dump(), "M5"},  // accepted for another player id
    };
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::text(WebOk(Ticket(5))));
    auto c = Show();
    // Reports reach the server only from a release build whose version is the reported one.
    auto& gct = *shell->bc_g_mGCTParam;
    gct.bDebugMode = false;
    gct.sReportClientVer = gct.sClientVer;
    for (const auto& [r, text] : cases) {
        SCOPED_TRACE(r);
        result = r;
        shell->boxes.clear();
        // The gateway's log keeps the reports of earlier cases, so the wait below looks for one
        // more than there were.
        const size_t reportsBefore = coretest::reportLines(gateway).size();
        gct.iCriticalErrorT1 = -1e12;  // each case is its own report, past the rate limit
        // Closes the link the last case left open, so that each login connects anew. The loop must
        // run until the client has noticed, or the next login would start on the old link.
        if (shell->bcGetSocketConnected()) {
            gateway.closeClient();
            ASSERT_TRUE(loop.pumpUntil([&] { return !shell->bcGetSocketConnected(); }));
        }
        c->UDIDLogin();
        // On a failure this prints the shell's calls and the gateway's traffic, which show where
        // the login stopped.
        ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); }))
            << ::testing::PrintToString(shell->calls) << gateway.connectionCount()
            << ::testing::PrintToString(gateway.received());
        EXPECT_EQ(LastBox()->text, text);
        EXPECT_EQ(shell->pages.back(), 1);
        EXPECT_FALSE(Blocked());
        // The refusal is reported to the server log through the real report path.
        ASSERT_TRUE(
            loop.pumpUntil([&] { return coretest::reportLines(gateway).size() > reportsBefore; }));
        // The gateway's own message is found in the report and not in the box.
        EXPECT_NE(coretest::reportLines(gateway).back().find("bad pass"), std::string::npos);
        EXPECT_FALSE(EnteredLobby());
    }
}

// Inner texts nested 300,000 levels deep (600 KB, far under the frame limit) are unreadable like
// any text that is not JSON: the login is refused with the generic box and the client stays up.
TEST_F(LoginRoutes, AnInnerTextNestedFarTooDeepIsRefusedAsUnreadable) {
    gateway.onPacket("GCT2GWY_REQ_PUBLIC_KEY", [](const rt::Json&) {
        return std::vector<std::string>{
            rt::Json{{"proto", "GWY2GCT_RSP_PUBLIC_KEY"}, {"public_key", "K"}}.dump()};
    });
    // Brackets that match, so the text is well formed and only its depth is unusual.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    // The same depth with objects: 300,000 times five characters, the 1, and the closing braces,
    // about 1.8 MB.
    const std::string deepObject = [] {
        std::string t;
        for (int i = 0; i < 300000; ++i) t += "{\"a\":";
        return t + "1" + std::string(300000, '}');
    }();
    struct Case {
        std::string result, payload;
    };
    // The deep text is tried as the payload, as the result and as the reason within a result. The
    // reason is a quoted text, and the bracket version fits there without escaping because it
    // holds no quotes.
    const Case cases[] = {
        {R"({"result":0})", deep},
        {R"({"result":0})", deepObject},
        {deep, R"({"hst_id":5})"},
        {R"({"result":-3,"reason":")" + deep + R"("})", R"({"hst_id":5})"},
    };
    // Shared between the loop, which counts with it, and the gateway handler, which uses it to
    // pick the reply.
    std::size_t at = 0;
    gateway.onPacket("GCT2GWY_REQ_LOGIN", [&](const rt::Json&) {
        const Case& c = cases[at];
        return std::vector<std::string>{rt::Json{{"proto", "GWY2GCT_RSP_LOGIN"},
                                                 {"result", c.result},
                                                 {"payload", c.payload},
                                                 {"result_msg", "too deep"}}
                                            .dump()};
    });
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::text(WebOk(Ticket(5))));
    auto c = Show();
    for (at = 0; at < std::size(cases); ++at) {
        SCOPED_TRACE(at);
        shell->boxes.clear();
        if (shell->bcGetSocketConnected()) {
            gateway.closeClient();
            ASSERT_TRUE(loop.pumpUntil([&] { return !shell->bcGetSocketConnected(); }));
        }
        c->UDIDLogin();
        ASSERT_TRUE(RunUntil([&] { return !shell->boxes.empty(); }));
        EXPECT_EQ(LastBox()->text, "M5");
        EXPECT_EQ(shell->pages.back(), 1);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(EnteredLobby());
        // Refusing the login does not cost the connection: the client is still linked to the
        // gateway afterwards.
        EXPECT_TRUE(shell->bcGetSocketConnected());
    }
}

// A login handed over from another game brings gateway, player id and key with it, so the web
// login is skipped and the connection starts as soon as the screen is shown.
TEST_F(LoginRoutes, AHandedOverLoginConnectsAtOnceWithTheLinksKey) {
    // A saved guest login is set up as well, to show that the hand-over takes its place.
    lobby->bDoAutoLogin = true;
    player->sLoginFrom = MobileLoginUI::LOGIN_FROM_UDID;
    mainInfo->setDynamicProperty("bIsChangeGame", rt::Value(true));
    // Address and port are those of the test gateway, since a hand-over to another one is dropped.
    // The password is Base64 encoded and is decoded on arrival.
    mainInfo->setDynamicProperty(
        "mChangeGameData", rt::Value(rt::Json{{"ip", "127.0.0.1"},
                                              {"port", gateway.port()},
                                              {"id", 31},
                                              {"key", "LINKKEY"},
                                              {"account", "acc"},
                                              {"password", com::utils::Base64::encode("secret")},
                                              {"loginfrom", "LOGIN_FROM_ACCOUNT_PASSWORD"}}));
    ScriptGateway(31, "S2");
    Show();
    EXPECT_EQ(CallCount("SaveLocalSetting"), 0u);  // saved only once the gateway accepts
    auto login = gateway.expectPacket(loop, "GCT2GWY_REQ_LOGIN");
    ASSERT_TRUE(login);
    // The link's key goes out where a login through the web service sends the default one.
    EXPECT_EQ((*login)["encrypted_session_key"], "LINKKEY");
    EXPECT_EQ(player->sMyPassword, "secret");
    // What the link lacks is empty, never the text "null" on the screen's fields and buttons.
    EXPECT_EQ(player->sMyAccount, "acc");
    EXPECT_EQ(shell->bc_g_mGCTParam->sPlayerID, "31");
    for (const std::string* lacking : {&player->sUDIDNickName, &player->sUDIDAccount,
                                       &player->sUDIDPassword, &player->sFBUid, &player->sFBName,
                                       &player->sFBAccessToken})
        EXPECT_EQ(*lacking, "");
    EXPECT_EQ(web.requestCount(), 0u);  // the saved route did not run
    // Marks the hand-over as carried out.
    EXPECT_TRUE(mainInfo->getProperty("bHaveDoChangeGame").toBool());
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    EXPECT_EQ(CallCount("SaveLocalSetting"), 1u);
}

// A link that names a gateway other than the client's own is ignored as a whole: its flag is
// cleared, none of its fields reach the player, and the saved automatic login runs instead.
TEST_F(LoginRoutes, AHandOverToAnotherGatewayIsDropped) {
    web.on("/mobile/cc/androidIdLogin.php", testkit::Reply::silence());
    lobby->bDoAutoLogin = true;
    player->sLoginFrom = MobileLoginUI::LOGIN_FROM_UDID;
    mainInfo->setDynamicProperty("bIsChangeGame", rt::Value(true));
    mainInfo->setDynamicProperty("mChangeGameData", rt::Value(rt::Json{{"ip", "10.9.9.9"},
                                                                       {"port", 9000},
                                                                       {"id", 31},
                                                                       {"account", "acc"},
                                                                       {"loginfrom", "x"}}));
    Show();
    EXPECT_FALSE(mainInfo->getProperty("bIsChangeGame").toBool());
    EXPECT_TRUE(player->sMyAccount.empty());  // nothing of the link was taken
    EXPECT_EQ(player->sLoginFrom, MobileLoginUI::LOGIN_FROM_UDID);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));  // the saved route ran
    EXPECT_EQ(gateway.connectionCount(), 0u);
}


// The account login on the secure login service, with a plain server on another host beside it.
class SecureLoginRoutes : public LoginRoutes {
protected:
    // The base set-up comes first, because it provides the paths and the web server changed here.
    // The extra authority lets the loader accept the test's own certificate.
    void SetUp() override {
        LoginRoutes::SetUp();
        rt::URLLoader::setExtraCaFile(certs.caFile);
        // The host is written as "localhost" because that is the name the certificate was made
        // for.
        paths->sOrbiconLoginUrl = secure.url("/mobile/cc/imgcheck.php", "localhost");
        // The plain server would answer with a valid ticket, so a form that did get there would
        // show up as a login.
        web.on("/steal", testkit::Reply::text(WebOk(Ticket(4321))));
    }
    void TearDown() override {
        // The loader's setting is static and would carry over into later tests.
        rt::URLLoader::setExtraCaFile({});
        LoginRoutes::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The handshake answers; the form is redirected to `location`.
    void RedirectTheForm(const std::string& location) {
        // The location is captured by value, because the handler runs long after this call has
        // returned.
        secure.on("/mobile/cc/imgcheck.php", [location](const testkit::LoggedRequest& r) {
            if (r.method == "GET") return testkit::Reply::text("ab cd ef gh");
            // Status 307 keeps the method and the body, so following it means sending the account
            // and password again.
            return testkit::Reply::redirect(location, 307);
        });
    }
    // Members are initialised in the order they are declared: the folder has to exist before the
    // certificates are written to it, and the server needs the certificates. The process id keeps
    // test runs side by side out of each other's folder.
    std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("login-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    testkit::TestCertificates certs = testkit::TestCertificates::make(folder, {"localhost"});
    testkit::TestWebServer secure{certs.serverFiles()};
};

TEST_F(SecureLoginRoutes, TheAccountFormIsNeverRedirectedToPlainHttpOnAnotherHost) {
    RedirectTheForm(web.url("/steal"));
    auto c = Show();
    c->BtnCallFunction(1, 1, {"player@x", "pw-secret"});
    ASSERT_TRUE(loop.pumpUntil([&] { return !shell->boxes.empty(); }));
    EXPECT_EQ(LastBox()->text, "M1") << "the request failure box";
    EXPECT_EQ(web.requestCount(), 0u) << "the other server saw the form";
    // The handshake and the form that was answered with the redirect; nothing was sent after them.
    EXPECT_EQ(secure.requestCount(), 2u);
    EXPECT_FALSE(EnteredLobby());
    EXPECT_FALSE(Blocked());
}

// A redirect that keeps scheme, host and port is followed and the form is sent again, so the
// service can move its login page within its own address.
TEST_F(SecureLoginRoutes, ARedirectOnTheSameOriginStillLogsIn) {
    secure.on("/mobile/cc/login2.php", [this](const testkit::LoggedRequest& r) {
        rt::URLVariables form(r.body);
        // The ticket is given only if the account came along, so reaching the lobby shows that the
        // body survived the redirect.
        return testkit::Reply::text(form.get("account") == "player@x" ? WebOk(Ticket(4321))
                                                                       : "refused");
    });
    RedirectTheForm(secure.url("/mobile/cc/login2.php", "localhost"));
    ScriptGateway(4321, "SESSION-KEY-1");
    auto c = Show();
    c->BtnCallFunction(1, 1, {"player@x", "pw-secret"});
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    // The handshake, the form that was redirected, and the form on its new page.
    EXPECT_EQ(secure.requestCount(), 3u);
    EXPECT_EQ(web.requestCount(), 0u);
}

}  // namespace
}  // namespace logintest
