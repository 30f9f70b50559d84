/*
 * Completes a Facebook sign-in in two stages: the platform's login, then a Graph request for /me
 * that brings the business ids. DoLogin starts with the first stage, or with the second when the
 * user is already logged in; GetBusinessID runs the second, and LoginAnswer reports the outcome.
 * g_bLoginFinish marks completion, and DoLogout, GetMyFBInfo and GetFriendList refuse to work
 * without it. The latter two share a callback slot separate from the login's.
 */
#include "MobileKit/FBAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

FBAPI::FBAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("FBAPI", n::signin::kFacebookId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void FBAPI::bindMembers(rt::ClassBinder<FBAPI>& b) {
    b.method("GetReadyStatus", &FBAPI::GetReadyStatus)
        .method("DoLogin", &FBAPI::DoLogin, {rt::Value(), rt::Value(), rt::Value()})
        .method("DoLogout", &FBAPI::DoLogout, {rt::Value()})
        .method("GetMyFBInfo", &FBAPI::GetMyFBInfo, {rt::Value()})
        .method("GetFriendList", &FBAPI::GetFriendList, {rt::Value()})
        .method("RequestPermissions", &FBAPI::RequestPermissions,
                {rt::Value(), rt::Value(false), rt::Value()})
        .method("ShareImage", &FBAPI::ShareImage, {rt::Value(), rt::Value()})
        .method("ShareLink", &FBAPI::ShareLink, {rt::Value(), rt::Value()})
        .method("InviteGameDialog", &FBAPI::InviteGameDialog,
                {rt::Value(), rt::Value(), rt::Value()});
}

bool FBAPI::HasRequiredSettings(const rt::Json& settings) const {
    // Only the presence of the key is tested, not its value.
    return settings.is_object() && settings.contains("sFacebookAppID");
}

std::string FBAPI::SetUp(const rt::Json&) {
    // A failing init leaves by exception, so "InitFinish" is returned only when the call went
    // through.
    CallOrThrow("init");
    return "InitFinish";
}

void FBAPI::EnableAdvertiserTracking() {
    if (!Ready("EnableAdvertiserTracking", "ios")) return;
    Call("enableAdvertiserTracking");
}

bool FBAPI::GetReadyStatus() {
    // The order matters: the platform is asked only once this object is initialised and the system
    // supported.
    return g_bInit && Supported() && Call("isLoginSupported").toBool();
}

void FBAPI::LoginAnswer(const std::string& status, rt::Json record) {
    Debug(" == DoLogin : " + status);
    if (g_mLoginCallbackProc) {
        // Called through a copy, since the callback may start another login and so replace the
        // slot it is running from.
        StatusCallback fn = g_mLoginCallbackProc;
        fn(status, std::move(record));
    }
}

void FBAPI::DoLogin(StatusCallback mCallbackFun, rt::Value mReadPermissions, rt::Value) {
    // Stored before any check, because LoginAnswer reports even an early refusal through this
    // slot.
    g_mLoginCallbackProc = std::move(mCallbackFun);
    rt::Json permissions = mReadPermissions.isNull() ? rt::Json::array({"public_profile", "email"})
                                                     : mReadPermissions.toJson();
    // A new sign-in withdraws the earlier completion. Until /me has answered, logout, profile and
    // friend list give their error status.
    g_bLoginFinish = false;
    if (!GetReadyStatus()) return LoginAnswer("LoginError");
    // The platform's login screen is skipped for a user already logged in, but the business ids
    // are still fetched anew.
    if (Call("isLoggedIn").toBool()) return GetBusinessID();
    // Success, cancel and failure exclude each other, so the first to arrive removes all three
    // listeners. The handlers hold detach by copy, as this function's locals may be gone when the
    // event comes.
    auto detach = [this] {
        StopListening(n::signin::kSuccess);
        StopListening(n::signin::kCancelled);
        StopListening(n::signin::kFailed);
    };
    Listen(n::signin::kSuccess, [this, detach](const rt::ServiceEvent&) {
        detach();
        GetBusinessID();
    });
    Listen(n::signin::kCancelled, [this, detach](const rt::ServiceEvent&) {
        detach();
        LoginAnswer("LoginCancel", rt::Json{{"sMsg", "User cancelled sign-in"}});
    });
    Listen(n::signin::kFailed, [this, detach](const rt::ServiceEvent& e) {
        // Message and code are joined into one text: "denied" with code 7 gives "denied[Error ID :
        // 7]".
        detach();
        LoginAnswer("LoginError",
                    rt::Json{{"sMsg", e.text("message") + "[Error ID : " + e.text("code") + "]"}});
    });
    Call("login", {rt::Value(permissions)});
}

void FBAPI::GetBusinessID() {
    // Without Graph the sign-in cannot be completed; the login screen waits for an answer.
    if (!Call("isGraphSupported").toBool()) {
        LoginAnswer("LoginError", rt::Json{{"sMsg", "Facebook Graph不支援"}});
        return;
    }
    auto detach = [this] {
        StopListening(n::signin::kGraphResult);
        StopListening(n::signin::kGraphFailed);
    };
    Listen(n::signin::kGraphResult, [this, detach](const rt::ServiceEvent& e) {
        detach();
        rt::Json reply = e.payload.value("data", rt::Json());
        // Once the sign-in is complete, a reply belongs to the API callback and leaves the stored
        // business data alone.
        if (g_bLoginFinish) {
            if (g_mAPICallbackProc) g_mAPICallbackProc("GraphAPIComplete", reply);
            return;
        }
        // Without ids_for_business the sign-in stays incomplete, although the platform may count
        // the user as logged in; the next DoLogin then goes straight to this request.
        if (!reply.is_object() || !reply.contains("ids_for_business")) {
            LoginAnswer("LoginError", rt::Json{{"sMsg", "Facebook /me 缺少 ids_for_business"}});
            return;
        }
        // Kept as JSON text, so GetMyFBInfo can repeat it later without another Graph request.
        g_sBusinessData = reply["ids_for_business"].dump();
        rt::Json record = MakeProfile();
        record["sBusinessData"] = g_sBusinessData;
        // The name from /me takes precedence over the profile's; when it is absent or not a text,
        // the one from MakeProfile stays.
        if (reply.contains("name") && reply["name"].is_string()) record["sName"] = reply["name"];
        LoginAnswer("LoginFinish", record);
        g_bLoginFinish = true;
    });
    Listen(n::signin::kGraphFailed, [this, detach](const rt::ServiceEvent& e) {
        detach();
        rt::Json failure{{"sMsg", e.text("message")}};
        // The same failure goes to the login callback while the sign-in is open, and to the API
        // callback afterwards.
        if (!g_bLoginFinish)
            LoginAnswer("LoginError", failure);
        else if (g_mAPICallbackProc)
            g_mAPICallbackProc("GraphAPIError", failure);
    });
    Call("graphRequest",
         {rt::Value("/me"), rt::Value(rt::Json::array({"ids_for_business", "name"}))});
}

void FBAPI::DoLogout(StatusCallback mCallbackFun) {
    // A logout does not reset g_bLoginFinish, so the platform's own isLoggedIn has to be asked as
    // well before logging out.
    bool ok = GetReadyStatus() && g_bLoginFinish && Call("isLoggedIn").toBool();
    if (ok) Call("logout");
    Debug(" == DoLogout : " + Flag(ok));
    if (mCallbackFun) mCallbackFun(ok ? "LogoutFinish" : "LogoutError", rt::Json());
}

void FBAPI::GetMyFBInfo(StatusCallback mCallbackFun) {
    g_mAPICallbackProc = std::move(mCallbackFun);
    // With no callback there is nobody to tell, so the platform is not asked. Otherwise the answer
    // comes before this method returns, built from the profile and the stored business data.
    if (!g_mAPICallbackProc) return;
    if (!GetReadyStatus() || !g_bLoginFinish || !Call("isLoggedIn").toBool())
        return g_mAPICallbackProc("GetMyFBInfoError", rt::Json());
    rt::Json record = MakeProfile();
    record["sBusinessData"] = g_sBusinessData;
    g_mAPICallbackProc("GetMyFBInfoSuccess", record);
}

void FBAPI::GetFriendList(StatusCallback mCallbackFun) {
    g_mAPICallbackProc = std::move(mCallbackFun);
    if (!GetReadyStatus() || !g_bLoginFinish || !Call("isLoggedIn").toBool() ||
        !Call("isGraphSupported").toBool()) {
        if (g_mAPICallbackProc) g_mAPICallbackProc("GraphAPIError", rt::Json());
        return;
    }
    // These are the same two Graph events that GetBusinessID listens to. The handler reads the
    // slot when the event comes, so the callback stored last gets the friend list, passed on as
    // the platform delivers it.
    Listen(n::signin::kGraphResult, [this](const rt::ServiceEvent& e) {
        StopListening(n::signin::kGraphResult);
        StopListening(n::signin::kGraphFailed);
        if (g_mAPICallbackProc)
            g_mAPICallbackProc("GraphAPIComplete", e.payload.value("data", rt::Json()));
    });
    Listen(n::signin::kGraphFailed, [this](const rt::ServiceEvent& e) {
        StopListening(n::signin::kGraphResult);
        StopListening(n::signin::kGraphFailed);
        if (g_mAPICallbackProc)
            g_mAPICallbackProc("GraphAPIError", rt::Json{{"sMsg", e.text("message")}});
    });
    Call("graphRequest", {rt::Value("/me/friends"), rt::Value(rt::Json::array({"name"}))});
}

// Nothing is requested from the platform. The error status is given at once, so a caller waiting
// for the callback can go on; ShareImage and InviteGameDialog work the same way.
void FBAPI::RequestPermissions(rt::Value, bool, StatusCallback mCallbackFun) {
    Debug(" == RequestPermissions : not supported");
    if (mCallbackFun) mCallbackFun("PermissionsError", rt::Json());
}

void FBAPI::ShareImage(rt::Value, StatusCallback mCallbackFun) {
    Debug(" == ShareImage : not supported");
    if (mCallbackFun) mCallbackFun("ShareDialogError", rt::Json());
}

// The refusal is told by the return value, not through the callback.
bool FBAPI::ShareLink(std::string, StatusCallback) {
    Debug(" == ShareLink : not supported");
    return false;
}

void FBAPI::InviteGameDialog(std::string, rt::Value, StatusCallback mCallbackFun) {
    Debug(" == InviteGameDialog : not supported");
    if (mCallbackFun) mCallbackFun("GameDialogError", rt::Json());
}

rt::Json FBAPI::MakeLoginData() {
    // Every key is present from the start, so readers need not test for them. Only sToken and
    // sUserId are filled in below; the others keep these defaults.
    rt::Json record{{"sApplicationId", ""},
                    {"mDeclinedPermissions", rt::Json::array()},
                    {"iExpirationTimestamp", -1},
                    {"mPermissions", rt::Json::array()},
                    {"sToken", ""},
                    {"sUserId", ""}};
    if (!g_bInit || !Call("isLoginSupported").toBool()) return record;
    rt::Json account = Call("getProfile").toJson();
    if (!account.is_object()) return record;
    record["sToken"] = account.value("accessToken", std::string());
    record["sUserId"] = account.value("userId", std::string());
    return record;
}

// Extends the login record with the profile's fields. The user id therefore appears twice, as
// sUserId and as sID, from two separate getProfile calls.
rt::Json FBAPI::MakeProfile() {
    rt::Json record = MakeLoginData();
    rt::Json profile = Call("getProfile").toJson();
    auto field = [&profile](const char* key) {
        // A profile that is not an object gives "" for each field, since a member can be looked up
        // only in an object.
        return profile.is_object() ? profile.value(key, std::string()) : std::string();
    };
    record["sFirstName"] = field("firstName");
    record["sID"] = field("userId");
    record["sLastName"] = field("lastName");
    record["sLinkUrl"] = field("link");
    record["sMiddleName"] = field("middleName");
    record["sName"] = field("name");
    record["sPictureUrl"] = field("picture");
    return record;
}

// Both slots are tested before use, so a Graph or login event that arrives after this finds nobody
// to call.
void FBAPI::Release() {
    g_mLoginCallbackProc = {};
    g_mAPICallbackProc = {};
}

}  // namespace MobileKit
