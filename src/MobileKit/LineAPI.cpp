/*
 * Runs Line sign-in over the events of a native service. DoInitLine attaches the listeners and
 * calls init; most later requests check readiness, make a native call and leave the answer to a
 * listener, while GetAccessToken answers before it returns. Answers go through Answer to
 * g_mCallbackProc, a single slot that each request overwrites, so a late event reaches the newest
 * caller. Token and profile records are read from the service at the moment of answering.
 */
#include "MobileKit/LineAPI.h"

#include <exception>

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

LineAPI::LineAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("LineAPI", n::signin::kLineId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void LineAPI::bindMembers(rt::ClassBinder<LineAPI>& b) {
    // By name the Line form of DoInit takes the callback first.
    b.method("DoInit", &LineAPI::DoInitLine, {rt::Value(), rt::Value()})
        .method("GetReadyStatus", &LineAPI::GetReadyStatus)
        .method("DoLogin", &LineAPI::DoLogin, {rt::Value()})
        .method("DoLogout", &LineAPI::DoLogout, {rt::Value()})
        .method("GetAccessToken", &LineAPI::GetAccessToken, {rt::Value()})
        .method("GetUserProfile", &LineAPI::GetUserProfile, {rt::Value()})
        .method("VerifyAccessToken", &LineAPI::VerifyAccessToken, {rt::Value()})
        .method("RefreshAccessToken", &LineAPI::RefreshAccessToken, {rt::Value()});
}

void LineAPI::Answer(const std::string& status, rt::Json record) {
    Debug(" == Answer : " + status);
    if (g_mCallbackProc) {
        // The copy keeps the running callback alive if it starts another request, which would
        // replace the member. The member stays set afterwards, so one callback can receive several
        // answers.
        StatusCallback fn = g_mCallbackProc;
        fn(status, std::move(record));
    }
}

void LineAPI::DoInitLine(StatusCallback mCallbackFun, rt::Json mObj) {
    g_mCallbackProc = std::move(mCallbackFun);
    // A repeated init ignores mObj and answers "InitFinish" at once, even when a user is signed
    // in.
    if (g_bInit) {
        Answer("InitFinish");
        return;
    }
    try {
        // The order matters: the service is opened before it is asked for support. A false result
        // here and a throw from CallOrThrow both end in "InitError", but only the throw writes its
        // reason to the debug line.
        if (!Open() || !CallOrThrow(n::kIsSupported).toBool() || !mObj.is_object() ||
            !mObj.contains("sLineChannelID")) {
            Answer("InitError");
            return;
        }
        // The listeners go in before the init call so that an event raised during it is not
        // missed. g_bInit is set here by the event, not by init returning; until then DoLogin
        // answers "LoginError". A session that is already signed in answers "LoginSuccess" instead
        // of "InitFinish", so callers must take either as a finished init. The handlers hold a
        // bare this and must not outlive the object.
        Listen(n::signin::kInitFinish, [this](const rt::ServiceEvent& e) {
            g_bInit = true;
            if (e.flag("loggedIn"))
                Answer("LoginSuccess", MakeUserProfile());
            else
                Answer("InitFinish");
        });
        Listen(n::signin::kSuccess,
               [this](const rt::ServiceEvent&) { Answer("LoginSuccess", MakeUserProfile()); });
        // In the failure records sMsg is a fixed text and sOrgMsg carries the service's own
        // message.
        Listen(n::signin::kFailed, [this](const rt::ServiceEvent& e) {
            Answer("LoginFail", rt::Json{{"sMsg", "登入失敗"}, {"sOrgMsg", e.text("message")}});
        });
        Listen(n::signin::kSignedOut, [this](const rt::ServiceEvent&) { Answer("LogoutSuccess"); });
        Listen(n::signin::kSignOutFailed, [this](const rt::ServiceEvent& e) {
            Answer("LogoutFail", rt::Json{{"sMsg", "登出失敗"}, {"sOrgMsg", e.text("message")}});
        });
        Listen(n::signin::kProfileFetched,
               [this](const rt::ServiceEvent&) { Answer("GetProfileSuccess", MakeUserProfile()); });
        Listen(n::signin::kProfileFailed, [this](const rt::ServiceEvent& e) {
            Answer("GetProfileFail",
                   rt::Json{{"sMsg", "取得資訊失敗"}, {"sOrgMsg", e.text("message")}});
        });
        // A channel id that is not a string makes value() throw, which the catch below turns into
        // "InitError".
        CallOrThrow("init", {rt::Value(mObj.value("sLineChannelID", std::string()))});
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        Answer("InitError");
    }
}

bool LineAPI::GetReadyStatus() {
    return g_bInit && Supported();
}

bool LineAPI::SignedIn() {
    return Call("isLoggedIn").toBool();
}

void LineAPI::DoLogin(StatusCallback mCallbackFun) {
    // The callback is stored before the check so that a refusal also reaches the new caller. The
    // other requests do the same.
    g_mCallbackProc = std::move(mCallbackFun);
    if (!GetReadyStatus()) return Answer("LoginError");
    // The result arrives later through the kSuccess or kFailed listener set in DoInitLine.
    Call("login");
}

void LineAPI::DoLogout(StatusCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    if (!GetReadyStatus()) return Answer("DoLogoutError");
    // The service answers the sign-out later; a call it refuses is a failure at once.
    try {
        CallOrThrow("logout");
    } catch (const std::exception& e) {
        Debug(" == DoLogout Error : " + std::string(e.what()));
        Answer("LogoutFail", rt::Json{{"sMsg", "登出失敗"}, {"sOrgMsg", e.what()}});
    }
}

void LineAPI::GetAccessToken(StatusCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    if (!GetReadyStatus() || !SignedIn()) return Answer("GetTokenError");
    Answer("GetTokenSuccess", MakeAccessToken());
}

void LineAPI::GetUserProfile(StatusCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    // A refusal here is "UserProfileError", while a fetch that fails later is "GetProfileFail";
    // callers need to handle both.
    if (!GetReadyStatus() || !SignedIn()) return Answer("UserProfileError");
    Call("fetchProfile");
}

void LineAPI::ListenForToken(bool bAdd) {
    // The token pair answers one verify or refresh: whichever of its events comes detaches it.
    static constexpr std::string_view kTypes[] = {
        n::signin::kTokenVerified, n::signin::kTokenVerifyFailed, n::signin::kTokenRefreshed,
        n::signin::kTokenRefreshFailed};
    // All four are detached even when adding, so repeated requests do not pile up handlers and
    // answer twice.
    for (std::string_view type : kTypes) StopListening(type);
    if (!bAdd) return;
    // Detaching comes before the answer because the callback may start a new verify or refresh;
    // detaching afterwards would remove the listeners that request had just added. The handlers
    // keep their own copy of done, since this method has returned by the time an event comes.
    auto done = [this](const char* status, rt::Json record) {
        ListenForToken(false);
        Answer(status, std::move(record));
    };
    Listen(n::signin::kTokenVerified, [this, done](const rt::ServiceEvent&) {
        done("VerifyTokenSuccess", MakeAccessToken());
    });
    Listen(n::signin::kTokenVerifyFailed, [done](const rt::ServiceEvent& e) {
        done("VerifyTokenFail", rt::Json{{"sMsg", "驗證金鑰失敗"}, {"sOrgMsg", e.text("message")}});
    });
    Listen(n::signin::kTokenRefreshed, [this, done](const rt::ServiceEvent&) {
        done("RefreshToeknSuccess", MakeAccessToken());
    });
    Listen(n::signin::kTokenRefreshFailed, [done](const rt::ServiceEvent& e) {
        done("RefreshToeknFail",
             rt::Json{{"sMsg", "更新金鑰失敗"}, {"sOrgMsg", e.text("message")}});
    });
}

void LineAPI::VerifyAccessToken(StatusCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    if (!GetReadyStatus() || !SignedIn()) return Answer("VerifyTokenError");
    // Listening starts before the call, as the event could come during it. Run one token request
    // at a time: verify and refresh share the four listeners and the callback slot, so the first
    // event of either detaches them all.
    ListenForToken(true);
    Call("verifyToken");
}

void LineAPI::RefreshAccessToken(StatusCallback mCallbackFun) {
    g_mCallbackProc = std::move(mCallbackFun);
    if (!GetReadyStatus() || !SignedIn()) return Answer("RefreshTokenError");
    ListenForToken(true);
    Call("refreshToken");
}

// The token is taken from the service's profile record. If that is not an object or has no
// "accessToken", sToken is still present but empty, so callers test for an empty string and not
// for a missing key.
rt::Json LineAPI::MakeAccessToken() {
    rt::Json profile = Call("getProfile").toJson();
    std::string token = profile.is_object() ? profile.value("accessToken", std::string()) : "";
    return rt::Json{{"sToken", token}};
}

// Renames the service's fields to the keys callers read, with an empty string for a missing one:
// {"userId":"U1","name":"abc"} gives sUserId "U1", sDisplayName "abc" and empty status and
// picture. The token comes from a second getProfile call in MakeAccessToken.
rt::Json LineAPI::MakeUserProfile() {
    rt::Json profile = Call("getProfile").toJson();
    auto field = [&profile](const char* key) {
        return profile.is_object() ? profile.value(key, std::string()) : std::string();
    };
    return rt::Json{{"sUserId", field("userId")},
                    {"sDisplayName", field("name")},
                    {"sStatusMessage", field("statusMessage")},
                    {"sPictureUrl", field("picture")},
                    {"sToken", MakeAccessToken()["sToken"]}};
}

}  // namespace MobileKit
