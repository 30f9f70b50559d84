#include "MobileKit/AppleSignInAPI.h"

#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

namespace {

rt::Json EmptyRecord(const std::string& status, const std::string& message) {
    return rt::Json{{"sStatus", status}, {"sMessage", message},  {"sUserState", ""},
                    {"sUser", ""},       {"sIdentityToken", ""}, {"sAuthorizationCode", ""},
                    {"sEmail", ""},      {"sFullName", ""}};
}

// A service error as the callers show it: "[number] :: text".
std::string ErrorMessage(const std::string& code, const std::string& text) {
    return "[" + code + "] :: " + text;
}

// The credential fields of a service record.
void FillCredential(rt::Json& record, const rt::ServiceEvent& e);

std::string UserState(const std::string& state) {
    if (state == "revoked") return "Revoked";
    if (state == "notFound") return "NotFound";
    if (state == "authorized") return "Authorized";
    if (state == "transferred") return "Transferred";
    return "";
}

void FillCredential(rt::Json& record, const rt::ServiceEvent& e) {
    record["sUser"] = e.text("userId");
    record["sUserState"] = UserState(e.text("state"));
    record["sIdentityToken"] = e.text("idToken");
    record["sAuthorizationCode"] = e.text("authorisationCode");
    record["sEmail"] = e.text("email");
    record["sFullName"] = e.text("name");
}

}  // namespace

AppleSignInAPI::AppleSignInAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("AppleSignIn", n::signin::kAppleId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void AppleSignInAPI::bindMembers(rt::ClassBinder<AppleSignInAPI>& b) {
    b.method("LoginWithAppleId", &AppleSignInAPI::LoginWithAppleId, {rt::Value(), rt::Value()})
        .method("GetCredentialStateForUser", &AppleSignInAPI::GetCredentialStateForUser,
                {rt::Value(), rt::Value()})
        .method("CloseService", &AppleSignInAPI::CloseService);
}

void AppleSignInAPI::LoginWithAppleId(RecordCallback mCallbackFun, rt::Value mParam) {
    if (!Ready("LoginWithAppleId", "ios")) {
        if (mCallbackFun) {
            rt::Json record = EmptyRecord("NoSupportError", "No Support");
            record.erase("sUserState");
            mCallbackFun(std::move(record));
        }
        return;
    }
    g_mCallbackProc = std::move(mCallbackFun);
    auto answer = [this](rt::Json record) {
        StopSignInListening();
        Deliver(std::move(record));
    };
    Listen(n::signin::kSuccess, [answer](const rt::ServiceEvent& e) {
        rt::Json record = EmptyRecord("AppleLoginSuccess", "");
        FillCredential(record, e);
        answer(record);
    });
    auto error = [answer](const rt::ServiceEvent& e, const std::string& code) {
        rt::Json record = EmptyRecord("AppleLoginError", ErrorMessage(code, e.text("message")));
        record["errorID"] = std::atoi(code.c_str());
        answer(record);
    };
    Listen(n::signin::kFailed, [error](const rt::ServiceEvent& e) { error(e, e.text("code")); });
    // The user's cancel is the service's error 1001.
    Listen(n::signin::kCancelled, [error](const rt::ServiceEvent& e) { error(e, "1001"); });
    rt::Json scopes = rt::Json::array();
    rt::Json asked = mParam.isNull() ? rt::Json::array() : mParam.toJson();
    if (asked.is_array())
        for (const rt::Json& entry : asked) {
            if (entry == "Email") scopes.push_back("email");
            if (entry == "FullName") scopes.push_back("name");
        }
    Call("login", {rt::Value(scopes)});
}

void AppleSignInAPI::GetCredentialStateForUser(std::string sUser, RecordCallback mCallbackFun) {
    if (sUser.empty() || !Ready("GetCredentialStateForUser", "ios")) {
        if (mCallbackFun) mCallbackFun(EmptyRecord("NoSupportError", ""));
        return;
    }
    g_mCallbackProc = std::move(mCallbackFun);
    Listen(n::signin::kCredentialState, [this](const rt::ServiceEvent& e) {
        StopCredentialListening();
        rt::Json record = EmptyRecord("GetUserStateSuccess", "");
        FillCredential(record, e);
        Deliver(std::move(record));
    });
    Listen(n::signin::kCredentialFailed, [this](const rt::ServiceEvent& e) {
        StopCredentialListening();
        Deliver(EmptyRecord("GetUserStateError", ErrorMessage(e.text("code"), e.text("message"))));
    });
    Call("getCredentialState", {rt::Value(sUser)});
}

void AppleSignInAPI::Deliver(rt::Json record) {
    Debug(" == Answer : " + record["sStatus"].get<std::string>());
    // The slot is shared: the answer goes to whoever asked last.
    if (g_mCallbackProc) {
        RecordCallback fn = g_mCallbackProc;
        fn(std::move(record));
    }
}

void AppleSignInAPI::StopSignInListening() {
    StopListening(n::signin::kSuccess);
    StopListening(n::signin::kFailed);
    StopListening(n::signin::kCancelled);
}

void AppleSignInAPI::StopCredentialListening() {
    StopListening(n::signin::kCredentialState);
    StopListening(n::signin::kCredentialFailed);
}

void AppleSignInAPI::CloseService() {
    StopSignInListening();
    StopCredentialListening();
    g_mCallbackProc = {};
}

void AppleSignInAPI::Release() {
    CloseService();
}

}  // namespace MobileKit
