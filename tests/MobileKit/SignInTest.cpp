/*
 * Checks the Facebook, Apple and LINE sign-in APIs against fake platform services. The state of a
 * fake decides the outcome; a test then makes the request, advances the loop by 100 and expects a
 * single answer with the right status and record. Refusals that need no service are expected
 * before the loop moves. Several tests end by searching the collected debug lines for tokens and
 * user ids.
 */
#include <gtest/gtest.h>

#include "MobileKit/AppleSignInAPI.h"
#include "MobileKit/FBAPI.h"
#include "MobileKit/LineAPI.h"
#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct SignInTest : ::testing::Test, NativeFixture {
    // Status and record pairs in order of arrival, cleared before a step whose answers are to be
    // counted.
    std::vector<std::pair<std::string, rt::Json>> answers;
    MobileKit::NativeAPI::StatusCallback record() {
        return [this](std::string s, rt::Json r) { answers.emplace_back(s, r); };
    }
};

TEST_F(SignInTest, FacebookSignInAlwaysEndsInOneAnswer) {
    // Apart from Plain, a value names one departure from the fake's default behaviour or from the
    // normal settings.
    enum class Setup { Plain, SignedIn, Cancelled, Failed, NoGraph, NoBusinessIds, NoAppId };
    struct Case {
        Setup setup;
        const char* status;
        const char* msg;  // nullptr: no record
    };
    // A null message has two meanings here: with "LoginFinish" the record's fields are checked one
    // by one, and with "LoginError" the record itself must be null.
    const Case cases[] = {
        {Setup::Plain, "LoginFinish", nullptr},
        {Setup::SignedIn, "LoginFinish", nullptr},
        {Setup::Cancelled, "LoginCancel", "User cancelled sign-in"},
        {Setup::Failed, "LoginError", "Sign-in failed.[Error ID : 1]"},
        {Setup::NoGraph, "LoginError", "Facebook Graph不支援"},
        {Setup::NoBusinessIds, "LoginError", "Facebook /me 缺少 ids_for_business"},
        {Setup::NoAppId, "LoginError", nullptr},
    };
    for (const Case& c : cases) {
        // The trace shows the setup as its number, for instance 3 for Failed.
        SCOPED_TRACE(static_cast<int>(c.setup));
        // A new service is installed for each row, because the state changes below would otherwise
        // carry over and the login count would not start from zero.
        bridge.uninstall(n::signin::kFacebookId);
        bridge.install(std::string(n::signin::kFacebookId),
                       rt::FakeServices::make(n::signin::kFacebookId));
        // Fetched after the install so that it refers to the new service and not the removed one.
        auto fb = fake(n::signin::kFacebookId);
        if (c.setup == Setup::SignedIn) fb->state()["loggedIn"] = true;
        if (c.setup == Setup::Cancelled) fb->state()["loginAnswer"] = "cancelled";
        if (c.setup == Setup::Failed) fb->state()["loginAnswer"] = "failed";
        if (c.setup == Setup::NoGraph) fb->state()["graphSupported"] = false;
        // The sign-in itself still works here; it is the incomplete /me reply that turns the
        // result into an error.
        if (c.setup == Setup::NoBusinessIds) fb->state()["graph"]["/me"].erase("ids_for_business");
        answers.clear();
        MobileKit::FBAPI api("ios", lines());
        rt::Json settings =
            c.setup == Setup::NoAppId ? rt::Json::object() : rt::Json{{"sFacebookAppID", "app"}};
        api.DoInit(settings);
        EXPECT_EQ(api.GetReadyStatus(), c.setup != Setup::NoAppId);
        // Called even when the API is not ready, since that case too must produce one answer and
        // not silence.
        api.DoLogin(record());
        loop.advance(100);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.status);
        if (c.msg) {
            EXPECT_EQ(answers[0].second["sMsg"], c.msg);
        }
        if (std::string(c.status) == "LoginFinish") {
            // The business data is handed on as JSON text in a string, not as a nested object.
            EXPECT_EQ(answers[0].second["sBusinessData"], R"({"data":[{"id":"20001"}]})");
            EXPECT_EQ(answers[0].second["sUserId"], "10001");
            EXPECT_EQ(answers[0].second["sToken"], "fake-fb-token");
            EXPECT_EQ(answers[0].second["sName"], "Fake Player");
            // no second sign-in was shown when a user was signed in already
            EXPECT_EQ(fb->countOf("login"), c.setup == Setup::SignedIn ? 0u : 1u);
        } else if (!c.msg) {
            // Only the row without an app id gets here.
            EXPECT_TRUE(answers[0].second.is_null());
        }
        // Holds for all the rows, including the one whose initialisation was refused.
        EXPECT_FALSE(fb->state()["advertiserTracking"].get<bool>());
        api.Dispose(" Test");
    }
    // These values went to the callback on success or sit in the fake's data, and none of them may
    // appear in a debug line.
    for (const std::string& line : debug)
        for (const char* secret : {"fake-fb-token", "10001", "player@example.com", "20001"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SignInTest, FacebookGraphOutsideASignInGoesToTheAPICallback) {
    MobileKit::FBAPI api("ios", lines());
    ASSERT_EQ(api.DoInit(rt::Json{{"sFacebookAppID", "app"}}), "InitFinish");
    api.GetFriendList(record());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "GraphAPIError");  // no finished sign-in yet
    answers.clear();
    api.DoLogin(record());
    loop.advance(100);
    // Scripted after the sign-in, just in time for the friend request that reads it.
    fake(n::signin::kFacebookId)->state()["graph"]["/me/friends"] = {{"data", rt::Json::array()}};
    api.GetFriendList(record());
    loop.advance(100);
    // The first answer is the sign-in's and the second the friend list's, as nothing was cleared
    // in between.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].first, "GraphAPIComplete");
    // Answers without a loop turn.
    api.GetMyFBInfo(record());
    EXPECT_EQ(answers.back().first, "GetMyFBInfoSuccess");
    EXPECT_EQ(answers.back().second["sBusinessData"], R"({"data":[{"id":"20001"}]})");
    // The first call signs the user out, so the second finds nobody to sign out and reports an
    // error.
    api.DoLogout(record());
    api.DoLogout(record());
    EXPECT_EQ(answers[answers.size() - 2].first, "LogoutFinish");
    EXPECT_EQ(answers.back().first, "LogoutError");
    EXPECT_FALSE(api.ShareLink("http://x.test"));
}

TEST_F(SignInTest, AppleSignInNeedsIosAndCarriesTheCredential) {
    std::vector<rt::Json> records;
    // This API passes one record without a separate status argument; the status is its sStatus
    // field.
    auto keep = [&records](rt::Json r) { records.push_back(r); };
    MobileKit::AppleSignInAPI android("android", lines());
    // Initialisation succeeds on Android as well. Only the sign-in request is refused, and at
    // once.
    ASSERT_EQ(android.DoInit(), "InitFinish");
    android.LoginWithAppleId(keep);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["sStatus"], "NoSupportError");
    EXPECT_EQ(records[0]["sMessage"], "No Support");

    records.clear();
    MobileKit::AppleSignInAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    // Requested scopes are translated and unknown ones dropped: "FullName" becomes "name", "Email"
    // becomes "email", and "Phone" does not reach the service.
    ios.LoginWithAppleId(keep, rt::Value(rt::Json::array({"FullName", "Phone", "Email"})));
    EXPECT_EQ(fake(n::signin::kAppleId)->argsOf("login").back()[0],
              rt::Json::array({"name", "email"}));
    loop.advance(100);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["sStatus"], "AppleLoginSuccess");
    EXPECT_EQ(records[0]["sUser"], "000001.fake");
    EXPECT_EQ(records[0]["sIdentityToken"], "fake-id-token");
    EXPECT_EQ(records[0]["sAuthorizationCode"], "fake-code");

    records.clear();
    fake(n::signin::kAppleId)->state()["loginAnswer"] = "cancelled";
    ios.LoginWithAppleId(keep);
    loop.advance(100);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["sStatus"], "AppleLoginError");
    EXPECT_EQ(records[0]["errorID"], 1001);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with the error code in brackets.
    EXPECT_EQ(records[0]["sMessage"].get<std::string>().rfind("[1001] :: ", 0), 0u);
    for (const std::string& line : debug)
        for (const char* secret : {"fake-id-token", "fake-code", "000001.fake"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SignInTest, LineInitAnswersOnceByItsOutcome) {
    MobileKit::LineAPI noChannel("ios", lines());
    // Without a channel id the error comes at once and the API stays not ready.
    noChannel.DoInitLine(record(), rt::Json::object());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "InitError");
    EXPECT_FALSE(noChannel.GetReadyStatus());

    answers.clear();
    // A user who is already signed in turns the answer to the initialisation into "LoginSuccess"
    // with the token.
    fake(n::signin::kLineId)->state()["loggedIn"] = true;
    MobileKit::LineAPI api("ios", lines());
    api.DoInitLine(record(), rt::Json{{"sLineChannelID", "ch"}});
    EXPECT_TRUE(answers.empty());  // waits for the service's confirmation
    loop.advance(100);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "LoginSuccess");
    EXPECT_EQ(answers[0].second["sToken"], "fake-line-token");
    answers.clear();
    // A repeated call is answered directly and does not initialise the service again, as the count
    // of one below confirms.
    api.DoInitLine(record(), rt::Json{{"sLineChannelID", "ch"}});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "InitFinish");
    EXPECT_EQ(fake(n::signin::kLineId)->countOf("init"), 1u);
}

TEST_F(SignInTest, LineProfileAndTokenRequestsAnswerByTheServicesOutcome) {
    struct Case {
        const char* name;
        // The three requests share this signature, so one loop can run them all through a member
        // pointer.
        void (MobileKit::LineAPI::*op)(MobileKit::NativeAPI::StatusCallback);
        const char* answerKey;
        const char* ok;
        const char* fail;
        // The API's own text, expected in sMsg; the service's message travels beside it in
        // sOrgMsg.
        const char* failText;
        // Status given when no user is signed in, distinct from the one for a request that the
        // service failed.
        const char* refusal;
    };
    const Case cases[] = {
        {"profile", &MobileKit::LineAPI::GetUserProfile, "profileAnswer", "GetProfileSuccess",
         "GetProfileFail", "取得資訊失敗", "UserProfileError"},
        {"verify", &MobileKit::LineAPI::VerifyAccessToken, "verifyAnswer", "VerifyTokenSuccess",
         "VerifyTokenFail", "驗證金鑰失敗", "VerifyTokenError"},
        {"refresh", &MobileKit::LineAPI::RefreshAccessToken, "refreshAnswer", "RefreshToeknSuccess",
         "RefreshToeknFail", "更新金鑰失敗", "RefreshTokenError"},
    };
    auto line = fake(n::signin::kLineId);
    line->state()["refreshedToken"] = "fresh-line-token";
    MobileKit::LineAPI api("ios", lines());
    api.DoInitLine(record(), rt::Json{{"sLineChannelID", "ch"}});
    loop.advance(100);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Changed only in the fake, after the API was initialised, so the API has to ask the
        // service about the user at the time of the request.
        line->state()["loggedIn"] = false;
        answers.clear();
        (api.*k.op)(record());
        ASSERT_EQ(answers.size(), 1u);  // no user signed in: refused at once
        EXPECT_EQ(answers[0].first, k.refusal);

        line->state()["loggedIn"] = true;
        line->state()[k.answerKey] = "success";
        answers.clear();
        (api.*k.op)(record());
        // With a user present the request goes to the service, and nothing is reported until the
        // loop runs.
        EXPECT_TRUE(answers.empty());
        loop.advance(100);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, k.ok);

        // An object in place of "success" makes the service fail, and its message must come
        // through unchanged as "expired".
        line->state()[k.answerKey] = rt::Json{{"message", "expired"}};
        answers.clear();
        (api.*k.op)(record());
        loop.advance(100);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, k.fail);
        EXPECT_EQ(answers[0].second, (rt::Json{{"sMsg", k.failText}, {"sOrgMsg", "expired"}}));
    }
    // The refresh gave the new token; the verify and refresh pair was let go after each answer.
    line->state()["refreshAnswer"] = "success";
    answers.clear();
    api.RefreshAccessToken(record());
    loop.advance(100);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].second["sToken"], "fresh-line-token");
    // No request is pending now. A listener left behind would bring the count to 2.
    line->raise(std::string(n::signin::kTokenVerified));
    EXPECT_EQ(answers.size(), 1u);
    for (const std::string& l : debug)
        for (const char* secret : {"fake-line-token", "fresh-line-token", "U0001"})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

TEST_F(SignInTest, LineSignOutAnswersByTheServicesOutcome) {
    auto line = fake(n::signin::kLineId);
    MobileKit::LineAPI idle("ios", lines());
    // This object was not initialised, so the request is refused at once, under a status of its
    // own.
    idle.DoLogout(record());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "DoLogoutError");

    MobileKit::LineAPI api("ios", lines());
    api.DoInitLine(record(), rt::Json{{"sLineChannelID", "ch"}});
    loop.advance(100);
    struct Case {
        const char* what;
        // Runs inside the loop, after the user has been signed in again, so that a row scripts the
        // service just before its own request.
        std::function<void()> setup;
        const char* status;
        rt::Json record;
        bool signedIn;  // afterwards
    };
    const Case cases[] = {
        {"signed out", [&] { line->state()["logoutAnswer"] = "success"; }, "LogoutSuccess",
         rt::Json(), false},
        {"the service's failure",
         [&] {
             line->state()["logoutAnswer"] = rt::Json{{"message", "no session"}};
         },
         "LogoutFail", rt::Json{{"sMsg", "登出失敗"}, {"sOrgMsg", "no session"}}, true},
        {"the call refused", [&] { line->fail("logout", "service gone"); }, "LogoutFail",
         rt::Json{{"sMsg", "登出失敗"}, {"sOrgMsg", "service gone"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row that succeeds signs the user out, so the following ones need the user restored.
        line->state()["loggedIn"] = true;
        c.setup();
        answers.clear();
        api.DoLogout(record());
        loop.advance(100);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.status);
        EXPECT_EQ(answers[0].second, c.record);
        // A failed sign-out must leave the user signed in.
        EXPECT_EQ(line->state()["loggedIn"], c.signedIn);
    }
}

TEST_F(SignInTest, AppleCredentialStateMapsTheServicesState) {
    // A state that the API does not know is shown as an empty string, and the request still counts
    // as successful.
    const std::pair<const char*, const char*> states[] = {{"revoked", "Revoked"},
                                                          {"notFound", "NotFound"},
                                                          {"authorized", "Authorized"},
                                                          {"transferred", "Transferred"},
                                                          {"somethingNew", ""}};
    std::vector<rt::Json> records;
    auto keep = [&records](rt::Json r) { records.push_back(r); };
    auto apple = fake(n::signin::kAppleId);
    MobileKit::AppleSignInAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    // An empty user is refused even on iOS, with an empty message and without asking the service.
    ios.GetCredentialStateForUser("", keep);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["sStatus"], "NoSupportError");
    EXPECT_EQ(records[0]["sMessage"], "");
    EXPECT_EQ(apple->countOf("getCredentialState"), 0u);
    for (const auto& [service, shown] : states) {
        SCOPED_TRACE(service);
        records.clear();
        apple->state()["credentialState"] = service;
        ios.GetCredentialStateForUser("000001.fake", keep);
        loop.advance(100);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["sStatus"], "GetUserStateSuccess");
        EXPECT_EQ(records[0]["sUserState"], shown);
        EXPECT_EQ(records[0]["sUser"], "000001.fake");
    }
    records.clear();
    // The code arrives as the text "1000" and ends up in the message as "[1000] :: unknown".
    // Unlike a failed sign-in, this record has no errorID.
    apple->state()["credentialAnswer"] = rt::Json{{"code", "1000"}, {"message", "unknown"}};
    ios.GetCredentialStateForUser("000001.fake", keep);
    loop.advance(100);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["sStatus"], "GetUserStateError");
    EXPECT_EQ(records[0]["sMessage"], "[1000] :: unknown");
    EXPECT_FALSE(records[0].contains("errorID"));

    records.clear();
    MobileKit::AppleSignInAPI android("android", lines());
    ASSERT_EQ(android.DoInit(), "InitFinish");
    android.GetCredentialStateForUser("000001.fake", keep);
    // On Android the refusal comes without a loop turn, even for a user that is not empty.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["sStatus"], "NoSupportError");
    // The records do carry the user id, but the debug lines must not.
    for (const std::string& l : debug) EXPECT_EQ(l.find("000001.fake"), std::string::npos) << l;
}

}  // namespace
